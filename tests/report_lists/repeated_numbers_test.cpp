// A document listed more than once in a job's number list, by every report routine that takes a
// list, through the executable: listed twice, listed again in other letters (or, for a numeric
// key, written otherwise), or ten thousand times, it prints exactly the pages it prints when
// listed once, its lines once, and its print counter rises by one. The sale invoice takes each
// such list in a job of its own; the other routines take one list holding all three.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/text.h"
#include "reports/document_report_fixture.h"
#include "reports/invoice_job_home.h"
#include "reports/pdf_text.h"
#include "reports/report_job_fixture.h"
#include "reports/stock_report_fixture.h"
#include "support/fixture.h"

namespace qz::test {
namespace repeated_numbers_test {

// One kind of document: its layout record, a document, the same document written otherwise
// (other letters for a text number, another spelling of the value for a numeric one), a figure
// worked out by hand that its print shows, and the header table and number column of its print
// counter ("printcopy"; empty: the routine keeps none).
struct Kind {
  const char* record;
  const char* number;
  const char* otherSpelling;
  const char* figure;
  const char* counterTable = "";
  const char* numberColumn = "invno";
};

class RepeatedNumbers {
 public:
  RepeatedNumbers(TempHome& home, CompanyDb& db) : home_(home), db_(db) {}

  // Every check of one kind: the document listed once, then in lists that repeat it. With
  // `separately` the lists are its number twice, the number and its other spelling, and the
  // number ten thousand times; otherwise one list holds all three: the number, again, the other
  // spelling, and the number again up to ten thousand items.
  void check(const Kind& k, bool separately = false) {
    SCOPED_TRACE(k.record);
    const std::string n = k.number;
    auto repeated = [&](std::string list, int items) {
      for (int i = static_cast<int>(Split(list, ",").size()); i < items; ++i) list += "," + n;
      return list;
    };
    // Each run raises the counter by one; it is put back after each, so that every print shows
    // the same count.
    const double start = counter(k);
    const std::string once = print(k.record, n);
    ASSERT_FALSE(once.empty());
    EXPECT_NE(once.find(k.figure), std::string::npos) << once;
    EXPECT_EQ(counter(k), *k.counterTable ? start + 1 : 0);
    resetCounter(k, start);
    std::vector<std::pair<std::string, std::string>> lists;  // what, list
    if (separately)
      lists = {{"2", n + "," + n}, {"2", n + "," + k.otherSpelling}, {"10000", repeated(n, 10000)}};
    else
      lists = {{"10000", repeated(n + "," + n + "," + k.otherSpelling, 10000)}};
    for (const auto& [times, list] : lists) {
      SCOPED_TRACE(list.substr(0, 40));
      EXPECT_EQ(print(k.record, list), once);
      EXPECT_EQ(counter(k), *k.counterTable ? start + 1 : 0);
      resetCounter(k, start);
      EXPECT_NE(ReadFile(home_.file("quzprtwn_trace.txt"))
                    .find("documents listed more than once print once: \"" + n + "\" (listed " +
                          times + " times)"),
                std::string::npos);
    }
  }

 private:
  double counter(const Kind& k) {
    if (!*k.counterTable) return 0;
    return db_.conn()
        .query("select printcopy from " + std::string(k.counterTable) + " where " +
                   k.numberColumn + " = ?",
               {Value(k.number)})
        .field(0)
        .numberOr(0);
  }
  void resetCounter(const Kind& k, double value) {
    if (*k.counterTable)
      db_.conn().execute("update " + std::string(k.counterTable) + " set printcopy = ? where " +
                             k.numberColumn + " = ?",
                         {Value(value), Value(k.number)});
  }
  // Runs a PDF job of `record` on `numbers`; the text of the one PDF it made (the export, or the
  // preview of a routine that shows its report whatever the output), "" when it made none or more.
  std::string print(const std::string& record, const std::string& numbers) {
    const std::string shown = home_.file("shown");
    std::filesystem::remove_all(shown);
    std::filesystem::create_directories(shown);
    for (const auto& e : std::filesystem::directory_iterator(home_.path()))
      if (e.path().extension() == ".pdf") std::filesystem::remove(e.path());
    std::filesystem::remove(home_.file("quzprtwn_trace.txt"));
    const std::vector<std::string> items = {"PRINT", record, numbers, "0",   "",
                                            "1",     "PDF",  "",      "",    "ADMIN",
                                            db_.connectionString(), "", "", "0"};
    EXPECT_EQ(RunInvoiceJob(home_.path(), items,
                            {"QUZPRTWN_NOW=2026-12-21 10:00:00", "PATH=/usr/bin:/bin",
                             "QUZPRTWN_PREVIEW_PDF=" + shown}),
              0);
    std::vector<std::string> made;
    for (const std::string& folder : {home_.path(), shown})
      for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".pdf") made.push_back(e.path().string());
    EXPECT_EQ(made.size(), 1u) << numbers.substr(0, 40);
    return made.size() == 1 ? PdfText(made[0]) : std::string();
  }

  TempHome& home_;
  CompanyDb& db_;
};

// The demo company's S-0001: 2504.00 taxable, 300.48 GST, the party pays 2804.48.
TEST(RepeatedNumbers, SaleInvoice) {
  TempHome home;
  CompanyDb db(home.path());
  PrepareInvoiceHome(home, db);
  RepeatedNumbers(home, db).check({"SALE INVOICE", "S-0001", "s-0001", "2804.48", "sale"}, true);
}

// The same invoice by the routine of the "QUZR" sector, and its transfer-out T-1 (590.00).
TEST(RepeatedNumbers, QuzrSaleInvoiceAndTransferOut) {
  TempHome home;
  CompanyDb db(home.path());
  PrepareInvoiceHome(home, db);
  db.exec(kQuzrSector);
  RepeatedNumbers r(home, db);
  r.check({"SALE INVOICE", "S-0001", "s-0001", "2804.48"});
  r.check({"TRANSFER OUT", "T-1", "t-1", "590.00", "transferout"});
}

// The documents of document_report_fixture.h, each with the party amount worked out there.
TEST(RepeatedNumbers, AdjustedAndAccountDocuments) {
  TempHome home;
  CompanyDb db(home.path());
  PrepareDocumentHome(home, db);
  RepeatedNumbers r(home, db);
  for (const Kind& k : {Kind{"PURCHASE", "P-101", "p-101", "5432.00"},
                        Kind{"TRANSFER IN", "T-201", "t-201", "2042.88"},
                        Kind{"TRANSFER OUT", "O-301", "o-301", "1120.00", "transferout"},
                        Kind{"CREDIT NOTE", "C-7", "c-7", "224.00"},
                        Kind{"DEBIT NOTE", "D-7", "d-7", "560.00"},
                        Kind{"MONEY RECEIPT", "R-1", "r-1", "3000.00"},
                        Kind{"VOUCHER", "V-3", "v-3", "4000.00"},
                        Kind{"JOURNAL", "J-31", "j-31", "200.00"},
                        Kind{"RCM PURCHASE", "P-401", "p-401", "10000.00"},
                        Kind{"RCM VOUCHER", "V-5", "v-5", "5000.00"}})
    r.check(k);
}

// The stock documents of stock_report_fixture.h: their numbers are numbers, so " 12" and "12.0"
// name the same document as "12".
TEST(RepeatedNumbers, StockDocuments) {
  TempHome home;
  CompanyDb db(home.path());
  db.exec(kStockCompany);
  std::filesystem::create_directories(home.file("reports"));
  for (const char* f : kStockLayouts)
    std::filesystem::copy_file(SourcePath(std::string("layouts/") + f), home.file("reports/") + f);
  MakeLocalDb(home.path(), home.file("reports") + "/");
  RepeatedNumbers r(home, db);
  for (const Kind& k : {Kind{"SHORTAGE NOTE", "13", " 13", "325.00"},
                        Kind{"SURPLUS NOTE", "21", "21.0", "260.00"},
                        Kind{"BREAKAGE NOTE", "31", "031", "228.00"},
                        Kind{"HOLD NOTE", "41", "41.00", "440.00"},
                        Kind{"RELEASE NOTE", "51", " 51 ", "176.00"},
                        Kind{"STOCK TRANSFER", "16", "16.0", "480.00"}})
    r.check(k);
}

// One document of each product kind and of the collection registers, on the company of
// report_job_fixture.h. Every product document holds one line: 10 Amoxicillin 250mg Cap at 72.00
// = 720.00, GST 12 %: CGST 43.20 + SGST 43.20 = 86.40, 806.40, rounded to 806.00 where the
// document rounds. The bill collection: a bill of 806.00 less 6.00 discount collected in cash;
// the commission: 2.5 % of 720.00 capsule sales = 18.00; the claim: the 720.00 line.
constexpr const char* kOneOfEach = R"SQL(
INSERT INTO pack(invno,pcode,invdate,type,total,prodwisediscount,prodwisetax,roundedoff,gross,printcopy)
VALUES ('PR/1',101,'2026-12-10','PACK',720.00,0,86.40,-0.40,806.00,0);
INSERT INTO packdetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discountper,discount,taxper)
VALUES ('PR/1',1,1,2,'AMX2603',10,0,72.00,98.50,720.00,0,0,'GST 12%');
INSERT INTO orderin(sno,pcode,date,salespersonno,total,otheradj,gross)
VALUES (71,101,'2026-12-05',401,720.00,0,806.40);
INSERT INTO orderindetail(sno,autoinc,productPos,pno1,batchno,FactoryNo,quantity,free,rate,amount,discount,discountper,taxper)
VALUES (71,1,1,2,'AMX2603',NULL,10,0,72.00,720.00,0,0,'GST 12%');
INSERT INTO Sample(invno,pcode,headqtr,invdate,total,prodwisediscount,prodwisetax,roundedoff,gross,printcopy)
VALUES ('SM/1',101,11,'2026-12-07',720.00,0,86.40,-0.40,806.00,0);
INSERT INTO sampledetail(invno,RecPos,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discount,discountper,taxper)
VALUES ('SM/1',1,1,2,'AMX2603',10,0,72.00,98.50,720.00,0,0,'GST 12%');
INSERT INTO challan(sno,pcode,sdate,invno,invdate,CHALLANNO,CHALLANDATE,TOTAL,PRODDIS,PRODTAX,ROUNDEDOFF,INVAMT)
VALUES ('CH/1',301,'2026-12-09','CIP/1','2026-12-08','DC-1','2026-12-08',720.00,0,86.40,-0.40,806.00);
INSERT INTO challandetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,mrp,total,discountamount,discountper,taxper)
VALUES ('CH/1',1,1,2,'AMX2603',10,0,72.00,98.50,720.00,0,0,'GST 12%');
INSERT INTO companyorder(sno,pcode,date,total,otheradj,gross)
VALUES (72,301,'2026-12-01',720.00,0,806.40);
INSERT INTO companyorderdetail(sno,AutoInc,productPos,pno1,batchno,quantity,free,rate,amount,discountamount,discountper,taxper)
VALUES (72,1,1,2,'AMX2603',10,0,72.00,720.00,0,0,'GST 12%');
INSERT INTO replacein(creditno,pcode,creditdate,amount,lessdiscount,TOTALTAX,roundedoff,GROSS)
VALUES (73,101,'2026-12-03',720.00,0,86.40,-0.40,806.00);
INSERT INTO replaceindetail(creditno,AutoInc,productPos,pno1,batchno,expdate,quantity,quantityfree,rate1,mrp,amount,discount,discountper,taxtype,status)
VALUES (73,1,1,2,'AMX2603','2028-02-29',10,0,72.00,98.50,720.00,0,0,'GST 12%','E');
INSERT INTO replaceout(invno,pcode,invdate,total,prodwisediscount,prodwisetax,roundedoff,gross)
VALUES (74,101,'2026-12-04',720.00,0,86.40,-0.40,806.00);
INSERT INTO replaceoutdetail(invno,AutoInc,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discount,discountper,taxper)
VALUES (74,1,1,2,'AMX2603',10,0,72.00,98.50,720.00,0,0,'GST 12%');
INSERT INTO quotation(invno,pcode,invdate,total,prodwisediscount,prodwisetax,roundedoff,gross,printcopy)
VALUES ('QT/1',101,'2026-12-01',720.00,0,86.40,-0.40,806.00,0);
INSERT INTO Quotationdetail(invno,AutoInc,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discount,discountper,taxper)
VALUES ('QT/1',1,1,2,'AMX2603',10,0,72.00,98.50,720.00,0,0,'GST 12%');
INSERT INTO billadjustment(sno,PCODE,Salespersonno,Collectedby,billgross,discount,mop)
VALUES (75,101,401,401,806.00,6.00,'C');
INSERT INTO "group"(groupname) VALUES ('CAPSULES');
INSERT INTO Commission(sno,cdate,pcode,fromdate,todate) VALUES (76,'2026-12-31',401,'2026-12-01','2026-12-31');
INSERT INTO Commissiondetail(sno,groupname,salesamount,commissionper,amount) VALUES (76,'CAPSULES',720.00,2.5,18.00);
INSERT INTO Claim(Claimno,claimdate,pcode,remarks,total) VALUES (77,'2026-12-15',301,'Expired in stock',720.00);
INSERT INTO Claimdetail(Claimno,pno1,batchno,expdate,quantity,rate,amount,reason)
VALUES (77,2,'AMX2603','2028-02-29',10,72.00,720.00,'Expired');
)SQL";

TEST(RepeatedNumbers, ProductDocumentsAndCollections) {
  ReportJobHome h;
  h.db.exec(kOneOfEach);
  struct Record {
    const char* name;
    int style;
    const char* layout;
  };
  for (const Record& r : {Record{"PACK", 1201, "PackPreview.rpt"},
                          Record{"SORDER", 1301, "SaleOrderPreview.rpt"},
                          Record{"SAMPLE", 1401, "SamplePreview.rpt"},
                          Record{"CHALLAN", 2201, "ChallanPreview.rpt"},
                          Record{"PORDER", 2401, "CompanyOrderPreview.rpt"},
                          Record{"RIN", 3401, "ReplaceInPreview.rpt"},
                          Record{"ROUT", 3501, "ReplaceOutPreview.rpt"},
                          Record{"QUOT", 31001, "QuotationPreview.rpt"},
                          Record{"COLL", 1801, "BillCollectionPreview.rpt"},
                          Record{"COMM", 6101, "CommissionPreview.rpt"},
                          Record{"CLAIM", 6201, "ClaimPreview.rpt"}})
    h.layout(r.name, r.style, r.layout);
  RepeatedNumbers r(h.home, h.db);
  for (const Kind& k : {Kind{"PACK", "PR/1", "pr/1", "720.00", "pack"},
                        Kind{"SORDER", "71", "71.0", "720.00"},
                        Kind{"SAMPLE", "SM/1", "sm/1", "720.00"},
                        Kind{"CHALLAN", "CH/1", "ch/1", "720.00"},
                        Kind{"PORDER", "72", " 72", "720.00"},
                        Kind{"RIN", "73", "073", "720.00"},
                        Kind{"ROUT", "74", "74.0", "720.00"},
                        Kind{"QUOT", "QT/1", "qt/1", "720.00"},
                        Kind{"COLL", "75", "75.0", "806.00"},
                        Kind{"COMM", "76", " 76", "18.00"},
                        Kind{"CLAIM", "77", "077", "720.00"}})
    r.check(k);
}

}  // namespace repeated_numbers_test
}  // namespace qz::test
