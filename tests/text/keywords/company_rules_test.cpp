/*
 * Checks company keywords. Company columns lose leading blanks but keep trailing ones, a Null
 * stays Null, and a date prints day/month/year while a Null date prints as an empty value. The
 * user name comes from the settings unchanged. Also checks that ruling-line keywords are cut to
 * the width passed with each keyword.
 */
#include <gtest/gtest.h>

#include "keyword_fixture.h"

namespace qz::text::testing {
namespace company_rules_test {

class CompanyRules : public KeywordFixture {};

TEST_F(CompanyRules, CompanyFieldsLoseOnlyLeadingBlanks) {
  Company({{"name", Value("  Shree Ganesh Pharma  ")},
           {"address1", Value(" 12, Station Road")},
           {"city", Null()},
           {"WEBSITE", Value("www.shree.in")},
           {"dlno", Value("DL 20B ")},
           {"Regno", Value(" R-77")},
           {"yearfrom", Date(2024, 4, 1)},
           {"yearto", Null()}});
  // The expected output keeps both blanks, unlike the table columns above, so settings text is not
  // trimmed.
  ctx.settings.userName = " Admin User ";
  ExpectCases({
      {"COMPANY->NAME", Value("Shree Ganesh Pharma  ")},
      {"COMPANY->ADDRESS1", Value("12, Station Road")},
      {"COMPANY->CITY", Null()},
      {"COMPANY->WEBSITE", Value("www.shree.in")},
      {"COMPANY->DLNO", Value("DL 20B ")},
      {"COMPANY->REGNO", Value("R-77")},
      {"COMPANY->YEARFROM", Value("01/04/2024")},
      {"COMPANY->YEARTO", Value()},
      {"COMPANY->USERNAME", Value(" Admin User ")},
  });
}

TEST_F(CompanyRules, WithoutACompanyRowOnlyTheUserPrints) {
  // With no company row, every table column prints as an empty value.
  ctx.openCompanyAndParameter();  // the table is empty
  ctx.settings.userName = "clerk";
  ExpectCases({{"COMPANY->NAME", Value()},
               {"COMPANY->YEARFROM", Value()},
               {"COMPANY->USERNAME", Value("clerk")}});
}

// One ruling-line check: the keyword, the width it is resolved at, and the expected value.
struct RuleCase {
  const char* keyword;
  int width;
  Value expected;
};

TEST_F(CompanyRules, RulingLinesFollowTheWidth) {
  const std::string esc6 = "\x1b\x06";
  // DASH, DDASH and GDASH take six from the width: 40 gives 34 dashes, 6 gives empty text, and 5
  // or less gives an empty value. SDASH and SDDASH use the width itself, with 0 giving empty text
  // and -1 an empty value. SLINE and SLINE1 give a newline at any width, and SLINE2 gives ten
  // blanks even at -5.
  const std::vector<RuleCase> cases = {
      {"DASH", 40, Value(std::string(34, '-'))},
      {"DASH", 6, Value("")},
      {"DASH", 5, Value()},
      {"DDASH", 10, Value("====")},
      {"SDASH", 3, Value("---")},
      {"SDDASH", 0, Value("")},
      {"SDDASH", -1, Value()},
      {"GDASH", 10, Value(esc6 + std::string(4, '\xc4'))},
      {"GDASH", 6, Value(esc6)},
      {"GDASH", 5, Value()},
      {"GDDASH", 8, Value(esc6 + std::string(2, '\xcd'))},
      {"DASH", -32768, Value()},
      {"SLINE", 40, Value("\n")},
      {"sline1", 0, Value("\n")},
      {"SLINE2", -5, Value("          ")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Show(Resolve(c.keyword, c.width)), Show(c.expected)) << c.keyword << " " << c.width;
}

}  // namespace company_rules_test
}  // namespace qz::text::testing
