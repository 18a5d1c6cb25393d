// Text of a placed item as the painter sets it, shared by painting (paint.cpp) and the PDF writer.
//
// Contract:
// - PaintFont(spec) is the font an item is painted with on a twip device (pixel size = points * 20).
// - TextFlags(item) are the QPainter::drawText flags of an item: top-aligned, its horizontal
//   alignment, word wrap for a wrapping object.
// - LayOutText(font, leading, rect, flags, text) places the text exactly where QPainter::drawText(rect,
//   flags, text) paints it with that font (already resolved for the device): lines broken at
//   '\n' (and at the width with Qt::TextWordWrap), lines on whole units, leading between them,
//   each line aligned in the rectangle. The glyph runs carry page positions (baselines); `clip`
//   says the painter clips the text to the rectangle (the text overflows it); a rectangle without
//   area clips it all away, and gives no runs. The paragraph's direction is that of its first
//   strong character, as the painter's is (right-to-left text first keeps later Latin on its left).
//   An underlined font gives the underline of each line. Only the flags TextFlags makes are
//   understood.
// - With `lines`, the lines laid out are also given with the place of every character in them
//   (for the fit report, fit.h); lines of the text beyond the last one given are not drawn.
// - With `clusters`, each run's glyphs are also given in clusters: consecutive glyphs of the run
//   and the characters of the text they stand for (for the PDF's text layer). Every glyph of a
//   run is in exactly one cluster, in the run's order; every character of a laid-out line is in
//   exactly one cluster, with the characters the shaper put together (a conjunct, a vowel sign
//   drawn before its consonant, a ligature), and a character the shaper drew no glyph for goes
//   with the cluster before it; but the line break, blanks left undrawn at the end of a line and
//   characters that only steer the layout (direction marks, a soft hyphen, a zero-width space,
//   control characters; not the joiners, which choose a conjunct's form) are in none: a
//   cluster of only such characters stands for no character. Where the glyphs of one cluster
//   fall apart (into two runs of different fonts), its characters go with its first part and the
//   other parts stand for no character. A cluster whose characters cannot be told (which the
//   shaper never gives) is `asMapped`: its glyphs stand for what the font maps them to.
#pragma once

#include <QBuffer>
#include <QFont>
#include <QGlyphRun>
#include <QPdfWriter>
#include <QList>
#include <QRectF>
#include <QString>

#include <deque>
#include <vector>

#include "report/document.h"

namespace qz::report {

QFont PaintFont(const FontSpec& f);
int TextFlags(const PlacedItem& it);

// Fonts resolved for a 1440 dpi PDF device, as the painter resolves them for the PDF, each with
// its leading; each spec resolved once for the life of the object.
class PdfDeviceFonts {
 public:
  struct Font {
    FontSpec spec;
    QFont font;
    qreal leading = 0;
  };
  PdfDeviceFonts() : device_(&sink_) { device_.setResolution(1440); }
  const Font& get(const FontSpec& spec);

 private:
  QBuffer sink_;
  QPdfWriter device_;
  std::deque<Font> fonts_;
};
// The bars of a bar code item (Code 128, set B), as filled rectangles on the page.
std::vector<QRectF> BarcodeBars(const PlacedItem& it);

// An underline: a stroke of `width` across the line's text, butt ends.
struct TextUnderline {
  QPointF from, to;
  qreal width = 0;
};

// A line laid out: its characters (positions in the text) and where they stand on the page.
struct LaidOutLine {
  int start = 0, length = 0;
  qreal top = 0, baseline = 0, bottom = 0;  // the line's box: top, baseline, top + ascent + descent
  QList<qreal> edges;  // the x of each character boundary, length + 1 of them (start .. end)
};

// Glyphs first .. first + count - 1 of a run, standing for `text`. With `oneEach`, it is `count`
// clusters of one glyph each: glyph first + k stands for character k of `text` alone.
struct GlyphCluster {
  int first = 0, count = 0;
  QString text;
  bool oneEach = false;
  bool asMapped = false;
};

struct LaidOutText {
  QList<QGlyphRun> runs;
  QList<QList<GlyphCluster>> clusters;  // with `clusters` asked: those of each run
  QList<TextUnderline> underlines;  // under each line, for an underlined font
  bool clip = false;
};
// `leading` is QFontMetricsF(font).leading() (a caller setting many texts in one font keeps it).
LaidOutText LayOutText(const QFont& font, qreal leading, const QRectF& rect, int flags, const QString& text,
                       QList<LaidOutLine>* lines = nullptr, bool clusters = false);

}  // namespace qz::report
