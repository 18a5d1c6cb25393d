// The purchase document end: what follows a document's last product line (returns block, grid
// fill, totals row, footer, outstanding bills, the lines that fill the page). A block that no
// longer fits on the page goes to the next one, after the page's continuation lines and the
// frame of the new page; nothing is left out because a page filled.
#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/documents/grid_output.h"
#include "text/documents/purchase_printer.h"
#include "text/footer/after_footer.h"
#include "text/page/escp.h"
#include "text/page/settings.h"
#include "text/returns/returns.h"

namespace qz::text {

namespace {

constexpr std::string_view kProc = "PrintPurchaseDocumentText";

// The totals row of the purchase documents: a centred quantity total stands in 10 columns, the
// totals are written without the 0 before a fraction, and a blank caption prints no item count.
constexpr TotalsRowForm kTotalsForm{
    .centredWidth = 10, .plainNumbers = true, .itemCaptionMustShow = true};

bool IsFalse(const TextRow& row, std::string_view flag) { return !FlagIsNotFalse(row, flag); }

}  // namespace

void PurchasePrinter::printReturnsBlock(TextFrame& f) {
  TextContext& ctx = f.ctx;
  DocumentState& d = f.doc;
  d.returnsPrinted = true;
  const ReturnsLayout returns = FindReturnsLayout(f, kProc, 21);
  const Value pcode = f.master.storedOr("pcode", Value::null());
  const Value date = f.master.fieldOr("sdate", Value::null());
  // The block breaks its pages itself; the page it ends on holds the lines it says.
  int64_t lines = PageLines(f);
  if (returns.exists)
    PrintPurchaseReturnsCustom(ctx, d.numberText, d.pageNumber, pcode, date, lines,
                               returns.name, f.master, kind->returnsWord);
  else
    PrintPurchaseReturnsFixed(ctx, d.numberText, d.pageNumber, pcode, date, lines,
                              kind->returnsWord);
  SetPageLines(f, lines);
}

void PurchasePrinter::breakBeforeBlock(TextFrame& f) {
  DocumentState& d = f.doc;
  if (PageMode(f) == 0) return BreakToHeadedPage(f, kContinuationColumn0);
  PadPageTo(f, d.pageLength - 2);
  PrintContinuationLine(f, kContinuationColumn);
  PrintClosingBlankLine(f, kClosingBlankColumn);
  EndPage(f);
  d.pageBreakFlag = true;
  pageBreakFrame(f);
}

void PurchasePrinter::printFooter(TextFrame& f) {
  // Layout 0 keeps its footer at the foot of every page.
  if (PageMode(f) == 0) PadPageTo(f, f.doc.pageLength - footerLines(f));
  PrintDocumentFooter(f, f.doc.kindWord, kind->document);
}

void PurchasePrinter::documentEnd(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  DocumentState& d = f.doc;
  const int64_t footer = footerLines(f);

  if (IsFalse(s, "e&oe")) printReturnsBlock(f);
  PrintGridFill(f, d.pageLength - (PageLines(f) + footer + 1));

  // The totals row stays with the lines when the page still holds it and the lines that close
  // the page; else it opens the next page, before the footer.
  const LineCells totals = BuildTotalsCells(f, kTotalsForm);
  const int64_t row = MeasureLines(f, [&] { PrintTotalsRow(f, totals); });
  if (!Fits(f, row + footer) && !Fits(f, row + ClosingLines(f))) breakBeforeBlock(f);
  PrintTotalsRow(f, totals);

  // The footer, on the next page when it does not fit.
  if (!Fits(f, footer)) breakBeforeBlock(f);
  printFooter(f);

  // The party's outstanding bills and their line feeds; bills that run onto the next page fill
  // it.
  PrintOutstandingBillsBlock(f);
  EndPage(f);
  PrintExtraLines(f);
  EndDocumentTransaction(documentTransaction, kProc);
}

}  // namespace qz::text
