// The first link's catalogue against the keyword lists of the company, rule, sale,
// transfer-out and packing-slip families, kept here as suffix lists the way the families are
// documented.
#include <gtest/gtest.h>

#include <set>

#include "keyword_fixture.h"
#include "text/keywords/catalogue.h"

namespace qz::text::testing {
namespace census_test {


// Document columns shared by the three families, and those of sales and transfer-outs.
const Names kAllColumns = {
    "INVDATE", "INVOICETYPE", "LRNO", "ORDERDATE", "TRANSPORT", "NOFCASES", "CHALLANNO",
    "CHALLANDATE", "AMOUNT", "SALETAXPER", "TOT", "TOTPER", "GROSS", "CASHDISCOUNT",
    "CASHDISCOUNTPER", "NOITEM", "PAID", "TOTAL", "TAXES", "EXTRATOT", "EXTRATOTPER", "LRDATE",
    "FRIEGHT", "REMARKS", "TAXNO", "TOTALTAX", "DUEDATE", "BANK", "PRODWISETAX",
    "PRODWISEDISCOUNT", "ADDRESS1", "ADDRESS2", "RDPERMIT", "ORDERNO", "SORDERBY", "ROUNDEDOFF",
    "PRIVATEMARK", "NUMBERD", "CPRODDISCOUNT", "CROUNDEDOFF", "CGROSS", "CNOOFITEM", "MASTERDIS",
    "MASTERTAX", "TYPE", "PACKNO", "PRINTCOPY", "SALETAX", "CASHDISCOUNTON", "CAMOUNT",
    "CPRODTAX", "INVNO"};
// These suffixes join kAllColumns in the sale and transfer-out lists but not in the packing
// slip's, so the absence test below expects every PACKINGSLIP-> form of them to be handed on.
const Names kSaleAndTransferOutColumns = {"REMARKS2", "OVERDUEDATE", "HNAME", "WARD", "PDETAIL",
                                          "ADJUSTMENT", "PADJUSTMENT", "OTHERADJ"};
// Only the sale list takes these suffixes, so the absence test checks both their TRANSFEROUT-> and
// PACKINGSLIP-> forms.
const Names kSaleOnlyColumns = {"RMDATE", "RMTIME", "INVTIME", "INTACTCASE", "NONINTACTCASE",
                                "MOBILE", "BOOKNO", "INTIMATIONDATE", "EXCISEVALUE"};
// All three document families take these party suffixes.
const Names kPartyRow = {"PARTYNAME", "PARTYADDRESS1", "PARTYADDRESS2", "PARTYADDRESS3",
                         "PARTYCITY", "PARTYDLNO", "PARTYDLNO2", "PARTYCSTNO", "PARTYBSTNO",
                         "PARTYTRANSPORT", "PARTYBANK", "PARTYCONTACTPERSON", "PARTYREFBY",
                         "PARTYSTATE"};
// Sale and transfer-out take these, the packing slip does not.
const Names kPinAndPhone = {"PARTYPINCODE", "PARTYPHONE1"};
// Sale and packing slip take these, the transfer-out does not.
const Names kPartyDetail = {"PARTYDESTINATION", "PARTYBANKADD1", "PARTYBANKADD2",
                            "PARTYBANKCITY", "PARTYBANKPINCODE", "PARTYCADD1", "PARTYCADD2",
                            "PARTYCCITY", "PARTYCPINCODE", "PARTYPARTYRANGE"};
// Only the sale takes these in the first link; the transfer-out and packing-slip forms are
// expected to be handed on.
const Names kExcise = {"PARTYECC", "PARTYDIVISION", "PARTYCOMMISSIONERATE"};
// Sale and transfer-out take these, the packing slip does not.
const Names kDoctor = {"DOCTORNO", "DOCTORADDRESS1", "DOCTORADDRESS2", "DOCTORCITY",
                       "DOCTORREGNO", "DOCTORSPECNAME", "DOCTORQUALIFICATION", "DOCTORPHONE1"};

// The company keywords are listed in full, not built from suffixes; there are 23 of them.
const Names kCompany = {
    "COMPANY->NAME", "COMPANY->ADDRESS1", "COMPANY->ADDRESS2", "COMPANY->CITY",
    "COMPANY->STATE", "COMPANY->PINCODE", "COMPANY->PHONE1", "COMPANY->PHONE2",
    "COMPANY->PHONE3", "COMPANY->FAXNO", "COMPANY->EMAIL", "COMPANY->WEBSITE", "COMPANY->DLNO",
    "COMPANY->BSTNO", "COMPANY->CSTNO", "COMPANY->TELEGRAM", "COMPANY->NATURE",
    "COMPANY->PREFIX", "COMPANY->SUFFIX", "COMPANY->YEARFROM", "COMPANY->YEARTO",
    "COMPANY->USERNAME", "COMPANY->REGNO"};
// Bare words with no object word and no arrow; there are 9 of them.
const Names kRules = {"DASH", "DDASH", "SLINE", "SLINE1", "SLINE2", "GDASH", "GDDASH", "SDASH",
                      "SDDASH"};

// The count comes to 52 shared columns + 8 + 9 + 14 + 2 + 10 + 3 + 8 + 8 quantity and discount
// names + 5 INWORDS entries + 15 + 20 = 154, the figure the census test expects for the sale
// family. The INWORDS entries are written out whole because the prefix sits inside the brackets.
Names SaleKeywords() {
  return Join({Prefixed("SALE->", kAllColumns), Prefixed("SALE->", kSaleAndTransferOutColumns),
               Prefixed("SALE->", kSaleOnlyColumns), Prefixed("SALE->", kPartyRow),
               Prefixed("SALE->", kPinAndPhone), Prefixed("SALE->", kPartyDetail),
               Prefixed("SALE->", kExcise), Prefixed("SALE->", kDoctor),
               Prefixed("SALE->", {"COPYCOUNT", "QTY", "FREEQTY", "TOTALQTY", "TOTALWT",
                                   "DISCOUNTRS", "DISCOUNTAMT", "DISFORNET"}),
               {"INWORDS(SALE->GROSS)", "INWORDS(SALE->PRODWISETAX)",
                "INWORDS(SALE->GROSS-SALE->ROUNDEDOFF)", "INWORDS(SALE->GROSS-SALE->ADJUSTMENT)",
                "INWORDS(SALE->GROSS-SALE->PADJUSTMENT)"},
               Prefixed("SALE->", {"SALESPERSON", "SALESPERSONNO", "MSR", "PARTYDISTRICT",
                                   "PARTYRANKNAME", "ORGANIZATIONNAME", "JOBSTATUS",
                                   "PARTYPRINTNAME", "PARTYCURRENTBAL", "PARTYOLDBAL",
                                   "PARTYDLVALIDUPTO1", "PARTYDLVALIDUPTO2", "PARTYFOODLICNO",
                                   "SALEPARTYNAME", "SALEPARTYADDRESS"}),
               Prefixed("SALE->", {"SALERPLTOTAL", "SALERPLTOTALMRP", "SALEMRPTOTAL",
                                   "SALEMRPTOTALFREE", "SALEMRPTOTALWITHFREE", "SALEPRINTMRPTOTAL",
                                   "SALEPRINTMRPTOTALFREE", "SALEPRINTMRPTOTALWITHFREE",
                                   "TOTALCASES", "MARGINTOTSTYLE1", "MARGINTOTSTYLE2",
                                   "MARGINTOTSTYLE3", "MARGINTOTSTYLE4", "CURRENCYRECEIVE",
                                   "CURRENCYREFUND", "CURRENCYRECEIVETOT", "CURRENCYREFUNDTOT",
                                   "CURRENCYCOLLECTED", "CURRENCYPMOD", "SLEGRUPAMT"})});
}

// The count is 52 + 8 + 14 + 2 + 8 + 6 + 4 INWORDS + 10 = 104. It has no sale-only, party-detail
// or excise suffixes, and no INWORDS of PRODWISETAX.
Names TransferOutKeywords() {
  const std::string p = "TRANSFEROUT->";
  return Join({Prefixed(p, kAllColumns), Prefixed(p, kSaleAndTransferOutColumns),
               Prefixed(p, kPartyRow), Prefixed(p, kPinAndPhone), Prefixed(p, kDoctor),
               Prefixed(p, {"COPYCOUNT", "QTY", "FREEQTY", "TOTALQTY", "DISCOUNTRS",
                            "DISCOUNTAMT"}),
               {"INWORDS(TRANSFEROUT->GROSS)", "INWORDS(TRANSFEROUT->GROSS-TRANSFEROUT->ROUNDEDOFF)",
                "INWORDS(TRANSFEROUT->GROSS-TRANSFEROUT->ADJUSTMENT)",
                "INWORDS(TRANSFEROUT->GROSS-TRANSFEROUT->PADJUSTMENT)"},
               Prefixed(p, {"SALESPERSON", "MSR", "PARTYDISTRICT", "PARTYPRINTNAME",
                            "PARTYCURRENTBAL", "GROSSWITHSALE", "SALEINVNO", "SALEINVDATE",
                            "TOTALCASES", "TOUTMRPTOTAL"})});
}

// The count is 52 + 14 + 10 + 8 + 3 INWORDS = 87. REPQTY is the only suffix here that neither of
// the other two lists has.
Names PackingSlipKeywords() {
  const std::string p = "PACKINGSLIP->";
  return Join({Prefixed(p, kAllColumns), Prefixed(p, kPartyRow), Prefixed(p, kPartyDetail),
               Prefixed(p, {"SALESPERSON", "COPYCOUNT", "QTY", "FREEQTY", "REPQTY", "MSR",
                            "PARTYDISTRICT", "PARTYPRINTNAME"}),
               {"INWORDS(PACKINGSLIP->GROSS)", "INWORDS(PACKINGSLIP->GROSS-PACKINGSLIP->ADJUSTMENT)",
                "INWORDS(PACKINGSLIP->GROSS-PACKINGSLIP->PADJUSTMENT)"}});
}

// Collects the keyword text of each catalogue entry of the family into an ordered set, so the
// comparison ignores catalogue order. A repeated entry collapses here, which is why the test also
// compares the raw catalogue size.
std::set<std::string> CatalogueOf(KeywordFamily family) {
  std::set<std::string> out;
  for (const auto& e : FamilyKeywords(family)) out.insert(std::string(e.keyword));
  return out;
}

TEST(KeywordCensus, EachFamilyHoldsExactlyItsListedKeywords) {
  // Each row holds the family, the names this file lists for it, and the count those names must
  // reach.
  const std::vector<std::tuple<KeywordFamily, Names, size_t>> families = {
      {KeywordFamily::Company, kCompany, 23},
      {KeywordFamily::Rule, kRules, 9},
      {KeywordFamily::Sale, SaleKeywords(), 154},
      {KeywordFamily::TransferOut, TransferOutKeywords(), 104},
      {KeywordFamily::PackingSlip, PackingSlipKeywords(), 87}};
  size_t total = 0;
  for (const auto& [family, listed, count] : families) {
    std::set<std::string> expected(listed.begin(), listed.end());
    // A repeat in a hand-written list would shrink the set and hide a missing keyword, so the two
    // sizes must match first.
    EXPECT_EQ(expected.size(), listed.size()) << "a listed keyword is repeated";
    EXPECT_EQ(listed.size(), count);
    // A duplicate in the catalogue would vanish in CatalogueOf's set, so the raw size is checked
    // against the count as well.
    EXPECT_EQ(FamilyKeywords(family).size(), count);
    // Set equality fails both on a catalogue keyword missing from the list and on a listed keyword
    // missing from the catalogue.
    EXPECT_EQ(CatalogueOf(family), expected);
    for (const auto& k : listed) {
      // Looks each name up on its own and checks it maps back to its own family. ASSERT_NE stops
      // the test before the null pointer is dereferenced.
      const KeywordEntry* e = FindKeyword(k);
      ASSERT_NE(e, nullptr) << k;
      EXPECT_EQ(FamilyOf(*e), family) << k;
    }
    total += count;
  }
  // The five families total 23 + 9 + 154 + 104 + 87 = 377 keywords.
  EXPECT_EQ(total, 377u);
}

// A fixture named after the behaviour under test; it adds nothing to KeywordFixture.
class KeywordsNotInTheFirstLink : public KeywordFixture {};

// Suffixes that another family of the first link has: no keyword of the first link; they go on
// to the next link as written (the packing slip's excise keywords are answered there).
TEST_F(KeywordsNotInTheFirstLink, GoOnToTheNextLinkUnchanged) {
  // This gives 9 + 10 + 3 + 8 + 9 + 2 + 3 + 8 + 11 + 4 = 67 names. The last four are near misses:
  // REPQTY exists only for the packing slip, the catalogue spells the column FRIEGHT, one name
  // carries a trailing blank, and no INWORDS entry uses TOTAL.
  Names absent = Join({Prefixed("TRANSFEROUT->", kSaleOnlyColumns),
                       Prefixed("TRANSFEROUT->", kPartyDetail), Prefixed("TRANSFEROUT->", kExcise),
                       Prefixed("PACKINGSLIP->", kSaleAndTransferOutColumns),
                       Prefixed("PACKINGSLIP->", kSaleOnlyColumns),
                       Prefixed("PACKINGSLIP->", kPinAndPhone), Prefixed("PACKINGSLIP->", kExcise),
                       Prefixed("PACKINGSLIP->", kDoctor),
                       Prefixed("PACKINGSLIP->", {"TOTALQTY", "TOTALWT", "SALESPERSONNO",
                                                  "DISCOUNTRS", "DISCOUNTAMT", "DISFORNET",
                                                  "PARTYCURRENTBAL", "PARTYOLDBAL", "TOTALCASES",
                                                  "SLEGRUPAMT", "SALEPRINTMRPTOTAL"}),
                       {"SALE->REPQTY", "SALE->FREIGHT", "COMPANY->NAME ", "INWORDS(SALE->TOTAL)"}});
  for (const auto& k : absent) {
    const KeywordEntry* e = FindKeyword(k);
    // Either the lookup finds nothing, or it finds an entry that belongs to a later link.
    EXPECT_TRUE(e == nullptr || !InFirstLink(*e)) << k;
    // The expected result is the keyword text itself, unchanged.
    EXPECT_EQ(Show(Resolve(k)), Show(Value(k))) << k;
  }
  // The recorded list must equal the 67 names in order. So each one reached the next link exactly
  // once, and nothing else was handed on.
  EXPECT_EQ(link->asked, absent);
}

}  // namespace census_test
}  // namespace qz::text::testing
