// The returns block of a text document: the goods taken back against the document (sale
// returns, breakage, expired goods, price differences), printed after the document's product
// lines. The document printers call one of four entry points at their document end:
// - no returns layout (no distributionparameter row named by the record name followed by
//   "_return"): the fixed block, PrintReturnsFixed (sale-like and transfer-out documents) or
//   PrintPurchaseReturnsFixed (purchase, challan and transfer-in documents);
// - a returns layout: the configured block, PrintReturnsCustom or PrintPurchaseReturnsCustom,
//   which prints the return lines in that layout's own columns, band and footer.
// Choosing between them (and the layout's e&oe switch) is the caller's business.
//
// Contract, the same for all four:
// - The block prints into ctx.out at its current position and reads the company database
//   through ctx.company; it never opens, closes or rewinds the output. Every value that reaches a
//   statement (document number, layout name, product and unit keys, tax name) is bound.
// - A document without return lines (or whose return lines cannot be read, traced) prints
//   nothing: the line counter and the page number stay as passed.
// - `lineCounter` is the count of lines on the current page, as the writer counts them (the
//   block reads where the caller's page began from it). The block's own lines are the writer's
//   paper lines; after it, `lineCounter` holds the lines on the page the block ended on (after a
//   break: from the page's first line, the frame's lines included), and is returned.
// - `pageNumber` is raised by one at each page break the block makes; a caller that must not see
//   the raise passes a copy. Page breaks: when the layout's pagelength is above 0 and the lines
//   on the page plus footersize plus 2 reach pagelength, the block fills the page to pagelength
//   minus 2 lines, prints its "Pg: n Cont.. on Pg: n+1" line and a blank line, then the page-break
//   frame of the job's layout (PrintPageBreak) on the next page. A piece of the block (a return
//   line with its invoice-rate line, the closing line, the configured block's footer) that would
//   run past those two lines goes to the next page whole. Nothing is dropped because a page
//   filled: the block goes on on the next page, its closing total included.
// - The fixed blocks leave their closing line (legend and amount total) open, without a line end:
//   what the caller prints next continues it.
// - Nothing is kept between calls; each call starts from the counters it is given.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/value.h"
#include "text/page/context.h"
#include "text/page/text_row.h"

namespace qz::text {

// Fixed block of a sale-like or transfer-out document. `kind` is the document kind word of the
// sale printer: exactly "TRANSFEROUT" reads toutreturndetail, any other word (SALE, PACK,
// QUOTATION, SAMPLE, ...) salesreturndetail. `documentNumber` selects the lines by creditno (its
// leading blanks removed); `partyCode` and `documentDate` are only handed to the page-break
// frame. Reads pagelength, footersize, PageHeaderSize and pack of ctx.layoutRow.
int64_t PrintReturnsFixed(TextContext& ctx, std::string_view documentNumber, int64_t& pageNumber,
                          const Value& partyCode, const Value& documentDate, int64_t& lineCounter,
                          std::string_view kind);

// Fixed block of a purchase, challan or transfer-in document. `kind`: exactly "TIN" reads
// TinReturnDetail, any other word ("PUR", "" for a challan, ...) PurReturnDetail. Otherwise as
// PrintReturnsFixed; its tax cell is left-aligned.
int64_t PrintPurchaseReturnsFixed(TextContext& ctx, std::string_view documentNumber,
                                  int64_t& pageNumber, const Value& partyCode,
                                  const Value& documentDate, int64_t& lineCounter,
                                  std::string_view kind);

// Configured block of a sale-like or transfer-out document: the return lines of the table that
// `kind` selects (as PrintReturnsFixed), printed in the column table of the returns layout
// `returnsLayoutName` (the record name followed by "_return"; its rows are found without regard
// to case), under that layout's heading band, with one cell per column kind, an amount total,
// and the returns layout's footer template (PrintFooterTextFor). `document` is the caller's
// current document row, handed to the keyword resolver and the footer totals. Page breaks follow
// the fixed blocks' rule with the job's layout row.
int64_t PrintReturnsCustom(TextContext& ctx, std::string_view documentNumber, int64_t& pageNumber,
                           const Value& partyCode, const Value& documentDate,
                           int64_t& lineCounter, std::string_view returnsLayoutName,
                           const TextRow& document, std::string_view kind);

// Configured block of a purchase, challan or transfer-in document: as PrintReturnsCustom with
// the tables that `kind` selects as PrintPurchaseReturnsFixed does.
int64_t PrintPurchaseReturnsCustom(TextContext& ctx, std::string_view documentNumber,
                                   int64_t& pageNumber, const Value& partyCode,
                                   const Value& documentDate, int64_t& lineCounter,
                                   std::string_view returnsLayoutName, const TextRow& document,
                                   std::string_view kind);

}  // namespace qz::text
