// The net sale rate, MRP, trade rate and sale rate cells.
#include "cells_fixture.h"

namespace qz::text::testing {
namespace rate_cells_test {

// "GST 12%": CGST 6% and SGST 6% of the billed quantity at the rate, the discount off first.
// The standard line (10 at 100, 5% discount) bears 6% of 950 twice: 114.
const std::string kPlan =
    "INSERT INTO taxplan (taxname, orderby, percent, account, taxonrate, taxonfree, calculateon,"
    " taxsur, afterbefore) VALUES ('GST 12%', 1, 6, 701, 1, 0, 2, 1, 1);"
    "INSERT INTO taxplan (taxname, orderby, percent, account, taxonrate, taxonfree, calculateon,"
    " taxsur, afterbefore) VALUES ('GST 12%', 2, 6, 702, 1, 0, 2, 1, 1);";

// Net sale rate cells sit at netsaleratecol 20 and print seven characters wide, and NetRateStyle
// in the second row picks how the value is found. A Null style, styles 0, 1 and 6, and a missing
// second row all print the stored net rate 106.40 as " 106.40".
TEST(RateCells, NetSaleRate) {
  const Columns first = {{"netsalerate", Yes()}, {"netsaleratecol", Value(20)}};
  // Builds a second layout row that holds only the style, so each case changes the style alone.
  const auto style = [](Value s) { return Columns{{"NetRateStyle", s}}; };
  // A line of 10 at 100 with tax 18 and discount 5. Style 2 gives 100 + 18 / 10 = 101.80, and
  // style 5 takes a further 5 / 10 off for 101.30.
  const Columns line18 = {{"rate", Value(100.0)}, {"tax", Value(18.0)}, {"quantity", Value(10.0)},
                          {"discount", Value(5.0)}};
  // Style 3 adds the plan's 114 over 10 units to the rate 100 for 111.40, and without plan rows it
  // prints the rate alone. Style 4 prints 2 x 950 / 10 = 190.00. A figure wider than seven prints
  // as seven "#", and the expected cell also carries the full figure. A Null net rate prints seven
  // blanks, while style 2 with a zero quantity prints 0.00.
  RunCellCases(Db(), {
      {"no style: the stored net rate", first, style(Null()), {}, "NETSALERATE",
       {{20, " 106.40"}}},
      {"style 0: the stored net rate", first, style(Value(0)), {}, "NETSALERATE",
       {{20, " 106.40"}}},
      {"style 1: the stored net rate", first, style(Value(1)), {}, "NETSALERATE",
       {{20, " 106.40"}}},
      {"style 6: the stored net rate", first, style(Value(6)), {}, "NETSALERATE",
       {{20, " 106.40"}}},
      {"no second row: the stored net rate", first, std::nullopt, {}, "NETSALERATE",
       {{20, " 106.40"}}},
      {"style 2: rate and tax per unit", first, style(Value(2)), line18, "NETSALERATE",
       {{20, " 101.80"}}},
      {"style 5: less the discount per unit", first, style(Value(5)), line18, "NETSALERATE",
       {{20, " 101.30"}}},
      {"style 3: rate and the plan's tax per unit (114 / 10)", first, style(Value(3)), {},
       "NETSALERATE", {{20, " 111.40"}}, Value(""), kPlan},
      {"style 4: the amount the plan taxes per unit (2 x 950 / 10)", first, style(Value(4)), {},
       "NETSALERATE", {{20, " 190.00"}}, Value(""), kPlan},
      {"style 3 without plan rows: the rate", first, style(Value(3)), {}, "NETSALERATE",
       {{20, " 100.00"}}},
      {"three decimals first, then two: 12.3456 prints 12.35", first, style(Value(1)),
       {{"NetRate", Value(12.3456)}}, "NETSALERATE", {{20, "  12.35"}}, Value(""), "",
       {{"decimalupto", Value(3)}}},
      // 12345.68 is eight characters: "#", never the cut 12345.6.
      {"12345.678 is too wide for 7", first, style(Value(1)), {{"NetRate", Value(12345.678)}},
       "NETSALERATE", {{20, "#######", "12345.68"}}},
      {"a negative rate keeps its sign", first, style(Value(1)), {{"NetRate", Value(-5.0)}},
       "NETSALERATE", {{20, "  -5.00"}}},
      {"style 2 with no quantity: 0.00", first, style(Value(2)), {{"quantity", Value(0.0)}},
       "NETSALERATE", {{20, "   0.00"}}},
      {"style 2 with a Null tax counts it 0", first, style(Value(2)), {{"tax", Null()}},
       "NETSALERATE", {{20, " 100.00"}}},
      {"a Null net rate: seven blanks", first, style(Value(1)), {{"NetRate", Null()}},
       "NETSALERATE", {{20, Blanks(7)}}},
      {"the flag off: no cell", {{"netsalerate", No()}, {"netsaleratecol", Value(20)}},
       style(Value(1)), {}, "NETSALERATE", {}},
  });
}

// The MRP cell at mrpcol 25 prints the MRP handed in with each case, seven wide with two decimals.
// With mrpstyle 2 the higher of that MRP and the institution rate 55 prints: 50 gives 55.00, 60
// gives 60.00, and an equal 55 gives 55.00.
TEST(RateCells, Mrp) {
  const Columns first = {{"mrp", Yes()}, {"mrpcol", Value(25)}};
  // Only style 2 is varied here. An empty second row keeps the plain MRP.
  const Columns style2 = {{"mrpstyle", Value(2)}};
  // Style 2 applies only when the second row's record name matches, letter case aside: "OTHER"
  // falls back to 50.00, while "inv" still gives 55.00. The batch number is trimmed before the
  // lookup, so "  B1  " finds the rate 55, while "B9", which has no stock, keeps the MRP. A Null
  // MRP prints 0.00, and the text "120.5" prints as 120.50.
  RunCellCases(Db(), {
      {"the MRP the printer passes", first, Columns{}, {}, "MRP", {{25, "  50.00"}}, Value(50.0)},
      {"style 2: the higher institution rate 55", first, style2, {}, "MRP", {{25, "  55.00"}},
       Value(50.0)},
      {"style 2: the higher MRP 60", first, style2, {}, "MRP", {{25, "  60.00"}}, Value(60.0)},
      {"style 2: equal, the MRP", first, style2, {}, "MRP", {{25, "  55.00"}}, Value(55.0)},
      {"style 2 of another record: the MRP", first,
       Columns{{"recordname", Value("OTHER")}, {"mrpstyle", Value(2)}}, {}, "MRP",
       {{25, "  50.00"}}, Value(50.0), "", {}, "QUZW", true},
      {"style 2 of the record in other letter case: the higher rate", first,
       Columns{{"recordname", Value("inv")}, {"mrpstyle", Value(2)}}, {}, "MRP",
       {{25, "  55.00"}}, Value(50.0)},
      {"no second row: the MRP", first, std::nullopt, {}, "MRP", {{25, "  50.00"}}, Value(50.0)},
      {"style 2, a batch without stock: the MRP", first, style2, {{"batchno", Value("B9")}}, "MRP",
       {{25, "  50.00"}}, Value(50.0)},
      {"style 2 finds the batch trimmed", first, style2, {{"batchno", Value("  B1  ")}}, "MRP",
       {{25, "  55.00"}}, Value(50.0)},
      {"a Null MRP: 0.00", first, Columns{}, {}, "MRP", {{25, "   0.00"}}, Null()},
      {"the MRP as text", first, Columns{}, {}, "MRP", {{25, " 120.50"}}, Value("120.5")},
      {"the flag off: no cell", {{"mrp", No()}, {"mrpcol", Value(25)}}, style2, {}, "MRP", {},
       Value(50.0)},
  });
}

// Trade rate cells sit at traderatecol 30. The first row has no traderate flag, and the last case
// shows the cell still prints with the flag off, so the position alone places it.
TEST(RateCells, TradeRate) {
  const Columns first = {{"traderatecol", Value(30)}};
  // The second row carries the style, the print size and an alignment letter, which is Null unless
  // given.
  const auto second = [](Value style, Value size, Value align = Null()) {
    return Columns{{"traderatestyle", style}, {"tradeRateprintsize", size},
                   {"tradeRatealign", align}};
  };
  // A 10% discount for style 2, so 80 less 10% gives 72.00.
  const Columns dis10 = {{"discountper", Value(10.0)}};
  // Style 3 adds 114 / 10 to 80 for 91.40 but prints 80.00 when the quantity is 0, and style 4
  // prints the line's rate 100. The size sets the width: 0 gives 5, 5.5 gives 6 and 9 gives 9.
  // Sizes 10, 12 and Null give 11, left-set unless the letter, in either case, is C or R. Centring
  // 72.00 in 11 leaves six blanks, three on each side. With no second row the rate prints unfitted
  // as "80.00". A batch without stock prints "" in that case, but seven blanks when a second row
  // exists.
  RunCellCases(Db(), {
      {"style 2: 80 less 10%", first, second(Value(2), Value(7)), dis10, "traderate",
       {{30, "  72.00"}}},
      {"no second row: the rate unfitted", first, std::nullopt, {}, "traderate", {{30, "80.00"}}},
      {"a second row of another record: style 1 in 7", first,
       Columns{{"recordname", Value("OTHER")}, {"traderatestyle", Value(2)},
               {"tradeRateprintsize", Value(12)}},
       dis10, "traderate", {{30, "  80.00"}}, Value(""), "", {}, "QUZW", true},
      {"style 1", first, second(Value(1), Value(7)), {}, "traderate", {{30, "  80.00"}}},
      {"style 0: the trade rate", first, second(Value(0), Value(7)), {}, "traderate",
       {{30, "  80.00"}}},
      {"style 3: and the plan's tax per unit", first, second(Value(3), Value(7)), {}, "traderate",
       {{30, "  91.40"}}, Value(""), kPlan},
      {"style 3 with no quantity: the trade rate, formatted", first, second(Value(3), Value(7)),
       {{"quantity", Value(0.0)}}, "traderate", {{30, "  80.00"}}, Value(""), kPlan},
      {"style 4: the line's rate", first, second(Value(4), Value(7)), {}, "traderate",
       {{30, " 100.00"}}},
      {"size 5.5: width 6", first, second(Value(1), Value(5.5)), {}, "traderate",
       {{30, " 80.00"}}},
      {"size 9: width 9", first, second(Value(1), Value(9)), {}, "traderate",
       {{30, "    80.00"}}},
      {"size 0: width 5", first, second(Value(1), Value(0)), {}, "traderate", {{30, "80.00"}}},
      {"size 10: eleven, left-set without a letter", first, second(Value(1), Value(10)), {},
       "traderate", {{30, "80.00      "}}},
      {"size 12, C: centred in 11", first, second(Value(2), Value(12), Value("C")), dis10,
       "traderate", {{30, "   72.00   "}}},
      {"size 12, r: right-set in 11", first, second(Value(1), Value(12), Value("r")), {},
       "traderate", {{30, "      80.00"}}},
      {"size 12, L: left-set in 11", first, second(Value(1), Value(12), Value("L")), {},
       "traderate", {{30, "80.00      "}}},
      {"a Null size: eleven", first, second(Value(1), Null()), {}, "traderate",
       {{30, "80.00      "}}},
      {"a batch without stock: blanks", first, second(Value(1), Value(7)),
       {{"batchno", Value("B9")}}, "traderate", {{30, Blanks(7)}}},
      {"a batch without stock, no second row: empty", first, std::nullopt,
       {{"batchno", Value("B9")}}, "traderate", {{30, ""}}},
      {"123456.50 is too wide for 7", first, second(Value(1), Value(7)), {}, "traderate",
       {{30, "#######", "123456.50"}}, Value(""), "UPDATE stock SET traderate = 123456.5;"},
      {"the kind does not test its flag", {{"traderate", No()}, {"traderatecol", Value(30)}},
       second(Value(1), Value(7)), {}, "traderate", {{30, "  80.00"}}},
  });
}

// Sale rate cells sit at saleratecol 35. The first row's actualratescheme decides whether the
// original rate (orgrate) wins over the line's rate.
TEST(RateCells, SaleRate) {
  const Columns first = {{"salerate", Yes()}, {"saleratecol", Value(35)},
                         {"actualratescheme", Value(0)}};
  // The first row again, with another actualratescheme value.
  const auto scheme = [](Value ars) {
    return Columns{{"salerate", Yes()}, {"saleratecol", Value(35)}, {"actualratescheme", ars}};
  };
  // The second row with the style, a print size that defaults to 7, and an alignment letter.
  const auto second = [](Value style, Value size = Value(7), Value align = Null()) {
    return Columns{{"saleratestyle", style}, {"SaleRateprintsize", size}, {"SaleRatealign", align}};
  };
  // An original rate of 120 with a 10% discount. Style 2 prints 120 less 10% of the rate 100,
  // giving 110.00. Style 1 prints 120.00, unless actualratescheme is 1, when it prints the rate
  // 100.00.
  const Columns org120 = {{"orgrate", Value(120.0)}, {"discountper", Value(10.0)}};
  // Style 5 prints the second pack rate, 115.00. With one pack rate, or with none for style 6, the
  // rate prints unformatted as "100", right-set in 7. Style 3 prints 100 + 114 / 10 = 111.40, but
  // seven blanks when the quantity is 0, unlike the trade rate's 80.00. Centring 100.00 in 11
  // leaves five blanks, two before and three after.
  RunCellCases(Db(), {
      {"style 2: the rate before the scheme less 10% of the rate", first, second(Value(2)),
       org120, "salerate", {{35, " 110.00"}}},
      {"style 1, actual rate scheme: the rate", scheme(Value(1)), second(Value(1)), org120,
       "salerate", {{35, " 100.00"}}},
      {"style 1 without a scheme rate: the rate", first, second(Value(1)), {}, "salerate",
       {{35, " 100.00"}}},
      {"style 1 with a scheme rate: the rate before it", first, second(Value(1)), org120,
       "salerate", {{35, " 120.00"}}},
      {"style 5: the second pack rate", first, second(Value(5)), {}, "salerate",
       {{35, " 115.00"}}},
      {"style 5, one pack rate: the rate as it is", first, second(Value(5)),
       {{"packingrate", Value("120")}}, "salerate", {{35, "    100"}}},
      {"style 6, no pack rates: the rate as it is", first, second(Value(6)),
       {{"packingrate", Null()}}, "salerate", {{35, "    100"}}},
      {"style 3: the rate and the plan's tax per unit", first, second(Value(3)), {}, "salerate",
       {{35, " 111.40"}}, Value(""), kPlan},
      {"style 3 with no quantity: blanks", first, second(Value(3)), {{"quantity", Value(0.0)}},
       "salerate", {{35, Blanks(7)}}, Value(""), kPlan},
      {"no second row: right-set in 7", first, std::nullopt, org120, "salerate",
       {{35, " 120.00"}}},
      {"size 12, C", first, second(Value(1), Value(12), Value("c")), {}, "salerate",
       {{35, "  100.00   "}}},
      {"the flag off: no cell", {{"salerate", No()}, {"saleratecol", Value(35)}},
       second(Value(1)), {}, "salerate", {}},
  });
}

}  // namespace rate_cells_test
}  // namespace qz::text::testing
