// What a page's footer counts: a page total (`reset="-1"`) is the sum of the lines printed on its
// page, whatever moved, broke or started a new page on the way; and the pages of each document
// (a group header with `reset-page-number`) read "Page 1 of n" to "Page n of n", whatever of it
// moved or broke.
//
// Every layout is A4 standing up with half-inch margins and a page footer of 300 twips, the page
// total and "Page N of M" in it: the body runs from 720 to 15818, 15098 twips. Each line prints
// "line<no>" and its quantity; the test adds the quantities of the lines it finds on each page.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "db/recordset.h"
#include "report/document.h"
#include "report/report.h"
#include "paged_layouts.h"
#include "sample.h"
#include "support/fixture.h"

namespace qz::report {
namespace page_totals_test {

using paged::PageOf;

// A line of the purchase: its number, quantity and document (the group).
struct Line {
  int no;
  double qty;
  std::string doc = "D1";
};

// Lines 1..n of quantity `qty(k)`, all of document D1.
template <class Qty>
std::vector<Line> Numbered(int n, Qty qty) {
  std::vector<Line> out;
  for (int k = 1; k <= n; ++k) out.push_back({k, qty(k)});
  return out;
}

db::Recordset Rows(const std::vector<Line>& lines) {
  std::vector<std::vector<Value>> rows;
  for (const Line& l : lines) rows.push_back({Value(l.no), Value(l.qty), Value(l.doc)});
  return db::Recordset({"no", "qty", "doc"}, rows);
}

// The layout: `head` the bands before the lines (a report header, a group header), the lines in a
// details band of `lineBand` twips whose attributes are `lineRule` and whose texts stand
// `lineTop` twips down, and the objects `lineObjects` beside them, then `after`; with `grouped`, a
// group per document.
struct Lines {
  long lineBand = 1000;
  std::string lineRule = "";
  long lineTop = 0;
  std::string lineObjects = "";
};

std::string Layout(const std::string& head, const Lines& lines, const std::string& after, bool grouped = false,
                   const std::string& subreports = "") {
  const std::string top = std::to_string(lines.lineTop);
  return paged::Page(R"(  <table name="line">
    <field name="no"/>
    <field name="qty"/>
    <field name="doc"/>
  </table>
)" + std::string(grouped ? "  <group field=\"{line.doc}\"/>\n" : "") +
                         R"(  <total name="pagesum" field="{line.qty}" reset="-1"/>
)",
                     head + R"(  <section kind="details" height=")" + std::to_string(lines.lineBand) + "\"" +
                         lines.lineRule + R"(>
    <text name="Line" left="0" top=")" + top + R"(" width="3000" height="250">line{line.no}</text>
    <field name="Qty" left="4000" top=")" + top + R"(" width="2000" height="250" align="right">{line.qty}</field>
)" + lines.lineObjects + R"(  </section>
)" + after,
                     subreports,
                     R"(    <field name="PageSum" left="4000" top="0" width="2000" height="250" size="8" align="right">{#pagesum}</field>
)");
}

// Per page: the numbers printed by the items named `name` of its details bands (the lines),
// added up.
std::vector<double> PrintedTotals(const Document& doc, const std::string& name) {
  std::vector<double> out;
  for (int p = 0; p < doc.pageCount(); ++p) {
    double sum = 0;
    for (const PlacedItem& it : doc.page(p).items)
      if (it.name == name && it.band == static_cast<int>(SectionKind::Details) && !it.text.empty())
        sum += it.value.numberOr(0);
    out.push_back(sum);
  }
  return out;
}

// Per page: the text of the first item named `name` ("" where none is).
std::vector<std::string> Shown(const Document& doc, const std::string& name) {
  std::vector<std::string> out;
  for (int p = 0; p < doc.pageCount(); ++p) {
    std::string text;
    for (const PlacedItem& it : doc.page(p).items)
      if (it.name == name) {
        text = it.text;
        break;
      }
    out.push_back(text);
  }
  return out;
}

// Per page: the number the item named `name` shows (-1 where none does).
std::vector<double> ShownTotals(const Document& doc, const std::string& name) {
  std::vector<double> out;
  for (int p = 0; p < doc.pageCount(); ++p) {
    double shown = -1;
    for (const PlacedItem& it : doc.page(p).items)
      if (it.name == name) {
        shown = it.value.numberOr(-1);
        break;
      }
    out.push_back(shown);
  }
  return out;
}

// Per page: how many lines print on it (the text of a line cut in two counts where it prints).
std::vector<int> LinesPerPage(const Document& doc) {
  std::vector<int> out;
  for (int p = 0; p < doc.pageCount(); ++p) {
    int n = 0;
    for (const PlacedItem& it : doc.page(p).items) n += it.name == "Line" && !it.text.empty();
    out.push_back(n);
  }
  return out;
}

const char* const kTotalRow = R"(  <section kind="report-footer" name="Total" height="400" keep-with-previous="1">
    <text name="Total" left="0" top="60" width="3000" height="250">Total</text>
  </section>
)";

TEST(PageTotals, EachPageAddsUpTheLinesPrintedOnIt) {
  test::TempHome home;
  auto ones = [](int) { return 1.0; };
  auto own = [](int k) { return double(k); };
  const struct {
    const char* name;
    std::string layout;
    std::vector<Line> lines;
    std::vector<int> perPage;  // lines printed on each page
  } cases[] = {
      {"four lines on one page", Layout("", {}, ""), Numbered(4, own), {4}},
      // Line 2 is not printed: it counts nowhere.
      {"a line suppressed on its row", Layout("", {1000, R"( suppress-if="{line.no} = 2")", 0}, ""),
       Numbered(4, own), {3}},
      // Documents of 3, 3 and 1 lines, the group footer starting a new page after it.
      {"a group footer starting a new page",
       Layout("", {}, R"(  <section kind="group-footer" group="1" height="300" new-page-after="1">
    <text name="End" left="0" top="0" width="3000" height="250">End of document</text>
  </section>
)",
              true),
       {{1, 1, "A"}, {2, 3, "A"}, {3, 4, "A"}, {4, 2, "B"}, {5, 3, "B"}, {6, 5, "B"}, {7, 3, "C"}, {8, 4, "D"},
        {9, 5, "E"}, {10, 6, "F"}},
       {3, 3, 1, 1, 1, 1}},
      // Lines of 370 twips that may break, their texts 120 down: 40 fill 14800 of 15098, and of
      // line 41 only the blank top of its band fits on the first page.
      {"lines that may break", Layout("", {370, R"( keep-together="0")", 120}, ""), Numbered(50, own), {40, 10}},
      // A report header of nothing but a box leaves 598 twips: line 1 begins there, alone, since
      // nothing else prints on the page.
      {"a report header of a box", Layout(R"(  <section kind="report-header" height="14500">
    <box name="Frame" left="0" top="0" width="10000" height="14500"/>
  </section>
)",
                                          {}, ""),
       Numbered(3, own), {1, 2}},
      // 16 lines: the 16th does not fit and takes the 15th along (two lines on each side).
      {"the last line takes one along", Layout("", {}, ""), Numbered(16, own), {14, 2}},
      // 15 lines fill the first page to 98 twips above its foot: the Total row kept with the
      // last line takes lines 14 and 15 to the second page.
      {"the Total row takes the last lines along", Layout("", {}, kTotalRow), Numbered(15, own), {13, 2}},
      // 13 lines leave 2098 twips: the caption (500) fits, the table under it (1800, printing to
      // its foot) does not, and the caption kept with it goes over with it.
      {"a caption kept with its table", Layout("", {}, paged::CaptionAndTable(R"( keep-with-next="1")")),
       Numbered(13, ones), {13, 0}},
      // 13 lines leave 2098 twips: the summary (1500) with the grand total fits, the signature
      // (1000) does not; one kept group, they go over together.
      {"the grand total kept with the signature", Layout("", {}, R"(  <section kind="report-footer" name="Summary" height="1500">
    <text name="Grand" left="6000" top="1100" width="2000" height="250" keep="signature">Invoice total</text>
  </section>
  <section kind="report-footer" name="Sign" height="1000">
    <text name="Signatory" left="6000" top="700" width="3000" height="250" keep="signature">Authorised Signatory</text>
  </section>
)"),
       Numbered(13, own), {13, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Report::fromXml(c.layout, "pagetotals.rpt");
    r->table(1).bind(Rows(c.lines));
    auto doc = r->render();
    EXPECT_EQ(LinesPerPage(*doc), c.perPage);
    EXPECT_EQ(ShownTotals(*doc, "PageSum"), PrintedTotals(*doc, "Qty"));
  }
}

// The numbers shown by the items named "Sum" on the last page, top to bottom.
std::vector<double> SumsOnTheLastPage(const Document& doc) {
  std::vector<double> out;
  for (const PlacedItem& it : doc.page(doc.pageCount() - 1).items)
    if (it.name == "Sum") out.push_back(it.value.numberOr(-1));
  return out;
}

// A band of `height` twips of kind `kind` (with `rule` among its attributes) showing the page total
// `top` twips down, "Page so far".
std::string SumBand(const std::string& kind, long height, const std::string& rule, long top = 0) {
  return R"(  <section kind=")" + kind + R"(" height=")" + std::to_string(height) + "\"" + rule + R"(>
    <text name="SumCaption" left="0" top=")" + std::to_string(top) + R"(" width="3000" height="250">Page so far</text>
    <field name="Sum" left="4000" top=")" + std::to_string(top) + R"(" width="2000" height="250" align="right">{#pagesum}</field>
  </section>
)";
}

// The page total beside each line, `top` twips down its band.
std::string LineSum(long top) {
  return R"(    <field name="Sum" left="7000" top=")" + std::to_string(top) +
         R"(" width="2000" height="250" align="right">{#pagesum}</field>
)";
}

// A page total shown in a band of the body adds up the lines printed on the page where the band
// lands, above it (its own line included): a band that goes to the next page, alone or with the
// bands kept with it, or that breaks there, shows that page's lines, not those of the page it
// left. Line k has the quantity k.
TEST(PageTotals, ABandShowsTheLinesOfThePageItLandsOn) {
  test::TempHome home;
  auto own = [](int k) { return double(k); };
  const struct {
    const char* name;
    std::string layout;
    int lines;
    int pages;
    std::vector<double> last;  // the page totals shown on the last page, top to bottom
  } cases[] = {
      // Lines of 300 twips, 50 to a page (15000 of 15098): line 51 goes to the second page, and
      // shows 51, the line after it 51 + 52.
      {"a line that does not fit", Layout("", {300, "", 0, LineSum(0)}, ""), 60, 2,
       {51, 103, 156, 210, 265, 321, 378, 436, 495, 555}},
      // Lines of 1000, 15 to a page: the 16th does not fit and takes the 15th along.
      {"a line that goes with the last", Layout("", {1000, "", 0, LineSum(0)}, ""), 16, 2, {15, 31}},
      // Lines of 500, 30 to a page: the group footer kept with the last line takes lines 29 and 30
      // along, 29 + 30.
      {"a group footer kept with the last lines",
       Layout("", {500}, SumBand("group-footer", 400, R"( group="1" keep-with-previous="1")"), true), 30, 2, {59}},
      // 30 lines of 500 fill the first page: the report footer stands alone on the second.
      {"a report footer alone on the next page", Layout("", {500}, SumBand("report-footer", 400, "")), 30, 2, {0}},
      // 13 lines leave 2098 twips: the caption (500, showing the total) fits, the table under it
      // (1800) does not, and the caption goes with it.
      {"a caption that goes with what it heads",
       Layout("", {}, SumBand("report-footer", 500, R"( keep-with-next="1")", 100) +
                          R"(  <section kind="report-footer" name="Table" height="1800">
    <text name="Table" left="0" top="0" width="3000" height="250">Accounts</text>
    <text name="TableEnd" left="0" top="1500" width="3000" height="250">Total tax</text>
  </section>
)"),
       13, 2, {0}},
      // 150 lines fill ten pages: the group footer stands alone on the eleventh.
      {"a group footer alone on the eleventh page", Layout("", {}, SumBand("group-footer", 400, R"( group="1")"), true),
       150, 11, {0}},
      // 14 lines leave 1098 twips to a footer of 2000 that breaks: its note at the top stays, the
      // total 1700 down goes on on the next page, under no line.
      {"a band that breaks across pages", Layout("", {}, R"(  <section kind="report-footer" height="2000" keep-together="0">
    <text name="Note" left="0" top="0" width="3000" height="250">Goods as entered</text>
    <field name="Sum" left="4000" top="1700" width="2000" height="250" align="right">{#pagesum}</field>
  </section>
)"),
       14, 2, {0}},
      // Lines of 370 twips that may break, their texts 120 down: 40 fill 14800 of 15098, and of
      // line 41 only the blank top of its band fits on the first page: it counts on the second,
      // where it prints.
      {"a line that prints on the next page", Layout("", {370, R"( keep-together="0")", 120, LineSum(120)}, ""), 50, 2,
       {41, 83, 126, 170, 215, 261, 308, 356, 405, 455}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Report::fromXml(c.layout, "pagetotals.rpt");
    r->table(1).bind(Rows(Numbered(c.lines, own)));
    auto doc = r->render();
    ASSERT_EQ(doc->pageCount(), c.pages);
    EXPECT_EQ(SumsOnTheLastPage(*doc), c.last);
    EXPECT_EQ(ShownTotals(*doc, "PageSum"), PrintedTotals(*doc, "Qty"));
  }
}

// The sample invoice (layouts/sample_invoice.rpt): a page total of the amounts, the page number
// starting again with each invoice, a new page after each. Invoice A1 has 44 lines of 10.00: 43
// fit under the page header, and the last takes the one before it along to the second page (two
// lines on each side of a break). A2 has one line of 250.00.
TEST(PageTotals, TheSampleInvoiceAddsUpEachPageOfEachInvoice) {
  test::TempHome home;
  auto r = test::BoundSample(44);
  auto doc = r->render();
  ASSERT_EQ(doc->pageCount(), 3);
  EXPECT_EQ(ShownTotals(*doc, "PageTotal"), PrintedTotals(*doc, "Amount"));
  EXPECT_EQ(ShownTotals(*doc, "PageTotal"), (std::vector<double>{420, 20, 250}));
  EXPECT_EQ(Shown(*doc, "PageNo"), (std::vector<std::string>{"Page 1 of 2", "Page 2 of 2", "Page 1 of 1"}));
}

// A document per row, its entries a block of rows (a line each, 250 twips) in a band that breaks,
// under the document's header (500 twips, kept with the entries, starting a new page and the page
// numbers) and over its footer (400, kept with the last entries).
std::string Documents() {
  return R"(<report format="quzprtwn-layout" version="1">
  <page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>
  <table name="doc">
    <field name="no"/>
    <field name="entries"/>
  </table>
  <group field="{doc.no}"/>
  <section kind="group-header" group="1" height="500" keep-with-next="1" new-page-before="1" reset-page-number="1">
    <text name="Doc" left="0" top="0" width="3000" height="250">Document {doc.no}</text>
  </section>
  <section kind="details" height="250" keep-together="0">
    <field name="Entry" left="0" top="0" width="3000" height="250" block="entries">{doc.entries}</field>
  </section>
  <section kind="group-footer" group="1" height="400" keep-with-previous="1">
    <text name="End" left="0" top="0" width="3000" height="250">End of document</text>
  </section>
  <section kind="page-footer" height="300">
    <field name="PageNo" left="0" top="0" width="3000" height="250" size="8">PageNofM</field>
  </section>
</report>)";
}

// Each document (a group whose header resets the page number) reads "Page 1 of n" to "Page n of
// n", whatever of it moved: its header, kept with its entries, starts a new page; its entries
// break across pages; its footer is kept with its last entries.
TEST(PageNumbers, EachDocumentCountsItsOwnPages) {
  test::TempHome home;
  const struct {
    const char* name;
    int entries;  // of each of the six documents
    std::vector<std::string> pages;  // of one document
  } cases[] = {
      // The header and 62 entries of 233 twips take 14946 of 15098: the footer takes the last
      // two entries to a second page.
      {"the footer takes two entries to a second page", 62, {"Page 1 of 2", "Page 2 of 2"}},
      // 62 entries under the header, 62 on the next page, and the footer with the last two.
      {"the footer takes two entries to a third page", 126, {"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"}},
      {"no entries move", 80, {"Page 1 of 2", "Page 2 of 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string entries;
    for (int k = 1; k <= c.entries; ++k) entries += "entry" + std::to_string(k) + "\n";
    std::vector<std::vector<Value>> rows;
    for (int d = 1; d <= 6; ++d) rows.push_back({Value(d), Value(entries)});
    auto r = Report::fromXml(Documents(), "documents.rpt");
    r->table(1).bind(db::Recordset({"no", "entries"}, rows));
    auto doc = r->render();
    std::vector<std::string> want;
    for (int d = 1; d <= 6; ++d) want.insert(want.end(), c.pages.begin(), c.pages.end());
    EXPECT_EQ(Shown(*doc, "PageNo"), want);
    for (int d = 1; d <= 6; ++d)
      EXPECT_EQ(PageOf(*doc, "Document " + std::to_string(d)), (d - 1) * static_cast<int>(c.pages.size())) << d;
  }
}

}  // namespace page_totals_test
}  // namespace qz::report
