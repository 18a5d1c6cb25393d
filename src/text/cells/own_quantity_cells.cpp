#include "text/cells/own_quantity_cells.h"

#include <optional>
#include <utility>
#include <vector>

#include "base/convert.h"
#include "base/text.h"
#include "text/cells/cell_text.h"
#include "text/page/align.h"
#include "text/page/settings.h"

namespace qz::text {

namespace {

using cells::NumberField;

// A quantity text fitted in w by the alignment letter; only its first `figures` bytes must fit
// (figures too wide for the field stand whole without their words: text/page/number_field.h).
FieldText AlignQuantity(const std::string& text, int w, std::string_view align,
                        size_t figures = std::string::npos) {
  const std::string t = Trim(text);
  if (std::min(figures, t.size()) > static_cast<size_t>(w))
    return TooWideNumber(t.substr(0, std::min(figures, t.size())), w);
  const std::string a = UCase(Trim(align));
  if (a == "L") return LeftSet(t, w);
  if (a == "C") return LeftSet(AlignCenter(Left(t, w), w), w);
  return RightSet(t, w);
}

// The first two unit names of a product, as joined by "," and cut at "," again ("" when missing).
std::pair<std::string, std::string> FirstTwoUnitNames(LineCellJob& job,
                                                      const Value& productNumber) {
  std::string joined;
  for (const std::string& n : ProductUnitNames(job, productNumber))
    joined += (joined.empty() ? "" : ",") + n;
  std::vector<std::string> parts = Split(joined, ",");
  return {parts.size() > 0 ? parts[0] : "", parts.size() > 1 ? parts[1] : ""};
}

// The cell of two variety slots: slot 1 alone right-set in 13 when wide; else slot 1 and, when
// slot 2 is not 0, the join and slot 2, fitted in 7. A Null slot 1 gives the field's blanks.
struct Slots {
  double code;
  bool wide;
  std::string_view align;
  std::pair<std::string, std::string> units;  // code 8
  std::string (*number)(double);
};
FieldText VarietyCell(const Value& first, const Value& second, const Slots& s) {
  const int w = s.wide ? 13 : 7;
  if (first.isMissing()) return std::string(static_cast<size_t>(w), ' ');
  std::string text = s.number(first.numberOr(0));
  if (s.wide) return NumberField(text, w);
  const double v2 = second.numberOr(0);
  size_t figures = std::string::npos;
  if (v2 != 0) {
    if (s.code == 7) {
      text += "/" + s.number(v2);
    } else if (s.code == 8) {
      text += s.units.first + "," + s.number(v2);
      figures = text.size();
      text += s.units.second;
    } else {
      text += "-" + s.number(v2);
    }
  }
  return AlignQuantity(text, w, s.align, figures);
}

}  // namespace

QuantityTotals AddQuantityCells(LineCells& cells, LineCellJob& job, const TextRow& layout,
                                const TextRow& line, const LineQuantities& q,
                                const QuantityCellForm& form) {
  QuantityTotals totals;
  // The layout code as stored: 1.5 is none of the codes.
  const std::optional<double> code = cells::SizeOf(layout.fieldOr("qtyfreelot"));
  if (!code) return totals;
  const std::string align = layout.textOr("qtyalign");
  const bool qty = FlagIsTrue(layout, "qty"), free = FlagIsTrue(layout, "free");
  const bool wide = layout.numberOr("qtysize", 0) == 13;

  if (*code == 1 || *code == 3) {
    const bool wideCell = form.wideJoined && wide;
    std::string text = form.number(q.quantity);
    totals.quantity += q.quantity;
    if (q.free != 0) {
      text += "+" + form.number(q.free);
      if (free) totals.free += q.free;
    }
    if (q.replaced != 0) {
      totals.free += q.replaced;
      if (!wideCell) text += "+" + CStr(q.replaced) + "R";
    }
    const size_t figures = text.size();
    FieldText cell;
    if (wideCell) {
      cell = NumberField(text, 13);
    } else {
      if (*code == 3) text += Trim(form.scheme);
      if (form.packInField) text += form.withPack;
      cell = AlignQuantity(text, 10, align, figures);
      if (!form.packInField && !form.withPack.empty()) cell = Trimmed(cell) + form.withPack;
    }
    if (qty) AddOwnCell(cells, CellColumn(layout, "qtycol"), cell);
    return totals;
  }
  if (*code == 2) {
    if (qty)
      AddOwnCell(cells, CellColumn(layout, "qtycol"), AlignQuantity(form.number(q.quantity), 5, align));
    totals.quantity += q.quantity;
    if (free) {
      std::string text = form.number(q.free);
      totals.free += q.free;
      if (form.replacedInFreeCell && q.replaced != 0) {
        text += "+" + form.number(q.replaced) + "R";
        totals.free += q.replaced;
      }
      AddOwnCell(cells, CellColumn(layout, "freecol"), AlignQuantity(text, 5, align));
    }
    return totals;
  }
  if (!form.varietySlots || *code < 6 || *code > 8) return totals;
  Slots slots{.code = *code, .wide = wide, .align = align, .units = {}, .number = form.number};
  if (*code == 8) slots.units = FirstTwoUnitNames(job, line.fieldOr("pno1", Value::null()));
  if (qty)
    AddOwnCell(cells, CellColumn(layout, "qtycol"),
               VarietyCell(line.fieldOr("UV1"), line.fieldOr("UV2"), slots));
  if (free)
    AddOwnCell(cells, CellColumn(layout, "freecol"),
               VarietyCell(line.fieldOr("FUV1"), line.fieldOr("FUV2"), slots));
  return totals;
}

}  // namespace qz::text
