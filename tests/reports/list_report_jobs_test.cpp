// The simple and list reports end to end through the executable: the van loading lists, the day
// book and the custom report from statements of the command line, barcode labels (decoded back
// from the rendered page) and the grid list, the size-wise sale with its size link, the manual
// journal, bill collections, commissions and claims; read back from their PDFs.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report/tools.h"
#include "report_job_fixture.h"
#include "support/print_system.h"
#include "support/skip.h"

namespace qz::test {
namespace list_report_jobs_test {

// Three sale invoices. In December: S-1 (party 101) 40 paracetamol + 4 free (1000.00) and 10 cough
// syrups + 1 free (840.00); S-2 (party 102) 60 paracetamol + 6 free (1500.00) and 10 sanitizers
// (1800.00). S-3 of November is outside the loading period.
constexpr const char* kSales = R"SQL(
INSERT INTO sale(invno,pcode,invdate,type,total,prodwisediscount,prodwisetax,roundedoff,gross,transport)
VALUES ('S-1',101,'2026-12-10','SALE',1840.00,0,220.80,0.20,2061.00,'By hand'),
       ('S-2',102,'2026-12-11','SALE',3300.00,0,270.00,0,3570.00,NULL),
       ('S-3',101,'2026-11-20','SALE',99.00,0,0,0,99.00,NULL);
INSERT INTO saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discount,taxper,tax,netamount,expdate)
VALUES ('S-1',1,1,1,'PCM2611',40,4,25.00,35.00,1000.00,0,'GST 12%',120.00,1120.00,'2028-12-31'),
       ('S-1',2,2,3,'CSY2605',10,1,84.00,115.00,840.00,0,'GST 12%',100.80,940.80,'2028-04-30'),
       ('S-2',1,1,1,'PCM2611',60,6,25.00,35.00,1500.00,0,'GST 5%',75.00,1575.00,'2028-12-31'),
       ('S-2',2,2,4,'HSN2609',10,0,180.00,250.00,1800.00,0,'GST 5%',90.00,1890.00,'2029-08-31'),
       ('S-3',1,1,1,'PCM2611',999,0,0.10,35.00,99.00,0,'GST 12%',0,99.00,'2028-12-31');
)SQL";


class ListJobs : public ::testing::Test {
 protected:
  ListJobs() { h.db.exec(kSales); }
  // The one preview the last job showed, as text lines joined by line feeds.
  std::string shownText(const std::string& keepAs = "") {
    const std::vector<std::string> shown = h.shown();
    EXPECT_EQ(shown.size(), 1u) << h.trace();
    if (shown.empty()) return "";
    if (!keepAs.empty()) KeepForReview(shown[0], keepAs);
    std::string flat;
    for (const std::string& l : Lines(PdfText(shown[0]))) flat += l + "\n";
    return flat;
  }
  ReportJobHome h;
};

TEST_F(ListJobs, VanLoadingSheetSumsEachProductOfThePeriod) {
  ASSERT_EQ(h.preview({"CUST_PREVIEW", "VANLOADQ", kDecemberLoadingList, "VanLoadQtyPreview.rpt",
                       "01/12/2026", "31/12/2026", ""}),
            0);
  const std::string text = shownText("VanLoadQtyPreview.pdf");
  EXPECT_TRUE(InOrder(text, {"SHREE GANESH PHARMA DISTRIBUTORS",
                             "Van Loading Report From 01/12/26 To 31/12/26",
                             "Product Pack Qty Free Total units",
                             "Paracetamol 500mg Tab 10x10 100 10 110",
                             "Cough Syrup 100ml 1x100ml 10 1 11",
                             "Hand Sanitizer 500ml 1x500ml 10 0 10", "Total 120 11 131",
                             "Lines loaded: 4"}));
  EXPECT_EQ(text.find("999"), std::string::npos);
  EXPECT_NE(h.trace().find("Preview \"Print Preview\""), std::string::npos);
}

TEST_F(ListJobs, VanLoadingListAddsValuesAndTheInvoicesOnTheVan) {
  ASSERT_EQ(h.preview({"CUST_PREVIEW", "VANLOAD", kDecemberLoadingList, "VanLoadPreview.rpt",
                       "01/12/2026", "31/12/2026", ""}),
            0);
  const std::string text = shownText("VanLoadPreview.pdf");
  EXPECT_TRUE(InOrder(text, {"Van Loading Report From 01/12/26 To 31/12/26",
                             "Paracetamol 500mg Tab 10x10 100 10 110 2500.00",
                             "Cough Syrup 100ml 1x100ml 10 1 11 840.00",
                             "Hand Sanitizer 500ml 1x500ml 10 0 10 1800.00",
                             "Total 120 11 131 5140.00", "Invoices on the van",
                             "S-1 10/12/2026 Aarogya Medical Stores 1840.00",
                             "S-2 11/12/2026 Godavari Chemists 3300.00"}));
  // The window keeps its own caption.
  EXPECT_NE(h.trace().find("Preview \"Print (Preview)\""), std::string::npos);
}

// A layout whose main report and subreport each print their ninth table.
constexpr const char* kNinthTables = R"(<report format="quzprtwn-layout" version="1">
  <table name="t1"/><table name="t2"/><table name="t3"/><table name="t4"/><table name="t5"/>
  <table name="t6"/><table name="t7"/><table name="t8"/><table name="t9"/>
  <rows table="9"/>
  <section kind="details" height="300">
    <text left="0" top="0" width="3000" height="300">main {t9.m}</text>
    <subreport left="3000" top="0" width="3000" height="300" subreport="s"/>
  </section>
  <subreport name="s">
    <table name="t1"/><table name="t2"/><table name="t3"/><table name="t4"/><table name="t5"/>
    <table name="t6"/><table name="t7"/><table name="t8"/><table name="t9"/>
    <rows table="9"/>
    <section kind="details" height="300"><text left="0" top="0" width="3000" height="300">sub {t9.m}</text></section>
  </subreport>
</report>)";

TEST_F(ListJobs, VanLoadingSubreportsTakeTheNinthOrTenthDataSet) {
  WriteFile(h.home.file("reports/nine.rpt"), kNinthTables);
  std::string ten;
  for (int i = 1; i <= 10; ++i) ten += (i > 1 ? "::" : "") + ("select 'set" + std::to_string(i) + "' as m");
  struct Case {
    const char* kind;
    std::string list;
    const char* sub;
  };
  const std::string nine = ten.substr(0, ten.rfind("::"));
  for (const Case& c : {Case{"VANLOADQ", ten, "sub set9"}, Case{"VANLOAD", ten, "sub set10"},
                        Case{"VANLOAD", nine, "sub \n"}}) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.list.size()));
    h.forgetShown();
    h.forgetTrace();
    ASSERT_EQ(h.preview({"CUST_PREVIEW", c.kind, c.list, "nine.rpt", "01/12/2026", "31/12/2026", ""}), 0);
    const std::string text = shownText() + "\n";
    EXPECT_NE(text.find("main set9"), std::string::npos) << text;
    if (std::string(c.sub) == "sub \n")
      EXPECT_NE(h.trace().find("VanLoadPreview: table 9 (t9) of subreport s has no data set"),
                std::string::npos);
    else
      EXPECT_NE(text.find(c.sub), std::string::npos) << text;
  }
  // A list ending in "::" has an empty last statement: its data set stays closed, traced.
  h.forgetShown();
  ASSERT_EQ(h.preview({"CUST_PREVIEW", "VANLOADQ", "select 'x' as m::", "nine.rpt", "01/12/2026",
                       "31/12/2026", ""}), 0);
  EXPECT_NE(h.trace().find("VanLoadQtyPreview: data set 2 could not be opened."), std::string::npos);
}

TEST_F(ListJobs, DayBookShowsItsFileNameFirstThenTheListAndTemp1) {
  h.db.exec("INSERT INTO temp1(dinteger1,dstring,dstring1) VALUES (1,'Opening cash','5000.00'),"
            "(2,'Cash sale S-1','2061.00');");
  // The layout the job names is not one of ours: the stock day book is used.
  WriteFile(h.home.file("reports/Report_Rpt/daybook.rpt"), "a layout of another report engine");
  ASSERT_EQ(h.preview({"CUST_PREVIEW", "DAYBOOK",
                       "select invno, invdate, gross from sale where invdate between '2026-12-01' "
                       "and '2026-12-31'",
                       "daybook.rpt", "01/12/2026", "31/12/2026", ""}),
            0);
  const std::string trace = h.trace();
  const size_t box = trace.find("MsgBox \"\": daybook.rpt");
  ASSERT_NE(box, std::string::npos) << trace;
  EXPECT_LT(box, trace.find("ZR_DayBookPrint: Report_Rpt\\daybook.rpt is not a layout of this system"));
  const std::string text = shownText("ZR_DayBookPrint.pdf");
  EXPECT_TRUE(InOrder(text, {"Day Book From : 01/12/2026 To 31/12/2026", "invno invdate gross",
                             "S-1 10/12/2026 2061.00", "S-2 11/12/2026 3570.00",
                             "Entries of the period", "dinteger1 dstring dstring1",
                             "1 Opening cash 5000.00", "2 Cash sale S-1 2061.00"}));
}

TEST_F(ListJobs, CustomReportShowsTheStatementsColumnsUnderItsTitle) {
  std::filesystem::copy_file(h.home.file("reports/ZR_ShowCustomPreview.rpt"),
                             h.home.file("reports/Report_Rpt/parties.rpt"));
  const std::string list = "select pname, city, dropening from party where accounttype=1";
  for (const auto& [title, shownTitle] : std::vector<std::pair<std::string, std::string>>{
           {"Customers", "Customers"}, {"", "01/12/2026 To 31/12/2026"}}) {
    h.forgetShown();
    ASSERT_EQ(h.preview({"CUST_PREVIEW", "REPORT", list, "parties.rpt", "01/12/2026",
                         "31/12/2026", title}), 0);
    EXPECT_TRUE(InOrder(shownText("ZR_ShowCustomPreview.pdf"),
                        {shownTitle, "pname city dropening", "Aarogya Medical Stores PUNE 1250.50",
                         "Godavari Chemists NASHIK 0.00"}));
  }
}

TEST_F(ListJobs, BarcodeLabelsCarryACode128AScannerReadsBack) {
  h.db.exec(
      "INSERT INTO temp333(id,pno1,pname,batchno,mrp,rate,expdate,barcode,copies) VALUES "
      "(1,1,'Paracetamol 500mg Tab','PCM2611',35,25,'2028-12-31','8901234500017',1),"
      "(2,4,'Hand Sanitizer 500ml','HSN2609',250,180,'2029-08-31','HS500-2609',1),"
      // 44 characters: 519 modules, too many for the label's box of 4200 twips at two dots of a
      // 203-dpi printer a bar (7364 twips needed); the symbol takes the label's width instead.
      "(3,3,'Cough Syrup 100ml','CSY2605',115,84,'2028-04-30',"
      "'8901234500017PCM2611EXP202812MRP000035BATCH1',1);");
  ASSERT_EQ(h.preview({"BARC_PREVIEW", "labels.rpt", "BarcodePreview.rpt"}), 0);
  const std::vector<std::string> shown = h.shown();
  ASSERT_EQ(shown.size(), 1u) << h.trace();
  KeepForReview(shown[0], "BarcodePreview.pdf");
  EXPECT_TRUE(InOrder(PdfText(shown[0]), {"Paracetamol 500mg Tab", "PCM2611", "12/28", "35.00",
                                          "8901234500017", "Hand Sanitizer 500ml", "HS500-2609"}));
  // The page rendered at 200 dots per inch, read by a bar-code scanner program.
  if (!report::Have("zbarimg") || !report::Have("pdftoppm"))
    QZ_SKIP_UNLESS_CI("zbarimg (Debian zbar-tools) and pdftoppm (Debian poppler-utils) are needed");
  const std::string png = h.home.file("labels");
  ASSERT_EQ(std::system(("pdftoppm -r 200 -png -f 1 -l 1 '" + shown[0] + "' '" + png + "'").c_str()), 0);
  const std::string decoded = CommandOutput("zbarimg --quiet --raw '" + png + "-1.png' 2>/dev/null");
  EXPECT_NE(decoded.find("8901234500017"), std::string::npos) << decoded;
  EXPECT_NE(decoded.find("HS500-2609"), std::string::npos) << decoded;
  EXPECT_NE(decoded.find("8901234500017PCM2611EXP202812MRP000035BATCH1"), std::string::npos)
      << decoded;
  EXPECT_EQ(h.trace().find("Report bar code"), std::string::npos) << h.trace();
  // Field 1 alone names the file; it does not exist, so nothing is shown and the run says why.
  h.forgetShown();
  ASSERT_EQ(h.preview({"BARC_PREVIEW", "labels.rpt", ""}), 0);
  EXPECT_TRUE(h.shown().empty());
  EXPECT_NE(h.trace().find("BarcodePreview error."), std::string::npos);
}

TEST_F(ListJobs, GridListAsksForThePrinterThenShowsItsRowsUnderTheTitle) {
  h.db.exec(
      "INSERT INTO GridData(id,col1,col2,col3,num1,num2) VALUES "
      "(1,'Aarogya Medical Stores','PUNE','Pune City',1250.5,30),"
      "(2,'Godavari Chemists','NASHIK','Nashik',0,21);");
  ASSERT_EQ(h.preview({"GRID_PREVIEW", "GridPreview.rpt", "Outstanding by party"}), 0);
  const std::string trace = h.trace();
  const size_t setup = trace.find("Printer set-up (");
  ASSERT_NE(setup, std::string::npos) << trace;
  EXPECT_LT(setup, trace.find("Preview \"Print (Preview)\""));
  EXPECT_TRUE(InOrder(shownText("GridPreview.pdf"),
                      {"SHREE GANESH PHARMA DISTRIBUTORS", "Outstanding by party",
                       "col1 col2 col3 col4 col5 num1 num2 num3",
                       "Aarogya Medical Stores PUNE Pune City 1250.50 30.00",
                       "Godavari Chemists NASHIK Nashik 0.00 21.00"}));
}

// S-9 has two paracetamol lines (positions 1 and 3) and a cough syrup line (position 2); in the
// order product, batch, position they stand 1, 3, 2. Its size rows: one for paracetamol, one for
// the syrup. Each takes the position of its own product's line: 1 and 2. Every line is under
// GST 12 % within Maharashtra (27): CGST and SGST 6 % each of 300.00 (18.00), 420.00 (25.20) and
// 620.00 (37.20); taxable 1340.00, CGST and SGST 80.40 each, 1500.80 with the goods.
constexpr const char* kSizeSale = R"SQL(
INSERT INTO sale(invno,pcode,invdate,type,total,prodwisediscount,prodwisetax,roundedoff,gross,PLACEOFSUPPLY,STATECODE)
VALUES ('S-9',101,'2026-12-12','SALE',1340.00,0,160.80,0.20,1501.00,'Maharashtra','27');
INSERT INTO saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,amount,taxper,tax,netamount,expdate)
VALUES ('S-9',1,1,1,'PCM2611',12,0,25.00,300.00,'GST 12%',36.00,336.00,'2028-12-31'),
       ('S-9',2,2,3,'CSY2605',5,0,84.00,420.00,'GST 12%',50.40,470.40,'2028-04-30'),
       ('S-9',3,3,1,'PCM2611',24.8,0,25.00,620.00,'GST 12%',74.40,694.40,'2028-12-31');
INSERT INTO Sizedata(recordof,rno,Pno1,Batchno,Autono,RecPos,s1,s2,s3)
VALUES ('SALE','S-9',1,'PCM2611',1,0,4,4,4),('SALE','S-9',3,'CSY2605',2,0,2,3,0),
       ('SALE','S-1',1,'PCM2611',3,77,1,1,1);
)SQL";

TEST_F(ListJobs, SizeSaleLinksEachSizeRowToALineOfItsOwnProduct) {
  h.db.exec(kSizeSale);
  h.layout("SIZES", 11011, "SizeSalePreview.rpt");
  ASSERT_EQ(h.print("SIZES", "S-9", "PRINTER", "3"), 0);
  EXPECT_EQ(h.count("select RecPos from Sizedata where rno='S-9' and Autono=1"), 1);
  EXPECT_EQ(h.count("select RecPos from Sizedata where rno='S-9' and Autono=2"), 2);
  EXPECT_EQ(h.count("select RecPos from Sizedata where rno='S-1'"), 77);
  // The copies come from the input box (none typed: one copy), whatever the job asked.
  EXPECT_NE(h.trace().find("InputBox \"\": Enter No. Duplicate Copy"), std::string::npos);
  const std::string text = shownText("SizeSalePreview.pdf");
  // A tax invoice: each line with its HSN, taxable value, rates and tax, and the totals of each.
  EXPECT_TRUE(InOrder(text, {"SHREE GANESH PHARMA DISTRIBUTORS", "TAX INVOICE (SIZES)", "ORIGINAL FOR RECIPIENT",
                             "State: Maharashtra State Code: 27", "Invoice No. S-9", "Aarogya Medical Stores",
                             "State: Maharashtra State Code: 27", "Place of supply Maharashtra (27)",
                             "1 Paracetamol 500mg Tab 30049099 PCM2611 12/28 4 4 4 12 25.00 300.00 6.00 18.00 6.00 18.00 336.00",
                             "2 Cough Syrup 100ml 30049011 CSY2605 04/28 2 3 0 5 84.00 420.00 6.00 25.20 6.00 25.20 470.40",
                             "3 Paracetamol 500mg Tab 30049099 PCM2611 12/28 24.8 25.00 620.00 6.00 37.20 6.00 37.20 694.40",
                             "Total 41.8 1340.00 80.40 80.40 1500.80", "Net amount 1501.00"}))
      << text;
  EXPECT_EQ(text.find("DUPLICATE"), std::string::npos);
  // A list names no invoice: nothing is linked and the report is empty of lines.
  h.forgetShown();
  ASSERT_EQ(h.print("SIZES", "S-9,S-1", "PREVIEW"), 0);
  EXPECT_NE(h.trace().find("SizeSalePreview: no document found for S-9,S-1"), std::string::npos);
  // Size rows that cannot be read end the link at once; the invoice is shown all the same.
  h.db.exec("DROP TABLE Sizedata;");
  h.forgetShown();
  ASSERT_EQ(h.print("SIZES", "S-9", "PREVIEW"), 0);
  EXPECT_NE(h.trace().find("SizeSalePreview: the size rows were not linked to the lines."),
            std::string::npos);
  EXPECT_TRUE(InOrder(shownText(), {"Invoice No. S-9", "1 Paracetamol 500mg Tab 30049099 PCM2611 12/28 12"}));
}

// S-11 to Godavari Chemists, supplied to Karnataka (29): 10 hand sanitizers at 180.00 under IGST
// 18 %: 1800.00 taxable, IGST 324.00, 2124.00 with the goods; no CGST or SGST.
constexpr const char* kInterstateSizeSale = R"SQL(
INSERT INTO sale(invno,pcode,invdate,type,total,prodwisediscount,prodwisetax,roundedoff,gross,PLACEOFSUPPLY,STATECODE)
VALUES ('S-11',102,'2026-12-14','SALE',1800.00,0,324.00,0,2124.00,'Karnataka','29');
INSERT INTO saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,amount,taxper,tax,netamount,expdate)
VALUES ('S-11',1,1,4,'HSN2609',10,0,180.00,1800.00,'IGST 18%',324.00,2124.00,'2029-08-31');
)SQL";

TEST_F(ListJobs, SizeSaleToAnotherStateShowsItsIntegratedTax) {
  h.db.exec(kInterstateSizeSale);
  h.layout("SIZES", 11011, "SizeSalePreview.rpt");
  ASSERT_EQ(h.print("SIZES", "S-11", "PREVIEW"), 0);
  const std::string text = shownText("SizeSaleInterstate.pdf");
  EXPECT_TRUE(InOrder(text, {"Invoice No. S-11", "Godavari Chemists", "Place of supply Karnataka (29)",
                             "1 Hand Sanitizer 500ml 38089400 HSN2609 08/29 10 180.00 1800.00 18.00 324.00 2124.00\n",
                             "Total 10 1800.00 324.00 2124.00\n", "Net amount 2124.00"}))
      << text;
}

// Journal MJ/12: cash paid for an advance of 1000.00 on paracetamol with GST 12% (CGST 60.00 and
// SGST 60.00): party 101 debited 1120.00, the tax accounts and the supplier credited.
constexpr const char* kJournal = R"SQL(
INSERT INTO StateMaster(StateCode,StateName) VALUES ('27','Maharashtra');
INSERT INTO Mjournal(mno,mdate,autoinc,ProductCode,StateOfSupply,narration)
VALUES ('MJ/12','2026-12-09',1,1,'27','Advance against order 57');
INSERT INTO mJOURNALdetail(mno,pcode,acctype,dramount,cramount)
VALUES ('MJ/12',101,'Dr',1120.00,0),('MJ/12',201,'Cr',0,60.00),('MJ/12',202,'Cr',0,60.00),
       ('MJ/12',301,'Cr',0,1000.00);
INSERT INTO advancetax(mno,invtype,AccountNo,OnAmount,TaxAmount,TaxPercent)
VALUES ('MJ/12','MJRL',201,1000.00,60.00,6),('MJ/12','MJRL',202,1000.00,60.00,6);
)SQL";

TEST_F(ListJobs, ManualJournalShowsItsLinesAndAdvanceTaxAndPrintsOnlyThroughTheDialog) {
  h.db.exec(kJournal);
  h.layout("MJRL", 5301, "MJournalPreview.rpt");
  // The number with blanks around it still finds the journal and its advance tax.
  ASSERT_EQ(h.print("MJRL", " MJ/12 ", "PREVIEW"), 0);
  EXPECT_TRUE(InOrder(shownText("MJournalPreview.pdf"),
                      {"JOURNAL VOUCHER", "Journal No.: MJ/12", "Date: 09/12/2026",
                       "Aarogya Medical Stores Dr 1120.00", "CGST Payable Cr 60.00",
                       "SGST Payable Cr 60.00", "Cipla Ltd Cr 1000.00", "Total 1120.00 1120.00",
                       "Narration: Advance against order 57",
                       "Product: Paracetamol 500mg Tab HSN: 30049099 Supply: Maharashtra (27)",
                       "Taxable amount: 1000.00", "CGST 6%: 60.00 SGST 6%: 60.00"}));
  // Every other output word prints, through the print dialog (unattended: accepted as it
  // stands, the default queue): nothing is exported or opened.
  QZ_PRINT_SYSTEM(cups);
  for (const char* word : {"PDF", "MS-EXCEL", "MAILPDF"}) {
    h.forgetTrace();
    const int before = cups->lastJob();
    ASSERT_EQ(h.print("MJRL", "MJ/12", word), 0) << h.trace();
    const std::string trace = h.trace();
    EXPECT_TRUE(InOrder(trace, {"Print dialog -> accepted with default options",
                                "taken by the print system on \"keep\""}))
        << word << trace;
    EXPECT_EQ(trace.find("OutputReport"), std::string::npos);
    EXPECT_EQ(trace.find("Open file"), std::string::npos);
    const auto jobs = cups->jobsAfter(before);
    ASSERT_EQ(jobs.size(), 1u) << word;
    EXPECT_TRUE(InOrder(PdfText(jobs[0].document), {"JOURNAL VOUCHER", "Journal No.: MJ/12"}))
        << word;
  }

  for (const auto& e : std::filesystem::directory_iterator(h.home.path()))
    EXPECT_NE(e.path().extension(), ".pdf") << e.path();
}

TEST_F(ListJobs, ManualJournalOrientationFollowsItsOwnRule) {
  h.db.exec(kJournal);
  struct Case {
    const char* record;
    const char* pheadertype;
    bool landscape;
  };
  for (const Case& c : {Case{"MJ0", "0", false}, Case{"MJ1", "1", true}, Case{"MJ2", "2", true},
                        Case{"MJM", "-1", false}}) {
    SCOPED_TRACE(c.record);
    h.layout(c.record, 5301, "MJournalPreview.rpt", std::string("pheadertype=") + c.pheadertype);
    h.forgetShown();
    ASSERT_EQ(h.print(c.record, "MJ/12", "PREVIEW"), 0);
    ASSERT_EQ(h.shown().size(), 1u);
    const std::string size = PdfPageSize(h.shown()[0]);
    EXPECT_NE(size.find(c.landscape ? "842 x 595" : "595 x 842"), std::string::npos) << size;
  }
}

TEST_F(ListJobs, BillCollectionsCommissionsAndClaims) {
  h.db.exec(kCollections);
  h.layout("COLL", 1801, "BillCollectionPreview.rpt");
  h.layout("COMM", 6101, "CommissionPreview.rpt");
  h.layout("CLAIM", 6201, "ClaimPreview.rpt");
  // Two collections in one report, exported as a PDF under the list as the job gave it.
  ASSERT_EQ(h.print("COLL", "101,102", "PDF"), 0);
  const std::string coll = h.home.file("BILLCOLLECTION_101_102.pdf");
  ASSERT_TRUE(std::filesystem::exists(coll)) << h.trace();
  KeepForReview(coll, "BillCollectionPreview.pdf");
  EXPECT_EQ(PdfPages(coll), 2);
  std::string flat;
  for (const std::string& l : Lines(PdfText(coll))) flat += l + "\n";
  EXPECT_TRUE(InOrder(flat, {"BILL COLLECTION No. 101",
                             "Aarogya Medical Stores Pune City Rahul Pawar Rahul Pawar Cash 2061.00 20.00",
                             "Godavari Chemists Nashik Rahul Pawar Rahul Pawar DD 3570.00",
                             "Total 5631.00 20.00", "Cash collected 2041.00", "By demand draft 3570.00",
                             "Total collected 5611.00",
                             // a cheque is collected by neither cash nor draft: its own line
                             "BILL COLLECTION No. 102", "Total 750.00 0.00", "Cash collected 500.00",
                             "By demand draft 0.00", "By other modes 250.00", "Total collected 750.00"}));
  EXPECT_EQ(Count(flat, "By other modes"), 1u);
  EXPECT_EQ(flat.find("999.00"), std::string::npos);
  // The spreadsheet export keeps the comma of the list in its name.
  ASSERT_EQ(h.print("COLL", "101,102", "MS-EXCEL"), 0);
  EXPECT_TRUE(std::filesystem::exists(h.home.file("BILLCOLLECTION-101,102.xls")));

  ASSERT_EQ(h.print("COMM", "5", "PDF", "2"), 0);
  const std::string comm = h.home.file("COMMISSION_5.pdf");
  KeepForReview(comm, "CommissionPreview.pdf");
  EXPECT_EQ(PdfPages(comm), 2);
  flat.clear();
  for (const std::string& l : Lines(PdfText(comm))) flat += l + "\n";
  EXPECT_TRUE(InOrder(flat, {"COMMISSION ORIGINAL FOR RECIPIENT", "Commission No. 5 to Rahul Pawar",
                             "For 01/12/2026 to 31/12/2026", "TABLETS 2500.00 2.00 50.00",
                             "SYRUPS 840.00 2.50 21.00", "Total 3340.00 71.00",
                             "Rupees Seventy One Only.", "DUPLICATE FOR TRANSPORTER"}));

  ASSERT_EQ(h.print("CLAIM", "9", "PREVIEW"), 0);
  EXPECT_TRUE(InOrder(shownText("ClaimPreview.pdf"),
                      {"CLAIM", "Claim on Cipla Ltd", "Claim No. 9 Date: 15/12/2026",
                       "Amoxicillin 250mg Cap AMX2511 11/26 10 72.00 720.00 Expired",
                       "Total 10 720.00", "Rupees Seven Hundred Twenty Only.", "Expired in stock"}));

  // A list that is not numbers: the items that are not are left out, traced.
  h.forgetTrace();
  ASSERT_EQ(h.print("COLL", "101) or (1=1", "PDF"), 0);
  EXPECT_NE(h.trace().find("BillCollectionPreview: the document number \"101) or (1=1\" is not a number"),
            std::string::npos);
}

}  // namespace list_report_jobs_test
}  // namespace qz::test
