// Amounts in words computed from document fields: the footer items AMTINWORDS(expression) and
// RSINWORDS(expression).
//
// An expression is evaluated strictly from left to right with no precedence: "!TABLE:FIELD!" is
// the value of the keyword TABLE->FIELD (width 20), "!text!" a literal; "+ - * /" set the
// operator applied when the next token arrives (a later operator replaces an unused one); any
// other character outside the marks collects into a pending literal that counts only as the
// last operand. A field whose answer is not a number keeps the previous field's value; a
// division by zero leaves the running value. A "!" without its closing "!", or an empty "!!",
// ends the evaluation with the value reached so far.
//
// The footer calculator (ZEBCAL) reads the same expressions but gives up at the first step it
// cannot carry out: a field or literal that is not a number, a division by zero, a "!" without
// its partner or an empty "!!", a result out of range. Either way the evaluation ends: every
// step moves on by at least one character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/page/context.h"

namespace qz::text {

enum class FailingStep {
  Skip,     // the step is left out and the evaluation goes on (amounts in words)
  Abandon,  // the whole evaluation fails (the footer calculator)
};

// The expression's value; nullopt only with FailingStep::Abandon, when a step failed.
std::optional<double> EvaluateExpression(TextContext& ctx, std::string_view expression,
                                         const TextRow& document, FailingStep onFailure);

double EvaluateAmountExpression(TextContext& ctx, std::string_view expression,
                                const TextRow& document);
// "<words> and <words>." / "<words>" (rounded to paise first; negative: " Minus" first).
std::string AmountInWords(TextContext& ctx, std::string_view expression, const TextRow& document);
// "Rupees <words> and Paise <words> Only." / "Rupees <words> Only.".
std::string AmountInWordsRupees(TextContext& ctx, std::string_view expression,
                                const TextRow& document);

}  // namespace qz::text
