// The footer's own keywords: what the footer does with an item once the resolver has given its
// value. One table of data, in the order the footer tests it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qz::text {

enum class FooterArm : uint8_t {
  Rule,                // a ruling line: the resolver's value, never cut
  SchemeDiscountTotal, // the caller's scheme-discount total, "########0.00"
  TradeDiscountTotal,  // the caller's trade-discount total
  GstStructureHead,    // prints itself; nothing placed
  GstTaxHead,          // prints itself; nothing placed
  HsnSummary,          // prints itself; nothing placed
  TaxDetail,           // prints itself; the item ends there
  ThreeDiscount,       // prints itself; the item ends there
  Total,               // a footer total over the document's lines
  SaleAdjustment,      // prints the bill adjustments, then places " "
  ToutAdjustment,
  CreditAdjustment,
  SaleExtraAdj,        // prints the other adjustments, then places " "
  ToutExtraAdj,
  GodownQty,           // prints the picking list; the item ends there
  AdjustMidSpace,      // blank lines down to the rest of the footer; the item ends there
  SaleOtherAdj,        // a field of the current 'SALE' other adjustment
  ToutOtherAdj,        // a field of the current 'TOUT' other adjustment
  SaleGroupAmounts,    // the group list of the sale, re-joined into lines
};

struct FooterKeywordEntry {
  std::string_view keyword;  // upper case
  FooterArm arm;
  uint8_t field = 0;  // the OtherAdjField of an other-adjustment keyword
};

// Every entry, in test order.
std::span<const FooterKeywordEntry> FooterCatalogue();
// The entry of an upper-cased keyword (exact, not trimmed); nullptr for any other keyword.
const FooterKeywordEntry* FindFooterCatalogueEntry(std::string_view upperKeyword);

}  // namespace qz::text
