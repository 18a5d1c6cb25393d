// The text every exporter writes of a stored value: what the page shows, valid XML 1.0 text with
// no control character but the line break, whatever bytes the value holds.
#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <string_view>

#include "report/internal.h"

namespace qz::report {
namespace {

using namespace std::string_view_literals;

TEST(ExportedText, ControlsAndBytesThatAreNoTextTable) {
  struct Case {
    std::string_view stored;
    std::string_view exported;
  };
  const Case cases[] = {
      {"Cipla Ltd"sv, "Cipla Ltd"sv},
      {""sv, ""sv},
      // a NUL is a character of the text, not its end; the page shows nothing for it
      {"SHREE GANESH\0 PHARMA"sv, "SHREE GANESH PHARMA"sv},
      {"\0"sv, ""sv},
      // the painter sets a tab and a carriage return as a blank; the line feed breaks the line
      {"Blue\tDart"sv, "Blue Dart"sv},
      {"C-\r0007"sv, "C- 0007"sv},
      {"Cipla House\nLower Parel"sv, "Cipla House\nLower Parel"sv},
      // the other controls are left out: escape, form feed, bell, DEL, the C1 controls
      {"Monthly\x1B@ stock"sv, "Monthly@ stock"sv},
      {"Cipla\f Ltd"sv, "Cipla Ltd"sv},
      {"a\x07\x7F"
       "b"sv,
       "ab"sv},
      {"NEL\xC2\x85 CSI\xC2\x9B"sv, "NEL CSI"sv},
      // bytes that are no UTF-8 are U+FFFD, each as the painter decodes it
      {"Caf\xE9 Lane"sv, "Caf\xEF\xBF\xBD Lane"sv},
      {"Lower\x85Parel"sv, "Lower\xEF\xBF\xBDParel"sv},
      {"MUM\xED\xA0\x80"
       "BAI"sv,
       "MUM\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
       "BAI"sv},
      // the noncharacters XML forbids show as a missing character: U+FFFD
      {"a\xEF\xBF\xBE"
       "b\xEF\xBF\xBF"sv,
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"sv},
      // text stays text: other scripts, emoji beyond the Basic Multilingual Plane, joiners,
      // combining marks, direction marks, the euro sign and curly quotes
      {"\xE0\xA4\x95\xE0\xA5\x8D\xE2\x80\x8D\xE0\xA4\xB7"sv, "\xE0\xA4\x95\xE0\xA5\x8D\xE2\x80\x8D\xE0\xA4\xB7"sv},
      {"\xF0\x9F\x99\x82 e\xCC\x81"sv, "\xF0\x9F\x99\x82 e\xCC\x81"sv},
      {"\xE2\x82\xAC 5 \xE2\x80\x9C"
       "A\xE2\x80\x9D \xE2\x80\xAE"sv,
       "\xE2\x82\xAC 5 \xE2\x80\x9C"
       "A\xE2\x80\x9D \xE2\x80\xAE"sv},
      {"\xEF\xBF\xBD"sv, "\xEF\xBF\xBD"sv},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExportedText(c.stored).toStdString(), std::string(c.exported))
        << QString::fromUtf8(c.stored.data(), static_cast<qsizetype>(c.stored.size())).toStdString();
}

}  // namespace
}  // namespace qz::report
