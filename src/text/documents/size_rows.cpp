/*
 * Holds a document's size rows and hands them out to its product lines. load reads the rows, each
 * with one quantity per SizeMaster size. take gives a product the first of its rows still untaken,
 * and addCells lays that row's quantities out as cells. The size count is read on the first load
 * only, and clear keeps it, so later documents of the job reuse it.
 */
#include "text/documents/size_rows.h"

#include <algorithm>
#include <cstdint>

#include "text/columns/size_master.h"
#include "text/page/settings.h"

namespace qz::text {

void PairedSizeRows::load(db::Connection& conn, const std::string& statement,
                          const db::Params& params) {
  if (!sizeCount_) sizeCount_ = ReadSizeMaster(conn).size();
  db::Recordset rs = conn.query(statement, params);
  for (; !rs.eof(); rs.moveNext()) {
    Row row{.product = rs.fieldOr("pno1", Value::null()), .quantities = {}};
    for (size_t k = 1; k <= *sizeCount_; ++k)
      row.quantities.push_back(
          ToTextMode(rs.fieldOr(SizeQuantityField(static_cast<int>(k)), Value::null())));
    rows_.push_back(std::move(row));
  }
}

const std::vector<Value>* PairedSizeRows::take(const Value& pno) {
  if (pno.isMissing()) return nullptr;
  for (Row& r : rows_)
    if (!r.taken && !r.product.isMissing() && r.product.numberOr(0) == pno.numberOr(0)) {
      r.taken = true;
      return &r.quantities;
    }
  return nullptr;
}

std::string StoredSizeText(const Value& quantity) { return quantity.textOrEmpty(); }

void AddSizeCells(LineCells& cells, const TextRow& second, const std::vector<Value>& quantities,
                  std::string (*text)(const Value&)) {
  int64_t position = ColumnSettingOr(second, "DSizecol", 0);
  int64_t step = ColumnSettingOr(second, "DSizeprintsize", 0);
  // With step 3 and DSizecol 10, the quantities land at columns 10, 13, 16 and so on.
  if (step == 0) step = 3;
  for (const Value& q : quantities) {
    // The clamp keeps a very large position inside the 16-bit column type.
    AddOwnCell(cells, static_cast<int16_t>(std::clamp<int64_t>(position, INT16_MIN, INT16_MAX)),
               text(q));
    position += step;
  }
}

void PairedSizeRows::addCells(LineCells& cells, const TextRow& second, const Value& pno) {
  if (!second.isYes("Dsize")) return;
  if (const std::vector<Value>* sizes = take(pno)) AddSizeCells(cells, second, *sizes);
}

}  // namespace qz::text
