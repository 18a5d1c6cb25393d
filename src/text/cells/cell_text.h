// How the line cells turn values into fixed-width texts.
//
// Contract:
// - Texts are text-mode bytes; widths count bytes.
// - A number is formatted first (its mask, or its number text) and fitted afterwards. Padding
//   blanks do not count: when the trimmed text fits the width it is placed as the cell places
//   it; otherwise the cell is too wide (text/page/number_field.h): "#" in place, the number whole
//   where the line has room on the cell's left. A number is never cut through its digits and
//   never rounded to fewer decimals to make it fit.
// - Texts that are not numbers (names, batches, codes) keep their leftmost bytes (LeftSet and
//   RightSet of text/page/align.h).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/value.h"
#include "text/page/number_field.h"

namespace qz::text::cells {

// The plain number text: the shortest decimal form without the 0 before the point
// (0.5 gives ".5", -0.5 gives "-.5", 10 gives "10"); Str without its sign blank. The general
// text is CStr, a number in a mask Format (both base/convert.h).
std::string PlainNumber(double d);

enum class Place : uint8_t { Right, Left };

// A number's text in a field of `width`: placed when its trimmed text fits, else too wide.
FieldText NumberField(std::string_view text, int width, Place place = Place::Right);
// The same, where only the first `figureEnd` bytes of the trimmed text are figures and the rest
// is words (a unit name, a scheme): the words may be cut, the figures may not. Figures too wide
// for the field are carried whole, without their words.
FieldText ComposedField(std::string_view trimmedText, size_t figureEnd, int width, Place place);

// A width ladder: the rungs are tried in order on the size; a size that is Null, not a number
// or met by no rung takes `otherwise`.
enum class RungTest : uint8_t { AtMost, Equal };
struct WidthRung {
  RungTest test;
  double size;
  int16_t width;
  std::string_view mask = {};
};
struct WidthLadder {
  std::span<const WidthRung> rungs;
  int16_t otherwise;  // 0: no fixed width
  std::string_view otherwiseMask = {};
};
struct FieldWidth {
  int16_t width;  // 0: no fixed width
  std::string_view mask;
};
FieldWidth Choose(const WidthLadder& ladder, std::optional<double> size);

// A size or width setting as a number: nullopt for Null, Empty or a value that is not a number.
std::optional<double> SizeOf(const Value& v);
// A size that counts bytes (a cut, a run of underscores): rounded half to even; nullopt when it
// is Null, not a number or beyond 16 bits.
std::optional<int> CountOf(const Value& v);

// The exact-size name field: left-set in the size when the size is one of the whole numbers
// 5 to 16, otherwise the name whole.
extern const WidthLadder kExactSizeLadder;

}  // namespace qz::text::cells
