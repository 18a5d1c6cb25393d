#include "text/page/writer.h"

#include <gtest/gtest.h>

#include "support/fixture.h"

namespace qz::text {
namespace writer_test {

TEST(TextWriter, ColumnMoves) {
  struct Case {
    int64_t start;  // column reached by writing start - 1 x's
    int64_t target;
    const char* bytes;  // bytes the move writes
    int64_t column;     // column after the move
  };
  const Case cases[] = {
      {1, 1, "", 1},           {2, 5, "   ", 5},       {9, 5, "\r\n    ", 5},
      {1, 0, "", 1},           {4, -3, "\r\n", 1},      {5, 5, "", 5},
      {6, 1, "\r\n", 1},
  };
  for (const Case& c : cases) {
    TextWriter w;
    w.text(std::string(static_cast<size_t>(c.start - 1), 'x'));
    size_t before = w.contents().size();
    w.moveTo(c.target);
    EXPECT_EQ(w.contents().substr(before), c.bytes) << c.start << " -> " << c.target;
    EXPECT_EQ(w.column(), c.column) << c.start << " -> " << c.target;
  }
}

TEST(TextWriter, EveryByteCountsIncludingControlBytes) {
  TextWriter w;
  w.text(std::string_view("\x1B!\x00", 3));
  EXPECT_EQ(w.column(), 4);
  w.byte(0xCD);
  w.byte(27);
  EXPECT_EQ(w.column(), 6);
  w.text("");  // an empty text leaves the column
  EXPECT_EQ(w.column(), 6);
  w.moveTo(2);  // left of the current column: the line ends first
  EXPECT_EQ(w.contents(), std::string("\x1B!\x00\xCD\x1B\r\n ", 8));
}

TEST(TextWriter, LineEndIsCrLfAndResetsTheColumn) {
  TextWriter w;
  w.text("ab");
  w.lineEnd();
  EXPECT_EQ(w.column(), 1);
  w.lineEnd();
  EXPECT_EQ(w.contents(), "ab\r\n\r\n");
}

TEST(TextWriter, NumbersAndValuesAsWritten) {
  struct Case {
    Value v;
    const char* bytes;
  };
  const Case cases[] = {
      {Value(12), " 12 "},      {Value(-3), "-3 "},         {Value(0.5), " .5 "},
      {Value(0), " 0 "},        {Value("A-12"), "A-12"},    {Value(), ""},
      {Value::null(), ""},      {Value(true), "True"},      {Value(false), "False"},
      {Value::date(45000), "15/03/2023"},
  };
  for (const Case& c : cases) {
    TextWriter w;
    w.value(c.v);
    EXPECT_EQ(w.contents(), c.bytes) << c.v.debugString();
    EXPECT_EQ(w.column(), 1 + static_cast<int64_t>(std::string(c.bytes).size()));
  }
  TextWriter w;
  w.number(12);
  EXPECT_EQ(w.contents(), " 12 ");
}

TEST(TextWriter, WritesTheFileInBlocksAndClosesIt) {
  test::TempHome home;
  std::string path = home.file("out.txt");
  TextWriter w;
  ASSERT_TRUE(w.open(path));
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    w.textAt(3, "line");
    w.byte(0xBA);
    expected += "  line\xBA";
    w.lineEnd();
    expected += "\r\n";
  }
  EXPECT_LT(w.buffered().size(), expected.size());  // not all held in memory
  EXPECT_TRUE(w.close());
  EXPECT_FALSE(w.failed());
  EXPECT_EQ(test::ReadFile(path), expected);
  EXPECT_EQ(w.bytesWritten(), expected.size());
}

TEST(TextWriter, AFileThatCannotBeCreatedIsReportedNotThrown) {
  test::TempHome home;
  TextWriter w;
  EXPECT_FALSE(w.open(home.file("no-such-folder/out.txt")));
  EXPECT_TRUE(w.failed());
  EXPECT_NE(w.error().find("no-such-folder"), std::string::npos);
  w.text("dropped");  // later writes go nowhere and do not crash
  for (int i = 0; i < 100; ++i) w.text(std::string(1 << 12, 'x'));
  EXPECT_LT(w.buffered().size(), 1u << 17);  // nor pile up in memory
  EXPECT_FALSE(w.close());
}

TEST(TextWriter, CountsEveryLineFeed) {
  TextWriter w;
  w.text("a");
  w.lineEnd();       // 1
  w.textAt(10, "b");
  w.moveTo(3);       // 2: a move to the left ends the line
  w.text("\nc\n");   // 4: bare line feeds inside a text
  w.byte('\r');      // a CR alone is no line feed
  EXPECT_EQ(w.lineFeeds(), 4u);
}

// The blanks that end the current line can be taken back, whatever wrote them; nothing else.
TEST(TextWriter, TakesBackOnlyTheBlanksThatEndTheLine) {
  TextWriter w;
  w.textAt(5, "ab  ");  // four blanks of a move, "ab", two blanks of a text
  EXPECT_EQ(w.trailingBlanks(), 2);
  w.moveTo(12);
  EXPECT_EQ(w.trailingBlanks(), 5);
  w.takeBackBlanks(3);
  EXPECT_EQ(w.column(), 9);
  EXPECT_EQ(w.contents(), "    ab  ");
  w.takeBackBlanks(10);  // no more than there are
  EXPECT_EQ(w.contents(), "    ab");
  EXPECT_EQ(w.column(), 7);
  w.text(std::string_view("  \x1B!\x00", 5));  // a control byte is no blank
  EXPECT_EQ(w.trailingBlanks(), 0);
  w.text("  ");
  w.lineEnd();
  EXPECT_EQ(w.trailingBlanks(), 0);
  w.takeBackBlanks(1);
  EXPECT_TRUE(w.contents().ends_with("\r\n"));
}

// A file writer hands full blocks to the file but keeps the blanks that end the line, so that
// they can still be taken back; closing writes everything.
TEST(TextWriter, AFileKeepsTheBlanksThatEndTheLineUntilTheLineGoesOn) {
  test::TempHome home;
  TextWriter w;
  ASSERT_TRUE(w.open(home.file("out.txt")));
  w.text(std::string(70000, 'x'));
  w.text("      ");  // past the block size: the x's go to the file, the blanks stay
  w.takeBackBlanks(4);
  w.text("12");
  w.text("   ");
  ASSERT_TRUE(w.close());
  EXPECT_EQ(test::ReadFile(home.file("out.txt")), std::string(70000, 'x') + "  12   ");
  EXPECT_EQ(w.bytesWritten(), 70000u + 7u);
}

// The paper's lines: every line feed, and the line in progress when anything stands on it.
TEST(TextWriter, PaperLinesCountTheLineInProgress) {
  struct Step {
    void (*write)(TextWriter&);
    uint64_t paperLines;
    bool open;
  };
  const Step steps[] = {
      {[](TextWriter&) {}, 0, false},
      {[](TextWriter& w) { w.text(std::string_view("\x1B!\x00", 3)); }, 1, true},  // codes alone
      {[](TextWriter& w) { w.lineEnd(); }, 1, false},
      {[](TextWriter& w) { w.moveTo(1); }, 1, false},  // a move at column 1 writes nothing
      {[](TextWriter& w) { w.textAt(5, "x"); }, 2, true},
      {[](TextWriter& w) { w.moveTo(1); }, 2, false},  // the move ends the line: one line still
      // A bare LF feeds the line it ends and leaves the column past 1: the next line is in
      // progress, and the next move to the left ends it (it takes no further line).
      {[](TextWriter& w) { w.text("a\n"); }, 4, true},
      {[](TextWriter& w) { w.moveTo(1); }, 4, false},
      {[](TextWriter& w) { w.endLine(); }, 4, false},   // nothing to end on a fresh line
      {[](TextWriter& w) { w.text(" "); w.endLine(); }, 5, false},
  };
  TextWriter w;
  int i = 0;
  for (const Step& s : steps) {
    s.write(w);
    EXPECT_EQ(w.paperLines(), s.paperLines) << "step " << i;
    EXPECT_EQ(w.lineOpen(), s.open) << "step " << i;
    ++i;
  }
}

// The reverse feed at a file's start is written as codes: it takes neither a column nor a line.
TEST(TextWriter, CodesTakeNoColumnAndNoLine) {
  TextWriter w;
  w.codes("\x1Bj\x24");
  EXPECT_EQ(w.column(), 1);
  EXPECT_FALSE(w.lineOpen());
  w.textAt(1, "A");
  EXPECT_EQ(w.contents(), "\x1Bj\x24" "A");
  EXPECT_EQ(w.paperLines(), 1u);
}

// What is written after a mark can be taken back whole (bytes, column, counts) or kept; a file
// writer hands nothing to the file while a mark is held, however much is written.
TEST(TextWriter, MarksTakeBackOrKeepWhatFollows) {
  test::TempHome home;
  const std::string path = home.file("out.txt");
  TextWriter w;
  ASSERT_TRUE(w.open(path));
  w.textAt(3, "kept");
  TextWriter::Mark m = w.mark();
  for (int i = 0; i < 20000; ++i) {
    w.textAt(1, "taken back");
    w.lineEnd();
  }
  EXPECT_EQ(test::ReadFile(path), "");  // held in memory
  w.rollBack(m);
  EXPECT_EQ(w.column(), 7);
  EXPECT_EQ(w.lineFeeds(), 0u);
  EXPECT_EQ(w.paperLines(), 1u);
  EXPECT_EQ(w.bytesWritten(), 6u);
  w.mark();
  w.lineEnd();
  w.mark();  // marks nest
  w.text("b");
  w.release();
  w.release();
  EXPECT_TRUE(w.close());
  EXPECT_EQ(test::ReadFile(path), "  kept\r\nb");
}

// Blanks written before a held mark are not taken back: taking back what followed the mark
// must restore the line as it was.
TEST(TextWriter, BlanksBeforeAMarkStay) {
  TextWriter w;
  w.text("ab   ");
  const TextWriter::Mark m = w.mark();
  w.text("  ");
  w.takeBackBlanks(5);
  EXPECT_EQ(w.contents(), "ab   ");
  w.rollBack(m);
  EXPECT_EQ(w.trailingBlanks(), 3);
  w.takeBackBlanks(5);
  EXPECT_EQ(w.contents(), "ab");
}

TEST(TextWriter, AFullDeviceIsAFailureAtClose) {
  TextWriter w;
  if (!w.open("/dev/full")) GTEST_SKIP() << "no /dev/full";
  w.text(std::string(1 << 17, 'x'));
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.failed());
}

}  // namespace writer_test
}  // namespace qz::text
