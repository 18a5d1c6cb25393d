// Stock printer jobs: the number list and the table names as the job gives them (hostile ones
// included), a godown transfer's number listed twice, a line query that cannot be opened,
// variety rows of another kind under the same number, the page modes that repeat the company
// heading or print a page-break heading, and a product name over several lines.
#include <gtest/gtest.h>

#include <string>

#include "movement_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {
namespace stock_job_test {

using namespace std::string_literals;

const std::vector<MoveLine> kTwoLines = {{1, "PCM2611", 10, 0, 22.50, 35.00, 0},
                                         {2, "AMX2603", 5, 0, 70.00, 98.50, 0}};

std::vector<MoveLine> TenByTen(int count) {
  std::vector<MoveLine> lines;
  for (int i = 0; i < count; ++i) lines.push_back({1, "PCM2611", 10, 0, 10.00, 20.00, 0});
  return lines;
}

class StockJob : public MovementDocuments, public ::testing::Test {
 protected:
  StockJob() {
    Layout("STK", kHoldTables, {});
    StockDocument(kHoldTables, 7, 501, "2027-01-12", kTwoLines);
    Transfer(9, "2027-01-12", "MAIN", "SHOP", kTwoLines);
  }
  int64_t Rows(const std::string& table) {
    return static_cast<int64_t>(Db().query("select * from " + table).recordCount());
  }
};

// Numbers and table names reach no statement as text: an item that is not a number is left
// out, a table outside the printer's own is refused; the file is written (empty).
TEST_F(StockJob, HostileNumbersAndTablesPrintNothingAndChangeNothing) {
  struct Case {
    std::string name, numbers, header, detail, trace;
  };
  const Case cases[] = {
      {"quote in a number", "7' OR '1'='1", "Hold", "Holddetail", "is not a number"},
      {"statement in a transfer number", "9);delete from StockTransfer;--", "StockTransfer",
       "StockTransfer", "is not a number"},
      {"statement in the header table", "7", "Hold;delete from Hold", "Holddetail",
       "is not a header table of this printer"},
      {"another printer's lines", "7", "Hold", "saledetail",
       "is not a detail table of this printer"},
      {"empty list", " , ,", "Hold", "Holddetail", "holds no number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r =
        PrintWith(&app::PrintStockDocumentText, c.numbers, "STK", 1, c.header, c.detail);
    EXPECT_EQ(r.output, "");
    EXPECT_FALSE(r.outputError.has_value());
    EXPECT_NE(r.trace.find(c.trace), std::string::npos) << r.trace;
    EXPECT_EQ(Rows("Hold"), 1);
    EXPECT_EQ(Rows("Holddetail"), 2);
    EXPECT_EQ(Rows("StockTransfer"), 2);
  }
}

// A transfer holds its lines: a number listed twice prints its document once, with both lines
// once each; a number that finds no transfer is left out, traced.
TEST_F(StockJob, ATransferListedTwicePrintsOnce) {
  const Result r = Print("9,9,99", "STK", 1, kTransferTables);
  EXPECT_EQ(Count(r.output, "Paracetamol"), 1) << test::Visible(r.output);
  EXPECT_EQ(Count(r.output, "Amoxicillin"), 1);
  EXPECT_EQ(Count(r.output, "Thank you"), 1);
  EXPECT_EQ(PaperLines(r.output), 30);
}

// The variety table cannot be read: the line query fails, is traced, and the document prints
// as one without lines (its page, totals row and footer), once; the run ends.
TEST_F(StockJob, ALineQueryThatFailsIsADocumentWithoutLines) {
  Sql("drop table OutDetailVariety");
  const Result r = Print("7", "STK", 1, kHoldTables);
  EXPECT_NE(r.trace.find("PrintStockDocumentText product lines"), std::string::npos) << r.trace;
  EXPECT_EQ(Count(r.output, "Items: 2"), 1);  // the header's item count
  EXPECT_EQ(Count(r.output, "PCM2611"), 0);
  EXPECT_EQ(PaperLines(r.output), 30);
}

// A line whose variety rows belong to a shortage of the same number prints all the same, once;
// a line with rows of both kinds prints once.
TEST_F(StockJob, VarietiesOfAnotherKindLoseNoLine) {
  Variety("OutDetailVariety", "7", 1, "PCM2611", 1, 3601, "Q", 9, 8);
  Variety("OutDetailVariety", "7", 2, "AMX2603", 2, 3601, "Q", 9, 8);
  Variety("OutDetailVariety", "7", 2, "AMX2603", 2, 31101, "Q", 5, 3);
  const Result r = Print("7", "STK", 1, kHoldTables);
  EXPECT_EQ(Count(r.output, "Paracetamol"), 1) << test::Visible(r.output);
  EXPECT_EQ(Count(r.output, "Amoxicillin"), 1);
}

// Page modes on a page of 30 lines, footer 4, 25 lines: the page ends at or past 28 lines with
// the continuation pair ("Pg: " at column 50 and a blank line) while lines remain.
// Mode 5: heading and band (8) + 20 lines = 28, the pair (30); page 2 repeats the company
// heading and the band, with "Cont.. from Pg: 1" under it (9), 5 lines (14), the totals row
// (15) and the footer (19), blank lines to 30.
// Mode 2: page 2 opens with the page-break heading instead of the company heading: two lines,
// "Cont.. From Pg No.:" with the page left, the number and date (4), the band (7), 5 lines
// (12), the totals row (13), the footer (17), blank lines to 30.
// Mode 1: page 2 opens with the same page-break heading (paper lines 30-33, "Cont.. From Pg
// No.:" on 32) and then the full page top, company heading from line 34 (9), the band (12), 5
// lines (17), the totals row (18), the footer (22), blank lines to 30: 60 lines in all.
// Mode 6: the page-break heading carries totals: "Total c/f :" first (line 30), the two blank
// lines, "Cont.. From Pg No.:" (33), number and date, "Total b/f :" (35): 6 lines, the band (9),
// 5 lines (14), the totals row (15), the footer (19), blank lines to 30. A stock document hands
// the heading no page total: both total lines show 0.00 in 9 columns at column 60 (pagetotal
// not set), their captions 20 columns before it.
// A godown transfer in mode 2 gets the same heading on page 2: its number after "No.:" and no
// date (the transfer's date is not an invoice date), then the band.
TEST_F(StockJob, PageModesWithAFooterOnTheLastPage) {
  struct Case {
    int mode;
    const MoveTables* tables;
    std::string secondTop;  // a text near the top of the second page
    int64_t topLine;        // the lines before it
    int64_t contFrom;       // "Cont.. from Pg:  1" lines
    int64_t companyHeads;   // pages that print the company heading
    std::vector<std::pair<std::string, int64_t>> more;  // further texts and their lines
  };
  const std::string kCarried = "Total c/f :" + std::string(9, ' ') + "     0.00";
  const std::string kBrought = "Total b/f :" + std::string(9, ' ') + "     0.00";
  const std::string kFrom = "Cont.. From Pg No.:   1";
  for (const Case& c : {
           Case{5, &kHoldTables, "SHREE GANESH PHARMA", 30, 1, 2, {}},
           Case{2, &kHoldTables, kFrom, 32, 0, 1, {{"No.: 8", 33}}},
           Case{1, &kHoldTables, kFrom, 32, 0, 2,
                {{"No.: 8", 33}, {"SHREE GANESH PHARMA", 34}}},
           Case{6, &kHoldTables, kFrom, 33, 0, 1,
                {{kCarried, 30}, {"No.: 8", 34}, {kBrought, 35}}},
           Case{2, &kTransferTables, kFrom, 32, 0, 1, {{"No.: 8", 33}, {"Date :\r\n", 33}}},
       }) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.tables->header);
    MovementDocuments db;
    db.Layout("STK", *c.tables, {{"pagewithoutheader", Value(c.mode)}});
    db.Document(*c.tables, 8, TenByTen(25));
    const MovementDocuments::Result r = db.Print("8", "STK", 1, *c.tables);
    EXPECT_EQ(Count(r.output, "Thank you"), 1) << test::Visible(r.output);
    EXPECT_EQ(Count(r.output, "Cont.. from Pg:  1"), c.contFrom);
    EXPECT_EQ(Count(r.output, "SHREE GANESH PHARMA"), c.companyHeads);
    const size_t pg = r.output.find("Pg:  1  Cont.. on Pg:  2");
    ASSERT_NE(pg, std::string::npos);
    EXPECT_EQ(LinesBefore(r.output, pg), 28);
    const size_t top = r.output.find(c.secondTop, pg);
    ASSERT_NE(top, std::string::npos) << test::Visible(r.output);
    EXPECT_EQ(LinesBefore(r.output, top), c.topLine);
    for (const auto& [text, line] : c.more) {
      SCOPED_TRACE(test::Visible(text));
      const size_t at = r.output.find(text, pg);
      ASSERT_NE(at, std::string::npos) << test::Visible(r.output);
      EXPECT_EQ(LinesBefore(r.output, at), line);
    }
    EXPECT_EQ(PaperLines(r.output), 60) << test::Visible(r.output);
  }
}

// The print name over several lines: each line of it on a line of its own, in the product
// column; the totals count the product once.
TEST_F(StockJob, AProductNameOverSeveralLines) {
  Sql("delete from distributionparameter; update parameter set productprintname=-1;"
      "update product set ProductPrintName='Paracetamol' || char(13,10) || '500mg strip' "
      "where pno1=1");
  Layout("STK", kHoldTables, {}, Columns{{"ProductMultiLine", Yes()}});
  const Result r = Print("7", "STK", 1, kHoldTables);
  const size_t first = r.output.find("Paracetamol"), second = r.output.find("500mg strip");
  ASSERT_NE(first, std::string::npos) << test::Visible(r.output);
  ASSERT_NE(second, std::string::npos) << test::Visible(r.output);
  EXPECT_EQ(LinesBefore(r.output, second), LinesBefore(r.output, first) + 1);
  EXPECT_EQ(Count(r.output, "Items: 2"), 1);
  EXPECT_EQ(PaperLines(r.output), 30);
}

TEST_F(StockJob, OutputFileThatCannotBeCreated) {
  const Result r = Print("7", "STK", 1, kHoldTables, "/no such folder/s.txt");
  EXPECT_TRUE(r.outputError.has_value());
}

}  // namespace stock_job_test
}  // namespace qz::text::testing
