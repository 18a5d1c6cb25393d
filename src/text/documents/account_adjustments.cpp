// The bills a money receipt settles, listed under its totals cell: one line per sale bill or
// opening balance of its settlement rows, in the order the database keeps them, each counted
// with the page (the list itself never breaks a page; it pushes the footer down). Each line
// starts a line of its own; the last one is left open for the code that ends condensed print.
#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "text/documents/account_printer.h"
#include "text/documents/frame.h"

namespace qz::text {

namespace {

constexpr std::string_view kProc = "PrintAccountDocumentText";

// Settlement rows written by a money receipt line.
constexpr int kReceiptSettlement = 15;

// The settled bill kinds a receipt lists: the table of the bill, its number column, date and
// amount, and whether the bill number carries the company's prefix and suffix pieces.
struct SettledBillKind {
  std::string_view totype;  // "Distribution", "Opening" (compared exactly, after trimming)
  std::string_view statement;
  std::string_view date;
  std::string_view amount;
  bool numberPieces;
};
constexpr SettledBillKind kBillKinds[] = {
    {.totype = "Distribution",
     .statement = "select  * from sale where invno=?",
     .date = "invdate",
     .amount = "gross",
     .numberPieces = true},
    {.totype = "Opening",
     .statement = "select  * from openingbalance where no1=?",
     .date = "date",
     .amount = "dramount",
     .numberPieces = false},
};

// The piece before or after a sale bill's number: a blank where the company keeps no prefix
// (suffix), else nothing.
std::string NumberPiece(const TextRow& company, std::string_view column) {
  return company.fieldOr(column, Value::null()).isNull() ? " " : "";
}

// A value in a mask; "" for Null.
std::string Masked(const Value& v, std::string_view mask) {
  return v.isMissing() ? std::string() : Format(v, mask);
}

}  // namespace

int64_t AccountPrinter::printSettledBills(TextFrame& f) {
  if (!kind_->listsSettledBills || !f.ctx.company) return 0;
  int64_t printed = 0;
  TextContext& ctx = f.ctx;
  db::Connection& conn = *ctx.company;
  try {
    db::Recordset rows =
        conn.query("select  adjustvalue.* from adjustvalue where fromno =? and type = ?",
                   {Value(Trim(f.doc.numberText)), Value(kReceiptSettlement)});
    for (; !rows.eof(); rows.moveNext()) {
      const std::string totype = Trim(ToTextMode(rows.fieldOr("totype", Value::null())).textOrEmpty());
      const SettledBillKind* kind = nullptr;
      for (const SettledBillKind& k : kBillKinds)
        if (k.totype == totype) kind = &k;
      if (!kind) continue;
      // The bill's number as stored finds the bill; printed, it is text-mode text.
      const Value number = rows.fieldOr("tono", Value::null());
      if (number.isMissing()) continue;
      TextRow bill;
      if (!bill.open(conn, kind->statement, {number}, std::string(kProc) + " settled bill") ||
          !bill.hasRow())
        continue;
      std::string text = "[#]Inv. No.:";
      if (kind->numberPieces) text += NumberPiece(ctx.companyRow, "prefix");
      text += Trim(ToTextMode(number).textOrEmpty());
      if (kind->numberPieces) text += NumberPiece(ctx.companyRow, "suffix");
      text += " Dt.:" + Masked(bill.fieldOr(kind->date), "dd/mm/yy");
      text += " Total:" + Masked(bill.fieldOr(kind->amount), "########0.00");
      text += " Adj.Amt :" + Masked(rows.fieldOr("amount", Value::null()), "#######0.00");
      ctx.out.textAt(1, text);
      ++printed;
    }
  } catch (const std::exception& e) {
    TraceStepError(kProc, e, 17);
  }
  return printed;
}

}  // namespace qz::text
