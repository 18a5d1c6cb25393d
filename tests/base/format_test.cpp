// Format with number masks (every mask the documents use, and the grammar around them), date
// masks, and the report-side amount formats.
#include <limits>

#include <gtest/gtest.h>

#include "base/convert.h"
#include "base/dates.h"

namespace qz {
namespace format_test {

// Pairs a value and a mask with the exact text Format must give.
struct NumberMaskCase {
  double value;
  const char* mask;
  const char* expected;
};

// A "0" forces a digit and a "#" prints one only when needed. Whole digits are never cut, so 123
// under "00" stays "123". Large values print in full with no exponent, 123456789012345678 as 15
// significant digits then zeros. Literals stay where written ("-#0.00" on 0 gives "-0.00"), and
// digits fill around them ("00-00" on 1234 gives "12-34"). A comma before the point divides by a
// thousand and rounds: 1234567 gives 1235. An empty negative section falls back to the first with
// a minus.
TEST(FormatNumber, MasksOfTheDocuments) {
  const NumberMaskCase cases[] = {
      // at least one whole digit, exactly the mask's decimals, every whole digit printed
      {5, "0.00", "5.00"},
      {0.5, "##0.00", "0.50"},
      {1234.5, "###0.00", "1234.50"},
      {1234.5, "####0.00", "1234.50"},
      {98765.432, "#####0.00", "98765.43"},
      {-1234.5, "######0.00", "-1234.50"},
      {1500, "#######0.00", "1500.00"},
      {12.3, "########0.00", "12.30"},
      {0, "#########0.00", "0.00"},
      {1.2, "##########0.00", "1.20"},
      {123456789012.0, "###########0.00", "123456789012.00"},
      {1234567890.125, "########0.00", "1234567890.13"},
      {-7.1, "#0.00", "-7.10"},
      {12.3456, "########0.000", "12.346"},
      {12.3456, "########0.0000", "12.3456"},
      {12.3456, "########0.00000", "12.34560"},
      {12.3456, "########0.000000", "12.345600"},
      {0.0005, "0.000", "0.001"},
      {0.0004, "0.000", "0.000"},
      {1e20, "########0.00", "100000000000000000000.00"},
      {-0.5, "#.00", "-.50"},
      {0, "#", ""},
      // whole numbers
      {2.5, "######0", "3"},
      {3.5, "######0", "4"},
      {-2.5, "######0", "-3"},
      {0.4, "########0", "0"},
      {7, "0", "7"},
      {7, "00", "07"},
      {123, "00", "123"},
      {1e15, "0", "1000000000000000"},
      {123456789012345678.0, "0", "123456789012346000"},
      // no "0" before the point of a value below 1
      {0.5, "#.00", ".50"},
      {0, "#.00", ".00"},
      {12.5, "#.00", "12.50"},
      // optional decimals
      {12.3456, "########0.00##", "12.3456"},
      {12.5, "########0.00##", "12.50"},
      {12.34567, "########0.00##", "12.3457"},
      {12.345, "########0.00##", "12.345"},
      {12.5, "#######0.00##", "12.50"},
      {12.3456789, "########0.00####", "12.345679"},
      {5, "#0.0#", "5.0"},
      {5.25, "#0.0#", "5.25"},
      {5.255, "#0.0#", "5.26"},
      // literal characters stand where they are written
      {5, "-#0.00", "-5.00"},
      {2, "+#0.00", "+2.00"},
      {0, "-#0.00", "-0.00"},
      {12.5, " ########0.00", " 12.50"},
      {5, "0.00 Dr.", "5.00 Dr."},
      {5, "\"Rs. \"0.00", "Rs. 5.00"},
      {5, "\\#0", "#5"},
      {1234, "00-00", "12-34"},
      // grouping, percent, scaling
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {999.999, "#,##0.00", "1,000.00"},
      {12, "#,##0.00", "12.00"},
      {-1234.5, "#,##0.00", "-1,234.50"},
      {0.125, "0.00%", "12.50%"},
      {1234567, "0,", "1235"},
      // sections: positive; negative; zero
      {-5, "0.00;(0.00)", "(5.00)"},
      {5, "0.00;(0.00)", "5.00"},
      {0, "0.00;(0.00);\"nil\"", "nil"},
      {-5, "0.00;;\"nil\"", "-5.00"},
  };
  // Each failing case reports its value and mask.
  for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.mask), c.expected) << c.value << " " << c.mask;
}

// Halves round away from zero on the decimal value, carrying into the whole part (99.995 gives
// 100.00). 2.49975 gives 2.4998 at four decimals but 2.50 at two. A negative value that rounds to
// zero loses its minus sign.
TEST(FormatNumber, RoundsHalfAwayFromZeroOnTheDecimalValue) {
  const NumberMaskCase cases[] = {
      {2.675, "0.00", "2.68"},
      {1250.29 - 1250, "########0.00", "0.29"},
      {1.005, "0.00", "1.01"},
      {0.005, "0.00", "0.01"},
      {-0.005, "0.00", "-0.01"},
      {-2.675, "0.00", "-2.68"},
      {2.49975, "0.0000", "2.4998"},
      {2.49975, "0.00", "2.50"},
      {1234.565, "#######0.00", "1234.57"},
      {0.125, "0.00", "0.13"},
      {0.115, "0.00", "0.12"},
      {99.995, "0.00", "100.00"},
      {9.5, "0", "10"},
      // a negative value that rounds to nothing prints without a sign
      {-0.004, "0.00", "0.00"},
      {-0.4, "######0", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.mask), c.expected) << c.value << " " << c.mask;
}

// A numeric text is converted even with blanks around it. A text that is no number is returned
// unchanged, including "12abc", which Val would read as 12. An empty Value formats as 0 here, and
// True formats as -1. A date formats as its serial. An empty mask gives the plain number, and the
// named formats Standard, Fixed and Yes/No are recognised.
TEST(FormatNumber, ValuesOfEveryKind) {
  EXPECT_EQ(Format(Value::null(), "0.00"), "");
  EXPECT_EQ(Format(Value(), "0.00"), "0.00");
  EXPECT_EQ(Format(Value("12.5"), "0.00"), "12.50");
  EXPECT_EQ(Format(Value(" 12.5 "), "#0.00"), "12.50");
  EXPECT_EQ(Format(Value("abc"), "0.00"), "abc");
  EXPECT_EQ(Format(Value("12abc"), "0.00"), "12abc");
  EXPECT_EQ(Format(Value(""), "0.00"), "");
  EXPECT_EQ(Format(Value(true), "0"), "-1");
  EXPECT_EQ(Format(Value(12), "########0.00"), "12.00");
  EXPECT_EQ(Format(Value::date(45748.5), "0.0"), "45748.5");
  EXPECT_EQ(Format(Value(0.5), ""), "0.5");
  EXPECT_EQ(Format(Value(1234.5), "Standard"), "1,234.50");
  EXPECT_EQ(Format(Value(3), "Fixed"), "3.00");
  EXPECT_EQ(Format(Value(-1), "Yes/No"), "Yes");
}

// Pairs a date mask with the text it gives for the fixed moment of the test below.
struct DateMaskCase {
  const char* mask;
  const char* expected;
};

// Mask letters ignore case. "mm" is minutes after an hour or before seconds ("hh:mm", "mm:ss") and
// the month elsewhere, while "n" is always minutes. With am/pm or a/p the hour runs on the 12-hour
// clock (17 gives 05), and the marker keeps the case it is written in.
TEST(FormatDate, MasksOfTheDocuments) {
  // Saturday 31 January 2026, 17:05:09
  const Value when = Value::date(DateSerial(2026, 1, 31) + TimeSerial(17, 5, 9));
  const DateMaskCase cases[] = {
      {"dd/mm/yy", "31/01/26"},
      {"dd/MM/yyyy", "31/01/2026"},
      {"dd/mm/yyyy", "31/01/2026"},
      {"dd/MM/yy", "31/01/26"},
      {"dd-MM-yyyy", "31-01-2026"},
      {"dd/MM/yyyy hh:mm:ss am/pm", "31/01/2026 05:05:09 pm"},
      {"dd/MM/yy hh:mm:ss am/pm", "31/01/26 05:05:09 pm"},
      {"dd/MM/yy hh:mm:ss AM/PM", "31/01/26 05:05:09 PM"},
      {"yyyy-mm-dd hh:nn:ss", "2026-01-31 17:05:09"},
      {"yyyymmdd_hhnnss", "20260131_170509"},
      {"MEDIUM TIME", "05:05 PM"},
      {"Medium Time", "05:05 PM"},
      {"Short Date", "31/01/2026"},
      {"mm/YY", "01/26"},
      {"mm/yy", "01/26"},
      {"MM/yy", "01/26"},
      {"DD/mm/YY", "31/01/26"},
      {"DD/MM/YY", "31/01/26"},
      {"MM", "01"},
      {"YY", "26"},
      {"DD-mm-YYYY", "31-01-2026"},
      {"dd-mmm-yyyy", "31-Jan-2026"},
      {"dd", "31"},
      {"mm", "01"},
      {"yy", "26"},
      {"mmm", "Jan"},
      {"mmmm", "January"},
      {"d/m/yyyy", "31/1/2026"},
      {"dddd", "Saturday"},
      {"ddd", "Sat"},
      {"h:n:s", "17:5:9"},
      {"hh:mm", "17:05"},
      {"mm:ss", "05:09"},
      {"hh:nn a/p", "05:05 p"},
      {"\"on \"dd/mm", "on 31/01"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(when, c.mask), c.expected) << c.mask;
}

// On the 12-hour clock, hour 0 is 12 AM and noon is 12 PM; without a marker, hh stays on the
// 24-hour clock.
TEST(FormatDate, TwelveHourClockAroundMidnightAndNoon) {
  EXPECT_EQ(Format(Value::date(TimeSerial(0, 30, 0)), "MEDIUM TIME"), "12:30 AM");
  EXPECT_EQ(Format(Value::date(TimeSerial(12, 0, 0)), "MEDIUM TIME"), "12:00 PM");
  EXPECT_EQ(Format(Value::date(TimeSerial(11, 59, 0)), "MEDIUM TIME"), "11:59 AM");
  EXPECT_EQ(Format(Value::date(TimeSerial(23, 1, 0)), "hh:nn"), "23:01");
  const double morning = DateSerial(2025, 4, 1) + TimeSerial(0, 7, 5);
  EXPECT_EQ(Format(Value::date(morning), "dd/MM/yy hh:mm:ss am/pm"), "01/04/25 12:07:05 am");
  EXPECT_EQ(Format(Value::date(morning), "dd/MM/yyyy hh:mm:ss am/pm"), "01/04/2025 12:07:05 am");
}

// ISO and day/month/year texts are read as dates, while other texts pass through unchanged. A
// number is taken as a serial (45748 is 01/04/2025). An empty Value gives "" here, unlike under a
// number mask. Infinity lies outside the calendar and prints as the number "Inf".
TEST(FormatDate, ValuesOfEveryKind) {
  EXPECT_EQ(Format(Value("2025-04-01"), "dd/mm/yy"), "01/04/25");
  EXPECT_EQ(Format(Value("2025-04-01 10:30:00"), "dd/MM/yyyy hh:mm"), "01/04/2025 10:30");
  EXPECT_EQ(Format(Value("01/04/2025"), "dd-mmm-yyyy"), "01-Apr-2025");
  EXPECT_EQ(Format(Value("not a date"), "dd/mm/yy"), "not a date");
  EXPECT_EQ(Format(Value(45748), "dd/mm/yyyy"), "01/04/2025");
  EXPECT_EQ(Format(Value(), "dd/mm/yy"), "");
  EXPECT_EQ(Format(Value::null(), "dd/mm/yy"), "");
  EXPECT_EQ(Format(Value(std::numeric_limits<double>::infinity()), "dd/mm/yy"), "Inf");
}

// Only 3 to 6 decimals get their own mask; every other count, including 0, 7 and -1, falls back to
// two decimals.
TEST(DecimalMask, ByDecimals) {
  EXPECT_EQ(DecimalMask(4), "########0.0000");
  EXPECT_EQ(DecimalMask(3), "########0.000");
  EXPECT_EQ(DecimalMask(5), "########0.00000");
  EXPECT_EQ(DecimalMask(6), "########0.000000");
  for (int other : {2, 0, 1, 7, -1}) EXPECT_EQ(DecimalMask(other), "########0.00") << other;
}

// Decimals follow DecimalMask, so 7 and 0 both give two. A numeric text such as "12.5" is
// converted, and halves round away from zero on the decimal value (2.675 gives 2.68).
TEST(FormatByDecimals, FormatsAmountsAboveZero) {
  struct Case {
    Value value;
    int decimals;
    const char* expected;
  };
  const Case cases[] = {
      {Value(12.3456), 2, "12.35"},      {Value(12.3456), 4, "12.3456"},   {Value(12.3456), 3, "12.346"},
      {Value(12.3456), 7, "12.35"},      {Value(12.3456), 0, "12.35"},     {Value(12.3456), 5, "12.34560"},
      {Value(12.3456), 6, "12.345600"},  {Value(0.004), 2, "0.00"},        {Value("12.5"), 2, "12.50"},
      {Value(1234567890.5), 2, "1234567890.50"},                           {Value(2.675), 2, "2.68"},
      {Value(7), 2, "7.00"},
  };
  for (const auto& c : cases) {
    Value got = FormatByDecimals(c.value, c.decimals);
    // ASSERT stops the case before text() is read from a Value that is not a text.
    ASSERT_TRUE(got.isText()) << c.value.debugString();
    EXPECT_EQ(got.text(), c.expected) << c.value.debugString() << " with " << c.decimals;
  }
}

// Zero, negatives, empty or non-numeric texts and "0.00" all give an empty Value, but a Null stays
// Null. "5 pcs" is returned as it was rather than read as 5.
TEST(FormatByDecimals, NothingForAmountsNotAboveZero) {
  for (const Value& v : {Value(0), Value(-5.5), Value(""), Value("abc"), Value(), Value(-0.001), Value("0.00")})
    EXPECT_TRUE(FormatByDecimals(v, 2).isEmpty()) << v.debugString();
  // A Null amount formats as Null.
  EXPECT_TRUE(FormatByDecimals(Value::null(), 2).isNull());
  // A text that begins with a number above 0 but is no number passes through unchanged.
  EXPECT_EQ(FormatByDecimals(Value("5 pcs"), 2), Value("5 pcs"));
}

// With no parameter the amount gets four decimals. A number or numeric text picks its count as
// DecimalMask does, and 0, an empty text or a Null give two. Amounts not above zero give an empty
// Value.
TEST(FormatByDecimalUptoPositive, DecimalsFromTheParameterRow) {
  EXPECT_EQ(FormatByDecimalUptoPositive(Value(12.5), std::nullopt), Value("12.5000"));
  EXPECT_EQ(FormatByDecimalUptoPositive(Value(12.5), Value(3)), Value("12.500"));
  EXPECT_EQ(FormatByDecimalUptoPositive(Value(12.5), Value(4)), Value("12.5000"));
  EXPECT_EQ(FormatByDecimalUptoPositive(Value(12.5), Value(5)), Value("12.50000"));
  EXPECT_EQ(FormatByDecimalUptoPositive(Value(12.5), Value(6.0)), Value("12.500000"));
  EXPECT_EQ(FormatByDecimalUptoPositive(Value(12.5), Value(0)), Value("12.50"));
  EXPECT_EQ(FormatByDecimalUptoPositive(Value(12.5), Value("")), Value("12.50"));
  EXPECT_EQ(FormatByDecimalUptoPositive(Value(12.5), Value::null()), Value("12.50"));
  EXPECT_EQ(FormatByDecimalUptoPositive(Value(12.5), Value("3")), Value("12.500"));
  EXPECT_TRUE(FormatByDecimalUptoPositive(Value(0), std::nullopt).isEmpty());
  EXPECT_TRUE(FormatByDecimalUptoPositive(Value(-3), Value(3)).isEmpty());
}

}  // namespace format_test
}  // namespace qz
