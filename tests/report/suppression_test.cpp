// What a band prints depends on its row: a caption only with its value (an object's
// suppress-if), a band left out by its own condition or when it would print nothing
// (suppress-if, suppress-blank), the column headings of the page header only over the lines
// (with-bands), and a bar code that keeps bars a label printer prints readably.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "db/recordset.h"
#include "report/document.h"
#include "report/report.h"
#include "support/fixture.h"
#include "support/text_checks.h"

namespace qz::report {
namespace suppression_test {

// A4 portrait, half-inch margins; `body` holds the sections between the tables and the page
// footer.
std::string Layout(const std::string& body, const std::string& subreports = "") {
  return R"(<report format="quzprtwn-layout" version="1">
  <page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>
  <table name="doc">
    <field name="no"/>
    <field name="dl"/>
    <field name="bills"/>
  </table>
  <table name="ret">
    <field name="no"/>
    <field name="item"/>
  </table>
)" + body + R"(  <section kind="page-footer" height="300">
    <field name="PageNo" left="0" top="0" width="3000" height="250" size="8">PageNofM</field>
  </section>
)" + subreports + "</report>";
}

db::Recordset Docs(std::vector<std::vector<Value>> rows) {
  return db::Recordset({"no", "dl", "bills"}, std::move(rows));
}

const PlacedItem* Find(const Page& page, const std::string& text) {
  for (const PlacedItem& it : page.items)
    if (it.text == text) return &it;
  return nullptr;
}

TEST(Suppression, ACaptionPrintsOnlyWithItsValue) {
  test::TempHome home;
  auto r = Report::fromXml(Layout(R"(  <section kind="details" height="300">
    <field name="No" left="0" top="0" width="1000" height="250">{doc.no}</field>
    <text name="DlCaption" left="1000" top="0" width="1500" height="250" suppress-if="Trim({doc.dl} &amp; '') = ''">D.L. No.:</text>
    <field name="Dl" left="2500" top="0" width="2000" height="250">{doc.dl}</field>
  </section>
)"));
  r->table(1).bind(Docs({{Value("A-1"), Value("MH-12"), Value::null()},
                         {Value("A-2"), Value("  "), Value::null()},
                         {Value("A-3"), Value::null(), Value::null()}}));
  // A-2's number of blanks prints as it is, without its caption.
  EXPECT_EQ(r->render()->pageText(0), "A-1 D.L. No.: MH-12\nA-2   \nA-3\nPage 1 of 1\n");
}

TEST(Suppression, ABandLeftOutByItsConditionTakesNoRoom) {
  test::TempHome home;
  auto r = Report::fromXml(Layout(R"(  <section kind="details" height="300">
    <field name="No" left="0" top="0" width="1000" height="250">{doc.no}</field>
  </section>
  <section kind="details" name="Bills" height="600" suppress-if="Trim({doc.bills} &amp; '') = ''">
    <text name="BillsCaption" left="0" top="0" width="3000" height="250">Bills adjusted</text>
    <field name="Bills" left="0" top="300" width="3000" height="250">{doc.bills}</field>
  </section>
)"));
  r->table(1).bind(Docs({{Value("A-1"), Value::null(), Value::null()},
                         {Value("A-2"), Value::null(), Value("S-7")},
                         {Value("A-3"), Value::null(), Value("")}}));
  auto doc = r->render();
  const Page& page = doc->page(0);
  EXPECT_EQ(doc->pageText(0), "A-1\nA-2\nBills adjusted\nS-7\nA-3\nPage 1 of 1\n");
  // A-2 follows A-1 directly; A-3 follows A-2's bills band.
  EXPECT_EQ(Find(page, "A-2")->y - Find(page, "A-1")->y, 300);
  EXPECT_EQ(Find(page, "A-3")->y - Find(page, "A-2")->y, 900);
}

// Returns listed in a subreport whose heading and total come with its rows' group: a document
// without returns prints nothing of it, and its band, left out when blank, takes no room.
TEST(Suppression, ABlankBandIsLeftOutAndOneThatPrintsIsKept) {
  test::TempHome home;
  const std::string returns = R"(  <subreport name="returns">
    <table name="doc"/>
    <table name="ret">
      <field name="no"/>
      <field name="item"/>
    </table>
    <rows table="2"/>
    <group field="{ret.no}"/>
    <section kind="group-header" group="1" height="250">
      <text name="ReturnsCaption" left="0" top="0" width="4000" height="250">Returns adjusted</text>
    </section>
    <section kind="details" height="250">
      <field name="Item" left="0" top="0" width="4000" height="250">{ret.item}</field>
    </section>
  </subreport>
)";
  auto r = Report::fromXml(Layout(R"(  <section kind="details" height="300">
    <field name="No" left="0" top="0" width="1000" height="250">{doc.no}</field>
  </section>
  <section kind="details" name="Returns" height="700" suppress-blank="1">
    <line name="Rule" left="0" top="20" width="9000" height="0"/>
    <subreport name="Returns" left="0" top="60" width="9000" height="600" subreport="returns">
      <link field="{ret.no}" value="{doc.no}"/>
    </subreport>
  </section>
)", returns));
  r->table(1).bind(Docs({{Value("A-1"), Value::null(), Value::null()},
                         {Value("A-2"), Value::null(), Value::null()}}));
  r->openSubreport("returns").table(2).bind(
      db::Recordset({"no", "item"}, {{Value("A-2"), Value("Cough Syrup")}}));
  auto doc = r->render();
  const Page& page = doc->page(0);
  EXPECT_EQ(doc->pageText(0), "A-1\nA-2\nReturns adjusted\nCough Syrup\nPage 1 of 1\n");
  EXPECT_EQ(Find(page, "A-2")->y - Find(page, "A-1")->y, 300);  // no room, no rule for A-1
  int rules = 0;
  for (const PlacedItem& it : page.items) rules += it.kind == PlacedItem::Kind::Line;
  EXPECT_EQ(rules, 1);
}

// Lines under their column headings, then a summary too tall for the rest of the page: the pages
// that carry only the summary show the document's heading and page number but no column
// headings, and their body starts where the headings would have been.
TEST(Suppression, ColumnHeadingsPrintOnlyOnThePagesOfTheLines) {
  test::TempHome home;
  auto r = Report::fromXml(Layout(R"(  <section kind="page-header" height="600">
    <text name="Title" left="0" top="0" width="5000" height="300">INVOICE</text>
    <field name="PageTop" left="6000" top="0" width="3000" height="300">PageNofM</field>
  </section>
  <section kind="page-header" name="PHLines" height="400" with-bands="D Totals">
    <text name="HNo" left="0" top="50" width="2000" height="250">Line</text>
    <line name="HeadRule" left="0" top="350" width="9000" height="0"/>
  </section>
  <section kind="details" height="300">
    <field name="No" left="0" top="0" width="1000" height="250">{doc.no}</field>
  </section>
  <section kind="report-footer" name="Totals" height="300">
    <text name="TotalCaption" left="0" top="0" width="2000" height="250">Total</text>
  </section>
  <section kind="report-footer" name="Summary" height="30000" keep-together="0">
    <text name="Top" left="0" top="0" width="4000" height="250">Summary begins</text>
    <text name="Bottom" left="0" top="29700" width="4000" height="250">Summary ends</text>
    <field name="SummaryPage" left="5000" top="29700" width="2000" height="250">PageNumber</field>
  </section>
)"));
  r->table(1).bind(Docs({{Value("L-1"), Value::null(), Value::null()},
                         {Value("L-2"), Value::null(), Value::null()}}));
  auto doc = r->render();
  ASSERT_EQ(doc->pageCount(), 2);
  EXPECT_TRUE(test::InOrder(doc->pageText(0), {"INVOICE Page 1 of 2", "Line", "L-1", "L-2", "Total",
                                         "Summary begins"}))
      << doc->pageText(0);
  for (int p : {1}) {
    const Page& page = doc->page(p);
    EXPECT_EQ(Find(page, "Line"), nullptr) << p;
    for (const PlacedItem& it : page.items)
      EXPECT_FALSE(it.kind == PlacedItem::Kind::Line && it.band == static_cast<int>(SectionKind::PageHeader)) << p;
    EXPECT_NE(Find(page, "INVOICE"), nullptr) << p;
    EXPECT_NE(Find(page, "Page " + std::to_string(p + 1) + " of 2"), nullptr) << doc->pageText(p);
  }
  // Page 2 carries the end of the summary, its page number right, 400 twips higher than it would
  // sit under the headings: the summary's blank room that would have filled a page of its own
  // (its bottom stands 29700 - 13198 = 16502 below the top of page 2's body of 14498) takes none,
  // and its end stands at 720 + 600 + 16502 - 14498.
  const PlacedItem* end = Find(doc->page(1), "Summary ends");
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->y, 720 + 600 + 16502 - 14498);
  const PlacedItem* number = Find(doc->page(1), "2");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->y, end->y);
  EXPECT_TRUE(test::InOrder(doc->pageText(1), {"INVOICE Page 2 of 2", "Summary ends 2"})) << doc->pageText(1);
  // The first page keeps its headings: its body starts under them.
  EXPECT_EQ(Find(doc->page(0), "L-1")->y, 720 + 600 + 400);
}

TEST(Suppression, WithBandsOnlyOnAPageHeader) {
  EXPECT_THROW(Report::fromXml(Layout(R"(  <section kind="details" height="300" with-bands="D"/>
)")),
               Error);
}

TEST(Suppression, TheNewAttributesAreWrittenBackAsRead) {
  const std::string xml = Layout(R"(  <section kind="page-header" name="PHLines" height="400" suppress-if="{doc.no} = 'X'" with-bands="D Totals">
    <text name="HNo" left="0" top="50" width="2000" height="250" suppress-if="Trim({doc.dl} &amp; '') = ''">Line</text>
  </section>
  <section kind="details" height="300" suppress-blank="1">
    <field name="No" left="0" top="0" width="1000" height="250">{doc.no}</field>
  </section>
)");
  auto r = Report::fromXml(xml);
  EXPECT_EQ(r->section("PHLines").withBands, "D Totals");
  EXPECT_EQ(r->section("PHLines").suppressIf, "{doc.no} = 'X'");
  EXPECT_TRUE(r->section("D").suppressBlank);
  EXPECT_EQ(r->findObject("HNo")->suppressIf, "Trim({doc.dl} & '') = ''");
  const std::string written = r->toXml();
  EXPECT_EQ(Report::fromXml(written)->toXml(), written);
  EXPECT_NE(written.find(R"(suppress-if="Trim({doc.dl} &amp; '') = ''")"), std::string::npos) << written;
}

// Labels on A4 with half-inch margins: the bar code's box is 4200 twips, 240 from the band's left.
std::string Labels() {
  return R"(<report format="quzprtwn-layout" version="1">
  <page paper="9" orientation="1" top="567" bottom="567" left="567" right="567"/>
  <table name="label"><field name="code"/></table>
  <section kind="details" height="1000">
    <barcode name="Bars" left="240" top="100" width="4200" height="700">{label.code}</barcode>
  </section>
</report>)";
}

TEST(Suppression, ABarCodeTooFineForALabelPrinterTakesTheLabelsWidth) {
  test::TempHome home;
  // Code 128 set B: 11 modules a character, start and check, 13 the stop. At 203 dots per inch
  // two dots are 14.19 twips.
  const std::string shortCode = "8901234500017";                // 13: 178 modules, 2526 twips
  const std::string longCode(44, '7');                          // 44: 519 modules, 7364 twips
  const std::string tooLong = std::string(70, 'A');             // 70: 805 modules, 11421 twips
  auto r = Report::fromXml(Labels());
  r->table(1).bind(db::Recordset({"code"}, {{Value(shortCode)}, {Value(longCode)}, {Value(tooLong)}}));
  auto doc = r->render();
  std::vector<const PlacedItem*> bars;
  for (const PlacedItem& it : doc->page(0).items)
    if (it.kind == PlacedItem::Kind::Barcode) bars.push_back(&it);
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars[0]->w, 4200);  // fine bars fit the box as drawn
  // The label: the band's 10772 twips less 240 on either side.
  EXPECT_EQ(bars[1]->x, 567 + 240);
  EXPECT_EQ(bars[1]->w, 10772 - 480);
  EXPECT_EQ(bars[2]->w, 10772 - 480);
  const std::string trace = test::ReadFile(TraceFilePath());
  EXPECT_EQ(trace.find("\"" + longCode + "\" needs"), std::string::npos) << trace;
  EXPECT_NE(trace.find("Report bar code Bars: \"" + tooLong + "\" needs 11421 twips for bars two dots "
                       "wide at 203 dots per inch; its label gives 10292"),
            std::string::npos)
      << trace;
}

}  // namespace suppression_test
}  // namespace qz::report
