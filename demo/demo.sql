-- Demo company: a pharmaceutical distributor in Pune with two customers, four products, a
-- 12% and a 5% GST plan (CGST/SGST halves) and an 18% IGST plan, and two sale invoices.
-- Columns mean what the schema says: product.pno is the product code and product.prodpack the
-- HSN code; sale.total is the goods total (the line amounts before discount) and sale.gross the
-- party amount (goods less discount plus tax plus adjustments and rounding).
INSERT INTO company(sectorid,name,nature,address1,address2,city,state,statecode,pincode,phone1,email,dlno,bstno,pancardno,bname,baccountNo,bbranchName,IFSCCODE,yearfrom,yearto)
VALUES (1,'SHREE GANESH PHARMA DISTRIBUTORS','Wholesale Distributor','14, Market Yard','Gultekdi','PUNE','Maharashtra','27','411037','020-24261234','accounts@shreeganesh.example','MH-PZ2-123456','27AABCS1234F1Z5','AABCS1234F','State Bank of India','30123456789','Market Yard','SBIN0001234','2026-04-01','2027-03-31');
INSERT INTO parameter(decimalupto,tearoff,notearspace,Multidiscount,productprintname,saledefpcode,showkot,ShowCurrencyBox,salespersonshow)
VALUES (2,0,0,0,0,0,0,0,0);
INSERT INTO StateMaster(StateCode,StateName) VALUES ('27','Maharashtra'),('29','Karnataka');
INSERT INTO party(pcode,pname,printname,accounttype,address1,address2,city,pincode,state,statecode,phone1,BSTNO,DLNO,creditdays,dropening,cropening)
VALUES (101,'Aarogya Medical Stores','AAROGYA MEDICAL STORES',1,'Shop 3, Laxmi Road','Sadashiv Peth','PUNE','411030','Maharashtra','27','9822012345','27AAKPM5678L1Z2','MH-PZ3-556677',30,1250.50,0),
       (102,'Kaveri Chemists','KAVERI CHEMISTS',1,'12 MG Road',NULL,'BENGALURU','560001','Karnataka','29','9845098450','29AAJCK4321M1Z8','KA-B12-998877',21,0,0),
       (201,'CGST Payable','CGST PAYABLE',2,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0,0),
       (202,'SGST Payable','SGST PAYABLE',2,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0,0),
       (203,'IGST Payable','IGST PAYABLE',2,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0,0),
       (301,'Cipla Ltd','CIPLA LTD',3,NULL,NULL,'MUMBAI',NULL,'Maharashtra','27',NULL,NULL,NULL,0,0,0);
INSERT INTO product(pno1,pname,pno,ProductPrintName,prodpack,company,groupname,noofcase,pack1,packing)
VALUES (1,'Paracetamol 500mg Tab','PCM500','PARACETAMOL 500MG','30049099',301,'TABLETS',50,10,'10x10'),
       (2,'Amoxicillin 250mg Cap','AMX250','AMOXICILLIN 250MG','30041020',301,'CAPSULES',40,10,'10x10'),
       (3,'Cough Syrup 100ml','CSY100','COUGH SYRUP 100ML','30049099',301,'SYRUPS',60,1,'1x100ml'),
       (4,'Hand Sanitizer 500ml','HSZ500','HAND SANITIZER 500ML','38089400',301,'GENERAL',24,1,'1x500ml');
INSERT INTO stock(pno1,batchno,mrp,quantity,traderate,purchaserate,netrate,mfgdate,expdate)
VALUES (1,'PCM2611',35.00,500,25.00,22.00,25.00,'2026-01-01','2028-12-31'),
       (2,'AMX2603',98.50,300,72.00,65.00,72.00,'2026-03-01','2028-02-29'),
       (3,'CSY2605',115.00,200,84.00,76.00,84.00,'2026-05-01','2028-04-30'),
       (4,'HSN2609',250.00,100,180.00,160.00,180.00,'2026-09-01','2029-08-31');
INSERT INTO taxplanstructure(AccountNo,GSTTYPE,StructureName) VALUES (201,2,'CGST'),(202,0,'SGST'),(203,1,'IGST');
INSERT INTO taxplan(taxname,orderby,percent,account,taxplanaccount,taxonrate,taxonfree,calculateon,taxsur,afterbefore,printname)
VALUES ('GST 12%',1,6,201,201,1,0,2,0,1,'CGST 6%'),('GST 12%',2,6,202,202,1,0,2,0,1,'SGST 6%'),
       ('GST 5%',1,2.5,201,201,1,0,2,0,1,'CGST 2.5%'),('GST 5%',2,2.5,202,202,1,0,2,0,1,'SGST 2.5%'),
       ('IGST 18%',1,18,203,203,1,0,2,0,1,'IGST 18%');
INSERT INTO sale(invno,pcode,invdate,type,printcopy,gross,total,prodwisediscount,prodwisetax,paid,amount,roundedoff,noitem,taxes,invtime,duedate,transport,remarks,STATECODE,PLACEOFSUPPLY)
VALUES ('S-0001',101,'2026-12-10','SALE',0,2804.48,2560.00,56.00,300.48,0,2504.00,0,3,300.48,'2026-12-10 11:42:00','2027-01-09','By hand','Thank you','27','Maharashtra'),
       ('S-0002',102,'2026-12-11','SALE',0,2124.00,1800.00,0,324.00,0,1800.00,0,1,324.00,'2026-12-11 16:05:00','2027-01-01','VRL Logistics',NULL,'29','Karnataka');
INSERT INTO saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discount,discountper,taxper,tax,netamount,expdate)
VALUES ('S-0001',1,1,1,'PCM2611',40,4,25.00,35.00,1000.00,20.00,2,'GST 12%',117.60,1097.60,'2028-12-31'),
       ('S-0001',2,2,2,'AMX2603',10,0,72.00,98.50,720.00,36.00,5,'GST 12%',82.08,766.08,'2028-02-29'),
       ('S-0001',3,3,3,'CSY2605',10,1,84.00,115.00,840.00,0,0,'GST 12%',100.80,940.80,'2028-04-30'),
       ('S-0002',1,1,4,'HSN2609',10,0,180.00,250.00,1800.00,0,0,'IGST 18%',324.00,2124.00,'2029-08-31');
INSERT INTO Pcopymaster(Pcopyno,printcopy) VALUES ('1','ORIGINAL FOR RECIPIENT'),('2','DUPLICATE FOR TRANSPORTER'),('3','TRIPLICATE FOR SUPPLIER');
-- Layout records: the GST tax invoice through the report engine, and the dot-matrix distribution bill.
-- InWordsPosition 2 asks the invoice for the party's balance before the invoice date.
INSERT INTO distributionparameter(recordname,headline10,remarksstyle,customfooter,productheader,pheadertype,bottomlinestyle,InWordsPosition,line10,line11,line12,line13,line14,line15)
VALUES ('SALE INVOICE','VY_SaleInvoicePreview.rpt',1101,0,0,0,0,2,NULL,NULL,NULL,NULL,NULL,NULL);
INSERT INTO distributionparameter(recordname,headline10,remarksstyle,headersize,footersize,pagelength,companyhead,sno,snocol,snoprint,product,productcol,productprint,productprintsize,batch,batchcol,batchprint,batchprintsize,qty,qtycol,qtyprint,free,freecol,freeprint,mrp,mrpcol,mrpprint)
VALUES ('DISTRIBUTION',NULL,0,8,12,66,-1,-1,1,'SN',-1,5,'PRODUCT',28,-1,34,'BATCH',10,-1,46,'QTY',-1,53,'FREE',-1,60,'MRP');
INSERT INTO distributionpara(recordname) VALUES ('DISTRIBUTION');
-- Two credit notes of Aarogya Medical Stores set off against invoice S-0001.
INSERT INTO credit(creditno,pcode,creditdate,Gross,amount,REMARKS) VALUES
  ('C-0007',101,'2026-11-02',300.00,300.00,'Expiry return'),
  ('C-0009',101,'2026-11-20',125.50,125.50,'Breakage');
INSERT INTO adjustvalue(fromno,tono,type,totype,amount) VALUES
  ('S-0001','C-0007',1,'CREDIT',300.00),('S-0001','C-0009',1,'CREDIT',125.50);
-- The dot-matrix distribution bill: a header template of seven lines (its headersize) with the
-- company, party and bill number (the company's name in double width stands on a line of its
-- own: its 40 characters take 80 columns of paper), a grid of serial, product, pack, batch,
-- expiry, quantity with free, discount, tax and net amount, a totals row and a footer with the
-- totals and the bill amount in words, on a page of 66 lines. Grid columns count the three bytes
-- of the body print mode that start every line.
INSERT INTO distributionparameter(recordname,remarksstyle,headersize,footersize,pagelength,ProductOrder,companyhead,customhead,headline10,footerline,
  productheader,pheadertype,printmidstyle,prodlinesize,pagewithoutheader,pagebreakline,pageend,"e&oe",expdateformat,qtyfreelot,
  sno,snocol,snoprint,product,productcol,productprint,productprintsize,pack,packcol,packingprint,packprintsize,
  batch,batchcol,batchprint,batchprintsize,expdate,expdatecol,expdateprint,qty,qtycol,qtyprint,
  discountrate,discountratecol,discountrateprint,taxrate,taxratecol,taxrateprint,taxprintsize,taxalign,
  netsaleamount,netsaleamountcol,netsaleamountprint,totalqty,totalfree,nettotal,noofitemprint,noofitemcol)
VALUES ('DISTRIBUTION TEXT',0,7,6,66,0,-1,-1,
  'COMPANY->NAME,1,DBL,40~' || char(13,10) ||
  'COMPANY->ADDRESS1,1,NL,30~COMPANY->ADDRESS2,40,NL,20~' || char(13,10) ||
  'COMPANY->CITY,1,NL,14~Phone:,22,NL,7~COMPANY->PHONE1,35,NL,15~GSTIN:,57,NL,7~COMPANY->BSTNO,70,NL,15~' || char(13,10) ||
  'DASH,1,NL,85~' || char(13,10) ||
  'To:,1,NL,4~SALE->PARTYNAME,11,NL,30~Bill No:,48,NL,9~SALE->INVNO,63,NL,10~' || char(13,10) ||
  'SALE->PARTYCITY,11,NL,30~Date:,48,NL,9~SALE->INVDATE,63,NL,10~' || char(13,10) ||
  'Transport:,1,NL,11~SALE->TRANSPORT,18,NL,20~' || char(13,10),
  'DASH,1,NL,85~~' || char(13,10) ||
  'X,1,X,1~Goods total,57,NL,14~SALE->TOTAL,77,NR,12~~' || char(13,10) ||
  'X,1,X,1~Discount,57,NL,14~SALE->PRODWISEDISCOUNT,77,NR,12~~' || char(13,10) ||
  'X,1,X,1~GST,57,NL,14~SALE->PRODWISETAX,77,NR,12~~' || char(13,10) ||
  'X,1,X,1~Bill amount,57,NL,14~SALE->GROSS,77,NR,12~~' || char(13,10) ||
  'X,1,X,1~RSINWORDS(!SALE:GROSS!),1,NL,85~~' || char(13,10),
  1,1,3,85,0,0,0,0,'mm/yy',1,
  -1,4,'SN',-1,7,'PRODUCT',22,-1,31,'PACK',7,
  -1,39,'BATCH',8,-1,48,'EXP',-1,54,'QTY+FREE',
  -1,65,'DIS%',-1,72,'TAX',7,'L',
  -1,80,'NET AMT',-1,-1,-1,'Items:',7);
INSERT INTO distributionpara(recordname) VALUES ('DISTRIBUTION TEXT');
