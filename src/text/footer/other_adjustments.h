// Other adjustments of a document (footerdetail rows of type 'SALE' or 'TOUT': an account, a
// base amount and percentage, a debit or credit amount, a remark) in the footer.
//
// Contract:
// - The footer opens the rows of its document type once (OpenOtherAdjustments): 'SALE' rows for
//   "SALE", 'TOUT' rows for "TRANSFEROUT", none for any other type. The item keywords read the
//   current row; the footer moves the set on when it prints a line again.
// - A sale debit prints negative and a sale credit positive; a transfer-out debit positive and a
//   transfer-out credit negative. With the layout's SubTotalTax, SALEOTHERADJAMOUNT prints the
//   amount without its sign and carries the signed amount into the running subtotal, which the
//   footer prints under the item.
// - The block printers print every row of the document, each as a line holding only SI and a
//   line "[#]A/c:<name> Amount :<amount>", when the document's otheradj is not 0; they return
//   the one-blank value of their item.
// - Every key is bound; a Null key sends no statement and there are no rows.
#pragma once

#include <cstdint>
#include <string>

#include "text/footer/footer_context.h"

namespace qz::text {

enum class OtherAdjSet : uint8_t { Sale, TransferOut };
enum class OtherAdjField : uint8_t { Account, OnAmount, OnAmountPer, Amount, Remarks };

// Opens the set of the footer's document type on its first row.
void OpenOtherAdjustments(FooterContext& fc);
// The set's rows (for the line repetition).
OtherAdjustmentRows& OtherAdjustments(FooterContext& fc, OtherAdjSet set);

// The item's value from the set's current row (" " when there is none), counting the item for
// the line repetition and, for SALEOTHERADJAMOUNT, for the footer's line count and subtotal.
std::string OtherAdjustmentValue(FooterContext& fc, OtherAdjSet set, OtherAdjField field);

// SALEEXTRAADJ and TOUTEXTRAADJ: print the document's rows of type 'SALE' / 'TOUT'; " ".
std::string FooterSaleExtraAdj(FooterContext& fc);
std::string FooterToutExtraAdj(FooterContext& fc);

}  // namespace qz::text
