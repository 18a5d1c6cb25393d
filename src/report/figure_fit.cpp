// Fields shown whole (internal.h): a field's text wider than its box is set smaller, and beyond
// the least size it goes on further lines inside its box.
#include <QFontMetricsF>
#include <QString>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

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

// A text of digits with grouping commas, a decimal point and a sign at its start or its end (a
// number kept as text): it breaks as a figure does. A dash or a dot inside it ("2612-000014",
// "24.11.2026") makes it a text, which breaks after them.
bool ReadsAsFigure(const std::string& text) {
  bool digit = false, point = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') digit = true;
    else if (c == '.' && !point) point = true;
    else if (c != ',' && !((c == '-' || c == '+') && (i == 0 || i + 1 == text.size()))) return false;
  }
  return digit;
}

// Widens a box by `by` twips away from the edge its text is aligned to, then moves it inward
// where that would take it past `lo` or `hi` (the page's body): a box at the paper's edge grows
// into the page, never off it.
void Widen(PlacedItem& it, double by, long lo, long hi) {
  const long grow = static_cast<long>(std::ceil(by));
  if (grow <= 0) return;
  if (it.align == Align::Right) it.x -= grow;
  else if (it.align == Align::Center) it.x -= grow / 2;
  it.w += grow;
  if (it.x + it.w > hi) it.x = hi - it.w;
  if (it.x < lo) it.x = lo;
}

// The width of a line of text as it is set, without the blanks that end it (a line broken at a
// blank keeps the blank, which takes no room at its end).
double Width(const QFontMetricsF& metrics, QStringView line) {
  qsizetype end = line.size();
  while (end > 0 && line.at(end - 1) == u' ') --end;
  return metrics.horizontalAdvance(line.first(end).toString());
}

// Where a line may end inside a word: after one of these, as a reader breaks a batch or a
// document number ("RJ/2027-03/" over "00918273/AX"). An opening bracket or a quote is no place
// to end a line.
bool Separator(QChar c) {
  static constexpr std::u16string_view kSeparators = u"/\\-.,:;_|+)]}";
  return kSeparators.find(c.unicode()) != std::u16string_view::npos || c.category() == QChar::Punctuation_Dash;
}

// The lines of a text set in a box `room` twips wide: where each line but the first starts,
// other than after a line break of the text's own (QChar::LineSeparator in `laid`). Words go
// on a line while they fit; a word that does not goes on the next whole. A word wider than the
// box is broken, as few lines as the first fit gives:
// - after the last separator that fits, on the line where it stands, so that a run of digits
//   stays whole wherever a separator break fits ("24/11/2026-" over "998877/LOT7", not
//   "24/11/2026-998" over "877/LOT7"; "LOT RJ/2027-" over "03/00918273/AX");
// - else on a line of its own, between two characters (never inside one: a letter with its
//   marks, a pair of surrogates), as many on the line as fit, each piece keeping two characters
//   at least where the box holds two ("CORRUGAT" over "ED", not "CORRUGATE" over "D").
// Widths are measured on the text itself (kerning included), each line's blanks at its end
// left out. Lengths of lines are found by doubling and halving, so that a word of thousands of
// characters costs a few measures per line.
std::vector<qsizetype> LineStarts(const QString& laid, const QFontMetricsF& metrics, double room) {
  const QStringView all(laid);
  auto width = [&](qsizetype from, qsizetype to) { return Width(metrics, all.mid(from, to - from)); };
  // Character boundaries.
  std::vector<char> boundary(static_cast<size_t>(laid.size()) + 1, 0);
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, laid);
  for (qsizetype at = 0; at != -1; at = graphemes.toNextBoundary()) boundary[static_cast<size_t>(at)] = 1;
  boundary[static_cast<size_t>(laid.size())] = 1;
  auto nextChar = [&](qsizetype at) {
    do ++at;
    while (!boundary[static_cast<size_t>(at)]);
    return at;
  };
  auto previousChar = [&](qsizetype at) {
    do --at;
    while (!boundary[static_cast<size_t>(at)]);
    return at;
  };
  auto advance = [&](qsizetype at, qsizetype chars, qsizetype to) {
    for (; chars > 0 && at < to; --chars) at = nextChar(at);
    return at;
  };
  // Where the line that starts at `from` ends inside the word [word, to), `to` when the rest of
  // it fits: after the last separator that fits, with two characters of the word at least before
  // it; else, `anywhere`, after as many characters as fit (one at least), leaving no character
  // alone at the word's end; else at `word` (the word goes on the next line).
  auto lineEnd = [&](qsizetype from, qsizetype word, qsizetype to, bool anywhere) {
    // The most characters that fit: doubled while they fit, then halved.
    qsizetype fit = word;
    for (qsizetype step = 1; fit < to; step *= 2) {
      const qsizetype next = advance(fit, step, to);
      if (width(from, next) <= room) {
        fit = next;
        continue;
      }
      for (qsizetype left = step; left > 1;) {
        const qsizetype half = left / 2;
        const qsizetype mid = advance(fit, half, to);
        if (width(from, mid) <= room) {
          fit = mid;
          left -= half;
        } else {
          left = half;
        }
      }
      break;
    }
    if (fit == word && anywhere) fit = nextChar(word);
    if (fit >= to) return to;
    const qsizetype second = advance(word, 2, to);
    for (qsizetype at = fit; at >= second && at > word; at = previousChar(at))
      if (Separator(all.at(at - 1))) return at;
    if (!anywhere) return word;
    if (nextChar(fit) == to && previousChar(fit) >= second) return previousChar(fit);
    return fit;
  };
  std::vector<qsizetype> starts;
  for (qsizetype lineFrom = 0; lineFrom <= laid.size();) {
    qsizetype lineTo = laid.indexOf(QChar::LineSeparator, lineFrom);
    if (lineTo < 0) lineTo = laid.size();
    qsizetype start = lineFrom;  // of the line being filled
    bool empty = true;
    for (qsizetype at = lineFrom; at < lineTo;) {
      // A word with the blanks before it where it begins the line, and the blanks after it.
      qsizetype end = at;
      while (end < lineTo && all.at(end) == u' ') ++end;
      while (end < lineTo && all.at(end) != u' ') ++end;
      qsizetype next = end;
      while (next < lineTo && all.at(next) == u' ') ++next;
      if (width(start, end) > room) {
        // A word that fits a line goes on the next whole; one wider than any line may end this
        // one after a separator.
        if (!empty) starts.push_back(start = width(at, end) > room ? lineEnd(start, at, end, false) : at);
        for (qsizetype cut; (cut = lineEnd(start, start, end, true)) < end; start = cut) starts.push_back(cut);
      }
      empty = false;
      at = next;
    }
    lineFrom = lineTo + 1;
  }
  return starts;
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

void FigureFit::breakText(PlacedItem& it, double room, long lo, long hi) {
  // Between its words where they fit; a word wider than the box goes on a line of its own and
  // breaks where a reader breaks it (Breaker). The lines its own line breaks end stay as they are.
  const QString text = QString::fromStdString(it.text);
  const QString laid = Laid(text);
  const QFontMetricsF metrics(font(it.font));
  const std::vector<qsizetype> starts = LineStarts(laid, metrics, room);
  it.text = WithBreaks(text, starts);
  // Only a box narrower than one character of the text is made as wide as that character.
  double widest = 0;
  qsizetype from = 0;
  for (size_t k = 0; k <= starts.size(); ++k) {
    const qsizetype to = k < starts.size() ? starts[k] : laid.size();
    for (const QStringView line : QStringView(laid).mid(from, to - from).split(QChar::LineSeparator))
      widest = std::max(widest, Width(metrics, line));
    from = to;
  }
  Widen(it, widest - room, lo, hi);
}

void FigureFit::breakFigure(PlacedItem& it, double room, long lo, long hi) {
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
  Widen(it, widest - room, lo, hi);
}

void FigureFit::operator()(PlacedItem& it, long lo, long hi) {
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
  if (figure || ReadsAsFigure(it.text)) breakFigure(it, room, lo, hi);
  else breakText(it, room, lo, hi);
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
