// The template keyword resolver: one keyword is one hash look-up in the catalogue (per link),
// plus at most the one statement its kind runs; a 60-item template of one family resolves in
// well under a millisecond.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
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
  text::TextRow sale, purchase, money, sample;
  text::KeywordServices services;

  Bench() {
    db::ConnectionPtr conn = company.connPtr();
    company.exec(
        "insert into company (name, yearfrom) values ('Shree', '2100-04-01');"
        "insert into parameter (saledefpcode) values (0);"
        "insert into district (districtno, districtname) values (5, 'Thane');"
        "insert into msr (msrno, msrname) values (3, 'Anil');"
        "insert into party (pcode, pname, partydistrict, msrno) values (20, 'Ramesh', 5, 3);"
        "insert into party (pcode, pname) values (30, 'Cash');"
        "insert into partydetail (pcode, destination, ECC) values (20, 'Kalyan', 'E1');"
        "insert into sale (invno, pcode, gross, SalesPersonno, Doctorno, printcopy) "
        "values ('S-1', 20, 1234.56, 30, 99, 9);"
        "insert into purchase (sno, pcode, Gross, total, adjustment) "
        "values ('P-1', 20, 1375.75, 1250, 50);"
        "insert into purchasedetail (sno, qtybilled, qtyfree, MRP) values ('P-1', 10, 2, 12.5);"
        "insert into money (mno, mop, SalesPersonNo) values ('M-1', 'H', 30);"
        "insert into moneydetail (mno, pcode, acctype, dramount, cramount, mdate) "
        "values ('M-1', 30, 'Dr', 100, 0, '2024-06-10'), ('M-1', 20, 'Cr', 0, 100, '2024-06-10');"
        "insert into Sample (invno, pcode, gross) values ('SM-1', 20, 1234.5);"
        "insert into sampledetail (invno, quantity, freequantity, repqty, discount) "
        "values ('SM-1', 10, 2, 0, 5);");
    ctx.openCompanyAndParameter();
    ctx.openPartyRow(Value(20));
    sale.open(*conn, "select * from sale where invno=?", {Value("S-1")}, "sale");
    purchase.open(*conn, "select * from purchase where sno=?", {Value("P-1")}, "purchase");
    money.open(*conn, "select * from money where mno=?", {Value("M-1")}, "money");
    sample.open(*conn, "select * from Sample where invno=?", {Value("SM-1")}, "sample");
  }

  // A template of `count` items: the family's keywords in catalogue order, then plain text.
  static std::vector<std::string> Template(text::KeywordFamily family, size_t count) {
    std::vector<std::string> items;
    for (const auto& e : text::FamilyKeywords(family)) {
      if (items.size() == count) break;
      items.emplace_back(e.keyword);
    }
    while (items.size() < count) items.emplace_back("Thank you, visit again");
    return items;
  }

  void Resolve(const std::vector<std::string>& items, const text::TextRow& doc) {
    for (const auto& k : items)
      benchmark::DoNotOptimize(text::ResolveTemplateKeyword(k, 40, doc, ctx, services));
  }
};

Bench& TheBench() {
  static Bench b;
  return b;
}

// The catalogue look-up alone: upper-casing and one hash look-up.
void BM_FindKeyword(benchmark::State& state) {
  const std::string keyword = "purchase->mrptotalvalue";
  for (auto _ : state) benchmark::DoNotOptimize(text::FindKeyword(UCase(keyword)));
}
BENCHMARK(BM_FindKeyword)->Unit(benchmark::kMicrosecond);

// A column of the document row, answered by the first link.
void BM_ColumnKeywordOfTheFirstLink(benchmark::State& state) {
  Bench& b = TheBench();
  for (auto _ : state)
    benchmark::DoNotOptimize(text::ResolveTemplateKeyword("sale->gross", 40, b.sale, b.ctx, b.services));
}
BENCHMARK(BM_ColumnKeywordOfTheFirstLink)->Unit(benchmark::kMicrosecond);

// A column of the document row, answered by the later links after the first link's miss.
void BM_ColumnKeywordOfALaterLink(benchmark::State& state) {
  Bench& b = TheBench();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        text::ResolveTemplateKeyword("purchase->gross", 40, b.purchase, b.ctx, b.services));
}
BENCHMARK(BM_ColumnKeywordOfALaterLink)->Unit(benchmark::kMicrosecond);

// A keyword that runs its one statement (a sum over the document's lines).
void BM_StatementKeyword(benchmark::State& state) {
  Bench& b = TheBench();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        text::ResolveTemplateKeyword("PURCHASE->MRPVALUE", 40, b.purchase, b.ctx, b.services));
}
BENCHMARK(BM_StatementKeyword)->Unit(benchmark::kMicrosecond);

// 60-item templates of one family each: every keyword of the family in catalogue order (with
// their statements), the rest plain text.
void BM_SixtyItemTemplate(benchmark::State& state, text::KeywordFamily family,
                          text::TextRow Bench::*document) {
  Bench& b = TheBench();
  const auto items = Bench::Template(family, 60);
  for (auto _ : state) b.Resolve(items, b.*document);
}
BENCHMARK_CAPTURE(BM_SixtyItemTemplate, Sale, text::KeywordFamily::Sale, &Bench::sale)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SixtyItemTemplate, Purchase, text::KeywordFamily::Purchase, &Bench::purchase)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SixtyItemTemplate, MoneyReceipt, text::KeywordFamily::Money, &Bench::money)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SixtyItemTemplate, Sample, text::KeywordFamily::Sample, &Bench::sample)
    ->Unit(benchmark::kMicrosecond);

// The same inside the transaction in which a printer refills its tax lines and prints the
// document: SQLite then takes its file lock once, not once per statement.
void BM_StatementKeywordInTheDocumentsTransaction(benchmark::State& state) {
  Bench& b = TheBench();
  db::Transaction t(*b.ctx.company);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        text::ResolveTemplateKeyword("PURCHASE->MRPVALUE", 40, b.purchase, b.ctx, b.services));
}
BENCHMARK(BM_StatementKeywordInTheDocumentsTransaction)->Unit(benchmark::kMicrosecond);

void BM_SixtyItemMoneyReceiptTemplateInTheDocumentsTransaction(benchmark::State& state) {
  Bench& b = TheBench();
  static const auto items = Bench::Template(text::KeywordFamily::Money, 60);
  db::Transaction t(*b.ctx.company);
  for (auto _ : state) b.Resolve(items, b.money);
}
BENCHMARK(BM_SixtyItemMoneyReceiptTemplateInTheDocumentsTransaction)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
