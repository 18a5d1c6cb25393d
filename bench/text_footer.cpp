// The footer of one document: a 40-line footer template with tax-detail lines and subtotals, GST
// heads, the HSN summary, other and bill adjustments, the godown list, footer totals, calculator
// items and amounts in words, printed for a sale of 20, 200 and 2,000 lines through the keyword
// catalogue. The counter "statements" is the number of SQL statements one footer sends: the same
// for every size, since each block reads its rows once per document.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>

#include "support/fixture.h"
#include "text/footer/large_document.h"
#include "text/keywords/resolver.h"
#include "text/totals/keyword_figures.h"

namespace {

using namespace qz;

// One company database per size: the tax-line table holds the rows of the document being
// printed, as it does in a job.
struct Bench {
  test::TempHome home;
  test::CompanyDb company{home.path()};
  text::TextContext ctx{company.connPtr()};
  text::testing::LargeSale sale;
  text::FooterCall call;
  text::TextRow document;

  explicit Bench(int lines) {
    text::testing::LargeSale::MakeShared(company.conn());
    sale.Make(company.conn(), "B1", lines, call);
    document.open(company.conn(), "select * from sale where invno = ?", {Value("B1")}, "sale");
    text::KeywordServices services;
    services.figures = std::make_shared<text::TotalsKeywordFigures>();
    ctx.resolver = std::make_shared<text::TemplateKeywordResolver>(services);
    ctx.openCompanyAndParameter();
    ctx.openLayoutRows("INV");
    // Output goes to a file that keeps nothing, so that the writer's memory stays flat.
    ctx.out.open("/dev/null");
  }
};

Bench& Shared(int lines) {
  static std::map<int, std::unique_ptr<Bench>> benches;
  std::unique_ptr<Bench>& b = benches[lines];
  if (!b) b = std::make_unique<Bench>(lines);
  return *b;
}

int CountStatement(unsigned, void* counter, void*, void*) {
  ++*static_cast<int*>(counter);
  return 0;
}

void BM_FooterOfDocument(benchmark::State& state) {
  Bench& b = Shared(static_cast<int>(state.range(0)));
  int64_t printed = 0;
  for (auto _ : state) printed = text::PrintFooterText(b.ctx, b.document, b.call);
  int statements = 0;
  sqlite3_trace_v2(b.company.conn().handle(), SQLITE_TRACE_STMT, CountStatement, &statements);
  text::PrintFooterText(b.ctx, b.document, b.call);
  sqlite3_trace_v2(b.company.conn().handle(), 0, nullptr, nullptr);
  state.counters["statements"] = statements;
  state.counters["footer_lines"] = static_cast<double>(printed);
}
BENCHMARK(BM_FooterOfDocument)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
