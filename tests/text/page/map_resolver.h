// A keyword resolver answering from a table, for the page routine tests.
#pragma once

#include <map>
#include <set>
#include <string>

#include "base/text.h"
#include "text/page/context.h"

namespace qz::text::testing {

// Test resolver that answers keywords from tables and records each call; the tests set `values`
// and `numbers`.
class MapResolver : public KeywordResolver {
 public:
  // Counts and records each keyword in the case it was given. SDASH returns a run of dashes two
  // longer than the width: width 10 gives 12 dashes. A keyword found in `values` returns its
  // stored value, and any other keyword returns itself unchanged.
  Value resolve(const std::string& keyword, int16_t width, const TextRow& document,
                TextContext& ctx) override {
    ++calls;
    asked.push_back(keyword);
    std::string up = UCase(keyword);
    if (up == "SDASH") return Value(std::string(static_cast<size_t>(width + 2), '-'));
    auto it = values.find(up);
    return it == values.end() ? Value(keyword) : it->second;
  }
  bool isNumberKeyword(const std::string& keyword) const override {
    return numbers.count(UCase(keyword)) > 0;
  }

  // Lookup upper-cases the keyword, so a key stored in lower case is never found. The same holds
  // for `numbers`.
  std::map<std::string, Value> values;  // by upper-cased keyword
  std::set<std::string> numbers;
  std::vector<std::string> asked;
  int calls = 0;
};

}  // namespace qz::text::testing
