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
namespace cell_text_test {

TEST(CellText, PlainNumbersHaveNoSignBlankAndNoZeroBeforeThePoint) {
  struct Case {
    double d;
    const char* text;
  } cases[] = {{0.5, ".5"}, {-0.5, "-.5"}, {10, "10"}, {0, "0"}, {-12.25, "-12.25"}, {1e15, "1E+15"}};
  for (const Case& c : cases) EXPECT_EQ(PlainNumber(c.d), c.text) << c.d;
}

// A number that does not fit its cell is "#" in place and carried whole (without its padding
// blanks), for the line to print where it has room.
TEST(CellText, ANumberThatDoesNotFitIsCarriedWhole) {
  struct Case {
    std::string_view text;
    int width;
    Place place;
    FieldText expected;
  } cases[] = {
      {"12.50", 7, Place::Right, FieldText("  12.50")},
      {"12.50", 7, Place::Left, FieldText("12.50  ")},
      {"  12.50", 5, Place::Right, FieldText("12.50")},  // padding blanks do not count
      {" 123456.78", 8, Place::Right, FieldText("########", "123456.78")},
      {"-1234.50", 7, Place::Left, FieldText("#######", "-1234.50")},
      {"", 4, Place::Right, FieldText("    ")},
      {"7", 0, Place::Right, FieldText()},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberField(c.text, c.width, c.place), c.expected) << c.text;
  // Words after the figures may be cut; figures may not: figures too wide are carried without
  // their words.
  EXPECT_EQ(ComposedField("12Box,5Pc", 7, 7, Place::Right), FieldText("12Box,5"));
  EXPECT_EQ(ComposedField("12Box,15Pc", 8, 7, Place::Right), FieldText("#######", "12Box,15"));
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

}  // namespace cell_text_test
}  // namespace qz::text::cells
