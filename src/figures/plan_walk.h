// The tax-plan walk shared by the four tax builders (tax lines, tax lines of the QUZR sale
// invoice, tax per account, tax per account of the QUZR sale invoice).
//
// Every builder evaluates the rows of a line's tax plan in `orderby` order, restarting the line's
// first tax and running tax for every line, with the same two-row inclusive rule. The builders
// differ in a fixed list of details; PlanWalkRules names each of them and the four rule sets
// below are the one table of those differences. EvaluatePlanRow applies a rule set to one row.
//
// Values carried from row to row live in LineState, which StartLine resets for every line: a
// value of one line never reaches the next (the base, the discount and the taxable amount
// included).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "db/connection.h"
#include "db/scratch.h"

namespace qz::figures {

// One row of a tax plan, with the GST type of its account's tax structure.
struct PlanRow {
  std::string taxName;
  Value percent;                    // as stored (Null possible)
  Value account;                    // party code of the tax account
  std::optional<double> taxOnRate;  // Null: none
  std::optional<double> taxOnFree;  // Yes/No; Null: none
  std::optional<double> calculateOn;
  std::optional<double> taxSur;
  std::optional<double> afterBefore;
  double lessPerOnAmt = 0;
  Value taxInQty;                   // as stored (Null possible)
  double schemeWise = 0;
  bool reimbursable = false;        // Yes/No: True only
  std::optional<int> gstType;       // none when the account has no tax structure
};

// The plan rows of each tax name, read once per job (the first time a name is asked for), and
// the account names of the tax accounts. Hand one cache to every builder call of a job.
class TaxPlanCache {
 public:
  // Rows of the plan `taxName` in `orderby` order (empty when the plan has none). The name is
  // bound as given; names differing only in letter case share one plan.
  const std::vector<PlanRow>& plan(db::Connection& c, std::string_view taxName);
  // `party.pname` of an account; nullopt when the account has no party row.
  std::optional<std::string> accountName(db::Connection& c, const Value& account);
  long planReads() const { return planReads_; }

 private:
  std::map<std::string, std::vector<PlanRow>> plans_;
  std::map<std::string, std::optional<std::string>> names_;
  std::optional<std::map<double, int>> gst_;  // GST type of each account's tax structure
  long planReads_ = 0;
};

// The differences between the builders, one field each.
enum class FreeWhenNull { Counted, NotCounted };     // a Null taxonfree
enum class InclusiveBase { MrpShare, GuardedDivide };  // q*(m*(100/(S+100))) or q*m/(100+S)*100
enum class OtherTaxOnRate { KeepsLineBase, ZeroBase };  // taxonrate not 1, 2 or 3
enum class DiscountStep {
  PercentRoundedAtTax,  // d = round2(discountper % of the base) + extra; taken off at the tax
  PercentOffBaseFirst,  // discountper % (rounded to paise, as on the line) + extra taken off
                        // the base before all else
  SumAfterLess,         // the line's discount sum taken off after the less-percent
};
enum class LessStep {
  WholeBaseUnrounded,       // when not 0: b - b*L/100, every taxonrate
  SixDecimalsNotInclusive,  // when above 0: round6(b*L/100), not off an inclusive base
  TwoDecimalsEveryBase,     // when above 0: round2(b*L/100), every taxonrate
};
enum class TaxOnTax {
  FirstCarriedOrRunning,  // calculateon 2: first tax; 3: carried amount; else running tax
  FirstOrRunning,         // calculateon 2: first tax; else running tax
  RunningAlone,           // the running tax whatever calculateon is
};
// A row with calculateon 2 is taxed on its own amount in every builder: the taxes of the line's
// earlier rows never enter it (SGST is not charged on CGST).
enum class RunningIntoBase {
  ByCalculateOn,       // 2 keeps; 3 with taxsur 1 adds the carried amount, with 2 takes it; else adds
  UnlessCalculateOn2,  // added unless taxsur 2 or calculateon 2
};
enum class PerQuantityTax { None, OnBilledQuantity, OnCountedQuantity };

struct PlanWalkRules {
  std::string_view builder;
  FreeWhenNull nullTaxOnFree;
  bool mrpOverride;  // the line's MRP override replaces its MRP when not 0
  InclusiveBase inclusive;
  OtherTaxOnRate otherTaxOnRate;
  DiscountStep discount;
  LessStep less;
  RunningIntoBase running;
  TaxOnTax taxOnTax;
  bool restartOnCalculateOn2TaxSur1;  // such a row restarts the running tax before it
  bool carriedAmount;                 // keeps a carried amount (calculateon 3)
  bool taxSur3NoTax;                  // taxsur 3 computes no tax
  bool negativePercentSkipsTax;       // a negative percent gives no tax (else a negative tax)
  bool nullPercentLeavesTaxEmpty;     // a Null percent: no tax, empty tax and percent texts
  PerQuantityTax perQuantity;
  int taxDecimals;       // -1: not rounded
  int quantityDecimals;  // quantities, MRP: -1 not rounded
  int mrpDecimals;
  int lessDecimals;      // the less-percent itself
  int rateDecimals;      // the stored rate as the builder reads it
};

extern const PlanWalkRules kTaxLineRules;         // ZR_PrepareTaxCalProductWise
extern const PlanWalkRules kTaxLineRulesQuzr;     // ZR_PrepareTaxCalProductWise_QUZR
extern const PlanWalkRules kTaxSummaryRules;      // PrepareInvTaxDetail
extern const PlanWalkRules kTaxSummaryRulesQuzr;  // PrepareInvTaxDetail_QUZR

// The figures of one line as its builder read them (not yet rounded).
struct LineFigures {
  double quantity = 0, free = 0, rate = 0, mrp = 0, orgMrp = 0;
  double discountPer = 0;
  double extraDiscount = 0;   // disfornet + discountrs, or discountrs alone
  double discountAmount = 0;  // the line's discount column, or the group's discount sum
};

struct LineState {
  double firstTax = 0, running = 0, carried = 0;
  double base = 0, discount = 0, taxable = 0;
  bool taxableSet = false;
  std::optional<double> twoRowSum;  // set when the line's plan is two-row inclusive
};

// The two-row inclusive rule: a plan of exactly two rows of which at least one taxes an
// inclusive MRP (taxonrate 3) gives the sum of those rows' percents; any other plan none.
std::optional<double> TwoRowInclusiveSum(const std::vector<PlanRow>& plan);

void StartLine(LineState& s, const LineFigures& line, const std::vector<PlanRow>& plan);

struct RowFigures {
  double onAmount = 0;   // the amount the row taxes (the taxable amount for the tax lines)
  double tax = 0;
  bool taxEmpty = false;  // the row has no tax figure at all (Null percent in the tax lines)
};

RowFigures EvaluatePlanRow(const PlanWalkRules& r, LineState& s, const LineFigures& line,
                           const PlanRow& row);

// Rounds half away from zero when decimals >= 0.
double RoundTo(double v, int decimals);

// A scratch-table refill runs in the caller's transaction when it has one (so the caller's
// reads see exactly its rows), else in one of its own, committed by commit(). The table's rows
// are the job's own (db/scratch.h), kept on its connection from before the first write.
class RefillScope {
 public:
  RefillScope(db::Connection& c, db::ScratchTable table);
  void commit();

 private:
  std::optional<db::Transaction> own_;
};

}  // namespace qz::figures
