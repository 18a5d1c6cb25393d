// Tax per tax account: the tax of one document totalled per tax account into the scratch table
// `Invtaxdetail` (one row per document, type and account; the document's rows of the type are
// deleted first).
//
// Contract:
// - The refill runs in the caller's transaction when it has one (begin it before the call and
//   commit after reading the rows back), else in one of its own.
// - The document number is bound; `Invno` is written upper-cased.
// - A line whose tax plan has no rows (or whose plan accounts have no party row) drops out with
//   a trace line; the other lines are still totalled. Nothing is thrown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "db/connection.h"
#include "figures/plan_walk.h"

namespace qz::figures {

// Appends its six step stamps ("6-1-1: " ... "6-1-6: ") to `log`, each after a CR LF.
Value PrepareInvTaxDetail(std::string_view documentNumber, db::Connection& conn, int type,
                          int reverseChargeFlag, std::string& log, TaxPlanCache* cache = nullptr);

// The form of the QUZR sale invoice: the invoice's lines grouped by product, batch, tax name,
// rate and MRP, each group's plan walked on its own.
Value PrepareInvTaxDetail_QUZR(std::string_view documentNumber, db::Connection& conn, int type,
                               int reverseChargeFlag, TaxPlanCache* cache = nullptr);

// The rate a sale, transfer-out or pack line is taxed at: its `orgrate` when that is above 0 and
// one of the plan rows is scheme-wise (a trace line "Rate1 = OrgRate" records it), else `rate`.
double SchemeWiseRateWithMsg(double orgRate, double rate, const std::vector<PlanRow>& plan);

// The rate of a credit or debit note line: a price-difference line ("P" with rate2 above 0) is
// taxed on rate2 - rate1; a scheme "a+b" takes a/(a+b) of that. A scheme that gives no usable
// rate keeps the start rate (traced).
double NoteLineRate(double rate1, double rate2, const Value& status, const Value& scheme);

}  // namespace qz::figures
