// A run-wide row of the text printers (company, parameter, layout rows, party): a static
// recordset read at open, whose values come back as text-mode values.
//
// Contract:
// - A row is closed (never opened, or its open failed: the failure is traced) or open. An open
//   row may stand at its end (no row): the layout name without a record, an empty table.
// - field() reads the current (first) row. It throws qz::Error as the recordset does when the
//   row is closed (ObjectClosed), has no row (NoCurrentRecord) or lacks the column
//   (ItemNotFound): the reader decides what an unreadable setting means for its step.
// - Text values come back in Windows-1252 (a character outside it becomes "?"), so widths, cuts
//   and column counts work on the bytes that are written. Other kinds come back unchanged.
// - Nobody moves these rows; they are snapshots: a later UPDATE through the connection does not
//   change them.
#pragma once

#include <string>
#include <string_view>

#include "base/value.h"
#include "db/connection.h"
#include "db/recordset.h"

namespace qz::text {

// A database or job value as the text printers use it: text converted to Windows-1252.
Value ToTextMode(const Value& v);

class TextRow {
 public:
  TextRow() = default;  // closed
  explicit TextRow(db::Recordset rs) : rs_(std::move(rs)) {}

  // Opens the row with a bound statement; a failure is traced ("<what> error. Err=...") and
  // leaves the row closed. Returns isOpen().
  bool open(db::Connection& conn, std::string_view accessSql, const db::Params& params,
            std::string_view what);
  void close() { rs_ = db::Recordset(); }

  bool isOpen() const { return rs_.isOpen(); }
  // Open and standing on a row.
  bool hasRow() const { return rs_.isOpen() && !rs_.eof(); }
  bool hasField(std::string_view name) const { return rs_.isOpen() && rs_.hasField(name); }

  // The current row's column as a text-mode value; throws as described above.
  Value field(std::string_view name) const;
  // The column, or `fallback` when it cannot be read (never throws).
  Value fieldOr(std::string_view name, Value fallback = Value::null()) const;
  // The column's text ("" for Null, Empty or an unreadable column); never throws.
  std::string textOr(std::string_view name) const;
  // The column as a number (Null, Empty, unreadable or not numeric: fallback); never throws.
  double numberOr(std::string_view name, double fallback = 0) const;
  // A Yes/No column is True (only -1/True; Null, unreadable: false); never throws.
  bool isYes(std::string_view name) const;

  const db::Recordset& recordset() const { return rs_; }
  db::Recordset& recordset() { return rs_; }

 private:
  db::Recordset rs_;
};

}  // namespace qz::text
