// A test fixture for whole jobs of the adjusted and account document reports: the company of
// document_report_fixture.h in a temporary program folder, jobs run through the executable, the
// PDF they write read back as text.
#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/text.h"
#include "document_report_fixture.h"
#include "invoice_job_home.h"
#include "pdf_text.h"
#include "support/fixture.h"

namespace qz::test {

class DocumentJobs : public ::testing::Test {
 protected:
  DocumentJobs() : db(home.path()) { PrepareDocumentHome(home, db); }
  db::Connection& conn() { return db.conn(); }
  double number(const std::string& sql) { return conn().query(sql).field(0).numberOr(-1); }
  std::string text(const std::string& sql) {
    db::Recordset rs = conn().query(sql);
    return rs.eof() ? "<no row>" : rs.field(0).isNull() ? "<null>" : rs.field(0).textOrEmpty();
  }

  // Runs the executable on a Windows-printing job of one layout record; returns its exit status.
  // `packInfo` is job item 7 (the transfer-out's pack information).
  int run(const std::string& record, const std::string& numbers, const std::string& device,
          const std::string& copies = "1", const std::string& forMail = "0",
          const std::string& packInfo = "") {
    const std::vector<std::string> items = {"PRINT", record,  numbers, "0",   "",
                                            copies,  device,  packInfo, "",  "ADMIN",
                                            db.connectionString(), "", "", forMail};
    // The job's scratch rows stay in the company file, where the tests read them afterwards.
    return RunInvoiceJob(home.path(), items,
                         {"QUZPRTWN_NOW=2026-12-21 10:00:00", "PATH=/usr/bin:/bin",
                          "QUZPRTWN_SCRATCH_IN_FILE=1"});
  }
  std::string pdf(const std::string& name) { return PdfText(home.file(name)); }
  std::vector<std::string> pages(const std::string& name) {
    std::vector<std::string> out = Split(pdf(name), "\f");
    while (!out.empty() && Trim(out.back()).empty()) out.pop_back();
    return out;
  }
  std::string trace() { return ReadFile(home.file("quzprtwn_trace.txt")); }
  TempHome home;
  CompanyDb db;
};

}  // namespace qz::test
