// The cells of a sale order's product line, one column at a time (ExpectCells of the movement
// fixture: one column of a bare layout, sale order 7 of one line, the cell at its column of the
// first printed line).
//
// The line unless a case says otherwise: Paracetamol (product 1, 50 to a case, pack 10 x 10
// TABLET, maker CIPLA, unit TAB), batch PCM2611, 100 + 10 free x 22.50, 2% discount, GST 12%:
// amount 2250.00, discount 45.00, tax 132.30 + 132.30 = 264.60; no rupee discount.
#include <gtest/gtest.h>

#include <string>

#include "movement_fixture.h"

namespace qz::text::testing {
namespace order_line_cells_test {

const MoveLine kLine = {1, "PCM2611", 100, 10, 22.50, 35.00, 2};

// Takes the line by value, so kLine itself is never changed; the given columns replace any extra
// columns the line already had rather than adding to them.
MoveLine With(Columns extra, MoveLine l = kLine) {
  l.extra = std::move(extra);
  return l;
}
// Builds a line of product 1, batch PCM2611, with 35.00 in its sixth field and GST 12% unless a
// tax is named. Cases use it when they need another quantity, free, rate or discount, e.g.
// Line(25, 0, 10, 0) for 25 units at 10.00.
MoveLine Line(double quantity, double free, double rate, double discount,
              const std::string& tax = "GST 12%") {
  return {1, "PCM2611", quantity, free, rate, 35.00, discount, tax};
}
// Switches the flag on and puts its cell at column 30, then appends any further settings in the
// order given; cases built on it read their cell at 30.
Columns At30(const char* flag, const char* column, Columns more = {}) {
  Columns c = {{flag, Yes()}, {column, Value(30)}};
  for (auto& kv : more) c.push_back(kv);
  return c;
}

using Setup = std::function<void(MovementDocuments&)>;
// The statement is captured by value, so the setup still holds it when ExpectCells runs it on its
// own database before printing.
Setup Sql(std::string sql) {
  return [sql](MovementDocuments& db) { db.Sql(sql); };
}
// Runs a, then b, on the same database; the pack cases use it to set the unit's sub-head and then
// zero the product's pack sizes.
Setup Both(Setup a, Setup b) {
  return [a, b](MovementDocuments& db) {
    a(db);
    b(db);
  };
}

// The worked example of the net rate: 10 + 2 free x 12.00, 10% and 1.50 off, tax 6.00: gross
// 120.00, discount 12.00 + 1.50 = 13.50, net rate (120 + 6 - 13.5) / 12 = 9.375, net amount
// 112.50. Without the percent the rupee discount alone: (120 + 6 - 1.5) / 12 = 10.375, 124.50.
const MoveLine kNetExample = {1, "PCM2611", 10, 2, 12.00, 20.00, 10, "GST 12%",
                              {{"discountrs", Value(1.5)}, {"tax", Value(6.0)}}};
// Same as kNetExample but with no percent discount, so only the 1.50 comes off: (120 + 6 - 1.5) /
// 12 = 10.375, which the net rate cell shows as 10.38; the 9.375 of kNetExample shows as 9.38.
const MoveLine kRupeesOnly = {1, "PCM2611", 10, 2, 12.00, 20.00, 0, "GST 12%",
                              {{"discountrs", Value(1.5)}, {"tax", Value(6.0)}}};

// Each case reads: name, first layout row, optional second layout row, the line, the column where
// the cell is read, the expected text, and an optional setup run before printing.
std::vector<CellCase> Cases() {
  const Columns qty = {{"qty", Yes()}};
  // Code 2 prints the quantity and the free in cells of their own, the free at column 60, both
  // centred: 12 reads " 12  " at 48 and the free 2 reads "  2  " at 60.
  const Columns code2 = {{"qty", Yes()}, {"free", Yes()}, {"qtyfreelot", Value(2)},
                         {"freecol", Value(60)}, {"qtyalign", Value("C")}};
  // Without disalprint the discount prints bare (" 10.00"). With it a sign is added: 10 prints
  // "-10.00" and a discount of -5 prints "+5.00".
  const Columns plain = {{"discountrate", Yes()}, {"disalprint", No()}};
  const Columns signedForm = {{"discountrate", Yes()}, {"disalprint", Yes()}};
  // The caption sits at 61 in the given size and alignment. Size 6 right-aligned pads "VAT" to "
  // VAT", size 7 leaves it unpadded, and " R" with size 5 pads it on the right.
  auto tax = [](double size, const char* align) {
    return Columns{{"taxrate", Yes()}, {"taxratecol", Value(61)}, {"taxprintsize", Value(size)},
                   {"taxalign", Value(align)}};
  };
  // Gives the GST 12% plan the print name VAT so its caption differs from the tax name. With a
  // NULL print name the tax name prints; a tax with no plan row (GST 18%) prints the line's own
  // name.
  const Setup vat = Sql("update taxplan set printname='VAT' where taxname='GST 12%'");
  // Unit 1's sub-head becomes TABLETS. The pack cell is seven wide: "10x10TA" for a pack of 10 x
  // 10, "10TABLE" once pack2 is 0, and "0TABLE " once both sizes are 0.
  const Setup tablets = Sql("update unit set subhead1='TABLETS' where unitno=1");
  const Columns rate = {{"salerate", Yes()}};
  // The "too wide" cases are read further left because their text outgrows the cell while its
  // right edge stays put: quantity 48 + 10 = 58 = 45 + 13, discount 67 + 6 = 73 = 65 + 8, tax
  // amount 30 + 7 = 37 = 28 + 9. For cases, 25 units at 10 to a case give 2.5, or 2 with
  // Actualcases. Five units give ".5" without a leading zero, and 0 units per case leave the cell
  // blank. With Multidiscount set, the batch cell prints the batch and not its batchtoprint text
  // "10+5".
  return {
      {"serial", Bare({{"sno", Yes()}}), std::nullopt, kLine, 4, "1."},
      {"product, no mark", Bare(At30("product", "productcol", {{"multimrp", Yes()}})),
       std::nullopt, kLine, 30, " Paracetamol 500mg Tab "},
      {"maker", Bare(At30("mfg", "mfgcol", {{"mfgprintsize", Value(8)}})), std::nullopt, kLine,
       30, "CIPLA   "},
      {"pack of two sizes", Bare(At30("pack", "packcol")), std::nullopt, kLine, 30, "10x10TA",
       tablets},
      {"pack of one size", Bare(At30("pack", "packcol")), std::nullopt, kLine, 30, "10TABLE",
       Both(tablets, Sql("update product set pack2=0"))},
      {"pack without sizes", Bare(At30("pack", "packcol")), std::nullopt, kLine, 30, "0TABLE ",
       Both(tablets, Sql("update product set pack1=0, pack2=0"))},
      {"cases", Bare(At30("cases", "casescol")), std::nullopt, Line(25, 0, 10, 0), 30, "2.5  ",
       Sql("update product set noofcase=10")},
      {"whole cases", Bare(At30("cases", "casescol", {{"Actualcases", Yes()}})), std::nullopt,
       Line(25, 0, 10, 0), 30, "2    ", Sql("update product set noofcase=10")},
      {"half a case", Bare(At30("cases", "casescol")), std::nullopt, Line(5, 0, 10, 0), 30,
       ".5   ", Sql("update product set noofcase=10")},
      {"no units per case", Bare(At30("cases", "casescol")), std::nullopt, kLine, 30, "     ",
       Sql("update product set noofcase=0")},
      {"batch", Bare(At30("batch", "batchcol")), std::nullopt, kLine, 30, "PCM2611 "},
      {"batch to print", Bare(At30("batch", "batchcol")), std::nullopt,
       With({{"batchtoprint", Value("B-77")}}), 30, "B-77    "},
      {"batch with several discounts", Bare(At30("batch", "batchcol")), std::nullopt,
       With({{"batchtoprint", Value("10+5")}}), 30, "PCM2611 ",
       Sql("update parameter set Multidiscount=1")},
      // Quantity and free.
      {"code 1", Bare(qty), std::nullopt, Line(10, 0, 10, 0), 48, "        10"},
      {"code 1 with free", Bare(qty), std::nullopt, Line(10, 2, 10, 0), 48, "      10+2"},
      {"code 1 with the unit word", Bare(DocumentsDb::Merged(qty, {{"qtywithpack", Yes()}})),
       std::nullopt, Line(10, 2, 10, 0), 48, "  10+2 PCS", Sql("update unit set subhead1='PCS'")},
      {"code 1 too wide", Bare(qty), std::nullopt, Line(12345, 678901, 10, 0), 45, " 12345+678901"},
      {"code 2 centred", Bare(code2), std::nullopt, Line(12, 2, 10, 0), 48, " 12  "},
      {"code 2 free", Bare(code2), std::nullopt, Line(12, 2, 10, 0), 60, "  2  "},
      {"code 4", Bare(DocumentsDb::Merged(qty, {{"qtyfreelot", Value(4)}})), std::nullopt, kLine,
       48, ""},
      {"code 5 prints no quantity", Bare(DocumentsDb::Merged(qty, {{"qtyfreelot", Value(5)}})),
       std::nullopt, kLine, 48, ""},
      // Discount.
      {"plain", Bare(plain), std::nullopt, Line(10, 0, 10, 10), 67, " 10.00"},
      {"plain too wide", Bare(plain), std::nullopt, Line(10, 0, 10, 1000), 65, " 1000.00"},
      {"signed", Bare(signedForm), std::nullopt, Line(10, 0, 10, 10), 67, "-10.00"},
      {"signed too wide", Bare(signedForm), std::nullopt, Line(10, 0, 10, 100), 65, " -100.00"},
      {"signed addition", Bare(signedForm), std::nullopt, Line(10, 0, 10, -5), 67, " +5.00"},
      {"zero with its word",
       Bare(DocumentsDb::Merged(signedForm, {{"netdiscvalue", Value("NET")},
                                             {"flatrate", Yes()},
                                             {"flatrateprint", Value("FLAT")}})),
       std::nullopt, Line(10, 0, 10, 0), 67, "   NET", Sql("update product set flat=-1")},
      {"zero", Bare(plain), std::nullopt, Line(10, 0, 10, 0), 67, "  0.00"},
      // Tax caption.
      {"caption right in 6", Bare(tax(6, "R")), std::nullopt, kLine, 61, "   VAT", vat},
      {"caption in 7, no alignment", Bare(tax(7, "R")), std::nullopt, kLine, 61, "VAT", vat},
      {"a blank before the letter", Bare(tax(5, " R")), std::nullopt, kLine, 61, "VAT  ", vat},
      {"Null print name: the tax name", Bare(tax(9, "L")), std::nullopt, kLine, 61, "GST 12%",
       Sql("update taxplan set printname=NULL")},
      {"no plan: the line's own tax name", Bare(tax(9, "L")), std::nullopt,
       Line(10, 0, 10, 0, "GST 18%"), 61, "GST 18%"},
      // Rates and amounts.
      {"rate", Bare(rate), std::nullopt, kLine, 59, "  22.50"},
      {"original rate", Bare(rate), std::nullopt, With({{"orgrate", Value(24.0)}}), 59,
       "  24.00"},
      {"rate by the actual-rate setting",
       Bare(Columns{{"salerate", Yes()}, {"actualratescheme", Value(1)}}), std::nullopt,
       With({{"orgrate", Value(24.0)}}), 59, "  22.50"},
      {"net rate", Bare(At30("netsalerate", "netsaleratecol")), std::nullopt, kNetExample, 30,
       "   9.38"},
      {"net amount", Bare(At30("netsaleamount", "netsaleamountcol")), std::nullopt, kNetExample,
       30, "   112.50"},
      {"net rate with the rupee discount alone", Bare(At30("netsalerate", "netsaleratecol")),
       std::nullopt, kRupeesOnly, 30, "  10.38"},
      {"net amount with the rupee discount alone",
       Bare(At30("netsaleamount", "netsaleamountcol")), std::nullopt, kRupeesOnly, 30,
       "   124.50"},
      {"amount", Bare(At30("amountrate", "amountratecol")), std::nullopt, kLine, 30,
       "  2250.00"},
      {"short", Bare(At30("short", "shortcol")), std::nullopt, kLine, 30, "  2205.00"},
      {"discount amount", Bare(At30("discountamount", "discountamountcol")), std::nullopt, kLine,
       30, "  45.00"},
      {"tax amount", Bare(At30("taxamount", "taxamountcol")), std::nullopt, kLine, 30,
       " 264.60"},
      {"tax amount too wide", Bare(At30("taxamount", "taxamountcol")), std::nullopt,
       With({{"tax", Value(12345.6)}}), 28, " 12345.60"},
      {"product code", Bare(At30("productcode", "ProductCodecol",
                                 {{"ProductCodeprintsize", Value(5)},
                                  {"ProductCodealign", Value("R")}})),
       std::nullopt, kLine, 30, "    1"},
      {"rupee discount", Bare(At30("DiscountRs", "DiscountRscol", {{"DiscountRsprintsize",
                                                                    Value(5)}})),
       std::nullopt, kNetExample, 30, " 1.50"},
      {"rupee discount in 9", Bare(At30("DiscountRs", "DiscountRscol", {{"DiscountRsprintsize",
                                                                         Value(12)}})),
       std::nullopt, kNetExample, 30, "     1.50"},
      // The second layout row.
      {"unit name", Bare({}), Columns{{"UnitName", Yes()}, {"UnitNameCol", Value(30)},
                                      {"UnitStyle", Value(1)}},
       kLine, 30, "TAB"},
      {"unit sub-head", Bare({}), Columns{{"UnitName", Yes()}, {"UnitNameCol", Value(30)},
                                          {"UnitStyle", Value(2)}},
       kLine, 30, "TABLET"},
      {"piece quantity", Bare({}), Columns{{"PieceQty", Yes()}, {"PieceQtyCol", Value(30)},
                                           {"PieceQtyStyle", Value(1)}},
       kLine, 30, "10.00 TAB"},
  };
}

// Every case prints sale order 7 against the sale order tables with its own bare layout and setup.
TEST(OrderLineCells, EachColumnKind) { ExpectCells(kSaleOrderTables, Cases()); }

// An order form's lines have no free quantity for the net rate, no tax and no original rate:
// those figures count 0 (the net rate is the rate less the discount of its quantity).
TEST(OrderLineCells, OrderFormLines) {
  // The net rate of an order form is the rate less the percent discount over its quantity: 10 x
  // 12.00 = 120.00, less 10% = 108.00, over 10 = 10.80. Its free quantity still prints in the
  // quantity cell as "10+2".
  ExpectCells(kOrderFormTables,
              {{"net rate", Bare(At30("netsalerate", "netsaleratecol")), std::nullopt,
                Line(10, 0, 12.00, 10), 30, "  10.80"},
               {"rate", Bare({{"salerate", Yes()}}), std::nullopt, kLine, 59, "  22.50"},
               {"free", Bare({{"qty", Yes()}}), std::nullopt, Line(10, 2, 10, 0), 48,
                "      10+2"}});
}

}  // namespace order_line_cells_test
}  // namespace qz::text::testing
