// Bands that grow and bands that do not fit: growths stacked in a band add up, a subreport moves
// with its section while it grows, and whatever does not fit a page goes on on the next one
// (a subreport under its repeated heading, a list line by line) without a row lost, printed
// twice, or drawn over the page footer.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>

#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/text.h"
#include "db/recordset.h"
#include "report/document.h"
#include "paged_layouts.h"
#include "report/report.h"
#include "support/fixture.h"

namespace qz::report {
namespace page_flow_test {

// A4 portrait, half-inch margins, a page footer of 300 twips: the body ends 720 + 300 twips
// above the paper's foot.
constexpr long kBodyBottom = 16838 - 720 - 300;

std::string PageHead(const std::string& sections, const std::string& subreports = "") {
  return paged::Skeleton(sections, "", subreports);
}

// The subreport "rows": a details band of one name per row of its table "item" (linked by "no"),
// after `heading` (sections of its own).
std::string RowsSubreport(const std::string& heading = "") {
  return R"(  <subreport name="rows">
    <table name="item">
      <field name="no"/>
      <field name="name"/>
    </table>
)" + heading + R"(    <section kind="details" height="250">
      <field name="Name" left="0" top="0" width="3000" height="250">{item.name}</field>
    </section>
  </subreport>
)";
}

// A report header of `titleBand` twips with a title at its top, then a details band that may break,
// holding the subreport "rows" at its top and `beside` (objects of its own).
std::string TitleThenRows(long titleBand, const std::string& beside = "") {
  return R"(  <section kind="report-header" height=")" + std::to_string(titleBand) + R"(">
    <text name="Title" left="0" top="0" width="5000" height="300">Summary</text>
  </section>
  <section kind="details" height="800" keep-together="0">
    <subreport name="Rows" left="0" top="0" width="6000" height="500" subreport="rows">
      <link field="{item.no}" value="{doc.no}"/>
    </subreport>
)" + beside + "  </section>\n";
}

// A subreport's caption (its report header) and heading (its page header), each a text 250 high
// in a band of the height given.
std::string CaptionAndHeading(long captionBand, long headingBand) {
  return R"(    <section kind="report-header" height=")" + std::to_string(captionBand) + R"(">
      <text name="Caption" left="0" top="0" width="4000" height="250">Rows of the document</text>
    </section>
    <section kind="page-header" height=")" + std::to_string(headingBand) + R"(">
      <text name="HName" left="0" top="0" width="3000" height="250">Heading</text>
    </section>
)";
}

// Binds `count` rows named prefix1, prefix2 ... of document 1 to the subreport "rows".
void BindSubreportRows(Report& r, const std::string& prefix, int count) {
  std::vector<std::vector<Value>> items;
  for (int i = 1; i <= count; ++i) items.push_back({Value(1), Value(prefix + std::to_string(i))});
  r.openSubreport("rows").table(1).bind(db::Recordset({"no", "name"}, items));
}

// The rows of one table, column names first.
db::Recordset Rows(const std::vector<std::string>& names, const std::vector<std::vector<Value>>& rows) {
  return db::Recordset(names, rows);
}

std::string Lines(const std::string& prefix, int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += (i > 1 ? "\r" : "") + prefix + std::to_string(i);
  return out;
}

const PlacedItem& Item(const Page& page, const std::string& start) {
  for (const auto& it : page.items)
    if (it.kind == PlacedItem::Kind::Text && it.text.rfind(start, 0) == 0) return it;
  throw std::runtime_error("no item starting with " + start);
}

// The text items of a page that print `text`, in the page's order.
std::vector<const PlacedItem*> ItemsNamed(const Page& page, const std::string& text) {
  std::vector<const PlacedItem*> out;
  for (const auto& it : page.items)
    if (it.kind == PlacedItem::Kind::Text && it.text == text) out.push_back(&it);
  return out;
}

// Every text line of every page with the page it is on, in reading order.
std::vector<std::pair<int, std::string>> AllLines(const Document& doc) {
  std::vector<std::pair<int, std::string>> out;
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const std::string& line : Split(doc.pageText(p), "\n"))
      for (const std::string& piece : Split(line, " "))
        if (!piece.empty()) out.emplace_back(p, piece);
  return out;
}

// No item of the body reaches into the page footer or below it.
void ExpectInsideTheBody(const Document& doc) {
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const auto& it : doc.page(p).items) {
      if (it.band == static_cast<int>(SectionKind::PageFooter)) continue;
      EXPECT_LE(it.y + it.h, kBodyBottom) << "page " << p + 1 << " item \"" << it.text << "\"";
    }
}

TEST(PageFlow, StackedGrowthsAddUpAndSideBySideTakeTheLargest) {
  test::TempHome home;
  auto r = Report::fromXml(PageHead(R"(  <section kind="details" height="900">
    <field name="A" left="0" top="0" width="3000" height="250" grow="1">{doc.a}</field>
    <field name="Beside" left="3000" top="0" width="3000" height="250" grow="1">{doc.b}</field>
    <field name="B" left="0" top="300" width="3000" height="250" grow="1">{doc.b}</field>
    <text name="C" left="0" top="600" width="3000" height="250">Below</text>
  </section>
)"), "stacked.rpt");
  r->table(1).bind(Rows({"no", "a", "b"}, {{Value(1), Value(Lines("a", 4)), Value(Lines("b", 3))}}));
  auto doc = r->render();
  const Page& page = doc->page(0);
  const PlacedItem &a = Item(page, "a1"), &beside = Item(page, "b1\nb2\nb3"), &c = Item(page, "Below");
  // B starts under A, which grew; C under B, which grew too: both growths count.
  const PlacedItem* b = nullptr;
  for (const auto& it : page.items)
    if (it.text == "b1\nb2\nb3" && it.x == a.x) b = &it;
  ASSERT_NE(b, nullptr);
  EXPECT_GE(b->y, a.y + a.h);
  EXPECT_GE(c.y, b->y + b->h);
  EXPECT_EQ(c.y - a.y, 600 + (a.h - 250) + (b->h - 250));
  // The object beside A grew less than A; what is below follows A, the larger.
  EXPECT_LT(beside.h, a.h);
  EXPECT_EQ(b->y - a.y, 300 + (a.h - 250));
}

TEST(PageFlow, SubreportGrowsWhileItsSectionMovesDown) {
  test::TempHome home;
  auto r = Report::fromXml(
      PageHead(R"(  <section kind="details" height="1000">
    <field name="List" left="0" top="0" width="3000" height="250" grow="1">{doc.a}</field>
    <subreport name="Rows" left="0" top="300" width="4000" height="250" subreport="rows">
      <link field="{item.no}" value="{doc.no}"/>
    </subreport>
    <text name="After" left="0" top="700" width="3000" height="250">After</text>
  </section>
)",
               RowsSubreport()),
      "sub.rpt");
  r->table(1).bind(Rows({"no", "a", "b"}, {{Value(1), Value(Lines("line", 5)), Value("")}}));
  BindSubreportRows(*r, "row", 6);
  auto doc = r->render();
  const Page& page = doc->page(0);
  const PlacedItem& list = Item(page, "line1");
  const PlacedItem& first = Item(page, "row1");
  const PlacedItem& last = Item(page, "row6");
  const PlacedItem& after = Item(page, "After");
  const long listGrowth = list.h - 250;
  EXPECT_EQ(first.y - list.y, 300 + listGrowth);  // the subreport moved down with its section
  EXPECT_EQ(last.y - first.y, 5 * 250);           // its rows keep their places
  // What is below the subreport moves by the list's growth and the subreport's own.
  EXPECT_EQ(after.y - list.y, 700 + listGrowth + (6 * 250 - 250));
}

TEST(PageFlow, SubreportRunsOnUnderItsRepeatedHeading) {
  test::TempHome home;
  const std::string sign =
      R"(    <text name="Sign" left="6500" top="100" width="3000" height="250">Signed</text>
)";
  auto r = Report::fromXml(
      PageHead(TitleThenRows(3000, sign) + R"(  <section kind="report-footer" height="300">
    <text name="End" left="0" top="0" width="3000" height="250">End</text>
  </section>
)",
               RowsSubreport(CaptionAndHeading(250, 250))),
      "runs.rpt");
  r->table(1).bind(Rows({"no", "a", "b"}, {{Value(1), Value(""), Value("")}}));
  BindSubreportRows(*r, "r", 150);
  auto doc = r->render();
  ASSERT_GE(doc->pageCount(), 3);
  ExpectInsideTheBody(*doc);
  // Each row once, in order; the heading on every page the rows are on, above them.
  int next = 1;
  for (const auto& [page, word] : AllLines(*doc)) {
    if (word.size() < 2 || word[0] != 'r' || !std::isdigit(static_cast<unsigned char>(word[1])))
      continue;
    EXPECT_EQ(word, "r" + std::to_string(next)) << "page " << page + 1;
    next = std::stoi(word.substr(1)) + 1;
  }
  EXPECT_EQ(next, 151);
  for (int p = 0; p < doc->pageCount(); ++p) {
    const std::string text = doc->pageText(p);
    EXPECT_EQ(text.find("Heading"), text.find("\nHeading") + 1) << text;
    EXPECT_LT(text.find("Heading"), text.find("\nr")) << "page " << p + 1 << text;
    EXPECT_NE(text.find("Page " + std::to_string(p + 1) + " of "), std::string::npos);
  }
  EXPECT_EQ(Split(doc->pageText(0), "Rows of the document").size(), 2u);  // the caption once
  EXPECT_NE(doc->pageText(doc->pageCount() - 1).find("End"), std::string::npos);
}

TEST(PageFlow, ListTallerThanAPageGoesOnLineByLine) {
  test::TempHome home;
  auto r = Report::fromXml(PageHead(R"(  <section kind="details" height="600">
    <field name="Names" left="0" top="0" width="3000" height="250" grow="1">{doc.a}</field>
    <field name="Sums" left="3000" top="0" width="2000" height="250" align="right" grow="1">{doc.b}</field>
    <text name="Below" left="0" top="300" width="3000" height="250">Below</text>
  </section>
)"), "list.rpt");
  r->table(1).bind(
      Rows({"no", "a", "b"}, {{Value(1), Value(Lines("n", 180)), Value(Lines("s", 180))}}));
  auto doc = r->render();
  ASSERT_GE(doc->pageCount(), 3);
  ExpectInsideTheBody(*doc);
  std::map<std::string, int> seen, pageOf;
  std::vector<std::string> order;
  for (const auto& [page, word] : AllLines(*doc)) {
    ++seen[word];
    pageOf[word] = page;
    if (word[0] == 'n') order.push_back(word);
  }
  ASSERT_EQ(order.size(), 180u);
  for (int i = 1; i <= 180; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(order[i - 1], "n" + n);
    EXPECT_EQ(seen["s" + n], 1) << i;
    EXPECT_EQ(pageOf["s" + n], pageOf["n" + n]) << i;  // the two lists stay side by side
  }
  EXPECT_EQ(seen["Below"], 1);
}

TEST(PageFlow, BlankFootOfABandTakesNoPageOfItsOwn) {
  test::TempHome home;
  // Thirty rows of a band whose text is at its top but whose height runs past a page.
  auto r = Report::fromXml(PageHead(R"(  <section kind="details" height="20000">
    <field name="No" left="0" top="0" width="3000" height="250">{doc.no}</field>
  </section>
)"), "blank.rpt");
  std::vector<std::vector<Value>> rows;
  for (int i = 1; i <= 3; ++i) rows.push_back({Value(i), Value(""), Value("")});
  r->table(1).bind(Rows({"no", "a", "b"}, rows));
  auto doc = r->render();
  ASSERT_EQ(doc->pageCount(), 3);
  for (int p = 0; p < 3; ++p)
    EXPECT_NE(doc->pageText(p).find(std::to_string(p + 1) + "\n"), std::string::npos) << p;
}

// A subreport of three rows after a caption (its report header, 300 high) and a heading (its page
// header, 260 high, whose text is 250 high), starting `room` twips above the end of the first
// page's body. The caption starts at kBodyBottom - room, the heading 300 below it, the rows 560
// below it.
TEST(PageFlow, RowsRunningOntoTheNextPageHaveTheirHeadingAboveThem) {
  struct Case {
    long room;
    bool headingOnFirstPage;  // the heading is drawn at the foot of the first page
    long rowsOnFirstPage;
    long nextRowY;            // the top of the first row on the second page
  };
  // On the second page the heading starts at the body's top (720) and the rows follow under it.
  // A heading never ends a page without its first row: where the row does not fit under it, the
  // heading goes on with the rows, whatever room it would find above the page's end.
  const Case cases[] = {
      {300, false, 0, 720 + 260},  // the page ends above the heading
      {540, false, 0, 720 + 260},  // the heading's text would show in the room above the page's end
      {550, false, 0, 720 + 260},  // the heading's text would end just at the page's end
      {555, false, 0, 720 + 260},  // the page would end in the blank foot of the heading
      {560, false, 0, 720 + 260},  // the heading's band would end at the page's end
      {810, false, 0, 720 + 260},  // the first row would end at the page's end: three rows move whole
  };
  // One case; a failed assertion ends only its own case.
  auto check = [](const Case& c) {
    test::TempHome home;
    auto r = Report::fromXml(
        PageHead(TitleThenRows(kBodyBottom - 720 - c.room), RowsSubreport(CaptionAndHeading(300, 260))),
        "foot.rpt");
    r->table(1).bind(Rows({"no", "a", "b"}, {{Value(1), Value(""), Value("")}}));
    BindSubreportRows(*r, "r", 3);
    auto doc = r->render();
    ASSERT_EQ(doc->pageCount(), 2);
    ExpectInsideTheBody(*doc);
    const Page &first = doc->page(0), &second = doc->page(1);
    EXPECT_EQ(Item(first, "Rows of the document").y, kBodyBottom - c.room);
    const auto headingsFirst = ItemsNamed(first, "Heading");
    ASSERT_EQ(headingsFirst.size(), c.headingOnFirstPage ? 1u : 0u);
    if (c.headingOnFirstPage) {
      EXPECT_EQ(headingsFirst[0]->y, kBodyBottom - c.room + 300);
    }
    const auto headingsSecond = ItemsNamed(second, "Heading");
    ASSERT_EQ(headingsSecond.size(), 1u);
    EXPECT_EQ(headingsSecond[0]->y, 720);
    for (long k = 1; k <= 3; ++k) {
      const std::string row = "r" + std::to_string(k);
      if (k <= c.rowsOnFirstPage) {
        EXPECT_EQ(Item(first, row).y, kBodyBottom - c.room + 560 + (k - 1) * 250) << row;
        EXPECT_TRUE(ItemsNamed(second, row).empty()) << row;
      } else {
        EXPECT_EQ(Item(second, row).y, c.nextRowY + (k - c.rowsOnFirstPage - 1) * 250) << row;
        EXPECT_TRUE(ItemsNamed(first, row).empty()) << row;
      }
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("room " + std::to_string(c.room));
    check(c);
  }
}

// A wrapping text over many pages, in two scripts and of lines of both kinds (a '\n' and a wrap),
// each in a font of its own size: every word prints once and in order, and each page's piece of
// the text, drawn as painting draws it, fits inside its box and its box inside the body. (A
// figure after a word in Devanagari is drawn in that script's font, so its line is a little
// taller there than at the start of a line.) The row after it starts right below its last line:
// the room each page leaves blank at its foot, where the next line did not fit, never makes the
// rest of the text run under the rows that follow, nor leaves a gap above them.
TEST(PageFlow, ALongTextOfTwoScriptsGoesOnPageByPageInsideTheBody) {
  test::TempHome home;
  std::string text;
  std::vector<std::string> words;
  for (int i = 1; i <= 400; ++i) {
    const std::string line = "तीन सौ रुपये " + std::to_string(i) + ".50 Paracetamol 500mg";
    text += (i > 1 ? (i % 3 ? " " : "\n") : "") + line;
    for (const std::string& w : Split(line, " ")) words.push_back(w);
  }
  for (const char* size : {"6.5", "8", "13"}) {
    SCOPED_TRACE(size);
    auto r = Report::fromXml(PageHead(std::string(R"(  <section kind="details" height="300">
    <field name="Name" left="0" top="0" width="2500" height="250" size=")") + size +
                                      R"(" wrap="1" grow="1">{doc.a}</field>
  </section>
)"), "scripts.rpt");
    r->table(1).bind(Rows({"no", "a", "b"}, {{Value(1), Value(text), Value("")}, {Value(2), Value("After"), Value("")}}));
    auto doc = r->render();
    ASSERT_GE(doc->pageCount(), 4);
    ExpectInsideTheBody(*doc);
    std::vector<std::string> printed;
    for (int p = 0; p < doc->pageCount(); ++p)
      for (const auto& it : doc->page(p).items) {
        if (it.band == static_cast<int>(SectionKind::PageFooter)) continue;
        if (it.text == "After") {
          // The last piece of the text ends on this page the band's foot above it: the band is
          // 300 high, its text 250.
          long above = 0;
          for (const auto& other : doc->page(p).items)
            if (&other != &it && other.band != static_cast<int>(SectionKind::PageFooter))
              above = std::max(above, other.y + other.h);
          EXPECT_EQ(it.y - above, 50) << "page " << p + 1;
        }
        QFont font(QString::fromStdString(it.font.family));
        font.setPixelSize(static_cast<int>(std::lround(it.font.size * 20)));
        const QRectF drawn = QFontMetricsF(font).boundingRect(
            QRectF(0, 0, it.w, 1e7), Qt::TextWordWrap | Qt::AlignLeft, QString::fromStdString(it.text));
        EXPECT_LE(std::ceil(drawn.height()), it.h) << "page " << p + 1;
        for (const std::string& line : Split(it.text, "\n"))
          for (const std::string& w : Split(line, " "))
            if (!w.empty()) printed.push_back(w);
      }
    words.push_back("After");
    EXPECT_EQ(printed, words);
    words.pop_back();
  }
}

}  // namespace page_flow_test
}  // namespace qz::report
