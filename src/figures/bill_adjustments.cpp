/*
 * Lists the documents adjusted against a printed document, with each one's amount, the amount set
 * off and the balance left, as line lists in BillAdjustmentTexts. kTypes maps each document type
 * number to its table and its Sources. Each Source describes one SELECT that joins the printed
 * table to adjustvalue and then to the listed document's table. GetBillAdjustments joins one
 * SELECT per Source with UNION, orders the rows and runs the query. It then walks the rows,
 * keeping a running set-off total that turns each row's base amount into a balance. Parameters are
 * appended in the same order as the "?" marks they fill.
 */
#include "figures/bill_adjustments.h"

#include <map>
#include <vector>

#include "base/convert.h"
#include "base/error.h"
#include "base/line_list.h"
#include "base/trace.h"

namespace qz::figures {

namespace {

// The procedure name written in the error trace when the query fails.
constexpr std::string_view kProc = "GetBillAdjustments";

// A kind of document listed against the printed one: how it joins `adjustvalue` and what its
// row shows. `sno`/`sdate` are the entry number and date of the debit-note and voucher listings.
struct Listed {
  // Placed after INNER JOIN as it stands, so it can carry "AS alias".
  const char* table;  // joined table (with an alias for a second copy)
  // Compared with adjustvalue.tono or adjustvalue.fromno, whichever side the printed document is
  // not on.
  const char* key;    // its number, joined to the other side of adjustvalue
  // A SQL expression that uses '+' to put a kind prefix in front of the number, so rows from
  // different tables stay apart in one list.
  const char* invno;
  const char* invdate;
  const char* billAmt;
  // Read only when the type's entries flag is set.
  const char* sno = "";  // "": none
  const char* sdate = "";
};

const Listed kCredit = {.table = "credit", .key = "credit.creditno",
    .invno = "'CDT-' + Credit.Creditno", .invdate = "Credit.Creditdate", .billAmt = "Credit.Gross"};
const Listed kReceiptLine = {.table = "Moneydetail", .key = "Moneydetail.mno",
    .invno = "'MRT-' + Moneydetail.Mno", .invdate = "Moneydetail.mdate",
    .billAmt = "Moneydetail.cramount"};
// The same join as kJournalDebit; the two differ only in which amount column is shown.
const Listed kJournalCredit = {.table = "Journaldetail", .key = "Journaldetail.mno",
    .invno = "'JRN-' + Journaldetail.Mno", .invdate = "Journaldetail.mdate",
    .billAmt = "Journaldetail.cramount"};
const Listed kJournalDebit = {.table = "Journaldetail", .key = "Journaldetail.mno",
    .invno = "'JRN-' + Journaldetail.Mno", .invdate = "Journaldetail.mdate",
    .billAmt = "Journaldetail.dramount"};
const Listed kSale = {.table = "sale", .key = "sale.invno", .invno = "'SALE-' + Sale.Invno",
    .invdate = "Sale.Invdate", .billAmt = "Sale.Gross"};
const Listed kTransferOut = {.table = "transferout", .key = "transferout.invno",
    .invno = "'TOUT-' + Transferout.Invno", .invdate = "Transferout.Invdate",
    .billAmt = "Transferout.Gross"};
const Listed kOpening = {.table = "Openingbalance", .key = "Openingbalance.no1",
    .invno = "'O-DIST-' + Openingbalance.no1", .invdate = "Openingbalance.date",
    .billAmt = "Openingbalance.dramount"};
// A second copy of Journaldetail under an alias, because type 5 already joins Journaldetail as the
// printed table.
const Listed kOtherJournal = {.table = "Journaldetail AS Journaldetail_1",
    .key = "Journaldetail_1.mno", .invno = "'JRN-' + Journaldetail_1.Mno",
    .invdate = "Journaldetail_1.mdate", .billAmt = "Journaldetail_1.dramount"};
const Listed kPurchase = {.table = "purchase", .key = "purchase.sno",
    .invno = "'PUR-' + Purchase.Sno", .invdate = "Purchase.Sdate", .billAmt = "Purchase.Gross"};
const Listed kTransferIn = {.table = "transferin", .key = "transferin.sno",
    .invno = "'TIN-' + Transferin.Sno", .invdate = "Transferin.Sdate",
    .billAmt = "Transferin.Gross"};
const Listed kDebit = {.table = "debit", .key = "debit.creditno",
    .invno = "'DBT-' + Debit.Creditno", .invdate = "Debit.Creditdate", .billAmt = "Debit.Gross"};
const Listed kVoucherLine = {.table = "Voucherdetail", .key = "Voucherdetail.mno",
    .invno = "'VHR-' + Voucherdetail.Mno", .invdate = "Voucherdetail.mdate",
    .billAmt = "Voucherdetail.dramount"};
// With entry numbers: a purchase or transfer-in shows the supplier's bill in Invno/Invdate.
const Listed kPurchaseEntry = {.table = "purchase", .key = "purchase.sno",
    .invno = "Purchase.Invno", .invdate = "Purchase.Invdate", .billAmt = "Purchase.Gross",
    .sno = "'PUR-' + Purchase.Sno", .sdate = "Purchase.Sdate"};
// Like kPurchaseEntry: the bill columns show the supplier's invoice, and the prefixed entry number
// goes to Sno.
const Listed kTransferInEntry = {.table = "transferin", .key = "transferin.sno",
    .invno = "Transferin.Invno", .invdate = "Transferin.Invdate", .billAmt = "Transferin.Gross",
    .sno = "'TIN-' + Transferin.Sno", .sdate = "Transferin.Sdate"};
// Here the entry and bill columns show the same journal number and date.
const Listed kJournalEntry = {.table = "Journaldetail", .key = "Journaldetail.mno",
    .invno = "'JRN-' + Journaldetail.Mno", .invdate = "Journaldetail.mdate",
    .billAmt = "Journaldetail.cramount", .sno = "'JRN-' + Journaldetail.Mno",
    .sdate = "Journaldetail.mdate"};
const Listed kOpeningEntry = {.table = "Openingbalance", .key = "Openingbalance.no1",
    .invno = "'O-DIST-' + Openingbalance.no1", .invdate = "Openingbalance.date",
    .billAmt = "Openingbalance.dramount", .sno = "'O-DIST-' + Openingbalance.no1",
    .sdate = "Openingbalance.date"};

struct Source {
  const Listed* listed;
  // Picks the adjustvalue column that joins the printed document; the listed one joins through the
  // other column.
  bool thisOnFrom;                     // the printed document is on adjustvalue.fromno
  // Bound into "adjustvalue.type in (...)", one parameter per code.
  std::vector<int> codes;              // link codes
  // When empty, no totype test is added at all.
  std::vector<const char*> totypes{};  // accepted totype values (none: any)
  // Its "?" marks must match values in count and order, because values are bound right after the
  // document number.
  const char* condition = "";          // further condition with "?" for its values ("" none)
  std::vector<const char*> values{};   // the values of the condition
  // Only type 5's debit-side sources set this; they take the journal line's debit as the base
  // instead of its credit.
  const char* gross = nullptr;         // amount of the printed document (nullptr: the type's)
};

struct AdjustmentType {
  int type;
  const char* table;      // the printed document's table (or line table)
  const char* key;
  const char* gross;
  // No values are bound for it, so it must contain no "?".
  const char* condition;  // on the printed document's line ("" none)
  // Also changes the order to Sdate,Sno. Every Listed used by types 8 and 9 has sno and sdate set.
  bool entries;           // rows carry Sno and Sdate
  // Only type 4 sets this. Balances then run separately for each bill number.
  bool balancePerBill;    // the base is each listed bill's amount
  std::vector<Source> sources;
};

// Its single "?" is filled from the source's values, for example "Distribution".
constexpr const char* kOpeningDistribution = "Openingbalance.dramount > 0 And Openingbalance.Type = ?";

// Types 1 to 9, each listed once. Type 5 has two groups of sources: credit lines, then debit
// lines, which use a debit gross.
const std::vector<AdjustmentType> kTypes = {
    {.type = 1, .table = "sale", .key = "Sale.Invno", .gross = "Sale.Gross", .condition = "",
     .entries = false, .balancePerBill = false,
     .sources = {
         {.listed = &kCredit, .thisOnFrom = true, .codes = {1}},
         {.listed = &kCredit, .thisOnFrom = false, .codes = {3}, .totypes = {"Distribution"}},
         {.listed = &kReceiptLine, .thisOnFrom = true, .codes = {11},
          .condition = "Moneydetail.Cramount > 0"},
         {.listed = &kReceiptLine, .thisOnFrom = false, .codes = {15}, .totypes = {"Distribution"},
          .condition = "Moneydetail.Cramount > 0"},
         {.listed = &kJournalCredit, .thisOnFrom = false, .codes = {20},
          .totypes = {"Distribution"}, .condition = "Journaldetail.Cramount > 0"},
     }},
    {.type = 2, .table = "transferout", .key = "Transferout.Invno", .gross = "Transferout.Gross",
     .condition = "", .entries = false, .balancePerBill = false,
     .sources = {
         {.listed = &kCredit, .thisOnFrom = true, .codes = {31}},
         {.listed = &kCredit, .thisOnFrom = false, .codes = {3}, .totypes = {"TransferOut"}},
         {.listed = &kReceiptLine, .thisOnFrom = true, .codes = {32},
          .condition = "Moneydetail.Cramount > 0"},
         {.listed = &kReceiptLine, .thisOnFrom = false, .codes = {15}, .totypes = {"TransferOut"},
          .condition = "Moneydetail.Cramount > 0"},
         {.listed = &kJournalCredit, .thisOnFrom = false, .codes = {20},
          .totypes = {"TransferOut"}, .condition = "Journaldetail.Cramount > 0"},
     }},
    {.type = 3, .table = "credit", .key = "Credit.Creditno", .gross = "Credit.Gross",
     .condition = "", .entries = false, .balancePerBill = false,
     .sources = {
         {.listed = &kSale, .thisOnFrom = false, .codes = {1}},
         {.listed = &kSale, .thisOnFrom = true, .codes = {3}, .totypes = {"Distribution"}},
         {.listed = &kTransferOut, .thisOnFrom = false, .codes = {31}},
         {.listed = &kTransferOut, .thisOnFrom = true, .codes = {3}, .totypes = {"TransferOut"}},
         {.listed = &kJournalDebit, .thisOnFrom = false, .codes = {20, 21},
          .totypes = {"CreditNote"}, .condition = "Journaldetail.dramount > 0"},
         {.listed = &kOpening, .thisOnFrom = true, .codes = {3}, .totypes = {"Opening"},
          .condition = kOpeningDistribution, .values = {"Distribution"}},
     }},
    {.type = 4, .table = "Moneydetail", .key = "Moneydetail.mno", .gross = "Moneydetail.Cramount",
     .condition = "Moneydetail.Cramount > 0", .entries = false, .balancePerBill = true,
     .sources = {
         {.listed = &kSale, .thisOnFrom = false, .codes = {11}},
         {.listed = &kSale, .thisOnFrom = true, .codes = {15}, .totypes = {"Distribution"}},
         {.listed = &kTransferOut, .thisOnFrom = false, .codes = {32}},
         {.listed = &kTransferOut, .thisOnFrom = true, .codes = {15}, .totypes = {"TransferOut"}},
         {.listed = &kOpening, .thisOnFrom = true, .codes = {15}, .totypes = {"Opening"},
          .condition = kOpeningDistribution, .values = {"Distribution"}},
     }},
    {.type = 5, .table = "Journaldetail", .key = "Journaldetail.mno",
     .gross = "Journaldetail.cramount", .condition = "", .entries = false, .balancePerBill = false,
     .sources = {
         {.listed = &kSale, .thisOnFrom = true, .codes = {20}, .totypes = {"Distribution"},
          .condition = "Journaldetail.Cramount > 0"},
         {.listed = &kTransferOut, .thisOnFrom = true, .codes = {20}, .totypes = {"TransferOut"},
          .condition = "Journaldetail.Cramount > 0"},
         {.listed = &kCredit, .thisOnFrom = true, .codes = {20, 21}, .totypes = {"CreditNote"},
          .condition = "Journaldetail.Cramount > 0"},
         {.listed = &kOpening, .thisOnFrom = true, .codes = {20, 21},
          .totypes = {"opening", "openingCR"}, .condition = "Journaldetail.Cramount > 0"},
         {.listed = &kOtherJournal, .thisOnFrom = true, .codes = {20, 21}, .totypes = {"Journal"},
          .condition = "Journaldetail.Cramount > 0 And Journaldetail_1.dramount > 0"},
         {.listed = &kPurchase, .thisOnFrom = true, .codes = {21}, .totypes = {"Purchase"},
          .condition = "Journaldetail.dramount > 0", .gross = "Journaldetail.dramount"},
         {.listed = &kTransferIn, .thisOnFrom = true, .codes = {21}, .totypes = {"TransferIn"},
          .condition = "Journaldetail.dramount > 0", .gross = "Journaldetail.dramount"},
         {.listed = &kCredit, .thisOnFrom = true, .codes = {20, 21}, .totypes = {"CreditNote"},
          .condition = "Journaldetail.dramount > 0", .gross = "Journaldetail.dramount"},
         {.listed = &kOpening, .thisOnFrom = true, .codes = {20, 21},
          .totypes = {"opening", "openingCR"}, .condition = "Journaldetail.dramount > 0",
          .gross = "Journaldetail.dramount"},
         {.listed = &kOtherJournal, .thisOnFrom = true, .codes = {20, 21}, .totypes = {"Journal"},
          .condition = "Journaldetail.dramount > 0 And Journaldetail_1.cramount > 0",
          .gross = "Journaldetail.dramount"},
     }},
    {.type = 6, .table = "purchase", .key = "Purchase.Sno", .gross = "Purchase.Gross",
     .condition = "", .entries = false, .balancePerBill = false,
     .sources = {
         {.listed = &kDebit, .thisOnFrom = true, .codes = {6}},
         {.listed = &kDebit, .thisOnFrom = false, .codes = {11}, .totypes = {"Purchase"}},
         {.listed = &kVoucherLine, .thisOnFrom = true, .codes = {7},
          .condition = "Voucherdetail.dramount > 0"},
         {.listed = &kVoucherLine, .thisOnFrom = false, .codes = {4}, .totypes = {"Purchase"},
          .condition = "Voucherdetail.dramount > 0"},
         {.listed = &kJournalCredit, .thisOnFrom = false, .codes = {21}, .totypes = {"Purchase"},
          .condition = "Journaldetail.dramount > 0"},
     }},
    {.type = 7, .table = "transferin", .key = "Transferin.Sno", .gross = "Transferin.Gross",
     .condition = "", .entries = false, .balancePerBill = false,
     .sources = {
         {.listed = &kDebit, .thisOnFrom = true, .codes = {8}},
         {.listed = &kDebit, .thisOnFrom = false, .codes = {11}, .totypes = {"TransferIn"}},
         {.listed = &kVoucherLine, .thisOnFrom = true, .codes = {9},
          .condition = "Voucherdetail.dramount > 0"},
         {.listed = &kVoucherLine, .thisOnFrom = false, .codes = {4}, .totypes = {"TransferIn"},
          .condition = "Voucherdetail.dramount > 0"},
         {.listed = &kJournalCredit, .thisOnFrom = false, .codes = {21}, .totypes = {"TransferIn"},
          .condition = "Journaldetail.dramount > 0"},
     }},
    {.type = 8, .table = "debit", .key = "Debit.Creditno", .gross = "Debit.Gross", .condition = "",
     .entries = true, .balancePerBill = false,
     .sources = {
         {.listed = &kPurchaseEntry, .thisOnFrom = false, .codes = {6}},
         {.listed = &kPurchaseEntry, .thisOnFrom = true, .codes = {11}, .totypes = {"Purchase"}},
         {.listed = &kTransferInEntry, .thisOnFrom = false, .codes = {8}},
         {.listed = &kTransferInEntry, .thisOnFrom = true, .codes = {11},
          .totypes = {"TransferIn"}},
         {.listed = &kJournalEntry, .thisOnFrom = false, .codes = {20, 21},
          .totypes = {"DebitNote"}, .condition = "Journaldetail.cramount > 0"},
     }},
    {.type = 9, .table = "Voucherdetail", .key = "Voucherdetail.mno",
     .gross = "Voucherdetail.dramount", .condition = "", .entries = true, .balancePerBill = false,
     .sources = {
         {.listed = &kPurchaseEntry, .thisOnFrom = false, .codes = {7},
          .condition = "Voucherdetail.dramount > 0"},
         {.listed = &kPurchaseEntry, .thisOnFrom = true, .codes = {4}, .totypes = {"Purchase"},
          .condition = "Voucherdetail.dramount > 0"},
         {.listed = &kTransferInEntry, .thisOnFrom = false, .codes = {9},
          .condition = "Voucherdetail.dramount > 0"},
         {.listed = &kTransferInEntry, .thisOnFrom = true, .codes = {4}, .totypes = {"TransferIn"},
          .condition = "Voucherdetail.dramount > 0"},
         {.listed = &kOpeningEntry, .thisOnFrom = true, .codes = {4}, .totypes = {"Opening"},
          .condition = "Openingbalance.dramount > 0 And Openingbalance.Type = ? And "
                       "Voucherdetail.dramount > 0",
          .values = {"Credit"}},
         {.listed = &kJournalEntry, .thisOnFrom = true, .codes = {4}, .totypes = {"Journal"},
          .condition = "Journaldetail.dramount > 0"},
     }},
};

// Builds a placeholder list: In(3) gives "(?,?,?)".
std::string In(size_t n) {
  std::string s = "(";
  for (size_t i = 0; i < n; ++i) s += i ? ",?" : "?";
  return s + ")";
}

// Example: type 1 with its first source gives "SELECT 'CDT-' + Credit.Creditno As
// Invno,Credit.Creditdate As Invdate,Credit.Gross As BillAmt,adjustvalue.amount As
// PaidAmt,Sale.Gross As Gross FROM (sale INNER JOIN adjustvalue ON Sale.Invno =
// adjustvalue.fromno) INNER JOIN credit ON adjustvalue.tono = credit.creditno Where
// adjustvalue.type in (?) And Sale.Invno = ?", with params appended as 1 and then the number.
std::string SourceSelect(const AdjustmentType& t, const Source& s, db::Params& params,
                         const std::string& number) {
  const Listed& l = *s.listed;
  std::string sql = "SELECT ";
  // Every source of a type shares t.entries, so all SELECTs in the UNION have the same columns.
  if (t.entries)
    sql += std::string(l.sno) + " As Sno," + l.sdate + " As Sdate,";
  sql += std::string(l.invno) + " As Invno," + l.invdate + " As Invdate," + l.billAmt +
         " As BillAmt,adjustvalue.amount As PaidAmt," + (s.gross ? s.gross : t.gross) +
         " As Gross FROM (" + t.table + " INNER JOIN adjustvalue ON " + t.key +
         " = adjustvalue." + (s.thisOnFrom ? "fromno" : "tono") + ") INNER JOIN " + l.table +
         " ON adjustvalue." + (s.thisOnFrom ? "tono" : "fromno") + " = " + l.key +
         " Where adjustvalue.type in " + In(s.codes.size());
  // The order of the "?" marks is codes, totypes, the document number, then the source condition's
  // values; params must follow that order.
  for (int code : s.codes) params.emplace_back(code);
  if (!s.totypes.empty()) {
    sql += " And adjustvalue.totype in " + In(s.totypes.size());
    for (const char* v : s.totypes) params.push_back(Value(v));
  }
  sql += std::string(" And ") + t.key + " = ?";
  params.push_back(Value(number));
  if (*t.condition) sql += std::string(" And ") + t.condition;
  if (*s.condition) {
    sql += std::string(" And ") + s.condition;
    for (const char* v : s.values) params.push_back(Value(v));
  }
  return sql;
}

// A missing amount reads as "0.00", so it still counts as zero in the running total.
std::string Amount(const Value& v) {
  return v.isMissing() ? "0.00" : Format(v, "########0.00");
}

// A missing date gives an empty line rather than a formatted value.
std::string DateText(const Value& v) { return v.isMissing() ? "" : Format(v, "dd/mm/yy"); }

}  // namespace

// An unknown type, or a query that throws, returns with texts untouched.
void GetBillAdjustments(std::string_view documentNumber, int type, db::Connection& conn,
                        BillAdjustmentTexts& texts) {
  const AdjustmentType* t = nullptr;
  for (const auto& a : kTypes)
    if (a.type == type) t = &a;
  if (!t) return;
  const std::string number(documentNumber);
  db::Params params;
  std::string sql;
  for (const Source& s : t->sources) {
    // UNION, not UNION ALL: rows identical in every column across the sources appear only once.
    if (!sql.empty()) sql += " UNION ";
    sql += SourceSelect(*t, s, params, number);
  }
  // Sorts on the column aliases, which every SELECT in the UNION shares.
  sql += t->entries ? " Order By Sdate,Sno" : " Order By Invdate,Invno";
  db::Recordset rs;
  try {
    rs = conn.query(sql, params);
  } catch (const std::exception& e) {
    Trace(errorTraceText(kProc, e, 1));
    return;
  }
  LineList numbers(texts.billNumbers), dates(texts.billDates), amounts(texts.billAmounts),
      setOffs(texts.setOffs), balances(texts.balances), entryNumbers(texts.entryNumbers),
      entryDates(texts.entryDates);
  // One total for all rows, used unless the type keeps a total per bill.
  double running = 0;
  std::map<std::string, double> runningPerBill;
  for (; !rs.eof(); rs.moveNext()) {
    const std::string billNo = rs.field("Invno").textOrEmpty();
    const std::string bill = Amount(rs.field("BillAmt"));
    const std::string paid = Amount(rs.field("PaidAmt"));
    const std::string base = t->balancePerBill ? bill : Amount(rs.field("Gross"));
    // A reference to the map entry, which starts at 0 the first time a bill number appears, or to
    // the single running total.
    double& total = t->balancePerBill ? runningPerBill[billNo] : running;
    // The set-off is parsed back from its two-decimal text, so the rounded amount is what
    // accumulates. With Gross 1000 and set-offs 300 and 200, the balances are 700.00 and 500.00.
    total += Val(paid);
    numbers.add(billNo);
    dates.add(DateText(rs.field("Invdate")));
    amounts.add(bill);
    setOffs.add(paid);
    // Per bill, for type 4: bill S1 of 500 paid 200 gives 300.00, and a later S1 row paid 100
    // gives 200.00.
    balances.add(Format(Val(base) - total, "########0.00"));
    if (t->entries) {
      entryNumbers.add(rs.field("Sno").textOrEmpty());
      entryDates.add(DateText(rs.field("Sdate")));
    }
  }
}

// Forwards every argument unchanged.
void GetBillAdjustments_QUZR(std::string_view documentNumber, int type, db::Connection& conn,
                             BillAdjustmentTexts& texts) {
  GetBillAdjustments(documentNumber, type, conn, texts);
}

}  // namespace qz::figures
