/*
 * Prints the shared pieces of text documents into the frame's writer (f.ctx.out): grid lines of
 * cells placed at the column table, product-end codes and rules, grid fills, totals rows, page
 * headings, continuation lines and footers. Product output is queued as callable parts in f.block
 * and run by PrintBlock, which prints ahead under a writer mark and rolls the output back when the
 * page cannot hold it. The page position is only the writer's paper-line count less f.doc.pageTop,
 * so EndPage and SetPageLines move pageTop while PadLines and TakeLines pad up to a required
 * count. Layout settings are read from f.ctx.layoutRow on each call.
 */
#include "text/documents/grid_output.h"

#include <algorithm>
#include <utility>

#include "base/convert.h"
#include "base/text.h"
#include "text/footer/after_footer.h"
#include "text/footer/footer.h"
#include "text/cells/cell_text.h"
#include "text/page/align.h"
#include "text/page/company_header.h"
#include "text/page/escp.h"
#include "text/page/grid_filler.h"
#include "text/page/header_template.h"
#include "text/page/number_field.h"
#include "text/page/print_mode.h"
#include "text/page/settings.h"
#include "text/page/utilities.h"

namespace qz::text {

namespace {

using namespace std::string_view_literals;
// The sv suffix keeps the embedded NUL byte; built from a plain char pointer, the view would stop
// at it.
constexpr std::string_view kEndCodes = "\x1B!\x00\x1B-0"sv;  // plain mode, underline off

bool Bars(const TextRow& s) { return FlagIsNotFalse(s, "hline"); }

// The cells at the columns of the table, `offset` columns further right.
void PlaceCells(TextFrame& f, const LineCells& cells, int64_t offset, bool bars) {
  // Columns are walked in table order and each takes the first matching cell, so the order
  // SortCellsForPrint leaves decides between cells at one position.
  for (const ColumnEntry& column : f.columns) {
    if (column.position <= 0) continue;  // a column without a position prints nowhere
    for (const LineCell& cell : cells) {
      if (cell.position != column.position) continue;
      f.ctx.out.moveTo(column.position + offset);
      if (bars) f.ctx.out.text("|");
      WriteField(f.ctx.out, f.ctx.out.column(), cell.field());
      // The closing-bar column, e.g. a cell at position 20 with text "12.50" and offset 0 gives 20
      // + 5 + 1 = 26; the last placed cell wins.
      f.lineEndColumn = column.position + offset + static_cast<int64_t>(cell.text.size()) + 1;
      break;
    }
  }
  // When no cell matched any column, the closing bar goes at whatever f.lineEndColumn held from an
  // earlier line.
  if (bars) {
    f.ctx.out.moveTo(f.lineEndColumn);
    f.ctx.out.text("|");
  }
}

// A case or quantity total as the totals row writes it.
std::string TotalText(double total, const TotalsRowForm& form) {
  // Trim strips whatever padding the chosen conversion leaves, so the callers can pad or centre
  // the bare digits.
  return Trim(form.plainNumbers ? Str(total) : CStr(total));
}

// A quantity total by `qtyalign`: "L" left in 10, "C" centred (in the form's width, or in its
// own length), anything else right in 10.
FieldText QuantityText(const TextRow& s, double quantity, const TotalsRowForm& form) {
  std::string text = TotalText(quantity, form);
  std::string align = UCase(Trim(s.textOr("qtyalign")));
  // For example, with centredWidth 8, "12" is centred in 8 columns, while a ten-character total
  // goes to TooWideNumber.
  if (align == "C" && form.centredWidth > 0)
    return static_cast<int64_t>(text.size()) > form.centredWidth
               ? TooWideNumber(text, form.centredWidth)
               : FieldText(AlignCenter(text, form.centredWidth));
  // Centring in its own length leaves the width unchanged.
  if (align == "C") return AlignCenter(text, static_cast<int64_t>(text.size()));
  return NumberInField(text, 10, align == "L");
}

}  // namespace

// An exchange sort that is not stable; for example, positions 30, 10, 20 become 10, 30, 20 at i=1,
// then 10, 20, 30 at i=2.
void SortCellsForPrint(LineCells& cells) {
  for (size_t i = 1; i < cells.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (cells[i].position < cells[j].position) std::swap(cells[i], cells[j]);
}

void PrintGridLine(TextFrame& f, LineCells& cells, const GridLineOptions& options) {
  const TextRow& s = f.ctx.layoutRow;
  // The sort reorders the caller's vector, so AddGridLinePart leaves frame.cells sorted.
  SortCellsForPrint(cells);
  PrintMiddleStyle(f.ctx);
  bool bars = Bars(s);
  // When `page2` is set, the side copy runs last, so f.lineEndColumn ends up with the side copy's
  // value.
  PlaceCells(f, cells, 0, bars);
  if (options.sideCopy && FlagIsTrue(s, "page2"))
    PlaceCells(f, cells, ColumnSettingOr(s, "page2pos", 0), bars);
}

void PrintLineEndCodes(TextFrame& f) { f.ctx.out.text(kEndCodes); }

bool PrintProductRule(TextFrame& f, int64_t productCount) {
  const TextRow& s = f.ctx.layoutRow;
  if (!FlagIsTrue(s, "vline")) return false;
  int64_t every = WholeSettingOr(s, "vlinesize", 0);
  // With vlinesize 3, the rule prints after products 3, 6, 9 and so on; 0 skips the test and
  // prints after every product.
  if (every != 0 && productCount % every != 0) return false;
  // A negative size is clamped, which leaves only the move and the line end.
  int64_t length = std::max<int64_t>(0, ColumnSettingOr(s, "prodlinesize", 0));
  f.ctx.out.moveTo(1);
  f.ctx.out.text(std::string(static_cast<size_t>(length), '-'));
  f.ctx.out.lineEnd();
  return true;
}

void PrintActualRate(TextFrame& f, const Value& rate, const Value& scheme) {
  // A rate that is not a number counts as 0 through numberOr and prints nothing.
  if (!(rate.numberOr(0) > 0)) return;
  const TextRow& s = f.ctx.layoutRow;
  std::optional<int64_t> form = WholeSetting(s, "actualratescheme");
  // An unset setting is nullopt, which compares unequal to both 1 and 2.
  if (form != 1 && form != 2) return;
  std::string text = "Actual Rate =" + FormatByDecimalUpto(f.ctx, Value(rate.numberOr(0)));
  if (form == 1) text += " [Scheme=" + Trim(scheme.textOrEmpty()) + "]";
  f.ctx.out.textAt(ColumnSettingOr(s, "actualratecol", 0), text);
}

void AddGridLinePart(TextFrame& f, LineCells cells, const GridLineOptions& options) {
  // The lambda owns a copy of the cells, so each run, including a retry after PrintBlock rolls
  // back, starts from the same cells.
  f.block.add([cells = std::move(cells), options](TextFrame& frame) {
    frame.cells = cells;
    PrintGridLine(frame, frame.cells, options);
  });
}

void AddActualRatePart(TextFrame& f, const Value& rate, const Value& scheme) {
  // The rate is tested when the part is added, so no empty part joins the block.
  if (rate.numberOr(0) > 0)
    f.block.add([rate, scheme](TextFrame& frame) { PrintActualRate(frame, rate, scheme); });
}

void AddProductEndParts(TextFrame& f, const ProductEnd& end) {
  AddActualRatePart(f, end.actualRate, end.scheme);
  // The end codes and the rule share one part, so part-by-part printing never splits them across
  // pages.
  f.block.add([end](TextFrame& frame) {
    if (end.endCodes) PrintLineEndCodes(frame);
    PrintProductRule(frame, end.productCount);
  });
  // Each product is followed by `lineSpace` empty lines, the first of them ending its last line.
  if (end.lineSpace > 0)
    f.block.add([count = end.lineSpace](TextFrame& frame) {
      PrintBlankLines(frame, count, BlankLineForm::Empty);
    });
}

bool PrintBlock(TextFrame& f, int64_t room) {
  ProductBlock& b = f.block;
  TextWriter& out = f.ctx.out;
  auto started = [&] {
    // Carried is added only while no part has committed (next is 0), so a block resumed on a later
    // page does not add it twice.
    if (b.next == 0) f.doc.carriedTotal.add(b.carried);
  };
  auto done = [&] {
    // Sets next past the last part, so a later call finds nothing left.
    b.next = b.parts.size();
    if (b.printed) b.printed(f);
    // Once set, a following block that does not fit returns false instead of running part by part
    // onto this page.
    f.doc.pageHoldsBlock = true;
    return true;
  };
  if (!b.pending()) return true;
  // No page length means no paging, so the parts run directly without marks or measurement.
  if (f.doc.pageLength <= 0) {
    started();
    for (size_t i = b.next; i < b.parts.size(); ++i) b.parts[i](f);
    f.partsPrinted += b.parts.size() - b.next;
    return done();
  }
  const bool fresh = !f.doc.pageHoldsBlock;
  // Parts change f.cells and f.lineEndColumn, and takeBack restores them together with the writer
  // output.
  const LineCells cells = f.cells;
  const int64_t endColumn = f.lineEndColumn;
  auto takeBack = [&](const TextWriter::Mark& mark) {
    out.rollBack(mark);
    f.cells = cells;
    f.lineEndColumn = endColumn;
  };
  // The whole block, where the page holds it.
  TextWriter::Mark mark = out.mark();
  for (size_t i = b.next; i < b.parts.size(); ++i) b.parts[i](f);
  // For example, with room 60 and the page at 50 before the block, an 8-line block reaches 58 and
  // stays, while a 12-line block reaching 62 is rolled back.
  if (PageLines(f) <= room) {
    out.release();
    started();
    f.partsPrinted += b.parts.size() - b.next;
    return done();
  }
  takeBack(mark);
  // The page already holds a block, so the caller closes the page and calls again on the next one.
  if (!fresh) return false;
  // Taller than a page: part by part, the first on the page always.
  bool first = true;
  // The first part stays even when it passes the room, which guarantees progress; a later part
  // that passes it is rolled back and b.next stays on it, so the next call resumes there.
  while (b.pending()) {
    mark = out.mark();
    b.parts[b.next](f);
    if (!first && PageLines(f) > room) {
      out.rollBack(mark);
      return false;
    }
    out.release();
    started();
    ++b.next;
    ++f.partsPrinted;
    first = false;
  }
  return done();
}

double PageTotalAmount(const TextRow& layout, double amount, double netAmount, double shortage) {
  // An unset or unknown `pagetotal` adds 0.
  switch (WholeSettingOr(layout, "pagetotal", 0)) {
    case 1: return amount;
    case 2: return netAmount;
    case 3: return shortage;
    default: return 0;
  }
}

std::string LineCasesText(DocumentState& d, double units, double perCase) {
  if (perCase == 0) return "";
  // A zero perCase returns "" before this division.
  const double cases = units / perCase;
  // The running total takes the unrounded cases, e.g. 1/3, while the returned text is rounded
  // through the two-decimal mask.
  d.casesTotal += cases;
  // For example, 25 units at 10 a case gives 2.5, formatted as "2.50", read back as 2.5, then made
  // plain.
  return cells::PlainNumber(Val(Format(cases, "########0.00")));
}

int64_t PageLines(const TextFrame& f) {
  // The unsigned counts are converted first, so the difference is signed.
  return static_cast<int64_t>(f.ctx.out.paperLines()) - static_cast<int64_t>(f.doc.pageTop);
}

void SetPageLines(TextFrame& f, int64_t lines) {
  // For example, with 130 paper lines and `lines` 5, pageTop becomes 125 and PageLines returns 5.
  f.doc.pageTop = f.ctx.out.paperLines() - static_cast<uint64_t>(lines);
}

bool Fits(const TextFrame& f, int64_t lines) {
  // A page length of 0 or below means no paging, so everything fits.
  return f.doc.pageLength <= 0 || PageLines(f) + lines <= f.doc.pageLength;
}

namespace {
// Lines of `form` until the page holds `lines` lines; the last line ended.
void PadLines(TextFrame& f, int64_t lines, BlankLineForm form) {
  TextWriter& out = f.ctx.out;
  if (form != BlankLineForm::Feed) {
    out.endLine();
    // When the page already holds `lines`, the count is 0 or negative and PrintBlankLines prints
    // none.
    PrintBlankLines(f, lines - PageLines(f), form);
    return;
  }
  // A bare line feed takes the line in progress and opens the next (its print position is left
  // past column 1); the line end that closes the last line adds none.
  while (PageLines(f) < lines) {
    // With a closed line one short of the target, a line end adds the last line instead of a feed;
    // e.g. 65 of 66 gives 66.
    if (!out.lineOpen() && PageLines(f) + 1 == lines) {
      out.lineEnd();
      return;
    }
    out.byte(escp::kLF);
  }
  out.endLine();
}
}  // namespace

void PadPageTo(TextFrame& f, int64_t lines, BlankLineForm form) {
  // Nothing happens at or past the target, so padding never ends an open line needlessly.
  if (PageLines(f) >= lines) return;
  PadLines(f, lines, form);
}

void EndPage(TextFrame& f, BlankLineForm form, bool lineFeedNext) {
  const int64_t p = f.doc.pageLength;
  if (p <= 0) {
    f.ctx.out.endLine();
    return;
  }
  const int64_t lines = PageLines(f);
  // A page that a block ran past ends with the page it ran onto.
  const int64_t end = lines <= p ? p : (lines + p - 1) / p * p;
  // At the exact length with lineFeedNext, no padding is done, so the last line stays open for the
  // next page's feed to end.
  if (lines < end || !lineFeedNext) PadLines(f, end, form);
  // The next page's count starts at 0 from the writer's current paper line.
  f.doc.pageTop = f.ctx.out.paperLines();
  f.doc.pageHoldsBlock = false;
}

int64_t TakeLines(TextFrame& f, uint64_t start, int64_t least) {
  const int64_t printed = static_cast<int64_t>(f.ctx.out.paperLines() - start);
  if (printed >= least) return printed;
  // The line is ended before the padding so the blank lines do not join it; the count is taken
  // again after the line end.
  f.ctx.out.endLine();
  PrintBlankLines(f, least - static_cast<int64_t>(f.ctx.out.paperLines() - start));
  return least;
}

int64_t PrintPageHeading(TextFrame& f) {
  const TextRow& s = f.ctx.layoutRow;
  if (!FlagIsTrue(s, "companyhead")) return 0;
  const uint64_t start = f.ctx.out.paperLines();
  // Any `customhead` value other than False selects the template, printed in mode 0.
  const int64_t least = FlagIsNotFalse(s, "customhead") ? PrintHeaderTemplate(f.ctx, f.master, 0)
                                                        : PrintCompanyHeaderFixed(f.ctx);
  return TakeLines(f, start, least);
}

void PrintContinuationLine(TextFrame& f, int64_t column) {
  TextWriter& out = f.ctx.out;
  out.endLine();
  out.textAt(column, "Pg: ");
  out.number(static_cast<double>(f.doc.pageNumber));
  out.text(" Cont.. on Pg: ");
  out.number(static_cast<double>(f.doc.pageNumber + 1));
  out.lineEnd();
}

void PrintNextPageLine(TextFrame& f, int64_t column) {
  TextWriter& out = f.ctx.out;
  out.endLine();
  out.textAt(column, "Cont.. on Next Page");
  out.lineEnd();
}

void BreakToHeadedPage(TextFrame& f, int64_t column) {
  // Padding to one line short makes the continuation line the page's last, so EndPage adds no
  // blank lines.
  PadPageTo(f, f.doc.pageLength - 1);
  PrintContinuationLine(f, column);
  EndPage(f);
  // The number is raised after EndPage has reset pageTop, so the heading opens the new page under
  // its new number.
  ++f.doc.pageNumber;
  PrintPageHeading(f);
}

void PrintClosingBlankLine(TextFrame& f, int64_t column) {
  f.ctx.out.textAt(column, "  ");
  f.ctx.out.lineEnd();
}

int64_t FillGridAfterCells(TextFrame& f, int64_t count) {
  // FillGridLines takes parallel vectors, so the cells are split into positions and texts, with
  // their sizes passed as counts.
  std::vector<int16_t> positions = f.columnPositions(), cellPositions;
  std::vector<std::string> cellTexts;
  for (const LineCell& c : f.cells) {
    cellPositions.push_back(c.position);
    cellTexts.push_back(c.text);
  }
  return FillGridLines(f.ctx, count, positions, cellPositions, cellTexts,
                       static_cast<int64_t>(positions.size()),
                       static_cast<int64_t>(cellPositions.size()));
}

void PrintBlankLines(TextFrame& f, int64_t count, BlankLineForm form) {
  TextWriter& out = f.ctx.out;
  for (int64_t i = 0; i < count; ++i) {
    out.moveTo(1);
    // With the writer at column 1, (1 - 1) / 14 * 14 + 15 gives column 15.
    if (form == BlankLineForm::ZoneBlank) out.moveTo((out.column() - 1) / 14 * 14 + 15);
    if (form != BlankLineForm::Empty) out.text(" ");
    out.lineEnd();
  }
}

void PrintGridFill(TextFrame& f, int64_t count, const GridFillForm& form) {
  const TextRow& s = f.ctx.layoutRow;
  TextWriter& out = f.ctx.out;
  bool bars = Bars(s);
  bool drawn = bars && (!form.barsNeedStyle || WholeSetting(s, "hlinestyle") == 1);
  bool side = form.sideCopy && FlagIsTrue(s, "page2");
  // closing is set without the offset, and the offset is added when the bar is written, so both
  // copies use the same cell-based column.
  int64_t closing = 0;  // kept across the lines of one fill
  auto content = [&](int64_t offset) {
    if (!bars) {
      out.text(" ");
      return;
    }
    if (!drawn) return;
    // The break leaves only the cell loop; the next column is then searched.
    for (const ColumnEntry& column : f.columns)
      for (const LineCell& cell : f.cells)
        if (column.position > 0 && cell.position == column.position) {
          out.textAt(column.position + offset, "|");
          closing = column.position + static_cast<int64_t>(cell.text.size()) + 1;
          break;
        }
    // Without a bar there is no closing bar either: a bar at column 0 would move to column 1
    // and start a line of its own.
    if (closing > 0) out.textAt(closing + offset, "|");
  };
  for (int64_t i = 0; i < count; ++i) {
    // Every fill line starts a line of its own, also when the body print mode writes nothing.
    out.moveTo(1);
    PrintMiddleStyle(f.ctx);
    content(0);
    if (side) content(ColumnSettingOr(s, "page2pos", 0));
    out.text(kEndCodes);
  }
  // The DC2 joins the last fill line; with no lines and no open line it is skipped.
  if (count > 0 || out.lineOpen()) out.text(std::string(1, escp::kDC2));
}

LineCells BuildTotalsCells(TextFrame& f, const TotalsRowForm& form) {
  const TextRow& s = f.ctx.layoutRow;
  const DocumentState& d = f.doc;
  LineCells cells;
  auto column = [&](std::string_view name) {
    return static_cast<int16_t>(ColumnSettingOr(s, name, 0));
  };
  // The mark needs both the flag and a non-blank caption, because the caption is printed before
  // the mark.
  if (FlagIsTrue(s, "privatemark") && !Trim(s.textOr("privatemarkprint")).empty())
    AddOwnCell(cells, column("privatemarkcol"),
               s.textOr("privatemarkprint") + Trim(f.master.textOr("privatemark")));
  const Value caption = s.fieldOr("noofitemprint");
  if (form.itemCaptionMustShow ? !Trim(caption.textOrEmpty()).empty() : !caption.isMissing()) {
    Value items = f.master.fieldOr(form.itemCountColumn);
    // A missing count leaves the caption followed by a single space.
    std::string count = items.isMissing() ? "" : LTrim(CStr(items.numberOr(0)));
    AddOwnCell(cells, column("noofitemcol"), s.textOr("noofitemprint") + " " + count);
  }
  if (FlagIsTrue(s, "totalcases"))
    AddOwnCell(cells, column("casescol"), NumberInField(TotalText(d.casesTotal, form), 5));
  bool quantity = FlagIsTrue(s, "totalqty");
  bool free = FlagIsTrue(s, "totalfree");
  // The free total joins the quantity total in the quantity cell, or stands there alone.
  if (quantity || free)
    AddOwnCell(cells, column("qtycol"),
               QuantityText(s, (quantity ? d.quantityTotal : 0) + (free ? d.freeTotal : 0),
                            form));
  if (FlagIsTrue(s, "nettotal"))
    AddOwnCell(cells, column("netsaleamountcol"),
               NumberInField(d.netTotal.text("######0.00"), 10));
  return cells;
}

void PrintTotalsRow(TextFrame& f, LineCells cells) {
  // An adjacent-swap sort, which keeps equal positions in their given order; unlike PrintGridLine,
  // every cell prints and none is dropped.
  for (size_t i = 0; i < cells.size(); ++i)
    for (size_t j = 0; j + 1 < cells.size(); ++j)
      if (cells[j].position > cells[j + 1].position) std::swap(cells[j], cells[j + 1]);
  TextWriter& out = f.ctx.out;
  PrintMiddleStyle(f.ctx);
  for (const LineCell& cell : cells)
    WriteField(out, std::max<int64_t>(cell.position, 1), cell.field());
  out.text(kEndCodes);
  // Condensed print off twice, at the end of the row: on a line of their own the two codes
  // would feed the paper a line that no count holds.
  out.text(std::string(2, escp::kDC2));
}

ReturnsLayout FindReturnsLayout(TextFrame& f, std::string_view proc, int step) {
  // The name is built even without a company connection, in which case exists stays false.
  ReturnsLayout layout{Trim(f.ctx.layoutRow.textOr("recordname")) + "_return"};
  if (!f.ctx.company) return layout;
  try {
    // Both sides are upper-cased, so the match ignores case.
    db::Recordset rs = f.ctx.company->query(
        "select recordname from distributionparameter where ucase(recordname) =?",
        {Value(UCase(layout.name))});
    layout.exists = rs.recordCount() > 0;
  } catch (const std::exception& e) {
    TraceStepError(proc, e, step);
  }
  return layout;
}

int64_t PrintDocumentFooter(TextFrame& f, std::string_view documentType,
                            std::optional<figures::DocKind> documentKind,
                            std::optional<int64_t> callerLines) {
  // The footer's per-account spans leave slot 0 unused.
  const TaxAccountTable& t = f.taxAccounts;
  std::vector<std::string> codes(1);
  std::vector<double> onAmounts(1, 0.0), taxes(1, 0.0);
  // After the leading slot, account i of the table sits at index i + 1.
  codes.insert(codes.end(), t.codes.begin(), t.codes.end());
  onAmounts.insert(onAmounts.end(), t.onAmounts.begin(), t.onAmounts.end());
  taxes.insert(taxes.end(), t.taxes.begin(), t.taxes.end());
  FooterCall call;
  call.taxAccounts = FooterTaxAccounts{codes, onAmounts, taxes};
  call.schemeDiscountTotal = f.doc.schemeDiscountTotal;
  call.tradeDiscountTotal = f.doc.tradeDiscountTotal;
  // Without the caller's count, the footer is told the current page lines.
  call.callerLines = callerLines ? *callerLines : PageLines(f);
  call.footerLines = f.doc.footerLines;
  call.resolveKeywords = true;
  call.documentType = std::string(documentType);
  call.documentKind = documentKind;
  return PrintFooterText(f.ctx, f.master, call);
}

int64_t FooterLines(TextFrame& f, std::string_view documentType,
                    std::optional<figures::DocKind> documentKind) {
  // The first measurement is cached in f.doc.footerLines for the rest of the document.
  if (f.doc.footerLines) return *f.doc.footerLines;
  const int64_t size = WholeSettingOr(f.ctx.layoutRow, "footersize", 0);
  // Without paging, `footersize` is returned and nothing is cached.
  if (f.doc.pageLength <= 0) return size;
  // For example, a page length of 66 with `footersize` 10 measures the footer as if 56 lines stood
  // before it.
  const int64_t atFoot = f.doc.pageLength - size;
  f.doc.footerLines =
      MeasureLines(f, [&] { PrintDocumentFooter(f, documentType, documentKind, atFoot); });
  return *f.doc.footerLines;
}

std::optional<int64_t> PageMode(const TextFrame& f) {
  return WholeSetting(f.ctx.layoutRow, "pagewithoutheader");
}

// An unset mode is not 0, so it takes two closing lines.
int64_t ClosingLines(const TextFrame& f) { return PageMode(f) == 0 ? 1 : 2; }

int64_t BlockRoom(TextFrame& f, int64_t footerLines) {
  // For example, a page length of 66 in mode 0 with a 12-line footer gives 66 - 1 - 12 = 53; other
  // modes give 64.
  return f.doc.pageLength - ClosingLines(f) - (PageMode(f) == 0 ? footerLines : 0);
}

void PrintFeedsAfterBlock(TextFrame& f, int64_t blockLines) {
  if (blockLines <= 0) return;
  // A negative setting is clamped to no feeds.
  const int64_t feeds = std::max<int64_t>(0, WholeSettingOr(f.ctx.layoutRow, "lastlinesapace", 0));
  for (int64_t i = 0; i < feeds; ++i) f.ctx.out.byte(escp::kLF);
}

void PrintOutstandingBillsBlock(TextFrame& f) {
  if (!FlagIsTrue(f.ctx.layoutRow, "printoutstanding")) return;
  // The party code comes from the master row, or is null when not stored; the block's printed line
  // count decides the feeds.
  PrintFeedsAfterBlock(f, PrintOutstandingBills(f.ctx, f.master.storedOr("pcode", Value::null())));
}

void PrintExtraLines(TextFrame& f) {
  // A setting of 0 or below prints no lines.
  PrintBlankLines(f, WholeSettingOr(f.ctx.layoutRow, "extralines", 0));
}

}  // namespace qz::text
