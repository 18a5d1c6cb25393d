/*
 * Maps printmidstyle values to the print-mode bytes of a six-entry table. ReadPrintMidStyle reads
 * the setting, PrintMiddleStyleFor writes the bytes at column 1, and PrintMiddleStyleWrap returns
 * a text wrapped in them.
 */
#include "text/page/print_mode.h"

#include <cmath>

#include "text/page/escp.h"

namespace qz::text {

namespace {
struct ModeEntry {
  long long value;
  std::string_view bytes;
};
using namespace std::string_view_literals;
constexpr ModeEntry kModes[] = {
    {1, "\x1B!\x01"sv},        {2, "\x1B!\x04"sv},        {3, "\x1B!\x00"sv},
    {4, "\x1B!\x01\x1B-1"sv}, {5, "\x1B!\x04\x1B-1"sv}, {6, "\x1B!\x00\x1B-1"sv},
};
}  // namespace

std::string_view PrintModeBytes(long long printmidstyle) {
  for (const ModeEntry& m : kModes)
    if (m.value == printmidstyle) return m.bytes;
  return {};
}

std::optional<long long> ReadPrintMidStyle(const TextRow& layout, long long whenUnreadable) {
  Value v;
  try {
    v = layout.field("printmidstyle");
  } catch (const std::exception&) {
    // Callers choose this value: 1 by default, and 0 from PrintMiddleStyleWrap, where it has no
    // bytes, so the text is returned unchanged.
    return whenUnreadable;
  }
  if (v.isMissing()) return std::nullopt;
  double d = v.numberOr(NAN);
  // A fraction such as 2.5 is not a style.
  if (std::isnan(d) || d != std::floor(d)) return std::nullopt;
  return static_cast<long long>(d);
}

void PrintMiddleStyleFor(TextContext& ctx, const TextRow& layout) {
  std::optional<long long> style = ReadPrintMidStyle(layout);
  if (!style) return;
  std::string_view bytes = PrintModeBytes(*style);
  // Without bytes there is no move either.
  if (bytes.empty()) return;
  ctx.out.moveTo(1);
  ctx.out.text(bytes);
}

void PrintMiddleStyle(TextContext& ctx) { PrintMiddleStyleFor(ctx, ctx.layoutRow); }

std::string PrintMiddleStyleWrap(const TextContext& ctx, std::string_view text) {
  std::optional<long long> style = ReadPrintMidStyle(ctx.layoutRow, 0);
  std::string_view bytes = style ? PrintModeBytes(*style) : std::string_view{};
  if (bytes.empty()) return std::string(text);
  // The text follows kEmphasized, and the mode bytes come after it.
  std::string out(escp::kEmphasized);
  out += text;
  out += bytes;
  return out;
}

}  // namespace qz::text
