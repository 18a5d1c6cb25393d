// The TrueType subsetter on any tables: the input is cut into the tables it asks for and a set of
// glyphs. No read outside the tables (the sanitizer watches), no crash; a file it gives has a
// table directory that stays inside it. The composite-glyph reader is given every glyph bytes too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "report/font_subset.h"

// Input: a glyph count byte and glyph ids (two bytes each), then for each table in the order
// below a two-byte length and its bytes (cut at the end of the input).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qz::report;
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  size_t at = 0;
  std::set<uint16_t> glyphs;
  const uint32_t n = at < in.size() ? uint8_t(in[at++]) % 32 : 0;
  for (uint32_t i = 0; i < n; ++i, at += 2) glyphs.insert(uint16_t(FontU16(in, at)));
  static constexpr const char* kTags[] = {"head", "maxp", "loca", "glyf", "hhea", "hmtx", "cvt ", "fpgm", "prep"};
  std::map<std::string, std::string, std::less<>> tables;
  for (const char* tag : kTags) {
    const size_t len = FontU16(in, at);
    at = std::min(at + 2, in.size());
    tables[tag] = std::string(in.substr(at, len));
    at = std::min(at + len, in.size());
  }
  (void)CompositeComponents(tables["glyf"]);
  std::string why;
  const std::string file = SubsetTrueType(
      [&](std::string_view tag) {
        auto f = tables.find(tag);
        return f == tables.end() ? std::string() : f->second;
      },
      glyphs, why);
  if (file.empty()) {
    if (why.empty()) std::abort();
    return 0;
  }
  const uint32_t count = FontU16(file, 4);
  if (12 + 16 * size_t(count) > file.size()) std::abort();
  for (uint32_t i = 0; i < count; ++i) {
    const size_t entry = 12 + 16 * size_t(i);
    if (size_t(FontU32(file, entry + 8)) + FontU32(file, entry + 12) > file.size()) std::abort();
  }
  return 0;
}
