// Fields shown whole (internal.h): a field's text wider than its box is set smaller, and beyond
// the least size it wraps where it may or its box grows.
#include <QFontMetricsF>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

#include "report/internal.h"
#include "report/pdf_text.h"

namespace qz::report {

namespace {

// Room kept clear inside the box (twips): the painter and the PDF writer may round a glyph's
// place by a unit, and a text that fills its box to the last unit must not be drawn cut.
constexpr double kSlack = 2;

// The least size a field's text is set in (twentieths of a point), for a field of `full`: the
// larger of kFigureLeastScale of it and kFigureLeastPoints, and never more than it.
long LeastTwentieths(long full) {
  const long byScale = static_cast<long>(std::ceil(static_cast<double>(full) * kFigureLeastScale));
  const long byPoints = std::lround(kFigureLeastPoints * 20);
  return std::max(1L, std::min(full, std::max(byScale, byPoints)));
}

}  // namespace

FigureFit::FigureFit() = default;
FigureFit::~FigureFit() = default;

double FigureFit::width(const FontSpec& font, const std::string& text) {
  if (!fonts_) fonts_ = std::make_unique<PdfDeviceFonts>();
  const QFontMetricsF metrics(fonts_->get(font).font);
  double widest = 0;
  for (const QString& line : QString::fromStdString(text).split(u'\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

double FigureFit::wrappedWidth(const FontSpec& font, const std::string& text, long boxWidth) {
  if (!fonts_) fonts_ = std::make_unique<PdfDeviceFonts>();
  // As the painter lays a wrapping text out (pdf_text.h): '\n' ends a line, words break at the
  // box's width, and a word wider than the box stands out of it.
  QString set = QString::fromStdString(text);
  for (QChar& c : set) {
    if (c == u'\r' || c == u'\t') c = u' ';
    else if (c == u'\n') c = QChar::LineSeparator;
  }
  QTextLayout layout(set, fonts_->get(font).font);
  QTextOption option;
  option.setTextDirection(Qt::LayoutDirectionAuto);
  layout.setTextOption(option);
  double widest = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(static_cast<qreal>(std::max(0L, boxWidth)));
    widest = std::max(widest, static_cast<double>(line.naturalTextWidth()));
  }
  layout.endLayout();
  return widest;
}

void FigureFit::operator()(PlacedItem& it) {
  if (it.kind != PlacedItem::Kind::Text || it.text.empty() || it.font.size <= 0 || it.w <= 0) return;
  // A figure, a field set on one line, and a text in a figure column (right-aligned) are
  // measured on one line; a name or an address that wraps is measured as it wraps, so that only
  // a word wider than its box counts.
  const bool figure = it.value.isNumber();
  const bool oneLine = figure || !it.wrap || it.align == Align::Right;
  const double room = static_cast<double>(it.w) - kSlack;
  // A text whose every line fits its box has no word wider than it: it is laid out as it wraps
  // only when a line does not fit.
  auto need = [&](const FontSpec& font) {
    const double widest = width(font, it.text);
    return oneLine || widest <= room ? widest : wrappedWidth(font, it.text, it.w);
  };
  double needed = need(it.font);
  if (needed <= room) return;
  // Fonts are set in whole twips (a twentieth of a point): the sizes tried go by them, from the
  // one the widths' ratio gives down to the least.
  const long full = std::lround(it.font.size * 20);
  const long least = LeastTwentieths(full);
  long size = std::clamp(static_cast<long>(std::floor(static_cast<double>(full) * room / needed)), least,
                         std::max(least, full - 1));
  FontSpec font = it.font;
  for (;; --size) {
    font.size = static_cast<double>(size) / 20;
    needed = need(font);
    if (needed <= room || size <= least) break;
  }
  it.font = font;
  if (needed <= room) return;
  // Below the least size a text that wraps breaks its lines at the box's width; only a word
  // still wider than the box, and a text set on one line, make the box grow.
  if (oneLine && it.wrap && !figure) {
    needed = wrappedWidth(font, it.text, it.w);
    if (needed <= room) return;
  }
  const long grow = static_cast<long>(std::ceil(needed - room));
  if (it.align == Align::Right) it.x -= grow;
  else if (it.align == Align::Center) it.x -= grow / 2;
  it.w += grow;
}

}  // namespace qz::report
