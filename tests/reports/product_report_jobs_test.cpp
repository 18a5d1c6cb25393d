// The product document reports end to end: the executable prints packs, sale orders, samples,
// challans, company orders, replace documents and quotations from their stock layouts to PDF (or
// shows them), read back with pdftotext; their data sets read back through a probe layout; the
// scratch and write-back rows they leave; bad numbers and layouts.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report_job_fixture.h"

namespace qz::test {
namespace product_report_jobs_test {

// Documents of every kind; each figure below is worked from these rows with the GST plans of the
// fixture (tax on quantity x rate less the line's discount; CGST and SGST halves).
//
// Packs. PK/1 (party 101, 10 Dec 2026): 100 paracetamol at 25.00 = 2500.00 less 50.00 = 2450.00
// taxable, GST 12%: 147.00 + 147.00 -> 2744.00; 20 cough syrups at 84.00 = 1680.00, 100.80 +
// 100.80 -> 1881.60. Goods 4180.00, discount 50.00, GST 495.60, rounding 0.40, net 4626.00; a
// return of 5 amoxicillin at 72.00 = 360.00. PK/2 (party 102): 10 sanitizers at 180.00 = 1800.00,
// GST 5%: 45.00 + 45.00 -> 1890.00. Its print counter is Null.
constexpr const char* kDocuments = R"SQL(
INSERT INTO pack(invno,pcode,invdate,type,orderno,challanno,transport,lrno,nofcases,total,prodwisediscount,prodwisetax,roundedoff,gross,printcopy)
VALUES ('PK/1',101,'2026-12-10','PACK','ORD-77','CH-12','By hand','LR-5501',3,4180.00,50.00,495.60,0.40,4626.00,0),
       ('PK/2',102,'2026-12-11','PACK',NULL,NULL,'VRL Logistics',NULL,1,1800.00,0,90.00,0,1890.00,NULL);
INSERT INTO packdetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discountper,discount,taxper)
VALUES ('PK/1',1,1,1,'PCM2611',100,10,25.00,35.00,2500.00,2,50.00,'GST 12%'),
       ('PK/1',2,2,3,'CSY2605',20,0,84.00,115.00,1680.00,0,0,'GST 12%'),
       ('PK/2',1,1,4,'HSN2609',10,0,180.00,250.00,1800.00,0,0,'GST 5%');
INSERT INTO Packreturndetail(Creditno,Pno1,batchno,productPos,taxtype,status,expdate,quantity,quantityfree,rate1,amount)
VALUES ('PK/1',2,'AMX2603',1,'GST 12%','B','2028-02-29',5,0,72.00,360.00);
INSERT INTO OutDetailVariety(invno,pno1,batchno,productPos,ENTTYPE,QFR,"1","2")
VALUES ('PK/1',1,'PCM2611',1,1201,'Q',60,40),('PK/1',1,'PCM2611',1,1201,'F',10,0),
       ('PK/1',1,'PCM2611',1,1401,'Q',7,7);
INSERT INTO prodcompdetail(pno,compno) VALUES (1,1);
INSERT INTO comp(compno,compname) VALUES (1,'Paracetamol IP');
UPDATE product SET compdetail='as stored' WHERE pno1=1;

-- Sale orders 57 (party 101, sales person 401; factory 3 of supplier 301): 200 paracetamol at
-- 25.00 = 5000.00, GST 12% 300.00 + 300.00 -> 5600.00; 50 amoxicillin at 72.00 = 3600.00,
-- 216.00 + 216.00 -> 4032.00; order value 9632.00. 58 (party 102, no factory): 12 sanitizers at
-- 180.00 = 2160.00, GST 5% 54.00 + 54.00 -> 2268.00.
INSERT INTO Factorymaster(Sno,Suppliercode) VALUES (3,301);
INSERT INTO orderin(sno,pcode,date,salespersonno,total,otheradj,gross,narration)
VALUES (57,101,'2026-12-05',401,8600.00,0,9632.00,'Deliver before the 15th'),(58,102,'2026-12-06',NULL,2160.00,0,2268.00,NULL);
INSERT INTO orderindetail(sno,autoinc,productPos,pno1,batchno,FactoryNo,quantity,free,rate,amount,discount,discountper,taxper)
VALUES (57,1,1,1,'PCM2611',3,200,20,25.00,5000.00,0,0,'GST 12%'),
       (57,2,2,2,'AMX2603',3,50,0,72.00,3600.00,0,0,'GST 12%'),
       (58,3,1,4,'HSN2609',NULL,12,0,180.00,2160.00,0,0,'GST 5%');
INSERT INTO OutDetailVariety(invno,pno1,batchno,productPos,ENTTYPE,QFR,"1")
VALUES ('57',1,'PCM2611',1,1301,'Q',150),('58',4,'HSN2609',1,1301,'Q',12);

-- Samples S/1 (party 101, headquarters Nashik): 5 amoxicillin at 72.00 = 360.00, GST 12% 21.60
-- + 21.60 -> 403.20. S/2 (party 102): 2 cough syrups at 84.00 = 168.00, 10.08 + 10.08 -> 188.16.
INSERT INTO Sample(invno,pcode,headqtr,invdate,PROMOCYCLE,total,prodwisediscount,prodwisetax,roundedoff,gross)
VALUES ('S/1',101,12,'2026-12-07','Winter 2026',360.00,0,43.20,-0.20,403.00),('S/2',102,11,'2026-12-08',NULL,168.00,0,20.16,-0.16,188.00);
INSERT INTO sampledetail(invno,RecPos,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discount,discountper,taxper)
VALUES ('S/1',1,1,2,'AMX2603',5,0,72.00,98.50,360.00,0,0,'GST 12%'),
       ('S/2',1,1,3,'CSY2605',2,0,84.00,115.00,168.00,0,0,'GST 12%');

-- Challan 5 (supplier 301): 500 paracetamol at 22.00 = 11000.00, GST 12% 660.00 + 660.00 ->
-- 12320.00; 100 cough syrups at 76.00 = 7600.00, 456.00 + 456.00 -> 8512.00; bill 20832.00.
INSERT INTO challan(sno,pcode,sdate,invno,invdate,CHALLANNO,CHALLANDATE,TRANSPORT,TOTAL,PRODDIS,PRODTAX,ROUNDEDOFF,INVAMT)
VALUES ('5',301,'2026-12-09','CIP/2291','2026-12-08','DC-881','2026-12-08','Safexpress',18600.00,0,2232.00,0,20832.00);
INSERT INTO challandetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,mrp,total,discountamount,discountper,taxper)
VALUES ('5',1,1,1,'PCM2611',500,50,22.00,35.00,11000.00,0,0,'GST 12%'),
       ('5',2,2,3,'CSY2605',100,0,76.00,115.00,7600.00,0,0,'GST 12%');
INSERT INTO InDetailVariety(invno,pno1,batchno,productPos,ENTTYPE,QFR,"1")
VALUES ('5',1,'PCM2611',1,2201,'Q',500),('5',1,'PCM2611',1,2401,'Q',9);

-- Company orders 7 (to supplier 301): 1000 paracetamol at 22.00 = 22000.00, GST 12% 1320.00 +
-- 1320.00 -> 24640.00. 8: 50 sanitizers at 160.00 = 8000.00, GST 5% 200.00 + 200.00 -> 8400.00.
INSERT INTO companyorder(sno,pcode,date,salespersonno,transport,total,otheradj,gross)
VALUES (7,301,'2026-12-01',401,'Safexpress',22000.00,0,24640.00),(8,301,'2026-12-02',NULL,NULL,8000.00,0,8400.00);
INSERT INTO companyorderdetail(sno,AutoInc,productPos,pno1,batchno,quantity,free,rate,amount,discountamount,discountper,taxper)
VALUES (7,1,1,1,'PCM2611',1000,100,22.00,22000.00,0,0,'GST 12%'),(8,2,1,4,'HSN2609',50,0,160.00,8000.00,0,0,'GST 5%');

-- Replace-in 12 and replace-out 15 (party 101): 10 amoxicillin at 72.00 = 720.00, GST 12% 43.20
-- + 43.20 -> 806.40.
INSERT INTO replacein(creditno,pcode,creditdate,REFNO,amount,lessdiscount,TOTALTAX,roundedoff,GROSS)
VALUES (12,101,'2026-12-03','Expired stock',720.00,0,86.40,-0.40,806.00);
INSERT INTO replaceindetail(creditno,AutoInc,productPos,pno1,batchno,expdate,quantity,quantityfree,rate1,mrp,amount,discount,discountper,taxtype,status)
VALUES (12,1,1,2,'AMX2511','2026-11-30',10,0,72.00,98.50,720.00,0,0,'GST 12%','E');
INSERT INTO replaceout(invno,pcode,invdate,total,prodwisediscount,prodwisetax,roundedoff,gross)
VALUES (15,101,'2026-12-04',720.00,0,86.40,-0.40,806.00);
INSERT INTO replaceoutdetail(invno,AutoInc,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discount,discountper,taxper)
VALUES (15,1,1,2,'AMX2603',10,0,72.00,98.50,720.00,0,0,'GST 12%');

-- Quotations Q1 (party 102): at position 1, 100 sanitizers at 175.00 = 17500.00, GST 5% 437.50 +
-- 437.50 -> 18375.00; at position 2, 500 paracetamol at 24.00 = 12000.00, GST 12% 720.00 +
-- 720.00 -> 13440.00. Q2 (party 101): 10 cough syrups at 84.00 = 840.00, 50.40 + 50.40 -> 940.80.
INSERT INTO quotation(invno,pcode,invdate,duedate,total,prodwisediscount,prodwisetax,roundedoff,gross)
VALUES ('Q1',102,'2026-12-01','2026-12-31',29500.00,0,2315.00,0,31815.00),('Q2',101,'2026-12-02',NULL,840.00,0,100.80,0.20,941.00);
INSERT INTO Quotationdetail(invno,AutoInc,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discount,discountper,taxper)
VALUES ('Q1',1,2,1,'PCM2611',500,0,24.00,35.00,12000.00,0,0,'GST 12%'),
       ('Q1',2,1,4,'HSN2609',100,0,175.00,250.00,17500.00,0,0,'GST 5%'),
       ('Q2',3,1,3,'CSY2605',10,0,84.00,115.00,840.00,0,0,'GST 12%');
INSERT INTO ProductDetailDescription(RecordType,invno,ProductPos,Description)
VALUES ('QUOTATION','Q1',1,'Supplied in cartons of 24'),('SALE','Q1',2,'Not for quotations');
)SQL";

// Each test builds its own fixture, so every test starts from a home whose company database holds
// the rows of kDocuments and the eight layout records registered below. Tests then drive the
// executable through h and read back four things: the exported or shown PDFs, the trace, the
// scratch table temp3, and the written-back document rows.
class ProductJobs : public ::testing::Test {
 protected:
  // The second argument of layout() picks the variety rows a routine reads by their ENTTYPE. PK/1
  // has OutDetailVariety rows under both 1201 and 1401, and the pack probe expects only the 1201
  // values (60, 40, 10). Likewise challan 5 expects UV1 500 from 2201, not 9 from 2401.
  ProductJobs() {
    h.db.exec(kDocuments);
    h.layout("PACK", 1201, "PackPreview.rpt");
    h.layout("SORDER", 1301, "SaleOrderPreview.rpt");
    h.layout("SAMPLE", 1401, "SamplePreview.rpt");
    h.layout("CHALLAN", 2201, "ChallanPreview.rpt");
    h.layout("PORDER", 2401, "CompanyOrderPreview.rpt");
    h.layout("RIN", 3401, "ReplaceInPreview.rpt");
    h.layout("ROUT", 3501, "ReplaceOutPreview.rpt");
    h.layout("QUOT", 31001, "QuotationPreview.rpt");
  }
  // The job's PDF export, as text; the page count in `pages`.
  std::string exported(const std::string& name, int* pages = nullptr) {
    // The export is looked for in the home folder itself, under the name the job derives from the
    // record and the number list.
    const std::string pdf = h.home.file(name);
    // A missing PDF adds a failure that lists every file name in the home folder, so a misnamed
    // export shows what was written instead. ADD_FAILURE does not stop the test, and the page
    // count and text are still read from the expected path.
    if (!std::filesystem::exists(pdf)) {
      std::string files;
      for (const auto& e : std::filesystem::directory_iterator(h.home.path()))
        files += e.path().filename().string() + " ";
      ADD_FAILURE() << name << " not written; the folder holds " << files;
    }
    // The page count is read only when the caller passes somewhere to put it.
    if (pages) *pages = PdfPages(pdf);
    KeepForReview(pdf, name);
    return PdfText(pdf);
  }
  // Runs `record` on `numbers` with a probe layout of `tables` tables showing table `table`'s
  // columns; the rows the data set gave.
  std::vector<std::vector<std::string>> probe(const std::string& record, const std::string& file,
                                              const std::string& numbers, int tables, int table,
                                              const std::vector<std::string>& columns) {
    // The probe layout overwrites the stock layout file registered for the record, so the print
    // below runs the record's own data routine but renders the chosen table's columns as rows.
    // `tables` must match the count of data sets the routine binds for the table numbers to line
    // up.
    WriteFile(h.home.file("reports/" + file), ProbeLayout(tables, table, columns));
    // Clearing the shown list first makes shown() report only the preview of this run.
    h.forgetShown();
    EXPECT_EQ(h.print(record, numbers, "PREVIEW"), 0);
    const std::vector<std::string> shown = h.shown();
    // A preview run is expected to show exactly one PDF. On any other count, the trace is attached
    // to the failure.
    EXPECT_EQ(shown.size(), 1u) << h.trace();
    // With nothing shown, an empty row set is returned, so the caller's size or equality checks
    // fail instead of indexing an absent file.
    return shown.empty() ? std::vector<std::vector<std::string>>{} : ProbeRows(PdfText(shown[0]));
  }
  ReportJobHome h;
};

using Rows = std::vector<std::vector<std::string>>;

// The fourth argument asks for two copies, so each of the two packs prints twice: 4 pages.
TEST_F(ProductJobs, PackCopiesEachPackWithItsLinesTaxesBalanceAndReturns) {
  ASSERT_EQ(h.print("PACK", "PK/1,PK/2", "PDF", "2"), 0);
  int pages = 0;
  const std::string text = exported("PACK_PK1_PK2.pdf", &pages);
  EXPECT_EQ(pages, 4);  // two packs, two copies each
  // The text is rejoined line by line so InOrder can look for each expected line in sequence
  // across the whole export.
  const std::string flat = [&] {
    std::string s;
    for (const std::string& l : Lines(text)) s += l + "\n";
    return s;
  }();
  // PK/1's footer works out as follows. Goods 4180.00 less discount 50.00 gives 4130.00 taxable.
  // Adding GST 495.60 (294.00 + 201.60) gives 4625.60, and rounding 0.40 gives net 4626.00. Each
  // GST account line carries the 4130.00 taxable and half the tax, 247.80 (147.00 + 100.80).
  EXPECT_TRUE(InOrder(flat, {
      "PACKING SLIP", "ORIGINAL FOR RECIPIENT", "Pack No. PK/1", "Aarogya Medical Stores",
      "District: Pune City Area: West Pune State: Maharashtra",
      "Representative: R. Kulkarni / S. Deshmukh / A. Patil / V. Joshi",
      "1 Paracetamol 500mg Tab 30049099 10x10 PCM2611 12/28 100 10 35.00 25.00 2.00 2450.00 12.00 294.00 2744.00",
      "2 Cough Syrup 100ml 30049011 1x100ml CSY2605 04/28 20 115.00 84.00 1680.00 12.00 201.60 1881.60",
      "Total 120 10 4130.00 495.60 4625.60", "Returns adjusted in this pack",
      "Amoxicillin 250mg Cap AMX2603 02/28 5 72.00 CGST 6% 360.00", "Total returns 360.00",
      "Rupees Four Thousand Six Hundred Twenty Six Only. Goods total 4180.00",
      "Less discount 50.00", "GST 495.60", "Rounding 0.40", "Net amount 4626.00",
      "Party balance 1250.50 Dr.", "CGST Payable 4130.00 247.80", "SGST Payable 4130.00 247.80",
      // the tax of the accounts; the taxable has no total (each account lists it whole)
      "Total 495.60", "DUPLICATE FOR TRANSPORTER", "Pack No. PK/1",
      "ORIGINAL FOR RECIPIENT", "Pack No. PK/2", "Godavari Chemists",
      "District: Nashik Area: North Maharashtra State: Maharashtra",
      "1 Hand Sanitizer 500ml 38089400 1x500ml HSN2609 08/29 10 250.00 180.00 1800.00 5.00 90.00 1890.00",
      "Rupees One Thousand Eight Hundred Ninety Only.", "Net amount 1890.00",
      "DUPLICATE FOR TRANSPORTER", "Pack No. PK/2"}));
  // Each printed pack counts once per run, whatever the copies; a Null counter counts from 0.
  EXPECT_EQ(h.count("select printcopy from pack where invno='PK/1'"), 1);
  // PK/2 starts with a Null counter and still reads 1 after one run, though it printed two copies.
  EXPECT_EQ(h.count("select printcopy from pack where invno='PK/2'"), 1);
  // The party balance shown on the pack is also left in the scratch row temp3 for party 101.
  EXPECT_EQ(h.count("select count(*) from temp3 where curbal='1250.50 Dr.' and pcode=101"), 1);
  // The composition texts are the calling application's: the report leaves them alone.
  EXPECT_EQ(h.db.conn().query("select compdetail from product where pno1=1").field(0).text(),
            "as stored");
}

// The fifth argument is the mail flag. With it, a mail PDF is written under OPERATION/MAILDOC,
// whatever the output word. The trace then holds no "printed" entry, yet the pack counter still
// rises.
TEST_F(ProductJobs, PackMailPdfIsMadeInsteadOfAnyOutput) {
  ASSERT_EQ(h.print("PACK", "PK/1,PK/2", "PRINTER", "1", "1"), 0);
  // The mail file name keeps the commas of the list and turns each "/" into "_": PK/1,PK/2 becomes
  // PK_1,PK_2. The export name in the previous test, PACK_PK1_PK2.pdf, drops the slash instead.
  const std::string mail = h.home.file("OPERATION/MAILDOC/PACK_PK_1,PK_2.pdf");
  ASSERT_TRUE(std::filesystem::exists(mail)) << h.trace();
  EXPECT_TRUE(InOrder(PdfText(mail), {"PK/1", "PK/2"}));
  EXPECT_EQ(h.count("select printcopy from pack where invno='PK/1'"), 1);
  EXPECT_EQ(h.trace().find("printed"), std::string::npos);
}

// PK/1 listed twice gives one summary row, and the unknown PK/9 gives the other, so temp3 holds 2
// rows.
TEST_F(ProductJobs, APackListedTwiceCountsOnceAndPrintsItsLinesOnceAnUnknownOneNothing) {
  ASSERT_EQ(h.print("PACK", "PK/1,PK/9,PK/1", "PDF"), 0);
  // Every listed document gets its summary row and raises its pack's counter, once.
  EXPECT_EQ(h.count("select count(*) from temp3"), 2);
  // Despite the duplicate in the list, the counter rises by one.
  EXPECT_EQ(h.count("select printcopy from pack where invno='PK/1'"), 1);
  // The unknown number names no party and no balance of an earlier number.
  EXPECT_EQ(h.count("select count(*) from temp3 where InvNo='PK/9' and pcode is null and "
                    "curbal is null"), 1);
  EXPECT_NE(h.trace().find("PackPreview: no document found for PK/9"), std::string::npos);
  std::string flat;
  for (const std::string& l : Lines(exported("PACK_PK1_PK9_PK1.pdf"))) flat += l + "\n";
  // The header comes once in its data set: each line once, the totals right.
  EXPECT_TRUE(InOrder(flat, {"Pack No. PK/1", "Total 120 10 4130.00 495.60 4625.60",
                             "Net amount 4626.00"}));
  // The second search starts one past the first hit, so npos means the paracetamol line appears
  // exactly once in the export.
  EXPECT_EQ(flat.find("Paracetamol 500mg Tab", flat.find("Paracetamol 500mg Tab") + 1),
            std::string::npos);
}

TEST_F(ProductJobs, PackLinesComeOnceWithTheirOwnVarietiesAndFirstPlanRow) {
  const Rows lines = probe("PACK", "PackPreview.rpt", "PK/1,PK/2", 10, 2,
                           {"invno", "recpos", "UV1", "UV2", "FUV1", "Taxpercent", "TaxPrintname",
                            "Taxaccountname", "Postingaccountname", "string3", "double1"});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (std::vector<std::string>{"PK/1", "1", "60", "40", "10", "6", "CGST 6%",
                                                "CGST Payable", "CGST Payable",
                                                "2450.00|QUZ|147.00|QUZ|6", "2450"}));
  EXPECT_EQ(lines[1][0] + "/" + lines[1][1], "PK/1/2");
  EXPECT_EQ(lines[1][2], "");  // a line without variety rows keeps its place, empty
  // For PK/2 the 5% plan halves to 2.5, and 1800.00 taxable gives 45.00 per half.
  EXPECT_EQ(lines[2][0] + "/" + lines[2][9], "PK/2/1800.00|QUZ|45.00|QUZ|2.5");
  // Table 10 carries the returns adjusted in the pack: PK/1's one line of 5 amoxicillin at 72.00,
  // which is 360.
  const Rows returns =
      probe("PACK", "PackPreview.rpt", "PK/1,PK/2", 10, 10, {"Creditno", "Pno1", "amount", "Taxpercent"});
  EXPECT_EQ(returns, (Rows{{"PK/1", "2", "360", "6"}}));
  // With PK/1 alone, table 8 of the pack layout yields no rows.
  const Rows sizes = probe("PACK", "PackPreview.rpt", "PK/1", 10, 8, {"recordof"});
  EXPECT_TRUE(sizes.empty());
}

// Each order takes its own page: 2 pages for 57 and 58.
TEST_F(ProductJobs, SaleOrdersShowEveryOrdersLinesSupplierAndSalesPerson) {
  ASSERT_EQ(h.print("SORDER", "57,58", "PDF"), 0);
  int pages = 0;
  std::string flat;
  for (const std::string& l : Lines(exported("SORDER_57_58.pdf", &pages))) flat += l + "\n";
  EXPECT_EQ(pages, 2);
  EXPECT_TRUE(InOrder(flat, {
      "SALE ORDER", "Order No. 57", "Sales person Rahul Pawar", "Supplier Cipla Ltd",
      "1 Paracetamol 500mg Tab 30049099 10x10 PCM2611 200 Strips 20 25.00 5000.00 600.00 5600.00",
      "2 Amoxicillin 250mg Cap 30041010 10x10 AMX2603 50 Strips 72.00 3600.00 432.00 4032.00",
      "Order value 9632.00", "Order No. 58",
      "1 Hand Sanitizer 500ml 38089400 1x500ml HSN2609 12 Bottles 180.00 2160.00 108.00 2268.00",
      "Order value 2268.00"}));
  // Order 58 names no factory: its supplier is a blank.
  EXPECT_EQ(h.db.conn().query("select string1 from temp3 where caseqty=58").field(0).text(), " ");
  // The mail PDF names the orders as the job lists them.
  ASSERT_EQ(h.print("SORDER", "57,58", "PREVIEW", "1", "1"), 0);
  // A preview with the mail flag writes the mail PDF under the SALEORDER prefix, with the list as
  // given, commas included.
  EXPECT_TRUE(std::filesystem::exists(h.home.file("OPERATION/MAILDOC/SALEORDER_57,58.pdf")));
}

TEST_F(ProductJobs, SaleOrderLinesOfSeveralOrdersWithTheirUnitsAndVarieties) {
  const Rows lines = probe("SORDER", "SaleOrderPreview.rpt", "57,58", 7, 2,
                           {"sno", "autoinc", "UV1", "subhead1", "string3", "double1"});
  EXPECT_EQ(lines, (Rows{{"57", "1", "150", "Strips", "5000.00|QUZ|300.00|QUZ|6", "5000"},
                         {"57", "2", "", "Strips", "3600.00|QUZ|216.00|QUZ|6", "3600"},
                         {"58", "3", "12", "Bottles", "2160.00|QUZ|54.00|QUZ|2.5", "2160"}}));
}

TEST_F(ProductJobs, OrderNumbersThatAreNoNumbersAreLeftOutAndTraced) {
  // The list mixes valid numbers with "5x", a number with a leading apostrophe, and one padded
  // with spaces.
  ASSERT_EQ(h.print("SORDER", "57,5x,'58, 58 ", "PDF"), 0);
  const std::string trace = h.trace();
  EXPECT_NE(trace.find("SaleOrderPreview: the document number \"5x\" is not a number"),
            std::string::npos);
  EXPECT_NE(trace.find("SaleOrderPreview: the document number \"'58\" is not a number"),
            std::string::npos);
  // 57 and " 58 " print; the export keeps the list as the job gave it.
  std::string flat;
  // The export name comes from the raw list. Commas and spaces become underscores and the
  // apostrophe is dropped, so "57,5x,'58, 58 " gives 57_5x_58__58_.
  for (const std::string& l : Lines(exported("SORDER_57_5x_58__58_.pdf"))) flat += l + "\n";
  EXPECT_TRUE(InOrder(flat, {"Order No. 57", "Order No. 58"}));
  // Only the two accepted numbers, 57 and the padded 58, leave summary rows.
  EXPECT_EQ(h.count("select count(*) from temp3"), 2);
}

// Party 101 shows Pune City on pack PK/1 but Nashik on sample S/1, the same place as the sample's
// headquarters line. Net 403.00 = 360.00 + 43.20 tax - 0.20 rounding.
TEST_F(ProductJobs, SampleShowsItsHeadquartersAndTheRepresentativesTables) {
  ASSERT_EQ(h.print("SAMPLE", "S/1,S/2", "PDF"), 0);
  std::string flat;
  for (const std::string& l : Lines(exported("SAMP_S1_S2.pdf"))) flat += l + "\n";
  EXPECT_TRUE(InOrder(flat, {
      "SAMPLE", "Sample No. S/1", "Aarogya Medical Stores",
      "District: Nashik Area: North Maharashtra State: Maharashtra", "Headquarters: Nashik",
      "1 Amoxicillin 250mg Cap 30041010 10x10 AMX2603 02/28 5 98.50 72.00 360.00 12.00 43.20 403.20",
      "Net amount 403.00", "Sample No. S/2", "Godavari Chemists", "Headquarters: Pune City",
      "1 Cough Syrup 100ml 30049011 1x100ml CSY2605 04/28 2 115.00 84.00 168.00 12.00 20.16 188.16",
      "Net amount 188.00"}));
  // Table 8 of the nine sample data sets lists the representatives, two rows for S/1.
  EXPECT_EQ(probe("SAMPLE", "SamplePreview.rpt", "S/1", 9, 8, {"msrname"}),
            (Rows{{"R. Kulkarni"}, {"M. Shinde"}}));
}

TEST_F(ProductJobs, ChallanLinesComeOnceThoughTheirPlanHasTwoRows) {
  ASSERT_EQ(h.print("CHALLAN", "5", "PDF"), 0);
  std::string flat;
  for (const std::string& l : Lines(exported("CHL_5.pdf"))) flat += l + "\n";
  EXPECT_TRUE(InOrder(flat, {
      "CHALLAN", "Supplier: Entry No. 5", "Cipla Ltd", "Challan No. DC-881",
      "1 Paracetamol 500mg Tab 30049099 10x10 PCM2611 12/28 500 50 35.00 22.00 11000.00 12.00 1320.00 12320.00",
      "2 Cough Syrup 100ml 30049011 1x100ml CSY2605 04/28 100 115.00 76.00 7600.00 12.00 912.00 8512.00",
      "Total 600 50 18600.00 2232.00 20832.00", "Rupees Twenty Thousand Eight Hundred Thirty Two Only.",
      "Bill amount 20832.00"}));
  // The probe returns one row per challan line, each with the first tax plan row (CGST 6%), not
  // one row per plan row. UV1 500 comes from the 2201 variety row.
  const Rows lines = probe("CHALLAN", "ChallanPreview.rpt", "5", 7, 2,
                           {"AutoInc", "UV1", "Taxpercent", "TaxPrintname"});
  EXPECT_EQ(lines, (Rows{{"1", "500", "6", "CGST 6%"}, {"2", "", "6", "CGST 6%"}}));
}

TEST_F(ProductJobs, CompanyOrdersPrintTheLinesOfEveryListedOrder) {
  // The mail flag is set, but no MAILDOC folder appears for a company order.
  ASSERT_EQ(h.print("PORDER", "7,8", "PDF", "1", "1"), 0);
  // No mail PDF: a company order prints by its output word.
  EXPECT_FALSE(std::filesystem::exists(h.home.file("OPERATION/MAILDOC")));
  std::string flat;
  // Company orders export under the SORDER prefix, the same prefix the sale orders use.
  for (const std::string& l : Lines(exported("SORDER_7_8.pdf"))) flat += l + "\n";
  EXPECT_TRUE(InOrder(flat, {
      "COMPANY ORDER", "Ordered from: Order No. 7", "Cipla Ltd", "Sales person Rahul Pawar",
      "1 Paracetamol 500mg Tab 30049099 10x10 PCM2611 1000 100 22.00 22000.00 2640.00 24640.00",
      "Order value 24640.00", "Order No. 8", "Peninsula Park, MUMBAI - 400013",
      "1 Hand Sanitizer 500ml 38089400 1x500ml HSN2609 50 160.00 8000.00 400.00 8400.00",
      "Order value 8400.00"}));
}

// Both replace records are asked for PRINTER with the mail flag, yet each run ends as one shown
// preview and no mail folder.
TEST_F(ProductJobs, ReplaceDocumentsAlwaysShowInThePreviewOnA4) {
  for (const auto& [record, number, title, line] :
       std::vector<std::tuple<std::string, std::string, std::string, std::string>>{
           {"RIN", "12", "REPLACEMENT RECEIVED",
            "1 Amoxicillin 250mg Cap 30041010 10x10 AMX2511 11/26 10 98.50 72.00 720.00 12.00 86.40 806.40"},
           {"ROUT", "15", "REPLACEMENT ISSUED",
            "1 Amoxicillin 250mg Cap 30041010 10x10 AMX2603 02/28 10 98.50 72.00 720.00 12.00 86.40 806.40"}}) {
    // Failures inside the loop are labelled with the record word.
    SCOPED_TRACE(record);
    // The shown list is cleared on each pass so the count of 1 belongs to this record's run.
    h.forgetShown();
    ASSERT_EQ(h.print(record, number, "PRINTER", "1", "1"), 0);
    const std::vector<std::string> shown = h.shown();
    ASSERT_EQ(shown.size(), 1u) << h.trace();
    KeepForReview(shown[0], record + ".pdf");
    std::string flat;
    for (const std::string& l : Lines(PdfText(shown[0]))) flat += l + "\n";
    // Net 806.00 = 720.00 + 86.40 tax - 0.40 rounding, spelled as Eight Hundred Six.
    EXPECT_TRUE(InOrder(flat, {title, "Aarogya Medical Stores", line, "Rupees Eight Hundred Six Only.",
                               "Net amount 806.00"}));
    EXPECT_FALSE(std::filesystem::exists(h.home.file("OPERATION/MAILDOC")));
  }
  // Checked after both runs: the replace-out number 15 leaves its summary row in temp3 under
  // caseqty.
  EXPECT_EQ(h.count("select count(*) from temp3 where caseqty=15"), 1);
}

// Q1's sanitizer line has AutoInc 2 but productPos 1, so it prints first. The description attached
// to position 1 under record type QUOTATION prints below it.
TEST_F(ProductJobs, QuotationLinesComeInPositionOrderWithTheirDescriptions) {
  ASSERT_EQ(h.print("QUOT", "Q1,Q2", "PDF"), 0);
  std::string flat;
  for (const std::string& l : Lines(exported("QUOT_Q1_Q2.pdf"))) flat += l + "\n";
  EXPECT_TRUE(InOrder(flat, {
      "QUOTATION", "Quoted to: Quotation No. Q1", "Godavari Chemists",
      "1 Hand Sanitizer 500ml 38089400 1x500ml HSN2609 08/29 100 250.00 175.00 17500.00 5.00 875.00 18375.00",
      "Supplied in cartons of",
      "2 Paracetamol 500mg Tab 30049099 10x10 PCM2611 12/28 500 35.00 24.00 12000.00 12.00 1440.00 13440.00",
      "Quoted amount 31815.00", "Quotation No. Q2", "Quoted amount 941.00"}));
  // The description filed under record type SALE for Q1 is not printed.
  EXPECT_EQ(flat.find("Not for quotations"), std::string::npos);
  // Preview with the mail flag writes QUOTATION_Q1,Q2.pdf, keeping the comma.
  ASSERT_EQ(h.print("QUOT", "Q1,Q2", "PREVIEW", "1", "1"), 0);
  EXPECT_TRUE(std::filesystem::exists(h.home.file("OPERATION/MAILDOC/QUOTATION_Q1,Q2.pdf")));
  // The output word MAILPDF without the job's mail flag makes nothing and shows nothing.
  h.forgetShown();
  // Q2 is run with output word MAILPDF and no mail flag.
  ASSERT_EQ(h.print("QUOT", "Q2", "MAILPDF"), 0);
  EXPECT_TRUE(h.shown().empty());
  EXPECT_FALSE(std::filesystem::exists(h.home.file("OPERATION/MAILDOC/QUOTATION_Q2.pdf")));
  // No export of Q2 may appear in the home folder, whether named with the quoted form or the
  // underscore form.
  for (const auto& e : std::filesystem::directory_iterator(h.home.path())) {
    const std::string name = e.path().filename().string();
    EXPECT_FALSE(name.rfind("QUOT-'Q2'", 0) == 0 || name.rfind("QUOT_Q2", 0) == 0) << name;
  }
}

TEST_F(ProductJobs, BadNumbersAndLayoutsAreTracedAndWriteNothingOutside) {
  // A number with an apostrophe is bound as it stands: no document, no failure.
  ASSERT_EQ(h.print("PACK", "PK/1' OR '1'='1", "PDF"), 0);
  EXPECT_NE(h.trace().find("PackPreview: no document found for PK/1' OR '1'='1"),
            std::string::npos);
  EXPECT_EQ(h.count("select printcopy from pack where invno='PK/1'"), 0);
  // A layout with more tables than the routine binds: the others stay empty, traced.
  WriteFile(h.home.file("reports/wide.rpt"), ProbeLayout(12, 1, {"invno"}));
  // The record word WIDE is new, but layout number 1401 runs the sample routine, so the export
  // takes the SAMP prefix, SAMP_S1.pdf.
  h.layout("WIDE", 1401, "wide.rpt");
  ASSERT_EQ(h.print("WIDE", "S/1", "PDF"), 0);
  EXPECT_NE(h.trace().find("SamplePreview: table 10 (t10) of the report has no data set and stays empty"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(h.home.file("SAMP_S1.pdf")));
  // A report file named above the report folder is refused: no PDF, exit status 3.
  std::filesystem::create_directories(h.home.file("outside"));
  std::filesystem::copy_file(h.home.file("reports/SamplePreview.rpt"), h.home.file("outside/up.rpt"));
  // The layout path climbs out of the report folder with a backslash-separated "..".
  h.layout("UP", 1401, "..\\outside\\up.rpt");
  // Clearing the trace first makes the search below see only this run's entries.
  h.forgetTrace();
  // A refused report file ends the job with exit status 3, and no export for S/2 is written.
  ASSERT_EQ(h.print("UP", "S/2", "PDF"), 3);
  EXPECT_NE(h.trace().find("names a folder above the report folder"), std::string::npos) << h.trace();
  EXPECT_FALSE(std::filesystem::exists(h.home.file("SAMP_S2.pdf")));
}

}  // namespace product_report_jobs_test
}  // namespace qz::test
