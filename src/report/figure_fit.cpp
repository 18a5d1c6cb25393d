// Fields shown whole (internal.h): a field's text wider than its box is set smaller, and beyond
// the least size it goes on further lines inside its box.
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

// A text as the painter lays it out (pdf_text.h): '\n' ends a line, a tab or a carriage return
// is a blank. Each character stays where it stands.
QString Laid(const QString& text) {
  QString laid = text;
  for (QChar& c : laid) {
    if (c == u'\r' || c == u'\t') c = u' ';
    else if (c == u'\n') c = QChar::LineSeparator;
  }
  return laid;
}

// `text` with a soft break put before each of `starts` (positions in it, ascending).
std::string WithBreaks(const QString& text, const std::vector<qsizetype>& starts) {
  QString out;
  out.reserve(text.size() + static_cast<qsizetype>(starts.size()));
  qsizetype from = 0;
  for (qsizetype at : starts) {
    out += QStringView(text).mid(from, at - from);
    out += QChar(kSoftBreak);
    from = at;
  }
  out += QStringView(text).mid(from);
  return out.toStdString();
}

// A text of digits with a sign, a decimal point or grouping commas (a number kept as text): it
// breaks as a figure does.
bool ReadsAsFigure(const std::string& text) {
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c != '.' && c != ',' && c != '-' && c != '+') return false;
  }
  return digit;
}

// Widens a box by `by` twips away from the edge its text is aligned to.
void Widen(PlacedItem& it, double by) {
  const long grow = static_cast<long>(std::ceil(by));
  if (grow <= 0) return;
  if (it.align == Align::Right) it.x -= grow;
  else if (it.align == Align::Center) it.x -= grow / 2;
  it.w += grow;
}

}  // namespace

FigureFit::FigureFit() = default;
FigureFit::~FigureFit() = default;

const QFont& FigureFit::font(const FontSpec& spec) {
  if (!fonts_) fonts_ = std::make_unique<PdfDeviceFonts>();
  return fonts_->get(spec).font;
}

double FigureFit::width(const FontSpec& spec, const std::string& text) {
  const QFontMetricsF metrics(font(spec));
  double widest = 0;
  for (const QString& line : QString::fromStdString(text).split(u'\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

double FigureFit::wrappedWidth(const FontSpec& spec, const std::string& text, long boxWidth) {
  // As the painter lays a wrapping text out (pdf_text.h): '\n' ends a line, words break at the
  // box's width, and a word wider than the box stands out of it.
  QTextLayout layout(Laid(QString::fromStdString(text)), font(spec));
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

void FigureFit::breakText(PlacedItem& it, double room) {
  // Between its words where they fit, inside a word wider than the box; the lines its own line
  // breaks end stay as they are.
  const QString text = QString::fromStdString(it.text);
  const QString laid = Laid(text);
  QTextLayout layout(laid, font(it.font));
  QTextOption option;
  option.setTextDirection(Qt::LayoutDirectionAuto);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  std::vector<qsizetype> starts;
  double widest = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(std::max(1.0, room));
    widest = std::max(widest, static_cast<double>(line.naturalTextWidth()));
    const qsizetype start = line.textStart();
    if (start > 0 && laid.at(start - 1) != QChar::LineSeparator) starts.push_back(start);
  }
  layout.endLayout();
  it.text = WithBreaks(text, starts);
  // Only a box narrower than one character of the text is made as wide as that character.
  Widen(it, widest - room);
}

void FigureFit::breakFigure(PlacedItem& it, double room) {
  // From the figure's end: its last line as full as the box takes, its decimals and last digits
  // together, the first digits on the lines above. Only a box narrower than one character of the
  // figure is made as wide as that character.
  const QFontMetricsF metrics(font(it.font));
  const QString text = QString::fromStdString(it.text);
  double widest = 0;
  for (QChar c : text) widest = std::max(widest, metrics.horizontalAdvance(c));
  const double take = std::max(room, widest);
  std::vector<qsizetype> starts;
  for (qsizetype end = text.size(); end > 0;) {
    qsizetype start = end - 1;
    while (start > 0 && metrics.horizontalAdvance(text.mid(start - 1, end - start + 1)) <= take) --start;
    if (start > 0) starts.push_back(start);
    end = start;
  }
  std::reverse(starts.begin(), starts.end());
  it.text = WithBreaks(text, starts);
  Widen(it, widest - room);
}

void FigureFit::operator()(PlacedItem& it) {
  if (it.kind != PlacedItem::Kind::Text || it.text.empty() || it.font.size <= 0 || it.w <= 0) return;
  // A figure, a field set on one line, and a text in a figure column (right-aligned) are
  // measured on one line; a name or an address that wraps is measured as it wraps, so that only
  // a word wider than its box counts.
  const bool figure = it.value.isNumber() && it.text.find('\n') == std::string::npos;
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
  // Below the least size a text that wraps and whose every word fits wraps as it always does;
  // any other goes on further lines inside its box, broken where they must.
  if (it.wrap && !figure && wrappedWidth(font, it.text, it.w) <= room) return;
  if (figure || ReadsAsFigure(it.text)) breakFigure(it, room);
  else breakText(it, room);
}

std::string JoinedText(std::string_view text) {
  static const std::string soft = QString(QChar(kSoftBreak)).toStdString();
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0;;) {
    const size_t next = text.find(soft, at);
    out += text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at);
    if (next == std::string_view::npos) break;
    at = next + soft.size();
  }
  return out;
}

bool HasSoftBreak(std::string_view text) {
  static const std::string soft = QString(QChar(kSoftBreak)).toStdString();
  return text.find(soft) != std::string_view::npos;
}

}  // namespace qz::report
