// The column table of a returns layout: the layout named by a document layout's record name
// followed by "_return" lays out the configured returns block. Its two rows (distributionparameter
// and distributionpara of that name) switch on up to 41 column kinds, the first 41 kinds of the
// product grid, each with its print position and its fitted caption, sorted by position.
//
// Contract:
// - The table grows with the layout: no entry is dropped at a count, and every caller walks
//   every entry.
// - Kinds 1 to 28 read the first row; kinds 29 to 41 the second row, and only when the two rows'
//   recordname values are equal trimmed and upper-cased. The trade-rate and sale-rate captions
//   take their size from the second row only when the two recordname values are equal exactly.
// - The captions follow the product grid's caption rules (text/columns/caption_fit.h), except
//   the quantity and free columns, whose layout codes differ: codes 1 and 3 join the free caption
//   to the quantity caption in 10 characters, code 2 gives both columns 5 characters, codes 6 to 8
//   give them 7 (13 with qtysize 10 or more); any other code leaves the quantity caption empty and
//   adds no free column.
// - Only True (-1) switches a kind on. A position that is Null or not a 16-bit number gives 0; a
//   Null or unreadable caption gives blanks, never another column's caption.
// - Nothing is printed or written; the layout name is bound, never spliced into a statement.
#pragma once

#include <string_view>

#include "db/connection.h"
#include "text/columns/product_columns.h"
#include "text/page/context.h"
#include "text/page/text_row.h"

namespace qz::text {

// The two rows of a returns layout, each standing on its first row (or on none).
struct ReturnsLayoutRows {
  TextRow first{RowText::Layout};   // distributionparameter
  TextRow second{RowText::Layout};  // distributionpara
};

// Opens the rows of the layout name (matched without regard to case, as the database compares
// names); a failing query is traced and leaves that row closed.
ReturnsLayoutRows OpenReturnsLayout(TextContext& ctx, std::string_view layoutName);

// The column table of the given rows; `company` is read for the size columns (nullptr: none).
ColumnTable BuildProductColumnsFor(const ReturnsLayoutRows& rows, db::Connection* company);
// The column table of the layout name.
ColumnTable BuildProductColumnsFor(TextContext& ctx, std::string_view layoutName);

}  // namespace qz::text
