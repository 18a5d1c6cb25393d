// Reading layout and parameter settings for the page routines. A setting that cannot be read
// (no row, no such column), a Null and a text that is no number all count as "not set"; a flag
// that is not set is off.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "text/page/text_row.h"

namespace qz::text {

// The whole number of a setting (rounded half to even); nullopt when not set.
std::optional<int64_t> WholeSetting(const TextRow& row, std::string_view name);
// The whole number, or `fallback` when not set.
int64_t WholeSettingOr(const TextRow& row, std::string_view name, int64_t fallback);
// A print column, a column offset or a width: the setting as a 16-bit whole number (rounded half
// to even). A value beyond the 16-bit range is not set, so a stray layout value never makes a
// routine write millions of blanks or rule characters.
std::optional<int64_t> ColumnSetting(const TextRow& row, std::string_view name);
int64_t ColumnSettingOr(const TextRow& row, std::string_view name, int64_t fallback);
// The print column of a cell: the setting, 0 (prints nowhere) when not set.
inline int16_t CellColumn(const TextRow& row, std::string_view name) {
  return static_cast<int16_t>(ColumnSettingOr(row, name, 0));
}
// Bounds of the layout numbers that size output, far above any real document: a page and its
// parts (`pagelength`, `headersize`, `footersize`), the blank lines a layout asks for
// (`extralines`, `prodlinespace`, `lastlinesapace`, the tear-off feed `notearspace`) at most
// kMaxPaperLines lines (the longest forms hold about 100 lines; 1,000 lines are over 4 m of
// continuous stationery at 6 lines an inch); print columns, offsets and widths at most
// kMaxPrintColumns (the widest carriage prints 272 characters at 20 an inch, and the column count
// also counts the control bytes of a line).
inline constexpr int64_t kMaxPaperLines = 1000;
inline constexpr int64_t kMaxPrintColumns = 1000;

// Applies the bounds to a run-wide row just opened (a layout row, the parameter row): a sizing
// number beyond its bound, either way (a number or a number's text), counts as not set (Null)
// for every reader, with a trace line naming the column and the value ("<what>: pagelength
// 1000000000000 is beyond the 1000 lines a printer takes; it counts as not set"). Values within
// the bound and every other column are left as they are; a row without such values is not
// touched.
void BoundPrinterSizes(TextRow& row, std::string_view what);

// A yes/no flag tested "is True": only True (-1) is on.
bool FlagIsTrue(const TextRow& row, std::string_view name);
// A yes/no flag tested "is not False": any value other than False/0 is on; not set is off.
bool FlagIsNotFalse(const TextRow& row, std::string_view name);

}  // namespace qz::text
