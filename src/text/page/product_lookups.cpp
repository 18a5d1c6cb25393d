/*
 * Reads product data from the company database with bound parameters. Switch reads a Parameter2
 * flag, and GetMfgBy finds the manufacturer of the newest purchase or transfer-in of a batch.
 * GetExpiryToPrint chooses between the line's own expiry and the stock's. Each returns a default
 * (0, Empty, "") when there is no company or no product key, or when a query throws, in which case
 * it is traced.
 */
#include "text/page/product_lookups.h"

#include <optional>

#include "base/convert.h"
#include "base/text.h"

namespace qz::text {

namespace {
int Switch(TextContext& ctx, std::string_view key) {
  // No company gives 0 without a trace.
  if (!ctx.company) return 0;
  try {
    db::Recordset rs = ctx.company->query(
        "select * from Parameter2 where ucase(FieldName1)=? AND FieldValue1=1", {Value(key)});
    if (rs.eof()) return 0;
    const Value& name = rs.field("FieldName1");
    const Value& value = rs.field("FieldValue1");
    if (name.isMissing() || value.isMissing()) return 0;
    // The row is checked again after the query; key is compared with the upper-cased name, and
    // both callers pass upper case.
    return UCase(name.textOrEmpty()) == key && value.numberOr(0) == 1 ? 1 : 0;
  } catch (const std::exception& e) {
    TraceStepError(key == "PRODUCTDOSSTYLE" ? "IsProductDosStyle" : "IsUseSimpleDiscount", e, 1);
    return 0;
  }
}

// The product number as the number the statements compare with; nullopt when it is none.
std::optional<Value> ProductKey(const Value& pno) {
  if (pno.isMissing()) return std::nullopt;
  // Text is trimmed before conversion. A product number that is not a number gives no key, so no
  // query runs.
  std::optional<double> d = TryCDbl(pno.isText() ? Value(Trim(pno.text())) : pno);
  if (!d) return std::nullopt;
  return Value(*d);
}

std::string BatchText(const Value& batch) { return batch.textOrEmpty(); }

// The stock's expiry date of the product's batch, when its first stock row holds a date.
std::optional<Value> StockExpiry(TextContext& ctx, const Value& pno, const Value& batch) {
  std::optional<Value> key = ProductKey(pno);
  if (!key || !ctx.company) return std::nullopt;
  try {
    db::Recordset rs = ctx.company->query(
        "select stock.expdate as expdate from stock where pno1 = ? and batchno = ?",
        {*key, Value(Trim(BatchText(batch)))});
    if (rs.eof()) return std::nullopt;
    const Value& d = rs.field("expdate");
    // Only the first stock row counts; a non-date there gives nullopt.
    if (d.isDate()) return d;
  } catch (const std::exception& e) {
    TraceStepError("GetExpiryToPrint", e, 1);
  }
  return std::nullopt;
}
}  // namespace

int IsProductDosStyle(TextContext& ctx) { return Switch(ctx, "PRODUCTDOSSTYLE"); }
int IsUseSimpleDiscount(TextContext& ctx) { return Switch(ctx, "USESIMPLEDISCOUNT"); }

Value GetMfgBy(TextContext& ctx, const Value& productNumber, const Value& batchNumber) {
  std::optional<Value> key = ProductKey(productNumber);
  if (!key || !ctx.company) return Value();
  Value batch(LTrim(BatchText(batchNumber)));
  try {
    db::Recordset rs = ctx.company->query(
        "select purchasedetail.mfgby,purchase.sdate from purchasedetail inner join purchase on "
        "purchase.sno = purchasedetail.sno where pno1 = ? and batchno=? union select "
        "transferindetail.mfgby,transferin.sdate from transferindetail inner join transferin on "
        "transferin.sno = transferindetail.sno where pno1 = ? and batchno = ? order by sdate desc ",
        {*key, batch, *key, batch});
    // Rows come newest first by sdate, and the first non-blank mfgby wins.
    for (; !rs.eof(); rs.moveNext()) {
      const Value& mfg = rs.field("mfgby");
      if (!mfg.isMissing() && !Trim(mfg.textOrEmpty()).empty()) return ToTextMode(mfg);
    }
  } catch (const std::exception& e) {
    TraceStepError("GetMfgBy", e, 1);
  }
  return Value();
}

Value GetExpiryToPrint(TextContext& ctx, const db::Recordset& line) {
  Value pno = line.fieldOr("pno1"), batch = line.fieldOr("batchno"),
        own = line.fieldOr("expdate");
  bool layoutRule = false;
  if (ctx.layoutRow2.hasRow()) {
    Value a = ctx.layoutRow2.fieldOr("recordname"), b = ctx.layoutRow.fieldOr("recordname");
    // The rule holds only when both recordnames are non-null and have the same text.
    layoutRule = !a.isNull() && !b.isNull() && a.textOrEmpty() == b.textOrEmpty();
  }
  // The stock's expiry is used here even when the line has a date of its own.
  if (layoutRule && ctx.layoutRow2.isYes("exptoprint"))
    return StockExpiry(ctx, pno, batch).value_or(Value(""));
  if (own.isDate()) return own;
  return StockExpiry(ctx, pno, batch).value_or(Value(""));
}

}  // namespace qz::text
