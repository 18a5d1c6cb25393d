// A TrueType subset for embedding in a PDF: the glyphs a document uses, at their own glyph ids.
//
// Contract:
// - SubsetTrueType(tables, glyphs) builds a TrueType file from the tables of a glyph-outlined
//   (glyf/loca) font. Glyph ids stay as they are: every glyph not in `glyphs` (nor a component of
//   a composite glyph in it, at any depth) is emptied and its metrics zeroed, so a PDF can
//   address the subset through an identity CID-to-glyph map. Glyph 0 is always kept. loca is rebuilt in the long form, head says
//   so, and every table checksum and head's checksum adjustment are right. Of the hinting tables,
//   cvt, fpgm and prep are kept when present (the glyphs keep their instructions); every other
//   table not needed to draw the glyphs is left out.
// - A font without glyf, loca, head, hhea, hmtx or maxp, or whose tables do not parse, gives ""
//   and the reason in `why`; nothing reads outside the tables given.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace qz::report {

// The bytes of a font table by its four-letter tag ("" when the font has none).
using FontTableSource = std::function<std::string(std::string_view tag)>;

std::string SubsetTrueType(const FontTableSource& tables, const std::set<uint16_t>& glyphs, std::string& why);

// Components of a composite glyph (empty for a simple or empty glyph), read from a glyf entry.
std::set<uint16_t> CompositeComponents(std::string_view glyph);

// Big-endian reading of font tables; out-of-range reads give 0.
inline uint32_t FontU16(std::string_view d, size_t at) {
  return at + 2 <= d.size() ? (uint32_t(uint8_t(d[at])) << 8) | uint8_t(d[at + 1]) : 0;
}
inline uint32_t FontU32(std::string_view d, size_t at) {
  return at + 4 <= d.size() ? (FontU16(d, at) << 16) | FontU16(d, at + 2) : 0;
}
inline int32_t FontS16(std::string_view d, size_t at) { return int16_t(uint16_t(FontU16(d, at))); }

}  // namespace qz::report
