// A block of rows of many entries laid out into pages: one block field of one-character entries,
// and two columns of them side by side (the bills adjusted of a party with years of bills), from
// 1,000 to 40,000 entries. The time per entry stays level as the entries grow when laying out a
// row and cutting a page cost what the row and the page hold. The peak memory of a run is read
// with GNU time on one size at a time (--benchmark_filter=BM_OneColumn/20000). The counter
// "printed" is the number of the block's rows that reached the pages: every entry.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "db/recordset.h"
#include "report/document.h"
#include "report/report.h"
#include "support/fixture.h"

namespace {

// One document whose details band holds the block under its column headings, a total under it,
// and the page number in the page footer.
std::string Layout(int columns) {
  std::string fields = R"(
    <text name="HBill" left="0" top="0" width="2000" height="250" bold="1" block="bills" block-heading="1">Bill</text>
    <field name="Bill" left="0" top="250" width="2000" height="250" wrap="1" grow="1" block="bills">{doc.bills}</field>)";
  if (columns > 1)
    fields += R"(
    <text name="HAmount" left="2200" top="0" width="2000" height="250" bold="1" align="right" block="bills" block-heading="1">Amount</text>
    <field name="Amount" left="2200" top="250" width="2000" height="250" align="right" wrap="1" grow="1" block="bills">{doc.amounts}</field>)";
  return R"(<report format="quzprtwn-layout" version="1" title="Bills">
  <page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>
  <table name="doc"><field name="bills"/><field name="amounts"/></table>
  <section kind="page-header" height="400">
    <text name="Title" left="0" top="0" width="6000" height="300">Bills adjusted</text>
  </section>
  <section kind="details" height="800" keep-together="0">)" +
         fields + R"(
    <text name="Total" left="0" top="550" width="2000" height="250" block="bills" block-total="1">Total</text>
  </section>
  <section kind="page-footer" height="300">
    <field name="PageNo" left="0" top="0" width="3000" height="250" size="8">PageNofM</field>
  </section>
</report>)";
}

// `entries` one-character entries, one a line.
std::string Entries(long entries, char c) {
  std::string out;
  for (long i = 0; i < entries; ++i) {
    out += c;
    out += '\n';
  }
  return out;
}

void LayOut(benchmark::State& state, int columns) {
  qz::test::TempHome home;
  const long entries = state.range(0);
  const qz::db::Recordset doc({"bills", "amounts"}, {{qz::Value(Entries(entries, 'b')), qz::Value(Entries(entries, '7'))}});
  int pages = 0;
  long printed = 0;
  for (auto _ : state) {
    auto r = qz::report::Report::fromXml(Layout(columns), "bills.rpt");
    r->table(1).bind(doc);
    auto laid = r->render();
    pages = laid->pageCount();
    printed = 0;
    for (const qz::report::Page& page : laid->pages())
      for (const qz::report::PlacedItem& it : page.items) printed += it.name == "Bill" && it.blockRow >= 0;
    benchmark::DoNotOptimize(laid);
  }
  state.counters["pages"] = pages;
  state.counters["printed"] = static_cast<double>(printed);
  // seconds per entry (printed with its SI prefix: "30u" is 30 microseconds)
  state.counters["per_entry"] = benchmark::Counter(
      static_cast<double>(entries), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_OneColumn(benchmark::State& state) { LayOut(state, 1); }
void BM_TwoColumns(benchmark::State& state) { LayOut(state, 2); }

// The two columns laid out and exported: to PDF (0), text (1), the spreadsheet (2) and the word
// processor (3).
void BM_TwoColumnsExported(benchmark::State& state) {
  using qz::report::ExportFormat;
  constexpr ExportFormat kFormats[] = {ExportFormat::Pdf, ExportFormat::Text, ExportFormat::Excel, ExportFormat::Word};
  constexpr const char* kNames[] = {"PDF", "text", "spreadsheet", "word processor"};
  qz::test::TempHome home;
  const long entries = state.range(1);
  state.SetLabel(kNames[state.range(0)]);
  const qz::db::Recordset doc({"bills", "amounts"}, {{qz::Value(Entries(entries, 'b')), qz::Value(Entries(entries, '7'))}});
  for (auto _ : state) {
    auto r = qz::report::Report::fromXml(Layout(2), "bills.rpt");
    r->table(1).bind(doc);
    r->exportTo(kFormats[state.range(0)], home.file("bills.out"));
  }
  state.counters["per_entry"] = benchmark::Counter(
      static_cast<double>(entries), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_OneColumn)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(30000)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoColumns)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(30000)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoColumnsExported)
    ->ArgsProduct({{0, 1, 2, 3}, {1000, 10000, 40000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
