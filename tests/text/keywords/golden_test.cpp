// Every catalogue keyword resolved once against one document of its family.
#include <gtest/gtest.h>

#include "keyword_fixture.h"
#include "text/keywords/catalogue.h"

namespace qz::text::testing {
namespace {

class EveryKeyword : public KeywordFixture {
 protected:
  EveryKeyword() {
    Company({{"name", Value(" Shree Ganesh Pharma ")}, {"address1", Value("12, Station Road")},
             {"city", Value("Thane")}, {"state", Value("Maharashtra")},
             {"pincode", Value("400601")}, {"phone1", Value("022-2345678")},
             {"email", Value("accounts@shree.in")}, {"dlno", Value("DL 20B-123")},
             {"bstno", Value("27AABCS1234F1Z5")}, {"nature", Value("Wholesale Chemists")},
             {"prefix", Value("SG/")}, {"yearfrom", Date(2100, 4, 1)},
             {"yearto", Date(2101, 3, 31)}, {"Regno", Value(" R-77")}});
    Parameter({{"saledefpcode", Value(0)}});
    ctx.settings.userName = "ADMIN";
    Insert("party", {{"pcode", Value(20)}, {"pname", Value(" Ramesh Medical ")},
                     {"printname", Value("Ramesh Medical Stores")},
                     {"address1", Value("Shop 4, Market Yard")}, {"address2", Value("Kalyan")},
                     {"city", Value("Kalyan")}, {"pincode", Value("421301")},
                     {"phone1", Value("9820012345")}, {"DLNO", Value("MH-KLN-1")},
                     {"BSTNO", Value("27AAAPR1111A1Z1")}, {"state", Value("Maharashtra")},
                     {"msrno", Value(3)}, {"partydistrict", Value(5)},
                     {"Validupto1", Date(2026, 3, 5)}, {"FoodLicenceNo", Value("FL-9")},
                     {"dropening", Value(1200.0)}, {"cropening", Value(0.0)}});
    Insert("party", {{"pcode", Value(12)}, {"pname", Value("Suresh")}});
    Insert("partydetail", {{"pcode", Value(20)}, {"destination", Value("Kalyan Depot")},
                           {"BANKCITY", Value("Mumbai")}, {"PartyRankId", Value(1)}});
    Insert("msr", {{"msrno", Value(3)}, {"msrname", Value("Anil")}});
    Insert("district", {{"districtno", Value(5)}, {"districtname", Value("Thane")}});
    Insert("JobStatuSMaster", {{"SerialNo", Value(1)}, {"JobStatusTypeNo", Value(1)},
                               {"Name", Value("Gold")}});
    Insert("doctor", {{"sno", Value(4)}, {"pname", Value("Dr. Mehta")}, {"CITY", Value("Thane")}});
    Insert("Pcopymaster", {{"Pcopyno", Value("1")}, {"printcopy", Value("ORIGINAL")}});
    Insert("product", {{"pno1", Value(1)}, {"groupname", Value("TABLETS")}, {"weight", Value(0.2)}});
    Insert("stock", {{"pno1", Value(1)}, {"batchno", Value("B1")}, {"purchaserate", Value(70.0)},
                     {"netrate", Value(75.0)}});
    Columns header = {{"pcode", Value(20)}, {"invdate", Date(2024, 4, 5)},
                      {"duedate", Date(2024, 5, 5)}, {"type", Value("D")},
                      {"printcopy", Value(1)}, {"gross", Value(1234.56)}, {"total", Value(1180.0)},
                      {"amount", Value(1100.0)}, {"saletax", Value(54.0)},
                      {"saletaxper", Value(5.0)}, {"roundedoff", Value(0.44)},
                      {"camount", Value(250.5)}, {"cprodtax", Value(12.0)},
                      {"adjustment", Value(34.56)}, {"padjustment", Null()},
                      {"nofcases", Value(2)}, {"noitem", Value(1)}, {"invoicetype", Value(2)},
                      {"lrno", Value(" LR-9 ")}, {"transport", Value("VRL")},
                      {"remarks", Value("  Deliver by noon ")}, {"orderno", Value("PO-77")}};
    header.insert(header.end(), {{"SalesPersonno", Value(12)}, {"Doctorno", Value(4)}});
    Columns sale = header;
    sale.insert(sale.end(), {{"invno", Value("S-1")}, {"rmtime", Value::date(TimeSerial(17, 5, 0))},
                             {"phone1", Value("98200")}, {"OTHERADJ", Value(0.0)}});
    Insert("sale", sale);
    Columns tout = header;
    tout.push_back({"invno", Value("T-1")});
    Insert("transferout", tout);
    header.resize(header.size() - 2);  // a packing slip has no salesperson code and no doctor
    Columns pack = header;
    pack.insert(pack.end(), {{"invno", Value("00042")}, {"salesperson", Value(" Ravi ")},
                             {"con_inv", Value("S-1")}, {"con_InvTout", Value("T-1")}});
    Insert("pack", pack);
    for (const char* table : {"saledetail", "transferoutdetail", "packdetail"}) {
      std::string invno = std::string(table) == "saledetail" ? "S-1"
                          : std::string(table) == "packdetail" ? "00042" : "T-1";
      Insert(table, {{"invno", Value(invno)}, {"pno1", Value(1)}, {"batchno", Value("B1")},
                     {"quantity", Value(10.0)}, {"freequantity", Value(2.0)},
                     {"repqty", Value(1.0)}, {"mrp", Value(100.0)}, {"rate", Value(80.0)},
                     {"discount", Value(12.0)}});
    }
    Db().execute("update saledetail set discountrs=2, disfornet=1, NetRate=78, netamount=1100");
    Insert("RsCollectionDetail", {{"invno", Value("S-1")}, {"Invtype", Value("SALE")},
                                  {"Detail", Value("1 0 2")}, {"amtreceived", Value(1500.0)},
                                  {"amtrefund", Value(265.44)}, {"CAmount", Value(1234.56)},
                                  {"transdetail", Value("CASH")}});
    OpenParty(20);
  }

  std::string ResolveFamily(KeywordFamily family, int width) {
    std::string out;
    for (const KeywordEntry& e : FamilyKeywords(family))
      out += std::string(e.keyword) + " = " + Show(Resolve(std::string(e.keyword), width)) + "\n";
    return out;
  }
};

TEST_F(EveryKeyword, ResolvedAgainstOneDocumentOfEachFamily) {
  std::string out;
  Open("sale", "S-1");
  out += ResolveFamily(KeywordFamily::Company, 20);
  out += ResolveFamily(KeywordFamily::Rule, 20);
  out += ResolveFamily(KeywordFamily::Sale, 20);
  Open("transferout", "T-1");
  out += ResolveFamily(KeywordFamily::TransferOut, 20);
  Open("pack", "00042");
  out += ResolveFamily(KeywordFamily::PackingSlip, 20);
  EXPECT_TRUE(link->asked.empty());
  EXPECT_TRUE(test::MatchesGolden("text_keywords/every_keyword_one_document_each.golden", out));
}

}  // namespace
}  // namespace qz::text::testing
