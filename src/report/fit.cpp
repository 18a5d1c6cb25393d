// The fit report (fit.h): each text set as the PDF writer sets it, its glyphs' ink measured
// against its box and against the ink of the other texts of its page.
#include "report/fit.h"

#include <QFontMetricsF>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "base/convert.h"
#include "base/text.h"
#include "base/trace.h"
#include "report/internal.h"
#include "report/pdf_text.h"

namespace qz::report {

namespace {

// Ink may stand this far outside a box (twips) before it counts as cut: rounding, no more.
constexpr qreal kTolerance = 1.0;

// The ink of one drawn line of a text.
struct Ink {
  QRectF rect;
  size_t item;  // index of its text on the page
};

struct Measured {
  bool cut = false;
  std::string shown;
  std::vector<QRectF> lines;  // ink of each line drawn, inside the box where it is clipped
  std::vector<qreal> paragraphTops;  // the top of the first line of each of its lines laid out
};

Measured Measure(const PlacedItem& it, const PdfDeviceFonts::Font& font) {
  Measured m;
  const QRectF box(it.x, it.y, it.w, it.h);
  const QString text = QString::fromStdString(it.text);
  QList<LaidOutLine> lines;
  const LaidOutText laid = LayOutText(font.font, font.leading, box, TextFlags(it), text, &lines);
  for (const LaidOutLine& l : lines)
    if (l.start == 0 || text.at(l.start - 1) == u'\n') m.paragraphTops.push_back(l.top);

  // Ink per line: each glyph goes with the line whose baseline it stands on.
  std::vector<QRectF> ink(lines.size());
  const QRectF inside = box.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
  for (const QGlyphRun& run : laid.runs) {
    const QRawFont raw = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype g = 0; g < std::min(glyphs.size(), positions.size()); ++g) {
      const QRectF r = raw.boundingRect(glyphs[g]).translated(positions[g]);
      if (r.isEmpty()) continue;  // a blank
      if (laid.clip && !inside.contains(r)) m.cut = true;
      size_t line = 0;
      for (size_t k = 1; k < ink.size(); ++k)
        if (std::abs(lines[k].baseline - positions[g].y()) < std::abs(lines[line].baseline - positions[g].y()))
          line = k;
      if (line < ink.size()) ink[line] = ink[line].isNull() ? r : ink[line].united(r);
    }
  }
  for (QRectF r : ink) {
    if (laid.clip) r = r.intersected(box);
    if (!r.isEmpty()) m.lines.push_back(r);
  }
  if (!laid.clip) return m;

  // Lines the box has no room for are not drawn at all.
  const int end = lines.isEmpty() ? 0 : lines.back().start + lines.back().length;
  if (!text.mid(end).trimmed().isEmpty()) m.cut = true;
  if (!m.cut) return m;

  // What is drawn whole: the characters of the lines whose baseline lies in the box, each
  // within the box's width.
  QString shown;
  bool first = true;
  for (const LaidOutLine& l : lines) {
    if (l.baseline > box.bottom() + kTolerance) break;
    QString part;
    for (int k = 0; k < l.length; ++k) {
      const qreal a = std::min(l.edges[k], l.edges[k + 1]), b = std::max(l.edges[k], l.edges[k + 1]);
      if (a >= box.left() - kTolerance && b <= box.right() + kTolerance) part += text.at(l.start + k);
    }
    while (part.endsWith(QChar::LineSeparator) || part.endsWith(u'\n')) part.chop(1);
    shown += (first ? "" : "\n") + part;
    first = false;
  }
  m.shown = shown.toStdString();
  return m;
}

FitProblem ProblemAt(int page, const PlacedItem& it, FitProblem::Kind kind) {
  FitProblem f;
  f.kind = kind;
  f.page = page;
  f.name = it.name;
  f.text = it.text;
  f.font = it.font;
  f.x = it.x, f.y = it.y, f.w = it.w, f.h = it.h;
  return f;
}

// Line k of a text (its lines separated by '\n'), "" beyond its last.
std::string LineOf(const std::string& text, size_t k) {
  const std::vector<std::string> lines = Split(text, "\n");
  return k < lines.size() ? lines[k] : std::string();
}

// Two lists side by side that are no block: texts of several lines on one top, their boxes apart.
// The first line k whose start stands further from the other's than half an em of the smaller
// font, or nothing when every line keeps its row.
std::optional<FitProblem> ListsApart(int page, const PlacedItem& a, const Measured& ma, const PlacedItem& b,
                                     const Measured& mb) {
  if (a.block || b.block || ma.paragraphTops.size() < 2 || mb.paragraphTops.size() < 2) return std::nullopt;
  if (std::abs(a.y - b.y) > kTolerance || (a.x < b.x + b.w && b.x < a.x + a.w)) return std::nullopt;
  const qreal slack = 0.5 * std::min(a.font.size, b.font.size) * 20;
  const size_t rows = std::min(ma.paragraphTops.size(), mb.paragraphTops.size());
  for (size_t k = 1; k < rows; ++k) {
    const qreal apart = (mb.paragraphTops[k] - mb.paragraphTops[0]) - (ma.paragraphTops[k] - ma.paragraphTops[0]);
    if (std::abs(apart) <= slack) continue;
    FitProblem f = ProblemAt(page, a, FitProblem::Kind::RowsApart);
    f.text = LineOf(a.text, k);
    f.otherName = b.name;
    f.otherText = LineOf(b.text, k);
    f.otherPage = page;
    f.row = static_cast<int>(k);
    f.gap = std::lround(apart);
    return f;
  }
  return std::nullopt;
}

// The rows of the blocks: every item of a row on the row's page, top and height (those of the
// row's first item), each row reported once. A row taller than a page goes on over the pages
// after it: there each of its fields that goes on stands on the row's top and height on that
// page, and only a field that began on the row's first page goes on.
void BlockRowsApart(const Document& doc, std::vector<FitProblem>& out) {
  std::map<std::pair<int, int>, std::pair<int, const PlacedItem*>> first;
  std::map<std::pair<int, int>, const PlacedItem*> onPage;  // per row: its first item on the page
  std::map<std::pair<int, int>, std::set<std::string>> begun;  // per row: the fields of its first page
  std::set<std::pair<int, int>> reported;
  for (int p = 0; p < doc.pageCount(); ++p) {
    onPage.clear();
    for (const PlacedItem& it : doc.page(p).items) {
      if (it.kind != PlacedItem::Kind::Text || !it.block || it.blockRow < 0) continue;
      const std::pair<int, int> key(it.block, it.blockRow);
      const auto [at, added] = first.emplace(key, std::make_pair(p, &it));
      const int firstPage = at->second.first;
      if (firstPage == p) begun[key].insert(it.name);
      const PlacedItem* row = onPage.emplace(key, &it).first->second;
      if (added) continue;
      const bool goesOn = firstPage == p || begun[key].count(it.name);
      if ((goesOn && row->y == it.y && row->h == it.h) || !reported.insert(key).second) continue;
      const int page = goesOn ? p : firstPage;
      if (!goesOn) row = at->second.second;
      FitProblem f = ProblemAt(page, *row, FitProblem::Kind::RowsApart);
      f.otherName = it.name;
      f.otherText = it.text;
      f.otherPage = p;
      f.row = it.blockRow;
      f.gap = page == p ? it.y - row->y : 0;
      out.push_back(std::move(f));
    }
  }
}

bool PrintsText(const PlacedItem& it) {
  return it.kind == PlacedItem::Kind::Text && !it.text.empty() && it.font.size > 0;
}

// Where pages break against the document's structure: a listing's heading with no row of it under
// it on its page, its total with no row above it on its page (each listing and page once), the
// items of a kept group on more than one page (each group once).
void PageBreaks(const Document& doc, std::vector<FitProblem>& out) {
  // Per listing and page: the highest and the lowest top of its rows there.
  std::map<std::pair<int, int>, std::pair<long, long>> rows;
  std::set<int> listed;
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const PlacedItem& it : doc.page(p).items) {
      if (!it.list || it.part != PlacedItem::Part::Row) continue;
      listed.insert(it.list);
      auto [at, added] = rows.try_emplace({it.list, p}, it.y, it.y);
      if (added) continue;
      at->second.first = std::min(at->second.first, it.y);
      at->second.second = std::max(at->second.second, it.y);
    }
  std::set<std::tuple<int, int, PlacedItem::Part>> reported;
  std::map<int, std::pair<int, const PlacedItem*>> kept;
  std::set<int> keptReported;
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const PlacedItem& it : doc.page(p).items) {
      if (it.keep) {
        const auto [at, added] = kept.try_emplace(it.keep, p, &it);
        if (!added && at->second.first != p && keptReported.insert(it.keep).second) {
          FitProblem f = ProblemAt(at->second.first, *at->second.second, FitProblem::Kind::KeptApart);
          f.otherName = it.name;
          f.otherText = it.text;
          f.otherPage = p;
          out.push_back(std::move(f));
        }
      }
      const bool heading = it.part == PlacedItem::Part::Heading, total = it.part == PlacedItem::Part::Total;
      if (!it.list || !(heading || total) || !PrintsText(it) || !listed.count(it.list)) continue;
      const auto at = rows.find({it.list, p});
      const bool held = at != rows.end() && (heading ? at->second.second > it.y : at->second.first < it.y);
      if (held || !reported.insert({it.list, p, it.part}).second) continue;
      using Kind = FitProblem::Kind;
      out.push_back(ProblemAt(p, it, heading ? Kind::HeadingAlone : Kind::TotalAlone));
    }
}

std::string OneLine(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += " / ";
    else out += c;
  }
  return out;
}

}  // namespace

std::vector<FitProblem> CheckFit(const Document& doc) {
  EnsureGuiApplication();
  PdfDeviceFonts fonts;  // resolved as the PDF writer resolves them
  std::vector<FitProblem> out;
  for (int p = 0; p < doc.pageCount(); ++p) {
    const Page& page = doc.page(p);
    std::vector<const PlacedItem*> texts;
    std::vector<Measured> measured;  // of each text
    std::vector<Ink> inks;
    for (const PlacedItem& it : page.items) {
      if (it.kind != PlacedItem::Kind::Text || it.text.empty() || it.font.size <= 0) continue;
      Measured m = Measure(it, fonts.get(it.font));
      if (m.cut) {
        FitProblem f = ProblemAt(p, it, FitProblem::Kind::Cut);
        f.shown = m.shown;
        out.push_back(std::move(f));
      }
      for (const QRectF& r : m.lines) inks.push_back(Ink{r, texts.size()});
      texts.push_back(&it);
      measured.push_back(std::move(m));
    }
    // Texts whose inks share height and stand closer than the gap, each pair once with its
    // smallest gap.
    std::sort(inks.begin(), inks.end(), [](const Ink& a, const Ink& b) { return a.rect.top() < b.rect.top(); });
    std::map<std::pair<size_t, size_t>, qreal> pairs;
    for (size_t i = 0; i < inks.size(); ++i) {
      for (size_t j = i + 1; j < inks.size() && inks[j].rect.top() < inks[i].rect.bottom(); ++j) {
        const Ink &a = inks[i], &b = inks[j];
        if (a.item == b.item) continue;
        const qreal gap = std::max(a.rect.left(), b.rect.left()) - std::min(a.rect.right(), b.rect.right());
        if (gap >= kFitGap) continue;
        const auto key = std::minmax(a.item, b.item);
        auto [at, added] = pairs.emplace(key, gap);
        if (!added) at->second = std::min(at->second, gap);
      }
    }
    for (const auto& [key, gap] : pairs) {
      const PlacedItem& a = *texts[key.first];
      const PlacedItem& b = *texts[key.second];
      FitProblem f = ProblemAt(p, a, FitProblem::Kind::Overlap);
      f.otherName = b.name;
      f.otherText = b.text;
      f.gap = std::lround(gap);
      out.push_back(std::move(f));
    }
    for (size_t i = 0; i < texts.size(); ++i)
      for (size_t j = i + 1; j < texts.size(); ++j)
        if (auto f = ListsApart(p, *texts[i], measured[i], *texts[j], measured[j])) out.push_back(std::move(*f));
  }
  BlockRowsApart(doc, out);
  PageBreaks(doc, out);
  return out;
}

std::vector<FitProblem> CheckPageBreaks(const Document& doc) {
  std::vector<FitProblem> out;
  PageBreaks(doc, out);
  return out;
}

std::string DescribeFit(const FitProblem& f) {
  std::string font = f.font.family + " " + CStr(Value(f.font.size)) + (f.font.bold ? " bold" : "") +
                     (f.font.italic ? " italic" : "");
  std::string where = "page " + std::to_string(f.page + 1) + ": " + f.name + " \"" + OneLine(f.text) + "\"";
  if (f.kind == FitProblem::Kind::Cut) {
    std::string what = f.shown == f.text ? " is cut at its box's edge" : " is drawn as \"" + OneLine(f.shown) + "\"";
    return where + what + " (box " + std::to_string(f.w) + " x " + std::to_string(f.h) + " at " +
           std::to_string(f.x) + "," + std::to_string(f.y) + "; " + font + ")";
  }
  const std::string at = " (at " + std::to_string(f.x) + "," + std::to_string(f.y) + "; " + font + ")";
  if (f.kind == FitProblem::Kind::HeadingAlone)
    return "page " + std::to_string(f.page + 1) + ": the heading " + f.name + " \"" + OneLine(f.text) +
           "\" ends its page with no row of its listing under it" + at;
  if (f.kind == FitProblem::Kind::TotalAlone)
    return "page " + std::to_string(f.page + 1) + ": the total " + f.name + " \"" + OneLine(f.text) +
           "\" stands on its page with no row of its listing above it" + at;
  if (f.kind == FitProblem::Kind::KeptApart)
    return where + " and " + f.otherName + " \"" + OneLine(f.otherText) +
           "\" are kept together but stand apart, the second on page " + std::to_string(f.otherPage + 1) + at;
  if (f.kind == FitProblem::Kind::RowsApart) {
    const std::string other = f.otherName + " \"" + OneLine(f.otherText) + "\"";
    const std::string place = f.otherPage != f.page ? "on page " + std::to_string(f.otherPage + 1)
                              : f.gap > 0           ? std::to_string(f.gap) + " twips below it"
                              : f.gap < 0           ? std::to_string(-f.gap) + " twips above it"
                                                    : "at another height";
    return "page " + std::to_string(f.page + 1) + ": line " + std::to_string(f.row + 1) + " of " + f.name +
           " \"" + OneLine(f.text) + "\" and of " + other + " stand apart, the second " + place + " (at " +
           std::to_string(f.x) + "," + std::to_string(f.y) + "; " + font + ")";
  }
  return where + " and " + f.otherName + " \"" + OneLine(f.otherText) + "\" " +
         (f.gap < 0 ? "overlap by " + std::to_string(-f.gap) + " twips"
                    : "run together, " + std::to_string(f.gap) + " twips apart") +
         " (at " + std::to_string(f.x) + "," + std::to_string(f.y) + "; " + font + ")";
}

void TraceFit(const Document& doc, const std::string& layout) {
  const char* on = std::getenv("QUZPRTWN_FIT_REPORT");
  if (!on || !*on || std::string(on) == "0") return;
  const std::vector<FitProblem> problems = CheckFit(doc);
  for (size_t i = 0; i < problems.size() && i < static_cast<size_t>(kFitTraceLines); ++i)
    Trace("Report fit: " + layout + ": " + DescribeFit(problems[i]));
  if (problems.size() > static_cast<size_t>(kFitTraceLines))
    Trace("Report fit: " + layout + ": " + std::to_string(problems.size() - kFitTraceLines) +
          " more problems are left out of the trace.");
}

}  // namespace qz::report
