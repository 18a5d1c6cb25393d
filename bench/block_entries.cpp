// A block of rows of many entries laid out into pages: one block field of one-character entries,
// and two columns of them side by side (the bills adjusted of a party with years of bills), from
// 1,000 to 40,000 entries; and one block field of bill numbers through a formula (a tidied bill
// number), at 10,000, 40,000 and 100,000 entries. The time per entry stays level as the entries grow when laying out a
// row and cutting a page cost what the row and the page hold. The peak memory of a run is read
// with GNU time on one size at a time (--benchmark_filter=BM_OneColumn/20000). The counter
// "printed" is the number of the block's rows that reached the pages: every entry.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/convert.h"
#include "base/text.h"
#include "db/recordset.h"
#include "report/document.h"
#include "report/report.h"
#include "support/bill_block.h"
#include "support/fixture.h"

namespace {

using qz::test::BillBlockLayout;

// `entries` one-character entries, one a line.
std::string Entries(long entries, char c) {
  return qz::test::BillEntries(entries, [c](long) { return std::string(1, c); });
}

void LayOut(benchmark::State& state, int columns) {
  qz::test::TempHome home;
  const long entries = state.range(0);
  const qz::db::Recordset doc({"bills", "amounts"}, {{qz::Value(Entries(entries, 'b')), qz::Value(Entries(entries, '7'))}});
  int pages = 0;
  long printed = 0;
  for (auto _ : state) {
    auto r = qz::report::Report::fromXml(BillBlockLayout(columns), "bills.rpt");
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
    auto r = qz::report::Report::fromXml(BillBlockLayout(2), "bills.rpt");
    r->table(1).bind(doc);
    r->exportTo(kFormats[state.range(0)], home.file("bills.out"));
  }
  state.counters["per_entry"] = benchmark::Counter(
      static_cast<double>(entries), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The bill numbers "K-00000" and on, as the block's field, its source: the field itself (0),
// Replace({doc.bills},"K","k") (1) and {doc.bills} & "" (2). The counter "printed" is the number
// of rows that reached the pages, "last" the number of the last one printed (from 0).
void BM_ThroughAFormula(benchmark::State& state) {
  constexpr const char* kSources[] = {"{doc.bills}", "Replace({doc.bills},\"K\",\"k\")", "{doc.bills} &amp; \"\""};
  constexpr const char* kNames[] = {"field", "Replace", "& \"\""};
  qz::test::TempHome home;
  const long entries = state.range(1);
  state.SetLabel(kNames[state.range(0)]);
  const std::string layout = qz::Replace(BillBlockLayout(1), "{doc.bills}", kSources[state.range(0)]);
  const std::string bills = qz::test::BillEntries(entries, [](long i) {
    const std::string digits = std::to_string(i);
    return "K-" + std::string(5 - std::min<size_t>(5, digits.size()), '0') + digits;
  });
  const qz::db::Recordset doc({"bills", "amounts"}, {{qz::Value(bills), qz::Value()}});
  long printed = 0;
  std::string last;
  for (auto _ : state) {
    auto r = qz::report::Report::fromXml(layout, "bills.rpt");
    r->table(1).bind(doc);
    auto laid = r->render();
    printed = 0;
    for (const qz::report::Page& page : laid->pages())
      for (const qz::report::PlacedItem& it : page.items)
        if (it.name == "Bill" && it.blockRow >= 0) {
          ++printed;
          last = it.text;
        }
    benchmark::DoNotOptimize(laid);
  }
  state.counters["printed"] = static_cast<double>(printed);
  state.counters["last"] = last.size() > 2 ? qz::Val(last.substr(2)) : -1;
  state.counters["per_entry"] = benchmark::Counter(
      static_cast<double>(entries), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_OneColumn)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(30000)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoColumns)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(30000)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoColumnsExported)
    ->ArgsProduct({{0, 1, 2, 3}, {1000, 10000, 40000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThroughAFormula)
    ->ArgsProduct({{0, 1, 2}, {10000, 40000, 100000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
