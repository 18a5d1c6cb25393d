// Text export: the pages as a character grid. A column is 1/cpi inch, a line 1/lines of the
// page's height; each text item starts (or, aligned right, ends) at the cell of its position,
// moved right where the text before it on the line would touch it.
//
// A page's grid is as large as the page and what it holds: a text whose position lies outside
// its page (a layout whose page footer is taller than the paper, margins or an object thousands
// of kilometres out) is placed as if at the page's nearest edge, so that no position makes lines
// or columns of its own, and a grid never needs more memory than the page's lines and texts.
//
// The texts are the exported ones (ExportedText): the only control characters of the file are
// its own line ends and page breaks, so that no stored value moves a column, starts a line or
// a page, or reaches a printer the file is sent to as a command.
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/error.h"
#include "report/internal.h"

namespace qz::report {

namespace {

// Columns of a line where a text may start: far beyond any paper (714 inches at 14 characters an
// inch). A line is longer only by the texts it holds.
constexpr long kMaxColumns = 10000;

}  // namespace

std::string TextGrid(const Document& doc, const ExportOptions& options) {
  int cpi = std::max(1, options.textCharsPerInch);
  const int linesPerPage = std::max(1, options.textLinesPerPage);
  // Columns count from the leftmost text that lies on its page: a text off its page moves none.
  long originX = std::numeric_limits<long>::max();
  for (const auto& page : doc.pages())
    for (const auto& it : page.items)
      if (it.kind == PlacedItem::Kind::Text && !it.text.empty() && it.x >= 0 && it.x < page.width)
        originX = std::min(originX, it.x);
  if (originX == std::numeric_limits<long>::max()) originX = 0;

  QString out;
  for (int p = 0; p < doc.pageCount(); ++p) {
    const Page& page = doc.page(p);
    // Positions on the page, at most kMaxColumns columns across.
    const long right = std::min(std::max(page.width, originX), originX + kMaxColumns * 1440L / cpi);
    const long foot = std::max(1L, page.height);
    auto colOf = [&](long x) {
      return static_cast<int>(std::lround((std::clamp(x, originX, right) - originX) * cpi / 1440.0));
    };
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
    double lineHeight = static_cast<double>(foot) / linesPerPage;
    int r = -1;
    long lastY = 0;
    for (const auto& row : TextRows(page)) {
      const long y = std::clamp(row.y, 0L, foot);
      if (r < 0) r = static_cast<int>(std::floor(y / lineHeight));
      else r += std::max(1, static_cast<int>(std::lround((y - lastY) / lineHeight)));
      lastY = y;
      for (const PlacedItem* it : row.items) {
        const QStringList parts = ExportedText(it->text).split('\n');
        for (int k = 0; k < parts.size(); ++k) {
          const QString& t = parts[k];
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
