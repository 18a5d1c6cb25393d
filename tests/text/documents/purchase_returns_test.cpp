// Whole purchase-side documents with their returns block: the fixed block when the layout has no
// returns layout, the configured block (with its own footer) when a "<record>_return" layout
// exists, none with e&oe, and a block that runs onto the next page with the totals row after
// it. The golden files hold the output with its control bytes made visible.
//
// Purchase 101 (see purchase_documents_golden_test.cpp): goods 9920.00, discount 186.00, GST
// 1040.40, 10774.40 before the returns. Returns adjusted in it: 20 Paracetamol x 22.50 = 450.00
// less 2% (9.00) = 441.00 sent back, 5 Amoxicillin x 70.00 = 350.00 broken (invoice rate
// 72.00): 791.00, so the supplier is owed 10774.40 - 791.00 = 9983.40.
// Transfer-in T-11: 2856.00 before the returns; 10 Cetirizine x 12.00 = 120.00 sent back:
// 2736.00.
#include <gtest/gtest.h>

#include <string>

#include "purchase_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {
namespace purchase_returns_test {

const std::vector<PurchaseLine> kP101 = {{1, "PCM2611", 200, 20, 22.50, 35.00, 2},
                                         {2, "AMX2603", 50, 0, 70.00, 98.50, 0},
                                         {3, "CSY2605", 24, 2, 80.00, 115.00, 5, "GST 5%"}};

class PurchaseReturns : public PurchaseDocuments, public ::testing::Test {
 protected:
  void PurchaseWithReturns(const std::vector<PurchaseLine>& lines = kP101) {
    Document(kPurchaseTables, "101", 301, "2027-01-10", "CIP/7781", lines);
    Return("PurReturnDetail", "101",
           {{"pno1", Value(1)},
            {"batchno", Value("PCM2611")},
            {"productPos", Value(1)},
            {"status", Value("F")},
            {"expdate", Value("2028-12-31")},
            {"quantity", Value(20.0)},
            {"quantityfree", Value(0.0)},
            {"rate1", Value(22.5)},
            {"rate2", Value(0.0)},
            {"discountper", Value(2.0)},
            {"amount", Value(441.0)},
            {"mrp", Value(35.0)}});
    Return("PurReturnDetail", "101",
           {{"pno1", Value(2)},
            {"batchno", Value("AMX2603")},
            {"productPos", Value(2)},
            {"status", Value("B")},
            {"expdate", Value("2028-02-29")},
            {"quantity", Value(5.0)},
            {"quantityfree", Value(0.0)},
            {"rate1", Value(70.0)},
            {"rate2", Value(72.0)},
            {"discountper", Value(0.0)},
            {"amount", Value(350.0)},
            {"mrp", Value(98.5)}});
  }
  void Return(const std::string& table, const std::string& number, Columns c) {
    c.push_back({"creditno", Value(number)});
    c.push_back({"scheme", Value("")});
    c.push_back({"taxtype", Value("GST 12%")});
    Insert(table, c);
  }
  // The party amount of a document after its returns.
  void PartyAmount(const std::string& table, const std::string& number, double amount) {
    Db().execute("update " + table + " set invamt=?, gross=? where sno=?",
                 {Value(amount), Value(amount), Value(number)});
  }
  // The configured block's footer: the amount returned in words.
  void ReturnsLayout(const std::string& name) {
    DocumentsDb::ReturnsLayout(name, "RSINWORDS(!791!),4,NL,0~~\r\n");
  }
};

TEST_F(PurchaseReturns, FixedBlockWithoutAReturnsLayout) {
  Layout("PUR", kPurchaseTables, {});
  PurchaseWithReturns();
  PartyAmount("purchase", "101", 9983.40);
  const Result r = Print("101", "PUR", 1, kPurchaseTables);
  EXPECT_TRUE(
      test::MatchesGolden("text_documents/purchase_fixed_returns.golden", test::Visible(r.output)));
  EXPECT_NE(r.output.find("Breakage/Expiry/Price Diff. & Returns"), std::string::npos);
  EXPECT_NE(r.output.find("     791.00"), std::string::npos);   // the returns total
  EXPECT_NE(r.output.find("     9983.40"), std::string::npos);  // the bill amount
  EXPECT_EQ(r.trace.find("PrintPurchaseDocumentText"), std::string::npos) << r.trace;
}

TEST_F(PurchaseReturns, ConfiguredBlockWithItsFooter) {
  // The record name is found with its blanks trimmed and its returns layout without regard to
  // case.
  Layout(" Pur1 ", kPurchaseTables, {});
  ReturnsLayout("PUR1_RETURN");
  PurchaseWithReturns();
  PartyAmount("purchase", "101", 9983.40);
  const Result r = Print("101", " Pur1 ", 1, kPurchaseTables);
  EXPECT_TRUE(test::MatchesGolden("text_documents/purchase_configured_returns.golden",
                                  test::Visible(r.output)));
  EXPECT_EQ(r.output.find("Breakage/Expiry"), std::string::npos);
  EXPECT_NE(r.output.find("Goods returned"), std::string::npos);
  EXPECT_NE(r.output.find("Rupees  Seven Hundred Ninety One Only."), std::string::npos);
}

TEST_F(PurchaseReturns, TransferInReadsItsOwnReturns) {
  Layout("TIN", kTransferInTables, {});
  Document(kTransferInTables, "T-11", 401, "2027-01-11", "BR/11",
           {{4, "CTZ2607", 100, 0, 12.00, 18.00, 0}, {1, "PCM2611", 60, 0, 22.50, 35.00, 0}});
  Return("TinReturnDetail", "T-11",
         {{"pno1", Value(4)},
          {"batchno", Value("CTZ2607")},
          {"productPos", Value(1)},
          {"status", Value("F")},
          {"expdate", Value("2029-06-30")},
          {"quantity", Value(10.0)},
          {"quantityfree", Value(0.0)},
          {"rate1", Value(12.0)},
          {"rate2", Value(0.0)},
          {"discountper", Value(0.0)},
          {"amount", Value(120.0)},
          {"mrp", Value(18.0)}});
  // A purchase return under the same number is not the transfer-in's.
  Return("PurReturnDetail", "T-11",
         {{"pno1", Value(2)},
          {"status", Value("F")},
          {"quantity", Value(1.0)},
          {"amount", Value(70.0)}});
  PartyAmount("transferin", "T-11", 2736.00);
  const Result r = Print("T-11", "TIN", 1, kTransferInTables);
  EXPECT_TRUE(test::MatchesGolden("text_documents/transferin_fixed_returns.golden",
                                  test::Visible(r.output)));
  EXPECT_NE(r.output.find("     120.00"), std::string::npos);
  EXPECT_EQ(r.output.find("Amoxicillin"), std::string::npos);
}

TEST_F(PurchaseReturns, NoBlockWithEAndOE) {
  Layout("PUR", kPurchaseTables, {{"e&oe", Yes()}});
  ReturnsLayout("PUR_return");
  PurchaseWithReturns();
  const Result r = Print("101", "PUR", 1, kPurchaseTables);
  EXPECT_EQ(r.output.find("Goods returned"), std::string::npos);
  EXPECT_EQ(r.output.find("Breakage/Expiry"), std::string::npos);
  EXPECT_NE(r.output.find("Items: 3"), std::string::npos);
}

// 24 lines of 10 x 10.00 end at line 32 of a page of 36 with a footer of 5. The returns block
// prints its opening line (33), finds no room for more (33 + 5 + 2 reaches 36), fills the page
// with a blank line, the continuation and blank lines (36), and goes on on page 2 after the
// frame (4): title, captions, two lines, the invoice rate and the closing total (10). The grid
// fill (20 lines), the totals row (31: quantity 240, net 24 x 112.00 = 2688.00) and the footer
// (36) follow it.
TEST_F(PurchaseReturns, BlockRunsOntoTheNextPageWithTheTotalsAfterIt) {
  Layout("PUR", kPurchaseTables, {});
  std::vector<PurchaseLine> lines(24, {1, "PCM2611", 10, 0, 10.00, 20.00, 0});
  PurchaseWithReturns(lines);
  const Result r = Print("101", "PUR", 1, kPurchaseTables);
  EXPECT_TRUE(test::MatchesGolden("text_documents/purchase_returns_onto_next_page.golden",
                                  test::Visible(r.output)));
  const size_t returns = r.output.find("Breakage/Expiry/Price Diff. & Returns");
  const size_t next = r.output.find("Cont.. From Pg No.:");
  const size_t totals = r.output.find("Items: 24");
  ASSERT_NE(returns, std::string::npos);
  ASSERT_NE(totals, std::string::npos);
  EXPECT_LT(returns, totals);
  EXPECT_LT(next, totals);
}

}  // namespace purchase_returns_test
}  // namespace qz::text::testing
