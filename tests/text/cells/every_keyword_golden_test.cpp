// Every keyword of the catalogue on one line, as a sale printer asks for them: once with every
// flag on and every setting given, once with every optional column Null.
#include <cstdio>

#include "cells_fixture.h"
#include "text/cells/cell_kinds.h"

namespace qz::text::testing {
namespace every_keyword_golden_test {

// One line per cell: the keyword's number and name, the position and the text in brackets.
std::string Render(CellsJob& job, const Value& noofcase, const Value& mrp) {
  std::string out;
  for (const cells::CellKind& k : cells::CellKinds()) {
    Value extra("");
    if (k.keyword == "CASES") extra = noofcase;
    if (k.keyword == "MRP") extra = mrp;
    LineCells cells = job.Cells(k.keyword, extra);
    char head[48];
    std::snprintf(head, sizeof head, "%2d %-16s", k.number, std::string(k.keyword).c_str());
    if (cells.empty()) out += std::string(head) + " (none)\n";
    for (const LineCell& c : cells) {
      EXPECT_EQ(c.text.find('\0'), std::string::npos) << k.keyword;
      char pos[16];
      std::snprintf(pos, sizeof pos, " %4d ", static_cast<int>(c.position));
      out += head + std::string(pos) + "[" + qz::test::Visible(c.text) + "]\n";
    }
  }
  return out;
}

TEST(EveryKeyword, OneLineWithEveryFlagOn) {
  CellsDb& db = Db();
  db.Standard({{"excise", Value(4.5)}, {"discountrs", Value(5.0)}, {"disfornet", Value(2.5)},
               {"DisQty", Value(1.0)}, {"repqty", Value(1.0)}});
  db.exec(
      "UPDATE temp4 SET string2 = '', string5 = '950.00|QUZ|9.50|QUZ|1',"
      " string6 = '950.00|QUZ|12.00|QUZ|1.2';");
  db.Layout(EveryFlagFirstRow(), EveryFlagSecondRow(), {{"decimalupto", Value(2)}, {"Multidiscount", Value(0)}});
  CellsJob job(db);
  EXPECT_TRUE(qz::test::MatchesGolden("text_cells/every_keyword_every_flag.golden",
                                      Render(job, Value(12.0), Value(120.0))));
}

TEST(EveryKeyword, OneLineWithEveryOptionalColumnNull) {
  CellsDb& db = Db();
  Columns line;
  for (const auto& [name, value] : CellsDb::StandardLine())
    if (name != "invno" && name != "recpos" && name != "productPos") line.emplace_back(name, Null());
  db.Standard(line);
  db.exec("DELETE FROM temp4; DELETE FROM saleDetailVariety;");
  // The flags and positions stay; every size, style, alignment, mask and code is Null.
  Columns first, second;
  for (const auto& [name, value] : EveryFlagFirstRow())
    first.emplace_back(name, value.isBool() || name.ends_with("col") ? value : Null());
  for (const auto& [name, value] : EveryFlagSecondRow())
    second.emplace_back(name, value.isBool() || name.ends_with("COL") || name.ends_with("Col") ||
                                      name.ends_with("col")
                                  ? value
                                  : Null());
  // casecalculation and the other Yes/No settings are Null too.
  for (auto& [name, value] : first)
    if (name == "casecalculation" || name == "qtywithpack") value = Null();
  for (auto& [name, value] : second)
    if (name == "MrpTotalWithFree") value = Null();
  db.Layout(first, second, {{"decimalupto", Null()}, {"Multidiscount", Null()}});
  CellsJob job(db);
  EXPECT_TRUE(qz::test::MatchesGolden("text_cells/every_keyword_every_optional_null.golden",
                                      Render(job, Null(), Null())));
}

}  // namespace every_keyword_golden_test
}  // namespace qz::text::testing
