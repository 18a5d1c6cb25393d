/*
 * Prints a document's bill-adjustment lines in the footer. Rows are read from adjustvalue by the
 * document's number and an adjustment type, then the linked documents are fetched with one
 * KeyedRows lookup per table, keyed by the numbers those rows name. A sale uses types 1 and 11, a
 * transfer-out types 31 and 32, and a credit note type 3. A linked row that is not found leaves
 * its date and total empty, while the adjusted amount still prints.
 */
#include "text/footer/bill_adjustments.h"

#include <vector>

#include "base/convert.h"
#include "base/text.h"
#include "text/footer/lookups.h"
#include "text/page/escp.h"

namespace qz::text {

namespace {
struct Adjustment {
  Value tono;         // the settled document's number as stored: the key of its row
  Value printedTono;  // the same as printed (text mode)
  std::string totype;
  Value amount;
};

// Returns no rows without a number or a connection. On a query error it traces step 4 and keeps
// the rows read so far.
std::vector<Adjustment> AdjustmentRows(FooterContext& fc, const Value& fromno, int type) {
  std::vector<Adjustment> rows;
  if (fromno.isMissing() || !fc.text.company) return rows;
  try {
    db::Recordset rs = fc.text.company->query(
        "select adjustvalue.* from adjustvalue where fromno = ? and type = ?",
        {fromno, Value(type)});
    for (; !rs.eof(); rs.moveNext())
      rows.push_back({rs.field("tono"), ToTextMode(rs.field("tono")),
                      ToTextMode(rs.field("totype")).textOrEmpty(), rs.field("amount")});
  } catch (const std::exception& e) {
    TraceStepError("PrintFooterText", e, 4);
  }
  return rows;
}

// The numbers the rows were settled against (those of one kind when `totype` is given, those
// of every other kind when `others` is set).
std::vector<Value> TonosOf(const std::vector<Adjustment>& rows, bool trimmed,
                           std::string_view totype = {}, bool others = false) {
  std::vector<Value> keys;
  for (const Adjustment& a : rows) {
    // With a totype given, a row of that kind is kept when `others` is false and skipped when it
    // is true. For "CreditNote", a credit-note row is kept for the credits lookup, and every other
    // row goes to the openings lookup.
    if (!totype.empty() && (a.totype == totype) == others) continue;
    keys.push_back(trimmed && !a.tono.isMissing() ? Value(Trim(a.tono.textOrEmpty())) : a.tono);
  }
  return keys;
}

// Masks of the lines, applied to the value's text without its blanks: no padding.
std::string Total(const Value& v) { return Format(Value(Trim(v.textOrEmpty())), "########0.00"); }
std::string Adjusted(const Value& v) {
  return Format(Value(Trim(v.textOrEmpty())), "#######0.00");
}
std::string Date(const Value& v) { return Format(v, "DD/MM/YY"); }
std::string Trimmed(const Value& v) { return Trim(v.textOrEmpty()); }

void CondensedStart(FooterContext& fc) { fc.out.textAt(1, std::string(1, escp::kSI)); }

void Line(FooterContext& fc, const std::string& text) {
  CondensedStart(fc);
  fc.out.text(text);
  fc.out.lineEnd();
}

// Credit notes and opening credit balances (types 1 and 31).
void CreditNoteLines(FooterContext& fc, const Value& invno, int type) {
  const std::vector<Adjustment> rows = AdjustmentRows(fc, invno, type);
  if (rows.empty()) return;
  db::Connection* conn = fc.text.company.get();
  // Rows whose totype is "CreditNote" are looked up in credit by creditno; every other row is
  // looked up in openingbalance by no1 and prints as an opening credit note.
  const KeyedRows credits(conn, "select * from credit", "creditno",
                          TonosOf(rows, false, "CreditNote"));
  const KeyedRows openings(conn, "select * from openingbalance", "no1",
                           TonosOf(rows, false, "CreditNote", true));
  for (const Adjustment& a : rows) {
    if (a.totype == "CreditNote") {
      Line(fc, "[#]C.Note No.:" + Trimmed(a.printedTono) + " " + "Dt.:" +
                   Date(credits.first(a.tono, "creditdate")) + " Total:" +
                   Total(credits.first(a.tono, "gross")) + " " + "Adj.Amt.:" + Adjusted(a.amount));
    } else {
      Line(fc, "[#]Op.C/N No.:" + Trimmed(a.printedTono) + " " + "Dt.:" +
                   Date(openings.first(a.tono, "date")) + " Total:" +
                   Total(openings.first(a.tono, "cramount")) + " " + "Adj.Amt.:" +
                   Adjusted(a.amount));
    }
  }
}

// Money receipts (types 11 and 32): one line per 'Cr' row of the receipt.
void ReceiptLines(FooterContext& fc, const Value& invno, int type) {
  const std::vector<Adjustment> rows = AdjustmentRows(fc, invno, type);
  if (rows.empty()) return;
  // The keys are trimmed, and only the receipt's 'Cr' detail rows are indexed.
  const KeyedRows receipts(fc.text.company.get(), "select moneydetail.* from moneydetail", "mno",
                           TonosOf(rows, true), "acctype ='Cr'");
  for (const Adjustment& a : rows) {
    // The receipt number is trimmed the same way the lookup keys were built, so the two match.
    const Value receipt = a.tono.isMissing() ? a.tono : Value(Trimmed(a.tono));
    const std::vector<size_t>& lines = receipts.rowsOf(receipt);
    // A receipt that is not found still prints one line, with its date and total empty.
    const size_t count = std::max<size_t>(lines.size(), 1);
    for (size_t i = 0; i < count; ++i) {
      const Value date = lines.empty() ? Value::null() : receipts.field(lines[i], "mdate");
      const Value total = lines.empty() ? Value::null() : receipts.field(lines[i], "cramount");
      CondensedStart(fc);
      fc.out.textAt(1, "[#] M.Receipt No.:" + a.printedTono.textOrEmpty() + "  " + "Dt.:" +
                           Date(date) + "  " + "Total :" + Total(total) + "  " +
                           "Adj. Amount :" + Adjusted(a.amount));
    }
  }
}

std::string SettleOrTransfer(FooterContext& fc, int creditType, int receiptType) {
  const Value invno = fc.document.storedOr("invno");
  // Credit-note lines print before receipt lines; each kind runs only when its column on the
  // document is not 0.
  if (fc.document.numberOr("adjustment", 0) != 0) CreditNoteLines(fc, invno, creditType);
  if (fc.document.numberOr("padjustment", 0) != 0) ReceiptLines(fc, invno, receiptType);
  return " ";
}

// Where a settled bill's date and amount are found, by the kind of bill.
struct SettledBill {
  std::string_view totype;
  std::string_view select, key, date, amount;
};
// For each settled kind, the table, key column, date column and amount column of the bill. A row
// whose totype is not listed here prints nothing.
constexpr SettledBill kSettledBills[] = {
    {"Distribution", "select gross,invdate,invno from sale", "invno", "invdate", "gross"},
    {"TransferOut", "select gross,invdate,invno from transferout", "invno", "invdate", "gross"},
    {"Opening", "select date,dramount,no1 from openingbalance", "no1", "date", "dramount"},
};
}  // namespace

std::string FooterSaleAdjustmentPrint(FooterContext& fc) { return SettleOrTransfer(fc, 1, 11); }

std::string FooterToutAdjustmentPrint(FooterContext& fc) { return SettleOrTransfer(fc, 31, 32); }

std::string FooterCreditAdjustmentPrint(FooterContext& fc) {
  const std::vector<Adjustment> rows = AdjustmentRows(fc, fc.document.storedOr("creditno"), 3);
  if (rows.empty()) return " ";
  std::vector<KeyedRows> bills;
  for (const SettledBill& b : kSettledBills)
    bills.emplace_back(fc.text.company.get(), b.select, b.key, TonosOf(rows, false, b.totype));
  for (const Adjustment& a : rows) {
    for (size_t i = 0; i < std::size(kSettledBills); ++i) {
      const SettledBill& b = kSettledBills[i];
      if (a.totype != b.totype) continue;  // a bill of any other kind prints nothing
      Line(fc, "[#]Inv. No.:" + Trimmed(a.printedTono) + "  " + "Dt.:" +
                   Date(bills[i].first(a.tono, b.date)) + " Total:" +
                   Total(bills[i].first(a.tono, b.amount)) + " " + "Adj. Amt.:" +
                   Adjusted(a.amount));
    }
  }
  return " ";
}

}  // namespace qz::text
