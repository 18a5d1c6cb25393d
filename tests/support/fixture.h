// Test fixtures: a temporary program folder, a company database made from db/schema.sql, and
// byte-exact golden files.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "db/connection.h"

namespace qz::test {

// The yes and no of a flag column.
inline Value Yes() { return Value(true); }
inline Value No() { return Value(false); }

// A fresh folder under the system's temporary folder, set as QUZPRTWN_HOME (and QUZPRTWN_NOW
// left alone) for the life of the object; removed afterwards.
class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;
  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const;

 private:
  std::string path_;
  std::string oldHome_;
  bool hadHome_ = false;
};

// A company database in `folder` (company.db) made from db/schema.sql.
class CompanyDb {
 public:
  explicit CompanyDb(const std::string& folder, std::string_view name = "company.db");
  db::Connection& conn() { return *conn_; }
  db::ConnectionPtr connPtr() { return conn_; }
  const std::string& file() const { return file_; }
  // The connection text a job would pass for it.
  std::string connectionString() const;
  // Runs SQLite text as it is (inserts of fixture rows).
  void exec(std::string_view sqliteScript);

 private:
  std::string file_;
  db::ConnectionPtr conn_;
};

// The columns of one fixture row: name and value.
using Columns = std::vector<std::pair<std::string, Value>>;

// Inserts one row into `table` with the given columns, every value bound.
void InsertRow(db::Connection& conn, const std::string& table, const Columns& columns);

// Makes "local.accdb" in `folder` with one LocalInfo row (FilePath), or none when empty.
void MakeLocalDb(const std::string& folder, const std::string& filePath);

std::string SourcePath(std::string_view relative);  // path in the source tree
std::string ReadFile(const std::string& path);      // whole file as bytes ("" when missing)
void WriteFile(const std::string& path, std::string_view bytes);

// Compares bytes with tests/golden/<name>; QZ_UPDATE_GOLDENS=1 rewrites the golden instead.
// On a difference the message shows the first differing line of each, with control bytes
// made visible.
::testing::AssertionResult MatchesGolden(std::string_view name, std::string_view actual);

// Control bytes made visible ("<ESC>", "<SI>", "<CR><LF>\n") for readable goldens and messages.
std::string Visible(std::string_view bytes);

}  // namespace qz::test
