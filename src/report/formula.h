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
// Bounds (a layout is input): a text result, and every text on the way to it, is at most
// kMaxFormulaText bytes, or the bound the caller gives (a block field's entries are bounded as
// the block is); a longer one is cut there (never through a character), and building it stops
// there, so that nested Replace calls multiplying a text cost no more. A cut at kMaxFormulaText
// prints, traced once per compiled formula; a cut at another bound is only told to the caller,
// whose bound it is (the engine refuses such a report). Numbers given as lengths,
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

class Formula {
 public:
  static std::unique_ptr<Formula> compile(std::string_view text, FormulaScope& scope);
  ~Formula();
  // `cut`, where given, is set when a text was cut at `bound` (and left alone otherwise).
  Value eval(FormulaScope& scope, size_t bound = kMaxFormulaText, bool* cut = nullptr) const;
  // Levels of the formula's tree (1 for a literal): what evaluating it asks of the stack.
  int depth() const;
  // The handles the scope gave its references, each once, in the order they first appear.
  const std::vector<int>& references() const { return references_; }

  struct Node;

 private:
  Formula();
  std::unique_ptr<Node> root_;
  std::vector<int> references_;
  std::string text_;            // for the trace line
  mutable bool traced_ = false;  // the failure of this formula is traced once
  mutable bool cutTraced_ = false;  // and so is a text result cut to the limit
};

}  // namespace qz::report
