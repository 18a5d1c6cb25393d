// A program folder for whole stock document report jobs: a small company with its godowns,
// products (some made of components), batches, copy titles, the layout records of the six stock
// reports, a few documents of every kind with their variety quantities, and the stock layouts in
// the report folder. Jobs run the executable; their PDFs are read back with pdftotext.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "invoice_job_home.h"
#include "pdf_text.h"
#include "support/fixture.h"

namespace qz::test {

// Rows as database.md means them: product.prodpack is the HSN code, product.pno the product
// code, stock.expdate the batch's expiry; document numbers of the stock documents are numbers,
// the variety tables keep them as text; a variety row's ENTTYPE is its document's style code.
//
// Shortage 12: three lines, value 220.00 + 320.00 + 76.00 = 616.00. Its variety rows: line 1
// quantity rows 5/3 ('Q') and 1/1 (QFR Null) -> slots 6 and 4, a row with QFR '' (summed nowhere)
// and a breakage row of the same number and keys (not summed); line 2 quantity 2 and free 1 in
// slot 1; line 3 only a breakage row (the line stays, without variety quantities).
// Shortage 13: one line 325.00. Surplus 21: 260.00 with a replacement row. Breakage 31: 228.00,
// Main Store -> Damaged Goods. Hold 41: 440.00, Main Store -> Hold Bay. Release 51: 176.00,
// Hold Bay -> Main Store. Transfer 15: two lines 912.00 + 390.00 = 1302.00, Main Store ->
// Cold Room; transfer 16: one line 480.00, Cold Room -> Main Store.
//
// Composition: product 1 links components 2 then 1 ("Aceclofenac + Paracetamol" in link order);
// product 2 links component 3; product 3 has none; product 4 links a component number that has
// no row; product 5 has a component but is on no document.
inline constexpr const char* kStockCompany = R"SQL(
INSERT INTO company(sectorid,name,address1,address2,city,state,statecode,pincode,phone1,email,dlno,bstno,yearfrom,yearto)
VALUES (1,'SHREE GANESH PHARMA DISTRIBUTORS','14, Market Yard','Gultekdi','PUNE','Maharashtra','27','411037','020-24261234','accounts@shreeganesh.example','MH-PZ2-123456','27AABCS1234F1Z5','2026-04-01','2027-03-31');
INSERT INTO party(pcode,pname,accounttype,address1,address2,city,pincode,state,statecode,phone1,BSTNO,DLNO,dropening,cropening)
VALUES (101,'Aarogya Medical Stores',1,'Shop 3, Laxmi Road','Sadashiv Peth','PUNE','411030','Maharashtra','27','9822012345','27AAKPM5678L1Z2','MH-PZ3-556677',0,0),
       (301,'Cipla Ltd',3,'Peninsula Park',NULL,'MUMBAI','400013','Maharashtra','27',NULL,'27AAACC1450B1ZF',NULL,0,0);
INSERT INTO godown(godownname,shop) VALUES ('Main Store',0),('Cold Room',0),('Damaged Goods',0),('Hold Bay',0);
INSERT INTO product(pno1,pname,pno,prodpack,packing,company,groupname,noofcase,compdetail)
VALUES (1,'Paracetamol 500mg Tab','P500','30049099','10x10',301,'TABLETS',50,'stale text'),
       (2,'Amoxicillin 250mg Cap','A250','30041010','10x10',301,'CAPSULES',40,NULL),
       (3,'Cough Syrup 100ml','CS100','30049011','1x100ml',301,'SYRUPS',60,'Syrup base'),
       (4,'Hand Sanitizer 500ml','HS500','38089400','1x500ml',301,'GENERAL',24,'Ethanol 70%'),
       (5,'Vitamin C 500mg Tab','VC500','30045010','10x10',301,'TABLETS',50,'Ascorbic acid (old)');
INSERT INTO comp(compno,compname) VALUES (1,'Paracetamol'),(2,'Aceclofenac'),(3,'Amoxicillin'),(4,'Ascorbic acid');
INSERT INTO prodcompdetail(pno,compno) VALUES (1,2),(1,1),(2,3),(4,9),(5,4);
INSERT INTO stock(pno1,batchno,mrp,quantity,traderate,purchaserate,mfgdate,expdate)
VALUES (1,'PCM2611',35.00,500,25.00,22.00,'2026-01-01','2028-12-31'),
       (2,'AMX2603',98.50,300,72.00,65.00,'2026-03-01','2028-02-29'),
       (3,'CSY2605',115.00,200,84.00,76.00,'2026-05-01','2028-04-30'),
       (4,'HSN2609',250.00,100,180.00,160.00,'2026-09-01','2029-08-31');
INSERT INTO Pcopymaster(Pcopyno,printcopy) VALUES ('1','ORIGINAL'),('2','DUPLICATE'),('3','TRIPLICATE');
INSERT INTO distributionparameter(recordname,headline10,remarksstyle,customfooter)
VALUES ('SHORTAGE NOTE','ShortagePreview.rpt',3601,0),('SURPLUS NOTE','SurplusPreview.rpt',3701,0),
       ('BREAKAGE NOTE','BreakagePreview.rpt',3801,0),('HOLD NOTE','HoldPreview.rpt',31101,0),
       ('RELEASE NOTE','ReleasePreview.rpt',31201,0),('STOCK TRANSFER','StockTransferPreview.rpt',3901,0);

INSERT INTO Shortage(invno,invdate,pcode,gross,noitem,amount,total,paid,REMARKS,CALCULATIONON)
VALUES (12,'2026-12-05',301,616.00,3,616.00,616.00,0,'Short in supply of 02/12','Purchase rate'),
       (13,'2026-12-06',101,325.00,1,325.00,325.00,0,'Counted at month end','Purchase rate');
INSERT INTO Shortagedetail(invno,pno1,batchno,productPos,quantity,freequantity,repqty,mrp,rate,amount,godownname)
VALUES (12,1,'PCM2611',1,10,0,0,35.00,22.00,220.00,'Main Store'),
       (12,4,'HSN2609',2,2,1,0,250.00,160.00,320.00,'Main Store'),
       (12,3,'CSY2605',3,1,0,0,115.00,76.00,76.00,'Cold Room'),
       (13,2,'AMX2603',1,5,0,0,98.50,65.00,325.00,'Main Store');
INSERT INTO OutDetailVariety(invno,pno1,batchno,productPos,ENTTYPE,QFR,"1","2")
VALUES ('12',1,'PCM2611',1,3601,'Q',5,3),('12',1,'PCM2611',1,3601,NULL,1,1),
       ('12',1,'PCM2611',1,3601,'',9,9),('12',1,'PCM2611',1,3801,'Q',7,7),
       ('12',4,'HSN2609',2,3601,'Q',2,NULL),('12',4,'HSN2609',2,3601,'F',1,NULL),
       ('12',3,'CSY2605',3,3801,'Q',4,NULL),
       ('13',2,'AMX2603',1,3601,'Q',5,NULL);

INSERT INTO Surplus(invno,invdate,pcode,gross,noitem,amount,total,paid,REMARKS)
VALUES (21,'2026-12-07',NULL,260.00,1,260.00,260.00,0,'Found in recount');
INSERT INTO Surplusdetail(invno,pno1,batchno,productPos,quantity,freequantity,repqty,mrp,rate,amount,godownname)
VALUES (21,2,'AMX2603',1,4,0,1,98.50,65.00,260.00,'Main Store');
INSERT INTO InDetailVariety(invno,pno1,batchno,productPos,ENTTYPE,QFR,"1","2")
VALUES ('21',2,'AMX2603',1,3701,'Q',4,NULL),('21',2,'AMX2603',1,3701,'R',1,NULL);

INSERT INTO Breakage(invno,invdate,pcode,gross,noitem,amount,total,paid,REMARKS)
VALUES (31,'2026-12-08',NULL,228.00,1,228.00,228.00,0,'Bottles broken in unloading');
INSERT INTO Breakagedetail(invno,pno1,batchno,productPos,quantity,freequantity,repqty,mrp,rate,amount,fromgno,togno)
VALUES (31,3,'CSY2605',1,3,0,0,115.00,76.00,228.00,'Main Store','Damaged Goods');

INSERT INTO Hold(invno,invdate,pcode,gross,noitem,amount,total,paid,REMARKS)
VALUES (41,'2026-12-09',NULL,440.00,1,440.00,440.00,0,'Quality check');
INSERT INTO Holddetail(invno,pno1,batchno,productPos,quantity,freequantity,repqty,mrp,rate,amount,fromgno,togno)
VALUES (41,1,'PCM2611',1,20,0,0,35.00,22.00,440.00,'Main Store','Hold Bay');

INSERT INTO Release(invno,invdate,pcode,gross,noitem,amount,total,paid,REMARKS)
VALUES (51,'2026-12-10',NULL,176.00,1,176.00,176.00,0,'Passed quality check');
INSERT INTO Releasedetail(invno,pno1,batchno,productPos,quantity,freequantity,repqty,mrp,rate,amount,fromgno,togno)
VALUES (51,1,'PCM2611',1,8,0,0,35.00,22.00,176.00,'Hold Bay','Main Store');

INSERT INTO StockTransfer(TransferNo,SDATE,FROMGNO,TOGNO,Pno1,batchno,quantity,freequantity,repqty,mrp,rate,amount)
VALUES (15,'2026-12-08','Main Store','Cold Room',3,'CSY2605',12,0,0,115.00,76.00,912.00),
       (15,'2026-12-08','Main Store','Cold Room',2,'AMX2603',6,1,0,98.50,65.00,390.00),
       (16,'2026-12-09','Cold Room','Main Store',4,'HSN2609',3,0,0,250.00,160.00,480.00);
)SQL";

// The six stock layouts.
inline constexpr const char* kStockLayouts[] = {
    "ShortagePreview.rpt", "SurplusPreview.rpt", "BreakagePreview.rpt",
    "HoldPreview.rpt",     "ReleasePreview.rpt", "StockTransferPreview.rpt"};

class StockJobs : public ::testing::Test {
 protected:
  StockJobs() : db(home.path()) {
    db.exec(kStockCompany);
    std::filesystem::create_directories(home.file("reports"));
    for (const char* f : kStockLayouts)
      std::filesystem::copy_file(SourcePath(std::string("layouts/") + f),
                                 home.file("reports/") + f);
    MakeLocalDb(home.path(), home.file("reports") + "/");
  }

  // Runs the executable on a Windows-printing job of layout record `record`; returns its exit
  // status.
  int run(const std::string& record, const std::string& numbers, const std::string& output,
          const std::string& copies = "1", const std::vector<std::string>& env = {}) {
    const std::vector<std::string> items = {"PRINT", record, numbers, "0",   "",
                                            copies,  output, "",      "",    "ADMIN",
                                            db.connectionString(), "", "", "0", "", ""};
    std::vector<std::string> allEnv = {"QUZPRTWN_NOW=2026-12-12 10:00:00", "PATH=/usr/bin:/bin"};
    allEnv.insert(allEnv.end(), env.begin(), env.end());
    return RunInvoiceJob(home.path(), items, allEnv);
  }
  std::string trace() { return ReadFile(home.file("quzprtwn_trace.txt")); }
  // Every product row as text, column by column.
  std::vector<std::string> productRows() {
    std::vector<std::string> rows;
    db::Recordset rs = db.conn().query("select * from product order by pno1");
    for (; !rs.eof(); rs.moveNext()) {
      std::string row;
      for (int i = 0; i < rs.fieldCount(); ++i) row += rs.field(i).debugString() + "|";
      rows.push_back(row);
    }
    return rows;
  }
  std::string compdetail(int pno1) {
    return db.conn()
        .query("select compdetail from product where pno1 = ?", {Value(pno1)})
        .field("compdetail")
        .debugString();
  }
  TempHome home;
  CompanyDb db;
};

}  // namespace qz::test
