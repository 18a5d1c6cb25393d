/*
 * Fits texts into fixed columns: Align pads by the trimmed length without cutting, Set cuts or
 * pads to exactly w bytes, and AlignText chooses w from a size and uses both.
 */
#include "text/page/align.h"

#include "base/convert.h"
#include "base/text.h"

namespace qz::text {

namespace {
int64_t Missing(std::string_view text, int64_t width) {
  return width - static_cast<int64_t>(Trim(text).size());
}
}  // namespace

std::string AlignLeft(std::string_view text, int64_t width) {
  int64_t n = Missing(text, width);
  std::string out(text);
  if (n > 0) out.append(static_cast<size_t>(n), ' ');
  return out;
}

std::string AlignRight(std::string_view text, int64_t width) {
  int64_t n = Missing(text, width);
  if (n <= 0) return std::string(text);
  std::string out(static_cast<size_t>(n), ' ');
  out += text;
  return out;
}

std::string AlignCenter(std::string_view text, int64_t width) {
  // Integer division drops the odd blank: "AB" in width 7 gives n = 5, h = 2, a result of six
  // columns.
  int64_t h = Missing(text, width) / 2;
  if (h <= 0) return std::string(text);
  std::string pad(static_cast<size_t>(h), ' ');
  return pad + std::string(text) + pad;
}

std::string LeftSet(std::string_view text, int64_t w) {
  if (w <= 0) return "";
  std::string out(text.substr(0, static_cast<size_t>(w)));
  out.resize(static_cast<size_t>(w), ' ');
  return out;
}

std::string RightSet(std::string_view text, int64_t w) {
  if (w <= 0) return "";
  std::string_view cut = text.substr(0, static_cast<size_t>(w));
  return std::string(static_cast<size_t>(w) - cut.size(), ' ') + std::string(cut);
}

std::string AlignText(const Value& value, double size, std::string_view align) {
  struct SizeRule {
    double size;
    int64_t width;
  };
  static constexpr SizeRule kExact[] = {{6, 6}, {7, 7}, {13, 13}, {14, 14}, {15, 15}, {16, 16}};
  int64_t w = 9;
  if (size <= 5) {
    w = 5;
  } else {
    for (const SizeRule& r : kExact)
      if (r.size == size) w = r.width;
  }
  const std::string text = value.textOrEmpty();
  // Only small sizes trim before the cut; wider fields cut the raw text, so leading blanks can
  // push text out before the alignment trims.
  std::string field = size <= 5 ? LeftSet(Trim(text), w) : LeftSet(text, w);
  std::string letter = UCase(align);
  if (letter == "L") return LeftSet(Trim(field), w);
  if (letter == "R") return RightSet(Trim(field), w);
  // field is already w long, so the padded result overflows and LeftSet cuts it: "AB" in 9 gives
  // three blanks, "AB", four blanks.
  if (letter == "C") return LeftSet(AlignCenter(field, w), w);
  return "";
}

}  // namespace qz::text
