// The pack and case cells of a line: the date of its pack document, the quantity in cases, and
// the total quantity; and CasesCell, which the stock document printer calls for its own case
// column.
#include <cmath>
#include <optional>

#include "base/convert.h"
#include "base/text.h"
#include "text/cells/cell_call.h"

namespace qz::text {

namespace cells {

namespace {

using S = Setting;
using F = LineField;

// Whole cases and loose units of q at n units per case. Whole cases truncate toward zero and
// the loose units keep the sign of q (-30 at 12 gives "-2--6"); the loose units are the
// remainder of q and n taken as whole numbers (halves to even: 7.5 at 12 gives "0-8"). With no
// units per case nothing is converted: the units count as loose ("0-30"). A negative n counts
// cases per unit: q x -n cases in paise (3 at -2 gives "6").
std::string CasesAndLoose(double q, double n) {
  if (n == 0) return q == 0 ? "0" : "0-" + PlainNumber(q);
  if (n < 0) return PlainNumber(RoundHalfAway(-n * q, 2));
  double t = q / n;
  if (t == std::trunc(t)) return PlainNumber(t);
  std::string whole = PlainNumber(std::trunc(t));
  double qi = std::nearbyint(q), ni = std::nearbyint(n);
  if (ni == 0) return whole;
  return whole + "-" + PlainNumber(std::fmod(qi, ni));
}

// A number of the caller, Null or not a number counting as 0.
double NumberOr0(const Value& v) { return TermOf(v).value_or(0); }

std::string TextOf(const Value& v) {
  if (v.isMissing()) return "";
  if (v.isNumber() && !v.isBool()) return CStr(v.toDouble());
  try {
    return v.toText();
  } catch (const std::exception&) {
    return "";
  }
}

std::string CasesText(CellLookups& lookups, const Value& productNumber, const Value& packing,
                      const Value& unitName, double quantity, const Value& unitsPerCase) {
  Value noofcase = Value::null(), productPacking = Value::null(), dpack = Value::null();
  if (!productNumber.isMissing()) {
    if (std::optional<double> key = TryCDbl(productNumber)) {
      const ProductFacts& p = lookups.product(*key);
      if (p.found) noofcase = p.noofcase, productPacking = p.packing, dpack = p.dpack;
    }
  }
  // The labels of the three parts: a sub-head of the unit and, in brackets, the product's
  // units per case, its packing and its pack figure (empty brackets without a product).
  std::string l3, l4, l5;
  std::string unit = TextOf(unitName);
  if (!unitName.isMissing()) {
    const UnitHeads& u = lookups.unitByName(unit);
    if (u.found) {
      l3 = u.subhead3.textOrEmpty() + "(" + TextOf(noofcase) + ")";
      l4 = u.subhead4.textOrEmpty() + "(" + TextOf(productPacking) + ")";
      l5 = u.subhead5.textOrEmpty() + "(" + TextOf(dpack) + ")";
    }
  }
  // The packing given: up to three parts joined by "-", not trimmed.
  std::string k = TextOf(packing);
  // A packing without "-" has no parts; the second and third parts arise only with a second
  // "-" ("0-3" has a first part alone).
  std::string a, b, c;
  if (size_t first = k.find('-'); first != std::string::npos) {
    a = k.substr(0, first);
    if (size_t second = k.find('-', first + 1); second != std::string::npos) {
      b = k.substr(first + 1, second - first - 1);
      c = k.substr(second + 1);
    }
  }
  if (Val(a) > 0) return a + " " + l3;
  if (Val(b) > 0) return b + " " + l4;
  if (Val(c) > 0) return c + " " + l5;
  return CasesAndLoose(quantity, NumberOr0(unitsPerCase)) + " " + l3;
}


// A Yes/No setting that holds False (0).
bool IsNo(const Value& v) {
  if (v.isBool()) return !v.boolean();
  return v.isNumber() && v.toDouble() == 0;
}

// quantity + free quantity + replacement quantity of the line; nullopt when one is not a number.
std::optional<double> LineQuantity(CellCall& call) {
  std::optional<double> q = call.term(F::quantity), f = call.term(F::freequantity),
                        r = call.term(F::repqty);
  if (!q || !f || !r) return std::nullopt;
  return *q + *f + *r;
}

// The date of the pack document the line came from, "dd/mm/yy"; one blank when it has none.
void PackDateCell(CellCall& call) {
  std::string packNumber = Trim(call.keyText(call.kind().source));
  std::string text = " ";
  if (!packNumber.empty()) {
    const Value& date = call.job().lookups.packDate(packNumber);
    if (!date.isMissing()) text = Format(date, call.kind().mask);
  }
  call.append(std::move(text));
}

// The quantity in cases: with casecalculation False by the units per case of the printer's
// extra value (a negative one multiplies: it counts cases per unit), with casecalculation True
// by CasesCell (the same count where the packing names no part); any other casecalculation
// gives the empty text.
void CasesCellOfLine(CellCall& call) {
  std::optional<double> s = LineQuantity(call);
  const Value& rule = call.setting(S::casecalculation);
  std::string text;
  if (s && rule.isYes()) {
    Value packing("");
    Value pno = Value::null();
    if (std::optional<double> key = call.productKey()) {
      pno = Value(*key);
      const ProductFacts& p = call.job().lookups.product(*key);
      if (p.found && !p.packing.isMissing()) packing = p.packing;
    }
    const Value* unit = call.field(F::unitname);
    text = CasesText(call.job().lookups, pno, packing, unit ? *unit : Value::null(), *s,
                     call.extra());
  } else if (s && IsNo(rule)) {
    text = CasesAndLoose(*s, NumberOr0(call.extra()));
  }
  call.append(std::move(text));
}

void TotalQuantityCell(CellCall& call) {
  std::optional<double> s = LineQuantity(call);
  const int w = call.kind().width;
  call.append(s ? NumberField(PlainNumber(*s), w) : std::string(static_cast<size_t>(w), ' '));
}

}  // namespace

void ComposePackCell(CellCall& call) {
  switch (call.kind().rule) {
    case CellRule::PackDate: PackDateCell(call); break;
    case CellRule::Cases: CasesCellOfLine(call); break;
    case CellRule::TotalQuantity: TotalQuantityCell(call); break;
    default: break;
  }
}

}  // namespace cells

std::string CasesCell(LineCellJob& job, const Value& productNumber, const Value& packing,
                      const Value& unitName, double quantity, const Value& unitsPerCase) {
  return cells::CasesText(job.state().lookups, productNumber, packing, unitName, quantity,
                          unitsPerCase);
}

std::string WholeAndLooseCases(double quantity, double unitsPerCase) {
  return cells::CasesAndLoose(quantity, unitsPerCase);
}

double CaseCount(double units, double unitsPerCase) {
  if (unitsPerCase > 0) return units / unitsPerCase;
  if (unitsPerCase < 0) return units * -unitsPerCase;
  return 0;
}

}  // namespace qz::text
