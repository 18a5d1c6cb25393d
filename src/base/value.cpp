/*
 * Gives Value its accessors and dialect conversions. Raw accessors return the held alternative, or
 * a zero default when the kind differs. The conversions delegate to CStr, CDbl and TryCDbl. The
 * fallback helpers and flag tests check the kind before converting, so Null and Empty never reach
 * a throwing conversion through them.
 */
#include "base/value.h"

#include <limits>

#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"

namespace qz {

bool Value::boolean() const {
  const bool* b = std::get_if<bool>(&v_);
  return b ? *b : false;
}

int64_t Value::integer() const {
  const int64_t* i = std::get_if<int64_t>(&v_);
  return i ? *i : 0;
}

double Value::dbl() const {
  const double* d = std::get_if<double>(&v_);
  return d ? *d : 0.0;
}

DateValue Value::dateValue() const {
  const DateValue* d = std::get_if<DateValue>(&v_);
  return d ? *d : DateValue{};
}

const std::string& Value::text() const {
  // A static empty string lets text() return a reference even when no text is held.
  static const std::string kEmpty;
  const std::string* s = std::get_if<std::string>(&v_);
  return s ? *s : kEmpty;
}

double Value::toDouble() const { return CDbl(*this); }

std::string Value::toText() const { return CStr(*this); }

std::string Value::textOrEmpty() const { return isMissing() ? std::string() : CStr(*this); }

double Value::numberOr(double fallback) const {
  if (isMissing()) return fallback;
  auto d = TryCDbl(*this);
  return d ? *d : fallback;
}

int64_t Value::wholeOr(int64_t fallback) const {
  // NaN as the fallback marks "no number", so one range test rejects it along with out-of-range
  // values: 3.9 gives 3, -3.9 gives -3, 1E+300 gives the fallback.
  const double d = numberOr(std::numeric_limits<double>::quiet_NaN());
  // Every double in [-2^63, 2^63) truncates into the range; NaN fails both tests.
  if (!(d >= -0x1p63 && d < 0x1p63)) return fallback;
  return static_cast<int64_t>(d);
}

bool Value::truthy() const {
  switch (kind()) {
    case Kind::Empty:
    case Kind::Null:
      return false;
    case Kind::Boolean:
      return boolean();
    case Kind::Integer:
      return integer() != 0;
    case Kind::Double:
      return dbl() != 0;
    case Kind::Date:
      // A Date is true unless its serial is exactly 0.
      return dateValue().serial != 0;
    case Kind::Text: {
      // The text is tried as "True" before it is tried as a number, so " true " is true, "2" is
      // true and "abc" is false.
      if (EqualsNoCase(Trim(text()), "True")) return true;
      auto d = TryCDbl(*this);
      return d && *d != 0;
    }
  }
  return false;
}

bool Value::isYes() const {
  switch (kind()) {
    case Kind::Boolean:
      return boolean();
    case Kind::Integer:
      // Only exactly -1 counts, so 1 is truthy but not Yes.
      return integer() == -1;
    case Kind::Double:
      return dbl() == -1;
    case Kind::Text: {
      auto d = TryCDbl(*this);
      return d && *d == -1;
    }
    default:
      return false;
  }
}

std::string Value::debugString() const {
  if (isNull()) return "Null";
  if (isEmpty()) return "Empty";
  return CStr(*this);
}

}  // namespace qz
