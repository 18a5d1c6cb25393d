// The quantity column in its standard, strip-and-tab and variety forms, the replacement
// quantity, and the quantity-plus-free text.
#include "cells_fixture.h"

namespace qz::text::testing {
namespace quantity_cells_test {

// The quantity and free flags on at 20 and 30, with the code and more settings.
Columns Qty(int code, Columns more = {}) {
  // These defaults serve every quantity case: both cells on at 20 and 30, width 10, no alignment
  // and no unit name. Each case then lists only the settings it changes.
  Columns c = {{"qty", Yes()}, {"qtycol", Value(20)}, {"free", Yes()}, {"freecol", Value(30)},
               {"qtyfreelot", Value(code)}, {"qtysize", Value(10)}, {"qtyalign", Value("")},
               {"qtywithpack", No()}};
  // Each setting in more overwrites every default of the same name, or is appended if there is
  // none. When more repeats a name, the last one wins, which r in VarietyForm relies on.
  for (const auto& [name, value] : more) {
    bool replaced = false;
    for (auto& [n, v] : c)
      if (n == name) v = value, replaced = true;
    if (!replaced) c.emplace_back(name, value);
  }
  return c;
}

// The standard line is 10 with 2 free and no replacement; its scheme here is S1.
const Columns kS1 = {{"scheme", Value("S1")}};

// Concatenates without removing duplicates. It adds line columns such as repqty to kS1, or puts
// the R alignment ahead of a case's own settings before Qty merges them.
Columns With(Columns a, const Columns& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A qtyalign of " c " is trimmed and centres the code 1 field, but under a code 2 mask only an
// exact C centres. With the replacement column on, code 1 still shows +3R, while code 2 keeps the
// replacement out of the free cell.
TEST(QuantityCells, StandardForm) {
  // One set has no mask and the replacement column off; the other uses the 0.000 mask. Under the
  // mask, 10 and 2 become "10.000+2.000", twelve characters, which overflows width 10 and fills it
  // with "#".
  const Columns noMask = {{"QtyFormat", Null()}, {"rplqty", No()}};
  const Columns mask3 = {{"QtyFormat", Value("0.000")}, {"rplqty", No()}};
  // SQL run before a case to set the unit's sub-heads: BOX is the name printed after the figures,
  // and KG and GM let code 5 split 2.5 into 2KG 500GM.
  const std::string box = "UPDATE unit SET subhead1 = 'BOX';";
  const std::string kg = "UPDATE unit SET subhead1 = 'KG', subhead2 = 'GM';";
  // Only size 13 widens the code 1 field, so size 12 stays 10 wide. Code 2 cells are 5 wide, and a
  // mask widens them to its own length: "0.000" to 6, and a ten-character mask to 11, left-set.
  // Codes 0 and 4 print nothing in this form.
  RunCellCases(Db(), {
      {"code 1, size 10", Qty(1), noMask, kS1, "QTY", {{20, "      10+2"}}},
      {"code 1, size 13", Qty(1, {{"qtysize", Value(13)}}), noMask, kS1, "QTY",
       {{20, "         10+2"}}},
      {"code 1, size 12 is 10 wide", Qty(1, {{"qtysize", Value(12)}}), noMask, kS1, "QTY",
       {{20, "      10+2"}}},
      {"code 1, replacement 3", Qty(1), noMask, With(kS1, {{"repqty", Value(3.0)}}), "QTY",
       {{20, "   10+2+3R"}}},
      {"code 1, replacement 3, also with the replacement column", Qty(1),
       Columns{{"rplqty", Yes()}}, With(kS1, {{"repqty", Value(3.0)}}), "QTY",
       {{20, "   10+2+3R"}}},
      {"code 3: the scheme after the quantities", Qty(3), noMask, kS1, "QTY",
       {{20, "  10+2[S1]"}}},
      {"code 3 without a scheme", Qty(3), noMask, {{"scheme", Null()}}, "QTY",
       {{20, "      10+2"}}},
      {"code 1 with the unit name", Qty(1, {{"qtywithpack", Yes()}}), noMask, kS1, "QTY",
       {{20, "  10+2 BOX"}}, Value(""), box},
      {"code 3 with the unit name: the name is cut, the figures are not",
       Qty(3, {{"qtywithpack", Yes()}}), noMask, kS1, "QTY", {{20, "10+2[S1] B"}}, Value(""), box},
      {"code 5 with the unit: kilograms and grams", Qty(5, {{"qtywithpack", Yes()}}), noMask,
       {{"quantity", Value(2.5)}, {"freequantity", Value(0.0)}}, "QTY", {{20, " 2KG 500GM"}},
       Value(""), kg},
      {"code 5 without the unit: as code 1", Qty(5), noMask, kS1, "QTY", {{20, "      10+2"}}},
      {"code 1, left", Qty(1, {{"qtyalign", Value("L")}}), noMask, kS1, "QTY",
       {{20, "10+2      "}}},
      {"code 1, c between blanks: centred", Qty(1, {{"qtyalign", Value(" c ")}}), noMask, kS1,
       "QTY", {{20, "   10+2   "}}},
      {"a quantity of 0 under a mask prints 0", Qty(1), mask3,
       {{"quantity", Value(0.0)}, {"freequantity", Value(0.0)}}, "QTY", {{20, "         0"}}},
      {"0.5 without a mask", Qty(1), noMask,
       {{"quantity", Value(0.5)}, {"freequantity", Value(0.0)}}, "QTY", {{20, "        .5"}}},
      {"a mask at width 10", Qty(1), Columns{{"QtyFormat", Value(" 0.0 ")}}, kS1, "QTY",
       {{20, "  10.0+2.0"}}},
      {"10.000+2.000 does not fit 10", Qty(1), mask3, kS1, "QTY", {{20, "##########", "10.000+2.000"}}},
      // The figures do not fit 10: "#", never the cut 123.4567+1.
      {"123.4567 and 100 free do not fit", Qty(1), noMask,
       {{"quantity", Value(123.4567)}, {"freequantity", Value(100.0)}}, "QTY",
       {{20, "##########", "123.4567+100"}}},
      {"a Null quantity: the pieces after it show", Qty(1), noMask, {{"quantity", Null()}}, "QTY",
       {{20, "        +2"}}},
      {"code 0: nothing", Qty(0), noMask, kS1, "QTY", {}},
      {"code 4: nothing", Qty(4), noMask, kS1, "QTY", {}},
      {"code 1 with the quantity flag off: nothing", Qty(1, {{"qty", No()}}), noMask, kS1, "QTY",
       {}},
      {"code 2: two cells", Qty(2), noMask, kS1, "QTY", {{20, "   10"}, {30, "    2"}}},
      {"code 2, mask 0.000 (width 6)", Qty(2), mask3, kS1, "QTY", {{20, "10.000"}, {30, " 2.000"}}},
      {"code 2, replacement 3", Qty(2), noMask, With(kS1, {{"repqty", Value(3.0)}}), "QTY",
       {{20, "   10"}, {30, " 2+3R"}}},
      {"code 2, replacement 3 in its own column", Qty(2), Columns{{"rplqty", Yes()}},
       With(kS1, {{"repqty", Value(3.0)}}), "QTY", {{20, "   10"}, {30, "    2"}}},
      {"code 2 with the quantity off", Qty(2, {{"qty", No()}}), noMask, kS1, "QTY",
       {{30, "    2"}}},
      {"code 2 with the free off", Qty(2, {{"free", No()}}), noMask, kS1, "QTY",
       {{20, "   10"}}},
      {"code 2, a mask of 10: left-set in 11", Qty(2), Columns{{"QtyFormat", Value("#########0")}},
       kS1, "QTY", {{20, "10         "}, {30, "2          "}}},
      {"code 2, a mask of 10, c after a blank: still left-set", Qty(2, {{"qtyalign", Value(" c")}}),
       Columns{{"QtyFormat", Value("#########0")}}, kS1, "QTY",
       {{20, "10         "}, {30, "2          "}}},
      {"code 2, a mask of 10, C: centred", Qty(2, {{"qtyalign", Value("C")}}),
       Columns{{"QtyFormat", Value("#########0")}}, kS1, "QTY",
       {{20, "    10     "}, {30, "     2     "}}},
      {"the sector mode in other case is not the strip form", Qty(1), noMask, kS1, "QTY",
       {{20, "      10+2"}}, Value(""), "", {}, "quzr"},
  });
}

// In this form variety slot 1 is the strip and slot 2 the tab, printed after the free as "10+2+5".
// Code 2 moves the tab into the free cell unless the replacement column is on.
TEST(QuantityCells, StripAndTabForm) {
  // strip 10, tab 5 (the line's quantity rows), 2 free, no replacement.
  const std::string strip10 = "UPDATE saleDetailVariety SET [1] = 10, [2] = 5 WHERE QFR = 'Q';";
  // std::to_string writes six decimals into the SQL, but the printed cell for a strip of 1.5 still
  // shows 1.5.
  const auto strip = [](double s, double t) {
    return "UPDATE saleDetailVariety SET [1] = " + std::to_string(s) + ", [2] = " +
           std::to_string(t) + " WHERE QFR = 'Q';";
  };
  const Columns second = {{"rplqty", No()}};
  // Every case gets the sector mode QUZR before it runs. The StandardForm case with a lowercase
  // quzr expects the standard form, so this form is expected only for the exact QUZR.
  const auto run = [&](std::vector<CellCase> cases) {
    for (CellCase& c : cases) c.sectorMode = "QUZR";
    RunCellCases(Db(), cases);
  };
  // Code 4 prints only the free cell: (strip 10 + free 2) × pack1 10 + tab 5 = 125. With strip 3,
  // no free and replacement 3, it is 3 × 10 + 5 = 35, then +3R. In code 5, 100-25 needs six
  // columns of the five.
  run({
      {"code 1, size 10", Qty(1), second, {}, "QTY", {{20, "    10+2+5"}}, Value(""), strip10},
      {"code 1, size 13", Qty(1, {{"qtysize", Value(13)}}), second, {}, "QTY",
       {{20, "       10+2+5"}}, Value(""), strip10},
      {"code 2", Qty(2), second, {}, "QTY", {{20, "   10"}, {30, "  2+5"}}, Value(""), strip10},
      {"code 2, tabs in the replacement column", Qty(2), Columns{{"rplqty", Yes()}}, {}, "QTY",
       {{20, "   10"}, {30, "    2"}}, Value(""), strip10},
      {"code 4: 5 + 12 x 10", Qty(4), second, {{"freequantity", Value(2.0)}}, "QTY",
       {{30, "  125"}}, Value(""), strip10 + "UPDATE product SET pack1 = 10, pack2 = 1;"},
      {"code 4, replacement 3: 5 + 3 x 10", Qty(4), second,
       {{"freequantity", Value(0.0)}, {"repqty", Value(3.0)}}, "QTY", {{30, "35+3R"}}, Value(""),
       strip(3, 5) + "UPDATE product SET pack1 = 10, pack2 = 1;"},
      {"code 4 with the free off: nothing", Qty(4, {{"free", No()}}), second, {}, "QTY", {},
       Value(""), strip10},
      {"code 5", Qty(5), second, {}, "QTY", {{20, " 10-5"}, {30, "  2+5"}}, Value(""), strip10},
      // 100-25 does not fit 5: "#", never the cut 100-2.
      {"code 5, 100 and 25 do not fit", Qty(5), second, {}, "QTY", {{20, "#####", "100-25"}, {30, " 2+25"}},
       Value(""), strip(100, 25)},
      {"code 1 with the unit: trimmed and one blank", Qty(1, {{"qtywithpack", Yes()}}), second, {},
       "QTY", {{20, "10+2 "}}, Value(""), strip(10, 0)},
      {"code 1 without quantity rows: +2", Qty(1), second, {}, "QTY", {{20, "        +2"}},
       Value(""), "DELETE FROM saleDetailVariety WHERE QFR = 'Q';"},
      {"code 1, c: centred", Qty(1, {{"qtyalign", Value("c")}}), second, {}, "QTY",
       {{20, "  10+2+5  "}}, Value(""), strip10},
      {"code 6: nothing in this form", Qty(6), second, {}, "QTY", {}, Value(""), strip10},
      {"a strip of 1.5", Qty(1), second, {{"freequantity", Value(0.0)}}, "QTY",
       {{20, "       1.5"}}, Value(""), strip(1.5, 0)},
  });
}

// The slots come from the standard rows and are joined by "-" in code 6, "/" in code 7, and with
// unit names in code 8. Size 13 keeps only the first slot, and a second slot of 0 is left off.
TEST(QuantityCells, VarietyForm) {
  // Slots: quantity 12 and 5, free 2 and 1, replacement 3 and 1.
  const Columns rpl = {{"RplQty", Yes()}, {"RplQtyCol", Value(40)}};
  // Puts the R alignment first, so a qtyalign the case passes in more replaces it when Qty merges.
  const auto r = [](int code, Columns more = {}) {
    return Qty(code, With({{"qtyalign", Value("R")}}, more));
  };
  // RplQty here and rplqty elsewhere both turn the replacement cell on, so setting names are
  // expected to match regardless of case. In code 8 the name Pc is cut to P to fit 7 columns. With
  // no second name, the free cell right-sets to " 2Box,1".
  RunCellCases(Db(), {
      {"code 6: three cells", r(6), rpl, {}, "QTY",
       {{20, "   12-5"}, {30, "    2-1"}, {40, "    3-1"}}},
      {"code 7", r(7), rpl, {}, "QTY", {{20, "   12/5"}, {30, "    2/1"}, {40, "    3/1"}}},
      // The unit names may be cut; the figures are not.
      {"code 8 with the names Box and Pc", r(8), Columns{}, {}, "QTY",
       {{20, "12Box,5"}, {30, "2Box,1P"}}},
      {"code 8, one name", r(8), Columns{}, {}, "QTY", {{20, "12Box,5"}, {30, " 2Box,1"}},
       Value(""), "DELETE FROM unitdetail WHERE unitNameNo = 12;"},
      {"code 8, a Null name is left out", r(8), Columns{}, {}, "QTY",
       {{20, "12Box,5"}, {30, "2Box,1P"}}, Value(""),
       "INSERT INTO UnitName VALUES (10, NULL); DELETE FROM unitdetail;"
       "INSERT INTO unitdetail VALUES (1, 10); INSERT INTO unitdetail VALUES (1, 11);"
       "INSERT INTO unitdetail VALUES (1, 12);"},
      {"a second slot of 0", r(6, {{"free", No()}}), Columns{}, {}, "QTY", {{20, "     12"}},
       Value(""), "UPDATE saleDetailVariety SET [2] = 0;"},
      {"size 13: the first slot alone", r(7, {{"qtysize", Value(13)}, {"free", No()}}), Columns{},
       {}, "QTY", {{20, Blanks(11, "12")}}},
      {"a negative second slot", r(6, {{"free", No()}}), Columns{}, {}, "QTY", {{20, "  10--2"}},
       Value(""), "UPDATE saleDetailVariety SET [1] = 10, [2] = -2 WHERE QFR = 'Q';"},
      {"no variety rows: blanks", r(6, {{"free", No()}}), Columns{}, {}, "QTY",
       {{20, Blanks(7)}}, Value(""), "DELETE FROM saleDetailVariety;"},
      {"codes 6 to 8 with the quantity off: the free cell only", r(6, {{"qty", No()}}),
       Columns{}, {}, "QTY", {{30, "    2-1"}}},
      {"left", Qty(6, {{"qtyalign", Value("l")}, {"free", No()}}), Columns{}, {}, "QTY",
       {{20, "12-5   "}}},
  });
}

// The replacement cell honours sizes 5 and 7 with their alignment. Any other size, including Null
// and 5.5, falls back to 9 columns right-set whatever the alignment. "R " with a trailing blank
// left-sets, unlike the trimmed alignment of the quantity cell.
TEST(QuantityCells, ReplacementQuantity) {
  const auto rpl = [](Value size, Value align) {
    return Columns{{"rplqty", Yes()}, {"RplQtyCol", Value(45)}, {"RplQtyprintsize", size},
                   {"RplQtyAlign", align}};
  };
  // The standard line's own replacement prints as 0. A Null repqty instead prints blanks across
  // the full width of 6.
  const Columns twelve = {{"repqty", Value(12.0)}};
  // Centring 12 in 5 puts one blank before it and two after; in 7, two before and three after.
  // 12.375 needs six columns, so the five fill with "#".
  RunCellCases(Db(), {
      {"5, L", {}, rpl(Value(5), Value("L")), twelve, "RplQty", {{45, "12   "}}},
      {"5, R", {}, rpl(Value(5), Value("R")), twelve, "RplQty", {{45, "   12"}}},
      {"5, C", {}, rpl(Value(5), Value("C")), twelve, "RplQty", {{45, " 12  "}}},
      {"5, empty", {}, rpl(Value(5), Value("")), twelve, "RplQty", {{45, "12   "}}},
      {"7, C", {}, rpl(Value(7), Value("C")), twelve, "RplQty", {{45, "  12   "}}},
      {"9, any", {}, rpl(Value(9), Value("L")), twelve, "RplQty", {{45, "       12"}}},
      {"Null size: 9", {}, rpl(Null(), Value("C")), twelve, "RplQty", {{45, "       12"}}},
      {"8: 9, right", {}, rpl(Value(8), Value("L")), twelve, "RplQty", {{45, "       12"}}},
      {"5.5: 9", {}, rpl(Value(5.5), Value("L")), twelve, "RplQty", {{45, "       12"}}},
      {"a lower-case r", {}, rpl(Value(5), Value("r")), twelve, "RplQty", {{45, "   12"}}},
      {"R and a blank: left", {}, rpl(Value(5), Value("R ")), twelve, "RplQty", {{45, "12   "}}},
      {"2.5 in 5, R", {}, rpl(Value(5), Value("R")), {{"repqty", Value(2.5)}}, "RplQty",
       {{45, "  2.5"}}},
      {"0 shows", {}, rpl(Value(5), Value("R")), {}, "RplQty", {{45, "    0"}}},
      {"a Null quantity: blanks", {}, rpl(Value(6), Value("R")), {{"repqty", Null()}}, "RplQty",
       {{45, Blanks(6)}}},
      // 12.375 does not fit 5: "#", never the cut 12.37.
      {"12.375 in 5", {}, rpl(Value(5), Value("R")), {{"repqty", Value(12.375)}}, "RplQty",
       {{45, "#####", "12.375"}}},
      {"the flag off: no cell", {}, Columns{{"rplqty", No()}, {"RplQtyCol", Value(45)}}, twelve,
       "RplQty", {}},
      {"the same in the strip mode", {}, rpl(Value(5), Value("R")), twelve, "RplQty",
       {{45, "   12"}}, Value(""), "", {}, "QUZR"},
  });
}

// QtyPlusFreeText splits the quantity into whole kilos and thousandths as grams: 2.5 gives 2KG
// 500GM, and 1.2345 gives 1KG 234.5GM. A zero whole part drops the KG piece but keeps the sign for
// -0.25. The free follows a "+" only when non-zero, a negative one as "+-1".
TEST(QuantityCells, QuantityPlusFreeText) {
  struct Case {
    double quantity, free;
    const char* expected;
  } cases[] = {
      {5, 0, "5KG"},          {5, 2, "5KG+2"},        {2.5, 0, "2KG 500GM"},
      {2.5, 1, "2KG 500GM+1"}, {0.25, 0, "250GM"},     {2.005, 0, "2KG 5GM"},
      {1.2345, 0, "1KG 234.5GM"}, {-2.5, 0, "-2KG 500GM"}, {12, 0, "12KG"},
      {0.5, 0, "500GM"},
      // Between -1 and 0 the sign stays (not 250GM).
      {-0.25, 0, "-250GM"},   {5, -1, "5KG+-1"},      {5, 0.5, "5KG+0.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(QtyPlusFreeText(c.quantity, c.free, "KG", "GM"), c.expected);
  }
  // With empty unit names the pieces keep their blank separator, giving "2 500".
  EXPECT_EQ(QtyPlusFreeText(2.5, 0, "", ""), "2 500");
}

}  // namespace quantity_cells_test
}  // namespace qz::text::testing
