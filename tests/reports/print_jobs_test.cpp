// Report jobs that print, through the executable and a CUPS scheduler of the test's own
// (support/print_system.h), and report jobs whose output cannot be made: every copy printed in a
// pass of its own carries its own title, as the same job to PDF prints them; a print the
// scheduler refuses, an export that made no file and an export name that is one of the program's
// own files end the job with exit status 3, traced, with nothing opened; a stopped queue holds
// the job; a print system out of reach is told with its address.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "invoice_job_home.h"
#include "pdf_text.h"
#include "support/fixture.h"
#include "support/full_disk.h"
#include "support/print_system.h"
#include "support/text_checks.h"

namespace qz::test {
namespace print_jobs_test {

namespace fs = std::filesystem;

// The copy titles of the demo company (Pcopymaster 1 to 3), in copy order.
const std::vector<std::string> kTitles = {"ORIGINAL FOR RECIPIENT", "DUPLICATE FOR TRANSPORTER",
                                          "TRIPLICATE FOR SUPPLIER"};

// The copy titles a page or document shows, in the order of kTitles.
std::vector<std::string> TitlesIn(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& t : kTitles)
    if (text.find(t) != std::string::npos) out.push_back(t);
  return out;
}

// The demo company's transfer-out T-1 to Kaveri Chemists: 2 Hand Sanitizer 500ml x 250.00 =
// 500.00 at IGST 18 % (90.00), 590.00, never printed; its layout record of the "QUZW" sector.
constexpr const char* kTransferOut =
    "insert into distributionparameter(recordname,headline10,remarksstyle) values "
    "('TRANSFER OUT','TransferOutPreview.rpt',3301);"
    "insert into transferout(invno,pcode,invdate,type,printcopy,total,prodwisetax,gross) "
    "values ('T-1',102,'2026-12-11','TOUT',0,500,90,590);"
    "insert into transferoutdetail(invno,recpos,productPos,pno1,batchno,quantity,rate,amount,"
    "taxper) values ('T-1',1,1,4,'HSN2609',2,250,500,'IGST 18%');";
// Copies to the printer one pass each for transfer-outs.
constexpr const char* kCopyPerPass =
    "insert into parameter2(FieldName1,FiledValue2) values ('defaultprintset','2');";

// The demo company with the invoice and transfer-out layouts in a program folder of its own.
class PrintHome {
 public:
  PrintHome() : db(home.path()) {
    PrepareInvoiceHome(home, db);
    fs::copy_file(SourcePath("layouts/TransferOutPreview.rpt"), home.file("reports/TransferOutPreview.rpt"));
  }

  // A Windows-printing job of one layout record; item 12 names the printer.
  int run(const std::string& record, const std::string& numbers, const std::string& device,
          const std::string& copies = "1", const std::string& printer = "",
          const std::vector<std::string>& env = {}, const std::string& current = "") {
    const std::vector<std::string> items = {"PRINT", record, numbers, "0", "", copies, device,
                                            "",      "",     "ADMIN", db.connectionString(), "",
                                            printer, "0"};
    std::vector<std::string> all = {"QUZPRTWN_NOW=2026-12-12 10:00:00", "PATH=/usr/bin:/bin"};
    all.insert(all.end(), env.begin(), env.end());
    return RunInvoiceJob(home.path(), items, all, current);
  }
  std::string trace() const { return ReadFile(home.file("quzprtwn_trace.txt")); }
  size_t count(const std::string& part) const { return Count(trace(), part); }
  double number(const std::string& sql) { return db.conn().query(sql).field(0).numberOr(-1); }
  // The PDF files in `folder`.
  static std::vector<std::string> Pdfs(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().extension() == ".pdf") out.push_back(e.path().string());
    return out;
  }

  TempHome home;
  CompanyDb db;
};

class PrintJobs : public PrintHome, public ::testing::Test {};

// Three copies to the printer are three passes of the dispatch, each one print job: pass k
// carries copy title k, in the order the same job to PDF prints them on its three copies, and
// the print counter rises as each routine counts its prints.
TEST(PrintCopies, EachCopyPrintedInAPassOfItsOwnCarriesItsOwnTitle) {
  QZ_PRINT_SYSTEM(cups);
  struct Case {
    std::string name;
    std::string setup;    // SQLite run on the demo company first
    std::string record, number;
    std::string counter;  // the print counter's statement
    double printed;       // the counter after the three passes (from 0)
  };
  const Case cases[] = {
      {"sale invoice", "", "SALE INVOICE", "S-0001",
       "select printcopy from sale where invno='S-0001'", 3},
      {"sale invoice, QUZR", kQuzrSector, "SALE INVOICE", "S-0001",
       "select printcopy from sale where invno='S-0001'", 0},  // the QUZR invoice counts none
      {"transfer-out", std::string(kTransferOut) + kCopyPerPass, "TRANSFER OUT", "T-1",
       "select printcopy from transferout where invno='T-1'", 3},
      {"transfer-out, QUZR", std::string(kQuzrSector) + kCopyPerPass, "TRANSFER OUT", "T-1",
       "select printcopy from transferout where invno='T-1'", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintHome h;
    h.db.exec(c.setup);
    const int before = cups->lastJob();
    ASSERT_EQ(h.run(c.record, c.number, "PRINTER", "3"), 0) << h.trace();
    const auto jobs = cups->jobsAfter(before);
    ASSERT_EQ(jobs.size(), 3u) << h.trace();
    std::vector<std::string> printed;
    for (const auto& j : jobs) {
      EXPECT_EQ(j.queue, PrintSystem::kKeep);
      const std::string text = PdfText(j.document);
      EXPECT_NE(text.find(c.number), std::string::npos) << text;
      const std::vector<std::string> titles = TitlesIn(text);
      ASSERT_EQ(titles.size(), 1u) << text;
      printed.push_back(titles[0]);
    }
    EXPECT_EQ(printed, kTitles);
    EXPECT_EQ(h.count("taken by the print system on \"keep\""), 3u) << h.trace();
    EXPECT_EQ(h.number(c.counter), c.printed);

    // The same job to PDF: one file, its copies in the same order.
    ASSERT_EQ(h.run(c.record, c.number, "PDF", "3"), 0) << h.trace();
    const std::vector<std::string> pdfs = PrintHome::Pdfs(h.home.path());
    ASSERT_EQ(pdfs.size(), 1u);
    std::vector<std::string> onPages;
    for (const std::string& page : Split(PdfText(pdfs[0]), "\f"))
      for (const std::string& t : TitlesIn(page)) onPages.push_back(t);
    EXPECT_EQ(onPages, kTitles);
  }
}

// A queue that does not accept jobs: the scheduler's reason traced, no job, exit status 3; a
// stopped queue holds the job (exit status 0); an unknown printer name prints on the default
// queue (traced).
TEST_F(PrintJobs, TheSchedulersAnswerReachesTheExitStatus) {
  QZ_PRINT_SYSTEM(cups);
  int before = cups->lastJob();
  ASSERT_EQ(run("SALE INVOICE", "S-0001", "PRINTER", "1", PrintSystem::kRefuse), 3) << trace();
  EXPECT_TRUE(cups->jobsAfter(before).empty());
  const std::string refusal =
      "The print system did not take the print of \"GST Tax Invoice\" on \"refuse\" (1 page, 1 "
      "copy): Destination "
      "\"refuse\" is not accepting jobs. (server-error-not-accepting-jobs)";
  EXPECT_EQ(count("OutputReport error. Desc=" + refusal), 1u) << trace();
  EXPECT_EQ(count("The job's output was not made: the report was not printed: " + refusal +
                  "; exit status 3."),
            1u)
      << trace();

  // Three copies, three passes: each refused and traced.
  fs::remove(home.file("quzprtwn_trace.txt"));
  ASSERT_EQ(run("SALE INVOICE", "S-0001", "PRINTER", "3", PrintSystem::kRefuse), 3);
  EXPECT_EQ(count("OutputReport error. Desc=" + refusal), 3u) << trace();

  fs::remove(home.file("quzprtwn_trace.txt"));
  before = cups->lastJob();
  ASSERT_EQ(run("SALE INVOICE", "S-0001", "PRINTER", "1", PrintSystem::kStopped), 0) << trace();
  auto jobs = cups->jobsAfter(before);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].queue, PrintSystem::kStopped);
  EXPECT_TRUE(jobs[0].held);
  EXPECT_EQ(count("Print job " + std::to_string(jobs[0].id) + " of \""), 1u) << trace();
  EXPECT_EQ(count("The job's output was not made"), 0u);

  fs::remove(home.file("quzprtwn_trace.txt"));
  before = cups->lastJob();
  ASSERT_EQ(run("SALE INVOICE", "S-0001", "PRINTER", "1", "No Such Queue"), 0) << trace();
  jobs = cups->jobsAfter(before);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].queue, PrintSystem::kKeep);
  EXPECT_EQ(count("Printer not found: No Such Queue; the default printer is used."), 1u) << trace();

}

// No scheduler at the address the job is given (a socket that is not there, a port nothing
// listens on): the job says that the print system cannot be reached, with its address, in the
// list of printers and in the failure of the print (a queue named is not among the printers
// listed: the default queue is tried, traced), and ends with exit status 3; never "no such
// printer" nor "there is no default printer".
TEST_F(PrintJobs, APrintSystemOutOfReachIsToldWithItsAddress) {
  struct Case {
    std::string address;
    std::string printer;  // item 12; "" the default queue
  } cases[] = {
      {home.file("no-scheduler.sock"), ""},
      {SchedulerAddress::NobodyListening(), ""},
      {SchedulerAddress::NobodyListening(), "keep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address + " " + c.printer);
    fs::remove(home.file("quzprtwn_trace.txt"));
    ASSERT_EQ(run("SALE INVOICE", "S-0001", "PRINTER", "1", c.printer, {"CUPS_SERVER=" + c.address}),
              3);
    const std::string away = "the print system at " + c.address + " cannot be reached";
    const std::string failure =
        "The print system did not take the print of \"GST Tax Invoice\" on the default printer (1 "
        "page, 1 copy): " + away;
    if (!c.printer.empty()) {
      EXPECT_GE(count("The print system lists no printer: " + away + "\r\n"), 1u) << trace();
    }
    EXPECT_EQ(count("OutputReport error. Desc=" + failure + "\r\n"), 1u) << trace();
    EXPECT_EQ(count("The job's output was not made: the report was not printed: " + failure +
                    "; exit status 3."),
              1u)
        << trace();
    EXPECT_EQ(count("no such printer"), 0u) << trace();
    EXPECT_EQ(count("there is no default printer"), 0u) << trace();
  }
}

// An export onto a full disk makes no file, opens nothing, and ends the job with exit status 3,
// whatever its kind.
TEST_F(PrintJobs, AnExportThatMadeNoFileIsAFailure) {
  FullDisk disk(home.file("full"), 4 * 1024);
  if (disk.reason() != "No space left on device") GTEST_SKIP() << "needs a tmpfs (root)";
  for (const char* device : {"PDF", "MS-WORD", "TXT", "MS-EXCEL"}) {
    SCOPED_TRACE(device);
    fs::remove(home.file("quzprtwn_trace.txt"));
    EXPECT_EQ(run("SALE INVOICE", "S-0001,S-0002", device, "1", "", {}, disk.folder()), 3);
    EXPECT_TRUE(fs::is_empty(disk.folder()));
    EXPECT_EQ(count("OutputReport: the export made no file "), 1u) << trace();
    EXPECT_EQ(count("The job's output was not made: the export made no file "), 1u) << trace();
    EXPECT_EQ(count("Open file"), 0u) << trace();
  }
}

// An export whose name is a link to one of the program's own files is refused: the file stays
// as it was, nothing is opened, exit status 3.
TEST_F(PrintJobs, AnExportNeverReplacesAFileOfTheProgram) {
  const std::string settings = ReadFile(home.file("local.accdb"));
  ASSERT_FALSE(settings.empty());
  for (const char* name : {"SALE-'S-0001'.txt", "SALE_S_0001.pdf"})
    fs::create_symlink(home.file("local.accdb"), home.file(name));
  for (const char* device : {"TXT", "PDF"}) {
    SCOPED_TRACE(device);
    fs::remove(home.file("quzprtwn_trace.txt"));
    EXPECT_EQ(run("SALE INVOICE", "S-0001", device), 3);
    EXPECT_TRUE(ReadFile(home.file("local.accdb")) == settings);
    EXPECT_EQ(count(" would replace " + home.file("local.accdb") +
                    ", a file of the program; nothing is written"),
              1u)
        << trace();
    EXPECT_EQ(count("Open file"), 0u) << trace();
  }
  EXPECT_TRUE(fs::is_symlink(home.file("SALE_S_0001.pdf")));
}

}  // namespace print_jobs_test
}  // namespace qz::test
