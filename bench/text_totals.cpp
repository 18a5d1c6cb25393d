// The footer totals of one document: every footer keyword over a document of its family with
// 100, 1,000 and 10,000 lines (three products, three tax plans, batch stock, groups and makers).
// The plan rows are read once for the job: the counter plan_reads stays at the number of plans.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "db/connection.h"
#include "support/fixture.h"
#include "text/totals/footer_totals.h"
#include "text/totals/tax_plan.h"

namespace {

using namespace qz;
using figures::DocKind;

// Members are built in declaration order, so the company exists before ctx takes its connection.
struct Bench {
  test::TempHome home;
  test::CompanyDb company{home.path()};
  text::TextContext ctx{company.connPtr()};
  // The header row of each family's document of n lines.
  std::map<std::pair<DocKind, int>, text::TextRow> headers;

  // Parties 101 to 103 are the CGST, SGST and IGST accounts. "GST 5%" is split into two rows of
  // 2.5, and product 3 has no group, maker or stock batch.
  Bench() {
    db::Connection& c = company.conn();
    company.exec(
        "insert into party(pcode,pname,prefby,accounttype) values (101,'CGST',NULL,20),"
        "(102,'SGST',NULL,20),(103,'IGST',NULL,20),(501,'Acme Pharmaceuticals','ACME',1),"
        "(502,'Zed Labs','ZED',1);"
        "insert into taxplanstructure(AccountNo,GSTTYPE) values (101,2),(102,0),(103,1);"
        "insert into "
        "taxplan(taxname,orderby,percent,account,taxonrate,taxonfree,calculateon,taxsur,"
        "afterbefore) values ('GST 5%',1,2.5,101,1,0,2,1,1),('GST 5%',2,2.5,102,1,0,2,1,1),"
        "('MRP 18',1,18,103,3,0,2,1,0),('IGST 12',1,12,103,1,-1,2,1,1);"
        "insert into [group](groupname) values ('TABLETS'),('SYRUP');"
        "insert into product(pno1,pname,groupname,company,noofcase) values "
        "(1,'Paracetamol','TABLETS',501,12),(2,'Syrup','SYRUP',502,-2),(3,'Bandage',NULL,NULL,NULL)"
        ";"
        "insert into stock(pno1,batchno,traderate) values (1,'B1',80),(2,'B2',40);");
    const char* plans[] = {"GST 5%", "MRP 18", "IGST 12"};
    // All five families and three sizes go into one transaction.
    c.begin();
    // Sale, transfer-out and pack are keyed by the text "D" + n, while replace-in and replace-out
    // are keyed by the number n.
    for (int n : {100, 1000, 10000}) {
      const std::string key = "D" + std::to_string(n);
      c.execute("insert into sale(invno) values (?)", {Value(key)});
      c.execute("insert into transferout(invno) values (?)", {Value(key)});
      c.execute("insert into pack(invno) values (?)", {Value(key)});
      c.execute("insert into replacein(creditno) values (?)", {Value(n)});
      c.execute("insert into replaceout(invno) values (?)", {Value(n)});
      for (int i = 0; i < n; ++i) {
        // Worked example for i = 25: product 2, qty 2, free 0, rate 45, mrp 67.5, amount 90,
        // discount 4.5, plan "MRP 18", repqty 1. For i = 0: product 1, qty 1, rate 20, amount 20,
        // plan "GST 5%".
        const int p = i % 3 + 1;
        const double qty = 1 + i % 24, free = i % 5, rate = 20 + i % 80, mrp = rate * 1.5;
        const double amount = qty * rate, discount = amount * 0.05;
        // The parameters follow the column order of the insert below, so one bound line goes into
        // all three detail tables.
        db::Params line = {
            Value(key), Value(i + 1),       Value(p),      Value("B" + std::to_string(p)),
            Value(qty), Value(free),        Value(i % 2),  Value(rate),
            Value(mrp), Value(0.0),         Value(amount), Value(discount),
            Value(5.0), Value(plans[i % 3])};
        for (const char* table : {"saledetail", "transferoutdetail", "packdetail"})
          c.execute(std::string("insert into ") + table +
                        "(invno,recpos,pno1,batchno,quantity,freequantity,repqty,rate,mrp,orgmrp,"
                        "amount,discount,discountper,taxper) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                    line);
        // The replace tables take only the number, position, product, quantities and mrp. None of
        // them carries a rate, amount or tax plan.
        c.execute(
            "insert into replaceindetail(creditno,AutoInc,pno1,quantity,quantityfree,mrp) "
            "values (?,?,?,?,?,?)",
            {Value(n), Value(i + 1), Value(p), Value(qty), Value(free), Value(mrp)});
        c.execute(
            "insert into replaceoutdetail(invno,AutoInc,pno1,quantity,freequantity,mrp) "
            "values (?,?,?,?,?,?)",
            {Value(n), Value(i + 1), Value(p), Value(qty), Value(free), Value(mrp)});
      }
      // Each header row is opened after its lines are written. It is stored under its family and
      // size for the benchmarks to look up.
      headers[{DocKind::Sale, n}].open(c, "select * from sale where invno=?", {Value(key)}, "sale");
      headers[{DocKind::TransferOut, n}].open(c, "select * from transferout where invno=?",
                                              {Value(key)}, "transferout");
      headers[{DocKind::Pack, n}].open(c, "select * from pack where invno=?", {Value(key)}, "pack");
      headers[{DocKind::ReplaceIn, n}].open(c, "select * from replacein where creditno=?",
                                            {Value(n)}, "replacein");
      headers[{DocKind::ReplaceOut, n}].open(c, "select * from replaceout where invno=?",
                                             {Value(n)}, "replaceout");
    }
    c.commit();
  }
};

// Built once on first use and shared by all three benchmarks. They therefore also share ctx and
// its plan-read counter.
Bench& TheBench() {
  static Bench b;
  return b;
}

// Every footer keyword, each over its family's document of n lines.
void BM_AllFooterTotals(benchmark::State& state) {
  Bench& b = TheBench();
  // Running at 100, 1,000 and 10,000 lines with SetComplexityN lets the library fit the time
  // against n. Complexity(oN) fits a linear curve.
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state)
    for (const text::FooterKeyword& k : text::FooterKeywords())
      benchmark::DoNotOptimize(text::RunFooterTotal(k, b.headers[{k.document, n}], b.ctx));
  state.counters["keywords"] = static_cast<double>(text::FooterKeywords().size());
  state.counters["plan_reads"] = static_cast<double>(b.ctx.taxPlans->planReads());
  state.SetComplexityN(n);
}
BENCHMARK(BM_AllFooterTotals)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A footer naming every footer keyword, printed for the 1,000-line sale: the sale's totals run
// over its lines, the other kinds' totals see a sale's footer and print their no-lines text.
void BM_FooterOfAThousandLineSale(benchmark::State& state) {
  // Every keyword is run with the sale row and DocKind::Sale. Only the sale's own keywords run
  // over its 1,000 lines.
  Bench& b = TheBench();
  const text::TextRow& sale = b.headers[{DocKind::Sale, 1000}];
  for (auto _ : state)
    for (const text::FooterKeyword& k : text::FooterKeywords())
      benchmark::DoNotOptimize(text::RunFooterTotal(k, sale, b.ctx, DocKind::Sale));
  state.counters["plan_reads"] = static_cast<double>(b.ctx.taxPlans->planReads());
}
BENCHMARK(BM_FooterOfAThousandLineSale)->Unit(benchmark::kMillisecond);

// The tax pre-pass of a 1,000-line sale into three tax accounts.
void BM_TaxPrePassOfAThousandLines(benchmark::State& state) {
  Bench& b = TheBench();
  // The order of plans matches the seeding, so line i uses the same plan as saledetail row i + 1.
  const char* plans[] = {"GST 5%", "MRP 18", "IGST 12"};
  text::TaxAccountTable accounts;
  // The codes are the three tax accounts seeded as parties 101 to 103.
  accounts.setCodes({"101", "102", "103"});
  for (auto _ : state) {
    // Amounts are zeroed at the start of each iteration, so the totals of earlier iterations do
    // not carry over.
    accounts.zeroAmounts();
    for (int i = 0; i < 1000; ++i) {
      // Rate, mrp, quantity, free and discount use the same formulas as the seeded lines. For
      // example, i = 25 gives rate 45, mrp 67.5, quantity 2, free 0, under "MRP 18".
      const double rate = 20 + i % 80;
      text::PlanLine line{.rate = rate,
                          .mrp = rate * 1.5,
                          .quantity = 1.0 + i % 24,
                          .free = static_cast<double>(i % 5),
                          .discountPer = 5,
                          .taxName = plans[i % 3]};
      text::TaxByTaxPlanAccounts(b.ctx, line, {}, accounts);
    }
    // Passing the taxes buffer to DoNotOptimize keeps the computed amounts from being discarded.
    benchmark::DoNotOptimize(accounts.taxes.data());
  }
}
BENCHMARK(BM_TaxPrePassOfAThousandLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
