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
//   traced when it is first compiled or resolved and gives Null from then on. Evaluation never
//   throws.
// - Formula fields that refer to one another are weighed from their texts before the first is
//   evaluated, whatever the data: a field that refers to itself, directly or through others (a
//   circle), or through a chain of more than kMaxFormulaChain fields, or deeper than
//   kMaxEvaluationDepth levels of evaluation, gives Null, and so does every field that refers to
//   it; nothing it would have computed is kept. One trace line names the fields of each such
//   circle or chain and the limit it passes, so no layout can exhaust the stack.
// - The rows of the record source are at most kMaxReportRows: joins that multiply past it (joins
//   without a condition repeat the rows for each row of their table) are cut there, traced.
// - Values are cached per row: setRow, resetTotals, addRow and restoreTotals start a new
//   generation, so a formula is evaluated at most once per row and state; a value with a text cut
//   at one object's bound is evaluated again within a text budget (evalWithin), and one evaluated
//   within a budget again outside it: a block's field is never handed a value cut for another
//   field, nor another field a value longer than its bound.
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

// Formula fields one chain may hold, each referring to the next: a real chain has a few.
inline constexpr int kMaxFormulaChain = 500;
// Levels of evaluation of such a chain: each field counts the levels of its formula's tree and
// kLevelsPerField (the steps from a reference to the formula it names). One formula alone may
// take up to 2,000 levels; a chain of 500 fields of the form {@previous} + 1 takes 3,000 at most.
inline constexpr int kLevelsPerField = 4;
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

  // `f` evaluated within `budget` (formula.h), and so every formula field it refers to, directly
  // or through others: their texts count in it, and none is cut. Null where they pass it.
  Value evalWithin(const Formula& f, TextBudget& budget);
  // Forgets the values of formula fields evaluated within a budget (they may be that long): what
  // the evaluations within it kept is given back once they are done with.
  void releaseBudgeted();

  // Rows.
  void setRow(const Row* row);
  const Row& row() const { return cur_; }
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
  // Adds another row than the current one (a line placed on a page again), the current row kept.
  void addRowOf(const Row& row, const std::function<bool(const RunningTotal&)>& which);
  Value totalValue(int i) const;
  std::vector<TotalState> saveTotals() const { return totals_; }
  void restoreTotals(std::vector<TotalState> t) {
    totals_ = std::move(t);
    ++generation_;
  }

  long recordNumber = 0;
  long groupNumber = 0;
  // Set whenever a page total (reset -1) is read, directly or through a formula field (whose cached
  // value remembers that it read one); cleared by the caller. The page flow lays a band that read
  // one out again with the totals of the page it lands on.
  bool pageTotalRead = false;

 private:
  struct Slot {
    FormulaRef::Kind kind;
    int index = -1;
    int column = -1;
  };
  struct Cached {
    long generation = -1;
    Value value;
    bool pageTotal = false;  // its evaluation read a page total
    bool budgeted = false;   // evaluated within a budget
    bool cut = false;        // a text of it was cut at kMaxFormulaText, or its budget passed
  };
  struct Compiled {
    bool compiled = false;
    std::unique_ptr<Formula> formula;
  };
  // What evaluating a formula field asks, weighed once from the fields it refers to.
  struct Reach {
    enum class State : unsigned char { Unknown, Visiting, Ok, Circle, TooLong, TooDeep };
    State state = State::Unknown;
    bool onCircle = false;
    int fields = 0;   // Ok: fields on its longest chain, itself counted
    long levels = 0;  // Ok: levels of evaluation of its deepest chain
    int longest = -1, deepest = -1;  // Ok: the field it refers to on those chains
    int next = -1;    // otherwise: the field after it on the circle or chain at fault
  };
  const Formula* compiled(int i);
  std::vector<int> referencedFormulas(int i);
  void weigh(int root);
  void settle(int i, const std::vector<int>& refs);
  void traceFault(int i);
  Report& report_;
  Row cur_;
  Row defaultRow_;
  std::vector<Slot> slots_;
  std::unordered_map<std::string, int> handleOf_;
  std::vector<Cached> formulaCache_;
  std::vector<Compiled> formulas_;
  std::vector<Reach> reach_;
  std::vector<bool> faultTraced_;  // a circle or chain through the field at fault was traced
  std::vector<TotalState> totals_;
  std::vector<std::unique_ptr<Formula>> totalExpr_;
  long generation_ = 0;
  TextBudget* budget_ = nullptr;  // the budget in force (evalWithin)
  bool cut_ = false;              // a formula field evaluated last cut a text
  std::vector<int> budgeted_;     // fields whose cached values were evaluated within a budget
};

// The rows of a report's record source, before sorting: the driving table's rows, each joined
// table matched by its condition (no match keeps the row with that table empty); a join without a
// condition repeats the row for every row of the joined table, and drops it when there is none.
std::vector<Row> BuildRows(Report& report, Evaluator& ev);

// Rows of a group together, groups in the order of their first row, then the sort keys; stable.
void SortRows(Report& report, Evaluator& ev, std::vector<Row>& rows);

}  // namespace qz::report
