// The lookups of the cells (bound, prepared once, each key read once per job) and bad input:
// apostrophes in keys, layout rows without a column, text in number columns, sizes beyond
// 16 bits. A bad value gives a blank or "#" cell and a trace line, never a crash.
#include "base/trace.h"
#include "cells_fixture.h"
#include "text/cells/cell_call.h"

namespace qz::text::testing {
namespace lookups_and_bad_input_test {

std::string TraceNow() { return qz::test::ReadFile(TraceFilePath()); }

// The trace lines written since `before`.
std::string TracedSince(const std::string& before) {
  std::string now = TraceNow();
  return now.size() >= before.size() ? now.substr(before.size()) : now;
}

TEST(CellLookups, KeysWithApostrophesFindTheirRows) {
  CellsDb& db = Db();
  db.Standard({{"invno", Value("O'S/1")}, {"batchno", Value("B'1")}, {"packno", Value("PK'1")},
               {"quantity", Value(28.0)}});
  db.exec(
      "INSERT INTO stock (pno1, batchno, instrate) VALUES (101, 'B''1', 66);"
      "INSERT INTO pack (invno, invdate) VALUES ('PK''1', '2024-06-30');"
      "INSERT INTO unit VALUES (2, 'Kg''s', 'KG', 'GM', 'BAG', 'SACK', 'TIN');"
      "UPDATE product SET unit = 2;");
  db.Layout({{"packqty", Yes()}, {"packqtycol", Value(5)}, {"cases", Yes()},
             {"casescol", Value(15)}, {"casecalculation", Yes()}},
            Columns{{"instrate", Yes()}, {"instratecol", Value(25)},
                    {"instrateprintsize", Value(6)}, {"salesman", Yes()},
                    {"salesmanCol", Value(35)}, {"salesmanPrintsize", Value(10)}});
  TextContext ctx(db.connPtr());
  ctx.openCompanyAndParameter();
  ctx.openLayoutRows("INV");
  LineCellJob job(ctx, {});
  db::Recordset lines = db.conn().query(kLineQuery, {Value("O'S/1")});
  LineCells cells;
  for (const char* k : {"PACKQTY", "CASES", "InstRate", "SALESMAN"})
    AddLineCell(job, lines, cells, k, Value(12.0));
  EXPECT_EQ(cells, (LineCells{{5, "30/06/24"}, {15, "2 BAG(12)"}, {25, " 66.00"},
                              {35, "RAVI KUMAR"}}));
}

TEST(CellLookups, EachStatementIsPreparedOnceAndEachKeyReadOnce) {
  CellsDb& db = Db();
  db.Standard();
  db.exec(
      "INSERT INTO stock (pno1, batchno, instrate) VALUES (101, 'B2', 56);"
      "INSERT INTO stock (pno1, batchno, instrate) VALUES (101, 'B3', 57);");
  // Sixty lines over three batches.
  for (int i = 2; i <= 60; ++i) {
    Columns line = CellsDb::StandardLine();
    for (auto& [n, v] : line) {
      if (n == "recpos") v = Value(i);
      if (n == "productPos") v = Value(i);
      if (n == "batchno") v = Value(i % 3 == 0 ? "B1" : i % 3 == 1 ? "B2" : "B3");
    }
    db.Insert("saledetail", line);
  }
  db.Layout({}, Columns{{"instrate", Yes()}, {"instratecol", Value(25)},
                        {"instrateprintsize", Value(6)}});
  CellsJob job(db);
  LineCells all;
  for (job.lines().moveFirst(); !job.lines().eof(); job.lines().moveNext())
    AddLineCell(job.job(), job.lines(), all, "InstRate");
  ASSERT_EQ(all.size(), 60u);
  EXPECT_EQ(all[0].text, " 55.00");  // line 1: B1
  EXPECT_EQ(all[1].text, " 57.00");  // line 2: B3
  EXPECT_EQ(all[2].text, " 55.00");  // line 3: B1
  EXPECT_EQ(all[3].text, " 56.00");  // line 4: B2
  EXPECT_EQ(job.job().state().lookups.statementsRun(), 3);
}

TEST(CellBadInput, ALayoutRowWithoutAColumn) {
  CellsDb& db = Db();
  db.Standard();
  db.Layout({}, Columns{{"instrate", Yes()}, {"instratecol", Value(25)},
                        {"instrateprintsize", Value(6)}, {"totqty", Yes()},
                        {"totqtycol", Value(30)}});
  TextContext ctx(db.connPtr());
  ctx.openLayoutRows("INV");
  // A second row read with a few columns only: no size, no total-quantity flag.
  ctx.layoutRow2 = TextRow(
      db.conn().query("select recordname, instrate, instratecol, totqtycol from distributionpara"));
  const std::string before = TraceNow();
  LineCellJob job(ctx, {});
  db::Recordset lines = db.conn().query(kLineQuery, {Value("S/1")});
  LineCells cells;
  AddLineCell(job, lines, cells, "InstRate");
  AddLineCell(job, lines, cells, "InstRate");
  AddLineCell(job, lines, cells, "totqty");
  // Without its size the rate takes the widest rung; an unreadable flag keeps its kind off.
  EXPECT_EQ(cells, (LineCells{{25, "    55.00"}, {25, "    55.00"}}));
  std::string traced = TracedSince(before);
  EXPECT_NE(traced.find("AddLineCell error. Err=3265"), std::string::npos) << traced;
  EXPECT_NE(traced.find("instrateprintsize"), std::string::npos) << traced;
  EXPECT_NE(traced.find("column totqty"), std::string::npos) << traced;
  // Each missing column is traced once per job.
  EXPECT_EQ(traced.find("instrateprintsize"), traced.rfind("instrateprintsize")) << traced;
}

TEST(CellBadInput, TextInNumberColumns) {
  CellsDb& db = Db();
  db.Standard({{"quantity", Value("ten")}, {"discount3Amt", Value("12,5")}});
  db.Layout({}, Columns{{"totqty", Yes()}, {"totqtycol", Value(30)}, {"DIS3_AMT", Yes()},
                        {"DIS3_AMT_COL", Value(40)}, {"Weight", Yes()}, {"wtcol", Value(50)}});
  const std::string before = TraceNow();
  CellsJob job(db);
  LineCells cells;
  for (const char* k : {"totqty", "DIS3_AMT", "Weight"})
    AddLineCell(job.job(), job.lines(), cells, k);
  EXPECT_EQ(cells, (LineCells{{30, Blanks(7)}, {40, Blanks(7)}, {50, Blanks(5)}}));
  std::string traced = TracedSince(before);
  EXPECT_NE(traced.find("AddLineCell error. Err=13"), std::string::npos) << traced;
  EXPECT_NE(traced.find("quantity holds no number: ten"), std::string::npos) << traced;
  EXPECT_NE(traced.find("discount3Amt holds no number"), std::string::npos) << traced;
}

TEST(CellBadInput, SizesBeyondWhatAPrinterTakes) {
  CellsDb& db = Db();
  db.Standard();
  db.Layout({{"batchtoprint", Yes()}, {"batchtoprintcol", Value(5)},
             {"BatchToPrintNameSize", Value(100000)}, {"BatchToPrintalign", Value("U")}},
            Columns{{"RACK", Yes()}, {"RACKCol", Value(15)}, {"RACKprintsize", Value(70000)},
                    {"PRODUCT_HSN", Yes()}, {"PRODUCT_HSN_COL", Value(25)},
                    {"PRODUCT_HSN_PRINTSIZE", Value(40000)}, {"dispertot", Yes()},
                    {"dispertotcol", Value(35)}, {"dispertotSize", Value(70000)},
                    {"instrate", Yes()}, {"instratecol", Value(45)},
                    {"instrateprintsize", Value(1e9)}});
  const std::string before = TraceNow();
  CellsJob job(db);
  LineCells cells;
  for (const char* k : {"BATCHTOPRINT", "RACK", "PRODUCT_HSN", "mdissum", "InstRate"})
    AddLineCell(job.job(), job.lines(), cells, k);
  EXPECT_EQ(cells, (LineCells{{5, " "}, {15, ""}, {25, "  "}, {35, "5"}, {45, "    55.00"}}));
  std::string traced = TracedSince(before);
  // Each size is traced where the layout rows are read, and counts as not set.
  for (const char* line : {"LayoutRow: BatchToPrintNameSize 100000 is beyond",
                           "LayoutRow2: RACKprintsize 70000 is beyond",
                           "LayoutRow2: PRODUCT_HSN_PRINTSIZE 40000 is beyond",
                           "LayoutRow2: dispertotSize 70000 is beyond",
                           "LayoutRow2: instrateprintsize 1000000000 is beyond"})
    EXPECT_NE(traced.find(line), std::string::npos) << line << "\n" << traced;
}

TEST(CellBadInput, AProductLineWithoutTheFieldsACellReads) {
  CellsDb& db = Db();
  db.Standard();
  db.Layout({{"short", Yes()}, {"shortcol", Value(5)}},
            Columns{{"DisForNet", Yes()}, {"DisForNetcol", Value(15)},
                    {"DisForNetprintsize", Value(6)}, {"DiscountRsqty", Yes()},
                    {"DiscountRsqtycol", Value(25)}, {"DiscountRsqtyprintsize", Value(6)},
                    {"tradedisamt", Yes()}, {"tradedisamtcol", Value(35)}});
  TextContext ctx(db.connPtr());
  ctx.openLayoutRows("INV");
  LineCellJob job(ctx, {LineDocument::Stock, "Shortagedetail"});
  // A printer's row with a few columns only.
  db::Recordset row({"invno", "pno1", "amount"}, {{Value("S/1"), Value(101), Value(250.0)}});
  const std::string before = TraceNow();
  LineCells cells;
  for (const char* k : {"short", "DisForNet", "DiscountRsqty", "TradeDisAmt"})
    AddLineCell(job, row, cells, k);
  // A missing discount counts 0 in the short amount; a missing discount-for-net figure is 0; a
  // missing discount quantity and trade discount are blank.
  EXPECT_EQ(cells, (LineCells{{5, "   250.00"}, {15, "  0.00"}, {25, Blanks(6)}, {35, Blanks(7)}}));
  std::string traced = TracedSince(before);
  EXPECT_NE(traced.find("The product line has no field discount"), std::string::npos) << traced;
}

}  // namespace lookups_and_bad_input_test
}  // namespace qz::text::testing
