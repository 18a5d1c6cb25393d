// Nothing is drawn over the page footer or off the paper: an object drawn below its band's height
// grows the band, page headers and footers that would leave the body less than half the page are
// cut (traced), and margins set after the layout was read that leave no body stop the layout.
//
// The layouts: A4 upright (11906 x 16838 twips), margins of 720, so 15398 twips inside them, half
// of it 7699; lines (details bands printing {doc.a}) under the page header and over a page
// footer of 300, whose top is 16838 - 720 - 300 = 15818.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/trace.h"
#include "db/recordset.h"
#include "paged_layouts.h"
#include "support/fixture.h"

namespace qz::report {
namespace page_room_test {

using paged::BindCodes;
using paged::CodesSubreport;
using paged::Lines;

constexpr long kFooterTop = 15818;
constexpr long kBottomMargin = 16838 - 720;

std::string Layout(const std::string& header, const std::string& details, const std::string& footer,
                   const std::string& subreports = "") {
  return paged::Skeleton(header + details, footer, subreports);
}

// A details band of `height` twips printing the line with the objects `objects`.
std::string Details(long height, const std::string& objects) {
  return R"(  <section kind="details" height=")" + std::to_string(height) + R"(">
)" + objects + "  </section>\n";
}

const std::string kLine = R"(    <field name="Line" left="0" top="0" width="3000" height="250">{doc.a}</field>
)";

// `count` lines "line k" of text, one a line.
std::string ManyLines(int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) out += (i > 1 ? "\n" : "") + std::string("line ") + std::to_string(i);
  return out;
}

std::string TraceText() { return test::ReadFile(TraceFilePath()); }

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The tops of the items printing "line1", "line2" ... on each page.
std::vector<std::vector<long>> LineTops(const Document& doc) {
  std::vector<std::vector<long>> pages;
  for (const Page& page : doc.pages()) {
    pages.emplace_back();
    for (const PlacedItem& it : page.items)
      if (it.name == "Line") pages.back().push_back(it.y);
  }
  return pages;
}

// An object lower than its band (a text at 300 in a band of 250; a 14-point field 400 twips high
// in a band of 200) grows the band to hold it, as a text that grows does: the next line starts
// below it, and a band that does not fit above the footer goes to the next page. The bands take
// 550 and 400 twips: 27 (14850 twips) and 37 (14800) of the 15098 of a page's body, so 40 lines
// take two pages.
TEST(PageRoom, AnObjectLowerThanItsBandGrowsTheBand) {
  struct Case {
    const char* name;
    std::string details;
    long band;
    size_t first;
  };
  const Case cases[] = {
      {"a text at 300 in a band of 250",
       Details(250, kLine + R"(    <text name="Low" left="3200" top="300" width="2000" height="250">low</text>
)"),
       550, 27},
      {"a 14-point field 400 twips high in a band of 200",
       Details(200, R"(    <field name="Line" left="0" top="0" width="3000" height="400" size="14">{doc.a}</field>
)"),
       400, 37},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempHome home;
    auto r = Report::fromXml(Layout("", c.details, ""));
    r->table(1).bind(Lines(40));
    auto doc = r->render();
    const std::vector<std::vector<long>> tops = LineTops(*doc);
    EXPECT_EQ(tops.size(), 2u);
    if (tops.size() != 2) continue;
    EXPECT_EQ(tops[0].size(), c.first);
    EXPECT_EQ(tops[1].size(), 40 - c.first);
    for (const std::vector<long>& page : tops)
      for (size_t k = 0; k < page.size(); ++k) EXPECT_EQ(page[k], 720 + static_cast<long>(k) * c.band) << k;
    for (const Page& page : doc->pages())
      for (const PlacedItem& it : page.items)
        if (it.band == static_cast<int>(SectionKind::Details)) {
          EXPECT_LE(it.y + it.h, kFooterTop) << it.name;
        }
  }
}

// No page holds only its page header and footer: the blank room of a band that would fill a page
// printing nothing else takes no page of its own, and what follows it in the band comes up by that
// page. A band of `height` whose only text stands 300 twips above its foot, under a report header
// of `spacer` twips and `lines` lines (1000 twips each).
TEST(PageRoom, NoPageHoldsOnlyItsHeaderAndFooter) {
  test::TempHome home;
  const struct {
    const char* name;
    long spacer;
    int lines;
    long height;
    int pages;
    long top;  // where the text stands on the last page
  } cases[] = {
      // The band starts the page: of its 19700 twips of blank, the 15098 of a page's body go.
      {"a band of 20000 at the top of the report", 0, 0, 20000, 1, 720 + 19700 - 15098},
      // The band starts under 5000 blank twips: the 10098 it would leave blank on its page go.
      {"under a blank report header", 5000, 0, 20000, 1, 5720 + 19700 - 10098},
      // Three lines leave 12098 twips, blank under them; 27602 of blank remain, and the 15098 of
      // the next page's body go.
      {"a band of 40000 under three lines", 0, 3, 40000, 2, 720 + 39700 - 12098 - 15098},
      // 66233 pages' bodies of blank go, and the last 13866 twips of it stay.
      {"a band a thousand million twips tall", 0, 0, 1000000000, 1, 720 + 999999700 - 66233 * 15098},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Report::fromXml(Layout(R"(  <section kind="report-header" height=")" + std::to_string(c.spacer) + R"("/>
)",
                                    Details(1000, kLine) + R"(  <section kind="report-footer" height=")" +
                                        std::to_string(c.height) + R"(">
    <text name="Foot" left="0" top=")" + std::to_string(c.height - 300) +
                                        R"(" width="3000" height="250">At the foot</text>
  </section>
)",
                                    ""),
                             "blankroom.rpt");
    r->table(1).bind(Lines(c.lines));
    auto doc = r->render();
    ASSERT_EQ(doc->pageCount(), c.pages);
    for (int p = 0; p < doc->pageCount(); ++p) {
      bool body = false;
      for (const PlacedItem& it : doc->page(p).items) body = body || it.name != "PageNo";
      EXPECT_TRUE(body) << "page " << p + 1 << " holds only its footer";
    }
    long top = -1;
    for (const PlacedItem& it : doc->page(c.pages - 1).items)
      if (it.name == "Foot") top = it.y;
    EXPECT_EQ(top, c.top);
  }
}

// Pieces of an exported file, split at each page break `mark`.
std::vector<std::string> PagesOf(const std::string& file, const std::string& mark) {
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t at = file.find(mark); at != std::string::npos; at = file.find(mark, from)) {
    out.push_back(file.substr(from, at - from));
    from = at + mark.size();
  }
  out.push_back(file.substr(from));
  return out;
}

// Two documents (the group of {doc.no}: lines 1 to 3 of document 1, 4 to 6 of document 2) in
// lines of 300 twips, each closed by a group footer that starts a new page after it, under the
// report header `header` and over the report footer `footer`.
std::string TwoDocuments(const std::string& header, const std::string& footer) {
  return paged::Page(R"(  <table name="doc">
    <field name="no"/>
    <field name="a"/>
    <field name="b"/>
  </table>
  <group field="{doc.no}"/>
)",
                     header + Details(300, kLine) +
                         R"(  <section kind="group-footer" group="1" height="500" new-page-after="1">
    <text name="End" left="0" top="0" width="3000" height="250">End of document {doc.no}</text>
  </section>
)" + footer);
}

// The rows: "line1" to "line3" of document 1, "line4" to "line6" of document 2, `b` empty.
db::Recordset TwoDocumentRows() {
  std::vector<std::vector<Value>> rows;
  for (int i = 1; i <= 6; ++i) rows.push_back({Value(i <= 3 ? 1 : 2), Value("line" + std::to_string(i)), Value("")});
  return db::Recordset({"no", "a", "b"}, rows);
}

// A band with nothing to print (no object, or only a field that is empty on its row) neither
// starts a page nor fills one: after the group footer that starts a new page, a report footer of
// nothing opens none, and a report header of nothing taller than the body (15098 twips) lets its
// room go where the lines would otherwise begin on the next page, so that they begin at the top
// of the body (720). Blank room that fits above what prints on its page keeps it (a report header
// of 5000: the lines begin at 5720), and a band that prints something is given its new page as
// before. The pages exported as text (a form feed between pages) and as a word-processor file (a
// page break between pages) are the same pages, each holding something of the body.
TEST(PageRoom, ABandWithNothingToPrintNeitherStartsNorFillsAPage) {
  const std::string blankFoot = R"(  <section kind="report-footer" height="2000">
    <field name="Note" left="0" top="1500" width="3000" height="250">{doc.b}</field>
  </section>
)";
  const struct {
    const char* name;
    std::string header, footer;
    std::vector<std::string> pages;  // a text the body of each page prints
    long firstLine;                  // the top of line1
  } cases[] = {
      {"a report footer of no objects and no height", "", R"(  <section kind="report-footer" height="0"/>
)",
       {"line1", "line4"}, 720},
      {"a report footer of no objects, 500 twips", "", R"(  <section kind="report-footer" height="500"/>
)",
       {"line1", "line4"}, 720},
      {"a report footer whose only field is empty", "", blankFoot, {"line1", "line4"}, 720},
      {"a report header of no objects, 16000 twips", R"(  <section kind="report-header" height="16000"/>
)",
       "", {"line1", "line4"}, 720},
      {"a report header of no objects, 40000 twips", R"(  <section kind="report-header" height="40000"/>
)",
       "", {"line1", "line4"}, 720},
      {"a report header of no objects, 5000 twips", R"(  <section kind="report-header" height="5000"/>
)",
       "", {"line1", "line4"}, 5720},
      {"a report footer that prints", "", R"(  <section kind="report-footer" height="500">
    <text name="Closing" left="0" top="0" width="3000" height="250">Closing note</text>
  </section>
)",
       {"line1", "line4", "Closing note"}, 720},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempHome home;
    auto r = Report::fromXml(TwoDocuments(c.header, c.footer), "nothing.rpt");
    r->table(1).bind(TwoDocumentRows());
    auto doc = r->render();
    EXPECT_EQ(doc->pageCount(), static_cast<int>(c.pages.size()));
    if (doc->pageCount() != static_cast<int>(c.pages.size())) continue;
    for (int p = 0; p < doc->pageCount(); ++p) EXPECT_EQ(paged::PageOf(*doc, c.pages[p]), p) << c.pages[p];
    EXPECT_EQ(paged::PageOf(*doc, "End of document 1"), 0);
    EXPECT_EQ(paged::PageOf(*doc, "End of document 2"), 1);
    EXPECT_EQ(LineTops(*doc)[0].front(), c.firstLine);

    r->exportOptions().textPageBreaks = 1;
    r->exportTo(ExportFormat::Text, home.file("nothing.txt"));
    r->exportTo(ExportFormat::Word, home.file("nothing.doc"));
    const std::vector<std::string> text = PagesOf(test::ReadFile(home.file("nothing.txt")), "\f");
    const std::vector<std::string> rtf = PagesOf(test::ReadFile(home.file("nothing.doc")), "\\pagebb");
    EXPECT_EQ(text.size(), c.pages.size());
    EXPECT_EQ(rtf.size(), c.pages.size());
    for (size_t p = 0; p < c.pages.size() && p < text.size() && p < rtf.size(); ++p) {
      EXPECT_NE(text[p].find(c.pages[p]), std::string::npos) << "text page " << p + 1 << ": " << text[p];
      EXPECT_NE(rtf[p].find(c.pages[p]), std::string::npos) << "word-processor page " << p + 1;
    }
  }
}

// Page headers and footers take at most half the page between them: a page header that would
// take more (an address of 200 lines, a subreport of 100 rows, a band as tall as the page's body)
// is cut to 7699 - 300 = 7399 twips, so that the lines begin at 720 + 7399 = 8119; a page footer
// whose note grows is cut to its 300 twips, above the bottom margin. What grows is cut first, to
// the lines or rows that fit (the subreport's heading and 23 rows of 300 in 400 + 6999 twips, the
// band's 400 and the most its subreport may grow); what is still too tall is cut at the room, what
// lies below left out. One trace line names the band and what was cut.
TEST(PageRoom, PageHeadersAndFootersThatLeaveTheBodyTooLittleAreCut) {
  struct Case {
    const char* name;
    std::string header, footer, subreports;
    long bodyTop;
    const char* traced;
  };
  const Case cases[] = {
      {"an address of 200 lines in the page header",
       R"(  <section kind="page-header" height="400">
    <text name="Address" left="0" top="0" width="6000" height="250" wrap="1" grow="1">)" +
           ManyLines(200) + R"(</text>
  </section>
)",
       "", "", 8119,
       "Report pages: page header PH is cut to the 7399 twips it may take, the body keeping half the page; cut: "
       "Address."},
      {"a subreport of 100 rows in the page header",
       R"(  <section kind="page-header" height="400">
    <subreport name="Codes" left="0" top="0" width="4000" height="300" subreport="codes"/>
  </section>
)",
       "", CodesSubreport("codes", ""), 8119,
       "Report pages: page header PH is cut to the 7399 twips it may take, the body keeping half the page; cut: "
       "Code, SumTotal."},
      {"a page header as tall as the page's body",
       R"(  <section kind="page-header" height="15098">
    <text name="Top" left="0" top="0" width="3000" height="250">top</text>
    <text name="Bottom" left="0" top="14000" width="3000" height="250">bottom</text>
  </section>
)",
       "", "", 8119,
       "Report pages: page header PH is cut to the 7399 twips it may take, the body keeping half the page; cut: "
       "Bottom."},
      {"a note of 50 lines in the page footer", "",
       R"(    <text name="Note" left="3200" top="0" width="4000" height="250" grow="1">)" + ManyLines(50) + R"(</text>
)",
       "", 720,
       "Report pages: page footer PF is cut to the 300 twips it may take, the body keeping half the page; cut: "
       "Note."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempHome home;
    auto r = Report::fromXml(Layout(c.header, Details(300, kLine), c.footer, c.subreports));
    r->table(1).bind(Lines(3));
    if (!c.subreports.empty()) BindCodes(*r, "codes", 100);
    auto doc = r->render();
    EXPECT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(LineTops(*doc)[0], (std::vector<long>{c.bodyTop, c.bodyTop + 300, c.bodyTop + 600}));
    for (const PlacedItem& it : doc->page(0).items) {
      const auto band = static_cast<SectionKind>(it.band);
      if (band == SectionKind::PageHeader) {
        EXPECT_LE(it.y + it.h, c.bodyTop) << it.name;
      }
      if (band == SectionKind::PageFooter) {
        EXPECT_GE(it.y, kFooterTop) << it.name;
      }
      EXPECT_LE(it.y + it.h, kBottomMargin) << it.name;
    }
    EXPECT_EQ(Occurrences(TraceText(), c.traced), 1u) << TraceText();
    if (!c.subreports.empty()) {
      size_t codes = 0;
      for (const PlacedItem& it : doc->page(0).items) codes += it.name == "Code";
      EXPECT_EQ(codes, 23u);
      EXPECT_EQ(Occurrences(doc->pageText(0), "30041023"), 1u);
    }
  }
}

// Margins that a job's page settings (or another paper, or the paper turned) leave without an
// inch of body stop the layout with a clear error: the report is not made.
TEST(PageRoom, MarginsSetAfterLoadingThatLeaveNoBodyStopTheLayout) {
  struct Case {
    const char* name;
    void (*set)(Report&);
    const char* error;
  };
  const Case cases[] = {
      {"top and bottom margins of 8000",
       [](Report& r) {
         r.setTopMargin(8000);
         r.setBottomMargin(8000);
       },
       "The report's page has top and bottom margins of 8000 and 8000 twips, which leave less than an inch (1440 "
       "twips) of body on a paper 16838 twips long; it is not laid out"},
      {"A4 turned across under margins of 5000 and 6000",
       [](Report& r) {
         r.setTopMargin(5000);
         r.setBottomMargin(6000);
         r.setOrientation(2);
       },
       "The report's page has top and bottom margins of 5000 and 6000 twips, which leave less than an inch (1440 "
       "twips) of body on a paper 11906 twips long; it is not laid out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempHome home;
    auto r = Report::fromXml(Layout("", Details(300, kLine), ""));
    r->table(1).bind(Lines(3));
    c.set(*r);
    try {
      r->render();
      ADD_FAILURE() << "laid out";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::ReportEngine);
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

// Nothing is drawn off the paper: an object left of its band's left edge (the left margin), above
// its band's top (into the band before it, or the top margin above the page header), or reaching
// across past the page's body (A4 upright, 11906 - 720 - 720 = 10466 twips) is refused when the
// layout loads, named with its band and its line; a line counts from both its ends, a subreport
// with its objects where its object places them.
TEST(PageRoom, ObjectsOffThePaperAreRefusedAtLoad) {
  const std::string header = R"(  <section kind="page-header" name="Head" height="400">
    <text name="Up" left="0" top="-1000" width="2000" height="250">up</text>
  </section>
)";
  const std::string sub = R"(  <subreport name="notes">
    <section kind="details" height="300">
      <text name="Note" left="0" top="0" width="5000" height="250">note</text>
    </section>
  </subreport>
)";
  const struct Case {
    const char* name;
    std::string layout;
    const char* refusal;
  } cases[] = {
      {"an object 3000 twips left of its band",
       Layout("", Details(300, R"(    <text name="Left" left="-3000" top="0" width="2000" height="250">left</text>
)"), ""),
       "has object Left reaching 3000 twips left of its band D, into the left margin or off the paper, at line 9"},
      {"an object 1000 twips above the page header", Layout(header, Details(300, kLine), ""),
       "has object Up reaching 1000 twips above its band Head, over the band before it or off the paper, at line 9"},
      {"an object beyond the right edge",
       Layout("", Details(300, R"(    <text name="Right" left="9000" top="0" width="2000" height="250">right</text>
)"), ""),
       "has object Right reaching 11000 twips across its band D, past the 10466 twips of the page's body, at line 9"},
      {"a box 30,000 twips wide",
       Layout("", Details(300, R"(    <box name="Wide" left="0" top="0" width="30000" height="250"/>
)"), ""),
       "has object Wide reaching 30000 twips across its band D, past the 10466 twips of the page's body, at line 9"},
      {"a line drawn up and left from inside its band",
       Layout("", Details(300, R"(    <line name="Slant" left="100" top="100" width="-200" height="50"/>
)"), ""),
       "has object Slant reaching 100 twips left of its band D, into the left margin or off the paper, at line 9"},
      {"a subreport whose objects reach past the right edge",
       Layout("", Details(300, R"(    <subreport name="Notes" left="6000" top="0" width="3000" height="300" subreport="notes"/>
)"), "", sub),
       "has object Notes reaching 11000 twips across its band D with its subreport's objects, past the 10466 twips "
       "of the page's body, at line 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Report::fromXml(c.layout, "off.rpt");
      ADD_FAILURE() << "loaded";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::ReportEngine);
      EXPECT_NE(std::string(e.what()).find(std::string("Layout file \"off.rpt\" ") + c.refusal), std::string::npos)
          << e.what();
    }
  }
}

// A layout moved off the paper after it was read (a designer's drag) is not written: the save is
// refused with the words its loading would give (the written file begins with its XML declaration:
// the object is line 10 there), and the file keeps what it held.
TEST(PageRoom, ALayoutOffThePaperIsNotSaved) {
  const struct Case {
    const char* name;
    void (*move)(ReportObject&);
    const char* refusal;
  } cases[] = {
      {"left of its band", [](ReportObject& o) { o.left = -3000; },
       "has object Line reaching 3000 twips left of its band D, into the left margin or off the paper, at line 10"},
      {"above its band", [](ReportObject& o) { o.top = -1000; },
       "has object Line reaching 1000 twips above its band D, over the band before it or off the paper, at line 10"},
      {"30,000 twips wide", [](ReportObject& o) { o.width = 30000; },
       "has object Line reaching 30000 twips across its band D, past the 10466 twips of the page's body, at line 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempHome home;
    auto r = Report::fromXml(Layout("", Details(300, kLine), ""));
    r->save(home.file("bills.rpt"));
    const std::string saved = test::ReadFile(home.file("bills.rpt"));
    c.move(*r->findObject("Line"));
    for (const char* file : {"bills.rpt", "new.rpt"}) {
      try {
        r->save(home.file(file));
        ADD_FAILURE() << "saved " << file;
      } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Layout file \"" + home.file(file) + "\" " + c.refusal);
      }
    }
    EXPECT_EQ(test::ReadFile(home.file("bills.rpt")), saved);
    EXPECT_FALSE(std::filesystem::exists(home.file("new.rpt")));
  }
}

// A layout printed on a narrower paper than it was drawn for (A5, 8391 twips wide: a body of
// 8391 - 720 - 720 = 6951) keeps its objects on the paper: one that would pass the body's right
// edge moves left to end there, one wider than the body starts at its left edge and takes its
// width; the rest stay. One trace line names them, however many rows print.
TEST(PageRoom, ObjectsKeepInsideANarrowerPaper) {
  test::TempHome home;
  auto r = Report::fromXml(Layout("", Details(300, kLine + R"(    <text name="Right" left="7466" top="0" width="3000" height="250">right</text>
    <box name="Frame" left="0" top="0" width="10466" height="300"/>
)"),
                                  ""));
  r->table(1).bind(Lines(3));
  r->setPaperSize(11);
  auto doc = r->render();
  ASSERT_EQ(doc->pageCount(), 1);
  const struct Want {
    const char* name;
    long x, w;
  } want[] = {{"Line", 720, 3000}, {"Right", 720 + 6951 - 3000, 3000}, {"Frame", 720, 6951}};
  for (const Want& w : want) {
    SCOPED_TRACE(w.name);
    int seen = 0;
    for (const PlacedItem& it : doc->page(0).items) {
      if (it.name != w.name) continue;
      ++seen;
      EXPECT_EQ(it.x, w.x);
      EXPECT_EQ(it.w, w.w);
      EXPECT_LE(it.x + it.w, 8391 - 720);
    }
    EXPECT_EQ(seen, 3);
  }
  EXPECT_EQ(Occurrences(TraceText(), "Report page: the page's body is 6951 twips wide on a paper 8391 twips wide, "
                                     "narrower than the layout was drawn for; moved inside it: Right, Frame."),
            1u)
      << TraceText();
  EXPECT_EQ(Occurrences(TraceText(), "Report page:"), 1u) << TraceText();
}

}  // namespace page_room_test
}  // namespace qz::report
