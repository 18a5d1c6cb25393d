// The cells of a purchase, transfer-in or challan product line, in the order they are added:
// product, serial, maker, pack, cases, batch, leakage, short, dates, MRP, trade rate; quantity
// and free; discount and tax rate; rate, net rate, net amount, amount, discount and tax amounts;
// batch label, product code, pack quantity; and, when the layout's second row belongs to the
// record, the GST cells, the sizes, the total quantity, the MRP total, the free amount, the
// godown and the excise.
//
// Widths: a number that does not fit its field is never cut (it is formatted first, then fitted:
// text/page/number_field.h); texts (names, batches, codes, labels) keep their leftmost
// characters. A line figure that is Null prints as the field's blanks; in the line's arithmetic
// a Null counts 0.
#include <algorithm>
#include <cmath>

#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/cells/cell_kinds.h"
#include "text/cells/cell_text.h"
#include "text/documents/grid_output.h"
#include "text/documents/line_texts.h"
#include "text/documents/purchase_printer.h"
#include "text/page/align.h"
#include "text/page/settings.h"
#include "text/page/utilities.h"
#include "text/totals/tax_plan.h"

namespace qz::text {

namespace {

using cells::NumberField;
using cells::Place;
using cells::PlainNumber;
using RungTest = cells::RungTest;

constexpr std::string_view kProc = "PrintPurchaseDocumentText";

// The pack quantity: the field and the mask by its size.
constexpr cells::WidthRung kPackQtyRungs[] = {
    {RungTest::AtMost, 5, 5, "####0.00"},
    {RungTest::Equal, 6, 6, "####0.00"},
    {RungTest::Equal, 7, 7, "#####0.00"},
};
const cells::WidthLadder kPackQtyLadder{kPackQtyRungs, 9, "######0.00"};
// The rate: 5 at most, 6 to 9 exactly; any other size leaves the rate unpadded (0).
constexpr cells::WidthRung kRateRungs[] = {
    {RungTest::AtMost, 5, 5}, {RungTest::Equal, 6, 6}, {RungTest::Equal, 7, 7},
    {RungTest::Equal, 8, 8},  {RungTest::Equal, 9, 9},
};
const cells::WidthLadder kRateLadder{kRateRungs, 0};
// The tax rate and product code fields: 5 at most, 6, 7, otherwise 9.
const cells::WidthLadder& kCodeLadder = cells::kReplacementLadder;
// The free amount: 5 "#0.00", 6 "##0.00", 7 "###0.00", otherwise 9 "######0.00".
const cells::WidthLadder& kFreeAmountLadder = cells::kAmountLadder;

// The GST cells of the second layout row, in their order.
constexpr std::string_view kGstKeywords[] = {"SGST_TAXPER", "IGST_TAXPER", "CGST_TAXPER",
                                             "TAXABLE_AMT", "PRODUCT_HSN", "SGST_TAX",
                                             "IGST_TAX",    "CGST_TAX"};

// The field width a size setting chooses on a ladder.
cells::FieldWidth Width(const TextRow& s, std::string_view size, const cells::WidthLadder& l) {
  return cells::Choose(l, cells::SizeOf(s.fieldOr(size)));
}

// A line figure in a mask, right-set in w; the blanks of the field when the figure is Null.
FieldText FigureCell(const TextRow& row, std::string_view field, std::string_view mask, int w) {
  Value v = row.fieldOr(field, Value::null());
  if (v.isMissing()) return Blanks(w);
  return NumberField(Format(v.numberOr(0), mask), w);
}

// A field of w by an alignment letter (upper-cased, not trimmed): "L" the trimmed text left,
// "R" right, "C" centred; any other letter leaves the field as it is (left-set).
std::string AlignField(const std::string& field, int w, const std::string& letter) {
  if (letter == "L") return LeftSet(Trim(field), w);
  if (letter == "R") return RightSet(Trim(field), w);
  if (letter == "C") return LeftSet(AlignCenter(field, w), w);
  return field;
}

// The pack of the product: pack1 x pack2 and the unit's first sub-head.
std::string PackText(const TextRow& row) {
  const double p1 = row.numberOr("pack1", 0), p2 = row.numberOr("pack2", 0);
  const std::string sub = row.textOr("subhead1");
  if (p1 == 0 && p2 == 0) return sub;
  if (p2 == 0) return PlainNumber(p1) + Left(sub, 5);
  if (p1 == 0) return PlainNumber(p2) + Left(sub, 5);
  return PlainNumber(p1) + "x" + PlainNumber(p2) + Left(sub, 3);
}

// The date mask of the expiry and manufacturing-date cells.
std::string ExpiryMask(const TextRow& s) {
  std::string mask = Trim(s.textOr("expdateformat"));
  mask = Replace(mask, "mm", "MM");
  mask = Replace(mask, "YY", "yy");
  return Replace(mask, "DD", "dd");
}

std::string DateCell(const Value& date, const std::string& mask) {
  if (!date.isDate()) return "";
  return Format(date, mask.empty() ? "Short Date" : mask);
}

}  // namespace

std::string PurchasePrinter::mrpMarker(TextFrame& f) {
  return mrpMarks.marker(f.ctx, f.lines.fieldOr("pno1", Value::null()), kProc, 104);
}

std::string PurchasePrinter::taxPrintName(TextFrame& f, const std::string& taxName) {
  auto hit = printNames.find(taxName);
  if (hit != printNames.end()) return hit->second;
  // The name as stored finds the plan; without a print name it prints itself, in text mode.
  std::string name = ToTextMode(Value(taxName)).textOrEmpty();
  try {
    // The first plan row in its own order gives the print name.
    db::Recordset rs = f.ctx.company->query(
        "select printname from taxplan where taxname=? order by orderby", {Value(taxName)});
    if (!rs.eof()) {
      std::string printName = ToTextMode(rs.field("printname")).textOrEmpty();
      if (!Trim(printName).empty()) name = Trim(printName);
    }
  } catch (const std::exception& e) {
    TraceStepError(kProc, e, 106);
  }
  printNames.emplace(taxName, name);
  return name;
}

void PurchasePrinter::productCell(TextFrame& f, const std::string& marker) {
  const TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  const TextRow& row = f.lines;
  const int64_t width = ColumnSettingOr(s, "productprintsize", 0);
  auto single = [&](const std::string& name) {
    std::string text =
        width <= 0 ? ""
                   : AlignLeft(marker + Left(RTrim(name), static_cast<long>(width - 1)), width);
    AddOwnCell(f.cells, CellColumn(s, "productcol"), text);
  };
  const std::string printName = row.textOr("ProductPrintName");
  const bool hasPrintName = !Trim(printName).empty();
  if (!FlagIsNotFalse(ctx.parameterRow, "productprintname"))
    return single(row.textOr("product_nm"));
  // Without a second layout row the product prints under its print name all the same.
  if (!ctx.layoutRow2.hasRow()) return single(hasPrintName ? printName : row.textOr("product_nm"));
  if (ctx.layoutRow.textOr("recordname") != ctx.layoutRow2.textOr("recordname"))
    return single(hasPrintName ? printName : row.textOr("pname"));
  if (!ctx.layoutRow2.isYes("ProductMultiLine"))
    return single(hasPrintName ? printName : row.textOr("product_nm"));
  // The name over several lines: the first here, the others on lines of their own.
  nameLines = SplitTextLines(printName.empty() ? row.linesTextOr("product_nm")
                                                : row.linesTextOr("ProductPrintName"));
  nameLineIndex = 0;
  nextNameLine(f);
}

bool PurchasePrinter::nextNameLine(TextFrame& f) {
  if (nameLineIndex >= nameLines.size()) return false;
  const TextRow& s = f.ctx.layoutRow;
  const int64_t width = ColumnSettingOr(s, "productprintsize", 0);
  // The first line joins the line's other cells; a later line is printed with its name alone.
  if (nameLineIndex > 0) f.cells.clear();
  const std::string& line = nameLines[nameLineIndex++];
  std::string text =
      width <= 0 ? "" : AlignLeft(Left(RTrim(line), static_cast<long>(width - 1)), width);
  AddOwnCell(f.cells, CellColumn(s, "productcol"), text);
  return true;
}

void PurchasePrinter::composeLine(TextFrame& f) {
  f.cells.clear();
  nameLines.clear();
  nameLineIndex = 0;
  firstCells(f);
  quantityCells(f);
  discountAndTaxCells(f);
  rateAndAmountCells(f);
  codeAndPackCells(f);
  // The second layout row's cells, when the row is the record's own (its name as stored).
  const TextContext& ctx = f.ctx;
  if (ctx.layoutRow2.hasRow() &&
      ctx.layoutRow.textOr("recordname") == ctx.layoutRow2.textOr("recordname"))
    secondRowCells(f);
  // What the line adds to the running page total.
  const TextRow& row = f.lines;
  const double amount = row.numberOr("total", 0);
  f.block.carried = PageTotalAmount(ctx.layoutRow, amount, row.numberOr("NetAmount", 0),
                                    amount - row.numberOr("discount", 0));
}

void PurchasePrinter::firstCells(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  const TextRow& row = f.lines;
  LineCells& cells = f.cells;
  auto on = [&](std::string_view flag) { return FlagIsTrue(s, flag); };

  const std::string marker = on("multimrp") ? mrpMarker(f) : std::string(" ");
  if (on("product")) productCell(f, marker);
  const std::string mfg = Trim(row.textOr("mfg"));
  const std::string maker =
      mfg.empty() ? " " : CutAndPad(mfg, ColumnSettingOr(s, "mfgprintsize", 0));
  if (on("sno"))
    AddOwnCell(cells, CellColumn(s, "snocol"),
               LTrim(Str(static_cast<double>(f.doc.productSerial + 1))) + ".");
  packText = PackText(row);
  if (on("mfg")) AddOwnCell(cells, CellColumn(s, "mfgcol"), maker);
  if (on("pack"))
    AddOwnCell(cells, CellColumn(s, "packcol"),
               CutAndPad(packText, ColumnSettingOr(s, "packprintsize", 0)));
  if (on("cases")) {
    // Cases of the billed, free and replaced quantity; a product without its units per case
    // converts nothing (the cell is empty and the document's cases stay as they are).
    const double units =
        row.numberOr("qtybilled", 0) + row.numberOr("qtyfree", 0) + row.numberOr("qtyrepl", 0);
    AddOwnCell(cells, CellColumn(s, "casescol"),
               LineCasesText(f.doc, units, row.numberOr("noofcase", 0)));
  }
  if (on("batch"))
    AddOwnCell(cells, CellColumn(s, "batchcol"),
               CutAndPad(row.textOr("batchno"), ColumnSettingOr(s, "batchprintsize", 0)));
  if (on("leakage"))
    AddOwnCell(cells, CellColumn(s, "leakagecol"), RightSet(Trim(row.textOr("leakage")), 5));
  if (on("short")) {
    Value shortage = row.fieldOr("short", Value::null());
    AddOwnCell(
        cells, CellColumn(s, "shortcol"),
        shortage.isMissing() ? Blanks(5) : NumberField(PlainNumber(shortage.numberOr(0)), 5));
  }
  const std::string mask = ExpiryMask(s);
  if (on("expdate"))
    AddOwnCell(cells, CellColumn(s, "expdatecol"), DateCell(row.fieldOr("s_expdate"), mask));
  if (on("mfgdate"))
    AddOwnCell(cells, CellColumn(s, "mfgdatecol"), DateCell(row.fieldOr("smfgdt"), mask));
  if (on("mrp")) AddOwnCell(cells, CellColumn(s, "mrpcol"), FigureCell(row, "mrp", "######0.00", 7));
  if (on("traderate")) {
    Value rate = row.fieldOr("traderate", Value::null());
    AddOwnCell(cells, CellColumn(s, "traderatecol"),
               rate.isMissing()
                   ? Blanks(7)
                   : NumberField(FormatByDecimalUpto(ctx, Value(rate.numberOr(0))), 7));
  }
}

void PurchasePrinter::quantityCells(TextFrame& f) {
  // Billed and free ("12+3"), in 13 when `qtysize` is 13, else with the pack under `qtywithpack`.
  AddLineQuantityCells(
      f, *cellJob,
      {.quantity = f.lines.numberOr("qtybilled", 0), .free = f.lines.numberOr("qtyfree", 0)},
      {.number = PlainNumber,
       .wideJoined = true,
       .withPack = QuantityPackWords(f.ctx.layoutRow, packText)});
}

void PurchasePrinter::discountAndTaxCells(TextFrame& f) {
  const TextRow& s = f.ctx.layoutRow;
  const TextRow& row = f.lines;
  LineCells& cells = f.cells;
  auto on = [&](std::string_view flag) { return FlagIsTrue(s, flag); };
  if (on("discountrate")) {
    const double p = row.numberOr("discountper", 0);
    // The percent, signed by the layout ("-" before a discount, "+" before an addition), or for
    // a line without discount the layout's label for it when the label is not blank.
    std::string text = Format(p, "##0.00");
    bool number = true;
    if (!FlagIsNotFalse(s, "disalprint")) {
    } else if (p > 0) {
      text = Format(p, "-#0.00");
    } else if (p < 0) {
      text = Format(-p, "+#0.00");
    } else {
      const bool flat = on("flatrate") && row.isYes("flat");
      const std::string label = s.textOr(flat ? "flatrateprint" : "netdiscvalue");
      if (!Trim(label).empty()) {
        text = RTrim(label);
        number = false;
      }
    }
    AddOwnCell(cells, CellColumn(s, "discountratecol"),
               number ? NumberField(text, 6) : RightSet(text, 6));
  }
  const std::string taxText = taxPrintName(f, Trim(row.storedText("taxper")));
  if (on("taxrate")) {
    const int w = Width(s, "taxprintsize", kCodeLadder).width;
    const std::string field = AlignField(LeftSet(taxText, w), w, UCase(s.textOr("taxalign")));
    AddOwnCell(cells, CellColumn(s, "taxratecol"), w <= 6 ? field : Trim(field));
  }
}

void PurchasePrinter::rateAndAmountCells(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  const TextRow& row = f.lines;
  LineCells& cells = f.cells;
  auto on = [&](std::string_view flag) { return FlagIsTrue(s, flag); };
  const Value purchaseRate = row.fieldOr("purchaserate", Value::null());
  if (on("salerate")) {
    FieldText cell;
    if (!ctx.layout2Counts()) {
      // No second layout row of the record: the purchase rate in 7.
      cell = purchaseRate.isMissing() ? Blanks(7)
                                      : NumberField(FormatByDecimalUpto(ctx, purchaseRate), 7);
    } else {
      const double rate = purchaseRate.numberOr(0), actual = row.numberOr("actualrate", 0);
      const bool useActual = !(s.numberOr("actualratescheme", 0) > 0) && actual != 0;
      const Value& base = useActual ? row.fieldOr("actualrate") : purchaseRate;
      double value = useActual ? actual : rate;
      // The line discount is always taken off the purchase rate.
      if (cells::SizeOf(ctx.layoutRow2.fieldOr("saleratestyle")) == 2.0)
        value -= rate / 100 * row.numberOr("discountper", 0);
      const cells::FieldWidth w = Width(ctx.layoutRow2, "SaleRateprintsize", kRateLadder);
      std::string text = FormatByDecimalUpto(ctx, Value(value));
      if (base.isMissing())
        cell = Blanks(w.width);
      else
        cell = w.width == 0 ? text : NumberField(text, w.width);
    }
    AddOwnCell(cells, CellColumn(s, "saleratecol"), cell);
  }
  if (on("netsalerate")) {
    Value netRate = row.fieldOr("netrate", Value::null());
    AddOwnCell(cells, CellColumn(s, "netsaleratecol"),
               netRate.isMissing() ? Blanks(7) : NumberField(FormatByDecimalUpto(ctx, netRate), 7));
  }
  // The net total sums the line net amounts rounded to paise, while the net amount is shown.
  if (on("netsaleamount")) {
    AddOwnCell(cells, CellColumn(s, "netsaleamountcol"),
               FigureCell(row, "NetAmount", "########0.00", 9));
    f.doc.netTotal.add(row.numberOr("NetAmount", 0));
  }
  if (on("amountrate"))
    AddOwnCell(cells, CellColumn(s, "amountratecol"), FigureCell(row, "total", "########0.00", 9));
  if (on("discountamount"))
    AddOwnCell(cells, CellColumn(s, "discountamountcol"), FigureCell(row, "discount", "####0.00", 7));
  if (on("taxamount"))
    AddOwnCell(cells, CellColumn(s, "taxamountcol"), FigureCell(row, "tax", "####0.00", 7));
}

void PurchasePrinter::codeAndPackCells(TextFrame& f) {
  const TextRow& s = f.ctx.layoutRow;
  const TextRow& row = f.lines;
  LineCells& cells = f.cells;
  auto on = [&](std::string_view flag) { return FlagIsTrue(s, flag); };
  if (on("batchtoprint")) {
    const int64_t size = std::max<int64_t>(0, ColumnSettingOr(s, "BatchToPrintNameSize", 0));
    std::string text;
    if (UCase(s.textOr("BatchToPrintalign")) == "U") {
      text = std::string(static_cast<size_t>(size), '_');
    } else {
      const std::string batch = Trim(row.textOr("batchtoprint"));
      text = batch.empty() ? " " : Left(batch, static_cast<long>(size));
    }
    AddOwnCell(cells, CellColumn(s, "batchtoprintcol"), text);
  }
  if (on("productcode")) {
    Value pno = row.fieldOr("pno1", Value::null());
    const int w = Width(s, "ProductCodeprintsize", kCodeLadder).width;
    const std::string code = pno.isMissing() ? "" : PlainNumber(pno.numberOr(0));
    const std::string field = AlignField(LeftSet(code, w), w, UCase(s.textOr("ProductCodealign")));
    AddOwnCell(cells, CellColumn(s, "ProductCodecol"), w <= 6 ? field : Trim(field));
  }
  if (on("PackQty")) {
    // Formatted first, then fitted; the cell has no blanks.
    const cells::FieldWidth w = Width(s, "PackQtyprintsize", kPackQtyLadder);
    Value rate = row.fieldOr("salerate", Value::null());
    const std::string text = rate.isMissing() ? "" : Format(rate.numberOr(0), w.mask);
    AddOwnCell(cells, CellColumn(s, "PackQtycol"),
               static_cast<int>(text.size()) > w.width ? TooWideNumber(text, w.width)
                                                       : FieldText(text));
  }
}

void PurchasePrinter::secondRowCells(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& second = ctx.layoutRow2;
  const TextRow& row = f.lines;
  const db::Recordset& rs = f.lines.recordset();
  LineCells& cells = f.cells;
  auto on = [&](std::string_view flag) { return second.isYes(flag); };
  for (std::string_view keyword : kGstKeywords)
    if (on(keyword)) AddLineCell(*cellJob, rs, cells, keyword, Value(""));
  sizeRows.addCells(cells, second, row.fieldOr("pno1", Value::null()));
  const double billed = row.numberOr("qtybilled", 0), free = row.numberOr("qtyfree", 0);
  if (on("totqty"))
    AddOwnCell(cells, CellColumn(second, "totqtycol"),
               NumberField(CStr(billed + free + row.numberOr("qtyrepl", 0)), 7));
  const double rate = row.numberOr("purchaserate", 0), mrp = row.numberOr("mrp", 0);
  if (on("MrpTotal")) {
    // The tax-plan amount of the line; a plan without rows gives 0.
    PlanLine line{.rate = rate,
                  .mrp = mrp,
                  .quantity = billed,
                  .free = free,
                  .discountPer = static_cast<float>(row.numberOr("discountper", 0)),
                  .taxName = row.storedText("taxper")};
    const double amount = TaxByTaxPlan(ctx, line).value_or(0);
    AddOwnCell(cells, CellColumn(second, "MrpTotalcol"), NumberField(Format(amount, "#####0.00"), 8));
  }
  if (on("FreeAmt")) {
    // The free goods at the purchase rate (type 1) or at the MRP (type 2).
    const std::optional<double> type = cells::SizeOf(second.fieldOr("FreeAmtType"));
    const double amount = type == 1 ? free * rate : type == 2 ? free * mrp : 0;
    const cells::FieldWidth w = Width(second, "FreeAmtprintsize", kFreeAmountLadder);
    AddOwnCell(cells, CellColumn(second, "FreeAmtcol"), NumberField(Format(amount, w.mask), w.width));
  }
  if (on("Godown")) {
    const int64_t size = std::max<int64_t>(0, ColumnSettingOr(second, "godownprintsize", 0));
    AddOwnCell(cells, CellColumn(second, "GodownCol"),
               Left(row.textOr("godownname"), static_cast<long>(size)));
  }
  if (on("excise")) AddLineCell(*cellJob, rs, cells, "excise", Value(""));
}

}  // namespace qz::text
