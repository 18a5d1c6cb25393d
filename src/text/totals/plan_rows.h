// Reading one tax-plan row the way every text-mode evaluator reads it (inside the totals).
#pragma once

#include <optional>

#include "base/convert.h"
#include "figures/plan_walk.h"

namespace qz::text::plan {

inline bool Is(const std::optional<double>& v, double k) { return v && *v == k; }

// The row's percent as a number (a text reads as its leading number); nullopt for a Null
// percent, whose row is skipped.
inline std::optional<double> Percent(const figures::PlanRow& row) {
  if (row.percent.isMissing()) return std::nullopt;
  return Val(row.percent);
}

// taxonfree is set unless it holds False (0); a Null taxonfree counts as set.
inline bool FreeTaxed(const figures::PlanRow& row) { return !Is(row.taxOnFree, 0); }

// Rounding to two decimals by the masks "#0.00": half away from zero on the decimal value.
inline double Round2(double v) { return RoundHalfAway(v, 2); }

// A row the walk cannot evaluate: an MRP-inclusive row (taxonrate 3) whose percent is -100
// would divide by zero.
inline bool DividesByZero(const figures::PlanRow& row) {
  std::optional<double> p = Percent(row);
  return p && Is(row.taxOnRate, 3) && *p + 100 == 0;
}

// The row's tax account equals `account` (a code as text or a number).
inline bool AccountIs(const figures::PlanRow& row, double account) {
  return !row.account.isMissing() && row.account.numberOr(0) == account;
}

}  // namespace qz::text::plan
