#include "text/page/amount_words.h"

#include <cmath>
#include <optional>

#include "base/convert.h"
#include "base/text.h"
#include "base/words.h"

namespace qz::text {

namespace {
constexpr int16_t kFieldWidth = 20;

std::optional<double> NumberOf(const Value& v) {
  if (v.isEmpty()) return 0.0;  // an answer with no value at all counts as 0
  if (v.isNull() || !IsNumeric(v)) return std::nullopt;
  return TryCDbl(v);
}

// A op x; nullopt (the running value stays) for an unknown operator or a division by zero.
std::optional<double> Apply(double a, char op, double x) {
  switch (op) {
    case '+': return a + x;
    case '-': return a - x;
    case '*': return a * x;
    case '/':
      if (x == 0) return std::nullopt;
      return a / x;
  }
  return std::nullopt;
}

bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }
}  // namespace

std::optional<double> EvaluateExpression(TextContext& ctx, std::string_view expr,
                                         const TextRow& document, FailingStep onFailure) {
  const bool abandon = onFailure == FailingStep::Abandon;
  double a = 0;
  bool haveOperand = false;  // an operand has been taken
  char op = 0;
  std::string pending;  // the number written outside the marks, collecting
  double lastField = 0;
  bool failed = false;
  // An operand of the running value: taken as the first, applied with the pending operator, or
  // (a second operand with no operator between) a failing step. x is nullopt when the operand
  // itself could not be read; the pending operator is used up either way.
  auto operand = [&](std::optional<double> x) {
    if (!x) {
      failed = failed || abandon;
    } else if (op != 0) {
      if (std::optional<double> r = Apply(a, op, *x))
        a = *r;
      else
        failed = failed || abandon;
    } else if (!haveOperand) {
      a = *x;
    } else {
      failed = failed || abandon;
    }
    haveOperand = true;
    op = 0;
  };
  // The number written outside the marks ends at an operator, a mark or the end.
  auto endPending = [&] {
    const std::string literal = Trim(pending);
    pending.clear();
    if (!literal.empty()) operand(NumberOf(Value(literal)));
  };
  size_t i = 0;
  while (i < expr.size() && !failed) {
    char c = expr[i];
    if (c == '!') {
      endPending();
      if (failed) break;
      size_t j = expr.find('!', i + 1);
      if (j == std::string_view::npos || j == i + 1) {
        if (abandon) return std::nullopt;
        return a;
      }
      std::string_view token = expr.substr(i + 1, j - i - 1);
      size_t colon = token.find(':');
      if (colon != std::string_view::npos) {
        std::string keyword =
            std::string(token.substr(0, colon)) + "->" + std::string(token.substr(colon + 1));
        if (std::optional<double> v = NumberOf(ctx.resolve(keyword, kFieldWidth, document)))
          lastField = *v;
        else if (abandon)
          return std::nullopt;
        operand(lastField);
      } else {
        operand(NumberOf(Value(token)));
      }
      i = j + 1;
    } else if (IsOperator(c)) {
      endPending();
      op = c;
      ++i;
    } else {
      pending += c;
      ++i;
    }
  }
  if (!failed) endPending();
  if (failed) return std::nullopt;
  if (abandon && !std::isfinite(a)) return std::nullopt;
  return a;
}

double EvaluateAmountExpression(TextContext& ctx, std::string_view expr, const TextRow& document) {
  return EvaluateExpression(ctx, expr, document, FailingStep::Skip).value_or(0);
}

std::string AmountInWords(TextContext& ctx, std::string_view expression, const TextRow& document) {
  return AmountInWordsPlain(EvaluateAmountExpression(ctx, expression, document));
}

std::string AmountInWordsRupees(TextContext& ctx, std::string_view expression,
                                const TextRow& document) {
  return ::qz::AmountInWords(EvaluateAmountExpression(ctx, expression, document));
}

}  // namespace qz::text
