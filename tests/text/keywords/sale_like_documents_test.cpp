// Keywords of quotations, replace-outs, samples, company orders and sale orders.
#include <gtest/gtest.h>

#include "keyword_fixture.h"

namespace qz::text::testing {
namespace sale_like_documents_test {

class SaleLikeDocuments : public LaterLinksFixture {
 protected:
  // Party 20 has a blank print name and an MSR and a district that both have rows. Party 21 points
  // to an MSR and a district that have none. Every test starts with party 20 open.
  SaleLikeDocuments() {
    Company({{"name", Value("C")}, {"yearfrom", Date(2100, 4, 1)}});
    Insert("msr", {{"msrno", Value(3)}, {"msrname", Value(" Anil ")}});
    Insert("district", {{"districtno", Value(5)}, {"districtname", Value(" Thane ")}});
    Insert("party", {{"pcode", Value(12)}, {"pname", Value(" Suresh ")}});
    Insert("party", {{"pcode", Value(45)}, {"pname", Value("Cipla Distributors")}});
    // ReplaceOutCurrentBalanceIsANumber expects -1520.5, which is this credit opening with its
    // sign turned.
    Insert("party", {{"pcode", Value(20)}, {"pname", Value(" Ramesh Medical ")},
                     {"printname", Value("   ")}, {"msrno", Value(3)},
                     {"partydistrict", Value(5)}, {"dropening", Value(0.0)},
                     {"cropening", Value(1520.5)}});
    Insert("party", {{"pcode", Value(21)}, {"pname", Value("No Rows")}, {"msrno", Value(9)},
                     {"partydistrict", Value(9)}});
    OpenParty(20);
  }
};

TEST_F(SaleLikeDocuments, QuotationAndReplaceOutColumns) {
  Record({{"invno", Value(" Q/12 ")}, {"remarks", Value("  handle with care  ")},
          {"lrno", Value("  LR-9  ")}, {"taxno", Value("GST-7")}, {"noitem", Value(3.0)},
          {"gross", Value(1234.5)}, {"saletaxper", Value(12.0)},
          {"cashdiscountper", Value(2.5)}, {"roundedoff", Value(-0.4)},
          {"adjustment", Value(0.0)}, {"invdate", Date(2024, 7, 1)}, {"nofcases", Null()}});
  // Quotation and replace-out differ here. QUOTATION->REMARKS trims both sides, but
  // REPLACEOUT->REMARKS and both LRNO keywords trim only the right. TAXNO is read as a number, so
  // "GST-7" gives "0". Amounts print with two decimals, and INVDATE prints as dd/MM/yyyy.
  ExpectCases({
      {"quotation->invno", Value("Q/12")},
      {"QUOTATION->REMARKS", Value("handle with care")},
      {"REPLACEOUT->REMARKS", Value("  handle with care")},
      {"QUOTATION->LRNO", Value("  LR-9")},
      {"REPLACEOUT->LRNO", Value("  LR-9")},
      {"QUOTATION->TAXNO", Value("0")},
      {"REPLACEOUT->NOITEM", Value("3")},
      {"QUOTATION->GROSS", Value("1234.50")},
      {"QUOTATION->SALETAXPER", Value("12.00")},
      {"REPLACEOUT->CASHDISCOUNTPER", Value("2.50")},
      {"QUOTATION->ROUNDEDOFF", Value("-0.40")},
      {"REPLACEOUT->ADJUSTMENT", Value("0.00")},
      {"QUOTATION->INVDATE", Value("01/07/2024")},
      {"QUOTATION->NOFCASES", Value()},  // a Null count prints nothing
  });
  Record({{"invno", Value("0012")}});
  // The number is read as a number, so "0012" prints as "12" without its leading zeros.
  EXPECT_EQ(Show(Resolve("REPLACEOUT->INVNO")), Show(Value("12")));
}

TEST_F(SaleLikeDocuments, CashOrCredit) {
  // Codes 1 and 2 print captions with a leading blank. Any other code, or Null, prints nothing for
  // all three document kinds.
  const std::vector<std::pair<Value, Value>> cases = {
      {Value(1), Value(" CASH")}, {Value(2), Value(" CREDIT")}, {Value(3), Value()},
      {Value(0), Value()},        {Null(), Value()}};
  for (const auto& [type, caption] : cases) {
    Record({{"invoicetype", type}});
    for (const char* k : {"QUOTATION->INVOICETYPE", "REPLACEOUT->INVOICETYPE", "SAMPLE->INVOICETYPE"})
      EXPECT_EQ(Show(Resolve(k)), Show(caption)) << k << Show(type);
  }
}

TEST_F(SaleLikeDocuments, AmountsInWords) {
  // Gross alone is worded with paise and "Rupees" in front. Gross less adjustment drops the paise
  // and puts "Rupees" after the number: 1250.75 - 50 = 1200.75 gives " One Thousand Two Hundred
  // Rupees Only."
  struct Case {
    Value gross, adjustment;
    const char* words;      // INWORDS(QUOTATION->GROSS)
    const char* lessWords;  // INWORDS(QUOTATION->GROSS-QUOTATION->ADJUSTMENT)
  };
  // 10.29, 10.57 and 10.58 have no exact binary form, yet still give 29, 57 and 58 paise. A zero
  // amount leaves only "Rupees  Only."
  const std::vector<Case> cases = {
      {Value(125.0), Value(0.0), "Rupees  One Hundred Twenty Five Only.",
       " One Hundred Twenty Five Rupees Only."},
      {Value(125.5), Value(0.0), "Rupees  One Hundred Twenty Five and Paise  Fifty Only.",
       " One Hundred Twenty Five Rupees Only."},
      {Value(0.0), Value(0.0), "Rupees  Only.", " Rupees Only."},
      {Value(0.75), Value(0.0), "Rupees  and Paise  Seventy Five Only.", " Rupees Only."},
      {Value(10.29), Value(0.0), "Rupees  Ten and Paise  Twenty Nine Only.", " Ten Rupees Only."},
      {Value(10.57), Value(0.0), "Rupees  Ten and Paise  Fifty Seven Only.", " Ten Rupees Only."},
      {Value(10.58), Value(0.0), "Rupees  Ten and Paise  Fifty Eight Only.", " Ten Rupees Only."},
      {Value(1250.75), Value(50.0), "Rupees  One Thousand Two Hundred Fifty and Paise  Seventy Five Only.",
       " One Thousand Two Hundred Rupees Only."},
      {Value(1250.75), Value(1250.75),
       "Rupees  One Thousand Two Hundred Fifty and Paise  Seventy Five Only.", " Rupees Only."},
      // An adjustment above the gross leaves a negative amount, worded after " Minus".
      {Value(100.0), Value(150.5), "Rupees  One Hundred Only.", " Minus Fifty Rupees Only."},
      // A Null adjustment takes nothing off; a Null gross has no words.
      {Value(300.0), Null(), "Rupees  Three Hundred Only.", " Three Hundred Rupees Only."},
      {Null(), Value(5.0), nullptr, " Rupees Only."},
      // Rounded to paise before the split.
      {Value(12.995), Value(0.0), "Rupees  Thirteen Only.", " Thirteen Rupees Only."},
  };
  for (const auto& c : cases) {
    // padjustment holds the same value as adjustment, so both subtraction keywords share one
    // expected text.
    Record({{"gross", c.gross}, {"adjustment", c.adjustment}, {"padjustment", c.adjustment}});
    // A nullptr words entry stands for an empty Value, which is what a Null gross gives.
    Value words = c.words ? Value(c.words) : Value();
    EXPECT_EQ(Show(Resolve("INWORDS(QUOTATION->GROSS)")), Show(words)) << Show(c.gross);
    EXPECT_EQ(Show(Resolve("INWORDS(REPLACEOUT->GROSS)")), Show(words)) << Show(c.gross);
    EXPECT_EQ(Show(Resolve("INWORDS(QUOTATION->GROSS-QUOTATION->ADJUSTMENT)")),
              Show(Value(c.lessWords)))
        << Show(c.gross);
    EXPECT_EQ(Show(Resolve("INWORDS(QUOTATION->GROSS-QUOTATION->PADJUSTMENT)")),
              Show(Value(c.lessWords)))
        << Show(c.gross);
  }
  // A gross that is not a number cannot be worded.
  Record({{"gross", Value("n/a")}});
  EXPECT_EQ(Show(Resolve("INWORDS(SAMPLE->GROSS)")), Show(Value()));
}

TEST_F(SaleLikeDocuments, RepresentativeDistrictAndSalesperson) {
  // Salesperson 12 finds party 12, and its name is trimmed. MSR and district come from the open
  // party 20's msrno and partydistrict. SAMPLE->SALESPERSON prints a single blank even though
  // salespersonno matches party 12.
  Record({{"salespersonno", Value(12)}});
  ExpectCases({{"QUOTATION->SALESPERSON", Value("Suresh")},
               {"QUOTATION->MSR", Value("Anil")},
               {"REPLACEOUT->MSRNO", Value("Anil")},
               {"QUOTATION->PARTYDISTRICT", Value("Thane")},
               {"SAMPLE->HEADQTR", Value("Thane")},
               {"SAMPLE->PARTYDISTRICT", Value("Thane")},
               {"SAMPLE->SALESPERSON", Value(" ")}});
  // Codes without a row print a single blank.
  OpenParty(21);
  Record({{"salespersonno", Value(99)}});
  ExpectCases({{"QUOTATION->SALESPERSON", Value(" ")},
               {"QUOTATION->MSR", Value(" ")},
               {"REPLACEOUT->MSRNO", Value(" ")},
               {"REPLACEOUT->PARTYDISTRICT", Value(" ")},
               {"SAMPLE->HEADQTR", Value(" ")}});
}

TEST_F(SaleLikeDocuments, DiscountTotalsSumTheDocumentsOwnLines) {
  // Q-1's three quotation lines sum to 12.5 + 0 (the Null) + 7.25 = 19.75.
  Insert("Quotationdetail", {{"invno", Value("Q-1")}, {"discount", Value(12.5)}});
  Insert("Quotationdetail", {{"invno", Value("Q-1")}, {"discount", Null()}});
  Insert("Quotationdetail", {{"invno", Value("Q-1")}, {"discount", Value(7.25)}});
  Insert("sampledetail", {{"invno", Value("SM-1")}, {"discount", Value(3.0)}});
  // A sale invoice that bears the same numbers: its lines are not the quotation's or sample's.
  Insert("saledetail", {{"invno", Value("Q-1")}, {"discount", Value(500.0)}, {"discountrs", Value(0.0)}});
  Insert("saledetail", {{"invno", Value("Q-2")}, {"discount", Value(80.0)}, {"discountrs", Value(0.0)}});
  Insert("saledetail", {{"invno", Value("SM-2")}, {"discount", Value(80.0)}, {"discountrs", Value(0.0)}});
  // " Q-1", with its leading blank, still finds Q-1's lines. Q-2 and SM-2 have only sale lines, so
  // they total 0.00.
  const std::vector<std::tuple<std::string, Value, Value>> cases = {
      {"QUOTATION->DISCOUNTAMT", Value(" Q-1"), Value("19.75")},
      {"QUOTATION->DISCOUNTAMT", Value("Q-2"), Value("0.00")},
      {"SAMPLE->DISCOUNTAMT", Value("SM-1"), Value("3.00")},
      {"SAMPLE->DISCOUNTAMT", Value("SM-2"), Value("0.00")},
  };
  for (const auto& [keyword, invno, expected] : cases) {
    Record({{"invno", invno}});
    EXPECT_EQ(Show(Resolve(keyword)), Show(expected)) << keyword << Show(invno);
  }
}

TEST_F(SaleLikeDocuments, ReplaceOutCurrentBalanceIsANumber) {
  Record({{"invno", Value("1")}});
  // The balance comes back as a number (Num), not as formatted text, and isNumberKeyword agrees.
  EXPECT_EQ(Show(Resolve("REPLACEOUT->PARTYCURRENTBAL")), Show(Num(-1520.5)));
  EXPECT_TRUE(TemplateKeywordResolver(services).isNumberKeyword("REPLACEOUT->PARTYCURRENTBAL"));
}

TEST_F(SaleLikeDocuments, SampleColumnsQuantitiesAndParty) {
  // The two SM-1 lines give a quantity of 10 + 2.5 = 12.5.
  Insert("sampledetail", {{"invno", Value("SM-1")}, {"quantity", Value(10.0)},
                          {"freequantity", Value(2.0)}, {"repqty", Null()}});
  Insert("sampledetail", {{"invno", Value("SM-1")}, {"quantity", Value(2.5)},
                          {"freequantity", Value(0.0)}, {"repqty", Value(1.0)}});
  // A case count held as "0012" prints as "12", read as a number.
  Record({{"invno", Value("SM-1")}, {"lrno", Value("  LR/55  ")}, {"gross", Value(1234.5)},
          {"saletaxper", Value(5.0)}, {"roundedoff", Value(-0.4)}, {"nofcases", Value("0012")}});
  ExpectCases({
      {"SAMPLE->LRNO", Value("  LR/55")},
      {"SAMPLE->GROSS", Value("1234.50")},
      {"SAMPLE->SALETAXPER", Value("5.00")},
      {"SAMPLE->ROUNDEDOFF", Value("-0.40")},
      {"SAMPLE->NOFCASES", Value("12")},
      {"SAMPLE->QTY", Num(12.5)},
      // A Null replacement quantity counts 0 in its line: 2 + 0 + 0 + 1.
      {"SAMPLE->FREEQTY", Num(3)},
      {"SAMPLE->PARTYPRINTNAME", Value("Ramesh Medical")},  // the print name is blank
      {"SAMPLE->PARTYECC", Value()},                        // the party has no detail row
  });
  // Gross held as text is read up to its leading number: "12abc" gives 12.00 and "" gives 0.00,
  // but Null prints nothing. An empty case count prints "0".
  const std::vector<std::pair<Value, Value>> grosses = {
      {Value("12abc"), Value("12.00")}, {Value(""), Value("0.00")}, {Null(), Value()}};
  for (const auto& [gross, printed] : grosses) {
    Record({{"gross", gross}, {"nofcases", Value("")}});
    EXPECT_EQ(Show(Resolve("SAMPLE->GROSS")), Show(printed)) << Show(gross);
    EXPECT_EQ(Show(Resolve("SAMPLE->NOFCASES")), Show(Value("0")));
  }
  // A document number with no lines prints a single blank for QTY and FREEQTY, not 0.
  Record({{"invno", Value("none")}});
  ExpectCases({{"SAMPLE->QTY", Value(" ")}, {"SAMPLE->FREEQTY", Value(" ")}});
}

TEST_F(SaleLikeDocuments, CompanyOrderColumns) {
  Insert("companyorder", {{"sno", Value(5)}, {"salespersonno", Value(12)}});
  Insert("companyorder", {{"sno", Value(6)}, {"salespersonno", Value(45)}});
  // Party 45 now exists with an empty name; the second Record uses it as the salesperson.
  Db().execute("update party set pname='' where pcode=45");
  Record({{"sno", Value("0005")}, {"lrno", Value("  LR/55  ")}, {"header", Value("  Monthly  ")},
          {"gross", Null()}, {"lrdate", Date(2024, 3, 5)}, {"date", Date(2024, 3, 5)},
          {"salespersonno", Value(12)}});
  // "0005" prints as "5". LRNO trims both sides, but HEADER keeps its trailing blanks. A Null
  // gross stays Null.
  ExpectCases({{"COMPANYORDER->SNO", Value("5")},
               {"COMPANYORDER->LRNO", Value("LR/55")},
               {"COMPANYORDER->HEADER", Value("Monthly  ")},
               {"COMPANYORDER->GROSS", Null()},
               {"COMPANYORDER->LRDATE", Value("05/03/2024")},
               {"COMPANYORDER->DATE", Value("05/03/2024")},
               {"COMPANYORDER->SALESPERSONNO", Value("Suresh")}});
  // A Null lrdate prints as empty text. A salesperson whose party name is empty prints one blank.
  Record({{"lrdate", Null()}, {"salespersonno", Value(45)}});
  ExpectCases({{"COMPANYORDER->LRDATE", Value("")},
               {"COMPANYORDER->SALESPERSONNO", Value(" ")}});  // a salesperson without a name
  Record({{"salespersonno", Value(99)}});
  // A salesperson with no party row gives an empty Value here, where the quotation keywords print
  // a single blank.
  EXPECT_EQ(Show(Resolve("COMPANYORDER->SALESPERSONNO")), Show(Value()));
}

TEST_F(SaleLikeDocuments, SaleOrderQuantitiesSupplierAndSalesperson) {
  // The supplier comes from the order line's FactoryNo 3, through Factorymaster's Suppliercode 45,
  // to party 45's name.
  Insert("Factorymaster", {{"Sno", Value(3)}, {"Suppliercode", Value(45)}});
  Insert("orderindetail", {{"sno", Value(8)}, {"quantity", Value(10.0)}, {"FactoryNo", Value(3)}});
  Insert("orderindetail", {{"sno", Value(8)}, {"quantity", Value(2.5)}, {"FactoryNo", Value(3)}});
  Record({{"sno", Value(8)}, {"salespersonno", Value(12)},
          {"header", Value("  Urgent\r\nFirst lot ")}, {"total", Value(3000.0)}});
  ExpectCases({{"ORDERIN->SNO", Value("8")},
               {"ORDERIN->QTY", Num(12.5)},
               {"ORDERIN->SUPPLIER", Value("Cipla Distributors")},
               {"ORDERIN->SALESPERSONNO", Value("Suresh")},
               // The line break the header holds prints as two blanks, on the item's line.
               {"ORDERIN->HEADER", Value("Urgent  First lot ")},
               {"ORDERIN->TOTAL", Value("3000.00")}});
  // Order 9 has no lines and salesperson 99 has no party, so all three keywords print a single
  // blank.
  Record({{"sno", Value(9)}, {"salespersonno", Value(99)}});
  ExpectCases({{"ORDERIN->QTY", Value(" ")},
               {"ORDERIN->SUPPLIER", Value(" ")},
               {"ORDERIN->SALESPERSONNO", Value(" ")}});
}

}  // namespace sale_like_documents_test
}  // namespace qz::text::testing
