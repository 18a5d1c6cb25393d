#include "base/encoding.h"

#include <cstdint>

namespace qz {

namespace {

// Code points of the bytes 0x80-0x9F. The five bytes without a character (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) stand for the control characters of the same number, so they survive a round trip.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char32_t CodePointOfByte(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return kHighControls[b - 0x80];
  return b;
}

// The byte of a code point, or -1 when Windows-1252 has none.
int ByteOfCodePoint(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == cp) return 0x80 + i;
  return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at s[i]; returns its length, or 0 when it is not valid UTF-8
// (overlong forms, surrogates and code points above U+10FFFF included).
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& cp) {
  auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  size_t len;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    size_t len = DecodeUtf8(s, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

size_t Utf8Cut(std::string_view s, size_t bytes) {
  if (bytes >= s.size()) return s.size();
  while (bytes > 0 && (static_cast<unsigned char>(s[bytes]) & 0xC0) == 0x80) --bytes;
  return bytes;
}

namespace {

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

// What becomes of the control characters of a text.
enum class Controls { Kept, Blank, BlankButLineBreaks };

// The characters of a text, from UTF-8 or, when it is no UTF-8, from its Windows-1252 bytes.
class Characters {
 public:
  explicit Characters(std::string_view text) : text_(text), utf8_(IsValidUtf8(text)) {}
  bool next(char32_t& cp, std::string_view& bytes) {
    if (at_ >= text_.size()) return false;
    size_t len = 1;
    if (utf8_)
      len = DecodeUtf8(text_, at_, cp);
    else
      cp = CodePointOfByte(static_cast<unsigned char>(text_[at_]));
    bytes = text_.substr(at_, len);
    at_ += len;
    return true;
  }
  bool atEnd() const { return at_ >= text_.size(); }
  bool utf8() const { return utf8_; }

 private:
  std::string_view text_;
  bool utf8_;
  size_t at_ = 0;
};

std::string Convert(std::string_view text, Controls controls) {
  Characters chars(text);
  std::string out;
  out.reserve(text.size());
  // A character as Windows-1252: a text that is no UTF-8 keeps its bytes.
  auto put = [&](char32_t cp, std::string_view bytes) {
    if (!chars.utf8()) {
      out += bytes;
      return;
    }
    int b = ByteOfCodePoint(cp);
    out += b < 0 ? '?' : static_cast<char>(b);
  };
  char32_t cp;
  std::string_view bytes;
  while (chars.next(cp, bytes)) {
    if (controls == Controls::Kept || !IsControl(cp)) {
      put(cp, bytes);
    } else if (controls == Controls::BlankButLineBreaks && cp == '\r' && !chars.atEnd()) {
      put(cp, bytes);
      chars.next(cp, bytes);  // the character after the CR goes with it
      put(cp, bytes);
    } else {
      out += ' ';
    }
  }
  return out;
}

}  // namespace

std::string ToCp1252(std::string_view utf8) { return Convert(utf8, Controls::Kept); }

std::string ToCp1252Printable(std::string_view text) { return Convert(text, Controls::Blank); }

std::string ToCp1252PrintableLines(std::string_view text) {
  return Convert(text, Controls::BlankButLineBreaks);
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (char c : cp1252) AppendUtf8(out, CodePointOfByte(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace qz
