// Laying a report's bands out: the bands evaluated row by row on the bound rows (binding.h),
// groups and running totals in print order, objects that grow, blocks of rows (fields whose lines
// stand side by side as rows), subreports inside their bands. The page flow (page_flow.cpp) puts
// the blocks onto pages.
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "base/convert.h"
#include "base/dates.h"
#include "base/error.h"
#include "base/encoding.h"
#include "base/text.h"
#include "base/trace.h"
#include "report/binding.h"
#include "report/fit.h"
#include "report/fonts.h"
#include "report/formula.h"
#include "report/flow.h"
#include "report/internal.h"
#include "report/isolation.h"

namespace qz::report {

namespace {

// The narrowest bar a label printer of 203 dots per inch prints so that a scanner reads it back:
// two dots, in twips.
constexpr double kNarrowestBar = 2.0 * 1440 / 203;
// Bytes of the text of one object (a field, a text): far beyond what a page can show.
constexpr size_t kMaxItemText = 65536;
// The block fields of a band through formulas (a tidied bill number over a party's bills) hold
// their entries as texts far longer than one object's, bounded as a block is, by what the page
// bound holds: kMaxPages pages of 50 rows (a line of 12-point type a row, on A4) hold a million
// entries. Their formulas handle the texts within a budget of kMaxBlockText bytes in all, a list
// counted each time a formula takes or gives it: a list of 300,000 bills of 30 bytes through a
// Replace, where a real one holds a few thousand. So a layout that multiplies a text (nested
// Replace calls) or holds copies of it at every level of a deep formula keeps the memory.
constexpr size_t kMaxBlockEntries = 1'000'000;
constexpr size_t kMaxBlockText = 32 * 1024 * 1024;

struct SpecialName {
  const char* name;
  Special kind;
};
constexpr SpecialName kSpecials[] = {
    {"PageNumber", Special::PageNumber},     {"TotalPageCount", Special::TotalPageCount},
    {"PageNofM", Special::PageNofM},         {"PrintDate", Special::PrintDate},
    {"PrintTime", Special::PrintTime},       {"RecordNumber", Special::RecordNumber},
    {"GroupNumber", Special::GroupNumber},   {"ReportTitle", Special::ReportTitle}};

Special SpecialOf(std::string_view source) {
  std::string s = Trim(source);
  for (const auto& e : kSpecials)
    if (EqualsNoCase(s, e.name)) return e.kind;
  return Special::None;
}

// A value as a field prints it: Null and Empty empty (CStr throws only for Null).
std::string Display(const Value& v, const std::string& mask) {
  if (v.isMissing()) return "";
  return mask.empty() ? CStr(v) : Format(v, mask);
}

}  // namespace

QFont MakeFont(const FontSpec& f) {
  QFont q(QString::fromStdString(f.family));
  q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * 20))));  // points to twips
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  return q;
}

// Whether a laid-out band prints anything: a text, a bar code or a picture (lines and boxes are
// its frame, not its content).
bool PrintsSomething(const Block& b) {
  for (const PlacedItem& it : b.items)
    if (it.kind != PlacedItem::Kind::Line && it.kind != PlacedItem::Kind::Box && !it.text.empty())
      return true;
  return false;
}

Flow::Flow(Report& report, std::string folder, std::string title, long bodyWidth,
           std::shared_ptr<int> blocks, std::shared_ptr<FigureFit> figures)
    : report_(report), ev_(report), folder_(std::move(folder)), title_(std::move(title)),
      blocks_(blocks ? std::move(blocks) : std::make_shared<int>(0)),
      figures_(figures ? std::move(figures) : std::make_shared<FigureFit>()), bodyWidth_(bodyWidth) {
  if (!report.isSubreport()) inside_ = bodyWidth_;
  for (const auto& s : report.sections()) {
    PreparedSection ps;
    ps.section = &s;
    if (!Trim(s.suppressIf).empty())
      ps.suppressIf = ev_.compileQuiet(s.suppressIf, "band " + s.name + " suppress-if");
    for (const std::string& name : Split(s.withBands, " "))
      if (!Trim(name).empty()) ps.withBands.push_back(Trim(name));
    for (const auto& o : s.objects) ps.objects.push_back(prepare(o));
    prepared_.push_back(std::move(ps));
  }
  for (const auto& g : report.groups()) groupExpr_.push_back(ev_.compileQuiet(g.field, "group " + g.field));
  for (size_t i = 0; i < prepared_.size(); ++i) {
    std::vector<int> groups;
    for (const auto& o : prepared_[i].section->objects) {
      if (o.keep.empty()) continue;
      const int g = keepIndex(o.keep);
      if (g == static_cast<int>(keepNames_.size())) {
        keepNames_.push_back(o.keep);
        keepLast_.push_back(i);
      }
      keepLast_[g] = i;
      if (std::find(groups.begin(), groups.end(), g) == groups.end()) groups.push_back(g);
    }
    sectionKeeps_.push_back(std::move(groups));
  }
  allRows_ = BuildRows(report, ev_);
  SortRows(report, ev_, allRows_);
  rows_ = allRows_;
}

bool Flow::shows(const PreparedSection& ps) {
  if (ps.suppressIf && ps.suppressIf->eval(ev_).truthy()) return false;
  return !ps.section->suppressBlank || PrintsSomething(render(ps));
}

Prepared Flow::prepare(const ReportObject& o) {
  Prepared p;
  p.obj = &o;
  if (!Trim(o.suppressIf).empty())
    p.suppressIf = ev_.compileQuiet(o.suppressIf, "object " + o.name + " suppress-if");
  switch (o.kind) {
    case ObjectKind::Field:
    case ObjectKind::Barcode:
      p.special = SpecialOf(o.source);
      if (p.special == Special::None) p.formula = ev_.compileQuiet(o.source, "object " + o.name + " " + o.source);
      break;
    case ObjectKind::Text: {
      // literal pieces and {references}; a brace that starts no reference stays literal
      std::string lit;
      size_t i = 0;
      const std::string& s = o.source;
      while (i < s.size()) {
        size_t end = s[i] == '{' ? s.find('}', i) : std::string::npos;
        FormulaRef ref;
        if (end != std::string::npos && ParseRef(std::string_view(s).substr(i, end - i + 1), ref)) {
          p.literals.push_back(lit);
          lit.clear();
          p.refs.push_back(ev_.compileQuiet(s.substr(i, end - i + 1), "object " + o.name));
          i = end + 1;
        } else {
          lit += s[i++];
        }
      }
      p.literals.push_back(lit);
      break;
    }
    case ObjectKind::Picture: {
      QFileInfo fi(QString::fromStdString(o.source));
      if (fi.isRelative() && !folder_.empty())
        fi = QFileInfo(QString::fromStdString(folder_) + "/" + QString::fromStdString(o.source));
      p.picture = fi.filePath().toStdString();
      // Only a regular file of a sane size is ever read (a FIFO would block the job), and only
      // a picture that can be read whole is drawn: any other is left out here, traced once.
      if (std::string problem = PictureProblem(p.picture); !problem.empty()) {
        Trace("Report picture " + o.name + " \"" + p.picture + "\": " + problem +
              "; it is left out.");
        p.picture.clear();
      }
      break;
    }
    case ObjectKind::Subreport:
      for (const auto& l : o.links) p.linkValues.emplace_back(0, ev_.compileQuiet(l.value, "subreport link " + l.value));
      break;
    default:
      break;
  }
  return p;
}

void Flow::widenBarcode(PlacedItem& it, const ReportObject& o) {
  if (it.text.empty()) return;
  long modules = 0;
  for (int m : Code128Widths(it.text)) modules += m;
  if (modules <= 0 || it.w >= kNarrowestBar * modules) return;
  const long label = bodyWidth_ - 2 * std::max(0L, o.left);
  if (label > it.w) it.w = label;
  if (it.w >= kNarrowestBar * modules || !narrowTraced_.insert(&o).second) return;
  Trace("Report bar code " + o.name + ": \"" + it.text + "\" needs " +
        std::to_string(static_cast<long>(std::ceil(kNarrowestBar * modules))) +
        " twips for bars two dots wide at 203 dots per inch; its label gives " +
        std::to_string(it.w) + ", so a label printer may print it unreadable.");
}

void Flow::cutText(PlacedItem& it, const ReportObject& o) {
  const size_t cut = Utf8Cut(it.text, kMaxItemText);
  if (cutTraced_.insert(&o).second)
    Trace("Report object " + o.name + ": a text of " + std::to_string(it.text.size()) +
          " characters is cut to " + std::to_string(cut) + ".");
  it.text.resize(cut);
}

void Flow::cutEntries(PlacedItem& it, const ReportObject& o) {
  if (it.text.size() <= kMaxItemText) return;
  const std::string_view text = it.text;
  // The entries, each with the line break after it kept as it stands.
  auto each = [&](auto&& take) {
    for (size_t at = 0;;) {
      const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
      take(text.substr(at, end - at), end);
      if (end == text.size()) return;
      at = end + 1;
    }
  };
  size_t longest = 0;
  each([&](std::string_view entry, size_t) { longest = std::max(longest, entry.size()); });
  if (longest <= kMaxItemText) return;
  std::string kept;
  kept.reserve(text.size());
  size_t longestCut = 0;  // what the longest entry keeps
  each([&](std::string_view entry, size_t end) {
    const size_t cut = Utf8Cut(entry, kMaxItemText);
    if (entry.size() == longest) longestCut = cut;
    kept.append(entry.substr(0, cut));
    if (end < text.size()) kept += text[end];
  });
  if (cutTraced_.insert(&o).second)
    Trace("Report object " + o.name + ": an entry of " + std::to_string(longest) + " bytes is cut to " +
          std::to_string(longestCut) + "; every entry of its block prints.");
  it.text = std::move(kept);
}

void Flow::keepInside(PlacedItem& it, const ReportObject& o, long left) {
  if (inside_ == kNoEdge) return;
  const long from = std::min(o.left, o.left + o.width), to = std::max(o.left, o.left + o.width);
  if (to <= inside_) return;
  long start = inside_ - (to - from);
  if (start < 0) {  // wider than the room: narrowed to it
    start = 0;
    it.w = o.width < 0 ? -std::max(0L, inside_) : std::max(0L, inside_);
  }
  it.x = left + start - std::min(0L, it.w);
  if (std::find(movedInside_->begin(), movedInside_->end(), o.name) == movedInside_->end())
    movedInside_->push_back(o.name.empty() ? "(unnamed)" : o.name);
}

long TextHeight(const PlacedItem& it, const std::string& text) {
  QFontMetricsF fm(MakeFont(it.font));
  QRectF r = fm.boundingRect(QRectF(0, 0, std::max<long>(it.w, 1), 1e7),
                             (it.wrap ? Qt::TextWordWrap : 0) | Qt::AlignLeft, QString::fromStdString(text));
  return static_cast<long>(std::ceil(r.height()));
}

long TextHeight(const PlacedItem& it) { return TextHeight(it, it.text); }

namespace {

// The bound a band's block fields through formulas pass.
enum class BlockBound { Text, Entries };

// Block fields past a bound of their entries: the report is not made, as one past the page bound
// is not, rather than printing a list cut to look whole.
[[noreturn]] void RefuseBlock(const ReportObject& o, BlockBound bound) {
  const std::string what =
      "Report object " + o.name + ": the " +
      (bound == BlockBound::Text ? "texts of its band's blocks through formulas pass " + std::to_string(kMaxBlockText) + " bytes"
                                 : "entries of its band's blocks through formulas pass " + std::to_string(kMaxBlockEntries)) +
      ", the most they may hold; the report is not made";
  Trace(what + ".");
  throw Error(ErrorKind::ReportEngine, what);
}

// Whether a block field holds the entries of one field of a table as they are stored: its
// entries are then bounded by the pages alone (only a formula can multiply a text).
bool HoldsStoredEntries(const ReportObject& o) {
  FormulaRef ref;
  return ParseRef(Trim(o.source), ref) && ref.kind == FormulaRef::Kind::Field;
}

// A formula of a block field on the current row, its texts and those of the formula fields it
// refers to counted in the band's `budget`.
Value BlockValue(Evaluator& ev, const Formula& f, const ReportObject& o, TextBudget& budget) {
  Value v = ev.evalWithin(f, budget);
  if (budget.passed) RefuseBlock(o, BlockBound::Text);
  return v;
}

// The entries of a block field's text as its rows print them: a line each, trailing empty lines
// left out (LayOutBlockRows); "\r\n" ends one line.
size_t EntriesOf(std::string_view text) {
  const size_t end = text.find_last_not_of("\r\n");
  if (end == std::string_view::npos) return 0;
  size_t n = 1;
  for (size_t i = 0; i < end; ++i)
    if (text[i] == '\n' || (text[i] == '\r' && text[i + 1] != '\n')) ++n;
  return n;
}

// A field of a block of rows, evaluated on the band's row: its item (text, font, box) and the
// top and bottom of its object in the band.
struct BlockPart {
  PlacedItem item;
  long top = 0, bottom = 0;
  std::string format;  // the object's mask: its lines are figures
  bool field = false;  // a field's (its lines are shown whole), not a text object's
};

// The lines of a block's field. Where the field has a mask its lines are figures: a line that
// reads as a number is that number, printed with the mask, and stays a number for the exports;
// any other line (a balance with "Dr.") prints as it stands.
std::vector<std::pair<std::string, Value>> BlockLines(const BlockPart& part) {
  std::vector<std::pair<std::string, Value>> lines;
  for (std::string& line : Split(part.item.text, "\n")) {
    Value v(line);
    if (!part.format.empty())
      if (const std::optional<double> d = TryCDbl(v)) {
        v = Value(*d);
        line = Format(v, part.format);
      }
    lines.emplace_back(std::move(line), std::move(v));
  }
  while (!lines.empty() && lines.back().first.empty()) lines.pop_back();
  return lines;
}

// The fields of one block of a band, as they print on the band's row.
struct BlockFields {
  std::string name;
  int id = 0;
  std::vector<BlockPart> parts;
  // The boxes of its fields suppressed on the row (top, bottom, left, right): the block stands
  // across their columns all the same, and one none of whose fields prints is a listing without
  // rows, which gives back their room.
  std::vector<std::array<long, 4>> suppressed;
};

// Where a block's rows lie in its band: from the top of its highest field to the bottom of its
// lowest, and how much taller than that its rows are.
struct BlockExtent {
  long top = 0, bottom = 0, growth = 0;
};

// Lays out the rows of a block into `out`: line k of every part on row k, each line in its own
// part's box (a field's line fitted to it by `fit`, internal.h, inside the body's edges `lo` and
// `hi`) and wrapping there when the part
// wraps, every item of a row with the row's top and height (the tallest line of the row). Rows stack from the top of the highest part; the last row
// takes what the parts' boxes leave below the rows, so that a block of few rows keeps the room
// its boxes give. Trailing rows in which every part is empty are left out (a list ended by a line
// break); a part with fewer lines, or none (Null), leaves its place empty in the rows beyond.
BlockExtent LayOutBlockRows(const std::vector<BlockPart>& parts, FigureFit& fit, long lo, long hi,
                            std::vector<PlacedItem>& out) {
  BlockExtent e{parts.front().top, parts.front().bottom, 0};
  size_t rows = 0;
  for (const BlockPart& part : parts) {
    e.top = std::min(e.top, part.top);
    e.bottom = std::max(e.bottom, part.bottom);
  }
  // Each row's item is made from its part's item without the part's text and value (the whole
  // list): a copy of them per row would cost the list's length on every row.
  std::vector<PlacedItem> shapes;
  shapes.reserve(parts.size());
  for (const BlockPart& part : parts) {
    PlacedItem shape = part.item;
    shape.text.clear();
    shape.text.shrink_to_fit();
    shape.value = Value(std::string());
    shapes.push_back(std::move(shape));
  }
  // The rows' items, part by part, each line fitted to its box before the rows are measured.
  std::vector<std::vector<PlacedItem>> items(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    for (auto& [text, value] : BlockLines(parts[i])) {
      PlacedItem row = shapes[i];
      row.text = std::move(text);
      row.value = std::move(value);
      if (parts[i].field) fit(row, lo, hi);
      items[i].push_back(std::move(row));
    }
    rows = std::max(rows, items[i].size());
  }
  std::vector<long> heights(rows, 0);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (items[i].empty()) continue;
    PlacedItem probe = shapes[i];
    probe.text = " ";
    const long one = TextHeight(probe);
    for (size_t k = 0; k < items[i].size(); ++k) {
      const PlacedItem& row = items[i][k];
      long h = one;
      // Only a line wider than its box, or one the fit broke, can take more than one line's height.
      if (HasSoftBreak(row.text) ||
          (row.wrap && QFontMetricsF(MakeFont(row.font)).horizontalAdvance(QString::fromStdString(row.text)) > row.w - 1))
        h = std::max(one, TextHeight(row));
      heights[k] = std::max(heights[k], h);
    }
  }
  const long room = e.bottom - e.top;
  long y = e.top;
  out.reserve(out.size() + rows * parts.size());
  for (size_t k = 0; k < rows; ++k) {
    if (k + 1 == rows && y + heights[k] < e.top + room) heights[k] = e.top + room - y;
    for (size_t i = 0; i < parts.size(); ++i) {
      PlacedItem row = k < items[i].size() ? std::move(items[i][k]) : shapes[i];
      row.y = y;
      row.h = heights[k];
      row.blockRow = static_cast<int>(k);
      row.list = row.block;
      row.part = PlacedItem::Part::Row;
      row.listRow = static_cast<int>(k);
      out.push_back(std::move(row));
    }
    y += heights[k];
  }
  e.growth = std::max(0L, y - e.top - room);
  return e;
}
}  // namespace

Block Flow::render(const PreparedSection& ps, long maxGrowth, std::vector<std::string>* cut) {
  // An object that may not grow as far as it would: its name for `cut`, once.
  auto cutShort = [&](const std::string& name) {
    if (cut && std::find(cut->begin(), cut->end(), name) == cut->end()) cut->push_back(name);
  };
  Block b;
  const Section& s = *ps.section;
  b.height = s.height;
  b.keepTogether = s.keepTogether;
  b.band = &s;
  long left = report_.isSubreport() ? 0 : report_.leftMargin();
  // The page's body, which a field's box widened to hold one character keeps inside.
  const long bodyLeft = report_.isSubreport() ? bodyLeft_ : left;
  const long bodyRight = inside_ == kNoEdge ? std::numeric_limits<long>::max() : left + inside_;
  // Each object with the items it placed, its column (from its left edge to its right) and how
  // much it grew; a listing without rows (a block, a subreport) shrinks away, and with it the
  // room the layout leaves above it (below what stands above it in its column, or the band's top).
  // An object moves down by the "move + growth" of the objects right above it in its column: of
  // those that end at or above its top and that it overlaps across, the lowest over each part of
  // its width (what stands higher behind them moved them already). So stacked growths add up, a
  // listing beside another runs on at its own pace, an object under two columns moves by the
  // larger of theirs, and what stands under a listing without rows moves up by its room; objects
  // set on one line stay on one line. A subreport moves with its section while its own rows stay
  // where it laid them out. A block's total is the exception: it stays under its own block's last
  // row, whatever the listing beside the block holds. The band reaches down to its lowest object,
  // moved and grown: an object drawn below the band's height grows the band.
  struct Placed {
    long top, bottom, growth = 0;
    long left, right;            // its column
    size_t first, last;          // its items in b.items
    std::optional<size_t> sub;   // its subreport's block in subBlocks
    std::optional<size_t> totalOf;  // a block's total: the block's place in `blocks`
    bool gone = false;           // a heading or total of a block without rows: left out with it
    bool empty = false;          // a listing without rows
    bool listing = false;        // a block's rows or a subreport
  };
  // The column of an object: a line of no width still stands in one.
  auto column = [](long x, long w) { return std::pair{std::min(x, x + w), std::max({x, x + w, x + 1})}; };
  std::vector<Placed> placed;
  std::vector<Block> subBlocks;
  // The blocks of rows of the band, in the order their first object comes; each printing of a
  // block takes an id of its own in the document.
  std::vector<BlockFields> blocks;
  auto blockNamed = [&](const std::string& name) -> BlockFields& {
    for (BlockFields& f : blocks)
      if (EqualsNoCase(f.name, name)) return f;
    blocks.push_back(BlockFields{name, ++*blocks_, {}, {}});
    return blocks.back();
  };
  // The texts and the entries of the band's block fields through formulas, in all.
  TextBudget madeText{kMaxBlockText};
  size_t madeEntries = 0;
  for (const auto& p : ps.objects) {
    const ReportObject& o = *p.obj;
    if (o.suppress) continue;
    if (p.suppressIf && p.suppressIf->eval(ev_).truthy()) {
      if (!o.block.empty() && !o.blockHeading && !o.blockTotal &&
          (o.kind == ObjectKind::Text || o.kind == ObjectKind::Field)) {
        const auto [l, r] = column(left + o.left, o.width);
        blockNamed(o.block).suppressed.push_back({o.top, o.top + o.height, l, r});
      }
      continue;
    }
    PlacedItem it;
    it.x = left + o.left;
    it.y = o.top;
    it.w = o.width;
    it.h = o.height;
    keepInside(it, o, left);
    it.font = o.font;
    it.align = o.align;
    it.wrap = o.wrap;
    it.lineWidth = o.lineWidth;
    it.band = static_cast<int>(s.kind);
    it.name = o.name;
    // A block's field holds its entries, one a line: where a formula makes them, its texts are
    // bounded as the block's entries are, not as one object's text.
    const bool blockField = !o.block.empty() && !o.blockHeading && !o.blockTotal &&
                            (o.kind == ObjectKind::Text || o.kind == ObjectKind::Field);
    const bool throughFormula = blockField && !HoldsStoredEntries(o);
    auto value = [&](const Formula& f) {
      return throughFormula ? BlockValue(ev_, f, o, madeText) : f.eval(ev_);
    };
    Special special = Special::None;
    switch (o.kind) {
      case ObjectKind::Text: {
        it.kind = PlacedItem::Kind::Text;
        // A value among other texts goes in isolated (isolation.h): it cannot reorder them.
        const bool alone = p.refs.size() == 1 && p.literals[0].empty() && p.literals[1].empty();
        std::string t = p.literals[0];
        for (size_t i = 0; i < p.refs.size(); ++i) {
          if (p.refs[i]) {
            const std::string shown = Display(value(*p.refs[i]), "");
            t += alone ? shown : IsolatedPart(shown);
          }
          t += p.literals[i + 1];
          if (throughFormula && t.size() > madeText.left()) RefuseBlock(o, BlockBound::Text);
        }
        it.text = std::move(t);
        break;
      }
      case ObjectKind::Field:
      case ObjectKind::Barcode: {
        it.kind = o.kind == ObjectKind::Field ? PlacedItem::Kind::Text : PlacedItem::Kind::Barcode;
        special = p.special;
        if (special == Special::RecordNumber) {
          it.value = Value(ev_.recordNumber);
          special = Special::None;
        } else if (special == Special::GroupNumber) {
          it.value = Value(ev_.groupNumber);
          special = Special::None;
        } else if (special == Special::ReportTitle) {
          it.value = Value(title_);
          special = Special::None;
        } else if (special == Special::PrintDate) {
          it.value = Value::date(Today());
          special = Special::None;
        } else if (special == Special::PrintTime) {
          double now = Now();
          it.value = Value(Format(Value::date(now - std::floor(now)), o.format.empty() ? "hh:nn:ss" : o.format));
          special = Special::None;
        } else if (p.formula) {
          it.value = value(*p.formula);
        }
        if (special == Special::None) {
          it.text = Display(it.value, o.format);
          if (o.suppressIfZero && it.value.isNumber() && it.value.numberOr(0) == 0) it.text.clear();
        }
        if (o.kind == ObjectKind::Barcode) widenBarcode(it, o);
        break;
      }
      case ObjectKind::Line:
        it.kind = PlacedItem::Kind::Line;
        break;
      case ObjectKind::Box:
        it.kind = PlacedItem::Kind::Box;
        break;
      case ObjectKind::Picture:
        it.kind = PlacedItem::Kind::Picture;
        it.text = p.picture;
        break;
      case ObjectKind::Subreport: {
        const auto [from, to] = column(it.x, it.w);
        std::optional<Block> shown =
            renderSubreport(p, inside_ == kNoEdge ? kNoEdge : inside_ - (it.x - left), bodyLeft - it.x);
        if (!shown) {  // no rows: the subreport and the room of its box go
          placed.push_back({o.top, o.top + std::max(0L, o.height), 0, from, to, 0, 0, {}, {}, false, true});
          continue;
        }
        Block sb = std::move(*shown);
        if (sb.height - o.height > maxGrowth) {
          for (const std::string& name : CutBlock(sb, o.height + maxGrowth)) cutShort(name);
          sb.height = o.height + maxGrowth;
        }
        for (auto& si : sb.items) {
          si.x += it.x;
          si.y += o.top;
        }
        for (auto& c : sb.continued) {
          for (auto& h : c.heading) h.x += it.x;
          c.top += o.top;
          c.after += o.top;
          c.bottom += o.top;
        }
        placed.push_back({o.top, o.top + o.height, std::max<long>(0, sb.height - o.height), from, to, 0, 0,
                          subBlocks.size(), {}, false, false, true});
        subBlocks.push_back(std::move(sb));
        continue;
      }
    }
    // A block's field holds its entries, one a line: its rows are bounded by the pages, each entry
    // by the bound on one text.
    const bool entries = blockField && it.kind == PlacedItem::Kind::Text && special == Special::None;
    if (entries && throughFormula) {
      if (!madeText.spend(it.text.size())) RefuseBlock(o, BlockBound::Text);
      if ((madeEntries += EntriesOf(it.text)) > kMaxBlockEntries) RefuseBlock(o, BlockBound::Entries);
    }
    if (entries) cutEntries(it, o);
    else if (it.text.size() > kMaxItemText && it.kind != PlacedItem::Kind::Picture) cutText(it, o);
    // Each line of a text ends the directional embeddings it opened (isolation.h): an override
    // at the end of one line of an address does not reverse the next. Its control characters
    // are set as the exports hold them (PrintedText), before anything measures or paints it.
    if (it.kind == PlacedItem::Kind::Text) it.text = ClosedLines(PrintedText(UnifyLineBreaks(it.text)));
    // Until the band's printing is marked (marksFor) a kept group is its index in the layout's
    // list, negative; page headers and footers keep nothing (they print on every page).
    if (!o.keep.empty() && s.kind != SectionKind::PageHeader && s.kind != SectionKind::PageFooter)
      it.keep = -(keepIndex(o.keep) + 1);
    // A field of a block prints its lines as the block's rows, laid out once the band's every
    // field is known; a heading or a total prints as it is, marked as its block's.
    if (!o.block.empty() && it.kind == PlacedItem::Kind::Text && special == Special::None) {
      BlockFields& block = blockNamed(o.block);
      if (o.blockTotal) {
        it.list = block.id;
        it.part = PlacedItem::Part::Total;
      } else if (o.blockHeading) {
        it.block = block.id;
        it.blockRow = -1;
        it.list = block.id;
        it.part = PlacedItem::Part::Heading;
      } else {
        it.block = block.id;
        block.parts.push_back(BlockPart{std::move(it), o.top, o.top + o.height, o.format, o.kind == ObjectKind::Field});
        continue;
      }
    }
    // A field's text is shown whole (internal.h); a text object's is set as it stands.
    const std::pair<long, long> box{it.x, it.w};  // its column, as the layout places it
    if (o.kind == ObjectKind::Field && special == Special::None) (*figures_)(it, bodyLeft, bodyRight);
    long growth = 0;
    // A text the fit broke onto further lines grows as a growing object does, so that its row
    // holds every line of it.
    const bool broken = it.kind == PlacedItem::Kind::Text && HasSoftBreak(it.text);
    if (it.kind == PlacedItem::Kind::Text && (o.canGrow || broken) && !it.text.empty() &&
        (o.wrap || broken || it.text.find('\n') != std::string::npos)) {
      long need = TextHeight(it);
      if (need > it.h) {
        growth = std::min(need - it.h, maxGrowth);
        if (growth < need - it.h) {  // the lines that fit the room it may take
          it.h += growth;
          it.text = LeadingLines(it, it.h);
          cutShort(it.name);
        } else {
          it.h = need;
        }
      }
    }
    if (special != Special::None) b.specials.emplace_back(b.items.size(), special);
    std::optional<size_t> totalOf;
    if (it.part == PlacedItem::Part::Total && it.list && !o.block.empty())
      totalOf = static_cast<size_t>(&blockNamed(o.block) - blocks.data());
    const auto [from, to] = column(box.first, box.second);
    placed.push_back({o.top, o.top + o.height, growth, from, to, b.items.size(), b.items.size() + 1, {}, totalOf});
    b.items.push_back(std::move(it));
  }
  // What the block fields' formulas kept is given back before their rows are laid out: those
  // texts may be that long.
  ev_.releaseBudgeted();
  // The rows of the blocks, each block moving what lies below it by its growth as one object. A
  // block that prints no row (its fields hold no line, or none prints on this row) goes with its
  // headings and its total, a listing without rows from the top of the highest of them to the
  // bottom of the lowest.
  std::vector<std::optional<size_t>> blockPlaced(blocks.size());
  for (size_t k = 0; k < blocks.size(); ++k) {
    const BlockFields& block = blocks[k];
    const size_t first = b.items.size();
    long top = std::numeric_limits<long>::max(), bottom = std::numeric_limits<long>::min();
    long from = top, to = bottom;
    auto add = [&](long t, long bt, long l, long r) {
      top = std::min(top, t);
      bottom = std::max(bottom, bt);
      from = std::min(from, l);
      to = std::max(to, r);
    };
    for (const BlockPart& part : block.parts) {
      const auto [l, r] = column(part.item.x, part.item.w);
      add(part.top, part.bottom, l, r);
    }
    for (const auto& [t, bt, l, r] : block.suppressed) add(t, bt, l, r);
    if (!block.parts.empty()) {
      BlockExtent e = LayOutBlockRows(block.parts, *figures_, bodyLeft, bodyRight, b.items);
      if (b.items.size() > first) {
        if (e.growth > maxGrowth) {  // the rows below the room it may take are left out
          const long cutAt = e.bottom + maxGrowth;
          for (size_t i = first; i < b.items.size(); ++i)
            if (b.items[i].y + b.items[i].h > cutAt) cutShort(b.items[i].name);
          b.items.erase(std::remove_if(b.items.begin() + static_cast<long>(first), b.items.end(),
                                       [&](const PlacedItem& it) { return it.y + it.h > cutAt; }),
                        b.items.end());
          e.growth = maxGrowth;
        }
        blockPlaced[k] = placed.size();
        placed.push_back({e.top, e.bottom, e.growth, from, to, first, b.items.size(), {}, {}, false, false, true});
        continue;
      }
    }
    for (Placed& pl : placed)
      if (!pl.sub && pl.last > pl.first && b.items[pl.first].list == block.id) {
        pl.gone = true;
        add(pl.top, pl.bottom, pl.left, pl.right);
      }
    if (top <= bottom) placed.push_back({top, bottom, 0, from, to, first, first, {}, {}, false, true});
  }
  // A listing without rows gives back its room from the bottom of what stands above it.
  for (Placed& pl : placed) {
    if (!pl.empty) continue;
    long up = 0;
    for (const Placed& a : placed)
      if (!a.gone && !a.empty && a.bottom <= pl.top && a.left < pl.right && pl.left < a.right) up = std::max(up, a.bottom);
    pl.top = std::min(pl.top, up);
    pl.growth = pl.top - pl.bottom;
  }
  // The subreports' items after the band's own.
  for (Placed& pl : placed) {
    if (!pl.sub) continue;
    pl.first = b.items.size();
    for (auto& si : subBlocks[*pl.sub].items) b.items.push_back(std::move(si));
    pl.last = b.items.size();
  }
  std::vector<size_t> order(placed.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t c) {
    return placed[a].top != placed[c].top ? placed[a].top < placed[c].top
                                          : placed[a].bottom < placed[c].bottom;
  });
  std::vector<long> moved(placed.size(), 0);
  std::vector<char> driven(placed.size(), 0);  // moved as far as it is by a listing above it
  // The lowest bottom of the band's objects as laid out and as they end now: the band's blank
  // foot (the room its height leaves under its lowest object) stays below the lowest of them, so
  // that a column that grows into the room beside a longer one, or a listing that shrinks away
  // beside a shorter one, leaves no blank under both.
  constexpr long kNone = std::numeric_limits<long>::min();
  long lowest = kNone, reach = kNone;
  for (size_t k = 0; k < order.size(); ++k) {
    const Placed& o = placed[order[k]];
    if (o.gone) continue;
    // A total under its block leaves out what stands beside the block: the block's own move and
    // growth, and what is stacked between the block and the total, move it.
    const size_t none = placed.size();
    const size_t own = o.totalOf && blockPlaced[*o.totalOf] ? *blockPlaced[*o.totalOf] : none;
    const bool under = own != none && placed[own].bottom <= o.top;
    std::vector<size_t> above;
    for (size_t j = 0; j < k; ++j) {
      const Placed& a = placed[order[j]];
      if (a.gone || a.bottom > o.top || a.left >= o.right || o.left >= a.right) continue;
      if (under && order[j] != own && a.top < placed[own].bottom) continue;
      above.push_back(order[j]);
    }
    std::stable_sort(above.begin(), above.end(), [&](size_t a, size_t c) { return placed[a].bottom > placed[c].bottom; });
    // The parts of its width with nothing found above them yet.
    std::vector<std::pair<long, long>> open{{o.left, o.right}};
    std::optional<long> by;
    bool byListing = false;  // the furthest move comes of a listing
    for (size_t j = 0; j < above.size() && !open.empty();) {
      size_t end = j;  // the objects ending as low as this one
      while (end < above.size() && placed[above[end]].bottom == placed[above[j]].bottom) ++end;
      for (size_t q = j; q < end; ++q) {
        const Placed& a = placed[above[q]];
        if (!std::any_of(open.begin(), open.end(), [&](const auto& r) { return a.left < r.second && r.first < a.right; }))
          continue;
        const long m = moved[above[q]] + a.growth;
        const bool listing = a.listing || a.empty || driven[above[q]];
        if (!by || m > *by || (m == *by && !listing)) byListing = listing;
        by = std::max(by.value_or(kNone), m);
      }
      for (size_t q = j; q < end; ++q) {
        const Placed& a = placed[above[q]];
        std::vector<std::pair<long, long>> rest;
        for (const auto& [l, r] : open) {
          if (a.left > l) rest.emplace_back(l, std::min(r, a.left));
          if (a.right < r) rest.emplace_back(std::max(l, a.right), r);
        }
        open = std::move(rest);
      }
      j = end;
    }
    // A part of its width under nothing stays where the layout puts it.
    moved[order[k]] = !by ? 0 : open.empty() ? *by : std::max(*by, 0L);
    driven[order[k]] = by && moved[order[k]] == *by && byListing;
    // Objects the layout sets on one line (level tops: a caption and its value, two signature
    // lines) stay on one line as far as what grows above them moves them: they move as far as the
    // one of them that moves furthest. A listing moves only what stands under it.
    if (k + 1 < order.size() && placed[order[k + 1]].top == o.top) continue;
    size_t first = k;
    while (first > 0 && placed[order[first - 1]].top == o.top) --first;
    auto levels = [&](size_t q) { return !placed[order[q]].gone && !placed[order[q]].empty && !driven[order[q]]; };
    std::optional<long> line;
    for (size_t q = first; q <= k; ++q)
      if (levels(q)) line = std::max(line.value_or(kNone), moved[order[q]]);
    if (line)
      for (size_t q = first; q <= k; ++q)
        if (levels(q)) moved[order[q]] = *line;
  }
  for (size_t i = 0; i < placed.size(); ++i) {
    if (placed[i].gone) continue;
    const long bottom = std::max(placed[i].top, placed[i].bottom);
    lowest = std::max(lowest, bottom);
    reach = std::max(reach, bottom + moved[i] + placed[i].growth);
  }
  for (size_t i = 0; i < placed.size(); ++i) {
    for (size_t k = placed[i].first; k < placed[i].last; ++k) b.items[k].y += moved[i];
    if (!placed[i].sub) continue;
    for (Continued c : subBlocks[*placed[i].sub].continued) {
      c.top += moved[i];
      c.after += moved[i];
      c.bottom += moved[i];
      b.continued.push_back(std::move(c));
    }
  }
  if (lowest != kNone) b.height = std::max({0L, b.height + reach - lowest, reach});
  // The headings and totals of blocks without rows are left out (they are never special fields).
  if (std::any_of(placed.begin(), placed.end(), [](const Placed& pl) { return pl.gone; })) {
    std::vector<bool> out(b.items.size(), false);
    for (const Placed& pl : placed)
      if (pl.gone)
        for (size_t k = pl.first; k < pl.last; ++k) out[k] = true;
    std::vector<size_t> at(b.items.size());
    std::vector<PlacedItem> items;
    items.reserve(b.items.size());
    for (size_t k = 0; k < b.items.size(); ++k) {
      at[k] = items.size();
      if (!out[k]) items.push_back(std::move(b.items[k]));
    }
    for (auto& [idx, sp] : b.specials) idx = at[idx];
    b.items = std::move(items);
  }
  // A block's headings are printed again over its rows on every further page they run onto.
  for (const BlockFields& block : blocks) {
    Continued c;
    c.list = block.id;
    long top = std::numeric_limits<long>::max(), after = 0, bottom = 0;
    for (const PlacedItem& it : b.items) {
      if (it.list != block.id) continue;
      if (it.part == PlacedItem::Part::Heading) {
        top = std::min(top, it.y);
        after = std::max(after, it.y + it.h);
        c.heading.push_back(it);
      } else if (it.part == PlacedItem::Part::Row) {
        bottom = std::max(bottom, it.y + it.h);
      }
    }
    if (c.heading.empty() || bottom <= after) continue;
    for (PlacedItem& h : c.heading) h.y -= top;
    c.top = top;
    c.after = after;
    c.bottom = bottom;
    c.headingHeight = after - top;
    b.continued.push_back(std::move(c));
  }
  return b;
}

Flow::BandMarks Flow::marksFor(const PreparedSection& ps) {
  using Part = PlacedItem::Part;
  BandMarks m;
  const Section& s = *ps.section;
  const size_t band = static_cast<size_t>(&ps - prepared_.data());
  openKeeps_.resize(keepNames_.size(), 0);
  // A walk that comes back to an earlier band (the next row, the next group, the next document)
  // ends every group; a group ends after the last band that holds it.
  if (lastMarked_ && band <= *lastMarked_) std::fill(openKeeps_.begin(), openKeeps_.end(), 0);
  lastMarked_ = band;
  m.keeps.assign(keepNames_.size(), 0);
  for (size_t g = 0; g < openKeeps_.size(); ++g) {
    if (openKeeps_[g] && keepLast_[g] < band) openKeeps_[g] = 0;
    m.continues = m.continues || openKeeps_[g] != 0;
  }
  for (int g : sectionKeeps_[band]) {
    if (!openKeeps_[g]) openKeeps_[g] = ++*blocks_;
    m.keeps[g] = openKeeps_[g];
    if (keepLast_[g] <= band) openKeeps_[g] = 0;
  }

  // Listings: a band kept with the next heads what follows (a subreport's page header is its
  // heading); one kept with the previous totals the listing before it; the rows are the details
  // bands of a report, every other band of a subreport, and the band a heading waits for.
  const bool subreport = report_.isSubreport();
  if (s.keepWithPrevious) {
    m.list = rowList_ ? rowList_ : headingList_ ? headingList_ : ++*blocks_;
    m.part = Part::Total;
    rowList_ = headingList_ = 0;
  } else if (s.keepWithNext || (subreport && s.kind == SectionKind::PageHeader)) {
    if (!headingList_) headingList_ = ++*blocks_;
    rowList_ = 0;
    m.list = headingList_;
    m.part = Part::Heading;
  } else if (headingList_ || subreport || s.kind == SectionKind::Details) {
    if (headingList_) {
      rowList_ = headingList_;
      headingList_ = 0;
      nextRow_ = 0;
    } else if (!rowList_) {
      rowList_ = ++*blocks_;
      nextRow_ = 0;
    }
    m.list = rowList_;
    m.part = Part::Row;
    m.row = nextRow_++;
  } else {
    rowList_ = 0;  // a band of its own ends the listing before it
  }
  return m;
}

void Flow::applyMarks(Block& b, const BandMarks& m) {
  for (PlacedItem& it : b.items) {
    if (it.keep < 0) it.keep = m.keeps[static_cast<size_t>(-it.keep - 1)];
    if (it.list || m.part == PlacedItem::Part::None) continue;  // a block's or a subreport's own
    it.list = m.list;
    it.part = m.part;
    it.listRow = m.row;
  }
}

std::optional<Block> Flow::renderSubreport(const Prepared& p, long inside, long bodyLeft) {
  const ReportObject& o = *p.obj;
  auto& flow = subs_[&o];
  if (!flow) {
    if (missingSubs_.count(&o)) return Block{};
    Report* sub = nullptr;
    try {
      sub = &report_.openSubreport(o.subreport);
    } catch (const std::exception& e) {
      // traced once; the object shows nothing on every row
      Trace(std::string("Report subreport: ") + e.what() + "; it prints nothing.");
      missingSubs_.insert(&o);
      return Block{};
    }
    flow = std::make_unique<Flow>(*sub, folder_, title_, o.width, blocks_, figures_);
    flow->setLinkFields(o.links);
    flow->movedInside_ = movedInside_;
  }
  flow->inside_ = inside;
  flow->bodyLeft_ = bodyLeft;
  // The subreport's rows for the container's current row.
  std::vector<std::pair<int, Value>> links;
  for (const auto& [col, f] : p.linkValues) links.emplace_back(col, f ? f->eval(ev_) : Value::null());
  flow->filterRows(links);
  // A subreport of tables is a listing: without rows it prints nothing. One without tables prints
  // its bands as they stand (a note, a title).
  if (flow->rows().empty() && flow->report_.tableCount() > 0) return std::nullopt;
  return flow->renderAll();
}

void Append(Block& to, Block&& from) {
  for (auto& [idx, sp] : from.specials) to.specials.emplace_back(idx + to.items.size(), sp);
  for (auto& it : from.items) {
    it.y += to.height;
    to.items.push_back(std::move(it));
  }
  for (auto& c : from.continued) {
    c.top += to.height;
    c.after += to.height;
    c.bottom += to.height;
    to.continued.push_back(std::move(c));
  }
  to.height += from.height;
}

long BandHeight(const Section& s) {
  long height = s.height;
  for (const ReportObject& o : s.objects)
    if (!o.suppress) height = std::max({height, o.top, o.top + o.height});
  return height;
}

// The lowest bottom of a block's items (0 when it has none): below it the block is blank.
long ContentBottom(const Block& b) {
  long bottom = 0;
  for (const auto& it : b.items) bottom = std::max(bottom, it.y + it.h);
  return bottom;
}

Block Flow::renderAll() {
  Block all;
  all.keepTogether = false;
  // Each printing of a subreport is listings of its own.
  std::fill(openKeeps_.begin(), openKeeps_.end(), 0);
  lastMarked_.reset();
  headingList_ = rowList_ = nextRow_ = 0;
  auto marked = [&](const PreparedSection& ps) {
    Block b = render(ps);
    applyMarks(b, marksFor(ps));
    return b;
  };
  // The page header of a subreport is its heading: printed after its report header and again at
  // the top of every further page the subreport runs onto.
  bool headed = false;
  Continued run;
  auto heading = [&] {
    headed = true;
    Block h;
    for (const auto& ps : prepared_)
      if (ps.section->kind == SectionKind::PageHeader && !ps.section->suppress && shows(ps))
        Append(h, marked(ps));
    if (h.items.empty()) return;
    run.top = all.height;
    run.after = all.height + h.height;
    run.headingHeight = h.height;
    run.heading = h.items;
    Append(all, std::move(h));
  };
  WalkBands(
      *this,
      [&](const PreparedSection& ps, long) {
        if (!headed && ps.section->kind != SectionKind::ReportHeader) heading();
        Append(all, marked(ps));
      },
      [&](size_t) { ev_.addRow([](const RunningTotal&) { return true; }); });
  if (!headed) heading();
  if (run.headingHeight > 0) {
    run.bottom = ContentBottom(all);
    all.continued.push_back(std::move(run));
  }
  return all;
}

std::string UnifyLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A stored LINE or PARAGRAPH SEPARATOR ends a line as '\n' does: the line separator inside
    // an item's text is the fit's soft break alone (internal.h).
    if (text.substr(i, 2) == "\xE2\x80" && i + 2 < text.size() && (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
      out += '\n';
      i += 2;
      continue;
    }
    if (text[i] != '\r') {
      out += text[i];
      continue;
    }
    out += '\n';
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

int LineCount(std::string_view text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

std::shared_ptr<const Document> Engine::Layout(Report& report) {
  EnsureGuiApplication();
  PrepareFonts(report);
  std::string folder;
  if (!report.path().empty()) folder = QFileInfo(QString::fromStdString(report.path())).absolutePath().toStdString();
  long width = report.paperWidth(), length = report.paperLength();
  if (report.orientation() == 2) std::swap(width, length);
  // Margins set after the layout was read (the job's page settings, another paper) may leave no
  // body either: such a report is not laid out.
  if (const std::string problem = MarginProblem(report); !problem.empty())
    throw Error(ErrorKind::ReportEngine, "The report's page has " + problem + "; it is not laid out");
  Flow flow(report, folder, report.title(), width - report.leftMargin() - report.rightMargin());
  std::shared_ptr<const Document> doc = Paginate(report, flow);
  if (const auto& moved = flow.movedInside(); !moved.empty())
    Trace("Report page: the page's body is " + std::to_string(width - report.leftMargin() - report.rightMargin()) +
          " twips wide on a paper " + std::to_string(width) + " twips wide, narrower than the layout was drawn for; "
          "moved inside it: " + Join(moved, ", ") + ".");
  TraceCharactersWithoutFont(*doc);
  TraceFit(*doc, folder.empty() ? report.title()
                                : QFileInfo(QString::fromStdString(report.path())).fileName().toStdString());
  return doc;
}

}  // namespace qz::report
