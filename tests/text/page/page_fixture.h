// A text context over a fresh company database, with helpers to store the run-wide rows the
// page routines read. Output goes to the in-memory writer.
#pragma once

#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "support/fixture.h"
#include "text/page/context.h"

namespace qz::text::testing {

using Columns = qz::test::Columns;

class PageFixture : public ::testing::Test {
 protected:
  PageFixture() : db_(home_.path()), ctx(db_.connPtr()) {
    // Fixture rows need no durability; keeps every insert from waiting on the disk.
    sqlite3_exec(db_.conn().handle(), "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  }

  // Inserts one row into `table` with the given columns (values bound).
  void Insert(const std::string& table, const Columns& columns) {
    qz::test::InsertRow(db_.conn(), table, columns);
  }
  // The layout row of record "INV" with these columns, opened as LayoutRow / LayoutRow2.
  void Layout(Columns columns) {
    columns.insert(columns.begin(), {"recordname", Value("INV")});
    Insert("distributionparameter", columns);
    ctx.openLayoutRows("INV");
  }
  void Company(const Columns& columns) {
    Insert("company", columns);
    ctx.openCompanyAndParameter();
  }
  void Parameter(const Columns& columns) {
    Insert("parameter", columns);
    ctx.openCompanyAndParameter();
  }
  const std::string& Out() const { return ctx.out.contents(); }
  db::Connection& Db() { return db_.conn(); }

  test::TempHome home_;
  test::CompanyDb db_;
  TextContext ctx;
};

using qz::test::Yes;
using qz::test::No;

}  // namespace qz::text::testing
