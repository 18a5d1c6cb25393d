// The column table of an account document (journal, manual journal, voucher, money receipt): the
// four account columns a layout can switch on (serial number, account name, debit amount,
// credit amount), each with its print column and the caption its heading band prints, sorted by
// print column.
//
// Contract:
// - Pure: reads the layout row, prints and writes nothing.
// - Only True switches a column on; a flag that is False, Null, not a Yes/No value or cannot be
//   read (no layout row, no such column) leaves its column out.
// - A position is the position column as a 16-bit print column; Null, not a number or beyond
//   16 bits gives 0 (a column at 0 prints nowhere).
// - Captions: the serial and name captions trimmed, " " when empty; the amount captions trimmed
//   and right-set in 9 when at most 7 long, unchanged when longer, " " when empty. Never NUL bytes.
// - Sorted by position, stably: equal positions keep the order serial, name, debit, credit.
#pragma once

#include "text/columns/product_columns.h"
#include "text/page/text_row.h"

namespace qz::text {

ColumnTable CollectAccountColumns(const TextRow& layoutRow);

}  // namespace qz::text
