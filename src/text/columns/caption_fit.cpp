/*
 * Turns the caption field of a layout row into the text printed in a column heading. Each rule
 * starts from CaptionText, TrimmedCaption or the CaptionIsEmpty test, then pads, cuts or aligns it
 * with the text page's RightSet, LeftSet, AlignCenter and AlignLeft. Size fields are read as
 * numbers through SizeNumber, and the ladder rules turn a size into a width through LadderWidth.
 * The quantity rules share PlaceByQtyAlign for their alignment letter. Nothing here keeps state or
 * reads a row; callers pass in the field values.
 */
#include "text/columns/caption_fit.h"

#include <algorithm>
#include <cmath>

#include "base/convert.h"
#include "base/text.h"

namespace qz::text {

std::string CaptionText(const Value& field) { return field.textOrEmpty(); }

std::string TrimmedCaption(const Value& field) { return Trim(CaptionText(field)); }

bool CaptionIsEmpty(const Value& field) { return TrimmedCaption(field).empty(); }

// fitTest and width can differ: with fitTest 7 and width 9, a 6-byte caption is right-set in 9,
// while an 8-byte caption comes back whole and is not cut.
std::string RightSetWhenFits(std::string_view trimmed, int fitTest, int width) {
  if (trimmed.size() <= static_cast<size_t>(fitTest)) return RightSet(trimmed, width);
  return std::string(trimmed);
}

// The missing check comes first, so Null and Empty never reach TryCDbl; any other value gets
// whatever TryCDbl yields.
std::optional<double> SizeNumber(const Value& size) {
  if (size.isMissing()) return std::nullopt;
  return TryCDbl(size);
}

// The sizes are compared exactly as doubles. With kLadder5679: size 3.2 gives 5, and size 7 gives
// 7. Size 8 or 6.5 matches no step of the 6-to-7 loop, so it gets otherwise (9). A Null size skips
// both tests and also falls to otherwise.
std::optional<int> LadderWidth(const Value& size, const SizeLadder& ladder) {
  const std::optional<double> n = SizeNumber(size);
  if (n && *n <= 5) return 5;
  for (int w = 6; w <= ladder.lastExact; ++w) {
    if (n && *n == w) return w;
  }
  return ladder.otherwise;
}

std::string LadderCaption(const Value& caption, const Value& size, const SizeLadder& ladder) {
  if (CaptionIsEmpty(caption)) return std::string(kBlankCaption);
  const std::string t = TrimmedCaption(caption);
  const std::optional<int> w = LadderWidth(size, ladder);
  return w ? RightSet(t, *w) : t;
}

// For example, "Rate" (4 bytes) is right-set in 7. An 8-byte caption fails the first test and is
// right-set in 9. A 10-byte caption comes back unchanged.
std::string RateFallbackCaption(const Value& caption) {
  if (CaptionIsEmpty(caption)) return std::string(kBlankCaption);
  const std::string t = TrimmedCaption(caption);
  if (t.size() <= 7) return RightSet(t, 7);
  return RightSetWhenFits(t, 9, 9);
}

// Without the emptiness test, an empty caption right-set in a ladder width gives W blanks, while a
// size outside the ladder returns the empty trimmed text.
std::string RateLadderCaption(const Value& caption, const Value& size) {
  const std::string t = TrimmedCaption(caption);
  const std::optional<int> w = LadderWidth(size, kLadder5To9);
  return w ? RightSet(t, *w) : t;
}

std::string LetterAlignedCaption(const Value& caption, const Value& size, const Value& letter) {
  // Only the trailing blanks are removed here, so leading blanks stay in the text for the rungs
  // above 5.
  const std::string text = CaptionIsEmpty(caption) ? std::string(kBlankCaption)
                                                   : RTrim(CaptionText(caption));
  // kLadder5679's otherwise is 9, so LadderWidth always yields a width and the dereference holds
  // for every size.
  const int w = *LadderWidth(size, kLadder5679);
  // Only the first rung trims the leading blanks; in the others they count toward W.
  const std::string fill = w == 5 ? LeftSet(Trim(text), w) : LeftSet(text, w);
  // The letter is upper-cased but not trimmed, so " L" matches no branch and leaves the first
  // fill.
  const std::string how = letter.isMissing() ? std::string() : UCase(CaptionText(letter));
  if (how == "L") return LeftSet(Trim(fill), w);
  if (how == "R") return RightSet(Trim(fill), w);
  // Centring only adds blanks, so Left cuts the centred text back to w.
  if (how == "C") return Left(AlignCenter(fill, w), w);
  return fill;
}

namespace {

// Unlike the letter of LetterAlignedCaption, this letter is trimmed, so " c " counts as "C".
std::string QtyAlignLetter(const Value& qtyalign) { return UCase(Trim(CaptionText(qtyalign))); }

bool SizeStepApplies(const Value& qtysize) {
  const std::optional<double> n = SizeNumber(qtysize);
  return n && *n >= 10;
}

}  // namespace

std::string PlaceByQtyAlign(std::string_view text, int width, const Value& qtyalign) {
  const std::string how = QtyAlignLetter(qtyalign);
  if (how == "L") return LeftSet(text, width);
  // Right-setting first cuts a longer text to its leftmost width bytes, so the centring never sees
  // more than width bytes.
  if (how == "C") return AlignCenter(Trim(RightSet(text, width)), width);
  return RightSet(text, width);
}

std::string QtyFittedCaption(const Value& caption, int width, bool sizeStep, const Value& qtysize,
                             const Value& qtyalign) {
  if (CaptionIsEmpty(caption)) return std::string(kBlankCaption);
  const std::string t = TrimmedCaption(caption);
  // The size step wins over the width test. With width 7 and qtysize 12, the caption is right-set
  // in 13 whatever its length. With qtysize 9, a caption of at most 7 bytes is placed in 7, and a
  // longer one is returned unchanged.
  if (sizeStep && SizeStepApplies(qtysize)) return RightSet(t, 13);
  if (t.size() <= static_cast<size_t>(width)) return PlaceByQtyAlign(t, width, qtyalign);
  return t;
}

std::string QtySetCaption(const Value& caption, int width, const Value& qtyalign) {
  if (CaptionIsEmpty(caption)) return std::string(kBlankCaption);
  return PlaceByQtyAlign(TrimmedCaption(caption), width, qtyalign);
}

std::string JoinedFreeCaption(std::string_view joinedInto, const Value& freeCaption,
                              const Value& qtyalign) {
  if (CaptionIsEmpty(freeCaption)) return std::string(kBlankCaption);
  // Outside "L", the trailing blanks of joinedInto stay and separate it from the free caption. "
  // Qty " joined with "Free" gives "Qty Free" under "R", but "QtyFree" under "L".
  const std::string head = QtyAlignLetter(qtyalign) == "L" ? Trim(joinedInto) : LTrim(joinedInto);
  return PlaceByQtyAlign(head + TrimmedCaption(freeCaption), 10, qtyalign);
}

std::optional<std::string> CutToSizeCaption(const Value& caption, const Value& size) {
  // Returning nullopt here, unlike the empty text below, leaves the entry with no caption at all.
  if (CaptionIsEmpty(caption)) return std::nullopt;
  const std::string text = RTrim(CaptionText(caption));
  const std::optional<double> n = SizeNumber(size);
  if (!n) return std::string();
  // Under the default rounding mode, size 4.5 keeps 4 bytes and 5.5 keeps 6.
  const double keep = std::nearbyint(*n);  // half to even, as a length argument is rounded
  if (keep < 0) return std::string();
  // The min keeps the count within the text. A 4-byte caption with size 10 comes back as those 4
  // bytes, unpadded.
  return Left(text, static_cast<long>(std::min<double>(keep, static_cast<double>(text.size()))));
}

std::string HsnCaption(const Value& caption, const Value& size) {
  double w = Val(size);
  // Any size below 3, including one with no leading number that Val reads as 0, is raised to a
  // width of 3.
  if (w < 3) w = 3;
  const std::optional<int16_t> width = TryCInt(Value(w));
  if (!width) return "";
  // Right keeps the last width bytes. "HSN CODE" with size 2 becomes "ODE", centred in 3.
  return AlignCenter(Right(CaptionText(caption), *width), *width);
}

std::string BoldProductCaption(std::string_view caption, const Value& printSize,
                               const Value& printMidStyle) {
  std::string padded(caption);
  // When the print size cannot be converted, the caption goes on without padding.
  if (const std::optional<int16_t> w = TryCInt(Value(Val(printSize)))) {
    padded = AlignLeft(caption, *w);
  }

  // The grid body's print mode after the emphasised caption: ESC ! n, with underline (ESC - "1")
  // again for 4 to 6.
  // The views carry their literal's length: pica mode's n is a NUL byte.
  using namespace std::string_view_literals;
  static constexpr std::string_view kRestore[] = {
      "\x1b!\x01"sv,       "\x1b!\x04"sv,       "\x1b!\x00"sv,
      "\x1b!\x01\x1b-1"sv, "\x1b!\x04\x1b-1"sv, "\x1b!\x00\x1b-1"sv};
  // Only an exact 1 to 6 selects restore bytes. A style of 2.5, Null or text matches none, and the
  // padded caption is returned without any print-mode bytes.
  const std::optional<double> style = SizeNumber(printMidStyle);
  for (int k = 1; k <= 6; ++k) {
    if (style && *style == k) {
      return std::string("\x1b!\x08", 3) + padded + std::string(kRestore[k - 1]);
    }
  }
  return padded;
}

}  // namespace qz::text
