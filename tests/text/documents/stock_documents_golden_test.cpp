// Whole stock documents printed as text, byte for byte (golden files with the control bytes
// made visible). The figures follow from the rows below (a stock line's amount is quantity x
// rate; stock documents carry no discount and no tax):
//
// Hold 51 (12/01/2027, from MAIN to DAMAGED):
//   1 Paracetamol 100 + 10 free x 22.50 = 2250.00
//   2 Cough Syrup  12          x 80.00 =  960.00
//   amount 3210.00; totals row: two items, quantity 112 + free 10 = 122.
// Page of 30 lines, footer of 4. With the grid filled first (pageend 0): heading 5 + band 3 +
//   2 lines = 10; fill 30 - (10 + 4 + 1) = 15 (25), the DC2 at the end of the last fill line;
//   totals row 26; footer 30. Without it (pageend not set): the totals row follows the lines
//   (11), the footer (15), then blank lines to the foot of the page (30).
// Godown transfer 61 (12/01/2027, MAIN to SHOP), the same two lines in one table, its number
//   listed twice ("61,61"): printed once; the pack without a unit name (the transfer's query
//   reads the product alone); the transfer has no item count: the caption alone.
// Breakage 52, the hold's two lines, two copies: the same page twice.
// Shortages 53 (11/01/2027: 200 Cetirizine x 11.50 = 2300.00), 54 (12/01/2027: 30 + 3
//   Amoxicillin x 70.00 = 2100.00) and 55 (10/01/2027: 12 Cough Syrup x 80.00 = 960.00), listed
//   "54,53,55": they print by date and number, 55, 53, 54, each on a page of its own.
// Releases of N lines of 10 x 10.00 = 100.00 (pagewithoutheader 0, pageend 0): the page is full
//   when the lines + footer + 1 reach 30: after 17 lines (25) the continuation line "Pg: 1
//   Cont.. on Pg: 2" (26) and the footer (30); the next page the heading and band (8).
//   20 lines: 3 more (11), fill 30 - 16 = 14 (25), totals 26, footer 30; goods 2000.00.
//   17 lines: the last line ends at 25 and never announces a next page: no fill, the totals row
//   (26) and the footer (30); goods 1700.00.
// Surplus 56 without lines: heading and band (8), totals (9) with 0 items and quantity 0, the
//   footer (13), blank lines to 30.
#include <gtest/gtest.h>

#include <string>

#include "movement_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {
namespace stock_documents_golden_test {

const std::vector<MoveLine> kTwo = {{1, "PCM2611", 100, 10, 22.50, 35.00, 0},
                                    {3, "CSY2605", 12, 0, 80.00, 115.00, 0}};

std::vector<MoveLine> TenByTen(int count) {
  const char* batches[] = {"PCM2611", "AMX2603", "CSY2605", "CTZ2607"};
  std::vector<MoveLine> lines;
  for (int i = 0; i < count; ++i)
    lines.push_back({i % 4 + 1, batches[i % 4], 10, 0, 10.00, 20.00, 0});
  return lines;
}

struct Doc {
  int number;
  const char* date;
  std::vector<MoveLine> lines;
};

struct GoldenCase {
  std::string golden;
  const MoveTables* tables;
  Columns layout;  // over the movement layout
  std::vector<Doc> documents;
  std::string numbers;
  int16_t copies;
};

std::vector<GoldenCase> Cases() {
  // The grid filled before the totals row and the footer at the foot of the page.
  const Columns kFillFirst = {{"pageend", Value(0)}};
  return {
      {"hold_one_page.golden", &kHoldTables, kFillFirst, {{51, "2027-01-12", kTwo}}, "51", 1},
      {"transfer_one_page.golden", &kTransferTables, {}, {{61, "2027-01-12", kTwo}}, "61,61", 1},
      {"breakage_two_copies.golden", &kBreakageTables, {}, {{52, "2027-01-12", kTwo}}, "52", 2},
      {"shortage_batch_of_three.golden", &kShortageTables, {},
       {{53, "2027-01-11", {{4, "CTZ2607", 200, 0, 11.50, 18.00, 0}}},
        {54, "2027-01-12", {{2, "AMX2603", 30, 3, 70.00, 98.50, 0}}},
        {55, "2027-01-10", {{3, "CSY2605", 12, 0, 80.00, 115.00, 0}}}},
       "54,53,55", 1},
      {"release_two_pages.golden", &kReleaseTables, kFillFirst, {{57, "2027-01-12", TenByTen(20)}}, "57",
       1},
      {"release_last_line_fills_page.golden", &kReleaseTables, kFillFirst,
       {{58, "2027-01-12", TenByTen(17)}}, "58", 1},
      {"surplus_without_lines.golden", &kSurplusTables, {}, {{56, "2027-01-12", {}}}, "56", 1},
  };
}

TEST(StockDocumentGolden, EachCase) {
  for (const GoldenCase& c : Cases()) {
    SCOPED_TRACE(c.golden);
    MovementDocuments db;
    db.Layout("STK", *c.tables, c.layout);
    for (const Doc& d : c.documents) {
      if (c.tables == &kTransferTables)
        db.Transfer(d.number, d.date, "MAIN", "SHOP", d.lines);
      else
        db.StockDocument(*c.tables, d.number, 501, d.date, d.lines);
    }
    const MovementDocuments::Result r = db.Print(c.numbers, "STK", c.copies, *c.tables);
    EXPECT_TRUE(test::MatchesGolden("text_documents/" + c.golden, test::Visible(r.output)));
    EXPECT_FALSE(r.outputError.has_value());
    // The printer traces nothing but the number listed twice.
    std::string trace = r.trace;
    const std::string repeated =
        "PrintStockDocumentText: documents listed more than once print once: \"61\" (listed 2 "
        "times)";
    if (c.numbers == std::string("61,61")) {
      ASSERT_NE(trace.find(repeated), std::string::npos) << trace;
      trace.erase(trace.find(repeated), repeated.size());
    }
    EXPECT_EQ(trace.find("PrintStockDocumentText"), std::string::npos) << r.trace;
  }
}

}  // namespace stock_documents_golden_test
}  // namespace qz::text::testing
