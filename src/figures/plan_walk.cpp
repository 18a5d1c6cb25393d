/*
 * Holds the four rule sets of the tax builders and the walk that applies one set to a tax plan.
 * TaxPlanCache reads each plan's rows once per letter-case-insensitive name and gives each row the
 * GST type of its account's tax structure. StartLine resets a LineState for a line.
 * EvaluatePlanRow is then called for each plan row in order, reading and updating that LineState,
 * so the first tax, running tax, carried amount, base and discount flow from row to row.
 * RefillScope runs a scratch-table refill in the caller's transaction or in one of its own.
 */
#include "figures/plan_walk.h"

#include "base/convert.h"
#include "base/text.h"

namespace qz::figures {

// The one table of the builders' differences, each rule set by name in the order of
// PlanWalkRules: rules given out of order do not compile, and a rule left out fails the build
// (warnings are errors in CI).
const PlanWalkRules kTaxLineRules = {
    .builder = "ZR_PrepareTaxCalProductWise",
    .nullTaxOnFree = FreeWhenNull::Counted,
    .mrpOverride = true,
    .inclusive = InclusiveBase::MrpShare,
    .otherTaxOnRate = OtherTaxOnRate::KeepsLineBase,
    .discount = DiscountStep::PercentRoundedAtTax,
    .less = LessStep::WholeBaseUnrounded,
    .running = RunningIntoBase::ByCalculateOn,
    .taxOnTax = TaxOnTax::FirstCarriedOrRunning,
    .restartOnCalculateOn2TaxSur1 = false,
    .carriedAmount = true,
    .taxSur3NoTax = true,
    .negativePercentSkipsTax = true,
    .nullPercentLeavesTaxEmpty = true,
    .perQuantity = PerQuantityTax::OnBilledQuantity,
    .taxDecimals = -1,
    .quantityDecimals = -1,
    .mrpDecimals = -1,
    .lessDecimals = -1,
    .rateDecimals = -1,
};

// Same as kTaxLineRules except that no per-quantity tax is taken.
const PlanWalkRules kTaxLineRulesQuzr = {
    .builder = "ZR_PrepareTaxCalProductWise_QUZR",
    .nullTaxOnFree = FreeWhenNull::Counted,
    .mrpOverride = true,
    .inclusive = InclusiveBase::MrpShare,
    .otherTaxOnRate = OtherTaxOnRate::KeepsLineBase,
    .discount = DiscountStep::PercentRoundedAtTax,
    .less = LessStep::WholeBaseUnrounded,
    .running = RunningIntoBase::ByCalculateOn,
    .taxOnTax = TaxOnTax::FirstCarriedOrRunning,
    .restartOnCalculateOn2TaxSur1 = false,
    .carriedAmount = true,
    .taxSur3NoTax = true,
    .negativePercentSkipsTax = true,
    .nullPercentLeavesTaxEmpty = true,
    .perQuantity = PerQuantityTax::None,
    .taxDecimals = -1,
    .quantityDecimals = -1,
    .mrpDecimals = -1,
    .lessDecimals = -1,
    .rateDecimals = -1,
};

// Rounds quantity, MRP and less-percent to 6 decimals, the rate to 4 and the tax to 2. It zeroes
// the base of rows with another taxonrate and does not count free goods when taxonfree is Null.
const PlanWalkRules kTaxSummaryRules = {
    .builder = "PrepareInvTaxDetail",
    .nullTaxOnFree = FreeWhenNull::NotCounted,
    .mrpOverride = false,
    .inclusive = InclusiveBase::GuardedDivide,
    .otherTaxOnRate = OtherTaxOnRate::ZeroBase,
    .discount = DiscountStep::PercentOffBaseFirst,
    .less = LessStep::SixDecimalsNotInclusive,
    .running = RunningIntoBase::UnlessCalculateOn2,
    .taxOnTax = TaxOnTax::FirstOrRunning,
    .restartOnCalculateOn2TaxSur1 = false,
    .carriedAmount = false,
    .taxSur3NoTax = false,
    .negativePercentSkipsTax = false,
    .nullPercentLeavesTaxEmpty = false,
    .perQuantity = PerQuantityTax::OnCountedQuantity,
    .taxDecimals = 2,
    .quantityDecimals = 6,
    .mrpDecimals = 6,
    .lessDecimals = 6,
    .rateDecimals = 4,
};

// Differs from kTaxSummaryRules in the discount step, less step, tax-on-tax choice, restart rule
// and per-quantity tax, and it rounds MRP, less-percent and rate to 2.
const PlanWalkRules kTaxSummaryRulesQuzr = {
    .builder = "PrepareInvTaxDetail_QUZR",
    .nullTaxOnFree = FreeWhenNull::NotCounted,
    .mrpOverride = false,
    .inclusive = InclusiveBase::GuardedDivide,
    .otherTaxOnRate = OtherTaxOnRate::ZeroBase,
    .discount = DiscountStep::SumAfterLess,
    .less = LessStep::TwoDecimalsEveryBase,
    .running = RunningIntoBase::UnlessCalculateOn2,
    .taxOnTax = TaxOnTax::RunningAlone,
    .restartOnCalculateOn2TaxSur1 = true,
    .carriedAmount = false,
    .taxSur3NoTax = false,
    .negativePercentSkipsTax = false,
    .nullPercentLeavesTaxEmpty = false,
    .perQuantity = PerQuantityTax::None,
    .taxDecimals = 2,
    .quantityDecimals = 6,
    .mrpDecimals = 2,
    .lessDecimals = 2,
    .rateDecimals = 2,
};

namespace {

// Null gives none, a number is taken as it is, and any other value is converted through Val.
std::optional<double> OptNumber(const Value& v) {
  if (v.isMissing()) return std::nullopt;
  if (v.isNumber()) return v.numberOr(0);
  return Val(v);
}

// True only for a present value equal to k, so a Null field never matches a code.
bool Is(const std::optional<double>& v, double k) { return v && *v == k; }

// Names that differ only in case share one entry. The first spelling asked for is the one bound,
// and it decides the rows cached.
std::string CacheKey(std::string_view s) { return UCase(s); }

}  // namespace

// Negative decimals, -1 in the rule sets, mean no rounding.
double RoundTo(double v, int decimals) { return decimals < 0 ? v : RoundHalfAway(v, decimals); }

// Returns a reference into plans_; map nodes do not move, so it stays valid while the cache lives.
// planReads_ counts each uncached name.
const std::vector<PlanRow>& TaxPlanCache::plan(db::Connection& c, std::string_view taxName) {
  std::string key = CacheKey(taxName);
  auto it = plans_.find(key);
  if (it != plans_.end()) return it->second;
  ++planReads_;
  // The tax structures of the accounts: the first structure row of an account counts, so a
  // repeated structure row never repeats a plan row.
  if (!gst_) {
    // The structure table is read once per cache, on the first uncached plan.
    gst_.emplace();
    db::Recordset st = c.query("select AccountNo, GSTTYPE from taxplanstructure");
    for (; !st.eof(); st.moveNext()) {
      const Value& acc = st.field("AccountNo");
      const Value& g = st.field("GSTTYPE");
      // Rows with a Null account or type are skipped.
      if (acc.isMissing() || g.isMissing()) continue;
      gst_->emplace(acc.numberOr(0), static_cast<int>(g.wholeOr(-1)));
    }
  }
  const std::map<double, int>& gst = *gst_;
  std::vector<PlanRow> rows;
  db::Recordset rs =
      c.query("select * from taxplan where taxname = ? order by orderby", {Value(std::string(taxName))});
  for (; !rs.eof(); rs.moveNext()) {
    PlanRow p;
    p.taxName = rs.field("taxname").textOrEmpty();
    p.percent = rs.field("percent");
    p.account = rs.field("account");
    p.taxOnRate = OptNumber(rs.field("taxonrate"));
    p.taxOnFree = OptNumber(rs.field("taxonfree"));
    p.calculateOn = OptNumber(rs.field("calculateon"));
    p.taxSur = OptNumber(rs.field("taxsur"));
    p.afterBefore = OptNumber(rs.field("afterbefore"));
    // A Null less-percent reads as 0, which every less step treats as no reduction.
    p.lessPerOnAmt = rs.field("LessPerOnAmt").numberOr(0);
    p.taxInQty = rs.field("TAXINQTY");
    p.schemeWise = rs.fieldOr("schemewisetaxplan").numberOr(0);
    p.reimbursable = rs.fieldOr("reimbursable").isYes();
    // Accounts without a structure row leave gstType empty.
    if (!p.account.isMissing()) {
      auto g = gst.find(p.account.numberOr(0));
      if (g != gst.end()) p.gstType = g->second;
    }
    rows.push_back(std::move(p));
  }
  return plans_.emplace(key, std::move(rows)).first->second;
}

// A miss is cached as nullopt too, so an account without a party row is queried once. The key is
// the account's numeric value as text.
std::optional<std::string> TaxPlanCache::accountName(db::Connection& c, const Value& account) {
  if (account.isMissing()) return std::nullopt;
  std::string key = CStr(Val(account));
  auto it = names_.find(key);
  if (it != names_.end()) return it->second;
  std::optional<std::string> name;
  db::Recordset rs = c.query("select pname from party where pcode = ?", {Value(Val(account))});
  if (!rs.eof()) name = rs.field("pname").textOrEmpty();
  return names_.emplace(key, name).first->second;
}

// Example: two rows of 9% each with taxonrate 3 give 18. One inclusive 12% row beside a
// non-inclusive row gives 12. Two rows with no inclusive row, or any plan of three rows, give
// none.
std::optional<double> TwoRowInclusiveSum(const std::vector<PlanRow>& plan) {
  if (plan.size() != 2) return std::nullopt;
  std::optional<double> sum;
  for (const PlanRow& p : plan)
    if (Is(p.taxOnRate, 3)) sum = sum.value_or(0) + Val(p.percent);
  return sum;
}

// Must run before the line's first EvaluatePlanRow. It seeds the discount with the line's discount
// amount, so a first row that keeps the base also keeps that discount.
void StartLine(LineState& s, const LineFigures& line, const std::vector<PlanRow>& plan) {
  s = LineState{};
  s.discount = line.discountAmount;
  s.twoRowSum = TwoRowInclusiveSum(plan);
}

namespace {

// Picks the amount a taxsur 2 row taxes from what the line's earlier rows left in LineState.
double TaxOnTaxAmount(const PlanWalkRules& r, const LineState& s, const PlanRow& row) {
  switch (r.taxOnTax) {
    case TaxOnTax::FirstCarriedOrRunning:
      if (Is(row.calculateOn, 2)) return s.firstTax;
      if (Is(row.calculateOn, 3)) return s.carried;
      return s.running;
    case TaxOnTax::FirstOrRunning:
      return Is(row.calculateOn, 2) ? s.firstTax : s.running;
    case TaxOnTax::RunningAlone:
      return s.running;
  }
  return s.running;
}

}  // namespace

RowFigures EvaluatePlanRow(const PlanWalkRules& r, LineState& s, const LineFigures& line,
                           const PlanRow& row) {
  // Quantities and MRP are rounded per rule set; the rate is used as given.
  const double q = RoundTo(line.quantity, r.quantityDecimals);
  const double f = RoundTo(line.free, r.quantityDecimals);
  const double m = RoundTo((r.mrpOverride && line.orgMrp != 0) ? line.orgMrp : line.mrp,
                           r.mrpDecimals);
  const double rate = line.rate;
  // A Null taxonfree follows the rule set. A stored value counts free goods when non-zero in the
  // tax lines, but only when -1 in the per-account builders, so taxonfree 1 counts only in the tax
  // lines.
  bool countsFree;
  if (!row.taxOnFree)
    countsFree = r.nullTaxOnFree == FreeWhenNull::Counted;
  else if (r.nullTaxOnFree == FreeWhenNull::Counted)
    countsFree = *row.taxOnFree != 0;  // false or 0: the quantity alone
  else
    countsFree = *row.taxOnFree == -1;  // only True counts the free quantity
  const double qty = countsFree ? q + f : q;
  const bool nullPercent = row.percent.isMissing();
  const double P = nullPercent ? 0 : Val(row.percent);
  const double less = RoundTo(row.lessPerOnAmt, r.lessDecimals);
  const bool ab1 = Is(row.afterBefore, 1);
  // A negative extra discount is ignored.
  const double extra = line.extraDiscount > 0 ? line.extraDiscount : 0;

  // Only the QUZR per-account rules reset the running tax here.
  if (r.restartOnCalculateOn2TaxSur1 && Is(row.calculateOn, 2) && Is(row.taxSur, 1))
    s.running = 0;

  // The base and the discount by what the row taxes.
  double b = s.base, d = s.discount;
  // Example: 10 units at 50 with 5% discount and extra 2 give b 500. The tax lines keep b and set
  // d = 25 + 2 = 27. PercentOffBaseFirst with afterbefore 1 makes b 473 instead.
  if (Is(row.taxOnRate, 1)) {
    b = qty * rate;
    d = 0;
    if (r.discount == DiscountStep::PercentRoundedAtTax)
      d = RoundTo(line.discountPer * b / 100, 2) + extra;
    else if (r.discount == DiscountStep::PercentOffBaseFirst && ab1)
      b -= RoundTo(line.discountPer * b / 100, 2) + extra;
  } else if (Is(row.taxOnRate, 2)) {
    b = qty * m;
    d = 0;
  } else if (Is(row.taxOnRate, 3)) {
    // Example: 2 units at MRP 118 with S 18 give b = 2 × 118 × 100/118 = 200 in either form. The
    // guards give 0 instead of dividing by zero or by a non-positive sum.
    const double S = s.twoRowSum ? *s.twoRowSum : P;
    if (r.inclusive == InclusiveBase::MrpShare) {
      b = (S + 100 != 0) ? qty * (m * (100 / (S + 100))) : 0;
    } else {
      const double div = 100 + S;
      b = (qty * m > 0 && div > 0) ? qty * m / div * 100 : 0;
    }
    d = 0;
  } else if (r.otherTaxOnRate == OtherTaxOnRate::ZeroBase) {
    b = 0;
    d = 0;
  }

  // Only the tax-line rules fold earlier taxes into the base here.
  if (r.running == RunningIntoBase::ByCalculateOn) {
    if (Is(row.calculateOn, 2)) {
    } else if (Is(row.calculateOn, 3)) {
      if (Is(row.taxSur, 1))
        b += s.carried;
      else if (Is(row.taxSur, 2))
        b = s.carried;
    } else {
      b += s.running;
    }
  }

  // Example with b 1000 and less 2.5: the first two steps give 975, but SixDecimalsNotInclusive
  // leaves an inclusive base untouched, and TwoDecimalsEveryBase subtracts 25.00.
  switch (r.less) {
    case LessStep::WholeBaseUnrounded:
      if (less != 0) b = b - b * less / 100;
      break;
    case LessStep::SixDecimalsNotInclusive:
      if (less > 0) {
        const double amount = RoundTo(b * less / 100, 6);
        if (!Is(row.taxOnRate, 3)) b -= amount;
      }
      break;
    case LessStep::TwoDecimalsEveryBase:
      if (less > 0) b -= RoundTo(b * less / 100, 2);
      break;
  }
  if (r.discount == DiscountStep::SumAfterLess && ab1 && Is(row.taxOnRate, 1))
    b -= line.discountAmount;
  // Kept so that a following row with another taxonrate continues from this base and discount.
  s.base = b;
  s.discount = d;

  RowFigures out;
  if (r.running == RunningIntoBase::ByCalculateOn) {
    // The tax-line form: the tax is taken on the row's amount less the discount.
    double a = b;
    double t = 0;
    // When a negative percent skips the tax step, the taxable amount, running tax and first tax
    // stay untouched.
    if (P >= 0 || !r.negativePercentSkipsTax) {
      if (Is(row.taxSur, 2)) a = TaxOnTaxAmount(r, s, row);
      // afterbefore 1 takes the discount off before taxing. For example, a 500 with d 27 at 12%
      // gives taxable 473 and tax 56.76.
      s.taxable = ab1 ? a - d : a;
      s.taxableSet = true;
      // A Null percent returns before anything enters the running or first tax.
      if (nullPercent && r.nullPercentLeavesTaxEmpty) {
        out.onAmount = s.taxable;
        out.taxEmpty = true;
        return out;
      }
      if (!(r.taxSur3NoTax && Is(row.taxSur, 3))) {
        const double T = P * (ab1 ? a - d : a) / 100;
        s.running += T;
        t = T;
      }
      const double perUnit = row.taxInQty.isMissing() ? 0 : Val(row.taxInQty);
      // The per-unit tax replaces only the output tax, taken on the billed quantity without free
      // goods; the running tax keeps the percent tax.
      if (r.perQuantity == PerQuantityTax::OnBilledQuantity && perUnit > 0) t = perUnit * q;
      // firstTax holds the running tax after the first row that makes it non-zero.
      if (s.firstTax == 0) s.firstTax = s.running;
      // The carried amount follows the running tax after each row whose calculateon is present and
      // not 3.
      if (r.carriedAmount && row.calculateOn && *row.calculateOn != 3) s.carried = s.running;
    }
    // When the tax step was skipped, an earlier row's taxable amount of this line is reported if
    // one was set.
    out.onAmount = s.taxableSet ? s.taxable : a;
    out.tax = RoundTo(t, r.taxDecimals);
    return out;
  }

  // The per-account forms: the running tax enters the amount, the tax is rounded per row.
  double onAmt = b;
  // Example: a first row of 1000 at 9% gives tax 90. A second row with taxonrate 1 and calculateon
  // 1 at 2% then taxes 1090, giving 21.80.
  if (Is(row.taxSur, 2))
    onAmt = TaxOnTaxAmount(r, s, row);
  else if (!Is(row.calculateOn, 2))
    onAmt += s.running;
  const double perUnit = row.taxInQty.isMissing() ? 0 : Val(row.taxInQty);
  double tax = 0;
  // A non-zero per-unit tax replaces the percent tax and uses the counted quantity, which includes
  // free goods when they count.
  if (r.perQuantity == PerQuantityTax::OnCountedQuantity && perUnit != 0)
    tax = qty * perUnit;
  else if (!(r.taxSur3NoTax && Is(row.taxSur, 3)) && !(r.negativePercentSkipsTax && P < 0))
    tax = onAmt * P / 100;
  // Rounded before it enters firstTax and the running tax, so later rows see rounded figures.
  tax = RoundTo(tax, r.taxDecimals);
  if (s.firstTax == 0) s.firstTax = tax;
  s.running += tax;
  out.onAmount = onAmt;
  out.tax = tax;
  return out;
}

// Marks the table as the job's own on this connection before any write. A transaction is opened
// only when the connection has none.
RefillScope::RefillScope(db::Connection& c, db::ScratchTable table) {
  db::KeepScratchInJob(c, table);
  if (!c.inTransaction()) own_.emplace(c);
}

// Commits only a transaction this scope opened; inside the caller's transaction this does nothing.
void RefillScope::commit() {
  if (own_) own_->commit();
}

}  // namespace qz::figures
