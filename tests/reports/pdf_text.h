// Reading back the PDFs that report jobs write: their text (pdftotext, layout kept, pages parted
// by form feeds) and their page size (pdfinfo); the checks on the text (InOrder, Count) come with
// it.
#pragma once

#include <regex>
#include <string>
#include <vector>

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

// The gaps in points between the words of a line of a PDF's first page, from the word `first` to
// the word `last` (pdftotext's word boxes): the blanks between them as the page sets them, where
// the text alone (pdftotext reads a run of blanks as one) cannot tell one blank from two. Empty
// where no line holds them.
inline std::vector<double> WordGaps(const std::string& file, const std::string& first, const std::string& last) {
  const std::string boxes = CommandOutput("pdftotext -bbox -f 1 -l 1 '" + file + "' - 2>/dev/null");
  const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
  std::vector<double> gaps;
  bool in = false;
  double y = 0, right = 0;
  for (auto m = std::sregex_iterator(boxes.begin(), boxes.end(), word); m != std::sregex_iterator(); ++m) {
    const double x0 = std::stod((*m)[1]), y0 = std::stod((*m)[2]), x1 = std::stod((*m)[3]);
    if (!in) {
      if ((*m)[4] != first) continue;
      in = true;
    } else if (y0 != y) {
      return {};
    } else {
      gaps.push_back(x0 - right);
      if ((*m)[4] == last) return gaps;
    }
    y = y0;
    right = x1;
  }
  return {};
}

}  // namespace qz::test
