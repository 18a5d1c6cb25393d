// Starting the executable and dispatching a job that prints nothing (a layout record without a
// row): process start, trace, run settings, settings database, company connection, sector mode
// and layout query. Reports the CPU time of the child processes per run beside the wall time.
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

void BM_LaunchJobThatPrintsNothing(benchmark::State& state) {
  qz::test::TempHome home;
  qz::test::CompanyDb db(home.path());
  std::string exe = std::string(QZ_BINARY_DIR) + "/quzprtwn";
  std::string job =
      "PRINT|QUZ|NOSUCHLAYOUT|QUZ|11|QUZ|0|QUZ||QUZ|1|QUZ|PRINTER|QUZ||QUZ||QUZ|"
      "OPERATOR|QUZ|" +
      db.connectionString() + "|QUZ||QUZ||QUZ|0";
  std::vector<std::string> env = {"QUZPRTWN_HOME=" + home.path(), "QUZPRTWN_UNATTENDED=1"};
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
BENCHMARK(BM_LaunchJobThatPrintsNothing)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
