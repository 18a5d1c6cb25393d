/*
 * Converts between serial numbers and civil dates, reads date and time texts and writes the ISO
 * and short date forms. Every reading of a serial goes through DayAndSecond, which checks the
 * calendar and splits the serial into a day and a rounded second; CivilFromDays then gives the
 * year, month and day. Texts go the other way through ParseDateAndTime and ParseTimeText, are
 * checked by ValidDate and become a serial in SerialOf. kEpochDays ties both directions to
 * 1899-12-30, and Now can be pinned by an environment variable.
 */
#include "base/dates.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"

namespace qz {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (month 1..12).
long DaysFromCivil(long y, int m, int d) {
  // January and February count as months 10 and 11 of the year before, so a leap day ends the
  // shifted year; an era of 400 years has 146097 days. Trace for 1970-01-01: y 1969, era 4, yoe
  // 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  // Subtracting 399 first makes the division round down for negative years, so each era starts on
  // a multiple of 400.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil. Trace for z = 0: z 719468, era 4, doe 135080, yoe 369, doy 306, mp
// 10, which gives d 1, m 1 and y 1970. mp counts months from March, so mp 10 and 11 are January
// and February of the next year.
void CivilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Days from 1970-01-01 to 1899-12-30; a serial is the day count minus this. It is set during
// static initialisation by a call, and SerialOf, DateSerial and SplitDate depend on it.
const long kEpochDays = DaysFromCivil(1899, 12, 30);

// The day and the second of the day of a serial in the calendar; the fraction is the time of
// day whatever the sign of the serial, and a time that rounds to midnight belongs to the next
// day. False, and zeros, for a serial outside the calendar: only a serial in it is ever turned
// into whole numbers.
bool DayAndSecond(double serial, long& day, long& second) {
  day = second = 0;
  if (!InCalendar(serial)) return false;
  // trunc goes toward zero and the fraction is made positive, so -1.25 is day -1 at 21600 seconds
  // (06:00).
  double whole = std::trunc(serial);
  double frac = std::fabs(serial - whole);
  day = static_cast<long>(whole);
  second = std::lround(frac * 86400.0);
  // A fraction such as 0.999999999 rounds to 86400 seconds; it becomes 00:00:00 of the next day,
  // counted away from zero.
  if (second >= 86400) {
    second -= 86400;
    day += serial < 0 ? -1 : 1;
  }
  return true;
}

// Gregorian leap rule: 1900 gives 28 days, 2000 gives 29. m must be 1..12, and ValidDate checks
// that before the call.
int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return kDays[m - 1];
}

bool ValidDate(int y, int m, int d) {
  // The month is checked before DaysInMonth because && stops early, which keeps the table index in
  // range. Years 100..9999 keep every parsed date inside the calendar.
  return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

// Pivot for two-digit years: 29 gives 2029, 30 gives 1930.
int TwoDigitYear(int y) { return y < 30 ? 2000 + y : 1900 + y; }

// "%02d" pads to at least two digits and keeps any more: 7 gives "07", 123 gives "123".
std::string Two(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// Four digits at least: year 100 gives "0100".
std::string Four(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", n);
  return buf;
}

bool AllDigits(std::string_view s) {
  // An empty part counts as no number, so a text such as "1//2024" is refused before ToInt.
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Every caller in this file passes only texts checked by AllDigits and limited to four digits.
int ToInt(std::string_view s) { return std::atoi(std::string(s).c_str()); }

const char* const kMonthShort[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                   "jul", "aug", "sep", "oct", "nov", "dec"};

// Any text of three letters or more that starts with a month's first three letters, in any case,
// matches: "Sept" and "sep" both give 9. The 0 for no match is later refused by ValidDate.
int MonthOfName(std::string_view s) {
  if (s.size() < 3) return 0;
  for (int i = 0; i < 12; ++i)
    if (StartsWithNoCase(s, kMonthShort[i])) return i + 1;
  return 0;
}

// "hh:nn", "hh:nn:ss", with an optional "AM"/"PM" after a blank; seconds of the day.
std::optional<long> ParseTimeText(std::string_view t) {
  std::string s = Trim(t);
  int ampm = 0;
  std::string up = UCase(s);
  // The suffix is taken with or without a blank before it, since the rest is trimmed again.
  if (up.size() >= 2 && (up.ends_with("AM") || up.ends_with("PM"))) {
    ampm = up.ends_with("AM") ? 1 : 2;
    s = Trim(s.substr(0, s.size() - 2));
  }
  auto parts = Split(s, ":");
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  for (const auto& p : parts)
    if (!AllDigits(p) || p.size() > 2) return std::nullopt;
  // Two or three parts of one or two digits each have already been checked, so "7:5" is accepted
  // as 07:05.
  int h = ToInt(parts[0]), n = ToInt(parts[1]), sec = parts.size() == 3 ? ToInt(parts[2]) : 0;
  if (ampm) {
    if (h < 1 || h > 12) return std::nullopt;
    // 12 AM gives hour 0, 12 PM gives 12, and 7 PM gives 19. "7:05 pm" therefore yields 19 * 3600
    // + 300 = 68700 seconds.
    h = h % 12 + (ampm == 2 ? 12 : 0);
  }
  if (h > 23 || n > 59 || sec > 59) return std::nullopt;
  return h * 3600L + n * 60L + sec;
}

double SerialOf(int y, int m, int d, long seconds) {
  // The time is added as a fraction of a day: 1899-12-31 at 12:00 gives 1 + 43200 / 86400 = 1.5.
  return static_cast<double>(DaysFromCivil(y, m, d) - kEpochDays) + seconds / 86400.0;
}

// A date text and an optional time after the first blank (or "T" in the ISO form).
std::optional<double> ParseDateAndTime(std::string_view text, bool isoOnly) {
  std::string s = Trim(text);
  if (s.empty()) return std::nullopt;
  std::string datePart = s, timePart;
  size_t cut = s.find(' ');
  // With no blank, a "T" at index 10 splits the ISO form "yyyy-mm-ddThh:nn:ss".
  if (cut == std::string::npos && s.size() > 10 && s[10] == 'T') cut = 10;
  if (cut != std::string::npos) {
    datePart = s.substr(0, cut);
    timePart = s.substr(cut + 1);
  }
  long seconds = 0;
  if (!timePart.empty()) {
    auto t = ParseTimeText(timePart);
    if (!t) return std::nullopt;
    seconds = *t;
  }
  char sep = 0;
  // The first "/", "-" or "." found is the one separator for all three parts, so "5/3-2024" is
  // refused.
  for (char c : datePart)
    if (c == '/' || c == '-' || c == '.') {
      sep = c;
      break;
    }
  if (!sep) return std::nullopt;
  auto parts = Split(datePart, std::string(1, sep));
  if (parts.size() != 3) return std::nullopt;
  int y, m, d;
  // A four-digit first part means year, month, day under any of the three separators, so
  // "2024.3.5" is 5 March 2024.
  if (parts[0].size() == 4 && AllDigits(parts[0])) {
    if (!AllDigits(parts[1]) || !AllDigits(parts[2]) || parts[1].size() > 2 || parts[2].size() > 2)
      return std::nullopt;
    y = ToInt(parts[0]), m = ToInt(parts[1]), d = ToInt(parts[2]);
  } else {
    if (isoOnly) return std::nullopt;
    if (!AllDigits(parts[0]) || parts[0].size() > 2 || !AllDigits(parts[2])) return std::nullopt;
    d = ToInt(parts[0]);
    // The month may be a number or a name: "5-Mar-24" gives day 5, month 3, year 2024.
    m = AllDigits(parts[1]) && parts[1].size() <= 2 ? ToInt(parts[1]) : MonthOfName(parts[1]);
    if (parts[2].size() == 2)
      y = TwoDigitYear(ToInt(parts[2]));
    else if (parts[2].size() == 4)
      y = ToInt(parts[2]);
    else
      return std::nullopt;
  }
  if (!ValidDate(y, m, d)) return std::nullopt;
  return SerialOf(y, m, d, seconds);
}

}  // namespace

bool InCalendar(double serial) {
  // A time of day on the first day lies below its serial: -657434.5 is noon of 1 January 100.
  return std::isfinite(serial) && serial > kFirstDateSerial - 1 && serial < kLastDateSerial + 1;
}

double CalendarSerial(double serial) {
  if (InCalendar(serial)) return serial;
  throw Error(ErrorKind::Overflow, "Overflow: the date number " + CStr(serial) +
                                       " lies outside the calendar (1 January 100 to 31 December 9999)");
}

double DateSerial(int year, int month, int day) {
  // Month and day may go out of range and roll over. For example, (2024, 14, 0) gives m0 13, year
  // 2025, month 2, and day 0 then steps back one day to 31 January 2025. Month 0 gives December of
  // the year before. The result is not checked against the calendar.
  if (year >= 0 && year <= 99) year = TwoDigitYear(year);
  long m0 = static_cast<long>(month) - 1;
  long y = year + (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12);
  int m = static_cast<int>(((m0 % 12) + 12) % 12) + 1;
  return static_cast<double>(DaysFromCivil(y, m, 1) + (static_cast<long>(day) - 1) - kEpochDays);
}

double TimeSerial(int hour, int minute, int second) {
  // No range check: 25 hours gives 1.0416..., a day and an hour.
  return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

void SplitDate(double serial, int& year, int& month, int& day) {
  long d, s;
  year = month = day = 0;
  // kEpochDays is added back because CivilFromDays counts from 1970. The parts stay zero outside
  // the calendar.
  if (DayAndSecond(serial, d, s)) CivilFromDays(d + kEpochDays, year, month, day);
}

void SplitTime(double serial, int& hour, int& minute, int& second) {
  long d, s;
  // Outside the calendar DayAndSecond leaves the second at 0, so all three parts are zero. 68700
  // seconds gives 19, 5, 0.
  DayAndSecond(serial, d, s);
  hour = static_cast<int>(s / 3600);
  minute = static_cast<int>(s / 60 % 60);
  second = static_cast<int>(s % 60);
}

int Year(double serial) {
  int y, m, d;
  SplitDate(serial, y, m, d);
  return y;
}

int Month(double serial) {
  int y, m, d;
  SplitDate(serial, y, m, d);
  return m;
}

int Day(double serial) {
  int y, m, d;
  SplitDate(serial, y, m, d);
  return d;
}

int Weekday(double serial) {
  long d, s;
  if (!DayAndSecond(serial, d, s)) return 0;
  // 1899-12-30 was a Saturday (7).
  long w = ((d % 7) + 7 + 6) % 7;
  return static_cast<int>(w) + 1;
}

double Now() {
  // An empty or unreadable override falls back to the system clock. localtime_r is the POSIX
  // thread-safe form, and the time is kept to whole seconds.
  if (const char* fixed = std::getenv("QUZPRTWN_NOW"); fixed && *fixed) {
    if (auto v = ParseIsoDate(fixed)) return *v;
  }
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return SerialOf(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour * 3600L + tm.tm_min * 60L + tm.tm_sec);
}

// floor drops the time of day and keeps the date.
double Today() { return std::floor(Now()); }

std::optional<double> ParseIsoDate(std::string_view text) { return ParseDateAndTime(text, true); }

std::string ToIsoDate(double serial) {
  if (!InCalendar(serial)) return "";
  int y, m, d;
  SplitDate(serial, y, m, d);
  return Four(y) + "-" + Two(m) + "-" + Two(d);
}

std::string ToIsoDateTime(double serial) {
  if (!InCalendar(serial)) return "";
  int h, n, s;
  SplitTime(serial, h, n, s);
  // The date and the time come from the same rounding, so 23:59:59.6 prints as 00:00:00 of the
  // next day in both parts.
  return ToIsoDate(serial) + " " + Two(h) + ":" + Two(n) + ":" + Two(s);
}

std::optional<double> ParseDateText(std::string_view text) { return ParseDateAndTime(text, false); }

// Text is tried first as a date (which ValidDate keeps in the calendar) and then as a time alone,
// which gives a fraction below 1: "18:30" gives 66600 / 86400. Empty gives 0, which is 1899-12-30.
double CDate(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Date:
      return CalendarSerial(v.dateValue().serial);
    case Value::Kind::Empty:
      return 0;
    case Value::Kind::Integer:
    case Value::Kind::Double:
    case Value::Kind::Boolean:
      return CalendarSerial(v.toDouble());
    case Value::Kind::Text:
      if (auto d = ParseDateText(v.text())) return *d;
      if (auto t = ParseTimeText(v.text())) return *t / 86400.0;
      throw Error(ErrorKind::TypeMismatch, "Type mismatch: \"" + v.text() + "\" is not a date");
    case Value::Kind::Null:
      break;
  }
  throw Error(ErrorKind::TypeMismatch, "Type mismatch: Null is not a date");
}

std::string ShortDate(double serial) {
  if (!InCalendar(serial)) return "";
  int y, m, d;
  SplitDate(serial, y, m, d);
  // The day comes first: 5 March 2024 gives "05/03/2024".
  return Two(d) + "/" + Two(m) + "/" + Four(y);
}

}  // namespace qz
