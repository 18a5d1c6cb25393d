// Tests that need an outside program (qpdf, pdftotext, pdfinfo, unzip, the CUPS scheduler,
// LibreOffice) skip where it is missing on a developer's machine. scripts/setup installs
// every one of them, so in CI (CI=true) such a test fails instead of skipping: a CI run cannot
// pass by skipping what it was meant to check.
#pragma once

#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

namespace qz::test {

// CI=true (or 1) in the environment.
inline bool InCi() {
  const char* ci = std::getenv("CI");
  return ci && (std::string_view(ci) == "true" || std::string_view(ci) == "1");
}

}  // namespace qz::test

// Leaves the test: skipped with `reason`, or in CI failed with it. For a missing program or
// service that scripts/setup installs; a test that may skip in CI too uses GTEST_SKIP.
#define QZ_SKIP_UNLESS_CI(reason)                                                 \
  do {                                                                            \
    if (::qz::test::InCi())                                                       \
      FAIL() << reason << " (scripts/setup installs it: in CI a failure, not a skip)"; \
    else                                                                          \
      GTEST_SKIP() << reason;                                                     \
  } while (0)
