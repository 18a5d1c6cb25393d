// The output steps the text document printers share: a composed product line printed at the
// column table, the codes and rules after a product, continuation and blank lines, the grid fill,
// the totals row, and the lines that complete a document's last page; and the page position:
// the lines on the page, the room left, the product blocks printed whole on a page, the page
// closed at its length. Each writes into f.ctx.out and reads LayoutRow (f.ctx.layoutRow).
//
// Contract:
// - Layout flags: "is True" flags count only True; `hline` counts whenever it is set and not
//   False (Null is off). Columns and widths are 16-bit settings (settings.h): a value that is not
//   a number or lies beyond 16 bits counts as not set.
// - The page position is the writer's count of paper lines since the page began (PageLines):
//   every line end and bare line feed, and the line in progress. No step keeps a count of its
//   own; a step whose lines a rule fixes (a page heading of `headersize` lines, a footer of
//   `footersize`) takes at least that many: it is padded to it, and takes what it printed when
//   that is more.
// - A page ends exactly at its length: EndPage fills it with blank lines and begins the next page
//   at the writer's next line (a page that a block ran past ends with the page it ran onto).
// - A product's block is printed whole where the page holds it (PrintBlock); where it does not,
//   the page closes first. A block taller than a page runs across pages, part by part.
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
// copy; sets f.lineEndColumn. A cell at a position no column holds prints nowhere, and so does a
// cell at position 0 or below (a column without a position).
void PrintGridLine(TextFrame& f, LineCells& cells, const GridLineOptions& options = {});

// ESC "!" NUL ESC "-" "0": plain mode and underline off, after a product's lines.
void PrintLineEndCodes(TextFrame& f);

// After the product numbered `productCount` of the document: when `vline` is True and the count
// is a multiple of `vlinesize` (every product when `vlinesize` is 0), a rule of `prodlinesize`
// "-" from column 1 with a line end. Returns whether it printed.
bool PrintProductRule(TextFrame& f, int64_t productCount);

// "Actual Rate =" and the rate by the decimal setting (`actualratescheme` 1: then " [Scheme=",
// the trimmed scheme, "]"; 2: the rate alone; other values nothing) at `actualratecol`, without a
// line end. Only for a rate above 0. It joins the product's line when its column lies right of
// where the line ends, else it stands on a line of its own.
void PrintActualRate(TextFrame& f, const Value& rate, const Value& scheme);

// ---- Product blocks ----------------------------------------------------------------------------

// A part of f.block that prints `cells` as a grid line (PrintGridLine); they become f.cells, the
// cells of the last printed line.
void AddGridLinePart(TextFrame& f, LineCells cells, const GridLineOptions& options = {});
// A part of f.block with the actual-rate text (PrintActualRate); none for a rate of 0 or less.
void AddActualRatePart(TextFrame& f, const Value& rate, const Value& scheme);
// The parts that end a product: the actual-rate text (PrintActualRate), the end codes, the rule
// after the product numbered `productCount`, and `lineSpace` empty lines. `endCodes` false: the
// product's lines end without the end codes.
struct ProductEnd {
  Value actualRate = Value();
  Value scheme = Value();
  int64_t productCount = 0;
  int64_t lineSpace = 0;
  bool endCodes = true;
};
void AddProductEndParts(TextFrame& f, const ProductEnd& end);

// Prints what is left of f.block. The whole of it is printed where it stands when the page then
// holds at most `room` lines (the page length less what the page's close needs), or, on a page
// that holds no block yet, when it fits on it at all; a block that does not fit on a page that
// holds a block is taken back and false returned: the caller closes the page and the block
// prints on the next. A block taller than the room of a page that holds no block runs across
// pages: its parts print while they fit (the first always), and false is returned for the rest.
// When the block begins to print, its `carried` amount joins the running page total; when it is
// done, its `printed` step runs. Without a page length the block prints whole.
bool PrintBlock(TextFrame& f, int64_t room);

// The amount a product line adds to the running page total, by `pagetotal` (the column whose
// figures the page-break frame carries): 1 the amount, 2 the net amount, 3 the figure of the
// shortage column (the sale-like documents: the amount less the discount); nothing for other
// values. The running total adds it as a two-decimal mask prints it (PaiseTotal).
double PageTotalAmount(const TextRow& layout, double amount, double netAmount, double shortage);

// The cases of a line's `units` at `perCase` units a case, as the cases cell prints them (the
// number text of the cases in paise: "2.5", ".5"), added to the document's cases; "" and
// nothing added for a product without its units per case (0).
std::string LineCasesText(DocumentState& d, double units, double perCase);

// ---- Page position ----------------------------------------------------------------------------

// Lines on the current page: the writer's paper lines since the page began, the line in progress
// included.
int64_t PageLines(const TextFrame& f);
// The page holds `lines` lines: for a step that keeps the count of a page it began itself (the
// returns blocks break pages of their own).
void SetPageLines(TextFrame& f, int64_t lines);
// The document has no page length, or the page holds `lines` more lines.
bool Fits(const TextFrame& f, int64_t lines);
// Blank lines (by `form`, the line in progress ended first) until the page holds `lines` lines;
// nothing when it holds as many or more.
enum class BlankLineForm {
  Blank,      // column 1, one blank, line end
  Empty,      // column 1, line end
  ZoneBlank,  // column 1, the next 14-column print zone, one blank, line end
  // Bare line feeds, the first of them ending the line in progress, the last line ended by a
  // line end (a bare line feed leaves the print position where it was). Only for filling a page.
  Feed,
};
void PadPageTo(TextFrame& f, int64_t lines, BlankLineForm form = BlankLineForm::Blank);
// Closes the page: the line in progress ended, blank lines to the page's length (a page that ran
// past its length: to the end of the page it ran onto), and the next page begins at the writer's
// next line. Without a page length only the line is ended. `lineFeedNext`: the next page begins
// with a bare line feed, which ends a last line left in progress at the page's end.
void EndPage(TextFrame& f, BlankLineForm form = BlankLineForm::Blank, bool lineFeedNext = false);
// The lines a step took that printed from the writer's paper line `start` on, padded with blank
// lines to `least` when it printed fewer (the line in progress ended first).
int64_t TakeLines(TextFrame& f, uint64_t start, int64_t least);

// The lines `print` takes from where the writer stands; what it writes is taken back.
template <typename Print>
int64_t MeasureLines(TextFrame& f, Print print) {
  const TextWriter::Mark mark = f.ctx.out.mark();
  const int64_t endColumn = f.lineEndColumn;
  const uint64_t start = f.ctx.out.paperLines();
  print();
  const int64_t lines = static_cast<int64_t>(f.ctx.out.paperLines() - start);
  f.ctx.out.rollBack(mark);
  f.lineEndColumn = endColumn;
  return lines;
}

// ---- Page lines -------------------------------------------------------------------------------

// The page heading of a document: when `companyhead` is True, the fixed company header
// (`customhead` False) or the header template over the master row (mode 0). The template takes
// at least `headersize` lines, the fixed header the lines it counts, each what it printed when
// that is more. Returns the lines it took (0 without a heading).
int64_t PrintPageHeading(TextFrame& f);
// A column heading band printed by `band` (which returns the lines its rule gives it): the lines
// it took, at least those.
template <typename Band>
int64_t PrintBand(TextFrame& f, Band band) {
  const uint64_t start = f.ctx.out.paperLines();
  return TakeLines(f, start, band());
}

// "Pg: " n " Cont.. on Pg: " n+1 (the numbers written as values) at `column`, line end; on a
// line of its own (a short last line before it, a name's last line, is ended first).
void PrintContinuationLine(TextFrame& f, int64_t column);
// "Cont.. on Next Page" at `column`, line end; on a line of its own (the line in progress is
// ended first).
void PrintNextPageLine(TextFrame& f, int64_t column);
// Closes a page of a layout whose every page opens with the page heading (pagewithoutheader 0):
// blank lines to the line above its end, the continuation line at `column`, the page's close;
// the next page (its number one higher) opens with the page heading.
void BreakToHeadedPage(TextFrame& f, int64_t column);
// Two blanks at `column`, line end.
void PrintClosingBlankLine(TextFrame& f, int64_t column);

// `count` blank lines (none for 0 or less); not of the Feed form.
void PrintBlankLines(TextFrame& f, int64_t count, BlankLineForm form = BlankLineForm::Blank);

// `count` empty grid lines by FillGridLines (the footer's filler), bars after the cells of the
// last printed line (f.cells). Returns the lines added.
int64_t FillGridAfterCells(TextFrame& f, int64_t count);

// The grid fill of a document end: `count` empty grid lines, each the body print mode, then a
// blank (no `hline`) or, with `hline` and `hlinestyle` 1, a bar at every column that holds a
// cell of the last printed line and the closing bar (none when no cell stands at a column of the
// table; the same again `page2pos` to the right with
// `page2`), then the plain-mode codes. Lines end with the next line's move; after the last one,
// DC2 (condensed off) on the same line. A fill of no lines on a line already ended writes no DC2:
// on a line of its own it would take a paper line.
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
// the plain-mode codes and DC2 twice, on the row's line.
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
// discount levels, the document's scheme and trade discount totals, the master row, the lines on
// the page (PageLines), the document type word and the kind of the header table (so that the
// footer reads that kind's lines). Returns the lines the footer took.
int64_t PrintDocumentFooter(TextFrame& f, std::string_view documentType,
                            std::optional<figures::DocKind> documentKind,
                            std::optional<int64_t> callerLines = std::nullopt);
// The lines the document's footer takes (at least `footersize`), measured once per document
// where the writer stands, as if the footer stood at the foot of the page (the page's lines
// before it its length less `footersize`); nothing stays written. Without a page length:
// `footersize`. The footers printed after it fill a mid space (ADJUSTMIDSPACE) with this count.
int64_t FooterLines(TextFrame& f, std::string_view documentType,
                    std::optional<figures::DocKind> documentKind);

// `pagewithoutheader`, the page mode: nullopt when not set (it then acts as none of the named
// modes).
std::optional<int64_t> PageMode(const TextFrame& f);

// The lines that close a page before the next: the continuation line, and outside page mode 0
// the blank line after it.
int64_t ClosingLines(const TextFrame& f);

// The room a product block has on a page: the page length less what the page's close needs.
// Page mode 0 closes a page with the continuation line and the footer (`footerLines` of them);
// the other modes with the continuation line and a blank line.
int64_t BlockRoom(TextFrame& f, int64_t footerLines);

// After a block printed after the footer (outstanding bills, early-payment schedule) that
// printed `blockLines` lines: `lastlinesapace` line feeds when it printed any (none when the
// setting is 0 or below).
void PrintFeedsAfterBlock(TextFrame& f, int64_t blockLines);
// The party's outstanding bills, when `printoutstanding` is True, with their feeds.
void PrintOutstandingBillsBlock(TextFrame& f);

// `extralines` blank lines when above 0.
void PrintExtraLines(TextFrame& f);

}  // namespace qz::text
