// The output of an outside program a test runs (fixed programs, paths of the test's own
// temporary folder).
#pragma once

#include <cstdio>
#include <string>

namespace qz::test {

// The standard output of a command ("" when it cannot be started); its exit status as pclose
// gives it in `status`, when asked.
inline std::string CommandOutput(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int rc = pclose(p);
  if (status) *status = rc;
  return out;
}

}  // namespace qz::test
