// A subreport that needs more room than its object: its rows stay one under the other where it
// laid them out, the band grows by the difference, and what lies below the object moves down
// below the subreport's last row, never into it.
#include <gtest/gtest.h>

#include <string>

#include "db/recordset.h"
#include "report/document.h"
#include "report/report.h"
#include "support/fixture.h"

namespace qz::report {
namespace subreport_growth_test {

constexpr const char* kLayout = R"(<report format="quzprtwn-layout" version="1">
  <page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>
  <table name="head"><field name="no"/></table>
  <section kind="details" height="900">
    <text name="Top" left="0" top="0" width="3000" height="250">Returns of {head.no}</text>
    <subreport name="Returns" left="0" top="300" width="5000" height="300" subreport="returns"/>
    <text name="Below" left="0" top="650" width="3000" height="250">Signature</text>
  </section>
  <subreport name="returns">
    <table name="ret"><field name="item"/></table>
    <section kind="report-header" height="250"><text left="0" top="0" width="3000" height="250">Returned goods</text></section>
    <section kind="details" height="250"><field left="0" top="0" width="3000" height="250">{ret.item}</field></section>
    <section kind="report-footer" height="250"><text left="0" top="0" width="3000" height="250">End of returns</text></section>
  </subreport>
</report>)";

const PlacedItem& Item(const Document& doc, const std::string& text) {
  for (const auto& it : doc.page(0).items)
    if (it.kind == PlacedItem::Kind::Text && it.text == text) return it;
  throw std::runtime_error("no item " + text);
}

TEST(SubreportGrowth, RowsStayTogetherAndWhatIsBelowMovesUnderThem) {
  test::TempHome home;
  auto r = Report::fromXml(kLayout, "growth.rpt");
  r->table(1).bind(db::Recordset({"no"}, {{Value("PK/1")}}));
  r->openSubreport("returns").table(1).bind(
      db::Recordset({"item"}, {{Value("first")}, {Value("second")}, {Value("third")}}));
  auto doc = r->render();
  const long title = Item(*doc, "Returned goods").y;
  // Header, three rows and footer, 250 twips each, one under the other from the object's top.
  EXPECT_EQ(Item(*doc, "first").y - title, 250);
  EXPECT_EQ(Item(*doc, "second").y - title, 500);
  EXPECT_EQ(Item(*doc, "third").y - title, 750);
  EXPECT_EQ(Item(*doc, "End of returns").y - title, 1000);
  // The text below keeps its distance from the object's bottom, under the subreport's end.
  EXPECT_EQ(Item(*doc, "Signature").y, Item(*doc, "End of returns").y + 250 + 50);
}

}  // namespace subreport_growth_test
}  // namespace qz::report
