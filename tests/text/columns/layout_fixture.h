// Layout rows for the column table tests: one company database per test program, refilled per
// case with a distributionparameter row, an optional distributionpara row and SizeMaster rows.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/fixture.h"
#include "text/columns/product_columns.h"
#include "text/page/context.h"

namespace qz::text {

// printed by gtest when a table differs
inline void PrintTo(const ColumnEntry& e, std::ostream* os) {
  *os << "{" << e.position << ", [" << qz::test::Visible(e.caption) << "]}";
}

}  // namespace qz::text

namespace qz::text::testing {

// Columns of one layout row: name and SQL literal ("-1", "'Qty'", "NULL", "12.5").
using Row = std::vector<std::pair<std::string, std::string>>;

// A text of n blanks followed by s (a readable way to write right-set captions).
inline std::string Blanks(int n, const std::string& s = "") { return std::string(n, ' ') + s; }

class LayoutDb {
 public:
  LayoutDb() : db_(home_.path()) {}

  db::Connection& conn() { return db_.conn(); }
  db::ConnectionPtr connPtr() { return db_.connPtr(); }

  // Replaces the layout rows and the sizes. `first` and `second` get recordname 'INV' unless they
  // name one; no `second` leaves distributionpara without a row.
  void set(const Row& first, const std::optional<Row>& second = std::nullopt,
           const std::vector<std::string>& sizes = {}) {
    // One script: one commit per case.
    std::string script =
        "DELETE FROM distributionparameter; DELETE FROM distributionpara; DELETE FROM SizeMaster;";
    script += insert("distributionparameter", first);
    if (second) script += insert("distributionpara", *second);
    for (const std::string& s : sizes) script += "INSERT INTO SizeMaster (size) VALUES (" + s + ");";
    db_.exec(script);
  }

  // The context a text printer holds after loading the layout rows of 'INV'.
  std::unique_ptr<TextContext> context() {
    auto ctx = std::make_unique<TextContext>(db_.connPtr());
    ctx->openLayoutRows("INV");
    return ctx;
  }

  // The table of the current rows. The rows are read as they are stored, so a second row whose
  // record name differs only in case or blanks is still the job's second row.
  ColumnTable build(int16_t productDosStyle = 0) {
    TextContext ctx(db_.connPtr());
    ctx.layoutRow = TextRow(conn().query("select * from distributionparameter"));
    ctx.layoutRow2 = TextRow(conn().query("select * from distributionpara"));
    return BuildProductColumns(ctx, productDosStyle);
  }

  const qz::test::TempHome& home() const { return home_; }

 private:
  static std::string insert(const std::string& table, const Row& row) {
    std::string names, values;
    bool named = false;
    for (const auto& [n, v] : row) {
      names += (names.empty() ? "\"" : ", \"") + n + "\"";
      values += (values.empty() ? "" : ", ") + v;
      if (n == "recordname") named = true;
    }
    if (!named) {
      names += std::string(names.empty() ? "" : ", ") + "recordname";
      values += std::string(values.empty() ? "" : ", ") + "'INV'";
    }
    return "INSERT INTO " + table + " (" + names + ") VALUES (" + values + ");";
  }

  qz::test::TempHome home_;
  qz::test::CompanyDb db_;
};

// The database the cases of this test program share.
inline LayoutDb& Db() {
  static LayoutDb db;
  return db;
}

// One case of a table: the layout rows and the whole column table they give.
struct ColumnCase {
  std::string what;
  Row first;
  std::optional<Row> second;
  ColumnTable expected;
  std::vector<std::string> sizes = {};
  int16_t productDosStyle = 0;
};

// Runs every case on one database and compares the whole table.
inline void RunColumnCases(LayoutDb& db, const std::vector<ColumnCase>& cases) {
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE(c.what);
    db.set(c.first, c.second, c.sizes);
    EXPECT_EQ(db.build(c.productDosStyle), c.expected);
  }
}

// The table as readable text, one entry a line: the position, then the caption in brackets with
// control bytes made visible.
inline std::string TableText(const ColumnTable& table) {
  std::string out;
  for (const ColumnEntry& e : table) {
    char pos[16];
    std::snprintf(pos, sizeof pos, "%6d ", static_cast<int>(e.position));
    out += pos + ("[" + qz::test::Visible(e.caption) + "]\n");
  }
  return out;
}

}  // namespace qz::text::testing
