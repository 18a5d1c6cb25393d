// Sale documents on paper: in every page mode (pagewithoutheader 0 to 6) and with every kind of
// block that makes a page's lines (rules, line spaces, names over several lines, actual-rate
// lines, headers that print more or fewer lines than their size, footers whose blocks print more
// lines than their template, documents without lines, copies and batches), every page is exactly
// the layout's length, every document and copy begins on line 1 of a page, and the file ends
// with its last line ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sale_fixture.h"
#include "support/fixture.h"
#include "support/paper.h"

namespace qz::text::testing {
namespace sale_paper_test {

constexpr int64_t kPage = 20;

std::vector<SaleLine> Lines(int n) {
  const char* batches[] = {"PCM2611", "AMX2603", "CSY2605", "CTZ2607"};
  std::vector<SaleLine> lines;
  for (int i = 0; i < n; ++i) lines.push_back({i % 4 + 1, batches[i % 4], 10, 0, 10.00, 20, 0});
  return lines;
}

// What a case prints besides the page mode.
struct Shape {
  std::string name;
  Columns layout = {};
  Columns second = {};
  std::vector<std::string> sql = {};  // run after the documents are in
  int lines = 25;                     // lines of each document
  int documents = 1;
  int16_t copies = 1;
  int64_t nameLine = 0;  // the line of the page the company's name stands on
  // The footer's last line, at the page's foot; "" where the footer's blocks end it.
  std::string footerLast = "Bill amount";
  std::string shows = "";  // a text the case must print: the block it is about
};

// Where the layouts put their lines in each mode: the company's name where the page header
// opens a page (every page but the later pages of mode 1, which open with the frame), the
// frame's heading and carried totals, the continuation line two lines above a page's end in the
// modes with a frame, and the footer's last line at the page's foot.
std::vector<test::PageMark> Marks(int mode, const Shape& shape) {
  std::vector<test::PageMark> marks;
  if (!shape.footerLast.empty()) marks.push_back({shape.footerLast, kPage - 1});
  if (mode != 1) marks.push_back({"SHREE GANESH PHARMA", shape.nameLine});
  if (mode >= 1) marks.push_back({"Cont.. on Pg:", kPage - 2, 0, true});
  if (mode >= 1 && mode <= 4) marks.push_back({"Cont.. From Pg No.", 2, 0, true});
  if (mode == 6) {
    marks.push_back({"Total c/f :", 0, 0, true});
    marks.push_back({"Cont.. From Pg No.", 3, 0, true});
    marks.push_back({"Total b/f :", 5, 0, true});
  }
  return marks;
}

const std::string kFooterWithHsn =
    std::string(SaleDocuments::kFooter) + "X,1,X,1~HSNSUMMARY,1,0,0~~\r\n";
const std::string kFooterWithTwoBlocks = std::string(SaleDocuments::kFooter) +
                                         "X,1,X,1~GSTTAXHEADWITHON&TAX,1,VBCR,20~~\r\n"
                                         "X,1,X,1~HSNSUMMARY,1,0,0~~\r\n";
const std::string kFooterWithAdjustments =
    std::string(SaleDocuments::kFooter) +
    "X,1,X,1~SALEOTHERADJACCOUNT,1,VBCR,10~SALEOTHERADJAMOUNT,20,VBCR,8~~\r\n";

std::vector<Shape> Shapes() {
  std::vector<Shape> shapes = {
      {.name = "plain"},
      {.name = "a rule after every product",
       .layout = {{"vline", Yes()}, {"vlinesize", Value(1)}}},
      {.name = "a rule after every third product",
       .layout = {{"vline", Yes()}, {"vlinesize", Value(3)}}},
      {.name = "names over two and three lines",
       .second = {{"ProductMultiLine", Yes()}},
       .sql = {"update parameter set productprintname=-1",
               "update saledetail set productprintname='FIRST' || char(13,10) || 'SECOND' "
               "where recpos % 3 = 1",
               "update saledetail set productprintname='A' || char(13,10) || 'B' || "
               "char(13,10) || 'C' where recpos % 5 = 2"}},
      {.name = "a name longer than a page",
       .second = {{"ProductMultiLine", Yes()}},
       .sql = {"update parameter set productprintname=-1",
               "update saledetail set productprintname='L1' || char(13,10) || 'L2' || "
               "char(13,10) || 'L3' || char(13,10) || 'L4' || char(13,10) || 'L5' || "
               "char(13,10) || 'L6' || char(13,10) || 'L7' || char(13,10) || 'L8' || "
               "char(13,10) || 'L9' || char(13,10) || 'L10' || char(13,10) || 'L11' || "
               "char(13,10) || 'L12' || char(13,10) || 'L13' || char(13,10) || 'L14' "
               "where recpos = 4"},
       .lines = 8},
      {.name = "actual-rate lines of their own",
       .layout = {{"actualratescheme", Value(1)}, {"actualratecol", Value(10)}},
       .sql = {"update saledetail set orgrate=9.50 where recpos % 2 = 0"}},
      {.name = "actual rates on the product's line",
       .layout = {{"actualratescheme", Value(2)}, {"actualratecol", Value(95)}},
       .sql = {"update saledetail set orgrate=9.50"}},
      {.name = "fixed header with empty address parts",
       .layout = {{"customhead", No()}},
       .sql = {"update company set address2=NULL, nature=NULL, dlno=NULL, cstno='CST-1'"},
       .nameLine = 1},
      {.name = "a header template longer than its size", .layout = {{"headersize", Value(3)}}},
      {.name = "a header template shorter than its size", .layout = {{"headersize", Value(7)}}},
      {.name = "a footer with the HSN summary of 8-digit codes",
       .layout = {{"footerline", Value(kFooterWithHsn)}, {"footersize", Value(5)}},
       .second = {{"PRODUCT_HSN_PRINTSIZE", Value(8)}},
       .sql = {"update product set prodpack='30049099' where pno1 in (1,2)",
               "update product set prodpack='21069099' where pno1 in (3,4)"},
       .footerLast = ""},
      {.name = "a footer with the GST heads and the HSN summary",
       .layout = {{"footerline", Value(kFooterWithTwoBlocks)}, {"footersize", Value(5)}},
       .second = {{"PRODUCT_HSN_PRINTSIZE", Value(8)}},
       .sql = {"update product set prodpack='30049099'"},
       .footerLast = "",
       .shows = "30049099"},
      {.name = "other adjustments with subtotals",
       .layout = {{"footerline", Value(kFooterWithAdjustments)},
                  {"footersize", Value(5)},
                  {"SubTotalTax", Yes()},
                  {"taxtotalcol", Value(40)}},
       .sql = {"insert into footerdetail (mno,type,pcode,onamount,onamountper,dramount,cramount)"
               " values ('S-1','SALE',201,0,0,10,0), ('S-1','SALE',202,0,0,5,0)"},
       .footerLast = ""},
      {.name = "a body print mode of Null", .layout = {{"printmidstyle", Value::null()}}},
      {.name = "a body print mode of 0", .layout = {{"printmidstyle", Value(0)}}},
      {.name = "a totals row in a print mode outside 1-6", .layout = {{"printmidstyle", Value(9)}}},
      // (Without its column the net amounts have no column to carry them at: the frame's total
      // stands at column 60.)
      {.name = "a net total without its column",
       .layout = {{"nettotal", Yes()},
                  {"netsaleamountcol", Value::null()},
                  {"pagetotal", Value(0)}}},
      {.name = "a document without lines", .lines = 0},
      {.name = "two copies", .lines = 13, .copies = 2},
      {.name = "three documents", .lines = 9, .documents = 3},
      {.name = "line spaces of 1", .layout = {{"prodlinespace", Value(1)}}},
      {.name = "line spaces of 2", .layout = {{"prodlinespace", Value(2)}}},
      {.name = "line spaces of 3", .layout = {{"prodlinespace", Value(3)}}},
  };
  // 8-digit HSN codes at print sizes 9 and 10.
  for (int size : {9, 10})
    shapes.push_back({.name = "the HSN summary at print size " + std::to_string(size),
                      .layout = {{"footerline", Value(kFooterWithHsn)}, {"footersize", Value(5)}},
                      .second = {{"PRODUCT_HSN_PRINTSIZE", Value(size)}},
                      .sql = {"update product set prodpack='30049099'"},
                      .footerLast = "",
                      .shows = "30049099"});
  // Every length from 1 to 16 lines: the last product fills its page exactly in each mode.
  for (int n = 1; n <= 16; ++n)
    shapes.push_back({.name = std::to_string(n) + " lines", .lines = n});
  return shapes;
}

TEST(SalePaper, EveryModeEveryShapeWholePages) {
  for (int mode = 0; mode <= 6; ++mode) {
    for (const Shape& shape : Shapes()) {
      SCOPED_TRACE("pagewithoutheader " + std::to_string(mode) + ", " + shape.name);
      SaleDocuments db;
      Columns layout = {{"pagelength", Value(kPage)},
                        {"pagewithoutheader", Value(mode)},
                        {"pagetotal", Value(2)}};
      layout.insert(layout.end(), shape.layout.begin(), shape.layout.end());
      db.Layout("L", kSaleTables, layout, shape.second);
      std::string numbers;
      for (int d = 1; d <= shape.documents; ++d) {
        const std::string number = "S-" + std::to_string(d);
        db.Document(kSaleTables, number, 101, "2027-01-10", Lines(shape.lines));
        numbers += (d > 1 ? "," : "") + number;
      }
      for (const std::string& sql : shape.sql) db.Sql(sql);
      const SaleDocuments::Result r = db.Print(numbers, "L", shape.copies, kSaleTables);
      EXPECT_TRUE(test::WholePages(r.output, {.pageLength = kPage, .marks = Marks(mode, shape)}))
          << test::Visible(r.output);
      if (!shape.shows.empty()) {
        EXPECT_NE(r.output.find(shape.shows), std::string::npos) << test::Visible(r.output);
      }
      // Every document and copy ends its footer.
      const int64_t footers = Count(r.output, "Bill amount");
      EXPECT_GE(footers, shape.documents * shape.copies) << test::Visible(r.output);
      EXPECT_EQ(footers % (shape.documents * shape.copies), 0) << test::Visible(r.output);
    }
  }
}

}  // namespace sale_paper_test
}  // namespace qz::text::testing
