// The value treatments that the template keywords apply to a column value, over the conversions
// of src/base: TextOfValue is CStr, NumberFromText is Val.
//
// Contract:
// - LeftTrim, RightTrim, Trim: a text loses its blanks at that end (both ends for Trim); a number,
//   date or Boolean becomes its CStr text; Null stays Null; Empty gives "".
// - TrimText: CStr, then blanks off both ends. TrimNumber: CStr of Val of CStr ("00012" -> "12").
//   FormatNumber: the mask applied to Val of CStr. A Null gives Empty under these three (the
//   value has nothing to print); Empty counts as "" (TrimNumber "0", FormatNumber the mask of 0).
// - FormatValue: the mask applied to the value itself (Format): Null gives "", a text that reads
//   as a number is formatted as that number, any other text comes back unchanged.
// - LeftTrimText: CStr, then blanks off the left end (a Null gives Empty): how the account
//   documents print their dates.
// - Mask: as FormatValue, except that a Null stays Null (nothing to print, and no value for a
//   calculation either).
// - TrimOrBlank: CStr, then a single blank " " when that text is empty, else the text trimmed;
//   a Null gives Empty (a name looked up that must print at least a blank).
// - Only blanks (code 32) are trimmed.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/value.h"

namespace qz::text {

enum class ValueTreatment : uint8_t {
  None,  // the value as stored
  LeftTrim,
  RightTrim,
  Trim,
  TrimText,
  TrimNumber,
  FormatNumber,
  FormatValue,
  LeftTrimText,
  Mask,
  TrimOrBlank,
};

Value ApplyTreatment(ValueTreatment treatment, const Value& value, std::string_view mask = {});

}  // namespace qz::text
