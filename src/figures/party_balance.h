// Party balance: the ledger balance of one account at the start of a day, positive for a debit
// balance: the account's opening of the financial year plus every posting dated from the year
// start up to the day before.
//
// Contract:
// - Reads only, through the given connection; the dates of the range are bound as ISO dates made
//   from the dates' own parts (never from a text form of the date).
// - A Null opening column counts as 0 and the result is always a number. An account without a
//   party row or with a Null group gets no document postings of its own but keeps the postings
//   of its account lines and, for the system accounts 2, 3, 6 and 7, the system sums.
// - A statement that fails is traced and contributes 0.
#pragma once

#include <string_view>

#include "db/connection.h"

namespace qz::figures {

// `day` is a date serial; its time of day plays no part. `text` has no effect.
double CalcPartyBalance(db::Connection& conn, long accountCode, double day,
                        std::string_view text = "");

}  // namespace qz::figures
