// A program folder for the adjusted and account document reports: a distributor's company
// database with one of each document (purchases, a transfer-in, a transfer-out, a credit and a
// debit note, money receipts, vouchers, a journal, reverse-charge purchase and voucher), their
// bills adjusted, returns, variety and size rows, the layout records of the ten routines and
// their stock layouts. Shared by the document report tests and their benchmark.
//
// Every row means what the company database reference says of its columns: a purchase's
// `invamt` and `Gross` are the bill amount (the party amount), `total` the goods total; a
// product's `prodpack` is its HSN code; an adjustvalue row links the two documents by the link
// code of its kind. The figures the tests expect are worked out by hand beside each document.
#pragma once

#include <filesystem>
#include <string>

#include "support/fixture.h"

namespace qz::test {

// The routines, their layout records and style codes.
struct DocumentRoutine {
  const char* routine;
  const char* record;
  int style;
};
inline constexpr DocumentRoutine kDocumentRoutines[] = {
    {"PurchasePreview", "PURCHASE", 2101},
    {"TransferInPreview", "TRANSFER IN", 3201},
    {"TransferOutPreview", "TRANSFER OUT", 3301},
    {"CreditNotePreview", "CREDIT NOTE", 3101},
    {"DebitNotePreview", "DEBIT NOTE", 31301},
    {"MoneyReceiptPreview", "MONEY RECEIPT", 1501},
    {"VoucherPreview", "VOUCHER", 5101},
    {"JournalPreview", "JOURNAL", 5201},
    {"RevChargePurchasePreview", "RCM PURCHASE", 2222},
    {"RevChargeVoucherPreview", "RCM VOUCHER", 5155},
};

// The company, its accounts and products.
//   Tax plans (taxonrate 1: quantity x rate; the discount comes off first): GST 12% = CGST 6% on
//   account 201 + SGST 6% on 202; GST 5% = CGST 2.5% + SGST 2.5%; IGST 18% on 203.
//   Openings: Aarogya (101) 5000.00 debit; Kaveri (102) 1300.50 credit.
inline constexpr const char* kDocumentMasters = R"SQL(
INSERT INTO company(sectorid,name,nature,address1,address2,city,state,statecode,pincode,phone1,email,dlno,bstno,pancardno,yearfrom,yearto)
VALUES (1,'SHREE GANESH PHARMA DISTRIBUTORS','Wholesale Distributor','14, Market Yard','Gultekdi','PUNE','Maharashtra','27','411037','020-24261234','accounts@shreeganesh.example','MH-PZ2-123456','27AABCS1234F1Z5','AABCS1234F','2026-04-01','2027-03-31');
INSERT INTO state(stateno,statename) VALUES (1,'Maharashtra'),(2,'Karnataka');
INSERT INTO area(areano,areaname,stateno) VALUES (1,'Pune Region',1),(2,'Bengaluru Region',2);
INSERT INTO district(districtno,districtname,areano) VALUES (1,'Pune',1),(2,'Bengaluru Urban',2);
INSERT INTO dsm(dsmno,dsmname) VALUES (1,'West Zone Head');
INSERT INTO rsm(rsmno,rsmname,dsmno) VALUES (1,'Maharashtra RSM',1);
INSERT INTO asm(asmno,asmname,rsmno) VALUES (1,'Pune ASM',1);
INSERT INTO msr(msrno,msrname,asmno) VALUES (1,'Sunil Patil',1);
INSERT INTO StateMaster(StateCode,StateName) VALUES ('27','Maharashtra'),('29','Karnataka');
INSERT INTO party(pcode,pname,printname,accounttype,address1,address2,city,pincode,state,statecode,phone1,BSTNO,DLNO,partydistrict,msrno,dropening,cropening)
VALUES (101,'Aarogya Medical Stores','AAROGYA MEDICAL STORES',1,'Shop 3, Laxmi Road','Sadashiv Peth','PUNE','411030','Maharashtra','27','9822012345','27AAKPM5678L1Z2','MH-PZ3-556677',1,1,5000,0),
       (102,'Kaveri Chemists','KAVERI CHEMISTS',1,'12 MG Road',NULL,'BENGALURU','560001','Karnataka','29','9845098450','29AAJCK4321M1Z8','KA-B12-998877',2,NULL,0,1300.50),
       (401,'Cipla Ltd','CIPLA LTD',2,'Cipla House','Lower Parel','MUMBAI','400013','Maharashtra','27','022-24826000','27AAACC1234D1Z5','MH-MZ1-100200',1,NULL,0,0),
       (402,'Sun Pharma Distributors','SUN PHARMA DISTRIBUTORS',2,'8 Residency Road',NULL,'BENGALURU','560025','Karnataka','29','080-22210000','29AAACS9876K1Z3','KA-B11-445566',2,NULL,0,0),
       (403,'Ramesh Transport Co','RAMESH TRANSPORT CO',2,'Plot 9, Hadapsar',NULL,'PUNE','411028','Maharashtra','27','9890011223',NULL,NULL,1,NULL,0,0),
       (201,'CGST Account','CGST',20,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0),
       (202,'SGST Account','SGST',20,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0),
       (203,'IGST Account','IGST',20,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0),
       (301,'Ramesh Kulkarni','RAMESH KULKARNI',30,NULL,NULL,'PUNE',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0),
       (501,'Cash','CASH',10,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0),
       (503,'HDFC Bank','HDFC BANK',11,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0);
INSERT INTO unit(unitno,unitname,subhead1) VALUES (1,'Strip','STRIP'),(2,'Bottle','BOTTLE'),(3,'Trip','TRIP');
INSERT INTO product(pno1,pname,pno,ProductPrintName,prodpack,unit,noofcase,pack1,packing)
VALUES (1,'Paracetamol 500mg Tab','PCM500','PARACETAMOL 500MG','30049099',1,50,10,'STRIP'),
       (2,'Amoxicillin 250mg Cap','AMX250','AMOXICILLIN 250MG','30041010',1,40,10,'STRIP'),
       (3,'Cough Syrup 100ml','CSY100','COUGH SYRUP 100ML','30049011',2,60,1,'BOTTLE'),
       (4,'Hand Sanitizer 500ml','HSN500','HAND SANITIZER 500ML','38089400',2,24,1,'BOTTLE'),
       (5,'Goods Transport Service','GTA','GOODS TRANSPORT','996791',3,NULL,NULL,NULL);
INSERT INTO ProductServe(sno,pno1,description) VALUES (1,5,'Road freight by goods transport agency');
INSERT INTO stock(pno1,batchno,mrp,quantity,purchaserate,expdate)
VALUES (1,'PCM2611',35.00,500,20.00,'2028-12-31'),(2,'AMX2603',98.50,300,60.00,'2028-02-29'),
       (3,'CSY2605',115.00,200,76.00,'2028-04-30'),(4,'HSN2609',250.00,100,160.00,'2029-08-31');
INSERT INTO taxplanstructure(AccountNo,GSTTYPE,StructureName) VALUES (201,2,'CGST'),(202,0,'SGST'),(203,1,'IGST');
INSERT INTO taxplan(taxname,orderby,percent,account,taxplanaccount,taxonrate,taxonfree,calculateon,taxsur,afterbefore,printname)
VALUES ('GST 12%',1,6,201,201,1,0,2,0,1,'CGST 6%'),('GST 12%',2,6,202,202,1,0,2,0,1,'SGST 6%'),
       ('GST 5%',1,2.5,201,201,1,0,2,0,1,'CGST 2.5%'),('GST 5%',2,2.5,202,202,1,0,2,0,1,'SGST 2.5%'),
       ('IGST 18%',1,18,203,203,1,0,2,0,1,'IGST 18%');
INSERT INTO Pcopymaster(Pcopyno,printcopy) VALUES ('1','ORIGINAL'),('2','DUPLICATE'),('3','TRIPLICATE');
INSERT INTO parameter2(FieldName1,FiledValue2) VALUES ('defaultprintset','1');
)SQL";

// The documents. Figures by hand:
//   P-101 (Cipla, 05/12/26, supplier bill CIP/778 of 03/12/26): Paracetamol 100 x 20 = 2000.00
//     (10 free, untaxed); Amoxicillin 50 x 60 = 3000 - 150.00 discount = 2850.00; taxable 4850.00,
//     CGST 6% 120.00 + 171.00 = 291.00, SGST the same; bill 5432.00. Return in it: 5 Cough Syrup.
//     Bills adjusted: DBT-D-7 560.00 set off 500.00 (balance 4932.00), VHR-V-3 4000.00 set off
//     3000.00 (balance 1932.00).
//   P-102 (Sun, Karnataka): 20 Hand Sanitizer x 160 = 3200.00, IGST 18% 576.00; bill 3776.00.
//   T-201 (transfer-in from Cipla, 06/12/26): 24 Cough Syrup x 76 = 1824.00, CGST 109.44 +
//     SGST 109.44; bill 2042.88. Return: 10 Paracetamol. VHR-V-3 set off 1000.00 (1042.88).
//   O-301 (transfer-out to Aarogya, 12/12/26, printed twice before): 40 Paracetamol x 25 =
//     1000.00 (4 free), CGST 60.00 + SGST 60.00; bill 1120.00. Return: 2 Amoxicillin. Bills:
//     CDT-C-7 224.00 set off 224.00 (896.00), MRT-R-1 3000.00 set off 896.00 (0.00).
//     Aarogya's balance through 12/12/26: 5000 + 1120 - 224 = 5896.00 Dr.
//   C-7 (credit note to Aarogya, 08/12/26): 2 Amoxicillin x 100 = 200.00, CGST 12.00 + SGST
//     12.00; 224.00. Bill: TOUT-O-301 1120.00 set off 224.00 (balance 0.00).
//   D-7 (debit note to Cipla, 08/12/26): 25 Paracetamol x 20 = 500.00, CGST 30.00 + SGST 30.00;
//     560.00. Bill: the supplier bill CIP/778 of 03/12/26, 5432.00, set off 500.00 (balance
//     60.00), entered as PUR-P-101 on 05/12/26.
//   R-1 (receipt from Aarogya, 15/12/26, 3000.00 into HDFC Bank): bills O-DIST-OB-17 of
//     20/03/26 5000.00 set off 2104.00 (2896.00) and TOUT-O-301 1120.00 set off 896.00 (224.00).
//     Aarogya's balance through 15/12/26: 5000 + 1120 - 224 - 3000 = 2896.00 Dr.
//   R-2 (advance from Kaveri, 16/12/26, 1180.00 in cash): advance tax IGST 18% on 1000.00 =
//     180.00 for Hand Sanitizer (HSN 38089400), supply to Karnataka. Kaveri's balance through
//     16/12/26: -1300.50 - 200 (J-31) - 1180 = 2680.50 Cr.
//   V-3 (payment to Cipla, 10/12/26, 4000.00 from HDFC Bank): bills CIP/778 (PUR-P-101) set off
//     3000.00 (balance 1000.00), T-201's bill TIN/41 (TIN-T-201) set off 1000.00 (0.00).
//   J-31 (journal, 05/04/26, 200.00 credited to Kaveri, debited to Cipla): Kaveri through
//     05/04/26: -1300.50 - 200 = 1500.50 Cr.; Cipla: 200.00 Dr. Kaveri's bill O-DIST-OB-22
//     450.00 set off 200.00 (balance 0.00).
//   P-401 (reverse-charge purchase from Ramesh Transport, 20/12/26): freight 10000.00 under
//     GST 5%: CGST 250.00 + SGST 250.00 payable by the buyer; a second line of another kind
//     (2000.00) prints with its tax (CGST 50.00 + SGST 50.00) but is not in the tax per
//     account nor in the tax payable.
//   V-5 (reverse-charge voucher to Ramesh Transport, 18/12/26): freight 5000.00 under GST 5%:
//     CGST 125.00 + SGST 125.00.
inline constexpr const char* kDocumentRows = R"SQL(
INSERT INTO purchase(sno,pcode,sdate,invno,Invdate,Gross,invamt,total,proddis,TRANSPORT,REMARKS,bstno,PLACEOFSUPPLY,STATECODESUPPLY)
VALUES ('P-101',401,'2026-12-05','CIP/778','2026-12-03',5432.00,5432.00,5000.00,150.00,'Blue Dart','Monthly stock','27AAACC1234D1Z5','Maharashtra','27'),
       ('P-102',402,'2026-12-07','SUN/1203','2026-12-06',3776.00,3776.00,3200.00,0,'VRL Logistics',NULL,'29AAACS9876K1Z3','Maharashtra','27'),
       ('P-401',403,'2026-12-20','RT/55','2026-12-19',10000.00,10000.00,10000.00,0,NULL,'Freight for December',NULL,'Maharashtra','27');
INSERT INTO purchasedetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,MRP,total,discountamount,discountper,taxper)
VALUES ('P-101',1,1,1,'PCM2611',100,10,20.00,35.00,2000.00,0,0,'GST 12%'),
       ('P-101',2,2,2,'AMX2603',50,0,60.00,98.50,3000.00,150.00,5,'GST 12%'),
       ('P-102',3,1,4,'HSN2609',20,0,160.00,250.00,3200.00,0,0,'IGST 18%');
INSERT INTO PurReturnDetail(creditno,pno1,batchno,productPos,status,quantity,quantityfree,rate1,amount,taxtype,mrp)
VALUES ('P-101',3,'CSY2605',1,'E',5,0,76.00,380.00,'GST 12%',115.00);
INSERT INTO purchaseDetailVariety(invno,pno1,batchno,productPos,QFR,"1","2","3")
VALUES ('P-101',1,'PCM2611',1,'Q',60,30,0),('P-101',1,'PCM2611',1,NULL,0,0,10),
       ('P-101',1,'PCM2611',1,'',99,99,99),('P-101',1,'PCM2611',1,'F',6,4,0);
INSERT INTO OutDetailVariety(invno,pno1,batchno,productPos,ENTTYPE,QFR,"1","2")
VALUES ('P-101',3,'CSY2605',1,2102,'Q',3,2),('P-101',3,'CSY2605',1,3202,'Q',50,50),
       ('O-301',1,'PCM2611',1,3301,'Q',25,15),('O-301',1,'PCM2611',1,1201,'Q',70,70),
       ('D-7',1,'PCM2611',1,31301,'Q',20,5);
INSERT INTO Sizedata(recordof,rno,Pno1,Batchno,Autono,RecPos,s1,s2,s3)
VALUES ('PUR','P-101',1,'PCM2611',1,0,50,40,20),('PUR','P-101',2,'AMX2603',2,0,20,20,10),
       ('PUR','P-101',2,'AMX2603',3,0,5,0,0),('PUR','P-999',1,'PCM2611',4,7,1,1,1);

INSERT INTO transferin(sno,pcode,sdate,Invno,Invdate,Gross,invamt,total,postinginaccount,transport)
VALUES ('T-201',401,'2026-12-06','TIN/41','2026-12-06',2042.88,2042.88,1824.00,-1,'Own vehicle');
INSERT INTO transferindetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,MRP,total,discountamount,discountper,taxper)
VALUES ('T-201',1,1,3,'CSY2605',24,0,76.00,115.00,1824.00,0,0,'GST 12%');
INSERT INTO TinReturnDetail(creditno,pno1,batchno,productPos,status,quantity,rate1,amount,taxtype,mrp)
VALUES ('T-201',1,'PCM2611',1,'B',10,20.00,200.00,'GST 12%',35.00);

INSERT INTO transferout(invno,pcode,invdate,type,printcopy,SalesPersonno,gross,total,amount,postinginaccount,transport,remarks)
VALUES ('O-301',101,'2026-12-12','TOUT',2,301,1120.00,1000.00,1000.00,-1,'By hand','Branch transfer');
INSERT INTO transferoutdetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discount,discountper,taxper)
VALUES ('O-301',1,1,1,'PCM2611',40,4,25.00,35.00,1000.00,0,0,'GST 12%');
INSERT INTO toutreturndetail(creditno,pno1,batchno,productPos,status,quantity,rate1,amount,taxtype,mrp)
VALUES ('O-301',2,'AMX2603',1,'F',2,72.00,144.00,'GST 12%',98.50);
INSERT INTO InDetailVariety(invno,pno1,batchno,productPos,ENTTYPE,QFR,"1","2")
VALUES ('O-301',2,'AMX2603',1,3302,'Q',1,1),('C-7',2,'AMX2603',1,3101,'Q',1,1),
       ('C-7',2,'AMX2603',1,3201,'Q',9,9);

INSERT INTO credit(creditno,pcode,creditdate,Gross,amount,lessdiscount,postinginaccount,REMARKS)
VALUES ('C-7',101,'2026-12-08',224.00,200.00,0,-1,'Expiry return');
INSERT INTO creditdetail(creditno,AutoInc,productPos,pno1,batchno,quantity,quantityfree,rate1,rate2,mrp,amount,discount,discountper,taxtype,status)
VALUES ('C-7',1,1,2,'AMX2603',2,0,100.00,0,98.50,200.00,0,0,'GST 12%','E');
INSERT INTO debit(Creditno,pcode,creditdate,Gross,amount,lessdiscount,postinginaccount,REMARKS)
VALUES ('D-7',401,'2026-12-08',560.00,500.00,0,-1,'Breakage in transit');
INSERT INTO debitdetail(creditno,AutoInc,productPos,pno1,batchno,quantity,quantityfree,rate1,rate2,mrp,amount,discount,discountper,taxtype,status)
VALUES ('D-7',1,1,1,'PCM2611',25,0,20.00,0,35.00,500.00,0,0,'GST 12%','B');

INSERT INTO money(mno,mdate,autoinc,isAdvancePayment,ProductCode,StateOfSupply,mop,MOPNO,MOPbank,narration)
VALUES ('R-1','2026-12-15',1,0,NULL,NULL,'H','004512','HDFC Bank','Against December bills'),
       ('R-2','2026-12-16',2,1,4,'29','C',NULL,NULL,'Advance against order');
INSERT INTO moneydetail(mno,pcode,acctype,dramount,cramount,mdate)
VALUES ('R-1',503,'Dr',3000.00,0,'2026-12-15'),('R-1',101,'Cr',0,3000.00,'2026-12-15'),
       ('R-2',501,'Dr',1180.00,0,'2026-12-16'),('R-2',102,'Cr',0,1180.00,'2026-12-16');
INSERT INTO advancetax(mno,invtype,AccountNo,OnAmount,TaxAmount,TaxPercent) VALUES ('R-2','MRT',203,1000,180,18);
INSERT INTO openingbalance(pcode,no1,Type,date,dramount,cramount)
VALUES (101,'OB-17','Distribution','2026-03-20',5000.00,0),(102,'OB-22','Distribution','2026-03-31',450.00,0);

INSERT INTO voucher(mno,mdate,autoinc,mop,MOPNO,MOPbank,narration)
VALUES ('V-3','2026-12-10',1,'H','778812','HDFC Bank','Payment to Cipla'),
       ('V-5','2026-12-18',2,'C',NULL,NULL,'Freight paid to transporter');
INSERT INTO Voucherdetail(mno,pcode,acctype,dramount,cramount,mdate)
VALUES ('V-3',401,'Dr',4000.00,0,'2026-12-10'),('V-3',503,'Cr',0,4000.00,'2026-12-10'),
       ('V-5',403,'dr',5000.00,0,'2026-12-18'),('V-5',501,'Cr',0,5000.00,'2026-12-18');
INSERT INTO voucherrevchargedetail(sno,ProductPos,pno1,batchno,invtype,quantity,freequantity,purchaserate,mrp,total,discountamount,discountper,taxplan)
VALUES ('V-5',1,5,'','VHR',1,0,5000.00,0,5000.00,0,0,'GST 5%');
INSERT INTO purrevchargedetail(sno,ProductPos,pno1,batchno,invtype,quantity,freequantity,purchaserate,mrp,total,discountamount,discountper,Taxplan)
VALUES ('P-401',1,5,'','PUR',1,0,10000.00,0,10000.00,0,0,'GST 5%'),
       ('P-401',2,5,'','XYZ',1,0,2000.00,0,2000.00,0,0,'GST 5%');

INSERT INTO journal(Mno,mdate,autoinc,narration) VALUES ('J-31','2026-04-05',1,'Transfer of balance');
INSERT INTO Journaldetail(mno,pcode,acctype,dramount,cramount,mdate)
VALUES ('J-31',102,'Cr',0,200.00,'2026-04-05'),('J-31',401,'Dr',200.00,0,'2026-04-05');

INSERT INTO adjustvalue(fromno,tono,type,totype,amount)
VALUES ('P-101','D-7',6,'DebitNote',500.00),('P-101','V-3',7,'Purchase',3000.00),
       ('T-201','V-3',9,'TransferIn',1000.00),('O-301','C-7',31,'CreditNote',224.00),
       ('O-301','R-1',32,'TransferOut',896.00),('R-1','OB-17',15,'Opening',2104.00),
       ('J-31','OB-22',20,'opening',200.00);
)SQL";

// The layout records: each names its routine's stock layout; InWordsPosition 2 asks for the
// party balances.
inline std::string DocumentLayoutRecords() {
  std::string sql;
  for (const DocumentRoutine& r : kDocumentRoutines)
    sql += "INSERT INTO distributionparameter(recordname,headline10,remarksstyle,customfooter,"
           "InWordsPosition) VALUES ('" +
           std::string(r.record) + "','" + r.routine + ".rpt'," + std::to_string(r.style) +
           ",0,2);\n";
  return sql;
}

// The company database with the masters, the documents and the layout records, the ten stock
// layouts in the home's "reports" folder and the local database naming that folder.
inline void PrepareDocumentHome(const TempHome& home, CompanyDb& db, bool documents = true) {
  db.exec(kDocumentMasters);
  if (documents) db.exec(kDocumentRows);
  db.exec(DocumentLayoutRecords());
  std::filesystem::create_directories(home.file("reports"));
  for (const DocumentRoutine& r : kDocumentRoutines) {
    const std::string file = std::string(r.routine) + ".rpt";
    std::filesystem::copy_file(SourcePath("layouts/" + file), home.file("reports/" + file),
                               std::filesystem::copy_options::overwrite_existing);
  }
  MakeLocalDb(home.path(), home.file("reports") + "/");
}

}  // namespace qz::test
