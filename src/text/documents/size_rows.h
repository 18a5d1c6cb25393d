// The size rows of a document (SizeData: a product and its quantity of each size of SizeMaster),
// paired with the document's product lines by product: a line takes the first row of its
// product that no line has taken, and a line without one shows no sizes (never the sizes of
// another product's row). Inside the documents library; used by the printers that print size
// quantities.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/value.h"
#include "db/connection.h"
#include "text/cells/line_cells.h"
#include "text/page/text_row.h"

namespace qz::text {

class PairedSizeRows {
 public:
  // Forgets the rows of the previous document; the size list read stays for the job.
  void clear() { rows_.clear(); }
  // Reads the document's size rows from `statement` (its values bound), in the statement's
  // order, each with its quantity (text mode) of every size of SizeMaster, read once per job.
  // Throws as the connection does.
  void load(db::Connection& conn, const std::string& statement, const db::Params& params);
  // The quantities of the first row of product `pno` that no line has taken, now taken; nullptr
  // for a Null product or when no such row is left.
  const std::vector<Value>* take(const Value& pno);
  // With `Dsize` on in the second layout row `second`: the size cells of a line of product `pno`
  // from the row it takes (none when it takes none).
  void addCells(LineCells& cells, const TextRow& second, const Value& pno);

 private:
  struct Row {
    Value product;
    std::vector<Value> quantities;
    bool taken = false;
  };
  std::vector<Row> rows_;
  std::optional<size_t> sizeCount_;
};

// The text of a size quantity as the row holds it; "" for Null.
std::string StoredSizeText(const Value& quantity);

// The size cells of a line: its quantities from `DSizecol` of the second layout row `second`,
// one every `DSizeprintsize` columns (3 when 0), each the text `text` makes of it.
void AddSizeCells(LineCells& cells, const TextRow& second, const std::vector<Value>& quantities,
                  std::string (*text)(const Value&) = StoredSizeText);

}  // namespace qz::text
