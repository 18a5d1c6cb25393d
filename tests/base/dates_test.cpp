// Date serials, the clock override, and the date texts of the database and of the caller.
#include <array>
#include <cstdlib>

#include <gtest/gtest.h>

#include "base/dates.h"
#include "base/error.h"

namespace qz {
namespace {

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

TEST(Now, FixedByTheEnvironment) {
  setenv("QUZPRTWN_NOW", "2026-01-31 17:05:09", 1);
  EXPECT_EQ(ToIsoDateTime(Now()), "2026-01-31 17:05:09");
  EXPECT_EQ(Today(), DateSerial(2026, 1, 31));
  unsetenv("QUZPRTWN_NOW");
  EXPECT_GT(Now(), DateSerial(2024, 1, 1));
}

}  // namespace
}  // namespace qz
