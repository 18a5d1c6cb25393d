// A report job run inside the test process, for calling the report routines directly.
#pragma once

#include <filesystem>
#include <memory>

#include "app/job.h"
#include "desktop/desktop.h"
#include "support/fixture.h"

namespace qz::test {

// The job of a home: the home as program folder, its company database, the home's "reports"
// folder as report folder and an unattended desktop over it. While it lives the home is the
// current folder.
struct InProcessJob {
  InProcessJob(const TempHome& home, const CompanyDb& db)
      : desk(desktop::MakeUnattendedDesktop({"ADMIN", "", home.file("reports"), ""})),
        oldCwd(std::filesystem::current_path()) {
    job.ProgramFolder = home.path();
    job.CompanyConnString = db.connectionString();
    job.ReportFolder = home.file("reports");
    job.desktopProvider = [this]() -> desktop::Desktop& { return *desk; };
    std::filesystem::current_path(home.path());
  }
  ~InProcessJob() { std::filesystem::current_path(oldCwd); }
  InProcessJob(const InProcessJob&) = delete;
  InProcessJob& operator=(const InProcessJob&) = delete;

  std::unique_ptr<desktop::Desktop> desk;
  std::filesystem::path oldCwd;
  app::Job job;
};

}  // namespace qz::test
