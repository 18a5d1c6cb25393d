#include "text/page/settings.h"

#include <cmath>
#include <cstdint>

namespace qz::text {

std::optional<int64_t> WholeSetting(const TextRow& row, std::string_view name) {
  Value v = row.fieldOr(name, Value());
  if (v.isMissing()) return std::nullopt;
  double d = v.numberOr(NAN);
  if (!std::isfinite(d) || std::fabs(d) > 9e15) return std::nullopt;
  return static_cast<int64_t>(std::nearbyint(d));
}

int64_t WholeSettingOr(const TextRow& row, std::string_view name, int64_t fallback) {
  return WholeSetting(row, name).value_or(fallback);
}

std::optional<int64_t> ColumnSetting(const TextRow& row, std::string_view name) {
  std::optional<int64_t> n = WholeSetting(row, name);
  if (!n || *n < INT16_MIN || *n > INT16_MAX) return std::nullopt;
  return n;
}

int64_t ColumnSettingOr(const TextRow& row, std::string_view name, int64_t fallback) {
  return ColumnSetting(row, name).value_or(fallback);
}

bool FlagIsTrue(const TextRow& row, std::string_view name) { return row.isYes(name); }

bool FlagIsNotFalse(const TextRow& row, std::string_view name) {
  return row.fieldOr(name, Value()).truthy();
}

}  // namespace qz::text
