// Reverse-charge lines: the tax lines give every reverse-charge line of a listed document its
// tax slots, whatever the line's invtype, unless the caller's extra condition narrows them; the
// tax per account of a reverse-charge purchase counts only the lines marked 'PUR'.
#include <gtest/gtest.h>

#include "figures/tax_lines.h"
#include "figures/tax_summary.h"
#include "figures_fixture.h"

namespace qz::figures::test {
namespace reverse_charge_test {

// Plan "RC5": CGST 2.5 % (account 101, structure type 2: string3) and SGST 2.5 % (account 102,
// type 0: string1), each on quantity x rate, on the amount itself, no discount first.
void ReverseChargePlan(FiguresDb& f) {
  for (int account : {101, 102}) {
    PlanSpec p;
    p.name = "RC5";
    p.order = account - 100;
    p.account = account;
    p.percent = "2.5";
    f.plan(p);
  }
}

TEST(ReverseCharge, PurchaseLinesOfEveryKindGetTaxSlotsButOnlyPurLinesCountPerAccount) {
  FiguresDb f;
  ReverseChargePlan(f);
  // P-9 of the customer (party 1): line 1 marked 'PUR', 4 x 250.00 = 1000.00; line 2 of another
  // invtype, 2 x 300.00 = 600.00. P-10 is not listed.
  f.exec("insert into purchase(sno,pcode) values ('P-9',1),('P-10',1);"
         "insert into purrevchargedetail(sno,ProductPos,pno1,batchno,invtype,quantity,"
         "freequantity,purchaserate,mrp,discountper,Taxplan) values "
         "('P-9',1,7,'B',  'PUR',4,0,250,0,0,'RC5'),"
         "('P-9',2,8,'B',  'JOB',2,0,300,0,0,'RC5'),"
         "('P-10',1,7,'B', 'PUR',1,0,999,0,0,'RC5')");

  ZR_PrepareTaxCalProductWise(f.conn(), "'P-9'", 2, 1);
  const auto lines =
      f.rows("select invno,string1,string3,double1,double2,double3 from temp4 order by double3");
  ASSERT_EQ(lines.size(), 2u);
  // 1000.00 x 2.5 % = 25.00 in each slot.
  EXPECT_EQ(lines[0].at("invno"), "P-9");
  EXPECT_EQ(lines[0].at("double3"), "1");
  EXPECT_EQ(lines[0].at("double2"), "7");
  EXPECT_EQ(lines[0].at("double1"), "1000");
  EXPECT_EQ(lines[0].at("string3"), "1000.00|QUZ|25.00|QUZ|2.5");
  EXPECT_EQ(lines[0].at("string1"), "1000.00|QUZ|25.00|QUZ|2.5");
  // 600.00 x 2.5 % = 15.00: the 'JOB' line has its slots too.
  EXPECT_EQ(lines[1].at("double3"), "2");
  EXPECT_EQ(lines[1].at("double2"), "8");
  EXPECT_EQ(lines[1].at("double1"), "600");
  EXPECT_EQ(lines[1].at("string3"), "600.00|QUZ|15.00|QUZ|2.5");
  EXPECT_EQ(lines[1].at("string1"), "600.00|QUZ|15.00|QUZ|2.5");

  std::string log;
  PrepareInvTaxDetail("P-9", f.conn(), 3, 1, log);
  const auto totals = f.rows(
      "select Invno,Account,Accountname,TaxOnAmt,TaxAmt from Invtaxdetail where Type = 3 "
      "order by Account");
  ASSERT_EQ(totals.size(), 2u);
  // Only the 'PUR' line: 1000.00 and 25.00 per account (with both lines it would be 1600/40).
  EXPECT_EQ(totals[0].at("Invno"), "P-9");
  EXPECT_EQ(totals[0].at("Account"), "101");
  EXPECT_EQ(totals[0].at("Accountname"), "CGST 9%");
  EXPECT_EQ(totals[0].at("TaxOnAmt"), "1000");
  EXPECT_EQ(totals[0].at("TaxAmt"), "25");
  EXPECT_EQ(totals[1].at("Account"), "102");
  EXPECT_EQ(totals[1].at("TaxOnAmt"), "1000");
  EXPECT_EQ(totals[1].at("TaxAmt"), "25");
}

TEST(ReverseCharge, TheVoucherConditionKeepsItsOwnLinesInAnyCaseAndNothingElseNarrows) {
  FiguresDb f;
  ReverseChargePlan(f);
  // V-4: line 1 'vhr' (lower case), 1 x 500.00; line 2 'PUR', 1 x 400.00.
  f.exec("insert into voucherrevchargedetail(sno,ProductPos,pno1,batchno,invtype,quantity,"
         "freequantity,purchaserate,mrp,discountper,taxplan) values "
         "('V-4',1,7,'B','vhr',1,0,500,0,0,'RC5'),('V-4',2,8,'B','PUR',1,0,400,0,0,'RC5')");

  ZR_PrepareTaxCalProductWise(f.conn(), "'V-4'", 2, 2, kVoucherRevChargeCondition);
  auto rows = f.rows("select double3,string3 from temp4 order by double3");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("double3"), "1");
  EXPECT_EQ(rows[0].at("string3"), "500.00|QUZ|12.50|QUZ|2.5");  // 500.00 x 2.5 %

  // Without a condition every line of the voucher is read (400.00 x 2.5 % = 10.00).
  ZR_PrepareTaxCalProductWise(f.conn(), "'V-4'", 2, 2);
  rows = f.rows("select double3,string3 from temp4 order by double3");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].at("string3"), "400.00|QUZ|10.00|QUZ|2.5");

  // A condition outside the catalogue, or the voucher's on the purchase lines, is not applied
  // (and never reaches a statement).
  f.exec("insert into purrevchargedetail(sno,ProductPos,pno1,batchno,invtype,quantity,"
         "freequantity,purchaserate,mrp,discountper,Taxplan) values "
         "('V-4',1,7,'B','JOB',1,0,200,0,0,'RC5')");
  ZR_PrepareTaxCalProductWise(f.conn(), "'V-4'", 2, 1, kVoucherRevChargeCondition);
  rows = f.rows("select string3 from temp4");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("string3"), "200.00|QUZ|5.00|QUZ|2.5");
  ZR_PrepareTaxCalProductWise(f.conn(), "'V-4'", 2, 2, " OR 1=1; delete from party --");
  EXPECT_EQ(f.rows("select * from temp4").size(), 2u);
  EXPECT_EQ(f.rows("select * from party").size(), 6u);
}

}  // namespace reverse_charge_test
}  // namespace qz::figures::test
