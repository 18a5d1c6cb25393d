#include <gtest/gtest.h>

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "placed_items.h"
#include "report/document.h"
#include "report/internal.h"
#include "report/isolation.h"
#include "report/report.h"
#include "sample.h"
#include "support/fixture.h"
#include "support/skip.h"
#include "tools.h"

namespace qz::report {
namespace export_test {

TEST(Export, PdfPassesQpdfAndHoldsTheValuesOnTheirPages) {
  if (!Have("qpdf") || !Have("pdftotext")) QZ_SKIP_UNLESS_CI("qpdf and pdftotext (Debian qpdf, poppler-utils) are needed");
  test::TempHome home;
  auto r = test::BoundSample(100);
  std::string pdf = home.file("SALE_A1_A2.pdf");
  r->exportTo(ExportFormat::Pdf, pdf);
  int status = 0;
  std::string check = Shell("qpdf --check '" + pdf + "'", &status);
  EXPECT_EQ(status, 0) << check;
  std::string info = Shell("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:           4\n"), std::string::npos) << info;
  auto page = [&](int n) {
    return Shell("pdftotext -layout -f " + std::to_string(n) + " -l " + std::to_string(n) + " '" + pdf + "' -");
  };
  EXPECT_TRUE(InOrder(page(1), {"Tax Invoice", "Invoice No: A1", "Sharma Traders", "Item 1", "Item 2", "Item 43",
                                "Page 1 of 3", "430.00"}));
  EXPECT_EQ(page(1).find("Item 44"), std::string::npos);
  EXPECT_TRUE(InOrder(page(2), {"Tax Invoice", "Item 44", "Item 86", "Page 2 of 3"}));
  EXPECT_TRUE(InOrder(page(3), {"Item 87", "Item 100", "1000.00", "Rupees", "Tax summary", "GST 18%", "180.50"}));
  EXPECT_TRUE(InOrder(page(4), {"Invoice No: A2", "Gupta & Sons", "Rice bag", "250.00", "GST 5%", "Page 1 of 1"}));
}

TEST(Export, PdfHasThePaperOfTheReport) {
  if (!Have("pdfinfo")) QZ_SKIP_UNLESS_CI("pdfinfo (Debian poppler-utils) is needed");
  test::TempHome home;
  auto r = test::BoundSample();
  r->setUserPaperSize(196 * 40, 196 * 30);  // layout values 40 and 30 through x196
  r->exportTo(ExportFormat::Pdf, home.file("u.pdf"));
  std::string info = Shell("pdfinfo '" + home.file("u.pdf") + "'");
  // 5880 x 7840 twips = 294 x 392 points
  EXPECT_NE(info.find("Page size:       294 x 392 pts"), std::string::npos) << info;
}

// How many cells of the sheet use the shared string `text`.
int CountSharedUses(const std::string& sheet, const std::string& strings, const std::string& text) {
  int index = 0;
  size_t at = 0;
  for (;;) {
    size_t si = strings.find("<si>", at);
    if (si == std::string::npos) return -1;
    size_t end = strings.find("</si>", si);
    if (strings.substr(si, end - si).find("<t>" + text + "</t>") != std::string::npos) break;
    ++index;
    at = end;
  }
  std::string cell = "t=\"s\"><v>" + std::to_string(index) + "</v>";
  int n = 0;
  for (size_t p = sheet.find(cell); p != std::string::npos; p = sheet.find(cell, p + 1)) ++n;
  return n;
}

TEST(Export, WorkbookSheetHoldsTextsAndNumbers) {
  if (!Have("unzip")) QZ_SKIP_UNLESS_CI("unzip (Debian unzip) is needed to read the workbook");
  test::TempHome home;
  auto r = test::BoundSample(100);
  std::string xls = home.file("SHRT-5.xls");
  r->exportOptions().format = ExportFormat::Excel;
  r->exportOptions().diskFileName = xls;
  r->exportReport();
  std::string sheet = Shell("unzip -p '" + xls + "' xl/worksheets/sheet1.xml");
  std::string strings = Shell("unzip -p '" + xls + "' xl/sharedStrings.xml");
  EXPECT_NE(sheet.find("<sheetData>"), std::string::npos) << sheet.substr(0, 400);
  EXPECT_TRUE(InOrder(strings, {"Tax Invoice", "Invoice No: A1", "Item 1<", "Item 2<", "Rupees", "Invoice No: A2"}));
  // The page header only where it changes: A1's header once although A1 fills three pages.
  EXPECT_NE(sheet.find("<c r=\"A1\""), std::string::npos);
  EXPECT_EQ(CountSharedUses(sheet, strings, "Tax Invoice"), 2);
  // Numbers are numbers: the invoice total 1000 is a numeric cell.
  EXPECT_NE(sheet.find("<v>1000</v>"), std::string::npos);
}

TEST(Export, RtfAndTextHoldTheRowsInOrder) {
  test::TempHome home;
  auto r = test::BoundSample();
  r->exportTo(ExportFormat::Word, home.file("SALE-12.doc"));
  std::string rtf = test::ReadFile(home.file("SALE-12.doc"));
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  EXPECT_EQ(rtf.back(), '\n');
  EXPECT_TRUE(InOrder(rtf, {"Tax Invoice", "Item 1", "Item 3", "\\page", "Gupta & Sons", "Rice bag"}));
  EXPECT_EQ(std::count(rtf.begin(), rtf.end(), '{'), std::count(rtf.begin(), rtf.end(), '}'));

  r->exportTo(ExportFormat::Text, home.file("SALE-12.txt"));
  std::string txt = test::ReadFile(home.file("SALE-12.txt"));
  EXPECT_TRUE(InOrder(txt, {"Tax Invoice", "Invoice No: A1", "Item 1", "10.00", "Total", "30.00",
                            "Invoice No: A2", "Rice bag", "250.00"}));
  // Right-aligned amounts end in one column: the grid keeps the layout's columns.
  size_t a = txt.find("10.00\r\n"), b = txt.find("Total");
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  size_t lineA = txt.rfind('\n', a) + 1;
  size_t endB = txt.find("\r\n", b);
  size_t lineB = txt.rfind('\n', b) + 1;
  EXPECT_EQ(a + 5 - lineA, endB - lineB);
}

// Text outside ASCII as UTF-16 code units (a character beyond the Basic Multilingual Plane as its
// two surrogates), markup characters escaped; a page break before every page but the first, or
// none when the options ask for none.
TEST(Export, RtfKeepsUnicodeAndBreaksPagesAsAsked) {
  test::TempHome home;
  auto page = [](std::string text) {
    Page p;
    p.width = 11906;
    p.height = 16838;
    PlacedItem it;
    it.x = 567;
    it.y = 567;
    it.w = 4000;
    it.h = 250;
    it.text = std::move(text);
    p.items.push_back(it);
    return p;
  };
  // "कुल" is U+0915 U+0941 U+0932; U+1D7CF is D835 DFCF.
  const Document doc({page("कुल {total} \\ 𝟏"), page("₹ 2804.48")});
  ExportOptions o;
  WriteRtf(doc, home.file("u.doc"), o);
  const std::string rtf = test::ReadFile(home.file("u.doc"));
  EXPECT_NE(rtf.find("\\u2325?\\u2369?\\u2354? \\{total\\} \\\\ \\u-10187?\\u-8241?"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\u8377? 2804.48"), std::string::npos);
  EXPECT_EQ(test::Count(rtf, "\\pagebb"), 1u);
  EXPECT_TRUE(InOrder(rtf, {"\\u2325?", "\\pagebb", "\\u8377?"}));
  o.wordPageBreaks = false;
  WriteRtf(doc, home.file("u.doc"), o);
  EXPECT_EQ(test::ReadFile(home.file("u.doc")).find("\\pagebb"), std::string::npos);
}

TEST(Export, TextGridUsesTheOptions) {
  test::TempHome home;
  auto r = test::BoundSample();
  auto doc = r->render();
  ExportOptions o;
  std::string grid = TextGrid(*doc, o);
  EXPECT_EQ(grid.find('\f'), std::string::npos);  // 0: no form feed between pages
  o.textPageBreaks = 1;
  std::string paged = TextGrid(*doc, o);
  EXPECT_EQ(std::count(paged.begin(), paged.end(), '\f'), 1);
  o.textCharsPerInch = 7;  // half the columns: the right-aligned date ends at half its column
  std::string wide = TextGrid(*doc, o);
  auto column = [](const std::string& g, const std::string& what) {
    size_t at = g.find(what);
    return at - (g.rfind('\n', at) + 1);
  };
  EXPECT_NEAR((column(wide, "01/01/2024") + 10) * 2.0, column(grid, "01/01/2024") + 10, 2);
}

// A sample's line and headings as the text export sets them at 14 characters to the inch (a
// column is 1440 / 14 = 102.9 twips): fields narrower than their text and right-aligned figures
// in neighbouring boxes. Each field stays whole and one blank at least from the next; the line
// grows where it must.
TEST(Export, TextKeepsEveryFieldWholeAndApart) {
  auto r = Report::fromXml(R"(<report format="quzprtwn-layout" version="1">
  <page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>
  <section kind="report-header" height="1200">
    <text name="H1" left="0" top="0" width="500" height="230" size="7">HSN</text>
    <text name="H2" left="500" top="0" width="400" height="230" size="7">Pack</text>
    <text name="H3" left="900" top="0" width="300" height="230" size="7" align="right">Qty</text>
    <text name="H4" left="1200" top="0" width="300" height="230" size="7" align="right">Free</text>
    <text name="H5" left="1500" top="0" width="300" height="230" size="7" align="right">Rate</text>
    <text name="H6" left="1800" top="0" width="400" height="230" size="7" align="right">Disc%</text>
    <text name="L1" left="0" top="300" width="500" height="230" size="7">30042019</text>
    <text name="L2" left="500" top="300" width="400" height="230" size="7">10x10</text>
    <text name="L3" left="900" top="300" width="300" height="230" size="7" align="right">12</text>
    <text name="L4" left="1200" top="300" width="300" height="230" size="7" align="right">2</text>
    <text name="L5" left="1500" top="300" width="300" height="230" size="7" align="right">210.00</text>
    <text name="L6" left="1800" top="300" width="400" height="230" size="7" align="right">1710.00</text>
    <text name="L7" left="2200" top="300" width="300" height="230" size="7" align="right">12.00</text>
    <text name="T1" left="0" top="600" width="900" height="230" size="7" align="right">28163.00</text>
    <text name="T2" left="900" top="600" width="300" height="230" size="7" align="right">3060.15</text>
    <text name="T3" left="1200" top="600" width="300" height="230" size="7" align="right">31223.15</text>
  </section>
</report>)");
  const std::string grid = TextGrid(*r->render(), ExportOptions{});
  std::vector<std::string> lines;
  for (const std::string& l : Split(grid, "\r\n"))
    if (!Trim(l).empty()) lines.push_back(l);
  ASSERT_EQ(lines.size(), 3u) << grid;
  auto fields = [](const std::string& line) {
    std::vector<std::string> out;
    for (const std::string& f : Split(line, " "))
      if (!f.empty()) out.push_back(f);
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(fields(lines[0]), (V{"HSN", "Pack", "Qty", "Free", "Rate", "Disc%"})) << grid;
  EXPECT_EQ(fields(lines[1]), (V{"30042019", "10x10", "12", "2", "210.00", "1710.00", "12.00"})) << grid;
  EXPECT_EQ(fields(lines[2]), (V{"28163.00", "3060.15", "31223.15"})) << grid;
  // Where there is room a field keeps its column: the HSN at the line's start, the totals' first
  // figure ending where its box ends (900 twips: column 9).
  EXPECT_EQ(lines[1].rfind("30042019", 0), 0u);
  EXPECT_EQ(lines[2].find("28163.00"), 1u);
}

// The text export gives the characters that only steer the bidirectional algorithm no column,
// and keeps them: a field holding them, left-aligned with a field close after it and
// right-aligned, stands in the grid where the same field without them stands, and the grid read
// without them is the grid of the plain texts. What a field opens it closes before the next field
// of its grid line.
TEST(Export, TextGivesDirectionalFormattingNoColumn) {
  struct Case {
    const char* name;
    std::string text, plain;
    std::string closedAs = "";  // where set, the grid holds the field so ended
  };
  const std::string fsi = "\u2068", pdi = "\u2069", rlo = "\u202E", pdf = "\u202C";
  const Case cases[] = {
      {"isolated by the engine", fsi + "SHREE GANESH PHARMA" + pdi, "SHREE GANESH PHARMA"},
      {"isolated, with an override left open", fsi + "SHREE GANESH PHARMA" + rlo + pdi, "SHREE GANESH PHARMA"},
      {"an override left open", "SHREE GANESH PHARMA" + rlo, "SHREE GANESH PHARMA", "SHREE GANESH PHARMA" + rlo + pdf},
      {"an isolate left open", "SHREE GANESH PHARMA\u2067", "SHREE GANESH PHARMA", "SHREE GANESH PHARMA\u2067" + pdi},
      {"embeddings", "\u202ASHREE\u202C \u202BGANESH\u202C \u202DPHARMA\u202C", "SHREE GANESH PHARMA"},
      {"isolates", "\u2066SHREE\u2069 GANESH PHARMA", "SHREE GANESH PHARMA"},
      {"marks", "\u200ESHREE\u200F GANESH\u061C PHARMA", "SHREE GANESH PHARMA"},
      {"lines", fsi + "SHREE GANESH" + rlo + pdf + "\nPHARMA" + rlo + pdi, "SHREE GANESH\nPHARMA"},
  };
  auto grid = [](const std::string& text) {
    Page page;
    page.width = 11906, page.height = 16838;
    // 14 columns to the inch: the left field from column 0, the next from column 20 (2100
    // twips); the right-aligned field ends at column 58 (6000 twips).
    page.items = {placed::Text(0, 0, 2000, 460, text), placed::Text(2100, 0, 800, 230, "411030"),
                  placed::Text(3000, 0, 3000, 460, "For " + text, Align::Right)};
    return TextGrid(Document({page}), ExportOptions{});
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string with = grid(c.text);
    QString without;
    for (QChar ch : QString::fromStdString(with))
      if (!DirectionalFormatting(ch.unicode())) without += ch;
    EXPECT_EQ(without.toStdString(), grid(c.plain)) << with;
    for (QChar ch : QString::fromStdString(c.text)) {
      if (DirectionalFormatting(ch.unicode())) {
        EXPECT_NE(with.find(QString(ch).toStdString()), std::string::npos);
      }
    }
    if (!c.closedAs.empty()) {
      EXPECT_NE(with.find(c.closedAs + " 411030"), std::string::npos) << with;
    }
  }
}

TEST(Export, AnExportThatMakesNoFileIsAFailure) {
  test::TempHome home;
  auto r = test::BoundSample();
  for (auto f : {ExportFormat::Pdf, ExportFormat::Excel, ExportFormat::Word, ExportFormat::Text}) {
    std::string path = "/nonexistent-folder/x.out";
    EXPECT_THROW(r->exportTo(f, path), Error) << static_cast<int>(f);
  }
  r->exportOptions().diskFileName = "";
  EXPECT_THROW(r->exportReport(), Error);
  r->exportOptions().diskFileName = home.file("x.pdf");
  r->exportOptions().destinationType = 2;
  EXPECT_THROW(r->exportReport(), Error);
}

}  // namespace export_test
}  // namespace qz::report
