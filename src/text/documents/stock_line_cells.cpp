// The cells of a stock document's product line, in the order they are added: product (its name
// over several lines when the layout asks), the godowns moved from and to (leakage and pack
// invoice columns), serial (running through the document), maker, pack; cases, batch, dates,
// MRP (or the institution rate when higher), quantity and free; trade rate and sale rate by
// their styles, amount, batch label, product code by its style, and with the layout's second row
// the total quantity, the MRP total, the free amount, the institution rate, the trade amount,
// the godown and the rack.
//
// Widths: a number that does not fit its field is never cut (text/page/number_field.h); texts
// keep their leftmost characters. A line figure that is Null prints as the field's blanks (or
// nothing where the cell has no width); in the line's arithmetic a Null counts 0.
#include <cmath>

#include "base/convert.h"
#include "base/text.h"
#include "text/cells/cell_kinds.h"
#include "text/cells/cell_text.h"
#include "text/documents/grid_output.h"
#include "text/documents/stock_printer.h"
#include "text/page/align.h"
#include "text/page/product_lookups.h"
#include "text/page/settings.h"
#include "text/page/utilities.h"
#include "text/totals/tax_plan.h"

namespace qz::text {

namespace {

using cells::NumberField;
using cells::PlainNumber;

constexpr std::string_view kProc = "PrintStockDocumentText";

// A value of the line as text: numbers in their general form, Null as "".
std::string LineText(const Value& v) {
  if (v.isMissing()) return "";
  if (v.isNumber() && !v.isBool()) return CStr(v.toDouble());
  return v.textOrEmpty();
}

// The lines of a multi-line product name: every line of the text, the one after its last line
// break included; a closing line break adds no empty line.
std::vector<std::string> NameLinesOf(const std::string& name) {
  std::vector<std::string> lines = SplitTextLines(name);
  if (lines.size() > 1 && name.ends_with("\r\n")) lines.pop_back();
  for (std::string& l : lines) l = Trim(l);
  return lines;
}

// The name of a product cell: the mark and the first w - 1 bytes of the name without its
// trailing blanks, padded by AlignLeft to w; "" for a width below 1.
std::string FitProductName(const std::string& mark, const std::string& name, int64_t w) {
  if (w <= 0) return "";
  return AlignLeft(mark + Left(RTrim(name), static_cast<long>(w - 1)), w);
}

// A rate in the field its width code chooses: 5 to 9 right-set; anything else a field of 11
// aligned by the letter (upper-cased, not trimmed; any other letter leaves it left-set).
FieldText RateFit(const std::string& text, const Value& size, const std::string& align) {
  const cells::FieldWidth w = cells::Choose(cells::kRateLadder, cells::SizeOf(size));
  if (w.width != 11) return NumberField(text, w.width);
  if (Trim(text).size() > 11) return TooWideNumber(text, 11);
  const std::string field = LeftSet(text, 11);
  const std::string letter = UCase(align);
  if (letter == "L") return LeftSet(Trim(field), 11);
  if (letter == "R") return RightSet(Trim(field), 11);
  if (letter == "C") return LeftSet(AlignCenter(field, 11), 11);
  return field;
}

// The style, width code and alignment of a rate from the second layout row: the record's own
// row gives them; a row of another record gives style 1 in 7 with `otherAlign`.
struct RateStyle {
  double style;
  Value size;
  std::string align;
};
RateStyle RateStyleOf(const TextContext& ctx, std::string_view style, std::string_view size,
                      std::string_view align, std::string_view otherAlign) {
  if (!ctx.layout2Counts()) return {1, Value(7), std::string(otherAlign)};
  return {cells::SizeOf(ctx.layoutRow2.fieldOr(style)).value_or(0),
          ctx.layoutRow2.fieldOr(size), ctx.layoutRow2.textOr(align)};
}

}  // namespace

void StockPrinter::composeLine(TextFrame& f) {
  f.cells.clear();
  nameLines.clear();
  nameLineIndex = 0;
  firstGroup(f);
  secondGroup(f);
  thirdGroup(f);
}

void StockPrinter::productCell(TextFrame& f, const std::string& marker) {
  const TextContext& ctx = f.ctx;
  const TextRow& row = f.lines;
  const int64_t w = ColumnSettingOr(ctx.layoutRow, "productprintsize", 0);
  const std::string printName = row.textOr("ProductPrintName");
  std::string name = row.textOr("pname");
  if (FlagIsNotFalse(ctx.parameterRow, "productprintname")) {
    if (ctx.layout2Counts() && FlagIsNotFalse(ctx.layoutRow2, "ProductMultiLine")) {
      // The print name over several lines, without the mark; the product name when it has none.
      const std::string printLines = row.linesTextOr("ProductPrintName");
      nameLines = NameLinesOf(Trim(printLines).empty() ? row.linesTextOr("pname") : printLines);
      nextNameLine(f);
      return;
    }
    if (!Trim(printName).empty()) name = printName;
  }
  AddOwnCell(f.cells, CellColumn(ctx.layoutRow, "productcol"), FitProductName(marker, name, w));
}

bool StockPrinter::nextNameLine(TextFrame& f) {
  if (nameLineIndex >= nameLines.size()) return false;
  const TextRow& s = f.ctx.layoutRow;
  // The first line joins the line's other cells; a later line is printed with its name alone.
  if (nameLineIndex > 0) f.cells.clear();
  AddOwnCell(f.cells, CellColumn(s, "productcol"),
             FitProductName("", nameLines[nameLineIndex++],
                            ColumnSettingOr(s, "productprintsize", 0)));
  return true;
}

void StockPrinter::firstGroup(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  const TextRow& row = f.lines;
  LineCells& cells = f.cells;
  auto on = [&](std::string_view flag) { return FlagIsTrue(s, flag); };

  const Value pno = row.fieldOr("pno1", Value::null());
  const std::string marker =
      on("multimrp") ? mrpMarks.marker(ctx, pno, kProc, 103) : std::string(" ");
  if (on("product")) productCell(f, marker);
  const int64_t makerWidth = ColumnSettingOr(s, "mfgprintsize", 0);
  const std::string mfg = Trim(row.textOr("mfg"));
  std::string maker = mfg.empty() ? " " : CutAndPad(mfg, makerWidth);
  if (on("leakage")) AddOwnCell(cells, CellColumn(s, "leakagecol"), LineText(row.fieldOr("fromgno")));
  if (on("packinv")) AddOwnCell(cells, CellColumn(s, "packinvcol"), LineText(row.fieldOr("togno")));
  if (on("sno"))
    AddOwnCell(cells, CellColumn(s, "snocol"),
               PlainNumber(static_cast<double>(f.doc.productSerial + 1)) + ".");
  if (on("mfg")) {
    // The maker of the batch by its latest purchase or transfer-in, unless the layout prints the
    // product's own.
    if (ctx.layoutRow2.numberOr("mfgprintstyle", 0) != 1) {
      const std::string batchMaker =
          Trim(GetMfgBy(ctx, pno, row.storedOr("batchno", Value::null())).textOrEmpty());
      if (!batchMaker.empty()) maker = CutAndPad(batchMaker, makerWidth);
    }
    AddOwnCell(cells, CellColumn(s, "mfgcol"), maker);
  }
  if (on("pack"))
    AddOwnCell(cells, CellColumn(s, "packcol"),
               CutAndPad(PackText(row.numberOr("pack1", 0), row.numberOr("pack2", 0),
                                  row.textOr("subhead1"), EmptyPack::UnitWord),
                         ColumnSettingOr(s, "packprintsize", 0)));
}

void StockPrinter::secondGroup(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  const TextRow& row = f.lines;
  LineCells& cells = f.cells;
  DocumentState& d = f.doc;
  auto on = [&](std::string_view flag) { return FlagIsTrue(s, flag); };
  const double quantity = row.numberOr("quantity", 0), free = row.numberOr("freequantity", 0),
               replaced = row.numberOr("repqty", 0);

  if (on("cases")) {
    // Whole cases and loose units; a negative units per case multiplies. The total takes what
    // the cell shows; a product without its units per case adds none.
    const double units = quantity + free + replaced;
    const Value perCase = row.fieldOr("noofcase", Value::null());
    const double n = perCase.numberOr(0);
    std::string text;
    if (!FlagIsNotFalse(s, "casecalculation"))
      text = n < 0 ? Trim(Format(units * -n, "########0.00")) : WholeAndLooseCases(units, n);
    else
      text = CasesCell(*cellJob, row.fieldOr("pno1", Value::null()), row.fieldOr("packing"),
                       row.fieldOr("unitname"), units, perCase);
    d.casesTotal += CaseCount(units, n);
    AddOwnCell(cells, CellColumn(s, "casescol"), text);
  }
  if (on("batch"))
    AddOwnCell(cells, CellColumn(s, "batchcol"),
               CutAndPad(row.textOr("batchno"), ColumnSettingOr(s, "batchprintsize", 0)));
  const std::string mask = ExpiryDateMask(s);
  if (on("expdate")) AddOwnCell(cells, CellColumn(s, "expdatecol"), DateText(row.fieldOr("exp"), mask));
  if (on("mfgdate"))
    AddOwnCell(cells, CellColumn(s, "mfgdatecol"), DateText(row.fieldOr("mfgdate"), mask));
  if (on("mrp")) {
    // The institution rate when the layout asks for the higher of the two.
    Value mrp = row.fieldOr("mrp", Value::null());
    const double instRate = row.numberOr("instrate", 0);
    if (ctx.layout2Counts() && cells::SizeOf(ctx.layoutRow2.fieldOr("mrpstyle")) == 2.0 &&
        instRate > mrp.numberOr(0))
      mrp = Value(instRate);
    AddOwnCell(cells, CellColumn(s, "mrpcol"), FigureField(mrp, "######0.00", 7));
  }

  // Quantity, free and (but in 13 columns) replacement ("10+2+1R"), with the unit word after
  // the field when the layout asks.
  AddLineQuantityCells(f, *cellJob, {.quantity = quantity, .free = free, .replaced = replaced},
                       {.number = CStr,
                        .wideJoined = true,
                        .withPack = FlagIsNotFalse(s, "qtywithpack")
                                        ? " " + row.textOr("subhead1")
                                        : ""});
}

void StockPrinter::thirdGroup(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  const TextRow& row = f.lines;
  LineCells& cells = f.cells;
  auto on = [&](std::string_view flag) { return FlagIsTrue(s, flag); };
  const double quantity = row.numberOr("quantity", 0), discount = row.numberOr("discountper", 0);
  const Value rate = row.fieldOr("rate", Value::null());
  PlanLine line{.rate = rate.numberOr(0),
                .mrp = row.numberOr("mrp", 0),
                .quantity = quantity,
                .free = row.numberOr("freequantity", 0),
                .discountPer = static_cast<float>(discount),
                .taxName = row.storedText("taxper")};
  const bool secondRow = ctx.layoutRow2.hasRow();

  if (on("traderate")) {
    // The line's trade rate, else its batch's.
    Value trade = row.fieldOr("traderate", Value::null());
    if (trade.isMissing()) trade = row.fieldOr("stocktraderate", Value::null());
    FieldText cell;
    if (!secondRow) {
      cell = trade.isMissing() ? "" : FormatByDecimalUpto(ctx, Value(trade.numberOr(0)));
    } else {
      const RateStyle style =
          RateStyleOf(ctx, "traderatestyle", "tradeRateprintsize", "tradeRatealign", "R");
      double value = trade.numberOr(0);
      if (style.style == 2) {
        value -= value / 100 * discount;
      } else if (style.style == 3 && quantity != 0) {
        // The trade rate with the tax per unit of the line's plan.
        value += TaxByTaxPlanForAccount(ctx, line).value_or(0) / quantity;
      }
      cell = trade.isMissing() ? RateFit("", style.size, style.align)
                               : RateFit(FormatByDecimalUpto(ctx, Value(value)), style.size,
                                         style.align);
    }
    AddOwnCell(cells, CellColumn(s, "traderatecol"), cell);
  }
  if (on("salerate")) {
    // The rate, or the original rate when set, unless the layout prints actual rates.
    const Value orgRate = row.fieldOr("orgrate", Value::null());
    const bool original = !(s.numberOr("actualratescheme", 0) > 0) && orgRate.numberOr(0) != 0;
    const Value& base = original ? orgRate : rate;
    FieldText cell;
    if (!secondRow) {
      cell = RateField(ctx, base, 7);
    } else {
      const RateStyle style =
          RateStyleOf(ctx, "saleratestyle", "SaleRateprintsize", "SaleRatealign", "L");
      double value = base.numberOr(0);
      // Style 2 takes the line discount off, always worked out on the rate.
      if (style.style == 2) value -= rate.numberOr(0) / 100 * discount;
      cell = base.isMissing()
                 ? RateFit("", style.size, style.align)
                 : RateFit(FormatByDecimalUpto(ctx, Value(value)), style.size, style.align);
    }
    AddOwnCell(cells, CellColumn(s, "saleratecol"), cell);
  }
  const Value amount = row.fieldOr("amount", Value::null());
  // The net total of a stock document is the sum of its line amounts, in paise; the page total
  // carries the amounts too.
  f.doc.netTotal.add(amount.numberOr(0));
  f.block.carried = PageTotalAmount(s, amount.numberOr(0), amount.numberOr(0), amount.numberOr(0));
  if (on("amountrate"))
    AddOwnCell(cells, CellColumn(s, "amountratecol"), FigureField(amount, "########0.00", 9));
  if (on("batchtoprint"))
    AddOwnCell(cells, CellColumn(s, "batchtoprintcol"), BatchLabelText(s, row));
  if (on("productcode")) {
    // By the code style of the second row (whatever its record): the product number, the
    // product's code, or none.
    const std::optional<double> style =
        secondRow ? cells::SizeOf(ctx.layoutRow2.fieldOr("productcodeStyle")) : 1.0;
    std::string code;
    if (style && *style <= 1) code = Trim(LineText(row.fieldOr("pno1")));
    else if (style == 2.0) code = LineText(row.fieldOr("pno"));
    AddOwnCell(cells, CellColumn(s, "ProductCodecol"),
               AlignText(Value(code), s.numberOr("ProductCodeprintsize", 0),
                         s.textOr("ProductCodealign")));
  }
  if (!ctx.layout2Counts()) return;
  const TextRow& second = ctx.layoutRow2;
  const db::Recordset& rs = f.lines.recordset();
  if (second.isYes("totqty")) AddLineCell(*cellJob, rs, cells, "totqty", Value(""));
  if (cells::SizeOf(second.fieldOr("MrpTotalSTYLE")) == 2.0) {
    if (second.isYes("mrptotal")) AddLineCell(*cellJob, rs, cells, "mrptotal", Value(""));
  } else if (second.isYes("MrpTotal")) {
    // The amount the line's plan taxes last.
    AddOwnCell(cells, CellColumn(second, "MrpTotalcol"),
               NumberField(Format(TaxByTaxPlan(ctx, line).value_or(0), "#####0.00"), 8));
  }
  if (second.isYes("freeamt")) AddLineCell(*cellJob, rs, cells, "FreeAmt", Value(""));
  if (second.isYes("instrate")) AddLineCell(*cellJob, rs, cells, "InstRate", Value(""));
  if (second.isYes("trateamount")) AddLineCell(*cellJob, rs, cells, "TRateAmount", Value(""));
  if (second.isYes("Godown")) AddLineCell(*cellJob, rs, cells, "Godown", Value(""));
  if (second.isYes("RACK")) AddLineCell(*cellJob, rs, cells, "RACK", Value(""));
}

}  // namespace qz::text
