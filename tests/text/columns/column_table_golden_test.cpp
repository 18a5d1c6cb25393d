// The whole column table of a layout with every kind switched on, as readable text: one line
// per entry, the position and the caption in brackets.
#include "layout_all_kinds.h"
#include "layout_fixture.h"

namespace qz::text::testing {
namespace column_table_golden_test {

TEST(ColumnTableGolden, EveryKindSwitchedOn) {
  LayoutDb& db = Db();
  db.set(AllKindsFirstRow(), AllKindsSecondRow(), AllKindsSizes());
  EXPECT_TRUE(qz::test::MatchesGolden("text_columns/all_kinds_bold_product.golden",
                                      TableText(db.build(1))));
}

TEST(ColumnTableGolden, EveryKindSwitchedOnWithoutTheSecondLayoutRow) {
  LayoutDb& db = Db();
  db.set(AllKindsFirstRow(), std::nullopt, AllKindsSizes());
  EXPECT_TRUE(qz::test::MatchesGolden("text_columns/all_kinds_without_second_row.golden",
                                      TableText(db.build(0))));
}

}  // namespace column_table_golden_test
}  // namespace qz::text::testing
