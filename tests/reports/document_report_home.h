// A test fixture for whole jobs of the adjusted and account document reports: the company of
// document_report_fixture.h in a temporary program folder, jobs run through the executable, the
// PDF they write read back as text.
#pragma once

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/text.h"
#include "document_report_fixture.h"
#include "invoice_job_home.h"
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
    return RunInvoiceJob(home.path(), items,
                         {"QUZPRTWN_NOW=2026-12-21 10:00:00", "PATH=/usr/bin:/bin"});
  }
  // The text of a PDF, pages separated by form feeds ("" when the file is missing).
  static std::string PdfText(const std::string& file) {
    std::string out;
    if (!std::filesystem::exists(file)) return out;
    FILE* p = popen(("pdftotext -layout '" + file + "' - 2>/dev/null").c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
  }
  std::string pdf(const std::string& name) { return PdfText(home.file(name)); }
  std::vector<std::string> pages(const std::string& name) {
    std::vector<std::string> out = Split(pdf(name), "\f");
    while (!out.empty() && Trim(out.back()).empty()) out.pop_back();
    return out;
  }
  std::string trace() { return ReadFile(home.file("quzprtwn_trace.txt")); }
  // Each text in order, each after the one before.
  static ::testing::AssertionResult InOrder(const std::string& text,
                                            const std::vector<std::string>& parts) {
    size_t at = 0;
    for (const std::string& p : parts) {
      size_t found = text.find(p, at);
      if (found == std::string::npos)
        return ::testing::AssertionFailure()
               << "\"" << p << "\" not found after offset " << at << " in:\n"
               << text;
      at = found + p.size();
    }
    return ::testing::AssertionSuccess();
  }
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
  }

  TempHome home;
  CompanyDb db;
};

}  // namespace qz::test
