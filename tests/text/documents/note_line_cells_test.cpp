// The cells of a note's product line, one kind at a time: each case prints a one-line credit note
// (or debit note) whose layout shows only the cell under test, at column 10, without heading or
// band, and reads the cell's text from the printed line.
//
// The line (unless a case says otherwise): Paracetamol 500mg Tab (10 x 10 TABLET, 50 a case),
// batch PCM2611 (stock: MRP 35.00, trade rate 28.00, expiry 31/12/2028), 10 + 2 free at 22.50
// (amount 225.00), GST 12%, returned goods ("F"), return invoice S-11 of 02/12/2026.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "note_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {
namespace note_line_cells_test {

// A layout that prints no heading and no band and no cell but the case's own.
const Columns kBare = {
    {"companyhead", No()}, {"productheader", No()}, {"pagelength", Value(0)},
    {"footerline", Value("")}, {"sno", No()}, {"product", No()}, {"batch", No()},
    {"expdate", No()}, {"qty", No()}, {"free", No()}, {"salerate", No()},
    {"discountrate", No()}, {"short", No()}, {"taxamount", No()}, {"netsaleamount", No()},
    {"totalqty", No()}, {"totalfree", No()}, {"nettotal", No()}, {"noofitemprint", Value("")},
};

// One row of a cell table, filled by position, so a case that changes a later field must also
// spell out the fields before it. The defaults describe the usual line: cell at column 10, no
// second layout row, no SQL, credit tables, product 1, batch PCM2611.
struct CellCase {
  std::string name;
  Columns layout;     // the cell's flag, column and settings, over kBare
  Columns line;       // columns of the line over the usual one
  std::string text;   // what the printed line holds at `column`
  // One-based column where the expected text starts; RunCases turns it into the zero-based offset
  // `column - 1`.
  int column = 10;
  std::optional<Columns> second = std::nullopt;  // the second layout row of the record
  // Runs after the layout and the document are written, so it can update or add to the rows they
  // made.
  std::string sql = "";                          // run before printing
  // Points at a table set that must outlive the case; &kDebitTables makes the same line a debit
  // note.
  const NoteTables* tables = &kCreditTables;
  // The product of the line; the "pack of one size" case uses 3 with batch CSY2605.
  int pno1 = 1;
  // A batch with no stock row, such as NOSTOCK, lets the line's own values show where the stock's
  // would win.
  std::string batch = "PCM2611";
};

// The first printed line of the note.
std::string FirstLine(const CellCase& c) {
  // A fresh database for each case, so one case's SQL never reaches the next.
  NoteDocuments db;
  db.Layout("NOTE", *c.tables, DocumentsDb::Merged(kBare, c.layout), c.second);
  // Positional line: product, batch, quantity 10, free 2, rate 22.50, MRP 35.00, discount percent
  // 0, status, tax plan, then the case's own line columns.
  db.Document(*c.tables, "CN-1", 101, "2027-01-12",
              {{c.pno1, c.batch, 10, 2, 22.50, 35.00, 0, "F", "GST 12%", c.line}});
  // An empty string means no extra SQL; otherwise the statements change the stored rows before
  // printing.
  if (!c.sql.empty()) db.Sql(c.sql);
  // One copy of note CN-1 with layout NOTE.
  const std::string out = db.Print("CN-1", "NOTE", 1, *c.tables).output;
  // Keeps the text up to the first CRLF; with no CRLF, find gives npos and substr keeps the whole
  // output.
  return out.substr(0, out.find("\r\n"));
}

// Prints each case's note and compares the printed text at the case's column with the expected
// text.
void RunCases(const std::vector<CellCase>& cases) {
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = FirstLine(c);
    // The min clamps the start so a line shorter than `column - 1` yields an empty piece and a
    // failed expectation rather than an out_of_range throw. Example: column 10 and " Paracetamol "
    // (13 characters) compare characters 10 to 22 of the line.
    EXPECT_EQ(line.substr(std::min(line.size(), static_cast<size_t>(c.column - 1)), c.text.size()),
              c.text)
        << test::Visible(line);
  }
}

// Adds the flag as Yes and its "<flag>col" as 10 after the caller's extra settings, so On("mrp")
// is {mrp: Yes, mrpcol: 10}. Cases that expect a cell to print nothing turn on sno at another
// column, so the expected blanks and serial show where the cell would be.
Columns On(std::string_view flag, Columns more = {}) {
  more.push_back({std::string(flag), Yes()});
  more.push_back({std::string(flag) + "col", Value(10)});
  return more;
}

TEST(NoteLineCells, ProductNamePackCasesBatchAndScheme) {
  // A second stock row of product 1, batch PCM2612 at MRP 36, so the product has two MRPs; only
  // with multimrp does the '#' mark replace the leading blank.
  const std::string twoMrps =
      "insert into stock (pno1,batchno,mrp,quantity) values (1,'PCM2612',36,50)";
  // The print-name cases differ only in the second layout row: without it the product's own name
  // prints, with one naming the record "note" the print name PARA does.
  RunCases({
      {"one MRP in stock: a blank before the name, one column more than the size",
       On("product", {{"productprintsize", Value(12)}}), {}, " Paracetamol "},
      {"two MRPs in stock: the mark", On("product", {{"productprintsize", Value(12)}, {"multimrp", Yes()}}),
       {}, "#Paracetamol", 10, std::nullopt, twoMrps},
      {"two MRPs but no mark asked for", On("product", {{"productprintsize", Value(12)}}), {},
       " Paracetamol ", 10, std::nullopt, twoMrps},
      {"the print name without a second layout row: the product's name",
       On("product", {{"productprintsize", Value(12)}}), {{"ProductPrintName", Value("PARA")}},
       " Paracetamol ", 10, std::nullopt, "update parameter set productprintname = -1"},
      {"the print name with a second row whose record name is spelled otherwise",
       On("product", {{"productprintsize", Value(12)}}), {{"ProductPrintName", Value("PARA")}},
       " PARA       ", 10, Columns{{"recordname", Value("note")}},
       "update parameter set productprintname = -1"},
      {"pack of both sizes", On("pack", {{"packprintsize", Value(8)}}), {}, "10x10TAB"},
      {"pack of one size", On("pack", {{"packprintsize", Value(8)}}), {}, "1BOTTL  ", 10,
       std::nullopt, "", &kCreditTables, 3, "CSY2605"},
      {"cases of quantity and free", On("cases"), {{"quantity", Value(25)}, {"quantityfree", Value(5)}},
       "2.5", 10, std::nullopt, "update product set noofcase = 12"},
      {"half a case", On("cases"), {{"quantity", Value(6)}, {"quantityfree", Value(0)}}, ".5\x1B", 10,
       std::nullopt, "update product set noofcase = 12"},
      {"no units per case: no cases", On("cases", {{"sno", Yes()}, {"snocol", Value(20)}}), {},
       "          1.", 10, std::nullopt, "update product set noofcase = 0"},
      {"the batch text", On("batch", {{"batchprintsize", Value(6)}}),
       {{"batchtoprint", Value("LOT-7")}}, "LOT-7 "},
      {"the batch number when the texts carry discounts", On("batch", {{"batchprintsize", Value(6)}}),
       {{"batchtoprint", Value("LOT-7")}}, "PCM261", 10, std::nullopt,
       "update parameter set Multidiscount = -1"},
      {"the scheme in brackets", On("leakage"), {{"scheme", Value("10+1")}}, "[10+1]"},
  });
}

TEST(NoteLineCells, DatesMrpAndTradeRate) {
  // The first two cases give the line an expiry of 2027-06-30; the stock row's 31/12/2028 prints
  // unless the batch has no stock row.
  RunCases({
      {"the stock's expiry wins", On("expdate", {{"expdateformat", Value("dd/mm/yyyy")}}),
       {{"expdate", Value("2027-06-30")}}, "31/12/2028"},
      {"without a stock row the line's own expiry", On("expdate", {{"expdateformat", Value("DD/MM/YY")}}),
       {{"expdate", Value("2027-06-30")}}, "30/06/27", 10, std::nullopt, "", &kCreditTables, 1,
       "NOSTOCK"},
      {"the MRP", On("mrp"), {{"mrp", Value(45.5)}}, "  45.50"},
      {"the MRP override", On("mrp"), {{"orgmrp", Value(50.0)}}, "  50.00"},
      // Five digits before the point do not fit seven columns (10 to 16): never a figure
      // without its last decimal, the MRP takes a blank on its left and ends at 16.
      {"an MRP too wide", On("mrp"), {{"mrp", Value(12345.67)}}, " 12345.67", 8},
      {"the trade rate", On("traderate"), {}, "  28.00"},
      {"a trade rate with four decimals does not fit", On("traderate"), {}, " 123.4568", 8,
       std::nullopt, "update parameter set decimalupto = 4; update stock set traderate = 123.45678"},
      {"a trade rate of two decimals", On("traderate"), {}, "   7.50", 10, std::nullopt,
       "update stock set traderate = 7.5"},
  });
}

TEST(NoteLineCells, QuantityCodes) {
  // Three rows of entry type 3101 and one of 3201 for the same line. Summing the 3101 'Q' and NULL
  // rows gives 3 and 2 in slots [1] and [2]; the 3101 'F' row gives free 1. The expected "3-2"
  // shows the 3201 row's 40s are left out.
  const std::string varieties =
      "insert into InDetailVariety (invno,pno1,batchno,productPos,ENTTYPE,QFR,[1],[2]) values "
      "('CN-1',1,'PCM2611',1,3101,'Q',3,2), ('CN-1',1,'PCM2611',1,3101,NULL,0,0), "
      "('CN-1',1,'PCM2611',1,3101,'F',1,0), ('CN-1',1,'PCM2611',1,3201,'Q',40,40)";
  // Unit 1 names BOX then PCS, so style 8 prints "3BOX,2PCS", which the default width cuts to
  // "3BOX,2P".
  const std::string units =
      "insert into UnitName (Sno, unitname) values (1, 'BOX'), (2, 'PCS'); "
      "insert into unitdetail (unitno, unitNameNo) values (1, 1), (1, 2)";
  // Sets the quantity cell's qtyfreelot style to c, then turns the qty cell on at column 10.
  auto code = [](double c, Columns more = {}) {
    more.push_back({"qtyfreelot", Value(c)});
    return On("qty", more);
  };
  // Styles 1 and 3 print quantity and free, style 2 the quantity or free alone, and styles 6 to 8
  // the variety sums. Example: style 3 with scheme 5+1 gives " 10+2[5+1]".
  RunCases({
      {"quantity and free, left", code(1, {{"qtyalign", Value("L")}}), {}, "10+2      "},
      {"quantity and free, centred", code(1, {{"qtyalign", Value("C")}}),
       {{"quantity", Value(5)}, {"quantityfree", Value(1)}}, "   5+1    "},
      {"quantity alone, right", code(1), {{"quantityfree", Value(0)}}, "        10"},
      {"with the scheme", code(3), {{"scheme", Value("5+1")}}, " 10+2[5+1]"},
      {"with the pack", code(1, {{"qtywithpack", Yes()}, {"packprintsize", Value(6)}}),
       {{"quantityfree", Value(0)}}, "10 x10x10T"},
      {"a quantity of its own", code(2), {{"quantity", Value(12.5)}}, " 12.5"},
      {"a free quantity of its own", code(2, {{"free", Yes()}, {"freecol", Value(20)}}), {},
       "    2", 20},
      // The variety rows of the note's own kind: 'Q' and Null rows are quantities, 'F' free.
      {"varieties joined by '-'", code(6), {}, "    3-2", 10, std::nullopt, varieties},
      {"varieties joined by '/'", code(7), {}, "    3/2", 10, std::nullopt, varieties},
      {"varieties with the unit names", code(8), {}, "3BOX,2P", 10, std::nullopt,
       varieties + "; " + units},
      {"varieties, wide", code(6, {{"qtysize", Value(13)}}), {}, std::string(12, ' ') + "3", 10,
       std::nullopt, varieties},
      {"free varieties", code(6, {{"free", Yes()}, {"freecol", Value(20)}}), {}, "      1", 20,
       std::nullopt, varieties},
      {"a line without variety rows", code(6, {{"sno", Yes()}, {"snocol", Value(20)}}), {},
       "       " + std::string(3, ' ') + "1.", 10},
  });
}

TEST(NoteLineCells, Discounts) {
  // With Multidiscount the line's batch text is read as discounts, so "10+2.5" puts 10.00 in the
  // first discount cell and 2.50 in the second.
  const std::string multi = "update parameter set Multidiscount = -1";
  // Turns on the trade discount cell at column 20 next to the discount rate at 10, so one printed
  // line shows both.
  auto discount = [](Columns more = {}) {
    more.push_back({"tradediscount", Yes()});
    more.push_back({"tradediscountcol", Value(20)});
    return On("discountrate", more);
  };
  // With disalprint the percent carries a sign: a discount of 5 prints -5.00, a discount of -5
  // prints +5.00.
  RunCases({
      {"two discounts: the first", discount(), {{"batchtoprint", Value("10+2.5")}}, "10.00", 10,
       std::nullopt, multi},
      {"two discounts: the second", discount(), {{"batchtoprint", Value("10+2.5")}}, " 2.50", 20,
       std::nullopt, multi},
      {"one discount", discount(), {{"batchtoprint", Value("7")}}, " 7.00", 10, std::nullopt, multi},
      {"the percent", discount(), {{"discountper", Value(5)}}, "  5.00"},
      {"a deduction", discount({{"disalprint", Yes()}}), {{"discountper", Value(5)}}, " -5.00"},
      {"an addition", discount({{"disalprint", Yes()}}), {{"discountper", Value(-5)}}, " +5.00"},
      {"a flat-rate product", discount({{"disalprint", Yes()}, {"flatrate", Yes()},
                                        {"flatrateprint", Value("FLAT")}}),
       {}, "  FLAT", 10, std::nullopt, "update product set flat = -1"},
      {"a flat-rate product without its word", discount({{"disalprint", Yes()}, {"flatrate", Yes()}}),
       {}, "  0.00", 10, std::nullopt, "update product set flat = -1"},
      {"no discount: the layout's word", discount({{"netdiscvalue", Value("NET")}}), {}, "   NET"},
  });
}

TEST(NoteLineCells, TaxRatesAndAmounts) {
  // Gives the plan a print name of four characters; without it the six-column case shows the tax
  // name "GST 12%" cut, as the size-5 case's "GST 1" shows.
  const std::string gst5 = "update taxplan set printname = 'GST5' where taxname = 'GST 12%'";
  // The tax rate cell at column 10 with the given width and alignment ("R", "C" or "L").
  auto tax = [](double size, const char* align) {
    return On("taxrate", {{"taxprintsize", Value(size)}, {"taxalign", Value(align)}});
  };
  // The sale rate's second-row settings, width 7; each rate case builds on them.
  const Columns second = {{"SaleRateprintsize", Value(7)}};
  // Appends the style and then any extra settings after width 7. Style 3 with rate 120 and scheme
  // 10+2 gives 120 x 10 / 12 = 100.00; scheme "+2" has no paid units and gives 0.00.
  auto rate = [&](double style, Columns more = {}) {
    Columns c = second;
    c.push_back({"saleratestyle", Value(style)});
    for (auto& m : more) c.push_back(m);
    return std::optional<Columns>(c);
  };
  // Amount 500 plus tax 25 less discount 25 is a net of 500.00; over quantity 10 that is a net
  // rate of 50.00. With quantity 0 no rate prints, only the serial at 17.
  const Columns net = {{"amount", Value(500)}, {"taxamount", Value(25)}, {"discount", Value(25)},
                       {"quantity", Value(10)}};
  // Every case here reads the cell at column 10.
  RunCases({
      {"print name right in 6", tax(6, "R"), {}, "  GST5", 10, std::nullopt, gst5},
      {"print name centred in 6", tax(6, "C"), {}, " GST5 ", 10, std::nullopt, gst5},
      {"print name left in 6", tax(6, "L"), {}, "GST5  ", 10, std::nullopt, gst5},
      {"print name in 7 stands bare", tax(7, "R"), {}, "GST5\x1B", 10, std::nullopt, gst5},
      {"a long print name cut to 5", tax(5, "L"), {}, "GST 1"},
      {"a blank print name: the tax name", tax(9, "L"), {}, "GST 12%", 10, std::nullopt,
       "update taxplan set printname = '  '"},
      {"return invoice date", On("packinv"), {}, "02/12/26"},
      {"return invoice right in 5", On("PackQty", {{"PackQtyprintsize", Value(5)},
                                                  {"PackQtyalign", Value("R")}}),
       {{"RetInvno", Value("157")}}, "  157"},
      {"return invoice centred in 6", On("PackQty", {{"PackQtyprintsize", Value(6)},
                                                    {"PackQtyalign", Value("C")}}),
       {{"RetInvno", Value("157")}}, " 157  "},
      {"return invoice of another size", On("PackQty", {{"PackQtyprintsize", Value(12)}}),
       {{"RetInvno", Value("157")}}, "157\x1B"},
      {"the rate without a second row", On("salerate"), {{"rate1", Value(45.5)}}, "  45.50"},
      {"style 1: the original rate", On("salerate"),
       {{"rate1", Value(45)}, {"OrgRate", Value(50)}}, "  50.00", 10, rate(1)},
      {"style 1 with the actual rate asked for", On("salerate", {{"actualratescheme", Value(1)}}),
       {{"rate1", Value(45)}, {"OrgRate", Value(50)}}, "  45.00", 10, rate(1)},
      {"style 2: the discount taken on the first rate", On("salerate"),
       {{"rate1", Value(90)}, {"OrgRate", Value(100)}, {"discountper", Value(10)}}, "  91.00", 10,
       rate(2)},
      {"style 3: the scheme spreads the rate", On("salerate"),
       {{"rate1", Value(120)}, {"scheme", Value("10+2")}}, " 100.00", 10, rate(3)},
      {"style 3 without paid units", On("salerate"),
       {{"rate1", Value(120)}, {"scheme", Value("+2")}}, "   0.00", 10, rate(3)},
      {"a rate of no fixed width", On("salerate"), {{"rate1", Value(45)}}, "45.00\x1B", 10,
       rate(1, {{"SaleRateprintsize", Value(10)}})},
      {"net rate", On("netsalerate"), net, "  50.00"},
      {"net rate of no quantity", On("netsalerate", {{"sno", Yes()}, {"snocol", Value(17)}}),
       DocumentsDb::Merged(net, {{"quantity", Value(0)}}), "       1.", 10},
      {"net amount", On("netsaleamount"), net, "   500.00"},
      {"amount", On("amountrate"), net, "   500.00"},
  });
}

TEST(NoteLineCells, ReasonCodesAndBatchText) {
  // The product code cell at column 10 with the given width and alignment; in these cases width 7
  // prints the number bare, followed by an escape code.
  auto code = [](double size, const char* align) {
    return On("productcode", {{"ProductCodeprintsize", Value(size)},
                              {"ProductCodealign", Value(align)}});
  };
  // Status "F" reads Sale Return on a credit note and Pur. Return on a debit note; status "P"
  // reads Price Diff.
  RunCases({
      {"returned goods on a credit note", On("short"), {}, "Sale Return"},
      {"returned goods on a debit note", On("short"), {}, "Pur. Return", 10, std::nullopt, "",
       &kDebitTables},
      {"a price difference", On("short"), {{"status", Value("P")}}, "Price Diff."},
      {"the discount amount", On("discountamount"), {{"discount", Value(12.5)}}, "  12.50"},
      {"the tax amount", On("taxamount"), {{"taxamount", Value(12.5)}}, "  12.50"},
      {"a rule to fill in", On("batchtoprint", {{"BatchToPrintalign", Value("u")},
                                                {"BatchToPrintNameSize", Value(8)}}),
       {{"batchtoprint", Value("AB123")}}, "________"},
      {"the batch text cut", On("batchtoprint", {{"BatchToPrintNameSize", Value(3)}}),
       {{"batchtoprint", Value("  AB123  ")}}, "AB1\x1B"},
      {"the product number left in 5", code(5, "L"), {}, "1    "},
      {"the product number right in 6", code(6, "R"), {}, "     1"},
      {"the product number in 7 stands bare", code(7, "R"), {}, "1\x1B"},
      {"the product code", code(5, "L"), {}, "P1   ", 10, Columns{{"productcodeStyle", Value(2)}}},
      {"no code", code(5, "L"), {}, "     ", 10, Columns{{"productcodeStyle", Value(3)}}},
  });
}

// The cells of the layout's second row; the first row stays kBare, as each case's empty layout
// shows.
TEST(NoteLineCells, SecondRowCells) {
  // Like On, but wrapped as the optional second layout row of the record.
  auto second = [](std::string_view flag, Columns more = {}) {
    more.push_back({std::string(flag), Yes()});
    more.push_back({std::string(flag) + "col", Value(10)});
    return std::optional<Columns>(more);
  };
  // Sizes S, M and L, and one size row for note CN-1's product 1 (record kind 'CDT') holding 1, 2
  // and 3, printed as "1  2  3".
  const std::string sizes =
      "insert into SizeMaster (size) values ('S'), ('M'), ('L'); "
      "insert into Sizedata (recordof, rno, Pno1, Autono, s1, s2, s3) values "
      "('CDT', 'CN-1', 1, 1, 1, 2, 3)";
  // The usual line gives the totals: quantity 10 + 2 free = 12, taxed amount 10 x 22.50 = 225.00,
  // and 2 free at rate 12.5 = 25.00. A NONE plan prints 0.00, and FreeAmtType 0 prints 0.00.
  RunCases({
      {"total quantity", {}, {}, "     12", 10, second("totqty")},
      {"the amount the plan taxes", {}, {}, "  225.00", 10, second("MrpTotal")},
      {"a plan without rows", {}, {{"taxtype", Value("NONE")}}, "    0.00", 10, second("MrpTotal")},
      {"the free goods at the rate", {}, {{"rate1", Value(12.5)}}, "25.00", 10,
       second("FreeAmt", {{"FreeAmtType", Value(1)}, {"FreeAmtprintsize", Value(5)}})},
      {"the free goods at the rate, in 9", {}, {{"rate1", Value(12.5)}}, "    25.00", 10,
       second("FreeAmt", {{"FreeAmtType", Value(1)}, {"FreeAmtprintsize", Value::null()}})},
      {"no free goods basis", {}, {}, " 0.00", 10,
       second("FreeAmt", {{"FreeAmtType", Value(0)}, {"FreeAmtprintsize", Value(5)}})},
      {"the sizes", {}, {}, "1  2  3", 10,
       second("Dsize", {{"DSizecol", Value(10)}, {"DSizeprintsize", Value(0)}}), sizes},
      {"the institution rate", {}, {}, "  40.00", 10,
       second("instrate", {{"instrateprintsize", Value(7)}}),
       "update stock set instrate = 40"},
  });
}

}  // namespace note_line_cells_test
}  // namespace qz::text::testing
