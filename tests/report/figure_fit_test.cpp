// Figures never lose a digit to their box: a field whose value is a number, and a line of a
// block's field that holds figures, wider than its box is set smaller, by twentieths of a point
// down to 0.6 of its size; beyond that its box grows away from the edge it is aligned to. Texts
// keep their font and box. Widths by hand from the DejaVu fonts (2048 units to the em): DejaVu
// Sans digits 1303 units, "." 651; DejaVu Sans Bold digits 1425, "." 780.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/recordset.h"
#include "report/document.h"
#include "report/fit.h"
#include "report/internal.h"
#include "report/report.h"
#include "support/fixture.h"
#include "tools.h"

namespace qz::report {
namespace {

// A report of one row whose table holds `a` (a number) and `t` (a text), with `objects` in its
// report header.
std::shared_ptr<const Document> Render(const std::string& objects, const Value& a, const Value& t = Value("")) {
  auto r = Report::fromXml(
      "<report format=\"quzprtwn-layout\" version=\"1\" title=\"Figures\">\n"
      "  <page paper=\"9\" orientation=\"1\" top=\"720\" bottom=\"720\" left=\"720\" right=\"720\"/>\n"
      "  <table name=\"t\"><field name=\"a\"/><field name=\"t\"/></table>\n"
      "  <section kind=\"details\" height=\"600\">\n" + objects + "  </section>\n</report>\n");
  r->table(1).bind(db::Recordset({"a", "t"}, {{a, t}}));
  return r->render();
}

const PlacedItem& Named(const Document& doc, const std::string& name, int row = 0) {
  for (const PlacedItem& it : doc.page(0).items)
    if (it.name == name && (!it.block || it.blockRow == row)) return it;
  throw std::runtime_error("no item " + name);
}

std::string Problems(const Document& doc) {
  std::string out;
  for (const FitProblem& p : CheckFit(doc)) out += DescribeFit(p) + "\n";
  return out;
}

TEST(FigureFit, AFigureWiderThanItsBoxIsSetSmallerOrItsBoxGrows) {
  const struct Case {
    const char* name;
    const char* object;  // field "F" at left 2000, width `w`
    double value;
    const char* text;
    double sizeFrom, sizeTo;  // the size it is set in (points), within these
    long left, width;         // its box on the page (the band starts at the margin, 720)
  } cases[] = {
      // 10779.12 in 7 points is 7 x 89.1 + 44.5 = 668 twips: it fits 700 as it is.
      {"fits", R"(width="700" format="0.00" size="7" align="right")", 10779.12, "10779.12", 7, 7, 2720, 700},
      // A rate of one crore in 6.5 points: 10 x 82.7 + 41.3 = 868 twips in a box of 800 (798
      // inside its slack): 6.5 x 798 / 868 = 5.97 points, set in 5.95 (119 twentieths).
      {"rate of one crore", R"(width="800" format="0.00" size="6.5" align="right")", 10000000, "10000000.00", 5.9,
       5.95, 2720, 800},
      // A total of 123 crore in 7-point bold: 12 x 97.4 + 53.3 = 1222 twips in 660. At the least
      // size, 0.6 x 7 = 4.2 points, it is 733 twips: the box grows to the left by 75 twips and
      // keeps its right edge (3380).
      {"total of 123 crore, right", R"(width="660" format="0.00" size="7" bold="1" align="right")", 1234567890.12,
       "1234567890.12", 4.2, 4.2, 2645, 735},
      // Left-aligned it keeps its left edge and grows to the right.
      {"total of 123 crore, left", R"(width="660" format="0.00" size="7" bold="1")", 1234567890.12, "1234567890.12",
       4.2, 4.2, 2720, 735},
      // Centred it keeps its middle (3050).
      {"total of 123 crore, centred", R"(width="660" format="0.00" size="7" bold="1" align="center")",
       1234567890.12, "1234567890.12", 4.2, 4.2, 2683, 735},
      // A figure without a mask is a figure all the same: 12 digits of 8 points (101.8 each) are
      // 1222 twips in 1000: 8 x 998 / 1222 = 6.53 points, set in 6.5.
      {"no mask", R"(width="1000" size="8" align="right")", 123456789012, "123456789012", 6.45, 6.5, 2720, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = Render(std::string("<field name=\"F\" left=\"2000\" top=\"0\" height=\"250\" ") + c.object +
                          ">{t.a}</field>\n",
                      Value(c.value));
    const PlacedItem& f = Named(*doc, "F");
    EXPECT_EQ(f.text, c.text);
    EXPECT_GE(f.font.size, c.sizeFrom);
    EXPECT_LE(f.font.size, c.sizeTo);
    EXPECT_NEAR(f.x, c.left, 3);
    EXPECT_NEAR(f.w, c.width, 3);
    EXPECT_EQ(Problems(*doc), "");
  }
}

// Only figures: a number kept as text (a document number, a formatted total handed over as text)
// keeps its font and its box, and the fit report shows what of it is drawn.
TEST(FigureFit, ATextThatReadsAsANumberIsNoFigure) {
  auto doc = Render(R"(<field name="F" left="2000" top="0" width="660" height="250" size="7" bold="1" align="right">{t.t}</field>
<text name="T" left="4000" top="0" width="660" height="250" size="7" bold="1" align="right">{t.a}</text>
)",
                    Value(1234567890.12), Value("1234567890.12"));
  for (const char* name : {"F", "T"}) {
    const PlacedItem& f = Named(*doc, name);
    EXPECT_EQ(f.font.size, 7) << name;
    EXPECT_EQ(f.w, 660) << name;
  }
  const std::vector<FitProblem> problems = CheckFit(*doc);
  ASSERT_EQ(problems.size(), 2u) << Problems(*doc);
  EXPECT_EQ(problems[0].kind, FitProblem::Kind::Cut);
  EXPECT_EQ(problems[1].kind, FitProblem::Kind::Cut);
}

// The lines of a block's field with a mask are figures, each on its own: of a tax per account
// whose second taxable is 123 crore, that line alone is set smaller; the names beside are texts.
TEST(FigureFit, EachFigureOfABlockFitsItsRow) {
  auto doc = Render(R"(<field name="Acc" left="0" top="0" width="2000" height="250" size="7" block="tax">{t.t}</field>
<field name="On" left="2100" top="0" width="800" height="250" format="0.00" size="7" align="right" block="tax">{t.a}</field>
)",
                    Value("72000.00\n1230000000.00"), Value("CGST PAYABLE\nIGST PAYABLE"));
  EXPECT_EQ(Named(*doc, "On", 0).text, "72000.00");
  EXPECT_EQ(Named(*doc, "On", 0).font.size, 7);
  // 12 x 89.1 + 44.5 = 1114 twips in 800 (798 inside its slack): 7 x 798 / 1114 = 5.01 points,
  // above the least (4.2); its box stays.
  EXPECT_EQ(Named(*doc, "On", 1).text, "1230000000.00");
  EXPECT_GE(Named(*doc, "On", 1).font.size, 4.95);
  EXPECT_LE(Named(*doc, "On", 1).font.size, 5.0);
  EXPECT_EQ(Named(*doc, "On", 1).w, 800);
  EXPECT_EQ(Problems(*doc), "");
}

// The figure as it is set is the figure of every export: the PDF's text, the text export and the
// workbook's cell hold all its digits.
TEST(FigureFit, EveryExportHoldsTheWholeFigure) {
  test::TempHome home;
  auto r = Report::fromXml(
      "<report format=\"quzprtwn-layout\" version=\"1\" title=\"Figures\">\n"
      "  <page paper=\"9\" orientation=\"1\" top=\"720\" bottom=\"720\" left=\"720\" right=\"720\"/>\n"
      "  <table name=\"t\"><field name=\"a\"/></table>\n"
      "  <section kind=\"details\" height=\"300\">\n"
      "    <text name=\"C\" left=\"0\" top=\"0\" width=\"1900\" height=\"250\" size=\"7\" bold=\"1\">Invoice total</text>\n"
      "    <field name=\"F\" left=\"2000\" top=\"0\" width=\"660\" height=\"250\" format=\"0.00\" size=\"7\" bold=\"1\" "
      "align=\"right\">{t.a}</field>\n"
      "  </section>\n</report>\n");
  r->table(1).bind(db::Recordset({"a"}, {{Value(1234567890.12)}}));
  r->exportTo(ExportFormat::Text, home.file("figure.txt"));
  EXPECT_NE(test::ReadFile(home.file("figure.txt")).find("Invoice total 1234567890.12"), std::string::npos)
      << test::ReadFile(home.file("figure.txt"));
  if (Have("pdftotext")) {
    r->exportTo(ExportFormat::Pdf, home.file("figure.pdf"));
    EXPECT_NE(Shell("pdftotext -layout '" + home.file("figure.pdf") + "' -").find("1234567890.12"), std::string::npos);
  }
  if (Have("unzip")) {
    r->exportTo(ExportFormat::Excel, home.file("figure.xls"));
    EXPECT_NE(Shell("unzip -p '" + home.file("figure.xls") + "' xl/worksheets/sheet1.xml").find("<v>1234567890.12</v>"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace qz::report
