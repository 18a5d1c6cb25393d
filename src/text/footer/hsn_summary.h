// The HSN summary of a document (footer keyword HSNSUMMARY): quantity, taxable amount, rate and
// the CGST, SGST and IGST per HSN code (product.prodpack) and rate, from the document's lines and
// their tax lines (temp4).
//
// Contract:
// - One line per (HSN, rate) pair, in the order the pairs first occur among the lines ordered by
//   HSN code; a line without tax lines counts as rate 0 with no tax and no taxable amount.
// - The lines are those of the document's own kind (FooterCall::kind(): sale lines for "SALE",
//   transfer-out lines for "TRANSFEROUT", ...), found by the kind's key in the document row;
//   without a kind, sale lines by invno.
// - Captions come from the layout's second row (distributionpara) where its flags are set.
// - Prints a rule, the caption line, a rule and the pair lines (at least one, with zeros when
//   the document has no lines); the last line is not ended. Returns 3 + the pair lines.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/footer/footer_context.h"

namespace qz::text {

int64_t PrintHsnSummary(FooterContext& fc);

}  // namespace qz::text
