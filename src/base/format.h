// The dialect's Format function: the number and date mask grammar, and the report-side amount
// formats built on it. Nothing here depends on the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/value.h"

namespace qz {

// Format with a number mask (0 # . , and literal characters, e.g. "########0.00", "0.00",
// "#,##0.00", "+#0.00") or a date mask (d dd m mm mmm mmmm yy yyyy h hh n nn s ss am/pm AM/PM,
// "MEDIUM TIME", "Short Date"). The mask grammar is implemented, not a list of masks.
// Null gives ""; Empty formats as 0 for a number mask; a text that reads as a number is
// formatted as that number, any other text is returned unchanged.
std::string Format(const Value& v, std::string_view mask);
std::string Format(double d, std::string_view mask);

// The report-side amount formats. The mask by decimals: 4 "########0.0000", 3 "########0.000",
// 5 "########0.00000", 6 "########0.000000", any other "########0.00".
std::string DecimalMask(int decimals);
// Formatted text, or Empty when the value is not above 0 (its leading number by Val).
Value FormatByDecimals(const Value& v, int decimals);
// Decimals from decimalupto of the parameter row; no parameter row (nullopt) gives 4 decimals.
Value FormatByDecimalUptoPositive(const Value& v, std::optional<Value> decimalupto);

}  // namespace qz
