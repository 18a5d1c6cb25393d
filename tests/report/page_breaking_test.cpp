// Where long listings break and what a kept piece does when it does not fit: a listing (the rows of
// a subreport, of a block in one band, the lines) begins on a page only with its heading and two
// rows, leaves two rows or more on each side of a break, moves whole when it has three rows or
// fewer, and its total goes with at least its last two rows; a kept piece (a keep-together band, a
// kept group, a chain of bands) goes to a page of its own only when it fits there whole; no page is
// left blank by a move, none holds the signature without the grand total, and none is left above
// its middle while a listing that could have begun on it starts on the next.
//
// Every layout is A4 standing up with half-inch margins, a page footer of 300 twips and no page
// header: the body runs from 720 to 16838 - 720 - 300 = 15818, 15098 twips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/recordset.h"
#include "report/document.h"
#include "report/report.h"
#include "paged_layouts.h"
#include "support/fixture.h"

namespace qz::report {
namespace page_breaking_test {

using paged::BindCodes;
using paged::kBody;
using paged::Lines;
using paged::PageOf;

// The report header prints "Document" when it is tall enough, so that the first page's body
// prints something before the lines.
std::string Layout(long spacer, const std::string& after, const std::string& subreports = "") {
  return paged::Layout(spacer, after, subreports, /*head=*/true);
}

// Per page: how many text items print a text that begins with `prefix`.
std::vector<int> CountPerPage(const Document& doc, const std::string& prefix) {
  std::vector<int> out;
  for (int p = 0; p < doc.pageCount(); ++p) {
    int n = 0;
    for (const PlacedItem& it : doc.page(p).items)
      if (it.kind == PlacedItem::Kind::Text && it.text.rfind(prefix, 0) == 0) ++n;
    out.push_back(n);
  }
  return out;
}

// Per page: whether its body (above the page footer) prints a text.
std::vector<bool> BodiesPrinting(const Document& doc) {
  std::vector<bool> out;
  for (int p = 0; p < doc.pageCount(); ++p) {
    bool any = false;
    for (const PlacedItem& it : doc.page(p).items)
      any = any || (it.kind == PlacedItem::Kind::Text && !it.text.empty() &&
                    it.band != static_cast<int>(SectionKind::PageFooter));
    out.push_back(any);
  }
  return out;
}

// A subreport of rows 300 twips tall under its heading (its page header, 300) and over its total
// (kept with the last row, 300), in a report footer that may break.
const std::string kCodes = paged::CodesSubreport("codes", R"( keep-with-previous="1")");

const char* const kCodesBand = R"(  <section kind="report-footer" height="300" keep-together="0">
    <subreport name="Summary" left="0" top="0" width="6000" height="300" subreport="codes"/>
  </section>
)";

// One line, then a subreport listing of `rows` rows with `room` twips left for it on the first
// page: the rows on each page, the heading over each page of rows, the total with at least the
// last two rows.
TEST(PageBreaking, ASubreportsRowsBreakWithTwoRowsOnEachSide) {
  test::TempHome home;
  const struct {
    const char* name;
    int rows;
    long room;  // the heading takes 300, each row 300, the total 300
    std::vector<int> perPage;
  } cases[] = {
      {"room for the heading and one row: the listing begins on the next page", 10, 750, {0, 10}},
      {"room for the heading and two rows: it begins here", 10, 950, {2, 8}},
      {"room for nine of ten rows: two go on", 10, 3050, {8, 2}},
      {"room for three of four rows: two and two", 4, 1250, {2, 2}},
      {"room for four of five rows, the total for none: three and two", 5, 1550, {3, 2}},
      {"three rows with room for two move whole", 3, 950, {0, 3}},
      {"two rows with room for one move whole", 2, 650, {0, 2}},
      {"twelve rows fit: one page", 12, 4250, {12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Report::fromXml(Layout(kBody - 1000 - c.room, kCodesBand, kCodes), "codes.rpt");
    r->table(1).bind(Lines(1));
    BindCodes(*r, "codes", c.rows);
    auto doc = r->render();
    EXPECT_EQ(CountPerPage(*doc, "3004"), c.perPage);
    EXPECT_EQ(PageOf(*doc, "line1"), 0);
    const std::vector<int> rows = CountPerPage(*doc, "3004");
    const std::vector<int> headings = CountPerPage(*doc, "HSN");
    for (size_t p = 0; p < rows.size() && p < headings.size(); ++p)
      EXPECT_EQ(headings[p], rows[p] ? 1 : 0) << "page " << p + 1;
    EXPECT_EQ(PageOf(*doc, "Total of the codes"), doc->pageCount() - 1);
  }
}

// The lines (details bands of 1000 twips) after a report header of `spacer`, with or without a
// Total row kept with the last line: the lines on each page.
TEST(PageBreaking, TheLinesBreakWithTwoOnEachSide) {
  test::TempHome home;
  const std::string total = R"(  <section kind="report-footer" height="400" keep-with-previous="1">
    <text name="Total" left="0" top="60" width="3000" height="250">Total</text>
  </section>
)";
  const struct {
    const char* name;
    int lines;
    long spacer;
    bool total;
    std::vector<int> perPage;
  } cases[] = {
      // 15 lines fill a page to 98 twips above its foot; a line's text is 250 twips tall, and a
      // line whose text fits stands on the page (its band's blank foot takes no room there).
      {"sixteen lines and their total: two go on", 16, 0, true, {14, 2}},
      {"fifteen lines, the total not fitting: two go on with it", 15, 0, true, {13, 2}},
      {"sixteen lines, no total: two go on", 16, 0, false, {14, 2}},
      {"room for one line: the lines begin on the next page", 10, kBody - 1200, true, {0, 10}},
      {"three lines with room for two move whole", 3, kBody - 2000, true, {0, 3}},
      {"three lines with room for two move whole, no total", 3, kBody - 2000, false, {0, 3}},
      {"four lines with room for three: two and two", 4, kBody - 3000, false, {2, 2}},
      {"thirty lines: fifteen, fifteen and the total over", 30, 0, false, {15, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Report::fromXml(Layout(c.spacer, c.total ? total : ""), "lines.rpt");
    r->table(1).bind(Lines(c.lines));
    auto doc = r->render();
    EXPECT_EQ(CountPerPage(*doc, "line"), c.perPage);
    if (c.total) {
      EXPECT_EQ(PageOf(*doc, "Total"), doc->pageCount() - 1);
    }
  }
}

// The rows of a block (a field whose lines stand as rows) in a band that may break, under their
// headings and over their total. How tall a row is depends on the font: it is measured on a
// layout where the block fits, and the room left is then set in rows.
TEST(PageBreaking, ABlocksRowsBreakWithTwoRowsOnEachSide) {
  test::TempHome home;
  const std::string band = R"(  <section kind="report-footer" height="750" keep-together="0">
    <text name="HName" left="0" top="0" width="3000" height="250" block="tax" block-heading="1">Account</text>
    <field name="Name" left="0" top="250" width="3000" height="250" block="tax">{doc.b}</field>
    <text name="TaxTotal" left="0" top="500" width="3000" height="250" block="tax" block-total="1">Total tax</text>
  </section>
)";
  auto codes = [](int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += (i > 1 ? "\r" : "") + std::string("acct") + std::to_string(i);
    return s;
  };
  long row = 0;
  {
    auto r = Report::fromXml(Layout(0, band), "block.rpt");
    r->table(1).bind(Lines(1, codes(2)));
    auto doc = r->render();
    long first = -1;
    for (const PlacedItem& it : doc->page(0).items) {
      if (it.text == "acct1") first = it.y;
      if (it.text == "acct2") row = it.y - first;
    }
    ASSERT_GT(row, 0);
    ASSERT_LE(row, 250);
  }
  const struct {
    const char* name;
    int rows;
    int roomInRows;  // rows of room below the heading, the heading being 250 twips tall
    std::vector<int> perPage;
  } cases[] = {
      {"room for one row: the listing begins on the next page", 10, 1, {0, 10}},
      {"room for nine of ten rows: two go on", 10, 9, {8, 2}},
      {"three rows with room for two move whole", 3, 2, {0, 3}},
      {"room for three of four rows: two and two", 4, 3, {2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The room: the heading, the rows and half a row more.
    const long room = 250 + c.roomInRows * row + row / 2;
    auto r = Report::fromXml(Layout(kBody - 1000 - room, band), "block.rpt");
    r->table(1).bind(Lines(1, codes(c.rows)));
    auto doc = r->render();
    EXPECT_EQ(CountPerPage(*doc, "acct"), c.perPage);
    EXPECT_EQ(PageOf(*doc, "Total tax"), doc->pageCount() - 1);
    const std::vector<int> rows = CountPerPage(*doc, "acct");
    const std::vector<int> headings = CountPerPage(*doc, "Account");
    for (size_t p = 0; p < rows.size() && p < headings.size(); ++p)
      EXPECT_EQ(headings[p] > 0, rows[p] > 0) << "page " << p + 1;
  }
}

// A kept piece taller than a page is not moved to a page of its own: it begins where the page has
// room and breaks where the page ends. Five lines come first (5000 twips).
TEST(PageBreaking, WhatIsKeptButTallerThanAPageIsNotMoved) {
  test::TempHome home;
  const struct {
    const char* name;
    std::string after;
  } cases[] = {
      {"a keep-together band", R"(  <section kind="report-footer" height="16000">
    <text name="Top" left="0" top="0" width="3000" height="250">Kept top</text>
    <text name="Bottom" left="0" top="15700" width="3000" height="250">Kept bottom</text>
  </section>
)"},
      {"a kept group", R"(  <section kind="report-footer" height="16000" keep-together="0">
    <text name="Top" left="0" top="0" width="3000" height="250" keep="tall">Kept top</text>
    <text name="Bottom" left="0" top="15700" width="3000" height="250" keep="tall">Kept bottom</text>
  </section>
)"},
      {"a chain: a caption kept with a keep-together band", R"(  <section kind="report-footer" height="500" keep-with-next="1">
    <text name="Caption" left="0" top="0" width="3000" height="250">Caption</text>
  </section>
  <section kind="report-footer" height="16000">
    <text name="Top" left="0" top="0" width="3000" height="250">Kept top</text>
    <text name="Bottom" left="0" top="15700" width="3000" height="250">Kept bottom</text>
  </section>
)"},
      {"a chain: a kept group across two bands", R"(  <section kind="report-footer" height="8000" keep-together="0">
    <text name="Top" left="0" top="0" width="3000" height="250" keep="tall">Kept top</text>
  </section>
  <section kind="report-footer" height="8500" keep-together="0">
    <text name="Bottom" left="0" top="8000" width="3000" height="250" keep="tall">Kept bottom</text>
  </section>
)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Report::fromXml(Layout(0, c.after), "tall.rpt");
    r->table(1).bind(Lines(5));
    auto doc = r->render();
    EXPECT_EQ(PageOf(*doc, "Kept top"), 0);
    EXPECT_EQ(PageOf(*doc, "Kept bottom"), 1);
    EXPECT_EQ(doc->pageCount(), 2);
  }
}

// A page whose body holds only blank bands is never left for a kept band that would move to the
// next page: a blank band of 3000 twips, then a keep-together band of 14000.
TEST(PageBreaking, NoPageIsLeftBlank) {
  test::TempHome home;
  auto r = Report::fromXml(Layout(0, R"(  <section kind="report-footer" height="3000"/>
  <section kind="report-footer" height="14000">
    <text name="Top" left="0" top="0" width="3000" height="250">Kept top</text>
    <text name="Bottom" left="0" top="13700" width="3000" height="250">Kept bottom</text>
  </section>
)"),
                           "blank.rpt");
  r->table(1).bind(Lines(0));
  auto doc = r->render();
  EXPECT_EQ(BodiesPrinting(*doc), std::vector<bool>(static_cast<size_t>(doc->pageCount()), true));
  EXPECT_EQ(PageOf(*doc, "Kept top"), 0);
}

// A summary taller than a page (texts 1000 twips apart, the grand total at its foot) and the
// signature band, the grand total and the signature one kept group: too tall to move, the chain
// breaks, and the grand total goes on with the signature, so that the signature never stands
// alone: after 14 lines, which leave the summary 1098 twips on the first page, and at the top of
// the first page (no lines).
TEST(PageBreaking, TheSignatureNeverStandsAlone) {
  test::TempHome home;
  std::string summary = R"(  <section kind="report-footer" name="Summary" height="30500" keep-together="0">
)";
  for (int i = 0; i < 30; ++i)
    summary += R"(    <text name="S)" + std::to_string(i) + R"(" left="0" top=")" + std::to_string(i * 1000) +
               R"(" width="3000" height="250">summary)" + std::to_string(i) + "</text>\n";
  summary += R"(    <text name="Grand" left="6000" top="29500" width="3000" height="250" keep="signature">Credit amount</text>
  </section>
)" + std::string(paged::kSignedBand);
  for (int lines : {14, 0}) {
    SCOPED_TRACE(std::to_string(lines) + " lines");
    auto r = Report::fromXml(Layout(0, summary), "sign.rpt");
    r->table(1).bind(Lines(lines));
    auto doc = r->render();
    const int signed_ = PageOf(*doc, "Authorised Signatory");
    EXPECT_EQ(signed_, doc->pageCount() - 1);
    EXPECT_EQ(PageOf(*doc, "Credit amount"), signed_);
    EXPECT_EQ(PageOf(*doc, "For SHREE TRADERS"), signed_);
    EXPECT_EQ(PageOf(*doc, "summary0"), 0);
    EXPECT_EQ(BodiesPrinting(*doc), std::vector<bool>(static_cast<size_t>(doc->pageCount()), true));
  }
}

// A listing (the subreport of codes, 300 twips a row under its 300-twip heading, its total kept with
// its last row) and after it a closing band kept with it (the signature, 950 twips of ink): where
// the closing band does not fit under the last rows and the two cannot move whole (too tall for a
// page, or the page left would end above its middle while the listing begins on it), the closing
// band takes the listing's last two rows along, so that no page holds the signature alone.
TEST(PageBreaking, AClosingBandTakesTheListingsLastRowsAlong) {
  test::TempHome home;
  const std::string sign = std::string(kCodesBand) + R"(  <section kind="report-footer" name="Sign" height="1000" keep-with-previous="1">
    <text name="Signature" left="6000" top="100" width="3000" height="250">For SHREE TRADERS</text>
    <text name="Signatory" left="6000" top="700" width="3000" height="250">Authorised Signatory</text>
  </section>
)";
  const struct {
    const char* name;
    int rows;
    long room;  // left for the listing and the closing band under the one line
    std::vector<int> perPage;
  } cases[] = {
      // Heading, 44 rows and total take 13800 of 14098: 298 left, the signature needs 950.
      {"the listing fills the page: two rows go on with the signature", 44, kBody - 1000, {42, 2}},
      {"the listing and the signature fit", 40, kBody - 1000, {40}},
      // 12 rows under the heading on the first page (3900 of 4100); the next page holds the
      // heading, the 48 rows left and the total (15000 of 15098), not the signature.
      {"a listing over three pages: two rows go on to the third", 60, 4100, {12, 46, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Report::fromXml(Layout(kBody - 1000 - c.room, sign, kCodes), "sign.rpt");
    r->table(1).bind(Lines(1));
    BindCodes(*r, "codes", c.rows);
    auto doc = r->render();
    EXPECT_EQ(CountPerPage(*doc, "3004"), c.perPage);
    const int last = doc->pageCount() - 1;
    EXPECT_EQ(PageOf(*doc, "Total of the codes"), last);
    EXPECT_EQ(PageOf(*doc, "For SHREE TRADERS"), last);
    EXPECT_EQ(PageOf(*doc, "Authorised Signatory"), last);
    EXPECT_EQ(CountPerPage(*doc, "HSN").back(), 1) << "the heading over the rows of the last page";
  }
}

// The grand total, at the foot of a summary that begins above the page's middle with a listing of
// four rows (which may not move: it can begin there), and the signature in the band after it,
// beside a subreport of three rows (which moves whole): the summary breaks above the grand total,
// which goes on with the signature and all that stands beside it. 7 lines leave 8098 twips; the
// summary takes 6700 (its listing grows into the room beside the grand total), the signature's
// band 1700 more (the signature itself 600).
TEST(PageBreaking, TheGrandTotalGoesOnWithTheSignatureAndWhatStandsBesideIt) {
  test::TempHome home;
  auto r = Report::fromXml(Layout(0, R"(  <section kind="report-footer" name="Summary" height="6700">
    <text name="HName" left="0" top="0" width="3000" height="250" block="tax" block-heading="1">Account</text>
    <field name="Name" left="0" top="250" width="3000" height="250" block="tax">{doc.b}</field>
    <text name="Grand" left="6000" top="6200" width="3000" height="250" keep="signature">Credit amount</text>
  </section>
  <section kind="report-footer" name="Sign" height="1700" keep-together="0">
    <subreport name="Summary" left="0" top="100" width="5000" height="300" subreport="codes"/>
    <text name="Signature" left="6000" top="100" width="3000" height="250" keep="signature">For SHREE TRADERS</text>
    <text name="Signatory" left="6000" top="350" width="3000" height="250" keep="signature">Authorised Signatory</text>
  </section>
)",
                                  kCodes),
                           "grand.rpt");
  r->table(1).bind(Lines(7, "acct1\racct2\racct3\racct4"));
  BindCodes(*r, "codes", 3);
  auto doc = r->render();
  ASSERT_EQ(doc->pageCount(), 2);
  EXPECT_EQ(PageOf(*doc, "Account"), 0);
  EXPECT_EQ(PageOf(*doc, "acct4"), 0);
  EXPECT_EQ(PageOf(*doc, "Credit amount"), 1);
  EXPECT_EQ(PageOf(*doc, "For SHREE TRADERS"), 1);
  EXPECT_EQ(PageOf(*doc, "Authorised Signatory"), 1);
  EXPECT_EQ(CountPerPage(*doc, "3004"), (std::vector<int>{0, 3}));
}

// The column captions over the lines: a page header of 600 twips printed only over the lines
// (with-bands), "Captions" at its top.
std::string WithCaptions(std::string layout) {
  const std::string at = R"(  <section kind="report-header")";
  layout.insert(layout.find(at), R"(  <section kind="page-header" name="PHLines" height="600" with-bands="D">
    <text name="Captions" left="0" top="0" width="3000" height="250">Captions</text>
  </section>
)");
  return layout;
}

// A page's room is what it prints: a page that carries no line leaves the column captions out and
// gives their room to its body. One line under the captions (600 twips) leaves the subreport of
// 102 codes 15818 - 1320 - 1000 = 13498 twips on the first page: its heading and 44 rows (the
// text of the 44th ends at 300 + 43 x 300 + 250 = 13450; the blank foot of its band may lie below
// the page's body). The next page prints no line: without the captions its body is all 15098
// twips, the heading repeated and 49 rows (14950; under the captions, 14498 twips, only 47); the
// last holds the 9 rows left and the total.
TEST(PageBreaking, APageWithoutLinesGivesTheRoomOfTheirCaptionsToItsBody) {
  test::TempHome home;
  auto r = Report::fromXml(WithCaptions(paged::Layout(0, kCodesBand, kCodes)), "captions.rpt");
  r->table(1).bind(Lines(1));
  BindCodes(*r, "codes", 102);
  auto doc = r->render();
  EXPECT_EQ(CountPerPage(*doc, "3004"), (std::vector<int>{44, 49, 9}));
  EXPECT_EQ(CountPerPage(*doc, "Captions"), (std::vector<int>{1, 0, 0}));
  ASSERT_GE(doc->pageCount(), 2);
  for (const PlacedItem& it : doc->page(1).items)
    if (it.text == "HSN") {
      EXPECT_EQ(it.y, 720) << "the repeated heading stands at the top of the page's body";
    }
  EXPECT_EQ(PageOf(*doc, "Total of the codes"), doc->pageCount() - 1);
}

// A page that has left the captions out to take a band, and is then asked to take a line, which
// the captions print over, sends the line to the next page under them: a report header of 14800
// twips ("Kept top" at 0, "Kept bottom" at 14500) fits a page only without the captions (15098
// twips of body, 14498 under them), and then leaves no room for the captions to come back.
TEST(PageBreaking, ALineAfterTheCaptionsWereLeftOutGoesUnderThemOnTheNextPage) {
  test::TempHome home;
  std::string layout = WithCaptions(paged::Layout(0, ""));
  const std::string header = R"(<section kind="report-header" height="0"></section>)";
  ASSERT_NE(layout.find(header), std::string::npos);
  layout.replace(layout.find(header), header.size(), R"(<section kind="report-header" height="14800">
    <text name="Top" left="0" top="0" width="3000" height="250">Kept top</text>
    <text name="Bottom" left="0" top="14500" width="3000" height="250">Kept bottom</text>
  </section>)");
  auto r = Report::fromXml(layout, "comeback.rpt");
  r->table(1).bind(Lines(3));
  auto doc = r->render();
  ASSERT_EQ(doc->pageCount(), 2);
  EXPECT_EQ(PageOf(*doc, "Kept top"), 0);
  EXPECT_EQ(PageOf(*doc, "Kept bottom"), 0);
  EXPECT_EQ(CountPerPage(*doc, "Captions"), (std::vector<int>{0, 1}));
  EXPECT_EQ(CountPerPage(*doc, "line"), (std::vector<int>{0, 3}));
  long captions = -1, line = -1;
  for (const PlacedItem& it : doc->page(1).items) {
    if (it.text == "Captions") captions = it.y;
    if (it.text == "line1") line = it.y;
  }
  EXPECT_EQ(captions, 720);
  EXPECT_EQ(line, 720 + 600);
}

// A closing section: a listing (the subreport of codes: heading, rows of 300 twips, total) and
// the closing band kept with it ("For SHREE TRADERS" and "Authorised Signatory", 950 twips of ink,
// with the kept group `keep`). After "Document" and one line (1250 twips) a blank band leaves
// `room`, so that the page ends above its middle whatever goes on it. A section whose listing
// takes at most half a page (7549 twips) stands whole on the next page rather than break; a
// longer one breaks as a listing does; and without the kept group the closing band only takes
// the listing's last rows along.
TEST(PageBreaking, AClosingSectionOfAtMostHalfAPageStandsWhole) {
  test::TempHome home;
  const struct {
    const char* name;
    int rows;
    long room;
    const char* keep;
    std::vector<int> perPage;
  } cases[] = {
      // 5 rows: 2100 twips with heading and total; the closing band does not fit under it.
      {"the listing fits, the closing band not: both go on whole", 5, 2600, R"( keep="signature")", {0, 5}},
      // The heading and three rows fit (1200 of 1500); the last two would go on with the total
      // and the closing band.
      {"the listing would break: it goes on whole", 5, 1500, R"( keep="signature")", {0, 5}},
      // 30 rows: 9600 twips, more than half a page; 15 rows fit (4800 of 5000).
      {"a listing of more than half a page breaks", 30, 5000, R"( keep="signature")", {15, 15}},
      {"no kept group: the last two rows go on with the closing band", 5, 2600, "", {3, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bands = R"(  <section kind="report-footer" height=")" +
                              std::to_string(kBody - 1250 - c.room) + R"("/>
)" + std::string(kCodesBand) + R"(  <section kind="report-footer" name="Sign" height="1000" keep-with-previous="1">
    <text name="Signature" left="6000" top="100" width="3000" height="250")" + c.keep + R"(>For SHREE TRADERS</text>
    <text name="Signatory" left="6000" top="700" width="3000" height="250")" + c.keep + R"(>Authorised Signatory</text>
  </section>
)";
    auto r = Report::fromXml(Layout(250, bands, kCodes), "closing.rpt");
    r->table(1).bind(Lines(1));
    BindCodes(*r, "codes", c.rows);
    auto doc = r->render();
    EXPECT_EQ(CountPerPage(*doc, "3004"), c.perPage);
    const int last = doc->pageCount() - 1;
    EXPECT_EQ(PageOf(*doc, "line1"), 0);
    EXPECT_EQ(PageOf(*doc, "Total of the codes"), last);
    EXPECT_EQ(PageOf(*doc, "For SHREE TRADERS"), last);
    EXPECT_EQ(PageOf(*doc, "Authorised Signatory"), last);
  }
}

// A keep-together band holding a listing that could begin on the page (its heading and two rows
// fit) is not moved when that leaves the page ended above its middle: 5 lines (a third of the
// page), then a band of a caption and 40 rows of a subreport (12600 twips).
TEST(PageBreaking, NoPageEndsAboveItsMiddleForAListingThatCouldBeginOnIt) {
  test::TempHome home;
  const struct {
    const char* name;
    int lines, rows;
    int captionPage;
  } cases[] = {
      {"a third of the page used: the listing begins on it", 5, 40, 0},
      {"two thirds used: the band moves whole", 10, 40, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Report::fromXml(Layout(0, R"(  <section kind="report-footer" height="700">
    <text name="Caption" left="0" top="0" width="3000" height="250">Bills adjusted</text>
    <subreport name="Summary" left="0" top="400" width="6000" height="300" subreport="codes"/>
  </section>
)",
                                    kCodes),
                             "middle.rpt");
    r->table(1).bind(Lines(c.lines));
    BindCodes(*r, "codes", c.rows);
    auto doc = r->render();
    EXPECT_EQ(PageOf(*doc, "Bills adjusted"), c.captionPage);
    EXPECT_EQ(PageOf(*doc, "30041001"), c.captionPage);
  }
}

}  // namespace page_breaking_test
}  // namespace qz::report
