// The replace-out document printer: the frame steps (document start, page header and band,
// product line, page test and page end) and the document end.
#include <cmath>

#include "app/routines.h"
#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "figures/tax_lines.h"
#include "text/columns/size_master.h"
#include "text/documents/grid_output.h"
#include "text/documents/replace_out_printer.h"
#include "text/documents/variety_pivot.h"
#include "text/footer/after_footer.h"
#include "text/page/column_bands.h"
#include "text/page/escp.h"
#include "text/page/settings.h"
#include "text/totals/tax_plan.h"

namespace qz::text {

namespace {

constexpr std::string_view kProc = "PrintReplaceOutDocumentText";
constexpr std::string_view kHeaders[] = {"replaceout"};
constexpr std::string_view kDetails[] = {"replaceoutdetail"};
const PrinterTables kTables = {
    .name = kProc,
    .headers = kHeaders,
    .details = kDetails,
    .master = {.orderBy = "invdate,invno", .partyName = false, .numericNumbers = true},
    .partyRowPerDocument = true,
};

// The footer's document word and the entry type of the replace-out variety rows.
constexpr std::string_view kFooterWord = "RPLOUT";
constexpr int kEntryType = 3501;
constexpr int kTaxLineType = 14;
// The totals row: a centred quantity total stands in 10 columns, totals without the 0 before a
// fraction, and a blank item caption prints no item count.
constexpr TotalsRowForm kTotalsForm{
    .centredWidth = 10, .plainNumbers = true, .itemCaptionMustShow = true};

// The line's own columns, then the tax slots, the product, unit, stock and maker columns the
// cells read. {D} stands for the detail table.
constexpr std::string_view kSelect =
    "SELECT {D}.*, temp4.string1, temp4.string2, temp4.string3, temp4.double1, temp4.string5, "
    "temp4.string6, product.ProductPrintName AS prdprintname, product.pname AS product_nm, "
    "product.pno, product.flat, product.mfg, unit.subhead1, unit.subhead2, product.pack1, "
    "product.pack2, product.noofcase, party.pname AS Company, product.groupname, stock.mfgdate, "
    "product.prodpack, stock.instrate AS instrate, unit.unitname, stock.traderate AS traderate, "
    "stock.purchaserate, stock.netrate AS ntrate, product.weight, product.rack, product.packing, "
    "product.dpack, unit.subhead3, unit.subhead4, unit.subhead5, stock.expdate AS expdate1, ";

// The joins; {P} stands for the pivot, {POS} for the position column.
constexpr std::string_view kFrom =
    " FROM ((((({D} LEFT JOIN ({P}) AS AA ON ({D}.productPos=AA.productPos)  AND "
    "({D}.batchno=AA.batchno) AND ({D}.pno1=AA.pno1) AND ({D}.invno=Val(AA.INVNO))) LEFT JOIN "
    "temp4 ON ({D}.invno = val(temp4.InvNo)) AND ({D}.batchno = temp4.string4) AND ({D}.pno1 = "
    "temp4.double2) AND ({D}.{POS} = temp4.double3)) LEFT JOIN stock ON ({D}.batchno = "
    "stock.batchno) AND ({D}.pno1 = stock.pno1)) LEFT JOIN product ON {D}.pno1 = product.pno1) "
    "LEFT JOIN unit ON product.unit = unit.unitno) LEFT JOIN party ON product.company = "
    "party.pcode where {D}.invno =? ORDER BY {D}.{POS}";

bool IsFalse(const TextRow& row, std::string_view flag) { return !FlagIsNotFalse(row, flag); }
bool EveryPageFooter(const TextFrame& f) {
  return PageMode(f) == 0;
}


// One line of the pre-passes: its tax per tax account into the frame's sums, and with several
// discounts per line (`batchtoprint` "first+second" percents) the two discount amounts.
void PrepassLine(TextFrame& f, const db::Recordset& rs, bool multiDiscount) {
  auto num = [&](std::string_view field) { return rs.fieldOr(field, Value()).numberOr(0); };
  PlanLine line{.rate = num("rate"),
                .mrp = num("mrp"),
                .quantity = num("quantity"),
                .free = num("freequantity"),
                .discountPer = static_cast<float>(num("discountper")),
                .taxName = rs.fieldOr("taxper", Value()).textOrEmpty()};
  TaxByTaxPlanAccounts(f.ctx, line, PrePassArgs{}, f.taxAccounts);
  if (!multiDiscount) return;
  const std::string batch = rs.fieldOr("batchtoprint", Value()).textOrEmpty();
  if (Trim(batch).empty()) {
    f.doc.schemeDiscountTotal += num("discount");
    return;
  }
  const size_t plus = batch.find('+');
  if (plus == std::string::npos) return;
  const double amount = num("amount");
  const double first = amount * Val(batch.substr(0, plus)) / 100;
  const double second = (amount - first) * Val(batch.substr(plus + 1)) / 100;
  f.doc.schemeDiscountTotal += Val(Format(first, "########0.00"));
  f.doc.tradeDiscountTotal += Val(Format(second, "########0.00"));
}

}  // namespace

ReplaceOutLineQuery BuildReplaceOutLineQuery(std::string_view detailTable,
                                             std::string_view positionColumn,
                                             const Value& documentNumber) {
  std::string from =
      Replace(kFrom, "{P}", FifteenSlotPivot(OwnKindVariety("OutDetailVariety", kEntryType)));
  from = Replace(from, "{POS}", positionColumn);
  ReplaceOutLineQuery q;
  q.sql = Replace(std::string(kSelect) + PivotSelectItems() + from, "{D}", detailTable);
  // The variety rows carry the number as text; the lines as a number.
  q.params.assign(3, Value(CStr(documentNumber.numberOr(0))));
  q.params.emplace_back(documentNumber.numberOr(0));
  return q;
}

ReplaceOutPrinter::ReplaceOutPrinter() = default;
ReplaceOutPrinter::~ReplaceOutPrinter() = default;

const PrinterTables& ReplaceOutPrinter::tables() const { return kTables; }

ColumnTable ReplaceOutPrinter::buildColumns(TextFrame& f) {
  cellJob = std::make_unique<LineCellJob>(
      f.ctx, LineSource{.document = LineDocument::ReplaceOut,
                        .detailTable = std::string(f.detail->name)});
  const Value setting = f.ctx.parameterRow.fieldOr("Multidiscount", Value());
  multiDiscount = !setting.isMissing() && setting.numberOr(0) != 0;
  return BuildProductColumns(f.ctx, 0);
}

void ReplaceOutPrinter::startDocument(TextFrame& f) {
  TextContext& ctx = f.ctx;
  db::Connection& conn = *ctx.company;
  DocumentState& d = f.doc;
  d.kindWord = std::string(kFooterWord);
  d.pageLength = WholeSettingOr(ctx.layoutRow, "pagelength", 0);
  pageProducts = 0;
  sizeRows.clear();
  // The tax lines and the reads that depend on them run in one transaction per document.
  EndDocumentTransaction(documentTransaction, kProc);
  documentTransaction.emplace(conn);
  const Value number(d.number.numberOr(0));

  // Tax pre-pass and discount pre-pass over the document's lines.
  try {
    db::Recordset rs = conn.query(
        "select replaceoutdetail.* from replaceoutdetail where invno =? order by AutoInc",
        {number});
    for (; !rs.eof(); rs.moveNext()) PrepassLine(f, rs, multiDiscount);
  } catch (const std::exception& e) {
    TraceStepError(kProc, e, 4);
  }

  // Tax lines of the document into temp4.
  figures::ZR_PrepareTaxCalProductWise(conn, CStr(number.numberOr(0)), kTaxLineType, 0, "",
                                       ctx.taxPlans.get());

  // The product lines.
  ReplaceOutLineQuery q =
      BuildReplaceOutLineQuery(f.detail->name, f.detail->positionColumn, number);
  f.lines.open(conn, q.sql, q.params, std::string(kProc) + " product lines");
  if (f.lines.isOpen() && f.lines.recordset().recordCount() > 0) f.lines.recordset().moveFirst();

  // The size rows, when the layout prints sizes.
  if (!ctx.layout2Counts() || !ctx.layoutRow2.isYes("Dsize")) return;
  try {
    if (!sizeCount) sizeCount = ReadSizeMaster(conn).size();
    db::Recordset rs = conn.query(
        "select  * from SizeData where rno=? and recordof = 'RPOUT' order by autono",
        {Value(CStr(number.numberOr(0)))});
    for (; !rs.eof(); rs.moveNext()) {
      SizeRow row{.product = rs.fieldOr("pno1", Value::null()), .quantities = {}};
      for (size_t k = 1; k <= *sizeCount; ++k)
        row.quantities.push_back(
            ToTextMode(rs.fieldOr(SizeQuantityField(static_cast<int>(k)), Value::null())));
      sizeRows.push_back(std::move(row));
    }
  } catch (const std::exception& e) {
    TraceStepError(kProc, e, 7);
  }
}

PageStep ReplaceOutPrinter::newPage(TextFrame& f) {
  PrintPageHeading(f);
  return PageStep::Band;
}

PageStep ReplaceOutPrinter::band(TextFrame& f) {
  const TextRow& s = f.ctx.layoutRow;
  // Without a band the product lines still follow.
  if (!IsFalse(s, "productheader")) {
    std::optional<int64_t> type = WholeSetting(s, "pheadertype");
    std::vector<int16_t> positions = f.columnPositions();
    std::vector<std::string> captions = f.columnCaptions();
    if (type == 1)
      PrintBand(f, [&] { return PrintColumnHeaderNote(f.ctx, positions, captions); });
    else if (type == 2)
      PrintBand(f, [&] { return PrintColumnHeaderBox(f.ctx, positions, captions); });
  }
  pageProducts = 0;
  return PageStep::Lines;
}

int64_t ReplaceOutPrinter::footerLines(TextFrame& f) { return FooterLines(f, kFooterWord, figures::DocKind::ReplaceOut); }

PageStep ReplaceOutPrinter::printLine(TextFrame& f) {
  if (!f.block.pending()) {
    f.block = ProductBlock{};
    composeLine(f);
    ++f.doc.productSerial;
    // The serial number and the rule count the products of the page the line prints on.
    f.block.add([this, cells = f.cells, serial = serialCell](TextFrame& frame) {
      frame.cells = cells;
      if (serial) frame.cells[*serial].text = SerialText(pageProducts);
      PrintGridLine(frame, frame.cells);
    });
    AddActualRatePart(f, f.lines.fieldOr("orgrate", Value()), f.lines.fieldOr("scheme", Value()));
    f.block.add([this](TextFrame& frame) {
      PrintLineEndCodes(frame);
      PrintProductRule(frame, pageProducts + 1);
    });
    f.block.printed = [this](TextFrame&) { ++pageProducts; };
    f.lines.recordset().moveNext();
  }
  // The page keeps room for its continuation line and the footer's lines.
  if (PrintBlock(f, f.doc.pageLength - 1 - footerLines(f))) return PageStep::Lines;
  return closePage(f);
}

PageStep ReplaceOutPrinter::closePage(TextFrame& f) {
  if (EveryPageFooter(f)) PadPageTo(f, f.doc.pageLength - 1 - footerLines(f));
  PrintNextPageLine(f, kContinuationColumn);
  if (EveryPageFooter(f)) PrintDocumentFooter(f, kFooterWord, figures::DocKind::ReplaceOut);
  EndPage(f);
  return EveryPageFooter(f) ? PageStep::NewPage : PageStep::Band;
}

void ReplaceOutPrinter::openNextPage(TextFrame& f) {
  if (closePage(f) == PageStep::NewPage) newPage(f);
  band(f);
}

void ReplaceOutPrinter::documentEnd(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  DocumentState& d = f.doc;
  const int64_t footer = footerLines(f);
  // The totals row and the footer follow the last line on its page; where the page does not
  // hold them it closes first, and they open the next one.
  PrintGridFill(f, d.pageLength - (PageLines(f) + footer + 1));
  // The row ends with the two DC2 of the totals row and of the document end.
  const LineCells totals = BuildTotalsCells(f, kTotalsForm);
  const int64_t row = MeasureLines(f, [&] { PrintTotalsRow(f, totals); });
  if (!Fits(f, row + footer) && !Fits(f, row + 1)) openNextPage(f);
  PrintTotalsRow(f, totals);
  if (!Fits(f, footer)) openNextPage(f);
  PrintDocumentFooter(f, kFooterWord, figures::DocKind::ReplaceOut);

  // The party's outstanding bills and the early-payment schedule, each followed by its line
  // feeds when it printed; a block that runs onto the next page fills it.
  PrintOutstandingBillsBlock(f);
  if (FlagIsTrue(s, "interestdiscountbillprint"))
    PrintFeedsAfterBlock(
        f, PrintInterestDiscountBill(ctx, f.master.storedOr("pcode", Value::null()),
                                     f.master.fieldOr("invdate", Value::null()),
                                     f.master.fieldOr("gross", Value::null())));
  EndPage(f);
  PrintExtraLines(f);
  EndDocumentTransaction(documentTransaction, kProc);
}

}  // namespace qz::text

namespace qz::app {

std::string PrintReplaceOutDocumentText(Job& job, const std::string& numbers,
                                        const std::string& recordName, int16_t copies,
                                        const std::string& headerTable,
                                        const std::string& detailTable,
                                        const std::string& outputFileName) {
  return text::RunTextPrinter<text::ReplaceOutPrinter>(job, numbers, recordName, copies,
                                                       headerTable, detailTable, outputFileName);
}

}  // namespace qz::app
