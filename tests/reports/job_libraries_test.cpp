// The libraries a report job loads. Laying out, previewing without a person and exporting to PDF,
// word processor or text need Qt Core and Gui alone; the widgets, the printing support and the
// workbook library come with the desktop module, loaded only by a job that writes a spreadsheet
// (or shows a window); the print system's library comes with the print module, loaded only by a
// job that prints. Read from the dynamic loader's own record of the files it opened
// (LD_DEBUG=files).
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "invoice_job_home.h"
#include "support/fixture.h"
#include "support/print_system.h"
#include "support/skip.h"

namespace qz::test {
namespace job_libraries_test {

namespace fs = std::filesystem;

// What the desktop module brings; none of it is opened by a job that does not use it.
const std::vector<std::string> kDesktopFiles = {"quzprtwn_desktop.so", "libQt6Widgets.so",
                                                "libQt6PrintSupport.so", "libxlsxwriter.so"};
// What the print module brings.
const std::vector<std::string> kPrintFiles = {"quzprtwn_print.so", "libcups.so"};

class JobLibraries : public ::testing::Test {
 protected:
  JobLibraries() : db(home.path()) { PrepareInvoiceHome(home, db); }

  // Runs a sale invoice job of S-0001 to `device` with the executable `exe` (default: the build
  // folder's); gives the base names of the files the dynamic loader opened for it.
  std::set<std::string> run(const std::string& device, const std::string& forMail = "0",
                            const std::string& exe = "") {
    const std::string log = home.file("ld");
    for (const auto& e : fs::directory_iterator(home.path()))
      if (e.path().filename().string().starts_with("ld.")) fs::remove(e.path());
    const std::vector<std::string> items = {
        "PRINT", "SALE INVOICE", "S-0001", "0", "", "1", device, "", "", "ADMIN",
        db.connectionString(), "", "", forMail};
    status = RunInvoiceJob(home.path(), items,
                           {"LD_DEBUG=files", "LD_DEBUG_OUTPUT=" + log, "PATH=/usr/bin:/bin"}, "",
                           exe);
    std::set<std::string> files;
    for (const auto& e : fs::directory_iterator(home.path())) {
      if (!e.path().filename().string().starts_with("ld.")) continue;
      std::istringstream in(ReadFile(e.path().string()));
      for (std::string line; std::getline(in, line);) {
        const size_t at = line.find("file=");
        if (at == std::string::npos) continue;
        const std::string name = line.substr(at + 5, line.find_first_of(" \t[", at) - at - 5);
        files.insert(fs::path(name).filename().string());
      }
    }
    return files;
  }
  static bool Opened(const std::set<std::string>& files, const std::string& prefix) {
    for (const auto& f : files)
      if (f.starts_with(prefix)) return true;
    return false;
  }
  std::string trace() { return ReadFile(home.file("quzprtwn_trace.txt")); }

  TempHome home;
  CompanyDb db;
  int status = -1;
};

TEST_F(JobLibraries, OnlySpreadsheetJobsLoadTheDesktopModuleAndOnlyPrintsThePrintModule) {
  struct Case {
    std::string device, forMail;
    std::string output;  // the file the job writes ("" for none)
    bool desktop;        // the desktop module and its libraries are loaded
    bool print;          // the print module and the print system's library are loaded
  };
  const std::vector<Case> cases = {
      {"PDF", "0", "SALE_S_0001.pdf", false, false},
      {"MS-WORD", "0", "SALE-'S-0001'.doc", false, false},
      {"TXT", "0", "SALE-'S-0001'.txt", false, false},
      {"PREVIEW", "0", "", false, false},
      {"PREVIEW", "1", "OPERATION/MAILDOC/SALE_S_0001.pdf", false, false},
      {"MS-EXCEL", "0", "SALE-'S-0001'.xls", true, false},
      {"PRINTER", "0", "", false, true},
  };
  std::string why;
  const PrintSystem* cups = PrintSystem::Get(why);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device + " mail " + c.forMail);
    if (c.print && !cups) {
      if (InCi()) ADD_FAILURE() << "no print system: " << why;
      continue;
    }
    const int before = c.print ? cups->lastJob() : 0;
    const std::set<std::string> files = run(c.device, c.forMail);
    ASSERT_EQ(status, 0) << trace();
    ASSERT_TRUE(Opened(files, "quzprtwn_windows.so"));
    EXPECT_TRUE(Opened(files, "libQt6Gui.so"));
    for (const std::string& f : kDesktopFiles) EXPECT_EQ(Opened(files, f), c.desktop) << f;
    for (const std::string& f : kPrintFiles) EXPECT_EQ(Opened(files, f), c.print) << f;
    if (!c.output.empty()) {
      EXPECT_TRUE(fs::exists(home.file(c.output))) << trace();
      EXPECT_GT(fs::file_size(home.file(c.output)), 0u);
    }
    if (c.print) {
      EXPECT_EQ(cups->jobsAfter(before).size(), 1u) << trace();
    }
  }
}

// A copy of the executable and the report module without the desktop and print modules still
// exports to PDF; a spreadsheet export fails with one trace line naming the missing file, leaves
// no file and ends the job with exit status 3, and so does a print.
TEST_F(JobLibraries, AMissingDesktopModuleFailsTheSpreadsheetOnly) {
  fs::create_directory(home.file("bin"));
  for (const char* f : {"quzprtwn", "quzprtwn_windows.so"})
    fs::copy_file(std::string(QZ_BINARY_DIR) + "/" + f, home.file("bin/") + f);
  const std::string exe = home.file("bin/quzprtwn");

  run("PDF", "0", exe);
  ASSERT_EQ(status, 0) << trace();
  EXPECT_GT(fs::file_size(home.file("SALE_S_0001.pdf")), 0u);

  const std::set<std::string> files = run("MS-EXCEL", "0", exe);
  ASSERT_EQ(status, 3) << trace();
  EXPECT_FALSE(Opened(files, "libxlsxwriter.so"));
  EXPECT_FALSE(fs::exists(home.file("SALE-'S-0001'.xls")));
  const std::string t = trace();
  const std::string line =
      "Desktop module not loaded. File=" + home.file("bin/quzprtwn_desktop.so") + "; Error=";
  EXPECT_NE(t.find(line), std::string::npos) << t;
  EXPECT_EQ(t.find(line), t.rfind(line)) << t;
  EXPECT_NE(t.find("The spreadsheet export is not available"), std::string::npos) << t;

  fs::remove(home.file("quzprtwn_trace.txt"));
  run("PRINTER", "0", exe);
  ASSERT_EQ(status, 3) << trace();
  const std::string p = trace();
  EXPECT_NE(p.find("Print module not loaded. File=" + home.file("bin/quzprtwn_print.so") + "; Error="),
            std::string::npos)
      << p;
  EXPECT_NE(p.find("Printing is not available: the print module could not be loaded"),
            std::string::npos)
      << p;
}

}  // namespace job_libraries_test
}  // namespace qz::test
