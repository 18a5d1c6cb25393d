// The configured returns blocks: the return lines in the columns of the "_return" layout, its
// band, the legend and total line, and its footer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "returns_fixture.h"
#include "support/fixture.h"
#include "text/returns/returns.h"

namespace qz::text::testing {
namespace returns_custom_test {

using namespace std::string_literals;

const std::string kN = "\x1B!\x00"s;

std::vector<std::string> Lines(const std::string& out) { return Split(out, "\r\n"); }

// A returns layout laid out for the return lines: serial, product, pack, batch, expiry, quantity
// and free (code 2: 5 columns each), rate, amount, tax and scheme; plain print mode, no bars.
Columns ReturnsLayout(const std::string& name, const std::string& footer,
                      const std::string& taxAlign = "R") {
  return {{"recordname", Value(name)},      {"printmidstyle", Value(3)},
          {"hline", No()},                  {"prodlinesize", Value(97)},
          {"sno", Yes()},                   {"snocol", Value(4)},
          {"snoprint", Value("No")},        {"product", Yes()},
          {"productcol", Value(7)},         {"productprint", Value("Product")},
          {"pack", Yes()},                  {"packcol", Value(28)},
          {"packingprint", Value("Pack")},  {"batch", Yes()},
          {"batchcol", Value(37)},          {"batchprint", Value("Batch")},
          {"expdate", Yes()},               {"expdatecol", Value(47)},
          {"expdateprint", Value("Exp.")},  {"qty", Yes()},
          {"qtycol", Value(53)},            {"qtyprint", Value("Qty")},
          {"qtyfreelot", Value(2)},         {"qtyalign", Value("R")},
          {"free", Yes()},                  {"freecol", Value(59)},
          {"freeprint", Value("Free")},     {"salerate", Yes()},
          {"saleratecol", Value(65)},       {"salerateprint", Value("Rate")},
          {"amountrate", Yes()},            {"amountratecol", Value(73)},
          {"amountrateprint", Value("Amount")}, {"taxrate", Yes()},
          {"taxratecol", Value(83)},        {"taxrateprint", Value("Tax")},
          {"taxprintsize", Value(7)},       {"taxalign", Value(taxAlign)},
          {"leakage", Yes()},
          {"leakagecol", Value(91)},        {"leakageprint", Value("Scheme")},
          {"footerline", Value(footer)}};
}

// The footer of the sale returns layout: a caption and the scheme-discount total, one line per
// other adjustment of the sale, and an amount in words.
const std::string kSaleFooter =
    "Returns adjusted against this bill,1,NL,40~SCHEMEDISCOUNTTOTAL,60,NR,10~~\r\n"
    "\n,0,NLU,0~SALEOTHERADJACCOUNT,5,NL,20~SALEOTHERADJAMOUNT,40,NR,12~~\r\n"
    "\n,0,NLU,0~RSINWORDS(!516.25!),1,NL,0~~\r\n";

class CustomReturns : public ReturnsFixture {
 protected:
  CustomReturns() {
    // The sale the returns are adjusted in: goods 1250.00 + 450.00; the party owes the goods
    // less the returns, 1700.00 - 516.25.
    Insert("sale", {{"invno", Value("INV001")}, {"pcode", Value(7)},
                    {"invdate", Value("2026-01-01")}, {"total", Value(1700.0)},
                    {"gross", Value(1183.75)}});
    Insert("party", {{"pcode", Value(501)}, {"pname", Value("FREIGHT CHARGES")}});
    Insert("footerdetail", {{"mno", Value("INV001")}, {"type", Value("SALE")},
                            {"pcode", Value(501)}, {"dramount", Value(25.5)},
                            {"cramount", Value(0.0)}});
    Insert("footerdetail", {{"mno", Value("INV001")}, {"type", Value("SALE")},
                            {"pcode", Value(999)}, {"dramount", Value(0.0)},
                            {"cramount", Value(40.0)}});
    Insert("distributionparameter", ReturnsLayout("INV_return", kSaleFooter));
    sale.open(Db(), "select * from sale where invno = 'INV001'", {}, "test");
  }

  int64_t Sale(int64_t& page, int64_t& lines, const std::string& layout = "INV_return") {
    return PrintReturnsCustom(ctx, "INV001", page, Value(7), Value::date(46023), lines, layout,
                              sale, "SALE");
  }

  TextRow sale;
};

TEST_F(CustomReturns, SaleBlockWithItsFooter) {
  Layout({{"pagelength", Value(0)}});
  SaleReturnsOfInv001();
  int64_t page = 1, lines = 10;
  // 10 + band 3 + four return lines + the total line + the footer's 4 lines (the caption line,
  // two adjustment lines, the amount in words).
  EXPECT_EQ(Sale(page, lines), 22);
  EXPECT_EQ(lines, 22);
  EXPECT_EQ(page, 1);
  EXPECT_TRUE(test::MatchesGolden("text_returns/custom_sale_block.golden", Out()));

  const std::vector<std::string> l = Lines(Out());
  ASSERT_EQ(l.size(), 12u);
  // Captions: " Free", "   Rate" and "    Tax" (taxalign R) as their kinds fit them.
  const auto sp = [](int n) { return std::string(n, ' '); };
  EXPECT_EQ(l[1], kN + "No" + sp(1) + "Product" + sp(14) + "Pack" + sp(5) + "Batch" + sp(5) +
                      "Exp." + sp(2) + "  Qty" + sp(1) + " Free" + sp(1) + "   Rate" + sp(1) +
                      "   Amount" + sp(1) + "    Tax" + sp(1) + "Scheme");
  // The first return line, cell by cell (the print mode takes columns 1 to 3).
  EXPECT_EQ(l[3], kN + "1. " + "R:PARACETAMOL 500MG " + " " + "10x10TAB " + "B2024APR0 " +
                      "03/26 " + "   10 " + "    2 " + "  12.50 " + "   118.75 " + "    G12 " +
                      "   10+1" + kN + "\x1B-0");
  // The legend and the total under the amount column.
  EXPECT_EQ(l[7], kN + "R:=>Sale Return  B:=>Breakage  E:=>Expired  P:=>Price Diff.  " +
                      " Total:=" + "   516.25" + kN + "\x1B-0");
}

TEST_F(CustomReturns, NoReturnLinesPrintsNothing) {
  Layout({{"pagelength", Value(0)}});
  int64_t page = 1, lines = 10;
  EXPECT_EQ(Sale(page, lines), 10);
  EXPECT_EQ(Out(), "");
}

// pagelength 20, footersize 2, from line 11: the band brings the count to 14, the second return
// line to 16, where 16 + 2 + 2 reaches 20: two fill lines, "Pg:" and the blank line end the page;
// the frame (4) and the band again (3) open page 2, then two lines, the total line and the
// footer's 4 lines: 4 + 3 + 2 + 1 + 4 = 14.
TEST_F(CustomReturns, BlockCrossesAPageWithTheBandAgain) {
  Layout({{"pagelength", Value(20)}, {"footersize", Value(2)}});
  SaleReturnsOfInv001();
  int64_t page = 1, lines = 11;
  EXPECT_EQ(Sale(page, lines), 14);
  EXPECT_EQ(page, 2);
  EXPECT_TRUE(test::MatchesGolden("text_returns/custom_sale_block_page_break.golden", Out()));
  const std::string& out = Out();
  // The band's captions print twice; the total once, on page 2.
  const std::string captions = "No Product";
  EXPECT_NE(out.find(captions), out.rfind(captions));
  EXPECT_GT(out.find(" Total:="), out.find("Cont.. From Pg No.:"));
}

// A purchase-kind block: the transfer-in lines ("TIN"), the tax text placed by the layout's
// letter; its document row has no invno, so the other-adjustment item prints a blank.
TEST_F(CustomReturns, PurchaseBlockOfATransferIn) {
  Layout({{"pagelength", Value(0)}});
  ReturnLine("TinReturnDetail", {{"creditno", Value("TIN9")}, {"pno1", Value(2)},
                                 {"batchno", Value("CS12")}, {"status", Value("B")},
                                 {"expdate", Value("2025-11-30")}, {"quantity", Value(4.0)},
                                 {"rate1", Value(40.0)}, {"taxtype", Value("GST 12%")},
                                 {"amount", Value(160.0)}, {"mrp", Value(60.0)}});
  ReturnLine("TinReturnDetail", {{"creditno", Value("TIN9")}, {"pno1", Value(3)},
                                 {"status", Value("E")}, {"quantity", Value(20.0)},
                                 {"quantityfree", Value(2.0)}, {"rate1", Value(2.5)},
                                 {"taxtype", Value("GST 5%")}, {"amount", Value(50.0)}});
  ReturnLine("PurReturnDetail", {{"creditno", Value("TIN9")}, {"pno1", Value(1)},
                                 {"status", Value("F")}, {"amount", Value(999.0)}});
  Insert("transferin", {{"sno", Value("TIN9")}, {"pcode", Value(7)},
                        {"sdate", Value("2026-01-02")}});
  Insert("distributionparameter",
         ReturnsLayout("TRIN_return", "Goods returned,1,NL,20~SALEOTHERADJACCOUNT,30,NL,4~~\r\n",
                       "L"));
  TextRow document;
  document.open(Db(), "select * from transferin where sno = 'TIN9'", {}, "test");
  int64_t page = 4, lines = 0;
  // band 3 + two lines + total + one footer line
  EXPECT_EQ(PrintPurchaseReturnsCustom(ctx, "TIN9", page, Value(7), Value::date(46024), lines,
                                       "TRIN_return", document, "TIN"),
            7);
  EXPECT_EQ(page, 4);
  EXPECT_TRUE(test::MatchesGolden("text_returns/custom_transfer_in_block.golden", Out()));
  const std::vector<std::string> l = Lines(Out());
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[3].substr(82, 8), "G12     ");           // tax left-set
  EXPECT_NE(l[5].find(" Total:=   210.00"), std::string::npos);  // 160.00 + 50.00
}

}  // namespace returns_custom_test
}  // namespace qz::text::testing
