// Content taller than what it stands beside or than a page: a block's total stays under its own
// block's last row whatever the listing beside it holds; a row of a block taller than a page
// breaks between the lines of its fields, each field going on on the next page, inside the body;
// a subreport heading under which a page has no room for a row prints once and the rows follow
// without it; what has no line to break at is traced by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "db/recordset.h"
#include "report/document.h"
#include "report/fit.h"
#include "paged_layouts.h"
#include "report/report.h"
#include "support/fixture.h"
#include "support/text_checks.h"

namespace qz::report {
namespace tall_content_test {

// A4 portrait, half-inch margins, a page footer of 300 twips: the body ends 720 + 300 twips above
// the paper's foot.
constexpr long kPaper = 16838;
constexpr long kBodyBottom = kPaper - 720 - 300;

using paged::Entries;
using paged::Page;

// The body's items of a document (the page footer left out) that reach below the body's end.
std::vector<std::string> PastTheBody(const Document& doc) {
  std::vector<std::string> out;
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const PlacedItem& it : doc.page(p).items)
      if (it.band != static_cast<int>(SectionKind::PageFooter) && it.y + it.h > kBodyBottom)
        out.push_back("page " + std::to_string(p + 1) + " " + it.name + " ends at " + std::to_string(it.y + it.h));
  return out;
}

// The items of a page that an object named `name` placed.
std::vector<const PlacedItem*> Named(const Document& doc, int page, const std::string& name) {
  std::vector<const PlacedItem*> out;
  for (const PlacedItem& it : doc.page(page).items)
    if (it.name == name) out.push_back(&it);
  return out;
}

// ---------------------------------------------------------------------------------------------
// A block's total under its own block.

// The summary of a note: the tax per account on the left (its total 70 twips under its rows'
// boxes), the bills adjusted on the right, and the amount in words under both.
std::string Summary() {
  return Page(R"(  <table name="doc">
    <field name="acc"/>
    <field name="tax"/>
    <field name="bill"/>
    <field name="amt"/>
  </table>
)",
              R"(  <section kind="details" height="1500">
    <text name="HAcc" left="0" top="310" width="2600" height="250" size="7" bold="1" block="tax" block-heading="1">Account</text>
    <field name="Acc" left="0" top="560" width="2600" height="250" size="7" wrap="1" grow="1" block="tax">{doc.acc}</field>
    <field name="Tax" left="3900" top="560" width="1200" height="250" size="7" align="right" wrap="1" grow="1" block="tax">{doc.tax}</field>
    <text name="TaxTotal" left="0" top="880" width="2600" height="250" size="7" bold="1" block="tax" block-total="1">Total</text>
    <text name="HBill" left="5500" top="310" width="1700" height="250" size="7" bold="1" block="bills" block-heading="1">Bill No.</text>
    <field name="Bill" left="5500" top="560" width="1700" height="250" size="7" wrap="1" grow="1" block="bills">{doc.bill}</field>
    <field name="Amt" left="8200" top="560" width="1200" height="250" size="7" align="right" wrap="1" grow="1" block="bills">{doc.amt}</field>
    <text name="Words" left="0" top="1150" width="9000" height="250" size="8">Rupees Only.</text>
  </section>
)");
}

// The lowest bottom of the items an object placed on the first page (0 when none).
long BottomOf(const Document& doc, const std::string& name) {
  long bottom = 0;
  for (const PlacedItem* it : Named(doc, 0, name)) bottom = std::max(bottom, it->y + it->h);
  return bottom;
}

TEST(TallContent, ABlocksTotalStandsUnderItsOwnLastRowWhateverStandsBesideIt) {
  struct Case {
    const char* name;
    int accounts, bills;
  };
  // In the layout the total stands 70 twips below the rows' boxes (810), the words 340 below.
  const Case cases[] = {
      {"few accounts beside many bills", 2, 30},
      {"many accounts beside few bills", 30, 2},
      {"one account beside as many bills", 1, 1},
      {"three accounts beside forty bills", 3, 40},
      {"accounts and no bills", 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempHome home;
    auto r = Report::fromXml(Summary(), "summary.rpt");
    r->table(1).bind(db::Recordset({"acc", "tax", "bill", "amt"},
                                   {{Value(Entries("CGST ", c.accounts)), Value(Entries("1", c.accounts)),
                                     Value(Entries("B-", c.bills)), Value(Entries("2", c.bills))}}));
    auto doc = r->render();
    ASSERT_EQ(doc->pageCount(), 1);
    const long taxRows = BottomOf(*doc, "Tax"), billRows = BottomOf(*doc, "Bill");
    const auto total = Named(*doc, 0, "TaxTotal");
    ASSERT_EQ(total.size(), 1u);
    // The total right under its own rows, as the layout sets it under their boxes.
    EXPECT_EQ(total[0]->y, taxRows + 70);
    // The words under the longer of the two listings and under the total.
    const auto words = Named(*doc, 0, "Words");
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0]->y, std::max(taxRows, billRows) + 340);
    EXPECT_GE(words[0]->y, total[0]->y + total[0]->h);
  }
}

// ---------------------------------------------------------------------------------------------
// A row of a block taller than a page.

// Bills adjusted: a block of bill numbers (wrapping in a box 1700 wide), dates and amounts, with
// its headings and its total, and a line after the band.
std::string Bills(const std::string& party = "") {
  return Page(R"(  <table name="doc">
    <field name="bill"/>
    <field name="date"/>
    <field name="amt"/>
    <field name="party"/>
  </table>
)",
              R"(  <section kind="details" height="1200">
    <text name="HBill" left="0" top="0" width="1700" height="250" size="7" bold="1" block="bills" block-heading="1">Bill No.</text>
    <text name="HAmt" left="4000" top="0" width="1200" height="250" size="7" bold="1" align="right" block="bills" block-heading="1">Adjusted</text>
    <field name="Bill" left="0" top="250" width="1700" height="250" size="7" wrap="1" grow="1" block="bills">{doc.bill}</field>
    <field name="Date" left="1800" top="250" width="900" height="250" size="7" block="bills">{doc.date}</field>
    <field name="Amt" left="4000" top="250" width="1200" height="250" size="7" align="right" format="0.00" block="bills">{doc.amt}</field>
)" + party + R"(    <text name="Total" left="0" top="600" width="1700" height="250" size="7" bold="1" block="bills" block-total="1">Total</text>
  </section>
  <section kind="report-footer" height="300">
    <text name="End" left="0" top="0" width="3000" height="250">End of bills</text>
  </section>
)");
}

// `n` words "<prefix>1" ... joined by blanks: a bill number far wider than its box.
std::string Words(const std::string& prefix, int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += (i > 1 ? " " : "") + prefix + std::to_string(i);
  return out;
}

// The words of the items an object placed, page by page, in order.
std::vector<std::string> WordsOf(const Document& doc, const std::string& name) {
  std::vector<std::string> out;
  for (int p = 0; p < doc.pageCount(); ++p) {
    std::vector<const PlacedItem*> items = Named(doc, p, name);
    std::stable_sort(items.begin(), items.end(), [](auto a, auto b) { return a->y < b->y; });
    for (const PlacedItem* it : items)
      for (const std::string& line : Split(it->text, "\n"))
        for (const std::string& w : Split(line, " "))
          if (!w.empty()) out.push_back(w);
  }
  return out;
}

// The lowest bottom of the rows of blocks on a page.
long BottomOfRows(const Document& doc, int page) {
  long bottom = 0;
  for (const PlacedItem& it : doc.page(page).items)
    if (it.block && it.blockRow >= 0) bottom = std::max(bottom, it.y + it.h);
  return bottom;
}

// The pages an object's items stand on.
std::set<int> PagesOf(const Document& doc, const std::string& name) {
  std::set<int> out;
  for (int p = 0; p < doc.pageCount(); ++p)
    if (!Named(doc, p, name).empty()) out.insert(p);
  return out;
}

std::vector<std::string> Expected(const std::vector<std::pair<std::string, int>>& lists) {
  std::vector<std::string> out;
  for (const auto& [prefix, n] : lists)
    for (const std::string& w : Split(Words(prefix, n), " ")) out.push_back(w);
  return out;
}

TEST(TallContent, ABlockRowTallerThanAPageBreaksBetweenItsLines) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> bills;  // per row: its bill number's words
    std::vector<std::pair<std::string, int>> party;  // per row: a second long field ("" none)
    int tallRow;                                      // the row taller than a page
  };
  // A bill number of 900 words ("w1" ... "w900", about 4,400 characters) takes some 180 lines of
  // 7 points in its box: more than a page's body.
  const Case cases[] = {
      {"the tall row after a short one", {{"a", 1}, {"w", 900}, {"z", 1}}, {}, 1},
      {"the tall row first", {{"w", 900}, {"z", 1}}, {}, 0},
      {"the tall row last", {{"a", 1}, {"b", 1}, {"w", 900}}, {}, 2},
      {"two long fields in the tall row", {{"a", 1}, {"w", 900}, {"z", 1}}, {{"", 0}, {"p", 500}, {"", 0}}, 1},
  };
  // One case; a failed assertion ends only its own case.
  auto check = [](const Case& c) {
    test::TempHome home;
    const bool party = !c.party.empty();
    auto r = Report::fromXml(
        Bills(party ? R"(    <field name="Party" left="2800" top="250" width="1100" height="250" size="7" wrap="1" grow="1" block="bills">{doc.party}</field>
)"
                    : ""),
        "bills.rpt");
    std::string bill, date, amt, names;
    for (size_t k = 0; k < c.bills.size(); ++k) {
      bill += (k ? "\n" : "") + Words(c.bills[k].first, c.bills[k].second);
      date += (k ? "\n" : "") + std::to_string(10 + k) + "/12/26";
      amt += (k ? "\n" : "") + std::to_string(100 * (k + 1));
      if (party) names += (k ? "\n" : "") + (c.party[k].second ? Words(c.party[k].first, c.party[k].second) : "-");
    }
    r->table(1).bind(db::Recordset({"bill", "date", "amt", "party"},
                                   {{Value(bill), Value(date), Value(amt), Value(names)}}));
    auto doc = r->render();
    ASSERT_GE(doc->pageCount(), 2);
    // Nothing over the page footer or off the paper.
    EXPECT_EQ(PastTheBody(*doc), std::vector<std::string>{});
    // Every word once and in order.
    EXPECT_EQ(WordsOf(*doc, "Bill"), Expected(c.bills));
    if (party) {
      std::vector<std::string> want;
      for (const auto& [prefix, n] : c.party)
        for (const std::string& w : n ? Split(Words(prefix, n), " ") : std::vector<std::string>{"-"})
          want.push_back(w);
      EXPECT_EQ(WordsOf(*doc, "Party"), want);
    }
    // The short fields of every row once; those of the tall row on the page where it begins,
    // beside its first lines.
    std::vector<std::string> dates, amounts;
    for (size_t k = 0; k < c.bills.size(); ++k) {
      dates.push_back(std::to_string(10 + k) + "/12/26");
      amounts.push_back(std::to_string(100 * (k + 1)) + ".00");
    }
    EXPECT_EQ(WordsOf(*doc, "Date"), dates);
    EXPECT_EQ(WordsOf(*doc, "Amt"), amounts);
    int tallPage = -1;
    long tallTop = 0;
    for (int p = 0; p < doc->pageCount() && tallPage < 0; ++p)
      for (const PlacedItem* it : Named(*doc, p, "Bill"))
        if (it->blockRow == c.tallRow) {
          tallPage = p;
          tallTop = it->y;
        }
    ASSERT_GE(tallPage, 0);
    // It begins where the page holding the row before it ends: no page would hold it whole. (The
    // last row is kept with the total, a kept piece of its own.)
    if (c.tallRow + 1 < static_cast<int>(c.bills.size())) {
      EXPECT_EQ(tallPage, 0);
    }
    for (const char* part : {"Date", "Amt"}) {
      bool beside = false;
      for (const PlacedItem* it : Named(*doc, tallPage, part))
        beside = beside || (it->blockRow == c.tallRow && it->y == tallTop);
      EXPECT_TRUE(beside) << part;
    }
    // The row runs on over the pages after it, each piece of it one row there: its parts on one
    // top, as tall as each other.
    const std::vector<FitProblem> problems = CheckFit(*doc);
    for (const FitProblem& f : problems)
      EXPECT_NE(f.kind, FitProblem::Kind::RowsApart)
          << f.name << " and " << f.otherName << " of row " << f.row << ", pages " << f.page + 1 << " and "
          << f.otherPage + 1;
    // What follows the tall row starts under its last line.
    const std::set<int> billPages = PagesOf(*doc, "Bill");
    const int last = *billPages.rbegin();
    EXPECT_GE(last, tallPage + 1);
    long tallBottom = 0;
    for (const PlacedItem* it : Named(*doc, last, "Bill"))
      if (it->blockRow == c.tallRow) tallBottom = std::max(tallBottom, it->y + it->h);
    for (const PlacedItem* it : Named(*doc, last, "Bill")) {
      if (it->blockRow > c.tallRow) {
        EXPECT_GE(it->y, tallBottom) << it->text;
      }
    }
    const auto total = Named(*doc, doc->pageCount() - 1, "Total");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_GE(total[0]->y, BottomOfRows(*doc, doc->pageCount() - 1));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    check(c);
  }
}

// ---------------------------------------------------------------------------------------------
// A subreport heading with no room for a row under it.

// A purchase whose page header (the supplier's long address) is `header` twips tall, then the
// goods returned: a subreport with its caption, its heading (a band of 520 twips) and a row of
// 250 twips per product.
std::string Returns(long header) {
  return Page(R"(  <table name="doc">
    <field name="no"/>
  </table>
)",
              R"(  <section kind="page-header" height=")" + std::to_string(header) + R"(">
    <text name="Supplier" left="0" top="0" width="5000" height="250">Supplier's address</text>
  </section>
  <section kind="details" height="800" keep-together="0">
    <subreport name="Returned" left="0" top="0" width="6000" height="500" subreport="returns">
      <link field="{item.no}" value="{doc.no}"/>
    </subreport>
  </section>
  <section kind="report-footer" height="300">
    <text name="End" left="0" top="0" width="3000" height="250">End</text>
  </section>
)",
              R"(  <subreport name="returns">
    <table name="item">
      <field name="no"/>
      <field name="name"/>
    </table>
    <section kind="report-header" height="300">
      <text name="Caption" left="0" top="0" width="4000" height="250">Goods returned</text>
    </section>
    <section kind="page-header" height="520">
      <text name="Heading" left="0" top="0" width="3000" height="250">Product</text>
    </section>
    <section kind="details" height="250">
      <field name="Row" left="0" top="0" width="3000" height="250">{item.name}</field>
    </section>
  </subreport>
)");
}

TEST(TallContent, ASubreportHeadingWithNoRoomForARowPrintsOnceAndTheRowsFollow) {
  struct Case {
    const char* name;
    long room;      // the body's height on every page
    int rows;
    bool repeated;  // the heading stands over the rows on every page
  };
  const Case cases[] = {
      {"the heading's band fits, a row under it does not", 600, 12, false},
      {"the heading's band is taller than the body", 400, 12, false},
      {"room for the heading and a row", 1100, 12, true},
  };
  // One case; a failed assertion ends only its own case.
  auto check = [](const Case& c) {
    test::TempHome home;
    auto r = Report::fromXml(Returns(kBodyBottom - 720 - c.room), "returns.rpt");
    r->table(1).bind(db::Recordset({"no"}, {{Value(1)}}));
    std::vector<std::vector<Value>> items;
    for (int i = 1; i <= c.rows; ++i) items.push_back({Value(1), Value("r" + std::to_string(i))});
    r->openSubreport("returns").table(1).bind(db::Recordset({"no", "name"}, items));
    auto doc = r->render();
    // At most a page per row, the caption's, the heading's and the end's.
    ASSERT_LE(doc->pageCount(), c.rows + 3);
    EXPECT_EQ(PastTheBody(*doc), std::vector<std::string>{});
    std::vector<std::string> rows, want;
    int headings = 0, pagesWithRows = 0;
    for (int p = 0; p < doc->pageCount(); ++p) {
      const auto onPage = Named(*doc, p, "Row");
      for (const PlacedItem* it : onPage) rows.push_back(it->text);
      pagesWithRows += onPage.empty() ? 0 : 1;
      const auto heading = Named(*doc, p, "Heading");
      headings += static_cast<int>(heading.size());
      // A heading stands above every row of its page.
      for (const PlacedItem* h : heading)
        for (const PlacedItem* it : onPage) EXPECT_LT(h->y, it->y) << "page " << p + 1;
    }
    for (int i = 1; i <= c.rows; ++i) want.push_back("r" + std::to_string(i));
    EXPECT_EQ(rows, want);
    EXPECT_EQ(headings, c.repeated ? pagesWithRows : 1);
    EXPECT_EQ(Named(*doc, doc->pageCount() - 1, "End").size(), 1u);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    check(c);
  }
}

// ---------------------------------------------------------------------------------------------
// What no page holds and no line break cuts.

// A bar code taller than a page has no line to break at: it is drawn from the top of a page of
// its own, and the trace says so once, naming it.
TEST(TallContent, WhatHasNoLineToBreakAtIsTracedByName) {
  test::TempHome home;
  auto r = Report::fromXml(Page(R"(  <table name="doc">
    <field name="code"/>
  </table>
)",
                                R"(  <section kind="details" height="600">
    <text name="Before" left="0" top="0" width="3000" height="250">Before</text>
  </section>
  <section kind="report-footer" height="20500">
    <barcode name="Huge" left="0" top="0" width="9000" height="20500">{doc.code}</barcode>
    <barcode name="Huge2" left="0" top="0" width="9000" height="20500">{doc.code}</barcode>
  </section>
)"),
                           "huge.rpt");
  r->table(1).bind(db::Recordset({"code"}, {{Value("8901234567890")}}));
  auto doc = r->render();
  ASSERT_EQ(doc->pageCount(), 2);
  EXPECT_EQ(Named(*doc, 1, "Huge").size(), 1u);
  const std::string trace = test::ReadFile(TraceFilePath());
  EXPECT_EQ(test::Count(trace, "Report pages: object Huge is taller than a page and has no line to break at; it is "
                               "drawn past the page's body."),
            1u)
      << trace;
  EXPECT_EQ(test::Count(trace, "taller than a page"), 1u) << trace;
}
}  // namespace tall_content_test
}  // namespace qz::report
