// The purchase-side text documents (purchase, transfer-in, challan) and their product-line
// statement: one statement per document that joins the document's detail lines to their variety
// quantities (pivoted per line), their tax slots in `temp4`, their stock row, the product and
// its unit.
//
// Contract:
// - BuildPurchaseLineQuery is a pure function: it reads and opens nothing; the printer opens the
//   result on the company connection.
// - The document number is never in the text: every comparison with it is a "?" placeholder and
//   `params` holds the number, left-trimmed, once per placeholder (the detail lines and the
//   variety rows are both matched on the left-trimmed number, so a number stored with leading
//   blanks in the header finds its lines and their varieties alike).
// - Table names come from the document-table catalogue, never from the job.
// - The purchase lines take their varieties from `purchaseDetailVariety`; transfer-in and
//   challan lines from `InDetailVariety`, whose rows of the other inward kinds under the same
//   number are left out of the pivot (each line comes back once, with its own kind's
//   quantities; a line without variety rows comes back once with Null pivot fields).
// - The lines come in the order of the detail table's position column (the order in which they
//   were entered).
#pragma once

#include <string>
#include <string_view>

#include "base/value.h"
#include "db/connection.h"
#include "figures/document_kinds.h"
#include "text/cells/line_cells.h"

namespace qz::text {

// A purchase-side kind, by its header table (compared upper-cased).
struct PurchaseDocumentKind {
  std::string_view headerTable;  // "PURCHASE", "TRANSFERIN", "CHALLAN"
  std::string_view returnsWord;  // the word of the returns blocks: "PUR", "TIN", ""
  int taxLineType;               // the tax-line type of ZR_PrepareTaxCalProductWise
  int entryType;                 // `EntType` of its InDetailVariety rows; 0: purchaseDetailVariety
  LineDocument lineDocument;     // the kind of lines the cells library composes
  figures::DocKind document;     // the kind as the figures and the footer name it
};

// The kind of a header table (upper-cased, exact); nullptr for another table.
const PurchaseDocumentKind* FindPurchaseDocumentKind(std::string_view headerTable);

struct PurchaseLineQuery {
  std::string sql;    // Access dialect
  db::Params params;  // the left-trimmed document number, once per "?"
};

// The statement of one document's lines. `detailTable` and `positionColumn` are the catalogue's
// spellings ("purchasedetail", "AutoInc").
PurchaseLineQuery BuildPurchaseLineQuery(const PurchaseDocumentKind& kind,
                                         std::string_view detailTable,
                                         std::string_view positionColumn,
                                         const Value& documentNumber);

// The statement of one document's size rows (SizeData of the record word 'PUR', the word of all
// three kinds, in `autono` order); one placeholder, the left-trimmed document number.
std::string_view PurchaseSizeRowsStatement();

}  // namespace qz::text
