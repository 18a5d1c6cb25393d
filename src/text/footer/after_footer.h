// The two blocks that document printers print after the footer: the early-payment discount
// schedule and the party's outstanding bills.
//
// Contract:
// - Both write into ctx.out from the current position (their first move to column 1 ends the
//   caller's line) and leave their last line unended. Each returns the printed lines it adds to
//   the page: every line it writes on, headings, rules and totals included; 0 when it printed
//   nothing.
// - Dates are "dd/mm/yy"; amounts "########0.00" right-aligned in 12 columns (an amount that
//   does not fit is never cut: text/page/number_field.h). "Today" is the job's clock
//   (QUZPRTWN_NOW in tests).
// - Every key is bound; a Null party code sends no statement and prints nothing.
#pragma once

#include <cstdint>

#include "base/value.h"
#include "text/page/context.h"

namespace qz::text {

// The party's discount steps (interestdiscountbill, by days): a title line (the layout's
// InterestDiscountBillPrintName between DC2 SI), "=" and "-" rules around the captions, and per
// step the percentage, the last date (document date + days), the discount and the amount then
// payable on the document's gross; SI DC2 at the end. A step without days or percentage is left
// out; without a document date the dates are empty. Returns 4 + the steps printed, or 0.
int64_t PrintInterestDiscountBill(TextContext& ctx, const Value& partyCode,
                                  const Value& documentDate, const Value& documentGross);

// The party's unpaid opening balances ("Total Outstanding:") and unpaid sale and transfer-out
// bills ("Sales Outstanding:" when there are no opening balances), with bill date, due date,
// days overdue, amount, paid and dues, then a total line; nothing when the run's party row holds
// no row or nothing is unpaid.
int64_t PrintOutstandingBills(TextContext& ctx, const Value& partyCode);

}  // namespace qz::text
