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
// A yes/no flag tested "is True": only True (-1) is on.
bool FlagIsTrue(const TextRow& row, std::string_view name);
// A yes/no flag tested "is not False": any value other than False/0 is on; not set is off.
bool FlagIsNotFalse(const TextRow& row, std::string_view name);

}  // namespace qz::text
