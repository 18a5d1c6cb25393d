// Whole credit notes, debit notes and replace-in documents printed as text, byte for byte (control
// bytes made visible in the golden files). The figures in them follow from the rows below (GST
// 12% is 6% CGST + 6% SGST, GST 5% 2.5% + 2.5%, each half rounded to paise, on quantity x rate
// less the discount; the free quantity is not charged; net = amount + tax - discount):
//
// Credit note CN-12 to Aarogya Medical Stores, 12/01/2027:
//   1 Paracetamol 20 + 2 free x 22.50 = 450.00, 2% = 9.00, taxable 441.00, tax 26.46 + 26.46 =
//     52.92, net 493.92, returned goods ("Sale Return")
//   2 Amoxicillin  5 x 70.00 = 350.00, tax 21.00 + 21.00 = 42.00, net 392.00, "Breakage"
//   3 Cough Syrup  4 x 80.00 = 320.00, 5% = 16.00, taxable 304.00 (GST 5%), tax 7.60 + 7.60 =
//     15.20, net 319.20, "Expired"
//   goods amount 1120.00, discount 25.00, GST 110.12, note amount 1205.12; totals row: quantity
//   29 + free 2 = 31, net 1205.12 rounded to rupees 1205.00; 3 items.
// Page of 36 lines, footer of 5 (layout 0): header template 5 + band 3 + 3 lines = 11; grid fill
//   36 - (11 + 5 + 1) = 19 lines; totals row 31; footer 36.
// Debit note 5 to Cipla Ltd, 13/01/2027 (a debit note's number is a whole number: its keyword
//   prints it as a number): 100 Cetirizine x 12.00 = 1200.00, tax 72.00 +
//   72.00, net 1344.00, returned to the supplier ("Pur. Return"); 10 Amoxicillin x 70.00 =
//   700.00, 1.5% = 10.50, taxable 689.50, tax 41.37 + 41.37 = 82.74, net 772.24, "Expired";
//   goods 1900.00, discount 10.50, GST 226.74, note amount 2116.24; quantity 110, net total
//   2116.24 rounded 2116.00.
// Replace-in 12 from Aarogya Medical Stores, 14/01/2027: 10 Paracetamol x 22.50 = 225.00, tax
//   13.50 + 13.50, net 252.00, "Sale Return"; quantity 10, net 252.00.
// Credit notes of N lines of 10 x 10.00 = 100.00, tax 6.00 + 6.00, net 112.00:
//   frame layout (1): a page holds the heading (8) and 26 lines (34), then the continuation and
//   blank lines (36); page 2 starts with the 4 lines of the page frame and the heading (12).
//   30 lines: 26 on page 1, 4 on page 2 (16); no totals row; the footer (21); 15 blank lines.
//   layout 0: a page holds the heading (8) and 22 lines (30): the last line fills the page; the
//   totals row (31) and the footer (36) end it, without a continuation line. Net 22 x 112.00 =
//   2464.00; quantity 220.
// GST columns of CN-12: HSN codes 30049099, 30041010, 30049011; taxable 441.00, 350.00, 304.00;
//   CGST and SGST 6% 26.46, 6% 21.00, 2.5% 7.60.
#include <gtest/gtest.h>

#include <string>

#include "note_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {
namespace note_documents_golden_test {

const std::vector<NoteLine> kCn12 = {{1, "PCM2611", 20, 2, 22.50, 35.00, 2, "F"},
                                     {2, "AMX2603", 5, 0, 70.00, 98.50, 0, "B"},
                                     {3, "CSY2605", 4, 0, 80.00, 115.00, 5, "E", "GST 5%"}};

std::vector<NoteLine> TenByTen(int count) {
  const char* batches[] = {"PCM2611", "AMX2603", "CSY2605", "CTZ2607"};
  std::vector<NoteLine> lines;
  for (int i = 0; i < count; ++i)
    lines.push_back({i % 4 + 1, batches[i % 4], 10, 0, 10.00, 20.00, 0, "F"});
  return lines;
}

struct Doc {
  const NoteTables* tables;
  std::string number;
  int pcode;
  const char* date;
  std::vector<NoteLine> lines;
};

struct GoldenCase {
  std::string golden;
  const NoteTables* tables;
  Columns layout;  // over the grid of NoteDocuments::Layout
  Doc document;
  std::optional<Columns> second = std::nullopt;
};

// The GST grid: serial, product, batch, HSN, quantity, taxable amount, CGST and SGST percent and
// amount, net amount.
const Columns kGstGrid = {
    {"expdate", No()}, {"salerate", No()}, {"discountrate", No()}, {"short", No()},
    {"taxamount", No()}, {"qtycol", Value(41)}, {"netsaleamountcol", Value(104)},
    {"prodlinesize", Value(113)},
};
const Columns kGstSecondRow = {
    {"PRODUCT_HSN", Yes()}, {"PRODUCT_HSN_COL", Value(52)}, {"PRODUCT_HSN_PRINTSIZE", Value(8)},
    {"PRODUCT_HSN_PRINTNAME", Value("HSN")},
    {"TAXABLE_AMT", Yes()}, {"TAXABLE_AMT_COL", Value(62)},
    {"TAXABLE_AMT_PRINTNAME", Value("TAXABLE")},
    {"CGST_TAXPER", Yes()}, {"CGST_TAXPER_COL", Value(74)},
    {"CGST_TAXPER_PRINTNAME", Value("C%")},
    {"CGST_TAX", Yes()}, {"CGST_TAX_COL", Value(80)}, {"CGST_TAX_PRINTNAME", Value("CGST")},
    {"SGST_TAXPER", Yes()}, {"SGST_TAXPER_COL", Value(89)},
    {"SGST_TAXPER_PRINTNAME", Value("S%")},
    {"SGST_TAX", Yes()}, {"SGST_TAX_COL", Value(95)}, {"SGST_TAX_PRINTNAME", Value("SGST")},
};

TEST(NoteDocumentGolden, EachKindAndCase) {
  const Columns framed = {{"pagewithoutheader", Value(1)}};
  const GoldenCase cases[] = {
      {"creditnote_one_page.golden", &kCreditTables, {},
       {&kCreditTables, "CN-12", 101, "2027-01-12", kCn12}},
      {"debitnote_one_page.golden", &kDebitTables, {},
       {&kDebitTables, "5", 301, "2027-01-13",
        {{4, "CTZ2607", 100, 0, 12.00, 18.00, 0, "F"},
         {2, "AMX2603", 10, 0, 70.00, 98.50, 1.5, "E"}}}},
      {"replacein_one_page.golden", &kReplaceInTables, {},
       {&kReplaceInTables, "12", 101, "2027-01-14", {{1, "PCM2611", 10, 0, 22.50, 35.00, 0, "F"}}}},
      {"creditnote_two_pages_framed.golden", &kCreditTables, framed,
       {&kCreditTables, "CN-30", 101, "2027-01-12", TenByTen(30)}},
      {"creditnote_last_line_fills_page.golden", &kCreditTables, {},
       {&kCreditTables, "CN-22", 101, "2027-01-12", TenByTen(22)}},
      {"creditnote_gst_columns.golden", &kCreditTables, kGstGrid,
       {&kCreditTables, "CN-12", 101, "2027-01-12", kCn12}, kGstSecondRow},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.golden);
    NoteDocuments db;
    db.Layout("NOTE", *c.tables, c.layout, c.second);
    const Doc& d = c.document;
    db.Document(*d.tables, d.number, d.pcode, d.date, d.lines);
    NoteDocuments::Result r = db.Print(d.number, "NOTE", 1, *c.tables);
    EXPECT_TRUE(test::MatchesGolden("text_documents/" + c.golden, test::Visible(r.output)));
    EXPECT_FALSE(r.outputError.has_value());
    EXPECT_EQ(r.trace.find("PrintNoteDocumentText"), std::string::npos) << r.trace;
  }
}

}  // namespace note_documents_golden_test
}  // namespace qz::text::testing
