// The cells of a replace-out product line, one column at a time (ExpectCells of the movement
// fixture: one column of a bare layout, replace-out 7 of one line, the cell at its column of
// the first printed line).
//
// The line unless a case says otherwise: Paracetamol (product 1, 50 to a case, pack 10 x 10
// TABLET, maker CIPLA), batch PCM2611 (stock: MRP 35.00, trade rate 28.00, made 01/01/2026,
// expiry 31/12/2028), 100 + 10 free x 22.50, 2% discount, GST 12%: amount 2250.00, discount
// 45.00, tax 132.30 + 132.30 = 264.60, net 2469.60, net rate 22.05.
#include <gtest/gtest.h>

#include <string>

#include "movement_fixture.h"

namespace qz::text::testing {
namespace replace_out_line_cells_test {

// Leaves the tax and any extra columns to MoveLine's defaults; the cases that need another
// quantity, rate, discount or extra column start from this line through With or Line.
const MoveLine kLine = {1, "PCM2611", 100, 10, 22.50, 35.00, 2};

// The extra columns are replaced as a whole, not merged: With(..., Line(...)) drops the repqty
// that Line set, which is why "code 3 with the scheme" gives repqty 0 again in its own list.
MoveLine With(Columns extra, MoveLine l = kLine) {
  l.extra = std::move(extra);
  return l;
}
// Product 1 and batch PCM2611 stay fixed with 35.00 in the MRP place, and the replaced quantity
// travels as the extra column repqty. For example, Line(12, 3, 2, 10, 0) shows as "12+3+2R" in the
// quantity cell.
MoveLine Line(double quantity, double free, double replaced, double rate, double discount,
              const std::string& tax = "GST 12%") {
  return {1, "PCM2611", quantity, free, rate, 35.00, discount, tax,
          {{"repqty", Value(replaced)}}};
}
// One column kind at column 30, with further settings.
Columns At30(const char* flag, const char* column, Columns more = {}) {
  // The flag comes first, then its column at 30, then the entries of more in their order, so one
  // call can switch on and place a second column (sno at 40) beside the first.
  Columns c = {{flag, Yes()}, {column, Value(30)}};
  for (auto& kv : more) c.push_back(kv);
  return c;
}

using Setup = std::function<void(MovementDocuments&)>;
// The statement is captured by value, so the returned Setup stays usable after the caller's string
// is gone.
Setup Sql(std::string sql) {
  return [sql](MovementDocuments& db) { db.Sql(sql); };
}
// Summed by kind, the two quantity rows give 6 + 4 = 10 and 4 + 1 = 5. These print as "10/5" under
// code 7, as "10-5" under code 6, and as "1" in the free column under code 7.
const Setup kVarieties = [](MovementDocuments& db) {
  // Two quantity rows (one with a Null kind) sum to 10 and 5; a free row 1 and 0; a row of the
  // replace-in kind under the same number stays out.
  db.Variety("OutDetailVariety", "7", 1, "PCM2611", 1, 3501, "Q", 6, 4);
  db.Variety("OutDetailVariety", "7", 1, "PCM2611", 1, 3501, nullptr, 4, 1);
  db.Variety("OutDetailVariety", "7", 1, "PCM2611", 1, 3501, "F", 1, 0);
  db.Variety("OutDetailVariety", "7", 1, "PCM2611", 1, 3401, "Q", 90, 90);
};
// A single quantity row of 1 and 5. Under code 8 with the unit names Box and Pcs, the cell reads
// "1Box,5P", the second name cut to fit; with Box alone it reads " 1Box,5".
const Setup kOneAndFive = [](MovementDocuments& db) {
  db.Variety("OutDetailVariety", "7", 1, "PCM2611", 1, 3501, "Q", 1, 5);
};
// Unit 1 always gets name numbers 1 and 2, and names supplies the UnitName rows. Passing only
// (1,'Box') leaves name number 2 without a name.
Setup Units(std::string names) {
  return [names](MovementDocuments& db) {
    db.Sql("insert into unitdetail (unitno,unitNameNo) values (1,1),(1,2);"
           "insert into UnitName (Sno,unitname) values " + names);
  };
}
// Runs a before b on the same database, so b may rely on what a inserted.
Setup Both(Setup a, Setup b) {
  return [a, b](MovementDocuments& db) {
    a(db);
    b(db);
  };
}

// Each entry gives, in order: the case name, the bare first layout row, an optional second layout
// row, the line, the column read, the expected text from that column, and an optional setup.
std::vector<CellCase> Cases() {
  const Columns qty = {{"qty", Yes()}};
  // With qtyfreelot 2 the quantity and the free part print apart: Line(12, 0, 2, ...) shows "
  // 12" at 48 and " 0+2R" at freecol 60.
  const Columns code2 = {
      {"qty", Yes()}, {"free", Yes()}, {"qtyfreelot", Value(2)}, {"freecol", Value(60)}};
  // The number passed becomes qtyfreelot, which selects how the quantity cell is built (codes 0 to
  // 8 below). Any further settings are appended after it.
  auto code = [](double c, Columns more = {}) {
    Columns l = {{"qty", Yes()}, {"qtyfreelot", Value(c)}};
    for (auto& kv : more) l.push_back(kv);
    return l;
  };
  // With disalprint off, the percent prints as stored (7.5 gives "7.50", -5 gives "-5.00"). With
  // it on, the sign is turned over, so 7.5 gives "-7.50" and -2 gives "+2.00".
  const Columns plain = {{"discountrate", Yes()}, {"disalprint", No()}};
  const Columns signedForm = {{"discountrate", Yes()}, {"disalprint", Yes()}};
  // With Multidiscount on, the batch to print "10+5" splits into 10.00 at column 67 and 5.00 at
  // tradediscountcol 74. For "5+2+1" the second part stops at the next plus and gives 2.00.
  const Columns multi = {{"discountrate", Yes()}, {"tradediscount", Yes()},
                         {"tradediscountcol", Value(74)}};
  // The caption is placed at 61 in the given width and alignment. Centring "VAT" in 6 leaves one
  // blank on the left and two on the right (" VAT  "); a longer name is cut to the width, as
  // "CGST+SGST" in 5 shows "CGST+".
  auto tax = [](double size, const char* align) {
    return Columns{{"taxrate", Yes()}, {"taxratecol", Value(61)}, {"taxprintsize", Value(size)},
                   {"taxalign", Value(align)}};
  };
  // The product code is placed at 30 in the given width and alignment. The code 1 centred in 5
  // gives "  1  ", and in 6 the odd blank goes to the right.
  auto code30 = [](double size, const char* align) {
    return At30("productcode", "ProductCodecol",
                {{"ProductCodeprintsize", Value(size)}, {"ProductCodealign", Value(align)}});
  };
  const Columns rate = {{"salerate", Yes()}};
  // The name is SOAP and the product has one MRP, so the cell opens with a blank mark. twoMrps
  // adds batch PCM2612 at MRP 40, and with multimrp set the mark becomes "#".
  const Setup soap = Sql("update product set pname='SOAP' where pno1=1");
  const Setup twoMrps = Sql(
      "insert into stock (pno1,batchno,mrp,quantity) values (1,'PCM2612',40,5);"
      "update product set pname='SOAP' where pno1=1");
  // In a cell of 8 the mark takes one place, leaving seven letters: "#LONGPRO".
  const Setup longName = Sql(
      "insert into stock (pno1,batchno,mrp,quantity) values (1,'PCM2612',40,5);"
      "update product set pname='LONGPRODUCTNAME' where pno1=1");
  const Setup multiDiscount = Sql("update parameter set Multidiscount=1");
  // Pack1 of 10 with no second size and the unit heading ML print as "10ML". Under code 1 with
  // qtywithpack, the quantity 12 is followed by " x10ML".
  const Setup packMl = Sql("update product set pack1=10, pack2=0 where pno1=1;"
                           "update unit set subhead1='ML' where unitno=1");
  const Setup vat = Sql("update taxplan set printname='VAT' where taxname='GST 12%'");
  // No where clause: every product is marked flat. In a discount cell a zero then prints the flat
  // word only when the flatrate column setting is on as well.
  const Setup flat = Sql("update product set flat=-1");
  // The sizes S, M and L and one RPOUT row for document 7, product 1, holding 12, 6 and 2. In the
  // second layout row at 40 this prints "12 6  2".
  const Setup sizes = Sql(
      "insert into SizeMaster (size) values ('S'),('M'),('L');"
      "insert into Sizedata (recordof,rno,Pno1,Autono,s1,s2,s3) values ('RPOUT','7',1,1,12,6,2)");
  const Columns sizesRow = {{"Dsize", Yes()}, {"DSizecol", Value(40)}, {"DSizeprintsize", Value(0)}};
  // Cases convert the quantity, free and replaced parts together: (10 + 2 + 2) / 4 = 3.5, 10 / 3
  // shows "3.33", and 1 / 4 shows ".25". A figure wider than its cell keeps its right edge and
  // grows to the left: "  12.50" at 30 ends at 37, so " 12345.67" starts at 28; "  2250.00" ends
  // at 39, so " 1234567.50" also starts at 28.
  return {
      // Serial, product, maker, pack, cases, batch, scheme, dates, MRP, trade rate.
      {"serial", Bare({{"sno", Yes()}}), std::nullopt, kLine, 4, "1."},
      {"product, blank mark", Bare(At30("product", "productcol", {{"productprintsize", Value(8)}})),
       std::nullopt, kLine, 30, " SOAP    ", soap},
      {"product, several MRPs",
       Bare(At30("product", "productcol", {{"productprintsize", Value(8)}, {"multimrp", Yes()}})),
       std::nullopt, kLine, 30, "#SOAP   ", twoMrps},
      {"product cut",
       Bare(At30("product", "productcol", {{"productprintsize", Value(8)}, {"multimrp", Yes()}})),
       std::nullopt, kLine, 30, "#LONGPRO", longName},
      {"print name", Bare(At30("product", "productcol")), std::nullopt, kLine, 30,
       " PARACETAMOL 500MG    ", Sql("update parameter set productprintname=-1")},
      {"blank print name", Bare(At30("product", "productcol")), std::nullopt, kLine, 30,
       " Paracetamol 500mg Tab ",
       Sql("update parameter set productprintname=-1; update product set ProductPrintName='  '")},
      {"maker cut", Bare(At30("mfg", "mfgcol", {{"mfgprintsize", Value(6)}})), std::nullopt,
       kLine, 30, "ACME L", Sql("update product set mfg='ACME LTD'")},
      {"maker cut at a blank", Bare(At30("mfg", "mfgcol", {{"mfgprintsize", Value(5)}})),
       std::nullopt, kLine, 30, "ACME  ", Sql("update product set mfg='ACME LTD'")},
      {"no maker", Bare(At30("mfg", "mfgcol", {{"mfgprintsize", Value(6)}})), std::nullopt,
       kLine, 30, " ", Sql("update product set mfg=NULL")},
      {"pack of one size", Bare(At30("pack", "packcol", {{"packprintsize", Value(6)}})),
       std::nullopt, kLine, 30, "10ML  ", packMl},
      {"pack of two sizes cut", Bare(At30("pack", "packcol", {{"packprintsize", Value(6)}})),
       std::nullopt, kLine, 30, "10x12T",
       Sql("update product set pack2=12; update unit set subhead1='TABLETS'")},
      {"pack of a fraction", Bare(At30("pack", "packcol", {{"packprintsize", Value(6)}})),
       std::nullopt, kLine, 30, "2.5KG ",
       Sql("update product set pack1=2.5, pack2=0; update unit set subhead1='KG'")},
      {"cases", Bare(At30("cases", "casescol")), std::nullopt, Line(10, 2, 2, 10, 0), 30, "3.5",
       Sql("update product set noofcase=4")},
      {"cases rounded", Bare(At30("cases", "casescol")), std::nullopt, Line(10, 0, 0, 10, 0), 30,
       "3.33", Sql("update product set noofcase=3")},
      {"a quarter case", Bare(At30("cases", "casescol")), std::nullopt, Line(1, 0, 0, 10, 0), 30,
       ".25", Sql("update product set noofcase=4")},
      // Nothing converted: the cell is empty and the line's end codes follow at its column.
      {"no units per case", Bare(At30("cases", "casescol")), std::nullopt, kLine, 30, "\x1B!",
       Sql("update product set noofcase=0")},
      {"batch to print", Bare(At30("batch", "batchcol")), std::nullopt,
       With({{"batchtoprint", Value("B-77")}}), 30, "B-77    "},
      {"blank batch to print", Bare(At30("batch", "batchcol")), std::nullopt,
       With({{"batchtoprint", Value("   ")}}), 30, "PCM2611 "},
      {"batch with discounts in the batch to print", Bare(At30("batch", "batchcol")),
       std::nullopt, With({{"batchtoprint", Value("10+5")}}), 30, "PCM2611 ", multiDiscount},
      {"scheme", Bare(At30("leakage", "leakagecol")), std::nullopt,
       With({{"scheme", Value(" 2+1 ")}}), 30, "[2+1]"},
      {"no scheme", Bare(At30("leakage", "leakagecol", {{"sno", Yes()}, {"snocol", Value(40)}})),
       std::nullopt, kLine, 30, " "},
      {"expiry", Bare(At30("expdate", "expdatecol", {{"expdateformat", Value(" DD/mm/YY ")}})),
       std::nullopt, kLine, 30, "31/12/28"},
      {"expiry, four-digit year",
       Bare(At30("expdate", "expdatecol", {{"expdateformat", Value("dd-MM-yyyy")}})),
       std::nullopt, kLine, 30, "31-12-2028"},
      {"made", Bare(At30("mfgdate", "mfgdatecol", {{"expdateformat", Value("dd-MM-yyyy")}})),
       std::nullopt, kLine, 30, "01-01-2026"},
      {"MRP", Bare(At30("mrp", "mrpcol")), std::nullopt, With({{"mrp", Value(12.5)}}), 30,
       "  12.50"},
      {"MRP too wide", Bare(At30("mrp", "mrpcol")), std::nullopt, With({{"mrp", Value(12345.67)}}),
       28, " 12345.67"},
      {"trade rate", Bare(At30("traderate", "traderatecol")), std::nullopt, kLine, 30, "1234.50",
       Sql("update stock set traderate=1234.5")},
      {"trade rate too wide at three decimals", Bare(At30("traderate", "traderatecol")),
       std::nullopt, kLine, 28, " 1234.500",
       Sql("update stock set traderate=1234.5; update parameter set decimalupto=3")},
      // Quantity and free.
      {"code 0", Bare(code(0)), std::nullopt, kLine, 48, ""},
      {"code 4", Bare(code(4)), std::nullopt, kLine, 48, ""},
      {"code 1, free and replacement", Bare(qty), std::nullopt, Line(12, 3, 2, 10, 0), 48,
       "   12+3+2R"},
      {"code 1 centred", Bare(code(1, {{"qtyalign", Value(" c ")}})), std::nullopt,
       Line(12, 0, 0, 10, 0), 48, "    12    "},
      {"code 3 with the scheme", Bare(code(3)), std::nullopt,
       With({{"repqty", Value(0)}, {"scheme", Value("2+1")}}, Line(12, 3, 0, 10, 0)), 48,
       " 12+3[2+1]"},
      {"code 1 too wide", Bare(qty), std::nullopt, Line(1234, 567, 89, 10, 0), 45, " 1234+567+89R"},
      {"code 1, half a replacement", Bare(qty), std::nullopt, Line(12, 0, 0.5, 10, 0), 48,
       "   12+0.5R"},
      {"code 1 with the pack", Bare(code(1, {{"qtywithpack", Yes()}, {"packprintsize", Value(6)}})),
       std::nullopt, Line(12, 0, 0, 10, 0), 48, "12 x10ML  ", packMl},
      {"code 2 quantity", Bare(code2), std::nullopt, Line(12, 0, 0, 10, 0), 48, "   12"},
      {"code 2 free and replacement", Bare(code2), std::nullopt, Line(12, 0, 2, 10, 0), 60,
       " 0+2R"},
      {"code 2, half a replacement", Bare(code2), std::nullopt, Line(12, 0, 0.5, 10, 0), 60,
       "0+.5R"},
      {"code 7", Bare(code(7)), std::nullopt, kLine, 48, "   10/5", kVarieties},
      {"code 7 free", Bare(code(7, {{"free", Yes()}, {"freecol", Value(60)}})), std::nullopt,
       kLine, 60, "      1", kVarieties},
      {"code 8 with unit names, the last cut", Bare(code(8)), std::nullopt, kLine, 48, "1Box,5P",
       Both(kOneAndFive, Units("(1,'Box'),(2,'Pcs')"))},
      {"code 8, one unit name", Bare(code(8)), std::nullopt, kLine, 48, " 1Box,5",
       Both(kOneAndFive, Units("(1,'Box')"))},
      {"code 6 left", Bare(code(6, {{"qtyalign", Value("L")}})), std::nullopt, kLine, 48,
       "10-5   ", kVarieties},
      {"code 7 in 13", Bare(code(7, {{"qtysize", Value(13)}})), std::nullopt, kLine, 48,
       "           10", kVarieties},
      {"code 7 without variety rows", Bare(code(7, {{"taxrate", Yes()}, {"taxratecol", Value(61)}})),
       std::nullopt, kLine, 48, "       "},
      // Discounts.
      {"two discounts, first", Bare(multi), std::nullopt, With({{"batchtoprint", Value("10+5")}}),
       67, "10.00", multiDiscount},
      {"two discounts, second", Bare(multi), std::nullopt, With({{"batchtoprint", Value("10+5")}}),
       74, " 5.00", multiDiscount},
      {"two discounts with fractions", Bare(multi), std::nullopt,
       With({{"batchtoprint", Value("7.5+2.25")}}), 67, " 7.50", multiDiscount},
      {"second discount alone", Bare(multi), std::nullopt, With({{"batchtoprint", Value("+5")}}),
       74, " 5.00", multiDiscount},
      {"three discounts: the second ends at the next plus", Bare(multi), std::nullopt,
       With({{"batchtoprint", Value("5+2+1")}}), 74, " 2.00", multiDiscount},
      {"a discount of 100 does not fit", Bare(multi), std::nullopt,
       With({{"batchtoprint", Value("100+0")}}), 65, " 100.00", multiDiscount},
      {"one discount in the batch to print", Bare(multi), std::nullopt,
       With({{"batchtoprint", Value("12.5")}}), 67, "12.50", multiDiscount},
      {"blank batch to print: the line's percent", Bare(Columns{{"discountrate", Yes()},
                                                                {"disalprint", No()}}),
       std::nullopt, Line(10, 0, 0, 10, 7.5), 67, "  7.50", multiDiscount},
      {"plain", Bare(plain), std::nullopt, Line(10, 0, 0, 10, 7.5), 67, "  7.50"},
      {"plain negative", Bare(plain), std::nullopt, Line(10, 0, 0, 10, -5), 67, " -5.00"},
      {"plain zero with its word", Bare(DocumentsDb::Merged(plain, {{"netdiscvalue", Value("NET ")}})),
       std::nullopt, Line(10, 0, 0, 10, 0), 67, "   NET"},
      {"plain zero", Bare(plain), std::nullopt, Line(10, 0, 0, 10, 0), 67, "  0.00"},
      {"plain too wide", Bare(plain), std::nullopt, Line(10, 0, 0, 10, 1000), 65, " 1000.00"},
      {"signed", Bare(signedForm), std::nullopt, Line(10, 0, 0, 10, 7.5), 67, " -7.50"},
      {"signed addition", Bare(signedForm), std::nullopt, Line(10, 0, 0, 10, -2), 67, " +2.00"},
      {"signed zero of a flat product",
       Bare(DocumentsDb::Merged(signedForm, {{"flatrate", Yes()}, {"flatrateprint", Value("FLAT")},
                                             {"netdiscvalue", Value("NET")}})),
       std::nullopt, Line(10, 0, 0, 10, 0), 67, "  FLAT", flat},
      {"signed zero, flat rate off",
       Bare(DocumentsDb::Merged(signedForm, {{"flatrateprint", Value("FLAT")},
                                             {"netdiscvalue", Value("NET")}})),
       std::nullopt, Line(10, 0, 0, 10, 0), 67, "   NET", flat},
      {"plain zero of a flat product",
       Bare(DocumentsDb::Merged(plain, {{"flatrate", Yes()}, {"flatrateprint", Value("FLAT")},
                                        {"netdiscvalue", Value("NET")}})),
       std::nullopt, Line(10, 0, 0, 10, 0), 67, "   NET", flat},
      // Tax caption.
      {"caption left", Bare(tax(5, "L")), std::nullopt, kLine, 61, "VAT  ", vat},
      {"caption right", Bare(tax(5, "r")), std::nullopt, kLine, 61, "  VAT", vat},
      {"caption centred", Bare(tax(5, "C")), std::nullopt, kLine, 61, " VAT ", vat},
      {"caption centred in 6", Bare(tax(6, "C")), std::nullopt, kLine, 61, " VAT  ", vat},
      {"caption in 7, no alignment", Bare(tax(7, "R")), std::nullopt, kLine, 61, "VAT", vat},
      {"long caption in 5", Bare(tax(5, "L")), std::nullopt, kLine, 61, "CGST+",
       Sql("update taxplan set printname='CGST+SGST'")},
      {"long caption in 7", Bare(tax(7, "L")), std::nullopt, kLine, 61, "CGST+SG",
       Sql("update taxplan set printname='CGST+SGST'")},
      {"long caption in 9", Bare(tax(12, "L")), std::nullopt, kLine, 61, "CGST+SGST",
       Sql("update taxplan set printname='CGST+SGST'")},
      {"Null print name: the tax name", Bare(tax(9, "L")), std::nullopt, kLine, 61, "GST 12%",
       Sql("update taxplan set printname=NULL")},
      {"empty print name", Bare(tax(5, "L")), std::nullopt, kLine, 61, "     ",
       Sql("update taxplan set printname=''")},
      {"no plan: the line's own tax name", Bare(tax(9, "L")), std::nullopt,
       Line(10, 0, 0, 10, 0, "GST 18%"), 61, "GST 18%"},
      // Rates and amounts.
      {"rate", Bare(rate), std::nullopt, Line(10, 0, 0, 12.5, 0), 59, "  12.50"},
      {"original rate", Bare(rate), std::nullopt,
       With({{"orgrate", Value(14.0)}}, Line(10, 0, 0, 12.5, 0)), 59, "  14.00"},
      {"rate by the actual-rate setting",
       Bare(Columns{{"salerate", Yes()}, {"actualratescheme", Value(1)}}), std::nullopt,
       With({{"orgrate", Value(14.0)}}, Line(10, 0, 0, 12.5, 0)), 59, "  12.50"},
      {"rate less discount", Bare(rate),
       Columns{{"saleratestyle", Value(2)}, {"SaleRateprintsize", Value(7)}},
       With({{"orgrate", Value(120.0)}}, Line(10, 0, 0, 100, 10)), 59, " 110.00"},
      {"rate unpadded", Bare(rate),
       Columns{{"saleratestyle", Value(2)}, {"SaleRateprintsize", Value(12)}},
       With({{"orgrate", Value(120.0)}}, Line(10, 0, 0, 100, 10)), 59, "110.00"},
      {"net rate at three decimals", Bare(At30("netsalerate", "netsaleratecol")), std::nullopt,
       With({{"netrate", Value(12.5)}}), 30, " 12.500",
       Sql("update parameter set decimalupto=3")},
      {"net amount", Bare(At30("netsaleamount", "netsaleamountcol")), std::nullopt, kLine, 30,
       "  2469.60"},
      {"amount", Bare(At30("amountrate", "amountratecol")), std::nullopt, kLine, 30,
       "  2250.00"},
      {"short", Bare(At30("short", "shortcol")), std::nullopt,
       With({{"amount", Value(100.0)}, {"discount", Value(12.5)}}), 30, "    87.50"},
      {"discount amount", Bare(At30("discountamount", "discountamountcol")), std::nullopt,
       With({{"amount", Value(100.0)}, {"discount", Value(12.5)}}), 30, "  12.50"},
      {"tax amount", Bare(At30("taxamount", "taxamountcol")), std::nullopt, kLine, 30, " 264.60"},
      {"amount too wide", Bare(At30("amountrate", "amountratecol")), std::nullopt,
       With({{"amount", Value(1234567.5)}}), 28, " 1234567.50"},
      {"code left", Bare(code30(5, "L")), std::nullopt, kLine, 30, "1    "},
      {"code right", Bare(code30(5, "R")), std::nullopt, kLine, 30, "    1"},
      {"code centred", Bare(code30(5, "c")), std::nullopt, kLine, 30, "  1  "},
      {"code centred in 6", Bare(code30(6, "C")), std::nullopt, kLine, 30, "  1   "},
      {"code in 7, no alignment",
       Bare(DocumentsDb::Merged(code30(7, "R"), {{"sno", Yes()}, {"snocol", Value(40)}})),
       std::nullopt, kLine, 30, "1 "},
      {"batch label as a rule",
       Bare(At30("batchtoprint", "batchtoprintcol",
                 {{"BatchToPrintalign", Value("u")}, {"BatchToPrintNameSize", Value(6)}})),
       std::nullopt, kLine, 30, "------"},
      {"blank batch label", Bare(At30("batchtoprint", "batchtoprintcol",
                                      {{"BatchToPrintNameSize", Value(6)}, {"sno", Yes()},
                                       {"snocol", Value(40)}})),
       std::nullopt, kLine, 30, " "},
      {"pack invoice", Bare(At30("packinv", "packinvcol")), std::nullopt,
       With({{"packno", Value(" P-12 ")}}), 30, "P-12"},
      // The second layout row: sizes, total quantity, MRP total.
      {"sizes", Bare({}), sizesRow, kLine, 40, "12 6  2", sizes},
      {"total quantity", Bare({}), Columns{{"totqty", Yes()}, {"totqtycol", Value(30)}},
       Line(10, 2, 1, 10, 0), 30, "     13"},
      {"total quantity with a fraction", Bare({}),
       Columns{{"totqty", Yes()}, {"totqtycol", Value(30)}}, Line(12.5, 0, 0, 10, 0), 30,
       "   12.5"},
      {"MRP total", Bare({}),
       Columns{{"MrpTotal", Yes()}, {"MrpTotalcol", Value(30)}, {"MrpTotalwithFree", No()}},
       With({{"mrp", Value(12.5)}}, Line(10, 2, 0, 10, 0)), 30, "  125.00"},
      {"MRP total with free", Bare({}),
       Columns{{"MrpTotal", Yes()}, {"MrpTotalcol", Value(30)}, {"MrpTotalwithFree", Yes()}},
       With({{"mrp", Value(12.5)}}, Line(10, 2, 0, 10, 0)), 30, "  150.00"},
  };
}

// Every case runs against the replace-out tables, each read from its own column of the first
// printed line.
TEST(ReplaceOutLineCells, EachColumnKind) { ExpectCells(kReplaceOutTables, Cases()); }

}  // namespace replace_out_line_cells_test
}  // namespace qz::text::testing
