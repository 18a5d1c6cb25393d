// The frame of the column table: flags, positions, the sort, the second-row test, a table that
// grows with the layout's columns, and layout rows that cannot be read.
#include <algorithm>

#include "base/trace.h"
#include "layout_all_kinds.h"
#include "layout_fixture.h"

namespace qz::text::testing {
namespace column_table_frame_test {

const Row kSerial = {{"sno", "-1"}, {"snocol", "5"}, {"snoprint", "'Sr'"}};

Row With(Row row, const Row& more) {
  row.insert(row.end(), more.begin(), more.end());
  return row;
}

TEST(ColumnTableFrame, FlagsPositionsAndSort) {
  RunColumnCases(Db(), {
      {"no kind switched on gives an empty table",
       {{"sno", "0"}, {"snocol", "1"}, {"snoprint", "'Sr'"}},
       Row{{"Weight", "0"}},
       {}},
      {"one kind gives one entry", kSerial, std::nullopt, {{5, "Sr"}}},
      {"sno and product at position 1 keep the order of the walk",
       {{"product", "-1"}, {"productcol", "1"}, {"productprint", "'Item'"}, {"sno", "-1"},
        {"snocol", "1"}, {"snoprint", "'Sr'"}},
       std::nullopt,
       {{1, "Sr"}, {1, "Item"}}},
      {"positions 0 and below sort before the positive ones",
       With(kSerial, {{"mfg", "-1"}, {"mfgcol", "0"}, {"mfgprint", "'Mfg'"}, {"batch", "-1"},
                      {"batchcol", "-3"}, {"batchprint", "'Batch'"}}),
       std::nullopt,
       {{-3, "Batch"}, {0, "Mfg"}, {5, "Sr"}}},
      {"positions round half to even: 12.5 gives 12, 13.5 gives 14",
       {{"sno", "-1"}, {"snocol", "13.5"}, {"snoprint", "'Sr'"}, {"mfg", "-1"}, {"mfgcol", "12.5"},
        {"mfgprint", "'Mfg'"}},
       std::nullopt,
       {{12, "Mfg"}, {14, "Sr"}}},
      {"a Null flag leaves the kind off", {{"sno", "NULL"}, {"snocol", "5"}}, std::nullopt, {}},
      {"a stored 1 in a Yes/No flag leaves the kind off",
       {{"sno", "1"}, {"snocol", "5"}, {"snoprint", "'Sr'"}},
       std::nullopt,
       {}},
      {"a Null position gives 0",
       {{"sno", "-1"}, {"snocol", "NULL"}, {"snoprint", "'Sr'"}},
       std::nullopt,
       {{0, "Sr"}}},
      {"a position beyond 16 bits gives 0",
       {{"sno", "-1"}, {"snocol", "40000"}, {"snoprint", "'Sr'"}},
       std::nullopt,
       {{0, "Sr"}}},
  });
}

TEST(ColumnTableFrame, SecondRowTest) {
  const Row first = {{"traderate", "-1"}, {"traderatecol", "30"}, {"traderateprint", "'TR'"}};
  const Row weight = {{"Weight", "-1"}, {"wtcol", "40"}, {"wtprintname", "'Wt'"},
                      {"wtprintsize", "5"}, {"tradeRateprintsize", "6"}};
  RunColumnCases(Db(), {
      {"record names differing in case and blanks still pair the rows",
       first,
       With(weight, {{"recordname", "'  inv '"}}),
       {{30, Blanks(4, "TR")}, {40, Blanks(3, "Wt")}}},
      {"a second row of another record name adds nothing; the trade rate falls back",
       first,
       With(weight, {{"recordname", "'OTHER'"}}),
       {{30, Blanks(5, "TR")}}},
      {"no second row: only the first row's kinds",
       first,
       std::nullopt,
       {{30, Blanks(5, "TR")}}},
  });
}

// Only True (-1) switches a kind on, whether the row comes from the database or is built in memory.
TEST(ColumnTableFrame, OnlyTrueSwitchesAKindOn) {
  const auto build = [](const Value& flag, const Value& flag2) {
    const TextRow first(db::Recordset({"recordname", "sno", "snocol", "snoprint"},
                                      {{Value("INV"), flag, Value(5), Value("Sr")}}));
    const TextRow second(db::Recordset(
        {"recordname", "IGST_TAX", "IGST_TAX_COL", "IGST_TAX_PRINTNAME"},
        {{Value("INV"), flag2, Value(10), Value("IGST")}}));
    return BuildProductColumns(ColumnLayout{first, second, true, nullptr, 0});
  };
  EXPECT_EQ(build(Value(1), Value(1)), ColumnTable{});
  EXPECT_EQ(build(Value(1.0), Value(2)), ColumnTable{});
  EXPECT_EQ(build(Value(-1), Value(true)),
            (ColumnTable{{5, "Sr"}, {10, Blanks(4, "IGST")}}));
  EXPECT_EQ(build(Value(true), Value(-1.0)),
            (ColumnTable{{5, "Sr"}, {10, Blanks(4, "IGST")}}));
}

// Every switched-on column is kept: a layout of 71 columns keeps all of them, sorted; no count
// of entries drops the ones walked last.
TEST(ColumnTableFrame, KeepsEveryColumnOfAWideLayout) {
  LayoutDb& db = Db();
  db.set(AllKindsFirstRow(), AllKindsSecondRow(), AllKindsSizes());
  const ColumnTable table = db.build();
  ASSERT_EQ(table.size(), 71u);  // 69 kinds, three sizes for the one size kind
  EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                             [](const ColumnEntry& a, const ColumnEntry& b) {
                               return a.position < b.position;
                             }));
  // The kind walked last is there.
  EXPECT_NE(std::find(table.begin(), table.end(), ColumnEntry{260, "  CaseRate"}), table.end());
}

TEST(ColumnTableFrame, BuildsFromTheJobContext) {
  LayoutDb& db = Db();
  db.set(With(kSerial, {{"recordname", "'INV'"}}), Row{{"Weight", "-1"}, {"wtcol", "40"},
                                                       {"wtprintname", "'Wt'"}});
  std::unique_ptr<TextContext> ctx = db.context();
  const ColumnTable table = BuildProductColumns(*ctx, 0);
  EXPECT_EQ(table, (ColumnTable{{5, "Sr"}, {40, Blanks(7, "Wt")}}));
  // The same table as the parallel sequences of the heading bands.
  EXPECT_EQ(ColumnPositionsOf(table), (std::vector<int16_t>{5, 40}));
  EXPECT_EQ(ColumnCaptionsOf(table), (std::vector<std::string>{"Sr", Blanks(7, "Wt")}));

  ctx->openLayoutRows("NOSUCHLAYOUT");
  EXPECT_EQ(BuildProductColumns(*ctx, 0), ColumnTable{});
}

// A layout row of an older table that lacks a column: the column counts as Null, and the failed
// read is traced.
TEST(ColumnTableFrame, MissingColumnsSwitchNothingOn) {
  LayoutDb& db = Db();
  db.set({{"sno", "-1"}, {"snocol", "5"}, {"snoprint", "'Sr'"}, {"taxrate", "-1"},
          {"taxratecol", "20"}, {"taxrateprint", "'GST'"}, {"taxprintsize", "6"},
          {"taxalign", "'R'"}, {"product", "-1"}, {"productcol", "8"},
          {"productprint", "'Item'"}, {"productprintsize", "6"}, {"printmidstyle", "3"}});
  TextContext ctx(nullptr);
  ctx.layoutRow = TextRow(db.conn().query(
      "select recordname, snocol, snoprint, taxrate, taxratecol, taxrateprint, taxalign, "
      "product, productcol, productprint, productprintsize from distributionparameter"));

  const ColumnTable table = BuildProductColumns(ctx, 1);
  // sno: its flag is missing, so it stays off. The tax rate without its size matches no rung
  // (width 9). The bold product caption without its print-mode field restores mode 1.
  EXPECT_EQ(table, (ColumnTable{{8, "\x1b!\x08Item  \x1b!\x01"}, {20, Blanks(6, "GST")}}));

  const std::string trace = qz::test::ReadFile(TraceFilePath());
  EXPECT_NE(trace.find("BuildProductColumns error."), std::string::npos);
  EXPECT_NE(trace.find("Erl=17"), std::string::npos);  // the tax-rate size
}

TEST(ColumnTableFrame, UnreadableRows) {
  LayoutDb& db = Db();
  db.set({{"salerate", "-1"}, {"saleratecol", "30"}, {"salerateprint", "'Rate'"}},
         Row{{"Weight", "-1"}, {"wtcol", "40"}, {"wtprintname", "'Wt'"}});

  // LayoutRow closed: no flag of the first row can be read, and the second row cannot be paired.
  TextContext noFirst(db.connPtr());
  noFirst.layoutRow2 = TextRow(db.conn().query("select * from distributionpara"));
  EXPECT_EQ(BuildProductColumns(noFirst, 0), ColumnTable{});

  // LayoutRow2 closed: the sale rate takes its rule for an unpaired second row.
  TextContext noSecond(db.connPtr());
  noSecond.layoutRow = TextRow(db.conn().query("select * from distributionparameter"));
  EXPECT_EQ(BuildProductColumns(noSecond, 0), (ColumnTable{{30, Blanks(3, "Rate")}}));
}

TEST(ColumnTableFrame, SizeColumnsWithoutACompanyConnection) {
  LayoutDb& db = Db();
  db.set(kSerial, Row{{"Dsize", "-1"}, {"DSizecol", "40"}, {"DSizeprintsize", "4"}}, {"'S'"});
  const TextRow first(db.conn().query("select * from distributionparameter"));
  const TextRow second(db.conn().query("select * from distributionpara"));
  EXPECT_EQ(BuildProductColumns(ColumnLayout{first, second, true, nullptr, 0}),
            (ColumnTable{{5, "Sr"}}));
  EXPECT_EQ(BuildProductColumns(ColumnLayout{first, second, true, &db.conn(), 0}),
            (ColumnTable{{5, "Sr"}, {40, "S"}}));
}

}  // namespace column_table_frame_test
}  // namespace qz::text::testing
