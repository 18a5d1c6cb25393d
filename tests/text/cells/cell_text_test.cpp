// The number texts of the cells agree with the dialect's conversions (Format, CStr, Str), and
// the fit of a number: placed when it fits, all "#" when not.
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "base/convert.h"
#include "base/text.h"
#include "text/cells/cell_text.h"

namespace qz::text::cells {
namespace {

std::vector<double> Values() {
  std::vector<double> v = {0,       -0.0,     0.5,       -0.5,     2.675,   1.005,    0.005,
                           0.0049,  -0.004,   -0.005,    1e-5,     1e-4,    12345.678,
                           99.995,  0.125,    -12.5,     123456789012345.6,  999999999999999.0,
                           1e15,    -1e15,    1e300,     7.5,      1250.29 - 1250, 0.1 + 0.2,
                           106.4,   1276.8,   -0.25,     1.2345,   100,     2.5};
  // A spread over many magnitudes, both signs.
  uint64_t x = 88172645463325252ull;
  for (int i = 0; i < 3000; ++i) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    double mantissa = static_cast<double>(x % 100000000) / 1000.0;
    int scale = static_cast<int>((x >> 40) % 16) - 6;
    v.push_back(((x >> 60) & 1 ? -1 : 1) * mantissa * std::pow(10.0, scale));
  }
  return v;
}

TEST(CellText, MasksGiveTheTextsOfFormat) {
  for (std::string_view mask : {"#0.00", "##0.00", "######0.00", "########0.000", "0.0",
                                "#######0.00", "########0.000000", " ########0.00", "0.000",
                                "#,##0.00", "0"}) {
    for (double d : Values()) {
      ASSERT_EQ(FormatMask(d, mask), Format(d, mask)) << d << " in " << mask;
    }
  }
}

TEST(CellText, NumberTextsGiveTheTextsOfCStrAndStr) {
  for (double d : Values()) {
    ASSERT_EQ(GeneralNumber(d), CStr(d)) << d;
    ASSERT_EQ(PlainNumber(d), LTrim(Str(d))) << d;
  }
  EXPECT_EQ(GeneralNumber(0.25), "0.25");
  EXPECT_EQ(PlainNumber(0.5), ".5");
  EXPECT_EQ(PlainNumber(-0.5), "-.5");
  EXPECT_EQ(PlainNumber(10), "10");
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
