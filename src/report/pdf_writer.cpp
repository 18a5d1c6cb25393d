// The PDF writer of laid-out documents (see pdf_writer.h).
//
// Coordinates: every page's content starts with a matrix that turns twips from the top-left corner
// into points from the bottom-left one, so items are written in their own twips. Text runs are
// written glyph by glyph under a text matrix flipped back upright, as QPainter's PDF output does.
#include "report/pdf_writer.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <vector>

#include "report/font_subset.h"
#include "report/internal.h"
#include "report/pdf_text.h"

namespace qz::report {

namespace {

// A number as PDF writes it: at most four decimals, no exponent.
void Num(std::string& out, double v) {
  long long scaled = std::llround(v * 10000.0);
  if (scaled < 0) {
    out += '-';
    scaled = -scaled;
  }
  char buf[24];
  auto end = std::to_chars(buf, buf + sizeof buf, scaled / 10000).ptr;
  out.append(buf, end);
  if (long long frac = scaled % 10000) {
    char digits[5] = {char('0' + frac / 1000), char('0' + frac / 100 % 10), char('0' + frac / 10 % 10),
                      char('0' + frac % 10), 0};
    int n = 4;
    while (digits[n - 1] == '0') --n;
    out += '.';
    out.append(digits, n);
  }
  out += ' ';
}

void Hex4(std::string& out, uint32_t v) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(v >> shift) & 0xf];
}

std::string Deflate(const QByteArray& data) {
  // qCompress gives a zlib stream (what FlateDecode reads) behind a four-byte length. Level 3:
  // a 50-line invoice takes 12 M instructions less than at the default level for 4 KB more.
  QByteArray z = qCompress(data, 3);
  return std::string(z.constData() + 4, static_cast<size_t>(z.size() - 4));
}

std::string Bytes(const QByteArray& b) { return std::string(b.constData(), static_cast<size_t>(b.size())); }

// The family the font file names itself by (name record 1; Windows Unicode first, else Mac
// Roman). Read from the file, not through QRawFont::familyName: a fallback face Qt picked for
// characters the layout's font lacks carries no family of its own there, and asking for it
// crashes.
std::string FontFamily(const QRawFont& raw) {
  const std::string name = Bytes(raw.fontTable("name"));
  const uint32_t count = FontU16(name, 2), strings = FontU16(name, 4);
  std::string mac;
  for (uint32_t i = 0; i < count; ++i) {
    const size_t rec = 6 + size_t(i) * 12;
    if (rec + 12 > name.size()) break;
    const uint32_t platform = FontU16(name, rec), id = FontU16(name, rec + 6);
    const size_t length = FontU16(name, rec + 8), at = size_t(strings) + FontU16(name, rec + 10);
    if (id != 1 || at + length > name.size()) continue;
    if (platform == 3) {
      std::string family;
      for (size_t k = 0; k + 1 < length; k += 2) {
        const uint32_t unit = FontU16(name, at + k);
        family += unit < 128 ? char(unit) : '?';
      }
      return family;
    }
    if (platform == 1 && mac.empty()) mac = name.substr(at, length);
  }
  return mac;
}

// One embedded font: a font file as the layout's raw fonts name it, whatever its size.
struct EmbeddedFont {
  QRawFont raw;
  int object = 0;  // the Type0 font; its CID font, descriptor, file and ToUnicode map follow
  std::set<uint16_t> glyphs;
  bool hasBold = false, hasItalic = false;  // faces the file itself has
  std::string unusable;                     // why the file cannot be embedded ("" when it can)
  std::string hmtx;
  uint32_t metrics = 1;                     // advances in hmtx
  double upem = 1000;
  // What each glyph stands for in the text layer: the lowest code point the font maps to it, or,
  // for a glyph no code point maps to, the characters of the first cluster it was drawn alone
  // for (a conjunct's half form, a ligature the font gives no code point). Fixed at first use:
  // the ToUnicode map is one for the whole file.
  std::vector<uint32_t> codes;
  std::map<uint16_t, std::u16string> spelled;

  // A glyph's advance in thousandths of the em, as /W gives it.
  long Width(uint16_t g) const {
    return std::lround(FontU16(hmtx, std::min<uint32_t>(g, metrics - 1) * 4) * 1000.0 / upem);
  }
};

// The PDF's objects, written in order of making; offsets for the cross-reference table.
class PdfFile {
 public:
  PdfFile() { out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }
  int Reserve() {
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size()) - 1;
  }
  std::string& Begin(int id) {
    offsets_[id] = out_.size();
    out_ += std::to_string(id) + " 0 obj\n";
    return out_;
  }
  void End() { out_ += "endobj\n"; }
  // A stream object of already encoded bytes; `dict` holds its other entries.
  void Stream(int id, const std::string& dict, const std::string& data) {
    Begin(id) += "<<" + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n";
    out_ += data;
    out_ += "\nendstream\n";
    End();
  }
  std::string Finish(int catalog, int info) {
    size_t xref = out_.size();
    out_ += "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
    char line[24];
    for (size_t i = 1; i < offsets_.size(); ++i) {
      std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets_[i]);
      out_ += line;
    }
    out_ += "trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root " + std::to_string(catalog) +
            " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return std::move(out_);
  }

 private:
  std::string out_;
  std::vector<size_t> offsets_{0};
};

// A page side in whole points, as a page size in points is kept (QPageSize rounds it).
int PagePoints(long twips) { return static_cast<int>(twips / 20.0 + 0.5); }

std::string Ref(int id) { return std::to_string(id) + " 0 R"; }

inline constexpr uint32_t kNoCode = 0xFFFFFFFF;
// The most UTF-16 units a glyph stands for in the ToUnicode map (a conjunct of several letters
// stays far below); a longer cluster gets an actual text instead.
inline constexpr size_t kSpeltLimit = 32;

// The lowest code point a cmap table maps to each glyph (kNoCode for a glyph no code point maps
// to), for glyphs 0 .. `glyphCount` - 1: what text extraction gives for a glyph on its own.
std::vector<uint32_t> CodePointsOf(std::string_view cmap, uint32_t glyphCount) {
  std::vector<uint32_t> out(glyphCount ? std::min<uint32_t>(glyphCount, 0x10000) : 0x10000, kNoCode);
  auto note = [&](uint32_t cp, uint32_t g) {
    if (g < out.size() && out[g] == kNoCode) out[g] = cp;
  };
  size_t format4 = 0, format12 = 0;
  const uint32_t count = FontU16(cmap, 2);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t platform = FontU16(cmap, 4 + i * 8), encoding = FontU16(cmap, 6 + i * 8);
    const size_t at = FontU32(cmap, 8 + i * 8);
    const uint32_t format = FontU16(cmap, at);
    if (format == 12 && (platform == 3 || platform == 0) && !format12) format12 = at;
    if (format == 4 && ((platform == 3 && encoding == 1) || platform == 0) && !format4) format4 = at;
  }
  if (format12) {
    const uint32_t groups = FontU32(cmap, format12 + 12);
    // A group maps code points start..end to consecutive glyphs from `glyph`: only the glyphs
    // the font has are looked at, so a group of the supplementary planes costs no more than the
    // glyphs it maps.
    for (uint32_t i = 0; i < groups && format12 + 16 + i * 12 + 12 <= cmap.size(); ++i) {
      const size_t at = format12 + 16 + i * 12;
      const uint32_t start = FontU32(cmap, at), end = std::min<uint32_t>(FontU32(cmap, at + 4), 0x10FFFF);
      const uint32_t glyph = FontU32(cmap, at + 8);
      if (start > end || glyph >= out.size()) continue;
      const uint32_t last = std::min<uint32_t>(uint32_t(out.size()) - 1, glyph + (end - start));
      for (uint32_t g = glyph; g <= last; ++g) note(start + (g - glyph), g);
    }
  } else if (format4) {
    const uint32_t segments = FontU16(cmap, format4 + 6) / 2;
    const size_t ends = format4 + 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2,
                 ranges = deltas + segments * 2;
    for (uint32_t s = 0; s < segments; ++s) {
      const uint32_t end = FontU16(cmap, ends + s * 2), start = FontU16(cmap, starts + s * 2);
      const uint32_t delta = FontU16(cmap, deltas + s * 2), range = FontU16(cmap, ranges + s * 2);
      for (uint32_t c = start; c <= end && c < 0xFFFF; ++c) {
        uint32_t g = 0;
        if (range == 0) {
          g = (c + delta) & 0xFFFF;
        } else {
          g = FontU16(cmap, ranges + s * 2 + range + (c - start) * 2);
          if (g) g = (g + delta) & 0xFFFF;
        }
        if (g) note(c, g);
      }
    }
  }
  return out;
}

// A code point as UTF-16.
std::u16string Utf16(uint32_t cp) {
  if (cp < 0x10000) return std::u16string(1, char16_t(cp));
  const uint32_t v = cp - 0x10000;
  return {char16_t(0xD800 + (v >> 10)), char16_t(0xDC00 + (v & 0x3FF))};
}

void Hex16(std::string& out, std::u16string_view text) {
  for (char16_t unit : text) Hex4(out, unit);
}

// The ToUnicode map of a font: what each glyph used stands for, in glyph order.
std::string ToUnicodeMap(const std::vector<std::pair<uint16_t, std::u16string>>& codes) {
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  auto it = codes.begin();
  while (it != codes.end()) {
    size_t n = std::min<size_t>(100, static_cast<size_t>(std::distance(it, codes.end())));
    cmap += std::to_string(n) + " beginbfchar\n";
    for (size_t i = 0; i < n; ++i, ++it) {
      cmap += '<';
      Hex4(cmap, it->first);
      cmap += "> <";
      Hex16(cmap, it->second);
      cmap += ">\n";
    }
    cmap += "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return cmap;
}

// A PostScript-safe name of the font with a subset tag made from its object number.
std::string SubsetName(const QRawFont& raw, int object) {
  std::string tag = "QZAAAA";
  for (int i = 5, n = object; i >= 2; --i, n /= 26) tag[i] = char('A' + n % 26);
  std::string name;
  for (char c : FontFamily(raw) + '-' + raw.styleName().toStdString())
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-') name += c;
  return tag + "+" + (name.empty() ? std::string("Font") : name);
}

void WriteFont(PdfFile& pdf, const EmbeddedFont& font, std::string& why, bool& failed) {
  auto table = [&](std::string_view tag) {
    return Bytes(font.raw.fontTable(std::string(tag).c_str()));
  };
  std::string file = SubsetTrueType(table, font.glyphs, why);
  if (file.empty()) {
    failed = true;
    return;
  }
  const std::string head = table("head"), hhea = table("hhea"), os2 = table("OS/2"), post = table("post");
  const double upem = FontU16(head, 18) ? FontU16(head, 18) : 1000;
  auto scaled = [&](double v) { return std::lround(v * 1000.0 / upem); };
  const std::string name = SubsetName(font.raw, font.object);
  const int cid = font.object + 1, descriptor = font.object + 2, fontFile = font.object + 3,
            toUnicode = font.object + 4;
  pdf.Begin(font.object) += "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                            " /Encoding /Identity-H /DescendantFonts [" + Ref(cid) + "] /ToUnicode " +
                            Ref(toUnicode) + " >>\n";
  pdf.End();
  // Widths of the glyphs used, in thousandths of the em.
  std::string widths;
  for (uint16_t g : font.glyphs) widths += std::to_string(g) + " [" + std::to_string(font.Width(g)) + "] ";
  pdf.Begin(cid) += "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                    " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                    Ref(descriptor) + " /DW 0 /W [" + widths + "] /CIDToGIDMap /Identity >>\n";
  pdf.End();
  const bool fixed = FontU32(post, 12) != 0;
  const double italicAngle = FontS16(post, 4) + FontU16(post, 6) / 65536.0;
  const uint32_t weight = FontU16(os2, 4);
  const long capHeight =
      FontU16(os2, 0) >= 2 && os2.size() >= 90 ? scaled(FontS16(os2, 88)) : scaled(FontS16(head, 42));
  int flags = 32;  // non-symbolic
  if (fixed) flags |= 1;
  if (italicAngle != 0 || font.hasItalic) flags |= 64;
  std::string d = "<< /Type /FontDescriptor /FontName /" + name + " /Flags " + std::to_string(flags) + " /FontBBox [" +
                  std::to_string(scaled(FontS16(head, 36))) + " " + std::to_string(scaled(FontS16(head, 38))) + " " +
                  std::to_string(scaled(FontS16(head, 40))) + " " + std::to_string(scaled(FontS16(head, 42))) +
                  "] /ItalicAngle ";
  Num(d, italicAngle);
  d += "/Ascent " + std::to_string(scaled(FontS16(hhea, 4))) + " /Descent " + std::to_string(scaled(FontS16(hhea, 6))) +
       " /CapHeight " + std::to_string(capHeight) + " /StemV " + std::to_string(weight >= 600 ? 140 : 80) +
       " /FontFile2 " + Ref(fontFile) + " >>\n";
  pdf.Begin(descriptor) += d;
  pdf.End();
  pdf.Stream(fontFile, " /Length1 " + std::to_string(file.size()) + " /Filter /FlateDecode",
             Deflate(QByteArray::fromRawData(file.data(), static_cast<qsizetype>(file.size()))));
  std::vector<std::pair<uint16_t, std::u16string>> codes;
  for (uint16_t g : font.glyphs) {
    if (auto at = font.spelled.find(g); at != font.spelled.end()) codes.emplace_back(g, at->second);
    else if (g < font.codes.size() && font.codes[g] != kNoCode) codes.emplace_back(g, Utf16(font.codes[g]));
  }
  std::string unicode = ToUnicodeMap(codes);
  pdf.Stream(toUnicode, " /Filter /FlateDecode",
             Deflate(QByteArray::fromRawData(unicode.data(), static_cast<qsizetype>(unicode.size()))));
}

// A picture as an image object (and a soft mask for its transparency); its object number.
int WriteImage(PdfFile& pdf, const QImage& source) {
  const bool alpha = source.hasAlphaChannel();
  QImage rgb = source.convertToFormat(QImage::Format_RGB888);
  const int w = rgb.width(), h = rgb.height();
  QByteArray pixels;
  pixels.reserve(qsizetype(w) * h * 3);
  for (int y = 0; y < h; ++y) pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(w) * 3);
  int mask = 0;
  if (alpha) {
    QImage a = source.convertToFormat(QImage::Format_ARGB32);
    QByteArray levels;
    levels.reserve(qsizetype(w) * h);
    for (int y = 0; y < h; ++y) {
      const QRgb* line = reinterpret_cast<const QRgb*>(a.constScanLine(y));
      for (int x = 0; x < w; ++x) levels.append(char(qAlpha(line[x])));
    }
    mask = pdf.Reserve();
    pdf.Stream(mask,
               " /Type /XObject /Subtype /Image /Width " + std::to_string(w) + " /Height " + std::to_string(h) +
                   " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode",
               Deflate(levels));
  }
  int id = pdf.Reserve();
  pdf.Stream(id,
             " /Type /XObject /Subtype /Image /Width " + std::to_string(w) + " /Height " + std::to_string(h) +
                 " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode" +
                 (mask ? " /SMask " + Ref(mask) : std::string()),
             Deflate(pixels));
  return id;
}

// Whether a glyph reads as `text` through the ToUnicode map. A glyph that stands for nothing yet
// (no code point maps to it, no cluster spelt it) is spelt `text` from here on.
bool ReadsAs(EmbeddedFont& font, uint32_t glyph, std::u16string_view text) {
  if (glyph < font.codes.size() && font.codes[glyph] != kNoCode) {
    const uint32_t code = font.codes[glyph];
    return code < 0x10000 ? text.size() == 1 && text[0] == code : Utf16(code) == text;
  }
  if (auto at = font.spelled.find(uint16_t(glyph)); at != font.spelled.end()) return at->second == text;
  // Glyph 0 is the missing glyph: what it stands for changes with every text.
  if (glyph == 0 || glyph > 0xFFFF || text.empty() || text.size() > kSpeltLimit) return false;
  font.spelled.emplace(uint16_t(glyph), text);
  return true;
}

// The glyphs of a run inside its text object, each where the layout put it. Glyphs on one
// baseline go in one TJ: each glyph's place is the one before it moved by that glyph's width (as
// /W gives it) and an adjustment to where the layout put it.
//
// A cluster of one glyph that reads as its characters through the ToUnicode map is written as it
// is. Any other (a vowel sign drawn before its consonant, a letter with marks drawn over it, a
// ligature with a code point of its own) is a marked span with the characters as its actual
// text: a reader takes a mark drawn near the next letter's start for a doubled character and
// breaks the word there, and reads reordered glyphs out of order. A reader places an actual text
// over the room from its span's first glyph to the advance of its last: the span's glyphs go in an
// order that starts with the leftmost on the baseline, and the last one's advance is stretched by
// character spacing to the cluster's right edge, so that the characters stand where the cluster
// does and join the letters beside them into one word.
void RunText(std::string& c, EmbeddedFont& f, const QList<quint32>& glyphs, const QList<QPointF>& positions,
             double size, const QList<GlyphCluster>& clusters) {
  const qsizetype n = std::min(glyphs.size(), positions.size());
  auto advance = [&](qsizetype i) { return f.Width(uint16_t(glyphs[i])) * size / 1000.0; };
  // Made at the first span: most runs have none.
  std::vector<int> span;  // the actual text of glyph i's span; -1: none
  std::vector<std::u16string> actual;
  std::vector<qsizetype> order;  // the order the glyphs are written in
  std::vector<double> stretch;   // character spacing after glyph i
  for (const GlyphCluster& k : clusters) {
    if (k.asMapped || k.first < 0 || k.count <= 0 || k.first + k.count > n) continue;
    const std::u16string_view all(reinterpret_cast<const char16_t*>(k.text.utf16()), size_t(k.text.size()));
    for (int part = 0; part < (k.oneEach ? k.count : 1); ++part) {
      const int first = k.first + (k.oneEach ? part : 0), count = k.oneEach ? 1 : k.count;
      const std::u16string_view stands = k.oneEach ? all.substr(size_t(part), 1) : all;
      if (count == 1 && ReadsAs(f, glyphs[first], stands)) continue;
      if (span.empty()) {
        span.assign(size_t(n), -1);
        order.resize(size_t(n));
        std::iota(order.begin(), order.end(), 0);
        stretch.assign(size_t(n), 0);
      }
      const auto from = order.begin() + first, to = from + count;
      double right = 0;
      qsizetype lead = first;
      for (qsizetype i = first; i < first + count; ++i) {
        span[size_t(i)] = int(actual.size());
        right = std::max(right, positions[i].x() + advance(i));
        if (positions[i].y() == positions[first].y() && positions[i].x() < positions[lead].x()) lead = i;
      }
      // The cluster ends where the next one begins, on its baseline to its right; the last
      // ends with its glyphs' widths.
      const qsizetype next = first + count;
      if (next < n && positions[next].y() == positions[lead].y() && positions[next].x() >= positions[lead].x())
        right = positions[next].x();
      std::rotate(from, std::find(from, to, lead), std::find(from, to, lead) + 1);
      const qsizetype last = *(to - 1);
      stretch[size_t(last)] = right - positions[last].x() - advance(last);
      actual.emplace_back(stands);
    }
  }
  double lastX = 0, lastY = 0, x = 0, spacing = 0;
  int open = -1;  // the span open
  auto enter = [&](int to) {
    if (to == open) return;
    // The spacing is back to none where the span ends: a reader takes the spacing in force there
    // off the span's width.
    if (spacing != 0) {
      c += "0 Tc\n";
      spacing = 0;
    }
    if (open >= 0) c += "EMC\n";
    if (to >= 0) {
      c += "/Span<</ActualText<FEFF";
      Hex16(c, actual[size_t(to)]);
      c += ">>>BDC\n";
    }
    open = to;
  };
  // Ends the TJ begun (nothing when it holds nothing yet).
  auto endArray = [&] {
    if (c.size() >= 2 && c.compare(c.size() - 2, 2, "[<") == 0) c.resize(c.size() - 2);
    else c += ">] TJ\n";
  };
  auto spanOf = [&](qsizetype i) { return span.empty() ? -1 : span[size_t(i)]; };
  auto glyphAt = [&](qsizetype k) { return order.empty() ? k : order[size_t(k)]; };
  for (qsizetype k = 0; k < n;) {
    qsizetype i = glyphAt(k);
    if (spanOf(i) != open) enter(-1);
    Num(c, positions[i].x() - lastX);
    Num(c, lastY - positions[i].y());
    lastX = x = positions[i].x();
    lastY = positions[i].y();
    c += "Td ";
    enter(spanOf(i));
    c += "[<";
    for (; k < n && positions[i = glyphAt(k)].y() == lastY; ++k) {
      const double stretched = stretch.empty() ? 0 : stretch[size_t(i)];
      const double wanted = std::abs(stretched) >= 0.00005 ? stretched : 0;
      if (spanOf(i) != open || wanted != spacing) {
        endArray();
        enter(spanOf(i));
        if (wanted != spacing) {
          Num(c, wanted);
          c += "Tc\n";
          spacing = wanted;
        }
        c += "[<";
      }
      if (positions[i].x() != x) {
        const double adjust = (x - positions[i].x()) * 1000.0 / size;
        if (std::abs(adjust) >= 0.00005) {
          if (c.back() == '<' && c[c.size() - 2] == '[') c.pop_back();
          else c += '>';
          Num(c, adjust);
          c.back() = '<';
        }
      }
      Hex4(c, uint16_t(glyphs[i]));
      x = positions[i].x() + advance(i) + spacing;
    }
    endArray();
  }
  enter(-1);
}

class Writer {
 public:
  Writer() = default;

  std::string Run(const Document& doc, int first, int last, std::string& why) {
    const int catalog = pdf_.Reserve(), pages = pdf_.Reserve(), info = pdf_.Reserve();
    std::vector<int> kids;
    for (int i = first; i <= last; ++i) {
      if (!Page(doc.page(i), pages, kids, why)) return "";
    }
    for (const EmbeddedFont& f : fonts_) {
      bool failed = false;
      WriteFont(pdf_, f, why, failed);
      if (failed) return "";
    }
    std::string list;
    for (int k : kids) list += Ref(k) + " ";
    pdf_.Begin(pages) += "<< /Type /Pages /Kids [" + list + "] /Count " + std::to_string(kids.size()) + " >>\n";
    pdf_.End();
    pdf_.Begin(catalog) += "<< /Type /Catalog /Pages " + Ref(pages) + " >>\n";
    pdf_.End();
    const std::string now = QDateTime::currentDateTime().toString(u"yyyyMMddHHmmss").toStdString();
    pdf_.Begin(info) += "<< /Creator (quzprtwn) /Producer (quzprtwn) /CreationDate (D:" + now + ") >>\n";
    pdf_.End();
    return pdf_.Finish(catalog, info);
  }

 private:
  bool Page(const qz::report::Page& page, int pages, std::vector<int>& kids, std::string& why) {
    if (page.width <= 0 || page.height <= 0) {
      why = "a page without a size";
      return false;
    }
    std::string c;
    c.reserve(4096 + page.items.size() * 400);
    Num(c, 0.05);
    c += "0 0 ";
    Num(c, -0.05);
    c += "0 ";
    Num(c, PagePoints(page.height));
    c += "cm\n";
    pageFonts_.clear();
    pageImages_.clear();
    penWidth_ = -1;
    for (const PlacedItem& it : page.items) {
      switch (it.kind) {
        case PlacedItem::Kind::Text: {
          if (it.text.empty() || it.font.size <= 0) break;
          const PdfDeviceFonts::Font& font = deviceFonts_.get(it.font);
          const QString text = QString::fromStdString(it.text);
          if (text.contains(QChar(0x9c))) {
            why = "a text of several length variants";
            return false;
          }
          if (!Text(c, it, font.font, font.leading, text, why)) return false;
          break;
        }
        case PlacedItem::Kind::Line:
          Pen(c, std::max<long>(1, it.lineWidth));
          Num(c, it.x), Num(c, it.y);
          c += "m ";
          Num(c, it.x + it.w), Num(c, it.y + it.h);
          c += "l S\n";
          break;
        case PlacedItem::Kind::Box:
          Pen(c, std::max<long>(1, it.lineWidth));
          Num(c, it.x), Num(c, it.y), Num(c, it.w), Num(c, it.h);
          c += "re S\n";
          break;
        case PlacedItem::Kind::Picture: {
          auto f = images_.find(it.text);
          if (f == images_.end()) {
            QImage image = LoadPicture(it.text);
            f = images_.emplace(it.text, image.isNull() ? 0 : WriteImage(pdf_, image)).first;
          }
          if (!f->second) break;
          pageImages_.insert(f->second);
          c += "q ";
          Num(c, it.w), c += "0 0 ", Num(c, -it.h), Num(c, it.x), Num(c, it.y + it.h);
          c += "cm /Im" + std::to_string(f->second) + " Do Q\n";
          break;
        }
        case PlacedItem::Kind::Barcode:
          for (const QRectF& bar : BarcodeBars(it)) {
            Num(c, bar.x()), Num(c, bar.y()), Num(c, bar.width()), Num(c, bar.height());
            c += "re f\n";
          }
          break;
      }
    }
    const int content = pdf_.Reserve(), object = pdf_.Reserve();
    pdf_.Stream(content, " /Filter /FlateDecode",
                Deflate(QByteArray::fromRawData(c.data(), static_cast<qsizetype>(c.size()))));
    std::string resources = "/ProcSet [/PDF /Text /ImageB /ImageC]";
    if (!pageFonts_.empty()) {
      resources += " /Font <<";
      for (int f : pageFonts_) resources += " /F" + std::to_string(f) + " " + Ref(f);
      resources += " >>";
    }
    if (!pageImages_.empty()) {
      resources += " /XObject <<";
      for (int i : pageImages_) resources += " /Im" + std::to_string(i) + " " + Ref(i);
      resources += " >>";
    }
    std::string box;
    Num(box, 0), Num(box, 0), Num(box, PagePoints(page.width)), Num(box, PagePoints(page.height));
    box.pop_back();
    pdf_.Begin(object) += "<< /Type /Page /Parent " + Ref(pages) + " /MediaBox [" + box + "] /Resources << " +
                          resources + " >> /Contents " + Ref(content) + " >>\n";
    pdf_.End();
    kids.push_back(object);
    return true;
  }

  // A pen of QPen(Qt::black, width): square caps (butt ones for an underline), bevel joins, solid.
  void Pen(std::string& c, double width, int cap = 2) {
    if (penWidth_ == width && penCap_ == cap) return;
    penWidth_ = width;
    penCap_ = cap;
    Num(c, width);
    c += "w " + std::to_string(cap) + " J 2 j [] 0 d\n";
  }

  bool Text(std::string& c, const PlacedItem& it, const QFont& font, qreal leading, const QString& text,
            std::string& why) {
    const QRectF r(it.x, it.y, it.w, it.h);
    LaidOutText laid = LayOutText(font, leading, r, TextFlags(it), text, nullptr, true);
    if (laid.runs.isEmpty()) return true;
    if (laid.clip) {
      c += "q ";
      Num(c, r.x()), Num(c, r.y()), Num(c, r.width()), Num(c, r.height());
      c += "re W n\n";
    }
    for (qsizetype r = 0; r < laid.runs.size(); ++r) {
      const QGlyphRun& run = laid.runs[r];
      EmbeddedFont* f = FontOf(run.rawFont());
      if (!f->unusable.empty()) {
        why = f->unusable;
        return false;
      }
      if ((it.font.bold && !f->hasBold) || (it.font.italic && !f->hasItalic)) {
        why = "a bold or italic face the font file \"" + FontFamily(f->raw) + "\" does not have";
        return false;
      }
      pageFonts_.insert(f->object);
      const QList<quint32> glyphs = run.glyphIndexes();
      const QList<QPointF> positions = run.positions();
      for (quint32 g : glyphs) f->glyphs.insert(uint16_t(g));
      c += "BT /F" + std::to_string(f->object) + " ";
      Num(c, run.rawFont().pixelSize());
      c += "Tf 1 0 0 -1 0 0 Tm\n";
      RunText(c, *f, glyphs, positions, run.rawFont().pixelSize(),
              r < laid.clusters.size() ? laid.clusters[r] : QList<GlyphCluster>());
      c += "ET\n";
    }
    for (const TextUnderline& u : laid.underlines) {
      Pen(c, u.width, 0);
      Num(c, u.from.x()), Num(c, u.from.y());
      c += "m ";
      Num(c, u.to.x()), Num(c, u.to.y());
      c += "l S\n";
    }
    if (laid.clip) {
      c += "Q\n";
      penWidth_ = -1;
    }
    return true;
  }

  EmbeddedFont* FontOf(const QRawFont& raw) {
    for (auto& [known, index] : rawFonts_)
      if (known == raw) return &fonts_[index];
    // The same file at another size shares its embedded font.
    const QByteArray head = raw.fontTable("head");
    const std::string key = FontFamily(raw) + '\n' + raw.styleName().toStdString() + '\n' + Bytes(head);
    auto [at, added] = byFile_.emplace(key, fonts_.size());
    if (added) {
      EmbeddedFont f;
      f.raw = raw;
      const std::string h = Bytes(head), os2 = Bytes(raw.fontTable("OS/2"));
      f.hasBold = (FontU16(h, 44) & 1) || FontU16(os2, 4) > 500;
      f.hasItalic = (FontU16(h, 44) & 2) || (FontU16(os2, 62) & (1 | 512));
      f.hmtx = Bytes(raw.fontTable("hmtx"));
      f.metrics = std::max<uint32_t>(1, FontU16(Bytes(raw.fontTable("hhea")), 34));
      if (FontU16(h, 18)) f.upem = FontU16(h, 18);
      f.codes = CodePointsOf(Bytes(raw.fontTable("cmap")), FontU16(Bytes(raw.fontTable("maxp")), 4));
      // maxp version 1 belongs to glyph-outlined (glyf) fonts; a CFF font has version 0.5.
      if (FontU32(Bytes(raw.fontTable("maxp")), 0) != 0x00010000 || h.size() < 54)
        f.unusable = "a font without TrueType outlines";
      else if ((FontU16(os2, 8) & 0xf) == 2) f.unusable = "a font whose licence forbids embedding";
      f.object = pdf_.Reserve();
      for (int i = 0; i < 4; ++i) pdf_.Reserve();
      fonts_.push_back(std::move(f));
    }
    rawFonts_.emplace_back(raw, at->second);
    return &fonts_[at->second];
  }

  PdfDeviceFonts deviceFonts_;  // items' fonts, kept for the document
  PdfFile pdf_;
  std::vector<EmbeddedFont> fonts_;
  std::vector<std::pair<QRawFont, size_t>> rawFonts_;
  std::map<std::string, size_t> byFile_;
  std::map<std::string, int> images_;
  std::set<int> pageFonts_, pageImages_;
  double penWidth_ = -1;
  int penCap_ = -1;
};

}  // namespace

std::string WriteDocumentPdf(const Document& doc, int first, int last, std::string& why) {
  EnsureGuiApplication();
  Writer writer;
  return writer.Run(doc, first, last, why);
}

}  // namespace qz::report
