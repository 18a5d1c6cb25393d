// Helpers of the report engine's tests: outside programs (qpdf, pdftotext, unzip, lpstat) and
// ordered text checks (support/text_checks.h).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/command_output.h"
#include "support/text_checks.h"

namespace qz::report {

// Runs a command (fixed programs, paths of the test's own temporary folder) and gives its output.
// The error output comes with the standard output.
inline std::string Shell(const std::string& command, int* status = nullptr) {
  return qz::test::CommandOutput(command + " 2>&1", status);
}

inline bool Have(const std::string& program) { return Shell("command -v " + program).find('/') != std::string::npos; }

using qz::test::InOrder;

}  // namespace qz::report
