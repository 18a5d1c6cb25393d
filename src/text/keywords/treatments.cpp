/*
 * Applies a catalogue entry's value treatment to a raw value. The treatments differ on Null: the
 * trims and Mask pass the Null through, others turn it into Empty, and FormatValue formats even a
 * Null.
 */
#include "text/keywords/treatments.h"

#include "base/convert.h"
#include "base/text.h"

namespace qz::text {

Value ApplyTreatment(ValueTreatment treatment, const Value& value, std::string_view mask) {
  switch (treatment) {
    case ValueTreatment::None:
      return value;
    case ValueTreatment::LeftTrim:
      return value.isNull() ? value : Value(LTrim(CStr(value)));
    case ValueTreatment::RightTrim:
      return value.isNull() ? value : Value(RTrim(CStr(value)));
    case ValueTreatment::Trim:
      return value.isNull() ? value : Value(Trim(CStr(value)));
    case ValueTreatment::TrimText:
      return value.isNull() ? Value() : Value(Trim(CStr(value)));
    case ValueTreatment::TrimNumber:
      // The text is read as a number and printed back, so "0012" becomes "12".
      return value.isNull() ? Value() : Value(CStr(Val(CStr(value))));
    case ValueTreatment::FormatNumber:
      return value.isNull() ? Value() : Value(Format(Val(CStr(value)), mask));
    case ValueTreatment::FormatValue:
      return Value(Format(value, mask));
    case ValueTreatment::LeftTrimText:
      return value.isNull() ? Value() : Value(LTrim(CStr(value)));
    case ValueTreatment::Mask:
      return value.isNull() ? value : Value(Format(value, mask));
    // The blank check comes before the trim, so "" gives " " but "  " trims to "".
    case ValueTreatment::TrimOrBlank: {
      if (value.isNull()) return Value();
      std::string text = CStr(value);
      return text.empty() ? Value(" ") : Value(Trim(text));
    }
  }
  // Reached only for a value outside the enumerators.
  return Value();
}

}  // namespace qz::text
