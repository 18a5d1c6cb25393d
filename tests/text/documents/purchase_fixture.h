// The purchase-side documents of the printer's tests: a distributor's suppliers, products, stock
// and GST plans, purchases, transfer-ins and challans with their lines, text layouts, and a
// helper that runs PrintPurchaseDocumentText over a job and returns the file it wrote and the
// trace of the run.
//
// Figures of every line follow the schema's meanings and are computed here the way the calling
// application stores them: total = billed quantity x purchase rate, discountamount = discount =
// total x discountper / 100 (rounded to paise), the taxable amount total - discount, the tax the
// plan's two halves (CGST and SGST), each rounded to paise, netrate the purchase rate less the
// discount percent, NetAmount = total - discount + tax. The header's TOTAL is the goods total
// (sum of the line totals), PRODDIS and PRODTAX the sums of the lines, INVAMT and GROSS the party
// amount TOTAL - PRODDIS + PRODTAX, NOITEM the number of lines.
#pragma once

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/routines.h"
#include "base/convert.h"
#include "base/text.h"
#include "documents_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {

struct PurchaseLine {
  int pno1;
  std::string batch;
  double billed, free, rate, mrp, discountPer;
  std::string taxName = "GST 12%";
  Columns extra = {};  // further detail columns of the line, or figures that replace the above
};

// A purchase-side kind: its tables and the template keyword family.
struct PurchaseTables {
  std::string header, detail;
  std::string keywords;  // "PURCHASE->", ...
};
inline const PurchaseTables kPurchaseTables{"purchase", "purchasedetail", "PURCHASE->"};
inline const PurchaseTables kTransferInTables{"transferin", "transferindetail", "TRANSFERIN->"};
inline const PurchaseTables kChallanTables{"challan", "challandetail", "CHALLAN->"};

class PurchaseDocuments : public DocumentsDb {
 public:
  PurchaseDocuments() {
    setenv("QUZPRTWN_NOW", "2027-01-15 10:30:00", 1);
    Seed();
  }
  ~PurchaseDocuments() { unsetenv("QUZPRTWN_NOW"); }

  void Seed() {
    SeedSettingsAndUnits();
    Parties({{301, "Cipla Ltd", 3, 0, "MUMBAI"},
             {302, "Alkem Labs", 3, 0, "MUMBAI"},
             {401, "Pune Branch", 4, 0, "PUNE"},
             {201, "CGST Input", 21, 1, nullptr},
             {202, "SGST Input", 21, 2, nullptr}});
    Insert("taxplanstructure",
           {{"AccountNo", Value(201)}, {"GSTTYPE", Value(2)}, {"StructureName", Value("CGST")}});
    Insert("taxplanstructure",
           {{"AccountNo", Value(202)}, {"GSTTYPE", Value(0)}, {"StructureName", Value("SGST")}});
    struct Product {
      int pno1;
      const char* name;
      const char* printName;
      const char* hsn;
      const char* maker;
      double perCase;
      int unit;
      double pack1, pack2;
    };
    for (const Product& p :
         {Product{1, "Paracetamol 500mg Tab", "PARACETAMOL 500MG", "30049099", "CIPLA", 50, 1, 10,
                  10},
          Product{2, "Amoxicillin 250mg Cap", "AMOXICILLIN 250MG", "30041010", "ALKEM", 40, 2, 10,
                  10},
          Product{3, "Cough Syrup 100ml", "COUGH SYRUP 100ML", "30049011", "CIPLA", 60, 3, 1, 0},
          Product{4, "Cetirizine 10mg Tab", "CETIRIZINE 10MG", "30049099", "ALKEM", 100, 1, 10,
                  10}})
      Insert("product", {{"pno1", Value(p.pno1)},
                         {"pname", Value(p.name)},
                         {"pno", Value("P" + std::to_string(p.pno1))},
                         {"ProductPrintName", Value(p.printName)},
                         {"prodpack", Value(p.hsn)},
                         {"mfg", Value(p.maker)},
                         {"noofcase", Value(p.perCase)},
                         {"unit", Value(p.unit)},
                         {"pack1", Value(p.pack1)},
                         {"pack2", Value(p.pack2)}});
    Stock(1, "PCM2611", 35.00, 28.00, "2026-01-01", "2028-12-31");
    Stock(2, "AMX2603", 98.50, 80.00, "2026-03-01", "2028-02-29");
    Stock(3, "CSY2605", 115.00, 92.00, "2026-05-01", "2028-04-30");
    Stock(4, "CTZ2607", 18.00, 14.40, "2026-07-01", "2029-06-30");
    // The GST plans: CGST and SGST halves on the billed quantity x rate, less the discount.
    for (const char* plan : {"GST 12%", "GST 5%"}) {
      const double half = HalfRate(plan);
      for (int row : {1, 2})
        Insert("taxplan", {{"taxname", Value(plan)},
                           {"orderby", Value(row)},
                           {"percent", Value(half)},
                           {"account", Value(200 + row)},
                           {"taxplanaccount", Value(200 + row)},
                           {"taxonrate", Value(1)},
                           {"taxonfree", No()},
                           {"calculateon", Value(2)},
                           {"taxsur", Value(0)},
                           {"afterbefore", Value(1)},
                           {"printname", Value(plan)}});
    }
  }

  static double Paise(double d) { return RoundHalfAway(d, 2); }
  static double HalfRate(const std::string& taxName) { return taxName == "GST 5%" ? 2.5 : 6; }

  // A document of the kind with its lines (positions 1, 2, ...), header figures from the lines.
  // `sno` is the entry number, `billNo` the supplier's bill number (invno).
  void Document(const PurchaseTables& k, const std::string& sno, int pcode, const char* date,
                const std::string& billNo, const std::vector<PurchaseLine>& lines) {
    double total = 0, discount = 0, tax = 0;
    int pos = 0;
    for (const PurchaseLine& l : lines) {
      ++pos;
      double amount = Paise(l.billed * l.rate);
      double disc = Paise(amount * l.discountPer / 100);
      double lineTax = 2 * Paise((amount - disc) * HalfRate(l.taxName) / 100);
      total += amount;
      discount += disc;
      tax += lineTax;
      Columns c = {{"sno", Value(LTrim(sno))},
                   {"AutoInc", Value(pos)},
                   {"productPos", Value(pos)},
                   {"pno1", Value(l.pno1)},
                   {"batchno", Value(l.batch)},
                   {"qtybilled", Value(l.billed)},
                   {"qtyfree", Value(l.free)},
                   {"qtyrepl", Value(0)},
                   {"purchaserate", Value(l.rate)},
                   {"mrp", Value(l.mrp)},
                   {"orgmrp", Value(0)},
                   {"total", Value(amount)},
                   {"discountamount", Value(disc)},
                   {"discount", Value(disc)},
                   {"discountper", Value(l.discountPer)},
                   {"taxper", Value(l.taxName)},
                   {"tax", Value(lineTax)},
                   {"NetAmount", Value(Paise(amount - disc + lineTax))},
                   {"netrate", Value(Paise(l.rate * (1 - l.discountPer / 100)))},
                   {"actualrate", Value(0)},
                   {"scheme", Value("")},
                   {"batchtoprint", Value(l.batch)},
                   {"salerate", Value(l.mrp)},
                   {"godownname", Value("MAIN STORE")}};
      Insert(k.detail, Merged(c, l.extra));
    }
    const double party = Paise(total - discount + tax);
    Db().execute("insert into " + k.header +
                     " (sno,pcode,invno,noitem,total,proddis,prodtax,invamt,gross) values "
                     "(?,?,?,?,?,?,?,?,?)",
                 {Value(sno), Value(pcode), Value(billNo), Value(static_cast<double>(lines.size())),
                  Value(Paise(total)), Value(Paise(discount)), Value(Paise(tax)), Value(party),
                  Value(party)});
    Db().execute("update " + k.header + " set sdate=?, invdate=? where sno=?",
                 {Value(std::string(date)), Value(std::string(date)), Value(sno)});
  }

  // A layout row named `record` with the grid columns, the templates of the kind's keyword
  // family, then `extra` (which may override any of them), and the same name in
  // distributionpara with `second`'s columns (none when `second` is nullopt).
  void Layout(const std::string& record, const PurchaseTables& k, const Columns& extra,
              const std::optional<Columns>& second = Columns{}) {
    // Columns count the three bytes of the body print mode that start every grid line: column
    // 4 is the first on paper.
    const Columns c = {
        {"recordname", Value(record)},
        {"headersize", Value(5)},
        {"footersize", Value(5)},
        {"pagelength", Value(36)},
        {"companyhead", Yes()},
        {"customhead", Yes()},
        {"headline10", Value(Replace(kHeader, "PURCHASE->", k.keywords))},
        {"footerline", Value(Replace(kFooter, "PURCHASE->", k.keywords))},
        {"productheader", Yes()},
        {"pheadertype", Value(1)},
        {"printmidstyle", Value(3)},
        {"prodlinesize", Value(95)},
        {"pagewithoutheader", Value(1)},
        {"e&oe", No()},
        {"expdateformat", Value("mm/YY")},
        {"qtyfreelot", Value(1)},
        {"sno", Yes()},
        {"snocol", Value(4)},
        {"snoprint", Value("SN")},
        {"product", Yes()},
        {"productcol", Value(7)},
        {"productprint", Value("PRODUCT")},
        {"productprintsize", Value(22)},
        {"pack", Yes()},
        {"packcol", Value(30)},
        {"packingprint", Value("PACK")},
        {"packprintsize", Value(7)},
        {"batch", Yes()},
        {"batchcol", Value(38)},
        {"batchprint", Value("BATCH")},
        {"batchprintsize", Value(8)},
        {"expdate", Yes()},
        {"expdatecol", Value(47)},
        {"expdateprint", Value("EXP")},
        {"qty", Yes()},
        {"qtycol", Value(53)},
        {"qtyprint", Value("QTY")},
        {"free", Yes()},
        {"freeprint", Value("+FREE")},
        {"qtywithpack", No()},
        {"salerate", Yes()},
        {"saleratecol", Value(64)},
        {"salerateprint", Value("RATE")},
        {"discountrate", Yes()},
        {"discountratecol", Value(72)},
        {"discountrateprint", Value("DIS%")},
        {"taxrate", Yes()},
        {"taxratecol", Value(79)},
        {"taxrateprint", Value("TAX")},
        {"taxprintsize", Value(7)},
        {"taxalign", Value("L")},
        {"netsaleamount", Yes()},
        {"netsaleamountcol", Value(87)},
        {"netsaleamountprint", Value("NET AMT")},
        {"totalqty", Yes()},
        {"totalfree", Yes()},
        {"nettotal", Yes()},
        {"noofitemprint", Value("Items:")},
        {"noofitemcol", Value(7)},
    };
    Insert("distributionparameter", Merged(c, extra));
    if (!second) return;
    Insert("distributionpara",
           Merged({{"recordname", Value(record)}, {"SaleRateprintsize", Value(7)}}, *second));
  }

  using Result = PrintResult;
  Result Print(const std::string& numbers, const std::string& record, int16_t copies,
               const PurchaseTables& k, const std::string& outputName = "\\purchase.txt") {
    return PrintWith(numbers, record, copies, k.header, k.detail, outputName);
  }
  Result PrintWith(const std::string& numbers, const std::string& record, int16_t copies,
                   const std::string& header, const std::string& detail,
                   const std::string& outputName = "\\purchase.txt") {
    return RunPrinter([&](app::Job& job) {
      return app::PrintPurchaseDocumentText(job, numbers, record, copies, header, detail,
                                            outputName);
    });
  }

  // The header template: company, document and party lines; five lines. Columns count the
  // print-mode codes around every item, as stored layouts do.
  static constexpr const char* kHeader =
      "COMPANY->NAME,1,NL,40~GSTIN:,52,NL,7~COMPANY->BSTNO,65,NL,15~\r\n"
      "COMPANY->ADDRESS1,1,NL,30~COMPANY->CITY,40,NL,10~\r\n"
      "DASH,1,NL,95~\r\n"
      "From:,1,NL,5~PURCHASE->PARTYNAME,12,NL,30~No:,52,NL,4~PURCHASE->SNO,62,NL,10~\r\n"
      "Bill:,1,NL,5~PURCHASE->INVNO,12,NL,12~Date:,52,NL,6~PURCHASE->SDATE,64,NL,10~\r\n";
  // The footer template: a rule, the goods total, the discount, the tax and the party amount.
  // Each line after the first starts with an item of an unknown style, which prints nothing and
  // ends the line before it.
  static constexpr const char* kFooter =
      "DASH,1,NL,95~~\r\n"
      "X,1,X,1~Goods total,62,NL,14~PURCHASE->TOTAL,82,NR,12~~\r\n"
      "X,1,X,1~Discount,62,NL,14~PURCHASE->PRODDIS,82,NR,12~~\r\n"
      "X,1,X,1~GST,62,NL,14~PURCHASE->PRODTAX,82,NR,12~~\r\n"
      "X,1,X,1~Bill amount,62,NL,14~PURCHASE->INVAMT,82,NR,12~~\r\n";
};

}  // namespace qz::text::testing
