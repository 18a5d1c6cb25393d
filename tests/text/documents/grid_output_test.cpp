// The shared line output of the text printers on a frame of its own (no database, in memory).
#include <gtest/gtest.h>

#include <string>

#include "app/job.h"
#include "text/documents/frame.h"
#include "text/documents/grid_output.h"
#include "support/fixture.h"

namespace qz::text::testing {
namespace grid_output_test {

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
  EXPECT_EQ(PageLines(f), 1);  // the line in progress
  EXPECT_EQ(f.lineEndColumn, 4 + 3 * 39 + 2 + 1);
}

// A block of `lines` lines, each "L<n>" from column 1 with its line end.
void AddLines(TextFrame& f, int lines, const std::string& name) {
  for (int i = 0; i < lines; ++i)
    f.block.add([=](TextFrame& frame) {
      frame.ctx.out.textAt(1, name + std::to_string(i));
      frame.ctx.out.lineEnd();
    });
}

// The page position is the writer's: pages of 10 lines, blocks kept whole where the room holds
// them, a page closed at its length by EndPage.
TEST(GridOutput, BlocksStayWholeOnTheirPage) {
  app::Job job;
  TextFrame f(job, TextJobArgs{});
  f.doc.pageLength = 10;
  f.ctx.out.textAt(1, "top");  // the page's opening line, still open
  EXPECT_EQ(PageLines(f), 1);
  AddLines(f, 3, "A");
  EXPECT_TRUE(PrintBlock(f, 8));
  EXPECT_EQ(PageLines(f), 4);
  AddLines(f, 4, "B");
  EXPECT_TRUE(PrintBlock(f, 8));  // 8: just fits
  AddLines(f, 1, "C");
  const std::string before = f.ctx.out.contents();
  EXPECT_FALSE(PrintBlock(f, 8));  // 9 would pass the room: taken back, left waiting
  EXPECT_EQ(f.ctx.out.contents(), before);
  EXPECT_TRUE(f.block.pending());
  EndPage(f);
  EXPECT_EQ(f.ctx.out.paperLines(), 10u);
  EXPECT_EQ(PageLines(f), 0);
  EXPECT_TRUE(PrintBlock(f, 8));  // the waiting block opens the next page
  EXPECT_EQ(PageLines(f), 1);
  EXPECT_NE(f.ctx.out.contents().find("\r\nC0\r\n"), std::string::npos);
}

// A block taller than the room of a page that holds no block runs across pages: its parts print
// while they fit, the first on a page always.
TEST(GridOutput, ABlockTallerThanAPageRunsAcrossPages) {
  app::Job job;
  TextFrame f(job, TextJobArgs{});
  f.doc.pageLength = 10;
  AddLines(f, 13, "N");
  int pages = 1;
  while (!PrintBlock(f, 8)) {
    EXPECT_EQ(PageLines(f), 8);
    EndPage(f);
    ++pages;
  }
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(PageLines(f), 5);
  EXPECT_EQ(f.partsPrinted, 13u);
}

// EndPage fills to the page's length, or, after a page that ran past it, to the end of the page
// it ran onto; the line in progress is ended first, and the feed form closes with a line end.
TEST(GridOutput, EndPageFillsToThePagesEnd) {
  struct Case {
    int written;  // lines written, the last left open
    BlankLineForm form;
    const char* tail;
  };
  for (const Case& c : {Case{3, BlankLineForm::Blank, "x\r\n \r\n \r\n"},
                        Case{12, BlankLineForm::Empty, "x\r\n\r\n\r\n\r\n"},
                        Case{3, BlankLineForm::Feed, "x\n\n\r\n"}}) {
    app::Job job;
    TextFrame f(job, TextJobArgs{});
    f.doc.pageLength = 5;
    for (int i = 0; i < c.written; ++i) f.ctx.out.textAt(1, "x");
    EndPage(f, c.form);
    const std::string& out = f.ctx.out.contents();
    EXPECT_EQ(f.ctx.out.paperLines(), c.written <= 5 ? 5u : 15u) << c.written;
    EXPECT_FALSE(f.ctx.out.lineOpen());
    EXPECT_EQ(PageLines(f), 0);
    const std::string tail(c.tail);
    EXPECT_TRUE(out.ends_with(tail)) << test::Visible(out);
  }
}

// A step that prints fewer lines than its rule gives it is padded to them; one that prints more
// takes what it printed.
TEST(GridOutput, AStepTakesAtLeastItsLines) {
  app::Job job;
  TextFrame f(job, TextJobArgs{});
  f.doc.pageLength = 20;
  uint64_t start = f.ctx.out.paperLines();
  f.ctx.out.textAt(1, "one");
  f.ctx.out.textAt(1, "two");
  EXPECT_EQ(TakeLines(f, start, 5), 5);
  EXPECT_EQ(PageLines(f), 5);
  start = f.ctx.out.paperLines();
  for (int i = 0; i < 4; ++i) f.ctx.out.textAt(1, "more");
  EXPECT_EQ(TakeLines(f, start, 3), 4);
  EXPECT_EQ(PageLines(f), 9);
}

}  // namespace grid_output_test
}  // namespace qz::text::testing
