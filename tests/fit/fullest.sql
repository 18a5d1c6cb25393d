-- The fullest company: the longest names and numbers a document carries, every optional part
-- filled, and figures of nine and ten rupee digits wherever a document can carry them (a rate of
-- one crore, a line of 123 crore). Rows mean what the company database reference says of their columns (a document's gross is the party amount, its
-- total the goods total; product.prodpack is the HSN code).
--
-- The lines of every product document are these two, in the document's own columns:
--   1: 999999 (+ 99999 free) x 40.00 = 39999960.00 less 12.50 % (4999995.00) = 34999965.00
--      taxable; GST 28 %: CGST 14 % 4899995.10 + SGST 14 % 4899995.10; line 44799955.20.
--   2: 123 x 10000000.00 (MRP 12500000.00) = 1230000000.00 taxable; CGST 172200000.00 + SGST
--      172200000.00; line 1574400000.00.
--   Goods 1269999960.00, discount 4999995.00, taxable 1264999965.00, GST 354199990.20 (CGST and
--   SGST 177099995.10 each), 1619199955.20 rounded by -0.20 to 1619199955.00.

INSERT INTO company(sectorid,name,nature,address1,address2,city,state,statecode,pincode,phone1,phone2,email,dlno,bstno,pancardno,bname,baccountNo,bbranchName,IFSCCODE,yearfrom,yearto)
VALUES (1,'SHREE SIDDHIVINAYAK PHARMACEUTICAL DISTRIBUTORS PRIVATE LIMITED','Wholesale Distributors of Pharmaceuticals and Surgical Goods',
        'Shop No. 14-15, Ground Floor, Laxmi Narayan Complex','Near Gultekdi Market Yard, Opposite Sales Tax Office','PIMPRI CHINCHWAD',
        'Maharashtra','27','411037','020-24261234','020-24261235','accounts.siddhivinayak@pharmadistributors.example','MH-PZ2-1234567',
        '27AABCS1234F1Z5','AABCS1234F','State Bank of India','30012345678901','Gultekdi Market Yard','SBIN0012345','2026-04-01','2027-03-31');
INSERT INTO parameter(decimalupto,tearoff,notearspace,Multidiscount,ShowCurrencyBox,salespersonshow) VALUES (2,0,0,0,0,0);
INSERT INTO state(stateno,statename) VALUES (1,'Maharashtra');
INSERT INTO StateMaster(StateCode,StateName) VALUES ('27','Maharashtra');
INSERT INTO area(areano,areaname,stateno) VALUES (1,'Marathwada and North Maharashtra Region',1);
INSERT INTO district(districtno,districtname,areano) VALUES (1,'Chhatrapati Sambhajinagar',1);
INSERT INTO dsm(dsmno,dsmname) VALUES (1,'Venkataraman Subramaniam');
INSERT INTO rsm(rsmno,rsmname,dsmno) VALUES (1,'Bhagyashree Deshpande-Kulkarni',1);
INSERT INTO asm(asmno,asmname,rsmno) VALUES (1,'Chandrashekhar Vishwanathan',1);
INSERT INTO msr(msrno,msrname,asmno) VALUES (1,'Siddharth Radhakrishnan Iyer',1);
-- The customer's identifiers are as long as they come: a 15-character GSTIN, a 14-character
-- licence number and a 12-character phone.
INSERT INTO party(pcode,pname,printname,accounttype,address1,address2,city,pincode,state,statecode,phone1,BSTNO,DLNO,partydistrict,msrno,dropening,cropening)
VALUES (101,'SHRI SAI SAMARTH MEDICAL AND GENERAL STORES','SHRI SAI SAMARTH MEDICAL AND GENERAL STORES',1,
        'Shop 3, Ground Floor, Shivaji Nagar Main Road','Behind Municipal Vegetable Market, Sadashiv Peth','CHHATRAPATI SAMBHAJINAGAR',
        '431001','Maharashtra','27','0240-2571420','27AAKPM5678L1Z2','MH-AU1-9988776',1,1,0,0),
       (201,'CENTRAL GOODS AND SERVICES TAX PAYABLE','CGST PAYABLE',2,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0),
       (202,'STATE GOODS AND SERVICES TAX PAYABLE','SGST PAYABLE',2,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0),
       (203,'INTEGRATED GOODS AND SERVICES TAX PAYABLE','IGST PAYABLE',2,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0),
       (301,'CIPLA HEALTH CARE PRODUCTS DIVISION LIMITED','CIPLA HEALTH CARE PRODUCTS DIVISION LIMITED',3,
        'Peninsula Business Park, Ganpatrao Kadam Marg','Lower Parel West, Near Phoenix Mills Compound','MUMBAI',
        '400013','Maharashtra','27','022-24826000','27AAACC1450B1ZF','MH-MZ1-1002003',1,1,0,0),
       (401,'Siddharth Radhakrishnan Iyer','SIDDHARTH RADHAKRISHNAN IYER',17,NULL,NULL,'CHHATRAPATI SAMBHAJINAGAR',NULL,NULL,NULL,NULL,NULL,NULL,1,NULL,0,0),
       (402,'Mahalaxmi Goods Transport Agency','MAHALAXMI GOODS TRANSPORT AGENCY',3,
        'Plot 9, Transport Nagar, Hadapsar Industrial Estate','Opposite Octroi Naka, Solapur Road','PUNE',
        '411028','Maharashtra','27','020-26871234','27AAGFM4321M1Z8','MH-PZ4-7654321',1,NULL,0,0),
       (501,'CASH IN HAND AT HEAD OFFICE','CASH',10,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0),
       (503,'HOUSING DEVELOPMENT FINANCE CORPORATION BANK','HDFC BANK',11,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0);
INSERT INTO unit(unitno,unitname,subhead1,subhead2) VALUES (1,'STRIP','Strips','Tablets'),(2,'BOTTLE','Bottles','Millilitres');
INSERT INTO product(pno1,pname,pno,ProductPrintName,prodpack,packing,unit,company,groupname,noofcase,pack1,compdetail)
VALUES (1,'Amoxicillin and Potassium Clavulanate 625mg Tablets','AMXCLV625','AMOXICILLIN CLAVULANATE 625MG','30042019','10x10x10',1,301,'ANTIBIOTICS AND ANTI-INFECTIVES',50,10,NULL),
       (2,'Multivitamin with Zinc and Vitamin D3 Syrup 200ml','MVZD3200','MULTIVITAMIN ZINC D3 SYRUP','30045090','1x200ml',2,301,'VITAMINS AND NUTRITIONAL SUPPLEMENTS',60,1,NULL);
INSERT INTO comp(compno,compname) VALUES (1,'Amoxicillin Trihydrate'),(2,'Potassium Clavulanate');
INSERT INTO prodcompdetail(pno,compno) VALUES (1,1),(1,2);
INSERT INTO stock(pno1,batchno,mrp,quantity,traderate,purchaserate,mfgdate,expdate)
VALUES (1,'AMX2603A12',45.00,999999,40.00,36.00,'2026-03-01','2028-12-31'),
       (2,'MVZ2605B77',12500000.00,999,10000000.00,9500000.00,'2026-05-01','2028-12-31');
INSERT INTO taxplanstructure(AccountNo,GSTTYPE,StructureName) VALUES (201,2,'CGST'),(202,0,'SGST'),(203,1,'IGST');
INSERT INTO taxplan(taxname,orderby,percent,account,taxplanaccount,taxonrate,taxonfree,calculateon,taxsur,afterbefore,printname)
VALUES ('GST 28%',1,14,201,201,1,0,2,0,1,'CGST 14%'),('GST 28%',2,14,202,202,1,0,2,0,1,'SGST 14%'),
       ('IGST 28%',1,28,203,203,1,0,2,0,1,'IGST 28%');
INSERT INTO Pcopymaster(Pcopyno,printcopy) VALUES ('1','ORIGINAL FOR RECIPIENT'),('2','DUPLICATE FOR TRANSPORTER'),('3','TRIPLICATE FOR SUPPLIER');
INSERT INTO parameter2(FieldName1,FiledValue2) VALUES ('defaultprintset','1');
INSERT INTO Doctor(sno,pname,ADDRESS1,CITY,REGNO,SPECNAME) VALUES (1,'Dr. Padmanabhan Venkatasubramanian','Shivaji Nagar','CHHATRAPATI SAMBHAJINAGAR','MMC-2026-123456','Consultant Physician and Diabetologist');
INSERT INTO godown(godownname,shop) VALUES ('Main Store and Dispatch Section',0),('Cold Chain Storage Room',0);
INSERT INTO Factorymaster(Sno,Suppliercode) VALUES (3,301);

-- Sale invoice SL/2026-27/000123 to party 101 by representative 401 (doctor 1): the two lines;
-- an extra adjustment of 999999.99 credited to the transporter; a sales return in it; the credit
-- note CN/2026-27/000123 set off by 98765432.10 against it and the receipt RC/2026-27/000123 by
-- 888888889.89 (below): its bills adjusted leave 1619199955.00 - 98765432.10 = 1520434522.90, then
-- 1520434522.90 - 888888889.89 = 631545633.01.
INSERT INTO sale(invno,pcode,invdate,type,printcopy,SalesPersonno,Doctorno,total,prodwisediscount,prodwisetax,taxes,otheradj,roundedoff,gross,duedate,transport,lrno,remarks,PLACEOFSUPPLY,STATECODE)
VALUES ('SL/2026-27/000123',101,'2026-12-28','SALE',0,401,1,1269999960.00,4999995.00,354199990.20,354199990.20,0,-0.20,1619199955.00,'2027-01-27',
        'Shree Mahalaxmi Roadlines Transport Co.','LR/2026/0012345','Goods dispatched in two consignments against purchase order dated 20/12/2026','Maharashtra','27');
INSERT INTO saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discountper,discount,taxper,tax,netamount,expdate)
VALUES ('SL/2026-27/000123',1,1,1,'AMX2603A12',999999,99999,40.00,45.00,39999960.00,12.50,4999995.00,'GST 28%',9799990.20,44799955.20,'2028-12-31'),
       ('SL/2026-27/000123',2,2,2,'MVZ2605B77',123,0,10000000.00,12500000.00,1230000000.00,0,0,'GST 28%',344400000.00,1574400000.00,'2028-12-31');
INSERT INTO Salesreturndetail(creditno,pno1,batchno,productPos,status,expdate,quantity,quantityfree,rate1,amount,taxtype,mrp)
VALUES ('SL/2026-27/000123',1,'AMX2603A12',1,'E','2028-12-31',99999,0,40.00,3999960.00,'GST 28%',45.00);
-- The first line's second description, in Hindi and long enough to wrap under its product; the
-- second line has a first description only, which the invoice does not show.
UPDATE saledetail SET proddetail1='अमोक्सिसिलिन और पोटैशियम क्लैवुलानेट: भोजन के बाद दिन में दो बार लें, दवा का पूरा कोर्स करें'
WHERE invno='SL/2026-27/000123' AND recpos=1;
UPDATE saledetail SET proddetail='Shake well before use' WHERE invno='SL/2026-27/000123' AND recpos=2;
INSERT INTO footerdetail(mno,type,mdate,pcode,onamount,onamountper,dramount,cramount,REMARKS)
VALUES ('SL/2026-27/000123','SALE','2026-12-28',402,99999999.99,1,0,999999.99,'Freight and insurance charged by the transporter');
INSERT INTO openingbalance(pcode,no1,Type,date,dramount,cramount)
VALUES (101,'OB/2025-26/000017','Distribution','2026-03-31',98765432.10,0);
INSERT INTO adjustvalue(fromno,tono,type,totype,amount)
VALUES ('SL/2026-27/000123','CN/2026-27/000123',1,'CreditNote',98765432.10);

-- Transfer-out TO/2026-27/000123 to party 101: the two lines, a return of 99999 amoxicillin at
-- 40.00 (3999960.00), the credit note CN/2026-27/000123 set off by 98765432.10 against it
-- (1619199955.00 - 98765432.10 = 1520434522.90 left).
INSERT INTO transferout(invno,pcode,invdate,type,printcopy,SalesPersonno,gross,total,amount,prodwisediscount,prodwisetax,taxes,OTHERADJ,roundedoff,postinginaccount,transport,lrno,remarks,duedate,PLACEOFSUPPLY,STATECODE)
VALUES ('TO/2026-27/000123',101,'2026-12-28','TOUT',0,401,1619199955.00,1269999960.00,1269999960.00,4999995.00,354199990.20,354199990.20,0,-0.20,-1,
        'Shree Mahalaxmi Roadlines Transport Co.','LR/2026/0012345','Branch transfer against stock requisition of the Sambhajinagar depot','2027-01-27','Maharashtra','27');
INSERT INTO transferoutdetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discount,discountper,taxper)
VALUES ('TO/2026-27/000123',1,1,1,'AMX2603A12',999999,99999,40.00,45.00,39999960.00,4999995.00,12.50,'GST 28%'),
       ('TO/2026-27/000123',2,2,2,'MVZ2605B77',123,0,10000000.00,12500000.00,1230000000.00,0,0,'GST 28%');
INSERT INTO toutreturndetail(creditno,pno1,batchno,productPos,status,expdate,quantity,quantityfree,rate1,amount,taxtype,mrp)
VALUES ('TO/2026-27/000123',1,'AMX2603A12',1,'E','2028-12-31',99999,0,40.00,3999960.00,'GST 28%',45.00);
INSERT INTO adjustvalue(fromno,tono,type,totype,amount)
VALUES ('TO/2026-27/000123','CN/2026-27/000123',31,'CreditNote',98765432.10);

-- Pack PK/2026-27/000123: the two lines, a return of 99999 amoxicillin at 40.00 (3999960.00).
INSERT INTO pack(invno,pcode,invdate,type,printcopy,orderno,challanno,transport,lrno,remarks,nofcases,total,prodwisediscount,prodwisetax,roundedoff,gross)
VALUES ('PK/2026-27/000123',101,'2026-12-28','PACK',0,'ORD/2026-27/000123','DC/2026-27/000881','Shree Mahalaxmi Roadlines Transport Co.','LR/2026/0012345',
        'Pack to be delivered to the Sambhajinagar depot before the end of the month',99999,1269999960.00,4999995.00,354199990.20,-0.20,1619199955.00);
INSERT INTO packdetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discountper,discount,taxper)
VALUES ('PK/2026-27/000123',1,1,1,'AMX2603A12',999999,99999,40.00,45.00,39999960.00,12.50,4999995.00,'GST 28%'),
       ('PK/2026-27/000123',2,2,2,'MVZ2605B77',123,0,10000000.00,12500000.00,1230000000.00,0,0,'GST 28%');
INSERT INTO Packreturndetail(Creditno,Pno1,batchno,productPos,taxtype,status,expdate,quantity,quantityfree,rate1,amount,mrp)
VALUES ('PK/2026-27/000123',1,'AMX2603A12',1,'GST 28%','B','2028-12-31',99999,9999,40.00,3999960.00,45.00);
INSERT INTO OutDetailVariety(invno,pno1,batchno,productPos,ENTTYPE,QFR,"1","2","3")
VALUES ('PK/2026-27/000123',1,'AMX2603A12',1,1201,'Q',333333,333333,333333),
       ('PK/2026-27/000123',1,'AMX2603A12',1,1201,'F',99999,0,0);

-- Sale order 123456 from party 101 by 401, factory 3 of supplier 301: the two lines (the order
-- keeps no discount of its own: 1269999960.00 + 354199990.20 less 4999995.00 = 1619199955.20).
INSERT INTO orderin(sno,pcode,date,salespersonno,saleeffectivedate,total,otheradj,gross,narration)
VALUES (123456,101,'2026-12-28',401,'2027-01-05',1269999960.00,-0.20,1619199955.00,'Deliver before the fifth of January in two consignments to the depot');
INSERT INTO orderindetail(sno,autoinc,productPos,pno1,batchno,FactoryNo,quantity,free,rate,mrp,amount,discount,discountper,taxper)
VALUES (123456,1,1,1,'AMX2603A12',3,999999,99999,40.00,45.00,39999960.00,4999995.00,12.50,'GST 28%'),
       (123456,2,2,2,'MVZ2605B77',3,123,0,10000000.00,12500000.00,1230000000.00,0,0,'GST 28%');
INSERT INTO OutDetailVariety(invno,pno1,batchno,productPos,ENTTYPE,QFR,"1","2","3")
VALUES ('123456',1,'AMX2603A12',1,1301,'Q',333333,333333,333333);

-- Sample SM/2026-27/000123 to party 101, headquarters district 1.
INSERT INTO Sample(invno,pcode,headqtr,invdate,orderno,challanno,transport,lrno,remarks,PROMOCYCLE,total,prodwisediscount,prodwisetax,roundedoff,gross)
VALUES ('SM/2026-27/000123',101,1,'2026-12-28','ORD/2026-27/000123','DC/2026-27/000881','Shree Mahalaxmi Roadlines Transport Co.','LR/2026/0012345',
        'Physician samples for the winter promotion cycle','Winter Promotion Cycle 2026-27',1269999960.00,4999995.00,354199990.20,-0.20,1619199955.00);
INSERT INTO sampledetail(invno,RecPos,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discount,discountper,taxper)
VALUES ('SM/2026-27/000123',1,1,1,'AMX2603A12',999999,99999,40.00,45.00,39999960.00,4999995.00,12.50,'GST 28%'),
       ('SM/2026-27/000123',2,2,2,'MVZ2605B77',123,0,10000000.00,12500000.00,1230000000.00,0,0,'GST 28%');
INSERT INTO OutDetailVariety(invno,pno1,batchno,productPos,ENTTYPE,QFR,"1","2","3")
VALUES ('SM/2026-27/000123',1,'AMX2603A12',1,1401,'Q',333333,333333,333333);

-- Challan (purchase on challan) CH/2026-27/000123 from supplier 301: the two lines.
INSERT INTO challan(sno,pcode,sdate,invno,invdate,CHALLANNO,CHALLANDATE,LRNO,TRANSPORT,REMARKS,TOTAL,PRODDIS,PRODTAX,ROUNDEDOFF,INVAMT)
VALUES ('CH/2026-27/000123',301,'2026-12-28','CIP/2026-27/009876','2026-12-27','DC/2026-27/000881','2026-12-27','LR/2026/0012345',
        'Shree Mahalaxmi Roadlines Transport Co.','Received in good condition, two cartons short of the delivery note',
        1269999960.00,4999995.00,354199990.20,-0.20,1619199955.00);
INSERT INTO challandetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,mrp,total,discountamount,discountper,taxper)
VALUES ('CH/2026-27/000123',1,1,1,'AMX2603A12',999999,99999,40.00,45.00,39999960.00,4999995.00,12.50,'GST 28%'),
       ('CH/2026-27/000123',2,2,2,'MVZ2605B77',123,0,10000000.00,12500000.00,1230000000.00,0,0,'GST 28%');
INSERT INTO InDetailVariety(invno,pno1,batchno,productPos,ENTTYPE,QFR,"1","2","3")
VALUES ('CH/2026-27/000123',1,'AMX2603A12',1,2201,'Q',333333,333333,333333);

-- Company order 123456 to supplier 301 by 401.
INSERT INTO companyorder(sno,pcode,date,salespersonno,transport,lrno,total,otheradj,gross,narration)
VALUES (123456,301,'2026-12-28',401,'Shree Mahalaxmi Roadlines Transport Co.','LR/2026/0012345',1269999960.00,-0.20,1619199955.00,
        'Supply in two consignments, the first before the fifth of January');
INSERT INTO companyorderdetail(sno,AutoInc,productPos,pno1,batchno,quantity,free,rate,amount,discountamount,discountper,taxper)
VALUES (123456,1,1,1,'AMX2603A12',999999,99999,40.00,39999960.00,4999995.00,12.50,'GST 28%'),
       (123456,2,2,2,'MVZ2605B77',123,0,10000000.00,1230000000.00,0,0,'GST 28%');

-- Replace-in 123456 and replace-out 123456 (party 101): the two lines.
INSERT INTO replacein(creditno,pcode,creditdate,REFNO,TRANSPORT,LRNO,REMARKS,amount,lessdiscount,TOTALTAX,roundedoff,GROSS)
VALUES (123456,101,'2026-12-28','Expired stock of November','Shree Mahalaxmi Roadlines Transport Co.','LR/2026/0012345',
        'Replacement of expired and breakage stock returned by the depot',1269999960.00,4999995.00,354199990.20,-0.20,1619199955.00);
INSERT INTO replaceindetail(creditno,AutoInc,productPos,pno1,batchno,expdate,quantity,quantityfree,rate1,mrp,amount,discount,discountper,taxtype,status,RetInvno,RetInvDate)
VALUES (123456,1,1,1,'AMX2603A12','2028-12-31',999999,99999,40.00,45.00,39999960.00,4999995.00,12.50,'GST 28%','E','SL/2026-27/000123','2026-12-28'),
       (123456,2,2,2,'MVZ2605B77','2028-12-31',123,0,10000000.00,12500000.00,1230000000.00,0,0,'GST 28%','B','SL/2026-27/000123','2026-12-28');
INSERT INTO replaceout(invno,pcode,invdate,orderno,transport,lrno,remarks,total,prodwisediscount,prodwisetax,roundedoff,gross)
VALUES (123456,101,'2026-12-28','ORD/2026-27/000123','Shree Mahalaxmi Roadlines Transport Co.','LR/2026/0012345',
        'Replacement goods against the expired stock of November',1269999960.00,4999995.00,354199990.20,-0.20,1619199955.00);
INSERT INTO replaceoutdetail(invno,AutoInc,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discount,discountper,taxper)
VALUES (123456,1,1,1,'AMX2603A12',999999,99999,40.00,45.00,39999960.00,4999995.00,12.50,'GST 28%'),
       (123456,2,2,2,'MVZ2605B77',123,0,10000000.00,12500000.00,1230000000.00,0,0,'GST 28%');

-- Quotation QT/2026-27/000123 to party 101, with a description under line 1.
INSERT INTO quotation(invno,pcode,invdate,duedate,orderno,transport,remarks,total,prodwisediscount,prodwisetax,roundedoff,gross)
VALUES ('QT/2026-27/000123',101,'2026-12-28','2027-01-27','ENQ/2026-27/000456','Shree Mahalaxmi Roadlines Transport Co.',
        'Prices valid for supplies up to the end of January',1269999960.00,4999995.00,354199990.20,-0.20,1619199955.00);
INSERT INTO Quotationdetail(invno,AutoInc,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discount,discountper,taxper)
VALUES ('QT/2026-27/000123',1,1,1,'AMX2603A12',999999,99999,40.00,45.00,39999960.00,4999995.00,12.50,'GST 28%'),
       ('QT/2026-27/000123',2,2,2,'MVZ2605B77',123,0,10000000.00,12500000.00,1230000000.00,0,0,'GST 28%');
INSERT INTO ProductDetailDescription(RecordType,invno,ProductPos,Description)
VALUES ('QUOTATION','QT/2026-27/000123',1,'Supplied in cartons of ten boxes, each box of ten strips');

-- Purchase PU/2026-27/000123 from supplier 301 (its bill CIP/2026-27/009876): the two lines in
-- the purchase columns, a return of 99999 amoxicillin (3999960.00), bills adjusted: debit note
-- DN/2026-27/000123 set off 98765432.10 and voucher VC/2026-27/000123 set off 876543210.99.
INSERT INTO purchase(sno,pcode,sdate,invno,Invdate,Gross,invamt,total,proddis,PRODTAX,ROUNDEDOFF,TRANSPORT,REMARKS,LRNO,bstno,PLACEOFSUPPLY,STATECODESUPPLY)
VALUES ('PU/2026-27/000123',301,'2026-12-28','CIP/2026-27/009876','2026-12-27',1619199955.00,1619199955.00,1269999960.00,4999995.00,354199990.20,-0.20,
        'Shree Mahalaxmi Roadlines Transport Co.','Monthly stock replenishment against the purchase order of December','LR/2026/0012345','27AAACC1450B1ZF','Maharashtra','27');
INSERT INTO purchasedetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,MRP,total,discountamount,discountper,taxper)
VALUES ('PU/2026-27/000123',1,1,1,'AMX2603A12',999999,99999,40.00,45.00,39999960.00,4999995.00,12.50,'GST 28%'),
       ('PU/2026-27/000123',2,2,2,'MVZ2605B77',123,0,10000000.00,12500000.00,1230000000.00,0,0,'GST 28%');
INSERT INTO PurReturnDetail(creditno,pno1,batchno,productPos,status,expdate,quantity,quantityfree,rate1,amount,taxtype,mrp)
VALUES ('PU/2026-27/000123',1,'AMX2603A12',1,'E','2028-12-31',99999,9999,40.00,3999960.00,'GST 28%',45.00);
INSERT INTO purchaseDetailVariety(invno,pno1,batchno,productPos,QFR,"1","2","3")
VALUES ('PU/2026-27/000123',1,'AMX2603A12',1,'Q',333333,333333,333333),('PU/2026-27/000123',1,'AMX2603A12',1,'F',99999,0,0);
INSERT INTO Sizedata(recordof,rno,Pno1,Batchno,Autono,RecPos,s1,s2,s3)
VALUES ('PUR','PU/2026-27/000123',1,'AMX2603A12',1,0,333333,333333,333333);
INSERT INTO adjustvalue(fromno,tono,type,totype,amount)
VALUES ('PU/2026-27/000123','DN/2026-27/000123',6,'DebitNote',98765432.10),
       ('PU/2026-27/000123','VC/2026-27/000123',7,'Purchase',876543210.99);

-- Transfer-in TI/2026-27/000123 from supplier 301: the two lines, a return of 99999 amoxicillin.
INSERT INTO transferin(sno,pcode,sdate,Invno,Invdate,Gross,invamt,total,proddis,PRODTAX,ROUNDEDOFF,postinginaccount,transport,REMARKS,LRNO)
VALUES ('TI/2026-27/000123',301,'2026-12-28','TIN/2026-27/004321','2026-12-27',1619199955.00,1619199955.00,1269999960.00,4999995.00,354199990.20,-0.20,-1,
        'Shree Mahalaxmi Roadlines Transport Co.','Stock received from the Mumbai depot against requisition','LR/2026/0012345');
INSERT INTO transferindetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,MRP,total,discountamount,discountper,taxper)
VALUES ('TI/2026-27/000123',1,1,1,'AMX2603A12',999999,99999,40.00,45.00,39999960.00,4999995.00,12.50,'GST 28%'),
       ('TI/2026-27/000123',2,2,2,'MVZ2605B77',123,0,10000000.00,12500000.00,1230000000.00,0,0,'GST 28%');
INSERT INTO TinReturnDetail(creditno,pno1,batchno,productPos,status,expdate,quantity,quantityfree,rate1,amount,taxtype,mrp)
VALUES ('TI/2026-27/000123',1,'AMX2603A12',1,'B','2028-12-31',99999,9999,40.00,3999960.00,'GST 28%',45.00);
INSERT INTO adjustvalue(fromno,tono,type,totype,amount)
VALUES ('TI/2026-27/000123','VC/2026-27/000123',9,'TransferIn',98765432.10);

-- Credit note CN/2026-27/000123 to party 101 and debit note DN/2026-27/000123 to supplier 301:
-- the two lines each; the credit note set off by 98765432.10 against the sale and again against
-- the transfer-out (above): 1619199955.00 - 98765432.10 = 1520434522.90 left, then 1421669090.80;
-- the debit note against the purchase (below).
INSERT INTO credit(creditno,pcode,creditdate,Gross,amount,lessdiscount,TOTALTAX,roundedoff,postinginaccount,REMARKS,REFNO,TRANSPORT,LRNO)
VALUES ('CN/2026-27/000123',101,'2026-12-28',1619199955.00,1269999960.00,4999995.00,354199990.20,-0.20,-1,
        'Expiry and breakage returns of the quarter ending December','SL/2026-27/000123','Shree Mahalaxmi Roadlines Transport Co.','LR/2026/0012345');
INSERT INTO creditdetail(creditno,AutoInc,productPos,pno1,batchno,expdate,quantity,quantityfree,rate1,rate2,mrp,amount,discount,discountper,taxtype,status,RetInvno,RetInvDate)
VALUES ('CN/2026-27/000123',1,1,1,'AMX2603A12','2028-12-31',999999,99999,40.00,0,45.00,39999960.00,4999995.00,12.50,'GST 28%','E','SL/2026-27/000123','2026-12-28'),
       ('CN/2026-27/000123',2,2,2,'MVZ2605B77','2028-12-31',123,0,10000000.00,0,12500000.00,1230000000.00,0,0,'GST 28%','B','SL/2026-27/000123','2026-12-28');
INSERT INTO debit(Creditno,pcode,creditdate,Gross,amount,lessdiscount,TOTALTAX,ROUNDEDOFF,postinginaccount,REMARKS,REFNO)
VALUES ('DN/2026-27/000123',301,'2026-12-28',1619199955.00,1269999960.00,4999995.00,354199990.20,-0.20,-1,
        'Breakage in transit and short supply against the bill of December','CIP/2026-27/009876');
INSERT INTO debitdetail(creditno,AutoInc,productPos,pno1,batchno,expdate,quantity,quantityfree,rate1,rate2,mrp,amount,discount,discountper,taxtype,status)
VALUES ('DN/2026-27/000123',1,1,1,'AMX2603A12','2028-12-31',999999,99999,40.00,0,45.00,39999960.00,4999995.00,12.50,'GST 28%','B'),
       ('DN/2026-27/000123',2,2,2,'MVZ2605B77','2028-12-31',123,0,10000000.00,0,12500000.00,1230000000.00,0,0,'GST 28%','B');

-- Money receipt RC/2026-27/000123 from party 101 of 987654321.99 into the bank, set off against
-- the opening bill (98765432.10 of 98765432.10) and the sale (888888889.89 of 1619199955.00, leaving
-- 730311065.11); advance receipt RC/2026-27/000124 of 999999999.99 in cash:
-- 781249999.99 on product 2 with GST 28 % (CGST and SGST 14 % of it, 109375000.00 each).
INSERT INTO money(mno,mdate,autoinc,isAdvancePayment,ProductCode,StateOfSupply,mop,MOPNO,MOPbank,narration)
VALUES ('RC/2026-27/000123','2026-12-28',1,0,NULL,NULL,'H','000000004512','HOUSING DEVELOPMENT FINANCE CORPORATION BANK',
        'Received against the bills of December by cheque deposited at the Sambhajinagar branch'),
       ('RC/2026-27/000124','2026-12-28',2,1,2,'27','C',NULL,NULL,'Advance received against the order of January');
INSERT INTO moneydetail(mno,pcode,acctype,dramount,cramount,mdate)
VALUES ('RC/2026-27/000123',503,'Dr',987654321.99,0,'2026-12-28'),('RC/2026-27/000123',101,'Cr',0,987654321.99,'2026-12-28'),
       ('RC/2026-27/000124',501,'Dr',999999999.99,0,'2026-12-28'),('RC/2026-27/000124',101,'Cr',0,999999999.99,'2026-12-28');
INSERT INTO advancetax(mno,invtype,AccountNo,OnAmount,TaxAmount,TaxPercent)
VALUES ('RC/2026-27/000124','MRT',201,781249999.99,109375000.00,14),('RC/2026-27/000124','MRT',202,781249999.99,109375000.00,14);
INSERT INTO adjustvalue(fromno,tono,type,totype,amount)
VALUES ('RC/2026-27/000123','OB/2025-26/000017',15,'Opening',98765432.10),
       ('SL/2026-27/000123','RC/2026-27/000123',11,'Sale',888888889.89);

-- Voucher VC/2026-27/000123: 987654321.99 paid to supplier 301 from the bank against the
-- purchase and the transfer-in.
INSERT INTO voucher(mno,mdate,autoinc,mop,MOPNO,MOPbank,narration)
VALUES ('VC/2026-27/000123','2026-12-28',1,'H','000000778812','HOUSING DEVELOPMENT FINANCE CORPORATION BANK',
        'Payment against the purchase bills of December by cheque drawn on the Gultekdi branch'),
       ('VC/2026-27/000125','2026-12-28',2,'C',NULL,NULL,'Freight paid to the transporter for the December consignments');
INSERT INTO Voucherdetail(mno,pcode,acctype,dramount,cramount,mdate)
VALUES ('VC/2026-27/000123',301,'Dr',987654321.99,0,'2026-12-28'),('VC/2026-27/000123',503,'Cr',0,987654321.99,'2026-12-28'),
       ('VC/2026-27/000125',402,'Dr',781249999.99,0,'2026-12-28'),('VC/2026-27/000125',501,'Cr',0,781249999.99,'2026-12-28');

-- Journal JV/2026-27/000123: 987654321.99 from party 101 to supplier 301.
INSERT INTO journal(Mno,mdate,autoinc,narration) VALUES ('JV/2026-27/000123','2026-12-28',1,'Transfer of the balance of the customer to the supplier account as agreed');
INSERT INTO Journaldetail(mno,pcode,acctype,dramount,cramount,mdate)
VALUES ('JV/2026-27/000123',101,'Cr',0,987654321.99,'2026-12-28'),('JV/2026-27/000123',301,'Dr',987654321.99,0,'2026-12-28');
INSERT INTO adjustvalue(fromno,tono,type,totype,amount)
VALUES ('JV/2026-27/000123','OB/2025-26/000017',20,'opening',98765432.10);

-- Reverse-charge purchase RP/2026-27/000123 from the transporter 402: freight 781249999.99
-- under GST 28% (tax payable by the buyer 109375000.00 + 109375000.00); voucher
-- VC/2026-27/000125 the same.
INSERT INTO product(pno1,pname,pno,ProductPrintName,prodpack,unit,noofcase) VALUES (5,'Goods Transport Agency Service by Road','GTA','GOODS TRANSPORT','996791',NULL,NULL);
INSERT INTO ProductServe(sno,pno1,description) VALUES (1,5,'Road freight by goods transport agency for the consignments of December');
INSERT INTO purchase(sno,pcode,sdate,invno,Invdate,Gross,invamt,total,REMARKS,PLACEOFSUPPLY,STATECODESUPPLY)
VALUES ('RP/2026-27/000123',402,'2026-12-28','MGT/2026-27/005511','2026-12-27',781249999.99,781249999.99,781249999.99,
        'Freight for the December consignments under reverse charge','Maharashtra','27');
INSERT INTO purrevchargedetail(sno,ProductPos,pno1,batchno,invtype,quantity,freequantity,purchaserate,mrp,total,discountamount,discountper,Taxplan)
VALUES ('RP/2026-27/000123',1,5,'','PUR',1,0,781249999.99,0,781249999.99,0,0,'GST 28%');
INSERT INTO voucherrevchargedetail(sno,ProductPos,pno1,batchno,invtype,quantity,freequantity,purchaserate,mrp,total,discountamount,discountper,taxplan)
VALUES ('VC/2026-27/000125',1,5,'','VHR',1,0,781249999.99,0,781249999.99,0,0,'GST 28%');

-- Manual journal MJ/2026-27/000123: advance 781249999.99 on product 2 with GST 28%.
INSERT INTO Mjournal(mno,mdate,autoinc,ProductCode,StateOfSupply,narration)
VALUES ('MJ/2026-27/000123','2026-12-28',1,2,'27','Advance against the order of January adjusted with the tax on it');
INSERT INTO mJOURNALdetail(mno,pcode,acctype,dramount,cramount)
VALUES ('MJ/2026-27/000123',101,'Dr',999999999.99,0),('MJ/2026-27/000123',201,'Cr',0,109375000.00),
       ('MJ/2026-27/000123',202,'Cr',0,109375000.00),('MJ/2026-27/000123',301,'Cr',0,781249999.99);
INSERT INTO advancetax(mno,invtype,AccountNo,OnAmount,TaxAmount,TaxPercent)
VALUES ('MJ/2026-27/000123','MJRL',201,781249999.99,109375000.00,14),('MJ/2026-27/000123','MJRL',202,781249999.99,109375000.00,14);

-- Bill collection 123456: two bills collected by 401 in cash and by draft (999999999.98 together);
-- commission 123456 to 401 on sales of 899999999.99 at 12.50 % (112500000.00) and 99999999.99 at
-- 2.50 % (2500000.00), 999999999.98 of sales and 115000000.00 of commission; claim 123456 on
-- supplier 301.
INSERT INTO billadjustment(sno,PCODE,Salespersonno,Collectedby,billgross,discount,mop)
VALUES (123456,101,401,401,499999999.99,9876543.21,'C'),(123456,301,401,401,499999999.99,0,'D');
INSERT INTO "group"(groupname) VALUES ('ANTIBIOTICS AND ANTI-INFECTIVES'),('VITAMINS AND NUTRITIONAL SUPPLEMENTS');
INSERT INTO Commission(sno,cdate,pcode,fromdate,todate,remarks) VALUES (123456,'2026-12-31',401,'2026-12-01','2026-12-31','Commission on the sales of December at the agreed slabs');
INSERT INTO Commissiondetail(sno,groupname,salesamount,commissionper,amount)
VALUES (123456,'ANTIBIOTICS AND ANTI-INFECTIVES',899999999.99,12.50,112500000.00),(123456,'VITAMINS AND NUTRITIONAL SUPPLEMENTS',99999999.99,2.50,2500000.00);
INSERT INTO Claim(Claimno,claimdate,pcode,remarks,total) VALUES (123456,'2026-12-28',301,'Expired and damaged stock claimed against the supplier',1269999960.00);
INSERT INTO Claimdetail(Claimno,pno1,batchno,expdate,quantity,rate,amount,reason)
VALUES (123456,1,'AMX2603A12','2028-12-31',999999,40.00,39999960.00,'Expired in stock before sale'),
       (123456,2,'MVZ2605B77','2028-12-31',123,10000000.00,1230000000.00,'Bottles broken in transit');

-- Size-wise sale SZ/2026-27/000123 to party 101: the two lines, sizes of line 1.
INSERT INTO sale(invno,pcode,invdate,type,total,prodwisediscount,prodwisetax,roundedoff,gross,transport,PLACEOFSUPPLY,STATECODE)
VALUES ('SZ/2026-27/000123',101,'2026-12-28','SALE',1269999960.00,4999995.00,354199990.20,-0.20,1619199955.00,'Shree Mahalaxmi Roadlines Transport Co.','Maharashtra','27');
INSERT INTO saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discountper,discount,taxper,tax,netamount,expdate)
VALUES ('SZ/2026-27/000123',1,1,1,'AMX2603A12',999999,99999,40.00,45.00,39999960.00,12.50,4999995.00,'GST 28%',9799990.20,44799955.20,'2028-12-31'),
       ('SZ/2026-27/000123',2,2,2,'MVZ2605B77',123,0,10000000.00,12500000.00,1230000000.00,0,0,'GST 28%',344400000.00,1574400000.00,'2028-12-31');
INSERT INTO Sizedata(recordof,rno,Pno1,Batchno,Autono,RecPos,s1,s2,s3)
VALUES ('SALE','SZ/2026-27/000123',1,'AMX2603A12',2,0,333333,333333,333333);

-- Stock documents 123456 (shortage, surplus, breakage, hold, release) and stock transfer
-- 123456: the two lines at the purchase rate (the document value 1269999960.00, less no
-- discount: 39999960.00 + 1230000000.00).
INSERT INTO Shortage(invno,invdate,pcode,gross,noitem,amount,total,paid,REMARKS,CALCULATIONON)
VALUES (123456,'2026-12-28',301,1269999960.00,2,1269999960.00,1269999960.00,0,'Short in supply against the challan of December','Purchase rate');
INSERT INTO Shortagedetail(invno,pno1,batchno,productPos,quantity,freequantity,repqty,mrp,rate,amount,godownname)
VALUES (123456,1,'AMX2603A12',1,999999,99999,99999,45.00,40.00,39999960.00,'Main Store and Dispatch Section'),
       (123456,2,'MVZ2605B77',2,123,0,0,12500000.00,10000000.00,1230000000.00,'Cold Chain Storage Room');
INSERT INTO OutDetailVariety(invno,pno1,batchno,productPos,ENTTYPE,QFR,"1","2","3")
VALUES ('123456',1,'AMX2603A12',1,3601,'Q',333333,333333,333333),('123456',1,'AMX2603A12',1,3601,'F',99999,0,0);
INSERT INTO Surplus(invno,invdate,pcode,gross,noitem,amount,total,paid,REMARKS)
VALUES (123456,'2026-12-28',301,1269999960.00,2,1269999960.00,1269999960.00,0,'Found in the recount at the end of December');
INSERT INTO Surplusdetail(invno,pno1,batchno,productPos,quantity,freequantity,repqty,mrp,rate,amount,godownname)
VALUES (123456,1,'AMX2603A12',1,999999,99999,99999,45.00,40.00,39999960.00,'Main Store and Dispatch Section'),
       (123456,2,'MVZ2605B77',2,123,0,0,12500000.00,10000000.00,1230000000.00,'Cold Chain Storage Room');
INSERT INTO InDetailVariety(invno,pno1,batchno,productPos,ENTTYPE,QFR,"1","2","3")
VALUES ('123456',1,'AMX2603A12',1,3701,'Q',333333,333333,333333);
INSERT INTO Breakage(invno,invdate,pcode,gross,noitem,amount,total,paid,REMARKS)
VALUES (123456,'2026-12-28',301,1269999960.00,2,1269999960.00,1269999960.00,0,'Bottles broken while unloading the December consignment');
INSERT INTO Breakagedetail(invno,pno1,batchno,productPos,quantity,freequantity,repqty,mrp,rate,amount,fromgno,togno)
VALUES (123456,1,'AMX2603A12',1,999999,99999,99999,45.00,40.00,39999960.00,'Main Store and Dispatch Section','Cold Chain Storage Room'),
       (123456,2,'MVZ2605B77',2,123,0,0,12500000.00,10000000.00,1230000000.00,'Main Store and Dispatch Section','Cold Chain Storage Room');
INSERT INTO Hold(invno,invdate,pcode,gross,noitem,amount,total,paid,REMARKS)
VALUES (123456,'2026-12-28',301,1269999960.00,2,1269999960.00,1269999960.00,0,'Held for the quality check of the December batches');
INSERT INTO Holddetail(invno,pno1,batchno,productPos,quantity,freequantity,repqty,mrp,rate,amount,fromgno,togno)
VALUES (123456,1,'AMX2603A12',1,999999,99999,99999,45.00,40.00,39999960.00,'Main Store and Dispatch Section','Cold Chain Storage Room'),
       (123456,2,'MVZ2605B77',2,123,0,0,12500000.00,10000000.00,1230000000.00,'Main Store and Dispatch Section','Cold Chain Storage Room');
INSERT INTO Release(invno,invdate,pcode,gross,noitem,amount,total,paid,REMARKS)
VALUES (123456,'2026-12-28',301,1269999960.00,2,1269999960.00,1269999960.00,0,'Released after passing the quality check');
INSERT INTO Releasedetail(invno,pno1,batchno,productPos,quantity,freequantity,repqty,mrp,rate,amount,fromgno,togno)
VALUES (123456,1,'AMX2603A12',1,999999,99999,99999,45.00,40.00,39999960.00,'Cold Chain Storage Room','Main Store and Dispatch Section'),
       (123456,2,'MVZ2605B77',2,123,0,0,12500000.00,10000000.00,1230000000.00,'Cold Chain Storage Room','Main Store and Dispatch Section');
INSERT INTO StockTransfer(TransferNo,SDATE,FROMGNO,TOGNO,Pno1,batchno,quantity,freequantity,repqty,mrp,rate,amount)
VALUES (123456,'2026-12-28','Main Store and Dispatch Section','Cold Chain Storage Room',1,'AMX2603A12',999999,99999,99999,45.00,40.00,39999960.00),
       (123456,'2026-12-28','Main Store and Dispatch Section','Cold Chain Storage Room',2,'MVZ2605B77',123,0,0,12500000.00,10000000.00,1230000000.00);

-- Lists the calling application fills: barcode labels, the grid list, the day book.
INSERT INTO temp333(id,pno1,pname,batchno,mrp,rate,expdate,barcode,copies)
VALUES (1,1,'Amoxicillin and Potassium Clavulanate 625mg Tablets','AMX2603A12',12500000.00,10000000.00,'2028-12-31','8901234500017',1),
       (2,2,'Multivitamin with Zinc and Vitamin D3 Syrup 200ml','MVZ2605B77',12500000.00,10000000.00,'2028-12-31','MVZD3200-B77-2605',1);
INSERT INTO GridData(id,col1,col2,col3,col4,col5,num1,num2,num3)
VALUES (1,'SHRI SAI SAMARTH MEDICAL AND GENERAL STORES','CHHATRAPATI SAMBHAJINAGAR','Chhatrapati Sambhajinagar','Siddharth Radhakrishnan Iyer','0240-2571420',999999999.99,987654321.99,999999.5),
       (2,'CIPLA HEALTH CARE PRODUCTS DIVISION LIMITED','MUMBAI','Marathwada and North Maharashtra Region','Bhagyashree Deshpande-Kulkarni','022-24826000',1234567890.12,0,12);
INSERT INTO temp1(dinteger1,dstring,dstring1,dstring2,dstring3)
VALUES (1,'Opening cash balance brought forward from November','999999999.99','0.00','Cash'),
       (2,'Sale SL/2026-27/000123 to SHRI SAI SAMARTH MEDICAL AND GENERAL STORES','1619199955.00','0.00','Sale');

-- Documents whose listings run to several rows: four tax accounts of long names (the 28 % plan
-- on accounts 201 and 202, the 12 % plan on accounts 205 and 206 of their own) and three or four
-- bills adjusted with long numbers, on a purchase, a credit note and a sale invoice. The plans'
-- rows tax the line's goods (calculateon 2): CGST and SGST are each half the plan's rate.
-- Product 3 is taxed at 12 %.
INSERT INTO party(pcode,pname,printname,accounttype,dropening,cropening)
VALUES (205,'CENTRAL GOODS AND SERVICES TAX PAYABLE AT SIX PERCENT','CGST 6% PAYABLE',2,0,0),
       (206,'STATE GOODS AND SERVICES TAX PAYABLE AT SIX PERCENT','SGST 6% PAYABLE',2,0,0);
INSERT INTO taxplanstructure(AccountNo,GSTTYPE,StructureName) VALUES (205,2,'CGST'),(206,0,'SGST');
INSERT INTO taxplan(taxname,orderby,percent,account,taxplanaccount,taxonrate,taxonfree,calculateon,taxsur,afterbefore,printname)
VALUES ('GST 12%',1,6,205,205,1,0,2,0,1,'CGST 6%'),('GST 12%',2,6,206,206,1,0,2,0,1,'SGST 6%');
INSERT INTO product(pno1,pname,pno,ProductPrintName,prodpack,packing,unit,company,groupname,noofcase,pack1)
VALUES (3,'Paracetamol and Caffeine 650mg Tablets','PCF650','PARACETAMOL CAFFEINE 650MG','30049099','10x15',1,301,'ANALGESICS AND ANTIPYRETICS',100,10);
INSERT INTO stock(pno1,batchno,mrp,quantity,traderate,purchaserate,mfgdate,expdate)
VALUES (3,'PCF2609C03',32.00,50000,24.00,21.00,'2026-09-01','2029-08-31');

-- Purchase PU/2026-27/000124 from supplier 301 (its bill CIP/2026-27/010112 of 26/12/2026):
--   1: 2000 x 36.00 = 72000.00 under GST 28 %: CGST 10080.00 + SGST 10080.00, line 92160.00;
--   2: 10000 x 21.00 = 210000.00 under GST 12 %: CGST 12600.00 + SGST 12600.00, line 235200.00.
--   Goods 282000.00, GST 45360.00, bill 327360.00. Tax per account: 201 and 202 72000.00 and
--   10080.00 each, 205 and 206 210000.00 and 12600.00 each.
--   Bills adjusted, by date: the debit notes DN/MET/2026-27/GST/000029 of 20/12/2026 (250 x 36.00
--   = 9000.00 short, GST 28 % 2520.00: 11520.00, set off whole, 327360.00 - 11520.00 = 315840.00
--   left) and DN/MET/2026-27/GST/000031 of 22/12/2026 (125 x 36.00 = 4500.00 + 1260.00 = 5760.00:
--   310080.00 left), the payments VC/2026-27/000131 of 26/12/2026 (200000.00: 110080.00 left) and
--   VC/2026-27/000132 of 28/12/2026 (110080.00: 0.00 left).
INSERT INTO purchase(sno,pcode,sdate,invno,Invdate,Gross,invamt,total,proddis,PRODTAX,ROUNDEDOFF,TRANSPORT,REMARKS,bstno,PLACEOFSUPPLY,STATECODESUPPLY)
VALUES ('PU/2026-27/000124',301,'2026-12-28','CIP/2026-27/010112','2026-12-26',327360.00,327360.00,282000.00,0,45360.00,0,
        'Shree Mahalaxmi Roadlines Transport Co.','Second supply of December','27AAACC1450B1ZF','Maharashtra','27');
INSERT INTO purchasedetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,MRP,total,discountamount,discountper,taxper)
VALUES ('PU/2026-27/000124',3,1,1,'AMX2603A12',2000,0,36.00,45.00,72000.00,0,0,'GST 28%'),
       ('PU/2026-27/000124',4,2,3,'PCF2609C03',10000,0,21.00,32.00,210000.00,0,0,'GST 12%');
INSERT INTO debit(Creditno,pcode,creditdate,Gross,amount,lessdiscount,TOTALTAX,ROUNDEDOFF,postinginaccount,REMARKS,REFNO)
VALUES ('DN/MET/2026-27/GST/000029',301,'2026-12-20',11520.00,9000.00,0,2520.00,0,-1,'Short supply against the bill of 26 December','CIP/2026-27/010112'),
       ('DN/MET/2026-27/GST/000031',301,'2026-12-22',5760.00,4500.00,0,1260.00,0,-1,'Further short supply against the same bill','CIP/2026-27/010112');
INSERT INTO debitdetail(creditno,AutoInc,productPos,pno1,batchno,expdate,quantity,quantityfree,rate1,rate2,mrp,amount,discount,discountper,taxtype,status)
VALUES ('DN/MET/2026-27/GST/000029',3,1,1,'AMX2603A12','2028-12-31',250,0,36.00,0,45.00,9000.00,0,0,'GST 28%','B'),
       ('DN/MET/2026-27/GST/000031',4,1,1,'AMX2603A12','2028-12-31',125,0,36.00,0,45.00,4500.00,0,0,'GST 28%','B');
INSERT INTO voucher(mno,mdate,autoinc,mop,MOPNO,MOPbank,narration)
VALUES ('VC/2026-27/000131','2026-12-26',3,'H','000000778840','HOUSING DEVELOPMENT FINANCE CORPORATION BANK','Part payment of the second supply of December'),
       ('VC/2026-27/000132','2026-12-28',4,'C',NULL,NULL,'Balance of the second supply of December');
INSERT INTO Voucherdetail(mno,pcode,acctype,dramount,cramount,mdate)
VALUES ('VC/2026-27/000131',301,'Dr',200000.00,0,'2026-12-26'),('VC/2026-27/000131',503,'Cr',0,200000.00,'2026-12-26'),
       ('VC/2026-27/000132',301,'Dr',110080.00,0,'2026-12-28'),('VC/2026-27/000132',501,'Cr',0,110080.00,'2026-12-28');
INSERT INTO adjustvalue(fromno,tono,type,totype,amount)
VALUES ('PU/2026-27/000124','DN/MET/2026-27/GST/000029',6,'DebitNote',11520.00),
       ('PU/2026-27/000124','DN/MET/2026-27/GST/000031',6,'DebitNote',5760.00),
       ('PU/2026-27/000124','VC/2026-27/000131',7,'Purchase',200000.00),
       ('PU/2026-27/000124','VC/2026-27/000132',7,'Purchase',110080.00);

-- Credit note CN/2026-27/000124 to party 101:
--   1: 1000 x 40.00 = 40000.00 under GST 28 %: CGST 5600.00 + SGST 5600.00;
--   2: 1500 x 24.00 = 36000.00 under GST 12 %: CGST 2160.00 + SGST 2160.00.
--   Goods 76000.00, GST 15520.00, note 91520.00. Tax per account: 201 and 202 40000.00 and
--   5600.00 each, 205 and 206 36000.00 and 2160.00 each.
--   Set off, by date, against the sales SL/2026-27/000117 of 05/12/2026 (1300 x 40.00 =
--   52000.00 + GST 28 % 14560.00 = 66560.00) by 40000.00 (91520.00 - 40000.00 = 51520.00 left),
--   SL/2026-27/000121 of 09/12/2026 (800 x 40.00 = 32000.00 + 8960.00 = 40960.00) by
--   40960.00 (10560.00 left) and SL/2026-27/000124 (below) by 10560.00 (0.00 left).
INSERT INTO credit(creditno,pcode,creditdate,Gross,amount,lessdiscount,TOTALTAX,roundedoff,postinginaccount,REMARKS,REFNO,TRANSPORT,LRNO)
VALUES ('CN/2026-27/000124',101,'2026-12-28',91520.00,76000.00,0,15520.00,0,-1,'Breakage returns of December','SL/2026-27/000117',
        'Shree Mahalaxmi Roadlines Transport Co.','LR/2026/0012399');
INSERT INTO creditdetail(creditno,AutoInc,productPos,pno1,batchno,expdate,quantity,quantityfree,rate1,rate2,mrp,amount,discount,discountper,taxtype,status,RetInvno,RetInvDate)
VALUES ('CN/2026-27/000124',3,1,1,'AMX2603A12','2028-12-31',1000,0,40.00,0,45.00,40000.00,0,0,'GST 28%','B','SL/2026-27/000117','2026-12-05'),
       ('CN/2026-27/000124',4,2,3,'PCF2609C03','2029-08-31',1500,0,24.00,0,32.00,36000.00,0,0,'GST 12%','B','SL/2026-27/000121','2026-12-09');
INSERT INTO sale(invno,pcode,invdate,type,printcopy,total,prodwisediscount,prodwisetax,taxes,otheradj,roundedoff,gross)
VALUES ('SL/2026-27/000117',101,'2026-12-05','SALE',1,52000.00,0,14560.00,14560.00,0,0,66560.00),
       ('SL/2026-27/000121',101,'2026-12-09','SALE',1,32000.00,0,8960.00,8960.00,0,0,40960.00);
INSERT INTO saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discountper,discount,taxper,tax,netamount,expdate)
VALUES ('SL/2026-27/000117',1,1,1,'AMX2603A12',1300,0,40.00,45.00,52000.00,0,0,'GST 28%',14560.00,66560.00,'2028-12-31'),
       ('SL/2026-27/000121',1,1,1,'AMX2603A12',800,0,40.00,45.00,32000.00,0,0,'GST 28%',8960.00,40960.00,'2028-12-31');

-- Sale invoice SL/2026-27/000124 to party 101:
--   1: 3000 x 40.00 = 120000.00 under GST 28 %: CGST 16800.00 + SGST 16800.00, line 153600.00;
--   2: 6000 x 24.00 = 144000.00 under GST 12 %: CGST 8640.00 + SGST 8640.00, line 161280.00.
--   Goods 264000.00, GST 50880.00, invoice 314880.00. Tax per account: 201 and 202 120000.00
--   and 16800.00 each, 205 and 206 144000.00 and 8640.00 each.
--   Bills adjusted, all of 28/12/2026: the credit note CN/2026-27/000124 (91520.00) by 10560.00
--   (314880.00 - 10560.00 = 304320.00 left), the receipts RC/MET/2026-27/CHQ/000045 (200000.00,
--   104320.00 left) and RC/MET/2026-27/CHQ/000046 (100000.00, 4320.00 left).
INSERT INTO sale(invno,pcode,invdate,type,printcopy,SalesPersonno,total,prodwisediscount,prodwisetax,taxes,otheradj,roundedoff,gross,duedate,transport,PLACEOFSUPPLY,STATECODE)
VALUES ('SL/2026-27/000124',101,'2026-12-28','SALE',0,401,264000.00,0,50880.00,50880.00,0,0,314880.00,'2027-01-27',
        'Shree Mahalaxmi Roadlines Transport Co.','Maharashtra','27');
INSERT INTO saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discountper,discount,taxper,tax,netamount,expdate)
VALUES ('SL/2026-27/000124',1,1,1,'AMX2603A12',3000,0,40.00,45.00,120000.00,0,0,'GST 28%',33600.00,153600.00,'2028-12-31'),
       ('SL/2026-27/000124',2,2,3,'PCF2609C03',6000,0,24.00,32.00,144000.00,0,0,'GST 12%',17280.00,161280.00,'2029-08-31');
INSERT INTO money(mno,mdate,autoinc,isAdvancePayment,ProductCode,StateOfSupply,mop,MOPNO,MOPbank,narration)
VALUES ('RC/MET/2026-27/CHQ/000045','2026-12-28',3,0,NULL,NULL,'H','000000004530','HOUSING DEVELOPMENT FINANCE CORPORATION BANK','Part payment of the invoice of 28 December'),
       ('RC/MET/2026-27/CHQ/000046','2026-12-28',4,0,NULL,NULL,'H','000000004531','HOUSING DEVELOPMENT FINANCE CORPORATION BANK','Further payment of the invoice of 28 December');
INSERT INTO moneydetail(mno,pcode,acctype,dramount,cramount,mdate)
VALUES ('RC/MET/2026-27/CHQ/000045',503,'Dr',200000.00,0,'2026-12-28'),('RC/MET/2026-27/CHQ/000045',101,'Cr',0,200000.00,'2026-12-28'),
       ('RC/MET/2026-27/CHQ/000046',503,'Dr',100000.00,0,'2026-12-28'),('RC/MET/2026-27/CHQ/000046',101,'Cr',0,100000.00,'2026-12-28');
INSERT INTO adjustvalue(fromno,tono,type,totype,amount)
VALUES ('SL/2026-27/000117','CN/2026-27/000124',1,'CreditNote',40000.00),
       ('SL/2026-27/000121','CN/2026-27/000124',1,'CreditNote',40960.00),
       ('SL/2026-27/000124','CN/2026-27/000124',1,'CreditNote',10560.00),
       ('SL/2026-27/000124','RC/MET/2026-27/CHQ/000045',11,'Sale',200000.00),
       ('SL/2026-27/000124','RC/MET/2026-27/CHQ/000046',11,'Sale',100000.00);
