// The amounts in their ladder widths (batch rate, trade rate amount, MRP total, free amount,
// discount figures, excise), the discount amounts, the short amount, the margins and the weight.
#include "cells_fixture.h"

namespace qz::text::testing {
namespace amount_cells_test {

// Tests the amount cells a sale line appends for one keyword, from the standard invoice line of
// cells_fixture.h. On() switches a layout flag on at column 40 and adds its size or style
// settings. RunCellCases rebuilds the shared database for each case: the standard rows, the
// replaced line columns, any extra script, then the layout rows. It then opens a fresh CellsJob
// and compares the cells against the expected ones. The width comes from a ladder on the print
// size; a figure too wide for it shows as "#" in its cell and is carried whole, as in {40,
// "#####", "1234.50"}.
Columns On(const std::string& flag, const std::string& col, Columns more = {}) {
  return FlagAt(flag, col, 40, std::move(more));
}

// The institution rate is the stock row's 55 for batch B1. Sizes 5 to 7 give their own width; 0
// gives 5; 8, 12 and Null give 9. Batch B9 has no stock row, so it prints 0.00. Batch "  B1  "
// still finds B1.
TEST(AmountCells, BatchRatesInTheLadder) {
  const auto inst = [](Value size) {
    return On("instrate", "instratecol", {{"instrateprintsize", size}});
  };
  // The trade rate amount is the stock trade rate 80 times the line quantity 10, which gives
  // 800.00 in width 7.
  const auto trate = [](Value size) {
    return On("TRateAmount", "TRateAmountcol", {{"TRateAmountprintsize", size}});
  };
  // These flags are passed as the case's second field, the distributionpara row; the first layout
  // row stays empty.
  RunCellCases(Db(), {
      {"an institution rate of 55 in 5", {}, inst(Value(5)), {}, "InstRate", {{40, "55.00"}}},
      {"in 6", {}, inst(Value(6)), {}, "InstRate", {{40, " 55.00"}}},
      {"in 7", {}, inst(Value(7)), {}, "InstRate", {{40, "  55.00"}}},
      {"size 8 gives 9", {}, inst(Value(8)), {}, "InstRate", {{40, "    55.00"}}},
      {"size 12 gives 9", {}, inst(Value(12)), {}, "InstRate", {{40, "    55.00"}}},
      {"a Null size gives 9", {}, inst(Null()), {}, "InstRate", {{40, "    55.00"}}},
      {"size 0 gives 5", {}, inst(Value(0)), {}, "InstRate", {{40, "55.00"}}},
      {"a batch without stock: 0.00, not blank", {}, inst(Value(6)), {{"batchno", Value("B9")}},
       "InstRate", {{40, "  0.00"}}},
      {"a batch with blanks around it finds its row", {}, inst(Value(6)),
       {{"batchno", Value("  B1  ")}}, "InstRate", {{40, " 55.00"}}},
      {"a Null institution rate: blanks", {}, inst(Value(6)), {}, "InstRate", {{40, Blanks(6)}},
       Value(""), "UPDATE stock SET instrate = NULL;"},
      // Formatted first: 1234.50 does not fit 5, so "#" (never the cut 1234.).
      {"1234.5 in 5 is too wide", {}, inst(Value(5)), {}, "InstRate",
       {{40, "#####", "1234.50"}}, Value(""), "UPDATE stock SET instrate = 1234.5;"},
      // Formatted first, then fitted: 10.999 rounds to 11.00 (not 10.99 from a cut 10.99).
      {"10.999 in 5 rounds before it is fitted", {}, inst(Value(5)), {}, "InstRate",
       {{40, "11.00"}}, Value(""), "UPDATE stock SET instrate = 10.999;"},
      {"the flag off: no cell", {}, Columns{{"instrate", No()}, {"instratecol", Value(40)}}, {},
       "InstRate", {}},
      {"trade rate 80 times 10 in 7", {}, trate(Value(7)), {}, "TRateAmount", {{40, " 800.00"}}},
      {"a batch without stock: 0.00 whatever the quantity", {}, trate(Value(5)),
       {{"batchno", Value("B9")}}, "TRateAmount", {{40, " 0.00"}}},
      {"a Null quantity counts 0", {}, trate(Value(5)), {{"quantity", Null()}}, "TRateAmount",
       {{40, " 0.00"}}},
  });
}

// The MRP total is quantity times MRP, and MrpTotalWithFree adds the 2 free units. With mrp5 that
// is 12 × 5 = 60.00, or 10 × 5 = 50.00 without the free units. A Null choice counts as without.
// Sizes 8 and 12 give widths 8 and 11, and a Null size gives 11: 12 × 120 = "    1440.00".
TEST(AmountCells, MrpTotalAndFreeAmount) {
  const auto total = [](Value withFree, Value size) {
    return On("mrptotal", "mrptotalcol",
              {{"mrptotalprintsize", size}, {"MrpTotalWithFree", withFree}});
  };
  // Free amount type 1 prices the free quantity at the line rate: 2 × 10.5 = 21.00. Type 2 prices
  // it at the MRP: 2 × 120 = 240.00. Type 3 and a Null type give 0.00. A free quantity of -1 at
  // 12.5 gives -12.50, six characters, so it is too wide for 5.
  const auto free = [](Value type, Value size) {
    return On("FreeAmt", "FreeAmtcol", {{"FreeAmtprintsize", size}, {"FreeAmtType", type}});
  };
  const Columns mrp5 = {{"mrp", Value(5.0)}};
  RunCellCases(Db(), {
      {"with the free goods: 12 at 5", {}, total(Yes(), Value(5)), mrp5, "mrptotal",
       {{40, "60.00"}}},
      {"without: 10 at 5", {}, total(No(), Value(5)), mrp5, "mrptotal", {{40, "50.00"}}},
      {"a Null choice: without", {}, total(Null(), Value(5)), mrp5, "mrptotal", {{40, "50.00"}}},
      {"size 8 gives 8", {}, total(No(), Value(8)), mrp5, "mrptotal", {{40, "   50.00"}}},
      {"size 12 gives 11", {}, total(No(), Value(12)), mrp5, "mrptotal", {{40, "      50.00"}}},
      {"12 at 120 in 11", {}, total(Yes(), Null()), {}, "mrptotal", {{40, "    1440.00"}}},
      {"a Null MRP counts 0", {}, total(No(), Value(5)), {{"mrp", Null()}}, "mrptotal",
       {{40, " 0.00"}}},
      {"free at the rate: 2 at 10.5", {}, free(Value(1), Value(5)), {{"rate", Value(10.5)}},
       "FreeAmt", {{40, "21.00"}}},
      {"free at the MRP: 2 at 120", {}, free(Value(2), Value(6)), {}, "FreeAmt",
       {{40, "240.00"}}},
      {"type 3: 0.00", {}, free(Value(3), Value(5)), {}, "FreeAmt", {{40, " 0.00"}}},
      {"no type: 0.00", {}, free(Null(), Value(5)), {}, "FreeAmt", {{40, " 0.00"}}},
      {"-12.50 is too wide for 5", {}, free(Value(1), Value(5)),
       {{"freequantity", Value(-1.0)}, {"rate", Value(12.5)}}, "FreeAmt", {{40, "#####", "-12.50"}}},
      {"-3 in 5", {}, free(Value(1), Value(5)), {{"freequantity", Value(-1.0)}, {"rate", Value(3.0)}},
       "FreeAmt", {{40, "-3.00"}}},
  });
}

TEST(AmountCells, DiscountFigures) {
  const auto dfn = [](Value size) {
    return On("DisForNet", "DisForNetcol", {{"DisForNetprintsize", size}});
  };
  // The keyword "DiscountRs" is matched to this first-row flag, and the two cases that use rs
  // leave the second row empty.
  const Columns rs = {{"DiscountRs", Yes()}, {"DiscountRscol", Value(40)},
                      {"DiscountRsprintsize", Value(5)}};
  RunCellCases(Db(), {
      {"12.5 in 5", {}, dfn(Value(5)), {{"disfornet", Value(12.5)}}, "DisForNet", {{40, "12.50"}}},
      {"0 in 6", {}, dfn(Value(6)), {}, "DisForNet", {{40, "  0.00"}}},
      {"1.5 with size 10 in 9", {}, dfn(Value(10)), {{"disfornet", Value(1.5)}}, "DisForNet",
       {{40, "     1.50"}}},
      {"1234.5 in 5 is too wide", {}, dfn(Value(5)), {{"disfornet", Value(1234.5)}}, "DisForNet",
       {{40, "#####", "1234.50"}}},
      {"a Null figure: blanks", {}, dfn(Value(7)), {{"disfornet", Null()}}, "DisForNet",
       {{40, Blanks(7)}}},
      {"the rupee discount -3 in 5", rs, Columns{}, {{"discountrs", Value(-3.0)}}, "DiscountRs",
       {{40, "-3.00"}}},
      {"the discount quantity 4 in 7", {},
       On("DiscountRsqty", "DiscountRsqtycol", {{"DiscountRsqtyprintsize", Value(7)}}),
       {{"DisQty", Value(4.0)}}, "DiscountRsqty", {{40, "   4.00"}}},
      {"the scheme discount 30", {{"discountamount", Yes()}, {"discountamountcol", Value(40)}},
       Columns{}, {}, "DISCOUNTAMOUNT", {{40, "  30.00"}}},
      {"a scheme discount of 1234.5", {{"discountamount", Yes()}, {"discountamountcol", Value(40)}},
       Columns{}, {{"discount1Amt", Value(1234.5)}}, "DISCOUNTAMOUNT", {{40, "1234.50"}}},
      {"a scheme discount of 100000 is too wide",
       {{"discountamount", Yes()}, {"discountamountcol", Value(40)}}, Columns{},
       {{"discount1Amt", Value(100000.0)}}, "DISCOUNTAMOUNT", {{40, "#######", "100000.00"}}},
      {"a scheme discount of 0", {{"discountamount", Yes()}, {"discountamountcol", Value(40)}},
       Columns{}, {{"discount1Amt", Value(0.0)}}, "DISCOUNTAMOUNT", {{40, "   0.00"}}},
      {"the trade discount 20", {}, On("tradedisamt", "tradedisamtcol"), {}, "TradeDisAmt",
       {{40, "  20.00"}}},
      {"a trade discount of 12345.678 is too wide", {}, On("tradedisamt", "tradedisamtcol"),
       {{"discount2Amt", Value(12345.678)}}, "TradeDisAmt", {{40, "#######", "12345.68"}}},
      {"a Null trade discount: seven blanks", {}, On("tradedisamt", "tradedisamtcol"),
       {{"discount2Amt", Null()}}, "TradeDisAmt", {{40, Blanks(7)}}},
  });
}

// Excise sizes 8 and 12 both give width 9. The short cell is the line amount less its discount:
// 1000 − 12.5 = 987.50 in width 9. A Null discount leaves 1000.00.
TEST(AmountCells, ExciseAndShort) {
  const auto excise = [](Value size) {
    return On("excise", "excisecol", {{"exciseprintsize", size}});
  };
  RunCellCases(Db(), {
      {"7 with size 8 in 9", {}, excise(Value(8)), {{"excise", Value(7.0)}}, "excise",
       {{40, "     7.00"}}},
      {"7 with size 12 in 9", {}, excise(Value(12)), {{"excise", Value(7.0)}}, "excise",
       {{40, "     7.00"}}},
      {"12.5 in 5", {}, excise(Value(5)), {{"excise", Value(12.5)}}, "excise", {{40, "12.50"}}},
      {"1234.5 in 5 is too wide", {}, excise(Value(5)), {{"excise", Value(1234.5)}}, "excise",
       {{40, "#####", "1234.50"}}},
      {"a Null excise: blanks", {}, excise(Value(6)), {{"excise", Null()}}, "excise",
       {{40, Blanks(6)}}},
      {"1000 less 12.5", {{"short", Yes()}, {"shortcol", Value(40)}}, Columns{},
       {{"discount", Value(12.5)}}, "short", {{40, "   987.50"}}},
      {"a Null discount counts 0", {{"short", Yes()}, {"shortcol", Value(40)}}, Columns{},
       {{"discount", Null()}}, "short", {{40, "  1000.00"}}},
  });
}

// ExciseCell is called directly, once with "Excise" and once with "short". Only the first call
// appends, so the list holds exactly one cell; "Excise" still reaches the lower-case flag
// "excise".
TEST(AmountCells, ExciseCellAppendsOnlyForItsKeyword) {
  CellsDb& db = Db();
  // The shared database is reset by hand here, because RunCellCases is not used.
  db.Standard({{"excise", Value(7.0)}});
  db.Layout({}, On("excise", "excisecol", {{"exciseprintsize", Value(8)}}));
  CellsJob job(db);
  LineCells cells;
  ExciseCell(job.job(), job.lines(), cells, "Excise");
  ExciseCell(job.job(), job.lines(), cells, "short");
  EXPECT_EQ(cells, (LineCells{{40, "     7.00"}}));
}

// Margin rules, from the standard line and its stock row: rule 1 is MRP 120 − rate 100 = 20; rule
// 2 is MRP − net rate 106.4 = 13.60; rule 3 is rate − purchase rate 70 = 30; rule 4 is rate −
// stock net rate 75 = 25. Rules 0 and 5 and a Null rule give 0.00. A rate of 132.5 under rule 1
// gives −12.50. Sizes 3 and 12 give widths 5 and 13; size 20 and no size give 7. decimalupto 3 in
// the parameter row prints 20.000.
TEST(AmountCells, MarginsAndWeight) {
  const auto margin = [](Value rule, Value size) {
    // TotMarginAmt reuses MarginAmtStyle and prints the margin times the quantity, 20 × 10 =
    // 200.00, under the keyword "TotalMarginAmt".
    return On("MarginAmt", "MarginAmtCol", {{"MarginAmtSize", size}, {"MarginAmtStyle", rule}});
  };
  // Weight has no size setting and prints in width 5: 12 × 0.25 kg = " 3.00". 100 units at a
  // product weight of 25 is 2500.00, too wide. The unknown product 999 gives 0.00.
  const auto weight = On("Weight", "wtcol");
  RunCellCases(Db(), {
      {"rule 1: MRP 120 less rate 100", {}, margin(Value(1), Value(7)), {}, "MarginAmt",
       {{40, "  20.00"}}},
      {"rule 2: MRP 120 less net rate 106.4", {}, margin(Value(2), Value(7)), {}, "MarginAmt",
       {{40, "  13.60"}}},
      {"rule 3: rate less purchase rate 70", {}, margin(Value(3), Value(7)), {}, "MarginAmt",
       {{40, "  30.00"}}},
      {"rule 4: rate less the batch's net rate 75", {}, margin(Value(4), Value(7)), {},
       "MarginAmt", {{40, "  25.00"}}},
      {"rule 0: 0.00", {}, margin(Value(0), Value(7)), {}, "MarginAmt", {{40, "   0.00"}}},
      {"rule 5: 0.00", {}, margin(Value(5), Value(7)), {}, "MarginAmt", {{40, "   0.00"}}},
      {"no rule: 0.00", {}, margin(Null(), Value(7)), {}, "MarginAmt", {{40, "   0.00"}}},
      // No stock row: the cost is unknown; the rate is never shown as the margin.
      {"rule 3 without stock: blank", {}, margin(Value(3), Value(7)), {{"batchno", Value("B9")}},
       "MarginAmt", {{40, Blanks(7)}}},
      {"the margin's lookup takes the batch as stored", {}, margin(Value(4), Value(7)),
       {{"batchno", Value(" B1")}}, "MarginAmt", {{40, Blanks(7)}}},
      {"a negative margin", {}, margin(Value(1), Value(7)), {{"rate", Value(132.5)}}, "MarginAmt",
       {{40, " -12.50"}}},
      {"size 3 gives 5", {}, margin(Value(1), Value(3)), {}, "MarginAmt", {{40, "20.00"}}},
      {"size 12 gives 13", {}, margin(Value(1), Value(12)), {}, "MarginAmt",
       {{40, Blanks(8, "20.00")}}},
      {"size 20 gives 7", {}, margin(Value(1), Value(20)), {}, "MarginAmt", {{40, "  20.00"}}},
      {"no size gives 7", {}, margin(Value(1), Null()), {}, "MarginAmt", {{40, "  20.00"}}},
      {"1234.50 does not fit 5", {}, margin(Value(1), Value(5)), {{"mrp", Value(1334.5)}},
       "MarginAmt", {{40, "#####", "1234.50"}}},
      {"three decimals", {}, margin(Value(1), Value(7)), {}, "MarginAmt", {{40, " 20.000"}},
       Value(""), "", {{"decimalupto", Value(3)}}},
      {"the line's margin: 20 times 10", {},
       On("TotMarginAmt", "TotMarginAmtCol",
          {{"TotMarginAmtSize", Value(7)}, {"MarginAmtStyle", Value(1)}}),
       {}, "TotalMarginAmt", {{40, " 200.00"}}},
      {"12 units of 0.25", {}, weight, {{"quantity", Value(12.0)}}, "Weight", {{40, " 3.00"}}},
      {"100 units of 25 is too wide", {}, weight, {{"quantity", Value(100.0)}}, "Weight",
       {{40, "#####", "2500.00"}}, Value(""), "UPDATE product SET weight = 25;"},
      {"no product: 0.00", {}, weight, {{"pno1", Value(999)}}, "Weight", {{40, " 0.00"}}},
      {"the flag off: no cell", {}, Columns{{"Weight", No()}, {"wtcol", Value(40)}}, {}, "Weight",
       {}},
  });
}

}  // namespace amount_cells_test
}  // namespace qz::text::testing
