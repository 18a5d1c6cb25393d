/*
 * Drives expression evaluation through a MapResolver that holds field values keyed "TABLE->FIELD",
 * which is what a "!TABLE:FIELD!" mark resolves to. Operands combine strictly left to right with
 * no precedence. EvaluateAmountExpression skips a step it cannot do and keeps the value reached,
 * while FailingStep::Abandon gives no value at all. The word tests build their expectations from
 * NumberToWords.
 */
#include "text/page/amount_words.h"

#include <gtest/gtest.h>

#include "base/words.h"
#include "map_resolver.h"
#include "page_fixture.h"

namespace qz::text::testing {
namespace amount_words_test {

class AmountExpressions : public PageFixture {
 protected:
  AmountExpressions() {
    // Every lookup in this fixture's context goes to this map, and each test replaces
    // resolver->values as a whole.
    resolver = std::make_shared<MapResolver>();
    ctx.resolver = resolver;
  }
  void Gross(Value v) { resolver->values["SALE->GROSS"] = std::move(v); }
  std::shared_ptr<MapResolver> resolver;
};

TEST_F(AmountExpressions, EvaluatedLeftToRight) {
  resolver->values = {{"SALE->GROSS", Value("1250.50")},
                      {"SALE->CASHDISCOUNT", Value("50.25")},
                      {"SALE->TOTAL", Value("100.00")},
                      {"SALE->EMPTY", Value()},
                      {"SALE->NULLED", Value::null()}};
  struct Case {
    const char* expr;
    double value;
  };
  // With no precedence, "!SALE:GROSS! * 2 + !SALE:TOTAL!" is (1250.50*2)+100 = 2601, and "/4*2"
  // gives 1250.50/4 = 312.625, then times 2 = 625.25. A division by zero is skipped like any other
  // failing step.
  const Case cases[] = {
      {"!SALE:GROSS!", 1250.50},
      {"!SALE:GROSS!-!SALE:CASHDISCOUNT!", 1200.25},
      {"!SALE:GROSS!*2", 2501},
      // Numbers written outside the marks are operands like the others.
      {"2*!SALE:GROSS!", 2501},
      {"!SALE:GROSS! * 2 + !SALE:TOTAL!", 2601},
      {"!SALE:GROSS!+2+!SALE:TOTAL!", 1352.50},
      {"-5+!SALE:TOTAL!", 95},
      {"!SALE:GROSS!/4*2", 625.25},
      // An operand right after another, with no operator between, is left out.
      {"!SALE:GROSS! 2", 1250.50},
      {"!SALE:GROSS!!SALE:TOTAL!", 1250.50},
      {"!SALE:GROSS!/0", 1250.50},
      {"!SALE:GROSS!/!0!", 1250.50},
      {"!SALE:GROSS!+!10!", 1260.50},
      {"!SALE:GROSS!+!abc!", 1250.50},
      {"!SALE:GROSS!+!NO:SUCH!", 2501},  // an unknown field repeats the previous field's value
      {"!NO:SUCH!+!SALE:TOTAL!", 100},
      {"!SALE:GROSS!+!SALE:NULLED!", 2501},
      {"!SALE:GROSS!+!SALE:EMPTY!", 1250.50},  // no value at all counts as 0
      {"!sale:gross!", 1250.50},
      {"!SALE:GROSS!+", 1250.50},
      {"!SALE:GROSS!+ abc", 1250.50},
      {"", 0},
      // A "!" without its closing mark, or "!!", ends the evaluation with the value reached.
      {"!SALE:GROSS!+!SALE:TOTAL", 1250.50},
      {"!SALE:TOTAL!!!+!SALE:GROSS!", 100},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(EvaluateAmountExpression(ctx, c.expr, TextRow()), c.value) << c.expr;
}

TEST_F(AmountExpressions, AbandonedAtTheFirstFailingStep) {
  resolver->values = {{"SALE->GROSS", Value("150.50")}, {"SALE->ZERO", Value("0")},
                      {"SALE->NAME", Value("SHREE TRADERS")}, {"SALE->NULLED", Value::null()}};
  struct Case {
    const char* expr;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"!SALE:GROSS!*2", 301},
      {"!SALE:GROSS!+-5", 145.50},
      {"!SALE:GROSS! * 2 ", 301},
      {"!SALE:GROSS!/!SALE:ZERO!", std::nullopt},
      {"!SALE:GROSS!/0", std::nullopt},
      {"!SALE:GROSS!+!SALE:NAME!", std::nullopt},
      {"!SALE:GROSS!+!SALE:NULLED!", std::nullopt},
      {"!SALE:GROSS!+!abc!", std::nullopt},
      {"!SALE:GROSS!+ abc", std::nullopt},
      {"!SALE:GROSS!+", 150.50},
      {"2*!SALE:GROSS!+1", 302},
      {"!SALE:GROSS! 2", std::nullopt},
      {"!SALE:GROSS!!SALE:GROSS!", std::nullopt},
      {"!SALE:GROSS!+!SALE:GROSS", std::nullopt},
      {"!SALE:GROSS!!!", std::nullopt},
      {"!", std::nullopt},
      {"!!", std::nullopt},
  };
  for (const Case& c : cases) {
    // Under Abandon, each step the other test skips gives nullopt instead. A trailing operator
    // alone still returns the value reached, and "+-5" reads -5 as one operand: 150.50-5 = 145.50.
    std::optional<double> v = EvaluateExpression(ctx, c.expr, TextRow(), FailingStep::Abandon);
    // The ASSERT ends the case before *c.value is read when the two sides disagree on holding a
    // value.
    ASSERT_EQ(v.has_value(), c.value.has_value()) << c.expr;
    if (v) {
      EXPECT_DOUBLE_EQ(*v, *c.value) << c.expr;
    }
  }
}

TEST_F(AmountExpressions, FieldTokensAskTheResolverWithWidthTwenty) {
  class WidthResolver : public KeywordResolver {
   public:
    Value resolve(const std::string& keyword, int16_t width, const TextRow&,
                  TextContext&) override {
      // Records each keyword and width in call order, so the test can check how marks are
      // rewritten before lookup.
      seen += keyword + "/" + std::to_string(width) + ";";
      return Value("1");
    }
    std::string seen;
  };
  auto r = std::make_shared<WidthResolver>();
  ctx.resolver = r;
  EvaluateAmountExpression(ctx, "!Sale:Gross!+!a :b:c!", TextRow());
  // Only the first colon of a mark becomes "->", and the case and the blank after "a" stay as
  // written.
  EXPECT_EQ(r->seen, "Sale->Gross/20;a ->b:c/20;");
}

TEST_F(AmountExpressions, Words) {
  struct Case {
    Value gross;
    std::string plain;
    std::string rupees;
  };
  // The expected words are built from NumberToWords, so only the joining text and the rounding are
  // tested here.
  const std::string w1250 = NumberToWords(1250);
  // Paise are rounded to two places, so 1250.004 leaves no paise, while 1250.996 rounds up and
  // carries into 1251 rupees. Zero gives an empty plain text.
  const Case cases[] = {
      {Value("1250.50"), w1250 + " and " + NumberToWords(50) + ".",
       "Rupees " + w1250 + " and Paise " + NumberToWords(50) + " Only."},
      {Value("1250"), w1250, "Rupees " + w1250 + " Only."},
      {Value("1250.004"), w1250, "Rupees " + w1250 + " Only."},
      {Value("0.50"), " and " + NumberToWords(50) + ".",
       "Rupees  and Paise " + NumberToWords(50) + " Only."},
      {Value("0"), "", "Rupees  Only."},
      // A fraction that rounds to a whole rupee carries into the rupees.
      {Value("1250.996"), NumberToWords(1251), "Rupees " + NumberToWords(1251) + " Only."},
      // A negative amount keeps its rupees, after " Minus".
      {Value("-5.25"), " Minus Five and  Twenty Five.",
       "Rupees  Minus Five and Paise  Twenty Five Only."},
  };
  for (const Case& c : cases) {
    // Replaces the one field that both calls below read.
    Gross(c.gross);
    EXPECT_EQ(AmountInWords(ctx, "!SALE:GROSS!", TextRow()), c.plain) << c.gross.debugString();
    EXPECT_EQ(AmountInWordsRupees(ctx, "!SALE:GROSS!", TextRow()), c.rupees)
        << c.gross.debugString();
  }
}

}  // namespace amount_words_test
}  // namespace qz::text::testing
