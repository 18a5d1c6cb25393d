// The room a band's columns take: a listing without rows (a block whose fields hold no line, a
// subreport without rows) goes with its headings and the room above it, and what stands under it
// moves up; an object moves down by the growth of what stands above it in its own column, one
// under two columns by the larger; two blocks side by side break across pages each at its own
// rows, both going on on the next page under their repeated headings.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "db/recordset.h"
#include "report/document.h"
#include "report/fit.h"
#include "paged_layouts.h"
#include "report/report.h"
#include "support/fixture.h"

namespace qz::report {
namespace columns_test {

// A4 portrait, half-inch margins, a page footer of 300 twips: the body runs from 720 to 15818.
constexpr long kBodyTop = 720, kBodyBottom = 16838 - 720 - 300;

using paged::Entries;
using paged::Page;

// The items an object placed, page by page.
std::vector<std::pair<int, const PlacedItem*>> Placed(const Document& doc, const std::string& name) {
  std::vector<std::pair<int, const PlacedItem*>> out;
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const PlacedItem& it : doc.page(p).items)
      if (it.name == name) out.emplace_back(p, &it);
  return out;
}

const PlacedItem& One(const Document& doc, const std::string& name) {
  const auto on = Placed(doc, name);
  if (on.size() != 1) throw std::runtime_error(name + " prints " + std::to_string(on.size()) + " times");
  return *on.front().second;
}

// ---------------------------------------------------------------------------------------------
// A listing without rows.

// A summary band of 2000 twips: the caption "Summary" (0 to 250), under it the bills, a block
// (its heading "Bills" 400 to 650, its field 650 to 900) or a subreport (400 to 900: its report
// header "Bills" and a row of 250 each), and under them "After" (1000 to 1250), all in the left
// column (0 to 3000); with `side`, "Side" in a column of its own (5000 to 8000, 1500 to 1750). The
// band "Next" follows.
std::string Summary(bool subreport, bool side) {
  const std::string bills =
      subreport ? R"(    <subreport name="Bills" left="0" top="400" width="3000" height="500" subreport="bills"/>
)"
                : R"(    <text name="Heading" left="0" top="400" width="3000" height="250" block="bills" block-heading="1">Bills</text>
    <field name="Bill" left="0" top="650" width="3000" height="250" block="bills">{doc.bills}</field>
)";
  return Page(R"(  <table name="doc">
    <field name="bills"/>
  </table>
)",
              R"(  <section kind="details" height="2000">
    <text name="Caption" left="0" top="0" width="3000" height="250">Summary</text>
)" + bills + R"(    <text name="After" left="0" top="1000" width="3000" height="250">After</text>
)" + (side ? R"(    <text name="Side" left="5000" top="1500" width="3000" height="250">Side</text>
)"
           : "") +
                  R"(  </section>
  <section kind="report-footer" height="300">
    <text name="Next" left="0" top="0" width="3000" height="250">Next</text>
  </section>
)",
              R"(  <subreport name="bills">
    <table name="item">
      <field name="name"/>
    </table>
    <section kind="report-header" height="250">
      <text name="Heading" left="0" top="0" width="3000" height="250">Bills</text>
    </section>
    <section kind="details" height="250">
      <field name="Bill" left="0" top="0" width="3000" height="250">{item.name}</field>
    </section>
  </subreport>
)");
}

TEST(Columns, AListingWithoutRowsTakesNoRoom) {
  struct Case {
    const char* what;
    bool subreport, side;
    int bills;
    long after, next;  // their tops on the band (720 on the page); -1: under the last bill
  };
  // Without rows the bills give back 650 twips (from the caption's foot at 250 to the foot of
  // their boxes at 900): "After" keeps its 100 below what now stands above it; the band ends its
  // 750 below "After" (2000 - 1250), or at its height where "Side" still stands at 1500.
  const Case cases[] = {
      {"a block of two rows", false, false, 2, -1, -1},
      {"a block without rows", false, false, 0, 350, 350 + 250 + 750},
      {"a block without rows beside a longer column", false, true, 0, 350, 2000},
      {"a subreport of two rows", true, false, 2, 1250, 2250},
      {"a subreport without rows", true, false, 0, 350, 350 + 250 + 750},
      {"a subreport without rows beside a longer column", true, true, 0, 350, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempHome home;
    auto r = Report::fromXml(Summary(c.subreport, c.side), "summary.rpt");
    r->table(1).bind(db::Recordset({"bills"}, {{Value(Entries("B-", c.bills))}}));
    if (c.subreport) {
      std::vector<std::vector<Value>> rows;
      for (int i = 1; i <= c.bills; ++i) rows.push_back({Value("B-" + std::to_string(i))});
      r->openSubreport("bills").table(1).bind(db::Recordset({"name"}, rows));
    }
    auto doc = r->render();
    ASSERT_EQ(doc->pageCount(), 1);
    const auto bills = Placed(*doc, "Bill");
    const auto heading = Placed(*doc, "Heading");
    ASSERT_EQ(bills.size(), static_cast<size_t>(c.bills));
    EXPECT_EQ(heading.size(), c.bills ? 1u : 0u) << "the heading prints with its rows only";
    const PlacedItem& after = One(*doc, "After");
    const PlacedItem& next = One(*doc, "Next");
    if (c.after >= 0) {
      EXPECT_EQ(after.y, kBodyTop + c.after);
      EXPECT_EQ(next.y, kBodyTop + c.next);
    } else {
      // A block's rows keep the distance of their boxes to "After" (100) and the band its foot.
      const PlacedItem& last = *bills.back().second;
      EXPECT_EQ(after.y, last.y + last.h + 100);
      EXPECT_EQ(next.y, after.y + 250 + 750);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Columns.

// The table of the column tests: a document's accounts and bills, each a list of entries.
constexpr const char* kAccountsAndBills = R"(  <table name="doc">
    <field name="accounts"/>
    <field name="bills"/>
  </table>
)";

// Two blocks side by side, the accounts (0 to 3000) and the bills (5000 to 8000), each a field of
// one row's box (0 to 250); under each a text of its own 50 below ("LeftBelow", "RightBelow",
// 300 to 550), and "Across" under both (0 to 8000, 700 to 950): 150 below them.
std::string Columns() {
  return Page(kAccountsAndBills,
              R"(  <section kind="details" height="1000">
    <field name="Account" left="0" top="0" width="3000" height="250" block="accounts">{doc.accounts}</field>
    <field name="Bill" left="5000" top="0" width="3000" height="250" block="bills">{doc.bills}</field>
    <text name="LeftBelow" left="0" top="300" width="3000" height="250">Under the accounts</text>
    <text name="RightBelow" left="5000" top="300" width="3000" height="250">Under the bills</text>
    <text name="Across" left="0" top="700" width="8000" height="250">Under both</text>
  </section>
)");
}

long LastRowBottom(const Document& doc, const std::string& name) {
  const auto rows = Placed(doc, name);
  return rows.empty() ? 0 : rows.back().second->y + rows.back().second->h;
}

TEST(Columns, WhatStandsUnderAColumnMovesWithItOnly) {
  struct Case {
    const char* what;
    int accounts, bills;
  };
  const Case cases[] = {
      {"few accounts beside many bills", 1, 12},
      {"many accounts beside few bills", 12, 1},
      {"as many of each", 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempHome home;
    auto r = Report::fromXml(Columns(), "columns.rpt");
    r->table(1).bind(db::Recordset({"accounts", "bills"}, {{Value(Entries("A-", c.accounts)), Value(Entries("B-", c.bills))}}));
    auto doc = r->render();
    ASSERT_EQ(doc->pageCount(), 1);
    const long accounts = LastRowBottom(*doc, "Account"), bills = LastRowBottom(*doc, "Bill");
    EXPECT_EQ(One(*doc, "LeftBelow").y, accounts + 50);
    EXPECT_EQ(One(*doc, "RightBelow").y, bills + 50);
    EXPECT_EQ(One(*doc, "Across").y, std::max(accounts, bills) + 50 + 250 + 150);
  }
}

// Objects set on one line stay on one line as far as a text growing above one of them moves it:
// "For <company>" (6000 to 10000, 0 to 250) takes two lines, and "Authorised Signatory" under it
// (600) moves down as far, and "Receiver's signature" beside it (0 to 4000) with it.
TEST(Columns, ObjectsOnOneLineStayOnOneLine) {
  test::TempHome home;
  auto r = Report::fromXml(Page(R"(  <table name="doc">
    <field name="company"/>
  </table>
)",
                                R"(  <section kind="details" height="900">
    <text name="Signature" left="6000" top="0" width="4000" height="250" wrap="1" grow="1">For {doc.company}</text>
    <text name="Signatory" left="6000" top="600" width="4000" height="250">Authorised Signatory</text>
    <text name="Receiver" left="0" top="600" width="4000" height="250">Receiver's signature</text>
  </section>
)"),
                           "sign.rpt");
  r->table(1).bind(db::Recordset({"company"}, {{Value("SHREE SIDDHIVINAYAK PHARMACEUTICAL DISTRIBUTORS")}}));
  auto doc = r->render();
  const PlacedItem& signature = One(*doc, "Signature");
  ASSERT_GT(signature.h, 250) << "the company's name takes two lines";
  EXPECT_EQ(One(*doc, "Signatory").y, signature.y + signature.h + 350);
  EXPECT_EQ(One(*doc, "Receiver").y, One(*doc, "Signatory").y);
}

// ---------------------------------------------------------------------------------------------
// Two blocks side by side across a page.

// After a report header of 12000 twips (the body's 3098 left), a band that may break: the accounts
// (0 to 3000: their heading 0 to 250, their rows from 250) and beside them the bills (5000 to 8000:
// heading 100 to 350, rows from 350), rows of 10 points, so that the rows of the two stand
// staggered and no line of the page parts both between rows.
std::string Staggered() {
  return Page(kAccountsAndBills,
              R"(  <section kind="report-header" height="12000"/>
  <section kind="details" height="700" keep-together="0">
    <text name="HAccount" left="0" top="0" width="3000" height="250" block="accounts" block-heading="1">Account</text>
    <field name="Account" left="0" top="250" width="3000" height="250" block="accounts">{doc.accounts}</field>
    <text name="HBill" left="5000" top="100" width="3000" height="250" block="bills" block-heading="1">Bill</text>
    <field name="Bill" left="5000" top="350" width="3000" height="250" block="bills">{doc.bills}</field>
  </section>
)");
}

TEST(Columns, BlocksSideBySideBreakEachAtItsOwnRows) {
  test::TempHome home;
  auto r = Report::fromXml(Staggered(), "staggered.rpt");
  r->table(1).bind(db::Recordset({"accounts", "bills"}, {{Value(Entries("A-", 20)), Value(Entries("B-", 30))}}));
  auto doc = r->render();
  ASSERT_EQ(doc->pageCount(), 2);
  for (const auto& [name, prefix, count] : {std::tuple{"Account", "A-", 20}, std::tuple{"Bill", "B-", 30}}) {
    SCOPED_TRACE(name);
    const auto rows = Placed(*doc, name);
    ASSERT_EQ(rows.size(), static_cast<size_t>(count));
    std::map<int, int> perPage;
    for (size_t k = 0; k < rows.size(); ++k) {
      const auto& [page, it] = rows[k];
      ++perPage[page];
      EXPECT_EQ(it->text, prefix + std::to_string(k + 1));
      EXPECT_LE(it->y + it->h, kBodyBottom);
      if (k > 0 && rows[k - 1].first == page) {
        EXPECT_EQ(it->y, rows[k - 1].second->y + rows[k - 1].second->h);
      }
    }
    // Each block begins on the first page and fills it: the room left under its last row there is
    // less than a row; the rest goes on on the next page.
    ASSERT_EQ(perPage.size(), 2u);
    const auto& [lastPage, last] = rows[perPage[0] - 1];
    EXPECT_EQ(lastPage, 0);
    EXPECT_LT(kBodyBottom - (last->y + last->h), last->h);
    EXPECT_GE(perPage[0], 10);
  }
  // On the next page each block's rows stand under its heading, repeated.
  for (const char* heading : {"HAccount", "HBill"}) {
    const auto on = Placed(*doc, heading);
    ASSERT_EQ(on.size(), 2u) << heading;
    EXPECT_EQ(on[1].first, 1) << heading;
    EXPECT_EQ(on[1].second->y, kBodyTop) << heading;
  }
  std::string problems;
  for (const FitProblem& f : CheckPageBreaks(*doc)) problems += DescribeFit(f) + "\n";
  EXPECT_EQ(problems, "");
}

}  // namespace columns_test
}  // namespace qz::report
