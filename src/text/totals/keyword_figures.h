// The figures the keyword resolver prints from a document's lines: the eight "SALE->" footer
// totals, the case count of a sale or transfer-out ("SALE->TOTALCASES",
// "TRANSFEROUT->TOTALCASES") and the MRP total of a transfer-out ("TRANSFEROUT->TOUTMRPTOTAL").
// The text printers install TotalsKeywordFigures in their resolver's services.
//
// Contract:
// - Document numbers are bound. A Null figure of a line counts as 0; one line never empties a
//   total. A failing statement is traced and gives the value of a document without lines.
// - CaseCountText: per line q = quantity + freequantity + repqty and n = the product's
//   `noofcase`; by the layout's `casecalculation` (LayoutRow) whole cases (truncated toward
//   zero) and loose units (with the sign of q). A line without a case size (no product, Null or
//   0) adds its units as loose. Result: the cases as a number; "cases-loose" when loose units
//   are left and the layout's `ActualCases` is not set; Empty for a document without lines or a
//   layout whose `casecalculation` is Null.
// - ToutMrpValue: mrp x quantity over the transfer-out's lines, "######0.00" ("0.00" without
//   lines).
#pragma once

#include <string>
#include <string_view>

#include "text/keywords/links.h"
#include "text/page/context.h"

namespace qz::text {

// kind "SALE" or "TOUT" (compared exactly; another kind gives Empty and a trace line).
Value CaseCountText(TextContext& ctx, std::string_view kind, const std::string& documentNumber);

// `documentNumber` as the resolver passes it (trimmed); leading blanks are taken off again.
std::string ToutMrpValue(TextContext& ctx, const std::string& documentNumber);

class TotalsKeywordFigures : public KeywordFigures {
 public:
  Value footerTotal(FooterTotal which, const TextRow& document, TextContext& ctx) override;
  Value caseCountText(std::string_view kind, const std::string& documentNumber,
                      TextContext& ctx) override;
  Value toutMrpValue(const std::string& documentNumber, TextContext& ctx) override;
};

}  // namespace qz::text
