// Text placement as QPainter::drawText(QRectF, flags, QString) does it (see pdf_text.h).
#include "report/pdf_text.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <vector>

namespace qz::report {

namespace {

// The spaces a line of a right-to-left paragraph ends with stand on its left: the painter sets a
// right-aligned line that much further left (its advance leaves them out). Of the spaces before a
// line break, the painter counts all but one.
qreal LeadingSpaceWidth(const QFont& font, const QString& text, bool rightToLeft, const QTextLine& line) {
  if (!rightToLeft) return 0;
  const int start = line.textStart();
  int end = start + line.textLength();
  const bool broken = end > start && text.at(end - 1) == QChar::LineSeparator;
  if (broken) --end;
  int from = end;
  while (from > start && text.at(from - 1).isSpace() && text.at(from - 1) != QChar::LineSeparator) --from;
  if (broken && from < end) ++from;
  return from < end ? QFontMetricsF(font).horizontalAdvance(text.mid(from, end - from)) : 0;
}

// Characters that steer the layout and show nothing (a direction mark, a soft hyphen, a
// zero-width space, a control character) are no part of the text a reader copies or searches.
// The joiners stay: they choose between the forms of a conjunct and so belong to the word.
bool Formatting(QChar c) {
  if (c.unicode() < 0x80) return c.unicode() < 0x20 || c.unicode() == 0x7F;
  const QChar::Category k = c.category();
  return (k == QChar::Other_Format || k == QChar::Other_Control) && c != QChar(0x200C) && c != QChar(0x200D);
}

// Where the glyphs of a part of a line (QTextLine::glyphRuns of some of its characters) stand
// among the glyphs of the whole line: the same glyphs of the same font, in the same order and at
// the same places from each other. Where they stand several times, the place nearest to where the
// part puts them is taken (the part's places may lie off by the advance of a glyph left undrawn,
// a soft hyphen); of places equally near, one whose glyphs no character has claimed yet (`owner`)
// before one claimed: characters drawn by the same glyph at the same place (the blank glyph the
// shaper gives a direction mark or an isolate, beside a real blank) each keep a glyph of their own.
struct GlyphsAt {
  qsizetype run = -1, first = -1;
};
GlyphsAt FindGlyphs(const std::vector<QRawFont>& fonts, const QList<QGlyphRun>& runs, const QGlyphRun& part,
                    const std::vector<std::vector<int>>& owner) {
  constexpr qreal kSamePlace = 0.5;  // device units (twentieths of a point): rounding apart
  const QList<quint32> glyphs = part.glyphIndexes();
  const QList<QPointF> places = part.positions();
  const qsizetype m = std::min(glyphs.size(), places.size());
  GlyphsAt found;
  if (m == 0) return found;
  const QRawFont font = part.rawFont();
  qreal best = 0;
  bool bestClaimed = false;
  for (qsizetype r = 0; r < runs.size(); ++r) {
    if (!(fonts[size_t(r)] == font)) continue;
    const QList<quint32> ids = runs[r].glyphIndexes();
    const QList<QPointF> at = runs[r].positions();
    for (qsizetype j = 0; j + m <= std::min(ids.size(), at.size()); ++j) {
      bool same = true;
      for (qsizetype k = 0; k < m && same; ++k) {
        const QPointF apart = (at[j + k] - at[j]) - (places[k] - places[0]);
        same = ids[j + k] == glyphs[k] && std::abs(apart.x()) < kSamePlace && std::abs(apart.y()) < kSamePlace;
      }
      if (!same) continue;
      const qreal off = std::abs(at[j].x() - places[0].x()) + std::abs(at[j].y() - places[0].y());
      bool claimed = false;
      for (qsizetype k = 0; k < m && !claimed; ++k) claimed = owner[size_t(r)][size_t(j + k)] >= 0;
      if (found.run < 0 || off < best || (off == best && bestClaimed && !claimed)) {
        best = off;
        bestClaimed = claimed;
        found = GlyphsAt{r, j};
      }
    }
  }
  return found;
}

// The clusters of the glyph runs of one line (see pdf_text.h), `runs` as the line gives them.
QList<QList<GlyphCluster>> LineClusters(const QTextLine& line, const QString& text, const QList<QGlyphRun>& runs) {
  const int start = line.textStart();
  int end = start + line.textLength();
  while (end > start && text.at(end - 1) == QChar::LineSeparator) --end;
  QList<QList<GlyphCluster>> out(runs.size());

  // Most lines: a glyph for each character, in order, each the font's own glyph of its
  // character (no ligature, nothing reordered), and at most blanks the line leaves undrawn at
  // its end.
  qsizetype glyphCount = 0;
  bool simple = true;
  for (const QGlyphRun& run : runs) {
    simple = simple && !run.isRightToLeft();
    glyphCount += run.glyphIndexes().size();
  }
  for (qsizetype k = start; k < end && simple; ++k) simple = !Formatting(text.at(k));
  if (simple && glyphCount <= end - start) {
    for (qsizetype k = start + glyphCount; k < end && simple; ++k) simple = text.at(k).isSpace();
    qsizetype at = start;
    for (qsizetype r = 0; r < runs.size() && simple; ++r) {
      const QList<quint32> glyphs = runs[r].glyphIndexes();
      const QString part = text.mid(at, glyphs.size());
      simple = runs[r].rawFont().glyphIndexesForString(part) == glyphs;
      out[r].push_back(GlyphCluster{0, int(glyphs.size()), part, true});
      at += glyphs.size();
    }
    if (simple) return out;
    for (QList<GlyphCluster>& clusters : out) clusters.clear();
  }

  // Otherwise the shaper's own grouping: the glyphs drawn for each character alone are those of
  // the cluster it belongs to, so characters that share a glyph are one cluster.
  const int n = end - start;
  std::vector<int> up(size_t(std::max(n, 0)));
  std::iota(up.begin(), up.end(), 0);
  auto root = [&](int i) {
    while (up[size_t(i)] != i) i = up[size_t(i)] = up[size_t(up[size_t(i)])];
    return i;
  };
  auto join = [&](int a, int b) {
    a = root(a), b = root(b);
    if (a != b) up[size_t(std::max(a, b))] = std::min(a, b);
  };
  std::vector<QRawFont> fonts;
  std::vector<std::vector<int>> owner;  // a character each glyph stands for; -1: none yet
  for (const QGlyphRun& run : runs) {
    fonts.push_back(run.rawFont());
    owner.emplace_back(size_t(run.glyphIndexes().size()), -1);
  }
  std::vector<char> drawn(up.size(), 0);
  for (int i = 0; i < n; ++i) {
    for (const QGlyphRun& part : line.glyphRuns(start + i, 1)) {
      const GlyphsAt g = FindGlyphs(fonts, runs, part, owner);
      if (g.run < 0) continue;
      drawn[size_t(i)] = 1;
      const qsizetype m = std::min(part.glyphIndexes().size(), part.positions().size());
      for (qsizetype k = g.first; k < g.first + m; ++k) {
        int& o = owner[size_t(g.run)][size_t(k)];
        if (o < 0) o = i;
        else join(o, i);
      }
    }
  }
  // A blank left undrawn at the end of a line and a formatting character stand for nothing;
  // any other character drawn by no glyph goes with the one before it.
  std::vector<char> dropped(up.size(), 0);
  int previous = -1;
  std::vector<int> leading;
  for (int i = 0; i < n; ++i) {
    if (drawn[size_t(i)]) {
      for (int l : leading) join(l, i);
      leading.clear();
      previous = i;
    } else if (text.at(start + i).isSpace() || Formatting(text.at(start + i))) {
      dropped[size_t(i)] = 1;
    } else if (previous >= 0) {
      join(previous, i);
    } else {
      leading.push_back(i);
    }
  }
  for (int l : leading) dropped[size_t(l)] = 1;  // nothing of the line is drawn
  // A glyph no character claims goes with its neighbour in the run.
  for (std::vector<int>& glyphs : owner) {
    int before = -1, after = -1;
    for (int& o : glyphs) {
      if (o < 0) o = before;
      else before = o;
    }
    for (auto o = glyphs.rbegin(); o != glyphs.rend(); ++o) {
      if (*o < 0) *o = after;
      else after = *o;
    }
  }
  // Clusters whose glyphs interleave in a run are one: a run's text is written in its order.
  for (bool changed = true; changed;) {
    changed = false;
    for (const std::vector<int>& glyphs : owner) {
      std::map<int, std::pair<size_t, size_t>> span;  // root: first and last glyph
      for (size_t j = 0; j < glyphs.size(); ++j) {
        if (glyphs[j] < 0) continue;
        auto [at, added] = span.emplace(root(glyphs[j]), std::make_pair(j, j));
        if (!added) at->second.second = j;
      }
      std::vector<std::pair<size_t, size_t>> spans;
      std::vector<int> roots;
      for (const auto& [r, s] : span) spans.push_back(s), roots.push_back(r);
      for (size_t a = 0; a < spans.size(); ++a)
        for (size_t b = a + 1; b < spans.size(); ++b)
          if (spans[a].first <= spans[b].second && spans[b].first <= spans[a].second && root(roots[a]) != root(roots[b])) {
            join(roots[a], roots[b]);
            changed = true;
          }
    }
  }
  // Each cluster's characters, in the order of the text.
  std::map<int, QString> texts;
  for (int i = 0; i < n; ++i)
    if (!dropped[size_t(i)] && !Formatting(text.at(start + i))) texts[root(i)] += text.at(start + i);
  std::set<int> given;
  for (size_t r = 0; r < owner.size(); ++r) {
    const std::vector<int>& glyphs = owner[r];
    if (!glyphs.empty() && glyphs.front() < 0) {  // no character claims any glyph of the run
      out[qsizetype(r)].push_back(GlyphCluster{0, int(glyphs.size()), QString(), false, true});
      continue;
    }
    for (size_t j = 0; j < glyphs.size();) {
      const int cluster = root(glyphs[j]);
      size_t k = j + 1;
      while (k < glyphs.size() && root(glyphs[k]) == cluster) ++k;
      out[qsizetype(r)].push_back(
          GlyphCluster{int(j), int(k - j), given.insert(cluster).second ? texts[cluster] : QString(), false, false});
      j = k;
    }
  }
  return out;
}

}  // namespace

const PdfDeviceFonts::Font& PdfDeviceFonts::get(const FontSpec& spec) {
  for (const Font& f : fonts_)
    if (f.spec == spec) return f;
  QFont font(PaintFont(spec), &device_);
  fonts_.push_back(Font{spec, font, QFontMetricsF(font).leading()});
  return fonts_.back();
}

LaidOutText LayOutText(const QFont& font, qreal leading, const QRectF& rect, int flags, const QString& source,
                       QList<LaidOutLine>* lines, bool clusters) {
  LaidOutText out;
  // As the painter does: a carriage return and a tab print as a space, '\n' ends a line.
  QString text = source;
  for (QChar& c : text) {
    if (c == u'\r' || c == u'\t') c = u' ';
    else if (c == u'\n') c = QChar::LineSeparator;
  }
  if (text.isEmpty()) return out;
  QTextLayout layout(text, font);
  QTextOption option;
  option.setTextDirection(Qt::LayoutDirectionAuto);
  option.setAlignment((flags & Qt::AlignJustify) ? Qt::AlignJustify : Qt::AlignLeft);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  const bool wrap = flags & Qt::TextWordWrap;
  const qreal lineWidth = wrap ? std::max<qreal>(0, rect.width()) : qreal(0x01000000);
  qreal height = -leading, width = 0;
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(lineWidth);
    height += leading;
    height = std::ceil(height);  // lines start on whole units
    line.setPosition(QPointF(0, height));
    height += line.ascent() + line.descent();
    width = std::max(width, line.naturalTextWidth());
    if (height >= rect.height()) break;  // lines below the rectangle are not laid out
  }
  layout.endLayout();
  const bool rightToLeft = text.isRightToLeft();
  qreal xoff = 0;
  if (flags & Qt::AlignRight) xoff = rect.width() - width;
  else if (flags & Qt::AlignHCenter) xoff = (rect.width() - width) / 2;
  out.clip = !rect.contains(QRectF(rect.x() + xoff, rect.y(), width, height));
  // Clipped to a rectangle without area (no width or height, or a negative one), nothing shows:
  // the painter writes nothing of it, so nothing is laid out (no invisible text to extract).
  if (out.clip && rect.isEmpty()) return out;
  for (int i = 0; i < layout.lineCount(); ++i) {
    QTextLine line = layout.lineAt(i);
    const qreal advance = line.horizontalAdvance();
    xoff = 0;
    if (flags & Qt::AlignRight) xoff = rect.width() - advance - LeadingSpaceWidth(font, text, rightToLeft, line);
    else if (flags & Qt::AlignHCenter) xoff = (rect.width() - advance) / 2;
    const QPointF origin(rect.x() + xoff, rect.y());
    if (lines) {
      LaidOutLine laid{line.textStart(), line.textLength(), origin.y() + line.y(),
                       origin.y() + line.y() + line.ascent(),
                       origin.y() + line.y() + line.ascent() + line.descent(), {}};
      // Measured from the line's start: the line's own cursor stops at its width.
      const QFontMetricsF metrics(font);
      for (int k = 0; k <= laid.length; ++k)
        laid.edges.push_back(origin.x() + line.x() + metrics.horizontalAdvance(text.mid(laid.start, k)));
      lines->push_back(std::move(laid));
    }
    if (font.underline() && line.textLength() > 0) {
      // As the painter underlines: from the whole unit left of the line's start to that of its
      // end, below the baseline by the font's underline offset rounded up and half a unit,
      // kept above the descent.
      QRawFont raw = QRawFont::fromFont(font);
      const qreal offset = raw.underlinePosition(), descent = raw.descent();
      qreal below = std::ceil(offset) + 0.5;
      if (offset <= descent) below = std::min(below, descent - 0.5);
      const qreal y = origin.y() + line.y() + line.ascent() + below;
      // A line ended by a line break or by the text keeps its trailing spaces under the line;
      // a line broken at its width does not.
      int end = line.textStart() + line.textLength();
      const bool broken = end < text.size() && text.at(end - 1) != QChar::LineSeparator;
      if (end > line.textStart() && text.at(end - 1) == QChar::LineSeparator) --end;
      const qreal x = origin.x() + line.x();
      const qreal width =
          broken ? line.horizontalAdvance() : std::max(line.horizontalAdvance(), line.cursorToX(end) - line.x());
      out.underlines.push_back(
          TextUnderline{QPointF(std::floor(x), y), QPointF(std::floor(x + width), y), raw.lineThickness()});
    }
    const QList<QGlyphRun> lineRuns = line.glyphRuns();
    if (clusters) out.clusters += LineClusters(line, text, lineRuns);
    for (QGlyphRun run : lineRuns) {
      QList<QPointF> positions = run.positions();
      for (QPointF& p : positions) p += origin;
      run.setPositions(positions);
      run.setUnderline(false);  // the line's underline is given apart, as the painter draws it
      out.runs.push_back(std::move(run));
    }
  }
  return out;
}

}  // namespace qz::report
