// The sale invoice to PDF, whole process: the executable started on a job for one invoice of 200
// lines, and for batches of 10, 25 and 50 invoices of 10 lines (the time per invoice should stay
// flat as the batch grows).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "reports/invoice_job_home.h"
#include "support/fixture.h"

namespace {

// Builds invoices 'B-1' to 'B-n', each with the given number of detail lines, in one company
// database.
struct InvoiceHome {
  qz::test::TempHome home;
  // Declared after home so that the directory exists when the database is built from its path.
  qz::test::CompanyDb db{home.path()};
  InvoiceHome(int invoices, int lines) {
    qz::test::PrepareInvoiceHome(home, db);
    std::string sql = "begin;";
    for (int i = 1; i <= invoices; ++i) {
      // The number is quoted for SQL, for example 'B-3'.
      const std::string no = "'B-" + std::to_string(i) + "'";
      sql += "insert into sale(invno,pcode,invdate,type,printcopy,total) values (" + no +
             ",101,'2026-12-10','SALE',0,1000);";
      // The product number cycles 2, 3, 4, 1 across the lines.
      for (int l = 1; l <= lines; ++l)
        sql += "insert into saledetail(invno,recpos,productPos,pno1,batchno,quantity,rate,amount,"
               "discount,discountper,taxper,tax,netamount) values (" +
               no + "," + std::to_string(l) + "," + std::to_string(l) + "," +
               std::to_string(1 + l % 4) + ",'PCM2611',10,25,250,5,2,'GST 12%',29.4,274.4);";
    }
    db.exec(sql + "commit;");
  }
  std::string numbers(int invoices) const {
    std::string s;
    // Joins the numbers with commas and no trailing comma, so numbers(3) is "B-1,B-2,B-3".
    for (int i = 1; i <= invoices; ++i) s += (i > 1 ? "," : "") + std::string("B-") + std::to_string(i);
    return s;
  }
  void run(const std::string& numbers) {
    // The same 14-slot PRINT job used elsewhere. No environment entries are passed to
    // RunInvoiceJob here.
    const std::vector<std::string> items = {"PRINT", "SALE INVOICE", numbers, "0", "", "1", "PDF",
                                            "", "", "ADMIN", db.connectionString(), "", "", "0"};
    qz::test::RunInvoiceJob(home.path(), items);
  }
};

void BM_Invoice200LinesToPdf(benchmark::State& state) {
  // The database is built once per benchmark run, before the timed loop.
  InvoiceHome h(1, 200);
  for (auto _ : state) h.run("B-1");
}
BENCHMARK(BM_Invoice200LinesToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InvoiceBatchToPdf(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // Each batch size gets its own database of n ten-line invoices, built outside the timing.
  InvoiceHome h(n, 10);
  const std::string numbers = h.numbers(n);
  for (auto _ : state) h.run(numbers);
  // Seconds per invoice.
  state.counters["per_invoice"] = benchmark::Counter(
      static_cast<double>(n),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// With kInvert, per_invoice is the iteration time divided by n, so a flat value across 10, 25 and
// 50 means the cost is linear in the batch.
BENCHMARK(BM_InvoiceBatchToPdf)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
