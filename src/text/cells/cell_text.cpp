#include "text/cells/cell_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/convert.h"
#include "base/text.h"
#include "text/columns/caption_fit.h"
#include "text/page/align.h"

namespace qz::text::cells {

namespace {

// The shortest text of |d| to 15 significant digits, as CStr writes it ("0.25", "18"), for
// 1E-4 <= |d| < 1E15 and 0; nullopt outside, where the exponent form applies.
std::optional<std::string> ShortFixed(double d) {
  double a = std::fabs(d);
  if (!std::isfinite(d) || (a != 0 && (a < 1e-4 || a >= 1e15))) return std::nullopt;
  char buf[48];
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
  if (r.ec != std::errc()) return std::nullopt;
  std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
  if (text.find('e') != std::string_view::npos) return std::nullopt;
  return std::string(text == "-0" ? "0" : text);
}

// The decimals of a mask made of "#" places, one "0" and a point followed by "0"s only
// ("######0.00" gives 2); nullopt for any other mask.
std::optional<int> FixedDecimals(std::string_view mask) {
  size_t i = 0;
  while (i < mask.size() && mask[i] == '#') ++i;
  if (i >= mask.size() || mask[i] != '0') return std::nullopt;
  ++i;
  if (i >= mask.size() || mask[i] != '.') return std::nullopt;
  int decimals = 0;
  for (++i; i < mask.size(); ++i, ++decimals)
    if (mask[i] != '0') return std::nullopt;
  if (decimals == 0 || decimals > 9) return std::nullopt;
  return decimals;
}

// d rounded half away from zero on its decimal value to 15 significant digits, with one whole
// digit at least and `decimals` decimals; a value that rounds to 0 has no sign.
std::optional<std::string> FixedText(double d, int decimals) {
  if (!std::isfinite(d) || std::fabs(d) >= 1e15) return std::nullopt;
  char digits[24];
  int count = 0, point = 0;
  if (d != 0) {
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(d), std::chars_format::scientific,
                           14);
    if (r.ec != std::errc()) return std::nullopt;
    *r.ptr = '\0';
    // buf: "d.dddddddddddddde+XX"
    digits[count++] = buf[0];
    const char* p = buf + 2;
    while (*p != 'e') digits[count++] = *p++;
    point = std::atoi(p + 1) + 1;
    while (count > 0 && digits[count - 1] == '0') --count;
  }
  // The digits of |d| * 10^decimals rounded to a whole number.
  char rounded[48];
  int n = 0;
  long keep = point + decimals;
  if (count > 0 && keep >= 0) {
    for (long k = 0; k < keep; ++k) rounded[n++] = k < count ? digits[k] : '0';
    if (keep < count && digits[keep] >= '5') {
      int k = n - 1;
      while (k >= 0 && rounded[k] == '9') rounded[k--] = '0';
      if (k >= 0) {
        ++rounded[k];
      } else {
        std::memmove(rounded + 1, rounded, static_cast<size_t>(n));
        rounded[0] = '1';
        ++n;
      }
    }
  }
  int lead = 0;
  while (lead < n && rounded[lead] == '0') ++lead;
  std::string_view value(rounded + lead, static_cast<size_t>(n - lead));
  std::string out;
  if (d < 0 && !value.empty()) out += '-';
  if (static_cast<int>(value.size()) <= decimals) {
    out += "0.";
    out.append(static_cast<size_t>(decimals) - value.size(), '0');
    out += value;
  } else {
    out += value.substr(0, value.size() - static_cast<size_t>(decimals));
    out += '.';
    out += value.substr(value.size() - static_cast<size_t>(decimals));
  }
  return out;
}

}  // namespace

std::string PlainNumber(double d) {
  if (std::optional<std::string> t = ShortFixed(d)) {
    // Without the 0 before the point: "0.5" gives ".5", "-0.5" gives "-.5".
    if (t->starts_with("0.")) t->erase(0, 1);
    else if (t->starts_with("-0.")) t->erase(1, 1);
    return *t;
  }
  return LTrim(Str(d));
}

std::string GeneralNumber(double d) {
  if (std::optional<std::string> t = ShortFixed(d)) return *t;
  return CStr(d);
}

std::string FormatMask(double d, std::string_view mask) {
  // A leading blank is a literal before the digits (the taxable amount's mask); before a minus
  // sign the dialect has its own order, so negative values take the long road.
  bool blank = !mask.empty() && mask[0] == ' ' && d >= 0;
  if (std::optional<int> decimals = FixedDecimals(blank ? mask.substr(1) : mask))
    if (std::optional<std::string> t = FixedText(d, *decimals)) return blank ? " " + *t : *t;
  return Format(d, mask);
}

std::string NumberField(std::string_view text, int width, Place place) {
  std::string trimmed = Trim(text);
  return ComposedField(trimmed, trimmed.size(), width, place);
}

std::string ComposedField(std::string_view trimmedText, size_t figureEnd, int width, Place place) {
  if (width <= 0) return "";
  if (figureEnd > static_cast<size_t>(width)) return std::string(static_cast<size_t>(width), '#');
  return place == Place::Right ? RightSet(trimmedText, width) : LeftSet(trimmedText, width);
}

FieldWidth Choose(const WidthLadder& ladder, std::optional<double> size) {
  if (size) {
    for (const WidthRung& r : ladder.rungs) {
      bool met = r.test == RungTest::AtMost ? *size <= r.size : *size == r.size;
      if (met) return {r.width, r.mask};
    }
  }
  return {ladder.otherwise, ladder.otherwiseMask};
}

std::optional<double> SizeOf(const Value& v) { return SizeNumber(v); }

std::optional<int> CountOf(const Value& v) {
  std::optional<double> d = SizeNumber(v);
  if (!d) return std::nullopt;
  std::optional<int16_t> n = TryCInt(Value(*d));
  if (!n) return std::nullopt;
  return *n;
}

namespace {
constexpr std::array<WidthRung, 12> kExactSizes = {{
    {RungTest::Equal, 5, 5},   {RungTest::Equal, 6, 6},   {RungTest::Equal, 7, 7},
    {RungTest::Equal, 8, 8},   {RungTest::Equal, 9, 9},   {RungTest::Equal, 10, 10},
    {RungTest::Equal, 11, 11}, {RungTest::Equal, 12, 12}, {RungTest::Equal, 13, 13},
    {RungTest::Equal, 14, 14}, {RungTest::Equal, 15, 15}, {RungTest::Equal, 16, 16},
}};
}  // namespace

const WidthLadder kExactSizeLadder{kExactSizes, 0};

}  // namespace qz::text::cells
