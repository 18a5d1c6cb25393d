// Laying a report out into pages: the bands evaluated row by row on the bound rows (binding.h),
// groups and running totals in print order, objects that grow, subreports inside their bands,
// pagination with the page header and footer on every page, keep-together, page numbers.
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "base/convert.h"
#include "base/dates.h"
#include "base/text.h"
#include "base/trace.h"
#include "report/binding.h"
#include "report/formula.h"
#include "report/internal.h"

namespace qz::report {

namespace {

enum class Special { None, PageNumber, TotalPageCount, PageNofM, PrintDate, PrintTime, RecordNumber,
                     GroupNumber, ReportTitle };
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

QFont MakeFont(const FontSpec& f) {
  QFont q(QString::fromStdString(f.family));
  q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * 20))));  // points to twips
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  return q;
}

// A laid-out piece of flow: items relative to the block's top, x from the page's left edge.
struct Block {
  long height = 0;
  bool keepTogether = true;
  std::vector<PlacedItem> items;
  std::vector<std::pair<size_t, Special>> specials;  // items whose text waits for page numbers
};

// One report object prepared for evaluation.
struct Prepared {
  const ReportObject* obj = nullptr;
  Special special = Special::None;
  std::unique_ptr<Formula> formula;  // Field, Barcode
  // Text: literal pieces and references, alternating (refs compiled as formulas)
  std::vector<std::string> literals;
  std::vector<std::unique_ptr<Formula>> refs;
  std::string picture;
  std::vector<std::pair<int, std::unique_ptr<Formula>>> linkValues;  // subreport links
};

struct PreparedSection {
  const Section* section = nullptr;
  std::vector<Prepared> objects;
};

// Lays out one report (the main report or a subreport) as blocks of flow.
class Flow {
 public:
  // `title`: the title of the main report, which its subreports show too.
  Flow(Report& report, std::string folder, std::string title)
      : report_(report), ev_(report), folder_(std::move(folder)), title_(std::move(title)) {
    for (const auto& s : report.sections()) {
      PreparedSection ps;
      ps.section = &s;
      for (const auto& o : s.objects) ps.objects.push_back(prepare(o));
      prepared_.push_back(std::move(ps));
    }
    for (const auto& g : report.groups()) groupExpr_.push_back(ev_.compileQuiet(g.field, "group " + g.field));
    allRows_ = BuildRows(report, ev_);
    SortRows(report, ev_, allRows_);
    rows_ = allRows_;
  }

  Evaluator& ev() { return ev_; }
  std::vector<Row>& rows() { return rows_; }
  const std::vector<PreparedSection>& sections() const { return prepared_; }
  int groupCount() const { return static_cast<int>(groupExpr_.size()); }
  Value groupValue(int level1) { return groupExpr_[level1 - 1] ? groupExpr_[level1 - 1]->eval(ev_) : Value::null(); }

  // Keeps only the rows whose link fields equal the container's values.
  void filterRows(const std::vector<std::pair<int, Value>>& links) {
    if (links.empty()) return;
    std::vector<Row> kept;
    for (auto& r : allRows_) {
      bool ok = true;
      ev_.setRow(&r);
      for (size_t i = 0; i < links.size() && ok; ++i) {
        auto a = linkFormulas_[i] ? KeyOf(linkFormulas_[i]->eval(ev_)) : std::nullopt;
        auto b = KeyOf(links[i].second);
        ok = a && b && *a == *b;
      }
      if (ok) kept.push_back(r);
    }
    rows_ = std::move(kept);
  }
  void setLinkFields(const std::vector<SubreportLink>& links) {
    linkFormulas_.clear();
    for (const auto& l : links) linkFormulas_.push_back(ev_.compileQuiet(l.field, "subreport link " + l.field));
  }

  // A band evaluated on the current row.
  Block render(const PreparedSection& ps);

  // The whole report without pages (a subreport inside its container's band).
  Block renderAll();

 private:
  Prepared prepare(const ReportObject& o) {
    Prepared p;
    p.obj = &o;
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

  Block renderSubreport(const Prepared& p);

  Report& report_;
  Evaluator ev_;
  std::string folder_;
  std::string title_;
  std::vector<PreparedSection> prepared_;
  std::vector<std::unique_ptr<Formula>> groupExpr_;
  std::vector<std::unique_ptr<Formula>> linkFormulas_;
  std::vector<Row> allRows_, rows_;
  std::map<const ReportObject*, std::unique_ptr<Flow>> subs_;
  std::set<const ReportObject*> missingSubs_;
};

// The height the text of an item needs at its width: its lines, each wrapped when the object
// wraps.
long TextHeight(const PlacedItem& it) {
  QFontMetricsF fm(MakeFont(it.font));
  QRectF r = fm.boundingRect(QRectF(0, 0, std::max<long>(it.w, 1), 1e7),
                             (it.wrap ? Qt::TextWordWrap : 0) | Qt::AlignLeft, QString::fromStdString(it.text));
  return static_cast<long>(std::ceil(r.height()));
}

Block Flow::render(const PreparedSection& ps) {
  Block b;
  const Section& s = *ps.section;
  b.height = s.height;
  b.keepTogether = s.keepTogether;
  long left = report_.isSubreport() ? 0 : report_.leftMargin();
  struct Growth {
    long bottom;  // objects at or below this move down
    long by;
  };
  std::vector<Growth> growths;
  std::vector<std::pair<long, Block>> subBlocks;  // y of the subreport's top, its block
  for (const auto& p : ps.objects) {
    const ReportObject& o = *p.obj;
    if (o.suppress) continue;
    PlacedItem it;
    it.x = left + o.left;
    it.y = o.top;
    it.w = o.width;
    it.h = o.height;
    it.font = o.font;
    it.align = o.align;
    it.wrap = o.wrap;
    it.lineWidth = o.lineWidth;
    it.band = static_cast<int>(s.kind);
    Special special = Special::None;
    switch (o.kind) {
      case ObjectKind::Text: {
        it.kind = PlacedItem::Kind::Text;
        std::string t = p.literals[0];
        for (size_t i = 0; i < p.refs.size(); ++i) {
          if (p.refs[i]) t += Display(p.refs[i]->eval(ev_), "");
          t += p.literals[i + 1];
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
          it.value = p.formula->eval(ev_);
        }
        if (special == Special::None) {
          it.text = Display(it.value, o.format);
          if (o.suppressIfZero && it.value.isNumber() && it.value.numberOr(0) == 0) it.text.clear();
        }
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
        Block sb = renderSubreport(p);
        for (auto& si : sb.items) si.x += it.x;
        long grow = std::max<long>(0, sb.height - o.height);
        if (grow > 0) growths.push_back({o.top + o.height, grow});
        subBlocks.emplace_back(o.top, std::move(sb));
        continue;
      }
    }
    if (it.kind == PlacedItem::Kind::Text) it.text = UnifyLineBreaks(it.text);
    if (it.kind == PlacedItem::Kind::Text && o.canGrow && !it.text.empty() &&
        (o.wrap || it.text.find('\n') != std::string::npos)) {
      long need = TextHeight(it);
      if (need > it.h) {
        growths.push_back({o.top + o.height, need - it.h});
        it.h = need;
      }
    }
    if (special != Special::None) b.specials.emplace_back(b.items.size(), special);
    b.items.push_back(std::move(it));
  }
  for (auto& [top, sb] : subBlocks) {
    for (auto& si : sb.items) {
      si.y += top;
      b.items.push_back(std::move(si));
    }
  }
  // Objects below a grown object move down by its growth; the band grows by the largest.
  long total = 0;
  for (const auto& g : growths) total = std::max(total, g.by);
  if (total > 0) {
    for (auto& it : b.items) {
      long by = 0;
      for (const auto& g : growths)
        if (it.y >= g.bottom) by = std::max(by, g.by);
      it.y += by;
    }
    b.height += total;
  }
  return b;
}

Block Flow::renderSubreport(const Prepared& p) {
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
    flow = std::make_unique<Flow>(*sub, folder_, title_);
    flow->setLinkFields(o.links);
  }
  // The subreport's rows for the container's current row.
  std::vector<std::pair<int, Value>> links;
  for (const auto& [col, f] : p.linkValues) links.emplace_back(col, f ? f->eval(ev_) : Value::null());
  flow->filterRows(links);
  return flow->renderAll();
}

void Append(Block& to, Block&& from) {
  for (auto& [idx, sp] : from.specials) to.specials.emplace_back(idx + to.items.size(), sp);
  for (auto& it : from.items) {
    it.y += to.height;
    to.items.push_back(std::move(it));
  }
  to.height += from.height;
}

// Walks rows and groups; `band` receives each band's block in print order.
template <class OnBand, class OnRow>
void WalkBands(Flow& f, OnBand&& band, OnRow&& onRow) {
  auto bandsOf = [&](SectionKind kind, int group) {
    std::vector<const PreparedSection*> out;
    for (const auto& ps : f.sections())
      if (ps.section->kind == kind && (group == 0 || ps.section->group == group) && !ps.section->suppress)
        out.push_back(&ps);
    return out;
  };
  Evaluator& ev = f.ev();
  auto& rows = f.rows();
  int groups = f.groupCount();
  ev.setRow(rows.empty() ? nullptr : &rows.front());
  ev.resetTotals([](const RunningTotal&) { return true; });
  ev.recordNumber = 0;
  ev.groupNumber = 0;
  for (auto* ps : bandsOf(SectionKind::ReportHeader, 0)) band(*ps, -1);
  std::vector<std::optional<std::string>> prev(groups);
  for (size_t i = 0; i < rows.size(); ++i) {
    ev.setRow(&rows[i]);
    std::vector<std::optional<std::string>> gv(groups);
    for (int g = 1; g <= groups; ++g) {
      Value v = f.groupValue(g);
      gv[g - 1] = v.isMissing() ? std::optional<std::string>("\x1fnull") : KeyOf(v);
    }
    int changed = groups + 1;
    if (i == 0) changed = 1;
    else
      for (int g = 1; g <= groups; ++g)
        if (gv[g - 1] != prev[g - 1]) {
          changed = g;
          break;
        }
    if (i > 0 && changed <= groups) {
      ev.setRow(&rows[i - 1]);
      for (int g = groups; g >= changed; --g)
        for (auto* ps : bandsOf(SectionKind::GroupFooter, g)) band(*ps, -1);
      ev.setRow(&rows[i]);
    }
    if (changed <= groups) {
      ev.resetTotals([&](const RunningTotal& t) { return t.resetGroup >= changed; });
      if (changed == 1) ++ev.groupNumber;
      for (int g = changed; g <= groups; ++g)
        for (auto* ps : bandsOf(SectionKind::GroupHeader, g)) band(*ps, -1);
    }
    prev = gv;
    ev.recordNumber = static_cast<long>(i) + 1;
    onRow(i);
    for (auto* ps : bandsOf(SectionKind::Details, 0)) band(*ps, static_cast<long>(i));
  }
  if (!rows.empty()) {
    ev.setRow(&rows.back());
    for (int g = groups; g >= 1; --g)
      for (auto* ps : bandsOf(SectionKind::GroupFooter, g)) band(*ps, -1);
  }
  for (auto* ps : bandsOf(SectionKind::ReportFooter, 0)) band(*ps, -1);
}

Block Flow::renderAll() {
  Block all;
  all.keepTogether = false;
  WalkBands(
      *this, [&](const PreparedSection& ps, long) { Append(all, render(ps)); },
      [&](size_t) { ev_.addRow([](const RunningTotal&) { return true; }); });
  return all;
}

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
      if (ps.section->kind == SectionKind::PageFooter && !ps.section->suppress) footerHeight_ += ps.section->height;
      if (ps.section->kind == SectionKind::PageHeader && !ps.section->suppress) headers_.push_back(&ps);
      if (ps.section->kind == SectionKind::PageFooter && !ps.section->suppress) footers_.push_back(&ps);
    }
    for (const auto& t : report.runningTotals()) hasPageTotals_ = hasPageTotals_ || t.resetGroup < 0;
  }

  std::shared_ptr<const Document> run() {
    Evaluator& ev = flow_.ev();
    auto notPage = [](const RunningTotal& t) { return t.resetGroup >= 0; };
    auto onlyPage = [](const RunningTotal& t) { return t.resetGroup < 0; };
    WalkBands(
        flow_,
        [&](const PreparedSection& ps, long row) {
          const Section& s = *ps.section;
          if (s.newPageBefore && open_ && !fresh()) closePage();
          // A page is opened by the first band that goes on it, so that its header shows that
          // band's row, and a break after the last band leaves no empty page.
          if (!open_) openPage();
          if (s.resetPageNumber) {
            if (fresh()) pageRuns_.back() = ++runCounter_;
            else resetPending_ = true;
          }
          bool details = row >= 0;
          Block b = flow_.render(ps);
          if (details && hasPageTotals_ && !fits(b) && !fresh() && b.keepTogether) {
            // Page totals count a row only on the page where it lands: the footer of the page
            // left is drawn without it, and the band is evaluated again on the new page.
            ev.restoreTotals(committedPage_);
            closePage();
            openPage();
            ev.addRow(onlyPage);
            b = flow_.render(ps);
          }
          place(std::move(b));
          // The page is closed at once, so that its footer shows the group's last row.
          if (s.newPageAfter) closePage();
        },
        [&](size_t) {
          ev.addRow(notPage);
          if (hasPageTotals_) {
            committedPage_ = ev.saveTotals();
            ev.addRow(onlyPage);
          }
        });
    if (pages_.empty()) openPage();
    if (open_) closePage();
    finish();
    return std::make_shared<Document>(std::move(pages_));
  }

 private:
  long bodyBottom() const { return height_ - report_.bottomMargin() - footerHeight_; }
  bool fresh() const { return y_ == bodyTop_; }
  bool fits(const Block& b) const { return y_ + b.height <= bodyBottom(); }

  void openPage() {
    pages_.push_back(Page{width_, height_, {}});
    if (resetPending_ || pageRuns_.empty()) {
      if (resetPending_) ++runCounter_;
      resetPending_ = false;
    }
    pageRuns_.push_back(runCounter_);
    open_ = true;
    if (hasPageTotals_) {
      flow_.ev().resetTotals([](const RunningTotal& t) { return t.resetGroup < 0; });
      committedPage_ = flow_.ev().saveTotals();
    }
    y_ = report_.topMargin();
    bodyTop_ = -1;  // headers are placed without breaking
    for (auto* ps : headers_) put(flow_.render(*ps));
    bodyTop_ = y_;
  }

  void closePage() {
    open_ = false;
    y_ = bodyBottom();
    long keep = bodyTop_;
    bodyTop_ = -1;
    for (auto* ps : footers_) put(flow_.render(*ps));
    bodyTop_ = keep;
  }

  // Places a block at y_ on the current page.
  void put(Block&& b) {
    Page& page = pages_.back();
    for (auto& [idx, sp] : b.specials) specials_.push_back({pages_.size() - 1, page.items.size() + idx, sp});
    for (auto& it : b.items) {
      it.y += y_;
      page.items.push_back(std::move(it));
    }
    y_ += b.height;
  }

  void place(Block&& b) {
    if (fits(b)) return put(std::move(b));
    long freshRoom = bodyBottom() - bodyTop_;
    if (!fresh() && (b.keepTogether ? b.height <= freshRoom : false) ) {
      closePage();
      openPage();
      return put(std::move(b));
    }
    if (!fresh() && b.keepTogether) {  // taller than a page: start it on a page of its own
      closePage();
      openPage();
    }
    // Split at item boundaries: items that would cross the page end go to the next page.
    while (!fits(b)) {
      long room = bodyBottom() - y_;
      if (room <= 0) {
        if (fresh()) break;  // no room on any page: the band is drawn past the body
        closePage();
        openPage();
        continue;
      }
      long cut = room;
      for (const auto& it : b.items)
        if (it.y < cut && it.y + it.h > cut && it.y > 0) cut = std::min(cut, it.y);
      Block head, tail;
      head.height = cut;
      tail.height = b.height - cut;
      tail.keepTogether = false;
      for (size_t i = 0; i < b.items.size(); ++i) {
        bool isSpecial = false;
        Special sp = Special::None;
        for (auto& [idx, s] : b.specials)
          if (idx == i) {
            isSpecial = true;
            sp = s;
          }
        auto& it = b.items[i];
        Block& to = it.y < cut ? head : tail;
        if (&to == &tail) it.y -= cut;
        if (isSpecial) to.specials.emplace_back(to.items.size(), sp);
        to.items.push_back(std::move(it));
      }
      put(std::move(head));
      closePage();
      openPage();
      b = std::move(tail);
      if (b.items.empty()) b.height = std::min(b.height, bodyBottom() - y_);
    }
    put(std::move(b));
  }

  // Page numbers, page counts and the print date, once the pages are known.
  void finish() {
    std::map<int, long> runPages;
    for (int r : pageRuns_) ++runPages[r];
    std::vector<long> numbers(pages_.size());
    std::map<int, long> seen;
    for (size_t p = 0; p < pages_.size(); ++p) numbers[p] = ++seen[pageRuns_[p]];
    for (const auto& s : specials_) {
      PlacedItem& it = pages_[s.page].items[s.item];
      long n = numbers[s.page], m = runPages[pageRuns_[s.page]];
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

  struct SpecialAt {
    size_t page;
    size_t item;
    Special kind;
  };
  Report& report_;
  Flow& flow_;
  long width_ = 0, height_ = 0, footerHeight_ = 0;
  std::vector<const PreparedSection*> headers_, footers_;
  std::vector<Page> pages_;
  std::vector<int> pageRuns_;
  int runCounter_ = 0;
  bool resetPending_ = false;
  bool open_ = false;
  long y_ = 0, bodyTop_ = 0;
  bool hasPageTotals_ = false;
  std::vector<Evaluator::TotalState> committedPage_;
  std::vector<SpecialAt> specials_;
};

}  // namespace

std::string UnifyLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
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
  std::string folder;
  if (!report.path().empty()) folder = QFileInfo(QString::fromStdString(report.path())).absolutePath().toStdString();
  Flow flow(report, folder, report.title());
  Paginator pages(report, flow);
  return pages.run();
}

}  // namespace qz::report