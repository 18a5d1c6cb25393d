// A sale of many lines with everything a full footer prints (tax lines by account, HSN codes at
// two rates, other adjustments, bill adjustments, store godown lines), and a 40-line footer
// template using all of it: shared by the footer's statement-count test and its benchmark.
#pragma once

#include <string>
#include <vector>

#include "db/connection.h"
#include "text/footer/footer.h"

namespace qz::text::testing {

// The string is built once at start-up by a lambda that runs immediately. Each line is a row of
// "~"-separated items (keyword, column, style, width), and "~~\r\n" closes the line. The 17 fixed
// lines, the 20 repeated lines and the 3 closing lines make 40.
inline const std::string kFullFooterTemplate = [] {
  std::string t =
      "~DASH,1,NL,80~~\r\n"
      "~TAXDETAILHEAD&TOT,1,NL,30~~\r\n"
      "~TAXDETAILHEADWITHON&TOT,1,NL,30~~\r\n"
      "~GSTTAXSTRUCTUREHEADWITHON&TAX,1,NL,80~~\r\n"
      "~GSTTAXHEADWITHON&TAX,1,NL,60~~\r\n"
      "~HSNSUMMARY,1,0,0~~\r\n"
      "~SALEOTHERADJACCOUNT,1,NL,14~SALEOTHERADJONAMOUNTPER,22,NR,6~SALEOTHERADJREMARKS,34,NL,14~"
      "SALEOTHERADJAMOUNT,60,NR,12~~\r\n"
      "~SALEEXTRAADJ,1,NL,1~~\r\n"
      "~SALEADJUSTMENTPRINT,1,NL,1~~\r\n"
      "~SALEPRINTGODOWNQTY,1,NL,40~~\r\n"
      "~Scheme discount,1,NL,20~SCHEMEDISCOUNTTOTAL,60,NR,12~~\r\n"
      "~Trade discount,1,NL,20~TRADEDISCOUNTTOTAL,60,NR,12~~\r\n"
      "~MRP value,1,NL,20~SALEMRPTOTAL,60,NR,12~~\r\n"
      "~SALE->SLEGRUPAMT,1,NL,10~~\r\n"
      "~Round off,1,NL,20~ZEBCAL(!SALE:GROSS!-!SALE:TOTAL!),60,NR,12~~\r\n"
      "~RSINWORDS(!SALE:GROSS!),1,NL,80~~\r\n"
      "~AMTINWORDS(!SALE:TOTAL!),1,NL,80~~\r\n";
  // The twenty identical Net Amount lines lengthen the template without adding a new block; each
  // one prints the same document field.
  for (int i = 0; i < 20; ++i)
    t += "~Net Amount,1,BL,20~SALE->GROSS,60,NR,12~~\r\n";
  // This one literal holds three template lines: the single rule, the double rule and the
  // signature line.
  t += "~SLINE,1,NL,0~~\r\n~DDASH,1,NL,80~~\r\n~E.& O.E.,1,NL,10~Authorised Signatory,50,NL,30~~\r\n";
  return t;
}();

// The rows every document shares (layout row "INV", parties, godowns, unit, products), then
// per document the sale `invno` of `lines` lines with its rows; Make fills `call` (tax arrays
// kept here).
struct LargeSale {
  // Slot 0 keeps an empty code and zero figures. Make adds only into slots 1 and 2, so accounts
  // 501 and 502 get identical sums. The sums build up across calls on one object, so each document
  // needs its own LargeSale.
  std::vector<std::string> codes = {"", "501", "502"};
  std::vector<double> onAmounts = {0, 0, 0};
  std::vector<double> taxes = {0, 0, 0};

  // MakeShared must run once per database before any Make, because Make's rows refer to party 11,
  // the godowns and products 1 to 20. The layout row stores the whole template as its footer.
  static void MakeShared(db::Connection& c) {
    c.execute(
        "insert into distributionparameter(recordname, footerline, footersize, taxtotalcol, "
        "SubTotalTax, IntimationType) values ('INV', ?, 60, 60, -1, 0)",
        {Value(kFullFooterTemplate)});
    // Party 11 is the customer. 501 and 502 match the tax codes in `codes`, and 701 to 703 are the
    // accounts that Make's footerdetail rows point to.
    for (const char* sql :
         {"insert into party(pcode, pname) values (11, 'RAMESH MEDICAL STORES'), "
          "(501, 'CGST OUTPUT'), (502, 'SGST OUTPUT'), (701, 'FREIGHT'), (702, 'INSURANCE'), "
          "(703, 'PACKING')",
          "insert into godown(godownname, shop) values ('MAIN STORE', 0), ('COUNTER', -1)",
          "insert into unit(unitno, subhead1, subhead3) values (1, 'STRIP', 'CASE')"})
      c.execute(sql);
    // prodpack is "30" followed by the last digit of p, so p=12 gives "302". Odd products go into
    // group TABLETS and even ones into SYRUP.
    for (int p = 1; p <= 20; ++p)
      c.execute(
          "insert into product(pno1, pname, prodpack, unit, noofcase, groupname) "
          "values (?, ?, ?, 1, 10, ?)",
          {Value(p), Value("PRODUCT " + std::to_string(p)), Value("30" + std::to_string(p % 10)),
           Value(p % 2 ? "TABLETS" : "SYRUP")});
  }

  void Make(db::Connection& c, const std::string& invno, int lines, FooterCall& call) {
    // Make wraps every insert in one transaction. For line i it uses product i%20+1, quantity
    // 1+i%12 and rate 10+i%50, with tax at 9% for odd i and 6% for even i. For example, i=1 gives
    // product 2, quantity 2, rate 11, amount 22 and tax 1.98.
    c.begin();
    double total = 0;
    for (int i = 0; i < lines; ++i) {
      const int p = i % 20 + 1;
      const double qty = 1 + i % 12, rate = 10 + i % 50, amount = qty * rate;
      const double percent = i % 2 ? 9 : 6, tax = amount * percent / 100;
      total += amount;
      c.execute(
          "insert into saledetail(invno, recpos, pno1, batchno, quantity, freequantity, rate, "
          "mrp, amount, netamount, taxper, godownname) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {Value(invno), Value(i + 1), Value(p), Value("B" + std::to_string(p)), Value(qty),
           Value(double(i % 3)), Value(rate), Value(rate * 1.25), Value(amount),
           Value(amount + 2 * tax), Value(i % 2 ? "GST 18%" : "GST 12%"),
           Value(i % 4 ? "MAIN STORE" : "COUNTER")});
      // The slot reads "amount|QUZ|tax|QUZ|percent"; for i=1 that is "22.00|QUZ|1.98|QUZ|9". The
      // same slot is written to string1 and string3, and string2 stays empty.
      char slot[96];
      snprintf(slot, sizeof slot, "%.2f|QUZ|%.2f|QUZ|%g", amount, tax, percent);
      c.execute(
          "insert into temp4(invno, double3, double2, string4, double1, string1, string2, "
          "string3) values (?, ?, ?, ?, ?, ?, '', ?)",
          {Value(invno), Value(i + 1), Value(p), Value("B" + std::to_string(p)), Value(amount),
           Value(std::string(slot)), Value(std::string(slot))});
      // Every line's amount and tax go to both accounts, so call.taxAccounts carries two equal tax
      // lines.
      onAmounts[1] += amount;
      onAmounts[2] += amount;
      taxes[1] += tax;
      taxes[2] += tax;
    }
    // gross is total plus both tax sums plus 20. otheradj is 1; in the OtherAdjustments tests a
    // sale with otheradj 0 prints only the blank for SALEEXTRAADJ.
    c.execute(
        "insert into sale(invno, pcode, invdate, total, gross, otheradj, adjustment, padjustment) "
        "values (?, 11, '2024-04-05', ?, ?, 1, 1, 1)",
        {Value(invno), Value(total), Value(total + taxes[1] + taxes[2] + 20)});
    // These are three other-adjustment rows, one for each of accounts 701 to 703, each a credit of
    // 20 on 1000.
    for (int k = 0; k < 3; ++k)
      c.execute(
          "insert into footerdetail(mno, type, pcode, onamount, onamountper, dramount, cramount, "
          "REMARKS) values (?, 'SALE', ?, 1000, 2, 0, 20, 'BY ROAD')",
          {Value(invno), Value(701 + k)});
    // Credit note numbers are built from invno, for example "A20-CN0", so two documents in one
    // database never share a note. Each note is adjusted against the sale for 100.
    for (int k = 0; k < 3; ++k) {
      const std::string note = invno + "-CN" + std::to_string(k);
      c.execute("insert into credit(creditno, creditdate, gross) values (?, '2024-03-01', 500)",
                {Value(note)});
      c.execute(
          "insert into adjustvalue(fromno, tono, type, totype, amount) values (?, ?, 1, "
          "'CreditNote', 100)",
          {Value(invno), Value(note)});
    }
    // Two receipts, each with two moneydetail rows, give the four receipt lines that the statement
    // test's comment counts.
    for (int k = 0; k < 2; ++k) {
      const std::string receipt = invno + "-MR" + std::to_string(k);
      c.execute(
          "insert into adjustvalue(fromno, tono, type, totype, amount) values (?, ?, 11, "
          "'Receipt', 50)",
          {Value(invno), Value(receipt)});
      for (int r = 0; r < 2; ++r)
        c.execute(
            "insert into moneydetail(mno, acctype, mdate, cramount) values (?, 'Cr', "
            "'2024-03-10', 75)",
            {Value(receipt)});
    }
    c.commit();
    call.taxAccounts = {codes, onAmounts, taxes};
    call.schemeDiscountTotal = 12.5;
    call.tradeDiscountTotal = 7.25;
    // SALE makes the footer read only the SALE rows of footerdetail, as
    // TransferOutRowsOnTransferOutsOnly shows.
    call.documentType = "SALE";
  }
};

}  // namespace qz::text::testing
