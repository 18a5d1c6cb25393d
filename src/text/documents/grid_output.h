// The output steps the text document printers share: a composed product line printed at the
// column table, the codes and rules after a product, continuation and blank lines, the grid fill,
// the totals row, and the lines that complete a document's last page. Each writes into
// f.ctx.out, reads LayoutRow (f.ctx.layoutRow) and counts what it says into
// f.doc.lineCounter.
//
// Contract:
// - Layout flags: "is True" flags count only True; `hline` counts whenever it is set and not
//   False (Null is off). Columns and widths are 16-bit settings (settings.h): a value that is not
//   a number or lies beyond 16 bits counts as not set.
// - Every printed line is counted where the step says so, continuation lines included, so that
//   the page tests see the lines the paper sees.
// - The page tests are "at or past": a product whose lines carry the count beyond the break
//   point still closes the page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "figures/document_kinds.h"
#include "text/cells/line_cells.h"
#include "text/documents/frame.h"

namespace qz::text {

// ---- One composed line ------------------------------------------------------------------------

// Orders the cells by position with the printers' exchange sort: for i from the second cell on,
// each earlier cell j whose position is greater than cell i's changes place with it. Of cells at
// one position, the one this order puts first is the one printed (layouts count on it).
void SortCellsForPrint(LineCells& cells);

struct GridLineOptions {
  bool sideCopy = true;  // `page2`: print the cells again `page2pos` columns to the right
};

// Sorts the cells, starts the line with the body print mode, writes for each column of the
// table the first cell at its position ("|" before it when `hline`), the closing bar, the side
// copy; sets f.lineEndColumn; counts one line. A cell at a position no column holds prints
// nowhere, and so does a cell at position 0 or below (a column without a position).
void PrintGridLine(TextFrame& f, LineCells& cells, const GridLineOptions& options = {});

// ESC "!" NUL ESC "-" "0": plain mode and underline off, after a product's lines.
void PrintLineEndCodes(TextFrame& f);

// After the product numbered `productCount` of the document: when `vline` is True and the count
// is a multiple of `vlinesize` (every product when `vlinesize` is 0), a rule of `prodlinesize`
// "-" from column 1 with a line end; counted. Returns whether it printed.
bool PrintProductRule(TextFrame& f, int64_t productCount);

// "Actual Rate =" and the rate by the decimal setting (`actualratescheme` 1: then " [Scheme=",
// the trimmed scheme, "]"; 2: the rate alone; other values nothing) at `actualratecol`, without a
// line end; counted when printed. Only for a rate above 0.
void PrintActualRate(TextFrame& f, const Value& rate, const Value& scheme);

// The end of a product whose lines are printed: the document's product count rises by one, the
// actual-rate line (PrintActualRate), the end codes, the rule after every `vlinesize`-th product,
// and the product lines move on to the next row.
void PrintProductEnd(TextFrame& f, const Value& actualRate, const Value& scheme);

// The cases of a line's `units` at `perCase` units a case, as the cases cell prints them (the
// number text of the cases in paise: "2.5", ".5"), added to the document's cases; "" and
// nothing added for a product without its units per case (0).
std::string LineCasesText(DocumentState& d, double units, double perCase);

// ---- Page lines -------------------------------------------------------------------------------

// The page heading of a document: when `companyhead` is True, the fixed company header
// (`customhead` False) or the header template over the master row (mode 0), its lines added to
// the line counter. Returns the lines added (0 without a heading).
int64_t PrintPageHeading(TextFrame& f);

// "Pg: " n " Cont.. on Pg: " n+1 (the numbers written as values) at `column`, line end; counted.
void PrintContinuationLine(TextFrame& f, int64_t column);
// Two blanks at `column`, line end; counted.
void PrintClosingBlankLine(TextFrame& f, int64_t column);

enum class BlankLineForm {
  Blank,      // column 1, one blank, line end
  Empty,      // column 1, line end
  ZoneBlank,  // column 1, the next 14-column print zone, one blank, line end
};
// `count` blank lines (none for 0 or less); counted when `counted`.
void PrintBlankLines(TextFrame& f, int64_t count, BlankLineForm form = BlankLineForm::Blank,
                     bool counted = true);

// `count` empty grid lines by FillGridLines (the footer's filler), bars after the cells of the
// last printed line (f.cells); counted. Returns the lines added.
int64_t FillGridAfterCells(TextFrame& f, int64_t count);

// The grid fill of a document end: `count` empty grid lines, each the body print mode, then a
// blank (no `hline`) or, with `hline` and `hlinestyle` 1, a bar at every column that holds a
// cell of the last printed line and the closing bar (none when no cell stands at a column of the
// table; the same again `page2pos` to the right with
// `page2`), then the plain-mode codes. Counted. Lines end with the next line's move; after the
// last one, DC2 (condensed off) on the same line.
struct GridFillForm {
  bool sideCopy = true;       // with `page2`, the bars again `page2pos` to the right
  bool barsNeedStyle = true;  // the bars only with `hlinestyle` 1; false: whenever `hline`
};
void PrintGridFill(TextFrame& f, int64_t count, const GridFillForm& form = {});

// ---- Totals row -------------------------------------------------------------------------------

// Where printers write their totals row differently.
struct TotalsRowForm {
  // The width a quantity total is centred in when `qtyalign` is "C"; 0: its own length.
  int64_t centredWidth = 0;
  // The case and quantity totals without the 0 before a fraction (".5"), else with it ("0.5").
  bool plainNumbers = false;
  // The item count prints only under a caption that is not blank; else under any caption set.
  bool itemCaptionMustShow = false;
  // The master row's column that holds the document's number of items.
  std::string_view itemCountColumn = "noitem";
};

// The totals row of a document from its totals and master row, by the layout: the private mark,
// the number of items, the cases, the quantity (with the free total added when `totalfree`; a
// free total without the quantity cell stands at `qtycol` alone) and the net total: the lines'
// net amounts as printed, added to the paisa.
LineCells BuildTotalsCells(TextFrame& f, const TotalsRowForm& form = {});
// Sorts the cells by position and prints them all on one line after the body print mode, then
// the plain-mode codes and DC2 twice, on the row's line; counted.
void PrintTotalsRow(TextFrame& f, LineCells cells);

// ---- Document end ----------------------------------------------------------------------------

// The returns layout of the job's record: the record name, trimmed, followed by "_return", and
// whether a layout row of that name exists (found without regard to case). A look-up that fails
// is traced under `proc` and counts as none: the fixed returns block needs no layout.
struct ReturnsLayout {
  std::string name;
  bool exists = false;
};
ReturnsLayout FindReturnsLayout(TextFrame& f, std::string_view proc, int step);

// The footer template of the document (PrintFooterText) with the frame's tax accounts, no
// discount levels, the document's scheme and trade discount totals, the master row, the lines
// the caller counts on the page (`callerLines`, 0 for printers that pass none), the document
// type word and the kind of the header table (so that the footer reads that kind's lines).
// Adds the footer's lines to the line counter and returns them.
int64_t PrintDocumentFooter(TextFrame& f, std::string_view documentType, int64_t callerLines,
                           std::optional<figures::DocKind> documentKind);

// After a block printed after the footer (outstanding bills, early-payment schedule) that
// printed `blockLines` lines: `lastlinesapace` line feeds when it printed any (none when the
// setting is 0 or below); the block's lines and the feeds are added to the line counter.
void CountBlockAndFeeds(TextFrame& f, int64_t blockLines);
// The party's outstanding bills, when `printoutstanding` is True, with their feeds, counted.
void PrintOutstandingBillsBlock(TextFrame& f);

// The blank lines that fill the last page to its end, when pagelength is above 0: up to the
// page length, or, when blocks after the footer (early-payment schedule) ran onto the next page,
// up to the end of that page.
void PadLastPage(TextFrame& f);
// `extralines` blank lines when above 0.
void PrintExtraLines(TextFrame& f);

// ---- Page tests ("at or past") -----------------------------------------------------------------

// The page length is above 0 and the lines counted plus `reserve` reach it or pass it.
bool PageReached(const DocumentState& d, int64_t reserve);

}  // namespace qz::text
