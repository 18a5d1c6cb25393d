/*
 * Gives a job's connection its own copy of a scratch table in its TEMP schema, so that statements
 * naming the table without a schema use the copy. ScratchUseOf maps each ScratchTable to its row
 * in kScratchTables, and both public calls go through it to get the table's name. KeepScratchInJob
 * first checks the environment switch, then whether a TEMP copy already exists. Otherwise it reads
 * the company file's statements for the table, turns the first into CREATE TEMP TABLE and runs
 * them all under one savepoint. Every failure is traced and returned as false. ScratchKeptInJob
 * only asks the TEMP schema.
 */
#include "db/scratch.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "db/statement.h"

namespace qz::db {

namespace {

// Each ScratchTable value needs a row here, because ScratchUseOf dereferences whatever find_if
// returns.
constexpr ScratchTableUse kScratchTables[] = {
    {.table = ScratchTable::TaxLines,
     .name = "temp4",
     .refill = "emptied whole and refilled by every tax-line call, read right after it",
     .othersRows = ""},
    {.table = ScratchTable::TaxPerAccount,
     .name = "Invtaxdetail",
     .refill = "a document's rows of one type deleted, refilled and read back",
     .othersRows = ""},
    {.table = ScratchTable::ReportSummary,
     .name = "temp3",
     .refill = "emptied by a report routine at its start, then one row per document",
     .othersRows = "the passbook printer reads the calling application's rows"},
    {.table = ScratchTable::ManufacturerRows,
     .name = "temp1",
     .refill = "emptied and refilled with the manufacturer rows of the sale invoice (switch MFG)",
     .othersRows = "the day book reads the calling application's rows"},
};

// The first words of a table's statement as the schema keeps it.
constexpr std::string_view kCreateTable = "CREATE TABLE ";

// COLLATE NOCASE lets a copy named "TEMP4" count for "temp4", and step() is true exactly when such
// a table exists.
bool InTempSchema(sqlite3* db, std::string_view name) {
  Statement st(db, "SELECT 1 FROM temp.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
               "the kept scratch tables");
  st.bind(1, Value(name));
  return st.step();
}

// The company file's statements of the table: the table first, then its indexes and triggers
// (automatic indexes of constraints have none: the table's statement makes them).
std::vector<std::string> DefinitionOf(sqlite3* db, std::string_view name) {
  // "type <> 'table'" is 0 for the table and 1 for the rest, so the CREATE TABLE statement sorts
  // first and the others follow in rowid order. Rows without sql are left out.
  Statement st(db,
               "SELECT sql FROM main.sqlite_master WHERE tbl_name = ?1 COLLATE NOCASE AND sql IS NOT "
               "NULL AND type IN ('table', 'index', 'trigger') ORDER BY type <> 'table', rowid",
               "the definition of a scratch table");
  st.bind(1, Value(name));
  std::vector<std::string> statements;
  while (st.step())
    statements.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
  return statements;
}

// sqlite3_exec accepts text with several statements. The message comes from err, or from the
// connection when err is null, and err is freed before the throw.
void Run(sqlite3* db, const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : sqlite3_errmsg(db);
    sqlite3_free(err);
    throw Error(ErrorKind::SqlError, msg + " in statement: " + sql);
  }
}

}  // namespace

const ScratchTableUse& ScratchUseOf(ScratchTable table) {
  return *std::find_if(std::begin(kScratchTables), std::end(kScratchTables),
                       [table](const ScratchTableUse& u) { return u.table == table; });
}

bool ScratchKeptInJob(const Connection& conn, ScratchTable table) {
  return InTempSchema(conn.handle(), ScratchUseOf(table).name);
}

bool KeepScratchInJob(Connection& conn, ScratchTable table) {
  sqlite3* db = conn.handle();
  const std::string_view name = ScratchUseOf(table).name;
  // Only the exact value "1" applies. Then nothing is copied, not even a check is made, and the
  // result is false.
  if (const char* inFile = std::getenv("QUZPRTWN_SCRATCH_IN_FILE"); inFile && std::string_view(inFile) == "1")
    return false;
  try {
    if (InTempSchema(db, name)) return true;
    std::vector<std::string> statements = DefinitionOf(db, name);
    // A table missing from the company file returns false without a trace.
    if (statements.empty()) return false;
    std::string& create = statements.front();
    // For example, "create table temp4(...)" passes this check and becomes "CREATE TEMP TABLE
    // temp4(...)". Any other start throws, and the catch below traces it.
    if (create.size() < kCreateTable.size() ||
        !EqualsNoCase(std::string_view(create).substr(0, kCreateTable.size()), kCreateTable))
      throw Error(ErrorKind::SqlError, "its definition is " + create);
    create = "CREATE TEMP TABLE " + create.substr(kCreateTable.size());
    // The table's indexes and triggers, named without a schema, follow the table into TEMP. All
    // of it or nothing: a copy without its counters would number rows differently.
    Run(db, "SAVEPOINT keep_scratch");
    try {
      for (const std::string& sql : statements) Run(db, sql);
    } catch (...) {
      // Rolling back to the savepoint and releasing it drops the partial copy. Errors from this
      // step are ignored so that the first exception is the one rethrown.
      sqlite3_exec(db, "ROLLBACK TO keep_scratch; RELEASE keep_scratch", nullptr, nullptr, nullptr);
      throw;
    }
    Run(db, "RELEASE keep_scratch");
    return true;
  } catch (const std::exception& e) {
    Trace("The scratch table " + std::string(name) +
          " stays in the company file for this job: " + e.what());
    return false;
  }
}

}  // namespace qz::db
