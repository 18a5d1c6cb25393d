/*
 * Tests PrintCompanyHeaderFixed, which prints the company row's name, registration numbers,
 * phones, addresses, nature and licence. It then prints a line listing the prefby names of the
 * party rows and returns how many lines it wrote. The cases check the count, the fixed cuts and
 * padding, and that a Null name or a missing company row still completes the header.
 */
#include "text/page/company_header.h"

#include <gtest/gtest.h>

#include "page_fixture.h"

namespace qz::text::testing {
namespace company_header_test {

using namespace std::string_literals;

class CompanyHeader : public PageFixture {
 protected:
  // Adds a party whose prefby is the name the list can show; accounttype defaults to 2.
  void Party(int pcode, Value prefby, int accounttype = 2) {
    Insert("party", {{"pcode", Value(pcode)}, {"accounttype", Value(accounttype)},
                     {"prefby", prefby}});
  }
};

TEST_F(CompanyHeader, FullCompanyGolden) {
  Company({{"name", Value("  Shree Ganesh Pharma Distributors ")},
           {"bstno", Value("GSTIN 27AABCS1234F1Z5")},
           {"address1", Value("12, Station Road")},
           {"phone1", Value("022-2345678, ")},
           {"phone2", Value("9820012345")},
           {"cstno", Value("PAN AABCS1234F")},
           {"address2", Value("Thane (W) 400601")},
           {"nature", Value("Wholesale Chemists & Druggists")},
           {"dlno", Value("DL 20B-123/21B-124")}});
  Party(10, Value("Cipla"));
  Party(11, Value("Sun Pharma"));
  Party(12, Value("Alkem"));
  // This party differs from the others only in its account type, so the golden records how that
  // type is treated.
  Party(13, Value("Not A Maker"), 5);
  EXPECT_EQ(PrintCompanyHeaderFixed(ctx), 5);
  EXPECT_TRUE(test::MatchesGolden("text_page/company_header_full.golden", Out()));
}

TEST_F(CompanyHeader, NatureMovesUpBesideTheLicenceAndTheListWraps) {
  Company({{"name", Value("Ganesh Agencies")}, {"nature", Value("Distributors")},
           {"dlno", Value("DL-1234567890123456789012345678")}});
  for (int i = 0; i < 12; ++i) Party(100 + i, Value("Manufacturer Number " + std::to_string(i)));
  // name, phones, the nature line, and two list lines.
  EXPECT_EQ(PrintCompanyHeaderFixed(ctx), 5);
  EXPECT_TRUE(test::MatchesGolden("text_page/company_header_nature_long_list.golden", Out()));
}

TEST_F(CompanyHeader, CountsAndCuts) {
  struct Case {
    const char* name;
    Columns company;
    int64_t count;
    std::vector<std::string> contains;
  };
  // Worked cuts: "12345" is padded with 20 blanks to 25 columns, and bstno is cut to 20 before the
  // 0x12 byte. dlno is cut to 25, and the two phones are joined and then cut to 25, that is 14
  // ones and 11 twos.
  const Case cases[] = {
      {"name and phone1 only", {{"name", Value("A")}, {"phone1", Value("12345")}}, 3,
       {"12345                    \r\n"s}},
      {"both addresses and nature",
       {{"name", Value("A")}, {"address2", Value("Road")}, {"nature", Value("Chemists")}}, 5,
       {"Road", "Chemists"}},
      {"only cstno on line three", {{"name", Value("A")}, {"cstno", Value("C1")}}, 3, {"C1"}},
      {"cuts at 20 and 25",
       {{"name", Value("A")},
        {"bstno", Value("123456789012345678901234")},
        {"dlno", Value("abcdefghijklmnopqrstuvwxyz0")}},
       3,
       {"12345678901234567890\x12"s, "abcdefghijklmnopqrstuvwxy\r\n"}},
      {"fourteen and fourteen phone digits",
       {{"name", Value("A")}, {"phone1", Value("11111111111111")},
        {"phone2", Value("22222222222222")}},
       3, {"1111111111111122222222222\r\n"}},
  };
  // Each case clears the company table, inserts one row and opens it in a new context, so no
  // earlier row or output is seen.
  for (const Case& c : cases) {
    TextContext fresh(ctx.company);
    Db().execute("delete from company");
    Insert("company", c.company);
    fresh.openCompanyAndParameter();
    EXPECT_EQ(PrintCompanyHeaderFixed(fresh), c.count) << c.name;
    for (const std::string& s : c.contains)
      EXPECT_NE(fresh.out.contents().find(s), std::string::npos)
          << c.name << ": " << test::Visible(s) << " in " << test::Visible(fresh.out.contents());
  }
}

TEST_F(CompanyHeader, NoPartyPrintsThreeStarsAtColumn66) {
  Company({{"name", Value("A")}});
  Party(1, Value("   "));  // an empty prefby adds nothing
  // The tail checked below is 72 = 2 + 1 + 64 + 3 + 2 bytes: CR LF, SI, 64 blanks, the stars, and
  // the line's own CR LF.
  EXPECT_EQ(PrintCompanyHeaderFixed(ctx), 3);
  // SI stands in column 1 of the list line.
  EXPECT_EQ(Out().substr(Out().size() - 72), "\r\n\x0F"s + std::string(64, ' ') + "***\r\n");
}

TEST_F(CompanyHeader, ANullNameOrNoCompanyRowStillCompletesTheHeader) {
  Company({{"name", Value::null()}, {"phone1", Value("1")}});
  // The first 46 bytes are two code bytes and CR LF, then 40 blanks where the Null name would
  // stand, then CR LF.
  EXPECT_EQ(PrintCompanyHeaderFixed(ctx), 3);
  EXPECT_EQ(Out().substr(0, 46), "\x12\x0E\r\n"s + std::string(40, ' ') + "\r\n");

  TextContext none(ctx.company);  // company row never opened
  EXPECT_EQ(PrintCompanyHeaderFixed(none), 3);
  EXPECT_NE(none.out.contents().find("***"), std::string::npos);
}

}  // namespace company_header_test
}  // namespace qz::text::testing
