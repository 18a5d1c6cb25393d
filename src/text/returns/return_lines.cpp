#include "text/returns/return_lines.h"

#include <array>

#include "base/convert.h"
#include "base/text.h"
#include "text/page/align.h"

namespace qz::text {

namespace {

struct StatusText {
  std::string_view status;  // compared exactly, case counting
  std::string_view printed;
};

constexpr std::array<StatusText, 4> kStatuses = {{
    {"F", "R:"},  // a sale return
    {"B", "B:"},  // breakage
    {"E", "E:"},  // expired goods
    {"P", "P:"},  // price difference
}};

std::string StatusTextOf(const Value& status) {
  if (!status.isText()) return "";
  for (const StatusText& s : kStatuses) {
    if (status.text() == s.status) return std::string(s.printed);
  }
  return "";
}

// The first row of a lookup by one key; a Null key sends no statement. A refused statement is
// traced and gives no row.
TextRow Lookup(TextContext& ctx, std::string_view sql, const Value& key, std::string_view procedure) {
  TextRow row;
  if (key.isMissing() || !ctx.company) return row;
  row.open(*ctx.company, sql, {key}, procedure);
  return row;
}

// pack1 "x" pack2 and the unit's name: a single pack takes 5 letters of the unit, a pack of packs
// 3 ("10STRIP", "15BOTTL", "10x10TAB"). A Null pack counts as 0.
std::string PackingText(const TextRow& product, const std::string& unitName) {
  const double pack1 = product.numberOr("pack1", 0);
  const double pack2 = product.numberOr("pack2", 0);
  if (pack2 == 0) return NumberAsText(pack1) + Left(unitName, 5);
  if (pack1 == 0) return NumberAsText(pack2) + Left(unitName, 5);
  return NumberAsText(pack1) + "x" + NumberAsText(pack2) + Left(unitName, 3);
}

// The print name of the line's tax plan; its own tax name when the plan has no row or an empty
// print name.
std::string TaxText(TextContext& ctx, const TextRow& line, std::string_view procedure) {
  const Value taxtype = line.storedOr("taxtype");
  if (taxtype.isMissing()) return "";
  const TextRow plan = Lookup(ctx, "select printname from taxplan where taxname=?",
                              Value(Trim(taxtype.textOrEmpty())), procedure);
  const std::string printName = Trim(plan.textOr("printname"));
  return printName.empty() ? Trim(ToTextMode(taxtype).textOrEmpty()) : printName;
}

}  // namespace

std::string_view ReturnsTableFor(const ReturnsSource& source, std::string_view kind) {
  return kind == source.specialKind ? source.specialTable : source.otherTable;
}

TextRow OpenReturnLines(TextContext& ctx, const ReturnsSource& source, std::string_view kind,
                        std::string_view documentNumber, std::string_view procedure) {
  TextRow lines;
  if (!ctx.company) return lines;
  const std::string table(ReturnsTableFor(source, kind));
  lines.open(*ctx.company, "select " + table + ".* from " + table + " where " + table +
                              ".creditno = ?",
             {Value(LTrim(documentNumber))}, procedure);
  return lines;
}

ReturnLineTexts ReadReturnLine(TextContext& ctx, const TextRow& line, std::string_view procedure) {
  ReturnLineTexts t;
  t.status = StatusTextOf(line.fieldOr("status"));

  const TextRow product = Lookup(ctx, "select * from product where pno1=?", line.storedOr("pno1"),
                                 procedure);
  if (product.hasRow()) {
    t.productName = Left(RTrim(product.textOr("pname")), 18);
    const TextRow unit = Lookup(ctx, "select * from unit where unitno=?",
                                product.storedOr("unit"), procedure);
    t.packing = PackingText(product, unit.textOr("subhead1"));
  }

  const Value quantity = line.fieldOr("quantity");
  const double free = line.numberOr("quantityfree", 0);
  if (free != 0) t.free = NumberAsText(free);
  if (!quantity.isMissing()) {
    t.quantityOnly = NumberAsText(quantity.numberOr(0));
    t.quantity = t.quantityOnly;
    if (free != 0) t.quantity += "+" + t.free;
  }

  t.batch = Left(line.textOr("batchno"), 9);
  const Value expdate = line.fieldOr("expdate");
  if (!expdate.isMissing()) t.expiry = Format(expdate, "mm/YY");
  t.scheme = Trim(line.textOr("scheme"));
  t.tax = TaxText(ctx, line, procedure);
  t.rate = line.fieldOr("rate1");
  t.invoiceRate = line.fieldOr("rate2");
  t.discount = line.fieldOr("discountper");
  t.mrp = line.fieldOr("mrp");
  const Value amount = line.fieldOr("amount");
  t.amountKnown = !amount.isMissing();
  t.amount = amount.numberOr(0);
  return t;
}

std::string NumberAsText(double d) { return LTrim(Str(d)); }

FieldText NumberCell(std::string_view formatted, int width) {
  const std::string digits = Trim(formatted);
  if (digits.empty()) return Space(width);
  return NumberInField(digits, width);
}

}  // namespace qz::text
