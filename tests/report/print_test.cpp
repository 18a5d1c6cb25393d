#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "base/error.h"
#include "base/trace.h"
#include "report/report.h"
#include "sample.h"
#include "support/fixture.h"
#include "support/skip.h"
#include "tools.h"

namespace fs = std::filesystem;

namespace qz::report {
namespace {

constexpr const char* kQueue = "quzprtwn-pdf";

bool SchedulerRunning() { return Shell("lpstat -r").find("scheduler is running") != std::string::npos; }

// The cups-pdf queue on a running scheduler; the scheduler is started when it is not running.
// Returns "" when ready, else why not.
std::string EnsureCupsPdfQueue() {
  if (!Have("lpstat") || !Have("lpadmin")) return "the CUPS client programs are not installed";
  if (!SchedulerRunning()) {
    if (!Have("cupsd")) return "cupsd is not installed";
    Shell("cupsd");
    for (int i = 0; i < 50 && !SchedulerRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!SchedulerRunning()) return "cupsd is not running and could not be started in this environment";
  }
  if (Shell("lpstat -p " + std::string(kQueue)).find("printer " + std::string(kQueue)) == std::string::npos) {
    std::string out = Shell(std::string("lpadmin -p ") + kQueue +
                            " -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");
    if (Shell("lpstat -p " + std::string(kQueue)).find("printer " + std::string(kQueue)) == std::string::npos)
      return "FAIL: the cups-pdf queue could not be added: " + out;
  }
  return "";
}

// Where cups-pdf writes the jobs of this user.
std::vector<fs::path> OutputFolders() {
  std::vector<fs::path> out;
  if (const passwd* pw = getpwuid(getuid())) {
    out.push_back(fs::path(pw->pw_dir) / "PDF");
    out.push_back(fs::path("/var/spool/cups-pdf") / pw->pw_name);
  }
  out.push_back("/var/spool/cups-pdf/ANONYMOUS");
  return out;
}

// The PDF of the job titled `title`, once cups-pdf has finished writing it (it ends in %%EOF).
fs::path FindPdf(const std::string& title, int seconds) {
  for (int i = 0; i < seconds * 10; ++i) {
    for (const auto& dir : OutputFolders()) {
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.path().filename().string().find(title) == std::string::npos || e.path().extension() != ".pdf") continue;
        std::string bytes = test::ReadFile(e.path().string());
        if (bytes.size() > 8 && bytes.find("%%EOF", bytes.size() - 8) != std::string::npos) return e.path();
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

TEST(Print, ReportPrintsThroughACupsQueueChosenByName) {
  std::string why = EnsureCupsPdfQueue();
  if (why.rfind("FAIL", 0) == 0) FAIL() << why;
  if (!why.empty()) QZ_SKIP_UNLESS_CI("CUPS print test skipped: " << why);
  test::TempHome home;
  auto r = test::BoundSample(60);
  std::string title = "quzprtwn_print_" + std::to_string(std::random_device{}());
  r->setTitle(title);
  auto printers = SystemPrinters();
  bool listed = false;
  for (const auto& p : printers) listed = listed || p.deviceName == kQueue;
  ASSERT_TRUE(listed) << "the queue is not among the printers the engine sees";
  ASSERT_TRUE(r->selectPrinter("", std::string("  ") + kQueue + " ", ""));  // the name is trimmed
  EXPECT_EQ(r->printerName(), kQueue);
  r->printOut(false, 1);
  fs::path pdf = FindPdf(title, 30);
  ASSERT_FALSE(pdf.empty()) << "the queue wrote no PDF for " << title;
  int status = 0;
  std::string check = Shell("qpdf --check '" + pdf.string() + "'", &status);
  EXPECT_EQ(status, 0) << check;
  // The queue's chain (pdftops, Ghostscript) re-encodes the embedded fonts without their
  // Unicode map, so its text cannot be extracted; the pages are checked by count and size, the
  // text of the same pages by the PDF export test.
  std::string info = Shell("pdfinfo '" + pdf.string() + "'");
  EXPECT_NE(info.find("Pages:           " + std::to_string(r->pageCount()) + "\n"), std::string::npos) << info;
  EXPECT_NE(info.find("595 x 842 pts"), std::string::npos) << info;  // A4
  std::error_code ec;
  fs::remove(pdf, ec);
}

TEST(Print, UnknownPrinterNameFallsBackToTheDefaultWithATraceLine) {
  test::TempHome home;
  auto r = test::BoundSample();
  EXPECT_FALSE(r->selectPrinter("", "No Such Printer 42", ""));
  EXPECT_EQ(r->printerName(), "");
  EXPECT_NE(test::ReadFile(TraceFilePath()).find("Report printer \"No Such Printer 42\" not found; the default printer is used."),
            std::string::npos);
}

TEST(Print, DialogThatIsCancelledPrintsNothing) {
  std::string why = EnsureCupsPdfQueue();
  if (!why.empty()) QZ_SKIP_UNLESS_CI("CUPS print test skipped: " << why);
  test::TempHome home;
  auto r = test::BoundSample();
  std::string title = "quzprtwn_cancel_" + std::to_string(std::random_device{}());
  r->setTitle(title);
  r->selectPrinter(kQueue);
  bool asked = false;
  r->printOut(true, 1, [&](QPrinter&) {
    asked = true;
    return false;
  });
  EXPECT_TRUE(asked);
  EXPECT_TRUE(FindPdf(title, 1).empty());
}

}  // namespace
}  // namespace qz::report
