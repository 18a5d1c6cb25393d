// Text jobs through the real executable: "printconf.txt" claims a finished file only where the job
// finished it. A company file that cannot be written still gets every copy printed; a company
// database that cannot be opened, or a job killed half-way, leaves no completion claim; an
// output name cannot forge a line of "printconf.txt" nor land outside the program folder.
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "run_job.h"
#include "support/executable.h"
#include "support/full_disk.h"
#include "text/documents/sale_fixture.h"

namespace qz::test {
namespace text_job_completion_test {

namespace fs = std::filesystem;
using text::testing::kSaleTables;

// A "DOSP_PREVIEW" job: the kind and its six fields, each closed by "@", then the items of a job
// whose item 10 is `connection`.
std::string TextJob(const std::string& connection, const std::vector<std::string>& fields) {
  std::string head = "DOSP_PREVIEW@";
  for (const auto& f : fields) head += f + "@";
  auto items = WindowsJob{}.items(connection);
  items[0] = head;
  return JobOf(items);
}

const std::vector<std::string> kClock = {"QUZPRTWN_NOW=2027-01-15 10:30:00"};

std::string ConnectionTo(const std::string& file) { return "Data Source=" + file + ";"; }

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

// Fills the free room of a folder's file system with one file, so that the next write there
// fails as on a full disk.
void FillUp(const std::string& folder) {
  std::FILE* f = std::fopen((folder + "/filler").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  const std::string block(4096, 'x');
  while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
  }
  std::fclose(f);
}

// A distributor's company file with two sale invoices and a text layout.
class SaleTextJob : public text::testing::SaleDocuments, public ::testing::Test {
 protected:
  void SetUp() override {
    Layout("DIST", kSaleTables, {});
    Document(kSaleTables, "S-101", 101, "2027-01-10", {{1, "PCM2611", 10, 0, 25.00, 35.00, 0}});
    Document(kSaleTables, "S-102", 102, "2027-01-11", {{2, "AMX2603", 20, 0, 72.00, 98.50, 0}});
  }
  std::string job(const std::string& connection, const std::string& copies) {
    return TextJob(connection, {"DISTRIBUTION", "S-101", "DIST", copies, "sale", "saledetail",
                                "\\out.txt"});
  }
  std::string file(const std::string& name) const { return Home() + "/" + name; }
  std::string trace() const { return ReadFile(file("quzprtwn_trace.txt")); }
  static double PrintCopy(db::Connection& conn, const std::string& number) {
    return conn.query("select printcopy from sale where invno=?", {Value(number)})
        .field("printcopy")
        .numberOr(-1);
  }
};

// The print counter cannot be written back (no room for the company file's journal): every one
// of the five copies prints as it does where there is room, each failed write-back is traced,
// and the completion line is true.
TEST_F(SaleTextJob, ACompanyFileThatCannotBeWrittenStillPrintsEveryCopy) {
  ASSERT_EQ(RunExecutable(Home(), {job(Company().connectionString(), "5")}, kClock), 0);
  const std::string roomy = ReadFile(file("out.txt"));
  ASSERT_EQ(Count(roomy, "Bill amount"), 5u) << roomy;
  EXPECT_EQ(PrintCopy(Db(), "S-101"), 5);

  FullDisk disk(file("full"), fs::file_size(Company().file()) + 64 * 1024);
  if (disk.reason() != "No space left on device") GTEST_SKIP() << "needs a tmpfs (root)";
  const std::string copy = disk.file("company.db");
  fs::copy_file(Company().file(), copy);
  FillUp(disk.folder());
  fs::remove(file("quzprtwn_trace.txt"));

  EXPECT_EQ(RunExecutable(Home(), {job(ConnectionTo(copy), "5")}, kClock), 0);
  EXPECT_EQ(ReadFile(file("out.txt")), roomy);
  EXPECT_EQ(ReadFile(file("printconf.txt")), "File Written Completed: \\out.txt\r\n");
  EXPECT_EQ(Count(trace(), "PrintSaleDocumentText: the document's changes to the company "
                           "database were not saved: "),
            5u)
      << trace();
  EXPECT_EQ(PrintCopy(*db::Connection::open(copy), "S-101"), 5);  // as it was
}

// A job killed while its output file is open (here: waiting for the company file another job
// holds) leaves no "printconf.txt": the completion of the job before it is gone from the start.
TEST_F(SaleTextJob, AJobKilledHalfWayLeavesNoCompletion) {
  WriteFile(file("out.txt"), "the whole file of the job before");
  WriteFile(file("printconf.txt"), "File Written Completed: \\out.txt\r\n");
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(Company().file().c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  const pid_t pid = StartExecutable(Home(), {job(Company().connectionString(), "5")}, kClock);
  ASSERT_GT(pid, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (ReadFile(file("out.txt")) == "the whole file of the job before" &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const bool opened = ReadFile(file("out.txt")) != "the whole file of the job before";
  ::kill(pid, SIGKILL);
  EXPECT_EQ(WaitForExecutable(pid), -SIGKILL);
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);

  ASSERT_TRUE(opened) << "the job did not open its output file within a minute\n" << trace();
  EXPECT_FALSE(fs::exists(file("printconf.txt")));
  EXPECT_EQ(PrintCopy(Db(), "S-101"), 0);
}

// A company database the job cannot open: the open's reason traced, no document printed, no
// output file made, no "printconf.txt" (the old one gone), exit status 3.
TEST(TextJobCompletion, ACompanyDatabaseThatCannotBeOpenedIsAFailure) {
  struct Fault {
    const char* name;
    std::string (*make)(JobHome&);  // gives the database file
    const char* reason;
  };
  const Fault faults[] = {
      {"missing", [](JobHome& h) { return h.file("missing.db"); }, "Could not find file"},
      {"not a database",
       [](JobHome& h) {
         WriteFile(h.file("notes.db"), std::string(4096, 'n'));
         return h.file("notes.db");
       },
       "file is not a database"},
      {"a folder",
       [](JobHome& h) {
         fs::create_directory(h.file("folder.db"));
         return h.file("folder.db");
       },
       "Could not find file"},
      {"locked past the wait",
       [](JobHome& h) {
         h.db().exec("BEGIN EXCLUSIVE; delete from company;");
         return h.db().file();
       },
       "database is locked"},
  };
  struct Kind {
    const char* word;
    const char* printer;
  };
  const Kind kinds[] = {{"DISTRIBUTION", "PrintSaleDocumentText"},
                        {"MONEYRECEIPT", "PrintAccountDocumentText"},
                        {"SCHEMECIRCULAR", "PrintSchemeCircular"}};
  for (const Fault& fault : faults) {
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(std::string(fault.name) + ", " + kind.word);
      JobHome home;
      const std::string database = fault.make(home);
      WriteFile(home.file("printconf.txt"), "File Written Completed: \\out.txt\r\n");
      const std::string job = TextJob(ConnectionTo(database), {kind.word, "11", "BILL", "1", "sale",
                                                               "saledetail", "\\out.txt"});
      EXPECT_EQ(home.run({job}, {"QUZPRTWN_BUSY_TIMEOUT_MS=100"}), 3);
      EXPECT_FALSE(home.printconfExists());
      EXPECT_FALSE(fs::exists(home.file("out.txt")));
      EXPECT_FALSE(fs::exists(home.file("print.txt")));
      const auto opened = home.traceStartingWith("Main error.");
      ASSERT_FALSE(opened.empty());
      EXPECT_NE(opened[0].find(fault.reason), std::string::npos) << opened[0];
      EXPECT_NE(opened[0].find("; Erl=74"), std::string::npos) << opened[0];
      EXPECT_EQ(home.traceStartingWith(std::string(kind.printer) +
                                       ": the company database could not be opened; nothing is "
                                       "printed and no output file is written")
                    .size(),
                1u)
          << home.rawTrace();
      if (std::string(fault.name) == "locked past the wait") home.db().exec("ROLLBACK;");
    }
  }
}

// An output name that is one of the program's own files is refused as the file system takes the
// name: in any letter case, through a link to the file or to its folder, as another name of it.
// Nothing is written, the file stays as it was, no completion line, exit status 3.
TEST_F(SaleTextJob, AnOutputNameThatIsAFileOfTheProgramIsRefused) {
  test::MakeLocalDb(Home(), Home() + "/");
  WriteFile(file("VY_SaleInvoicePreview.rpt"), "<report format=\"quzprtwn-layout\"/>");
  ASSERT_EQ(RunExecutable(Home(), {job(Company().connectionString(), "1")}, kClock), 0);
  ASSERT_TRUE(fs::exists(file("quzprtwn_trace.txt")));
  fs::create_directory_symlink(".", file("same"));
  fs::create_symlink(file("local.accdb"), file("alias.txt"));
  fs::create_symlink("printconf.txt", file("dangling.txt"));  // printconf.txt is gone meanwhile
  fs::create_hard_link(Company().file(), file("copy.db"));
  struct Case {
    std::string name;  // the output name of the job
    std::string own;   // the program's file it names
  };
  const Case cases[] = {
      {"\\printconf.txt", "printconf.txt"},
      {"\\PrintConf.TXT", "printconf.txt"},
      {"\\local.accdb", "local.accdb"},
      {"\\LOCAL.ACCDB", "local.accdb"},
      {"\\quzprtwn_trace.txt", "quzprtwn_trace.txt"},
      {"\\company.db", "company.db"},
      {"\\copy.db", "company.db"},
      {"\\VY_SaleInvoicePreview.rpt", "VY_SaleInvoicePreview.rpt"},
      {"\\bill.RPT", "bill.RPT"},  // a layout's name, no layout yet
      {"\\alias.txt", "local.accdb"},
      {"\\dangling.txt", "printconf.txt"},
      {"\\same\\local.accdb", "local.accdb"},
      {"\\same\\..\\same\\company.db", "company.db"},
  };
  const std::vector<std::string> kept = {"local.accdb", "company.db", "VY_SaleInvoicePreview.rpt"};
  std::vector<std::string> before;
  for (const std::string& f : kept) before.push_back(ReadFile(file(f)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(file("printconf.txt"), "File Written Completed: \\out.txt\r\n");
    const size_t traced = trace().size();
    EXPECT_EQ(RunExecutable(Home(), {TextJob(Company().connectionString(),
                                             {"DISTRIBUTION", "S-101", "DIST", "1", "sale",
                                              "saledetail", c.name})},
                            kClock),
              3);
    const std::string t = trace().substr(traced);
    EXPECT_NE(t.find("PrintSaleDocumentText: the output file \""), std::string::npos) << t;
    EXPECT_NE(t.find("\" would replace \"" + file(c.own) + "\", a file of the program; nothing is "
                     "written"),
              std::string::npos)
        << t;
    EXPECT_FALSE(fs::exists(file("printconf.txt")));
    EXPECT_FALSE(fs::exists(file("PrintConf.TXT")));
    EXPECT_FALSE(fs::exists(file("LOCAL.ACCDB")));
    EXPECT_FALSE(fs::exists(file("bill.RPT")));
    EXPECT_EQ(Count(trace(), "Bill amount"), 0u);
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(ReadFile(file(kept[i])) == before[i]) << kept[i];
    EXPECT_TRUE(fs::is_symlink(file("alias.txt")));
    EXPECT_TRUE(fs::is_symlink(file("dangling.txt")));
  }
  EXPECT_EQ(PrintCopy(Db(), "S-101"), 1);  // the first job's print alone
}

// "printconf.txt" that cannot be written whole (a full disk under the program folder; the bill
// goes through a link onto a disk with room): no completion line, no part of one, exit status 3.
TEST_F(SaleTextJob, ACompletionLineThatCannotBeWrittenIsAFailure) {
  FullDisk disk(file("full"), 64 * 1024);
  if (disk.reason() != "No space left on device") GTEST_SKIP() << "needs a tmpfs (root)";
  fs::create_directories(file("roomy"));
  fs::create_directory_symlink(file("roomy"), disk.file("roomy"));
  FillUp(disk.folder());
  const std::string bill = TextJob(Company().connectionString(),
                                   {"DISTRIBUTION", "S-101", "DIST", "1", "sale", "saledetail",
                                    "\\roomy\\out.txt"});
  EXPECT_EQ(RunExecutable(disk.folder(), {bill}, kClock), 3);
  EXPECT_EQ(Count(ReadFile(file("roomy/out.txt")), "Bill amount"), 1u);
  for (const auto& e : fs::directory_iterator(disk.folder()))  // no claim, nor a part of one
    EXPECT_EQ(e.path().filename().string().find("printconf"), std::string::npos) << e.path();

  // With room the same job completes.
  fs::remove(disk.file("filler"));
  EXPECT_EQ(RunExecutable(disk.folder(), {bill}, kClock), 0);
  EXPECT_EQ(ReadFile(disk.file("printconf.txt")), "File Written Completed: \\roomy\\out.txt\r\n");
}

// The output name as the job gives it: its first line only (a line break cannot forge a second
// completion line), and always inside the program folder.
TEST(TextJobCompletion, TheOutputNameNamesOneFileInsideTheFolder) {
  struct Case {
    const char* name;
    std::string field;
    std::string printconf;
    std::string file;   // the file the job writes, in the program folder
    std::string trace;  // a line that starts so
  };
  const Case cases[] = {
      {"CR LF forges no line", "\\out.txt\r\nFile Written Completed: \\forged.txt",
       "File Written Completed: \\out.txt\r\n", "out.txt",
       "The output file name \"\\out.txt\\r\\nFile Written Completed: \\forged.txt\" holds a line "
       "break; its first line \"\\out.txt\" is taken."},
      {"LF alone", "\\out.txt\nx", "File Written Completed: \\out.txt\r\n", "out.txt",
       "The output file name \"\\out.txt\\nx\" holds a line break"},
      {"CR alone", "\\out.txt\rx", "File Written Completed: \\out.txt\r\n", "out.txt",
       "The output file name \"\\out.txt\\rx\" holds a line break"},
      {"no separator", "out.txt", "File Written Completed: out.txt\r\n", "out.txt",
       "Text output name \"out.txt\" has no separator before it; it is written in "},
      {"a part that climbs", "..\\up.txt", "File Written Completed: ..\\up.txt\r\n", "up.txt",
       "Text output name \"..\\up.txt\" has no separator before it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobHome home;
    const std::string job = TextJob(home.conn(), {"DISTRIBUTION", "11", "BILL", "1", "sale",
                                                  "saledetail", c.field});
    EXPECT_EQ(home.runJob(job), 0);
    EXPECT_EQ(home.printconf(), c.printconf);
    EXPECT_TRUE(fs::is_regular_file(home.file(c.file)));
    EXPECT_FALSE(fs::exists(home.path() + c.file));  // beside the folder
    EXPECT_FALSE(fs::exists(home.file("forged.txt")));
    EXPECT_EQ(home.traceStartingWith(c.trace).size(), 1u) << home.rawTrace();
  }
}

}  // namespace text_job_completion_test
}  // namespace qz::test
