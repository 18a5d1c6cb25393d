// The variety quantities of a document's product lines, pivoted per line: the fifteen slots of
// the variety rows of one document summed per line key into UV1..UV15 (rows of kind 'Q' or
// Null), FUV1..FUV15 ('F') and RUV1..RUV15 ('R'). The product-line statements of the text
// printers join the pivot to their detail lines as "AA".
//
// Contract:
// - Pure: the functions only build statement text (Access dialect). The document number is
//   never in the text: the pivot holds three "?" placeholders, one per kind of row, each bound
//   to the document number by the caller.
// - The table and its key columns come from the caller's catalogue, never from the job.
// - A variety table that holds the rows of several document kinds (an entry-type column) keeps
//   only the rows of the document's own kind in every select, so a line is joined once, to its
//   own kind's quantities.
#pragma once

#include <string>
#include <string_view>

namespace qz::text {

struct VarietyTable {
  std::string table;  // e.g. "saleDetailVariety", "InDetailVariety"
  std::string keys;   // the key columns of its selects and of the GROUP BY
  std::string own;    // the condition that keeps the document's own kind, or ""
};

// A variety table whose rows belong to one kind only: the line keys invno, pno1, batchno and
// productPos.
VarietyTable SingleKindVariety(std::string_view table);
// A variety table shared by several kinds: the line keys and EntType, rows of `entryType` only.
VarietyTable OwnKindVariety(std::string_view table, int entryType);

// The pivot statement, without parentheses around it; three placeholders.
std::string FifteenSlotPivot(const VarietyTable& v);
// The 45 pivot columns as select items: "AA.UV1 As UV1,...,AA.RUV15 As RUV15".
std::string PivotSelectItems();
// The 45 pivot columns for a GROUP BY: "AA.UV1,...,AA.RUV15".
std::string PivotGroupColumns();

}  // namespace qz::text
