/*
 * Holds a query result entirely in memory and gives it a cursor, an Access-style client-side
 * filter and sort, and row editing. Rows live in a RowStore of fixed-width Value rows. visible_
 * lists the store indices that pass the filter, in sort order, and pos_ indexes into visible_, so
 * the filter and sort never move row data. setFilter parses a condition into a Filter tree with
 * FilterParser, and setSort records column keys; both rebuild visible_ through refresh and put the
 * cursor back at the first row. Edits collect in pending_, started by addNew or the first setField
 * on a row. update writes them to the table through the connection (INSERT, or UPDATE by rowid)
 * and then into the store.
 */
#include "db/recordset.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "base/dates.h"
#include "base/error.h"
#include "base/text.h"
#include "db/connection.h"
#include "db/statement.h"

namespace qz::db {

namespace {

const char* const kClosed = "Operation is not allowed when the object is closed.";

[[noreturn]] void NoCurrent(std::string_view what) {
  throw Error(ErrorKind::NoCurrentRecord,
              "Either BOF or EOF is True, or the current record has been deleted. Requested "
              "operation requires a current record (" +
                  std::string(what) + ").");
}

[[noreturn]] void NotFound(std::string_view name) {
  throw Error(ErrorKind::ItemNotFound,
              "Item cannot be found in the collection corresponding to the requested name or "
              "ordinal: '" +
                  std::string(name) + "'");
}

// A text that reads whole as a number.
bool NumberOfText(const std::string& s, double& out) {
  // Blanks are allowed on both sides, but nothing else: " 15 " reads as 15, while "15 kg" fails.
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return false;
  const char* p = s.c_str() + a;
  char* end = nullptr;
  out = std::strtod(p, &end);
  if (end == p) return false;
  while (*end == ' ') ++end;
  return *end == 0 && std::isdigit(static_cast<unsigned char>(s[s.find_first_of("0123456789")]));
}

// Access and SQL wildcards are both accepted: '?' or '_' match one character, and '*' or '%' match
// any run. Letters compare without regard to case. On a mismatch the matcher backtracks only to
// the last star, letting it swallow one more character. For example, "abcbc" against "a*bc" first
// matches "abc", fails at the fourth character, and retries until the star covers "bc".
bool LikeMatch(std::string_view s, std::string_view p) {
  size_t si = 0, pi = 0, star = std::string_view::npos, mark = 0;
  while (si < s.size()) {
    if (pi < p.size() && (p[pi] == '?' || p[pi] == '_' ||
                          std::tolower(static_cast<unsigned char>(p[pi])) ==
                              std::tolower(static_cast<unsigned char>(s[si])))) {
      ++si, ++pi;
    } else if (pi < p.size() && (p[pi] == '*' || p[pi] == '%')) {
      star = pi++;
      mark = si;
    } else if (star != std::string_view::npos) {
      pi = star + 1;
      si = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && (p[pi] == '*' || p[pi] == '%')) ++pi;
  return pi == p.size();
}

}  // namespace

// ---- client-side filter: "a = 1 AND (b <> 'x' OR c IS NULL)" ----

struct Recordset::Filter {
  // A node is a leaf comparison, IS NULL or LIKE on one column, or And, Or or Not over its
  // children.
  enum class Op { And, Or, Not, Cmp, IsNull, Like } op;
  std::unique_ptr<Filter> left, right;
  int column = -1;
  std::string cmp;  // "=", "<>", "<", ">", "<=", ">="
  Value literal;
  // This flag turns IS NULL into IS NOT NULL and LIKE into NOT LIKE.
  bool negate = false;

  bool eval(const Value* row) const {
    switch (op) {
      case Op::And: return left->eval(row) && right->eval(row);
      case Op::Or: return left->eval(row) || right->eval(row);
      case Op::Not: return !left->eval(row);
      case Op::IsNull: return row[column].isMissing() != negate;
      case Op::Like: {
        const Value& v = row[column];
        // A missing value matches neither LIKE nor NOT LIKE.
        if (v.isMissing()) return false;
        return LikeMatch(v.isText() ? v.text() : v.textOrEmpty(), literal.text()) != negate;
      }
      case Op::Cmp: break;
    }
    const Value& v = row[column];
    // "= NULL" selects missing values and "<> NULL" present ones; any other operator with NULL
    // selects nothing.
    if (literal.isNull()) return cmp == "=" ? v.isMissing() : cmp == "<>" ? !v.isMissing() : false;
    // Against a non-Null literal, a missing value fails every operator, "<>" included.
    if (v.isMissing()) return false;
    int c;
    double x, y;
    if (v.isText() && literal.isText()) {
      c = CompareValues(v, literal);
    } else if (v.isDate() && literal.isDate()) {
      c = CompareValues(v, literal);
    } else if (v.isDate() && literal.isText()) {
      auto d = ParseDateText(literal.text());
      if (!d) d = ParseIsoDate(literal.text());
      c = d ? CompareValues(v, Value::date(*d)) : CompareValues(Value(v.textOrEmpty()), literal);
    } else if (v.isNumber() || v.isDate()) {
      x = v.isDate() ? v.dateValue().serial : v.toDouble();
      if (literal.isText()) {
        // A numeric field against text that is not a number compares both as text; the goto skips
        // the numeric comparison.
        if (!NumberOfText(literal.text(), y)) {
          c = CompareValues(Value(v.textOrEmpty()), literal);
          goto decide;
        }
      } else {
        y = literal.isDate() ? literal.dateValue().serial : literal.toDouble();
      }
      c = x < y ? -1 : x > y ? 1 : 0;
    } else {  // text field, number or date literal
      // A text field is compared numerically only when it reads as a number and the literal is a
      // number, so a field "15" against 9 counts as greater.
      if (NumberOfText(v.text(), x) && literal.isNumber()) {
        y = literal.toDouble();
        c = x < y ? -1 : x > y ? 1 : 0;
      } else {
        c = CompareValues(v, Value(literal.textOrEmpty()));
      }
    }
  decide:
    if (cmp == "=") return c == 0;
    if (cmp == "<>") return c != 0;
    if (cmp == "<") return c < 0;
    if (cmp == ">") return c > 0;
    if (cmp == "<=") return c <= 0;
    return c >= 0;
  }
};

namespace {

// This is a recursive-descent parser: OR binds loosest, then AND, then NOT, parentheses or a
// single condition. i is the read position in s, and names resolves fields to column indexes.
struct FilterParser {
  std::string_view s;
  size_t i = 0;
  const std::vector<std::string>& names;

  [[noreturn]] void fail(const std::string& what) const {
    throw Error(ErrorKind::InvalidArgument, what + " in filter: " + std::string(s));
  }
  void blanks() {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  }
  // The word matches without regard to case and only as a whole word, so "ORDER" is not read as
  // "OR" followed by "DER".
  bool word(std::string_view w) {
    blanks();
    if (s.size() - i < w.size() || !EqualsNoCase(s.substr(i, w.size()), w)) return false;
    size_t j = i + w.size();
    if (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) return false;
    i = j;
    return true;
  }
  // Brackets allow any characters up to ']'. An unbracketed name keeps only the part after its
  // last dot, so "t.amount" resolves as "amount".
  std::string name() {
    blanks();
    if (i < s.size() && s[i] == '[') {
      size_t j = s.find(']', i);
      if (j == std::string_view::npos) fail("Unterminated name");
      std::string n(s.substr(i + 1, j - i - 1));
      i = j + 1;
      return n;
    }
    size_t j = i;
    while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_' || s[j] == '.')) ++j;
    if (j == i) fail("Expected a field name");
    std::string n(s.substr(i, j - i));
    i = j;
    size_t dot = n.rfind('.');
    return dot == std::string::npos ? n : n.substr(dot + 1);
  }
  // An unknown name throws ItemNotFound while the filter is parsed, before any row is evaluated.
  int column(const std::string& n) {
    for (size_t k = 0; k < names.size(); ++k)
      if (EqualsNoCase(names[k], n)) return static_cast<int>(k);
    NotFound(n);
  }
  Value literal() {
    blanks();
    if (i >= s.size()) fail("Expected a value");
    char c = s[i];
    // A doubled quote inside the text stands for one quote character: 'O''Brien' reads as O'Brien.
    if (c == '\'' || c == '"') {
      std::string t;
      size_t j = i + 1;
      for (;;) {
        if (j >= s.size()) fail("Unterminated text");
        if (s[j] == c) {
          if (j + 1 < s.size() && s[j + 1] == c) {
            t += c;
            j += 2;
            continue;
          }
          break;
        }
        t += s[j++];
      }
      i = j + 1;
      return Value(t);
    }
    // The three numbers may be separated by any single characters. A first number above 31 is read
    // as year-month-day; otherwise the order is month-day-year.
    if (c == '#') {
      size_t j = s.find('#', i + 1);
      if (j == std::string_view::npos) fail("Unterminated date");
      std::string body(s.substr(i + 1, j - i - 1));
      i = j + 1;
      int x, y, z;
      char a, b;
      if (std::sscanf(body.c_str(), "%d%c%d%c%d", &x, &a, &y, &b, &z) == 5)
        return x > 31 ? Value::date(DateSerial(x, y, z))    // yyyy-mm-dd
                      : Value::date(DateSerial(z, x, y));  // mm-dd-yyyy

      fail("Invalid date #" + body + "#");
    }
    if (word("NULL")) return Value::null();
    if (word("TRUE")) return Value(true);
    if (word("FALSE")) return Value(false);
    std::string rest(s.substr(i));
    char* end = nullptr;
    double d = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str()) fail("Expected a value");
    i += static_cast<size_t>(end - rest.c_str());
    // A whole value becomes an integer unless a '.', 'e' or 'E' appears inside the number's own
    // text, so 15 is an integer and 15.0 a double.
    if (d == static_cast<double>(static_cast<long long>(d)) && rest.find_first_of(".eE") >= static_cast<size_t>(end - rest.c_str()))
      return Value(static_cast<long long>(d));
    return Value(d);
  }

  // Chains build to the left: "a=1 OR b=2 OR c=3" becomes ((a OR b) OR c).
  std::unique_ptr<Recordset::Filter> orExpr() {
    auto l = andExpr();
    while (word("OR")) {
      auto n = std::make_unique<Recordset::Filter>();
      n->op = Recordset::Filter::Op::Or;
      n->left = std::move(l);
      n->right = andExpr();
      l = std::move(n);
    }
    return l;
  }
  std::unique_ptr<Recordset::Filter> andExpr() {
    auto l = factor();
    while (word("AND")) {
      auto n = std::make_unique<Recordset::Filter>();
      n->op = Recordset::Filter::Op::And;
      n->left = std::move(l);
      n->right = factor();
      l = std::move(n);
    }
    return l;
  }
  std::unique_ptr<Recordset::Filter> factor() {
    auto n = std::make_unique<Recordset::Filter>();
    // NOT applies only to the factor that follows it, so "NOT a=1 AND b=2" negates a=1 alone.
    if (word("NOT")) {
      n->op = Recordset::Filter::Op::Not;
      n->left = factor();
      return n;
    }
    blanks();
    if (i < s.size() && s[i] == '(') {
      ++i;
      auto inner = orExpr();
      blanks();
      if (i >= s.size() || s[i] != ')') fail("Missing ')'");
      ++i;
      return inner;
    }
    n->column = column(name());
    if (word("IS")) {
      n->op = Recordset::Filter::Op::IsNull;
      n->negate = word("NOT");
      if (!word("NULL")) fail("Expected NULL");
      return n;
    }
    // A NOT after a field name must be followed by LIKE; "x NOT = 1" fails.
    bool notLike = false;
    if (word("NOT")) notLike = true;
    if (word("LIKE")) {
      n->op = Recordset::Filter::Op::Like;
      n->negate = notLike;
      // The pattern is kept as text, so a number written as the pattern matches by its text form.
      n->literal = Value(literal().textOrEmpty());
      return n;
    }
    if (notLike) fail("Expected LIKE");
    blanks();
    // The two-character operators are tried first so that "<=" is not read as "<" followed by a
    // stray "=".
    static const char* const ops[] = {"<>", "<=", ">=", "=", "<", ">"};
    for (const char* o : ops) {
      size_t len = std::char_traits<char>::length(o);
      if (s.substr(i, len) == o) {
        n->op = Recordset::Filter::Op::Cmp;
        n->cmp = o;
        i += len;
        n->literal = literal();
        return n;
      }
    }
    fail("Expected a comparison");
  }
};

}  // namespace

// ---- rows ----

RowStore::RowStore(size_t width) : width_(width) {
  // Blocks of about 20 KB: most recordsets hold a few rows, and a block this small, freed, never
  // makes the allocator give memory back to the system only to take it again for the next
  // recordset (a footer opens a dozen). Large recordsets take more blocks, at no measurable cost.
  constexpr size_t kValuesPerChunk = 512;
  // For example, a width of 10 gives 51 rows, or 510 values, per block. A width of 0 keeps the
  // block count finite instead of dividing by zero.
  perChunk_ = width ? std::max<size_t>(1, kValuesPerChunk / width) : kValuesPerChunk;
}

RowStore::~RowStore() { clear(); }

// Each value is copy-constructed into fresh blocks rather than copied as raw memory, since the
// blocks hold constructed objects.
RowStore::RowStore(const RowStore& o) : width_(o.width_), perChunk_(o.perChunk_) {
  for (size_t i = 0; i < o.count_; ++i) {
    Value* to = beginRow();
    const Value* from = o.row(i);
    for (size_t c = 0; c < width_; ++c) new (to + c) Value(from[c]);
    endRow();
  }
}

RowStore& RowStore::operator=(const RowStore& o) {
  // The copy is built first and then moved in, so a copy that throws leaves this store as it was.
  if (this != &o) *this = RowStore(o);
  return *this;
}

// The moved-from store keeps its width but has no rows or blocks, so its destructor frees nothing
// twice.
RowStore::RowStore(RowStore&& o) noexcept
    : width_(o.width_), perChunk_(o.perChunk_), count_(o.count_), chunks_(std::move(o.chunks_)) {
  o.chunks_.clear();
  o.count_ = 0;
}

RowStore& RowStore::operator=(RowStore&& o) noexcept {
  if (this != &o) {
    clear();
    width_ = o.width_;
    perChunk_ = o.perChunk_;
    count_ = o.count_;
    chunks_ = std::move(o.chunks_);
    o.chunks_.clear();
    o.count_ = 0;
  }
  return *this;
}

// A new block is added when count_ reaches the capacity of the existing ones, and at least one
// value's worth is allocated even for width 0. The memory returned is raw: the caller must
// construct all width_ values before endRow, because clear destroys every counted row.
Value* RowStore::beginRow() {
  if (count_ / perChunk_ >= chunks_.size())
    chunks_.push_back(static_cast<Value*>(::operator new(std::max<size_t>(1, perChunk_ * width_) * sizeof(Value))));
  return row(count_);
}

Value* RowStore::append() {
  Value* r = beginRow();
  for (size_t c = 0; c < width_; ++c) new (r + c) Value();
  endRow();
  return r;
}

// Values are destroyed first, and only then are the raw blocks freed.
void RowStore::clear() {
  for (size_t i = 0; i < count_; ++i) {
    Value* r = row(i);
    for (size_t c = 0; c < width_; ++c) r[c].~Value();
  }
  for (Value* p : chunks_) ::operator delete(p);
  chunks_.clear();
  count_ = 0;
}

// ---- recordset ----

Recordset::Recordset(std::vector<std::string> names, std::vector<std::vector<Value>> rows)
    : open_(true), names_(std::move(names)), rows_(names_.size()) {
  for (auto& r : rows) {
    Value* to = rows_.append();
    // Short input rows are padded with Null, and extra values beyond the names are dropped.
    for (size_t i = 0; i < names_.size(); ++i) to[i] = i < r.size() ? std::move(r[i]) : Value::null();
  }
  refresh();
}

int Recordset::indexOf(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (EqualsNoCase(names_[i], name)) return static_cast<int>(i);
  return -1;
}

long Recordset::recordCount() const {
  if (!open_) throw Error(ErrorKind::ObjectClosed, kClosed);
  // The count covers only the rows that pass the filter, not every row held.
  return static_cast<long>(visible_.size());
}

bool Recordset::eof() const {
  if (!open_) throw Error(ErrorKind::ObjectClosed, kClosed);
  // On an empty or fully filtered recordset, both eof and bof are true.
  return pos_ < 0 || pos_ >= static_cast<long>(visible_.size());
}

bool Recordset::bof() const {
  if (!open_) throw Error(ErrorKind::ObjectClosed, kClosed);
  return visible_.empty() || pos_ < 0;
}

void Recordset::moveFirst() {
  if (!open_) throw Error(ErrorKind::ObjectClosed, kClosed);
  // Moving discards an unfinished AddNew or edit without writing it. On an empty recordset,
  // position 0 is simply at EOF.
  pos_ = 0;
  adding_ = editing_ = false;
}

void Recordset::moveNext() {
  // Moving past EOF throws instead of staying there.
  if (eof()) NoCurrent("MoveNext");
  ++pos_;
  adding_ = editing_ = false;
}

void Recordset::moveLast() {
  if (!open_) throw Error(ErrorKind::ObjectClosed, kClosed);
  pos_ = visible_.empty() ? 0 : static_cast<long>(visible_.size()) - 1;
  adding_ = editing_ = false;
}

const std::string& Recordset::fieldName(int i) const {
  if (i < 0 || i >= fieldCount()) NotFound(std::to_string(i));
  return names_[static_cast<size_t>(i)];
}

bool Recordset::hasField(std::string_view name) const { return indexOf(name) >= 0; }

const Value* Recordset::currentRow() const {
  if (!open_) throw Error(ErrorKind::ObjectClosed, kClosed);
  // During AddNew or an edit, reads see the pending values, not the stored row.
  if (adding_ || editing_) return pending_.data();
  if (pos_ < 0 || pos_ >= static_cast<long>(visible_.size())) NoCurrent("field");
  return rows_.row(visible_[static_cast<size_t>(pos_)]);
}

const Value& Recordset::field(std::string_view name) const {
  if (!open_) throw Error(ErrorKind::ObjectClosed, kClosed);
  int i = indexOf(name);
  if (i < 0) NotFound(name);
  return currentRow()[static_cast<size_t>(i)];
}

const Value& Recordset::field(int index) const {
  if (!open_) throw Error(ErrorKind::ObjectClosed, kClosed);
  if (index < 0 || index >= fieldCount()) NotFound(std::to_string(index));
  return currentRow()[static_cast<size_t>(index)];
}

Value Recordset::fieldOr(std::string_view name, Value fallback) const {
  if (!open_) return fallback;
  int i = indexOf(name);
  if (i < 0) return fallback;
  // This lookup is lenient: a closed recordset, an unknown name or no current row returns the
  // fallback where field() would throw.
  if (!adding_ && !editing_ && (pos_ < 0 || pos_ >= static_cast<long>(visible_.size()))) return fallback;
  return currentRow()[static_cast<size_t>(i)];
}

void Recordset::refresh() {
  // visible_ is rebuilt from every stored row, so added or updated rows are filtered afresh. The
  // stable sort keeps store order among equal keys.
  visible_.clear();
  for (size_t i = 0; i < rows_.size(); ++i)
    if (!filter_ || filter_->eval(rows_.row(i))) visible_.push_back(i);
  if (!sort_.empty()) {
    std::stable_sort(visible_.begin(), visible_.end(), [this](size_t a, size_t b) {
      for (auto [col, desc] : sort_) {
        int c = CompareValues(rows_.row(a)[col], rows_.row(b)[col]);
        if (c) return desc ? c > 0 : c < 0;
      }
      return false;
    });
  }
  // Every rebuild returns the cursor to the first row and drops any pending edit.
  pos_ = 0;
  adding_ = editing_ = false;
}

void Recordset::setFilter(std::string_view condition) {
  if (!open_) throw Error(ErrorKind::ObjectClosed, kClosed);
  // A blank or tab-only condition removes the filter.
  if (condition.find_first_not_of(" \t") == std::string_view::npos) {
    filter_.reset();
  } else {
    // The whole condition is parsed before filter_ is replaced. A parse error or trailing text
    // throws, leaving the old filter and cursor as they were.
    FilterParser p{condition, 0, names_};
    auto f = p.orExpr();
    p.blanks();
    if (p.i != condition.size()) p.fail("Unexpected text");
    filter_ = std::move(f);
  }
  refresh();
}

void Recordset::setSort(std::string_view columns) {
  if (!open_) throw Error(ErrorKind::ObjectClosed, kClosed);
  std::vector<std::pair<int, bool>> keys;
  // For example, "Qty DESC, [Unit Price]" gives Qty descending, then Unit Price ascending. Empty
  // items between commas are skipped.
  for (const std::string& item : Split(columns, ",")) {
    std::string t = Trim(item);
    if (t.empty()) continue;
    bool desc = false;
    size_t sp = t.find_last_of(' ');
    if (sp != std::string::npos) {
      std::string dir = t.substr(sp + 1);
      // The last word is taken as a direction only if it is ASC or DESC, so a name containing a
      // space stays whole.
      if (EqualsNoCase(dir, "DESC") || EqualsNoCase(dir, "ASC")) {
        desc = EqualsNoCase(dir, "DESC");
        t = Trim(t.substr(0, sp));
      }
    }
    if (t.size() > 2 && t.front() == '[' && t.back() == ']') t = t.substr(1, t.size() - 2);
    int i = indexOf(t);
    if (i < 0) NotFound(t);
    keys.emplace_back(i, desc);
  }
  sort_ = std::move(keys);
  refresh();
}

void Recordset::addNew() {
  if (!open_) throw Error(ErrorKind::ObjectClosed, kClosed);
  // The row starts as default values, none of them marked changed.
  pending_.assign(names_.size(), Value());
  changed_.assign(names_.size(), false);
  adding_ = true;
  editing_ = false;
}

void Recordset::setField(std::string_view name, const Value& v) {
  if (!open_) throw Error(ErrorKind::ObjectClosed, kClosed);
  int i = indexOf(name);
  if (i < 0) NotFound(name);
  // The first setField on a stored row copies that row into pending_ and starts an edit; later
  // setFields add to the same edit.
  if (!adding_ && !editing_) {
    if (pos_ < 0 || pos_ >= static_cast<long>(visible_.size())) NoCurrent(name);
    const Value* r = rows_.row(visible_[static_cast<size_t>(pos_)]);
    pending_.assign(r, r + names_.size());
    changed_.assign(names_.size(), false);
    editing_ = true;
  }
  // When the declared column type is known, the value is normalized to its kind before it is
  // stored.
  ColumnKind kind = static_cast<size_t>(i) < declTypes_.size() ? ColumnKindOf(declTypes_[static_cast<size_t>(i)].c_str())
                                                                : ColumnKind::Plain;
  pending_[static_cast<size_t>(i)] = Normalize(v, kind);
  changed_[static_cast<size_t>(i)] = true;
}

void Recordset::update() {
  if (!open_) throw Error(ErrorKind::ObjectClosed, kClosed);
  if (!adding_ && !editing_) return;
  // A recordset from a connection, or one with declared types, must have both a connection and a
  // single table to write to. A recordset built from plain rows updates in memory only.
  bool writes = conn_ != nullptr || !declTypes_.empty();
  if (writes && (conn_ == nullptr || table_.empty()))
    throw Error(ErrorKind::SqlError,
                "The recordset cannot be updated: it was not opened on one table");
  std::vector<std::string> cols;
  Params values;
  // Only changed columns are written. Names are double-quoted with inner quotes doubled, giving
  // "Qty" or "a""b".
  for (size_t i = 0; i < names_.size(); ++i) {
    if (!changed_[i]) continue;
    std::string q = "\"";
    for (char c : names_[i]) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    cols.push_back(q + "\"");
    values.push_back(pending_[i]);
  }
  // Empty values are stored as Null in the in-memory row.
  for (auto& v : pending_)
    if (v.isEmpty()) v = Value::null();
  if (adding_) {
    if (conn_) {
      std::string sql = "INSERT INTO " + table_;
      // With no changed columns, the row is inserted with its table defaults.
      if (cols.empty()) {
        sql += " DEFAULT VALUES";
      } else {
        sql += " (" + Join(cols, ", ") + ") VALUES (";
        for (size_t k = 0; k < cols.size(); ++k) sql += k ? ", ?" : "?";
        sql += ")";
      }
      Statement st(conn_->handle(), sql, sql);
      st.bind(values);
      st.step();
      // rowids_ runs parallel to the row store, so the store index of a row finds its table rowid
      // in later updates.
      rowids_.push_back(sqlite3_last_insert_rowid(conn_->handle()));
    }
    std::move(pending_.begin(), pending_.end(), rows_.append());
    // The new row goes to the end of the cursor order without being filtered or sorted, and
    // becomes the current row.
    visible_.push_back(rows_.size() - 1);
    pos_ = static_cast<long>(visible_.size()) - 1;
  } else {
    size_t r = visible_[static_cast<size_t>(pos_)];
    if (conn_ && !cols.empty()) {
      std::string sql = "UPDATE " + table_ + " SET ";
      for (size_t k = 0; k < cols.size(); ++k) sql += (k ? ", " : "") + cols[k] + " = ?";
      sql += " WHERE rowid = ?";
      // The rowid is bound after the SET values, matching the "?" order in the statement, e.g.
      // UPDATE t SET "Qty" = ? WHERE rowid = ?.
      values.emplace_back(static_cast<long long>(rowids_[r]));
      Statement st(conn_->handle(), sql, sql);
      st.bind(values);
      st.step();
    }
    std::copy(pending_.begin(), pending_.end(), rows_.row(r));
  }
  adding_ = editing_ = false;
}

void Recordset::close() {
  // After close, every call that checks open_ throws ObjectClosed. fieldOr returns its fallback
  // instead.
  open_ = false;
  rows_.clear();
  visible_.clear();
  rowids_.clear();
  pending_.clear();
  filter_.reset();
  sort_.clear();
  adding_ = editing_ = false;
  pos_ = 0;
}

}  // namespace qz::db
