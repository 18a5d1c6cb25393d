// The page flow: the blocks that the bands lay out (flow.h) put onto pages.
//
// A page opens with its page headers and closes with its footers, which take at most half the page
// between them (placedWhole cuts what would take more); the body between takes the blocks in
// print order. A page header that prints only over certain bands (the column captions over the
// lines) gives its room to a block that lacks it on a page carrying none of them, and comes back,
// or sends the block to the next page, when one of its bands follows. A block that fits the room
// left goes on whole. One that does not is
// moved whole to the next page when it is kept together, fits an empty page, and the page it
// leaves prints something and does not end above its middle while a listing of the block could
// begin there; otherwise it is cut (PageCuts) where no item, kept span (a kept group, a listing's
// heading with its first two rows, its last two rows with its total) or row of a block crosses,
// and goes on on the next page under its repeated headings. Bands kept together (keep with next
// or previous, kept groups, the lines as rows of one listing) are placed as a chain (Paginator):
// where the chain breaks a rule it is rolled back and placed again on a page of its own, once, or,
// when it cannot move (or moved and still breaks one), with its kept groups and the last rows of a
// listing held together with the band after them, and a caption with what it heads; a closing
// section of at most half a page moves whole rather than break. A chain that moved and that the
// bands after it make taller than a page goes back where it began and breaks where that page
// ends; so does a run of bands kept each with the next that no empty page holds, whatever stands
// above it (goAlong). A band with nothing to print neither starts a page nor fills one: where a
// page whose body shows nothing would break, its blank room is let go and what follows takes its
// body (dropBlankRoom), and a page opened after the last band shows something or is not made.
// Each page notes the lines (details rows) that land on it and whether a document
// (reset-page-number) begins there, so that what is rolled back is forgotten with it: a page's
// totals are those of its lines, taken as it closes, and a band that shows one is laid out again
// for the page it lands on (Recount) when that page's lines differ from those it was laid out
// with; page numbers and page counts are filled in once the pages stand.

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "report/flow.h"

namespace qz::report {

// A band that shows a page total, as it was laid out: its row, the running totals it showed and
// what it is of the listings, so that it can be laid out again on the page it lands on.
struct Recount {
  const PreparedSection* band = nullptr;
  Flow::BandMarks marks;
  Row row;         // the evaluator's row
  long line = -1;  // the line (details row) it is of, -1: none
  long recordNumber = 0, groupNumber = 0;
  std::vector<Evaluator::TotalState> totals;
};

namespace {

// Whether an item shows anything on its page: a line, a box, a picture, a bar code, a text that
// holds characters (an empty field's box shows nothing).
bool Shows(const PlacedItem& it) { return it.kind != PlacedItem::Kind::Text || !it.text.empty(); }

// A text item's lines laid out once, as painting lays them out: a '\n' ends a line, a wrapping
// item also breaks its lines at its width, and each line is placed the font's leading below the
// one before, on a whole twip. Each line keeps its characters and its top and bottom below the
// text's top.
//
// A page cut takes these lines instead of laying the rest of the text out again, so that a text
// over hundreds of pages costs what it holds, not that times its pages. Lines a to b drawn alone
// take bottom[b - 1] - top[a]: exactly so where one font draws every character, and nearly so
// where the characters around a line change the font of some of its own (a figure after a word
// of another script takes that script's font). So these heights say where a cut lies, and what
// goes onto a page is measured again as it is drawn, alone, before it goes (LinesAbove, and
// PageCuts::settle for the last piece of a text).
class TextLines {
 public:
  explicit TextLines(const PlacedItem& it) : text_(QString::fromStdString(it.text)) {
    // Painting draws a tab as a blank and breaks a line at every '\n'.
    QString laid = text_;
    for (QChar& c : laid) {
      if (c == u'\n') c = QChar::LineSeparator;
      else if (c == u'\t' || c == u'\r') c = u' ';
    }
    const QFont font = MakeFont(it.font);
    const qreal leading = QFontMetricsF(font).leading();
    // A text that does not wrap breaks only at its '\n' (or past any width a page has, as
    // painting does).
    const qreal width = it.wrap ? static_cast<qreal>(std::max<long>(it.w, 1)) : 16777216.0;
    QTextLayout layout(laid, font);
    layout.beginLayout();
    qreal y = -leading;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      y = std::ceil(y + leading);
      const qreal top = y;
      y += line.ascent() + line.descent();
      qsizetype length = line.textLength();
      if (length > 0 && laid[line.textStart() + length - 1] == QChar::LineSeparator) --length;
      lines_.push_back(Line{line.textStart(), length, top, y});
    }
    layout.endLayout();
  }

  size_t count() const { return lines_.size(); }

  // Lines [from, to) as a text of their own, joined by '\n', or by the soft break that ends a
  // line the fit broke (internal.h).
  std::string join(size_t from, size_t to) const {
    QString out;
    for (size_t i = from; i < to; ++i) {
      if (i > from) {
        const qsizetype end = lines_[i - 1].start + lines_[i - 1].length;
        out += end < text_.size() && text_.at(end) == QChar(kSoftBreak) ? QChar(kSoftBreak) : QChar(u'\n');
      }
      out += QStringView(text_).mid(lines_[i].start, lines_[i].length);
    }
    return out.toStdString();
  }

  // The height of lines [from, to), from < to, as laid out.
  long height(size_t from, size_t to) const {
    return static_cast<long>(std::ceil(lines_[to - 1].bottom - lines_[from].top));
  }

  // The most lines from `from` on whose height as laid out stays within `room`.
  size_t fitting(size_t from, long room) const {
    if (from >= lines_.size()) return 0;
    const double limit = lines_[from].top + static_cast<double>(room);
    auto end = std::upper_bound(lines_.begin() + static_cast<long>(from), lines_.end(), limit,
                                [](double y, const Line& l) { return y < l.bottom; });
    return static_cast<size_t>(end - lines_.begin()) - from;
  }

 private:
  struct Line {
    qsizetype start, length;  // its characters in text_, without the '\n' that ends it
    double top, bottom;
  };
  QString text_;
  std::vector<Line> lines_;
};

// How many of a text item's lines, from line `from` of its laid-out lines on, fit in `room` when
// drawn alone as one text (0 when not even the first does): as many as their laid-out heights
// allow, fewer when the piece measured as drawn is taller. What this measures is the piece that
// goes onto the page, never the rest of the text.
size_t LinesAbove(const PlacedItem& it, const TextLines& lines, size_t from, long room) {
  if (room <= 0 || from >= lines.count()) return 0;
  auto fits = [&](size_t n) { return TextHeight(it, lines.join(from, from + n)) <= room; };
  size_t k = lines.fitting(from, room);
  if (k == 0) return fits(1) ? 1 : 0;
  if (fits(k)) return k;
  size_t lo = 0, hi = k - 1;  // the most that fit as drawn, by halving
  while (lo < hi) {
    const size_t mid = (lo + hi + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

// Whether an item that starts above `cut` and ends below it can be drawn in two parts there:
// lines and boxes always, a text when at least its first line (line `from` of its laid-out lines,
// laid out here on first need) fits above the cut. A row of a block is kept whole: its parts stand
// side by side, so pages break between rows. Only a row taller than a page (`rows`) breaks
// between the lines of its parts, each part as a text of its own (an empty part as a box).
bool SplitsAt(const PlacedItem& it, long cut, std::unique_ptr<TextLines>& lines, size_t from, bool rows) {
  if (it.kind == PlacedItem::Kind::Line || it.kind == PlacedItem::Kind::Box) return true;
  const bool row = it.block && it.blockRow >= 0;
  if (it.kind != PlacedItem::Kind::Text || (row && !rows)) return false;
  if (!lines && it.text.empty()) return row;
  if (!lines) lines = std::make_unique<TextLines>(it);
  const long room = cut - it.y;
  return room > 0 && from < lines->count() && TextHeight(it, lines->join(from, from + 1)) <= room;
}

// Where a page must not break inside a block, from a top to a bottom on the block: across a kept
// group (its highest top to its lowest bottom), between a listing's heading and its first row, and
// between its last row and its total (document.h). Only what lies in the block counts: a total whose
// rows are other bands is kept by the pages (Paginator).
struct KeptSpan {
  long top, bottom;
  int rows = 0;  // the block of rows whose heading and first rows or last rows it keeps (0: none)
};

std::vector<KeptSpan> KeptSpans(const std::vector<PlacedItem>& items) {
  struct Extent {
    long top = std::numeric_limits<long>::max(), bottom = std::numeric_limits<long>::min();
    void add(const PlacedItem& it) {
      top = std::min({top, it.y, it.y + it.h});
      bottom = std::max({bottom, it.y, it.y + it.h});
    }
    bool any() const { return top <= bottom; }
  };
  struct Listing {
    Extent heading, total;
    std::map<int, Extent> rows;
    std::vector<const PlacedItem*> last;  // the items of its total, or else of its last row
    bool block = false;                   // a block of rows
  };
  std::map<int, Extent> keeps;
  std::map<int, Listing> lists;
  for (const PlacedItem& it : items) {
    if (it.keep > 0) keeps[it.keep].add(it);
    if (!it.list) continue;
    Listing& l = lists[it.list];
    l.block = l.block || it.block == it.list;
    if (it.part == PlacedItem::Part::Heading) l.heading.add(it);
    else if (it.part == PlacedItem::Part::Row) l.rows[it.listRow].add(it);
    else if (it.part == PlacedItem::Part::Total) l.total.add(it);
  }
  for (const PlacedItem& it : items)
    if (it.list && (it.part == PlacedItem::Part::Total ||
                    (it.part == PlacedItem::Part::Row && !lists[it.list].total.any() &&
                     it.listRow == lists[it.list].rows.rbegin()->first)))
      lists[it.list].last.push_back(&it);
  // Where the listing's ink ends: a text of a box taller than its lines ends with them (a cut
  // through the blank foot of the box parts nothing).
  auto inkBottom = [](const std::vector<const PlacedItem*>& last, long bottom) {
    long ink = std::numeric_limits<long>::min();
    for (const PlacedItem* it : last) {
      if (it->kind != PlacedItem::Kind::Text) ink = std::max(ink, it->y + it->h);
      else if (!it->text.empty()) ink = std::max(ink, it->y + std::min(it->h, TextHeight(*it)));
    }
    return ink == std::numeric_limits<long>::min() ? bottom : std::min(bottom, ink);
  };
  std::vector<KeptSpan> out;
  for (const auto& [id, e] : keeps) out.push_back({e.top, e.bottom});
  for (const auto& [id, l] : lists) {
    if (l.rows.empty()) continue;
    std::vector<Extent> rows;
    for (const auto& [row, e] : l.rows) rows.push_back(e);
    const size_t n = rows.size();
    const long top = l.heading.any() ? l.heading.top : rows.front().top;
    const long bottom = inkBottom(l.last, l.total.any() ? l.total.bottom : rows.back().bottom);
    // A break leaves at least two rows on each side: a listing of three rows or fewer is never
    // broken, a longer one not above its second row nor below its last but one. (A band that is
    // a row of its own, a line, holds one row and no heading or total: its listing is the bands.)
    if (n == 1 && !l.heading.any() && !l.total.any()) continue;
    const int block = l.block ? id : 0;
    if (n <= 3) {
      out.push_back({top, bottom, block});
      continue;
    }
    out.push_back({top, rows[1].bottom, block});
    out.push_back({rows[n - 2].top, bottom, block});
  }
  return out;
}

// Whether a block holds a listing that may break (four rows or more) and whose heading and first
// two rows lie within `room` from the block's top, `offset` being the block's top: such a listing
// can begin on the page.
bool ListingBeginsWithin(const std::vector<PlacedItem>& items, long offset, long room) {
  std::map<int, std::map<int, long>> rows;  // per listing, per row: its lowest bottom
  for (const PlacedItem& it : items)
    if (it.list && it.part == PlacedItem::Part::Row) {
      long& bottom = rows[it.list].try_emplace(it.listRow, std::numeric_limits<long>::min()).first->second;
      bottom = std::max(bottom, offset + it.y + std::max(0L, it.h));
    }
  for (const auto& [list, r] : rows)
    if (r.size() >= 4 && std::next(r.begin())->second <= room) return true;
  return false;
}

// Where the rows a band kept with this block's band takes along begin (y on the block), or -1: of
// the listing that ends lowest in the block, its last two rows (never leaving fewer than two
// behind), or the whole listing with its heading when it has three rows or fewer, so that what
// closes the listing never stands on a page without rows of it. A band that is one row of its own
// (a line) has no such listing: the lines are kept as a chain of bands.
long ListingTail(const std::vector<PlacedItem>& items) {
  struct Listing {
    long top = std::numeric_limits<long>::max(), bottom = std::numeric_limits<long>::min();
    bool headed = false;
    std::map<int, long> rows;  // per row: its highest top
  };
  std::map<int, Listing> lists;
  for (const PlacedItem& it : items) {
    if (!it.list || it.part == PlacedItem::Part::None) continue;
    Listing& l = lists[it.list];
    const long top = std::min(it.y, it.y + it.h);
    l.top = std::min(l.top, top);
    l.bottom = std::max(l.bottom, std::max(it.y, it.y + it.h));
    l.headed = l.headed || it.part == PlacedItem::Part::Heading;
    if (it.part == PlacedItem::Part::Row) {
      long& row = l.rows.try_emplace(it.listRow, top).first->second;
      row = std::min(row, top);
    }
  }
  const Listing* lowest = nullptr;
  for (const auto& [id, l] : lists)
    if (!l.rows.empty() && (l.rows.size() > 1 || l.headed) && (!lowest || l.bottom > lowest->bottom)) lowest = &l;
  if (!lowest) return -1;
  if (lowest->rows.size() <= 3) return lowest->top;
  return std::prev(lowest->rows.end(), 2)->second;
}

// The parts of a block's row stand on one row, as tall as its tallest: so they are laid out, and
// so are the pieces of a row taller than a page that a cut breaks between its lines, each part
// with the lines it has on that page.
void EvenRows(std::vector<PlacedItem>& items) {
  std::map<std::tuple<int, int, long>, long> tallest;
  for (const PlacedItem& it : items)
    if (it.block && it.blockRow >= 0) {
      long& h = tallest[{it.block, it.blockRow, it.y}];
      h = std::max(h, it.h);
    }
  if (tallest.empty()) return;
  for (PlacedItem& it : items)
    if (it.block && it.blockRow >= 0) it.h = tallest[{it.block, it.blockRow, it.y}];
}

// A block too tall for the room left on its page, cut into one piece per page.
//
// Each cut lies where no item crosses it, or between two lines of a text, or across a line or a
// box (each drawn in two parts), and never inside a kept span (KeptSpans) unless the span is taller
// than an empty page, nor inside a block's row unless the row is (its parts then break between
// their lines). A subreport whose rows run on past a cut repeats its heading at the top of the
// rest, unless an empty page has no room for a row under it: such a heading prints once. No cut
// is possible when the first item does not fit at all; on an empty page (`fresh`) an item taller
// than a whole page that has no line to break at (a picture, a bar code, one line) is then drawn
// past the body (`overflowed`, traced), so that the report always goes on.
//
// A cut costs what lies on its page, not what is left of the block: the items wait in the order
// of their tops (HeadKey) and are taken from the front, and only the pieces of items cut in two and the
// repeated headings wait beside them. A text cut in two is laid out once (TextLines): the rest of
// it waits as its lines from the first not yet placed, with the height they take as laid out,
// and becomes a text again only when it goes onto a page. Every item keeps its place in the
// block's order on the page it lands on (the repeated headings first).
class PageCuts {
 public:
  explicit PageCuts(Block&& b)
      : items_(std::move(b.items)), special_(items_.size(), Special::None), laid_(items_.size()),
        byTop_(items_.size()), endFrom_(items_.size() + 1, 0), spans_(KeptSpans(items_)), height_(b.height),
        keepTogether_(b.keepTogether), band_(b.band), continued_(std::move(b.continued)) {
    if (b.holdFrom > 0) {
      spans_.push_back({b.holdFrom, b.height + b.holdBelow});
      holdTop_ = b.holdFrom;
      holdBelow_ = b.holdBelow;
    }
    for (const auto& [idx, sp] : b.specials)
      if (idx < special_.size() && special_[idx] == Special::None) special_[idx] = sp;
    for (size_t i = 0; i < byTop_.size(); ++i) byTop_[i] = i;
    std::stable_sort(byTop_.begin(), byTop_.end(),
                     [&](size_t a, size_t c) { return HeadKey(items_[a]) < HeadKey(items_[c]); });
    for (size_t k = byTop_.size(); k-- > 0;) {
      const PlacedItem& it = items_[byTop_[k]];
      endFrom_[k] = k + 1 < byTop_.size() ? std::max(endFrom_[k + 1], it.y + it.h) : it.y + it.h;
    }
    foot_ = std::max(0L, height_ - contentBottom());
  }

  long height() const { return height_; }
  // Whether the kept group the block holds from `holdFrom` on is still to be broken from what lies
  // above it: with the room below it that it needs, what is left does not fit in `room`.
  bool holding(long room) const { return holdTop_ > 0 && height_ + holdBelow_ > room; }
  bool empty() const { return waiting_.empty() && next_ == byTop_.size(); }
  // The lowest bottom of what is left (0 when nothing is): below it the rest is blank.
  long contentBottom() const {
    long bottom = 0;
    for (const auto& w : waiting_) bottom = std::max(bottom, w.item.y + w.item.h);
    if (next_ < byTop_.size()) bottom = std::max(bottom, endFrom_[next_] - shift_);
    return bottom;
  }

  // Measures as drawn each waiting rest of a text whose laid-out height ends at or above `line`
  // (y on the piece to come), so that a rest decided to fit above it does: only the last piece
  // of a text is ever measured whole.
  void settle(long line) {
    for (Waiting& w : waiting_)
      if (w.restOfText && w.item.y + w.item.h <= line) {
        materialize(w);
        w.item.h = TextHeight(w.item) + w.blank;
      }
  }

  // The piece for a page with `room` left, or nothing when no cut is possible there.
  std::optional<Block> cut(long room, long page, bool fresh, bool& overflowed) {
    page_ = page;
    settle(room);
    // The heading repeated at the top of a piece is not progress: an empty page must take more.
    long leading = leadingHeading();
    // What is kept together but is taller than an empty page breaks as anything else: between
    // the rows of a listing, and a row taller than the page between its lines.
    auto choose = [&] {
      long at = besideCut(room, lowest(room, Keep::Spans), fresh ? leading : 0);
      if (fresh && at <= leading) {
        clearHolds();
        at = lowest(room, Keep::Rows);
      }
      if (fresh && at <= leading) at = lowest(room, Keep::Lines);
      return at;
    };
    long cut = choose();
    // A subreport's heading under which an empty page has no room for anything of its rows (or
    // only for blank room above them) is printed once: repeated, it is left out and the rows
    // take its place; where it first prints, it stands alone on its page and the rows go on on
    // the next pages without it.
    if (fresh && leading > 0 && cut <= std::max(leading, topBelow(leading))) {
      if (dropRepeatedHeadings()) {
        leading = leadingHeading();
        cut = choose();
      } else {
        for (Continued& c : continued_)
          if (c.top == 0 && c.after > 0) StopRepeating(c);
        clearHolds();
        cut = lowest(std::min(leading, room), Keep::Lines);
        leading = 0;
      }
    }
    bool forced = false;
    if (cut <= (fresh ? leading : 0)) {
      clearHolds();
      if (!fresh) return std::nullopt;
      cut = room;
      forced = true;
    }
    // Where the first of the blocks waiting for the next page waits from (the cut when none does).
    long held = cut;
    for (const auto& [list, from] : holds_) held = std::min(held, from);

    // Headings of the subreports that run on past the cut, their heading drawn whole above it. A
    // subreport of which nothing but the blank foot of a box lies below the cut has ended.
    // A block that waits from a row on runs on under its heading; one that waits from its
    // heading begins on the next page.
    std::vector<bool> headed(continued_.size()), ended(continued_.size()), waits(continued_.size());
    for (size_t k = 0; k < continued_.size(); ++k) {
      const auto hold = continued_[k].list ? holds_.find(continued_[k].list) : holds_.end();
      waits[k] = hold != holds_.end() && hold->second <= continued_[k].top;
      headed[k] = !waits[k] && HeadingAbove(continued_[k], cut, forced);
      ended[k] = hold == holds_.end() && (continued_[k].bottom <= cut || !runsOn(continued_[k], cut));
      headed[k] = headed[k] && !ended[k];
    }
    long repeat = 0;
    for (size_t k = 0; k < continued_.size(); ++k)
      if (headed[k] && (cut < continued_[k].bottom || holds_.count(continued_[k].list)))
        repeat = std::max(repeat, continued_[k].headingHeight);
    // A heading as tall as the page's piece would leave the rest no shorter: it is not repeated
    // (each piece takes the block on, so the pages come to an end).
    if (fresh && repeat >= cut) {
      for (size_t k = 0; k < continued_.size(); ++k)
        if (headed[k]) StopRepeating(continued_[k]);
      repeat = 0;
    }
    std::vector<PlacedItem> headings;
    for (size_t k = 0; k < continued_.size(); ++k)
      if (const Continued& c = continued_[k]; headed[k] && (cut < c.bottom || holds_.count(c.list)))
        headings.insert(headings.end(), c.heading.begin(), c.heading.end());

    std::vector<Waiting> head, left;
    std::vector<bool> whole;  // per item of `left`: it waits whole (it starts below the cut)
    // How much further down than the row was the rest of a block's row cut in two ends: the
    // room the page left blank below its last line goes on with it, and what follows the row
    // moves down as much. So does the room left blank under a block that waits for the next page
    // beside what went on this one.
    long push = cut - held;
    // An item starting above the cut goes on this page, cut in two when it crosses the cut;
    // anything else waits for the next, under the repeated headings, and so does what waits with
    // a block beside the rest.
    auto take = [&](Waiting&& w, bool waiting) {
      PlacedItem& it = w.item;
      if (waiting) {
        materialize(w);
        it.y = it.y - cut + repeat;
        left.push_back(std::move(w));
        whole.resize(left.size(), true);
        return;
      }
      const bool unbroken = it.y + it.h > cut && forced && it.y < cut && !SplitsAt(it, cut, w.lines, w.from, true);
      const bool shows = Shows(it);
      if (unbroken && shows && !overflowed)
        Trace("Report pages: object " + it.name + " is taller than a page and has no line to break at; it is "
              "drawn past the page's body.");
      overflowed = overflowed || (unbroken && shows);
      if (it.y + it.h <= cut || unbroken) {
        materialize(w);
        head.push_back(std::move(w));
        return;
      }
      if (it.y >= cut) {
        it.y = it.y - cut + repeat;
        left.push_back(std::move(w));
        whole.resize(left.size(), true);
        return;
      }
      if (it.kind == PlacedItem::Kind::Text && (w.lines || !it.text.empty())) {
        const bool row = it.block && it.blockRow >= 0;
        const long bottom = it.y + it.h - cut + repeat;
        takeText(std::move(w), cut, repeat, head, left);
        if (row && left.size() > whole.size()) push = std::max(push, left.back().item.y + left.back().item.h - bottom);
        whole.resize(left.size(), false);
        return;
      }
      PlacedItem top = it, rest = it;
      top.h = cut - it.y;
      rest.h = it.y + it.h - cut;
      rest.y = repeat;
      if (it.kind == PlacedItem::Kind::Line) {
        const double share = static_cast<double>(top.h) / it.h;
        top.w = std::lround(it.w * share);
        rest.x = it.x + top.w;
        rest.w = it.w - top.w;
      }
      head.push_back(Waiting{std::move(top), w.order, Special::None});
      left.push_back(Waiting{std::move(rest), w.order, Special::None});
      whole.resize(left.size(), false);
    };
    for (auto& w : waiting_) {
      const bool waits = w.held;
      w.held = false;
      take(std::move(w), waits);
    }
    for (; next_ < byTop_.size() && onPage(next_, cut); ++next_) {
      const size_t i = byTop_[next_];
      items_[i].y -= shift_;
      Waiting w{std::move(items_[i]), static_cast<long>(i), special_[i]};
      w.lines = std::move(laid_[i]);
      take(std::move(w), heldItems_.count(i) > 0);
    }
    clearHolds();

    waiting_.clear();
    const long done = shift_ + cut;  // on the block: what lies above is on its page
    if (done >= holdTop_) holdTop_ = 0;  // the kept group begins what is left
    spans_.erase(std::remove_if(spans_.begin(), spans_.end(), [&](const KeptSpan& k) { return k.top < shift_ + held; }),
                 spans_.end());
    front_ -= static_cast<long>(headings.size());
    for (size_t j = 0; j < headings.size(); ++j)
      waiting_.push_back(Waiting{std::move(headings[j]), front_ + static_cast<long>(j), Special::None});
    for (size_t j = 0; j < left.size(); ++j) {
      if (whole[j]) left[j].item.y += push;
      waiting_.push_back(std::move(left[j]));
    }
    shift_ += cut - repeat - push;
    height_ = std::max(0L, height_ - cut) + repeat + push;
    repeatTop_ = repeat;
    keepTogether_ = false;
    holdContent();
    std::vector<Continued> still;
    for (size_t k = 0; k < continued_.size(); ++k) {
      Continued c = std::move(continued_[k]);
      if (ended[k]) continue;
      c.repeated = headed[k] && !c.heading.empty();
      if (headed[k]) {  // runs on under its repeated heading
        c.top = 0;
        c.after = repeat;
      } else {
        c.top = c.top >= cut || waits[k] ? c.top - cut + repeat + push : std::max(0L, c.top - cut + repeat);
        c.after = c.after - cut + repeat + push;
      }
      c.bottom = c.bottom - cut + repeat + push;
      still.push_back(std::move(c));
    }
    continued_ = std::move(still);

    Block piece;
    piece.height = cut;
    piece.keepTogether = false;
    piece.band = band_;
    piece.items.reserve(head.size());
    std::sort(head.begin(), head.end(), [](const Waiting& a, const Waiting& c) { return a.order < c.order; });
    for (auto& w : head) {
      if (w.special != Special::None) piece.specials.emplace_back(piece.items.size(), w.special);
      piece.items.push_back(std::move(w.item));
    }
    EvenRows(piece.items);
    return piece;
  }

  // The same band laid out again (for the page totals of the page the rest goes on to): each item
  // still whole takes the text, value, font and width it has there. Only where the band lays out
  // the same items.
  void retext(const Block& fresh) {
    if (fresh.items.size() != items_.size()) return;
    for (size_t k = next_; k < byTop_.size(); ++k) {
      const size_t i = byTop_[k];
      PlacedItem& it = items_[i];
      const PlacedItem& f = fresh.items[i];
      if (f.kind != it.kind || f.name != it.name || f.text == it.text) continue;
      it.text = f.text;
      it.value = f.value;
      it.font = f.font;
      it.x = f.x;
      it.w = f.w;
      laid_[i].reset();
    }
  }

  // What is left, as one block.
  Block rest() {
    holdContent();
    std::vector<Waiting> all = std::move(waiting_);
    waiting_.clear();
    for (Waiting& w : all) materialize(w);
    for (; next_ < byTop_.size(); ++next_) {
      const size_t i = byTop_[next_];
      items_[i].y -= shift_;
      all.push_back(Waiting{std::move(items_[i]), static_cast<long>(i), special_[i]});
    }
    std::sort(all.begin(), all.end(), [](const Waiting& a, const Waiting& c) { return a.order < c.order; });
    Block b;
    b.height = height_;
    b.keepTogether = keepTogether_;
    b.band = band_;
    b.items.reserve(all.size());
    for (auto& w : all) {
      if (w.special != Special::None) b.specials.emplace_back(b.items.size(), w.special);
      b.items.push_back(std::move(w.item));
    }
    EvenRows(b.items);
    b.continued = std::move(continued_);
    return b;
  }

 private:
  struct Waiting {
    PlacedItem item;  // y on the piece to come
    long order;       // its place in the block's order: headings repeated later come first
    Special special;
    // The laid-out lines of its text (laid out on first need), from line `from` on. The rest of a
    // text cut in two (`restOfText`) is only these lines until it goes onto a page: its text is
    // then empty, its height that of its lines as laid out and the `blank` below them.
    std::unique_ptr<TextLines> lines = nullptr;
    size_t from = 0;
    bool restOfText = false;
    // The room the object's box keeps below its text (a box taller than its lines), which goes
    // with its last piece; -1 while the text is whole.
    long blank = -1;
    bool held = false;  // it waits for the next page with a block beside what goes on this one
  };

  // Whether anything of a subreport is left below a cut: an item of its height that starts below
  // the cut, a line or a box across it, or a text across it whose lines do not all show above it.
  // (A text whose lines all show above the cut leaves only the blank foot of its box.)
  bool runsOn(const Continued& c, long cut) {
    auto below = [&](const PlacedItem& it, long y, std::unique_ptr<TextLines>& lines, size_t from) {
      if (y >= c.bottom || y + it.h <= cut) return false;
      if (y >= cut || it.kind != PlacedItem::Kind::Text) return true;
      if (!lines && it.text.empty()) return false;
      if (!lines) lines = std::make_unique<TextLines>(it);
      return from + LinesAbove(it, *lines, from, cut - y) < lines->count();
    };
    for (Waiting& w : waiting_)
      if ((!c.list || w.item.list == c.list) && below(w.item, w.item.y, w.lines, w.from)) return true;
    for (size_t k = next_; k < byTop_.size(); ++k) {
      const size_t i = byTop_[k];
      const long y = items_[i].y - shift_;
      if ((!c.list || items_[i].list == c.list) && below(items_[i], y, laid_[i], 0)) return true;
    }
    return false;
  }

  // What a cut keeps whole: the kept spans and the rows of the blocks (Spans), the rows alone
  // (Rows), or neither, a row breaking between the lines of its parts (Lines).
  enum class Keep { Spans, Rows, Lines };

  // The height of the headings at the top of the piece to come, 0 when none stands there.
  long leadingHeading() const {
    long leading = 0;
    for (const auto& c : continued_)
      if (c.top == 0 && c.after > 0) leading = std::max(leading, c.after);
    return leading;
  }

  // The top of the highest item that starts at or below `y` on the piece to come (the items
  // still whole wait in the order of their tops).
  long topBelow(long y) const {
    long top = std::numeric_limits<long>::max();
    for (const Waiting& w : waiting_)
      if (w.item.y >= y) top = std::min(top, w.item.y);
    for (size_t k = next_; k < byTop_.size(); ++k) {
      const long at = items_[byTop_[k]].y - shift_;
      if (at >= y) {
        top = std::min(top, at);
        break;
      }
    }
    return top;
  }

  // A subreport that goes on without its heading from here on.
  static void StopRepeating(Continued& c) {
    c.heading.clear();
    c.headingHeight = 0;
    c.repeated = false;
  }

  // Takes the headings repeated at the top of the piece to come off it, what follows them moving
  // up in their place, and repeats them no more; false when none stands there.
  bool dropRepeatedHeadings() {
    bool any = false;
    for (const Continued& c : continued_) any = any || (c.top == 0 && c.repeated);
    if (!any || repeatTop_ <= 0) return false;
    const long by = repeatTop_;
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                  [&](const Waiting& w) { return w.order < 0 && w.item.y < by; }),
                   waiting_.end());
    for (Waiting& w : waiting_) w.item.y -= by;
    shift_ += by;
    height_ = std::max(0L, height_ - by);
    repeatTop_ = 0;
    for (Continued& c : continued_) {
      if (c.top == 0 && c.repeated) {
        StopRepeating(c);
        c.after = 0;
      } else {
        c.top = std::max(0L, c.top - by);
        c.after -= by;
      }
      c.bottom -= by;
    }
    return true;
  }

  void clearHolds() {
    holds_.clear();
    heldItems_.clear();
    for (Waiting& w : waiting_) w.held = false;
  }

  // Two listings side by side break each at its own rows. Where the plain cut (`plain`, at or
  // above `room`) is lowered by a row of a block, or by a kept span of its rows, that stands
  // beside something else that goes on the page, the block's rows wait for the next page from
  // that row (or from the span's top) instead, with everything that stands under them in their
  // column (what overlaps them across, and in turn what stands under that), and the cut falls
  // lower, where what stands beside them allows. On the next page what waited starts under the
  // repeated headings, the rest moving down as far. The rows that wait (holds_, per block from
  // where on the piece) must leave something of the page above them (`least`); otherwise, and
  // where nothing beside them would go on the page, the plain cut stands.
  long besideCut(long room, long plain, long least) {
    clearHolds();
    if (plain >= room) return plain;
    struct On {
      const PlacedItem* it;
      long y;
      Waiting* w;  // a waiting item, or else the whole one byTop_[k] (items_[i])
      size_t i;
    };
    std::vector<On> on;
    for (Waiting& w : waiting_) on.push_back({&w.item, w.item.y, &w, 0});
    for (size_t k = next_; k < byTop_.size() && onPage(k, room); ++k)
      on.push_back({&items_[byTop_[k]], items_[byTop_[k]].y - shift_, nullptr, byTop_[k]});
    std::stable_sort(on.begin(), on.end(), [](const On& a, const On& c) { return a.y < c.y; });
    auto rowOf = [](const PlacedItem& it) { return it.block && it.block == it.list; };
    std::set<int> blocks;  // the blocks of rows on the page
    for (const On& o : on)
      if (rowOf(*o.it)) blocks.insert(o.it->list);
    std::map<int, long> from;
    std::vector<bool> held(on.size());
    // What waits with the blocks: their items from where they wait on, and what stands under them.
    auto spread = [&] {
      struct Column {
        long left, right, top;
      };
      std::vector<Column> under;
      for (size_t j = 0; j < on.size(); ++j) {
        const PlacedItem& it = *on[j].it;
        const long l = std::min(it.x, it.x + it.w), r = std::max({it.x, it.x + it.w, it.x + 1});
        const auto f = it.list ? from.find(it.list) : from.end();
        held[j] = (f != from.end() && on[j].y >= f->second && rowOf(it)) ||
                  (f != from.end() && on[j].y >= f->second && it.part == PlacedItem::Part::Total) ||
                  std::any_of(under.begin(), under.end(),
                              [&](const Column& c) { return c.top <= on[j].y && c.left < r && l < c.right; });
        if (held[j]) under.push_back({l, r, on[j].y});
      }
    };
    long cut = room;
    for (bool again = true; again;) {
      again = false;
      spread();
      for (size_t j = 0; j < on.size(); ++j) {
        const PlacedItem& it = *on[j].it;
        const long y = on[j].y;
        if (held[j] || y >= cut || y + it.h <= cut) continue;
        const size_t lineFrom = on[j].w ? on[j].w->from : 0;
        std::unique_ptr<TextLines>& lines = on[j].w ? on[j].w->lines : laid_[on[j].i];
        if (SplitsAt(it, on[j].w ? cut : cut + shift_, lines, lineFrom, it.h > page_ || lineFrom > 0))
          continue;
        if (blocks.count(it.list)) {  // a block's heading, row or total
          auto [f, fresh] = from.try_emplace(it.list, y);
          if (!fresh) f->second = std::min(f->second, y);
        } else {
          cut = y;
        }
        again = true;
      }
      for (const KeptSpan& k : spans_) {
        const long top = k.top - shift_, bottom = k.bottom - shift_;
        if (k.bottom - k.top > page_ || top >= cut || bottom <= cut) continue;
        const auto f = k.rows ? from.find(k.rows) : from.end();
        if (f != from.end() && f->second <= top) continue;
        if (blocks.count(k.rows)) {
          from[k.rows] = top;
        } else {
          cut = top;
        }
        again = true;
      }
      for (auto f = from.begin(); f != from.end();) f = f->second >= cut ? from.erase(f) : std::next(f);
    }
    if (from.empty() || cut <= plain) return plain;
    long first = cut;
    for (const auto& [list, at] : from) first = std::min(first, at);
    if (first <= least) return plain;
    // Only beside something that goes on the page: else the rows would leave it blank below them.
    bool beside = false;
    for (size_t j = 0; j < on.size() && !beside; ++j)
      beside = !held[j] && on[j].y < cut && on[j].y + on[j].it->h > first;
    if (!beside) return plain;
    holds_ = std::move(from);
    for (size_t j = 0; j < on.size(); ++j) {
      if (!held[j]) continue;
      if (on[j].w) on[j].w->held = true;
      else heldItems_.insert(on[j].i);
    }
    return cut;
  }

  // The lowest cut at or above `room` that crosses nothing `keep` keeps whole and no item that
  // cannot be drawn in two parts there.
  long lowest(long room, Keep keep) {
    // A row taller than an empty page breaks where the page ends: it would break on any page. So
    // does what is left of it (its lines from the first not yet placed), which a kept span below
    // (the bands kept with its last lines) may part again.
    auto rows = [&](const PlacedItem& it, size_t from = 0) { return keep == Keep::Lines || it.h > page_ || from > 0; };
    long cut = room;
    for (bool lowered = true; lowered;) {
      lowered = false;
      for (auto& w : waiting_)
        if (w.item.y < cut && w.item.y + w.item.h > cut && !SplitsAt(w.item, cut, w.lines, w.from, rows(w.item, w.from))) {
          cut = w.item.y;
          lowered = true;
        }
      for (size_t k = next_; k < byTop_.size() && onPage(k, cut); ++k) {
        const size_t i = byTop_[k];
        const PlacedItem& it = items_[i];
        const long y = it.y - shift_;
        if (y < cut && y + it.h > cut && !SplitsAt(it, cut + shift_, laid_[i], 0, rows(it))) {
          cut = y;
          lowered = true;
        }
      }
      if (keep != Keep::Spans) continue;
      for (const KeptSpan& s : spans_)
        if (s.bottom - s.top <= page_ && s.top - shift_ < cut && s.bottom - shift_ > cut) {
          cut = s.top - shift_;
          lowered = true;
        }
    }
    return cut;
  }

  // What is left of the block is as tall as what is left in it and its blank foot: the lines of a
  // text cut over pages take their own room on each page (less than the page where the next line
  // did not fit, a little more or less where a piece's lines start on a whole twip), so the
  // height the band had before the cuts says nothing of them. The bands after the block start
  // right below its last line, never over it nor pages of drift below it.
  void holdContent() {
    if (!empty()) height_ = contentBottom() + foot_;
  }

  // The text of a rest of a text, made when it goes onto a page.
  static void materialize(Waiting& w) {
    if (!w.restOfText) return;
    w.item.text = w.lines->join(w.from, w.lines->count());
    w.restOfText = false;
  }

  // A text that starts above the cut and ends below it: the lines that fit above the cut go on
  // this page, measured as drawn; the rest waits as lines.
  static void takeText(Waiting&& w, long cut, long repeat, std::vector<Waiting>& head,
                       std::vector<Waiting>& left) {
    PlacedItem& it = w.item;
    if (!w.lines) w.lines = std::make_unique<TextLines>(it);
    const size_t count = w.lines->count();
    if (w.blank < 0) w.blank = w.from < count ? std::max(0L, it.h - w.lines->height(w.from, count)) : 0;
    it.text.clear();  // the lines hold it
    const size_t k = LinesAbove(it, *w.lines, w.from, cut - it.y);
    PlacedItem top = it;
    top.h = cut - it.y;
    top.text = w.lines->join(w.from, w.from + k);
    head.push_back(Waiting{std::move(top), w.order, Special::None});
    if (w.from + k >= count) return;  // every line fits: only the box ran on
    Waiting rest{std::move(it), w.order, Special::None};
    rest.item.y = repeat;
    rest.from = w.from + k;
    rest.blank = w.blank;
    rest.item.h = w.lines->height(rest.from, count) + rest.blank;
    rest.lines = std::move(w.lines);
    rest.restOfText = true;
    left.push_back(std::move(rest));
  }

  // Whether a subreport's heading lies whole on the page a cut at `cut` ends: it starts above the
  // cut and each of its items ends at or above it, or is drawn whole there all the same (a text
  // whose lines all show above the cut, an item a forced cut leaves whole). Only the blank foot of
  // the heading's band may lie below the cut; the rows after it then go on under the heading
  // repeated.
  static bool HeadingAbove(const Continued& c, long cut, bool forced) {
    if (c.top >= cut) return false;
    if (c.after <= cut) return true;
    for (PlacedItem h : c.heading) {
      h.y += c.top;
      if (h.y + h.h <= cut) continue;
      if (h.y >= cut) return false;
      if (h.kind == PlacedItem::Kind::Line || h.kind == PlacedItem::Kind::Box) return false;
      size_t k = 0;
      std::optional<TextLines> lines;
      if (h.kind == PlacedItem::Kind::Text && !h.text.empty() && !(h.block && h.blockRow >= 0)) {
        lines.emplace(h);
        k = LinesAbove(h, *lines, 0, cut - h.y);
      }
      if (k == 0) {
        if (forced) continue;
        return false;
      }
      if (k < lines->count()) return false;
    }
    return true;
  }

  // The order in which items go onto pages, doubled: an item goes on the page a cut ends when it
  // starts above the cut or ends at or above it (an item of no height on the cut, a negative
  // height), that is when its key is below twice the cut.
  static long HeadKey(const PlacedItem& it) { return it.h > 0 ? 2 * it.y : 2 * (it.y + it.h) - 1; }
  // Whether the k-th item in that order goes on the page a cut at `cut` ends.
  bool onPage(size_t k, long cut) const { return HeadKey(items_[byTop_[k]]) - 2 * shift_ < 2 * cut; }

  std::vector<PlacedItem> items_;   // the block's items, y on the block; taken from the front of byTop_
  std::vector<Special> special_;    // per item: the text waiting for page numbers
  std::vector<std::unique_ptr<TextLines>> laid_;  // per item: its lines, once a cut needed them
  std::vector<size_t> byTop_;       // the items in the order they go onto pages (HeadKey)
  std::vector<long> endFrom_;       // the lowest bottom of the items from byTop_[k] on, on the block
  std::vector<KeptSpan> spans_;     // on the block, those not yet behind a cut
  // The blocks of rows that wait for the next page beside what goes on this one (besideCut): per
  // block, the y on the piece it waits from; and the whole items (in items_) that wait with them.
  std::map<int, long> holds_;
  std::set<size_t> heldItems_;
  size_t next_ = 0;                 // byTop_[next_..] are still whole and untaken
  long shift_ = 0;                  // block y - shift_ = y on the piece to come
  long front_ = 0;                  // order of the first heading repeated so far
  long repeatTop_ = 0;              // the height of the headings repeated at the top of the piece to come
  std::vector<Waiting> waiting_;    // repeated headings and the rests of items cut in two
  long height_ = 0;
  // The body of an empty page: a kept span taller than it breaks, and a row of a block taller than
  // it breaks between its lines wherever a page ends, since no page holds it whole.
  long page_ = std::numeric_limits<long>::max();
  long holdTop_ = 0, holdBelow_ = 0;  // a kept group running on past the block (Block::holdFrom)
  long foot_ = 0;                   // the blank below the block's lowest item
  bool keepTogether_ = true;
  const Section* band_ = nullptr;
  std::vector<Continued> continued_;
};

// Pages of the main report.
class Paginator {
 public:
  Paginator(Report& report, Flow& flow) : report_(report), flow_(flow) {
    long w = 0, l = 0;
    w = report.paperWidth();
    l = report.paperLength();
    if (report.orientation() == 2) std::swap(w, l);
    width_ = w;
    height_ = l;
    for (const auto& ps : flow.sections()) {
      if (ps.section->kind == SectionKind::PageFooter && !ps.section->suppress) footerHeight_ += BandHeight(*ps.section);
      if (ps.section->kind == SectionKind::PageHeader && !ps.section->suppress) headers_.push_back(&ps);
      if (ps.section->kind == SectionKind::PageFooter && !ps.section->suppress) footers_.push_back(&ps);
    }
    // The page headers and footers take at most half the page between them, the body keeping the
    // rest (placedWhole): the footers what the headers leave of that half as drawn, and at least
    // half of it where the headers would take more.
    long headers = 0;
    for (const PreparedSection* ps : headers_) headers += BandHeight(*ps->section);
    footerHeight_ = std::min(footerHeight_, std::max(halfPage() - headers, halfPage() / 2));
    for (const auto& t : report.runningTotals()) hasPageTotals_ = hasPageTotals_ || t.resetGroup < 0;
    // Only a report whose bands keep with others, hold kept groups or are rows of their own (the
    // details) places bands in chains.
    for (const auto& s : report.sections()) {
      keeping_ = keeping_ || s.keepWithNext || s.keepWithPrevious || s.kind == SectionKind::Details;
      for (const auto& o : s.objects) keeping_ = keeping_ || !o.keep.empty();
    }
  }

  std::shared_ptr<const Document> run() {
    Evaluator& ev = flow_.ev();
    auto notPage = [](const RunningTotal& t) { return t.resetGroup >= 0; };
    WalkBands(
        flow_,
        [&](const PreparedSection& ps, long row) {
          if (full_) return;  // the report reached its page bound: the rest is left out
          const Section& s = *ps.section;
          const Flow::BandMarks marks = flow_.marksFor(ps);
          if (!linked(s, marks)) {
            if (keeping_) endChain();
            chain_.clear();
            if (full_) return;
          }
          if (s.newPageBefore && open_ && !fresh() && !dropBlankRoom()) closePage();
          // A page is opened by the first band that goes on it, so that its header shows that
          // band's row, and a break after the last band leaves no empty page.
          if (!open_) openPage();
          if (full_) return;
          Checkpoint before;
          if (keeping_) before = checkpoint();
          if (keeping_ && chain_.empty()) {
            start_ = before;
            retried_ = moved_ = false;
            keepPages_.clear();
          }
          Block b = renderCounting(ps, row, marks);
          if (keeping_) placeInChain(ps, marks, std::move(before), std::move(b));
          else placeBand(std::move(b));
          if (full_) return;
          // The page is closed at once, so that its footer shows the group's last row.
          if (s.newPageAfter && open_ && !dropBlankRoom()) closePage();
        },
        [&](size_t) { ev.addRow(notPage); });
    if (keeping_ && !full_) endChain();
    // A report cut short at the page bound would leave rows out: it is not made at all.
    if (full_)
      throw Error(ErrorKind::ReportEngine, "The report reaches " + std::to_string(kMaxPages) +
                                               " pages, the most a report may have; it is not made");
    if (pages_.empty()) openPage();
    if (open_ && pages_.size() > 1 && bodyEmpty()) dropOpenPage();
    if (open_) closePage();
    finish();
    return std::make_shared<Document>(std::move(pages_));
  }

 private:
  static constexpr size_t kNoPage = static_cast<size_t>(-1);

  struct SpecialAt {
    size_t page;
    size_t item;
    Special kind;
  };
  // A line (a details band's row) placed, and the page its page totals count it on: the first
  // page where it prints something (a text, a picture, a bar code), or, when it prints nothing
  // but lines and boxes, the page where it ends.
  struct Landed {
    size_t page;
    long row;
    bool prints;
  };
  // A page header that prints only over certain bands (the column captions over the lines): its
  // items on its page and its height, and whether the page leaves it out. Left out, it takes no
  // room: what lies below it stands higher by its height, and its items, still on the page, are
  // taken off when the pages are finished.
  struct PageHeading {
    const PreparedSection* band;
    size_t first, last;
    long height;
    bool out = false;
  };

  // All that placing bands changes, taken before the chain's first band so that the chain can be
  // taken off its pages again. Pages are only ever added, items only appended to the page open
  // (a page header left out keeps its items until the pages are finished) or moved up and down
  // with the page headers left out and put back.
  struct Checkpoint {
    size_t pages = 0, items = 0, specials = 0, bodyFirst = 0, landed = 0;
    long y = 0, bodyTop = 0;
    bool open = false, fresh = true, overflowed = false;
    unsigned char restarts = 0;  // of the page open then
    std::optional<Landed> lastLanded;
    std::set<const Section*> pageBands;
    std::vector<PageHeading> pageHeadings;
  };

  // A band of the chain of bands kept together: its block as it was before it was placed, so that
  // the chain can be placed again, what it is of the listings, all that placing it changed (so
  // that the chain can begin at it), and the first and last pages its items went on.
  struct Chained {
    const PreparedSection* band;
    Block block;
    Flow::BandMarks marks;
    Checkpoint before;
    size_t first = kNoPage, last = kNoPage;
    bool atTop = false;        // it began at the top of its page, or on a page printing nothing yet
    bool breakBefore = false;  // placed again, it begins a page (holdKeptGroups)
    bool along = false;        // placed again, it begins a page with the bands kept with it (goAlong)
  };

  Checkpoint checkpoint() const {
    Checkpoint c;
    c.pages = pages_.size();
    c.items = pages_.empty() ? 0 : pages_.back().items.size();
    c.specials = specials_.size();
    c.y = y_;
    c.bodyTop = bodyTop_;
    c.bodyFirst = bodyFirst_;
    c.open = open_;
    c.fresh = !open_ || fresh() || blank();
    c.overflowed = overflowed_;
    c.restarts = restarts_.empty() ? 0 : restarts_.back();
    c.landed = landed_.size();
    if (!landed_.empty()) c.lastLanded = landed_.back();
    c.pageBands = pageBands_;
    if (!headings_.empty()) c.pageHeadings = headings_.back();
    return c;
  }

  void rollBack(const Checkpoint& c) {
    pages_.resize(c.pages);
    restarts_.resize(c.pages);
    if (!restarts_.empty()) restarts_.back() = c.restarts;
    landed_.resize(c.landed);
    if (c.lastLanded) landed_.back() = *c.lastLanded;
    headings_.resize(c.pages);
    if (!pages_.empty()) {
      auto& items = pages_.back().items;
      items.erase(items.begin() + static_cast<long>(c.items), items.end());
      // What the page held then stands again as its page headers left it (a page closed since
      // left out those it printed over nothing).
      std::vector<PageHeading>& headings = headings_.back();
      for (size_t h = 0; h < headings.size() && h < c.pageHeadings.size(); ++h)
        if (headings[h].out != c.pageHeadings[h].out) shiftBelow(headings[h], c.pageHeadings[h].out);
    }
    specials_.erase(specials_.begin() + static_cast<long>(c.specials), specials_.end());
    y_ = c.y;
    bodyTop_ = c.bodyTop;
    bodyFirst_ = c.bodyFirst;
    open_ = c.open;
    full_ = false;
    overflowed_ = c.overflowed;
    pageBands_ = c.pageBands;
    countPage();
  }

  // Bands kept together form a chain: a band kept with the next, the band after it; a band kept
  // with the previous, the band before it; the bands of a kept group and those between them; the
  // rows of a listing that are bands of their own (the lines), each with the row before it. A
  // forced page break ends the chain.
  bool linked(const Section& s, const Flow::BandMarks& marks) const {
    if (chain_.empty()) return false;
    const Section& before = *chain_.back().band->section;
    return !s.newPageBefore && !s.resetPageNumber && !before.newPageAfter &&
           (before.keepWithNext || s.keepWithPrevious || marks.continues || NextRow(chain_.back().marks, marks));
  }

  static bool NextRow(const Flow::BandMarks& a, const Flow::BandMarks& b) {
    using Part = PlacedItem::Part;
    return a.part == Part::Row && b.part == Part::Row && a.list == b.list && b.row == a.row + 1;
  }

  // Places a band as the last of the chain. Where it does not stand with the band before it as
  // they keep, or a kept group of the chain breaks, the chain starts again on a page of its own,
  // once, when it fits there (moveChain). A chain of rows keeps only the rows that may not yet
  // part: from the fourth row of a listing on, the row before it.
  void placeInChain(const PreparedSection& ps, const Flow::BandMarks& marks, Checkpoint&& before, Block&& b) {
    chain_.push_back(Chained{&ps, b, marks, std::move(before)});
    if (marks.part == PlacedItem::Part::Row && marks.row >= 3 && !marks.continues && chain_.size() > 2 &&
        NextRow(chain_[chain_.size() - 2].marks, marks)) {
      chain_.erase(chain_.begin(), chain_.end() - 2);
      start_ = chain_.front().before;
      retried_ = moved_ = false;
      keepPages_.clear();
    }
    placeChained(chain_.size() - 1, std::move(b));
    if (chain_.size() < 2 || chainHolds(false)) return;
    moveChain();
  }

  // A chain ends (the band after it is not kept with it): its listing of rows has ended too, so
  // its last two rows stand together, and a listing of three rows or fewer whole.
  void endChain() {
    if (chain_.size() < 2 || chainHolds(true)) return;
    moveChain();
  }

  // The chain placed again from its first band on a page of its own, once, when it began on a page
  // that held something else, fits a page whole and leaves no page ended above its middle while a
  // listing of it could have begun there; a closing section of at most half a page (closingWhole)
  // moves all the same.
  // A chain that stays where it is, or that moved and still breaks a rule, still keeps its kept
  // groups together and what is kept with the next with it (holdKeptGroups), from where it begins.
  // One that moved and that the bands after it proved taller than a page would break on any page:
  // it goes back where it began, as though it had never moved, and breaks where that page ends.
  void moveChain() {
    if (full_) return;
    if (retried_) {
      if (moved_ && chainHeight() > chainRoom()) {
        moved_ = false;
        rollBack(origin_);
        start_ = origin_;
        placeChainAgain();
        if (full_) return;
      }
      return holdKeptGroups();
    }
    retried_ = true;
    const long room = bodyBottom() - start_.y + spareHeadings(start_);
    bool listing = false;
    long top = 0;
    for (const Chained& c : chain_) {
      listing = listing || ListingBeginsWithin(c.block.items, top, room);
      top += c.block.height;
    }
    const bool aboveMiddle = endsAboveItsMiddle(start_);
    if (start_.fresh || chainHeight() > chainRoom() || (listing && aboveMiddle && !closingWhole()))
      return holdKeptGroups();
    origin_ = start_;
    moved_ = true;
    rollBack(start_);
    closePage();
    openPage();
    start_ = checkpoint();
    placeChainAgain();
  }

  // Whether the page open at a checkpoint ends above its middle when nothing more goes on it: what
  // it prints ends there (the blank foot of its last band takes no room a listing could not use),
  // and the page headers that print only over bands it does not carry are left out, the body
  // beginning that much higher. Only while the page holds what it held then (before a roll-back).
  bool endsAboveItsMiddle(const Checkpoint& c) const {
    if (!c.open || c.pages == 0) return true;
    const auto& items = pages_[c.pages - 1].items;
    long filled = c.bodyTop;
    for (size_t i = c.bodyFirst; i < c.items && i < items.size(); ++i)
      if (items[i].kind != PlacedItem::Kind::Text || !items[i].text.empty())
        filled = std::max({filled, items[i].y, items[i].y + items[i].h});
    return filled - c.bodyTop < (bodyBottom() - c.bodyTop + spareHeadings(c)) / 2;
  }

  // The page headers of the page open at a checkpoint that it still prints but would leave out
  // for the chain: they print over none of the bands it carried then nor of the chain's.
  long spareHeadings(const Checkpoint& c) const {
    long spare = 0;
    for (const PageHeading& heading : c.pageHeadings) {
      bool carried = false;
      for (const Section* s : c.pageBands) carried = carried || PrintsOver(heading, s);
      for (const Chained& k : chain_) carried = carried || PrintsOver(heading, k.band->section);
      if (!heading.out && !carried) spare += heading.height;
    }
    return spare;
  }

  // The height of the chain: its bands one under another, the last without its blank foot.
  long chainHeight() const {
    long height = 0;
    for (size_t k = 0; k < chain_.size(); ++k)
      height += k + 1 < chain_.size() ? chain_[k].block.height : ContentBottom(chain_[k].block);
    return height;
  }

  // The body of an empty page for the chain: the page headers that print over none of its bands
  // take none of it.
  long chainRoom() const {
    std::vector<const Section*> bands;
    for (const Chained& c : chain_) bands.push_back(c.band->section);
    return roomFor(bands);
  }

  // Whether the chain is a closing section that stands whole on one page: its last band (the
  // closing band) holds a kept group (the grand total with the signature) and is kept with the
  // band before it, the bands before it hold rows of a listing (the HSN summary, the bills
  // adjusted) and take at most half the body of an empty page. Such a section goes to the next
  // page whole, the closing band with it, rather than break; a longer one breaks as its listing
  // does, its last rows going on with the closing band.
  bool closingWhole() const {
    if (chain_.size() < 2) return false;
    const Chained& x = chain_[chain_.size() - 2];
    const Chained& y = chain_.back();
    if (!(x.band->section->keepWithNext || y.band->section->keepWithPrevious)) return false;
    auto kept = [](const PlacedItem& it) { return it.keep > 0; };
    auto row = [](const PlacedItem& it) { return it.list && it.part == PlacedItem::Part::Row; };
    if (std::none_of(y.block.items.begin(), y.block.items.end(), kept)) return false;
    bool rows = false;
    long listing = 0;
    for (size_t k = 0; k + 1 < chain_.size(); ++k) {
      const Block& b = chain_[k].block;
      rows = rows || std::any_of(b.items.begin(), b.items.end(), row);
      listing += b.height;
    }
    return rows && 2 * listing <= chainRoom();
  }

  // Whether the chain's bands stand on more than one page.
  bool chainBroken() const {
    size_t first = kNoPage, last = 0;
    for (const Chained& c : chain_) {
      if (c.first == kNoPage) continue;
      first = std::min(first, c.first);
      last = std::max(last, c.last);
    }
    return first != kNoPage && last != first;
  }

  void placeChainAgain() {
    keepPages_.clear();
    for (size_t k = 0; k < chain_.size() && !full_; ++k) {
      if (!open_) openPage();
      if ((chain_[k].breakBefore || chain_[k].along) && !fresh() && !blank()) {
        closePage();
        openPage();
        if (full_) break;
      }
      placeChained(k, Block(chain_[k].block));
    }
    // Only the last band of a chain breaks the page after it.
    if (!full_ && open_ && chain_.back().band->section->newPageAfter && !dropBlankRoom()) closePage();
  }

  // A kept group of the chain placed on two pages goes on whole with the bands after its first:
  // that band breaks above the group where the group and what follows it to the group's end do
  // not fit below it, or, where the group begins at the band's top, goes to the next page with
  // it. So does a band kept with another that went to the next page without it: the band before
  // breaks above the last rows of its listing (ListingTail), or, with none to take along (a
  // caption over a listing taller than a page), goes to the next page whole. The chain is placed
  // again where it began, when this holds anything it did not hold yet.
  void holdKeptGroups() {
    bool any = false;
    // Bands that went along with those kept with them while their run still fitted an empty page,
    // and that the bands after them have since made taller than one, start where they stand again.
    for (size_t j = 0; j < chain_.size(); ++j)
      if (chain_[j].along && keptRun(j) > chainRoom()) {
        chain_[j].along = false;
        any = true;
      }
    for (const auto& [id, pages] : keepPages_) {
      if (pages.first == pages.second) continue;
      // The band where the group begins, and the group's bottom below that band's foot.
      std::optional<size_t> first;
      long top = 0;
      for (size_t k = 0; k < chain_.size() && !first; ++k)
        for (const PlacedItem& it : chain_[k].block.items)
          if (it.keep == id && (!first || it.y < top)) {
            first = k;
            top = it.y;
          }
      // A band kept with the one before it (a Total row under the lines) is not parted from it.
      if (!first || *first + 1 >= chain_.size() || chain_[*first].band->section->keepWithPrevious) continue;
      // Below the first band: the bands after it up to the last that holds the group, that one
      // with all it prints (what it keeps beside the group, a listing of a few rows that moves
      // whole, goes with it).
      long below = 0, run = 0;
      for (size_t k = *first + 1; k < chain_.size(); ++k) {
        const Block& b = chain_[k].block;
        if (std::any_of(b.items.begin(), b.items.end(), [&](const PlacedItem& it) { return it.keep == id; }))
          below = run + ContentBottom(b);
        run += b.height;
      }
      // A group at its band's top: the band goes to the next page with the group, when the group
      // fits a page there (the band at the chain's top moves with the chain, or breaks as it is).
      if (top <= 0) {
        if (*first > 0 && chain_[*first].block.height + below <= chainRoom()) any = breakAbove(*first) || any;
        continue;
      }
      any = Hold(chain_[*first].block, top, below) || any;
    }
    // A band kept with the one before it that went to a later page takes along the last rows of
    // the listing that band ends with, so that it never stands on a page of its own (the grand
    // total and the signature with the last bills): the band before breaks above those rows.
    for (size_t k = 1; k < chain_.size(); ++k) {
      const Chained& x = chain_[k - 1];
      const Chained& y = chain_[k];
      if (!(x.band->section->keepWithNext || y.band->section->keepWithPrevious) || x.last == kNoPage ||
          y.first == kNoPage || x.last == y.first)
        continue;
      long top = ListingTail(x.block.items);
      long below = 0;
      for (size_t j = k; j < chain_.size(); ++j)
        below += j + 1 < chain_.size() ? chain_[j].block.height : ContentBottom(chain_[j].block);
      // Rows too tall to go on with the band (a row taller than a page) break between their
      // lines: the lines of up to half the room the band leaves on a page go on with it.
      const long height = x.block.height, room = chainRoom();
      if (top > 0 && height - top + below > room) top = height - std::max((room - below) / 2, 0L);
      if (top <= 0 || top >= height) {
        any = goAlong(k - 1) || any;
        continue;
      }
      any = Hold(chain_[k - 1].block, top, below) || any;
    }
    if (!any) return;
    rollBack(start_);
    placeChainAgain();
  }

  // Holds a block from `top` on with the `below` twips that follow it (Block::holdFrom); false when
  // it held as much already.
  static bool Hold(Block& head, long top, long below) {
    const long from = head.holdFrom < 0 ? top : std::min(head.holdFrom, top);
    const long under = std::max(head.holdBelow, below);
    if (from == head.holdFrom && under == head.holdBelow) return false;
    head.holdFrom = from;
    head.holdBelow = under;
    return true;
  }

  // The chain breaks above its band k, which begins a page when placed again; false when it begins
  // one already (or is to).
  bool breakAbove(size_t k) {
    Chained& c = chain_[k];
    if (c.breakBefore || c.atTop) return false;
    c.breakBefore = true;
    return true;
  }

  // Band k, kept with the band after it, which began on a later page with nothing of band k to
  // take along, goes to that page whole, and with it the bands before it kept with it on its page:
  // the chain breaks above them, when they take at most half a page and the run of bands they
  // begin fits an empty page (keptRun). A run taller than that parts on any page, so moving it
  // would only leave the foot of this page blank: it starts where it stands and breaks where the
  // page ends.
  bool goAlong(size_t k) {
    size_t j = k;
    long height = chain_[k].block.height;
    while (j > 0 && Kept(chain_[j - 1], chain_[j]) && chain_[j - 1].last == chain_[j].first) {
      --j;
      height += chain_[j].block.height;
    }
    const long room = chainRoom();
    if (2 * height > room || keptRun(j) > room) return false;
    Chained& c = chain_[j];
    if (c.along || c.breakBefore || c.atTop) return false;
    c.along = true;
    return true;
  }

  static bool Kept(const Chained& a, const Chained& b) {
    return a.band->section->keepWithNext || b.band->section->keepWithPrevious;
  }

  // The height of the run of bands from band j on that no page may part: each kept with the next,
  // up to the first that ends the run (the chain's last, or one not kept with the band after it),
  // without its blank foot. A band after the first that a page may break inside with something
  // printed on each side (one not kept together whose ink stands in two parts one above the
  // other, or one taller than an empty page) ends the run where it begins: the bands kept with it
  // go on with its first part, nothing more. (A band not kept together whose ink is one line
  // breaks only into that line and its blank foot: it keeps the run going.)
  long keptRun(size_t j) const {
    const long room = chainRoom();
    long run = 0;
    for (size_t m = j; m < chain_.size(); ++m) {
      const Block& b = chain_[m].block;
      if (m > j && ((!b.keepTogether && InkInTwoParts(b)) || ContentBottom(b) > room)) break;
      const bool last = m + 1 == chain_.size() || !Kept(chain_[m], chain_[m + 1]);
      run += last ? ContentBottom(b) : b.height;
      if (last) break;
    }
    return run;
  }

  // Whether a block's printed items stand in two parts one above the other: one ends at or above
  // where another begins.
  static bool InkInTwoParts(const Block& b) {
    long firstBottom = std::numeric_limits<long>::max(), lastTop = std::numeric_limits<long>::min();
    for (const PlacedItem& it : b.items)
      if (Shows(it)) {
        firstBottom = std::min(firstBottom, std::max(it.y, it.y + it.h));
        lastTop = std::max(lastTop, std::min(it.y, it.y + it.h));
      }
    return firstBottom <= lastTop;
  }

  void placeChained(size_t k, Block&& b) {
    chain_[k].atTop = !open_ || fresh() || blank();
    chain_[k].first = chain_[k].last = kNoPage;
    placing_ = k;
    placeBand(std::move(b));
    placing_ = kNoPage;
  }

  // Whether the chain's last band stands with the band before it as they are kept (the first
  // page of the one that keeps with the previous is the last page of that one, and the same for
  // the one that keeps with the next), each kept group placed in the chain on one page, and no
  // two rows of a listing parted where two rows would stand alone: never after its first row, and
  // once the listing has ended (`ended`, or its total placed) never before its last row, nor
  // anywhere in a listing of three rows or fewer; and a closing section of at most half a page
  // (closingWhole) on one page.
  bool chainHolds(bool ended) const {
    if (chainBroken() && closingWhole()) return false;
    const Chained& x = chain_[chain_.size() - 2];
    const Chained& y = chain_.back();
    if ((x.band->section->keepWithNext || y.band->section->keepWithPrevious) && x.last != kNoPage &&
        y.first != kNoPage && x.last != y.first)
      return false;
    for (const auto& [id, pages] : keepPages_)
      if (pages.first != pages.second) return false;
    for (size_t k = 1; k < chain_.size(); ++k) {
      const Chained& a = chain_[k - 1];
      const Chained& b = chain_[k];
      if (!NextRow(a.marks, b.marks) || a.last == kNoPage || b.first == kNoPage || a.last == b.first) continue;
      if (b.marks.row == 1) return false;
      bool done = ended, last = true;
      for (size_t j = k + 1; j < chain_.size(); ++j) {
        if (chain_[j].marks.list != b.marks.list) continue;
        done = done || chain_[j].marks.part == PlacedItem::Part::Total;
        last = last && chain_[j].marks.part != PlacedItem::Part::Row;
      }
      if (done && last) return false;  // the last row, or a row of a listing of three or fewer
    }
    return true;
  }

  long bodyBottom() const { return height_ - report_.bottomMargin() - footerHeight_; }
  bool fresh() const { return y_ == bodyTop_; }
  // Whether the body of the page open now prints nothing yet (blank bands, lines and boxes only):
  // nothing moves off such a page, which would be left blank.
  bool blank() const {
    const auto& items = pages_.back().items;
    for (size_t i = bodyFirst_; i < items.size(); ++i)
      if (items[i].kind != PlacedItem::Kind::Line && items[i].kind != PlacedItem::Kind::Box && !items[i].text.empty())
        return false;
    return true;
  }
  // Whether the body of the page open now shows nothing at all, not even a line or a box.
  bool bodyEmpty() const {
    const auto& items = pages_.back().items;
    if (std::any_of(items.begin() + static_cast<long>(bodyFirst_), items.end(), Shows)) return false;
    for (auto sp = specials_.rbegin(); sp != specials_.rend() && sp->page + 1 == pages_.size(); ++sp)
      if (sp->item >= bodyFirst_) return false;  // a page number, filled in later
    return true;
  }
  // Where the page open now would break while its body shows nothing (only bands with nothing to
  // print, or blank room of a band): a band with nothing to print neither fills a page nor starts
  // one, so its room is let go and what follows takes the body from its top. Its items, which
  // show nothing, stay where the body begins and take no room. False where the body shows
  // something: the page breaks.
  bool dropBlankRoom() {
    if (!open_ || !bodyEmpty()) return false;
    auto& items = pages_.back().items;
    for (size_t i = bodyFirst_; i < items.size(); ++i) {
      items[i].y = bodyTop_;
      items[i].h = 0;
    }
    y_ = bodyTop_;
    return true;
  }

  // The page open after the last band when its body shows nothing (a band with nothing to print
  // after a new page): it is not made, nor anything its page headers noted on it.
  void dropOpenPage() {
    const size_t page = pages_.size() - 1;
    auto onPage = [&](const SpecialAt& sp) { return sp.page == page; };
    specials_.erase(std::remove_if(specials_.begin(), specials_.end(), onPage), specials_.end());
    while (!landed_.empty() && landed_.back().page == page) landed_.pop_back();
    pages_.pop_back();
    headings_.pop_back();
    restarts_.pop_back();
    open_ = false;
  }

  // The body of the page open now, under the page headers it prints.
  long pageRoom() const { return bodyBottom() - bodyTop_; }
  // The body of an empty page for `bands`: the page headers that print only over other bands
  // take none of it.
  long roomFor(const std::vector<const Section*>& bands) const {
    long room = pageRoom();
    if (headings_.empty()) return room;
    for (const PageHeading& h : headings_.back()) {
      bool over = false;
      for (const Section* s : bands) over = over || PrintsOver(h, s);
      if (h.out && over) room -= h.height;
      if (!h.out && !over) room += h.height;
    }
    return room;
  }
  long roomFor(const Section* band) const { return roomFor(std::vector<const Section*>{band}); }
  // Whether moving a block to the next page would leave this one ended above its middle while a
  // listing of the block could begin on it.
  bool leavesAListing(const Block& b) const {
    return y_ - bodyTop_ < pageRoom() / 2 && ListingBeginsWithin(b.items, 0, bodyBottom() - y_);
  }
  // Whether a block fits the room left on the page open now: with the page headers it needs back,
  // and those it takes the room of (makeRoom).
  bool fits(const Block& b) const { return y_ + headingsBackFor(b) + b.height <= bodyBottom() + spareFor(b.band); }

  // Whether a page header that prints only over certain bands prints over `band`.
  static bool PrintsOver(const PageHeading& h, const Section* band) {
    if (!band) return false;
    for (const std::string& name : h.band->withBands)
      if (EqualsNoCase(band->name, name)) return true;
    return false;
  }
  // Whether the page open now carries a band the page header prints over.
  bool carries(const PageHeading& h) const {
    for (const Section* s : pageBands_)
      if (PrintsOver(h, s)) return true;
    return false;
  }

  // A page header left out of the page open now or put back: what lies below it (the page
  // headers after it and the body) moves up or down by its height.
  void shiftBelow(PageHeading& h, bool out) {
    if (h.out == out) return;
    auto& items = pages_.back().items;
    for (size_t i = h.last; i < items.size(); ++i) items[i].y += out ? -h.height : h.height;
    h.out = out;
  }
  void leaveOut(PageHeading& h, bool out) {
    if (h.out == out) return;
    shiftBelow(h, out);
    y_ += out ? -h.height : h.height;
    bodyTop_ += out ? -h.height : h.height;
  }

  // A page's room is what it prints: a block that lacks room on the page open now takes that of
  // the page headers the page prints over nothing so far, unless they print over the block.
  void makeRoom(const Section* band) {
    if (!open_) return;
    for (PageHeading& h : headings_.back())
      if (!h.out && !PrintsOver(h, band) && !carries(h)) leaveOut(h, true);
  }

  // The height of the page headers the page open now would leave out for a block of `band`.
  long spareFor(const Section* band) const {
    long spare = 0;
    if (open_)
      for (const PageHeading& h : headings_.back())
        if (!h.out && !PrintsOver(h, band) && !carries(h)) spare += h.height;
    return spare;
  }

  // The height of the page headers the page open now has left out that print over a block.
  long headingsBackFor(const Block& b) const {
    long back = 0;
    if (open_ && !b.items.empty())
      for (const PageHeading& h : headings_.back())
        if (h.out && PrintsOver(h, b.band)) back += h.height;
    return back;
  }

  // A block that a page header left out of the page open now prints over takes it back: the page
  // header comes back when all that the page holds still fits under it; otherwise the block goes
  // to the next page, which prints it.
  void admit(const Block& b) {
    const long back = headingsBackFor(b);
    if (back == 0) return;
    if (y_ + back > bodyBottom() && !dropBlankRoom()) {
      closePage();
      openPage();
      return;
    }
    for (PageHeading& h : headings_.back())
      if (h.out && PrintsOver(h, b.band)) leaveOut(h, false);
  }

  void openPage() {
    if (pages_.size() >= kMaxPages) {
      if (!full_)
        Trace("Report pages: the report reaches " + std::to_string(kMaxPages) +
              " pages, the most a report may have; it is not made.");
      full_ = true;
      open_ = false;
      return;
    }
    pages_.push_back(Page{width_, height_, {}});
    headings_.emplace_back();
    restarts_.push_back(0);
    open_ = true;
    countPage();
    y_ = report_.topMargin();
    bodyTop_ = -1;  // headers are placed without breaking
    pageBands_.clear();
    // The page headers end where the body keeps half the page, each above the room that the
    // headers after it take as drawn.
    for (const auto& [ps, below] : stacked(headers_)) {
      const size_t first = pages_.back().items.size();
      const long top = y_;
      put(placedWhole(*ps, bodyBottom() - halfPage() - below - y_, "page header"));
      if (!ps->withBands.empty()) headings_.back().push_back({ps, first, pages_.back().items.size(), y_ - top});
    }
    bodyTop_ = y_;
    bodyFirst_ = pages_.back().items.size();
  }

  void closePage() {
    if (full_) return;
    passOnUnprinted();
    // A page header that prints only over certain bands is left out of a page that carries none
    // of them, and what lies below it moves up by its height.
    for (PageHeading& h : headings_.back())
      if (!carries(h)) leaveOut(h, true);
    open_ = false;
    y_ = bodyBottom();
    long keep = bodyTop_;
    bodyTop_ = -1;
    // The page footers end at the bottom margin, each above the room the footers after it take.
    for (const auto& [ps, below] : stacked(footers_))
      put(placedWhole(*ps, height_ - report_.bottomMargin() - below - y_, "page footer"));
    bodyTop_ = keep;
  }

  // The page headers or footers `bands` that print on the page, each with the room those after it
  // take as drawn.
  std::vector<std::pair<const PreparedSection*, long>> stacked(const std::vector<const PreparedSection*>& bands) {
    std::vector<std::pair<const PreparedSection*, long>> shown;
    for (auto* ps : bands)
      if (flow_.shows(*ps)) shown.emplace_back(ps, 0);
    long below = 0;
    for (size_t i = shown.size(); i-- > 0;) {
      shown[i].second = below;
      below += BandHeight(*shown[i].first->section);
    }
    return shown;
  }

  // Half the page inside its margins: the least the body keeps beside the page headers and footers.
  long halfPage() const { return std::max(0L, height_ - report_.topMargin() - report_.bottomMargin()) / 2; }

  // A page header or footer laid out to fit `room`: where it would be taller, what grows in it (a
  // long address, a subreport's rows) grows only as far as lets it fit, the most that does, and
  // where even its fixed room is too tall it is cut at `room`, what lies below left out. A trace
  // line names the band and what of it was cut (once for each band and what it cut).
  Block placedWhole(const PreparedSection& ps, long room, const char* what) {
    Block b = flow_.render(ps);
    if (b.height <= room) return b;
    room = std::max(0L, room);
    std::vector<std::string> cut;
    Block least = flow_.render(ps, 0, &cut);
    if (least.height <= room) {
      cut.clear();
      long lo = 0, hi = b.height;  // the most an object may grow, by halving
      while (lo < hi) {
        const long mid = lo + (hi - lo + 1) / 2;
        if (flow_.render(ps, mid).height <= room) lo = mid;
        else hi = mid - 1;
      }
      b = flow_.render(ps, lo, &cut);
    } else {
      b = std::move(least);
    }
    if (b.height > room)
      for (const std::string& name : CutBlock(b, room))
        if (std::find(cut.begin(), cut.end(), name) == cut.end()) cut.push_back(name);
    std::string names;
    for (const std::string& name : cut) names += (names.empty() ? "" : ", ") + (name.empty() ? "(unnamed)" : name);
    const std::string line = "Report pages: " + std::string(what) + " " + ps.section->name + " is cut to the " +
                             std::to_string(room) + " twips it may take, the body keeping half the page" +
                             (names.empty() ? "" : "; cut: " + names) + ".";
    if (cutTraced_.insert(line).second) Trace(line);
    return b;
  }

  // The items of the page headers left out, taken off once the pages stand.
  void takeOffLeftOutHeadings() {
    for (size_t p = 0; p < pages_.size(); ++p) {
      Page& page = pages_[p];
      for (size_t h = headings_[p].size(); h-- > 0;) {
        const PageHeading& heading = headings_[p][h];
        if (!heading.out) continue;
        const size_t count = heading.last - heading.first;
        page.items.erase(page.items.begin() + static_cast<long>(heading.first),
                         page.items.begin() + static_cast<long>(heading.last));
        std::vector<SpecialAt> kept;
        for (SpecialAt sp : specials_) {
          if (sp.page == p && sp.item >= heading.first) {
            if (sp.item < heading.last) continue;
            sp.item -= count;
          }
          kept.push_back(sp);
        }
        specials_ = std::move(kept);
      }
    }
  }

  // Places a block at y_ on the current page.
  void put(Block&& b) {
    if (full_) return;
    Page& page = pages_.back();
    const size_t pageIndex = pages_.size() - 1;
    if (bodyTop_ >= 0) {
      if (restart_) restarts_.back() |= fresh() ? kRestartHere : kRestartAfter;
      restart_ = false;
      if (placingRow_ >= 0) land(placingRow_, b);
    }
    if (b.band && bodyTop_ >= 0 && !b.items.empty()) pageBands_.insert(b.band);
    if (placing_ != kNoPage && bodyTop_ >= 0 && !b.items.empty()) {
      Chained& c = chain_[placing_];
      if (c.first == kNoPage) c.first = pageIndex;
      c.last = pageIndex;
    }
    for (const PlacedItem& it : b.items)
      if (it.keep > 0 && bodyTop_ >= 0)
        keepPages_.try_emplace(it.keep, pageIndex, pageIndex).first->second.second = pageIndex;
    for (auto& [idx, sp] : b.specials) specials_.push_back({pages_.size() - 1, page.items.size() + idx, sp});
    for (auto& it : b.items) {
      it.y += y_;
      page.items.push_back(std::move(it));
    }
    y_ += b.height;
  }

  // Places a block, continuing it on further pages where it does not fit: a keep-together band
  // moves whole to the next page when it fits there, unless that leaves this page blank, or ended
  // above its middle while a listing of the band could begin on it; anything else is cut between
  // its items or between the lines of its texts, and every piece lies inside the body of its page.
  // Blank room of a band never takes a page of its own: at its foot it opens no page, and a piece
  // of nothing but blank room is not put on a page whose body shows nothing, what follows it in
  // the band coming up onto that page instead.
  void place(Block&& b) {
    admit(b);
    if (full_) return;
    recount(b);
    const Section* band = b.band;
    if (b.holdFrom > 0 && b.height - b.holdFrom + b.holdBelow > roomFor(band)) b.holdFrom = -1;  // breaks anyway
    if (y_ + b.height + (b.holdFrom > 0 ? b.holdBelow : 0) > bodyBottom()) makeRoom(band);
    const bool held = b.holdFrom > 0 && y_ + b.height + b.holdBelow > bodyBottom();
    if (!held) {
      if (fits(b)) return put(std::move(b));
      if (y_ + ContentBottom(b) <= bodyBottom()) return putClipped(std::move(b));
    }
    if (!fresh() && !blank() && b.keepTogether && !held && ContentBottom(b) <= roomFor(band) && !leavesAListing(b)) {
      closePage();
      openPage();
      if (full_) return;
      recount(b);
    }
    std::shared_ptr<const Recount> shown = b.recount;
    PageCuts rest(std::move(b));
    while (!full_) {
      if (rest.holding(bodyBottom() - y_) || y_ + rest.contentBottom() > bodyBottom()) makeRoom(band);
      rest.settle(bodyBottom() - y_);
      if (!rest.holding(bodyBottom() - y_) && y_ + rest.contentBottom() <= bodyBottom())
        return putClipped(rest.rest());
      const long room = bodyBottom() - y_;
      std::optional<Block> piece;
      if (room > 0) piece = rest.cut(room, roomFor(band), fresh() || blank(), overflowed_);
      if (!piece) {
        if (fresh()) {  // the page headers and footers leave no room at all
          if (!noRoomTraced_)
            Trace("Report pages: the page header and footer leave no room for the body; a band is "
                  "drawn past it.");
          noRoomTraced_ = true;
          return put(rest.rest());
        }
        if (!dropBlankRoom()) {
          closePage();
          openPage();
        }
        recount(rest, shown);
        continue;
      }
      // Every cut takes a piece of some height, so the blank room goes page by page until what
      // follows it comes within the page.
      if (piece->specials.empty() && std::none_of(piece->items.begin(), piece->items.end(), Shows) && bodyEmpty())
        continue;
      put(std::move(*piece));
      // The rest of the band is blank: it opens no page (what follows finds this one full), so
      // that a page never holds only its page headers.
      if (rest.empty()) return;
      closePage();
      openPage();
      recount(rest, shown);
    }
  }

  // Places a band's block (place), noting what its pages count: the line it is (on a report with
  // page totals), and whether a document begins with it.
  void placeBand(Block&& b) {
    placingRow_ = hasPageTotals_ ? b.row : -1;
    restart_ = b.band && b.band->resetPageNumber;
    place(std::move(b));
    placingRow_ = -1;
    restart_ = false;
  }

  // A band laid out on the current row. A page total it shows counts the lines placed on the page
  // open now, and the band's own line when that counts nowhere yet.
  Block renderCounting(const PreparedSection& ps, long row, const Flow::BandMarks& marks) {
    Evaluator& ev = flow_.ev();
    const bool own = ownLine(row);
    std::vector<Evaluator::TotalState> totals;
    if (own) {
      totals = ev.saveTotals();
      ev.addRow(PageTotal);
    }
    Block b = layOut(ps, marks, row);
    if (own) ev.restoreTotals(std::move(totals));
    return b;
  }

  // Whether the line `row` (of a details band; -1: none) is placed on no page yet.
  bool ownLine(long row) const {
    return hasPageTotals_ && row >= 0 && (landed_.empty() || landed_.back().row != row);
  }

  // A band laid out as the evaluator stands, with its marks. One that shows a page total keeps
  // what lays it out again.
  Block layOut(const PreparedSection& ps, const Flow::BandMarks& marks, long row) {
    Evaluator& ev = flow_.ev();
    ev.pageTotalRead = false;
    Block b = flow_.render(ps);
    if (hasPageTotals_ && ev.pageTotalRead)
      b.recount = std::make_shared<const Recount>(
          Recount{&ps, marks, ev.row(), row, ev.recordNumber, ev.groupNumber, ev.saveTotals()});
    Flow::applyMarks(b, marks);
    b.row = row;
    return b;
  }

  // A band that shows a page total laid out again for the page open now, where it lands: on its
  // row, with the running totals it was laid out with but the page totals, which add up the lines
  // counted on this page and its own line when that counts nowhere yet. Nothing where it shows
  // those already.
  std::optional<Block> recounted(const Recount& r) {
    Evaluator& ev = flow_.ev();
    const std::vector<Evaluator::TotalState> now = ev.saveTotals();
    const Row current = ev.row();
    const long record = ev.recordNumber, group = ev.groupNumber;
    std::vector<Evaluator::TotalState> totals = r.totals;
    const auto& defs = report_.runningTotals();
    for (size_t i = 0; i < totals.size() && i < defs.size(); ++i)
      if (PageTotal(defs[i])) totals[i] = now[i];
    ev.setRow(&r.row);
    ev.restoreTotals(std::move(totals));
    if (ownLine(r.line)) ev.addRow(PageTotal);
    std::optional<Block> b;
    if (!SameTotals(ev.saveTotals(), r.totals)) {
      ev.recordNumber = r.recordNumber;
      ev.groupNumber = r.groupNumber;
      b = layOut(*r.band, r.marks, r.line);
    }
    ev.restoreTotals(now);
    ev.setRow(&current);
    ev.recordNumber = record;
    ev.groupNumber = group;
    return b;
  }

  static bool SameTotals(const std::vector<Evaluator::TotalState>& a, const std::vector<Evaluator::TotalState>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
      return x.sum == y.sum && x.min == y.min && x.max == y.max && x.count == y.count;
    });
  }

  // A block about to go onto the page open now, laid out again where it shows a page total that
  // differs there. What holds it with the bands after it stays.
  void recount(Block& b) {
    if (!b.recount) return;
    std::optional<Block> fresh = recounted(*b.recount);
    if (!fresh) return;
    fresh->holdFrom = b.holdFrom;
    fresh->holdBelow = b.holdBelow;
    b = std::move(*fresh);
  }

  // The rest of a block cut over pages, about to go on on the page open now: its items still whole
  // show the page totals of this page (`shown`: what it shows so far).
  void recount(PageCuts& rest, std::shared_ptr<const Recount>& shown) {
    if (!shown || full_) return;
    std::optional<Block> fresh = recounted(*shown);
    if (!fresh) return;
    rest.retext(*fresh);
    shown = fresh->recount;
  }

  // A piece of the line `row` goes onto the page open now.
  void land(long row, const Block& piece) {
    const bool prints = std::any_of(piece.items.begin(), piece.items.end(), [](const PlacedItem& it) {
      return it.kind != PlacedItem::Kind::Line && it.kind != PlacedItem::Kind::Box &&
             (it.kind != PlacedItem::Kind::Text || !it.text.empty());
    });
    const size_t page = pages_.size() - 1;
    if (!landed_.empty() && landed_.back().row == row) {
      Landed& last = landed_.back();
      if (last.page == page) last.prints = last.prints || prints;
      return;
    }
    landed_.push_back(Landed{page, row, prints});
    flow_.ev().addRowOf(flow_.rows()[static_cast<size_t>(row)], PageTotal);
  }

  // A page closed while a line goes on to the next: where nothing of it printed on this page
  // (the blank top of its band, the top of its box), it counts on the next.
  void passOnUnprinted() {
    if (placingRow_ < 0 || landed_.empty()) return;
    const Landed& last = landed_.back();
    if (last.row != placingRow_ || last.page + 1 != pages_.size() || last.prints) return;
    landed_.pop_back();
    countPage();
  }

  // The page totals of the page open now: the lines counted on it.
  void countPage() {
    if (!hasPageTotals_) return;
    Evaluator& ev = flow_.ev();
    ev.resetTotals(PageTotal);
    if (!open_) return;
    size_t k = landed_.size();
    while (k > 0 && landed_[k - 1].page + 1 == pages_.size()) --k;
    for (; k < landed_.size(); ++k) ev.addRowOf(flow_.rows()[static_cast<size_t>(landed_[k].row)], PageTotal);
  }

  static bool PageTotal(const RunningTotal& t) { return t.resetGroup < 0; }

  void putClipped(Block&& b) {
    b.height = std::min(b.height, std::max(0L, bodyBottom() - y_));
    put(std::move(b));
  }

  // Page numbers, page counts and the print date, once the pages are known.
  void finish() {
    takeOffLeftOutHeadings();
    // Each document's pages are numbered from 1: a document begins on the page where a band that
    // resets the page number begins it, or on the next page when that band began below the top.
    std::vector<int> pageRuns(pages_.size());
    for (size_t p = 1; p < pages_.size(); ++p)
      pageRuns[p] = pageRuns[p - 1] + ((restarts_[p] & kRestartHere) || (restarts_[p - 1] & kRestartAfter) ? 1 : 0);
    std::map<int, long> runPages;
    for (int r : pageRuns) ++runPages[r];
    std::vector<long> numbers(pages_.size());
    std::map<int, long> seen;
    for (size_t p = 0; p < pages_.size(); ++p) numbers[p] = ++seen[pageRuns[p]];
    for (const auto& s : specials_) {
      PlacedItem& it = pages_[s.page].items[s.item];
      long n = numbers[s.page], m = runPages[pageRuns[s.page]];
      switch (s.kind) {
        case Special::PageNumber:
          it.value = Value(n);
          it.text = std::to_string(n);
          break;
        case Special::TotalPageCount:
          it.value = Value(m);
          it.text = std::to_string(m);
          break;
        case Special::PageNofM:
          it.text = "Page " + std::to_string(n) + " of " + std::to_string(m);
          it.value = Value(it.text);
          break;
        default:
          break;
      }
    }
  }

  Report& report_;
  Flow& flow_;
  long width_ = 0, height_ = 0, footerHeight_ = 0;
  std::vector<const PreparedSection*> headers_, footers_;
  std::vector<Page> pages_;
  // Per page: whether a band that resets the page number began on it, at its top (a document
  // begins with the page) or below (the next page begins one).
  static constexpr unsigned char kRestartHere = 1, kRestartAfter = 2;
  std::vector<unsigned char> restarts_;
  bool restart_ = false;  // the band being placed resets the page number where it begins
  bool open_ = false;
  bool full_ = false;  // kMaxPages reached
  bool overflowed_ = false;  // a piece taller than a page was drawn past the body
  bool noRoomTraced_ = false;  // the page header and footer leave no room (traced once a job)
  std::set<std::string> cutTraced_;  // the page headers and footers cut to leave the body its room
  long y_ = 0, bodyTop_ = 0;
  size_t bodyFirst_ = 0;  // the first item of the body of the page open now
  bool hasPageTotals_ = false;
  std::vector<Landed> landed_;  // the lines placed, in order, each with the page it counts on
  long placingRow_ = -1;       // the row of the line being placed (-1: none, or no page totals)
  std::vector<SpecialAt> specials_;
  std::set<const Section*> pageBands_;       // the body bands on the page open now
  std::vector<std::vector<PageHeading>> headings_;  // per page: its page headers that print over certain bands
  bool keeping_ = false;                           // some band keeps with another or holds a kept group
  std::vector<Chained> chain_;                     // the bands kept together placed last
  Checkpoint start_;                               // before the chain's first band
  bool retried_ = false;                           // the chain was placed again once
  bool moved_ = false;                             // ... on a page of its own, having begun at origin_
  Checkpoint origin_;
  size_t placing_ = kNoPage;                       // the band of the chain being placed
  std::map<int, std::pair<size_t, size_t>> keepPages_;  // per kept group of the chain: first, last page
};

}  // namespace

std::string LeadingLines(const PlacedItem& it, long room) {
  const TextLines lines(it);
  return lines.join(0, LinesAbove(it, lines, 0, room));
}

std::vector<std::string> CutBlock(Block& b, long at) {
  std::vector<std::string> names;
  auto cut = [&](const PlacedItem& it) {
    if (Shows(it) && std::find(names.begin(), names.end(), it.name) == names.end()) names.push_back(it.name);
  };
  // Each item's place among those kept (or none), for the texts that wait for page numbers.
  constexpr size_t kOut = static_cast<size_t>(-1);
  std::vector<size_t> kept(b.items.size(), kOut);
  std::vector<PlacedItem> items;
  for (size_t i = 0; i < b.items.size(); ++i) {
    PlacedItem& it = b.items[i];
    const long top = std::min(it.y, it.y + it.h), bottom = std::max(it.y, it.y + it.h);
    if (bottom > at) {
      if (top >= at) {
        cut(it);
        continue;
      }
      switch (it.kind) {
        case PlacedItem::Kind::Text: {
          if (it.h <= 0) {
            cut(it);
            continue;
          }
          std::string lines = it.text.empty() ? std::string() : LeadingLines(it, at - it.y);
          if (lines != it.text) cut(it);
          if (lines.empty() && !it.text.empty()) continue;
          it.text = std::move(lines);
          it.h = at - it.y;
          break;
        }
        case PlacedItem::Kind::Line: {  // the part of the line above the cut
          cut(it);
          const double share = static_cast<double>(at - it.y) / static_cast<double>(it.h);
          const long across = std::lround(static_cast<double>(it.w) * share);
          if (it.h > 0) {
            it.w = across;
            it.h = at - it.y;
          } else {
            it.x += across;
            it.w -= across;
            it.h = it.y + it.h - at;
            it.y = at;
          }
          break;
        }
        case PlacedItem::Kind::Box:
          cut(it);
          it.y = top;
          it.h = at - top;
          break;
        default:  // a picture or a bar code is never drawn in part
          cut(it);
          continue;
      }
    }
    kept[i] = items.size();
    items.push_back(std::move(it));
  }
  std::vector<std::pair<size_t, Special>> specials;
  for (const auto& [idx, sp] : b.specials)
    if (idx < kept.size() && kept[idx] != kOut) specials.emplace_back(kept[idx], sp);
  b.items = std::move(items);
  b.specials = std::move(specials);
  b.height = std::min(b.height, at);
  std::vector<Continued> continued;
  for (Continued& c : b.continued)
    if (c.top < at) {
      c.after = std::min(c.after, at);
      c.bottom = std::min(c.bottom, at);
      continued.push_back(std::move(c));
    }
  b.continued = std::move(continued);
  if (b.holdFrom >= at) b.holdFrom = -1;
  return names;
}

std::shared_ptr<const Document> Paginate(Report& report, Flow& flow) { return Paginator(report, flow).run(); }

}  // namespace qz::report
