/*
 * Checks CalcPartyBalance against a company year running from 2025-04-01 to 2026-03-31. The
 * balance is the party's debit opening less its credit opening, plus the documents, account lines
 * and footer adjustments dated from the year start up to the day before the asked date. Most cases
 * trace the trader 10, whose opening is 100 − 30 = 70, or system accounts 2, 3, 4, 6 and 7, which
 * also gather sums from every party's documents. The table-driven test isolates one source per
 * fresh database, so the sources cannot mix.
 */
#include "figures/party_balance.h"

#include <gtest/gtest.h>

#include "base/dates.h"
#include "figures_fixture.h"

namespace qz::figures::test {
namespace party_balance_test {

class Balance : public ::testing::Test {
 protected:
  void SetUp() override {
    f.exec("insert into company(yearfrom,yearto) values ('2025-04-01','2026-03-31');"
           "insert into party(pcode,pname,accounttype,dropening,cropening) values "
           "(10,'Trader',1,100,30),(11,'Null opening',2,NULL,30),(20,'Rent',20,0,0),"
           "(2,'Purchases',1,0,0),(6,'Purchase adjustments',20,0,0),(4,'Stock',20,10,0);");
  }
  // The time argument adds a fraction of a day to the date serial, to show that a time of day
  // never pulls that day's documents into the range.
  double At(long code, int y, int m, int d, double time = 0) {
    return CalcPartyBalance(f.conn(), code, DateSerial(y, m, d) + time);
  }
  FiguresDb f;
};

// S1 falls on the year start and S0 falls before it. At 4/1 and 3/1 only the opening of 70 is
// left, 4/2 adds S1 for 570, and 4/11 adds S2 for 770.
TEST_F(Balance, TheYearStartGivesTheOpeningAloneAndTheRangeEndsTheDayBefore) {
  f.exec("insert into sale(invno,pcode,invdate,gross) values ('S1',10,'2025-04-01',500),"
         "('S2',10,'2025-04-10',200),('S0',10,'2025-03-31',999)");
  EXPECT_DOUBLE_EQ(At(10, 2025, 4, 1), 70);
  EXPECT_DOUBLE_EQ(At(10, 2025, 3, 1), 70);
  EXPECT_DOUBLE_EQ(At(10, 2025, 4, 2), 570);
  EXPECT_DOUBLE_EQ(At(10, 2025, 4, 10), 570);
  EXPECT_DOUBLE_EQ(At(10, 2025, 4, 11), 770);
  // 10 April at 18:00 still gives 570, because S2 of that day is excluded whatever the time.
  EXPECT_DOUBLE_EQ(At(10, 2025, 4, 10, 0.75), 570);
}

// T1 is not posted (postinginaccount 0) and the line of MX has no money header, so neither counts
// for the trader.
TEST_F(Balance, DocumentsAccountLinesAndFooterAdjustmentsPostToTheirSides) {
  f.exec("insert into purchase(sno,pcode,sdate,invamt,total,exciseamt,kotamt,proddis) values "
         "('P1',10,'2025-05-01',300,250,NULL,10,5);"
         "insert into transferout(invno,pcode,invdate,gross,postinginaccount) values "
         "('T1',10,'2025-05-01',400,0),('T2',10,'2025-05-01',40,-1);"
         "insert into money(mno,mdate) values ('M1','2025-05-02');"
         "insert into moneydetail(mno,pcode,cramount,dramount) values ('M1',10,25,0),"
         "('M1',20,0,60),('MX',10,1000,0);"
         "insert into footerdetail(mno,type,mdate,pcode,dramount,cramount) values "
         "('S1','SALE','2025-05-03',20,5,0);");
  // trader: 70 + 40 (posted transfer-out) - 300 (purchase) - 25 (receipt line)
  EXPECT_DOUBLE_EQ(At(10, 2025, 6, 1), -215);
  // a ledger account: only its lines and footer adjustments
  f.exec("insert into sale(invno,pcode,invdate,gross) values ('S9',20,'2025-05-01',700)");
  // Rent gets the receipt debit of 60 and the footer debit of 5, which makes 65. The sale of 700
  // to a ledger account adds nothing.
  EXPECT_DOUBLE_EQ(At(20, 2025, 6, 1), 65);
  // account 2 of group 1: its own documents and the goods value of every purchase (Null as 0)
  EXPECT_DOUBLE_EQ(At(2, 2025, 6, 1), 255);
}

// Party 11 has a Null debit opening and a credit opening of 30. That gives −30 at the year start
// and −30 + 500 = 470 once the sale is in range.
TEST_F(Balance, NullOpeningCountsAsZeroAndSystemSumsSurviveAMissingPartyRow) {
  f.exec("insert into sale(invno,pcode,invdate,gross,total,prodwisediscount) values "
         "('S1',11,'2025-05-01',500,1000,100)");
  EXPECT_DOUBLE_EQ(At(11, 2025, 6, 1), 470);
  EXPECT_DOUBLE_EQ(At(11, 2025, 4, 1), -30);
  // Account 3 is credited with the sale total less its product-wise discount, so −(1000 − 100) =
  // −900, with no opening to add.
  EXPECT_DOUBLE_EQ(At(3, 2025, 6, 1), -900);  // account 3 has no party row
}

// The posted debit note credits amount less lessdiscount, 100 − 10 = 90, to account 6. Once
// purchase other adjustments are in range, their sum replaces the debit notes: −30 + −20 = −50
// gives −50, and a sum of +50 also gives −50.
TEST_F(Balance, Account6TakesOtherAdjustmentsWithoutSignInPlaceOfDebitNotes) {
  f.exec("insert into debit(creditno,pcode,creditdate,amount,lessdiscount,postinginaccount) "
         "values ('D1',10,'2025-05-01',100,10,-1)");
  EXPECT_DOUBLE_EQ(At(6, 2025, 6, 1), -90);
  f.exec("insert into purchase(sno,pcode,sdate,otheradj) values ('P1',10,'2025-05-02',-30),"
         "('P2',10,'2025-05-03',-20)");
  EXPECT_DOUBLE_EQ(At(6, 2025, 6, 1), -50);
}

// The first stock row adds 1 × 1234.567, rounded to 1234.57, to the opening of 10. The row with
// Null quantities adds nothing.
TEST_F(Balance, OpeningStockIsAddedToAccount4AtTwoDecimals) {
  f.exec("insert into prodstockopening(quantity,quantityfree,purchaserate) values "
         "(1,0,1234.567),(NULL,NULL,5)");
  EXPECT_DOUBLE_EQ(At(4, 2025, 4, 1), 1244.57);
}

// Each source of the balance on its own: the rows, the account and its balance on 1 June.
struct PostingCase {
  // Each case's SQL script runs after the company year and two parties are seeded: trader 10 with
  // an opening of 70 and ledger 20 with none. The expected balance is the one on 1 June.
  const char* what;
  const char* rows;
  long account;
  double balance;
};
// Line sources give debit minus credit, 50 − 7 = 43. For the trader, a posted transfer-in or
// credit note takes 100 off 70, a posted debit note adds 100, and unposted ones leave 70. For
// account 7, only the posted credit note counts, 100 − 10 = 90. For account 3, 100 − 10 gives −90.
// For account 2, total + excise + kot − proddis = 100 + 5 + 5 − 10 = 100.
const PostingCase kPostings[] = {
    {"receipt lines", "insert into money(mno,mdate) values ('X','2025-05-02');"
     "insert into moneydetail(mno,pcode,cramount,dramount) values ('X',20,7,50)", 20, 43},
    {"voucher lines", "insert into voucher(mno,mdate) values ('X','2025-05-02');"
     "insert into voucherdetail(mno,pcode,cramount,dramount) values ('X',20,7,50)", 20, 43},
    {"journal lines", "insert into journal(mno,mdate) values ('X','2025-05-02');"
     "insert into journaldetail(mno,pcode,cramount,dramount) values ('X',20,7,50)", 20, 43},
    {"manual journal lines", "insert into mjournal(mno,mdate) values ('X','2025-05-02');"
     "insert into mjournaldetail(mno,pcode,cramount,dramount) values ('X',20,7,50)", 20, 43},
    {"footer adjustments", "insert into footerdetail(mno,type,mdate,pcode,dramount,cramount) "
     "values ('X','SALE','2025-05-02',20,50,7)", 20, 43},
    {"a line of a header before the year start", "insert into voucher(mno,mdate) values "
     "('X','2025-03-31');insert into voucherdetail(mno,pcode,dramount) values ('X',20,50)", 20, 0},
    {"a posted transfer-in", "insert into transferin(sno,pcode,sdate,invamt,postinginaccount) "
     "values ('X',10,'2025-05-02',100,-1)", 10, -30},
    {"a transfer-in not posted", "insert into transferin(sno,pcode,sdate,invamt,postinginaccount) "
     "values ('X',10,'2025-05-02',100,0)", 10, 70},
    {"a posted debit note", "insert into debit(creditno,pcode,creditdate,gross,postinginaccount) "
     "values ('X',10,'2025-05-02',100,-1)", 10, 170},
    {"a debit note not posted", "insert into debit(creditno,pcode,creditdate,gross,"
     "postinginaccount) values ('X',10,'2025-05-02',100,0)", 10, 70},
    {"a posted credit note", "insert into credit(creditno,pcode,creditdate,gross,postinginaccount) "
     "values ('X',10,'2025-05-02',100,-1)", 10, -30},
    {"a credit note not posted", "insert into credit(creditno,pcode,creditdate,gross,"
     "postinginaccount) values ('X',10,'2025-05-02',100,0)", 10, 70},
    {"posted credit notes debit account 7", "insert into credit(creditno,pcode,creditdate,amount,"
     "lessdiscount,postinginaccount) values ('X',10,'2025-05-02',100,10,-1),"
     "('Y',10,'2025-05-02',500,0,0)", 7, 90},
    {"posted transfer-outs credit account 3", "insert into transferout(invno,pcode,invdate,total,"
     "prodwisediscount,postinginaccount) values ('X',10,'2025-05-02',100,10,-1),"
     "('Y',10,'2025-05-02',500,0,0)", 3, -90},
    {"posted transfer-ins debit account 2", "insert into transferin(sno,pcode,sdate,total,"
     "exciseamt,kotamt,proddis,postinginaccount) values ('X',10,'2025-05-02',100,5,5,10,-1),"
     "('Y',10,'2025-05-02',500,0,0,0,0)", 2, 100},
    {"a debit note not posted leaves account 6 alone", "insert into debit(creditno,pcode,"
     "creditdate,amount,postinginaccount) values ('X',10,'2025-05-02',100,0)", 6, 0},
    {"an other adjustment of 0 still puts the debit notes out of account 6",
     "insert into debit(creditno,pcode,creditdate,amount,postinginaccount) values "
     "('X',10,'2025-05-02',100,-1);"
     "insert into purchase(sno,pcode,sdate,otheradj) values ('P',10,'2025-05-03',0)", 6, 0},
    {"other adjustments summing to +50 credit 50 to account 6",
     "insert into purchase(sno,pcode,sdate,otheradj) values ('P',10,'2025-05-03',80),"
     "('Q',10,'2025-05-04',-30)", 6, -50},
};

TEST(BalanceSources, EachSourcePostsToItsSide) {
  for (const PostingCase& c : kPostings) {
    // A new database for each case keeps the rows of one case out of the next.
    FiguresDb f;
    f.exec("insert into company(yearfrom,yearto) values ('2025-04-01','2026-03-31');"
           "insert into party(pcode,pname,accounttype,dropening,cropening) values "
           "(10,'Trader',1,100,30),(20,'Rent',20,0,0);");
    f.exec(c.rows);
    // The case text is streamed into the failure message to name the case that failed.
    EXPECT_DOUBLE_EQ(CalcPartyBalance(f.conn(), c.account, DateSerial(2025, 6, 1)), c.balance)
        << c.what;
  }
}

}  // namespace party_balance_test
}  // namespace qz::figures::test
