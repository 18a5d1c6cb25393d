// Keywords of money receipts, vouchers, journals and manual journals: header columns, the
// payment word, the parties and amounts of the first debit and credit lines, totals in words
// and the balance of a line's party.
#include <gtest/gtest.h>

#include "keyword_fixture.h"

namespace qz::text::testing {
namespace account_documents_test {

class AccountDocuments : public LaterLinksFixture {
 protected:
  AccountDocuments() {
    // The balances are the opening balances: the financial year starts after every line.
    Company({{"name", Value("C")}, {"yearfrom", Date(2100, 4, 1)}});
    Insert("party", {{"pcode", Value(1)}, {"pname", Value("Ramesh Medical  ")},
                     {"address1", Value(" Market Yard")}, {"CITY", Value("Kalyan")},
                     {"STATE", Null()}, {"dropening", Value(1200.0)}, {"cropening", Value(0.0)}});
    Insert("party", {{"pcode", Value(2)}, {"pname", Value("Cash")},
                     {"dropening", Value(0.0)}, {"cropening", Value(300.5)}});
    Insert("party", {{"pcode", Value(3)}, {"pname", Value("Bank")},
                     {"dropening", Value(0.0)}, {"cropening", Value(1234.5)}});
  }
  void Line(const std::string& table, const std::string& mno, int pcode, const char* side,
            double amount) {
    bool dr = std::string(side) == "Dr";
    Columns c = {{"mno", Value(mno)}, {"pcode", Value(pcode)}, {"acctype", Value(side)},
                 {"dramount", Value(dr ? amount : 0.0)}, {"cramount", Value(dr ? 0.0 : amount)}};
    if (table != "mJOURNALdetail") c.push_back({"mdate", Date(2024, 6, 10)});
    Insert(table, c);
  }
};

TEST_F(AccountDocuments, PaymentWordsOfEachFamily) {
  struct Case {
    Value mop;
    Value money, voucher, journal, manualJournal;
  };
  const std::vector<Case> cases = {
      {Value("C"), Value("Cash"), Value("Cash"), Value("Cash"), Value("Cash")},
      {Value("H"), Value("Cheque"), Value("Cheque"), Value("Cheque"), Value("Cheque")},
      {Value("D"), Value("D.Draft"), Value("D.Draft"), Value("D.Draft"), Value("D.Draft")},
      {Value("E"), Value("ECS"), Value(), Value("D.Draft"), Value("ECS")},
      // Codes compare exactly: a lower-case or unknown code names no mode.
      {Value("c"), Value(), Value(), Value("D.Draft"), Value()},
      {Value("X"), Value(), Value(), Value("D.Draft"), Value()},
      {Value(""), Value(), Value(), Value("D.Draft"), Value()},
      {Null(), Value(), Value(), Value("D.Draft"), Value()},
  };
  for (const auto& c : cases) {
    Record({{"mop", c.mop}});
    EXPECT_EQ(Show(Resolve("MONEY->MOP")), Show(c.money)) << Show(c.mop);
    EXPECT_EQ(Show(Resolve("VOUCHER->MOP")), Show(c.voucher)) << Show(c.mop);
    EXPECT_EQ(Show(Resolve("JOURNAL->MOP")), Show(c.journal)) << Show(c.mop);
    EXPECT_EQ(Show(Resolve("MJOURNAL->MOP")), Show(c.manualJournal)) << Show(c.mop);
  }
}

TEST_F(AccountDocuments, HeaderColumns) {
  Record({{"mno", Value(" M-7 ")},
          {"mdate", Date(2024, 6, 10)},
          {"mopdate", Value("  10 June  ")},
          {"MOPNO", Value(" 004512 ")},
          {"narration", Value("  Against bill S-1  ")},
          {"noofitem", Value("03")},
          {"numberd", Value("0012")},
          {"cleardate", Null()},
          {"AUTOINC", Value(118)},
          {"invtime", Value::date(TimeSerial(17, 5, 0))},
          {"MRecno", Value(" BR-1 ")},
          {"remarks1", Value("  first ")},
          {"remarks10", Null()}});
  ExpectCases({
      {"money->mno", Value("M-7")},
      {"MONEY->MDATE", Value("10/06/2024")},
      {"JOURNAL->MOPDATE", Value("10 June  ")},  // blanks off the left only
      {"VOUCHER->MOPNO", Value("004512")},
      {"JOURNAL->NARRATION", Value("Against bill S-1")},
      {"MONEY->NOOFITEM", Value("3")},
      {"JOURNAL->NUMBERD", Value("12")},
      {"MONEY->CLEARDATE", Value()},  // a Null date prints nothing
      {"MJOURNAL->AUTOINC", Value("118")},
      {"MONEY->INVTIME", Value("05:05 PM")},
      {"MONEY->BOOKRECNO", Value(" BR-1 ")},  // as stored
      {"MJOURNAL->REMARKS1", Value("first")},
      {"MJOURNAL->REMARKS10", Null()},
  });
}

TEST_F(AccountDocuments, FirstLineOfEachSideAndTotalsOfAllLines) {
  Insert("money", {{"mno", Value("M-1")}, {"SalesPersonNo", Value(3)}});
  Line("moneydetail", "M-1", 2, "Dr", 1500.75);
  Line("moneydetail", "M-1", 1, "Cr", 1000.5);
  Line("moneydetail", "M-1", 3, "Cr", 500.25);
  // The record's number carries a leading blank; the lines are stored without it.
  Record({{"mno", Value(" M-1")}});
  ExpectCases({
      {"MONEY->DRPARTYNAME", Value("Cash")},
      {"MONEY->DRAMOUNT", Value("1500.75")},
      // The first credit line the database returns; its party's name as stored.
      {"MONEY->CRPARTYNAME", Value("Ramesh Medical  ")},
      {"MONEY->CRPARTYADDRESS1", Value(" Market Yard")},
      {"MONEY->CRPARTYCITY", Value("Kalyan")},
      {"MONEY->CRPARTYSTATE", Null()},
      {"MONEY->CRAMOUNT", Value("1000.50")},
      {"INWORDS(MONEY->CRGROSS)",
       Value("Rupees  One Thousand Five Hundred and Paise  Seventy Five Only.")},
      {"INWORDS(MONEY->DRGROSS)",
       Value("Rupees  One Thousand Five Hundred and Paise  Seventy Five Only.")},
      // The receipt's balance is that of its first credit line's party: it owes 1200.
      {"MONEY->CURRENTBAL", Value("1200.00 Dr.")},
      {"MONEY->SALESPERSON", Value("Bank")},
  });
}

TEST_F(AccountDocuments, AmountsAndBalancesOfEachSide) {
  Line("voucherdetail", "V-1", 2, "Dr", 250);
  Line("voucherdetail", "V-1", 1, "Cr", -12.5);
  Line("Journaldetail", "J-1", 3, "Dr", 1500);
  Line("mJOURNALdetail", "MJ-1", 1, "Dr", 125.5);
  Record({{"mno", Value("V-1")}});
  ExpectCases({{"VOUCHER->DRAMOUNT", Value("250.00")},
               {"VOUCHER->CRAMOUNT", Value("-12.50")},
               {"VOUCHER->CURRENTBAL", Value("300.50 Cr.")}});  // party 2 is owed 300.5
  Record({{"mno", Value("J-1")}});
  ExpectCases({{"JOURNAL->DRAMOUNT", Value("1500.00")},
               {"JOURNAL->DRCURRENTBAL", Value("1234.50 Cr.")},
               // No credit line: a balance of nothing, and no name.
               {"JOURNAL->CRCURRENTBAL", Value("0.00 Dr.")},
               {"JOURNAL->CRPARTYNAME", Value()},
               {"JOURNAL->CRAMOUNT", Value()}});
  Record({{"mno", Value("MJ-1")}});
  ExpectCases({{"MJOURNAL->DRAMOUNT", Value("125.50")},
               {"MJOURNAL->DRPARTYNAME", Value("Ramesh Medical  ")},
               {"INWORDS(MJOURNAL->DRGROSS)",
                Value("Rupees  One Hundred Twenty Five and Paise  Fifty Only.")}});
}

TEST_F(AccountDocuments, TotalsInWords) {
  const std::vector<std::pair<std::vector<double>, const char*>> cases = {
      {{1500}, "Rupees  One Thousand Five Hundred Only."},
      {{10.29}, "Rupees  Ten and Paise  Twenty Nine Only."},
      {{10.57}, "Rupees  Ten and Paise  Fifty Seven Only."},
      {{10.58}, "Rupees  Ten and Paise  Fifty Eight Only."},
      {{0.5}, "Rupees  and Paise  Fifty Only."},
      {{0, 0}, "Rupees  Only."},
      // Rounded to paise before the split: .995 carries into the rupees.
      {{12.995}, "Rupees  Thirteen Only."},
      {{10.004, 0.002}, "Rupees  Ten and Paise  One Only."},
  };
  int n = 0;
  for (const auto& [amounts, words] : cases) {
    std::string mno = "J" + std::to_string(++n);
    for (double a : amounts) Line("Journaldetail", mno, 1, "Cr", a);
    Record({{"mno", Value(mno)}});
    EXPECT_EQ(Show(Resolve("INWORDS(JOURNAL->CRGROSS)")), Show(Value(words))) << mno;
  }
  // A document without lines has no total to word.
  Record({{"mno", Value("none")}});
  EXPECT_EQ(Show(Resolve("INWORDS(VOUCHER->CRGROSS)")), Show(Value()));
}

TEST_F(AccountDocuments, LookupsWithoutAKey) {
  // A Null number sends no statement: no party, no total, a zero balance.
  Record({{"mno", Null()}, {"SalesPersonNo", Null()}});
  ExpectCases({{"MONEY->CRPARTYNAME", Value()},
               {"INWORDS(MONEY->CRGROSS)", Value()},
               {"MONEY->CURRENTBAL", Value("0.00 Dr.")},
               {"MONEY->SALESPERSON", Value()}});
  EXPECT_EQ(TraceText(), "");
}

}  // namespace account_documents_test
}  // namespace qz::text::testing
