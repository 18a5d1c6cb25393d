// The paper checker: what a dot-matrix text output does to continuous stationery. Every line feed
// (CR LF or a bare LF) moves the paper one line; a page is `pageLength` lines. The checker takes
// any text output and asserts that
// - the file ends with its last line ended (after the tear-off feeds it is told of),
// - with a page length above 0, the lines fill whole pages,
// - every mark stands on its own line of a page, wherever it occurs: a text that opens every
//   document and copy (the first line of the page header) on line 0, a page frame's heading on
//   the line the frame puts it, ... Marks that stand at the top of every page prove that every
//   page is exactly its length: a page a line long or short moves every later mark off its line.
// A page length of 0 has no page rule: only the line end is checked.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace qz::test {

struct PageMark {
  std::string text;  // found anywhere on a line
  int64_t line = 0;  // the line of its page it stands on, from 0
  // 0: every occurrence stands on `line` of its page; n: an occurrence on page n (from 1) stands
  // there, and there is one.
  int64_t page = 0;
  bool optional = false;  // an output without the text passes
};

struct PaperForm {
  int64_t pageLength = 0;
  std::vector<PageMark> marks = {};
  // Bare line feeds of the tear-off setting after the last page, and reverse-feed codes
  // (ESC "j" n) before the first.
  int64_t tearOffFeeds = 0;
  // When above 0: the number of pages the output must take.
  int64_t pages = 0;
};

// The paper lines of an output: its line feeds (the tear-off feeds at its end not included).
inline int64_t PaperLineCount(std::string_view out, int64_t tearOffFeeds = 0) {
  int64_t feeds = 0;
  for (char c : out)
    if (c == '\n') ++feeds;
  return feeds - tearOffFeeds;
}

inline ::testing::AssertionResult WholePages(std::string_view out, const PaperForm& form) {
  std::string_view body = out;
  for (int64_t i = 0; i < form.tearOffFeeds; ++i) {
    if (body.empty() || body.back() != '\n')
      return ::testing::AssertionFailure() << "the output does not end with its " << form.tearOffFeeds
                                           << " tear-off feeds";
    body.remove_suffix(1);
  }
  if (!body.empty() && body.back() != '\n') {
    const size_t from = body.rfind('\n');
    return ::testing::AssertionFailure()
           << "the output ends on a line that is not ended: \""
           << std::string(body.substr(from == std::string_view::npos ? 0 : from + 1)) << "\"";
  }
  const int64_t lines = PaperLineCount(body);
  const int64_t p = form.pageLength;
  if (p > 0 && lines % p != 0)
    return ::testing::AssertionFailure() << lines << " paper lines are not whole pages of " << p
                                         << " (" << lines / p << " pages and " << lines % p
                                         << " lines)";
  if (p > 0 && form.pages > 0 && lines != form.pages * p)
    return ::testing::AssertionFailure() << lines << " paper lines, not " << form.pages
                                         << " pages of " << p;
  if (p > 0) {
    // Line numbers of the line starts, to place each occurrence.
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < body.size(); ++i)
      if (body[i] == '\n') starts.push_back(i + 1);
    for (const PageMark& m : form.marks) {
      int64_t found = 0;
      for (size_t at = body.find(m.text); at != std::string_view::npos;
           at = body.find(m.text, at + 1)) {
        const int64_t line =
            static_cast<int64_t>(std::upper_bound(starts.begin(), starts.end(), at) -
                                 starts.begin()) - 1;
        if (m.page > 0 && line / p + 1 != m.page) continue;
        ++found;
        if (line % p != m.line)
          return ::testing::AssertionFailure()
                 << "\"" << m.text << "\" stands on line " << line % p << " of page "
                 << line / p + 1 << " (paper line " << line << "), not on line " << m.line;
      }
      if (found == 0 && !m.optional)
        return ::testing::AssertionFailure() << "the mark \"" << m.text << "\" is not printed"
                                             << (m.page > 0 ? " on page " + std::to_string(m.page)
                                                            : std::string());
    }
  }
  return ::testing::AssertionSuccess();
}

// The bytes of a golden file written by Visible: "<ESC>", "<CR><LF>\n", "<B3>" and the like back
// to the bytes they stand for.
inline std::string FromVisible(std::string_view visible) {
  static const char* const names[32] = {
      "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
      "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
      "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
  std::string out;
  for (size_t i = 0; i < visible.size(); ++i) {
    if (visible.compare(i, 9, "<CR><LF>\n") == 0) {
      out += "\r\n";
      i += 8;
      continue;
    }
    bool named = false;
    if (visible[i] == '<') {
      const size_t close = visible.find('>', i);
      if (close != std::string_view::npos && close - i <= 4) {
        const std::string name(visible.substr(i + 1, close - i - 1));
        for (int c = 0; c < 32 && !named; ++c)
          if (name == names[c]) {
            out += static_cast<char>(c);
            named = true;
          }
        if (!named && name.size() == 2 && std::isxdigit(static_cast<unsigned char>(name[0])) &&
            std::isxdigit(static_cast<unsigned char>(name[1]))) {
          const int v = std::stoi(name, nullptr, 16);
          if (v >= 127) {
            out += static_cast<char>(v);
            named = true;
          }
        }
        if (named) i = close;
      }
    }
    if (!named) out += visible[i];
  }
  return out;
}

}  // namespace qz::test
