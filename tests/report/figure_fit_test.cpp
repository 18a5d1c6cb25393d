// Fields never lose a character to their box: a field whose value is a number, a line of a
// block's field that holds figures, a field set on one line and a text in a figure column, wider
// than its box, are set smaller, by twentieths of a point down to the larger of 0.6 of their size
// and 5 points; beyond that they go on further lines inside their box (a soft break, U+2028, in
// the item's text), a figure filling its lines from its end, a text breaking between its words. A name that wraps is set smaller only for a word wider than
// its box; a text object (a caption) keeps its font and box. Widths by hand from the DejaVu fonts
// (2048 units to the em): DejaVu Sans digits 1303 units, "." 651, " " 651, "(" and ")" 799, "+"
// 1716, "A" 1401, "C" 1430, "D" 1577, "E" 1294, "G" 1587, "H" 1540, "I" 604, "L" 1141, "M" 1767,
// "N" 1532, "O" 1612, "P" 1235, "R" 1423, "S" 1300, "T" 1251, "V" 1401, "Z" 1403, "r" 842; DejaVu
// Sans Bold digits 1425, "." 778; the font's kerning sets "r." 188 units closer, "RT" 149 and
// "RA" 83, and "SA" 38 and "AA" 57 further apart. A width of u units at s points is
// u x s x 20 / 2048 twips, and 2 twips of a box are kept clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "db/recordset.h"
#include "report/document.h"
#include "report/fit.h"
#include "report/internal.h"
#include "report/report.h"
#include "support/fixture.h"
#include "tools.h"

namespace qz::report {
namespace figure_fit_test {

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

// The field "F" of `doc` reads `text` whole, set in `sizeFrom` to `sizeTo` points in the box from
// `left`, `width` twips wide, and the fit report has nothing to say of the page.
void ExpectShownWhole(const Document& doc, const std::string& text, double sizeFrom, double sizeTo, long left,
                      long width) {
  const PlacedItem& f = Named(doc, "F");
  EXPECT_EQ(f.text, text);
  EXPECT_GE(f.font.size, sizeFrom);
  EXPECT_LE(f.font.size, sizeTo);
  EXPECT_NEAR(f.x, left, 3);
  EXPECT_NEAR(f.w, width, 3);
  EXPECT_EQ(Problems(doc), "");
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
      // A total of 123 crore in 7-point bold: 12 x 1425 + 778 = 17878 units, 1222 twips in 660.
      // At the least size, 5 points (0.6 x 7 = 4.2 is less), it is 873 twips in 658: it goes on
      // two lines in its box, filled from its end: "567890.12" is 8 x 69.6 + 38.0 = 594.6 twips
      // ("4567890.12" would be 664.2), "1234" the line above.
      {"total of 123 crore, right", R"(width="660" format="0.00" size="7" bold="1" align="right")", 1234567890.12,
       "1234\u2028567890.12", 5, 5, 2720, 660},
      // Left-aligned and centred the same, in the same box.
      {"total of 123 crore, left", R"(width="660" format="0.00" size="7" bold="1")", 1234567890.12,
       "1234\u2028567890.12", 5, 5, 2720, 660},
      {"total of 123 crore, centred", R"(width="660" format="0.00" size="7" bold="1" align="center")",
       1234567890.12, "1234\u2028567890.12", 5, 5, 2720, 660},
      // 5 points is the least whatever the size: a total of 123 crore in 6 points (16287 units,
      // 954 twips in 500) is set in 5, not in 0.6 x 6 = 3.6; there digits are 63.6 twips and "."
      // 31.8: "67890.12" is 477.1 in 498 ("567890.12" 540.7), "12345" the line above.
      {"least of 5 points", R"(width="500" format="0.00" size="6" align="right")", 1234567890.12,
       "12345\u202867890.12", 5, 5, 2720, 500},
      // A figure set smaller than 5 points to start with is not made smaller: in 4.5 points
      // digits are 57.3 twips and "." 28.6: "567890.12" is 486.7 in 498.
      {"set in 4.5 points", R"(width="500" format="0.00" size="4.5" align="right")", 1234567890.12,
       "1234\u2028567890.12", 4.5, 4.5, 2720, 500},
      // Only a box narrower than one character grows, to that character: at the least size, 5
      // points, a digit is 63.6 twips in a box of 60 (58 inside): it grows by 6 to the left, a
      // digit on each line.
      {"box narrower than a digit", R"(width="60" size="8" align="right")", 12, "1\u20282", 5, 5, 2714, 66},
      // A figure without a mask is a figure all the same: 12 digits of 8 points (101.8 each) are
      // 1222 twips in 1000: 8 x 998 / 1222 = 6.53 points, set in 6.5.
      {"no mask", R"(width="1000" size="8" align="right")", 123456789012, "123456789012", 6.45, 6.5, 2720, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = Render(std::string("<field name=\"F\" left=\"2000\" top=\"0\" height=\"250\" ") + c.object +
                          ">{t.a}</field>\n",
                      Value(c.value));
    ExpectShownWhole(*doc, c.text, c.sizeFrom, c.sizeTo, c.left, c.width);
  }
}

// A field's text is shown whole as a figure is: the quantity of the QUZR layouts (a count with
// its strips and tablets, which the layout makes a text), a name set on one line, and a number
// kept as text. A name that wraps wraps as it always has, and is set smaller only for a word
// wider than its box.
TEST(FigureFit, AFieldsTextIsShownWhole) {
  const struct Case {
    const char* name;
    const char* object;  // field "F" at left 2000
    const char* text;
    double sizeFrom, sizeTo;  // the size it is set in (points), within these
    long left, width;         // its box on the page (the band starts at the margin, 720)
    const char* shown = nullptr;  // the text as set, where it is broken onto lines
  } cases[] = {
      // 9,99,999 as 99,999 strips and 99,999 tablets in the 70-point quantity box: 16 digits,
      // " ", "(", ")", "+", "S" and "T" are 27364 units, 1737 twips at 6.5 points in 1398:
      // 6.5 x 1398 / 1737 = 5.23 points, set in 5.2 (1389.6 twips).
      {"quantity in strips and tablets", R"(width="1400" size="6.5" align="right")", "999999 (99999S+99999T)", 5.15,
       5.2, 2720, 1400},
      // 1,50,000 as 14,999 strips and 10 tablets: 23455 units, 1489 twips at 6.5 points in
      // 1398: 6.5 x 1398 / 1489 = 6.1 points.
      {"quantity of 150000", R"(width="1400" size="6.5" align="right")", "150000 (14999S+10T)", 6.0, 6.1, 2720,
       1400},
      // In a box of 1000 even 5 points is too wide (1336.1 twips): it breaks between its words in
      // its box, "(99999S+99999T)" (18895 units, 922.6 twips) on the second line.
      {"quantity beyond the least", R"(width="1000" size="6.5" align="right")", "999999 (99999S+99999T)", 5, 5,
       2720, 1000, "999999 \u2028(99999S+99999T)"},
      // A pack wider than its box at 5 points breaks between its words; a batch of one word inside
      // it. At 5 points "STRIP OF 10 TABLETS X 10" is 1245.6 twips in 800 (798): "STRIP OF 10 "
      // (611.6 without its blank) and "TABLETS X 10" (632.3).
      {"pack", R"(width="800" size="8")", "STRIP OF 10 TABLETS X 10", 5, 5, 2720, 800,
       "STRIP OF 10 \u2028TABLETS X 10"},
      // A balance in a figure column that wraps goes on one line while it can: "123456789.00
      // Dr." is 18705 - 188 = 18517 units, 1265.8 twips at 7 points in 998: 7 x 998 / 1265.8 =
      // 5.52 points, set in 5.5 (994.6 twips).
      {"balance in a figure column", R"(width="1000" size="7" align="right" wrap="1" grow="1")",
       "123456789.00 Dr.", 5.45, 5.5, 2720, 1000},
      // In 800 it does not go on one line even at 5 points (904.2 twips): there it wraps, its
      // widest word (14984 units, 731.6 twips) within its box.
      {"balance wrapped at the least", R"(width="800" size="7" align="right" wrap="1" grow="1")",
       "123456789.00 Dr.", 5, 5, 2720, 800},
      // A name on one line: 53737 units less 156 of kerning, 53581, is 3662.5 twips at 7 points
      // in 2998: 7 x 2998 / 3662.5 = 5.73 points, set in 5.7 (2982.5 twips).
      {"name on one line", R"(width="3000" size="7")", "SHRI SAI SAMARTH MEDICAL AND GENERAL STORES", 5.65, 5.7,
       2720, 3000},
      // A name that wraps keeps its size: each of its words fits its box.
      {"name that wraps", R"(width="1500" size="7" wrap="1" grow="1")", "SHRI SAI SAMARTH MEDICAL STORES", 7, 7, 2720,
       1500},
      // A word wider than a box that wraps: the GSTIN (19934 units and 114 of kerning, 20048) is
      // 1370.4 twips at 7 points in 1098: 7 x 1098 / 1370.4 = 5.61 points, set in 5.6 (1096.4
      // twips), under "GSTIN".
      {"word wider than its box", R"(width="1100" size="7" wrap="1" grow="1")", "GSTIN 27AAAPL1234C1ZV", 5.55, 5.6,
       2720, 1100},
      // A number kept as text is shown whole as the figure is: "1234567890.12" in 7-point bold,
      // 1222 twips in 660, is set in 5 points and goes on two lines from its end (as above).
      {"number kept as text", R"(width="660" size="7" bold="1" align="right")", "1234567890.12", 5, 5, 2720, 660,
       "1234\u2028567890.12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = Render(std::string("<field name=\"F\" left=\"2000\" top=\"0\" height=\"250\" ") + c.object +
                          ">{t.t}</field>\n",
                      Value(0.0), Value(c.text));
    ExpectShownWhole(*doc, c.shown ? c.shown : c.text, c.sizeFrom, c.sizeTo, c.left, c.width);
  }
}

// A text object is a caption: it keeps its font and box, a number in it too, and the fit report
// shows what of it is drawn.
TEST(FigureFit, ATextObjectKeepsItsFontAndBox) {
  auto doc = Render(R"(<text name="T" left="4000" top="0" width="660" height="250" size="7" bold="1" align="right">{t.a}</text>
<text name="C" left="5000" top="0" width="660" height="250" size="7" bold="1">Amount chargeable in words</text>
)",
                    Value(1234567890.12));
  for (const char* name : {"T", "C"}) {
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

// A balance with "Dr." in a block's figure column that wraps is no figure but a text of that
// column: set smaller (7 x 998 / 1265.8 = 5.52 points, as above), it stays on one line, and its
// row is one line high as the next row is, not two.
TEST(FigureFit, ABalanceOfABlockStaysOnItsRow) {
  auto doc = Render(R"(<field name="Acc" left="0" top="0" width="2000" height="250" size="7" block="bills">{t.t}</field>
<field name="Bal" left="2100" top="0" width="1000" height="250" format="0.00" size="7" align="right" wrap="1" grow="1" block="bills">{t.a}</field>
)",
                    Value("123456789.00 Dr.\n72000.00"), Value("SL/2026-27/000123\nSL/2026-27/000124"));
  const PlacedItem& balance = Named(*doc, "Bal", 0);
  EXPECT_EQ(balance.text, "123456789.00 Dr.");
  EXPECT_GE(balance.font.size, 5.45);
  EXPECT_LE(balance.font.size, 5.5);
  EXPECT_EQ(balance.h, Named(*doc, "Bal", 1).h);
  EXPECT_EQ(Named(*doc, "Bal", 1).y, balance.y + balance.h);
  EXPECT_EQ(Problems(*doc), "");
}

// A word wider than its box breaks where a reader breaks it: after the last "/", "-", "." or other
// separator that fits, so that a run of digits stays whole wherever such a break fits; else
// between two characters, each piece keeping two of them at least. Fewer lines where fewer
// suffice. In DejaVu Sans Mono every character is 1233 units: at 5 points (the least size, so
// nothing is set smaller) 60.2 twips. A box of 845 twips (843 inside its slack) holds 14 of them
// (842.9), one of 785 (783) 13 (782.7), one of 725 (723) 12 (722.5), one of 665 (663) 11
// (662.3), one of 605 (603) 10 (602.1) and one of 545 (543) 9 (541.8).
TEST(FigureFit, AWordWiderThanItsBoxBreaksWhereAReaderBreaksIt) {
  const struct Case {
    const char* name;
    long width;
    const char* text;
    const char* shown;  // "|" where a line ends
  } cases[] = {
      // Before: "RJ/" | "2027-03/009182" | "73/AX", three lines.
      {"batch of a lot", 845, "RJ/2027-03/00918273/AX", "RJ/2027-03/|00918273/AX"},
      // Before: "24/11/2026-998" | "877/LOT7".
      {"dated batch", 845, "24/11/2026-998877/LOT7", "24/11/2026-|998877/LOT7"},
      // Before: "MW-MW/" | "2612/00000001" | "4".
      {"serial batch", 785, "MW-MW/2612/000000014", "MW-MW/2612/|000000014"},
      // A word wider than the box may begin on the line of the words before it where a
      // separator break fits there. Before: "LOT RJ/" | "2027-03/009182" | "73/AX".
      {"after a word", 845, "LOT RJ/2027-03/00918273/AX", "LOT RJ/2027-|03/00918273/AX"},
      // Without such a break it begins a line of its own, broken between characters there.
      {"no separator after a word", 605, "SERIAL CORRUGATEDBOX", "SERIAL |CORRUGATED|BOX"},
      // Digits with a dash or a dot inside are no number kept as text, which would break from
      // its end ("2612" | "-000000014"): they break after the dash.
      {"digits with a dash", 605, "2612-000000014", "2612-|000000014"},
      {"digits with dots", 545, "24.11.2026.0042", "24.11.|2026.0042"},
      // A word that fits a line goes on the next whole, dots and dashes and all.
      {"word that fits a line", 665, "LOT PCM-2611/A", "LOT |PCM-2611/A"},
      // A separator break that would leave one character on the line is no break: between
      // characters instead.
      {"separator first", 605, "-ABCDEFGHIJKLMNOP", "-ABCDEFGHI|JKLMNOP"},
      // Digits longer than a line break between characters, after the separator before them.
      {"run of digits longer than a line", 605, "ABC/0123456789012345", "ABC/|0123456789|012345"},
      // Between characters, two at least on each line. Before: "CORRUGATE" | "D",
      // "WWWWMMMM123" | "4".
      {"no letter alone", 545, "CORRUGATED", "CORRUGAT|ED"},
      {"no digit alone", 665, "WWWWMMMM1234", "WWWWMMMM12|34"},
      // Texts that fit their box are left as they stand, dots and dashes and all.
      {"fits", 845, "PCM-2611/A", "PCM-2611/A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = Render("<field name=\"F\" left=\"2000\" top=\"0\" height=\"250\" width=\"" + std::to_string(c.width) +
                          "\" font=\"DejaVu Sans Mono\" size=\"5\">{t.t}</field>\n",
                      Value(0.0), Value(c.text));
    ExpectShownWhole(*doc, Replace(c.shown, "|", "\u2028"), 5, 5, 2720, c.width);
  }
}

// A character with its marks is one character: a word of 20 "E" with a combining acute accent
// breaks between them, never between a letter and its accent.
TEST(FigureFit, AWordBreaksBetweenItsCharactersNeverInsideOne) {
  std::string word;
  for (int k = 0; k < 20; ++k) word += "E\u0301";
  auto doc = Render(R"(<field name="F" left="2000" top="0" height="250" width="545" font="DejaVu Sans Mono" size="5">{t.t}</field>
)",
                    Value(0.0), Value(word));
  const std::string shown = Named(*doc, "F").text;
  EXPECT_NE(shown.find("\u2028"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("\u2028\u0301"), std::string::npos) << shown;
  EXPECT_EQ(Replace(shown, "\u2028", ""), word);
}

// A box narrower than one character grows to hold it inward, inside the paper and its margins:
// never past the page's body on either side, in a band, a block or a subreport. A digit of
// DejaVu Sans at 5 points is 63.6 twips: a box of 10 (8 inside its slack) grows by 56 to 66. A4
// is 11906 twips wide. (Before, a box at the right edge grew past it, to 11962 of 11906 twips,
// and one right-aligned at the left edge began 56 twips left of it.)
TEST(FigureFit, ABoxGrowsInsideThePage) {
  const struct Case {
    const char* name;
    long margin;         // left and right
    const char* object;  // in the details band
    long x;              // where the widened box stands on the page
  } cases[] = {
      {"left-aligned at the paper's right edge", 0,
       R"(<field name="F" left="11896" top="0" width="10" height="250" size="5">{t.a}</field>)", 11906 - 66},
      {"right-aligned at the paper's left edge", 0,
       R"(<field name="F" left="0" top="0" width="10" height="250" size="5" align="right">{t.a}</field>)", 0},
      {"centred at the paper's left edge", 0,
       R"(<field name="F" left="0" top="0" width="10" height="250" size="5" align="center">{t.a}</field>)", 0},
      {"at the right margin", 720,
       R"(<field name="F" left="10456" top="0" width="10" height="250" size="5">{t.a}</field>)", 11186 - 66},
      {"right-aligned at the left margin", 720,
       R"(<field name="F" left="0" top="0" width="10" height="250" size="5" align="right">{t.a}</field>)", 720},
      {"a block's row at the paper's right edge", 0,
       R"(<field name="F" left="11896" top="0" width="10" height="250" size="5" block="b">{t.t}</field>)",
       11906 - 66},
      // The subreport's object stands from 5000 to the paper's edge; its field at its right edge.
      {"in a subreport at the paper's right edge", 0,
       R"(<subreport name="S" left="5000" top="0" width="6906" height="250" subreport="s"/>)", 11906 - 66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string m = std::to_string(c.margin);
    auto r = Report::fromXml(
        "<report format=\"quzprtwn-layout\" version=\"1\" title=\"Edges\">\n"
        "  <page paper=\"9\" orientation=\"1\" top=\"720\" bottom=\"720\" left=\"" + m + "\" right=\"" + m + "\"/>\n"
        "  <table name=\"t\"><field name=\"a\"/><field name=\"t\"/></table>\n"
        "  <section kind=\"details\" height=\"300\">\n    " + c.object + "\n  </section>\n"
        "  <subreport name=\"s\">\n    <table name=\"u\"><field name=\"a\"/></table>\n"
        "    <section kind=\"details\" height=\"300\">\n"
        "      <field name=\"F\" left=\"6896\" top=\"0\" width=\"10\" height=\"250\" size=\"5\">{u.a}</field>\n"
        "    </section>\n  </subreport>\n</report>\n");
    r->table(1).bind(db::Recordset({"a", "t"}, {{Value(8.0), Value("8\n8")}}));
    r->openSubreport("s").table(1).bind(db::Recordset({"a"}, {{Value(8.0)}}));
    auto doc = r->render();
    const PlacedItem& f = Named(*doc, "F");
    EXPECT_EQ(f.text, "8");
    EXPECT_EQ(f.w, 66);
    EXPECT_EQ(f.x, c.x);
    EXPECT_GE(f.x, c.margin);
    EXPECT_LE(f.x + f.w, 11906 - c.margin);
  }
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
    // Broken onto two lines in its box, it reads whole once the lines are joined again.
    EXPECT_NE(Replace(Shell("pdftotext -raw '" + home.file("figure.pdf") + "' -"), "\n", "").find("1234567890.12"),
              std::string::npos);
  }
  if (Have("unzip")) {
    r->exportTo(ExportFormat::Excel, home.file("figure.xls"));
    EXPECT_NE(Shell("unzip -p '" + home.file("figure.xls") + "' xl/worksheets/sheet1.xml").find("<v>1234567890.12</v>"),
              std::string::npos);
  }
}

}  // namespace figure_fit_test
}  // namespace qz::report
