// The footer of the configured returns blocks: the returns layout's footer template.
#include <gtest/gtest.h>

#include <string>

#include "returns_fixture.h"
#include "support/fixture.h"
#include "text/returns/returns_footer.h"

namespace qz::text::testing {
namespace returns_footer_test {

using namespace std::string_literals;

const std::string kN = "\x1B!\x00"s;  // the plain mode around an "N" style

class ReturnsFooterTest : public ReturnsFixture {
 protected:
  ReturnsFooterTest() {
    Insert("sale", {{"invno", Value("INV001")}, {"pcode", Value(7)},
                    {"invdate", Value("2026-01-01")}, {"total", Value(1700.0)},
                    {"gross", Value(1183.75)}});
    document.open(Db(), "select * from sale where invno = 'INV001'", {}, "test");
  }

  // Prints the template of a returns layout row and returns the lines counted.
  int64_t Print(const std::string& footerline, const Columns& more = {},
                const ReturnsFooterFigures& figures = {}) {
    Columns columns = {{"recordname", Value("R" + std::to_string(++layouts_))},
                       {"footerline", Value(footerline)}};
    columns.insert(columns.end(), more.begin(), more.end());
    Insert("distributionparameter", columns);
    TextRow layout{RowText::Layout};
    layout.open(Db(), "select * from distributionparameter where recordname = ?",
                {columns[0].second}, "test");
    return PrintFooterTextFor(ctx, figures, "INV001", document, layout);
  }

  void Adjustment(int pcode, double dr, double cr, double onamount, double per,
                  const std::string& remarks) {
    Insert("footerdetail", {{"mno", Value("INV001")}, {"type", Value("SALE")},
                            {"pcode", Value(pcode)}, {"onamount", Value(onamount)},
                            {"onamountper", Value(per)}, {"dramount", Value(dr)},
                            {"cramount", Value(cr)}, {"REMARKS", Value(remarks)}});
  }

  TextRow document;
  int layouts_ = 0;
};

TEST_F(ReturnsFooterTest, EmptyTemplatesPrintNothing) {
  EXPECT_EQ(Print(""), 0);
  EXPECT_EQ(Print("NET,1,NL,10~~"), 0);  // no CR: no line
  EXPECT_EQ(Out(), "");
}

// Two lines ending in "~~" CR LF: the LF begins the second line, so its keyword is the LF and
// SALE->NETAMOUNT, which prints as written, cut to 12 (the LF and 11 characters) at column 40.
TEST_F(ReturnsFooterTest, LineFeedBeginsTheNextLine) {
  EXPECT_EQ(Print("NET,1,NL,10~~\r\nSALE->NETAMOUNT,40,NR,12~~\r\n"), 2);
  EXPECT_EQ(Out(), kN + "NET       " + kN + std::string(40 - 1 - 16, ' ') + kN +
                       "\nSALE->NETAM" + kN);
}

TEST_F(ReturnsFooterTest, ItemPlacementCases) {
  struct Case {
    const char* what;
    std::string footerline;
    std::string out;
  };
  const Case cases[] = {
      {"a single ~ before the CR: the item has no end", "NET,1,NL,10~\r\n", ""},
      {"first five characters", "CAPTIONTWELV,1,NL,5~~\r\n", kN + "CAPTI" + kN},
      {"last five with 5R", "CAPTIONTWELV,1,NL,5R~~\r\n", kN + "TWELV" + kN},
      {"column 0: the current position", "AB,3,NL,2~CD,0,NL,2~~\r\n",
       "  " + kN + "AB" + kN + kN + "CD" + kN},
      {"an empty column prints nothing", "AB,,NL,2~~\r\n", ""},
      {"a column that is no number prints nothing", "AB,X,NL,2~~\r\n", ""},
      {"a style without text still moves", "AB,5,NLU,2~~\r\n", "    "},
      {"the totals passed in", "SCHEMEDISCOUNTTOTAL,1,NR,8~TRADEDISCOUNTTOTAL,20,NL,4~~\r\n",
       kN + "    0.00" + kN + "     " + kN + "0.00" + kN},
      {"an own keyword in lower case matches", "schemediscounttotal,1,NL,4~~\r\n",
       kN + "0.00" + kN},
      {"with a leading blank it prints as itself",
       "X,1,NLU,0~ SCHEMEDISCOUNTTOTAL,1,NL,4~~\r\n",
       kN + " SCH " + kN},
      {"ZEBCAL hands the expression to the calculator", "ZEBCAL(!100!+!16.25!),1,NL,3~~\r\n",
       kN + "116.25" + kN},
      {"ZEBCAL without its ) prints as written, uncut", "ZEBCAL(!100!,1,NL,3~~\r\n",
       kN + "ZEBCAL(!100!" + kN},
      {"RSINWORDS", "RSINWORDS(!516.25!),1,NL,0~~\r\n",
       kN + "Rupees  Five Hundred Sixteen and Paise  Twenty Five Only." + kN},
  };
  for (const Case& c : cases) {
    TextContext fresh(ctx.company);
    fresh.openCompanyAndParameter();
    Insert("distributionparameter", {{"recordname", Value("P" + std::to_string(++layouts_))},
                                     {"footerline", Value(c.footerline)}});
    TextRow layout{RowText::Layout};
    layout.open(Db(), "select * from distributionparameter where recordname = ?",
                {Value("P" + std::to_string(layouts_))}, "test");
    PrintFooterTextFor(fresh, {}, "INV001", document, layout);
    EXPECT_EQ(test::Visible(fresh.out.contents()), test::Visible(c.out)) << c.what;
  }
}

// The account line is printed once per adjustment row: the account (a blank for an account
// without a party row) and the signed amount; a line where the amount is not the last item
// prints once; later lines find the rows used up.
TEST_F(ReturnsFooterTest, OtherAdjustmentLinesRepeat) {
  Insert("party", {{"pcode", Value(501)}, {"pname", Value("FREIGHT CHARGES")}});
  Adjustment(501, 25.5, 0, 0, 0, "road  ");
  Adjustment(999, 0, 150, 1000, 15, "");
  Adjustment(501, 0, 40, 0, -12, " cash");
  const int64_t lines =
      Print("ADJUSTMENTS,1,NL,11~~\r\n"
            "\n,0,NLU,0~SALEOTHERADJACCOUNT,5,NL,16~SALEOTHERADJONAMOUNTPER,28,NR,6~"
            "SALEOTHERADJREMARKS,41,NL,6~SALEOTHERADJAMOUNT,54,NR,9~~\r\n"
            "\n,0,NLU,0~SALEOTHERADJAMOUNT,5,NR,9~~\r\n");
  // Each styled item carries its 3-byte plain mode before and after it, which count as
  // columns; a blank value right-set or left-set in W takes W + 1 columns.
  const std::string expected =
      kN + "ADJUSTMENTS" + kN + "\r\n" +
      "    " + kN + "FREIGHT CHARGES " + kN + " " + kN + std::string(7, ' ') + kN + kN +
      "road  " + kN + " " + kN + "    25.50" + kN + "\r\n" +
      // Row 2: no party 999: a blank account; a credit is negative; 15%.
      "    " + kN + std::string(17, ' ') + kN + kN + "   15%" + kN + " " + kN +
      std::string(6, ' ') + kN + " " + kN + "  -150.00" + kN + "\r\n" +
      "    " + kN + "FREIGHT CHARGES " + kN + " " + kN + "  -12%" + kN + " " + kN + " cash  " +
      kN + kN + "   -40.00" + kN + "\r\n" +
      // The rows are used up: a blank.
      "    " + kN + std::string(10, ' ') + kN;
  EXPECT_EQ(test::Visible(Out()), test::Visible(expected));
  // ADJUSTMENTS, three account lines, the last line.
  EXPECT_EQ(lines, 5);
}

TEST_F(ReturnsFooterTest, AnAmountFollowedByACaptionPrintsOnce) {
  Adjustment(0, 10, 0, 0, 0, "");
  Adjustment(0, 20, 0, 0, 0, "");
  EXPECT_EQ(Print("SALEOTHERADJAMOUNT,1,NR,6~END,14,NL,3~~\r\n"), 1);
  EXPECT_EQ(Out(), kN + " 10.00" + kN + " " + kN + "END" + kN);
}

// The tax-detail heads print one line per account whose amount taxed is above 0, the name and
// on-amount at the item's column and the tax at taxtotalcol; the last entry is the total.
TEST_F(ReturnsFooterTest, TaxDetailHeads) {
  Insert("party", {{"pcode", Value(11)}, {"pname", Value("OUTPUT CGST 6%")}});
  Insert("party", {{"pcode", Value(13)}, {"pname", Value("TOTAL TAX")}});
  ReturnsFooterFigures f;
  f.accounts.codes = {"11", "12", "13"};
  f.accounts.onAmounts = {100, 0, 50};
  f.accounts.taxes = {6, 0, 12.5};
  const struct {
    const char* keyword;
    int64_t lines;
    std::string out;
  } cases[] = {
      {"TAXDETAILHEAD&TOT", 2,
       "\r\n" + kN + "OUTPUT CGS     " + kN + std::string(18, ' ') + kN + "        6.00" + kN +
           "\r\n" + kN + "TOTAL TAX      " + kN + std::string(18, ' ') + kN + "       12.50" +
           kN},
      {"TAXDETAILHEAD", 1,
       "\r\n" + kN + "OUTPUT CGS     " + kN + std::string(18, ' ') + kN + "        6.00" + kN},
      {"TOTTAXDETAILHEAD", 1,
       "\r\n" + kN + "TOTAL TAX      " + kN + std::string(18, ' ') + kN + "       12.50" + kN},
      // Name, " On " and the first digit of 100.00 in 15; the tax cut to 15 fits.
      {"TAXDETAILHEADWITHON", 1,
       "\r\n" + kN + "OUTPUT CGS On 1" + kN + std::string(18, ' ') + kN + "        6.00" + kN},
  };
  for (const auto& c : cases) {
    TextContext fresh(ctx.company);
    Insert("distributionparameter",
           {{"recordname", Value("T" + std::to_string(++layouts_))},
            {"footerline", Value("X,1,NL,0~~\r\n"s + "\n,0,NLU,0~" + c.keyword + ",1,NL,15~~\r\n")},
            {"taxtotalcol", Value(40)}});
    TextRow layout{RowText::Layout};
    layout.open(Db(), "select * from distributionparameter where recordname = ?",
                {Value("T" + std::to_string(layouts_))}, "test");
    const int64_t lines = PrintFooterTextFor(fresh, f, "INV001", document, layout);
    EXPECT_EQ(test::Visible(fresh.out.contents()), test::Visible(kN + kN + c.out)) << c.keyword;
    EXPECT_EQ(lines, 1 + c.lines) << c.keyword;
  }
}

// A tax amount too wide for the item's width is never cut to its first characters: it ends
// where its field ends (column 24: the codes at 10 to 12, the 12 columns at 13 to 24) and takes
// the blanks of the field on its left; the returns blocks' empty table prints no head at all.
TEST_F(ReturnsFooterTest, TaxAmountTooWideAndNoAccounts) {
  ReturnsFooterFigures f;
  f.accounts.codes = {"11"};
  f.accounts.onAmounts = {100};
  f.accounts.taxes = {12.5};
  EXPECT_EQ(Print("TAXDETAILHEAD&TOT,1,NL,3~~\r\n", {{"taxtotalcol", Value(10)}}, f), 1);
  // No party row for account 11: an empty name in 3.
  EXPECT_EQ(Out(), kN + "   " + kN + "       " + kN + "12.50" + kN);
  TextContext fresh(ctx.company);
  Insert("distributionparameter", {{"recordname", Value("EMPTY")},
                                   {"footerline", Value("TAXDETAILHEAD&TOT,1,NL,3~~\r\n")}});
  TextRow layout{RowText::Layout};
  layout.open(Db(), "select * from distributionparameter where recordname = 'EMPTY'", {}, "t");
  EXPECT_EQ(PrintFooterTextFor(fresh, {}, "INV001", document, layout), 0);
  EXPECT_EQ(fresh.out.contents(), "");
}

// THREEDISCOUNT: the captions of the levels, " On " and the amount each was taken on, and the
// amounts at taxtotalcol, each level on a line of its own; a count of 0 prints nothing.
TEST_F(ReturnsFooterTest, ThreeDiscount) {
  ReturnsFooterFigures f;
  f.discountPercents = {2.5f, 1.0f};
  f.discountOnAmounts = {1000.0f, 975.0f};
  f.discountAmounts = {25.0f, 9.75f};
  f.discountCount = 2;
  const Columns layout = {{"taxtotalcol", Value(30)}, {"discount1print", Value(" Cash Disc ")},
                          {"discount2print", Value("Spl Disc")},
                          {"discount1printon", Yes()}, {"discount1printper", No()}};
  EXPECT_EQ(Print("THREEDISCOUNT,1,NL,20~~\r\n", layout, f), 2);
  EXPECT_EQ(test::Visible(Out()),
            test::Visible(kN + "Cash Disc On 1000.00" + kN + "   " + kN + "       25.00" + kN +
                          "\r\n" + kN + "Spl Disc On 975.00  " + kN + "   " + kN +
                          "        9.75" + kN));
  f.discountCount = 0;
  TextContext fresh(ctx.company);
  Insert("distributionparameter", {{"recordname", Value("Z")},
                                   {"footerline", Value("THREEDISCOUNT,1,NL,20~~\r\n")}});
  TextRow none{RowText::Layout};
  none.open(Db(), "select * from distributionparameter where recordname = 'Z'", {}, "t");
  EXPECT_EQ(PrintFooterTextFor(fresh, f, "INV001", document, none), 0);
  EXPECT_EQ(fresh.out.contents(), "");
}

// Malformed templates print what they can and end: items without commas, "~~~", one or two
// commas, widths beyond 16 bits or not numbers, a CR without LF, a lone "~".
TEST_F(ReturnsFooterTest, MalformedTemplatesEnd) {
  const int64_t lines = Print(
      "~~~\r\nNOCOMMA~A,~B,2~C,3,NL~D,4,NL,99999~E,5,NL,abc~\r\r~\r\n\n,,,~F,1,NL,1R~~\r\n");
  // Only C (column 3) and D (column 4, which starts a line) are items with a style, both cut to
  // a width of 0 (D's 99999 keeps the width before it); E has no closing "~"; F takes the last
  // character at column 1, on a line of its own.
  EXPECT_EQ(test::Visible(Out()),
            test::Visible("  " + kN + kN + "\r\n   " + kN + kN + "\r\n" + kN + "F" + kN));
  EXPECT_EQ(lines, 3);
}

// The footer totals print the total of the document's lines, uncut.
TEST_F(ReturnsFooterTest, FooterTotalsOfTheDocument) {
  Insert("saledetail", {{"invno", Value("INV001")}, {"recpos", Value(1)}, {"pno1", Value(1)},
                        {"quantity", Value(100.0)}, {"rate", Value(12.5)},
                        {"amount", Value(1250.0)}, {"mrp", Value(18.0)}});
  Insert("saledetail", {{"invno", Value("INV001")}, {"recpos", Value(2)}, {"pno1", Value(2)},
                        {"quantity", Value(10.0)}, {"rate", Value(45.0)},
                        {"amount", Value(450.0)}, {"mrp", Value(60.0)}});
  // 100 x 18 + 10 x 60 = 2400.00
  EXPECT_EQ(Print("SALEMRPTOTAL,1,NR,4~~\r\n"), 1);
  EXPECT_EQ(Out(), kN + "2400.00" + kN);
}

}  // namespace returns_footer_test
}  // namespace qz::text::testing
