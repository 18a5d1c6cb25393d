// A join that takes only the first matching row: a look-up that never repeats the report's rows,
// written back by the designer's save unchanged.
#include <gtest/gtest.h>

#include <string>

#include "report/document.h"
#include "report/report.h"
#include "support/fixture.h"

namespace qz::report {
namespace join_first_test {

// Vouchers with their lines; each voucher's first debit line names the account it pays.
std::string Layout(bool first) {
  return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<report format="quzprtwn-layout" version="1" title="Vouchers">
  <table name="voucher">
    <field name="mno"/>
  </table>
  <table name="lines">
    <field name="mno"/>
    <field name="account"/>
  </table>
  <table name="products">
    <field name="sno"/>
    <field name="product"/>
  </table>
  <rows table="3">
    <join table="1" on="mno={products.sno}"/>
    <join table="2" on="mno={products.sno}")") +
         (first ? R"( first="1")" : "") + R"(/>
  </rows>
  <section kind="details" height="300">
    <text name="L" left="0" top="0" width="9000" height="300">{voucher.mno} {products.product} {lines.account}</text>
  </section>
</report>
)";
}

TEST(JoinFirst, TakesTheFirstMatchingRowOnly) {
  test::TempHome home;
  for (bool first : {false, true}) {
    SCOPED_TRACE(first);
    ReportPtr r = Report::fromXml(Layout(first));
    r->table(1).bind(db::Recordset({"mno"}, {{Value("V1")}, {Value("V2")}}));
    r->table(2).bind(db::Recordset({"mno", "account"}, {{Value("V1"), Value("Rent")},
                                                        {Value("V1"), Value("Input tax")},
                                                        {Value("V2"), Value("Freight")}}));
    r->table(3).bind(db::Recordset({"sno", "product"}, {{Value("V1"), Value("Office rent")},
                                                        {Value("V2"), Value("Transport")},
                                                        {Value("V3"), Value("Nothing")}}));
    const std::string text = r->render()->pageText(0);
    if (first)
      EXPECT_EQ(text, "V1 Office rent Rent\nV2 Transport Freight\n Nothing \n");
    else
      EXPECT_EQ(text,
                "V1 Office rent Rent\nV1 Office rent Input tax\nV2 Transport Freight\n Nothing \n");
    // The attribute is kept by a save and read back.
    EXPECT_EQ(Report::fromXml(r->toXml())->toXml(), r->toXml());
    EXPECT_EQ(r->toXml().find("first=\"1\"") != std::string::npos, first);
  }
}

}  // namespace join_first_test
}  // namespace qz::report
