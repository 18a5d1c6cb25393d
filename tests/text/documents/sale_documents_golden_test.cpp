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
namespace sale_documents_golden_test {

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

// One document of a case.
struct Doc {
  const KindTables* tables;
  std::string number;
  int pcode;
  const char* date;
  std::vector<SaleLine> lines;
};

struct GoldenCase {
  std::string golden;
  const KindTables* tables;
  std::string record;
  Columns layout;  // over the grid of SaleDocuments::Layout
  std::vector<Doc> documents;
  std::string numbers;
  int16_t copies;
};

const std::vector<SaleLine> kT201 = {{1, "PCM2611", 40, 0, 25.00, 35.00, 0},
                                     {2, "AMX2603", 10, 0, 72.00, 98.50, 0},
                                     {4, "CTZ2607", 30, 0, 12.00, 18.00, 0}};
const std::vector<SaleLine> kQ401 = {{2, "AMX2603", 100, 0, 70.00, 98.50, 10},
                                     {4, "CTZ2607", 200, 0, 11.50, 18.00, 0}};

std::vector<GoldenCase> Cases() {
  const Columns pages = {{"pagelength", Value(20)}, {"pagewithoutheader", Value(6)},
                         {"pagetotal", Value(2)}};
  const Columns noGrid = {{"productheader", Value(0)}};
  const Columns byGroup = {{"ProductOrder", Value(11)}};
  const KindTables* sale = &kSaleTables;
  const KindTables* tout = &kTransferOutTables;
  const KindTables* pack = &kPackTables;
  const KindTables* sample = &kSampleTables;
  const KindTables* quotation = &kQuotationTables;
  return {
      {"distribution_one_page.golden", sale, "DIST", {},
       {{sale, "S-101", 101, "2027-01-10", kS101}}, "S-101", 1},
      {"distribution_three_pages_carried_total.golden", sale, "DIST", pages,
       {{sale, "S-105", 103, "2027-01-12", TwentyTwoLines()}}, "S-105", 1},
      {"distribution_two_copies.golden", sale, "DIST", {},
       {{sale, "S-101", 101, "2027-01-10", kS101}}, "S-101", 2},
      {"distribution_batch_of_three.golden", sale, "DIST", {},
       {{sale, "S-101", 101, "2027-01-10", kS101},
        {sale, "S-102", 102, "2027-01-09", {{4, "CTZ2607", 50, 0, 12.00, 18.00, 0}}},
        {sale, "S-103", 103, "2027-01-10",
         {{2, "AMX2603", 5, 1, 72.00, 98.50, 0}, {1, "PCM2611", 30, 0, 25.00, 35.00, 0}}}},
       "S-101,S-103,S-102", 1},
      {"distribution_without_grid.golden", sale, "DIST", noGrid,
       {{sale, "S-101", 101, "2027-01-10", kS101}}, "S-101", 1},
      {"distribution_without_lines.golden", sale, "DIST", {},
       {{sale, "S-104", 102, "2027-01-11", {}}}, "S-104", 1},
      {"transferout_one_page_by_group.golden", tout, "TOUT", byGroup,
       {{tout, "T-201", 102, "2027-01-10", kT201}}, "T-201", 1},
      {"transferout_two_copies.golden", tout, "TOUT", byGroup,
       {{tout, "T-201", 102, "2027-01-10", {kT201[0], kT201[2]}}}, "T-201", 2},
      {"packingslip_one_page.golden", pack, "PACK", {},
       {{pack, "P-301", 101, "2027-01-10",
         {{3, "CSY2605", 24, 0, 84.00, 115.00, 0}, {1, "PCM2611", 60, 6, 25.00, 35.00, 0}}}},
       "P-301", 1},
      {"packingslip_without_lines.golden", pack, "PACK", {},
       {{pack, "P-302", 101, "2027-01-11", {}}}, "P-302", 1},
      {"sample_one_page.golden", sample, "SMPL", {},
       {{sample, "SM-1", 103, "2027-01-10", {{4, "CTZ2607", 5, 0, 12.00, 18.00, 0}}}}, "SM-1", 1},
      {"sample_batch_of_three.golden", sample, "SMPL", {},
       {{sample, "SM-1", 103, "2027-01-10", {{4, "CTZ2607", 5, 0, 12.00, 18.00, 0}}},
        {sample, "SM-2", 101, "2027-01-10", {{1, "PCM2611", 2, 0, 25.00, 35.00, 0}}},
        {sample, "SM-3", 102, "2027-01-08", {{2, "AMX2603", 1, 0, 72.00, 98.50, 0}}}},
       "SM-1,SM-2,SM-3", 1},
      {"quotation_one_page.golden", quotation, "QTN", {},
       {{quotation, "Q-401", 102, "2027-01-10", kQ401}}, "Q-401", 1},
      {"quotation_without_grid.golden", quotation, "QTN", noGrid,
       {{quotation, "Q-401", 102, "2027-01-10", {kQ401[0]}}}, "Q-401", 1},
  };
}

// Each case on a database of its own. The printer has nothing to report (the quantity cell of
// the lines of other kinds than the sale asks for a scheme column their tables do not have; that
// trace line is the cells'), every listed document's print counter rises by the copies.
TEST(SaleDocumentGolden, EachKindAndCase) {
  for (const GoldenCase& c : Cases()) {
    SCOPED_TRACE(c.golden);
    SaleDocuments db;
    db.Layout(c.record, *c.tables, c.layout);
    for (const Doc& d : c.documents) db.Document(*d.tables, d.number, d.pcode, d.date, d.lines);
    SaleDocuments::Result r = db.Print(c.numbers, c.record, c.copies, *c.tables);
    EXPECT_TRUE(test::MatchesGolden("text_documents/" + c.golden, test::Visible(r.output)));
    EXPECT_FALSE(r.outputError.has_value());
    EXPECT_EQ(r.trace.find("PrintSaleDocumentText"), std::string::npos) << r.trace;
    for (const Doc& d : c.documents)
      EXPECT_EQ(db.Db()
                    .query("select printcopy from " + d.tables->header + " where invno=?",
                           {Value(d.number)})
                    .field("printcopy")
                    .numberOr(-1),
                c.copies)
          << d.number;
  }
}

}  // namespace sale_documents_golden_test
}  // namespace qz::text::testing
