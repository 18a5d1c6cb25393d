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
#pragma once

#include <string>
#include <string_view>

#include "text/page/context.h"

namespace qz::text {

double EvaluateAmountExpression(TextContext& ctx, std::string_view expression,
                                const TextRow& document);
// "<words> and <words>." / "<words>" (rounded to paise first; negative: " Minus" first).
std::string AmountInWords(TextContext& ctx, std::string_view expression, const TextRow& document);
// "Rupees <words> and Paise <words> Only." / "Rupees <words> Only.".
std::string AmountInWordsRupees(TextContext& ctx, std::string_view expression,
                                const TextRow& document);

}  // namespace qz::text
