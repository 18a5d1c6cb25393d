// Starting the executable and dispatching a job, per run: the CPU time of the child processes
// beside the wall time.
// - A layout record without a row: process start, trace, run settings, settings database,
//   company connection, sector mode and layout query. Prints nothing; Qt is never loaded.
// - A text document kind that is not recognised: the same start, then "printconf.txt".
// - A grid report: the same start, then the Windows module (report engine, desktop, Qt) is
//   loaded and the report routine called.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "support/fixture.h"

extern char** environ;

namespace {

double ChildCpuSeconds() {
  rusage ru{};
  getrusage(RUSAGE_CHILDREN, &ru);
  return ru.ru_utime.tv_sec + ru.ru_stime.tv_sec +
         (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

// The job text on a company database: `head` is the job's first item and `items` leads into
// items 1 to 8 (each after its separator); the user, connection, printer and forMail follow.
std::string JobText(const std::string& head, const std::string& items,
                    const std::string& connection) {
  return head + items + "|QUZ|OPERATOR|QUZ|" + connection + "|QUZ||QUZ||QUZ|0";
}

void BM_Launch(benchmark::State& state, std::string head, std::string items) {
  qz::test::TempHome home;
  qz::test::CompanyDb db(home.path());
  std::string exe = std::string(QZ_BINARY_DIR) + "/quzprtwn";
  std::string job = JobText(head, items, db.connectionString());
  std::vector<std::string> env = {"QUZPRTWN_HOME=" + home.path(), "QUZPRTWN_UNATTENDED=1",
                                  "QT_QPA_PLATFORM=offscreen"};
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<char*> argv = {exe.data(), job.data(), nullptr};
  double cpu0 = ChildCpuSeconds();
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
      state.SkipWithError("cannot start the executable");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
  }
  state.counters["cpu_ms_per_run"] =
      benchmark::Counter((ChildCpuSeconds() - cpu0) * 1000.0 / state.iterations());
}
BENCHMARK_CAPTURE(BM_Launch, layout_without_row, std::string("PRINT|QUZ|NOSUCHLAYOUT"),
                  std::string("|QUZ|11|QUZ|0|QUZ||QUZ|1|QUZ|PRINTER|QUZ||QUZ|"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);
BENCHMARK_CAPTURE(BM_Launch, unknown_text_kind,
                  std::string("DOSP_PREVIEW@NOSUCHKIND@1@NOSUCHKIND@1@sale@saledetail@x.txt@"),
                  std::string("|QUZ||QUZ||QUZ||QUZ||QUZ||QUZ||QUZ||QUZ|"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);
BENCHMARK_CAPTURE(BM_Launch, grid_report_loads_module, std::string("GRID_PREVIEW@grid.rpt@Grid"),
                  std::string("|QUZ||QUZ||QUZ||QUZ||QUZ||QUZ||QUZ||QUZ|"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
