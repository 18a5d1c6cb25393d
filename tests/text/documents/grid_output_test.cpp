// The shared line output of the text printers on a frame of its own (no database, in memory).
#include <gtest/gtest.h>

#include <string>

#include "app/job.h"
#include "text/documents/frame.h"
#include "text/documents/grid_output.h"

namespace qz::text::testing {
namespace {

using namespace std::string_literals;

TEST(GridOutput, EqualPositionsAfterTheExchangeSort) {
  LineCells cells = {{5, "a"}, {5, "b"}, {3, "c"}};
  SortCellsForPrint(cells);
  EXPECT_EQ(cells, (LineCells{{3, "c"}, {5, "b"}, {5, "a"}}));
}

// Forty columns and forty cells: every cell prints at its column (no table of the line holds a
// fixed number of cells); a cell at a column the table does not hold prints nowhere, and of two
// cells at one column the first after the sort prints.
TEST(GridOutput, EveryCellOfALongLinePrints) {
  app::Job job;
  TextFrame f(job, TextJobArgs{});
  std::string expected = "\x1B!\x01"s;  // the body print mode of an unreadable layout
  for (int k = 0; k < 40; ++k) {
    int16_t column = static_cast<int16_t>(4 + 3 * k);
    f.columns.push_back(ColumnEntry{column, "C"});
    f.cells.push_back(LineCell{column, std::to_string(k % 10) + std::to_string(k / 10)});
    expected += std::to_string(k % 10) + std::to_string(k / 10) + " ";
  }
  f.cells.push_back(LineCell{200, "nowhere"});
  f.cells.push_back(LineCell{4, "second"});
  PrintGridLine(f, f.cells);
  expected.pop_back();
  EXPECT_EQ(f.ctx.out.contents(), expected);
  EXPECT_EQ(f.doc.lineCounter, 1);
  EXPECT_EQ(f.lineEndColumn, 4 + 3 * 39 + 2 + 1);
}

TEST(GridOutput, PageReachedAtOrPast) {
  DocumentState d;
  d.pageLength = 20;
  struct Case {
    int64_t lines, reserve;
    bool reached;
  };
  for (const Case& c : {Case{14, 5, false}, Case{15, 5, true}, Case{17, 5, true},
                        Case{17, 2, false}, Case{18, 2, true}, Case{19, 2, true}}) {
    d.lineCounter = c.lines;
    EXPECT_EQ(PageReached(d, c.reserve), c.reached) << c.lines << " + " << c.reserve;
  }
  d.pageLength = 0;
  d.lineCounter = 1000;
  EXPECT_FALSE(PageReached(d, 5));  // no page length: never full
}

}  // namespace
}  // namespace qz::text::testing
