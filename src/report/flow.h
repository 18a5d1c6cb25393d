// Bands laid out as blocks of flow (engine.cpp), which the page flow (page_flow.cpp) cuts into
// pages: what the two share. Not for callers outside src/report.
#pragma once

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QFont>

#include "base/text.h"
#include "report/binding.h"
#include "report/document.h"
#include "report/formula.h"
#include "report/internal.h"

namespace qz::report {


// Pages of one report: a batch of a thousand invoices in three copies of three pages is 9,000.
constexpr size_t kMaxPages = 20000;

enum class Special { None, PageNumber, TotalPageCount, PageNofM, PrintDate, PrintTime, RecordNumber,
                     GroupNumber, ReportTitle };

QFont MakeFont(const FontSpec& f);

// The height a text needs drawn in an item's box: its lines, each wrapped when the object wraps.
long TextHeight(const PlacedItem& it, const std::string& text);
long TextHeight(const PlacedItem& it);

// Where a subreport lies in a block, with its heading (the subreport's page header), which is
// printed again at the top of every further page the subreport runs onto.
struct Continued {
  long top = 0;     // the top of its first heading
  long after = 0;   // the bottom of its first heading's band: a break above it repeats nothing
                    // unless the heading's items are drawn whole above the break
  long bottom = 0;  // the bottom of its last item: a break below it repeats nothing
  long headingHeight = 0;
  std::vector<PlacedItem> heading;  // y relative to the heading's top, x on the page
  int list = 0;  // a block of rows: only its own rows run on (a block beside it has others)
  bool repeated = false;  // its heading stands repeated at the top of the piece to come
};

// What lays a band that shows a page total out again where it lands (page_flow.cpp).
struct Recount;

// A laid-out piece of flow: items relative to the block's top, x from the page's left edge.
struct Block {
  long height = 0;
  bool keepTogether = true;
  const Section* band = nullptr;  // the band it was laid out from (main report bodies)
  long row = -1;  // a details band of the main report: the row (from 0) it was laid out for
  std::vector<PlacedItem> items;
  std::vector<std::pair<size_t, Special>> specials;  // items whose text waits for page numbers
  std::vector<Continued> continued;
  // A kept group that begins in this block and ends in the bands after it: from `holdFrom` (y on
  // the block; -1: none) the block stands on one page with the `holdBelow` twips that follow it.
  long holdFrom = -1, holdBelow = 0;
  // A band of the main report that shows a page total: the row and totals it was laid out with.
  std::shared_ptr<const Recount> recount;
};

// One report object prepared for evaluation.
struct Prepared {
  const ReportObject* obj = nullptr;
  Special special = Special::None;
  std::unique_ptr<Formula> suppressIf;
  std::unique_ptr<Formula> formula;  // Field, Barcode
  // Text: literal pieces and references, alternating (refs compiled as formulas)
  std::vector<std::string> literals;
  std::vector<std::unique_ptr<Formula>> refs;
  std::string picture;
  std::vector<std::pair<int, std::unique_ptr<Formula>>> linkValues;  // subreport links
};

struct PreparedSection {
  const Section* section = nullptr;
  std::unique_ptr<Formula> suppressIf;
  std::vector<std::string> withBands;  // page header: the bands whose pages it prints on
  std::vector<Prepared> objects;
};

// Lays out one report (the main report or a subreport) as blocks of flow.
class Flow {
 public:
  // `title`: the title of the main report, which its subreports show too. `bodyWidth`: the width
  // its bands span (the page inside its margins, or the subreport object's width). `blocks`: the
  // last block id given in the document, shared with the subreports' flows (none: a new count).
  // `figures`: the figure fitting of the layout run, shared the same way.
  Flow(Report& report, std::string folder, std::string title, long bodyWidth,
       std::shared_ptr<int> blocks = nullptr, std::shared_ptr<FigureFit> figures = nullptr);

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

  // A band evaluated on the current row. `growth`: the most any one of its objects may grow (a
  // text, a subreport's rows, a block's rows), what grows further being cut to the lines or rows
  // that fit, their names added to `cut`. Only a band placed whole takes one (a page header or
  // footer that would leave the body too little of the page).
  static constexpr long kAnyGrowth = std::numeric_limits<long>::max();
  Block render(const PreparedSection& ps, long growth = kAnyGrowth, std::vector<std::string>* cut = nullptr);

  // Whether a band prints on the current row: its suppress-if formula is not met, and a band
  // left out when blank prints something.
  bool shows(const PreparedSection& ps);

  // The whole report without pages (a subreport inside its container's band).
  Block renderAll();

  // The names of the objects moved or narrowed to stay inside the page's body, each once.
  const std::vector<std::string>& movedInside() const { return *movedInside_; }

  // What a band printed in the flow is of the page-break structure (document.h): the listing it
  // heads, is a row of or totals, and the document's ids of the kept groups it holds. Taken once
  // for each printing of a band, in print order; applyMarks gives them to its items.
  struct BandMarks {
    int list = 0;
    PlacedItem::Part part = PlacedItem::Part::None;
    int row = 0;
    std::vector<int> keeps;   // per kept group of the layout: its id, 0 where the band holds none
    bool continues = false;   // a kept group begun in an earlier band runs on through this one
  };
  BandMarks marksFor(const PreparedSection& ps);
  static void applyMarks(Block& b, const BandMarks& m);

 private:
  Prepared prepare(const ReportObject& o);

  // A subreport's rows for the container's current row, laid out; nothing when it has none.
  // `inside`: the right edge its objects keep inside, from its object's left; `bodyLeft`: the
  // left edge of the page's body, from its object's left.
  std::optional<Block> renderSubreport(const Prepared& p, long inside, long bodyLeft);

  // A bar code whose narrowest bar would be thinner than a label printer prints readably takes the
  // width of its label (the band, the same room kept on its right as on its left); when even that
  // is too narrow it stays so, traced once per object.
  void widenBarcode(PlacedItem& it, const ReportObject& o);

  // A text beyond the bound is cut there (never through a character), traced once per object.
  void cutText(PlacedItem& it, const ReportObject& o);
  // The text of a block's field is its entries, one a line: only an entry beyond the bound is cut
  // there, traced once per object; the block keeps every entry.
  void cutEntries(PlacedItem& it, const ReportObject& o);

  // An object whose right edge passes the right edge it must keep inside (the page was made
  // narrower after the layout was read: another paper, wider margins) moves left until it ends
  // there; one wider than the room starts at the band's left edge and is narrowed to the room.
  // `left` is where the band's left edge stands.
  void keepInside(PlacedItem& it, const ReportObject& o, long left);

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
  std::set<const ReportObject*> cutTraced_;
  std::set<const ReportObject*> narrowTraced_;
  std::shared_ptr<int> blocks_;
  std::shared_ptr<FigureFit> figures_;
  long bodyWidth_ = 0;
  // The right edge the bands' objects keep inside, from the band's left edge: the page's body for
  // the report's own bands, what its object leaves of it for a subreport's.
  static constexpr long kNoEdge = std::numeric_limits<long>::max();
  long inside_ = kNoEdge;
  // A subreport's: the left edge of the page's body, from the band's left edge.
  long bodyLeft_ = 0;
  // The objects moved to keep inside it, each name once (shared with the subreports).
  std::shared_ptr<std::vector<std::string>> movedInside_ = std::make_shared<std::vector<std::string>>();
  // Kept groups: each name once (letter case ignored) with the last band holding one of its
  // objects; per band, the groups it holds.
  int keepIndex(const std::string& name) const {
    for (size_t g = 0; g < keepNames_.size(); ++g)
      if (EqualsNoCase(keepNames_[g], name)) return static_cast<int>(g);
    return static_cast<int>(keepNames_.size());
  }
  std::vector<std::string> keepNames_;
  std::vector<size_t> keepLast_;
  std::vector<std::vector<int>> sectionKeeps_;
  // The state of marksFor: the kept groups printing now (their ids), the last band marked, the
  // listing whose heading waits for its first row and the one whose rows print now.
  std::vector<int> openKeeps_;
  std::optional<size_t> lastMarked_;
  int headingList_ = 0, rowList_ = 0, nextRow_ = 0;
};

// Appends a block below another, its items moved down by the other's height.
void Append(Block& to, Block&& from);

// The height of a band as its layout draws it, before anything in it grows: its own height, or
// more where an object reaches below it (the band holds every object it prints).
long BandHeight(const Section& s);

// Cuts a band placed whole (a page header or footer) `at` twips below its top: what lies below
// is left out, a text across the cut keeps its lines above it, a line or a box is cut there. The
// names of the objects cut or left out that print something, each once, in the band's order.
std::vector<std::string> CutBlock(Block& b, long at);

// The first lines of a text item that fit `room` twips when drawn (page_flow.cpp lays them out).
std::string LeadingLines(const PlacedItem& it, long room);

// The lowest bottom of a block's items (0 when it has none): below it the block is blank.
long ContentBottom(const Block& b);

// Walks rows and groups; `band` receives each band's block in print order.
template <class OnBand, class OnRow>
void WalkBands(Flow& f, OnBand&& band, OnRow&& onRow) {
  // The bands of a kind that print on the current row.
  auto bandsOf = [&](SectionKind kind, int group) {
    std::vector<const PreparedSection*> out;
    for (const auto& ps : f.sections())
      if (ps.section->kind == kind && (group == 0 || ps.section->group == group) &&
          !ps.section->suppress && f.shows(ps))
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

// The pages of the main report that `flow` lays out (page_flow.cpp).
std::shared_ptr<const Document> Paginate(Report& report, Flow& flow);

}  // namespace qz::report
