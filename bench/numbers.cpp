// Numbers to text, as a report writes them: CStr and Str, the amount mask "########0.00", a mask
// of the grammar ("#,##0.00") and rounding to paise, each over 1,000 amounts (time per number).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "base/convert.h"

namespace {

const std::vector<double>& Amounts() {
  static const std::vector<double> v = [] {
    std::vector<double> out;
    uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 1000; ++i) {
      x ^= x << 13, x ^= x >> 7, x ^= x << 17;
      out.push_back(static_cast<double>(x % 10000000) / 100.0 * ((x >> 60) & 1 ? -1 : 1));
    }
    return out;
  }();
  return v;
}

template <class F>
void Each(benchmark::State& state, F f) {
  const std::vector<double>& v = Amounts();
  for (auto _ : state)
    for (double d : v) benchmark::DoNotOptimize(f(d));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(v.size()));
}

void BM_CStr(benchmark::State& state) { Each(state, [](double d) { return qz::CStr(d); }); }
BENCHMARK(BM_CStr);

void BM_Str(benchmark::State& state) { Each(state, [](double d) { return qz::Str(d); }); }
BENCHMARK(BM_Str);

void BM_FormatAmountMask(benchmark::State& state) {
  Each(state, [](double d) { return qz::Format(d, "########0.00"); });
}
BENCHMARK(BM_FormatAmountMask);

void BM_FormatGroupedMask(benchmark::State& state) {
  Each(state, [](double d) { return qz::Format(d, "#,##0.00"); });
}
BENCHMARK(BM_FormatGroupedMask);

void BM_RoundToPaise(benchmark::State& state) {
  Each(state, [](double d) { return qz::RoundHalfAway(d * 1.18, 2); });
}
BENCHMARK(BM_RoundToPaise);

}  // namespace

BENCHMARK_MAIN();
