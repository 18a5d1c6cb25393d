#include "text/footer/tax_blocks.h"

#include <gtest/gtest.h>

#include <array>

#include "footer_fixture.h"

namespace qz::text::testing {
namespace tax_blocks_test {


class TaxBlocks : public FooterFixture {
 protected:
  TaxBlocks() {
    Insert("party", {{"pcode", Value(501)}, {"pname", Value("CGST OUTPUT")}});
    Insert("party", {{"pcode", Value(502)}, {"pname", Value("SGST OUTPUT")}});
    Insert("party", {{"pcode", Value(503)}, {"pname", Value("IGST OUTPUT")}});
    Insert("party", {{"pcode", Value(601)}, {"pname", Value("VAT")}});
    Insert("party", {{"pcode", Value(602)}, {"pname", Value("CST")}});
  }
  void Temp4(const std::string& cgst, const std::string& sgst, const std::string& igst) {
    Insert("temp4", {{"invno", Value("S1")}, {"string3", Value(cgst)}, {"string1", Value(sgst)},
                     {"string2", Value(igst)}});
  }
};

TEST_F(TaxBlocks, TaxLinesWithRunningSubtotal) {
  Sale({{"total", Value(800.0)}, {"gross", Value(820.0)}});
  TaxAccounts({"501"}, {800}, {20});
  EXPECT_EQ(Print("~TAXDETAILHEADWITHON&TOT,5,NL,30~~\r\n",
                  {{"SubTotalTax", Yes()}, {"IntimationType", Value(0)},
                   {"taxtotalcol", Value(60)}}),
            3);
  EXPECT_TRUE(test::MatchesGolden("text_footer/tax_detail_running_subtotal.golden", Printed()));
  // Account line: the name's first 10 characters and its on-amount at COL, the tax at column
  // 60; a rule and the subtotal 800 + 20 under it.
  // The rule and subtotal lines begin with a blank styled in width 1, which pads to two.
  const std::string expected = Blanks(4) + NL("CGST OUTPU On 800.00" + Blanks(10)) + Blanks(19) +
                               NL(Blanks(7) + "20.00") + "\r\n" + NL("  ") + Blanks(51) +
                               NL(std::string(12, '-')) + "\r\n" + NL("  ") + Blanks(51) +
                               NL(Blanks(6) + "820.00");
  EXPECT_EQ(test::Visible(Printed()), test::Visible(expected));
}

TEST_F(TaxBlocks, WhichAccountsEachFormPrints) {
  Sale({{"total", Value(150.0)}});
  struct Case {
    const char* keyword;
    std::vector<double> on;
    std::string printed;  // labels only: VBCR at column 1, no tax-total column
  };
  const std::vector<double> three = {100, 0, 50};
  const std::vector<double> one = {100};
  const Case cases[] = {
      {"TAXDETAILHEAD", three, "CGST OUTPU"},
      {"TOTTAXDETAILHEAD", three, "IGST OUTPU"},
      {"TAXDETAILHEAD&TOT", three, "CGST OUTPU\r\nIGST OUTPU"},
      {"TAXDETAILHEADWITHON", three, "CGST OUTPU On 100.00"},
      {"TOTTAXDETAILHEADWITHON", three, "IGST OUTPU On 50.00"},
      {"TAXDETAILHEADWITHON&TOT", three, "CGST OUTPU On 100.00\r\nIGST OUTPU On 50.00"},
      {"taxdetailhead", one, ""},
      {"TAXDETAILHEADWITHON", one, ""},
      {"TOTTAXDETAILHEAD", one, "CGST OUTPU"},
      {"TOTTAXDETAILHEADWITHON", one, "CGST OUTPU On 100.00"},
      {"TAXDETAILHEAD&TOT", one, "CGST OUTPU"},
      {"TAXDETAILHEADWITHON&TOT", one, "CGST OUTPU On 100.00"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> codes = {"501", "502", "503"};
    codes.resize(c.on.size());
    TaxAccounts(codes, c.on, std::vector<double>(c.on.size(), 5));
    Print("~"s + c.keyword + ",1,VBCR,30~~\r\n");
    EXPECT_EQ(test::Visible(Printed()), test::Visible(c.printed))
        << c.keyword << " over " << c.on.size();
  }
}

TEST_F(TaxBlocks, LabelsAmountsAndColumns) {
  Sale({{"total", Value(1000.0)}});
  struct Case {
    const char* name;
    std::vector<std::string> codes;
    std::string item;
    Columns layout;
    std::string printed;
  };
  const Case cases[] = {
      // The tax's field of 5 ends at column 24 (the codes at 10 to 12, the 12 columns of the
      // amount at 13 to 24): 123.45 ends there too, its codes moved left with it, taking the
      // blanks after "CGST".
      {"a label longer than WIDTH is cut; a tax wider than WIDTH takes the blanks on its left",
       {"501"}, "TAXDETAILHEAD&TOT,1,VBCR,5", {{"taxtotalcol", Value(10)}},
       "CGST" + Blanks(11) + NL("123.45")},
      {"a tax that fits WIDTH is right-aligned in 12",
       {"501"}, "TAXDETAILHEAD&TOT,1,VBCR,6", {{"taxtotalcol", Value(10)}},
       "CGST O" + Blanks(3) + NL(Blanks(6) + "123.45")},
      {"a tax-total column left of the label's end takes the amount to the next line",
       {"501"}, "TAXDETAILHEAD&TOT,1,VBCR,10", {{"taxtotalcol", Value(4)}},
       "CGST OUTPU\r\n" + Blanks(3) + NL(Blanks(6) + "123.45")},
      {"taxtotalcol 0 is column 1", {"501"}, "TAXDETAILHEAD&TOT,3,VBCR,10",
       {{"taxtotalcol", Value(0)}}, "  CGST OUTPU\r\n" + NL(Blanks(6) + "123.45")},
      {"an account without a party row prints no name", {"999"},
       "TAXDETAILHEADWITHON&TOT,1,VBCR,30", {}, " On 1000.00"},
      {"IntimationType above 1: ADD and ON AMOUNT", {"501"}, "TAXDETAILHEADWITHON&TOT,1,VBCR,40",
       {{"IntimationType", Value(2)}}, "ADD CGST OUTPU ON AMOUNT 1000.00"},
      {"the other forms keep their wording", {"501"}, "TAXDETAILHEADWITHON,1,VBCR,40",
       {{"IntimationType", Value(2)}}, "CGST OUTPU On 1000.00"},
  };
  for (const Case& c : cases) {
    TaxAccounts(c.codes, {1000}, {123.45});
    if (std::string(c.name).find("other forms") != std::string::npos)
      TaxAccounts({"501", "502"}, {1000, 0}, {123.45, 0});
    Print("~" + c.item + "~~\r\n", c.layout);
    EXPECT_EQ(test::Visible(Printed()), test::Visible(c.printed)) << c.name;
  }
}

TEST_F(TaxBlocks, SubtotalCarriedFromBlockToBlock) {
  // The plain form prints the first account without a subtotal; the subtotal form then starts
  // from the document's total, not from 0.
  Sale({{"total", Value(300.0)}});
  TaxAccounts({"601", "602"}, {100, 200}, {5, 10});
  EXPECT_EQ(Print("~TAXDETAILHEAD,1,VBCR,10~~\r\n~TAXDETAILHEADWITHON&TOT,1,VBCR,20~~\r\n",
                  {{"SubTotalTax", Yes()}, {"taxtotalcol", Value(30)}}),
            // the plain form's line, then each account with its rule and subtotal
            7);
  const std::string rule = "\r\n" + NL("  ") + Blanks(21) + NL(std::string(12, '-'));
  auto subtotal = [&](const std::string& s) {
    return "\r\n" + NL("  ") + Blanks(21) + NL(Blanks(12 - s.size()) + s);
  };
  const std::string expected = "VAT" + Blanks(26) + NL(Blanks(8) + "5.00") +
                               "\r\nVAT On 100.00" + Blanks(16) + NL(Blanks(8) + "5.00") + rule +
                               subtotal("305.00") + "\r\nCST On 200.00" + Blanks(16) +
                               NL(Blanks(7) + "10.00") + rule + subtotal("315.00");
  EXPECT_EQ(test::Visible(Printed()), test::Visible(expected));
}

TEST_F(TaxBlocks, GstStructureHead) {
  Sale({{"total", Value(800.0)}});
  Temp4("500.00|QUZ|12.50|QUZ|2.5", "500.00|QUZ|12.50|QUZ|2.5", "");
  Temp4("300.00|QUZ|7.50|QUZ|2.5", "300.00|QUZ|7.50|QUZ|2.5", "");
  const std::string both = "CGST ON 800.00 TAX 20.00, SGST ON 800.00 TAX 20.00";
  // Fifty characters from column 5 fit in 80: one line.
  EXPECT_EQ(Print("~GSTTAXSTRUCTUREHEADWITHON&TAX,5,NL,10~~\r\n"), 1);
  EXPECT_EQ(Printed(), Blanks(4) + NL(both));
  // From column 40 they do not: two lines, each padded to 80 - 40.
  EXPECT_EQ(Print("~GSTTAXSTRUCTUREHEADWITHON&TAX,40,NL,10~~\r\n"), 2);
  EXPECT_EQ(test::Visible(Printed()),
            test::Visible(Blanks(39) + NL("CGST ON 800.00 TAX 20.00" + Blanks(16)) + "\r\n" +
                          Blanks(39) + NL("SGST ON 800.00 TAX 20.00" + Blanks(16))));
  // Condensed print (CL) has 120 columns: one line again.
  EXPECT_EQ(Print("~GSTTAXSTRUCTUREHEADWITHON&TAX,40,CL,10~~\r\n"), 1);
  EXPECT_EQ(Printed(), Blanks(39) + "\x1B!\x04" + both + Blanks(20) + kPlain);
}

TEST_F(TaxBlocks, GstStructureHeadSlots) {
  Sale({{"total", Value(1000.0)}});
  struct Case {
    const char* name;
    std::vector<std::array<std::string, 3>> rows;  // CGST, SGST, IGST slots
    std::string printed;
  };
  const Case cases[] = {
      {"IGST alone", {{"", "", "1000.00|QUZ|180.00|QUZ|18"}},
       "IGST ON 1000.00 TAX 180.00"},
      {"the SGST text shows the SGST slots' on-amount",
       {{"800.00|QUZ|20.00|QUZ|2.5", "700.00|QUZ|20.00|QUZ|2.5", ""}},
       "CGST ON 800.00 TAX 20.00, SGST ON 700.00 TAX 20.00"},
      {"no tax lines: nothing", {}, ""},
      {"a slot that is no slot adds nothing", {{"800.00", "800.00|QUZ|20.00|QUZ|2.5", ""}}, ""},
  };
  for (const Case& c : cases) {
    Db().execute("delete from temp4");
    for (const auto& r : c.rows) Temp4(r[0], r[1], r[2]);
    Print("~GSTTAXSTRUCTUREHEADWITHON&TAX,1,VBCR,10~~\r\n");
    EXPECT_EQ(Printed(), c.printed) << c.name;
  }
}

TEST_F(TaxBlocks, GstTaxHeadCutIntoWidth) {
  Sale({{"total", Value(110.0)}});
  // "VAT On 100.00 Tax 5.00, CST On 10.00 Tax 1.00": 45 characters, three lines of 20, 20, 5.
  TaxAccounts({"601", "602"}, {100, 10}, {5, 1});
  EXPECT_EQ(Print("~GSTTAXHEADWITHON&TAX,1,VBCR,20~~\r\n"), 3);
  EXPECT_EQ(Printed(), "VAT On 100.00 Tax 5.\r\n00, CST On 10.00 Tax\r\n 1.00");
  // "VAT On 10.00 Tax 1.00,  On 1.00 Tax 1.00": exactly 40, two lines (no party row: no name).
  TaxAccounts({"601", "699"}, {10, 1}, {1, 1});
  EXPECT_EQ(Print("~GSTTAXHEADWITHON&TAX,1,VBCR,20~~\r\n"), 2);
  EXPECT_EQ(Printed(), "VAT On 10.00 Tax 1.0\r\n0,  On 1.00 Tax 1.00");
  // WIDTH 0 prints nothing; so does a document without taxed accounts.
  EXPECT_EQ(Print("~GSTTAXHEADWITHON&TAX,1,VBCR,0~~\r\n"), 0);
  EXPECT_EQ(Printed(), "");
  TaxAccounts({"601"}, {0}, {0});
  EXPECT_EQ(Print("~GSTTAXHEADWITHON&TAX,1,VBCR,20~~\r\n"), 0);
}

}  // namespace tax_blocks_test
}  // namespace qz::text::testing
