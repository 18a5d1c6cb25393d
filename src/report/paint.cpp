// Painting laid-out pages with QPainter, for the viewer, the printer and the PDF writer.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <map>

#include "report/document.h"
#include "report/internal.h"
#include "report/pdf_text.h"

namespace qz::report {

// Turns laid-out pages, whose coordinates are in twips, into QPainter drawing, and measures and
// extracts their text. paintPage scales a page onto a target rectangle, then walks its placed
// items in order, using PaintFont and TextFlags for text and BarcodeBars, built on Code128Widths,
// for barcodes. pageImage renders one page into a white image at a given dpi through paintPage.
// TextWidth measures text with the same font conversion that painting uses. TextRows groups a
// page's text items into rows by equal top edge, and pageText joins those rows into plain text.
QFont PaintFont(const FontSpec& f) {
  QFont q(QString::fromStdString(f.family));
  // Painting is in twips: a point is 20 of them.
  q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * 20))));
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  return q;
}

// Builds Qt alignment flags for drawText; the vertical part is always top, so text sits at the top
// edge of its rectangle whatever its height.
int TextFlags(const PlacedItem& it) {
  int f = Qt::AlignTop;
  switch (it.align) {
    case Align::Left: f |= Qt::AlignLeft; break;
    case Align::Center: f |= Qt::AlignHCenter; break;
    case Align::Right: f |= Qt::AlignRight; break;
    case Align::Justify: f |= Qt::AlignJustify; break;
  }
  // Lines break at '\n' either way; a wrapping object also breaks them at its width.
  if (it.wrap) f |= Qt::TextWordWrap;
  return f;
}

namespace {

// Code 128 symbol widths (bar, space, bar, space, bar, space), values 0 to 106 (106 = stop,
// which has a seventh bar).
constexpr const char* kCode128[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};
constexpr int kStartB = 104;
constexpr int kStop = 106;

}  // namespace

// Starts with value 104 and keeps only bytes 32 to 127 as value c - 32, so other bytes are dropped
// silently. The check value is the start value plus each data value times its position, mod 103.
// For "A": values {104, 33}, sum 104 + 1*33 = 137, check 137 % 103 = 34, then the stop value is
// appended.
std::vector<int> Code128Widths(std::string_view data) {
  std::vector<int> values{kStartB};
  for (unsigned char c : data)
    if (c >= 32 && c <= 127) values.push_back(c - 32);
  long sum = kStartB;
  for (size_t i = 1; i < values.size(); ++i) sum += static_cast<long>(i) * values[i];
  values.push_back(static_cast<int>(sum % 103));
  values.push_back(kStop);
  std::vector<int> widths;
  for (int v : values)
    for (const char* p = kCode128[v]; *p; ++p) widths.push_back(*p - '0');
  return widths;
}

// Spreads the item's width evenly over all modules, so the bars always fill it exactly. With
// widths summing to 100 modules and it.w = 2000, each module is 20 units wide. Even indices are
// bars and odd ones are spaces, which only advance x. Empty text yields no bars.
std::vector<QRectF> BarcodeBars(const PlacedItem& it) {
  std::vector<QRectF> bars;
  if (it.text.empty()) return bars;
  std::vector<int> w = Code128Widths(it.text);
  long modules = 0;
  for (int m : w) modules += m;
  double unit = static_cast<double>(it.w) / std::max<long>(1, modules);
  double x = it.x;
  for (size_t i = 0; i < w.size(); ++i) {
    if (i % 2 == 0) bars.emplace_back(x, it.y, w[i] * unit, it.h);
    x += w[i] * unit;
  }
  return bars;
}

void Document::paintPage(int index0, QPainter& painter, const QRectF& target) const {
  const Page& page = pages_.at(index0);
  // A zero or negative page size would divide by zero in the scale below.
  if (page.width <= 0 || page.height <= 0) return;
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / page.width, target.height() / page.height);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  // Tracks the last font set, so setFont runs only when the spec changes between consecutive text
  // items.
  FontSpec lastSpec;
  bool haveFont = false;
  // Caches pictures by the path in it.text for this one call only, so each path is loaded once per
  // page. A failed load is cached too and skipped at draw time.
  std::map<std::string, QImage> pictures;
  for (const PlacedItem& it : page.items) {
    QRectF r(it.x, it.y, it.w, it.h);
    switch (it.kind) {
      case PlacedItem::Kind::Text: {
        if (it.text.empty() || it.font.size <= 0) break;
        if (!haveFont || !(lastSpec == it.font)) {
          painter.setFont(PaintFont(it.font));
          lastSpec = it.font;
          haveFont = true;
        }
        painter.setPen(Qt::black);
        painter.drawText(r, TextFlags(it), QString::fromStdString(it.text));
        break;
      }
      case PlacedItem::Kind::Line:
        // The pen is at least one twip wide, so a zero or negative lineWidth still draws.
        painter.setPen(QPen(Qt::black, std::max<long>(1, it.lineWidth)));
        // w and h are offsets from the start point, so a negative w or h draws leftward or upward.
        painter.drawLine(QPointF(it.x, it.y), QPointF(it.x + it.w, it.y + it.h));
        break;
      case PlacedItem::Kind::Box:
        painter.setPen(QPen(Qt::black, std::max<long>(1, it.lineWidth)));
        painter.drawRect(r);
        break;
      case PlacedItem::Kind::Picture: {
        auto f = pictures.find(it.text);
        if (f == pictures.end()) f = pictures.emplace(it.text, LoadPicture(it.text)).first;
        if (!f->second.isNull()) painter.drawImage(r, f->second);
        break;
      }
      case PlacedItem::Kind::Barcode:
        for (const QRectF& bar : BarcodeBars(it)) painter.fillRect(bar, Qt::black);
        break;
    }
  }
  painter.restore();
}

QImage Document::pageImage(int index0, double dpi) const {
  EnsureGuiApplication();
  const Page& page = pages_.at(index0);
  // 1440 twips make an inch. A 12240-twip page at 96 dpi becomes 12240 * 96 / 1440 = 816 pixels,
  // and the result is never below 1.
  int w = std::max(1, static_cast<int>(std::lround(page.width * dpi / 1440.0)));
  int h = std::max(1, static_cast<int>(std::lround(page.height * dpi / 1440.0)));
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  paintPage(index0, p, QRectF(0, 0, w, h));
  // The painter must end before the image is returned while it is still painting on it.
  p.end();
  return img;
}

// Returns the widest line after line breaks are unified, rounded up to a whole twip, so a line of
// 1234.2 gives 1235.
long TextWidth(const FontSpec& font, std::string_view text) {
  EnsureGuiApplication();
  const QFontMetricsF metrics(PaintFont(font));
  const std::string set = PrintedText(UnifyLineBreaks(text));
  qreal widest = 0;
  for (const QString& line : QString::fromUtf8(set.data(), static_cast<qsizetype>(set.size())).split(u'\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return static_cast<long>(std::ceil(widest));
}

std::vector<TextRow> TextRows(const Page& page) {
  std::vector<const PlacedItem*> items;
  for (const auto& it : page.items)
    if (it.kind == PlacedItem::Kind::Text && !it.text.empty() && it.font.size > 0) items.push_back(&it);
  // stable_sort orders by top edge, then left edge, and keeps page order for items at equal
  // positions.
  std::stable_sort(items.begin(), items.end(), [](const PlacedItem* a, const PlacedItem* b) {
    return a->y != b->y ? a->y < b->y : a->x < b->x;
  });
  std::vector<TextRow> rows;
  for (const PlacedItem* it : items) {
    // Rows split on exact y equality, so items only one twip apart fall into separate rows.
    if (rows.empty() || rows.back().y != it->y) rows.push_back(TextRow{it->y, {}});
    rows.back().items.push_back(it);
  }
  return rows;
}

std::string Document::pageText(int index0) const {
  std::string out;
  for (const auto& row : TextRows(pages_.at(index0))) {
    // Items within a row are joined by a single space, and each row ends with a newline, including
    // the last.
    for (size_t i = 0; i < row.items.size(); ++i) out += (i ? " " : "") + JoinedText(row.items[i]->text);
    out += "\n";
  }
  return out;
}

}  // namespace qz::report
