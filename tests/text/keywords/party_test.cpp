/*
 * Checks how the party keywords of sale, transfer-out and packing-slip templates read the open
 * party's row and its partydetail row. The fixture stores party 7 with blank-padded text, a Null
 * and a whitespace-only column, and a detail row, and party 8 with no detail row. Each test opens
 * a party or sets ctx.partyRow directly, then compares resolved keywords with expected values.
 * Text is trimmed on both sides, and Null stays Null. The party code is read as a number before
 * the detail row is looked up.
 */
#include <gtest/gtest.h>

#include "keyword_fixture.h"

namespace qz::text::testing {
namespace party_test {

class PartyKeywords : public KeywordFixture {
 protected:
  PartyKeywords() {
    // The name has two blanks inside it, so the test can show that trimming removes only the outer
    // blanks ("Ramesh  Medical").
    Insert("party", {{"pcode", Value(7)},
                     {"pname", Value("  Ramesh  Medical  ")},
                     {"address1", Value("   ")},
                     {"city", Null()},
                     {"pincode", Value(" 400601 ")},
                     {"bname", Value(" SBI ")}});
    Insert("partydetail", {{"pcode", Value(7)},
                           {"destination", Value(" Thane ")},
                           {"ECC", Null()},
                           {"BANKCITY", Value("Mumbai")}});
    // Party 8 has no partydetail row; APartyWithoutDetailRowStillPrintsItsRow relies on that.
    Insert("party", {{"pcode", Value(8)}, {"pname", Value("No Detail")}});
  }
};

TEST_F(PartyKeywords, PartyRowAndDetailColumnsAreTrimmed) {
  OpenParty(7);
  // Three blanks trim to empty text, not Null, while the Null city and Null ECC stay Null;
  // PARTYCADD1, which neither inserted row sets, also gives Null.
  ExpectCases({
      {"SALE->PARTYNAME", Value("Ramesh  Medical")},
      {"TRANSFEROUT->PARTYNAME", Value("Ramesh  Medical")},
      {"PACKINGSLIP->PARTYNAME", Value("Ramesh  Medical")},
      {"SALE->PARTYADDRESS1", Value("")},
      {"SALE->PARTYCITY", Null()},
      {"SALE->PARTYPINCODE", Value("400601")},
      {"SALE->PARTYBANK", Value("SBI")},
      {"SALE->PARTYDESTINATION", Value("Thane")},
      {"PACKINGSLIP->PARTYDESTINATION", Value("Thane")},
      {"SALE->PARTYBANKCITY", Value("Mumbai")},
      {"SALE->PARTYECC", Null()},
      {"SALE->PARTYCADD1", Null()},
  });
  // Keywords this family lacks go on as written.
  for (const char* k : {"PACKINGSLIP->PARTYPINCODE", "PACKINGSLIP->PARTYPHONE1",
                        "TRANSFEROUT->PARTYDESTINATION", "PACKINGSLIP->PARTYECC"})
    EXPECT_EQ(Show(Resolve(k)), Show(Value(k)));
}

TEST_F(PartyKeywords, APartyWithoutDetailRowStillPrintsItsRow) {
  OpenParty(8);
  // Without a detail row, detail keywords give an empty Value, while the party row's own name
  // still prints.
  ExpectCases({{"SALE->PARTYNAME", Value("No Detail")},
               {"SALE->PARTYDESTINATION", Value()},
               {"SALE->PARTYCOMMISSIONERATE", Value()}});
}

TEST_F(PartyKeywords, APartyCodeHeldAsTextLooksUpTheNumber) {
  // A code held as " 7.0" still finds party 7's detail row, so the text is read as the number 7
  // despite its leading blank and fractional zero.
  ctx.partyRow = TextRow(db::Recordset({"pcode", "pname"}, {{Value(" 7.0"), Value("X")}}));
  EXPECT_EQ(Show(Resolve("SALE->PARTYDESTINATION")), Show(Value("Thane")));
  // A code that does not start with a number reads as party 0.
  Insert("partydetail", {{"pcode", Value(0)}, {"destination", Value("Counter")}});
  // "X7" reads as 0, so it finds the detail row just inserted for code 0.
  ctx.partyRow = TextRow(db::Recordset({"pcode"}, {{Value("X7")}}));
  EXPECT_EQ(Show(Resolve("SALE->PARTYDESTINATION")), Show(Value("Counter")));
  // A Null code gives an empty Value rather than the row for code 0.
  ctx.partyRow = TextRow(db::Recordset({"pcode"}, {{Null()}}));
  EXPECT_EQ(Show(Resolve("SALE->PARTYDESTINATION")), Show(Value()));
}

TEST_F(PartyKeywords, NoPartyRowGivesEmpty) {
  // Once the party row is closed, both party-row and detail keywords give an empty Value.
  ctx.partyRow.close();
  ExpectCases({{"SALE->PARTYNAME", Value()}, {"SALE->PARTYDESTINATION", Value()}});
}

}  // namespace party_test
}  // namespace qz::text::testing
