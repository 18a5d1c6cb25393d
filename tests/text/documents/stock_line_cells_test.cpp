// The cells of a hold's product line, one column at a time (ExpectCells of the movement
// fixture: one column of a bare layout, hold 7 of one line moved from MAIN to DAMAGED, the cell
// at its column of the first printed line).
//
// The line unless a case says otherwise: Paracetamol (product 1, 50 to a case, pack 10 x 10
// TABLET, maker CIPLA, code P1), batch PCM2611 (MRP 35.00, trade rate 28.00), 100 + 10 free x
// 22.50: amount 2250.00.
#include <gtest/gtest.h>

#include <string>

#include "movement_fixture.h"

namespace qz::text::testing {
namespace stock_line_cells_test {

using namespace std::string_literals;

const MoveLine kLine = {1, "PCM2611", 100, 10, 22.50, 35.00, 0};

MoveLine With(Columns extra, MoveLine l = kLine) {
  l.extra = std::move(extra);
  return l;
}
Columns At30(const char* flag, const char* column, Columns more = {}) {
  Columns c = {{flag, Yes()}, {column, Value(30)}};
  for (auto& kv : more) c.push_back(kv);
  return c;
}

std::vector<CellCase> Cases() {
  const Columns qty = {{"qty", Yes()}, {"qtycol", Value(30)}};
  const Columns code2 = {{"qty", Yes()}, {"qtycol", Value(30)}, {"free", Yes()},
                         {"qtyfreelot", Value(2)}, {"freecol", Value(40)}};
  const Columns higher = {{"mrpstyle", Value(2)}};
  auto tradeStyle = [](int style) {
    return Columns{{"traderatestyle", Value(style)}, {"tradeRateprintsize", Value(7)},
                   {"tradeRatealign", Value("R")}};
  };
  const Columns code = At30("productcode", "ProductCodecol",
                            {{"ProductCodeprintsize", Value(3)}, {"ProductCodealign", Value("L")}});
  return {
      // The godowns the goods leave and reach.
      {"from godown", At30("leakage", "leakagecol"), {}, kLine, 30, "MAIN"},
      {"to godown", At30("packinv", "packinvcol"), {}, kLine, 30, "DAMAGED"},
      // Cases: 110 units at 50 to a case are 2 cases and 10 loose; units per case below 0
      // multiply: 110 x 2 = 220.00.
      {"whole and loose cases", At30("cases", "casescol"), {}, kLine, 30, "2-10"},
      {"cases by a negative units per case", At30("cases", "casescol"), {}, kLine, 30, "220.00",
       [](MovementDocuments& db) { db.Sql("update product set noofcase=-2 where pno1=1"); }},
      // MRP, or the batch's institution rate when the layout takes the higher of the two.
      {"mrp", At30("mrp", "mrpcol"), {}, kLine, 30, "  35.00"},
      {"institution rate above the mrp", At30("mrp", "mrpcol"), higher, kLine, 30, "  40.00",
       [](MovementDocuments& db) { db.Sql("update stock set instrate=40 where pno1=1"); }},
      {"institution rate below the mrp", At30("mrp", "mrpcol"), higher, kLine, 30, "  35.00",
       [](MovementDocuments& db) { db.Sql("update stock set instrate=30 where pno1=1"); }},
      // Quantities: one cell with the free and the replaced units, or two cells.
      {"quantity and free", qty, {}, kLine, 30, "    100+10"},
      {"quantity, free and replaced", qty, {}, With({{"repqty", Value(2)}}), 30,
       " 100+10+2R"},
      {"quantity alone in its cell", code2, {}, kLine, 30, "  100"},
      {"free in its own cell", code2, {}, kLine, 40, "   10"},
      // The first two variety quantities of the hold's own kind, joined by "/" in 7.
      {"variety quantities", {{"qty", Yes()}, {"qtycol", Value(30)}, {"qtyfreelot", Value(7)}},
       {}, kLine, 30, "    5/3",
       [](MovementDocuments& db) {
         db.Variety("OutDetailVariety", "7", 1, "PCM2611", 1, 31101, "Q", 5, 3);
         db.Variety("OutDetailVariety", "7", 1, "PCM2611", 1, 3601, "Q", 9, 8);
       }},
      // Trade rate: the line's, else its batch's.
      {"batch trade rate", At30("traderate", "traderatecol"), {}, kLine, 30, "28.00"},
      {"line trade rate", At30("traderate", "traderatecol"), {},
       With({{"traderate", Value(26.5)}}), 30, "26.50"},
      // Trade rate by the second row's style, in a field of 7 set right. Style 2 takes the
      // line's discount off: 28.00 - 28.00 / 100 x 10 = 25.20. Style 3 adds the tax per unit of
      // the line's plan (the two halves on quantity x rate less the discount, free goods
      // untaxed): GST 12% on 100 x 22.50 = 2250.00 is 270.00, 2.70 a unit: 30.70; with 10%
      // off, 12% of 2025.00 is 243.00, 2.43 a unit: 30.43; GST 5% is 2 x 56.25 = 112.50,
      // 1.125 a unit: 29.125, 29.13 to two decimals; on the line's own trade rate 26.50 + 2.70
      // = 29.20.
      {"trade rate less the discount", At30("traderate", "traderatecol"), tradeStyle(2),
       With({}, {1, "PCM2611", 100, 10, 22.50, 35.00, 10}), 30, "  25.20"},
      {"trade rate with the tax per unit", At30("traderate", "traderatecol"), tradeStyle(3), kLine,
       30, "  30.70"},
      {"trade rate with the tax per unit after the discount", At30("traderate", "traderatecol"),
       tradeStyle(3), With({}, {1, "PCM2611", 100, 10, 22.50, 35.00, 10}), 30, "  30.43"},
      {"trade rate with the tax per unit rounded", At30("traderate", "traderatecol"),
       tradeStyle(3), With({}, {1, "PCM2611", 100, 10, 22.50, 35.00, 0, "GST 5%"}), 30,
       "  29.13"},
      {"line trade rate with the tax per unit", At30("traderate", "traderatecol"), tradeStyle(3),
       With({{"traderate", Value(26.5)}}), 30, "  29.20"},
      // Sale rate: the original rate when set.
      {"sale rate", At30("salerate", "saleratecol"), {}, kLine, 30, "  22.50"},
      {"original rate", At30("salerate", "saleratecol"), {}, With({{"orgrate", Value(24.0)}}), 30,
       "  24.00"},
      {"amount", At30("amountrate", "amountratecol"), {}, kLine, 30, "  2250.00"},
      // Batch label: the line's own, or a rule of its width.
      {"batch label", At30("batchtoprint", "batchtoprintcol", {{"BatchToPrintNameSize", Value(5)}}),
       {}, kLine, 30, "PCM26"},
      {"batch label rule",
       At30("batchtoprint", "batchtoprintcol",
            {{"BatchToPrintNameSize", Value(4)}, {"BatchToPrintalign", Value("u")}}),
       {}, kLine, 30, "----"},
      // Product code by the second row's style: the product number or the product's code, in a
      // field of 5 set left.
      {"product number", code, std::nullopt, kLine, 30, "1    "},
      {"product code", code, Columns{{"productcodeStyle", Value(2)}}, kLine, 30, "P1   "},
  };
}

TEST(StockLineCells, EachColumn) { ExpectCells(kHoldTables, Cases()); }

// The net total of the totals row is the sum of the line amounts, rounded to rupees: 2250.00 +
// 960.00 = 3210.00 (the footer's goods and amount show the same figure).
TEST(StockLineCells, TheNetTotalAddsTheLineAmounts) {
  MovementDocuments db;
  db.Layout("STK", kHoldTables,
            {{"nettotal", Yes()}, {"netsaleamountcol", Value(80)}, {"noofitemprint", Value::null()}});
  db.StockDocument(kHoldTables, 7, 501, "2027-01-12",
                   {kLine, {3, "CSY2605", 12, 0, 80.00, 115.00, 0}});
  const MovementDocuments::Result r = db.Print("7", "STK", 1, kHoldTables);
  EXPECT_EQ(Count(r.output, "   3210.00"), 3) << test::Visible(r.output);
  // The totals row's own: the row ends with its print mode and two DC2.
  EXPECT_EQ(Count(r.output, "   3210.00\x1B!\0\x1B-0\x12\x12"s), 1);
}

// The document's cases total (totals row, at the cases column, right-set in 5) adds what each
// line's cases cell shows. Hold 7: Paracetamol 100 + 10 free (110 units) and Cough Syrup 12
// (60 to a case: 0.2 cases).
//   50 to a case: 2-10 in the cell, 2.2 cases; total 2.2 + 0.2 = 2.4.
//   -2 to a case: 110 x 2 = 220.00 in the cell; total 220 + 0.2 = 220.2.
//   -2 to a case through the packing's cases text: the same total 220.2.
//   -2 to a case and Cough Syrup without its units per case (0): no cell text, no cases:
//   total 220.
TEST(StockLineCells, TheCasesTotalAddsWhatTheCellsShow) {
  struct Case {
    std::string name;
    double perCase, syrupPerCase;
    Columns layout;
    std::string cell;  // "" : the cell is not checked
    std::string total;
  };
  const Columns cases = {{"cases", Yes()}, {"casescol", Value(30)}, {"totalcases", Yes()}};
  const Columns bySetting = DocumentsDb::Merged(cases, {{"casecalculation", Yes()}});
  for (const Case& c : {Case{"whole and loose cases", 50, 60, cases, "2-10", "  2.4"},
                        Case{"negative units per case", -2, 60, cases, "220.00", "220.2"},
                        Case{"negative, through the packing", -2, 60, bySetting, "", "220.2"},
                        Case{"a product without units per case", -2, 0, cases, "220.00", "  220"}}) {
    SCOPED_TRACE(c.name);
    MovementDocuments db;
    db.Layout("CELLS", kHoldTables, Bare(c.layout));
    db.Sql("update product set noofcase=" + std::to_string(c.perCase) + " where pno1=1");
    db.Sql("update product set noofcase=" + std::to_string(c.syrupPerCase) + " where pno1=3");
    db.Document(kHoldTables, 7, {kLine, {3, "CSY2605", 12, 0, 80.00, 115.00, 0}});
    const MovementDocuments::Result r = db.Print("7", "CELLS", 1, kHoldTables);
    const std::string first = r.output.substr(0, r.output.find("\r\n"));
    if (!c.cell.empty()) {
      ASSERT_GE(first.size(), 29 + c.cell.size()) << test::Visible(first);
      EXPECT_EQ(first.substr(29, c.cell.size()), c.cell) << test::Visible(first);
    }
    const size_t items = r.output.find("Items: 2");
    ASSERT_NE(items, std::string::npos) << test::Visible(r.output);
    const size_t start = r.output.rfind("\r\n", items) + 2;
    const std::string row = r.output.substr(start, r.output.find("\r\n", items) - start);
    ASSERT_GE(row.size(), 29 + c.total.size()) << test::Visible(row);
    EXPECT_EQ(row.substr(29, c.total.size()), c.total) << test::Visible(row);
  }
}

}  // namespace stock_line_cells_test
}  // namespace qz::text::testing
