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
  // Composes the cells of the current product line into f.cells, its group heading into
  // `heading` and its amount for the running page total into f.block.carried.
  void composeLine(TextFrame& f);
  // The next piece of a wrapped product name as the only cell of f.cells; false when none is left.
  bool nextWrappedPiece(TextFrame& f);

 private:
  // ---- Page steps (sale_document.cpp) ----
  // The current product composed into f.block: its line, further name lines, group heading,
  // actual rate, end codes, rule and line space; the lines move on.
  void composeBlock(TextFrame& f);
  // The lines of a page the product blocks may fill: the page length less the lines that close
  // it (the continuation line and the footer in mode 0, the continuation and blank lines else).
  int64_t blockRoom(TextFrame& f);
  // Closes a page inside the document and returns where the next begins.
  PageStep closePage(TextFrame& f);
  // The page-break step at the top of the next page.
  void pageBreakStep(TextFrame& f, bool atEnd);
  // The lines the document's footer takes, measured once per document.
  int64_t footerLines(TextFrame& f);

  // ---- Document end (sale_document_end.cpp) ----
  void printReturnsBlock(TextFrame& f);
  void printFooter(TextFrame& f);
  // Closes the page at the document end before a block that does not fit: the continuation
  // lines, and on the next page the frame or the page header.
  void closePageAtEnd(TextFrame& f);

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
  bool framedPage = false;   // the frame raised the page number of the next page
  // The group heading before the current product line, when it has one.
  std::optional<std::string> heading;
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
