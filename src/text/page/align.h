// Placing a text in a fixed number of columns. The blanks to add are counted from the trimmed
// length, but the text is returned untrimmed; AlignLeft, AlignRight and AlignCenter never cut.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/value.h"

namespace qz::text {

// n = width - length of the trimmed text; n > 0: the text and n blanks, else the text.
std::string AlignLeft(std::string_view text, int64_t width);
// n > 0: n blanks and the text, else the text.
std::string AlignRight(std::string_view text, int64_t width);
// h = n div 2 blanks on each side when h > 0, else the text. An odd blank is dropped: the
// result is then one column short of the width (layouts count on it).
std::string AlignCenter(std::string_view text, int64_t width);

// The first w bytes of text, padded with blanks on the right to exactly w.
std::string LeftSet(std::string_view text, int64_t w);
// The first w bytes of text, padded with blanks on the left to exactly w.
std::string RightSet(std::string_view text, int64_t w);

// A grid cell value in a field of exactly W columns, W from the size (5 or less: 5; 6, 7,
// 13 to 16: itself; any other: 9), aligned by the letter L, R or C (case ignored). Any other
// letter gives "". A Null value counts as "" (W blanks).
std::string AlignText(const Value& value, double size, std::string_view align);

}  // namespace qz::text
