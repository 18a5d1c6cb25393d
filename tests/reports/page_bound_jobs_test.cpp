// A report that reaches the engine's page bound is not made, whatever the job asked for: the
// preview shows nothing, the print, the exports and the mail PDF make nothing, the trace says what
// stopped the report, and the job ends with exit status 3; never with status 0 and rows left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "invoice_job_home.h"
#include "support/fixture.h"
#include "support/print_system.h"
#include "support/text_checks.h"

namespace qz::test {
namespace page_bound_jobs_test {

namespace fs = std::filesystem;

// An invoice layout whose report header runs over a thousand million twips, a text at its top and
// one at its foot, a rule down its length (so that every page shows something: blank room alone
// takes no page): some 63,000 pages of A4, past the bound of 20,000.
constexpr const char* kRunaway = R"(<?xml version="1.0" encoding="UTF-8"?>
<report format="quzprtwn-layout" version="1" title="GST Tax Invoice">
  <page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>
  <section kind="report-header" height="1000000000">
    <text name="Top" left="0" top="0" width="2000" height="300">top</text>
    <line name="Rule" left="0" top="0" width="0" height="999999300"/>
    <text name="Bottom" left="0" top="999999000" width="2000" height="300">bottom</text>
  </section>
  <section kind="page-footer" height="300">
    <field name="Page" left="0" top="0" width="3000" height="250">PageNofM</field>
  </section>
</report>
)";

class PageBoundJobs : public ::testing::Test {
 protected:
  PageBoundJobs() : db(home.path()) {
    PrepareInvoiceHome(home, db);
    WriteFile(home.file("reports/VY_SaleInvoicePreview.rpt"), kRunaway);
  }
  // S-0001 to `device`; `forMail` "1" writes the mail PDF into "mailout/INV" instead.
  int run(const std::string& device, const std::string& forMail = "0") {
    const std::vector<std::string> items = {"PRINT", "SALE INVOICE", "S-0001", "0", "", "1", device, "", "",
                                            "ADMIN", db.connectionString(), "", "", forMail, "INV", "mailout"};
    return RunInvoiceJob(home.path(), items, {"QUZPRTWN_NOW=2026-12-12 10:00:00", "PATH=/usr/bin:/bin"});
  }
  std::string trace() const { return ReadFile(home.file("quzprtwn_trace.txt")); }
  // Every file under the home, relative to it.
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(home.path()))
      if (e.is_regular_file()) out.push_back(fs::relative(e.path(), home.path()).string());
    std::sort(out.begin(), out.end());
    return out;
  }
  TempHome home;
  CompanyDb db;
};

TEST_F(PageBoundJobs, EveryOutputOfAReportPastThePageBoundFailsAndMakesNothing) {
  std::string why;
  PrintSystem* cups = PrintSystem::Get(why);
  struct Case {
    const char* device;
    const char* forMail;
    const char* failure;  // what the job's failure line says
  };
  const Case cases[] = {
      {"PREVIEW", "0", "VY_SaleInvoicePreview: the report could not be laid out: "},
      {"PDF", "0", "the export made no file "},
      {"TXT", "0", "the export made no file "},
      {"MS-WORD", "0", "the export made no file "},
      {"MS-EXCEL", "0", "the export made no file "},
      {"PREVIEW", "1", "VY_SaleInvoicePreview: the mail PDF was not written"},
      {"PRINTER", "0", "the report was not printed: "},
  };
  const std::string stopped =
      "Report pages: the report reaches 20000 pages, the most a report may have; it is not made.";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + (*c.forMail == '1' ? ", mailed" : ""));
    if (std::string(c.device) == "PRINTER" && !cups) {
      QZ_SKIP_UNLESS_CI("Print test skipped: no CUPS scheduler: " << why);
    }
    fs::remove(home.file("quzprtwn_trace.txt"));
    const std::vector<std::string> before = files();
    const int lastJob = cups ? cups->lastJob() : 0;
    EXPECT_EQ(run(c.device, c.forMail), 3);
    const std::string t = trace();
    EXPECT_EQ(Count(t, stopped), 1u) << t;
    EXPECT_EQ(Count(t, "The job's output was not made: "), 1u) << t;
    EXPECT_NE(t.find("The job's output was not made: " + std::string(c.failure)), std::string::npos) << t;
    // Nothing written, shown or printed (beside the program folder's own files).
    std::vector<std::string> made;
    for (const std::string& f : files())
      if (f != "quzprtwn_trace.txt" && f != "query.txt" && f != "crtesttime.txt" &&
          std::find(before.begin(), before.end(), f) == before.end())
        made.push_back(f);
    EXPECT_EQ(made, std::vector<std::string>{}) << t;
    EXPECT_EQ(Count(t, "page(s) rendered"), 0u) << t;
    EXPECT_EQ(Count(t, "Open file"), 0u) << t;
    if (cups) {
      EXPECT_TRUE(cups->jobsAfter(lastJob).empty());
    }
  }
}

}  // namespace page_bound_jobs_test
}  // namespace qz::test
