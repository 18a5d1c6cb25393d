#include "text/totals/plan_sums.h"

#include "base/convert.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/totals/plan_rows.h"
#include "text/totals/tax_plan.h"

namespace qz::text::plan {

using figures::PlanRow;

namespace {

double LineMrp(MrpRule rule, const SumLine& line) {
  switch (rule) {
    case MrpRule::OrgMrpLeadingNumber: {
      const double org = line.orgMrp.isMissing() ? 0 : Val(line.orgMrp);
      return org != 0 ? org : line.mrp;
    }
    case MrpRule::OrgMrpAsStored: {
      const double org = line.orgMrp.numberOr(0);
      return org != 0 ? org : line.mrp;
    }
    case MrpRule::MrpOnly:
      break;
  }
  return line.mrp;
}

// The quantity a row's base is built on, by the base table; nullopt when the table's cell is 0
// (the row bears nothing, whatever its figures).
std::optional<double> BaseQuantity(BaseTable t, const PlanRow& r, const SumLine& line) {
  const bool set = FreeTaxed(r);
  if (t == BaseTable::Q) return line.quantity;
  if (Is(r.taxOnRate, 1)) {
    if (set || t == BaseTable::F1) return line.free;
    if (t == BaseTable::F2) return line.quantity;
    return std::nullopt;
  }
  if (set) return line.free;
  return std::nullopt;
}

}  // namespace

double PlanSumOfLine(TextContext& ctx, const PlanSumSettings& s, const SumLine& line) {
  const std::vector<PlanRow>& rows = LinePlan(ctx, line.taxName);
  const double mrp = LineMrp(s.mrp, line);
  // Base and discount start afresh for every line: a row that keeps the base of the row before
  // it never takes one from another line.
  double base = 0, discount = 0;
  double lineTaxSum = 0, firstTax = 0, taxChain = 0, lessChain = 0, rowTax = 0;
  double sum = 0;
  for (const PlanRow& r : rows) {
    std::optional<double> p = Percent(r);
    if (!p) continue;  // a Null percent: the row is skipped
    if (Is(r.taxOnRate, 1) || Is(r.taxOnRate, 2) || Is(r.taxOnRate, 3)) {
      const std::optional<double> q = BaseQuantity(s.base, r, line);
      discount = 0;
      if (!q) {
        base = 0;  // a cell of 0 reads no percent and divides nothing
      } else if (Is(r.taxOnRate, 1)) {
        base = *q * line.rate;
        if (s.base == BaseTable::Q) discount = line.discountPer * (line.quantity * line.rate) / 100;
      } else if (Is(r.taxOnRate, 2)) {
        base = *q * mrp;
      } else if (*p + 100 != 0) {
        base = *q * (mrp * (100 / (*p + 100)));
      }  // a percent of -100 keeps the base; the percent test then skips the row
    }
    if (!Is(r.calculateOn, 2)) base += lineTaxSum;
    if (r.lessPerOnAmt != 0) base = base - base * r.lessPerOnAmt / 100;
    double taxable = base;
    if (s.percent == PercentTest::ZeroOrMore ? *p < 0 : *p <= 0) continue;
    if (Is(r.taxSur, 2)) taxable = Is(r.calculateOn, 2) ? firstTax : taxChain;
    const bool ab1 = Is(r.afterBefore, 1);
    const double onAmount = ab1 ? taxable - discount : taxable;
    const bool keptApart = Is(r.taxSur, 3);
    if (keptApart) {
      const double t = *p * (taxable - discount) / 100;
      lessChain = taxChain - lessChain + t;
    } else {
      const double t = ab1 ? *p * (taxable - discount) / 100 : *p * taxable / 100;
      taxChain = taxChain - lessChain + t;
      lineTaxSum += t;
      rowTax = t;
    }
    if (firstTax == 0) firstTax = lineTaxSum;
    if (s.adds == RowAdds::OnAmount)
      sum += onAmount;
    else if (!keptApart)  // a tax kept apart is no tax of the line: it adds nothing
      sum += Round2(rowTax);
  }
  return sum;
}

double FreeGoodsDiscountOfLine(TextContext& ctx, const SumLine& line) {
  const std::vector<PlanRow>& rows = LinePlan(ctx, line.taxName);
  if (rows.empty()) return 0;
  const PlanRow& first = rows.front();
  if (Is(first.taxOnRate, 1) && FreeTaxed(first) && Is(first.afterBefore, 1))
    return line.rate * line.free / 100 * line.discountPer;
  return 0;
}

double FreeGoodsTaxOfLine(TextContext& ctx, const SumLine& line) {
  const std::vector<PlanRow>& rows = LinePlan(ctx, line.taxName);
  for (const PlanRow& r : rows) {
    if (DividesByZero(r) && FreeTaxed(r)) {
      Trace("FooterSaleOnAmtTotalTaxFree: the tax plan \"" + Trim(line.taxName) +
            "\" has an MRP-inclusive row of -100 percent; the line adds no tax");
      return 0;
    }
  }
  const double mrp = LineMrp(MrpRule::OrgMrpAsStored, line);
  double onAmount = 0, discountBase = 0, discount = 0;
  double taxSum = 0, carried = 0, offset = 0, firstTaxSum = 0;
  double total = 0;
  for (const PlanRow& r : rows) {
    std::optional<double> p = Percent(r);
    if (!p) continue;
    const bool set = FreeTaxed(r);
    if (Is(r.taxOnRate, 1)) {
      onAmount = discountBase = set ? line.rate * line.free : 0;
      discount = discountBase * line.discountPer / 100;
    } else if (Is(r.taxOnRate, 2)) {
      onAmount = set ? mrp * line.free : 0;
      discount = 0;
    } else if (Is(r.taxOnRate, 3)) {
      onAmount = set ? 100 / (*p + 100) * mrp * line.free : 0;
      discount = 0;
    }
    if (!Is(r.calculateOn, 2)) onAmount += taxSum;
    if (r.lessPerOnAmt != 0) onAmount = onAmount - onAmount * r.lessPerOnAmt / 100;
    double rowAmount = onAmount;
    if (*p < 0) continue;
    if (Is(r.taxSur, 2)) rowAmount = Is(r.calculateOn, 2) ? firstTaxSum : carried;
    // Each row works out its own tax; a taxsur-3 row has none and adds nothing.
    double rowTax = 0;
    if (Is(r.taxSur, 3)) {
      offset = carried - offset + (rowAmount - discount) * *p / 100;
    } else {
      rowTax = Is(r.afterBefore, 1) ? (rowAmount - discount) * *p / 100 : rowAmount * *p / 100;
      carried = carried - offset + rowTax;
      taxSum += rowTax;
    }
    if (firstTaxSum == 0) firstTaxSum = taxSum;
    total += Round2(rowTax);
  }
  return total;
}

}  // namespace qz::text::plan
