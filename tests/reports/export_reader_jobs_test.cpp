// Word-processor (MS-WORD) and spreadsheet (MS-EXCEL) exports of whole jobs, opened in a real
// reader (LibreOffice, support/office.h): the executable prints each document to PDF and exports
// it to both formats, and what the reader shows of the exports has the report's pages, every row
// and figure whole (no "#"), and each row of the tax-per-account and bills-adjusted blocks on one
// line with its figures. On the demo invoice, on documents with long account names and bill
// numbers and three tax accounts and four set-offs, and on the fit test's fullest and emptiest
// companies.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/text.h"
#include "document_report_fixture.h"
#include "invoice_job_home.h"
#include "pdf_text.h"
#include "report_job_fixture.h"
#include "support/fixture.h"
#include "support/office.h"
#include "support/skip.h"

namespace qz::test {
namespace export_reader_jobs_test {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// One document printed three ways: its PDF and its two exports, as the reader shows them.
struct Printed {
  std::string label;
  int pages = 0;  // the report's
  std::string page;  // the report's text (pdftotext)
  std::string pdf;   // the report's file
  std::string word, sheet;  // the exports as the reader shows them
  std::string workbook, wordFile;  // the files themselves
  std::string text;  // the text export's bytes, where it was asked for
  int wordPages = 0, sheetPages = 0;
};

// Runs jobs, each output in a folder of its own, and converts all their exports in one run of
// the reader (in the folder `reader`).
class ReaderJobs {
 public:
  explicit ReaderJobs(std::string reader) : reader_(std::move(reader)) {}

  // Queues the document `numbers` of the layout record `record` of the company in `home`, printed
  // at `now` (printed and exported when read; with `text` also exported as text).
  void add(const std::string& label, const TempHome& home, const CompanyDb& db, const std::string& now,
           const std::string& record, const std::string& numbers, bool text = false) {
    jobs_.push_back({label, &home, &db, now, record, numbers, text});
  }

  std::vector<Printed> read() {
    std::vector<Printed> out;
    std::vector<std::string> exports;
    for (size_t i = 0; i < jobs_.size(); ++i) {
      const Job& job = jobs_[i];
      Printed p;
      p.label = job.label;
      for (const char* device : {"PDF", "MS-WORD", "MS-EXCEL", "TXT"}) {
        if (std::string(device) == "TXT" && !job.text) continue;
        const std::string folder = job.home->file("run" + std::to_string(i) + "-" + device);
        fs::create_directories(folder);
        const std::vector<std::string> items = {"PRINT", job.record, job.numbers, "0", "", "1", device,
                                                "", "", "ADMIN", job.db->connectionString(), "", "", "0"};
        EXPECT_EQ(RunInvoiceJob(job.home->path(), items, {"QUZPRTWN_NOW=" + job.now, "PATH=/usr/bin:/bin"}, folder), 0)
            << p.label << " " << device << ": " << ReadFile(job.home->file("quzprtwn_trace.txt"));
        std::string file;
        for (const auto& e : fs::directory_iterator(folder)) file = e.path().string();
        if (std::string(device) == "PDF") {
          p.pdf = file;
          p.page = PdfText(file);
          p.pages = PdfPageCount(file);
        } else if (std::string(device) == "TXT") {
          p.text = ReadFile(file);
        } else {
          exports.push_back(file);
          (std::string(device) == "MS-EXCEL" ? p.workbook : p.wordFile) = file;
        }
      }
      out.push_back(std::move(p));
    }
    const std::vector<std::string> pdfs = ConvertToPdf(exports, reader_);
    for (size_t i = 0; i < out.size(); ++i) {
      out[i].word = ReaderText(pdfs[2 * i]);
      out[i].wordPages = PdfPageCount(pdfs[2 * i]);
      out[i].sheet = ReaderText(pdfs[2 * i + 1]);
      out[i].sheetPages = PdfPageCount(pdfs[2 * i + 1]);
    }
    return out;
  }

 private:
  struct Job {
    std::string label;
    const TempHome* home;
    const CompanyDb* db;
    std::string now, record, numbers;
    bool text = false;
  };
  std::string reader_;
  std::vector<Job> jobs_;
};

// The checks every export keeps: the report's pages, no figure shown as "#", the figures.
void ExpectPagesAndFigures(const Printed& p, const std::vector<std::string>& figures) {
  SCOPED_TRACE(p.label);
  ASSERT_GT(p.pages, 0);
  EXPECT_EQ(p.wordPages, p.pages) << p.word;
  EXPECT_EQ(p.sheetPages, p.pages) << p.sheet;
  EXPECT_EQ(p.sheet.find('#'), std::string::npos) << p.sheet;
  for (const std::string& f : figures) {
    EXPECT_NE(p.page.find(f), std::string::npos) << f << " in the report:\n" << p.page;
    EXPECT_NE(p.word.find(f), std::string::npos) << f << " in the word processor:\n" << p.word;
    EXPECT_NE(p.sheet.find(f), std::string::npos) << f << " in the sheet:\n" << p.sheet;
  }
}

// The rows of the blocks, each on one line with its figures: on the report's page (the engine's
// blocks of rows) and in both exports.
void ExpectRows(const Printed& p, const std::vector<std::vector<std::string>>& rows) {
  SCOPED_TRACE(p.label);
  for (const auto& row : rows) {
    EXPECT_TRUE(OnOneLine(p.page, row)) << "the report's page";
    EXPECT_TRUE(OnOneLine(p.word, row)) << "word processor";
    EXPECT_TRUE(OnOneLine(p.sheet, row)) << "sheet";
  }
}

#define QZ_NEED_READER()                                                                       \
  if (!HaveOffice())                                                                           \
  QZ_SKIP_UNLESS_CI("LibreOffice (Debian libreoffice-writer-nogui, libreoffice-calc-nogui) "   \
                    "and poppler-utils are needed")

// The demo company's invoice S-0001: 40 Paracetamol x 25.00 less 2 % = 980.00, CGST and SGST
// 6 % 58.80 each, 1097.60; 10 Amoxicillin x 72.00 less 5 % = 684.00, 41.04 each, 766.08; 10
// Cough Syrup x 84.00 = 840.00, 50.40 each, 940.80. Taxable 2504.00, CGST and SGST 150.24 each,
// 2804.48. Bills adjusted: credit notes C-0007 (300.00, all set off: 2504.48 left) and C-0009
// (125.50: 2378.98 left).
TEST(ExportReaderJobs, TheDemoInvoiceReadsAsItsOnePage) {
  QZ_NEED_READER();
  TempHome home;
  CompanyDb db(home.path());
  PrepareInvoiceHome(home, db);
  ReaderJobs jobs(home.file("reader"));
  jobs.add("demo invoice", home, db, "2026-12-12 10:00:00", "SALE INVOICE", "S-0001");
  const std::vector<Printed> printed = jobs.read();
  const Printed& p = printed.at(0);
  EXPECT_EQ(p.pages, 1);
  ExpectPagesAndFigures(p, {"2804.48", "300.48", "4054.98 Dr."});
  for (const std::string* text : {&p.word, &p.sheet})
    for (const std::vector<std::string>& row : std::vector<std::vector<std::string>>{
             {"1 Paracetamol 500mg Tab 30049099 PCM2611 40 4 25.00 2.00 980.00 6.00 58.80 6.00 58.80", "1097.60"},
             {"2 Amoxicillin 250mg Cap 30041020 AMX2603 10 72.00 5.00 684.00 6.00 41.04 6.00 41.04", "766.08"},
             {"3 Cough Syrup 100ml 30049099 CSY2605 10 1 84.00 840.00 6.00 50.40 6.00 50.40", "940.80"},
             {"Total 60 5 2504.00 150.24 150.24", "2804.48"},
             {"CGST Payable 2504.00 150.24"},
             {"SGST Payable 2504.00 150.24"},
             {"CDT-C-0007 02/11/26 300.00 300.00 2504.48"},
             {"CDT-C-0009 20/11/26 125.50 125.50 2378.98"},
             {"Invoice total 2804.48"},
         })
      EXPECT_TRUE(OnOneLine(*text, row)) << (text == &p.word ? "word processor" : "sheet");
}

// Documents with long names on the company of document_report_fixture.h. Tax accounts 211, 212
// and 214 with long names; plan "GST 12% PAYABLE" = CGST 6 % on 211 + SGST 6 % on 212, plan
// "GST 28% CESS" = CGST 14 % + SGST 14 % + cess 12 % on 214.
//   P-900 (Cipla, 22/12/26): 100 Paracetamol x 20.00 = 2000.00 at 12 % (120.00 + 120.00), 10
//     Hand Sanitizer x 160.00 = 1600.00 at 28 % + cess (224.00 + 224.00 + 192.00). Tax per
//     account: 211 on 3600.00 344.00, 212 on 3600.00 344.00, 214 on 1600.00 192.00; 880.00; bill
//     4480.00. Bills adjusted, by date: debit note DN/MET/2026-27/GST/000029 of 23/12/26 1120.00
//     set off whole (3360.00 left), voucher VC/2026-27/000311 of 24/12/26 2000.00 whole
//     (1360.00), debit note DN/MET/2026-27/GST/000031 of 26/12/26 560.00 whole (800.00), voucher
//     VC/2026-27/000312 of 27/12/26 1500.00 of which 800.00 (0.00).
//   P-901 (Cipla, 29/12/26): 30 lines of 10 Paracetamol x 20.00 = 200.00 at 12 %: taxable
//     6000.00, CGST and SGST 360.00 each, bill 6720.00, two pages. Debit note
//     DN/MET/2026-27/GST/000033 of 30/12/26, 560.00 set off whole (6160.00 left).
//   C-900 (credit note to Aarogya, 28/12/26): 5 Amoxicillin x 100.00 = 500.00 at 12 %: CGST and
//     SGST 30.00 each on 500.00, 560.00; set off against transfer-out O-301 (1120.00 of 12/12/26)
//     whole (0.00 left).
constexpr const char* kLongNames = R"SQL(
INSERT INTO party(pcode,pname,printname,accounttype,dropening,cropening)
VALUES (211,'CENTRAL GOODS AND SERVICES TAX PAYABLE','CGST PAYABLE',20,0,0),
       (212,'STATE GOODS AND SERVICES TAX PAYABLE','SGST PAYABLE',20,0,0),
       (214,'GOODS AND SERVICES TAX COMPENSATION CESS PAYABLE','CESS PAYABLE',20,0,0);
INSERT INTO taxplanstructure(AccountNo,GSTTYPE,StructureName) VALUES (211,2,'CGST'),(212,0,'SGST');
INSERT INTO taxplan(taxname,orderby,percent,account,taxplanaccount,taxonrate,taxonfree,calculateon,taxsur,afterbefore,printname)
VALUES ('GST 12% PAYABLE',1,6,211,211,1,0,2,0,1,'CGST 6%'),('GST 12% PAYABLE',2,6,212,212,1,0,2,0,1,'SGST 6%'),
       ('GST 28% CESS',1,14,211,211,1,0,2,0,1,'CGST 14%'),('GST 28% CESS',2,14,212,212,1,0,2,0,1,'SGST 14%'),
       ('GST 28% CESS',3,12,214,214,1,0,2,0,1,'CESS 12%');
INSERT INTO purchase(sno,pcode,sdate,invno,Invdate,Gross,invamt,total)
VALUES ('P-900',401,'2026-12-22','CIP/MET/2026-27/GST/000871','2026-12-21',4480.00,4480.00,3600.00),
       ('P-901',401,'2026-12-29','CIP/MET/2026-27/GST/000902','2026-12-28',6720.00,6720.00,6000.00);
INSERT INTO purchasedetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,MRP,total,discountamount,discountper,taxper)
VALUES ('P-900',901,1,1,'PCM2611',100,0,20.00,35.00,2000.00,0,0,'GST 12% PAYABLE'),
       ('P-900',902,2,4,'HSN2609',10,0,160.00,250.00,1600.00,0,0,'GST 28% CESS');
INSERT INTO debit(Creditno,pcode,creditdate,Gross,amount,lessdiscount,postinginaccount,REMARKS)
VALUES ('DN/MET/2026-27/GST/000029',401,'2026-12-23',1120.00,1000.00,0,-1,'Short supply'),
       ('DN/MET/2026-27/GST/000031',401,'2026-12-26',560.00,500.00,0,-1,'Breakage in transit'),
       ('DN/MET/2026-27/GST/000033',401,'2026-12-30',560.00,500.00,0,-1,'Breakage in transit');
INSERT INTO voucher(mno,mdate,autoinc,mop,MOPNO,MOPbank,narration)
VALUES ('VC/2026-27/000311','2026-12-24',11,'H','778901','HDFC Bank','Part payment to Cipla'),
       ('VC/2026-27/000312','2026-12-27',12,'H','778902','HDFC Bank','Balance payment to Cipla');
INSERT INTO Voucherdetail(mno,pcode,acctype,dramount,cramount,mdate)
VALUES ('VC/2026-27/000311',401,'Dr',2000.00,0,'2026-12-24'),('VC/2026-27/000311',503,'Cr',0,2000.00,'2026-12-24'),
       ('VC/2026-27/000312',401,'Dr',1500.00,0,'2026-12-27'),('VC/2026-27/000312',503,'Cr',0,1500.00,'2026-12-27');
INSERT INTO credit(creditno,pcode,creditdate,Gross,amount,lessdiscount,postinginaccount,REMARKS)
VALUES ('C-900',101,'2026-12-28',560.00,500.00,0,-1,'Expiry return');
INSERT INTO creditdetail(creditno,AutoInc,productPos,pno1,batchno,quantity,quantityfree,rate1,rate2,mrp,amount,discount,discountper,taxtype,status)
VALUES ('C-900',901,1,2,'AMX2603',5,0,100.00,0,98.50,500.00,0,0,'GST 12% PAYABLE','E');
INSERT INTO adjustvalue(fromno,tono,type,totype,amount)
VALUES ('P-900','DN/MET/2026-27/GST/000029',6,'DebitNote',1120.00),('P-900','VC/2026-27/000311',7,'Purchase',2000.00),
       ('P-900','DN/MET/2026-27/GST/000031',6,'DebitNote',560.00),('P-900','VC/2026-27/000312',7,'Purchase',800.00),
       ('P-901','DN/MET/2026-27/GST/000033',6,'DebitNote',560.00),('O-301','C-900',31,'CreditNote',560.00);
)SQL";

std::string ThirtyLines() {
  std::string sql;
  for (int i = 1; i <= 30; ++i)
    sql += "INSERT INTO purchasedetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,"
           "total,discountamount,taxper) VALUES ('P-901'," + std::to_string(910 + i) + "," + std::to_string(i) +
           ",1,'PCM2611',10,0,20.00,200.00,0,'GST 12% PAYABLE');";
  return sql;
}

TEST(ExportReaderJobs, LongAccountNamesAndBillNumbersStayOnTheirRows) {
  QZ_NEED_READER();
  TempHome home;
  CompanyDb db(home.path());
  PrepareDocumentHome(home, db);
  db.exec(kLongNames);
  db.exec(ThirtyLines());
  ReaderJobs jobs(home.file("reader"));
  const std::string now = "2026-12-31 10:00:00";
  jobs.add("purchase", home, db, now, "PURCHASE", "P-900");
  jobs.add("two-page purchase", home, db, now, "PURCHASE", "P-901");
  jobs.add("credit note", home, db, now, "CREDIT NOTE", "C-900");
  const std::vector<Printed> p = jobs.read();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].pages, 1);
  EXPECT_EQ(p[1].pages, 2);
  EXPECT_EQ(p[2].pages, 1);
  ExpectPagesAndFigures(p[0], {"3600.00", "344.00", "1600.00", "192.00", "880.00", "4480.00", "3360.00",
                               "1360.00", "23/12/26", "27/12/26"});
  ExpectPagesAndFigures(p[1], {"6000.00", "360.00", "6720.00", "6160.00", "30/12/26"});
  ExpectPagesAndFigures(p[2], {"500.00", "30.00", "560.00", "1120.00", "TOUT-O-301", "12/12/26"});
  ExpectRows(p[0], {{"CENTRAL GOODS", "3600.00", "344.00"},
                    {"STATE GOODS", "3600.00", "344.00"},
                    {"GOODS AND SERVICES", "1600.00", "192.00"},
                    {"DBT-DN/", "23/12/26", "1120.00", "1120.00", "3360.00"},
                    {"VHR-VC/", "24/12/26", "2000.00", "2000.00", "1360.00"},
                    {"DBT-DN/", "26/12/26", "560.00", "560.00", "800.00"},
                    {"VHR-VC/", "27/12/26", "1500.00", "800.00", "0.00"}});
  ExpectRows(p[1], {{"CENTRAL GOODS", "6000.00", "360.00"},
                    {"STATE GOODS", "6000.00", "360.00"},
                    {"DBT-DN/", "30/12/26", "560.00", "560.00", "6160.00"}});
  ExpectRows(p[2], {{"CENTRAL GOODS", "500.00", "30.00"},
                    {"STATE GOODS", "500.00", "30.00"},
                    {"TOUT-O-301", "12/12/26", "1120.00", "560.00", "0.00"}});
  // In the workbook a row of a block is one sheet row, and its amounts are numbers; the tax per
  // account and the bills adjusted stand side by side there as on the page.
  using V = std::vector<std::string>;
  const auto purchase = SheetRows(p[0].workbook);
  EXPECT_EQ(RowWith(purchase, "CENTRAL GOODS AND SERVICES TAX PAYABLE"),
            (V{"CENTRAL GOODS AND SERVICES TAX PAYABLE", "=3600", "=344", "DBT-DN/MET/2026-27/GST/000029",
               "23/12/26", "=1120", "=1120", "=3360"}));
  EXPECT_EQ(RowWith(purchase, "STATE GOODS AND SERVICES TAX PAYABLE"),
            (V{"STATE GOODS AND SERVICES TAX PAYABLE", "=3600", "=344", "VHR-VC/2026-27/000311", "24/12/26",
               "=2000", "=2000", "=1360"}));
  EXPECT_EQ(RowWith(purchase, "GOODS AND SERVICES TAX COMPENSATION CESS PAYABLE"),
            (V{"GOODS AND SERVICES TAX COMPENSATION CESS PAYABLE", "=1600", "=192",
               "DBT-DN/MET/2026-27/GST/000031", "26/12/26", "=560", "=560", "=800"}));
  EXPECT_EQ(RowWith(purchase, "VHR-VC/2026-27/000312"),
            (V{"VHR-VC/2026-27/000312", "27/12/26", "=1500", "=800", "=0"}));
  // The total of the tax per account (344.00 + 344.00 + 192.00 = 880.00) is a number there too,
  // beside its caption, so that a sum over the column takes it.
  EXPECT_TRUE(std::any_of(purchase.begin(), purchase.end(), [](const auto& row) {
    return std::find(row.second.begin(), row.second.end(), "=880") != row.second.end() &&
           std::find(row.second.begin(), row.second.end(), "Total") != row.second.end();
  }));
  for (const auto& [n, cells] : purchase) EXPECT_EQ(std::find(cells.begin(), cells.end(), "880.00"), cells.end()) << n;
  const auto note = SheetRows(p[2].workbook);
  EXPECT_EQ(RowWith(note, "TOUT-O-301"), (V{"CENTRAL GOODS AND SERVICES TAX PAYABLE", "=500", "=30",
                                             "TOUT-O-301", "12/12/26", "=1120", "=560", "=0"}));
}

// The fit test's fullest company (ten-digit figures, the longest names; its documents of four
// tax accounts and three or four bills adjusted, figures worked out in fullest.sql) and its
// emptiest.
struct FitDocument {
  const char* script;
  const char* layout;
  int style;
  const char* numbers;
  std::vector<std::string> figures;
  std::vector<std::vector<std::string>> rows = {};  // rows of its blocks
};

// The documents printed, exported and read, each on its company, each checked for its pages,
// figures and rows.
void ExpectFitDocumentsRead(const std::vector<FitDocument>& documents) {
  TempHome fullest, emptiest;
  CompanyDb fullestDb(fullest.path()), emptiestDb(emptiest.path());
  ReaderJobs jobs(fullest.file("reader"));
  for (auto [script, home, db] : {std::tuple{"fullest.sql", &fullest, &fullestDb},
                                  std::tuple{"emptiest.sql", &emptiest, &emptiestDb}}) {
    db->exec(ReadFile(SourcePath(std::string("tests/fit/") + script)));
    fs::create_directories(home->file("reports"));
    MakeLocalDb(home->path(), home->file("reports") + "/");
    for (const FitDocument& d : documents) {
      if (std::string(d.script) != script) continue;
      const std::string layout = std::string(d.layout) + ".rpt";
      if (!fs::exists(home->file("reports/" + layout))) {
        fs::copy_file(SourcePath("layouts/" + layout), home->file("reports/" + layout));
        db->exec("INSERT INTO distributionparameter(recordname,headline10,remarksstyle,customfooter,InWordsPosition) "
                 "VALUES ('" + std::string(d.layout) + "','" + layout + "'," + std::to_string(d.style) + ",0,2);");
      }
      jobs.add(std::string(script) + " " + d.layout, *home, *db, "2026-12-28 10:00:00", d.layout, d.numbers);
    }
  }
  const std::vector<Printed> p = jobs.read();
  ASSERT_EQ(p.size(), documents.size());
  for (size_t i = 0; i < p.size(); ++i) {
    ExpectPagesAndFigures(p[i], documents[i].figures);
    ExpectRows(p[i], documents[i].rows);
  }
}

// The fit test's documents are read in two tests, which the parts of the suite run beside each
// other (each prints, exports and reads as much as a whole part of the suite does): first the
// largest figures.
TEST(ExportReaderJobs, TheFullestDocumentsKeepTheirPagesAndFigures) {
  QZ_NEED_READER();
  ExpectFitDocumentsRead({
      {"fullest.sql", "VY_SaleInvoicePreview", 1101, "SL/2026-27/000123",
       {"1619199955.00", "1520434522.90", "631545633.01"}},
      {"fullest.sql", "PurchasePreview", 2101, "PU/2026-27/000123", {"1619199955.00"}},
      {"fullest.sql", "CreditNotePreview", 3101, "CN/2026-27/000123", {"1619199955.00", "1421669090.80"}},
      {"fullest.sql", "MoneyReceiptPreview", 1501, "RC/2026-27/000123,RC/2026-27/000124",
       {"987654321.99", "730311065.11"}},
  });
}

// The blocks of rows of the fullest company's documents, and the emptiest company's documents.
TEST(ExportReaderJobs, TheFullestAndEmptiestDocumentsKeepTheirPagesFiguresAndRows) {
  QZ_NEED_READER();
  ExpectFitDocumentsRead({
      {"fullest.sql", "PurchasePreview", 2101, "PU/2026-27/000124", {"327360.00", "45360.00"},
       {{"CENTRAL GOODS", "72000.00", "10080.00"}, {"STATE GOODS", "72000.00", "10080.00"},
        {"CENTRAL GOODS", "210000.00", "12600.00"}, {"STATE GOODS", "210000.00", "12600.00"},
        {"DBT-DN/", "20/12/26", "11520.00", "11520.00", "315840.00"},
        {"DBT-DN/", "22/12/26", "5760.00", "5760.00", "310080.00"},
        {"VHR-VC/", "26/12/26", "200000.00", "200000.00", "110080.00"},
        {"VHR-VC/", "28/12/26", "110080.00", "110080.00", "0.00"}}},
      {"fullest.sql", "CreditNotePreview", 3101, "CN/2026-27/000124", {"91520.00", "15520.00"},
       {{"CENTRAL GOODS", "40000.00", "5600.00"}, {"STATE GOODS", "40000.00", "5600.00"},
        {"CENTRAL GOODS", "36000.00", "2160.00"}, {"STATE GOODS", "36000.00", "2160.00"},
        {"SALE-SL/", "05/12/26", "66560.00", "40000.00", "51520.00"},
        {"SALE-SL/", "09/12/26", "40960.00", "40960.00", "10560.00"},
        {"SALE-SL/", "28/12/26", "314880.00", "10560.00", "0.00"}}},
      {"fullest.sql", "VY_SaleInvoicePreview", 1101, "SL/2026-27/000124", {"314880.00", "50880.00"},
       {{"CENTRAL GOODS", "120000.00", "16800.00"}, {"STATE GOODS", "120000.00", "16800.00"},
        {"CENTRAL GOODS", "144000.00", "8640.00"}, {"STATE GOODS", "144000.00", "8640.00"},
        {"CDT-CN/", "28/12/26", "91520.00", "10560.00", "304320.00"},
        {"MRT-RC/", "28/12/26", "200000.00", "200000.00", "104320.00"},
        {"MRT-RC/", "28/12/26", "100000.00", "100000.00", "4320.00"}}},
      {"emptiest.sql", "VY_SaleInvoicePreview", 1101, "1", {"10.00"}},
      {"emptiest.sql", "PurchasePreview", 2101, "1", {"10.00"}},
      {"emptiest.sql", "CreditNotePreview", 3101, "1", {"10.00"}},
  });
}

// Stored values that are no plain text, on the purchase P-101 of document_report_fixture.h
// (supplier Cipla Ltd, GSTIN 27AAACC1234D1Z5; Paracetamol 500mg Tab, HSN 30049099, batch
// PCM2611; Amoxicillin 250mg Cap, 30041010, AMX2603; CGST and SGST Account 291.00 each, 582.00;
// bills DBT-D-7 and VHR-V-3; 5432.00): a NUL inside the company's name, a form feed in the
// supplier's name, a byte that is no UTF-8 in its address ("Caf\xE9 Lane"), a raw C1 byte in its
// second line, an encoded surrogate in its city, U+FFFE and U+FFFF in the product names (in place of their blank), a tab
// in the transport, an escape in the remarks and there a run a workbook's reader would take for
// an escaped character ("_x0041_").
struct StoredBytes {
  const char* table;
  const char* column;
  const char* where;
  std::string_view bytes;
};
const StoredBytes kNoPlainText[] = {
    {"company", "name", "sectorid=1", "SHREE GANESH\0 PHARMA DISTRIBUTORS"sv},
    {"party", "pname", "pcode=401", "Cipla\f\xC2\x9C Ltd"sv},  // U+009C, which Qt takes for the end of a first length variant
    {"party", "address1", "pcode=401", "Caf\xE9 Lane"sv},
    {"party", "address2", "pcode=401", "Lower\x85Parel"sv},
    {"party", "city", "pcode=401", "MUM\xED\xA0\x80"
                                   "BAI"sv},
    {"product", "pname", "pno1=1", "Paracetamol\xEF\xBF\xBE" "500mg Tab"sv},
    {"product", "pname", "pno1=2", "Amoxicillin\xEF\xBF\xBF" "250mg Cap"sv},
    {"purchase", "TRANSPORT", "sno='P-101'", "Blue\tDart"sv},
    {"purchase", "REMARKS", "sno='P-101'", "Monthly\x1B stock _x0041_"sv},
};

// An SQL text literal of exactly these bytes.
std::string TextOfBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "CAST(X'";
  for (unsigned char c : bytes) out += std::string{kHex[c >> 4], kHex[c & 15]};
  return out + "' AS TEXT)";
}

// The XML parts of a workbook an XML parser refuses, each with the parser's message (the
// workbook unzipped beside itself).
std::string IllFormedParts(const std::string& xlsx) {
  const std::string folder = xlsx + ".parts";
  CommandOutput("unzip -o -q " + ShellQuoted(xlsx) + " -d " + ShellQuoted(folder) + " 2>/dev/null");
  std::string refused;
  int parts = 0;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = e.path().string();
    if (!name.ends_with(".xml") && !name.ends_with(".rels")) continue;
    ++parts;
    const std::string bytes = ReadFile(name);
    QXmlStreamReader xml(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    while (!xml.atEnd()) xml.readNext();
    if (xml.hasError()) refused += name + ": " + xml.errorString().toStdString() + "\n";
  }
  EXPECT_GT(parts, 5) << xlsx;
  return refused;
}

// The bytes of a file that are no text: control characters but those `own` names (the file's
// own line ends and page breaks), DEL, the C1 controls and bytes that are no UTF-8, made visible.
std::string NoTextBytes(const std::string& bytes, std::string_view own) {
  std::string found;
  const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  if (text.toUtf8().toStdString() != bytes) found += "<not UTF-8>";
  for (QChar c : text) {
    const char16_t u = c.unicode();
    const bool control = u < 0x20 ? own.find(static_cast<char>(u)) == std::string_view::npos : u >= 0x7F && u <= 0x9F;
    if (control || u == 0xFFFE || u == 0xFFFF) found += "<U+" + std::to_string(u) + ">";
  }
  return found;
}

TEST(ExportReaderJobs, StoredBytesThatAreNoTextLeaveEveryExportWholeAndReadable) {
  QZ_NEED_READER();
  TempHome plain, hostile;
  CompanyDb plainDb(plain.path()), hostileDb(hostile.path());
  PrepareDocumentHome(plain, plainDb);
  PrepareDocumentHome(hostile, hostileDb);
  for (const StoredBytes& v : kNoPlainText)
    hostileDb.exec(std::string("UPDATE ") + v.table + " SET " + v.column + "=" + TextOfBytes(v.bytes) + " WHERE " +
                   v.where + ";");
  ReaderJobs jobs(hostile.file("reader"));
  const std::string now = "2026-12-31 10:00:00";
  jobs.add("purchase", plain, plainDb, now, "PURCHASE", "P-101", true);
  jobs.add("purchase with stored bytes", hostile, hostileDb, now, "PURCHASE", "P-101", true);
  const std::vector<Printed> p = jobs.read();
  ASSERT_EQ(p.size(), 2u);
  const Printed &clean = p[0], &stored = p[1];
  // Every text the page holds, as the page shows it: a byte that is no UTF-8 and a character XML
  // cannot hold as U+FFFD, the controls left out, the tab a blank.
  const std::vector<std::string> texts = {
      "SHREE GANESH PHARMA DISTRIBUTORS", "Cipla Ltd", "Caf\uFFFD Lane", "Lower\uFFFDParel",
      "MUM\uFFFD\uFFFD\uFFFDBAI", "27AAACC1234D1Z5", "Paracetamol\uFFFD500mg", "30049099", "PCM2611",
      "Amoxicillin\uFFFD250mg", "30041010", "AMX2603", "CGST Account", "SGST Account", "582.00", "DBT-D-7",
      "VHR-V-3", "CIP/778", "Blue Dart", "Monthly stock _x0041_", "Rupees Five Thousand Four Hundred Thirty Two Only."};
  ExpectPagesAndFigures(stored, texts);
  for (const std::string& t : texts) EXPECT_NE(stored.text.find(t), std::string::npos) << t << " in:\n" << stored.text;
  EXPECT_EQ(IllFormedParts(stored.workbook), "");
  // The workbook escapes the run's underscore, so that no reader takes it for the letter "A".
  bool escaped = false;
  for (const auto& [n, cells] : SheetRows(stored.workbook))
    for (const std::string& cell : cells) escaped = escaped || cell.find("stock _x005F_x0041_") != std::string::npos;
  EXPECT_TRUE(escaped);
  EXPECT_EQ(NoTextBytes(ReadFile(stored.wordFile), "\n"), "");
  EXPECT_EQ(NoTextBytes(stored.text, "\r\n\f"), "");
  // The values take the room of their text, no more: the same pages and lines as without them.
  EXPECT_EQ(stored.pages, clean.pages);
  EXPECT_EQ(stored.wordPages, clean.wordPages);
  EXPECT_EQ(stored.sheetPages, clean.sheetPages);
  EXPECT_EQ(Split(stored.text, "\r\n").size(), Split(clean.text, "\r\n").size());
}

// The height in points of the sheet row that holds the cell `text`, as the reader holds the
// workbook (its flat XML form, "fods"), the rows a merged cell spans added; -1 where no cell holds
// it.
double RowHeightOf(const std::string& fods, const std::string& text) {
  const std::string bytes = ReadFile(fods);
  QXmlStreamReader xml(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  std::map<QString, double> styles;  // row style -> points
  QString style;
  std::vector<double> rows;  // the heights of the rows so far
  size_t spanned = 0, at = 0;
  QString cell;
  auto points = [](const QString& length) {
    static const std::vector<std::pair<QString, double>> kUnits = {
        {"in", 72}, {"cm", 72 / 2.54}, {"mm", 72 / 25.4}, {"pt", 1}};
    for (const auto& [unit, factor] : kUnits)
      if (length.endsWith(unit)) return length.chopped(unit.size()).toDouble() * factor;
    return 0.0;
  };
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    const auto a = xml.attributes();
    if (xml.name() == u"style") {
      style = a.value("style:name").toString();
    } else if (xml.name() == u"table-row-properties") {
      styles[style] = points(a.value("style:row-height").toString());
    } else if (xml.name() == u"table-row") {
      const int repeated = std::max(1, a.value("table:number-rows-repeated").toInt());
      for (int k = 0; k < std::min(repeated, 1000); ++k) rows.push_back(styles[a.value("table:style-name").toString()]);
    } else if (xml.name() == u"table-cell") {
      spanned = static_cast<size_t>(std::max(1, a.value("table:number-rows-spanned").toInt()));
      at = rows.size() - 1;
    } else if (xml.name() == u"p" && xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString() == text) {
      double height = 0;
      for (size_t r = at; r < at + spanned; ++r) height += r < rows.size() ? rows[r] : 0;
      // The rows a cell spans below its own come later in the file: take them from there.
      for (size_t seen = rows.size(); seen < at + spanned && !xml.atEnd();) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"table-row") {
          height += styles[xml.attributes().value("table:style-name").toString()];
          ++seen;
        }
      }
      return height;
    }
  }
  EXPECT_FALSE(xml.hasError()) << fods << ": " << xml.errorString().toStdString();
  return -1;
}

// The titles COMMISSION and CLAIM (12 points), whose boxes their copy titles overlap a few points
// lower (report_job_fixture.h: commission 5, claim 9): each title's sheet row, as the reader
// holds the workbook, is at least as high as its font.
TEST(ExportReaderJobs, ATitleOverlappedByItsCopyTitleKeepsARowAsHighAsItsFont) {
  QZ_NEED_READER();
  ReportJobHome h;
  h.db.exec(kCollections);
  h.layout("COMM", 6101, "CommissionPreview.rpt");
  h.layout("CLAIM", 6201, "ClaimPreview.rpt");
  ASSERT_EQ(h.print("COMM", "5", "MS-EXCEL"), 0) << h.trace();
  ASSERT_EQ(h.print("CLAIM", "9", "MS-EXCEL"), 0) << h.trace();
  const std::vector<std::string> sheets =
      ConvertToPdf({h.home.file("COMMISSION-5.xls"), h.home.file("CLAIM-9.xls")}, h.home.file("reader"), "fods");
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_GE(RowHeightOf(sheets[0], "COMMISSION"), 12.0);
  EXPECT_GE(RowHeightOf(sheets[1], "CLAIM"), 12.0);
}

}  // namespace export_reader_jobs_test
}  // namespace qz::test
