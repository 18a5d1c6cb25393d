// Grid filler: empty grid lines from the last product line down to the footer's place, blank
// lines without bars, or lines that carry only the grid's vertical bars at the columns where the
// last product line had its cells.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "text/page/column_bands.h"
#include "text/page/context.h"

namespace qz::text {

// Writes `count` filler lines and returns count (0 when count is not above 0). positions is the
// product column table (columnCount entries used); cellPositions and cellTexts are the cells of
// the last product line (cellCount used). With bars (hline) the last filler line stays open.
int64_t FillGridLines(TextContext& ctx, int64_t count, ColumnPositions positions,
                      ColumnPositions cellPositions, ColumnCaptions cellTexts,
                      int64_t columnCount, int64_t cellCount);

}  // namespace qz::text
