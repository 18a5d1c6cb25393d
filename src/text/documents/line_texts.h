// Texts of product-line cells that the replace-out, order and stock printers compose alike: the
// pack text, the date mask of the expiry and manufacturing dates, fields cut and padded, the
// quantity cells counted into the document's totals, the discount percent, the sized text
// cells (tax caption, product code) and the caption of a tax plan.
//
// Contract:
// - Texts are text-mode bytes; widths count bytes.
// - Numbers are formatted first and fitted afterwards: a number whose trimmed text does not fit
//   its field is never cut through its digits (text/page/number_field.h); texts keep their
//   leftmost bytes.
// - A Null figure gives the blanks of its field (never another line's text); in arithmetic a
//   Null counts 0.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "base/value.h"
#include "text/cells/line_cells.h"
#include "text/cells/own_quantity_cells.h"
#include "text/documents/frame.h"
#include "text/page/context.h"
#include "text/page/text_row.h"

namespace qz::text {

// ---- Fields -----------------------------------------------------------------------------------

// w blanks (none for w of 0 or less).
std::string Blanks(int64_t w);
// The first w bytes of a text padded by AlignLeft to w (a text with outer blanks comes out
// longer, as AlignLeft counts the trimmed length); "" for w of 0 or less.
std::string CutAndPad(std::string_view text, int64_t w);
// A figure of the line in a mask, right-set in w: the blanks of the field when it is Null, too
// wide for it when it does not fit (text/page/number_field.h).
FieldText FigureField(const Value& figure, std::string_view mask, int w);
// A rate by the decimal setting (FormatByDecimalUpto), right-set in w; blanks when Null.
FieldText RateField(const TextContext& ctx, const Value& rate, int w);

// ---- Pack and dates ---------------------------------------------------------------------------

// What the pack text of a product without pack sizes (both 0) is.
enum class EmptyPack : uint8_t {
  UnitWord,     // the unit word whole
  ZeroAndWord,  // "0" and the first 5 bytes of the unit word
};
// The pack text: pack1 "x" pack2 and the first 3 bytes of the unit word; one size alone and the
// first 5 bytes; sizes as plain number text (2.5, .5).
std::string PackText(double pack1, double pack2, std::string_view unitWord, EmptyPack empty);

// The date mask of the expiry and manufacturing-date cells: `expdateformat` trimmed, "mm" made
// "MM", "YY" "yy", "DD" "dd".
std::string ExpiryDateMask(const TextRow& layout);
// A date in the mask ("" for a value that is no date; an empty mask gives the short date).
std::string DateText(const Value& date, const std::string& mask);

// ---- Quantities -------------------------------------------------------------------------------

// What `qtywithpack` (any value but False) adds to a joined quantity: " x" and the pack text cut
// and padded to `packprintsize`; "" when the layout does not ask for it.
std::string QuantityPackWords(const TextRow& layout, std::string_view packText);

// The quantity and free cells of the current line by `qtyfreelot` (AddQuantityCells of
// text/cells/own_quantity_cells.h), their quantities added to the document's totals.
void AddLineQuantityCells(TextFrame& f, LineCellJob& job, const LineQuantities& quantities,
                          const QuantityCellForm& form);

// The batch label of a line (`batchtoprint`): a rule of `BatchToPrintNameSize` dashes when
// `BatchToPrintalign` is "U" (any case), else the label trimmed and cut to that size, one blank
// for an empty label.
std::string BatchLabelText(const TextRow& layout, const TextRow& line);

// ---- Discount, tax caption, codes -------------------------------------------------------------

// The discount percent of a line right-set in 6: plain (`disalprint` False) as "##0.00"; signed
// as a deduction "-#0.00" above 0 and an addition "+#0.00" below 0; a zero percent shows
// `zeroLabel` without its trailing blanks when it is not blank (cut to 6), else "0.00".
FieldText DiscountPercentCell(double percent, bool signedForm, const std::string& zeroLabel);

// A text in the field its size chooses (5 or less: 5; 6; 7; anything else: 9), left-set, then
// by the alignment letter (upper-cased, not trimmed): "R" right-set, "C" centred, "L" and any
// other letter left. Fields of 5 and 6 are the cell whole; of 7 and 9 the text without its blanks.
std::string SizedTextCell(std::string_view text, const Value& size, std::string_view align);

// The captions of the tax plans of a job: the `printname` of the plan's first row, trimmed
// (Null: the tax name itself); a tax name without a plan row, or one that cannot be read (traced
// under `proc`), shows itself. The name is trimmed; each is read once per job.
class TaxCaptions {
 public:
  std::string caption(TextContext& ctx, const std::string& taxName, std::string_view proc,
                      int step);

 private:
  std::map<std::string, std::string> known_;
};

}  // namespace qz::text
