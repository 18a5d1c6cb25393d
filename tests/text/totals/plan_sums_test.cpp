// The footer sums that walk each line's tax plan (on-amounts, taxes, free goods), on one-
// document fixtures: a sale "X" and a transfer-out "X" with the same lines. Figures by hand.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "text/totals/footer_totals.h"
#include "totals_fixture.h"

namespace qz::text {
namespace plan_sums_test {

using test::LineSpec;
using test::PlanSpec;
using test::TotalsDb;

// One scenario: the plan rows, the lines written to both documents, and (keyword, expected text)
// pairs.
struct SumCase {
  const char* what;
  std::vector<PlanSpec> plan;  // rows of the plan "P" (other names as the rows say)
  std::vector<LineSpec> lines;
  std::vector<std::pair<const char*, const char*>> totals;  // keyword, expected text
};

// Builds a fresh database per scenario, so plans and lines never carry over between scenarios.
void Check(const SumCase& c) {
  TotalsDb db;
  // Plan rows get orders 1, 2, … in list order, overwriting any order a PlanSpec sets; rows of
  // different plan names share this one count.
  int order = 1;
  for (PlanSpec r : c.plan) {
    r.order = order++;
    db.plan(r);
  }
  db.exec("insert into sale(invno) values ('X'); insert into transferout(invno) values ('X')");
  // Lines are numbered 1, 2, … and each goes to both sale 'X' and transfer-out 'X', so SALE and
  // TRANSFEROUT keywords read identical lines.
  int pos = 1;
  for (LineSpec l : c.lines) {
    l.invno = "'X'";
    l.pos = pos++;
    db.saleLine(l);
    db.transferOutLine(l);
  }
  TextRow sale = db.header("sale", "invno", "'X'");
  TextRow tout = db.header("transferout", "invno", "'X'");
  for (const auto& [keyword, expected] : c.totals) {
    // ASSERT_NE returns from Check on an unknown keyword, skipping the scenario's remaining pairs.
    const FooterKeyword* k = FindFooterKeyword(keyword);
    ASSERT_NE(k, nullptr) << keyword;
    // The keyword's own document kind picks the header; anything not a sale reads the
    // transfer-out.
    const TextRow& h = k->document == figures::DocKind::Sale ? sale : tout;
    EXPECT_EQ(RunFooterTotal(*k, h, db.ctx()), expected) << c.what << ": " << keyword;
  }
}

// 10 at 100 less 5 % (50), the line most examples use.
LineSpec Line10(const char* taxper = "'P'") {
  // Worked: 10 × 100 = 1000, less 5 % is 950 after discount; the 2 free units at 100 are worth
  // 200.
  return {.qty = "10", .free = "2", .rate = "100", .discountper = "5", .taxper = taxper};
}

// Worked: two 6 % rows each on 950 give 1900 and 57 + 57 = 114. With calculateon 1 the second row
// stands on 950 + 57 = 1007, so 1957 and 57 + 60.42 = 117.42. Taxonrate 3 takes the tax out of the
// MRP: 112 / 1.12 = 100 and 12. Less 10 cuts the base of 1000 to 900.
TEST(FooterPlanSums, LineEvaluation) {
  // Further worked: a taxsur 2 row stands on the first tax, so 950 + 57 = 1007 and 57 + 5.70 =
  // 62.70. Rounding is per row: three 0.004 taxes print 0.00 while their on-amounts still add to
  // 1.20. The MRP case takes orgmrp 60 where set and mrp 50 where empty: 2 × 60 + 50 = 170.
  const std::vector<SumCase> cases = {
      {"two rows of 6 % after discount: each row counts its on-amount",
       {{.percent = "6"}, {.percent = "6", .account = "102"}},
       {Line10()},
       {{"SALEONAMTTOTAL", "1900.00"}, {"SALEONAMTTOTALTAX", "114.00"}}},
      {"the second row on the goods and the first tax",
       {{.percent = "6"}, {.percent = "6", .account = "102", .calculateon = "1"}},
       {Line10()},
       {{"SALEONAMTTOTAL", "1957.00"}, {"SALEONAMTTOTALTAX", "117.42"}}},
      {"12 % inside an MRP of 112",
       {{.percent = "12", .taxonrate = "3"}},
       {{.qty = "1", .mrp = "112", .taxper = "'P'"}},
       {{"SALEONAMTTOTAL", "100.00"}, {"SALEONAMTTOTALTAX", "12.00"}}},
      {"LessPerOnAmt 10 on a base of 1000",
       {{.percent = "10", .afterbefore = "0", .less = "10"}},
       {{.qty = "10", .rate = "100", .taxper = "'P'"}},
       {{"SALEONAMTTOTAL", "900.00"}, {"SALEONAMTTOTALTAX", "90.00"}}},
      {"a taxsur-2 row on a first tax of 57",
       {{.percent = "6"}, {.percent = "10", .account = "102", .taxsur = "2", .afterbefore = "0"}},
       {Line10()},
       {{"SALEONAMTTOTAL", "1007.00"}, {"SALEONAMTTOTALTAX", "62.70"}}},
      {"a row of another taxonrate reuses the base with its cut and the row's taxes",
       {{.percent = "10", .less = "10"},
        {.percent = "5", .account = "102", .taxonrate = "0", .calculateon = "1"}},
       {Line10()},
       {{"SALEONAMTTOTAL", "1785.00"}, {"SALEONAMTTOTALTAX", "131.75"}}},
      {"a row of -1 % adds nothing, a row of 0 % its on-amount",
       {{.percent = "-1"}, {.percent = "0", .account = "102"}},
       {Line10()},
       {{"SALEONAMTTOTAL", "950.00"}, {"SALEONAMTTOTALTAX", "0.00"}}},
      {"three rows of 0.004 tax each round to nothing",
       {{.percent = "1", .afterbefore = "0"},
        {.percent = "1", .afterbefore = "0"},
        {.percent = "1", .afterbefore = "0"}},
       {{.qty = "1", .rate = "0.4", .taxper = "'P'"}},
       {{"SALEONAMTTOTALTAX", "0.00"}, {"SALEONAMTTOTAL", "1.20"}}},
      {"a tax name without plan rows",
       {},
       {Line10("'NONE'")},
       {{"SALEONAMTTOTAL", "0.00"}, {"SALEONAMTTOTALTAX", "0.00"}}},
      {"a line with an empty quantity counts none; the total still prints",
       {{.percent = "6"}, {.percent = "6", .account = "102"}},
       {{.qty = "NULL", .rate = "100", .taxper = "'P'"}, Line10()},
       {{"SALEONAMTTOTAL", "1900.00"}, {"SALEONAMTTOTALTAX", "114.00"}}},
      {"a row without a percent is skipped",
       {{.percent = "NULL"}, {.percent = "6", .account = "102"}},
       {Line10()},
       {{"SALEONAMTTOTAL", "950.00"}, {"SALEONAMTTOTALTAX", "57.00"}}},
      {"a tax kept apart (taxsur 3) is no tax of the line",
       {{.percent = "6"}, {.percent = "2", .account = "102", .taxsur = "3"}},
       {Line10()},
       {{"SALEONAMTTOTAL", "1900.00"},
        {"SALEONAMTTOTALTAX", "57.00"},
        {"TRANSFEROUTONAMTTOTALTAX", "57.00"}}},
      {"the MRP rules: the MRP override where it is set",
       {{.percent = "10", .taxonrate = "2", .afterbefore = "0"}},
       {{.qty = "2", .mrp = "50", .orgmrp = "60", .taxper = "'P'"},
        {.qty = "1", .mrp = "50", .orgmrp = "NULL", .taxper = "'P'"}},
       {{"SALEONAMTTOTAL", "170.00"},
        {"SALEONAMTTOTALTAX", "17.00"},
        {"TRANSFEROUTONAMTTOTAL", "170.00"}}},
  };
  // Each scenario runs on its own database through Check.
  for (const SumCase& c : cases) Check(c);
}

// With the default taxonfree the free goods are untaxed: 950 and 47.50 on the sold goods, while
// SALEONAMTTOTALFREE still reports 2 × 100 = 200. Taxonfree -1 taxes them: 5 % of 200 = 10.00.
TEST(FooterPlanSums, FreeGoodsMembers) {
  // An MRP row (taxonrate 2) with untaxed free goods gives 10 × 50 = 500 and zero free members. A
  // 0 % row zeroes the FREEONAMT members but not ONAMTTOTALFREE. With orgmrp 0 the MRP 118 still
  // yields 100 taxed at 18.
  const std::vector<SumCase> cases = {
      {"a rate row whose free goods are untaxed",
       {{.percent = "5"}},
       {Line10()},
       {{"SALEONAMTTOTAL", "950.00"},
        {"SALEONAMTTOTALTAX", "47.50"},
        {"SALEONAMTTOTALFREE", "200.00"},
        {"SALEFREEONAMT", "1000.00"},
        {"TRANSFEROUTONAMTTOTALFREE", "1000.00"},
        {"TRANSFEROUTFREEONAMT", "1000.00"},
        {"TRANSFEROUTONAMTTOTALTAXFREE", "0.00"}}},
      {"the same row taxing the free goods",
       {{.percent = "5", .taxonfree = "-1"}},
       {Line10()},
       {{"SALEONAMTTOTAL", "950.00"},
        {"SALEONAMTTOTALFREE", "200.00"},
        {"SALEFREEONAMT", "200.00"},
        {"TRANSFEROUTONAMTTOTALFREE", "200.00"},
        {"TRANSFEROUTFREEONAMT", "200.00"},
        {"TRANSFEROUTONAMTTOTALTAXFREE", "10.00"}}},
      {"an MRP row whose free goods are untaxed",
       {{.percent = "5", .taxonrate = "2"}},
       {{.qty = "10", .free = "2", .mrp = "50", .taxper = "'P'"}},
       {{"SALEONAMTTOTAL", "500.00"},
        {"TRANSFEROUTONAMTTOTAL", "500.00"},
        {"SALEONAMTTOTALFREE", "0.00"},
        {"SALEFREEONAMT", "0.00"},
        {"TRANSFEROUTONAMTTOTALFREE", "0.00"},
        {"TRANSFEROUTONAMTTOTALTAXFREE", "0.00"}}},
      {"a row of 0 %: the free on-amount members ask for a percent above 0",
       {{.percent = "0", .taxonfree = "-1"}},
       {Line10()},
       {{"SALEONAMTTOTAL", "950.00"},
        {"SALEONAMTTOTALFREE", "200.00"},
        {"TRANSFEROUTONAMTTOTAL", "950.00"},
        {"TRANSFEROUTONAMTTOTALFREE", "200.00"},
        {"SALEFREEONAMT", "0.00"},
        {"TRANSFEROUTFREEONAMT", "0.00"}}},
      {"an MRP row taxing 1 free unit with 18 % inside 118",
       {{.percent = "18", .taxonrate = "3", .taxonfree = "-1", .afterbefore = "0"}},
       {{.qty = "0", .free = "1", .mrp = "118", .orgmrp = "0", .taxper = "'P'"}},
       {{"SALEONAMTTOTALTAXFREE", "18.00"}, {"TRANSFEROUTONAMTTOTALTAXFREE", "18.00"}}},
  };
  // Each scenario runs on its own database through Check.
  for (const SumCase& c : cases) Check(c);
}

// The KEEP row, first of its plan with taxonrate 0, adds nothing, and neither do the empty and
// blank tax names. So both documents total only the P line's 1000 and 100, whatever order the
// lines come in.
TEST(FooterPlanSums, LinesNeverLendTheirPlanOrBase) {
  // A line taxed by "P"; a line whose plan starts with a row that keeps the base of the row
  // before it ("KEEP"); a line without a tax name. Each line starts afresh, whatever order the
  // transfer-out's lines come in.
  const SumCase c = {"no base or plan from another line",
                     {{.percent = "10"}, {.name = "KEEP", .percent = "10", .taxonrate = "0"}},
                     {{.qty = "10", .rate = "100", .taxper = "'P'"},
                      {.qty = "10", .rate = "100", .taxper = "'KEEP'"},
                      {.qty = "10", .rate = "100", .taxper = "NULL"},
                      {.qty = "10", .rate = "100", .taxper = "'  '"}},
                     {{"SALEONAMTTOTAL", "1000.00"},
                      {"SALEONAMTTOTALTAX", "100.00"},
                      {"TRANSFEROUTONAMTTOTAL", "1000.00"},
                      {"TRANSFEROUTONAMTTOTALTAX", "100.00"}}};
  Check(c);
}

// Worked: the free discount is 2 × 50 × 10 % = 10.00, but only when the plan's first row taxes
// free goods and stands after discount; otherwise 0.00. Free tax: 3 × 100 less 10 % = 270, at 12 %
// is 32.40.
TEST(FooterFreeGoods, DiscountAndTax) {
  // Further worked: a calculateon 1 row without taxonfree taxes only the earlier free tax, 10 % of
  // 300 = 30 then 10 % of 30 = 3, for 33. A taxsur 3 row leaves 30, and a KEEP line adds nothing
  // to P's 30.
  const std::vector<SumCase> cases = {
      {"the first row takes the rate, taxes the free goods, after discount",
       {{.percent = "12", .taxonfree = "-1"}, {.percent = "5", .afterbefore = "0"}},
       {{.qty = "1", .free = "2", .rate = "50", .discountper = "10", .taxper = "'P'"}},
       {{"SALEDISTOTALFREE", "10.00"}}},
      {"a first row before discount: no discount of the free goods",
       {{.percent = "12", .taxonfree = "-1", .afterbefore = "0"}, {.percent = "5"}},
       {{.qty = "1", .free = "2", .rate = "50", .discountper = "10", .taxper = "'P'"}},
       {{"SALEDISTOTALFREE", "0.00"}}},
      {"a first row with untaxed free goods: none either",
       {{.percent = "12"}, {.percent = "5", .taxonfree = "-1"}},
       {{.qty = "1", .free = "2", .rate = "50", .discountper = "10", .taxper = "'P'"}},
       {{"SALEDISTOTALFREE", "0.00"}}},
      {"12 % on 3 free at 100 less 10 %",
       {{.percent = "12", .taxonfree = "-1"}},
       {{.qty = "5", .free = "3", .rate = "100", .discountper = "10", .taxper = "'P'"}},
       {{"SALEONAMTTOTALTAXFREE", "32.40"}}},
      {"18 % inside an MRP of 118 on 1 free unit",
       {{.percent = "18", .taxonrate = "3", .taxonfree = "-1", .afterbefore = "0"}},
       {{.qty = "4", .free = "1", .mrp = "118", .orgmrp = "0", .taxper = "'P'"}},
       {{"SALEONAMTTOTALTAXFREE", "18.00"}}},
      {"an untaxed row taxes the free goods only through the earlier tax",
       {{.percent = "10", .taxonfree = "-1"},
        {.percent = "10", .account = "102", .calculateon = "1"}},
       {{.qty = "1", .free = "3", .rate = "100", .taxper = "'P'"}},
       {{"SALEONAMTTOTALTAXFREE", "33.00"}}},
      {"each line's row tax is rounded: 0.004 twice is nothing",
       {{.percent = "1", .taxonfree = "-1", .afterbefore = "0"}},
       {{.free = "1", .rate = "0.4", .taxper = "'P'"},
        {.free = "1", .rate = "0.4", .taxper = "'P'"}},
       {{"SALEONAMTTOTALTAXFREE", "0.00"}}},
      {"no free goods",
       {{.percent = "12", .taxonfree = "-1"}},
       {{.qty = "5", .rate = "100", .discountper = "10", .taxper = "'P'"}},
       {{"SALEONAMTTOTALTAXFREE", "0.00"}, {"SALEDISTOTALFREE", "0.00"}}},
      {"a row kept apart (taxsur 3) adds no tax, never the row before's again",
       {{.percent = "10", .taxonfree = "-1"},
        {.percent = "5", .account = "102", .taxonfree = "-1", .taxsur = "3"}},
       {{.free = "3", .rate = "100", .taxper = "'P'"}},
       {{"SALEONAMTTOTALTAXFREE", "30.00"}}},
      {"a line whose first row keeps the base takes none from the line before",
       {{.percent = "10", .taxonfree = "-1"},
        {.name = "KEEP", .percent = "10", .taxonrate = "0", .taxonfree = "-1"}},
       {{.free = "3", .rate = "100", .taxper = "'P'"},
        {.free = "3", .rate = "100", .taxper = "'KEEP'"}},
       {{"SALEONAMTTOTALTAXFREE", "30.00"}}},
  };
  // Each scenario runs on its own database through Check.
  for (const SumCase& c : cases) Check(c);
}

}  // namespace plan_sums_test
}  // namespace qz::text
