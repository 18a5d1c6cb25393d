// Access-dialect statements rewritten onto SQLite.
//
// The text is cut into tokens, the tokens are grouped by parentheses, and every group is rewritten
// bottom-up: a group's content becomes a list of pieces (operands, operators, keywords, commas) on
// which the rewrites of one nesting level work. Nothing is cached between calls.
#include "db/dialect.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>

#include "base/error.h"

namespace qz::db {

namespace {

// Token kinds: Quoted is a bracketed name, String is a text literal in either quote style, Date is
// the body between two '#' signs, and Op covers every one- and two-character operator.
enum class Tok { Word, Quoted, String, Number, Date, Param, Op, Open, Close, Comma, Dot, Semi };

// A token's text is a view into the statement being read, so the statement must outlive the
// tokens; content() even reads the byte just before the view.
struct Token {
  Tok kind;
  std::string_view text;  // Word: as written; Quoted: the name; String: the content as written
  // Filled in by Tokenize one loop step late: at is the offset of the token's first character (its
  // opening quote or bracket included), end the offset just past its last.
  uint32_t at = 0, end = 0;  // where it stands in the statement
  // Set when the literal holds a doubled delimiter, so content() knows it must undo the doubling.
  bool escaped = false;      // String: holds doubled quotes
  // A text literal's content: doubled quotes made single.
  std::string content() const {
    // Without doubled quotes the view is the content as it stands.
    if (!escaped) return std::string(text);
    std::string out;
    // The byte before the view is the opening quote, which tells a '-literal from a "-literal.
    char q = text.data()[-1];
    for (size_t k = 0; k < text.size(); ++k) {
      out += text[k];
      // The second quote of each doubled pair is skipped: for 'it''s' the text it''s gives it's.
      if (text[k] == q) ++k;
    }
    return out;
  }
};

// ASCII classes without the locale (the translation runs for every statement).
constexpr bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// OR-ing 0x20 folds an upper-case ASCII letter onto its lower-case form; other bytes, such as '@'
// or '[', fold outside the range and are rejected.
constexpr bool IsAlpha(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
// Only ASCII a to z change, so bytes of multi-byte UTF-8 characters pass unchanged.
constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
// Blank is a space or any of tab, line feed, vertical tab, form feed and carriage return (0x09 to
// 0x0D).
constexpr bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// Bytes from 0x80 up count as letters, so a name written in UTF-8 stays one word.
bool IsWordStart(unsigned char c) { return IsAlpha(c) || c == '_' || c >= 0x80; }
// '$' and digits may continue a word but cannot start one.
bool IsWordChar(unsigned char c) { return IsAlpha(c) || IsDigit(c) || c == '_' || c == '$' || c >= 0x80; }

// Every translation error goes through here, carrying the whole statement; being noreturn, callers
// need no else branch after it.
[[noreturn]] void Fail(const std::string& what, std::string_view sql) {
  throw Error(ErrorKind::SqlError, what + " in statement: " + std::string(sql));
}

// Cuts the statement into tokens in one pass, throwing on an unterminated literal, bracket or
// date, or on a character no rule accepts.
std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> out;
  // A rough guess of one token per three characters, to avoid most reallocations.
  out.reserve(s.size() / 3 + 4);
  // marked counts the tokens whose positions are already set; start is where the latest token
  // began.
  size_t i = 0, n = s.size(), marked = 0, start = 0;
  while (i < n) {
    // Each token pushed in the previous step now gets its span: at = start, end = i, the first
    // offset past it.
    for (; marked < out.size(); ++marked)
      out[marked].at = static_cast<uint32_t>(start), out[marked].end = static_cast<uint32_t>(i);
    unsigned char c = static_cast<unsigned char>(s[i]);
    // NUL bytes are skipped like blanks.
    if (IsSpace(c) || c == 0) {
      ++i;
      continue;
    }
    start = i;
    // Both quote characters delimit text; a doubled delimiter stands for one and does not end the
    // literal.
    if (c == '\'' || c == '"') {
      Token tok{Tok::String, {}};
      size_t j = i + 1;
      for (;;) {
        // Reaching the end without the closing quote throws.
        if (j >= n) Fail("Unterminated text literal", s);
        if (s[j] == static_cast<char>(c)) {
          if (j + 1 < n && s[j + 1] == static_cast<char>(c)) {
            tok.escaped = true;
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      // The stored text keeps doubled quotes as written; content() undoes them later.
      tok.text = s.substr(i + 1, j - i - 1);
      out.push_back(tok);
      // Continues just past the closing quote.
      i = j + 1;
      continue;
    }
    // A bracketed name ends at the first ']'; brackets have no escape.
    if (c == '[') {
      size_t j = s.find(']', i + 1);
      if (j == std::string_view::npos) Fail("Unterminated bracketed name", s);
      out.push_back({Tok::Quoted, s.substr(i + 1, j - i - 1)});
      i = j + 1;
      continue;
    }
    // The date body is only cut out here; DateLiteral checks and converts it when the level is
    // read.
    if (c == '#') {
      size_t j = s.find('#', i + 1);
      if (j == std::string_view::npos) Fail("Unterminated date literal", s);
      out.push_back({Tok::Date, s.substr(i + 1, j - i - 1)});
      i = j + 1;
      continue;
    }
    // A number starts with a digit, or with '.' directly followed by a digit (".5").
    if (IsDigit(c) || (c == '.' && i + 1 < n && IsDigit(static_cast<unsigned char>(s[i + 1])))) {
      size_t j = i;
      while (j < n && IsDigit(static_cast<unsigned char>(s[j]))) ++j;
      // One optional fraction after the integer digits.
      if (j < n && s[j] == '.') {
        ++j;
        while (j < n && IsDigit(static_cast<unsigned char>(s[j]))) ++j;
      }
      // An exponent is taken only when digits follow "e", an optional sign between: "2e5" is one
      // number, while in "2ex" the 'e' stays unread.
      if (j < n && (s[j] == 'e' || s[j] == 'E')) {
        size_t k = j + 1;
        if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
        if (k < n && IsDigit(static_cast<unsigned char>(s[k]))) {
          j = k;
          while (j < n && IsDigit(static_cast<unsigned char>(s[j]))) ++j;
        }
      }
      // A name that starts with digits ("2ndcopy") stays a name.
      if (j < n && IsWordStart(static_cast<unsigned char>(s[j]))) {
        while (j < n && IsWordChar(static_cast<unsigned char>(s[j]))) ++j;
        // Digits followed by a letter form one Word token, so "2ndcopy" and "2ex" are names.
        out.push_back({Tok::Word, s.substr(i, j - i)});
      } else {
        // A plain number keeps its exact spelling as text.
        out.push_back({Tok::Number, s.substr(i, j - i)});
      }
      i = j;
      continue;
    }
    // A word runs over letters, digits, '_', '$' and high bytes.
    if (IsWordStart(c)) {
      size_t j = i + 1;
      while (j < n && IsWordChar(static_cast<unsigned char>(s[j]))) ++j;
      out.push_back({Tok::Word, s.substr(i, j - i)});
      i = j;
      continue;
    }
    // Single-character punctuation; '?' is a positional parameter.
    switch (c) {
      case '(': out.push_back({Tok::Open, "("}); ++i; continue;
      case ')': out.push_back({Tok::Close, ")"}); ++i; continue;
      case ',': out.push_back({Tok::Comma, ","}); ++i; continue;
      case '.': out.push_back({Tok::Dot, "."}); ++i; continue;
      case ';': out.push_back({Tok::Semi, ";"}); ++i; continue;
      case '?': out.push_back({Tok::Param, "?"}); ++i; continue;
      default: break;
    }
    // Two-character operators are tried before one-character ones, so "<>" is not read as "<" then
    // ">"; the views point at these static strings.
    static const char* const two[] = {"<>", "<=", ">=", "!=", "==", "||"};
    bool done = false;
    for (const char* t : two) {
      if (i + 1 < n && s[i] == t[0] && s[i + 1] == t[1]) {
        out.push_back({Tok::Op, std::string_view(t)});
        i += 2;
        done = true;
        break;
      }
    }
    if (done) continue;
    // c is never NUL here, since NUL bytes were skipped above, so strchr cannot match the string's
    // terminator.
    if (std::strchr("=<>+-*/&%\\|", c)) {
      out.push_back({Tok::Op, s.substr(i, 1)});
      ++i;
      continue;
    }
    // Any other character, such as a lone '!', ends the translation.
    Fail(std::string("Unexpected character '") + static_cast<char>(c) + "'", s);
  }
  // The tokens of the last step get their spans once the loop has ended.
  for (; marked < out.size(); ++marked)
    out[marked].at = static_cast<uint32_t>(start), out[marked].end = static_cast<uint32_t>(i);
  return out;
}

// ---- pieces of one nesting level ----

enum class PK { Atom, Op, Keyword, Comma, Star, Semi };

// What an operand is, for the rewrites that look at neighbours.
enum class AtomKind { Other, Name, String, Number, Param, NumericCall, Group, Call };

// What few pieces carry besides their text.
struct PieceExtra {
  // For a text literal: its content with doubled quotes undone; for a group it may instead hold a
  // rewritten list such as "(1, 2)".
  std::string literal;            // String atoms (also a group of one string): the content
  // Each argument's translated text, in order, as split at top-level commas.
  std::vector<std::string> args;  // Call atoms: translated arguments
  std::string func;               // Call atoms: upper-case function name as written
};

// One element of a nesting level: a keyword, operator, comma or operand, whose text is already in
// SQLite form.
struct Piece {
  PK kind;
  std::string text;              // SQLite text of the piece
  // Points at a string of kKeywords, so it stays valid and compares by content; empty for every
  // other kind.
  std::string_view keyword = {};  // Keyword: upper-case word (static text)
  // Meaningful for atoms; other pieces keep Other, which no rewrite matches.
  AtomKind atom = AtomKind::Other;
  // True when the group's inner level begins with SELECT or is itself a query.
  bool groupIsQuery = false;     // Group atoms holding a SELECT
  // Allocated only by x(), so most pieces carry no extra data; the unique_ptr makes Piece movable
  // but not copyable.
  std::unique_ptr<PieceExtra> extra = nullptr;

  // Creates the extra data on first use; readers use the const accessors below, which never
  // allocate.
  PieceExtra& x() {
    if (!extra) extra = std::make_unique<PieceExtra>();
    return *extra;
  }
  // Pieces without extra data report an empty literal and function name through one shared static
  // string.
  const std::string& literal() const { return extra ? extra->literal : Empty(); }
  const std::string& func() const { return extra ? extra->func : Empty(); }
  size_t argCount() const { return extra ? extra->args.size() : 0; }
  static const std::string& Empty() {
    static const std::string e;
    return e;
  }
};

// ASCII case-insensitive equality; strings of different length never match.
bool IEq(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (ToUpper(a[i]) != ToUpper(b[i]))
      return false;
  return true;
}

std::string Upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = ToUpper(c);
  return r;
}

// Words that structure a statement at one level (they end operands).
constexpr const char* kKeywords[] = {
    "SELECT", "DISTINCT", "DISTINCTROW", "TOP", "FROM", "WHERE", "GROUP", "BY", "HAVING", "ORDER",
    "UNION", "ALL", "AS", "ON", "JOIN", "LEFT", "RIGHT", "INNER", "OUTER", "CROSS", "AND", "OR",
    "NOT", "IN", "IS", "BETWEEN", "LIKE", "ASC", "DESC", "SET", "VALUES", "INTO", "INSERT",
    "UPDATE", "DELETE", "EXISTS", "LIMIT", "CASE", "WHEN", "THEN", "ELSE", "END", "XOR", "MOD",
    "CREATE", "DROP", "TABLE", "INDEX", "ALTER", "ESCAPE", "COLLATE"};

// The keyword as static text, or empty when the word is none (looked up by first letter).
std::string_view KeywordOf(std::string_view upper) {
  // Built once on first use: keywords bucketed by first letter, which assumes each keyword starts
  // with A to Z.
  static const std::array<std::vector<std::string_view>, 26> byLetter = [] {
    std::array<std::vector<std::string_view>, 26> t;
    for (const char* k : kKeywords) t[static_cast<size_t>(k[0] - 'A')].push_back(k);
    return t;
  }();
  // Expects upper-case input; any word not starting with A to Z is no keyword.
  if (upper.empty() || upper[0] < 'A' || upper[0] > 'Z') return {};
  for (std::string_view k : byLetter[static_cast<size_t>(upper[0] - 'A')])
    if (k == upper) return k;
  return {};
}

// True for any word of kKeywords, given in upper case.
bool IsKeyword(std::string_view upper) { return !KeywordOf(upper).empty(); }

// Double-quoted SQLite identifier with inner double quotes doubled: a"b gives "a""b".
std::string QuoteName(std::string_view name) {
  std::string r;
  r.reserve(name.size() + 2);
  r += '"';
  for (char c : name) {
    if (c == '"') r += '"';
    r += c;
  }
  r += '"';
  return r;
}

// Single-quoted SQLite text with inner single quotes doubled: it's gives 'it''s'.
std::string QuoteText(std::string_view text) {
  std::string r;
  // Room for the two quotes and the 15-character collation suffix TextLiteral appends.
  r.reserve(text.size() + 18);
  r += '\'';
  for (char c : text) {
    if (c == '\'') r += '\'';
    r += c;
  }
  r += '\'';
  return r;
}

// A text literal compares and sorts without regard to letter case, as the dialect's do.
std::string TextLiteral(std::string_view text) { return QuoteText(text) + " COLLATE NOCASE"; }

// "#04-01-2025#", "#4/1/2025#", "#2025-04-01#", with an optional time ("10:30", "10:30:15 PM"):
// ISO text as stored.
std::string DateLiteral(std::string_view body, std::string_view sql) {
  // Reads the date part, then an optional time, with i as a shared cursor; any mismatch throws
  // through bad().
  size_t i = 0, n = body.size();
  auto blanks = [&] {
    while (i < n && body[i] == ' ') ++i;
  };
  // Reads up to four digits into out; false when no digit stands at the cursor.
  auto number = [&](int& out) {
    size_t start = i;
    out = 0;
    while (i < n && IsDigit(static_cast<unsigned char>(body[i])) && i - start < 4) out = out * 10 + (body[i++] - '0');
    return i > start;
  };
  auto bad = [&]() { Fail("Invalid date literal #" + std::string(body) + "#", sql); };
  int a, b, c;
  blanks();
  // A separator must follow the first number.
  if (!number(a) || i >= n) bad();
  // The separator is '-', '/' or '.', and the second separator must be the same character.
  char sep = body[i];
  if (sep != '-' && sep != '/' && sep != '.') bad();
  ++i;
  if (!number(b) || i >= n || body[i] != sep) bad();
  ++i;
  if (!number(c)) bad();
  int year, month, day;
  // A first number above 31 can only be a year, so the order is year-month-day; otherwise
  // month-day-year: "#4/1/2025#" gives April 1.
  if (a > 31) {
    year = a, month = b, day = c;
  } else {
    month = a, day = b, year = c;
  }
  // Two-digit years: below 30 means 20xx, otherwise 19xx, so 25 gives 2025 and 85 gives 1985.
  if (year < 100) year += year < 30 ? 2000 : 1900;
  // Only the ranges 1 to 12 and 1 to 31 are checked.
  if (month < 1 || month > 12 || day < 1 || day > 31) bad();
  int hh = 0, mm = 0, ss = 0;
  blanks();
  // Anything after the date must be a time: hours and minutes are required, seconds optional.
  if (i < n) {
    if (!number(hh) || i >= n || body[i] != ':') bad();
    ++i;
    if (!number(mm)) bad();
    if (i < n && body[i] == ':') {
      ++i;
      if (!number(ss)) bad();
    }
    blanks();
    if (i < n) {
      char m = ToUpper(body[i]);
      // "AM" or "PM" in either case may follow the time; nothing else.
      if ((m != 'A' && m != 'P') || i + 1 >= n || ToUpper(body[i + 1]) != 'M') bad();
      // "10:30:15 PM" gives 22:30:15 and "12:05 AM" gives 00:05:00; 12 PM stays 12.
      if (m == 'P' && hh < 12) hh += 12;
      if (m == 'A' && hh == 12) hh = 0;
      i += 2;
      blanks();
      // Nothing may follow AM or PM but blanks.
      if (i < n) bad();
    }
    // Checked after the AM/PM adjustment, so "13:00 PM" passes as 13:00.
    if (hh > 23 || mm > 59 || ss > 59) bad();
  }
  auto two = [](std::string& out, int v) {
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
  };
  // The result is a quoted SQLite text value, 'YYYY-MM-DD' or 'YYYY-MM-DD HH:MM:SS'.
  std::string out = "'";
  out.reserve(22);
  // The year is written as two two-digit halves, always four digits: 2025 gives "20" then "25".
  two(out, year / 100);
  two(out, year % 100);
  out += '-';
  two(out, month);
  out += '-';
  two(out, day);
  // A time of exactly midnight is left out: "#4/1/2025 0:00#" gives '2025-04-01'.
  if (hh || mm || ss) {
    out += ' ';
    two(out, hh);
    out += ':';
    two(out, mm);
    out += ':';
    two(out, ss);
  }
  out += '\'';
  return out;
}

// Functions: how a dialect function is written for SQLite.
enum class Fn { Rename, Iif, Val, NoArgs };
// One dialect function and how its call is written out.
struct FnSpec {
  const char* name;     // dialect name, upper case
  const char* sqlite;   // SQLite name
  Fn how;
  // The call's result counts as a number, which makes a text literal or parameter compared with it
  // compare as a number.
  bool numeric;         // gives a number (compared with a text literal as a number)
};
// Searched by FindFunction with a case-insensitive linear scan; functions not listed pass through
// under their written name.
constexpr FnSpec kFunctions[] = {
    {"UCASE", "UPPER", Fn::Rename, false},     {"LCASE", "LOWER", Fn::Rename, false},
    {"LEN", "LENGTH", Fn::Rename, true},       {"MID", "QZ_MID", Fn::Rename, false},
    {"IIF", "", Fn::Iif, false},               {"VAL", "VAL", Fn::Val, true},
    {"NZ", "QZ_NZ", Fn::Rename, false},        {"STRCONV", "STRCONV", Fn::Rename, false},
    {"MONTH", "QZ_MONTH", Fn::Rename, true},   {"YEAR", "QZ_YEAR", Fn::Rename, true},
    {"DAY", "QZ_DAY", Fn::Rename, true},       {"FIRST", "FIRST", Fn::Rename, false},
    {"LAST", "LAST", Fn::Rename, false},       {"LEFT", "QZ_LEFT", Fn::Rename, false},
    {"RIGHT", "QZ_RIGHT", Fn::Rename, false},  {"INSTR", "QZ_INSTR", Fn::Rename, true},
    {"INT", "QZ_INT", Fn::Rename, true},       {"FIX", "QZ_FIX", Fn::Rename, true},
    {"CSTR", "QZ_CSTR", Fn::Rename, false},    {"CDBL", "QZ_CDBL", Fn::Rename, true},
    {"CLNG", "QZ_CLNG", Fn::Rename, true},     {"CINT", "QZ_CINT", Fn::Rename, true},
    {"NOW", "QZ_NOW", Fn::NoArgs, false},      {"DATE", "QZ_TODAY", Fn::NoArgs, false},
    {"COUNT", "COUNT", Fn::Rename, true},      {"SUM", "SUM", Fn::Rename, true},
    {"AVG", "AVG", Fn::Rename, true},          {"ABS", "ABS", Fn::Rename, true},
    {"SGN", "SIGN", Fn::Rename, true},
};

// The table entry for a function name in any case, or nullptr when it is not listed.
const FnSpec* FindFunction(std::string_view name) {
  for (const FnSpec& f : kFunctions)
    if (IEq(name, f.name)) return &f;
  return nullptr;
}

// Translates one statement; a fresh instance is needed per statement, since its state is filled
// while reading.
class Translator {
 public:
  // Keeps only a view, so the statement text must outlive the Translator and its tokens.
  explicit Translator(std::string_view sql) : sql_(sql) {}

  // Tokenizes, collects the tables of a joined UPDATE, then reads and rewrites the whole statement
  // as level 0.
  Translation run() {
    toks_ = Tokenize(sql_);
    while (!toks_.empty() && toks_.back().kind == Tok::Semi) toks_.pop_back();  // "...;"
    pos_ = 0;
    // Must run before level(0): rewrite() needs updateRefs_ and flatSelect_ when it meets the
    // top-level UPDATE.
    updateTables();
    Level top = level(/*depth=*/0);
    Translation t;
    t.joinedUpdateSelect = std::move(joinedSelect_);
    t.joinedUpdate = std::move(joinedUpdate_);
    t.joinedUpdateJoinParams = joinedJoinParams_;
    t.joinedUpdateSetParams = joinedSetParams_;
    // The number of tables of the joined update, which is also the count of '?' in its WHERE.
    t.joinedUpdateTables = updateRefs_.size();
    t.sql = std::move(top.text);
    t.canonicalOrder = top.canonicalOrder;
    t.singleTable = top.singleTable;
    t.rowidSql = std::move(top.rowidText);
    t.sqlWithoutRowidOrder = std::move(top.plainText);
    t.isSelect = top.isQuery;
    return t;
  }

 private:
  // What one level gives its parent: the text and the facts the parent's rewrites look at.
  struct Level {
    std::string text;
    bool isQuery = false;
    // Set for a top-level query whose row order the statement does not fix: grouped or DISTINCT
    // without ORDER BY or TOP, or a compound with UNION and no ORDER BY.
    bool canonicalOrder = false;
    // The table name when the query reads one table, without alias, grouping or union.
    std::string singleTable;
    // The same query with the table's rowid as first column, in rowid order unless an ORDER BY is
    // given.
    std::string rowidText;
    std::string plainText;  // the query without the rowid order of its join
    std::string singleString;  // the literal when the level is one text literal
    bool singleIsString = false;
    std::string singleFunc;    // the call when the level is one function call
    std::vector<std::string> singleArgs;
    bool singleNumeric = false;
    std::string numberList;  // a list of text literals all reading as numbers, as numbers
  };

  std::string_view sql_;
  std::vector<Token> toks_;
  // Index of the next token to read; level(), word() and call() all advance it as they recurse.
  size_t pos_ = 0;

  // "UPDATE a INNER JOIN (b INNER JOIN c ON ...) ON ... SET ...": the tables of the join, as
  // (SQLite name, alias or empty), leftmost first.
  std::vector<std::pair<std::string, std::string>> updateRefs_;
  // The statements of a joined update, built by joinedUpdate() and reported by run().
  std::string joinedSelect_, joinedUpdate_;
  // Counts of '?' in the join part and the SET part of a joined update.
  size_t joinedJoinParams_ = 0, joinedSetParams_ = 0;

  // Only for an UPDATE: finds the top-level SET and, when a JOIN stands anywhere before it,
  // records each joined table with its alias.
  void updateTables() {
    if (toks_.empty() || toks_[0].kind != Tok::Word || !IEq(toks_[0].text, "UPDATE")) return;
    bool joined = false;
    int depth = 0;
    size_t setAt = toks_.size();
    for (size_t k = 1; k < toks_.size(); ++k) {
      const Token& t = toks_[k];
      if (t.kind == Tok::Open) ++depth;
      if (t.kind == Tok::Close) --depth;
      // A JOIN at any depth marks the update as joined.
      if (t.kind == Tok::Word && IEq(t.text, "JOIN")) joined = true;
      if (t.kind == Tok::Word && IEq(t.text, "SET") && depth == 0) {
        setAt = k;
        break;
      }
    }
    // A plain UPDATE leaves updateRefs_ empty, so rewrite() never calls joinedUpdate().
    if (!joined) return;
    if (setAt == toks_.size()) Fail("Expected SET", sql_);  // before the join is read up to it
    // A table is a name directly after UPDATE, JOIN or '(' that is not followed by '(' (a call) or
    // '.' (a qualified column); in "UPDATE a INNER JOIN (b INNER JOIN c ON b.x = c.x) ON ... SET"
    // these are a, b and c.
    for (size_t k = 1; k < setAt; ++k) {
      const Token& t = toks_[k];
      if (t.kind != Tok::Word && t.kind != Tok::Quoted) continue;
      if (t.kind == Tok::Word && IsKeyword(Upper(t.text))) continue;
      const Token& prev = toks_[k - 1];
      bool afterJoin = prev.kind == Tok::Open ||
                       (prev.kind == Tok::Word && (IEq(prev.text, "JOIN") || IEq(prev.text, "UPDATE")));
      if (!afterJoin || (k + 1 < setAt && (toks_[k + 1].kind == Tok::Open || toks_[k + 1].kind == Tok::Dot)))
        continue;
      std::string alias;
      size_t a = k + 1;
      // An optional AS, then a bracketed name or a non-keyword word, is the alias; in "JOIN c ON"
      // the keyword ON gives none.
      if (a < setAt && toks_[a].kind == Tok::Word && IEq(toks_[a].text, "AS")) ++a;
      if (a < setAt && (toks_[a].kind == Tok::Quoted ||
                        (toks_[a].kind == Tok::Word && !IsKeyword(Upper(toks_[a].text)))))
        alias = nameText(toks_[a]);
      updateRefs_.emplace_back(nameText(t), alias);
      // The same references as written in the source, for the flat select built from source text.
      rawRefs_.push_back(alias.empty() ? raw(t) : raw(toks_[a]));
      rawDecls_.push_back(alias.empty() ? raw(t) : raw(t) + " AS " + raw(toks_[a]));
    }
    flatJoinSelect(setAt);
  }

  // The token exactly as written, quotes and brackets included.
  std::string raw(const Token& t) const { return std::string(sql_.substr(t.at, t.end - t.at)); }
  std::vector<std::string> rawRefs_, rawDecls_;
  std::string flatSelect_;

  // A parenthesised join hides its tables' rowids, so the rowids of the joined rows are read
  // from the same tables joined flat: inner joins only, their ON conditions moved to WHERE.
  void flatJoinSelect(size_t setAt) {
    std::vector<std::string> conditions;
    for (size_t k = 1; k < setAt; ++k) {
      const Token& t = toks_[k];
      if (t.kind != Tok::Word) continue;
      if (IEq(t.text, "LEFT") || IEq(t.text, "RIGHT") || IEq(t.text, "OUTER")) return;
      if (!IEq(t.text, "ON")) continue;
      // The condition runs until the ')' that closes its own group, the next INNER, JOIN, LEFT or
      // RIGHT at its depth, or SET.
      int d = 0;
      size_t e = k + 1;
      for (; e < setAt; ++e) {
        const Token& u = toks_[e];
        if (u.kind == Tok::Open) ++d;
        // d-- == 0 is true only for the ')' that closes the group holding this ON.
        if (u.kind == Tok::Close && d-- == 0) break;
        if (d == 0 && u.kind == Tok::Word &&
            (IEq(u.text, "INNER") || IEq(u.text, "JOIN") || IEq(u.text, "LEFT") || IEq(u.text, "RIGHT")))
          break;
      }
      // An ON directly followed by such a boundary has no condition.
      if (e == k + 1) Fail("Missing join condition", sql_);
      // Source text from just after ON to the start of the boundary token, which is SET itself
      // when the loop ran out.
      conditions.push_back(std::string(sql_.substr(t.end, toks_[e].at - t.end)));
    }
    std::string where;
    int depth = 0;
    for (size_t k = setAt + 1; k < toks_.size(); ++k) {
      if (toks_[k].kind == Tok::Open) ++depth;
      if (toks_[k].kind == Tok::Close) --depth;
      // The WHERE of the update is the rest of the statement after the first top-level WHERE
      // following SET.
      if (depth == 0 && toks_[k].kind == Tok::Word && IEq(toks_[k].text, "WHERE")) {
        where = std::string(sql_.substr(toks_[k].end));
        break;
      }
    }
    std::string sel = "SELECT ";
    // For refs a, b, c this gives "SELECT a.rowid, b.rowid, c.rowid FROM a, b, c WHERE (cond1) AND
    // (cond2)".
    for (size_t k = 0; k < rawRefs_.size(); ++k) sel += (k ? ", " : "") + rawRefs_[k] + ".rowid";
    sel += " FROM ";
    for (size_t k = 0; k < rawDecls_.size(); ++k) sel += (k ? ", " : "") + rawDecls_[k];
    std::string cond;
    for (const std::string& c : conditions) cond += (cond.empty() ? "(" : " AND (") + c + ")";
    if (!where.empty()) cond += (cond.empty() ? "(" : " AND (") + where + ")";
    if (!cond.empty()) sel += " WHERE " + cond;
    // The built select is still in the dialect, so it goes through a translator of its own; only
    // its SQL is kept.
    flatSelect_ = Translator(sel).run().sql;
  }

  // Counts '?' outside single-quoted text; a doubled quote toggles twice, so "b = 'it''s?'" counts
  // none.
  static size_t CountParams(const std::string& text) {
    size_t n = 0;
    bool quoted = false;
    for (char c : text) {
      if (c == '\'') quoted = !quoted;
      else if (c == '?' && !quoted) ++n;
    }
    return n;
  }

  // The joined update runs row by row: one select gives the rowids of every joined row, and
  // the update is applied for each in turn, so a SET that reads the column sees the earlier
  // rows' changes.
  void joinedUpdate(std::vector<Piece>& ps) {
    size_t setAt = ps.size(), whereAt = ps.size();
    for (size_t i = 1; i < ps.size(); ++i) {
      if (ps[i].kind != PK::Keyword) continue;
      if (ps[i].keyword == "SET" && setAt == ps.size()) setAt = i;
      else if (ps[i].keyword == "WHERE" && setAt < i) {
        whereAt = i;
        break;
      }
    }
    // updateRefs_ is empty when updateTables() found no table name before SET.
    if (setAt == ps.size() || updateRefs_.empty()) Fail("Expected SET", sql_);
    // The assigned columns lose their table names ("SET product.compdetail = ...").
    for (size_t i = setAt + 1; i + 1 < whereAt; ++i) {
      bool starts = ps[i - 1].kind == PK::Comma || i == setAt + 1;
      if (starts && ps[i].atom == AtomKind::Name && std::string_view(ps[i + 1].text) == "=") {
        size_t dot = ps[i].text.rfind('.');
        if (dot != std::string::npos) ps[i].text = ps[i].text.substr(dot + 1);
      }
    }
    std::string joinText = join(ps, 1, setAt), setText = join(ps, setAt + 1, whereAt);
    std::string whereText = whereAt < ps.size() ? join(ps, whereAt + 1, ps.size()) : std::string();
    // A table is referred to by its alias when it has one, else by its name.
    auto ref = [](const std::pair<std::string, std::string>& r) { return r.second.empty() ? r.first : r.second; };
    auto decl = [](const std::pair<std::string, std::string>& r) {
      return r.second.empty() ? r.first : r.first + " AS " + r.second;
    };
    std::string sel = "SELECT ";
    for (size_t k = 0; k < updateRefs_.size(); ++k) sel += (k ? ", " : "") + ref(updateRefs_[k]) + ".rowid";
    sel += " FROM " + joinText;
    if (!whereText.empty()) sel += " WHERE " + whereText;
    // The other tables' rowids are not visible in an UPDATE's FROM: each comes as a derived
    // table under the table's own name with its rowid as a column.
    std::string upd = "UPDATE " + decl(updateRefs_[0]) + " SET " + setText;
    for (size_t k = 1; k < updateRefs_.size(); ++k)
      upd += (k == 1 ? " FROM (SELECT rowid AS qz_rowid, * FROM " : ", (SELECT rowid AS qz_rowid, * FROM ") +
             updateRefs_[k].first + ") AS " + ref(updateRefs_[k]);
    upd += " WHERE " + ref(updateRefs_[0]) + ".rowid = ?";
    for (size_t k = 1; k < updateRefs_.size(); ++k) upd += " AND " + ref(updateRefs_[k]) + ".qz_rowid = ?";
    // The flat select is preferred whenever flatJoinSelect() made one.
    joinedSelect_ = flatSelect_.empty() ? std::move(sel) : flatSelect_;
    joinedUpdate_ = std::move(upd);
    joinedJoinParams_ = CountParams(joinText);
    joinedSetParams_ = CountParams(setText);
  }

  // Reads tokens up to the matching ")" (or the end at depth 0) into pieces, then rewrites them.
  Level level(int depth, bool callArgs = false) {
    std::vector<Piece> ps;
    ps.reserve(depth == 0 ? 96 : 8);
    while (pos_ < toks_.size()) {
      const Token& t = toks_[pos_];
      // A ')' closes this level; at depth 0 there is nothing for it to close.
      if (t.kind == Tok::Close) {
        if (depth == 0) Fail("Unbalanced ')'", sql_);
        ++pos_;
        return rewrite(ps, depth, callArgs);
      }
      ++pos_;
      switch (t.kind) {
        case Tok::Open: {
          // The group atom inherits what its content was: one text literal, one numeric call, a
          // list of numeric texts, or one function call.
          Level inner = level(depth + 1);
          Piece p{PK::Atom, "(" + inner.text + ")"};
          p.atom = AtomKind::Group;
          p.groupIsQuery = inner.isQuery;
          // "('x')" then counts as a text literal for LIKE and the number rewrites, while its text
          // keeps the parentheses.
          if (inner.singleIsString) {
            p.atom = AtomKind::String;
            p.x().literal = inner.singleString;
          }
          if (inner.singleNumeric) p.atom = AtomKind::NumericCall;
          // "('1', '2')" keeps "(1, 2)" aside, used only when a numeric call stands before IN.
          if (!inner.numberList.empty()) p.x().literal = "(" + inner.numberList + ")";
          if (!inner.singleFunc.empty()) {
            p.x().func = std::move(inner.singleFunc);
            p.x().args = std::move(inner.singleArgs);
          }
          ps.push_back(std::move(p));
          break;
        }
        case Tok::String: {
          // The text is quoted again for SQLite with a case-blind collation; the raw content stays
          // for later rewrites.
          std::string text = t.content();
          Piece p{PK::Atom, TextLiteral(text)};
          p.atom = AtomKind::String;
          p.x().literal = std::move(text);
          ps.push_back(std::move(p));
          break;
        }
        case Tok::Number: {
          Piece p{PK::Atom, std::string(t.text)};
          p.atom = AtomKind::Number;
          ps.push_back(std::move(p));
          break;
        }
        // A date becomes ISO text; as an Other atom no rewrite treats it as a number or string.
        case Tok::Date: ps.push_back({PK::Atom, DateLiteral(t.text, sql_)}); break;
        case Tok::Param: {
          Piece p{PK::Atom, "?"};
          p.atom = AtomKind::Param;
          ps.push_back(std::move(p));
          break;
        }
        case Tok::Comma: ps.push_back({PK::Comma, ","}); break;
        case Tok::Semi: ps.push_back({PK::Semi, ";"}); break;
        // Appends to the previous atom, so "a.b" or "[a].[b]" becomes one Name atom and ("a"."b")
        // no rewrite splits it.
        case Tok::Dot: {
          // "a.b", "a.*", "[a].[b]": joined onto the name before it.
          if (ps.empty() || ps.back().kind != PK::Atom) Fail("Unexpected '.'", sql_);
          if (pos_ < toks_.size() && toks_[pos_].kind == Tok::Op && std::string_view(toks_[pos_].text) == "*") {
            ps.back().text += ".*";
            ++pos_;
          } else if (pos_ < toks_.size() &&
                     (toks_[pos_].kind == Tok::Word || toks_[pos_].kind == Tok::Quoted)) {
            const Token& nt = toks_[pos_++];
            ps.back().text += "." + nameText(nt);
          } else {
            Fail("Unexpected '.'", sql_);
          }
          ps.back().atom = AtomKind::Name;
          break;
        }
        case Tok::Op:
          // A '*' is a column star where a column list can begin (as in "count(*)"), and
          // multiplication elsewhere.
          if (std::string_view(t.text) == "*" && isStarPosition(ps))
            ps.push_back({PK::Star, "*"});
          else
            ps.push_back({PK::Op, std::string(t.text == "==" ? std::string_view("=") : t.text)});
          break;
        case Tok::Quoted: {
          Piece p{PK::Atom, QuoteName(t.text)};
          p.atom = AtomKind::Name;
          ps.push_back(std::move(p));
          break;
        }
        case Tok::Word: word(t, ps); break;
        case Tok::Close: break;
      }
    }
    // Running out of tokens inside a group means a '(' was never closed.
    if (depth != 0) Fail("Missing ')'", sql_);
    return rewrite(ps, depth, callArgs);
  }

  // True when a '*' here begins a column list: at the start, after a comma, after SELECT,
  // DISTINCT, DISTINCTROW, ALL or DELETE, or after "TOP n".
  static bool isStarPosition(const std::vector<Piece>& ps) {
    if (ps.empty()) return true;
    const Piece& b = ps.back();
    if (b.kind == PK::Comma) return true;
    if (b.kind == PK::Keyword)
      return b.keyword == "SELECT" || b.keyword == "DISTINCT" || b.keyword == "DELETE" ||
             b.keyword == "DISTINCTROW" || b.keyword == "ALL";
    // "select top 5 *"
    if (b.atom == AtomKind::Number && ps.size() >= 2 && ps[ps.size() - 2].kind == PK::Keyword &&
        ps[ps.size() - 2].keyword == "TOP")
      return true;
    return false;
  }

  // Bracketed names and a bare "group" are double-quoted; any other name is kept as written.
  std::string nameText(const Token& t) {
    if (t.kind == Tok::Quoted) return QuoteName(t.text);
    if (IEq(t.text, "group")) return QuoteName(t.text);
    return std::string(t.text);
  }

  // Decides in order: call, then (when no '.' follows) TRUE/FALSE, a lone GROUP, MOD, keywords and
  // NULL; anything else is a name.
  void word(const Token& t, std::vector<Piece>& ps) {
    const std::string upper = Upper(t.text);
    const std::string_view up = upper;
    bool callFollows = pos_ < toks_.size() && toks_[pos_].kind == Tok::Open;
    bool dotFollows = pos_ < toks_.size() && toks_[pos_].kind == Tok::Dot;
    // A non-keyword word directly before '(' is a call; a keyword such as IN or EXISTS before '('
    // stays a keyword and the '(' becomes a group.
    if (callFollows && !IsKeyword(up)) {
      ++pos_;
      ps.push_back(call(t.text, upper));
      return;
    }
    // A word followed by '.' is always a name, so "group.x" or "true.x" stay column references.
    if (!dotFollows) {
      if (up == "TRUE" || up == "FALSE") {
        // TRUE is -1 and FALSE is 0, as plain numbers.
        Piece p{PK::Atom, up == "TRUE" ? "-1" : "0"};
        p.atom = AtomKind::Number;
        ps.push_back(std::move(p));
        return;
      }
      // GROUP not followed by BY is a column name and is quoted.
      if (up == "GROUP") {
        bool byFollows = pos_ < toks_.size() && toks_[pos_].kind == Tok::Word && IEq(toks_[pos_].text, "BY");
        if (!byFollows) {
          Piece p{PK::Atom, QuoteName(t.text)};
          p.atom = AtomKind::Name;
          ps.push_back(std::move(p));
          return;
        }
      }
      // Checked before the keyword lookup, which also lists MOD; "a mod 3" gives "a % 3".
      if (up == "MOD") {
        ps.push_back({PK::Op, "%"});
        return;
      }
      if (std::string_view kw = KeywordOf(up); !kw.empty()) {
        Piece p{PK::Keyword, upper};
        p.keyword = kw;
        ps.push_back(std::move(p));
        return;
      }
      // NULL is an Other atom, so no number or string rewrite touches it.
      if (up == "NULL") {
        ps.push_back({PK::Atom, "NULL"});
        return;
      }
    }
    Piece p{PK::Atom, nameText(t)};
    p.atom = AtomKind::Name;
    ps.push_back(std::move(p));
  }

  // A function call: the "(" is consumed; reads the arguments.
  Piece call(std::string_view name, const std::string& up) {
    std::vector<std::string> args;
    // The argument list is a level of its own; it leaves its comma-separated parts behind.
    Level inner = level(1, /*callArgs=*/true);
    // Taken at once: any call nested in the arguments overwrote lastArgs_ earlier, but this
    // level's rewrite ran last and left this call's arguments.
    args = std::move(lastArgs_);
    lastArgs_.clear();
    Piece p{PK::Atom, ""};
    p.atom = AtomKind::Call;
    p.x().func = up;
    const FnSpec* f = FindFunction(up);
    if (f && f->numeric) p.atom = AtomKind::NumericCall;
    if (!f) {
      // An unlisted function keeps its name exactly as written.
      p.text = std::string(name) + "(" + inner.text + ")";
    } else {
      switch (f->how) {
        case Fn::Rename:
          p.text = std::string(f->sqlite) + "(" + inner.text + ")";
          break;
        case Fn::NoArgs:
          // "NOW()" becomes "QZ_NOW()" and "DATE()" becomes "QZ_TODAY()"; whatever stood between
          // the parentheses is kept.
          p.text = std::string(f->sqlite) + "(" + inner.text + ")";
          break;
        case Fn::Val:
          p.text = "VAL(" + inner.text + ")";
          break;
        case Fn::Iif:
          // Each argument is already translated: "IIF(a > 1, 'x', 'y')" gives "(CASE WHEN a > 1
          // THEN 'x' COLLATE NOCASE ELSE 'y' COLLATE NOCASE END)".
          if (args.size() != 3) Fail("IIF needs three arguments", sql_);
          p.text = "(CASE WHEN " + args[0] + " THEN " + args[1] + " ELSE " + args[2] + " END)";
          break;
      }
    }
    // Kept on the piece for valLists() and for a parent group.
    p.x().args = std::move(args);
    return p;
  }

  // Set by rewrite() for an argument list and read at once by call().
  std::vector<std::string> lastArgs_;


  // ---- rewrites of one level ----

  Level rewrite(std::vector<Piece>& ps, int depth, bool callArgs) {
    // Runs first, on the pieces as read; "+" chains go before "&" chains, so "a & b + c" gives
    // ACCESS_CAT(a, ACCESS_ADD(b, c)), and the number rewrites then see each chain as one atom.
    missingValues(ps);
    rewriteChains(ps, "+", "ACCESS_ADD");
    rewriteChains(ps, "&", "ACCESS_CAT");
    numericComparisons(ps);
    valLists(ps);
    likePatterns(ps);

    Level lv;
    // Arguments split at commas (when this level is a function's argument list).
    if (callArgs) {
      std::vector<std::string> args;
      std::string cur;
      for (const Piece& p : ps) {
        if (p.kind == PK::Comma) {
          args.push_back(std::move(cur));
          cur.clear();
          continue;
        }
        appendPiece(cur, p);
      }
      // "f()" gives no arguments, while "f(a,)" gives "a" and an empty one.
      if (!cur.empty() || !args.empty()) args.push_back(std::move(cur));
      lastArgs_ = std::move(args);
    }
    if (ps.size() == 1 && ps[0].atom == AtomKind::String) {
      lv.singleIsString = true;
      lv.singleString = ps[0].literal();
    }
    // An odd count of pieces alternating text literal and comma, each literal numeric: "'1', '2',
    // '3'" gives "1, 2, 3"; any other piece clears the list.
    if (ps.size() > 1 && ps.size() % 2 == 1) {  // "'1', '2', '3'"
      std::string list;
      for (size_t i = 0; i < ps.size(); ++i) {
        std::string n = i % 2 ? std::string() : NumberText(ps[i].literal());
        if (i % 2 ? ps[i].kind != PK::Comma : (ps[i].atom != AtomKind::String || n.empty())) {
          list.clear();
          break;
        }
        list += i % 2 ? ", " : n;
      }
      lv.numberList = std::move(list);
    }
    if (ps.size() == 1 && (ps[0].atom == AtomKind::Call || ps[0].atom == AtomKind::NumericCall)) {
      lv.singleFunc = ps[0].func();
      if (ps[0].extra) lv.singleArgs = ps[0].extra->args;
      lv.singleNumeric = ps[0].atom == AtomKind::NumericCall;
    }
    // A level starting with SELECT is a query, nested or not.
    if (!ps.empty() && ps[0].kind == PK::Keyword && ps[0].keyword == "SELECT") {
      lv.isQuery = true;
      query(ps, depth, lv);
      return lv;
    }
    // A whole statement written as "(select ...)" loses its outer parentheses.
    if (depth == 0 && ps.size() == 1 && ps[0].atom == AtomKind::Group && ps[0].groupIsQuery) {
      lv.isQuery = true;  // "(select ...)" alone
      lv.text = ps[0].text.substr(1, ps[0].text.size() - 2);
      return lv;
    }
    // "(select ...) union ..." is a compound whose first core is a group.
    if (!ps.empty() && ps[0].atom == AtomKind::Group && ps[0].groupIsQuery && hasUnion(ps)) {
      lv.isQuery = true;
      query(ps, depth, lv);
      return lv;
    }
    // ps[0].keyword is empty for a non-keyword piece, so the comparison needs no kind check.
    if (depth == 0 && !updateRefs_.empty() && !ps.empty() && ps[0].keyword == "UPDATE") joinedUpdate(ps);
    // "Delete * From t": the star goes.
    if (ps.size() >= 3 && ps[0].kind == PK::Keyword && ps[0].keyword == "DELETE" &&
        ps[1].kind == PK::Star)
      ps.erase(ps.begin() + 1);
    // "Delete t.* From t"
    if (ps.size() >= 3 && ps[0].kind == PK::Keyword && ps[0].keyword == "DELETE" &&
        ps[1].kind == PK::Atom && ps[1].text.size() > 2 &&
        ps[1].text.compare(ps[1].text.size() - 2, 2, ".*") == 0 && ps[2].keyword == "FROM")
      ps.erase(ps.begin() + 1);
    // Any other level is its pieces joined back.
    lv.text = join(ps, 0, ps.size());
    return lv;
  }

  static bool hasUnion(const std::vector<Piece>& ps) {
    for (const Piece& p : ps)
      if (p.kind == PK::Keyword && p.keyword == "UNION") return true;
    return false;
  }

  // Pieces are separated by one space, except before a comma, which gives "a, b".
  static void appendPiece(std::string& out, const Piece& p) {
    if (!out.empty() && p.kind != PK::Comma) out += ' ';
    out += p.text;
  }

  // Joins pieces [from, to), reserving a piece's length plus one space each.
  static std::string join(const std::vector<Piece>& ps, size_t from, size_t to) {
    std::string out;
    size_t size = 0;
    for (size_t i = from; i < to; ++i) size += ps[i].text.size() + 1;
    out.reserve(size);
    for (size_t i = from; i < to; ++i) appendPiece(out, ps[i]);
    return out;
  }

  // The operators a "+" or "&" operand may span to its left; "&" is excluded again for "+".
  static bool isArith(const Piece& p) {
    return p.kind == PK::Op && (std::string_view(p.text) == "+" || std::string_view(p.text) == "-" || std::string_view(p.text) == "*" || std::string_view(p.text) == "/" ||
                                std::string_view(p.text) == "%" || std::string_view(p.text) == "\\" || std::string_view(p.text) == "||" || std::string_view(p.text) == "&");
  }

  // Binary `op` chains become calls of `fn`, left to right. An operand runs over operands and
  // arithmetic operators of higher precedence; for "+", "-" binds as tightly to the left.
  void rewriteChains(std::vector<Piece>& ps, const std::string& op, const char* fn) {
    for (size_t i = 0; i < ps.size(); ++i) {
      if (ps[i].kind != PK::Op || std::string_view(ps[i].text) != std::string_view(op)) continue;
      // An operator with no atom right before it is unary.
      bool binary = i > 0 && ps[i - 1].kind == PK::Atom;
      if (!binary) {
        // A unary "+" is dropped; a unary "&" is left as it is.
        if (std::string_view(op) == "+") {  // unary plus
          ps.erase(ps.begin() + static_cast<long>(i));
          --i;
        }
        continue;
      }
      // Left operand: back to a boundary (operands and arithmetic operators; not "&" for "+").
      size_t l = i;
      while (l > 0) {
        const Piece& q = ps[l - 1];
        if (q.kind == PK::Atom) {
          // Two operands side by side: the earlier one ends an expression (an alias follows it).
          if (l < i && ps[l].kind == PK::Atom) break;
          --l;
          continue;
        }
        if (isArith(q) && !(std::string_view(op) == "+" && std::string_view(q.text) == "&")) {
          --l;
          continue;
        }
        break;
      }
      // Right operand: forward over unary signs, operands and tighter operators.
      size_t r = i + 1;
      bool wantOperand = true;
      while (r < ps.size()) {
        const Piece& q = ps[r];
        if (wantOperand) {
          if (q.kind == PK::Atom) {
            wantOperand = false;
            ++r;
            continue;
          }
          // Signs before the right operand belong to it: "a + -b" gives ACCESS_ADD(a, -b).
          if (q.kind == PK::Op && (std::string_view(q.text) == "-" || std::string_view(q.text) == "+")) {
            ++r;
            continue;
          }
          break;
        }
        // For "&", "+" and "-" also bind tighter, since "+" chains were already rewritten.
        bool tighter = q.kind == PK::Op &&
                       (std::string_view(q.text) == "*" || std::string_view(q.text) == "/" || std::string_view(q.text) == "%" || std::string_view(q.text) == "\\" ||
                        (std::string_view(op) == "&" && (std::string_view(q.text) == "+" || std::string_view(q.text) == "-")));
        if (tighter) {
          wantOperand = true;
          ++r;
          continue;
        }
        break;
      }
      // "a +" at the end of a level has no right operand and throws.
      if (r == i + 1 || l == i) Fail("Missing operand of '" + op + "'", sql_);
      std::string left = join(ps, l, i);
      std::string right = join(ps, i + 1, r);
      Piece p{PK::Atom, std::string(fn) + "(" + left + ", " + right + ")"};
      p.atom = AtomKind::Call;
      ps.erase(ps.begin() + static_cast<long>(l), ps.begin() + static_cast<long>(r));
      ps.insert(ps.begin() + static_cast<long>(l), std::move(p));
      // The scan resumes right after the new call atom, which may be the left operand of the next
      // chained operator.
      i = l;
    }
  }

  // A statement built around a value that was empty: "where invno = order by ...", "invno =" at
  // the end, "sno in () order by ...". The dialect refuses it, and so does the layer, naming the
  // place, rather than letting SQLite read an empty list as no row.
  void missingValues(const std::vector<Piece>& ps) {
    auto endsValue = [](const Piece& p) {
      // NOT, CASE, EXISTS, ALL and SELECT can start a value, so they do not end one.
      if (p.kind == PK::Comma || p.kind == PK::Semi) return true;
      return p.kind == PK::Keyword && p.keyword != "NOT" && p.keyword != "CASE" && p.keyword != "EXISTS" &&
             p.keyword != "ALL" && p.keyword != "SELECT";
    };
    for (size_t i = 0; i < ps.size(); ++i) {
      const Piece& p = ps[i];
      if (isComparison(p) && (i + 1 == ps.size() || endsValue(ps[i + 1])))
        Fail("Missing value after '" + p.text + "'", sql_);
      // An empty "()" group has exactly the text "()".
      if (p.kind == PK::Keyword && p.keyword == "IN" &&
          (i + 1 == ps.size() || ps[i + 1].text == "()" || endsValue(ps[i + 1])))
        Fail("Empty IN list", sql_);
    }
  }

  static bool isComparison(const Piece& p) {
    return p.kind == PK::Op && (std::string_view(p.text) == "=" || std::string_view(p.text) == "<>" || std::string_view(p.text) == "!=" || std::string_view(p.text) == "<" ||
                                std::string_view(p.text) == ">" || std::string_view(p.text) == "<=" || std::string_view(p.text) == ">=");
  }

  // A text that reads whole as a number ("1", " 25 ", "0.00"); empty when not.
  static std::string NumberText(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(' ');
    std::string t = s.substr(a, b - a + 1);
    char* end = nullptr;
    std::strtod(t.c_str(), &end);
    if (end == t.c_str() || *end != 0) return {};
    for (char c : t)
      if (!(IsDigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
            c == 'e' || c == 'E'))
        return {};
    // The trimmed text is returned as written: " 25 " gives "25", "0.00" stays "0.00".
    return t;
  }

  // A number (Val, Month, Count, ...) compared with a text literal or a parameter compares
  // numbers: "Val(Type) = '1'".
  void toNumber(Piece& p) {
    if (p.atom == AtomKind::String) {
      std::string n = NumberText(p.literal());
      if (!n.empty()) {
        p.text = n;
        p.atom = AtomKind::Number;
      }
    } else if (p.atom == AtomKind::Param) {
      p.text = "QZ_NUM(?)";
      p.atom = AtomKind::NumericCall;
    }
  }

  // "Val(Type) = '1'" gives "VAL(Type) = 1" and "Month(d) = ?" gives "QZ_MONTH(d) = QZ_NUM(?)";
  // only the pieces right beside the comparison count.
  void numericComparisons(std::vector<Piece>& ps) {
    for (size_t i = 1; i + 1 < ps.size(); ++i) {
      if (!isComparison(ps[i])) continue;
      if (ps[i - 1].atom == AtomKind::NumericCall) toNumber(ps[i + 1]);
      else if (ps[i + 1].atom == AtomKind::NumericCall) toNumber(ps[i - 1]);
    }
    // "Val(x) IN ('1', '2')": the list as numbers.
    for (size_t i = 1; i + 1 < ps.size(); ++i) {
      if (ps[i].kind != PK::Keyword || ps[i].keyword != "IN" || ps[i - 1].atom != AtomKind::NumericCall) continue;
      Piece& g = ps[i + 1];
      // "VAL(x) IN ('1', '2')" gives "IN (1, 2)" from the list set aside in level().
      if (g.atom == AtomKind::Group && g.extra && !g.extra->literal.empty()) g.text = g.extra->literal;
      // A one-literal group such as "('1')" gives "(1)"; a bare literal starts with a quote and is
      // skipped.
      if (g.atom == AtomKind::String && !g.text.empty() && g.text[0] == '(') {
        std::string n = NumberText(g.literal());
        if (!n.empty()) g.text = "(" + n + ")";
      }
    }
  }

  // "x IN (Val(1,2,3))": each number of the list compared, not one call with several arguments.
  void valLists(std::vector<Piece>& ps) {
    for (size_t i = 0; i + 1 < ps.size(); ++i) {
      if (ps[i].kind != PK::Keyword || ps[i].keyword != "IN") continue;
      Piece& g = ps[i + 1];
      // The group's only content is a VAL call of several arguments.
      if (g.text.empty() || g.text[0] != '(' || g.func() != "VAL" || g.argCount() < 2) continue;
      std::string list;
      for (const std::string& a : g.extra->args) {
        if (!list.empty()) list += ", ";
        list += "VAL(" + a + ")";
      }
      g.text = "(" + list + ")";
    }
  }

  // LIKE patterns of the dialect: "*" and "?" become "%" and "_".
  void likePatterns(std::vector<Piece>& ps) {
    for (size_t i = 0; i + 1 < ps.size(); ++i) {
      if (ps[i].kind != PK::Keyword || ps[i].keyword != "LIKE" || ps[i + 1].atom != AtomKind::String)
        continue;
      std::string pat = ps[i + 1].literal();
      for (char& c : pat) {
        if (c == '*') c = '%';
        else if (c == '?') c = '_';
      }
      // Built from the raw content, so quotes are doubled again.
      ps[i + 1].text = TextLiteral(pat);
    }
  }

  // ---- queries: SELECT cores joined by UNION, TOP, ORDER BY ----

  struct Core {
    // A half-open range of pieces.
    size_t from, to;  // pieces [from, to)
  };

  // Splits the level into cores at UNION, finds the ORDER BY of the last core, then writes each
  // core through core() and sets the query flags.
  void query(std::vector<Piece>& ps, int depth, Level& lv) {
    // Cores split at UNION [ALL]; the ORDER BY at this level (in the last core) sorts the whole.
    std::vector<Core> cores;
    std::vector<std::string> joiners;
    size_t start = 0;
    for (size_t i = 0; i < ps.size(); ++i) {
      if (ps[i].kind == PK::Keyword && ps[i].keyword == "UNION") {
        cores.push_back({start, i});
        std::string j = "UNION";
        // "UNION ALL" is one joiner and its ALL is skipped.
        if (i + 1 < ps.size() && ps[i + 1].kind == PK::Keyword && ps[i + 1].keyword == "ALL") {
          j = "UNION ALL";
          ++i;
        }
        joiners.push_back(j);
        start = i + 1;
      }
    }
    cores.push_back({start, ps.size()});
    size_t orderAt = ps.size();
    // ORDER BY is searched only from the start of the last core; ORDER BY inside a group is part
    // of that group's text.
    for (size_t i = cores.back().from; i + 1 < ps.size(); ++i)
      if (ps[i].kind == PK::Keyword && ps[i].keyword == "ORDER" && ps[i + 1].keyword == "BY") {
        orderAt = i;
        break;
      }
    cores.back().to = orderAt;
    std::string order;
    if (orderAt < ps.size()) {
      order = orderBy(ps, orderAt + 2, ps.size());
      // "ORDER BY" with no terms throws.
      if (order.empty()) Fail("Missing ORDER BY list", sql_);
    }

    bool compound = cores.size() > 1;
    std::string out;
    bool anyUnion = false;
    for (size_t k = 0; k < cores.size(); ++k) {
      if (k > 0) {
        out += ' ';
        out += joiners[k - 1];
        out += ' ';
        if (joiners[k - 1] == "UNION") anyUnion = true;
      }
      // A single core gets the ORDER BY itself, so core() can place it before LIMIT; a compound
      // gets it after all cores.
      out += core(ps, cores[k], compound, !compound ? order : std::string(), lv, depth);
    }
    if (compound) {
      // A compound has no single table and no rowid form.
      lv.singleTable.clear();
      lv.rowidText.clear();
      if (!order.empty()) out += " ORDER BY " + order;
      // Only a plain UNION, not UNION ALL, sets the flag.
      if (depth == 0 && order.empty() && anyUnion) lv.canonicalOrder = true;
    }
    lv.text = std::move(out);
    // A nested query reports no flags; they describe only the top statement.
    if (depth != 0) {
      lv.canonicalOrder = false;
      lv.singleTable.clear();
      lv.rowidText.clear();
    }
  }

  // ORDER BY terms compare text without regard to case.
  std::string orderBy(const std::vector<Piece>& ps, size_t from, size_t to) {
    std::string out;
    size_t termStart = from;
    auto flush = [&](size_t end) {
      if (end == termStart) return;
      size_t e = end;
      std::string dir;
      if (ps[e - 1].kind == PK::Keyword && (ps[e - 1].keyword == "ASC" || ps[e - 1].keyword == "DESC")) {
        dir = " " + std::string(ps[e - 1].keyword);
        --e;
      }
      if (!out.empty()) out += ", ";
      out += join(ps, termStart, e) + " COLLATE NOCASE" + dir;
    };
    for (size_t i = from; i < to; ++i) {
      if (ps[i].kind == PK::Comma) {
        flush(i);
        termStart = i + 1;
      }
    }
    flush(to);
    return out;
  }

  // Rows of a join without ORDER BY come in rowid order of the first table of FROM, then of
  // each joined table: "t1.rowid, t2.rowid". Empty when the first table is a parenthesised
  // join or a derived table (whose rowids SQLite does not show).
  static std::string joinRowidOrder(const std::vector<Piece>& ps, size_t fromAt, size_t to) {
    std::string out;
    for (size_t k = fromAt + 1; k < to; ++k) {
      const Piece& p = ps[k];
      if (p.kind == PK::Keyword && (p.keyword == "WHERE" || p.keyword == "GROUP" || p.keyword == "HAVING" ||
                                    p.keyword == "ORDER"))
        break;
      const Piece& prev = ps[k - 1];
      bool tablePlace = prev.kind == PK::Comma || (prev.kind == PK::Keyword && (prev.keyword == "FROM" || prev.keyword == "JOIN"));
      if (!tablePlace) continue;
      // A group, call or dotted name as first table empties the result; later ones are only
      // skipped.
      if (p.atom != AtomKind::Name || p.text.find('.') != std::string::npos) {
        if (out.empty()) return {};
        continue;
      }
      std::string ref = p.text;
      size_t a = k + 1;
      if (a < to && ps[a].kind == PK::Keyword && ps[a].keyword == "AS") ++a;
      // A Name atom after the table, with or without AS, is its alias; a keyword such as INNER is
      // not.
      if (a < to && ps[a].atom == AtomKind::Name) ref = ps[a].text;
      out += (out.empty() ? "" : ", ") + ref + ".rowid";
    }
    return out;
  }

  // One SELECT core (or a parenthesised query standing as one) of a compound or alone.
  std::string core(const std::vector<Piece>& ps, Core c, bool compound, const std::string& order,
                   Level& lv, int depth) {
    // In a compound the group is read as a table, "SELECT * FROM (select ...)"; alone it is kept
    // as it stands.
    if (c.to - c.from == 1 && ps[c.from].atom == AtomKind::Group && ps[c.from].groupIsQuery) {
      // "(select ...) union (select ...)": SQLite takes a parenthesised query only in FROM.
      return compound ? "SELECT * FROM " + ps[c.from].text : ps[c.from].text;
    }
    // keyword is empty for non-keyword pieces, so an operand at the start of a core fails here.
    if (c.from >= c.to || ps[c.from].keyword != "SELECT") Fail("Expected SELECT", sql_);
    size_t i = c.from + 1;
    std::string head = "SELECT";
    bool distinct = false;
    // DISTINCT is kept and makes the query grouped; DISTINCTROW and ALL are dropped.
    if (i < c.to && ps[i].kind == PK::Keyword && (ps[i].keyword == "DISTINCT" || ps[i].keyword == "DISTINCTROW")) {
      if (ps[i].keyword == "DISTINCT") {
        head += " DISTINCT";
        distinct = true;
      }
      ++i;
    } else if (i < c.to && ps[i].kind == PK::Keyword && ps[i].keyword == "ALL") {
      ++i;
    }
    std::string limit;
    if (i < c.to && ps[i].kind == PK::Keyword && ps[i].keyword == "TOP") {
      // TOP must be followed by a number atom: "TOP 5".
      if (i + 1 >= c.to || ps[i + 1].atom != AtomKind::Number) Fail("TOP needs a number", sql_);
      limit = ps[i + 1].text;
      i += 2;
      // "PERCENT" after the number is read as a plain name.
      if (i < c.to && ps[i].kind == PK::Atom && IEq(ps[i].text, "PERCENT")) Fail("TOP PERCENT is not supported", sql_);
    }
    std::string body = head + " " + join(ps, i, c.to);
    // A one-table select can write rows back.
    bool grouped = distinct;
    size_t fromAt = c.to;
    for (size_t k = i; k < c.to; ++k) {
      if (ps[k].kind != PK::Keyword) continue;
      if (ps[k].keyword == "GROUP") grouped = true;
      if (ps[k].keyword == "FROM" && fromAt == c.to) fromAt = k;
    }
    if (!compound) {
      std::string tail;
      if (!order.empty()) tail += " ORDER BY " + order;
      if (!limit.empty()) tail += " LIMIT " + limit;
      // One undotted table name after FROM followed by the end or WHERE: "SELECT * FROM t WHERE x
      // = 1" gives rowidText "SELECT t.rowid, * FROM t WHERE x = 1 ORDER BY t.rowid".
      if (fromAt + 1 < c.to && ps[fromAt + 1].atom == AtomKind::Name &&
          ps[fromAt + 1].text.find('.') == std::string::npos &&
          (fromAt + 2 == c.to || ps[fromAt + 2].keyword == "WHERE") && !grouped) {
        // One table: its rowid comes first, and rows come in rowid order unless ordered.
        const std::string& t = ps[fromAt + 1].text;
        lv.singleTable = t;
        lv.rowidText = "SELECT " + t + ".rowid, " + join(ps, i, c.to) +
                       (order.empty() ? " ORDER BY " + t + ".rowid" : std::string()) + tail;
      }
      // Grouped or DISTINCT rows with neither ORDER BY nor TOP are flagged.
      if (grouped && order.empty() && limit.empty()) lv.canonicalOrder = true;
      // An unordered join read at the top level, or nested under TOP, is sorted by its tables'
      // rowids; the top level also keeps the unsorted text in plainText.
      if (!grouped && order.empty() && lv.singleTable.empty() && (depth == 0 || !limit.empty())) {
        std::string byRowid = joinRowidOrder(ps, fromAt, c.to);
        if (!byRowid.empty()) {
          if (depth == 0) lv.plainText = body + tail;
          return body + " ORDER BY " + byRowid + tail;
        }
      }
      return body + tail;
    }
    // A core with TOP in a compound becomes a subquery, so the LIMIT applies to that core alone.
    if (!limit.empty()) return "SELECT * FROM (" + body + " LIMIT " + limit + ")";
    return body;
  }
};

}  // namespace

// Each call translates with a fresh Translator, so nothing carries over between statements.
Translation TranslateAccess(std::string_view accessSql) { return Translator(accessSql).run(); }

// Only the translated SQL of the full result.
std::string TranslateAccessSql(std::string_view accessSql) { return TranslateAccess(accessSql).sql; }

}  // namespace qz::db
