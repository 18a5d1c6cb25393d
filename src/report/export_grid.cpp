#include "report/export_grid.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/text.h"
#include "report/internal.h"
#include "report/pdf_text.h"

namespace qz::report {

namespace {

struct Entry {
  int page;
  const PlacedItem* item;
};

bool Visible(const PlacedItem& it) {
  return it.kind == PlacedItem::Kind::Text && !it.text.empty() && it.font.size > 0;
}

long RightOf(const PlacedItem& it) { return it.x + std::max(1L, it.w); }

// The column edges: every left and right edge, those within the snap of the first of a run taken
// as one.
std::vector<long> ColumnEdges(const std::vector<Entry>& entries) {
  std::vector<long> raw;
  for (const Entry& e : entries) {
    raw.push_back(e.item->x);
    raw.push_back(RightOf(*e.item));
  }
  std::sort(raw.begin(), raw.end());
  std::vector<long> edges;
  for (long v : raw)
    if (edges.empty() || v - edges.back() >= kGridColumnSnap) edges.push_back(v);
  return edges;
}

size_t EdgeIndex(const std::vector<long>& edges, long v) {
  auto at = std::upper_bound(edges.begin(), edges.end(), v);
  return at == edges.begin() ? 0 : static_cast<size_t>(at - edges.begin()) - 1;
}

// Cells that start in one row, left to right, made disjoint: a box overlapped by the next one
// ends where that one begins; of two that begin at one column the one that reaches further
// begins where the other ends, and two of one span share the cell.
void SeparateRow(std::vector<GridCell>& row) {
  std::stable_sort(row.begin(), row.end(), [](const GridCell& a, const GridCell& b) {
    return a.col0 != b.col0 ? a.col0 < b.col0 : a.col1 < b.col1;
  });
  std::vector<GridCell> out;
  for (GridCell& c : row) {
    if (!out.empty() && c.col0 <= out.back().col1) {
      GridCell& prev = out.back();
      if (prev.col0 < c.col0) {
        prev.col1 = c.col0 - 1;
      } else if (c.col1 > prev.col1) {
        c.col0 = prev.col1 + 1;
      } else {
        prev.text += " " + c.text;
        prev.bottom = std::max(prev.bottom, c.bottom);
        prev.shared = true;
        continue;
      }
    }
    out.push_back(std::move(c));
  }
  row = std::move(out);
}

bool Overlap(const GridCell& a, const GridCell& b) { return a.col0 <= b.col1 && b.col0 <= a.col1; }

// The height of a cell's text as the painter sets it in the item's font: its lines, each wrapped
// at the item's width where the item wraps.
long TextHeightOf(const GridCell& c) {
  EnsureGuiApplication();
  const QFontMetricsF metrics(PaintFont(c.item->font));
  const QRectF r = metrics.boundingRect(QRectF(0, 0, static_cast<qreal>(std::max(1L, c.item->w)), 1e7),
                                        (c.item->wrap ? Qt::TextWordWrap : 0) | Qt::AlignLeft,
                                        QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size())));
  return static_cast<long>(std::ceil(r.height()));
}

}  // namespace

Grid BuildGrid(const Document& doc, const GridFilter& wanted, long padding) {
  Grid g;
  std::vector<Entry> entries;
  for (int p = 0; p < doc.pageCount(); ++p) {
    const Page& page = doc.page(p);
    for (const PlacedItem& it : page.items) {
      if (!Visible(it) || (wanted && !wanted(p, it))) continue;
      if (it.x >= 0 && it.y >= 0 && it.x + it.w <= page.width && it.y + it.h <= page.height) {
        entries.push_back({p, &it});
        continue;
      }
      auto in = std::make_unique<PlacedItem>(it);
      in->w = std::clamp(in->w, 0L, page.width);
      in->h = std::clamp(in->h, 0L, page.height);
      in->x = std::clamp(in->x, 0L, std::max(0L, page.width - in->w));
      in->y = std::clamp(in->y, 0L, std::max(0L, page.height - in->h));
      entries.push_back({p, in.get()});
      g.movedIn.push_back(std::move(in));
    }
  }
  if (entries.empty()) return g;

  g.edges = ColumnEdges(entries);
  // A left edge in the last run of edges needs a column to its right.
  for (const Entry& e : entries)
    if (EdgeIndex(g.edges, e.item->x) + 1 >= g.edges.size()) {
      g.edges.push_back(g.edges.back() + std::max(kGridColumnSnap, e.item->w));
      break;
    }

  // Rows: per page, the tops in order; a top within the snap of its row's top joins it.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.page != b.page) return a.page < b.page;
    return a.item->y != b.item->y ? a.item->y < b.item->y : a.item->x < b.item->x;
  });
  std::vector<std::vector<GridCell>> anchored;
  for (const Entry& e : entries) {
    const PlacedItem& it = *e.item;
    if (g.rows.empty() || g.rows.back().page != e.page || it.y - g.rows.back().top > kGridRowSnap) {
      g.rows.push_back({e.page, it.y, 0});
      anchored.emplace_back();
    }
    GridCell c;
    c.item = &it;
    c.text = JoinedText(it.text);  // a text the fit broke onto lines, whole again
    c.page = e.page;
    c.bottom = it.y + it.h;
    c.row0 = c.row1 = g.rows.size() - 1;
    c.col0 = EdgeIndex(g.edges, it.x);
    const size_t end = EdgeIndex(g.edges, RightOf(it));
    c.col1 = end > c.col0 ? end - 1 : c.col0;
    anchored.back().push_back(std::move(c));
  }
  for (auto& row : anchored) SeparateRow(row);

  // Down: a cell covers the rows of its page that start above its bottom, up to a row in which
  // another cell starts within its columns.
  for (size_t r = 0; r < anchored.size(); ++r)
    for (GridCell& c : anchored[r]) {
      while (c.row1 + 1 < g.rows.size() && g.rows[c.row1 + 1].page == c.page &&
             g.rows[c.row1 + 1].top < c.bottom - kGridRowSnap) {
        const auto& next = anchored[c.row1 + 1];
        if (std::any_of(next.begin(), next.end(), [&](const GridCell& o) { return Overlap(c, o); })) break;
        ++c.row1;
      }
    }
  for (auto& row : anchored)
    for (GridCell& c : row) g.cells.push_back(std::move(c));

  // Sideways: a text that does not wrap takes free columns beside it where its room is short.
  std::vector<std::vector<size_t>> covering(g.rows.size());
  for (size_t i = 0; i < g.cells.size(); ++i)
    for (size_t r = g.cells[i].row0; r <= g.cells[i].row1; ++r) covering[r].push_back(i);
  for (size_t i = 0; i < g.cells.size(); ++i) {
    GridCell& c = g.cells[i];
    if (c.item->wrap) continue;
    const long need = TextWidth(c.item->font, c.text) + padding;
    auto room = [&] { return g.right(c.col1) - g.left(c.col0); };
    if (room() >= need) continue;
    size_t lowest = 0, highest = g.columnCount() - 1;
    for (size_t r = c.row0; r <= c.row1; ++r)
      for (size_t j : covering[r]) {
        if (j == i) continue;
        const GridCell& o = g.cells[j];
        if (o.col1 < c.col0) lowest = std::max(lowest, o.col1 + 1);
        if (o.col0 > c.col1) highest = std::min(highest, o.col0 - 1);
      }
    auto takeLeft = [&] {
      while (room() < need && c.col0 > lowest) --c.col0;
    };
    auto takeRight = [&] {
      while (room() < need && c.col1 < highest) ++c.col1;
    };
    switch (c.item->align) {
      case Align::Right: takeLeft(); takeRight(); break;
      case Align::Center:
        while (room() < need && (c.col0 > lowest || c.col1 < highest)) {
          if (c.col0 > lowest) --c.col0;
          if (room() < need && c.col1 < highest) ++c.col1;
        }
        break;
      default: takeRight(); takeLeft(); break;
    }
  }

  // Heights: to the next row of the page; the page's last row as far as its cells reach.
  std::vector<long> reach(g.rows.size(), 0);
  for (const GridCell& c : g.cells) reach[c.row1] = std::max(reach[c.row1], c.bottom);
  for (size_t r = 0; r < g.rows.size(); ++r) {
    GridRow& row = g.rows[r];
    if (r + 1 < g.rows.size() && g.rows[r + 1].page == row.page) row.height = g.rows[r + 1].top - row.top;
    else row.height = std::max(kGridRowSnap, reach[r] - row.top);
  }
  // A cell stopped above a cell that starts within its columns (a title whose box a copy title
  // overlaps a few points lower) may cover rows lower than its text: its last row grows, so that
  // a reader shows the whole text rather than a speck of it.
  for (const GridCell& c : g.cells) {
    long rows = 0;
    for (size_t r = c.row0; r <= c.row1; ++r) rows += g.rows[r].height;
    const long need = TextHeightOf(c);
    if (rows < need) g.rows[c.row1].height += need - rows;
  }
  return g;
}

GridExtent Grid::extent() const {
  GridExtent e;
  if (rows.empty()) return e;
  e.left = edges.front();
  e.right = edges.back();
  e.top = rows.front().top;
  // A page's rows stand one under the other from its first row's top, grown rows included.
  long bottom = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    const bool first = r == 0 || rows[r - 1].page != rows[r].page;
    e.top = std::min(e.top, rows[r].top);
    bottom = (first ? rows[r].top : bottom) + rows[r].height;
    e.bottom = std::max(e.bottom, bottom);
  }
  return e;
}

std::optional<PlainNumber> PlainNumberOf(const PlacedItem& item, const std::string& text) {
  if (!item.value.isNumber() || item.value.isBool()) return std::nullopt;
  const std::string t = Trim(text);
  size_t i = t.starts_with('-') ? 1 : 0;
  const size_t digits = i;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
  if (i == digits) return std::nullopt;
  int decimals = 0;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++decimals;
    if (decimals == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  // The text must be the value as printed, not another figure of the same field.
  const double shown = std::strtod(t.c_str(), nullptr);
  if (std::fabs(shown - item.value.numberOr(0)) > 0.5 * std::pow(10.0, -decimals) + 1e-9 * std::fabs(shown))
    return std::nullopt;
  return PlainNumber{shown, decimals};
}

}  // namespace qz::report
