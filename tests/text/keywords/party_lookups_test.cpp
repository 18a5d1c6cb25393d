/*
 * Resolves the party keywords of sales, transfer-outs and packing slips through the first link,
 * with a recording link behind it. The data is a company, one party with its rank and job status
 * entries, and three sales. The fixture opens party 20 as the context party row, and each test
 * opens a sale as the document row and compares results by kind and text. The company year starts
 * in 2100, so party 20's balance is its opening balance alone, and the old balance takes each
 * sale's gross off it. DefaultSaleParty rewrites the parameter table between resolutions.
 */
#include <gtest/gtest.h>

#include "keyword_fixture.h"

namespace qz::text::testing {
namespace party_lookups_test {

class PartyLookups : public KeywordFixture {
 protected:
  PartyLookups() {
    Company({{"name", Value("C")}, {"yearfrom", Date(2100, 4, 1)}});  // balance = opening alone
    Insert("msr", {{"msrno", Value(3)}, {"msrname", Value(" Anil ")}});
    Insert("district", {{"districtno", Value(5)}, {"districtname", Value("Thane")}});
    Insert("party", {{"pcode", Value(12)}, {"pname", Value(" Suresh ")}});
    Insert("party", {{"pcode", Value(20)},
                     {"pname", Value(" Ramesh Medical ")},
                     {"printname", Value("   ")},
                     {"address1", Value(" Main Road ")},
                     {"msrno", Value(3)},
                     {"partydistrict", Value(6)},
                     {"Validupto1", Date(2026, 3, 5)},
                     {"Validupto2", Null()},
                     {"FoodLicenceNo", Value(" FL-9 ")},
                     {"dropening", Value(0.0)},
                     {"cropening", Value(1500.5)}});
    // Each partydetail id must match both SerialNo and JobStatusTypeNo. Rank 1 finds Gold (type
    // 1), organisation 1 finds nothing of type 2, and service 2 finds Active (type 3).
    Insert("JobStatuSMaster", {{"SerialNo", Value(1)}, {"JobStatusTypeNo", Value(1)},
                               {"Name", Value(" Gold ")}});
    Insert("JobStatuSMaster", {{"SerialNo", Value(2)}, {"JobStatusTypeNo", Value(3)},
                               {"Name", Value("Active")}});
    Insert("partydetail", {{"pcode", Value(20)}, {"PartyRankId", Value(1)},
                           {"PartyOrgId", Value(1)}, {"PartyServRetId", Value(2)}});
    // S1 has a known salesperson and a walk-in name and address. S2 names salesperson 99, which
    // has no row, and S3 names none. The three grosses drive the old-balance cases.
    Insert("sale", {{"invno", Value("S1")}, {"pcode", Value(20)}, {"SalesPersonno", Value(12)},
                    {"gross", Value(250.0)}, {"address1", Value(" Walk-in Name ")},
                    {"address2", Value(" Walk-in Street ")}});
    Insert("sale", {{"invno", Value("S2")}, {"pcode", Value(20)}, {"SalesPersonno", Value(99)},
                    {"gross", Value(-1600.5)}});
    Insert("sale", {{"invno", Value("S3")}, {"pcode", Value(20)}, {"SalesPersonno", Null()},
                    {"gross", Value(-1500.496)}});
    OpenParty(20);
  }
};

TEST_F(PartyLookups, NamesByCodeAndByKind) {
  // Both salesperson keywords give the trimmed name of party 12. The sale and packing slip
  // prefixes give the same trimmed representative.
  Open("sale", "S1");
  ExpectCases({
      {"SALE->SALESPERSON", Value("Suresh")},
      {"SALE->SALESPERSONNO", Value("Suresh")},
      {"SALE->MSR", Value("Anil")},
      {"PACKINGSLIP->MSR", Value("Anil")},
      {"SALE->PARTYDISTRICT", Value(" ")},  // district 6 does not exist
      {"SALE->PARTYRANKNAME", Value("Gold")},
      {"SALE->ORGANIZATIONNAME", Value()},  // entry 1 is of kind 1, not 2
      {"SALE->JOBSTATUS", Value("Active")},
  });
  Open("sale", "S2");
  // Salesperson 99 has no party row, so it prints a single blank.
  EXPECT_EQ(Show(Resolve("TRANSFEROUT->SALESPERSON")), Show(Value(" ")));
  Open("sale", "S3");  // no salesperson: nothing is looked up, a blank as for a code without a row
  EXPECT_EQ(Show(Resolve("SALE->SALESPERSON")), Show(Value(" ")));
}

TEST_F(PartyLookups, PrintNameLicenceAndFoodLicence) {
  // The printname holds only blanks, so the sale falls back to the trimmed pname while the
  // transfer-out prints an empty string. The first licence date prints day/month/two-digit year
  // and the Null second one a blank. The food licence keeps its blanks.
  Open("sale", "S1");
  ExpectCases({
      {"SALE->PARTYPRINTNAME", Value("Ramesh Medical")},
      {"TRANSFEROUT->PARTYPRINTNAME", Value("")},
      {"SALE->PARTYDLVALIDUPTO1", Value("05/03/26")},
      {"SALE->PARTYDLVALIDUPTO2", Value(" ")},
      {"SALE->PARTYFOODLICNO", Value(" FL-9 ")},
  });
}

TEST_F(PartyLookups, CurrentAndOldBalance) {
  Open("sale", "S1");
  // With no transactions counted, the current balance is dropening less cropening: 0 - 1500.5.
  EXPECT_EQ(Show(Resolve("SALE->PARTYCURRENTBAL")), Show(Num(-1500.5)));
  EXPECT_EQ(Show(Resolve("TRANSFEROUT->PARTYCURRENTBAL")), Show(Num(-1500.5)));
  // The old balance is the current balance less this sale's gross: -1500.5 - 250 = -1750.5,
  // printed unsigned with Cr.
  EXPECT_EQ(Show(Resolve("SALE->PARTYOLDBAL")), Show(Value("1750.50 Cr.")));
  Open("sale", "S2");  // balance less gross: -1500.5 + 1600.5
  EXPECT_EQ(Show(Resolve("SALE->PARTYOLDBAL")), Show(Value("100.00 Dr.")));
  Open("sale", "S3");  // just below 0
  // -1500.5 + 1500.496 = -0.004 is still on the credit side, so it prints Cr. even though it
  // rounds to 0.00.
  EXPECT_EQ(Show(Resolve("SALE->PARTYOLDBAL")), Show(Value("0.00 Cr.")));
  // Without a party row no balance is made up from the gross alone.
  ctx.partyRow.close();
  EXPECT_EQ(Show(Resolve("SALE->PARTYOLDBAL")), Show(Value()));
  EXPECT_EQ(Show(Resolve("SALE->PARTYCURRENTBAL")), Show(Value()));
}

TEST_F(PartyLookups, DefaultSaleParty) {
  Open("sale", "S1");
  // Only a default code equal to the sale's pcode, 20, takes the sale row's own trimmed walk-in
  // name and address. 0, 21 and Null all take the party row's name and address1, blanks included.
  const std::vector<std::tuple<Value, Value, Value>> cases = {
      {Value(0), Value(" Ramesh Medical "), Value(" Main Road ")},
      {Value(20), Value("Walk-in Name"), Value("Walk-in Street")},
      {Value(21), Value(" Ramesh Medical "), Value(" Main Road ")},
      {Null(), Value(" Ramesh Medical "), Value(" Main Road ")},
  };
  for (const auto& [code, name, address] : cases) {
    // The parameter table is emptied before each case, so it holds just the one row under test.
    Db().execute("delete from parameter");
    Parameter({{"saledefpcode", code}});
    EXPECT_EQ(Show(Resolve("SALE->SALEPARTYNAME")), Show(name)) << Show(code);
    EXPECT_EQ(Show(Resolve("SALE->SALEPARTYADDRESS")), Show(address)) << Show(code);
  }
}

}  // namespace party_lookups_test
}  // namespace qz::text::testing
