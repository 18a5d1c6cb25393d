/*
 * Fetches one table's rows for many keys at once and indexes them by the upper-cased text of their
 * key column. The constructor removes duplicate keys and sends them in blocks of up to 200 bound
 * parameters. It copies each returned row in text mode and records its row number under its key.
 * rowsOf, field and first then answer from memory without further statements.
 */
#include "text/footer/lookups.h"

#include <algorithm>
#include <set>

#include "base/text.h"
#include "text/page/context.h"
#include "text/page/text_row.h"

namespace qz::text {

namespace {
constexpr size_t kKeysPerStatement = 200;
const std::vector<size_t> kNoRows;
}  // namespace

std::string KeyedRows::KeyOf(const Value& key) {
  if (key.isMissing()) return {};
  return UCase(key.textOrEmpty());
}

KeyedRows::KeyedRows(db::Connection* conn, std::string_view select, std::string_view keyColumn,
                     const std::vector<Value>& keys, std::string_view extraCondition) {
  std::vector<Value> distinct;
  std::set<std::string> seen;
  for (const Value& k : keys) {
    std::string key = KeyOf(k);
    // Duplicates are found without regard to case and empty or missing keys are dropped, so "abc"
    // and "ABC" send one parameter, the one given first.
    if (key.empty() || !seen.insert(key).second) continue;
    distinct.push_back(k);
  }
  if (!conn) return;
  for (size_t at = 0; at < distinct.size(); at += kKeysPerStatement) {
    // Example: 450 distinct keys send three statements with 200, 200 and 50 placeholders.
    const size_t n = std::min(kKeysPerStatement, distinct.size() - at);
    db::Params params(distinct.begin() + static_cast<long>(at),
                      distinct.begin() + static_cast<long>(at + n));
    std::string marks;
    for (size_t i = 0; i < n; ++i) marks += i ? ",?" : "?";
    std::string sql = std::string(select) + " where " + std::string(keyColumn) + " in (" + marks +
                      ")";
    if (!extraCondition.empty()) sql += " and " + std::string(extraCondition);
    try {
      db::Recordset rs = conn->query(sql, params);
      // Column names come from the first statement that succeeds, and later blocks reuse them.
      if (names_.empty())
        for (int i = 0; i < rs.fieldCount(); ++i) names_.push_back(UCase(rs.fieldName(i)));
      for (; !rs.eof(); rs.moveNext()) {
        std::vector<Value>& row = rows_.emplace_back();
        for (int i = 0; i < rs.fieldCount(); ++i) row.push_back(ToTextMode(rs.field(i)));
        // The key column is read without its table prefix: "product.pname" reads "pname", and a
        // name without a dot is used whole because npos + 1 wraps to 0. Rows are indexed by the
        // key as the table returns it, not as it was sent.
        byKey_[KeyOf(rs.field(keyColumn.substr(keyColumn.find('.') + 1)))].push_back(
            rows_.size() - 1);
      }
    } catch (const std::exception& e) {
      TraceStepError("PrintFooterText", e, 4);
    }
  }
  // Groups of keys come back group after group; within a key the table's order holds.
}

const std::vector<size_t>& KeyedRows::rowsOf(const Value& key) const {
  auto it = byKey_.find(KeyOf(key));
  return it == byKey_.end() ? kNoRows : it->second;
}

Value KeyedRows::field(size_t row, std::string_view column) const {
  const std::string name = UCase(column);
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name && row < rows_.size()) return rows_[row][i];
  return Value::null();
}

Value KeyedRows::first(const Value& key, std::string_view column) const {
  const std::vector<size_t>& rows = rowsOf(key);
  return rows.empty() ? Value::null() : field(rows.front(), column);
}

}  // namespace qz::text
