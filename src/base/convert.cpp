// The calling dialect's conversions: Val, CStr, Str, CDbl, CInt, CLng, IsNumeric and rounding.
// The Format masks are in format.cpp.
#include "base/convert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/convert_internal.h"
#include "base/dates.h"
#include "base/error.h"
#include "base/text.h"

namespace qz {

namespace {

using detail::Decimal;
using detail::ToDecimal;

// Adds one to a string of decimal digits.
std::string Increment(std::string s) {
  // Carries from the last digit: "199" becomes "200", and a string of all nines grows by one
  // digit, so "99" becomes "100".
  int i = static_cast<int>(s.size()) - 1;
  while (i >= 0 && s[i] == '9') s[i--] = '0';
  if (i < 0)
    s.insert(s.begin(), '1');
  else
    ++s[i];
  return s;
}

// A number too large for a double is an overflow; one too small to tell from 0 is 0.
double ParseNumberText(std::string_view s) {
  double d = 0;
  if (s.empty()) return 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), d);
  // from_chars gives out_of_range both for a value too large and for one too small; strtod tells
  // them apart, since an underflow comes back with a magnitude below 1 while an overflow does not.
  if (res.ec == std::errc::result_out_of_range) {
    if (std::fabs(std::strtod(std::string(s).c_str(), nullptr)) < 1) return 0;
    throw Error(ErrorKind::Overflow, "Overflow");
  }
  return d;
}

// The shortest text of d to 15 significant digits where no exponent form applies
// (1E-4 <= |d| < 1E15, and 0), as CStr writes it: one conversion, no digit handling of ours.
bool ShortFixedText(double d, std::string& out) {
  double a = std::fabs(d);
  // NaN, infinities and magnitudes outside the fixed range are left to NumberTextByDigits.
  if (!std::isfinite(d) || (a != 0 && (a < 1e-4 || a >= 1e15))) return false;
  char buf[48];
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
  if (r.ec != std::errc()) return false;
  std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
  // A value such as 999999999999999.9 rounds at 15 digits to an exponent form and must also go the
  // long way.
  if (text.find('e') != std::string_view::npos) return false;  // rounded up to 1E15
  // Negative zero prints as "-0" and is written as "0".
  out.assign(text == "-0" ? std::string_view("0") : text);
  return true;
}

// The dialect's text of a number; `strForm` gives the Str form (sign blank, no "0" before a
// fraction).
std::string NumberText(double d, bool strForm) {
  std::string t;
  // The fallback also covers NaN, infinities and the exponent forms.
  if (!ShortFixedText(d, t)) return detail::NumberTextByDigits(d, strForm);
  if (!strForm) return t;
  // Str: a blank before a number that is not negative, no 0 before the point.
  if (t[0] == '-') {
    // "-0.5" becomes "-.5".
    if (t.size() > 2 && t[1] == '0' && t[2] == '.') t.erase(1, 1);
    return t;
  }
  // "0.5" becomes " .5"; "0" stays, and becomes " 0".
  if (t.size() > 1 && t[0] == '0' && t[1] == '.') t.erase(0, 1);
  return " " + t;
}

// A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 floors to -3, whose
// remainder is -1, so it gives -2.
double RoundHalfEven(double d) {
  double f = std::floor(d);
  double diff = d - f;
  if (diff > 0.5) return f + 1;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// The number of the hexadecimal or octal digits at the start of s, as the dialect reads "&H"
// and "&O": up to 16 bits a signed 16-bit number, up to 32 bits a signed 32-bit number.
double RadixNumber(std::string_view s, int radix) {
  uint64_t v = 0;
  size_t used = 0;
  for (char c : s) {
    // Any character that is not a hexadecimal digit gets 99, which no radix accepts, so the scan
    // stops at the first one.
    int digit = (c >= '0' && c <= '9') ? c - '0'
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                         : 99;
    if (digit >= radix || used >= 22) break;
    v = v * radix + digit;
    ++used;
  }
  // The value is wrapped into the signed width: "&HFFFF" gives -1, "&H8000" gives -32768,
  // "&H10000" gives 65536 and "&HFFFFFFFF" gives -1.
  if (v <= 0xFFFF) return static_cast<int16_t>(static_cast<uint16_t>(v));
  if (v <= 0xFFFFFFFFull) return static_cast<int32_t>(static_cast<uint32_t>(v));
  return static_cast<double>(v);
}

}  // namespace

namespace detail {

// Zero, NaN and infinities give no digits at all. For 123.45 the text is "1.23450000000000e+02":
// digits "123450000000000", exponent 2, point 3, and after the trailing zeros are dropped the
// digits are "12345".
ShortDecimal ToShortDecimal(double d) {
  ShortDecimal dec;
  if (d == 0 || !std::isfinite(d)) return dec;
  dec.negative = d < 0;
  // "d.dddddddddddddde+XX": 15 significant digits, rounded on the exact binary value.
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::scientific, 14);
  const char* e = std::find(buf, r.ptr, 'e');
  dec.digits[dec.count++] = buf[0];
  for (const char* p = buf + 2; p < e; ++p) dec.digits[dec.count++] = *p;
  int exponent = 0;
  // from_chars does not take a leading '+', so it is stepped over.
  std::from_chars(e + 1 + (e[1] == '+'), r.ptr, exponent);
  dec.point = exponent + 1;
  while (dec.count > 0 && dec.digits[dec.count - 1] == '0') --dec.count;
  return dec;
}

Decimal ToDecimal(double d) {
  ShortDecimal s = ToShortDecimal(d);
  Decimal dec;
  dec.negative = s.negative;
  dec.digits.assign(s.digits, static_cast<size_t>(s.count));
  dec.point = s.point;
  return dec;
}

std::string NumberTextByDigits(double d, bool strForm) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d < 0 ? "-Inf" : "Inf";
  Decimal dec = ToDecimal(d);
  std::string sign = dec.negative ? "-" : (strForm ? " " : "");
  if (dec.digits.empty()) return sign + "0";
  int exponent = dec.point - 1;
  std::string body;
  // Exponent form takes the first digit, the rest after a point, then a two-digit exponent: 1.5e20
  // (digits "15", point 21) gives "1.5E+20", and 0.00001234 (point -4) gives "1.234E-05".
  if (exponent >= 15 || exponent < -4) {
    body = dec.digits.substr(0, 1);
    if (dec.digits.size() > 1) body += "." + dec.digits.substr(1);
    body += exponent < 0 ? "E-" : "E+";
    body += Pad2(std::abs(exponent));
  } else if (dec.point <= 0) {
    // Zeros fill the gap after the point: 0.0123 (digits "123", point -1) gives "0.0123", or
    // ".0123" in Str form.
    body = (strForm ? "." : "0.") + std::string(-dec.point, '0') + dec.digits;
  } else if (dec.point >= static_cast<int>(dec.digits.size())) {
    // A whole number gets zeros up to the point: 1200 (digits "12", point 4) gives "1200".
    body = dec.digits + std::string(dec.point - dec.digits.size(), '0');
  } else {
    body = dec.digits.substr(0, dec.point) + "." + dec.digits.substr(dec.point);
  }
  return sign + body;
}

// Keeps point + decimals digits and rounds half away from zero on the next one, since the digits
// carry no sign. For 2.345 with 2 decimals, keep is 3, "234" is followed by '5' and becomes "235".
// For 0.6 with 0 decimals, keep is 0 and Increment("") gives "1".
std::string RoundedDigits(const Decimal& dec, int decimals) {
  if (dec.digits.empty()) return "";
  long keep = static_cast<long>(dec.point) + decimals;
  std::string out;
  // A negative keep means the value lies below half of the last kept place: 0.001 with 0 decimals
  // has point -2 and rounds to nothing.
  if (keep < 0) return "";
  if (keep >= static_cast<long>(dec.digits.size())) {
    out = dec.digits + std::string(keep - dec.digits.size(), '0');
  } else {
    out = dec.digits.substr(0, keep);
    if (dec.digits[keep] >= '5') out = Increment(out);
  }
  // A result of only zeros comes back empty, and the caller reads that as 0.
  size_t nz = out.find_first_not_of('0');
  return nz == std::string::npos ? "" : out.substr(nz);
}

// The whole trimmed text must be one number: an optional sign, digits with an optional fraction,
// and an optional exponent led by E, e, D or d, which is rewritten as 'e'. "12abc", "1e" and "."
// give nullopt, while a text too large still throws Overflow from ParseNumberText.
std::optional<double> ParseWholeNumber(std::string_view text) {
  std::string s = Trim(text);
  if (s.empty()) return std::nullopt;
  size_t i = 0;
  std::string clean;
  if (s[i] == '+' || s[i] == '-') clean += s[i++];
  size_t digitCount = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') clean += s[i++], ++digitCount;
  if (i < s.size() && s[i] == '.') {
    clean += s[i++];
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') clean += s[i++], ++digitCount;
  }
  if (digitCount == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::string exp = "e";
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
    size_t expDigits = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') exp += s[j++], ++expDigits;
    if (expDigits == 0) return std::nullopt;
    clean += exp;
    i = j;
  }
  if (i != s.size()) return std::nullopt;
  // from_chars rejects a leading '+', so it is dropped here.
  if (clean[0] == '+') clean.erase(0, 1);
  return ParseNumberText(clean);
}

// 0 to 99 give two digits ("07"); any other number is written plainly, so 123 gives "123".
std::string Pad2(int n) {
  if (n >= 0 && n < 100) return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  return std::to_string(n);
}

std::string DateText(double serial) {
  // A serial outside the calendar gives "". A zero whole part gives the time alone, and a time of
  // exactly midnight gives the date alone.
  if (!InCalendar(serial)) return "";
  int h, n, s;
  SplitTime(serial, h, n, s);
  std::string time = Pad2(h) + ":" + Pad2(n) + ":" + Pad2(s);
  if (std::trunc(serial) == 0) return time;
  if (h == 0 && n == 0 && s == 0) return ShortDate(serial);
  return ShortDate(serial) + " " + time;
}

}  // namespace detail

// ---- Val, CStr, Str -------------------------------------------------------------------------

double Val(std::string_view text) {
  // Every blank, tab and line break is removed first, even between digits, so "1 2 3" reads as
  // 123.
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
  if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o'))
    return RadixNumber(std::string_view(s).substr(2), (s[1] == 'H' || s[1] == 'h') ? 16 : 8);
  // Only the longest numeric prefix is read and the rest is ignored: "12abc" gives 12, and a text
  // with no digits, such as "abc" or ".", gives 0.
  size_t i = 0;
  std::string clean;
  // A '+' is dropped here, since from_chars would reject it.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') clean += '-';
    ++i;
  }
  size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') clean += s[i++], ++digits;
  if (i < s.size() && s[i] == '.') {
    clean += s[i++];
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') clean += s[i++], ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    size_t j = i + 1;
    std::string exp = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
    size_t expDigits = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') exp += s[j++], ++expDigits;
    // An exponent marker without digits is ignored: "1e" gives 1.
    if (expDigits) clean += exp;
  }
  // A trailing point is removed: "5." reads as "5".
  if (clean.back() == '.') clean.pop_back();
  if (clean == "-" || clean.empty()) return 0;
  return ParseNumberText(clean);
}

double Val(const std::string& text) { return Val(std::string_view(text)); }
double Val(const char* text) { return Val(std::string_view(text ? text : "")); }

double Val(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null:
    case Value::Kind::Empty:
      return 0;
    case Value::Kind::Text:
      return Val(v.text());
    case Value::Kind::Date:
      return v.dateValue().serial;
    default:
      return v.toDouble();
  }
}

std::string CStr(double d) { return NumberText(d, false); }

std::string CStr(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Empty:
      return "";
    case Value::Kind::Null:
      throw Error(ErrorKind::TypeMismatch, "Invalid use of Null");
    case Value::Kind::Boolean:
      return v.boolean() ? "True" : "False";
    case Value::Kind::Integer:
      return std::to_string(v.integer());
    case Value::Kind::Double:
      return CStr(v.dbl());
    case Value::Kind::Date:
      return detail::DateText(v.dateValue().serial);
    case Value::Kind::Text:
      return v.text();
  }
  return "";
}

std::string Str(double d) { return NumberText(d, true); }

std::string PrintNumber(double d) { return Str(d) + " "; }

// ---- Numeric conversions --------------------------------------------------------------------

double CDbl(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Empty:
      return 0;
    case Value::Kind::Null:
      throw Error(ErrorKind::TypeMismatch, "Invalid use of Null");
    case Value::Kind::Boolean:
      // True converts to -1 in the dialect.
      return v.boolean() ? -1 : 0;
    case Value::Kind::Integer:
      return static_cast<double>(v.integer());
    case Value::Kind::Double:
      return v.dbl();
    case Value::Kind::Date:
      return v.dateValue().serial;
    case Value::Kind::Text:
      // Unlike Val, the text must be entirely a number: "12abc" throws TypeMismatch here, where
      // Val gives 12.
      if (auto d = detail::ParseWholeNumber(v.text())) return *d;
      throw Error(ErrorKind::TypeMismatch, "Type mismatch: \"" + v.text() + "\" is not a number");
  }
  return 0;
}

int16_t CInt(double d) {
  if (!std::isfinite(d)) throw Error(ErrorKind::Overflow, "Overflow");
  // Rounding comes before the range check: 32767.5 rounds to 32768 and overflows, while -32768.5
  // rounds to the even -32768 and fits.
  double r = RoundHalfEven(d);
  if (r < -32768 || r > 32767) throw Error(ErrorKind::Overflow, "Overflow");
  return static_cast<int16_t>(r);
}

int16_t CInt(const Value& v) { return CInt(CDbl(v)); }

int32_t CLng(const Value& v) {
  double d = CDbl(v);
  if (!std::isfinite(d)) throw Error(ErrorKind::Overflow, "Overflow");
  // Rounds half to even, as CInt does, and then checks the range of a signed 32-bit number.
  double r = RoundHalfEven(d);
  if (r < -2147483648.0 || r > 2147483647.0) throw Error(ErrorKind::Overflow, "Overflow");
  return static_cast<int32_t>(r);
}

std::optional<int16_t> TryCInt(const Value& v) {
  // Only qz::Error is caught, so Null, a text that is not a number and an overflow all become
  // nullopt.
  try {
    return CInt(v);
  } catch (const Error&) {
    return std::nullopt;
  }
}

std::optional<double> TryCDbl(const Value& v) {
  try {
    return CDbl(v);
  } catch (const Error&) {
    return std::nullopt;
  }
}

bool IsNumeric(const Value& v) {
  // Empty counts as numeric; Null, Date and any other kind take the default and do not.
  switch (v.kind()) {
    case Value::Kind::Empty:
    case Value::Kind::Boolean:
    case Value::Kind::Integer:
    case Value::Kind::Double:
      return true;
    case Value::Kind::Text:
      // A text too large for any number ("1e400") is no number: it reads as none.
      try {
        return detail::ParseWholeNumber(v.text()).has_value();
      } catch (const Error&) {
        return false;
      }
    default:
      return false;
  }
}

// Int floors and Fix truncates: Int(-2.5) is -3 and Fix(-2.5) is -2.
double Int(double d) { return std::floor(d); }
double Fix(double d) { return std::trunc(d); }

// Rounds on the 15-significant-digit decimal form, not on the binary value: 2.675 has digits
// "2675" and gives 2.68 at 2 decimals; -2.5 gives -3 at 0 decimals. Negative decimals round to
// tens and hundreds: 1234 at -2 keeps "12" and gives 1200.
double RoundHalfAway(double d, int decimals) {
  Decimal dec = ToDecimal(d);
  // Decimals past the value's last digit round nothing: its digits as they are, without
  // writing out the zeros (a count of two thousand million decimals would take gigabytes).
  if (!dec.digits.empty() &&
      static_cast<long>(dec.point) + decimals >= static_cast<long>(dec.digits.size()))
    return ParseNumberText((dec.negative ? "-" : "") + dec.digits + "e" +
                           std::to_string(dec.point - static_cast<long>(dec.digits.size())));
  // Zero has no digits and reaches this point, where the empty result comes back as 0.
  std::string n = detail::RoundedDigits(dec, decimals);
  if (n.empty()) return 0;
  // The kept digits are scaled back by the decimal count: "268e-2" becomes 2.68.
  std::string text = (dec.negative ? "-" : "") + n + "e" + std::to_string(-decimals);
  return ParseNumberText(text);
}

}  // namespace qz
