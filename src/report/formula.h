// The formula language of report layouts.
//
//   literals   'text' or "text" (a doubled quote inside stands for one), numbers 12 / 0.5,
//              true, false
//   references {table.field}, {@formula}, {#runningtotal}
//   operators  + (numbers add; a text operand joins), &  (always joins), - * / (Null counts 0),
//              = <> < <= > >= (a Null operand: not met), and, or, not, unary -
//   condition  if <cond> then <a> else <b>   (a condition that cannot be evaluated is not met)
//   functions  AmountInWords(x), NumberToWords(x), ToText(x[, mask]), Format(x, mask), Trim(s),
//              UpperCase(s), LowerCase(s), Left(s, n), Right(s, n), Mid(s, start[, n]), Len(s),
//              Val(s), ToNumber(x), IsNull(x), Round(x[, decimals]), Abs(x),
//              InStr([start, ]s, find), Split(s, separator, n), Replace(s, find, with)
//   comments   // to the end of the line
//
// Names of keywords and functions ignore letter case. An empty text is the empty text.
//
// Contract: compile() parses once and resolves every reference through the scope (so evaluating a
// row costs no name look-ups); it throws qz::Error(ReportEngine) with the position of a syntax
// error. eval() never throws for data: a division by zero gives Null; a conversion that fails
// (a number too large for a double) gives Null and one trace line per formula naming its text and
// the error, so the report still renders and the failure is seen.
//
// Bounds (a layout is input): a text result is at most kMaxFormulaText bytes; a longer one is cut
// there (never through a character), traced once per compiled formula. A caller whose texts are
// longer (a block field's formula holds the block's entries as one text) evaluates within a
// TextBudget instead: nothing is cut, and the evaluation stops where its texts pass the budget.
// Either way a text stops growing at its bound (nested Replace calls). Numbers given as lengths,
// positions and decimals (Left, Right, Mid, InStr, Round) are clamped to what a text or a double
// can hold, so no argument is out of range.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace qz::report {

struct FormulaRef {
  enum class Kind { Field, Formula, Total };
  Kind kind = Kind::Field;
  std::string table;  // Field only
  std::string name;
};

// Parses a reference in braces: "{t.f}", "{@name}", "{#name}"; false when `text` is not one.
bool ParseRef(std::string_view text, FormulaRef& ref);

class FormulaScope {
 public:
  virtual ~FormulaScope() = default;
  // A handle for a reference, or -1 when the scope cannot give it (its value is then Null).
  virtual int resolve(const FormulaRef& ref) = 0;
  virtual Value get(int handle) = 0;
};

// Bytes of a formula's text result: far beyond any text a report shows in one object.
inline constexpr size_t kMaxFormulaText = 65536;

// The bytes of text one or more evaluations may handle together. Every text a step of them gives
// (a literal, a reference's value, a function's or an operator's result) counts its bytes, each
// time it is given; where they would pass `bytes`, the evaluation stops there and gives Null, with
// `passed` set. So neither a text multiplied (nested Replace calls) nor the copies a deep formula
// holds on its way can take more than the budget, whatever its bound on one text would allow.
struct TextBudget {
  size_t bytes = 0;  // the most it allows
  size_t spent = 0;
  bool passed = false;

  size_t left() const { return passed ? 0 : bytes - spent; }
  // Counts `n` bytes; false (and passed from then on) where they pass what is left.
  bool spend(size_t n) {
    if (passed || n > bytes - spent) {
      passed = true;
      return false;
    }
    spent += n;
    return true;
  }
};

class Formula {
 public:
  static std::unique_ptr<Formula> compile(std::string_view text, FormulaScope& scope);
  ~Formula();
  // Texts bounded at kMaxFormulaText; `cut`, where given, is set when one was cut there.
  Value eval(FormulaScope& scope, bool* cut = nullptr) const;
  // Texts bounded by `budget` (and not cut): Null where they pass it.
  Value eval(FormulaScope& scope, TextBudget& budget) const;
  // Levels of the formula's tree (1 for a literal): what evaluating it asks of the stack.
  int depth() const;
  // The handles the scope gave its references, each once, in the order they first appear.
  const std::vector<int>& references() const { return references_; }

  struct Node;

 private:
  Formula();
  Value run(FormulaScope& scope, TextBudget* budget, bool& cut) const;
  std::unique_ptr<Node> root_;
  std::vector<int> references_;
  std::string text_;            // for the trace line
  mutable bool traced_ = false;  // the failure of this formula is traced once
  mutable bool cutTraced_ = false;  // and so is a text result cut to the limit
};

}  // namespace qz::report
