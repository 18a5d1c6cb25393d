/*
 * Walks one line through a tax plan's rows with each of four rule sets: tax lines, QUZR tax lines,
 * tax per account and QUZR tax per account. It compares the onAmount and tax of the plan's last
 * row. StartLine prepares a LineState from the line and plan, then EvaluatePlanRow is called row
 * by row on that same state, so earlier rows feed later ones. A separate test pins when
 * TwoRowInclusiveSum gives a value.
 */
#include "figures/plan_walk.h"

#include <array>

#include <gtest/gtest.h>

namespace qz::figures {
namespace plan_walk_test {

// Builds a row on account 101 with taxonfree 0 and no tax per quantity. Callers change the other
// fields afterwards to build each case.
PlanRow Row(double percent, double taxOnRate, double calculateOn, double taxSur = 0,
            double afterBefore = 0) {
  PlanRow r;
  r.percent = Value(percent);
  r.account = Value(101);
  r.taxOnRate = taxOnRate;
  r.calculateOn = calculateOn;
  r.taxSur = taxSur;
  r.afterBefore = afterBefore;
  r.taxOnFree = 0;
  r.taxInQty = Value(0);
  return r;
}

struct Figures {
  double onAmount, tax;
};

// One line and plan walked by every builder; the figures of the plan's last row.
struct DifferenceCase {
  const char* detail;
  LineFigures line;
  std::vector<PlanRow> plan;
  // tax lines, QUZR tax lines, tax per account, QUZR tax per account
  std::array<Figures, 4> expected;
};

// The position in this array selects the column of DifferenceCase::expected.
const std::array<const PlanWalkRules*, 4> kBuilders = {&kTaxLineRules, &kTaxLineRulesQuzr,
                                                      &kTaxSummaryRules, &kTaxSummaryRulesQuzr};

std::vector<DifferenceCase> Cases() {
  std::vector<DifferenceCase> c;
  {
    PlanRow r = Row(5, 1, 2);
    r.taxOnFree.reset();
    // Four billed and one free at 10 give 50 and 2.5 in the tax lines, but 40 and 2 per account.
    c.push_back({"a Null taxonfree counts the free quantity only in the tax lines",
                 {4, 1, 10}, {r}, {{{50, 2.5}, {50, 2.5}, {40, 2}, {40, 2}}}});
  }
  c.push_back({"the MRP override only in the tax lines",
               {1, 0, 0, 118, 120}, {Row(5, 2, 2)},
               {{{120, 6}, {120, 6}, {118, 5.9}, {118, 5.9}}}});
  c.push_back({"taxsur 3 computes no tax only in the tax lines",
               {1, 0, 100}, {Row(5, 1, 2, 3)}, {{{100, 0}, {100, 0}, {100, 5}, {100, 5}}}});
  {
    PlanRow r = Row(0, 1, 2);
    r.taxOnFree = -1;
    r.taxInQty = Value(2.5);
    // A percent of 0 with 2.5 per quantity gives 4 × 2.5 = 10 in the tax lines and 5 × 2.5 = 12.5
    // in the plain per-account builder. The QUZR builders give no tax at all.
    c.push_back({"tax per quantity: billed quantity, none, counted quantity, none",
                 {4, 1, 10}, {r}, {{{50, 10}, {50, 0}, {50, 12.5}, {50, 0}}}});
  }
  {
    PlanRow r = Row(10, 1, 2, 0, 1);
    r.lessPerOnAmt = 10;
    LineFigures l{2, 0, 50};
    l.discountPer = 10;
    l.discountAmount = 5;
    c.push_back({"discount and less-percent: at the tax, first, after the less-percent", l, {r},
                 {{{80, 8}, {80, 8}, {81, 8.1}, {85, 8.5}}}});
  }
  {
    // An MRP of 105 inclusive at 5 % gives 100, and the 5 % less-percent takes it to 95. Only the
    // plain per-account builder keeps 100 and 5.
    PlanRow r = Row(5, 3, 2);
    r.lessPerOnAmt = 5;
    c.push_back({"the less-percent is never taken off an inclusive amount per account",
                 {1, 0, 0, 105}, {r}, {{{95, 4.75}, {95, 4.75}, {100, 5}, {95, 4.75}}}});
  }
  c.push_back({"a negative percent gives no tax in the tax lines, a negative one per account",
               {1, 0, 100}, {Row(-5, 1, 2)}, {{{100, 0}, {100, 0}, {100, -5}, {100, -5}}}});
  // The first two rows build a running tax of 10 + 5 = 15 on 100. The third row, with taxsur 2,
  // taxes that 15 at 1 %, which gives 0.15.
  c.push_back({"tax on tax after two rows: running tax in every builder",
               {1, 0, 100}, {Row(10, 1, 2), Row(5, 1, 2), Row(1, 1, 1, 2)},
               {{{15, 0.15}, {15, 0.15}, {15, 0.15}, {15, 0.15}}}});
  // The second row, on calculateon 1, taxes 110, which gives 5.5 and a running tax of 15.5. The
  // last row takes only the first tax of 10 except in QUZR per account, where 15.5 × 1 % = 0.155
  // rounds to 0.16.
  c.push_back({"tax on tax with calculateon 2: the first tax, but the running tax in QUZR per account",
               {1, 0, 100}, {Row(10, 1, 2), Row(5, 1, 1), Row(1, 1, 2, 2)},
               {{{10, 0.1}, {10, 0.1}, {10, 0.1}, {15.5, 0.16}}}});
  c.push_back({"calculateon 2 taxes the row's own amount, never the earlier taxes of the line",
               {1, 0, 100}, {Row(6, 1, 2), Row(6, 1, 2)},
               {{{100, 6}, {100, 6}, {100, 6}, {100, 6}}}});
  c.push_back({"calculateon 1 adds the earlier taxes of the line in every builder",
               {1, 0, 100}, {Row(6, 1, 2), Row(6, 1, 1)},
               {{{106, 6.36}, {106, 6.36}, {106, 6.36}, {106, 6.36}}}});
  // 118 inclusive of 9 % + 9 % splits into 100 on which each row charges 9.
  c.push_back({"the two-row inclusive rule is the same everywhere",
               {1, 0, 0, 118}, {Row(9, 3, 2, 1), Row(9, 3, 2, 1)},
               {{{100, 9}, {100, 9}, {100, 9}, {100, 9}}}});
  c.push_back({"the tax is rounded per row only per account",
               {1, 0, 100}, {Row(0.004, 1, 2)}, {{{100, 0.004}, {100, 0.004}, {100, 0}, {100, 0}}}});
  // 100.5 × 5 % = 5.025, which the per-account builders round to 5.03.
  c.push_back({"half a paisa rounds away from zero per account",
               {1, 0, 100.5}, {Row(5, 1, 2)}, {{{100.5, 5.025}, {100.5, 5.025}, {100.5, 5.03}, {100.5, 5.03}}}});
  {
    PlanRow odd = Row(5, 0, 2);
    c.push_back({"taxonrate 0 starts a line at nothing", {1, 0, 100}, {odd},
                 {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}});
  }
  return c;
}

TEST(PlanWalkDifferences, EachBuilderFollowsItsOwnRowOfTheTable) {
  for (const DifferenceCase& c : Cases()) {
    for (size_t b = 0; b < kBuilders.size(); ++b) {
      // The state is filled with stale values so that a builder relying on them, rather than on
      // StartLine's reset, fails.
      LineState s;
      // Leftovers of an earlier line must not matter.
      s.base = 999;
      s.running = 77;
      s.taxable = 55;
      s.taxableSet = true;
      StartLine(s, c.line, c.plan);
      RowFigures last;
      // Only the last row's figures are compared. Earlier rows matter only through what they leave
      // in s.
      for (const PlanRow& r : c.plan) last = EvaluatePlanRow(*kBuilders[b], s, c.line, r);
      EXPECT_NEAR(last.onAmount, c.expected[b].onAmount, 1e-9)
          << c.detail << " / " << kBuilders[b]->builder;
      EXPECT_NEAR(last.tax, c.expected[b].tax, 1e-9) << c.detail << " / " << kBuilders[b]->builder;
    }
  }
}

// The sum covers only the inclusive (taxonrate 3) rows, as 9 + 9 = 18 or just 9 shows. There is no
// value with zero inclusive rows, a row count other than two, or a Null taxonrate.
TEST(PlanWalk, TwoRowInclusiveRuleNeedsExactlyTwoRowsAndOneInclusive) {
  EXPECT_EQ(TwoRowInclusiveSum({Row(9, 3, 2), Row(9, 3, 2)}), 18);
  EXPECT_EQ(TwoRowInclusiveSum({Row(9, 3, 2), Row(5, 1, 2)}), 9);
  EXPECT_FALSE(TwoRowInclusiveSum({Row(9, 1, 2), Row(9, 1, 2)}));
  EXPECT_FALSE(TwoRowInclusiveSum({Row(9, 3, 2)}));
  EXPECT_FALSE(TwoRowInclusiveSum({Row(9, 3, 2), Row(9, 3, 2), Row(1, 3, 2)}));
  PlanRow nullRate = Row(9, 3, 2);
  nullRate.taxOnRate.reset();
  EXPECT_FALSE(TwoRowInclusiveSum({nullRate, Row(9, 1, 2)}));
}

}  // namespace plan_walk_test
}  // namespace qz::figures
