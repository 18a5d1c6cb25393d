/*
 * Turns numbers and texts into fixed-width cell texts: NumberField trims a number's text and
 * passes it to ComposedField, which places it or yields the too-wide form. Choose picks a width
 * and mask off a ladder by a size read through SizeOf.
 */
#include "text/cells/cell_text.h"

#include <array>

#include "base/convert.h"
#include "base/text.h"
#include "text/columns/caption_fit.h"
#include "text/page/align.h"

namespace qz::text::cells {

std::string PlainNumber(double d) { return LTrim(Str(d)); }

FieldText NumberField(std::string_view text, int width, Place place) {
  std::string trimmed = Trim(text);
  return ComposedField(trimmed, trimmed.size(), width, place);
}

// A width of 0 or less gives an empty FieldText. Only the figure bytes are checked against the
// width, so trailing words never make a cell too wide.
FieldText ComposedField(std::string_view trimmedText, size_t figureEnd, int width, Place place) {
  if (width <= 0) return FieldText();
  if (figureEnd > static_cast<size_t>(width))
    return TooWideNumber(trimmedText.substr(0, figureEnd), width);
  return place == Place::Right ? RightSet(trimmedText, width) : LeftSet(trimmedText, width);
}

// The first rung met wins, so rung order matters. On kExactSizeLadder a size of 7 gives width 7,
// while 4 or a null size gives width 0.
FieldWidth Choose(const WidthLadder& ladder, std::optional<double> size) {
  if (size) {
    for (const WidthRung& r : ladder.rungs) {
      bool met = r.test == RungTest::AtMost ? *size <= r.size : *size == r.size;
      if (met) return {r.width, r.mask};
    }
  }
  return {ladder.otherwise, ladder.otherwiseMask};
}

std::optional<double> SizeOf(const Value& v) { return SizeNumber(v); }

std::optional<int> CountOf(const Value& v) {
  std::optional<double> d = SizeNumber(v);
  if (!d) return std::nullopt;
  std::optional<int16_t> n = TryCInt(Value(*d));
  if (!n) return std::nullopt;
  return *n;
}

namespace {
constexpr std::array<WidthRung, 12> kExactSizes = {{
    {RungTest::Equal, 5, 5},   {RungTest::Equal, 6, 6},   {RungTest::Equal, 7, 7},
    {RungTest::Equal, 8, 8},   {RungTest::Equal, 9, 9},   {RungTest::Equal, 10, 10},
    {RungTest::Equal, 11, 11}, {RungTest::Equal, 12, 12}, {RungTest::Equal, 13, 13},
    {RungTest::Equal, 14, 14}, {RungTest::Equal, 15, 15}, {RungTest::Equal, 16, 16},
}};
}  // namespace

// An otherwise width of 0 leaves sizes outside 5 to 16 without a fixed width.
const WidthLadder kExactSizeLadder{kExactSizes, 0};

}  // namespace qz::text::cells
