// The stock document reports: the five stock adjustment documents (shortage, surplus, breakage,
// hold, release) and the stock transfer between godowns, on the report-routine frame.
//
// Contract (besides reports/frame.h):
// - A stock adjustment kind is data: its routine (trace lines, stock layout "<routine>.rpt"),
//   header and detail tables, variety table, entry type and export prefix. Its tables are the
//   kind's own, whatever table words the caller hands over (a differing word is traced).
// - Numbers: the document numbers are numeric; an item that is not a number is traced and not
//   printed. Every value is bound.
// - Data sets, in the order of the layout's tables: adjustment documents 1 header, 2 lines with
//   their variety quantities UV1..RUV15 (each line once; only variety rows of the kind's own entry
//   type, or of none, are summed), 3 party, 4 product, 5 stock, 6 company, 7 copy titles; the
//   stock transfer 1 its rows (the lines), 2 party, 3 product, 4 stock, 5 company, 6 copy titles.
// - Composition: before the data sets are read, every product that is on a line of the printed
//   adjustment documents and has components gets `compdetail` = its component names joined by
//   " + " in the order of its component links; other products are not touched. The rewrite is one
//   unit: when any part of it fails, every product keeps the value it had (traced) and the report
//   is printed all the same.
// - Output: preview, printer or export by the output word; the export is named by the prefix and
//   the numbers as received. The stock documents make no mail PDF: the output word "MAILPDF"
//   prints and exports nothing (traced).
#pragma once

#include <string>
#include <vector>

#include "base/value.h"
#include "db/connection.h"
#include "reports/frame.h"
#include "reports/product_documents.h"

namespace qz::reports {

struct StockAdjustmentKind {
  RoutineSpec spec;          // .name is the routine
  ProductDocument document;  // tables, key columns, variety table and entry type
};

enum class StockAdjustment { Shortage, Surplus, Breakage, Hold, Release };
const StockAdjustmentKind& StockAdjustmentKindOf(StockAdjustment kind);

// The stock transfer routine as data.
const RoutineSpec& StockTransferSpec();

// The composition rewrite of the products on the lines of the documents `keys` (see the
// contract). Returns false when it failed and was undone.
bool RewriteStockComposition(db::Connection& conn, const ProductDocument& doc,
                             const std::vector<Value>& keys);

// The seven statements of a stock adjustment report, in table order.
std::vector<Sql> StockAdjustmentDataSets(const StockAdjustmentKind& kind,
                                         const std::vector<Value>& keys, int copies);
// The six statements of the stock transfer report, in table order.
std::vector<Sql> StockTransferDataSets(const std::vector<Value>& keys, int copies);

}  // namespace qz::reports
