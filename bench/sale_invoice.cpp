// The sale invoice to PDF, whole process: the executable started on a job for one invoice of 200
// lines, and for batches of 10, 25 and 50 invoices of 10 lines (the time per invoice should stay
// flat as the batch grows).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fixture.h"

extern char** environ;

namespace {

struct InvoiceHome {
  qz::test::TempHome home;
  qz::test::CompanyDb db{home.path()};
  InvoiceHome(int invoices, int lines) {
    db.exec(qz::test::ReadFile(qz::test::SourcePath("demo/demo.sql")));
    std::filesystem::create_directories(home.file("reports"));
    std::filesystem::copy_file(qz::test::SourcePath("layouts/VY_SaleInvoicePreview.rpt"),
                               home.file("reports/VY_SaleInvoicePreview.rpt"));
    qz::test::MakeLocalDb(home.path(), home.file("reports") + "/");
    std::string sql = "begin;";
    for (int i = 1; i <= invoices; ++i) {
      const std::string no = "'B-" + std::to_string(i) + "'";
      sql += "insert into sale(invno,pcode,invdate,type,printcopy,total) values (" + no +
             ",101,'2026-12-10','SALE',0,1000);";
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
    for (int i = 1; i <= invoices; ++i) s += (i > 1 ? "," : "") + std::string("B-") + std::to_string(i);
    return s;
  }
  void run(const std::string& numbers) {
    const std::vector<std::string> items = {"PRINT", "SALE INVOICE", numbers, "0", "", "1", "PDF",
                                            "", "", "ADMIN", db.connectionString(), "", "", "0"};
    std::string job;
    for (size_t i = 0; i < items.size(); ++i) job += (i ? "|QUZ|" : "") + items[i];
    std::string exe = std::string(QZ_BINARY_DIR) + "/quzprtwn";
    std::vector<std::string> env = {"QUZPRTWN_HOME=" + home.path(), "QUZPRTWN_UNATTENDED=1",
                                    "QT_QPA_PLATFORM=offscreen"};
    std::vector<char*> argv = {exe.data(), job.data(), nullptr}, envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, home.path().c_str());
    pid_t pid = 0;
    posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
  }
};

void BM_Invoice200LinesToPdf(benchmark::State& state) {
  InvoiceHome h(1, 200);
  for (auto _ : state) h.run("B-1");
}
BENCHMARK(BM_Invoice200LinesToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InvoiceBatchToPdf(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  InvoiceHome h(n, 10);
  const std::string numbers = h.numbers(n);
  for (auto _ : state) h.run(numbers);
  // Seconds per invoice.
  state.counters["per_invoice"] = benchmark::Counter(
      static_cast<double>(n),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InvoiceBatchToPdf)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
