/*
 * Totals each document's tax per tax account into Invtaxdetail, replacing that document's earlier
 * rows of the same type. PrepareInvTaxDetail reads the document's lines one by one and chooses
 * each line's rate by the kind's SummaryRate. PrepareInvTaxDetail_QUZR reads sale lines summed
 * into groups of equal product, batch, tax name, rate and MRP. For each line or group, PostingRows
 * keeps the plan rows whose account has a party row, AddLineTotals walks them with the plan-walk
 * rules, and AccountTotals merges them by account, after which WriteTotals inserts one row per
 * account. The delete and the inserts share one RefillScope; a throw reaches the outer catch
 * without its commit.
 */
#include "figures/tax_summary.h"

#include <cmath>
#include <optional>

#include "base/convert.h"
#include "base/dates.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "figures/document_kinds.h"

namespace qz::figures {

namespace {

// Qualifies the column with its table; an empty column gives the literal 0 so the alias still
// exists.
std::string Col(std::string_view table, std::string_view column) {
  if (column.empty()) return "0";
  return std::string(table) + "." + std::string(column);
}

void Stamp(std::string& log, std::string_view label) {
  // Each stamp appends a new CRLF-separated line holding the label and the current time. A log
  // shared across calls keeps growing.
  log += "\r\n" + std::string(label) + Format(Value::date(Now()), "dd/mm/yyyy hh:nn:ss am/pm");
}

// One line of the document under the names the walk reads, ordered by line position.
std::string SummaryLineQuery(const TaxSummaryDoc& d, const DocTables& t) {
  const std::string l(t.lines), h(t.header);
  std::string sql = "select " + Col(l, t.position) + " as RecPos, " + Col(l, t.taxName) +
                    " as Taxper, " + Col(l, t.quantity) + " as Qty, " + Col(l, t.free) +
                    " as Free, " + Col(l, t.rate) + " as Rate, " +
                    (d.readsMrp ? Col(l, t.mrp) : "0") + " as Mrp, " + l +
                    ".discountper as discountper, " +
                    (d.readsDiscountRs ? Col(l, t.discountRs) : "0") + " as discountrs, " +
                    Col(l, t.orgRate) + " as orgrate, " + Col(l, t.rate2) + " as rate2, " +
                    (t.status.empty() ? "''" : Col(l, t.status)) + " as status, " +
                    (t.scheme.empty() ? "''" : Col(l, t.scheme)) + " as scheme from ";
  std::string from = "(" + l + " inner join " + h + " on " + l + "." + std::string(t.lineKey) +
                     " = " + h + "." + std::string(t.headerKey) + ")";
  // With joinsParty, a document whose party row is missing yields no lines at all.
  if (d.joinsParty) from = "(" + from + " inner join party on " + h + ".pcode = party.pcode)";
  // The header key is the first bound value; the invtype, if the kind has one, is the second.
  sql += from + " where " + h + "." + std::string(t.headerKey) + " = ?";
  if (!t.invType.empty()) sql += " and UCASE(" + l + ".invtype) = ?";
  // Ordering by line position makes the totals' account order follow the lines.
  sql += " order by " + Col(l, t.position);
  return sql;
}

// Totals per tax account in the order the accounts first occur.
struct AccountTotals {
  struct Row {
    double account;
    std::string name;
    double onAmount = 0, tax = 0;
  };
  std::vector<Row> rows;
  // A linear search keeps accounts in first-seen order. A repeated account adds to its row and
  // keeps the name it had when first seen.
  void add(double account, const std::string& name, double onAmount, double tax) {
    for (Row& r : rows)
      if (r.account == account) {
        r.onAmount += onAmount;
        r.tax += tax;
        return;
      }
    rows.push_back({account, name, onAmount, tax});
  }
};

// The plan rows of a line whose account has a party row (the rows the totals can post to).
std::vector<PlanRow> PostingRows(db::Connection& conn, TaxPlanCache& cache,
                                 const std::vector<PlanRow>& plan, std::vector<std::string>& names,
                                 std::string_view proc) {
  std::vector<PlanRow> out;
  // names is rebuilt in step with out, so names[i] is the party name of out[i]; AddLineTotals
  // relies on this pairing.
  names.clear();
  for (const PlanRow& row : plan) {
    std::optional<std::string> name = cache.accountName(conn, row.account);
    // An account without a party name drops its row from the totals only.
    if (!name) {
      Trace(std::string(proc) + ": tax account " + row.account.textOrEmpty() + " of plan \"" +
            row.taxName + "\" has no party row; its tax is not totalled");
      continue;
    }
    out.push_back(row);
    names.push_back(*name);
  }
  return out;
}

// One line walked into the totals: its whole plan starts it, then each posting row adds its
// on-amount and tax under its account; a form without tax per quantity reads none from the rows.
void AddLineTotals(const PlanWalkRules& rules, const LineFigures& line,
                   const std::vector<PlanRow>& whole, const std::vector<PlanRow>& posting,
                   const std::vector<std::string>& names, bool perQuantityTax,
                   AccountTotals& totals) {
  LineState state;
  // Seeded with the whole plan, including rows dropped for having no party, so the state matches
  // the line's full plan.
  StartLine(state, line, whole);
  for (size_t i = 0; i < posting.size(); ++i) {
    PlanRow row = posting[i];
    // Clearing taxInQty on a copy leaves the plan rows passed in untouched.
    if (!perQuantityTax) row.taxInQty = Value::null();
    const RowFigures fig = EvaluatePlanRow(rules, state, line, row);
    // Each line's amount is added as its tax line prints it, in paise: the taxable amount of an
    // account is then the sum of the taxable amounts printed on the lines.
    totals.add(Val(row.account), names[i], RoundTo(fig.onAmount, 2), fig.tax);
  }
}

void WriteTotals(db::Connection& conn, std::string_view proc, const std::string& number, int type,
                 const AccountTotals& totals) {
  for (const auto& r : totals.rows) {
    // A name that trims to empty is stored as null; otherwise the untrimmed name is stored.
    const std::string trimmed = Trim(r.name);
    try {
      // Invno is stored upper-cased. A failing insert loses only that account's totals, and the
      // loop goes on.
      conn.execute(
          "insert into Invtaxdetail(Invno,Type,Account,Accountname,TaxOnAmt,TaxAmt) "
          "values(?,?,?,?,?,?)",
          {Value(UCase(number)), Value(type), Value(r.account),
           trimmed.empty() ? Value::null() : Value(r.name), Value(r.onAmount), Value(r.tax)});
    } catch (const std::exception& e) {
      Trace(errorTraceText(proc, e, 17));
      Trace(std::string(proc) + ": the totals of account " + CStr(r.account) + " of document " +
            number + " are lost");
    }
  }
}

// Returns false when the delete fails; both callers then return at once, before any insert or
// commit.
bool DeleteRows(db::Connection& conn, std::string_view proc, const std::string& number,
                int type) {
  try {
    conn.execute("delete from Invtaxdetail where Invno = ? and Type = ?",
                 {Value(number), Value(type)});
    return true;
  } catch (const std::exception& e) {
    Trace(errorTraceText(proc, e, 2));
    return false;
  }
}

}  // namespace

double SchemeWiseRateWithMsg(double orgRate, double rate, const std::vector<PlanRow>& plan) {
  // Only a positive original rate together with at least one scheme-wise plan row switches to the
  // original rate. For example, orgRate 50, rate 45 and a row with schemeWise 1 give 50; with no
  // such row the result is 45.
  if (orgRate > 0) {
    for (const PlanRow& row : plan)
      if (row.schemeWise > 0) {
        Trace("Rate1 = OrgRate");
        return orgRate;
      }
  }
  return rate;
}

double NoteLineRate(double rate1, double rate2, const Value& status, const Value& scheme) {
  double start = rate1;
  // Status P with a positive rate2 taxes the difference: rate1 40 and rate2 100 give a start rate
  // of 60.
  if (!status.isMissing() && status.textOrEmpty() == "P" && rate2 > 0) start = rate2 - rate1;
  if (scheme.isMissing()) return start;
  const std::string text = scheme.textOrEmpty();
  if (text.empty() || text == "0") return start;
  const long plus = InStr(text, "+");
  // InStr returns 0 when there is no plus sign, so such a scheme keeps the start rate.
  if (plus == 0) return start;
  const std::string first = Mid(text, 1, plus - 1);
  const std::string second = Mid(text, plus + 1);
  const double a = Val(first);
  const double b = Val(second);
  // For example, scheme "10+2" at start rate 60 gives a=10, b=2, n=12 and a rate of 10*60/12 = 50.
  const double n = std::nearbyint(std::nearbyint(a) + b);
  // A non-numeric first part, or a total that rounds to 0, keeps the start rate instead of
  // dividing by zero.
  if (!IsNumeric(Value(Trim(first))) || n == 0) {
    Trace("PrepareInvTaxDetail: scheme \"" + text + "\" gives no rate; the line is taxed at " +
          CStr(start));
    return start;
  }
  return a * start / n;
}

Value PrepareInvTaxDetail(std::string_view documentNumber, db::Connection& conn, int type,
                          int reverseChargeFlag, std::string& log, TaxPlanCache* cache) {
  constexpr std::string_view proc = "PrepareInvTaxDetail";
  const PlanWalkRules& rules = kTaxSummaryRules;
  TaxPlanCache local;
  TaxPlanCache& plans = cache ? *cache : local;
  const std::string number = UnquoteNumber(documentNumber);
  Stamp(log, "6-1-1: ");
  // A null doc still lets the document's rows be deleted below; the call then commits with nothing
  // written.
  const TaxSummaryDoc* doc = FindTaxSummaryDoc(type, reverseChargeFlag);
  try {
    RefillScope scope(conn, db::ScratchTable::TaxPerAccount);
    Stamp(log, "6-1-2: ");
    if (!DeleteRows(conn, proc, number, type)) return Value();
    Stamp(log, "6-1-3: ");
    db::Recordset lines;
    std::optional<Value> key;
    if (doc) {
      const DocTables& t = Tables(doc->kind);
      // A number KeyValue rejects leaves lines unopened, which is handled below as no lines.
      key = KeyValue(t, number, proc);
      if (key) {
        db::Params params = {*key};
        if (!t.invType.empty()) params.push_back(Value(std::string(t.invType)));
        try {
          lines = conn.query(SummaryLineQuery(*doc, t), params);
        } catch (const std::exception& e) {
          // A failed query leaves lines closed, and the check below then commits just the delete.
          Trace(errorTraceText(proc, e, 3));
        }
      }
    } else {
      Trace(std::string(proc) + ": document type " + std::to_string(type) +
            " has no tax per account");
    }
    Stamp(log, "6-1-4: ");
    // When there are no lines, the commit keeps the document's old totals removed before
    // returning.
    if (!lines.isOpen() || lines.eof()) {
      scope.commit();
      return Value();
    }
    Stamp(log, "6-1-5: ");
    AccountTotals totals;
    std::vector<std::string> names;
    for (; !lines.eof(); lines.moveNext()) {
      const std::string taxName = lines.field("Taxper").textOrEmpty();
      // The plan read sits outside any inner try, so a throw ends the whole call at the outer
      // catch without a commit.
      const std::vector<PlanRow>& plan = plans.plan(conn, taxName);
      const std::vector<PlanRow> posting = PostingRows(conn, plans, plan, names, proc);
      if (posting.empty()) {
        Trace(std::string(proc) + ": tax plan \"" + taxName + "\" of line " +
              lines.field("RecPos").textOrEmpty() + " of document " + number +
              " has no rows to total");
        continue;
      }
      // The whole plan is read under the trimmed tax name, while the posting rows come from the
      // name as stored.
      const std::vector<PlanRow>& whole = plans.plan(conn, Trim(taxName));
      LineFigures line;
      line.quantity = lines.field("Qty").numberOr(0);
      line.free = lines.field("Free").numberOr(0);
      line.mrp = lines.field("Mrp").numberOr(0);
      line.discountPer = lines.field("discountper").numberOr(0);
      line.extraDiscount = lines.field("discountrs").numberOr(0);
      const double stored = lines.field("Rate").numberOr(0);
      // doc is non-null here, because lines are only opened when a doc was found.
      switch (doc->rate) {
        case SummaryRate::SchemeWise: {
          const double orgRate = lines.field("orgrate").numberOr(0);
          // With a positive original rate, the stored rate goes unrounded to
          // SchemeWiseRateWithMsg; otherwise it is rounded to the rules' rate decimals.
          line.rate = orgRate > 0 ? SchemeWiseRateWithMsg(orgRate, stored, whole)
                                  : RoundTo(stored, rules.rateDecimals);
          break;
        }
        case SummaryRate::NoteScheme:
          // The note rate is used as computed, without rounding.
          line.rate = NoteLineRate(stored, lines.field("rate2").numberOr(0),
                                   lines.field("status"), lines.field("scheme"));
          break;
        case SummaryRate::Stored:
          line.rate = RoundTo(stored, rules.rateDecimals);
          break;
      }
      // Tax per quantity is read only when the document kind says so.
      AddLineTotals(rules, line, whole, posting, names, doc->perQuantityTax, totals);
    }
    Stamp(log, "6-1-6: ");
    WriteTotals(conn, proc, number, type, totals);
    scope.commit();
  } catch (const std::exception& e) {
    Trace(errorTraceText(proc, e, 1));
  }
  // Always returns an empty Value; results show only in the table and the traces.
  return Value();
}

Value PrepareInvTaxDetail_QUZR(std::string_view documentNumber, db::Connection& conn, int type,
                               int reverseChargeFlag, TaxPlanCache* cache) {
  constexpr std::string_view proc = "PrepareInvTaxDetail_QUZR";
  const PlanWalkRules& rules = kTaxSummaryRulesQuzr;
  TaxPlanCache local;
  TaxPlanCache& plans = cache ? *cache : local;
  const std::string number = UnquoteNumber(documentNumber);
  try {
    RefillScope scope(conn, db::ScratchTable::TaxPerAccount);
    // Same delete-first rule as PrepareInvTaxDetail: a failed delete returns before any insert.
    if (!DeleteRows(conn, proc, number, type)) return Value();
    // Equal lines (product, batch, tax name, rate and MRP) form one group; the groups come by
    // line, and each group's plan rows are walked together, so one line's running tax never
    // reaches another line.
    db::Recordset groups;
    try {
      // Always reads sale and saledetail whatever the type; type only labels the rows deleted and
      // written. The inner join with party drops a sale without a party row.
      groups = conn.query(
          "select saledetail.pno1 as Pno1, saledetail.batchno as Batchno, saledetail.taxper as "
          "Taxper, saledetail.rate as Rate, saledetail.mrp as Mrp, sum(saledetail.quantity) as "
          "Qty, sum(saledetail.freequantity) as Free, sum(saledetail.discount) as Discount from "
          "(sale inner join party on sale.pcode = party.pcode) inner join saledetail on "
          "sale.invno = saledetail.invno where sale.invno = ? group by saledetail.pno1, "
          "saledetail.batchno, saledetail.taxper, saledetail.rate, saledetail.mrp order by "
          "saledetail.pno1, saledetail.batchno, saledetail.rate, saledetail.mrp, "
          "saledetail.taxper",
          {Value(number)});
    } catch (const std::exception& e) {
      Trace(errorTraceText(proc, e, 3));
    }
    AccountTotals totals;
    std::vector<std::string> names;
    // The isOpen check covers a failed query: no groups are walked and nothing is written, yet the
    // delete is committed below.
    for (; groups.isOpen() && !groups.eof(); groups.moveNext()) {
      const std::string taxName = groups.field("Taxper").textOrEmpty();
      const std::vector<PlanRow>& plan = plans.plan(conn, taxName);
      const std::vector<PlanRow> posting = PostingRows(conn, plans, plan, names, proc);
      if (posting.empty()) {
        Trace(std::string(proc) + ": tax plan \"" + taxName + "\" of product " +
              groups.field("Pno1").textOrEmpty() + " of document " + number +
              " has no rows to total");
        continue;
      }
      LineFigures line;
      line.quantity = groups.field("Qty").numberOr(0);
      line.free = groups.field("Free").numberOr(0);
      line.rate = RoundTo(groups.field("Rate").numberOr(0), rules.rateDecimals);
      line.mrp = groups.field("Mrp").numberOr(0);
      // The summed discount amount is rounded to 2 places; the general path reads no discount
      // amount.
      line.discountAmount = RoundTo(groups.field("Discount").numberOr(0), 2);
      // The same plan serves as both the whole plan and the source of the posting rows, and tax
      // per quantity is always kept.
      AddLineTotals(rules, line, plan, posting, names, /*perQuantityTax=*/true, totals);
    }
    WriteTotals(conn, proc, number, type, totals);
    scope.commit();
  } catch (const std::exception& e) {
    Trace(errorTraceText(proc, e, 1));
  }
  return Value();
}

}  // namespace qz::figures
