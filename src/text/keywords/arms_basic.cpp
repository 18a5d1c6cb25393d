// The arms of the basic sources: row columns with their treatments, names looked up by code,
// amounts in words, balances and the figures of a sale.
#include <cmath>
#include <optional>
#include <vector>

#include "base/convert.h"
#include "base/dates.h"
#include "base/error.h"
#include "base/text.h"
#include "base/words.h"
#include "figures/party_balance.h"
#include "text/keywords/arms.h"

namespace qz::text {
namespace {

using S = KeywordSource;

// AmountWithPaise traces under this name whichever link called it.
constexpr std::string_view kProc = "ResolveTemplateKeyword";

std::string WholeRupeeWords(double amount) {
  // The amount is rounded to paise before the paise are dropped: -12.345 becomes -12.35, which
  // gives " Minus" followed by the words of 12.
  double r = RoundHalfAway(amount, 2);
  double rupees = std::floor(std::fabs(r));
  std::string words = NumberToWords(rupees);
  // " Minus" needs at least one whole rupee, so -0.40 prints no sign.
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
    // A column that cannot be read makes the words those of 0 instead of failing the keyword.
    amount = WordsAmount(a);
  } catch (const Error& err) {
    TraceStepError(kProc, err, 1);  // the amount counts as 0
  }
  return Value(AmountInWords(amount));
}

// The whole rupees of the column less the subtrahend column: a Null subtrahend takes nothing
// off; a Null column gives no words.
Value AmountWholeRupees(const Arm& a) {
  std::string words;
  try {
    // A Null column leaves the words empty, so only " Rupees Only." prints.
    if (!a.doc.field(a.e.column).isNull()) words = WholeRupeeWords(WordsAmount(a));
  } catch (const Error& err) {
    TraceStepError(LinkName(a.e), err, 1);
  }
  return Value(words + " Rupees Only.");
}

Value Rule(const Arm& a) {
  if (a.e.source == S::RuleText) return Value(a.e.sql);
  // The fill count is WIDTH less the entry's code: WIDTH 40, code 10 and text "Total" give "Total"
  // and then 30 fill characters.
  int count = static_cast<int>(a.width) - a.e.code;
  if (count < 0) return Value();  // no ruling for a width too small
  return Value(std::string(a.e.sql) + std::string(static_cast<size_t>(count), a.e.fill));
}

Value OverdueDate(const Arm& a) {
  Value v = a.doc.field(a.e.column);
  if (v.isNull()) return Value();
  // A date moves on by one day serial; a number has 1 added to it.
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
  // "00125" reads as 125 and prints "125"; the text must be wholly numeric once trimmed.
  return IsNumeric(Value(t)) ? Value(CStr(Val(t))) : Value(t);
}

// The first row's `column2` of a statement keyed by `key`, trimmed; `none` when the key names
// nothing, the statement is refused or finds no row.
Value NameOf(const Arm& a, const Value& key, const Value& none) {
  std::optional<db::Recordset> rs = Query(a, a.e.sql, key);
  if (!rs || rs->recordCount() <= 0) return none;
  return ApplyTreatment(ValueTreatment::Trim, Read(*rs, a.e.column2));
}

Value PartyDetail(const Arm& a) {
  Value pcode = a.ctx.partyRow.field("pcode");
  if (pcode.isNull()) return Value();
  return NameOf(a, CodeKey(pcode), Value());
}

Value Doctor(const Arm& a) {
  Value key = a.doc.stored(a.e.column);
  // A blank or Null doctor code prints a blank, and no statement is sent.
  if (NoCode(key)) return Value(" ");
  return NameOf(a, key, Value(" "));
}

Value CopyTitle(const Arm& a) {
  Value counter = a.doc.field(a.e.column);
  if (counter.isNull()) return Value();
  // The counter is bound as the text of its number: "007" binds "7".
  std::optional<db::Recordset> rs = Query(a, a.e.sql, Value(CStr(Val(CStr(counter)))));
  if (!rs || rs->recordCount() <= 0) return Value();
  Value title = Read(*rs, "qqt");
  // A copy without a title in its row prints the counter itself.
  return title.isNull() ? counter : title;
}

Value LineSum(const Arm& a) {
  Value invno = a.doc.stored(a.e.column);
  if (invno.isNull()) return Value(" ");
  std::optional<db::Recordset> rs = Query(a, a.e.sql, invno);
  if (!rs) return Value(" ");
  Value sum = rs->field("qqt");
  // A Null sum (no lines) prints a blank, and the mask is applied only when the entry has one.
  if (sum.isNull()) return Value(" ");
  return a.e.mask.empty() ? sum : Value(Format(sum, a.e.mask));
}

Value DiscountSum(const Arm& a) {
  Value invno = a.doc.stored(a.e.column);
  if (invno.isNull()) return Value("0.00");
  // The document number is bound left-trimmed here, as DiscountSum's statement needs.
  std::optional<db::Recordset> rs = Query(a, a.e.sql, Value(LTrim(CStr(invno))));
  if (!rs) return Value("0.00");
  Value sum = rs->field("m2");
  if (sum.isNull()) return Value("0.00");
  return ApplyTreatment(ValueTreatment::FormatNumber, sum, a.e.mask);
}

Value NameByCode(const Arm& a) {
  // Entries whose code is kKeyInParty take their key from the party row, not from the document.
  const TextRow& row = a.e.code == kKeyInParty ? a.ctx.partyRow : a.doc;
  Value key = row.stored(a.e.column);
  if (NoCode(key)) return Value(" ");
  return NameOf(a, key, Value(" "));
}

Value NameByKind(const Arm& a) {
  Value pcode = a.ctx.partyRow.field(a.e.column);
  if (pcode.isNull()) return Value();
  return NameOf(a, CodeKey(pcode), Value());
}

Value PrintName(const Arm& a) {
  Value printName = a.ctx.partyRow.fieldOr(a.e.column);
  // A blank or missing print name falls back to the party's own name column.
  std::string t = printName.isMissing() ? std::string() : Trim(CStr(printName));
  if (!t.empty()) return Value(t);
  return ApplyTreatment(ValueTreatment::Trim, a.ctx.partyRow.field(a.e.column2));
}

long PartyCode(const Arm& a) { return CLng(a.ctx.partyRow.field(a.e.column)); }

db::Connection& Company(const Arm& a) {
  if (!a.ctx.company) throw Error(ErrorKind::ObjectClosed, "The company connection is not open");
  return *a.ctx.company;
}

Value CurrentBalance(const Arm& a) {
  if (a.ctx.partyRow.field(a.e.column).isNull()) return Value();
  long code = PartyCode(a);
  // The day after today is passed so that today's entries count, the same +1 LineBalance gives the
  // line date.
  return Value(figures::CalcPartyBalance(Company(a), code, Today() + 1));
}

Value OldBalance(const Arm& a) {
  if (a.ctx.partyRow.field(a.e.column).isNull()) return Value();
  long code = PartyCode(a);
  double gross = Operand(a.doc.field(a.e.column2));
  // The current balance less this document's gross gives the balance before it: 1500 less 300
  // prints "1200.00 Dr.".
  return Value(BalanceText(figures::CalcPartyBalance(Company(a), code, Now() + 1) - gross));
}

Value LicenceDate(const Arm& a) {
  Value v = a.ctx.partyRow.field(a.e.column);
  if (v.isNull()) return Value(" ");
  return ApplyTreatment(a.e.treatment, v, a.e.mask);
}

Value DefaultParty(const Arm& a) {
  std::optional<double> def = TryCDbl(a.ctx.parameterRow.fieldOr("saledefpcode"));
  // Only a non-zero default party code set in the parameters takes the name from the document row,
  // and only when the document's pcode equals it.
  if (def && *def != 0) {
    std::optional<double> pcode = TryCDbl(a.doc.fieldOr("pcode"));
    if (pcode && *pcode == *def)
      return ApplyTreatment(ValueTreatment::Trim, a.doc.field(a.e.column2));
  }
  return a.ctx.partyRow.field(a.e.column);
}

Value Margin(const Arm& a) {
  Value invno = a.doc.stored(a.e.column);
  if (invno.isNull()) return Value("");
  Value m(0);
  std::optional<db::Recordset> rs = Query(a, a.e.sql, invno);
  // No row leaves 0, which is still passed through the entry's treatment.
  if (rs && rs->recordCount() > 0) m = rs->field(a.e.column2);
  return ApplyTreatment(a.e.treatment, m, a.e.mask);
}

// "1000->c0 , 500->c1 , ... , 1->c8" from a list of counts separated by single blanks.
std::string NoteCountText(const std::string& counts) {
  static constexpr std::string_view kLabels[] = {"1000->", "500->", "100->", "50->", "20->",
                                                 "10->",   "5->",   "2->",   "1->"};
  std::vector<std::string> parts = Split(counts, " ");
  std::string t;
  // Counts pair with labels by position; counts past the ninth are dropped. Fewer counts leave a
  // trailing separator: "2 0 5" gives "1000->2 , 500->0 , 100->5 , ".
  for (size_t i = 0; i < std::size(kLabels) && i < parts.size(); ++i) {
    t += kLabels[i];
    t += parts[i];
    if (i + 1 < std::size(kLabels)) t += " , ";
  }
  return t;
}

Value Cash(const Arm& a) {
  Value invno = a.doc.stored(a.e.column);
  if (invno.isNull()) return Value("");
  std::optional<db::Recordset> rs = Query(a, a.e.sql, invno);
  if (!rs || rs->recordCount() <= 0) return Value("");
  Value v = Read(*rs, a.e.column2);
  switch (a.e.source) {
    case S::CashNotes:
      return Value(v.isMissing() ? std::string() : NoteCountText(CStr(v)));
    case S::CashAmount:
      return Value(Format(v, a.e.mask));
    default:  // the payment mode
      if (v.isNull()) return v;
      // Any mode beginning "CASH", such as "CASH SALE", prints as "CASH".
      return Left(CStr(v), 4) == "CASH" ? Value("CASH") : v;
  }
}

Value LinkedSale(const Arm& a) {
  Value invno = a.doc.stored(a.e.column);
  if (invno.isNull()) return Value();
  std::optional<db::Recordset> rs = Query(a, a.e.sql, Value(LTrim(CStr(invno))));
  if (!rs || rs->recordCount() <= 0) return Value();
  Value m2 = Read(*rs, "m2");
  // LinkedSale prints the linked amount alone; the gross variant adds this document's gross to it,
  // or prints the gross alone when the linked amount is Null.
  if (a.e.source == S::LinkedSale) return m2.isNull() ? Value("") : m2;
  double gross = Operand(a.doc.field(a.e.column2));
  if (m2.isNull()) return Value(Format(gross, "#####0.00"));
  return Value(Format(m2.toDouble() + gross, a.e.mask));
}

// "group:amount, group:amount, Net Amount:total " over the sale's lines.
Value GroupAmounts(const Arm& a) {
  Value invno = a.doc.stored(a.e.column);
  if (invno.isNull()) return Value();
  std::optional<db::Recordset> rs = Query(a, a.e.sql, invno);
  if (!rs || rs->recordCount() <= 0) return Value();
  std::string s;
  double total = 0;
  for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
    Value group = Read(*rs, "groupname");
    Value amount = rs->field("NETAMT");
    std::string g = group.isNull() ? std::string() : CStr(group);
    std::string t = amount.isNull() ? std::string("0.00") : Format(amount, a.e.mask);
    // A comma goes before every row after the first.
    if (!s.empty() || rs->position() > 0) s += ", ";
    s += g + ":" + t;
    // The total adds the amounts as formatted, so Net Amount is the sum of the printed figures.
    total += Val(t);
  }
  return Value(s + ", Net Amount:" + Format(total, a.e.mask) + " ");
}

Value Figures(const Arm& a) {
  if (a.e.source == S::FooterTotal)
    return a.figures.footerTotal(static_cast<FooterTotal>(a.e.code), a.doc, a.ctx);
  Value invno = a.doc.stored(a.e.column);
  if (invno.isNull()) return Value();
  if (a.e.source == S::CaseCount) return a.figures.caseCountText(a.e.sql, CStr(invno), a.ctx);
  // Here the number is trimmed on both sides; for CaseCount it is passed as stored.
  return a.figures.toutMrpValue(Trim(CStr(invno)), a.ctx);
}

}  // namespace

Value RunBasicArm(const Arm& a) {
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
    // Sources from LayoutColumn on are handled by the keyed arm.
    default:
      return RunKeyedArm(a);
  }
}

}  // namespace qz::text
