/*
 * Runs footer templates through FooterFixture::Print, which stores each template as the layout
 * row's footerline, opens a fresh job and returns the line count; Printed() gives the bytes
 * written. The resolver answers from a fixed table, so each expected string follows from the
 * item's COL, STYLE and WIDTH. The tests cover placing and cutting items, padding to footersize,
 * blocks that change the count, long and malformed templates, and leaving the layout row
 * unchanged.
 */
#include <gtest/gtest.h>

#include "footer_fixture.h"

namespace qz::text::testing {
namespace footer_interpreter_test {

// One resolver table serves every test here: short texts, a 15-letter value to cut, SLINE holding
// a single line feed, and AMOUNT.
class FooterTemplate : public FooterFixture {
 protected:
  FooterTemplate() {
    resolver->values = {{"A", Value("alpha")},
                        {"X", Value("x")},
                        {"LONG", Value("ABCDEFGHIJKLMNO")},
                        {"SLINE", Value("\n")},
                        {"DASH", Value("------")},
                        {"AMOUNT", Value("1234.50")}};
    // Only AMOUNT is listed as a number; the NR cases depend on this for right alignment and #
    // filling.
    resolver->numbers = {"AMOUNT"};
    Sale({{"total", Value(800.0)}, {"gross", Value(820.0)}});
  }
};

TEST_F(FooterTemplate, LinesAndTheirFirstItems) {
  // Line 2 begins with the LF of line 1's CR LF: its first keyword is LF and B, which nothing
  // knows, so it prints as written, and its LF feeds the paper a third line.
  EXPECT_EQ(Print("A,5,NL,10~~\r\nB,5,NL,10~~\r\n"), 3);
  // COL 5 gives four leading blanks; WIDTH 10 pads "alpha" to ten columns, and "\nB" plus eight
  // blanks also makes ten.
  EXPECT_EQ(Printed(), "    " + NL("alpha     ") + "\r\n    " + NL("\nB        "));
}

TEST_F(FooterTemplate, ItemsPlacedAndCut) {
  struct Case {
    const char* name;
    std::string tmpl;
    std::string printed;
  };
  const Case cases[] = {
      {"COL 0 and below: at the current position", "A,3,NL,2~X,0,NL,3~X,-3,NL,3~~\r\n",
       "  " + NL("al") + NL("x  ") + NL("x  ")},
      {"10R keeps the rightmost characters", "LONG,1,NL,10R~~\r\n", NL("FGHIJKLMNO")},
      {"10r too", "LONG,1,NL,10r~~\r\n", NL("FGHIJKLMNO")},
      {"10 the leftmost", "LONG,1,NL,10~~\r\n", NL("ABCDEFGHIJ")},
      {"R alone is WIDTH 0: nothing of the value", "LONG,1,NL,R~~\r\n", NL("")},
      {"a negative WIDTH leaves the value whole", "LONG,1,NL,-1~~\r\n", NL("ABCDEFGHIJKLMNO")},
      {"a rule keyword is never cut: SLINE with WIDTH 0 prints its line feed",
       "SLINE,1,NL,0~~\r\n", NL("\n")},
      {"any other keyword with WIDTH 0 prints an empty field", "Q,1,NL,0~~\r\n", NL("")},
      {"a number that does not fit its WIDTH at column 1 is all #", "AMOUNT,1,NR,5~~\r\n",
       NL("#####")},
      // "al" with its codes at 1 to 8; the field at 15 to 19 (the codes at 12 to 14): 1234.50
      // at 13 to 19, its codes at 10 to 12, the blank at 9 kept.
      {"a number that does not fit its WIDTH takes the blanks on its left",
       "A,1,NL,2~AMOUNT,12,NR,5~~\r\n", NL("al") + " " + NL("1234.50")},
      {"a number that fits is placed whole", "AMOUNT,1,NR,9~~\r\n", NL("  1234.50")},
      {"an unknown style prints nothing", "A,4,XX,5~~\r\n", "   "},
      {"VBCR prints the value bare", "A,2,VBCR,9~~\r\n", " alpha"},
  };
  // Print starts a new job each time, so Printed() holds only this case's output.
  for (const Case& c : cases) {
    Print(c.tmpl);
    EXPECT_EQ(test::Visible(Printed()), test::Visible(c.printed)) << c.name;
  }
}

TEST_F(FooterTemplate, PaddedToTheFooterSize) {
  // Five lines, no blocks: seven padding lines, each a blank at column 1.
  const std::string tmpl = "~A,1,NL,1~~\r\n~A,1,NL,1~~\r\n~A,1,NL,1~~\r\n~A,1,NL,1~~\r\n"
                           "~A,1,NL,1~~\r\n";
  EXPECT_EQ(Print(tmpl, {{"footersize", Value(12)}}), 12);
  std::string expected;
  // Each of the five template lines prints "a", with CR LF between lines and none before the
  // first; the seven padding lines that follow are each CR LF and a blank.
  for (int i = 0; i < 5; ++i) expected += (i ? "\r\n" : "") + NL("a");
  for (int i = 0; i < 7; ++i) expected += "\r\n ";
  EXPECT_EQ(test::Visible(Printed()), test::Visible(expected));

  // A template without any CR is only padding; a Null footersize pads nothing.
  EXPECT_EQ(Print("A,1,NL,5~", {{"footersize", Value(3)}}), 3);
  // Nothing is printed before the padding, so three lines need only two CR LF.
  EXPECT_EQ(Printed(), " \r\n \r\n ");
  EXPECT_EQ(Print("A,1,NL,5~"), 0);
  EXPECT_EQ(Printed(), "");
}

TEST_F(FooterTemplate, BlocksChangeTheCount) {
  // These are four template lines; the block line added in each Print is the fifth.
  const std::string five = "~A,1,NL,1~~\r\n~A,1,NL,1~~\r\n~A,1,NL,1~~\r\n~A,1,NL,1~~\r\n";
  // A tax block that prints nothing: its template line counts for nothing.
  EXPECT_EQ(Print(five + "~TAXDETAILHEAD,1,NL,20~~\r\n"), 4);
  // Four discount levels without subtotals: a line each, the first on the template line.
  Discounts({1, 1, 1, 1}, {100, 99, 98, 97}, {1, 0.99, 0.98, 0.97}, 4);
  // The four discount lines plus the four template lines give 8.
  EXPECT_EQ(Print(five + "~THREEDISCOUNT,1,NL,20~~\r\n"), 8);
}

TEST_F(FooterTemplate, EveryLineOfALongTemplatePrints) {
  std::string tmpl;
  // Each line has its own keyword and value, so a dropped, repeated or reordered line changes the
  // output; VBCR adds no style codes, so only CR LF separates the values.
  for (int i = 1; i <= 130; ++i) {
    tmpl += "~L" + std::to_string(i) + ",1,VBCR,9~~\r\n";
    resolver->values["L" + std::to_string(i)] = Value("v" + std::to_string(i));
  }
  EXPECT_EQ(Print(tmpl), 130);
  std::string expected;
  for (int i = 1; i <= 130; ++i) expected += (i > 1 ? "\r\n" : "") + "v"s + std::to_string(i);
  EXPECT_EQ(Printed(), expected);
}

TEST_F(FooterTemplate, MalformedTemplatesPrintWithoutFailing) {
  struct Case {
    const char* name;
    std::string tmpl;
    std::string printed;
  };
  const Case cases[] = {
      {"no commas at all: no item", "A5NL10~~\r\n", ""},
      {"empty items between ~~ in a line repeat nothing", "A,1,NL,5~~~~X,14,NL,1~~\r\n",
       NL("alpha") + "  " + NL("x")},
      {"only tildes", "~~~~~~\r\n~~\r\n", ""},
      {"a WIDTH that is no number is 0", "A,1,NL,abc~~\r\n", NL("")},
      {"a COL that is no number keeps the last COL", "A,3,NL,5~X,abc,NL,1~~\r\n",
       "  " + NL("alpha") + "\r\n  " + NL("x")},
      {"a missing WIDTH comma: WIDTH 0", "A,1,NL~~\r\n", ""},
      {"a calculator with an unpaired !", "ZEBCAL(!SALE:GROSS),1,NL,4~~\r\n", NL("    ")},
      {"a calculator with an empty !!", "ZEBCAL(!!*2),1,NL,4~~\r\n", NL("    ")},
      {"a calculator with a lone !", "ZEBCAL(!),1,NL,4~~\r\n", NL("    ")},
      {"a calculator without its )", "ZEBCAL(2,1,VBCR,4~~\r\n", "ZEBC"},
      {"a width beyond 16 bits keeps the last width", "A,1,NL,3~X,12,NL,70000~~\r\n",
       NL("alp") + "  " + NL("x  ")},
      {"control bytes and high bytes in a line", "\x01\xff,1,VBCR,2~~\r\n", "\x01\xff"},
  };
  for (const Case& c : cases) {
    Print(c.tmpl);
    EXPECT_EQ(test::Visible(Printed()), test::Visible(c.printed)) << c.name;
  }
  // The trace is read once, after all cases, so it must still hold messages written by the first
  // and the seventh job.
  EXPECT_NE(Trace().find("ZEBCAL(!SALE:GROSS) cannot be computed"), std::string::npos);
  EXPECT_NE(Trace().find("item A5NL10 has no comma"), std::string::npos);
}

TEST_F(FooterTemplate, KeywordsLeftUnresolved) {
  // With resolution off, A gets an empty value padded to WIDTH 5, and the resolver records no
  // lookup.
  call.resolveKeywords = false;
  Print("A,1,NL,5~~\r\n");
  EXPECT_EQ(Printed(), NL("     "));
  EXPECT_TRUE(resolver->asked.empty());
}

TEST_F(FooterTemplate, TheLayoutRowIsNeverWritten) {
  Insert("party", {{"pcode", Value(501)}, {"pname", Value("CGST OUTPUT")}});
  TaxAccounts({"501"}, {800}, {20});
  Discounts({2}, {1000}, {20}, 1);
  Print("~TAXDETAILHEADWITHON&TOT,1,NL,30~~\r\n~THREEDISCOUNT,1,NL,30~~\r\n",
        {{"SubTotalTax", Yes()},
         {"SubTotalProdDiscount", Yes()},
         {"taxtotalcol", Value(60)},
         {"IntimationPrintName", Value("1")},
         {"InterestDiscountBillPrintName", Value("Early payment discount")}});
  // One tax account (20 on 800) and one discount level (2 % on 1000, giving 20) print with these
  // layout columns set; afterwards the stored print names must read as they were inserted.
  db::Recordset rs = Db().query(
      "select IntimationPrintName, InterestDiscountBillPrintName from distributionparameter");
  EXPECT_EQ(rs.field("IntimationPrintName"), Value("1"));
  EXPECT_EQ(rs.field("InterestDiscountBillPrintName"), Value("Early payment discount"));
}

}  // namespace footer_interpreter_test
}  // namespace qz::text::testing
