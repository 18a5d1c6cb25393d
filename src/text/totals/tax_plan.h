// The tax-plan evaluators of the text printers: one document line against the `taxplan` rows of
// its tax name, in memory. Used by the document printers (the tax pre-pass before a document's
// pages), the line cells (tax-inclusive and net rates) and the footer totals.
//
// Contract:
// - The plan rows come from the job's TaxPlanCache (ctx.taxPlans): each tax name is read once
//   per job, bound, its blanks at both ends taken off; an empty tax name has no rows and reads
//   nothing. Names differing only in letter case share one plan.
// - The line's figures are numbers already: a Null column of the line counts as 0 (the caller
//   converts). The discount percent is single precision, as the printers hand it over.
// - A plan row with a Null `percent` is skipped: it neither taxes nor changes a running value.
// - A plan that cannot be evaluated (a `taxonrate` 3 row whose percent is -100, a plan query
//   that fails) gives no result and touches nothing of the caller's; it is traced. A line never
//   adds part of its tax.
// - Nothing is written to the database; nothing but the plan cache outlives a call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "figures/plan_walk.h"
#include "text/page/context.h"

namespace qz::text {

// The figures of one document line that a plan is evaluated on.
struct PlanLine {
  double rate = 0;
  double mrp = 0;
  double quantity = 0;
  double free = 0;        // the free quantity
  float discountPer = 0;  // the line's discount percent
  std::string taxName;    // the line's `taxper`, as stored
};

// The plan rows of a tax name for this job (blanks at both ends ignored; "" has none). A plan
// whose rows cannot be read is traced and has none.
const std::vector<figures::PlanRow>& LinePlan(TextContext& ctx, const std::string& taxName);

// The on-amount of the last plan row whose percent is not 0: the amount on which the line's last
// effective tax is charged. nullopt when no row qualifies or the plan cannot be evaluated; a
// caller adding results up adds nothing for it.
std::optional<double> TaxByTaxPlan(TextContext& ctx, const PlanLine& line);

// The tax-account table of a document printer: TaxAccountCodes, TaxAccountOnAmounts and
// TaxAccountTaxes, one entry per tax account in the printer's order (entry 0 is the first
// account). The printer sets the codes once per job and zeroes the amounts per document; the
// tax pre-pass adds to the amounts; the footer prints them.
struct TaxAccountTable {
  std::vector<std::string> codes;  // party.pcode of each tax account, as text
  std::vector<double> onAmounts;   // amount taxed per account, summed over the lines
  std::vector<double> taxes;       // tax per account, each row's tax rounded to 2 decimals

  // Sets the codes and sizes both amount lists to match, at 0.
  void setCodes(std::vector<std::string> accountCodes);
  // Sets every amount to 0 (the start of each document).
  void zeroAmounts();
  size_t size() const { return codes.size(); }
};

// What the printers hand the pre-pass besides the line.
struct PrePassArgs {
  double discountAmount = 0;  // above 0: replaces the percent discount of taxonrate-1 rows
  double extraDiscount = 0;   // above 0: added to the discount of taxonrate-1 rows
  double schemeRate = 0;      // above 0: taken as the rate when the plan is scheme-wise
};

struct PrePassResult {
  std::optional<double> reimbursable;  // the line's reimbursable tax; nullopt when none added
  double rate = 0;                     // the rate the walk used (the scheme rate when it applied)
};

// The tax pre-pass of one line: adds every plan row's taxable amount and its tax (rounded to two
// decimals) to each entry of `accounts` whose code is the row's account (every equal entry).
// A line whose plan has no rows, or cannot be evaluated, adds nothing.
PrePassResult TaxByTaxPlanAccounts(TextContext& ctx, const PlanLine& line, const PrePassArgs& args,
                                   TaxAccountTable& accounts);

// The rate to use: the scheme rate when it is above 0 and a plan row is scheme-wise
// (`schemewisetaxplan` above 0), else the rate.
double SchemeWiseRate(double schemeRate, double rate, const std::vector<figures::PlanRow>& plan);

// What the line cells hand the one-account evaluators besides the line (the cells pass 0s).
struct AccountTaxArgs {
  double perUnitAddition = 0;  // not 0: this amount times the quantity is added to the base
  int16_t account = 0;         // above 0: the tax account whose rows make the result
  double discountAmount = 0;   // above 0: replaces the percent discount of taxonrate-1 rows
};

// The line's tax (the rows' taxes summed); with an account above 0 that account's tax (0 when
// its rows carry none). nullopt when the account has no plan row or the plan cannot be
// evaluated. A tax name without rows gives 0.
std::optional<double> TaxByTaxPlanForAccount(TextContext& ctx, const PlanLine& line,
                                             const AccountTaxArgs& args = {});

// The line's taxable amount: each row's amount rounded to two decimals, less the line discount
// for the rows that tax after discount, summed; with an account above 0 that account's rows
// alone. nullopt when no row adds to it, the account has no plan row, or the plan cannot be
// evaluated.
std::optional<double> TaxByTaxPlanForAccountRounded(TextContext& ctx, const PlanLine& line,
                                                    const AccountTaxArgs& args = {});

// What the rate cells hand the scheme-wise evaluator besides the line.
struct SchemeTaxArgs {
  double perUnitAddition = 0;  // not 0: times the quantity, added to the base of taxonrate-1 rows
  int16_t account = 0;         // above 0: the tax account whose rows make the result
  double discountAmount = 0;   // above 0: replaces the percent discount of taxonrate-1 rows
  double extraDiscount = 0;    // above 0: added to the discount of taxonrate-1 rows
  double schemeRate = 0;       // above 0: the rate when the plan is scheme-wise
  double extraOnAmount = 0;    // added to each row's amount when the parameter `showkot` is 2
};

struct SchemeTaxResult {
  std::optional<double> tax;  // nullopt: the plan has no rows or cannot be evaluated
  double rate = 0;            // the rate the walk used (the scheme rate when it applied)
};

// The line's tax under the pre-pass rules (scheme rate, discount amount and extra discount,
// the calculateon rules, LessPerOnAmt, a tax per unit of quantity); with an account above 0 that
// account's tax (0 when no row belongs to it).
SchemeTaxResult TaxByTaxPlanScheme(TextContext& ctx, const PlanLine& line,
                                   const SchemeTaxArgs& args = {});

}  // namespace qz::text
