#include <QString>

#include "report/internal.h"

namespace qz::report {

namespace {

// How the page sets a character of a stored text. The C0 controls but the line feed, DEL and the
// C1 controls show nothing, and Qt takes some of them for commands (U+009C parts a text into
// length variants); the painter sets a tab and a carriage return as a blank.
enum class Set { AsIs, AsBlank, Not };

Set SetAs(char16_t u) {
  if (u == '\n') return Set::AsIs;
  // Where the fit broke a text onto further lines of its box, the exports hold it whole again.
  if (u == kSoftBreak) return Set::Not;
  if (u == '\t' || u == '\r') return Set::AsBlank;
  if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) return Set::Not;
  return Set::AsIs;
}

// The two code points XML 1.0 leaves out of the Basic Multilingual Plane besides the surrogates:
// noncharacters, which the page draws as a missing character and its text reads as U+FFFD.
bool NotXmlCharacter(char16_t u) { return u == 0xFFFE || u == 0xFFFF; }

}  // namespace

std::string PrintedText(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    const auto byte = static_cast<unsigned char>(stored[i]);
    // A C1 control is the two bytes C2 80 .. C2 9F wherever they stand: C2 is no continuation
    // byte, so no decoder reads it as part of the character before. Any other byte from 80 on is
    // part of a character, or no UTF-8, and stays for the painter to decode.
    const bool c1 = byte == 0xC2 && i + 1 < stored.size() && static_cast<unsigned char>(stored[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(stored[i + 1]) <= 0x9F;
    if (byte >= 0x80 && !c1) {
      out += stored[i];
      continue;
    }
    const char16_t u = c1 ? static_cast<unsigned char>(stored[i + 1]) : byte;
    const std::string_view character = stored.substr(i, c1 ? 2 : 1);
    i += character.size() - 1;
    switch (SetAs(u)) {
      case Set::AsIs: out += character; break;
      case Set::AsBlank: out += ' '; break;
      case Set::Not: break;
    }
  }
  return out;
}

QString ExportedText(std::string_view stored) {
  // The painter's own decoding: a byte that is no UTF-8 (a surrogate's encoding included) is
  // U+FFFD, as the page shows it; a NUL is a character like any other, not the text's end.
  const QString text = QString::fromUtf8(stored.data(), static_cast<qsizetype>(stored.size()));
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text.at(i).unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
      out += text.at(i);
      out += text.at(++i);
    } else if (NotXmlCharacter(u) || QChar::isSurrogate(u)) {
      out += QChar(QChar::ReplacementCharacter);
    } else {
      switch (SetAs(u)) {
        case Set::AsIs: out += QChar(u); break;
        case Set::AsBlank: out += QChar(u' '); break;
        case Set::Not: break;
      }
    }
  }
  return out;
}

}  // namespace qz::report
