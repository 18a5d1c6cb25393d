// Rows of one table found for a whole list of keys with one statement per block and document,
// in place of one statement per row: the footer's blocks look up the credit notes, opening
// balances, receipts, bills and products their rows name.
//
// Contract:
// - `select` is the statement up to its WHERE ("select * from credit"); keys are bound, never
//   written into it, and compared as the column compares them (text without regard to case).
//   Keys are sent in groups, each with its own statement.
// - Rows keep the order in which the table returns them; rowsOf(key) gives them for one key.
// - A failing statement is traced and finds nothing; a Null or empty key finds nothing.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/value.h"
#include "db/connection.h"

namespace qz::text {

class KeyedRows {
 public:
  KeyedRows() = default;
  // extraCondition: "" or a further condition joined with AND ("acctype ='Cr'").
  KeyedRows(db::Connection* conn, std::string_view select, std::string_view keyColumn,
            const std::vector<Value>& keys, std::string_view extraCondition = {});

  // Row numbers of the key, in table order.
  const std::vector<size_t>& rowsOf(const Value& key) const;
  // A column of a row (Null when the row lacks it), as a text-mode value.
  Value field(size_t row, std::string_view column) const;
  // The column of the key's first row, or Null when the key has no row.
  Value first(const Value& key, std::string_view column) const;

 private:
  static std::string KeyOf(const Value& key);
  std::vector<std::string> names_;
  std::vector<std::vector<Value>> rows_;
  std::unordered_map<std::string, std::vector<size_t>> byKey_;
};

}  // namespace qz::text
