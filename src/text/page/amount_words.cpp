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
  char op = 0;
  std::string pending;
  double lastField = 0;
  size_t i = 0;
  while (i < expr.size()) {
    char c = expr[i];
    if (c == '!') {
      size_t j = expr.find('!', i + 1);
      if (j == std::string_view::npos || j == i + 1) {
        if (abandon) return std::nullopt;
        return a;
      }
      std::string_view token = expr.substr(i + 1, j - i - 1);
      std::optional<double> x;
      size_t colon = token.find(':');
      if (colon != std::string_view::npos) {
        std::string keyword =
            std::string(token.substr(0, colon)) + "->" + std::string(token.substr(colon + 1));
        if (std::optional<double> v = NumberOf(ctx.resolve(keyword, kFieldWidth, document)))
          lastField = *v;
        else if (abandon)
          return std::nullopt;
        x = lastField;
      } else {
        x = NumberOf(Value(token));
        if (!x && abandon) return std::nullopt;
      }
      if (op != 0) {
        if (x) {
          if (std::optional<double> r = Apply(a, op, *x))
            a = *r;
          else if (abandon)
            return std::nullopt;
        }
        op = 0;
        pending.clear();
      } else if (x) {
        a = *x;
      }
      i = j + 1;
    } else if (IsOperator(c)) {
      op = c;
      ++i;
    } else {
      pending += c;
      ++i;
    }
  }
  if (op != 0 && !pending.empty()) {
    std::string literal = Trim(pending);
    std::optional<double> x = NumberOf(Value(literal));
    if (x && !literal.empty()) {
      if (std::optional<double> r = Apply(a, op, *x))
        a = *r;
      else if (abandon)
        return std::nullopt;
    } else if (abandon) {
      return std::nullopt;
    }
  }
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
