#include "report/isolation.h"

#include <QChar>
#include <QList>
#include <QString>

#include <algorithm>
#include <vector>

namespace qz::report {

namespace {

constexpr char32_t kFirstStrongIsolate = 0x2068;
constexpr char32_t kPopIsolate = 0x2069;
constexpr char32_t kPopFormatting = 0x202C;

bool Ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::u32string CodePoints(std::string_view text) {
  const QList<uint> ucs4 = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4();
  return std::u32string(ucs4.begin(), ucs4.end());
}

std::string Utf8(const std::u32string& text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

bool Embedding(QChar::Direction d) {
  return d == QChar::DirLRE || d == QChar::DirRLE || d == QChar::DirLRO || d == QChar::DirRLO;
}

bool IsolateInitiator(QChar::Direction d) {
  return d == QChar::DirLRI || d == QChar::DirRLI || d == QChar::DirFSI;
}

}  // namespace

std::string IsolatedPart(std::string_view part) {
  if (Ascii(part)) return std::string(part);
  const std::u32string text = CodePoints(part);
  int open = 0;        // isolates opened by the part and not yet closed: their content is theirs
  int strayPops = 0;   // PDIs with no isolate of the part to close
  bool orders = false;  // something outside its own isolates can move its neighbours
  for (char32_t c : text) {
    const QChar::Direction d = QChar::direction(c);
    if (IsolateInitiator(d)) {
      ++open;
    } else if (d == QChar::DirPDI) {
      if (open > 0) --open;
      else ++strayPops;
    } else if (open == 0 && (d == QChar::DirR || d == QChar::DirAL || d == QChar::DirAN ||
                             Embedding(d) || d == QChar::DirPDF)) {
      orders = true;
    }
  }
  if (!orders && open == 0 && strayPops == 0) return std::string(part);
  // An isolate initiator for each stray PDI to close, and a PDI for each isolate the part leaves
  // open: only the last PDI closes the wrapping.
  std::u32string out(static_cast<size_t>(strayPops) + 1, kFirstStrongIsolate);
  out += text;
  out.append(static_cast<size_t>(open) + 1, kPopIsolate);
  return Utf8(out);
}

std::string ClosedLines(std::string_view text) {
  if (Ascii(text)) return std::string(text);
  const std::u32string in = CodePoints(text);
  std::u32string out;
  out.reserve(in.size());
  bool changed = false;
  std::vector<bool> stack;  // what each line holds open, innermost last: true for an isolate
  for (char32_t c : in) {
    if (c == U'\n') {
      for (auto open = stack.rbegin(); open != stack.rend(); ++open) out += *open ? kPopIsolate : kPopFormatting;
      changed = changed || !stack.empty();
      stack.clear();
      out += c;
      continue;
    }
    const QChar::Direction d = QChar::direction(c);
    if (Embedding(d)) {
      stack.push_back(false);
    } else if (IsolateInitiator(d)) {
      stack.push_back(true);
    } else if (d == QChar::DirPDF) {
      // Closes the innermost embedding, not past an isolate.
      if (!stack.empty() && !stack.back()) stack.pop_back();
    } else if (d == QChar::DirPDI) {
      // Closes the innermost isolate and every embedding within it.
      const auto isolate = std::find(stack.rbegin(), stack.rend(), true);
      if (isolate != stack.rend()) stack.erase(std::prev(isolate.base()), stack.end());
    }
    out += c;
  }
  return changed ? Utf8(out) : std::string(text);
}

}  // namespace qz::report
