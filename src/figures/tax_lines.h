// Tax lines: the tax of every line of a list of documents, by the tax-plan rules, written into
// the scratch table `temp4` (one row per line; for money receipts, vouchers and manual journals
// one row per document from its advance-tax rows).
//
// Contract:
// - Every call empties the whole of `temp4` and refills it. The refill runs in the caller's
//   transaction when the caller has one: a caller that reads `temp4` afterwards begins a
//   db::Transaction first and commits after its reads, so two jobs on one database never read
//   each other's rows. Without one, the call commits its own.
// - `documentNumbers` is the caller's list as it would stand in an IN list ("'11','12'" or
//   "5,7"); each number is bound, never written into a statement.
// - A line whose tax plan has no rows gets no row and a trace line; the other lines go on.
// - Nothing is thrown: a failing statement is traced and the call goes on by its rule.
#pragma once

#include <optional>
#include <string_view>

#include "base/value.h"
#include "db/connection.h"
#include "figures/plan_walk.h"

namespace qz::figures {

// The slot separator of a tax slot text.
inline constexpr std::string_view kSlotSeparator = "|QUZ|";

// The reverse-charge voucher report's extra condition. The reverse-charge line queries read
// every line of the listed documents, whatever its invtype; an extra condition narrows them.
// Only the conditions of a fixed catalogue are known, each applied in a bound form (this one:
// the voucher's lines whose invtype is 'VHR' in any letter case). Any other text, or a known
// one with a kind of lines it does not name, is traced and not applied.
inline constexpr std::string_view kVoucherRevChargeCondition =
    " AND UCASE(voucherrevchargedetail.invtype)='VHR' ";

// `cache` keeps the plan rows for the rest of the job; without one the call reads each plan once.
void ZR_PrepareTaxCalProductWise(db::Connection& conn, std::string_view documentNumbers, int type,
                                 int subType = 0, std::string_view extraCondition = "",
                                 TaxPlanCache* cache = nullptr);

// The form of the QUZR sale invoice: sale lines only, three GST slots, amounts by the decimal
// setting (`decimalupto` of the parameter row; none, as in every report run, gives 4 decimals),
// no tax per quantity.
void ZR_PrepareTaxCalProductWise_QUZR(db::Connection& conn, std::string_view documentNumbers,
                                      int type = 0, int subType = 0,
                                      std::string_view extraCondition = "",
                                      TaxPlanCache* cache = nullptr,
                                      std::optional<Value> decimalupto = std::nullopt);

// What tells the two tax-line forms apart besides their plan-walk rules.
struct TaxLineForm {
  std::string_view proc;
  const PlanWalkRules* rules;
  bool cessSlots;      // GST types 3 and 4 fill `string6` and `string5`
  bool byDecimalUpto;  // amounts by FormatByDecimalUptoPositive, else FormatByDecimals(.., 2)
  bool saleLinesOnly;  // reads sale lines whatever the type
};
extern const TaxLineForm kTaxLineForm;
extern const TaxLineForm kTaxLineFormQuzr;

}  // namespace qz::figures
