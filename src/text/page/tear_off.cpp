#include "text/page/tear_off.h"

#include <cmath>

#include "text/page/escp.h"
#include "text/page/settings.h"

namespace qz::text {

namespace {
constexpr int kLinesPerInch = 6;
constexpr int kUnitsPerLine = 36;  // 1/216 inch

// notearspace when it is a whole number; nullopt otherwise.
std::optional<int64_t> TearSpace(const TextRow& p) {
  Value v = p.fieldOr("notearspace", Value());
  double d = v.isMissing() ? NAN : v.numberOr(NAN);
  if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
  return static_cast<int64_t>(d);
}

// The reverse feed moves the paper only: it takes no column and opens no line, so the first
// page begins on the line it brings to the print position.
void ReverseFeed(TextContext& ctx, int units) {
  const char command[] = {static_cast<char>(escp::kEsc), 'j', static_cast<char>(units)};
  ctx.out.codes(std::string_view(command, 3));
}
}  // namespace

void ReverseTearOffSpace(TextContext& ctx) {
  if (!FlagIsTrue(ctx.parameterRow, "tearoff")) return;
  std::optional<int64_t> n = TearSpace(ctx.parameterRow);
  if (!n || *n < 0 || *n > 23) return;
  for (int64_t k = 0; k < *n / kLinesPerInch; ++k) ReverseFeed(ctx, kLinesPerInch * kUnitsPerLine);
  ReverseFeed(ctx, static_cast<int>(*n % kLinesPerInch) * kUnitsPerLine);
}

void PrintTearOffSpace(TextContext& ctx) {
  if (!FlagIsTrue(ctx.parameterRow, "tearoff")) return;
  std::optional<int64_t> n = TearSpace(ctx.parameterRow);
  if (!n || *n <= 0) return;
  for (int64_t k = 0; k < *n; ++k) ctx.out.byte(escp::kLF);
}

}  // namespace qz::text
