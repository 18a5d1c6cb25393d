/*
 * Turns single footer items into printed text. ApplyCalculatorItem finds a calculator marker in an
 * item's value and replaces the value with a ZEBCAL result, formatted by EvaluateFooterExpression,
 * or with an amount in words. AdjustMidSpace writes the blank lines that fill a page down to its
 * footer. RejoinGroupAmounts wraps a comma-separated list into lines under 100 characters.
 */
#include "text/footer/footer_values.h"

#include <algorithm>

#include "base/convert.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/page/amount_words.h"
#include "text/page/utilities.h"

namespace qz::text {

std::optional<std::string> EvaluateFooterExpression(TextContext& ctx, std::string_view expression,
                                                    const TextRow& document) {
  std::optional<double> v = EvaluateExpression(ctx, expression, document, FailingStep::Abandon);
  if (!v) return std::nullopt;
  // The format gives two decimals and no digit grouping, so 1234.5 prints as 1234.50.
  return Format(*v, "#########0.00");
}

namespace {
enum class Calculator { Sum, RupeesInWords, AmountInWords };
struct Marker {
  std::string_view text;
  Calculator kind;
};
// Markers are tried in this table's order, not by their position in the text, so a value holding
// both AMTINWORDS and ZEBCAL is treated as ZEBCAL.
constexpr Marker kMarkers[] = {
    {"ZEBCAL", Calculator::Sum},
    {"RSINWORDS", Calculator::RupeesInWords},
    {"AMTINWORDS", Calculator::AmountInWords},
};
}  // namespace

bool ApplyCalculatorItem(FooterContext& fc, std::string& value) {
  const std::string upper = UCase(value);
  for (const Marker& m : kMarkers) {
    const size_t z = upper.find(m.text);
    if (z == std::string::npos) continue;
    // Positions found in the upper-cased copy are used on the original value. A marker found
    // without "(" and then ")" returns false at once, and later markers are not tried.
    const size_t open = value.find('(', z);
    if (open == std::string::npos) return false;
    const size_t close = value.find(')', open);
    if (close == std::string::npos) return false;
    const std::string expression = value.substr(open + 1, close - open - 1);
    switch (m.kind) {
      case Calculator::Sum:
        if (std::optional<std::string> sum =
                EvaluateFooterExpression(fc.text, expression, fc.document)) {
          // The whole value is replaced, so text around the item is dropped: "Total ZEBCAL(2*3)"
          // becomes "6.00".
          value = *sum;
        } else {
          Trace("PrintFooterText: " + value + " cannot be computed; the item prints empty.");
          value.clear();
        }
        break;
      case Calculator::RupeesInWords:
        value = AmountInWordsRupees(fc.text, expression, fc.document);
        break;
      case Calculator::AmountInWords:
        value = AmountInWords(fc.text, expression, fc.document);
        break;
    }
    return true;
  }
  return false;
}

void AdjustMidSpace(FooterContext& fc) {
  const FooterLayout& s = fc.settings;
  if (!s.pageLength || !s.footerSize) return;
  // A page never needs more blank lines than it is long, whatever count the caller passed.
  const int64_t footer = fc.call.footerLines.value_or(*s.footerSize);
  // Example: pageLength 66, callerLines 40 and footer 20 give 6, and the loop writes 7 blank
  // lines; a count below zero writes nothing.
  const int64_t lines = std::min(*s.pageLength, *s.pageLength - (fc.call.callerLines + footer));
  for (int64_t i = 0; i <= lines; ++i) {
    fc.out.textAt(1, " ");
    fc.out.lineEnd();
  }
}

std::string RejoinGroupAmounts(std::string_view groupList) {
  std::string joined;
  size_t running = 0;
  for (const std::string& part : SplitText(groupList, ",")) {
    // running counts the characters on the current line, separating commas included. A part that
    // would bring it to 100 starts a new line beginning CR LF "," and resets the count to 0.
    if (running + part.size() < 100) {
      if (!joined.empty()) {
        joined += ',';
        ++running;
      }
      joined += part;
      running += part.size();
    } else {
      joined += "\r\n," + part;
      running = 0;
    }
  }
  return joined;
}

}  // namespace qz::text
