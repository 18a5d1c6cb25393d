// Scratch rows kept per job: a job's refilled scratch tables live on its own connection, keep the
// company file's definition, never reach the company file, and leave the write-backs made beside
// them durable; tables the calling application filled stay readable where the job keeps none.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/error.h"
#include "db/connection.h"
#include "db/scratch.h"
#include "support/fixture.h"

namespace qz::db {
namespace scratch_test {

class ScratchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db.exec(
        "INSERT INTO sale (invno, invdate, pcode, printcopy) VALUES ('A1', '2026-12-01', 101, 0);"
        // Rows an earlier job or the calling application left in the company file.
        "INSERT INTO temp4 (invno, string1) VALUES ('OLD', 'left by another job');"
        "INSERT INTO temp3 (invno, string1, curbal) VALUES ('1', 'Opening balance', '1200.00 Dr.');");
  }
  // A job's connection: opened on the file as a job opens it (full sync on commit).
  ConnectionPtr job() { return Connection::open(db.file()); }
  // What another process sees of the company file: its change counter through a connection of
  // its own, which moves whenever another connection commits a change to the file.
  long long dataVersion(Connection& other) {
    return static_cast<long long>(other.query("PRAGMA data_version").field(0).numberOr(-1));
  }
  static long count(Connection& c, const std::string& sql) {
    return static_cast<long>(c.query(sql).field(0).numberOr(-1));
  }

  test::TempHome home;
  test::CompanyDb db{home.path()};
};

TEST_F(ScratchTest, AJobReadsOnlyTheRowsItWroteAndTheCompanyFileKeepsItsOwn) {
  ConnectionPtr conn = job();
  EXPECT_FALSE(ScratchKeptInJob(*conn, ScratchTable::TaxLines));
  ASSERT_TRUE(KeepScratchInJob(*conn, ScratchTable::TaxLines));
  EXPECT_TRUE(ScratchKeptInJob(*conn, ScratchTable::TaxLines));
  EXPECT_TRUE(KeepScratchInJob(*conn, ScratchTable::TaxLines));  // again: nothing changes
  EXPECT_EQ(count(*conn, "select count(*) from temp4"), 0);      // the copy starts empty
  {
    Transaction t(*conn);
    conn->execute("delete from temp4");
    conn->execute("insert into temp4 (invno, string1) values (?, ?)", {Value("A1"), Value("1000.00")});
    t.commit();
  }
  Recordset rows = conn->query("select invno, string1 from temp4");
  ASSERT_EQ(rows.recordCount(), 1);
  EXPECT_EQ(rows.field("invno"), Value("A1"));
  // The company file's rows are untouched, and still there for every other connection.
  EXPECT_EQ(count(db.conn(), "select count(*) from temp4 where invno = 'OLD'"), 1);
  EXPECT_EQ(count(db.conn(), "select count(*) from temp4"), 1);
  // The copy goes with the connection.
  conn.reset();
  conn = job();
  EXPECT_FALSE(ScratchKeptInJob(*conn, ScratchTable::TaxLines));
  EXPECT_EQ(count(*conn, "select count(*) from temp4"), 1);
}

TEST_F(ScratchTest, TheCopyKeepsTheDefinitionIndexesAndCounters) {
  // A counter column numbered by the database, as the company schema numbers its line columns.
  db.exec(
      "CREATE TRIGGER temp1_number AFTER INSERT ON temp1 WHEN NEW.dinteger1 IS NULL BEGIN "
      "UPDATE temp1 SET dinteger1 = (SELECT IFNULL(MAX(dinteger1), 0) + 1 FROM temp1) WHERE rowid = "
      "NEW.rowid; END;"
      "INSERT INTO temp1 (dinteger1, dstring) VALUES (40, 'caller row');");
  ConnectionPtr conn = job();
  ASSERT_TRUE(KeepScratchInJob(*conn, ScratchTable::ManufacturerRows));
  ASSERT_TRUE(KeepScratchInJob(*conn, ScratchTable::TaxLines));
  conn->execute("insert into temp1 (dinteger1, dstring) values (7, 'Cipla Ltd')");
  conn->execute("insert into temp1 (dstring) values ('cipla ltd')");
  conn->execute("insert into temp1 (dstring) values ('SUN PHARMA')");
  // Numbered from the job's own rows (7 + 1, then + 1), not from the company file's 40.
  Recordset numbered = conn->query("select dinteger1 from temp1 order by dinteger1");
  std::vector<double> numbers;
  for (; !numbered.eof(); numbered.moveNext()) numbers.push_back(numbered.field(0).numberOr(-1));
  EXPECT_EQ(numbers, (std::vector<double>{7, 8, 9}));
  // Text compares without regard to letter case, as in the company file.
  EXPECT_EQ(count(*conn, "select count(*) from temp1 where dstring = 'CIPLA LTD'"), 2);
  EXPECT_EQ(count(*conn, "select count(distinct dstring) from temp1"), 2);
  // The declared types and the index came along.
  Recordset cols = conn->query("select type from pragma_table_info('temp1') where name = 'dinteger1'");
  EXPECT_EQ(cols.field(0), Value("INTEGER"));
  EXPECT_EQ(count(*conn,
                  "select count(*) from temp.sqlite_master where type = 'index' and tbl_name = 'temp4'"),
            count(db.conn(),
                  "select count(*) from main.sqlite_master where type = 'index' and tbl_name = 'temp4'"));
  EXPECT_EQ(count(*conn, "select count(*) from temp.sqlite_master where type = 'trigger'"), 1);
  EXPECT_EQ(count(db.conn(), "select count(*) from temp1"), 1);
}

TEST_F(ScratchTest, AScratchOnlyTransactionLeavesTheCompanyFileAsItWas) {
  ConnectionPtr other = Connection::open(db.file());
  const long long before = dataVersion(*other);
  const auto bytes = test::ReadFile(db.file());
  const auto written = std::filesystem::last_write_time(db.file());
  ConnectionPtr conn = job();
  for (ScratchTable t : {ScratchTable::TaxLines, ScratchTable::TaxPerAccount, ScratchTable::ReportSummary})
    ASSERT_TRUE(KeepScratchInJob(*conn, t));
  {
    Transaction t(*conn);
    conn->execute("delete from temp3");
    conn->execute("delete from temp4");
    conn->execute("delete from Invtaxdetail where Invno = ? and Type = ?", {Value("A1"), Value(1)});
    conn->execute("insert into Invtaxdetail (Invno, Type, Account, TaxOnAmt, TaxAmt) values ('A1', 1, 201, 1000, 90)");
    conn->execute("insert into temp3 (invno, AccTax) values ('A1', '90.00')");
    conn->execute("insert into temp4 (invno, string1) values ('A1', '1000.00|QUZ|90.00|QUZ|9')");
    EXPECT_EQ(count(*conn, "select count(*) from temp3 inner join temp4 on temp3.invno = temp4.invno"), 1);
    t.commit();
  }
  EXPECT_EQ(dataVersion(*other), before);
  EXPECT_EQ(test::ReadFile(db.file()), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(db.file()), written);
  EXPECT_FALSE(std::filesystem::exists(db.file() + "-journal"));
}

TEST_F(ScratchTest, AWriteBackBesideScratchRowsIsCommittedToTheCompanyFile) {
  ConnectionPtr other = Connection::open(db.file());
  const long long before = dataVersion(*other);
  {
    ConnectionPtr conn = job();
    ASSERT_TRUE(KeepScratchInJob(*conn, ScratchTable::ReportSummary));
    Transaction t(*conn);
    conn->execute("delete from temp3");
    conn->execute("insert into temp3 (invno) values ('A1')");
    conn->execute("update sale set printcopy = ? where invno = ?", {Value(1), Value("A1")});
    t.commit();
  }
  EXPECT_NE(dataVersion(*other), before);
  // A connection opened afterwards on the file finds the print counted, and the caller's
  // summary row where it was.
  ConnectionPtr reopened = Connection::open(db.file());
  EXPECT_EQ(count(*reopened, "select printcopy from sale where invno = 'A1'"), 1);
  EXPECT_EQ(count(*reopened, "select count(*) from temp3 where invno = '1'"), 1);
  EXPECT_EQ(count(*reopened, "select count(*) from temp3"), 1);
}

TEST_F(ScratchTest, ATableTheCallerFilledIsReadFromTheCompanyFileWhereTheJobKeepsNone) {
  ConnectionPtr conn = job();
  ASSERT_TRUE(KeepScratchInJob(*conn, ScratchTable::TaxLines));
  // The passbook reads the calling application's temp3 rows: its job keeps no copy of temp3.
  Recordset rows = conn->query("select string1, curbal from temp3");
  ASSERT_EQ(rows.recordCount(), 1);
  EXPECT_EQ(rows.field("string1"), Value("Opening balance"));
  EXPECT_EQ(rows.field("curbal"), Value("1200.00 Dr."));
}

TEST_F(ScratchTest, TwoJobsInterleavedNeverSeeEachOthersRows) {
  ConnectionPtr a = job(), b = job();
  // Kept by the connection before the copy existed, this statement reads the copy afterwards.
  EXPECT_EQ(count(*a, "select count(*) from temp4"), 1);
  for (ConnectionPtr* c : {&a, &b}) {
    ASSERT_TRUE(KeepScratchInJob(**c, ScratchTable::TaxLines));
    ASSERT_TRUE(KeepScratchInJob(**c, ScratchTable::ReportSummary));
  }
  for (int round = 0; round < 3; ++round) {
    a->execute("delete from temp4");
    b->execute("delete from temp4");
    for (int line = 1; line <= 4; ++line) {
      a->execute("insert into temp4 (invno, double3) values ('A', ?)", {Value(line)});
      b->execute("insert into temp4 (invno, double3) values ('B', ?)", {Value(line)});
      b->execute("insert into temp3 (invno) values ('B')");
    }
    a->execute("insert into temp3 (invno) values ('A')");
    EXPECT_EQ(count(*a, "select count(*) from temp4 where invno = 'A'"), 4);
    EXPECT_EQ(count(*a, "select count(*) from temp4"), 4);
    EXPECT_EQ(count(*b, "select count(*) from temp4 where invno = 'B'"), 4);
    EXPECT_EQ(count(*b, "select count(*) from temp4"), 4);
  }
  EXPECT_EQ(count(*a, "select count(*) from temp3 where invno <> 'A'"), 0);
  EXPECT_EQ(count(*b, "select count(*) from temp3 where invno <> 'B'"), 0);
  EXPECT_EQ(count(db.conn(), "select count(*) from temp4"), 1);
}

TEST_F(ScratchTest, ACopyMadeInATransactionThatRollsBackIsMadeAgain) {
  ConnectionPtr conn = job();
  {
    Transaction t(*conn);
    ASSERT_TRUE(KeepScratchInJob(*conn, ScratchTable::TaxPerAccount));
    conn->execute("insert into Invtaxdetail (Invno, Type) values ('A1', 1)");
  }  // rolled back: the copy with it
  EXPECT_FALSE(ScratchKeptInJob(*conn, ScratchTable::TaxPerAccount));
  ASSERT_TRUE(KeepScratchInJob(*conn, ScratchTable::TaxPerAccount));
  EXPECT_EQ(count(*conn, "select count(*) from Invtaxdetail"), 0);
  EXPECT_EQ(count(db.conn(), "select count(*) from Invtaxdetail"), 0);
}

TEST_F(ScratchTest, TheEnvironmentSwitchKeepsScratchRowsInTheCompanyFile) {
  ::setenv("QUZPRTWN_SCRATCH_IN_FILE", "1", 1);
  ConnectionPtr conn = job();
  const bool kept = KeepScratchInJob(*conn, ScratchTable::TaxLines);
  ::unsetenv("QUZPRTWN_SCRATCH_IN_FILE");
  EXPECT_FALSE(kept);
  conn->execute("insert into temp4 (invno) values ('A1')");
  EXPECT_EQ(count(db.conn(), "select count(*) from temp4 where invno = 'A1'"), 1);
}

TEST_F(ScratchTest, ATableTheCompanyFileLacksGetsNoCopy) {
  db.exec("DROP TABLE temp1;");
  ConnectionPtr conn = job();
  EXPECT_FALSE(KeepScratchInJob(*conn, ScratchTable::ManufacturerRows));
  EXPECT_THROW(conn->execute("delete from temp1"), Error);
}

}  // namespace scratch_test
}  // namespace qz::db
