// Dates of the calling dialect: serial numbers (days since 1899-12-30, fraction = time of day),
// the clock, and the text forms. Nothing depends on the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/value.h"

namespace qz {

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
// CDate of a value: a date, a number (serial), or a date text; else throws TypeMismatch.
double CDate(const Value& v);
// The short date "dd/mm/yyyy".
std::string ShortDate(double serial);

}  // namespace qz
