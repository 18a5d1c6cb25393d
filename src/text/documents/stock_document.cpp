// The stock document printer: the frame steps (document start, page tops, product line, page
// tests and page end) and the document end.
#include "app/routines.h"
#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/documents/grid_output.h"
#include "text/documents/stock_printer.h"
#include "text/documents/variety_pivot.h"
#include "text/footer/after_footer.h"
#include "text/page/column_bands.h"
#include "text/page/escp.h"
#include "text/page/grid_filler.h"
#include "text/page/page_break.h"
#include "text/page/settings.h"

namespace qz::text {

namespace {

constexpr std::string_view kProc = "PrintStockDocumentText";
constexpr std::string_view kHeaders[] = {"StockTransfer", "Hold",    "Breakage",
                                         "Surplus",       "Shortage", "Release"};
constexpr std::string_view kDetails[] = {"Holddetail", "Breakagedetail", "Surplusdetail",
                                         "Shortagedetail", "Releasedetail"};
// A godown transfer holds its lines: its numbers are read once each, in number order.
constexpr HeaderForm kTransferForm[] = {
    {.header = "StockTransfer",
     .master = {.orderBy = "TransferNo",
                .partyName = false,
                .numericNumbers = true,
                .distinctNumbers = true},
     .ownLines = true},
};
const PrinterTables kTables = {
    .name = kProc,
    .headers = kHeaders,
    .details = kDetails,
    .master = {.orderBy = "invdate,invno", .partyName = false, .numericNumbers = true},
    .partyRowPerDocument = false,
    .headerForms = kTransferForm,
};

constexpr StockKind kKinds[] = {
    {.headerTable = "STOCKTRANSFER", .variety = "", .entryType = 0},
    {.headerTable = "RELEASE", .variety = "InDetailVariety", .entryType = 31201},
    {.headerTable = "SURPLUS", .variety = "InDetailVariety", .entryType = 3701},
    {.headerTable = "SHORTAGE", .variety = "OutDetailVariety", .entryType = 3601},
    {.headerTable = "BREAKAGE", .variety = "OutDetailVariety", .entryType = 3801},
    {.headerTable = "HOLD", .variety = "OutDetailVariety", .entryType = 31101},
};

// The footer's document word, the same for every kind.
constexpr std::string_view kFooterWord = "SHORTAGE";
// The totals row: a centred quantity total stands in 10 columns, totals without the 0 before a
// fraction, an item count under any caption that is set.
constexpr TotalsRowForm kTotalsForm{
    .centredWidth = 10, .plainNumbers = true, .itemCaptionMustShow = false};

constexpr std::string_view kTransferQuery =
    "SELECT StockTransfer.*, product.* FROM StockTransfer LEFT JOIN product ON "
    "StockTransfer.Pno1 = product.pno1 where TransferNo =?";
// The line's own columns, the product, batch and unit columns the cells read; the batch's trade
// rate under a name of its own (the line's own trade rate comes first). {D} stands for the
// detail table.
constexpr std::string_view kSelect =
    "SELECT {D}.*, product.pname, product.pack1, product.pack2, stock.mfgdate, stock.expdate as "
    "exp,  stock.instrate, stock.traderate AS stocktraderate, unit.subhead1, unit.subhead2, "
    "unit.unitname, unit.subhead4, unit.subhead5,  "
    "product.mfg,product.flat,product.ProductPrintName,product.noofcase,product.pno, ";
// The joins; {P} stands for the pivot.
constexpr std::string_view kFrom =
    " FROM ((({D} LEFT JOIN ({P}) AS AA ON ({D}.productPos=AA.productPos)  AND "
    "({D}.batchno=AA.batchno) AND ({D}.pno1=AA.pno1) AND ({D}.invno=Val(AA.INVNO))) LEFT JOIN "
    "product ON {D}.pno1 = product.pno1) LEFT JOIN stock ON ({D}.batchno = stock.batchno) AND "
    "({D}.pno1 = stock.pno1))  LEFT JOIN unit ON product.unit = unit.unitno where {D}.invno =?";

bool IsFalse(const TextRow& row, std::string_view flag) { return !FlagIsNotFalse(row, flag); }


}  // namespace

const StockKind* FindStockKind(std::string_view headerTable) {
  const std::string upper = UCase(headerTable);
  for (const StockKind& k : kKinds)
    if (k.headerTable == upper) return &k;
  return nullptr;
}

StockLineQuery BuildStockLineQuery(const StockKind& kind, std::string_view detailTable,
                                   const Value& documentNumber) {
  StockLineQuery q;
  const double number = documentNumber.numberOr(0);
  if (kind.variety.empty()) {
    q.sql = std::string(kTransferQuery);
    q.params.emplace_back(number);
    return q;
  }
  const std::string from =
      Replace(kFrom, "{P}", FifteenSlotPivot(OwnKindVariety(kind.variety, kind.entryType)));
  q.sql = Replace(std::string(kSelect) + PivotSelectItems() + from, "{D}", detailTable);
  // The variety rows carry the number as text; the lines as a number.
  q.params.assign(3, Value(CStr(number)));
  q.params.emplace_back(number);
  return q;
}

StockPrinter::StockPrinter() = default;
StockPrinter::~StockPrinter() = default;

const PrinterTables& StockPrinter::tables() const { return kTables; }

ColumnTable StockPrinter::buildColumns(TextFrame& f) {
  kind = FindStockKind(f.header->name);
  cellJob = std::make_unique<LineCellJob>(
      f.ctx,
      LineSource{.document = LineDocument::Stock, .detailTable = std::string(f.detail->name)});
  return BuildProductColumns(f.ctx, 0);
}

void StockPrinter::startDocument(TextFrame& f) {
  DocumentState& d = f.doc;
  d.kindWord = std::string(kFooterWord);
  d.pageLength = WholeSettingOr(f.ctx.layoutRow, "pagelength", 0);
  framedPage = false;
  StockLineQuery q = BuildStockLineQuery(*kind, f.detail->name, d.number);
  f.lines.open(*f.ctx.company, q.sql, q.params, std::string(kProc) + " product lines");
  if (f.lines.isOpen() && f.lines.recordset().recordCount() > 0) f.lines.recordset().moveFirst();
}

PageStep StockPrinter::newPage(TextFrame& f) {
  // A page-break heading at the top of this page has raised the page number already.
  if (!framedPage) ++f.doc.pageNumber;
  framedPage = false;
  PrintPageHeading(f);
  return PageStep::Band;
}

PageStep StockPrinter::band(TextFrame& f) {
  const TextRow& s = f.ctx.layoutRow;
  DocumentState& d = f.doc;
  if (IsFalse(s, "productheader")) return PageStep::Lines;
  std::optional<int64_t> type = WholeSetting(s, "pheadertype");
  std::vector<int16_t> positions = f.columnPositions();
  std::vector<std::string> captions = f.columnCaptions();
  if (type == 1) {
    PrintBand(f, [&] {
      int64_t lines = PrintColumnHeaderStyled(f.ctx, positions, captions);
      if (d.pageNumber > 1 && PageMode(f) == 5) {
        // Under the band, the page this one continues.
        f.ctx.out.moveTo(1);
        f.ctx.out.moveTo(2);
        f.ctx.out.text("Cont.. from Pg: ");
        f.ctx.out.number(static_cast<double>(d.pageNumber - 1));
        ++lines;
      }
      return lines;
    });
  } else if (type == 2) {
    PrintBand(f, [&] { return PrintColumnHeaderBox(f.ctx, positions, captions); });
  }
  return PageStep::Lines;
}

void StockPrinter::composeBlock(TextFrame& f) {
  f.block = ProductBlock{};
  composeLine(f);
  AddGridLinePart(f, f.cells);
  while (nextNameLine(f)) AddGridLinePart(f, f.cells);
  ++f.doc.productSerial;
  AddProductEndParts(f, ProductEnd{.productCount = f.doc.productSerial,
                                   .lineSpace = WholeSettingOr(f.ctx.layoutRow, "prodlinespace", 0),
                                   .endCodes = false});
  f.lines.recordset().moveNext();
}

PageStep StockPrinter::printLine(TextFrame& f) {
  if (!f.block.pending()) composeBlock(f);
  if (PrintBlock(f, blockRoom(f))) return PageStep::Lines;
  return closePage(f);
}

int64_t StockPrinter::footerLines(TextFrame& f) { return FooterLines(f, kFooterWord, std::nullopt); }

int64_t StockPrinter::blockRoom(TextFrame& f) {
  // In the other layouts than 0 the footer follows the last line, after the page's close.
  return BlockRoom(f, PageMode(f) == 0 ? footerLines(f) : 0);
}

void StockPrinter::pageBreakHeading(TextFrame& f) {
  DocumentState& d = f.doc;
  // With carried totals (pagewithoutheader 6) the total of the lines above, to the paisa.
  PrintPageBreak(f.ctx, d.number, Value(static_cast<double>(d.pageNumber)),
                 f.master.fieldOr("invdate", Value::null()), d.carriedTotal.rupees(), "");
  ++d.pageNumber;
}

PageStep StockPrinter::closePage(TextFrame& f) {
  DocumentState& d = f.doc;
  std::optional<int64_t> mode = PageMode(f);
  if (mode == 0) {
    PrintContinuationLine(f, kContinuationColumn1);
    footerStep(f);
    EndPage(f);
    return PageStep::NewPage;
  }
  PadPageTo(f, d.pageLength - 2);
  PrintContinuationLine(f, kContinuationColumn2);
  PrintClosingBlankLine(f, kClosingBlankColumn);
  EndPage(f);
  if (mode != 5) {
    pageBreakHeading(f);
    // In the mode 1 the company heading follows the page-break heading on the same page.
    framedPage = mode == 1;
  }
  return mode == 1 || mode == 5 ? PageStep::NewPage : PageStep::Band;
}

void StockPrinter::footerStep(TextFrame& f) {
  DocumentState& d = f.doc;
  const int64_t footer = footerLines(f);
  if (WholeSetting(f.ctx.layoutRow, "pageend") == 0) {
    FillGridAfterCells(f, d.pageLength - (PageLines(f) + footer));
    PrintDocumentFooter(f, kFooterWord, std::nullopt);
  } else {
    PrintDocumentFooter(f, kFooterWord, std::nullopt);
    FillGridAfterCells(f, d.pageLength - PageLines(f));
  }
}

void StockPrinter::breakAtEnd(TextFrame& f) {
  DocumentState& d = f.doc;
  std::optional<int64_t> mode = PageMode(f);
  if (mode == 0) {
    // Every page ends with its footer and the next starts with the full page top.
    PrintContinuationLine(f, kContinuationColumn1);
    footerStep(f);
    EndPage(f);
    newPage(f);
    band(f);
    return;
  }
  // The page is filled to its continuation lines; the next one starts with the page-break
  // heading, or in the mode 5 with the company heading alone.
  PadPageTo(f, d.pageLength - 2);
  PrintContinuationLine(f, kContinuationColumn2);
  PrintClosingBlankLine(f, kClosingBlankColumn);
  EndPage(f);
  if (mode == 5)
    PrintPageHeading(f);
  else
    pageBreakHeading(f);
}

void StockPrinter::documentEnd(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  DocumentState& d = f.doc;
  const int64_t footer = footerLines(f);
  // The totals row stays with the lines when the page holds it and the lines that close the
  // page; the footer when the page holds it.
  const LineCells totals = BuildTotalsCells(f, kTotalsForm);
  const int64_t row = MeasureLines(f, [&] { PrintTotalsRow(f, totals); });
  if (!Fits(f, row + footer) && !Fits(f, row + ClosingLines(f))) breakAtEnd(f);
  if (WholeSetting(s, "pageend") == 0)
    PrintGridFill(f, d.pageLength - (PageLines(f) + footer + 1));
  // The row ends with its two DC2.
  PrintTotalsRow(f, totals);
  if (!Fits(f, footer)) breakAtEnd(f);
  footerStep(f);

  // The party's early-payment schedule and its line feeds; a schedule that runs onto the next
  // page fills it.
  if (FlagIsTrue(s, "interestdiscountbillprint"))
    PrintFeedsAfterBlock(
        f, PrintInterestDiscountBill(ctx, f.master.storedOr("pcode", Value::null()),
                                     f.master.fieldOr("invdate", Value::null()),
                                     f.master.fieldOr("gross", Value::null())));
  EndPage(f);
  PrintExtraLines(f);
}

}  // namespace qz::text

namespace qz::app {

std::string PrintStockDocumentText(Job& job, const std::string& numbers,
                                   const std::string& recordName, int16_t copies,
                                   const std::string& headerTable, const std::string& detailTable,
                                   const std::string& outputFileName) {
  return text::RunTextPrinter<text::StockPrinter>(job, numbers, recordName, copies, headerTable,
                                                  detailTable, outputFileName);
}

}  // namespace qz::app
