// The quantity and free cells of a product line that a document printer composes itself (note,
// purchase, replace-out, order and stock documents), by the layout code `qtyfreelot`:
// - 1 and 3: one cell of 10 at `qtycol`: the quantity, "+" the free quantity when it is not 0,
//   "+" the replacement and "R" when it is not 0; code 3 adds the printer's scheme text; with
//   `qtywithpack` the printer's pack words follow;
// - 2: the quantity at `qtycol` and the free quantity at `freecol`, each in 5;
// - 6, 7 and 8: the first two variety slots of the quantity (UV1, UV2) at `qtycol` and of the
//   free quantity (FUV1, FUV2) at `freecol`, joined by "-", "/" or the product's unit names, in
//   7 (13 when `qtysize` is 13, the first slot alone);
// - any other value (Null included): no cell and nothing counted.
// A cell prints only when its flag (`qty`, `free`) is True; the totals count either way.
//
// Contract:
// - Fitting by `qtyalign` (trimmed, upper-cased): "L" left, "C" centred (the odd blank on the
//   right), anything else right. Only the figures must fit: when they do not, they are carried
//   whole without their words (text/page/number_field.h); words after them (a scheme, a unit)
//   may be cut.
// - The line's quantities are the printer's (Null counts 0); the variety slots are read from
//   `line` (a line without variety rows prints the blanks of the field).
// - Pure but for the product's unit names (code 8), read through the job's lookups.
#pragma once

#include <string>
#include <string_view>

#include "text/cells/line_cells.h"
#include "text/page/text_row.h"

namespace qz::text {

// A line's quantities as its printer reads them; `replaced` is 0 where a document has none.
struct LineQuantities {
  double quantity = 0;
  double free = 0;
  double replaced = 0;
};

// What one printer's quantity cells do differently from another's.
struct QuantityCellForm {
  // The text of a quantity: cells::PlainNumber (".5") or CStr ("0.5"). In codes 1 and 3 the
  // replacement is always written as CStr.
  std::string (*number)(double) = nullptr;
  // Code 2: the free cell joins the replacement ("0+2R") and the free total takes it.
  bool replacedInFreeCell = false;
  // Codes 1 and 3 with `qtysize` 13: the quantity and free quantity right-set in 13, without
  // the replacement (still counted) and without the pack words.
  bool wideJoined = false;
  // Codes 6, 7 and 8 print the variety slots; without them they print nothing.
  bool varietySlots = true;
  // Code 3: the scheme text of the line, trimmed after the figures ("" for none).
  std::string_view scheme = {};
  // Codes 1 and 3: what `qtywithpack` adds ("" when the printer's flag is off): after the
  // fitted field, which loses its blanks, or (packInField) inside the field after the figures.
  std::string withPack = {};
  bool packInField = false;
};

// The quantities the document's totals take from the line.
struct QuantityTotals {
  double quantity = 0;
  double free = 0;
};

QuantityTotals AddQuantityCells(LineCells& cells, LineCellJob& job, const TextRow& layout,
                                const TextRow& line, const LineQuantities& quantities,
                                const QuantityCellForm& form);

}  // namespace qz::text
