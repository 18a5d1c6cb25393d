#include "text/totals/tax_plan.h"

#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/totals/plan_rows.h"

namespace qz::text {

using figures::PlanRow;
using plan::AccountIs;
using plan::DividesByZero;
using plan::FreeTaxed;
using plan::Is;
using plan::Percent;
using plan::Round2;

namespace {

const std::vector<PlanRow> kNoRows;

// A plan that cannot be evaluated gives no result; the caller's step goes on without it.
bool Evaluable(const std::vector<PlanRow>& rows, std::string_view proc, const PlanLine& line) {
  for (const PlanRow& r : rows) {
    if (DividesByZero(r)) {
      Trace(std::string(proc) + ": the tax plan \"" + Trim(line.taxName) +
            "\" has an MRP-inclusive row of -100 percent; the line is not taxed by it");
      return false;
    }
  }
  return true;
}

// The quantity a row counts: the billed quantity, with the free quantity under taxonfree.
double CountedQuantity(const PlanRow& r, const PlanLine& line) {
  return FreeTaxed(r) ? line.quantity + line.free : line.quantity;
}

// The percent discount of a taxonrate-1 row on `base`, rounded to two decimals, or the
// caller's discount amount; then the caller's extra discount.
double PrePassDiscount(double base, double discountPer, double discountAmount,
                       double extraDiscount) {
  double d = discountAmount > 0 ? discountAmount : Round2(base * discountPer / 100);
  if (extraDiscount > 0) d += extraDiscount;
  return d;
}

// The calculateon rules of the pre-pass: 2 keeps the amount; 3 adds (taxsur 1) or takes
// (taxsur 2) the taxes before the last calculateon-3 row; anything else adds the line's taxes.
void AddEarlierTaxes(const PlanRow& r, double& onAmount, double taxSum, double priorTaxSum) {
  if (Is(r.calculateOn, 2)) return;
  if (Is(r.calculateOn, 3) && Is(r.taxSur, 1))
    onAmount += priorTaxSum;
  else if (Is(r.calculateOn, 3) && Is(r.taxSur, 2))
    onAmount = priorTaxSum;
  else
    onAmount += taxSum;
}

// How a rate row (taxonrate 1) works out its discount.
enum class RateDiscount {
  BilledQuantity,          // the percent of rate x the billed quantity (free goods bear none)
  BilledQuantityOrAmount,  // the same, or the caller's discount amount when it is above 0
  PrePass,                 // the pre-pass rule (PrePassDiscount) on the counted quantity
};

struct RowAmounts {
  double on = 0;        // OnAmount
  double discount = 0;  // DiscountAmount
};

// The row's amount and discount by taxonrate: 1 the rate, 2 the MRP, 3 the MRP with the row's
// own percent taken out; a row of another taxonrate keeps those of the row before it.
void FormAmounts(RowAmounts& a, const PlanRow& r, double percent, double rate, const PlanLine& line,
                 RateDiscount rule, double discountAmount = 0, double extraDiscount = 0) {
  const double q = CountedQuantity(r, line);
  const double discountPer = line.discountPer;
  if (Is(r.taxOnRate, 1)) {
    a.on = rate * q;
    if (rule == RateDiscount::PrePass)
      a.discount = PrePassDiscount(rate * q, discountPer, discountAmount, extraDiscount);
    else if (rule == RateDiscount::BilledQuantityOrAmount && discountAmount > 0)
      a.discount = discountAmount;
    else
      a.discount = rate * line.quantity * discountPer / 100;
  } else if (Is(r.taxOnRate, 2)) {
    a.on = line.mrp * q;
    a.discount = 0;
  } else if (Is(r.taxOnRate, 3)) {
    a.on = 100 / (percent + 100) * line.mrp * q;
    a.discount = 0;
  }
}

// A row's tax on its amount: after the discount when afterbefore is 1, else before it.
double RowTaxOf(const PlanRow& r, double percent, double rowAmount, double discount) {
  return Is(r.afterBefore, 1) ? (rowAmount - discount) * percent / 100 : rowAmount * percent / 100;
}

}  // namespace

const std::vector<PlanRow>& LinePlan(TextContext& ctx, const std::string& taxName) {
  std::string name = Trim(taxName);
  if (name.empty() || !ctx.company || !ctx.taxPlans) return kNoRows;
  try {
    return ctx.taxPlans->plan(*ctx.company, name);
  } catch (const std::exception& e) {
    TraceStepError("TaxPlan", e, 1);
    return kNoRows;
  }
}

std::optional<double> TaxByTaxPlan(TextContext& ctx, const PlanLine& line) {
  const std::vector<PlanRow>& rows = LinePlan(ctx, line.taxName);
  if (!Evaluable(rows, "TaxByTaxPlan", line)) return std::nullopt;
  RowAmounts a;
  double& onAmount = a.on;
  const double& discount = a.discount;
  double taxSum = 0, carried = 0, offset = 0;
  std::optional<double> taxable;
  for (const PlanRow& r : rows) {
    std::optional<double> p = Percent(r);
    if (!p) continue;
    FormAmounts(a, r, *p, line.rate, line, RateDiscount::BilledQuantity);
    // A row that keeps the earlier amount adds the line's taxes to it again: stored plans are
    // written for that.
    if (!Is(r.calculateOn, 2)) onAmount += taxSum;
    double rowAmount = onAmount;
    if (*p == 0) continue;
    const bool ab1 = Is(r.afterBefore, 1);
    if (Is(r.taxSur, 2)) rowAmount = carried;
    taxable = ab1 ? rowAmount - discount : rowAmount;
    if (Is(r.taxSur, 1)) {
      double rowTax;
      if (ab1) {
        rowTax = (rowAmount - discount) * *p / 100;
        carried = carried - offset + rowTax;
      } else {
        rowTax = rowAmount * *p / 100;
        carried = carried + rowTax;
      }
      taxSum += rowTax;
    } else if (Is(r.taxSur, 3)) {
      offset = carried - offset + (rowAmount - discount) * *p / 100;
    }
  }
  return taxable;
}

void TaxAccountTable::setCodes(std::vector<std::string> accountCodes) {
  codes = std::move(accountCodes);
  onAmounts.assign(codes.size(), 0);
  taxes.assign(codes.size(), 0);
}

void TaxAccountTable::zeroAmounts() {
  onAmounts.assign(codes.size(), 0);
  taxes.assign(codes.size(), 0);
}

double SchemeWiseRate(double schemeRate, double rate, const std::vector<PlanRow>& plan) {
  if (!(schemeRate > 0)) return rate;
  for (const PlanRow& r : plan)
    if (r.schemeWise > 0) return schemeRate;
  return rate;
}

PrePassResult TaxByTaxPlanAccounts(TextContext& ctx, const PlanLine& line, const PrePassArgs& args,
                                   TaxAccountTable& accounts) {
  PrePassResult out;
  out.rate = line.rate;
  const std::vector<PlanRow>& rows = LinePlan(ctx, line.taxName);
  if (rows.empty()) return out;  // the line touches neither the sums nor the rate
  out.rate = SchemeWiseRate(args.schemeRate, line.rate, rows);
  if (!Evaluable(rows, "TaxByTaxPlanAccounts", line)) return out;

  // The account of each entry, read once; an entry that is no number matches no row.
  const size_t n =
      std::min({accounts.codes.size(), accounts.onAmounts.size(), accounts.taxes.size()});
  std::vector<std::optional<double>> codes(n);
  for (size_t i = 0; i < n; ++i) {
    Value code(Trim(accounts.codes[i]));
    if (IsNumeric(code)) codes[i] = Val(code);
  }

  RowAmounts a;
  double& onAmount = a.on;
  const double& discount = a.discount;
  double taxSum = 0, carried = 0, offset = 0;
  double firstTaxSum = 0, priorTaxSum = 0;
  for (const PlanRow& r : rows) {
    std::optional<double> p = Percent(r);
    if (!p) continue;
    // Here the free quantity bears the discount when the row taxes it.
    FormAmounts(a, r, *p, out.rate, line, RateDiscount::PrePass, args.discountAmount,
                args.extraDiscount);
    AddEarlierTaxes(r, onAmount, taxSum, priorTaxSum);
    if (r.lessPerOnAmt != 0) onAmount = onAmount - onAmount * r.lessPerOnAmt / 100;
    double rowAmount = onAmount;
    if (*p < 0) continue;
    const bool ab1 = Is(r.afterBefore, 1);
    if (Is(r.taxSur, 2))
      rowAmount = Is(r.calculateOn, 2) ? firstTaxSum : Is(r.calculateOn, 3) ? priorTaxSum : carried;
    const double taxable = ab1 ? rowAmount - discount : rowAmount;
    // Each row works out its own tax: a taxsur-3 row has none (it only moves the offset), so it
    // never repeats the tax of the row before it.
    double rowTax = 0;
    if (Is(r.taxSur, 3)) {
      offset = carried - offset + (rowAmount - discount) * *p / 100;
    } else {
      rowTax = RowTaxOf(r, *p, rowAmount, discount);
      carried = carried - offset + rowTax;
      taxSum += rowTax;
    }
    if (firstTaxSum == 0) firstTaxSum = taxSum;
    if (!Is(r.calculateOn, 3)) priorTaxSum = taxSum;
    const double perUnit = r.taxInQty.isMissing() ? 0 : Val(r.taxInQty);
    if (perUnit > 0) rowTax = perUnit * line.quantity;
    for (size_t i = 0; i < n; ++i) {
      if (!codes[i] || !AccountIs(r, *codes[i])) continue;
      accounts.onAmounts[i] += taxable;
      accounts.taxes[i] += Round2(rowTax);
      if (r.reimbursable) out.reimbursable = out.reimbursable.value_or(0) + rowTax;
    }
  }
  return out;
}

namespace {

enum class AccountMember { Tax, RoundedTaxable };

// The walk of the one-account members: every row's own tax, no carried amounts; a taxsur-2 row
// is charged on nothing.
std::optional<double> ForAccount(TextContext& ctx, const PlanLine& line, const AccountTaxArgs& args,
                                 AccountMember member) {
  const bool plain = member == AccountMember::Tax;
  const std::vector<PlanRow>& rows = LinePlan(ctx, line.taxName);
  if (args.account > 0 && std::none_of(rows.begin(), rows.end(), [&](const PlanRow& r) {
        return AccountIs(r, args.account);
      }))
    return std::nullopt;
  if (!Evaluable(rows, plain ? "TaxByTaxPlanForAccount" : "TaxByTaxPlanForAccountRounded", line))
    return std::nullopt;
  RowAmounts a;
  double& onAmount = a.on;
  const double& discount = a.discount;
  double taxSum = 0;
  double accountTax = 0;
  std::optional<double> taxableSum, accountTaxable;
  for (const PlanRow& r : rows) {
    std::optional<double> p = Percent(r);
    if (!p) continue;
    FormAmounts(a, r, *p, line.rate, line, RateDiscount::BilledQuantityOrAmount,
                args.discountAmount);
    if (!Is(r.calculateOn, 2)) onAmount += taxSum;
    if (args.perUnitAddition != 0 && (!plain || Is(r.taxOnRate, 1)))
      onAmount += args.perUnitAddition * line.quantity;
    double rowAmount = plain ? onAmount : Round2(onAmount);
    if (plain ? *p == 0 : *p < 0) continue;
    if (Is(r.taxSur, 2)) rowAmount = 0;
    const bool ab1 = Is(r.afterBefore, 1);
    const double taxable = ab1 ? rowAmount - discount : rowAmount;
    double rowTax = 0;
    if (!Is(r.taxSur, 3)) {
      rowTax = RowTaxOf(r, *p, rowAmount, discount);
      taxSum += rowTax;
      if (!plain) {
        taxableSum = taxableSum.value_or(0) + taxable;
        if (args.account > 0 && AccountIs(r, args.account))
          accountTaxable = accountTaxable.value_or(0) + Round2(taxable);
      }
    }
    if (plain && args.account > 0 && AccountIs(r, args.account)) accountTax += rowTax;
  }
  if (plain) return args.account > 0 ? accountTax : taxSum;
  return args.account > 0 ? accountTaxable : taxableSum;
}

}  // namespace

std::optional<double> TaxByTaxPlanForAccount(TextContext& ctx, const PlanLine& line,
                                             const AccountTaxArgs& args) {
  return ForAccount(ctx, line, args, AccountMember::Tax);
}

std::optional<double> TaxByTaxPlanForAccountRounded(TextContext& ctx, const PlanLine& line,
                                                    const AccountTaxArgs& args) {
  return ForAccount(ctx, line, args, AccountMember::RoundedTaxable);
}

SchemeTaxResult TaxByTaxPlanScheme(TextContext& ctx, const PlanLine& line,
                                   const SchemeTaxArgs& args) {
  SchemeTaxResult out;
  out.rate = line.rate;
  const std::vector<PlanRow>& rows = LinePlan(ctx, line.taxName);
  if (rows.empty()) return out;
  if (args.account > 0 && std::none_of(rows.begin(), rows.end(), [&](const PlanRow& r) {
        return AccountIs(r, args.account);
      })) {
    out.tax = 0;
    return out;
  }
  out.rate = SchemeWiseRate(args.schemeRate, line.rate, rows);
  if (!Evaluable(rows, "TaxByTaxPlanScheme", line)) return out;
  // Only a showkot of 2 adds the extra amount; an unreadable setting does not.
  const bool addsExtra = ctx.parameterRow.numberOr("showkot", 0) == 2;
  RowAmounts a;
  double& onAmount = a.on;
  const double& discount = a.discount;
  double taxSum = 0, firstTaxSum = 0, priorTaxSum = 0;
  double accountTax = 0;
  for (const PlanRow& r : rows) {
    std::optional<double> p = Percent(r);
    if (!p) continue;
    // A row without a tax per quantity has none (never the one of the row before).
    const double unitTax = r.taxInQty.isMissing() ? 0 : Val(r.taxInQty);
    FormAmounts(a, r, *p, out.rate, line, RateDiscount::PrePass, args.discountAmount,
                args.extraDiscount);
    AddEarlierTaxes(r, onAmount, taxSum, priorTaxSum);
    if (r.lessPerOnAmt != 0) onAmount = onAmount - onAmount * r.lessPerOnAmt / 100;
    if (Is(r.taxOnRate, 1) && args.perUnitAddition != 0)
      onAmount += args.perUnitAddition * line.quantity;
    double rowAmount = addsExtra ? onAmount + args.extraOnAmount : onAmount;
    if (Is(r.taxSur, 2))
      rowAmount = Is(r.calculateOn, 2) ? firstTaxSum : Is(r.calculateOn, 3) ? priorTaxSum : taxSum;
    double rowTax = 0;
    if (!Is(r.taxSur, 3)) {
      if (unitTax == 0)
        rowTax = RowTaxOf(r, *p, rowAmount, discount);
      else
        rowTax = unitTax * line.quantity;
      taxSum += rowTax;
    }
    if (firstTaxSum == 0) firstTaxSum = taxSum;
    if (!Is(r.calculateOn, 3)) priorTaxSum = taxSum;
    if (AccountIs(r, args.account)) accountTax += rowTax;
  }
  out.tax = args.account > 0 ? accountTax : taxSum;
  return out;
}

}  // namespace qz::text
