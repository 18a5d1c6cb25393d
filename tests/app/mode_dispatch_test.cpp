// The mode of a job and the preview modes, run through the real executable: the "@" fields, the
// routine each mode and kind reaches, "printconf.txt" of the text mode, and the exit status.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "app/job_items.h"
#include "app/mode_dispatch.h"
#include "run_job.h"

namespace qz::test {
namespace mode_dispatch_test {

// A preview job: the mode word and its fields, each closed by "@", then the items of a job whose
// item 10 is the home's connection string.
std::string PreviewJob(const JobHome& home, const std::vector<std::string>& fields) {
  std::string head;
  for (const auto& f : fields) head += f + "@";
  auto items = WindowsJob{}.items(home.conn());
  items[0] = head;
  return JobOf(items);
}

struct TextKindCase {
  std::string kind;
  std::string call;  // "" when nothing is printed
};

TEST(ModeDispatch, EveryTextKindReachesItsPrinterAndPrintconfIsWritten) {
  const std::string six = " called. Args=11,12; SALEBILL; 2; sale; saledetail; out.txt";
  const TextKindCase cases[] = {
      {"DISTRIBUTION", "PrintSaleDocumentText" + six},
      {"TRANSFEROUT", "PrintSaleDocumentText" + six},
      {"SAMPLE", "PrintSaleDocumentText" + six},
      {"PACKINGSLIP", "PrintSaleDocumentText" + six},
      {"QUOTATION", "PrintSaleDocumentText" + six},
      {"PURCHASE", "PrintPurchaseDocumentText" + six},
      {"TRANSFERIN", "PrintPurchaseDocumentText" + six},
      {"CHALLAN", "PrintPurchaseDocumentText" + six},
      {"MJOURNAL", "PrintAccountDocumentText" + six},
      {"MONEYRECEIPT", "PrintAccountDocumentText" + six},
      {"VOUCHER", "PrintAccountDocumentText" + six},
      {"JOURNAL", "PrintAccountDocumentText" + six},
      {"CREDITNOTE", "PrintNoteDocumentText" + six},
      {"DEBITNOTE", "PrintNoteDocumentText" + six},
      {"REPLACEIN", "PrintNoteDocumentText" + six},
      {"REPLACEOUT", "PrintReplaceOutDocumentText" + six},
      {"SALEORDER", "PrintOrderDocumentText" + six},
      {"ORDERFORM", "PrintOrderDocumentText" + six},
      {"GODOWNTRANSFER", "PrintStockDocumentText" + six},
      {"HOLD", "PrintStockDocumentText" + six},
      {"BREAKAGE", "PrintStockDocumentText" + six},
      {"SURPLUS", "PrintStockDocumentText" + six},
      {"SHORTAGE", "PrintStockDocumentText" + six},
      {"RELEASE", "PrintStockDocumentText" + six},
      {"SCHEMECIRCULAR", "PrintSchemeCircular called. Args=11,12"},
      {"distribution", ""},
      {" DISTRIBUTION", ""},
      {"INVOICE", ""},
  };
  JobHome home;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    home.reset();
    WriteFile(home.file("printconf.txt"), "File Written Completed: old.txt\r\n");
    std::string job = PreviewJob(
        home, {"DOSP_PREVIEW", c.kind, "11,12", "SALEBILL", "2", "sale", "saledetail", "out.txt"});
    EXPECT_EQ(home.runJob(job), 0);
    auto calls = home.routineCalls();
    if (c.call.empty()) {
      EXPECT_TRUE(calls.empty());
    } else {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0], c.call);
    }
    EXPECT_EQ(home.printconf(), "File Written Completed: out.txt\r\n");
    EXPECT_TRUE(home.traceStartingWith("Main error.").empty());
  }
}

TEST(ModeDispatch, TextModeFieldsAsTheyStand) {
  struct FieldCase {
    std::string name, job, printconf, call;
  };
  // Items 3 to 9 empty and item 10 the company file, named from the job's current folder (the
  // program folder), so that a field that carries it stays a file name.
  const std::string toItem10 = "|QUZ||QUZ||QUZ||QUZ||QUZ||QUZ||QUZ||QUZ|company.db";
  const std::string fromItem1 = "|QUZ||QUZ|" + toItem10;
  const FieldCase cases[] = {
      {"field 7 not closed carries the items",
       "DOSP_PREVIEW@SAMPLE@5@S@1@h@d@out.txt|QUZ|A|QUZ|B" + toItem10,
       "File Written Completed: out.txt|QUZ|A|QUZ|B" + toItem10 + "\r\n",
       "PrintSaleDocumentText called. Args=5; S; 1; h; d; out.txt|QUZ|A|QUZ|B" + toItem10},
      {"copies not a number", "DOSP_PREVIEW@SAMPLE@5@S@x@h@d@out.txt@|QUZ|A|QUZ|B" + toItem10,
       "File Written Completed: out.txt\r\n",
       "PrintSaleDocumentText called. Args=5; S; 0; h; d; out.txt"},
      {"copies too large", "DOSP_PREVIEW@SAMPLE@5@S@40000@h@d@out.txt@" + fromItem1,
       "File Written Completed: out.txt\r\n",
       "PrintSaleDocumentText called. Args=5; S; 0; h; d; out.txt"},
      // An empty output name names the text folder itself: no file can be created there (nor is
      // there a company database), so the job ends with exit status 3 and no printconf.txt.
      {"missing fields stay empty", "DOSP_PREVIEW@SAMPLE@5@", "",
       "PrintSaleDocumentText called. Args=5; ; 0; ; ; "},
      {"field 7 with blanks, untrimmed",
       "DOSP_PREVIEW@PURCHASE@ 7 @S@2@h@d@ out 1.txt @" + fromItem1,
       "File Written Completed:  out 1.txt \r\n",
       "PrintPurchaseDocumentText called. Args= 7 ; S; 2; h; d;  out 1.txt "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JobHome home;
    EXPECT_EQ(home.runJob(c.job), c.printconf.empty() ? 3 : 0);
    EXPECT_EQ(home.printconf(), c.printconf);
    auto calls = home.routineCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], c.call);
  }
}

// The text-mode path takes its folders from the program folder, whatever the settings database
// gave at start-up, and its sector mode from the company table on a connection of its own.
TEST(ModeDispatch, TextModeFoldersAndSectorMode) {
  struct SectorCase {
    std::string name, companyRows, sector;
  } cases[] = {
      {"no company row", "", "QUZW"},
      {"a company of sector 5", "insert into company(sectorid) values (1), (5);", "QUZR"},
      {"other sectors", "insert into company(sectorid) values (1), (2);", "QUZW"},
      {"no sectorid column", "drop table company; create table company(name text);", "QUZW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempHome home;
    CompanyDb db(home.path());
    if (!c.companyRows.empty()) db.exec(c.companyRows);
    app::Job job;
    job.ProgramFolder = home.path();
    job.ReportFolder = job.OutputFolder = home.file("elsewhere");
    job.CompanyConnString = db.connectionString();
    app::StartedJob started;
    started.commandLine = "DOSP_PREVIEW@INVOICE@1@SALEBILL@1@sale@saledetail@out.txt@|QUZ|";
    started.items = app::SplitJob(started.commandLine, app::kItemSeparator);
    app::Steps steps("Main", "asModSaleInvoicePrint", true);
    EXPECT_EQ(app::DispatchMode(job, started, steps), 0);
    EXPECT_EQ(job.ReportFolder, home.path());
    EXPECT_EQ(job.OutputFolder, home.path());
    EXPECT_EQ(job.SectorMode, c.sector);
    EXPECT_EQ(ReadFile(home.file("printconf.txt")), "File Written Completed: out.txt\r\n");
  }
}

struct ModeWordCase {
  std::string item0;
  bool windows;  // Windows printing of a layout record
};

TEST(ModeDispatch, ModeWordIsTheFirstTwelveCharactersExactly) {
  const ModeWordCase cases[] = {
      {"DOSP_PREVIEW", false}, {"DOSP_PREVIEWXYZ", false}, {" DOSP_PREVIEW", true},
      {"dosp_preview", true},  {"DOSP_PREVIE", true},      {"PRINT", true},
  };
  JobHome home;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item0);
    home.reset();
    auto items = WindowsJob{}.items(home.conn());
    items[0] = c.item0 + "@SAMPLE@5@S@1@h@d@out.txt@";
    home.runJob(JobOf(items));
    EXPECT_EQ(home.traceStartingWith("WindowsPrintingCustom start.").size(), c.windows ? 1u : 0u);
    EXPECT_EQ(home.printconfExists(), !c.windows);
  }
}

struct CustCase {
  std::string name;
  std::vector<std::string> fields;
  std::string call;       // "" when nothing is called
  std::string error;      // the step of a traced failure, or ""
  bool closeLast = true;  // the last field is closed by "@"
  int status = 0;         // the exit status
};

TEST(ModeDispatch, CustomPreviewKinds) {
  const CustCase cases[] = {
      {"day book",
       {"CUST_PREVIEW", "DAYBOOK", "select 1::select 2", "book.rpt", "01/04/2025", "31/03/2026",
        "Day Book"},
       "ZR_DayBookPrint called. Args=book.rpt; select 1::select 2",
       ""},
      {"custom report",
       {"CUST_PREVIEW", "REPORT", "select 1", "custom.rpt", "1/4/25", "31-3-26", "Title"},
       "ZR_ShowCustomPreview called. Args=custom.rpt; select 1; Title",
       ""},
      {"passbook",
       {"CUST_PREVIEW", "PASSBOOK", "a#b#c", "P001", "01/04/2025", "31/03/2026", ""},
       "PrintPartyPassbook called. Args=P001; a; b; c",
       "",
       true,
       3},  // a text printer without its company database (the job has no item 10)
      {"passbook with two pieces",
       {"CUST_PREVIEW", "PASSBOOK", "a#b", "P001", "01/04/2025", "31/03/2026", ""},
       "",
       "90",
       true,
       3},  // a passbook that could not start: a failure, as a stopped one
      {"unknown kind",
       {"CUST_PREVIEW", "LEDGER", "x", "y", "01/04/2025", "31/03/2026", "t"},
       "",
       ""},
      {"lower-case kind",
       {"CUST_PREVIEW", "daybook", "x", "y", "01/04/2025", "31/03/2026", "t"},
       "",
       ""},
      {"date that does not convert",
       {"CUST_PREVIEW", "DAYBOOK", "x", "y", "someday", "31/03/2026", "t"},
       "ZR_DayBookPrint called. Args=y; x",
       "81"},
      {"barcode",
       {"BARC_PREVIEW", "labels.rpt", "alt.rpt"},
       "BarcodePreview called. Args=labels.rpt; alt.rpt",
       ""},
      {"barcode without field 2", {"BARC_PREVIEW", "labels.rpt"}, "", "159", false},
      {"grid",
       {"GRID_PREVIEW", "grid.rpt", "Grid Title"},
       "GridPreview called. Args=grid.rpt; Grid Title",
       ""},
      {"grid without field 2", {"GRID_PREVIEW", "grid.rpt"}, "", "163", false},
  };
  JobHome home;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    home.reset();
    std::string job;
    for (const auto& f : c.fields) job += f + "@";
    if (!c.closeLast) job.pop_back();
    EXPECT_EQ(home.runJob(job), c.status);
    auto calls = home.routineCalls();
    if (c.call.empty())
      EXPECT_TRUE(calls.empty());
    else
      EXPECT_EQ(calls, std::vector<std::string>{c.call});
    std::vector<std::string> steps;
    for (auto& l : home.traceStartingWith("Main error."))
      steps.push_back(l.substr(l.rfind("; Erl=") + 6));
    // The job is one item: items 9 to 13 and the connection fail at start-up.
    std::vector<std::string> expected = {"32", "36", "41", "44", "74"};
    if (!c.error.empty()) expected.push_back(c.error);
    EXPECT_EQ(steps, expected);
    EXPECT_FALSE(home.printconfExists());
    EXPECT_TRUE(home.traceStartingWith("WindowsPrintingCustom").empty());
  }
}

TEST(ModeDispatch, VanLoadingStartsAfterAPause) {
  for (std::string kind : {"VANLOAD", "VANLOADQ"}) {
    SCOPED_TRACE(kind);
    JobHome home;
    auto start = std::chrono::steady_clock::now();
    home.runJob("CUST_PREVIEW@" + kind + "@select 1@van.rpt@01/04/2025@02/04/2025@t@");
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - start)
                  .count();
    EXPECT_GE(ms, 1000);
    std::string routine = kind == "VANLOAD" ? "VanLoadPreview" : "VanLoadQtyPreview";
    EXPECT_EQ(home.routineCalls(),
              std::vector<std::string>{routine + " called. Args=van.rpt; select 1"});
  }
}

// The report routines live in a module beside the executable. A copy of the executable without
// it still runs the job: the routine is skipped with a trace line naming the missing file.
TEST(ModeDispatch, AMissingWindowsModuleIsTracedNotFatal) {
  JobHome home;
  std::filesystem::create_directory(home.file("bin"));
  std::filesystem::copy_file(std::string(QZ_BINARY_DIR) + "/quzprtwn", home.file("bin/quzprtwn"));
  home.useExecutable(home.file("bin/quzprtwn"));
  EXPECT_EQ(home.runJob("GRID_PREVIEW@grid.rpt@Grid Title@"), 0);
  auto lines = home.traceStartingWith("Windows module not loaded. File=" + home.file("bin/quzprtwn_windows.so"));
  EXPECT_EQ(lines.size(), 1u);
}

}  // namespace mode_dispatch_test
}  // namespace qz::test
