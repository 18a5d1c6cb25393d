// Documents of every length for the page-break test: for each line count from 1 to a most, a sale
// invoice, a purchase, a credit note, a debit note and a quotation of that many lines, written as
// rows over the fullest company (fullest.sql: its long party details, its tax plans of 28 % and
// 12 %, its products 1 to 3), with two products and plans of its own at 5 % and 18 %. Every
// document carries several rates, so its tax per account and its HSN summary run to several rows,
// and the sale, the purchase and the notes have bills adjusted.
//
// The rows mean what the company database reference says of their columns. Line i of every
// document (from 1) is product kProducts[(i - 1) % 5], quantity 10 x (1 + i % 7) at the product's
// rate, a discount of 5 % on every fourth line; its taxable value is the amount less the discount,
// and CGST and SGST are each half the plan's rate of it, to the paisa. A document's goods total is
// the sum of the amounts, its tax the sum of the taxes, and its party amount that to the whole
// rupee, the difference its rounding.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace qz::test::pagebreaks {

struct Product {
  int pno1;
  const char* batch;
  const char* expiry;
  double rate, mrp;
  const char* plan;
  double half;  // CGST and SGST percent each
};

inline constexpr Product kProducts[] = {
    {1, "AMX2603A12", "2028-12-31", 40.00, 45.00, "GST 28%", 14},
    {3, "PCF2609C03", "2029-08-31", 24.00, 32.00, "GST 12%", 6},
    {11, "ORS2607D41", "2028-06-30", 18.50, 22.00, "GST 5%", 2.5},
    {12, "NGL2610E08", "2029-09-30", 612.00, 750.00, "GST 18%", 9},
    {2, "MVZ2605B77", "2028-12-31", 96.00, 120.00, "GST 28%", 14},
};

// The products, plans and tax accounts the fullest company lacks.
inline constexpr const char* kCompanyAdditions = R"SQL(
INSERT INTO party(pcode,pname,printname,accounttype,dropening,cropening)
VALUES (207,'CENTRAL GOODS AND SERVICES TAX PAYABLE AT TWO AND A HALF PERCENT','CGST 2.5% PAYABLE',2,0,0),
       (208,'STATE GOODS AND SERVICES TAX PAYABLE AT TWO AND A HALF PERCENT','SGST 2.5% PAYABLE',2,0,0),
       (209,'CENTRAL GOODS AND SERVICES TAX PAYABLE AT NINE PERCENT','CGST 9% PAYABLE',2,0,0),
       (210,'STATE GOODS AND SERVICES TAX PAYABLE AT NINE PERCENT','SGST 9% PAYABLE',2,0,0);
INSERT INTO taxplanstructure(AccountNo,GSTTYPE,StructureName) VALUES (207,2,'CGST'),(208,0,'SGST'),(209,2,'CGST'),(210,0,'SGST');
INSERT INTO taxplan(taxname,orderby,percent,account,taxplanaccount,taxonrate,taxonfree,calculateon,taxsur,afterbefore,printname)
VALUES ('GST 5%',1,2.5,207,207,1,0,2,0,1,'CGST 2.5%'),('GST 5%',2,2.5,208,208,1,0,2,0,1,'SGST 2.5%'),
       ('GST 18%',1,9,209,209,1,0,2,0,1,'CGST 9%'),('GST 18%',2,9,210,210,1,0,2,0,1,'SGST 9%');
INSERT INTO product(pno1,pname,pno,ProductPrintName,prodpack,packing,unit,company,groupname,noofcase,pack1)
VALUES (11,'Oral Rehydration Salts Orange Flavour Sachets 21.8g','ORS218','ORS ORANGE 21.8G','30049011','1x21.8g',1,301,'ELECTROLYTES',200,1),
       (12,'Nitrile Examination Gloves Powder Free Medium','NGLVM','NITRILE GLOVES MEDIUM','40151900','1x100',1,301,'SURGICALS',40,1);
INSERT INTO stock(pno1,batchno,mrp,quantity,traderate,purchaserate,mfgdate,expdate)
VALUES (11,'ORS2607D41',22.00,90000,18.50,16.00,'2026-07-01','2028-06-30'),
       (12,'NGL2610E08',750.00,5000,612.00,560.00,'2026-10-01','2029-09-30');
)SQL";

// A document's number: "SL/PB/0023" for the sale invoice of 23 lines.
inline std::string Number(const char* prefix, int lines) {
  char n[8];
  std::snprintf(n, sizeof n, "%04d", lines);
  return std::string(prefix) + "/PB/" + n;
}

inline double Paise(double v) { return std::round(v * 100) / 100; }

inline std::string Money(double v) {
  char out[32];
  std::snprintf(out, sizeof out, "%.2f", v);
  return out;
}

inline std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// One line of a document of the generator, and the document's sums.
struct Line {
  const Product* product;
  double quantity, amount, discountPer, discount, each, tax;  // each: CGST, and SGST the same
};
inline Line LineOf(int i) {
  Line l;
  l.product = &kProducts[(i - 1) % 5];
  l.quantity = 10 * (1 + i % 7);
  l.amount = Paise(l.quantity * l.product->rate);
  l.discountPer = i % 4 == 0 ? 5 : 0;
  l.discount = Paise(l.amount * l.discountPer / 100);
  l.each = Paise((l.amount - l.discount) * l.product->half / 100);
  l.tax = 2 * l.each;
  return l;
}
struct Sums {
  double goods = 0, discount = 0, tax = 0, party = 0, rounding = 0;
};
inline Sums SumsOf(int lines) {
  Sums s;
  for (int i = 1; i <= lines; ++i) {
    const Line l = LineOf(i);
    s.goods += l.amount;
    s.discount += l.discount;
    s.tax += l.tax;
  }
  s.goods = Paise(s.goods);
  s.discount = Paise(s.discount);
  s.tax = Paise(s.tax);
  const double value = Paise(s.goods - s.discount + s.tax);
  s.party = std::round(value);
  s.rounding = Paise(s.party - value);
  return s;
}

// The rows of the documents of 1 to `most` lines, and of the receipts, payments and set-offs of
// their bills adjusted: the sale's receipt of half its amount (to the rupee) and the credit note
// of the same length set off against it by 100.00; the purchase's payment of half its amount and
// the debit note of the same length set off against it by 100.00.
inline std::string DocumentsSql(int most) {
  std::string sql = kCompanyAdditions;
  long autoInc = 1000;
  for (int n = 1; n <= most; ++n) {
    const Sums s = SumsOf(n);
    const std::string sale = Quoted(Number("SL", n)), purchase = Quoted(Number("PU", n));
    const std::string credit = Quoted(Number("CN", n)), debit = Quoted(Number("DN", n));
    const std::string quotation = Quoted(Number("QT", n)), receipt = Quoted(Number("RC", n));
    const std::string payment = Quoted(Number("VC", n));
    const std::string half = Money(std::round(s.party / 2));
    sql += "INSERT INTO sale(invno,pcode,invdate,type,printcopy,SalesPersonno,total,prodwisediscount,prodwisetax,taxes,"
           "otheradj,roundedoff,gross,duedate,transport,PLACEOFSUPPLY,STATECODE) VALUES (" + sale +
           ",101,'2026-12-28','SALE',0,401," + Money(s.goods) + "," + Money(s.discount) + "," + Money(s.tax) + "," +
           Money(s.tax) + ",0," + Money(s.rounding) + "," + Money(s.party) +
           ",'2027-01-27','Shree Mahalaxmi Roadlines Transport Co.','Maharashtra','27');\n";
    sql += "INSERT INTO purchase(sno,pcode,sdate,invno,Invdate,Gross,invamt,total,proddis,PRODTAX,ROUNDEDOFF,TRANSPORT,"
           "REMARKS,bstno,PLACEOFSUPPLY,STATECODESUPPLY) VALUES (" + purchase + ",301,'2026-12-28'," +
           Quoted(Number("CIP", n)) + ",'2026-12-26'," + Money(s.party) + "," + Money(s.party) + "," +
           Money(s.goods) + "," + Money(s.discount) + "," + Money(s.tax) + "," + Money(s.rounding) +
           ",'Shree Mahalaxmi Roadlines Transport Co.','Supply of December','27AAACC1450B1ZF','Maharashtra','27');\n";
    sql += "INSERT INTO credit(creditno,pcode,creditdate,Gross,amount,lessdiscount,TOTALTAX,roundedoff,postinginaccount,"
           "REMARKS,REFNO,TRANSPORT,LRNO) VALUES (" + credit + ",101,'2026-12-28'," + Money(s.party) + "," +
           Money(s.goods) + "," + Money(s.discount) + "," + Money(s.tax) + "," + Money(s.rounding) + ",-1," +
           "'Breakage returns of December'," + sale + ",'Shree Mahalaxmi Roadlines Transport Co.','LR/2026/0012399');\n";
    sql += "INSERT INTO debit(Creditno,pcode,creditdate,Gross,amount,lessdiscount,TOTALTAX,ROUNDEDOFF,postinginaccount,"
           "REMARKS,REFNO) VALUES (" + debit + ",301,'2026-12-28'," + Money(s.party) + "," + Money(s.goods) + "," +
           Money(s.discount) + "," + Money(s.tax) + "," + Money(s.rounding) + ",-1,'Short supply of December'," +
           Quoted(Number("CIP", n)) + ");\n";
    sql += "INSERT INTO quotation(invno,pcode,invdate,duedate,orderno,transport,remarks,total,prodwisediscount,"
           "prodwisetax,roundedoff,gross) VALUES (" + quotation + ",101,'2026-12-28','2027-01-27','ENQ/2026-27/000456',"
           "'Shree Mahalaxmi Roadlines Transport Co.','Prices valid for supplies up to the end of January'," +
           Money(s.goods) + "," + Money(s.discount) + "," + Money(s.tax) + "," + Money(s.rounding) + "," +
           Money(s.party) + ");\n";
    for (int i = 1; i <= n; ++i) {
      const Line l = LineOf(i);
      const Product& p = *l.product;
      const std::string pos = std::to_string(i), id = std::to_string(++autoInc);
      const std::string common = std::to_string(p.pno1) + "," + Quoted(p.batch);
      const std::string figures = Money(l.quantity) + ",0," + Money(p.rate);
      sql += "INSERT INTO saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,"
             "discountper,discount,taxper,tax,netamount,expdate) VALUES (" + sale + "," + id + "," + pos + "," +
             common + "," + figures + "," + Money(p.mrp) + "," + Money(l.amount) + "," + Money(l.discountPer) + "," +
             Money(l.discount) + "," + Quoted(p.plan) + "," + Money(l.tax) + "," +
             Money(Paise(l.amount - l.discount + l.tax)) + "," + Quoted(p.expiry) + ");\n";
      sql += "INSERT INTO purchasedetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,MRP,total,"
             "discountamount,discountper,taxper) VALUES (" + purchase + "," + id + "," + pos + "," + common + "," +
             figures + "," + Money(p.mrp) + "," + Money(l.amount) + "," + Money(l.discount) + "," +
             Money(l.discountPer) + "," + Quoted(p.plan) + ");\n";
      // The notes' lines are breakage returns of the same goods.
      for (const auto& [table, note] : {std::pair{"creditdetail", credit}, std::pair{"debitdetail", debit}})
        sql += std::string("INSERT INTO ") + table +
               "(creditno,AutoInc,productPos,pno1,batchno,expdate,quantity,quantityfree,rate1,rate2,mrp,amount,"
               "discount,discountper,taxtype,status) VALUES (" + note + "," + id + "," + pos + "," + common + "," +
               Quoted(p.expiry) + "," + figures + ",0," + Money(p.mrp) + "," + Money(l.amount) + "," +
               Money(l.discount) + "," + Money(l.discountPer) + "," + Quoted(p.plan) + ",'B');\n";
      sql += "INSERT INTO Quotationdetail(invno,AutoInc,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,"
             "discount,discountper,taxper) VALUES (" + quotation + "," + id + "," + pos + "," + common + "," +
             figures + "," + Money(p.mrp) + "," + Money(l.amount) + "," + Money(l.discount) + "," +
             Money(l.discountPer) + "," + Quoted(p.plan) + ");\n";
    }
    const std::string entry = std::to_string(1000 + n);
    sql += "INSERT INTO money(mno,mdate,autoinc,isAdvancePayment,mop,MOPNO,MOPbank,narration) VALUES (" + receipt +
           ",'2026-12-28'," + entry + ",0,'H','0000" + entry +
           "','HOUSING DEVELOPMENT FINANCE CORPORATION BANK','Part payment of the invoice of 28 December');\n";
    sql += "INSERT INTO moneydetail(mno,pcode,acctype,dramount,cramount,mdate) VALUES (" + receipt + ",503,'Dr'," +
           half + ",0,'2026-12-28'),(" + receipt + ",101,'Cr',0," + half + ",'2026-12-28');\n";
    sql += "INSERT INTO voucher(mno,mdate,autoinc,mop,MOPNO,MOPbank,narration) VALUES (" + payment +
           ",'2026-12-28'," + entry + ",'H','0000" + entry +
           "','HOUSING DEVELOPMENT FINANCE CORPORATION BANK','Part payment of the supply of December');\n";
    sql += "INSERT INTO Voucherdetail(mno,pcode,acctype,dramount,cramount,mdate) VALUES (" + payment + ",301,'Dr'," +
           half + ",0,'2026-12-28'),(" + payment + ",503,'Cr',0," + half + ",'2026-12-28');\n";
    sql += "INSERT INTO adjustvalue(fromno,tono,type,totype,amount) VALUES (" + sale + "," + receipt + ",11,'Sale'," +
           half + "),(" + sale + "," + credit + ",1,'CreditNote',100.00),(" + purchase + "," + payment +
           ",7,'Purchase'," + half + "),(" + purchase + "," + debit + ",6,'DebitNote',100.00);\n";
  }
  return sql;
}

}  // namespace qz::test::pagebreaks
