// The purchase document printer on the text-printer frame: purchase, transfer-in and challan
// documents. Inside the documents library; the entry point is PrintPurchaseDocumentText
// (app/routines.h).
//
// The printer's own steps: the document start (tax pre-pass, tax lines, the product-line query
// and the size rows), the page heading and band, the product line (its cells, the further lines
// of a product name, the page test), the page end, and the document end (returns block, grid
// fill, totals row, footer, outstanding bills, padding).
//
// What it keeps whole where a page fills: the returns block and the totals row are printed for
// every document, on the next page when they no longer fit; the page test is "at or past"; a
// document's last product line never announces a page that does not follow; every line the
// printer puts on paper is counted, the continuation lines and the outstanding bills included.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/connection.h"
#include "text/cells/line_cells.h"
#include "text/documents/frame.h"
#include "text/documents/line_lookups.h"
#include "text/documents/purchase_line_query.h"
#include "text/documents/size_rows.h"

namespace qz::text {

class PurchasePrinter : public DocumentPrinter {
 public:
  // Columns of the continuation line (layout 0, the other layouts) and of the blank line that
  // follows it where pages have a frame.
  static constexpr int64_t kContinuationColumn0 = 45;
  static constexpr int64_t kContinuationColumn = 50;
  static constexpr int64_t kClosingBlankColumn = 60;

  PurchasePrinter();
  ~PurchasePrinter() override;

  const PrinterTables& tables() const override;
  ColumnTable buildColumns(TextFrame& f) override;
  void startDocument(TextFrame& f) override;
  PageStep newPage(TextFrame& f) override;
  PageStep band(TextFrame& f) override;
  PageStep printLine(TextFrame& f) override;
  void documentEnd(TextFrame& f) override;

  // ---- Line cells (purchase_line_cells.cpp) ----
  // Composes the cells of the current product line into f.cells and adds the line to the
  // document's quantity, free, case and net totals.
  void composeLine(TextFrame& f);
  // The next line of a product name printed over several lines, as the only cell of f.cells;
  // false when none is left.
  bool nextNameLine(TextFrame& f);

 private:
  // ---- Page steps (purchase_document.cpp) ----
  // The current product composed into f.block; the lines move on.
  void composeBlock(TextFrame& f);
  // The lines of a page the product blocks may fill: the page length less the continuation line
  // and the footer (layout 0) or the continuation and blank lines (the other layouts).
  int64_t blockRoom(TextFrame& f);
  // Closes a page inside the document (continuation lines, the footer of layout 0, the frame of
  // the next page) and returns where the next page begins.
  PageStep closePage(TextFrame& f);
  // The frame that opens the next page, when the page-break flag is set; clears the flag.
  void pageBreakFrame(TextFrame& f);
  // The lines the document's footer takes, measured once per document.
  int64_t footerLines(TextFrame& f);

  // ---- Document end (purchase_document_end.cpp) ----
  void printReturnsBlock(TextFrame& f);
  // Closes the page at the document end before a block that does not fit: fills it to its
  // continuation line and opens the next page (its frame, or in layout 0 the page heading).
  void breakBeforeBlock(TextFrame& f);
  // The footer at the foot of the page: in layout 0 the page is filled before it.
  void printFooter(TextFrame& f);

  // ---- Cells helpers (purchase_line_cells.cpp) ----
  void productCell(TextFrame& f, const std::string& marker);
  void firstCells(TextFrame& f);
  void quantityCells(TextFrame& f);
  void discountAndTaxCells(TextFrame& f);
  void rateAndAmountCells(TextFrame& f);
  void codeAndPackCells(TextFrame& f);
  void secondRowCells(TextFrame& f);
  std::string mrpMarker(TextFrame& f);
  std::string taxPrintName(TextFrame& f, const std::string& taxName);

 public:
  // ---- State ----
  const PurchaseDocumentKind* kind = nullptr;  // by the job's header table, for the whole call
  std::unique_ptr<LineCellJob> cellJob;
  std::optional<db::Transaction> documentTransaction;
  std::string packText;  // the pack text of the current line (pack and quantity cells)
  // The lines of a product name printed over several lines.
  std::vector<std::string> nameLines;
  size_t nameLineIndex = 0;
  // The document's size rows, paired with its lines by product.
  PairedSizeRows sizeRows;
  // Lookups kept for the job: the tax print names, the products with several MRPs.
  std::map<std::string, std::string> printNames;
  MrpMarks mrpMarks;
};

}  // namespace qz::text
