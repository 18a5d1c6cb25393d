// Inside the keyword catalogue: the helpers that write the common row shapes of the family
// tables, and the tables themselves (one per family, defined in the catalogue_*.cpp files).
// Every row names its keyword whole; the helpers only fill the fields of a shape.
#pragma once

#include <span>
#include <string_view>

#include "text/keywords/catalogue.h"

namespace qz::text::catalogue_rows {

using S = KeywordSource;
using T = ValueTreatment;
using K = ValueKind;

// A column of the document row, treated.
constexpr KeywordEntry Doc(std::string_view keyword, std::string_view column,
                           ValueTreatment treatment, std::string_view mask = {},
                           ValueKind kind = ValueKind::ByForm) {
  return {.keyword = keyword, .source = S::DocumentColumn, .column = column, .treatment = treatment,
          .mask = mask, .kind = kind};
}
// A document number printed as the number it reads as ("0012" -> "12"): a text for fitting.
constexpr KeywordEntry DocNumber(std::string_view keyword, std::string_view column) {
  return Doc(keyword, column, T::TrimNumber, {}, K::Text);
}
// A column of the party row, trimmed unless another treatment is named.
constexpr KeywordEntry Party(std::string_view keyword, std::string_view column,
                             ValueTreatment treatment = T::Trim, std::string_view mask = {},
                             ValueKind kind = ValueKind::ByForm) {
  return {.keyword = keyword, .source = S::PartyColumn, .column = column, .treatment = treatment,
          .mask = mask, .kind = kind};
}
// A column of the company row.
constexpr KeywordEntry CompanyCol(std::string_view keyword, std::string_view column,
                                  ValueTreatment treatment) {
  return {.keyword = keyword, .source = S::CompanyColumn, .column = column, .treatment = treatment};
}
// A column of the layout row, trimmed.
constexpr KeywordEntry LayoutCol(std::string_view keyword, std::string_view column) {
  return {.keyword = keyword, .source = S::LayoutColumn, .column = column, .treatment = T::Trim};
}
// A footer total of the sale, asked of KeywordFigures.
constexpr KeywordEntry Total(std::string_view keyword, FooterTotal which) {
  return {.keyword = keyword, .source = S::FooterTotal, .column = "invno",
          .code = static_cast<int>(which)};
}

// The family tables.
std::span<const KeywordEntry> CompanyKeywords();
std::span<const KeywordEntry> RuleKeywords();
std::span<const KeywordEntry> SaleKeywords();
std::span<const KeywordEntry> TransferOutKeywords();
std::span<const KeywordEntry> PackingSlipKeywords();
std::span<const KeywordEntry> PackingSlipExciseKeywords();
std::span<const KeywordEntry> MoneyKeywords();
std::span<const KeywordEntry> VoucherKeywords();
std::span<const KeywordEntry> JournalKeywords();
std::span<const KeywordEntry> ManualJournalKeywords();
std::span<const KeywordEntry> QuotationKeywords();
std::span<const KeywordEntry> ReplaceOutKeywords();
std::span<const KeywordEntry> CreditKeywords();
std::span<const KeywordEntry> ReplaceInKeywords();
std::span<const KeywordEntry> DebitKeywords();
std::span<const KeywordEntry> PurchaseKeywords();
std::span<const KeywordEntry> TransferInKeywords();
std::span<const KeywordEntry> StockTransferKeywords();
std::span<const KeywordEntry> SampleKeywords();
std::span<const KeywordEntry> CompanyOrderKeywords();
std::span<const KeywordEntry> LayoutRecordKeywords();
std::span<const KeywordEntry> InwardTotalsKeywords();
std::span<const KeywordEntry> PartyKeywords();
std::span<const KeywordEntry> StockAdjustmentKeywords();
std::span<const KeywordEntry> ChallanKeywords();
std::span<const KeywordEntry> BankCopyKeywords();
std::span<const KeywordEntry> OrderInKeywords();
std::span<const KeywordEntry> BillCollectionKeywords();
std::span<const KeywordEntry> ProductGstKeywords();
std::span<const KeywordEntry> AdvanceTaxKeywords();
std::span<const KeywordEntry> IdentityKeywords();
std::span<const KeywordEntry> DiscountsAndTermsKeywords();

}  // namespace qz::text::catalogue_rows
