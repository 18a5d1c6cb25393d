// The arms of the later families' own sources: the layout row, payment words, statements keyed
// by a column of the document or party row, the tax slots of the tax lines, advance tax, states.
#include <optional>
#include <vector>

#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "base/words.h"
#include "figures/party_balance.h"
#include "text/keywords/arms.h"
#include "text/page/utilities.h"

namespace qz::text {
namespace {

using S = KeywordSource;

// The words of the payment-mode codes, by word list (KeywordEntry::code). A code is compared
// exactly, case and blanks kept; a code not listed gives `other`.
struct PaymentWords {
  std::string_view cash, cheque, draft, ecs, other;
};
constexpr PaymentWords kPaymentWords[] = {
    /* kPaymentWordsMoney */ {"Cash", "Cheque", "D.Draft", "ECS", {}},
    /* kPaymentWordsVoucher */ {"Cash", "Cheque", "D.Draft", {}, {}},
    /* kPaymentWordsJournal */ {"Cash", "Cheque", {}, {}, "D.Draft"},
    /* kPaymentWordsManualJournal */ {"Cash", "Cheque", "D.Draft", "ECS", {}},
};

Value Word(std::string_view word) { return word.empty() ? Value() : Value(std::string(word)); }

Value PaymentMode(const Arm& a) {
  const PaymentWords& words = kPaymentWords[a.e.code];
  Value v = a.doc.field(a.e.column);
  std::string code = v.isMissing() ? std::string() : CStr(v);
  if (!v.isMissing()) {
    if (code == "C") return Word(words.cash);
    if (code == "H") return Word(words.cheque);
    if (code == "D") return Word(words.draft.empty() ? words.other : words.draft);
    if (code == "E") return Word(words.ecs.empty() ? words.other : words.ecs);
  }
  return Word(words.other);
}

// The value bound to a keyed entry's statement, or nullopt when the key names nothing (a Null
// document number; a Null, blank or non-numeric code).
std::optional<Value> KeyOf(const Arm& a, std::string_view column) {
  const bool inParty = a.e.key == LookupKey::PartyCode;
  Value v = (inParty ? a.ctx.partyRow : a.doc).stored(column);
  switch (a.e.key) {
    case LookupKey::DocumentText:
      if (v.isNull()) return std::nullopt;
      return Value(LTrim(CStr(v)));
    case LookupKey::DocumentTextAsIs:
      if (v.isNull()) return std::nullopt;
      return Value(CStr(v));
    case LookupKey::DocumentCode:
    case LookupKey::PartyCode:
      if (NoCode(v) || !IsNumeric(Value(Trim(CStr(v))))) return std::nullopt;
      return CodeKey(v);
  }
  return std::nullopt;
}

// The keyed statement of the entry, opened; nullopt when the key names nothing, the statement
// is refused or finds no row.
std::optional<db::Recordset> KeyedRows(const Arm& a) {
  std::optional<Value> key = KeyOf(a, a.e.column);
  if (!key) return std::nullopt;
  std::optional<db::Recordset> rs = Query(a, a.e.sql, *key);
  if (!rs || rs->recordCount() <= 0) return std::nullopt;
  return rs;
}

Value Lookup(const Arm& a) {
  std::optional<db::Recordset> rs = KeyedRows(a);
  if (!rs) return NoRowValue(a.e.noRow);
  return ApplyTreatment(a.e.treatment, Read(*rs, a.e.column2), a.e.mask);
}

Value Sum(const Arm& a) {
  std::optional<db::Recordset> rs = KeyedRows(a);
  if (!rs) return NoRowValue(a.e.noRow);
  Value sum = Read(*rs, a.e.column2);
  if (sum.isNull()) return NoRowValue(a.e.noRow);
  return ApplyTreatment(a.e.treatment, sum, a.e.mask);
}

// An amount in rupees and paise; the amount must read as a number (a text that does not is a
// failure of the lookup).
Value Words(const Value& amount) {
  if (amount.isNull()) return Value();
  return Value(AmountInWords(amount.isText() ? CDbl(amount) : amount.toDouble()));
}

Value SumInWords(const Arm& a) {
  std::optional<db::Recordset> rs = KeyedRows(a);
  if (!rs) return Value();
  return Words(rs->field(a.e.column2));
}

double DateSerialOf(const Value& v) {
  if (v.isDate()) return v.dateValue().serial;
  throw Error(ErrorKind::TypeMismatch, "The line date is not a date");
}

// The balance of the party of the keyed detail line up to and including the line's date.
Value LineBalance(const Arm& a) {
  std::optional<db::Recordset> rs = KeyedRows(a);
  if (!rs) return NoRowValue(a.e.noRow);
  Value pcode = rs->field("pcode");
  Value mdate = rs->field("mdate");
  if (pcode.isNull() || mdate.isNull()) return Value();  // no party or day to take a balance of
  long code = CLng(Value(Val(CStr(pcode))));
  if (!a.ctx.company) throw Error(ErrorKind::ObjectClosed, "The company connection is not open");
  return Value(
      BalanceText(figures::CalcPartyBalance(*a.ctx.company, code, DateSerialOf(mdate) + 1)));
}

// The tax amounts of one slot over the document's tax lines. The running total and each amount
// pass through their 15-digit text before they are added; a Null slot adds nothing.
Value SlotTotal(const Arm& a) {
  std::optional<db::Recordset> rs = KeyedRows(a);
  double total = 0;
  if (rs) {
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
      Value slot = Read(*rs, a.e.column2);
      if (slot.isNull()) continue;
      total = Val(CStr(total)) + Val(CStr(TaxEntryTaxAmount(CStr(slot))));
    }
  }
  return Value(Format(total, a.e.mask));
}

// Whether the document is paid in advance: its `isAdvancePayment` is 1. A document row without
// that column (a manual journal) always carries its advance tax.
bool PaidInAdvance(const Arm& a) {
  if (!a.doc.hasField("isAdvancePayment")) return true;
  std::optional<double> flag = TryCDbl(a.doc.field("isAdvancePayment"));
  return flag == 1.0;
}

// Part `part` (1-based) of a tax slot "on-amount|QUZ|tax|QUZ|percent|QUZ|...", as a number: 0
// when the slot has a single part or none.
Value SlotPart(const Value& slot, int part) {
  if (slot.isNull()) throw Error(ErrorKind::TypeMismatch, "The advance-tax slot is Null");
  std::vector<std::string> parts = Split(CStr(slot), "|QUZ|");
  if (parts.size() <= 1) return Value(0);
  if (static_cast<size_t>(part) > parts.size())
    throw Error(ErrorKind::InvalidArgument, "The advance-tax slot has no part " +
                                                    std::to_string(part));
  return Value(Val(parts[static_cast<size_t>(part) - 1]));
}

Value AdvanceTax(const Arm& a) {
  if (a.e.source == S::AdvanceTax && !PaidInAdvance(a)) return NoRowValue(a.e.noRow);
  std::optional<db::Recordset> rs = KeyedRows(a);
  if (!rs) return NoRowValue(a.e.noRow);
  Value v = Read(*rs, a.e.column2);
  if (a.e.code > 0) return SlotPart(v, a.e.code);
  return ApplyTreatment(a.e.treatment, v, a.e.mask);
}

Value StateOfSupply(const Arm& a) {
  if (a.doc.field("StateOfSupply").isNull()) return Value("");
  std::optional<db::Recordset> rs = KeyedRows(a);
  if (!rs) return NoRowValue(a.e.noRow);
  return Read(*rs, a.e.column2);
}

// "state - statecode" of a row, each as stored; a Null adds nothing.
Value StateAndCode(const Value& state, const Value& code) {
  auto text = [](const Value& v) { return v.isMissing() ? std::string() : CStr(v); };
  return Value(text(state) + " - " + text(code));
}

Value StateNameCode(const Arm& a) {
  if (a.e.sql.empty())
    return StateAndCode(a.ctx.companyRow.field("state"), a.ctx.companyRow.field("statecode"));
  std::optional<db::Recordset> rs = KeyedRows(a);
  if (!rs) return NoRowValue(a.e.noRow);
  return StateAndCode(Read(*rs, "state"), Read(*rs, "statecode"));
}

// A column of the stock transfer: from the document row when it has it, else from the first
// line of the transfer that the row's number (`column2`) names.
Value TransferColumn(const Arm& a) {
  if (a.doc.hasField(a.e.column))
    return ApplyTreatment(a.e.treatment, a.doc.field(a.e.column), a.e.mask);
  std::optional<Value> key = KeyOf(a, a.e.column2);
  if (!key) return NoRowValue(a.e.noRow);
  std::optional<db::Recordset> rs = Query(a, a.e.sql, *key);
  if (!rs || rs->recordCount() <= 0) return NoRowValue(a.e.noRow);
  return ApplyTreatment(a.e.treatment, Read(*rs, a.e.column), a.e.mask);
}

}  // namespace

Value RunKeyedArm(const Arm& a) {
  switch (a.e.source) {
    case S::LayoutColumn:
      return ApplyTreatment(a.e.treatment, a.ctx.layoutRow.field(a.e.column), a.e.mask);
    case S::PaymentMode: return PaymentMode(a);
    case S::NoValue: return Value();
    case S::Lookup: return Lookup(a);
    case S::Sum: return Sum(a);
    case S::SumInWords: return SumInWords(a);
    case S::LineBalance: return LineBalance(a);
    case S::AmountWords: return Words(a.doc.field(a.e.column));
    case S::SlotTotal: return SlotTotal(a);
    case S::AdvanceTax:
    case S::AdvanceTaxAlways:
      return AdvanceTax(a);
    case S::StateOfSupply: return StateOfSupply(a);
    case S::StateNameCode: return StateNameCode(a);
    case S::TransferColumn: return TransferColumn(a);
    default:
      throw Error(ErrorKind::InvalidArgument, "A keyword without an arm");
  }
}

}  // namespace qz::text
