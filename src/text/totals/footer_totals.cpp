#include "text/totals/footer_totals.h"

#include <array>
#include <utility>

#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/totals/plan_rows.h"
#include "text/totals/plan_sums.h"
#include "text/totals/tax_plan.h"

namespace qz::text {

namespace {

// A line table as the totals read it.
struct LineTable {
  LineSource source;
  std::string_view table;
  std::string_view key;    // the column holding the header's key
  bool numericKey;         // the key is a number (written bare in the statements of old)
  std::string_view order;  // "" : as stored
  std::string_view free;   // the free quantity's column
};

constexpr std::array<LineTable, 6> kLineTables = {{
    {LineSource::SaleByPosition, "saledetail", "invno", false, "recpos", "freequantity"},
    {LineSource::TransferOutByPosition, "transferoutdetail", "invno", false, "recpos",
     "freequantity"},
    {LineSource::TransferOutStored, "transferoutdetail", "invno", false, "", "freequantity"},
    {LineSource::PackStored, "packdetail", "invno", false, "", "freequantity"},
    {LineSource::ReplaceInByInsertion, "replaceindetail", "creditno", true, "autoinc",
     "quantityfree"},
    {LineSource::ReplaceOutByInsertion, "replaceoutdetail", "invno", true, "autoinc",
     "freequantity"},
}};

const LineTable& TableOf(LineSource s) {
  for (const LineTable& t : kLineTables)
    if (t.source == s) return t;
  return kLineTables[0];
}

// The line columns a total reads, by meaning; "free" stands for the table's free quantity.
std::string Column(const LineTable& t, std::string_view meaning) {
  std::string_view c = meaning == "free" ? t.free : meaning;
  return std::string(t.table) + "." + std::string(c);
}

// "select <columns> from <table> [join] where <table>.<key> = ? [order by ...]": the names are
// ours, the key is bound.
std::string LineSelect(const LineTable& t, std::initializer_list<std::string_view> meanings,
                       std::string_view more = "", std::string_view join = "") {
  std::string sql = "select ";
  bool first = true;
  for (std::string_view m : meanings) {
    if (!first) sql += ", ";
    sql += Column(t, m);
    first = false;
  }
  if (!more.empty()) sql += ", " + std::string(more);
  sql += " from " + std::string(t.table);
  if (!join.empty()) sql += " " + std::string(join);
  sql += " where " + Column(t, t.key) + " = ?";
  if (!t.order.empty()) sql += " order by " + Column(t, t.order);
  return sql;
}

// A Null figure counts as 0.
double Num(const db::Recordset& rs, int i) { return rs.field(i).numberOr(0); }

std::string NoLines(TotalForm f) {
  switch (f) {
    case TotalForm::Ten:
      return "      0.00";
    case TotalForm::CaseCount:
      return "0";
    case TotalForm::Entries:
      return "";
    case TotalForm::Plain:
    case TotalForm::PlanSum:
      break;
  }
  return "0.00";
}

// A total in its form. A ten-character total that needs more never loses digits: it is given
// whole, for the field it prints in to place (FooterTotalFieldOf).
std::string Finish(TotalForm f, double total) {
  switch (f) {
    case TotalForm::Plain:
      return Format(total, "######0.00");
    case TotalForm::Ten: {
      std::string s = Format(total, "######0.00");
      if (s.size() > kTenWidth) return s;
      return std::string(kTenWidth - s.size(), ' ') + s;
    }
    case TotalForm::CaseCount:
      return CStr(total);
    case TotalForm::PlanSum:
      return Format(total, "###########0.00");
    case TotalForm::Entries:
      break;
  }
  return "";
}

struct Run {
  const FooterKeyword& k;
  const LineTable& t;
  TextContext& ctx;
  Value key;

  db::Recordset open(const std::string& sql) const { return ctx.company->query(sql, {key}); }
};

// What a column total adds per line, over the line's columns ({column}; {free} is the table's
// free quantity, {traderate} the trade rate of the line's batch). A Null column counts as 0.
constexpr std::array<std::pair<LineValue, std::string_view>, 12> kLineValues = {{
    {LineValue::MrpQuantity, "{mrp} * {quantity}"},
    {LineValue::MrpFree, "{mrp} * {free}"},
    {LineValue::MrpQuantityWithFree, "{mrp} * ({quantity} + {free})"},
    {LineValue::RateReplaced, "{rate} * {repqty}"},
    {LineValue::MrpReplaced, "{mrp} * {repqty}"},
    {LineValue::RateFree, "{rate} * {free}"},
    {LineValue::DiscountLessRsAndNet, "({discount} - {discountrs}) - {disfornet}"},
    {LineValue::DisForNet, "{disfornet}"},
    {LineValue::DiscountRs, "{discountrs}"},
    {LineValue::TradeRateQuantity, "{traderate} * {quantity}"},
    {LineValue::TradeRateFree, "{traderate} * {free}"},
    {LineValue::TradeRateQuantityWithFree, "{traderate} * ({quantity} + {free})"},
}};

// The line value of `v` as an expression over the table's columns.
std::string LineExpression(const LineTable& t, LineValue v) {
  std::string_view pattern;
  for (const auto& [value, text] : kLineValues)
    if (value == v) pattern = text;
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '{') {
      out += pattern[i];
      continue;
    }
    const size_t close = pattern.find('}', i);
    const std::string_view meaning = pattern.substr(i + 1, close - i - 1);
    out += "Nz(" + (meaning == "traderate" ? std::string("stock.traderate") : Column(t, meaning)) +
           ", 0)";
    i = close;
  }
  return out;
}

// A column total, summed by the database over the document's lines. The trade rate of each
// line's batch is the stock row of the line's product and batch (at most one: the batch stock is
// keyed by both), joined.
double ColumnSum(const Run& r) {
  const LineTable& t = r.t;
  std::string sql = "select sum(" + LineExpression(t, r.k.value) + ") as total from " +
                    std::string(t.table);
  if (r.k.value == LineValue::TradeRateQuantity || r.k.value == LineValue::TradeRateFree ||
      r.k.value == LineValue::TradeRateQuantityWithFree)
    sql += " left join stock on (" + Column(t, "pno1") + " = stock.pno1) and (" +
           Column(t, "batchno") + " = stock.batchno)";
  sql += " where " + Column(t, t.key) + " = ?";
  db::Recordset rs = r.open(sql);
  return rs.eof() ? 0 : Num(rs, 0);  // no line: a sum of nothing
}

double PlanTaxableSum(const Run& r) {
  db::Recordset rs =
      r.open(LineSelect(r.t, {"rate", "mrp", "quantity", "free", "discountper", "taxper"}));
  double total = 0;
  for (; !rs.eof(); rs.moveNext()) {
    PlanLine line{.rate = Num(rs, 0),
                  .mrp = Num(rs, 1),
                  .quantity = Num(rs, 2),
                  .free = Num(rs, 3),
                  .discountPer = static_cast<float>(Num(rs, 4)),
                  .taxName = rs.field(5).textOrEmpty()};
    total += TaxByTaxPlan(r.ctx, line).value_or(0);
  }
  return total;
}

// Whole cases per line: a case size above 0 counts the whole cases (toward zero, so a return
// line never counts more cases than it holds); below 0 each unit is -n cases, to two decimals;
// a line without a case size adds none.
double CaseSum(const Run& r) {
  const std::string join = "left join product on (" + Column(r.t, "pno1") + " = product.pno1)";
  db::Recordset rs =
      r.open(LineSelect(r.t, {"quantity", "free", "repqty"}, "product.noofcase", join));
  double total = 0;
  for (; !rs.eof(); rs.moveNext()) {
    const double q = Num(rs, 0) + Num(rs, 1) + Num(rs, 2);
    const double n = Num(rs, 3);
    if (n > 0)
      total += Fix(q / n);
    else if (n < 0)
      total += plan::Round2(q * -n);
  }
  return total;
}

plan::SumLine ReadSumLine(const db::Recordset& rs) {
  return {.orgMrp = rs.field(0),
          .mrp = Num(rs, 1),
          .quantity = Num(rs, 2),
          .free = Num(rs, 3),
          .rate = Num(rs, 4),
          .discountPer = Num(rs, 5),
          .taxName = rs.field(6).textOrEmpty()};
}

double PlanLinesSum(const Run& r) {
  db::Recordset rs = r.open(
      LineSelect(r.t, {"orgmrp", "mrp", "quantity", "free", "rate", "discountper", "taxper"}));
  double total = 0;
  for (; !rs.eof(); rs.moveNext()) {
    const plan::SumLine line = ReadSumLine(rs);
    switch (r.k.value) {
      case LineValue::FreeGoodsDiscount:
        total += plan::FreeGoodsDiscountOfLine(r.ctx, line);
        break;
      case LineValue::FreeGoodsTax:
        total += plan::FreeGoodsTaxOfLine(r.ctx, line);
        break;
      default:
        total += plan::PlanSumOfLine(r.ctx, r.k.plan, line);
        break;
    }
  }
  return total;
}

// "  ", the label's first 8 characters, " : " and the amount, per group or company of the
// sale's products, in the order the groups or companies come.
std::string Entries(const Run& r) {
  const bool byGroup =
      r.k.value == LineValue::GroupAmount || r.k.value == LineValue::GroupAmountWithoutTax;
  const bool withTax = r.k.value == LineValue::GroupAmount || r.k.value == LineValue::CompanyAmount;
  db::Recordset list =
      byGroup ? r.open(
                    "select groupname from [group] where groupname in (select product.groupname "
                    "from product where pno1 in (select saledetail.pno1 from saledetail where "
                    "invno = ?))")
              : r.open(
                    "select party.pcode, party.pname, party.prefby from party where pcode in "
                    "(select product.company from product where pno1 in (select "
                    "saledetail.pno1 from saledetail where invno = ?))");
  const std::string amounts =
      byGroup ? "select saledetail.amount, saledetail.tax, saledetail.discount from saledetail "
                "where pno1 in (select product.pno1 from product where groupname = ?) and "
                "invno = ?"
              : "select saledetail.amount, saledetail.tax, saledetail.discount from saledetail "
                "where pno1 in (select product.pno1 from product where company = ?) and "
                "invno = ?";
  std::string out;
  for (; !list.eof(); list.moveNext()) {
    // The group's name goes into the amount query as stored, as the list found it.
    const Value member = list.field(byGroup ? "groupname" : "pcode");
    db::Recordset rs = r.ctx.company->query(amounts, {member, r.key});
    if (rs.eof()) continue;  // no line of the sale: no entry
    double sum = 0;
    for (; !rs.eof(); rs.moveNext()) sum += Num(rs, 0) + (withTax ? Num(rs, 1) : 0) - Num(rs, 2);
    // A company without a short label still shows its amount.
    const Value label = ToTextMode(list.field(byGroup ? "groupname" : "prefby"));
    out += "  " + Left(label.textOrEmpty(), 8) + " : " + Format(sum, "########0.00");
  }
  return out;
}

// The header's key as the line table holds it; nullopt (traced) when there is none to read.
std::optional<Value> HeaderKey(const FooterKeyword& k, const LineTable& t, const TextRow& header) {
  const std::string column = k.lines == LineSource::ReplaceInByInsertion ? "creditno" : "invno";
  if (!header.hasRow() || !header.hasField(column)) {
    Trace(std::string(k.procedure) + ": the document row has no " + column +
          "; the total is that of a document without lines");
    return std::nullopt;
  }
  const Value& raw = header.recordset().field(column);
  if (raw.isMissing()) return std::nullopt;
  if (!t.numericKey) return Value(LTrim(CStr(raw)));
  if (raw.isNumber()) return Value(raw.numberOr(0));
  if (IsNumeric(raw)) return Value(Val(raw));
  Trace(std::string(k.procedure) + ": the document number \"" + TraceItem(CStr(raw)) +
        "\" is no number; the total is that of a document without lines");
  return std::nullopt;
}

}  // namespace

std::string RunFooterTotal(const FooterKeyword& k, const TextRow& header, TextContext& ctx,
                           std::optional<figures::DocKind> headerKind) {
  if (headerKind && *headerKind != k.document) {
    Trace(std::string(k.procedure) + ": the footer of another kind of document; \"" +
          std::string(k.keyword) + "\" prints the total of a document without lines");
    return NoLines(k.form);
  }
  if (!ctx.company) return NoLines(k.form);
  const LineTable& t = TableOf(k.lines);
  std::optional<Value> key = HeaderKey(k, t, header);
  if (!key) return NoLines(k.form);
  Run r{k, t, ctx, *key};
  try {
    switch (k.value) {
      case LineValue::PlanTaxable:
        return Finish(k.form, PlanTaxableSum(r));
      case LineValue::Cases:
        return Finish(k.form, CaseSum(r));
      case LineValue::GroupAmount:
      case LineValue::GroupAmountWithoutTax:
      case LineValue::CompanyAmount:
      case LineValue::CompanyAmountWithoutTax:
        return Entries(r);
      case LineValue::PlanSum:
      case LineValue::FreeGoodsDiscount:
      case LineValue::FreeGoodsTax:
        return Finish(k.form, PlanLinesSum(r));
      default:
        return Finish(k.form, ColumnSum(r));
    }
  } catch (const std::exception& e) {
    TraceStepError(k.procedure, e, 1);
    return NoLines(k.form);
  }
}

}  // namespace qz::text
