// Small text functions that the text printers share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "text/page/context.h"

namespace qz::text {

// Splits a text whose every delimiter is followed by one separating character and which ends
// with one character that is not part of the last element (the group-amount list
// "A:10.00, B:5.00, Net Amount:15.00 "): the character after each delimiter and the last
// character are dropped. "" gives no element.
std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter);

// The tax amount (second number) of a tax slot "on-amount|QUZ|tax|QUZ|percent"; "" gives 0.
// Throws qz::Error when a non-empty slot has no second part.
double TaxEntryTaxAmount(std::string_view slot);
// The percent (third number) of a tax slot; in the specific-cess slot the tax per unit of
// quantity. "" gives 0. Throws qz::Error when a non-empty slot has fewer than three parts.
double TaxEntryRate(std::string_view slot);

// One more than the number of CR LF line ends ("" is 1 line; a closing CR LF counts an empty
// last line).
int64_t CountTextLines(std::string_view text);
// The lines of a multi-line text, as many as CountTextLines gives; the text's leading and
// trailing blanks are left off its first and last lines.
std::vector<std::string> SplitTextLines(std::string_view text);

// The value in the amount mask of ParameterRow's decimalupto ("########0.000" for 3, ... 6;
// "########0.00" otherwise); read on every call.
std::string FormatByDecimalUpto(const TextContext& ctx, const Value& value);

}  // namespace qz::text
