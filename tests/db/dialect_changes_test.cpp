// Statements that change rows, in the dialect: deletes, inserts, updates with arithmetic, and the
// update over joined tables that is applied one joined row at a time.
#include <gtest/gtest.h>

#include <string>

#include "base/convert.h"
#include "db/connection.h"
#include "print.h"
#include "support/fixture.h"

namespace qz::db {
namespace dialect_changes_test {

class DialectChanges : public ::testing::Test {
 protected:
  test::TempHome home;
  test::CompanyDb db{home.path()};
  Connection& c() { return db.conn(); }
  void SetUp() override {
    db.exec(
        "INSERT INTO product (pno1, pname, compdetail) VALUES (1, 'Syrup', 'old'), (2, 'Tablet', NULL),"
        " (3, 'Cream', 'keep');"
        "INSERT INTO comp (compno, compname) VALUES (10, 'Paracetamol'), (11, 'Caffeine'), (12, 'Zinc');"
        "INSERT INTO prodcompdetail (pno, compno) VALUES (1, 10), (1, 11), (2, 12);"
        "INSERT INTO saledetail (invno, pno1) VALUES ('5', 1), ('5', 2);"
        "INSERT INTO Invtaxdetail (Invno, Type, Account, TaxAmt) VALUES ('11', 1, 25, 4.5), ('11', 2, 25, 1),"
        " ('12', 1, 25, 3), ('11', 1, 26, 2);");
  }
  std::string Column(const char* sql) {
    Recordset rs = c().query(sql);
    std::string out;
    for (; !rs.eof(); rs.moveNext()) out += (out.empty() ? "" : ";") + (rs.field(0).isNull() ? "Null" : CStr(rs.field(0)));
    return out;
  }
};

TEST_F(DialectChanges, DeleteStarWithValCompare) {
  EXPECT_EQ(c().execute("Delete * From Invtaxdetail Where Invno = ? And Val(Type) = ? And Val(Account) = '25'",
                        {Value("11"), Value("1")}),
            1);
  EXPECT_EQ(Column("select TaxAmt from Invtaxdetail"), "1;3;2");
  EXPECT_EQ(c().execute("Delete Invtaxdetail.* From Invtaxdetail Where Invno = '12'"), 1);
}

TEST_F(DialectChanges, JoinedUpdateRunsRowByRow) {
  const char* clear =
      "UPDATE product INNER JOIN (prodcompdetail INNER JOIN [comp] ON prodcompdetail.compno = [comp].compno) ON "
      "product.pno1 = prodcompdetail.pno SET product.compdetail = null Where iif((Select Count(saledetail.Pno1) "
      "From saledetail Where saledetail.Pno1 = Product.Pno1 And saledetail.invno IN ('5'))<>null,(Select "
      "Count(saledetail.Pno1) From saledetail Where saledetail.Pno1 = Product.Pno1 And saledetail.invno IN "
      "('5')),0) > (0)";
  // "(count)<>null" is Null, so IIF takes 0 and no row is cleared, as Access does.
  EXPECT_EQ(c().execute(clear), 0);
  EXPECT_EQ(Column("select compdetail from product order by pno1"), "old;Null;keep");
  std::string cleared = clear;
  cleared.replace(cleared.find("<>null"), 6, " is not null");
  EXPECT_EQ(c().execute(cleared), 3);  // one per joined row
  EXPECT_EQ(Column("select compdetail from product order by pno1"), "Null;Null;keep");
  // The SET reads the column each joined row left: Null-aware joining of the component names.
  const char* fill =
      "UPDATE product INNER JOIN (prodcompdetail INNER JOIN [comp] ON prodcompdetail.compno = [comp].compno) ON "
      "product.pno1 = prodcompdetail.pno SET product.compdetail = iif(product.compdetail is not null,"
      "product.compdetail + ' + ' + [comp].compname,[comp].compname) Where product.pno1 < ?";
  EXPECT_EQ(c().execute(fill, {Value(3)}), 3);
  EXPECT_EQ(Column("select compdetail from product order by pno1"), "Paracetamol + Caffeine;Zinc;keep");
}

TEST_F(DialectChanges, JoinedUpdateWithNotEqualsNullTakesTheElseBranch) {
  // "<>null" is never true, so every joined row sets the name alone: the last one stays.
  c().execute(
      "UPDATE product INNER JOIN (prodcompdetail INNER JOIN [comp] ON prodcompdetail.compno = [comp].compno) ON "
      "product.pno1 = prodcompdetail.pno SET product.compdetail = iif(product.compdetail<>null,"
      "product.compdetail + ' + ' + [comp].compname,[comp].compname)");
  EXPECT_EQ(Column("select compdetail from product order by pno1"), "Caffeine;Zinc;keep");
}

TEST_F(DialectChanges, UpdateWithArithmeticAndInsertOfBareNumbers) {
  EXPECT_EQ(c().execute("update Invtaxdetail set TaxAmt=TaxAmt+1 where Invno=?", {Value("11")}), 3);
  EXPECT_EQ(Column("select sum(TaxAmt) from Invtaxdetail"), "13.5");
  EXPECT_EQ(c().execute("insert into passbookLine(pcode,Linenumber) values (7, 2)"), 1);
  EXPECT_EQ(Column("select Linenumber from passbookLine where pcode = 7"), "2");
}

}  // namespace dialect_changes_test
}  // namespace qz::db
