// The account document reports: money receipts, vouchers and journals, each with the bills it
// settled, the party balances its layout asks for and (receipts and vouchers) its advance-tax
// line, on the report-routine frame (reports/frame.h). The three differ by the data of their kind
// (AccountKind).
#include <string>
#include <vector>

#include "app/routines.h"
#include "figures/tax_lines.h"
#include "reports/frame.h"
#include "reports/product_documents.h"

namespace qz::app {

namespace {

using reports::Binding;
using reports::RoutineCall;
using reports::RoutineRun;
using reports::RoutineSpec;
using reports::RoutineSteps;
using reports::RowValues;
using reports::Sql;

// A summary-row column holding the balance of the party of a document's first line of a kind.
struct BalanceColumn {
  std::string_view column;       // "curbal"
  std::string_view accountType;  // "Cr" or "Dr"
};

// One kind of account document, as data.
struct AccountKind {
  RoutineSpec spec;
  reports::SummaryFigures figures;       // the bills it settled
  std::vector<BalanceColumn> balances;   // its party balances (with the layout's balance flag)
  int taxLineType;                       // its advance-tax line (0: none)
  std::string_view header;               // the header statement up to its condition
  std::string_view lines;                // the line table
};

const AccountKind kMoneyReceipt{
    .spec = {.name = "MoneyReceiptPreview", .binding = Binding::Tables, .mailPrefix = "MONEY_",
             .exportPrefix = "MRT-", .exportNumbers = reports::ExportNumbers::AsReceived,
             .headerKey = "mno"},
    .figures = {.adjustmentType = 4},
    .balances = {{"curbal", "Cr"}},
    .taxLineType = 6,
    .header = "Select [Money].*,temp3.AdjBillno As AdjBillno, temp3.AdjBillDate As "
              "AdjBillDate,temp3.AdjBillGross As AdjBillGross,temp3.AdjAmt As AdjAmt, "
              "temp3.AdjBalance As AdjBalance,temp3.curbal As CurBal,temp4.string1,temp4.string2,"
              "temp4.string3, temp4.string4,temp4.string5,temp4.double1,temp4.string6 as HSNCODE "
              "From ([Money] LEFT JOIN temp3 on [Money].mno=temp3.invno) left join temp4 on "
              "[money].mno=temp4.invno",
    .lines = "Moneydetail",
};

const AccountKind kVoucher{
    .spec = {.name = "VoucherPreview", .binding = Binding::Tables, .exportPrefix = "VHR-",
             .headerKey = "mno"},
    .figures = {.adjustmentType = 9, .entries = true},
    .balances = {},
    .taxLineType = 7,
    .header = "Select Voucher.*,temp3.AdjBillno As AdjBillno,temp3.AdjBillDate As AdjBillDate, "
              "temp3.AdjBillGross As AdjBillGross,temp3.AdjAmt As AdjAmt,temp3.AdjBalance As "
              "AdjBalance, temp3.AdjBillSno As AdjBillSno,temp3.AdjBillSDate As "
              "AdjBillSDate,temp4.string1,temp4.string2,temp4.string3,temp4.string4,temp4.string5,"
              "temp4.double1 ,temp4.string6 as HSNCODE  From (Voucher left join temp3 on "
              "Voucher.Mno=temp3.invno) left join temp4 on Voucher.mno=temp4.invno",
    .lines = "Voucherdetail",
};

// The debit party's balance travels in AdjBillSno; the header reads it back as DrCurBal.
const AccountKind kJournal{
    .spec = {.name = "JournalPreview", .binding = Binding::Tables, .exportPrefix = "JRN-",
             .headerKey = "mno"},
    .figures = {.adjustmentType = 5},
    .balances = {{"curbal", "Cr"}, {"AdjBillSno", "Dr"}},
    .taxLineType = 0,
    .header = "Select Journal.*,temp3.AdjBillno As AdjBillno,temp3.AdjBillDate As "
              "AdjBillDate,temp3.AdjBillGross As AdjBillGross,temp3.AdjAmt As AdjAmt,"
              "temp3.AdjBalance As AdjBalance,temp3.curbal As CurBal,temp3.AdjBillSno as DrCurBal "
              "From Journal left join temp3 on Journal.Mno=temp3.invno",
    .lines = "Journaldetail",
};

// The balance text of the party of a document's first line of one kind ("Cr" or "Dr"), through
// the document's own date: the lines come in the order they were entered, so "first" is the
// first line entered. A document without such a line gives "0.00 Dr.".
std::string FirstLineBalance(db::Connection& conn, std::string_view lineTable,
                             const std::string& number, std::string_view accountType,
                             bool on) {
  db::Recordset line = conn.query("select top 1  mdate,pcode from " + std::string(lineTable) +
                                      " where mno = ? and acctype = ? order by rowid",
                                  {Value(number), Value(std::string(accountType))});
  if (line.eof()) return reports::BalanceText(0);
  return reports::BalanceThrough(conn, line.field("pcode"), line.field("mdate"), on);
}

// "<text> Where Ltrim(Rtrim(Mno)) IN (?,?)": the stored numbers trimmed, each item as received.
Sql TrimmedNumbersIn(std::string_view text, const std::vector<std::string>& numbers) {
  Sql s(text);
  s << " Where Ltrim(Rtrim(Mno)) IN (";
  s.in(numbers) << ")";
  return s;
}

// Summary rows, the advance-tax lines, then six data sets: header, lines, districts, parties,
// company, copy titles.
void RunAccount(Job& job, const AccountKind& kind, const RoutineCall& call, bool balances) {
  RoutineSteps steps;
  steps.dataSets = [&](RoutineRun& run) {
    db::Connection& conn = run.conn;
    for (const std::string& n : call.numbers) {
      RowValues row;
      row.set("InvNo", Value(n));
      reports::AddSummaryFigures(conn, n, kind.figures, row);
      for (const BalanceColumn& b : kind.balances)
        row.set(std::string(b.column),
                Value(FirstLineBalance(conn, kind.lines, n, b.accountType, balances)));
      row.insertInto(conn, "temp3");
    }
    if (kind.taxLineType)
      figures::ZR_PrepareTaxCalProductWise(conn, reports::QuotedList(call.numbers),
                                           kind.taxLineType);
    std::vector<Sql> sets;
    sets.push_back(TrimmedNumbersIn(kind.header, call.numbers));
    sets.push_back(TrimmedNumbersIn("Select * From  " + std::string(kind.lines), call.numbers));
    sets.emplace_back("Select * From District");
    sets.emplace_back("Select * From Party");
    sets.emplace_back("Select * From Company");
    sets.push_back(reports::CopyTitles(call.copies));
    return sets;
  };
  reports::RunReportRoutine(job, kind.spec, call, steps);
}

}  // namespace

void MoneyReceiptPreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                         int16_t& copies, int16_t& balanceSwitch, int16_t& forMail) {
  RunAccount(job, kMoneyReceipt,
             reports::DocumentCall(reportFile, recno, copies, page, forMail == 1),
             balanceSwitch > 0);
}

void VoucherPreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                    int16_t& copies) {
  RunAccount(job, kVoucher, reports::DocumentCall(reportFile, recno, copies, page, false), false);
}

void JournalPreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                    int16_t& copies, int16_t& balanceSwitch) {
  RunAccount(job, kJournal, reports::DocumentCall(reportFile, recno, copies, page, false),
             balanceSwitch > 0);
}

}  // namespace qz::app
