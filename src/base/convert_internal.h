// Pieces that the conversions (convert.cpp) and the Format masks (format.cpp) share; not for
// callers outside src/base.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qz::detail {

// A non-negative decimal: 0.d1d2d3... times 10^point (so `point` digits stand before the decimal
// point). No leading zeros; zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

// The decimal value of d taken to 15 significant digits, trailing zeros dropped.
Decimal ToDecimal(double d);

// The digits of |x| * 10^decimals rounded half away from zero to a whole number ("" for 0).
std::string RoundedDigits(const Decimal& dec, int decimals);

// A whole number text (blanks around allowed): sign, digits, point, exponent; nullopt when the
// text is not one. A number too large for a double throws Overflow.
std::optional<double> ParseWholeNumber(std::string_view text);

// Two digits, with a leading zero below 10.
std::string Pad2(int n);

// The text of a date: the short date, and the time of day after a blank when it is not
// midnight; a value that is only a time of day (no date part) gives the time alone.
std::string DateText(double serial);

}  // namespace qz::detail
