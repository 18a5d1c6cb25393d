// The note document end: what follows a note's last product line. Every page regime closes the
// grid with the fill and the totals row before the footer, breaking the page first where the
// totals row or the footer does not fit. Then the party's outstanding bills, the padding of the
// last page and the extra lines.
#include <algorithm>

#include "text/documents/grid_output.h"
#include "text/documents/note_printer.h"
#include "text/footer/after_footer.h"
#include "text/page/escp.h"
#include "text/page/settings.h"

namespace qz::text {

namespace {

constexpr std::string_view kFooterWord = "CREDIT";

// The totals row of the notes: a centred quantity total stands in 10 columns, the totals are
// written without the 0 before a fraction, a blank caption prints no item count, and the item
// count is the note's `noofitem`.
constexpr TotalsRowForm kTotalsForm{.centredWidth = 10,
                                    .plainNumbers = true,
                                    .itemCaptionMustShow = true,
                                    .itemCountColumn = "noofitem"};


}  // namespace

void NotePrinter::breakBeforeBlock(TextFrame& f) {
  if (PageMode(f) == 0) return BreakToHeadedPage(f, kContinuationColumn0);
  closeFramedPage(f);
}

void NotePrinter::documentEnd(TextFrame& f) {
  DocumentState& d = f.doc;
  const int64_t footer = footerLines(f);
  // The grid fill and the totals row close the grid in every page regime; the totals row opens
  // the next page when this one does not hold it and then the footer or the lines that close
  // the page.
  PrintGridFill(f, d.pageLength - (PageLines(f) + footer + 1));
  const LineCells totals = BuildTotalsCells(f, kTotalsForm);
  const int64_t row = MeasureLines(f, [&] { PrintTotalsRow(f, totals); });
  if (!Fits(f, row + footer) && !Fits(f, row + ClosingLines(f))) breakBeforeBlock(f);
  PrintTotalsRow(f, totals);
  // The footer, on the next page when it does not fit; in layout 0 at the foot of its page.
  if (!Fits(f, footer)) breakBeforeBlock(f);
  if (PageMode(f) == 0) PadPageTo(f, d.pageLength - footer);
  PrintDocumentFooter(f, kFooterWord, kind->document);
  // The party's outstanding bills and their line feeds; bills that run onto the next page fill
  // it.
  PrintOutstandingBillsBlock(f);
  EndPage(f);
  PrintExtraLines(f);
  EndDocumentTransaction(documentTransaction, tables().name);
}

}  // namespace qz::text
