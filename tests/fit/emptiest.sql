-- The emptiest company: only what a document cannot do without. The company has a name and a
-- city; the party a name; the product a name; no copy titles, no tax plans on the lines, no
-- sales chain, district, transport, remarks, returns, bills adjusted or free goods; one line of
-- 1 x 10.00 on every document.

INSERT INTO company(sectorid,name,city,yearfrom,yearto) VALUES (1,'A1 TRADERS','PUNE','2026-04-01','2027-03-31');
INSERT INTO parameter(decimalupto,tearoff,notearspace,Multidiscount,ShowCurrencyBox,salespersonshow) VALUES (2,0,0,0,0,0);
INSERT INTO party(pcode,pname,accounttype,dropening,cropening)
VALUES (101,'RAM STORES',1,0,0),(301,'OM AGENCIES',3,0,0),(401,'RAVI',17,0,0),(402,'SHIV TRANSPORT',3,0,0),
       (501,'CASH',10,0,0),(503,'BANK',11,0,0);
INSERT INTO product(pno1,pname) VALUES (1,'SOAP'),(5,'FREIGHT');
INSERT INTO stock(pno1,batchno,mrp,quantity) VALUES (1,'',0,10);
INSERT INTO godown(godownname,shop) VALUES ('MAIN',0),('BACK',0);

INSERT INTO sale(invno,pcode,invdate,type,printcopy,total,prodwisediscount,prodwisetax,taxes,roundedoff,gross)
VALUES ('1',101,'2026-12-28','SALE',0,10.00,0,0,0,0,10.00);
INSERT INTO saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,amount,tax,netamount)
VALUES ('1',1,1,1,'',1,0,10.00,10.00,0,10.00);
INSERT INTO transferout(invno,pcode,invdate,type,printcopy,gross,total,amount,postinginaccount)
VALUES ('1',101,'2026-12-28','TOUT',0,10.00,10.00,10.00,-1);
INSERT INTO transferoutdetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,amount)
VALUES ('1',1,1,1,'',1,0,10.00,10.00);
INSERT INTO pack(invno,pcode,invdate,type,printcopy,total,prodwisediscount,prodwisetax,roundedoff,gross)
VALUES ('1',101,'2026-12-28','PACK',0,10.00,0,0,0,10.00);
INSERT INTO packdetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,amount)
VALUES ('1',1,1,1,'',1,0,10.00,10.00);
INSERT INTO orderin(sno,pcode,date,total,otheradj,gross) VALUES (1,101,'2026-12-28',10.00,0,10.00);
INSERT INTO orderindetail(sno,autoinc,productPos,pno1,batchno,quantity,free,rate,amount)
VALUES (1,1,1,1,'',1,0,10.00,10.00);
INSERT INTO Sample(invno,pcode,invdate,total,prodwisediscount,prodwisetax,roundedoff,gross)
VALUES ('1',101,'2026-12-28',10.00,0,0,0,10.00);
INSERT INTO sampledetail(invno,RecPos,productPos,pno1,batchno,quantity,freequantity,rate,amount)
VALUES ('1',1,1,1,'',1,0,10.00,10.00);
INSERT INTO challan(sno,pcode,sdate,TOTAL,PRODDIS,PRODTAX,ROUNDEDOFF,INVAMT) VALUES ('1',301,'2026-12-28',10.00,0,0,0,10.00);
INSERT INTO challandetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,total)
VALUES ('1',1,1,1,'',1,0,10.00,10.00);
INSERT INTO companyorder(sno,pcode,date,total,otheradj,gross) VALUES (1,301,'2026-12-28',10.00,0,10.00);
INSERT INTO companyorderdetail(sno,AutoInc,productPos,pno1,batchno,quantity,free,rate,amount)
VALUES (1,1,1,1,'',1,0,10.00,10.00);
INSERT INTO replacein(creditno,pcode,creditdate,amount,lessdiscount,TOTALTAX,roundedoff,GROSS) VALUES (1,101,'2026-12-28',10.00,0,0,0,10.00);
INSERT INTO replaceindetail(creditno,AutoInc,productPos,pno1,batchno,quantity,quantityfree,rate1,amount)
VALUES (1,1,1,1,'',1,0,10.00,10.00);
INSERT INTO replaceout(invno,pcode,invdate,total,prodwisediscount,prodwisetax,roundedoff,gross) VALUES (1,101,'2026-12-28',10.00,0,0,0,10.00);
INSERT INTO replaceoutdetail(invno,AutoInc,productPos,pno1,batchno,quantity,freequantity,rate,amount)
VALUES (1,1,1,1,'',1,0,10.00,10.00);
INSERT INTO quotation(invno,pcode,invdate,total,prodwisediscount,prodwisetax,roundedoff,gross) VALUES ('1',101,'2026-12-28',10.00,0,0,0,10.00);
INSERT INTO Quotationdetail(invno,AutoInc,productPos,pno1,batchno,quantity,freequantity,rate,amount)
VALUES ('1',1,1,1,'',1,0,10.00,10.00);

INSERT INTO purchase(sno,pcode,sdate,Gross,invamt,total) VALUES ('1',301,'2026-12-28',10.00,10.00,10.00);
INSERT INTO purchasedetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,total)
VALUES ('1',1,1,1,'',1,0,10.00,10.00);
INSERT INTO transferin(sno,pcode,sdate,Gross,invamt,total,postinginaccount) VALUES ('1',301,'2026-12-28',10.00,10.00,10.00,-1);
INSERT INTO transferindetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,total)
VALUES ('1',1,1,1,'',1,0,10.00,10.00);
INSERT INTO credit(creditno,pcode,creditdate,Gross,amount,lessdiscount,postinginaccount) VALUES ('1',101,'2026-12-28',10.00,10.00,0,-1);
INSERT INTO creditdetail(creditno,AutoInc,productPos,pno1,batchno,quantity,quantityfree,rate1,amount)
VALUES ('1',1,1,1,'',1,0,10.00,10.00);
INSERT INTO debit(Creditno,pcode,creditdate,Gross,amount,lessdiscount,postinginaccount) VALUES ('1',301,'2026-12-28',10.00,10.00,0,-1);
INSERT INTO debitdetail(creditno,AutoInc,productPos,pno1,batchno,quantity,quantityfree,rate1,amount)
VALUES ('1',1,1,1,'',1,0,10.00,10.00);

INSERT INTO money(mno,mdate,autoinc,isAdvancePayment,mop) VALUES ('1','2026-12-28',1,0,'C');
INSERT INTO moneydetail(mno,pcode,acctype,dramount,cramount,mdate)
VALUES ('1',501,'Dr',10.00,0,'2026-12-28'),('1',101,'Cr',0,10.00,'2026-12-28');
INSERT INTO voucher(mno,mdate,autoinc,mop) VALUES ('1','2026-12-28',1,'C');
INSERT INTO Voucherdetail(mno,pcode,acctype,dramount,cramount,mdate)
VALUES ('1',301,'Dr',10.00,0,'2026-12-28'),('1',501,'Cr',0,10.00,'2026-12-28');
INSERT INTO journal(Mno,mdate,autoinc) VALUES ('1','2026-12-28',1);
INSERT INTO Journaldetail(mno,pcode,acctype,dramount,cramount,mdate)
VALUES ('1',101,'Cr',0,10.00,'2026-12-28'),('1',301,'Dr',10.00,0,'2026-12-28');
INSERT INTO purchase(sno,pcode,sdate,Gross,invamt,total) VALUES ('2',402,'2026-12-28',10.00,10.00,10.00);
INSERT INTO purrevchargedetail(sno,ProductPos,pno1,batchno,invtype,quantity,freequantity,purchaserate,total)
VALUES ('2',1,5,'','PUR',1,0,10.00,10.00);
INSERT INTO voucher(mno,mdate,autoinc,mop) VALUES ('2','2026-12-28',2,'C');
INSERT INTO Voucherdetail(mno,pcode,acctype,dramount,cramount,mdate)
VALUES ('2',402,'Dr',10.00,0,'2026-12-28'),('2',501,'Cr',0,10.00,'2026-12-28');
INSERT INTO voucherrevchargedetail(sno,ProductPos,pno1,batchno,invtype,quantity,freequantity,purchaserate,total)
VALUES ('2',1,5,'','VHR',1,0,10.00,10.00);
INSERT INTO Mjournal(mno,mdate,autoinc) VALUES ('1','2026-12-28',1);
INSERT INTO mJOURNALdetail(mno,pcode,acctype,dramount,cramount) VALUES ('1',101,'Dr',10.00,0),('1',301,'Cr',0,10.00);

INSERT INTO billadjustment(sno,PCODE,billgross,discount) VALUES (1,101,10.00,0);
INSERT INTO Commission(sno,cdate,pcode) VALUES (1,'2026-12-31',401);
INSERT INTO Commissiondetail(sno,salesamount,commissionper,amount) VALUES (1,10.00,0,0);
INSERT INTO Claim(Claimno,claimdate,pcode,total) VALUES (1,'2026-12-28',301,10.00);
INSERT INTO Claimdetail(Claimno,pno1,batchno,quantity,rate,amount) VALUES (1,1,'',1,10.00,10.00);
INSERT INTO sale(invno,pcode,invdate,type,total,prodwisediscount,prodwisetax,roundedoff,gross)
VALUES ('2',101,'2026-12-28','SALE',10.00,0,0,0,10.00);
INSERT INTO saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,amount,tax,netamount)
VALUES ('2',1,1,1,'',1,0,10.00,10.00,0,10.00);

INSERT INTO Shortage(invno,invdate,gross,noitem,amount,total,paid) VALUES (1,'2026-12-28',10.00,1,10.00,10.00,0);
INSERT INTO Shortagedetail(invno,pno1,batchno,productPos,quantity,freequantity,repqty,rate,amount) VALUES (1,1,'',1,1,0,0,10.00,10.00);
INSERT INTO Surplus(invno,invdate,gross,noitem,amount,total,paid) VALUES (1,'2026-12-28',10.00,1,10.00,10.00,0);
INSERT INTO Surplusdetail(invno,pno1,batchno,productPos,quantity,freequantity,repqty,rate,amount) VALUES (1,1,'',1,1,0,0,10.00,10.00);
INSERT INTO Breakage(invno,invdate,gross,noitem,amount,total,paid) VALUES (1,'2026-12-28',10.00,1,10.00,10.00,0);
INSERT INTO Breakagedetail(invno,pno1,batchno,productPos,quantity,freequantity,repqty,rate,amount) VALUES (1,1,'',1,1,0,0,10.00,10.00);
INSERT INTO Hold(invno,invdate,gross,noitem,amount,total,paid) VALUES (1,'2026-12-28',10.00,1,10.00,10.00,0);
INSERT INTO Holddetail(invno,pno1,batchno,productPos,quantity,freequantity,repqty,rate,amount) VALUES (1,1,'',1,1,0,0,10.00,10.00);
INSERT INTO Release(invno,invdate,gross,noitem,amount,total,paid) VALUES (1,'2026-12-28',10.00,1,10.00,10.00,0);
INSERT INTO Releasedetail(invno,pno1,batchno,productPos,quantity,freequantity,repqty,rate,amount) VALUES (1,1,'',1,1,0,0,10.00,10.00);
INSERT INTO StockTransfer(TransferNo,SDATE,FROMGNO,TOGNO,Pno1,batchno,quantity,freequantity,repqty,rate,amount)
VALUES (1,'2026-12-28','MAIN','BACK',1,'',1,0,0,10.00,10.00);

INSERT INTO temp333(id,pno1,pname,batchno,mrp,rate,barcode,copies) VALUES (1,1,'SOAP','',0,10,'1',1);
INSERT INTO GridData(id,col1) VALUES (1,'RAM STORES');
INSERT INTO temp1(dinteger1,dstring) VALUES (1,'Opening');
