// Amounts in words computed from document fields: the footer items AMTINWORDS(expression) and
// RSINWORDS(expression).
//
// An expression is evaluated strictly from left to right with no precedence. Its operands are
// "!TABLE:FIELD!", the value of the keyword TABLE->FIELD (width 20), "!text!", a number written
// between the marks, and a number written outside them ("2", " 2.5 "; blanks around it are
// ignored). "+ - * /" set the operator applied when the next operand arrives (a later operator
// replaces an unused one); the first operand is taken as it is (a leading "-" subtracts it from
// 0). So "2*!SALE:GROSS!" is twice the gross and "!A!+2+!B!" adds the 2.
//
// Amounts in words skip a step they cannot do: a field whose answer is not a number keeps the
// previous field's value; a literal that is not a number, a division by zero, or an operand
// that follows another with no operator between is left out. A "!" without its closing "!", or
// an empty "!!", ends the evaluation with the value reached so far.
//
// The footer calculator (ZEBCAL) reads the same expressions but gives up at the first step it
// cannot carry out: any of those steps, or a result out of range. Either way the evaluation
// ends: every step moves on by at least one character.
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
