// A join without a condition repeats the report's rows once per row of its table (one set of a
// document per copy title); over a table without rows the rows print once, its fields empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "db/recordset.h"
#include "report/document.h"
#include "report/report.h"
#include "support/fixture.h"

namespace qz::report {
namespace repeat_join_test {

constexpr const char* kLayout = R"(<report format="quzprtwn-layout" version="1">
  <page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>
  <table name="line">
    <field name="name"/>
  </table>
  <table name="copy">
    <field name="title"/>
  </table>
  <rows table="1">
    <join table="2"/>
  </rows>
  <section kind="details" height="300">
    <field name="Title" left="0" top="0" width="3000" height="250">{copy.title}</field>
    <field name="Name" left="3000" top="0" width="3000" height="250">{line.name}</field>
  </section>
</report>)";

TEST(RepeatJoin, OneSetPerRowOfTheTableAndOneSetWhenItHasNone) {
  test::TempHome home;
  struct Case {
    std::vector<std::string> titles;
    std::string text;
  } cases[] = {
      {{"ORIGINAL", "DUPLICATE"}, "ORIGINAL Pen\nDUPLICATE Pen\nORIGINAL Ink\nDUPLICATE Ink\n"},
      {{}, "Pen\nInk\n"},
  };
  for (const Case& c : cases) {
    auto r = Report::fromXml(kLayout, "repeat.rpt");
    r->table(1).bind(db::Recordset({"name"}, {{Value("Pen")}, {Value("Ink")}}));
    std::vector<std::vector<Value>> titles;
    for (const std::string& t : c.titles) titles.push_back({Value(t)});
    r->table(2).bind(db::Recordset({"title"}, titles));
    EXPECT_EQ(r->render()->pageText(0), c.text) << c.titles.size();
  }
}

}  // namespace repeat_join_test
}  // namespace qz::report
