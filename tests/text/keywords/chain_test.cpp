// The resolver as a chain: the first link hands on what it does not know, the later links answer
// their families and give any other keyword back as written; failures, refused statements and
// missing keys; nothing of one document reaches the next.
#include <gtest/gtest.h>

#include "keyword_fixture.h"
#include "text/keywords/catalogue.h"

namespace qz::text::testing {
namespace chain_test {

// Party 20 points at district 5 and party 21 has a Null district. Party 20 is the row opened for
// the run, and the test for keys that name nothing reopens 21.
class ResolverChain : public LaterLinksFixture {
 protected:
  ResolverChain() {
    Insert("district", {{"districtno", Value(5)}, {"districtname", Value("Thane")}});
    Insert("party", {{"pcode", Value(20)}, {"pname", Value("Ramesh")}, {"partydistrict", Value(5)}});
    Insert("party", {{"pcode", Value(21)}, {"pname", Value("Suresh")}, {"partydistrict", Null()}});
    OpenParty(20);
  }
};

// The record holds only mno. The lower-case form still answers, while the blank-padded forms come
// back as written. So matching ignores case but not surrounding blanks. An empty keyword gives
// empty text, and nothing is traced.
TEST_F(ResolverChain, KeywordsOutsideTheCatalogueComeBackAsWritten) {
  Record({{"mno", Value("M-1")}});
  ExpectCases({{"money->mno", Value("M-1")},
               {" MONEY->MNO", Value(" MONEY->MNO")},
               {"MONEY->MNO ", Value("MONEY->MNO ")},
               {"Thank You, Visit Again!", Value("Thank You, Visit Again!")},
               {"Purchase->Freight", Value("Purchase->Freight")},
               {"", Value("")}});
  EXPECT_EQ(TraceText(), "");
}

TEST_F(ResolverChain, TheFirstLinkHandsOnWhatItDoesNotAnswer) {
  // A recording link replaces the next link, so the test sees exactly what is handed on; it gives
  // each keyword back as written.
  auto recording = std::make_shared<RecordingLink>();
  services.next = recording;
  Record({{"invno", Value("S-1")}, {"sno", Value("P-1")}});
  ExpectCases({{"SALE->INVNO", Value("S-1")},
               {"purchase->sno", Value("purchase->sno")},
               {"SALE->DIS3AMTTOTAL", Value("SALE->DIS3AMTTOTAL")}});
  // SALE->INVNO is absent from the asked list, because the first link answered it from the record.
  EXPECT_EQ(recording->asked, (std::vector<std::string>{"purchase->sno", "SALE->DIS3AMTTOTAL"}));
  // The real next link answers them, with one look-up of its own.
  LaterKeywordLinks later;
  EXPECT_EQ(Show(later.resolve("purchase->sno", 20, doc, ctx)), Show(Value("P-1")));
  // The later links give a first-link keyword back as written, even though the record has an invno
  // column.
  EXPECT_EQ(Show(later.resolve("SALE->INVNO", 20, doc, ctx)), Show(Value("SALE->INVNO")));
}

TEST_F(ResolverChain, WhetherAValueIsANumberFollowsTheKeywordsKind) {
  // The keywords expected to count as numbers are totals, amounts, counts, balances and
  // quantities. Document numbers, payment modes, codes, INWORDS text, dates and plain text are
  // not.
  TemplateKeywordResolver resolver;  // the default services: the real chain
  for (const char* k : {"PURCHASE->GROSS", "purchase->mrpvalue", "BILLCOLL->NOOFITEM",
                        "PURCHASE->CGROSS", "MONEY->CRAMOUNT", "MONEY->CURRENTBAL",
                        "SALE->CGSTTOTAL", "MONEY->IGSTAMT", "SALE->DIS4AMTTOTAL",
                        "PARTY->DUEDAYS", "SAMPLE->QTY", "SALE->GROSS"})
    EXPECT_TRUE(resolver.isNumberKeyword(k)) << k;
  for (const char* k : {"PURCHASE->INVNO", "REPLACEOUT->INVNO", "MONEY->MOP", "PARTY->PCODE",
                        "INWORDS(PURCHASE->GROSS)", "CREDIT->CREDITDATE", "PARTY->CREATIONDATE",
                        "BANKCOPY->SNO", "Plain text", "PURCHASE->FREIGHT"})
    EXPECT_FALSE(resolver.isNumberKeyword(k)) << k;
}

TEST_F(ResolverChain, AFailingStepGivesEmptyAndATraceLine) {
  Record({{"invno", Value("S-1")}});  // no GROSS, no mno
  // The record lacks the column this keyword reads. The result is an empty value rather than the
  // keyword text, and a trace line with an error code is written.
  EXPECT_EQ(Show(Resolve("PURCHASE->GROSS")), Show(Value()));
  EXPECT_NE(TraceText().find("ResolveTemplateKeyword3 error. Err="), std::string::npos);
  EXPECT_EQ(Show(Resolve("MONEY->CGSTAMT")), Show(Value()));
  EXPECT_NE(TraceText().find("ResolveTemplateKeyword4 error. Err="), std::string::npos);
  // A run-wide row that is not open.
  ctx.partyRow.close();
  // With the party row closed, a party keyword gives an empty value.
  EXPECT_EQ(Show(Resolve("PARTY->NAME")), Show(Value()));
}

TEST_F(ResolverChain, ARefusedStatementGivesTheNoRowResult) {
  // Dropping these tables makes the statements that read them fail. The expected results are the
  // forms a look-up gives when it finds no row: a blank for names, "0.00" for a total and empty
  // text for a count. Trace lines under three step names are also expected.
  Db().execute("drop table district");
  Db().execute("drop table billadjustment");
  Db().execute("drop table purchasedetail");
  Record({{"sno", Value(9)}});
  ExpectCases({{"QUOTATION->PARTYDISTRICT", Value(" ")},
               {"CHALLAN->PARTYDISTRICT", Value(" ")},
               {"BILLCOLL->TOTAL", Value("0.00")},
               {"BILLCOLL->NOOFITEM", Value("")},
               {"PURCHASE->MRPVALUE", Value(" ")},
               {"SALE->PARTYDISTRICT", Value(" ")}});
  std::string trace = TraceText();
  EXPECT_NE(trace.find("ResolveTemplateKeyword2 error."), std::string::npos);
  EXPECT_NE(trace.find("ResolveTemplateKeyword4 error."), std::string::npos);
  EXPECT_NE(trace.find("ResolveTemplateKeyword error."), std::string::npos);
  // Without a connection every statement is refused alike.
  ctx.company.reset();
  // Even with no company, a district look-up gives the single blank of the no-row case.
  EXPECT_EQ(Show(Resolve("SAMPLE->PARTYDISTRICT")), Show(Value(" ")));
  EXPECT_EQ(Show(Resolve("MONEY->CURRENTBAL")), Show(Value()));  // no document number either
}

TEST_F(ResolverChain, AKeyThatNamesNothingSendsNoStatement) {
  OpenParty(21);  // no district
  // Null, blank or non-numeric keys are expected to give the no-row forms with no trace line. The
  // same "abc" salesperson key gives a blank for ORDERIN but an empty value for COMPANYORDER.
  Record({{"sno", Null()}, {"CashAccount", Value("  ")}, {"salespersonno", Value("abc")},
          {"mno", Null()}, {"invno", Null()}, {"pcode", Null()}});
  ExpectCases({{"QUOTATION->PARTYDISTRICT", Value(" ")},
               {"BILLCOLL->CASHAC", Value("")},
               {"BILLCOLL->TOTAL", Value("0.00")},
               {"ORDERIN->SALESPERSONNO", Value(" ")},
               {"COMPANYORDER->SALESPERSONNO", Value()},
               {"PURCHASE->MRPVALUE", Value(" ")},
               {"SALE->CGSTTOTAL", Value("0.00")},
               {"JOURNAL->DRCURRENTBAL", Value("0.00 Dr.")},
               {"PARTY->STATECODE", Value()},
               {"SALE->DIS4AMTTOTAL", Value("0.00")}});
  EXPECT_EQ(TraceText(), "");
}

TEST_F(ResolverChain, NoValueOfOneDocumentReachesTheNext) {
  // The purchase line of 10 billed at an MRP of 5 gives the 50 expected for PURCHASE->MRPVALUE.
  Insert("purchasedetail", {{"sno", Value("P-1")}, {"qtybilled", Value(10.0)}, {"MRP", Value(5.0)}});
  Insert("Quotationdetail", {{"invno", Value("Q-1")}, {"discount", Value(12.0)}});
  // The tax line of S-1 carries 9, printed as "9.00". S-2 has no line, so it prints "0.00".
  Insert("temp4", {{"invno", Value("S-1")}, {"string3", Value("100|QUZ|9|QUZ|9")}});
  Insert("Journaldetail", {{"mno", Value("J-1")}, {"pcode", Value(20)}, {"acctype", Value("Cr")},
                           {"cramount", Value(10.0)}, {"mdate", Date(2024, 1, 1)}});
  // Each case lists a keyword, a first record with its expected value, and then a second record
  // whose key matches no row. The second value must be the no-row result, not the first one
  // carried over.
  const std::vector<std::tuple<std::string, Columns, Value, Columns, Value>> cases = {
      {"PURCHASE->MRPVALUE", {{"sno", Value("P-1")}}, Num(50), {{"sno", Value("P-2")}}, Value(" ")},
      {"QUOTATION->DISCOUNTAMT", {{"invno", Value("Q-1")}}, Value("12.00"),
       {{"invno", Value("Q-2")}}, Value("0.00")},
      {"SALE->CGSTTOTAL", {{"invno", Value("S-1")}}, Value("9.00"), {{"invno", Value("S-2")}},
       Value("0.00")},
      {"JOURNAL->CRPARTYNAME", {{"mno", Value("J-1")}}, Value("Ramesh"), {{"mno", Value("J-2")}},
       Value()},
      {"INWORDS(JOURNAL->CRGROSS)", {{"mno", Value("J-1")}}, Value("Rupees  Ten Only."),
       {{"mno", Value("J-2")}}, Value()},
      {"PURCHASE->GROSS", {{"GROSS", Value(10.0)}}, Value("10.00"), {{"GROSS", Null()}}, Value()},
  };
  for (const auto& [keyword, first, firstValue, second, secondValue] : cases) {
    // The first document is always resolved before the second, so any value held over from it
    // would show in the second check.
    Record(first);
    EXPECT_EQ(Show(Resolve(keyword)), Show(firstValue)) << keyword;
    Record(second);
    EXPECT_EQ(Show(Resolve(keyword)), Show(secondValue)) << keyword;
  }
}

}  // namespace chain_test
}  // namespace qz::text::testing
