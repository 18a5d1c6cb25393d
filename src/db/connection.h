// The company database layer: a connection, commands and static recordsets over SQLite, in the
// form the printing routines use (ADO-style connection text, recordsets read whole at open).
//
// Contract:
// - Statements are written in the Access dialect and translated onto SQLite (dialect.h) so that
//   they give the same rows, sums and orders. Values from the job or the database are never
//   spliced: they are bound to "?" placeholders (params), in order.
// - Every failure (a missing database file, a statement the engine refuses, an unknown field, no
//   current row, a closed recordset) throws qz::Error whose text names what was wrong.
// - A busy database makes a second job wait (busy timeout, 120 s), never fail; a database locked
//   longer fails the statement (or the open) with the engine's reason.
// - A statement is translated and prepared once per connection: query and execute keep it by its
//   text (values are bound, so the text alone decides the statement) and only bind and run it
//   when it is sent again. The least recently used statements go beyond a bound number; a kept
//   statement holds no lock between uses.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/value.h"
#include "db/recordset.h"

struct sqlite3;

namespace qz::db {

class StatementCache;
struct CachedStatement;
enum class StatementUse;

using Params = std::vector<Value>;

// Connection text: ADO-style "key=value;" pairs; "Data Source" (or "DBQ") names the file;
// a text without "=" is the file itself; other keys are ignored.
std::string DatabaseFileOf(std::string_view connectionString);

// One connection serves one thread at a time (each job, each worker opens its own).
class Connection {
 public:
  // Opens an existing database file; a missing file throws DatabaseOpen naming the file.
  static std::shared_ptr<Connection> open(std::string_view connectionString);
  // Opens (creating when missing) a database file; for set-up, tests and the demo.
  static std::shared_ptr<Connection> create(const std::string& file);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs a statement (DELETE, INSERT, UPDATE, DDL); returns the rows changed.
  long execute(std::string_view accessSql, const Params& params = {});
  // Runs several statements of SQLite text as they are (schema scripts).
  void executeScript(std::string_view sqliteScript);
  // Opens a static recordset: every row is read at open.
  Recordset query(std::string_view accessSql, const Params& params = {});

  void begin();
  void commit();
  void rollback();
  bool inTransaction() const;

  const std::string& file() const { return file_; }
  sqlite3* handle() const { return db_; }

  // Statements translated and prepared, and statements sent again and run from what was kept,
  // since the connection opened (for tests and benchmarks).
  long statementsPrepared() const { return prepared_; }
  long statementsReused() const { return reused_; }

 private:
  Connection(sqlite3* db, std::string file);
  // Runs `run` on the kept statement of the text, made by `make` when none is kept.
  template <class Make, class Run>
  auto WithStatement(std::string_view accessSql, StatementUse use, Make make, Run run)
      -> decltype(run(std::declval<CachedStatement&>()));
  Recordset read(CachedStatement& c, const Params& params);
  sqlite3* db_ = nullptr;
  std::string file_;
  std::unique_ptr<StatementCache> statements_;
  long prepared_ = 0, reused_ = 0;
};

using ConnectionPtr = std::shared_ptr<Connection>;

// Rolls back unless committed: a refill and the reads that depend on it run in one.
class Transaction {
 public:
  explicit Transaction(Connection& c);
  ~Transaction();
  void commit();

 private:
  Connection& c_;
  bool done_ = false;
};

}  // namespace qz::db
