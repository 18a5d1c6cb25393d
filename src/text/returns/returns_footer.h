// The footer of a configured returns block: the footer template (`footerline`) of the returns
// layout row, printed below the block's lines and total.
//
// Contract:
// - The template is read as every footer template is (lines cut at CR, items KEYWORD,COL,STYLE,
//   WIDTH ended by "~"); every item asks the keyword resolver first. The footer's own keywords
//   (rules, discount totals, tax-detail heads, THREEDISCOUNT, the footer totals, the godown
//   quantities, the other adjustments of the document, ZEBCAL and RSINWORDS expressions) are
//   answered here with the figures passed in; any other keyword prints the resolver's text cut
//   to the item's width.
// - The document row is the caller's current document: its `invno` selects the other
//   adjustments (footerdetail rows of type SALE and TOUT); it is handed to the resolver and the
//   footer totals.
// - `taxtotalcol` and the discount captions come from the returns layout row, never from the
//   job's layout row.
// - The result counts every line the footer occupies: each line end it writes (its own, the
//   blocks', repeated adjustment lines, moves to a column left of the current one) and each bare
//   line feed of the template, so the caller's page count stays right. Nothing pads to a footer
//   size; nothing is written to the database.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "text/page/context.h"
#include "text/page/text_row.h"
#include "text/totals/tax_plan.h"

namespace qz::text {

// The figures a returns footer prints besides the rows. The configured returns blocks pass none
// (no tax account, no discount level, totals of 0).
struct ReturnsFooterFigures {
  TaxAccountTable accounts;               // the tax-detail heads print these accounts
  std::vector<float> discountPercents;    // THREEDISCOUNT: level n in element n - 1
  std::vector<float> discountOnAmounts;
  std::vector<float> discountAmounts;
  double discountCount = 0;               // the number of discount levels to print
  double schemeDiscountTotal = 0;         // SCHEMEDISCOUNTTOTAL
  double tradeDiscountTotal = 0;          // TRADEDISCOUNTTOTAL
};

// Prints the footer and returns the lines it occupies. `documentNumber` is the number the godown
// quantities are read for (the blocks pass the creditno of their first return line).
// `returnsLayout` is a layout row (RowText::Layout): its template keeps its line breaks.
int64_t PrintFooterTextFor(TextContext& ctx, const ReturnsFooterFigures& figures,
                           std::string_view documentNumber, const TextRow& document,
                           const TextRow& returnsLayout);

}  // namespace qz::text
