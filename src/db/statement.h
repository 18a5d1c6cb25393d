// Inside the database layer: one prepared SQLite statement, binding values and reading columns
// as values of the dialect.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace qz::db {

// How a column's stored values read: by the declared type of its table column; Untyped for
// an expression (no declared type).
enum class ColumnKind { Plain, Boolean, Date, Untyped };
ColumnKind ColumnKindOf(const char* declType);

// The last stored date text read in a column and its serial: the rows of a document share
// their dates, so most date fields are read once.
struct DateMemo {
  char text[20] = {};
  int length = 0;
  double serial = 0;
};

// One stored value as a value of the dialect.
Value ReadColumn(sqlite3_stmt* st, int i, ColumnKind kind, DateMemo* memo = nullptr);
// A value set by a caller, shaped like what the column gives back (Yes/No as Boolean, dates).
Value Normalize(const Value& v, ColumnKind kind);

// Throws SqlError: the engine's message and the statement.
[[noreturn]] void ThrowSql(sqlite3* db, std::string_view statement);

class Statement {
 public:
  // Prepares `sql`; on failure throws SqlError naming `shownStatement`.
  Statement(sqlite3* db, const std::string& sql, std::string_view shownStatement);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Binds the values in order (Null/Empty as Null, Booleans -1/0, dates as ISO text).
  void bind(const std::vector<Value>& params);
  void bind(int index, const Value& v);  // 1-based
  // One step: true while a row is there; throws SqlError on failure.
  bool step();
  sqlite3_stmt* get() const { return st_; }

 private:
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
  std::string shown_;
};

// Order of two values for sorting: Null first, then numbers (Booleans and dates by their
// number), then text without regard to case.
int CompareValues(const Value& a, const Value& b);

}  // namespace qz::db
