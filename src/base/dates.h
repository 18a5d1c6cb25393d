// Dates of the calling dialect: serial numbers (days since 1899-12-30, fraction = time of day),
// the clock, and the text forms. Nothing depends on the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/value.h"

namespace qz {

// The calendar the conversions know: 1 January 100 to 31 December 9999, serials -657434 to
// 2958465 (and the fraction of a time of day). A serial outside it (NaN and the infinities too)
// is no date: SplitDate and SplitTime give zeros, Year, Month, Day and Weekday 0, the texts of a
// date (ToIsoDate, ToIsoDateTime, ShortDate, and CStr and Format of convert.h) are empty, and
// CDate throws Overflow. A caller that prints a date says so where one is refused.
inline constexpr double kFirstDateSerial = -657434;
inline constexpr double kLastDateSerial = 2958465;
bool InCalendar(double serial);
// The serial when it lies in the calendar; else throws Overflow naming it.
double CalendarSerial(double serial);

double DateSerial(int year, int month, int day);
double TimeSerial(int hour, int minute, int second);
void SplitDate(double serial, int& year, int& month, int& day);
void SplitTime(double serial, int& hour, int& minute, int& second);
int Year(double serial);
int Month(double serial);
int Day(double serial);
int Weekday(double serial);  // 1 = Sunday

// Local time now; QUZPRTWN_NOW="yyyy-mm-dd hh:nn:ss" overrides it (tests).
double Now();
double Today();

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" as stored in the database.
std::optional<double> ParseIsoDate(std::string_view text);
std::string ToIsoDate(double serial);       // "YYYY-MM-DD"
std::string ToIsoDateTime(double serial);   // "YYYY-MM-DD HH:MM:SS"
// Dates the caller sends as text: d/m/y with "/", "-" or "."; also yyyy-mm-dd; two-digit years
// 00-29 are 20xx, 30-99 19xx.
std::optional<double> ParseDateText(std::string_view text);
// CDate of a value: a date, a number (serial), or a date text; else throws TypeMismatch (Overflow
// for a date or number outside the calendar).
double CDate(const Value& v);
// The short date "dd/mm/yyyy".
std::string ShortDate(double serial);

}  // namespace qz
