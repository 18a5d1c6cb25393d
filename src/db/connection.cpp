/*
 * Opens SQLite files for the job and runs Access-dialect statements on them, reading each result
 * whole into a recordset. open and create both go through OpenHandle, which sets the busy wait,
 * extended result codes, in-memory temporary storage and the dialect functions, then reads the
 * schema to prove the file is a database. execute and query both pass through WithStatement: it
 * looks the text up in the connection's StatementCache, translates and prepares it only on a miss,
 * and makes a separate statement for this run when the kept one is still running. read steps once,
 * rereads the column list if SQLite prepared the statement again, converts every field by its
 * declared kind and may sort the rows. Transaction calls begin in its constructor and rolls back
 * in its destructor unless commit succeeded.
 */
#include "db/connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstring>

#include "base/dates.h"
#include "base/error.h"
#include "base/paths.h"
#include "base/text.h"
#include "db/dialect.h"
#include "db/statement.h"
#include "db/statement_cache.h"

namespace qz::db {

namespace {

// A second job on the same database waits this long for a lock before the statement fails;
// QUZPRTWN_BUSY_TIMEOUT_MS, a whole number of milliseconds, sets another wait (tests of a
// database locked past the wait).
constexpr int kBusyTimeoutMs = 120000;

// An unset or empty variable, text with anything after the digits ("50ms"), a negative number or
// one past int's range all give the default 120000; "2500" gives 2500.
int BusyTimeoutMs() {
  const char* text = std::getenv("QUZPRTWN_BUSY_TIMEOUT_MS");
  if (!text || !*text) return kBusyTimeoutMs;
  int ms = 0;
  const auto [end, error] = std::from_chars(text, text + std::strlen(text), ms);
  return error == std::errc() && *end == '\0' && ms >= 0 ? ms : kBusyTimeoutMs;
}

// n is checked first, so the fixed offsets stay inside the text. Only the dashes at 4 and 7 and
// the digits at 0, 5 and 8 are tested: "2024-13-01" has the shape and is rejected later by the
// month check.
bool IsIsoDateShape(const unsigned char* t, int n) {
  if (n != 10 && n != 19) return false;
  return t[4] == '-' && t[7] == '-' && std::isdigit(t[0]) && std::isdigit(t[5]) && std::isdigit(t[8]);
}

// The stored forms "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS" read without allocating (every date
// field of every row goes through here); other texts go to the general reader.
std::optional<double> StoredDate(const unsigned char* t, int n) {
  // Reads `count` decimal digits from `at` into out, failing on any other byte; digits(0, 4, y) on
  // "2024-03-05" gives 2024.
  auto digits = [t](int at, int count, int& out) {
    out = 0;
    for (int i = at; i < at + count; ++i) {
      if (t[i] < '0' || t[i] > '9') return false;
      out = out * 10 + (t[i] - '0');
    }
    return true;
  };
  int y, m, d, hh = 0, mm = 0, ss = 0;
  // The day is checked only against 1..31 and the time fields are not range-checked here.
  // "2024-03-05 14:30:00" gives DateSerial(2024, 3, 5) + TimeSerial(14, 30, 0); a ten-byte text
  // keeps the time at 0.
  if (IsIsoDateShape(t, n) && digits(0, 4, y) && digits(5, 2, m) && digits(8, 2, d) && m >= 1 && m <= 12 &&
      d >= 1 && d <= 31 &&
      (n == 10 || (t[10] == ' ' && t[13] == ':' && t[16] == ':' && digits(11, 2, hh) && digits(14, 2, mm) &&
                   digits(17, 2, ss))))
    return DateSerial(y, m, d) + TimeSerial(hh, mm, ss);
  // Whatever the fast path refused, including a well-shaped text with month 13, goes to the
  // general reader; an empty result makes ReadColumn keep the field as text.
  return ParseIsoDate(std::string_view(reinterpret_cast<const char*>(t), static_cast<size_t>(n)));
}

// A fraction above 1e-9 of a day means the value carries a time and is written with it; a whole
// serial is written as the date alone, the same ten-byte form StoredDate reads back.
std::string IsoOf(double serial) {
  double whole = std::floor(serial);
  return serial - whole > 1e-9 ? ToIsoDateTime(serial) : ToIsoDate(serial);
}

// Too many or too few values both throw before anything is bound, naming the statement as the
// caller wrote it.
void CheckParamCount(sqlite3_stmt* st, const Params& params, std::string_view sql) {
  int want = sqlite3_bind_parameter_count(st);
  if (want != static_cast<int>(params.size()))
    throw Error(ErrorKind::SqlError, "The statement has " + std::to_string(want) + " parameter(s) but " +
                                         std::to_string(params.size()) +
                                         " value(s) were given in statement: " + std::string(sql));
}

// Blanks, tabs, CR and LF are cut from both ends; a text of nothing else gives "".
std::string TrimBlanks(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(a, b - a + 1));
}

// One pair is stripped only when both ends carry the same quote: "'a.db'" gives a.db, while a text
// opening with ' and closing with " stays as it is.
std::string Unquote(std::string s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

// On a failed open SQLite may still have made a handle; its message is taken before it is closed,
// and the result code's text is used when there is no handle.
sqlite3* OpenHandle(const std::string& file, int flags) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    throw Error(ErrorKind::DatabaseOpen, "Cannot open database '" + file + "': " + msg);
  }
  // Every handle gets the wait, so concurrent jobs on one file queue for the lock instead of
  // failing at once.
  sqlite3_busy_timeout(db, BusyTimeoutMs());
  sqlite3_extended_result_codes(db, 1);
  // The job's own scratch rows (db/scratch.h) stay in memory; set before any TEMP table exists.
  sqlite3_exec(db, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
  // Registered before any statement is prepared, since translated SQL calls these functions.
  RegisterDialectFunctions(db);
  // A file that is not a database fails here, not at the first statement.
  char* err = nullptr;
  // Opening does not read the file; this first read of the schema does, so a file that is not a
  // database fails with DatabaseOpen here.
  if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "unknown error";
    sqlite3_free(err);
    sqlite3_close(db);
    throw Error(ErrorKind::DatabaseOpen, "Cannot open database '" + file + "': " + msg);
  }
  return db;
}

}  // namespace

// ---- statement helpers ----

ColumnKind ColumnKindOf(const char* decl) {
  // Matches are exact and case-insensitive: "yesno" gives Boolean, "DateTime" gives Date,
  // "INTEGER" or "TIMESTAMP" gives Plain, and a null or empty declaration (an expression column)
  // gives Untyped.
  if (!decl || !*decl) return ColumnKind::Untyped;
  if (EqualsNoCase(decl, "BOOL") || EqualsNoCase(decl, "BOOLEAN") || EqualsNoCase(decl, "YESNO"))
    return ColumnKind::Boolean;
  if (EqualsNoCase(decl, "DATE") || EqualsNoCase(decl, "DATETIME")) return ColumnKind::Date;
  return ColumnKind::Plain;
}

// Chooses by the stored class of this field, not by the declared type, so one column can mix
// numbers, text and nulls row by row.
Value ReadColumn(sqlite3_stmt* st, int i, ColumnKind kind, DateMemo* memo) {
  // One call for the column, then the value's own readers (no per-call statement checks):
  // this runs for every field of every row.
  sqlite3_value* v = sqlite3_column_value(st, i);
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return Value::null();
    case SQLITE_INTEGER: {
      sqlite3_int64 n = sqlite3_value_int64(v);
      // A Yes/No column holds -1 or 0; any other number stays a number, so a layout flag that
      // holds 1 is not Yes (isYes) although it is true as a condition (truthy).
      if (kind == ColumnKind::Boolean && (n == -1 || n == 0)) return Value(n == -1);
      // An integer in a Date column is taken as the day serial itself.
      if (kind == ColumnKind::Date) return Value::date(static_cast<double>(n));
      return Value(static_cast<long long>(n));
    }
    case SQLITE_FLOAT: {
      double d = sqlite3_value_double(v);
      // The Boolean rule applies to a float too: -1.0 gives Yes, 0.0 gives No, 0.5 stays a number.
      if (kind == ColumnKind::Boolean && (d == -1 || d == 0)) return Value(d == -1);
      if (kind == ColumnKind::Date) return Value::date(d);
      return Value(d);
    }
    default: {
      // TEXT and BLOB both land here; the text is fetched before its byte count, so n is the
      // length of the text form.
      const unsigned char* t = sqlite3_value_text(v);
      int n = sqlite3_value_bytes(v);
      std::string_view text(reinterpret_cast<const char*>(t), static_cast<size_t>(n));
      // Dates: DATE columns, and expressions (no declared type) giving a stored date's text.
      if (kind == ColumnKind::Date || (kind == ColumnKind::Untyped && IsIsoDateShape(t, n))) {
        // The memo belongs to one column: when a row repeats the previous date text byte for byte,
        // the serial parsed last is returned without parsing again.
        if (memo && memo->length == n && std::memcmp(memo->text, t, static_cast<size_t>(n)) == 0)
          return Value::date(memo->serial);
        if (auto d = StoredDate(t, n)) {
          // Only texts shorter than the memo's buffer are kept; longer ones are parsed on every
          // row.
          if (memo && n < static_cast<int>(sizeof memo->text)) {
            std::memcpy(memo->text, t, static_cast<size_t>(n));
            memo->length = n;
            memo->serial = *d;
          }
          return Value::date(*d);
        }
      }
      // "true" and "false" in any case become Yes and No; any other text in a Boolean column, such
      // as "Yes", stays text.
      if (kind == ColumnKind::Boolean) {
        if (EqualsNoCase(text, "true")) return Value(true);
        if (EqualsNoCase(text, "false")) return Value(false);
      }
      return Value(text);
    }
  }
}

// Applies ReadColumn's kind rules to a Value already held. A number -1 or 0 in a Boolean column
// becomes No/Yes while an existing Boolean is left alone; text in a Date column is tried as ISO,
// then as general date text, and stays text when neither parses; a number in a Date column becomes
// a date serial; Empty becomes Null.
Value Normalize(const Value& v, ColumnKind kind) {
  if (kind == ColumnKind::Boolean && v.isNumber() && !v.isBool() &&
      (v.toDouble() == -1 || v.toDouble() == 0))
    return Value(v.toDouble() == -1);
  if (kind == ColumnKind::Date && v.isText()) {
    if (auto d = ParseIsoDate(v.text())) return Value::date(*d);
    if (auto d = ParseDateText(v.text())) return Value::date(*d);
  }
  if (kind == ColumnKind::Date && v.isNumber() && !v.isBool()) return Value::date(v.toDouble());
  if (v.isEmpty()) return Value::null();
  return v;
}

// The message is the connection's last error with the statement as the caller wrote it, not its
// SQLite translation.
void ThrowSql(sqlite3* db, std::string_view statement) {
  throw Error(ErrorKind::SqlError,
              std::string(sqlite3_errmsg(db)) + " in statement: " + std::string(statement));
}

// The translated sql is prepared while errors name `shown`, the caller's text.
Statement::Statement(sqlite3* db, const std::string& sql, std::string_view shown) : db_(db), shown_(shown) {
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st_, &tail) != SQLITE_OK)
    ThrowSql(db, shown_);
  // A text of only blanks or comments prepares without error but gives no statement.
  if (!st_) throw Error(ErrorKind::SqlError, "Empty statement: " + shown_);
  // Only one statement per text: anything after the first except blanks and semicolons throws, and
  // the prepared first statement is finalized before the throw.
  if (tail) {
    std::string_view rest(tail);
    if (rest.find_first_not_of(" \t\r\n;") != std::string_view::npos) {
      sqlite3_finalize(st_);
      st_ = nullptr;
      throw Error(ErrorKind::SqlError, "Characters found after end of SQL statement: " + shown_);
    }
  }
}

Statement::~Statement() { sqlite3_finalize(st_); }

// Empty and Null both bind SQL NULL; a Boolean binds -1 or 0 as Yes/No columns store it, so
// ReadColumn reads it back as a Boolean; a Date binds its ISO text. SQLITE_TRANSIENT makes SQLite
// copy the bytes, so the local iso string may end after the call.
void Statement::bind(int index, const Value& v) {
  int rc = SQLITE_OK;
  switch (v.kind()) {
    case Value::Kind::Empty:
    case Value::Kind::Null: rc = sqlite3_bind_null(st_, index); break;
    case Value::Kind::Boolean: rc = sqlite3_bind_int(st_, index, v.boolean() ? -1 : 0); break;
    case Value::Kind::Integer: rc = sqlite3_bind_int64(st_, index, v.integer()); break;
    case Value::Kind::Double: rc = sqlite3_bind_double(st_, index, v.dbl()); break;
    case Value::Kind::Date: {
      std::string iso = IsoOf(v.dateValue().serial);
      rc = sqlite3_bind_text(st_, index, iso.data(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
      break;
    }
    case Value::Kind::Text:
      rc = sqlite3_bind_text(st_, index, v.text().data(), static_cast<int>(v.text().size()), SQLITE_TRANSIENT);
      break;
  }
  if (rc != SQLITE_OK) ThrowSql(db_, shown_);
}

// Values bind in order to placeholders 1, 2, ...; the count check runs first.
void Statement::bind(const std::vector<Value>& params) {
  CheckParamCount(st_, params, shown_);
  for (size_t i = 0; i < params.size(); ++i) bind(static_cast<int>(i + 1), params[i]);
}

// Any result other than a row or the end (a lock held past the wait, a constraint) throws;
// ThrowSql never returns.
bool Statement::step() {
  int rc = sqlite3_step(st_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  ThrowSql(db_, shown_);
}

// Values for which isMissing holds come first, then numbers, Booleans and dates compared as
// numbers (a date by its serial), then text. Text compares byte by byte after tolower, and a
// shorter prefix comes first: "abc" < "ABD", "ab" < "abc".
int CompareValues(const Value& a, const Value& b) {
  auto rank = [](const Value& v) { return v.isMissing() ? 0 : v.isText() ? 2 : 1; };
  int ra = rank(a), rb = rank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (ra == 0) return 0;
  if (ra == 1) {
    double x = a.isDate() ? a.dateValue().serial : a.toDouble();
    double y = b.isDate() ? b.dateValue().serial : b.toDouble();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  const std::string &s = a.text(), &t = b.text();
  size_t n = std::min(s.size(), t.size());
  for (size_t i = 0; i < n; ++i) {
    int c = std::tolower(static_cast<unsigned char>(s[i])), d = std::tolower(static_cast<unsigned char>(t[i]));
    if (c != d) return c < d ? -1 : 1;
  }
  return s.size() < t.size() ? -1 : s.size() > t.size() ? 1 : 0;
}

// ---- connection ----

std::string DatabaseFileOf(std::string_view cs) {
  // A text with no "=" is the file itself, trimmed and unquoted.
  if (cs.find('=') == std::string_view::npos) return Unquote(TrimBlanks(cs));
  size_t i = 0;
  // Walks key=value pairs. A quoted value runs to its closing quote and may hold ';' (an unclosed
  // quote takes the rest of the text); an unquoted one ends at the next ';' and is trimmed. The
  // first "Data Source" or "DBQ" wins: "Provider=X;Data Source='a;b.db'" gives a;b.db. "" when
  // neither key appears.
  while (i < cs.size()) {
    size_t eq = cs.find('=', i);
    if (eq == std::string_view::npos) break;
    std::string key = TrimBlanks(cs.substr(i, eq - i));
    size_t v = eq + 1;
    while (v < cs.size() && cs[v] == ' ') ++v;
    size_t end;
    std::string value;
    if (v < cs.size() && (cs[v] == '"' || cs[v] == '\'')) {
      size_t close = cs.find(cs[v], v + 1);
      if (close == std::string_view::npos) close = cs.size();
      value = std::string(cs.substr(v + 1, close - v - 1));
      end = cs.find(';', close);
    } else {
      end = cs.find(';', v);
      value = TrimBlanks(cs.substr(v, end == std::string_view::npos ? std::string_view::npos : end - v));
    }
    if (EqualsNoCase(key, "Data Source") || EqualsNoCase(key, "DBQ")) return value;
    if (end == std::string_view::npos) break;
    i = end + 1;
  }
  return {};
}

Connection::Connection(sqlite3* db, std::string file)
    : db_(db), file_(std::move(file)), statements_(std::make_unique<StatementCache>()) {}

// The kept statements are finalized first; an open transaction is then rolled back, so a job that
// ends mid-transaction leaves none of its changes.
Connection::~Connection() {
  statements_.reset();  // every kept statement is finalized before the handle closes
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db_);
}

// The name is resolved against the program folder and must exist: without SQLITE_OPEN_CREATE a
// mistyped name fails here rather than creating an empty database.
std::shared_ptr<Connection> Connection::open(std::string_view connectionString) {
  std::string file = DatabaseFileOf(connectionString);
  if (file.empty())
    throw Error(ErrorKind::DatabaseOpen, "The connection text names no database file (Data Source)");
  std::optional<std::string> path = ResolveOutsidePath(file, ProgramFolder());
  if (!path || !FileExists(*path))
    throw Error(ErrorKind::DatabaseOpen, "Could not find file '" + file + "'.");
  sqlite3* db = OpenHandle(*path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
  // new rather than make_shared, since the constructor is private.
  return std::shared_ptr<Connection>(new Connection(db, *path));
}

std::shared_ptr<Connection> Connection::create(const std::string& file) {
  sqlite3* db = OpenHandle(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
  // Set-up, tests and the demo write many small changes to a database nobody else holds yet:
  // no wait for the disk after each one. Job connections (open) keep the full guarantee.
  sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  return std::shared_ptr<Connection>(new Connection(db, file));
}

namespace {

// Runs an Access UPDATE over a join in two phases: a select collects, per matching row, the rowid
// of each joined table, then one update runs per group. Parameters come as the j join values, then
// the n SET values, then the rest; the select gets the join values and the rest. With j=1, n=2 and
// values a,b,c,d the select binds a,d and each update binds b,c and then the rowids.
long RunJoinedUpdate(sqlite3* db, const Translation& t, std::string_view accessSql, const Params& params) {
  size_t j = t.joinedUpdateJoinParams, n = t.joinedUpdateSetParams;
  if (params.size() < j + n)
    throw Error(ErrorKind::SqlError, "Too few values for the parameters of statement: " + std::string(accessSql));
  Params selectParams(params.begin(), params.begin() + static_cast<long>(j));
  selectParams.insert(selectParams.end(), params.begin() + static_cast<long>(j + n), params.end());
  std::vector<sqlite3_int64> ids;
  {
    Statement sel(db, t.joinedUpdateSelect, accessSql);
    sel.bind(selectParams);
    while (sel.step())
      for (size_t k = 0; k < t.joinedUpdateTables; ++k) ids.push_back(sqlite3_column_int64(sel.get(), static_cast<int>(k)));
  }
  // A savepoint works both inside and outside a transaction the caller opened.
  if (sqlite3_exec(db, "SAVEPOINT joined_update", nullptr, nullptr, nullptr) != SQLITE_OK) ThrowSql(db, accessSql);
  long changed = 0;
  try {
    Statement upd(db, t.joinedUpdate, accessSql);
    for (size_t r = 0; r < ids.size(); r += t.joinedUpdateTables) {
      // Reset before the new values are bound for the next group.
      sqlite3_reset(upd.get());
      int at = 1;
      for (size_t k = 0; k < n; ++k) upd.bind(at++, params[j + k]);
      for (size_t k = 0; k < t.joinedUpdateTables; ++k) upd.bind(at++, Value(static_cast<long long>(ids[r + k])));
      upd.step();
      changed += static_cast<long>(sqlite3_changes64(db));
    }
  } catch (...) {
    // Undoes every row this call already updated, then rethrows.
    sqlite3_exec(db, "ROLLBACK TO joined_update; RELEASE joined_update", nullptr, nullptr, nullptr);
    throw;
  }
  sqlite3_exec(db, "RELEASE joined_update", nullptr, nullptr, nullptr);
  return changed;
}

}  // namespace

// make runs only when the text is not kept; a joined update keeps only its translation, and its
// statements are prepared on each run.
long Connection::execute(std::string_view accessSql, const Params& params) {
  return WithStatement(
      accessSql, StatementUse::Command,
      [&] {
        CachedStatement made;
        made.translation = TranslateAccess(accessSql);
        // A joined update runs as several statements of its own, made per run.
        if (made.translation.joinedUpdate.empty())
          made.statement = std::make_unique<Statement>(db_, made.translation.sql, accessSql);
        return made;
      },
      [&](CachedStatement& c) -> long {
        const Translation& t = c.translation;
        if (!t.joinedUpdate.empty()) return RunJoinedUpdate(db_, t, accessSql, params);
        Statement& st = *c.statement;
        st.bind(params);
        // Steps through every row so the statement runs to its end; a SELECT sent here returns 0.
        while (st.step()) {
        }
        return t.isSelect ? 0 : static_cast<long>(sqlite3_changes64(db_));
      });
}

// Three cases: a kept statement that is free is reused; one still running (a nested use of the
// same text) leaves a statement made for this run alone, counted as prepared but never kept; an
// unknown text is made and kept. The guard is held while run executes.
template <class Make, class Run>
auto Connection::WithStatement(std::string_view accessSql, StatementUse use, Make make, Run run)
    -> decltype(run(std::declval<CachedStatement&>())) {
  CachedStatement* kept = statements_->find(accessSql, use);
  std::optional<CachedStatement> apart;  // made for this run only: its kept twin is running
  if (kept && kept->busy) {
    apart.emplace(make());
    ++prepared_;
    kept = nullptr;
  } else if (kept) {
    ++reused_;
  } else {
    kept = &statements_->keep(accessSql, use, make());
    ++prepared_;
  }
  CachedStatement& c = kept ? *kept : *apart;
  try {
    StatementUseGuard guard(&c);
    return run(c);
  } catch (...) {
    // A statement that failed is made afresh next time (the schema may have changed under it).
    if (kept) statements_->forget(accessSql, use);
    throw;
  }
}

// The test is on substrings of the upper-cased text, so BEGIN, COMMIT or ROLLBACK anywhere, even
// inside a name, turns the wrapping off; so does a transaction already open. The "\n;" before
// COMMIT ends a last statement that lacks its semicolon or follows a trailing comment line.
void Connection::executeScript(std::string_view script) {
  std::string text(script);
  // A script that manages no transaction of its own runs as one: all or nothing, and one
  // write to disk instead of one per statement.
  std::string upper = UCase(text);
  bool wrap = sqlite3_get_autocommit(db_) && upper.find("BEGIN") == std::string::npos &&
              upper.find("COMMIT") == std::string::npos && upper.find("ROLLBACK") == std::string::npos;
  if (wrap) text = "BEGIN;\n" + text + "\n;COMMIT;";
  char* err = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : sqlite3_errmsg(db_);
    sqlite3_free(err);
    // Only a transaction this call began is rolled back; the message shows at most 200 characters
    // of the script, with "..." when cut.
    if (wrap && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    size_t cut = std::min<size_t>(script.size(), 200);
    throw Error(ErrorKind::SqlError, msg + " in script: " + std::string(script.substr(0, cut)) +
                                         (cut < script.size() ? "..." : ""));
  }
}

namespace {

// A recordset's statement: the rowid form for a one-table select, so that changed rows can be
// written back (a view or a table without rowid falls back to the plain form), and the plain
// form without the rowid order where the tables have none.
CachedStatement PrepareRecordset(sqlite3* db, std::string_view accessSql) {
  // Up to three tries: the rowid form, then, where the translation has a form without the rowid
  // order, the plain form and that one as fallback; otherwise the plain form, whose failure
  // throws.
  CachedStatement c;
  c.translation = TranslateAccess(accessSql);
  const Translation& t = c.translation;
  c.withRowid = !t.rowidSql.empty();
  if (c.withRowid) {
    try {
      c.statement = std::make_unique<Statement>(db, t.rowidSql, accessSql);
    } catch (const Error&) {
      c.withRowid = false;  // a view or a table without rowid: read-only
    }
  }
  if (!c.statement && !t.sqlWithoutRowidOrder.empty()) {
    try {
      c.statement = std::make_unique<Statement>(db, t.sql, accessSql);
    } catch (const Error&) {
      c.statement = std::make_unique<Statement>(db, t.sqlWithoutRowidOrder, accessSql);
    }
  }
  if (!c.statement) c.statement = std::make_unique<Statement>(db, t.sql, accessSql);
  return c;
}

// The statement's columns (again after SQLite made it anew for a changed schema: "select *"
// then names other columns).
void ReadColumns(CachedStatement& c) {
  // In the rowid form column 0 is the rowid and is left out of the names and kinds.
  sqlite3_stmt* s = c.statement->get();
  int first = c.withRowid ? 1 : 0;
  int n = sqlite3_column_count(s);
  StatementColumns cols;
  for (int i = first; i < n; ++i) {
    cols.names.emplace_back(sqlite3_column_name(s, i));
    const char* decl = sqlite3_column_decltype(s, i);
    cols.declTypes.emplace_back(decl ? decl : "");
    cols.kinds.push_back(ColumnKindOf(decl));
  }
  c.columns = std::move(cols);
  // The re-prepare count is kept so read can tell when SQLite remade the statement.
  c.reprepared = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0);
}

}  // namespace

Recordset Connection::query(std::string_view accessSql, const Params& params) {
  return WithStatement(
      accessSql, StatementUse::Recordset,
      [&] {
        CachedStatement c = PrepareRecordset(db_, accessSql);
        ReadColumns(c);
        return c;
      },
      [&](CachedStatement& c) { return read(c, params); });
}

Recordset Connection::read(CachedStatement& c, const Params& params) {
  Statement& st = *c.statement;
  st.bind(params);
  sqlite3_stmt* s = st.get();
  const bool withRowid = c.withRowid;
  const int first = withRowid ? 1 : 0;
  // The first step comes before the column check because SQLite prepares a statement again during
  // a step when the schema changed.
  bool more = st.step();
  if (sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0) != c.reprepared) ReadColumns(c);

  Recordset rs;
  rs.open_ = true;
  rs.names_ = c.columns.names;
  rs.declTypes_ = c.columns.declTypes;
  const std::vector<ColumnKind>& kinds = c.columns.kinds;
  size_t width = kinds.size();
  rs.rows_ = RowStore(width);
  // One memo per column, so repeated dates are matched only within their own column.
  std::vector<DateMemo> memos(width);
  for (; more; more = st.step()) {
    Value* row = rs.rows_.beginRow();
    size_t built = 0;
    try {
      // On a conversion failure the Values already built in this row are destroyed before the
      // rethrow, so no partly built Value is left in the store.
      for (; built < width; ++built)
        new (row + built) Value(ReadColumn(s, static_cast<int>(built) + first, kinds[built], &memos[built]));
    } catch (...) {
      while (built) row[--built].~Value();
      throw;
    }
    rs.rows_.endRow();
    // The rowid is kept alongside its row for writing changes back.
    if (withRowid) rs.rowids_.push_back(sqlite3_column_int64(s, 0));
  }
  // A stable sort over all columns from left to right with CompareValues; rows equal in every
  // column keep the order the engine gave.
  if (c.translation.canonicalOrder) {
    std::vector<size_t> order(rs.rows_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      const Value *x = rs.rows_.row(a), *y = rs.rows_.row(b);
      for (size_t i = 0; i < width; ++i) {
        int cmp = CompareValues(x[i], y[i]);
        if (cmp) return cmp < 0;
      }
      return false;
    });
    RowStore sorted(width);
    for (size_t r : order) {
      Value* to = sorted.beginRow();
      for (size_t i = 0; i < width; ++i) new (to + i) Value(std::move(rs.rows_.row(r)[i]));
      sorted.endRow();
    }
    rs.rows_ = std::move(sorted);
  }
  // Only the rowid form gets the connection and table, which the recordset needs to write rows
  // back.
  if (withRowid) {
    rs.conn_ = this;
    rs.table_ = c.translation.singleTable;
  }
  // Every row starts visible, in order.
  rs.visible_.resize(rs.rows_.size());
  for (size_t i = 0; i < rs.visible_.size(); ++i) rs.visible_[i] = i;
  return rs;
}

void Connection::begin() {
  // IMMEDIATE: a second job waits here for the lock instead of failing half-way.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) ThrowSql(db_, "BEGIN");
}

void Connection::commit() {
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) ThrowSql(db_, "COMMIT");
}

// With no transaction open this is a no-op, so a second rollback does not throw.
void Connection::rollback() {
  if (sqlite3_get_autocommit(db_)) return;
  if (sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) ThrowSql(db_, "ROLLBACK");
}

bool Connection::inTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

Transaction::Transaction(Connection& c) : c_(c) { c_.begin(); }

// Rollback errors are swallowed because a destructor must not throw, for instance while another
// exception is unwinding.
Transaction::~Transaction() {
  if (!done_) {
    try {
      c_.rollback();
    } catch (...) {
    }
  }
}

// done_ is set only after commit succeeds, so a failed commit is still rolled back by the
// destructor.
void Transaction::commit() {
  c_.commit();
  done_ = true;
}

}  // namespace qz::db
