// The sale-like documents of the printer's tests: a distributor's master data, documents of the
// five kinds with their lines, text layouts, and a helper that runs PrintSaleDocumentText over a
// job and returns the file it wrote and the trace of the run.
//
// Figures of every line follow the schema's meanings and are computed here the way the calling
// application stores them: amount = quantity x rate, discount = amount x discountper / 100
// (rounded to paise), tax = 12% or 18% of (amount - discount) (rounded to paise), netamount =
// amount - discount + tax. The header's total is the goods total (sum of amounts),
// prodwisediscount and prodwisetax the sums of the lines, gross the party amount
// total - prodwisediscount + prodwisetax, noitem the number of lines.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/routines.h"
#include "base/convert.h"
#include "base/text.h"
#include "documents_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {

struct SaleLine {
  int pno1;
  std::string batch;
  double quantity, free, rate, mrp, discountPer;
  std::string taxName = "GST 12%";
};

// One document of a sale-like kind: its tables and the variety kind of its lines.
struct KindTables {
  std::string header, detail, position;  // position column of the detail table
  int entType;                           // 0: saleDetailVariety
  std::string keywords;                  // the template keyword family: "SALE->", ...
};
inline const KindTables kSaleTables{"sale", "saledetail", "recpos", 0, "SALE->"};
inline const KindTables kTransferOutTables{"transferout", "transferoutdetail", "recpos", 3301,
                                           "TRANSFEROUT->"};
inline const KindTables kPackTables{"pack", "packdetail", "recpos", 1201, "PACKINGSLIP->"};
inline const KindTables kQuotationTables{"quotation", "Quotationdetail", "AutoInc", 31001,
                                         "QUOTATION->"};
inline const KindTables kSampleTables{"Sample", "sampledetail", "RecPos", 1401, "SAMPLE->"};

class SaleDocuments : public DocumentsDb {
 public:
  SaleDocuments() {
    setenv("QUZPRTWN_NOW", "2027-01-15 10:30:00", 1);
    Seed();
  }
  ~SaleDocuments() { unsetenv("QUZPRTWN_NOW"); }

  void Seed() {
    SeedSettingsAndUnits();
    Parties({{101, "Aarogya Medical Stores", 1, 0, "PUNE"},
             {102, "Kaveri Chemists", 1, 0, "BENGALURU"},
             {103, "Sai Clinic", 1, 0, "NASHIK"},
             {201, "CGST Output", 21, 1, nullptr},
             {202, "SGST Output", 21, 2, nullptr},
             {301, "Cipla Ltd", 3, 0, "MUMBAI"},
             {302, "Alkem Labs", 3, 0, "MUMBAI"}});
    struct Product {
      int pno1;
      const char* name;
      const char* printName;
      const char* hsn;
      int maker;
      const char* group;
      double perCase;
      int unit;
      double pack1, pack2;
    };
    for (const Product& p :
         {Product{1, "Paracetamol 500mg Tab", "PARACETAMOL 500MG", "3004", 301, "TABLETS", 50, 1,
                  10, 10},
          Product{2, "Amoxicillin 250mg Cap", "AMOXICILLIN 250MG", "3004", 302, "CAPSULES", 40, 2,
                  10, 10},
          Product{3, "Cough Syrup 100ml", "COUGH SYRUP 100ML", "3004", 301, "SYRUPS", 60, 3, 1, 0},
          Product{4, "Cetirizine 10mg Tab", "CETIRIZINE 10MG", "3004", 302, "TABLETS", 100, 1, 10,
                  10}})
      Insert("product", {{"pno1", Value(p.pno1)}, {"pname", Value(p.name)},
                         {"pno", Value("P" + std::to_string(p.pno1))},
                         {"ProductPrintName", Value(p.printName)}, {"prodpack", Value(p.hsn)},
                         {"company", Value(p.maker)}, {"groupname", Value(p.group)},
                         {"noofcase", Value(p.perCase)}, {"unit", Value(p.unit)},
                         {"pack1", Value(p.pack1)}, {"pack2", Value(p.pack2)}});
    Stock(1, "PCM2611", 35.00, 0, "2026-01-01", "2028-12-31");
    Stock(2, "AMX2603", 98.50, 0, "2026-03-01", "2028-02-29");
    Stock(3, "CSY2605", 115.00, 0, "2026-05-01", "2028-04-30");
    Stock(4, "CTZ2607", 18.00, 0, "2026-07-01", "2029-06-30");
    for (const char* plan : {"GST 12%", "GST 18%"}) {
      double half = std::string(plan) == "GST 12%" ? 6 : 9;
      for (int row : {1, 2})
        Insert("taxplan", {{"taxname", Value(plan)}, {"orderby", Value(row)},
                           {"percent", Value(half)}, {"account", Value(200 + row)},
                           {"taxplanaccount", Value(200 + row)}, {"taxonrate", Value(1)},
                           {"taxonfree", No()}, {"calculateon", Value(2)}, {"taxsur", Value(0)},
                           {"afterbefore", Value(1)}, {"printname", Value(plan)}});
    }
  }

  static double Paise(double d) { return RoundHalfAway(d, 2); }

  // A document of the kind with its lines (positions 1, 2, ...), header figures from the lines.
  void Document(const KindTables& k, const std::string& number, int pcode, const char* date,
                const std::vector<SaleLine>& lines) {
    double total = 0, discount = 0, tax = 0;
    int pos = 0;
    for (const SaleLine& l : lines) {
      ++pos;
      double amount = Paise(l.quantity * l.rate);
      double disc = Paise(amount * l.discountPer / 100);
      double rate = l.taxName == "GST 18%" ? 0.18 : 0.12;
      double lineTax = Paise((amount - disc) * rate);
      total += amount;
      discount += disc;
      tax += lineTax;
      Columns c = {{"invno", Value(number)}, {k.position, Value(pos)}, {"productPos", Value(pos)},
                   {"pno1", Value(l.pno1)},  {"batchno", Value(l.batch)},
                   {"quantity", Value(l.quantity)}, {"freequantity", Value(l.free)},
                   {"rate", Value(l.rate)}, {"mrp", Value(l.mrp)}, {"amount", Value(amount)},
                   {"discount", Value(disc)}, {"discountper", Value(l.discountPer)},
                   {"taxper", Value(l.taxName)}};
      if (k.detail == "saledetail")
        for (auto& kv : Columns{{"tax", Value(lineTax)},
                                {"netamount", Value(Paise(amount - disc + lineTax))},
                                {"repqty", Value(0)}})
          c.push_back(kv);
      Insert(k.detail, c);
    }
    Db().execute("insert into " + k.header +
                     " (invno,pcode,printcopy,total,gross,noitem) values (?,?,0,?,?,?)",
                 {Value(number), Value(pcode), Value(Paise(total)),
                  Value(Paise(total - discount + tax)), Value(static_cast<double>(lines.size()))});
    Sql("update " + k.header + " set invdate='" + date + "' where invno='" +
        Replace(number, "'", "''") + "'");
    Db().execute("update " + k.header + " set prodwisediscount=?, prodwisetax=? where invno=?",
                   {Value(Paise(discount)), Value(Paise(tax)), Value(number)});
  }

  // A layout row named `record` with the columns of the grid, the templates of the kind's keyword
  // family, then `extra` (which may override any of them), and the same name in
  // distributionpara (with `second`'s columns). The sale's lines carry their net amount; the other kinds' lines print
  // their amount instead.
  void Layout(const std::string& record, const KindTables& k, const Columns& extra,
              const Columns& second = {}) {
    const bool sale = k.header == "sale";
    // Columns count the three bytes of the body print mode that start every grid line: column
    // 4 is the first on paper.
    const Columns c = {
        {"recordname", Value(record)},
        {"headersize", Value(5)},
        {"footersize", Value(4)},
        {"pagelength", Value(36)},
        {"ProductOrder", Value(0)},
        {"companyhead", Yes()},
        {"customhead", Yes()},
        {"headline10", Value(Replace(kHeader, "SALE->", k.keywords))},
        {"footerline", Value(Replace(kFooter, "SALE->", k.keywords))},
        {"productheader", Value(1)},
        {"pheadertype", Value(1)},
        {"printmidstyle", Value(3)},
        {"prodlinesize", Value(85)},
        {"pagewithoutheader", Value(0)},
        {"pagebreakline", Value(0)},
        {"pageend", Value(0)},
        {"e&oe", No()},
        {"expdateformat", Value("mm/yy")},
        {"qtyfreelot", Value(1)},
        {"sno", Yes()}, {"snocol", Value(4)}, {"snoprint", Value("SN")},
        {"product", Yes()}, {"productcol", Value(7)}, {"productprint", Value("PRODUCT")},
        {"productprintsize", Value(22)},
        {"pack", Yes()}, {"packcol", Value(31)}, {"packingprint", Value("PACK")},
        {"packprintsize", Value(7)},
        {"batch", Yes()}, {"batchcol", Value(39)}, {"batchprint", Value("BATCH")},
        {"batchprintsize", Value(8)},
        {"expdate", Yes()}, {"expdatecol", Value(48)}, {"expdateprint", Value("EXP")},
        {"qty", Yes()}, {"qtycol", Value(54)}, {"qtyprint", Value("QTY+FREE")},
        {"discountrate", Yes()}, {"discountratecol", Value(65)}, {"discountrateprint", Value("DIS%")},
        {"taxrate", Yes()}, {"taxratecol", Value(72)}, {"taxrateprint", Value("TAX")},
        {"taxprintsize", Value(7)}, {"taxalign", Value("L")},
        {"netsaleamount", Value(sale)}, {"netsaleamountcol", Value(80)},
        {"netsaleamountprint", Value("NET AMT")},
        {"amountrate", Value(!sale)}, {"amountratecol", Value(80)},
        {"amountrateprint", Value("AMOUNT")},
        {"totalqty", Yes()}, {"totalfree", Yes()}, {"nettotal", Value(sale)},
        {"noofitemprint", Value("Items:")}, {"noofitemcol", Value(7)},
    };
    Insert("distributionparameter", Merged(c, extra));
    Columns row2 = second;
    row2.push_back({"recordname", Value(record)});
    Insert("distributionpara", row2);
  }

  using Result = PrintResult;
  Result Print(const std::string& numbers, const std::string& record, int16_t copies,
               const KindTables& k, const std::string& outputName = "\\bill.txt") {
    return RunPrinter([&](app::Job& job) {
      return app::PrintSaleDocumentText(job, numbers, record, copies, k.header, k.detail,
                                        outputName);
    });
  }

  // The header template: company, document and party lines; five lines. Columns count the
  // print-mode codes around every item (6 columns), as stored layouts do.
  static constexpr const char* kHeader =
      "COMPANY->NAME,1,NL,40~GSTIN:,52,NL,7~COMPANY->BSTNO,65,NL,15~\r\n"
      "COMPANY->ADDRESS1,1,NL,30~COMPANY->CITY,40,NL,10~\r\n"
      "DASH,1,NL,85~\r\n"
      "To:,1,NL,4~SALE->PARTYNAME,11,NL,30~No:,52,NL,4~SALE->INVNO,62,NL,10~\r\n"
      "Date:,52,NL,6~SALE->INVDATE,64,NL,10~\r\n";
  // The footer template: a rule, the goods total, the tax and the party amount. Each line after
  // the first starts with an item of an unknown style, which prints nothing and ends the line
  // before it (the footer cuts its lines so that they begin with the LF of the line end).
  static constexpr const char* kFooter =
      "DASH,1,NL,85~~\r\n"
      "X,1,X,1~Goods total,57,NL,14~SALE->TOTAL,77,NR,12~~\r\n"
      "X,1,X,1~Tax,57,NL,14~SALE->PRODWISETAX,77,NR,12~~\r\n"
      "X,1,X,1~Bill amount,57,NL,14~SALE->GROSS,77,NR,12~~\r\n";
};

}  // namespace qz::text::testing
