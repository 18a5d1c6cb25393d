#include "text/footer/footer_values.h"

#include <gtest/gtest.h>

#include "footer_fixture.h"
#include "text/footer/catalogue.h"
#include "text/totals/footer_totals.h"

namespace qz::text::testing {
namespace footer_values_test {

class FooterValues : public FooterFixture {
 protected:
  FooterValues() {
    resolver->values = {{"SALE->GROSS", Value("150.50")},
                        {"SALE->AMOUNT", Value("50.25")},
                        {"SALE->ZERO", Value("0")},
                        {"SALE->NAME", Value("SHREE TRADERS")}};
    Sale({{"total", Value(120.0)}, {"gross", Value(150.5)}});
  }
  // What one item prints, alone on its line at column 1 with style VBCR.
  std::string ItemPrints(const std::string& keyword, const std::string& width = "4") {
    Print(keyword + ",1,VBCR," + width + "~~\r\n");
    return Printed();
  }
};

TEST_F(FooterValues, CalculatorItems) {
  struct Case {
    std::string keyword;
    std::string printed;
  };
  const Case cases[] = {
      {"ZEBCAL(!SALE:GROSS!*2)", "301.00"},  // not cut to the item's WIDTH of 4
      {"zebcal(!sale:gross!*2)", "301.00"},
      {"ZEBCAL(!SALE:GROSS!-!SALE:AMOUNT!*2)", "200.50"},  // (150.50 - 50.25) x 2
      // Numbers written in the expression count: 2 x 150.50; 150.50 + 2 + 50.25; 150.50 x 2 + 10.
      {"ZEBCAL(2*!SALE:GROSS!)", "301.00"},
      {"ZEBCAL(!SALE:GROSS!+2+!SALE:AMOUNT!)", "202.75"},
      {"ZEBCAL(!SALE:GROSS! * 2 + 10)", "311.00"},
      {"ZEBCAL(-5+!SALE:GROSS!)", "145.50"},  // a leading "-" takes 5 from 0
      {"ZEBCAL(!SALE:GROSS!+-5)", "145.50"},  // the later operator replaces the earlier
      {"ZEBCAL(!SALE:GROSS!/!SALE:AMOUNT!)", "3.00"},  // 150.50 / 50.25 = 2.99502...
      {"ZEBCAL(!SALE:GROSS!+!10!)", "160.50"},
      // A step that cannot be done prints an empty value, never the item's own text.
      {"ZEBCAL(!SALE:GROSS!/!SALE:ZERO!)", ""},
      {"ZEBCAL(!SALE:GROSS!*!SALE:NAME!)", ""},
      {"ZEBCAL(!SALE:GROSS!*x)", ""},
      {"ZEBCAL(!SALE:GROSS! 2)", ""},  // two operands with no operator between
      // The marker may stand anywhere in the value; without its ")" the value is cut as text.
      {"NET=ZEBCAL(!SALE:GROSS!*2)", "301.00"},
      {"ZEBCAL(!SALE:GROSS!*2", "ZEBC"},
      {"RSINWORDS(!SALE:GROSS!)", "Rupees  One Hundred Fifty and Paise  Fifty Only."},
      {"AMTINWORDS(!SALE:GROSS!)", " One Hundred Fifty and  Fifty."},
      // Amounts in words skip a step they cannot do.
      {"AMTINWORDS(!SALE:GROSS!/!SALE:ZERO!)", " One Hundred Fifty and  Fifty."},
  };
  for (const Case& c : cases) EXPECT_EQ(ItemPrints(c.keyword), c.printed) << c.keyword;
  EXPECT_NE(Trace().find("ZEBCAL(!SALE:GROSS!/!SALE:ZERO!) cannot be computed"),
            std::string::npos);
}

TEST_F(FooterValues, ExpressionsAlwaysEnd) {
  // Whatever the text between the parentheses, the evaluation reaches its end.
  const char* expressions[] = {"!",       "!!",  "!!!",  "!SALE:GROSS", "!SALE:GROSS!!",
                               "!:!",     "!a:", "!SALE:GROSS!*!", "!!*!!",
                               "!!!!!!!"};
  for (const char* e : expressions)
    EXPECT_EQ(EvaluateFooterExpression(ctx, e, document), std::nullopt) << e;
  EXPECT_EQ(EvaluateFooterExpression(ctx, "", document), "0.00");
  EXPECT_EQ(EvaluateFooterExpression(ctx, "++--", document), "0.00");
}

TEST_F(FooterValues, DiscountTotals) {
  call.schemeDiscountTotal = 0;
  call.tradeDiscountTotal = 1234.5;
  EXPECT_EQ(ItemPrints("SCHEMEDISCOUNTTOTAL"), "0.00");
  // Own values are not cut to WIDTH: the whole amount prints.
  EXPECT_EQ(ItemPrints("TRADEDISCOUNTTOTAL"), "1234.50");
}

TEST_F(FooterValues, GroupListRejoinedIntoShortLines) {
  // Three groups of about 40 characters: the third starts a new line that begins with ",".
  resolver->values["SALE->SLEGRUPAMT"] = Value(
      "ANALGESIC AND ANTIPYRETIC TABLETS:1200.00, ANTIBIOTIC CAPSULES AND SYRUPS GRP:850.50, "
      "VITAMINS MINERALS AND SUPPLEMENTS:300.00, Net Amount:2350.50 ");
  const std::string joined =
      "ANALGESIC AND ANTIPYRETIC TABLETS:1200.00,ANTIBIOTIC CAPSULES AND SYRUPS GRP:850.50"
      "\r\n,VITAMINS MINERALS AND SUPPLEMENTS:300.00,Net Amount:2350.50";
  Print("SALE->SLEGRUPAMT,3,NL,20~~\r\n");
  // Styled NUL (underlined) in its own length, whatever STYLE and WIDTH the item gave.
  EXPECT_EQ(test::Visible(Printed()),
            test::Visible("  \x1B!\x00\x1B-\x01"s + joined + "\x1B-\x00\x1B!\x00"s));
  EXPECT_EQ(RejoinGroupAmounts(""), "");
  EXPECT_EQ(RejoinGroupAmounts("A:1.00, Net Amount:1.00 "), "A:1.00,Net Amount:1.00");
}

TEST_F(FooterValues, MidSpacePushesTheRestDown) {
  call.callerLines = 40;
  // 66 - (40 + 12) = 14: fifteen blank lines written, fourteen counted.
  EXPECT_EQ(Print("~ADJUSTMIDSPACE,1,NL,1~~\r\n~A,1,VBCR,5~~\r\n",
                  {{"pagelength", Value(66)}, {"footersize", Value(12)}}),
            2 + 14);
  std::string blanks;
  for (int i = 0; i < 15; ++i) blanks += " \r\n";
  EXPECT_EQ(Printed(), blanks + "A");
  // Without a page length nothing is written, and the footer takes no line; a page already past
  // its length writes nothing either.
  EXPECT_EQ(Print("~ADJUSTMIDSPACE,1,NL,1~~\r\n", {{"footersize", Value(0)}}), 0);
  EXPECT_EQ(Printed(), "");
  // A count below 0 from a caller never writes more lines than the page holds.
  call.callerLines = -1000000;
  EXPECT_EQ(Print("~ADJUSTMIDSPACE,1,NL,1~~\r\n",
                  {{"pagelength", Value(6)}, {"footersize", Value(0)}}),
            1 + 6);
  EXPECT_EQ(Printed(), " \r\n \r\n \r\n \r\n \r\n \r\n \r\n");
  call.callerLines = 70;
  EXPECT_EQ(Print("~ADJUSTMIDSPACE,1,NL,1~~\r\n",
                  {{"pagelength", Value(66)}, {"footersize", Value(0)}}),
            0);
  EXPECT_EQ(Printed(), "");
}

TEST_F(FooterValues, FooterTotalsFromTheDocumentsLines) {
  Insert("saledetail", {{"invno", Value("S1")}, {"recpos", Value(1)}, {"pno1", Value(1)},
                        {"quantity", Value(4.0)}, {"freequantity", Value(1.0)},
                        {"mrp", Value(12.5)}, {"rate", Value(10.0)}});
  Insert("saledetail", {{"invno", Value("S1")}, {"recpos", Value(2)}, {"pno1", Value(2)},
                        {"quantity", Value(3.0)}, {"freequantity", Value(0.0)},
                        {"mrp", Value(10.0)}, {"rate", Value(8.0)}});
  // 12.5 x 4 + 10 x 3 = 80; 12.5 x 1 + 10 x 0 = 12.5; 12.5 x 5 + 10 x 3 = 92.5
  EXPECT_EQ(ItemPrints("SALEMRPTOTAL"), "80.00");
  EXPECT_EQ(ItemPrints("SALEMRPTOTALFREE"), "12.50");
  EXPECT_EQ(ItemPrints("salemrptotalwithfree"), "92.50");
  // A transfer-out total on a sale's footer sums nothing: no other document's lines.
  EXPECT_EQ(ItemPrints("TRANSFEROUTMRPTOTAL"), "0.00");
}

TEST(FooterCatalogue, EveryTotalKeywordHasItsTotal) {
  int totals = 0;
  for (const FooterKeywordEntry& e : FooterCatalogue()) {
    EXPECT_EQ(FindFooterCatalogueEntry(e.keyword), &e) << e.keyword;
    if (e.arm != FooterArm::Total) continue;
    ++totals;
    EXPECT_NE(FindFooterKeyword(e.keyword, kFooterTemplate), nullptr) << e.keyword;
  }
  EXPECT_EQ(totals, 54);
  EXPECT_EQ(FooterCatalogue().size(), 92u);
  EXPECT_EQ(FindFooterCatalogueEntry("taxdetailhead"), nullptr);  // callers upper-case first
}

}  // namespace footer_values_test
}  // namespace qz::text::testing
