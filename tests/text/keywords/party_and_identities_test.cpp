// Keywords of the layout record, the party, bank copies, bill collections, identities and
// states, the GST figures of the product documents, advance tax, and the discount totals and
// party terms.
#include <gtest/gtest.h>

#include <optional>

#include "keyword_fixture.h"

namespace qz::text::testing {
namespace party_and_identities_test {

// These tests use the real later links, so a keyword the links do not know comes back as its own
// text.
class PartyAndIdentities : public LaterLinksFixture {
 protected:
  // The company row and party 20 carry blank-padded texts, and party 20 has a Null state, so the
  // tests can show which keywords trim and which print the stored text. Parties 30 and 31 are the
  // parties that accounts, salesperson and voucher lines name by code.
  PartyAndIdentities() {
    Company({{"name", Value("C")}, {"state", Value("Kerala ")}, {"statecode", Value(" 32 ")},
             {"IFSCCODE", Value(" BARB0THANEW ")}});
    Insert("party", {{"pcode", Value(20)}, {"pname", Value("Ramesh Medical   ")},
                     {"baccountNo", Value("610200100001")}, {"cdate", Date(2021, 3, 5)},
                     {"pancardno", Value("AAAPR1111A")}, {"statecode", Value(" 27 ")},
                     {"state", Null()}, {"creditdays", Value(" 30 ")}});
    Insert("party", {{"pcode", Value(30)}, {"pname", Value("Cash")}, {"pancardno", Value("PAN30")},
                     {"statecode", Value("29")}, {"state", Value("Karnataka")}});
    Insert("party", {{"pcode", Value(31)}, {"pname", Value("Bank")}, {"pancardno", Value("PAN31")}});
    Insert("StateMaster", {{"StateCode", Value("27")}, {"StateName", Value("Maharashtra")}});
    Insert("district", {{"districtno", Value(5)}, {"districtname", Value("Thane")}});
    // Party 20 becomes the context party row, which the PARTY name columns, PANNO and the BANKCOPY
    // names read.
    OpenParty(20);
  }
};

TEST_F(PartyAndIdentities, LayoutCaptionsAndLines) {
  // Layout fills the layout record's columns.
  Layout({{"INVOICEHEAD", Value("  TAX INVOICE  ")}, {"LINE1", Value("Subject to Thane")},
          {"PAGEBREAKLINECHAR", Value(" ")}, {"CHALLANDATE", Null()}});
  // INVOICEHEAD is trimmed, and PAGEBREAKLINECHAR, a single blank, trims to an empty string. A
  // Null column stays Null, and LINE16, which the links do not resolve, returns its own text.
  ExpectCases({{"DISTRIBUTIONPARAMETER->INVOICEHEAD", Value("TAX INVOICE")},
               {"distributionparameter->line1", Value("Subject to Thane")},
               {"DISTRIBUTIONPARAMETER->PAGEBREAKLINECHAR", Value("")},
               {"DISTRIBUTIONPARAMETER->CHALLANDATE", Null()},
               {"DISTRIBUTIONPARAMETER->RECORDNAME", Value("INV")},
               {"DISTRIBUTIONPARAMETER->LINE16", Value("DISTRIBUTIONPARAMETER->LINE16")}});
}

TEST_F(PartyAndIdentities, PartyColumns) {
  // Names are trimmed, the creation date prints day-month-year with dashes, the code prints as
  // text and the due days lose their blanks. PARTY->ACCOUNTO is the keyword that reads baccountNo;
  // PARTY->ACCOUNTNO is not known and comes back unchanged.
  ExpectCases({{"party->name", Value("Ramesh Medical")},
               {"PARTY->NAME ", Value("PARTY->NAME ")},  // a trailing blank makes a caption
               {"PARTY->ACCOUNTO", Value("610200100001")},
               {"PARTY->ACCOUNTNO", Value("PARTY->ACCOUNTNO")},
               {"PARTY->CREATIONDATE", Value("05-03-2021")},
               {"PARTY->PCODE", Value("20")},
               {"PARTY->STATE", Null()},
               {"party->duedays", Value("30")}});
}

TEST_F(PartyAndIdentities, BankCopy) {
  // Sno loses its leading zeros (0003 becomes 3) and BANKACCOUNT comes back Empty. Both the bank
  // name and the party name are the context party's trimmed name.
  Record({{"GROSS", Value(512.5)}, {"BANKACCOUNT", Value("0441")}, {"Sno", Value("0003")}});
  ExpectCases({{"bankcopy->gross", Value("512.50")},
               {"BANKCOPY->BANKACCOUNT", Value()},
               {"BANKCOPY->BANKNAME", Value("Ramesh Medical")},
               {"BANKCOPY->PARTYNAME", Value("Ramesh Medical")},
               {"BANKCOPY->SNO", Value("3")}});
}

TEST_F(PartyAndIdentities, BillCollection) {
  // Both adjustment lines of collection 9 are in mode C. TOTAL and CASHTOTAL are 1000 + 250.5 =
  // 1250.50, DDTOTAL is 0.00, and DISTOTAL is 10 because the Null discount adds nothing.
  Insert("billadjustment", {{"sno", Value(9)}, {"billgross", Value(1000.0)},
                            {"discount", Value(10.0)}, {"mop", Value("C")}});
  Insert("billadjustment", {{"sno", Value(9)}, {"billgross", Value(250.5)},
                            {"discount", Null()}, {"mop", Value("C")}});
  // Account and salesperson codes name party rows: 30 is Cash and 31 is Bank. Cheque account 99
  // has no row, the discount account is Null and district 8 has no row, and all three print an
  // empty string rather than a blank.
  Record({{"sno", Value(9)}, {"CashAccount", Value(30)}, {"ChequeAccount", Value(99)},
          {"DisAccount", Null()}, {"districtno", Value(8)}, {"Salespersonno", Value(31)}});
  ExpectCases({{"BILLCOLL->SRNO", Value("9")},
               {"BILLCOLL->CASHAC", Value("Cash")},
               {"BILLCOLL->CASHDD", Value("")},  // no such account
               {"BILLCOLL->DISAC", Value("")},   // no account named
               {"BILLCOLL->SALESMAN", Value("Bank")},
               {"BILLCOLL->HQTR", Value("")},
               {"BILLCOLL->TOTAL", Value("1250.50")},
               {"BILLCOLL->CASHTOTAL", Value("1250.50")},
               {"BILLCOLL->DDTOTAL", Value("0.00")},
               {"BILLCOLL->DISTOTAL", Value("10.00")},
               {"BILLCOLL->NOOFITEM", Num(2)}});
  // Collection 10 has no lines, so the totals print 0.00 and the count is the number 0.
  Record({{"sno", Value(10)}});
  ExpectCases({{"BILLCOLL->TOTAL", Value("0.00")},
               {"BILLCOLL->CASHTOTAL", Value("0.00")},
               {"BILLCOLL->DDTOTAL", Value("0.00")},
               {"BILLCOLL->DISTOTAL", Value("0.00")},
               {"BILLCOLL->NOOFITEM", Num(0)}});
}

TEST_F(PartyAndIdentities, CompanyAndPartyIdentities) {
  Record({{"pcode", Value(30)}});
  // COMPANY->STATENAMECODE joins the stored state and code untouched around a blank-dash-blank,
  // giving Kerala plus its blank, the dash, then the padded 32. COMPANY->STATECODE, by contrast,
  // is trimmed.
  ExpectCases({{"company->ifsccode", Value("BARB0THANEW")},
               {"COMPANY->IFSCCODE ", Value("COMPANY->IFSCCODE ")},
               {"COMPANY->STATENAMECODE", Value("Kerala  -  32 ")},
               {"COMPANY->STATECODE", Value("32")},
               // The party row's PAN, but the state of the party that the document names.
               {"PARTY->PANNO", Value("AAAPR1111A")},
               {"PARTY->STATECODE", Value("29")},
               {"PARTY->STATENAMECODE", Value("Karnataka - 29")}});
  // Party 20's state is Null and its code is padded, so the join gives the blank-dash-blank and
  // the padded code, and PARTY->STATECODE keeps the blanks.
  Record({{"pcode", Value(20)}});
  ExpectCases({{"PARTY->STATECODE", Value(" 27 ")}, {"PARTY->STATENAMECODE", Value(" -  27 ")}});
  // Party 99 has no row, so its state name is Empty.
  Record({{"pcode", Value(99)}});
  EXPECT_EQ(Show(Resolve("PARTY->STATENAME")), Show(Value()));
}

TEST_F(PartyAndIdentities, IdentitiesOfTheLinesParties) {
  // Both money lines are credit lines, for party 31 and then party 30. The first is used, and
  // party 31 has neither state nor code, so its join is a bare dash between blanks.
  for (int pcode : {31, 30})
    Insert("moneydetail", {{"mno", Value("M-1")}, {"pcode", Value(pcode)}, {"acctype", Value("Cr")}});
  Insert("Mjournaldetail", {{"mno", Value("MJ-1")}, {"pcode", Value(20)}, {"acctype", Value("Dr")}});
  // The voucher number's leading blanks do not stop its lines from being found.
  Record({{"mno", Value("  M-1")}});
  ExpectCases({{"MONEY->CRPARTYPANNO", Value("PAN31")},  // the first credit line
               {"MONEY->CRPARTYSTATENAMECODE", Value(" - ")},
               {"MONEY->DRPARTYPANNO", Value("MONEY->DRPARTYPANNO")}});
  // The manual journal has only a debit line, for party 20, whose padded state code prints as
  // stored. Asking for its credit party gives Empty.
  Record({{"mno", Value("MJ-1")}});
  ExpectCases({{"MJOURNAL->DRPARTYSTATECODE", Value(" 27 ")},
               {"MJOURNAL->CRPARTYPANNO", Value()}});  // no credit line
}

// Null discount amounts add nothing, so 1.5, and 100 + 50.5 = 150.5, come back as numbers. A sale
// without lines prints the text 0.00 instead.
TEST_F(PartyAndIdentities, DiscountTotalsOfTheSale) {
  Insert("saledetail", {{"invno", Value("S-1")}, {"discount3Amt", Value(1.5)}, {"discount4Amt", Value(100.0)}});
  Insert("saledetail", {{"invno", Value("S-1")}, {"discount3Amt", Null()}, {"discount4Amt", Value(50.5)}});
  // Leading blanks in the invoice number still find S-1's lines.
  Record({{"invno", Value("  S-1")}});
  ExpectCases({{"SALE->DIS3AMTTOTAL", Num(1.5)}, {"SALE->DIS4AMTTOTAL", Num(150.5)}});
  Record({{"invno", Value("S-2")}});
  ExpectCases({{"SALE->DIS3AMTTOTAL", Value("0.00")}, {"SALE->DIS4AMTTOTAL", Value("0.00")}});
}

class ProductGst : public LaterLinksFixture {
 protected:
  // The temp4 slots of S-1 show how a CGST total treats each kind of slot: full parts, an empty
  // string, an empty middle part and Null. S-1 also has a packing slip row so the PACKINGSLIP
  // prefix finds the same slots.
  ProductGst() {
    Insert("StateMaster", {{"StateCode", Value("27")}, {"StateName", Value("Maharashtra")}});
    Insert("party", {{"pcode", Value(31)}, {"pname", Value("Kalyan Depot")}});
    Insert("sale", {{"invno", Value("S-1")}, {"STATECODE", Value("27")}, {"DELIVERYPARTYCODE", Value(31)}});
    Insert("sale", {{"invno", Value("S-2")}, {"STATECODE", Value("99")}, {"DELIVERYPARTYCODE", Value(77)}});
    Insert("pack", {{"invno", Value("S-1")}, {"STATECODE", Value("99")}});
    // The CGST total reads string3 and takes the second part of each slot as its amount.
    Slot("S-1", "1000.00|QUZ|90.00|QUZ|9.00");
    Slot("S-1", "");
    Slot("S-1", "500.00|QUZ|45.50|QUZ|9.00");
    Slot("S-1", "1000.00|QUZ||QUZ|9.00");
    Slot("S-1", std::nullopt);
  }
  // A std::nullopt stores a Null string3. The other two strings are left empty, which is why the
  // SGST total here is 0.00.
  void Slot(const std::string& invno, std::optional<std::string> cgst) {
    Insert("temp4", {{"invno", Value(invno)}, {"string3", cgst ? Value(*cgst) : Null()},
                     {"string1", Value("")}, {"string2", Value("")}});
  }
};

TEST_F(ProductGst, SlotTotalsAndNamesOfTheDocumentRow) {
  // The GSTIN is the stored bstno. The state name is looked up by STATECODE in StateMaster, and
  // the delivery party's name by DELIVERYPARTYCODE in party.
  Record({{"invno", Value("S-1")}, {"bstno", Value("27AAA")}, {"STATECODE", Value("27")},
          {"DELIVERYPARTYCODE", Value(31)}});
  ExpectCases({{"SALE->CGSTTOTAL", Value("135.50")},  // 90 + 0 + 45.50 + 0 + nothing
               {"SALE->SGSTTOTAL", Value("0.00")},
               {"SALE->PARTYGSTIN", Value("27AAA")},
               {"SALE->PARTYSTATENAME", Value("Maharashtra")},
               {"SALE->DELIVERYPARTYNAME", Value("Kalyan Depot")},
               // The prefix names the sum's key column; a packing slip row has invno too.
               {"PACKINGSLIP->CGSTTOTAL", Value("135.50")}});
  // S-2 has no slots, and its codes have no rows. The total prints 0.00, the codes print as stored
  // (one text, one number), and both looked-up names come back Empty.
  Record({{"invno", Value("S-2")}, {"STATECODE", Value("99")}, {"DELIVERYPARTYCODE", Value(77)}});
  ExpectCases({{"SALE->CGSTTOTAL", Value("0.00")},
               {"SALE->PARTYSTATECODE", Value("99")},
               {"SALE->PARTYSTATENAME", Value()},
               {"SALE->DELIVERYPARTYCODE", Num(77)},
               {"SALE->DELIVERYPARTYNAME", Value()}});
  // A purchase and a credit note with no slots under their numbers also total 0.00.
  Record({{"sno", Value("P-1")}, {"creditno", Value("CN-1")}});
  ExpectCases({{"PURCHASE->IGSTTOTAL", Value("0.00")}, {"CREDIT->CGSTTOTAL", Value("0.00")}});
}

// A slot of one part has no second part to read, so the total fails to Empty and the failure is
// written to the trace file.
TEST_F(ProductGst, ASlotWithoutItsPartsIsNoTotal) {
  Slot("S-3", "90.00");
  Record({{"invno", Value("S-3")}});
  EXPECT_EQ(Show(Resolve("SALE->CGSTTOTAL")), Show(Value()));
  EXPECT_NE(TraceText().find("ResolveTemplateKeyword4 error"), std::string::npos);
}

class AdvanceTax : public LaterLinksFixture {
 protected:
  AdvanceTax() {
    // In these slots string2 carries IGST, string3 CGST and string1 SGST; the second part is the
    // amount and the third the percent. string4 is the product name and double1 the taxable
    // amount.
    Insert("product", {{"pno1", Value(1)}, {"prodpack", Value("30049099")}});
    Insert("StateMaster", {{"StateCode", Value("24")}, {"StateName", Value("Gujarat")}});
    Insert("money", {{"mno", Value("M-1")}, {"StateOfSupply", Value("24")}});
    Insert("money", {{"mno", Value("M-2")}, {"StateOfSupply", Value("")}});
    Insert("temp4", {{"invno", Value("M-1")}, {"string1", Value("")},
                     {"string2", Value("1000|QUZ|45.50|QUZ|9|QUZ|IGST Payable|QUZ|GST")},
                     {"string3", Value("")}, {"string4", Value("Paracip")},
                     {"double1", Value(1234.5)}, {"double2", Value(1.0)}});
    Insert("temp4", {{"invno", Value("M-3")}, {"string1", Value("100|QUZ|9")},
                     {"string3", Value("100|QUZ|9|QUZ|9")}, {"double1", Value(0.0)}});
  }
};

TEST_F(AdvanceTax, FiguresOfADocumentPaidInAdvance) {
  Record({{"mno", Value("M-1")}, {"isAdvancePayment", Value(1)}, {"StateOfSupply", Value("24")},
          {"AdvanceTaxAmount", Value(45.5)}});
  // TAXABLEAMT is formatted as text, the tax figures come back as numbers, and an empty slot gives
  // 0. The HSN is the prodpack of product 1.
  ExpectCases({{"MONEY->PRODUCT", Value("Paracip")},
               {"MONEY->PRODUCTHSN", Value("30049099")},
               {"MONEY->TAXABLEAMT", Value("1234.50")},
               {"MONEY->IGSTAMT", Num(45.5)},
               {"MONEY->IGSTPER", Num(9)},
               {"MONEY->CGSTAMT", Num(0)},
               {"MONEY->SGSTPER", Num(0)},
               {"MONEY->ADVANCETAXAMT", Num(45.5)},
               {"MONEY->STATEOFSUPPLY", Value("Gujarat")}});
  Record({{"mno", Value("M-3")}, {"isAdvancePayment", Value(1)}});
  // M-3's taxable amount of 0.0 prints 0.00. CGST reads 9 and 9 from the second and third parts of
  // string3, and SGST reads its amount from string1.
  ExpectCases({{"VOUCHER->TAXABLEAMT", Value("0.00")},
               {"VOUCHER->CGSTAMT", Num(9)},
               {"VOUCHER->CGSTPER", Num(9)},
               {"VOUCHER->SGSTAMT", Num(9)}});
  // A slot of two parts has no percent: the lookup fails.
  EXPECT_EQ(Show(Resolve("VOUCHER->SGSTPER")), Show(Value()));
  // Without a temp4 row the taxable amount is the number 0 rather than text, and the HSN is empty.
  Record({{"mno", Value("M-9")}, {"isAdvancePayment", Value(1)}});
  ExpectCases({{"MONEY->TAXABLEAMT", Num(0)}, {"MONEY->PRODUCTHSN", Value("")}});
}

TEST_F(AdvanceTax, ADocumentNotPaidInAdvance) {
  // A flag of 0 and a Null flag are treated alike: the tax figures become 0 and the HSN empty.
  // MONEY->PRODUCT still reads the slot, while VOUCHER->PRODUCT gives an empty string.
  for (const Value& flag : {Value(0), Null()}) {
    Record({{"mno", Value("M-1")}, {"isAdvancePayment", flag}});
    ExpectCases({{"MONEY->TAXABLEAMT", Num(0)},
                 {"MONEY->IGSTAMT", Num(0)},
                 {"MONEY->PRODUCTHSN", Value("")},
                 {"MONEY->PRODUCT", Value("Paracip")},  // read whatever the flag holds
                 {"VOUCHER->PRODUCT", Value("")}});
  }
  // A manual journal has no flag: its advance-tax row is read.
  Record({{"mno", Value("M-1")}});
  ExpectCases({{"MJOURNAL->IGSTAMT", Num(45.5)}, {"MJOURNAL->PRODUCT", Value("Paracip")}});
}

TEST_F(AdvanceTax, StateOfSupply) {
  // A Null state of supply gives an empty string, while M-2's empty-string code finds no state and
  // gives Empty.
  Record({{"mno", Value("M-1")}, {"StateOfSupply", Null()}});
  EXPECT_EQ(Show(Resolve("MONEY->STATEOFSUPPLY")), Show(Value("")));
  Record({{"mno", Value("M-2")}, {"StateOfSupply", Value("")}});  // a code no state has
  EXPECT_EQ(Show(Resolve("MONEY->STATEOFSUPPLY")), Show(Value()));
}

}  // namespace party_and_identities_test
}  // namespace qz::text::testing
