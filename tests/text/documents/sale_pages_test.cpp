// Pages of sale documents: every page mode fills whole pages of the layout's length (the lines
// on paper are the lines counted), the page-full tests close a page at or past their point, the
// page-break frame and the footer come where the page and the document need them, and the
// totals row holds the document's own totals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sale_fixture.h"
#include "support/fixture.h"
#include "support/paper.h"

namespace qz::text::testing {
namespace sale_pages_test {

using namespace std::string_literals;

std::vector<SaleLine> Lines(int n, double rate = 10.00) {
  const char* batches[] = {"PCM2611", "AMX2603", "CSY2605", "CTZ2607"};
  std::vector<SaleLine> lines;
  for (int i = 0; i < n; ++i) lines.push_back({i % 4 + 1, batches[i % 4], 10, 0, rate, 20, 0});
  return lines;
}

class SalePages : public SaleDocuments, public ::testing::Test {};

// Header 5 lines, band 3, footer 4, pages of 20. Mode 0 closes a page when the lines and the
// footer and the totals line fill it (7 lines a page) and prints the footer on every page;
// mode 1 frames the next page (4 lines) and repeats the header (6 lines after the first 10);
// modes 2 and 6 frame it (4 or 6 lines) and repeat only the band (11 or 9 lines); mode 5 repeats
// the header with its "Cont.. from Pg:" line (9 lines).
TEST_F(SalePages, EveryModeFillsWholePages) {
  struct Case {
    int mode;
    int64_t pages;
    int64_t continuations;
  };
  const Case cases[] = {{0, 4, 3}, {1, 4, 3}, {2, 3, 2}, {5, 3, 2}, {6, 3, 2}};
  Document(kSaleTables, "S-1", 101, "2027-01-10", Lines(25));
  for (const Case& c : cases) {
    SCOPED_TRACE("pagewithoutheader " + std::to_string(c.mode));
    Sql("delete from distributionparameter; delete from distributionpara;");
    Layout("L", kSaleTables,
           {{"pagelength", Value(20)}, {"pagewithoutheader", Value(c.mode)},
            {"pagetotal", Value(1)}});
    std::string out = Print("S-1", "L", 1, kSaleTables).output;
    EXPECT_EQ(PaperLines(out), c.pages * 20) << test::Visible(out);
    EXPECT_EQ(Count(out, " Cont.. on Pg: "), c.continuations);
    EXPECT_EQ(Count(out, "Items: 25"), 1);
    EXPECT_EQ(Count(out, "Bill amount"), c.mode == 0 ? c.pages : 1);
  }
}

TEST_F(SalePages, PageNumbersRunOnAcrossFramesThatRepeatTheHeader) {
  Document(kSaleTables, "S-1", 101, "2027-01-10", Lines(25));
  Layout("L", kSaleTables, {{"pagelength", Value(20)}, {"pagewithoutheader", Value(1)}});
  std::string out = Print("S-1", "L", 1, kSaleTables).output;
  EXPECT_EQ(Count(out, "Pg:  1  Cont.. on Pg:  2 "), 1);
  EXPECT_EQ(Count(out, "Pg:  2  Cont.. on Pg:  3 "), 1);
  EXPECT_EQ(Count(out, "Pg:  3  Cont.. on Pg:  4 "), 1);
  EXPECT_EQ(Count(out, "Cont.. From Pg No.:   2 "), 1);
}

// Products of two printed lines carry the count from 17 to 19 past the break point 18 (pages of
// 20, frames of 4 lines and the band): the page is closed all the same.
TEST_F(SalePages, APageIsClosedAtOrPastItsBreakPoint) {
  Sql("update parameter set productprintname=-1");
  Document(kSaleTables, "S-1", 101, "2027-01-10", Lines(12));
  Sql("update saledetail set productprintname='FIRST' || char(13,10) || 'SECOND'");
  Layout("L", kSaleTables, {{"pagelength", Value(20)}, {"pagewithoutheader", Value(2)}},
         {{"ProductMultiLine", Yes()}});
  std::string out = Print("S-1", "L", 1, kSaleTables).output;
  // Page 1: 8 + 2 x 5 = 18, then the continuation; page 2: 4 + 3 + 2 x 6 = 19: past 18.
  EXPECT_EQ(Count(out, " Cont.. on Pg: "), 2);
  EXPECT_EQ(Count(out, "SECOND"), 12);
}

// A multi-line print name keeps its line breaks (a CR and the character after it), each piece a
// line of its own; any other control character in it prints as a blank where it stands, so the
// lines and the pages are those of the name's text.
TEST_F(SalePages, AMultiLinePrintNameKeepsOnlyItsLineBreaks) {
  Sql("update parameter set productprintname=-1");
  Document(kSaleTables, "S-1", 101, "2027-01-10", Lines(3));
  Layout("L", kSaleTables, {{"pagelength", Value(20)}}, {{"ProductMultiLine", Yes()}});
  auto print = [&](const std::string& name) {
    Db().execute("update saledetail set productprintname=? where recpos=2", {Value(name)});
    return Print("S-1", "L", 1, kSaleTables).output;
  };
  const std::string stored = print("FIRST\x1B@\r\nSE\fCOND\nLINE\r");
  EXPECT_EQ(stored, print("FIRST @\r\nSE COND LINE "));
  EXPECT_EQ(Count(stored, "SE COND LINE"), 1) << test::Visible(stored);
  EXPECT_EQ(LinesBefore(stored, stored.find("SE COND")),
            LinesBefore(stored, stored.find("FIRST")) + 1);
  EXPECT_TRUE(test::WholePages(stored, {.pageLength = 20}));
}

// Mode 0: seven products bring the count to 15, where the page is full; they are the document's
// last: no continuation line, the totals row and the footer close the page.
TEST_F(SalePages, TheLastProductFillingThePageLeavesTheDocumentEndOnIt) {
  Document(kSaleTables, "S-1", 101, "2027-01-10", Lines(7));
  Layout("L", kSaleTables, {{"pagelength", Value(20)}});
  std::string out = Print("S-1", "L", 1, kSaleTables).output;
  EXPECT_EQ(Count(out, "Cont.. on Pg"), 0);
  EXPECT_EQ(Count(out, "Items: 7"), 1);
  EXPECT_EQ(PaperLines(out), 20);
}

// Mode 0: six products bring the page to 14 lines; the last product has two lines, which the 15
// lines above the continuation line and the footer do not hold: the page closes with its
// continuation line and footer, and the product, the totals row and the footer open the next
// page under the header.
TEST_F(SalePages, ABlockThatDoesNotFitGoesToTheNextPage) {
  Sql("update parameter set productprintname=-1");
  Document(kSaleTables, "S-1", 101, "2027-01-10", Lines(7));
  Sql("update saledetail set productprintname='LAST' || char(13,10) || 'LINE' where recpos=7");
  Layout("L", kSaleTables, {{"pagelength", Value(20)}}, {{"ProductMultiLine", Yes()}});
  std::string out = Print("S-1", "L", 1, kSaleTables).output;
  EXPECT_EQ(Count(out, "Pg:  1  Cont.. on Pg:  2 "), 1);
  EXPECT_EQ(Count(out, "SHREE GANESH PHARMA"), 2);
  EXPECT_EQ(Count(out, "Bill amount"), 2);
  EXPECT_EQ(LinesBefore(out, out.find("LAST")), 28);  // under page 2's header and band
  EXPECT_TRUE(test::WholePages(out, {.pageLength = 20, .marks = {{"SHREE GANESH PHARMA", 0}},
                                     .pages = 2}));
}

// A footer of one line: the count 18 on pages of 20 meets both tests; the page is closed with
// its continuation and the next page framed.
TEST_F(SalePages, AOneLineFooterStillFramesTheNextPage) {
  Document(kSaleTables, "S-1", 101, "2027-01-10", Lines(14));
  Layout("L", kSaleTables,
         {{"pagelength", Value(20)}, {"pagewithoutheader", Value(2)}, {"footersize", Value(1)},
          {"footerline", Value("DASH,1,NL,85~~\r\n")}});
  std::string out = Print("S-1", "L", 1, kSaleTables).output;
  EXPECT_EQ(Count(out, "Pg:  1  Cont.. on Pg:  2 "), 1);
  EXPECT_EQ(Count(out, "Cont.. From Pg No.:   1 "), 1);
}

// The second document of a job starts without the page-break state of the first: it prints no
// frame of its own.
TEST_F(SalePages, ThePageBreakStateDoesNotPassToTheNextDocument) {
  Document(kSaleTables, "S-1", 101, "2027-01-10", Lines(14));
  Document(kSaleTables, "S-2", 102, "2027-01-11", Lines(1));
  Layout("L", kSaleTables, {{"pagelength", Value(20)}, {"pagewithoutheader", Value(2)}});
  std::string out = Print("S-1,S-2", "L", 1, kSaleTables).output;
  EXPECT_EQ(Count(out, "Cont.. From Pg No."), 1);
  EXPECT_EQ(PaperLines(out), 60);
}

// A "1" in IntimationPrintName closes a page of mode 5 where the footer would begin, with blank
// lines down to its continuation line.
TEST_F(SalePages, IntimationPrintNameOneClosesThePageAtTheFooter) {
  Document(kSaleTables, "S-1", 101, "2027-01-10", Lines(10));
  Layout("L", kSaleTables,
         {{"pagelength", Value(20)}, {"pagewithoutheader", Value(5)},
          {"IntimationPrintName", Value(" 1 ")}});
  std::string out = Print("S-1", "L", 1, kSaleTables).output;
  // Page 1: 8 + 7 lines = 15 = 20 - 4 - 1: closed; three blank lines, the continuation on line
  // 19 and one more blank line fill the page; the footer waits for the document's end.
  EXPECT_EQ(Count(out, "Pg:  1  Cont.. on Pg:  2 "), 1);
  EXPECT_EQ(LinesBefore(out, out.find("Pg:  1  Cont..")), 18);
  EXPECT_EQ(LinesBefore(out, out.find("SHREE GANESH PHARMA", out.find("SHREE") + 1)), 20);
  EXPECT_EQ(Count(out, "Cont.. from Pg:  1 "), 1);
  EXPECT_EQ(PaperLines(out) % 20, 0);
}

// Mode 6 carries page totals beyond 32,767 rupees to the frame.
TEST_F(SalePages, CarriedTotalsOfAnySize) {
  std::vector<SaleLine> lines = Lines(12, 4000.00);  // 40000.00 a line, net 44800.00
  Document(kSaleTables, "S-1", 101, "2027-01-10", lines);
  Layout("L", kSaleTables,
         {{"pagelength", Value(20)}, {"pagewithoutheader", Value(6)}, {"pagetotal", Value(1)}});
  std::string out = Print("S-1", "L", 1, kSaleTables).output;
  // Ten lines on page 1 carry 10 x 40000.00 = 400000.00 (amounts, pagetotal 1); the frame's
  // field of nine holds it.
  EXPECT_EQ(Count(out, "Total c/f :         400000.00"), 1) << test::Visible(out);
  EXPECT_EQ(Count(out, "Total b/f :         400000.00"), 1);
}

TEST_F(SalePages, PageTotalOfAmountsLessDiscounts) {
  // 100.00 less 10% = 90.00, then 50.00: the frame carries 140.00 from page 1.
  std::vector<SaleLine> lines = {{1, "PCM2611", 10, 0, 10.00, 20, 10},
                                 {2, "AMX2603", 5, 0, 10.00, 20, 0}};
  for (const SaleLine& l : Lines(9)) lines.push_back(l);
  Document(kSaleTables, "S-1", 101, "2027-01-10", lines);
  Layout("L", kSaleTables,
         {{"pagelength", Value(20)}, {"pagewithoutheader", Value(6)}, {"pagetotal", Value(3)},
          {"shortagecol", Value(80)}});
  std::string out = Print("S-1", "L", 1, kSaleTables).output;
  // Page 1 holds 10 lines: 90 + 50 + 8 x 100 = 940.00.
  EXPECT_EQ(Count(out, "Total c/f :            940.00"), 1) << test::Visible(out);
}

// pageend 1: the totals row right after the lines, the footer, then the page filled.
TEST_F(SalePages, PageEndOneOrder) {
  Document(kSaleTables, "S-1", 101, "2027-01-10", Lines(2));
  Layout("L", kSaleTables, {{"pageend", Value(1)}, {"pagelength", Value(20)}});
  std::string out = Print("S-1", "L", 1, kSaleTables).output;
  size_t totals = out.find("Items: 2"), footer = out.find("Bill amount");
  ASSERT_NE(totals, std::string::npos);
  ASSERT_NE(footer, std::string::npos);
  EXPECT_EQ(LinesBefore(out, totals), 10);  // header, band, two lines
  EXPECT_LT(totals, footer);
  EXPECT_EQ(PaperLines(out), 20);
}

// ---- The totals row ---------------------------------------------------------------------------

class SaleTotalsRow : public SaleDocuments, public ::testing::Test {
 protected:
  // The totals row of the only document: the text between the body mode and its closing codes.
  std::string Row(const Columns& layout) {
    Layout("L", kSaleTables, layout);
    std::string out = Print("S-1", "L", 1, kSaleTables).output;
    size_t end = out.find("\x1B!\x00\x1B-0\x12\x12"s);
    size_t start = out.rfind("\x1B!\x00"s, end - 1);
    return out.substr(start + 3, end - start - 3);
  }
};

const Columns kNoRowCells = {{"noofitemprint", Value::null()}, {"nettotal", No()},
                             {"totalqty", No()}, {"totalfree", No()}};
Columns RowCells(const Columns& on) {
  Columns c = kNoRowCells;
  c.insert(c.end(), on.begin(), on.end());
  return c;
}

TEST_F(SaleTotalsRow, FreeTotalWithoutTheQuantityCellStandsAlone) {
  Document(kSaleTables, "S-1", 101, "2027-01-10",
           {{1, "PCM2611", 100, 10, 25.00, 35.00, 0}, {3, "CSY2605", 12, 2, 84.00, 115.00, 0}});
  // The cases cell stands before it: the free total of 12 is not added to the cases.
  EXPECT_EQ(Row(RowCells({{"totalfree", Yes()}, {"totalcases", Yes()}, {"casescol", Value(4)}})),
            // cases 110 / 50 = 2.2 and 14 / 60 = 0.23 right in 5 at 4; free 12 right in 10 at 54
            " 2.43" + std::string(45, ' ') + "        12");
}

TEST_F(SaleTotalsRow, CasesQuantityAndFree) {
  Document(kSaleTables, "S-1", 101, "2027-01-10",
           {{1, "PCM2611", 100, 10, 25.00, 35.00, 0}, {2, "AMX2603", 20, 0, 72.00, 98.50, 0}});
  // 110 / 50 = 2.2 and 20 / 40 = 0.5 cases; quantity 120 and free 10.
  EXPECT_EQ(Row(RowCells({{"totalcases", Yes()}, {"casescol", Value(4)}, {"totalqty", Yes()},
                          {"totalfree", Yes()}})),
            "  2.7" + std::string(45, ' ') + "       130");
}

// A negative units per case counts cases per unit: the total takes what each cases cell shows,
// never a division by the negative size. Cough Syrup at -0.5 (half a case a bottle), Cetirizine
// at -2 (two cases a strip):
//   Paracetamol 100 + 10 at 50:  2.2 cases;
//   Cough Syrup  12 +  2 at -0.5: 14 x 0.5 = 7 cases;
//   Cetirizine    3 +  0 at -2:   3 x 2 = 6 cases;
// 15.2 in all (dividing by the negative sizes gave 2.2 - 28 - 1.5 = -27.3).
TEST_F(SaleTotalsRow, CasesOfANegativeUnitsPerCaseAreCasesPerUnit) {
  Sql("update product set noofcase=-0.5 where pno1=3; update product set noofcase=-2 where pno1=4");
  Document(kSaleTables, "S-1", 101, "2027-01-10",
           {{1, "PCM2611", 100, 10, 25.00, 35.00, 0},
            {3, "CSY2605", 12, 2, 84.00, 115.00, 0},
            {4, "CTZ2607", 3, 0, 12.00, 18.00, 0}});
  EXPECT_EQ(Row(RowCells({{"totalcases", Yes()}, {"casescol", Value(4)}})), " 15.2");
}

// The net total is the sum of the lines' net amounts as they print, to the paisa: never rounded
// to whole rupees (a total of 1234.00 under a line of 1234.50 would be wrong money).
TEST_F(SaleTotalsRow, NetTotalIsTheLinesSumToThePaisa) {
  struct Case {
    std::vector<double> netamounts;
    std::string text;
    int column = 4;
  };
  const Case cases[] = {
      {{1234.5}, "   1234.50"},
      {{1235.5}, "   1235.50"},
      // 1000.125 and 2000.125 print 1000.13 and 2000.13: 3000.26 (their sum, 3000.25, is not
      // what the lines show).
      {{1000.125, 2000.125}, "   3000.26"},
      // Eleven characters in the field of 10: right after the print codes there is no blank to
      // spare; at 20 to 29 the total takes the blank at 19.
      {{99999999.5}, "##########"},
      {{99999999.5}, std::string(15, ' ') + "99999999.50", 20},
  };
  for (const Case& c : cases) {
    Sql("delete from sale; delete from saledetail; delete from distributionparameter; "
        "delete from distributionpara;");
    std::vector<SaleLine> lines;
    for (size_t i = 0; i < c.netamounts.size(); ++i)
      lines.push_back({1, "PCM2611", 1, 0, 1.00, 1.00, 0});
    Document(kSaleTables, "S-1", 101, "2027-01-10", lines);
    for (size_t i = 0; i < c.netamounts.size(); ++i)
      Db().execute("update saledetail set netamount=? where recpos=?",
                   {Value(c.netamounts[i]), Value(static_cast<int>(i + 1))});
    EXPECT_EQ(Row(RowCells({{"nettotal", Yes()}, {"netsaleamountcol", Value(c.column)},
                            {"netsaleamount", Yes()}})),
              c.text);
  }
}

// A Null item count or private mark leaves its caption alone, never an earlier document's text.
TEST_F(SaleTotalsRow, NullItemCountAndPrivateMark) {
  Document(kSaleTables, "S-1", 101, "2027-01-10", {{1, "PCM2611", 1, 0, 1.00, 1.00, 0}});
  Sql("update sale set noitem=NULL, privatemark=NULL");
  EXPECT_EQ(Row(RowCells({{"noofitemprint", Value("Items:")}, {"noofitemcol", Value(4)},
                          {"privatemark", Yes()}, {"privatemarkprint", Value("PM:")},
                          {"privatemarkcol", Value(20)}})),
            "Items:          PM:");
}

}  // namespace sale_pages_test
}  // namespace qz::text::testing

namespace qz::text::testing {
namespace sale_pages_test {

// The blocks of the document end: the fixed returns block before the grid fill (pageend 0) and
// the early-payment schedule after the footer, on the next page (the footer fills the first),
// which is then filled to its end.
TEST_F(SalePages, ReturnsBlockAndEarlyPaymentScheduleAtTheDocumentEnd) {
  Document(kSaleTables, "S-1", 101, "2027-01-10", Lines(2));
  Insert("salesreturndetail",
         {{"creditno", Value("S-1")}, {"pno1", Value(2)}, {"batchno", Value("AMX2603")},
          {"productPos", Value(1)}, {"status", Value("B")}, {"quantity", Value(3)},
          {"quantityfree", Value(0)}, {"rate1", Value(72.00)}, {"amount", Value(216.00)},
          {"taxtype", Value("GST 12%")}, {"mrp", Value(98.50)}});
  Insert("interestdiscountbill", {{"pcode", Value(101)}, {"days", Value(7)}, {"discount", Value(2)}});
  Layout("L", kSaleTables,
         {{"pagelength", Value(40)}, {"interestdiscountbillprint", Yes()},
          {"lastlinesapace", Value(2)}, {"InterestDiscountBillPrintName", Value("EARLY PAYMENT")}});
  Result r = Print("S-1", "L", 1, kSaleTables);
  const std::string& out = r.output;
  size_t returns = out.find("Breakage/Expiry/Price Diff. & Returns");
  size_t totals = out.find("Items: 2"), footer = out.find("Bill amount");
  size_t schedule = out.find("EARLY PAYMENT");
  ASSERT_NE(returns, std::string::npos) << test::Visible(out);
  ASSERT_NE(schedule, std::string::npos) << test::Visible(out);
  EXPECT_LT(returns, totals);
  EXPECT_LT(footer, schedule);
  EXPECT_EQ(Count(out, "216.00"), 2);  // the return line and the block's total
  // Every line feed moves the paper, bare ones included: two whole pages of 40 lines.
  int64_t feeds = std::count(out.begin(), out.end(), '\n');
  EXPECT_EQ(feeds + (out.ends_with("\n") ? 0 : 1), 80) << test::Visible(out);
  EXPECT_EQ(r.trace.find("PrintSaleDocumentText"), std::string::npos) << r.trace;
}

}  // namespace sale_pages_test
}  // namespace qz::text::testing
