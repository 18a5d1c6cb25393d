// The short roads of the number texts (CStr, Str and the amount masks of Format) give exactly
// the texts of the general forms behind them, and the digits of a number are those of its
// printf form, over a spread of magnitudes and signs.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/convert.h"
#include "base/convert_internal.h"

namespace qz {
namespace number_roads_test {

// Hand-picked values sit on rounding halves, binary near-misses such as 0.1 + 0.2, and the double
// extremes. After them come 5000 pseudo-random values.
std::vector<double> Values() {
  std::vector<double> v = {0,        -0.0,     0.5,       -0.5,     2.675,   1.005,    0.005,
                           0.0049,   -0.004,   -0.005,    1e-5,     1e-4,    0.0001,   -0.00011,
                           12345.678, 99.995,  0.125,     -12.5,    123456789012345.6,
                           999999999999999.0,  999999999999999.9,  1e15,     -1e15,    1e300,
                           -1e-300,  7.5,      1250.29 - 1250,      0.1 + 0.2, 106.4,   1276.8,
                           -0.25,    1.2345,   100,       2.5,      9.995,   -9.995,   0.045,
                           5e-324,   1.7976931348623157e308,       4503599627370497.0};
  // A spread over many magnitudes, both signs.
  uint64_t x = 88172645463325252ull;
  for (int i = 0; i < 5000; ++i) {
    // These are xorshift shifts on a fixed seed, so every run tests the same values.
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    // mantissa runs from 0 to 99999.999 and scale from -8 to 11. For example, x % 100000000 =
    // 12345678 with scale -8 gives 0.00012345678. Bit 60 of x picks the sign.
    double mantissa = static_cast<double>(x % 100000000) / 1000.0;
    int scale = static_cast<int>((x >> 40) % 20) - 8;
    v.push_back(((x >> 60) & 1 ? -1 : 1) * mantissa * std::pow(10.0, scale));
  }
  return v;
}

TEST(NumberRoads, DigitsAreThoseOfThePrintfForm) {
  for (double d : Values()) {
    if (d == 0) continue;
    char buf[40];
    // %.14e gives 15 significant digits. The digits are the first character plus everything
    // between the point and 'e', with trailing zeros removed. For example, 2.675 prints as
    // "2.67500000000000e+00", which gives digits "2675" and point 0 + 1 = 1.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(d));
    std::string text(buf), digits = text.substr(0, 1) + text.substr(2, text.find('e') - 2);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    const detail::Decimal dec = detail::ToDecimal(d);
    ASSERT_EQ(dec.digits, digits) << d;
    // point is the printf exponent plus one, which is the count of digits before the decimal
    // point.
    ASSERT_EQ(dec.point, std::atoi(buf + text.find('e') + 1) + 1) << d;
    ASSERT_EQ(dec.negative, d < 0) << d;
  }
  EXPECT_TRUE(detail::ToDecimal(0).digits.empty());
  EXPECT_TRUE(detail::ToDecimal(std::nan("")).digits.empty());
}

TEST(NumberRoads, CStrAndStrGiveTheTextsOfTheirDigits) {
  for (double d : Values()) {
    // The flag false selects the CStr form and true the Str form. Str puts a blank where a
    // non-negative number would have its sign, and drops the zero before the point.
    ASSERT_EQ(CStr(d), detail::NumberTextByDigits(d, false)) << d;
    ASSERT_EQ(Str(d), detail::NumberTextByDigits(d, true)) << d;
  }
  struct Case {
    double d;
    const char* cstr;
    const char* str;
  } cases[] = {{0.5, "0.5", " .5"},          {-0.5, "-0.5", "-.5"},       {12, "12", " 12"},
               {-0.0, "0", " 0"},            {1e15, "1E+15", " 1E+15"},   {1e-5, "1E-05", " 1E-05"},
               {0.0001, "0.0001", " .0001"}, {999999999999999.9, "1E+15", " 1E+15"},
               {2.675, "2.675", " 2.675"},   {0.1 + 0.2, "0.3", " .3"},   {-1e300, "-1E+300", "-1E+300"}};
  for (const Case& c : cases) {
    EXPECT_EQ(CStr(c.d), c.cstr) << c.d;
    EXPECT_EQ(Str(c.d), c.str) << c.d;
  }
  EXPECT_EQ(CStr(std::nan("")), "NaN");
  EXPECT_EQ(CStr(-INFINITY), "-Inf");
}

// Each of these masks goes through Format's short road and must give the same text as the full
// mask grammar.
TEST(NumberRoads, AmountMasksGiveTheTextsOfTheMaskGrammar) {
  for (std::string_view mask :
       {"#0.00", "##0.00", "######0.00", "########0.000", "0.0", "#######0.00", "########0.000000",
        " ########0.00", "  0.00", "0.000", "0", "#0", "0.000000000", "########0.0000",
        "########0.00000"}) {
    for (double d : Values()) {
      ASSERT_EQ(Format(d, mask), detail::FormatNumberMaskByGrammar(d, mask)) << d << " in " << mask;
      // Taking fmod by 1e12 before trunc keeps each whole value within long long and exact as a
      // double. This lets the integer Value path be compared with the grammar too.
      ASSERT_EQ(Format(Value(static_cast<long long>(std::trunc(std::fmod(d, 1e12)))), mask),
                detail::FormatNumberMaskByGrammar(std::trunc(std::fmod(d, 1e12)), mask))
          << d << " in " << mask;
    }
  }
  // Masks and values the short road leaves to the grammar give its texts all the same.
  for (std::string_view mask : {"#,##0.00", "0.0#", "+#0.00", "0.00%", "0.0000000000", " #0.00"})
    for (double d : {-1234.5, 0.0, 2.675, -0.004, 1e15, 12.0})
      EXPECT_EQ(Format(d, mask), detail::FormatNumberMaskByGrammar(d, mask)) << d << " in " << mask;
  // 2.675 gives "2.68", so rounding works on the decimal digits and not on the binary value.
  // -0.004 rounds to zero and loses its sign, while -0.005 rounds away from zero. With a mask that
  // starts with a blank, the minus sign comes before that blank.
  struct Case {
    double d;
    const char* mask;
    const char* text;
  } cases[] = {{2.675, "#0.00", "2.68"},         {1250.29 - 1250, "0.00", "0.29"},
               {-0.004, "0.00", "0.00"},         {-0.005, "0.00", "-0.01"},
               {9.995, "######0.00", "10.00"},   {12, " ########0.00", " 12.00"},
               {-12, " ########0.00", "- 12.00"}, {0.5, "0", "1"},
               {1e15, "0.00", "1000000000000000.00"}};
  for (const Case& c : cases) EXPECT_EQ(Format(c.d, c.mask), c.text) << c.d << " in " << c.mask;
}

// Only these shapes count as plain: leading blanks and #s, a single 0, then optionally a point
// followed by one to nine zeros. Ten zeros, "00", a lone point, or anything after the zeros is
// refused.
TEST(NumberRoads, PlainMasksAreRecognisedByTheirWholeShape) {
  for (const char* mask : {"#0.00", "0", " 0.0", "###0.000000000"})
    EXPECT_TRUE(detail::PlainMaskText(1.5, mask).has_value()) << mask;
  for (const char* mask : {"", "#", "0.", "00.00", "#0.0#", "0.0000000000", "#,##0.00", "0.00 ", "x0.00"})
    EXPECT_FALSE(detail::PlainMaskText(1.5, mask).has_value()) << mask;
  // The short road also refuses a negative value with a blank-led mask, a value of 1e15 or more,
  // and NaN.
  EXPECT_FALSE(detail::PlainMaskText(-1.5, " 0.00").has_value());
  EXPECT_FALSE(detail::PlainMaskText(1e15, "0.00").has_value());
  EXPECT_FALSE(detail::PlainMaskText(NAN, "0.00").has_value());
}

}  // namespace number_roads_test
}  // namespace qz
