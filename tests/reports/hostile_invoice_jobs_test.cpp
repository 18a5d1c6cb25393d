// Hostile input through whole sale invoice jobs: names built from job items stay inside their
// folder, a full disk is a failure the caller sees, one bad object or row spoils nothing else,
// runaway number lists cost what they hold, and missing tables say so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/routines.h"
#include "base/text.h"
#include "in_process_job.h"
#include "invoice_job_home.h"
#include "pdf_text.h"
#include "support/fixture.h"
#include "support/full_disk.h"

namespace qz {
namespace hostile_invoice_jobs_test {

namespace fs = std::filesystem;

class HostileInvoiceJobs : public ::testing::Test {
 protected:
  HostileInvoiceJobs() : db(home.path()) { test::PrepareInvoiceHome(home, db); }
  std::vector<std::string> items(const std::string& numbers, const std::string& device,
                                 const std::string& forMail = "0", const std::string& pdfName = "",
                                 const std::string& pdfLocation = "",
                                 const std::string& record = "SALE INVOICE") {
    return {"PRINT", record, numbers, "0", "", "1", device, "", "", "ADMIN",
            db.connectionString(), "", "", forMail, pdfName, pdfLocation};
  }
  static std::vector<std::string> env() {
    return {"QUZPRTWN_NOW=2026-12-12 10:00:00", "PATH=/usr/bin:/bin"};
  }
  int run(const std::string& numbers, const std::string& device, const std::string& forMail = "0",
          const std::string& pdfName = "", const std::string& pdfLocation = "",
          const std::string& record = "SALE INVOICE") {
    return test::RunInvoiceJob(
        home.path(), items(numbers, device, forMail, pdfName, pdfLocation, record), env());
  }
  // The same job handed over in a parameter file (an argument holds at most 128 KB).
  int runFromFile(const std::string& numbers, const std::string& device) {
    const std::vector<std::string> items = {"PRINT", "SALE INVOICE", numbers, "0", "", "1", device,
                                            "", "", "ADMIN", db.connectionString(), "", "", "0"};
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) text += (i ? "|QUZ|" : "") + items[i];
    test::WriteFile(home.file("job.txt"), text);
    // The job's scratch rows stay in the company file, where the test reads them afterwards.
    return test::RunInvoiceJob(home.path(), {home.file("job.txt"), ""},
                               {"QUZPRTWN_NOW=2026-12-12 10:00:00", "PATH=/usr/bin:/bin",
                                "QUZPRTWN_SCRATCH_IN_FILE=1"});
  }
  std::string trace() { return test::ReadFile(home.file("quzprtwn_trace.txt")); }
  size_t count(const std::string& text) { return test::Count(trace(), text); }
  // Every file under the home, relative to it.
  std::vector<std::string> files() {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(home.path()))
      if (e.is_regular_file()) out.push_back(fs::relative(e.path(), home.path()).string());
    return out;
  }
  test::TempHome home;
  test::CompanyDb db;
};

// A mail PDF's name from the document numbers is one file name inside the folder the job means:
// "/", "\" and ".." in a number never leave it, whichever branch names the file.
TEST_F(HostileInvoiceJobs, MailPdfNamesStayInsideTheirFolder) {
  db.exec(
      "insert into distributionparameter(recordname,headline10,remarksstyle) values "
      "('TRANSFER OUT','TransferOutPreview_QUZR.rpt',3301);");
  struct Case {
    const char* name;
    std::string record, numbers, pdfName, pdfLocation;
    bool quzr;
    std::string made;  // the one file the job makes, relative to the home
  };
  const Case cases[] = {
      {"explicit folder", "SALE INVOICE", "S-0001/../../../../escaped", "INV", "mailout", false,
       "mailout/INV/SALE_S-0001_.._.._.._.._escaped.pdf"},
      {"explicit folder, backslashes", "SALE INVOICE", "..\\..\\escaped,S-0002", "INV", "mailout",
       false, "mailout/INV/SALE_.._.._escaped,S-0002.pdf"},
      {"a number that is \"..\"", "SALE INVOICE", "..", "INV", "mailout", false,
       "mailout/INV/SALE_...pdf"},
      {"a sub-folder that is \"..\"", "SALE INVOICE", "S-0001", "..", "mailout", false,
       "mailout/SALE_S-0001.pdf"},
      {"a sub-folder that climbs", "SALE INVOICE", "S-0001", "../outside", "mailout", false,
       "mailout/outside/SALE_S-0001.pdf"},
      {"a sub-folder that climbs with backslashes", "SALE INVOICE", "S-0001", "..\\..\\outside",
       "mailout", false, "mailout/outside/SALE_S-0001.pdf"},
      {"default folder", "SALE INVOICE", "S-0001/../../escaped", "", "", false,
       "OPERATION/MAILDOC/SALE_S_0001_______escaped.pdf"},
      {"transfer-out, default folder", "TRANSFER OUT", "T-1/../../../escaped", "", "", true,
       "OPERATION/MAILDOC/TOUT_T-1_.._.._.._escaped.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db.exec(c.quzr ? "update company set sectorid=5;" : "update company set sectorid=1;");
    for (const char* folder : {"mailout", "OPERATION", "escaped", "outside"})
      fs::remove_all(home.file(folder));
    const auto before = files();
    ASSERT_EQ(run(c.numbers, "PREVIEW", "1", c.pdfName, c.pdfLocation, c.record), 0);
    std::vector<std::string> made;  // beside the program folder's own files
    for (const auto& f : files())
      if (std::find(before.begin(), before.end(), f) == before.end() &&
          f != "quzprtwn_trace.txt" && f != "query.txt" && f != "crtesttime.txt")
        made.push_back(f);
    EXPECT_EQ(made, std::vector<std::string>{c.made}) << trace();
    EXPECT_FALSE(fs::exists(fs::path(home.path()).parent_path() / "escaped.pdf"));
    EXPECT_FALSE(fs::exists(fs::path(home.path()).parent_path() / "outside"));
  }
}

// A mail PDF onto a full disk: the earlier file of its name left whole, no "completed", the
// failure traced, and the job ends with exit status 3.
TEST_F(HostileInvoiceJobs, AMailPdfOntoAFullDiskIsAFailureTheCallerSees) {
  ASSERT_EQ(run("S-0001", "PREVIEW", "1", "INV", "roomy"), 0);
  ASSERT_GT(fs::file_size(home.file("roomy/INV/SALE_S-0001.pdf")), 8u * 1024) << trace();
  fs::remove(home.file("quzprtwn_trace.txt"));

  test::FullDisk disk(home.file("full"), 8 * 1024);
  fs::create_directories(home.file("full/INV"));
  test::WriteFile(home.file("full/INV/SALE_S-0001.pdf"), "an older mail PDF");
  ASSERT_EQ(run("S-0001", "PREVIEW", "1", "INV", "full"), 3);
  EXPECT_EQ(test::ReadFile(home.file("full/INV/SALE_S-0001.pdf")), "an older mail PDF");
  EXPECT_EQ(std::distance(fs::directory_iterator(home.file("full/INV")), fs::directory_iterator()),
            1);
  EXPECT_EQ(count("VY_SaleInvoicePreview error. Err="), 1u) << trace();
  EXPECT_EQ(count(disk.reason()), 1u) << trace();
  EXPECT_EQ(count("MailInvoice PDF export failed; nothing is mailed; skipping preview branch."), 1u);
  EXPECT_EQ(count("MailInvoice PDF export completed"), 0u);
  EXPECT_EQ(count("The job's output was not made: VY_SaleInvoicePreview: the mail PDF was not "
                  "written; exit status 3."),
            1u)
      << trace();
}

// An export onto a full disk: the failure traced, no file, nothing opened.
TEST_F(HostileInvoiceJobs, AnExportOntoAFullDiskOpensNothing) {
  constexpr size_t kRoom = 4 * 1024;
  test::FullDisk disk(home.file("full"), kRoom);
  if (disk.reason() != "No space left on device") GTEST_SKIP() << "needs a tmpfs (root)";
  test::InProcessJob inProcess(home, db);
  app::Job& job = inProcess.job;
  // Exports go to the current folder.
  auto exportIn = [&](const std::string& folder, int32_t kind) {
    const fs::path oldCwd = fs::current_path();
    fs::current_path(folder);
    Value recno("S-0001,S-0002");
    app::PageValues page;
    page.kind = kind;
    int16_t copies = 1, order = 0, balance = 0, forMail = 0;
    bool adjustments = true, totals = true;
    std::string name, location;
    app::VY_SaleInvoicePreview(job, Value("VY_SaleInvoicePreview.rpt"), recno, Value("SALE"),
                               Value("sale"), Value("saledetail"), page, copies, order, balance,
                               adjustments, totals, forMail, name, location);
    fs::current_path(oldCwd);
  };
  for (int32_t kind : {app::kPdf, app::kText, app::kExcel, app::kWord}) {
    SCOPED_TRACE(kind);
    // Where there is room the export is larger than the full disk's room.
    fs::create_directories(home.file("roomy"));
    exportIn(home.file("roomy"), kind);
    for (const auto& e : fs::directory_iterator(home.file("roomy"))) {
      EXPECT_GT(fs::file_size(e.path()), kRoom) << e.path();
      fs::remove(e.path());
    }
    fs::remove(home.file("quzprtwn_trace.txt"));
    exportIn(disk.folder(), kind);
    EXPECT_TRUE(fs::is_empty(disk.folder()));
    EXPECT_EQ(count("OutputReport error. Desc="), 1u) << trace();
    EXPECT_EQ(count("OutputReport: the export made no file"), 1u) << trace();
    EXPECT_EQ(count("Open file"), 0u) << trace();
  }
}

// One bad object of a layout prints nothing, with one trace line; the invoice is made.
TEST_F(HostileInvoiceJobs, ASubreportObjectWithoutItsSubreportStopsNothing) {
  const std::string file = home.file("reports/VY_SaleInvoicePreview.rpt");
  std::string layout = test::ReadFile(file);
  const size_t at = layout.find("subreport=\"hsnsummary\"");
  ASSERT_NE(at, std::string::npos);
  layout.replace(at, 22, "subreport=\"nosuchsub\"");
  test::WriteFile(file, layout);
  ASSERT_EQ(run("S-0001,S-0002", "PDF"), 0);
  const std::string text = test::PdfText(home.file("SALE_S_0001_S_0002.pdf"));
  EXPECT_NE(text.find("Aarogya Medical Stores"), std::string::npos) << trace();
  EXPECT_NE(text.find("Kaveri Chemists"), std::string::npos);
  EXPECT_EQ(count("nosuchsub"), 1u) << trace();
  EXPECT_EQ(count("VY_SaleInvoicePreview error"), 0u) << trace();
}

// One invoice whose date is not a date: its balance is left empty, traced; every invoice of the
// batch prints.
TEST_F(HostileInvoiceJobs, OneBadRowStopsNoOtherDocumentOfTheBatch) {
  db.exec(
      "update sale set invdate='tomorrow' where invno='S-0002';"
      "insert into sale(invno,pcode,invdate,type,printcopy,gross,total) values "
      "('S-0003',101,'2026-12-11','SALE',0,112,100);"
      "insert into saledetail(invno,recpos,productPos,pno1,batchno,quantity,rate,amount,taxper,"
      "tax,netamount) values ('S-0003',1,1,1,'PCM2611',4,25,100,'GST 12%',12,112);");
  ASSERT_EQ(run("S-0001,S-0002,S-0003", "PDF"), 0);
  const std::string text = test::PdfText(home.file("SALE_S_0001_S_0002_S_0003.pdf"));
  for (const char* n : {"S-0001", "S-0002", "S-0003"})
    EXPECT_NE(text.find(std::string("Invoice No: ") + n), std::string::npos) << n << "\n" << trace();
  EXPECT_EQ(count("VY_SaleInvoicePreview: the invoice S-0002 has no date (\"tomorrow\": "), 1u)
      << trace();
  EXPECT_EQ(count("VY_SaleInvoicePreview error"), 0u) << trace();
}

// Runaway number lists: one number ten thousand times, a number longer than any document number.
// Its cost shows in the entry's time, not in a timed assertion that a busy machine would fail.
TEST_F(HostileInvoiceJobs, RunawayNumberListsCostWhatTheyHold) {
  std::string many;
  for (int i = 0; i < 10000; ++i) many += (i ? "," : "") + std::string("S-0002");
  ASSERT_EQ(run(many, "PDF"), 0);
  EXPECT_EQ(count("VY_SaleInvoicePreview error"), 0u) << trace().substr(0, 3000);

  fs::remove(home.file("quzprtwn_trace.txt"));
  const std::string huge(1'000'000, '7');
  ASSERT_EQ(runFromFile("S-0001," + huge, "PDF"), 0);
  EXPECT_EQ(count("the document number " + std::string(40, '7') +
                  "...(1000000 characters) is longer than any document number"),
            1u);
  for (const auto& line : Split(trace(), "\r\n")) EXPECT_LT(line.size(), 9000u) << line.substr(0, 200);
  // No scratch row keeps the runaway number.
  EXPECT_EQ(db.conn().query("select max(length(InvNo)) from temp3").field(0).numberOr(0), 6);
}

// A company database without a table the invoice reads: a trace line naming it, never a blank
// invoice without a word.
TEST_F(HostileInvoiceJobs, AMissingTableIsTracedByName) {
  for (const char* table : {"company", "temp4", "Pcopymaster"}) {
    SCOPED_TRACE(table);
    fs::remove(home.file("quzprtwn_trace.txt"));
    db.exec(std::string("alter table ") + table + " rename to gone_" + table + ";");
    ASSERT_EQ(run("S-0001", "PDF"), 0);
    EXPECT_GE(count(std::string("no such table: ") + table), 1u) << trace();
    db.exec(std::string("alter table gone_") + table + " rename to " + table + ";");
  }
}

// Export names up to the file system's limit are written under their own name: the temporary
// file beside the export stays within the limit too, whatever the name's length.
TEST_F(HostileInvoiceJobs, ExportNamesUpToTheLimitAreWritten) {
  struct Case {
    const char* device;
    size_t length;
  };
  // "SALE-'S-0001','<pad>'" is the text file "SALE-'S-0001','<pad>'.txt" (20 bytes and the pad)
  // and the PDF "SALE_S_0001_<pad>.pdf" (16 bytes and the pad).
  const Case cases[] = {{"TXT", 236}, {"TXT", 240}, {"TXT", 245}, {"TXT", 249},
                        {"TXT", 255}, {"PDF", 236}, {"PDF", 245}, {"PDF", 251}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.length));
    const bool text = std::string(c.device) == "TXT";
    const std::string pad(c.length - (text ? 20 : 16), 'x');
    const std::string name =
        text ? "SALE-'S-0001','" + pad + "'.txt" : "SALE_S_0001_" + pad + ".pdf";
    ASSERT_EQ(name.size(), c.length);
    fs::remove(home.file("quzprtwn_trace.txt"));
    ASSERT_EQ(run("S-0001," + pad, c.device), 0);
    ASSERT_TRUE(fs::exists(home.file(name))) << trace();
    EXPECT_GT(fs::file_size(home.file(name)), 100u);
    EXPECT_EQ(count("OutputReport error"), 0u) << trace();
    EXPECT_EQ(count("too long"), 0u) << trace();
    fs::remove(home.file(name));
  }
}

// A re-export that fails on a full disk leaves the earlier export of the same name whole, opens
// nothing, says so, and ends the job with exit status 3.
TEST_F(HostileInvoiceJobs, AFailedReExportLeavesTheEarlierFile) {
  const std::string name = "SALE_S_0001.pdf";
  fs::create_directories(home.file("roomy"));
  ASSERT_EQ(test::RunInvoiceJob(home.path(), items("S-0001", "PDF"), env(), home.file("roomy")), 0);
  const std::string earlier = test::ReadFile(home.file("roomy/" + name));
  ASSERT_GT(earlier.size(), 8u * 1024) << trace();

  test::FullDisk disk(home.file("full"), earlier.size() + 8 * 1024);
  if (disk.reason() != "No space left on device") GTEST_SKIP() << "needs a tmpfs (root)";
  test::WriteFile(disk.file(name), earlier);
  fs::remove(home.file("quzprtwn_trace.txt"));
  ASSERT_EQ(test::RunInvoiceJob(home.path(), items("S-0001", "PDF"), env(), disk.folder()), 3);
  EXPECT_TRUE(test::ReadFile(disk.file(name)) == earlier);
  EXPECT_EQ(std::distance(fs::directory_iterator(disk.folder()), fs::directory_iterator()), 1);
  EXPECT_EQ(count("OutputReport error. Desc="), 1u) << trace();
  EXPECT_EQ(count(disk.reason()), 1u) << trace();
  EXPECT_EQ(count("OutputReport: the export made no file " + name), 1u) << trace();
  EXPECT_EQ(count("Open file"), 0u) << trace();
  EXPECT_EQ(count("The job's output was not made: the export made no file " + name +
                  "; exit status 3."),
            1u)
      << trace();
}

}  // namespace hostile_invoice_jobs_test
}  // namespace qz
