// The caption-fitting rules of the text-mode column tables (the product grid and the returns
// grid): how a caption field of a layout row becomes the caption printed in the heading band.
//
// Contract:
// - Texts are text-mode bytes (Windows-1252); lengths count bytes, which are the printed columns.
// - A Null (or Empty) caption field reads as the empty text. Every rule returns a real text: a
//   fixed-width rule gives W blanks for it, never NUL bytes or the caption of another column.
// - "Trimmed" removes blanks (the space character) only.
// - Sizes are compared as numbers without rounding; a Null, Empty or non-numeric size matches no
//   rung of a ladder (the ladder's otherwise branch applies).
// - Nothing here reads a row or traces: the column builders read the fields and pass the values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/value.h"
#include "text/page/align.h"

namespace qz::text {

// The blank caption: what an empty caption field gives where a rule begins with the emptiness
// test.
inline constexpr std::string_view kBlankCaption = " ";

// The caption field's text as stored ("" for Null or Empty; a number in its CStr form).
std::string CaptionText(const Value& field);
// The trimmed caption: the field's text without leading and trailing blanks.
std::string TrimmedCaption(const Value& field);
// The emptiness test: the trimmed caption is empty (a Null field included).
bool CaptionIsEmpty(const Value& field);

// Right-set in W, left-set in W, centred in W and padded to W are the text page's RightSet,
// LeftSet, AlignCenter and AlignLeft (align.h): right-set and left-set give exactly W characters,
// cutting a longer text to its leftmost W; centring and padding count the blanks to add on the
// trimmed text and never cut.

// Right-set in `width` when the text is at most `fitTest` characters long; otherwise the text
// unchanged, not cut. ("Right-set in W when it fits" is fitTest == width.)
std::string RightSetWhenFits(std::string_view trimmed, int fitTest, int width);

// A size field as a number: nullopt for Null, Empty or a value that is not a number.
std::optional<double> SizeNumber(const Value& size);

// A size ladder: at most 5 gives 5, each whole number from 6 to `lastExact` gives itself, any
// other value (a fraction, a larger number, Null) gives `otherwise` (nullopt: no width).
struct SizeLadder {
  int lastExact;
  std::optional<int> otherwise;
};
// The 5-6-7-9 ladder most kinds of the second layout row share: there is no width 8.
inline constexpr SizeLadder kLadder5679{7, 9};
// The trade-rate and sale-rate ladder: 5 to 9, otherwise the caption unchanged.
inline constexpr SizeLadder kLadder5To9{9, std::nullopt};
// The discount-total ladder: 5 to 9, otherwise 10.
inline constexpr SizeLadder kLadder5To10{9, 10};
std::optional<int> LadderWidth(const Value& size, const SizeLadder& ladder);

// The emptiness test, then the trimmed caption right-set in the ladder's width (cut to it).
// Without a width (kLadder5To9's otherwise) the trimmed caption unchanged.
std::string LadderCaption(const Value& caption, const Value& size, const SizeLadder& ladder);

// The trade-rate and sale-rate fallback when the second layout row does not count: the
// emptiness test, then right-set in 7 when at most 7 long, in 9 when at most 9, else unchanged.
std::string RateFallbackCaption(const Value& caption);
// The same kinds when the second layout row counts: the trimmed caption right-set in the width
// of the 5-to-9 ladder, without the emptiness test (an empty caption gives W blanks); other
// sizes give the trimmed caption unchanged.
std::string RateLadderCaption(const Value& caption, const Value& size);

// The first fill and letter alignment of the tax-rate, pack-quantity, product-code and
// rupee-discount captions. The text is the caption without trailing blanks (one blank when the
// trimmed caption is empty); the 5-6-7-9 ladder chooses W; the first fill left-sets the text in
// W (trimmed on both sides in the first rung, with its leading blanks in the others); then the
// letter, upper-cased and not trimmed, places it: "L" left-set and "R" right-set after trimming,
// "C" centred untrimmed and cut to W, anything else leaves the first fill. Always W characters.
std::string LetterAlignedCaption(const Value& caption, const Value& size, const Value& letter);

// The quantity alignment rule of `qtyalign` (trimmed and upper-cased): "L" left-set in W; "C"
// right-set in W (cut), trimmed, then centred in W; anything else, Null included, right-set.
std::string PlaceByQtyAlign(std::string_view text, int width, const Value& qtyalign);
// The quantity captions of the `qtyfreelot` code set. Each begins with the emptiness test.
// Fitted form: placed in W when the trimmed caption is at most W long, else unchanged. With the
// size step (`qtysize` 10 or more) the trimmed caption is right-set in 13 instead.
std::string QtyFittedCaption(const Value& caption, int width, bool sizeStep, const Value& qtysize,
                             const Value& qtyalign);
// Set form: placed in W whatever its length (cut to W).
std::string QtySetCaption(const Value& caption, int width, const Value& qtyalign);
// The join of the free caption into the caption `joinedInto` (codes 1 and 3): an empty free
// caption gives the blank caption; otherwise `joinedInto` without its leading blanks (and, with
// "L", its trailing ones) followed by the trimmed free caption, placed in 10 and cut to 10.
std::string JoinedFreeCaption(std::string_view joinedInto, const Value& freeCaption,
                              const Value& qtyalign);

// The godown and rack caption: nullopt (no caption) when the trimmed caption is empty; otherwise
// the caption without trailing blanks, cut to `size` characters and not padded. A size that is
// Null, negative or not a number gives the empty text.
std::optional<std::string> CutToSizeCaption(const Value& caption, const Value& size);

// The HSN caption: W is the leading number of the size (at least 3, rounded half even); the last
// W characters of the caption as stored, centred in W. A size beyond 16 bits gives "".
std::string HsnCaption(const Value& caption, const Value& size);

// The bold product caption: the caption padded to `printSize` (its leading number, rounded half
// even; blanks counted on the trimmed caption), wrapped in ESC ! 08 and the bytes that restore
// the grid's print mode of `printMidStyle` (1 to 6; other values and Null: no bytes).
std::string BoldProductCaption(std::string_view caption, const Value& printSize,
                               const Value& printMidStyle);

}  // namespace qz::text
