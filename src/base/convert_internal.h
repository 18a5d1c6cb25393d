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

// The same digits without allocating: `count` digits (no leading zero, trailing zeros dropped,
// none for zero) and the place of the point as in Decimal.
struct ShortDecimal {
  bool negative = false;
  char digits[16] = {};
  int count = 0;
  int point = 0;
};
ShortDecimal ToShortDecimal(double d);

// The text of a mask of "#" places, one "0" and, optionally, a point and "0"s ("######0.00",
// "0.00", "#0"), after optional blanks: what Format gives for a finite d below 1E15 in size
// (a negative d only without the blanks); nullopt for any other mask or value. The short road of
// the amount masks, which need no parsing of the mask.
std::optional<std::string> PlainMaskText(double d, std::string_view mask);

// The general forms behind the short roads, for the tests that hold the two together: the
// dialect's number text (CStr, or Str with `strForm`), and a number mask applied by its grammar.
std::string NumberTextByDigits(double d, bool strForm);
std::string FormatNumberMaskByGrammar(double d, std::string_view mask);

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
