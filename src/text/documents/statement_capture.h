// A diagnostic of the text jobs: with QUZPRTWN_SQL_CAPTURE naming a file, every statement a job
// runs on the company connection is appended to it, its values written in (the text-job
// benchmark replays them in the sqlite3 shell). Without the variable it does nothing.
//
// Contract: one capture per job, made when the company connection is open and kept until the
// job's last statement; the file is opened for appending and closed when the capture ends.
#pragma once

#include <cstdio>

#include "db/connection.h"

struct sqlite3;

namespace qz::text {

class StatementCapture {
 public:
  explicit StatementCapture(const db::ConnectionPtr& conn);
  ~StatementCapture();
  StatementCapture(const StatementCapture&) = delete;
  StatementCapture& operator=(const StatementCapture&) = delete;

 private:
  sqlite3* db_ = nullptr;
  std::FILE* file_ = nullptr;
};

}  // namespace qz::text
