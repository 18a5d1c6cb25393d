// The cells of a replace-out product line, in the order they are added: serial (restarting on
// every page), product, maker, pack, cases, batch, scheme (leakage column), dates, MRP, trade
// rate; quantity and free; the single or the two multiple discounts and the tax caption; sale
// rate, net rate, net amount, amount, short, discount and tax amounts, batch label, product code,
// pack invoice; and, when the second layout row belongs to the record, the sizes, the total
// quantity and the MRP total.
//
// Widths: a number that does not fit its field is never cut (text/page/number_field.h); texts
// keep their leftmost characters. A line figure that is Null prints as the field's blanks; in
// the line's arithmetic a Null counts 0.
#include <algorithm>
#include <cmath>

#include "base/convert.h"
#include "base/text.h"
#include "text/cells/cell_text.h"
#include "text/documents/grid_output.h"
#include "text/documents/replace_out_printer.h"
#include "text/page/align.h"
#include "text/page/settings.h"
#include "text/page/utilities.h"

namespace qz::text {

namespace {

using cells::NumberField;
using cells::PlainNumber;

constexpr std::string_view kProc = "PrintReplaceOutDocumentText";

// The sale rate's field: at most 5, then 6 to 9 exactly; any other size leaves the rate as
// formatted (0).
constexpr cells::WidthRung kSaleRateRungs[] = {
    {cells::RungTest::AtMost, 5, 5}, {cells::RungTest::Equal, 6, 6},
    {cells::RungTest::Equal, 7, 7},  {cells::RungTest::Equal, 8, 8},
    {cells::RungTest::Equal, 9, 9},
};
const cells::WidthLadder kSaleRateLadder{kSaleRateRungs, 0};

// A size quantity as general text; a text value unchanged; Null gives "".
std::string SizeText(const Value& v) {
  if (v.isMissing()) return "";
  if (v.isNumber() && !v.isBool()) return CStr(v.toDouble());
  return v.textOrEmpty();
}

}  // namespace

std::string ReplaceOutPrinter::SerialText(int64_t pageProducts) {
  return PlainNumber(static_cast<double>(pageProducts + 1)) + ".";
}

void ReplaceOutPrinter::composeLine(TextFrame& f) {
  f.cells.clear();
  identityCells(f);
  quantityCells(f);
  discountAndTaxCells(f);
  rateAndAmountCells(f);
  sizeAndTotalCells(f);
}

void ReplaceOutPrinter::identityCells(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  const TextRow& row = f.lines;
  LineCells& cells = f.cells;
  auto on = [&](std::string_view flag) { return FlagIsTrue(s, flag); };

  const std::string mfg = Trim(row.textOr("mfg"));
  const std::string maker =
      mfg.empty() ? " " : CutAndPad(mfg, ColumnSettingOr(s, "mfgprintsize", 0));
  const std::string marker =
      on("multimrp") ? mrpMarks.marker(ctx, row.fieldOr("pno1", Value::null()), kProc, 103)
                     : std::string(" ");

  serialCell.reset();
  if (on("sno")) {
    serialCell = cells.size();
    AddOwnCell(cells, CellColumn(s, "snocol"), SerialText(pageProducts));
  }
  if (on("product")) {
    std::string name = row.textOr("product_nm");
    if (FlagIsNotFalse(ctx.parameterRow, "productprintname") &&
        !Trim(row.textOr("prdprintname")).empty())
      name = row.textOr("prdprintname");
    const int64_t w = ColumnSettingOr(s, "productprintsize", 0);
    AddOwnCell(cells, CellColumn(s, "productcol"),
               w <= 0 ? "" : AlignLeft(marker + Left(RTrim(name), static_cast<long>(w - 1)), w));
  }
  batchText = multiDiscount || Trim(row.textOr("batchtoprint")).empty()
                  ? row.textOr("batchno")
                  : row.textOr("batchtoprint");
  if (on("mfg")) AddOwnCell(cells, CellColumn(s, "mfgcol"), maker);
  packText = PackText(row.numberOr("pack1", 0), row.numberOr("pack2", 0), row.textOr("subhead1"),
                      EmptyPack::UnitWord);
  if (on("pack"))
    AddOwnCell(cells, CellColumn(s, "packcol"),
               CutAndPad(packText, ColumnSettingOr(s, "packprintsize", 0)));
  if (on("cases")) {
    // A product without its units per case converts nothing: the cell is empty and the
    // document's cases stay as they are.
    const double units = row.numberOr("quantity", 0) + row.numberOr("freequantity", 0) +
                         row.numberOr("repqty", 0);
    AddOwnCell(cells, CellColumn(s, "casescol"),
               LineCasesText(f.doc, units, row.numberOr("noofcase", 0)));
  }
  if (on("batch"))
    AddOwnCell(cells, CellColumn(s, "batchcol"),
               CutAndPad(batchText, ColumnSettingOr(s, "batchprintsize", 0)));
  const Value scheme = row.fieldOr("scheme", Value::null());
  schemeText = scheme.isMissing() || scheme.textOrEmpty().empty()
                   ? " "
                   : "[" + Trim(scheme.textOrEmpty()) + "]";
  if (on("leakage")) AddOwnCell(cells, CellColumn(s, "leakagecol"), schemeText);
  const std::string mask = ExpiryDateMask(s);
  if (on("expdate"))
    AddOwnCell(cells, CellColumn(s, "expdatecol"), DateText(row.fieldOr("expdate1"), mask));
  if (on("mfgdate"))
    AddOwnCell(cells, CellColumn(s, "mfgdatecol"), DateText(row.fieldOr("mfgdate"), mask));
  if (on("mrp"))
    AddOwnCell(cells, CellColumn(s, "mrpcol"), FigureField(row.fieldOr("mrp"), "######0.00", 7));
  if (on("traderate"))
    AddOwnCell(cells, CellColumn(s, "traderatecol"), RateField(ctx, row.fieldOr("traderate"), 7));
}

void ReplaceOutPrinter::quantityCells(TextFrame& f) {
  // The quantity, free and replacement ("12+3+2R"); code 3 adds the scheme, `qtywithpack` the
  // pack; in code 2 the free cell carries the replacement.
  AddLineQuantityCells(f, *cellJob,
                       {.quantity = f.lines.numberOr("quantity", 0),
                        .free = f.lines.numberOr("freequantity", 0),
                        .replaced = f.lines.numberOr("repqty", 0)},
                       {.number = PlainNumber,
                        .replacedInFreeCell = true,
                        .scheme = schemeText,
                        .withPack = QuantityPackWords(f.ctx.layoutRow, packText)});
}

void ReplaceOutPrinter::discountAndTaxCells(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  const TextRow& row = f.lines;
  LineCells& cells = f.cells;
  auto on = [&](std::string_view flag) { return FlagIsTrue(s, flag); };
  if (on("discountrate")) {
    // The figures are read from the stored text, as the document's discount totals read them.
    const std::string batch = row.storedText("batchtoprint");
    if (multiDiscount && !Trim(batch).empty()) {
      // Two discounts joined by "+": the first at the discount column, the second at the trade
      // discount column; without "+" the one discount.
      const size_t plus = batch.find('+');
      if (plus == std::string::npos) {
        AddOwnCell(cells, CellColumn(s, "discountratecol"), NumberField(Format(Val(batch), "####0.00"), 5));
      } else {
        AddOwnCell(cells, CellColumn(s, "discountratecol"),
                   NumberField(Format(Val(batch.substr(0, plus)), "#####0.00"), 5));
        AddOwnCell(cells, CellColumn(s, "tradediscountcol"),
                   NumberField(Format(Val(batch.substr(plus + 1)), "#####0.00"), 5));
      }
    } else {
      const bool signedForm = FlagIsNotFalse(s, "disalprint");
      // Only the signed form shows the flat-rate word, for a flat product.
      const bool flat = signedForm && on("flatrate") && row.isYes("flat");
      AddOwnCell(cells, CellColumn(s, "discountratecol"),
                 DiscountPercentCell(row.numberOr("discountper", 0), signedForm,
                                     s.textOr(flat ? "flatrateprint" : "netdiscvalue")));
    }
  }
  const std::string caption = taxCaptions.caption(ctx, row.storedText("taxper"), kProc, 105);
  if (on("taxrate"))
    AddOwnCell(cells, CellColumn(s, "taxratecol"),
               SizedTextCell(caption, s.fieldOr("taxprintsize"), s.textOr("taxalign")));
}

void ReplaceOutPrinter::rateAndAmountCells(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  const TextRow& row = f.lines;
  LineCells& cells = f.cells;
  auto on = [&](std::string_view flag) { return FlagIsTrue(s, flag); };
  if (on("salerate")) {
    // The rate, or the original rate when set, unless the layout prints actual rates.
    const Value rate = row.fieldOr("rate", Value::null());
    const Value orgRate = row.fieldOr("orgrate", Value::null());
    const bool original = !(s.numberOr("actualratescheme", 0) > 0) && orgRate.numberOr(0) != 0;
    const Value& base = original ? orgRate : rate;
    FieldText cell;
    if (!ctx.layoutRow2.hasRow()) {
      cell = RateField(ctx, base, 7);
    } else if (!ctx.layout2Counts()) {
      cell = Blanks(7);  // a second layout row of another record sets no rate
    } else {
      double value = base.numberOr(0);
      // Style 2 takes the line discount off, always worked out on the rate.
      if (cells::SizeOf(ctx.layoutRow2.fieldOr("saleratestyle")) == 2.0)
        value -= rate.numberOr(0) / 100 * row.numberOr("discountper", 0);
      const cells::FieldWidth w =
          cells::Choose(kSaleRateLadder, cells::SizeOf(ctx.layoutRow2.fieldOr("SaleRateprintsize")));
      const std::string text = FormatByDecimalUpto(ctx, Value(value));
      if (base.isMissing()) cell = Blanks(w.width);
      else cell = w.width == 0 ? text : NumberField(text, w.width);
    }
    AddOwnCell(cells, CellColumn(s, "saleratecol"), cell);
  }
  if (on("netsalerate"))
    AddOwnCell(cells, CellColumn(s, "netsaleratecol"), RateField(ctx, row.fieldOr("netrate"), 7));
  const Value net = row.fieldOr("NetAmount", Value::null());
  if (on("netsaleamount")) {
    AddOwnCell(cells, CellColumn(s, "netsaleamountcol"), FigureField(net, "########0.00", 9));
    // The net total sums the net amounts as printed, in paise.
    f.doc.netTotal.add(net.numberOr(0));
  }
  const Value amount = row.fieldOr("amount", Value::null());
  const Value discount = row.fieldOr("discount", Value::null());
  if (on("amountrate"))
    AddOwnCell(cells, CellColumn(s, "amountratecol"), FigureField(amount, "########0.00", 9));
  if (on("short")) {
    const Value shortAmount = amount.isMissing() && discount.isMissing()
                                  ? Value::null()
                                  : Value(amount.numberOr(0) - discount.numberOr(0));
    AddOwnCell(cells, CellColumn(s, "shortcol"), FigureField(shortAmount, "########0.00", 9));
  }
  if (on("discountamount"))
    AddOwnCell(cells, CellColumn(s, "discountamountcol"), FigureField(discount, "####0.00", 7));
  if (on("taxamount"))
    AddOwnCell(cells, CellColumn(s, "taxamountcol"), FigureField(row.fieldOr("tax"), "####0.00", 7));
  if (on("batchtoprint"))
    AddOwnCell(cells, CellColumn(s, "batchtoprintcol"), BatchLabelText(s, row));
  if (on("productcode")) {
    const Value pno = row.fieldOr("pno1", Value::null());
    AddOwnCell(cells, CellColumn(s, "ProductCodecol"),
               SizedTextCell(pno.isMissing() ? "" : PlainNumber(pno.numberOr(0)),
                             s.fieldOr("ProductCodeprintsize"), s.textOr("ProductCodealign")));
  }
  if (on("packinv")) AddOwnCell(cells, CellColumn(s, "packinvcol"), Trim(row.textOr("packno")));
}

void ReplaceOutPrinter::sizeAndTotalCells(TextFrame& f) {
  TextContext& ctx = f.ctx;
  if (!ctx.layout2Counts()) return;
  const TextRow& second = ctx.layoutRow2;
  const TextRow& row = f.lines;
  LineCells& cells = f.cells;
  if (second.isYes("Dsize")) {
    // The line takes the first size row of its product that no line has taken; without one it
    // shows no sizes.
    const Value pno = row.fieldOr("pno1", Value::null());
    auto match = std::find_if(sizeRows.begin(), sizeRows.end(), [&](const SizeRow& r) {
      return !r.taken && !pno.isMissing() && !r.product.isMissing() &&
             r.product.numberOr(0) == pno.numberOr(0);
    });
    if (match != sizeRows.end()) {
      match->taken = true;
      int64_t position = ColumnSettingOr(second, "DSizecol", 0);
      int64_t step = ColumnSettingOr(second, "DSizeprintsize", 0);
      if (step == 0) step = 3;
      for (const Value& q : match->quantities) {
        AddOwnCell(cells, static_cast<int16_t>(std::clamp<int64_t>(position, INT16_MIN, INT16_MAX)),
                   SizeText(q));
        position += step;
      }
    }
  }
  const double quantity = row.numberOr("quantity", 0), free = row.numberOr("freequantity", 0);
  if (second.isYes("totqty"))
    AddOwnCell(cells, CellColumn(second, "totqtycol"),
               NumberField(CStr(quantity + free + row.numberOr("repqty", 0)), 7));
  if (second.isYes("MrpTotal")) {
    const Value mrp = row.fieldOr("mrp", Value::null());
    const double units = quantity + (FlagIsNotFalse(second, "MrpTotalwithFree") ? free : 0);
    AddOwnCell(cells, CellColumn(second, "MrpTotalcol"),
               mrp.isMissing() ? Blanks(8)
                               : NumberField(Format(mrp.numberOr(0) * units, "#####0.00"), 8));
  }
}

}  // namespace qz::text
