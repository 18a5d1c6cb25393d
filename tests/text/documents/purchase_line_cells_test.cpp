// The cells of a purchase product line, one column at a time: each case switches on one column
// of a bare layout (no heading, no band, no returns block), prints purchase 101 and reads the
// cell at its column of the first printed line (column c is byte c - 1: the body print mode
// "ESC ! NUL" fills columns 1 to 3).
//
// The line unless a case says otherwise: Paracetamol (product 1, 50 to a case, pack 10 x 10
// TABLET, maker CIPLA, HSN 30049099), batch PCM2611 (stock: MRP 35.00, trade rate 28.00, expiry
// 31/12/2028), 200 billed + 20 free x 22.50, 2% discount, GST 12%: total 4500.00, discount
// 90.00, tax 264.60 + 264.60 = 529.20, net 4939.20, net rate 22.05.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "purchase_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {
namespace purchase_line_cells_test {

// The fields run product, batch, billed, free, purchase rate, MRP and discount percent. The tax
// name keeps its default "GST 12%", a seeded plan of two 6% halves, and extra stays empty, so
// every figure Document stores comes from these seven values.
const PurchaseLine kLine = {1, "PCM2611", 200, 20, 22.50, 35.00, 2};

// Takes the line by value and replaces only its extra columns. Document merges them over the
// columns it computes, so extra can set a column Document never writes (leakage, short) or replace
// a computed figure, as the case that sets NetAmount to 1234567.89 does.
PurchaseLine With(Columns extra, PurchaseLine l = kLine) {
  l.extra = std::move(extra);
  return l;
}
// Builds a line of product 1, batch PCM2611 and MRP 35.00 from the given figures. A tax name
// outside the seeded plans, such as "T5", has no taxplan rows, yet Document still stores its tax
// at 6% per half, since HalfRate gives 2.5 only for "GST 5%".
PurchaseLine Line(double billed, double free, double rate, double discount,
                  const std::string& tax = "GST 12%") {
  return {1, "PCM2611", billed, free, rate, 35.00, discount, tax};
}

// Every grid column off, no heading, band, returns block or footer.
const Columns kBare = {
    {"companyhead", No()},
    {"productheader", No()},
    {"e&oe", Yes()},
    {"footerline", Value("")},
    {"footersize", Value(0)},
    {"pagelength", Value(0)},
    {"sno", No()},
    {"product", No()},
    {"pack", No()},
    {"batch", No()},
    {"expdate", No()},
    {"qty", No()},
    {"free", No()},
    {"salerate", No()},
    {"discountrate", No()},
    {"taxrate", No()},
    {"netsaleamount", No()},
};

// The case's columns go over kBare, and Layout then merges the result over its full grid, so a
// column stays on only when the case names it. For example, Bare({{"qty", Yes()}}) leaves the
// quantity at column 53 as the line's one cell.
Columns Bare(const Columns& on) { return PurchaseDocuments::Merged(kBare, on); }

using Setup = std::function<void(PurchaseDocuments&)>;

// One row of the table that EachColumnKind runs: each case gets a fresh database with its own
// layout and line, and checks a single cell of the first printed line.
struct CellCase {
  std::string name;
  Columns layout;                 // over the bare layout
  // An empty Columns still writes a distributionpara row holding the record name and a sale rate
  // width of 7. nullopt writes none, which the rate and product-name cases use to show that
  // printing works without that row.
  std::optional<Columns> second;  // the second layout row (nullopt: none)
  PurchaseLine line;
  // A paper column as the layout counts it, so the check reads from byte column - 1. A case whose
  // text overflows its cell names an earlier column so the whole widened string fits, e.g. 51
  // rather than 53 for " 12.25+1.125".
  int column;
  std::string expected;  // "" : no cell at the column (the printed line ends before it)
  // Runs after Layout and before Document, on the same database, to add rows or change parameters
  // that the case needs.
  Setup setup = nullptr;
};

// The three rows carry the invno, product, batch and product position that Document gives purchase
// 101's single line, so all of them attach to it. Codes 6, 7 and 8 read them.
void VarietyRows(PurchaseDocuments& db) {
  // Two quantity rows (one with a Null kind) sum to 5 and 3; a free row 1 and 0.
  db.Sql(
      "insert into purchaseDetailVariety (invno,pno1,batchno,productPos,QFR,[1],[2]) values "
      "('101',1,'PCM2611',1,'Q',3,1),('101',1,'PCM2611',1,NULL,2,2),"
      "('101',1,'PCM2611',1,'F',1,0)");
}
// Gives unit 1, the unit of products 1 and 4, two names in order, BOX then PCS. Code 8 pairs them
// with the variety quantities 5 and 3, and the case expects the joined text cut to "5BOX,3P".
void UnitNames(PurchaseDocuments& db) {
  db.Sql(
      "insert into unitdetail (unitno,unitNameNo) values (1,1),(1,2);"
      "insert into UnitName (Sno,unitname) values (1,'BOX'),(2,'PCS')");
}

// Builds the cases afresh on each call. The named column sets below are shared by several cases
// and pass through Bare, so they hold only the columns a case turns on.
std::vector<CellCase> Cases() {
  const Columns qty = {{"qty", Yes()}};
  // Code 2 gives free its own cell. freecol 60 puts it seven columns after the quantity at 53, so
  // both five-wide cells fit on one line.
  const Columns code2 = {
      {"qty", Yes()}, {"free", Yes()}, {"qtyfreelot", Value(2)}, {"freecol", Value(60)}};
  const Columns discount = {{"discountrate", Yes()}, {"disalprint", Yes()}};
  const Columns tax = {{"taxrate", Yes()}, {"taxprintsize", Value(5)}};
  const Columns rate = {{"salerate", Yes()}};
  const Columns at30 = {};
  // Sets a cell's flag and puts its column at 30, then appends further settings, so the cases for
  // codes, pack quantity, batch label, maker, MRP and the like all read from column 30.
  auto column30 = [](const char* flag, const char* col, Columns more = {}) {
    Columns c = {{flag, Yes()}, {col, Value(30)}};
    for (auto& kv : more) c.push_back(kv);
    return c;
  };
  // Marks every product flat, which the flat-rate label cases need before the label replaces the
  // discount; with a blank label, 0.00 prints instead.
  const Setup flat = [](PurchaseDocuments& db) { db.Sql("update product set flat=-1"); };
  // Each case lists name, layout, second row, line, column and expected text. Worked values: with
  // disalprint on, discount 5 prints " -5.00" and -2 prints " +2.00", while with it off -2 prints
  // as " -2.00". Rate 100 less 12.5% is 87.50. Cases are (200 + 20) / 50 = 4.4. Free at the rate
  // is 20 x 22.50 = 450.00 and at the MRP 20 x 35.00 = 700.00. Total quantity is 10 + 2.5 = 12.5.
  return {
      // Quantity and free.
      {"code 1, 13 wide", Bare({{"qty", Yes()}, {"qtysize", Value(13)}}), Columns{}, kLine, 53,
       "       200+20"},
      {"code 1 centred", Bare({{"qty", Yes()}, {"qtyalign", Value("c")}}), Columns{},
       Line(123, 0, 10, 0), 53, "   123    "},
      {"code 1 with the pack",
       Bare({{"qty", Yes()}, {"qtywithpack", Yes()}, {"packprintsize", Value(6)}}), Columns{},
       kLine, 53, "200+20 x10x10T"},
      {"code 1, negative free", Bare(qty), Columns{}, Line(12, -3, 10, 0), 53, "     12+-3"},
      {"code 1, too wide for 10", Bare(qty), Columns{}, Line(12.25, 1.125, 10, 0), 51,
       " 12.25+1.125"},
      {"code 2 quantity", Bare(code2), Columns{}, kLine, 53, "  200"},
      {"code 2 free", Bare(code2), Columns{}, kLine, 60, "   20"},
      {"code 2 half", Bare(code2), Columns{}, Line(0.5, 0, 10, 0), 53, "   .5"},
      {"code 2 free 0", Bare(code2), Columns{}, Line(0.5, 0, 10, 0), 60, "    0"},
      {"code 7 varieties", Bare({{"qty", Yes()}, {"qtyfreelot", Value(7)}}), Columns{}, kLine, 53,
       "    5/3", VarietyRows},
      {"code 7 free varieties",
       Bare({{"free", Yes()}, {"qtyfreelot", Value(7)}, {"freecol", Value(53)}}), Columns{}, kLine,
       53, "      1", VarietyRows},
      {"code 8 unit names, the last cut", Bare({{"qty", Yes()}, {"qtyfreelot", Value(8)}}),
       Columns{}, kLine, 53, "5BOX,3P",
       [](PurchaseDocuments& db) {
         // Code 8 needs both the variety quantities and the unit names of unit 1.
         VarietyRows(db);
         UnitNames(db);
       }},
      {"code 6, 13 wide: the first variety alone",
       Bare({{"qty", Yes()}, {"qtyfreelot", Value(6)}, {"qtysize", Value(13)}}), Columns{}, kLine,
       53, "            5", VarietyRows},
      {"code 7 without variety rows",
       Bare({{"qty", Yes()},
             {"qtyfreelot", Value(7)},
             {"taxrate", Yes()},
             {"taxratecol", Value(61)}}),
       Columns{}, kLine, 53, "       "},
      {"code 4: no quantity cell", Bare({{"qty", Yes()}, {"qtyfreelot", Value(4)}}), Columns{},
       kLine, 53, ""},
      // Discount.
      {"signed discount", Bare(discount), Columns{}, Line(10, 0, 10, 5), 72, " -5.00"},
      {"signed addition", Bare(discount), Columns{}, Line(10, 0, 10, -2), 72, " +2.00"},
      {"flat-rate label",
       Bare({{"discountrate", Yes()},
             {"disalprint", Yes()},
             {"flatrate", Yes()},
             {"flatrateprint", Value("NET")}}),
       Columns{}, Line(10, 0, 10, 0), 72, "   NET", flat},
      {"blank flat-rate label",
       Bare({{"discountrate", Yes()},
             {"disalprint", Yes()},
             {"flatrate", Yes()},
             {"flatrateprint", Value("  ")}}),
       Columns{}, Line(10, 0, 10, 0), 72, "  0.00", flat},
      {"label of a line without discount",
       Bare({{"discountrate", Yes()}, {"disalprint", Yes()}, {"netdiscvalue", Value("NIL  ")}}),
       Columns{}, Line(10, 0, 10, 0), 72, "   NIL"},
      {"plain discount", Bare({{"discountrate", Yes()}, {"disalprint", No()}}), Columns{},
       Line(10, 0, 10, -2), 72, " -2.00"},
      {"signed discount too wide", Bare(discount), Columns{}, Line(10, 0, 10, 123.456), 70,
       " -123.46"},
      // Tax rate: a tax name without plan rows prints itself.
      {"tax right", Bare(PurchaseDocuments::Merged(tax, {{"taxalign", Value("r")}})), Columns{},
       Line(10, 0, 10, 0, "T5"), 79, "   T5"},
      {"tax centred", Bare(PurchaseDocuments::Merged(tax, {{"taxalign", Value("C")}})), Columns{},
       Line(10, 0, 10, 0, "T5"), 79, " T5  "},
      {"tax, a blank before the letter",
       Bare(PurchaseDocuments::Merged(tax, {{"taxalign", Value(" R")}})), Columns{},
       Line(10, 0, 10, 0, "T5"), 79, "T5   "},
      {"tax name with a quote finds its print name",
       Bare({{"taxrate", Yes()}, {"taxprintsize", Value(9)}}), Columns{},
       Line(10, 0, 10, 0, "GST 'S'"), 79, "QUOTED",
       [](PurchaseDocuments& db) {
         // Only the plan's name, order, percent and print name are set. The line's tax name holds
         // quotes and the expected cell begins with "QUOTED", so the lookup matches the name as
         // stored and the print name's leading blank does not print.
         db.Insert("taxplan", {{"taxname", Value("GST 'S'")},
                               {"orderby", Value(1)},
                               {"percent", Value(6.0)},
                               {"printname", Value(" QUOTED ")}});
       }},
      // Rate.
      {"rate without a second row", Bare(rate), std::nullopt,
       With({{"actualrate", Value(95.0)}}, Line(10, 0, 125.5, 0)), 64, " 125.50"},
      {"actual rate", Bare(rate), Columns{}, With({{"actualrate", Value(95.0)}}), 64, "  95.00"},
      {"purchase rate by the scheme setting",
       Bare({{"salerate", Yes()}, {"actualratescheme", Value(1)}}), Columns{},
       With({{"actualrate", Value(95.0)}}), 64, "  22.50"},
      {"rate less discount", Bare(rate), Columns{{"saleratestyle", Value(2)}},
       Line(10, 0, 100, 12.5), 64, "  87.50"},
      {"rate unpadded", Bare(rate), Columns{{"SaleRateprintsize", Value(12)}},
       Line(10, 0, 1250.5, 0), 64, "1250.50"},
      {"rate too wide", Bare(rate), Columns{}, Line(1, 0, 12345.67, 0), 62, " 12345.67"},
      {"rate by three decimals", Bare(rate), Columns{}, Line(10, 0, 100, 0), 64, "100.000",
       [](PurchaseDocuments& db) { db.Sql("update parameter set decimalupto=3"); }},
      // Amounts.
      {"net amount too wide", Bare({{"netsaleamount", Yes()}}), Columns{},
       With({{"NetAmount", Value(1234567.89)}}), 85, " 1234567.89"},
      {"amount", Bare({{"amountrate", Yes()}, {"amountratecol", Value(87)}}), Columns{}, kLine, 87,
       "  4500.00"},
      {"discount amount", Bare({{"discountamount", Yes()}, {"discountamountcol", Value(87)}}),
       Columns{}, kLine, 87, "  90.00"},
      {"tax amount", Bare({{"taxamount", Yes()}, {"taxamountcol", Value(87)}}), Columns{}, kLine,
       87, " 529.20"},
      {"net rate", Bare({{"netsalerate", Yes()}, {"netsaleratecol", Value(87)}}), Columns{}, kLine,
       87, "  22.05"},
      // Codes, pack quantity, batch label.
      {"code left",
       Bare(column30("productcode", "ProductCodecol",
                     {{"ProductCodeprintsize", Value(5)}, {"ProductCodealign", Value("L")}})),
       Columns{}, kLine, 30, "1    "},
      {"code right",
       Bare(column30("productcode", "ProductCodecol",
                     {{"ProductCodeprintsize", Value(5)}, {"ProductCodealign", Value("R")}})),
       Columns{}, kLine, 30, "    1"},
      {"code centred",
       Bare(column30("productcode", "ProductCodecol",
                     {{"ProductCodeprintsize", Value(5)}, {"ProductCodealign", Value("c")}})),
       Columns{}, kLine, 30, "  1  "},
      {"pack quantity too wide for 5",
       Bare(column30("PackQty", "PackQtycol", {{"PackQtyprintsize", Value(5)}})), Columns{},
       With({{"salerate", Value(1234.5678)}}), 27, " 1234.57"},
      {"pack quantity in 9",
       Bare(column30("PackQty", "PackQtycol", {{"PackQtyprintsize", Value(9)}})), Columns{},
       With({{"salerate", Value(1234.5678)}}), 30, "1234.57"},
      {"batch label underlined",
       Bare(column30("batchtoprint", "batchtoprintcol",
                     {{"BatchToPrintalign", Value("u")}, {"BatchToPrintNameSize", Value(6)}})),
       Columns{}, kLine, 30, "______"},
      {"batch label cut",
       Bare(column30("batchtoprint", "batchtoprintcol", {{"BatchToPrintNameSize", Value(6)}})),
       Columns{}, With({{"batchtoprint", Value(" BT-2291-K ")}}), 30, "BT-229"},
      // First cells.
      {"serial", Bare({{"sno", Yes()}}), Columns{}, kLine, 4, "1."},
      {"cases", Bare(column30("cases", "casescol")), Columns{}, kLine, 30, "4.4"},
      {"maker", Bare(column30("mfg", "mfgcol", {{"mfgprintsize", Value(8)}})), Columns{}, kLine, 30,
       "CIPLA   "},
      {"pack", Bare(column30("pack", "packcol", {{"packprintsize", Value(7)}})), Columns{}, kLine,
       30, "10x10TA"},
      {"MRP", Bare(column30("mrp", "mrpcol")), Columns{}, With({{"mrp", Value(1234.5)}}), 30,
       "1234.50"},
      {"MRP too wide", Bare(column30("mrp", "mrpcol")), Columns{}, With({{"mrp", Value(12345.0)}}),
       28, " 12345.00"},
      {"trade rate of the batch", Bare(column30("traderate", "traderatecol")), Columns{}, kLine, 30,
       "  28.00"},
      {"expiry", Bare(column30("expdate", "expdatecol")), Columns{}, kLine, 30, "12/28"},
      {"leakage", Bare(column30("leakage", "leakagecol")), Columns{},
       With({{"leakage", Value(" 3 ")}}), 30, "    3"},
      {"short", Bare(column30("short", "shortcol")), Columns{}, With({{"short", Value(2.5)}}), 30,
       "  2.5"},
      // The second layout row.
      {"total quantity", Bare(at30), Columns{{"totqty", Yes()}, {"totqtycol", Value(30)}},
       With({{"qtyrepl", Value(0.0)}}, Line(10, 2.5, 10, 0)), 30, "   12.5"},
      // The plan's amount: the on-amount of its last taxing row, 4500.00 less 90.00.
      {"MRP total: the line's plan amount", Bare(at30),
       Columns{{"MrpTotal", Yes()}, {"MrpTotalcol", Value(30)}}, kLine, 30, " 4410.00"},
      {"MRP total without plan rows", Bare(at30),
       Columns{{"MrpTotal", Yes()}, {"MrpTotalcol", Value(30)}, {"MrpTotalwithFree", Yes()}},
       Line(10, 0, 10, 0, "T5"), 30, "    0.00"},
      {"free amount at the rate", Bare(at30),
       Columns{{"FreeAmt", Yes()},
               {"FreeAmtcol", Value(30)},
               {"FreeAmtType", Value(1)},
               {"FreeAmtprintsize", Value(6)}},
       kLine, 30, "450.00"},
      {"free amount at the MRP", Bare(at30),
       Columns{{"FreeAmt", Yes()},
               {"FreeAmtcol", Value(30)},
               {"FreeAmtType", Value(2)},
               {"FreeAmtprintsize", Value(12)}},
       kLine, 30, "   700.00"},
      {"free amount of no type", Bare(at30),
       Columns{{"FreeAmt", Yes()}, {"FreeAmtcol", Value(30)}, {"FreeAmtprintsize", Value(5)}},
       kLine, 30, " 0.00"},
      {"godown", Bare(at30),
       Columns{{"Godown", Yes()}, {"GodownCol", Value(30)}, {"godownprintsize", Value(6)}}, kLine,
       30, "MAIN S"},
      {"HSN", Bare(at30),
       Columns{{"PRODUCT_HSN", Yes()},
               {"PRODUCT_HSN_COL", Value(30)},
               {"PRODUCT_HSN_PRINTSIZE", Value(8)}},
       kLine, 30, "30049099"},
      {"a second row of another record name has no cells", Bare(at30),
       Columns{{"recordname", Value("pur")}, {"totqty", Yes()}, {"totqtycol", Value(30)}}, kLine,
       30, ""},
  };
}

// Runs every case of Cases on its own database, so a parameter or product change made by one setup
// never reaches another case.
TEST(PurchaseLineCells, EachColumnKind) {
  for (const CellCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // The constructor fixes QUZPRTWN_NOW and seeds parties, products, stock and GST plans; the
    // destructor unsets the variable at the end of each iteration.
    PurchaseDocuments db;
    db.Layout("PUR", kPurchaseTables, c.layout, c.second);
    if (c.setup) c.setup(db);
    // The single line gets position 1 under number 101, the keys the variety rows use.
    db.Document(kPurchaseTables, "101", 301, "2027-01-10", "CIP/7781", {c.line});
    const PurchaseDocuments::Result r = db.Print("101", "PUR", 1, kPurchaseTables);
    // With company head, heading, band and footer off, the text before the first CRLF is the
    // product line; if find returns npos, substr takes the whole output.
    const std::string first = r.output.substr(0, r.output.find("\r\n"));
    // An empty expectation means the line ends before the column: a size below column leaves no
    // byte at index column - 1.
    if (c.expected.empty()) {
      EXPECT_LT(first.size(), static_cast<size_t>(c.column)) << test::Visible(first);
    } else {
      // Checking the length first keeps substr from throwing on a short line, and stops the case
      // with the line shown.
      ASSERT_GE(first.size(), c.column - 1 + c.expected.size()) << test::Visible(first);
      EXPECT_EQ(first.substr(c.column - 1, c.expected.size()), c.expected) << test::Visible(first);
    }
    // Each case also needs a trace that does not name the printing routine, so a case fails when
    // the run reports under that name even if the cell prints.
    EXPECT_EQ(r.trace.find("PrintPurchaseDocumentText"), std::string::npos) << r.trace;
  }
}

}  // namespace purchase_line_cells_test
}  // namespace qz::text::testing

namespace qz::text::testing {
namespace purchase_line_cells_test {

// Prints purchase 101 once on layout PUR with the same trace check as EachColumnKind, then splits
// at CRLF so index 0 is the first product line.
std::vector<std::string> PrintedLines(PurchaseDocuments& db) {
  const PurchaseDocuments::Result r = db.Print("101", "PUR", 1, kPurchaseTables);
  EXPECT_EQ(r.trace.find("PrintPurchaseDocumentText"), std::string::npos) << r.trace;
  return Split(r.output, "\r\n");
}

// The product cell prints the product's print name when the parameters ask for it, also when
// the layout has no second row; the master name otherwise.
TEST(PurchaseLineCells, ProductNameForms) {
  struct Case {
    std::string name;
    bool printName;
    std::optional<Columns> second;
    std::string expected;
  };
  // The product cell starts at column 7, byte 6, and holds a blank and then the name padded to the
  // layout's 22 bytes. " PARACETAMOL 500MG" is 18 bytes, so four blanks follow, while the blank
  // and the 21-byte master name fill the width exactly.
  const Case cases[] = {
      {"master name", false, Columns{}, " Paracetamol 500mg Tab"},
      {"print name", true, Columns{{"ProductMultiLine", No()}}, " PARACETAMOL 500MG    "},
      {"print name without a second row", true, std::nullopt, " PARACETAMOL 500MG    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PurchaseDocuments db;
    db.Layout("PUR", kPurchaseTables, Bare({{"product", Yes()}}), c.second);
    // Only this parameter chooses the print name; the second row, present or absent, does not
    // change the choice.
    if (c.printName) db.Sql("update parameter set productprintname=-1");
    db.Document(kPurchaseTables, "101", 301, "2027-01-10", "CIP/7781", {kLine});
    const std::vector<std::string> l = PrintedLines(db);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0].substr(6, c.expected.size()), c.expected) << test::Visible(l[0]);
  }
}

// Size rows pair with the lines of their own product, in their order: a line whose product has
// no size row left shows no sizes, and the next line still finds its own. Sizes S, M, L at 40,
// 43 and 46 (a step of 0 counts 3).
TEST(PurchaseLineCells, SizesPairWithTheirOwnProduct) {
  PurchaseDocuments db;
  // The serial is the only first-row cell, so a line's length shows whether any size cell printed
  // after it.
  db.Layout("PUR", kPurchaseTables, Bare({{"sno", Yes()}}),
            Columns{{"Dsize", Yes()}, {"DSizecol", Value(40)}, {"DSizeprintsize", Value(0)}});
  // Sizedata rows name the record PUR, entry 101 and a product. The SALE row for product 2 carries
  // another record name, so product 2's line gets no sizes although that row shares number 101.
  db.Sql(
      "insert into SizeMaster (size) values ('S'),('M'),('L');"
      "insert into Sizedata (recordof,rno,Pno1,Autono,s1,s2,s3) values "
      "('PUR','101',1,1,12,6,2),('PUR','101',3,2,4,0,1),('SALE','101',2,3,9,9,9)");
  db.Document(
      kPurchaseTables, "101", 301, "2027-01-10", "CIP/7781",
      {kLine, {2, "AMX2603", 10, 0, 10.00, 20.00, 0}, {3, "CSY2605", 10, 0, 10.00, 20.00, 0}});
  const std::vector<std::string> l = PrintedLines(db);
  ASSERT_GE(l.size(), 3u);
  // Byte 39 is column 40. "12", "6" and "2" are each left-aligned in three columns, and the end
  // codes follow the last one at once.
  EXPECT_EQ(l[0].substr(39, 8), "12 6  2\x1B") << test::Visible(l[0]);
  // Three bytes of print mode and the serial "2." make 5, plus 6 bytes of end codes; any size cell
  // would make the line longer.
  EXPECT_EQ(l[1].size(), 5u + 6u) << test::Visible(l[1]);  // the serial "2." and the end codes
  // The third line, product 3, still takes its own row 4, 0, 1 although the line before it had
  // none.
  EXPECT_EQ(l[2].substr(39, 8), "4  0  1\x1B") << test::Visible(l[2]);
}

// A line keeps every cell, however many: 22 cells at their own columns, the last one printed.
TEST(PurchaseLineCells, MoreThanTwentyCells) {
  PurchaseDocuments db;
  // Each of the 22 cells starts past the previous one's width, from the serial at 4 to the tax
  // amount at 154. Quantity and free print as separate cells under code 2.
  const Columns all = {{"sno", Yes()},
                       {"snocol", Value(4)},
                       {"product", Yes()},
                       {"productcol", Value(7)},
                       {"productprintsize", Value(6)},
                       {"mfg", Yes()},
                       {"mfgcol", Value(14)},
                       {"mfgprintsize", Value(5)},
                       {"pack", Yes()},
                       {"packcol", Value(20)},
                       {"packprintsize", Value(5)},
                       {"cases", Yes()},
                       {"casescol", Value(26)},
                       {"batch", Yes()},
                       {"batchcol", Value(30)},
                       {"batchprintsize", Value(7)},
                       {"leakage", Yes()},
                       {"leakagecol", Value(38)},
                       {"short", Yes()},
                       {"shortcol", Value(44)},
                       {"expdate", Yes()},
                       {"expdatecol", Value(50)},
                       {"mfgdate", Yes()},
                       {"mfgdatecol", Value(56)},
                       {"mrp", Yes()},
                       {"mrpcol", Value(62)},
                       {"traderate", Yes()},
                       {"traderatecol", Value(70)},
                       {"qty", Yes()},
                       {"qtycol", Value(78)},
                       {"free", Yes()},
                       {"freecol", Value(89)},
                       {"qtyfreelot", Value(2)},
                       {"discountrate", Yes()},
                       {"discountratecol", Value(95)},
                       {"taxrate", Yes()},
                       {"taxratecol", Value(102)},
                       {"salerate", Yes()},
                       {"saleratecol", Value(110)},
                       {"netsalerate", Yes()},
                       {"netsaleratecol", Value(118)},
                       {"netsaleamount", Yes()},
                       {"netsaleamountcol", Value(126)},
                       {"amountrate", Yes()},
                       {"amountratecol", Value(136)},
                       {"discountamount", Yes()},
                       {"discountamountcol", Value(146)},
                       {"taxamount", Yes()},
                       {"taxamountcol", Value(154)}};
  db.Layout("PUR", kPurchaseTables, Bare(all), Columns{});
  // Document never writes leakage or short, so the line sets them through extra; every other
  // figure is kLine's.
  db.Document(kPurchaseTables, "101", 301, "2027-01-10", "CIP/7781",
              {With({{"leakage", Value("1")}, {"short", Value(0.0)}})});
  const std::vector<std::string> l = PrintedLines(db);
  ASSERT_FALSE(l.empty());
  // Column 154, byte 153, holds kLine's tax 264.60 x 2 = 529.20 in seven bytes, and column 146
  // holds the discount 4500.00 x 2% = 90.00.
  EXPECT_EQ(l[0].substr(153, 7), " 529.20") << test::Visible(l[0]);  // the 22nd cell
  EXPECT_EQ(l[0].substr(145, 7), "  90.00");
}

}  // namespace purchase_line_cells_test
}  // namespace qz::text::testing
