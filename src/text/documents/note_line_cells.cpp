// The cells of a credit note, debit note or replace-in product line, in the order they are added:
// product, serial, maker, pack, cases, batch, leakage (the scheme), expiry and manufacturing
// dates, MRP, trade rate; quantity and free by the layout's quantity code; the discount or the
// two discounts; tax caption, return invoice date and number, sale rate, net rate, net amount,
// amount; return reason, discount and tax amounts, batch text, product code; and, when the
// layout's second row belongs to the record, the GST cells, the sizes, the total quantity, the
// MRP total, the institution rate and the free-goods amount.
//
// Widths: a number that does not fit its field is never cut (formatted first, then fitted:
// text/page/number_field.h); texts (names, batches, codes, dates) keep their leftmost
// characters. A line figure that is Null prints as the field's blanks; in the line's arithmetic
// a Null counts 0.
#include <algorithm>

#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "text/cells/cell_kinds.h"
#include "text/cells/cell_text.h"
#include "text/documents/grid_output.h"
#include "text/documents/note_printer.h"
#include "text/page/align.h"
#include "text/page/settings.h"
#include "text/page/utilities.h"
#include "text/totals/tax_plan.h"

namespace qz::text {

namespace {

using cells::NumberField;
using cells::PlainNumber;
using RungTest = cells::RungTest;

constexpr std::string_view kProc = "PrintNoteDocumentText";

// The sale rate of a layout whose second row belongs to the record: 5 at most, 6 to 9 exactly;
// any other size leaves the rate unpadded (0).
constexpr cells::WidthRung kSaleRateRungs[] = {
    {RungTest::AtMost, 5, 5}, {RungTest::Equal, 6, 6}, {RungTest::Equal, 7, 7},
    {RungTest::Equal, 8, 8},  {RungTest::Equal, 9, 9},
};
const cells::WidthLadder kSaleRateLadder{kSaleRateRungs, 0};

// The GST cells of the second layout row, in their order.
constexpr std::string_view kGstKeywords[] = {"SGST_TAXPER", "IGST_TAXPER", "CGST_TAXPER",
                                             "TAXABLE_AMT", "PRODUCT_HSN", "SGST_TAX",
                                             "IGST_TAX",    "CGST_TAX"};

// The return reason of a line's status (exact letter); "F" is the kind's own word.
struct ReturnReason {
  std::string_view status;
  std::string_view word;
};
constexpr ReturnReason kReasons[] = {
    {"B", "Breakage"}, {"E", "Expired"}, {"P", "Price Diff."}};

}  // namespace

void NotePrinter::productCell(TextFrame& f, const std::string& marker) {
  const TextContext& ctx = f.ctx;
  const TextRow& row = f.lines;
  const int64_t width = ColumnSettingOr(ctx.layoutRow, "productprintsize", 0);
  auto single = [&](const std::string& name) {
    AddOwnCell(f.cells, CellColumn(ctx.layoutRow, "productcol"),
               width <= 0 ? std::string()
                          : AlignLeft(marker + Left(RTrim(name), static_cast<long>(width - 1)),
                                      width));
  };
  const std::string pname = row.textOr("pname");
  const std::string printName = row.textOr("ProductPrintName");
  const std::string named = Trim(printName).empty() ? pname : printName;
  if (!FlagIsNotFalse(ctx.parameterRow, "productprintname")) return single(pname);
  if (!ctx.layoutRow2.hasRow()) return single(pname);
  if (ctx.layoutRow.textOr("recordname") != ctx.layoutRow2.textOr("recordname"))
    return single(named);
  if (!FlagIsNotFalse(ctx.layoutRow2, "ProductMultiLine")) return single(named);
  // The print name over several lines: the first here, the others on lines of their own.
  nameLines = SplitTextLines(printName.empty() ? row.linesTextOr("pname")
                                                : row.linesTextOr("ProductPrintName"));
  nameLineIndex = 0;
  nextNameLine(f);
}

bool NotePrinter::nextNameLine(TextFrame& f) {
  if (nameLineIndex >= nameLines.size()) return false;
  const TextRow& s = f.ctx.layoutRow;
  const int64_t width = ColumnSettingOr(s, "productprintsize", 0);
  // The first line joins the line's other cells; a later line is printed with its name alone.
  if (nameLineIndex > 0) f.cells.clear();
  const std::string& line = nameLines[nameLineIndex++];
  AddOwnCell(f.cells, CellColumn(s, "productcol"),
             width <= 0 ? std::string()
                        : AlignLeft(Left(RTrim(line), static_cast<long>(width - 1)), width));
  return true;
}

void NotePrinter::composeLine(TextFrame& f) {
  f.cells.clear();
  nameLines.clear();
  nameLineIndex = 0;
  nameAndFirstCells(f);
  quantityCells(f);
  discountCells(f);
  taxAndRateCells(f);
  reasonAndCodeCells(f);
  if (f.ctx.layout2Counts()) secondRowCells(f);
}

void NotePrinter::nameAndFirstCells(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  const TextRow& row = f.lines;
  LineCells& cells = f.cells;
  auto on = [&](std::string_view flag) { return FlagIsTrue(s, flag); };

  const std::string marker =
      on("multimrp") ? mrpMarks.marker(ctx, row.fieldOr("pno1", Value::null()), kProc, 104)
                     : std::string(" ");
  if (on("product")) productCell(f, marker);

  // The values of the line the cells share.
  const std::string maker = Trim(row.textOr("mfg"));
  const Value stockExpiry = row.fieldOr("sexpdate", Value::null());
  const Value expiry = stockExpiry.isNull() ? row.fieldOr("expdate", Value::null()) : stockExpiry;
  const std::string batchToPrint = row.textOr("batchtoprint");
  const std::string batch = !ctx.parameterRow.isYes("Multidiscount") && !Trim(batchToPrint).empty()
                                ? batchToPrint
                                : row.textOr("batchno");
  const Value mrp = Val(row.textOr("orgmrp")) != 0 ? row.fieldOr("orgmrp") : row.fieldOr("mrp");
  packText = PackText(row.numberOr("pack1", 0), row.numberOr("pack2", 0), row.textOr("subhead1"),
                      EmptyPack::UnitWord);
  const std::string scheme = row.textOr("scheme");
  schemeText = scheme.empty() ? " " : "[" + Trim(scheme) + "]";

  if (on("sno"))
    AddOwnCell(cells, CellColumn(s, "snocol"),
               PlainNumber(static_cast<double>(f.doc.productSerial + 1)) + ".");
  if (on("mfg"))
    AddOwnCell(cells, CellColumn(s, "mfgcol"),
               maker.empty() ? " " : CutAndPad(maker, ColumnSettingOr(s, "mfgprintsize", 0)));
  if (on("pack"))
    AddOwnCell(cells, CellColumn(s, "packcol"),
               CutAndPad(packText, ColumnSettingOr(s, "packprintsize", 0)));
  if (on("cases")) {
    // Cases of the quantity and the free quantity; a product without its units per case
    // converts nothing (the cell is empty and the note's cases stay as they are).
    const double units = row.numberOr("quantity", 0) + row.numberOr("quantityfree", 0);
    AddOwnCell(cells, CellColumn(s, "casescol"),
               LineCasesText(f.doc, units, row.numberOr("noofcase", 0)));
  }
  if (on("batch"))
    AddOwnCell(cells, CellColumn(s, "batchcol"),
               CutAndPad(batch, ColumnSettingOr(s, "batchprintsize", 0)));
  if (on("leakage")) AddOwnCell(cells, CellColumn(s, "leakagecol"), schemeText);
  const std::string mask = ExpiryDateMask(s);
  if (on("expdate") && expiry.isDate())
    AddOwnCell(cells, CellColumn(s, "expdatecol"), DateText(expiry, mask));
  const Value made = row.fieldOr("mfgdate", Value::null());
  if (on("mfgdate") && made.isDate())
    AddOwnCell(cells, CellColumn(s, "mfgdatecol"), DateText(made, mask));
  if (on("mrp")) AddOwnCell(cells, CellColumn(s, "mrpcol"), FigureField(mrp, "######0.00", 7));
  if (on("traderate"))
    AddOwnCell(cells, CellColumn(s, "traderatecol"),
               RateField(ctx, row.fieldOr("traderate", Value::null()), 7));
}

void NotePrinter::quantityCells(TextFrame& f) {
  // The quantity and the free quantity; code 3 adds the scheme, `qtywithpack` the pack.
  AddLineQuantityCells(
      f, *cellJob,
      {.quantity = f.lines.numberOr("quantity", 0), .free = f.lines.numberOr("quantityfree", 0)},
      {.number = PlainNumber,
       .scheme = schemeText,
       .withPack = QuantityPackWords(f.ctx.layoutRow, packText)});
}

void NotePrinter::discountCells(TextFrame& f) {
  const TextRow& s = f.ctx.layoutRow;
  const TextRow& row = f.lines;
  LineCells& cells = f.cells;
  auto on = [&](std::string_view flag) { return FlagIsTrue(s, flag); };
  if (!on("discountrate")) return;
  // The figures are read from the stored text, as the document's discount totals read them.
  const std::string text = row.storedText("batchtoprint");
  if (f.ctx.parameterRow.isYes("Multidiscount") && !Trim(text).empty()) {
    // The line's batch text carries its discounts: "10+2.5" the scheme and the trade discount,
    // "7" one discount.
    const long plus = InStr(text, "+");
    if (plus > 0) {
      AddOwnCell(cells, CellColumn(s, "discountratecol"),
                 NumberField(Format(Val(Left(text, plus - 1)), "#####0.00"), 5));
      AddOwnCell(cells, CellColumn(s, "tradediscountcol"),
                 NumberField(Format(Val(Mid(text, plus + 1)), "#####0.00"), 5));
    } else {
      AddOwnCell(cells, CellColumn(s, "discountratecol"),
                 IsNumeric(Value(text)) ? NumberField(Format(Val(text), "####0.00"), 5)
                                        : RightSet(row.textOr("batchtoprint"), 5));
    }
    return;
  }
  // The percent, signed by the layout ("-" before a discount, "+" before an addition), or for
  // a line without discount the layout's word for it (the flat-rate word for a flat-rate
  // product, where the signed form has one).
  const bool signedForm = FlagIsNotFalse(s, "disalprint");
  const bool flat = signedForm && on("flatrate") && row.isYes("flat");
  AddOwnCell(cells, CellColumn(s, "discountratecol"),
             DiscountPercentCell(row.numberOr("discountper", 0), signedForm,
                                 s.textOr(flat ? "flatrateprint" : "netdiscvalue")));
}

void NotePrinter::taxAndRateCells(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  const TextRow& row = f.lines;
  LineCells& cells = f.cells;
  auto on = [&](std::string_view flag) { return FlagIsTrue(s, flag); };

  if (on("taxrate")) {
    // The plan's print name, or the tax name itself where the plan has none.
    const std::string taxName = Trim(row.storedText("taxtype"));
    std::string caption = taxCaptions.caption(ctx, taxName, kProc, 105);
    if (Trim(caption).empty()) caption = Trim(row.textOr("taxtype"));
    AddOwnCell(cells, CellColumn(s, "taxratecol"),
               SizedTextCell(caption, s.fieldOr("taxprintsize"), s.textOr("taxalign")));
  }
  if (on("packinv"))
    AddOwnCell(cells, CellColumn(s, "packinvcol"),
               DateText(row.fieldOr("RetInvDate", Value::null()), "dd/mm/yy"));
  if (on("PackQty")) {
    // The return invoice's number in the field its size chooses (up to 7), else as it is.
    const std::string number = row.textOr("RetInvno");
    const std::optional<double> size = cells::SizeOf(s.fieldOr("PackQtyprintsize"));
    const bool sized = size && (*size <= 5 || *size == 6 || *size == 7);
    AddOwnCell(cells, CellColumn(s, "PackQtycol"),
               sized ? SizedTextCell(number, s.fieldOr("PackQtyprintsize"), s.textOr("PackQtyalign"))
                     : Trim(number));
  }
  if (on("salerate")) {
    const Value rate = row.fieldOr("rate1", Value::null());
    FieldText cell;
    if (!ctx.layout2Counts()) {
      // No second layout row of the record: the rate in 7.
      cell = RateField(ctx, rate, 7);
    } else {
      const double rate1 = rate.numberOr(0), original = row.numberOr("orgrate", 0);
      const std::optional<double> style = cells::SizeOf(ctx.layoutRow2.fieldOr("saleratestyle"));
      double value = 0;
      if (style == 3) {
        value = SchemeSpreadRate(rate1, row.textOr("scheme"));
      } else {
        value = !(s.numberOr("actualratescheme", 0) > 0) && original != 0 ? original : rate1;
        // The line discount is always taken off the first rate.
        if (style == 2) value -= rate1 / 100 * row.numberOr("discountper", 0);
      }
      const cells::FieldWidth w =
          cells::Choose(kSaleRateLadder, cells::SizeOf(ctx.layoutRow2.fieldOr("SaleRateprintsize")));
      const std::string text = FormatByDecimalUpto(ctx, Value(value));
      cell = rate.isMissing() ? Blanks(w.width) : w.width == 0 ? text : NumberField(text, w.width);
    }
    AddOwnCell(cells, CellColumn(s, "saleratecol"), cell);
  }

  // The net amount: amount and tax less the discount. A line missing one of them has no net
  // amount: its net cells are blank and it adds nothing to the net total.
  const Value amount = row.fieldOr("amount", Value::null());
  const Value tax = row.fieldOr("taxamount", Value::null());
  const Value discount = row.fieldOr("discount", Value::null());
  const bool hasNet = !amount.isMissing() && !tax.isMissing() && !discount.isMissing();
  const double net = amount.numberOr(0) + tax.numberOr(0) - discount.numberOr(0);
  if (on("netsalerate")) {
    const double quantity = row.numberOr("quantity", 0);
    AddOwnCell(cells, CellColumn(s, "netsaleratecol"),
               hasNet && quantity != 0
                   ? NumberField(FormatByDecimalUpto(ctx, Value(net / quantity)), 7)
                   : Blanks(7));
  }
  if (on("netsaleamount"))
    AddOwnCell(cells, CellColumn(s, "netsaleamountcol"),
               hasNet ? NumberField(Format(net, "########0.00"), 9) : Blanks(9));
  // The net total sums the line net amounts rounded to paise, whether or not they are shown.
  if (hasNet) f.doc.netTotal.add(net);
  // What the line adds to the total the page frame carries forward.
  f.block.carried =
      PageTotalAmount(s, amount.numberOr(0), net, amount.numberOr(0) - discount.numberOr(0));
  if (on("amountrate"))
    AddOwnCell(cells, CellColumn(s, "amountratecol"), FigureField(amount, "########0.00", 9));
}

void NotePrinter::reasonAndCodeCells(TextFrame& f) {
  const TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  const TextRow& row = f.lines;
  LineCells& cells = f.cells;
  auto on = [&](std::string_view flag) { return FlagIsTrue(s, flag); };

  // The return reason of the line's status; a line of another status keeps the last one.
  const std::string status = row.textOr("status");
  if (status == "F") returnReason = std::string(kind->returnWord);
  for (const ReturnReason& r : kReasons)
    if (status == r.status) returnReason = std::string(r.word);
  if (on("short")) AddOwnCell(cells, CellColumn(s, "shortcol"), returnReason);
  if (on("discountamount"))
    AddOwnCell(cells, CellColumn(s, "discountamountcol"),
               NumberField(Format(row.numberOr("discount", 0), "####0.00"), 7));
  if (on("taxamount"))
    AddOwnCell(cells, CellColumn(s, "taxamountcol"),
               FigureField(row.fieldOr("taxamount", Value::null()), "####0.00", 7));
  if (on("batchtoprint")) {
    const int64_t size = std::max<int64_t>(0, ColumnSettingOr(s, "BatchToPrintNameSize", 0));
    std::string text;
    if (UCase(s.textOr("BatchToPrintalign")) == "U") {
      text = std::string(static_cast<size_t>(size), '_');  // a rule to fill in by hand
    } else {
      const std::string batch = Trim(row.textOr("batchtoprint"));
      text = batch.empty() ? " " : Left(batch, static_cast<long>(size));
    }
    AddOwnCell(cells, CellColumn(s, "batchtoprintcol"), text);
  }
  if (on("productcode")) {
    // The code the second layout row chooses: the product number (1, and without a choice), the
    // product code (2), or none.
    const TextRow& second = ctx.layoutRow2;
    const std::optional<double> style = second.hasRow() && second.hasField("productcodeStyle")
                                            ? cells::SizeOf(second.fieldOr("productcodeStyle"))
                                            : std::optional<double>(1);
    std::string code;
    const Value pno1 = row.fieldOr("pno1", Value::null());
    if (style && *style <= 1)
      code = pno1.isMissing() ? "" : PlainNumber(pno1.numberOr(0));
    else if (style == 2)
      code = row.textOr("pno");
    AddOwnCell(cells, CellColumn(s, "ProductCodecol"),
               SizedTextCell(code, s.fieldOr("ProductCodeprintsize"), s.textOr("ProductCodealign")));
  }
}

void NotePrinter::secondRowCells(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& second = ctx.layoutRow2;
  const TextRow& row = f.lines;
  const db::Recordset& rs = f.lines.recordset();
  LineCells& cells = f.cells;
  auto on = [&](std::string_view flag) { return second.isYes(flag); };
  for (std::string_view keyword : kGstKeywords)
    if (on(keyword)) AddLineCell(*cellJob, rs, cells, keyword, Value(""));
  sizeRows.addCells(cells, second, row.fieldOr("pno1", Value::null()));
  const double quantity = row.numberOr("quantity", 0), free = row.numberOr("quantityfree", 0);
  if (on("totqty"))
    AddOwnCell(cells, CellColumn(second, "totqtycol"), NumberField(CStr(quantity + free), 7));
  const double rate = row.numberOr("rate1", 0), mrp = row.numberOr("mrp", 0);
  if (on("MrpTotal")) {
    // The amount the line's tax plan charges its last tax on; a plan without rows gives 0.
    PlanLine line{.rate = rate,
                  .mrp = mrp,
                  .quantity = quantity,
                  .free = free,
                  .discountPer = static_cast<float>(row.numberOr("discountper", 0)),
                  .taxName = row.storedText("taxtype")};
    AddOwnCell(cells, CellColumn(second, "MrpTotalcol"),
               NumberField(Format(TaxByTaxPlan(ctx, line).value_or(0), "#####0.00"), 8));
  }
  if (on("instrate")) AddLineCell(*cellJob, rs, cells, "InstRate", Value(""));
  if (on("FreeAmt")) {
    // The free goods at the rate (type 1) or at the MRP (type 2).
    const std::optional<double> type = cells::SizeOf(second.fieldOr("FreeAmtType"));
    const double amount = type == 1 ? free * rate : type == 2 ? free * mrp : 0;
    const cells::FieldWidth w =
        cells::Choose(cells::kAmountLadder, cells::SizeOf(second.fieldOr("FreeAmtprintsize")));
    AddOwnCell(cells, CellColumn(second, "FreeAmtcol"), NumberField(Format(amount, w.mask), w.width));
  }
}

}  // namespace qz::text
