#include "text/page/header_template.h"

#include <gtest/gtest.h>

#include "map_resolver.h"
#include "page_fixture.h"

namespace qz::text::testing {
namespace header_template_test {

using namespace std::string_literals;

class HeaderTemplate : public PageFixture {
 protected:
  HeaderTemplate() {
    resolver = std::make_shared<MapResolver>();
    resolver->values = {{"COMPANY->NAME", Value("SHREE TRADERS")},
                        {"SALE->INVNO", Value("A-1024")},
                        {"SALE->INVDATE", Value("05/04/2024")},
                        {"SALE->GROSS", Value("12345.50")},
                        {"SALE->PADDED", Value("    12.50")},
                        {"PARTY->NAME", Value("Ramesh Medical Stores, Main Road")},
                        {"SLINE2", Value("          ")},
                        {"NULLFIELD", Value::null()}};
    resolver->numbers = {"SALE->GROSS", "SALE->PADDED"};
    ctx.resolver = resolver;
  }
  // Prints `tmpl` as the layout's header template; returns what PrintHeaderTemplate returned.
  int64_t Print(const std::string& tmpl, Value headersize = Value(6), int mode = 0) {
    Layout({{"headline10", Value(tmpl)}, {"headersize", headersize}});
    return PrintHeaderTemplate(ctx, TextRow(), mode);
  }
  // Prints `tmpl` as the header template of a new layout row `name`, in a fresh context; returns
  // the bytes printed.
  std::string PrintFresh(const std::string& name, const std::string& tmpl) {
    TextContext fresh(ctx.company);
    fresh.resolver = resolver;
    Insert("distributionparameter", {{"recordname", Value(name)}, {"headline10", Value(tmpl)}});
    fresh.openLayoutRows(name);
    PrintHeaderTemplate(fresh, TextRow());
    return fresh.out.contents();
  }
  std::string Trace() const { return test::ReadFile(home_.file("quzprtwn_trace.txt")); }

  std::shared_ptr<MapResolver> resolver;
};

TEST_F(HeaderTemplate, InvoiceHeaderGolden) {
  std::string tmpl =
      "COMPANY->NAME,1,DC,40~\r\n"
      "SALE->INVNO,1,NL,10~SALE->INVDATE,50,NR,12~\r\n"
      "PARTY->NAME,1,BL,20~SALE->GROSS,40,NR,10~\r\n"
      "SDASH,1,NL,5~SLINE2,0,NL,4~unknown->kw,20,nul,8R~\r\n";
  EXPECT_EQ(Print(tmpl), 6);
  EXPECT_TRUE(test::MatchesGolden("text_page/header_template_invoice.golden", Out()));
}

TEST_F(HeaderTemplate, CuttingIntoLines) {
  struct Case {
    const char* name;
    std::string tmpl;
    std::string bytes;
  };
  const Case cases[] = {
      {"no CR at all", "X,1,VBCR,5~", ""},
      {"last line without CR LF", "A,1,VBCR,5~\r\nB,3,VBCR,5~", "A"},
      {"bare CR takes the next line's first character",
       "A,1,VBCR,5~\rB,3,VBCR,5~\r\nC,5,VBCR,5~\r\n", "A   C"},
      {"leading blanks of the template are left off", "  A,1,VBCR,5~\r\nB,3,VBCR,5~\r\n",
       "A B"},
      {"text after the last ~ is not printed", "A,1,VBCR,5~tail,9,VBCR,5\r\n", "A"},
      {"a line without ~ prints nothing", "A,1,VBCR,5\r\nB,1,VBCR,5~\r\n", "B"},
      {"empty template", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(test::Visible(PrintFresh(c.name, c.tmpl)), test::Visible(c.bytes)) << c.name;
}

TEST_F(HeaderTemplate, ItemsAndWidths) {
  struct Case {
    const char* item;
    std::string bytes;
  };
  const Case cases[] = {
      {"PARTY->NAME,1,VBCR,12R~", "Stores, Main Road"s.substr(5)},
      {"PARTY->NAME,1,VBCR,12~", "Ramesh Medic"},
      {"PARTY->NAME,1,VBCR,12r~", "s, Main Road"},
      {"PARTY->NAME,1,VBCR,12.5~", "Ramesh Medic"},  // halves to even
      {"party->name,1,VBCR,3~", "Ram"},               // resolver matches upper-cased
      {"SLINE2,1,VBCR,4~", "    "},                   // cut like any value
      {"SDASH,1,VBCR,4~", "------"},                  // rule keywords are not cut
      {"sdash,1,VBCR,4~", "------"},
      {"NULLFIELD,1,NL,4~", "\x1B!\x00    \x1B!\x00"s},
      {"SALE->INVNO,3,NLU,8~", "  "},  // unknown style: the value does not appear
      {"SALE->INVNO,1,NL,abc~", "\x1B!\x00\x1B!\x00"s},  // WIDTH 0: only the codes
      {"SALE->INVNO,x,NL,8~", ""},                        // COL not a number: nothing
      {"SALE->INVNO,,NL,8~", ""},
      {"SALE->INVNO~", ""},                                // fields missing: nothing
      {"SALE->INVNO,4~", "   "},                           // no style: empty value at column 4
      {"SALE->INVNO,4,VBCR~", "   "},                      // no width: cut to nothing
      {"SALE->INVNO,2,VBCR,99999~", ""},                   // WIDTH beyond 16 bits: skipped
      {"SALE->INVNO,-3,VBCR,3~SALE->INVNO,0,VBCR,2~", "A-1A-"},  // COL <= 0 continues
      {"SALE->INVNO,5,VBCR,6~SALE->INVNO,2,VBCR,6~", "    A-1024\r\n A-1024"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string bytes = PrintFresh("T" + std::to_string(++n), std::string(c.item) + "\r\n");
    EXPECT_EQ(test::Visible(bytes), test::Visible(c.bytes)) << c.item;
  }
}

TEST_F(HeaderTemplate, NumbersThatDoNotFitTakeTheRoomOnTheirLeftOrPrintHashes) {
  struct Case {
    const char* item;
    const char* bytes;
  };
  const Case cases[] = {
      {"SALE->GROSS,1,VBCR,8~", "12345.50"},
      {"SALE->GROSS,1,VBCR,5~", "#####"},   // never cut to "12345"; no room left of column 1
      {"SALE->GROSS,1,VBCR,5R~", "#####"},  // nor to "45.50"
      // At 11 to 15 after "Gross:" (1 to 6): the number at 8 to 15, the blank at 7 kept.
      {"Gross:,1,VBCR,6~SALE->GROSS,11,VBCR,5~", "Gross: 12345.50"},
      // At 10 to 14 it would start at 7, right after the label: the field is "#".
      {"Gross:,1,VBCR,6~SALE->GROSS,10,VBCR,5~", "Gross:   #####"},
      {"SALE->PADDED,1,VBCR,5~", "12.50"},  // the padding gives way, not the digits
      {"SALE->PADDED,1,VBCR,6R~", " 12.50"},
      {"PARTY->NAME,1,VBCR,5~", "Rames"},  // texts keep their cut
  };
  int n = 0;
  for (const Case& c : cases)
    EXPECT_EQ(PrintFresh("N" + std::to_string(++n), std::string(c.item) + "\r\n"), c.bytes)
        << c.item;
}

TEST_F(HeaderTemplate, AHundredLinesPrintAndTheRestAreDroppedWithATrace) {
  std::string tmpl;
  for (int i = 1; i <= 103; ++i) tmpl += "L" + std::to_string(i) + ",1,VBCR,4~\r\n";
  EXPECT_EQ(Print(tmpl, Value(6)), 6);  // the caller counts headersize, not what printed
  std::string out = Out();
  EXPECT_NE(out.find("L100"), std::string::npos);
  EXPECT_EQ(out.find("L101"), std::string::npos);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 99);
  EXPECT_NE(Trace().find("3 template line(s) after line 100 not printed"), std::string::npos);
}

TEST_F(HeaderTemplate, ModeOnePrintsEmptyValuesWithoutTheResolver) {
  Print("SALE->INVNO,3,NR,4~\r\n", Value(2), 1);
  EXPECT_EQ(resolver->calls, 0);
  EXPECT_EQ(Out(), "  \x1B!\x00    \x1B!\x00"s);
}

TEST_F(HeaderTemplate, NoLayoutRowOrNullSizeCountsZero) {
  EXPECT_EQ(PrintHeaderTemplate(ctx, TextRow()), 0);
  EXPECT_EQ(Out(), "");
  EXPECT_EQ(Print("A,1,VBCR,1~\r\n", Value::null()), 0);
}

TEST_F(HeaderTemplate, ItemParsingKeepsKeywordAsWritten) {
  std::vector<TemplateItem> items = ParseTemplateLine(" Sale->Gross ,12,br,10R~X,1~\r\n");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].keyword, " Sale->Gross ");
  EXPECT_EQ(items[0].column, 12);
  EXPECT_EQ(items[0].style, "br");
  EXPECT_EQ(items[0].width, 10);
  EXPECT_TRUE(items[0].fromRight);
  EXPECT_EQ(items[1].column, 1);
  EXPECT_EQ(items[1].style, "");
  EXPECT_EQ(items[1].width, 0);
}

// A width whose leading number is beyond 16 bits, or beyond any number at all, is no width.
TEST_F(HeaderTemplate, AWidthBeyondAnyNumberIsNoWidth) {
  for (const char* line : {"A,1,,40000~\r\n", "A,1,,80D422~\r\n", "A,1,,1E999R~\r\n"}) {
    SCOPED_TRACE(line);
    std::vector<TemplateItem> items = ParseTemplateLine(line);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].column, 1);
    EXPECT_FALSE(items[0].width.has_value());
  }
}

}  // namespace header_template_test
}  // namespace qz::text::testing
