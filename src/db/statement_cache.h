// Inside the database layer: the statements of one connection, translated and prepared once and
// kept by their text.
//
// Contract:
// - An entry is found by the statement's Access text and its use (a recordset or a command): the
//   text alone decides the translation and the prepared statement, since values are always bound.
// - At most `capacity` entries are kept; the one used least recently goes first. A statement
//   built with its values spliced into the text therefore costs what it cost before, and never
//   makes the cache grow without bound.
// - A kept statement is always reset after use: it holds no lock and no row between uses, so
//   transactions, commits and schema changes behave as with a statement made and dropped.
// - An entry in use is marked busy; a statement sent again while its entry is busy (from inside
//   a row being read) is made apart and not kept.
#pragma once

#include <sqlite3.h>

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/dialect.h"
#include "db/statement.h"

namespace qz::db {

// The columns of a recordset's statement, read once when it is prepared.
struct StatementColumns {
  std::vector<std::string> names;
  std::vector<std::string> declTypes;
  std::vector<ColumnKind> kinds;
};

struct CachedStatement {
  Translation translation;
  std::unique_ptr<Statement> statement;  // null for a joined update (made per run)
  bool withRowid = false;                // the statement's first column is the table's rowid
  StatementColumns columns;              // recordsets only
  int reprepared = 0;                    // SQLite's count of remakes when the columns were read
  bool busy = false;
};

enum class StatementUse { Recordset, Command };

class StatementCache {
 public:
  static constexpr size_t kCapacity = 128;
  explicit StatementCache(size_t capacity = kCapacity) : capacity_(capacity) {}
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // The kept entry of the text and use, marked as the most recently used; null when none.
  CachedStatement* find(std::string_view accessSql, StatementUse use);
  // Keeps a new entry (dropping the least recently used one when full) and gives it back.
  CachedStatement& keep(std::string_view accessSql, StatementUse use, CachedStatement entry);
  // Drops the entry of the text and use, if kept and not running.
  void forget(std::string_view accessSql, StatementUse use);
  void clear();

  size_t size() const { return order_.size(); }

 private:
  struct Node {
    std::string key;
    StatementUse use;
    CachedStatement entry;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, std::list<Node>::iterator, KeyHash, std::equal_to<>>;
  Index& indexOf(StatementUse use) { return use == StatementUse::Recordset ? recordsets_ : commands_; }

  size_t capacity_;
  std::list<Node> order_;  // most recently used first
  Index recordsets_, commands_;
};

// Resets a statement when it goes out of scope, whatever happened while it ran, and marks its
// entry free again.
class StatementUseGuard {
 public:
  explicit StatementUseGuard(CachedStatement* entry) : entry_(entry) {
    if (entry_) entry_->busy = true;
  }
  ~StatementUseGuard() {
    if (!entry_) return;
    if (entry_->statement) sqlite3_reset(entry_->statement->get());
    entry_->busy = false;
  }
  StatementUseGuard(const StatementUseGuard&) = delete;
  StatementUseGuard& operator=(const StatementUseGuard&) = delete;

 private:
  CachedStatement* entry_;
};

}  // namespace qz::db
