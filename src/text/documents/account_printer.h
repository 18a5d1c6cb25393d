// The account document printer on the text-printer frame: money receipts, vouchers, journals and
// manual journals. Inside the documents library; the entry point is PrintAccountDocumentText
// (app/routines.h).
//
// An account document has no product grid: its lines are the document's account lines (debit
// and credit lines), one printed line each under the four account columns (account_columns.h).
// The printer's steps: the document start (the advance-tax rows of an advance payment into
// temp4, the account lines), the page heading, the band, the account line with its page test,
// and the document end (the totals cell, the bills a receipt settles, the footer, the padding).
//
// What it keeps whole: an account line goes to the next page when the page does not hold it and
// the lines that close the page (the continuation line and the footer's room); every page is its
// length; a document's last account line never announces a page that does not follow, so its
// totals cell and its settled bills are always printed.
#pragma once

#include <optional>
#include <string_view>

#include "db/connection.h"
#include "figures/document_kinds.h"
#include "text/documents/frame.h"

namespace qz::text {

// What tells the four account kinds apart, by the header table (upper-cased).
struct AccountDocumentKind {
  std::string_view headerTable;  // "MONEY", "VOUCHER", "JOURNAL", "MJOURNAL"
  int advanceTaxType;            // tax-line type of the advance-tax rows; 0: none
  bool advanceWithoutFlag;       // the header has no isAdvancePayment: every document has the step
  bool listsSettledBills;        // the settled sale bills and opening balances are printed
  std::optional<figures::DocKind> document;  // the kind the footer reads, when one exists
};

// The kind of a header table; nullptr for another table.
const AccountDocumentKind* FindAccountDocumentKind(std::string_view headerTable);

class AccountPrinter : public DocumentPrinter {
 public:
  // The continuation line that ends a full page.
  static constexpr int64_t kContinuationColumn = 60;

  const PrinterTables& tables() const override;
  ColumnTable buildColumns(TextFrame& f) override;
  void startDocument(TextFrame& f) override;
  PageStep newPage(TextFrame& f) override;
  PageStep band(TextFrame& f) override;
  PageStep printLine(TextFrame& f) override;
  void documentEnd(TextFrame& f) override;

  // The settled bills of a money receipt (account_adjustments.cpp): one line each, the last one
  // left open. Returns the lines printed.
  int64_t printSettledBills(TextFrame& f);

 private:
  // The serial number and account name, debit and credit cells of the current account line;
  // the serial cell, when the layout has one, is cells[serialCell_].
  void composeLine(TextFrame& f);
  // The serial cell's text of a line after `pageLines` account lines of its page.
  static std::string SerialText(int64_t pageLines);
  // Closes a page inside the document and returns where the next page begins.
  PageStep closePage(TextFrame& f);
  // The lines of the footer (layout 0; measured once per document), or its footersize.
  int64_t footerLines(TextFrame& f);

  const AccountDocumentKind* kind_ = nullptr;
  std::optional<db::Transaction> transaction_;
  int64_t lineSerial_ = 0;        // account lines printed on the current page
  double lastCreditAdjust_ = 0;   // padjustment of the document's last credit line
  std::optional<size_t> serialCell_;      // the serial cell of the line composed last
};

}  // namespace qz::text
