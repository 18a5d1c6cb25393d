// A static recordset: all rows read at open. Field access by name ignores letter case; a Null
// field gives Value::null(), distinct from "". Yes/No columns (declared BOOL) come back as
// Booleans, DATE columns as dates.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/value.h"

namespace qz::db {

class Connection;

// The rows of a recordset: values stored row after row in blocks of several rows, so that a
// large recordset costs a few allocations, not one per row.
class RowStore {
 public:
  RowStore() = default;
  explicit RowStore(size_t width);
  ~RowStore();
  RowStore(const RowStore& o);
  RowStore& operator=(const RowStore& o);
  RowStore(RowStore&& o) noexcept;
  RowStore& operator=(RowStore&& o) noexcept;
  size_t size() const { return count_; }
  size_t width() const { return width_; }
  Value* row(size_t i) { return chunks_[i / perChunk_] + (i % perChunk_) * width_; }
  const Value* row(size_t i) const { return chunks_[i / perChunk_] + (i % perChunk_) * width_; }
  Value* append();  // a new row of Empty values
  // Filling a row in place: storage for width() values, each to be constructed with placement
  // new before endRow().
  Value* beginRow();
  void endRow() { ++count_; }
  void clear();

 private:
  size_t width_ = 0, perChunk_ = 1, count_ = 0;
  std::vector<Value*> chunks_;  // raw storage; count_ rows are constructed
};

class Recordset {
 public:
  Recordset() = default;  // a recordset that is not open

  bool isOpen() const { return open_; }
  long recordCount() const;          // rows visible under the filter
  bool eof() const;                  // past the last row (also true when empty)
  bool bof() const;
  void moveFirst();
  void moveNext();
  void moveLast();
  long position() const { return pos_; }  // 0-based index among visible rows

  int fieldCount() const { return static_cast<int>(names_.size()); }
  const std::string& fieldName(int i) const;
  bool hasField(std::string_view name) const;
  // The current row's field; throws ItemNotFound for an unknown name, NoCurrentRecord at the end.
  const Value& field(std::string_view name) const;
  const Value& field(int index) const;
  const Value& operator[](std::string_view name) const { return field(name); }
  // Field or fallback when the name is unknown or there is no current row (never throws).
  Value fieldOr(std::string_view name, Value fallback = Value::null()) const;

  // Client-side filter with the dialect's condition syntax ("taxname ='GST 5%'",
  // "a = 1 AND b <> 'x'"); "" clears it. Moves to the first visible row.
  void setFilter(std::string_view condition);
  // Client-side sort by a column list ("orderby", "a DESC, b"); stable; "" restores.
  void setSort(std::string_view columns);

  // Writing rows: only for a recordset opened on one table ("select ... from t ...").
  void addNew();
  void setField(std::string_view name, const Value& v);
  void update();  // saves the new or changed row to the table
  void close();

  // Building from rows (used by the connection and by the report engine's tests).
  Recordset(std::vector<std::string> names, std::vector<std::vector<Value>> rows);

  struct Filter;  // a parsed filter condition (inside the layer)

 private:
  friend class Connection;
  int indexOf(std::string_view name) const;  // -1 when unknown
  bool open_ = false;
  std::vector<std::string> names_;
  RowStore rows_;
  std::vector<size_t> visible_;  // indexes of rows_ under filter and sort
  long pos_ = 0;
  // writing back
  Connection* conn_ = nullptr;
  std::string table_;
  std::vector<int64_t> rowids_;
  std::vector<std::string> declTypes_;
  std::vector<Value> pending_;
  bool adding_ = false;
  bool editing_ = false;
  std::vector<bool> changed_;
  // client-side view
  std::shared_ptr<const Filter> filter_;
  std::vector<std::pair<int, bool>> sort_;  // column, descending
  void refresh();                          // rebuilds visible_ from filter_ and sort_
  const Value* currentRow() const;
};

}  // namespace qz::db
