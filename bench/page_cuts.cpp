// A band whose subreport runs over many pages, laid out: the cost of cutting it into pages per
// row of the subreport, at 500, 2,000 and 8,000 rows (about 17 to 270 pages). The time per row
// stays level as the rows grow when a cut costs what lies on its page.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "db/recordset.h"
#include "report/document.h"
#include "report/report.h"
#include "support/fixture.h"

namespace {

// One document whose details band holds a subreport of its lines under a repeated heading, with
// a signature beside it and a column rule on each line, as the stock invoices' tax summaries have.
constexpr const char* kLayout = R"(<report format="quzprtwn-layout" version="1">
  <page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>
  <table name="doc"><field name="no"/></table>
  <section kind="page-header" height="400">
    <text name="Title" left="0" top="0" width="6000" height="300">Tax summary</text>
  </section>
  <section kind="details" height="800" keep-together="0">
    <subreport name="Lines" left="0" top="0" width="9000" height="500" subreport="lines">
      <link field="{line.no}" value="{doc.no}"/>
    </subreport>
    <text name="Sign" left="9200" top="100" width="1200" height="250">Signed</text>
  </section>
  <section kind="page-footer" height="300">
    <field name="PageNo" left="0" top="0" width="3000" height="250" size="8">PageNofM</field>
  </section>
  <subreport name="lines">
    <table name="line"><field name="no"/><field name="code"/><field name="amount"/></table>
    <section kind="page-header" height="300">
      <text name="HCode" left="0" top="0" width="2000" height="250">HSN</text>
      <text name="HAmount" left="2200" top="0" width="2000" height="250">Taxable</text>
    </section>
    <section kind="details" height="450">
      <field name="Code" left="0" top="0" width="2000" height="250">{line.code}</field>
      <field name="Amount" left="2200" top="0" width="2000" height="250" format="0.00" align="right">{line.amount}</field>
      <line name="Rule" left="4300" top="0" width="0" height="450"/>
    </section>
  </subreport>
</report>)";

void BM_SubreportOverManyPages(benchmark::State& state) {
  qz::test::TempHome home;
  const long rows = state.range(0);
  std::vector<std::vector<qz::Value>> lines;
  for (long i = 1; i <= rows; ++i)
    lines.push_back({qz::Value(1), qz::Value("3004" + std::to_string(1000 + i)), qz::Value(10.5 * static_cast<double>(i))});
  const qz::db::Recordset doc({"no"}, {{qz::Value(1)}});
  const qz::db::Recordset sub({"no", "code", "amount"}, lines);
  int pages = 0;
  for (auto _ : state) {
    auto r = qz::report::Report::fromXml(kLayout, "cuts.rpt");
    r->table(1).bind(doc);
    r->openSubreport("lines").table(1).bind(sub);
    auto laid = r->render();
    pages = laid->pageCount();
    benchmark::DoNotOptimize(laid);
  }
  state.counters["pages"] = pages;
  // seconds per row (printed with its SI prefix: "30u" is 30 microseconds)
  state.counters["per_row"] = benchmark::Counter(
      static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SubreportOverManyPages)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
