// Line cells: composing the 30 keyword cells of one product line once the job's lookups are
// cached, and the whole of a 1,000-line document with a fresh job (every lookup key read once,
// every statement prepared once and bound per key). For comparison, the per-line lookup sent
// through the connection, which translates and prepares its statement on every call.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "text/cells/cell_call.h"
#include "text/cells/cells_fixture.h"

namespace {

using namespace qz;
using namespace qz::text;
using namespace qz::text::testing;

// Thirty columns of a busy invoice line.
const std::vector<std::string> kThirty = {
    "QTY",          "MRP",         "NETSALERATE", "traderate",    "salerate",
    "BATCHTOPRINT", "exptoprint",  "PRODUCT_HSN", "SGST_TAXPER",  "SGST_TAX",
    "CGST_TAXPER",  "CGST_TAX",    "IGST_TAXPER", "IGST_TAX",     "TAXABLE_AMT",
    "CASES",        "UNITNAME",    "PACKQTY",     "DIS3_PER",     "DIS3_AMT",
    "DISCOUNTAMOUNT", "TradeDisAmt", "InstRate",  "mrptotal",     "FreeAmt",
    "totqty",       "short",       "MarginAmt",   "Weight",       "SALESMAN"};

// Only CASES and MRP take a value from the current line (noofcase and mrp). Every other keyword
// gets an empty-string Value.
Value ExtraOf(const std::string& keyword, const db::Recordset& line) {
  if (keyword == "CASES") return line.fieldOr("noofcase");
  if (keyword == "MRP") return line.fieldOr("mrp");
  return Value("");
}

void BM_ThirtyCellsOfOneLine(benchmark::State& state) {
  CellsDb db;
  db.Standard();
  // Both flag rows of the layout are set, with two decimals.
  db.Layout(EveryFlagFirstRow(), EveryFlagSecondRow(), {{"decimalupto", Value(2)}});
  CellsJob job(db);
  std::vector<Value> extras;
  // Extras are computed once, outside the loop, so the timed loop measures only AddLineCell.
  for (const std::string& k : kThirty) extras.push_back(ExtraOf(k, job.lines()));
  LineCells cells;
  // Room for more than the thirty keywords' cells, so the vector should not regrow inside the
  // timed loop.
  cells.reserve(40);
  for (auto _ : state) {
    // Clearing each iteration keeps cells to one line's output; the count reported below is from
    // the last pass.
    cells.clear();
    for (size_t i = 0; i < kThirty.size(); ++i)
      AddLineCell(job.job(), job.lines(), cells, kThirty[i], extras[i]);
    benchmark::DoNotOptimize(cells.data());
  }
  state.counters["cells"] = static_cast<double>(cells.size());
  // One item is one line of thirty cells.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ThirtyCellsOfOneLine)->Unit(benchmark::kMicrosecond);

// 1,000 lines of 250 products, two batches each, on one invoice.
constexpr int kLines = 1000;
constexpr int kProducts = 250;

// Writes 250 products, each with stock batches B0 and B1, then 1,000 sale lines on invoice 'S/1',
// all in one script.
void FillDocument(CellsDb& db) {
  db.Standard();
  // saledetail is emptied first so the invoice holds only the lines written here.
  std::string script = "DELETE FROM saledetail; BEGIN;";
  for (int p = 0; p < kProducts; ++p) {
    std::string pno = std::to_string(1000 + p);
    script += "INSERT INTO product (pno1, pname, prodpack, company, groupname, noofcase, weight,"
              " unit, pack1, pack2, packing, dpack, rack) VALUES (" + pno + ", 'ITEM " + pno +
              "', '3004" + pno + "', 501, 'GENERAL', 12, 0.25, 1, 10, 12, '0-0-0', '10x10',"
              " 'R-" + pno + "');";
    for (int b = 0; b < 2; ++b)
      script += "INSERT INTO stock (pno1, batchno, instrate, traderate, purchaserate, netrate)"
                " VALUES (" + pno + ", 'B" + std::to_string(b) + "', 55, 80, 70, 75);";
  }
  for (int i = 1; i <= kLines; ++i) {
    // p is i mod 250 and b flips every 250 lines. i = 249 gives product 1249 with B0, i = 250
    // gives product 1000 with B1, and i = 500 is back on B0.
    int p = i % kProducts, b = (i / kProducts) % 2;
    script += "INSERT INTO saledetail (invno, recpos, productPos, pno1, batchno, quantity,"
              " freequantity, repqty, rate, orgrate, mrp, amount, discount, discountper, taxper,"
              " tax, NetRate, packno, SalesPersonNo, batchtoprint, discount1Amt, discount2Amt,"
              " discount3, discount3Amt, exptoprint) VALUES ('S/1', " + std::to_string(i) + ", " +
              std::to_string(i) + ", " + std::to_string(1000 + p) + ", 'B" + std::to_string(b) +
              "', 10, 2, 0, 100, 0, 120, 1000, 50, 5, 'GST 12%', 114, 106.4, 'PK/1', 601, 'B" +
              std::to_string(b) + "', 30, 20, 2.5, 25, '2026-03-31');";
  }
  script += "COMMIT;";
  db.exec(script);
  db.Layout(EveryFlagFirstRow(), EveryFlagSecondRow(), {{"decimalupto", Value(2)}});
}

void BM_ThousandLineDocument(benchmark::State& state) {
  CellsDb db;
  FillDocument(db);
  // The context, layout rows and line query are set up once, outside the timed loop.
  TextContext ctx(db.connPtr());
  ctx.openCompanyAndParameter();
  ctx.openLayoutRows("INV");
  db::Recordset lines = db.conn().query(kLineQuery, {Value("S/1")});
  long run = 0, prepared = 0;
  LineCells cells;
  for (auto _ : state) {
    // A new job each iteration starts with empty lookup caches, so every iteration pays for its
    // first reads and prepares.
    LineCellJob job(ctx, {});  // a fresh job: nothing cached
    // The recordset is rewound each iteration to walk all 1,000 lines again.
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
      cells.clear();
      for (const std::string& k : kThirty) AddLineCell(job, lines, cells, k, ExtraOf(k, lines));
      benchmark::DoNotOptimize(cells.data());
    }
    // These counts come from the last iteration's job and show how many statements a fresh job
    // sends and prepares for the document.
    run = job.state().lookups.statementsRun();
    prepared = job.state().lookups.statementsPrepared();
  }
  state.counters["lines"] = kLines;
  state.counters["statements_run"] = static_cast<double>(run);
  state.counters["statements_prepared"] = static_cast<double>(prepared);
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ThousandLineDocument)->Unit(benchmark::kMillisecond);

// One stock lookup per line of 1,000 distinct batches: prepared once and bound per line ...
void BM_StockLookupsPrepared(benchmark::State& state) {
  CellsDb db;
  FillDocument(db);
  for (auto _ : state) {
    // A new lookup object per iteration, so its statements are prepared within each timed pass.
    cells::CellLookups lookups(db.connPtr());
    // The product cycles 1000 to 1249. The first 500 lookups use B0 and the last 500 use B1, so i
    // = 260 asks for (1010, 'B0') and i = 760 for (1010, 'B1').
    for (int i = 0; i < kLines; ++i)
      benchmark::DoNotOptimize(lookups.stock(1000 + i % kProducts, i < kLines / 2 ? "B0" : "B1"));
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_StockLookupsPrepared)->Unit(benchmark::kMillisecond);

// ... and the same statements sent through the connection, translated and prepared each time.
void BM_StockLookupsThroughTheConnection(benchmark::State& state) {
  CellsDb db;
  FillDocument(db);
  for (auto _ : state) {
    // The same keys in the same order as the prepared version, but each call goes through
    // conn().query with its SQL text.
    for (int i = 0; i < kLines; ++i)
      benchmark::DoNotOptimize(db.conn().query(
          "SELECT stock.instrate, stock.traderate, stock.purchaserate, stock.netrate FROM stock "
          "WHERE stock.pno1 = ? AND stock.batchno = ?",
          {Value(1000 + i % kProducts), Value(i < kLines / 2 ? "B0" : "B1")}));
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_StockLookupsThroughTheConnection)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
