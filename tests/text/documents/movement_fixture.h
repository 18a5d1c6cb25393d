// The goods-movement documents of the printers' tests: replace-outs (goods sent to a party as
// replacement), sale orders and order forms, and the stock documents (godown transfers, holds,
// breakages, surpluses, shortages, releases) of a distributor, with text layouts, and helpers
// that run a printer over a job and return the file it wrote and the trace of the run.
//
// Figures of every line follow the schema's meanings and are computed here the way the calling
// application stores them: amount = quantity x rate, discount = amount x discountper / 100
// (rounded to paise), the taxable amount amount - discount, the tax the plan's two halves (CGST
// and SGST), each rounded to paise, netrate the rate less the discount percent, NetAmount =
// amount - discount + tax. The header's total is the goods total (sum of the line amounts),
// gross the party amount (sum of the net amounts), noitem the number of lines.
#pragma once

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/routines.h"
#include "base/convert.h"
#include "base/text.h"
#include "documents_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {

// One product line of a movement document.
struct MoveLine {
  int pno1;
  std::string batch;
  double quantity, free, rate, mrp, discountPer;
  std::string taxName = "GST 12%";
  Columns extra = {};  // further detail columns of the line, or figures that replace the above
};

// A text printer entry point (the six "DOSP_PREVIEW" fields).
using TextPrinterCall = std::string (*)(app::Job&, const std::string&, const std::string&, int16_t,
                                       const std::string&, const std::string&, const std::string&);

// A document kind of the movement printers: its tables, the template keywords of its number,
// date and two totals, and the printer.
struct MoveTables {
  std::string header, detail;
  std::string number, date, total, gross;  // keywords
  TextPrinterCall printer;
};
inline const MoveTables kReplaceOutTables{
    "replaceout",        "replaceoutdetail",  "REPLACEOUT->INVNO", "REPLACEOUT->INVDATE",
    "REPLACEOUT->TOTAL", "REPLACEOUT->GROSS", &app::PrintReplaceOutDocumentText};
inline const MoveTables kSaleOrderTables{
    "orderin",        "orderindetail",  "ORDERIN->SNO", "ORDERIN->DATE",
    "ORDERIN->TOTAL", "ORDERIN->GROSS", &app::PrintOrderDocumentText};
inline const MoveTables kOrderFormTables{
    "companyorder",        "companyorderdetail",  "COMPANYORDER->SNO", "COMPANYORDER->DATE",
    "COMPANYORDER->TOTAL", "COMPANYORDER->GROSS", &app::PrintOrderDocumentText};
inline const MoveTables kHoldTables{"Hold",        "Holddetail",  "HOLD->INVNO",
                                    "HOLD->INVDATE", "HOLD->TOTAL", "HOLD->GROSS",
                                    &app::PrintStockDocumentText};
inline const MoveTables kBreakageTables{
    "Breakage",        "Breakagedetail",  "BREAKAGE->INVNO", "BREAKAGE->INVDATE",
    "BREAKAGE->TOTAL", "BREAKAGE->GROSS", &app::PrintStockDocumentText};
inline const MoveTables kSurplusTables{
    "Surplus",        "Surplusdetail",  "SURPLUS->INVNO", "SURPLUS->INVDATE",
    "SURPLUS->TOTAL", "SURPLUS->GROSS", &app::PrintStockDocumentText};
inline const MoveTables kShortageTables{
    "Shortage",        "Shortagedetail",  "SHORTAGE->INVNO", "SHORTAGE->INVDATE",
    "SHORTAGE->TOTAL", "SHORTAGE->GROSS", &app::PrintStockDocumentText};
inline const MoveTables kReleaseTables{
    "Release",        "Releasedetail",  "RELEASE->INVNO", "RELEASE->INVDATE",
    "RELEASE->TOTAL", "RELEASE->GROSS", &app::PrintStockDocumentText};
inline const MoveTables kTransferTables{
    "StockTransfer",           "StockTransfer",         "STOCKTRANSFER->TRANSFERNO",
    "STOCKTRANSFER->SDATE",    "STOCKTRANSFER->FROMGNO", "STOCKTRANSFER->TOGNO",
    &app::PrintStockDocumentText};

class MovementDocuments : public DocumentsDb {
 public:
  MovementDocuments() {
    setenv("QUZPRTWN_NOW", "2027-01-15 10:30:00", 1);
    Seed();
  }
  ~MovementDocuments() { unsetenv("QUZPRTWN_NOW"); }

  void Seed() {
    SeedSettingsAndUnits();
    Parties({{501, "Sai Medicals", 3, 0, "NASHIK"},
             {502, "Om Chemists", 3, 0, "SATARA"},
             {201, "CGST Output", 21, 1, nullptr},
             {202, "SGST Output", 21, 2, nullptr}});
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
      Insert("product", {{"pno1", Value(p.pno1)}, {"pname", Value(p.name)},
                         {"pno", Value("P" + std::to_string(p.pno1))},
                         {"ProductPrintName", Value(p.printName)}, {"prodpack", Value(p.hsn)},
                         {"mfg", Value(p.maker)}, {"noofcase", Value(p.perCase)},
                         {"unit", Value(p.unit)}, {"pack1", Value(p.pack1)},
                         {"pack2", Value(p.pack2)}, {"company", Value(501)}});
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

  static double Paise(double d) { return RoundHalfAway(d, 2); }
  static double HalfRate(const std::string& taxName) { return taxName == "GST 5%" ? 2.5 : 6; }

  // The figures of a line as the application stores them.
  struct Figures {
    double amount, discount, tax, net, netRate;
  };
  static Figures LineFigures(const MoveLine& l) {
    const double amount = Paise(l.quantity * l.rate);
    const double discount = Paise(amount * l.discountPer / 100);
    const double tax = 2 * Paise((amount - discount) * HalfRate(l.taxName) / 100);
    return {amount, discount, tax, Paise(amount - discount + tax),
            Paise(l.rate * (1 - l.discountPer / 100))};
  }

  // A replace-out with its lines (positions 1, 2, ...), header figures from the lines.
  void ReplaceOut(int invno, int pcode, const char* date, const std::vector<MoveLine>& lines) {
    double total = 0, gross = 0;
    int pos = 0;
    for (const MoveLine& l : lines) {
      const Figures fg = LineFigures(l);
      total += fg.amount;
      gross += fg.net;
      ++pos;
      Insert("replaceoutdetail",
             Merged({{"invno", Value(invno)}, {"AutoInc", Value(pos)}, {"productPos", Value(pos)},
                     {"pno1", Value(l.pno1)}, {"batchno", Value(l.batch)},
                     {"quantity", Value(l.quantity)}, {"freequantity", Value(l.free)},
                     {"repqty", Value(0)}, {"rate", Value(l.rate)}, {"orgrate", Value(0)},
                     {"mrp", Value(l.mrp)}, {"amount", Value(fg.amount)},
                     {"discount", Value(fg.discount)}, {"discountper", Value(l.discountPer)},
                     {"taxper", Value(l.taxName)}, {"batchtoprint", Value("")},
                     {"scheme", Value("")}, {"netrate", Value(fg.netRate)},
                     {"NetAmount", Value(fg.net)}, {"tax", Value(fg.tax)},
                     {"packno", Value("")}},
                    l.extra));
    }
    Insert("replaceout", {{"invno", Value(invno)}, {"pcode", Value(pcode)},
                          {"gross", Value(Paise(gross))}, {"total", Value(Paise(total))},
                          {"noitem", Value(static_cast<double>(lines.size()))}});
    Db().execute("update replaceout set invdate=? where invno=?",
                 {Value(std::string(date)), Value(invno)});
  }

  // A sale order (orderin) or order form (companyorder) with its lines; an order form's lines
  // have no free quantity for the net rate, no tax and no discount amount but `discountamount`.
  void Order(const MoveTables& k, int sno, int pcode, const char* date,
             const std::vector<MoveLine>& lines) {
    double total = 0, gross = 0;
    int pos = 0;
    const bool saleOrder = k.header == "orderin";
    for (const MoveLine& l : lines) {
      const Figures fg = LineFigures(l);
      total += fg.amount;
      // An order form's lines carry no tax: its amount is the goods less the discounts.
      gross += saleOrder ? fg.net : fg.amount - fg.discount;
      ++pos;
      Columns c = {{"sno", Value(sno)}, {saleOrder ? "autoinc" : "AutoInc", Value(pos)},
                   {"productPos", Value(pos)}, {"pno1", Value(l.pno1)},
                   {"batchno", Value(l.batch)}, {"quantity", Value(l.quantity)},
                   {"free", Value(l.free)}, {"rate", Value(l.rate)},
                   {"amount", Value(fg.amount)}, {"discountper", Value(l.discountPer)},
                   {"taxper", Value(l.taxName)}};
      if (saleOrder)
        c = Merged(c, {{"freequantity", Value(l.free)}, {"orgrate", Value(0)},
                       {"mrp", Value(l.mrp)}, {"discount", Value(fg.discount)},
                       {"discountrs", Value(0)}, {"tax", Value(fg.tax)}});
      else
        c = Merged(c, {{"discountamount", Value(fg.discount)}});
      Insert(k.detail, Merged(c, l.extra));
    }
    Columns h = {{"sno", Value(sno)}, {"pcode", Value(pcode)}, {"total", Value(Paise(total))},
                 {"gross", Value(Paise(gross))},
                 {"noofitem", Value(static_cast<double>(lines.size()))}};
    if (saleOrder) h.push_back({"noitem", Value(static_cast<double>(lines.size()))});
    Insert(k.header, h);
    Db().execute("update " + k.header + " set [date]=? where sno=?",
                 {Value(std::string(date)), Value(sno)});
  }

  // A hold, breakage, surplus, shortage or release with its lines, moved from godown `from` to
  // `to`; amount = quantity x rate (no discount, no tax), the header's amount and total their
  // sum, gross the same.
  void StockDocument(const MoveTables& k, int invno, int pcode, const char* date,
                     const std::vector<MoveLine>& lines, const char* from = "MAIN",
                     const char* to = "DAMAGED") {
    double total = 0;
    int pos = 0;
    for (const MoveLine& l : lines) {
      const double amount = Paise(l.quantity * l.rate);
      total += amount;
      ++pos;
      Insert(k.detail, Merged({{"invno", Value(invno)}, {"pno1", Value(l.pno1)},
                               {"batchno", Value(l.batch)}, {"productPos", Value(pos)},
                               {"quantity", Value(l.quantity)}, {"freequantity", Value(l.free)},
                               {"repqty", Value(0)}, {"mrp", Value(l.mrp)},
                               {"rate", Value(l.rate)}, {"orgrate", Value(0)},
                               {"discountper", Value(l.discountPer)},
                               {"taxper", Value(l.taxName)}, {"amount", Value(amount)},
                               {"batchtoprint", Value(l.batch)}, {"fromgno", Value(from)},
                               {"togno", Value(to)}, {"godownname", Value(from)}},
                              l.extra));
    }
    Insert(k.header, {{"invno", Value(invno)}, {"pcode", Value(pcode)},
                      {"amount", Value(Paise(total))}, {"total", Value(Paise(total))},
                      {"gross", Value(Paise(total))},
                      {"noitem", Value(static_cast<double>(lines.size()))},
                      {"REMARKS", Value("Stock count")}});
    Db().execute("update " + k.header + " set invdate=? where invno=?",
                 {Value(std::string(date)), Value(invno)});
  }

  // A godown transfer: one StockTransfer row per line.
  void Transfer(int number, const char* date, const char* from, const char* to,
                const std::vector<MoveLine>& lines) {
    for (const MoveLine& l : lines)
      Insert("StockTransfer",
             Merged({{"TransferNo", Value(number)}, {"SDATE", Value(std::string(date))},
                     {"FROMGNO", Value(from)}, {"TOGNO", Value(to)}, {"Pno1", Value(l.pno1)},
                     {"batchno", Value(l.batch)}, {"quantity", Value(l.quantity)},
                     {"freequantity", Value(l.free)}, {"repqty", Value(0)}, {"mrp", Value(l.mrp)},
                     {"rate", Value(l.rate)}, {"orgrate", Value(0)},
                     {"discountper", Value(l.discountPer)}, {"taxper", Value(l.taxName)},
                     {"amount", Value(Paise(l.quantity * l.rate))},
                     {"batchtoprint", Value(l.batch)}, {"godownname", Value(from)}},
                    l.extra));
  }

  // A variety row of a document line (slots 1 and 2; kind 'Q' or nullptr quantity, 'F' free).
  void Variety(const std::string& table, const std::string& number, int pno1,
               const std::string& batch, int position, int entryType, const char* kind,
               double slot1, double slot2) {
    Insert(table, {{"invno", Value(number)}, {"pno1", Value(pno1)}, {"batchno", Value(batch)},
                   {"productPos", Value(position)}, {"ENTTYPE", Value(entryType)},
                   {"QFR", kind ? Value(kind) : Value::null()}, {"1", Value(slot1)},
                   {"2", Value(slot2)}});
  }

  // A layout row named `record`: the page, the grid columns, the templates of the kind's keyword
  // family, then `extra` (which may override any of them); and the same name in
  // distributionpara with `second`'s columns (none when `second` is nullopt).
  void Layout(const std::string& record, const MoveTables& k, const Columns& extra,
              const std::optional<Columns>& second = std::nullopt) {
    // Columns count the three bytes of the body print mode that start every grid line: column
    // 4 is the first on paper.
    const Columns c = {
        {"recordname", Value(record)},
        {"headersize", Value(5)},
        {"footersize", Value(4)},
        {"pagelength", Value(30)},
        {"companyhead", Yes()},
        {"customhead", Yes()},
        {"headline10", Value(Keywords(kHeader, k))},
        {"footerline", Value(Keywords(kFooter, k))},
        {"productheader", Yes()},
        {"pheadertype", Value(1)},
        {"printmidstyle", Value(3)},
        {"prodlinesize", Value(90)},
        {"pagewithoutheader", Value(0)},
        {"hline", No()},
        {"expdateformat", Value("mm/YY")},
        {"qtyfreelot", Value(1)},
        {"sno", Yes()}, {"snocol", Value(4)}, {"snoprint", Value("SN")},
        {"product", Yes()}, {"productcol", Value(8)}, {"productprint", Value("PRODUCT")},
        {"productprintsize", Value(22)},
        {"pack", Yes()}, {"packcol", Value(31)}, {"packingprint", Value("PACK")},
        {"packprintsize", Value(7)},
        {"batch", Yes()}, {"batchcol", Value(39)}, {"batchprint", Value("BATCH")},
        {"batchprintsize", Value(8)},
        {"qty", Yes()}, {"qtycol", Value(48)}, {"qtyprint", Value("QTY")},
        {"free", Yes()}, {"freeprint", Value("+FREE")}, {"qtywithpack", No()},
        {"salerate", Yes()}, {"saleratecol", Value(59)}, {"salerateprint", Value("RATE")},
        {"discountrate", Yes()}, {"discountratecol", Value(67)},
        {"discountrateprint", Value("DIS%")}, {"disalprint", No()},
        {"amountrate", Yes()}, {"amountratecol", Value(74)}, {"amountrateprint", Value("AMOUNT")},
        {"totalqty", Yes()}, {"totalfree", Yes()},
        {"noofitemprint", Value("Items:")}, {"noofitemcol", Value(8)},
    };
    Insert("distributionparameter", Merged(c, extra));
    if (!second) return;
    Insert("distributionpara", Merged({{"recordname", Value(record)}}, *second));
  }

  // A document of the kind numbered `number` (party 501, 12/01/2027) with the lines.
  void Document(const MoveTables& k, int number, const std::vector<MoveLine>& lines) {
    if (k.header == "replaceout") ReplaceOut(number, 501, "2027-01-12", lines);
    else if (k.header == "orderin" || k.header == "companyorder")
      Order(k, number, 501, "2027-01-12", lines);
    else if (k.header == "StockTransfer") Transfer(number, "2027-01-12", "MAIN", "SHOP", lines);
    else StockDocument(k, number, 501, "2027-01-12", lines);
  }

  // A template with the kind's keywords in place of NUMBER, DATE, TOTAL and GROSS.
  static std::string Keywords(std::string text, const MoveTables& k) {
    text = Replace(text, "NUMBER", k.number);
    text = Replace(text, "DATE", k.date);
    text = Replace(text, "TOTAL", k.total);
    return Replace(text, "GROSS", k.gross);
  }

  using Result = PrintResult;
  Result Print(const std::string& numbers, const std::string& record, int16_t copies,
               const MoveTables& k, const std::string& outputName = "\\movement.txt") {
    return PrintWith(k.printer, numbers, record, copies, k.header, k.detail, outputName);
  }
  Result PrintWith(TextPrinterCall printer, const std::string& numbers, const std::string& record,
                   int16_t copies, const std::string& header, const std::string& detail,
                   const std::string& outputName = "\\movement.txt") {
    return RunPrinter([&](app::Job& job) {
      return printer(job, numbers, record, copies, header, detail, outputName);
    });
  }

  // The header template: company, document and party lines; five lines.
  static constexpr const char* kHeader =
      "COMPANY->NAME,1,NL,40~GSTIN:,52,NL,7~COMPANY->BSTNO,65,NL,15~\r\n"
      "COMPANY->ADDRESS1,1,NL,30~COMPANY->CITY,40,NL,10~\r\n"
      "DASH,1,NL,90~\r\n"
      "No:,1,NL,4~NUMBER,12,NL,10~Dt:,52,NL,4~DATE,64,NL,10~\r\n"
      "DASH,1,NL,90~\r\n";
  // The footer template: a rule and the document's total; four lines. Each line after the
  // first starts with an item of an unknown style, which prints nothing and ends the line
  // before it.
  static constexpr const char* kFooter =
      "DASH,1,NL,90~~\r\n"
      "X,1,X,1~Goods,56,NL,14~TOTAL,76,NR,12~~\r\n"
      "X,1,X,1~Amount,56,NL,14~GROSS,76,NR,12~~\r\n"
      "X,1,X,1~Thank you,1,NL,10~~\r\n";
};

// Every grid column of the default layout off; no heading, band, footer or page length: the
// first line of the file is the product line.
inline const Columns kBareLayout = {
    {"companyhead", No()},  {"productheader", No()}, {"footerline", Value("")},
    {"footersize", Value(0)}, {"pagelength", Value(0)}, {"sno", No()},
    {"product", No()},      {"pack", No()},          {"batch", No()},
    {"qty", No()},          {"free", No()},          {"salerate", No()},
    {"discountrate", No()}, {"amountrate", No()},
};
inline Columns Bare(const Columns& on) { return DocumentsDb::Merged(kBareLayout, on); }

// One cell of a product line: the case switches on columns of the bare layout, prints the
// kind's document 7 of the one line, and reads the cell at its column of the first printed line
// (column c is byte c - 1: the body print mode "ESC ! NUL" fills columns 1 to 3).
struct CellCase {
  std::string name;
  Columns layout;                 // over the bare layout
  std::optional<Columns> second;  // the second layout row (nullopt: none)
  MoveLine line;
  int column;
  std::string expected;  // "" : no cell at the column (the printed line ends before it)
  std::function<void(MovementDocuments&)> setup = nullptr;
};

inline void ExpectCells(const MoveTables& k, const std::vector<CellCase>& cases) {
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.name);
    MovementDocuments db;
    db.Layout("CELLS", k, Bare(c.layout), c.second);
    if (c.setup) c.setup(db);
    db.Document(k, 7, {c.line});
    const MovementDocuments::Result r = db.Print("7", "CELLS", 1, k);
    const std::string first = r.output.substr(0, r.output.find("\r\n"));
    if (c.expected.empty()) {
      EXPECT_LT(first.size(), static_cast<size_t>(c.column)) << test::Visible(first);
    } else {
      ASSERT_GE(first.size(), c.column - 1 + c.expected.size()) << test::Visible(first);
      EXPECT_EQ(first.substr(c.column - 1, c.expected.size()), c.expected)
          << test::Visible(first);
    }
    EXPECT_EQ(r.trace.find("DocumentText"), std::string::npos) << r.trace;
  }
}

}  // namespace qz::text::testing
