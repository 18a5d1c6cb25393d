// A CUPS scheduler of the test program's own, for print tests: its own configuration folder,
// spool and socket, started on first use (cupsd -f) and stopped when the program ends. Nothing
// of the machine's own print system is used or changed.
//
// Its queues are raw queues that print to /dev/null; the scheduler keeps every document it
// receives in its spool (PreserveJobFiles), so that a test reads back exactly what a job handed
// over:
// - kKeep accepts and prints: the default queue;
// - kRefuse does not accept jobs (cupsreject);
// - kStopped accepts jobs and holds them (cupsdisable).
//
// Get() also points the test process at the scheduler (CUPS_SERVER), so that prints made in the
// process and the jobs it starts with its environment reach it; env() is that setting for a job
// started with an environment of its own.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/skip.h"

namespace qz::test {

class PrintSystem {
 public:
  static constexpr const char* kKeep = "keep";
  static constexpr const char* kRefuse = "refuse";
  static constexpr const char* kStopped = "stopped";

  // The scheduler of this program, started on first call; null where it cannot run here, with
  // the reason in `why` (cupsd missing: a test skips, or fails in CI).
  static PrintSystem* Get(std::string& why);

  const std::string& socket() const { return socket_; }
  std::string env() const { return "CUPS_SERVER=" + socket_; }

  // A job the scheduler took, with the document it received.
  struct Job {
    int id = 0;
    std::string queue;
    std::string title;
    std::string document;  // path of the spooled document
    bool held = false;     // pending on a stopped queue
  };
  // The jobs taken after the job `after` (0: all), in the order taken.
  std::vector<Job> jobsAfter(int after) const;
  // The id of the last job taken (0: none yet).
  int lastJob() const;

  ~PrintSystem();
  PrintSystem(const PrintSystem&) = delete;
  PrintSystem& operator=(const PrintSystem&) = delete;

 private:
  PrintSystem() = default;
  std::string start();
  std::string folder_, socket_;
  pid_t pid_ = -1;
};

// Points the test process at the scheduler address `address` ("host:port" or a socket path:
// CUPS_SERVER and libcups' own setting, so that prints made in the process and the jobs it
// starts go there) for the life of the object; then back to what was set before.
class SchedulerAddress {
 public:
  explicit SchedulerAddress(const std::string& address);
  ~SchedulerAddress();
  SchedulerAddress(const SchedulerAddress&) = delete;
  SchedulerAddress& operator=(const SchedulerAddress&) = delete;

  // "127.0.0.1:<port>" of a port that nothing listens on: one the system gave and was closed.
  static std::string NobodyListening();

 private:
  bool had_ = false;
  std::string old_;
};

}  // namespace qz::test

// Declares `var`, the scheduler of the program, or leaves the test: skipped where cupsd cannot
// run here, failed in CI (support/skip.h).
#define QZ_PRINT_SYSTEM(var)                                                  \
  std::string var##Why;                                                       \
  ::qz::test::PrintSystem* var = ::qz::test::PrintSystem::Get(var##Why);      \
  if (!var) QZ_SKIP_UNLESS_CI("Print test skipped: no CUPS scheduler: " << var##Why)
