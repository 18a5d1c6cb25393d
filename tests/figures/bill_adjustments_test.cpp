/*
 * Checks GetBillAdjustments, which lists the set-offs recorded in adjustvalue for one document,
 * given by its number and a kind number, as parallel texts in a BillAdjustmentTexts. The texts
 * hold bill numbers, dates, amounts, set-offs, balances and, for some kinds, entry numbers and
 * dates. Each field joins its lines with '\r', so line n of every field describes the same
 * set-off. Each test fills a fresh FiguresDb by SQL, calls the function and compares whole texts.
 * Numbers carry a prefix for the linked document's table (CDT-, MRT-, JRN-, SALE-), dates print as
 * dd/mm/yy and amounts with two decimals.
 */
#include "figures/bill_adjustments.h"

#include <gtest/gtest.h>

#include "figures_fixture.h"

namespace qz::figures::test {
namespace bill_adjustments_test {

// The balance starts from the bill's gross of 600 and falls by each set-off in order: 600-100=500,
// -20=480, -200=280, -50=230. The link to 404, which has no credit row, is not listed, and the
// repeated S1 to 10 row appears once.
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
  // Lines follow the linked document's date; the two credit notes dated 02/05 appear as CDT-10
  // then CDT-9.
  EXPECT_EQ(t.billNumbers, "CDT-10\rCDT-9\rMRT-7\rJRN-4");
  EXPECT_EQ(t.billDates, "02/05/25\r02/05/25\r03/05/25\r04/05/25");
  EXPECT_EQ(t.billAmounts, "150.00\r80.00\r200.00\r50.00");
  EXPECT_EQ(t.setOffs, "100.00\r20.00\r200.00\r50.00");
  EXPECT_EQ(t.balances, "500.00\r480.00\r280.00\r230.00");
  // This kind fills no entry columns; in the cases below only kinds 8 and 9 fill them.
  EXPECT_EQ(t.entryNumbers, "");
  // GetBillAdjustments_QUZR must list the same bills with the same balances for this data.
  BillAdjustmentTexts q;
  GetBillAdjustments_QUZR("S1", 1, f.conn(), q);
  EXPECT_EQ(q.billNumbers, t.billNumbers);
  EXPECT_EQ(q.balances, t.balances);
}

// All three documents share 02/05 and come out as credit note, then journal, then receipt:
// 600-100=500, -50=450, -200=250.
TEST(BillAdjustments, WithinOneDateCreditNotesComeBeforeJournalAndReceiptLines) {
  FiguresDb f;
  f.exec("insert into sale(invno,invdate,gross) values ('S1','2025-05-01',600);"
         "insert into credit(creditno,creditdate,gross) values ('5','2025-05-02',100);"
         "insert into moneydetail(mno,mdate,cramount) values ('1','2025-05-02',200);"
         "insert into journaldetail(mno,mdate,cramount) values ('3','2025-05-02',50);"
         "insert into adjustvalue(fromno,tono,type,totype,amount) values "
         "('S1','1',11,'',200),('3','S1',20,'Distribution',50),('S1','5',1,'',100)");
  BillAdjustmentTexts t;
  GetBillAdjustments("S1", 1, f.conn(), t);
  EXPECT_EQ(t.billNumbers, "CDT-5\rJRN-3\rMRT-1");
  EXPECT_EQ(t.setOffs, "100.00\r50.00\r200.00");
  EXPECT_EQ(t.balances, "500.00\r450.00\r250.00");
  // Moving the journal to 04/05 and the receipt to 03/05 shows that date ranks above that order:
  // the receipt now comes second, 500-200=300, then -50=250.
  f.exec("update journaldetail set mdate = '2025-05-04';"
         "update moneydetail set mdate = '2025-05-03'");
  BillAdjustmentTexts byDate;
  GetBillAdjustments("S1", 1, f.conn(), byDate);
  EXPECT_EQ(byDate.billNumbers, "CDT-5\rMRT-1\rJRN-3");
  EXPECT_EQ(byDate.balances, "500.00\r300.00\r250.00");
}

// For a receipt the balance is per bill, not running: A gives 400-400=0 and B gives 300-100=200,
// even though both set-offs come from one receipt of 500.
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

// Credit 1 has no date, so its date line is empty but still takes its '\r', which keeps CDT-2's
// date on line two.
TEST(BillAdjustments, LinesStayAlignedWhenAValueIsMissingAndTextsAreExtended) {
  FiguresDb f;
  f.exec("insert into sale(invno,invdate,gross) values ('S1','2025-05-01',600);"
         "insert into credit(creditno,creditdate,gross) values ('1',NULL,100),"
         "('2','2025-05-02',100);"
         "insert into adjustvalue(fromno,tono,type,totype,amount) values "
         "('S1','1',1,'',10),('S1','2',1,'',20)");
  BillAdjustmentTexts t;
  // A text already holding "X" is extended with a '\r' before the new lines instead of being
  // overwritten; the balances still start from 600, giving 590 and then 570.
  t.billNumbers = "X";
  GetBillAdjustments("S1", 1, f.conn(), t);
  EXPECT_EQ(t.billDates, "\r02/05/25");
  EXPECT_EQ(t.billNumbers, "X\rCDT-1\rCDT-2");
  EXPECT_EQ(t.balances, "590.00\r570.00");
  // Kind 10, an unknown number and a number containing quotes all add nothing; the quoted number
  // matches no document instead of every row.
  BillAdjustmentTexts none;
  GetBillAdjustments("S1", 10, f.conn(), none);
  GetBillAdjustments("NOPE", 1, f.conn(), none);
  GetBillAdjustments("S1' or '1'='1", 1, f.conn(), none);
  EXPECT_EQ(none.billNumbers, "");
  EXPECT_EQ(none.balances, "");
}

// A bill number stored with a line break (LF, CR LF, CR) is still one set-off: its line of the
// numbers, and every later set-off's, stands beside its own date, amounts and balance.
TEST(BillAdjustments, ANumberStoredWithALineBreakKeepsEachSetOffOnItsLine) {
  // Each break, whether LF, CR LF or CR, becomes one space ("C- 7"), so no number spans two lines;
  // the balances run 600-100=500, -80=420, -60=360, -40=320.
  FiguresDb f;
  f.exec("insert into sale(invno,invdate,gross) values ('S1','2025-05-01',600);"
         "insert into credit(creditno,creditdate,gross) values ('C-'||char(10)||'7','2025-05-02',100),"
         "('C-'||char(13,10)||'8','2025-05-03',80),('C-'||char(13)||'9','2025-05-04',60),"
         "('C-10','2025-05-05',40);"
         "insert into adjustvalue(fromno,tono,type,totype,amount) select 'S1',creditno,1,'',gross "
         "from credit");
  BillAdjustmentTexts t;
  GetBillAdjustments("S1", 1, f.conn(), t);
  EXPECT_EQ(t.billNumbers, "CDT-C- 7\rCDT-C- 8\rCDT-C- 9\rCDT-C-10");
  EXPECT_EQ(t.billDates, "02/05/25\r03/05/25\r04/05/25\r05/05/25");
  EXPECT_EQ(t.setOffs, "100.00\r80.00\r60.00\r40.00");
  EXPECT_EQ(t.balances, "500.00\r420.00\r360.00\r320.00");
}

// For a debit note the entry columns name the linked entries, with PUR-P1 at its 10/05 date, while
// the bill columns show the supplier invoice SUP-77 at 08/05. Lines follow entry date, 09/05 then
// 10/05, and the balance runs 300-40=260, -100=160.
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
  // type is the kind passed to GetBillAdjustments, number is the document listed, rows is the SQL
  // that builds its database, and billNumbers is the expected numbers text.
  int type;
  const char* number;
  const char* rows;
  const char* billNumbers;
};
// The adjustvalue inserts here give no column list and so rely on the table's own column order.
// For kind 3, O-DIST-O1 comes first because its 01/04 date precedes the sale's 02/05.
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

// Each kind gets a fresh database holding only its own rows, so no set-off from another case can
// appear in its list.
TEST(BillAdjustments, EveryKindReadsItsOwnSetOffs) {
  for (const KindCase& k : kKinds) {
    FiguresDb f;
    f.exec(k.rows);
    BillAdjustmentTexts t;
    GetBillAdjustments(k.number, k.type, f.conn(), t);
    EXPECT_EQ(t.billNumbers, k.billNumbers) << "type " << k.type;
  }
}

// Every source of every printed kind: one set-off at a time against one database holding one
// document of each kind. An empty bill number: the set-off is not listed for that kind.
struct SourceCase {
  // number is the document passed with type; from, to, code and totype fill the single adjustvalue
  // row; the remaining fields are the expected texts.
  int type;
  const char *number, *from, *to;
  int code;
  const char *totype, *billNumber, *billAmount, *balance, *entryNumber;
};
// Each balance is the listed document's gross less the set-off of 10 (S1 1000 to 990, C1 100 to
// 90, JD 150 to 140). Receipt M1 instead shows the bill's own balance: S1 990, T1 890, OD
// 160-10=150.
const SourceCase kSources[] = {
    {1, "S1", "S1", "C1", 1, "", "CDT-C1", "100.00", "990.00", ""},
    {1, "S1", "C1", "S1", 3, "Distribution", "CDT-C1", "100.00", "990.00", ""},
    {1, "S1", "S1", "M1", 11, "", "MRT-M1", "120.00", "990.00", ""},
    {1, "S1", "M1", "S1", 15, "Distribution", "MRT-M1", "120.00", "990.00", ""},
    {1, "S1", "JC", "S1", 20, "Distribution", "JRN-JC", "140.00", "990.00", ""},
    {1, "S1", "C1", "S1", 3, "TransferOut", "", "", "", ""},
    {1, "S1", "S1", "M0", 11, "", "", "", "", ""},
    {1, "S1", "JD", "S1", 20, "Distribution", "", "", "", ""},
    {2, "T1", "T1", "C1", 31, "", "CDT-C1", "100.00", "890.00", ""},
    {2, "T1", "C1", "T1", 3, "TransferOut", "CDT-C1", "100.00", "890.00", ""},
    {2, "T1", "T1", "M1", 32, "", "MRT-M1", "120.00", "890.00", ""},
    {2, "T1", "M1", "T1", 15, "TransferOut", "MRT-M1", "120.00", "890.00", ""},
    {2, "T1", "JC", "T1", 20, "TransferOut", "JRN-JC", "140.00", "890.00", ""},
    {2, "T1", "T1", "C1", 1, "", "", "", "", ""},
    {3, "C1", "S1", "C1", 1, "", "SALE-S1", "1000.00", "90.00", ""},
    {3, "C1", "C1", "S1", 3, "Distribution", "SALE-S1", "1000.00", "90.00", ""},
    {3, "C1", "T1", "C1", 31, "", "TOUT-T1", "900.00", "90.00", ""},
    {3, "C1", "C1", "T1", 3, "TransferOut", "TOUT-T1", "900.00", "90.00", ""},
    {3, "C1", "JD", "C1", 20, "CreditNote", "JRN-JD", "150.00", "90.00", ""},
    {3, "C1", "JD", "C1", 21, "CreditNote", "JRN-JD", "150.00", "90.00", ""},
    {3, "C1", "C1", "OD", 3, "Opening", "O-DIST-OD", "160.00", "90.00", ""},
    {3, "C1", "C1", "OC", 3, "Opening", "", "", "", ""},
    {4, "M1", "S1", "M1", 11, "", "SALE-S1", "1000.00", "990.00", ""},
    {4, "M1", "M1", "S1", 15, "Distribution", "SALE-S1", "1000.00", "990.00", ""},
    {4, "M1", "T1", "M1", 32, "", "TOUT-T1", "900.00", "890.00", ""},
    {4, "M1", "M1", "T1", 15, "TransferOut", "TOUT-T1", "900.00", "890.00", ""},
    {4, "M1", "M1", "OD", 15, "Opening", "O-DIST-OD", "160.00", "150.00", ""},
    {4, "M0", "S1", "M0", 11, "", "", "", "", ""},
    {5, "JC", "JC", "S1", 20, "Distribution", "SALE-S1", "1000.00", "130.00", ""},
    {5, "JC", "JC", "T1", 20, "TransferOut", "TOUT-T1", "900.00", "130.00", ""},
    {5, "JC", "JC", "C1", 21, "CreditNote", "CDT-C1", "100.00", "130.00", ""},
    {5, "JC", "JC", "OD", 20, "opening", "O-DIST-OD", "160.00", "130.00", ""},
    {5, "JC", "JC", "OD", 21, "openingCR", "O-DIST-OD", "160.00", "130.00", ""},
    {5, "JC", "JC", "JD", 20, "Journal", "JRN-JD", "150.00", "130.00", ""},
    {5, "JC", "JC", "P1", 21, "Purchase", "", "", "", ""},
    {5, "JD", "JD", "P1", 21, "Purchase", "PUR-P1", "800.00", "140.00", ""},
    {5, "JD", "JD", "I1", 21, "TransferIn", "TIN-I1", "700.00", "140.00", ""},
    {5, "JD", "JD", "C1", 20, "CreditNote", "CDT-C1", "100.00", "140.00", ""},
    {5, "JD", "JD", "OD", 21, "opening", "O-DIST-OD", "160.00", "140.00", ""},
    {5, "JD", "JD", "JC", 20, "Journal", "JRN-JC", "0.00", "140.00", ""},
    {5, "JD", "JD", "S1", 20, "Distribution", "", "", "", ""},
    {6, "P1", "P1", "D1", 6, "", "DBT-D1", "110.00", "790.00", ""},
    {6, "P1", "D1", "P1", 11, "Purchase", "DBT-D1", "110.00", "790.00", ""},
    {6, "P1", "P1", "V1", 7, "", "VHR-V1", "130.00", "790.00", ""},
    {6, "P1", "V1", "P1", 4, "Purchase", "VHR-V1", "130.00", "790.00", ""},
    {6, "P1", "JD", "P1", 21, "Purchase", "JRN-JD", "0.00", "790.00", ""},
    {6, "P1", "D1", "P1", 11, "TransferIn", "", "", "", ""},
    {7, "I1", "I1", "D1", 8, "", "DBT-D1", "110.00", "690.00", ""},
    {7, "I1", "D1", "I1", 11, "TransferIn", "DBT-D1", "110.00", "690.00", ""},
    {7, "I1", "I1", "V1", 9, "", "VHR-V1", "130.00", "690.00", ""},
    {7, "I1", "V1", "I1", 4, "TransferIn", "VHR-V1", "130.00", "690.00", ""},
    {7, "I1", "JD", "I1", 21, "TransferIn", "JRN-JD", "0.00", "690.00", ""},
    {7, "I1", "I1", "D1", 6, "", "", "", "", ""},
    {8, "D1", "P1", "D1", 6, "", "SUP-1", "800.00", "100.00", "PUR-P1"},
    {8, "D1", "D1", "P1", 11, "Purchase", "SUP-1", "800.00", "100.00", "PUR-P1"},
    {8, "D1", "I1", "D1", 8, "", "SUP-2", "700.00", "100.00", "TIN-I1"},
    {8, "D1", "D1", "I1", 11, "TransferIn", "SUP-2", "700.00", "100.00", "TIN-I1"},
    {8, "D1", "JC", "D1", 20, "DebitNote", "JRN-JC", "140.00", "100.00", "JRN-JC"},
    {8, "D1", "JC", "D1", 21, "DebitNote", "JRN-JC", "140.00", "100.00", "JRN-JC"},
    {8, "D1", "JD", "D1", 21, "DebitNote", "", "", "", ""},
    {9, "V1", "P1", "V1", 7, "", "SUP-1", "800.00", "120.00", "PUR-P1"},
    {9, "V1", "V1", "P1", 4, "Purchase", "SUP-1", "800.00", "120.00", "PUR-P1"},
    {9, "V1", "I1", "V1", 9, "", "SUP-2", "700.00", "120.00", "TIN-I1"},
    {9, "V1", "V1", "I1", 4, "TransferIn", "SUP-2", "700.00", "120.00", "TIN-I1"},
    {9, "V1", "V1", "OC", 4, "Opening", "O-DIST-OC", "170.00", "120.00", "O-DIST-OC"},
    {9, "V1", "V1", "JD", 4, "Journal", "JRN-JD", "0.00", "120.00", "JRN-JD"},
    {9, "V1", "V1", "OD", 4, "Opening", "", "", "", ""},
};

TEST(BillAdjustments, EverySourceOfEveryKind) {
  FiguresDb f;
  // Each table holds one document with its own gross, so an expected amount or balance shows which
  // document a line came from. M0 and the two journals each have a zero side.
  f.exec("insert into sale(invno,invdate,gross) values ('S1','2025-05-01',1000);"
         "insert into transferout(invno,invdate,gross) values ('T1','2025-05-02',900);"
         "insert into credit(creditno,creditdate,gross) values ('C1','2025-05-03',100);"
         "insert into debit(creditno,creditdate,gross) values ('D1','2025-05-04',110);"
         "insert into purchase(sno,sdate,invno,invdate,gross) values "
         "('P1','2025-05-05','SUP-1','2025-05-01',800);"
         "insert into transferin(sno,sdate,invno,invdate,gross) values "
         "('I1','2025-05-06','SUP-2','2025-05-02',700);"
         "insert into moneydetail(mno,mdate,cramount) values ('M1','2025-05-07',120),"
         "('M0','2025-05-07',0);"
         "insert into voucherdetail(mno,mdate,dramount) values ('V1','2025-05-08',130);"
         "insert into journaldetail(mno,mdate,cramount,dramount) values "
         "('JC','2025-05-09',140,0),('JD','2025-05-10',0,150);"
         "insert into openingbalance(no1,Type,date,dramount) values "
         "('OD','Distribution','2025-04-01',160),('OC','Credit','2025-04-01',170);");
  for (const SourceCase& c : kSources) {
    // what names the case in every failure message, since the loop runs all cases against one
    // database.
    const std::string what = "type " + std::to_string(c.type) + " " + c.from + "->" + c.to +
                             " code " + std::to_string(c.code) + " " + c.totype;
    // Only the links are cleared between cases; the documents stay, so each case sees exactly its
    // one set-off.
    f.exec("delete from adjustvalue");
    // The row goes in through bound parameters with an amount of 10, which the set-off check
    // expects as "10.00".
    db::Params row = {Value(c.from), Value(c.to), Value(c.code), Value(c.totype), Value(10)};
    f.conn().execute("insert into adjustvalue(fromno,tono,type,totype,amount) values (?,?,?,?,?)",
                     row);
    BillAdjustmentTexts t;
    GetBillAdjustments(c.number, c.type, f.conn(), t);
    EXPECT_EQ(t.billNumbers, c.billNumber) << what;
    // A journal shows one side of its amounts as bill amount: JD, with cramount 0 and dramount
    // 150, reads 150.00 under kind 3 but 0.00 under kinds 6, 7 and 9.
    EXPECT_EQ(t.billAmounts, c.billAmount) << what;
    // A listed case shows its set-off as "10.00"; an unlisted one leaves setOffs empty.
    EXPECT_EQ(t.setOffs, *c.billNumber ? "10.00" : "") << what;
    EXPECT_EQ(t.balances, c.balance) << what;
    EXPECT_EQ(t.entryNumbers, c.entryNumber) << what;
  }
}

}  // namespace bill_adjustments_test
}  // namespace qz::figures::test
