#include <gtest/gtest.h>

#include <map>

#include "base/error.h"
#include "base/trace.h"
#include "base/words.h"
#include "report/formula.h"
#include "support/fixture.h"
#include "support/text_checks.h"

namespace qz::report {
namespace formula_test {

// A scope with fixed values: fields {t.a} = 5, {t.b} = "x", {t.n} Null, {@f} = 2.5, {#s} = 100,
// and the tax slot texts {t.slot}, {t.slot3}.
class FixedScope : public FormulaScope {
 public:
  int resolve(const FormulaRef& ref) override {
    std::string key = (ref.kind == FormulaRef::Kind::Field ? ref.table + "." : ref.kind == FormulaRef::Kind::Formula ? "@" : "#") + ref.name;
    auto it = values_.find(key);
    if (it == values_.end()) return -1;
    handles_.push_back(it->second);
    return static_cast<int>(handles_.size()) - 1;
  }
  Value get(int h) override { return handles_[h]; }

 private:
  std::map<std::string, Value> values_{{"t.a", Value(5)},     {"t.b", Value("x")}, {"t.n", Value::null()},
                                       {"@f", Value(2.5)},     {"#s", Value(100.0)}, {"t.d", Value::date(45292)},
                                       {"t.num", Value("12")}, {"t.amt", Value(1180.5)},
                                       // tax slots as the invoice routines fill them: on-amount, tax, percent
                                       {"t.slot", Value("2504.00|QUZ|150.24|QUZ|6")},
                                       {"t.slot3", Value("100.125|QUZ|12.375|QUZ|2.5")}};
  std::vector<Value> handles_;
};

std::string Eval(const std::string& text) {
  FixedScope s;
  auto f = Formula::compile(text, s);
  Value v = f->eval(s);
  return v.isNull() ? "<null>" : v.debugString();
}

TEST(Formula, EvaluatesTheLanguage) {
  struct Case {
    const char* formula;
    std::string expected;
  } cases[] = {
      {"", ""},
      {"\"\"", ""},
      {"'it''s'", "it's"},
      {"\"say \"\"hi\"\"\"", "say \"hi\""},
      {"1 + 2 * 3", "7"},
      {"(1 + 2) * 3", "9"},
      {"10 / 4", "2.5"},
      {"10 / 0", "<null>"},
      {"-{t.a} + 1", "-4"},
      {"{t.a} + {t.n}", "5"},           // a Null term counts 0
      {"{t.b} + {t.a}", "x5"},          // + with a text joins
      {"{t.b} & {t.n} & 'y'", "xy"},    // Null joins as empty
      {"{@f} * 2", "5"},
      {"{#s} - 1", "99"},
      {"{t.missing}", "<null>"},
      {"{t.a} = 5", "True"},
      {"{t.a} <> 5", "False"},
      {"{t.num} = 12", "True"},         // a numeric text compares as a number
      {"{t.b} = 'X'", "True"},          // texts ignore letter case
      {"{t.n} = 0", "False"},           // a comparison with Null is not met
      {"{t.n} <> 0", "False"},
      {"if {t.a} > 3 then 'big' else 'small'", "big"},
      {"IF {t.n} = 1 THEN 'one' ELSE 'other'", "other"},
      {"if {t.a} > 3 and {t.b} = 'x' then 1 else 0", "1"},
      {"if not ({t.a} > 3) or false then 1 else 0", "0"},
      {"if {t.a} = 1 then 'one'", ""},
      {"ToText({t.amt}, '0.00')", "1180.50"},
      {"Format({t.d}, 'dd/mm/yyyy')", "01/01/2024"},
      {"UpperCase('ab') & LowerCase('CD') & Trim('  e ')", "ABcde"},
      {"Left('abcdef', 2) & Mid('abcdef', 3, 2) & Right('abcdef', 1)", "abcdf"},
      {"Len('abc') + Val('12 kg')", "15"},
      {"IsNull({t.n})", "True"},
      {"Round(2.675, 2)", "2.68"},
      {"Abs(-3)", "3"},
      {"{t.d} + 1", "02/01/2024"},
      {"// a comment\n1", "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(c.formula), c.expected) << c.formula;
}

TEST(Formula, PicksApartDelimitedTexts) {
  struct Case {
    const char* formula;
    std::string expected;
  } cases[] = {
      {"InStr({t.slot}, '|QUZ|')", "8"},
      {"InStr(9, {t.slot}, '|QUZ|')", "19"},
      {"InStr('abc', 'z')", "0"},
      {"InStr('abc', 'B')", "0"},                    // letter case counts
      {"InStr(0, 'abc', 'a')", "<null>"},            // no position 0
      {"Split({t.slot}, '|QUZ|', 1)", "2504.00"},
      {"Split({t.slot}, '|QUZ|', 2)", "150.24"},
      {"Split({t.slot}, '|QUZ|', 3)", "6"},
      {"Split({t.slot}, '|QUZ|', 4)", ""},           // beyond the pieces
      {"Split({t.slot}, '|QUZ|', 0)", ""},
      {"Split({t.n}, '|QUZ|', 1)", ""},              // an empty slot
      {"Split('a,,c', ',', 2) & '/' & Split('a,,c', ',', 3)", "/c"},
      {"Split('a,b', '', 1)", "a,b"},
      {"Val(Split({t.slot3}, '|QUZ|', 2))", "12.375"},  // any number of decimals
      {"Val(Split({t.slot3}, '|QUZ|', 3)) * 2", "5"},
      {"ToText(Val(Split({t.slot3}, '|QUZ|', 1)), '0.00')", "100.13"},
      {"Val(Split({t.slot}, '|QUZ|', 2)) + Val(Split({t.slot3}, '|QUZ|', 2))", "162.615"},
      {"Trim(Split(' a , b ', ',', 2))", "b"},
      {"Replace({t.slot}, '|QUZ|', ' / ')", "2504.00 / 150.24 / 6"},
      {"Left({t.slot}, InStr({t.slot}, '|') - 1)", "2504.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(c.formula), c.expected) << c.formula;
}

// The reports' form of the words: one blank between words.
TEST(Formula, AmountInWordsIsTheIndianWording) {
  EXPECT_EQ(Eval("AmountInWords({t.amt})"), "Rupees One Thousand One Hundred Eighty and Paise Fifty Only.");
  EXPECT_EQ(Eval("NumberToWords(123456)"), NumberToWords(123456));
  EXPECT_NE(Eval("AmountInWords(150000)").find("Lakh"), std::string::npos);
}

TEST(Formula, SyntaxErrorsNameThePosition) {
  const char* bad[] = {"1 +", "'open", "{t.a", "Nosuch(1)", "Left('a')", "if 1 then", "1 2", "#",
                       "Split('a,b', ',')", "InStr('a')", "Replace('a', 'b')"};
  for (const char* text : bad) {
    FixedScope s;
    try {
      Formula::compile(text, s);
      ADD_FAILURE() << text;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::ReportEngine) << text;
      EXPECT_NE(std::string(e.what()).find("position"), std::string::npos) << text;
    }
  }
}

// Formulas nested or chained beyond any real layout's are refused rather than exhausting the
// stack; those of a sensible size still work.
TEST(Formula, DeepNestingAndLongChainsAreRefusedNotFatal) {
  auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  struct Case {
    std::string text;
    const char* error;  // "" when it evaluates to `value`
    double value;
  } cases[] = {
      {repeat("(", 100) + "1" + repeat(")", 100), "", 1},
      {repeat("(", 200000) + "1" + repeat(")", 200000), "nested too deeply", 0},
      {repeat("-", 200000) + "1", "nested too deeply", 0},
      {repeat("not ", 200000) + "true", "nested too deeply", 0},
      {repeat("if true then ", 200000) + "1", "nested too deeply", 0},
      {"1" + repeat("+1", 999), "", 1000},
      {"1" + repeat("+1", 500000), "too long", 0},
      {"1" + repeat("&1", 500000), "too long", 0},
      {"Len(" + repeat("Trim(", 150) + "'a'" + repeat(")", 151), "", 1},
  };
  for (const auto& c : cases) {
    FixedScope s;
    std::string head = c.text.substr(0, 20);
    try {
      Value v = Formula::compile(c.text, s)->eval(s);
      EXPECT_STREQ(c.error, "") << head;
      EXPECT_EQ(v.numberOr(-1), c.value) << head;
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << head << ": " << std::string(e.what()).substr(0, 80);
      EXPECT_NE(*c.error, '\0') << head;
    }
  }
}

// A text is bounded at the 65,536 bytes of one object's text (cut there, the cut told and traced
// once for the formula), or, for a caller whose texts are longer (a block's field holds its
// entries as one text), by a budget of bytes: every text a step gives counts there, each time it
// is given, nothing is cut, and the evaluation gives Null where its texts would pass it.
TEST(Formula, TextsAreBoundedAtOneObjectsTextOrByTheCallersBudget) {
  // "aaaaaaaa" through six nested Replace calls, each making every "a" eight: 8^7 = 2,097,152.
  // Within a budget the innermost call counts its three literals (8 + 1 + 8) and its result (64),
  // each outer one its two literals (9) and its result: 81, 602, 4,707, 37,484, 299,637, then
  // 299,646 before the last result and 2,396,798 after it.
  std::string nested = "\"aaaaaaaa\"";
  for (int i = 0; i < 6; ++i) nested = "Replace(" + nested + ", \"a\", \"aaaaaaaa\")";
  const struct Case {
    const char* what;
    std::string formula;
    size_t budget;      // 0: none, one object's text
    std::string shown;  // "a" times `length` where empty
    size_t length;
    size_t spent;
    bool cut;  // without a budget: cut; within one: passed
  } cases[] = {
      {"one object's text", nested, 0, "", 65536, 0, true},
      {"a budget above the texts", nested, 4194304, "", 2097152, 2396798, false},
      {"a budget the last Replace would pass by one byte", nested, 2396797, "<null>", 0, 299646, true},
      {"a budget inside the texts", nested, 1000000, "<null>", 0, 299646, true},
      {"the Replace calls within a budget, the result a number", "Len(" + nested + ")", 4194304, "2097152", 0,
       2396798, false},
      {"a join: each part and the whole", "\"abc\" & \"def\"", 12, "abcdef", 0, 12, false},
      {"a join past the budget by one byte", "\"abc\" & \"def\"", 11, "<null>", 0, 6, true},
      {"a reference counts each time it is given", "{t.b} & {t.b}", 4, "xx", 0, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempHome home;
    FixedScope s;
    auto f = Formula::compile(c.formula, s);
    bool cut = false;
    TextBudget budget{c.budget};
    const Value v = c.budget ? f->eval(s, budget) : f->eval(s, &cut);
    const std::string shown = v.isNull() ? "<null>" : v.debugString();
    EXPECT_EQ(shown, c.shown.empty() ? std::string(c.length, 'a') : c.shown);
    EXPECT_EQ(budget.spent, c.spent);
    EXPECT_EQ(c.budget ? budget.passed : cut, c.cut);
    const std::string trace = test::ReadFile(TraceFilePath());
    EXPECT_EQ(test::Count(trace, "a text result longer than 65536 characters is cut there."), c.budget ? 0u : 1u)
        << trace.substr(0, 500);
  }
  // One budget for several evaluations: what the first spent is gone for the next, and once
  // passed it gives Null at once.
  FixedScope s;
  TextBudget budget{10};
  EXPECT_EQ(Formula::compile("\"abcdef\"", s)->eval(s, budget).debugString(), "abcdef");
  EXPECT_TRUE(Formula::compile("\"abcde\"", s)->eval(s, budget).isNull());
  EXPECT_TRUE(budget.passed);
  EXPECT_TRUE(Formula::compile("\"\"", s)->eval(s, budget).isNull());
}

TEST(Formula, ParsesReferences) {
  FormulaRef r;
  ASSERT_TRUE(ParseRef("{sale.invno}", r));
  EXPECT_EQ(r.table, "sale");
  EXPECT_EQ(r.name, "invno");
  ASSERT_TRUE(ParseRef("{@TOTINWORDS}", r));
  EXPECT_EQ(r.kind, FormulaRef::Kind::Formula);
  ASSERT_TRUE(ParseRef("{#total}", r));
  EXPECT_EQ(r.kind, FormulaRef::Kind::Total);
  EXPECT_FALSE(ParseRef("{nodot}", r));
  EXPECT_FALSE(ParseRef("plain", r));
}

}  // namespace formula_test
}  // namespace qz::report
