// The tax-plan evaluators of the text printers, one line at a time, on plans stored in a company
// database. Every figure is worked out by hand from the plan rows and the line.
#include "text/totals/tax_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "totals_fixture.h"

namespace qz::text {
namespace tax_plan_test {

using test::PlanSpec;
using test::TotalsDb;

// A sentinel far outside any figure the tables expect, so a missing result can never match a real
// one within the 1e-9 tolerance.
constexpr double kNone = -999999;  // stands for "no result" in the tables below

// Maps an empty optional to kNone, so tables can check "no result" and a value with the same
// EXPECT_NEAR.
double Or(const std::optional<double>& v) { return v ? *v : kNone; }

// A plan (named "P" unless a row says otherwise) made of the given rows, numbered in order.
void StorePlan(TotalsDb& db, std::vector<PlanSpec> rows) {
  // Rows are numbered from 1 in table order. Any order already set in a spec is overwritten, so
  // the position in the vector alone decides orderby. rows is a copy, so the caller's specs keep
  // their own order.
  int order = 1;
  for (PlanSpec& r : rows) {
    r.order = order++;
    db.plan(r);
  }
}

// Positional defaults let a case spell out only the leading arguments it needs. For example,
// Line(0, 1, 0, 0, 118) is one unit with no rate, no free goods, no discount and an MRP of 118, on
// plan "P".
PlanLine Line(double rate, double qty, double free = 0, float disc = 0, double mrp = 0,
              std::string tax = "P") {
  // C++ requires the designators to keep PlanLine's member order. tax was taken by value, so it is
  // moved in.
  return {.rate = rate,
          .mrp = mrp,
          .quantity = qty,
          .free = free,
          .discountPer = disc,
          .taxName = std::move(tax)};
}

// ---- the line's taxable amount (the core walk) ----

struct CoreCase {
  // what is streamed after each failed expectation to name the failing case.
  const char* what;
  std::vector<PlanSpec> plan;
  PlanLine line;
  // kNone where the evaluator must give no result at all.
  double expected;
};

// Each case's expected figure comes from a hand trace. Line(100, 10, 2, 10) has 12 units, 10
// billed and 2 free. After discount, 1200 less 10 percent of the billed 1000 gives 1100. Before
// discount, the whole 1200 stays. Inclusive MRP 118 at 18 percent gives 118 / 1.18 = 100. Two
// inclusive 9 percent rows on 109 give 109 / 1.09 = 100, so only 9 is taken out.
TEST(TaxByTaxPlan, WorkedExamples) {
  // More traces. The calculateon 1 row gives 1000 plus the 12 percent tax of 120, so 1120. A
  // trailing 0 percent row keeps the 1000 of the row before. The -100 percent inclusive row has no
  // result. A NULL percent row is skipped, so the MRP row gives 10 x 50 = 500.
  const std::vector<CoreCase> cases = {
      {"no plan rows", {}, Line(100, 10), kNone},
      {"the only row charges 0 percent", {{.percent = "0"}}, Line(100, 10), kNone},
      {"free goods taxed, discount on the billed quantity only, after discount",
       {{.percent = "5", .taxonfree = "-1", .afterbefore = "1"}},
       Line(100, 10, 2, 10),
       1100},
      {"the same before discount",
       {{.percent = "5", .taxonfree = "-1", .afterbefore = "0"}},
       Line(100, 10, 2, 10),
       1200},
      {"MRP inclusive 18: 118 holds 100",
       {{.percent = "18", .taxonrate = "3"}},
       Line(0, 1, 0, 0, 118),
       100},
      {"two inclusive rows of 9 each take out 9, not 18",
       {{.percent = "9", .taxonrate = "3"}, {.percent = "9", .account = "102", .taxonrate = "3"}},
       Line(0, 1, 0, 0, 109),
       100},
      {"a 1 percent row on the goods and the 12 percent tax",
       {{.percent = "12"}, {.percent = "1", .calculateon = "1"}},
       Line(100, 10),
       1120},
      {"a taxsur-2 row is charged on the carried tax",
       {{.percent = "10", .afterbefore = "0"}, {.percent = "2", .taxsur = "2", .afterbefore = "0"}},
       Line(100, 10),
       100},
      {"a row of another taxonrate keeps the base and adds the line's tax again",
       {{.percent = "10", .afterbefore = "0"},
        {.percent = "5", .taxonrate = "0", .calculateon = "1", .taxsur = "0"}},
       Line(100, 10),
       1100},
      {"a last row of 0 percent leaves the taxable amount of the row before",
       {{.percent = "10"}, {.percent = "0", .taxonrate = "2"}},
       Line(100, 10, 0, 0, 50),
       1000},
      {"an inclusive row of -100 percent cannot be evaluated",
       {{.percent = "5"}, {.percent = "-100", .taxonrate = "3"}},
       Line(100, 10, 0, 0, 50),
       kNone},
      {"a row without a percent is skipped",
       {{.percent = "NULL"}, {.percent = "5", .taxonrate = "2"}},
       Line(100, 10, 0, 0, 50),
       500},
  };
  // Each case gets a fresh database, so plan rows never carry over from one case to the next.
  for (const CoreCase& c : cases) {
    TotalsDb db;
    StorePlan(db, c.plan);
    // The 1e-9 tolerance absorbs float error from divisions such as 118 / 1.18, yet still tells
    // 1100 from 1200.
    EXPECT_NEAR(Or(TaxByTaxPlan(db.ctx(), c.line)), c.expected, 1e-9) << c.what;
  }
}

// "  gst 5%  " must find "GST 5%" after trimming and ignoring case, giving 3 x 100 = 300. A blank
// name trims to nothing and finds no plan.
TEST(TaxByTaxPlan, TaxNamesAreTrimmedBoundAndCaseBlind) {
  TotalsDb db;
  db.plan({.name = "GST 5%", .percent = "5"});
  // The apostrophe is doubled by Quote when the plan is stored, and the lookup must still match it
  // as plain data. Two units at MRP 40 on a taxonrate 2 row give 80.
  db.plan({.name = "MAN'S 12", .percent = "12", .taxonrate = "2"});
  EXPECT_EQ(Or(TaxByTaxPlan(db.ctx(), Line(100, 3, 0, 0, 0, "  gst 5%  "))), 300);
  EXPECT_EQ(Or(TaxByTaxPlan(db.ctx(), Line(0, 2, 0, 0, 40, "MAN'S 12"))), 80);
  EXPECT_EQ(Or(TaxByTaxPlan(db.ctx(), Line(100, 3, 0, 0, 0, "   "))), kNone);
}

// planReads counts how often the plan table is read. Fifty evaluations and one lookup through
// TaxByTaxPlanForAccount, in different case, must cost a single read. So the plan is kept per job,
// with a case-blind key shared by both evaluators.
TEST(TaxByTaxPlan, EachPlanIsReadOncePerJob) {
  TotalsDb db;
  db.plan({.name = "GST 5%", .percent = "5"});
  for (int i = 0; i < 50; ++i) TaxByTaxPlan(db.ctx(), Line(100, 1, 0, 0, 0, "GST 5%"));
  TaxByTaxPlanForAccount(db.ctx(), Line(100, 1, 0, 0, 0, "gst 5%"));
  EXPECT_EQ(db.ctx().taxPlans->planReads(), 1);
}

// ---- the tax pre-pass ----

struct PrePassCase {
  const char* what;
  std::vector<PlanSpec> plan;
  PlanLine line;
  PrePassArgs args;
  // These are the codes given to the table, in order. onAmounts and taxes are compared slot by
  // slot against them, so a code listed twice has two slots.
  std::vector<std::string> accounts;
  std::vector<double> onAmounts, taxes;  // expected per account
  double reimbursable;                   // kNone: none
  // Checked with EXPECT_EQ, so it must match exactly. It is either the line's rate or the scheme
  // rate.
  double rate;                           // the rate the walk used
};

// Traces. With taxinqty 2.5, the billed 10 give a tax of 25 over 1000, and the 5 free units are
// ignored. On 33.33 less 10 percent, the discount 3.333 is rounded to 3.33, leaving 30 and a tax
// of 3. On 123.456 at 10 percent, the account gets 12.35 while the reimbursable total keeps
// 12.3456. With the 101 code listed twice, each slot gets 1000 and 100, and the reimbursable total
// is 200.
TEST(TaxByTaxPlanAccounts, WorkedExamples) {
  // More traces. The taxsur-2 row with account 102 is charged on the first tax of 100, giving 10.
  // An extra discount of 25 on top of 10 percent leaves 875, taxed at 43.75. A discount amount of
  // 50 leaves 950. LessPerOnAmt 10 leaves 900. calculateon 3 gives 1% of 1000 + 100, which is 11.
  // Free goods taxed: 1200 - 120 = 1080.
  const std::vector<PrePassCase> cases = {
      {"a tax per quantity of 2.5 on the billed 10, whatever the percent",
       {{.percent = "0", .taxinqty = "2.5"}},
       Line(100, 10, 5),
       {},
       {"101"},
       {1000},
       {25},
       kNone,
       100},
      {"the percent discount is rounded to paise: 3.33, not 3.333",
       {{.percent = "10"}},
       Line(33.33, 1, 0, 10),
       {},
       {"101"},
       {30},
       {3},
       kNone,
       33.33},
      {"a scheme-wise plan takes the scheme rate",
       {{.percent = "10", .afterbefore = "0", .schemewise = "1"}},
       Line(100, 10),
       {.schemeRate = 90},
       {"101"},
       {900},
       {90},
       kNone,
       90},
      {"without a scheme-wise row the rate stays",
       {{.percent = "10", .afterbefore = "0"}},
       Line(100, 10),
       {.schemeRate = 90},
       {"101"},
       {1000},
       {100},
       kNone,
       100},
      {"the tax sum takes the rounded tax, the reimbursable tax the exact one",
       {{.percent = "10", .afterbefore = "0", .reimbursable = "-1"}},
       Line(123.456, 1),
       {},
       {"101"},
       {123.456},
       {12.35},
       12.3456,
       123.456},
      {"an account listed twice gets the row twice",
       {{.percent = "10", .afterbefore = "0", .reimbursable = "-1"}},
       Line(100, 10),
       {},
       {"101", "101"},
       {1000, 1000},
       {100, 100},
       200,
       100},
      {"a taxsur-2 row with calculateon 2 is charged on the first tax",
       {{.percent = "10", .afterbefore = "0"},
        {.percent = "10", .account = "102", .taxsur = "2", .afterbefore = "0"}},
       Line(100, 10),
       {},
       {"101", "102"},
       {1000, 100},
       {100, 10},
       kNone,
       100},
      {"a 0 percent row adds its amount and no tax; a negative one adds nothing",
       {{.percent = "0"}, {.percent = "-5", .account = "102"}},
       Line(100, 10),
       {},
       {"101", "102"},
       {1000, 0},
       {0, 0},
       kNone,
       100},
      {"a row whose account is not listed adds to no account",
       {{.percent = "10", .account = "103"}},
       Line(100, 10),
       {},
       {"101"},
       {0},
       {0},
       kNone,
       100},
      {"a taxsur-3 row has no tax of its own: it never repeats the row before",
       {{.percent = "10", .afterbefore = "0"},
        {.percent = "5", .account = "102", .taxsur = "3", .reimbursable = "-1"}},
       Line(100, 10),
       {},
       {"101", "102"},
       {1000, 1000},
       {100, 0},
       0,
       100},
      {"the extra discount is added to the percent discount",
       {{.percent = "5"}},
       Line(100, 10, 0, 10),
       {.extraDiscount = 25},
       {"101"},
       {875},
       {43.75},
       kNone,
       100},
      {"a discount amount replaces the percent discount",
       {{.percent = "5"}},
       Line(100, 10, 0, 10),
       {.discountAmount = 50},
       {"101"},
       {950},
       {47.5},
       kNone,
       100},
      {"the discount falls on the free goods the row taxes",
       {{.percent = "10", .taxonfree = "-1"}},
       Line(100, 10, 2, 10),
       {},
       {"101"},
       {1080},
       {108},
       kNone,
       100},
      {"LessPerOnAmt 10 takes 100 off 1000",
       {{.percent = "10", .afterbefore = "0", .less = "10"}},
       Line(100, 10),
       {},
       {"101"},
       {900},
       {90},
       kNone,
       100},
      {"calculateon 3 adds the taxes before it",
       {{.percent = "10", .afterbefore = "0"},
        {.percent = "1", .account = "102", .calculateon = "3", .afterbefore = "0"}},
       Line(100, 10),
       {},
       {"101", "102"},
       {1000, 1100},
       {100, 11},
       kNone,
       100},
      {"a plan that cannot be evaluated adds nothing at all, not even its first rows",
       {{.percent = "10"}, {.percent = "-100", .account = "102", .taxonrate = "3"}},
       Line(100, 10, 0, 0, 50),
       {},
       {"101", "102"},
       {0, 0},
       {0, 0},
       kNone,
       100},
      {"no plan rows: nothing is touched",
       {},
       Line(100, 10),
       {.schemeRate = 90},
       {"101"},
       {0},
       {0},
       kNone,
       100},
  };
  // Each case gets a fresh database and account table, so an expected 0 means this line added
  // nothing to that slot.
  for (const PrePassCase& c : cases) {
    TotalsDb db;
    StorePlan(db, c.plan);
    TaxAccountTable accounts;
    // The table is sized from these codes. Plan rows are matched to slots by code, so a row for
    // account 103 finds no slot when only 101 is listed.
    accounts.setCodes(c.accounts);
    PrePassResult r = TaxByTaxPlanAccounts(db.ctx(), c.line, c.args, accounts);
    for (size_t i = 0; i < c.accounts.size(); ++i) {
      EXPECT_NEAR(accounts.onAmounts[i], c.onAmounts[i], 1e-9) << c.what << " account " << i;
      EXPECT_NEAR(accounts.taxes[i], c.taxes[i], 1e-9) << c.what << " account " << i;
    }
    EXPECT_NEAR(Or(r.reimbursable), c.reimbursable, 1e-9) << c.what;
    // The rate is checked even when nothing is added, as in the no-rows case, where the scheme
    // rate 90 is not taken.
    EXPECT_EQ(r.rate, c.rate) << c.what;
  }
}

// Sums accumulate over calls. The first line is 1000 less 5 percent, so 950, and at 2.5 percent
// gives 23.75 to each of 101 and 102. The second line is 33 x 3 = 99, giving 2.475, rounded to
// 2.48. So 101 holds 950 + 99 = 1049, and each tax is 23.75 + 2.48 = 26.23. 103 has no plan row
// and stays 0.
TEST(TaxByTaxPlanAccounts, SumsAddUpOverADocumentsLines) {
  TotalsDb db;
  StorePlan(db, {{.percent = "2.5"}, {.percent = "2.5", .account = "102"}});
  TaxAccountTable accounts;
  accounts.setCodes({"101", "102", "103"});
  TaxByTaxPlanAccounts(db.ctx(), Line(100, 10, 0, 5), {}, accounts);  // 950: 23.75 each
  TaxByTaxPlanAccounts(db.ctx(), Line(33, 3), {}, accounts);          // 99: 2.475 -> 2.48 each
  EXPECT_NEAR(accounts.onAmounts[0], 1049, 1e-9);
  EXPECT_NEAR(accounts.taxes[0], 26.23, 1e-9);
  EXPECT_NEAR(accounts.taxes[1], 26.23, 1e-9);
  EXPECT_EQ(accounts.onAmounts[2], 0);
  // The sums are cleared but the three codes stay, so one table can serve the next document.
  accounts.zeroAmounts();
  EXPECT_EQ(accounts.onAmounts[0], 0);
  EXPECT_EQ(accounts.codes.size(), 3u);
}

// ---- the tax of one account, plain and rounded ----

struct AccountCase {
  const char* what;
  std::vector<PlanSpec> plan;
  PlanLine line;
  AccountTaxArgs args;
  // plain is the tax. rounded is what the Rounded evaluator returns, which in these cases sums
  // each row's rounded taxable amount rather than a tax.
  double plain, rounded;
};

// Traces. Two 9 percent rows give 180 in tax and a rounded sum of 1000 per row, so 2000. With the
// second row on goods plus the first tax, it adds 9 percent of 1090, which is 98.1, for 188.1, and
// rounded 1000 + 1090 = 2090. A taxsur-2 row after discount is charged on 0 - 100: tax -10, amount
// -100. 1234.5678 at 5 percent gives 61.72839, rounded to 1234.57.
TEST(TaxByTaxPlanForAccount, WorkedExamples) {
  // More traces. A per-unit addition of 2 on a rate row makes 102 x 10 billed = 1020, with tax
  // 102. On an MRP row, the plain tax stays 10 percent of 500, while the rounded sum adds 10 x 2,
  // giving 520. Account 102 of 14 plus 4 percent gives 40. Account 5 has no rows, so neither
  // evaluator gives a result. With no plan rows at all, the plain member gives 0 but the rounded
  // one gives nothing.
  const std::vector<AccountCase> cases = {
      {"18 percent after a 10 percent discount",
       {{.percent = "18"}},
       Line(100, 10, 0, 10),
       {},
       162,
       900},
      {"a discount amount of 50",
       {{.percent = "18"}},
       Line(100, 10, 0, 10),
       {.discountAmount = 50},
       171,
       950},
      {"two rows of 9 percent",
       {{.percent = "9"}, {.percent = "9", .account = "102"}},
       Line(100, 10),
       {},
       180,
       2000},
      {"the second 9 percent on the goods and the first tax",
       {{.percent = "9"}, {.percent = "9", .account = "102", .calculateon = "1"}},
       Line(100, 10),
       {},
       188.1,
       2090},
      {"a taxsur-3 row adds nothing",
       {{.percent = "18"}, {.percent = "5", .taxsur = "3"}},
       Line(100, 10),
       {},
       180,
       1000},
      {"a taxsur-2 row is charged on nothing, less its discount",
       {{.percent = "10", .taxsur = "2"}},
       Line(100, 10, 0, 10),
       {},
       -10,
       -100},
      {"the same before discount",
       {{.percent = "10", .taxsur = "2", .afterbefore = "0"}},
       Line(100, 10, 0, 10),
       {},
       0,
       0},
      {"0 percent: no tax; the rounded member still counts the amount",
       {{.percent = "0"}},
       Line(100, 10),
       {},
       0,
       1000},
      {"a negative percent: a negative tax; nothing in the rounded member",
       {{.percent = "-5"}},
       Line(100, 10),
       {},
       -50,
       kNone},
      {"the rounded member rounds each row's amount",
       {{.percent = "5", .afterbefore = "0"}},
       Line(1234.5678, 1),
       {},
       61.72839,
       1234.57},
      {"a per-unit addition on a rate row, billed quantity only",
       {{.percent = "10", .afterbefore = "0"}},
       Line(100, 10, 5),
       {.perUnitAddition = 2},
       102,
       1020},
      {"a per-unit addition on an MRP row: only the rounded member adds it",
       {{.percent = "10", .taxonrate = "2", .afterbefore = "0"}},
       Line(0, 10, 5, 0, 50),
       {.perUnitAddition = 2},
       50,
       520},
      {"an account without plan rows",
       {{.percent = "18"}},
       Line(100, 10),
       {.account = 5},
       kNone,
       kNone},
      {"the tax of one account: 40 of 180",
       {{.percent = "14"}, {.percent = "4", .account = "102"}},
       Line(100, 10),
       {.account = 102},
       40,
       1000},
      {"an account whose rows charge nothing has no tax, not the others'",
       {{.percent = "18"}, {.percent = "0", .account = "102"}},
       Line(100, 10),
       {.account = 102},
       0,
       1000},
      {"no plan rows", {}, Line(100, 10), {}, 0, kNone},
  };
  // Both members are checked on the same fresh database, so each case covers both evaluators.
  for (const AccountCase& c : cases) {
    TotalsDb db;
    StorePlan(db, c.plan);
    EXPECT_NEAR(Or(TaxByTaxPlanForAccount(db.ctx(), c.line, c.args)), c.plain, 1e-9) << c.what;
    EXPECT_NEAR(Or(TaxByTaxPlanForAccountRounded(db.ctx(), c.line, c.args)), c.rounded, 1e-9)
        << c.what;
  }
}

// ---- scheme-wise line tax ----

struct SchemeCase {
  const char* what;
  std::vector<PlanSpec> plan;
  PlanLine line;
  SchemeTaxArgs args;
  // tax is the line's tax, or kNone. rate is the rate used, checked exactly.
  double tax, rate;
};

// Traces. 1000 less 100 and then an extra 25 leaves 875, and 18 percent of that is 157.5. taxinqty
// 2.5 gives 25 whatever the 12 percent says. A following row with no taxinqty adds 10 percent of
// 1000, so 125. A taxsur-2 row on the first tax of 90 adds 9, so 99. With schemewise, 90 x 10 at 9
// percent gives 81. Unlike the account evaluator, an account without rows gives 0 here, not no
// result.
TEST(TaxByTaxPlanScheme, WorkedExamples) {
  const std::vector<SchemeCase> cases = {
      {"18 percent after a 10 percent discount",
       {{.percent = "18"}},
       Line(100, 10, 0, 10),
       {},
       162,
       100},
      {"an extra discount of 25",
       {{.percent = "18"}},
       Line(100, 10, 0, 10),
       {.extraDiscount = 25},
       157.5,
       100},
      {"the discount rounded to paise", {{.percent = "10"}}, Line(33.33, 1, 0, 10), {}, 3, 33.33},
      {"free goods taxed bear the discount",
       {{.percent = "10", .taxonfree = "-1"}},
       Line(100, 10, 2, 10),
       {},
       108,
       100},
      {"a tax per unit on the billed quantity, whatever the percent",
       {{.percent = "12", .taxinqty = "2.5"}},
       Line(100, 10, 5),
       {},
       25,
       100},
      {"a row without a tax per unit takes none from the row before",
       {{.percent = "0", .taxinqty = "2.5"}, {.percent = "10", .account = "102"}},
       Line(100, 10),
       {},
       125,
       100},
      {"a taxsur-3 row adds nothing",
       {{.percent = "18"}, {.percent = "5", .taxsur = "3"}},
       Line(100, 10),
       {},
       180,
       100},
      {"a taxsur-2 row on the first tax",
       {{.percent = "9"}, {.percent = "10", .taxsur = "2", .afterbefore = "0"}},
       Line(100, 10),
       {},
       99,
       100},
      {"LessPerOnAmt 10 on 1000",
       {{.percent = "10", .afterbefore = "0", .less = "10"}},
       Line(100, 10),
       {},
       90,
       100},
      {"a scheme-wise plan takes the scheme rate",
       {{.percent = "9", .schemewise = "1"}},
       Line(100, 10),
       {.schemeRate = 90},
       81,
       90},
      {"without a scheme-wise row the rate stays",
       {{.percent = "9"}},
       Line(100, 10),
       {.schemeRate = 90},
       90,
       100},
      {"an account without plan rows gives 0",
       {{.percent = "18"}},
       Line(100, 10),
       {.account = 5},
       0,
       100},
      {"the tax of one account: 40 of 180",
       {{.percent = "14"}, {.percent = "4", .account = "102"}},
       Line(100, 10),
       {.account = 102},
       40,
       100},
      {"no plan rows", {}, Line(100, 10), {}, kNone, 100},
  };
  for (const SchemeCase& c : cases) {
    TotalsDb db;
    StorePlan(db, c.plan);
    SchemeTaxResult r = TaxByTaxPlanScheme(db.ctx(), c.line, c.args);
    EXPECT_NEAR(Or(r.tax), c.tax, 1e-9) << c.what;
    EXPECT_EQ(r.rate, c.rate) << c.what;
  }
}

// Only showkot 2 adds extraOnAmount 50 to the base, giving 1050 x 10 percent = 105. showkot 1 or
// NULL leaves 1000 x 10 percent = 100.
TEST(TaxByTaxPlanScheme, ShowkotTwoAddsTheExtraOnAmount) {
  struct {
    const char* showkot;
    double tax;
  } const cases[] = {{"2", 105}, {"1", 100}, {"NULL", 100}};
  for (const auto& c : cases) {
    TotalsDb db;
    StorePlan(db, {{.percent = "10", .afterbefore = "0"}});
    // showkot is pasted in as an SQL literal, so "NULL" stores a null rather than text.
    db.exec(std::string("insert into parameter(showkot) values (") + c.showkot + ")");
    // The company and parameter are reloaded after the insert, so the evaluator works with the row
    // just written.
    db.ctx().openCompanyAndParameter();
    EXPECT_NEAR(Or(TaxByTaxPlanScheme(db.ctx(), Line(100, 10), {.extraOnAmount = 50}).tax), c.tax,
                1e-9)
        << "showkot " << c.showkot;
  }
  TotalsDb db;  // no parameter row at all: the extra amount is not added
  StorePlan(db, {{.percent = "10", .afterbefore = "0"}});
  EXPECT_NEAR(Or(TaxByTaxPlanScheme(db.ctx(), Line(100, 10), {.extraOnAmount = 50}).tax), 100,
              1e-9);
}

}  // namespace tax_plan_test
}  // namespace qz::text
