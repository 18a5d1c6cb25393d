// The frame every text document printer runs on (sale-like, purchase, note, account, replace-out,
// order and stock documents): the job's output file, the number list, the run-wide rows, the
// master rows, the column table, the tax accounts, the copy and document loops, the page loop
// and the per-document state, with the output steps the printers share.
//
// How a printer is written on it
// ------------------------------
// A printer is a class derived from DocumentPrinter, made per call, and one entry function:
//
//   std::string PrintXxxDocumentText(app::Job& job, ... the six "DOSP_PREVIEW" fields ...) {
//     return RunTextPrinter<XxxPrinter>(job, numbers, recordName, copies, headerTable,
//                                       detailTable, outputName);
//   }
//
// 1. Its tables, as data (`tables()`): the procedure name for trace lines, the header and detail
//    tables it accepts (names of document_tables.h), how its master rows are read (number column,
//    order, party name, numbers bound as text or as whole numbers). The frame refuses any other
//    table with a trace line and prints no document.
// 2. Its steps, by overriding the hooks below. The frame calls them in this order, for every copy
//    (outermost) and every master row in the master query's order:
//      startDocument            per document: after the frame has reset `doc`, opened the party
//                               row, zeroed the tax sums. Prepare what the document needs (print
//                               counters, tax pre-pass, temp4, the product lines into `lines`).
//      newPage -> band -> (printLine)* -> documentEnd
//    `newPage` prints the page header and returns the next step (normally Band); `band` prints the
//    column band and returns Lines (or DocumentEnd for a layout without a grid). While `lines` has
//    a row (or a product block waits, f.block) the frame calls `printLine`, which composes one
//    product into f.block (moving `lines` on) and prints it with PrintBlock; when the block does
//    not fit, it closes the page and returns where the next page begins (NewPage or Band), and
//    the block is printed on the next turn; otherwise Lines. When `lines`
//    is at its end (or closed: a query that could not be opened has no lines) the frame calls
//    `documentEnd`, which prints everything after the lines; a page break it needs there (a
//    block that does not fit) it makes itself, calling its own newPage/band steps.
// 3. Shared output steps, below and in grid_output.h: printing a composed line at the column
//    table with bars and the side copy, the product end codes, rules, continuation lines, blank
//    lines, the grid fill, the totals row, the footer call, the last-page padding and the extra
//    lines, and the page tests "at or past". Use them instead of writing the steps again; where a
//    printer really differs (another continuation column, another fill form), pass it as an
//    argument. Line cells come from the cells library (AddLineCell, text/cells/line_cells.h),
//    the tax pre-pass from the totals (TaxByTaxPlanAccounts into `taxAccounts`), the returns
//    blocks from text/returns/returns.h.
// 4. Keep a page whole: the page position is the writer's count of paper lines since the page
//    began (PageLines, grid_output.h), never a count kept beside it, so that the page tests, the
//    padding and the counts handed to the footer and the returns blocks see the paper's lines.
//    A product's block is composed first and printed by PrintBlock, which closes the page before
//    it when it does not fit; a page is closed by EndPage (filled to its length), so that every
//    page is exactly its length and every document begins on line 1 of a page.
//
// The sale document printer (sale_printer.h, sale_document*.cpp, sale_line_cells.cpp) is the
// worked example: its steps, its tables and its page-end rules.
//
// State a printer reads and writes lives in TextFrame: `ctx` (writer, rows, connection), the run
// (`columns`, `taxAccounts`, `master`, `lineEndColumn`), the document (`doc`, reset by the frame
// before every document of every copy) and the lines (`lines`, `cells`). What only one printer
// needs stays in its own class. Nothing is global.
//
// Contract:
// - Values from the job reach statements bound: each number of the list is a parameter; table
//   names only from the catalogue. The list is split by SplitNumberList (base/number_list.h):
//   items as received, empty and blank items skipped, a document listed more than once taken
//   once (compared as the database compares the kind's numbers); numbers that find no document
//   are named in one trace line; an empty list prints no document.
// - The master, line and party rows are data rows (text_row.h): what they print is printable
//   text, each control character a blank; the document number and every other key a statement
//   binds are taken as stored.
// - Without the company database the printer prints nothing and creates no file; the job ends
//   with exit status 3 (HaveCompanyDatabase).
// - The output file is the text folder, a separator and the output name (a "\" in the name is a
//   folder separator; ".." never leads out of the folder). It is created even when no
//   document prints (it then holds the tear-off feeds only). When it cannot be created, written
//   or closed the frame traces the error and calls Job::FailOutput (exit status 3). A name that
//   is one of the program's own files (Job::ProgramOwnFiles) is refused the same way, before any
//   file is touched (OpenTextOutput).
// - A record name without a layout row prints no document, with a trace line.
// - Counters are 64-bit; nothing is dropped at a count.
// - The page loop always ends: a turn either consumes a row or prints a part of the waiting block
//   (PrintBlock always prints a part on a page that holds no block yet); two turns in a row that
//   do neither are traced, and the frame drops the waiting block and moves `lines` on.
// - With QUZPRTWN_SQL_CAPTURE naming a file, the statements the job runs on the company
//   connection are appended to it with their values written in (a diagnostic; the text-job
//   benchmark replays them in the sqlite3 shell).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/job.h"
#include "base/value.h"
#include "text/cells/line_cells.h"
#include "text/columns/product_columns.h"
#include "text/documents/document_tables.h"
#include "text/page/context.h"
#include "text/page/paise_total.h"
#include "text/page/text_row.h"
#include "text/totals/tax_plan.h"

namespace qz::text {

// The six "DOSP_PREVIEW" fields a text printer is called with.
struct TextJobArgs {
  std::string numbers;      // document numbers, a comma list
  std::string recordName;   // layout record name
  int16_t copies = 1;       // below 1: no document
  std::string headerTable;  // the job's header table name
  std::string detailTable;  // the job's detail table name
  std::string outputName;   // appended to the text folder without a separator
};

// How a printer reads its master rows: "select H.*[,party.pname as party_nm] from H [left join
// party on H.pcode=party.pcode] where H.<numberColumn> in (?,...) order by <orderBy>".
struct MasterQuery {
  std::string_view orderBy;       // e.g. "invdate,invno"
  bool partyName = true;          // joins party for party_nm
  bool numericNumbers = false;    // the numbers are whole numbers (an item that is not is left out)
  // Only the distinct document numbers: "select distinct H.<numberColumn> from H where ..." (a
  // table that holds several rows per document); no party join.
  bool distinctNumbers = false;
};

// A header table whose master rows a printer reads otherwise than its `master` says.
struct HeaderForm {
  std::string_view header;  // the catalogue's spelling
  MasterQuery master;
  // The header table holds the document's lines too: the job's detail table is not used (any
  // name is taken) and TextFrame::detail is the header table.
  bool ownLines = false;
};

struct PrinterTables {
  std::string_view name;                       // procedure name, for trace lines
  std::span<const std::string_view> headers;   // accepted header tables (catalogue names)
  std::span<const std::string_view> details;   // accepted detail tables
  MasterQuery master;
  bool partyRowPerDocument = true;             // PartyRow opened for every document
  std::span<const HeaderForm> headerForms = {};  // header tables read in their own way
};

// Per-document state: the frame resets all of it before every document of every copy.
struct DocumentState {
  // The master row's number column as stored, the key the document's statements bind (it is
  // printed in text mode where it is printed, PrintPageBreak).
  Value number;
  std::string numberText;    // the same as text
  std::string kindWord;      // the document kind word the printer hands the footer and returns
  int64_t pageLength = 0;    // the layout's pagelength, read per document
  int64_t pageNumber = 0;
  uint64_t pageTop = 0;      // the writer's paper line on which the current page begins
  bool pageHoldsBlock = false;  // a product block stands on the current page
  std::optional<int64_t> footerLines;  // the lines the footer takes, once measured (FooterLines)
  bool pageBreakFlag = false;
  bool noGrid = false;       // the layout prints no product grid
  int64_t productSerial = 0; // products printed in the document
  PaiseTotal carriedTotal;   // the running page total: the lines printed so far, to the paisa
  PaiseTotal netTotal;       // the lines' net amounts as printed, to the paisa
  double schemeDiscountTotal = 0;
  double tradeDiscountTotal = 0;
  double casesTotal = 0;
  double quantityTotal = 0;
  double freeTotal = 0;
  bool returnsPrinted = false;  // the returns block ran in this document
  int64_t pagesOpened = 0;      // pages the frame's loop opened (NewPage steps)
};

struct TextFrame;

// A product's printed lines, composed before any of them is printed (PrintBlock, grid_output.h):
// each part writes one piece of the block (a line, text that joins the line before, the blank
// lines after the product). A part may be printed more than once (measured, taken back, printed
// again on the next page) and writes the same each time; it reads what a page changes (a serial
// per page) when it prints. `printed` runs once, after the block's last part.
struct ProductBlock {
  std::vector<std::function<void(TextFrame&)>> parts;
  size_t next = 0;      // the first part not printed yet
  double carried = 0;   // what the block adds to the running page total
  std::function<void(TextFrame&)> printed;

  bool pending() const { return next < parts.size(); }
  void add(std::function<void(TextFrame&)> part) { parts.push_back(std::move(part)); }
};

// Everything the steps of a printer share for one call.
struct TextFrame {
  TextFrame(app::Job& job, const TextJobArgs& args);
  TextFrame(const TextFrame&) = delete;
  TextFrame& operator=(const TextFrame&) = delete;

  app::Job& job;
  TextJobArgs args;
  TextContext ctx;                         // output file, run-wide rows, connection, resolver
  const DocumentTable* header = nullptr;   // the job's tables, from the catalogue
  const DocumentTable* detail = nullptr;
  std::vector<std::string> numbers;        // the number list, items as received
  TextRow master;                          // the master rows, standing on the current document
  ColumnTable columns;                     // the product column table of the job
  TaxAccountTable taxAccounts;             // codes per job, amounts per document
  int64_t lineEndColumn = 0;               // column after the last printed cell; kept all run
  int copy = 0;                            // the current copy, from 1
  DocumentState doc;
  TextRow lines;                           // the product lines of the document
  LineCells cells;                         // the cells of the line being composed / last printed
  ProductBlock block;                      // the product block being printed (PrintBlock)
  uint64_t partsPrinted = 0;               // block parts printed in the call

  // The product lines are done: closed, never opened, or past their last row, and no block of
  // them waits for the next page.
  bool linesAtEnd() const { return !lines.hasRow() && !block.pending(); }
  // The column table as the heading bands take it.
  std::vector<int16_t> columnPositions() const { return ColumnPositionsOf(columns); }
  std::vector<std::string> columnCaptions() const { return ColumnCaptionsOf(columns); }
};

enum class PageStep { NewPage, Band, Lines, DocumentEnd };

class DocumentPrinter {
 public:
  virtual ~DocumentPrinter() = default;
  virtual const PrinterTables& tables() const = 0;
  // The column table; by default the product column table of the layout rows (style 0).
  virtual ColumnTable buildColumns(TextFrame& f);
  virtual void startDocument(TextFrame& f) = 0;
  virtual PageStep newPage(TextFrame& f) = 0;
  virtual PageStep band(TextFrame& f) = 0;
  virtual PageStep printLine(TextFrame& f) = 0;
  virtual void documentEnd(TextFrame& f) = 0;
};

// Runs the printer over the job and returns the output file path (folder & name).
std::string RunDocumentPrinter(app::Job& job, DocumentPrinter& printer, const TextJobArgs& args);

// A printer's entry point: a printer of type P made for the call, run over the six fields.
template <typename P>
std::string RunTextPrinter(app::Job& job, const std::string& numbers,
                           const std::string& recordName, int16_t copies,
                           const std::string& headerTable, const std::string& detailTable,
                           const std::string& outputName) {
  P printer;
  return RunDocumentPrinter(job, printer,
                            TextJobArgs{.numbers = numbers,
                                        .recordName = recordName,
                                        .copies = copies,
                                        .headerTable = headerTable,
                                        .detailTable = detailTable,
                                        .outputName = outputName});
}

// ---- Pieces of the frame, usable on their own --------------------------------------------------

// The output path: folder & name; "\" in the name becomes "/"; ".." and "." components of the
// name are dropped (traced), so the name never climbs out of the folder; a name that does not
// begin with a separator gets one (traced), so that the file lands in the folder.
std::string TextOutputPath(std::string_view folder, std::string_view name);

// Opens a text printer's output file. A path that would replace one of the program's own files
// (the trace, "local.accdb", "printconf.txt", a layout, the company database, the executable) is
// refused and the file is not touched; a file that cannot be created fails likewise: either way
// traced for `proc`, the job's output failed (exit status 3), and false.
bool OpenTextOutput(app::Job& job, TextContext& ctx, const std::string& path, std::string_view proc);

// A text printer's first test: true when the run has its company database. Otherwise traces that
// nothing is printed and fails the job's text output (exit status 3, no "printconf.txt"): a file
// made without the database would hold no document and be reported complete.
bool HaveCompanyDatabase(app::Job& job, const TextContext& ctx, std::string_view proc);

// Ends a document's transaction: commits it and lets it go. A commit that fails (a full disk, a
// database that cannot be written) is traced: the document stands printed and the job goes on
// with the next document and copy, as with a database that is read-only.
void EndDocumentTransaction(std::optional<db::Transaction>& transaction, std::string_view proc);

// The tax accounts of the company: the parties of account group 20 and of the groups directly
// under it, in accountorder, pname order (codes as text). A failing query gives none, traced.
std::vector<std::string> LoadTaxAccountCodes(TextContext& ctx);

// The master statement of a printer's tables for `count` numbers.
std::string MasterStatement(const DocumentTable& header, const MasterQuery& q, size_t count);

}  // namespace qz::text
