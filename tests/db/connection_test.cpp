// The connection, its recordsets and bound values on a company database.
#include <gtest/gtest.h>

#include "base/dates.h"
#include "base/error.h"
#include "db/connection.h"
#include "support/fixture.h"

namespace qz::db {
namespace {

class ConnectionTest : public ::testing::Test {
 protected:
  test::TempHome home;
  test::CompanyDb db{home.path()};
  void SetUp() override {
    db.exec(
        "INSERT INTO party (pcode, pname, accounttype) VALUES (1, 'Ravi Traders', 1), (2, 'Shah & Sons', 2),"
        " (3, NULL, 1);"
        "INSERT INTO sale (invno, invdate, pcode, gross, paid) VALUES ('11', '2025-04-01', 1, 100.5, 0),"
        " ('12', '2025-04-02', 2, 200, 200);");
  }
};

TEST_F(ConnectionTest, ReadsFieldsByNameWithTheirKinds) {
  Recordset rs = db.conn().query("select * from sale where invno = ?", {Value("11")});
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_FALSE(rs.eof());
  EXPECT_EQ(rs.field("INVNO"), Value("11"));
  EXPECT_EQ(rs["InvDate"], Value::date(DateSerial(2025, 4, 1)));
  EXPECT_EQ(rs["gross"], Value(100.5));
  EXPECT_EQ(rs["pcode"], Value(1));
  EXPECT_TRUE(rs["lrdate"].isNull());
  rs.moveNext();
  EXPECT_TRUE(rs.eof());
  EXPECT_THROW(rs.field("invno"), Error);
}

}  // namespace
}  // namespace qz::db
