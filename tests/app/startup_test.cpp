// Start-up of a job, run through the real executable: the command line and its parameter-file
// form, the run settings taken from the items, the settings database, and the trace lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_job.h"

namespace qz::test {
namespace startup_test {

std::string StartLine(const JobHome& home) {
  auto lines = home.traceStartingWith("WindowsPrintingCustom start.");
  return lines.empty() ? "" : lines[0];
}

std::vector<std::string> ErrorSteps(const JobHome& home) {
  std::vector<std::string> steps;
  for (auto& l : home.traceStartingWith("Main error. Err="))
    steps.push_back(l.substr(l.rfind("; Erl=") + 6));
  return steps;
}

TEST(Startup, TraceLinesOfAJob) {
  JobHome home;
  WindowsJob job;
  job.extra = {"", ""};  // 16 items
  std::string command = JobOf(job.items(home.conn() + ";Pwd=secret"));
  home.runJob(command);
  std::string raw = home.rawTrace();
  EXPECT_NE(raw.find("2026-01-31 17:05:09 | Main split complete. ParamCount=16\r\n"),
            std::string::npos);
  auto t = home.trace();
  ASSERT_FALSE(t.empty());
  std::string masked = JobOf(job.items(home.conn() + ";Pwd=***"));
  EXPECT_EQ(t[0], "Main start. App.Path=" + home.path() +
                      "; RawLength=" + std::to_string(command.size()) + "; Command=" + masked);
  EXPECT_EQ(raw.find("secret"), std::string::npos);
}

TEST(Startup, ArgumentsAreJoinedByOneBlank) {
  JobHome home;
  home.run({"PRINT|QUZ|A", "B"});
  EXPECT_EQ(home.trace().at(0),
            "Main start. App.Path=" + home.path() + "; RawLength=13; Command=PRINT|QUZ|A B");
}

TEST(Startup, EmptyCommandLineIsTracedAndPrintsNothing) {
  JobHome home;
  EXPECT_EQ(home.run({}), 0);
  EXPECT_EQ(home.traceStartingWith("Main split complete.").at(0),
            "Main split complete. ParamCount=0");
  // Every step that reads an item fails on its own line; the company connection fails; the mode
  // tests cannot be evaluated, and the Windows printing call lacks its items.
  std::vector<std::string> expected = {"32", "36", "41",  "44",  "74",
                                       "76", "99", "157", "161", "166"};
  EXPECT_EQ(ErrorSteps(home), expected);
  EXPECT_FALSE(home.printconfExists());
}

struct WhatsAppCase {
  std::string name;
  std::vector<std::string> extra;  // items 14 and on
  std::string mobile;              // "" for no trace line
  std::string pdfName, pdfLocation;
};

TEST(Startup, WhatsAppItemAndMailPdfItems) {
  const WhatsAppCase cases[] = {
      {"lower case, dash, anywhere",
       {"mail.pdf", "/tmp/m", " wamobile=98765-43210 "},
       "9876543210",
       "mail.pdf",
       "/tmp/m"},
      {"12 digits passed over",
       {"", "", "WAMOBILE=919876543210", "WAMOBILE=9123456780"},
       "9123456780",
       "",
       ""},
      {"in place 14", {"WAMOBILE=9876543210", "/tmp/m"}, "9876543210", "", "/tmp/m"},
      {"in place 15", {"mail.pdf", "WAMOBILE=9876543210"}, "9876543210", "mail.pdf", ""},
      {"nine digits", {"mail.pdf", "", "WAMOBILE=987654321"}, "", "mail.pdf", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JobHome home;
    WindowsJob job;
    job.extra = c.extra;
    home.runWindows(job);
    auto lines = home.traceStartingWith("WhatsApp mobile param=");
    if (c.mobile.empty()) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], "WhatsApp mobile param=" + c.mobile);
    }
    EXPECT_TRUE(StartLine(home).ends_with("; PdfFileName=" + c.pdfName +
                                          "; PdfFileLocation=" + c.pdfLocation))
        << StartLine(home);
  }
}

TEST(Startup, MailFlagIsReadAsARoundedNumber) {
  const std::pair<std::string, std::string> cases[] = {{"1", "1"},   {"abc", "0"}, {"2.5", "2"},
                                                       {"3.5", "4"}, {"", "0"},    {"99999", "0"}};
  for (const auto& [item, flag] : cases) {
    SCOPED_TRACE(item);
    JobHome home;
    WindowsJob job;
    job.forMail = item;
    home.runWindows(job);
    EXPECT_NE(StartLine(home).find("; forMail=" + flag + ";"), std::string::npos)
        << StartLine(home);
  }
}

TEST(Startup, ItemsMissingFromAShortJobAreTracedOneByOne) {
  JobHome home;
  home.addLayout("SALEBILL", 5101);
  // Eleven items: no printer name, no mail flag.
  auto items = WindowsJob{}.items(home.conn());
  items.resize(11);
  EXPECT_EQ(home.runJob(JobOf(items)), 0);
  std::vector<std::string> expected = {"41", "44"};
  EXPECT_EQ(ErrorSteps(home), expected);
  EXPECT_EQ(home.traceStartingWith("VoucherPreview called.").size(), 1u);
}

// Item 3 is passed on unused, but it is read as a number in the call itself: a value beyond 16
// bits fails the call, which is traced, and nothing is printed.
TEST(Startup, ItemThreeIsReadAsANumberInTheWindowsPrintingCall) {
  const std::pair<std::string, bool> cases[] = {
      {"0", true}, {"abc", true}, {"", true}, {"2.5", true}, {"-32768", true}, {"40000", false}};
  for (const auto& [item3, prints] : cases) {
    SCOPED_TRACE(item3);
    JobHome home;
    home.addLayout("SALEBILL", 5101);
    auto items = WindowsJob{}.items(home.conn());
    items[3] = item3;
    EXPECT_EQ(home.runJob(JobOf(items)), 0);
    EXPECT_EQ(ErrorSteps(home), prints ? std::vector<std::string>{} : std::vector<std::string>{"166"});
    EXPECT_EQ(home.traceStartingWith("WindowsPrintingCustom start.").size(), prints ? 1u : 0u);
    EXPECT_EQ(home.traceStartingWith("VoucherPreview called.").size(), prints ? 1u : 0u);
  }
}

TEST(Startup, ParameterFileFormTakesTheJobFromTheFileAndAppendsTheSuffix) {
  JobHome home;
  home.addLayout("SALEBILL", 5101);
  // The connection string is split between the file's item 10 and the suffix.
  std::string conn = home.conn();
  std::string head = conn.substr(0, conn.size() - 5), tail = conn.substr(conn.size() - 5);
  WriteFile(home.file("job.txt"), JobOf(WindowsJob{}.items(head)));
  EXPECT_EQ(home.runJob(home.file("job.txt") + "|QUZ|" + tail), 0);
  EXPECT_EQ(home.traceStartingWith("Main split complete.").size(), 1u);
  EXPECT_EQ(home.traceStartingWith("Main split complete.")[0], "Main split complete. ParamCount=2");
  EXPECT_TRUE(ErrorSteps(home).empty());
  EXPECT_EQ(home.traceStartingWith("VoucherPreview called.").size(), 1u);
}

TEST(Startup, ThreeItemsAreNotTheParameterFileForm) {
  JobHome home;
  WriteFile(home.file("job.txt"), JobOf(WindowsJob{}.items(home.conn())));
  home.runJob(home.file("job.txt") + "|QUZ|x|QUZ|y");
  EXPECT_EQ(home.traceStartingWith("Main split complete.")[0], "Main split complete. ParamCount=3");
  EXPECT_TRUE(home.traceStartingWith("WindowsPrintingCustom start.").empty());
}

TEST(Startup, UnreadableParameterFileIsTracedAndPrintsNothing) {
  for (bool folder : {false, true}) {
    SCOPED_TRACE(folder);
    JobHome home;
    if (folder) std::filesystem::create_directory(home.file("job.txt"));
    EXPECT_EQ(home.runJob(home.file("job.txt") + "|QUZ|"), 0);
    auto steps = ErrorSteps(home);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0], "15");
    EXPECT_TRUE(home.traceStartingWith("WindowsPrintingCustom start.").empty());
    EXPECT_FALSE(home.printconfExists());
  }
}

TEST(Startup, EmptyParameterFileBecomesOneItem) {
  JobHome home;
  WriteFile(home.file("job.txt"), "");
  EXPECT_EQ(home.runJob(home.file("job.txt") + "|QUZ|"), 0);
  auto steps = ErrorSteps(home);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps[0], "32");  // not 15: the file was read
  EXPECT_TRUE(home.traceStartingWith("WindowsPrintingCustom start.").empty());
}

// The output name of a text job read from a file comes back byte for byte: the file's own
// encoding, a BOM skipped; the CR LF at the end of the last item ends the name's one line.
TEST(Startup, ParameterFileEncodingsAndLineEnds) {
  struct FileCase {
    std::string name, fileText, printconf;
  } cases[] = {
      {"Windows-1252", "DOSP_PREVIEW@DISTRIBUTION@1@SALEBILL@1@sale@saledetail@caf\xE9.txt@|QUZ|",
       "File Written Completed: caf\xE9.txt\r\n"},
      {"UTF-8 with BOM",
       "\xEF\xBB\xBF"
       "DOSP_PREVIEW@X@1@S@1@h@d@caf\xC3\xA9.txt@|QUZ|",
       "File Written Completed: caf\xC3\xA9.txt\r\n"},
      {"field 7 unclosed, CR LF at the end", "DOSP_PREVIEW@X@1@S@1@h@d@out.txt|QUZ|a\r\n",
       "File Written Completed: out.txt|QUZ|a\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JobHome home;
    WriteFile(home.file("job.txt"), c.fileText);
    // The second item is the whole connection string (the file gives no item 10).
    EXPECT_EQ(home.runJob(home.file("job.txt") + "|QUZ|" + home.conn()), 0);
    EXPECT_EQ(home.printconf(), c.printconf);
  }
}

struct LocalCase {
  std::string name;
  int localDb;  // 0 none, 1 LocalInfo with FilePath, 2 LocalInfo empty, 3 not a database
  bool reportInOther;
  bool calls;
};

TEST(Startup, SettingsDatabaseSetsTheReportFolder) {
  const LocalCase cases[] = {
      {"no local.accdb: program folder", 0, false, true},
      {"FilePath names the report folder", 1, true, true},
      {"FilePath folder lacks the report", 1, false, false},
      {"empty LocalInfo: program folder", 2, false, true},
      {"unreadable local.accdb: program folder", 3, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JobHome home;
    std::string other = home.file("reports");
    std::filesystem::create_directory(other);
    home.addLayout("SALEBILL", 5101, "report.rpt", !c.reportInOther);
    if (c.reportInOther) WriteFile(other + "/report.rpt", "<report/>");
    if (c.localDb == 1) MakeLocalDb(home.path(), other);
    if (c.localDb == 2) MakeLocalDb(home.path(), "");
    if (c.localDb == 3) WriteFile(home.file("local.accdb"), "not a database");
    home.runWindows(WindowsJob{});
    EXPECT_EQ(home.traceStartingWith("VoucherPreview called.").size(), c.calls ? 1u : 0u);
    if (!c.calls) {
      EXPECT_EQ(home.traceStartingWith("Report file missing.").at(0),
                "Report file missing. Path=" + other + "/report.rpt");
    }
    if (c.localDb >= 2) {
      EXPECT_EQ(home.traceStartingWith("local.accdb gives no report folder").size(), 1u);
    }
  }
}

}  // namespace startup_test
}  // namespace qz::test
