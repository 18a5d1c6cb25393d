#include "text/keywords/resolver.h"

#include <cmath>
#include <optional>

#include "base/convert.h"
#include "base/dates.h"
#include "base/error.h"
#include "base/text.h"
#include "base/words.h"
#include "figures/party_balance.h"
#include "text/keywords/catalogue.h"

namespace qz::text {
namespace {

using S = KeywordSource;

constexpr std::string_view kProc = "ResolveTemplateKeyword";

struct Arm {
  const KeywordEntry& e;
  int16_t width;
  const TextRow& doc;
  TextContext& ctx;
  const KeywordServices& services;
};

db::Recordset Lookup(TextContext& ctx, std::string_view sql, const Value& key) {
  if (!ctx.company) throw Error(ErrorKind::ObjectClosed, "The company connection is not open");
  return ctx.company->query(sql, {key});
}

Value Read(const db::Recordset& rs, std::string_view name) { return ToTextMode(rs.field(name)); }

// A code as the number its text reads as (bound as a whole number when it is one).
Value CodeKey(const Value& code) {
  double d = Val(CStr(code));
  if (std::floor(d) == d && std::fabs(d) < 9e15) return Value(static_cast<long long>(d));
  return Value(d);
}

// A code that a lookup compares with a number: a Null or blank code names nothing, so no
// statement is sent (the keyword gives Empty, not the answer for a code without a row).
bool NoCode(const Value& code) {
  return code.isNull() || (code.isText() && Trim(code.text()).empty());
}

// A number operand of the document's own arithmetic: Null counts as 0.
double Operand(const Value& v) { return v.isNull() ? 0.0 : v.toDouble(); }

std::string WholeRupeeWords(double amount) {
  double r = RoundHalfAway(amount, 2);
  double rupees = std::floor(std::fabs(r));
  std::string words = NumberToWords(rupees);
  return (r < 0 && rupees >= 1 ? " Minus" : "") + words;
}

// The amount of a words keyword: the column less the subtrahend column, if any.
double WordsAmount(const Arm& a) {
  double amount = Operand(a.doc.field(a.e.column));
  if (!a.e.column2.empty()) amount -= Operand(a.doc.field(a.e.column2));
  return amount;
}

Value AmountWithPaise(const Arm& a) {
  double amount = 0;
  try {
    amount = WordsAmount(a);
  } catch (const Error& err) {
    TraceStepError(kProc, err, 1);  // the amount counts as 0
  }
  return Value(AmountInWords(amount));
}

Value AmountWholeRupees(const Arm& a) {
  std::string words;
  try {
    if (!a.doc.field(a.e.column).isNull()) words = WholeRupeeWords(WordsAmount(a));
  } catch (const Error& err) {
    TraceStepError(kProc, err, 1);
  }
  return Value(words + " Rupees Only.");
}

Value Rule(const Arm& a) {
  if (a.e.source == S::RuleText) return Value(a.e.sql);
  int count = static_cast<int>(a.width) - a.e.code;
  if (count < -32768 || count < 0) return Value();  // no ruling for a width too small
  return Value(std::string(a.e.sql) + std::string(static_cast<size_t>(count), a.e.fill));
}

Value OverdueDate(const Arm& a) {
  Value v = a.doc.field(a.e.column);
  if (v.isNull()) return Value();
  Value next = v.isDate() ? Value::date(v.dateValue().serial + 1) : Value(v.toDouble() + 1);
  return ApplyTreatment(ValueTreatment::TrimText, next);
}

Value InvoiceType(const Arm& a) {
  std::optional<double> code = TryCDbl(a.doc.field(a.e.column));
  if (code == 1.0) return Value(" CASH");
  if (code == 2.0) return Value(" CREDIT");
  return Value();
}

// A document number prints as the number it reads as ("00125" -> "125"); a number that is not
// wholly numeric ("PK/125") prints as written, trimmed.
Value DocumentNumber(const Arm& a) {
  Value v = a.doc.field(a.e.column);
  if (v.isNull()) return Value();
  std::string t = Trim(CStr(v));
  return IsNumeric(Value(t)) ? Value(CStr(Val(t))) : Value(t);
}

Value PartyDetail(const Arm& a) {
  Value pcode = a.ctx.partyRow.field("pcode");
  if (pcode.isNull()) return Value();
  db::Recordset rs = Lookup(a.ctx, a.e.sql, CodeKey(pcode));
  if (rs.recordCount() <= 0) return Value();
  return ApplyTreatment(ValueTreatment::Trim, Read(rs, a.e.column));
}

Value Doctor(const Arm& a) {
  Value key = a.doc.field(a.e.column);
  if (NoCode(key)) return Value();
  db::Recordset rs = Lookup(a.ctx, a.e.sql, key);
  if (rs.recordCount() <= 0) return Value(" ");
  return ApplyTreatment(ValueTreatment::Trim, Read(rs, a.e.column2));
}

Value CopyTitle(const Arm& a) {
  Value counter = a.doc.field(a.e.column);
  if (counter.isNull()) return Value();
  db::Recordset rs = Lookup(a.ctx, a.e.sql, Value(CStr(Val(CStr(counter)))));
  if (rs.recordCount() <= 0) return Value();
  Value title = Read(rs, "qqt");
  return title.isNull() ? counter : title;
}

Value LineSum(const Arm& a) {
  Value invno = a.doc.field(a.e.column);
  if (invno.isNull()) return Value();
  Value sum = Lookup(a.ctx, a.e.sql, invno).field("qqt");
  if (sum.isNull()) return Value(" ");
  return a.e.mask.empty() ? sum : Value(Format(sum, a.e.mask));
}

Value DiscountSum(const Arm& a) {
  Value invno = a.doc.field(a.e.column);
  if (invno.isNull()) return Value();
  Value sum = Lookup(a.ctx, a.e.sql, Value(LTrim(CStr(invno)))).field("m2");
  if (sum.isNull()) return Value("0.00");
  return ApplyTreatment(ValueTreatment::FormatNumber, sum, a.e.mask);
}

Value NameByCode(const Arm& a) {
  const TextRow& row = a.e.code == kKeyInParty ? a.ctx.partyRow : a.doc;
  Value key = row.field(a.e.column);
  if (NoCode(key)) return Value();
  db::Recordset rs = Lookup(a.ctx, a.e.sql, key);
  if (rs.recordCount() <= 0) return Value(" ");
  return ApplyTreatment(ValueTreatment::Trim, Read(rs, a.e.column2));
}

Value NameByKind(const Arm& a) {
  Value pcode = a.ctx.partyRow.field(a.e.column);
  if (pcode.isNull()) return Value();
  db::Recordset rs = Lookup(a.ctx, a.e.sql, CodeKey(pcode));
  if (rs.recordCount() <= 0) return Value();
  return ApplyTreatment(ValueTreatment::Trim, Read(rs, a.e.column2));
}

Value PrintName(const Arm& a) {
  Value printName = a.ctx.partyRow.fieldOr(a.e.column);
  std::string t = printName.isMissing() ? std::string() : Trim(CStr(printName));
  if (!t.empty()) return Value(t);
  return ApplyTreatment(ValueTreatment::Trim, a.ctx.partyRow.field(a.e.column2));
}

long PartyCode(const Arm& a) { return CLng(a.ctx.partyRow.field(a.e.column)); }

Value CurrentBalance(const Arm& a) {
  if (a.ctx.partyRow.field(a.e.column).isNull()) return Value();
  long code = PartyCode(a);
  if (!a.ctx.company) throw Error(ErrorKind::ObjectClosed, "The company connection is not open");
  return Value(figures::CalcPartyBalance(*a.ctx.company, code, Today() + 1));
}

Value OldBalance(const Arm& a) {
  if (a.ctx.partyRow.field(a.e.column).isNull()) return Value();
  long code = PartyCode(a);
  double gross = Operand(a.doc.field(a.e.column2));
  if (!a.ctx.company) throw Error(ErrorKind::ObjectClosed, "The company connection is not open");
  double b = figures::CalcPartyBalance(*a.ctx.company, code, Now() + 1) - gross;
  if (b < 0) return Value(Format(-b, "######0.00") + " Cr.");
  return Value(Format(b, "#######0.00") + " Dr.");
}

Value LicenceDate(const Arm& a) {
  Value v = a.ctx.partyRow.field(a.e.column);
  if (v.isNull()) return Value(" ");
  return ApplyTreatment(a.e.treatment, v, a.e.mask);
}

Value DefaultParty(const Arm& a) {
  std::optional<double> def = TryCDbl(a.ctx.parameterRow.fieldOr("saledefpcode"));
  if (def && *def != 0) {
    std::optional<double> pcode = TryCDbl(a.doc.fieldOr("pcode"));
    if (pcode && *pcode == *def)
      return ApplyTreatment(ValueTreatment::Trim, a.doc.field(a.e.column2));
  }
  return a.ctx.partyRow.field(a.e.column);
}

Value Margin(const Arm& a) {
  Value invno = a.doc.field(a.e.column);
  if (invno.isNull()) return Value("");
  Value m(0);
  db::Recordset rs = Lookup(a.ctx, a.e.sql, invno);
  if (rs.recordCount() > 0) m = rs.field(a.e.column2);
  return ApplyTreatment(a.e.treatment, m, a.e.mask);
}

// "1000->c0 , 500->c1 , ... , 1->c8" from a list of counts separated by single blanks.
std::string NoteCountText(const std::string& counts) {
  static constexpr std::string_view kLabels[] = {"1000->", "500->", "100->", "50->", "20->",
                                                 "10->",   "5->",   "2->",   "1->"};
  std::vector<std::string> parts = Split(counts, " ");
  std::string t;
  for (size_t i = 0; i < std::size(kLabels) && i < parts.size(); ++i) {
    t += kLabels[i];
    t += parts[i];
    if (i + 1 < std::size(kLabels)) t += " , ";
  }
  return t;
}

Value Cash(const Arm& a) {
  Value invno = a.doc.field(a.e.column);
  if (invno.isNull()) return Value("");
  db::Recordset rs = Lookup(a.ctx, a.e.sql, invno);
  if (rs.recordCount() <= 0) return Value("");
  Value v = Read(rs, a.e.column2);
  switch (a.e.source) {
    case S::CashNotes:
      return Value(v.isMissing() ? std::string() : NoteCountText(CStr(v)));
    case S::CashAmount:
      return Value(Format(v, a.e.mask));
    default:  // the payment mode
      if (v.isNull()) return v;
      return Left(CStr(v), 4) == "CASH" ? Value("CASH") : v;
  }
}

Value LinkedSale(const Arm& a) {
  Value invno = a.doc.field(a.e.column);
  if (invno.isNull()) return Value();
  db::Recordset rs = Lookup(a.ctx, a.e.sql, Value(LTrim(CStr(invno))));
  if (rs.recordCount() <= 0) return Value();
  Value m2 = Read(rs, "m2");
  if (a.e.source == S::LinkedSale) return m2.isNull() ? Value("") : m2;
  double gross = Operand(a.doc.field(a.e.column2));
  if (m2.isNull()) return Value(Format(gross, "#####0.00"));
  return Value(Format(m2.toDouble() + gross, a.e.mask));
}

// "group:amount, group:amount, Net Amount:total " over the sale's lines.
Value GroupAmounts(const Arm& a) {
  Value invno = a.doc.field(a.e.column);
  if (invno.isNull()) return Value();
  db::Recordset rs = Lookup(a.ctx, a.e.sql, invno);
  if (rs.recordCount() <= 0) return Value();
  std::string s;
  double total = 0;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    Value group = Read(rs, "groupname");
    Value amount = rs.field("NETAMT");
    std::string g = group.isNull() ? std::string() : CStr(group);
    std::string t = amount.isNull() ? std::string("0.00") : Format(amount, a.e.mask);
    if (!s.empty() || rs.position() > 0) s += ", ";
    s += g + ":" + t;
    total += Val(t);
  }
  return Value(s + ", Net Amount:" + Format(total, a.e.mask) + " ");
}

Value Figures(const Arm& a) {
  KeywordFigures& figures = *a.services.figures;
  if (a.e.source == S::FooterTotal)
    return figures.footerTotal(static_cast<FooterTotal>(a.e.code), a.doc, a.ctx);
  Value invno = a.doc.field(a.e.column);
  if (invno.isNull()) return Value();
  if (a.e.source == S::CaseCount) return figures.caseCountText(a.e.sql, CStr(invno), a.ctx);
  return figures.toutMrpValue(Trim(CStr(invno)), a.ctx);
}

Value RunArm(const Arm& a) {
  switch (a.e.source) {
    case S::CompanyColumn:
      return ApplyTreatment(a.e.treatment, a.ctx.companyRow.field(a.e.column), a.e.mask);
    case S::UserName:
      return ToTextMode(Value(a.ctx.settings.userName));
    case S::RuleRepeat:
    case S::RuleText:
      return Rule(a);
    case S::DocumentColumn:
      return ApplyTreatment(a.e.treatment, a.doc.field(a.e.column), a.e.mask);
    case S::OverdueDate: return OverdueDate(a);
    case S::InvoiceType: return InvoiceType(a);
    case S::DocumentNumber: return DocumentNumber(a);
    case S::PartyColumn:
      return ApplyTreatment(a.e.treatment, a.ctx.partyRow.field(a.e.column), a.e.mask);
    case S::PartyDetail: return PartyDetail(a);
    case S::Doctor: return Doctor(a);
    case S::CopyTitle: return CopyTitle(a);
    case S::LineSum: return LineSum(a);
    case S::DiscountSum: return DiscountSum(a);
    case S::WordsWithPaise: return AmountWithPaise(a);
    case S::WordsWhole: return AmountWholeRupees(a);
    case S::NameByCode: return NameByCode(a);
    case S::NameByKind: return NameByKind(a);
    case S::PrintName: return PrintName(a);
    case S::CurrentBalance: return CurrentBalance(a);
    case S::OldBalance: return OldBalance(a);
    case S::LicenceDate: return LicenceDate(a);
    case S::DefaultParty: return DefaultParty(a);
    case S::FooterTotal:
    case S::CaseCount:
    case S::ToutMrpTotal:
      return Figures(a);
    case S::Margin: return Margin(a);
    case S::CashNotes:
    case S::CashAmount:
    case S::CashMode:
      return Cash(a);
    case S::LinkedSaleGross:
    case S::LinkedSale:
      return LinkedSale(a);
    case S::GroupAmounts: return GroupAmounts(a);
  }
  return Value();
}

}  // namespace

Value ResolveTemplateKeyword(const std::string& keyword, int16_t width, const TextRow& record,
                             TextContext& ctx, const KeywordServices& services) {
  const KeywordEntry* entry = FindKeyword(UCase(keyword));
  try {
    if (!entry) return services.next->resolve(keyword, width, record, ctx);
    return RunArm(Arm{*entry, width, record, ctx, services});
  } catch (const std::exception& e) {
    TraceStepError(kProc, e, 1);
    return Value();
  }
}

Value TemplateKeywordResolver::resolve(const std::string& keyword, int16_t width,
                                       const TextRow& document, TextContext& ctx) {
  return ResolveTemplateKeyword(keyword, width, document, ctx, services);
}

bool TemplateKeywordResolver::isNumberKeyword(const std::string& keyword) const {
  const KeywordEntry* entry = FindKeyword(UCase(keyword));
  if (entry) return IsNumberEntry(*entry);
  return services.next->isNumberKeyword(keyword);
}

}  // namespace qz::text
