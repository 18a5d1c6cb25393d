// The note documents of the printer's tests: a distributor's customers, supplier, products,
// stock and GST plans; credit notes, debit notes and replace-in documents with their lines; text
// layouts; and a helper that runs PrintNoteDocumentText over a job.
//
// Figures of every line follow the schema's meanings and are computed here the way the calling
// application stores them: amount = quantity x rate1 (the free quantity is not charged),
// discount = amount x discountper / 100 (to paise), taxamount = the plan's two halves (CGST and
// SGST) of amount - discount, each to paise. The header's amount is the goods amount (the sum of
// the line amounts), lessdiscount and TOTALTAX the sums of the lines, Gross the party amount
// amount - lessdiscount + TOTALTAX, noofitem the number of lines.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "app/routines.h"
#include "base/convert.h"
#include "base/text.h"
#include "documents_fixture.h"

namespace qz::text::testing {

struct NoteLine {
  int pno1;
  std::string batch;
  double quantity, free, rate, mrp, discountPer;
  std::string status = "F";
  std::string taxName = "GST 12%";
  Columns extra = {};  // further detail columns of the line, or figures that replace the above
};

// A note kind: its tables and template keyword family.
struct NoteTables {
  std::string header, detail;
  std::string keywords;  // "CREDIT->", ...
  bool numeric = false;  // the number is a whole number
};
inline const NoteTables kCreditTables{"credit", "creditdetail", "CREDIT->"};
inline const NoteTables kDebitTables{"debit", "debitdetail", "DEBIT->"};
inline const NoteTables kReplaceInTables{"replacein", "replaceindetail", "REPLACEIN->", true};

class NoteDocuments : public DocumentsDb {
 public:
  NoteDocuments() {
    setenv("QUZPRTWN_NOW", "2027-01-15 10:30:00", 1);
    SeedSettingsAndUnits();
    Parties({{101, "Aarogya Medical Stores", 1, 0, "PUNE"},
             {301, "Cipla Ltd", 3, 0, "MUMBAI"},
             {201, "CGST Output", 21, 1, nullptr},
             {202, "SGST Output", 21, 2, nullptr}});
    Insert("taxplanstructure", {{"AccountNo", Value(201)}, {"GSTTYPE", Value(2)},
                                {"StructureName", Value("CGST")}});
    Insert("taxplanstructure", {{"AccountNo", Value(202)}, {"GSTTYPE", Value(0)},
                                {"StructureName", Value("SGST")}});
    struct Product {
      int pno1;
      const char* name;
      const char* hsn;
      const char* maker;
      double perCase;
      int unit;
      double pack1, pack2;
    };
    for (const Product& p :
         {Product{1, "Paracetamol 500mg Tab", "30049099", "CIPLA", 50, 1, 10, 10},
          Product{2, "Amoxicillin 250mg Cap", "30041010", "ALKEM", 40, 2, 10, 10},
          Product{3, "Cough Syrup 100ml", "30049011", "CIPLA", 60, 3, 1, 0},
          Product{4, "Cetirizine 10mg Tab", "30049099", "ALKEM", 100, 1, 10, 10}})
      Insert("product", {{"pno1", Value(p.pno1)}, {"pname", Value(p.name)},
                         {"pno", Value("P" + std::to_string(p.pno1))}, {"prodpack", Value(p.hsn)},
                         {"mfg", Value(p.maker)}, {"noofcase", Value(p.perCase)},
                         {"unit", Value(p.unit)}, {"pack1", Value(p.pack1)},
                         {"pack2", Value(p.pack2)}});
    Stock(1, "PCM2611", 35.00, 28.00, "2026-01-01", "2028-12-31");
    Stock(2, "AMX2603", 98.50, 80.00, "2026-03-01", "2028-02-29");
    Stock(3, "CSY2605", 115.00, 92.00, "2026-05-01", "2028-04-30");
    Stock(4, "CTZ2607", 18.00, 14.40, "2026-07-01", "2029-06-30");
    // The GST plans: CGST and SGST halves on the quantity x rate, less the discount.
    for (const char* plan : {"GST 12%", "GST 5%"}) {
      const double half = HalfRate(plan);
      for (int row : {1, 2})
        Insert("taxplan", {{"taxname", Value(plan)}, {"orderby", Value(row)},
                           {"percent", Value(half)}, {"account", Value(200 + row)},
                           {"taxplanaccount", Value(200 + row)}, {"taxonrate", Value(1)},
                           {"taxonfree", No()}, {"calculateon", Value(2)}, {"taxsur", Value(0)},
                           {"afterbefore", Value(1)}, {"printname", Value(plan)}});
    }
  }
  ~NoteDocuments() { unsetenv("QUZPRTWN_NOW"); }

  static double Paise(double d) { return RoundHalfAway(d, 2); }
  static double HalfRate(const std::string& taxName) { return taxName == "GST 5%" ? 2.5 : 6; }

  // A note of the kind with its lines (positions 1, 2, ...), header figures from the lines.
  void Document(const NoteTables& k, const std::string& number, int pcode, const char* date,
                const std::vector<NoteLine>& lines, const Columns& header = {}) {
    const Value key = k.numeric ? Value(Val(number)) : Value(number);
    double amount = 0, discount = 0, tax = 0;
    int pos = 0;
    for (const NoteLine& l : lines) {
      ++pos;
      const double lineAmount = Paise(l.quantity * l.rate);
      const double lineDiscount = Paise(lineAmount * l.discountPer / 100);
      const double lineTax = 2 * Paise((lineAmount - lineDiscount) * HalfRate(l.taxName) / 100);
      amount += lineAmount;
      discount += lineDiscount;
      tax += lineTax;
      const Columns c = {{"creditno", key}, {"AutoInc", Value(pos)}, {"productPos", Value(pos)},
                         {"pno1", Value(l.pno1)}, {"batchno", Value(l.batch)},
                         {"quantity", Value(l.quantity)}, {"quantityfree", Value(l.free)},
                         {"rate1", Value(l.rate)}, {"rate2", Value(0.0)}, {"OrgRate", Value(0.0)},
                         {"mrp", Value(l.mrp)}, {"orgmrp", Value(0.0)},
                         {"amount", Value(lineAmount)}, {"discount", Value(lineDiscount)},
                         {"discountper", Value(l.discountPer)}, {"taxtype", Value(l.taxName)},
                         {"taxamount", Value(lineTax)}, {"status", Value(l.status)},
                         {"scheme", Value("")}, {"batchtoprint", Value("")},
                         {"RetInvno", Value("S-11")}};
      Insert(k.detail, Merged(c, l.extra));
      Db().execute("update " + k.detail +
                       " set RetInvDate='2026-12-02' where creditno=? and AutoInc=?",
                   {key, Value(pos)});
    }
    Insert(k.header, Merged({{"creditno", key}, {"pcode", Value(pcode)},
                             {"amount", Value(Paise(amount))},
                             {"lessdiscount", Value(Paise(discount))},
                             {"TOTALTAX", Value(Paise(tax))},
                             {"Gross", Value(Paise(amount - discount + tax))},
                             {"noofitem", Value(static_cast<double>(lines.size()))}},
                            header));
    Db().execute("update " + k.header + " set creditdate=? where creditno=?",
                 {Value(std::string(date)), key});
  }

  // A layout row named `record` with the grid columns, the templates of the kind's keyword
  // family, then `extra` (which may override any of them), and the same name in
  // distributionpara with `second`'s columns (none when `second` is nullopt).
  void Layout(const std::string& record, const NoteTables& k, const Columns& extra = {},
              const std::optional<Columns>& second = std::nullopt) {
    // Columns count the three bytes of the body print mode that start every grid line: column
    // 4 is the first on paper.
    const Columns c = {
        {"recordname", Value(record)},
        {"headersize", Value(5)},
        {"footersize", Value(5)},
        {"pagelength", Value(36)},
        {"companyhead", Yes()},
        {"customhead", Yes()},
        {"headline10", Value(Replace(kHeader, "CREDIT->", k.keywords))},
        {"footerline", Value(Replace(kFooter, "CREDIT->", k.keywords))},
        {"productheader", Yes()},
        {"pheadertype", Value(1)},
        {"printmidstyle", Value(3)},
        {"prodlinesize", Value(100)},
        {"pagewithoutheader", Value(0)},
        {"hline", No()},
        {"expdateformat", Value("mm/yy")},
        {"qtyfreelot", Value(1)},
        {"sno", Yes()}, {"snocol", Value(4)}, {"snoprint", Value("SN")},
        {"product", Yes()}, {"productcol", Value(7)}, {"productprint", Value("PRODUCT")},
        {"productprintsize", Value(22)},
        {"batch", Yes()}, {"batchcol", Value(31)}, {"batchprint", Value("BATCH")},
        {"batchprintsize", Value(8)},
        {"expdate", Yes()}, {"expdatecol", Value(40)}, {"expdateprint", Value("EXP")},
        {"qty", Yes()}, {"qtycol", Value(46)}, {"qtyprint", Value("QTY")},
        {"free", Yes()}, {"freeprint", Value("+FREE")}, {"qtywithpack", No()},
        {"salerate", Yes()}, {"saleratecol", Value(57)}, {"salerateprint", Value("RATE")},
        {"discountrate", Yes()}, {"discountratecol", Value(65)},
        {"discountrateprint", Value("DIS%")}, {"disalprint", No()},
        {"short", Yes()}, {"shortcol", Value(72)}, {"shortprint", Value("REASON")},
        {"taxamount", Yes()}, {"taxamountcol", Value(84)}, {"taxamountprint", Value("GST")},
        {"netsaleamount", Yes()}, {"netsaleamountcol", Value(92)},
        {"netsaleamountprint", Value("NET AMT")},
        {"totalqty", Yes()}, {"totalfree", Yes()}, {"nettotal", Yes()},
        {"noofitemprint", Value("Items:")}, {"noofitemcol", Value(7)},
    };
    Insert("distributionparameter", Merged(c, extra));
    if (!second) return;
    Insert("distributionpara", Merged({{"recordname", Value(record)}}, *second));
  }

  using Result = PrintResult;
  Result Print(const std::string& numbers, const std::string& record, int16_t copies,
               const NoteTables& k, const std::string& outputName = "\\note.txt") {
    return PrintWith(numbers, record, copies, k.header, k.detail, outputName);
  }
  Result PrintWith(const std::string& numbers, const std::string& record, int16_t copies,
                   const std::string& header, const std::string& detail,
                   const std::string& outputName = "\\note.txt") {
    return RunPrinter([&](app::Job& job) {
      return app::PrintNoteDocumentText(job, numbers, record, copies, header, detail, outputName);
    });
  }

  // The header template: company, note and party lines; five lines. Columns count the
  // print-mode codes around every item, as stored layouts do.
  static constexpr const char* kHeader =
      "COMPANY->NAME,1,NL,40~GSTIN:,52,NL,7~COMPANY->BSTNO,65,NL,15~\r\n"
      "COMPANY->ADDRESS1,1,NL,30~COMPANY->CITY,40,NL,10~\r\n"
      "DASH,1,NL,100~\r\n"
      "To:,1,NL,3~CREDIT->PARTYNAME,10,NL,30~No:,52,NL,4~CREDIT->CREDITNO,62,NL,10~\r\n"
      "Date:,52,NL,6~CREDIT->CREDITDATE,64,NL,10~\r\n";
  // The footer template: a rule, the goods amount, the discount, the tax and the party amount.
  // Each line after the first starts with an item of an unknown style, which prints nothing and
  // ends the line before it.
  static constexpr const char* kFooter =
      "DASH,1,NL,100~~\r\n"
      "X,1,X,1~Goods amount,62,NL,14~CREDIT->AMOUNT,82,NR,12~~\r\n"
      "X,1,X,1~Discount,62,NL,14~CREDIT->LESSDISCOUNT,82,NR,12~~\r\n"
      "X,1,X,1~GST,62,NL,14~CREDIT->TOTALTAX,82,NR,12~~\r\n"
      "X,1,X,1~Note amount,62,NL,14~CREDIT->GROSS,82,NR,12~~\r\n";
};

}  // namespace qz::text::testing
