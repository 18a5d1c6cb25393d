// Pages of purchase documents: every page mode fills whole pages of the layout's length (the
// lines on paper are the lines counted), the page test closes a page at or past its point, a
// document's last line never announces a page that does not follow, the totals row and footer
// always print, the lines after the footer are counted, and the product end (further name
// lines, actual rate, rule, bars) prints as the layout asks.
//
// The layout: header template 5 lines, band 3, footer 5, pages of 36 (purchase_fixture.h).
// Lines of 10 x 10.00: amount 100.00, tax 12.00, net 112.00.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "purchase_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {
namespace purchase_pages_test {

std::vector<PurchaseLine> Lines(int n) {
  const char* batches[] = {"PCM2611", "AMX2603", "CSY2605", "CTZ2607"};
  std::vector<PurchaseLine> lines;
  for (int i = 0; i < n; ++i) lines.push_back({i % 4 + 1, batches[i % 4], 10, 0, 10.00, 20.00, 0});
  return lines;
}

class PurchasePages : public PurchaseDocuments, public ::testing::Test {
 protected:
  std::string PrintWith(const Columns& layout, int lines, int16_t copies = 1,
                        const std::optional<Columns>& second = Columns{}) {
    Layout("PUR", kPurchaseTables, layout, second);
    Document(kPurchaseTables, "101", 301, "2027-01-10", "CIP/7781", Lines(lines));
    return Print("101", "PUR", copies, kPurchaseTables).output;
  }
};

// 60 lines. Layout 0: 22 lines a page (heading 8, continuation line, footer 5), footer on every
// page: pages of 22, 22 and 16 lines. Layout 1: the first page holds 26 lines, the next ones 22
// (frame 4, heading 8, continuation and blank lines 2): 26 + 22 + 12, the last page with the
// totals and footer. Layout 2 (band only after a frame): 26, then 27 a page (frame 4, band 3):
// 26 + 27 + 7. Without a page length: one endless page.
TEST_F(PurchasePages, EveryModeFillsWholePages) {
  struct Case {
    std::optional<int> mode;
    int pageLength;
    int64_t pages, continuations, footers, headings;
  };
  const Case cases[] = {{0, 36, 3, 2, 3, 3},
                        {1, 36, 3, 2, 1, 3},
                        {2, 36, 3, 2, 1, 1},
                        {5, 36, 3, 2, 1, 1},
                        {std::nullopt, 36, 3, 2, 1, 1},
                        {1, 0, 0, 0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("pagewithoutheader " + (c.mode ? std::to_string(*c.mode) : "Null") +
                 ", pagelength " + std::to_string(c.pageLength));
    PurchaseDocuments db;
    db.Layout("PUR", kPurchaseTables,
              {{"pagelength", Value(c.pageLength)},
               {"pagewithoutheader", c.mode ? Value(*c.mode) : Value::null()}});
    db.Document(kPurchaseTables, "101", 301, "2027-01-10", "CIP/7781", Lines(60));
    const std::string out = db.Print("101", "PUR", 1, kPurchaseTables).output;
    if (c.pageLength > 0) {
      EXPECT_EQ(PaperLines(out), c.pages * 36) << test::Visible(out);
    }
    EXPECT_EQ(Count(out, " Cont.. on Pg: "), c.continuations);
    EXPECT_EQ(Count(out, "Items: 60"), 1);
    EXPECT_EQ(Count(out, "Bill amount"), c.footers);
    EXPECT_EQ(Count(out, "SHREE GANESH PHARMA"), c.headings);
    EXPECT_EQ(Count(out, "60. "), 1);
  }
}

// A thousand lines: 26 on page 1, then 22 a page after the frame (4) and heading (8): 26 + 44 x
// 22 = 994 on 45 pages, the last 6 on page 46 with the totals and footer. (The product column
// leaves the serial room for four digits.)
TEST_F(PurchasePages, AThousandLines) {
  const std::string out =
      PrintWith({{"productcol", Value(9)}, {"productprintsize", Value(20)}}, 1000);
  EXPECT_EQ(PaperLines(out), 46 * 36);
  EXPECT_EQ(Count(out, " Cont.. on Pg: "), 45);
  EXPECT_EQ(Count(out, "Pg:  45  Cont.. on Pg:  46 "), 1);
  EXPECT_EQ(Count(out, "1000. Cetirizine"), 1);
  EXPECT_EQ(Count(out, "Items: 1000"), 1);
  EXPECT_EQ(Count(out, "112000.00"), 2);  // net total of the totals row and the bill amount
}

TEST_F(PurchasePages, PageNumbersRunOnAcrossPages) {
  const std::string out = PrintWith({}, 60);
  EXPECT_EQ(Count(out, "Pg:  1  Cont.. on Pg:  2 "), 1);
  EXPECT_EQ(Count(out, "Pg:  2  Cont.. on Pg:  3 "), 1);
  EXPECT_EQ(Count(out, "Cont.. From Pg No.:   1 "), 1);
  EXPECT_EQ(Count(out, "Cont.. From Pg No.:   2 "), 1);
  // Layout 0 numbers its pages the same way, without frames.
  PurchaseDocuments db;
  db.Layout("PUR", kPurchaseTables, {{"pagewithoutheader", Value(0)}});
  db.Document(kPurchaseTables, "101", 301, "2027-01-10", "CIP/7781", Lines(60));
  const std::string zero = db.Print("101", "PUR", 1, kPurchaseTables).output;
  EXPECT_EQ(Count(zero, "Pg:  2  Cont.. on Pg:  3 "), 1);
  EXPECT_EQ(Count(zero, "Cont.. From Pg No."), 0);
}

// Every fourth product (1, 5, 9, ...) prints its name over three lines. After product 16 the
// page holds 8 + 16 + 4 x 2 = 32 lines; product 17 would take lines 33 to 35, past the 34 lines
// the continuation and blank lines leave: the page closes before it, filled to 34, and product
// 17 opens page 2 whole.
TEST_F(PurchasePages, AProductThatDoesNotFitOpensTheNextPage) {
  Layout("PUR", kPurchaseTables, {}, Columns{{"ProductMultiLine", Yes()}});
  Sql("update parameter set productprintname=-1");
  Document(kPurchaseTables, "101", 301, "2027-01-10", "CIP/7781", Lines(30));
  Sql("update product set ProductPrintName = 'PARACETAMOL' || char(13,10) || '500MG' || "
      "char(13,10) || 'TABLETS' where pno1 = 1");
  Sql("update product set ProductPrintName = NULL where pno1 <> 1");
  const std::string out = Print("101", "PUR", 1, kPurchaseTables).output;
  const size_t cont = out.find(" Cont.. on Pg:  2");
  ASSERT_NE(cont, std::string::npos);
  EXPECT_LT(out.find("16.Cetirizine"), cont);
  EXPECT_EQ(LinesBefore(out, cont), 34);
  EXPECT_GT(out.find("17.PARACETAMOL"), out.find("Cont.. From Pg No.:   1"));
  EXPECT_EQ(Count(out, "Items: 30"), 1);
  EXPECT_EQ(PaperLines(out) % 36, 0);
}

// The document's last product fills the page in every layout with a frame: the totals row and
// the footer follow on the next page; nothing announces a page that does not follow.
TEST_F(PurchasePages, LastLineFillingThePageKeepsTotalsAndFooter) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    PurchaseDocuments db;
    db.Layout("PUR", kPurchaseTables, {{"pagewithoutheader", Value(mode)}});
    db.Document(kPurchaseTables, "101", 301, "2027-01-10", "CIP/7781", Lines(27));
    const std::string out = db.Print("101", "PUR", 1, kPurchaseTables).output;
    // 26 lines on page 1, the 27th on page 2: heading (mode 1) or band (mode 2) after the frame.
    EXPECT_EQ(PaperLines(out), 72) << test::Visible(out);
    EXPECT_EQ(Count(out, "Items: 27"), 1);
    EXPECT_EQ(Count(out, "Bill amount"), 1);
    EXPECT_EQ(Count(out, " Cont.. on Pg: "), 1);
  }
}

// A footer of one line: the totals row and the footer fill the page to its last line.
TEST_F(PurchasePages, AFooterOfOneLine) {
  const std::string out = PrintWith(
      {{"footersize", Value(1)}, {"footerline", Value("Bill amount,62,NL,14~~\r\n")}}, 26);
  // 8 + 26 = 34, totals 35, footer 36: one page.
  EXPECT_EQ(PaperLines(out), 36) << test::Visible(out);
  EXPECT_EQ(Count(out, " Cont.. on Pg: "), 0);
}

// Lines after the footer are counted: two copies of a document whose footer is followed by the
// party's outstanding bills and two line feeds; the second copy starts on a page boundary.
TEST_F(PurchasePages, OutstandingBillsAreCountedWithThePage) {
  Sql("insert into sale (invno,pcode,invdate,duedate,gross,paid,type) values "
      "('S-9',301,'2026-12-01','2026-12-31',5000,1000,'Distribution')");
  const std::string out =
      PrintWith({{"printoutstanding", Yes()}, {"lastlinesapace", Value(2)}}, 3, 2);
  ASSERT_EQ(Count(out, "Sales Outstanding:"), 2);
  const size_t second = out.find("SHREE GANESH PHARMA", out.find("SHREE GANESH PHARMA") + 1);
  ASSERT_NE(second, std::string::npos);
  // Paper feeds before the second copy: every LF byte, the two bare ones included. The first
  // copy's page (36) and the block (9 lines) and its feeds (2) ran onto a second page.
  const int64_t feeds = std::count(out.begin(), out.begin() + static_cast<long>(second), '\n');
  EXPECT_EQ(feeds, 72) << test::Visible(out);
}

// The footer measures the rest of the page from the lines already on it: a mid-space filler
// fills the page to its end, never past it.
TEST_F(PurchasePages, FooterFillerMeasuresTheLinesOnThePage) {
  const std::string out =
      PrintWith({{"footerline", Value("ADJUSTMIDSPACE,1,NL,1~~\r\nBill amount,62,NL,14~~\r\n")},
                 {"footersize", Value(2)},
                 {"e&oe", Yes()}},
                3);
  EXPECT_EQ(PaperLines(out) % 36, 0) << test::Visible(out);
  EXPECT_EQ(PaperLines(out), 36) << test::Visible(out);
}

// A product name over three lines prints three grid lines; the serial, the actual-rate line and
// the rule come once, after the last of them.
TEST_F(PurchasePages, ProductEnd) {
  Layout("PUR", kPurchaseTables,
         {{"companyhead", No()},
          {"productheader", No()},
          {"e&oe", Yes()},
          {"actualratescheme", Value(1)},
          {"actualratecol", Value(10)},
          {"vline", Yes()},
          {"vlinesize", Value(2)},
          {"prodlinesize", Value(20)},
          {"pagelength", Value(0)}},
         Columns{{"ProductMultiLine", Yes()}});
  Sql("update parameter set productprintname=-1");
  Document(kPurchaseTables, "101", 301, "2027-01-10", "CIP/7781",
           {{1,
             "PCM2611",
             10,
             0,
             10.00,
             20.00,
             0,
             "GST 12%",
             {{"actualrate", Value(12.5)}, {"scheme", Value(" 2+1 ")}}},
            {2, "AMX2603", 10, 0, 10.00, 20.00, 0}});
  Sql("update product set ProductPrintName = 'PARACETAMOL' || char(13,10) || '500MG' || "
      "char(13,10) || 'TABLETS' where pno1 = 1");
  const std::string out = Print("101", "PUR", 1, kPurchaseTables).output;
  std::vector<std::string> l = Split(out, "\r\n");
  ASSERT_GE(l.size(), 6u) << test::Visible(out);
  EXPECT_EQ(l[0].substr(3, 3), "1. ");
  EXPECT_EQ(l[0].substr(6, 12), "PARACETAMOL ");
  EXPECT_EQ(l[1].substr(6, 6), "500MG ");
  EXPECT_EQ(l[2].substr(6, 8), "TABLETS ");
  EXPECT_EQ(l[3], std::string(9, ' ') + "Actual Rate =12.50 [Scheme=2+1]\x1B!" +
                      std::string(1, '\0') + "\x1B-0");
  EXPECT_EQ(l[4].substr(3, 2), "2.");
  EXPECT_EQ(l[5], std::string(20, '-'));  // after the second product
  EXPECT_EQ(Count(out, "3."), 0);
}

// Bars before every cell and a closing bar; the side copy of the line 70 columns right.
TEST_F(PurchasePages, BarsAndSideCopy) {
  Layout("PUR", kPurchaseTables,
         {{"companyhead", No()},
          {"productheader", No()},
          {"e&oe", Yes()},
          {"hline", Yes()},
          {"page2", Yes()},
          {"page2pos", Value(100)},
          {"pagelength", Value(0)},
          {"product", No()},
          {"pack", No()},
          {"batch", No()},
          {"expdate", No()},
          {"qty", No()},
          {"salerate", No()},
          {"discountrate", No()},
          {"taxrate", No()},
          {"netsaleamount", No()}});
  Document(kPurchaseTables, "101", 301, "2027-01-10", "CIP/7781", Lines(1));
  const std::string out = Print("101", "PUR", 1, kPurchaseTables).output;
  const std::string first = out.substr(0, out.find("\r\n"));
  // Serial "1." at 4 behind its bar, the closing bar at 4 + 2 + 1; the same 100 columns right.
  EXPECT_EQ(first.substr(3, 4), "|1.|");
  EXPECT_EQ(first.substr(103, 4), "|1.|");
}

}  // namespace purchase_pages_test
}  // namespace qz::text::testing

namespace qz::text::testing {
namespace purchase_pages_test {

// A document that broke its page once and whose last line leaves exactly footer + 1 lines on
// page 2 (26 lines on page 1; frame 4, heading 8 and 18 lines end at 30): the totals row (31)
// and the footer (36) end the page; no second frame comes before the footer.
TEST_F(PurchasePages, OneFrameForOneBreak) {
  const std::string out = PrintWith({}, 44);
  EXPECT_EQ(Count(out, "Cont.. From Pg No."), 1);
  EXPECT_EQ(PaperLines(out), 72) << test::Visible(out);
  EXPECT_EQ(Count(out, "Items: 44"), 1);
}

}  // namespace purchase_pages_test
}  // namespace qz::text::testing
