// The discount levels of a document (footer keyword THREEDISCOUNT): one line per level with its
// label (layout columns discount1print, discount2print, ...), optionally its percentage and base
// amount, and its amount at the tax-total column; with the layout's SubTotalProdDiscount, a rule
// and the running subtotal after each level.
//
// Contract:
// - Levels 1 to the whole part of the caller's level count that its arrays hold. A level whose
//   label column the layout lacks prints no label (traced). The amount is never cut through its
//   digits: when it does not fit WIDTH it takes the room on its left (text/page/number_field.h).
// - Returns the rule and subtotal lines.
#pragma once

#include <cstdint>

#include "text/footer/footer_context.h"

namespace qz::text {

int64_t PrintThreeDiscount(FooterContext& fc, const FooterItem& item);

}  // namespace qz::text
