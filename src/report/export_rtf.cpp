// Word-processor export as RTF: every row of text items is a paragraph at its distance from the
// previous one, each item after a tab stop at its position (right-aligned items on a right tab,
// centred ones on a centre tab), with its font size and weight; a page break between pages.
#include <QString>

#include <algorithm>
#include <limits>
#include <map>

#include "base/error.h"
#include "report/internal.h"

namespace qz::report {

namespace {

std::string Escape(const std::string& utf8) {
  std::string out;
  QString s = QString::fromStdString(utf8);
  for (QChar c : s) {
    char16_t u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u == '\n') {
      out += "\\line ";
    } else if (u == '\r') {
    } else if (u == '\t') {
      out += "\\tab ";
    } else if (u < 0x80) {
      out += static_cast<char>(u);
    } else {
      out += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?";
    }
  }
  return out;
}

}  // namespace

void WriteRtf(const Document& doc, const std::string& path, const ExportOptions& options) {
  std::map<std::string, int> fonts;
  long originX = std::numeric_limits<long>::max();
  for (const auto& page : doc.pages())
    for (const auto& it : page.items)
      if (it.kind == PlacedItem::Kind::Text && !it.text.empty()) {
        fonts.emplace(it.font.family, 0);
        originX = std::min(originX, it.x);
      }
  if (originX == std::numeric_limits<long>::max()) originX = 0;
  if (fonts.empty()) fonts.emplace("DejaVu Sans", 0);
  int n = 0;
  for (auto& [name, id] : fonts) id = n++;

  const Page* first = doc.pageCount() ? &doc.page(0) : nullptr;
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (const auto& [name, id] : fonts) out += "{\\f" + std::to_string(id) + "\\fswiss " + Escape(name) + ";}";
  out += "}\n";
  if (first) {
    out += "\\paperw" + std::to_string(first->width) + "\\paperh" + std::to_string(first->height);
    if (first->width > first->height) out += "\\landscape";
  }
  out += "\\margl" + std::to_string(originX) + "\\margr360\\margt0\\margb0\n";
  for (int p = 0; p < doc.pageCount(); ++p) {
    if (p > 0) out += options.wordPageBreaks ? "\\page\n" : "\\par\n";
    long cursor = 0;
    for (const auto& row : TextRows(doc.page(p))) {
      // A text of several lines (\line inside the paragraph) spaces them at a line's height; the
      // row takes the room of its tallest item.
      long pitch = 0, height = 0;
      for (const PlacedItem* it : row.items) {
        long lines = LineCount(it->text);
        long itemPitch = std::max(it->h / lines, static_cast<long>(it->font.size * 24));
        pitch = std::max(pitch, itemPitch);
        height = std::max(height, std::max(it->h, itemPitch * lines));
      }
      out += "\\pard\\plain\\sb" + std::to_string(std::max(0L, row.y - cursor)) + "\\sa0\\sl-" +
             std::to_string(pitch);
      std::string body;
      for (size_t i = 0; i < row.items.size(); ++i) {
        const PlacedItem* it = row.items[i];
        long at = it->x - originX;
        if (it->align == Align::Right) out += "\\tqr\\tx" + std::to_string(it->x + it->w - originX);
        else if (it->align == Align::Center) out += "\\tqc\\tx" + std::to_string(it->x + it->w / 2 - originX);
        else if (at > 0) out += "\\tx" + std::to_string(at);
        bool tab = it->align != Align::Left || at > 0;
        body += (tab ? "\\tab" : "") + std::string("{\\f") + std::to_string(fonts[it->font.family]) + "\\fs" +
                std::to_string(static_cast<int>(it->font.size * 2)) + (it->font.bold ? "\\b" : "") +
                (it->font.italic ? "\\i" : "") + (it->font.underline ? "\\ul" : "") + " " + Escape(it->text) + "}";
      }
      out += " " + body + "\\par\n";
      cursor = row.y + height;
    }
  }
  out += "}\n";
  WriteWholeFile(path, out, "Word-processor file");
}

}  // namespace qz::report
