// Binding: the rows of a report's record source and the values of fields, formula fields and
// running totals on a row.
#include "report/binding.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "base/convert.h"
#include "base/text.h"
#include "base/trace.h"

namespace qz::report {

// Numeric texts key through Val and numbers through numberOr, so the number 12 and the text "12"
// both key as CStr of 12 and match; other texts are upper-cased, so "ab" matches "AB".
std::optional<std::string> KeyOf(const Value& v) {
  if (v.isMissing()) return std::nullopt;
  if (v.isNumber()) return CStr(v.numberOr(0));
  if (v.isDate()) return CStr(v.dateValue().serial);
  if (v.isText() && IsNumeric(v)) return CStr(Val(v.text()));
  return UCase(v.textOrEmpty());
}

int CompareValues(const Value& a, const Value& b) {
  // Null sorts first: a Null against a value gives 0 - 1 = -1, a value against Null 1 - 0 = 1, two
  // Nulls 0.
  if (a.isMissing() || b.isMissing()) return (a.isMissing() ? 0 : 1) - (b.isMissing() ? 0 : 1);
  // Dates take part as their serial, so a date and a number compare on one scale.
  if ((a.isNumber() || a.isDate()) && (b.isNumber() || b.isDate())) {
    double x = a.isDate() ? a.dateValue().serial : a.numberOr(0);
    double y = b.isDate() ? b.dateValue().serial : b.numberOr(0);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  // Every other pair, a number against a text among them, compares the upper-cased textOrEmpty of
  // each.
  std::string x = UCase(a.textOrEmpty()), y = UCase(b.textOrEmpty());
  return x < y ? -1 : (x > y ? 1 : 0);
}

Evaluator::Evaluator(Report& report) : report_(report) {
  // cur_ and defaultRow_ hold one pointer per table at index table number - 1; a table without
  // rows defaults to nullptr.
  cur_.assign(report.tableCount(), nullptr);
  for (int t = 1; t <= report.tableCount(); ++t) {
    const Table& tab = report.table(t);
    defaultRow_.push_back(tab.rowCount() > 0 ? &tab.rows().front() : nullptr);
  }
  // The per-formula vectors are indexed by formula number - 1 and filled lazily; running-total
  // expressions compile here instead, nullptr when they fail, so totalExpr_[i] lines up with
  // runningTotals()[i].
  formulaCache_.resize(report.formulaCount());
  formulas_.resize(report.formulaCount());
  reach_.resize(report.formulaCount());
  faultTraced_.assign(report.formulaCount(), false);
  for (const auto& rt : report.runningTotals()) {
    totals_.push_back(TotalState{});
    totalExpr_.push_back(compileQuiet(rt.field, "running total " + rt.name));
  }
}

std::unique_ptr<Formula> Evaluator::compileQuiet(const std::string& text, const std::string& what) {
  try {
    return Formula::compile(text, *this);
  } catch (const std::exception& e) {
    Trace("Report " + what + ": " + e.what());
    return nullptr;
  }
}

int Evaluator::resolve(const FormulaRef& ref) {
  // The key folds letter case, so {Inv.Amt} and {INV.amt} share one slot, and a name that cannot
  // be found is traced only when first resolved.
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
        // Slots hold the 0-based table index that cur_ is read by; a missing table or column
        // leaves -1 and get gives Null.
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
      // The loop does not stop at a match, so of two formulas with one name the last wins; the
      // same holds for totals below.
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
  // A reference that could not be resolved still gets a slot, so its handle stays valid and reads
  // as Null.
  slots_.push_back(s);
  int h = static_cast<int>(slots_.size()) - 1;
  handleOf_[key] = h;
  return h;
}

Value Evaluator::get(int handle) {
  const Slot& s = slots_[handle];
  if (s.index < 0) return Value::null();
  switch (s.kind) {
    case FormulaRef::Kind::Field: {
      // A nullptr here is a table without a row on this row, such as an outer join with no match.
      const auto* row = cur_[s.index];
      if (!row || s.column < 0) return Value::null();
      return (*row)[s.column];
    }
    case FormulaRef::Kind::Formula:
      return formulaValue(s.index);
    case FormulaRef::Kind::Total:
      // A reset group below 0 marks a page total; reading one is recorded for the page flow.
      pageTotalRead = pageTotalRead || report_.runningTotals()[static_cast<size_t>(s.index)].resetGroup < 0;
      return totalValue(s.index);
  }
  return Value::null();
}

const Formula* Evaluator::compiled(int i) {
  // The flag is set before compiling, so a text that fails is traced once and never compiled
  // again.
  if (!formulas_[i].compiled) {
    formulas_[i].compiled = true;
    formulas_[i].formula = compileQuiet(report_.formula(i + 1).text(),
                                        "formula {@" + report_.formula(i + 1).name() + "}");
  }
  return formulas_[i].formula.get();
}

std::vector<int> Evaluator::referencedFormulas(int i) {
  std::vector<int> out;
  // Only references resolved to a formula field count: fields, totals and unknown names start no
  // chain. A field referred to twice is listed twice.
  if (const Formula* f = compiled(i))
    for (int h : f->references())
      if (slots_[h].kind == FormulaRef::Kind::Formula && slots_[h].index >= 0)
        out.push_back(slots_[h].index);
  return out;
}

// A walk through the fields `root` refers to, depth first, on a stack of its own (a chain of any
// length costs no stack of the program): every field reached is settled once.
void Evaluator::weigh(int root) {
  using State = Reach::State;
  // A field already weighed, or being weighed further up this walk, is left as it is.
  if (reach_[root].state != State::Unknown) return;
  struct Step {
    int field;
    std::vector<int> refs;
    size_t at = 0;
  };
  std::vector<Step> stack;
  std::unordered_map<int, size_t> onStack;  // field -> its place on the stack
  auto enter = [&](int i) {
    reach_[i].state = State::Visiting;
    onStack[i] = stack.size();
    // s is not used after enter returns, since push_back may move the stack's elements; the loop
    // takes back() afresh.
    stack.push_back({i, referencedFormulas(i)});
  };
  enter(root);
  while (!stack.empty()) {
    Step& s = stack.back();
    if (s.at < s.refs.size()) {
      const int next = s.refs[s.at++];
      // Unknown descends; Visiting means next is on the stack, so a circle has closed; a field
      // already settled is passed by for settle to read.
      if (reach_[next].state == State::Unknown) {
        enter(next);
      } else if (reach_[next].state == State::Visiting) {
        // A circle: `next` and every field above it on the stack, each referring to the one
        // above it, the last to `next`.
        for (size_t j = onStack[next]; j < stack.size(); ++j) {
          reach_[stack[j].field].onCircle = true;
          // The top of the stack points back to next, so following next around the circle returns
          // to where it began.
          reach_[stack[j].field].next = j + 1 < stack.size() ? stack[j + 1].field : next;
        }
      }
      continue;
    }
    // Every reference is settled or on the circle by now, so the field can be settled and popped.
    settle(s.field, s.refs);
    onStack.erase(s.field);
    stack.pop_back();
  }
}

// A field whose references are all settled: on a circle, or at fault with the first of them at
// fault, or its chains weighed.
void Evaluator::settle(int i, const std::vector<int>& refs) {
  using State = Reach::State;
  Reach& r = reach_[i];
  // A circle member is Circle whatever its references say.
  if (r.onCircle) {
    r.state = State::Circle;
    return;
  }
  int fields = 0;
  long levels = 0;
  for (int c : refs) {
    const Reach& rc = reach_[c];
    // The first reference that is not Ok passes its state on, and next points to it so traceFault
    // can follow the chain to the fault.
    if (rc.state != State::Ok) {
      r.state = rc.state;
      r.next = c;
      return;
    }
    // Strict > keeps the first reference on a tie; longest and deepest may be different
    // references.
    if (rc.fields > fields) fields = rc.fields, r.longest = c;
    if (rc.levels > levels) levels = rc.levels, r.deepest = c;
  }
  const Formula* f = compiled(i);
  // A field with no references and formula depth 2 gets fields 1 and levels 2 + 4 = 6; a field of
  // depth 3 referring only to it gets fields 2 and levels 6 + 3 + 4 = 13. A formula that did not
  // compile counts 1 level.
  r.fields = fields + 1;
  r.levels = levels + (f ? f->depth() : 1) + kLevelsPerField;
  // TooLong is tested first, so a chain past both limits is reported as too long, and next follows
  // the chain that passes that limit.
  if (r.fields > kMaxFormulaChain) {
    r.state = State::TooLong;
    r.next = r.longest;
  } else if (r.levels > kMaxEvaluationDepth) {
    r.state = State::TooDeep;
    r.next = r.deepest;
  } else {
    r.state = State::Ok;
  }
}

// One trace line for a field at fault, naming the fields of its circle or chain; none when a
// field at fault on it was named already.
void Evaluator::traceFault(int i) {
  using State = Reach::State;
  if (faultTraced_[i]) return;
  const State fault = reach_[i].state;
  std::vector<int> path;
  std::vector<bool> seen(reach_.size(), false);
  bool named = false;
  long levels = 0;
  // Fields at fault are followed by next, Ok ones by longest or deepest as the fault asks; the
  // walk ends at -1, past a field with no references, or when a field repeats.
  for (int n = i; n >= 0;) {
    path.push_back(n);
    // The repeated field is pushed before the break, so a circle prints closed, as {@A} -> {@B} ->
    // {@A}.
    if (seen[n]) break;  // the circle is closed
    seen[n] = true;
    const Formula* f = compiled(n);
    levels += (f ? f->depth() : 1) + kLevelsPerField;
    const Reach& r = reach_[n];
    if (r.state == State::Ok) {  // the part of the chain within the limits
      n = fault == State::TooLong ? r.longest : r.deepest;
      continue;
    }
    // Every field at fault on the path is marked, so a later call from any of them traces nothing;
    // one marked earlier means this chain was named already.
    if (faultTraced_[n]) named = true;
    faultTraced_[n] = true;
    n = r.next;
  }
  if (named) return;
  auto name = [&](int n) { return "{@" + TraceItem(report_.formula(n + 1).name(), 40) + "}"; };
  std::string chain;
  constexpr size_t kFirst = 4, kLast = 2;
  // A path of more than seven fields prints the first four, " -> ..." and the last two: for ten,
  // fields 0 to 3, then k is set to 7 and the loop's increment brings it to 8 and 9.
  for (size_t k = 0; k < path.size(); ++k) {
    if (path.size() > kFirst + kLast + 1 && k == kFirst) {
      chain += " -> ...";
      k = path.size() - kLast - 1;
      continue;
    }
    chain += (k ? " -> " : "") + name(path[k]);
  }
  const std::string head = "Report formula " + name(i) + ": ";
  switch (fault) {
    case State::Circle:
      Trace(head + "the formula fields " + chain +
            " refer to one another in a circle; they print empty.");
      break;
    case State::TooLong:
      Trace(head + "a chain of " + std::to_string(path.size()) + " formula fields (" + chain +
            "), more than " + std::to_string(kMaxFormulaChain) +
            "; the fields more than " + std::to_string(kMaxFormulaChain) +
            " from its end print empty.");
      break;
    default:
      Trace(head + "its formula fields (" + chain + ") nest " + std::to_string(levels) +
            " levels of evaluation deep, more than " + std::to_string(kMaxEvaluationDepth) +
            " (each field counts its formula's levels and " + std::to_string(kLevelsPerField) +
            "); it prints empty.");
      break;
  }
}

Value Evaluator::formulaValue(int i) {
  auto& c = formulaCache_[i];
  const bool within = budget_ != nullptr;
  // Once the budget has passed, nothing more is evaluated within it and nothing is cached.
  if (within && budget_->passed) return Value::null();  // the evaluation stops
  // A value kept within a budget may hold texts longer than one object's: it serves only within
  // one. A value with a text cut at that bound serves only outside.
  if (c.generation == generation_ && (within ? !c.cut : !c.budgeted)) {
    // A cache hit passes on what the cached evaluation read and cut, as evaluating again would.
    pageTotalRead = pageTotalRead || c.pageTotal;
    cut_ = cut_ || c.cut;
    return c.value;
  }
  weigh(i);
  // A field at fault is never evaluated, so its references cannot exhaust the stack; nothing is
  // cached and the fault is traced once.
  if (reach_[i].state != Reach::State::Ok) {
    traceFault(i);
    return Value::null();
  }
  const Formula* f = compiled(i);
  // What it read and cut counts what the fields it refers to read and cut: their values are in
  // its own.
  const bool read = pageTotalRead, cutBefore = cut_;
  // The caller's flags are saved and cleared so that c records only this field's evaluation; both
  // are OR-ed back after.
  pageTotalRead = cut_ = false;
  bool cut = false;
  Value v = !f ? Value::null() : within ? f->eval(*this, *budget_) : f->eval(*this, &cut);
  c.pageTotal = pageTotalRead;
  // Within a budget a value counts as cut when its budget passed; outside, when it cut a text
  // itself or through a field it read.
  c.cut = within ? budget_->passed : cut || cut_;
  c.budgeted = within;
  pageTotalRead = read || pageTotalRead;
  cut_ = cutBefore || c.cut;
  c.value = v;
  c.generation = generation_;
  // Listed for releaseBudgeted; a field may be listed more than once.
  if (within) budgeted_.push_back(i);
  return v;
}

Value Evaluator::evalWithin(const Formula& f, TextBudget& budget) {
  // The outer budget is put back after, so nested calls leave the one in force as it was.
  TextBudget* const outer = budget_;
  budget_ = &budget;
  Value v = f.eval(*this, budget);
  budget_ = outer;
  return v;
}

void Evaluator::releaseBudgeted() {
  for (int i : budgeted_)
    if (formulaCache_[i].budgeted) formulaCache_[i] = Cached{};
  budgeted_.clear();
}

void Evaluator::setRow(const Row* row) {
  // The row must hold a pointer for each table; nullptr clears them all.
  if (row) {
    for (size_t t = 0; t < cur_.size(); ++t) cur_[t] = (*row)[t];
  } else {
    for (size_t t = 0; t < cur_.size(); ++t) cur_[t] = nullptr;
  }
  // A new generation makes every cached formula value stale.
  ++generation_;
}

Row Evaluator::baseRow(const std::set<int>& joined) const {
  Row r(cur_.size(), nullptr);
  for (size_t t = 0; t < r.size(); ++t)
    if (!joined.count(static_cast<int>(t))) r[t] = defaultRow_[t];
  return r;
}

void Evaluator::resetTotals(const std::function<bool(const RunningTotal&)>& which) {
  const auto& defs = report_.runningTotals();
  for (size_t i = 0; i < defs.size(); ++i)
    if (which(defs[i])) totals_[i] = TotalState{};
  // Formula values that read the totals are stale now.
  ++generation_;
}

void Evaluator::addRow(const std::function<bool(const RunningTotal&)>& which) {
  const auto& defs = report_.runningTotals();
  // Every term is evaluated before any total changes, so an expression that reads another total
  // sees it without this row.
  std::vector<Value> terms(defs.size());
  for (size_t i = 0; i < defs.size(); ++i)
    if (which(defs[i]) && totalExpr_[i]) terms[i] = totalExpr_[i]->eval(*this);
  for (size_t i = 0; i < defs.size(); ++i) {
    if (!which(defs[i]) || !totalExpr_[i]) continue;
    auto& st = totals_[i];
    const Value& v = terms[i];
    // Texts count by Val and Null as 0: an Average over 5, Null and 3 is 8 over 3 rows, while
    // Count skips the Null and gives 2.
    double x = v.isMissing() ? 0 : (v.isText() ? Val(v.text()) : v.numberOr(0));
    if (defs[i].op == RunningTotal::Op::Count && v.isMissing()) continue;
    // The first counted row sets min and max, whatever their starting 0.
    if (st.count == 0 || x < st.min) st.min = x;
    if (st.count == 0 || x > st.max) st.max = x;
    st.sum += x;
    ++st.count;
  }
  ++generation_;
}

void Evaluator::addRowOf(const Row& row, const std::function<bool(const RunningTotal&)>& which) {
  // cur_ is copied because setRow overwrites it; the two setRow calls start two generations.
  const Row current = cur_;
  setRow(&row);
  addRow(which);
  setRow(&current);
}

Value Evaluator::totalValue(int i) const {
  const auto& st = totals_[i];
  switch (report_.runningTotals()[i].op) {
    case RunningTotal::Op::Sum: return Value(st.sum);
    case RunningTotal::Op::Count: return Value(st.count);
    // With no rows counted, Min and Max give the starting 0.
    case RunningTotal::Op::Min: return Value(st.min);
    case RunningTotal::Op::Max: return Value(st.max);
    case RunningTotal::Op::Average: return st.count ? Value(st.sum / st.count) : Value(0.0);
  }
  return Value::null();
}

std::vector<Row> BuildRows(Report& report, Evaluator& ev) {
  std::vector<Row> rows;
  if (report.tableCount() == 0) return rows;
  const RowSource& src = report.rowSource();
  // A source table of 0 or below drives from table 1.
  int drive = src.table > 0 ? src.table : 1;
  if (drive > report.tableCount()) {
    Trace("Report rows: the layout names table " + std::to_string(drive) + " of " +
          std::to_string(report.tableCount()) + "; the report has no rows.");
    return rows;
  }
  // joined holds 0-based indexes; joins that name no table of the report are left out here and
  // traced below.
  std::set<int> joined{drive - 1};
  for (const auto& j : src.joins)
    if (j.table >= 1 && j.table <= report.tableCount()) joined.insert(j.table - 1);
  Row base = ev.baseRow(joined);
  bool cut = false;
  for (const auto& r : report.table(drive).rows()) {
    if (rows.size() >= kMaxReportRows) {
      cut = true;
      break;
    }
    // One base row is reused: only the driving table's pointer changes, and each push_back copies
    // it.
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
      // A part without '=' joins a field to the same-named field of the driving table: "Invno"
      // gives left Invno and right {<driving table>.Invno}.
      std::string l = Trim(part.substr(0, eq == std::string::npos ? part.size() : eq));
      std::string r = eq == std::string::npos ? l : Trim(part.substr(eq + 1));
      FormulaRef lr;
      // A left side written as a reference keeps only its field name; its table part is not used.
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
          // A missing column or a Null value leaves the row out of the index, so it can never
          // match; the parts are joined with a separator so keys of different fields stay apart.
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
        // The right sides are evaluated on the row built so far, so they may read tables joined
        // before this one; the evaluator is left on that row.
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
          // A join marked first keeps only its first match in table order.
          if (j.first && matches.size() > 1) matches.resize(1);
        }
      }
      // Rows beyond the bound are left out (and the join stops).
      auto keep = [&](Row r) {
        // Returns false once out is full, setting cut; the rows loop then breaks, and later joins
        // work on the rows kept.
        if (out.size() >= kMaxReportRows) return !(cut = true);
        out.push_back(std::move(r));
        return true;
      };
      if (matches.empty()) {
        // No match, or a repeat over a table without rows (no copy titles): the row stays once,
        // with that table's fields empty.
        row[j.table - 1] = nullptr;
        if (!keep(row)) break;
      }
      bool full = false;
      for (const auto* m : matches) {
        Row r = row;
        r[j.table - 1] = m;
        if ((full = !keep(std::move(r)))) break;
      }
      if (full) break;
    }
    rows = std::move(out);
  }
  if (cut)
    Trace("Report rows: the record source and its joins give more than " +
          std::to_string(kMaxReportRows) + " rows; the rows after them are left out.");
  return rows;
}

void SortRows(Report& report, Evaluator& ev, std::vector<Row>& rows) {
  size_t groups = report.groups().size();
  // There is nothing to order without groups or sort keys, or with fewer than two rows.
  if ((report.sortKeys().empty() && groups == 0) || rows.size() < 2) return;
  std::vector<std::unique_ptr<Formula>> keys;
  // Group keys come first in keys and values, sort keys after them; k < groups tells them apart.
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
        // emplace keeps the first index for a path, so rows 0: B, 1: A, 2: B rank 0, 1, 0 and sort
        // as B, B, A. The path holds the outer groups' values, so one value under two outer groups
        // ranks apart, and Null has a key of its own so Null rows group together.
        auto [it, added] = firstSeen[k].emplace(path, static_cast<long>(i));
        v = Value(it->second);
      }
      values[i].push_back(std::move(v));
    }
  }
  std::vector<size_t> order(rows.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Stable, so rows equal on every key keep their record order; descending reverses only sort
  // keys, never groups.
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

}  // namespace qz::report
