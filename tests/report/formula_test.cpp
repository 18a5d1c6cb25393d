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

// A text, and every text on the way to it, is bounded at the bound the caller gives (a block's
// field bounds its entries far above one object's text): kMaxFormulaText unless told, where a cut
// prints and is traced once for the formula; at another bound the cut is only told to the caller,
// who refuses what it cannot hold.
TEST(Formula, TextsAreBoundedAtTheBoundTheCallerGives) {
  // "aaaaaaaa" through six nested Replace calls, each making every "a" eight: 8^7 = 2,097,152.
  std::string nested = "\"aaaaaaaa\"";
  for (int i = 0; i < 6; ++i) nested = "Replace(" + nested + ", \"a\", \"aaaaaaaa\")";
  const struct Case {
    const char* what;
    std::string formula;
    size_t bound;
    size_t length;  // of the result, all "a" but for the join
    bool cut, traced;
  } cases[] = {
      {"one object's text", nested, kMaxFormulaText, 65536, true, true},
      {"a bound above the text", nested, 4194304, 2097152, false, false},
      {"a bound inside the text", nested, 1000000, 1000000, true, false},
      {"the inner Replace past the bound, the outer back under it", "Len(" + nested + ")", 1000000, 7, true, false},
      {"a join", "\"abc\" & \"def\"", 4, 4, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempHome home;
    FixedScope s;
    auto f = Formula::compile(c.formula, s);
    bool cut = false;
    const std::string text = f->eval(s, c.bound, &cut).debugString();
    EXPECT_EQ(text.size(), c.length);
    EXPECT_EQ(cut, c.cut);
    if (c.length == c.bound) {
      EXPECT_EQ(text, c.formula == nested ? std::string(c.bound, 'a') : "abcd");
    }
    const std::string trace = test::ReadFile(TraceFilePath());
    EXPECT_EQ(test::Count(trace, "a text result longer than 65536 characters is cut there."), c.traced ? 1u : 0u)
        << trace.substr(0, 500);
  }
  // A caller that asks nothing about the cut: the default bound, traced as ever.
  test::TempHome home;
  FixedScope s;
  EXPECT_EQ(Formula::compile(nested, s)->eval(s).debugString().size(), kMaxFormulaText);
  EXPECT_EQ(test::Count(test::ReadFile(TraceFilePath()), "is cut there."), 1u);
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
