// Runs the real executable on a job, in a temporary program folder with a fixture company
// database, and reads back what the job left: its exit status, its trace lines (without the time
// stamp), "printconf.txt".
#pragma once

#include <string>
#include <vector>

#include "support/fixture.h"

namespace qz::test {

// Items of a job joined by "|QUZ|".
std::string JobOf(const std::vector<std::string>& items);

// A Windows-printing job of 14 items: the layout record, the numbers, the copies and the output
// word; the connection string of the home's company database as item 10.
struct WindowsJob {
  std::string recordName = "SALEBILL";
  std::string recno = "11";
  std::string copies = "1";
  std::string device = "PREVIEW";
  std::string transferOutText = "";
  std::string user = "OPERATOR";
  std::string printer = "";
  std::string forMail = "0";
  std::vector<std::string> extra;  // items 14 and on
  std::vector<std::string> items(const std::string& connection) const;
};

class JobHome {
 public:
  JobHome();
  const std::string& path() const { return home_.path(); }
  std::string file(std::string_view name) const { return home_.file(name); }
  CompanyDb& db() { return db_; }
  std::string conn() const { return db_.connectionString(); }

  // Forgets the trace and "printconf.txt" of earlier runs and the layout, company and parameter2
  // rows, so that one home serves a table of cases.
  void reset();

  // Runs another copy of the executable (by default the one of the build folder).
  void useExecutable(std::string path) { exe_ = std::move(path); }

  // Runs the executable with the arguments (each one argument of the process) and the settings
  // `extraEnv` ("NAME=value").
  int run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {});
  int runJob(const std::string& job) { return run({job}); }
  int runWindows(const WindowsJob& job) { return runJob(JobOf(job.items(conn()))); }

  // The trace lines of the runs so far, without the "yyyy-mm-dd hh:nn:ss | " stamp.
  std::vector<std::string> trace() const;
  // The whole trace file as written.
  std::string rawTrace() const { return ReadFile(file("quzprtwn_trace.txt")); }
  // The lines that begin with `prefix`.
  std::vector<std::string> traceStartingWith(std::string_view prefix) const;
  // The routine calls of the runs, as the dispatch traces them ("<routine> called. Args=...").
  std::vector<std::string> routineCalls() const;
  std::string printconf() const { return ReadFile(file("printconf.txt")); }
  bool printconfExists() const;

  // A layout row of distributionparameter; the report file named by it is created in the home.
  void addLayout(const std::string& recordName, int styleCode,
                 const std::string& reportFile = "report.rpt", bool createFile = true);

 private:
  TempHome home_;
  CompanyDb db_;
  std::string exe_ = std::string(QZ_BINARY_DIR) + "/quzprtwn";
};

}  // namespace qz::test
