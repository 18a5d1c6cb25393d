/*
 * Reads the size of every SizeMaster row, in recordset order, as a trimmed text-mode caption, and
 * names the line field that holds the k-th size's quantity.
 */
#include "text/columns/size_master.h"

#include "base/text.h"
#include "text/columns/caption_fit.h"
#include "text/page/text_row.h"

namespace qz::text {

std::vector<std::string> ReadSizeMaster(db::Connection& company) {
  db::Recordset rs = company.query("select SizeMaster.* from  SizeMaster");
  std::vector<std::string> sizes;
  for (; !rs.eof(); rs.moveNext()) sizes.push_back(TrimmedCaption(ToTextMode(rs.field("size"))));
  return sizes;
}

// k is not range-checked: 0 gives "s0".
std::string SizeQuantityField(int k) { return "s" + std::to_string(k); }

}  // namespace qz::text
