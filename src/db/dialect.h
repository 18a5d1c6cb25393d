// The Access SQL dialect translated onto SQLite: "Delete * From", "#mm-dd-yyyy#" date literals,
// TOP n, true/false, [bracketed] names, Val, IIF, UCASE, StrConv, Month, Year, First, "+" on
// text with Null propagation, and the rest of the dialect the printing routines use. Custom
// functions (VAL, ACCESS_ADD, FIRST, ...) are registered on every connection.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace qz::db {

// SQLite text for one Access statement; throws qz::Error(SqlError) for text it cannot read.
std::string TranslateAccessSql(std::string_view accessSql);

// The translation with what the connection needs to know about the statement.
struct Translation {
  std::string sql;
  bool isSelect = false;
  // GROUP BY, DISTINCT or UNION at the top without ORDER BY: rows come ascending by their
  // output columns, text without regard to case.
  bool canonicalOrder = false;
  // The one table of a plain "select ... from t [where ...] [order by ...]" (SQLite text of
  // the name), else empty: such a recordset can write rows back.
  std::string singleTable;
  // For such a select: the same statement with the table's rowid as first column and, without
  // ORDER BY, rows in rowid order (the order the rows were written).
  std::string rowidSql;
  // A join without ORDER BY is ordered by its tables' rowids; this is the statement without
  // that order, for tables that have no rowid (views).
  std::string sqlWithoutRowidOrder;
  // An UPDATE over joined tables, applied one joined row at a time: joinedUpdateSelect gives
  // the rowids of the joined tables (the join's and WHERE's parameters bound), joinedUpdate
  // changes one joined row (the SET's parameters, then the rowids).
  std::string joinedUpdateSelect, joinedUpdate;
  size_t joinedUpdateJoinParams = 0, joinedUpdateSetParams = 0, joinedUpdateTables = 0;
};
Translation TranslateAccess(std::string_view accessSql);
// Registers the functions the translated statements call.
void RegisterDialectFunctions(sqlite3* db);

}  // namespace qz::db
