/*
 * Fills the scratch table temp4 with one printable tax row per document line, or one per document
 * for advance-tax kinds, for the documents in a caller's number list. Both public entry points
 * pass a TaxLineForm to Run. Run picks the document kind, empties temp4 inside a RefillScope,
 * parses and binds the numbers, hands the work to FillLines or FillAdvanceTax, and then commits.
 * FillLines seeds each line's state from its tax plan, evaluates the plan rows one by one, and
 * packs each GST type's on-amount, tax and percent into slot text joined by kSlotSeparator. All
 * lines of a call share one TaxPlanCache, either the caller's or one local to the call, and each
 * plan is read through it.
 */
#include "figures/tax_lines.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "figures/document_kinds.h"

namespace qz::figures {

// The general form has cess slots, formats amounts to 2 decimals, and lets type and subtype choose
// the document kind.
const TaxLineForm kTaxLineForm = {"ZR_PrepareTaxCalProductWise", &kTaxLineRules, true, false,
                                  false};
// The QUZR form has no cess slots, formats amounts by the decimal setting, and always reads the
// sale lines.
const TaxLineForm kTaxLineFormQuzr = {"ZR_PrepareTaxCalProductWise_QUZR", &kTaxLineRulesQuzr,
                                      false, true, true};

namespace {

// An empty column name becomes the literal 0, so a kind without that column still yields the alias
// with value zero and the select keeps its shape.
std::string Col(std::string_view column) { return column.empty() ? "0" : std::string(column); }

// The extra conditions callers pass, each as the kind of lines it names; the condition keeps
// the lines whose invtype, in upper case, is that kind's own.
struct ExtraCondition {
  // Compared byte for byte with the caller's condition; only an exact match counts.
  std::string_view text;
  DocKind kind;
};
constexpr std::array<ExtraCondition, 1> kExtraConditions = {{
    {.text = kVoucherRevChargeCondition, .kind = DocKind::RevChargeVoucher},
}};

// The invtype the extra condition keeps for the kind's line query; nullopt: no condition, or
// one that is not applied (traced).
std::optional<std::string> ExtraInvType(std::string_view proc, const TaxLineDoc* doc,
                                        std::string_view condition) {
  // An empty condition means no narrowing and no trace.
  if (condition.empty()) return std::nullopt;
  // Only a document that reads the extra condition, and whose kind is the entry's own, gets the
  // invtype. A null doc falls through to the trace.
  if (doc && doc->readsExtraCondition)
    for (const ExtraCondition& c : kExtraConditions)
      if (c.text == condition && c.kind == doc->kind) return std::string(Tables(c.kind).invType);
  Trace(std::string(proc) + ": extra condition \"" + std::string(condition) +
        "\" is not applied");
  return std::nullopt;
}

// The lines of the documents under the fixed names the walk reads; with an invtype, only the
// lines of that invtype (one more bound value).
std::string LineQuery(const TaxLineDoc& d, const DocTables& t, size_t numbers, bool byInvType) {
  // Columns the kind lacks, or that the doc does not read, come through as 0, so FillLines can
  // read every alias by name. The number of placeholders equals the number of keys, which are
  // bound in order.
  std::string sql = "select " + std::string(t.lineKey) + " as invno, batchno, pno1, " +
                    Col(t.discount) + " as discount, " + std::string(t.taxName) + " as taxper, " +
                    std::string(t.quantity) + " as quantity, " + std::string(t.free) +
                    " as freequantity, " + std::string(t.rate) + " as rate, discountper, " +
                    (d.readsExtraDiscount ? Col(t.disForNet) : "0") + " as disfornet, " +
                    (d.readsExtraDiscount ? Col(t.discountRs) : "0") + " as discountrs, " +
                    (d.readsOrgMrp ? Col(t.orgMrp) : "0") + " as orgmrp, " +
                    (d.readsMrp ? Col(t.mrp) : "0") + " as mrp, " + std::string(t.position) +
                    " as RecPos from " + std::string(t.lines) + " where " +
                    std::string(t.lineKey) + " in (" + Placeholders(numbers) + ")";
  // This placeholder comes last, matching FillLines pushing the invtype after the keys.
  if (byInvType) sql += " and UCASE(invtype) = ?";
  return sql;
}

// Rows come in header autoinc order, and FillAdvanceTax groups consecutive rows with the same mno.
// The invtype placeholder follows the key placeholders, matching the parameter order
// FillAdvanceTax builds.
std::string AdvanceTaxQuery(const DocTables& t, size_t numbers) {
  const std::string h(t.header);
  return "select party.pname, advancetax.TaxPercent, advancetax.OnAmount, advancetax.TaxAmount, "
         "taxplanstructure.StructureName, product.pname as product, product.pno1, "
         "product.prodpack as hsn, taxplanstructure.GSTTYPE, " +
         h + ".mno, StateMaster.StateName from ((((" + h +
         " left join advancetax on " + h + ".mno = advancetax.mno) left join party on "
         "advancetax.AccountNo = party.pcode) left join taxplanstructure on party.pcode = "
         "taxplanstructure.AccountNo) left join product on " + h +
         ".ProductCode = product.pno1) left join StateMaster on " + h +
         ".StateOfSupply = StateMaster.StateCode where " + h + ".mno in (" +
         Placeholders(numbers) + ") and advancetax.invtype = ? order by " + h + ".autoinc";
}

// Slot index (1..6 for string1..string6) of a GST type; 0 for none.
int SlotOf(std::optional<int> gst, bool cessSlots) {
  // A missing GST type gets no slot, so its plan row is evaluated but written nowhere.
  if (!gst) return 0;
  switch (*gst) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    // Types 3 and 4 map to slots 6 and 5 only on a form with cess slots. For example, type 4 gives
    // 5 (string5) with cessSlots and 0 (dropped) without.
    case 3: return cessSlots ? 6 : 0;
    case 4: return cessSlots ? 5 : 0;
  }
  // Any other type, such as 7, gets no slot.
  return 0;
}

// The step number in the trace text tells which statement failed.
void TraceError(std::string_view proc, const std::exception& e, int step) {
  Trace(errorTraceText(proc, e, step));
}

std::string AmountText(const TaxLineForm& form, double amount,
                       const std::optional<Value>& decimalupto) {
  // On the general form the amount is formatted to 2 decimals. On the QUZR form the decimalupto
  // setting decides the number of places.
  Value v = form.byDecimalUpto ? FormatByDecimalUptoPositive(Value(amount), decimalupto)
                               : FormatByDecimals(Value(amount), 2);
  // A value with no text gives an empty string, which FillLines treats as no taxable amount.
  return v.textOrEmpty();
}

void FillLines(db::Connection& conn, const TaxLineForm& form, const TaxLineDoc& doc,
               const std::vector<Value>& keys, const std::optional<std::string>& invType,
               TaxPlanCache& cache, const std::optional<Value>& decimalupto) {
  const DocTables& t = Tables(doc.kind);
  // The keys are bound first and the invtype last, in the order LineQuery wrote their
  // placeholders.
  db::Params params = keys;
  if (invType) params.push_back(Value(*invType));
  db::Recordset lines;
  try {
    // A failed line query ends the fill with temp4 left empty; Run still commits the delete.
    lines = conn.query(LineQuery(doc, t, keys.size(), invType.has_value()), params);
  } catch (const std::exception& e) {
    TraceError(form.proc, e, 4);
    return;
  }
  // Rows are written in batches: one statement per batch instead of one per line.
  const std::string columns =
      form.cessSlots
          ? "insert into temp4(InvNo,string1,string2,string3,string4,double1,double2,double3,"
            "string5,string6) values "
          : "insert into temp4(InvNo,string1,string2,string3,string4,double1,double2,double3) "
            "values ";
  // Parameters per row: 8 columns, or 10 with string5 and string6. Flush divides the batch size by
  // this to count rows.
  const size_t width = form.cessSlots ? 10 : 8;
  // Rows per insert statement. A flush happens once 100 rows (800 or 1000 parameters) are queued.
  constexpr size_t kBatch = 100;
  db::Params batch;
  auto flush = [&] {
    // With nothing queued no statement runs, so the final flush after an empty recordset does
    // nothing.
    if (batch.empty()) return;
    std::string sql = columns;
    // Adds one placeholder group per queued row, with a comma before every group but the first.
    for (size_t i = 0; i < batch.size() / width; ++i)
      sql += (i ? ",(" : "(") + Placeholders(width) + ")";
    try {
      // A failing batch loses all its rows and is traced once. The batch is still cleared, so
      // later rows go on.
      conn.execute(sql, batch);
    } catch (const std::exception& e) {
      TraceError(form.proc, e, 7);
    }
    batch.clear();
  };
  for (; !lines.eof(); lines.moveNext()) {
    const std::string invno = lines.field("invno").textOrEmpty();
    const std::string taxName = lines.field("taxper").textOrEmpty();
    const std::vector<PlanRow>* plan = nullptr;
    try {
      plan = &cache.plan(conn, taxName);
    } catch (const std::exception& e) {
      // A throwing plan read leaves plan null, and the line is then skipped with the no-rows
      // trace.
      TraceError(form.proc, e, 5);
    }
    if (!plan || plan->empty()) {
      Trace(std::string(form.proc) + ": tax plan \"" + taxName + "\" has no rows; line " +
            lines.field("RecPos").textOrEmpty() + " of document " + invno +
            " gets no tax line");
      continue;
    }
    LineFigures line;
    line.quantity = lines.field("quantity").numberOr(0);
    line.free = lines.field("freequantity").numberOr(0);
    line.rate = lines.field("rate").numberOr(0);
    line.discountPer = lines.field("discountper").numberOr(0);
    // disfornet and discountrs are summed into one extra discount. On forms that do not read them,
    // both are 0.
    line.extraDiscount =
        lines.field("disfornet").numberOr(0) + lines.field("discountrs").numberOr(0);
    line.mrp = lines.field("mrp").numberOr(0);
    line.orgMrp = lines.field("orgmrp").numberOr(0);
    line.discountAmount = lines.field("discount").numberOr(0);

    LineState state;
    // The line state is seeded from the whole plan before any row is evaluated.
    StartLine(state, line, *plan);
    // Indexes 0 and 4 are never filled, because SlotOf returns only 0, 1, 2, 3, 5 or 6 and slot 0
    // is skipped.
    std::array<std::string, 7> slots;  // [1]..[6]: string1..string6
    std::string onText;
    for (const PlanRow& row : *plan) {
      const RowFigures fig = EvaluatePlanRow(*form.rules, state, line, row);
      // onText is overwritten by each row, so after the loop it holds the last plan row's
      // on-amount, even when that row has no slot.
      onText = AmountText(form, fig.onAmount, decimalupto);
      // A row with taxEmpty set leaves the tax part blank instead of printing a number.
      const std::string taxText = fig.taxEmpty ? "" : AmountText(form, fig.tax, decimalupto);
      const int slot = SlotOf(row.gstType, form.cessSlots);
      if (slot == 0) continue;
      // Slot 6 (GST type 3 on a cess form) carries the tax per quantity as its third part; the
      // other slots carry the percent.
      const std::string third = slot == 6 ? row.taxInQty.textOrEmpty() : row.percent.textOrEmpty();
      // A later plan row of the same GST type overwrites the earlier row's text.
      slots[slot] = onText + std::string(kSlotSeparator) + taxText +
                    std::string(kSlotSeparator) + third;
    }
    // A line whose taxable amount is not above 0 has no row: its tax cells print empty.
    if (onText.empty()) continue;
    const Value& pno1 = lines.field("pno1");
    const Value& pos = lines.field("RecPos");
    // Lines lacking a product or a line position are skipped with a trace instead of being written
    // with empty numeric columns.
    if (pno1.isMissing() || pos.isMissing()) {
      Trace(std::string(form.proc) + ": a line of document " + invno +
            " has no product or line position; it gets no tax line");
      continue;
    }
    // double1 is the last plan row's printed on-amount read back as a number; double2 and double3
    // are the product and the line position.
    db::Params row = {Value(invno),
                      Value(slots[1]),
                      Value(slots[2]),
                      Value(slots[3]),
                      Value(lines.field("batchno").textOrEmpty()),
                      Value(Val(onText)),
                      Value(pno1.numberOr(0)),
                      Value(pos.numberOr(0))};
    // The two cess slots go after the eight shared values, matching the longer column list.
    if (form.cessSlots) {
      row.push_back(Value(slots[5]));
      row.push_back(Value(slots[6]));
    }
    batch.insert(batch.end(), row.begin(), row.end());
    // Flushes once 100 rows are queued.
    if (batch.size() >= kBatch * width) flush();
  }
  // Writes the last, partial batch.
  flush();
}

void FillAdvanceTax(db::Connection& conn, std::string_view proc, const TaxLineDoc& doc,
                    const std::vector<Value>& keys) {
  const DocTables& t = Tables(doc.kind);
  db::Params params = keys;
  // The kind's own invtype narrows the advancetax rows and is bound after the keys.
  params.push_back(Value(std::string(t.invType)));
  db::Recordset rs;
  try {
    rs = conn.query(AdvanceTaxQuery(t, keys.size()), params);
  } catch (const std::exception& e) {
    TraceError(proc, e, 4);
    return;
  }
  // Only slots 1 to 3 are filled, because advance tax calls SlotOf without cess slots; index 0 is
  // unused.
  struct Doc {
    std::string mno;
    std::array<std::string, 4> slots;
    Value onAmount, pno1;
    std::string product, state, hsn;
  };
  auto write = [&](const Doc& d) {
    // A document with no amount or no product gets a trace and no row.
    if (d.onAmount.isMissing() || d.pno1.isMissing()) {
      Trace(std::string(proc) + ": advance tax of document " + d.mno +
            " has no amount or product; it gets no tax line");
      return;
    }
    try {
      // One statement per document, not batched.
      conn.execute(
          "insert into temp4(InvNo,string1,string2,string3,string4,string5,double1,double2,"
          "string6) values(?,?,?,?,?,?,?,?,?)",
          {Value(d.mno), Value(d.slots[1]), Value(d.slots[2]), Value(d.slots[3]),
           Value(d.product), Value(d.state), Value(d.onAmount.numberOr(0)),
           Value(d.pno1.numberOr(0)), Value(d.hsn)});
    } catch (const std::exception& e) {
      TraceError(proc, e, 3);
    }
  };
  std::optional<Doc> cur;
  const std::string sep(kSlotSeparator);
  for (; !rs.eof(); rs.moveNext()) {
    const std::string mno = rs.field("mno").textOrEmpty();
    // A new mno ends the previous run, and that document is written before the next one starts.
    if (cur && cur->mno != mno) {
      write(*cur);
      cur.reset();
    }
    if (!cur) {
      cur.emplace();
      cur->mno = mno;
    }
    // These fields are overwritten on each row, so the document keeps the values of its last row.
    cur->onAmount = rs.field("OnAmount");
    cur->product = rs.field("product").textOrEmpty();
    cur->state = rs.field("StateName").textOrEmpty();
    cur->pno1 = rs.field("pno1");
    cur->hsn = rs.field("hsn").textOrEmpty();
    const Value& g = rs.field("GSTTYPE");
    // A GST type that cannot be read as a whole number becomes -1, which SlotOf maps to 0.
    const int slot = g.isMissing() ? 0 : SlotOf(static_cast<int>(g.wholeOr(-1)), false);
    if (slot == 0) continue;
    // The slot text has five parts: on-amount, tax amount, percent, account party name and
    // structure name.
    cur->slots[slot] = rs.field("OnAmount").textOrEmpty() + sep +
                       rs.field("TaxAmount").textOrEmpty() + sep +
                       rs.field("TaxPercent").textOrEmpty() + sep +
                       rs.field("pname").textOrEmpty() + sep +
                       rs.field("StructureName").textOrEmpty();
  }
  // The last run has no following mno to trigger its write, so it is written here.
  if (cur) write(*cur);
}

void Run(const TaxLineForm& form, db::Connection& conn, std::string_view documentNumbers,
         int type, int subType, std::string_view extraCondition, TaxPlanCache* cache,
         const std::optional<Value>& decimalupto) {
  // The local cache is used only when the caller passes none, and it lasts for this call only.
  TaxPlanCache local;
  TaxPlanCache& plans = cache ? *cache : local;
  // The QUZR form ignores type and subtype when choosing the kind; a nonzero type is traced.
  const TaxLineDoc* doc = form.saleLinesOnly ? FindTaxLineDoc(0, 0) : FindTaxLineDoc(type, subType);
  if (form.saleLinesOnly && type != 0)
    Trace(std::string(form.proc) + ": type " + std::to_string(type) +
          " asked; the sale lines are read");
  // Worked out before the scope is opened. With a null doc, any nonempty condition is traced as
  // not applied.
  const std::optional<std::string> invType = ExtraInvType(form.proc, doc, extraCondition);
  try {
    RefillScope scope(conn, db::ScratchTable::TaxLines);
    try {
      // The whole table is emptied, not just these documents' rows. A failed delete returns
      // without reaching the commit.
      conn.execute("delete from temp4");
    } catch (const std::exception& e) {
      TraceError(form.proc, e, 3);
      return;
    }
    // For an unknown type, temp4 stays empty and the delete is committed.
    if (!doc) {
      Trace(std::string(form.proc) + ": document type " + std::to_string(type) +
            " has no tax lines");
      scope.commit();
      return;
    }
    const DocTables& t = Tables(doc->kind);
    std::vector<Value> keys;
    // Numbers that KeyValue turns down are dropped. If every number is dropped, an empty temp4 is
    // committed.
    for (const std::string& n : ParseNumberList(documentNumbers))
      if (auto k = KeyValue(t, n, form.proc)) keys.push_back(*k);
    if (!keys.empty()) {
      // Advance-tax kinds get one row per document from advancetax; other kinds get a row per
      // line.
      if (doc->advanceTax)
        FillAdvanceTax(conn, form.proc, *doc, keys);
      else
        FillLines(conn, form, *doc, keys, invType, plans, decimalupto);
    }
    scope.commit();
  } catch (const std::exception& e) {
    // Anything thrown inside the scope ends up here, without reaching scope.commit.
    TraceError(form.proc, e, 1);
  }
}

}  // namespace

void ZR_PrepareTaxCalProductWise(db::Connection& conn, std::string_view documentNumbers, int type,
                                 int subType, std::string_view extraCondition,
                                 TaxPlanCache* cache) {
  // Passes no decimal setting, since the general form formats to 2 decimals.
  Run(kTaxLineForm, conn, documentNumbers, type, subType, extraCondition, cache, std::nullopt);
}

void ZR_PrepareTaxCalProductWise_QUZR(db::Connection& conn, std::string_view documentNumbers,
                                      int type, int subType, std::string_view extraCondition,
                                      TaxPlanCache* cache, std::optional<Value> decimalupto) {
  // decimalupto is passed through to AmountText for every amount.
  Run(kTaxLineFormQuzr, conn, documentNumbers, type, subType, extraCondition, cache,
      decimalupto);
}

}  // namespace qz::figures
