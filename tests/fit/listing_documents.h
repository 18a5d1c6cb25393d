// Documents whose listings run long, for the listing-length test, over the fullest company with
// the additions of page_break_documents.h (fullest.sql: party 101 a customer, 301 a supplier, 503
// the bank; plans of 28 % and 12 %; page_break_documents.h: plans of 5 % and 18 %):
//
// - bills to settle: 100 sale invoices "BS/PB/0001" to "BS/PB/0100" of party 101 and 100
//   purchases "BP/PB/0001" to "BP/PB/0100" from party 301 (the supplier's bill "SUP/PB/0001" and
//   so on), without lines: a listing shows only their number, date and party amount; and 60 debit
//   notes "BD/PB/0001" to "BD/PB/0060" to party 301, set off against the purchases below;
// - the money receipt "RC/PB/00nn" of party 101 settling the first nn sale invoices, 500.00 each
//   (the bank Dr and the party Cr nn x 500.00), nn from 1 to 100; the payment "VC/PB/00nn" to party
//   301 settling the first nn purchases the same way;
// - the credit note "CN/PB/00nn" of party 101 and the debit note "DN/PB/00nn" to party 301, two
//   lines each (lines 1 and 2 of page_break_documents.h), set off against the first nn sale
//   invoices (purchases) by 20.00 each, nn from 1 to 60; the purchase "PU/PB/00nn" of the same two
//   lines, against which the first nn debit notes are set off by 20.00 each;
// - the sale invoices "Sr/PB/00nn" of nn lines under r GST rates (r from 1 to 8, nn from 1 to 40):
//   line i is product kProducts[(i - 1) % 5] of page_break_documents.h at its quantity, rate and
//   discount there, under the rate kRates[(i - 1) % r]; so its tax per account lists two
//   accounts (CGST, SGST) per rate used and its HSN summary a row per HSN and rate;
// - the sale invoices "SH/PB/00nn" of nn lines, line i of product 100 + i, whose HSN is its own
//   (3004 90 followed by i on two digits), under the rate kRates[(i - 1) % 4];
// - the purchase "PT/PB/0001" of the same two lines, against which one debit note is set off by
//   20.00, a note whose number is kTallWords words of two digits ("01 02 ... 99 00 01 ..."), 2,700
//   characters: its row of the bills adjusted is taller than a page.
//
// A line's taxable value is its amount less its discount, CGST and SGST each half the rate of it
// to the paisa; a document's goods total is the sum of its amounts, its tax the sum of its taxes,
// its party amount that to the whole rupee, the difference its rounding.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "fit/page_break_documents.h"

namespace qz::test::listings {

namespace pb = pagebreaks;

inline constexpr int kMostBills = 100;        // receipts and payments
inline constexpr int kMostNoteBills = 60;     // credit and debit notes, purchases' set-offs
inline constexpr int kMostRates = 8;
inline constexpr int kMostRateLines = 40;     // sale invoices of several rates, of an HSN per line
inline constexpr int kTallWords = 900;        // the words of the debit note's number set off against "PT/PB/0001"

// That number: word k (from 1) is k modulo 100 on two digits.
inline std::string TallNumber() {
  std::string n;
  for (int k = 1; k <= kTallWords; ++k) n += (k > 1 ? " " : "") + std::string(k % 100 < 10 ? "0" : "") + std::to_string(k % 100);
  return n;
}

// A GST rate: its plan, CGST and SGST each `half` percent, on the tax accounts `cgst` and `sgst`.
struct Rate {
  const char* plan;
  double half;
  int cgst, sgst;
};

inline constexpr Rate kRates[kMostRates] = {
    {"GST 5%", 2.5, 207, 208},    {"GST 12%", 6, 205, 206},     {"GST 18%", 9, 209, 210},
    {"GST 28%", 14, 201, 202},    {"GST 3%", 1.5, 211, 212},    {"GST 0.25%", 0.125, 213, 214},
    {"GST 1.5%", 0.75, 215, 216}, {"GST 40%", 20, 217, 218},
};

// The plans of kRates the company lacks, and the products of an HSN each.
inline std::string CompanyAdditionsSql() {
  std::string sql = pb::kCompanyAdditions;
  for (int r = 4; r < kMostRates; ++r) {
    const Rate& rate = kRates[r];
    const std::string half = pb::Money(rate.half), c = std::to_string(rate.cgst), s = std::to_string(rate.sgst);
    sql += "INSERT INTO party(pcode,pname,printname,accounttype,dropening,cropening) VALUES (" + c +
           ",'CENTRAL GOODS AND SERVICES TAX PAYABLE AT " + half + " PERCENT','CGST " + half + "% PAYABLE',2,0,0),(" + s +
           ",'STATE GOODS AND SERVICES TAX PAYABLE AT " + half + " PERCENT','SGST " + half + "% PAYABLE',2,0,0);\n";
    sql += "INSERT INTO taxplanstructure(AccountNo,GSTTYPE,StructureName) VALUES (" + c + ",2,'CGST'),(" + s + ",0,'SGST');\n";
    sql += "INSERT INTO taxplan(taxname,orderby,percent,account,taxplanaccount,taxonrate,taxonfree,calculateon,taxsur,"
           "afterbefore,printname) VALUES ('" + std::string(rate.plan) + "',1," + half + "," + c + "," + c +
           ",1,0,2,0,1,'CGST " + half + "%'),('" + rate.plan + "',2," + half + "," + s + "," + s + ",1,0,2,0,1,'SGST " +
           half + "%');\n";
  }
  for (int i = 1; i <= kMostRateLines; ++i) {
    const std::string pno = std::to_string(100 + i), two = (i < 10 ? "0" : "") + std::to_string(i);
    sql += "INSERT INTO product(pno1,pname,pno,ProductPrintName,prodpack,packing,unit,company,groupname,noofcase,pack1) "
           "VALUES (" + pno + ",'Herbal Cough Syrup Formulation " + two + " 100ml','HCS" + two + "','HERBAL COUGH SYRUP " +
           two + "','300490" + two + "','1x100ml',1,301,'COUGH AND COLD',60,1);\n";
    sql += "INSERT INTO stock(pno1,batchno,mrp,quantity,traderate,purchaserate,mfgdate,expdate) VALUES (" + pno +
           ",'HCS26" + two + "',95.00,10000,72.00,64.00,'2026-06-01','2028-05-31');\n";
  }
  return sql;
}

// Line i (from 1) of a generated sale invoice: its product, batch and expiry, and its figures
// under `rate`.
struct SaleLine {
  int pno1;
  std::string batch, expiry;
  double mrp, rate, quantity, amount, discountPer, discount, each;  // each: CGST, and SGST the same
  const char* plan;
};

inline SaleLine LineOf(int i, int pno1, const std::string& batch, const std::string& expiry, double mrp, double rate,
                       const Rate& gst) {
  SaleLine l{pno1, batch, expiry, mrp, rate, 0, 0, 0, 0, 0, gst.plan};
  l.quantity = 10 * (1 + i % 7);
  l.amount = pb::Paise(l.quantity * l.rate);
  l.discountPer = i % 4 == 0 ? 5 : 0;
  l.discount = pb::Paise(l.amount * l.discountPer / 100);
  l.each = pb::Paise((l.amount - l.discount) * gst.half / 100);
  return l;
}

inline SaleLine RateLine(int i, const Rate& gst) {
  const pb::Product& p = pb::kProducts[(i - 1) % 5];
  return LineOf(i, p.pno1, p.batch, p.expiry, p.mrp, p.rate, gst);
}

inline SaleLine HsnLine(int i) {
  const std::string two = (i < 10 ? "0" : "") + std::to_string(i);
  return LineOf(i, 100 + i, "HCS26" + two, "2028-05-31", 95.00, 72.00, kRates[(i - 1) % 4]);
}

// A sale invoice of party 101 with these lines.
inline std::string SaleSql(const std::string& number, const std::vector<SaleLine>& lines, long& autoInc) {
  double goods = 0, discount = 0, tax = 0;
  std::string details;
  for (size_t k = 0; k < lines.size(); ++k) {
    const SaleLine& l = lines[k];
    goods += l.amount;
    discount += l.discount;
    tax += 2 * l.each;
    details += "INSERT INTO saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,"
               "discountper,discount,taxper,tax,netamount,expdate) VALUES (" + pb::Quoted(number) + "," +
               std::to_string(++autoInc) + "," + std::to_string(k + 1) + "," + std::to_string(l.pno1) + "," +
               pb::Quoted(l.batch) + "," + pb::Money(l.quantity) + ",0," + pb::Money(l.rate) + "," + pb::Money(l.mrp) +
               "," + pb::Money(l.amount) + "," + pb::Money(l.discountPer) + "," + pb::Money(l.discount) + "," +
               pb::Quoted(l.plan) + "," + pb::Money(2 * l.each) + "," +
               pb::Money(pb::Paise(l.amount - l.discount + 2 * l.each)) + "," + pb::Quoted(l.expiry) + ");\n";
  }
  goods = pb::Paise(goods);
  discount = pb::Paise(discount);
  tax = pb::Paise(tax);
  const double value = pb::Paise(goods - discount + tax), party = std::round(value);
  return "INSERT INTO sale(invno,pcode,invdate,type,printcopy,SalesPersonno,total,prodwisediscount,prodwisetax,taxes,"
         "otheradj,roundedoff,gross,duedate,transport,PLACEOFSUPPLY,STATECODE) VALUES (" + pb::Quoted(number) +
         ",101,'2026-12-28','SALE',0,401," + pb::Money(goods) + "," + pb::Money(discount) + "," + pb::Money(tax) + "," +
         pb::Money(tax) + ",0," + pb::Money(pb::Paise(party - value)) + "," + pb::Money(party) +
         ",'2027-01-27','Shree Mahalaxmi Roadlines Transport Co.','Maharashtra','27');\n" + details;
}

// Line i (1 or 2) of a generated purchase, of the line's own AutoInc `id`.
inline std::string PurchaseLineSql(const std::string& purchase, int i, long id) {
  const pb::Line l = pb::LineOf(i);
  const pb::Product& p = *l.product;
  return "INSERT INTO purchasedetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,MRP,total,"
         "discountamount,discountper,taxper) VALUES (" + purchase + "," + std::to_string(id) + "," + std::to_string(i) +
         "," + std::to_string(p.pno1) + "," + pb::Quoted(p.batch) + "," + pb::Money(l.quantity) + ",0," +
         pb::Money(p.rate) + "," + pb::Money(p.mrp) + "," + pb::Money(l.amount) + "," + pb::Money(l.discount) + "," +
         pb::Money(l.discountPer) + "," + pb::Quoted(p.plan) + ");\n";
}

// The rows of every document above.
inline std::string DocumentsSql() {
  std::string sql = CompanyAdditionsSql();
  long autoInc = 5000;
  // The bills: a party amount of 1180.00 and a rupee more for each one after.
  for (int k = 1; k <= kMostBills; ++k) {
    const std::string gross = pb::Money(1180 + k), date = k % 2 ? "'2026-11-14'" : "'2026-11-28'";
    sql += "INSERT INTO sale(invno,pcode,invdate,type,printcopy,total,gross) VALUES (" + pb::Quoted(pb::Number("BS", k)) +
           ",101," + date + ",'SALE',0," + gross + "," + gross + ");\n";
    sql += "INSERT INTO purchase(sno,pcode,sdate,invno,Invdate,Gross,invamt,total) VALUES (" +
           pb::Quoted(pb::Number("BP", k)) + ",301," + date + "," + pb::Quoted(pb::Number("SUP", k)) + "," + date + "," +
           gross + "," + gross + "," + gross + ");\n";
    if (k <= kMostNoteBills)
      sql += "INSERT INTO debit(Creditno,pcode,creditdate,Gross,amount,postinginaccount,REMARKS) VALUES (" +
             pb::Quoted(pb::Number("BD", k)) + ",301," + date + ",118.00,100.00,-1,'Rate difference');\n";
  }
  // Receipts and payments.
  for (int n = 1; n <= kMostBills; ++n) {
    const std::string receipt = pb::Quoted(pb::Number("RC", n)), payment = pb::Quoted(pb::Number("VC", n));
    const std::string amount = pb::Money(500.0 * n), entry = std::to_string(2000 + n);
    sql += "INSERT INTO money(mno,mdate,autoinc,isAdvancePayment,mop,MOPNO,MOPbank,narration) VALUES (" + receipt +
           ",'2026-12-28'," + entry + ",0,'H','00" + entry +
           "','HOUSING DEVELOPMENT FINANCE CORPORATION BANK','Part payment of the bills of November');\n";
    sql += "INSERT INTO moneydetail(mno,pcode,acctype,dramount,cramount,mdate) VALUES (" + receipt + ",503,'Dr'," +
           amount + ",0,'2026-12-28'),(" + receipt + ",101,'Cr',0," + amount + ",'2026-12-28');\n";
    sql += "INSERT INTO voucher(mno,mdate,autoinc,mop,MOPNO,MOPbank,narration) VALUES (" + payment + ",'2026-12-28'," +
           entry + ",'H','00" + entry + "','HOUSING DEVELOPMENT FINANCE CORPORATION BANK','Part payment of the supplies of November');\n";
    sql += "INSERT INTO Voucherdetail(mno,pcode,acctype,dramount,cramount,mdate) VALUES (" + payment + ",301,'Dr'," +
           amount + ",0,'2026-12-28'),(" + payment + ",503,'Cr',0," + amount + ",'2026-12-28');\n";
    for (int k = 1; k <= n; ++k)
      sql += "INSERT INTO adjustvalue(fromno,tono,type,totype,amount) VALUES (" + pb::Quoted(pb::Number("BS", k)) + "," +
             receipt + ",11,'Sale',500.00),(" + pb::Quoted(pb::Number("BP", k)) + "," + payment + ",7,'Purchase',500.00);\n";
  }
  // Credit and debit notes and purchases of lines 1 and 2.
  const pb::Sums s = pb::SumsOf(2);
  for (int n = 1; n <= kMostNoteBills; ++n) {
    const std::string credit = pb::Quoted(pb::Number("CN", n)), debit = pb::Quoted(pb::Number("DN", n));
    const std::string purchase = pb::Quoted(pb::Number("PU", n));
    const std::string figures = pb::Money(s.party) + "," + pb::Money(s.goods) + "," + pb::Money(s.discount) + "," +
                                pb::Money(s.tax) + "," + pb::Money(s.rounding);
    sql += "INSERT INTO credit(creditno,pcode,creditdate,Gross,amount,lessdiscount,TOTALTAX,roundedoff,postinginaccount,"
           "REMARKS) VALUES (" + credit + ",101,'2026-12-28'," + figures + ",-1,'Breakage returns of December');\n";
    sql += "INSERT INTO debit(Creditno,pcode,creditdate,Gross,amount,lessdiscount,TOTALTAX,ROUNDEDOFF,postinginaccount,"
           "REMARKS) VALUES (" + debit + ",301,'2026-12-28'," + figures + ",-1,'Short supply of December');\n";
    sql += "INSERT INTO purchase(sno,pcode,sdate,invno,Invdate,Gross,invamt,total,proddis,PRODTAX,ROUNDEDOFF,REMARKS,"
           "PLACEOFSUPPLY,STATECODESUPPLY) VALUES (" + purchase + ",301,'2026-12-28'," +
           pb::Quoted(pb::Number("CIP", n)) + ",'2026-12-26'," + pb::Money(s.party) + "," + pb::Money(s.party) + "," +
           pb::Money(s.goods) + "," + pb::Money(s.discount) + "," + pb::Money(s.tax) + "," + pb::Money(s.rounding) +
           ",'Supply of December','Maharashtra','27');\n";
    for (int i = 1; i <= 2; ++i) {
      const pb::Line l = pb::LineOf(i);
      const pb::Product& p = *l.product;
      const std::string head = std::to_string(++autoInc) + "," + std::to_string(i) + "," + std::to_string(p.pno1) + "," +
                               pb::Quoted(p.batch);
      const std::string qty = pb::Money(l.quantity) + ",0," + pb::Money(p.rate);
      for (const std::string& note : {credit, debit})
        sql += std::string("INSERT INTO ") + (note == credit ? "creditdetail" : "debitdetail") +
               "(creditno,AutoInc,productPos,pno1,batchno,expdate,quantity,quantityfree,rate1,rate2,mrp,amount,"
               "discount,discountper,taxtype,status) VALUES (" + note + "," + head + "," + pb::Quoted(p.expiry) + "," +
               qty + ",0," + pb::Money(p.mrp) + "," + pb::Money(l.amount) + "," + pb::Money(l.discount) + "," +
               pb::Money(l.discountPer) + "," + pb::Quoted(p.plan) + ",'B');\n";
      sql += PurchaseLineSql(purchase, i, autoInc);
    }
    for (int k = 1; k <= n; ++k)
      sql += "INSERT INTO adjustvalue(fromno,tono,type,totype,amount) VALUES (" + pb::Quoted(pb::Number("BS", k)) + "," +
             credit + ",1,'CreditNote',20.00),(" + pb::Quoted(pb::Number("BP", k)) + "," + debit +
             ",6,'DebitNote',20.00),(" + purchase + "," + pb::Quoted(pb::Number("BD", k)) + ",6,'DebitNote',20.00);\n";
  }
  // The purchase set off against a debit note of a number taller than a page.
  sql += "INSERT INTO debit(Creditno,pcode,creditdate,Gross,amount,postinginaccount,REMARKS) VALUES (" +
         pb::Quoted(TallNumber()) + ",301,'2026-12-20',118.00,100.00,-1,'Rate difference');\n";
  sql += "INSERT INTO purchase(sno,pcode,sdate,invno,Invdate,Gross,invamt,total,proddis,PRODTAX,ROUNDEDOFF,REMARKS) VALUES (" +
         pb::Quoted(pb::Number("PT", 1)) + ",301,'2026-12-28','CIP/PB/TALL','2026-12-26'," + pb::Money(s.party) + "," +
         pb::Money(s.party) + "," + pb::Money(s.goods) + "," + pb::Money(s.discount) + "," + pb::Money(s.tax) + "," +
         pb::Money(s.rounding) + ",'Supply of December');\n";
  for (int i = 1; i <= 2; ++i) sql += PurchaseLineSql(pb::Quoted(pb::Number("PT", 1)), i, ++autoInc);
  sql += "INSERT INTO adjustvalue(fromno,tono,type,totype,amount) VALUES (" + pb::Quoted(pb::Number("PT", 1)) + "," +
         pb::Quoted(TallNumber()) + ",6,'DebitNote',20.00);\n";
  // Sale invoices of several rates, and of an HSN per line.
  for (int r = 1; r <= kMostRates; ++r)
    for (int n = 1; n <= kMostRateLines; ++n) {
      std::vector<SaleLine> lines;
      for (int i = 1; i <= n; ++i) lines.push_back(RateLine(i, kRates[(i - 1) % r]));
      sql += SaleSql(pb::Number(("S" + std::to_string(r)).c_str(), n), lines, autoInc);
    }
  for (int n = 1; n <= kMostRateLines; ++n) {
    std::vector<SaleLine> lines;
    for (int i = 1; i <= n; ++i) lines.push_back(HsnLine(i));
    sql += SaleSql(pb::Number("SH", n), lines, autoInc);
  }
  return sql;
}

}  // namespace qz::test::listings
