// The sale document printer on the text-printer frame: distribution (sale), transfer-out,
// sample, packing-slip and quotation documents. Inside the documents library; the entry point
// is PrintSaleDocumentText (app/routines.h).
//
// The printer's own steps: the document start (print counter, tax pre-pass, tax lines, the
// product-line query), the page header and band, the product line (cells, wrapped names, group
// headings, output, page tests), the page end, and the document end (returns block, grid fill,
// totals row, footer, early-payment schedule, padding).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "db/connection.h"
#include "text/cells/line_cells.h"
#include "text/documents/frame.h"
#include "text/documents/line_lookups.h"
#include "text/documents/sale_line_query.h"

namespace qz::text {

class SalePrinter : public DocumentPrinter {
 public:
  SalePrinter();
  ~SalePrinter() override;

  const PrinterTables& tables() const override;
  ColumnTable buildColumns(TextFrame& f) override;
  void startDocument(TextFrame& f) override;
  PageStep newPage(TextFrame& f) override;
  PageStep band(TextFrame& f) override;
  PageStep printLine(TextFrame& f) override;
  void documentEnd(TextFrame& f) override;

  // ---- Line cells (sale_line_cells.cpp) ----
  // Composes the cells of the current product line into f.cells (and prints its group heading).
  void composeLine(TextFrame& f);
  // The next piece of a wrapped product name as the only cell of f.cells; false when none is left.
  bool nextWrappedPiece(TextFrame& f);

 private:
  // ---- Page steps (sale_document.cpp) ----
  // The page tests after a product; a page end's next step, or nullopt to go on with the lines.
  std::optional<PageStep> pageTest(TextFrame& f, bool first);
  // The page-break step and the page end of a page inside the document.
  PageStep pageEnd(TextFrame& f);
  void pageBreakStep(TextFrame& f, bool atEnd);

  // ---- Document end (sale_document_end.cpp) ----
  void printReturnsBlock(TextFrame& f);
  void printFooter(TextFrame& f);
  // Closes the page before the footer when the footer no longer fits; sets the page-break flag.
  void closePageForFooter(TextFrame& f);

  // ---- Cells helpers (sale_line_cells.cpp) ----
  void productCell(TextFrame& f, const std::string& marker);
  void groupHeading(TextFrame& f);
  void secondPartCells(TextFrame& f);
  std::string taxPrintName(TextFrame& f, const std::string& taxName);
  std::string mrpMarker(TextFrame& f);

 public:
  // ---- State ----
  const SaleDocumentKind* kind = nullptr;  // by the job's header table, for the whole call
  int16_t productDosStyle = 0;
  std::unique_ptr<LineCellJob> cellJob;
  std::optional<db::Transaction> documentTransaction;
  int64_t breakColumn = 50;  // pagebreakline, or 50
  int64_t framedLines = 0;   // lines a page-break frame printed at the top of the next page
  bool framedPage = false;   // the frame raised the page number of the next page
  // Group headings: the previous value of each kind (maker, tax name, group), reset per
  // document; Null when the previous row had none.
  std::optional<std::string> headingPrevious[3];
  // The wrapped product name of the current product.
  std::vector<std::string> wrapLines;
  size_t wrapIndex = 0;
  // Lookups kept for the job: the tax print names and the products with several MRPs.
  std::map<std::string, std::string> printNames;
  MrpMarks mrpMarks;
};

}  // namespace qz::text
