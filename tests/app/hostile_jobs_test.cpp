// Hostile and runaway job items, run through the real executable: no item forges a trace line,
// floods the trace or the memory, hangs the job, or is lost without a word.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/job_items.h"
#include "base/trace.h"
#include "run_job.h"

namespace qz::test {
namespace hostile_jobs_test {

// Runs a job with the child's stderr caught in a file.
int RunCatchingStderr(JobHome& home, const std::vector<std::string>& args, std::string& err) {
  const std::string file = home.file("stderr.txt");
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int saved = ::dup(2);
  ::dup2(fd, 2);
  ::close(fd);
  int status = home.run(args);
  ::dup2(saved, 2);
  ::close(saved);
  err = ReadFile(file);
  return status;
}

bool AnyLineStartsWith(const std::vector<std::string>& lines, std::string_view prefix) {
  for (const auto& l : lines)
    if (l.starts_with(prefix)) return true;
  return false;
}

struct HostileItem {
  const char* name;
  // Writes what the case needs into the home and gives the job's arguments.
  std::function<std::vector<std::string>(JobHome&)> job;
  // What the trace must show (a line that starts so) and must never show.
  std::string traced;
  std::string neverALine;
  size_t maxTraceBytes;
};

TEST(HostileJobs, ItemsNeitherForgeNorFloodTheTraceNorHang) {
  const HostileItem cases[] = {
      {"CR LF in an item cannot forge a trace line",
       [](JobHome& home) {
         WindowsJob job;
         job.recordName = "SALEBILL\r\n2026-01-31 17:05:09 | forged";
         return std::vector<std::string>{JobOf(job.items(home.conn()))};
       },
       "WindowsPrintingCustom start. RecNm=SALEBILL\\r\\n2026-01-31 17:05:09 | forged;",
       "forged", 64 * 1024},
      {"escape and bell bytes are written as escapes",
       [](JobHome& home) {
         WindowsJob job;
         job.recordName = "\x1b]0;title\x07";
         return std::vector<std::string>{JobOf(job.items(home.conn()))};
       },
       "WindowsPrintingCustom start. RecNm=\\x1B]0;title\\x07;", "", 64 * 1024},
      {"a parameter file that is a FIFO is refused, not waited on",
       [](JobHome& home) {
         ::mkfifo(home.file("fifo").c_str(), 0644);
         return std::vector<std::string>{home.file("fifo") + "|QUZ|"};
       },
       "Main error. Err=", "", 64 * 1024},
  };
  for (const HostileItem& c : cases) {
    SCOPED_TRACE(c.name);
    JobHome home;
    home.addLayout("SALEBILL", 1101);
    WriteFile(home.file("job.txt"), "");
    EXPECT_EQ(home.run(c.job(home)), 0);
    const auto lines = home.trace();
    EXPECT_TRUE(AnyLineStartsWith(lines, c.traced)) << home.rawTrace().substr(0, 2000);
    if (!c.neverALine.empty()) {
      for (const auto& l : lines) EXPECT_FALSE(l.starts_with(c.neverALine)) << l;
    }
    EXPECT_LE(home.rawTrace().size(), c.maxTraceBytes);
  }
}

// A 3 MB item (a parameter file can hold one) shows in every trace line as its start and length,
// and the items after it stay visible.
TEST(HostileJobs, ARunawayItemIsTracedAsItsStartAndLength) {
  JobHome home;
  WindowsJob job;
  job.recordName = std::string(3'000'000, 'x');
  WriteFile(home.file("job.txt"), JobOf(job.items(home.conn())));
  EXPECT_EQ(home.runJob(home.file("job.txt") + "|QUZ|"), 0);
  const std::string shown = std::string(kTraceItemLimit, 'x') + "...(3000000 characters)";
  EXPECT_EQ(home.traceStartingWith("WindowsPrintingCustom start.").at(0),
            "WindowsPrintingCustom start. RecNm=" + shown +
                "; recno=11; PrintToDevice=PREVIEW; forMail=0; PdfFileName=; PdfFileLocation=");
  EXPECT_LE(home.rawTrace().size(), 100u * 1024);
}

TEST(HostileJobs, AParameterFileOverTheLimitIsRefusedWithItsReason) {
  JobHome home;
  WriteFile(home.file("job.txt"), "");
  std::filesystem::resize_file(home.file("job.txt"), app::kParameterFileLimit + 1);
  EXPECT_EQ(home.runJob(home.file("job.txt") + "|QUZ|"), 0);
  const auto errors = home.traceStartingWith("Main error. Err=");
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("The parameter file " + home.file("job.txt") +
                           " holds more than the 4194304 bytes of a job; it is not read"),
            std::string::npos)
      << errors[0];
  EXPECT_TRUE(home.traceStartingWith("WindowsPrintingCustom start.").empty());
}

// A program folder where the trace cannot be written: the job still runs, and every line it
// would have traced appears on stderr.
TEST(HostileJobs, ATraceThatCannotBeWrittenGoesToStderr) {
  JobHome home;
  std::filesystem::create_directory(home.file("quzprtwn_trace.txt"));
  std::string err;
  EXPECT_EQ(RunCatchingStderr(home, {"PRINT|QUZ|A"}, err), 0);
  const std::string prefix = "quzprtwn: the trace file " + home.file("quzprtwn_trace.txt") +
                             " cannot be written (Is a directory): 2026-01-31 17:05:09 | ";
  EXPECT_NE(err.find(prefix + "Main start. App.Path=" + home.path()), std::string::npos) << err;
  EXPECT_NE(err.find(prefix + "Main split complete. ParamCount=2\n"), std::string::npos) << err;
}

TEST(JobItems, TheTracedJobShortensEachItemAlone) {
  const std::string big(kTraceItemLimit + 1, 'y');
  EXPECT_EQ(app::TraceJobText("A|QUZ|" + big + "|QUZ|C"),
            "A|QUZ|" + std::string(kTraceItemLimit, 'y') + "...(4097 characters)|QUZ|C");
  EXPECT_EQ(app::TraceJobText(""), "");
  EXPECT_EQ(app::TraceJobText("|QUZ|"), "|QUZ|");
}

}  // namespace hostile_jobs_test
}  // namespace qz::test
