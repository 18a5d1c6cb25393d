// The column table of a returns layout, as tables of cases: each case stores the layout's two
// rows (named INV_return) and compares the whole table.
#include <gtest/gtest.h>

#include "text/columns/layout_fixture.h"
#include "text/returns/returns_columns.h"

namespace qz::text::testing {
namespace returns_columns_test {

// The row values are written as SQL literals, so the name carries its own single quotes; Build
// looks the layout up by the bare INV_return.
const std::string kName = "'INV_return'";

// The first row of the returns layout with these columns.
Row First(Row columns) {
  // The record name goes in front, so the case's columns follow it in the order given.
  columns.insert(columns.begin(), {"recordname", kName});
  return columns;
}
// A second row named like the first (or by `name`).
std::optional<Row> Second(Row columns, const std::string& name = kName) {
  // The optional return lets this stand where a case's second row goes; cases that pass {} there
  // are the "no second row" cases. Passing another name, such as "'inv_RETURN'", gives a second
  // row that differs from the first only in letter case.
  columns.insert(columns.begin(), {"recordname", name});
  return columns;
}

// Each call opens a fresh TextContext on the fixture database's connection, so the table is read
// from whatever rows the current case has just stored.
ColumnTable Build() {
  TextContext ctx(Db().connPtr());
  // The same name as kName without its quotes, so the rows built by First and Second are the ones
  // looked up.
  return BuildProductColumnsFor(ctx, "INV_return");
}

// Runs cases in order. For each one it stores the rows, builds the table and compares it.
void RunReturnsCases(const std::vector<ColumnCase>& cases) {
  for (const ColumnCase& c : cases) {
    // Labels any failure with the case's description.
    SCOPED_TRACE(c.what);
    // The size captions are stored with the rows; only the second-row size kind turns them into
    // entries, one per caption.
    Db().set(c.first, c.second, c.sizes);
    // The whole table is compared, so entry order, positions and every blank of a caption must
    // match.
    EXPECT_EQ(Build(), c.expected);
  }
}

// One switched-on kind at position 10 with its caption and more columns.
Row On(const std::string& flag, const std::string& position, const std::string& captionField,
       const std::string& caption, const Row& more = {}) {
  // A flag of "-1" switches a kind on; the FrameAndOrder cases show a flag of 1 does not. The
  // extra fields (size, alignment) come after the caption. For example, On("cases", "casescol",
  // "casesprint", "'CS'") yields recordname, cases=-1, casescol=10, casesprint='CS'.
  Row row = {{flag, "-1"}, {position, "10"}, {captionField, caption}};
  row.insert(row.end(), more.begin(), more.end());
  return First(row);
}

// Entries are ordered by position, ascending. Ties keep the order of the kinds: Sn before Product
// at 5. A Null position counts as 0, and a switched-off kind gives no entry.
TEST(ReturnsColumns, FrameAndOrder) {
  // The case fields are: description, first row, second row, expected table, and an optional list
  // of size captions.
  RunReturnsCases({
      {"no flag set: no entry", First({{"sno", "0"}, {"snocol", "1"}}), {}, {}},
      {"a flag of 1 is not True", First({{"sno", "1"}, {"snocol", "1"}}), {}, {}},
      {"no first row of the name: no entry",
       {{"recordname", "'OTHER_return'"}, {"sno", "-1"}, {"snocol", "1"}}, {}, {}},
      {"an empty serial caption is one blank",
       First({{"sno", "-1"}, {"snocol", "1"}, {"snoprint", "''"}}), {}, {{1, " "}}},
      {"positions 40, 1, 20 of kinds 1, 2, 3 sort as 2, 3, 1",
       First({{"sno", "-1"}, {"snocol", "40"}, {"snoprint", "'Sn'"},
              {"product", "-1"}, {"productcol", "1"}, {"productprint", "'Product'"},
              {"mfg", "-1"}, {"mfgcol", "20"}, {"mfgprint", "'Mfg'"}}),
       {}, {{1, "Product"}, {20, "Mfg"}, {40, "Sn"}}},
      {"equal positions keep the order of the kinds; a negative one comes first",
       First({{"sno", "-1"}, {"snocol", "5"}, {"snoprint", "'Sn'"},
              {"product", "-1"}, {"productcol", "5"}, {"productprint", "'Product'"},
              {"batch", "-1"}, {"batchcol", "-3"}, {"batchprint", "'Batch'"}}),
       {}, {{-3, "Batch"}, {5, "Sn"}, {5, "Product"}}},
      {"a Null position is 0 and still counts",
       First({{"mrp", "-1"}, {"mrpcol", "NULL"}, {"mrpprint", "'MRP'"},
              {"sno", "-1"}, {"snocol", "2"}, {"snoprint", "'Sn'"}}),
       {}, {{0, "    MRP"}, {2, "Sn"}}},
  });
}

// Each kind fits its caption to its own width after trimming. 'CS' in 5 gains 3 blanks on the
// left. A 12-character caption stays whole. Centring GST (3 characters) in 6 puts 1 blank left and
// 2 right.
TEST(ReturnsColumns, CaptionsOfTheFirstRow) {
  RunReturnsCases({
      {"cases of 2 right-set in 5", On("cases", "casescol", "casesprint", "'CS'"), {},
       {{10, "   CS"}}},
      {"cases trimmed first", On("cases", "casescol", "casesprint", "'  CS  '"), {},
       {{10, "   CS"}}},
      {"cases of 12 uncut", On("cases", "casescol", "casesprint", "'Cases Packed'"), {},
       {{10, "Cases Packed"}}},
      {"MRP of 6 right-set in 7", On("mrp", "mrpcol", "mrpprint", "'M.R.P.'"), {},
       {{10, " M.R.P."}}},
      {"amount of 6 right-set in 9", On("amountrate", "amountratecol", "amountrateprint",
                                        "'Amount'"), {}, {{10, "   Amount"}}},
      {"amount of 8 unpadded", On("amountrate", "amountratecol", "amountrateprint",
                                  "'Amount R'"), {}, {{10, "Amount R"}}},
      {"shortage of 7 right-set in 9", On("short", "shortcol", "shortprint", "'Shortag'"), {},
       {{10, "  Shortag"}}},
      {"tax rate size 7 centred", On("taxrate", "taxratecol", "taxrateprint", "'GST'",
                                     {{"taxprintsize", "7"}, {"taxalign", "'C'"}}),
       {}, {{10, "  GST  "}}},
      {"tax rate size 6 centred: the odd blank on the right",
       On("taxrate", "taxratecol", "taxrateprint", "'GST'",
          {{"taxprintsize", "6"}, {"taxalign", "'C'"}}),
       {}, {{10, " GST  "}}},
      {"pack quantity size 7 centred", On("PackQty", "PackQtycol", "PackQtyprint", "'Pck'",
                                          {{"PackQtyPrintsize", "7"}, {"PackQtyalign", "'C'"}}),
       {}, {{10, "  Pck  "}}},
      {"product code size 5 centred", On("ProductCode", "ProductCodecol", "ProductCodeprint",
                                         "'PC'", {{"ProductCodeprintsize", "5"},
                                                  {"ProductCodeAlign", "'C'"}}),
       {}, {{10, " PC  "}}},
      {"rupee discount size 6 keeps leading blanks then right-sets",
       On("DiscountRs", "DiscountRscol", "DiscountRsprint", "'  Rupees'",
          {{"DiscountRsPrintsize", "6"}}),
       {}, {{10, "  Rupe"}}},
      {"rupee discount empty: W blanks", On("DiscountRs", "DiscountRscol", "DiscountRsprint",
                                            "''", {{"DiscountRsPrintsize", "8"}}),
       {}, {{10, Blanks(9)}}},
  });
}

// The trade-rate width comes from the second row's tradeRateprintsize. With no second row, the
// caption's own length sets it: 6 characters go in 7 and 8 in 9. A size of 3 still keeps 5
// characters.
TEST(ReturnsColumns, TradeAndSaleRateBySecondRow) {
  // The flag and position every case shares; withCaption copies it, so each case adds only its
  // caption.
  const Row trade = {{"traderate", "-1"}, {"traderatecol", "10"}};
  auto withCaption = [&](const std::string& caption) {
    Row r = trade;
    r.push_back({"traderateprint", caption});
    return First(r);
  };
  // With an empty caption, size 8 gives 8 blanks but size 12 gives an empty caption. A Null
  // caption with size 8 behaves like the empty one.
  RunReturnsCases({
      {"no second row: 6 characters in 7", withCaption("'T.Rate'"), {}, {{10, " T.Rate"}}},
      {"no second row: 8 characters in 9", withCaption("'TradeRat'"), {}, {{10, " TradeRat"}}},
      {"no second row: 10 characters whole", withCaption("'Trade Rate'"), {},
       {{10, "Trade Rate"}}},
      {"size 6: the text alone", withCaption("'T.Rate'"),
       Second({{"tradeRateprintsize", "6"}}), {{10, "T.Rate"}}},
      {"size 3: the first 5", withCaption("'T.Rate'"), Second({{"tradeRateprintsize", "3"}}),
       {{10, "T.Rat"}}},
      {"size 10: whole", withCaption("'T.Rate'"), Second({{"tradeRateprintsize", "10"}}),
       {{10, "T.Rate"}}},
      {"empty caption, size 8: 8 blanks", withCaption("''"),
       Second({{"tradeRateprintsize", "8"}}), {{10, Blanks(8)}}},
      {"empty caption, size 12: empty", withCaption("''"),
       Second({{"tradeRateprintsize", "12"}}), {{10, ""}}},
      {"Null caption, size 8: 8 blanks", withCaption("NULL"),
       Second({{"tradeRateprintsize", "8"}}), {{10, Blanks(8)}}},
      {"second row named in other case: the fallback rule, while the second-row kinds count",
       First({{"traderate", "-1"}, {"traderatecol", "10"}, {"traderateprint", "'T.Rate'"}}),
       Second({{"tradeRateprintsize", "6"}, {"Totqty", "-1"}, {"Totqtycol", "20"},
               {"Totqtyprint", "'Tot'"}},
              "'inv_RETURN'"),
       {{10, " T.Rate"}, {20, "    Tot"}}},
      {"sale rate size 8, exact match: 4 characters in 8",
       First({{"salerate", "-1"}, {"saleratecol", "10"}, {"salerateprint", "'Rate'"}}),
       Second({{"SaleRateprintsize", "8"}}), {{10, "    Rate"}}},
  });
}

// The qtyfreelot code decides how the quantity and free captions become entries. Code 1 joins free
// into the quantity entry, 10 wide. Code 2 keeps both entries. Codes 4 and 5 give a captionless
// quantity entry and no free entry. Codes 6 and 7 take their width from qtysize.
TEST(ReturnsColumns, QuantityAndFreeByLayoutCode) {
  // Quantity sits at 10 and free at 20, and `more` is appended after the alignment. Cases that
  // omit free, such as the qtysize 12 code 1 case, build their rows by hand instead.
  auto qf = [](const std::string& code, const std::string& align, const std::string& qty,
               const std::string& free, const Row& more = {}) {
    Row r = {{"qty", "-1"}, {"qtycol", "10"}, {"qtyprint", qty},
             {"free", "-1"}, {"freecol", "20"}, {"freeprint", free},
             {"qtyfreelot", code}, {"qtyalign", align}};
    r.insert(r.end(), more.begin(), more.end());
    return First(r);
  };
  // Under code 1 with C alignment, the quantity caption is padded before the join: "Qty   " plus
  // "+Free" is cut to 10, giving "Qty   +Fre".
  RunReturnsCases({
      {"code 1, R: the free caption joined in 10", qf("1", "'R'", "'Qty'", "'+Free'"), {},
       {{10, "  Qty+Free"}}},
      {"code 1, L", qf("1", "'L'", "'Qty'", "'+Free'"), {}, {{10, "Qty+Free  "}}},
      {"code 1, C: the trailing blanks stay inside the join, cut at 10",
       qf("1", "'C'", "'Qty'", "'+Free'"), {}, {{10, "Qty   +Fre"}}},
      {"code 3, empty free caption: one blank", qf("3", "'R'", "'Qty'", "''"), {}, {{10, " "}}},
      {"code 1, a quantity caption of 11: the first 10 after the join",
       qf("1", "'R'", "'Quantity In'", "'+F'"), {}, {{10, "Quantity I"}}},
      {"code 1 with qtysize 12: still 10 wide (no 13 step under codes 1 and 3)",
       First({{"qty", "-1"}, {"qtycol", "10"}, {"qtyprint", "'Qty'"}, {"qtyfreelot", "1"},
              {"qtysize", "12"}}),
       {}, {{10, Blanks(7, "Qty")}}},
      {"code 2: 8 characters kept; free cut to 5 (R)",
       qf("2", "'R'", "'Quantity'", "'FREE GOODS'"), {}, {{10, "Quantity"}, {20, "FREE "}}},
      {"code 2: free under C: 4 characters, no blanks added",
       qf("2", "'C'", "'Quantity'", "'FREE GOODS'"), {}, {{10, "Quantity"}, {20, "FREE"}}},
      {"code 6 with qtysize 12: 13 wide whatever the alignment",
       qf("6", "'L'", "'Qty'", "'Fr'", {{"qtysize", "12"}}), {},
       {{10, Blanks(10, "Qty")}, {20, Blanks(11, "Fr")}}},
      {"code 7 with qtysize 9: in 7 by the alignment",
       qf("7", "'C'", "'Qty'", "'Free'", {{"qtysize", "9"}}), {}, {{10, "  Qty  "}, {20, " Free "}}},
      {"code 4: the quantity entry without a caption and no free entry",
       qf("4", "'R'", "'Qty'", "'Free'"), {}, {{10, ""}}},
      {"code 5: likewise", qf("5", "'R'", "'Qty'", "'Free'"), {}, {{10, ""}}},
      {"code 1, no quantity column: the free caption joins the trade-rate caption",
       First({{"traderate", "-1"}, {"traderatecol", "10"}, {"traderateprint", "'Rate'"},
              {"free", "-1"}, {"freeprint", "'+F'"}, {"qtyfreelot", "1"}}),
       {}, {{10, "    Rate+F"}}},
  });
}

// Kinds stored on the second row count only when that row exists. Size entries start at DSizecol,
// one per size caption. A step of 0 or Null spaces them 3 apart, while a step of 5 spaces them 5
// apart.
TEST(ReturnsColumns, KindsOfTheSecondRow) {
  RunReturnsCases({
      {"no second row: its kinds are not taken",
       First({{"sno", "-1"}, {"snocol", "1"}, {"snoprint", "'S'"}}), {}, {{1, "S"}}},
      {"sizes at 40, 43, 46 with step 0",
       First({}), Second({{"Dsize", "-1"}, {"DSizecol", "40"}, {"DSizeprintsize", "0"}}),
       {{40, "S"}, {43, "M"}, {46, "XL"}}, {"' S '", "'M'", "'XL'"}},
      {"sizes at 40, 45, 50 with step 5",
       First({}), Second({{"Dsize", "-1"}, {"DSizecol", "40"}, {"DSizeprintsize", "5"}}),
       {{40, "S"}, {45, "M"}, {50, "XL"}}, {"'S'", "'M'", "'XL'"}},
      {"a Null step counts as 0: sizes 3 apart, none at position 0",
       First({}), Second({{"Dsize", "-1"}, {"DSizecol", "40"}, {"DSizeprintsize", "NULL"}}),
       {{40, "S"}, {43, "M"}}, {"'S'", "'M'"}},
      {"godown cut to 6 with its leading blanks",
       First({}), Second({{"Godown", "-1"}, {"Godowncol", "30"},
                          {"GodownprintName", "'  Main Godown  '"}, {"GodownPrintSize", "6"}}),
       {{30, "  Main"}}},
      {"rack without a caption: taken, caption empty",
       First({}), Second({{"Rack", "-1"}, {"Rackcol", "30"}, {"RackprintName", "'  '"},
                          {"RackPrintSize", "6"}}),
       {{30, ""}}},
      {"free amount of 3 with a negative size: W 5",
       First({}), Second({{"FreeAmt", "-1"}, {"FreeAmtcol", "30"}, {"FreeAmtprint", "'FrA'"},
                          {"FreeAmtprintsize", "-2"}}),
       {{30, "  FrA"}}},
      {"replacement quantity under code 7 with qtysize 12: 13 wide",
       First({{"qtyfreelot", "7"}, {"qtysize", "12"}}),
       Second({{"rplqty", "-1"}, {"rplqtycol", "30"}, {"rplqtyprint", "'Repl'"}}),
       {{30, Blanks(9, "Repl")}}},
      {"replacement quantity under code 6, qtysize 8, align l",
       First({{"qtyfreelot", "6"}, {"qtysize", "8"}, {"qtyalign", "'l'"}}),
       Second({{"rplqty", "-1"}, {"rplqtycol", "30"}, {"rplqtyprint", "'Repl'"},
               {"rplqtyprintsize", "5"}}),
       {{30, "Repl   "}}},
      {"replacement quantity under code 1: its own size 6",
       First({{"qtyfreelot", "1"}}),
       Second({{"rplqty", "-1"}, {"rplqtycol", "30"}, {"rplqtyprint", "'Replacement'"},
               {"rplqtyprintsize", "6"}}),
       {{30, "Replac"}}},
  });
}

// A wide returns layout keeps every column: 40 kinds and three sizes give 43 entries.
TEST(ReturnsColumns, EveryColumnOfAWideLayoutIsKept) {
  // Code 2 gives quantity and free an entry each; under codes 1, 3, 4 and 5 one of them would be
  // joined or dropped, and the count below would fall short.
  Row first = {{"qtyfreelot", "2"}};
  Row second;
  // Positions 1, 4, 7 and so on rise with the kinds' order, 3 apart.
  int position = 1;
  for (const ColumnKind& kind : ProductColumnKinds()) {
    // Stops at the first kind numbered above 41.
    if (kind.number > 41) break;
    // Each kind's flag and position go to the row its side names, so second-row kinds need the
    // second row stored below.
    Row& row = kind.side == LayoutSide::First ? first : second;
    row.push_back({std::string(kind.flag), "-1"});
    row.push_back({std::string(kind.position), std::to_string(position)});
    // Kinds without a caption field get only their flag and position.
    if (!kind.caption.empty()) row.push_back({std::string(kind.caption), "'C'"});
    position += 3;
  }
  // Three size captions add three entries to the kinds' 40.
  Db().set(First(first), Second(second), {"'S'", "'M'", "'L'"});
  const ColumnTable table = Build();
  EXPECT_EQ(table.size(), 43u);
  // Only the order is checked here, not the captions: each position must be no less than the one
  // before.
  for (size_t i = 1; i < table.size(); ++i) EXPECT_LE(table[i - 1].position, table[i].position);
}

// The layout name is bound: a name with a quote finds its rows.
TEST(ReturnsColumns, NameWithAQuote) {
  // 'O''NEIL_return' is the SQL literal of O'NEIL_return, the name passed below.
  Db().set({{"recordname", "'O''NEIL_return'"}, {"sno", "-1"}, {"snocol", "3"},
            {"snoprint", "'No'"}});
  // Built directly rather than by Build, which always asks for INV_return.
  TextContext ctx(Db().connPtr());
  EXPECT_EQ(BuildProductColumnsFor(ctx, "O'NEIL_return"), (ColumnTable{{3, "No"}}));
}

}  // namespace returns_columns_test
}  // namespace qz::text::testing
