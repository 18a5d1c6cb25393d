// Statements no caller could mean, as the translator may be handed them: refused with an error
// naming what is wrong, never read past their end.
#include <gtest/gtest.h>

#include <string>

#include "base/error.h"
#include "db/dialect.h"

namespace qz::db {
namespace hostile_dialect_test {

TEST(HostileDialect, MalformedJoinedUpdatesAreRefused) {
  struct Case {
    const char* sql;
    const char* refusal;
  };
  const Case cases[] = {
      // A joined update without SET: its join conditions were read up to a SET it never reaches.
      {"UPDATE JOIN te((((((((((mp3 ON sale.Delete itale.printcopy = Vnl(sale.princ*otrNo m "
       "Ietailpy) + 1, temp3.HERt >",
       "Expected SET"},
      {"UPDATE sale INNER JOIN temp3 ON sale.invno = temp3.invno", "Expected SET"},
      {"UPDATE sale INNER JOIN temp3 ON (sale.invno = temp3.invno SET sale.printcopy = 1", "Expected SET"},
      {"UPDATE sale INNER JOIN temp3 ON SET sale.printcopy = 1", "Missing join condition"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    try {
      (void)TranslateAccess(c.sql);
      ADD_FAILURE() << "translated";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
    }
  }
}

}  // namespace hostile_dialect_test
}  // namespace qz::db
