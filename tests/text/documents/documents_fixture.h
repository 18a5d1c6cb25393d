// A company database for the text document printers' tests: the settings, parties, products,
// units, stock and tax plans of a small pharmaceutical distributor, and helpers to add documents
// and layouts and to run a printer over a job.
//
// Every row means what the schema's documentation says of its columns: sale.gross is the party
// amount (goods total + tax), sale.total the goods total, product.prodpack the HSN code,
// saledetail.amount the line's quantity x rate, discount the rupee discount, tax the line's tax,
// netamount amount - discount + tax.
#pragma once

#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "app/job.h"
#include "support/fixture.h"

namespace qz::text::testing {

using Columns = std::vector<std::pair<std::string, Value>>;

inline Value Yes() { return Value(true); }
inline Value No() { return Value(false); }

// Lines on paper: every CR LF ends one, and the last line of the file need not be ended.
inline int64_t PaperLines(const std::string& out) {
  int64_t n = 0;
  for (size_t p = out.find("\r\n"); p != std::string::npos; p = out.find("\r\n", p + 2)) ++n;
  if (!out.empty() && !out.ends_with("\r\n")) ++n;
  return n;
}
// Lines ended before byte `pos`.
inline int64_t LinesBefore(const std::string& out, size_t pos) {
  std::string head = out.substr(0, pos);
  int64_t n = 0;
  for (size_t p = head.find("\r\n"); p != std::string::npos; p = head.find("\r\n", p + 2)) ++n;
  return n;
}
// Occurrences of `part`, overlapping ones included.
inline int64_t Count(const std::string& out, const std::string& part) {
  int64_t n = 0;
  for (size_t p = out.find(part); p != std::string::npos; p = out.find(part, p + 1)) ++n;
  return n;
}

class DocumentsDb {
 public:
  DocumentsDb() : db_(home_.path()) {
    sqlite3_exec(db_.conn().handle(), "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  }

  // Inserts one row (values bound).
  void Insert(const std::string& table, const Columns& columns) {
    std::string names, marks;
    db::Params params;
    for (const auto& [name, value] : columns) {
      names += (names.empty() ? "[" : ",[") + name + "]";
      marks += marks.empty() ? "?" : ",?";
      params.push_back(value);
    }
    db_.conn().execute("insert into " + table + " (" + names + ") values (" + marks + ")", params);
  }
  // SQLite text run as it is (dates as ISO text, as the schema stores them).
  void Sql(const std::string& sqliteScript) { db_.exec(sqliteScript); }
  db::Connection& Db() { return db_.conn(); }
  db::ConnectionPtr DbPtr() { return db_.connPtr(); }
  const std::string& Home() const { return home_.path(); }
  const test::CompanyDb& Company() const { return db_; }

  // A job as the "DOSP_PREVIEW" dispatch hands it to a text printer: folders, connection and
  // sector mode set.
  app::Job MakeJob(const std::string& sectorMode = "QUZW") {
    app::Job job;
    job.ProgramFolder = home_.path();
    job.ReportFolder = home_.path();
    job.OutputFolder = home_.path();
    job.CompanyConnString = db_.connectionString();
    job.CompanyConnection = db_.connPtr();
    job.SectorMode = sectorMode;
    job.UserName = "ADMIN";
    return job;
  }

 private:
  test::TempHome home_;
  test::CompanyDb db_;
};

}  // namespace qz::text::testing
