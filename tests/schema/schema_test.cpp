// db/schema.sql holds every table and column of the reference list (expected_columns.tsv: table,
// column, type, key), with its declared type, text that ignores letter case, and its keys.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "db/connection.h"
#include "support/fixture.h"

namespace qz {
namespace schema_test {

struct Listed {
  std::string table, column, type, key;
};

std::vector<Listed> ReadList() {
  std::vector<Listed> out;
  std::istringstream in(test::ReadFile(test::SourcePath("tests/schema/expected_columns.tsv")));
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> f = Split(line, "\t");
    f.resize(4);
    std::string column = f[1];
    // "[1]" .. "[15]": the names are the digits; the brackets are how statements write them.
    if (column.size() > 2 && column.front() == '[' && column.back() == ']')
      column = column.substr(1, column.size() - 2);
    out.push_back({f[0], column, f[2], f[3]});
  }
  return out;
}

class Schema : public ::testing::Test {
 protected:
  test::TempHome home;
  test::CompanyDb db{home.path()};
};

// "LocalInfo" lives in the settings database "local.accdb" (db/local.sql), the rest in the
// company database.
bool InSettingsDb(const std::string& table) { return EqualsNoCase(table, "LocalInfo"); }

TEST_F(Schema, HasEveryListedColumnWithItsTypeAndKey) {
  std::vector<Listed> list = ReadList();
  ASSERT_GT(list.size(), 2000u);
  test::MakeLocalDb(home.path(), "");
  auto local = db::Connection::open(home.file("local.accdb"));
  for (const Listed& l : list) {
    sqlite3* h = InSettingsDb(l.table) ? local->handle() : db.conn().handle();
    const char *type = nullptr, *coll = nullptr;
    int notNull = 0, pk = 0, autoinc = 0;
    int rc = sqlite3_table_column_metadata(h, nullptr, l.table.c_str(), l.column.c_str(), &type, &coll, &notNull,
                                           &pk, &autoinc);
    if (rc != SQLITE_OK) {
      ADD_FAILURE() << l.table << "." << l.column << ": " << sqlite3_errmsg(h);
      continue;
    }
    EXPECT_TRUE(EqualsNoCase(type ? type : "", l.type)) << l.table << "." << l.column << " is " << type;
    if (l.type == "TEXT") {
      EXPECT_TRUE(EqualsNoCase(coll ? coll : "", "NOCASE")) << l.table << "." << l.column;
    }
    bool key = l.key == "PK" || l.key == "PK part";
    EXPECT_EQ(pk != 0, key) << l.table << "." << l.column << " primary key";
    EXPECT_FALSE(notNull && !key) << l.table << "." << l.column << " is NOT NULL";
  }
}

TEST_F(Schema, ReservedAndDigitNamesWorkInTheDialect) {
  db.exec("INSERT INTO \"group\" (groupname) VALUES ('Food');"
          "INSERT INTO OutDetailVariety (invno, \"1\", \"15\") VALUES ('7', 2, 3);");
  db::Recordset g = db.conn().query("select groupname from [group]");
  EXPECT_EQ(g["groupname"], Value("Food"));
  db::Recordset v = db.conn().query("select [1] as A, [15] as A14 from OutDetailVariety");
  EXPECT_EQ(v["A"], Value(2.0));
  EXPECT_EQ(v["A14"], Value(3.0));
}

}  // namespace schema_test
}  // namespace qz
