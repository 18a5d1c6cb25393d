// Figures that never lose a digit (internal.h): a figure wider than its box is set smaller, and
// beyond the least size its box grows.
#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <cmath>

#include "report/internal.h"
#include "report/pdf_text.h"

namespace qz::report {

namespace {

// Room kept clear inside the box (twips): the painter and the PDF writer may round a glyph's
// place by a unit, and a figure that fills its box to the last unit must not be drawn cut.
constexpr double kSlack = 2;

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

void FigureFit::operator()(PlacedItem& it) {
  if (it.kind != PlacedItem::Kind::Text || !it.value.isNumber() || it.text.empty() || it.font.size <= 0 ||
      it.w <= 0)
    return;
  const double room = static_cast<double>(it.w) - kSlack;
  double need = width(it.font, it.text);
  if (need <= room) return;
  // Fonts are set in whole twips (a twentieth of a point): the sizes tried go by them, from the
  // one the widths' ratio gives down to the least.
  const long full = std::lround(it.font.size * 20);
  const long least = std::max(1L, static_cast<long>(std::ceil(static_cast<double>(full) * kFigureLeastScale)));
  long size = std::clamp(static_cast<long>(std::floor(static_cast<double>(full) * room / need)), least,
                         std::max(least, full - 1));
  FontSpec font = it.font;
  for (;; --size) {
    font.size = static_cast<double>(size) / 20;
    need = width(font, it.text);
    if (need <= room || size <= least) break;
  }
  it.font = font;
  if (need <= room) return;
  const long grow = static_cast<long>(std::ceil(need - room));
  if (it.align == Align::Right) it.x -= grow;
  else if (it.align == Align::Center) it.x -= grow / 2;
  it.w += grow;
}

}  // namespace qz::report
