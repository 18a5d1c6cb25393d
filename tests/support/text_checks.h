// Checks on the text a test reads back (a PDF's text, an export, a trace): parts in order, and
// how often a part stands.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qz::test {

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
