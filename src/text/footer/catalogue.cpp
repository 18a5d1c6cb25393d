/*
 * Holds the footer's keyword table and looks an item's keyword up in it. Each entry ties an
 * upper-case keyword to the arm the footer runs. For other-adjustment keywords it also names the
 * field to read. Lookups go through a hash index built over the same array on first use, so the
 * array stays the single source of entries.
 */
#include "text/footer/catalogue.h"

#include <string>
#include <unordered_map>

#include "text/footer/other_adjustments.h"

namespace qz::text {

namespace {
using A = FooterArm;
using F = OtherAdjField;
// Stores an OtherAdjField in an entry's byte; the footer turns it back with
// OtherAdjField(entry.field).
constexpr uint8_t Field(F f) { return static_cast<uint8_t>(f); }

// Many keywords share an arm. For Total and TaxDetail the arm only picks the routine, and the
// footer passes the upper-case keyword itself on to choose the total or the tax-detail form.
// Entries that give no third value keep field 0. Keywords are matched byte for byte, so the '&',
// '->' and digits are part of them, and DASH and DDASH are separate keys.
constexpr FooterKeywordEntry kCatalogue[] = {
    {"DASH", A::Rule},
    {"DDASH", A::Rule},
    {"GDASH", A::Rule},
    {"GDDASH", A::Rule},
    {"SLINE", A::Rule},
    {"SLINE1", A::Rule},
    {"SDASH", A::Rule},
    {"SDDASH", A::Rule},
    {"SCHEMEDISCOUNTTOTAL", A::SchemeDiscountTotal},
    {"TRADEDISCOUNTTOTAL", A::TradeDiscountTotal},
    {"GSTTAXSTRUCTUREHEADWITHON&TAX", A::GstStructureHead},
    {"GSTTAXHEADWITHON&TAX", A::GstTaxHead},
    {"HSNSUMMARY", A::HsnSummary},
    {"TAXDETAILHEADWITHON&TOT", A::TaxDetail},
    {"TAXDETAILHEAD&TOT", A::TaxDetail},
    {"TAXDETAILHEADWITHON", A::TaxDetail},
    {"TOTTAXDETAILHEADWITHON", A::TaxDetail},
    {"TAXDETAILHEAD", A::TaxDetail},
    {"TOTTAXDETAILHEAD", A::TaxDetail},
    {"THREEDISCOUNT", A::ThreeDiscount},
    {"SALEPRINTCOMPAMT", A::Total},
    {"SALEPRINTGROUPAMT", A::Total},
    {"SALEPRINTCOMPAMTWTAX", A::Total},
    {"SALEPRINTGROUPAMTWTAX", A::Total},
    {"SALEPRINTMRPTOTAL", A::Total},
    {"SALEPRINTMRPTOTALWITHFREE", A::Total},
    {"TOUTPRINTMRPTOTAL", A::Total},
    {"TOUTPRINTMRPTOTALWITHFREE", A::Total},
    {"SALEPRINTDISCOUNTTOTAL", A::Total},
    {"SALEPRINTDISFORNETTOTAL", A::Total},
    {"SALEPRINTDISCOUNTRSTOTAL", A::Total},
    {"SALEPRINTMRPTOTALFREE", A::Total},
    {"SALEPRINTSALETOTALFREE", A::Total},
    {"TOUTPRINTMRPTOTALFREE", A::Total},
    {"TOUTPRINTSALETOTALFREE", A::Total},
    {"REPLACEINPRINTMRPTOTAL", A::Total},
    {"REPLACEINPRINTMRPTOTALWITHFREE", A::Total},
    {"REPLACEINPRINTMRPTOTALFREE", A::Total},
    {"REPLACEOUTPRINTMRPTOTAL", A::Total},
    {"REPLACEOUTPRINTMRPTOTALWITHFREE", A::Total},
    {"REPLACEOUTPRINTMRPTOTALFREE", A::Total},
    {"SALEPRINTCASESTOTAL", A::Total},
    {"TOUTPRINTCASESTOTAL", A::Total},
    {"SALEADJUSTMENTPRINT", A::SaleAdjustment},
    {"TOUTADJUSTMENTPRINT", A::ToutAdjustment},
    {"CREDITADJUSTMENTPRINT", A::CreditAdjustment},
    {"SALEEXTRAADJ", A::SaleExtraAdj},
    {"TOUTEXTRAADJ", A::ToutExtraAdj},
    {"SALEPRINTTRATETOTAL", A::Total},
    {"SALEPRINTTRATETOTALFREE", A::Total},
    {"SALEPRINTTRATETOTALWITHFREE", A::Total},
    {"PACKINGSLIPPRINTTRATETOTAL", A::Total},
    {"PACKINGSLIPPRINTTRATETOTALFREE", A::Total},
    {"PACKINGSLIPPRINTTRATETOTALWITHFREE", A::Total},
    {"PACKINGSLIPPRINTMRPTOTAL", A::Total},
    {"PACKINGSLIPPRINTMRPTOTALWITHFREE", A::Total},
    {"PACKINGSLIPPRINTMRPTOTALFREE", A::Total},
    {"SALEMRPTOTAL", A::Total},
    {"SALEMRPTOTALFREE", A::Total},
    {"SALEMRPTOTALWITHFREE", A::Total},
    {"PACKINGSLIPMRPTOTAL", A::Total},
    {"PACKINGSLIPMRPTOTALFREE", A::Total},
    {"PACKINGSLIPMRPTOTALWITHFREE", A::Total},
    {"TRANSFEROUTMRPTOTAL", A::Total},
    {"TRANSFEROUTMRPTOTALFREE", A::Total},
    {"TRANSFEROUTMRPTOTALWITHFREE", A::Total},
    {"SALEONAMTTOTAL", A::Total},
    {"SALEONAMTTOTALFREE", A::Total},
    {"SALEONAMTTOTALTAX", A::Total},
    {"SALEONAMTTOTALTAXFREE", A::Total},
    {"TRANSFEROUTONAMTTOTAL", A::Total},
    {"TRANSFEROUTONAMTTOTALFREE", A::Total},
    {"TRANSFEROUTONAMTTOTALTAX", A::Total},
    {"TRANSFEROUTONAMTTOTALTAXFREE", A::Total},
    {"SALEDISTOTALFREE", A::Total},
    {"SALEFREEONAMT", A::Total},
    {"TRANSFEROUTFREEONAMT", A::Total},
    {"SALERPLTOTAL", A::Total},
    {"SALERPLTOTALMRP", A::Total},
    {"SALEPRINTGODOWNQTY", A::GodownQty},
    {"ADJUSTMIDSPACE", A::AdjustMidSpace},
    {"SALEOTHERADJACCOUNT", A::SaleOtherAdj, Field(F::Account)},
    {"SALEOTHERADJONAMOUNT", A::SaleOtherAdj, Field(F::OnAmount)},
    {"SALEOTHERADJONAMOUNTPER", A::SaleOtherAdj, Field(F::OnAmountPer)},
    {"SALEOTHERADJAMOUNT", A::SaleOtherAdj, Field(F::Amount)},
    {"SALEOTHERADJREMARKS", A::SaleOtherAdj, Field(F::Remarks)},
    {"TRANSFEROUTOTHERADJACCOUNT", A::ToutOtherAdj, Field(F::Account)},
    {"TRANSFEROUTOTHERADJONAMOUNT", A::ToutOtherAdj, Field(F::OnAmount)},
    {"TRANSFEROUTOTHERADJONAMOUNTPER", A::ToutOtherAdj, Field(F::OnAmountPer)},
    {"TRANSFEROUTOTHERADJAMOUNT", A::ToutOtherAdj, Field(F::Amount)},
    {"TRANSFEROUTOTHERADJREMARKS", A::ToutOtherAdj, Field(F::Remarks)},
    {"SALE->SLEGRUPAMT", A::SaleGroupAmounts},
};
}  // namespace

// The span views the static array, so it and every entry pointer stay valid for the whole program.
std::span<const FooterKeywordEntry> FooterCatalogue() { return kCatalogue; }

const FooterKeywordEntry* FindFooterCatalogueEntry(std::string_view upperKeyword) {
  // Built once, on the first call; a function-local static is initialised only once even with
  // several threads. Keys view the literals inside kCatalogue, so no string is copied, and emplace
  // keeps the first entry should a keyword appear twice.
  static const std::unordered_map<std::string_view, const FooterKeywordEntry*> index = [] {
    std::unordered_map<std::string_view, const FooterKeywordEntry*> m;
    for (const FooterKeywordEntry& e : kCatalogue) m.emplace(e.keyword, &e);
    return m;
  }();
  // No trimming or case folding happens here: "taxdetailhead" or "TAXDETAILHEAD " finds nothing,
  // so the caller must pass the keyword upper-cased and without surrounding blanks.
  auto it = index.find(upperKeyword);
  return it == index.end() ? nullptr : it->second;
}

}  // namespace qz::text
