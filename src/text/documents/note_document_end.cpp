// The note document end: what follows a note's last product line. Layout 0 (every page a whole
// page) and a layout without a page length close the grid with the fill and the totals row
// before the footer; the layouts with a page frame go straight to the footer, unless the last
// line leaves exactly the totals row and the footer's lines, and break the page first when the
// footer does not fit. Then the party's outstanding bills, the padding of the last page and the
// extra lines.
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

int64_t FooterSize(const TextFrame& f) { return WholeSettingOr(f.ctx.layoutRow, "footersize", 0); }

}  // namespace

void NotePrinter::totalsBlock(TextFrame& f) {
  DocumentState& d = f.doc;
  PrintGridFill(f, d.pageLength - (d.lineCounter + FooterSize(f) + 1));
  PrintTotalsRow(f, BuildTotalsCells(f, kTotalsForm));
}

void NotePrinter::footerAndAfter(TextFrame& f) {
  PrintDocumentFooter(f, kFooterWord, f.doc.lineCounter, kind->document);
  // The party's outstanding bills and their line feeds, counted with the page.
  PrintOutstandingBillsBlock(f);
  PadLastPage(f);
  PrintExtraLines(f);
  EndDocumentTransaction(documentTransaction, tables().name);
}

void NotePrinter::documentEnd(TextFrame& f) {
  DocumentState& d = f.doc;
  const int64_t footer = FooterSize(f);
  const int64_t length = d.pageLength;
  const bool layout0 = WholeSetting(f.ctx.layoutRow, "pagewithoutheader") == 0;

  if (layout0 || length <= 0) {
    // The totals row and the footer close the page; when a product's lines ran past their room,
    // the page ends with its continuation line and they open the next.
    if (layout0 && length > 0 && d.lineCounter + 1 + footer > length) {
      PrintBlankLines(f, length - (d.lineCounter + 1));
      PrintContinuationLine(f, kContinuationColumn0);
      d.lineCounter = 0;
      ++d.pageNumber;
      PrintPageHeading(f);
    }
    totalsBlock(f);
    return footerAndAfter(f);
  }
  // A layout with a page frame: the totals row only where the last line leaves exactly its line
  // and the footer's (a footer of one line excepted).
  if (d.lineCounter + footer + 1 == length && footer != 1) {
    totalsBlock(f);
    return footerAndAfter(f);
  }
  // The footer on this page when it fits, else on the next, after the page frame.
  if (d.lineCounter + footer > length) {
    PrintBlankLines(f, length - (d.lineCounter + 2));
    closeFramedPage(f);
  }
  footerAndAfter(f);
}

}  // namespace qz::text
