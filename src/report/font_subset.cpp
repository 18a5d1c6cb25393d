// TrueType subsetting that keeps glyph ids (see font_subset.h).
#include "report/font_subset.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qz::report {

namespace {

// Appends the low 16 bits big-endian, high byte first: 0x1234 is appended as 0x12 then 0x34, and
// any bits above 0xffff are dropped.
void PutU16(std::string& out, uint32_t v) {
  out += char((v >> 8) & 0xff);
  out += char(v & 0xff);
}
void PutU32(std::string& out, uint32_t v) {
  PutU16(out, v >> 16);
  PutU16(out, v & 0xffff);
}
// Overwrites four bytes at `at` in place, big-endian, so the string must already hold `at + 4`
// bytes.
void SetU32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = char((v >> (24 - 8 * i)) & 0xff);
}

// Sums the data as big-endian 32-bit words, wrapping on overflow. A tail of one to three bytes is
// padded with zeros on the right, so a tail of 0xAB 0xCD counts as 0xABCD0000.
uint32_t Checksum(std::string_view data) {
  uint32_t sum = 0;
  size_t i = 0;
  for (; i + 4 <= data.size(); i += 4) sum += FontU32(data, i);
  if (i < data.size()) {
    uint32_t last = 0;
    for (size_t k = 0; k < 4; ++k) last = (last << 8) | (i + k < data.size() ? uint8_t(data[i + k]) : 0);
    sum += last;
  }
  return sum;
}

// Where glyph `gid` lies in glyf, from loca; false when loca says nonsense.
bool GlyphSpan(std::string_view loca, bool longForm, size_t glyfSize, uint32_t gid, size_t& from, size_t& to) {
  // In the long form loca holds 32-bit byte offsets, and a glyph spans its own entry up to the
  // next one. Glyph 3 therefore needs (3 + 2) * 4 = 20 bytes of loca.
  if (longForm) {
    if ((gid + 2) * 4 > loca.size()) return false;
    from = FontU32(loca, gid * 4);
    to = FontU32(loca, gid * 4 + 4);
  } else {
    if ((gid + 2) * 2 > loca.size()) return false;
    // The short form stores offsets halved, so each entry is doubled back into bytes.
    from = size_t(FontU16(loca, gid * 2)) * 2;
    to = size_t(FontU16(loca, gid * 2 + 2)) * 2;
  }
  // An empty glyph (from == to) passes; only reversed spans or spans past glyf's end fail.
  return from <= to && to <= glyfSize;
}

}  // namespace

std::set<uint16_t> CompositeComponents(std::string_view glyph) {
  std::set<uint16_t> out;
  // A negative contour count at offset 0 marks a composite glyph, whose component records follow
  // the 10-byte glyph header. Simple or too-short glyphs give no components.
  if (glyph.size() < 10 || FontS16(glyph, 0) >= 0) return out;
  constexpr uint32_t kWords = 0x1, kScale = 0x8, kMore = 0x20, kXYScale = 0x40, kTwoByTwo = 0x80;
  size_t at = 10;
  for (;;) {
    if (at + 4 > glyph.size()) break;
    uint32_t flags = FontU16(glyph, at);
    // Each record holds flags, then a glyph id, then arguments of 2 or 4 bytes as kWords says,
    // then a transform of 2, 4 or 8 bytes.
    out.insert(uint16_t(FontU16(glyph, at + 2)));
    at += 4 + ((flags & kWords) ? 4 : 2);
    if (flags & kScale) at += 2;
    else if (flags & kXYScale) at += 4;
    else if (flags & kTwoByTwo) at += 8;
    // The list ends when kMore is clear, or earlier when a record would run past the glyph's end.
    if (!(flags & kMore)) break;
  }
  return out;
}

std::string SubsetTrueType(const FontTableSource& tables, const std::set<uint16_t>& glyphs, std::string& why) {
  std::string head = tables("head"), maxp = tables("maxp"), loca = tables("loca"), glyf = tables("glyf");
  std::string hhea = tables("hhea"), hmtx = tables("hmtx");
  // A missing or short required table makes the function return "" with `why` set. The size checks
  // cover the fields read later: head offset 50 and hhea offset 34.
  if (head.size() < 54 || maxp.size() < 6 || loca.empty() || glyf.empty() || hhea.size() < 36 || hmtx.empty()) {
    why = "the font has no TrueType outlines (glyf, loca, head, hhea, hmtx, maxp)";
    return "";
  }
  const uint32_t count = FontU16(maxp, 4);
  // head's indexToLocFormat is 1 for 32-bit loca offsets and anything else for the halved 16-bit
  // form.
  const bool longForm = FontS16(head, 50) == 1;
  if (count == 0 || loca.size() < (count + 1) * (longForm ? 4u : 2u)) {
    why = "the font's glyph index (loca) is shorter than its glyph count";
    return "";
  }
  // The kept glyphs and, at any depth, the components of the composite ones.
  std::vector<char> keep(count, 0);
  std::vector<uint16_t> todo(glyphs.begin(), glyphs.end());
  // Glyph 0 (.notdef) is always kept, whatever the caller asked for.
  todo.push_back(0);
  while (!todo.empty()) {
    uint16_t g = todo.back();
    todo.pop_back();
    // Ids beyond the font's glyph count are skipped. The keep flag stops a component shared by
    // several composites from being walked twice.
    if (g >= count || keep[g]) continue;
    keep[g] = 1;
    size_t from = 0, to = 0;
    if (!GlyphSpan(loca, longForm, glyf.size(), g, from, to)) {
      why = "the font's glyph index (loca) points outside its glyphs";
      return "";
    }
    for (uint16_t c : CompositeComponents(std::string_view(glyf).substr(from, to - from)))
      if (c < count && !keep[c]) todo.push_back(c);
  }
  // The new loca is always long and has one entry per original glyph, so glyph ids stay unchanged.
  // A dropped glyph gets zero length (its offset equals the next one), and each kept glyph is
  // padded to 4 bytes.
  std::string newGlyf, newLoca;
  newLoca.reserve((count + 1) * 4);
  for (uint32_t g = 0; g < count; ++g) {
    PutU32(newLoca, uint32_t(newGlyf.size()));
    if (!keep[g]) continue;
    size_t from = 0, to = 0;
    // Each kept glyph's span was already checked in the first pass, so the result is not tested
    // here.
    GlyphSpan(loca, longForm, glyf.size(), g, from, to);
    newGlyf.append(glyf, from, to - from);
    while (newGlyf.size() % 4) newGlyf += '\0';
  }
  PutU32(newLoca, uint32_t(newGlyf.size()));
  // The metrics of glyphs left out are zeroed too (the PDF gives the widths; zeros pack small).
  const uint32_t metrics = FontU16(hhea, 34);
  for (uint32_t g = 0; g < count; ++g) {
    if (keep[g]) continue;
    // The first `metrics` hmtx entries are 4 bytes (advance and side bearing); after them each
    // entry is a 2-byte side bearing only. With metrics 100, glyph 105 lies at 400 + 10 = 410 and
    // is 2 bytes wide.
    const size_t at = g < metrics ? g * 4 : metrics * 4 + (g - metrics) * 2, width = g < metrics ? 4 : 2;
    if (at + width <= hmtx.size()) hmtx.replace(at, width, width, '\0');
  }
  // head's index format is set to long to match the new loca, and checkSumAdjustment is zeroed so
  // the file checksum below is taken without it.
  head[50] = 0;
  head[51] = 1;                // long loca
  SetU32(head, 8, 0);          // checksum adjustment, set below

  struct Table {
    std::array<char, 4> tag;
    std::string data;
  };
  std::vector<Table> out;
  auto add = [&](const char* tag, std::string data) {
    // Absent optional tables (cvt, fpgm, prep come back empty) are left out of the file.
    if (!data.empty()) out.push_back(Table{{tag[0], tag[1], tag[2], tag[3]}, std::move(data)});
  };
  add("cvt ", tables("cvt "));
  add("fpgm", tables("fpgm"));
  add("glyf", std::move(newGlyf));
  add("head", std::move(head));
  add("hhea", std::move(hhea));
  add("hmtx", std::move(hmtx));
  add("loca", std::move(newLoca));
  add("maxp", std::move(maxp));
  add("prep", tables("prep"));
  std::sort(out.begin(), out.end(), [](const Table& a, const Table& b) { return a.tag < b.tag; });

  const uint32_t n = uint32_t(out.size());
  // power becomes the largest power of two not above n, and log2 its exponent. For n = 9: power 8,
  // log2 3, searchRange 128 and rangeShift 144 - 128 = 16.
  uint32_t power = 1, log2 = 0;
  while (power * 2 <= n) power *= 2, ++log2;
  std::string file;
  PutU32(file, 0x00010000);
  PutU16(file, n);
  PutU16(file, power * 16);
  PutU16(file, log2);
  PutU16(file, n * 16 - power * 16);
  // Table data starts after the 12-byte header and 16 bytes per directory entry; each offset
  // advances by the table size rounded up to 4.
  size_t offset = 12 + 16 * n;
  size_t headAt = 0;
  for (const Table& t : out) {
    file.append(t.tag.data(), 4);
    PutU32(file, Checksum(t.data));
    PutU32(file, uint32_t(offset));
    PutU32(file, uint32_t(t.data.size()));
    if (std::string_view(t.tag.data(), 4) == "head") headAt = offset;
    offset += (t.data.size() + 3) & ~size_t(3);
  }
  for (const Table& t : out) {
    file += t.data;
    while (file.size() % 4) file += '\0';
  }
  // TrueType's checkSumAdjustment is the constant 0xB1B0AFBA minus the whole file's checksum,
  // taken while the field was zero.
  SetU32(file, headAt + 8, 0xB1B0AFBAu - Checksum(file));
  return file;
}

}  // namespace qz::report
