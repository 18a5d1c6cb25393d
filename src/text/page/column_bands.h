// Column heading bands of a product grid: the plain band (ruled lines, captions, optional bars
// and a side-by-side copy) and the boxed band (box-drawing tees, rules and bars).
//
// A column table is two parallel sequences: positions (1-based print columns) and captions.
// Element k stands for grid column k + 1; entries with a position of 0 or less are empty and
// skipped; a position without a caption prints nothing. Every band returns 3, the lines it
// counts, whatever it printed, and leaves its last printed line open.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "text/page/context.h"

namespace qz::text {

using ColumnPositions = std::span<const int16_t>;
using ColumnCaptions = std::span<const std::string>;

// The plain band with the settings and print mode of LayoutRow.
int16_t PrintColumnHeader(TextContext& ctx, ColumnPositions positions, ColumnCaptions captions);
// The same band under the names of the account and note printers.
int16_t PrintColumnHeaderAccount(TextContext& ctx, ColumnPositions positions,
                                 ColumnCaptions captions);
int16_t PrintColumnHeaderNote(TextContext& ctx, ColumnPositions positions,
                              ColumnCaptions captions);
// The plain band without the print mode when printmidstyle is 5 (sale and stock printers).
int16_t PrintColumnHeaderStyled(TextContext& ctx, ColumnPositions positions,
                                ColumnCaptions captions);
// The plain band with the settings and print mode of the given layout row (a returns layout).
int16_t PrintColumnHeaderFor(TextContext& ctx, ColumnPositions positions, ColumnCaptions captions,
                             const TextRow& layout);
// The boxed band; reads only printmidstyle of LayoutRow. The first column's caption is not
// printed, nor a bar for it.
int16_t PrintColumnHeaderBox(TextContext& ctx, ColumnPositions positions, ColumnCaptions captions);

}  // namespace qz::text
