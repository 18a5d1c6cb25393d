#include "text/page/text_row.h"

#include "base/encoding.h"
#include "base/error.h"
#include "base/trace.h"

namespace qz::text {

Value ToTextMode(const Value& v) {
  if (!v.isText()) return v;
  return Value(ToCp1252(v.text()));
}

bool TextRow::open(db::Connection& conn, std::string_view accessSql, const db::Params& params,
                   std::string_view what) {
  close();
  try {
    rs_ = conn.query(accessSql, params);
  } catch (const std::exception& e) {
    rs_ = db::Recordset();
    Trace(errorTraceText(what, e, 1));
  }
  return isOpen();
}

Value TextRow::field(std::string_view name) const {
  if (!rs_.isOpen()) throw Error(ErrorKind::ObjectClosed, "Operation is not allowed when the object is closed.");
  return ToTextMode(rs_.field(name));
}

Value TextRow::fieldOr(std::string_view name, Value fallback) const {
  if (!rs_.isOpen() || rs_.eof() || !rs_.hasField(name)) return fallback;
  return ToTextMode(rs_.field(name));
}

std::string TextRow::textOr(std::string_view name) const {
  return fieldOr(name, Value()).textOrEmpty();
}

double TextRow::numberOr(std::string_view name, double fallback) const {
  return fieldOr(name, Value()).numberOr(fallback);
}

bool TextRow::isYes(std::string_view name) const { return fieldOr(name, Value()).isYes(); }

}  // namespace qz::text
