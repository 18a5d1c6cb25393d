// Binding a report to its data (binding.cpp): the rows of the record source (the driving table,
// its joins, the group and sort order) and the evaluator that gives fields, formula fields and
// running totals their values on the current row. Laying the bands out into pages (engine.cpp)
// works on top of this and never reads a table directly. Not for callers outside src/report.
//
// What the layout side may rely on:
// - A row holds one pointer per table of the report, in table order; nullptr where the table has
//   no row for it (an outer join without a match, a table that is not bound). Pointers stay valid
//   as long as the report's tables are not bound again.
// - A formula that does not compile, or a table, field, formula or total that cannot be found, is
//   traced when it is first compiled or resolved and gives Null from then on; a formula that
//   refers to itself is traced and gives Null. Evaluation never throws.
// - Formula fields that refer to one another are evaluated to a bounded depth: a chain deeper
//   than kMaxEvaluationDepth levels (the formulas' own levels counted) gives Null for every formula
//   on it, traced once per formula where it is cut, so no layout can exhaust the stack.
// - The rows of the record source are at most kMaxReportRows: joins that multiply past it (joins
//   without a condition repeat the rows for each row of their table) are cut there, traced.
// - Values are cached per row: setRow, resetTotals, addRow and restoreTotals start a new
//   generation, so a formula is evaluated at most once per row and state.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "report/formula.h"
#include "report/report.h"

namespace qz::report {

using Row = std::vector<const std::vector<Value>*>;  // one row pointer per table (or nullptr)

// Levels of evaluation of formula fields that refer to one another: a real chain has a few
// links of a few levels each; one formula alone may take up to 2,000 levels.
inline constexpr int kMaxEvaluationDepth = 3000;
// Rows of a report: a batch of a thousand invoices of thirty lines in three copies is 90,000.
inline constexpr size_t kMaxReportRows = 500000;

// The key of a value for joins and links: Null has none; numbers and numeric texts compare as
// numbers; texts ignore letter case.
std::optional<std::string> KeyOf(const Value& v);

// The order of two values for sorting: Null first, numbers and dates by value, texts without
// regard to letter case.
int CompareValues(const Value& a, const Value& b);

class Evaluator : public FormulaScope {
 public:
  explicit Evaluator(Report& report);

  Report& report() { return report_; }

  // Compiles a formula text against this evaluator; a text that does not compile is traced
  // (naming `what`) and gives nullptr.
  std::unique_ptr<Formula> compileQuiet(const std::string& text, const std::string& what);

  int resolve(const FormulaRef& ref) override;
  Value get(int handle) override;

  Value formulaValue(int i);

  // Rows.
  void setRow(const Row* row);
  // A row with every table that is not `joined` on its first row (a table outside the record
  // source shows its first row on every row).
  Row baseRow(const std::set<int>& joined) const;

  // Running totals.
  struct TotalState {
    double sum = 0, min = 0, max = 0;
    long count = 0;
  };
  void resetTotals(const std::function<bool(const RunningTotal&)>& which);
  void addRow(const std::function<bool(const RunningTotal&)>& which);
  Value totalValue(int i) const;
  std::vector<TotalState> saveTotals() const { return totals_; }
  void restoreTotals(std::vector<TotalState> t) {
    totals_ = std::move(t);
    ++generation_;
  }

  long recordNumber = 0;
  long groupNumber = 0;

 private:
  struct Slot {
    FormulaRef::Kind kind;
    int index = -1;
    int column = -1;
  };
  struct Cached {
    long generation = -1;
    Value value;
  };
  struct Compiled {
    bool compiled = false;
    std::unique_ptr<Formula> formula;
  };
  Report& report_;
  Row cur_;
  Row defaultRow_;
  std::vector<Slot> slots_;
  std::unordered_map<std::string, int> handleOf_;
  std::vector<Cached> formulaCache_;
  std::vector<Compiled> formulas_;
  std::vector<bool> compiling_;
  std::vector<bool> tracedDeep_;  // a chain through the formula was cut (traced once)
  int depth_ = 0;                 // levels of the formula fields being evaluated
  bool chainCut_ = false;         // the chain being evaluated went past the bound
  std::vector<TotalState> totals_;
  std::vector<std::unique_ptr<Formula>> totalExpr_;
  long generation_ = 0;
};

// The rows of a report's record source, before sorting: the driving table's rows, each joined
// table matched by its condition (no match keeps the row with that table empty); a join without a
// condition repeats the row for every row of the joined table, and drops it when there is none.
std::vector<Row> BuildRows(Report& report, Evaluator& ev);

// Rows of a group together, groups in the order of their first row, then the sort keys; stable.
void SortRows(Report& report, Evaluator& ev, std::vector<Row>& rows);

}  // namespace qz::report
