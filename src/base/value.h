// The one value type of the system: what a database field, a job item or a keyword value holds.
//
// Contract:
// - Kinds are those of the calling dialect: Empty (never assigned), Null (no data), Boolean,
//   Integer (64-bit), Double, Date and Text. Null is distinct from Empty and from "".
// - A Boolean True is -1 when taken as a number, False 0 (Yes/No columns store -1/0).
// - A Date is held as the dialect's serial: days since 1899-12-30, the fraction the time of day.
// - Text is held as bytes. Database reads and job items become Windows-1252 where they enter the
//   text printers (see encoding.h); the report engine and the desktop keep UTF-8.
// - Conversions that can fail (a text that is no number, a Null taken as a number) throw
//   qz::Error (error.h); the *Or helpers give a fallback instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace qz {

struct NullTag {
  friend bool operator==(NullTag, NullTag) { return true; }
};
struct EmptyTag {
  friend bool operator==(EmptyTag, EmptyTag) { return true; }
};

struct DateValue {
  double serial = 0;  // days since 1899-12-30; fraction = time of day
  bool operator==(const DateValue&) const = default;
};

class Value {
 public:
  enum class Kind { Empty, Null, Boolean, Integer, Double, Date, Text };

  Value() : v_(EmptyTag{}) {}
  Value(NullTag) : v_(NullTag{}) {}
  Value(bool b) : v_(b) {}
  Value(int i) : v_(static_cast<int64_t>(i)) {}
  Value(long i) : v_(static_cast<int64_t>(i)) {}
  Value(long long i) : v_(static_cast<int64_t>(i)) {}
  Value(double d) : v_(d) {}
  Value(DateValue d) : v_(d) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(const char* s) : v_(std::string(s ? s : "")) {}

  static Value null() { return Value(NullTag{}); }
  static Value empty() { return Value(); }
  static Value date(double serial) { return Value(DateValue{serial}); }

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool isEmpty() const { return kind() == Kind::Empty; }
  bool isNull() const { return kind() == Kind::Null; }
  bool isText() const { return kind() == Kind::Text; }
  bool isDate() const { return kind() == Kind::Date; }
  bool isBool() const { return kind() == Kind::Boolean; }
  // Integer, Double or Boolean.
  bool isNumber() const {
    return kind() == Kind::Integer || kind() == Kind::Double || kind() == Kind::Boolean;
  }
  // True for Null and for Empty: the two "no value" kinds.
  bool isMissing() const { return isNull() || isEmpty(); }

  // Raw access; the kind must match (checked with an assertion-free fallback to 0/"").
  bool boolean() const;
  int64_t integer() const;
  double dbl() const;
  DateValue dateValue() const;
  const std::string& text() const;

  // Dialect conversions (convert.h has the free-function forms CStr, CDbl, ...).
  // toDouble: numbers as they are, Boolean -1/0, Date its serial, Text by CDbl rules
  // (a whole numeric text, blanks around allowed), Empty 0. Null or a non-numeric text throws.
  double toDouble() const;
  // toText: CStr rules; Null throws, Empty gives "".
  std::string toText() const;
  // Like toText but Null and Empty give "": how a field prints when "Null prints as empty".
  // Never throws.
  std::string textOrEmpty() const;
  // Like toDouble but Null, Empty and non-numeric give `fallback` (a Null term counts as 0).
  double numberOr(double fallback = 0) const;
  // numberOr truncated to a whole number, as a code, count or size is kept: where numberOr finds
  // no number, or one beyond the 64-bit range (1E+300, NaN), `fallback` (no cast of such a
  // number is ever made: it has no result).
  int64_t wholeOr(int64_t fallback = 0) const;
  // The truth of a flag: Null and Empty are false; numbers are true when not 0;
  // a text is true when it reads as a non-zero number or is "True" (any case).
  bool truthy() const;
  // Only -1 (or Boolean True) is True for a Yes/No layout flag.
  bool isYes() const;

  // Equality of kind and content (a test helper, not the dialect's "=").
  bool operator==(const Value& o) const { return v_ == o.v_; }

  // A debug form: "Null", "Empty", or the CStr text; dates as dd/mm/yyyy.
  std::string debugString() const;

 private:
  std::variant<EmptyTag, NullTag, bool, int64_t, double, DateValue, std::string> v_;
};

}  // namespace qz
