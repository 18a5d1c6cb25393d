// What pages keep together: a band kept with the previous (the lines' Total row takes the last
// line along), a band kept with the next (a caption goes with what it heads), a kept group of
// objects in a band that breaks (a signature never cut in two) and across bands (the signature
// on the page of the grand total), a block's headings with its first row and its total with its
// last, a subreport's caption and heading with its first row and its total with its last. Each
// case is laid out so that the page would break exactly where it must not; the layout without
// the rule shows the break it prevents. Then the fit report's reading of the same structure, and
// the layout format's attributes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error.h"
#include "db/recordset.h"
#include "report/document.h"
#include "report/fit.h"
#include "report/report.h"
#include "paged_layouts.h"
#include "placed_items.h"
#include "support/fixture.h"

namespace qz::report {
namespace page_keeping_test {

using paged::CaptionAndTable;
using paged::Layout;
using paged::Lines;
using paged::PageOf;

// The problems of the fit report that are about page breaks.
std::vector<std::string> BreakProblems(const Document& doc) {
  std::vector<std::string> out;
  for (const FitProblem& f : CheckFit(doc))
    if (f.kind == FitProblem::Kind::HeadingAlone || f.kind == FitProblem::Kind::TotalAlone ||
        f.kind == FitProblem::Kind::KeptApart)
      out.push_back(DescribeFit(f));
  return out;
}

struct Case {
  const char* name;
  std::string rule;  // the attributes that keep, or "" for the layout without them
  int page;          // the page (from 0) the watched text lands on
};

// 15 lines fill the first page to 98 twips above its foot: a Total row of 400 twips does not fit.
// Kept with the previous band, it takes the last two lines to the second page (two lines or more
// stand on each side of a break).
TEST(PageKeeping, TheTotalRowTakesTheLastTwoLinesAlong) {
  test::TempHome home;
  for (const Case& c : {Case{"kept with the previous", R"( keep-with-previous="1")", 1}, Case{"free", "", 0}}) {
    SCOPED_TRACE(c.name);
    auto r = Report::fromXml(Layout(0, R"(  <section kind="report-footer" height="400")" + c.rule + R"(>
    <text name="Total" left="0" top="60" width="3000" height="250">Total</text>
  </section>
)"),
                             "total.rpt");
    r->table(1).bind(Lines(15));
    auto doc = r->render();
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(PageOf(*doc, "Total"), 1);
    EXPECT_EQ(PageOf(*doc, "line15"), c.page);
    EXPECT_EQ(PageOf(*doc, "line14"), c.page);
    EXPECT_EQ(PageOf(*doc, "line13"), 0);
    EXPECT_EQ(BreakProblems(*doc), std::vector<std::string>{});
  }
}

// Page totals count each line on the page where it lands: the Total row takes the last two of 15
// lines of 10.00 to the second page as on a report without them, and each page's footer sums its
// own lines, 13 x 10.00 and 2 x 10.00.
TEST(PageKeeping, PageTotalsCountTheLinesWhereTheyLand) {
  test::TempHome home;
  std::string layout = Layout(0, R"(  <section kind="report-footer" height="400" keep-with-previous="1">
    <text name="Total" left="0" top="60" width="3000" height="250">Total</text>
  </section>
)");
  const std::string footer = R"(<field name="PageNo" left="0" top="0" width="3000" height="250" size="8">PageNofM</field>)";
  ASSERT_NE(layout.find(footer), std::string::npos);
  layout.replace(layout.find(footer), footer.size(),
                 footer + R"(<field name="PageSum" left="4000" top="0" width="3000" height="250" size="8" format="0.00">{#pagesum}</field>)");
  const std::string section = R"(  <section kind="report-header")";
  layout.insert(layout.find(section), R"(  <total name="pagesum" field="{doc.b}" reset="-1"/>
)");
  auto r = Report::fromXml(layout, "pagetotals.rpt");
  std::vector<std::vector<Value>> rows;
  for (int i = 1; i <= 15; ++i) rows.push_back({Value(1), Value("line" + std::to_string(i)), Value(10.0)});
  r->table(1).bind(db::Recordset({"no", "a", "b"}, rows));
  auto doc = r->render();
  ASSERT_EQ(doc->pageCount(), 2);
  EXPECT_EQ(PageOf(*doc, "line13"), 0);
  EXPECT_EQ(PageOf(*doc, "line14"), 1);
  EXPECT_EQ(PageOf(*doc, "line15"), 1);
  EXPECT_EQ(PageOf(*doc, "130.00"), 0);
  EXPECT_EQ(PageOf(*doc, "20.00"), 1);
  EXPECT_EQ(PageOf(*doc, "Total"), 1);
}

// 13 lines leave 2098 twips: a caption of 500 fits, the table of 1800 under it (printing to its
// foot) does not. Kept
// with the next band, the caption goes over with the table.
TEST(PageKeeping, ACaptionGoesWithWhatItHeads) {
  test::TempHome home;
  for (const Case& c : {Case{"kept with the next", R"( keep-with-next="1")", 1}, Case{"free", "", 0}}) {
    SCOPED_TRACE(c.name);
    auto r = Report::fromXml(Layout(0, CaptionAndTable(c.rule)),
                             "caption.rpt");
    r->table(1).bind(Lines(13));
    auto doc = r->render();
    EXPECT_EQ(PageOf(*doc, "Accounts"), 1);
    EXPECT_EQ(PageOf(*doc, "Tax per account"), c.page);
    EXPECT_EQ(PageOf(*doc, "line13"), 0);
  }
}

// 14 lines leave 1098 twips to a closing band of 2000 that may break: a note at its top,
// "For <company>" at 600 and "Authorised Signatory" at 1500. Kept as a group, the signature goes
// over whole and the note stays.
TEST(PageKeeping, AKeptGroupIsNeverCutInTwo) {
  test::TempHome home;
  for (const Case& c : {Case{"kept", R"( keep="signature")", 1}, Case{"free", "", 0}}) {
    SCOPED_TRACE(c.name);
    auto r = Report::fromXml(Layout(0, R"(  <section kind="report-footer" height="2000" keep-together="0">
    <text name="Note" left="0" top="0" width="3000" height="250">Goods as entered</text>
    <text name="Signature" left="6000" top="600" width="3000" height="250")" + c.rule + R"(>For SHREE TRADERS</text>
    <text name="Signatory" left="6000" top="1500" width="3000" height="250")" + c.rule + R"(>Authorised Signatory</text>
  </section>
)"),
                             "signature.rpt");
    r->table(1).bind(Lines(14));
    auto doc = r->render();
    EXPECT_EQ(PageOf(*doc, "Goods as entered"), 0);
    EXPECT_EQ(PageOf(*doc, "For SHREE TRADERS"), c.page);
    EXPECT_EQ(PageOf(*doc, "Authorised Signatory"), 1);
    EXPECT_EQ(BreakProblems(*doc), std::vector<std::string>{});
  }
}

// 13 lines leave 2098 twips: the summary of 1500 with the grand total fits, the signature band of
// 1000 under it does not. Kept as one group across the two bands, the summary goes over with the
// signature; where the summary already starts its page, nothing moves.
TEST(PageKeeping, TheSignatureStandsOnThePageOfTheGrandTotal) {
  test::TempHome home;
  const struct {
    const char* name;
    std::string rule;
    long spacer;
    int lines, summaryPage, signaturePage;
  } cases[] = {
      {"kept", R"( keep="signature")", 0, 13, 1, 1},
      {"free", "", 0, 13, 0, 1},
      // 14 lines and 398 twips leave 700: the summary goes over by itself, the signature under it.
      {"kept, the summary over by itself", R"( keep="signature")", 398, 14, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Report::fromXml(Layout(c.spacer, R"(  <section kind="report-footer" name="Summary" height="1500">
    <text name="NetCaption" left="6000" top="1100" width="2000" height="250")" + c.rule + R"(>Invoice total</text>
  </section>
  <section kind="report-footer" name="Sign" height="1000">
    <text name="Signature" left="6000" top="100" width="3000" height="250")" + c.rule + R"(>For SHREE TRADERS</text>
    <text name="Signatory" left="6000" top="700" width="3000" height="250")" + c.rule + R"(>Authorised Signatory</text>
  </section>
)"),
                             "grand.rpt");
    r->table(1).bind(Lines(c.lines));
    auto doc = r->render();
    EXPECT_EQ(PageOf(*doc, "Invoice total"), c.summaryPage);
    EXPECT_EQ(PageOf(*doc, "For SHREE TRADERS"), c.signaturePage);
    EXPECT_EQ(PageOf(*doc, "Authorised Signatory"), c.signaturePage);
    EXPECT_EQ(PageOf(*doc, "line" + std::to_string(c.lines)), 0);
  }
}

// Summary bands kept each with the next, the grand total and the signature one kept group. 14
// lines leave 1098 twips: the first band (1000) fits, the second (6000) does not, and the chain
// goes to the second page. There the third band (6000) and the grand total's band (1500) fit, the
// signature's (1000) does not: the chain, now taller than a page, breaks above the kept group, and
// the grand total goes on with the signature. The same chain at the top of the first page (no
// lines) breaks the same way.
TEST(PageKeeping, AMovedChainKeepsItsKeptGroups) {
  test::TempHome home;
  auto summary = [](const std::string& name, long height, const std::string& text) {
    return R"(  <section kind="report-footer" name=")" + name + R"(" height=")" + std::to_string(height) +
           R"(" keep-together="0" keep-with-next="1">
    <text name=")" + name + R"(Top" left="0" top="0" width="3000" height="250">)" + text + R"(</text>
    <text name=")" + name + R"(End" left="0" top=")" + std::to_string(height - 300) +
           R"(" width="3000" height="250">)" + text + R"( ends</text>
  </section>
)";
  };
  const struct {
    const char* name;
    int lines;
    long grandTop;  // the grand total's top in its band of 1500
    int summaryPage;  // of the first band
  } cases[] = {
      {"the grand total inside its band", 14, 1100, 1},
      {"the grand total at its band's top", 14, 0, 1},
      {"the chain at the top of the first page", 0, 1100, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bands = summary("One", 1000, "Summary one") + summary("Two", 6000, "Summary two") +
                              summary("Three", 6000, "Summary three") +
                              R"(  <section kind="report-footer" name="Grand" height="1500" keep-with-next="1">
    <text name="Grand" left="6000" top=")" + std::to_string(c.grandTop) +
                              R"(" width="3000" height="250" keep="signature">Invoice total</text>
  </section>
)" + std::string(paged::kSignedBand);
    auto r = Report::fromXml(Layout(0, bands), "moved.rpt");
    r->table(1).bind(Lines(c.lines));
    auto doc = r->render();
    EXPECT_EQ(PageOf(*doc, "Summary one"), c.summaryPage);
    EXPECT_EQ(PageOf(*doc, "Summary two"), c.summaryPage);
    const int last = doc->pageCount() - 1;
    EXPECT_EQ(last, c.summaryPage + 1);
    EXPECT_EQ(PageOf(*doc, "Invoice total"), last);
    EXPECT_EQ(PageOf(*doc, "For SHREE TRADERS"), last);
    EXPECT_EQ(PageOf(*doc, "Authorised Signatory"), last);
    // (Bands kept with the next are the headings of what follows them: a chain of them taller
    // than a page has headings at the foot of a page, which the fit report names.)
    for (const std::string& problem : BreakProblems(*doc))
      EXPECT_EQ(problem.find("kept together but stand apart"), std::string::npos) << problem;
  }
}

// A chain of bands kept each with the next that an empty page cannot hold starts where it stands,
// under three lines (3000 twips), and breaks where the page ends: it would break on any page. The
// bands ("Summary 1" ...) take 1000 twips each, 12 of them fill the first page (15000 of 15098).
// The page would break inside the chain before its later bands come; the chain is no shorter for
// moving, so it does not move. Its kept group stays whole: ten bands, the grand total's band (1500,
// the total 1100 down) and the signature's (1000) kept with it, then notes of 1000 each kept with
// the band before them. The signature does not fit under the grand total on the first page, and the
// grand total goes on with it.
TEST(PageKeeping, AChainTallerThanAPageStartsWhereItStands) {
  test::TempHome home;
  auto band = [](const std::string& kind, int k, const std::string& rule) {
    const std::string name = kind + std::to_string(k);
    return R"(  <section kind="report-footer" name=")" + name + R"(" height="1000")" + rule + R"(>
    <text name=")" + name + R"(" left="0" top="0" width="3000" height="250">)" + kind + " " + std::to_string(k) +
           R"(</text>
  </section>
)";
  };
  std::string twenty;
  for (int k = 1; k <= 20; ++k) twenty += band("Summary", k, k < 20 ? R"( keep-with-next="1")" : "");
  std::string signed_;
  for (int k = 1; k <= 10; ++k) signed_ += band("Summary", k, R"( keep-with-next="1")");
  signed_ += R"(  <section kind="report-footer" name="Grand" height="1500" keep-with-next="1">
    <text name="Grand" left="6000" top="1100" width="3000" height="250" keep="signature">Invoice total</text>
  </section>
)" + std::string(paged::kSignedBand);
  for (int k = 1; k <= 5; ++k) signed_ += band("Note", k, R"( keep-with-previous="1")");
  const struct {
    const char* name;
    std::string bands;
    std::vector<std::pair<std::string, int>> pages;  // texts and the page (from 0) each prints on
  } cases[] = {
      {"twenty bands", twenty,
       {{"line3", 0}, {"Summary 1", 0}, {"Summary 12", 0}, {"Summary 13", 1}, {"Summary 20", 1}}},
      {"a kept group inside the chain", signed_,
       {{"line3", 0}, {"Summary 1", 0}, {"Summary 10", 0}, {"Invoice total", 1}, {"For SHREE TRADERS", 1},
        {"Authorised Signatory", 1}, {"Note 5", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Report::fromXml(Layout(0, c.bands), "tallchain.rpt");
    r->table(1).bind(Lines(3));
    auto doc = r->render();
    EXPECT_EQ(doc->pageCount(), 2);
    for (const auto& [text, page] : c.pages) EXPECT_EQ(PageOf(*doc, text), page) << text;
    for (const std::string& problem : BreakProblems(*doc))
      EXPECT_EQ(problem.find("kept together but stand apart"), std::string::npos) << problem;
  }
}

// Lines of 300 twips (their text 250 tall at their top) under a report header of `spacer` twips
// that prints "Document" at its top (none where it is shorter than the text), the lines' band with
// the attributes `lineRule`, then `after`.
std::string ShortLines(long spacer, const std::string& lineRule, const std::string& after) {
  const std::string head =
      spacer >= 250 ? R"(<text name="Head" left="0" top="0" width="3000" height="250">Document</text>)" : "";
  return paged::Skeleton(R"(  <section kind="report-header" height=")" + std::to_string(spacer) + R"(">)" + head +
                         R"(</section>
  <section kind="details" height="300")" + lineRule + R"(>
    <field name="Line" left="0" top="0" width="3000" height="250">{doc.a}</field>
  </section>
)" + after);
}

// `count` bands "Part1" ... of 1300 twips, each kept with the next, with `rule` among their
// attributes, each printing its name at its top.
std::string Parts(int count, const std::string& rule) {
  std::string out;
  for (int k = 1; k <= count; ++k) {
    const std::string name = "Part" + std::to_string(k);
    out += R"(  <section kind="report-footer" name=")" + name + R"(" height="1300" keep-with-next="1")" + rule + R"(>
    <text name=")" + name + R"(" left="0" top="0" width="3000" height="250">)" + name + R"(</text>
  </section>
)";
  }
  return out;
}

// A chain that no empty page holds starts where it stands, however much of the page stands above
// it: moved, it would break on the next page all the same and only leave this page's foot blank.
// The body is 15098 twips (720 to 15818); a band goes on where its text fits above 15818.
// - 40 lines (12000) leave 3098: Part1 at 12720, Part2 at 14020, Part3 at 15320 (its text ends at
//   15570); the next page takes Part4 to Part15 (Part15 at 720 + 11 x 1300 = 15020), the third
//   Part16 to Part26. The 26 bands (33800 twips) fit no page; 8 (10400) do and move whole.
// - 80 lines kept each with the next under a report header: 7600 leaves 7498, 25 lines (line 25
//   at 8320 + 24 x 300 = 15520); 9000 leaves 6098, 20 lines; 12000 leaves 3098, 10 lines; 7000
//   leaves 8098, 27 lines. A page takes 50 (line 50 of the page at 720 + 49 x 300 = 15420).
TEST(PageKeeping, AChainNoPageHoldsStartsUnderWhatFillsThePage) {
  test::TempHome home;
  const char* const kept = R"( keep-with-next="1")";
  const struct {
    const char* name;
    std::string layout;
    int lines;
    int pages;
    std::vector<std::pair<std::string, int>> on;  // texts and the page (from 0) each prints on
  } cases[] = {
      {"26 bands after 40 lines", ShortLines(0, "", Parts(26, "")), 40, 3,
       {{"line40", 0}, {"Part1", 0}, {"Part3", 0}, {"Part4", 1}, {"Part15", 1}, {"Part16", 2}, {"Part26", 2}}},
      {"26 bands free to break after 40 lines", ShortLines(0, "", Parts(26, R"( keep-together="0")")), 40, 3,
       {{"line40", 0}, {"Part1", 0}, {"Part3", 0}, {"Part4", 1}, {"Part15", 1}, {"Part16", 2}, {"Part26", 2}}},
      {"8 bands after 40 lines fit a page and move whole", ShortLines(0, "", Parts(8, "")), 40, 2,
       {{"line40", 0}, {"Part1", 1}, {"Part8", 1}}},
      {"80 lines under a header of 7600", ShortLines(7600, kept, ""), 80, 3,
       {{"Document", 0}, {"line1", 0}, {"line25", 0}, {"line26", 1}, {"line75", 1}, {"line76", 2}, {"line80", 2}}},
      {"80 lines under a header of 9000", ShortLines(9000, kept, ""), 80, 3,
       {{"Document", 0}, {"line1", 0}, {"line20", 0}, {"line21", 1}, {"line70", 1}, {"line71", 2}, {"line80", 2}}},
      {"80 lines under a header of 12000", ShortLines(12000, kept, ""), 80, 3,
       {{"Document", 0}, {"line1", 0}, {"line10", 0}, {"line11", 1}, {"line60", 1}, {"line61", 2}, {"line80", 2}}},
      {"80 lines under a header of 7000", ShortLines(7000, kept, ""), 80, 3,
       {{"Document", 0}, {"line1", 0}, {"line27", 0}, {"line28", 1}, {"line77", 1}, {"line78", 2}, {"line80", 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Report::fromXml(c.layout, "tallrun.rpt");
    r->table(1).bind(Lines(c.lines));
    auto doc = r->render();
    EXPECT_EQ(doc->pageCount(), c.pages);
    for (const auto& [text, page] : c.on) EXPECT_EQ(PageOf(*doc, text), page) << text;
  }
}

// A caption kept with the next band, over a listing of rows (a subreport of codes, 300 twips a
// row under its 300-twip heading). 14 lines leave 1098 twips: the caption (500) fits, the heading
// and two rows (900) do not, and the listing begins on the second page. The caption goes with it,
// whether the listing fits a page (40 rows) or not (100).
TEST(PageKeeping, ACaptionGoesWithAListingTallerThanAPage) {
  test::TempHome home;
  for (int rows : {40, 100}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    auto r = Report::fromXml(Layout(0, R"(  <section kind="report-footer" name="Caption" height="500" keep-with-next="1">
    <text name="Caption" left="0" top="100" width="3000" height="250">Bills adjusted</text>
  </section>
  <section kind="report-footer" name="Listing" height="300" keep-together="0">
    <subreport name="Codes" left="0" top="0" width="6000" height="300" subreport="codes"/>
  </section>
)",
                                    paged::CodesSubreport("codes", R"( keep-with-previous="1")")),
                             "caption.rpt");
    r->table(1).bind(Lines(14));
    paged::BindCodes(*r, "codes", rows);
    auto doc = r->render();
    EXPECT_EQ(PageOf(*doc, "line14"), 0);
    EXPECT_EQ(PageOf(*doc, "Bills adjusted"), 1);
    EXPECT_EQ(PageOf(*doc, "30041001"), 1);
    EXPECT_EQ(BreakProblems(*doc), std::vector<std::string>{});
  }
}

// 14 lines leave 1098 twips to a closing band of 2000 that may break: a block's heading at 800
// over rows of 250 from 1050. The page would end under the heading; a block heading takes its
// first row along (an object of no block stays).
TEST(PageKeeping, ABlockHeadingGoesWithItsFirstRow) {
  test::TempHome home;
  for (const Case& c : {Case{"a block heading", R"( block="tax" block-heading="1")", 1}, Case{"a plain text", "", 0}}) {
    SCOPED_TRACE(c.name);
    auto r = Report::fromXml(Layout(0, R"(  <section kind="report-footer" height="2000" keep-together="0">
    <text name="Note" left="0" top="0" width="3000" height="250">Goods as entered</text>
    <text name="HName" left="0" top="800" width="3000" height="250")" + c.rule + R"(>Account</text>
    <field name="Name" left="0" top="1050" width="3000" height="250" block="tax">{doc.b}</field>
  </section>
)"),
                             "heading.rpt");
    r->table(1).bind(Lines(14, "CGST\rSGST\rIGST"));
    auto doc = r->render();
    EXPECT_EQ(PageOf(*doc, "Account"), c.page);
    EXPECT_EQ(PageOf(*doc, "CGST"), 1);
    EXPECT_EQ(PageOf(*doc, "Goods as entered"), 0);
  }
}

// 14 lines leave 1098 twips to a closing band that may break: four rows of a block from its top
// (to 1000), its total under them at 1050. The page would begin with the total; a block total
// takes the last row along.
TEST(PageKeeping, ABlockTotalGoesWithItsLastRow) {
  test::TempHome home;
  for (const Case& c : {Case{"a block total", R"( block="tax" block-total="1")", 1}, Case{"a plain text", "", 0}}) {
    SCOPED_TRACE(c.name);
    auto r = Report::fromXml(Layout(0, R"(  <section kind="report-footer" height="1500" keep-together="0">
    <field name="Name" left="0" top="0" width="3000" height="250" block="tax">{doc.b}</field>
    <text name="TaxTotal" left="0" top="300" width="3000" height="250")" + c.rule + R"(>Total tax</text>
  </section>
)"),
                             "blocktotal.rpt");
    r->table(1).bind(Lines(14, "CGST\rSGST\rIGST\rCESS"));
    auto doc = r->render();
    EXPECT_EQ(PageOf(*doc, "Total tax"), 1);
    EXPECT_EQ(PageOf(*doc, "CESS"), c.page);
    EXPECT_EQ(PageOf(*doc, "CGST"), 0);
    EXPECT_EQ(BreakProblems(*doc), std::vector<std::string>{});
  }
}

// A subreport of rows 300 apart under its caption (0) and heading (300), its total under the
// last. The report footer holding it may break.
std::string Summary(const std::string& captionRule, const std::string& totalRule) {
  return paged::CodesSubreport("hsn", totalRule, captionRule);
}

const char* const kSummaryBand = R"(  <section kind="report-footer" height="500" keep-together="0">
    <subreport name="Summary" left="0" top="0" width="6000" height="500" subreport="hsn"/>
  </section>
)";

// 13 lines and 1398 twips leave 700: the caption and heading (to 550) fit, the first row
// (600 to 850) does not. The heading never ends a page; with its caption kept with it the
// caption goes over too.
TEST(PageKeeping, ASubreportsHeadingGoesWithItsFirstRow) {
  test::TempHome home;
  const struct {
    const char* name;
    std::string rule;
    int captionPage;
  } cases[] = {{"the caption kept with the next", R"( keep-with-next="1")", 1}, {"a free caption", "", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Report::fromXml(Layout(1398, kSummaryBand, Summary(c.rule, "")), "hsnheading.rpt");
    r->table(1).bind(Lines(13));
    paged::BindCodes(*r, "hsn", 3);
    auto doc = r->render();
    EXPECT_EQ(PageOf(*doc, "HSN-wise tax summary"), c.captionPage);
    EXPECT_EQ(PageOf(*doc, "HSN"), 1);
    EXPECT_EQ(PageOf(*doc, "30041001"), 1);
    EXPECT_EQ(BreakProblems(*doc), std::vector<std::string>{});
  }
}

// 12 lines and 898 twips leave 2200: five rows end at 2100, the total (2100 to 2350) does not
// fit. Kept with the previous band, the total takes the last two rows along; not kept, it is a
// row of the subreport's own, the last, and the row before it goes on with it all the same.
TEST(PageKeeping, ASubreportsTotalGoesWithItsLastRow) {
  test::TempHome home;
  const struct {
    const char* name;
    std::string rule;
    int lastOnPage;  // the last row that stands on the first page
  } cases[] = {{"kept with the previous", R"( keep-with-previous="1")", 3}, {"free", "", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Report::fromXml(Layout(898, kSummaryBand, Summary("", c.rule)), "hsntotal.rpt");
    r->table(1).bind(Lines(12));
    paged::BindCodes(*r, "hsn", 5);
    auto doc = r->render();
    EXPECT_EQ(PageOf(*doc, "Total of the codes"), 1);
    for (int k = 1; k <= 5; ++k)
      EXPECT_EQ(PageOf(*doc, "3004100" + std::to_string(k)), k <= c.lastOnPage ? 0 : 1) << k;
    EXPECT_EQ(BreakProblems(*doc), std::vector<std::string>{});
  }
}

// 12 lines and 1198 twips leave 1900: three rows end at 1500 and the total's text (one line
// from 1500) shows above the page's end, though its box of 600 runs on below it. Nothing of the
// subreport is left for the next page: its heading is not repeated there over nothing, and no
// page is opened for the blank rest of the band.
TEST(PageKeeping, AHeadingIsNeverRepeatedOverTheBlankFootOfABox) {
  test::TempHome home;
  std::string summary = Summary("", "");
  const std::string box = R"(<section kind="report-footer" height="300">
      <text name="SumTotal" left="0" top="0" width="3000" height="250">)";
  ASSERT_NE(summary.find(box), std::string::npos);
  summary.replace(summary.find(box), box.size(), R"(<section kind="report-footer" height="700">
      <text name="SumTotal" left="0" top="0" width="3000" height="600">)");
  auto r = Report::fromXml(Layout(1198, kSummaryBand, summary), "foot.rpt");
  r->table(1).bind(Lines(12));
  paged::BindCodes(*r, "hsn", 3);
  auto doc = r->render();
  EXPECT_EQ(PageOf(*doc, "Total of the codes"), 0);
  EXPECT_EQ(doc->pageCount(), 1);
}

// The fit report reads the breaks from the structure the items carry.
TEST(PageKeeping, TheFitReportFindsWhatPagesTearApart) {
  using placed::Text;
  using Part = PlacedItem::Part;
  auto marked = [](PlacedItem it, const char* name, int list, Part part, int keep = 0) {
    it.name = name;
    it.list = list;
    it.part = part;
    it.keep = keep;
    return it;
  };
  const PlacedItem heading = marked(Text(0, 15000, 3000, 250, "HSN-wise tax summary"), "HsnCaption", 7, Part::Heading);
  const PlacedItem row = marked(Text(0, 15300, 3000, 250, "30042019"), "SHsn", 7, Part::Row);
  const PlacedItem rowAtTop = marked(Text(0, 720, 3000, 250, "30042019"), "SHsn", 7, Part::Row);
  const PlacedItem total = marked(Text(0, 720, 3000, 250, "Total"), "STotal", 7, Part::Total);
  const PlacedItem totalBelow = marked(Text(0, 1000, 3000, 250, "Total"), "STotal", 7, Part::Total);
  const PlacedItem signature = marked(Text(6000, 15000, 3000, 250, "For SHREE TRADERS"), "Signature", 0, Part::None, 3);
  const PlacedItem signatory = marked(Text(6000, 720, 3000, 250, "Authorised Signatory"), "Signatory", 0, Part::None, 3);
  PlacedItem signatoryBelow = signatory;
  signatoryBelow.y = 15300;
  const struct {
    const char* name;
    std::vector<std::vector<PlacedItem>> pages;
    std::vector<std::string> problems;
  } cases[] = {
      {"a heading ends its page", {{heading}, {rowAtTop, totalBelow}},
       {"page 1: the heading HsnCaption \"HSN-wise tax summary\" ends its page with no row of its listing under it"}},
      {"a heading over its row", {{heading, row}, {rowAtTop, totalBelow}}, {}},
      {"a total begins its page", {{heading, row}, {total}},
       {"page 2: the total STotal \"Total\" stands on its page with no row of its listing above it"}},
      {"a listing without rows", {{heading}, {total}}, {}},
      {"a kept group on two pages", {{signature}, {signatory}},
       {"page 1: Signature \"For SHREE TRADERS\" and Signatory \"Authorised Signatory\" are kept together but "
        "stand apart, the second on page 2"}},
      {"a kept group on one page", {{signature, signatoryBelow}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Page> pages;
    for (const auto& items : c.pages) pages.push_back(Page{11906, 16838, items});
    const std::vector<std::string> found = BreakProblems(Document(std::move(pages)));
    ASSERT_EQ(found.size(), c.problems.size());
    for (size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i].rfind(c.problems[i], 0), 0u) << found[i];
  }
}

// The attributes read and written in the canonical form, and refused where they mean nothing.
TEST(PageKeeping, TheLayoutKeepsItsKeepingAndRefusesItWhereItMeansNothing) {
  const std::string layout = R"(<?xml version="1.0" encoding="UTF-8"?>
<report format="quzprtwn-layout" version="1">
  <page paper="9" orientation="1" top="1440" bottom="1440" left="1440" right="1440"/>
  <section kind="details" height="300"/>
  <section kind="group-footer" group="1" name="Totals" height="300" keep-with-previous="1"/>
  <section kind="group-footer" group="1" name="Caption" height="300" keep-together="0" keep-with-next="1">
    <text name="TaxCaption" left="0" top="0" width="100" height="100" block="tax" block-heading="1">Tax per account</text>
    <field name="Name" left="0" top="100" width="100" height="100" block="tax">{@NAMES}</field>
    <text name="TaxTotal" left="0" top="200" width="100" height="100" block="tax" block-total="1">Total</text>
    <text name="Signature" left="200" top="0" width="100" height="100" keep="signature">For us</text>
  </section>
</report>
)";
  auto r = Report::fromXml(layout, "keep.rpt");
  EXPECT_TRUE(r->section("Totals").keepWithPrevious);
  EXPECT_FALSE(r->section("Totals").keepWithNext);
  EXPECT_TRUE(r->section("Caption").keepWithNext);
  EXPECT_TRUE(r->findObject("TaxTotal")->blockTotal);
  EXPECT_FALSE(r->findObject("TaxCaption")->blockTotal);
  EXPECT_EQ(r->findObject("Signature")->keep, "signature");
  EXPECT_EQ(r->toXml(), layout);

  const struct {
    const char* part;
    const char* message;
  } refused[] = {
      {R"(<section kind="page-header" height="300" keep-with-next="1"/>)", "on a page header or footer"},
      {R"(<section kind="page-footer" height="300" keep-with-previous="1"/>)", "on a page header or footer"},
      {R"(<section kind="page-footer" height="300"><text name="T" left="0" top="0" width="1" height="1" keep="k">x</text></section>)",
       "on an object of a page header or footer"},
      {R"(<section kind="details" height="300"><subreport name="S" left="0" top="0" width="1" height="1" subreport="s" keep="k"/></section>)",
       "on a <subreport>"},
      {R"(<section kind="details" height="300"><text name="T" left="0" top="0" width="1" height="1" block-total="1">x</text></section>)",
       "block-total without the block"},
      {R"(<section kind="details" height="300"><text name="T" left="0" top="0" width="1" height="1" block="b" block-heading="1" block-total="1">x</text></section>)",
       "both block-heading and block-total"},
      {R"(<section kind="details" height="300" keep-with-previous="yes"/>)", "bad flag in keep-with-previous"},
  };
  for (const auto& c : refused) {
    try {
      Report::fromXml(std::string(R"(<report format="quzprtwn-layout" version="1">)") + c.part + "</report>", "bad.rpt");
      ADD_FAILURE() << "accepted " << c.part;
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace page_keeping_test
}  // namespace qz::report
