// The footer totals over one document of each family, and the catalogue of footer keywords.
// Every expected text is worked out by hand from the rows written below.
#include "text/totals/footer_totals.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/field_print.h"
#include "totals_fixture.h"

namespace qz::text {
namespace footer_totals_test {

using figures::DocKind;
using test::LineSpec;
using test::TotalsDb;

TEST(FooterKeywords, OneEntryPerKeywordAndProcedure) {
  const std::vector<FooterKeyword>& all = FooterKeywords();
  EXPECT_EQ(all.size(), 54u);
  std::set<std::string_view> keywords, procedures;
  int resolver = 0;
  for (const FooterKeyword& k : all) {
    EXPECT_TRUE(keywords.insert(k.keyword).second) << k.keyword;
    EXPECT_TRUE(procedures.insert(k.procedure).second) << k.procedure;
    EXPECT_EQ(FindFooterKeyword(k.keyword), &k) << k.keyword;
    if (k.callers & kKeywordResolver) ++resolver;
  }
  EXPECT_EQ(resolver, 8);
}

TEST(FooterKeywords, MatchedUpperCasedExactlyForEachCaller) {
  struct {
    const char* keyword;
    FooterCaller caller;
    const char* procedure;  // nullptr: no arm
  } const cases[] = {
      {"salemrptotal", kFooterTemplate, "FooterSaleMrpTotal"},
      {"SaleOnAmtTotalTaxFree", kReturnsFooter, "FooterSaleOnAmtTotalTaxFree"},
      {" SALEMRPTOTAL", kFooterTemplate, nullptr},
      {"SALEMRPTOTAL ", kFooterTemplate, nullptr},
      {"SALERPLTOTAL", kFooterTemplate, "FooterSaleRplTotal"},
      {"SALERPLTOTAL", kReturnsFooter, nullptr},
      {"SALERPLTOTALMRP", kReturnsFooter, nullptr},
      {"SALEPRINTMRPTOTAL", kKeywordResolver, "FooterSalePrintMrpTotal"},
      {"SALEONAMTTOTAL", kKeywordResolver, nullptr},
      {"TOTALCASES", kFooterTemplate, nullptr},
  };
  for (const auto& c : cases) {
    const FooterKeyword* k = FindFooterKeyword(c.keyword, c.caller);
    if (!c.procedure) {
      EXPECT_EQ(k, nullptr) << c.keyword;
      continue;
    }
    ASSERT_NE(k, nullptr) << c.keyword;
    EXPECT_EQ(k->procedure, c.procedure);
  }
  EXPECT_FALSE(IsNumberTotal(*FindFooterKeyword("SALEPRINTGROUPAMT")));
  EXPECT_TRUE(IsNumberTotal(*FindFooterKeyword("SALEPRINTCASESTOTAL")));
}

// Products, groups, makers, batch stock and three tax plans:
//   "GST 5%"  two rows, CGST 2.5 and SGST 2.5 on rate x quantity after discount, free goods
//   untaxed; "MRP 18"  one row, 18 percent inside the MRP; "IGST 12" one row on rate x quantity
//   after discount, free goods taxed.
void Masters(TotalsDb& db) {
  db.exec(
      "insert into party(pcode,pname,prefby) values (501,'Acme Pharmaceuticals Ltd','ACMEPHARMA'),"
      "(502,'Zed Labs','ZED');"
      "insert into [group](groupname) values ('TABLETS'),('SYRUP');"
      "insert into product(pno1,pname,groupname,company,noofcase) values "
      "(1,'Paracetamol 500','TABLETS',501,12),(2,'Cough Syrup','SYRUP',502,-2),"
      "(3,'Bandage',NULL,NULL,NULL);"
      "insert into stock(pno1,batchno,traderate) values (1,'B1',80),(2,'B2',40);");
  db.plan({.name = "GST 5%", .order = 1, .percent = "2.5", .account = "101"});
  db.plan({.name = "GST 5%", .order = 2, .percent = "2.5", .account = "102"});
  db.plan(
      {.name = "MRP 18", .percent = "18", .account = "103", .taxonrate = "3", .afterbefore = "0"});
  db.plan({.name = "IGST 12", .percent = "12", .account = "103", .taxonfree = "-1"});
}

// Three lines, as a sale, a transfer-out and (the first two) a packing slip:
//   1: 24 + 2 free + 1 replaced of product 1 (12 a case, batch B1 at trade rate 80) at 100, MRP
//      150, 5 % off (120) plus 10 in rupees and 5 on the net: amount 2400, discount 135, tax 114;
//   2: 3 + 1 free of product 2 (each unit 2 cases, batch B2 at 40) at 50, MRP 118 with 18 % in
//      it: amount 150, tax 54;
//   3: 10 + 5 free of product 3 (no case size, group or maker; batch B3 not in stock) at 20,
//      MRP 25, 10 % off: amount 200, discount 20, tax 32.40; replaced quantity and rupee
//      discounts not filled in.
std::vector<LineSpec> ThreeLines(const std::string& number) {
  return {
      {.invno = number,
       .pos = 1,
       .pno1 = 1,
       .batch = "'B1'",
       .qty = "24",
       .free = "2",
       .rep = "1",
       .rate = "100",
       .mrp = "150",
       .orgmrp = "0",
       .discountper = "5",
       .discount = "135",
       .discountrs = "10",
       .disfornet = "5",
       .amount = "2400",
       .tax = "114",
       .taxper = "'GST 5%'"},
      {.invno = number,
       .pos = 2,
       .pno1 = 2,
       .batch = "'B2'",
       .qty = "3",
       .free = "1",
       .rep = "0",
       .rate = "50",
       .mrp = "118",
       .orgmrp = "0",
       .discountper = "0",
       .discount = "0",
       .amount = "150",
       .tax = "54",
       .taxper = "'MRP 18'"},
      {.invno = number,
       .pos = 3,
       .pno1 = 3,
       .batch = "'B3'",
       .qty = "10",
       .free = "5",
       .rep = "NULL",
       .rate = "20",
       .mrp = "25",
       .orgmrp = "0",
       .discountper = "10",
       .discount = "20",
       .discountrs = "NULL",
       .disfornet = "NULL",
       .amount = "200",
       .tax = "32.40",
       .taxper = "'IGST 12'"},
  };
}

class FamilyDocuments : public ::testing::Test {
 protected:
  void SetUp() override {
    Masters(db);
    db.exec(
        "insert into sale(invno,pcode,gross,total) values ('S1',1,2795.4,2750);"
        "insert into transferout(invno) values ('T1');"
        "insert into pack(invno) values ('P1');"
        "insert into replacein(creditno) values (12);"
        "insert into replaceout(invno) values (7);");
    for (const LineSpec& l : ThreeLines("'S1'")) db.saleLine(l);
    // The transfer-out's lines are stored last line first.
    std::vector<LineSpec> tout = ThreeLines("'T1'");
    for (auto it = tout.rbegin(); it != tout.rend(); ++it) db.transferOutLine(*it);
    std::vector<LineSpec> pack = ThreeLines("'P1'");
    db.packLine(pack[0]);
    db.packLine(pack[1]);
    // Replace-in 12: 5 + 1 free at MRP 40, and 4 (free not filled in) at MRP 12.5.
    db.replaceInLine({.invno = "12", .pos = 1, .qty = "5", .free = "1", .mrp = "40"});
    db.replaceInLine({.invno = "12", .pos = 2, .qty = "4", .free = "NULL", .mrp = "12.5"});
    // Replace-out 7: 2 + 1 free at MRP 60, and 3 at MRP 9.99.
    db.replaceOutLine({.invno = "7", .pos = 1, .qty = "2", .free = "1", .mrp = "60"});
    db.replaceOutLine({.invno = "7", .pos = 2, .qty = "3", .free = "0", .mrp = "9.99"});
  }

  TextRow header(DocKind kind) {
    switch (kind) {
      case DocKind::TransferOut:
        return db.header("transferout", "invno", "'T1'");
      case DocKind::Pack:
        return db.header("pack", "invno", "'P1'");
      case DocKind::ReplaceIn:
        return db.header("replacein", "creditno", "12");
      case DocKind::ReplaceOut:
        return db.header("replaceout", "invno", "7");
      default:
        return db.header("sale", "invno", "'S1'");
    }
  }

  TotalsDb db;
};

TEST_F(FamilyDocuments, EveryFooterKeyword) {
  struct {
    const char* keyword;
    const char* expected;
  } const cases[] = {
      // Column sums of the sale.
      {"SALEMRPTOTAL", "4204.00"},          // 150x24 + 118x3 + 25x10
      {"SALEMRPTOTALFREE", "543.00"},       // 150x2 + 118x1 + 25x5
      {"SALEMRPTOTALWITHFREE", "4747.00"},  // 150x26 + 118x4 + 25x15
      {"SALERPLTOTAL", "100.00"},           // 100x1; an empty repqty counts 0
      {"SALERPLTOTALMRP", "150.00"},        // 150x1
      {"SALEPRINTMRPTOTALFREE", "    543.00"},
      {"SALEPRINTSALETOTALFREE", "    350.00"},  // 100x2 + 50x1 + 20x5
      {"SALEPRINTDISCOUNTTOTAL", "    140.00"},  // (135-10-5) + 0 + 20
      {"SALEPRINTDISFORNETTOTAL", "      5.00"},
      {"SALEPRINTDISCOUNTRSTOTAL", "     10.00"},
      // Trade rates of the batches; batch B3 has no stock row.
      {"SALEPRINTTRATETOTAL", "   2040.00"},      // 80x24 + 40x3
      {"SALEPRINTTRATETOTALFREE", "    200.00"},  // 80x2 + 40x1
      {"SALEPRINTTRATETOTALWITHFREE", "   2240.00"},
      // The amount each line's last tax is charged on: 2280 + 300 + (20x15 - 20).
      {"SALEPRINTMRPTOTAL", "   2860.00"},
      {"SALEPRINTMRPTOTALWITHFREE", "   2860.00"},
      // Cases: 27 units at 12 a case make 2, 4 units of 2 cases each 8; no case size adds none.
      {"SALEPRINTCASESTOTAL", "10"},
      // Per group and maker: 2400+114-135 and 150+54; product 3 has neither.
      {"SALEPRINTGROUPAMT", "  TABLETS : 2379.00  SYRUP : 204.00"},
      {"SALEPRINTGROUPAMTWTAX", "  TABLETS : 2265.00  SYRUP : 150.00"},
      {"SALEPRINTCOMPAMT", "  ACMEPHAR : 2379.00  ZED : 204.00"},
      {"SALEPRINTCOMPAMTWTAX", "  ACMEPHAR : 2265.00  ZED : 150.00"},
      // Tax-plan sums. On-amounts: 2280 per GST row (twice), 300, 180.
      {"SALEONAMTTOTAL", "5040.00"},
      {"SALEONAMTTOTALTAX", "189.60"},     // 57 + 57 + 54 + 21.60
      {"SALEONAMTTOTALFREE", "500.00"},    // 200 per GST row on the free goods, 20x5
      {"SALEFREEONAMT", "4900.00"},        // untaxed free goods: the GST rows take 2400 each; 20x5
      {"SALEDISTOTALFREE", "10.00"},       // 20x5 at 10 % under the free-taxing IGST row
      {"SALEONAMTTOTALTAXFREE", "10.80"},  // 12 % of (100 - 10)
      // The transfer-out, stored in another order: the same figures.
      {"TRANSFEROUTMRPTOTAL", "4204.00"},
      {"TRANSFEROUTMRPTOTALFREE", "543.00"},
      {"TRANSFEROUTMRPTOTALWITHFREE", "4747.00"},
      {"TOUTPRINTMRPTOTAL", "   4204.00"},
      {"TOUTPRINTMRPTOTALFREE", "    543.00"},
      {"TOUTPRINTMRPTOTALWITHFREE", "   4747.00"},
      {"TOUTPRINTSALETOTALFREE", "    350.00"},
      {"TOUTPRINTCASESTOTAL", "10"},
      {"TRANSFEROUTONAMTTOTAL", "5040.00"},
      {"TRANSFEROUTONAMTTOTALTAX", "189.60"},
      {"TRANSFEROUTONAMTTOTALFREE", "4900.00"},
      {"TRANSFEROUTFREEONAMT", "4900.00"},
      {"TRANSFEROUTONAMTTOTALTAXFREE", "12.00"},  // 12 % of 20x5, the only free-taxing row
      // The packing slip holds the first two lines.
      {"PACKINGSLIPMRPTOTAL", "3954.00"},
      {"PACKINGSLIPMRPTOTALFREE", "418.00"},
      {"PACKINGSLIPMRPTOTALWITHFREE", "   4372.00"},
      {"PACKINGSLIPPRINTMRPTOTALFREE", "418.00"},
      {"PACKINGSLIPPRINTTRATETOTAL", "   2040.00"},
      {"PACKINGSLIPPRINTTRATETOTALFREE", "    200.00"},
      {"PACKINGSLIPPRINTTRATETOTALWITHFREE", "   2240.00"},
      {"PACKINGSLIPPRINTMRPTOTAL", "2580.00"},
      {"PACKINGSLIPPRINTMRPTOTALWITHFREE", "2580.00"},
      // Replace-in 12 and replace-out 7.
      {"REPLACEINPRINTMRPTOTAL", "    250.00"},          // 40x5 + 12.5x4
      {"REPLACEINPRINTMRPTOTALFREE", "     40.00"},      // 40x1
      {"REPLACEINPRINTMRPTOTALWITHFREE", "    290.00"},  // the empty free quantity counts 0
      {"REPLACEOUTPRINTMRPTOTAL", "    149.97"},         // 60x2 + 9.99x3
      {"REPLACEOUTPRINTMRPTOTALFREE", "     60.00"},
      {"REPLACEOUTPRINTMRPTOTALWITHFREE", "    209.97"},
  };
  std::set<std::string> covered;
  for (const auto& c : cases) {
    const FooterKeyword* k = FindFooterKeyword(c.keyword);
    ASSERT_NE(k, nullptr) << c.keyword;
    covered.insert(c.keyword);
    TextRow h = header(k->document);
    EXPECT_EQ(RunFooterTotal(*k, h, db.ctx(), k->document), c.expected) << c.keyword;
  }
  EXPECT_EQ(covered.size(), FooterKeywords().size());
  // The named procedures are the table's entries.
  TextRow sale = header(DocKind::Sale);
  EXPECT_EQ(FooterSaleOnAmtTotalTax(sale, db.ctx()), "189.60");
  TextRow tout = header(DocKind::TransferOut);
  EXPECT_EQ(FooterToutPrintCasesTotal(tout, db.ctx()), "10");
}

TEST_F(FamilyDocuments, AHeaderOfAnotherKindPrintsNoOtherDocumentsLines) {
  // A replace-in numbered 0 whose lines a sale header must not reach.
  db.replaceInLine({.invno = "0", .pos = 1, .qty = "9", .mrp = "11"});
  TextRow sale = header(DocKind::Sale);
  EXPECT_EQ(FooterReplaceInPrintMrpTotal(sale, db.ctx()), "      0.00");
  // A transfer-out sharing the sale's number: the footer of the sale names its kind.
  for (const LineSpec& l : ThreeLines("'S1'")) db.transferOutLine(l);
  const FooterKeyword& k = *FindFooterKeyword("TRANSFEROUTMRPTOTAL");
  EXPECT_EQ(RunFooterTotal(k, sale, db.ctx(), DocKind::Sale), "0.00");
  EXPECT_EQ(FooterTotalOf("TOUTPRINTMRPTOTAL", sale, db.ctx(), kFooterTemplate, DocKind::Sale),
            "      0.00");
  EXPECT_EQ(FooterTotalOf("NOSUCHTOTAL", sale, db.ctx()), std::nullopt);
  // A header row that is not open.
  EXPECT_EQ(FooterSaleMrpTotal(TextRow(), db.ctx()), "0.00");
  EXPECT_EQ(FooterSalePrintGroupAmt(TextRow(), db.ctx()), "");
}

// One sale "X" made of the given lines, and its header.
struct OneSale {
  TotalsDb db;
  explicit OneSale(const std::vector<LineSpec>& lines, const std::string& number = "'X'") {
    Masters(db);
    db.exec("insert into sale(invno) values (" + number + ")");
    for (LineSpec l : lines) {
      l.invno = number;
      db.saleLine(l);
    }
  }
  std::string total(std::string_view keyword, const std::string& headerKey = "'X'") {
    TextRow h = db.header("sale", "invno", headerKey);
    return *FooterTotalOf(keyword, h, db.ctx());
  }
};

TEST(FooterColumnSums, EdgeCases) {
  struct {
    const char* what;
    std::vector<LineSpec> lines;
    const char* keyword;
    const char* expected;
  } const cases[] = {
      {"a sale without lines, plain", {}, "SALEMRPTOTAL", "0.00"},
      {"a sale without lines, ten", {}, "SALEPRINTMRPTOTALFREE", "      0.00"},
      {"a sale without lines, cases", {}, "SALEPRINTCASESTOTAL", "0"},
      {"a sale without lines, groups", {}, "SALEPRINTGROUPAMT", ""},
      {"a sale without lines, tax plan", {}, "SALEONAMTTOTALTAX", "0.00"},
      {"an empty free quantity counts 0, the sold quantity still counts",
       {{.qty = "2", .free = "NULL", .mrp = "10"}},
       "SALEMRPTOTALWITHFREE",
       "20.00"},
      {"an empty MRP adds nothing",
       {{.qty = "2", .mrp = "NULL"}, {.pos = 2, .qty = "3", .mrp = "12.5"}},
       "SALEMRPTOTAL",
       "37.50"},
      {"a discount total below zero",
       {{.discount = "5", .discountrs = "10", .disfornet = "7.5"}},
       "SALEPRINTDISCOUNTTOTAL",
       "    -12.50"},
      {"all digits of a plain total",
       {{.qty = "10", .mrp = "1234567.891"}},
       "SALEMRPTOTAL",
       "12345678.91"},
      {"a ten total too long for its field is never cut: it is given whole",
       {{.qty = "0", .free = "10", .mrp = "1234567.891"}},
       "SALEPRINTMRPTOTALFREE",
       "12345678.91"},
      {"a ten total of exactly ten characters",
       {{.free = "10", .mrp = "123456.78"}},
       "SALEPRINTMRPTOTALFREE",
       "1234567.80"},
      {"an empty discount percent counts 0 in the MRP total with tax",
       {{.qty = "10", .rate = "100", .discountper = "NULL", .taxper = "'GST 5%'"}},
       "SALEPRINTMRPTOTAL",
       "   1000.00"},
      {"a line whose tax name has no plan adds nothing",
       {{.qty = "10", .rate = "100", .taxper = "'NO PLAN'"}},
       "SALEPRINTMRPTOTAL",
       "      0.00"},
  };
  for (const auto& c : cases) {
    OneSale s(c.lines);
    EXPECT_EQ(s.total(c.keyword), c.expected) << c.what;
  }
}

// As the field it prints in, a ten-character total wider than its 10 characters is "#" in place
// and whole where the line has room; other totals are their text.
TEST(FooterColumnSums, TenCharacterTotalAsAField) {
  // 10 free at 1234567.891: 12345678.91, eleven characters.
  OneSale wide(std::vector<LineSpec>{{.qty = "0", .free = "10", .mrp = "1234567.891"}});
  TextRow h = wide.db.header("sale", "invno", "'X'");
  EXPECT_EQ(*FooterTotalFieldOf("SALEPRINTMRPTOTALFREE", h, wide.db.ctx()),
            FieldText("##########", "12345678.91"));
  // 10 free at 123456.78: 1234567.80, exactly ten.
  OneSale exact(std::vector<LineSpec>{{.free = "10", .mrp = "123456.78"}});
  TextRow e = exact.db.header("sale", "invno", "'X'");
  EXPECT_EQ(*FooterTotalFieldOf("SALEPRINTMRPTOTALFREE", e, exact.db.ctx()),
            FieldText("1234567.80"));
  // A plain total is its text, whatever its length: 10 x 1234567.891 = 12345678.91.
  OneSale plain(std::vector<LineSpec>{{.qty = "10", .mrp = "1234567.891"}});
  TextRow p = plain.db.header("sale", "invno", "'X'");
  EXPECT_EQ(*FooterTotalFieldOf("SALEMRPTOTAL", p, plain.db.ctx()), FieldText("12345678.91"));
  EXPECT_FALSE(FooterTotalFieldOf("NOT A TOTAL", p, plain.db.ctx()));
}

TEST(FooterColumnSums, KeysAreBound) {
  // Leading blanks of the header's number are not part of the lines' number.
  {
    OneSale s({{.qty = "3", .mrp = "12.5"}}, "'77'");
    s.db.exec("insert into sale(invno) values (' 77')");
    EXPECT_EQ(s.total("SALEMRPTOTAL", "' 77'"), "37.50");
  }
  // A number holding an apostrophe finds its own lines.
  {
    OneSale s({{.qty = "3", .rate = "10", .mrp = "12.5", .taxper = "'GST 5%'"}}, "'O''NEIL/1'");
    EXPECT_EQ(s.total("SALEMRPTOTAL", "'O''NEIL/1'"), "37.50");
    EXPECT_EQ(s.total("SALEONAMTTOTAL", "'O''NEIL/1'"), "60.00");
  }
  // A batch holding an apostrophe and blanks finds its stock row.
  {
    OneSale s(std::vector<LineSpec>{{.batch = "'B''7 '", .qty = "4"}});
    s.db.exec("insert into stock(pno1,batchno,traderate) values (1,'B''7 ',2.5)");
    EXPECT_EQ(s.total("SALEPRINTTRATETOTAL"), "     10.00");
  }
}

TEST(FooterTradeRates, LinesWithoutARateAddNothing) {
  OneSale s({{.pno1 = 1, .batch = "'B1'", .qty = "10", .free = "2"},
             {.pos = 2, .pno1 = 1, .batch = "'B1'", .qty = "1", .free = "NULL"},
             {.pos = 3, .pno1 = 2, .batch = "'NEW'", .qty = "5"},
             {.pos = 4, .pno1 = 4, .batch = "'B4'", .qty = "5"}});
  s.db.exec("insert into stock(pno1,batchno,traderate) values (4,'B4',NULL)");
  // Trade rate 80 of B1: 80x12 and 80x1; no stock row of (2, NEW); B4's rate empty.
  EXPECT_EQ(s.total("SALEPRINTTRATETOTALWITHFREE"), "   1040.00");
  EXPECT_EQ(s.total("SALEPRINTTRATETOTAL"), "    880.00");
}

TEST(FooterCaseTotals, WholeCasesPerLine) {
  struct {
    const char* what;
    std::vector<LineSpec> lines;
    const char* expected;
  } const cases[] = {
      {"two lines of 6 at 12 a case", {{.qty = "6"}, {.pos = 2, .qty = "6"}}, "0"},
      {"24 units and 1 replaced at 12 a case", {{.qty = "24", .rep = "1"}}, "2"},
      {"24 units and 12 free at 12 a case", {{.qty = "24", .free = "12"}}, "3"},
      {"a return of 13 at 12 a case: one whole case back", {{.qty = "-13"}}, "-1"},
      {"a return of 5 at 12 a case: no whole case", {{.qty = "-5"}}, "0"},
      {"case sizes -2 and 12", {{.pno1 = 2, .qty = "3"}, {.pos = 2, .qty = "30"}}, "8"},
      {"2.126 units of a product counting 1 case each", {{.pno1 = 5, .qty = "2.126"}}, "2.13"},
      {"half a case", {{.pno1 = 6, .qty = "1"}}, "0.5"},
      {"no product row, no case size, case size 0: nothing from those lines",
       {{.pno1 = 99, .qty = "30"},
        {.pos = 2, .pno1 = 3, .qty = "30"},
        {.pos = 3, .pno1 = 7, .qty = "30"},
        {.pos = 4, .qty = "NULL", .free = "24"}},
       "2"},
  };
  for (const auto& c : cases) {
    OneSale s(c.lines);
    s.db.exec("insert into product(pno1,noofcase) values (5,-1),(6,-0.5),(7,0)");
    EXPECT_EQ(s.total("SALEPRINTCASESTOTAL"), c.expected) << c.what;
  }
}

TEST(FooterGroupAmounts, Entries) {
  // Lines of products 1 (TABLETS, Acme) and 8 (a group stored with a leading blank, a maker
  // without a short label) and 9 (a long group name).
  OneSale s({{.pno1 = 1, .discount = "0", .amount = "1234.5", .tax = "61.73"},
             {.pos = 2, .pno1 = 8, .discount = "10", .amount = "100", .tax = "NULL"},
             {.pos = 3, .pno1 = 9, .discount = "70", .amount = "50", .tax = "0"}});
  s.db.exec(
      "insert into [group](groupname) values (' LOOSE'),('SURGICALS AND DRESSINGS');"
      "insert into party(pcode,pname,prefby) values (503,'No Label Traders',NULL);"
      "insert into product(pno1,groupname,company) values (8,' LOOSE',503),"
      "(9,'SURGICALS AND DRESSINGS',502)");
  EXPECT_EQ(s.total("SALEPRINTGROUPAMT"), "  TABLETS : 1296.23   LOOSE : 90.00  SURGICAL : -20.00");
  EXPECT_EQ(s.total("SALEPRINTGROUPAMTWTAX"),
            "  TABLETS : 1234.50   LOOSE : 90.00  SURGICAL : -20.00");
  EXPECT_EQ(s.total("SALEPRINTCOMPAMT"), "  ACMEPHAR : 1296.23  ZED : -20.00   : 90.00");
}

}  // namespace footer_totals_test
}  // namespace qz::text
