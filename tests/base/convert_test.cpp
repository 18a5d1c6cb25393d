// The dialect's number conversions: Val, CStr, Str, the printed number, CInt/CLng, CDbl,
// IsNumeric and rounding on the decimal value.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "base/convert.h"
#include "base/error.h"

namespace qz {
namespace convert_test {

// Pairs a text with the number Val must read from it; each pair is compared with EXPECT_DOUBLE_EQ,
// so the result must match to within a few units in the last place.
struct TextToNumber {
  const char* text;
  double expected;
};

// Val skips blanks, tabs and newlines even inside the number (" 1 0 . 2 5" gives 10.25). It stops
// at the first character that cannot continue it ("1,234" gives 1, "1.2.3" gives 1.2). It accepts
// D as the exponent letter ("1D2" gives 100). It reads &H and &O texts, where "&HFFFF" is -1 but
// "&H10000" is 65536. It gives 0 for no digits or a value too small for a double ("1e-999").
TEST(Val, ReadsTheLeadingNumberSkippingBlanks) {
  const TextToNumber cases[] = {
      {"", 0},          {"12", 12},        {"  1 2 3", 123},  {"12abc", 12},   {"1,234", 1},
      {"-5.5", -5.5},   {"+3", 3},         {".5", 0.5},       {"1e3", 1000},   {"1E", 1},
      {"1e+2x", 100},   {"2.5E-1", 0.25},  {"abc", 0},        {"- 5", -5},     {"1.2.3", 1.2},
      {"\t7\n", 7},     {"12 Dr.", 12},    {"5-", 5},         {"0012", 12},    {"1D2", 100},
      {"&H1F", 31},     {"&o17", 15},      {"&HFFFF", -1},    {"&H10000", 65536}, {"&Hxyz", 0},
      {"-", 0},         {".", 0},          {"-.5", -0.5},     {" 1 0 . 2 5", 10.25},
      {"1e-999", 0},    {"-2E-400x", 0},
  };
  // The text is printed between quotes so that a failing case with blanks shows where they are.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
}

// A text beyond the range of a double raises an Error of kind Overflow instead of giving infinity;
// ADD_FAILURE marks a case that returned normally.
TEST(Val, ANumberTooLargeIsAnOverflow) {
  for (const char* t : {"1e999", "-1E400"}) {
    try {
      Val(t);
      ADD_FAILURE() << t;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Overflow) << t;
    }
  }
}

// A null and an empty Value both read as 0, a text is read as Val reads strings, and True reads as
// -1.
TEST(Val, OfValues) {
  EXPECT_EQ(Val(Value::null()), 0);
  EXPECT_EQ(Val(Value()), 0);
  EXPECT_EQ(Val(Value(" 12.5kg")), 12.5);
  EXPECT_EQ(Val(Value(7)), 7);
  EXPECT_EQ(Val(Value(true)), -1);
  EXPECT_EQ(Val(std::string("3 4")), 34);
}

struct NumberToText {
  double value;
  const char* expected;
};

// At most 15 significant digits, with trailing zeros dropped. 0.1 + 0.2 prints "0.3" because its
// error lies beyond 15 digits, while 1250.29 - 1250 keeps its error inside them. The exponent form
// starts at 1e15 and below 1e-4, with a sign and two exponent digits.
TEST(CStr, ShortestTextOfFifteenDigits) {
  const NumberToText cases[] = {
      {0, "0"},
      {12, "12"},
      {-3, "-3"},
      {0.5, "0.5"},
      {-0.5, "-0.5"},
      {0.1 + 0.2, "0.3"},
      {1250.29 - 1250, "0.289999999999964"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {100, "100"},
      {1234.5, "1234.5"},
      {999999999999999, "999999999999999"},
      {1e15, "1E+15"},
      {1e-4, "0.0001"},
      {1e-5, "1E-05"},
      {-1.5e-5, "-1.5E-05"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {-1e20, "-1E+20"},
  };
  for (const auto& c : cases) EXPECT_EQ(CStr(c.value), c.expected) << c.value;
}

// A blank takes the sign's place for values that are not negative, and a value between -1 and 1
// drops its zero before the point; 0 itself stays " 0".
TEST(Str, SignBlankAndNoZeroBeforeTheFraction) {
  const NumberToText cases[] = {
      {12, " 12"}, {-3, "-3"},   {0.5, " .5"},       {-0.5, "-.5"},
      {0, " 0"},   {1e-5, " 1E-05"}, {1234.5, " 1234.5"}, {-0.05, "-.05"},
  };
  for (const auto& c : cases) EXPECT_EQ(Str(c.value), c.expected) << c.value;
}

// The printed number is Str's text followed by one blank.
TEST(PrintNumber, BlankOrSignBeforeAndOneBlankAfter) {
  const NumberToText cases[] = {{12, " 12 "}, {-3, "-3 "}, {0.5, " .5 "}, {0, " 0 "}, {-1.25, "-1.25 "}};
  for (const auto& c : cases) EXPECT_EQ(PrintNumber(c.value), c.expected) << c.value;
}

// Unlike a double, a long long keeps all 19 digits. A date prints day/month/year, with the time
// only when the fraction is not zero; serial 0.75 has no day and prints the time alone.
// 45748.99999999 rounds up to the next midnight and so prints as that date alone. A null throws.
TEST(CStr, OfValues) {
  EXPECT_EQ(CStr(Value(true)), "True");
  EXPECT_EQ(CStr(Value(false)), "False");
  EXPECT_EQ(CStr(Value()), "");
  EXPECT_EQ(CStr(Value("as is ")), "as is ");
  EXPECT_EQ(CStr(Value(static_cast<long long>(1234567890123456789LL))), "1234567890123456789");
  EXPECT_EQ(CStr(Value(0.5)), "0.5");
  // 2025-04-01, and the same day at 10:30
  EXPECT_EQ(CStr(Value::date(45748)), "01/04/2025");
  EXPECT_EQ(CStr(Value::date(45748.4375)), "01/04/2025 10:30:00");
  EXPECT_EQ(CStr(Value::date(0.75)), "18:00:00");  // only a time of day
  EXPECT_EQ(CStr(Value::date(45748.99999999)), "02/04/2025");
  EXPECT_THROW(CStr(Value::null()), Error);
}

struct Conversion16 {
  double value;
  int expected;
};

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -0.5 gives 0. -32768.5 gives -32768,
// which is even and so stays in range.
TEST(CInt, RoundsHalfToEven) {
  const Conversion16 cases[] = {
      {2.5, 2},       {3.5, 4},      {-2.5, -2},         {-3.5, -4},    {2.4999, 2},
      {2.5001, 3},    {0.5, 0},      {1.5, 2},           {32767, 32767}, {-32768.5, -32768},
      {32766.5, 32766}, {-0.5, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CInt(c.value), c.expected) << c.value;
}

// 32767.5 rounds to the even 32768 and -32768.6 to -32769, both outside 16 bits. Like NaN, they
// raise Overflow with error number 6.
TEST(CInt, OutOfRangeIsAnOverflow) {
  for (double d : {32767.5, 32768.0, -32768.6, -32769.0, 1e10, std::numeric_limits<double>::quiet_NaN()}) {
    try {
      CInt(d);
      ADD_FAILURE() << d << " converted";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Overflow) << d;
      EXPECT_EQ(e.number(), 6);
    }
  }
  // TryCInt reports a failed conversion as an empty optional instead of throwing.
  EXPECT_FALSE(TryCInt(Value(40000)).has_value());
  EXPECT_EQ(TryCInt(Value("12")), std::optional<int16_t>(12));
}

// A text is read with its surrounding blanks and then rounded, so "2.5" gives 2. A text that is no
// number is a TypeMismatch rather than an Overflow.
TEST(CInt, OfValues) {
  EXPECT_EQ(CInt(Value("2.5")), 2);
  EXPECT_EQ(CInt(Value(" 7 ")), 7);
  EXPECT_EQ(CInt(Value(true)), -1);
  EXPECT_EQ(CInt(Value()), 0);
  try {
    CInt(Value("abc"));
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::TypeMismatch);
  }
  EXPECT_THROW(CInt(Value::null()), Error);
}

// The lower limit is written as -2147483647 - 1 because the literal 2147483648 does not fit an
// int. 40000.5 rounds to the even 40000, and 2147483648 is beyond 32 bits.
TEST(CLng, RoundsHalfEvenAndOverflows) {
  EXPECT_EQ(CLng(Value(2147483647.0)), 2147483647);
  EXPECT_EQ(CLng(Value(-2147483648.0)), -2147483647 - 1);
  EXPECT_EQ(CLng(Value(40000.5)), 40000);
  EXPECT_EQ(CLng(Value(40001.5)), 40002);
  EXPECT_THROW(CLng(Value(2147483648.0)), Error);
  EXPECT_THROW(CLng(Value("x")), Error);
}

// Unlike Val, the whole text apart from outer blanks must be a number, so "12abc", "1 2" and "1e"
// fail. A date gives its serial.
TEST(CDbl, NeedsAWholeNumberText) {
  EXPECT_EQ(CDbl(Value(" 12.5 ")), 12.5);
  EXPECT_EQ(CDbl(Value("1e3")), 1000);
  EXPECT_EQ(CDbl(Value("-.5")), -0.5);
  EXPECT_EQ(CDbl(Value("+4")), 4);
  EXPECT_EQ(CDbl(Value::date(45748.5)), 45748.5);
  for (const char* bad : {"12abc", "", " ", ".", "1e", "1 2", "--1", "abc"})
    EXPECT_FALSE(TryCDbl(Value(bad)).has_value()) << '"' << bad << '"';
  EXPECT_THROW(CDbl(Value::null()), Error);
}

// A date is not numeric even though CDbl converts it. A text beyond the range of a double is
// simply not numeric, while one that underflows ("1e-400") still is.
TEST(IsNumeric, NumbersAndWholeNumberTexts) {
  struct Case {
    Value value;
    bool expected;
  };
  const Case cases[] = {
      {Value("12"), true},     {Value(" 12 "), true},   {Value("1e3"), true}, {Value("-.5"), true},
      {Value("12abc"), false}, {Value(""), false},      {Value("."), false},  {Value("abc"), false},
      {Value::null(), false},  {Value(5), true},        {Value(2.5), true},   {Value::date(1), false},
      // Beyond the range of a number: none (it cannot be converted), not an error.
      {Value("1e400"), false}, {Value("-1E400"), false}, {Value("1e308"), true}, {Value("1e-400"), true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNumeric(c.value), c.expected) << c.value.debugString();
}

// Int floors and Fix truncates toward zero; they differ only for negative values.
TEST(IntAndFix, FloorAndTruncation) {
  EXPECT_EQ(Int(-2.5), -3);
  EXPECT_EQ(Fix(-2.5), -2);
  EXPECT_EQ(Int(2.7), 2);
  EXPECT_EQ(Fix(2.7), 2);
}

// 2.675 and 1.005 are stored as doubles just below their decimal text, yet they round up, so
// rounding works on the decimal value. Halves go away from zero (-0.125 gives -0.13). Negative
// decimals round to tens or hundreds: 1234.5678 to -2 gives 1200.
TEST(RoundHalfAway, OnTheDecimalValue) {
  struct Case {
    double value;
    int decimals;
    double expected;
  };
  const Case cases[] = {
      {2.675, 2, 2.68},   {1250.29 - 1250, 2, 0.29}, {-2.5, 0, -3},       {2.5, 0, 3},
      {1.005, 2, 1.01},   {0.004, 2, 0},             {1234.5678, -2, 1200}, {-0.125, 2, -0.13},
      {2.49975, 4, 2.4998}, {1234.565, 2, 1234.57}, {0, 2, 0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(RoundHalfAway(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

}  // namespace convert_test
}  // namespace qz
