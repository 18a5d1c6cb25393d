// The column table of a text-mode product grid: for every column kind that the layout record
// switches on, the print column where the grid column begins and the caption printed there in
// the heading band, sorted by print column. The text document printers build it once per job,
// before the first page, and print captions and line cells at the same positions.
//
// Contract:
// - The table grows with the layout: there is no capacity. Every caller walks every entry, so a
//   layout with more columns than an older fixed table held loses none of them.
// - Only True (a Yes/No True, or the number -1) switches a kind on; 1, 0 and Null do not. A
//   column missing from a layout row, or a row that cannot be read, switches nothing on: the
//   failed read is traced ("BuildProductColumns error. ...; Erl=<kind number>") and the value
//   counts as Null. A flag that cannot be read therefore leaves its kind off, a size that cannot
//   be read matches no rung of its ladder, and an alignment that cannot be read matches no letter.
//   The one kept exception: a product print-mode field (`printmidstyle`) missing from the row
//   restores mode 1 after the bold product caption.
// - A position is the position field converted to 16 bits (half to even: 12.5 gives 12, 13.5
//   gives 14). A Null, non-numeric or out-of-range position gives 0, traced.
// - A Null or unreadable caption field gives blanks (the blank caption, W blanks or the empty
//   text, by the kind's rule), never another column's caption or NUL bytes.
// - Entries are sorted by position, stably: equal positions keep the order of the walk, and
//   positions of 0 and below come first.
// - Nothing is printed or written; the rows are only read, never moved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/connection.h"
#include "text/columns/column_kinds.h"
#include "text/page/context.h"
#include "text/page/text_row.h"

namespace qz::text {

struct ColumnEntry {
  int16_t position = 0;  // 1-based print column of the grid column's left edge
  std::string caption;   // text-mode bytes; may carry printer control codes (bold product)
  bool operator==(const ColumnEntry&) const = default;
};

using ColumnTable = std::vector<ColumnEntry>;

// What one build reads.
struct ColumnLayout {
  const TextRow& layoutRow;   // LayoutRow: the distributionparameter row
  const TextRow& layoutRow2;  // LayoutRow2: the distributionpara row
  // LayoutRow2 has a row of the same record name (trimmed, upper-cased): the second-row test of
  // the block, per-kind and inner gates.
  bool secondRowCounts = false;
  db::Connection* company = nullptr;  // for the size columns; nullptr gives none (traced)
  // 1 selects the bold product caption (the sale document printer's PRODUCTDOSSTYLE switch).
  int16_t productDosStyle = 0;
};

// The table of the job's layout rows (ctx.layoutRow, ctx.layoutRow2, ctx.company).
ColumnTable BuildProductColumns(const TextContext& ctx, int16_t productDosStyle);
// The table of the given rows: the 69 kinds in their order behind their gates, then the sort.
ColumnTable BuildProductColumns(const ColumnLayout& layout);

// One kind, without its gate: when its flag is True it appends its entry (the size columns one
// per size; the free kind under codes 1 and 3 rewrites the last entry instead). For the column
// tables that compose their own walk from the same kinds.
void AddColumnKind(const ColumnKind& kind, const ColumnLayout& layout, ColumnTable& table);
// The excise entry: appended when `excise` of LayoutRow2 is True (the gate is not tested).
// Returns the entry count afterwards.
size_t AddExciseColumn(const ColumnLayout& layout, ColumnTable& table);

// Stable sort by position.
void SortColumnsByPosition(ColumnTable& table);

// The table as the two parallel sequences that the heading bands take (column_bands.h).
std::vector<int16_t> ColumnPositionsOf(const ColumnTable& table);
std::vector<std::string> ColumnCaptionsOf(const ColumnTable& table);

}  // namespace qz::text
