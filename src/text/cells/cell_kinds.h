// The catalogue of the line cells: one row of data per column keyword, in the order in which a
// keyword is matched. A row names the kind's rule (how its text is composed), the layout flag
// that switches it on (and whether the kind tests it again), its position field, its size
// field, the line figure it prints, its mask, its width or width ladder, and where its value
// comes from. The rules themselves live in the cells_*.cpp files.
#pragma once

#include <span>
#include <string_view>

#include "text/cells/cell_fields.h"
#include "text/cells/cell_text.h"

namespace qz::text::cells {

enum class CellRule : uint8_t {
  FixedNumber,      // a line figure in a mask, right-set in a fixed width
  TaxPercent,       // the percent of a tax slot, its number text right-set
  TaxAmount,        // the tax amount of a tax slot in a mask, right-set
  Hsn,              // the product's HSN code, cut to the size and centred
  CaseRate,         // units per case times a rate of the line
  NetSaleRate,      // the net sale rate by its style
  Mrp,              // the MRP, or the batch's institution rate when higher
  TradeRate,        // the batch's trade rate by its style, width and alignment
  SaleRate,         // the line's sale rate by its style, width and alignment
  LadderAmount,     // an amount in the width its size chooses on the kind's ladder
  Excise,           // the excise figure, through ExciseCell
  Batch,            // the batch text, or underscores
  UnitName,         // the name or a sub-head of the product's unit
  PieceQty,         // the quantity per piece and the unit label
  Expiry,           // the expiry value in the layout's mask
  Name,             // a name in the exact-size field
  DiscountPercent,  // the line's discount percent in the exact-size field
  Margin,           // the margin of one unit, or of the line
  Weight,           // the line's weight
  PackDate,         // the date of the pack document
  Cases,            // the quantity in cases
  CutToSize,        // a godown or rack text cut to the size
  TotalQuantity,    // quantity, free and replacement quantity added
  Short,            // the amount less the discount
  Replacement,      // the replacement quantity in its width and alignment
  Quantity,         // the quantity column in its three forms
};

// Where the amount of a LadderAmount or Excise kind comes from.
enum class AmountSource : uint8_t {
  Line,                   // the line figure `source`
  StockInstRate,          // the instrate of the line's batch
  StockTradeRateTimesQty, // the traderate of the line's batch times the quantity
  MrpTotal,               // the MRP times the quantity, with the free quantity when asked
  FreeAmount,             // the free quantity at the rate or at the MRP
};

// What a line row without the figure's column gives.
enum class WhenMissing : uint8_t {
  Blank,  // the field in blanks
  Zero,   // the figure counts as 0
};

// Where a Name kind's name comes from.
enum class NameSource : uint8_t { None, Composition, Company, Group, Salesman };

// Whose margin a Margin kind prints.
enum class MarginOf : uint8_t { Unit, Line };

struct CellKind {
  int number;                // place in the catalogue, 1 to 51
  std::string_view keyword;  // upper case, as matched
  CellRule rule;
  Setting flag;              // the flag a printer tests before asking
  bool testsFlag = false;    // the kind tests the flag again
  Setting position = Setting::None;
  Setting size = Setting::None;
  LineField source = LineField::None;
  std::string_view mask = {};
  int16_t width = 0;
  const WidthLadder* ladder = nullptr;
  AmountSource amount = AmountSource::Line;
  WhenMissing missing = WhenMissing::Blank;
  NameSource name = NameSource::None;
  MarginOf margin = MarginOf::Unit;
};

// All 51 kinds, in the order of matching.
std::span<const CellKind> CellKinds();
// The kind of a keyword as a printer passes it (upper-cased, not trimmed); nullptr when none.
const CellKind* FindCellKind(std::string_view keyword);

// The amount ladders of the rate, amount and discount kinds.
extern const WidthLadder kAmountLadder;       // 5 "#0.00", 6, 7, otherwise 9
extern const WidthLadder kTradeAmountLadder;  // the same, 7 with "####0.00"
extern const WidthLadder kMrpTotalLadder;     // 5, 6, 7, 8, otherwise 11
extern const WidthLadder kRateLadder;         // at most 5 to at most 9, otherwise 11 (aligned)
extern const WidthLadder kMarginLadder;       // at most 5 ... at most 11, at most 12 gives 13, otherwise 7
extern const WidthLadder kReplacementLadder;  // at most 5, 6, 7, otherwise 9

}  // namespace qz::text::cells
