/*
 * Builds the fixed-width texts of product-line cells: blank and padded fields, formatted figures
 * and rates, pack and date texts, and discount and sized cells. Numbers are formatted first and
 * then fitted by NumberField, while texts are cut with Left and padded. TaxCaptions keeps a
 * per-object cache of tax-plan print names, keyed by the trimmed name.
 */
#include "text/documents/line_texts.h"

#include <algorithm>
#include <vector>

#include "base/convert.h"
#include "base/text.h"
#include "text/cells/cell_text.h"
#include "text/page/align.h"
#include "text/page/settings.h"
#include "text/page/utilities.h"

namespace qz::text {

using cells::NumberField;

// A negative width becomes 0, so the size_t cast never receives a negative value.
std::string Blanks(int64_t w) { return std::string(static_cast<size_t>(std::max<int64_t>(0, w)), ' '); }

std::string CutAndPad(std::string_view text, int64_t w) {
  if (w <= 0) return "";
  return AlignLeft(Left(text, static_cast<long>(w)), w);
}

FieldText FigureField(const Value& figure, std::string_view mask, int w) {
  if (figure.isMissing()) return Blanks(w);
  return NumberField(Format(figure.numberOr(0), mask), w);
}

FieldText RateField(const TextContext& ctx, const Value& rate, int w) {
  if (rate.isMissing()) return Blanks(w);
  return NumberField(FormatByDecimalUpto(ctx, Value(rate.numberOr(0))), w);
}

std::string PackText(double pack1, double pack2, std::string_view unitWord, EmptyPack empty) {
  // Only UnitWord returns the unit word whole; with ZeroAndWord, two zero sizes fall through to
  // the next line and print "0" followed by five bytes of the word.
  if (pack1 == 0 && pack2 == 0 && empty == EmptyPack::UnitWord) return std::string(unitWord);
  if (pack2 == 0) return cells::PlainNumber(pack1) + Left(unitWord, 5);
  if (pack1 == 0) return cells::PlainNumber(pack2) + Left(unitWord, 5);
  // For example, pack1 10, pack2 2.5 and unit "Strips" give "10x2.5Str".
  return cells::PlainNumber(pack1) + "x" + cells::PlainNumber(pack2) + Left(unitWord, 3);
}

std::string ExpiryDateMask(const TextRow& layout) {
  std::string mask = Trim(layout.textOr("expdateformat"));
  mask = Replace(mask, "mm", "MM");
  mask = Replace(mask, "YY", "yy");
  return Replace(mask, "DD", "dd");
}

std::string DateText(const Value& date, const std::string& mask) {
  if (!date.isDate()) return "";
  return Format(date, mask.empty() ? "Short Date" : mask);
}

std::string QuantityPackWords(const TextRow& layout, std::string_view packText) {
  if (!FlagIsNotFalse(layout, "qtywithpack")) return "";
  return " x" + CutAndPad(packText, ColumnSettingOr(layout, "packprintsize", 0));
}

void AddLineQuantityCells(TextFrame& f, LineCellJob& job, const LineQuantities& quantities,
                          const QuantityCellForm& form) {
  const QuantityTotals t =
      AddQuantityCells(f.cells, job, f.ctx.layoutRow, f.lines, quantities, form);
  f.doc.quantityTotal += t.quantity;
  f.doc.freeTotal += t.free;
}

FieldText DiscountPercentCell(double percent, bool signedForm, const std::string& zeroLabel) {
  std::string text;
  if (percent != 0) {
    // In the signed form a positive percent is a deduction, so 5 prints "-5.00", while -2 prints
    // "+2.00".
    if (!signedForm) text = Format(percent, "##0.00");
    else if (percent > 0) text = Format(percent, "-#0.00");
    else text = Format(-percent, "+#0.00");
    return NumberField(text, 6);
  }
  // A zero percent: the layout's word for it, a text cut to the field.
  if (!Trim(zeroLabel).empty()) return RightSet(Left(RTrim(zeroLabel), 6), 6);
  return NumberField(Format(0.0, "##0.00"), 6);
}

std::string SizedTextCell(std::string_view text, const Value& size, std::string_view align) {
  const std::optional<double> s = cells::SizeOf(size);
  // A missing size, or any size above 5 other than 6 or 7, gives 9; a size of 5.5, for example,
  // gives 9.
  int w = 9;
  if (s && *s <= 5) w = 5;
  else if (s == 6.0) w = 6;
  else if (s == 7.0) w = 7;
  std::string field = LeftSet(Trim(text), w);
  const std::string a = UCase(align);
  if (a == "R") field = RightSet(Trim(field), w);
  else if (a == "C") field = LeftSet(AlignCenter(field, w), w);
  // Fields of 5 and 6 keep their padding; those of 7 and 9 are trimmed, so right or centre
  // alignment loses its blanks there.
  return w <= 6 ? field : Trim(field);
}

std::string TaxCaptions::caption(TextContext& ctx, const std::string& taxName,
                                 std::string_view proc, int step) {
  const std::string name = Trim(taxName);
  auto hit = known_.find(name);
  if (hit != known_.end()) return hit->second;
  // The name as stored finds the plan; without a print name it prints itself, in text mode.
  std::string caption = ToTextMode(Value(name)).textOrEmpty();
  if (ctx.company) {
    try {
      db::Recordset rs =
          ctx.company->query("select printname from taxplan where taxname=?", {Value(name)});
      if (!rs.eof()) {
        Value printName = ToTextMode(rs.field("printname"));
        // A Null print name keeps the tax name, but a blank one trims to an empty caption.
        if (!printName.isNull()) caption = Trim(printName.textOrEmpty());
      }
    } catch (const std::exception& e) {
      TraceStepError(proc, e, step);
    }
  }
  // The caption is cached even after an exception, so a failing plan is traced only once per
  // object.
  known_.emplace(name, caption);
  return caption;
}

std::string BatchLabelText(const TextRow& layout, const TextRow& line) {
  // A negative size becomes 0, so neither the dash rule nor the cut gets a negative length.
  const int64_t size = std::max<int64_t>(0, ColumnSettingOr(layout, "BatchToPrintNameSize", 0));
  if (UCase(layout.textOr("BatchToPrintalign")) == "U")
    return std::string(static_cast<size_t>(size), '-');
  const std::string batch = Trim(line.textOr("batchtoprint"));
  return batch.empty() ? " " : Left(batch, static_cast<long>(size));
}

}  // namespace qz::text
