// Style codes of template items: a code names the print-mode bytes around a value and its
// alignment in the item's width; every code but VBCR ends in plain mode (ESC ! 0) so that the
// next item starts from a known state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/page/number_field.h"

namespace qz::text {

enum class Alignment { Left, Right, Center, None };

struct StyleCode {
  std::string_view code;
  std::string_view before;
  Alignment alignment;
  std::string_view after;
};

// The code's entry (the code upper-cased, matched exactly); nullptr for any other code
// ("NLU", "", "NL " ...).
const StyleCode* FindStyleCode(std::string_view code);

// The value aligned in the width (padded, never cut) between the code's bytes; VBCR returns the
// text unchanged; an unknown code gives "" (the value does not appear).
std::string FormatStyledField(std::string_view text, std::string_view code, int64_t width);
// A field between the code's bytes: in place as FormatStyledField sets it; a too-wide number
// whole between the same bytes, without padding (it ends where the item ends).
FieldText StyledField(const FieldText& field, std::string_view code, int64_t width);

}  // namespace qz::text
