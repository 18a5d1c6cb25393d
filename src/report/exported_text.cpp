#include <QString>

#include "report/internal.h"

namespace qz::report {

namespace {

// Characters the painter draws nothing for and no export can carry as text: the C0 controls but
// the line feed, DEL, and the C1 controls. Tab and carriage return the painter sets as a blank.
bool Control(char16_t u) { return u < 0x20 || (u >= 0x7F && u <= 0x9F); }

// The two code points XML 1.0 leaves out of the Basic Multilingual Plane besides the surrogates:
// noncharacters, which the page draws as a missing character and its text reads as U+FFFD.
bool NotXmlCharacter(char16_t u) { return u == 0xFFFE || u == 0xFFFF; }

}  // namespace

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
    } else if (u == '\n') {
      out += QChar(u);
    } else if (u == '\t' || u == '\r') {
      out += QChar(u' ');
    } else if (NotXmlCharacter(u) || QChar::isSurrogate(u)) {
      out += QChar(QChar::ReplacementCharacter);
    } else if (!Control(u)) {
      out += QChar(u);
    }
  }
  return out;
}

}  // namespace qz::report
