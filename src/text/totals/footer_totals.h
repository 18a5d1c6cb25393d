// The footer totals: one value per footer keyword, summed over the lines of the document whose
// header row the footer prints (column sums, trade-rate totals, MRP totals with tax, case totals,
// group and company amounts, and the tax-plan sums with the free-goods totals).
//
// Contract:
// - The keywords are one table of data (FooterKeywords): keyword, procedure name, the kind of
//   document whose header it reads, where its lines come from, the value summed per line and the
//   form of the result. FindFooterKeyword matches a footer item's keyword upper-cased, exactly
//   (not trimmed), for the caller asking: the footer printer of the configured returns block has
//   no arm for "SALERPLTOTAL" and "SALERPLTOTALMRP".
// - A total reads only the header's key (`invno`, or `creditno` for a replace-in) and the
//   company database: the document's lines, and per line its stock, product or plan rows. Every
//   value goes into a statement bound. Plan rows come from the job's plan cache.
// - Results are texts:
//     Plain    "######0.00" (all digits, whatever the length);
//     Ten      the plain text right-aligned in exactly 10 characters; a text longer than 10 is
//              given whole (never a cut amount): as a field (FooterTotalFieldOf) it is too wide
//              for its 10 characters (text/page/number_field.h);
//     CaseCount the number of cases as a plain decimal number ("12", "-3", "4.5");
//     Entries  per group or company "  ", the label's first 8 characters, " : " and the amount
//              "########0.00", joined with nothing between ("" when there is none);
//     PlanSum  "###########0.00".
// - A Null figure of a line counts as 0; one line never empties a document total. A document
//   without lines, a header without a current row or key, a Null key, a key a numeric line table
//   cannot hold, or a statement that fails (traced) give the total of a document without lines:
//   "0.00", six blanks and "0.00", "0" or "".
// - When the caller names the kind of the header (headerKind) and it is not the total's, the
//   total is that of a document without lines and a trace line says so: a footer never prints
//   the lines of another document that happens to share the number.
// - Nothing is printed, written or kept between calls (but the job's plan cache).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/document_kinds.h"
#include "text/page/context.h"
#include "text/page/number_field.h"

namespace qz::text {

// Who asks for a total.
enum FooterCaller : uint8_t {
  kFooterTemplate = 1,  // the footer template printer
  kReturnsFooter = 2,   // the footer printer of the configured returns block
  kKeywordResolver = 4  // the keyword resolver, as "SALE->" and the keyword
};

// Where a total's lines come from.
enum class LineSource : uint8_t {
  SaleByPosition,         // saledetail of the sale `invno`, by recpos
  TransferOutByPosition,  // transferoutdetail of the transfer-out `invno`, by recpos
  TransferOutStored,      // transferoutdetail, in the order the lines were stored
  PackStored,             // packdetail of the packing slip `invno`, as stored
  ReplaceInByInsertion,   // replaceindetail of the number `creditno`, by autoinc
  ReplaceOutByInsertion,  // replaceoutdetail of the number `invno`, by autoinc
};

// What a total adds per line (or per group or company).
enum class LineValue : uint8_t {
  MrpQuantity,                // mrp x quantity
  MrpFree,                    // mrp x freequantity (quantityfree of a replace-in)
  MrpQuantityWithFree,        // mrp x (quantity + freequantity)
  RateReplaced,               // rate x repqty
  MrpReplaced,                // mrp x repqty
  RateFree,                   // rate x freequantity
  DiscountLessRsAndNet,       // (discount - discountrs) - disfornet
  DisForNet,                  // disfornet
  DiscountRs,                 // discountrs
  TradeRateQuantity,          // traderate of the line's batch x quantity
  TradeRateFree,              // traderate x freequantity
  TradeRateQuantityWithFree,  // traderate x (quantity + freequantity)
  PlanTaxable,                // TaxByTaxPlan of the line
  Cases,                      // whole cases of quantity + freequantity + repqty
  GroupAmount,                // per product group: amount + tax - discount
  GroupAmountWithoutTax,      // per product group: amount - discount
  CompanyAmount,              // per product company: amount + tax - discount
  CompanyAmountWithoutTax,    // per product company: amount - discount
  PlanSum,                    // every plan row of every line, by the member settings
  FreeGoodsDiscount,          // the discount that falls on the free quantities
  FreeGoodsTax,               // the tax that the plans charge on the free quantities
};

enum class TotalForm : uint8_t { Plain, Ten, CaseCount, Entries, PlanSum };

// The settings of a tax-plan sum (LineValue::PlanSum).
enum class MrpRule : uint8_t {
  OrgMrpLeadingNumber,  // the leading number of `orgmrp` when not 0, else `mrp`
  OrgMrpAsStored,       // `orgmrp` when not 0 (Null counts as 0), else `mrp`
  MrpOnly,              // `mrp`
};
// The quantity a row's base is built on (by taxonrate and whether taxonfree is set).
enum class BaseTable : uint8_t {
  Q,   // the quantity sold, whatever taxonfree holds; discount on quantity x rate
  F1,  // the free quantity; rate rows always, MRP rows only with taxonfree set; no discount
  F2,  // as F1, but a rate row without taxonfree takes the quantity sold
  F3,  // the free quantity, only under rows with taxonfree set; no discount
};
enum class PercentTest : uint8_t { ZeroOrMore, AboveZero };
enum class RowAdds : uint8_t { OnAmount, RoundedTax };

struct PlanSumSettings {
  MrpRule mrp = MrpRule::MrpOnly;
  BaseTable base = BaseTable::Q;
  PercentTest percent = PercentTest::ZeroOrMore;
  RowAdds adds = RowAdds::OnAmount;
};

// One footer keyword.
struct FooterKeyword {
  std::string_view keyword;    // as matched, upper case
  std::string_view procedure;  // for trace lines
  figures::DocKind document;   // the kind of header the total reads
  LineSource lines;
  LineValue value;
  TotalForm form;
  uint8_t callers;            // FooterCaller bits
  PlanSumSettings plan = {};  // LineValue::PlanSum only
};

// Every footer keyword, one entry each.
const std::vector<FooterKeyword>& FooterKeywords();

// The entry of a footer item's keyword (upper-cased, exact) when `caller` has an arm for it;
// nullptr otherwise.
const FooterKeyword* FindFooterKeyword(std::string_view keyword,
                                       FooterCaller caller = kFooterTemplate);

// The total of `k` for the document whose header row is `header` (see the contract).
std::string RunFooterTotal(const FooterKeyword& k, const TextRow& header, TextContext& ctx,
                           std::optional<figures::DocKind> headerKind = std::nullopt);

// The value of a footer item's keyword; nullopt when it is no footer total for `caller`.
std::optional<std::string> FooterTotalOf(std::string_view keyword, const TextRow& header,
                                         TextContext& ctx, FooterCaller caller = kFooterTemplate,
                                         std::optional<figures::DocKind> headerKind = std::nullopt);

// The same as the field it prints in: a ten-character total longer than its 10 characters is
// too wide for them (text/page/number_field.h); every other total is its text.
std::optional<FieldText> FooterTotalFieldOf(
    std::string_view keyword, const TextRow& header, TextContext& ctx,
    FooterCaller caller = kFooterTemplate,
    std::optional<figures::DocKind> headerKind = std::nullopt);

// The width of a ten-character total.
inline constexpr size_t kTenWidth = 10;

// Whether a total's text is a number (all but the group and company lists).
bool IsNumberTotal(const FooterKeyword& k);

// The procedures, one per keyword (each is RunFooterTotal of its entry).
std::string FooterSaleMrpTotal(const TextRow& header, TextContext& ctx);
std::string FooterSaleMrpTotalFree(const TextRow& header, TextContext& ctx);
std::string FooterSaleMrpTotalWithFree(const TextRow& header, TextContext& ctx);
std::string FooterSaleRplTotal(const TextRow& header, TextContext& ctx);
std::string FooterSaleRplTotalMrp(const TextRow& header, TextContext& ctx);
std::string FooterSalePrintMrpTotalFree(const TextRow& header, TextContext& ctx);
std::string FooterSalePrintSaleTotalFree(const TextRow& header, TextContext& ctx);
std::string FooterSalePrintDiscountTotal(const TextRow& header, TextContext& ctx);
std::string FooterSalePrintDisForNetTotal(const TextRow& header, TextContext& ctx);
std::string FooterSalePrintDiscountRsTotal(const TextRow& header, TextContext& ctx);
std::string FooterTransferOutMrpTotal(const TextRow& header, TextContext& ctx);
std::string FooterTransferOutMrpTotalFree(const TextRow& header, TextContext& ctx);
std::string FooterTransferOutMrpTotalWithFree(const TextRow& header, TextContext& ctx);
std::string FooterToutPrintMrpTotal(const TextRow& header, TextContext& ctx);
std::string FooterToutPrintMrpTotalFree(const TextRow& header, TextContext& ctx);
std::string FooterToutPrintMrpTotalWithFree(const TextRow& header, TextContext& ctx);
std::string FooterToutPrintSaleTotalFree(const TextRow& header, TextContext& ctx);
std::string FooterPackingSlipMrpTotal(const TextRow& header, TextContext& ctx);
std::string FooterPackingSlipMrpTotalFree(const TextRow& header, TextContext& ctx);
std::string FooterPackingSlipMrpTotalWithFree(const TextRow& header, TextContext& ctx);
std::string FooterPackingSlipPrintMrpTotalFree(const TextRow& header, TextContext& ctx);
std::string FooterReplaceInPrintMrpTotal(const TextRow& header, TextContext& ctx);
std::string FooterReplaceInPrintMrpTotalFree(const TextRow& header, TextContext& ctx);
std::string FooterReplaceInPrintMrpTotalWithFree(const TextRow& header, TextContext& ctx);
std::string FooterReplaceOutPrintMrpTotal(const TextRow& header, TextContext& ctx);
std::string FooterReplaceOutPrintMrpTotalFree(const TextRow& header, TextContext& ctx);
std::string FooterReplaceOutPrintMrpTotalWithFree(const TextRow& header, TextContext& ctx);
std::string FooterSalePrintTRateTotal(const TextRow& header, TextContext& ctx);
std::string FooterSalePrintTRateTotalFree(const TextRow& header, TextContext& ctx);
std::string FooterSalePrintTRateTotalWithFree(const TextRow& header, TextContext& ctx);
std::string FooterPackingSlipPrintTRateTotal(const TextRow& header, TextContext& ctx);
std::string FooterPackingSlipPrintTRateTotalFree(const TextRow& header, TextContext& ctx);
std::string FooterPackingSlipPrintTRateTotalWithFree(const TextRow& header, TextContext& ctx);
std::string FooterPackingSlipPrintMrpTotal(const TextRow& header, TextContext& ctx);
std::string FooterPackingSlipPrintMrpTotalWithFree(const TextRow& header, TextContext& ctx);
std::string FooterSalePrintMrpTotal(const TextRow& header, TextContext& ctx);
std::string FooterSalePrintMrpTotalWithFree(const TextRow& header, TextContext& ctx);
std::string FooterSalePrintCasesTotal(const TextRow& header, TextContext& ctx);
std::string FooterToutPrintCasesTotal(const TextRow& header, TextContext& ctx);
std::string FooterSalePrintGroupAmt(const TextRow& header, TextContext& ctx);
std::string FooterSalePrintGroupAmtWTax(const TextRow& header, TextContext& ctx);
std::string FooterSalePrintCompAmt(const TextRow& header, TextContext& ctx);
std::string FooterSalePrintCompAmtWTax(const TextRow& header, TextContext& ctx);
std::string FooterSaleOnAmtTotal(const TextRow& header, TextContext& ctx);
std::string FooterSaleOnAmtTotalTax(const TextRow& header, TextContext& ctx);
std::string FooterSaleOnAmtTotalFree(const TextRow& header, TextContext& ctx);
std::string FooterSaleFreeOnAmt(const TextRow& header, TextContext& ctx);
std::string FooterTransferOutOnAmtTotal(const TextRow& header, TextContext& ctx);
std::string FooterTransferOutOnAmtTotalTax(const TextRow& header, TextContext& ctx);
std::string FooterTransferOutOnAmtTotalFree(const TextRow& header, TextContext& ctx);
std::string FooterTransferOutFreeOnAmt(const TextRow& header, TextContext& ctx);
std::string FooterTransferOutOnAmtTotalTaxFree(const TextRow& header, TextContext& ctx);
std::string FooterSaleDisTotalFree(const TextRow& header, TextContext& ctx);
std::string FooterSaleOnAmtTotalTaxFree(const TextRow& header, TextContext& ctx);

}  // namespace qz::text
