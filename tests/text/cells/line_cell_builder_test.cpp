// The keyword dispatch, the cell list and the positions of AddLineCell.
#include "cells_fixture.h"
#include "text/cells/cell_kinds.h"

namespace qz::text::testing {
namespace line_cell_builder_test {

// Only the second layout row is set: the DIS3_AMT flag on, with its cell at position 40.
const Columns kSecond = {{"DIS3_AMT", Yes()}, {"DIS3_AMT_COL", Value(40)}};

// Keywords match regardless of letter case but are not trimmed, so a leading or trailing blank, a
// missing underscore, an empty keyword or an unknown one each give no cell.
TEST(LineCellBuilder, KeywordsMatchInAnyCaseButNotWithBlanks) {
  CellsDb& db = Db();
  db.Standard();
  db.Layout({}, kSecond);
  CellsJob job(db);
  const LineCells dis3 = {{40, "  25.00"}};
  for (const char* k : {"DIS3_AMT", "dis3_amt", "Dis3_Amt"}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(job.Cells(k), dis3);
  }
  for (const char* k : {" DIS3_AMT", "DIS3_AMT ", "DIS3AMT", "", "UNKNOWN"}) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(job.Cells(k).empty());
  }
}

// Each kind's number is its index plus one, and FindCellKind returns the address of that very
// entry in the catalogue, not a copy.
TEST(LineCellBuilder, TheCatalogueHoldsTheFiftyOneKeywordsInOrder) {
  auto kinds = cells::CellKinds();
  ASSERT_EQ(kinds.size(), 51u);
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(kinds[i].number, static_cast<int>(i) + 1);
    EXPECT_EQ(cells::FindCellKind(kinds[i].keyword), &kinds[i]);
  }
  // The keywords as the printers pass them.
  for (const char* k : {"traderate", "exptoprint", "Prdcomposition", "mdissum", "MarginAmt",
                        "TotalMarginAmt", "Weight", "ProdComp", "InstRate", "DisForNet",
                        "excise", "FreeAmt", "TRateAmount", "RplQty", "Godown", "totqty",
                        "DiscountRs", "DiscountRsqty", "mrptotal", "TradeDisAmt", "short",
                        "salerate"}) {
    EXPECT_NE(cells::FindCellKind(k), nullptr) << k;
  }
}

// A column value is rounded half to even (12.5 to 12, 13.5 to 14). Null, text that is not a
// number, or a value past the 16-bit range puts the cell at 0 instead of dropping it.
TEST(LineCellBuilder, PositionsAreSixteenBitColumnsAndAFailedOneIsZero) {
  CellsDb& db = Db();
  const auto at = [](Value col) { return Columns{{"DIS3_AMT", Yes()}, {"DIS3_AMT_COL", col}}; };
  struct Case {
    const char* what;
    Value column;
    int16_t position;
  } cases[] = {
      {"a whole column", Value(12), 12},
      {"a half goes to the even neighbour (12.5)", Value(12.5), 12},
      {"a half goes to the even neighbour (13.5)", Value(13.5), 14},
      {"Null prints nowhere", Null(), 0},
      {"a text that is no number prints nowhere", Value("col"), 0},
      {"beyond 16 bits prints nowhere", Value(40000), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The data is reloaded for each case, so one case's layout does not carry into the next.
    db.Standard();
    db.Layout({}, at(c.column));
    CellsJob job(db);
    EXPECT_EQ(job.Cells("DIS3_AMT"), (LineCells{{c.position, "  25.00"}}));
  }
}

// The printer's own cell at position 1 stays first, and the 39 cells appended after it give 40 in
// all.
TEST(LineCellBuilder, TheListGrowsAndKeepsThePrintersOwnCells) {
  CellsDb& db = Db();
  db.Standard();
  db.Layout({}, kSecond);
  CellsJob job(db);
  LineCells cells;
  AddOwnCell(cells, 1, "1.");
  // Forty cells on one line: no cell is dropped at 20 or 30.
  for (int i = 0; i < 39; ++i) AddLineCell(job.job(), job.lines(), cells, "DIS3_AMT");
  ASSERT_EQ(cells.size(), 40u);
  EXPECT_EQ(cells.front(), (LineCell{1, "1."}));
  EXPECT_EQ(cells.back(), (LineCell{40, "  25.00"}));
}

// Equal positions keep the order they were added in ("a" before "b", "c" before "d"), and position
// 0 sorts first.
TEST(LineCellBuilder, SortKeepsTheOrderOfEqualPositions) {
  LineCells cells = {{30, "c"}, {10, "a"}, {30, "d"}, {0, "nowhere"}, {10, "b"}};
  SortLineCells(cells);
  EXPECT_EQ(cells, (LineCells{{0, "nowhere"}, {10, "a"}, {10, "b"}, {30, "c"}, {30, "d"}}));
}

TEST(LineCellBuilder, AKindThatTestsItsFlagAppendsNothingWhenItIsOff) {
  CellsDb& db = Db();
  db.Standard();
  // No, Null and the number 1 all keep totqty off, so a number is not taken as the flag being on.
  for (Value flag : {No(), Null(), Value(1)}) {
    SCOPED_TRACE(flag.debugString());
    db.Layout({}, Columns{{"totqty", flag}, {"totqtycol", Value(30)}});
    CellsJob job(db);
    EXPECT_TRUE(job.Cells("totqty").empty());
  }
}

TEST(LineCellBuilder, TheExtraValueIsReadOnlyByTheCaseAndMrpKinds) {
  CellsDb& db = Db();
  db.Standard();
  db.Layout({}, kSecond);
  CellsJob job(db);
  // DIS3_AMT prints the same cell whatever the extra value is.
  EXPECT_EQ(job.Cells("DIS3_AMT", Value("999")), job.Cells("DIS3_AMT", Value("")));
}

TEST(LineCellBuilder, ALineWithoutARowAppendsNothing) {
  CellsDb& db = Db();
  db.Standard();
  db.Layout({}, kSecond);
  CellsJob job(db);
  // With the recordset moved past its only line, AddLineCell appends nothing; a
  // default-constructed Recordset does the same.
  job.lines().moveNext();  // past the only line
  EXPECT_TRUE(job.Cells("DIS3_AMT").empty());
  LineCells cells;
  AddLineCell(job.job(), db::Recordset(), cells, "DIS3_AMT");
  EXPECT_TRUE(cells.empty());
}

}  // namespace line_cell_builder_test
}  // namespace qz::text::testing
