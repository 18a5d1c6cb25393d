// The product-line query of the sale-like text documents (sale, transfer-out, packing slip,
// quotation, sample): one statement per document that joins the document's detail lines to
// their variety quantities (pivoted per line), their tax slots in `temp4`, their stock row, the
// product, its unit and its maker, ordered by the layout's `ProductOrder`.
//
// Contract:
// - BuildProductLineQuery is a pure function: it reads nothing and opens nothing. Its inputs are
//   the document kind, the detail table, the sector mode and the `ProductOrder` value; the
//   statement text depends on nothing else. The printer opens the result on the company
//   connection.
// - The document number is never written into the text: every place that compares with it is a
//   "?" placeholder and `params` holds the number once per placeholder, in order. The detail
//   table and the variety tables are names from the document-table catalogue, never text from
//   the job.
// - Three forms: the line form (one row per detail line, fifteen variety slots pivoted into
//   UV1..UV15, FUV1..FUV15, RUV1..RUV15), the strip form (sector mode "QUZR", sale and
//   transfer-out: slots 1 and 2 into QuantityStrip, QuantityTab, QTYFREESTRIP, QTYFREETAB,
//   RPLQTYSTRIP, RPLQTYTAB) and the grouped form (`ProductOrder` 3 of a sale: one row per
//   product). A line without variety rows comes back once, with Null pivot fields.
// - The outward variety table (`OutDetailVariety`) holds the rows of several document kinds
//   under one number: every select of its pivot keeps only the rows of the document's own
//   entry type, so a line comes back once, with its own kind's quantities, and is never
//   dropped for the rows of another kind.
// - `ProductOrder` 0, 1, 4 to 11 order the lines (6/7, 8/9 and 10/11 give the same statement;
//   the printer tells them apart for its group headings); 3 groups a sale's lines by product;
//   any other value, 3 for another kind, and a value that cannot be read give no statement
//   (empty sql): the document then prints no product lines.
// - The lines are positioned by the detail table's own position column (`RecPos` of the sale,
//   transfer-out, pack and sample lines, `AutoInc` of the quotation lines): it orders the lines
//   of `ProductOrder` 0 and pairs each line with its `temp4` row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/value.h"
#include "db/connection.h"
#include "figures/document_kinds.h"

namespace qz::text {

// A sale-like document kind, by its header table (compared upper-cased).
struct SaleDocumentKind {
  std::string_view headerTable;  // "SALE", "TRANSFEROUT", "PACK", "QUOTATION", "SAMPLE"
  std::string_view kindWord;     // the word handed to the footer and the returns blocks
  int taxLineType;               // the tax-line type of ZR_PrepareTaxCalProductWise
  int entryType;                 // the `EntType` of its variety rows; 0: `saleDetailVariety`
  figures::DocKind document;     // the kind as the figures and the footer name it
};

// The kind of a header table (upper-cased, exact); nullptr for another table.
const SaleDocumentKind* FindSaleDocumentKind(std::string_view headerTable);

struct ProductLineQueryInput {
  const SaleDocumentKind* kind = nullptr;  // never null
  std::string_view detailTable;            // catalogue spelling, e.g. "saledetail"
  std::string_view positionColumn;         // "RecPos", "AutoInc"
  std::string_view sectorMode;             // "QUZR" or "QUZW", compared exactly
  std::optional<int64_t> productOrder;     // nullopt: the layout value could not be read
};

struct ProductLineQuery {
  std::string sql;    // Access dialect; empty when no statement applies
  db::Params params;  // the document number, once per "?"
};

ProductLineQuery BuildProductLineQuery(const ProductLineQueryInput& in,
                                       const Value& documentNumber);

}  // namespace qz::text
