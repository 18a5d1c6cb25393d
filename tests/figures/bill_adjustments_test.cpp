#include "figures/bill_adjustments.h"

#include <gtest/gtest.h>

#include "figures_fixture.h"

namespace qz::figures::test {
namespace {

TEST(BillAdjustments, SaleInvoiceListsSetOffsByDateWithRunningBalance) {
  FiguresDb f;
  f.exec("insert into sale(invno,invdate,gross) values ('S1','2025-05-01',600);"
         "insert into credit(creditno,creditdate,gross) values ('10','2025-05-02',150),"
         "('9','2025-05-02',80);"
         "insert into moneydetail(mno,mdate,cramount) values ('7','2025-05-03',200);"
         "insert into journaldetail(mno,mdate,cramount) values ('4','2025-05-04',50);"
         "insert into adjustvalue(fromno,tono,type,totype,amount) values "
         "('S1','10',1,'',100),('9','S1',3,'Distribution',20),('S1','7',11,'',200),"
         "('4','S1',20,'Distribution',50),('S1','404',1,'',999),('S1','10',1,'',100)");
  BillAdjustmentTexts t;
  GetBillAdjustments("S1", 1, f.conn(), t);
  EXPECT_EQ(t.billNumbers, "CDT-10\rCDT-9\rMRT-7\rJRN-4");
  EXPECT_EQ(t.billDates, "02/05/25\r02/05/25\r03/05/25\r04/05/25");
  EXPECT_EQ(t.billAmounts, "150.00\r80.00\r200.00\r50.00");
  EXPECT_EQ(t.setOffs, "100.00\r20.00\r200.00\r50.00");
  EXPECT_EQ(t.balances, "500.00\r480.00\r280.00\r230.00");
  EXPECT_EQ(t.entryNumbers, "");
  BillAdjustmentTexts q;
  GetBillAdjustments_QUZR("S1", 1, f.conn(), q);
  EXPECT_EQ(q.billNumbers, t.billNumbers);
  EXPECT_EQ(q.balances, t.balances);
}

TEST(BillAdjustments, AMoneyReceiptBalanceIsPerBill) {
  FiguresDb f;
  f.exec("insert into sale(invno,invdate,gross) values ('A','2025-05-01',400),"
         "('B','2025-05-02',300);"
         "insert into moneydetail(mno,mdate,cramount) values ('M1','2025-05-05',500);"
         "insert into adjustvalue(fromno,tono,type,totype,amount) values "
         "('A','M1',11,'',400),('B','M1',11,'',100)");
  BillAdjustmentTexts t;
  GetBillAdjustments("M1", 4, f.conn(), t);
  EXPECT_EQ(t.billNumbers, "SALE-A\rSALE-B");
  EXPECT_EQ(t.balances, "0.00\r200.00");
}

TEST(BillAdjustments, LinesStayAlignedWhenAValueIsMissingAndTextsAreExtended) {
  FiguresDb f;
  f.exec("insert into sale(invno,invdate,gross) values ('S1','2025-05-01',600);"
         "insert into credit(creditno,creditdate,gross) values ('1',NULL,100),"
         "('2','2025-05-02',100);"
         "insert into adjustvalue(fromno,tono,type,totype,amount) values "
         "('S1','1',1,'',10),('S1','2',1,'',20)");
  BillAdjustmentTexts t;
  t.billNumbers = "X";
  GetBillAdjustments("S1", 1, f.conn(), t);
  EXPECT_EQ(t.billDates, "\r02/05/25");
  EXPECT_EQ(t.billNumbers, "X\rCDT-1\rCDT-2");
  EXPECT_EQ(t.balances, "590.00\r570.00");
  BillAdjustmentTexts none;
  GetBillAdjustments("S1", 10, f.conn(), none);
  GetBillAdjustments("NOPE", 1, f.conn(), none);
  GetBillAdjustments("S1' or '1'='1", 1, f.conn(), none);
  EXPECT_EQ(none.billNumbers, "");
  EXPECT_EQ(none.balances, "");
}

TEST(BillAdjustments, DebitNoteShowsSupplierBillsAndEntryNumbers) {
  FiguresDb f;
  f.exec("insert into debit(creditno,creditdate,gross) values ('D1','2025-06-01',300);"
         "insert into purchase(sno,sdate,invno,invdate,gross) values "
         "('P7','2025-05-10','SUP-77','2025-05-08',1000);"
         "insert into journaldetail(mno,mdate,cramount) values ('J1','2025-05-09',40);"
         "insert into adjustvalue(fromno,tono,type,totype,amount) values "
         "('P7','D1',6,'',100),('J1','D1',21,'DebitNote',40)");
  BillAdjustmentTexts t;
  GetBillAdjustments("D1", 8, f.conn(), t);
  EXPECT_EQ(t.entryNumbers, "JRN-J1\rPUR-P7");
  EXPECT_EQ(t.entryDates, "09/05/25\r10/05/25");
  EXPECT_EQ(t.billNumbers, "JRN-J1\rSUP-77");
  EXPECT_EQ(t.billDates, "09/05/25\r08/05/25");
  EXPECT_EQ(t.balances, "260.00\r160.00");
}

// One set-off of every link per printed kind: the type reads its own sources.
struct KindCase {
  int type;
  const char* number;
  const char* rows;
  const char* billNumbers;
};
const KindCase kKinds[] = {
    {2, "T1", "insert into transferout(invno,invdate,gross) values ('T1','2025-05-01',500);"
              "insert into credit(creditno,creditdate,gross) values ('C1','2025-05-02',50);"
              "insert into moneydetail(mno,mdate,cramount) values ('M1','2025-05-03',60);"
              "insert into adjustvalue values ('T1','C1',31,'',50),('M1','T1',15,'TransferOut',60)",
     "CDT-C1\rMRT-M1"},
    {3, "C1", "insert into credit(creditno,creditdate,gross) values ('C1','2025-05-01',500);"
              "insert into sale(invno,invdate,gross) values ('S1','2025-05-02',50);"
              "insert into openingbalance(no1,Type,date,dramount) values ('O1','Distribution','2025-04-01',70);"
              "insert into adjustvalue values ('S1','C1',1,'',50),('C1','O1',3,'Opening',70)",
     "O-DIST-O1\rSALE-S1"},
    {5, "J1", "insert into journaldetail(mno,mdate,cramount,dramount) values ('J1','2025-05-01',80,0),"
              "('J2','2025-05-02',0,30);"
              "insert into sale(invno,invdate,gross) values ('S1','2025-04-20',80);"
              "insert into adjustvalue values ('J1','S1',20,'Distribution',80),('J1','J2',21,'Journal',30)",
     "SALE-S1\rJRN-J2"},
    {6, "P1", "insert into purchase(sno,sdate,gross) values ('P1','2025-05-01',500);"
              "insert into voucherdetail(mno,mdate,dramount) values ('V1','2025-05-02',90);"
              "insert into adjustvalue values ('V1','P1',4,'Purchase',90)",
     "VHR-V1"},
    {7, "I1", "insert into transferin(sno,sdate,gross) values ('I1','2025-05-01',500);"
              "insert into debit(creditno,creditdate,gross) values ('D1','2025-05-02',90);"
              "insert into adjustvalue values ('I1','D1',8,'',90)",
     "DBT-D1"},
    {9, "V1", "insert into voucherdetail(mno,mdate,dramount) values ('V1','2025-05-01',500);"
              "insert into openingbalance(no1,Type,date,dramount) values ('O1','Credit','2025-04-01',70);"
              "insert into adjustvalue values ('V1','O1',4,'Opening',70)",
     "O-DIST-O1"},
};

TEST(BillAdjustments, EveryKindReadsItsOwnSetOffs) {
  for (const KindCase& k : kKinds) {
    FiguresDb f;
    f.exec(k.rows);
    BillAdjustmentTexts t;
    GetBillAdjustments(k.number, k.type, f.conn(), t);
    EXPECT_EQ(t.billNumbers, k.billNumbers) << "type " << k.type;
  }
}

}  // namespace
}  // namespace qz::figures::test
