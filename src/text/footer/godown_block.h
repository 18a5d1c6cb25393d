// The picking list of a sale (footer keyword SALEPRINTGODOWNQTY): the products delivered from
// store godowns (godown.shop False), one line each with the name and the quantity in whole cases
// followed by the case unit's name.
//
// Contract:
// - The quantity is quantity + freequantity over the sale's lines from store godowns, by
//   product name; loose units that do not fill a case are left out. A product without a case
//   size (noofcase 0 or Null) prints its units as they are, without a unit name.
// - Each line is written at COL: the name in WIDTH x 70 / 100 columns and the quantity in
//   WIDTH x 30 / 100 (whole parts), both styled with the item's style, and ended.
// - Two statements per sale: the products, then their case sizes and units.
#pragma once

#include <cstdint>

#include "text/footer/footer_context.h"

namespace qz::text {

void FooterSalePrintGodownQty(FooterContext& fc, const FooterItem& item);

}  // namespace qz::text
