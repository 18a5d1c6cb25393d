/*
 * Looks up a template item's style code in a fixed table and wraps a value in that code's before
 * and after bytes, aligned in the item's width. FindStyleCode upper-cases the code and scans the
 * table. FormatStyledField and StyledField each look the code up on every call. An unknown code
 * gives an empty text, and StyledField then sets no wide form.
 */
#include "text/page/style_codes.h"

#include "base/text.h"
#include "text/page/align.h"

namespace qz::text {

namespace {
using namespace std::string_view_literals;
constexpr std::string_view kB = "\x1B!\x08"sv;
constexpr std::string_view kD = "\x1B! "sv;
constexpr std::string_view kDB = "\x1B!\x08\x1BW1"sv;
constexpr std::string_view kDBEnd = "\x1BW0\x1B!\x00"sv;
constexpr std::string_view kC = "\x1B!\x04"sv;
constexpr std::string_view kN = "\x1B!\x00"sv;
constexpr std::string_view kNU = "\x1B!\x00\x1B-\x01"sv;
constexpr std::string_view kNUEnd = "\x1B-\x00\x1B!\x00"sv;
constexpr std::string_view kM = "\x1B!\x01"sv;
constexpr std::string_view kMB = "\x1B!\x01\x1B" "E"sv;
constexpr std::string_view kMBEnd = "\x1B" "F\x1B!\x00"sv;
constexpr std::string_view kEnd = "\x1B!\x00"sv;

// The table is scanned in order and every code in it is distinct, so a code matches one entry at
// most. VBCR has empty bytes and Alignment::None, so it adds nothing around the text.
constexpr StyleCode kStyleCodes[] = {
    {"BL", kB, Alignment::Left, kEnd},      {"BR", kB, Alignment::Right, kEnd},
    {"BC", kB, Alignment::Center, kEnd},    {"DL", kD, Alignment::Left, kEnd},
    {"DR", kD, Alignment::Right, kEnd},     {"DC", kD, Alignment::Center, kEnd},
    {"DBL", kDB, Alignment::Left, kDBEnd},  {"DBC", kDB, Alignment::Center, kDBEnd},
    {"DBR", kDB, Alignment::Right, kDBEnd}, {"CL", kC, Alignment::Left, kEnd},
    {"CR", kC, Alignment::Right, kEnd},     {"CC", kC, Alignment::Center, kEnd},
    {"NL", kN, Alignment::Left, kEnd},      {"NR", kN, Alignment::Right, kEnd},
    {"NC", kN, Alignment::Center, kEnd},    {"NUL", kNU, Alignment::Left, kNUEnd},
    {"NUR", kNU, Alignment::Right, kNUEnd}, {"NUC", kNU, Alignment::Center, kNUEnd},
    {"ML", kM, Alignment::Left, kEnd},      {"MR", kM, Alignment::Right, kEnd},
    {"MC", kM, Alignment::Center, kEnd},    {"MBL", kMB, Alignment::Left, kMBEnd},
    {"VBCR", {}, Alignment::None, {}},
};
}  // namespace

const StyleCode* FindStyleCode(std::string_view code) {
  // The scan runs over the table's 23 entries. The returned pointer points into the static table
  // and stays valid for the program's life.
  std::string upper = UCase(code);
  for (const StyleCode& s : kStyleCodes)
    if (s.code == upper) return &s;
  return nullptr;
}

std::string FormatStyledField(std::string_view text, std::string_view code, int64_t width) {
  const StyleCode* s = FindStyleCode(code);
  // An unknown code returns before any alignment, so the width is not used and the value is
  // dropped.
  if (!s) return "";
  std::string aligned;
  switch (s->alignment) {
    case Alignment::Left: aligned = AlignLeft(text, width); break;
    case Alignment::Right: aligned = AlignRight(text, width); break;
    case Alignment::Center: aligned = AlignCenter(text, width); break;
    // VBCR returns before padding, so its width is never applied and no bytes surround the text.
    case Alignment::None: return std::string(text);
  }
  // For example, code "nr" with width 6 and text "12" finds NR and gives kN, then "12" as
  // AlignRight sets it in 6 columns, then kEnd.
  std::string out(s->before);
  out += aligned;
  out += s->after;
  return out;
}

FieldText StyledField(const FieldText& field, std::string_view code, int64_t width) {
  FieldText styled(FormatStyledField(field.text, code, width));
  // The code is looked up a second time for the wide form. The wide form is rebuilt only for a
  // too-wide field with a known code; for VBCR it is field.wide unchanged.
  const StyleCode* s = FindStyleCode(code);
  if (field.tooWide() && s) {
    styled.wide = std::string(s->before);
    styled.wide += field.wide;
    styled.wide += s->after;
  }
  return styled;
}

}  // namespace qz::text
