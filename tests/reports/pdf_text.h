// Reading back the PDFs that report jobs write: their text (pdftotext, layout kept, pages parted
// by form feeds) and their page size (pdfinfo), and checks on the text.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qz::test {

// The standard output of a command ("" when it cannot be started).
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// The text of a PDF, pages separated by form feeds.
inline std::string PdfText(const std::string& file) {
  return CommandOutput("pdftotext -layout '" + file + "' - 2>/dev/null");
}

// pdfinfo's "Page size:" line of a PDF ("" when there is none).
inline std::string PdfPageSize(const std::string& file) {
  const std::string info = CommandOutput("pdfinfo '" + file + "' 2>/dev/null");
  const size_t at = info.find("Page size:");
  return at == std::string::npos ? std::string() : info.substr(at, info.find('\n', at) - at);
}

// Each text in order, each after the one before.
inline ::testing::AssertionResult InOrder(const std::string& text,
                                          const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const std::string& p : parts) {
    const size_t found = text.find(p, at);
    if (found == std::string::npos)
      return ::testing::AssertionFailure() << "\"" << p << "\" not found after offset " << at
                                           << " in:\n" << text;
    at = found + p.size();
  }
  return ::testing::AssertionSuccess();
}

// How often `part` stands in `text`.
inline size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace qz::test
