// Header templates and the template item syntax that header and footer templates share.
//
// A template is text cut into lines at CR (each line normally ends in CR LF). A line is a run of
// items, each ended by "~"; text after the last "~" is not printed. An item is
// KEYWORD,COL,STYLE,WIDTH: the keyword as written, a 1-based column (0 or less: at the current
// position; not a number: the item prints nothing), a style code, and a width whose leading
// number counts; a width ending in "R" or "r" keeps the rightmost characters of the value,
// otherwise the leftmost. Fields whose comma is missing are empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/page/context.h"
#include "text/page/number_field.h"

namespace qz::text {

struct TemplateItem {
  std::string keyword;            // as written: not trimmed, case kept
  std::string columnField;        // COL as written
  std::optional<int16_t> column;  // nullopt: not a number (the item prints nothing)
  std::string style;              // STYLE as written
  std::string widthField;         // WIDTH as written
  std::optional<int16_t> width;   // leading number, rounded half even; nullopt beyond 16 bits
  bool fromRight = false;         // WIDTH ends in "R" or "r"
};

// The items of one template line (every "~"-ended run; text after the last "~" is left out).
std::vector<TemplateItem> ParseTemplateLine(std::string_view line);

// The lines of a template: each line runs from its start up to and including the character
// after its CR (so a CR LF line keeps its CR LF); text after the last CR is not a line; a
// template beginning with blanks loses them from its first line. At most maxLines are kept;
// `dropped` (when given) receives the number of lines beyond them.
std::vector<std::string> CutTemplateLines(std::string_view text, size_t maxLines,
                                          size_t* dropped = nullptr);

// The ruling-line keywords whose values are built from WIDTH and are not cut to it.
bool IsRuleKeyword(std::string_view keyword);

// The value of an item cut to its width. A value of a number kind that does not fit the width
// (its blanks do not count) is too wide for the item (number_field.h: WIDTH "#" in place, the
// number whole where the line has room); a fitting number is never cut through its digits.
// Rule keywords are not cut; a width below 0 leaves the value uncut.
FieldText FitTemplateValue(std::string_view value, const TemplateItem& item, bool isNumber);

// Prints the header template of LayoutRow (headline10) and returns LayoutRow's headersize
// (0 when it cannot be read). mode 1 prints every item with an empty value without asking the
// resolver. At most 100 lines print; the lines beyond are dropped with a trace line.
int64_t PrintHeaderTemplate(TextContext& ctx, const TextRow& document, int mode = 0);

}  // namespace qz::text
