/*
 * Holds the helpers that the basic and keyed arms share. Query binds one key into one statement; a
 * refusal or a closed connection is traced under the entry's link and gives nullopt, and each arm
 * then falls back to its no-row value. RunArm splits the entries by where their source stands in
 * the source order.
 */
#include "text/keywords/arms.h"

#include <cmath>

#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"

namespace qz::text {

std::optional<db::Recordset> Query(const Arm& a, std::string_view sql, const Value& key) {
  try {
    // The closed connection is thrown inside the try, so it takes the same trace-and-nullopt path
    // as a refused statement.
    if (!a.ctx.company) throw Error(ErrorKind::ObjectClosed, "The company connection is not open");
    return a.ctx.company->query(sql, {key});
  } catch (const Error& err) {
    TraceStepError(LinkName(a.e), err, 1);
    return std::nullopt;
  }
}

Value Read(const db::Recordset& rs, std::string_view name) { return ToTextMode(rs.field(name)); }

Value CodeKey(const Value& code) {
  double d = Val(CStr(code));
  // Whole numbers below 9e15 stay exact in a double and are bound as integers: "00125" binds 125,
  // while "12.5" binds the double 12.5.
  if (std::floor(d) == d && std::fabs(d) < 9e15) return Value(static_cast<long long>(d));
  return Value(d);
}

bool NoCode(const Value& code) {
  return code.isNull() || (code.isText() && Trim(code.text()).empty());
}

double Operand(const Value& v) { return v.isNull() ? 0.0 : v.toDouble(); }

Value NoRowValue(NoRow noRow) {
  switch (noRow) {
    case NoRow::Empty: return Value();
    case NoRow::Blank: return Value(" ");
    case NoRow::EmptyText: return Value("");
    case NoRow::ZeroAmount: return Value("0.00");
    case NoRow::ZeroNumber: return Value(0);
    case NoRow::ZeroDebit: return Value(BalanceText(0));
  }
  return Value();
}

std::string BalanceText(double balance) {
  // A credit is printed as its positive amount: -300.5 gives "300.50 Cr.".
  if (balance < 0) return Format(-balance, "######0.00") + " Cr.";
  return Format(balance, "#######0.00") + " Dr.";
}

std::string LinkName(const KeywordEntry& e) {
  int link = LinkOf(FamilyOf(e));
  // Link 1 has no number suffix; link 3 gives "ResolveTemplateKeyword3".
  return link == 1 ? "ResolveTemplateKeyword" : "ResolveTemplateKeyword" + std::to_string(link);
}

Value RunArm(const Arm& a) {
  // A source the basic arm does not handle is passed on to RunKeyedArm by its default case.
  return a.e.source < KeywordSource::LayoutColumn ? RunBasicArm(a) : RunKeyedArm(a);
}

}  // namespace qz::text
