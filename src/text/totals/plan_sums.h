// What one document line adds to the tax-plan footer sums and to the free-goods totals (inside
// the totals; footer_totals.cpp runs them over a document's lines).
//
// Every line starts afresh: no base, discount or running tax of one line reaches the next, so
// the order in which a document's lines come does not change a total. A line without a tax name
// adds nothing.
#pragma once

#include <string>

#include "base/value.h"
#include "text/page/context.h"
#include "text/totals/footer_totals.h"

namespace qz::text::plan {

// The figures of a line the sums read (a Null figure is 0; `orgMrp` as stored).
struct SumLine {
  Value orgMrp;
  double mrp = 0, quantity = 0, free = 0, rate = 0, discountPer = 0;
  std::string taxName;
};

// The line's on-amounts or rounded taxes over every row of its plan, by `s`.
double PlanSumOfLine(TextContext& ctx, const PlanSumSettings& s, const SumLine& line);

// The discount that falls on the line's free quantity, decided by the first row of its plan.
double FreeGoodsDiscountOfLine(TextContext& ctx, const SumLine& line);

// The tax the line's plan charges on its free quantity, each row's tax rounded to 2 decimals.
double FreeGoodsTaxOfLine(TextContext& ctx, const SumLine& line);

}  // namespace qz::text::plan
