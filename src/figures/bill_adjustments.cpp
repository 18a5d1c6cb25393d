#include "figures/bill_adjustments.h"

#include <map>
#include <vector>

#include "base/convert.h"
#include "base/error.h"
#include "base/trace.h"

namespace qz::figures {

namespace {

constexpr std::string_view kProc = "GetBillAdjustments";

// A kind of document listed against the printed one: how it joins `adjustvalue` and what its
// row shows. `sno`/`sdate` are the entry number and date of the debit-note and voucher listings.
struct Listed {
  const char* table;  // joined table (with an alias for a second copy)
  const char* key;    // its number, joined to the other side of adjustvalue
  const char* invno;
  const char* invdate;
  const char* billAmt;
  const char* sno;
  const char* sdate;
};

const Listed kCredit = {"credit", "credit.creditno", "'CDT-' + Credit.Creditno",
                        "Credit.Creditdate", "Credit.Gross", "", ""};
const Listed kReceiptLine = {"Moneydetail", "Moneydetail.mno", "'MRT-' + Moneydetail.Mno",
                             "Moneydetail.mdate", "Moneydetail.cramount", "", ""};
const Listed kJournalCredit = {"Journaldetail", "Journaldetail.mno", "'JRN-' + Journaldetail.Mno",
                               "Journaldetail.mdate", "Journaldetail.cramount", "", ""};
const Listed kJournalDebit = {"Journaldetail", "Journaldetail.mno", "'JRN-' + Journaldetail.Mno",
                              "Journaldetail.mdate", "Journaldetail.dramount", "", ""};
const Listed kSale = {"sale", "sale.invno", "'SALE-' + Sale.Invno", "Sale.Invdate", "Sale.Gross",
                      "", ""};
const Listed kTransferOut = {"transferout", "transferout.invno", "'TOUT-' + Transferout.Invno",
                             "Transferout.Invdate", "Transferout.Gross", "", ""};
const Listed kOpening = {"Openingbalance", "Openingbalance.no1", "'O-DIST-' + Openingbalance.no1",
                         "Openingbalance.date", "Openingbalance.dramount", "", ""};
const Listed kOtherJournal = {"Journaldetail AS Journaldetail_1", "Journaldetail_1.mno",
                              "'JRN-' + Journaldetail_1.Mno", "Journaldetail_1.mdate",
                              "Journaldetail_1.dramount", "", ""};
const Listed kPurchase = {"purchase", "purchase.sno", "'PUR-' + Purchase.Sno", "Purchase.Sdate",
                          "Purchase.Gross", "", ""};
const Listed kTransferIn = {"transferin", "transferin.sno", "'TIN-' + Transferin.Sno",
                            "Transferin.Sdate", "Transferin.Gross", "", ""};
const Listed kDebit = {"debit", "debit.creditno", "'DBT-' + Debit.Creditno", "Debit.Creditdate",
                       "Debit.Gross", "", ""};
const Listed kVoucherLine = {"Voucherdetail", "Voucherdetail.mno", "'VHR-' + Voucherdetail.Mno",
                             "Voucherdetail.mdate", "Voucherdetail.dramount", "", ""};
// With entry numbers: a purchase or transfer-in shows the supplier's bill in Invno/Invdate.
const Listed kPurchaseEntry = {"purchase", "purchase.sno", "Purchase.Invno", "Purchase.Invdate",
                               "Purchase.Gross", "'PUR-' + Purchase.Sno", "Purchase.Sdate"};
const Listed kTransferInEntry = {"transferin", "transferin.sno", "Transferin.Invno",
                                 "Transferin.Invdate", "Transferin.Gross",
                                 "'TIN-' + Transferin.Sno", "Transferin.Sdate"};
const Listed kJournalEntry = {"Journaldetail", "Journaldetail.mno", "'JRN-' + Journaldetail.Mno",
                              "Journaldetail.mdate", "Journaldetail.cramount",
                              "'JRN-' + Journaldetail.Mno", "Journaldetail.mdate"};
const Listed kOpeningEntry = {"Openingbalance", "Openingbalance.no1",
                              "'O-DIST-' + Openingbalance.no1", "Openingbalance.date",
                              "Openingbalance.dramount", "'O-DIST-' + Openingbalance.no1",
                              "Openingbalance.date"};

struct Source {
  const Listed* listed;
  bool thisOnFrom;                  // the printed document is on adjustvalue.fromno
  std::vector<int> codes;           // link codes
  std::vector<const char*> totypes; // accepted totype values (none: any)
  const char* condition;            // further condition with "?" for its values ("" none)
  std::vector<const char*> values;  // the values of the condition
  const char* gross;                // amount of the printed document (nullptr: the type's)
};

struct AdjustmentType {
  int type;
  const char* table;      // the printed document's table (or line table)
  const char* key;
  const char* gross;
  const char* condition;  // on the printed document's line ("" none)
  bool entries;           // rows carry Sno and Sdate
  bool balancePerBill;    // the base is each listed bill's amount
  std::vector<Source> sources;
};

constexpr const char* kOpeningDistribution = "Openingbalance.dramount > 0 And Openingbalance.Type = ?";

const std::vector<AdjustmentType> kTypes = {
    {1, "sale", "Sale.Invno", "Sale.Gross", "", false, false,
     {{&kCredit, true, {1}, {}, "", {}, nullptr},
      {&kCredit, false, {3}, {"Distribution"}, "", {}, nullptr},
      {&kReceiptLine, true, {11}, {}, "Moneydetail.Cramount > 0", {}, nullptr},
      {&kReceiptLine, false, {15}, {"Distribution"}, "Moneydetail.Cramount > 0", {}, nullptr},
      {&kJournalCredit, false, {20}, {"Distribution"}, "Journaldetail.Cramount > 0", {}, nullptr}}},
    {2, "transferout", "Transferout.Invno", "Transferout.Gross", "", false, false,
     {{&kCredit, true, {31}, {}, "", {}, nullptr},
      {&kCredit, false, {3}, {"TransferOut"}, "", {}, nullptr},
      {&kReceiptLine, true, {32}, {}, "Moneydetail.Cramount > 0", {}, nullptr},
      {&kReceiptLine, false, {15}, {"TransferOut"}, "Moneydetail.Cramount > 0", {}, nullptr},
      {&kJournalCredit, false, {20}, {"TransferOut"}, "Journaldetail.Cramount > 0", {}, nullptr}}},
    {3, "credit", "Credit.Creditno", "Credit.Gross", "", false, false,
     {{&kSale, false, {1}, {}, "", {}, nullptr},
      {&kSale, true, {3}, {"Distribution"}, "", {}, nullptr},
      {&kTransferOut, false, {31}, {}, "", {}, nullptr},
      {&kTransferOut, true, {3}, {"TransferOut"}, "", {}, nullptr},
      {&kJournalDebit, false, {20, 21}, {"CreditNote"}, "Journaldetail.dramount > 0", {}, nullptr},
      {&kOpening, true, {3}, {"Opening"}, kOpeningDistribution, {"Distribution"}, nullptr}}},
    {4, "Moneydetail", "Moneydetail.mno", "Moneydetail.Cramount", "Moneydetail.Cramount > 0",
     false, true,
     {{&kSale, false, {11}, {}, "", {}, nullptr},
      {&kSale, true, {15}, {"Distribution"}, "", {}, nullptr},
      {&kTransferOut, false, {32}, {}, "", {}, nullptr},
      {&kTransferOut, true, {15}, {"TransferOut"}, "", {}, nullptr},
      {&kOpening, true, {15}, {"Opening"}, kOpeningDistribution, {"Distribution"}, nullptr}}},
    {5, "Journaldetail", "Journaldetail.mno", "Journaldetail.cramount", "", false, false,
     {{&kSale, true, {20}, {"Distribution"}, "Journaldetail.Cramount > 0", {}, nullptr},
      {&kTransferOut, true, {20}, {"TransferOut"}, "Journaldetail.Cramount > 0", {}, nullptr},
      {&kCredit, true, {20, 21}, {"CreditNote"}, "Journaldetail.Cramount > 0", {}, nullptr},
      {&kOpening, true, {20, 21}, {"opening", "openingCR"}, "Journaldetail.Cramount > 0", {},
       nullptr},
      {&kOtherJournal, true, {20, 21}, {"Journal"},
       "Journaldetail.Cramount > 0 And Journaldetail_1.dramount > 0", {}, nullptr},
      {&kPurchase, true, {21}, {"Purchase"}, "Journaldetail.dramount > 0", {},
       "Journaldetail.dramount"},
      {&kTransferIn, true, {21}, {"TransferIn"}, "Journaldetail.dramount > 0", {},
       "Journaldetail.dramount"},
      {&kCredit, true, {20, 21}, {"CreditNote"}, "Journaldetail.dramount > 0", {},
       "Journaldetail.dramount"},
      {&kOpening, true, {20, 21}, {"opening", "openingCR"}, "Journaldetail.dramount > 0", {},
       "Journaldetail.dramount"},
      {&kOtherJournal, true, {20, 21}, {"Journal"},
       "Journaldetail.dramount > 0 And Journaldetail_1.cramount > 0", {},
       "Journaldetail.dramount"}}},
    {6, "purchase", "Purchase.Sno", "Purchase.Gross", "", false, false,
     {{&kDebit, true, {6}, {}, "", {}, nullptr},
      {&kDebit, false, {11}, {"Purchase"}, "", {}, nullptr},
      {&kVoucherLine, true, {7}, {}, "Voucherdetail.dramount > 0", {}, nullptr},
      {&kVoucherLine, false, {4}, {"Purchase"}, "Voucherdetail.dramount > 0", {}, nullptr},
      {&kJournalCredit, false, {21}, {"Purchase"}, "Journaldetail.dramount > 0", {}, nullptr}}},
    {7, "transferin", "Transferin.Sno", "Transferin.Gross", "", false, false,
     {{&kDebit, true, {8}, {}, "", {}, nullptr},
      {&kDebit, false, {11}, {"TransferIn"}, "", {}, nullptr},
      {&kVoucherLine, true, {9}, {}, "Voucherdetail.dramount > 0", {}, nullptr},
      {&kVoucherLine, false, {4}, {"TransferIn"}, "Voucherdetail.dramount > 0", {}, nullptr},
      {&kJournalCredit, false, {21}, {"TransferIn"}, "Journaldetail.dramount > 0", {}, nullptr}}},
    {8, "debit", "Debit.Creditno", "Debit.Gross", "", true, false,
     {{&kPurchaseEntry, false, {6}, {}, "", {}, nullptr},
      {&kPurchaseEntry, true, {11}, {"Purchase"}, "", {}, nullptr},
      {&kTransferInEntry, false, {8}, {}, "", {}, nullptr},
      {&kTransferInEntry, true, {11}, {"TransferIn"}, "", {}, nullptr},
      {&kJournalEntry, false, {20, 21}, {"DebitNote"}, "Journaldetail.cramount > 0", {},
       nullptr}}},
    {9, "Voucherdetail", "Voucherdetail.mno", "Voucherdetail.dramount", "", true, false,
     {{&kPurchaseEntry, false, {7}, {}, "Voucherdetail.dramount > 0", {}, nullptr},
      {&kPurchaseEntry, true, {4}, {"Purchase"}, "Voucherdetail.dramount > 0", {}, nullptr},
      {&kTransferInEntry, false, {9}, {}, "Voucherdetail.dramount > 0", {}, nullptr},
      {&kTransferInEntry, true, {4}, {"TransferIn"}, "Voucherdetail.dramount > 0", {}, nullptr},
      {&kOpeningEntry, true, {4}, {"Opening"},
       "Openingbalance.dramount > 0 And Openingbalance.Type = ? And Voucherdetail.dramount > 0",
       {"Credit"}, nullptr},
      {&kJournalEntry, true, {4}, {"Journal"}, "Journaldetail.dramount > 0", {}, nullptr}}},
};

std::string In(size_t n) {
  std::string s = "(";
  for (size_t i = 0; i < n; ++i) s += i ? ",?" : "?";
  return s + ")";
}

std::string SourceSelect(const AdjustmentType& t, const Source& s, db::Params& params,
                         const std::string& number) {
  const Listed& l = *s.listed;
  std::string sql = "SELECT ";
  if (t.entries)
    sql += std::string(l.sno) + " As Sno," + l.sdate + " As Sdate,";
  sql += std::string(l.invno) + " As Invno," + l.invdate + " As Invdate," + l.billAmt +
         " As BillAmt,adjustvalue.amount As PaidAmt," + (s.gross ? s.gross : t.gross) +
         " As Gross FROM (" + t.table + " INNER JOIN adjustvalue ON " + t.key +
         " = adjustvalue." + (s.thisOnFrom ? "fromno" : "tono") + ") INNER JOIN " + l.table +
         " ON adjustvalue." + (s.thisOnFrom ? "tono" : "fromno") + " = " + l.key +
         " Where adjustvalue.type in " + In(s.codes.size());
  for (int code : s.codes) params.push_back(Value(code));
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

std::string Amount(const Value& v) {
  return v.isMissing() ? "0.00" : Format(v, "########0.00");
}

std::string DateText(const Value& v) { return v.isMissing() ? "" : Format(v, "dd/mm/yy"); }

// Adds one value to a listing text: line k of every text belongs to set-off k.
struct Column {
  std::string& text;
  bool emptyOnEntry;
  explicit Column(std::string& t) : text(t), emptyOnEntry(t.empty()) {}
  void add(const std::string& value, bool firstRow) {
    if (firstRow && emptyOnEntry)
      text = value;
    else
      text += "\r" + value;
  }
};

}  // namespace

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
    if (!sql.empty()) sql += " UNION ";
    sql += SourceSelect(*t, s, params, number);
  }
  sql += t->entries ? " Order By Sdate,Sno" : " Order By Invdate,Invno";
  db::Recordset rs;
  try {
    rs = conn.query(sql, params);
  } catch (const std::exception& e) {
    Trace(errorTraceText(kProc, e, 1));
    return;
  }
  Column numbers(texts.billNumbers), dates(texts.billDates), amounts(texts.billAmounts),
      setOffs(texts.setOffs), balances(texts.balances), entryNumbers(texts.entryNumbers),
      entryDates(texts.entryDates);
  double running = 0;
  std::map<std::string, double> runningPerBill;
  bool first = true;
  for (; !rs.eof(); rs.moveNext()) {
    const std::string billNo = rs.field("Invno").textOrEmpty();
    const std::string bill = Amount(rs.field("BillAmt"));
    const std::string paid = Amount(rs.field("PaidAmt"));
    const std::string base = t->balancePerBill ? bill : Amount(rs.field("Gross"));
    double& total = t->balancePerBill ? runningPerBill[billNo] : running;
    total += Val(paid);
    numbers.add(billNo, first);
    dates.add(DateText(rs.field("Invdate")), first);
    amounts.add(bill, first);
    setOffs.add(paid, first);
    balances.add(Format(Val(base) - total, "########0.00"), first);
    if (t->entries) {
      entryNumbers.add(rs.field("Sno").textOrEmpty(), first);
      entryDates.add(DateText(rs.field("Sdate")), first);
    }
    first = false;
  }
}

void GetBillAdjustments_QUZR(std::string_view documentNumber, int type, db::Connection& conn,
                             BillAdjustmentTexts& texts) {
  GetBillAdjustments(documentNumber, type, conn, texts);
}

}  // namespace qz::figures
