// Reading back the PDFs that report jobs write: their text (pdftotext, layout kept, pages parted
// by form feeds) and their page size (pdfinfo); the checks on the text (InOrder, Count) come with
// it.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "support/command_output.h"
#include "support/keep_read_back.h"
#include "support/text_checks.h"

namespace qz::test {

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
