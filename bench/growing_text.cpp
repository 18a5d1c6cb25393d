// One purchase line whose product name is a long growing text, laid out into pages: the cost per
// page of cutting a text that runs over hundreds of pages. Each shape is near the 65,536
// characters an object keeps: 30,000 short lines, lines of a product list, words that wrap at the
// object's width, words at a wrap of one twip (a word per line), a justified text, and words as
// one row of a block of rows, at the object's width and at one twip. The time per
// page stays level whatever the text's length when a cut costs what lies on its page.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "db/recordset.h"
#include "report/document.h"
#include "report/report.h"
#include "support/fixture.h"

namespace {

// A purchase's lines as the stock purchase layout prints them (A4 across, the heading of the
// document on every page): the product's name grows and wraps in its column; the page footer
// counts the pages.
std::string Layout(const std::string& width, const std::string& align) {
  return R"(<report format="quzprtwn-layout" version="1" title="Purchase">
  <page paper="9" orientation="2" top="567" bottom="567" left="567" right="567"/>
  <table name="line"><field name="pname"/><field name="qty"/></table>
  <section kind="page-header" height="3440">
    <text name="Title" left="0" top="0" width="6000" height="300">Purchase P-1</text>
  </section>
  <section kind="details" height="260">
    <field name="LProduct" left="330" top="0" width=")" + width + R"(" height="250" size="6.5" wrap="1" grow="1")" + align + R"(>{line.pname}</field>
    <field name="LQty" left="4954" top="0" width="650" height="250" size="6.5" align="right">{line.qty}</field>
  </section>
  <section kind="page-footer" height="300">
    <field name="PageNo" left="0" top="0" width="3000" height="250" size="8">PageNofM</field>
  </section>
</report>)";
}

// `count` copies of `piece` cut to `limit` bytes.
std::string Repeated(const std::string& piece, size_t count, size_t limit = 100000) {
  std::string out;
  for (size_t i = 0; i < count && out.size() < limit; ++i) out += piece;
  out.resize(std::min(out.size(), limit));
  return out;
}

struct Shape {
  const char* name;
  std::string text;
  std::string width;
  std::string align;
};

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"30000 short lines", Repeated("x\n", 30000), "2474", ""},
      {"100 KB of lines", Repeated("Paracetamol 500mg Tab\n", 5000), "2474", ""},
      {"100 KB of words", Repeated("Paracetamol tablets ", 5000), "2474", ""},
      {"words at a 1-twip wrap", Repeated("Paracetamol tablets ", 5000), "1", ""},
      {"justified words", Repeated("Paracetamol tablets ", 5000), "2474", R"( align="justify")"},
      // The name as the row of a block (a bill number of the bills adjusted), breaking between
      // its lines where no page holds it whole.
      {"a block row of words", Repeated("Paracetamol tablets ", 5000), "2474", R"( block="bills")"},
      {"a block row at a 1-twip wrap", Repeated("Paracetamol tablets ", 5000), "1", R"( block="bills")"},
  };
  return shapes;
}

void BM_GrowingText(benchmark::State& state) {
  qz::test::TempHome home;
  const Shape& shape = Shapes()[static_cast<size_t>(state.range(0))];
  state.SetLabel(shape.name);
  const qz::db::Recordset lines({"pname", "qty"}, {{qz::Value(shape.text), qz::Value(5)}});
  int pages = 0;
  for (auto _ : state) {
    auto r = qz::report::Report::fromXml(Layout(shape.width, shape.align), "growing.rpt");
    r->table(1).bind(lines);
    auto laid = r->render();
    pages = laid->pageCount();
    benchmark::DoNotOptimize(laid);
  }
  state.counters["pages"] = pages;
  // seconds per page (printed with its SI prefix: "2m" is 2 milliseconds)
  state.counters["per_page"] = benchmark::Counter(
      static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GrowingText)->DenseRange(0, 6)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
