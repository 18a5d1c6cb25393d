// The replace-out document printer on the text-printer frame: goods sent out to a party as
// replacement (header `replaceout`, lines `replaceoutdetail`). Inside the documents library; the
// entry point is PrintReplaceOutDocumentText (app/routines.h).
//
// The printer's own steps: the document start (tax pre-pass, tax lines, the product-line query,
// the size rows, the multi-discount pre-pass), the page header and band, the product line (its
// cells, the actual-rate line, the rule, the page test), the page end, and the document end
// (grid fill, totals row, footer, outstanding bills, early-payment schedule, padding).
//
// What it keeps whole where a page fills: the page test is "at or past" the page's break point
// (counted from where the page began, also where pages run on without a header), and runs only
// while product lines remain, so a document's last line never announces a page that does not
// follow; the grid fill, the totals row and the footer are printed for every document, on the
// next page only when they no longer fit; every line put on paper is counted (the continuation
// line, the outstanding bills, the early-payment schedule and their line feeds).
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
  // document's quantity, free, case and net totals.
  void composeLine(TextFrame& f);

 private:
  // ---- Page steps (replace_out_document.cpp) ----
  // The page has reached its break point: the lines counted since its start carry the count,
  // with the footer and the totals row, to the next multiple of the page length.
  bool pageFull(const TextFrame& f, int64_t extra = 0) const;
  // Closes the page inside the document: the continuation line, the footer where every page
  // has one, and where the next page begins.
  PageStep pageEnd(TextFrame& f);
  // Marks where the page's lines begin (after its header and band).
  void pageStarted(TextFrame& f);
  // Prints the next page's header (with `pagewithoutheader` 0) and band at the document end.
  void openNextPage(TextFrame& f);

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
  int64_t pageStart = 0;     // the line count where the page's lines began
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
