// The note document printer on the text-printer frame: credit notes, debit notes and replace-in
// documents. Inside the documents library; the entry point is PrintNoteDocumentText
// (app/routines.h).
//
// The printer's own steps: the document start (the tax pre-pass and the discount totals over the
// note's detail lines, the tax lines in temp4, the product lines with their variety quantities
// and tax slots, the size rows), the page heading and band, the product line (its cells, the
// further lines of a product name, the page test, the page frame), and the document end (grid
// fill and totals row where the page regime has them, the footer, the outstanding bills, the
// padding and the extra lines).
//
// What it keeps whole: a product's block goes to the next page when the page does not hold it; a
// note's last product line never announces a page that does not follow (the document end follows
// on that page; a page breaks before a block only where the block does not fit); every page is
// its length, the footer of layout 0 at its foot; each page's continuation line names its own
// page. The page frame comes only after a page the printer closed in that document. Every page
// regime ends the note with the grid fill, the totals row and the footer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"
#include "figures/document_kinds.h"
#include "text/cells/line_cells.h"
#include "text/documents/frame.h"
#include "text/documents/line_lookups.h"
#include "text/documents/line_texts.h"
#include "text/documents/size_rows.h"

namespace qz::text {

// What tells the three kinds of note apart, by the header table (upper-cased, exact).
struct NoteDocumentKind {
  std::string_view headerTable;    // "CREDIT", "DEBIT", "REPLACEIN"
  int taxLineType;                 // the tax-line type of ZR_PrepareTaxCalProductWise
  std::string_view varietyTable;   // the variety table of its product lines
  int entryType;                   // the entry type of its variety rows
  std::string_view sizeRecord;     // `recordof` of its SizeData rows
  std::string_view returnWord;     // the return reason of a line of status "F"
  bool numericNumber;              // the note number is a whole number (compared through Val)
  LineDocument lineDocument;       // the kind of lines the cells library composes
  figures::DocKind document;       // the kind as the figures and the footer name it
};

// The kind of a header table; nullptr for another table.
const NoteDocumentKind* FindNoteDocumentKind(std::string_view headerTable);

// The rate of a scheme "x+y" spread over its units: the rate of x paid units over x + y ("10+2":
// 10 of 12); the rate itself without a scheme, without a "+" or with no units.
double SchemeSpreadRate(double rate, std::string_view scheme);
// The rate of a detail line in the tax pre-pass, per unit, by its status: a return ("F"),
// breakage ("B") or expiry ("E") at its rate spread over the paid and free units of its scheme
// ("10+2": 10 of 12; a line of an original rate, or without a scheme or its "+", at its rate), a
// price difference ("P") at the difference of its two rates, any other line at its rate.
double NotePrepassRate(const db::Recordset& line);

struct NoteLineQuery {
  std::string sql;    // Access dialect
  db::Params params;  // the note number, once per "?"
};
// The statement of one note's product lines: the detail lines (`detailTable`, the catalogue's
// spelling) with their variety quantities of the note's own kind (UV1..UV15, FUV1..FUV15,
// RUV1..RUV15), their tax slots in temp4, the product, unit and stock columns, in entry order
// (AutoInc). `number` is the note's number as its header holds it.
NoteLineQuery BuildNoteLineQuery(const NoteDocumentKind& kind, std::string_view detailTable,
                                 const Value& number);

class NotePrinter : public DocumentPrinter {
 public:
  // Columns of the continuation line (layout 0, the other layouts) and of the blank line that
  // follows it where pages have a frame.
  static constexpr int64_t kContinuationColumn0 = 45;
  static constexpr int64_t kContinuationColumn = 50;
  static constexpr int64_t kClosingBlankColumn = 60;

  NotePrinter();
  ~NotePrinter() override;

  const PrinterTables& tables() const override;
  ColumnTable buildColumns(TextFrame& f) override;
  void startDocument(TextFrame& f) override;
  PageStep newPage(TextFrame& f) override;
  PageStep band(TextFrame& f) override;
  PageStep printLine(TextFrame& f) override;
  void documentEnd(TextFrame& f) override;

  // ---- Line cells (note_line_cells.cpp) ----
  // Composes the cells of the current product line into f.cells and adds the line to the
  // document's quantity, free, case and net totals.
  void composeLine(TextFrame& f);
  // The next line of a product name printed over several lines, as the only cell of f.cells;
  // false when none is left.
  bool nextNameLine(TextFrame& f);

 private:
  // ---- Document start (note_document.cpp) ----
  void taxPrepass(TextFrame& f);
  void loadSizeRows(TextFrame& f);
  // ---- Page steps (note_document.cpp) ----
  // The current product composed into f.block; the lines move on.
  void composeBlock(TextFrame& f);
  // The lines of a page the product blocks may fill: the page length less the continuation line
  // and the footer (layout 0) or the continuation and blank lines (the other layouts).
  int64_t blockRoom(TextFrame& f);
  // Closes a page inside the note and returns where the next page begins.
  PageStep closePage(TextFrame& f);
  // The continuation line and blank line that close a page of a layout with a page frame, and
  // the frame that opens the next.
  void closeFramedPage(TextFrame& f);
  // The lines the note's footer takes, measured once per note.
  int64_t footerLines(TextFrame& f);
  // ---- Document end (note_document_end.cpp) ----
  // Closes the page at the note's end before a block that does not fit.
  void breakBeforeBlock(TextFrame& f);

  // ---- Cells (note_line_cells.cpp) ----
  void nameAndFirstCells(TextFrame& f);
  void productCell(TextFrame& f, const std::string& marker);
  void quantityCells(TextFrame& f);
  void discountCells(TextFrame& f);
  void taxAndRateCells(TextFrame& f);
  void reasonAndCodeCells(TextFrame& f);
  void secondRowCells(TextFrame& f);

 public:
  // ---- State ----
  const NoteDocumentKind* kind = nullptr;  // by the job's header table, for the whole call
  std::unique_ptr<LineCellJob> cellJob;
  std::optional<db::Transaction> documentTransaction;
  std::string packText;    // the pack text of the current line (pack and quantity cells)
  std::string schemeText;  // "[scheme]" or " " (leakage and quantity cells)
  // The return reason of the last line of the run whose status names one.
  std::string returnReason;
  // The lines of a product name printed over several lines.
  std::vector<std::string> nameLines;
  size_t nameLineIndex = 0;
  // The note's size rows, paired with its lines by product.
  PairedSizeRows sizeRows;
  // Lookups kept for the job: the tax captions, the products with several MRPs.
  TaxCaptions taxCaptions;
  MrpMarks mrpMarks;
};

}  // namespace qz::text
