/*
 * Reads the footerdetail rows of a document's other adjustments and turns them into footer text.
 * OpenOtherAdjustments keeps one recordset per document type in the footer state.
 * OtherAdjustmentValue formats one field of the current row under the sale or transfer-out sign
 * and label rules, and counts the item. The EXTRAADJ printers run their own query instead and
 * write every row as lines.
 */
#include "text/footer/other_adjustments.h"

#include "base/convert.h"
#include "base/text.h"
#include "text/page/escp.h"

namespace qz::text {

namespace {
// The rows of one type with the account name of each (a party's pcode is its key).
db::Recordset QueryRows(FooterContext& fc, std::string_view type, const Value& number) {
  // The empty Recordset returned on these paths is what PrintRows tests with isOpen.
  if (number.isMissing() || !fc.text.company) return {};
  try {
    return fc.text.company->query(
        "select footerdetail.*, party.pname as adjustmentaccount from footerdetail left join "
        "party on footerdetail.pcode = party.pcode where mno = ? and type = ?",
        {number, Value(type)});
  } catch (const std::exception& e) {
    TraceStepError("PrintFooterText", e, 2);
    return {};
  }
}

double NumberOf(const db::Recordset& rs, std::string_view column) {
  return rs.fieldOr(column).numberOr(0);
}

std::string AccountName(const db::Recordset& rs) {
  return ToTextMode(rs.fieldOr("adjustmentaccount")).textOrEmpty();
}

std::string PrintRows(FooterContext& fc, std::string_view type) {
  // No statement is sent when the document's otheradj is 0. Here invno is bound as stored, while
  // OpenOtherAdjustments trims it first.
  if (fc.document.numberOr("otheradj", 0) == 0) return " ";
  db::Recordset rs = QueryRows(fc, type, fc.document.storedOr("invno"));
  const std::string si(1, escp::kSI);
  for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
    const double debit = NumberOf(rs, "dramount");
    // A positive debit prints as it is; otherwise the credit prints negated, so dramount 0 with
    // cramount 50 prints Amount2(-50).
    const double amount = debit > 0 ? debit : -NumberOf(rs, "cramount");
    fc.out.textAt(1, si);
    fc.out.textAt(1, "[#]A/c:" + AccountName(rs) + " Amount :" + Amount2(amount));
    fc.out.lineEnd();
  }
  return " ";
}

std::string SaleValue(FooterContext& fc, const db::Recordset& rs, OtherAdjField field) {
  const int64_t intimation = fc.settings.intimationType;
  switch (field) {
    case OtherAdjField::Account:
      return (intimation > 1 ? " " : "") + AccountName(rs);
    case OtherAdjField::OnAmount: {
      const double on = NumberOf(rs, "onamount");
      return on != 0 ? Amount2(on) : " ";
    }
    case OtherAdjField::OnAmountPer: {
      const double per = NumberOf(rs, "onamountper");
      if (per == 0) return " ";
      // A negative percentage with intimation type above 0 prints unsigned with one or two
      // decimals, so -2.5 prints as "2.5%"; any other value prints as Str's text, left-trimmed.
      if (per < 0 && intimation > 0) return Format(-per, "#0.0#") + "%";
      return LTrim(Str(per)) + "%";
    }
    case OtherAdjField::Amount: {
      FooterState& st = fc.state;
      const double debit = NumberOf(rs, "dramount");
      const double credit = NumberOf(rs, "cramount");
      // Each call marks the subtotal due and clears it. With SubTotalTax the signed value is added
      // to the running subtotal, which becomes the item's subtotal, and the item shows the amount
      // unsigned: a running 100 with dramount 25 becomes 75, and the item prints Amount2(25).
      std::string value = Amount2(debit > 0 ? -debit : credit);
      st.otherAdjSubtotalDue = true;
      st.otherAdjSubtotal = 0;
      if (fc.settings.subTotalTax) {
        st.runningSubtotal += Val(value);
        st.otherAdjSubtotal = st.runningSubtotal;
        value = Amount2(debit > 0 ? debit : credit);
      }
      return value;
    }
    case OtherAdjField::Remarks:
      return RTrim(ToTextMode(rs.fieldOr("REMARKS")).textOrEmpty());
  }
  return " ";
}

std::string ToutValue(FooterContext& fc, const db::Recordset& rs, OtherAdjField field) {
  const int64_t intimation = fc.settings.intimationType;
  switch (field) {
    case OtherAdjField::Account: {
      if (intimation <= 1) return AccountName(rs);
      // With intimation type above 1 the name is prefixed with ADD for a positive percentage and
      // with LESS otherwise, 0 included.
      return (NumberOf(rs, "onamountper") > 0 ? "ADD " : "LESS ") + AccountName(rs);
    }
    case OtherAdjField::OnAmountPer: {
      const double per = NumberOf(rs, "onamountper");
      if (per == 0) return " ";
      return CStr(per < 0 && intimation > 0 ? -per : per) + "%";
    }
    case OtherAdjField::Amount: {
      const double debit = NumberOf(rs, "dramount");
      return Amount2(debit > 0 ? debit : -NumberOf(rs, "cramount"));
    }
    case OtherAdjField::OnAmount:
    case OtherAdjField::Remarks:
      // These two fields share the sale formatting, and neither changes the footer state there.
      return SaleValue(fc, rs, field);
  }
  return " ";
}
}  // namespace

void OpenOtherAdjustments(FooterContext& fc) {
  const std::string& type = fc.call.documentType;
  const Value invno = fc.document.storedOr("invno");
  // invno is trimmed before it is bound; a missing invno stays missing, so QueryRows sends
  // nothing.
  const Value number = invno.isMissing() ? invno : Value(Trim(invno.textOrEmpty()));
  if (type == "SALE") fc.state.saleAdjustments.rows = QueryRows(fc, "SALE", number);
  // A transfer-out's own rows: the transfer-out keywords print them.
  if (type == "TRANSFEROUT") fc.state.toutAdjustments.rows = QueryRows(fc, "TOUT", number);
}

OtherAdjustmentRows& OtherAdjustments(FooterContext& fc, OtherAdjSet set) {
  return set == OtherAdjSet::Sale ? fc.state.saleAdjustments : fc.state.toutAdjustments;
}

std::string OtherAdjustmentValue(FooterContext& fc, OtherAdjSet set, OtherAdjField field) {
  OtherAdjustmentRows& rows = OtherAdjustments(fc, set);
  if (!rows.hasRow()) return " ";
  if (set == OtherAdjSet::Sale) {
    // An item is counted only when it is read from an existing row.
    ++fc.state.otherAdjSaleItems;
    return SaleValue(fc, rows.rows, field);
  }
  ++fc.state.otherAdjToutItems;
  return ToutValue(fc, rows.rows, field);
}

std::string FooterSaleExtraAdj(FooterContext& fc) { return PrintRows(fc, "SALE"); }
std::string FooterToutExtraAdj(FooterContext& fc) { return PrintRows(fc, "TOUT"); }

}  // namespace qz::text
