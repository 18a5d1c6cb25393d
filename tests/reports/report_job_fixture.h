// A program folder for whole report jobs of the product document and list reports: a small
// company (a Pune distributor, its customers in two districts with their sales chain, tax
// accounts, four products with their batches, GST plans, copy titles), the stock layouts in the
// report folder, and the executable run on Windows-printing and preview-mode jobs. The PDFs the
// jobs write are read back with pdftotext and pdfinfo (pdf_text.h).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/text.h"
#include "invoice_job_home.h"
#include "pdf_text.h"
#include "support/fixture.h"

namespace qz::test {

// Rows as database.md means them: party.partydistrict and msrno name the territory and sales
// chain; product.prodpack is the HSN code, product.packing the pack; stock.expdate the batch's
// expiry; a GST plan's first row (orderby 1) is its CGST half.
inline constexpr const char* kReportCompany = R"SQL(
INSERT INTO company(sectorid,name,address1,address2,city,state,statecode,pincode,phone1,email,dlno,bstno,yearfrom,yearto)
VALUES (1,'SHREE GANESH PHARMA DISTRIBUTORS','14, Market Yard','Gultekdi','PUNE','Maharashtra','27','411037','020-24261234','accounts@shreeganesh.example','MH-PZ2-123456','27AABCS1234F1Z5','2026-04-01','2027-03-31');
INSERT INTO state(stateno,statename) VALUES (1,'Maharashtra');
INSERT INTO area(areano,areaname,stateno) VALUES (1,'West Pune',1),(2,'North Maharashtra',1);
INSERT INTO district(districtno,districtname,areano) VALUES (11,'Pune City',1),(12,'Nashik',2);
INSERT INTO dsm(dsmno,dsmname) VALUES (1,'V. Joshi');
INSERT INTO rsm(rsmno,rsmname,dsmno) VALUES (1,'A. Patil',1);
INSERT INTO asm(asmno,asmname,rsmno) VALUES (1,'S. Deshmukh',1);
INSERT INTO msr(msrno,msrname,asmno) VALUES (1,'R. Kulkarni',1),(2,'M. Shinde',1);
INSERT INTO party(pcode,pname,accounttype,address1,address2,city,pincode,state,statecode,phone1,BSTNO,DLNO,partydistrict,msrno,dropening,cropening)
VALUES (101,'Aarogya Medical Stores',1,'Shop 3, Laxmi Road','Sadashiv Peth','PUNE','411030','Maharashtra','27','9822012345','27AAKPM5678L1Z2','MH-PZ3-556677',11,1,1250.50,0),
       (102,'Godavari Chemists',1,'7 College Road',NULL,'NASHIK','422005','Maharashtra','27','9850011223','27AAGCG4321M1Z8','MH-NS1-998877',12,2,0,0),
       (201,'CGST Payable',2,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0),
       (202,'SGST Payable',2,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0),
       (203,'IGST Payable',2,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0),
       (301,'Cipla Ltd',3,'Peninsula Park',NULL,'MUMBAI','400013','Maharashtra','27',NULL,'27AAACC1450B1ZF',NULL,NULL,NULL,0,0),
       (401,'Rahul Pawar',17,NULL,NULL,'PUNE',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0);
INSERT INTO unit(unitno,unitname,subhead1,subhead2) VALUES (1,'STRIP','Strips','Tabs'),(2,'BOTTLE','Bottles','ml');
INSERT INTO product(pno1,pname,pno,prodpack,packing,unit,company,groupname,noofcase)
VALUES (1,'Paracetamol 500mg Tab','P500','30049099','10x10',1,301,'TABLETS',50),
       (2,'Amoxicillin 250mg Cap','A250','30041010','10x10',1,301,'CAPSULES',40),
       (3,'Cough Syrup 100ml','CS100','30049011','1x100ml',2,301,'SYRUPS',60),
       (4,'Hand Sanitizer 500ml','HS500','38089400','1x500ml',2,301,'GENERAL',24);
INSERT INTO stock(pno1,batchno,mrp,quantity,traderate,purchaserate,mfgdate,expdate)
VALUES (1,'PCM2611',35.00,500,25.00,22.00,'2026-01-01','2028-12-31'),
       (2,'AMX2603',98.50,300,72.00,65.00,'2026-03-01','2028-02-29'),
       (3,'CSY2605',115.00,200,84.00,76.00,'2026-05-01','2028-04-30'),
       (4,'HSN2609',250.00,100,180.00,160.00,'2026-09-01','2029-08-31');
INSERT INTO taxplanstructure(AccountNo,GSTTYPE,StructureName) VALUES (201,2,'CGST'),(202,0,'SGST'),(203,1,'IGST');
INSERT INTO taxplan(taxname,orderby,percent,account,taxplanaccount,taxonrate,taxonfree,calculateon,taxsur,afterbefore,printname)
VALUES ('GST 12%',1,6,201,201,1,0,2,1,1,'CGST 6%'),('GST 12%',2,6,202,202,1,0,2,1,1,'SGST 6%'),
       ('GST 5%',1,2.5,201,201,1,0,2,1,1,'CGST 2.5%'),('GST 5%',2,2.5,202,202,1,0,2,1,1,'SGST 2.5%'),
       ('IGST 18%',1,18,203,203,1,0,2,1,1,'IGST 18%');
INSERT INTO Pcopymaster(Pcopyno,printcopy) VALUES ('1','ORIGINAL FOR RECIPIENT'),('2','DUPLICATE FOR TRANSPORTER'),('3','TRIPLICATE FOR SUPPLIER');
)SQL";

// The van loading lines of December and the company, as the calling application selects them
// (its statements, joined by "::").
inline constexpr const char* kDecemberLoadingList =
    "SELECT sale.invno, sale.invdate, party.pname AS partyname, product.pname, product.packing, "
    "saledetail.batchno, saledetail.quantity, saledetail.freequantity, saledetail.amount FROM "
    "((saledetail INNER JOIN sale ON saledetail.invno = sale.invno) INNER JOIN product ON "
    "saledetail.pno1 = product.pno1) INNER JOIN party ON sale.pcode = party.pcode WHERE "
    "sale.invdate BETWEEN '2026-12-01' AND '2026-12-31'::SELECT * FROM company";

// Bill collections 101 (two parties), 102 and 103 of salesman Rahul Pawar (401); commission 5 of
// Rahul Pawar for December on two groups (2500.00 at 2 % = 50.00, 840.00 at 2.5 % = 21.00); claim 9
// on Cipla Ltd for 10 expired Amoxicillin x 72.00 = 720.00.
inline constexpr const char* kCollections = R"SQL(
INSERT INTO billadjustment(sno,PCODE,Salespersonno,Collectedby,billgross,discount,mop)
VALUES (101,101,401,401,2061.00,20.00,'C'),(101,102,401,401,3570.00,0,'D'),(102,102,401,401,500.00,0,'C'),
       (102,101,401,401,250.00,0,'H'),(103,101,401,401,999.00,0,'C');
INSERT INTO "group"(groupname) VALUES ('TABLETS'),('SYRUPS');
INSERT INTO Commission(sno,cdate,pcode,fromdate,todate) VALUES (5,'2026-12-31',401,'2026-12-01','2026-12-31');
INSERT INTO Commissiondetail(sno,groupname,salesamount,commissionper,amount)
VALUES (5,'TABLETS',2500.00,2,50.00),(5,'SYRUPS',840.00,2.5,21.00);
INSERT INTO Claim(Claimno,claimdate,pcode,remarks,total) VALUES (9,'2026-12-15',301,'Expired in stock',720.00);
INSERT INTO Claimdetail(Claimno,pno1,batchno,expdate,quantity,rate,amount,reason)
VALUES (9,2,'AMX2511','2026-11-30',10,72.00,720.00,'Expired');
)SQL";

class ReportJobHome {
 public:
  ReportJobHome() : db(home.path()) {
    db.exec(kReportCompany);
    std::filesystem::create_directories(home.file("reports/Report_Rpt"));
    for (const auto& e : std::filesystem::directory_iterator(SourcePath("layouts")))
      if (e.path().extension() == ".rpt")
        std::filesystem::copy_file(e.path(), home.file("reports/" + e.path().filename().string()));
    MakeLocalDb(home.path(), home.file("reports") + "/");
    std::filesystem::create_directories(home.file("shown"));
  }

  // A layout record of distributionparameter naming `reportFile` for `style`.
  void layout(const std::string& record, int style, const std::string& reportFile,
              const std::string& pageColumns = "") {
    db.exec("INSERT INTO distributionparameter(recordname,headline10,remarksstyle,customfooter" +
            std::string(pageColumns.empty() ? "" : ",") + ColumnsOf(pageColumns) + ") VALUES ('" +
            record + "','" + reportFile + "'," + std::to_string(style) + "," +
            (pageColumns.empty() ? "0" : "-1," + ValuesOf(pageColumns)) + ");");
  }

  // A Windows-printing job: the record, the numbers, the copies, the output word, the mail flag.
  int print(const std::string& record, const std::string& numbers, const std::string& device,
            const std::string& copies = "1", const std::string& forMail = "0") {
    const std::vector<std::string> items = {"PRINT", record,  numbers, "0",
                                            "",      copies,  device,  "",
                                            "",      "ADMIN", db.connectionString(), "",
                                            "",      forMail};
    return RunInvoiceJob(home.path(), items, env());
  }
  // A preview-mode job: the "@" fields, then a job's items with the connection string.
  int preview(const std::vector<std::string>& fields) {
    std::string head;
    for (const auto& f : fields) head += f + "@";
    const std::vector<std::string> items = {head, "", "", "0", "", "1", "PREVIEW", "", "", "ADMIN",
                                            db.connectionString()};
    return RunInvoiceJob(home.path(), items, env());
  }

  // The PDFs the preview windows of the runs so far showed, in order.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (int n = 1; std::filesystem::exists(ShownFile(n)); ++n) out.push_back(ShownFile(n));
    return out;
  }
  void forgetShown() {
    std::filesystem::remove_all(home.file("shown"));
    std::filesystem::create_directories(home.file("shown"));
  }
  std::string trace() const { return ReadFile(home.file("quzprtwn_trace.txt")); }
  void forgetTrace() { std::filesystem::remove(home.file("quzprtwn_trace.txt")); }

  long count(const std::string& sql) {
    return static_cast<long>(db.conn().query(sql).field(0).numberOr(-1));
  }

  TempHome home;
  CompanyDb db;

 private:
  std::vector<std::string> env() const {
    // The job's scratch rows stay in the company file, where count() reads them afterwards.
    return {"QUZPRTWN_NOW=2026-12-12 10:00:00", "PATH=/usr/bin:/bin",
            "QUZPRTWN_PREVIEW_PDF=" + home.file("shown"), "QUZPRTWN_SCRATCH_IN_FILE=1"};
  }
  std::string ShownFile(int n) const { return home.file("shown/preview-" + std::to_string(n) + ".pdf"); }
  static std::string ColumnsOf(const std::string& pairs) {
    std::string out;
    for (const std::string& p : Split(pairs, ",")) out += (out.empty() ? "" : ",") + Split(p, "=")[0];
    return out;
  }
  static std::string ValuesOf(const std::string& pairs) {
    std::string out;
    for (const std::string& p : Split(pairs, ",")) out += (out.empty() ? "" : ",") + Split(p, "=")[1];
    return out;
  }
};

// A layout of `tables` tables (t1, t2, ...) whose report rows are those of table `rows`, each
// printed as its `columns`, each in brackets, on a line of its own, in the data set's order: what a
// routine's data set holds, read back through the whole job.
inline std::string ProbeLayout(int tables, int rows, const std::vector<std::string>& columns) {
  std::string xml = R"(<report format="quzprtwn-layout" version="1" title="probe">)"
                    R"(<page paper="9" orientation="2" top="300" bottom="300" left="300" right="300"/>)";
  for (int t = 1; t <= tables; ++t) xml += "<table name=\"t" + std::to_string(t) + "\"/>";
  xml += "<rows table=\"" + std::to_string(rows) + "\"/>";
  std::string line;
  for (const std::string& c : columns)
    line += (line.empty() ? "[" : " [") + std::string("{t") + std::to_string(rows) + "." + c + "}]";
  xml += R"(<section kind="details" height="200"><text left="0" top="0" width="16000" height="200" size="6">)" +
         line + "</text></section></report>";
  return xml;
}

// The probe's rows in a PDF, each as its bracketed values.
inline std::vector<std::vector<std::string>> ProbeRows(const std::string& text);

// With QZ_KEEP_REPORTS naming a folder, a copy of the report under `name` there, for looking at
// the pages of the stock layouts after a run.
inline void KeepForReview(const std::string& pdf, const std::string& name) {
  const char* folder = std::getenv("QZ_KEEP_REPORTS");
  if (!folder || !*folder || !std::filesystem::exists(pdf)) return;
  std::error_code ec;
  std::filesystem::copy_file(pdf, std::string(folder) + "/" + name,
                             std::filesystem::copy_options::overwrite_existing, ec);
}

// The pages of a PDF (pdfinfo); 0 when it cannot be read.
inline int PdfPages(const std::string& file) {
  for (const std::string& line : Split(CommandOutput("pdfinfo '" + file + "' 2>/dev/null"), "\n"))
    if (line.rfind("Pages:", 0) == 0) return std::stoi(Trim(line.substr(6)));
  return 0;
}

// The lines of a text with their blanks collapsed to one, empty lines left out.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  for (std::string line : Split(text, "\n")) {
    std::string squeezed;
    for (char c : line) {
      if (c == '\f' || c == '\r') continue;
      if (c == ' ' && (squeezed.empty() || squeezed.back() == ' ')) continue;
      squeezed += c;
    }
    if (!Trim(squeezed).empty()) out.push_back(Trim(squeezed));
  }
  return out;
}

inline std::vector<std::vector<std::string>> ProbeRows(const std::string& text) {
  std::vector<std::vector<std::string>> out;
  for (const std::string& l : Lines(text)) {
    if (l.empty() || l.front() != '[') continue;
    std::vector<std::string> row;
    for (size_t at = 0; (at = l.find('[', at)) != std::string::npos;) {
      const size_t end = l.find(']', at);
      if (end == std::string::npos) break;
      row.push_back(Trim(l.substr(at + 1, end - at - 1)));
      at = end + 1;
    }
    out.push_back(row);
  }
  return out;
}

}  // namespace qz::test
