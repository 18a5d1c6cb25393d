// The cells of a sale document's product line: the printer's own cells (product, serial,
// maker, pack, batch, scheme, dates, discount, tax rate, amounts, product code), the keyword
// cells of AddLineCell in their order, the wrapped product name and the group headings.
#include <cmath>

#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/documents/grid_output.h"
#include "text/documents/sale_printer.h"
#include "text/page/align.h"
#include "text/page/escp.h"
#include "text/page/print_mode.h"
#include "text/page/product_lookups.h"
#include "text/page/settings.h"
#include "text/page/utilities.h"

namespace qz::text {

namespace {

// The first w bytes of a text, then padded by AlignLeft to w; "" for w of 0 or less.
std::string CutAndPad(std::string_view text, int64_t w) {
  // A width of 0 or less gives an empty cell; otherwise, e.g., "ABCDEFG" at width 4 gives "ABCD".
  if (w <= 0) return "";
  return AlignLeft(Left(text, static_cast<long>(w)), w);
}

// A number placed at the right of exactly w columns; too wide for them when it is longer.
FieldText RightNumber(const std::string& text, int64_t w) {
  // A text longer than w is handed to TooWideNumber rather than cut, e.g. "123456.00" for 5
  // columns.
  if (static_cast<int64_t>(text.size()) > w) return TooWideNumber(text, w);
  return RightSet(text, w);
}

// A number's text without blanks ("15", ".5").
std::string PlainNumber(double d) { return Trim(Str(d)); }

std::string DateText(const Value& date, const std::string& pattern) {
  // An empty pattern falls back to the named format "Short Date".
  return Format(date, pattern.empty() ? "Short Date" : pattern);
}

// The keyword cells of the second layout row, in their order.
struct SecondRowKind {
  std::string_view flag;
  std::string_view keyword;
};
// Each entry pairs the second-row flag that turns a cell on with the keyword AddLineCell receives;
// secondPartCells walks the table in this order, so it is the order in which the cells are added.
constexpr SecondRowKind kSecondRowKinds[] = {
    {"excise", "excise"},
    {"tradedisamt", "TradeDisAmt"},
    {"disfornet", "DisForNet"},
    {"freeamt", "FreeAmt"},
    {"instrate", "InstRate"},
    {"trateamount", "TRateAmount"},
    {"rplqty", "RplQty"},
    {"Godown", "Godown"},
    {"RACK", "RACK"},
    {"Weight", "Weight"},
    {"ProdComp", "ProdComp"},
    {"MarginAmt", "MarginAmt"},
    {"dispertot", "mdissum"},
    {"Composition", "Prdcomposition"},
    {"TotMarginAmt", "TotalMarginAmt"},
    {"exptoprint", "exptoprint"},
    {"Prodgroup", "GROUPNAME"},
    {"SALESMAN", "SALESMAN"},
    {"UnitName", "UNITNAME"},
    {"PieceQty", "PIECEQTY"},
    {"SGST_TAXPER", "SGST_TAXPER"},
    {"IGST_TAXPER", "IGST_TAXPER"},
    {"CGST_TAXPER", "CGST_TAXPER"},
    {"TAXABLE_AMT", "TAXABLE_AMT"},
    {"PRODUCT_HSN", "PRODUCT_HSN"},
    {"SGST_TAX", "SGST_TAX"},
    {"IGST_TAX", "IGST_TAX"},
    {"CGST_TAX", "CGST_TAX"},
    {"CESS_TAXPER", "CESS_TAXPER"},
    {"CESS_TAX", "CESS_TAX"},
    {"SPECIFICCESS_PER", "SPECIFICCESS_PER"},
    {"SPECIFICCESS_TAX", "SPECIFICCESS_TAX"},
    {"DIS3_PER", "DIS3_PER"},
    {"DIS4_PER", "DIS4_PER"},
    {"DIS3_AMT", "DIS3_AMT"},
    {"DIS4_AMT", "DIS4_AMT"},
    {"CaseRate", "CASERATE"},
};

// The group heading kinds by ProductOrder: the row field whose change heads a group.
struct HeadingKind {
  int64_t productOrder;
  std::string_view field;
};
// Only ProductOrder 7, 9 and 11 head groups; an entry's index is also its slot in headingPrevious.
constexpr HeadingKind kHeadingKinds[] = {{7, "Company"}, {9, "taxper"}, {11, "groupname"}};

// The net amount of the line by the second row's NetAmountStyle.
double NetAmount(const TextRow& row, int64_t style) {
  auto n = [&](std::string_view f) { return row.numberOr(f, 0); };
  // Style 2 adds tax to the amount, style 5 also subtracts the discount, style 6 multiplies
  // netrate by quantity (12.5 by 4 gives 50), and any other style, 0 included, takes the stored
  // NetAmount; a missing field counts as 0.
  switch (style) {
    case 2: return n("Amount") + n("tax");
    case 5: return n("Amount") + n("tax") - n("discount");
    case 6: return n("netrate") * n("quantity");
    default: return n("NetAmount");
  }
}

}  // namespace

std::string SalePrinter::mrpMarker(TextFrame& f) {
  // The marker is looked up by the line's product code pno1.
  return mrpMarks.marker(f.ctx, f.lines.fieldOr("pno1", Value::null()), "PrintSaleDocumentText",
                         105);
}

void SalePrinter::productCell(TextFrame& f, const std::string& marker) {
  const TextRow& s = f.ctx.layoutRow;
  const TextRow& row = f.lines;
  int64_t width = ColumnSettingOr(s, "productprintsize", 0);
  const bool printName = FlagIsNotFalse(f.ctx.parameterRow, "productprintname");
  // The multi-line form needs the parameter flag, a second layout row that belongs to the record,
  // and ProductMultiLine set to yes on that row.
  if (printName && f.ctx.layout2Counts() && f.ctx.layout2Field("ProductMultiLine").isYes()) {
    // The name over several lines: the first piece here, the others on lines of their own.
    std::string text = row.linesTextOr("productprintname");
    // An absent or empty productprintname falls back to prdprintname.
    if (!row.hasField("productprintname") || text.empty()) text = row.linesTextOr("prdprintname");
    wrapLines = SplitTextLines(text);
    wrapIndex = 0;
    // The first piece is added to the line's cells at once; composeBlock fetches the later pieces.
    nextWrappedPiece(f);
    return;
  }
  std::string name = row.textOr("product_nm");
  // prdprintname replaces product_nm only when the print-name flag is on and prdprintname is not
  // blank.
  if (printName && !Trim(row.textOr("prdprintname")).empty()) name = row.textOr("prdprintname");
  std::string text =
      width <= 0 ? "" : AlignLeft(marker + Left(RTrim(name), static_cast<long>(width - 1)), width);
  AddOwnCell(f.cells, CellColumn(s, "productcol"), text);
}

bool SalePrinter::nextWrappedPiece(TextFrame& f) {
  // Returns false once every piece has been used, which ends composeBlock's loop.
  if (wrapIndex >= wrapLines.size()) return false;
  const TextRow& s = f.ctx.layoutRow;
  int64_t width = ColumnSettingOr(s, "productprintsize", 0);
  const std::string& piece = wrapLines[wrapIndex++];
  // The first piece joins the line's other cells; a later piece is a line of its own.
  if (wrapIndex > 1) f.cells.clear();
  std::string text =
      width <= 0 ? "" : AlignLeft(Left(RTrim(piece), static_cast<long>(width - 1)), width);
  AddOwnCell(f.cells, CellColumn(s, "productcol"), text);
  return true;
}

void SalePrinter::groupHeading(TextFrame& f) {
  std::optional<int64_t> order = WholeSetting(f.ctx.layoutRow, "ProductOrder");
  for (size_t k = 0; k < std::size(kHeadingKinds); ++k) {
    if (order != kHeadingKinds[k].productOrder) continue;
    Value v = f.lines.fieldOr(kHeadingKinds[k].field, Value::null());
    std::optional<std::string>& previous = headingPrevious[k];
    // A heading needs a previous value and a trimmed value that differs from it, e.g. Company
    // "ABC" after "XYZ"; the heading text is wrapped in the emphasized and plain printer codes.
    if (!v.isMissing() && previous && Trim(v.textOrEmpty()) != Trim(*previous))
      heading = std::string(escp::kEmphasized) + v.textOrEmpty() + std::string(escp::kPlain);
    // A missing value clears the previous value, so the next present value prints no heading
    // because there is nothing to compare.
    previous = v.isMissing() ? std::nullopt : std::optional<std::string>(v.textOrEmpty());
  }
}

std::string SalePrinter::taxPrintName(TextFrame& f, const std::string& taxName) {
  // Print names are cached per tax name for the printer's lifetime, including names that fell back
  // to the tax name itself.
  auto hit = printNames.find(taxName);
  if (hit != printNames.end()) return hit->second;
  // The name as stored finds the plan; without a print name it prints itself, in text mode.
  std::string name = ToTextMode(Value(taxName)).textOrEmpty();
  try {
    db::Recordset rs =
        f.ctx.company->query("select printname from taxplan where taxname=?", {Value(taxName)});
    if (!rs.eof()) {
      Value v = ToTextMode(rs.field("printname"));
      // A missing print name keeps the tax name; after a failed query the tax name is traced as
      // step 110 and still cached.
      if (!v.isMissing()) name = Trim(v.textOrEmpty());
    }
  } catch (const std::exception& e) {
    TraceStepError("PrintSaleDocumentText", e, 110);
  }
  printNames.emplace(taxName, name);
  return name;
}

void SalePrinter::composeLine(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  const TextRow& row = f.lines;
  const db::Recordset& rs = f.lines.recordset();
  LineCells& cells = f.cells;
  auto on = [&](std::string_view flag) { return FlagIsTrue(s, flag); };

  // 1-2: the marker of a product in stock at several MRPs; a fresh line.
  std::string marker = on("multimrp") ? mrpMarker(f) : std::string(" ");
  cells.clear();
  wrapLines.clear();
  wrapIndex = 0;
  // The heading and wrap state left by the previous line are cleared before any cell of this line
  // is built.
  heading.reset();

  // 3-4: the product, wrapped in the body print mode when PRODUCTDOSSTYLE is on.
  if (on("product")) {
    productCell(f, marker);
    // The product cell was added last, so cells.back() is the cell being rewritten.
    if (productDosStyle == 1) cells.back().text = PrintMiddleStyleWrap(ctx, cells.back().text);
  }
  // 5: the maker's name.
  int64_t mfgWidth = ColumnSettingOr(s, "mfgprintsize", 0);
  std::string maker = " ";
  // maker starts as the product's mfg text; a non-blank batch maker from GetMfgBy replaces it, and
  // it prints only when the mfg flag is on.
  if (!Trim(row.textOr("mfg")).empty()) maker = CutAndPad(Trim(row.textOr("mfg")), mfgWidth);
  // 6: the group heading before the line.
  groupHeading(f);
  // 7: the serial number.
  if (on("sno")) AddOwnCell(cells, CellColumn(s, "snocol"), CStr(f.doc.productSerial + 1.0) + ".");
  // 8: the batch text.
  std::string batch = " ";
  Value multidiscount = ctx.parameterRow.fieldOr("Multidiscount", Value());
  if (!multidiscount.isMissing()) {
    // Multidiscount 0 prefers batchtoprint; a non-zero value uses batchno when the batchtoprint
    // flag is on, and otherwise prefers batchtoprint2; an absent Multidiscount leaves " ".
    if (multidiscount.numberOr(0) == 0)
      batch = !Trim(row.textOr("batchtoprint")).empty() ? row.textOr("batchtoprint")
                                                         : row.textOr("batchno");
    else if (on("batchtoprint"))
      batch = row.textOr("batchno");
    else
      batch = !Trim(row.textOr("batchtoprint2")).empty() ? row.textOr("batchtoprint2")
                                                          : row.textOr("batchno");
  }
  const bool flatRate = row.numberOr("flatrate", 0) != 0;
  // 9: the maker of the batch.
  if (on("mfg")) {
    Value by = GetMfgBy(ctx, row.storedOr("pno1"), row.storedOr("batchno"));
    std::string text = Trim(ToTextMode(by).textOrEmpty());
    if (!text.empty()) maker = CutAndPad(text, mfgWidth);
    AddOwnCell(cells, CellColumn(s, "mfgcol"), maker);
  }
  // 10-11: the pack.
  if (on("pack")) {
    double p1 = row.numberOr("pack1", 0), p2 = row.numberOr("pack2", 0);
    std::string sub = row.textOr("subhead1"), pack;
    // For example, pack1 10, pack2 0 and subhead1 "TABLETS" give "10TABLE", while pack1 2 and
    // pack2 10 give "2x10TAB".
    if (p1 == 0 && p2 == 0)
      pack = sub;
    else if (p2 == 0)
      pack = PlainNumber(p1) + Left(sub, 5);
    else if (p1 == 0)
      pack = PlainNumber(p2) + Left(sub, 5);
    else
      pack = PlainNumber(p1) + "x" + PlainNumber(p2) + Left(sub, 3);
    AddOwnCell(cells, CellColumn(s, "packcol"), CutAndPad(pack, ColumnSettingOr(s, "packprintsize", 0)));
  }
  // 12: cases.
  if (on("cases")) AddLineCell(*cellJob, rs, cells, "CASES", row.fieldOr("noofcase", Value()));
  // 13: the batch.
  if (on("batch"))
    AddOwnCell(cells, CellColumn(s, "batchcol"),
               CutAndPad(batch, ColumnSettingOr(s, "batchprintsize", 0)));
  // 14: the scheme.
  if (on("leakage")) {
    Value scheme = row.fieldOr("scheme", Value());
    std::string text = " ";
    if (!scheme.isMissing() && !scheme.textOrEmpty().empty())
      text = "[" + Trim(scheme.textOrEmpty()) + "]";
    AddOwnCell(cells, CellColumn(s, "leakagecol"), text);
  }
  // 15: expiry and manufacturing dates.
  std::string pattern = Trim(s.textOr("expdateformat"));
  if (on("expdate")) {
    Value expiry = GetExpiryToPrint(ctx, rs);
    // An expiry that is not a date adds no cell, while a mfgdate that is not a date still adds an
    // empty cell.
    if (expiry.isDate()) AddOwnCell(cells, CellColumn(s, "expdatecol"), DateText(expiry, pattern));
  }
  if (on("mfgdate")) {
    Value made = row.fieldOr("mfgdate");
    AddOwnCell(cells, CellColumn(s, "mfgdatecol"), made.isDate() ? DateText(made, pattern) : "");
  }
  // 16: MRP and quantity.
  if (on("mrp")) AddLineCell(*cellJob, rs, cells, "MRP", row.fieldOr("mrp", Value()));
  // One QTY cell serves both the quantity flag and the free flag.
  if (on("Qty") || on("Free")) AddLineCell(*cellJob, rs, cells, "QTY", Value(""));
  // 17: the discount rate.
  if (on("discountrate")) {
    // With multi-discount on, the two discount rates go in separate columns, each set to five
    // columns.
    if (!multidiscount.isMissing() && multidiscount.numberOr(0) != 0) {
      AddOwnCell(cells, CellColumn(s, "discountratecol"),
                 RightNumber(Format(row.numberOr("discount1", 0), "#####0.00"), 5));
      AddOwnCell(cells, CellColumn(s, "tradediscountcol"),
                 RightNumber(Format(row.numberOr("discount2", 0), "#####0.00"), 5));
    } else {
      double p = row.numberOr("discountper", 0);
      std::string percent = Format(p, "##0.00");
      std::string flatText =
          Trim(s.textOr("flatrateprint")).empty() ? percent : RTrim(s.textOr("flatrateprint"));
      std::string netText =
          Trim(s.textOr("netdiscvalue")).empty() ? percent : RTrim(s.textOr("netdiscvalue"));
      const bool layoutFlat = on("flatrate");
      std::string text;
      bool number = true;
      // With disalprint false, a non-zero rate prints its percent; a zero rate prints the
      // flat-rate text when both the layout and the line are flat, else the net text. With
      // disalprint on, the sign is shown reversed: 5 prints "-5.00" and -2 prints "+2.00".
      if (!FlagIsNotFalse(s, "disalprint")) {
        if (p != 0) {
          text = percent;
        } else {
          text = layoutFlat && flatRate ? flatText : netText;
          // A replacement text is set flush right as plain text; only the percent itself goes
          // through RightNumber's width check.
          number = text == percent;
        }
      } else if (p > 0) {
        text = Format(p, "-#0.00");
      } else if (p < 0) {
        text = Format(-p, "+#0.00");
      } else {
        bool flat = layoutFlat && (flatRate || row.isYes("flat"));
        text = flat ? flatText : netText;
        number = text == percent;
      }
      AddOwnCell(cells, CellColumn(s, "discountratecol"),
                 number ? RightNumber(text, 6) : RightSet(text, 6));
    }
  }
  secondPartCells(f);
}

void SalePrinter::secondPartCells(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  const TextRow& row = f.lines;
  const db::Recordset& rs = f.lines.recordset();
  LineCells& cells = f.cells;
  auto on = [&](std::string_view flag) { return FlagIsTrue(s, flag); };
  auto keyword = [&](std::string_view kw) { AddLineCell(*cellJob, rs, cells, kw, Value("")); };

  // 1-3: the tax name and its print name.
  std::string taxName = Trim(row.storedText("taxper"));
  // The print name is looked up even when the tax-rate cell is off, which still fills the cache.
  std::string printName = taxPrintName(f, taxName);
  if (on("taxrate"))
    AddOwnCell(cells, CellColumn(s, "taxratecol"),
               AlignText(Value(printName), s.numberOr("taxprintsize", 0), s.textOr("taxalign")));
  // 4
  if (on("traderate")) keyword("traderate");
  if (on("salerate")) keyword("salerate");
  // 5: the net amount, which the net total sums while its cell is on.
  const TextRow& second = ctx.layoutRow2;
  // Without a second layout row the style is 0, which takes the stored NetAmount.
  int64_t netStyle = second.hasRow() ? WholeSettingOr(second, "NetAmountStyle", 0) : 0;
  if (on("netsaleamount")) {
    std::string net = Format(NetAmount(row, netStyle), "########0.00");
    AddOwnCell(cells, CellColumn(s, "netsaleamountcol"), RightNumber(net, 9));
    // The net total adds the formatted text read back as a number, so it sums the values as
    // rounded for print.
    f.doc.netTotal.add(Val(net));
  }
  // 6: the amount.
  if (on("amountrate"))
    AddOwnCell(cells, CellColumn(s, "amountratecol"),
               RightNumber(Format(row.numberOr("amount", 0), "########0.00"), 9));
  // 7-11
  if (on("SHORT")) keyword("short");
  if (on("DISCOUNTAMOUNT")) keyword("DISCOUNTAMOUNT");
  if (on("packinv")) AddOwnCell(cells, CellColumn(s, "packinvcol"), Trim(row.textOr("packno")));
  if (on("packqty")) keyword("PACKQTY");
  if (on("taxamount"))
    AddOwnCell(cells, CellColumn(s, "taxamountcol"),
               RightNumber(Format(row.numberOr("tax", 0), "####0.00"), 7));
  if (on("batchtoprint")) keyword("BATCHTOPRINT");
  // 12: the product code.
  int64_t codeStyle = second.hasRow() ? WholeSettingOr(second, "productcodeStyle", 0) : 1;
  if (on("productcode")) {
    std::string code;
    if (codeStyle <= 1)
      code = Trim(row.textOr("pno1"));
    else if (codeStyle == 2)
      code = row.textOr("pno");
    AddOwnCell(cells, CellColumn(s, "ProductCodecol"),
               AlignText(Value(code), s.numberOr("ProductCodeprintsize", 0),
                         s.textOr("ProductCodealign")));
  }
  // 13
  if (on("DiscountRs")) keyword("DiscountRs");
  if (on("netsalerate")) keyword("NETSALERATE");
  // 14-17: the kinds of the second layout row, when it belongs to the record.
  if (ctx.layout2Counts()) {
    auto on2 = [&](std::string_view flag) { return ctx.layout2Field(flag).isYes(); };
    if (on2("DiscountRsqty")) keyword("DiscountRsqty");
    if (on2("totqty")) keyword("totqty");
    // MrpTotalSTYLE 2 prints the keyword cell; any other style works out the line's tax by plan
    // and prints eight blanks when no value comes back.
    if (WholeSetting(second, "MrpTotalSTYLE") == 2) {
      if (on2("MrpTotal")) keyword("mrptotal");
    } else {
      PlanLine line{.rate = row.numberOr("rate", 0),
                    .mrp = row.numberOr("mrp", 0),
                    .quantity = row.numberOr("quantity", 0),
                    .free = row.numberOr("freequantity", 0),
                    .discountPer = static_cast<float>(row.numberOr("discountper", 0)),
                    .taxName = row.storedText("taxper")};
      std::optional<double> value = TaxByTaxPlan(ctx, line);
      if (on2("MrpTotal"))
        AddOwnCell(cells, static_cast<int16_t>(ColumnSettingOr(second, "MrpTotalcol", 0)),
                   value ? RightNumber(Format(*value, "#####0.00"), 8) : std::string(8, ' '));
    }
    for (const SecondRowKind& k : kSecondRowKinds)
      if (on2(k.flag)) keyword(k.keyword);
  }
  // 18: what the line adds to the running page total.
  f.block.carried = PageTotalAmount(
      s, row.numberOr("amount", 0),
      row.hasField("netmount") ? row.numberOr("netmount", 0) : row.numberOr("NetAmount", 0),
      row.numberOr("amount", 0) - row.numberOr("discount", 0));
}

}  // namespace qz::text
