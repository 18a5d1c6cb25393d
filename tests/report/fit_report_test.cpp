// The fit report: texts cut by their box as drawn, in their own font, and texts that run into each
// other. Widths by hand from the DejaVu fonts (2048 units to the em): DejaVu Sans digits 1303 units,
// "." 651; DejaVu Sans Bold digits 1425, "." 780. A point is 20 twips, so at 7 points a bold digit
// is 1425 / 2048 * 140 = 97.4 twips and a bold "." 53.3.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/text.h"
#include "base/trace.h"
#include "report/document.h"
#include "report/fit.h"
#include "report/report.h"
#include "support/fixture.h"

namespace qz::report {
namespace fit_report_test {

std::string Layout(const std::string& objects, const std::string& band = "height=\"3000\"") {
  return "<report format=\"quzprtwn-layout\" version=\"1\" title=\"Fit\">\n"
         "  <page paper=\"9\" orientation=\"1\" top=\"720\" bottom=\"720\" left=\"720\" right=\"720\"/>\n"
         "  <section kind=\"report-header\" " + band + ">\n" + objects + "  </section>\n</report>\n";
}

std::vector<FitProblem> Problems(const std::string& objects) {
  return CheckFit(*Report::fromXml(Layout(objects))->render());
}

std::string All(const std::vector<FitProblem>& problems) {
  std::string out;
  for (const FitProblem& p : problems) out += DescribeFit(p) + "\n";
  return out;
}

TEST(FitReport, AnAmountWiderThanItsFieldIsReportedAsDrawn) {
  // 10779.12 in 7-point bold is 7 x 97.4 + 53.3 = 735 twips: right-aligned in 660 twips its "1"
  // starts 75 twips left of the box, and "0779.12" (637 twips) is what shows whole.
  auto cut = Problems(R"(<text name="TotalTax" left="9150" top="880" width="660" height="230" size="7" bold="1" align="right">10779.12</text>)");
  ASSERT_EQ(cut.size(), 1u) << All(cut);
  EXPECT_EQ(cut[0].kind, FitProblem::Kind::Cut);
  EXPECT_EQ(cut[0].name, "TotalTax");
  EXPECT_EQ(cut[0].text, "10779.12");
  EXPECT_EQ(cut[0].shown, "0779.12");
  EXPECT_EQ(cut[0].page, 0);
  EXPECT_EQ(DescribeFit(cut[0]),
            "page 1: TotalTax \"10779.12\" is drawn as \"0779.12\" (box 660 x 230 at 9870,1600; "
            "DejaVu Sans 7 bold)");
  // The same figure left-aligned loses its last digits instead: "10779.1" is 6 x 97.4 + 53.3 =
  // 638 twips, the "2" would end at 735.
  auto left = Problems(R"(<text name="T" left="0" top="0" width="660" height="230" size="7" bold="1">10779.12</text>)");
  ASSERT_EQ(left.size(), 1u) << All(left);
  EXPECT_EQ(left[0].shown, "10779.1");
  // In 740 twips it fits, and so does the regular face's 7 x 89.1 + 44.5 = 668 twips in 670.
  EXPECT_EQ(All(Problems(R"(<text name="T" left="0" top="0" width="740" height="230" size="7" bold="1" align="right">10779.12</text>)")), "");
  EXPECT_EQ(All(Problems(R"(<text name="T" left="0" top="0" width="670" height="230" size="7" align="right">10779.12</text>)")), "");
}

TEST(FitReport, LinesBelowABoxThatDoesNotGrowAreReported) {
  // 8 points: a line is 1.164 em = 186 twips; a box of 230 shows one line of three.
  const std::string text = "Rupees One Crore Only\nCGST 9%\nSGST 9%";
  auto cut = Problems(R"(<field name="Words" left="0" top="0" width="4000" height="230" size="8">"Rupees One Crore Only
CGST 9%
SGST 9%"</field>)");
  ASSERT_EQ(cut.size(), 1u) << All(cut);
  EXPECT_EQ(cut[0].text, text);
  EXPECT_EQ(cut[0].shown, "Rupees One Crore Only");
  // Growing, the box holds all three.
  EXPECT_EQ(All(Problems(R"(<field name="Words" left="0" top="0" width="4000" height="230" size="8" grow="1">"Rupees One Crore Only
CGST 9%
SGST 9%"</field>)")), "");
  // A wrapping box breaks between words, but a word wider than the box is cut.
  EXPECT_EQ(All(Problems(R"(<text name="W" left="0" top="0" width="1500" height="230" size="8" wrap="1" grow="1">Paracetamol 500mg Tablets</text>)")), "");
  auto word = Problems(R"(<text name="W" left="0" top="0" width="800" height="230" size="8" wrap="1" grow="1">27AAKPM5678L1Z2</text>)");
  ASSERT_EQ(word.size(), 1u) << All(word);
  EXPECT_EQ(word[0].kind, FitProblem::Kind::Cut);
  EXPECT_NE(word[0].shown, word[0].text);
  EXPECT_EQ(word[0].text.rfind(word[0].shown, 0), 0u) << word[0].shown;  // its start shows
}

TEST(FitReport, TextsThatTouchOrOverlapAreReportedOncePerPair) {
  struct Case {
    const char* name;
    const char* objects;
    bool reported;
  } cases[] = {
      // "Rate" ends at its box's right edge and "Disc%" starts at the next box's left edge: only
      // the letters' side bearings lie between them, "RateDisc%".
      {"captions run together",
       R"(<text name="H10" left="0" top="0" width="610" height="230" size="7" bold="1" align="right">Rate</text>
<text name="H11" left="610" top="0" width="560" height="230" size="7" bold="1">Disc%</text>)",
       true},
      // Two boxes over each other.
      {"boxes over each other",
       R"(<text name="A" left="0" top="0" width="2600" height="230" size="8">Credit note CN/2026/000123</text>
<text name="B" left="1500" top="0" width="1000" height="230" size="8">08/12/2026</text>)",
       true},
      // A blank's width between the boxes (DejaVu Sans Bold 7: 713 / 2048 x 140 = 48.7 twips) is
      // less than the 4 points (80 twips) two columns keep between them, whatever their size.
      {"a blank apart",
       R"(<text name="H10" left="0" top="0" width="610" height="230" size="7" bold="1" align="right">Rate</text>
<text name="H11" left="660" top="0" width="560" height="230" size="7" bold="1">Disc%</text>)",
       true},
      // 80 twips between the boxes, and the letters' own side bearings beside them.
      {"4 points apart",
       R"(<text name="H10" left="0" top="0" width="610" height="230" size="7" bold="1" align="right">Rate</text>
<text name="H11" left="690" top="0" width="560" height="230" size="7" bold="1">Disc%</text>)",
       false},
      // Large type keeps the same 4 points: 20-point figures (a digit 254.5 twips, "1710.00"
      // 1654) 90 twips apart are two columns.
      {"large type 4 points apart",
       R"(<text name="A" left="0" top="0" width="1700" height="500" size="20" align="right">1710.00</text>
<text name="B" left="1790" top="0" width="1500" height="500" size="20">12.00</text>)",
       false},
      // One under the other, each on its own line.
      {"stacked lines",
       R"(<text name="A" left="0" top="0" width="2000" height="230" size="8">Goods total</text>
<text name="B" left="0" top="230" width="2000" height="230" size="8">Discount</text>)",
       false},
      // A text drawn over another lower by half a line.
      {"half a line lower",
       R"(<text name="A" left="0" top="0" width="2000" height="230" size="8">Goods total</text>
<text name="B" left="0" top="100" width="2000" height="230" size="8">Discount</text>)",
       true},
      // Hidden and empty texts are never in the way.
      {"hidden and empty",
       R"(<text name="A" left="0" top="0" width="2000" height="230" size="8">Goods total</text>
<text name="B" left="0" top="0" width="2000" height="230" size="0">Discount</text>
<field name="C" left="0" top="0" width="2000" height="230" size="8">""</field>)",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto problems = Problems(c.objects);
    if (!c.reported) {
      EXPECT_EQ(All(problems), "");
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << All(problems);
    EXPECT_EQ(problems[0].kind, FitProblem::Kind::Overlap);
    EXPECT_LT(problems[0].gap, kFitGap);
  }
  auto together = Problems(cases[0].objects);
  ASSERT_EQ(together.size(), 1u);
  EXPECT_EQ(together[0].name, "H10");
  EXPECT_EQ(together[0].otherName, "H11");
  EXPECT_NE(DescribeFit(together[0]).find("H10 \"Rate\" and H11 \"Disc%\" run together"), std::string::npos)
      << DescribeFit(together[0]);
}

TEST(FitReport, EveryPageAndEveryRowIsLookedAt) {
  // Twenty rows of 300 twips on pages of 3600 twips inside the margins: each row's text (a number
  // written into a text, which no figure rule sets smaller) is cut, on whichever page it lands.
  std::string xml =
      "<report format=\"quzprtwn-layout\" version=\"1\">"
      "<page paper=\"256\" orientation=\"1\" length=\"4200\" width=\"11906\" top=\"300\" bottom=\"300\" left=\"300\" right=\"300\"/>"
      "<table name=\"t\"><field name=\"a\"/></table>"
      "<section kind=\"details\" height=\"300\">"
      "<text name=\"Amt\" left=\"0\" top=\"0\" width=\"500\" height=\"250\" size=\"8\" align=\"right\">{t.a}</text>"
      "</section></report>";
  auto r = Report::fromXml(xml);
  r->table(1).bind(db::Recordset({"a"}, std::vector<std::vector<Value>>(20, {Value(987654321.99)})));
  auto doc = r->render();
  ASSERT_GT(doc->pageCount(), 1);
  auto problems = CheckFit(*doc);
  ASSERT_EQ(problems.size(), 20u);
  EXPECT_EQ(problems.back().page, doc->pageCount() - 1);
  for (const FitProblem& p : problems) EXPECT_EQ(p.text, "987654321.99");
}

// Two lists side by side, line k of each the same entry: where a long name wraps in its box, every
// later name stands a line below its figures; as a block of rows they keep together.
TEST(FitReport, RowsOfListsSideBySideThatStandApartAreReported) {
  auto lists = [](const std::string& names, const std::string& attributes) {
    return R"(<text name="Names" left="0" top="0" width="2000" height="250" size="7" wrap="1" grow="1")" + attributes +
           ">" + names + R"(</text>
<text name="Taxes" left="3500" top="0" width="1500" height="250" size="7" align="right" wrap="1" grow="1")" + attributes +
           R"(>24047.70
24047.70
0.00</text>
)";
  };
  const std::string longNames = "CENTRAL GOODS AND SERVICES TAX PAYABLE\nSTATE GOODS AND SERVICES TAX PAYABLE\nIGST PAYABLE";
  const std::string shortNames = "CGST PAYABLE\nSGST PAYABLE\nIGST PAYABLE";
  auto apart = Problems(lists(longNames, ""));
  ASSERT_EQ(apart.size(), 1u) << All(apart);
  EXPECT_EQ(apart[0].kind, FitProblem::Kind::RowsApart);
  EXPECT_EQ(apart[0].row, 1);
  EXPECT_EQ(apart[0].name, "Names");
  EXPECT_EQ(apart[0].text, "STATE GOODS AND SERVICES TAX PAYABLE");
  EXPECT_EQ(apart[0].otherName, "Taxes");
  EXPECT_EQ(apart[0].otherText, "24047.70");
  // The first name took two lines: the second tax stands a line of 7 points (about 163 twips)
  // above the second name.
  EXPECT_LT(apart[0].gap, -140);
  EXPECT_GT(apart[0].gap, -190);
  EXPECT_NE(DescribeFit(apart[0]).find("page 1: line 2 of Names \"STATE GOODS AND SERVICES TAX PAYABLE\" and of "
                                       "Taxes \"24047.70\" stand apart, the second "),
            std::string::npos)
      << DescribeFit(apart[0]);
  // Names that fit their box, or the same lists as one block of rows, keep their rows.
  EXPECT_EQ(All(Problems(lists(shortNames, ""))), "");
  EXPECT_EQ(All(Problems(lists(longNames, R"( block="tax")"))), "");
}

// The items of one row of a block share page, top and height; one that does not is reported once.
TEST(FitReport, ItemsOfABlockRowThatStandApartAreReported) {
  auto item = [](const std::string& name, const std::string& text, long x, long y, int row) {
    PlacedItem it;
    it.name = name;
    it.text = text;
    it.x = x;
    it.y = y;
    it.w = 1500;
    it.h = 200;
    it.font.size = 7;
    it.block = 4;
    it.blockRow = row;
    return it;
  };
  Page one{11906, 16838, {item("Bill", "DN/000029", 720, 1000, 0),
                          item("Paid", "200000.00", 2400, 1000, 0), item("Bill", "CDT-C-0007", 720, 1200, 1),
                          item("Paid", "150.00", 2400, 1400, 1), item("Date", "28/12/26", 4000, 1600, 1),
                          item("Bill", "SL/1", 720, 1600, 2)}};
  Page two{11906, 16838, {item("Paid", "10.00", 2400, 720, 2)}};
  const std::vector<FitProblem> problems = CheckFit(Document({one, two}));
  ASSERT_EQ(problems.size(), 2u) << All(problems);
  EXPECT_EQ(problems[0].kind, FitProblem::Kind::RowsApart);
  EXPECT_EQ(problems[0].row, 1);
  EXPECT_EQ(problems[0].text, "CDT-C-0007");
  EXPECT_EQ(problems[0].otherText, "150.00");
  EXPECT_EQ(problems[0].gap, 200);
  EXPECT_NE(DescribeFit(problems[0]).find("the second 200 twips below it"), std::string::npos) << DescribeFit(problems[0]);
  EXPECT_EQ(problems[1].row, 2);
  EXPECT_EQ(problems[1].page, 0);
  EXPECT_EQ(problems[1].otherPage, 1);
  EXPECT_NE(DescribeFit(problems[1]).find("the second on page 2"), std::string::npos) << DescribeFit(problems[1]);
}

TEST(FitReport, TheTraceModeWritesOneLinePerProblem) {
  test::TempHome home;
  const std::string objects =
      R"(<text name="TotalTax" left="0" top="0" width="660" height="230" size="7" bold="1" align="right">10779.12</text>)";
  Report::fromXml(Layout(objects))->render();
  EXPECT_EQ(test::ReadFile(TraceFilePath()).find("Report fit:"), std::string::npos);
  setenv("QUZPRTWN_FIT_REPORT", "1", 1);
  Report::fromXml(Layout(objects))->render();
  unsetenv("QUZPRTWN_FIT_REPORT");
  EXPECT_NE(test::ReadFile(TraceFilePath()).find("Report fit: Fit: page 1: TotalTax \"10779.12\" is drawn as \"0779.12\""),
            std::string::npos)
      << test::ReadFile(TraceFilePath());
}

}  // namespace fit_report_test
}  // namespace qz::report
