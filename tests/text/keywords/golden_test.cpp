// Every catalogue keyword resolved once against one document of its kind, on rows whose columns
// are all filled: a keyword that prints nothing here is broken, not empty, and resolving the
// whole catalogue writes no trace line.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "base/convert.h"
#include "base/trace.h"
#include "keyword_fixture.h"
#include "text/keywords/catalogue.h"

namespace qz::text::testing {
namespace golden_test {

// Figures of the footer printer, named after what was asked, so that a line shows the call.
class NamedFigures : public KeywordFigures {
 public:
  // Returns text naming the requested total by its enum number and the document's invno. Each
  // golden line then shows which total was asked for and of which document, in place of a computed
  // figure.
  Value footerTotal(FooterTotal which, const TextRow& document, TextContext&) override {
    return Value("footer total " + std::to_string(static_cast<int>(which)) + " of " +
                 CStr(document.field("invno")));
  }
  // Echoes the kind and document number, so the golden line shows the call the case-count keyword
  // made.
  Value caseCountText(std::string_view kind, const std::string& number, TextContext&) override {
    return Value(std::string(kind) + " cases of " + number);
  }
  // Echoes the document number passed for the transfer-out MRP total.
  Value toutMrpValue(const std::string& number, TextContext&) override {
    return Value("MRP total of " + number);
  }
};

// Account-document header columns, the same for receipts, vouchers, journals and manual
// journals.
Columns AccountHeader(const std::string& mno, const std::string& mop) {
  // Every account document gets these columns. The number, bank and narration carry blanks so
  // trimming shows in the golden output; only mno and mop differ between tables.
  return {{"mno", Value(mno)},          {"mdate", Date(2024, 6, 10)},
          {"mop", Value(mop)},          {"mopdate", Date(2024, 6, 9)},
          {"MOPNO", Value(" 004512 ")}, {"MOPbank", Value("State Bank of India ")},
          {"MOPpay", Value("Thane Branch")}, {"narration", Value("  Against bill S-1  ")},
          {"noofitem", Value(2)},       {"numberd", Value(14)},
          {"cleardate", Date(2024, 6, 12)}, {"autoinc", Value(118)}};
}

// Fills one row of every document table and of each master those rows point to. All links go
// through keys chosen here, such as party 20, district 5, doctor 4 and product 1.
class EveryKeyword : public KeywordFixture {
 protected:
  EveryKeyword() {
    // The real later links answer the keywords of other families instead of giving them back. The
    // named figures make footer and case-count keywords print traceable text.
    services.next = std::make_shared<LaterKeywordLinks>();
    services.figures = std::make_shared<NamedFigures>();
    // The name, state, statecode and Regno carry blanks so the company rule of dropping only
    // leading blanks shows in the golden output.
    Company({{"name", Value(" Shree Ganesh Pharma ")}, {"nature", Value("Wholesale Chemists")},
             {"address1", Value("12, Station Road")}, {"address2", Value("Near Bus Depot")},
             {"city", Value("Thane")}, {"state", Value("Maharashtra ")},
             {"statecode", Value(" 27 ")}, {"pincode", Value("400601")},
             {"phone1", Value("022-2345678")}, {"phone2", Value("022-2345679")},
             {"phone3", Value("9821000001")}, {"faxno", Value("022-2345670")},
             {"email", Value("accounts@shree.in")}, {"WEBSITE", Value("www.shree.in")},
             {"TELEGRAM", Value("SHREEPHARMA")}, {"dlno", Value("DL 20B-123")},
             {"bstno", Value("27AABCS1234F1Z5")}, {"cstno", Value("CST-4411")},
             {"Regno", Value(" R-77")}, {"pancardno", Value("AABCS1234F")},
             {"adharno", Value("4567 8901 2345")}, {"bname", Value("Bank of Baroda")},
             {"baccountNo", Value("04410200001234")}, {"bbranchName", Value("Thane West")},
             {"bbranchcode", Value("0441")}, {"IFSCCODE", Value("BARB0THANEW")},
             {"prefix", Value("SG/")}, {"suffix", Value("/24-25")},
             {"yearfrom", Date(2100, 4, 1)}, {"yearto", Date(2101, 3, 31)}});
    Parameter({{"saledefpcode", Value(0)}});
    ctx.settings.userName = "ADMIN";
    // The layout row the caption keywords read.
    Layout(LayoutColumns());
    // The parties must exist before OpenParty(20) at the end of the constructor opens party 20.
    Parties();
    // The detail row of party 20. Its rank, organisation and service ids 1, 2 and 3 match the
    // JobStatuSMaster serials inserted below.
    Insert("partydetail", {{"pcode", Value(20)}, {"destination", Value("Kalyan Depot")},
                           {"BANKADD1", Value("Bank Lane")}, {"BANKADD2", Value("Kalyan West")},
                           {"BANKCITY", Value("Mumbai")}, {"BANKPINCODE", Value("400001")},
                           {"CADD1", Value("Shop 9")}, {"CADD2", Value("Agra Road")},
                           {"CCITY", Value("Kalyan")}, {"CPINCODE", Value("421301")},
                           {"PARTYRANGE", Value("Range II")}, {"ECC", Value(" AAAPR1111AXM001 ")},
                           {"DIVISION", Value("Kalyan Division")},
                           {"COMMISSIONERATE", Value("Thane Rural")}, {"PartyRankId", Value(1)},
                           {"PartyOrgId", Value(2)}, {"PartyServRetId", Value(3)}});
    // msrno 3 is the value stored on party 20.
    Insert("msr", {{"msrno", Value(3)}, {"msrname", Value("Anil")}});
    // District 5 is the district of party 20 and of the bill collection.
    Insert("district", {{"districtno", Value(5)}, {"districtname", Value("Thane")}});
    Insert("JobStatuSMaster", {{"SerialNo", Value(1)}, {"JobStatusTypeNo", Value(1)},
                               {"Name", Value("Gold")}});
    Insert("JobStatuSMaster", {{"SerialNo", Value(2)}, {"JobStatusTypeNo", Value(2)},
                               {"Name", Value("Chemists Association")}});
    Insert("JobStatuSMaster", {{"SerialNo", Value(3)}, {"JobStatusTypeNo", Value(3)},
                               {"Name", Value("Retired")}});
    // Doctor 4 is the Doctorno stored on the sale, the transfer-out and the credit note.
    Insert("doctor", {{"sno", Value(4)}, {"pname", Value("Dr. Mehta")},
                      {"ADDRESS1", Value("Clinic Road")}, {"ADDRESS2", Value("Naupada")},
                      {"CITY", Value("Thane")}, {"REGNO", Value("MMC-5521")},
                      {"SPECNAME", Value("Physician")}, {"QUALIFICATION", Value("MD")},
                      {"PHONE1", Value("9820099999")}});
    // The copy number is stored as text here, while the documents store printcopy as the number 1.
    Insert("Pcopymaster", {{"Pcopyno", Value("1")}, {"printcopy", Value("ORIGINAL")}});
    // Product 1 and the stock batch B1 match the pno1 and batchno of every sale-family detail
    // line.
    Insert("product", {{"pno1", Value(1)}, {"pname", Value("Paracip 500")},
                       {"groupname", Value("TABLETS")}, {"weight", Value(0.2)},
                       {"prodpack", Value("30049099")}});
    Insert("stock", {{"pno1", Value(1)}, {"batchno", Value("B1")}, {"purchaserate", Value(70.0)},
                     {"netrate", Value(75.0)}});
    // Code 27 is the state of the company, party 20 and the sale. Code 24 is the sale's delivery
    // state and the receipt's state of supply.
    Insert("StateMaster", {{"StateCode", Value("27")}, {"StateName", Value("Maharashtra")}});
    Insert("StateMaster", {{"StateCode", Value("24")}, {"StateName", Value("Gujarat")}});
    SaleDocuments();
    AccountDocuments();
    QuotationsAndNotes();
    InwardDocuments();
    OtherDocuments();
    // Party 20 is opened last, after Parties() has inserted it.
    OpenParty(20);
  }

  // Gives each of the 36 captions a blank on each side. With LINE1 to LINE15 and the page-break
  // character, the layout row has 52 columns.
  static Columns LayoutColumns() {
    Columns c;
    for (const char* name :
         {"BEFOREINVOICEHEAD", "INVOICEHEAD", "PARTYNAMEPRINT", "INVOICENOPRINT",
          "INVOICEDATEPRINT", "ORDERNOPRINT", "ORDERDATEPRINT", "CHALLANNOPRINT", "CHALLANDATE",
          "DLNOPRINT", "CSTPRINT", "BSTNOPRINT", "NOFCASESPRINT", "RDPERMITPRINT", "BANKPRINT",
          "THROUGHPRINT", "LRNOPRINT", "LRDATEPRINT", "FREIGHTPAIDPRINT", "ASMPRINT", "MSRPRINT",
          "PRIVATEMARKPRINT", "AMOUNTPRINT", "LESSDISCOUNTPRINT", "GRANDTOTALPRINT",
          "OTHERADJPRINT", "ROUNDEDOFFPRINT", "NETPAYABLEPRINT", "LASTLINE", "DISCOUNT1PRINT",
          "DISCOUNT2PRINT", "DISCOUNT3PRINT", "NETDISCVALUE", "REMARKSPRINT", "DISCOUNT4PRINT",
          "DISCOUNT5PRINT"})
      c.push_back({name, Value(std::string(" ") + name + " caption ")});
    for (int i = 1; i <= 15; ++i)
      c.push_back({"LINE" + std::to_string(i), Value("Line " + std::to_string(i) + " text")});
    c.push_back({"PAGEBREAKLINECHAR", Value("-")});
    return c;
  }

  // Party codes used by the documents: 20 is the document party, 12 the salesperson, 30 the cash
  // account and debit party, 31 the delivery and cheque party, and 45 the supplier and discount
  // account.
  void Parties() {
    // Party 20 fills every party column a keyword reads, with pname and statecode padded to show
    // trimming.
    Insert("party", {{"pcode", Value(20)}, {"pname", Value(" Ramesh Medical ")},
                     {"printname", Value("Ramesh Medical Stores")},
                     {"address1", Value("Shop 4, Market Yard")}, {"address2", Value("Kalyan")},
                     {"address3", Value("Near Station")}, {"city", Value("Kalyan")},
                     {"pincode", Value("421301")}, {"partydistrict", Value(5)},
                     {"state", Value("Maharashtra")}, {"statecode", Value(" 27 ")},
                     {"PLACEOFSUPPLY", Value("Kalyan")}, {"PLACEOFDELIVERY", Value("Bhiwandi")},
                     {"phone1", Value("9820012345")}, {"phone2", Value("0251-220011")},
                     {"phone3", Value("0251-220012")}, {"contactperson", Value("Ramesh Patil")},
                     {"BSTNO", Value("27AAAPR1111A1Z1")}, {"CSTNO", Value("CST-2020")},
                     {"DLNO", Value("MH-KLN-1")}, {"DLNO2", Value("MH-KLN-2")},
                     {"pancardno", Value("AAAPR1111A")}, {"Aadhaarno", Value("1234 5678 9012")},
                     {"bname", Value("Saraswat Bank")}, {"baccountNo", Value("610200100001")},
                     {"bbranchName", Value("Kalyan")}, {"bbranchcode", Value("0610")},
                     {"IFSCCODE", Value("SRCB0000061")}, {"msrno", Value(3)},
                     {"prefby", Value("Dr. Mehta")}, {"transport", Value("VRL Logistics")},
                     {"creditdays", Value(30)}, {"interestrate", Value(18.0)},
                     {"cdate", Date(2021, 3, 5)}, {"dropening", Value(1200.0)},
                     {"cropening", Value(0.0)}, {"Validupto1", Date(2026, 3, 5)},
                     {"Validupto2", Date(2027, 3, 5)}, {"FoodLicenceNo", Value("FL-9")}});
    Insert("party", {{"pcode", Value(12)}, {"pname", Value("Suresh")}});  // salesperson
    Insert("party", {{"pcode", Value(30)}, {"pname", Value("Cash Account")},
                     {"address1", Value("Head Office")}, {"address2", Value("Station Road")},
                     {"address3", Value("Ground Floor")}, {"CITY", Value("Thane")},
                     {"STATE", Value("Maharashtra")}, {"statecode", Value("27")},
                     {"PLACEOFSUPPLY", Value("Thane")}, {"PLACEOFDELIVERY", Value("Thane")},
                     {"pancardno", Value("AABCS1234F")}, {"Aadhaarno", Value("4567 8901 2345")},
                     {"dropening", Value(5000.0)}, {"cropening", Value(0.0)}});
    Insert("party", {{"pcode", Value(31)}, {"pname", Value("Kalyan Depot Stores")}});
    Insert("party", {{"pcode", Value(45)}, {"pname", Value("Cipla Distributors")}});
  }

  void SaleDocuments() {
    // One header is copied into the sale, transfer-out and packing-slip rows. Only the columns
    // appended to each copy tell the three apart.
    Columns header = {
        {"pcode", Value(20)}, {"invdate", Date(2024, 4, 5)}, {"orderdate", Date(2024, 4, 1)},
        {"challandate", Date(2024, 4, 4)}, {"lrdate", Date(2024, 4, 6)},
        {"duedate", Date(2024, 5, 5)}, {"type", Value("D")}, {"printcopy", Value(1)},
        {"gross", Value(1234.56)}, {"total", Value(1180.0)}, {"amount", Value(1168.0)},
        {"saletax", Value(54.0)}, {"saletaxper", Value(5.0)}, {"tot", Value(11.0)},
        {"totper", Value(1.0)}, {"cashdiscount", Value(23.36)}, {"cashdiscountper", Value(2.0)},
        {"cashdiscounton", Value(1168.0)}, {"paid", Value(500.0)}, {"frieght", Value(40.0)},
        {"prodwisetax", Value(54.0)}, {"prodwisediscount", Value(12.0)},
        {"roundedoff", Value(0.44)}, {"camount", Value(250.5)}, {"cprodtax", Value(12.0)},
        {"adjustment", Value(34.56)}, {"padjustment", Value(20.0)}, {"nofcases", Value(2)},
        {"noitem", Value(1)}, {"taxes", Value(1)}, {"extratot", Value(0)},
        {"extratotper", Value(0)}, {"taxno", Value(3)}, {"totaltax", Value(54)},
        {"numberd", Value(1)}, {"cproddiscount", Value(0)}, {"croundedoff", Value(0)},
        {"cgross", Value(0)}, {"cnoofitem", Value(0)}, {"masterdis", Value(0)},
        {"packno", Value("42")}, {"invoicetype", Value(2)}, {"lrno", Value(" LR-9 ")},
        {"transport", Value("VRL")}, {"challanno", Value("CH-31")},
        {"remarks", Value("  Deliver by noon ")}, {"bank", Value("SBI Thane")},
        {"address1", Value("Counter 2")}, {"address2", Value("Main Road")},
        {"rdpermit", Value("RP-5")}, {"orderno", Value("PO-77")}, {"sorderby", Value("Mahesh")},
        {"privatemark", Value("RM")}, {"mastertax", Value("GST")},
        {"bstno", Value("27AAAPR1111A1Z1")}, {"STATECODE", Value("27")},
        {"PLACEOFSUPPLY", Value("Maharashtra")}, {"STATECODESUPPLY", Value("27")},
        {"ADDRESSOFDELIVERY", Value("Godown 4, Bhiwandi")}, {"DELIVERYSTATE", Value("24")},
        {"DELIVERYPARTYCODE", Value(31)}, {"DELIVERYPARTYGSTIN", Value("24AAACD2222B1Z2")}};
    // Columns of sales and transfer-outs that packing slips lack, matching the census lists.
    Columns saleAndTout = {{"SalesPersonno", Value(12)}, {"Doctorno", Value(4)},
                           {"remarks2", Value("Fragile")}, {"HNAME", Value("City Hospital")},
                           {"WARD", Value("Ward 3")}, {"PDETAIL", Value("Bed 12")},
                           {"OTHERADJ", Value(5.0)}};
    Columns sale = header;
    sale.insert(sale.end(), saleAndTout.begin(), saleAndTout.end());
    // Sale-only columns and the sale number S-1.
    sale.insert(sale.end(),
                {{"invno", Value("S-1")}, {"RMdate", Date(2024, 4, 6)},
                 {"rmtime", Value::date(TimeSerial(17, 5, 0))},
                 {"invtime", Value::date(TimeSerial(10, 30, 0))},
                 {"IntimationDate", Date(2024, 4, 20)}, {"INTACTCASE", Value(1)},
                 {"NONINTACTCASE", Value(1)}, {"phone1", Value("98200")}, {"BOOKno", Value("B7")},
                 {"EXCISEVALUE", Value(0.0)}});
    Insert("sale", sale);
    Columns tout = header;
    tout.insert(tout.end(), saleAndTout.begin(), saleAndTout.end());
    tout.push_back({"invno", Value("T-1")});
    Insert("transferout", tout);
    // The packing slip's number "00042" has leading zeros. con_inv and con_InvTout point at the
    // sale S-1 and the transfer-out T-1.
    Columns pack = header;
    pack.insert(pack.end(), {{"invno", Value("00042")}, {"salesperson", Value(" Ravi ")},
                             {"con_inv", Value("S-1")}, {"con_InvTout", Value("T-1")}});
    Insert("pack", pack);
    // Each document of the sale family gets the same single line: 10 sold, 2 free and 1 replaced
    // at an MRP of 100 and a rate of 80.
    for (const auto& [table, invno] :
         std::vector<std::pair<std::string, std::string>>{
             {"saledetail", "S-1"}, {"transferoutdetail", "T-1"}, {"packdetail", "00042"}})
      Insert(table, {{"invno", Value(invno)}, {"pno1", Value(1)}, {"batchno", Value("B1")},
                     {"quantity", Value(10.0)}, {"freequantity", Value(2.0)},
                     {"repqty", Value(1.0)}, {"mrp", Value(100.0)}, {"rate", Value(80.0)},
                     {"discount", Value(12.0)}});
    // These columns are set after the insert. The update has no where clause, so it reaches every
    // saledetail row, and there is only the one for S-1.
    Db().execute("update saledetail set discountrs=2, disfornet=1, NetRate=78, netamount=1100, "
                 "discount3Amt=4.5, discount4Amt=2.25");
    Db().execute("update transferoutdetail set discountrs=1.5");
    // The collection row of S-1: 1500 received against its gross of 1234.56 leaves the 265.44
    // stored as refunded.
    Insert("RsCollectionDetail", {{"invno", Value("S-1")}, {"Invtype", Value("SALE")},
                                  {"Detail", Value("1 0 2 0 0 0 0 0 0")},
                                  {"DetailRefund", Value("0 0 2 1 0 1 0 0 0")},
                                  {"amtreceived", Value(1500.0)}, {"amtrefund", Value(265.44)},
                                  {"CAmount", Value(1234.56)}, {"transdetail", Value("CASH")}});
    // Tax lines of the sale, the packing slip and the transfer-out: CGST and SGST at 2.5%.
    for (const char* number : {"S-1", "00042", "T-1"})
      Insert("temp4", {{"invno", Value(number)}, {"string1", Value("1080.00|QUZ|27.00|QUZ|2.5")},
                       {"string2", Value("")}, {"string3", Value("1080.00|QUZ|27.00|QUZ|2.5")},
                       {"string5", Value("1080.00|QUZ|10.80|QUZ|1")},
                       {"string6", Value("1080.00|QUZ|5.00|QUZ|0.5")}, {"double1", Value(1080.0)},
                       {"double2", Value(1.0)}});
  }

  // Receipt, voucher, journal and manual journal, each with a debit line and a credit line that
  // balance, and advance-tax rows for three of them.
  void AccountDocuments() {
    // Each account table gets a different mop code from AccountHeader.
    Columns money = AccountHeader("M-1", "H");
    money.insert(money.end(),
                 {{"invtime", Value::date(TimeSerial(11, 45, 0))}, {"MRecno", Value("BR-221")},
                  {"SalesPersonNo", Value(12)}, {"isAdvancePayment", Value(1)},
                  {"AdvanceTaxAmount", Value(90.0)}, {"TaxPlanAdvance", Value("GST 18%")},
                  {"PlaceOfSupply", Value("Gujarat")}, {"ProductDescription", Value("Advance for tablets")},
                  {"StateOfSupply", Value("24")}});
    Insert("money", money);
    Columns voucher = AccountHeader("V-1", "C");
    voucher.insert(voucher.end(),
                   {{"isAdvancePayment", Value(1)}, {"AdvanceTaxAmount", Value(45.0)},
                    {"TaxPlanAdvance", Value("GST 18%")}, {"PlaceOfSupply", Value("Maharashtra")},
                    {"ProductDescription", Value("Advance to supplier")},
                    {"StateOfSupply", Value("27")}});
    Insert("voucher", voucher);
    Insert("journal", AccountHeader("J-1", "E"));
    // The manual journal alone gets ten remark columns.
    Columns mjournal = AccountHeader("MJ-1", "D");
    for (int i = 1; i <= 10; ++i)
      mjournal.push_back({"remarks" + std::to_string(i), Value(" Remark line " + std::to_string(i))});
    mjournal.insert(mjournal.end(),
                    {{"AdvanceTaxAmount", Value(18.0)}, {"TaxPlanAdvance", Value("GST 18%")},
                     {"PlaceOfSupply", Value("Maharashtra")},
                     {"ProductDescription", Value("Adjustment of advance")},
                     {"StateOfSupply", Value("27")}});
    Insert("Mjournal", mjournal);
    // Each document: a debit line of party 30 and a credit line of party 20 of 1500.75.
    for (const auto& [table, mno] : std::vector<std::pair<std::string, std::string>>{
             {"moneydetail", "M-1"}, {"voucherdetail", "V-1"}, {"Journaldetail", "J-1"}}) {
      // Party 30 is debited and party 20 credited the same 1500.75, so each document balances.
      Insert(table, {{"mno", Value(mno)}, {"pcode", Value(30)}, {"acctype", Value("Dr")},
                     {"dramount", Value(1500.75)}, {"cramount", Value(0.0)},
                     {"mdate", Date(2024, 6, 10)}});
      Insert(table, {{"mno", Value(mno)}, {"pcode", Value(20)}, {"acctype", Value("Cr")},
                     {"dramount", Value(0.0)}, {"cramount", Value(1500.75)},
                     {"mdate", Date(2024, 6, 10)}});
    }
    // The manual journal's lines are 100 on each side.
    Insert("mJOURNALdetail", {{"mno", Value("MJ-1")}, {"pcode", Value(30)},
                              {"acctype", Value("Dr")}, {"dramount", Value(100.0)},
                              {"cramount", Value(0.0)}});
    Insert("mJOURNALdetail", {{"mno", Value("MJ-1")}, {"pcode", Value(20)},
                              {"acctype", Value("Cr")}, {"dramount", Value(0.0)},
                              {"cramount", Value(100.0)}});
    // Advance-tax rows: IGST for the receipt (another state), CGST and SGST for the others.
    Insert("temp4", {{"invno", Value("M-1")}, {"string1", Value("")},
                     {"string2", Value("500|QUZ|90|QUZ|18|QUZ|IGST Payable|QUZ|GST 18%")},
                     {"string3", Value("")}, {"string4", Value("Paracip 500")},
                     {"double1", Value(500.0)}, {"double2", Value(1.0)}});
    // V-1 is 250 at 9% each for SGST and CGST, giving 22.5 each. MJ-1 is 100 at 9%, giving 9 each.
    for (const auto& [mno, onAmount, tax] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"V-1", "250", "22.5"}, {"MJ-1", "100", "9"}})
      Insert("temp4", {{"invno", Value(mno)},
                       {"string1", Value(onAmount + "|QUZ|" + tax + "|QUZ|9|QUZ|SGST Payable|QUZ|GST 18%")},
                       {"string2", Value("")},
                       {"string3", Value(onAmount + "|QUZ|" + tax + "|QUZ|9|QUZ|CGST Payable|QUZ|GST 18%")},
                       {"string4", Value("Paracip 500")}, {"double1", Value(Val(onAmount))},
                       {"double2", Value(1.0)}});
  }

  void QuotationsAndNotes() {
    // Header columns shared by the quotation and the replacement-out, several padded to show
    // trimming.
    Columns common = {{"pcode", Value(20)}, {"invdate", Date(2024, 7, 1)},
                      {"lrno", Value(" LR-12 ")}, {"orderdate", Date(2024, 6, 28)},
                      {"transport", Value(" VRL ")}, {"nofcases", Value(3)},
                      {"challanno", Value(" CH-40 ")}, {"challandate", Date(2024, 6, 30)},
                      {"amount", Value(2000.0)}, {"saletax", Value(240.0)},
                      {"saletaxper", Value(12.0)}, {"tot", Value(0.0)}, {"totper", Value(0.0)},
                      {"gross", Value(2125.5)}, {"cashdiscount", Value(40.0)},
                      {"cashdiscountper", Value(2.0)}, {"noitem", Value(2)},
                      {"paid", Value(0.0)}, {"total", Value(2000.0)}, {"taxes", Value(1)},
                      {"extratot", Value(0)}, {"extratotper", Value(0)},
                      {"lrdate", Date(2024, 7, 2)}, {"frieght", Value(25.5)},
                      {"remarks", Value("  Rates valid for 15 days ")}, {"taxno", Value("7")},
                      {"totaltax", Value(240)}, {"duedate", Date(2024, 7, 31)},
                      {"bank", Value(" HDFC Bank ")}, {"prodwisetax", Value(240.0)},
                      {"prodwisediscount", Value(40.0)}, {"address1", Value(" Site Office ")},
                      {"address2", Value(" Bhiwandi ")}, {"rdpermit", Value(" RP-9 ")},
                      {"orderno", Value(" ORD-3 ")}, {"roundedoff", Value(-0.4)},
                      {"packno", Value(" 0012 ")}, {"invoicetype", Value(1)},
                      {"adjustment", Value(125.5)}};
    // The quotation number keeps its leading blank, and OpenDocuments opens it with the same
    // padded key. The detail row is stored without the blank.
    Columns quotation = common;
    quotation.insert(quotation.end(),
                     {{"invno", Value(" Q/12")}, {"privatemark", Value(" QX ")},
                      {"cashdiscounton", Value(2000.0)}, {"masterdis", Value(2)},
                      {"mastertax", Value(" GST ")}, {"type", Value(" D ")},
                      {"padjustment", Value(25.5)}, {"salespersonno", Value(12)}});
    Insert("quotation", quotation);
    Insert("Quotationdetail", {{"invno", Value("Q/12")}, {"pno1", Value(1)},
                               {"quantity", Value(20.0)}, {"rate", Value(100.0)},
                               {"amount", Value(2000.0)}, {"discount", Value(40.0)}});
    Columns replaceout = common;
    // A numeric-looking number with leading zeros, like the packing slip's.
    replaceout.insert(replaceout.end(), {{"invno", Value("0012")}, {"numberd", Value(4)}});
    Insert("replaceout", replaceout);

    // Columns shared by credit notes, replacement-ins and debit notes, keyed by creditno.
    Columns note = {{"pcode", Value(20)}, {"creditdate", Date(2024, 3, 5)},
                    {"noofitem", Value(2)}, {"amount", Value(800.0)}, {"GROSS", Value(850.25)},
                    {"lessdiscount", Value(16.0)}, {"PRODTAX", Value(66.25)},
                    {"TOTALTAX", Value(66.25)}, {"TOTALTAXPER", Value(8.0)},
                    {"LESSDISCOUNTPER", Value(2.0)}, {"PRODTAXPER", Value(8.0)},
                    {"REMARKS", Value(" Damaged in transit ")}, {"PAID", Value(0.0)},
                    {"ADJUSTMENT", Value(0.0)}, {"REFNO", Value(" S-1 ")},
                    {"roundedoff", Value(0.25)}, {"NUMBERD", Value(3)}};
    // The credit note's number keeps blanks on both sides, and its doctor and hospital columns
    // match the sale's.
    Columns credit = note;
    credit.insert(credit.end(),
                  {{"creditno", Value(" CN/12 ")}, {"FREIGHT", Value(10.0)},
                   {"cashdiscounton", Value(800.0)}, {"cashdiscountPER", Value(1.0)},
                   {"cashdiscountAMT", Value(8.0)}, {"CLAIMdate", Date(2024, 3, 1)},
                   {"NOFCASES", Value(1)}, {"LRNO", Value(" LR-77 ")}, {"LRDATE", Date(2024, 3, 2)},
                   {"TRANSPORT", Value(" VRL ")}, {"PRIVATEMARK", Value(" CR ")},
                   {"HNAME", Value(" City Hospital ")}, {"WARD", Value(" Ward 3 ")},
                   {"PDETAIL", Value(" Bed 12 ")}, {"Doctorno", Value(4)}, {"printcopy", Value(1)},
                   {"address1", Value(" Counter 2 ")}, {"address2", Value(" Main Road ")}});
    Insert("credit", credit);
    Columns replacein = note;
    replacein.insert(replacein.end(),
                     {{"creditno", Value("0012")}, {"NOFCASES", Value(1)}, {"LRNO", Value(" LR-78 ")},
                      {"LRdate", Date(2024, 3, 3)}, {"TRANSPORT", Value(" VRL ")},
                      {"PRIVATEMARK", Value(" RI ")}});
    Insert("replacein", replacein);
    // Debit notes alone get a from and to date.
    Columns debit = note;
    debit.insert(debit.end(),
                 {{"Creditno", Value("0013")}, {"FROMDATE", Date(2024, 2, 1)},
                  {"TODATE", Date(2024, 2, 29)}});
    Insert("debit", debit);
    // The tax rows use the credit number with its blanks, as stored. 400 at 4% gives 16. The
    // replacement-in has no tax row.
    for (const char* number : {" CN/12 ", "0013"})
      Insert("temp4", {{"invno", Value(number)}, {"string1", Value("400.00|QUZ|16.00|QUZ|4")},
                       {"string2", Value("")}, {"string3", Value("400.00|QUZ|16.00|QUZ|4")}});
  }

  void InwardDocuments() {
    // Inward header columns shared by purchase, transfer-in and challan, each keyed by its own
    // sno.
    Columns inward = {
        {"pcode", Value(20)}, {"sdate", Date(2024, 8, 1)}, {"invno", Value(" INV/7 ")},
        {"invdate", Date(2024, 7, 30)}, {"CHALLANNO", Value(" DC-3 ")},
        {"CHALLANDATE", Date(2024, 7, 29)}, {"NOFCASES", Value(4)},
        {"DUEDATE", Date(2024, 8, 30)}, {"NOITEM", Value(1)}, {"TOTAL", Value(1250.0)},
        {"CASHDISCOUNTAMOUNT", Value(25.0)}, {"CASHDISCOUNTPER", Value(2.5)},
        {"CASHDISCOUNT", Value(25.0)}, {"SALETAXPER", Value(12.0)}, {"SALETAX", Value(150.0)},
        {"TOTPER", Value(0.0)}, {"TOT", Value(0.0)}, {"GROSS", Value(1375.75)},
        {"PAID", Value(0.0)}, {"TRANSPORT", Value(" Gati ")}, {"frieght", Value(30.0)},
        {"REMARKS", Value(" Received in good order ")}, {"LRNO", Value(" LR-55 ")},
        {"LRDATE", Date(2024, 7, 31)}, {"NOOFCASES", Value(4)},
        {"BEFOREfrieght", Value(1345.75)}, {"RDPERMITNO", Value(" RP-1 ")},
        {"TAXNO", Value(5)}, {"PRODTAX", Value(150.0)}, {"PRODDIS", Value(0.0)},
        {"PADJUSTMENT", Value(15.75)}, {"ADJUSTMENT", Value(50.0)}, {"INVAMT", Value(1375.75)},
        {"INVAMTOTHER", Value(0.0)}, {"CASHDISCOUNTON", Value(1250.0)},
        {"ROUNDEDOFF", Value(-0.4)}, {"NUMBERD", Value(2)}, {"OTHERADJ", Value(0.0)},
        {"EXCISEAMT", Value(0.0)}, {"cgross", Value(1250.5)}, {"cnoofitem", Value(1)},
        {"cproddiscount", Value(0.0)}, {"cprodtax", Value(150.0)}, {"camount", Value(1250.0)}};
    // The purchase alone gets the state, supply and delivery columns that the sale also has.
    Columns purchase = inward;
    purchase.insert(purchase.end(),
                    {{"sno", Value("P-1")}, {"bstno", Value("27AAAPR1111A1Z1")},
                     {"STATECODE", Value("27")}, {"PLACEOFSUPPLY", Value("Maharashtra")},
                     {"STATECODESUPPLY", Value("27")}, {"ADDRESSOFDELIVERY", Value("Main Godown")},
                     {"DELIVERYSTATE", Value("27")}, {"DELIVERYPARTYCODE", Value(31)},
                     {"DELIVERYPARTYGSTIN", Value("27AAACD2222B1Z2")}});
    Insert("purchase", purchase);
    Columns transferin = inward;
    transferin.push_back({"sno", Value("TI-1")});
    Insert("transferin", transferin);
    Columns challan = inward;
    challan.push_back({"sno", Value("C-1")});
    Insert("challan", challan);
    // One line: 10 billed and 2 free at an MRP of 12.5.
    for (const auto& [table, sno] : std::vector<std::pair<std::string, std::string>>{
             {"purchasedetail", "P-1"}, {"transferindetail", "TI-1"}})
      Insert(table, {{"sno", Value(sno)}, {"pno1", Value(1)}, {"qtybilled", Value(10.0)},
                     {"qtyfree", Value(2.0)}, {"MRP", Value(12.5)}});
    // Each inward document gets a tax row of 1250 at 6%, giving 75.
    for (const char* number : {"P-1", "C-1", "TI-1"})
      Insert("temp4", {{"invno", Value(number)}, {"string1", Value("1250.00|QUZ|75.00|QUZ|6")},
                       {"string2", Value("")}, {"string3", Value("1250.00|QUZ|75.00|QUZ|6")}});
    // Transfer 7 is the number the STOCKTRANSFER row is opened with. Both godown codes carry
    // blanks.
    Insert("StockTransfer", {{"TransferNo", Value(7)}, {"SDATE", Date(2024, 9, 2)},
                             {"FROMGNO", Value(" MAIN ")}, {"TOGNO", Value(" SHOP ")},
                             {"Pno1", Value(1)}, {"quantity", Value(5.0)}});
    // Numbers 101 to 105 are given in the same table order that OpenDocuments uses to open these
    // rows.
    int invno = 101;
    for (const char* table : {"Hold", "Release", "Shortage", "Surplus", "Breakage"})
      Insert(table, {{"invno", Value(invno++)}, {"invdate", Date(2024, 9, 3)},
                     {"pcode", Value(20)}, {"gross", Value(2000.0)}, {"noitem", Value(3)},
                     {"amount", Value(1900.0)}, {"total", Value(1950.5)}, {"paid", Value(0.0)},
                     {"REMARKS", Value(" Stock count ")}, {"CALCULATIONON", Value(" MRP ")}});
  }

  void OtherDocuments() {
    // NOFCASES is stored here as the text "0012", unlike the numeric case counts of other
    // documents.
    Insert("Sample", {{"invno", Value("SM-1")}, {"pcode", Value(20)},
                      {"invdate", Date(2024, 10, 1)}, {"lrno", Value(" LR/55 ")},
                      {"orderdate", Date(2024, 9, 28)}, {"transport", Value(" Safe Express ")},
                      {"nofcases", Value("0012")}, {"challanno", Value(" SC-1 ")},
                      {"challandate", Date(2024, 9, 30)}, {"amount", Value(0.0)},
                      {"saletax", Value(0.0)}, {"saletaxper", Value(5.0)}, {"tot", Value(0.0)},
                      {"totper", Value(0.0)}, {"gross", Value(1234.5)},
                      {"cashdiscount", Value(0.0)}, {"cashdiscountper", Value(0.0)},
                      {"noitem", Value(2)}, {"paid", Value(0.0)}, {"total", Value(1234.5)},
                      {"taxes", Value(0)}, {"extratot", Value(0)}, {"extratotper", Value(0)},
                      {"lrdate", Date(2024, 10, 2)}, {"frieght", Value(0.0)},
                      {"remarks", Value(" Doctor samples ")}, {"remarks2", Value(" Not for sale ")},
                      {"PROMOCYCLE", Value(" Cycle 3 ")}, {"taxno", Value(0)},
                      {"totaltax", Value(0)}, {"duedate", Date(2024, 10, 31)},
                      {"bank", Value(" none ")}, {"prodwisetax", Value(0.0)},
                      {"prodwisediscount", Value(0.0)}, {"address1", Value(" Clinic Road ")},
                      {"address2", Value(" Naupada ")}, {"rdpermit", Value(" - ")},
                      {"orderno", Value(" SO-4 ")}, {"roundedoff", Value(-0.4)},
                      {"privatemark", Value(" SM ")}, {"numberd", Value(1)},
                      {"cashdiscounton", Value(0)}, {"masterdis", Value(0)},
                      {"mastertax", Value(" NIL ")}, {"type", Value(" S ")},
                      {"invoicetype", Value(2)}});
    // The sample has two lines, with quantities 10 and 2.5.
    Insert("sampledetail", {{"invno", Value("SM-1")}, {"pno1", Value(1)}, {"quantity", Value(10.0)},
                            {"freequantity", Value(2.0)}, {"repqty", Value(0.5)},
                            {"discount", Value(15.5)}});
    Insert("sampledetail", {{"invno", Value("SM-1")}, {"pno1", Value(1)}, {"quantity", Value(2.5)},
                            {"freequantity", Value(0.0)}, {"repqty", Value(0.0)},
                            {"discount", Value(0.0)}});
    // Company order 5, with padded header, footer and narration text.
    Insert("companyorder", {{"sno", Value(5)}, {"pcode", Value(20)}, {"date", Date(2024, 3, 5)},
                            {"calculationon", Value(" Sales ")}, {"noofitem", Value(4)},
                            {"total", Value(5000.0)}, {"otheradj", Value(-25.5)},
                            {"gross", Value(4974.5)}, {"header", Value("  Monthly order  ")},
                            {"footer", Value("  Deliver by Friday  ")},
                            {"narration", Value(" April stock ")}, {"salespersonno", Value(12)},
                            {"saleeffectivedate", Date(2024, 3, 1)},
                            {"totalsalesday", Value(30)}, {"totalstockday", Value(15)},
                            {"lrno", Value(" LR/55 ")}, {"lrdate", Date(2024, 3, 6)},
                            {"transport", Value(" Gati ")}});
    // Bank copy 3. No value inserted here is reached by BANKCOPY->BANKACCOUNT, the single keyword
    // the test accepts as printing nothing.
    Insert("bankcopy", {{"Sno", Value(3)}, {"itemS", Value(4)}, {"CASES", Value(2)},
                        {"sdate", Date(2024, 11, 4)}, {"LRDATE", Date(2024, 11, 5)},
                        {"GROSS", Value(512.5)}, {"REMARKS", Value(" Documents through bank ")},
                        {"TRANSPORT", Value(" VRL ")}, {"PARTYBANK", Value(" Saraswat Bank ")},
                        {"ADD1", Value(" Bank Lane ")}, {"ADD2", Value(" Kalyan West ")},
                        {"BANKCITY", Value(" Kalyan ")}, {"LRNO", Value(" LR-90 ")}});
    // The header carries an embedded line break and leading blanks.
    Insert("orderin", {{"sno", Value(8)}, {"pcode", Value(20)}, {"date", Date(2024, 12, 2)},
                       {"salespersonno", Value(12)}, {"saleeffectivedate", Date(2024, 12, 1)},
                       {"calculationon", Value(" Stock ")}, {"noofitem", Value(2)},
                       {"total", Value(3000.0)}, {"otheradj", Value(0.0)},
                       {"gross", Value(3000.0)}, {"header", Value("  Urgent\r\nFirst lot ")},
                       {"footer", Value("  Thank you ")}, {"narration", Value("  Winter stock ")}});
    // Both order lines name factory 3, whose master row points at supplier party 45.
    Insert("orderindetail", {{"sno", Value(8)}, {"pno1", Value(1)}, {"quantity", Value(10.0)},
                             {"FactoryNo", Value(3)}});
    Insert("orderindetail", {{"sno", Value(8)}, {"pno1", Value(1)}, {"quantity", Value(2.5)},
                             {"FactoryNo", Value(3)}});
    Insert("Factorymaster", {{"Sno", Value(3)}, {"Suppliercode", Value(45)}});
    // The accounts 30, 31 and 45, salesperson 12, collector 20 and district 5 all match rows
    // inserted above.
    Insert("billcollection", {{"sno", Value(9)}, {"sdate", Date(2025, 1, 6)},
                              {"typedate", Date(2024, 12, 1)}, {"todate", Date(2024, 12, 31)},
                              {"CashAccount", Value(30)}, {"ChequeAccount", Value(31)},
                              {"DisAccount", Value(45)}, {"Salespersonno", Value(12)},
                              {"Collectedby", Value(20)}, {"districtno", Value(5)},
                              {"Billseries", Value(" A ")}});
    // The two bills total 1000 + 250.5 = 1250.5, with discounts of 10 + 2.5 = 12.5 and different
    // modes.
    Insert("billadjustment", {{"sno", Value(9)}, {"billgross", Value(1000.0)},
                              {"discount", Value(10.0)}, {"mop", Value("C")}});
    Insert("billadjustment", {{"sno", Value(9)}, {"billgross", Value(250.5)},
                              {"discount", Value(2.5)}, {"mop", Value("D")}});
  }

  // The document row of each object word, opened as its printer passes it.
  void OpenDocuments() {
    // docs[word] creates the map entry on first use. The row is then opened with a single bound
    // key, and the object word is passed on to open.
    auto open = [this](const std::string& word, const std::string& sql, const Value& key) {
      docs[word].open(Db(), sql, {key}, word);
    };
    // SALE must be opened, since DocumentOf falls back to it for every keyword without a known
    // object word.
    open("SALE", "select * from sale where invno=?", Value("S-1"));
    open("TRANSFEROUT", "select * from transferout where invno=?", Value("T-1"));
    open("PACKINGSLIP", "select * from pack where invno=?", Value("00042"));
    open("MONEY", "select * from money where mno=?", Value("M-1"));
    open("VOUCHER", "select * from voucher where mno=?", Value("V-1"));
    open("JOURNAL", "select * from journal where mno=?", Value("J-1"));
    open("MJOURNAL", "select * from Mjournal where mno=?", Value("MJ-1"));
    open("QUOTATION", "select * from quotation where invno=?", Value(" Q/12"));
    open("REPLACEOUT", "select * from replaceout where invno=?", Value("0012"));
    open("CREDIT", "select * from credit where creditno=?", Value(" CN/12 "));
    open("REPLACEIN", "select * from replacein where creditno=?", Value("0012"));
    open("DEBIT", "select * from debit where creditno=?", Value("0013"));
    open("PURCHASE", "select * from purchase where sno=?", Value("P-1"));
    open("TRANSFERIN", "select * from transferin where sno=?", Value("TI-1"));
    open("CHALLAN", "select * from challan where sno=?", Value("C-1"));
    // The stock printer passes the list of transfer numbers it prints.
    open("STOCKTRANSFER", "select distinct TransferNo from StockTransfer where TransferNo in (?)",
         Value(7));
    open("SAMPLE", "select * from Sample where invno=?", Value("SM-1"));
    open("COMPANYORDER", "select * from companyorder where sno=?", Value(5));
    // Same table order and numbers as the insert loop, so HOLD gets 101 and BREAKAGE gets 105.
    int invno = 101;
    for (const char* table : {"HOLD", "RELEASE", "SHORTAGE", "SURPLUS", "BREAKAGE"})
      open(table, std::string("select * from ") + table + " where invno=?", Value(invno++));
    open("BANKCOPY", "select * from bankcopy where Sno=?", Value(3));
    open("ORDERIN", "select * from orderin where sno=?", Value(8));
    open("BILLCOLL", "select * from billcollection where sno=?", Value(9));
  }

  // The document row a keyword is resolved against: that of its object word; the sale for the
  // company, party, layout and rule keywords.
  const TextRow& DocumentOf(std::string_view keyword) {
    // Strips the eight-character prefix, so "INWORDS(JOURNAL->CRGROSS)" leaves "JOURNAL->CRGROSS)"
    // and its word is JOURNAL.
    if (keyword.rfind("INWORDS(", 0) == 0) keyword.remove_prefix(8);
    size_t arrow = keyword.find("->");
    // A keyword with no arrow, such as DASH, finds no word and falls back below.
    auto it = arrow == std::string_view::npos ? docs.end()
                                              : docs.find(std::string(keyword.substr(0, arrow)));
    // Words with no opened row, such as COMPANY, PARTY or a layout word, also use the sale.
    // docs.at throws if SALE was never opened.
    return it == docs.end() ? docs.at("SALE") : it->second;
  }

  // Opened document rows keyed by upper-case object word. They are filled by OpenDocuments and
  // read by DocumentOf.
  std::map<std::string, TextRow> docs;
};

TEST_F(EveryKeyword, ResolvedAgainstOneDocumentOfEachFamilyWithoutATraceLine) {
  // Must run before DocumentOf is used.
  OpenDocuments();
  // A missing row would leave every keyword of that word empty, so the test stops here rather than
  // blaming the keywords.
  for (const auto& [word, row] : docs) ASSERT_TRUE(row.hasRow()) << word;
  // Snapshot of the trace file before resolving, compared after the loop.
  const std::string trace = test::ReadFile(TraceFilePath());

  std::string out;
  std::set<std::string> nothing;  // keywords that printed nothing
  size_t count = 0;
  // Walks every family in catalogue order. The golden file is written in that order, so reordering
  // the catalogue changes it.
  for (KeywordFamily family : AllKeywordFamilies()) {
    for (const KeywordEntry& e : FamilyKeywords(family)) {
      std::string keyword(e.keyword);
      Value v = ResolveTemplateKeyword(keyword, 20, DocumentOf(keyword), ctx, services);
      out += keyword + " = " + Show(v) + "\n";
      // Only a missing value or empty text counts as nothing; a single blank or "0.00" counts as
      // printed.
      if (v.isMissing() || (v.isText() && v.text().empty())) nothing.insert(keyword);
      ++count;
    }
  }
  // 1438 entries across all families, 377 of which are the five first-link families counted by the
  // census test.
  EXPECT_EQ(count, 1438u);
  // An unchanged file means no keyword's look-up failed.
  EXPECT_EQ(test::ReadFile(TraceFilePath()), trace) << "resolving the catalogue traced a failure";
  // The one keyword that has no source.
  EXPECT_EQ(nothing, std::set<std::string>{"BANKCOPY->BANKACCOUNT"});
  // Compares every "keyword = value" line at once with the stored golden output.
  EXPECT_TRUE(test::MatchesGolden("text_keywords/every_keyword_one_document_each.golden", out));
}

}  // namespace golden_test
}  // namespace qz::text::testing
