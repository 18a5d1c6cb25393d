/*
 * Tests the THREEDISCOUNT footer directive against one fixture sale of total 1000 and gross 965.3.
 * Each test sets the discount levels with Discounts, then prints a one-line template with Labels'
 * columns and compares the printed text. Discounts takes, in order, the percentages, the amount
 * each level applies to, the discount amounts and the number of levels. Labels always names levels
 * one to three and appends a test's layout columns after them.
 */
#include "text/footer/three_discount.h"

#include <gtest/gtest.h>

#include "footer_fixture.h"

namespace qz::text::testing {
namespace three_discount_test {


class ThreeDiscount : public FooterFixture {
 protected:
  // 965.3 is what remains of 1000 after the first test's two levels take off 20 and 14.7.
  ThreeDiscount() { Sale({{"total", Value(1000.0)}, {"gross", Value(965.3)}}); }
  // The first label has blanks on both sides, yet every expected output shows "Cash", so printed
  // labels come out trimmed.
  Columns Labels(Columns more = {}) {
    Columns c = {{"discount1print", Value("  Cash ")}, {"discount2print", Value("Special")},
                 {"discount3print", Value("Trade")}};
    c.insert(c.end(), more.begin(), more.end());
    return c;
  }
};

TEST_F(ThreeDiscount, LevelsWithRunningSubtotal) {
  // Level one takes 2% of 1000, which is 20 and leaves 980. Level two takes 1.5% of 980, which is
  // 14.7 and leaves the gross 965.30.
  Discounts({2, 1.5}, {1000, 980}, {20, 14.7}, 2);
  EXPECT_EQ(Print("~THREEDISCOUNT,1,NL,30~~\r\n",
                  Labels({{"discount1printon", Yes()},
                          {"discount1printper", Yes()},
                          {"IntimationType", Value(0)},
                          {"SubTotalProdDiscount", Yes()},
                          {"SubTotalTax", Yes()},
                          {"taxtotalcol", Value(60)}})),
            6);  // each level, its rule and its subtotal
  EXPECT_TRUE(test::MatchesGolden("text_footer/three_discount_running_subtotal.golden", Printed()));
  const std::string rule = "\r\n" + NL("  ") + Blanks(51) + NL(std::string(12, '-'));
  auto subtotal = [&](const std::string& s) {
    return "\r\n" + NL("  ") + Blanks(51) + NL(Blanks(12 - s.size()) + s);
  };
  // Labels are padded to the WIDTH of 30: "Cash 2% On 1000.00" has 18 characters plus 12 blanks,
  // and "Special 1.5% On 980.00" has 22 plus 8. Amounts are right-aligned in 12 columns, so
  // "20.00" gets 7 blanks.
  EXPECT_EQ(test::Visible(Printed()),
            test::Visible(NL("Cash 2% On 1000.00" + Blanks(12)) + Blanks(23) +
                          NL(Blanks(7) + "20.00") + rule + subtotal("980.00") + "\r\n" +
                          NL("Special 1.5% On 980.00" + Blanks(8)) + Blanks(23) +
                          NL(Blanks(7) + "14.70") + rule + subtotal("965.30")));
}

TEST_F(ThreeDiscount, Labels) {
  struct Case {
    const char* name;
    double count;
    Columns layout;
    std::string printed;  // VBCR at column 1, no amounts
  };
  // A percentage below one prints without its leading zero (0.5 becomes ".5%"), and a level count
  // of 2.5 prints two levels.
  const Case cases[] = {
      {"no levels: no trace at all", 0, {}, ""},
      {"2.5 levels are levels 1 and 2", 2.5, {}, "Cash\r\nSpecial"},
      {"IntimationType 2: LESS and ON AMOUNT", 1,
       {{"IntimationType", Value(2)}, {"discount1printon", Yes()}, {"discount1printper", Yes()}},
       "LESS Cash 2% ON AMOUNT 1000.00"},
      {"on-amount only", 1, {{"discount1printon", Yes()}}, "Cash On 1000.00"},
      {"percentage only, with its trailing blank", 2, {{"discount1printper", Yes()}},
       "Cash 2% \r\nSpecial .5% "},
      {"a label cut to WIDTH 12", 1,
       {{"discount1printon", Yes()}, {"discount1printper", Yes()}, {"IntimationType", Value(2)}},
       "LESS Cash 2%"},
  };
  for (const Case& c : cases) {
    // Level two takes 0.5% of 980, which is 4.9.
    Discounts({2, 0.5}, {1000, 980}, {20, 4.9}, c.count);
    // Only the case named for the cut prints at WIDTH 12, which turns "LESS Cash 2% ON AMOUNT
    // 1000.00" into "LESS Cash 2%".
    const std::string width = std::string(c.name).find("WIDTH 12") != std::string::npos ? "12"
                                                                                          : "40";
    Print("~THREEDISCOUNT,1,VBCR," + width + "~~\r\n", Labels(c.layout));
    EXPECT_EQ(test::Visible(Printed()), test::Visible(c.printed)) << c.name;
  }
}

TEST_F(ThreeDiscount, AmountsAndMissingLevels) {
  // An amount wider than WIDTH is never cut through its digits: 1234.50 ends where the field of
  // 5 ends (column 24), taking the blanks after the label.
  Discounts({5}, {24690}, {1234.5}, 1);
  Print("~THREEDISCOUNT,1,VBCR,5~~\r\n", Labels({{"taxtotalcol", Value(10)}}));
  EXPECT_EQ(test::Visible(Printed()), test::Visible("Cash" + Blanks(10) + NL("1234.50")));

  // A level without a label column prints without a label (never the level before's).
  Discounts({1, 1, 1, 1, 1, 1}, {6, 5, 4, 3, 2, 1}, {1, 1, 1, 1, 1, 1}, 6);
  Print("~THREEDISCOUNT,1,VBCR,10~~\r\n",
        Labels({{"discount4print", Value("Four")}, {"discount5print", Value("Five")}}));
  EXPECT_EQ(Printed(), "Cash\r\nSpecial\r\nTrade\r\nFour\r\nFive\r\n");
  EXPECT_NE(Trace().find("no column discount6print"), std::string::npos);

  // More levels asked than the arrays hold: the ones held print.
  Discounts({1, 1}, {2, 1}, {1, 1}, 3);
  Print("~THREEDISCOUNT,1,VBCR,10~~\r\n", Labels());
  EXPECT_EQ(Printed(), "Cash\r\nSpecial");
}

}  // namespace three_discount_test
}  // namespace qz::text::testing
