// Text export: the pages as a character grid. A column is 1/cpi inch, a line 1/lines of the
// page's height; each text item starts (or, aligned right, ends) at the cell of its position.
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/error.h"
#include "report/internal.h"

namespace qz::report {

std::string TextGrid(const Document& doc, const ExportOptions& options) {
  int cpi = std::max(1, options.textCharsPerInch);
  int lines = std::max(1, options.textLinesPerPage);
  long originX = std::numeric_limits<long>::max();
  for (const auto& page : doc.pages())
    for (const auto& it : page.items)
      if (it.kind == PlacedItem::Kind::Text && !it.text.empty()) originX = std::min(originX, it.x);
  if (originX == std::numeric_limits<long>::max()) originX = 0;
  auto colOf = [&](long x) { return static_cast<int>(std::lround((x - originX) * cpi / 1440.0)); };

  QString out;
  for (int p = 0; p < doc.pageCount(); ++p) {
    const Page& page = doc.page(p);
    QStringList grid;
    auto put = [&](int row, int col, const QString& text) {
      while (grid.size() <= row) grid.append(QString());
      QString& line = grid[row];
      col = std::max(0, col);
      if (line.size() < col + text.size()) line = line.leftJustified(col + text.size(), ' ');
      line.replace(col, text.size(), text);
    };
    // A row goes as many lines below the row before as its distance holds, at least one, so
    // that rows a little taller or shorter than a line neither collide nor leave gaps.
    double lineHeight = static_cast<double>(std::max<long>(1, page.height)) / lines;
    int r = -1;
    long lastY = 0;
    for (const auto& row : TextRows(page)) {
      if (r < 0) r = static_cast<int>(std::floor(row.y / lineHeight));
      else r += std::max(1, static_cast<int>(std::lround((row.y - lastY) / lineHeight)));
      lastY = row.y;
      for (const PlacedItem* it : row.items) {
        QStringList parts = QString::fromStdString(it->text).split('\n');
        for (int k = 0; k < parts.size(); ++k) {
          QString t = parts[k];
          t.remove('\r');
          int col = colOf(it->x);
          if (it->align == Align::Right) col = colOf(it->x + it->w) - static_cast<int>(t.size());
          else if (it->align == Align::Center) col = colOf(it->x + it->w / 2) - static_cast<int>(t.size()) / 2;
          put(r + k, col, t);
        }
      }
    }
    if (grid.isEmpty()) grid.append(QString());  // an empty page is one empty line
    for (auto& line : grid) {
      while (line.endsWith(' ')) line.chop(1);
      out += line + "\r\n";
    }
    if (options.textPageBreaks != 0 && p + 1 < doc.pageCount()) out += '\f';
  }
  return out.toStdString();
}

void WriteText(const Document& doc, const std::string& path, const ExportOptions& options) {
  WriteWholeFile(path, TextGrid(doc, options), "Text file");
}

}  // namespace qz::report
