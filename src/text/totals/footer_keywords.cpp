/*
 * Holds the table of footer total keywords and the lookups over it. Each row ties a keyword to a
 * document kind, a line source, a per-line value and a print form that RunFooterTotal works from,
 * plus a bitmask of the callers allowed to ask for it. FindFooterKeyword maps a keyword, passed
 * through UCase, to its row and refuses any caller whose bit the row lacks. FooterTotalOf and
 * FooterTotalFieldOf wrap that lookup around RunFooterTotal, and the second also hands Ten-form
 * totals wider than kTenWidth to TooWideNumber. Each named Footer... function runs one fixed
 * keyword through the template caller's lookup.
 */
#include <unordered_map>

#include "base/text.h"
#include "text/totals/footer_totals.h"

namespace qz::text {

using figures::DocKind;

// The footer keywords: one row each. The returns block's footer printer has no arm for the two
// replaced-quantity totals; the keyword resolver reaches eight sale totals as "SALE->" and the
// keyword.
const std::vector<FooterKeyword>& FooterKeywords() {
  // Built once, on the first call, as a function-local static, so every later call returns the
  // same rows. A row's form and value come from its fields, not its name:
  // PACKINGSLIPMRPTOTALWITHFREE prints Ten while PACKINGSLIPPRINTMRPTOTALFREE prints Plain. Only
  // rows whose value is LineValue::PlanSum fill .plan. SALEDISTOTALFREE and SALEONAMTTOTALTAXFREE
  // print in the PlanSum form but leave .plan at its default. Every row lists kFooterTemplate
  // among its callers, and ByKeyword depends on that.
  static const std::vector<FooterKeyword> kKeywords = {
      {.keyword = "SALEMRPTOTAL",
       .procedure = "FooterSaleMrpTotal",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::MrpQuantity,
       .form = TotalForm::Plain,
       .callers = kFooterTemplate | kReturnsFooter | kKeywordResolver},
      {.keyword = "SALEMRPTOTALFREE",
       .procedure = "FooterSaleMrpTotalFree",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::MrpFree,
       .form = TotalForm::Plain,
       .callers = kFooterTemplate | kReturnsFooter | kKeywordResolver},
      {.keyword = "SALEMRPTOTALWITHFREE",
       .procedure = "FooterSaleMrpTotalWithFree",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::MrpQuantityWithFree,
       .form = TotalForm::Plain,
       .callers = kFooterTemplate | kReturnsFooter | kKeywordResolver},
      {.keyword = "SALERPLTOTAL",
       .procedure = "FooterSaleRplTotal",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::RateReplaced,
       .form = TotalForm::Plain,
       .callers = kFooterTemplate | kKeywordResolver},
      {.keyword = "SALERPLTOTALMRP",
       .procedure = "FooterSaleRplTotalMrp",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::MrpReplaced,
       .form = TotalForm::Plain,
       .callers = kFooterTemplate | kKeywordResolver},
      {.keyword = "SALEPRINTMRPTOTALFREE",
       .procedure = "FooterSalePrintMrpTotalFree",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::MrpFree,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter | kKeywordResolver},
      {.keyword = "SALEPRINTSALETOTALFREE",
       .procedure = "FooterSalePrintSaleTotalFree",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::RateFree,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "SALEPRINTDISCOUNTTOTAL",
       .procedure = "FooterSalePrintDiscountTotal",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::DiscountLessRsAndNet,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "SALEPRINTDISFORNETTOTAL",
       .procedure = "FooterSalePrintDisForNetTotal",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::DisForNet,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "SALEPRINTDISCOUNTRSTOTAL",
       .procedure = "FooterSalePrintDiscountRsTotal",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::DiscountRs,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "TRANSFEROUTMRPTOTAL",
       .procedure = "FooterTransferOutMrpTotal",
       .document = DocKind::TransferOut,
       .lines = LineSource::TransferOutStored,
       .value = LineValue::MrpQuantity,
       .form = TotalForm::Plain,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "TRANSFEROUTMRPTOTALFREE",
       .procedure = "FooterTransferOutMrpTotalFree",
       .document = DocKind::TransferOut,
       .lines = LineSource::TransferOutStored,
       .value = LineValue::MrpFree,
       .form = TotalForm::Plain,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "TRANSFEROUTMRPTOTALWITHFREE",
       .procedure = "FooterTransferOutMrpTotalWithFree",
       .document = DocKind::TransferOut,
       .lines = LineSource::TransferOutStored,
       .value = LineValue::MrpQuantityWithFree,
       .form = TotalForm::Plain,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "TOUTPRINTMRPTOTAL",
       .procedure = "FooterToutPrintMrpTotal",
       .document = DocKind::TransferOut,
       .lines = LineSource::TransferOutByPosition,
       .value = LineValue::MrpQuantity,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "TOUTPRINTMRPTOTALFREE",
       .procedure = "FooterToutPrintMrpTotalFree",
       .document = DocKind::TransferOut,
       .lines = LineSource::TransferOutByPosition,
       .value = LineValue::MrpFree,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "TOUTPRINTMRPTOTALWITHFREE",
       .procedure = "FooterToutPrintMrpTotalWithFree",
       .document = DocKind::TransferOut,
       .lines = LineSource::TransferOutByPosition,
       .value = LineValue::MrpQuantityWithFree,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "TOUTPRINTSALETOTALFREE",
       .procedure = "FooterToutPrintSaleTotalFree",
       .document = DocKind::TransferOut,
       .lines = LineSource::TransferOutByPosition,
       .value = LineValue::RateFree,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "PACKINGSLIPMRPTOTAL",
       .procedure = "FooterPackingSlipMrpTotal",
       .document = DocKind::Pack,
       .lines = LineSource::PackStored,
       .value = LineValue::MrpQuantity,
       .form = TotalForm::Plain,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "PACKINGSLIPMRPTOTALFREE",
       .procedure = "FooterPackingSlipMrpTotalFree",
       .document = DocKind::Pack,
       .lines = LineSource::PackStored,
       .value = LineValue::MrpFree,
       .form = TotalForm::Plain,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "PACKINGSLIPMRPTOTALWITHFREE",
       .procedure = "FooterPackingSlipMrpTotalWithFree",
       .document = DocKind::Pack,
       .lines = LineSource::PackStored,
       .value = LineValue::MrpQuantityWithFree,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "PACKINGSLIPPRINTMRPTOTALFREE",
       .procedure = "FooterPackingSlipPrintMrpTotalFree",
       .document = DocKind::Pack,
       .lines = LineSource::PackStored,
       .value = LineValue::MrpFree,
       .form = TotalForm::Plain,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "REPLACEINPRINTMRPTOTAL",
       .procedure = "FooterReplaceInPrintMrpTotal",
       .document = DocKind::ReplaceIn,
       .lines = LineSource::ReplaceInByInsertion,
       .value = LineValue::MrpQuantity,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "REPLACEINPRINTMRPTOTALFREE",
       .procedure = "FooterReplaceInPrintMrpTotalFree",
       .document = DocKind::ReplaceIn,
       .lines = LineSource::ReplaceInByInsertion,
       .value = LineValue::MrpFree,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "REPLACEINPRINTMRPTOTALWITHFREE",
       .procedure = "FooterReplaceInPrintMrpTotalWithFree",
       .document = DocKind::ReplaceIn,
       .lines = LineSource::ReplaceInByInsertion,
       .value = LineValue::MrpQuantityWithFree,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "REPLACEOUTPRINTMRPTOTAL",
       .procedure = "FooterReplaceOutPrintMrpTotal",
       .document = DocKind::ReplaceOut,
       .lines = LineSource::ReplaceOutByInsertion,
       .value = LineValue::MrpQuantity,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "REPLACEOUTPRINTMRPTOTALFREE",
       .procedure = "FooterReplaceOutPrintMrpTotalFree",
       .document = DocKind::ReplaceOut,
       .lines = LineSource::ReplaceOutByInsertion,
       .value = LineValue::MrpFree,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "REPLACEOUTPRINTMRPTOTALWITHFREE",
       .procedure = "FooterReplaceOutPrintMrpTotalWithFree",
       .document = DocKind::ReplaceOut,
       .lines = LineSource::ReplaceOutByInsertion,
       .value = LineValue::MrpQuantityWithFree,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "SALEPRINTTRATETOTAL",
       .procedure = "FooterSalePrintTRateTotal",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::TradeRateQuantity,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "SALEPRINTTRATETOTALFREE",
       .procedure = "FooterSalePrintTRateTotalFree",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::TradeRateFree,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "SALEPRINTTRATETOTALWITHFREE",
       .procedure = "FooterSalePrintTRateTotalWithFree",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::TradeRateQuantityWithFree,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "PACKINGSLIPPRINTTRATETOTAL",
       .procedure = "FooterPackingSlipPrintTRateTotal",
       .document = DocKind::Pack,
       .lines = LineSource::PackStored,
       .value = LineValue::TradeRateQuantity,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "PACKINGSLIPPRINTTRATETOTALFREE",
       .procedure = "FooterPackingSlipPrintTRateTotalFree",
       .document = DocKind::Pack,
       .lines = LineSource::PackStored,
       .value = LineValue::TradeRateFree,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "PACKINGSLIPPRINTTRATETOTALWITHFREE",
       .procedure = "FooterPackingSlipPrintTRateTotalWithFree",
       .document = DocKind::Pack,
       .lines = LineSource::PackStored,
       .value = LineValue::TradeRateQuantityWithFree,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "PACKINGSLIPPRINTMRPTOTAL",
       .procedure = "FooterPackingSlipPrintMrpTotal",
       .document = DocKind::Pack,
       .lines = LineSource::PackStored,
       .value = LineValue::PlanTaxable,
       .form = TotalForm::Plain,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "PACKINGSLIPPRINTMRPTOTALWITHFREE",
       .procedure = "FooterPackingSlipPrintMrpTotalWithFree",
       .document = DocKind::Pack,
       .lines = LineSource::PackStored,
       .value = LineValue::PlanTaxable,
       .form = TotalForm::Plain,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "SALEPRINTMRPTOTAL",
       .procedure = "FooterSalePrintMrpTotal",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::PlanTaxable,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter | kKeywordResolver},
      {.keyword = "SALEPRINTMRPTOTALWITHFREE",
       .procedure = "FooterSalePrintMrpTotalWithFree",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::PlanTaxable,
       .form = TotalForm::Ten,
       .callers = kFooterTemplate | kReturnsFooter | kKeywordResolver},
      {.keyword = "SALEPRINTCASESTOTAL",
       .procedure = "FooterSalePrintCasesTotal",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::Cases,
       .form = TotalForm::CaseCount,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "TOUTPRINTCASESTOTAL",
       .procedure = "FooterToutPrintCasesTotal",
       .document = DocKind::TransferOut,
       .lines = LineSource::TransferOutByPosition,
       .value = LineValue::Cases,
       .form = TotalForm::CaseCount,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "SALEPRINTGROUPAMT",
       .procedure = "FooterSalePrintGroupAmt",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::GroupAmount,
       .form = TotalForm::Entries,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "SALEPRINTGROUPAMTWTAX",
       .procedure = "FooterSalePrintGroupAmtWTax",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::GroupAmountWithoutTax,
       .form = TotalForm::Entries,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "SALEPRINTCOMPAMT",
       .procedure = "FooterSalePrintCompAmt",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::CompanyAmount,
       .form = TotalForm::Entries,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "SALEPRINTCOMPAMTWTAX",
       .procedure = "FooterSalePrintCompAmtWTax",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::CompanyAmountWithoutTax,
       .form = TotalForm::Entries,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "SALEONAMTTOTAL",
       .procedure = "FooterSaleOnAmtTotal",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::PlanSum,
       .form = TotalForm::PlanSum,
       .callers = kFooterTemplate | kReturnsFooter,
       .plan = {.mrp = MrpRule::OrgMrpLeadingNumber,
                .base = BaseTable::Q,
                .percent = PercentTest::ZeroOrMore,
                .adds = RowAdds::OnAmount}},
      {.keyword = "SALEONAMTTOTALTAX",
       .procedure = "FooterSaleOnAmtTotalTax",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::PlanSum,
       .form = TotalForm::PlanSum,
       .callers = kFooterTemplate | kReturnsFooter,
       .plan = {.mrp = MrpRule::OrgMrpAsStored,
                .base = BaseTable::Q,
                .percent = PercentTest::ZeroOrMore,
                .adds = RowAdds::RoundedTax}},
      {.keyword = "SALEONAMTTOTALFREE",
       .procedure = "FooterSaleOnAmtTotalFree",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::PlanSum,
       .form = TotalForm::PlanSum,
       .callers = kFooterTemplate | kReturnsFooter,
       .plan = {.mrp = MrpRule::OrgMrpLeadingNumber,
                .base = BaseTable::F1,
                .percent = PercentTest::ZeroOrMore,
                .adds = RowAdds::OnAmount}},
      {.keyword = "SALEFREEONAMT",
       .procedure = "FooterSaleFreeOnAmt",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::PlanSum,
       .form = TotalForm::PlanSum,
       .callers = kFooterTemplate | kReturnsFooter,
       .plan = {.mrp = MrpRule::MrpOnly,
                .base = BaseTable::F2,
                .percent = PercentTest::AboveZero,
                .adds = RowAdds::OnAmount}},
      {.keyword = "TRANSFEROUTONAMTTOTAL",
       .procedure = "FooterTransferOutOnAmtTotal",
       .document = DocKind::TransferOut,
       .lines = LineSource::TransferOutStored,
       .value = LineValue::PlanSum,
       .form = TotalForm::PlanSum,
       .callers = kFooterTemplate | kReturnsFooter,
       .plan = {.mrp = MrpRule::OrgMrpAsStored,
                .base = BaseTable::Q,
                .percent = PercentTest::ZeroOrMore,
                .adds = RowAdds::OnAmount}},
      {.keyword = "TRANSFEROUTONAMTTOTALTAX",
       .procedure = "FooterTransferOutOnAmtTotalTax",
       .document = DocKind::TransferOut,
       .lines = LineSource::TransferOutStored,
       .value = LineValue::PlanSum,
       .form = TotalForm::PlanSum,
       .callers = kFooterTemplate | kReturnsFooter,
       .plan = {.mrp = MrpRule::OrgMrpLeadingNumber,
                .base = BaseTable::Q,
                .percent = PercentTest::ZeroOrMore,
                .adds = RowAdds::RoundedTax}},
      {.keyword = "TRANSFEROUTONAMTTOTALFREE",
       .procedure = "FooterTransferOutOnAmtTotalFree",
       .document = DocKind::TransferOut,
       .lines = LineSource::TransferOutStored,
       .value = LineValue::PlanSum,
       .form = TotalForm::PlanSum,
       .callers = kFooterTemplate | kReturnsFooter,
       .plan = {.mrp = MrpRule::OrgMrpLeadingNumber,
                .base = BaseTable::F2,
                .percent = PercentTest::ZeroOrMore,
                .adds = RowAdds::OnAmount}},
      {.keyword = "TRANSFEROUTFREEONAMT",
       .procedure = "FooterTransferOutFreeOnAmt",
       .document = DocKind::TransferOut,
       .lines = LineSource::TransferOutStored,
       .value = LineValue::PlanSum,
       .form = TotalForm::PlanSum,
       .callers = kFooterTemplate | kReturnsFooter,
       .plan = {.mrp = MrpRule::MrpOnly,
                .base = BaseTable::F2,
                .percent = PercentTest::AboveZero,
                .adds = RowAdds::OnAmount}},
      {.keyword = "TRANSFEROUTONAMTTOTALTAXFREE",
       .procedure = "FooterTransferOutOnAmtTotalTaxFree",
       .document = DocKind::TransferOut,
       .lines = LineSource::TransferOutStored,
       .value = LineValue::PlanSum,
       .form = TotalForm::PlanSum,
       .callers = kFooterTemplate | kReturnsFooter,
       .plan = {.mrp = MrpRule::OrgMrpLeadingNumber,
                .base = BaseTable::F3,
                .percent = PercentTest::ZeroOrMore,
                .adds = RowAdds::RoundedTax}},
      {.keyword = "SALEDISTOTALFREE",
       .procedure = "FooterSaleDisTotalFree",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::FreeGoodsDiscount,
       .form = TotalForm::PlanSum,
       .callers = kFooterTemplate | kReturnsFooter},
      {.keyword = "SALEONAMTTOTALTAXFREE",
       .procedure = "FooterSaleOnAmtTotalTaxFree",
       .document = DocKind::Sale,
       .lines = LineSource::SaleByPosition,
       .value = LineValue::FreeGoodsTax,
       .form = TotalForm::PlanSum,
       .callers = kFooterTemplate | kReturnsFooter},
  };
  // The reference is to the static vector itself. kIndex in FindFooterKeyword stores addresses of
  // its elements, and those addresses stay put because the const vector is never resized.
  return kKeywords;
}

// Returns the row for a keyword only when that row lists the asking caller, and nullptr otherwise.
// Example: "salerpltotal" asked with kFooterTemplate finds its row. Asked with kReturnsFooter it
// gives nullptr, because that row's callers are only kFooterTemplate | kKeywordResolver.
const FooterKeyword* FindFooterKeyword(std::string_view keyword, FooterCaller caller) {
  // The index is filled once, by an immediately called lambda, on the first call of this function.
  // That first call also builds the table through FooterKeywords(). The map is never changed
  // afterwards.
  static const std::unordered_map<std::string, const FooterKeyword*> kIndex = [] {
    std::unordered_map<std::string, const FooterKeyword*> m;
    // Keys are copied into owned strings. emplace keeps the first row for a keyword, so a second
    // row with the same keyword could not be reached through this index; each keyword in the table
    // must be distinct.
    for (const FooterKeyword& k : FooterKeywords()) m.emplace(std::string(k.keyword), &k);
    return m;
  }();
  // Only the argument goes through UCase. The keys are stored exactly as the table spells them,
  // which is why the table writes every keyword in upper case.
  auto it = kIndex.find(UCase(keyword));
  // The caller argument is tested as a bitmask against the row's callers, and any shared bit
  // admits the row. An unknown keyword and a refused caller both give nullptr, and the result does
  // not tell them apart.
  if (it == kIndex.end() || (it->second->callers & caller) == 0) return nullptr;
  return it->second;
}

// Gives nullopt when the keyword is unknown or not open to `caller`, so a dispatcher can try this
// first and fall through to its other keywords. Otherwise it gives the text RunFooterTotal makes
// for the row over `header`, with headerKind passed on unchanged.
std::optional<std::string> FooterTotalOf(std::string_view keyword, const TextRow& header,
                                         TextContext& ctx, FooterCaller caller,
                                         std::optional<figures::DocKind> headerKind) {
  const FooterKeyword* k = FindFooterKeyword(keyword, caller);
  if (!k) return std::nullopt;
  return RunFooterTotal(*k, header, ctx, headerKind);
}

// Same lookup and run as FooterTotalOf, but the result comes back as a FieldText rather than a
// plain string.
std::optional<FieldText> FooterTotalFieldOf(std::string_view keyword, const TextRow& header,
                                            TextContext& ctx, FooterCaller caller,
                                            std::optional<figures::DocKind> headerKind) {
  const FooterKeyword* k = FindFooterKeyword(keyword, caller);
  if (!k) return std::nullopt;
  std::string text = RunFooterTotal(*k, header, ctx, headerKind);
  // Only Ten-form totals are width-checked: text longer than kTenWidth goes to TooWideNumber
  // instead of being returned as is. Plain, PlanSum, CaseCount and Entries texts pass through at
  // any length.
  if (k->form == TotalForm::Ten && text.size() > kTenWidth) return TooWideNumber(text, kTenWidth);
  return FieldText(std::move(text));
}

// Entries is the one form counted as not a number. It is the form of SALEPRINTGROUPAMT,
// SALEPRINTGROUPAMTWTAX, SALEPRINTCOMPAMT and SALEPRINTCOMPAMTWTAX. Every other form, CaseCount
// and PlanSum included, counts as a number total.
bool IsNumberTotal(const FooterKeyword& k) { return k.form != TotalForm::Entries; }

namespace {

// Looks the keyword up as the template caller and dereferences the result unchecked. Each keyword
// passed here must therefore be in the table with kFooterTemplate among its callers. Renaming or
// removing a row without changing its wrapper below would dereference nullptr.
std::string ByKeyword(std::string_view keyword, const TextRow& header, TextContext& ctx) {
  // No header kind is passed here, unlike FooterTotalOf, so none of the wrappers below can supply
  // one.
  return RunFooterTotal(*FindFooterKeyword(keyword, kFooterTemplate), header, ctx);
}

}  // namespace

// Each wrapper runs one fixed keyword through ByKeyword, and that string is all that ties a
// wrapper to its row. The row decides the document kind, line source and form; this one sums Sale
// lines taken by position with the MrpQuantity value, printed Plain.
std::string FooterSaleMrpTotal(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEMRPTOTAL", h, c);
}
std::string FooterSaleMrpTotalFree(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEMRPTOTALFREE", h, c);
}
std::string FooterSaleMrpTotalWithFree(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEMRPTOTALWITHFREE", h, c);
}
// Its row lacks kReturnsFooter, so a lookup made with that caller gets nullptr for this keyword.
// The template caller and the keyword resolver still reach it. A direct call works too, since
// ByKeyword asks as the template caller.
std::string FooterSaleRplTotal(const TextRow& h, TextContext& c) {
  return ByKeyword("SALERPLTOTAL", h, c);
}
std::string FooterSaleRplTotalMrp(const TextRow& h, TextContext& c) {
  return ByKeyword("SALERPLTOTALMRP", h, c);
}
// Ten form. FooterTotalFieldOf would hand text wider than kTenWidth to TooWideNumber, but this
// wrapper returns RunFooterTotal's text without that check.
std::string FooterSalePrintMrpTotalFree(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEPRINTMRPTOTALFREE", h, c);
}
std::string FooterSalePrintSaleTotalFree(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEPRINTSALETOTALFREE", h, c);
}
std::string FooterSalePrintDiscountTotal(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEPRINTDISCOUNTTOTAL", h, c);
}
std::string FooterSalePrintDisForNetTotal(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEPRINTDISFORNETTOTAL", h, c);
}
std::string FooterSalePrintDiscountRsTotal(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEPRINTDISCOUNTRSTOTAL", h, c);
}
// The TRANSFEROUT... rows read TransferOutStored lines and print Plain. The TOUTPRINT... rows from
// FooterToutPrintMrpTotal on read TransferOutByPosition lines and print Ten.
std::string FooterTransferOutMrpTotal(const TextRow& h, TextContext& c) {
  return ByKeyword("TRANSFEROUTMRPTOTAL", h, c);
}
std::string FooterTransferOutMrpTotalFree(const TextRow& h, TextContext& c) {
  return ByKeyword("TRANSFEROUTMRPTOTALFREE", h, c);
}
std::string FooterTransferOutMrpTotalWithFree(const TextRow& h, TextContext& c) {
  return ByKeyword("TRANSFEROUTMRPTOTALWITHFREE", h, c);
}
std::string FooterToutPrintMrpTotal(const TextRow& h, TextContext& c) {
  return ByKeyword("TOUTPRINTMRPTOTAL", h, c);
}
std::string FooterToutPrintMrpTotalFree(const TextRow& h, TextContext& c) {
  return ByKeyword("TOUTPRINTMRPTOTALFREE", h, c);
}
std::string FooterToutPrintMrpTotalWithFree(const TextRow& h, TextContext& c) {
  return ByKeyword("TOUTPRINTMRPTOTALWITHFREE", h, c);
}
std::string FooterToutPrintSaleTotalFree(const TextRow& h, TextContext& c) {
  return ByKeyword("TOUTPRINTSALETOTALFREE", h, c);
}
// The packing-slip rows all read PackStored lines. Their forms vary row by row, whatever the name
// says about printing.
std::string FooterPackingSlipMrpTotal(const TextRow& h, TextContext& c) {
  return ByKeyword("PACKINGSLIPMRPTOTAL", h, c);
}
std::string FooterPackingSlipMrpTotalFree(const TextRow& h, TextContext& c) {
  return ByKeyword("PACKINGSLIPMRPTOTALFREE", h, c);
}
std::string FooterPackingSlipMrpTotalWithFree(const TextRow& h, TextContext& c) {
  return ByKeyword("PACKINGSLIPMRPTOTALWITHFREE", h, c);
}
std::string FooterPackingSlipPrintMrpTotalFree(const TextRow& h, TextContext& c) {
  return ByKeyword("PACKINGSLIPPRINTMRPTOTALFREE", h, c);
}
// The replace-in and replace-out rows read their lines through ReplaceInByInsertion or
// ReplaceOutByInsertion, and all six print in the Ten form.
std::string FooterReplaceInPrintMrpTotal(const TextRow& h, TextContext& c) {
  return ByKeyword("REPLACEINPRINTMRPTOTAL", h, c);
}
std::string FooterReplaceInPrintMrpTotalFree(const TextRow& h, TextContext& c) {
  return ByKeyword("REPLACEINPRINTMRPTOTALFREE", h, c);
}
std::string FooterReplaceInPrintMrpTotalWithFree(const TextRow& h, TextContext& c) {
  return ByKeyword("REPLACEINPRINTMRPTOTALWITHFREE", h, c);
}
std::string FooterReplaceOutPrintMrpTotal(const TextRow& h, TextContext& c) {
  return ByKeyword("REPLACEOUTPRINTMRPTOTAL", h, c);
}
std::string FooterReplaceOutPrintMrpTotalFree(const TextRow& h, TextContext& c) {
  return ByKeyword("REPLACEOUTPRINTMRPTOTALFREE", h, c);
}
std::string FooterReplaceOutPrintMrpTotalWithFree(const TextRow& h, TextContext& c) {
  return ByKeyword("REPLACEOUTPRINTMRPTOTALWITHFREE", h, c);
}
// Trade-rate totals over Sale lines by position, all printed Ten. The three rows differ only in
// the line value: TradeRateQuantity, TradeRateFree or TradeRateQuantityWithFree.
std::string FooterSalePrintTRateTotal(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEPRINTTRATETOTAL", h, c);
}
std::string FooterSalePrintTRateTotalFree(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEPRINTTRATETOTALFREE", h, c);
}
std::string FooterSalePrintTRateTotalWithFree(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEPRINTTRATETOTALWITHFREE", h, c);
}
std::string FooterPackingSlipPrintTRateTotal(const TextRow& h, TextContext& c) {
  return ByKeyword("PACKINGSLIPPRINTTRATETOTAL", h, c);
}
std::string FooterPackingSlipPrintTRateTotalFree(const TextRow& h, TextContext& c) {
  return ByKeyword("PACKINGSLIPPRINTTRATETOTALFREE", h, c);
}
std::string FooterPackingSlipPrintTRateTotalWithFree(const TextRow& h, TextContext& c) {
  return ByKeyword("PACKINGSLIPPRINTTRATETOTALWITHFREE", h, c);
}
// Its row uses LineValue::PlanTaxable, as does FooterPackingSlipPrintMrpTotalWithFree, and every
// other field is equal too. Both names therefore give the same text for the same header.
std::string FooterPackingSlipPrintMrpTotal(const TextRow& h, TextContext& c) {
  return ByKeyword("PACKINGSLIPPRINTMRPTOTAL", h, c);
}
std::string FooterPackingSlipPrintMrpTotalWithFree(const TextRow& h, TextContext& c) {
  return ByKeyword("PACKINGSLIPPRINTMRPTOTALWITHFREE", h, c);
}
// Like the packing-slip pair above, this and FooterSalePrintMrpTotalWithFree share
// LineValue::PlanTaxable and every other field, printed Ten. Both are also open to the keyword
// resolver.
std::string FooterSalePrintMrpTotal(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEPRINTMRPTOTAL", h, c);
}
std::string FooterSalePrintMrpTotalWithFree(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEPRINTMRPTOTALWITHFREE", h, c);
}
// CaseCount form over Sale lines by position. IsNumberTotal counts this form as a number total.
std::string FooterSalePrintCasesTotal(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEPRINTCASESTOTAL", h, c);
}
std::string FooterToutPrintCasesTotal(const TextRow& h, TextContext& c) {
  return ByKeyword("TOUTPRINTCASESTOTAL", h, c);
}
// Entries form, the only form IsNumberTotal reports as not a number. Its row's value is
// GroupAmount over Sale lines by position.
std::string FooterSalePrintGroupAmt(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEPRINTGROUPAMT", h, c);
}
std::string FooterSalePrintGroupAmtWTax(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEPRINTGROUPAMTWTAX", h, c);
}
std::string FooterSalePrintCompAmt(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEPRINTCOMPAMT", h, c);
}
std::string FooterSalePrintCompAmtWTax(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEPRINTCOMPAMTWTAX", h, c);
}
// Plan row: MrpRule::OrgMrpLeadingNumber, BaseTable::Q, PercentTest::ZeroOrMore,
// RowAdds::OnAmount. The Tax variant below switches to OrgMrpAsStored and RoundedTax, and the Free
// variant switches the base to F1.
std::string FooterSaleOnAmtTotal(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEONAMTTOTAL", h, c);
}
std::string FooterSaleOnAmtTotalTax(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEONAMTTOTALTAX", h, c);
}
std::string FooterSaleOnAmtTotalFree(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEONAMTTOTALFREE", h, c);
}
// This row and FooterTransferOutFreeOnAmt's are the only rows with MrpRule::MrpOnly and
// PercentTest::AboveZero. Every other plan row uses ZeroOrMore.
std::string FooterSaleFreeOnAmt(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEFREEONAMT", h, c);
}
// TRANSFEROUTONAMTTOTAL pairs OrgMrpAsStored with OnAmount, where SALEONAMTTOTAL pairs
// OrgMrpLeadingNumber with it. The Tax variants swap the rule the other way, so the sale and
// transfer-out pairs are not alike row for row.
std::string FooterTransferOutOnAmtTotal(const TextRow& h, TextContext& c) {
  return ByKeyword("TRANSFEROUTONAMTTOTAL", h, c);
}
std::string FooterTransferOutOnAmtTotalTax(const TextRow& h, TextContext& c) {
  return ByKeyword("TRANSFEROUTONAMTTOTALTAX", h, c);
}
std::string FooterTransferOutOnAmtTotalFree(const TextRow& h, TextContext& c) {
  return ByKeyword("TRANSFEROUTONAMTTOTALFREE", h, c);
}
std::string FooterTransferOutFreeOnAmt(const TextRow& h, TextContext& c) {
  return ByKeyword("TRANSFEROUTFREEONAMT", h, c);
}
// The one row on BaseTable::F3. The other free plan rows use F1 (SALEONAMTTOTALFREE) or F2.
std::string FooterTransferOutOnAmtTotalTaxFree(const TextRow& h, TextContext& c) {
  return ByKeyword("TRANSFEROUTONAMTTOTALTAXFREE", h, c);
}
// Its row prints in the PlanSum form but takes FreeGoodsDiscount as its value and leaves .plan at
// its default. SALEONAMTTOTALTAXFREE below does the same with FreeGoodsTax.
std::string FooterSaleDisTotalFree(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEDISTOTALFREE", h, c);
}
// The last row of the table. A new wrapper like these needs its keyword in FooterKeywords() with
// kFooterTemplate among its callers before ByKeyword can find it.
std::string FooterSaleOnAmtTotalTaxFree(const TextRow& h, TextContext& c) {
  return ByKeyword("SALEONAMTTOTALTAXFREE", h, c);
}

}  // namespace qz::text
