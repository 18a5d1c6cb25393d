// The stock document printer on the text-printer frame: godown transfers (the `StockTransfer`
// table, header and lines in one), and holds, breakages, surpluses, shortages and releases (a
// header and a detail table keyed by `invno`). Inside the documents library; the entry point is
// PrintStockDocumentText (app/routines.h).
//
// The printer's own steps: the document start (the product-line query), the page top (company
// heading, column band with "Cont.. from Pg:" in the page mode 5), the product block (its cells,
// the further lines of a product name, the rule, the spacing lines), the page end (continuation
// lines, the page-break heading, the footer where every page has one), and the document end
// (grid fill, totals row, footer with its grid lines, early-payment schedule, padding).
//
// What it keeps whole where a page fills: a product's block goes to the next page when the page
// does not hold it and the lines that close the page, so a document's last line never announces a
// page that does not follow; every page is its length; the grid fill and the totals row are
// printed for every document in every page mode; the totals row and the footer go to the next
// page only when they no longer fit.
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

// A stock document kind, by its header table (compared upper-cased).
struct StockKind {
  std::string_view headerTable;  // "STOCKTRANSFER", "HOLD", ...
  std::string_view variety;      // the variety table of its lines; "" for transfers (none)
  int entryType;                 // `EntType` of its variety rows
};
const StockKind* FindStockKind(std::string_view headerTable);

// The statement of one stock document's lines. Transfers: the transfer's rows with their
// product. The other kinds: the detail lines joined to their variety quantities of the
// document's own kind (pivoted per line), the product, the batch's stock row and the unit; in
// the order the lines were entered. Values to bind: transfers the number; the other kinds the
// number as text (the variety rows, three times), then the number (the lines).
struct StockLineQuery {
  std::string sql;
  db::Params params;
};
StockLineQuery BuildStockLineQuery(const StockKind& kind, std::string_view detailTable,
                                   const Value& documentNumber);

class StockPrinter : public DocumentPrinter {
 public:
  // Columns of the continuation line of the first and second page test, of the one where the
  // page has a page-break heading, and of the blank line that follows it.
  static constexpr int64_t kContinuationColumn1 = 45;
  static constexpr int64_t kContinuationColumn2 = 50;
  static constexpr int64_t kClosingBlankColumn = 60;

  StockPrinter();
  ~StockPrinter() override;

  const PrinterTables& tables() const override;
  ColumnTable buildColumns(TextFrame& f) override;
  void startDocument(TextFrame& f) override;
  PageStep newPage(TextFrame& f) override;
  PageStep band(TextFrame& f) override;
  PageStep printLine(TextFrame& f) override;
  void documentEnd(TextFrame& f) override;

  // ---- Line cells (stock_line_cells.cpp) ----
  // Composes the cells of the current product line into f.cells and adds the line to the
  // document's case, quantity, free and net totals.
  void composeLine(TextFrame& f);
  // The next line of a product name printed over several lines, as the only cell of f.cells;
  // false when none is left.
  bool nextNameLine(TextFrame& f);

 private:
  // ---- Page steps (stock_document.cpp) ----
  // The current product composed into f.block; the lines move on.
  void composeBlock(TextFrame& f);
  // The lines of a page the product blocks may fill.
  int64_t blockRoom(TextFrame& f);
  // Closes a page inside the document and returns where the next page begins.
  PageStep closePage(TextFrame& f);
  // The page-break heading of the next page (page modes other than 0 and 5), with the running
  // total of the lines above it.
  void pageBreakHeading(TextFrame& f);
  // The lines the document's footer takes, measured once per document.
  int64_t footerLines(TextFrame& f);
  // The footer with the empty grid lines that bring it to the page's foot.
  void footerStep(TextFrame& f);
  // Closes the page at the document end before a block that does not fit, and opens the next.
  void breakAtEnd(TextFrame& f);

  // ---- Cells helpers (stock_line_cells.cpp) ----
  void firstGroup(TextFrame& f);
  void secondGroup(TextFrame& f);
  void thirdGroup(TextFrame& f);
  void productCell(TextFrame& f, const std::string& marker);

 public:
  // ---- State ----
  const StockKind* kind = nullptr;  // by the job's header table, for the whole call
  std::unique_ptr<LineCellJob> cellJob;
  bool framedPage = false;  // the page-break heading raised the page number of the next page
  // The lines of a product name printed over several lines.
  std::vector<std::string> nameLines;
  size_t nameLineIndex = 0;
  MrpMarks mrpMarks;
};

}  // namespace qz::text
