// The sale document end: what follows a document's last product line (returns block, grid fill,
// totals row, footer, early-payment schedule, the lines that fill the page) and the footer of a
// page that ends inside the document.
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/documents/grid_output.h"
#include "text/documents/sale_printer.h"
#include "text/footer/after_footer.h"
#include "text/page/escp.h"
#include "text/page/grid_filler.h"
#include "text/page/settings.h"
#include "text/returns/returns.h"

namespace qz::text {

namespace {

bool IsFalse(const TextRow& row, std::string_view flag) { return !FlagIsNotFalse(row, flag); }


}  // namespace

void SalePrinter::printReturnsBlock(TextFrame& f) {
  TextContext& ctx = f.ctx;
  DocumentState& d = f.doc;
  d.returnsPrinted = true;
  const ReturnsLayout returns = FindReturnsLayout(f, "PrintSaleDocumentText", 21);
  Value pcode = f.master.storedOr("pcode", Value::null());
  Value date = f.master.fieldOr("invdate", Value::null());
  // The block breaks its pages itself; the page it ends on holds the lines it says.
  int64_t lines = PageLines(f);
  if (returns.exists) {
    PrintReturnsCustom(ctx, d.numberText, d.pageNumber, pcode, date, lines, returns.name,
                       f.master, d.kindWord);
  } else {
    PrintReturnsFixed(ctx, d.numberText, d.pageNumber, pcode, date, lines, d.kindWord);
  }
  SetPageLines(f, lines);
}

void SalePrinter::printFooter(TextFrame& f) {
  DocumentState& d = f.doc;
  const int64_t footer = footerLines(f);
  if (WholeSetting(f.ctx.layoutRow, "pageend") == 0) {
    FillGridAfterCells(f, d.pageLength - (PageLines(f) + footer));
    PrintDocumentFooter(f, d.kindWord, kind->document);
  } else {
    PrintDocumentFooter(f, d.kindWord, kind->document);
    FillGridAfterCells(f, d.pageLength - PageLines(f));
  }
}

void SalePrinter::closePageAtEnd(TextFrame& f) {
  DocumentState& d = f.doc;
  // The page is filled to its continuation line and what does not fit goes to the next one.
  if (PageMode(f) != 0) {
    PadPageTo(f, d.pageLength - 2);
    PrintContinuationLine(f, breakColumn);
    PrintClosingBlankLine(f, breakColumn);
  } else {
    PadPageTo(f, d.pageLength - 1);
    PrintContinuationLine(f, breakColumn);
  }
  EndPage(f);
  d.pageBreakFlag = true;
  pageBreakStep(f, true);
}

void SalePrinter::documentEnd(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  DocumentState& d = f.doc;
  if (d.noGrid)  // the rows a layout without a grid does not print
    while (f.lines.hasRow()) f.lines.recordset().moveNext();
  const bool returns = IsFalse(s, "e&oe");
  const int64_t footer = footerLines(f);
  if (WholeSetting(s, "pageend") == 0) {
    if (returns) printReturnsBlock(f);
    PrintGridFill(f, d.pageLength - (PageLines(f) + footer + 1));
  }
  // The totals row stays on the page when the page holds it and then the footer or the lines
  // that close the page; else the page closes before it.
  const LineCells totals = BuildTotalsCells(f);
  const int64_t row = MeasureLines(f, [&] { PrintTotalsRow(f, totals); });
  if (!Fits(f, row + footer) && !Fits(f, row + ClosingLines(f))) closePageAtEnd(f);
  PrintTotalsRow(f, totals);
  d.pageBreakFlag = false;

  // The page end of the last page: a page break only where a block does not fit.
  if (!Fits(f, footer)) closePageAtEnd(f);
  if (returns && !d.returnsPrinted) {
    printReturnsBlock(f);
    if (!Fits(f, footer)) closePageAtEnd(f);
  }
  printFooter(f);

  // The early-payment schedule and its line feeds; a schedule that runs onto the next page
  // fills it.
  if (FlagIsTrue(s, "interestdiscountbillprint")) {
    int64_t lines = PrintInterestDiscountBill(ctx, f.master.storedOr("pcode", Value::null()),
                                              f.master.fieldOr("invdate", Value::null()),
                                              f.master.fieldOr("gross", Value::null()));
    PrintFeedsAfterBlock(f, lines);
  }
  EndPage(f);
  PrintExtraLines(f);
  EndDocumentTransaction(documentTransaction, tables().name);
}

}  // namespace qz::text
