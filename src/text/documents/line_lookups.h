// Look-ups of the product lines that a text document printer keeps for its whole job.
//
// Contract: every key is bound; a Null product number sends no statement; a look-up that fails
// is traced under the printer's name and counts as "not found"; each key is read once per job.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/value.h"
#include "text/page/context.h"

namespace qz::text {

class MrpMarks {
 public:
  // "#" for a product in stock at more than one MRP (stock rows with a quantity above 0), else
  // " ": the first character of a single-line product cell.
  std::string marker(TextContext& ctx, const Value& productNumber, std::string_view proc, int step);

 private:
  std::map<std::string, bool> several_;
};

}  // namespace qz::text
