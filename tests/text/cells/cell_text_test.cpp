// The plain number text of the cells (Str without its sign blank), and the fit of a number:
// placed when it fits, all "#" when not. (The short roads of Format, CStr and Str are held to
// their general forms in tests/base/number_roads_test.cpp.)
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "base/convert.h"
#include "base/text.h"
#include "text/cells/cell_text.h"

namespace qz::text::cells {
namespace {

TEST(CellText, PlainNumbersHaveNoSignBlankAndNoZeroBeforeThePoint) {
  struct Case {
    double d;
    const char* text;
  } cases[] = {{0.5, ".5"}, {-0.5, "-.5"}, {10, "10"}, {0, "0"}, {-12.25, "-12.25"}, {1e15, "1E+15"}};
  for (const Case& c : cases) EXPECT_EQ(PlainNumber(c.d), c.text) << c.d;
}

TEST(CellText, ANumberThatDoesNotFitIsAllHashes) {
  struct Case {
    std::string_view text;
    int width;
    Place place;
    std::string expected;
  } cases[] = {
      {"12.50", 7, Place::Right, "  12.50"},
      {"12.50", 7, Place::Left, "12.50  "},
      {"  12.50", 5, Place::Right, "12.50"},   // padding blanks do not count
      {"123456.78", 8, Place::Right, "########"},
      {"", 4, Place::Right, "    "},
      {"7", 0, Place::Right, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberField(c.text, c.width, c.place), c.expected);
  // Words after the figures may be cut; figures may not.
  EXPECT_EQ(ComposedField("12Box,5Pc", 7, 7, Place::Right), "12Box,5");
  EXPECT_EQ(ComposedField("12Box,15Pc", 8, 7, Place::Right), "#######");
}

TEST(CellText, Ladders) {
  const WidthRung rungs[] = {{RungTest::AtMost, 5, 5}, {RungTest::Equal, 6, 6}};
  const WidthLadder ladder{rungs, 9};
  EXPECT_EQ(Choose(ladder, 3.0).width, 5);
  EXPECT_EQ(Choose(ladder, 6.0).width, 6);
  EXPECT_EQ(Choose(ladder, 5.5).width, 9);
  EXPECT_EQ(Choose(ladder, std::nullopt).width, 9);
  EXPECT_EQ(CountOf(Value(12.5)), 12);
  EXPECT_EQ(CountOf(Value(40000)), std::nullopt);
  EXPECT_EQ(CountOf(Value::null()), std::nullopt);
  EXPECT_EQ(CountOf(Value("x")), std::nullopt);
}

}  // namespace
}  // namespace qz::text::cells
