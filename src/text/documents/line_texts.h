// Texts of product-line cells that the replace-out, order and stock printers compose alike: the
// pack text, the date mask of the expiry and manufacturing dates, fields cut and padded, the
// quantity fitted by `qtyalign`, the discount percent, the sized text cells (tax caption,
// product code), the caption of a tax plan, the first two unit names of a product, and the
// quantities of the first two variety slots.
//
// Contract:
// - Texts are text-mode bytes; widths count bytes.
// - Numbers are formatted first and fitted afterwards: a number whose trimmed text does not fit
//   its field fills the field with "#" (never cut through its digits); texts keep their leftmost
//   bytes.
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
// A figure of the line in a mask, right-set in w: the blanks of the field when it is Null, all
// "#" when it does not fit.
std::string FigureField(const Value& figure, std::string_view mask, int w);
// A rate by the decimal setting (FormatByDecimalUpto), right-set in w; blanks when Null.
std::string RateField(const TextContext& ctx, const Value& rate, int w);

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

// A quantity text fitted in w by `qtyalign` (trimmed and upper-cased): "L" left, "C" centred by
// AlignCenter (the odd blank on the right), anything else right. Only its first `figures` bytes
// are figures and must fit (else the field is all "#"); words after them (a unit, a scheme) may
// be cut.
std::string AlignQuantity(const std::string& text, int w, std::string_view align,
                          size_t figures = std::string::npos);

// The first two unit names of a product, as joined by "," and cut at "," again ("" when missing).
std::pair<std::string, std::string> FirstTwoUnitNames(LineCellJob& job, const Value& productNumber);

// The quantity cell of the first two variety slots (`qtyfreelot` 6 "-", 7 "/", 8 the unit
// names): slot 1 alone in 13 (right-set) when wide, else slot 1, and when slot 2 is not 0 the
// join and slot 2, fitted in 7 by `qtyalign`. `number` writes a slot's figure. A Null slot 1 (a
// line without variety rows) gives the blanks of the field.
struct VarietyCellForm {
  double code;  // 6, 7 or 8
  bool wide;    // `qtysize` 13
  std::string align;
  std::pair<std::string, std::string> units;  // code 8
  std::string (*number)(double);
};
std::string VarietyQuantityCell(const Value& first, const Value& second,
                                const VarietyCellForm& form);
// The variety quantity cells of a product line by the layout code `code` (6 to 8; any other
// adds none): slots UV1/UV2 of the line at `qtycol` when `qty` is True, FUV1/FUV2 at `freecol`
// when `free` is True, fitted by `qtysize` and `qtyalign`; `number` writes a slot's figure.
void AddVarietyQuantityCells(LineCells& cells, LineCellJob& job, const TextRow& layout,
                             const TextRow& line, double code, std::string (*number)(double));

// The batch label of a line (`batchtoprint`): a rule of `BatchToPrintNameSize` dashes when
// `BatchToPrintalign` is "U" (any case), else the label trimmed and cut to that size, one blank
// for an empty label.
std::string BatchLabelText(const TextRow& layout, const TextRow& line);

// ---- Discount, tax caption, codes -------------------------------------------------------------

// The discount percent of a line right-set in 6: plain (`disalprint` False) as "##0.00"; signed
// as a deduction "-#0.00" above 0 and an addition "+#0.00" below 0; a zero percent shows
// `zeroLabel` without its trailing blanks when it is not blank (cut to 6), else "0.00".
std::string DiscountPercentCell(double percent, bool signedForm, const std::string& zeroLabel);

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

// ---- Notices between pages --------------------------------------------------------------------

// Runs `print`, which writes whole lines (each ended by a line end), and counts on the page the
// lines the paper gets: a text that joins the line in progress (a product line, counted when it
// began) adds none, a text on a line of its own one.
template <typename Print>
void PrintCounted(TextFrame& f, Print print) {
  const uint64_t feeds = f.ctx.out.lineFeeds();
  const int64_t open = f.ctx.out.column() > 1 ? 1 : 0;
  const int64_t counted = f.doc.lineCounter;
  print();
  f.doc.lineCounter = counted + static_cast<int64_t>(f.ctx.out.lineFeeds() - feeds) - open;
}

}  // namespace qz::text
