// Resolving a 60-item header template of a sale whose lookups find nothing: each keyword is one
// table look-up plus at most the statements its kind runs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/connection.h"
#include "support/fixture.h"
#include "text/keywords/catalogue.h"
#include "text/keywords/resolver.h"

namespace {

using namespace qz;

// A fresh program folder for the bench database.
std::string BenchFolder() {
  std::string folder =
      (std::filesystem::temp_directory_path() / "quzprtwn-bench-keywords").string();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  setenv("QUZPRTWN_HOME", folder.c_str(), 1);
  return folder;
}

struct Bench {
  std::string folder = BenchFolder();
  test::CompanyDb company{folder};
  text::TextContext ctx{company.connPtr()};
  text::TextRow doc;
  text::KeywordServices services;
  std::vector<std::string> items;

  Bench() {
    db::ConnectionPtr conn = company.connPtr();
    conn->execute("insert into company (name, yearfrom) values ('Shree', '2100-04-01')");
    conn->execute("insert into parameter (saledefpcode) values (0)");
    conn->execute("insert into party (pcode, pname) values (20, 'Ramesh')");
    conn->execute("insert into sale (invno, pcode, gross, SalesPersonno, Doctorno, printcopy) "
                  "values ('S-1', 20, 1234.56, 99, 99, 9)");
    ctx.openCompanyAndParameter();
    ctx.openPartyRow(Value(20));
    doc.open(*conn, "select * from sale where invno=?", {Value("S-1")}, "sale");
    // 60 items: the sale family in catalogue order, lookups among them, then plain text.
    for (const auto& e : text::FamilyKeywords(text::KeywordFamily::Sale)) {
      if (items.size() == 40) break;
      items.emplace_back(e.keyword);
    }
    for (const char* k : {"SALE->PARTYDESTINATION", "SALE->DOCTORNO", "SALE->COPYCOUNT",
                          "SALE->QTY", "SALE->TOTALQTY", "SALE->DISCOUNTAMT", "SALE->SALESPERSON",
                          "SALE->MSR", "SALE->PARTYRANKNAME", "SALE->MARGINTOTSTYLE1",
                          "SALE->CURRENCYRECEIVE", "SALE->SLEGRUPAMT", "INWORDS(SALE->GROSS)",
                          "COMPANY->NAME", "DASH", "SLINE"})
      items.emplace_back(k);
    while (items.size() < 60) items.emplace_back("Thank you, visit again");
  }
};

void BM_SixtyItemTemplateWhoseLookupsFindNothing(benchmark::State& state) {
  static Bench b;
  for (auto _ : state)
    for (const auto& k : b.items)
      benchmark::DoNotOptimize(text::ResolveTemplateKeyword(k, 40, b.doc, b.ctx, b.services));
}
BENCHMARK(BM_SixtyItemTemplateWhoseLookupsFindNothing)->Unit(benchmark::kMicrosecond);

void BM_OneColumnKeyword(benchmark::State& state) {
  static Bench b;
  for (auto _ : state)
    benchmark::DoNotOptimize(text::ResolveTemplateKeyword("sale->gross", 40, b.doc, b.ctx, b.services));
}
BENCHMARK(BM_OneColumnKeyword)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
