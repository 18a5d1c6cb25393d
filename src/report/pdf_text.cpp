// Text placement as QPainter::drawText(QRectF, flags, QString) does it (see pdf_text.h).
#include "report/pdf_text.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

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

}  // namespace

const PdfDeviceFonts::Font& PdfDeviceFonts::get(const FontSpec& spec) {
  for (const Font& f : fonts_)
    if (f.spec == spec) return f;
  QFont font(PaintFont(spec), &device_);
  fonts_.push_back(Font{spec, font, QFontMetricsF(font).leading()});
  return fonts_.back();
}

LaidOutText LayOutText(const QFont& font, qreal leading, const QRectF& rect, int flags, const QString& source,
                       QList<LaidOutLine>* lines) {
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
    for (QGlyphRun run : line.glyphRuns()) {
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
