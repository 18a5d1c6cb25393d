// The fixed returns blocks of sale-like and purchase documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "returns_fixture.h"
#include "support/fixture.h"
#include "text/returns/returns.h"

namespace qz::text::testing {
namespace returns_fixed_test {

using namespace std::string_literals;

const std::string kSI = "\x0F";
const std::string kDC2 = "\x12";
const std::string kUnderOn = "\x1B-1";
const std::string kUnderOff = "\x1B-0";

std::vector<std::string> Lines(const std::string& out) { return Split(out, "\r\n"); }

class FixedReturns : public ReturnsFixture {
 protected:
  // The sale block of a document from the given counters.
  int64_t Sale(const std::string& number, int64_t& page, int64_t& lines,
               const std::string& kind = "SALE") {
    return PrintReturnsFixed(ctx, number, page, Value(7), Value::date(46023), lines, kind);
  }
  int64_t Purchase(const std::string& number, int64_t& page, int64_t& lines,
                   const std::string& kind = "PUR") {
    return PrintPurchaseReturnsFixed(ctx, number, page, Value(7), Value::date(46023), lines,
                                     kind);
  }
};

TEST_F(FixedReturns, SaleBlockOfEveryStatus) {
  Layout({{"pack", Yes()}, {"pagelength", Value(0)}, {"footersize", Value(3)}});
  SaleReturnsOfInv001();
  int64_t page = 1, lines = 5;
  // 5 + opening, title, captions, four lines, one invoice-rate line, closing line.
  EXPECT_EQ(Sale("INV001", page, lines), 5 + 3 + 4 + 1 + 1);
  EXPECT_EQ(lines, 14);
  EXPECT_EQ(page, 1);
  EXPECT_TRUE(test::MatchesGolden("text_returns/fixed_sale_block.golden", Out()));

  // Hand-written cells of the first return line and the closing line.
  const std::vector<std::string> l = Lines(Out());
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[0], kDC2 + "  ");
  EXPECT_EQ(l[1], kSI + kUnderOn + "Breakage/Expiry/Price Diff. & Returns" + kUnderOff);
  EXPECT_EQ(l[3],
            "   " + kSI + "R:PARACETAMOL 500MG " + "10x10TAB" + "  " + " 10+2" + "  " +
                "B2024APR0" + " " + "03/26" + "   " + "12.50" + " " + "   10+1" + " " +
                "  5.00" + "  " + "    G12" + " " + "   118.75" + " " + "  18.00");
  EXPECT_EQ(l[5], std::string(38, ' ') + "Invoice Rate = 48.40");
  // The legend and " Total:=" end at column 73 (the control bytes count); the total's field
  // starts at column 86.
  EXPECT_EQ(l[8], kSI + kUnderOn + "R:=>Sale Return  B:=>Breakage  E:=>Expired  P:=>Price Diff.  " +
                      " Total:=" + std::string(12, ' ') + "     516.25" + kUnderOff);
}

TEST_F(FixedReturns, PurchaseBlockLeftSetsTheTax) {
  Layout({{"pack", No()}, {"pagelength", Value(0)}});
  SaleReturnsOfInv001("PurReturnDetail");
  int64_t page = 3, lines = 0;
  EXPECT_EQ(Purchase("INV001", page, lines), 9);
  EXPECT_EQ(page, 3);
  EXPECT_TRUE(test::MatchesGolden("text_returns/fixed_purchase_block.golden", Out()));
  const std::vector<std::string> l = Lines(Out());
  ASSERT_EQ(l.size(), 9u);
  // No packing text without the layout's pack flag; "G12" from column 82, blanks after it.
  EXPECT_EQ(l[3].substr(3, 21), kSI + "R:PARACETAMOL 500MG ");
  EXPECT_EQ(l[3].substr(24, 10), std::string(10, ' '));
  EXPECT_EQ(l[3].substr(81, 8), "G12     ");
}

TEST_F(FixedReturns, NoReturnLinesPrintsNothing) {
  Layout({{"pagelength", Value(60)}, {"footersize", Value(3)}});
  SaleReturnsOfInv001();
  int64_t page = 2, lines = 57;
  EXPECT_EQ(Sale("INV002", page, lines), 57);
  EXPECT_EQ(Purchase("INV001", page, lines), 57);
  EXPECT_EQ(lines, 57);
  EXPECT_EQ(page, 2);
  EXPECT_EQ(Out(), "");
}

// The kind word chooses the table, compared exactly.
TEST_F(FixedReturns, KindChoosesTheTable) {
  Layout({{"pagelength", Value(0)}});
  const struct {
    const char* table;
    int product;
  } rows[] = {{"salesreturndetail", 1}, {"toutreturndetail", 2}, {"PurReturnDetail", 3},
              {"TinReturnDetail", 2}};
  for (const auto& r : rows) {
    ReturnLine(r.table, {{"creditno", Value("D1")}, {"pno1", Value(r.product)},
                         {"status", Value("F")}, {"quantity", Value(1.0)},
                         {"amount", Value(1.0)}});
  }
  const struct {
    bool purchase;
    const char* kind;
    const char* printed;
  } cases[] = {
      {false, "SALE", "PARACETAMOL"},     {false, "TRANSFEROUT", "COUGH SYRUP"},
      {false, "transferout", "PARACETAMOL"}, {false, "PACK", "PARACETAMOL"},
      {true, "TIN", "COUGH SYRUP"},       {true, "PUR", "BANDAGE ROLL"},
      {true, "", "BANDAGE ROLL"},          {true, "tin", "BANDAGE ROLL"},
      {true, "TIN ", "BANDAGE ROLL"},
  };
  for (const auto& c : cases) {
    TextContext fresh(ctx.company);
    fresh.openCompanyAndParameter();
    fresh.openLayoutRows("INV");
    int64_t page = 1, lines = 0;
    if (c.purchase)
      PrintPurchaseReturnsFixed(fresh, "D1", page, Value(7), Value::date(46023), lines, c.kind);
    else
      PrintReturnsFixed(fresh, "D1", page, Value(7), Value::date(46023), lines, c.kind);
    EXPECT_NE(fresh.out.contents().find("R:"s + c.printed), std::string::npos)
        << "kind '" << c.kind << "'";
    EXPECT_EQ(lines, 5) << "kind '" << c.kind << "'";  // one return line only
  }
}

// Leading blanks of the document number do not count; a number with a quote finds its rows; the
// variety rows of other documents sharing the number, product, batch and position do not repeat
// a line or its amount.
TEST_F(FixedReturns, EachReturnLinePrintsOnce) {
  Layout({{"pagelength", Value(0)}});
  ReturnLine("salesreturndetail",
             {{"creditno", Value("D'7")}, {"pno1", Value(3)}, {"batchno", Value("X1")},
              {"productPos", Value(1)}, {"status", Value("B")}, {"quantity", Value(4.0)},
              {"rate1", Value(2.5)}, {"amount", Value(10.0)}});
  for (int entryType : {1101, 1102, 3101}) {
    Insert("InDetailVariety", {{"invno", Value("D'7")}, {"pno1", Value(3)},
                               {"batchno", Value("X1")}, {"productPos", Value(1)},
                               {"ENTTYPE", Value(entryType)}, {"QFR", Value("Q")},
                               {"1", Value(4.0)}});
  }
  for (const char* sector : {"QUZW", "QUZR"}) {
    TextContext fresh(ctx.company);
    fresh.settings.sectorMode = sector;
    fresh.openCompanyAndParameter();
    fresh.openLayoutRows("INV");
    int64_t page = 1, lines = 0;
    EXPECT_EQ(PrintReturnsFixed(fresh, "  D'7", page, Value(7), Value::date(46023), lines, "SALE"),
              5);
    const std::string& out = fresh.out.contents();
    EXPECT_EQ(out.find("B:BANDAGE ROLL"), out.rfind("B:BANDAGE ROLL")) << sector;
    EXPECT_NE(out.find("      10.00"), std::string::npos) << sector;  // the total, once
  }
}

// A line whose status is unknown, whose product, unit or tax plan has no row, or whose columns
// are Null prints blanks in those cells, never the previous line's texts; a Null amount counts 0.
TEST_F(FixedReturns, MissingSourcesGiveBlankCells) {
  Layout({{"pack", Yes()}, {"pagelength", Value(0)}});
  Insert("product", {{"pno1", Value(4)}, {"pname", Value("NO UNIT ROW")}, {"unit", Value(99)},
                     {"pack1", Value(5)}, {"pack2", Value(0)}});
  SaleReturnsOfInv001();
  const Value n = Value::null();
  ReturnLine("salesreturndetail",
             {{"creditno", Value("INV001")}, {"pno1", Value(99)}, {"status", Value("f")},
              {"taxtype", Value("NO SUCH PLAN")}, {"quantity", n}, {"rate1", n}, {"amount", n},
              {"mrp", n}, {"batchno", n}, {"expdate", n}});
  ReturnLine("salesreturndetail",
             {{"creditno", Value("INV001")}, {"pno1", Value(4)}, {"status", Value("E")},
              {"taxtype", n}, {"quantity", Value(2.0)}, {"rate1", Value(3.0)},
              {"amount", Value(6.0)}});
  int64_t page = 1, lines = 0;
  Sale("INV001", page, lines);
  const std::vector<std::string> l = Lines(Out());
  ASSERT_EQ(l.size(), 11u);
  // Unknown status "f", no product row, Null cells; the tax plan without a row shows its name.
  EXPECT_EQ(l[8], "   " + kSI + std::string(20, ' ') + std::string(10, ' ') + std::string(5, ' ') +
                      std::string(2, ' ') + std::string(10, ' ') + std::string(8, ' ') +
                      std::string(5, ' ') + " " + std::string(7, ' ') + " " + std::string(6, ' ') +
                      "  " + "NO SUCH" + " " + std::string(9, ' ') + " " + std::string(7, ' '));
  // No unit row: the packing has no unit name; no tax name: an empty tax cell.
  EXPECT_EQ(l[9].substr(3, 14), kSI + "E:NO UNIT ROW");
  EXPECT_EQ(l[9].substr(24, 2), "5 ");
  EXPECT_EQ(l[9].substr(81, 7), std::string(7, ' '));
  // 516.25 + 0 + 6.00
  EXPECT_NE(l[10].find("     522.25"), std::string::npos);
}

// Number cells too wide for their field are never cut: each takes the blanks on its left,
// keeping one, and ends where its field ends; one whose left neighbour reaches its field prints
// "#". The quantity 100+20 in 5 (35 to 39) after the packing, a rate of 125.50 in 5 (60 to 64)
// after the expiry (52 to 56), an amount of 1234567.50 in 9 (90 to 98) after an empty tax cell,
// and an MRP of 12345.00 in 7 (100 to 106) with one blank between it and that amount, which
// it must keep.
TEST_F(FixedReturns, NumbersTooWideTakeTheBlanksOnTheirLeft) {
  Layout({{"pagelength", Value(0)}});
  ReturnLine("salesreturndetail",
             {{"creditno", Value("W1")}, {"pno1", Value(3)}, {"status", Value("F")},
              {"quantity", Value(100.0)}, {"quantityfree", Value(20.0)}, {"rate1", Value(125.5)},
              {"discountper", Value(100.0)}, {"amount", Value(1234567.5)},
              {"mrp", Value(12345.0)}});
  int64_t page = 1, lines = 0;
  Sale("W1", page, lines);
  const std::string line = Lines(Out())[3];
  // Columns are 1-based, the line's bytes 0-based.
  EXPECT_EQ(line.substr(32, 7), " 100+20") << test::Visible(line);        // 34 to 39
  EXPECT_EQ(line.substr(57, 7), " 125.50") << test::Visible(line);        // 59 to 64
  EXPECT_EQ(line.substr(73, 6), "100.00");                                // fits exactly
  EXPECT_EQ(line.substr(87, 11), " 1234567.50") << test::Visible(line);   // 89 to 98
  EXPECT_EQ(line.substr(98, 8), " #######") << test::Visible(line);       // 99 stays blank
}

// pagelength 14, footersize 2, from line 5 of page 1: the page is full at 10 lines. The second
// return line and its invoice-rate line bring the count to 11: one fill line, the "Pg:" line and
// the blank line end the page at 14; the frame (4 lines) opens page 2, where the last two lines
// and the closing line follow: 4 + 3 = 7.
TEST_F(FixedReturns, BlockCrossesAPage) {
  Layout({{"pack", Yes()}, {"pagelength", Value(14)}, {"footersize", Value(2)}});
  SaleReturnsOfInv001();
  int64_t page = 1, lines = 5;
  EXPECT_EQ(Sale("INV001", page, lines), 7);
  EXPECT_EQ(lines, 7);
  EXPECT_EQ(page, 2);
  EXPECT_TRUE(test::MatchesGolden("text_returns/fixed_sale_block_page_break.golden", Out()));
  const std::vector<std::string> l = Lines(Out());
  // Printed on page 1 from line 6: opening, title, captions, two lines, invoice rate, fill,
  // "Pg:", blank: 9 lines, so the page ends at line 14.
  EXPECT_EQ(l[6], kDC2 + " ");
  EXPECT_EQ(l[7], std::string(49, ' ') + "Pg:  1  Cont.. on Pg:  2 ");
  EXPECT_EQ(l[8], std::string(59, ' ') + "  ");
}

TEST_F(FixedReturns, PageBreakCases) {
  struct Case {
    const char* name;
    Value pageLength;
    Value footerSize;
    int64_t lines;
    int64_t result;
    int64_t page;
    int fills;  // fill lines printed
  };
  const Case cases[] = {
      // 0 + 8 lines reaches 10 - 0 - 2 after the last return line: no fill, "Pg:", blank, the
      // frame, and the closing line on page 2.
      {"closing line on the next page", Value(10), Value(0), 0, 5, 2, 0},
      // Past pagelength - 2 already at the opening line: no fill line; the "Pg:" and blank
      // lines run past the page, which then ends with the page they ran onto, and the whole
      // block follows the frame: 4 + 9.
      {"no room for a fill line", Value(30), Value(0), 29, 4 + 9, 2, 0},
      {"pagelength 0 never breaks", Value(0), Value(3), 500, 509, 1, 0},
      {"Null pagelength never breaks", Value::null(), Value(3), 55, 64, 1, 0},
      {"Null footersize never breaks", Value(60), Value::null(), 55, 64, 1, 0},
      {"a page length beyond 16 bits is not set", Value(1000000), Value(999990), 5, 14, 1, 0},
      // 55 + opening = 56, 56 + 3 + 2 >= 60: 2 fill lines, then the title on page 2.
      {"the worked example", Value(60), Value(3), 55, 4 + 8, 2, 2},
  };
  for (const Case& c : cases) {
    Db().execute("delete from distributionparameter");
    Db().execute("delete from salesreturndetail");
    Layout({{"pagelength", c.pageLength}, {"footersize", c.footerSize}});
    SaleReturnsOfInv001();
    TextContext fresh(ctx.company);
    fresh.openCompanyAndParameter();
    fresh.openLayoutRows("INV");
    int64_t page = 1, lines = c.lines;
    EXPECT_EQ(PrintReturnsFixed(fresh, "INV001", page, Value(7), Value::date(46023), lines,
                                "SALE"),
              c.result)
        << c.name;
    EXPECT_EQ(page, c.page) << c.name;
    const std::string& out = fresh.out.contents();
    size_t fills = 0;
    for (const std::string& line : Lines(out)) fills += line == kDC2 + " ";
    EXPECT_EQ(fills, static_cast<size_t>(c.fills)) << c.name;
    EXPECT_EQ(out.find("Pg:") != std::string::npos, c.page == 2) << c.name;
  }
}

}  // namespace returns_fixed_test
}  // namespace qz::text::testing
