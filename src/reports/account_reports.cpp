// The account document reports: money receipts, vouchers and journals, each with the bills it
// settled, the party balances its layout asks for and (receipts and vouchers) its advance-tax
// line, on the report-routine frame (reports/frame.h).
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

const RoutineSpec kMoneyReceipt{
    .name = "MoneyReceiptPreview",
    .binding = Binding::Tables,
    .mailPrefix = "MONEY_",
    .exportPrefix = "MRT-",
    .exportNumbers = reports::ExportNumbers::AsReceived,
    .headerKey = "mno",
};

const RoutineSpec kVoucher{
    .name = "VoucherPreview",
    .binding = Binding::Tables,
    .exportPrefix = "VHR-",
    .headerKey = "mno",
};

const RoutineSpec kJournal{
    .name = "JournalPreview",
    .binding = Binding::Tables,
    .exportPrefix = "JRN-",
    .headerKey = "mno",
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

// "... Where Ltrim(Rtrim(Mno)) IN (?,?)": the stored numbers trimmed, each item as received.
Sql& TrimmedNumberIn(Sql& s, const std::vector<std::string>& numbers) {
  s << " Where Ltrim(Rtrim(Mno)) IN (";
  return s.in(numbers) << ")";
}

// The data sets every account document binds after its header and lines.
void AccountMasters(std::vector<Sql>& sets, int copies) {
  sets.emplace_back("Select * From District");
  sets.emplace_back("Select * From Party");
  sets.emplace_back("Select * From Company");
  sets.push_back(reports::CopyTitles(copies));
}

}  // namespace

void MoneyReceiptPreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                         int16_t& copies, int16_t& balanceSwitch, int16_t& forMail) {
  const RoutineCall call = reports::DocumentCall(reportFile, recno, copies, page,
                                                       forMail == 1);
  RoutineSteps steps;
  steps.dataSets = [&](RoutineRun& run) {
    db::Connection& conn = run.conn;
    for (const std::string& n : call.numbers) {
      RowValues row;
      row.set("InvNo", Value(n));
      reports::AddSummaryFigures(conn, n, {.adjustmentType = 4}, row);
      row.set("curbal", Value(FirstLineBalance(conn, "moneydetail", n, "Cr", balanceSwitch > 0)));
      row.insertInto(conn, "temp3");
    }
    figures::ZR_PrepareTaxCalProductWise(conn, reports::QuotedList(call.numbers), 6);
    Sql header(
        "Select [Money].*,temp3.AdjBillno As AdjBillno, temp3.AdjBillDate As "
        "AdjBillDate,temp3.AdjBillGross As AdjBillGross,temp3.AdjAmt As AdjAmt, temp3.AdjBalance "
        "As AdjBalance,temp3.curbal As CurBal,temp4.string1,temp4.string2,temp4.string3, "
        "temp4.string4,temp4.string5,temp4.double1,temp4.string6 as HSNCODE From ([Money] LEFT "
        "JOIN temp3 on [Money].mno=temp3.invno) left join temp4 on [money].mno=temp4.invno");
    Sql lines("Select * From Moneydetail");
    std::vector<Sql> sets;
    sets.push_back(std::move(TrimmedNumberIn(header, call.numbers)));
    sets.push_back(std::move(TrimmedNumberIn(lines, call.numbers)));
    AccountMasters(sets, call.copies);
    return sets;
  };
  reports::RunReportRoutine(job, kMoneyReceipt, call, steps);
}

void VoucherPreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                    int16_t& copies) {
  const RoutineCall call = reports::DocumentCall(reportFile, recno, copies, page, false);
  RoutineSteps steps;
  steps.dataSets = [&](RoutineRun& run) {
    db::Connection& conn = run.conn;
    for (const std::string& n : call.numbers) {
      RowValues row;
      row.set("InvNo", Value(n));
      reports::AddSummaryFigures(conn, n, {.adjustmentType = 9, .entries = true}, row);
      row.insertInto(conn, "temp3");
    }
    figures::ZR_PrepareTaxCalProductWise(conn, reports::QuotedList(call.numbers), 7);
    Sql header(
        "Select Voucher.*,temp3.AdjBillno As AdjBillno,temp3.AdjBillDate As AdjBillDate, "
        "temp3.AdjBillGross As AdjBillGross,temp3.AdjAmt As AdjAmt,temp3.AdjBalance As "
        "AdjBalance, temp3.AdjBillSno As AdjBillSno,temp3.AdjBillSDate As "
        "AdjBillSDate,temp4.string1,temp4.string2,temp4.string3,temp4.string4,temp4.string5,"
        "temp4.double1 ,temp4.string6 as HSNCODE  From (Voucher left join temp3 on "
        "Voucher.Mno=temp3.invno) left join temp4 on Voucher.mno=temp4.invno");
    Sql lines("Select * From  Voucherdetail");
    std::vector<Sql> sets;
    sets.push_back(std::move(TrimmedNumberIn(header, call.numbers)));
    sets.push_back(std::move(TrimmedNumberIn(lines, call.numbers)));
    AccountMasters(sets, call.copies);
    return sets;
  };
  reports::RunReportRoutine(job, kVoucher, call, steps);
}

void JournalPreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                    int16_t& copies, int16_t& balanceSwitch) {
  const RoutineCall call = reports::DocumentCall(reportFile, recno, copies, page, false);
  RoutineSteps steps;
  steps.dataSets = [&](RoutineRun& run) {
    db::Connection& conn = run.conn;
    const bool balances = balanceSwitch > 0;
    for (const std::string& n : call.numbers) {
      RowValues row;
      row.set("InvNo", Value(n));
      reports::AddSummaryFigures(conn, n, {.adjustmentType = 5}, row);
      row.set("curbal", Value(FirstLineBalance(conn, "Journaldetail", n, "Cr", balances)));
      // The debit party's balance travels in AdjBillSno; the header reads it as DrCurBal.
      row.set("AdjBillSno", Value(FirstLineBalance(conn, "Journaldetail", n, "Dr", balances)));
      row.insertInto(conn, "temp3");
    }
    Sql header(
        "Select Journal.*,temp3.AdjBillno As AdjBillno,temp3.AdjBillDate As "
        "AdjBillDate,temp3.AdjBillGross As AdjBillGross,temp3.AdjAmt As AdjAmt,temp3.AdjBalance "
        "As AdjBalance,temp3.curbal As CurBal,temp3.AdjBillSno as DrCurBal From Journal left "
        "join temp3 on Journal.Mno=temp3.invno");
    Sql lines("Select * From  Journaldetail");
    std::vector<Sql> sets;
    sets.push_back(std::move(TrimmedNumberIn(header, call.numbers)));
    sets.push_back(std::move(TrimmedNumberIn(lines, call.numbers)));
    AccountMasters(sets, call.copies);
    return sets;
  };
  reports::RunReportRoutine(job, kJournal, call, steps);
}

}  // namespace qz::app
