// Laying a report out into pages: the rows of the record source (joined, sorted), groups,
// running totals, the bands evaluated row by row, pagination with the page header and footer on
// every page, keep-together, subreports inside their bands.
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>

#include "base/convert.h"
#include "base/dates.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "report/formula.h"
#include "report/internal.h"

namespace qz::report {

namespace {

using Row = std::vector<const std::vector<Value>*>;  // one row pointer per table (or nullptr)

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

// The key of a value for joins and links: Null has none; numbers and numeric texts compare as
// numbers; texts ignore letter case.
std::optional<std::string> KeyOf(const Value& v) {
  if (v.isMissing()) return std::nullopt;
  if (v.isNumber()) return CStr(v.numberOr(0));
  if (v.isDate()) return CStr(v.dateValue().serial);
  if (v.isText() && IsNumeric(v)) return CStr(Val(v.text()));
  return UCase(v.textOrEmpty());
}

int CompareValues(const Value& a, const Value& b) {
  if (a.isMissing() || b.isMissing()) return (a.isMissing() ? 0 : 1) - (b.isMissing() ? 0 : 1);
  if ((a.isNumber() || a.isDate()) && (b.isNumber() || b.isDate())) {
    double x = a.isDate() ? a.dateValue().serial : a.numberOr(0);
    double y = b.isDate() ? b.dateValue().serial : b.numberOr(0);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  std::string x = UCase(a.textOrEmpty()), y = UCase(b.textOrEmpty());
  return x < y ? -1 : (x > y ? 1 : 0);
}

std::string Display(const Value& v, const std::string& mask) {
  if (v.isMissing()) return "";
  if (!mask.empty()) return Format(v, mask);
  try {
    return CStr(v);
  } catch (const Error&) {
    return "";
  }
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

class Evaluator;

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

class Evaluator : public FormulaScope {
 public:
  explicit Evaluator(Report& report) : report_(report) {
    cur_.assign(report.tableCount(), nullptr);
    for (int t = 1; t <= report.tableCount(); ++t) {
      const Table& tab = report.table(t);
      defaultRow_.push_back(tab.rowCount() > 0 ? &tab.rows().front() : nullptr);
    }
    formulaCache_.resize(report.formulaCount());
    formulas_.resize(report.formulaCount());
    compiling_.assign(report.formulaCount(), false);
    for (const auto& rt : report.runningTotals()) {
      totals_.push_back(TotalState{});
      totalExpr_.push_back(compileQuiet(rt.field, "running total " + rt.name));
    }
  }

  Report& report() { return report_; }

  std::unique_ptr<Formula> compileQuiet(const std::string& text, const std::string& what) {
    try {
      return Formula::compile(text, *this);
    } catch (const std::exception& e) {
      Trace("Report " + what + ": " + e.what());
      return nullptr;
    }
  }

  int resolve(const FormulaRef& ref) override {
    std::string key = std::to_string(static_cast<int>(ref.kind)) + "|" + UCase(ref.table) + "|" + UCase(ref.name);
    auto it = handleOf_.find(key);
    if (it != handleOf_.end()) return it->second;
    Slot s;
    s.kind = ref.kind;
    switch (ref.kind) {
      case FormulaRef::Kind::Field: {
        Table* t = report_.findTable(ref.table);
        std::string name = "{" + ref.table + "." + ref.name + "}";
        if (!t) {
          Trace("Report field " + name + ": the layout has no table \"" + ref.table + "\"; it prints empty.");
          s.index = -1;
        } else {
          s.index = t->index() - 1;
          s.column = t->columnIndex(ref.name);
          if (!t->isBound())
            Trace("Report field " + name + ": the table is not bound; it prints empty.");
          else if (s.column < 0)
            Trace("Report field " + name + ": the bound data has no such field; it prints empty.");
        }
        break;
      }
      case FormulaRef::Kind::Formula: {
        s.index = -1;
        for (int i = 1; i <= report_.formulaCount(); ++i)
          if (EqualsNoCase(report_.formula(i).name(), ref.name)) s.index = i - 1;
        if (s.index < 0) Trace("Report formula {@" + ref.name + "}: no such formula; it prints empty.");
        break;
      }
      case FormulaRef::Kind::Total: {
        s.index = -1;
        for (size_t i = 0; i < report_.runningTotals().size(); ++i)
          if (EqualsNoCase(report_.runningTotals()[i].name, ref.name)) s.index = static_cast<int>(i);
        if (s.index < 0) Trace("Report running total {#" + ref.name + "}: no such total; it prints empty.");
        break;
      }
    }
    slots_.push_back(s);
    int h = static_cast<int>(slots_.size()) - 1;
    handleOf_[key] = h;
    return h;
  }

  Value get(int handle) override {
    const Slot& s = slots_[handle];
    if (s.index < 0) return Value::null();
    switch (s.kind) {
      case FormulaRef::Kind::Field: {
        const auto* row = cur_[s.index];
        if (!row || s.column < 0) return Value::null();
        return (*row)[s.column];
      }
      case FormulaRef::Kind::Formula:
        return formulaValue(s.index);
      case FormulaRef::Kind::Total:
        return totalValue(s.index);
    }
    return Value::null();
  }

  Value formulaValue(int i) {
    auto& c = formulaCache_[i];
    if (c.generation == generation_) return c.value;
    if (compiling_[i]) {  // a formula that refers to itself
      Trace("Report formula {@" + report_.formula(i + 1).name() + "} refers to itself; it prints empty.");
      return Value::null();
    }
    compiling_[i] = true;
    if (!formulas_[i].compiled) {
      formulas_[i].compiled = true;
      formulas_[i].formula = compileQuiet(report_.formula(i + 1).text(), "formula {@" + report_.formula(i + 1).name() + "}");
    }
    Value v = formulas_[i].formula ? formulas_[i].formula->eval(*this) : Value::null();
    compiling_[i] = false;
    c.value = v;
    c.generation = generation_;
    return v;
  }

  // Rows.
  void setRow(const Row* row) {
    if (row) {
      for (size_t t = 0; t < cur_.size(); ++t) cur_[t] = (*row)[t];
    } else {
      for (size_t t = 0; t < cur_.size(); ++t) cur_[t] = nullptr;
    }
    ++generation_;
  }
  Row baseRow(const std::set<int>& joined) const {
    Row r(cur_.size(), nullptr);
    for (size_t t = 0; t < r.size(); ++t)
      if (!joined.count(static_cast<int>(t))) r[t] = defaultRow_[t];
    return r;
  }

  // Running totals.
  struct TotalState {
    double sum = 0, min = 0, max = 0;
    long count = 0;
  };
  void resetTotals(const std::function<bool(const RunningTotal&)>& which) {
    const auto& defs = report_.runningTotals();
    for (size_t i = 0; i < defs.size(); ++i)
      if (which(defs[i])) totals_[i] = TotalState{};
    ++generation_;
  }
  void addRow(const std::function<bool(const RunningTotal&)>& which) {
    const auto& defs = report_.runningTotals();
    std::vector<Value> terms(defs.size());
    for (size_t i = 0; i < defs.size(); ++i)
      if (which(defs[i]) && totalExpr_[i]) terms[i] = totalExpr_[i]->eval(*this);
    for (size_t i = 0; i < defs.size(); ++i) {
      if (!which(defs[i]) || !totalExpr_[i]) continue;
      auto& st = totals_[i];
      const Value& v = terms[i];
      double x = v.isMissing() ? 0 : (v.isText() ? Val(v.text()) : v.numberOr(0));
      if (defs[i].op == RunningTotal::Op::Count && v.isMissing()) continue;
      if (st.count == 0 || x < st.min) st.min = x;
      if (st.count == 0 || x > st.max) st.max = x;
      st.sum += x;
      ++st.count;
    }
    ++generation_;
  }
  Value totalValue(int i) const {
    const auto& st = totals_[i];
    switch (report_.runningTotals()[i].op) {
      case RunningTotal::Op::Sum: return Value(st.sum);
      case RunningTotal::Op::Count: return Value(st.count);
      case RunningTotal::Op::Min: return Value(st.min);
      case RunningTotal::Op::Max: return Value(st.max);
      case RunningTotal::Op::Average: return st.count ? Value(st.sum / st.count) : Value(0.0);
    }
    return Value::null();
  }
  std::vector<TotalState> saveTotals() const { return totals_; }
  void restoreTotals(std::vector<TotalState> t) {
    totals_ = std::move(t);
    ++generation_;
  }

  long recordNumber = 0;
  long groupNumber = 0;

 private:
  struct Slot {
    FormulaRef::Kind kind;
    int index = -1;
    int column = -1;
  };
  struct Cached {
    long generation = -1;
    Value value;
  };
  struct Compiled {
    bool compiled = false;
    std::unique_ptr<Formula> formula;
  };
  Report& report_;
  Row cur_;
  Row defaultRow_;
  std::vector<Slot> slots_;
  std::unordered_map<std::string, int> handleOf_;
  std::vector<Cached> formulaCache_;
  std::vector<Compiled> formulas_;
  std::vector<bool> compiling_;
  std::vector<TotalState> totals_;
  std::vector<std::unique_ptr<Formula>> totalExpr_;
  long generation_ = 0;
};

// The rows of a report's record source, before sorting.
std::vector<Row> BuildRows(Report& report, Evaluator& ev) {
  std::vector<Row> rows;
  if (report.tableCount() == 0) return rows;
  const RowSource& src = report.rowSource();
  int drive = src.table > 0 ? src.table : 1;
  if (drive > report.tableCount()) {
    Trace("Report rows: the layout names table " + std::to_string(drive) + " of " +
          std::to_string(report.tableCount()) + "; the report has no rows.");
    return rows;
  }
  std::set<int> joined{drive - 1};
  for (const auto& j : src.joins)
    if (j.table >= 1 && j.table <= report.tableCount()) joined.insert(j.table - 1);
  Row base = ev.baseRow(joined);
  for (const auto& r : report.table(drive).rows()) {
    base[drive - 1] = &r;
    rows.push_back(base);
  }
  for (const auto& j : src.joins) {
    if (j.table < 1 || j.table > report.tableCount()) {
      Trace("Report rows: a join names table " + std::to_string(j.table) + ", which the layout lacks.");
      continue;
    }
    const Table& jt = report.table(j.table);
    // "field=value; field=value": the left field of the joined table, the right a reference to
    // a field of a table before it (a bare name: the same field name of the driving table).
    std::vector<int> leftCols;
    std::vector<std::unique_ptr<Formula>> rights;
    for (const auto& part : Split(j.on, ";")) {
      if (Trim(part).empty()) continue;
      auto eq = part.find('=');
      std::string l = Trim(part.substr(0, eq == std::string::npos ? part.size() : eq));
      std::string r = eq == std::string::npos ? l : Trim(part.substr(eq + 1));
      FormulaRef lr;
      if (ParseRef(l, lr)) l = lr.name;
      if (r.empty() || r.front() != '{') r = "{" + report.table(drive).name() + "." + r + "}";
      leftCols.push_back(jt.columnIndex(l));
      if (leftCols.back() < 0)
        Trace("Report rows: the join field " + l + " is not in the data of table " + jt.name() + ".");
      rights.push_back(ev.compileQuiet(r, "join of table " + jt.name()));
    }
    std::unordered_multimap<std::string, const std::vector<Value>*> index;
    bool cross = leftCols.empty();
    if (!cross) {
      for (const auto& jr : jt.rows()) {
        std::string key;
        bool ok = true;
        for (int c : leftCols) {
          auto k = c >= 0 ? KeyOf(jr[c]) : std::nullopt;
          if (!k) ok = false;
          else key += *k + '\x1f';
        }
        if (ok) index.emplace(key, &jr);
      }
    }
    std::vector<Row> out;
    out.reserve(rows.size());
    for (auto& row : rows) {
      std::vector<const std::vector<Value>*> matches;
      if (cross) {
        for (const auto& jr : jt.rows()) matches.push_back(&jr);
      } else {
        ev.setRow(&row);
        std::string key;
        bool ok = true;
        for (auto& f : rights) {
          auto k = f ? KeyOf(f->eval(ev)) : std::nullopt;
          if (!k) ok = false;
          else key += *k + '\x1f';
        }
        if (ok) {
          auto [a, b] = index.equal_range(key);
          for (auto it = a; it != b; ++it) matches.push_back(it->second);
          // equal_range of an unordered multimap gives no order; keep the table's row order
          std::sort(matches.begin(), matches.end());
        }
      }
      if (matches.empty()) {
        if (cross) continue;  // a repeat over no rows prints nothing
        row[j.table - 1] = nullptr;
        out.push_back(row);
      }
      for (const auto* m : matches) {
        Row r = row;
        r[j.table - 1] = m;
        out.push_back(std::move(r));
      }
    }
    rows = std::move(out);
  }
  return rows;
}

// Rows of a group together, groups in the order of their first row, then the sort keys; stable.
void SortRows(Report& report, Evaluator& ev, std::vector<Row>& rows) {
  size_t groups = report.groups().size();
  if ((report.sortKeys().empty() && groups == 0) || rows.size() < 2) return;
  std::vector<std::unique_ptr<Formula>> keys;
  for (const auto& g : report.groups()) keys.push_back(ev.compileQuiet(g.field, "group " + g.field));
  for (const auto& k : report.sortKeys()) keys.push_back(ev.compileQuiet(k.field, "sort key " + k.field));
  std::vector<std::vector<Value>> values(rows.size());
  std::vector<std::map<std::string, long>> firstSeen(groups);
  for (size_t i = 0; i < rows.size(); ++i) {
    ev.setRow(&rows[i]);
    std::string path;
    for (size_t k = 0; k < keys.size(); ++k) {
      Value v = keys[k] ? keys[k]->eval(ev) : Value::null();
      if (k < groups) {
        // a group's rank: where a row of its value (under the same outer groups) first came
        path += KeyOf(v).value_or("\x1fnull") + '\x1e';
        auto [it, added] = firstSeen[k].emplace(path, static_cast<long>(i));
        v = Value(it->second);
      }
      values[i].push_back(std::move(v));
    }
  }
  std::vector<size_t> order(rows.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    for (size_t k = 0; k < keys.size(); ++k) {
      int c = CompareValues(values[a][k], values[b][k]);
      if (k >= groups && report.sortKeys()[k - groups].descending) c = -c;
      if (c != 0) return c < 0;
    }
    return false;
  });
  std::vector<Row> sorted;
  sorted.reserve(rows.size());
  for (size_t i : order) sorted.push_back(std::move(rows[i]));
  rows = std::move(sorted);
}

class BandRenderer;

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
