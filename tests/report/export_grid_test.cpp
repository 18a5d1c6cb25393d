// The cell grid the spreadsheet and word-processor exports write: columns from the boxes' edges,
// rows from their tops, a cell per field that never overlaps another, blocks of rows as rows,
// and the numbers a sheet keeps as numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "report/document.h"
#include "report/export_grid.h"
#include "placed_items.h"

namespace qz::report {
namespace export_grid_test {

using namespace placed;

Document OnePage(std::vector<PlacedItem> items) {
  Page page;
  page.width = 11906;
  page.height = 16838;
  page.items = std::move(items);
  return Document({std::move(page)});
}

const GridCell& CellOf(const Grid& g, const std::string& text) {
  for (const GridCell& c : g.cells)
    if (c.text == text) return c;
  static const GridCell none;
  ADD_FAILURE() << "no cell \"" << text << "\"";
  return none;
}

// The left and right edges of a cell on the page.
std::pair<long, long> Edges(const Grid& g, const GridCell& c) { return {g.left(c.col0), g.right(c.col1)}; }

TEST(ExportGrid, EveryFieldSpansItsBoxAndNoCellsOverlap) {
  const Grid g = BuildGrid(OnePage({
                               // a title across the page and a caption at its right end
                               Text(567, 567, 10772, 400, "TAX INVOICE", Align::Center),
                               Text(8339, 567, 3000, 250, "ORIGINAL", Align::Right),
                               // an address of three lines beside three lines of its own
                               Text(567, 1200, 5000, 690, "Cipla Ltd\nLower Parel\nMUMBAI"),
                               Text(6500, 1200, 4839, 230, "Entry No: P-900"),
                               Text(6500, 1430, 4839, 230, "Date: 22/12/2026"),
                               Text(6500, 1660, 4839, 230, "Place: Maharashtra"),
                               // a line whose left edge lies within the snap of the address's
                               Text(580, 2000, 3000, 230, "Paracetamol 500mg Tab"),
                               Figure(3580, 2000, 1000, 230, 2000, "2000.00"),
                           }),
                           {}, 0);
  ASSERT_EQ(g.rows.size(), 5u);
  EXPECT_EQ(g.rows[0].top, 567);
  EXPECT_EQ(g.rows[0].height, 1200 - 567);
  EXPECT_EQ(g.rows[4].top, 2000);
  EXPECT_EQ(g.rows[4].height, 230);  // the page's last row: as far as its cells reach
  // The title ends where the caption begins.
  EXPECT_EQ(Edges(g, CellOf(g, "TAX INVOICE")), (std::pair<long, long>{567, 8339}));
  EXPECT_EQ(Edges(g, CellOf(g, "ORIGINAL")), (std::pair<long, long>{8339, 11339}));
  // The address covers the rows of the three lines beside it.
  const GridCell& address = CellOf(g, "Cipla Ltd\nLower Parel\nMUMBAI");
  EXPECT_EQ(address.row0, 1u);
  EXPECT_EQ(address.row1, 3u);
  EXPECT_EQ(CellOf(g, "Place: Maharashtra").row0, 3u);
  // 580 is within the snap of 567: one column edge.
  EXPECT_EQ(Edges(g, CellOf(g, "Paracetamol 500mg Tab")).first, 567);
  EXPECT_EQ(Edges(g, CellOf(g, "2000.00")), (std::pair<long, long>{3580, 4580}));
  for (size_t i = 0; i < g.cells.size(); ++i)
    for (size_t j = i + 1; j < g.cells.size(); ++j) {
      const GridCell &a = g.cells[i], &b = g.cells[j];
      const bool rows = a.row0 <= b.row1 && b.row0 <= a.row1;
      const bool cols = a.col0 <= b.col1 && b.col0 <= a.col1;
      EXPECT_FALSE(rows && cols) << a.text << " / " << b.text;
    }
}

TEST(ExportGrid, ACellStopsAboveACellThatStartsInItsColumns) {
  const Grid g = BuildGrid(OnePage({
                               Text(567, 1000, 3000, 700, "Line one\nLine two\nLine three"),
                               Text(4000, 1000, 2000, 230, "Right 1"),
                               Text(4000, 1230, 2000, 230, "Right 2"),
                               // starts under the text's second line, in its columns
                               Text(1500, 1460, 2000, 230, "Below"),
                           }),
                           {}, 0);
  EXPECT_EQ(CellOf(g, "Line one\nLine two\nLine three").row1, 1u);
  EXPECT_EQ(CellOf(g, "Below").row0, 2u);
}

// A cell stopped above a cell that starts within its columns covers fewer rows than its box. Its
// rows together still hold its text (at least its lines at its font's size): the row it ends on
// grows, the rows above keep their distance, and the page reaches that much lower. A cell that
// holds its text leaves the rows as they are.
TEST(ExportGrid, ACellsRowsAreNeverLowerThanItsText) {
  struct Case {
    const char* name;
    std::vector<PlacedItem> items;
    const char* text;  // the cell looked at
    int lines;         // its lines
    long grown;        // at least this much added to the page's rows (0: nothing)
  };
  const Case cases[] = {
      {"a title overlapped by its copy title three points lower",
       {Text(0, 600, 10772, 300, "CLAIM", Align::Center, 12, true),
        Text(6800, 660, 3972, 230, "ORIGINAL", Align::Right, 8, true), Text(0, 1000, 6500, 260, "Claim on")},
       "CLAIM", 1, 12 * 20 - 60},
      {"an address stopped by a field that starts under its second line",
       {Text(567, 1000, 3000, 700, "Line one\nLine two\nLine three"), Text(4000, 1000, 2000, 230, "Right 1"),
        Text(4000, 1230, 2000, 230, "Right 2"), Text(1500, 1460, 2000, 230, "Below")},
       "Line one\nLine two\nLine three", 3, 3 * 8 * 20 - 460},
      {"a title whose copy title starts in its own row",
       {Text(0, 600, 10772, 300, "CLAIM", Align::Center, 12, true),
        Text(6800, 610, 3972, 230, "ORIGINAL", Align::Right, 8, true), Text(0, 1000, 6500, 260, "Claim on")},
       "CLAIM", 1, 0},
      {"an address over the rows of the fields beside it",
       {Text(567, 1200, 5000, 690, "Cipla Ltd\nLower Parel\nMUMBAI"), Text(6500, 1200, 4839, 230, "Entry No"),
        Text(6500, 1430, 4839, 230, "Date"), Text(6500, 1660, 4839, 230, "Place")},
       "Cipla Ltd\nLower Parel\nMUMBAI", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Document doc = OnePage(c.items);
    const Grid g = BuildGrid(doc, {}, 0);
    const GridCell& cell = CellOf(g, c.text);
    long rows = 0;
    for (size_t r = cell.row0; r <= cell.row1; ++r) rows += g.rows[r].height;
    const double size = cell.item ? cell.item->font.size : 0;
    EXPECT_GE(rows, static_cast<long>(c.lines * size * 20));
    for (size_t r = 0; r + 1 < g.rows.size(); ++r) {
      if (r == cell.row1) continue;
      EXPECT_EQ(g.rows[r].height, g.rows[r + 1].top - g.rows[r].top) << "row " << r;
    }
    // The page's last row reaches as far as its cells; what the cell's row took is added below.
    long below = 0;
    for (const PlacedItem& it : c.items) below = std::max(below, it.y + it.h);
    const long grown = g.extent().bottom - below;
    if (c.grown == 0) {
      EXPECT_EQ(grown, 0);
    } else {
      EXPECT_GE(grown, c.grown);
    }
  }
}

TEST(ExportGrid, TwoFieldsAtOneRowAndColumnShareACellOrFollowEachOther) {
  const Grid g = BuildGrid(OnePage({
                               Text(567, 1000, 1000, 230, "one"),
                               Text(567, 1000, 1000, 230, "two"),
                               Text(567, 2000, 1000, 230, "first"),
                               Text(567, 2000, 3000, 230, "reaching further"),
                           }),
                           {}, 0);
  EXPECT_TRUE(CellOf(g, "one two").shared);
  // The one that reaches further keeps its columns beyond the other's.
  EXPECT_EQ(Edges(g, CellOf(g, "first")), (std::pair<long, long>{567, 1567}));
  EXPECT_EQ(Edges(g, CellOf(g, "reaching further")), (std::pair<long, long>{1567, 3567}));
}

// A figure in a box narrower than its text (with the reader's padding) takes the free columns on
// its left, so that it keeps its right edge; where the left is taken it takes the right; a text
// that wraps keeps its box.
TEST(ExportGrid, ATextThatDoesNotFitTakesTheFreeColumnsBesideIt) {
  const long wide = TextWidth(FontSpec{"DejaVu Sans", 8}, "386093.92");
  const Grid g = BuildGrid(OnePage({
                               Text(567, 1000, 2000, 230, "Bill amount"),
                               Text(2567, 1000, 1000, 230, "paid"),
                               Figure(4567, 1000, 500, 230, 386093.92, "386093.92"),
                               // the neighbours of the second figure leave it no room on its left
                               Text(567, 1300, 4000, 230, "Goods total"),
                               Figure(4567, 1300, 500, 230, 386093.92, "386093.92"),
                               Text(6000, 1300, 1000, 230, "next"),
                               Wrapping(Text(567, 1600, 500, 460, "a wrapping name")),
                               Text(4567, 2500, 3000, 230, "edges"),
                           }),
                           {}, 120);
  std::vector<const GridCell*> figures;
  for (const GridCell& c : g.cells)
    if (c.text == "386093.92") figures.push_back(&c);
  ASSERT_EQ(figures.size(), 2u);
  auto [left0, right0] = Edges(g, *figures[0]);
  EXPECT_EQ(right0, 5067);
  EXPECT_GE(right0 - left0, wide + 120);
  EXPECT_GE(left0, 3567);  // not over the text on its left
  auto [left1, right1] = Edges(g, *figures[1]);
  EXPECT_EQ(left1, 4567);
  EXPECT_GE(right1 - left1, wide + 120);
  EXPECT_LE(right1, 6000);
  EXPECT_EQ(Edges(g, CellOf(g, "a wrapping name")), (std::pair<long, long>{567, 1067}));
}

// The rows of a block (the engine gives each row's fields one top and one height) are grid rows,
// a cell per field, also where a block beside it has rows of other heights.
TEST(ExportGrid, TheRowsOfABlockAreRowsOfTheGrid) {
  std::vector<PlacedItem> items;
  for (auto row : {BlockRow(1, -1, 1000, 230, {Text(567, 0, 2200, 0, "Account"),
                                               Text(2767, 0, 1100, 0, "Taxable", Align::Right)}),
                   BlockRow(1, 0, 1230, 400, {Wrapping(Text(567, 0, 2200, 0, "CENTRAL GOODS AND SERVICES TAX PAYABLE")),
                                              Figure(2767, 0, 1100, 0, 3600, "3600.00")}),
                   BlockRow(1, 1, 1630, 400, {Wrapping(Text(567, 0, 2200, 0, "STATE GOODS AND SERVICES TAX PAYABLE")),
                                              Figure(2767, 0, 1100, 0, 3600, "3600.00")}),
                   // a block beside it whose rows start 70 twips lower
                   BlockRow(2, 0, 1300, 400, {Wrapping(Text(5000, 0, 1500, 0, "DBT-DN/MET/2026-27/GST/000029")),
                                              Figure(6500, 0, 1300, 0, 1120, "1120.00")})})
    items.insert(items.end(), row.begin(), row.end());
  const Grid g = BuildGrid(OnePage(items), {}, 0);
  const GridCell& cgst = CellOf(g, "CENTRAL GOODS AND SERVICES TAX PAYABLE");
  const GridCell& sgst = CellOf(g, "STATE GOODS AND SERVICES TAX PAYABLE");
  const GridCell& bill = CellOf(g, "DBT-DN/MET/2026-27/GST/000029");
  EXPECT_EQ(CellOf(g, "Account").row0, CellOf(g, "Taxable").row0);
  EXPECT_EQ(cgst.row0 + 2, sgst.row0);  // the other block's top lies between them
  EXPECT_EQ(cgst.row1 + 1, sgst.row0);
  EXPECT_EQ(bill.row0, cgst.row0 + 1);
  EXPECT_EQ(bill.row1, sgst.row0);
  std::vector<size_t> cgstRow, billRow;
  for (const GridCell& c : g.cells) {
    if (c.row0 == cgst.row0) cgstRow.push_back(c.col0);
    if (c.row0 == bill.row0) billRow.push_back(c.col0);
  }
  EXPECT_EQ(cgstRow.size(), 2u);
  EXPECT_EQ(billRow.size(), 2u);
}

TEST(ExportGrid, RowsFollowThePagesAndTheFilter) {
  Page first, second;
  first.width = second.width = 11906;
  first.height = second.height = 16838;
  first.items = {Text(567, 567, 3000, 250, "Header"), Text(567, 1000, 3000, 250, "Line 1")};
  second.items = {Text(567, 567, 3000, 250, "Header"), Text(567, 1000, 3000, 250, "Line 2")};
  const Document doc({first, second});
  const Grid all = BuildGrid(doc, {}, 0);
  ASSERT_EQ(all.rows.size(), 4u);
  EXPECT_EQ(all.rows[2].page, 1);
  EXPECT_EQ(all.rows[1].height, 250);
  const Grid some = BuildGrid(doc, [](int page, const PlacedItem& it) { return page == 0 || it.y > 567; }, 0);
  ASSERT_EQ(some.rows.size(), 3u);
  EXPECT_EQ(some.rows[2].top, 1000);
  EXPECT_EQ(BuildGrid(Document(), {}, 0).cells.size(), 0u);
}

TEST(ExportGrid, PlainNumbersKeepTheirDecimals) {
  struct Case {
    Value value;
    const char* text;
    int decimals;
  };
  for (const Case& c : std::vector<Case>{
           {Value(2804.48), "2804.48", 2},
           {Value(150.23999999), "150.24", 2},  // the figure as printed
           {Value(0.5), "0.50", 2},
           {Value(-3), "-3", 0},
           {Value(12), " 12 ", 0},
           {Value(6.0), "6.000", 3},
           {Value(4054.98), "4054.98 Dr.", -1},  // a figure with a suffix is text
           {Value(1000.0), "1,000.00", -1},
           {Value(13.0), "12.00", -1},  // not the value it holds
           {Value(12.0), "12.", -1},
           {Value("2504.00"), "2504.00", -1},  // a text value stays text
           {Value(true), "True", -1},
           {Value::null(), "", -1},
       }) {
    PlacedItem it = Text(0, 0, 1000, 230, c.text);
    it.value = c.value;
    const std::optional<PlainNumber> n = PlainNumberOf(it, c.text);
    EXPECT_EQ(n ? n->decimals : -1, c.decimals) << c.text;
    if (n) {
      EXPECT_EQ(n->value, std::strtod(c.text, nullptr)) << c.text;
    }
  }
}

}  // namespace export_grid_test
}  // namespace qz::report
