// Counter columns of the company database: a row inserted without a value gets the next number
// in insertion order, the way the calling application's database numbers its lines; a row that
// brings its own number keeps it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "db/connection.h"
#include "support/fixture.h"

namespace qz {
namespace autonumber_test {

struct Counter {
  const char* table;
  const char* column;
};

void PrintTo(const Counter& c, std::ostream* os) { *os << c.table << "." << c.column; }

// Every counter column of the company database.
constexpr Counter kCounters[] = {
    {"challandetail", "AutoInc"},    {"companyorderdetail", "AutoInc"},
    {"creditdetail", "AutoInc"},     {"debitdetail", "AutoInc"},
    {"journal", "autoinc"},          {"Mjournal", "autoinc"},
    {"money", "autoinc"},            {"orderindetail", "autoinc"},
    {"purchasedetail", "AutoInc"},   {"Quotationdetail", "AutoInc"},
    {"replaceindetail", "AutoInc"},  {"replaceoutdetail", "AutoInc"},
    {"transferindetail", "AutoInc"}, {"voucher", "autoinc"},
};

class Counters : public ::testing::TestWithParam<Counter> {
 protected:
  test::TempHome home;
  test::CompanyDb db{home.path()};
};

TEST_P(Counters, NumberRowsInsertedWithoutOneAndKeepGivenNumbers) {
  const Counter& c = GetParam();
  const std::string t = std::string("\"") + c.table + "\"";
  const std::string col = std::string("\"") + c.column + "\"";
  // Two rows without a number, one that brings 40, then one more without a number.
  db.exec("insert into " + t + " default values;");
  db.exec("insert into " + t + " default values;");
  db.exec("insert into " + t + "(" + col + ") values (40);");
  db.exec("insert into " + t + " default values;");
  db::Recordset rs = db.conn().query(std::string("select ") + c.column + " as n from " + c.table);
  std::string numbers;
  for (; !rs.eof(); rs.moveNext()) numbers += rs.field("n").textOrEmpty() + ",";
  EXPECT_EQ(numbers, "1,2,40,41,") << c.table;
}

INSTANTIATE_TEST_SUITE_P(CompanyDatabase, Counters, ::testing::ValuesIn(kCounters),
                         [](const auto& info) { return std::string(info.param.table); });

}  // namespace autonumber_test
}  // namespace qz
