/*
 * Appends each statement the connection runs, its bound values written in, to the file
 * QUZPRTWN_SQL_CAPTURE names. The constructor opens the file and installs the trace; the
 * destructor removes the trace before closing the file.
 */
#include "text/documents/statement_capture.h"

#include <sqlite3.h>

#include <cstdlib>

namespace qz::text {

namespace {

int Write(unsigned, void* file, void* stmt, void*) {
  char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
  if (sql) {
    std::fprintf(static_cast<std::FILE*>(file), "%s;\n", sql);
    sqlite3_free(sql);
  }
  return 0;
}

}  // namespace

StatementCapture::StatementCapture(const db::ConnectionPtr& conn) {
  const char* path = std::getenv("QUZPRTWN_SQL_CAPTURE");
  if (!path || !*path || !conn) return;
  file_ = std::fopen(path, "ab");
  if (!file_) return;
  db_ = conn->handle();
  sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &Write, file_);
}

StatementCapture::~StatementCapture() {
  if (db_) sqlite3_trace_v2(db_, 0, nullptr, nullptr);
  if (file_) std::fclose(file_);
}

}  // namespace qz::text
