// Whole purchase, transfer-in and challan documents printed as text, byte for byte. Each golden
// file holds the output with its control bytes made visible (<ESC>, <CR><LF> ...): the rendering
// is one to one for these documents, whose texts hold no "<", so equal files mean equal bytes.
// The figures in them follow from the rows below (GST 12% is 6% CGST + 6% SGST, GST 5% 2.5% +
// 2.5%, each half rounded to paise, on the billed quantity x rate less the discount):
//
// Purchase 101 from Cipla Ltd, bill CIP/7781, 10/01/2027:
//   1 Paracetamol 200 + 20 free x 22.50 = 4500.00, 2% = 90.00, taxable 4410.00,
//     tax 264.60 + 264.60 = 529.20, net 4939.20
//   2 Amoxicillin  50        x 70.00 = 3500.00, 0%, taxable 3500.00, tax 210.00 + 210.00,
//     net 3920.00
//   3 Cough Syrup  24 +  2   x 80.00 = 1920.00, 5% = 96.00, taxable 1824.00 (GST 5%),
//     tax 45.60 + 45.60 = 91.20, net 1915.20
//   goods total 9920.00, discount 186.00, GST 1040.40, bill amount 10774.40; totals row:
//   quantity 274 + free 22 = 296, net 10774.40 rounded to rupees 10774.00.
// Page of 36 lines, footer of 5: header template 5 + band 3 + 3 lines = 11; grid fill
//   36 - (11 + 5 + 1) = 19 lines; totals row 31; footer 36.
// Purchases 102 (Alkem Labs, 09/01/2027, ALK/55: 100 x 12.00 = 1200.00, tax 72.00 + 72.00, net
//   1344.00) and 103 (Alkem Labs, 10/01/2027, ALK/12: 40 + 4 free x 70.00 = 2800.00, 10% =
//   280.00, taxable 2520.00, tax 151.20 + 151.20, net 2822.40): listed "101,103,102", they
//   print by bill date and bill number: 102, 103 (ALK/12), 101 (CIP/7781).
// Purchases of N lines of 10 x 10.00 = 100.00, tax 6.00 + 6.00, net 112.00:
//   frame layout (1): a page holds the heading (8) and 26 lines (34), then the continuation and
//   blank lines (36); page 2 starts with the 4 lines of the page frame and the heading (8).
//   30 lines: 26 on page 1, 4 on page 2 (16), fill 14, totals 31, footer 36.
//   26 lines: the last line ends at 34: totals and footer (6) do not fit, nor the totals with
//   the two closing lines: the continuation closes page 1 and page 2 holds the frame (4), the
//   totals row (5) and the footer (10), then 26 blank lines.
//   25 lines: the last line ends at 33: the totals row (34) and the closing lines fit; the
//   footer goes to page 2 after the frame (4 + 5 = 9), then 27 blank lines.
//   layout 0: a page holds the heading (8) and 22 lines (30), the continuation line (31) and
//   the footer (36); the next page starts with the heading. 30 lines: 22 + 8 (16), fill 14,
//   totals 31, footer 36. 22 lines: the last line ends at 30, the totals row (31) and the
//   footer (36) end the page: no continuation line.
//   Net totals: 30 x 112.00 = 3360.00, 26 x = 2912.00, 25 x = 2800.00, 22 x = 2464.00.
// Transfer-in T-11 from Pune Branch, BR/11, 11/01/2027: 100 Cetirizine x 12.00 = 1200.00, tax
//   72.00 + 72.00, net 1344.00; 60 Paracetamol x 22.50 = 1350.00, tax 81.00 + 81.00, net
//   1512.00; goods 2550.00, GST 306.00, bill 2856.00; quantity 160, net total 2856.00.
// Challan C-21 from Alkem Labs, DC/904, 12/01/2027: 30 + 3 Amoxicillin x 70.00 = 2100.00, 1.5%
//   = 31.50, taxable 2068.50, tax 124.11 + 124.11, net 2316.72; 200 + 20 Cetirizine x 11.50 =
//   2300.00, tax 138.00 + 138.00, net 2576.00; goods 4400.00, discount 31.50, GST 524.22, bill
//   4892.72; quantity 230 + free 23 = 253, net total 4893.00.
// GST columns of purchase 101: taxable 4410.00, 3500.00, 1824.00; CGST and SGST 6% 264.60,
//   6% 210.00, 2.5% 45.60; HSN codes 30049099, 30041010, 30049011.
#include <gtest/gtest.h>

#include <string>

#include "purchase_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {
namespace purchase_documents_golden_test {

const std::vector<PurchaseLine> kP101 = {{1, "PCM2611", 200, 20, 22.50, 35.00, 2},
                                         {2, "AMX2603", 50, 0, 70.00, 98.50, 0},
                                         {3, "CSY2605", 24, 2, 80.00, 115.00, 5, "GST 5%"}};

std::vector<PurchaseLine> TenByTen(int count) {
  const char* batches[] = {"PCM2611", "AMX2603", "CSY2605", "CTZ2607"};
  std::vector<PurchaseLine> lines;
  for (int i = 0; i < count; ++i)
    lines.push_back({i % 4 + 1, batches[i % 4], 10, 0, 10.00, 20.00, 0});
  return lines;
}

// One document of a case.
struct Doc {
  const PurchaseTables* tables;
  std::string sno;
  int pcode;
  const char* date;
  std::string billNo;
  std::vector<PurchaseLine> lines;
};

struct GoldenCase {
  std::string golden;
  const PurchaseTables* tables;
  Columns layout;  // over the grid of PurchaseDocuments::Layout
  std::vector<Doc> documents;
  std::string numbers;
  int16_t copies;
  Columns second = {};  // over the second layout row
};

// The GST grid: serial, product, batch, HSN, quantity, rate, discount, taxable amount, CGST and
// SGST percent and amount, net amount.
const Columns kGstGrid = {
    {"pack", No()},
    {"expdate", No()},
    {"taxrate", No()},
    {"batchcol", Value(30)},
    {"qtycol", Value(48)},
    {"saleratecol", Value(59)},
    {"discountratecol", Value(67)},
    {"netsaleamountcol", Value(115)},
    {"prodlinesize", Value(120)},
};
const Columns kGstSecondRow = {
    {"PRODUCT_HSN", Yes()},
    {"PRODUCT_HSN_COL", Value(39)},
    {"PRODUCT_HSN_PRINTSIZE", Value(8)},
    {"PRODUCT_HSN_PRINTNAME", Value("HSN")},
    {"TAXABLE_AMT", Yes()},
    {"TAXABLE_AMT_COL", Value(74)},
    {"TAXABLE_AMT_PRINTNAME", Value("TAXABLE")},
    {"CGST_TAXPER", Yes()},
    {"CGST_TAXPER_COL", Value(85)},
    {"CGST_TAXPER_PRINTNAME", Value("C%")},
    {"CGST_TAX", Yes()},
    {"CGST_TAX_COL", Value(91)},
    {"CGST_TAX_PRINTNAME", Value("CGST")},
    {"SGST_TAXPER", Yes()},
    {"SGST_TAXPER_COL", Value(100)},
    {"SGST_TAXPER_PRINTNAME", Value("S%")},
    {"SGST_TAX", Yes()},
    {"SGST_TAX_COL", Value(106)},
    {"SGST_TAX_PRINTNAME", Value("SGST")},
};

std::vector<GoldenCase> Cases() {
  const PurchaseTables* purchase = &kPurchaseTables;
  const PurchaseTables* transferIn = &kTransferInTables;
  const PurchaseTables* challan = &kChallanTables;
  const Columns layout0 = {{"pagewithoutheader", Value(0)}};
  auto one = [&](std::vector<PurchaseLine> lines) {
    return std::vector<Doc>{{purchase, "101", 301, "2027-01-10", "CIP/7781", std::move(lines)}};
  };
  return {
      {"purchase_one_page.golden", purchase, {}, one(kP101), "101", 1},
      {"purchase_two_copies.golden", purchase, {}, one(kP101), "101", 2},
      {"purchase_batch_of_three.golden",
       purchase,
       {},
       {{purchase, "101", 301, "2027-01-10", "CIP/7781", kP101},
        {purchase, "102", 302, "2027-01-09", "ALK/55", {{4, "CTZ2607", 100, 0, 12.00, 18.00, 0}}},
        {purchase, "103", 302, "2027-01-10", "ALK/12", {{2, "AMX2603", 40, 4, 70.00, 98.50, 10}}}},
       "101,103,102",
       1},
      {"purchase_two_pages_continued.golden", purchase, {}, one(TenByTen(30)), "101", 1},
      {"purchase_last_line_fills_page.golden", purchase, {}, one(TenByTen(26)), "101", 1},
      {"purchase_footer_on_next_page.golden", purchase, {}, one(TenByTen(25)), "101", 1},
      {"purchase_layout0_two_pages.golden", purchase, layout0, one(TenByTen(30)), "101", 1},
      {"purchase_layout0_last_line_fills_page.golden", purchase, layout0, one(TenByTen(22)), "101",
       1},
      {"purchase_gst_columns.golden", purchase, kGstGrid, one(kP101), "101", 1, kGstSecondRow},
      {"transferin_one_page.golden",
       transferIn,
       {},
       {{transferIn,
         "T-11",
         401,
         "2027-01-11",
         "BR/11",
         {{4, "CTZ2607", 100, 0, 12.00, 18.00, 0}, {1, "PCM2611", 60, 0, 22.50, 35.00, 0}}}},
       "T-11",
       1},
      {"challan_one_page.golden",
       challan,
       {},
       {{challan,
         "C-21",
         302,
         "2027-01-12",
         "DC/904",
         {{2, "AMX2603", 30, 3, 70.00, 98.50, 1.5}, {4, "CTZ2607", 200, 20, 11.50, 18.00, 0}}}},
       "C-21",
       1},
  };
}

// Each case on a database of its own; the printer has nothing to report.
TEST(PurchaseDocumentGolden, EachKindAndCase) {
  for (const GoldenCase& c : Cases()) {
    SCOPED_TRACE(c.golden);
    PurchaseDocuments db;
    db.Layout("PUR", *c.tables, c.layout, c.second);
    for (const Doc& d : c.documents)
      db.Document(*d.tables, d.sno, d.pcode, d.date, d.billNo, d.lines);
    PurchaseDocuments::Result r = db.Print(c.numbers, "PUR", c.copies, *c.tables);
    EXPECT_TRUE(test::MatchesGolden("text_documents/" + c.golden, test::Visible(r.output)));
    EXPECT_FALSE(r.outputError.has_value());
    EXPECT_EQ(r.trace.find("PrintPurchaseDocumentText"), std::string::npos) << r.trace;
  }
}

}  // namespace purchase_documents_golden_test
}  // namespace qz::text::testing
