// The later links' catalogue against the keyword lists of their families: every listed keyword
// is in its family, and the family holds nothing else. Lists are kept as the families document
// them: shared suffixes under each prefix, in the order they are tested.
#include <gtest/gtest.h>

#include <set>

#include "keyword_fixture.h"
#include "text/keywords/catalogue.h"

namespace qz::text::testing {
namespace census_later_families_test {

// Numbered("LINE", 15) gives LINE1 to LINE15, the stem followed by 1 through count. A count of
// zero or less gives an empty list.
Names Numbered(const std::string& stem, int count) {
  Names out;
  for (int i = 1; i <= count; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

// ---- Account documents.
const Names kAccountHeader = {"MNO",      "MDATE",     "MOP",       "MOPDATE",
                              "MOPNO",    "MOPBANK",   "MOPPAY",    "NARRATION",
                              "NOOFITEM", "NUMBERD",   "CLEARDATE", "AUTOINC"};
// The seven suffixes of one side of an account line, under "DR" or "CR". AccountKeywords puts the
// document prefix in front of them.
Names LineSide(const std::string& side) {
  return Prefixed(side, {"PARTYNAME", "PARTYADDRESS1", "PARTYADDRESS2", "PARTYADDRESS3",
                         "PARTYCITY", "PARTYSTATE", "AMOUNT"});
}
// The 12 header keywords, 7 for each side and the two INWORDS totals make 28 for every account
// document. Money adds 4 for 32, Voucher adds 1 for 29, Journal adds 2 for 30, and the manual
// journal adds REMARKS1 to REMARKS10 for 38.
Names AccountKeywords(const std::string& word) {
  const std::string p = word + "->";
  return Join({Prefixed(p, kAccountHeader), Prefixed(p, LineSide("DR")),
               Prefixed(p, LineSide("CR")),
               {"INWORDS(" + p + "CRGROSS)", "INWORDS(" + p + "DRGROSS)"}});
}

// ---- Quotations and replace-outs.
const Names kSaleLikeShared = {
    "INVNO",       "INVDATE",     "LRNO",    "ORDERDATE",   "TRANSPORT",        "NOFCASES",
    "CHALLANNO",   "CHALLANDATE", "AMOUNT",  "SALETAX",     "SALETAXPER",       "TOT",
    "TOTPER",      "GROSS",       "CASHDISCOUNT", "CASHDISCOUNTPER", "NOITEM",  "PAID",
    "TOTAL",       "TAXES",       "EXTRATOT", "EXTRATOTPER", "LRDATE",          "FRIEGHT",
    "REMARKS",     "TAXNO",       "TOTALTAX", "DUEDATE",     "BANK",            "PRODWISETAX",
    "PRODWISEDISCOUNT", "ADDRESS1", "ADDRESS2", "RDPERMIT",  "ORDERNO",         "ROUNDEDOFF"};
// With the 36 shared suffixes above, these 13 party suffixes build quotations to 65 (adding 8, 3
// INWORDS forms, 3 and 2) and replace-outs to 60 (adding 4, 2, 2 and 3).
const Names kSaleLikeParty = {"PARTYNAME",      "PARTYADDRESS1", "PARTYADDRESS2",
                              "PARTYADDRESS3",  "PARTYCITY",     "PARTYPINCODE",
                              "PARTYPHONE1",    "PARTYDLNO",     "PARTYCSTNO",
                              "PARTYBSTNO",     "PARTYTRANSPORT", "PARTYBANK",
                              "PARTYCONTACTPERSON"};

// ---- Notes.
const Names kNoteHeader = {"CREDITNO",    "CREDITDATE", "NOOFITEM",        "AMOUNT",
                           "GROSS",       "LESSDISCOUNT", "PRODTAX",       "TOTALTAX",
                           "TOTALTAXPER", "LESSDISCOUNTPER", "PRODTAXPER", "REMARKS",
                           "PAID",        "ADJUSTMENT", "REFNO",           "ROUNDEDOFF"};
// The 16 note header suffixes and these 15 party suffixes are shared by credit, replace-in and
// debit notes, which reach 59, 39 and 37 with each note's own additions.
const Names kNoteParty = {"PARTYNAME",  "PARTYADDRESS1", "PARTYADDRESS2", "PARTYADDRESS3",
                          "PARTYCITY",  "PARTYPINCODE",  "PARTYPHONE1",   "PARTYDLNO",
                          "PARTYCSTNO", "PARTYBSTNO",    "PARTYTRANSPORT", "PARTYBANK",
                          "PARTYCONTACTPERSON", "PARTYREFBY", "PARTYPRINTNAME"};
// The eight doctor suffixes are listed only under credit notes.
const Names kDoctor = {"DOCTORNO",    "DOCTORADDRESS1", "DOCTORADDRESS2",      "DOCTORCITY",
                       "DOCTORREGNO", "DOCTORSPECNAME", "DOCTORQUALIFICATION", "DOCTORPHONE1"};

// ---- Purchases, transfer-ins and challans.
const Names kInwardColumns = {
    "SNO",        "INVNO",          "SDATE",     "INVDATE",      "CHALLANNO",  "CHALLANDATE",
    "NOFCASES",   "DUEDATE",        "NOITEM",    "TOTAL",        "CASHDISCOUNTAMOUNT",
    "CASHDISCOUNTPER", "CASHDISCOUNT", "SALETAXPER", "SALETAX",  "TOTPER",     "TOT",
    "GROSS",      "PAID",           "TRANSPORT", "FRIEGHT",      "REMARKS",    "LRNO",
    "LRDATE",     "NOOFCASES",      "BEFOREFRIEGHT", "RDPERMITNO", "TAXNO",    "PRODTAX",
    "PRODDIS",    "PADJUSTMENT",    "ADJUSTMENT", "INVAMT",      "INVAMTOTHER",
    "CASHDISCOUNTON", "ROUNDEDOFF", "NUMBERD",   "OTHERADJ",     "EXCISEAMT"};
// Together with the 39 inward columns and three INWORDS forms, these 15 party suffixes make 57 for
// challans. Purchases and transfer-ins also list three MRP values, reaching 60. Samples reuse
// these party suffixes too.
const Names kInwardParty = {"PARTYDISTRICT", "PARTYNAME",     "PARTYADDRESS1", "PARTYADDRESS2",
                            "PARTYADDRESS3", "PARTYCITY",     "PARTYPINCODE",  "PARTYPHONE1",
                            "PARTYDLNO",     "PARTYCSTNO",    "PARTYBSTNO",    "PARTYTRANSPORT",
                            "PARTYBANK",     "PARTYCONTACTPERSON", "PARTYREFBY"};
// Three forms: the gross alone, and the gross less ADJUSTMENT or less PADJUSTMENT, with the same
// document word on both sides of the minus.
Names InwardWords(const std::string& word) {
  return {"INWORDS(" + word + "->GROSS)",
          "INWORDS(" + word + "->GROSS-" + word + "->ADJUSTMENT)",
          "INWORDS(" + word + "->GROSS-" + word + "->PADJUSTMENT)"};
}
// The order follows the families' own listing: columns, MRP values, words, then party.
Names InwardKeywords(const std::string& word) {
  const std::string p = word + "->";
  return Join({Prefixed(p, kInwardColumns),
               Prefixed(p, {"MRPVALUE", "MRPFREEVALUE", "MRPTOTALVALUE"}), InwardWords(word),
               Prefixed(p, kInwardParty)});
}

// ---- GST of the product documents.
const Names kGstTotals = {"CGSTTOTAL", "SGSTTOTAL", "IGSTTOTAL"};
// The three GST totals appear under eight documents, and these 12 supply suffixes under four of
// them: sale, purchase, packing slip and transfer-out. With sale's two cess totals that gives 24 +
// 48 + 2 = 74 for ProductGst.
const Names kSupply = {"PARTYGSTIN",        "PARTYSTATECODE",    "PARTYSTATENAME",
                       "PLACEOFSUPPLY",     "STATECODESUPPLY",   "STATECODESUPPLYNAME",
                       "ADDRESSOFDELIVERY", "DELIVERYSTATE",     "DELIVERYSTATENAME",
                       "DELIVERYPARTYCODE", "DELIVERYPARTYNAME", "DELIVERYPARTYGSTIN"};

// ---- Advance tax; identities of the parties of account-document lines.
const Names kAdvanceTax = {"PRODUCT",       "PRODUCTHSN",     "TAXABLEAMT",     "CGSTPER",
                           "CGSTAMT",       "IGSTPER",        "IGSTAMT",        "SGSTPER",
                           "SGSTAMT",       "ADVANCETAXAMT",  "TAXPLANADVANCE", "PLACEOFSUPPLY",
                           "PRODUCTDESCRIPTION", "STATEOFSUPPLY"};
// Six identity suffixes under each of the seven party prefixes of account lines make 42 of the 58
// Identity keywords. The party and company keywords supply the other 16.
const Names kLineIdentity = {"PANNO",         "AADHARNO",      "STATECODE",
                             "STATENAMECODE", "PLACEOFSUPPLY", "PLACEOFDELIVERY"};

// One family's expected keywords in listed order, plus the number the family must hold. The tests
// check this count against both the list and the catalogue, so a disagreement on either side shows
// up.
struct FamilyList {
  KeywordFamily family;
  Names keywords;
  size_t count;
};

// Builds the expected list for each of the 27 later families. Their counts add up to 1061, the
// total asserted at the end of the first test.
std::vector<FamilyList> LaterFamilies() {
  Names layout = {"RECORDNAME",      "BEFOREINVOICEHEAD", "INVOICEHEAD",     "PARTYNAMEPRINT",
                  "INVOICENOPRINT",  "INVOICEDATEPRINT",  "ORDERNOPRINT",    "ORDERDATEPRINT",
                  "CHALLANNOPRINT",  "CHALLANDATE",       "DLNOPRINT",       "CSTPRINT",
                  "BSTNOPRINT",      "NOFCASESPRINT",     "RDPERMITPRINT",   "BANKPRINT",
                  "THROUGHPRINT",    "LRNOPRINT",         "LRDATEPRINT",     "FREIGHTPAIDPRINT",
                  "ASMPRINT",        "MSRPRINT",          "PRIVATEMARKPRINT", "AMOUNTPRINT",
                  "LESSDISCOUNTPRINT", "GRANDTOTALPRINT", "OTHERADJPRINT",   "ROUNDEDOFFPRINT",
                  "NETPAYABLEPRINT"};
  // The 29 print names, LINE1 to LINE15 and nine more make the 53 layout keywords under
  // DISTRIBUTIONPARAMETER.
  layout = Join({layout, Numbered("LINE", 15),
                 {"LASTLINE", "DISCOUNT1PRINT", "DISCOUNT2PRINT", "DISCOUNT3PRINT",
                  "NETDISCVALUE", "REMARKSPRINT", "DISCOUNT4PRINT", "DISCOUNT5PRINT",
                  "PAGEBREAKLINECHAR"}});
  Names stock;
  // Each of the five stock documents gets nine column suffixes plus its INWORDS gross: 5 × 10 =
  // 50.
  for (const std::string word : {"HOLD", "RELEASE", "SHORTAGE", "SURPLUS", "BREAKAGE"})
    stock = Join({stock, Prefixed(word + "->", {"INVNO", "INVDATE", "NOITEM", "AMOUNT", "TOTAL",
                                                "PAID", "GROSS", "REMARKS", "CALCULATIONON"}),
                  {"INWORDS(" + word + "->GROSS)"}});
  Names lineIdentity;
  // Seven prefixes, each taking all six kLineIdentity suffixes: 42 keywords.
  for (const std::string prefix :
       {"MONEY->CRPARTY", "VOUCHER->CRPARTY", "VOUCHER->DRPARTY", "JOURNAL->CRPARTY",
        "JOURNAL->DRPARTY", "MJOURNAL->CRPARTY", "MJOURNAL->DRPARTY"})
    lineIdentity = Join({lineIdentity, Prefixed(prefix, kLineIdentity)});

  // In Sample, the first list holds 47 suffixes. Adding INWORDS, two more, the 15 inward party
  // suffixes and 15 further suffixes makes 80.
  return {
      {KeywordFamily::PackingSlipExcise,
       Prefixed("PACKINGSLIP->", {"PARTYECC", "PARTYDIVISION", "PARTYCOMMISSIONERATE"}), 3},
      {KeywordFamily::Money,
       Join({AccountKeywords("MONEY"),
             Prefixed("MONEY->", {"INVTIME", "CURRENTBAL", "BOOKRECNO", "SALESPERSON"})}),
       32},
      {KeywordFamily::Voucher, Join({AccountKeywords("VOUCHER"), {"VOUCHER->CURRENTBAL"}}), 29},
      {KeywordFamily::Journal,
       Join({AccountKeywords("JOURNAL"), {"JOURNAL->DRCURRENTBAL", "JOURNAL->CRCURRENTBAL"}}),
       30},
      {KeywordFamily::ManualJournal,
       Join({AccountKeywords("MJOURNAL"), Prefixed("MJOURNAL->", Numbered("REMARKS", 10))}), 38},
      {KeywordFamily::Quotation,
       Join({Prefixed("QUOTATION->", kSaleLikeShared),
             Prefixed("QUOTATION->", {"PRIVATEMARK", "CASHDISCOUNTON", "MASTERDIS", "MASTERTAX",
                                      "TYPE", "PACKNO", "INVOICETYPE", "ADJUSTMENT"}),
             {"INWORDS(QUOTATION->GROSS)", "INWORDS(QUOTATION->GROSS-QUOTATION->ADJUSTMENT)",
              "INWORDS(QUOTATION->GROSS-QUOTATION->PADJUSTMENT)"},
             Prefixed("QUOTATION->", {"SALESPERSON", "MSR", "PARTYDISTRICT"}),
             Prefixed("QUOTATION->", kSaleLikeParty),
             Prefixed("QUOTATION->", {"DISCOUNTAMT", "PARTYPRINTNAME"})}),
       65},
      {KeywordFamily::ReplaceOut,
       Join({Prefixed("REPLACEOUT->", kSaleLikeShared),
             Prefixed("REPLACEOUT->", {"NUMBERD", "PACKNO", "INVOICETYPE", "ADJUSTMENT"}),
             {"INWORDS(REPLACEOUT->GROSS)", "INWORDS(REPLACEOUT->GROSS-REPLACEOUT->ADJUSTMENT)"},
             Prefixed("REPLACEOUT->", {"MSRNO", "PARTYDISTRICT"}),
             Prefixed("REPLACEOUT->", kSaleLikeParty),
             Prefixed("REPLACEOUT->", {"PARTYREFBY", "PARTYPRINTNAME", "PARTYCURRENTBAL"})}),
       60},
      {KeywordFamily::Credit,
       Join({Prefixed("CREDIT->", kNoteHeader),
             Prefixed("CREDIT->", {"FREIGHT", "NUMBERD", "CASHDISCOUNTON", "CASHDISCOUNTPER",
                                   "CASHDISCOUNTAMT", "CLAIMDATE", "NOFCASES", "LRNO", "LRDATE",
                                   "TRANSPORT", "PRIVATEMARK", "HNAME", "WARD", "PDETAIL"}),
             Prefixed("CREDIT->", kDoctor), {"CREDIT->COPYCOUNT", "INWORDS(CREDIT->GROSS)"},
             {"CREDIT->PARTYDISTRICT", "CREDIT->PARTYSTATE"}, Prefixed("CREDIT->", kNoteParty),
             {"CREDIT->ADDRESS1", "CREDIT->ADDRESS2"}}),
       59},
      {KeywordFamily::ReplaceIn,
       Join({Prefixed("REPLACEIN->", kNoteHeader),
             Prefixed("REPLACEIN->",
                      {"NUMBERD", "NOFCASES", "LRNO", "LRDATE", "TRANSPORT", "PRIVATEMARK"}),
             {"INWORDS(REPLACEIN->GROSS)", "REPLACEIN->PARTYDISTRICT"},
             Prefixed("REPLACEIN->", kNoteParty)}),
       39},
      {KeywordFamily::Debit,
       Join({Prefixed("DEBIT->", kNoteHeader),
             Prefixed("DEBIT->", {"NUMBERD", "FROMDATE", "TODATE", "MSR", "PARTYDISTRICT"}),
             {"INWORDS(DEBIT->GROSS)"}, Prefixed("DEBIT->", kNoteParty)}),
       37},
      {KeywordFamily::Purchase, InwardKeywords("PURCHASE"), 60},
      {KeywordFamily::TransferIn, InwardKeywords("TRANSFERIN"), 60},
      {KeywordFamily::StockTransfer,
       Prefixed("STOCKTRANSFER->", {"TRANSFERNO", "FROMGNO", "TOGNO", "SDATE"}), 4},
      {KeywordFamily::Sample,
       Join({Prefixed("SAMPLE->",
                      {"INVNO", "INVDATE", "LRNO", "ORDERDATE", "TRANSPORT", "NOFCASES",
                       "CHALLANNO", "CHALLANDATE", "AMOUNT", "SALETAX", "SALETAXPER", "TOT",
                       "TOTPER", "GROSS", "CASHDISCOUNT", "CASHDISCOUNTPER", "NOITEM", "PAID",
                       "TOTAL", "TAXES", "EXTRATOT", "EXTRATOTPER", "LRDATE", "FRIEGHT",
                       "REMARKS", "REMARKS2", "PROMOCYCLE", "TAXNO", "TOTALTAX", "DUEDATE",
                       "BANK", "PRODWISETAX", "PRODWISEDISCOUNT", "ADDRESS1", "ADDRESS2",
                       "RDPERMIT", "ORDERNO", "ROUNDEDOFF", "PRIVATEMARK", "NUMBERD",
                       "CASHDISCOUNTON", "MASTERDIS", "MASTERTAX", "TYPE", "INVOICETYPE", "QTY",
                       "FREEQTY"}),
             {"INWORDS(SAMPLE->GROSS)"},
             Prefixed("SAMPLE->", {"HEADQTR", "SALESPERSON"}), Prefixed("SAMPLE->", kInwardParty),
             Prefixed("SAMPLE->",
                      {"PARTYDESTINATION", "PARTYBANKADD1", "PARTYBANKADD2", "PARTYBANKCITY",
                       "PARTYBANKPINCODE", "PARTYCADD1", "PARTYCADD2", "PARTYCCITY",
                       "PARTYCPINCODE", "PARTYPARTYRANGE", "PARTYECC", "PARTYDIVISION",
                       "PARTYCOMMISSIONERATE", "DISCOUNTAMT", "PARTYPRINTNAME"})}),
       80},
      {KeywordFamily::CompanyOrder,
       Join({Prefixed("COMPANYORDER->",
                      {"SNO", "DATE", "PARTYNAME", "PARTYADDRESS1", "PARTYADDRESS2", "PARTYCITY",
                       "PARTYPINCODE", "CALCULATIONON", "NOOFITEM", "TOTAL", "OTHERADJ", "GROSS",
                       "HEADER", "FOOTER", "NARRATION", "SALESPERSONNO"}),
             {"INWORDS(COMPANYORDER->GROSS)"},
             Prefixed("COMPANYORDER->", {"SALEEFFECTIVEDATE", "TOTALSALESDAY", "TOTALSTOCKDAY",
                                         "LRNO", "LRDATE", "TRANSPORT"})}),
       23},
      {KeywordFamily::LayoutRecord, Prefixed("DISTRIBUTIONPARAMETER->", layout), 53},
      {KeywordFamily::InwardTotals,
       Join({Prefixed("PURCHASE->", {"CGROSS", "CNOITEMS", "CDISCOUNT", "CPRODTAX", "CAMOUNT"}),
             Prefixed("TRANSFERIN->", {"CGROSS", "CNOITEMS", "CDISCOUNT", "CPRODTAX", "CAMOUNT"})}),
       10},
      {KeywordFamily::Party,
       Prefixed("PARTY->", {"NAME", "ADDRESS1", "ADDRESS2", "ADDRESS3", "CITY", "PINCODE",
                            "PHONE1", "DLNO", "CSTNO", "BSTNO", "TRANSPORT", "BANK",
                            "CONTACTPERSON", "REFBY", "PRINTNAME", "PHONE2", "PHONE3", "ACCOUNTO",
                            "BRANCHNAME", "BRANCHCODE", "IFSC", "PCODE", "CREATIONDATE", "STATE"}),
       24},
      {KeywordFamily::StockAdjustment, stock, 50},
      {KeywordFamily::Challan,
       Join({Prefixed("CHALLAN->", kInwardColumns), InwardWords("CHALLAN"),
             Prefixed("CHALLAN->", kInwardParty)}),
       57},
      {KeywordFamily::BankCopy,
       Join({Prefixed("BANKCOPY->", {"SNO", "SDATE", "ITEMS", "GROSS", "CASES", "REMARKS",
                                     "TRANSPORT", "PARTYBANK", "ADD1", "ADD2", "BANKCITY", "LRNO",
                                     "LRDATE"}),
             {"INWORDS(BANKCOPY->GROSS)"},
             Prefixed("BANKCOPY->",
                      {"BANKNAME", "BANKADDRESS1", "BANKADDRESS2", "BANKADDRESS3", "BANKACCOUNT",
                       "PARTYNAME", "PARTYADDRESS1", "PARTYADDRESS2", "PARTYADDRESS3",
                       "PARTYCITY", "PARTYPINCODE", "PARTYPHONE1", "PARTYDLNO", "PARTYCSTNO",
                       "PARTYBSTNO", "PARTYTRANSPORT", "PARTYBNAME", "PARTYCONTACTPERSON",
                       "PARTYREFBY", "PARTYPRINTNAME"})}),
       34},
      {KeywordFamily::OrderIn,
       Join({Prefixed("ORDERIN->",
                      {"SNO", "QTY", "SUPPLIER", "DATE", "PARTYNAME", "PARTYADDRESS1",
                       "PARTYADDRESS2", "PARTYCITY", "PARTYPINCODE", "CALCULATIONON", "NOOFITEM",
                       "TOTAL", "OTHERADJ", "GROSS", "HEADER", "FOOTER", "NARRATION",
                       "SALESPERSONNO", "SALEEFFECTIVEDATE"}),
             {"INWORDS(ORDERIN->GROSS)"}}),
       20},
      {KeywordFamily::BillCollection,
       Prefixed("BILLCOLL->", {"SRNO", "SRDATE", "CASHAC", "CASHDD", "DISAC", "FROMDATE",
                               "TODATE", "SALESMAN", "HQTR", "BILLSERIES", "COLLECTEDBY",
                               "TOTAL", "CASHTOTAL", "DDTOTAL", "DISTOTAL", "NOOFITEM"}),
       16},
      {KeywordFamily::ProductGst,
       Join({Prefixed("SALE->", kGstTotals), {"SALE->CESSTOTAL", "SALE->SPECIFICCESSTOTAL"},
             Prefixed("SALE->", kSupply), Prefixed("PURCHASE->", kGstTotals),
             Prefixed("PURCHASE->", kSupply), Prefixed("CREDIT->", kGstTotals),
             Prefixed("DEBIT->", kGstTotals), Prefixed("PACKINGSLIP->", kGstTotals),
             Prefixed("PACKINGSLIP->", kSupply), Prefixed("CHALLAN->", kGstTotals),
             Prefixed("TRANSFEROUT->", kGstTotals), Prefixed("TRANSFEROUT->", kSupply),
             Prefixed("TRANSFERIN->", kGstTotals)}),
       74},
      {KeywordFamily::AdvanceTax,
       Join({Prefixed("MONEY->", kAdvanceTax), Prefixed("VOUCHER->", kAdvanceTax),
             Prefixed("MJOURNAL->", kAdvanceTax)}),
       42},
      {KeywordFamily::Identity,
       Join({{"PARTY->PANNO", "PARTY->AADHARNO"},
             Prefixed("COMPANY->", {"STATECODE", "PANNO", "AADHARNO", "BANK", "ACCOUNTNO",
                                    "BRANCHNAME", "BRANCHCODE", "IFSCCODE", "STATENAMECODE"}),
             Prefixed("PARTY->", {"STATENAMECODE", "STATECODE", "STATENAME", "PLACEOFSUPPLY",
                                  "PLACEOFDELIVERY"}),
             lineIdentity}),
       58},
      {KeywordFamily::DiscountsAndTerms,
       {"SALE->DIS3AMTTOTAL", "SALE->DIS4AMTTOTAL", "PARTY->INTERESTRATE", "PARTY->DUEDAYS"}, 4},
  };
}

// Collects a family's catalogue names into a set, so order is ignored and repeated names collapse.
// The size check next to the call site covers such repeats.
std::set<std::string> CatalogueOf(KeywordFamily family) {
  std::set<std::string> out;
  for (const auto& e : FamilyKeywords(family)) out.insert(std::string(e.keyword));
  return out;
}

// For each family this checks that the list has no repeats, that the list and the catalogue both
// hold the stated count, that both hold the same names, and that each keyword looks up to this
// family outside the first link.
TEST(LaterKeywordCensus, EachFamilyHoldsExactlyItsListedKeywords) {
  size_t total = 0;
  for (const auto& [family, listed, count] : LaterFamilies()) {
    // Failures are labelled with the family's enum value, since the lists themselves are not
    // printed.
    SCOPED_TRACE(static_cast<int>(family));
    std::set<std::string> expected(listed.begin(), listed.end());
    // A repeated listed keyword would shrink the set, and the later set comparison alone would not
    // notice it.
    EXPECT_EQ(expected.size(), listed.size()) << "a listed keyword is repeated";
    EXPECT_EQ(listed.size(), count);
    // The catalogue's size is checked here because CatalogueOf's set would hide repeated catalogue
    // entries.
    EXPECT_EQ(FamilyKeywords(family).size(), count);
    EXPECT_EQ(CatalogueOf(family), expected);
    EXPECT_GT(LinkOf(family), 1);
    for (const auto& k : listed) {
      const KeywordEntry* e = FindKeyword(k);
      // A keyword the lookup cannot find ends the test here, before the next check reads through
      // the null pointer.
      ASSERT_NE(e, nullptr) << k;
      EXPECT_EQ(FamilyOf(*e), family) << k;
      EXPECT_FALSE(InFirstLink(*e)) << k;
    }
    total += count;
  }
  // The second and third links hold 308 and 311 keywords, the fourth and fifth 380 and 62.
  EXPECT_EQ(total, 308u + 311u + 380u + 62u);
}

// Walks every family, including the five outside LaterFamilies. Since the later families hold 1061
// keywords, those five must hold the other 377, and no name may belong to two families.
TEST(LaterKeywordCensus, EveryFamilyIsListedAndNoKeywordTwice) {
  size_t all = 0;
  std::set<std::string> keywords;
  for (KeywordFamily family : AllKeywordFamilies())
    for (const auto& e : FamilyKeywords(family)) {
      ++all;
      // insert reports false when the name is already in the set, that is, when another family or
      // an earlier entry already holds it.
      EXPECT_TRUE(keywords.insert(std::string(e.keyword)).second) << e.keyword;
    }
  EXPECT_EQ(all, 377u + 1061u);
  // Every family must be one of the five others or one of the 27 listed, so a family left out of
  // LaterFamilies fails here.
  EXPECT_EQ(AllKeywordFamilies().size(), 5u + LaterFamilies().size());
}

// Suffixes that a related family has and this one lacks, and misspellings: keywords of no
// family, which print as written.
TEST(LaterKeywordCensus, SuffixesOfAnotherFamilyAreNoKeywords) {
  // INVTIME, BOOKRECNO and SALESPERSON are Money suffixes but not Voucher ones. LINE16 is one past
  // the fifteen layout lines. MRPVALUE belongs to purchases and transfer-ins, not challans. Each
  // lookup must come back null.
  for (const char* k :
       {"VOUCHER->INVTIME", "VOUCHER->BOOKRECNO", "VOUCHER->SALESPERSON", "JOURNAL->REMARKS1",
        "MJOURNAL->DRCURRENTBAL", "MONEY->DRCURRENTBAL", "QUOTATION->FREIGHT",
        "REPLACEOUT->PRIVATEMARK", "QUOTATION->PARTYREFBY", "REPLACEIN->PARTYSTATE",
        "DEBIT->FREIGHT", "PURCHASE->FREIGHT", "SAMPLE->NARRATION",
        "COMPANYORDER->PARTYADDRESS3", "PARTY->ACCOUNTNO", "CHALLAN->FREIGHT",
        "DISTRIBUTIONPARAMETER->LINE16", "PURCHASE->CESSTOTAL", "CREDIT->PARTYGSTIN",
        "MONEY->DRPARTYPANNO", "CHALLAN->MRPVALUE"})
    EXPECT_EQ(FindKeyword(k), nullptr) << k;
}

}  // namespace census_later_families_test
}  // namespace qz::text::testing
