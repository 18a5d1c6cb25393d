/*
 * Renders reports built from the shared sample, from layout files or from inline XML, then checks
 * the laid-out pages: their text, their size and item positions, their pixels, and the lines left
 * in the trace file. Each test binds its tables before the first render. Settings, formulas and
 * bindings changed later show up only in the next render. Each test starts with a TempHome, and
 * several tests read the trace file afterwards to count the lines one render wrote.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <functional>

#include "base/error.h"
#include "base/trace.h"
#include "report/document.h"
#include "report/internal.h"
#include "report/report.h"
#include "sample.h"
#include "support/fixture.h"
#include "support/text_checks.h"

namespace qz::report {
namespace engine_test {

using test::BoundSample;

// Narrows whatever the shared Count returns to int, so the EXPECT_EQ calls below compare it with
// plain int literals.
int Count(const std::string& s, const std::string& what) {
  return static_cast<int>(qz::test::Count(s, what));
}

TEST(Engine, SampleInvoicesPrintOnePageEachWithTheirRows) {
  test::TempHome home;
  auto r = BoundSample();
  auto doc = r->render();
  // The sample binds two invoices, and each one fits on a single page.
  ASSERT_EQ(doc->pageCount(), 2);
  std::string p1 = doc->pageText(0);
  std::string expected1 =
      "Tax Invoice\n"
      "Invoice No: A1 01/01/2024\n"
      "M/s. Sharma Traders\n"
      "No. Product Qty Rate Amount\n"
      "1 Item 1 1.000 10.00 10.00\n"
      "2 Item 2 1.000 10.00 10.00\n"
      "3 Item 3 1.000 10.00 10.00\n"
      "Total 30.00\n"
      "Rupees One Thousand One Hundred Eighty and Paise Fifty Only.\n"
      "Tax summary\n"
      "GST 18% 1000.00 180.50\n"
      "Page 1 of 1 Page total 30.00\n";
  EXPECT_EQ(p1, expected1);
  std::string p2 = doc->pageText(1);
  EXPECT_NE(p2.find("Invoice No: A2 02/01/2024\nM/s. Gupta & Sons\n"), std::string::npos) << p2;
  EXPECT_NE(p2.find("1 Rice bag 2.500 100.00 250.00\nTotal 250.00\n"), std::string::npos) << p2;
  EXPECT_NE(p2.find("GST 5% 238.10 11.90\n"), std::string::npos) << p2;  // only A2's tax row
  // Page 2 holds only A2's tax row, so the tax subreport is filtered to its own invoice.
  EXPECT_EQ(p2.find("GST 18%"), std::string::npos);
  EXPECT_NE(p2.find("Page 1 of 1 Page total 250.00"), std::string::npos) << p2;
}

TEST(Engine, LongInvoiceRepeatsPageHeaderAndFooterAndCountsPerPage) {
  test::TempHome home;
  auto r = BoundSample(100);
  auto doc = r->render();
  // 43 lines fit between the page header and footer of an A4 page with these margins.
  ASSERT_EQ(doc->pageCount(), 4);
  // line carries over from one page to the next, so the search on each page starts with the first
  // line not yet found.
  int line = 1;
  const char* totals[] = {"430.00", "430.00", "140.00", "250.00"};
  const char* pageNo[] = {"Page 1 of 3", "Page 2 of 3", "Page 3 of 3", "Page 1 of 1"};
  for (int p = 0; p < 4; ++p) {
    std::string t = doc->pageText(p);
    EXPECT_EQ(Count(t, "Tax Invoice\n"), 1) << p;
    EXPECT_EQ(Count(t, "No. Product Qty Rate Amount\n"), 1) << p;
    EXPECT_NE(t.find(std::string(pageNo[p]) + " Page total " + totals[p]), std::string::npos) << p << t;
    // the lines in sno order, each on the page where it lands, none twice
    if (p < 3) {
      size_t at = 0;
      while (line <= 100) {
        std::string want = "\n" + std::to_string(line) + " Item " + std::to_string(line) + " ";
        size_t f = t.find(want);
        // The first line number missing from this page ends the search; it must be the first line
        // on the next page.
        if (f == std::string::npos) break;
        // Positions must rise strictly, which proves the lines are in sno order; the header text
        // keeps the first match above 0.
        EXPECT_GT(f, at) << line;
        at = f;
        ++line;
      }
    }
  }
  // Only 101 shows that all 100 lines were found on the first three pages.
  EXPECT_EQ(line, 101);
  // The invoice total prints only on A1's last page.
  std::string last = doc->pageText(2);
  EXPECT_NE(last.find("Total 1000.00\n"), std::string::npos) << last;
  EXPECT_NE(doc->pageText(0).find("Invoice No: A1"), std::string::npos);
  EXPECT_NE(doc->pageText(1).find("Invoice No: A1"), std::string::npos);  // header repeated with A1
}

TEST(Engine, FieldMissingFromTheDataPrintsEmptyWithOneTraceLine) {
  test::TempHome home;
  auto r = report::Report::open(test::SourcePath("layouts/sample_invoice.rpt"));
  // This recordset has no rate field, and taxdetail is never bound.
  r->table(1).bind(test::SaleRows());
  r->table(2).bind(db::Recordset({"invno", "sno", "productname", "qty", "amount"},
                                 {{Value("A1"), Value(1), Value("Pen"), Value(1.0), Value(5.0)},
                                  {Value("A1"), Value(2), Value("Ink"), Value(1.0), Value(7.0)}}));
  auto doc = r->render();  // the tax subreport is left unbound
  ASSERT_EQ(doc->pageCount(), 1);
  std::string t = doc->pageText(0);
  // The rate column prints empty between the quantity and the amount.
  EXPECT_NE(t.find("1 Pen 1.000 5.00\n2 Ink 1.000 7.00\nTotal 12.00\n"), std::string::npos) << t;
  // No tax rows: the tax summary, its caption with it, takes no room.
  EXPECT_EQ(t.find("Tax summary"), std::string::npos) << t;
  EXPECT_NE(t.find("Only.\nPage 1 of 1"), std::string::npos) << t;
  std::string trace = test::ReadFile(TraceFilePath());
  // Two rows lack the rate, yet the trace has one line for the missing field, not one per row.
  EXPECT_EQ(Count(trace, "{saledetail.rate}: the bound data has no such field"), 1) << trace;
  EXPECT_EQ(Count(trace, "{taxdetail.taxname}: the table is not bound"), 1) << trace;
}

TEST(Engine, BlankedFormulaAndRebindingTakeEffectAtTheNextRender) {
  test::TempHome home;
  auto r = BoundSample();
  EXPECT_NE(r->render()->pageText(0).find("Rupees One Thousand One Hundred Eighty and Paise Fifty Only."),
            std::string::npos);
  // The formula becomes an empty string literal, so the amount-in-words line prints nothing at the
  // next render.
  r->findFormula("TOTINWORDS")->setText("\"\"");
  EXPECT_EQ(r->render()->pageText(0).find("Rupees"), std::string::npos);
  r->table(1).bind(db::Recordset({"invno", "invdate", "partyname", "total"},
                                 {{Value("A1"), Value::null(), Value::null(), Value::null()}}));
  std::string t = r->render()->pageText(0);
  EXPECT_NE(t.find("Invoice No: A1\nM/s. \n"), std::string::npos) << t;  // Null prints empty
}

TEST(Engine, BindReadsEveryRowWhereverTheRecordsetStands) {
  test::TempHome home;
  auto rs = test::SaleDetailRows(3);
  while (!rs.eof()) rs.moveNext();
  auto r = BoundSample();
  r->table(2).bind(rs);
  EXPECT_TRUE(rs.eof());  // the caller's position is left alone
  // All 4 rows are bound, even though the recordset stood at its end.
  EXPECT_EQ(r->table(2).rowCount(), 4);
  std::string t = r->render()->pageText(0);
  EXPECT_NE(t.find("Total 30.00"), std::string::npos) << t;
}

// A small layout: details bands 1000 twips high on a page whose body holds 2.5 of them.
constexpr const char* kTallBands = R"(<report format="quzprtwn-layout" version="1">
  <page paper="256" orientation="1" length="3500" width="6000" top="500" bottom="500" left="500" right="500"/>
  <table name="t"><field name="n"/><field name="text"/></table>
  <section kind="details" height="1000">
    <field name="A" left="0" top="0" width="2000" height="300">{t.n}</field>
    <field name="B" left="0" top="600" width="2000" height="300">{t.text}</field>
  </section>
</report>)";

// The body is 3500 − 500 − 500 = 2500 twips, which holds two 1000-twip bands, so five rows need
// three pages.
TEST(Engine, DetailsBandIsKeptTogether) {
  test::TempHome home;
  auto r = Report::fromXml(kTallBands);
  std::vector<std::vector<Value>> rows;
  for (int i = 1; i <= 5; ++i) rows.push_back({Value(i), Value("end of " + std::to_string(i))});
  r->table(1).bind(db::Recordset({"n", "text"}, rows));
  auto doc = r->render();
  ASSERT_EQ(doc->pageCount(), 3);
  EXPECT_EQ(doc->pageText(0), "1\nend of 1\n2\nend of 2\n");
  // The last row never stands alone on a page: the one before it goes on with it.
  EXPECT_EQ(doc->pageText(1), "3\nend of 3\n");
  EXPECT_EQ(doc->pageText(2), "4\nend of 4\n5\nend of 5\n");
  // Without keep-together the third band starts on the first page and its rest moves on.
  r->section("D").keepTogether = false;
  r->discardSavedData();
  doc = r->render();
  // With keepTogether off, band 3 starts at 2000 on the first page. Its first field, at
  // 2000..2300, fits in the 2500-twip body, but its second field, at 2600, does not, so "end of 3"
  // moves to the next page.
  EXPECT_EQ(doc->pageText(0), "1\nend of 1\n2\nend of 2\n3\n");
  // The 9 characters are exactly "end of 3\n".
  EXPECT_EQ(doc->pageText(1).substr(0, 9), "end of 3\n");
}

TEST(Engine, UserPaperOrientationAndMarginsShapeThePage) {
  test::TempHome home;
  auto r = Report::fromXml(kTallBands);
  r->table(1).bind(db::Recordset({"n", "text"}, {{Value(1), Value("x")}}));
  auto p = r->render()->page(0);
  EXPECT_EQ(p.width, 6000);
  EXPECT_EQ(p.height, 3500);
  // Orientation 2 swaps the 6000 × 3500 page to 3500 × 6000.
  r->setOrientation(2);
  r->setLeftMargin(1000);
  r->setTopMargin(700);
  p = r->render()->page(0);
  EXPECT_EQ(p.width, 3500);
  EXPECT_EQ(p.height, 6000);
  // The first item sits at the band's left edge of 0, so its place on the page is just the
  // margins, 1000 and 700.
  EXPECT_EQ(p.items.front().x, 1000);
  EXPECT_EQ(p.items.front().y, 700);
  r->setPaperSize(9);
  EXPECT_EQ(r->render()->page(0).width, 16838);  // A4, landscape
  r->setPaperSize(0);  // 0 keeps the paper
  EXPECT_EQ(r->paperSize(), 9);
  // 40000 is more than a signed 16-bit value can hold (32767).
  r->setUserPaperSize(40000, 12000);  // beyond 16 bits: applied, traced
  EXPECT_EQ(r->paperLength(), 40000);
  EXPECT_NE(test::ReadFile(TraceFilePath()).find("beyond the 16-bit range"), std::string::npos);
}

// A grid list whose heading is the title that the routine gives the report.
constexpr const char* kTitled = R"(<report format="quzprtwn-layout" version="1" title="Grid">
  <table name="t"><field name="n"/></table>
  <section kind="page-header" height="300">
    <field name="Heading" left="0" top="0" width="5000" height="300">ReportTitle</field>
  </section>
  <section kind="details" height="300">
    <field left="0" top="0" width="2000" height="300">{t.n}</field>
    <subreport left="3000" top="0" width="3000" height="300" subreport="note"/>
  </section>
  <subreport name="note">
    <section kind="report-header" height="300">
      <text left="0" top="0" width="1000" height="300">of</text>
      <field left="1000" top="0" width="2000" height="300">ReportTitle</field>
    </section>
  </subreport>
</report>)";

TEST(Engine, TitleSetByTheRoutinePrintsWhereTheLayoutShowsIt) {
  test::TempHome home;
  auto r = Report::fromXml(kTitled);
  r->table(1).bind(db::Recordset({"n"}, {{Value(7)}}));
  // The subreport on the details line prints "of" and the title after the row's 7, so both the
  // heading and the subreport show "Grid".
  EXPECT_EQ(r->render()->pageText(0), "Grid\n7 of Grid\n");
  r->setTitle("Day Book 01/04/2024 10:30");
  // the subreport shows the title of its report too
  EXPECT_EQ(r->render()->pageText(0), "Day Book 01/04/2024 10:30\n7 of Day Book 01/04/2024 10:30\n");
}

TEST(Engine, PaperCodesGiveTheirPages) {
  struct Case {
    const char* what;
    std::function<void(Report&)> set;
    int paper;
    long width, height;  // of the page laid out
    const char* trace;   // a trace line expected, or ""
  } cases[] = {
      {"0 keeps the layout's paper", [](Report& r) { r.setPaperSize(0); }, 256, 6000, 3500, ""},
      {"1 Letter", [](Report& r) { r.setPaperSize(1); }, 1, 12240, 15840, ""},
      {"9 A4", [](Report& r) { r.setPaperSize(9); }, 9, 11906, 16838, ""},
      {"9 A4 landscape", [](Report& r) { r.setPaperSize(9); r.setOrientation(2); }, 9, 16838, 11906, ""},
      {"256 after A4: the user size again", [](Report& r) { r.setPaperSize(9); r.setPaperSize(256); }, 256, 6000, 3500, ""},
      {"256 with a user size: length, then width",
       [](Report& r) { r.setPaperSize(256); r.setUserPaperSize(196 * 60, 196 * 40); }, 256, 7840, 11760, ""},
      {"a code the engine does not know", [](Report& r) { r.setPaperSize(70); }, 256, 6000, 3500,
       "Report paper size 70 is not known; the layout's paper is kept."},
      {"an orientation other than 1 or 2", [](Report& r) { r.setOrientation(3); }, 256, 6000, 3500, ""},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh TempHome and report, so no setting from one case carries into the
    // next.
    test::TempHome home;
    auto r = Report::fromXml(kTallBands);
    r->table(1).bind(db::Recordset({"n", "text"}, {{Value(1), Value("x")}}));
    c.set(*r);
    EXPECT_EQ(r->paperSize(), c.paper) << c.what;
    const Page& p = r->render()->page(0);
    EXPECT_EQ(p.width, c.width) << c.what;
    EXPECT_EQ(p.height, c.height) << c.what;
    // An empty trace string means the case expects no trace line, so nothing is checked.
    if (*c.trace) {
      EXPECT_NE(test::ReadFile(TraceFilePath()).find(c.trace), std::string::npos) << c.what;
    }
  }
}

TEST(Engine, MarginsPlaceTheBodyOnThePage) {
  test::TempHome home;
  auto r = Report::fromXml(kTallBands);
  std::vector<std::vector<Value>> rows;
  for (int i = 1; i <= 5; ++i) rows.push_back({Value(i), Value("x")});
  r->table(1).bind(db::Recordset({"n", "text"}, rows));
  EXPECT_EQ(r->pageCount(), 3);  // two bands of 1000 between margins of 500 on 3500
  r->setTopMargin(300);
  r->setLeftMargin(1200);
  r->setRightMargin(900);
  // The body becomes 3500 − 300 − 1500 = 1700 twips, which fits one 1000-twip band, so the five
  // rows take five pages.
  r->setBottomMargin(1500);  // room for one band a page
  EXPECT_EQ(r->topMargin(), 300);
  EXPECT_EQ(r->leftMargin(), 1200);
  EXPECT_EQ(r->rightMargin(), 900);
  EXPECT_EQ(r->bottomMargin(), 1500);
  auto doc = r->render();
  EXPECT_EQ(doc->pageCount(), 5);
  EXPECT_EQ(doc->page(0).items.front().x, 1200);
  EXPECT_EQ(doc->page(0).items.front().y, 300);
}

TEST(Engine, SubreportTheLayoutLacksPrintsNothingWithOneTraceLine) {
  test::TempHome home;
  std::string xml = kTitled;
  const std::string placed = "subreport=\"note\"/>";
  // The subreport is pointed at a name the layout does not define.
  xml.replace(xml.find(placed), placed.size(), "subreport=\"gone\"/>");
  auto r = Report::fromXml(xml);
  r->table(1).bind(db::Recordset({"n"}, {{Value(1)}, {Value(2)}, {Value(3)}}));
  EXPECT_EQ(r->render()->pageText(0), "Grid\n1\n2\n3\n");
  // Three rows print, but the missing subreport is traced only once.
  EXPECT_EQ(Count(test::ReadFile(TraceFilePath()), "no subreport \"gone\"; it prints nothing."), 1);
}

TEST(Engine, EmptyReportStillHasAPage) {
  test::TempHome home;
  // No table is bound, yet the render still gives one page with the header.
  auto r = Report::open(test::SourcePath("layouts/sample_invoice.rpt"));
  auto doc = r->render();
  ASSERT_EQ(doc->pageCount(), 1);
  EXPECT_NE(doc->pageText(0).find("Tax Invoice"), std::string::npos);
}

TEST(Engine, SubreportCannotBeRenderedAlone) {
  auto r = BoundSample();
  // Rendering a subreport on its own throws Error.
  EXPECT_THROW(r->openSubreport("taxsummary").render(), Error);
}

// Labels: a bar code 90 modules of 30 twips wide, one label per row.
constexpr const char* kLabels = R"(<report format="quzprtwn-layout" version="1">
  <page paper="256" orientation="1" length="3000" width="4000" top="500" bottom="500" left="500" right="500"/>
  <table name="temp333"><field name="barcode"/></table>
  <section kind="details" height="2000">
    <barcode name="Bars" left="0" top="0" width="2700" height="1000">{temp333.barcode}</barcode>
  </section>
</report>)";

TEST(Engine, BarcodeObjectDrawsTheBarsOfItsValue) {
  test::TempHome home;
  auto r = Report::fromXml(kLabels);
  r->table(1).bind(db::Recordset({"barcode"}, {{Value("AB-12")}, {Value::null()}}));
  auto doc = r->render();
  // The body is 3000 − 1000 = 2000 twips, exactly one 2000-twip band, so the two rows give two
  // pages.
  ASSERT_EQ(doc->pageCount(), 2);
  const PlacedItem& bars = doc->page(0).items.at(0);
  EXPECT_EQ(bars.kind, PlacedItem::Kind::Barcode);
  EXPECT_EQ(bars.text, "AB-12");
  // At 144 dpi a module is 3 pixels: along the middle of the symbol, 3 bars for each of the
  // start, the five characters and the check, and 4 for the stop; nothing outside the object.
  auto darkRuns = [&](int page, int y) {
    // At 144 dpi a pixel is 10 twips, so y = 100 is 1000 twips down: 500 of margin plus 500 into
    // the 1000-twip symbol. y = 200 is 1500 twips into the band, below the object.
    QImage img = doc->pageImage(page, 144);
    int runs = 0;
    bool inBar = false;
    for (int x = 0; x < img.width(); ++x) {
      bool dark = qGray(img.pixel(x, y)) < 128;
      // A run is counted each time a dark pixel follows a light one, so each bar counts once,
      // whatever its width.
      if (dark && !inBar) ++runs;
      inBar = dark;
    }
    return runs;
  };
  // 7 × 3 + 4 = 25 bars, and 90 modules × 30 twips fill the object's width of 2700.
  EXPECT_EQ(darkRuns(0, 100), 7 * 3 + 4);   // 500 + 500 twips down: inside the symbol
  EXPECT_EQ(darkRuns(0, 200), 0);           // below the object
  EXPECT_EQ(darkRuns(1, 100), 0);           // an empty value draws no symbol
}

TEST(Engine, Code128SymbolsHaveElevenModules) {
  // Code128Widths returns the width of each bar and each space, in modules.
  std::vector<int> w = Code128Widths("AB-12");
  // start + 5 characters + check + stop(13 modules)
  long sum = 0;
  for (int m : w) sum += m;
  // The modules add up to 11 × 7 + 13 = 90.
  EXPECT_EQ(sum, 11 * 7 + 13);
  // Each of the 7 symbols has 6 elements (3 bars and 3 spaces), and the stop has 7 elements (4
  // bars and 3 spaces), giving 49.
  EXPECT_EQ(w.size(), 7u * 6 + 7);
}

}  // namespace engine_test
}  // namespace qz::report
