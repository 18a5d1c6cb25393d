// A 100-page report (one table, 3,000 rows, 8 columns) laid out and written as PDF; the same
// pages, laid out once, written as a spreadsheet and as a word-processor file.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>
#include <vector>

#include "db/recordset.h"
#include "report/report.h"
#include "support/fixture.h"

namespace {

// This order sets the table's field order, the left-to-right column order in the band and the
// recordset's column names.
constexpr const char* kColumns[] = {"sno", "code", "name", "batch", "qty", "rate", "tax", "amount"};

// Eight columns across an A4 page; 30 rows of 470 twips fill a page between header and footer.
std::string ListLayout() {
  std::string xml = R"(<report format="quzprtwn-layout" version="1">
  <page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>
  <table name="lines">)";
  for (const char* c : kColumns) xml += std::string("<field name=\"") + c + "\"/>";
  xml += R"(</table>
  <total name="sum" field="{lines.amount}"/>
  <section kind="page-header" height="600">
    <text left="0" top="0" width="10466" height="400" size="14" bold="1" align="center">Stock list</text>
  </section>
  <section kind="details" height="470">)";
  // Each column's left edge moves 1300 twips, a 1250-twip field plus a 50-twip gap. The eighth
  // column starts at 9100 and ends at 10350, inside the 10466-twip title width.
  long x = 0;
  for (const char* c : kColumns) {
    // The four numeric columns are written with format 0.00, right-aligned; the others are plain
    // text.
    bool number = std::string(c) == "qty" || std::string(c) == "rate" || std::string(c) == "tax" ||
                  std::string(c) == "amount";
    xml += "<field left=\"" + std::to_string(x) + "\" top=\"0\" width=\"1250\" height=\"300\"" +
           (number ? std::string(" format=\"0.00\" align=\"right\"") : std::string()) + ">{lines." + c + "}</field>";
    x += 1300;
  }
  xml += R"(</section>
  <section kind="page-footer" height="400">
    <field left="0" top="0" width="3000" height="300">PageNofM</field>
    <field left="8000" top="0" width="2400" height="300" format="0.00" align="right">{#sum}</field>
  </section>
</report>)";
  return xml;
}

qz::db::Recordset Rows() {
  std::vector<std::vector<qz::Value>> rows;
  // Amount is qty times rate. For i = 1, qty is 1.5 and rate is 13.75, so amount is 20.625.
  for (int i = 1; i <= 3000; ++i)
    rows.push_back({qz::Value(i), qz::Value("P" + std::to_string(10000 + i)), qz::Value("Product number " + std::to_string(i)),
                    qz::Value("B" + std::to_string(i % 97)), qz::Value(i % 13 + 0.5), qz::Value(12.75 + i % 7),
                    qz::Value(5.0), qz::Value((i % 13 + 0.5) * (12.75 + i % 7))});
  return qz::db::Recordset(std::vector<std::string>(std::begin(kColumns), std::end(kColumns)), std::move(rows));
}

void BM_HundredPagesToPdf(benchmark::State& state) {
  qz::test::TempHome home;
  auto rows = Rows();
  std::string xml = ListLayout();
  int pages = 0;
  for (auto _ : state) {
    // Parsing, binding, layout and the PDF write all sit inside the loop, so each iteration times
    // the whole path.
    auto r = qz::report::Report::fromXml(xml);
    r->table(1).bind(rows);
    r->exportTo(qz::report::ExportFormat::Pdf, home.file("list.pdf"));
    pages = r->pageCount();
  }
  // ru_maxrss is the peak for the whole process so far, in kilobytes on Linux, hence the division
  // by 1024 for MB.
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  state.counters["pages"] = pages;
  state.counters["peak_MB"] = ru.ru_maxrss / 1024.0;
}
// A fixed five iterations bound the run time of this heavy benchmark.
BENCHMARK(BM_HundredPagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

// The export alone: the cell grid of the pages and the file (argument: the export format code).
void BM_HundredPagesExported(benchmark::State& state) {
  qz::test::TempHome home;
  auto rows = Rows();
  auto r = qz::report::Report::fromXml(ListLayout());
  r->table(1).bind(rows);
  // The argument is the enum value cast to int at registration and cast back here.
  const auto format = static_cast<qz::report::ExportFormat>(state.range(0));
  // Taken before the timed loop, so the loop repeats only exportTo on the same report, overwriting
  // list.out each time.
  const int pages = r->pageCount();
  for (auto _ : state) r->exportTo(format, home.file("list.out"));
  state.counters["pages"] = pages;
}
BENCHMARK(BM_HundredPagesExported)
    ->Arg(static_cast<int>(qz::report::ExportFormat::Excel))
    ->Arg(static_cast<int>(qz::report::ExportFormat::Word))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
