/*
 * Prints the two blocks that follow a document's footer: the party's early-payment discount
 * schedule and the party's unpaid bills. Each block reads its rows first and returns 0 without
 * writing when there is nothing to print. PrintInterestDiscountBill writes straight into ctx.out
 * and counts its own lines. PrintOutstandingBills reads opening balances and sale/transfer-out
 * bills through ReadBills, then writes through a BlockWriter whose tally supplies the returned
 * line count. Bad or missing dates print as empty cells rather than failing the block.
 */
#include "text/footer/after_footer.h"

#include <optional>
#include <string>
#include <vector>

#include "base/convert.h"
#include "base/dates.h"
#include "base/text.h"
#include "text/footer/block_writer.h"
#include "text/footer/footer_context.h"
#include "text/page/align.h"
#include "text/page/escp.h"

namespace qz::text {

namespace {
const std::string kOpen = {escp::kDC2, escp::kSI};   // condensed print on
// kClose sends the same two control codes as kOpen, in the reverse order.
const std::string kClose = {escp::kSI, escp::kDC2};  // and off

// Returns no date for a Missing value, and also when CDate throws. A date that cannot be converted
// therefore prints as an empty cell instead of stopping the block.
std::optional<double> DateOf(const Value& v) {
  if (v.isMissing()) return std::nullopt;
  try {
    return CDate(v);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string ShortDate(std::optional<double> serial) {
  return serial ? Format(Value::date(*serial), "dd/mm/yy") : std::string();
}

// Every amount column of both blocks goes through this cell: two decimals, right-set into 12
// columns.
FieldText AmountCell(double amount) { return RightSetNumber(Amount2(amount), 12); }
}  // namespace

int64_t PrintInterestDiscountBill(TextContext& ctx, const Value& partyCode,
                                  const Value& documentDate, const Value& documentGross) {
  // Returning 0 tells the caller that no lines were added to the page.
  if (partyCode.isMissing() || !ctx.company) return 0;
  struct Step {
    double days, discount;
  };
  std::vector<Step> steps;
  try {
    db::Recordset rs = ctx.company->query(
        "select interestdiscountbill.* from interestdiscountbill where (pcode=?) order by days ",
        {partyCode});
    for (; !rs.eof(); rs.moveNext()) {
      const Value days = rs.field("days");
      const Value discount = rs.field("discount");
      // A step without its days or its percentage is no step.
      if (days.isMissing() || discount.isMissing()) continue;
      steps.push_back({days.numberOr(0), discount.numberOr(0)});
    }
  } catch (const std::exception& e) {
    TraceStepError("PrintInterestDiscountBill", e, 1);
    return 0;
  }
  if (steps.empty()) return 0;

  // The constant 4 in the return value covers the heading lines written before the first step.
  TextWriter& out = ctx.out;
  out.textAt(1, kOpen);
  out.text(ctx.layoutRow.textOr("InterestDiscountBillPrintName"));
  out.lineEnd();
  out.textAt(1, std::string(80, '='));
  out.textAt(2, "%");
  out.textAt(15, "Date.");
  out.textAt(43, RightSet("Dis. Amt", 12));
  out.textAt(56, RightSet("Amt Pay.", 12));
  out.textAt(1, std::string(80, '-'));
  const std::optional<double> date = DateOf(documentDate);
  const double gross = documentGross.numberOr(0);
  for (const Step& s : steps) {
    // For example, a gross of 10000 with a 2% step gives a discount of 200 and an amount payable
    // of 9800.
    const double discount = gross * s.discount / 100;
    out.moveTo(1);
    out.number(s.discount);
    // The last date is the document date's serial plus the step's days; for example, a document
    // date plus 30 days prints the date 30 days later.
    out.textAt(15, ShortDate(date ? std::optional<double>(*date + s.days) : std::nullopt));
    WriteField(out, 43, AmountCell(discount));
    WriteField(out, 56, AmountCell(gross - discount));
  }
  out.text(kClose);
  return 4 + static_cast<int64_t>(steps.size());
}

namespace {
struct Bill {
  std::string label;
  std::optional<double> date, due;
  double amount = 0, paid = 0;
};

void WriteHeader(BlockWriter& out, std::string_view heading) {
  out.textAt(1, heading);
  out.lineEnd();
  out.textAt(1, std::string(80, '='));
  out.textAt(2, "Type");
  out.textAt(15, "Inv. Dt.");
  out.textAt(25, "Due Dt.");
  out.textAt(35, "Days");
  out.textAt(43, RightSet("Gross", 12));
  out.textAt(56, RightSet("Paid", 12));
  out.textAt(70, RightSet("Dues", 12));
  out.textAt(1, std::string(80, '-'));
}

std::vector<Bill> ReadBills(TextContext& ctx, std::string_view sql, const db::Params& params,
                            bool opening) {
  std::vector<Bill> bills;
  try {
    db::Recordset rs = ctx.company->query(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
      Bill b;
      if (opening) {
        b.label = "O-Dist-" + Trim(ToTextMode(rs.field("no1")).textOrEmpty());
        b.date = DateOf(rs.field("date"));
        b.amount = rs.field("dramount").numberOr(0);
      } else {
        const std::string number = ToTextMode(rs.field("invno")).textOrEmpty();
        // Any type other than "SALE" is labelled as a transfer-out.
        if (ToTextMode(rs.field("type")).textOrEmpty() == "SALE") {
          b.label = "Sale-" + Trim(number);
        } else {
          // A transfer-out is labelled by its number in plain digits; a number that is not one
          // keeps its text.
          const Value n(number);
          // For example, "00125" is numeric and prints as "Tout-125", while "T/12" is not numeric
          // and keeps its trimmed text.
          b.label = "Tout-" + (IsNumeric(n) ? CStr(CDbl(n)) : Trim(number));
        }
        b.date = DateOf(rs.field("invdate"));
        b.amount = rs.field("gross").numberOr(0);
      }
      // Both statements return duedate and paid under the same names, so these columns are read
      // the same way for both lists.
      b.due = DateOf(rs.field("duedate"));
      b.paid = rs.field("paid").numberOr(0);
      bills.push_back(std::move(b));
    }
  } catch (const std::exception& e) {
    TraceStepError("PrintOutstandingBills", e, opening ? 2 : 3);
  }
  return bills;
}
}  // namespace

int64_t PrintOutstandingBills(TextContext& ctx, const Value& partyCode) {
  if (!ctx.partyRow.hasRow() || partyCode.isMissing() || !ctx.company) return 0;
  const std::vector<Bill> opening = ReadBills(
      ctx,
      "select openingbalance.* from  openingbalance where ((paid < dramount) and (pcode=?) and "
      "type='Distribution') order by date,no1",
      {partyCode}, true);
  // The party code is bound twice, once for each half of the union; the combined rows are ordered
  // by bill date, then number.
  const std::vector<Bill> sales = ReadBills(
      ctx,
      "(select type,invno,invdate,lrdate,duedate,gross,paid from  sale where (paid < gross) and "
      "(pcode=?)) union (select type,invno,invdate,lrdate,duedate,gross,paid from  transferout "
      "where (paid < gross) and (pcode=?)) order by invdate,invno",
      {partyCode, partyCode}, false);
  if (opening.empty() && sales.empty()) return 0;

  BlockWriter out(ctx.out);
  BlockWriter::Tally tally;
  // Every line written between start and stop is counted in the tally, and the tally gives the
  // return value.
  out.start(tally);
  double amountTotal = 0, paidTotal = 0, duesTotal = 0;
  // Both today and the due date are truncated to whole days. A bill due yesterday shows 1, and the
  // days column stays empty unless the bill is overdue.
  const double today = Int(Today());
  auto writeBills = [&](const std::vector<Bill>& bills) {
    for (const Bill& b : bills) {
      out.textAt(1, b.label);
      out.textAt(15, ShortDate(b.date));
      out.textAt(25, ShortDate(b.due));
      if (b.due) {
        const double days = today - Int(*b.due);
        if (days > 0) {
          out.moveTo(35);
          out.text(PrintNumber(days));
        }
      }
      out.field(43, AmountCell(b.amount));
      out.field(56, AmountCell(b.paid));
      out.field(70, AmountCell(b.amount - b.paid));
      // The totals run across both lists, so the total line covers opening balances and sales
      // together.
      amountTotal += b.amount;
      paidTotal += b.paid;
      duesTotal += b.amount - b.paid;
    }
  };
  if (!opening.empty()) {
    out.textAt(1, kOpen);
    WriteHeader(out, "Total Outstanding:");
    writeBills(opening);
    out.text(kClose);
  }
  if (!sales.empty()) {
    out.textAt(1, kOpen);
    // When opening balances were printed, the sales continue under the "Total Outstanding:"
    // heading without a second heading.
    if (opening.empty()) WriteHeader(out, "Sales Outstanding:");
    writeBills(sales);
    out.text(kClose);
  }
  out.text(kOpen);
  out.textAt(1, std::string(80, '-'));
  out.textAt(4, "Total: ");
  // The total amount sits at column 40, while the bill amounts sit at column 43.
  out.field(40, AmountCell(amountTotal));
  out.field(56, AmountCell(paidTotal));
  out.field(70, AmountCell(duesTotal));
  out.textAt(1, std::string(80, '='));
  out.text(kClose);
  out.stop();
  return tally.linesPrinted();
}

}  // namespace qz::text
