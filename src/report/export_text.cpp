// Text export: the pages as a character grid. A column is 1/cpi inch, a line 1/lines of the
// page's height; each text item starts (or, aligned right, ends) at the cell of its position,
// moved right where the text before it on the line would touch it.
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/error.h"
#include "report/internal.h"

namespace qz::report {

std::string TextGrid(const Document& doc, const ExportOptions& options) {
  int cpi = std::max(1, options.textCharsPerInch);
  const int linesPerPage = std::max(1, options.textLinesPerPage);
  long originX = std::numeric_limits<long>::max();
  for (const auto& page : doc.pages())
    for (const auto& it : page.items)
      if (it.kind == PlacedItem::Kind::Text && !it.text.empty()) originX = std::min(originX, it.x);
  if (originX == std::numeric_limits<long>::max()) originX = 0;
  auto colOf = [&](long x) { return static_cast<int>(std::lround((x - originX) * cpi / 1440.0)); };

  QString out;
  for (int p = 0; p < doc.pageCount(); ++p) {
    const Page& page = doc.page(p);
    // Every line of every text, at the line and column its position gives.
    struct Piece {
      long x;  // the left of its box: the order of the fields on the line
      int col;
      QString text;
    };
    std::vector<std::vector<Piece>> lines;
    auto put = [&](int row, long x, int col, QString text) {
      while (text.endsWith(u' ')) text.chop(1);
      if (text.isEmpty()) return;
      if (static_cast<int>(lines.size()) <= row) lines.resize(static_cast<size_t>(row) + 1);
      lines[static_cast<size_t>(row)].push_back(Piece{x, col, std::move(text)});
    };
    // A row goes as many lines below the row before as its distance holds, at least one, so
    // that rows a little taller or shorter than a line neither collide nor leave gaps.
    double lineHeight = static_cast<double>(std::max<long>(1, page.height)) / linesPerPage;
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
          put(r + k, it->x, col, t);
        }
      }
    }
    // Each line in the order of its boxes: a text starts where its position puts it, or one
    // blank after the text before it, whichever is further right. Fields never run together and nothing is
    // written over: a line grows before a figure is lost.
    QStringList grid;
    for (auto& pieces : lines) {
      std::stable_sort(pieces.begin(), pieces.end(),
                       [](const Piece& a, const Piece& b) { return a.x != b.x ? a.x < b.x : a.col < b.col; });
      QString line;
      for (const Piece& piece : pieces) {
        const int col = std::max(piece.col, line.isEmpty() ? 0 : static_cast<int>(line.size()) + 1);
        line = line.leftJustified(col, ' ') + piece.text;
      }
      grid.append(line);
    }
    if (grid.isEmpty()) grid.append(QString());  // an empty page is one empty line
    for (const auto& line : grid) out += line + "\r\n";
    if (options.textPageBreaks != 0 && p + 1 < doc.pageCount()) out += '\f';
  }
  return out.toStdString();
}

void WriteText(const Document& doc, const std::string& path, const ExportOptions& options) {
  WriteWholeFile(path, TextGrid(doc, options), "Text file");
}

}  // namespace qz::report
