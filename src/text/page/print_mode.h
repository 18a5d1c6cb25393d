// The body print mode of a layout (printmidstyle) and the three operations that use it.
//
// printmidstyle 1 "ESC ! 1", 2 "ESC ! 4", 3 "ESC ! 0", 4 to 6 the same followed by ESC "-" "1"
// (the character "1"); any other value, Null included, writes nothing and moves nowhere. A
// setting that cannot be read at all (no layout row, no such column) writes mode 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/page/context.h"

namespace qz::text {

// The mode's bytes for a printmidstyle value; "" for a value outside 1 to 6.
std::string_view PrintModeBytes(long long printmidstyle);
// The printmidstyle of a layout row: its whole value; nullopt when Null or not a whole number;
// `whenUnreadable` when the row or column cannot be read.
std::optional<long long> ReadPrintMidStyle(const TextRow& layout, long long whenUnreadable = 1);

// Move to column 1, then the mode bytes of LayoutRow (nothing at all outside 1 to 6).
void PrintMiddleStyle(TextContext& ctx);
// The same with the given layout row (a returns layout).
void PrintMiddleStyleFor(TextContext& ctx, const TextRow& layout);
// The product-name cell wrapped: ESC ! 8, the text, the mode bytes; the text unchanged outside
// 1 to 6 and when the setting cannot be read. Writes nothing.
std::string PrintMiddleStyleWrap(const TextContext& ctx, std::string_view text);

}  // namespace qz::text
