/*
 * Keeps a running total in whole paise, each amount rounded to two decimals, so it matches the
 * printed amounts.
 */
#include "text/page/paise_total.h"

#include <cmath>

#include "base/convert.h"
#include "base/format.h"

namespace qz::text {

void PaiseTotal::add(double amount) {
  if (!std::isfinite(amount)) return;
  paise_ += std::round(RoundHalfAway(amount, 2) * 100);
}

std::string PaiseTotal::text(std::string_view mask) const { return Format(rupees(), mask); }

}  // namespace qz::text
