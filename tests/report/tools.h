// Helpers of the report engine's tests: outside programs (qpdf, pdftotext, unzip, lpstat) and
// ordered text checks.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace qz::report {

// Runs a command (fixed programs, paths of the test's own temporary folder) and gives its output.
inline std::string Shell(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int rc = pclose(p);
  if (status) *status = rc;
  return out;
}

inline bool Have(const std::string& program) { return Shell("command -v " + program).find('/') != std::string::npos; }

// Positions of `items` in `text`, each after the one before; the first missing one is reported.
inline ::testing::AssertionResult InOrder(const std::string& text, const std::vector<std::string>& items) {
  size_t at = 0;
  for (const auto& i : items) {
    size_t f = text.find(i, at);
    if (f == std::string::npos) return ::testing::AssertionFailure() << "\"" << i << "\" missing or out of order in:\n" << text;
    at = f + i.size();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace qz::report
