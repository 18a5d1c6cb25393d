// The figures of the sale invoice reports on a small company database: summary rows, batch
// product rows, size row positions, company and group totals, targets, the manufacturer lookup
// and the composition refresh.
#include <gtest/gtest.h>

#include "base/convert.h"
#include "base/text.h"
#include "reports/sale_invoice_report.h"
#include "support/fixture.h"

namespace qz::reports {
namespace sale_invoice_figures_test {

// Each test gets a fresh temporary home with a company database loaded from demo/demo.sql, and
// reads and writes it through conn(); home is declared before db so it is built first and db can
// take home.path() in its initializer.
class InvoiceDb : public ::testing::Test {
 protected:
  // The figures expected below rest on the demo rows (invoices S-0001 and S-0002, parties 101, 102
  // and 301, products 1 to 4), so changing demo.sql changes these numbers.
  InvoiceDb() : db(home.path()) { db.exec(test::ReadFile(test::SourcePath("demo/demo.sql"))); }
  db::Connection& conn() { return db.conn(); }
  // Gives the first column of the first row, or a null Value when the query returns no row, so a
  // test can tell a missing row from a stored value with isNull().
  Value one(const std::string& sql, const db::Params& p = {}) {
    db::Recordset rs = conn().query(sql, p);
    return rs.eof() ? Value::null() : rs.field(0);
  }
  // Ordering by rowid returns the summary rows in the order they were written, which the tests
  // read as the order of the numbers passed in.
  db::Recordset temp3() { return conn().query("select * from temp3 order by rowid"); }
  test::TempHome home;
  test::CompanyDb db;
  StepLog log;
};

// These helpers need no database: an empty item between commas names no document, blanks around an
// item are kept, and each item is wrapped in single quotes as it stands, so O'Neil keeps its lone
// apostrophe.
TEST(SaleInvoiceLists, NumbersCopiesAndBalances) {
  struct NumberCase { const char* list; std::vector<std::string> items; const char* quoted; };
  for (const NumberCase& c : std::vector<NumberCase>{
           {"A1,A2", {"A1", "A2"}, "'A1','A2'"},
           {"A1,,A2", {"A1", "A2"}, "'A1','A2'"},  // an empty item names no document
           {"A1, A2", {"A1", " A2"}, "'A1',' A2'"},  // items are kept as received
           {"", {}, ""},
           {"O'Neil", {"O'Neil"}, "'O'Neil'"}}) {
    EXPECT_EQ(SplitNumbers(c.list).documents, c.items) << c.list;
    EXPECT_EQ(QuotedList(SplitNumbers(c.list).documents), c.quoted) << c.list;
  }
  struct CopyCase { int copies; const char* list; };
  // Zero and negative copy counts both give the single copy '1'; three copies give '1','2','3'.
  for (const CopyCase& c : {CopyCase{0, "'1'"}, {3, "'1','2','3'"}, {-2, "'1'"}, {1, "'1'"}})
    EXPECT_EQ(CopyListText(c.copies), c.list) << c.copies;
  struct BalanceCase { double balance; const char* text; };
  // The sign picks Dr. or Cr. before the amount is shown to two decimals, so -0.004 prints as 0.00
  // Cr. while 0 prints as 0.00 Dr.
  for (const BalanceCase& c : {BalanceCase{1234.5, "1234.50 Dr."}, {-1234.5, "1234.50 Cr."},
                               {0, "0.00 Dr."}, {-0.004, "0.00 Cr."}})
    EXPECT_EQ(BalanceText(c.balance), c.text) << c.balance;
}

// Each case empties parameter2 first so the rows of the previous case cannot leak into the next
// reading.
TEST_F(InvoiceDb, SwitchesFromTheParameterRows) {
  struct Case {
    const char* rows;  // parameter2 rows (FieldName1, FieldValue1, FiledUsedName)
    bool batch, target, otherInfo, mfg;
  };
  // The cases show that names match in any case (DefaultBatchSize and DEFAULTBATCHSIZE), USETARGET
  // and SHOWSALEOTHERINFO count only when they round to 1, and MFG counts only when it rounds to
  // -1 with a non-null FiledUsedName (-0.6 with PURCHASE is on, -1 with NULL is off).
  for (const Case& c : std::vector<Case>{
           {"", false, false, false, false},
           {"('DefaultBatchSize','3',NULL),('USETARGET','1',NULL)", true, true, false, false},
           {"('USETARGET','2',NULL),('SHOWSALEOTHERINFO','1',NULL)", false, false, true, false},
           {"('MFG','1','PURCHASE')", false, false, false, false},
           {"('MFG','-1','transferin')", false, false, false, true},
           {"('MFG','-1',NULL),('DEFAULTBATCHSIZE','0',NULL)", false, false, false, false},
           // Values are taken to a whole number half to even: 0.5 is 0 (off), 1.5 and 2.5 are 2,
           // 0.51 and 1.4 are 1, -1.5 is -2.
           {"('DEFAULTBATCHSIZE','0.5',NULL),('USETARGET','1.5',NULL),('SHOWSALEOTHERINFO','2.5',NULL)",
            false, false, false, false},
           {"('DEFAULTBATCHSIZE','0.51',NULL),('USETARGET','1.4',NULL),('SHOWSALEOTHERINFO','0.5',NULL)",
            true, true, false, false},
           {"('MFG','-1.5','PURCHASE')", false, false, false, false},
           {"('MFG','-0.6','PURCHASE')", false, false, false, true}}) {
    SCOPED_TRACE(c.rows);
    db.exec("delete from parameter2;");
    // The first case inserts nothing, so every switch is read from an empty table and is off.
    if (*c.rows)
      db.exec(std::string("insert into parameter2(FieldName1,FieldValue1,FiledUsedName) values ") +
              c.rows + ";");
    const SaleSwitches sw = ReadSaleSwitches(conn());
    EXPECT_EQ(sw.batchSize, c.batch);
    EXPECT_EQ(sw.target, c.target);
    EXPECT_EQ(sw.otherInfo, c.otherInfo);
    EXPECT_EQ(sw.mfg, c.mfg);
  }
}

// With default flags, each number gets one temp3 row whose tax accounts, taxable amounts and taxes
// sit in single text fields, one entry per account separated by a carriage return.
TEST_F(InvoiceDb, SummaryRowsCarryTaxPerAccountAndRaisePrintCount) {
  FillSaleSummaryRows(conn(), {"S-0001", "S-0002"}, SummaryFlags{}, log);
  db::Recordset rs = temp3();
  ASSERT_EQ(rs.recordCount(), 2);
  EXPECT_EQ(rs["InvNo"].text(), "S-0001");
  EXPECT_EQ(rs["AccName"].text(), "CGST Payable\rSGST Payable");
  const std::vector<std::string> on = Split(rs["AccOnAmt"].text(), "\r");
  const std::vector<std::string> tax = Split(rs["AccTax"].text(), "\r");
  ASSERT_EQ(on.size(), 2u);
  ASSERT_EQ(tax.size(), 2u);
  // The totals are checked against the sum of the split parts rather than fixed figures, so they
  // stay right if the demo amounts change.
  EXPECT_DOUBLE_EQ(Val(rs["TotalTaxAmt"]), Val(tax[0]) + Val(tax[1]));
  EXPECT_DOUBLE_EQ(Val(rs["TotalOnTaxAmt"]), Val(on[0]) + Val(on[1]));
  EXPECT_EQ(rs["curbal"].text(), "0.00 Dr.");
  EXPECT_TRUE(rs["AdjBillDate"].isNull());
  EXPECT_EQ(rs["ExtraAdjRemarks"].text(), " ");
  EXPECT_EQ(rs["double1"].toText(), "0");
  rs.moveNext();
  EXPECT_EQ(rs["AccName"].text(), "IGST Payable");
  // After one run the print count of S-0001 reads 1, and the routine leaves Invtaxdetail empty.
  EXPECT_EQ(one("select printcopy from sale where invno='S-0001'").numberOr(-1), 1);
  EXPECT_EQ(one("select count(*) from Invtaxdetail").numberOr(-1), 0);
  // The log must carry the step markers of this routine; a missing marker means the step was
  // skipped.
  EXPECT_GT(InStr(log.text(), "6-12. Start: "), 0);
  EXPECT_GT(InStr(log.text(), "6-1-6: "), 0);
}

TEST_F(InvoiceDb, SummaryRowsOfOddNumbers) {
  // Twice the same number: two rows and two counts; a number without a sale row: no party and
  // no balance of the number before it.
  db.exec("insert into sale(invno,pcode,invdate,type,printcopy) values ('S''7',102,'2026-12-01',"
          "'SALE','x');");
  // S'7 is stored with printcopy 'x', not a number, yet after the run it reads 1; S-0001 is listed
  // twice and so is counted twice, reaching 2.
  FillSaleSummaryRows(conn(), {"S'7", "S-0001", "S-0001", "NOPE"},
                      SummaryFlags{1, false, false, false}, log);
  db::Recordset rs = temp3();
  ASSERT_EQ(rs.recordCount(), 4);
  EXPECT_EQ(rs["InvNo"].text(), "S'7");  // a number with an apostrophe is an ordinary number
  EXPECT_EQ(rs["pcode"].numberOr(0), 102);
  EXPECT_EQ(one("select printcopy from sale where invno='S''7'").numberOr(-1), 1);
  EXPECT_EQ(one("select printcopy from sale where invno='S-0001'").numberOr(-1), 2);
  // The last row, NOPE, has no sale row: its party is null, its balance shows 0.00 Dr. and its
  // account names are empty rather than carried over from S-0001.
  rs.moveLast();
  EXPECT_EQ(rs["InvNo"].text(), "NOPE");
  EXPECT_TRUE(rs["pcode"].isNull());
  EXPECT_EQ(rs["curbal"].text(), "0.00 Dr.");
  EXPECT_EQ(rs["AccName"].text(), "");
}

// Only the three S-0001 footer rows appear; the S-0002 row is outside the list. Row 2, with credit
// 100, shows 100.00, while rows whose credit is 0 or NULL show their debit of 250.00.
TEST_F(InvoiceDb, FooterAdjustmentsAndCollection) {
  db.exec(
      "insert into Footerdetail(mno,type,pcode,onamount,onamountper,dramount,cramount,REMARKS) "
      "values ('S-0001','SALE',101,1000,2,250,0,'Freight'),('S-0001','SALE',102,NULL,NULL,250,100,"
      "NULL),('S-0001','SALE',301,NULL,NULL,250,NULL,''),('S-0002','SALE',101,1,1,9,9,'x');"
      "insert into RsCollectionDetail(invno,Invtype,Detail,DetailRefund,amtreceived,amtrefund,"
      "transdetail) values ('S-0001','SALE','Cash 3000','Back 256',3000,256,'CASH'),"
      "('S-0001','SALE','second','',1,1,'UPI');");
  FillSaleSummaryRows(conn(), {"S-0001"}, SummaryFlags{0, true, true, false}, log);
  db::Recordset rs = temp3();
  // Names come out in the order of the footer rows, one per line, separated by carriage returns.
  EXPECT_EQ(rs["ExtraAdjAccount"].text(), "Aarogya Medical Stores\rKaveri Chemists\rCipla Ltd");
  EXPECT_EQ(rs["ExtraAdjAmount"].text(), "250.00\r100.00\r250.00");
  EXPECT_EQ(rs["ExtraAdjOnAmount"].text(), "1000.00\r0.00\r0.00");
  // A NULL remark and an empty remark both show as BLANK, so the line count stays equal to the
  // amounts'.
  EXPECT_EQ(rs["ExtraAdjRemarks"].text(), "Freight\rBLANK\rBLANK");
  // The collection fields take the first collection row (Cash 3000, refund 256, CASH); the second
  // row, 'second', does not show.
  EXPECT_EQ(rs["string1"].text(), "Cash 3000");
  EXPECT_EQ(rs["string3"].text(), "CASH");
  EXPECT_DOUBLE_EQ(rs["double1"].numberOr(0), 3000);
  EXPECT_DOUBLE_EQ(rs["double2"].numberOr(0), 256);
}

// Product 7 (12 per case) has three lines under GST 12% and one under GST 5%, and product 8
// (noofcase 0) one line under GST 5%; the batch flag groups lines by product and tax plan.
TEST_F(InvoiceDb, BatchProductRows) {
  db.exec(
      "insert into product(pno1,pname,noofcase,prodpack) values (7,'Zinc Tab',12,'1x10'),"
      "(8,'Boric Powder',0,'1x1');"
      "insert into saledetail(invno,recpos,productPos,pno1,batchno,quantity,rate,mrp,amount,"
      "discount,discountper,taxper) values "
      "('S-0003',1,1,7,'B1',10,5,8,50,0,0,'GST 12%'),('S-0003',2,2,7,'B2',5,6,9,30,1,5,'GST 12%'),"
      "('S-0003',3,3,7,'B3',15,6,9,90,0,7,'GST 12%'),('S-0003',4,4,7,'B4',4,6,9,24,0,0,'GST 5%'),"
      "('S-0003',5,5,8,'P1',3,2,3,6,0,0,'GST 5%');"
      "insert into sale(invno,pcode,invdate,type,printcopy) values ('S-0003',101,'2026-12-12',"
      "'SALE',NULL);"
      "insert into RsCollectionDetail(invno,Invtype,Detail,amtreceived,amtrefund) values "
      "('S-0003','SALE','paid',10,0);");
  FillSaleSummaryRows(conn(), {"S-0003"}, SummaryFlags{0, false, true, true}, log);
  // Sorting by pname and string5 keeps the check independent of write order; as text, "GST 12%"
  // sorts before "GST 5%".
  db::Recordset rs = conn().query("select * from temp3 order by pname, string5");
  ASSERT_EQ(rs.recordCount(), 3);
  // In product-name order; the first row is the invoice's own row with the collection.
  EXPECT_EQ(rs["pname"].text(), "Boric Powder");
  EXPECT_TRUE(rs["caseqty"].isNull());  // noofcase 0 gives no case quantity
  EXPECT_EQ(rs["string1"].text(), "paid");
  rs.moveNext();
  EXPECT_EQ(rs["string5"].text(), "GST 12%");
  // The batches of a group are listed as batch-quantity pairs in line order.
  EXPECT_EQ(rs["batch"].text(), "B1-10,B2-5,B3-15");
  EXPECT_DOUBLE_EQ(rs["qty"].numberOr(0), 30);  // only the lines of this tax plan
  // Both qty and amount add only the group's own lines: 10 + 5 + 15 = 30 units, and 50 + 30 + 90 =
  // 170.00.
  EXPECT_DOUBLE_EQ(rs["amount"].numberOr(0), 170);
  // 30 units at 12 per case gives 2.5 cases.
  EXPECT_DOUBLE_EQ(rs["caseqty"].numberOr(0), 2.5);
  EXPECT_DOUBLE_EQ(rs["double5"].numberOr(0), 5);
  EXPECT_DOUBLE_EQ(rs["rate"].numberOr(0), 6);
  EXPECT_TRUE(rs["string1"].isNull());
  rs.moveNext();
  EXPECT_EQ(rs["string5"].text(), "GST 5%");
  EXPECT_DOUBLE_EQ(rs["qty"].numberOr(0), 4);
  // A NULL print count becomes 1 after the run.
  EXPECT_EQ(one("select printcopy from sale where invno='S-0003'").numberOr(-1), 1);
}

TEST_F(InvoiceDb, SizeRowsPairWithLinesOfTheirProductAndBatch) {
  db.exec(
      "insert into Sizedata(recordof,rno,Pno1,Batchno,Autono,RecPos) values "
      "('SALE','S-0001',3,'CSY2605',1,0),('SALE','S-0001',1,'PCM2611',2,0),"
      "('SALE','S-0001',1,'PCM2611',3,0),('SALE','S-0001',9,'NONE',4,77),"
      "('TOUT','S-0001',1,'PCM2611',5,55);"
      "insert into saledetail(invno,recpos,productPos,pno1,batchno,quantity) values "
      "('S-0001',9,9,1,'PCM2611',1);");
  // Only Sizedata rows whose recordof is SALE and whose rno is in the list are set from the
  // matching saledetail lines.
  SetSizeRowPositions(conn(), "SALE", "saledetail", {"S-0001"});
  // Ordering by Autono lines the positions up with the order the rows were written.
  db::Recordset rs = conn().query("select Autono,RecPos from Sizedata order by Autono");
  std::vector<double> got;
  for (; !rs.eof(); rs.moveNext()) got.push_back(rs["RecPos"].numberOr(-1));
  // Product 3 takes its line 3; product 1 its lines 1 and 9; the row without a line and the
  // row of another kind keep what they had.
  EXPECT_EQ(got, (std::vector<double>{3, 1, 9, 77, 55}));
}

// Product 3 moves to company 302 and group MEN'S CARE, both with apostrophes, to check that names
// with quotes pass through the parameters.
TEST_F(InvoiceDb, CompanyAndGroupTotalsAndGroupAmounts) {
  db.exec(
      "insert into party(pcode,pname) values (302,'Dr. Reddy''s Labs');"
      "update product set company=302, groupname='MEN''S CARE' where pno1=3;");
  Sql cols = CompanyGroupColumns(conn(), {"S-0001"}, true, log);
  db::Recordset rs = conn().query("select " + cols.text, cols.params);
  // Names are sorted alphabetically; Cipla's 1664.00 is the capsule amount 684.00 plus the tablet
  // amount 980.00.
  EXPECT_EQ(rs["CompanyName"].text(), "Cipla Ltd\rDr. Reddy's Labs");
  EXPECT_EQ(rs["CompanyWiseAmount"].text(), "1664.00\r840.00");
  EXPECT_EQ(rs["GroupName"].text(), "CAPSULES\rMEN'S CARE\rTABLETS");
  EXPECT_EQ(rs["groupWiseTax"].text(), "82.08\r100.80\r117.60");
  EXPECT_GT(InStr(log.text(), "10. Start: "), 0);

  // Switched off, the column list keeps its eight columns with empty values, so a report reading
  // them still finds every column.
  Sql none = CompanyGroupColumns(conn(), {"S-0001"}, false, log);
  rs = conn().query("select " + none.text, none.params);
  EXPECT_EQ(rs.fieldCount(), 8);
  EXPECT_EQ(rs["CompanyName"].text(), "");

  FillSaleSummaryRows(conn(), {"S-0001", "S-0002"}, SummaryFlags{}, log);
  // S-0009 has a sale row and a temp3 row but no lines.
  db.exec("insert into sale(invno,pcode,invdate,type) values ('S-0009',101,'2026-12-12','SALE');"
          "insert into temp3(invno) values ('S-0009');");
  // Each group amount adds the group's tax to its amount (684.00 + 82.08 = 766.08), and the net
  // amount is their sum: 766.08 + 940.80 + 1097.60 = 2804.48.
  WriteGroupAmounts(conn(), {"S-0001", "S-0002", "S-0009"});
  EXPECT_EQ(one("select String9 from temp3 where invno='S-0001'").text(),
            "CAPSULES:766.08, MEN'S CARE:940.80, TABLETS:1097.60, Net Amount:2804.48");
  EXPECT_EQ(one("select String9 from temp3 where invno='S-0002'").text(),
            "GENERAL:2124.00, Net Amount:2124.00");
  // An invoice without lines still gets a String9 value, one empty group at 0.00.
  EXPECT_EQ(one("select String9 from temp3 where invno='S-0009'").text(),
            ":0.00, Net Amount:.00");
}

TEST_F(InvoiceDb, TargetsAndAchievements) {
  db.exec(
      "insert into target(targetno,msrno,targetmonth) values (1,101,'2026-12-01');"
      "insert into targetdetail(targetno,groupname,amount) values (1,'A',1000),(1,'B',2000);"
      "insert into product(pno1,pname,groupname) values (21,'a1','A'),(22,'b1','B');");
  // LastInvoice carries 101, which matches the target's msrno, and a December date, which selects
  // the December target.
  auto columns = [&](bool on) {
    Sql s = TargetColumns(conn(), on, LastInvoice{Value(101), Value("2026-12-10")});
    db::Recordset rs = conn().query("select " + s.text, s.params);
    std::vector<std::string> out;
    for (int i = 0; i < rs.fieldCount(); ++i) out.push_back(rs.field(i).textOrEmpty());
    return out;
  };
  // Switched off, the seven columns are all empty.
  EXPECT_EQ(columns(false), std::vector<std::string>(7, ""));
  // Before any sale, the second column is 5 % above each target (1000 gives 1050.00, 2000 gives
  // 2100.00) and the balances equal the targets.
  EXPECT_EQ(columns(true), (std::vector<std::string>{"A;B;", "1050.00;2100.00;",
                                                     "1000.00;2000.00;", "", "", "1000.00;2000.00;",
                                                     "1000.00;2000.00;"}));
  db.exec(
      "insert into saledetail(invno,recpos,productPos,pno1,batchno,quantity,amount,discount,tax)"
      " values ('S-0001',20,20,22,'x',1,520,20,60);");
  // The group B line counts 520 - 20 = 500.00 without tax and 560.00 with its tax of 60; the
  // balances fall to 2000 - 500 = 1500.00 and 2000 - 560 = 1440.00.
  EXPECT_EQ(columns(true), (std::vector<std::string>{"A;B;", "1050.00;2100.00;",
                                                     "1000.00;2000.00;", "0;500.00;", "0;560.00;",
                                                     "1000.00;1500.00;", "1000.00;1440.00;"}));
  db.exec("update saledetail set pno1=21 where recpos=20 and invno='S-0001';");
  // Once the line moves to group A, B shows an empty figure instead of 0.
  EXPECT_EQ(columns(true)[3], "500.00;;");
  EXPECT_EQ(columns(true)[5], "500.00;2000.00;");
}

// PCM2611 has three sources; the transfer-in of 2026-04-15 is the newest, so its maker and
// supplier win over the purchase of 04-01 and the transfer of 03-01.
TEST_F(InvoiceDb, ManufacturerOfTheNewerSource) {
  db.exec(
      "insert into party(pcode,pname,address1) values (401,'Old Supplier','Road 1'),"
      "(402,'New Supplier','Road 2');"
      "insert into purchase(sno,pcode,sdate) values (1,401,'2026-04-01');"
      "insert into purchasedetail(sno,pno1,batchno,mfgby) values (1,1,'PCM2611','Maker P'),"
      "(1,2,'O''BATCH','Maker Q');"
      "insert into transferin(sno,pcode,sdate) values (1,402,'2026-04-15'),(2,401,'2026-03-01');"
      "insert into transferindetail(sno,pno1,batchno,mfgby) values (2,1,'PCM2611','Maker T0'),"
      "(1,1,'PCM2611','Maker T');"
      "update saledetail set batchno='O''BATCH' where invno='S-0001' and pno1=2;"
      // A sale line whose batch carries leading blanks looks its source up without them.
      "insert into purchasedetail(sno,pno1,batchno,mfgby) values (1,3,'CSY2605','Maker C');"
      "update saledetail set batchno='  CSY2605' where invno='S-0001' and pno1=3;");
  // The call fills temp1 with one row per sale line and returns the query that reads MfgBy for
  // those lines.
  Sql lines = ZR_ReturnMfgByQuery(conn(), {"S-0001"});
  db::Recordset t1 = conn().query("select * from temp1 order by dinteger1");
  ASSERT_EQ(t1.recordCount(), 3);
  EXPECT_EQ(t1["dstring"].text(), "Maker T");
  EXPECT_EQ(t1["dstring2"].text(), "New Supplier");
  t1.moveNext();
  EXPECT_EQ(t1["dstring"].text(), "Maker Q");  // a batch with an apostrophe is found
  t1.moveNext();
  EXPECT_EQ(t1["dstring"].text(), "Maker C");
  EXPECT_EQ(t1["dstring13"].text(), "  CSY2605");  // the line's own batch, as it joins
  db::Recordset rs = conn().query(lines.text, lines.params);
  EXPECT_EQ(rs.recordCount(), 3);  // one row per line, not per tax-plan row
  EXPECT_EQ(rs["MfgBy"].text(), "Maker T");
}

TEST_F(InvoiceDb, CompositionOfProductsOnTheInvoiceAndItsReturns) {
  db.exec(
      "insert into product(pno1,pname,compdetail) values (5,'Unsold',  'old');"
      "insert into comp(compno,compname) values (1,'Paracetamol IP'),(2,'Caffeine'),(3,'Zinc');"
      "insert into prodcompdetail(pno,compno) values (1,1),(1,2),(4,3),(5,3),(2,9);"
      "update product set compdetail='old' where pno1=4;"
      // A product on the invoice whose only component link names no component is left alone.
      "update product set compdetail='kept' where pno1=2;"
      "insert into Salesreturndetail(creditno,pno1,batchno,productPos,quantity) values "
      "('S-0001',4,'X',1,1);");
  // With the flag set, products on Salesreturndetail lines whose creditno is in the list are
  // refreshed too, as product 4 shows.
  RefreshProductComposition(conn(), "saledetail", "Salesreturndetail", {"S-0001"}, true, &log);
  // Component names are joined with " + ".
  EXPECT_EQ(one("select compdetail from product where pno1=1").text(), "Paracetamol IP + Caffeine");
  EXPECT_EQ(one("select compdetail from product where pno1=4").text(), "Zinc");  // a return
  EXPECT_EQ(one("select compdetail from product where pno1=5").text(), "old");
  EXPECT_EQ(one("select compdetail from product where pno1=2").text(), "kept");
  // Product 3 is on the invoice but has no component link, and ends with a null compdetail.
  EXPECT_TRUE(one("select compdetail from product where pno1=3").isNull());
}

}  // namespace sale_invoice_figures_test
}  // namespace qz::reports
