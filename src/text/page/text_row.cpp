/*
 * Converts stored values into the text printers' text mode and reads a row's recordset columns by
 * name. Data rows pass text through ToTextMode and layout rows through LayoutTextMode; values that
 * are not text pass unchanged. field and stored throw on a closed row, while each Or reader first
 * checks that the row is open, not at its end and has the column, and otherwise returns the
 * fallback.
 */
#include "text/page/text_row.h"

#include "base/encoding.h"
#include "base/error.h"
#include "base/trace.h"

namespace qz::text {

Value ToTextMode(const Value& v) {
  if (!v.isText()) return v;
  return Value(ToCp1252Printable(v.text()));
}

Value ToTextModeLines(const Value& v) {
  if (!v.isText()) return v;
  return Value(ToCp1252PrintableLines(v.text()));
}

Value LayoutTextMode(const Value& v) {
  if (!v.isText()) return v;
  return Value(ToCp1252(v.text()));
}

Value TextRow::textMode(const Value& v) const {
  return kind_ == RowText::Layout ? LayoutTextMode(v) : ToTextMode(v);
}

bool TextRow::open(db::Connection& conn, std::string_view accessSql, const db::Params& params,
                   std::string_view what) {
  // Closing first means a failed open can never leave the rows of an earlier statement behind.
  close();
  try {
    rs_ = conn.query(accessSql, params);
  } catch (const std::exception& e) {
    // Only std::exception is caught. The row is reset to closed so that isOpen() reports the
    // failure, and the error is traced, not rethrown.
    rs_ = db::Recordset();
    Trace(errorTraceText(what, e, 1));
  }
  return isOpen();
}

Value TextRow::field(std::string_view name) const { return textMode(stored(name)); }

Value TextRow::fieldOr(std::string_view name, Value fallback) const {
  if (!rs_.isOpen() || rs_.eof() || !rs_.hasField(name)) return fallback;
  return textMode(rs_.field(name));
}

Value TextRow::stored(std::string_view name) const {
  // Only the closed case is checked here; a missing row or column is left to the recordset's own
  // field call to report.
  if (!rs_.isOpen()) throw Error(ErrorKind::ObjectClosed, "Operation is not allowed when the object is closed.");
  return rs_.field(name);
}

Value TextRow::storedOr(std::string_view name, Value fallback) const {
  if (!rs_.isOpen() || rs_.eof() || !rs_.hasField(name)) return fallback;
  return rs_.field(name);
}

std::string TextRow::storedText(std::string_view name) const {
  return storedOr(name, Value()).textOrEmpty();
}

std::string TextRow::textOr(std::string_view name) const {
  return fieldOr(name, Value()).textOrEmpty();
}

std::string TextRow::linesTextOr(std::string_view name) const {
  const Value v = storedOr(name, Value());
  // Reads the stored value so that a data row goes through ToTextModeLines instead of textMode's
  // ToTextMode, keeping the line breaks that textOr would turn into blanks.
  return (kind_ == RowText::Layout ? LayoutTextMode(v) : ToTextModeLines(v)).textOrEmpty();
}

// A number or a flag is read from the stored value: a text that reads as one reads the same in
// any encoding, and a control character between its digits never turns into a blank the number
// would skip.
double TextRow::numberOr(std::string_view name, double fallback) const {
  return storedOr(name, Value()).numberOr(fallback);
}

bool TextRow::isYes(std::string_view name) const { return storedOr(name, Value()).isYes(); }

}  // namespace qz::text
