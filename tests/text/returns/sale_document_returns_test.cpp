// Whole sale documents with their returns block: the fixed block when the layout has no returns
// layout, the configured block (with its own footer) when a "<record>_return" layout exists, and
// no block at all with e&oe. The golden files hold the output with its control bytes made
// visible (<ESC>, <CR><LF> ...).
#include <gtest/gtest.h>

#include <string>

#include "support/fixture.h"
#include "text/documents/sale_fixture.h"

namespace qz::text::testing {
namespace sale_document_returns_test {

class SaleDocumentReturns : public SaleDocuments, public ::testing::Test {
 protected:
  SaleDocumentReturns() {
    // S1: 10 x 25.00 = 250.00 at 12% tax (30.00), and 2 x 80.00 = 160.00 less 5% (8.00) at 12%
    // tax (18.24): goods 410.00, discount 8.00, tax 48.24, 450.24 before the returns.
    Document(kSaleTables, "S1", 101, "2027-01-10",
             {{1, "PCM2611", 10, 0, 25.0, 35.0, 0}, {3, "CSY2605", 2, 0, 80.0, 115.0, 5}});
    // Returns adjusted in S1: 2 x 25.00 = 50.00 taken back, 5 x 12.00 = 60.00 broken (invoice
    // rate 13.50): 110.00, so the party owes 450.24 - 110.00 = 340.24.
    Insert("salesreturndetail",
           {{"creditno", Value("S1")}, {"pno1", Value(1)}, {"batchno", Value("PCM2611")},
            {"productPos", Value(1)}, {"status", Value("F")}, {"expdate", Value("2028-12-31")},
            {"quantity", Value(2.0)}, {"quantityfree", Value(0.0)}, {"rate1", Value(25.0)},
            {"rate2", Value(0.0)}, {"scheme", Value("")}, {"discountper", Value(0.0)},
            {"taxtype", Value("GST 12%")}, {"amount", Value(50.0)}, {"mrp", Value(35.0)}});
    Insert("salesreturndetail",
           {{"creditno", Value("S1")}, {"pno1", Value(4)}, {"batchno", Value("CTZ2607")},
            {"productPos", Value(2)}, {"status", Value("B")}, {"expdate", Value("2029-06-30")},
            {"quantity", Value(5.0)}, {"quantityfree", Value(0.0)}, {"rate1", Value(12.0)},
            {"rate2", Value(13.5)}, {"scheme", Value("")}, {"discountper", Value(0.0)},
            {"taxtype", Value("GST 12%")}, {"amount", Value(60.0)}, {"mrp", Value(18.0)}});
    Db().execute("update sale set gross = 340.24 where invno = 'S1'");
  }

  // The configured block's footer: the amount returned in words.
  void ReturnsLayout(const std::string& name) {
    DocumentsDb::ReturnsLayout(name, "RSINWORDS(!110!),4,NL,0~~\r\n");
  }
};

TEST_F(SaleDocumentReturns, FixedBlockWithoutAReturnsLayout) {
  Layout("BILL", kSaleTables, {});
  const Result r = Print("S1", "BILL", 1, kSaleTables);
  EXPECT_TRUE(test::MatchesGolden("text_returns/sale_document_fixed_returns.golden",
                                  test::Visible(r.output)));
  EXPECT_NE(r.output.find("Breakage/Expiry/Price Diff. & Returns"), std::string::npos);
  EXPECT_NE(r.output.find("     110.00"), std::string::npos);  // the returns total
}

TEST_F(SaleDocumentReturns, ConfiguredBlockWithItsFooter) {
  Layout("BILL", kSaleTables, {});
  ReturnsLayout("BILL_return");
  const Result r = Print("S1", "BILL", 1, kSaleTables);
  EXPECT_TRUE(
      test::MatchesGolden("text_returns/sale_document_configured_returns.golden",
                          test::Visible(r.output)));
  EXPECT_EQ(r.output.find("Breakage/Expiry"), std::string::npos);
  EXPECT_NE(r.output.find("Goods returned"), std::string::npos);
  EXPECT_NE(r.output.find("Rupees  One Hundred Ten Only."), std::string::npos);
}

TEST_F(SaleDocumentReturns, NoBlockWithEAndOE) {
  Layout("BILL", kSaleTables, {{"e&oe", Yes()}});
  ReturnsLayout("BILL_return");
  const Result r = Print("S1", "BILL", 1, kSaleTables);
  EXPECT_EQ(r.output.find("Goods returned"), std::string::npos);
  EXPECT_EQ(r.output.find("Breakage/Expiry"), std::string::npos);
}

}  // namespace sale_document_returns_test
}  // namespace qz::text::testing
