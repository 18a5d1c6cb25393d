#include "report/formula.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <unordered_set>

#include "base/convert.h"
#include "base/dates.h"
#include "base/encoding.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "base/words.h"
#include "report/isolation.h"

namespace qz::report {

namespace {

Error SyntaxError(std::string_view text, size_t pos, std::string_view what) {
  return Error(ErrorKind::ReportEngine, "Formula error at position " + std::to_string(pos + 1) +
                                            ": " + std::string(what) + " in \"" +
                                            std::string(text) + "\"");
}

// A date a formula takes or gives lies in the calendar: one outside it is an overflow, so that
// the formula prints empty with its trace line instead of a date made up or none said.
const Value& InCalendarOnly(const Value& v) {
  if (v.isDate()) CalendarSerial(v.dateValue().serial);
  return v;
}

// CStr throws only for Null, which is empty here.
std::string TextOf(const Value& v) { return v.isMissing() ? "" : CStr(InCalendarOnly(v)); }

double NumberOf(const Value& v) {
  if (v.isMissing()) return 0;
  if (v.isText()) return Val(v.text());
  if (v.isDate()) return v.dateValue().serial;
  return v.numberOr(0);
}

bool IsNumberLike(const Value& v) { return v.isNumber() || v.isDate(); }

// Three-way comparison; nullopt when either side is Null (the comparison is not met).
std::optional<int> Compare(const Value& a, const Value& b) {
  if (a.isNull() || b.isNull()) return std::nullopt;
  if (IsNumberLike(a) && IsNumberLike(b)) {
    double x = NumberOf(a), y = NumberOf(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (IsNumberLike(a) || IsNumberLike(b)) {
    const Value& t = IsNumberLike(a) ? b : a;
    if (t.isEmpty() || IsNumeric(t)) {
      double x = NumberOf(a), y = NumberOf(b);
      return x < y ? -1 : (x > y ? 1 : 0);
    }
  }
  std::string x = UCase(TextOf(a)), y = UCase(TextOf(b));
  int c = x.compare(y);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

bool ParseRef(std::string_view text, FormulaRef& ref) {
  if (text.size() < 3 || text.front() != '{' || text.back() != '}') return false;
  std::string_view in = text.substr(1, text.size() - 2);
  if (in.empty()) return false;
  if (in[0] == '@' || in[0] == '#') {
    if (in.size() < 2) return false;
    ref.kind = in[0] == '@' ? FormulaRef::Kind::Formula : FormulaRef::Kind::Total;
    ref.table.clear();
    ref.name = Trim(in.substr(1));
    return !ref.name.empty();
  }
  size_t dot = in.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 >= in.size()) return false;
  ref.kind = FormulaRef::Kind::Field;
  ref.table = Trim(in.substr(0, dot));
  ref.name = Trim(in.substr(dot + 1));
  return !ref.table.empty() && !ref.name.empty();
}

struct Formula::Node {
  enum class Op {
    Const, Ref, Neg, Not, Add, Sub, Mul, Div, Concat, Eq, Ne, Lt, Le, Gt, Ge, And, Or, If, Call
  };
  Op op = Op::Const;
  Value value;
  int handle = -1;
  std::string fn;
  std::vector<std::unique_ptr<Node>> kids;
  int depth = 1;  // levels of the tree from here down
};

namespace {

using Node = Formula::Node;
using Op = Formula::Node::Op;

struct Token {
  enum class Kind { End, Number, String, Ref, Ident, Sym };
  Kind kind = Kind::End;
  std::string text;
  double number = 0;
  size_t pos = 0;
};

// Limits that keep a formula from exhausting the stack: nesting of brackets, conditions and signs
// while parsing, and levels of the tree that evaluation walks (a long chain of "+" is one level
// per term). Real formulas stay far below both.
constexpr int kMaxNesting = 200;
constexpr int kMaxDepth = 2000;

class Parser {
 public:
  Parser(std::string_view text, FormulaScope& scope) : text_(text), scope_(scope) { next(); }

  std::vector<int> references_;  // the handles of the references, each once
  std::unordered_set<int> referenced_;

  std::unique_ptr<Node> parseAll() {
    if (tok_.kind == Token::Kind::End) {
      auto n = std::make_unique<Node>();
      n->value = Value(std::string());
      return n;
    }
    auto n = expr();
    if (tok_.kind != Token::Kind::End) throw SyntaxError(text_, tok_.pos, "unexpected \"" + tok_.text + "\"");
    return n;
  }

 private:
  void skipBlank() {
    for (;;) {
      while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
      if (pos_ + 1 < text_.size() && text_[pos_] == '/' && text_[pos_ + 1] == '/') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
        continue;
      }
      return;
    }
  }

  void next() {
    skipBlank();
    tok_ = Token{};
    tok_.pos = pos_;
    if (pos_ >= text_.size()) return;
    char c = text_[pos_];
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        (c == '.' && pos_ + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])))) {
      size_t start = pos_;
      while (pos_ < text_.size() &&
             (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
        ++pos_;
      tok_.kind = Token::Kind::Number;
      tok_.text = std::string(text_.substr(start, pos_ - start));
      tok_.number = Val(tok_.text);
      return;
    }
    if (c == '\'' || c == '"') {
      std::string s;
      ++pos_;
      for (;;) {
        if (pos_ >= text_.size()) throw SyntaxError(text_, tok_.pos, "unterminated text");
        if (text_[pos_] == c) {
          if (pos_ + 1 < text_.size() && text_[pos_ + 1] == c) {
            s += c;
            pos_ += 2;
            continue;
          }
          ++pos_;
          break;
        }
        s += text_[pos_++];
      }
      tok_.kind = Token::Kind::String;
      tok_.text = std::move(s);
      return;
    }
    if (c == '{') {
      size_t end = text_.find('}', pos_);
      if (end == std::string_view::npos) throw SyntaxError(text_, pos_, "unterminated reference");
      tok_.kind = Token::Kind::Ref;
      tok_.text = std::string(text_.substr(pos_, end - pos_ + 1));
      pos_ = end + 1;
      return;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t start = pos_;
      while (pos_ < text_.size() &&
             (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
        ++pos_;
      tok_.kind = Token::Kind::Ident;
      tok_.text = std::string(text_.substr(start, pos_ - start));
      return;
    }
    static const char* two[] = {"<>", "<=", ">="};
    for (const char* t : two) {
      if (text_.substr(pos_, 2) == t) {
        tok_.kind = Token::Kind::Sym;
        tok_.text = t;
        pos_ += 2;
        return;
      }
    }
    if (std::string_view("+-*/&=<>(),").find(c) != std::string_view::npos) {
      tok_.kind = Token::Kind::Sym;
      tok_.text = std::string(1, c);
      ++pos_;
      return;
    }
    throw SyntaxError(text_, pos_, std::string("unexpected character \"") + c + "\"");
  }

  bool isSym(std::string_view s) const { return tok_.kind == Token::Kind::Sym && tok_.text == s; }
  bool isWord(std::string_view w) const {
    return tok_.kind == Token::Kind::Ident && EqualsNoCase(tok_.text, w);
  }
  void expectSym(std::string_view s) {
    if (!isSym(s)) throw SyntaxError(text_, tok_.pos, "expected \"" + std::string(s) + "\"");
    next();
  }
  void expectWord(std::string_view w) {
    if (!isWord(w)) throw SyntaxError(text_, tok_.pos, "expected \"" + std::string(w) + "\"");
    next();
  }

  std::unique_ptr<Node> make(Op op, std::unique_ptr<Node> a, std::unique_ptr<Node> b = {}) {
    auto n = std::make_unique<Node>();
    n->op = op;
    n->kids.push_back(std::move(a));
    if (b) n->kids.push_back(std::move(b));
    deepen(*n);
    return n;
  }
  // Sets the depth of a node from its children; a tree too deep is refused.
  void deepen(Node& n) {
    for (const auto& k : n.kids) n.depth = std::max(n.depth, k->depth + 1);
    if (n.depth > kMaxDepth) throw SyntaxError(text_, tok_.pos, "formula too long to evaluate");
  }
  // Counts one level of nesting while parsing, for the scope of the object.
  class Nest {
   public:
    explicit Nest(Parser& p) : p_(p) {
      if (++p_.nest_ > kMaxNesting) throw SyntaxError(p_.text_, p_.tok_.pos, "nested too deeply");
    }
    ~Nest() { --p_.nest_; }
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;

   private:
    Parser& p_;
  };

  std::unique_ptr<Node> expr() {
    Nest nest(*this);
    if (isWord("if")) {
      next();
      auto c = expr();
      expectWord("then");
      auto a = expr();
      auto n = make(Op::If, std::move(c), std::move(a));
      if (isWord("else")) {
        next();
        n->kids.push_back(expr());
      } else {
        auto e = std::make_unique<Node>();
        e->value = Value(std::string());
        n->kids.push_back(std::move(e));
      }
      deepen(*n);
      return n;
    }
    return orExpr();
  }
  std::unique_ptr<Node> orExpr() {
    auto n = andExpr();
    while (isWord("or")) {
      next();
      n = make(Op::Or, std::move(n), andExpr());
    }
    return n;
  }
  std::unique_ptr<Node> andExpr() {
    auto n = notExpr();
    while (isWord("and")) {
      next();
      n = make(Op::And, std::move(n), notExpr());
    }
    return n;
  }
  std::unique_ptr<Node> notExpr() {
    if (isWord("not")) {
      Nest nest(*this);
      next();
      return make(Op::Not, notExpr());
    }
    return comparison();
  }
  std::unique_ptr<Node> comparison() {
    auto n = concat();
    static const std::pair<const char*, Op> ops[] = {{"=", Op::Eq},  {"<>", Op::Ne}, {"<", Op::Lt},
                                                     {"<=", Op::Le}, {">", Op::Gt},  {">=", Op::Ge}};
    for (const auto& [s, op] : ops) {
      if (isSym(s)) {
        next();
        return make(op, std::move(n), concat());
      }
    }
    return n;
  }
  std::unique_ptr<Node> concat() {
    auto n = additive();
    while (isSym("&")) {
      next();
      n = make(Op::Concat, std::move(n), additive());
    }
    return n;
  }
  std::unique_ptr<Node> additive() {
    auto n = term();
    while (isSym("+") || isSym("-")) {
      Op op = isSym("+") ? Op::Add : Op::Sub;
      next();
      n = make(op, std::move(n), term());
    }
    return n;
  }
  std::unique_ptr<Node> term() {
    auto n = unary();
    while (isSym("*") || isSym("/")) {
      Op op = isSym("*") ? Op::Mul : Op::Div;
      next();
      n = make(op, std::move(n), unary());
    }
    return n;
  }
  std::unique_ptr<Node> unary() {
    if (isSym("-") || isSym("+")) {
      Nest nest(*this);
      bool minus = isSym("-");
      next();
      return minus ? make(Op::Neg, unary()) : unary();
    }
    return primary();
  }
  std::unique_ptr<Node> primary() {
    auto n = std::make_unique<Node>();
    switch (tok_.kind) {
      case Token::Kind::Number:
        n->value = Value(tok_.number);
        next();
        return n;
      case Token::Kind::String:
        n->value = Value(tok_.text);
        next();
        return n;
      case Token::Kind::Ref: {
        FormulaRef ref;
        if (!ParseRef(tok_.text, ref)) throw SyntaxError(text_, tok_.pos, "bad reference " + tok_.text);
        n->op = Op::Ref;
        n->handle = scope_.resolve(ref);
        if (referenced_.insert(n->handle).second) references_.push_back(n->handle);
        next();
        return n;
      }
      case Token::Kind::Ident: {
        if (isWord("true") || isWord("false")) {
          n->value = Value(isWord("true"));
          next();
          return n;
        }
        n->op = Op::Call;
        n->fn = UCase(tok_.text);
        size_t at = tok_.pos;
        next();
        expectSym("(");
        if (!isSym(")")) {
          n->kids.push_back(expr());
          while (isSym(",")) {
            next();
            n->kids.push_back(expr());
          }
        }
        expectSym(")");
        checkCall(*n, at);
        deepen(*n);
        return n;
      }
      case Token::Kind::Sym:
        if (isSym("(")) {
          next();
          auto e = expr();
          expectSym(")");
          return e;
        }
        break;
      case Token::Kind::End:
        throw SyntaxError(text_, tok_.pos, "unexpected end");
    }
    throw SyntaxError(text_, tok_.pos, "unexpected \"" + tok_.text + "\"");
  }

  void checkCall(const Node& n, size_t at) {
    struct Arity {
      const char* name;
      size_t min, max;
    };
    static const Arity table[] = {
        {"AMOUNTINWORDS", 1, 1}, {"NUMBERTOWORDS", 1, 1}, {"TOTEXT", 1, 2}, {"FORMAT", 2, 2},
        {"TRIM", 1, 1},          {"UPPERCASE", 1, 1},     {"LOWERCASE", 1, 1}, {"LEFT", 2, 2},
        {"RIGHT", 2, 2},         {"MID", 2, 3},           {"LEN", 1, 1},    {"VAL", 1, 1},
        {"TONUMBER", 1, 1},      {"ISNULL", 1, 1},        {"ROUND", 1, 2},  {"ABS", 1, 1},
        {"INSTR", 2, 3},         {"SPLIT", 3, 3},         {"REPLACE", 3, 3}};
    for (const auto& a : table) {
      if (n.fn == a.name) {
        if (n.kids.size() < a.min || n.kids.size() > a.max)
          throw SyntaxError(text_, at, "wrong number of arguments to " + n.fn);
        return;
      }
    }
    throw SyntaxError(text_, at, "unknown function " + n.fn);
  }

  std::string_view text_;
  FormulaScope& scope_;
  size_t pos_ = 0;
  Token tok_;
  int nest_ = 0;
};

// What one evaluation carries down: whether a text result was cut, or the budget its texts count
// in (then none is cut).
struct EvalState {
  bool cut = false;
  TextBudget* budget = nullptr;
};

// Where an evaluation passes its budget it stops (Formula::eval gives Null). Not a std::exception,
// so that no condition takes it for one that cannot be evaluated.
struct BudgetPassed {};

// The longest text a step may give: kMaxFormulaText, or what is left of the budget.
size_t Room(const EvalState& st) { return st.budget ? st.budget->left() : kMaxFormulaText; }

Value Eval(const Node& n, FormulaScope& s, EvalState& st);

bool Truth(const Node& n, FormulaScope& s, EvalState& st) {
  Value v = Eval(n, s, st);
  return v.truthy();
}

// A text result cut to the limit (never through a UTF-8 character); within a budget, one past
// what is left of it stops the evaluation.
Value Bounded(std::string text, EvalState& st) {
  const size_t room = Room(st);
  if (text.size() <= room) return Value(std::move(text));
  if (st.budget) {
    st.budget->passed = true;
    throw BudgetPassed{};
  }
  text.resize(Utf8Cut(text, room));
  st.cut = true;
  return Value(std::move(text));
}

// A count or position argument as a whole number a text function can take: NaN is 0, and
// anything beyond the longest text is clamped (a double beyond the range of long has no value
// as one).
long Whole(double d) {
  if (std::isnan(d)) return 0;
  constexpr double kBeyond = 1e15;
  return static_cast<long>(std::clamp(d, -kBeyond, kBeyond));
}

// Decimals of Round: a double holds no digit below 10^-330 nor above 10^310, so rounding to more
// decimals (or to fewer than -330) changes nothing more.
int Decimals(double d) {
  if (std::isnan(d)) return 0;
  return static_cast<int>(std::clamp(d, -330.0, 330.0));
}

// Replace that stops building at the limit: nested Replace calls could otherwise multiply a text
// past any memory.
Value ReplaceBounded(const std::string& s, const std::string& find, const std::string& with,
                     EvalState& st) {
  if (find.empty()) return Bounded(s, st);
  const size_t room = Room(st);
  // Its length is counted first (up to the limit), so that it is built in one piece: a text of
  // millions of replacements grows by no copies of itself.
  size_t length = s.size();
  for (size_t hit = s.find(find); hit != std::string::npos && length <= room;
       hit = s.find(find, hit + find.size()))
    length = length - find.size() + with.size();
  std::string out;
  out.reserve(std::min(length, room + with.size()));
  size_t at = 0;
  for (;;) {
    size_t hit = s.find(find, at);
    out.append(s, at, hit == std::string::npos ? std::string::npos : hit - at);
    if (hit == std::string::npos || out.size() > room) break;
    out += with;
    at = hit + find.size();
    if (out.size() > room) break;
  }
  return Bounded(std::move(out), st);
}

Value Call(const Node& n, FormulaScope& s, EvalState& st) {
  std::vector<Value> a;
  a.reserve(n.kids.size());
  for (const auto& k : n.kids) a.push_back(Eval(*k, s, st));
  const std::string& f = n.fn;
  if (f == "AMOUNTINWORDS") return Value(AmountInWordsForReports(NumberOf(a[0])));
  if (f == "NUMBERTOWORDS") return Value(NumberToWords(NumberOf(a[0])));
  if (f == "TOTEXT" || f == "FORMAT") {
    if (a.size() == 1) return Value(TextOf(a[0]));
    return Bounded(Format(InCalendarOnly(a[0]), TextOf(a[1])), st);
  }
  if (f == "TRIM") return Value(Trim(TextOf(a[0])));
  if (f == "UPPERCASE") return Value(UCase(TextOf(a[0])));
  if (f == "LOWERCASE") return Value(LCase(TextOf(a[0])));
  if (f == "LEFT") return Value(Left(TextOf(a[0]), Whole(NumberOf(a[1]))));
  if (f == "RIGHT") return Value(Right(TextOf(a[0]), Whole(NumberOf(a[1]))));
  if (f == "MID")
    return Value(Mid(TextOf(a[0]), Whole(NumberOf(a[1])), a.size() > 2 ? Whole(NumberOf(a[2])) : -1));
  if (f == "LEN") return Value(static_cast<long>(TextOf(a[0]).size()));
  if (f == "VAL") return Value(Val(TextOf(a[0])));
  if (f == "TONUMBER") return Value(NumberOf(a[0]));
  if (f == "ISNULL") return Value(a[0].isMissing());
  if (f == "ROUND") return Value(RoundHalfAway(NumberOf(a[0]), a.size() > 1 ? Decimals(NumberOf(a[1])) : 0));
  if (f == "ABS") return Value(std::fabs(NumberOf(a[0])));
  if (f == "INSTR") {
    // InStr(text, find) or InStr(start, text, find): the position of `find`, 0 when absent.
    bool from = a.size() == 3;
    long start = from ? Whole(NumberOf(a[0])) : 1;
    if (start < 1) return Value::null();
    return Value(InStr(TextOf(a[from ? 1 : 0]), TextOf(a[from ? 2 : 1]), start));
  }
  if (f == "SPLIT") {
    // Split(text, separator, n): the n-th piece, counted from 1; beyond the pieces, empty.
    std::vector<std::string> pieces = Split(TextOf(a[0]), TextOf(a[1]));
    double n = NumberOf(a[2]);
    if (!(n >= 1) || n > static_cast<double>(pieces.size())) return Value(std::string());
    return Value(pieces[static_cast<size_t>(n) - 1]);
  }
  if (f == "REPLACE") return ReplaceBounded(TextOf(a[0]), TextOf(a[1]), TextOf(a[2]), st);
  return Value::null();
}

// The operators, each in a function of its own: a level of the tree then costs the stack only
// what its own operator holds, not the locals of every operator (an instrumented build gives
// each of those its own guarded slot).
#define QZ_OPERATOR [[gnu::noinline]] Value

QZ_OPERATOR Negate(const Node& n, FormulaScope& s, EvalState& st) {
  return Value(-NumberOf(Eval(*n.kids[0], s, st)));
}

QZ_OPERATOR Not(const Node& n, FormulaScope& s, EvalState& st) {
  const Value v = Eval(*n.kids[0], s, st);
  if (v.isNull()) return Value(false);
  return Value(!v.truthy());
}

// Two texts joined. An operand that is a value (anything but a literal of the layout) goes in
// isolated where the other is not empty (isolation.h): a value holding a right-to-left override or
// right-to-left letters cannot reorder the text it is joined to.
Value Joined(const Node& n, const std::string& a, const std::string& b, EvalState& st) {
  auto part = [](const Node& operand, const std::string& text, const std::string& other) {
    return operand.op == Op::Const || other.empty() ? text : IsolatedPart(text);
  };
  return Bounded(part(*n.kids[0], a, b) + part(*n.kids[1], b, a), st);
}

QZ_OPERATOR Add(const Node& n, FormulaScope& s, EvalState& st) {
  const Value a = Eval(*n.kids[0], s, st), b = Eval(*n.kids[1], s, st);
  if (a.isText() || b.isText()) return Joined(n, TextOf(a), TextOf(b), st);
  if (a.isDate() && !b.isDate()) return Value::date(CalendarSerial(a.dateValue().serial + NumberOf(b)));
  return Value(NumberOf(a) + NumberOf(b));
}

QZ_OPERATOR Subtract(const Node& n, FormulaScope& s, EvalState& st) {
  const Value a = Eval(*n.kids[0], s, st), b = Eval(*n.kids[1], s, st);
  if (a.isDate() && !b.isDate()) return Value::date(CalendarSerial(a.dateValue().serial - NumberOf(b)));
  return Value(NumberOf(a) - NumberOf(b));
}

QZ_OPERATOR Multiply(const Node& n, FormulaScope& s, EvalState& st) {
  const double a = NumberOf(Eval(*n.kids[0], s, st));
  return Value(a * NumberOf(Eval(*n.kids[1], s, st)));
}

QZ_OPERATOR Divide(const Node& n, FormulaScope& s, EvalState& st) {
  const double d = NumberOf(Eval(*n.kids[1], s, st));
  if (d == 0) return Value::null();
  return Value(NumberOf(Eval(*n.kids[0], s, st)) / d);
}

QZ_OPERATOR Concatenate(const Node& n, FormulaScope& s, EvalState& st) {
  const std::string a = TextOf(Eval(*n.kids[0], s, st));
  return Joined(n, a, TextOf(Eval(*n.kids[1], s, st)), st);
}

QZ_OPERATOR Comparison(const Node& n, FormulaScope& s, EvalState& st) {
  const Value a = Eval(*n.kids[0], s, st), b = Eval(*n.kids[1], s, st);
  auto c = Compare(a, b);
  if (!c) return Value(false);
  switch (n.op) {
    case Op::Eq: return Value(*c == 0);
    case Op::Ne: return Value(*c != 0);
    case Op::Lt: return Value(*c < 0);
    case Op::Le: return Value(*c <= 0);
    case Op::Gt: return Value(*c > 0);
    default: return Value(*c >= 0);
  }
}

QZ_OPERATOR Choice(const Node& n, FormulaScope& s, EvalState& st) {
  bool met = false;
  try {
    met = Truth(*n.kids[0], s, st);
  } catch (const std::exception&) {
    met = false;  // a condition that cannot be evaluated is not met
  }
  return Eval(*n.kids[met ? 1 : 2], s, st);
}

#undef QZ_OPERATOR

Value Step(const Node& n, FormulaScope& s, EvalState& st) {
  switch (n.op) {
    case Op::Const:
      return n.value;
    case Op::Ref:
      return n.handle < 0 ? Value::null() : s.get(n.handle);
    case Op::Neg:
      return Negate(n, s, st);
    case Op::Not:
      return Not(n, s, st);
    case Op::Add:
      return Add(n, s, st);
    case Op::Sub:
      return Subtract(n, s, st);
    case Op::Mul:
      return Multiply(n, s, st);
    case Op::Div:
      return Divide(n, s, st);
    case Op::Concat:
      return Concatenate(n, s, st);
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge:
      return Comparison(n, s, st);
    case Op::And:
      return Value(Truth(*n.kids[0], s, st) && Truth(*n.kids[1], s, st));
    case Op::Or:
      return Value(Truth(*n.kids[0], s, st) || Truth(*n.kids[1], s, st));
    case Op::If:
      return Choice(n, s, st);
    case Op::Call:
      return Call(n, s, st);
  }
  return Value::null();
}

// A step's value; within a budget its text counts there, each time it is given (a reference to a
// long text held at every level of a deep formula counts at every level).
Value Eval(const Node& n, FormulaScope& s, EvalState& st) {
  Value v = Step(n, s, st);
  if (st.budget && !st.budget->spend(v.isText() ? v.text().size() : 0)) throw BudgetPassed{};
  return v;
}

}  // namespace

Formula::Formula() = default;
Formula::~Formula() = default;

std::unique_ptr<Formula> Formula::compile(std::string_view text, FormulaScope& scope) {
  std::unique_ptr<Formula> f(new Formula());
  Parser p(text, scope);
  f->root_ = p.parseAll();
  f->references_ = std::move(p.references_);
  f->text_ = std::string(text);
  return f;
}

int Formula::depth() const { return root_->depth; }

Value Formula::run(FormulaScope& scope, TextBudget* budget, bool& cut) const {
  EvalState st;
  st.budget = budget;
  Value v;
  try {
    v = Eval(*root_, scope, st);
    InCalendarOnly(v);
  } catch (const BudgetPassed&) {
    return Value::null();  // the caller, whose budget it is, answers for it
  } catch (const std::exception& e) {
    if (!traced_) {
      traced_ = true;
      constexpr size_t kShown = 200;  // a formula's text may be long; its start names it
      Trace("Report formula \"" + text_.substr(0, kShown) + (text_.size() > kShown ? "..." : "") +
            "\" could not be evaluated: " + e.what() + "; it prints empty.");
    }
    return Value::null();
  }
  cut = st.cut;
  return v;
}

Value Formula::eval(FormulaScope& scope, bool* cut) const {
  bool wasCut = false;
  Value v = run(scope, nullptr, wasCut);
  if (!wasCut) return v;
  if (cut) *cut = true;
  if (!cutTraced_) {
    cutTraced_ = true;
    Trace("Report formula \"" + TraceItem(text_, 200) + "\": a text result longer than " +
          std::to_string(kMaxFormulaText) + " characters is cut there.");
  }
  return v;
}

Value Formula::eval(FormulaScope& scope, TextBudget& budget) const {
  bool cut = false;  // nothing is cut within a budget
  return run(scope, &budget, cut);
}

}  // namespace qz::report
