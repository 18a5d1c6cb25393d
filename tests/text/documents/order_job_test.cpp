// Order printer jobs: hostile numbers and tables, a line query that cannot be opened, variety
// rows of another kind under the same number, a product rule that carries the page past its
// break point at the order's end, and the page-break styles.
#include <gtest/gtest.h>

#include <string>

#include "movement_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {
namespace order_job_test {

using namespace std::string_literals;

const std::vector<MoveLine> kTwoLines = {{1, "PCM2611", 10, 0, 22.50, 35.00, 0},
                                         {2, "AMX2603", 5, 0, 70.00, 98.50, 0}};

class OrderJob : public MovementDocuments, public ::testing::Test {
 protected:
  OrderJob() {
    Layout("ORD", kSaleOrderTables, {});
    Order(kSaleOrderTables, 7, 501, "2027-01-12", kTwoLines);
    Order(kOrderFormTables, 8, 502, "2027-01-12", kTwoLines);
  }
  int64_t Rows(const std::string& table) {
    return static_cast<int64_t>(Db().query("select * from " + table).recordCount());
  }
};

// Numbers and table names reach no statement as text; the file is written (empty).
TEST_F(OrderJob, HostileNumbersAndTablesPrintNothingAndChangeNothing) {
  struct Case {
    std::string name, numbers, header, detail, trace;
  };
  const Case cases[] = {
      {"quote in a number", "7' OR '1'='1", "orderin", "orderindetail", "is not a number"},
      {"statement in a number", "7);delete from orderin;--", "orderin", "orderindetail",
       "is not a number"},
      {"statement in the header table", "7", "orderin;delete from orderin", "orderindetail",
       "is not a header table of this printer"},
      {"another printer's lines", "7", "orderin", "saledetail",
       "is not a detail table of this printer"},
      {"empty list", ",, ", "companyorder", "companyorderdetail", "holds no number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r =
        PrintWith(&app::PrintOrderDocumentText, c.numbers, "ORD", 1, c.header, c.detail);
    EXPECT_EQ(r.output, "");
    EXPECT_FALSE(r.outputError.has_value());
    EXPECT_NE(r.trace.find(c.trace), std::string::npos) << r.trace;
    EXPECT_EQ(Rows("orderin"), 1);
    EXPECT_EQ(Rows("orderindetail"), 2);
  }
}

// A number of the list too large for any number (past the range of a Double) names no order: it
// is left out with a trace line, and the job prints the rest and completes (through the
// executable: exit status 0 and the completion line).
TEST_F(OrderJob, ANumberTooLargeForAnyNumberIsLeftOutAndTheRestPrints) {
  for (const std::string list : {"7,1e400", "1e400,7", "7,-1e400", "7,1E400,7"}) {
    SCOPED_TRACE(list);
    const JobResult r = RunTextJob({"DOSP_PREVIEW", "SALEORDER", list, "ORD", "1", "orderin",
                                    "orderindetail", "\\orders.txt"});
    EXPECT_EQ(r.status, 0) << r.trace;
    EXPECT_EQ(r.printconf, "File Written Completed: \\orders.txt\r\n");
    EXPECT_EQ(Count(r.output, "Items: 2"), 1) << r.trace;  // order 7, once
    EXPECT_EQ(Count(r.output, "PCM2611"), 1);
    const std::string item = list.find('-') != std::string::npos ? "-1e400"
                             : list.find('E') != std::string::npos ? "1E400"
                                                                   : "1e400";
    EXPECT_NE(r.trace.find("PrintOrderDocumentText: document number \"" + item +
                           "\" is not a number; the document is left out"),
              std::string::npos)
        << r.trace;
    EXPECT_EQ(r.trace.find("Overflow"), std::string::npos) << r.trace;
  }
}

// The variety table cannot be read: the line query fails, is traced, and the order prints as
// one without lines (its page, fill, totals row and footer), once; the run ends.
TEST_F(OrderJob, ALineQueryThatFailsIsAnOrderWithoutLines) {
  Sql("drop table OutDetailVariety");
  const Result r = Print("7", "ORD", 1, kSaleOrderTables);
  EXPECT_NE(r.trace.find("PrintOrderDocumentText product lines"), std::string::npos) << r.trace;
  EXPECT_EQ(Count(r.output, "Items: 2"), 1);  // the header's item count
  EXPECT_EQ(Count(r.output, "PCM2611"), 0);
  EXPECT_EQ(Count(r.output, "Thank you"), 1);
  EXPECT_EQ(PaperLines(r.output), 30);
}

// Variety rows under the order's number join only the lines of the order's own kind (a sale
// order: OutDetailVariety rows of entry type 1301; an order form: InDetailVariety rows of 2401):
// rows of a shortage or of a sale order with the same number and the same product, batch and
// position neither repeat a line nor add to its totals.
TEST_F(OrderJob, VarietiesOfAnotherKindRepeatNoLine) {
  Variety("OutDetailVariety", "7", 1, "PCM2611", 1, 3601, "Q", 9, 8);  // a shortage's
  Variety("OutDetailVariety", "7", 2, "AMX2603", 2, 3601, "Q", 9, 8);  // a shortage's
  Variety("OutDetailVariety", "7", 2, "AMX2603", 2, 1301, "Q", 5, 3);  // the order's own
  Variety("InDetailVariety", "8", 1, "PCM2611", 1, 2401, "Q", 6, 4);   // the order form's own
  Variety("OutDetailVariety", "8", 1, "PCM2611", 1, 1301, "Q", 7, 7);  // a sale order 8's
  for (const MoveTables* k : {&kSaleOrderTables, &kOrderFormTables}) {
    SCOPED_TRACE(k->header);
    const Result r = Print(k == &kSaleOrderTables ? "7" : "8", "ORD", 1, *k);
    EXPECT_EQ(Count(r.output, "Paracetamol"), 1) << test::Visible(r.output);
    EXPECT_EQ(Count(r.output, "Amoxicillin"), 1);
    // 10 + 5 units on two lines.
    EXPECT_NE(r.output.find("Items: 2                                        15"), std::string::npos)
        << test::Visible(r.output);
  }
}

// A rule after every product (vline, vlinesize 0) carries the count past the break point (30
// lines, footer 4: at 25) at the order's end: heading and band 8, eight products of two lines
// (24), a ninth (26): past the point with no line left, the page closes with its footer and the
// totals row and footer open the next page (its two line feeds, heading and band, 10, the fill
// to 25, the totals row and the footer); no page runs over the paper. (The order printer fills
// with bare line feeds: a paper line is any line end.)
TEST_F(OrderJob, APagePastItsBreakPointAtTheEndClosesFirst) {
  Sql("delete from distributionparameter");
  Layout("ORD", kSaleOrderTables,
         {{"vline", Yes()}, {"vlinesize", Value(0)}, {"prodlinesize", Value(20)}});
  std::vector<MoveLine> lines;
  for (int i = 0; i < 9; ++i) lines.push_back({1, "PCM2611", 10, 0, 10, 20, 0});
  Order(kSaleOrderTables, 9, 501, "2027-01-12", lines);
  const Result r = Print("9", "ORD", 1, kSaleOrderTables);
  EXPECT_EQ(Count(r.output, "Thank you"), 2) << test::Visible(r.output);
  EXPECT_EQ(Count(r.output, "Items: 9"), 1);
  EXPECT_GT(LinesBefore(r.output, r.output.find("Items: 9")), 30);
  const int64_t paper = Count(r.output, "\n") + (r.output.ends_with("\n") ? 0 : 1);
  EXPECT_EQ(paper, 60) << test::Visible(r.output);
}

// Page-break styles, on a page of 30 lines, footer 4, the amount carried (pagetotal 1, column
// 74): lines of 10 x 10.00 = 100.00. The order printer feeds paper with bare line feeds too, so
// a line here is any line feed. The carried total stands at column 74 - 20 = 54 ("Total c/f :")
// and 74 (in 9 columns); the page test keeps room for the lines that close the page.
// Style 1, every page with its footer (mode 0), 20 lines: the total and "Cont.. on Page  2" at
// column 74 - 13 = 61 on a line of its own close the page, so it breaks at 30 - 4 - 2 = 24
// lines: heading and band 8 + 16 lines, 1600.00 carried (24), "Cont.. on Page  2" (25), the
// footer (26-29). Page 2: two line feeds (30, 31), the heading (32-36), "Total b/f :" 1600.00
// (37), "Contd.. From 1" at column 61, the number joined (38), the band, 4 lines, the fill, the
// totals row (55), the footer (56-59): 60 lines.
// Style 3, mode 0, 20 lines: no "Cont.. on Page": the page breaks at 30 - 4 - 1 = 25 lines (8 +
// 17), 1700.00 carried (25), the footer (26-29); page 2: line feeds, heading, "Contd.. From  1"
// in front of "Total b/f :" 1700.00 (37), the band, 3 lines, the fill, the totals row (55), the
// footer: 60 lines.
// Style 1, the footer once (mode 1), 25 lines: the page breaks at 30 - 2 = 28 lines (8 + 20),
// 2000.00 carried (28), "Cont.. on Page  2" (29); page 2 opens with its two line feeds on a line
// of their own, which the next item ends (30-32; the page counts the three), "Total b/f :"
// 2000.00 (33), "Contd.. From 1" (34), the band, 5 lines, the fill, the totals row (55), the
// footer (56-59): 60 lines.
// Style 1, no footer on a page closed by a break but the heading on every page (mode 2), 25
// lines: page 1 as in mode 1; page 2 opens with the two line feeds and the line the next item
// ends (30-32, counted), the heading (33-37), "Total b/f :" 2000.00 (38), "Contd.. From 1" (39),
// the band, 5 lines (43-47), the fill, the totals row (55), the footer (56-59): 60 lines.
// Style 3, mode 1, a rule after the carried total (PageBreakline 1), no fill before the totals
// row (pageend 1), 39 lines: the page breaks at 30 - 2 = 28 lines (8 + 20), 2000.00 carried
// (28), the rule (29); page 2: the two line feeds and the line the next item ends (30-32),
// "Contd.. From  1" in front of "Total b/f :" 2000.00 (33), the band (34-36), 19 lines
// (37-55), the totals row (56); the footer does not fit (56 + 4 past 59): 3900.00 carried
// (57), the rule (58), one line to the page's end (59); the footer's page: "Total b/f :"
// 3900.00 (60), 25 lines to the footer's room (61-85), the footer (86-89): 90 lines.
TEST(OrderPageBreakStyles, TextsAndLinesOfEachStyle) {
  using Texts = std::vector<std::pair<std::string, int64_t>>;  // in order, with their lines
  struct Case {
    int style, mode, lines;
    Texts texts;
    int64_t contOn;  // "Cont.. on Page" texts
    int64_t feeds;   // lines in all
    Columns more = {};  // further settings of the layout
  };
  auto total = [](const char* label, const char* amount) {
    return std::string(label) + std::string(9, ' ') + amount;
  };
  const std::string at61(60, ' ');
  const Case cases[] = {
      {1, 0, 20,
       {{total("Total c/f :", "  1600.00"), 24}, {"\n" + at61 + "Cont.. on Page  2 \r\n", 25},
        {"Thank you", 29}, {total("Total b/f :", "  1600.00"), 37},
        {"\n" + at61 + "Contd.. From 1\r\n", 38}, {"Items: 20", 55}, {"Thank you", 59}},
       1, 60},
      {3, 0, 20,
       {{total("Total c/f :", "  1700.00"), 25}, {"Thank you", 29},
        {"Contd.. From  1" + std::string(35, ' ') + total("Total b/f :", "  1700.00"), 37},
        {"Items: 20", 55}, {"Thank you", 59}},
       0, 60},
      {1, 1, 25,
       {{total("Total c/f :", "  2000.00"), 28}, {"\n" + at61 + "Cont.. on Page  2 \r\n", 29},
        {total("Total b/f :", "  2000.00"), 33}, {"\n" + at61 + "Contd.. From 1\r\n", 34},
        {"Items: 25", 55}, {"Thank you", 59}},
       1, 60},
      {1, 2, 25,
       {{total("Total c/f :", "  2000.00"), 28}, {"\n" + at61 + "Cont.. on Page  2 \r\n", 29},
        {"SHREE GANESH PHARMA", 33}, {total("Total b/f :", "  2000.00"), 38},
        {"\n" + at61 + "Contd.. From 1\r\n", 39}, {"Items: 25", 55}, {"Thank you", 59}},
       1, 60},
      {3, 1, 39,
       {{total("Total c/f :", "  2000.00"), 28},
        {"Contd.. From  1" + std::string(35, ' ') + total("Total b/f :", "  2000.00"), 33},
        {"Items: 39", 56}, {total("Total c/f :", "  3900.00"), 57},
        {total("Total b/f :", "  3900.00"), 60}, {"Thank you", 89}},
       0, 90, {{"PageBreakline", Value(1)}, {"pageend", Value(1)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.style) + ", mode " + std::to_string(c.mode));
    MovementDocuments db;
    Columns layout = {{"netsaleamount", Yes()}, {"netsaleamountcol", Value(84)},
                      {"netsaleamountprint", Value("NET")}, {"nettotal", Yes()},
                      {"pagetotal", Value(1)}, {"PageBreakStyle", Value(c.style)},
                      {"pagewithoutheader", Value(c.mode)}};
    layout.insert(layout.end(), c.more.begin(), c.more.end());
    db.Layout("ORD", kSaleOrderTables, layout);
    std::vector<MoveLine> lines;
    for (int i = 0; i < c.lines; ++i) lines.push_back({1, "PCM2611", 10, 0, 10, 20, 0});
    db.Order(kSaleOrderTables, 41, 501, "2027-01-12", lines);
    const MovementDocuments::Result r = db.Print("41", "ORD", 1, kSaleOrderTables);
    auto feedsBefore = [&](size_t pos) { return Count(r.output.substr(0, pos), "\n"); };
    size_t from = 0;
    for (const auto& [text, line] : c.texts) {
      SCOPED_TRACE(test::Visible(text));
      const size_t at = r.output.find(text, from);
      ASSERT_NE(at, std::string::npos) << test::Visible(r.output);
      // A text that starts with the line feed of the line before stands on the next line.
      EXPECT_EQ(feedsBefore(at) + (text.starts_with("\n") ? 1 : 0), line);
      from = at + 1;
    }
    EXPECT_EQ(Count(r.output, "Cont.. on Page"), c.contOn);
    EXPECT_EQ(Count(r.output, "\n") + (r.output.ends_with("\n") ? 0 : 1), c.feeds)
        << test::Visible(r.output);
  }
}

TEST_F(OrderJob, OutputFileThatCannotBeCreated) {
  const Result r = Print("7", "ORD", 1, kSaleOrderTables, "/no such folder/o.txt");
  EXPECT_TRUE(r.outputError.has_value());
}

}  // namespace order_job_test
}  // namespace qz::text::testing
