// The replace-out document printer on the text-printer frame: goods sent out to a party as
// replacement (header `replaceout`, lines `replaceoutdetail`). Inside the documents library; the
// entry point is PrintReplaceOutDocumentText (app/routines.h).
//
// The printer's own steps: the document start (tax pre-pass, tax lines, the product-line query,
// the size rows, the multi-discount pre-pass), the page header and band, the product line (its
// cells, the actual-rate line, the rule, the page test), the page end, and the document end
// (grid fill, totals row, footer, outstanding bills, early-payment schedule, padding).
//
// What it keeps whole where a page fills: a product's block goes to the next page when the page
// does not hold it and the lines that close the page (the continuation line and the footer's
// room), so a document's last line never announces a page that does not follow; every page is
// its length; the grid fill, the totals row and the footer are printed for every document, on
// the next page only when they no longer fit.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/connection.h"
#include "text/cells/line_cells.h"
#include "text/documents/frame.h"
#include "text/documents/line_lookups.h"
#include "text/documents/line_texts.h"

namespace qz::text {

// The statement of one replace-out document's lines: the detail lines joined to their variety
// quantities of the replace-out kind (pivoted per line), their tax slots in `temp4`, their stock
// row, the product, its unit and its company; in the order the lines were entered. Two values to
// bind, in this order: the document number as text (the variety rows, three times), then the
// number (the lines).
struct ReplaceOutLineQuery {
  std::string sql;
  db::Params params;
};
ReplaceOutLineQuery BuildReplaceOutLineQuery(std::string_view detailTable,
                                             std::string_view positionColumn,
                                             const Value& documentNumber);

class ReplaceOutPrinter : public DocumentPrinter {
 public:
  // The column of the continuation line.
  static constexpr int64_t kContinuationColumn = 60;

  ReplaceOutPrinter();
  ~ReplaceOutPrinter() override;

  const PrinterTables& tables() const override;
  ColumnTable buildColumns(TextFrame& f) override;
  void startDocument(TextFrame& f) override;
  PageStep newPage(TextFrame& f) override;
  PageStep band(TextFrame& f) override;
  PageStep printLine(TextFrame& f) override;
  void documentEnd(TextFrame& f) override;

  // ---- Line cells (replace_out_line_cells.cpp) ----
  // Composes the cells of the current product line into f.cells and adds the line to the
  // document's quantity, free, case and net totals; the serial cell, when the layout has one, is
  // cells[serialCell].
  void composeLine(TextFrame& f);
  // The serial cell's text of a product after `pageProducts` products of its page.
  static std::string SerialText(int64_t pageProducts);

 private:
  // ---- Page steps (replace_out_document.cpp) ----
  // Closes the page inside the document: the continuation line, the footer where every page
  // has one (at the page's foot), and where the next page begins.
  PageStep closePage(TextFrame& f);
  // Closes the page at the document end and prints the next page's header (with
  // `pagewithoutheader` 0) and band.
  void openNextPage(TextFrame& f);
  // The lines the document's footer takes, measured once per document.
  int64_t footerLines(TextFrame& f);

  // ---- Cells helpers (replace_out_line_cells.cpp) ----
  void identityCells(TextFrame& f);
  void quantityCells(TextFrame& f);
  void discountAndTaxCells(TextFrame& f);
  void rateAndAmountCells(TextFrame& f);
  void sizeAndTotalCells(TextFrame& f);

 public:
  // ---- State ----
  std::unique_ptr<LineCellJob> cellJob;
  std::optional<db::Transaction> documentTransaction;
  int64_t pageProducts = 0;  // product lines printed on the page; serial numbers restart per page
  std::optional<size_t> serialCell;  // the serial cell of the line composed last
  bool multiDiscount = false;
  std::string batchText;  // the batch text of the line (kept from line to line)
  std::string packText;   // the pack text of the line (pack and quantity cells)
  std::string schemeText;  // "[scheme]" or " " (leakage and quantity cells)
  // The document's size rows (SizeData 'RPOUT', in their order): the product, the quantity of
  // each size, and whether a line has taken the row.
  struct SizeRow {
    Value product;
    std::vector<Value> quantities;
    bool taken = false;
  };
  std::vector<SizeRow> sizeRows;
  std::optional<size_t> sizeCount;
  TaxCaptions taxCaptions;
  MrpMarks mrpMarks;
};

}  // namespace qz::text
