// Bill adjustments: the documents set off against one document (rows of `adjustvalue`), as
// parallel texts with one line per set-off, lines separated by a carriage return (CR alone).
//
// Contract:
// - Reads only, through the caller's connection; the document number is bound.
// - Line k of every text belongs to the same set-off, also when a value is empty, and whatever
//   a value holds: the texts are joined as base/line_list.h says (a CR before each set-off but
//   the first of a text empty on entry; a stored number's own line breaks become blanks).
// - A money receipt's balance is per bill: each bill's amount less what has been set off on that
//   bill so far. Every other type's balance is the printed document's amount less all set-offs so
//   far.
// - A type outside 1 to 9, a failing query or a document without set-offs leaves the texts as
//   they came. Nothing is thrown.
#pragma once

#include <string>
#include <string_view>

#include "db/connection.h"

namespace qz::figures {

struct BillAdjustmentTexts {
  std::string billNumbers, billDates, billAmounts, setOffs, balances;
  std::string entryNumbers, entryDates;  // written for types 8 (debit note) and 9 (voucher) only
};

// `type` is 1 sale invoice, 2 transfer-out, 3 credit note, 4 money receipt, 5 journal,
// 6 purchase, 7 transfer-in, 8 debit note, 9 voucher.
void GetBillAdjustments(std::string_view documentNumber, int type, db::Connection& conn,
                        BillAdjustmentTexts& texts);

// The QUZR sale invoice's listing: the same texts for every type.
void GetBillAdjustments_QUZR(std::string_view documentNumber, int type, db::Connection& conn,
                             BillAdjustmentTexts& texts);

}  // namespace qz::figures
