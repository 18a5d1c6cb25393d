// The bill adjustments of a document, printed in the footer: against which credit notes,
// opening credit balances and money receipts a sale or a transfer-out was settled
// (SALEADJUSTMENTPRINT, TOUTADJUSTMENTPRINT), and which bills a credit note settled
// (CREDITADJUSTMENTPRINT).
//
// Contract:
// - Each line starts with SI at column 1: credit-note, opening-credit and settled-bill lines
//   follow it on the same printed line and end it; a money-receipt line stands on the next
//   printed line and is not ended. Texts and masks are fixed ("[#]C.Note No.:" ...).
// - Every adjustment row of the document prints: all of a transfer-out's credit notes as all of
//   a sale's; a credit note, opening balance, receipt or bill that cannot be found prints its
//   line with its date and total empty (the adjusted amount still shows). A receipt prints one
//   line per 'Cr' row.
// - The sale and transfer-out steps run only when the document's adjustment (credit notes) or
//   padjustment (receipts) is not 0. Linked rows are read with one statement per table.
// - Each returns " ", the value that the footer places at the item's column.
#pragma once

#include <string>

#include "text/footer/footer_context.h"

namespace qz::text {

std::string FooterSaleAdjustmentPrint(FooterContext& fc);
std::string FooterToutAdjustmentPrint(FooterContext& fc);
std::string FooterCreditAdjustmentPrint(FooterContext& fc);

}  // namespace qz::text
