// One document of a company printed by the executable on one output (the PDF, the text export,
// a workbook), for the tests that read the file it makes back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "invoice_job_home.h"
#include "support/fixture.h"

namespace qz::test {

// Prints the document `number` of the layout record `record` of the company `db` on `device`
// ("PDF", "TXT", "MS-EXCEL", "MS-WORD") at `now`, in the home's folder `folder` (made when
// missing; the job's only file there), and gives the file the job made ("" for none). A job that
// fails fails the test, with the trace.
inline std::string PrintedFile(const TempHome& home, const CompanyDb& db, const std::string& now,
                               const std::string& record, const std::string& number,
                               const std::string& device, const std::string& folder) {
  const std::string where = home.file(folder);
  std::filesystem::create_directories(where);
  const std::vector<std::string> items = {"PRINT", record, number, "0", "", "1", device, "", "",
                                          "ADMIN", db.connectionString(), "", "", "0"};
  EXPECT_EQ(RunInvoiceJob(home.path(), items, {"QUZPRTWN_NOW=" + now, "PATH=/usr/bin:/bin"}, where), 0)
      << device << ": " << ReadFile(home.file("quzprtwn_trace.txt"));
  std::string file;
  for (const auto& e : std::filesystem::directory_iterator(where)) file = e.path().string();
  return file;
}

}  // namespace qz::test
