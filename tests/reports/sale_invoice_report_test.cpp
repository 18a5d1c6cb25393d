// The data sets of the sale invoice reports on a small company database, and whole jobs: the
// executable printing invoices to PDF (read back with pdftotext), the mail PDF, the "QUZR" mode
// and its transfer-out, copies, bad numbers and layouts that lack or add tables.
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

#include "app/routines.h"
#include "base/convert.h"
#include "base/text.h"
#include "report/report.h"
#include "reports/sale_invoice_report.h"
#include "in_process_job.h"
#include "invoice_job_home.h"
#include "pdf_text.h"
#include "sale_invoice_gst_fixture.h"
#include "support/fixture.h"

namespace qz::reports {
namespace sale_invoice_report_test {

class InvoiceJobs : public ::testing::Test {
 protected:
  InvoiceJobs() : db(home.path()) { test::PrepareInvoiceHome(home, db); }
  db::Connection& conn() { return db.conn(); }
  long count(const std::string& sql) { return static_cast<long>(conn().query(sql).field(0).numberOr(-1)); }

  // Runs the executable on a Windows-printing job; returns its exit status.
  int run(const std::string& record, const std::string& numbers, const std::string& device,
          const std::string& copies = "1", const std::string& forMail = "0",
          const std::string& pdfName = "", const std::string& pdfLocation = "") {
    const std::vector<std::string> items = {"PRINT",   record,  numbers, "0",
                                            "",        copies,  device,  "",
                                            "",        "ADMIN", db.connectionString(), "",
                                            "",        forMail, pdfName, pdfLocation};
    // The job's scratch rows stay in the company file, where count() reads them afterwards.
    return test::RunInvoiceJob(home.path(), items,
                               {"QUZPRTWN_NOW=2026-12-12 10:00:00", "PATH=/usr/bin:/bin",
                                "QUZPRTWN_SCRATCH_IN_FILE=1"});
  }
  // The text of a PDF, pages separated by form feeds.
  static std::string pdfText(const std::string& file) { return test::PdfText(file); }
  std::string trace() { return test::ReadFile(home.file("quzprtwn_trace.txt")); }
  static ::testing::AssertionResult InOrder(const std::string& text,
                                            const std::vector<std::string>& parts) {
    return test::InOrder(text, parts);
  }
  static std::string Squeezed(const std::string& text) { return test::gst::Squeezed(text); }
  // A job context for calling the routines in this process, the home folder as current folder.
  struct InProcess : test::InProcessJob {
    explicit InProcess(InvoiceJobs& t) : InProcessJob(t.home, t.db) {}
    void sale(Value& recno, int32_t kind, int16_t copies) {
      app::PageValues page;
      page.kind = kind;
      int16_t order = 0, balance = 0, forMail = 0;
      bool adjustments = true, totals = true;
      std::string name, location;
      app::VY_SaleInvoicePreview(job, Value("VY_SaleInvoicePreview.rpt"), recno, Value("SALE"),
                                 Value("sale"), Value("saledetail"), page, copies, order, balance,
                                 adjustments, totals, forMail, name, location);
    }
  };
  test::TempHome home;
  test::CompanyDb db;
};

// --------------------------------------------------------------------------------------------
// Data sets.

TEST_F(InvoiceJobs, DataSetsOpenUnderEverySwitchCombination) {
  struct Case {
    bool batch, otherInfo, mfg;
    int productOrder;
    long salesPerson;
  };
  db.exec("insert into SaleOtherInfo(invno,invtype,txtField1) values ('S-0001','SALE','note');");
  for (const Case& c : std::vector<Case>{{false, false, false, 0, 0},
                                         {true, false, false, 1, 2},
                                         {false, true, false, 0, 2},
                                         {true, true, true, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.batch << c.otherInfo << c.mfg << c.productOrder
                                    << c.salesPerson);
    StepLog log;
    SaleSwitches sw;
    sw.batchSize = c.batch;
    sw.otherInfo = c.otherInfo;
    sw.mfg = c.mfg;
    sw.salesPerson = c.salesPerson;
    conn().execute("delete from temp3");
    FillSaleSummaryRows(conn(), {"S-0001", "S-0002"}, SummaryFlags{0, false, false, c.batch}, log);
    Sql literals = CompanyGroupColumns(conn(), {"S-0001", "S-0002"}, true, log);
    literals << "," << TargetColumns(conn(), false, {});
    std::vector<Sql> sets = SaleInvoiceDataSets(conn(), {"S-0001", "S-0002"}, sw, c.productOrder,
                                                2, literals, log);
    ASSERT_EQ(sets.size(), 10u);
    std::vector<db::Recordset> rs;
    for (const Sql& s : sets) ASSERT_NO_THROW(rs.push_back(conn().query(s.text, s.params))) << s.text;
    EXPECT_EQ(rs[0].recordCount(), c.batch ? 4 : 2);  // one header row per temp3 row
    EXPECT_EQ(rs[0].hasField("GroupByAmount"), !c.batch);
    EXPECT_EQ(rs[0].hasField("targetAcheivedNet"), true);
    EXPECT_EQ(rs[0].hasField("txtField1"), c.otherInfo);
    EXPECT_EQ(rs[1].recordCount(), 4);  // each sale line once
    EXPECT_EQ(rs[1].hasField("UV1"), !c.mfg);
    EXPECT_EQ(rs[1].hasField("MfgBy"), c.mfg);
    EXPECT_EQ(rs[2].recordCount(), 2);
    EXPECT_EQ(rs[2].hasField("partyRank"), !c.batch);
    EXPECT_EQ(rs[6].recordCount(), 2);  // copy titles 1 and 2
    EXPECT_EQ(rs[9].recordCount(), 0);
    if (!c.mfg && c.productOrder == 0) {
      EXPECT_EQ(rs[1]["string3"].text().substr(0, 6), "980.00");
      EXPECT_EQ(rs[1]["Taxpercent"].numberOr(0), 6);
    }
  }
  EXPECT_EQ(test::ReadFile(home.file("query.txt")).find("?"), std::string::npos);
  EXPECT_NE(test::ReadFile(home.file("query.txt")).find("'S-0001','S-0002'"), std::string::npos);
}

TEST_F(InvoiceJobs, VarietyPivotPerLine) {
  db.exec(
      "insert into saleDetailVariety(invno,pno1,batchno,productPos,QFR,\"1\",\"2\",\"3\") values "
      "('S-0001',1,'PCM2611',1,'Q',2,0,0),('S-0001',1,'PCM2611',1,'Q',2,1,0),"
      "('S-0001',1,'PCM2611',1,'F',0,1,0),('S-0001',1,'PCM2611',1,NULL,0,0,5),"
      "('S-0001',1,'PCM2611',1,'X',9,9,9),('S-0002',1,'PCM2611',1,'Q',7,7,7);"
      "insert into Salesreturndetail(creditno,pno1,batchno,productPos,quantity,taxtype) values "
      "('S-0001',1,'PCM2611',1,3,'GST 12%');"
      "insert into InDetailVariety(invno,pno1,batchno,productPos,ENTTYPE,QFR,\"1\",\"2\") values "
      "('S-0001',1,'PCM2611',1,1102,'Q',3,0),('S-0001',1,'PCM2611',1,3302,'Q',8,8);");
  const std::vector<std::string> numbers = {"S-0001"};
  Sql s("SELECT saledetail.recpos, " + PivotColumns15() + " FROM (saledetail LEFT JOIN ");
  s << VarietyPivot15({"saleDetailVariety", false, 0, "SALEDETAIL", "INVNO"}, numbers)
    << " WHERE saledetail.invno IN (";
  s.in(numbers) << ") ORDER BY saledetail.recpos";
  db::Recordset rs = conn().query(s.text, s.params);
  ASSERT_EQ(rs.recordCount(), 3);
  EXPECT_EQ(rs["UV1"].numberOr(0), 4);
  EXPECT_EQ(rs["UV2"].numberOr(0), 1);
  EXPECT_EQ(rs["UV3"].numberOr(0), 5);  // a Null kind counts as billed
  EXPECT_EQ(rs["FUV2"].numberOr(0), 1);
  EXPECT_EQ(rs["RUV1"].numberOr(-1), 0);
  rs.moveNext();
  EXPECT_TRUE(rs["UV1"].isNull());  // a line without variety rows
  // The two-slot form drops the Null kind; the return lines take their own entry type only.
  std::vector<Sql> quzr = SaleInvoiceDataSetsQuzr(numbers, 1);
  db::Recordset lines = conn().query(quzr[1].text, quzr[1].params);
  ASSERT_EQ(lines.recordCount(), 3);
  EXPECT_EQ(lines["QuantityStrip"].numberOr(0), 4);
  EXPECT_EQ(lines["QuantityTab"].numberOr(0), 1);
  EXPECT_EQ(lines["QTYFREETAB"].numberOr(0), 1);
  db::Recordset returns = conn().query(quzr[9].text, quzr[9].params);
  ASSERT_EQ(returns.recordCount(), 1);
  EXPECT_EQ(returns["QuantityStrip"].numberOr(0), 3);
}

TEST_F(InvoiceJobs, TransferOutDataSetsCarryThePackInformation) {
  db.exec(
      "insert into transferout(invno,pcode,invdate,type,printcopy,total) values "
      "('T-1',102,'2026-12-11','TOUT',0,500);"
      "insert into transferoutdetail(invno,recpos,productPos,pno1,batchno,quantity,rate,amount,"
      "taxper) values ('T-1',1,1,4,'HSN2609',2,250,500,'IGST 18%');"
      "insert into OutDetailVariety(invno,pno1,batchno,productPos,ENTTYPE,QFR,\"1\",\"2\") "
      "values ('T-1',4,'HSN2609',1,3301,'Q',1,1),('T-1',4,'HSN2609',1,1201,'Q',5,5);");
  for (bool doctor : {false, true}) {
    std::vector<Sql> sets = TransferOutDataSetsQuzr({"T-1"}, 1, "2 cases: Men's::box", doctor);
    std::vector<db::Recordset> rs;
    for (const Sql& s : sets) ASSERT_NO_THROW(rs.push_back(conn().query(s.text, s.params))) << s.text;
    ASSERT_EQ(rs[0].recordCount(), 1);
    EXPECT_EQ(rs[0]["PackInfo"].text(), "2 cases: Men's::box");
    ASSERT_EQ(rs[1].recordCount(), 1);
    EXPECT_EQ(rs[1]["QuantityStrip"].numberOr(0), 1);
    EXPECT_EQ(rs[7].hasField("SPECNAME"), doctor);
  }
}

TEST_F(InvoiceJobs, PageSettingsFromTheLayoutRecord) {
  InProcess p(*this);
  struct Case {
    int32_t paper, length, width, orientation, top;
    int wantPaper;
    long wantLength, wantWidth;
    int wantOrientation;
    long wantTop;
  };
  const report::ReportPtr stock =
      report::Report::open(home.file("reports/VY_SaleInvoicePreview.rpt"));
  const long a4Length = stock->paperLength(), a4Width = stock->paperWidth();
  for (const Case& c : std::vector<Case>{
           // Paper 0 and orientation 0 keep the layout's own; a margin of 0 is left alone.
           {0, 100, 150, 0, 0, 9, a4Length, a4Width, 2, stock->topMargin()},
           // A user size in layout units of 196 twips, portrait, a top margin.
           {256, 100, 150, 1, 5, 256, 19600, 29400, 1, 980},
           // 168 x 196 is beyond the 16-bit range: the user size cannot be set and the report
           // keeps its own paper (A4), with a trace line; the orientation still applies.
           {256, 168, 100, 2, 0, 9, a4Length, a4Width, 2, stock->topMargin()},
           // 167 x 196 still fits.
           {256, 167, 100, 1, 0, 256, 32732, 19600, 1, stock->topMargin()}}) {
    SCOPED_TRACE(c.paper * 1000 + c.length);
    report::ReportPtr r = report::Report::open(home.file("reports/VY_SaleInvoicePreview.rpt"));
    app::PageValues page;
    page.bottomlinestyle = c.paper;
    page.line10 = c.length;
    page.line11 = c.width;
    page.pheadertype = c.orientation;
    page.line12 = c.top;
    ApplyPageSettings(p.job, r, page, "VY_SaleInvoicePreview");
    EXPECT_EQ(r->paperSize(), c.wantPaper);
    EXPECT_EQ(r->paperLength(), c.wantLength);
    EXPECT_EQ(r->paperWidth(), c.wantWidth);
    EXPECT_EQ(r->orientation(), c.wantOrientation);
    EXPECT_EQ(r->topMargin(), c.wantTop);
  }
  EXPECT_NE(trace().find("VY_SaleInvoicePreview: user paper 168 x 100 does not fit the 16-bit "
                         "report units above 0; the report keeps its own paper"),
            std::string::npos);
}

TEST(StockInvoiceLayouts, ReadAndWrittenAgainUnchanged) {
  // The designer saves a layout in the engine's own form; the stock layouts are kept in it, and
  // each binds the ten data sets of its routine.
  for (const char* f : {"VY_SaleInvoicePreview.rpt", "VY_SaleInvoicePreview_QUZR.rpt",
                        "TransferOutPreview_QUZR.rpt"}) {
    const std::string path = test::SourcePath(std::string("layouts/") + f);
    report::ReportPtr r = report::Report::open(path);
    EXPECT_EQ(r->toXml(), test::ReadFile(path)) << f;
    EXPECT_EQ(r->tableCount(), 10) << f;
    EXPECT_EQ(r->subreportNames(), std::vector<std::string>{"hsnsummary"}) << f;
  }
}

// --------------------------------------------------------------------------------------------
// Whole jobs.

TEST_F(InvoiceJobs, InvoiceToPdfHoldsTheTaxInvoice) {
  // The demo's S-0001: 40 x 25.00 = 1000.00 less 2 % (20.00) = 980.00, CGST and SGST 6 % 58.80
  // each; 10 x 72.00 = 720.00 less 5 % (36.00) = 684.00, 41.04 each; 10 x 84.00 = 840.00, 50.40
  // each. Goods 2560.00, discount 56.00, taxable 2504.00, GST 300.48: the party pays 2804.48, and
  // the credit notes of 300.00 and 125.50 leave 2504.48 and 2378.98 of it. The party's balance
  // through the invoice's date: 1250.50 opening + 2804.48 = 4054.98 Dr. S-0002: 1800.00 at IGST
  // 18 % (324.00), 2124.00.
  ASSERT_EQ(run("SALE INVOICE", "S-0001,S-0002", "PDF"), 0) << trace();
  const std::string file = home.file("SALE_S_0001_S_0002.pdf");
  ASSERT_TRUE(std::filesystem::exists(file)) << trace();
  const std::string text = pdfText(file);
  std::vector<std::string> pages = Split(text, "\f");
  ASSERT_GE(pages.size(), 2u) << text;
  for (std::string& page : pages) page = Squeezed(page);
  EXPECT_TRUE(InOrder(pages[0], {"TAX INVOICE", "ORIGINAL FOR RECIPIENT",
                                 "SHREE GANESH PHARMA DISTRIBUTORS", "Invoice No: S-0001",
                                 "Date: 10/12/2026", "GSTIN: 27AABCS1234F1Z5", "Aarogya Medical Stores",
                                 "GSTIN: 27AAKPM5678L1Z2",
                                 "1 Paracetamol 500mg Tab 30049099 PCM2611 40 4 25.00 2.00 980.00 6.00 "
                                 "58.80 6.00 58.80 1097.60\n",
                                 "2 Amoxicillin 250mg Cap 30041020 AMX2603 10 72.00 5.00 684.00 6.00 "
                                 "41.04 6.00 41.04 766.08\n",
                                 "3 Cough Syrup 100ml 30049099 CSY2605 10 1 84.00 840.00 6.00 50.40 "
                                 "6.00 50.40 940.80\n",
                                 "Total 60 5 2504.00 150.24 150.24 2804.48\n",
                                 "Rupees Two Thousand Eight Hundred Four and Paise Forty Eight "
                                 "Only.",
                                 "CGST Payable 2504.00 150.24", "SGST Payable 2504.00 150.24",
                                 "Bills adjusted", "CDT-C-0007 02/11/26 300.00 300.00 2504.48",
                                 "CDT-C-0009 20/11/26 125.50 125.50 2378.98", "HSN-wise tax summary",
                                 "30049099 1820.00 6.00 109.20 6.00 109.20 0.00 0.00 218.40",
                                 "30041020 684.00 6.00 41.04 6.00 41.04 0.00 0.00 82.08",
                                 "Total 2504.00 150.24 150.24 0.00 0.00 300.48"}));
  // The invoice total closes the invoice with the signature, after the HSN summary.
  EXPECT_TRUE(InOrder(pages[0], {"Goods total 2560.00", "Less discount 56.00", "GST 300.48",
                                 "Rounding 0.00", "Party balance: 4054.98 Dr.",
                                 "Total 2504.00 150.24 150.24 0.00 0.00 300.48", "Invoice total 2804.48",
                                 "Authorised Signatory"}));
  EXPECT_TRUE(InOrder(pages[1], {"Invoice No: S-0002", "Place of Supply: Karnataka (29)",
                                 "Kaveri Chemists",
                                 "1 Hand Sanitizer 500ml 38089400 HSN2609 10 180.00 1800.00 18.00 "
                                 "324.00 2124.00\n",
                                 "Rupees Two Thousand One Hundred Twenty Four Only.",
                                 "Goods total 1800.00", "Invoice total 2124.00"}));
  EXPECT_EQ(pages[1].find("Paracetamol"), std::string::npos);  // no row of another invoice
  EXPECT_EQ(count("select printcopy from sale where invno='S-0001'"), 1);
  EXPECT_EQ(count("select count(*) from temp3"), 2);
  EXPECT_NE(test::ReadFile(home.file("crtesttime.txt")).find("28. Qprint Ptinted: "),
            std::string::npos);
}

TEST_F(InvoiceJobs, TwoInvoicesOfOnePartyWithTheirOwnBalances) {
  // Balances printed: the party's balance through each invoice's date, each invoice its own, no
  // line printed twice. Aarogya opens the year at 1250.50 Dr.; S-0001 (2804.48) on 10/12/2026
  // gives 4054.98 Dr.; S-0003 on 11/12/2026, 4 x 25.00 = 100.00 with 12.00 of GST (the party
  // pays 112.00), gives 4166.98 Dr.
  db.exec(
      "insert into sale(invno,pcode,invdate,type,printcopy,gross,total,prodwisetax) values "
      "('S-0003',101,'2026-12-11','SALE',0,112,100,12);"
      "insert into saledetail(invno,recpos,productPos,pno1,batchno,quantity,rate,amount,taxper,"
      "tax,netamount) values ('S-0003',1,1,1,'PCM2611',4,25,100,'GST 12%',12,112);"
      "update distributionparameter set InWordsPosition=2 where recordname='SALE INVOICE';");
  ASSERT_EQ(run("SALE INVOICE", "S-0001,S-0003", "PDF"), 0) << trace();
  const std::vector<std::string> pages = Split(pdfText(home.file("SALE_S_0001_S_0003.pdf")), "\f");
  ASSERT_GE(pages.size(), 2u);
  for (const auto& [page, balance] :
       {std::pair{pages[0], std::string("4054.98 Dr.")}, std::pair{pages[1], std::string("4166.98 Dr.")}}) {
    EXPECT_EQ(Split(page, "Paracetamol").size(), 2u) << page;  // the line once
    EXPECT_NE(Squeezed(page).find("Party balance: " + balance), std::string::npos) << page;
  }
}

TEST_F(InvoiceJobs, CopiesPrintOneSetPerCopyTitle) {
  ASSERT_EQ(run("SALE INVOICE", "S-0002", "PDF", "3"), 0) << trace();
  const std::string text = pdfText(home.file("SALE_S_0002.pdf"));
  EXPECT_TRUE(InOrder(text, {"ORIGINAL FOR RECIPIENT", "Hand Sanitizer", "\f",
                             "DUPLICATE FOR TRANSPORTER", "Hand Sanitizer", "\f",
                             "TRIPLICATE FOR SUPPLIER", "Hand Sanitizer"}));
  EXPECT_EQ(count("select printcopy from sale where invno='S-0002'"), 1);
}

TEST_F(InvoiceJobs, MailPdfGoesToTheMailFolder) {
  ASSERT_EQ(run("SALE INVOICE", "S-0001,S-0002", "PREVIEW", "1", "1"), 0) << trace();
  const std::string file = home.file("OPERATION/MAILDOC/SALE_S_0001_S_0002.pdf");
  ASSERT_TRUE(std::filesystem::exists(file)) << trace();
  EXPECT_TRUE(InOrder(pdfText(file), {"S-0001", "Aarogya", "S-0002", "Kaveri"}));
  EXPECT_NE(trace().find("MailInvoice PDF export completed; skipping preview branch."),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(home.file("crtesttime.txt")));
}

TEST_F(InvoiceJobs, PerDocumentCallsOfAPrinterBatchPrintOneCopyEach) {
  // The dispatch of a printer batch: one call per document and per copy, each with copies 1.
  InProcess p(*this);
  for (const char* number : {"S-0001", "S-0002"})
    for (int copy = 0; copy < 2; ++copy) {
      Value recno(number);
      p.sale(recno, 5, 1);
      EXPECT_EQ(recno.text(), number);
    }
  EXPECT_EQ(count("select printcopy from sale where invno='S-0001'"), 2);
  EXPECT_EQ(count("select printcopy from sale where invno='S-0002'"), 2);
  const std::string text = pdfText(home.file("SALE_S_0002.pdf"));
  EXPECT_NE(text.find("ORIGINAL FOR RECIPIENT"), std::string::npos);
  EXPECT_EQ(text.find("DUPLICATE"), std::string::npos);  // one set per call, never n x n
  const std::string log = test::ReadFile(home.file("crtesttime.txt"));
  EXPECT_TRUE(InOrder(log, {"1. Start: ", "\r\n2. Start: ", "6-1-1: ", "6-12. Start: ",
                            "9. Start: ", "14. Start: ", "16. Start: ", "17. Start: ",
                            "19. Start: ", "21. Start: ", "22. Start: ", "23. Start: ",
                            "24. Start: ", "25. Start: ", "27. Qprint Export Start: ",
                            "27. Qprint Export End: ", "28. Qprint Ptinted: "}));

  // The QUZR routine prints one set per copy title in one call, and writes the copies back.
  db.exec("update company set sectorid=5;");
  Value recno("S-0001");
  int16_t copies = 3;
  app::PageValues page;
  page.kind = 5;
  app::VY_SaleInvoicePreview_QUZR(p.job, Value("VY_SaleInvoicePreview_QUZR.rpt"), recno,
                                  Value("SALE"), Value("sale"), Value("saledetail"), page, copies);
  EXPECT_TRUE(InOrder(pdfText(home.file("SALE_S_0001.pdf")),
                      {"ORIGINAL", "\f", "DUPLICATE", "\f", "TRIPLICATE"}));
  EXPECT_EQ(recno.text(), "S-0001");
}

TEST_F(InvoiceJobs, MailPdfInAnExplicitFolderAndTheErrorPath) {
  // The folder and its sub-folder are made; the numbers keep their commas.
  ASSERT_EQ(run("SALE INVOICE", "S-0001,S-0002", "PREVIEW", "1", "1", "INV",
                home.file("mailout")), 0);
  EXPECT_TRUE(std::filesystem::exists(home.file("mailout/INV/SALE_S-0001,S-0002.pdf"))) << trace();
  EXPECT_NE(trace().find("Exporting PDF explicit folder."), std::string::npos);

  // A database that cannot be opened: the error line, nothing made, the job goes on.
  InProcess p(*this);
  p.job.CompanyConnString = "Data Source=" + home.file("missing.db");
  Value recno("S-0001");
  p.sale(recno, 5, 1);
  EXPECT_NE(trace().find("VY_SaleInvoicePreview error. Err="), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(home.file("SALE_S_0001.pdf")));
}

TEST_F(InvoiceJobs, QuzrModeInvoiceAndTransferOut) {
  db.exec(std::string(test::kQuzrSector) +
          "insert into saleDetailVariety(invno,pno1,batchno,productPos,QFR,\"1\",\"2\") values "
      "('S-0001',1,'PCM2611',1,'Q',3,4);");
  ASSERT_EQ(run("SALE INVOICE", "S-0001", "PDF"), 0) << trace();
  const std::string text = pdfText(home.file("SALE_S_0001.pdf"));
  EXPECT_TRUE(InOrder(text, {"TAX INVOICE", "S-0001", "Aarogya Medical Stores",
                             "Paracetamol 500mg", "40 (3S+4T)", "980.00", "58.80",
                             "Two Thousand Eight Hundred Four"}));
  EXPECT_EQ(count("select count(*) from temp3 where ExtraAdjRemarks=' '"), 1);

  ASSERT_EQ(run("TRANSFER OUT", "T-1", "PREVIEW", "1", "1"), 0) << trace();
  const std::string mail = home.file("OPERATION/MAILDOC/TOUT_T-1.pdf");
  ASSERT_TRUE(std::filesystem::exists(mail)) << trace();
  // 2 x 250.00 = 500.00 at IGST 18 % (90.00): the party's amount 590.00.
  EXPECT_TRUE(InOrder(Squeezed(pdfText(mail)),
                      {"TRANSFER-OUT", "Transfer-out No: T-1", "Kaveri Chemists",
                       "1 Hand Sanitizer 500ml 38089400 HSN2609 2 250.00 500.00 18.00 90.00 590.00",
                       "Total 2 500.00 90.00 590.00", "Rupees Five Hundred Ninety Only.",
                       "Goods total 500.00", "GST 90.00", "Transfer total 590.00"}));
  EXPECT_EQ(count("select printcopy from transferout where invno='T-1'"), 1);
  EXPECT_EQ(test::ReadFile(home.file("quzprtwn_trace.txt")).find("TransferOutPreview_QUZR error"),
            std::string::npos);
}

TEST_F(InvoiceJobs, TransferOutMailTwiceLeavesTheNumbersUnquoted) {
  db.exec(
      "insert into transferout(invno,pcode,invdate,type,printcopy) values "
      "('T-1',102,'2026-12-11','TOUT',0);");
  test::InProcessJob inProcess(home, db);
  app::Job& job = inProcess.job;
  for (int pass = 0; pass < 2; ++pass) {
    Value recno("T-1");
    app::PageValues page;
    int16_t copies = 0, balance = 0, forMail = 1, sno = 0;
    std::string pack = "pack";
    app::TransferOutPreview_QUZR(job, Value("TransferOutPreview_QUZR.rpt"), recno, Value("TOUT"),
                                 Value("Transferout"), Value("Transferoutdetail"), page, copies,
                                 balance, pack, forMail, sno);
    EXPECT_EQ(recno.text(), "T-1");
    EXPECT_EQ(copies, 1);
  }
  EXPECT_TRUE(std::filesystem::exists(home.file("OPERATION/MAILDOC/TOUT_T-1.pdf")));
  EXPECT_EQ(count("select printcopy from transferout where invno='T-1'"), 2);
}

TEST_F(InvoiceJobs, BadNumbersAndLayouts) {
  // A number that does not exist: an empty report and a trace line naming it.
  ASSERT_EQ(run("SALE INVOICE", "S-9999", "PDF"), 0) << trace();
  EXPECT_NE(trace().find("no document found for S-9999"), std::string::npos) << trace();
  ASSERT_TRUE(std::filesystem::exists(home.file("SALE_S_9999.pdf")));
  EXPECT_EQ(pdfText(home.file("SALE_S_9999.pdf")).find("Aarogya"), std::string::npos);

  // A report file that is not a layout of ours: the stock layout of the routine prints.
  db.exec("update distributionparameter set headline10='LEGACY.rpt' where recordname='SALE INVOICE';");
  test::WriteFile(home.file("reports/LEGACY.rpt"), "legacy report bytes");
  ASSERT_EQ(run("SALE INVOICE", "S-0002", "PREVIEW"), 0) << trace();
  EXPECT_NE(trace().find("LEGACY.rpt is not a layout of this system"), std::string::npos) << trace();
  EXPECT_NE(test::ReadFile(home.file("crtesttime.txt")).find("26. Start: "), std::string::npos);
  EXPECT_EQ(trace().find("VY_SaleInvoicePreview error"), std::string::npos) << trace();
  db.exec("update distributionparameter set headline10='VY_SaleInvoicePreview.rpt';");

  // A layout with fewer tables binds what it has; one with more leaves the rest empty.
  std::string layout = test::ReadFile(home.file("reports/VY_SaleInvoicePreview.rpt"));
  const size_t cut = layout.find("  <table name=\"Salesreturndetail\">");
  ASSERT_NE(cut, std::string::npos);
  std::string more = layout;
  more.insert(cut, "  <table name=\"extra11\">\n    <field name=\"x\"/>\n  </table>\n"
                   "  <table name=\"extra12\">\n    <field name=\"x\"/>\n  </table>\n");
  test::WriteFile(home.file("reports/VY_SaleInvoicePreview.rpt"), more);
  ASSERT_EQ(run("SALE INVOICE", "S-0002", "PDF"), 0) << trace();
  EXPECT_NE(trace().find("has no data set and stays empty"), std::string::npos);
  EXPECT_TRUE(InOrder(pdfText(home.file("SALE_S_0002.pdf")), {"S-0002", "Kaveri", "2124.00"}));

  // A layout without the return lines' table: the tables it has are bound.
  std::string fewer = layout;
  const size_t end = fewer.find("</table>", cut);
  fewer.erase(cut, end + 9 - cut);
  test::WriteFile(home.file("reports/VY_SaleInvoicePreview.rpt"), fewer);
  ASSERT_EQ(run("SALE INVOICE", "S-0001", "PDF"), 0) << trace();
  EXPECT_TRUE(InOrder(pdfText(home.file("SALE_S_0001.pdf")), {"S-0001", "Aarogya", "2804.48"}));

  // Null in every optional column of the invoice: no crash, no row of another invoice.
  db.exec(
      "insert into sale(invno,pcode,type) values ('S-0005',NULL,'SALE');"
      "insert into saledetail(invno,recpos,productPos,pno1) values ('S-0005',1,1,NULL);");
  ASSERT_EQ(run("SALE INVOICE", "S-0005", "PDF"), 0) << trace();
  const std::string text = pdfText(home.file("SALE_S_0005.pdf"));
  EXPECT_NE(text.find("S-0005"), std::string::npos) << text;
  EXPECT_EQ(text.find("Aarogya"), std::string::npos);
  EXPECT_EQ(trace().find("VY_SaleInvoicePreview error"), std::string::npos) << trace();
}

}  // namespace sale_invoice_report_test
}  // namespace qz::reports
