/*
 * Writes the empty grid lines below the last product line. Each line is either a blank at column 1
 * ending the line (two blanks with page2), or the body print mode followed by kBodyOff. When
 * hlinestyle is 3, bars are written before each kBodyOff, with a second copy shifted by page2pos
 * when page2 is set. The closing bar's column is shared by every line and both copies.
 */
#include "text/page/grid_filler.h"

#include <algorithm>
#include <optional>

#include "text/page/escp.h"
#include "text/page/print_mode.h"
#include "text/page/settings.h"

namespace qz::text {

namespace {
using namespace std::string_view_literals;
constexpr std::string_view kBodyOff = "\x1B!\x00\x1B-0"sv;  // plain mode, underline off

// Bars at the columns that the last line's cells hold; sets the closing column.
void Bars(TextContext& ctx, ColumnPositions positions, ColumnPositions cellPositions,
          ColumnCaptions cellTexts, size_t columns, size_t cells, int64_t offset,
          std::optional<int64_t>& closing) {
  // The outer loop follows the column table and takes only the first cell at each position.
  // Example: positions {5,20}, cellPositions {20,5}, cellTexts {"abc","xy"} give bars at 5 and 20,
  // and closing is 20+3+1 = 24.
  for (size_t j = 0; j < columns; ++j) {
    for (size_t k = 0; k < cells; ++k) {
      if (cellPositions[k] != positions[j]) continue;
      ctx.out.moveTo(positions[j] + offset);
      ctx.out.text("|");
      size_t len = k < cellTexts.size() ? cellTexts[k].size() : 0;
      closing = positions[j] + static_cast<int64_t>(len) + 1;
      break;
    }
  }
  // When no cell matches, the closing bar uses the column kept from earlier calls, or 0 if none
  // was ever set.
  ctx.out.moveTo(closing.value_or(0) + offset);
  ctx.out.text("|");
}
}  // namespace

int64_t FillGridLines(TextContext& ctx, int64_t count, ColumnPositions positions,
                      ColumnPositions cellPositions, ColumnCaptions cellTexts,
                      int64_t columnCount, int64_t cellCount) {
  if (count <= 0) return 0;
  const TextRow& s = ctx.layoutRow;
  bool bars = FlagIsNotFalse(s, "hline");
  bool page2 = FlagIsTrue(s, "page2");
  bool style3 = WholeSetting(s, "hlinestyle") == 3;
  // Clamping keeps both loops inside the spans, whatever the counts passed.
  size_t columns = static_cast<size_t>(std::clamp<int64_t>(columnCount, 0, positions.size()));
  size_t cells = static_cast<size_t>(std::clamp<int64_t>(cellCount, 0, cellPositions.size()));
  std::optional<int64_t> closing;  // the closing bar's column, kept across the lines
  for (int64_t line = 0; line < count; ++line) {
    if (!bars) {
      ctx.out.moveTo(1);
      ctx.out.text(page2 ? "  " : " ");
      ctx.out.lineEnd();
      continue;
    }
    PrintMiddleStyle(ctx);
    if (style3) Bars(ctx, positions, cellPositions, cellTexts, columns, cells, 0, closing);
    ctx.out.text(kBodyOff);
    if (page2) {
      // Offset 0 when page2pos is unset, not whole or outside 16 bits.
      int64_t offset = ColumnSettingOr(s, "page2pos", 0);
      if (style3) Bars(ctx, positions, cellPositions, cellTexts, columns, cells, offset, closing);
      ctx.out.text(kBodyOff);
    }
  }
  return count;
}

}  // namespace qz::text
