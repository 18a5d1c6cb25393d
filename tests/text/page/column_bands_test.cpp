/*
 * Tests the column-header band printers, each of which writes an opening rule, the captions at
 * their positions and a closing rule, and reports three lines. The layout comes from a
 * distributionparameter row: prodlinesize sets the rule length, hline adds bars, page2 with
 * page2pos and page2posline adds a second rule, and printmidstyle picks a print mode. Captions
 * pair with positions by index, and a position of zero or less prints no caption. Results are
 * checked byte for byte or against golden files.
 */
#include "text/page/column_bands.h"

#include <gtest/gtest.h>

#include "page_fixture.h"

namespace qz::text::testing {
namespace column_bands_test {

using namespace std::string_literals;

const std::vector<std::string> kCaptions = {"Sr", "Product", "Qty"};

class ColumnBands : public PageFixture {
 protected:
  // A fresh context with a layout row of these columns.
  std::unique_ptr<TextContext> With(const Columns& columns) {
    // Each call gets its own record name, "B1", "B2" and so on, so openLayoutRows finds only this
    // call's row and never an earlier case's.
    std::string name = "B" + std::to_string(++rows_);
    Columns all = columns;
    // Puts the record name in front of the caller's columns so every inserted row can be found by
    // name.
    all.insert(all.begin(), {"recordname", Value(name)});
    Insert("distributionparameter", all);
    // A new context on the same company starts with an empty output buffer, so contents() holds
    // only this band.
    auto c = std::make_unique<TextContext>(ctx.company);
    c->openLayoutRows(name);
    return c;
  }
  int rows_ = 0;
};

TEST_F(ColumnBands, PlainBandWithBarsGolden) {
  auto c = With({{"prodlinesize", Value(40)}, {"hline", Yes()}, {"page2", No()},
                 {"printmidstyle", Value(3)}});
  std::vector<int16_t> positions = {1, 8, 30};
  EXPECT_EQ(PrintColumnHeader(*c, positions, kCaptions), 3);
  EXPECT_TRUE(test::MatchesGolden("text_page/band_plain_bars.golden", c->out.contents()));
}

TEST_F(ColumnBands, PlainBandWithSideBySideCopyGolden) {
  auto c = With({{"prodlinesize", Value(30)}, {"hline", No()}, {"page2", Yes()},
                 {"page2posline", Value(35)}, {"page2pos", Value(34)}, {"printmidstyle", Value(1)}});
  std::vector<int16_t> positions = {5, 0, 12, 20};
  std::vector<std::string> captions = {"Sr", "unused", "Product", "Qty"};
  // This variant writes to the fixture's own context, read back through Out(), using the layout
  // row opened in c. The position 0 leaves its "unused" caption unprinted.
  EXPECT_EQ(PrintColumnHeaderFor(ctx, positions, captions, c->layoutRow), 3);
  EXPECT_TRUE(test::MatchesGolden("text_page/band_plain_page2.golden", Out()));
}

TEST_F(ColumnBands, PlainBandCases) {
  struct Case {
    const char* name;
    Columns layout;
    std::vector<int16_t> positions;
    std::vector<std::string> captions;
    bool styled;
    std::string bytes;
  };
  // The s suffix makes a std::string, so the embedded NUL byte is kept; a plain char literal would
  // end at it.
  const std::string plain = "\x1B!\x00"s;
  const Case cases[] = {
      {"all positions empty",
       {{"prodlinesize", Value(3)}, {"hline", Yes()}, {"printmidstyle", Value(3)}},
       {0, -2}, {"a", "b"}, false,
       plain + "---\r\n" + plain + "|\r\n" + plain + "---"},
      {"equal positions start a new line",
       {{"prodlinesize", Value(0)}, {"hline", No()}, {"printmidstyle", Value(3)}},
       {5, 5}, {"ab", "cd"}, false,
       plain + "\r\n" + plain + " ab\r\n    cd\r\n" + plain},
      {"mode 5 skipped by the styled band",
       {{"prodlinesize", Value(2)}, {"hline", No()}, {"printmidstyle", Value(5)}},
       {1, 4}, {"a", "b"}, true,
       plain + "--\r\na  b\r\n" + plain + "--"},
      {"mode 5 kept by the plain band",
       {{"prodlinesize", Value(2)}, {"hline", No()}, {"printmidstyle", Value(5)}},
       {8}, {"a"}, false,
       plain + "--\r\n\x1B!\x04\x1B-1 a\r\n"s + plain + "--"},
      {"no mode: a caption right of the rule continues its line",
       {{"prodlinesize", Value(2)}, {"hline", No()}, {"printmidstyle", Value(0)}},
       {9}, {"a"}, false,
       plain + "--   a\r\n" + plain + "--"},
      {"negative or Null rule length writes no rule",
       {{"prodlinesize", Value(-1)}, {"hline", No()}, {"printmidstyle", Value(0)}},
       {}, {}, false, plain + "\r\n" + plain},
      {"a rule length beyond 16 bits writes no rule",
       {{"prodlinesize", Value(3e9)}, {"hline", No()}, {"printmidstyle", Value(0)}},
       {}, {}, false, plain + "\r\n" + plain},
      {"a second rule left of the first one's end starts a new line",
       {{"prodlinesize", Value(3)}, {"hline", No()}, {"page2", Yes()},
        {"page2posline", Value(2)}, {"page2pos", Value(10)}, {"printmidstyle", Value(0)}},
       {1}, {"a"}, false,
       plain + "---\r\n ---\r\na         a\r\n" + plain + "---\r\n ---"},
      {"a caption longer than the gap pushes the next one to a new line",
       {{"prodlinesize", Value(0)}, {"hline", No()}, {"printmidstyle", Value(0)}},
       {1, 3}, {"abc", "d"}, false, plain + "\r\nabc\r\n  d\r\n" + plain},
      {"a caption missing for a position prints nothing there",
       {{"prodlinesize", Value(0)}, {"hline", Yes()}, {"printmidstyle", Value(0)}},
       {4, 9}, {"ab"}, false, plain + "|ab|\r\n" + plain},
  };
  for (const Case& c : cases) {
    auto cx = With(c.layout);
    // The same layout gives different bytes in the two printers: the mode 5 cases show the styled
    // band leaving out the mode codes that the note band writes.
    int16_t lines = c.styled ? PrintColumnHeaderStyled(*cx, c.positions, c.captions)
                             : PrintColumnHeaderNote(*cx, c.positions, c.captions);
    EXPECT_EQ(lines, 3) << c.name;
    EXPECT_EQ(test::Visible(cx->out.contents()), test::Visible(c.bytes)) << c.name;
  }
}

TEST_F(ColumnBands, BoxedBandGolden) {
  auto c = With({{"printmidstyle", Value(3)}});
  // The text already in the buffer lets the golden show how the boxed band begins after existing
  // output.
  c->out.text("header line");
  std::vector<int16_t> positions = {1, 6, 20};
  EXPECT_EQ(PrintColumnHeaderBox(*c, positions, kCaptions), 3);
  EXPECT_TRUE(test::MatchesGolden("text_page/band_boxed.golden", c->out.contents()));
}

TEST_F(ColumnBands, BoxedBandCases) {
  struct Case {
    const char* name;
    Value style;
    std::vector<int16_t> positions;
    std::string bytes;
  };
  // The literal is split after "\x1B" because a hex escape takes every following hex digit, and
  // "\x1B6" would be read as one escape. The same split keeps "\xBA" apart from "b" below.
  const std::string esc6 = "\x1B" "6\r\n"s;
  const std::string plain = "\x1B!\x00"s;
  const std::string elite = "\x1B!\x01"s;
  // With no positive position, style 1 still writes three lines, each behind elite, while style 4
  // writes only the opening and the plain code.
  const Case cases[] = {
      {"no positive position with a mode", Value(1), {0, 0},
       esc6 + elite + "\r\n" + elite + "\r\n" + elite + "\r\n" + plain},
      {"no positive position without a mode", Value(4), {}, esc6 + plain},
      {"one position", Value(0), {3},
       esc6 + "  \xCB\r\n  \xCA\r\n"s + plain},
      {"unsorted positions: the rules sort a copy, the captions keep index order", Value(0),
       {9, 4},
       esc6 + "   \xCB\xCD\xCD\xCD\xCD\xCB\r\n   \xBA" "b\r\n   \xCA\xCD\xCD\xCD\xCD\xCA\r\n"s + plain},
      {"adjacent positions have no rule between them", Value(0), {2, 3},
       esc6 + " \xCB\xCB\r\n  \xBA" "b\r\n \xCA\xCA\r\n"s + plain},
      {"equal positions start new lines in the rules and the captions", Value(0), {4, 4},
       esc6 + "   \xCB\r\n   \xCB\r\n   \xBA" "b\r\n   \xCA\r\n   \xCA\r\n"s + plain},
      {"a caption longer than the gap pushes the next bar to a new line", Value(0),
       {2, 4, 6, 8},
       esc6 + " \xCB\xCD\xCB\xCD\xCB\xCD\xCB\r\n   \xBA" "b\xBA" "longcap\r\n       \xBA"
              "z\r\n \xCA\xCD\xCA\xCD\xCA\xCD\xCA\r\n"s + plain},
  };
  for (const Case& c : cases) {
    auto cx = With({{"printmidstyle", c.style}});
    // All cases share these four captions, and a shorter position list uses only the first ones,
    // by index.
    std::vector<std::string> captions = {"a", "b", "longcap", "z"};
    EXPECT_EQ(PrintColumnHeaderBox(*cx, c.positions, captions), 3) << c.name;
    EXPECT_EQ(test::Visible(cx->out.contents()), test::Visible(c.bytes)) << c.name;
  }
}

}  // namespace column_bands_test
}  // namespace qz::text::testing
