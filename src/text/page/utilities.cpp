/*
 * Splits delimited texts and CR LF line texts, reads numbers out of "|QUZ|"-separated tax slots,
 * and formats an amount by the parameter row's decimalupto. The functions keep no state of their
 * own.
 */
#include "text/page/utilities.h"

#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "text/page/settings.h"

namespace qz::text {

std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> parts;
  size_t a = 0;
  while (a < text.size()) {
    // The search starts one past the element's start, and a missing delimiter takes the last
    // character as the end. For example, "A:1, B:2 " with "," gives "A:1", then a = 5, and "B:2"
    // from 5 up to 8.
    size_t p = delimiter.empty() ? std::string_view::npos : text.find(delimiter, a + 1);
    if (p == std::string_view::npos) p = text.size() - 1;
    parts.emplace_back(text.substr(a, p - a));
    a = p + delimiter.size() + 1;
  }
  return parts;
}

double TaxEntryTaxAmount(std::string_view slot) {
  if (slot.empty()) return 0;
  std::vector<std::string> parts = Split(slot, "|QUZ|");
  if (parts.size() < 2)
    throw Error(ErrorKind::InvalidArgument, "Tax slot without a tax amount: " + std::string(slot));
  // Val reads the second part; for example, "100|QUZ|18|QUZ|9" gives 18.
  return Val(std::string_view(parts[1]));
}

double TaxEntryRate(std::string_view slot) {
  if (slot.empty()) return 0;
  std::vector<std::string> parts = Split(slot, "|QUZ|");
  if (parts.size() < 3)
    throw Error(ErrorKind::InvalidArgument, "Tax slot without a rate: " + std::string(slot));
  return Val(std::string_view(parts[2]));
}

int64_t CountTextLines(std::string_view text) {
  int64_t n = 1;
  size_t pos = 0;
  // Each CR is taken as the first of two line-end bytes, and the second is skipped. For example,
  // "a\r\nb" finds a CR at 1, so n = 2 and pos = 3; then 4 < 4 fails, giving 2 lines.
  while (pos + 1 < text.size()) {
    size_t p = text.find('\r', pos);
    if (p == std::string_view::npos) break;
    ++n;
    pos = p + 2;
  }
  return n;
}

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos + 1 < text.size()) {
    size_t p = text.find('\r', pos);
    if (p == std::string_view::npos) break;
    lines.emplace_back(text.substr(pos, p - pos));
    pos = p + 2;
  }
  // This is the rest after the last line end, or an empty line when the text ends there. The loop
  // matches CountTextLines, so both give the same count.
  lines.emplace_back(pos < text.size() ? text.substr(pos) : std::string_view{});
  // Only the outer ends are trimmed and inner lines keep their blanks. A single line gets both
  // trims.
  lines.front() = LTrim(lines.front());
  lines.back() = RTrim(lines.back());
  return lines;
}

std::string FormatByDecimalUpto(const TextContext& ctx, const Value& value) {
  int64_t decimals = WholeSettingOr(ctx.parameterRow, "decimalupto", 2);
  // For example, a setting of 3 keeps 3 decimals, and -1, 100 or not set gives 2.
  if (decimals < 0 || decimals > 99) decimals = 2;  // any other value: two decimals
  return Format(value, DecimalMask(static_cast<int>(decimals)));
}

}  // namespace qz::text
