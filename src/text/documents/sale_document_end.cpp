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

int64_t FooterSize(const TextFrame& f) { return WholeSettingOr(f.ctx.layoutRow, "footersize", 0); }

}  // namespace

void SalePrinter::printReturnsBlock(TextFrame& f) {
  TextContext& ctx = f.ctx;
  DocumentState& d = f.doc;
  d.returnsPrinted = true;
  const ReturnsLayout returns = FindReturnsLayout(f, "PrintSaleDocumentText", 21);
  Value pcode = f.master.fieldOr("pcode", Value::null());
  Value date = f.master.fieldOr("invdate", Value::null());
  if (returns.exists) {
    PrintReturnsCustom(ctx, d.numberText, d.pageNumber, pcode, date, d.lineCounter, returns.name,
                       f.master, d.kindWord);
  } else {
    PrintReturnsFixed(ctx, d.numberText, d.pageNumber, pcode, date, d.lineCounter, d.kindWord);
  }
}

void SalePrinter::printFooter(TextFrame& f) {
  DocumentState& d = f.doc;
  const int64_t footer = FooterSize(f);
  if (WholeSetting(f.ctx.layoutRow, "pageend") == 0) {
    FillGridAfterCells(f, d.pageLength - (d.lineCounter + footer));
    PrintDocumentFooter(f, d.kindWord, d.lineCounter, kind->document);
  } else {
    PrintDocumentFooter(f, d.kindWord, d.lineCounter, kind->document);
    FillGridAfterCells(f, d.pageLength - d.lineCounter);
  }
}

void SalePrinter::closePageForFooter(TextFrame& f) {
  DocumentState& d = f.doc;
  d.pageBreakFlag = false;
  if (d.pageLength <= 0 || d.lineCounter + FooterSize(f) <= d.pageLength) return;
  // The footer does not fit: the page is filled to its continuation line and the footer goes to
  // the next one.
  if (WholeSetting(f.ctx.layoutRow, "pagewithoutheader") != 0) {
    PrintBlankLines(f, d.pageLength - (d.lineCounter + 2));
    PrintContinuationLine(f, breakColumn);
    PrintClosingBlankLine(f, breakColumn);
  } else {
    PrintBlankLines(f, d.pageLength - (d.lineCounter + 1));
    PrintContinuationLine(f, breakColumn);
  }
  d.pageBreakFlag = true;
}

void SalePrinter::documentEnd(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  DocumentState& d = f.doc;
  if (d.noGrid)  // the rows a layout without a grid does not print
    while (f.lines.hasRow()) f.lines.recordset().moveNext();
  const bool returns = IsFalse(s, "e&oe");
  if (WholeSetting(s, "pageend") == 0) {
    if (returns) printReturnsBlock(f);
    PrintGridFill(f, d.pageLength - (d.lineCounter + FooterSize(f) + 1));
  }
  PrintTotalsRow(f, BuildTotalsCells(f));
  d.carriedTotal = 0;

  // The page end of the last page: a page break only where the footer does not fit.
  closePageForFooter(f);
  pageBreakStep(f, true);
  if (returns && !d.returnsPrinted) printReturnsBlock(f);
  printFooter(f);

  // The early-payment schedule and its line feeds, counted with the page.
  if (FlagIsTrue(s, "interestdiscountbillprint")) {
    int64_t lines = PrintInterestDiscountBill(ctx, f.master.fieldOr("pcode", Value::null()),
                                              f.master.fieldOr("invdate", Value::null()),
                                              f.master.fieldOr("gross", Value::null()));
    CountBlockAndFeeds(f, lines);
  }
  PadLastPage(f);
  PrintExtraLines(f);
  EndDocumentTransaction(documentTransaction, tables().name);
}

}  // namespace qz::text
