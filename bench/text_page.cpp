// Text page throughput: 100,000 grid lines written to an output file through the writer and the
// page primitives (print mode, cells with bars, the grid filler, a band per 60 lines).
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "support/fixture.h"
#include "text/page/column_bands.h"
#include "text/page/context.h"
#include "text/page/grid_filler.h"
#include "text/page/print_mode.h"

namespace {

// Each iteration writes this many grid lines, and SetItemsProcessed turns the count into lines per
// second.
constexpr int kLines = 100000;

// Each benchmark builds its own Setup before its loop. That gives every benchmark a fresh home and
// database holding the single 'INV' layout row.
struct Setup {
  qz::test::TempHome home;
  qz::test::CompanyDb db{home.path()};
  Setup() {
    db.conn().execute(
        "insert into distributionparameter (recordname, printmidstyle, hline, hlinestyle, "
        "prodlinesize, page2) values ('INV', 1, -1, 3, 96, 0)");
  }
};

// The three tables are parallel and hold 8 entries each: cell i is printed after a bar at column
// i, under caption i.
const std::vector<int16_t> kColumns = {1, 5, 30, 40, 50, 60, 70, 82};
const std::vector<std::string> kCaptions = {"Sr", "Product", "Pack", "Batch",
                                            "Exp", "Qty", "Rate", "Amount"};
const std::vector<std::string> kCells = {"1.", "Paracetamol 500 mg Tab  ", "10x10", "B1234",
                                         "05/26", "   120", " 12.50", "   1500.00"};

void BM_GridLinesToFile(benchmark::State& state) {
  Setup s;
  for (auto _ : state) {
    // A new context per iteration reads the 'INV' rows and opens grid.txt again, so every
    // iteration pays for the same setup and writes the whole file.
    qz::text::TextContext ctx(s.db.connPtr());
    ctx.openLayoutRows("INV");
    ctx.out.open(s.home.file("grid.txt"));
    for (int line = 0; line < kLines; ++line) {
      if (line % 60 == 0) qz::text::PrintColumnHeaderStyled(ctx, kColumns, kCaptions);
      qz::text::PrintMiddleStyle(ctx);
      for (size_t i = 0; i < kColumns.size(); ++i) {
        ctx.out.textAt(kColumns[i], "|");
        ctx.out.text(kCells[i]);
      }
      ctx.out.text("|");
    }
    // The result of close goes to DoNotOptimize, so the final write and its outcome cannot be
    // discarded.
    benchmark::DoNotOptimize(ctx.out.close());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_GridLinesToFile)->Unit(benchmark::kMillisecond);

void BM_GridFillerToFile(benchmark::State& state) {
  Setup s;
  for (auto _ : state) {
    qz::text::TextContext ctx(s.db.connPtr());
    ctx.openLayoutRows("INV");
    ctx.out.open(s.home.file("fill.txt"));
    // One call writes all 100,000 lines, with the same columns used as both bar and cell columns.
    // This lets the filler be compared with the hand-written loop above.
    benchmark::DoNotOptimize(qz::text::FillGridLines(ctx, kLines, kColumns, kColumns, kCells,
                                                     kColumns.size(), kCells.size()));
    benchmark::DoNotOptimize(ctx.out.close());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_GridFillerToFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
