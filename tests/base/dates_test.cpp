// Date serials, the clock override, and the date texts of the database and of the caller.
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

#include "base/convert.h"
#include "base/dates.h"
#include "base/error.h"

namespace qz {
namespace dates_test {

TEST(DateSerial, DaysSinceTheEpoch) {
  EXPECT_EQ(DateSerial(1899, 12, 30), 0);
  EXPECT_EQ(DateSerial(1900, 1, 1), 2);
  EXPECT_EQ(DateSerial(2025, 1, 1), 45658);
  EXPECT_EQ(DateSerial(2026, 1, 31), 46053);
  // Months and days outside their range carry over.
  EXPECT_EQ(DateSerial(2025, 13, 1), DateSerial(2026, 1, 1));
  EXPECT_EQ(DateSerial(2024, 3, 0), DateSerial(2024, 2, 29));
  EXPECT_EQ(DateSerial(2025, 0, 1), DateSerial(2024, 12, 1));
  // Two-digit years: 00-29 this century, 30-99 the last.
  EXPECT_EQ(DateSerial(25, 1, 1), DateSerial(2025, 1, 1));
  EXPECT_EQ(DateSerial(30, 1, 1), DateSerial(1930, 1, 1));
}

TEST(SplitDate, DatesAndTimesOfASerial) {
  int y, m, d, h, n, s;
  const double when = DateSerial(2026, 1, 31) + TimeSerial(17, 5, 9);
  SplitDate(when, y, m, d);
  SplitTime(when, h, n, s);
  EXPECT_EQ((std::array{y, m, d, h, n, s}), (std::array{2026, 1, 31, 17, 5, 9}));
  // Before the epoch the fraction is still the time of day.
  SplitDate(-1.5, y, m, d);
  SplitTime(-1.5, h, n, s);
  EXPECT_EQ((std::array{y, m, d, h, n, s}), (std::array{1899, 12, 29, 12, 0, 0}));
  // A time that rounds to midnight belongs to the next day.
  double late = DateSerial(2024, 2, 28) + (86399.6 / 86400.0);
  EXPECT_EQ(ToIsoDateTime(late), "2024-02-29 00:00:00");
  EXPECT_EQ(Year(46053), 2026);
  EXPECT_EQ(Month(46053), 1);
  EXPECT_EQ(Day(46053), 31);
  EXPECT_EQ(Weekday(46053), 7);  // Saturday
  EXPECT_EQ(Weekday(46054), 1);  // Sunday
  EXPECT_EQ(Weekday(-1), 6);     // Friday 1899-12-29
}

TEST(IsoDates, ReadAndWritten) {
  EXPECT_EQ(ParseIsoDate("2025-04-01"), std::optional<double>(45748));
  EXPECT_EQ(ParseIsoDate("2025-04-01 10:30:00"), std::optional<double>(45748.4375));
  EXPECT_EQ(ParseIsoDate("2025-04-01T18:00:00"), std::optional<double>(45748.75));
  for (const char* bad : {"2025-02-30", "01/04/2025", "", "2025-4", "abc", "2025-04-01 25:00:00"})
    EXPECT_FALSE(ParseIsoDate(bad).has_value()) << bad;
  EXPECT_EQ(ToIsoDate(45748.9), "2025-04-01");
  EXPECT_EQ(ToIsoDateTime(45748.4375), "2025-04-01 10:30:00");
  EXPECT_EQ(ShortDate(45748.4375), "01/04/2025");
}

TEST(ParseDateText, DayMonthYearAsTheCallerWritesIt) {
  struct Case {
    const char* text;
    double expected;
  };
  const double apr1 = DateSerial(2025, 4, 1);
  const Case cases[] = {
      {"01/04/2025", apr1},           {"1-4-25", apr1},          {"01.04.2025", apr1},
      {"2025-04-01", apr1},           {" 1/4/2025 ", apr1},      {"01-Apr-2025", apr1},
      {"01/04/29", DateSerial(2029, 4, 1)},                      {"01/04/30", DateSerial(1930, 4, 1)},
      {"29/02/2024", DateSerial(2024, 2, 29)},                   {"01/04/2025 10:30", apr1 + 0.4375},
      {"01/04/2025 06:00:00 PM", apr1 + 0.75},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDateText(c.text), std::optional<double>(c.expected)) << c.text;
  for (const char* bad : {"31/02/2025", "abc", "", "13/13/2025", "1/4", "29/02/2025", "01/04/2025 xx"})
    EXPECT_FALSE(ParseDateText(bad).has_value()) << bad;
}

TEST(CDate, OfValues) {
  EXPECT_EQ(CDate(Value::date(45748.5)), 45748.5);
  EXPECT_EQ(CDate(Value(45748)), 45748);
  EXPECT_EQ(CDate(Value("01/04/2025")), 45748);
  EXPECT_EQ(CDate(Value("10:30")), 0.4375);
  EXPECT_THROW(CDate(Value("xyz")), Error);
  EXPECT_THROW(CDate(Value::null()), Error);
}

// The calendar runs from 1 January 100 (-657434) to 31 December 9999 (2958465); a time of day on
// its first day lies below that serial (-657434.5 is its noon).
TEST(Calendar, ItsEndsAreTheFirstAndLastDays) {
  EXPECT_EQ(DateSerial(100, 1, 1), kFirstDateSerial);
  EXPECT_EQ(DateSerial(9999, 12, 31), kLastDateSerial);
  int y, m, d, h, n, s;
  SplitDate(-657434.5, y, m, d);
  SplitTime(-657434.5, h, n, s);
  EXPECT_EQ((std::array{y, m, d, h, n, s}), (std::array{100, 1, 1, 12, 0, 0}));
  EXPECT_EQ(ShortDate(2958465.75), "31/12/9999");
  EXPECT_EQ(Format(Value(2958465.0), "dd/mm/yyyy"), "31/12/9999");
  EXPECT_EQ(CDate(Value(-657434.5)), -657434.5);
}

// A serial outside the calendar is no date: no part of it, no text, and CDate is an overflow;
// a number outside it under a date mask prints as the number it is. Days beyond the range of a
// whole number (1e19, -1e19, 1e300) are never turned into one.
TEST(Calendar, SerialsOutsideItAreNoDate) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double serial;
    const char* asNumber;  // Format of the number under "dd/mm/yyyy"
  };
  const Case cases[] = {
      {1e300, "1E+300"},       {-1e300, "-1E+300"},     {1e19, "1E+19"},
      {-1e19, "-1E+19"},       {2958466, "2958466"},    {-657435, "-657435"},
      {inf, "Inf"},            {-inf, "-Inf"},          {std::nan(""), "NaN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asNumber);
    EXPECT_FALSE(InCalendar(c.serial));
    int y = 1, m = 1, d = 1, h = 1, n = 1, s = 1;
    SplitDate(c.serial, y, m, d);
    SplitTime(c.serial, h, n, s);
    EXPECT_EQ((std::array{y, m, d, h, n, s}), (std::array{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ((std::array{Year(c.serial), Month(c.serial), Day(c.serial), Weekday(c.serial)}),
              (std::array{0, 0, 0, 0}));
    EXPECT_EQ(ToIsoDate(c.serial), "");
    EXPECT_EQ(ToIsoDateTime(c.serial), "");
    EXPECT_EQ(ShortDate(c.serial), "");
    const Value date = Value::date(c.serial);
    EXPECT_EQ(CStr(date), "");
    for (const char* mask : {"mm/yy", "dd-mmm-yyyy", "General Date", "Long Date", "c", "y"})
      EXPECT_EQ(Format(date, mask), "") << mask;
    EXPECT_EQ(Format(Value(c.serial), "dd/mm/yyyy"), c.asNumber);
    for (const Value& v : {date, Value(c.serial)}) {
      try {
        CDate(v);
        ADD_FAILURE() << "no overflow";
      } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Overflow) << e.what();
      }
    }
  }
}

TEST(Now, FixedByTheEnvironment) {
  setenv("QUZPRTWN_NOW", "2026-01-31 17:05:09", 1);
  EXPECT_EQ(ToIsoDateTime(Now()), "2026-01-31 17:05:09");
  EXPECT_EQ(Today(), DateSerial(2026, 1, 31));
  unsetenv("QUZPRTWN_NOW");
  EXPECT_GT(Now(), DateSerial(2024, 1, 1));
}

}  // namespace dates_test
}  // namespace qz
