// The dialect's functions as SQLite functions: what the translated statements call.
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "base/convert.h"
#include "base/dates.h"
#include "base/text.h"
#include "db/dialect.h"

namespace qz::db {

namespace {

// Returns an empty view for a Null value, whose text pointer is null; otherwise the view spans
// exactly the value's byte count, so it does not rely on a terminating zero.
std::string_view TextOf(sqlite3_value* v) {
  const unsigned char* t = sqlite3_value_text(v);
  return t ? std::string_view(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_value_bytes(v)))
           : std::string_view();
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so callers may pass views into temporaries such as
// a std::string that dies when the call returns.
void ResultText(sqlite3_context* c, std::string_view s) {
  sqlite3_result_text(c, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// A whole number as an integer (so that a text column compares with "15", not "15.0").
void ResultNumber(sqlite3_context* c, double d) {
  // For example, 15.0 becomes the integer 15, while 2.5, infinities and magnitudes from 9e15
  // upward stay doubles; below that bound every whole double converts to int64 exactly.
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
    sqlite3_result_int64(c, static_cast<sqlite3_int64>(d));
  else
    sqlite3_result_double(c, d);
}

bool IsNumberValue(sqlite3_value* v) {
  int t = sqlite3_value_type(v);
  return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// A text that reads whole as a number (blanks around allowed).
bool WholeNumber(std::string_view s, double& out) {
  // Only blanks are trimmed, and an all-blank or empty text is not a number. For example, " 12 "
  // gives 12, while "12abc" fails on the end check.
  size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return false;
  size_t b = s.find_last_not_of(' ');
  std::string t(s.substr(a, b - a + 1));
  char* end = nullptr;
  out = std::strtod(t.c_str(), &end);
  if (end == t.c_str() || *end != 0) return false;
  // strtod also accepts forms such as "inf", "nan" or hexadecimal "0x1A"; this character check
  // rejects them, so only plain decimal and exponent notation passes.
  for (char ch : t)
    if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '+' || ch == 'e' ||
          ch == 'E'))
      return false;
  return true;
}

// The serial of a stored date: ISO text, a date text, or a serial number.
bool DateOf(sqlite3_value* v, double& serial) {
  // A stored number is taken as the serial itself. Text is tried first as an ISO date and then as
  // a general date text; anything else, Null included, fails.
  if (IsNumberValue(v)) {
    serial = sqlite3_value_double(v);
    return true;
  }
  std::string_view t = TextOf(v);
  if (auto d = ParseIsoDate(t)) {
    serial = *d;
    return true;
  }
  if (auto d = ParseDateText(t)) {
    serial = *d;
    return true;
  }
  return false;
}

// Numbers pass through with their own storage class. Only text (or a blob) goes through qz::Val,
// whose whole-number results come back as integers.
void Val(sqlite3_context* c, int, sqlite3_value** a) {
  switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL: sqlite3_result_null(c); return;
    case SQLITE_INTEGER: sqlite3_result_int64(c, sqlite3_value_int64(a[0])); return;
    case SQLITE_FLOAT: sqlite3_result_double(c, sqlite3_value_double(a[0])); return;
    default: ResultNumber(c, qz::Val(TextOf(a[0])));
  }
}

// "+": numbers add, texts join, a Null operand gives Null; a text that reads as a number adds
// to a number.
void AccessAdd(sqlite3_context* c, int, sqlite3_value** a) {
  // Examples: 2 + 3 gives the integer 5, 5 + "3" gives 8.0, and "ab" + "cd" gives "abcd". If
  // either side is Null, the result is Null.
  int ta = sqlite3_value_type(a[0]), tb = sqlite3_value_type(a[1]);
  if (ta == SQLITE_NULL || tb == SQLITE_NULL) {
    sqlite3_result_null(c);
    return;
  }
  bool na = ta == SQLITE_INTEGER || ta == SQLITE_FLOAT, nb = tb == SQLITE_INTEGER || tb == SQLITE_FLOAT;
  if (na && nb) {
    if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) {
      sqlite3_int64 r;
      // When the int64 sum would overflow, the result falls through to the double sum below
      // instead of wrapping.
      if (!__builtin_add_overflow(sqlite3_value_int64(a[0]), sqlite3_value_int64(a[1]), &r)) {
        sqlite3_result_int64(c, r);
        return;
      }
    }
    sqlite3_result_double(c, sqlite3_value_double(a[0]) + sqlite3_value_double(a[1]));
    return;
  }
  if (!na && !nb) {
    std::string s(TextOf(a[0]));
    s += TextOf(a[1]);
    ResultText(c, s);
    return;
  }
  // One number, one text.
  sqlite3_value* text = na ? a[1] : a[0];
  sqlite3_value* num = na ? a[0] : a[1];
  double d;
  if (WholeNumber(TextOf(text), d)) {
    sqlite3_result_double(c, d + sqlite3_value_double(num));
    return;
  }
  // A number added to ISO date text moves the date by that many days and returns ISO text again.
  if (auto day = ParseIsoDate(TextOf(text))) {  // a stored date plus days
    ResultText(c, ToIsoDate(*day + sqlite3_value_double(num)));
    return;
  }
  // Text that is neither a number nor an ISO date makes the statement fail with this message.
  std::string msg = "Type mismatch: '" + std::string(TextOf(text)) + "' + " +
                    std::string(TextOf(num));
  sqlite3_result_error(c, msg.c_str(), -1);
}

// Null reads as "" here, which lets "&" and the text functions treat it as empty. Doubles are
// formatted by qz::CStr, not by SQLite.
std::string CStrOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return std::to_string(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return qz::CStr(sqlite3_value_double(v));
    default: return std::string(TextOf(v));
  }
}

// "&": texts joined, a Null counts as "".
void AccessCat(sqlite3_context* c, int, sqlite3_value** a) {
  // The result is Null only when both sides are Null: Null & "x" gives "x".
  if (sqlite3_value_type(a[0]) == SQLITE_NULL && sqlite3_value_type(a[1]) == SQLITE_NULL) {
    sqlite3_result_null(c);
    return;
  }
  ResultText(c, CStrOf(a[0]) + CStrOf(a[1]));
}

// A text parameter compared with a number: its number when it reads as one.
void ToNum(sqlite3_context* c, int, sqlite3_value** a) {
  double d;
  // Only text that reads wholly as a number is converted, with "15" becoming the integer 15.
  // Anything else, numbers and Null included, is returned unchanged.
  if (sqlite3_value_type(a[0]) == SQLITE_TEXT && WholeNumber(TextOf(a[0]), d))
    ResultNumber(c, d);
  else
    sqlite3_result_value(c, a[0]);
}

void StrConv(sqlite3_context* c, int n, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) {
    sqlite3_result_null(c);
    return;
  }
  // The mode defaults to 0, which leaves the text as it is; a third argument is accepted but
  // ignored. Bit 1 alone upper-cases, bit 2 alone lower-cases, and both together give proper case.
  int mode = n > 1 ? sqlite3_value_int(a[1]) : 0;
  std::string s(TextOf(a[0]));
  // 1 upper, 2 lower, 3 proper case; the code-page conversions (64, 128) leave our bytes as they are.
  if (mode & 1 && !(mode & 2)) s = UCase(s);
  else if (mode & 2 && !(mode & 1)) s = LCase(s);
  else if ((mode & 3) == 3) {
    bool start = true;
    for (char& ch : s) {
      unsigned char u = static_cast<unsigned char>(ch);
      ch = static_cast<char>(start ? std::toupper(u) : std::tolower(u));
      // Only a space starts a new word, judged on the original character, so "jOHN o'neil" becomes
      // "John O'neil".
      start = u == ' ';
    }
  }
  ResultText(c, s);
}

template <int (*Part)(double)>
void DatePart(sqlite3_context* c, int, sqlite3_value** a) {
  double serial;
  // A value that is not readable as a date gives Null instead of an error.
  if (sqlite3_value_type(a[0]) == SQLITE_NULL || !DateOf(a[0], serial)) {
    sqlite3_result_null(c);
    return;
  }
  sqlite3_result_int(c, Part(serial));
}

int YearOf(double s) { return qz::Year(s); }
int MonthOf(double s) { return qz::Month(s); }
int DayOf(double s) { return qz::Day(s); }

// First() and Last(): the value of the first (last) row of the group.
struct Held {
  // sqlite3_aggregate_context zero-fills its block on first allocation, so a null pointer here
  // means no row of the group has been stored yet.
  sqlite3_value* v;
};
// Only the first row's value is copied; later rows leave it alone, even when that first value was
// Null.
void FirstStep(sqlite3_context* c, int, sqlite3_value** a) {
  auto* h = static_cast<Held*>(sqlite3_aggregate_context(c, sizeof(Held)));
  if (h && !h->v) h->v = sqlite3_value_dup(a[0]);
}
// Each row frees the previous copy and keeps its own, so the final call sees the group's last row.
void LastStep(sqlite3_context* c, int, sqlite3_value** a) {
  auto* h = static_cast<Held*>(sqlite3_aggregate_context(c, sizeof(Held)));
  if (!h) return;
  sqlite3_value_free(h->v);
  h->v = sqlite3_value_dup(a[0]);
}
// A size of 0 returns no block when the step function never ran (an empty group), so the result is
// Null. sqlite3_result_value copies the value before it is freed.
void HeldFinal(sqlite3_context* c) {
  auto* h = static_cast<Held*>(sqlite3_aggregate_context(c, 0));
  if (h && h->v) {
    sqlite3_result_value(c, h->v);
    sqlite3_value_free(h->v);
  } else {
    sqlite3_result_null(c);
  }
}

void LeftFn(sqlite3_context* c, int, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(c);
  ResultText(c, qz::Left(CStrOf(a[0]), static_cast<long>(sqlite3_value_int64(a[1]))));
}
void RightFn(sqlite3_context* c, int, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(c);
  ResultText(c, qz::Right(CStrOf(a[0]), static_cast<long>(sqlite3_value_int64(a[1]))));
}
void MidFn(sqlite3_context* c, int n, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(c);
  // A length of -1 stands for the two-argument form, taking the rest of the text.
  long len = n > 2 ? static_cast<long>(sqlite3_value_int64(a[2])) : -1;
  ResultText(c, qz::Mid(CStrOf(a[0]), static_cast<long>(sqlite3_value_int64(a[1])), len));
}
// The three-argument form puts the start position first, as in InStr(start, text, find), so the
// two texts shift one place to the right.
void InStrFn(sqlite3_context* c, int n, sqlite3_value** a) {
  int off = n > 2 ? 1 : 0;
  long start = n > 2 ? static_cast<long>(sqlite3_value_int64(a[0])) : 1;
  if (sqlite3_value_type(a[off]) == SQLITE_NULL || sqlite3_value_type(a[off + 1]) == SQLITE_NULL)
    return sqlite3_result_null(c);
  sqlite3_result_int64(c, qz::InStr(CStrOf(a[off]), CStrOf(a[off + 1]), start));
}

template <double (*F)(double)>
void NumFn(sqlite3_context* c, int, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(c);
  // Text is read through qz::Val, so a leading number counts and other text counts as whatever Val
  // makes of it.
  double d = IsNumberValue(a[0]) ? sqlite3_value_double(a[0]) : qz::Val(TextOf(a[0]));
  ResultNumber(c, F(d));
}
double Identity(double d) { return d; }
double RoundEven(double d) { return std::nearbyint(d); }

void CStrFn(sqlite3_context* c, int, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) return sqlite3_result_null(c);
  ResultText(c, CStrOf(a[0]));
}

void NzFn(sqlite3_context* c, int n, sqlite3_value** a) {
  // A non-Null first argument is returned unchanged. A Null one gives the second argument or,
  // without one, empty text.
  if (sqlite3_value_type(a[0]) != SQLITE_NULL) return sqlite3_result_value(c, a[0]);
  if (n > 1) return sqlite3_result_value(c, a[1]);
  sqlite3_result_text(c, "", 0, SQLITE_STATIC);
}

// These two read the clock and are registered as not deterministic, so SQLite does not fold them
// into a constant.
void NowFn(sqlite3_context* c, int, sqlite3_value**) { ResultText(c, ToIsoDateTime(qz::Now())); }
void TodayFn(sqlite3_context* c, int, sqlite3_value**) { ResultText(c, ToIsoDate(qz::Today())); }

struct Scalar {
  const char* name;
  int args;
  void (*fn)(sqlite3_context*, int, sqlite3_value**);
  bool deterministic;
};

// Each name and argument count is a separate SQLite registration, which is why STRCONV, QZ_MID,
// QZ_INSTR and QZ_NZ appear once per count they accept.
constexpr Scalar kScalars[] = {
    {"VAL", 1, Val, true},
    {"ACCESS_ADD", 2, AccessAdd, true},
    {"ACCESS_CAT", 2, AccessCat, true},
    {"QZ_NUM", 1, ToNum, true},
    {"STRCONV", 1, StrConv, true},
    {"STRCONV", 2, StrConv, true},
    {"STRCONV", 3, StrConv, true},
    {"QZ_YEAR", 1, DatePart<YearOf>, true},
    {"QZ_MONTH", 1, DatePart<MonthOf>, true},
    {"QZ_DAY", 1, DatePart<DayOf>, true},
    {"QZ_LEFT", 2, LeftFn, true},
    {"QZ_RIGHT", 2, RightFn, true},
    {"QZ_MID", 2, MidFn, true},
    {"QZ_MID", 3, MidFn, true},
    {"QZ_INSTR", 2, InStrFn, true},
    {"QZ_INSTR", 3, InStrFn, true},
    {"QZ_INT", 1, NumFn<qz::Int>, true},
    {"QZ_FIX", 1, NumFn<qz::Fix>, true},
    {"QZ_CDBL", 1, NumFn<Identity>, true},
    {"QZ_CLNG", 1, NumFn<RoundEven>, true},
    {"QZ_CINT", 1, NumFn<RoundEven>, true},
    {"QZ_CSTR", 1, CStrFn, true},
    {"QZ_NZ", 1, NzFn, true},
    {"QZ_NZ", 2, NzFn, true},
    {"QZ_NOW", 0, NowFn, false},
    {"QZ_TODAY", 0, TodayFn, false},
};

// Every function runs inside SQLite's own frames, which an exception must never cross: a
// failure (Val of "1E999", Mid from 0) becomes the statement's error and the statement fails.
void Guarded(sqlite3_context* c, int n, sqlite3_value** a) {
  // The user data of each registered scalar carries its implementation, so one wrapper serves the
  // whole table.
  auto fn = reinterpret_cast<void (*)(sqlite3_context*, int, sqlite3_value**)>(sqlite3_user_data(c));
  try {
    fn(c, n, a);
  } catch (const std::exception& e) {
    sqlite3_result_error(c, e.what(), -1);
  }
}

}  // namespace

void RegisterDialectFunctions(sqlite3* db) {
  for (const Scalar& s : kScalars)
    sqlite3_create_function_v2(db, s.name, s.args,
                               SQLITE_UTF8 | (s.deterministic ? SQLITE_DETERMINISTIC : 0),
                               reinterpret_cast<void*>(s.fn), Guarded, nullptr, nullptr, nullptr);
  // FIRST and LAST are aggregates registered directly, without the Guarded wrapper. They take no
  // user data and are not marked deterministic.
  sqlite3_create_function_v2(db, "FIRST", 1, SQLITE_UTF8, nullptr, nullptr, FirstStep, HeldFinal, nullptr);
  sqlite3_create_function_v2(db, "LAST", 1, SQLITE_UTF8, nullptr, nullptr, LastStep, HeldFinal, nullptr);
}

}  // namespace qz::db
