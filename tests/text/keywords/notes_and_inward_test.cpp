// Keywords of credit notes, replace-ins, debit notes, purchases, transfer-ins, challans, stock
// transfers and the stock adjustment documents.
#include <gtest/gtest.h>

#include "keyword_fixture.h"

namespace qz::text::testing {
namespace notes_and_inward_test {

class NotesAndInward : public LaterLinksFixture {
 protected:
  // Doctor 4 has a Null city. Representative 4 has an empty name, and party 22 names
  // representative 8, which has no row. Party 21 names district 9, which has no row. These gaps
  // produce the blank, Empty and Null results the tests expect.
  NotesAndInward() {
    Insert("doctor", {{"sno", Value(4)}, {"pname", Value(" Dr. Mehta ")}, {"CITY", Null()}});
    Insert("district", {{"districtno", Value(5)}, {"districtname", Value("Thane")}});
    Insert("msr", {{"msrno", Value(3)}, {"msrname", Value(" Anil ")}});
    Insert("msr", {{"msrno", Value(4)}, {"msrname", Value("")}});
    Insert("party", {{"pcode", Value(20)}, {"pname", Value("Ramesh")}, {"msrno", Value(3)},
                     {"partydistrict", Value(5)}});
    Insert("party", {{"pcode", Value(21)}, {"pname", Value("Suresh")}, {"msrno", Value(4)},
                     {"partydistrict", Value(9)}});
    Insert("party", {{"pcode", Value(22)}, {"pname", Value("Mahesh")}, {"msrno", Value(8)}});
    for (int pcode : {20, 21, 22}) Insert("debit", {{"creditno", Value(std::to_string(pcode))}, {"pcode", Value(pcode)}});
    Insert("Pcopymaster", {{"Pcopyno", Value("2")}, {"printcopy", Value("DUPLICATE")}});
    Insert("Pcopymaster", {{"Pcopyno", Value("3")}, {"printcopy", Null()}});
    // The party-district keywords read this context party row, not the document row, so the tests
    // switch to party 21 to get its missing district as a blank.
    OpenParty(20);
  }
};

TEST_F(NotesAndInward, NoteColumns) {
  // Record replaces the whole document row, so each call starts from only the columns it lists.
  Record({{"creditno", Value(" CN/12 ")}, {"HNAME", Value("  City Hospital  ")},
          {"amount", Value(0.0)}, {"CREDITdate", Date(2024, 3, 5)}, {"GROSS", Null()},
          {"Doctorno", Value(4)}, {"printcopy", Value(3)}});
  // The note number is trimmed on both sides but HNAME only on the right. A 0.0 amount prints 0.00
  // and dates print day/month/year. A Null gross stays Null, while its words come out Empty.
  ExpectCases({{"CREDIT->CREDITNO", Value("CN/12")},
               {"CREDIT->HNAME", Value("  City Hospital")},
               {"DEBIT->AMOUNT", Value("0.00")},
               {"CREDIT->CREDITDATE", Value("05/03/2024")},
               {"REPLACEIN->GROSS", Null()},
               {"INWORDS(CREDIT->GROSS)", Value()},  // no gross, no words
               {"CREDIT->DOCTORNO", Value("Dr. Mehta")},
               {"CREDIT->DOCTORCITY", Null()},
               // A copy without a caption prints the note's own copy number.
               {"CREDIT->COPYCOUNT", Num(3)},
               {"CREDIT->PARTYDISTRICT", Value("Thane")}});
  // Doctor 99 has no row, and printcopy here is the text 2 rather than a number.
  Record({{"creditno", Value("0012")}, {"Doctorno", Value(99)}, {"printcopy", Value("2")}});
  // Leading zeros are dropped, so 0012 prints as 12 for every note family. A text copy number
  // finds its DUPLICATE caption just as a number would. Both doctor keywords of a missing doctor
  // print a single blank.
  ExpectCases({{"REPLACEIN->CREDITNO", Value("12")},
               {"DEBIT->CREDITNO", Value("12")},
               {"CREDIT->DOCTORNO", Value(" ")},
               {"CREDIT->DOCTORPHONE1", Value(" ")},
               {"CREDIT->COPYCOUNT", Value("DUPLICATE")}});
  OpenParty(21);
  EXPECT_EQ(Show(Resolve("DEBIT->PARTYDISTRICT")), Show(Value(" ")));
}

// Only pcode is in the record, so the representative comes from the party named there and not from
// the context party row, which stays party 20 throughout.
TEST_F(NotesAndInward, DebitNoteRepresentative) {
  // The representative of the debit note's party, a blank when the name is empty, nothing when
  // the party has none.
  const std::vector<std::pair<int, Value>> cases = {
      {20, Value("Anil")}, {21, Value(" ")}, {22, Value()}, {99, Value()}};
  for (const auto& [pcode, name] : cases) {
    Record({{"pcode", Value(pcode)}});
    EXPECT_EQ(Show(Resolve("DEBIT->MSR")), Show(name)) << pcode;
  }
}

// The MRP values come from the detail row whose sno matches the document's. P-1 gives 10 x 12.5 =
// 125 billed, 2 x 12.5 = 25 free and 150 in all, as numbers rather than formatted text.
TEST_F(NotesAndInward, PurchaseColumnsAndMrpValues) {
  Insert("purchasedetail", {{"sno", Value("P-1")}, {"qtybilled", Value(10.0)},
                            {"qtyfree", Value(2.0)}, {"MRP", Value(12.5)}});
  Insert("TRANSFERINdetail", {{"sno", Value("TI-1")}, {"qtybilled", Value(4.0)},
                              {"qtyfree", Null()}, {"MRP", Value(10.0)}});
  Record({{"sno", Value("P-1")}, {"INVNO", Value("  INV/7  ")}, {"NOITEM", Value("0012")},
          {"GROSS", Value(1234.5)}, {"CASHDISCOUNTPER", Value(2.5)}, {"SALETAXPER", Value(12.0)},
          {"TAXNO", Value(5)}, {"ROUNDEDOFF", Value(-0.4)}});
  // Keyword matching ignores case, as purchase->invno shows. NOITEM loses its leading zeros, while
  // GROSS, the percents, TAXNO and ROUNDEDOFF get two decimals.
  ExpectCases({{"purchase->invno", Value("INV/7")},
               {"PURCHASE->NOITEM", Value("12")},
               {"PURCHASE->GROSS", Value("1234.50")},
               {"TRANSFERIN->CASHDISCOUNTPER", Value("2.50")},
               {"PURCHASE->SALETAXPER", Value("12.00")},
               {"PURCHASE->TAXNO", Value("5.00")},
               {"PURCHASE->ROUNDEDOFF", Value("-0.40")},
               {"TRANSFERIN->ROUNDEDOFF", Value("-0.40")},
               {"PURCHASE->MRPVALUE", Num(125)},
               {"PURCHASE->MRPFREEVALUE", Num(25)},
               {"PURCHASE->MRPTOTALVALUE", Num(150)},
               {"PURCHASE->PARTYDISTRICT", Value("Thane")}});
  // A Null free quantity counts 0: the billed value still counts in the total.
  Record({{"sno", Value("TI-1")}, {"NOITEM", Value(3.0)}, {"ROUNDEDOFF", Null()}});
  // TI-1 has 4 x 10 = 40 billed and a Null free quantity, so the total stays 40. A Null ROUNDEDOFF
  // stays Null for a purchase but comes back Empty for a transfer-in.
  ExpectCases({{"TRANSFERIN->MRPVALUE", Num(40)},
               {"TRANSFERIN->MRPTOTALVALUE", Num(40)},
               {"TRANSFERIN->NOITEM", Value("3")},
               {"PURCHASE->ROUNDEDOFF", Null()},
               {"TRANSFERIN->ROUNDEDOFF", Value()}});
  // P-9 has no detail row, so the MRP keywords print a single blank.
  Record({{"sno", Value("P-9")}});
  ExpectCases({{"PURCHASE->MRPVALUE", Value(" ")}, {"TRANSFERIN->MRPFREEVALUE", Value(" ")}});
}

TEST_F(NotesAndInward, InwardTotalsAndChallan) {
  Record({{"cgross", Value(1250.5)}, {"cnoofitem", Value(3)}, {"CASHDISCOUNTPER", Value(2.5)},
          {"TOTAL", Value(10500.0)}, {"NOFCASES", Value(4)}, {"ROUNDEDOFF", Value(-0.4)},
          {"gross", Value(1250.75)}, {"adjustment", Value(50.0)}, {"padjustment", Value(1250.75)}});
  // CGROSS keeps the stored 1250.5 without padding to two decimals. The words cover only the
  // rupees of the difference: 1250.75 - 50 = 1200.75 reads as one thousand two hundred. 1250.75 -
  // 1250.75 = 0 leaves just the leading blank and the Rupees Only ending.
  ExpectCases({{"TRANSFERIN->CGROSS", Value("1250.5")},
               {"PURCHASE->CNOITEMS", Value("3")},
               {"CHALLAN->CASHDISCOUNTPER", Value("2.50")},
               {"CHALLAN->TOTAL", Value("10500.00")},
               {"CHALLAN->NOFCASES", Value("4")},
               {"CHALLAN->ROUNDEDOFF", Value("-0.40")},
               {"INWORDS(CHALLAN->GROSS-CHALLAN->ADJUSTMENT)",
                Value(" One Thousand Two Hundred Rupees Only.")},
               {"INWORDS(CHALLAN->GROSS-CHALLAN->PADJUSTMENT)", Value(" Rupees Only.")},
               {"CHALLAN->PARTYDISTRICT", Value("Thane")}});
  // An empty case count prints as 0.
  Record({{"NOFCASES", Value("")}});
  EXPECT_EQ(Show(Resolve("CHALLAN->NOFCASES")), Show(Value("0")));
  OpenParty(21);
  EXPECT_EQ(Show(Resolve("CHALLAN->PARTYDISTRICT")), Show(Value(" ")));
  // CGROSS counts as a number keyword even though it resolves to text.
  EXPECT_TRUE(TemplateKeywordResolver(services).isNumberKeyword("TRANSFERIN->CGROSS"));
}

// Two identical rows for transfer 7 stand for its lines. The document row opened below holds
// TransferNo alone, so every other column must be read from the StockTransfer rows of that number.
TEST_F(NotesAndInward, StockTransferColumnsFromItsFirstLine) {
  Insert("StockTransfer", {{"TransferNo", Value(7)}, {"SDATE", Date(2024, 9, 2)},
                           {"FROMGNO", Value(" MAIN ")}, {"TOGNO", Value(" SHOP ")}});
  Insert("StockTransfer", {{"TransferNo", Value(7)}, {"SDATE", Date(2024, 9, 2)},
                           {"FROMGNO", Value(" MAIN ")}, {"TOGNO", Value(" SHOP ")}});
  // The stock printer passes the transfer numbers it prints, one column.
  doc.open(Db(), "select distinct TransferNo from StockTransfer where TransferNo in (?)",
           {Value(7)}, "transfers");
  // The number prints as text, the godown codes are trimmed, and SDATE prints day/month/year.
  ExpectCases({{"STOCKTRANSFER->TRANSFERNO", Value("7")},
               {"STOCKTRANSFER->FROMGNO", Value("MAIN")},
               {"STOCKTRANSFER->TOGNO", Value("SHOP")},
               {"STOCKTRANSFER->SDATE", Value("02/09/2024")}});
  // A record that holds the columns is read as it stands.
  Record({{"TRANSFERNO", Value(7)}, {"FROMGNO", Value(" G1 ")}, {"TOGNO", Null()},
          {"SDATE", Date(2024, 9, 3)}});
  // Columns already in the record are used, and a Null TOGNO stays Null.
  ExpectCases({{"STOCKTRANSFER->FROMGNO", Value("G1")},
               {"STOCKTRANSFER->TOGNO", Null()},
               {"STOCKTRANSFER->SDATE", Value("03/09/2024")}});
  // The record holds only TRANSFERNO 8, and there are no StockTransfer rows for 8, so FROMGNO
  // comes back Empty.
  Record({{"TRANSFERNO", Value(8)}});
  EXPECT_EQ(Show(Resolve("STOCKTRANSFER->FROMGNO")), Show(Value()));
}

// BREAKAGE, SURPLUS, HOLD, RELEASE and SHORTAGE all read the same document columns, so one record
// serves every prefix.
TEST_F(NotesAndInward, StockAdjustmentDocuments) {
  Record({{"invno", Value("00045")}, {"NOITEM", Value(3)}, {"amount", Value(0.0)},
          {"total", Value("n/a")}, {"gross", Value(2000.0)}, {"invdate", Date(2024, 9, 3)},
          {"REMARKS", Null()}});
  // A total that is not a number, n/a, prints 0.00 like a zero amount. The words of these
  // documents put Rupees first, followed by two blanks, unlike the challan's form with only an
  // ending.
  ExpectCases({{"BREAKAGE->INVNO", Value("45")},
               {"SURPLUS->NOITEM", Value("3")},
               {"HOLD->AMOUNT", Value("0.00")},
               {"HOLD->TOTAL", Value("0.00")},
               {"INWORDS(RELEASE->GROSS)", Value("Rupees  Two Thousand Only.")},
               {"SHORTAGE->INVDATE", Value("03/09/2024")},
               {"HOLD->REMARKS", Null()}});
  // A Null number and a Null gross both give Empty, and so do the gross's words.
  Record({{"invno", Null()}, {"gross", Null()}});
  ExpectCases({{"HOLD->INVNO", Value()}, {"INWORDS(HOLD->GROSS)", Value()}});
  // INVNO is not a number keyword, even though it prints without leading zeros; GROSS is.
  EXPECT_FALSE(TemplateKeywordResolver(services).isNumberKeyword("BREAKAGE->INVNO"));
  EXPECT_TRUE(TemplateKeywordResolver(services).isNumberKeyword("BREAKAGE->GROSS"));
}

}  // namespace notes_and_inward_test
}  // namespace qz::text::testing
