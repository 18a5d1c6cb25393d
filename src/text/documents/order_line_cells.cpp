// The cells of an order's product line, in the order they are added: serial (running through
// the order), product, maker, pack, cases, batch, quantity and free, discount percent; tax
// caption, sale rate, net rate, net amount, amount, short, discount and tax amounts, product
// code, rupee discount, and with the layout's second row the unit name and piece quantity.
//
// The line's net rate is worked out on every line (the net total and the page total by net
// amount need it whether or not its columns print): the gross quantity x rate, less the percent
// discount (in paise) and the rupee discount, plus the tax, over the quantity and free quantity.
//
// Widths: a number that does not fit its field is never cut (text/page/number_field.h); texts
// keep their leftmost characters. A line figure that is Null prints as the field's blanks; in
// the line's arithmetic a Null counts 0.
#include <cmath>

#include "base/convert.h"
#include "base/text.h"
#include "text/cells/cell_kinds.h"
#include "text/cells/cell_text.h"
#include "text/documents/grid_output.h"
#include "text/documents/order_printer.h"
#include "text/page/align.h"
#include "text/page/settings.h"
#include "text/page/utilities.h"

namespace qz::text {

namespace {

using cells::NumberField;
using cells::PlainNumber;

constexpr std::string_view kProc = "PrintOrderDocumentText";

}  // namespace

void OrderPrinter::composeLine(TextFrame& f) {
  f.cells.clear();
  firstGroup(f);
  secondGroup(f);
}

void OrderPrinter::firstGroup(TextFrame& f) {
  const TextRow& s = f.ctx.layoutRow;
  const TextRow& row = f.lines;
  LineCells& cells = f.cells;
  DocumentState& d = f.doc;
  auto on = [&](std::string_view flag) { return FlagIsTrue(s, flag); };

  // The batch text: the batch to print unless the layout's discounts live in that column.
  const Value batchToPrint = row.fieldOr("batchtoprint", Value::null());
  const std::string batch =
      multiDiscount || batchToPrint.isNull() ? row.textOr("batchno") : batchToPrint.textOrEmpty();

  if (on("sno"))
    AddOwnCell(cells, CellColumn(s, "snocol"),
               PlainNumber(static_cast<double>(d.productSerial + 1)) + ".");
  if (on("product")) {
    const int64_t w = ColumnSettingOr(s, "productprintsize", 0);
    AddOwnCell(cells, CellColumn(s, "productcol"),
               w <= 0 ? ""
                      : AlignLeft(" " + Left(RTrim(row.textOr("pname")), static_cast<long>(w - 1)),
                                  w));
  }
  if (on("mfg")) {
    const std::string mfg = Trim(row.textOr("mfg"));
    AddOwnCell(cells, CellColumn(s, "mfgcol"),
               mfg.empty() ? " " : CutAndPad(mfg, ColumnSettingOr(s, "mfgprintsize", 0)));
  }
  if (on("pack"))
    AddOwnCell(cells, CellColumn(s, "packcol"),
               CutAndPad(PackText(row.numberOr("pack1", 0), row.numberOr("pack2", 0),
                                  row.textOr("subhead1"), EmptyPack::ZeroAndWord),
                         ColumnSettingOr(s, "packprintsize", 0)));
  const double quantity = row.numberOr("quantity", 0), free = row.numberOr("free", 0);
  if (on("cases")) {
    // Cases of the quantity and free, whole ones only with `Actualcases`; a product without its
    // units per case converts nothing.
    const double perCase = row.numberOr("noofcase", 0);
    FieldText text = Blanks(5);
    if (perCase != 0) {
      double cases = (quantity + free) / perCase;
      if (FlagIsNotFalse(s, "Actualcases")) cases = std::floor(cases);
      d.casesTotal += cases;
      text = NumberField(PlainNumber(Val(Format(cases, "########0.00"))), 5, cells::Place::Left);
    }
    AddOwnCell(cells, CellColumn(s, "casescol"), text);
  }
  if (on("batch"))
    AddOwnCell(cells, CellColumn(s, "batchcol"),
               CutAndPad(batch, ColumnSettingOr(s, "batchprintsize", 0)));

  // Quantity and free ("10+2"), with the unit word in the field when the layout asks; no
  // variety slots.
  AddLineQuantityCells(f, *cellJob, {.quantity = quantity, .free = free},
                       {.number = PlainNumber,
                        .varietySlots = false,
                        .withPack = FlagIsTrue(s, "qtywithpack") ? " " + row.textOr("subhead1") : "",
                        .packInField = true});
  if (on("discountrate"))
    AddOwnCell(cells, CellColumn(s, "discountratecol"),
               DiscountPercentCell(row.numberOr("discountper", 0),
                                   FlagIsNotFalse(s, "disalprint"), s.textOr("netdiscvalue")));
}

void OrderPrinter::secondGroup(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  const TextRow& row = f.lines;
  LineCells& cells = f.cells;
  DocumentState& d = f.doc;
  auto on = [&](std::string_view flag) { return FlagIsTrue(s, flag); };

  const std::string caption = taxCaptions.caption(ctx, row.storedText("taxper"), kProc, 104);
  if (on("taxrate"))
    AddOwnCell(cells, CellColumn(s, "taxratecol"),
               SizedTextCell(caption, s.fieldOr("taxprintsize"), s.textOr("taxalign")));
  // The rate, or the original rate when set, unless the layout prints actual rates.
  const Value rate = row.fieldOr("rate", Value::null());
  const Value orgRate = row.fieldOr("orgrate", Value::null());
  const bool original = !(s.numberOr("actualratescheme", 0) > 0) && orgRate.numberOr(0) != 0;
  if (on("salerate"))
    AddOwnCell(cells, CellColumn(s, "saleratecol"), RateField(ctx, original ? orgRate : rate, 7));

  // The net rate of the line: (gross + tax - discount) / (quantity + free).
  const double quantity = row.numberOr("quantity", 0), free = row.numberOr("freequantity", 0);
  const double gross = quantity * rate.numberOr(0), percent = row.numberOr("discountper", 0);
  double discount = percent != 0 ? Val(Format(gross * percent / 100, "########0.00")) : 0;
  discount = Val(Format(discount + row.numberOr("discountrs", 0), "#######0.00"));
  const double units = quantity + free;
  const double netRate = units != 0 ? (gross + row.numberOr("tax", 0) - discount) / units : 0;
  const std::string netAmountText = Format(netRate * units, "########0.00");
  if (on("netsalerate"))
    AddOwnCell(cells, CellColumn(s, "netsaleratecol"),
               NumberField(FormatByDecimalUpto(ctx, Value(netRate)), 7));
  if (on("netsaleamount"))
    AddOwnCell(cells, CellColumn(s, "netsaleamountcol"), NumberField(netAmountText, 9));
  d.netTotal.add(Val(netAmountText));

  const Value amount = row.fieldOr("amount", Value::null());
  const Value lineDiscount = row.fieldOr("discount", Value::null());
  if (on("amountrate"))
    AddOwnCell(cells, CellColumn(s, "amountratecol"), FigureField(amount, "########0.00", 9));
  const Value shortAmount = amount.isMissing() && lineDiscount.isMissing()
                                ? Value::null()
                                : Value(amount.numberOr(0) - lineDiscount.numberOr(0));
  // What the line adds to the running page total.
  f.block.carried =
      PageTotalAmount(s, amount.numberOr(0), Val(netAmountText), shortAmount.numberOr(0));
  if (on("short"))
    AddOwnCell(cells, CellColumn(s, "shortcol"), FigureField(shortAmount, "########0.00", 9));
  if (on("discountamount"))
    AddOwnCell(cells, CellColumn(s, "discountamountcol"), FigureField(lineDiscount, "####0.00", 7));
  if (on("taxamount"))
    AddOwnCell(cells, CellColumn(s, "taxamountcol"), FigureField(row.fieldOr("tax"), "####0.00", 7));
  if (on("productcode")) {
    const Value pno = row.fieldOr("pno1", Value::null());
    AddOwnCell(cells, CellColumn(s, "ProductCodecol"),
               SizedTextCell(pno.isMissing() ? "" : CStr(pno.numberOr(0)),
                             s.fieldOr("ProductCodeprintsize"), s.textOr("ProductCodealign")));
  }
  if (on("DiscountRs")) {
    // The line's rupee discount in the width its size chooses.
    const cells::FieldWidth w =
        cells::Choose(cells::kAmountLadder, cells::SizeOf(s.fieldOr("DiscountRsprintsize")));
    AddOwnCell(cells, CellColumn(s, "DiscountRscol"),
               FigureField(row.fieldOr("discountrs"), w.mask, w.width));
  }
  if (!ctx.layout2Counts()) return;
  const db::Recordset& rs = f.lines.recordset();
  if (ctx.layoutRow2.isYes("UnitName")) AddLineCell(*cellJob, rs, cells, "UNITNAME", Value(""));
  if (ctx.layoutRow2.isYes("PieceQty")) AddLineCell(*cellJob, rs, cells, "PIECEQTY", Value(""));
}

}  // namespace qz::text
