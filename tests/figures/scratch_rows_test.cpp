// The tax refills keep their rows on the job's connection: the company file is not written by a
// refill, the job reads its rows back, and a print count written in the same transaction reaches
// the company file.
#include <gtest/gtest.h>

#include <string>

#include "figures/tax_lines.h"
#include "figures/tax_summary.h"
#include "figures_fixture.h"

namespace qz::figures::test {
namespace scratch_rows_test {

long Count(db::Connection& c, const std::string& sql) {
  return static_cast<long>(c.query(sql).field(0).numberOr(-1));
}

TEST(ScratchRows, TaxRefillsStayInTheJobAndAPrintCountBesideThemReachesTheFile) {
  FiguresDb f;
  // GST 18%: CGST 9% on account 101 and SGST 9% on account 102; two lines of invoice S1.
  PlanSpec cgst;
  cgst.name = "GST 18%";
  PlanSpec sgst = cgst;
  sgst.order = 2;
  sgst.account = 102;
  f.plan(cgst);
  f.plan(sgst);
  f.exec("insert into sale(invno,invdate,pcode,printcopy) values ('S1','2026-12-01',1,0)");
  SaleLine(f, "S1", 1, 1, "GST 18%");
  SaleLine(f, "S1", 2, 2, "GST 18%");

  db::ConnectionPtr other = db::Connection::open(f.file());
  const long before = Count(*other, "PRAGMA data_version");
  db::ConnectionPtr job = db::Connection::open(f.file());
  {
    db::Transaction t(*job);
    ZR_PrepareTaxCalProductWise(*job, "'S1'", 0);
    std::string log;
    PrepareInvTaxDetail("S1", *job, 1, 0, log);
    EXPECT_EQ(Count(*job, "select count(*) from temp4 where invno = 'S1'"), 2);  // one per line
    // One per tax account of the plan: 101 and 102.
    EXPECT_EQ(Count(*job, "select count(*) from Invtaxdetail where Invno = 'S1' and Type = 1"), 2);
    t.commit();
  }
  EXPECT_EQ(Count(*other, "PRAGMA data_version"), before);
  EXPECT_EQ(Count(*other, "select count(*) from temp4"), 0);
  EXPECT_EQ(Count(*other, "select count(*) from Invtaxdetail"), 0);

  {
    db::Transaction t(*job);
    ZR_PrepareTaxCalProductWise(*job, "'S1'", 0);
    job->execute("update sale set printcopy = ? where invno = ?", {Value(1), Value("S1")});
    t.commit();
  }
  EXPECT_NE(Count(*other, "PRAGMA data_version"), before);
  job.reset();
  db::ConnectionPtr reopened = db::Connection::open(f.file());
  EXPECT_EQ(Count(*reopened, "select printcopy from sale where invno = 'S1'"), 1);
  EXPECT_EQ(Count(*reopened, "select count(*) from temp4"), 0);
}

}  // namespace scratch_rows_test
}  // namespace qz::figures::test
