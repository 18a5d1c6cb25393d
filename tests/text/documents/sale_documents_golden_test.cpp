// Whole sale-like documents printed as text, byte for byte. Each golden file holds the output
// with its control bytes made visible (<ESC>, <CR><LF> ...): the rendering is one to one for
// these documents, whose texts hold no "<", so equal files mean equal bytes. The figures in them
// follow from the rows below:
//
// S-101, Aarogya Medical Stores, 10/01/2027 (GST 12% on amount less discount):
//   1 Paracetamol  100 + 10 free x 25.00 = 2500.00, 2% = 50.00, tax 294.00, net 2744.00
//   2 Amoxicillin   20        x 72.00 = 1440.00,  0%,         tax 172.80, net 1612.80
//   3 Cough Syrup   12 +  2   x 84.00 = 1008.00, 5% = 50.40, tax 114.91, net 1072.51
//   goods total 4948.00, tax 581.71, bill amount 4948.00 - 100.40 + 581.71 = 5429.31;
//   totals row: quantity 132 + free 12 = 144, net 5429.31 rounded to rupees 5429.00.
// S-105, Sai Clinic, 12/01/2027: 22 lines of 10 x 10.00 = 100.00, tax 12.00, net 112.00, on
//   pages of 20 lines carrying the net amounts: 10 lines (1120.00) on page 1, 9 more (2128.00)
//   on page 2, the last 3 on page 3; goods total 2200.00, tax 264.00, bill amount 2464.00.
#include <gtest/gtest.h>

#include <string>

#include "sale_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {
namespace {

const std::vector<SaleLine> kS101 = {{1, "PCM2611", 100, 10, 25.00, 35.00, 2},
                                     {2, "AMX2603", 20, 0, 72.00, 98.50, 0},
                                     {3, "CSY2605", 12, 2, 84.00, 115.00, 5}};

std::vector<SaleLine> TwentyTwoLines() {
  const char* batches[] = {"PCM2611", "AMX2603", "CSY2605", "CTZ2607"};
  std::vector<SaleLine> lines;
  for (int i = 0; i < 22; ++i)
    lines.push_back({i % 4 + 1, batches[i % 4], 10, 0, 10.00, 20.00, 0});
  return lines;
}

class SaleDocumentGolden : public SaleDocuments, public ::testing::Test {
 protected:
  void Expect(const Result& r, const std::string& golden) {
    EXPECT_TRUE(test::MatchesGolden("text_documents/" + golden, test::Visible(r.output)));
    EXPECT_FALSE(r.outputError.has_value());
  }
  // The printer has nothing to report. (The quantity cell of the lines of other kinds than the
  // sale asks for a scheme column their tables do not have; that line is the cells'.)
  void ExpectNoPrinterTrace(const Result& r) {
    EXPECT_EQ(r.trace.find("PrintSaleDocumentText"), std::string::npos) << r.trace;
  }
  double PrintCopy(const std::string& table, const std::string& number) {
    return Db().query("select printcopy from " + table + " where invno=?", {Value(number)})
        .field("printcopy")
        .numberOr(-1);
  }
};

TEST_F(SaleDocumentGolden, DistributionOnePage) {
  Layout("DIST", kSaleTables, {});
  Document(kSaleTables, "S-101", 101, "2027-01-10", kS101);
  Result r = Print("S-101", "DIST", 1, kSaleTables);
  Expect(r, "distribution_one_page.golden");
  ExpectNoPrinterTrace(r);
  EXPECT_EQ(PrintCopy("sale", "S-101"), 1);
}

TEST_F(SaleDocumentGolden, DistributionThreePagesWithCarriedTotal) {
  Layout("DIST", kSaleTables,
         {{"pagelength", Value(20)}, {"pagewithoutheader", Value(6)}, {"pagetotal", Value(2)}});
  Document(kSaleTables, "S-105", 103, "2027-01-12", TwentyTwoLines());
  Result r = Print("S-105", "DIST", 1, kSaleTables);
  Expect(r, "distribution_three_pages_carried_total.golden");
  ExpectNoPrinterTrace(r);
}

TEST_F(SaleDocumentGolden, DistributionTwoCopies) {
  Layout("DIST", kSaleTables, {});
  Document(kSaleTables, "S-101", 101, "2027-01-10", kS101);
  Result r = Print("S-101", "DIST", 2, kSaleTables);
  Expect(r, "distribution_two_copies.golden");
  EXPECT_EQ(PrintCopy("sale", "S-101"), 2);
}

TEST_F(SaleDocumentGolden, DistributionBatchOfThreeInDateOrder) {
  Layout("DIST", kSaleTables, {});
  Document(kSaleTables, "S-101", 101, "2027-01-10", kS101);
  Document(kSaleTables, "S-102", 102, "2027-01-09", {{4, "CTZ2607", 50, 0, 12.00, 18.00, 0}});
  Document(kSaleTables, "S-103", 103, "2027-01-10",
           {{2, "AMX2603", 5, 1, 72.00, 98.50, 0}, {1, "PCM2611", 30, 0, 25.00, 35.00, 0}});
  Result r = Print("S-101,S-103,S-102", "DIST", 1, kSaleTables);
  Expect(r, "distribution_batch_of_three.golden");
  ExpectNoPrinterTrace(r);
}

TEST_F(SaleDocumentGolden, DistributionLayoutWithoutGrid) {
  Layout("DIST", kSaleTables, {{"productheader", Value(0)}});
  Document(kSaleTables, "S-101", 101, "2027-01-10", kS101);
  Result r = Print("S-101", "DIST", 1, kSaleTables);
  Expect(r, "distribution_without_grid.golden");
}

TEST_F(SaleDocumentGolden, DistributionWithoutLines) {
  Layout("DIST", kSaleTables, {});
  Document(kSaleTables, "S-104", 102, "2027-01-11", {});
  Result r = Print("S-104", "DIST", 1, kSaleTables);
  Expect(r, "distribution_without_lines.golden");
}

TEST_F(SaleDocumentGolden, TransferOutOnePageByGroup) {
  Layout("TOUT", kTransferOutTables, {{"ProductOrder", Value(11)}});
  Document(kTransferOutTables, "T-201", 102, "2027-01-10",
           {{1, "PCM2611", 40, 0, 25.00, 35.00, 0},
            {2, "AMX2603", 10, 0, 72.00, 98.50, 0},
            {4, "CTZ2607", 30, 0, 12.00, 18.00, 0}});
  Result r = Print("T-201", "TOUT", 1, kTransferOutTables);
  Expect(r, "transferout_one_page_by_group.golden");
  ExpectNoPrinterTrace(r);
}

TEST_F(SaleDocumentGolden, TransferOutTwoCopies) {
  Layout("TOUT", kTransferOutTables, {{"ProductOrder", Value(11)}});
  Document(kTransferOutTables, "T-201", 102, "2027-01-10",
           {{1, "PCM2611", 40, 0, 25.00, 35.00, 0}, {4, "CTZ2607", 30, 0, 12.00, 18.00, 0}});
  Result r = Print("T-201", "TOUT", 2, kTransferOutTables);
  Expect(r, "transferout_two_copies.golden");
  EXPECT_EQ(PrintCopy("transferout", "T-201"), 2);
}

TEST_F(SaleDocumentGolden, PackingSlipOnePage) {
  Layout("PACK", kPackTables, {});
  Document(kPackTables, "P-301", 101, "2027-01-10",
           {{3, "CSY2605", 24, 0, 84.00, 115.00, 0}, {1, "PCM2611", 60, 6, 25.00, 35.00, 0}});
  Result r = Print("P-301", "PACK", 1, kPackTables);
  Expect(r, "packingslip_one_page.golden");
  ExpectNoPrinterTrace(r);
}

TEST_F(SaleDocumentGolden, PackingSlipWithoutLines) {
  Layout("PACK", kPackTables, {});
  Document(kPackTables, "P-302", 101, "2027-01-11", {});
  Result r = Print("P-302", "PACK", 1, kPackTables);
  Expect(r, "packingslip_without_lines.golden");
}

TEST_F(SaleDocumentGolden, SampleOnePage) {
  Layout("SMPL", kSampleTables, {});
  Document(kSampleTables, "SM-1", 103, "2027-01-10", {{4, "CTZ2607", 5, 0, 12.00, 18.00, 0}});
  Result r = Print("SM-1", "SMPL", 1, kSampleTables);
  Expect(r, "sample_one_page.golden");
  ExpectNoPrinterTrace(r);
}

TEST_F(SaleDocumentGolden, SampleBatchOfThree) {
  Layout("SMPL", kSampleTables, {});
  Document(kSampleTables, "SM-1", 103, "2027-01-10", {{4, "CTZ2607", 5, 0, 12.00, 18.00, 0}});
  Document(kSampleTables, "SM-2", 101, "2027-01-10", {{1, "PCM2611", 2, 0, 25.00, 35.00, 0}});
  Document(kSampleTables, "SM-3", 102, "2027-01-08", {{2, "AMX2603", 1, 0, 72.00, 98.50, 0}});
  Result r = Print("SM-1,SM-2,SM-3", "SMPL", 1, kSampleTables);
  Expect(r, "sample_batch_of_three.golden");
}

TEST_F(SaleDocumentGolden, QuotationOnePage) {
  Layout("QTN", kQuotationTables, {});
  Document(kQuotationTables, "Q-401", 102, "2027-01-10",
           {{2, "AMX2603", 100, 0, 70.00, 98.50, 10}, {4, "CTZ2607", 200, 0, 11.50, 18.00, 0}});
  Result r = Print("Q-401", "QTN", 1, kQuotationTables);
  Expect(r, "quotation_one_page.golden");
  ExpectNoPrinterTrace(r);
}

TEST_F(SaleDocumentGolden, QuotationLayoutWithoutGrid) {
  Layout("QTN", kQuotationTables, {{"productheader", Value(0)}});
  Document(kQuotationTables, "Q-401", 102, "2027-01-10",
           {{2, "AMX2603", 100, 0, 70.00, 98.50, 10}});
  Result r = Print("Q-401", "QTN", 1, kQuotationTables);
  Expect(r, "quotation_without_grid.golden");
}

}  // namespace
}  // namespace qz::text::testing
