// The order document printer on the text-printer frame: sale orders (header `orderin`) and order
// forms (header `companyorder`). Inside the documents library; the entry point is
// PrintOrderDocumentText (app/routines.h).
//
// The printer's own steps: the document start (the product-line query), the page top (line
// feeds and company heading of a later page, the brought-forward total, the column band), the
// product line (its cells, the running page total, the page test), the page break (the
// carried-forward total and the footer where every page has one), and the order end (grid fill,
// totals row, the footer after the lines or on a continuation page, the line feeds that fill the
// page).
//
// What it keeps whole where a page fills: a product's block goes to the next page when the page
// does not hold it and the carried-forward block (and in the page mode 0 the footer), so an
// order's last line never announces a page that does not follow and the grid fill and totals row
// are printed for every order; every page is its length, filled with line feeds.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "db/connection.h"
#include "figures/document_kinds.h"
#include "text/cells/line_cells.h"
#include "text/documents/frame.h"
#include "text/documents/line_texts.h"

namespace qz::text {

// An order kind, by its header table (compared upper-cased).
struct OrderKind {
  std::string_view headerTable;  // "ORDERIN", "COMPANYORDER"
  std::string_view variety;      // the variety table of its lines
  int entryType;                 // `EntType` of its variety rows
  figures::DocKind document;     // the kind as the figures and the footer name it
  // The header's column of the number of items: an order form's header keeps it in `noofitem`
  // (it has no `noitem`).
  std::string_view itemCountColumn;
};
const OrderKind* FindOrderKind(std::string_view headerTable);

// The statement of one order's lines: the detail lines joined to their variety quantities of
// the order's own kind (pivoted per line), the product and its unit; in the order the lines were
// entered. Values to bind: the order number as text (the variety rows, three times), then the
// number (the lines).
struct OrderLineQuery {
  std::string sql;
  db::Params params;
};
OrderLineQuery BuildOrderLineQuery(const OrderKind& kind, std::string_view detailTable,
                                   std::string_view positionColumn, const Value& orderNumber);

class OrderPrinter : public DocumentPrinter {
 public:
  OrderPrinter();
  ~OrderPrinter() override;

  const PrinterTables& tables() const override;
  ColumnTable buildColumns(TextFrame& f) override;
  void startDocument(TextFrame& f) override;
  PageStep newPage(TextFrame& f) override;
  PageStep band(TextFrame& f) override;
  PageStep printLine(TextFrame& f) override;
  void documentEnd(TextFrame& f) override;

  // ---- Line cells (order_line_cells.cpp) ----
  // Composes the cells of the current product line into f.cells and adds the line to the
  // order's quantity, free, case and net totals and to its page total.
  void composeLine(TextFrame& f);

 private:
  // ---- Page steps (order_document.cpp) ----
  // The total at the foot of a page: the carried-forward amount and "Cont.. on Page" by the
  // layout's page-break style, with the rule lines; `lineEnds` false leaves its lines open (the
  // continuation page of the footer).
  void carriedForward(TextFrame& f, bool lineEnds);
  // The total at the head of the next page: at a page top (`footerPage` false, after a break in
  // the lines) or at the top of the footer's continuation page.
  void broughtForward(TextFrame& f, bool footerPage);
  // The rule line of the page-break blocks.
  void ruleLine(TextFrame& f);
  // Closes a page: the carried-forward block at its foot, the footer where every page has one,
  // the next page number; returns where the next page begins.
  PageStep closePage(TextFrame& f);
  int64_t printFooter(TextFrame& f);
  // The lines the order's footer takes, measured once per order.
  int64_t footerLines(TextFrame& f);

  // ---- Cells helpers (order_line_cells.cpp) ----
  void firstGroup(TextFrame& f);
  void secondGroup(TextFrame& f);

 public:
  // ---- State ----
  const OrderKind* kind = nullptr;  // by the job's header table, for the whole call
  std::unique_ptr<LineCellJob> cellJob;
  bool multiDiscount = false;
  bool gapWritten = false;   // a later page of the order had its two line feeds before the heading
  TaxCaptions taxCaptions;
};

}  // namespace qz::text
