// Statements kept by the connection: made once, bound afresh on every run, and never in the way
// of a schema change, a transaction or another connection's writes.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "base/error.h"
#include "db/connection.h"
#include "support/fixture.h"
#include "print.h"

namespace qz::db {
namespace kept_statements_test {

class KeptStatements : public ::testing::Test {
 protected:
  // Declared before db because members are built in declaration order, and db is created in home's
  // path.
  test::TempHome home;
  test::CompanyDb db{home.path()};
  void SetUp() override {
    // Each test starts from three parties: codes 1 and 3 have account type 1, and code 2 has type
    // 2.
    db.exec(
        "INSERT INTO party (pcode, pname, accounttype) VALUES (1, 'Ravi Traders', 1),"
        " (2, 'Shah & Sons', 2), (3, 'Kaveri Chemists', 1);");
  }
  Connection& c() { return db.conn(); }
  // The names of the rows a statement gives, joined by "|".
  std::string Names(std::string_view sql, const Params& params = {}) {
    Recordset rs = c().query(sql, params);
    std::string out;
    // Puts a bar before every name except the first. A statement that gives no rows returns an
    // empty string.
    for (; !rs.eof(); rs.moveNext()) out += (out.empty() ? "" : "|") + rs.field("pname").toText();
    return out;
  }
};

// Several tests share this one text, so runs with different values land on the same kept
// statement.
constexpr const char* kByType = "SELECT pname FROM party WHERE accounttype = ? ORDER BY pcode";

TEST_F(KeptStatements, ASecondRunBindsItsOwnValuesOnTheStatementMadeForTheFirst) {
  // Counts are compared as differences, because setup and earlier statements have already prepared
  // some.
  long prepared = c().statementsPrepared();
  EXPECT_EQ(Names(kByType, {Value(1)}), "Ravi Traders|Kaveri Chemists");
  EXPECT_EQ(Names(kByType, {Value(2)}), "Shah & Sons");
  EXPECT_EQ(Names(kByType, {Value(9)}), "");
  // Three runs of the text prepare it once. The two later runs must reuse it.
  EXPECT_EQ(c().statementsPrepared() - prepared, 1);
  EXPECT_GE(c().statementsReused(), 2);
}

TEST_F(KeptStatements, CommandsAreKeptAndCountTheirOwnRows) {
  const char* raise = "UPDATE party SET creditdays = creditdays + ? WHERE accounttype = ?";
  // Runs before the prepare count is read, so its own statement is not counted, and every
  // credit-days value starts from zero.
  c().execute("UPDATE party SET creditdays = 0");
  long prepared = c().statementsPrepared();
  EXPECT_EQ(c().execute(raise, {Value(10), Value(1)}), 2);
  EXPECT_EQ(c().execute(raise, {Value(5), Value(2)}), 1);
  EXPECT_EQ(c().execute(raise, {Value(1), Value(1)}), 2);
  EXPECT_EQ(c().statementsPrepared() - prepared, 1);
  Recordset rs = c().query("SELECT pcode, creditdays FROM party ORDER BY pcode");
  // Parties 1 and 3 (type 1) get 10 and then 1, giving 11. Party 2 gets only 5.
  const long expected[] = {11, 5, 11};
  for (long e : expected) {
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field("creditdays").toDouble(), e) << rs.field("pcode").toText();
    rs.moveNext();
  }
}

TEST_F(KeptStatements, ATableMadeAgainWithOtherColumnsIsReadWithItsNewColumns) {
  c().executeScript("CREATE TABLE scratch (a TEXT, b REAL); INSERT INTO scratch VALUES ('x', 1.5);");
  Recordset before = c().query("SELECT * FROM scratch");
  ASSERT_EQ(before.fieldCount(), 2);
  c().executeScript(
      "DROP TABLE scratch; CREATE TABLE scratch (c TEXT, d DATE, e REAL); "
      "INSERT INTO scratch VALUES ('y', '2026-12-10', 2);");
  // The same SELECT * text must report the three new columns, not the two from the statement made
  // before the drop.
  Recordset after = c().query("SELECT * FROM scratch");
  ASSERT_EQ(after.fieldCount(), 3);
  EXPECT_EQ(after.fieldName(0), "c");
  EXPECT_EQ(after.field("c"), Value("y"));
  EXPECT_TRUE(after.field("d").isDate());
  EXPECT_EQ(after.field("e").toDouble(), 2);
  EXPECT_FALSE(after.hasField("a"));
}

TEST_F(KeptStatements, AStatementRefusedOnceRunsWhenItsTableExists) {
  const char* sql = "SELECT n FROM later WHERE n > ?";
  // This fails while the table is missing. The same text must then run once the table exists: n >
  // 1 gives one row.
  EXPECT_THROW(c().query(sql, {Value(0)}), Error);
  c().executeScript("CREATE TABLE later (n INTEGER); INSERT INTO later VALUES (1), (2);");
  EXPECT_EQ(c().query(sql, {Value(1)}).recordCount(), 1);
  c().executeScript("DROP TABLE later;");
  // After the drop, the text is refused again instead of running on a statement for a table that
  // is gone.
  EXPECT_THROW(c().query(sql, {Value(0)}), Error);
}

// A kept statement holds no lock between runs: another connection that refuses to wait can
// write at once after a read and after a command.
TEST_F(KeptStatements, AnotherConnectionWritesAtOnceBetweenRuns) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.file().c_str(), &other), SQLITE_OK);
  // With no wait, any lock still held by a kept statement makes this connection's write fail at
  // once with a busy message.
  sqlite3_busy_timeout(other, 0);
  auto write = [&](const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(other, sql, nullptr, nullptr, &err);
    std::string msg = err ? err : "";
    sqlite3_free(err);
    // Returns "ok" or SQLite's own error text, so a failed expectation shows why.
    return rc == SQLITE_OK ? std::string("ok") : msg;
  };
  for (int run = 0; run < 2; ++run) {
    // On the second run, the kept read must also see the row the other connection inserted during
    // the first run.
    EXPECT_EQ(Names(kByType, {Value(2)}), run == 0 ? "Shah & Sons" : "Shah & Sons|Other");
    EXPECT_EQ(write(run == 0 ? "INSERT INTO party (pcode, pname, accounttype) VALUES (4, 'Other', 2)"
                             : "UPDATE party SET creditdays = 1"),
              "ok");
    // A command between the two writes. Its own value per run shows that bound values change while
    // the statement stays the same.
    c().execute("UPDATE party SET cropening = ? WHERE pcode = ?", {Value(run), Value(1)});
    EXPECT_EQ(write("UPDATE party SET dropening = 1"), "ok");
  }
  sqlite3_close(other);
}

TEST_F(KeptStatements, ARolledBackTransactionLeavesNothingBehindOnTheKeptStatements) {
  const char* add = "INSERT INTO party (pcode, pname, accounttype) VALUES (?, ?, 1)";
  {
    // Goes out of scope at the block's end without commit, so the insert is undone.
    Transaction t(c());
    c().execute(add, {Value(10), Value("Gone")});
    // Inside the transaction, the kept read sees the uncommitted row.
    EXPECT_EQ(Names(kByType, {Value(1)}), "Ravi Traders|Kaveri Chemists|Gone");
  }
  EXPECT_EQ(Names(kByType, {Value(1)}), "Ravi Traders|Kaveri Chemists");
  Transaction t(c());
  c().execute(add, {Value(11), Value("Kept")});
  t.commit();
  EXPECT_EQ(Names(kByType, {Value(1)}), "Ravi Traders|Kaveri Chemists|Kept");
}

// Statements with their values written into the text: each is a statement of its own; the
// least recently used ones go, and every run still gives its own rows.
TEST_F(KeptStatements, ManyTextsGiveTheirOwnRowsAndTheOldestAreMadeAgain) {
  // Two rounds of 300 different texts, cycling pcode through 1 to 3. The "i = i" clause only makes
  // each text distinct. For example, i = 4 reads pcode 2, Shah & Sons.
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 300; ++i) {
      std::string sql = "SELECT pname FROM party WHERE pcode = " + std::to_string(1 + i % 3) +
                        " AND " + std::to_string(i) + " = " + std::to_string(i);
      const char* names[] = {"Ravi Traders", "Shah & Sons", "Kaveri Chemists"};
      ASSERT_EQ(Names(sql), names[i % 3]) << sql;
    }
  long prepared = c().statementsPrepared();
  Names("SELECT pname FROM party WHERE pcode = 1 AND 0 = 0");  // long gone: made again
  // The test expects that text to have been dropped after 299 newer ones, so it is prepared
  // exactly once more.
  EXPECT_EQ(c().statementsPrepared() - prepared, 1);
}

TEST_F(KeptStatements, AViewIsReadOnlyAndKept) {
  c().executeScript("CREATE VIEW customers AS SELECT pcode, pname FROM party WHERE accounttype = 1;");
  const char* sql = "SELECT pname FROM customers WHERE pcode > ?";
  long prepared = c().statementsPrepared();
  EXPECT_EQ(Names(sql, {Value(0)}), "Ravi Traders|Kaveri Chemists");
  EXPECT_EQ(Names(sql, {Value(1)}), "Kaveri Chemists");
  // A view is kept like a table: two runs, one prepare.
  EXPECT_EQ(c().statementsPrepared() - prepared, 1);
  Recordset rs = c().query(sql, {Value(0)});
  rs.setField("pname", Value("x"));
  // Writing back a changed row read through the view must raise an error.
  EXPECT_THROW(rs.update(), Error);
}

}  // namespace kept_statements_test
}  // namespace qz::db
