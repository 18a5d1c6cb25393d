// The calling dialect's conversions. Nothing here depends on the process locale: "." is the
// decimal point, there is no grouping. The Format function and its masks are in base/format.h,
// which this header includes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/format.h"
#include "base/value.h"

namespace qz {

// Val: the leading number of a text; blanks are skipped anywhere; stops at the first other
// character; "" (or no digits) gives 0. Accepts a sign, a decimal point and an exponent "E";
// "&H" and "&O" read a hexadecimal or octal number.
double Val(std::string_view text);
double Val(const std::string& text);
double Val(const char* text);
// Val of a value: numbers as they are, text by Val, Null/Empty 0.
double Val(const Value& v);

// CStr: shortest decimal text of at most 15 significant digits, no leading blank, "0" before a
// fraction ("0.5", "-0.5"); exponent form ("1E+15", "1E-05") only outside 1E-4 <= |x| < 1E15.
std::string CStr(double d);
// CStr of a value: Boolean "True"/"False", dates "dd/mm/yyyy" (with " hh:nn:ss" when a time of
// day is held; a value that is only a time of day, without a date part, gives "hh:nn:ss" alone),
// text as is, Empty "". Null throws TypeMismatch.
std::string CStr(const Value& v);
// Str: as CStr with a blank before a non-negative number and no "0" before a fraction
// (" 12", " .5", "-.5").
std::string Str(double d);
// A number written as a value into text output: sign blank or "-", Str digits, one blank after
// (12 -> " 12 ", -3 -> "-3 ", 0.5 -> " .5 ").
std::string PrintNumber(double d);

// CDbl: number of a value; text must be a whole number text (blanks around allowed), else throws.
double CDbl(const Value& v);
// 16-bit conversion: round half even, out of -32768..32767 throws Overflow.
int16_t CInt(const Value& v);
int16_t CInt(double d);
// 32-bit conversion: round half even, overflow throws.
int32_t CLng(const Value& v);
// Non-throwing forms.
std::optional<int16_t> TryCInt(const Value& v);
std::optional<double> TryCDbl(const Value& v);
// IsNumeric of the dialect: a number, or a text that reads whole as a number (a text beyond the
// range of any number, "1e400", is none).
bool IsNumeric(const Value& v);

// Int is floor, Fix truncation.
double Int(double d);
double Fix(double d);

// Round half away from zero on the decimal value of d taken to 15 significant digits.
// (2.675, 2) -> 2.68; (1250.29 - 1250, 2) -> 0.29.
double RoundHalfAway(double d, int decimals);

}  // namespace qz
