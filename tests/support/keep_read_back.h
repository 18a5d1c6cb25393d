// Files a test reads back, kept for a person to look at: with QZ_KEEP_REPORTS naming a folder, a
// copy of every file read back goes there, named by the test and the file (the pages of the stock
// layouts, the exports as a reader shows them).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace qz::test {

inline void KeepReadBack(const std::string& file, const std::string& name = "") {
  const char* folder = std::getenv("QZ_KEEP_REPORTS");
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!folder || !*folder || !test || !std::filesystem::exists(file)) return;
  std::error_code ec;
  std::filesystem::copy_file(file,
                             std::string(folder) + "/" + test->test_suite_name() + "." + test->name() + "-" +
                                 (name.empty() ? std::filesystem::path(file).filename().string() : name),
                             std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace qz::test
