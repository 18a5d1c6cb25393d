// Reading back the PDFs that report jobs write: their text (pdftotext, layout kept, pages parted
// by form feeds) and their page size (pdfinfo); the checks on the text (InOrder, Count) come with
// it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/command_output.h"
#include "support/text_checks.h"

namespace qz::test {

// With QZ_KEEP_REPORTS naming a folder, a copy of every PDF a test reads back is kept there,
// named by the test and the file, for looking at the pages of the stock layouts after a run.
inline void KeepReadBack(const std::string& file) {
  const char* folder = std::getenv("QZ_KEEP_REPORTS");
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!folder || !*folder || !test || !std::filesystem::exists(file)) return;
  std::error_code ec;
  std::filesystem::copy_file(file,
                             std::string(folder) + "/" + test->test_suite_name() + "." + test->name() +
                                 "-" + std::filesystem::path(file).filename().string(),
                             std::filesystem::copy_options::overwrite_existing, ec);
}

// The text of a PDF, pages separated by form feeds.
inline std::string PdfText(const std::string& file) {
  KeepReadBack(file);
  return CommandOutput("pdftotext -layout '" + file + "' - 2>/dev/null");
}

// pdfinfo's "Page size:" line of a PDF ("" when there is none).
inline std::string PdfPageSize(const std::string& file) {
  const std::string info = CommandOutput("pdfinfo '" + file + "' 2>/dev/null");
  const size_t at = info.find("Page size:");
  return at == std::string::npos ? std::string() : info.substr(at, info.find('\n', at) - at);
}

}  // namespace qz::test
