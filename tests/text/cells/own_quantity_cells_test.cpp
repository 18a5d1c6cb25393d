// The quantity and free cells that the note, purchase, replace-out, order and stock printers
// compose for their own lines, by `qtyfreelot`, with each printer's differences as arguments;
// and the quantities the document totals take.
//
// The line is S/1 of the standard rows: variety slots quantity 12 and 5, free 2 and 1; product
// 101 with the unit names Box and Pc. The quantity cell stands at column 20, the free cell at 30.
#include "text/cells/own_quantity_cells.h"

#include <algorithm>

#include "base/convert.h"
#include "cells_fixture.h"
#include "text/cells/cell_text.h"

namespace qz::text::testing {
namespace own_quantity_cells_test {

// The quantity code, both cells on, and the settings of `more` (replacing those).
Columns QuantityLayout(Value code, const Columns& more = {}) {
  Columns c = {{"qtyfreelot", std::move(code)}, {"qty", Yes()},     {"qtycol", Value(20)},
               {"free", Yes()},                 {"freecol", Value(30)}};
  for (const auto& [name, value] : more) {
    auto same = [&](const auto& kv) { return kv.first == name; };
    if (auto it = std::find_if(c.begin(), c.end(), same); it != c.end()) it->second = value;
    else c.emplace_back(name, value);
  }
  return c;
}

std::string GeneralText(double d) { return CStr(d); }

const QuantityCellForm kNote{.number = cells::PlainNumber, .scheme = "[2+1]"};
const QuantityCellForm kReplaceOut{
    .number = cells::PlainNumber, .replacedInFreeCell = true, .scheme = "[2+1]"};
const QuantityCellForm kPurchase{.number = cells::PlainNumber, .wideJoined = true};
const QuantityCellForm kStock{.number = GeneralText, .wideJoined = true};
const QuantityCellForm kOrder{.number = cells::PlainNumber, .varietySlots = false};

struct QuantityCase {
  std::string what;
  Columns layout;
  LineQuantities quantities;
  QuantityCellForm form;
  LineCells expected;
  double quantityTotal, freeTotal;
};

TEST(QuantityCells, EveryFormAndEachPrintersDifferences) {
  const QuantityCellForm withPack = [] {
    QuantityCellForm f = kNote;
    f.withPack = " x10ML  ";  // the pack text 10ML cut and padded to 6
    return f;
  }();
  const QuantityCellForm unitInField = [] {
    QuantityCellForm f = kOrder;
    f.withPack = " STRIP";
    f.packInField = true;
    return f;
  }();
  const QuantityCase cases[] = {
      {"code 1: quantity and free in 10", QuantityLayout(Value(1)), {12, 3, 0}, kNote,
       {{20, Blanks(6, "12+3")}}, 12, 3},
      {"code 1 centred", QuantityLayout(Value(1), {{"qtyalign", Value("c")}}), {12, 0, 0}, kNote,
       {{20, Blanks(4, "12") + Blanks(4)}}, 12, 0},
      {"code 3 adds the scheme after the figures", QuantityLayout(Value(3)), {12, 3, 0}, kNote,
       {{20, " 12+3[2+1]"}}, 12, 3},
      {"code 3 of a printer without a scheme", QuantityLayout(Value(3)), {12, 3, 0}, kPurchase,
       {{20, Blanks(6, "12+3")}}, 12, 3},
      // The free total takes the free quantity only under `free`, the replacement always.
      {"code 1 with the replacement", QuantityLayout(Value(1)), {12, 3, 2}, kReplaceOut,
       {{20, Blanks(3, "12+3+2R")}}, 12, 5},
      {"code 1 with the replacement, free off", QuantityLayout(Value(1), {{"free", No()}}),
       {12, 3, 2}, kReplaceOut, {{20, Blanks(3, "12+3+2R")}}, 12, 2},
      // The replacement in its general text in codes 1 and 3, in the printer's in code 2.
      {"code 1: a replacement of 0.5", QuantityLayout(Value(1)), {12, 0, 0.5}, kReplaceOut,
       {{20, Blanks(3, "12+0.5R")}}, 12, 0.5},
      {"code 2: a replacement of 0.5 joins the free cell", QuantityLayout(Value(2)), {12, 0, 0.5},
       kReplaceOut, {{20, "   12"}, {30, "0+.5R"}}, 12, 0.5},
      {"code 2: free 0 and replacement 2", QuantityLayout(Value(2)), {12, 0, 2}, kReplaceOut,
       {{20, "   12"}, {30, " 0+2R"}}, 12, 2},
      {"code 2 without the free cell counts no free", QuantityLayout(Value(2), {{"free", No()}}),
       {12, 3, 2}, kReplaceOut, {{20, "   12"}}, 12, 0},
      {"code 2 of a printer without replacement in the free cell", QuantityLayout(Value(2)),
       {12, 3, 2}, kStock, {{20, "   12"}, {30, "    3"}}, 12, 3},
      {"the general text of the stock printer", QuantityLayout(Value(1)), {0.5, 0.25, 0}, kStock,
       {{20, Blanks(2, "0.5+0.25")}}, 0.5, 0.25},
      {"the plain text of the other printers", QuantityLayout(Value(1)), {0.5, 0.25, 0}, kNote,
       {{20, Blanks(4, ".5+.25")}}, 0.5, 0.25},
      // In 13 the replacement is counted but not shown, and no pack follows.
      {"13 wide", QuantityLayout(Value(1), {{"qtysize", Value(13)}}), {10, 2, 1}, kStock,
       {{20, Blanks(9, "10+2")}}, 10, 3},
      {"13 wide is not a form of every printer", QuantityLayout(Value(1), {{"qtysize", Value(13)}}),
       {10, 2, 0}, kNote, {{20, Blanks(6, "10+2")}}, 10, 2},
      {"the pack after the field", QuantityLayout(Value(1)), {12, 0, 0}, withPack,
       {{20, "12 x10ML  "}}, 12, 0},
      {"the unit word inside the field, cut", QuantityLayout(Value(1)), {1234, 567, 0},
       unitInField, {{20, "1234+567 S"}}, 1234, 567},
      // Figures that do not fit fill the field with "#": never cut through them.
      // 1234 + 567 free + 89 replaced: twelve figures for 10 columns, carried whole.
      {"figures too wide", QuantityLayout(Value(1)), {1234, 567, 89}, kReplaceOut,
       {{20, std::string(10, '#'), "1234+567+89R"}}, 1234, 656},
      {"the quantity cell off: counted all the same", QuantityLayout(Value(1), {{"qty", No()}}),
       {12, 3, 0}, kNote, {}, 12, 3},
      {"code 6: slots joined by -", QuantityLayout(Value(6)), {12, 3, 0}, kNote,
       {{20, "   12-5"}, {30, "    2-1"}}, 0, 0},
      {"code 7: slots joined by /", QuantityLayout(Value(7), {{"qtyalign", Value("L")}}),
       {12, 3, 0}, kStock, {{20, "12/5   "}, {30, "2/1    "}}, 0, 0},
      // The unit names may be cut; the figures not.
      {"code 8: the unit names", QuantityLayout(Value(8)), {12, 3, 0}, kNote,
       {{20, "12Box,5"}, {30, "2Box,1P"}}, 0, 0},
      {"code 7 in 13: the first slot alone", QuantityLayout(Value(7), {{"qtysize", Value(13)}}),
       {12, 3, 0}, kNote, {{20, Blanks(11, "12")}, {30, Blanks(12, "2")}}, 0, 0},
      {"no variety slots for the order printer", QuantityLayout(Value(6)), {12, 3, 0}, kOrder,
       {}, 0, 0},
      {"code 4: nothing", QuantityLayout(Value(4)), {12, 3, 2}, kReplaceOut, {}, 0, 0},
      {"code 1.5: nothing", QuantityLayout(Value(1.5)), {12, 3, 2}, kReplaceOut, {}, 0, 0},
      {"no code: nothing", QuantityLayout(Null()), {12, 3, 2}, kReplaceOut, {}, 0, 0},
  };
  CellsDb& db = Db();
  db.Standard();
  for (const QuantityCase& c : cases) {
    SCOPED_TRACE(c.what);
    db.Layout(c.layout);
    CellsJob job(db);
    const TextRow line(job.lines());
    LineCells cells;
    const QuantityTotals totals =
        AddQuantityCells(cells, job.job(), job.ctx().layoutRow, line, c.quantities, c.form);
    EXPECT_EQ(cells, c.expected);
    EXPECT_DOUBLE_EQ(totals.quantity, c.quantityTotal);
    EXPECT_DOUBLE_EQ(totals.free, c.freeTotal);
  }
}

}  // namespace own_quantity_cells_test
}  // namespace qz::text::testing
