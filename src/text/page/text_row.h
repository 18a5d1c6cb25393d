// A row of the text printers (company, parameter, layout rows, party, master and line rows): a
// static recordset read at open, whose values come back as text-mode values.
//
// Contract:
// - A row is closed (never opened, or its open failed: the failure is traced) or open. An open
//   row may stand at its end (no row): the layout name without a record, an empty table.
// - field() reads the current (first) row. It throws qz::Error as the recordset does when the
//   row is closed (ObjectClosed), has no row (NoCurrentRecord) or lacks the column
//   (ItemNotFound): the reader decides what an unreadable setting means for its step.
// - Text values come back in Windows-1252 (a character outside it becomes "?"), so widths, cuts
//   and column counts work on the bytes that are written. Other kinds come back unchanged.
// - A data row (the default) holds business values: its texts come back printable, each control
//   character a blank (ToTextMode), so that a stored name or narration can neither command the
//   printer nor move the paper. A layout row (the layout records and the print options) keeps
//   its own text as it is, converted only: templates with their line breaks, captions, masks.
// - A column bound back into a statement (a document number, a batch, a tax name) is read with
//   stored(): the value as the database holds it, so that a key with a control character or a
//   character outside Windows-1252 still finds its rows.
// - Nobody moves these rows; they are snapshots: a later UPDATE through the connection does not
//   change them.
#pragma once

#include <string>
#include <string_view>

#include "base/value.h"
#include "db/connection.h"
#include "db/recordset.h"

namespace qz::text {

// A business value (a database read or a job item) as the text printers print it: text converted
// to Windows-1252, each control character one blank (ToCp1252Printable).
Value ToTextMode(const Value& v);
// A business value that a printer cuts into lines at its line breaks (a multi-line product
// name, the free text of a scheme circular): as ToTextMode, each line break (a CR and the
// character after it) kept for the cut (ToCp1252PrintableLines).
Value ToTextModeLines(const Value& v);
// A layout record's own text (template, caption, mask, printer codes): converted to
// Windows-1252, every other byte kept.
Value LayoutTextMode(const Value& v);

// What the texts of a row are: business values, printed as printable text, or the layout's own.
enum class RowText { Data, Layout };

class TextRow {
 public:
  explicit TextRow(RowText kind = RowText::Data) : kind_(kind) {}  // closed
  explicit TextRow(db::Recordset rs, RowText kind = RowText::Data)
      : rs_(std::move(rs)), kind_(kind) {}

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
  // The same for a text the printer cuts into lines at its line breaks: a data row's text keeps
  // them (ToTextModeLines); never throws.
  std::string linesTextOr(std::string_view name) const;
  // The column as a number (Null, Empty, unreadable or not numeric: fallback); never throws.
  double numberOr(std::string_view name, double fallback = 0) const;
  // A Yes/No column is True (only -1/True; Null, unreadable: false); never throws.
  bool isYes(std::string_view name) const;
  // The current row's column as the database holds it, to bind in a statement as a key; throws
  // as field() does.
  Value stored(std::string_view name) const;
  // The same, or `fallback` when it cannot be read (never throws).
  Value storedOr(std::string_view name, Value fallback = Value::null()) const;
  // The stored column's text ("" for Null, Empty or an unreadable column); never throws.
  std::string storedText(std::string_view name) const;

  const db::Recordset& recordset() const { return rs_; }
  db::Recordset& recordset() { return rs_; }

 private:
  Value textMode(const Value& v) const;

  db::Recordset rs_;
  RowText kind_ = RowText::Data;
};

}  // namespace qz::text
