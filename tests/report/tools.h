// Helpers of the report engine's tests: outside programs (qpdf, pdftotext, unzip, lpstat) and
// ordered text checks (support/text_checks.h).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/text_checks.h"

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

using qz::test::InOrder;

}  // namespace qz::report
