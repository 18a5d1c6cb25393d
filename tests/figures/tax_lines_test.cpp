/*
 * Exercises ZR_PrepareTaxCalProductWise and its QUZR form. Both fill the table temp4 with one row
 * per document line, or one per advance-tax document, and spread each plan row's on-amount, tax
 * and percent into slot columns chosen by tax account. Each test builds a fresh FiguresDb,
 * registers plan rows through Plan, adds lines through SaleLine or raw inserts, runs the fill and
 * reads temp4 back. Table-driven cases cover discounts, inclusive rates, MRP, free quantity and
 * rounding. Further tests cover document kinds, list parsing, plan caching and two concurrent jobs
 * on one file.
 */
#include "figures/tax_lines.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "figures/plan_walk.h"
#include "figures_fixture.h"

namespace qz::figures::test {
namespace tax_lines_test {

// One parameterised case: a plan, one line of invoice S1, and the column values the fill must
// produce for it.
struct LineCase {
  const char* what;
  std::vector<PlanSpec> plan;  // names filled in as "P"
  SaleLineSpec line;
  // expected string1, string2, string3, string5, string6, double1; empty double1: no row
  const char *s1, *s2, *s3, *s5, *s6, *d1;
};

// Builds a bare plan row with only order, account and percent set; the name stays unset until Plan
// stamps it, and every other column keeps the PlanSpec default.
PlanSpec Row(int order, int account, std::string percent) {
  PlanSpec p;
  p.order = order;
  p.account = account;
  p.percent = std::move(percent);
  return p;
}
// Sets the four columns that, in the cases below, decide a row's base. Taxonrate picks rate (1),
// MRP (2), inclusive (3) or the previous row's base (0). Calculateon and taxsur choose what
// earlier tax is added or taxed, and afterbefore 1 takes the discount percent off first.
PlanSpec With(PlanSpec p, std::string taxonrate, std::string calc, std::string taxsur,
              std::string ab) {
  p.taxonrate = std::move(taxonrate);
  p.calculateon = std::move(calc);
  p.taxsur = std::move(taxsur);
  p.afterbefore = std::move(ab);
  return p;
}
// The rows as the tax plan `name`.
void Plan(FiguresDb& f, const std::string& name, std::vector<PlanSpec> rows) {
  // Every row gets the same name, so together they form one plan that a line's taxper can point
  // at.
  for (PlanSpec& p : rows) {
    p.name = name;
    f.plan(p);
  }
}

// In these cases the slot follows the account: 102 fills string1, 103 string2, 101 string3, 104
// string5 and 105 string6, each written as on-amount|QUZ|tax|QUZ|percent. In the first case,
// quantity 10 at rate 100 is 1000, the 10 percent discount leaves 900, and 9 percent of 900 is 81
// for each half of GST. In the three-row inclusive case, 118 divided by 1.09 gives 108.26, and 9
// percent of that rounds to 9.74. The zero-percent row shows 118 with an empty tax.
const LineCase kLineCases[] = {
    {"CGST and SGST after a 10 percent discount",
     {With(Row(1, 101, "9"), "1", "2", "0", "1"), With(Row(2, 102, "9"), "1", "2", "0", "1")},
     {"10", "0", "100", "0", "0", "10"},
     "900.00|QUZ|81.00|QUZ|9", "", "900.00|QUZ|81.00|QUZ|9", "", "", "900"},
    {"discount not taken before the tax",
     {With(Row(1, 101, "9"), "1", "2", "0", "0"), With(Row(2, 102, "9"), "1", "2", "0", "0")},
     {"10", "0", "100", "0", "0", "10"},
     "1000.00|QUZ|90.00|QUZ|9", "", "1000.00|QUZ|90.00|QUZ|9", "", "", "1000"},
    {"two-row inclusive plan divides by 118",
     {With(Row(1, 101, "9"), "3", "2", "0", "0"), With(Row(2, 102, "9"), "3", "2", "0", "0")},
     {"1", "0", "0", "118", "0", "0"},
     "100.00|QUZ|9.00|QUZ|9", "", "100.00|QUZ|9.00|QUZ|9", "", "", "100"},
    {"the same rows in a three-row plan divide by 109 each",
     {With(Row(1, 101, "9"), "3", "2", "0", "0"), With(Row(2, 102, "9"), "3", "2", "0", "0"),
      With(Row(3, 104, "0"), "2", "2", "0", "0")},
     {"1", "0", "0", "118", "0", "0"},
     "108.26|QUZ|9.74|QUZ|9", "", "108.26|QUZ|9.74|QUZ|9", "118.00|QUZ||QUZ|0", "", "118"},
    {"the MRP override is taxed",
     {With(Row(1, 103, "5"), "2", "2", "0", "0")},
     {"1", "0", "0", "118", "120", "0"},
     "", "120.00|QUZ|6.00|QUZ|5", "", "", "", "120"},
    {"without an override the MRP is taxed",
     {With(Row(1, 103, "5"), "2", "2", "0", "0")},
     {"1", "0", "0", "118", "0", "0"},
     "", "118.00|QUZ|5.90|QUZ|5", "", "", "", "118"},
    {"one IGST row fills string2 only",
     {With(Row(1, 103, "18"), "1", "2", "0", "0")},
     {"1", "0", "100", "0", "0", "0"},
     "", "100.00|QUZ|18.00|QUZ|18", "", "", "", "100"},
    {"tax per quantity on the billed quantity into the specific-cess slot",
     [] { auto p = With(Row(1, 105, "0"), "1", "2", "0", "0"); p.taxinqty = "2.5"; return std::vector<PlanSpec>{p}; }(),
     {"4", "1", "10", "0", "0", "0"},
     "", "", "", "", "40.00|QUZ|10.00|QUZ|2.5", "40"},
    {"tax on the first tax",
     {With(Row(1, 101, "10"), "1", "2", "0", "0"), With(Row(2, 104, "1"), "1", "2", "2", "0")},
     {"1", "0", "100", "0", "0", "0"},
     "", "", "100.00|QUZ|10.00|QUZ|10", "10.00|QUZ|0.10|QUZ|1", "", "10"},
    {"calculateon 1 adds the line's earlier taxes",
     {With(Row(1, 101, "10"), "1", "2", "0", "0"), With(Row(2, 102, "5"), "1", "1", "0", "0")},
     {"1", "0", "100", "0", "0", "0"},
     "110.00|QUZ|5.50|QUZ|5", "", "100.00|QUZ|10.00|QUZ|10", "", "", "110"},
    {"taxsur 3 shows no tax and adds none",
     {With(Row(1, 101, "5"), "1", "2", "3", "0"), With(Row(2, 102, "5"), "1", "1", "0", "0")},
     {"1", "0", "100", "0", "0", "0"},
     "100.00|QUZ|5.00|QUZ|5", "", "100.00|QUZ||QUZ|5", "", "", "100"},
    {"a Null percent leaves tax and percent empty and adds nothing",
     {With(Row(1, 101, "NULL"), "1", "2", "0", "0"), With(Row(2, 102, "5"), "1", "1", "0", "0")},
     {"1", "0", "100", "0", "0", "0"},
     "100.00|QUZ|5.00|QUZ|5", "", "100.00|QUZ||QUZ|", "", "", "100"},
    {"a fully free line has no row",
     {With(Row(1, 101, "5"), "1", "2", "0", "0")},
     {"0", "5", "100", "0", "0", "0"},
     "", "", "", "", "", ""},
    {"half a paisa of tax rounds up",
     {With(Row(1, 103, "5"), "1", "2", "0", "0")},
     {"1", "0", "100.5", "0", "0", "0"},
     "", "100.50|QUZ|5.03|QUZ|5", "", "", "", "100.5"},
    {"half a paisa of on-amount rounds up",
     {With(Row(1, 103, "10"), "1", "2", "0", "0")},
     {"1", "0", "1.005", "0", "0", "0"},
     "", "1.01|QUZ|0.10|QUZ|10", "", "", "", "1.01"},
    {"calculateon 3 with taxsur 1 adds the carried amount",
     {With(Row(1, 101, "10"), "1", "2", "0", "0"), With(Row(2, 102, "5"), "1", "3", "1", "0")},
     {"1", "0", "100", "0", "0", "0"},
     "110.00|QUZ|5.50|QUZ|5", "", "100.00|QUZ|10.00|QUZ|10", "", "", "110"},
    {"calculateon 3 with taxsur 2 taxes the carried amount alone",
     {With(Row(1, 101, "10"), "1", "2", "0", "0"), With(Row(2, 102, "5"), "1", "3", "2", "0")},
     {"1", "0", "100", "0", "0", "0"},
     "10.00|QUZ|0.50|QUZ|5", "", "100.00|QUZ|10.00|QUZ|10", "", "", "10"},
    {"the less-percent comes off the amount before the tax",
     [] { auto p = With(Row(1, 103, "18"), "1", "2", "0", "0"); p.less = "10"; return std::vector<PlanSpec>{p}; }(),
     {"1", "0", "100", "0", "0", "0"},
     "", "90.00|QUZ|16.20|QUZ|18", "", "", "", "90"},
    {"an inclusive row takes the tax out of the MRP override",
     {With(Row(1, 103, "20"), "3", "2", "0", "0")},
     {"1", "0", "0", "118", "120", "0"},
     "", "100.00|QUZ|20.00|QUZ|20", "", "", "", "100"},
    {"a negative percent gives no tax and keeps the taxable amount before it",
     {With(Row(1, 103, "18"), "1", "2", "0", "0"), With(Row(2, 104, "-5"), "1", "2", "0", "0")},
     {"1", "0", "100", "0", "0", "0"},
     "", "100.00|QUZ|18.00|QUZ|18", "", "100.00|QUZ||QUZ|-5", "", "100"},
    {"the net and rupee discounts come off with the discount percent",
     {With(Row(1, 101, "9"), "1", "2", "0", "1")},
     {"10", "0", "100", "0", "0", "10", "0", "20", "30"},
     "", "", "850.00|QUZ|76.50|QUZ|9", "", "", "850"},
    {"a tax of exactly half a paisa rounds away from zero",
     {With(Row(1, 103, "10"), "1", "2", "0", "0")},
     {"1", "0", "26.75", "0", "0", "0"},
     "", "26.75|QUZ|2.68|QUZ|10", "", "", "", "26.75"},
    {"a stored percent keeps its own digits",
     {With(Row(1, 103, "2.5"), "1", "2", "0", "0")},
     {"1", "0", "100", "0", "0", "0"},
     "", "100.00|QUZ|2.50|QUZ|2.5", "", "", "", "100"},
};

// Runs FillsTheSlotsOfTheLine once for each entry of kLineCases.
class TaxLineExamples : public ::testing::TestWithParam<LineCase> {};

TEST_P(TaxLineExamples, FillsTheSlotsOfTheLine) {
  const LineCase& c = GetParam();
  FiguresDb f;
  Plan(f, "P", c.plan);
  SaleLine(f, "S1", 1, 7, "P", c.line);
  // The list is written as SQL-quoted numbers, the way they appear inside an in-list; kind 0 reads
  // the sale lines.
  ZR_PrepareTaxCalProductWise(f.conn(), "'S1'", 0);
  auto rows = f.rows("select * from temp4");
  // An empty expected double1 means the line yields no taxable amount, as with the fully free line
  // of quantity 0. Such a line must leave temp4 empty rather than write a row of zeros.
  if (std::string(c.d1).empty()) {
    EXPECT_TRUE(rows.empty()) << c.what;
    return;
  }
  // Exactly one row is expected, because every case has a single line.
  ASSERT_EQ(rows.size(), 1u) << c.what;
  auto& r = rows[0];
  EXPECT_EQ(r["invno"], "S1");
  EXPECT_EQ(r["string1"], c.s1) << c.what;
  EXPECT_EQ(r["string2"], c.s2) << c.what;
  EXPECT_EQ(r["string3"], c.s3) << c.what;
  EXPECT_EQ(r["string5"], c.s5) << c.what;
  EXPECT_EQ(r["string6"], c.s6) << c.what;
  // string4 carries the line's batch number, and double2 the product number 7 passed to SaleLine;
  // double3 is the line position, 1 here.
  EXPECT_EQ(r["string4"], "B1");
  EXPECT_EQ(r["double1"], c.d1) << c.what;
  EXPECT_EQ(r["double2"], "7");
  EXPECT_EQ(r["double3"], "1");
}

INSTANTIATE_TEST_SUITE_P(Examples, TaxLineExamples, ::testing::ValuesIn(kLineCases));

// With quantity 4, free 1 and rate 10 at 5 percent, a Null taxonfree taxes all 5 units (50 and
// 2.50), while 0 taxes only the 4 billed units (40 and 2.00). Null must therefore not be read as
// false.
TEST(TaxLines, FreeQuantityCountsWhenTaxOnFreeIsNullButNotWhenFalse) {
  for (auto [flag, expected] : {std::pair{"NULL", "50.00|QUZ|2.50|QUZ|5"},
                                std::pair{"0", "40.00|QUZ|2.00|QUZ|5"}}) {
    FiguresDb f;
    PlanSpec p = With(Row(1, 103, "5"), "1", "2", "0", "0");
    p.taxonfree = flag;
    Plan(f, "P", {p});
    SaleLine(f, "S1", 1, 7, "P", {"4", "1", "10", "0", "0", "0"});
    ZR_PrepareTaxCalProductWise(f.conn(), "'S1'", 0);
    auto rows = f.rows("select string2 from temp4");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["string2"], expected) << flag;
  }
}

TEST(TaxLines, IdenticalLinesGetIdenticalSlotsAndNothingCarriesAcrossLines) {
  FiguresDb f;
  Plan(f, "P", {With(Row(1, 101, "10"), "1", "2", "0", "0"),
                With(Row(2, 102, "5"), "1", "1", "0", "0")});
  // A plan row of taxonrate 0 keeps the base of the row before it in its line only.
  Plan(f, "Q", {With(Row(1, 103, "1"), "0", "2", "0", "0")});
  SaleLine(f, "S1", 1, 7, "P", {"1", "0", "100", "0", "0", "0"});
  SaleLine(f, "S1", 2, 7, "P", {"1", "0", "100", "0", "0", "0"});
  SaleLine(f, "S1", 3, 8, "Q", {"1", "0", "100", "0", "0", "0"});
  ZR_PrepareTaxCalProductWise(f.conn(), "'S1'", 0);
  auto rows = f.rows("select * from temp4 order by double3");
  ASSERT_EQ(rows.size(), 2u);  // the third line's base starts at 0: no taxable amount, no row
  EXPECT_EQ(rows[0]["string1"], rows[1]["string1"]);
  EXPECT_EQ(rows[0]["string3"], rows[1]["string3"]);
  EXPECT_EQ(rows[1]["string1"], "110.00|QUZ|5.50|QUZ|5");
}

TEST(TaxLines, ALineWithoutPlanRowsIsSkippedAloneAndLaterLinesGoOn) {
  FiguresDb f;
  Plan(f, "P", {With(Row(1, 103, "5"), "1", "2", "0", "0")});
  SaleLine(f, "S1", 1, 1, "P");
  SaleLine(f, "S1", 2, 2, "P");
  SaleLine(f, "S1", 3, 3, "NO PLAN");
  SaleLine(f, "S1", 4, 4, "P");
  ZR_PrepareTaxCalProductWise(f.conn(), "'S1'", 0);
  auto rows = f.rows("select double2 from temp4 order by double3");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2]["double2"], "4");
}

// Each call empties temp4 before filling it, so the second call leaves only S2's row. S9 has no
// lines and adds nothing to the third call.
TEST(TaxLines, EveryCallEmptiesTheTableAndOneOrSeveralNumbersReadTheSameLines) {
  FiguresDb f;
  Plan(f, "P", {With(Row(1, 103, "5"), "1", "2", "0", "0")});
  SaleLine(f, "S1", 1, 1, "P");
  SaleLine(f, "S2", 1, 2, "P");
  SaleLine(f, "S3", 1, 3, "P");
  ZR_PrepareTaxCalProductWise(f.conn(), "'S1','S2','S3'", 0);
  EXPECT_EQ(f.rows("select * from temp4").size(), 3u);
  ZR_PrepareTaxCalProductWise(f.conn(), "'S2'", 0);
  auto rows = f.rows("select * from temp4");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["invno"], "S2");
  ZR_PrepareTaxCalProductWise(f.conn(), "'S2','S9'", 0);
  EXPECT_EQ(f.rows("select * from temp4").size(), 1u);
}

// The list with a closing parenthesis must match no document rather than widen the filter.
// Apostrophes in the plan name and the batch number must survive as data.
TEST(TaxLines, BadInputIsBoundAndNeverReachesAnotherDocument) {
  FiguresDb f;
  Plan(f, "O''Brien 5%", {With(Row(1, 103, "5"), "1", "2", "0", "0")});
  f.exec("insert into saledetail(invno,recpos,pno1,batchno,quantity,rate,taxper) values "
         "('S1',1,1,'B''1',1,100,'O''Brien 5%'),('S2',1,2,'B2',NULL,NULL,'O''Brien 5%')");
  // If this text were pasted into the query, it would select both S1 and S2; the test expects
  // nothing.
  ZR_PrepareTaxCalProductWise(f.conn(), "'S1') or ('1'='1", 0);
  EXPECT_TRUE(f.rows("select * from temp4").empty());
  ZR_PrepareTaxCalProductWise(f.conn(), "'S1'", 0);
  auto rows = f.rows("select * from temp4");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["string4"], "B'1");
  EXPECT_EQ(rows[0]["string2"], "100.00|QUZ|5.00|QUZ|5");
  ZR_PrepareTaxCalProductWise(f.conn(), "'S2'", 0);  // Null quantity and rate: no amount
  EXPECT_TRUE(f.rows("select * from temp4").empty());
  ZR_PrepareTaxCalProductWise(f.conn(), "'NOPE'", 0);
  EXPECT_TRUE(f.rows("select * from temp4").empty());
}

// Every document kind of the tax-line numbering reads its own line table and columns.
struct KindCase {
  // Type is the document kind in the tax-line numbering, and subType picks a variant within kind
  // 2. List is passed exactly as given: quoted for text numbers, bare for numeric ones.
  int type, subType;
  const char* list;
  const char* insert;
  const char* expected;  // string2: on-amount|tax|percent of an 18 % IGST row on quantity x rate
};
// Each insert puts one line of quantity 2 at rate 50 under plan IG into a different detail table.
// Each table uses its own column names for number, position, quantity, rate and tax plan, so every
// kind must give 2 x 50 = 100 and 18 percent of it.
const KindCase kKinds[] = {
    {0, 0, "'D1'", "insert into saledetail(invno,recpos,pno1,batchno,quantity,rate,taxper) values ('D1',1,9,'B',2,50,'IG')", "100.00|QUZ|18.00|QUZ|18"},
    {1, 0, "'D1'", "insert into transferoutdetail(invno,recpos,pno1,batchno,quantity,rate,taxper) values ('D1',1,9,'B',2,50,'IG')", "100.00|QUZ|18.00|QUZ|18"},
    {2, 0, "'D1'", "insert into purchasedetail(sno,AutoInc,pno1,batchno,qtybilled,purchaserate,taxper) values ('D1',1,9,'B',2,50,'IG')", "100.00|QUZ|18.00|QUZ|18"},
    {2, 1, "'D1'", "insert into purrevchargedetail(sno,ProductPos,pno1,batchno,invtype,quantity,purchaserate,Taxplan) values ('D1',1,9,'B','PUR',2,50,'IG')", "100.00|QUZ|18.00|QUZ|18"},
    {2, 2, "'D1'", "insert into voucherrevchargedetail(sno,ProductPos,pno1,batchno,invtype,quantity,purchaserate,taxplan) values ('D1',1,9,'B','vhr',2,50,'IG')", "100.00|QUZ|18.00|QUZ|18"},
    {3, 0, "'D1'", "insert into transferindetail(sno,AutoInc,pno1,batchno,qtybilled,purchaserate,taxper) values ('D1',1,9,'B',2,50,'IG')", "100.00|QUZ|18.00|QUZ|18"},
    {4, 0, "'D1'", "insert into creditdetail(creditno,AutoInc,pno1,batchno,quantity,rate1,taxtype) values ('D1',1,9,'B',2,50,'IG')", "100.00|QUZ|18.00|QUZ|18"},
    {5, 0, "'D1'", "insert into debitdetail(creditno,AutoInc,pno1,batchno,quantity,rate1,taxtype) values ('D1',1,9,'B',2,50,'IG')", "100.00|QUZ|18.00|QUZ|18"},
    {8, 0, "'D1'", "insert into packdetail(invno,recpos,pno1,batchno,quantity,rate,taxper) values ('D1',1,9,'B',2,50,'IG')", "100.00|QUZ|18.00|QUZ|18"},
    {9, 0, "'D1'", "insert into challandetail(sno,AutoInc,pno1,batchno,qtybilled,purchaserate,taxper) values ('D1',1,9,'B',2,50,'IG')", "100.00|QUZ|18.00|QUZ|18"},
    {10, 0, "'D1'", "insert into sampledetail(invno,RecPos,pno1,batchno,quantity,rate,taxper) values ('D1',1,9,'B',2,50,'IG')", "100.00|QUZ|18.00|QUZ|18"},
    {11, 0, "5", "insert into orderindetail(sno,autoinc,pno1,batchno,quantity,free,rate,taxper) values (5,1,9,'B',2,3,50,'IG')", "100.00|QUZ|18.00|QUZ|18"},
    {12, 0, "5", "insert into companyorderdetail(sno,AutoInc,pno1,batchno,quantity,rate,taxper) values (5,1,9,'B',2,50,'IG')", "100.00|QUZ|18.00|QUZ|18"},
    {13, 0, "5", "insert into replaceindetail(creditno,AutoInc,pno1,batchno,quantity,rate1,taxtype) values (5,1,9,'B',2,50,'IG')", "100.00|QUZ|18.00|QUZ|18"},
    {14, 0, "5", "insert into replaceoutdetail(invno,AutoInc,pno1,batchno,quantity,rate,taxper) values (5,1,9,'B',2,50,'IG')", "100.00|QUZ|18.00|QUZ|18"},
    {15, 0, "'D1'", "insert into Quotationdetail(invno,AutoInc,pno1,batchno,quantity,rate,taxper) values ('D1',1,9,'B',2,50,'IG')", "100.00|QUZ|18.00|QUZ|18"},
};

class TaxLineKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(TaxLineKinds, ReadsTheLinesOfItsKind) {
  const KindCase& c = GetParam();
  FiguresDb f;
  // A taxonfree of 0 keeps free quantity out. This matters for kind 11, whose line has 3 free
  // units: if they were counted, the on-amount would be (2 + 3) x 50 = 250.
  PlanSpec p = With(Row(1, 103, "18"), "1", "2", "0", "0");
  p.taxonfree = "0";
  Plan(f, "IG", {p});
  f.exec(c.insert);
  // Only the voucher reverse-charge variant gets kVoucherRevChargeCondition as its extra filter;
  // every other kind passes an empty one.
  ZR_PrepareTaxCalProductWise(f.conn(), c.list, static_cast<int>(c.type), c.subType,
                              c.subType == 2 ? kVoucherRevChargeCondition : "");
  auto rows = f.rows("select * from temp4");
  ASSERT_EQ(rows.size(), 1u) << "type " << c.type << "/" << c.subType;
  EXPECT_EQ(rows[0]["string2"], c.expected) << "type " << c.type << "/" << c.subType;
  EXPECT_EQ(rows[0]["double3"], "1");
}

INSTANTIATE_TEST_SUITE_P(Kinds, TaxLineKinds, ::testing::ValuesIn(kKinds));

// For a numeric kind the list is split on commas, and any item that is not a number is dropped. So
// "6 or 1=1" is discarded and only document 5 is read, even though document 6 also has a matching
// line.
TEST(TaxLines, BareListsOfNumericKindsLeaveOutItemsThatAreNoNumbers) {
  FiguresDb f;
  Plan(f, "IG", {With(Row(1, 103, "18"), "1", "2", "0", "0")});
  f.exec("insert into replaceoutdetail(invno,AutoInc,pno1,batchno,quantity,rate,taxper) values "
         "(5,1,9,'B',2,50,'IG'),(6,2,9,'B',2,50,'IG')");
  ZR_PrepareTaxCalProductWise(f.conn(), "5,6 or 1=1", 14);
  auto rows = f.rows("select invno from temp4");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["invno"], "5");
}

// Kind 6 reads money headers and only their advancetax rows of invtype MRT, so M2's VHR row is
// left out. Each document gives one row, and each slot holds five parts: on-amount, tax, percent
// and two name parts. string4, string5 and string6 come from the product name, the name of the
// state of supply and prodpack, and double2 is the product code 50.
TEST(TaxLines, AdvanceTaxGivesOneRowPerDocumentWithItsOwnSlots) {
  FiguresDb f;
  f.exec(
      "insert into product(pno1,pname,prodpack) values (50,'Advance goods','3004');"
      "insert into StateMaster(StateCode,StateName) values ('27','Maharashtra');"
      "insert into money(mno,autoinc,ProductCode,StateOfSupply) values ('M1',1,50,'27'),"
      "('M2',2,50,'27');"
      "insert into advancetax(mno,invtype,AccountNo,OnAmount,TaxAmount,TaxPercent) values "
      "('M1','MRT',103,1000,180,18),('M2','MRT',101,500,45,9),('M2','MRT',102,500,45,9),"
      "('M2','VHR',103,1,1,1);");
  ZR_PrepareTaxCalProductWise(f.conn(), "'M1','M2'", 6);
  auto rows = f.rows("select * from temp4 order by invno");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["invno"], "M1");
  EXPECT_EQ(rows[0]["string2"], "1000|QUZ|180|QUZ|18|QUZ|IGST|QUZ|IGST");
  EXPECT_EQ(rows[0]["string1"], "");
  EXPECT_EQ(rows[0]["string4"], "Advance goods");
  EXPECT_EQ(rows[0]["string5"], "Maharashtra");
  EXPECT_EQ(rows[0]["string6"], "3004");
  EXPECT_EQ(rows[0]["double1"], "1000");
  EXPECT_EQ(rows[0]["double2"], "50");
  // M2 has separate rows on accounts 101 and 102, and they land in string3 and string1 of the same
  // single row.
  EXPECT_EQ(rows[1]["string3"], "500|QUZ|45|QUZ|9|QUZ|CGST 9%|QUZ|CGST");
  EXPECT_EQ(rows[1]["string1"], "500|QUZ|45|QUZ|9|QUZ|SGST 9%|QUZ|SGST");
  EXPECT_EQ(rows[1]["string2"], "");
}

// Receipts, vouchers and manual journals read their own header and their own advance-tax rows;
// the last row of a GST type stands, and cess rows fill no slot.
struct AdvanceKind {
  int type;
  const char *header, *invtype, *other;
};
const AdvanceKind kAdvanceKinds[] = {
    {6, "money", "MRT", "VHR"}, {7, "voucher", "VHR", "MJRL"}, {777, "Mjournal", "MJRL", "MRT"}};

// In each kind the header has no state of supply, so string5 stays empty. The row under another
// kind's invtype, on account 101, would otherwise fill string3, which must stay empty.
TEST(TaxLines, EveryAdvanceTaxKindReadsItsOwnRows) {
  for (const AdvanceKind& k : kAdvanceKinds) {
    FiguresDb f;
    f.exec(std::string("insert into product(pno1,pname,prodpack) values (50,'Goods','3004');"
                       "insert into ") + k.header +
           "(mno,autoinc,ProductCode) values ('A1',1,50);"
           "insert into advancetax(mno,invtype,AccountNo,OnAmount,TaxAmount,TaxPercent) values "
           "('A1','" + k.invtype + "',103,100,18,18),('A1','" + k.invtype + "',103,200,36,18),"
           "('A1','" + k.invtype + "',104,200,2,1),('A1','" + k.other + "',101,9,9,9)");
    // Kind 777 reads Mjournal headers and their MJRL rows.
    ZR_PrepareTaxCalProductWise(f.conn(), "'A1'", k.type);
    auto rows = f.rows("select * from temp4");
    ASSERT_EQ(rows.size(), 1u) << k.header;
    EXPECT_EQ(rows[0]["string2"], "200|QUZ|36|QUZ|18|QUZ|IGST|QUZ|IGST") << k.header;
    EXPECT_EQ(rows[0]["string3"], "") << k.header;
    EXPECT_EQ(rows[0]["string4"], "Goods") << k.header;
    EXPECT_EQ(rows[0]["string5"], "") << k.header;
    EXPECT_EQ(rows[0]["string6"], "3004") << k.header;
    EXPECT_EQ(rows[0]["double1"], "200") << k.header;
  }
}

// Passing the same TaxPlanCache to both calls lets the second call reuse the plan rows read by the
// first. So twenty lines over two calls cost a single plan read, and temp4 still holds only the
// second call's 20 rows.
TEST(TaxLines, PlanRowsAreReadOncePerJobNotOncePerLine) {
  FiguresDb f;
  Plan(f, "IG", {With(Row(1, 103, "18"), "1", "2", "0", "0")});
  for (int i = 1; i <= 20; ++i) SaleLine(f, "S1", i, i, "IG");
  TaxPlanCache cache;
  ZR_PrepareTaxCalProductWise(f.conn(), "'S1'", 0, 0, "", &cache);
  ZR_PrepareTaxCalProductWise(f.conn(), "'S1'", 0, 0, "", &cache);
  EXPECT_EQ(cache.planReads(), 1);
  EXPECT_EQ(f.rows("select * from temp4").size(), 20u);
}

// The QUZR form: three slots, four decimals, no tax per quantity.
TEST(TaxLinesQuzr, WritesThreeSlotsWithFourDecimals) {
  FiguresDb f;
  // The cess row on account 104 has a tax per quantity of 2, which the QUZR form must not apply.
  PlanSpec cess = With(Row(3, 104, "1"), "1", "2", "0", "1");
  cess.taxinqty = "2";
  Plan(f, "P", {With(Row(1, 101, "9"), "1", "2", "0", "1"),
                With(Row(2, 102, "9"), "1", "2", "0", "1"), cess});
  SaleLine(f, "S1", 1, 7, "P", {"10", "0", "100", "0", "0", "10"});
  SaleLine(f, "S2", 1, 7, "P", {"10", "0", "100", "0", "0", "10"});
  SaleLine(f, "S3", 1, 7, "P", {"10", "0", "100", "0", "0", "10"});
  // All three invoices go through one call, and each gets its own row with 900, which is 1000 less
  // 10 percent. The cess row reaches neither string5 nor string6; the test expects the text <null>
  // in both.
  ZR_PrepareTaxCalProductWise_QUZR(f.conn(), "'S1','S2','S3'");
  auto rows = f.rows("select * from temp4");
  ASSERT_EQ(rows.size(), 3u);
  for (auto& r : rows) {
    EXPECT_EQ(r["string1"], "900.0000|QUZ|81.0000|QUZ|9");
    EXPECT_EQ(r["string3"], "900.0000|QUZ|81.0000|QUZ|9");
    EXPECT_EQ(r["string2"], "");
    EXPECT_EQ(r["string5"], "<null>");
    EXPECT_EQ(r["string6"], "<null>");
    EXPECT_EQ(r["double1"], "900");
  }
}

// The QUZR form line by line: string1 to string3 with four decimals, double1; no cess slots.
struct QuzrLineCase {
  const char* what;
  std::vector<PlanSpec> plan;
  SaleLineSpec line;
  const char *s1, *s2, *s3, *d1;  // empty d1: no row
};
// In the rounding case, 10 percent of 1.0005 is 0.10005, which rounds to 0.1001 at four decimals.
// The tax-per-quantity case taxes 40 at 18 percent, giving 7.2, and ignores the 2.5 per unit. In
// the cess case, the row on account 104 shows in no slot, but its tax of 10 is still added to the
// next row's base, making 110.
const QuzrLineCase kQuzrLines[] = {
    {"a tax per quantity leaves the percent tax",
     [] { auto p = With(Row(1, 103, "18"), "1", "2", "0", "0"); p.taxinqty = "2.5"; return std::vector<PlanSpec>{p}; }(),
     {"4", "1", "10", "0", "0", "0"}, "", "40.0000|QUZ|7.2000|QUZ|18", "", "40"},
    {"calculateon 1 adds the line's earlier taxes",
     {With(Row(1, 101, "10"), "1", "2", "0", "0"), With(Row(2, 102, "5"), "1", "1", "0", "0")},
     {"1", "0", "100", "0", "0", "0"},
     "110.0000|QUZ|5.5000|QUZ|5", "", "100.0000|QUZ|10.0000|QUZ|10", "110"},
    {"a cess row fills no slot but its tax is carried",
     {With(Row(1, 104, "10"), "1", "2", "0", "0"), With(Row(2, 102, "5"), "1", "1", "0", "0")},
     {"1", "0", "100", "0", "0", "0"}, "110.0000|QUZ|5.5000|QUZ|5", "", "", "110"},
    {"a stored percent keeps its own digits", {With(Row(1, 103, "2.5"), "1", "2", "0", "0")},
     {"1", "0", "100", "0", "0", "0"}, "", "100.0000|QUZ|2.5000|QUZ|2.5", "", "100"},
    {"half of the fourth decimal rounds away from zero",
     {With(Row(1, 103, "10"), "1", "2", "0", "0")}, {"1", "0", "1.0005", "0", "0", "0"}, "",
     "1.0005|QUZ|0.1001|QUZ|10", "", "1.0005"},
    {"a fully free line has no row", {With(Row(1, 103, "5"), "1", "2", "0", "0")},
     {"0", "5", "100", "0", "0", "0"}, "", "", "", ""},
};

TEST(TaxLinesQuzr, LineExamples) {
  for (const QuzrLineCase& c : kQuzrLines) {
    FiguresDb f;
    Plan(f, "P", c.plan);
    SaleLine(f, "S1", 1, 7, "P", c.line);
    ZR_PrepareTaxCalProductWise_QUZR(f.conn(), "'S1'");
    auto rows = f.rows("select * from temp4");
    if (std::string(c.d1).empty()) {
      EXPECT_TRUE(rows.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(rows.size(), 1u) << c.what;
    EXPECT_EQ(rows[0]["string1"], c.s1) << c.what;
    EXPECT_EQ(rows[0]["string2"], c.s2) << c.what;
    EXPECT_EQ(rows[0]["string3"], c.s3) << c.what;
    EXPECT_EQ(rows[0]["string5"], "<null>") << c.what;
    EXPECT_EQ(rows[0]["string6"], "<null>") << c.what;
    EXPECT_EQ(rows[0]["double1"], c.d1) << c.what;
  }
}

TEST(TaxLinesQuzr, ALineWithoutPlanRowsIsSkippedAloneAndInclusiveLinesShareTheDivisor) {
  FiguresDb f;
  Plan(f, "P", {With(Row(1, 101, "6"), "3", "2", "0", "0"),
                With(Row(2, 102, "6"), "3", "2", "0", "0")});
  SaleLine(f, "S1", 1, 1, "P", {"1", "0", "0", "112", "0", "0"});
  SaleLine(f, "S1", 2, 2, "NONE");
  SaleLine(f, "S1", 3, 3, "P", {"1", "0", "0", "112", "0", "0"});
  SaleLine(f, "S1", 4, 4, "P", {"1", "0", "0", "112", "0", "0"});
  ZR_PrepareTaxCalProductWise_QUZR(f.conn(), "'S1'", 0, 0, "", nullptr, Value(2));
  auto rows = f.rows("select * from temp4 order by double3");
  ASSERT_EQ(rows.size(), 3u);
  for (auto& r : rows) EXPECT_EQ(r["string1"], "100.00|QUZ|6.00|QUZ|6");
}

// Two threads, each on its own connection, fill temp4 for their own invoice fifteen times, each
// time inside a transaction, and read it back before committing. The job only passes if temp4's
// rows stay with the connection that wrote them.
TEST(TaxLines, TwoJobsOnOneDatabaseNeverReadEachOthersRows) {
  FiguresDb f;
  Plan(f, "IG", {With(Row(1, 103, "18"), "1", "2", "0", "0")});
  for (int i = 1; i <= 5; ++i) {
    SaleLine(f, "A", i, i, "IG");
    SaleLine(f, "B", i, i, "IG");
  }
  std::atomic<int> foreign{0}, reads{0};
  auto job = [&](const std::string& mine) {
    auto conn = db::Connection::open(f.file());
    for (int n = 0; n < 15; ++n) {
      db::Transaction t(*conn);
      ZR_PrepareTaxCalProductWise(*conn, "'" + mine + "'", 0);
      db::Recordset rs = conn->query("select invno from temp4");
      for (; !rs.eof(); rs.moveNext()) {
        ++reads;
        if (rs.field("invno").textOrEmpty() != mine) ++foreign;
      }
      t.commit();
    }
  };
  std::thread a(job, "A"), b(job, "B");
  a.join();
  b.join();
  // Each of 2 jobs makes 15 passes over 5 lines, giving 150 reads, and not one of them may name
  // the other job's invoice.
  EXPECT_EQ(reads.load(), 2 * 15 * 5);
  EXPECT_EQ(foreign.load(), 0);
}

}  // namespace tax_lines_test
}  // namespace qz::figures::test
