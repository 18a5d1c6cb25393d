// The figures the keyword resolver prints from a document's lines: case counts, the MRP total
// of a transfer-out and the eight sale footer totals, through the resolver itself.
#include "text/totals/keyword_figures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "text/keywords/resolver.h"
#include "totals_fixture.h"

namespace qz::text {
namespace keyword_figures_test {

using test::LineSpec;
using test::TotalsDb;

// A layout "REC" with the given case rules (SQL literals), open as the job's layout row.
void Layout(TotalsDb& db, const char* caseCalculation, const char* actualCases) {
  // The two case rules go in as SQL literals, so a caller passes "NULL" to leave a rule empty; the
  // record name 'REC' is the one the next line opens.
  db.exec(std::string("insert into distributionparameter(recordname,casecalculation,ActualCases) "
                      "values ('REC',") +
          caseCalculation + "," + actualCases + ")");
  // Opened after the insert, so the layout row the resolver functions read is the one just written
  // with this test's case rules.
  db.ctx().openLayoutRows("REC");
}

// One row of the CasesAndLooseUnits table: the layout's two case rules, the lines written to both
// documents and the figure both kinds must print.
struct CaseCountCase {
  const char* what;
  const char* caseCalculation;
  const char* actualCases;
  std::vector<LineSpec> lines;  // pno1 1: 12 a case; 2: -0.25; 3: no case size; 4: 0; 9: none
  Value expected;
};

// Worked: 24 + 30 = 54 units at 12 a case is 4 cases with 6 left, printed "4-6"; with ActualCases
// -1 only the 4 whole cases remain, as a number. No loose units also give a number: 12 free units
// with an empty quantity print 1.0, not "1-0".
TEST(CaseCountText, CasesAndLooseUnits) {
  const std::vector<CaseCountCase> cases = {
      {"24 and 30 at 12 a case: 4 cases and 6 loose",
       "0",
       "0",
       {{.qty = "24"}, {.qty = "30"}},
       Value("4-6")},
      {"the same counting whole cases only", "0", "-1", {{.qty = "24"}, {.qty = "30"}}, Value(4.0)},
      {"10 units of a quarter case each, and 24 at 12 a case",
       "0",
       "0",
       {{.pno1 = 2, .qty = "10"}, {.qty = "24"}},
       Value(4.5)},
      {"by whole cases: 24 at 12", "-1", "0", {{.qty = "20", .free = "4"}}, Value(2.0)},
      {"quantity, free and replaced units together",
       "0",
       "0",
       {{.qty = "20", .free = "3", .rep = "2"}},
       Value("2-1")},
      {"a return of 30 at 12: the loose units keep their sign",
       "0",
       "0",
       {{.qty = "-30"}},
       Value("-2--6")},
      {"lines without a case size count as loose units; the others still count",
       "0",
       "0",
       {{.qty = "24"}, {.pno1 = 3, .qty = "5"}, {.pno1 = 4, .qty = "2"}, {.pno1 = 9, .qty = "1"}},
       Value("2-8")},
      {"an empty quantity counts 0", "0", "0", {{.qty = "NULL", .free = "12"}}, Value(1.0)},
      {"a document without lines", "0", "0", {}, Value()},
      {"a layout without a case rule", "NULL", "0", {{.qty = "24"}}, Value()},
  };
  // Each case gets a fresh database, so one case's layout and lines never reach the next.
  for (const CaseCountCase& c : cases) {
    TotalsDb db;
    db.exec(
        "insert into product(pno1,noofcase) values (1,12),(2,-0.25),(3,NULL),(4,0);"
        "insert into sale(invno) values ('S1');insert into transferout(invno) values ('S1')");
    Layout(db, c.caseCalculation, c.actualCases);
    // l is a copy, so setting invno leaves the table intact; every line goes to both the sale and
    // the transfer-out 'S1', which is why both kinds must print the same figure.
    for (LineSpec l : c.lines) {
      l.invno = "'S1'";
      db.saleLine(l);
      db.transferOutLine(l);
    }
    EXPECT_EQ(CaseCountText(db.ctx(), "SALE", "S1"), c.expected) << c.what;
    EXPECT_EQ(CaseCountText(db.ctx(), "TOUT", "S1"), c.expected) << c.what;
  }
}

// The document number holds a quote, written in SQL as 'A''1', and 36 units at 12 must still come
// back as 3 cases. The kind must be "SALE" in that case, and an unknown number yields an empty
// Value.
TEST(CaseCountText, UnknownKindAndNumbers) {
  TotalsDb db;
  db.exec("insert into product(pno1,noofcase) values (1,12)");
  Layout(db, "0", "0");
  db.saleLine({.invno = "'A''1'", .qty = "36"});
  EXPECT_EQ(CaseCountText(db.ctx(), "SALE", "A'1"), Value(3.0));
  EXPECT_EQ(CaseCountText(db.ctx(), "sale", "A'1"), Value());
  EXPECT_EQ(CaseCountText(db.ctx(), "SALE", "A'2"), Value());
}

// T1 sums 4 × 12.5 + 3 × 10 = 80.00, and leading blanks on the number change nothing. T2 counts
// only its first line's 50. A document without lines still prints "0.00" rather than an empty
// value.
TEST(ToutMrpValue, MrpTimesQuantity) {
  TotalsDb db;
  db.transferOutLine({.invno = "'T1'", .pos = 1, .qty = "4", .mrp = "12.5"});
  db.transferOutLine({.invno = "'T1'", .pos = 2, .qty = "3", .mrp = "10"});
  db.transferOutLine({.invno = "'T2'", .pos = 1, .qty = "4", .mrp = "12.5"});
  db.transferOutLine({.invno = "'T2'", .pos = 2, .qty = "3", .mrp = "NULL"});
  EXPECT_EQ(ToutMrpValue(db.ctx(), "T1"), "80.00");
  EXPECT_EQ(ToutMrpValue(db.ctx(), "  T1"), "80.00");
  EXPECT_EQ(ToutMrpValue(db.ctx(), "T2"), "50.00");  // an empty MRP adds nothing
  EXPECT_EQ(ToutMrpValue(db.ctx(), "T3"), "0.00");
}

// One sale of 30 sold + 2 free + 1 replaced at MRP 150, and one transfer-out of 30, both read
// through a resolver built on TotalsKeywordFigures.
TEST(TotalsKeywordFigures, ThroughTheKeywordResolver) {
  TotalsDb db;
  db.exec(
      "insert into product(pno1,noofcase) values (1,12);"
      "insert into sale(invno) values ('S1'); insert into transferout(invno) values ('T1')");
  db.plan({.name = "GST 5%", .percent = "2.5", .account = "101"});
  db.plan({.name = "GST 5%", .order = 2, .percent = "2.5", .account = "102"});
  Layout(db, "0", "0");
  // 30 at 100 (MRP 150) less 5 %, 2 free, 1 replaced: the plan charges both rows on 2850.
  db.saleLine({.invno = "'S1'",
               .qty = "30",
               .free = "2",
               .rep = "1",
               .rate = "100",
               .mrp = "150",
               .discountper = "5",
               .discount = "150",
               .amount = "3000",
               .tax = "142.50",
               .taxper = "'GST 5%'"});
  db.transferOutLine({.invno = "'T1'", .qty = "30", .mrp = "150"});
  // services is handed to the resolver's constructor, so figures is set first; the resolver then
  // goes into the context that resolve() reads.
  KeywordServices services;
  services.figures = std::make_shared<TotalsKeywordFigures>();
  db.ctx().resolver = std::make_shared<TemplateKeywordResolver>(services);
  TextRow sale = db.header("sale", "invno", "'S1'");
  TextRow tout = db.header("transferout", "invno", "'T1'");
  struct {
    const char* keyword;
    const TextRow* row;
    Value expected;
  } const cases[] = {
      {"SALE->SALERPLTOTAL", &sale, Value("100.00")},
      {"SALE->SALERPLTOTALMRP", &sale, Value("150.00")},
      {"SALE->SALEMRPTOTAL", &sale, Value("4500.00")},
      {"SALE->SALEMRPTOTALFREE", &sale, Value("300.00")},
      {"SALE->SALEMRPTOTALWITHFREE", &sale, Value("4800.00")},
      {"SALE->SALEPRINTMRPTOTAL", &sale, Value("   2850.00")},
      {"SALE->SALEPRINTMRPTOTALFREE", &sale, Value("    300.00")},
      {"SALE->SALEPRINTMRPTOTALWITHFREE", &sale, Value("   2850.00")},
      {"SALE->TOTALCASES", &sale, Value("2-9")},  // 33 units at 12 a case
      {"TRANSFEROUT->TOTALCASES", &tout, Value("2-6")},
      {"TRANSFEROUT->TOUTMRPTOTAL", &tout, Value("4500.00")},
  };
  // Worked: MRP total 30 × 150 = 4500, free 2 × 150 = 300, together 4800; sale cases 33 units are
  // 2 cases and 9. Although width 20 is passed, the PRINT keywords come back right-aligned in ten
  // characters.
  for (const auto& c : cases)
    EXPECT_EQ(db.ctx().resolve(c.keyword, 20, *c.row), c.expected) << c.keyword;
}

}  // namespace keyword_figures_test
}  // namespace qz::text
