#include "text/footer/godown_block.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/convert.h"
#include "base/text.h"
#include "text/footer/lookups.h"
#include "text/page/style_codes.h"

namespace qz::text {

namespace {
struct Picked {
  Value name;     // as stored: the key of the product's rows
  Value printed;  // the same in text mode
  double units = 0;
};

std::vector<Picked> StoreProducts(FooterContext& fc) {
  std::vector<Picked> products;
  const Value invno = fc.document.storedOr("invno");
  if (invno.isMissing() || !fc.text.company) return products;
  try {
    // A Null quantity or free quantity counts as 0, so a line never drops out of the sum.
    db::Recordset rs = fc.text.company->query(
        "select product.pname, sum(IIF(saledetail.quantity IS NULL, 0, saledetail.quantity) + "
        "IIF(saledetail.freequantity IS NULL, 0, saledetail.freequantity)) as qt from saledetail "
        "inner join product on saledetail.pno1 = product.pno1 where saledetail.invno = ? and "
        "saledetail.godownname in (select godown.godownname from godown where shop=false) "
        "group by product.pname",
        {Value(LTrim(invno.textOrEmpty()))});
    for (; !rs.eof(); rs.moveNext())
      products.push_back({rs.field("pname"), ToTextMode(rs.field("pname")),
                          rs.field("qt").numberOr(0)});
  } catch (const std::exception& e) {
    TraceStepError("FooterSalePrintGodownQty", e, 2);
  }
  return products;
}
}  // namespace

void FooterSalePrintGodownQty(FooterContext& fc, const FooterItem& item) {
  // Whole parts of WIDTH x 70 / 100 and WIDTH x 30 / 100, computed on the decimal values.
  const int64_t nameWidth = static_cast<int64_t>(std::floor(item.width * 70 / 100.0));
  const int64_t quantityWidth = static_cast<int64_t>(std::floor(item.width * 30 / 100.0));
  const std::vector<Picked> products = StoreProducts(fc);
  if (products.empty()) return;

  db::Connection* conn = fc.text.company.get();
  std::vector<Value> names;
  for (const Picked& p : products) names.push_back(p.name);
  const KeyedRows productRows(conn, "select pname, noofcase, unit from product", "pname", names);
  std::vector<Value> unitNumbers;
  for (const Picked& p : products)
    for (size_t row : productRows.rowsOf(p.name))
      unitNumbers.push_back(productRows.field(row, "unit"));
  const KeyedRows units(conn, "select unitno, subhead3 from unit", "unitno", unitNumbers);

  for (const Picked& p : products) {
    // The case unit: the first unit (in the unit table's order) of the products of this name.
    std::optional<size_t> unitRow;
    for (size_t row : productRows.rowsOf(p.name))
      for (size_t u : units.rowsOf(productRows.field(row, "unit")))
        if (!unitRow || u < *unitRow) unitRow = u;
    const std::string unitText =
        unitRow ? " " + units.field(*unitRow, "subhead3").textOrEmpty() : " ";
    const double perCase = productRows.first(p.name, "noofcase").numberOr(0);
    // Without a case size there are no cases: the units print as they are.
    const std::string quantity =
        perCase == 0 ? CStr(p.units) : CStr(Fix(p.units / perCase)) + unitText;
    fc.out.moveTo(item.column);
    fc.out.text(FormatStyledField(p.printed.textOrEmpty(), item.style, nameWidth));
    fc.out.text(FormatStyledField(quantity, item.style, quantityWidth));
    fc.out.lineEnd();
  }
}

}  // namespace qz::text
