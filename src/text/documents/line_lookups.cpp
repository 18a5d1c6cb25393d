/*
 * Caches, per product-number text, whether stock rows with a positive quantity show more than one
 * distinct MRP, so each product is queried at most once per MrpMarks object.
 */
#include "text/documents/line_lookups.h"

namespace qz::text {

std::string MrpMarks::marker(TextContext& ctx, const Value& productNumber, std::string_view proc,
                             int step) {
  if (productNumber.isMissing() || !ctx.company) return " ";
  const std::string key = productNumber.textOrEmpty();
  auto hit = several_.find(key);
  if (hit == several_.end()) {
    bool several = false;
    try {
      db::Recordset rs = ctx.company->query(
          "select distinct stock.mrp from stock where pno1 = ? and quantity > 0 ",
          {Value(productNumber.numberOr(0))});
      several = rs.recordCount() > 1;
    } catch (const std::exception& e) {
      TraceStepError(proc, e, step);
    }
    // A failed query still caches false, so it is traced once and the product prints a blank.
    hit = several_.emplace(key, several).first;
  }
  return hit->second ? "#" : " ";
}

}  // namespace qz::text
