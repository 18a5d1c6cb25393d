// Every stock layout at its fullest and at its emptiest: each layout of the layouts folder printed
// through its report routine (the whole job, in this process) on a company whose names, numbers
// and figures are the longest a document carries (fullest.sql: ten rupee digits) and on one
// whose optional parts are all empty (emptiest.sql), with the report engine's fit report on. No
// text may be cut by its box and no two texts may run together. A layout added to the folder
// without a case here fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/mode_dispatch.h"
#include "app/steps.h"
#include "base/convert.h"
#include "base/text.h"
#include "db/recordset.h"
#include "fit/preview_home.h"
#include "report/document.h"
#include "report/fit.h"
#include "report/report.h"
#include "reports/in_process_job.h"
#include "reports/report_job_fixture.h"
#include "support/command_output.h"
#include "support/executable.h"
#include "support/fixture.h"
#include "support/scoped_env.h"
#include "support/text_checks.h"

namespace qz::test {
namespace stock_layouts_fit_test {

enum class Mode { Windows, Quzr, Custom, Barcode, Grid, Example };

// How a layout is printed: by a layout record of its style code (Windows printing, in the QUZW or
// the QUZR sector mode), or by a preview mode with its "@" fields. Each variant names its own
// document numbers; `shows` are figures the fullest page must carry (worked out in fullest.sql).
struct FitCase {
  const char* layout;
  Mode mode;
  int style;
  const char* fullest;  // document numbers, or the preview mode's kind
  const char* emptiest;
  std::vector<std::string> shows;
};

constexpr const char* kDayBookList =
    "select invno, invdate, pcode, total, prodwisediscount, prodwisetax, roundedoff, gross from sale";
constexpr const char* kCustomList =
    "select pname, city, phone1, BSTNO, DLNO, dropening, cropening from party where accounttype=1";

const std::string kGross = "1619199955.00";

const std::vector<FitCase>& Cases() {
  static const std::vector<FitCase> cases = {
      {"VY_SaleInvoicePreview.rpt", Mode::Windows, 1101, "SL/2026-27/000123,SL/2026-27/000124", "1",
       {kGross, "1520434522.90", "631545633.01", "304320.00", "104320.00", "4320.00"}},
      {"VY_SaleInvoicePreview_QUZR.rpt", Mode::Quzr, 1101, "SL/2026-27/000123,SL/2026-27/000124", "1",
       {kGross, "314880.00"}},
      {"TransferOutPreview.rpt", Mode::Windows, 3301, "TO/2026-27/000123", "1",
       {kGross, "1520434522.90", "Place of supply: Maharashtra (27)"}},
      {"TransferOutPreview_QUZR.rpt", Mode::Quzr, 3301, "TO/2026-27/000123", "1",
       {kGross, "1520434522.90"}},
      {"SizeSalePreview.rpt", Mode::Windows, 11011, "SZ/2026-27/000123", "2",
       {kGross, "30042019", "1230000000.00", "172200000.00", "1574400000.00", "1264999965.00", "177099995.10",
        "1619199955.20", "Maharashtra (27)"}},
      {"PackPreview.rpt", Mode::Windows, 1201, "PK/2026-27/000123", "1", {kGross}},
      {"SaleOrderPreview.rpt", Mode::Windows, 1301, "123456", "1", {kGross}},
      {"SamplePreview.rpt", Mode::Windows, 1401, "SM/2026-27/000123", "1", {kGross}},
      {"ChallanPreview.rpt", Mode::Windows, 2201, "CH/2026-27/000123", "1", {kGross}},
      {"CompanyOrderPreview.rpt", Mode::Windows, 2401, "123456", "1", {kGross}},
      {"ReplaceInPreview.rpt", Mode::Windows, 3401, "123456", "1", {kGross}},
      {"ReplaceOutPreview.rpt", Mode::Windows, 3501, "123456", "1", {kGross}},
      {"QuotationPreview.rpt", Mode::Windows, 31001, "QT/2026-27/000123", "1", {kGross}},
      {"PurchasePreview.rpt", Mode::Windows, 2101, "PU/2026-27/000123,PU/2026-27/000124", "1",
       {kGross, "315840.00", "310080.00", "110080.00", "Place of supply: Maharashtra (27)"}},
      {"TransferInPreview.rpt", Mode::Windows, 3201, "TI/2026-27/000123", "1", {kGross}},
      {"CreditNotePreview.rpt", Mode::Windows, 3101, "CN/2026-27/000123,CN/2026-27/000124", "1",
       {kGross, "1520434522.90", "1421669090.80", "51520.00", "10560.00"}},
      {"DebitNotePreview.rpt", Mode::Windows, 31301, "DN/2026-27/000123,DN/MET/2026-27/GST/000029", "1",
       {kGross, "11520.00", "327360.00"}},
      {"MoneyReceiptPreview.rpt", Mode::Windows, 1501,
       "RC/2026-27/000123,RC/2026-27/000124,RC/MET/2026-27/CHQ/000045", "1",
       {"987654321.99", "999999999.99", "730311065.11", "114880.00"}},
      {"VoucherPreview.rpt", Mode::Windows, 5101, "VC/2026-27/000123,VC/2026-27/000131", "1",
       {"987654321.99", "327360.00"}},
      {"JournalPreview.rpt", Mode::Windows, 5201, "JV/2026-27/000123", "1", {"987654321.99"}},
      {"RevChargePurchasePreview.rpt", Mode::Windows, 2222, "RP/2026-27/000123", "2", {"781249999.99"}},
      {"RevChargeVoucherPreview.rpt", Mode::Windows, 5155, "VC/2026-27/000125", "2", {"781249999.99"}},
      {"MJournalPreview.rpt", Mode::Windows, 5301, "MJ/2026-27/000123", "1", {"999999999.99"}},
      {"BillCollectionPreview.rpt", Mode::Windows, 1801, "123456", "1", {"999999999.98"}},
      {"CommissionPreview.rpt", Mode::Windows, 6101, "123456", "1", {"999999999.98", "115000000.00"}},
      {"ClaimPreview.rpt", Mode::Windows, 6201, "123456", "1", {"1230000000.00"}},
      {"ShortagePreview.rpt", Mode::Windows, 3601, "123456", "1", {"1269999960.00"}},
      {"SurplusPreview.rpt", Mode::Windows, 3701, "123456", "1", {"1269999960.00"}},
      {"BreakagePreview.rpt", Mode::Windows, 3801, "123456", "1", {"1269999960.00"}},
      {"HoldPreview.rpt", Mode::Windows, 31101, "123456", "1", {"1269999960.00"}},
      {"ReleasePreview.rpt", Mode::Windows, 31201, "123456", "1", {"1269999960.00"}},
      {"StockTransferPreview.rpt", Mode::Windows, 3901, "123456", "1", {"1269999960.00"}},
      {"VanLoadPreview.rpt", Mode::Custom, 0, "VANLOAD", "VANLOAD", {}},
      {"VanLoadQtyPreview.rpt", Mode::Custom, 0, "VANLOADQ", "VANLOADQ", {}},
      {"ZR_DayBookPrint.rpt", Mode::Custom, 0, "DAYBOOK", "DAYBOOK", {"1269999960.00", "4999995.00"}},
      {"ZR_ShowCustomPreview.rpt", Mode::Custom, 0, "REPORT", "REPORT", {}},
      {"BarcodePreview.rpt", Mode::Barcode, 0, "", "", {"12500000.00"}},
      {"GridPreview.rpt", Mode::Grid, 0, "", "", {"999999999.99", "1234567890.12"}},
      {"sample_invoice.rpt", Mode::Example, 0, "", "", {"999999960.00"}},
  };
  return cases;
}

std::string Joined(const std::vector<std::string>& items, const std::string& separator) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) out += (i ? separator : "") + items[i];
  return out;
}

// The README's example layout bound to rows in memory (below).
std::shared_ptr<const report::Document> ExampleDocument(bool fullest);

// A program folder with one of the two companies, the stock layouts in its report folder, a
// layout record per style code, and jobs run in this process with the fit report on.
class FitHome {
 public:
  explicit FitHome(const std::string& script)
      : db(home.path()), cwd(std::filesystem::current_path()), script_(script) {
    db.exec(ReadFile(SourcePath("tests/fit/" + script)));
    std::filesystem::create_directories(home.file("reports/Report_Rpt"));
    for (const auto& e : std::filesystem::directory_iterator(SourcePath("layouts")))
      if (e.path().extension() == ".rpt") {
        // The custom reports are taken from the report folder's "Report_Rpt".
        std::filesystem::copy_file(e.path(), home.file("reports/" + e.path().filename().string()));
        std::filesystem::copy_file(e.path(), home.file("reports/Report_Rpt/" + e.path().filename().string()));
      }
    MakeLocalDb(home.path(), home.file("reports") + "/");
    std::string records;
    for (const FitCase& c : Cases())
      if (c.style)
        records += "INSERT INTO distributionparameter(recordname,headline10,remarksstyle,customfooter,"
                   "InWordsPosition) VALUES ('" + Record(c) + "','" + c.layout + "'," +
                   std::to_string(c.style) + ",0,2);\n";
    db.exec(records);
    std::filesystem::current_path(home.path());
  }
  ~FitHome() { std::filesystem::current_path(cwd); }

  static std::string Record(const FitCase& c) {
    return std::string(c.layout).substr(0, std::string(c.layout).size() - 4);
  }

  // The items of the case's job (its command line cut at "|QUZ|"), its output `output`.
  std::vector<std::string> jobItems(const FitCase& c, const std::string& numbers, const std::string& output) const {
    const std::string conn = db.connectionString();
    switch (c.mode) {
      case Mode::Windows:
      case Mode::Quzr:
        return {"PRINT", Record(c), numbers, "0", "", "1", output,
                "99 cases of ten cartons each::corrugated carton", "", "ADMIN", conn, "", "", "0"};
      case Mode::Custom: {
        const std::string kind = numbers;
        const std::string list = kind == "DAYBOOK" ? kDayBookList : kind == "REPORT" ? kCustomList : kDecemberLoadingList;
        const std::string title = kind == "REPORT" ? "Customers with their licences and opening balances" : "";
        return {Joined({"CUST_PREVIEW", kind, list, c.layout, "01/12/2026", "31/12/2026", title}, "@") + "@",
                "", "", "0", "", "1", "PREVIEW", "", "", "ADMIN", conn, "", "", "0"};
      }
      case Mode::Barcode:
        return {"BARC_PREVIEW@labels.rpt@" + std::string(c.layout) + "@", "", "", "0", "", "1", "PREVIEW",
                "", "", "ADMIN", conn, "", "", "0"};
      case Mode::Grid:
        return {"GRID_PREVIEW@" + std::string(c.layout) + "@Outstanding of the customers by district@", "",
                "", "0", "", "1", "PREVIEW", "", "", "ADMIN", conn, "", "", "0"};
      case Mode::Example:
        break;
    }
    return {};
  }

  // Runs the case's job to `output` (an output word), in this process or through the executable;
  // the PDFs the preview showed.
  std::vector<std::string> run(const FitCase& c, const std::string& numbers,
                               const std::string& output = "PREVIEW", bool executable = false) {
    std::filesystem::remove(home.file("quzprtwn_trace.txt"));
    std::filesystem::remove_all(home.file("shown"));
    std::filesystem::create_directories(home.file("shown"));
    const std::vector<std::string> items = jobItems(c, numbers, output);
    if (items.empty()) return {};
    if (c.mode == Mode::Quzr) db.exec("update company set sectorid=5;");
    std::string job = Joined(items, "|QUZ|");
    if (executable) {
      EXPECT_EQ(RunExecutable(home.path(), {job},
                              {"QUZPRTWN_NOW=2026-12-28 10:00:00", "QUZPRTWN_PREVIEW_PDF=" + home.file("shown"),
                               "QUZPRTWN_FIT_REPORT=1"}),
                0);
    } else {
      std::string program = "quzprtwn";
      char* argv[] = {program.data(), job.data(), nullptr};
      ScopedEnv now("QUZPRTWN_NOW", "2026-12-28 10:00:00");
      ScopedEnv shown("QUZPRTWN_PREVIEW_PDF", home.file("shown"));
      ScopedEnv fit("QUZPRTWN_FIT_REPORT", "1");
      EXPECT_EQ(app::Main(2, argv), 0);
    }
    if (c.mode == Mode::Quzr) db.exec("update company set sectorid=1;");
    std::vector<std::string> out;
    for (int n = 1; std::filesystem::exists(home.file("shown/preview-" + std::to_string(n) + ".pdf")); ++n)
      out.push_back(home.file("shown/preview-" + std::to_string(n) + ".pdf"));
    return out;
  }

  // The document the case's job lays out for its preview, run in this process (the README's
  // example, which no job prints, bound as its test binds it).
  std::shared_ptr<const report::Document> laidOut(const FitCase& c, const std::string& numbers) {
    if (c.mode == Mode::Example) return ExampleDocument(script_ == "fullest.sql");
    const std::vector<std::string> items = jobItems(c, numbers, "PREVIEW");
    if (items.empty()) return nullptr;
    std::shared_ptr<const report::Document> doc;
    PreviewInProcess(home, db, items, c.mode == Mode::Quzr, [&](report::Report& report) { doc = report.render(); });
    return doc;
  }

  // The text export of the case's job (TXT): the grid's lines, without carriage returns.
  std::string textExport(const FitCase& c, const std::string& numbers, bool executable = false) {
    // The program folder's own text files are no export.
    const std::set<std::string> own = {"quzprtwn_trace.txt", "printconf.txt", "crtesttime.txt", "query.txt"};
    auto exports = [&] {
      std::vector<std::filesystem::path> out;
      for (const auto& e : std::filesystem::directory_iterator(home.path()))
        if (e.path().extension() == ".txt" && !own.count(e.path().filename().string())) out.push_back(e.path());
      return out;
    };
    for (const auto& f : exports()) std::filesystem::remove(f);
    run(c, numbers, "TXT", executable);
    const std::vector<std::filesystem::path> written = exports();
    EXPECT_EQ(written.size(), 1u) << "text exports written";
    return written.empty() ? std::string() : Replace(ReadFile(written.front().string()), "\r", "");
  }

  std::vector<std::string> traceLines(const std::string& part) const {
    std::vector<std::string> out;
    for (const std::string& line : Split(ReadFile(home.file("quzprtwn_trace.txt")), "\n"))
      if (line.find(part) != std::string::npos) out.push_back(line);
    return out;
  }

  TempHome home;
  CompanyDb db;
  std::filesystem::path cwd;

 private:
  std::string script_;
};

// The README's example layout, bound to rows in memory: an invoice of the fullest figures (999999
// x 40.00 = 39999960.00 and 100 x 9600000.00 = 960000000.00, total 999999960.00; IGST 28% on
// 781249968.75 is 218749991.25), or of one line with nothing else.
std::shared_ptr<const report::Document> ExampleDocument(bool fullest) {
  auto r = report::Report::open(SourcePath("layouts/sample_invoice.rpt"));
  const Value date = Value::date(46384);  // 28/12/2026
  if (fullest) {
    r->table(1).bind(db::Recordset({"invno", "invdate", "partyname", "total"},
                                   {{Value("SL/2026-27/000123"), date,
                                     Value("SHRI SAI SAMARTH MEDICAL AND GENERAL STORES"), Value(999999960.0)}}));
    r->table(2).bind(db::Recordset(
        {"invno", "sno", "productname", "qty", "rate", "amount"},
        {{Value("SL/2026-27/000123"), Value(1), Value("Amoxicillin and Potassium Clavulanate 625mg Tablets"),
          Value(999999.0), Value(40.0), Value(39999960.0)},
         {Value("SL/2026-27/000123"), Value(2), Value("Multivitamin with Zinc and Vitamin D3 Syrup 200ml"),
          Value(100.0), Value(9600000.0), Value(960000000.0)}}));
    r->openSubreport("taxsummary").table(1).bind(db::Recordset(
        {"invno", "taxname", "taxable", "tax"},
        {{Value("SL/2026-27/000123"), Value("INTEGRATED GOODS AND SERVICES TAX 28%"), Value(781249968.75),
          Value(218749991.25)}}));
  } else {
    r->table(1).bind(db::Recordset({"invno", "invdate", "partyname", "total"}, {{Value("1"), date, Value("RAM STORES"), Value(10.0)}}));
    r->table(2).bind(db::Recordset({"invno", "sno", "productname", "qty", "rate", "amount"},
                                   {{Value("1"), Value(1), Value("SOAP"), Value(1.0), Value(10.0), Value(10.0)}}));
  }
  if (const char* folder = std::getenv("QZ_KEEP_REPORTS"); folder && *folder)
    r->exportTo(report::ExportFormat::Pdf,
                std::string(folder) + (fullest ? "/fullest" : "/emptiest") + "-sample_invoice.pdf");
  return r->render();
}

std::vector<report::FitProblem> ExampleProblems(bool fullest, std::string& text) {
  auto doc = ExampleDocument(fullest);
  for (int p = 0; p < doc->pageCount(); ++p) text += doc->pageText(p);
  return report::CheckFit(*doc);
}

// With QZ_KEEP_REPORTS naming a folder, a copy of each page shown there, for looking at them.
void Keep(const std::string& pdf, const std::string& name) {
  const char* folder = std::getenv("QZ_KEEP_REPORTS");
  if (!folder || !*folder) return;
  std::error_code ec;
  std::filesystem::copy_file(pdf, std::string(folder) + "/" + name, std::filesystem::copy_options::overwrite_existing, ec);
}

void CheckEveryLayout(const std::string& script, bool fullest) {
  FitHome h(script);
  const std::string variant = fullest ? "fullest" : "emptiest";
  for (const FitCase& c : Cases()) {
    SCOPED_TRACE(std::string(c.layout) + " at its " + variant);
    std::vector<std::string> problems;
    std::string text;
    if (c.mode == Mode::Example) {
      for (const report::FitProblem& p : ExampleProblems(fullest, text)) problems.push_back(report::DescribeFit(p));
    } else {
      const std::vector<std::string> shown = h.run(c, fullest ? c.fullest : c.emptiest);
      EXPECT_EQ(shown.size(), 1u);
      problems = h.traceLines("Report fit: ");
      std::vector<std::string> errors = h.traceLines(FitHome::Record(c) + " error.");
      for (const std::string& line : h.traceLines("Main error.")) errors.push_back(line);
      EXPECT_TRUE(errors.empty()) << Joined(errors, "\n");
      if (shown.empty()) continue;
      Keep(shown[0], variant + "-" + std::string(c.layout).substr(0, std::string(c.layout).size() - 4) + ".pdf");
      text = CommandOutput("pdftotext -layout '" + shown[0] + "' - 2>/dev/null");
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " fit problems:\n" << Joined(problems, "\n");
    if (!fullest) continue;
    for (const std::string& figure : c.shows) EXPECT_NE(text.find(figure), std::string::npos) << figure << "\n" << text;
  }
}

const FitCase& CaseOf(const std::string& layout) {
  for (const FitCase& c : Cases())
    if (layout == c.layout) return c;
  throw std::runtime_error("no case for " + layout);
}

// The words of a line, blanks of any length taken as one.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  for (const std::string& w : Split(line, " "))
    if (!Trim(w).empty()) out.push_back(Trim(w));
  return out;
}

// Whether some line of `text` ends with `words`, in order and each whole.
bool SomeLineEndsWith(const std::string& text, const std::vector<std::string>& words) {
  for (const std::string& line : Split(text, "\n")) {
    const std::vector<std::string> w = Words(line);
    if (w.size() >= words.size() && std::equal(words.begin(), words.end(), w.end() - words.size()))
      return true;
  }
  return false;
}

// The text export of a sample and of a company order at their fullest: every field of a line whole
// and one blank at least from the next, where the figures of neighbouring columns once ran
// together ("2210.00" for a free 2 and an MRP 210.00) and a long HSN lost its last digit. The
// figures are those of fullest.sql's two lines.
TEST(StockLayoutsFit, TheTextExportKeepsEveryFieldWholeAndApart) {
  FitHome h("fullest.sql");
  struct Case {
    const char* layout;
    std::vector<std::vector<std::string>> lines;  // words some line ends with
  } cases[] = {
      {"SamplePreview.rpt",
       {{"No.", "Product", "HSN", "Pack", "Batch", "Expiry", "Qty", "Free", "MRP", "Rate", "Disc%", "Taxable", "GST%", "Tax", "Amount"},
        {"30042019", "10x10x10", "AMX2603A12", "12/28", "999999", "99999", "45.00", "40.00", "12.50", "34999965.00",
         "28.00", "9799990.20", "44799955.20"},
        {"30045090", "1x200ml", "MVZ2605B77", "12/28", "123", "12500000.00", "10000000.00", "1230000000.00", "28.00",
         "344400000.00", "1574400000.00"},
        {"Total", "1000122", "99999", "1264999965.00", "354199990.20", "1619199955.20"}}},
      {"CompanyOrderPreview.rpt",
       {{"Qty", "Free", "Rate", "Disc%", "Taxable", "Tax", "Cess%", "Cess", "Amount"},
        {"30042019", "10x10x10", "AMX2603A12", "999999", "99999", "40.00", "12.50", "34999965.00", "9799990.20",
         "44799955.20"},
        {"Total", "1000122", "99999", "1264999965.00", "354199990.20", "1619199955.20"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const std::string text = h.textExport(CaseOf(c.layout), CaseOf(c.layout).fullest);
    ASSERT_FALSE(text.empty()) << "no text export written";
    for (const auto& words : c.lines) EXPECT_TRUE(SomeLineEndsWith(text, words)) << Joined(words, " ") << "\n" << text;
  }
}

// A tax total of ten thousands (the quotation's 10779.12 once drawn ".0779.12") on the quotation,
// the challan, the pack and the sample, each of one line of 1 x 38496.86 under GST 28 %: CGST and
// SGST 14 % of 38496.86 are 5389.56 each, 10779.12 together, 49275.98 with the goods, rounded by
// 0.02 to 49276.00.
constexpr const char* kTenThousands = R"SQL(
INSERT INTO party(pcode,pname,accounttype,dropening,cropening) VALUES (201,'CGST PAYABLE',2,0,0),(202,'SGST PAYABLE',2,0,0);
INSERT INTO taxplanstructure(AccountNo,GSTTYPE,StructureName) VALUES (201,2,'CGST'),(202,0,'SGST');
INSERT INTO taxplan(taxname,orderby,percent,account,taxplanaccount,taxonrate,taxonfree,calculateon,taxsur,afterbefore,printname)
VALUES ('GST 28%',1,14,201,201,1,0,2,0,1,'CGST 14%'),('GST 28%',2,14,202,202,1,0,2,0,1,'SGST 14%');
INSERT INTO quotation(invno,pcode,invdate,total,prodwisediscount,prodwisetax,roundedoff,gross) VALUES ('3',101,'2026-12-28',38496.86,0,10779.12,0.02,49276.00);
INSERT INTO Quotationdetail(invno,AutoInc,productPos,pno1,batchno,quantity,freequantity,rate,amount,taxper) VALUES ('3',2,1,1,'',1,0,38496.86,38496.86,'GST 28%');
INSERT INTO challan(sno,pcode,sdate,TOTAL,PRODDIS,PRODTAX,ROUNDEDOFF,INVAMT) VALUES ('3',301,'2026-12-28',38496.86,0,10779.12,0.02,49276.00);
INSERT INTO challandetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,total,taxper) VALUES ('3',2,1,1,'',1,0,38496.86,38496.86,'GST 28%');
INSERT INTO pack(invno,pcode,invdate,type,printcopy,total,prodwisediscount,prodwisetax,roundedoff,gross) VALUES ('3',101,'2026-12-28','PACK',0,38496.86,0,10779.12,0.02,49276.00);
INSERT INTO packdetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,amount,taxper) VALUES ('3',2,1,1,'',1,0,38496.86,38496.86,'GST 28%');
INSERT INTO Sample(invno,pcode,invdate,total,prodwisediscount,prodwisetax,roundedoff,gross) VALUES ('3',101,'2026-12-28',38496.86,0,10779.12,0.02,49276.00);
INSERT INTO sampledetail(invno,RecPos,productPos,pno1,batchno,quantity,freequantity,rate,amount,taxper) VALUES ('3',2,1,1,'',1,0,38496.86,38496.86,'GST 28%');
)SQL";

TEST(StockLayoutsFit, TaxTotalsOfTenThousandsAreDrawnWhole) {
  FitHome h("emptiest.sql");
  h.db.exec(kTenThousands);
  for (const char* layout : {"QuotationPreview.rpt", "ChallanPreview.rpt", "PackPreview.rpt", "SamplePreview.rpt"}) {
    SCOPED_TRACE(layout);
    const std::vector<std::string> shown = h.run(CaseOf(layout), "3");
    ASSERT_EQ(shown.size(), 1u);
    const std::string text = CommandOutput("pdftotext -layout '" + shown[0] + "' - 2>/dev/null");
    // The line, the totals row, the summary (rounded to 49276.00), the tax per account.
    EXPECT_TRUE(InOrder(text, {"38496.86", "10779.12", "49275.98", "10779.12", "49275.98", "10779.12",
                               "49276.00", "5389.56", "5389.56", "10779.12"}));
    EXPECT_EQ(Joined(h.traceLines("Report fit: "), "\n"), "");
  }
}

// The QUZR quantity (a count with its strips and tablets, a text of the layout) at its longest:
// the fullest sale's and transfer's first line of 9,99,999 sold as 99,999 strips and 99,999
// tablets reads "999999 (99999S+99999T)" whole on both QUZR layouts, once cut at the left edge of
// its box to "99 (99999S+99999T)".
TEST(StockLayoutsFit, TheQuzrQuantityReadsWhole) {
  FitHome h("fullest.sql");
  h.db.exec(
      "insert into saleDetailVariety(invno,pno1,batchno,productPos,QFR,\"1\",\"2\") "
      "values ('SL/2026-27/000123',1,'AMX2603A12',1,'Q',99999,99999);"
      "insert into OutDetailVariety(invno,pno1,batchno,productPos,ENTTYPE,QFR,\"1\",\"2\") "
      "values ('TO/2026-27/000123',1,'AMX2603A12',1,3301,'Q',99999,99999);");
  for (const char* layout : {"VY_SaleInvoicePreview_QUZR.rpt", "TransferOutPreview_QUZR.rpt"}) {
    SCOPED_TRACE(layout);
    const std::vector<std::string> shown = h.run(CaseOf(layout), CaseOf(layout).fullest);
    ASSERT_EQ(shown.size(), 1u);
    Keep(shown[0], std::string("strips-") + layout + ".pdf");
    const std::string text = CommandOutput("pdftotext -layout '" + shown[0] + "' - 2>/dev/null");
    bool whole = false;
    for (const std::string& line : Split(text, "\n")) {
      const std::vector<std::string> w = Words(line);
      for (size_t i = 0; i + 1 < w.size() && !whole; ++i) whole = w[i] == "999999" && w[i + 1] == "(99999S+99999T)";
    }
    EXPECT_TRUE(whole) << text;
    EXPECT_EQ(Joined(h.traceLines("Report fit: "), "\n"), "");
  }
}

// A line whose tax plan gives it no tax row (the emptiest company's lines have no plan): its own
// amount less its discount is its taxable, in the line, in its amount and in the totals row, so
// that the lines add up to the goods total under them. By hand: 1 x 10.00, no discount, no tax,
// so taxable 10.00, tax 0.00 (where the layout has one tax column) and amount 10.00. The HSN
// summary under a sale or transfer-out counts the same taxable, with no tax.
TEST(StockLayoutsFit, ALineWithoutTaxCountsItsOwnAmount) {
  FitHome h("emptiest.sql");
  using Row = std::vector<std::string>;
  // Qty, rate, taxable, tax and amount; the totals row: qty, taxable, tax, amount.
  const Row oneTaxLine = {"SOAP", "1", "10.00", "10.00", "0.00", "10.00"};
  const Row oneTaxTotal = {"Total", "1", "10.00", "0.00", "10.00"};
  // Qty, rate, taxable and amount, the tax columns empty; the totals row: qty, taxable, amount.
  const Row taxColumnsLine = {"SOAP", "1", "10.00", "10.00", "10.00"};
  const Row taxColumnsTotal = {"Total", "1", "10.00", "10.00"};
  // The same with each tax's total (CGST, SGST, IGST) in the totals row.
  const Row taxTotalsTotal = {"Total", "1", "10.00", "0.00", "0.00", "0.00", "10.00"};
  // The HSN summary's totals row: taxable, CGST, SGST, IGST, cess and the tax.
  const Row hsnCessTotal = {"Total", "10.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
  const struct Case {
    const char* layout;
    Row line, total, hsn = {};
  } cases[] = {
      {"ChallanPreview.rpt", oneTaxLine, oneTaxTotal},
      {"CompanyOrderPreview.rpt", oneTaxLine, oneTaxTotal},
      {"PackPreview.rpt", oneTaxLine, oneTaxTotal},
      {"QuotationPreview.rpt", oneTaxLine, oneTaxTotal},
      {"ReplaceInPreview.rpt", oneTaxLine, oneTaxTotal},
      {"ReplaceOutPreview.rpt", oneTaxLine, oneTaxTotal},
      {"SaleOrderPreview.rpt", oneTaxLine, oneTaxTotal},
      {"SamplePreview.rpt", oneTaxLine, oneTaxTotal},
      {"TransferOutPreview_QUZR.rpt", taxColumnsLine, taxColumnsTotal, hsnCessTotal},
      {"VY_SaleInvoicePreview.rpt", taxColumnsLine, taxColumnsTotal, hsnCessTotal},
      {"VY_SaleInvoicePreview_QUZR.rpt", taxColumnsLine, taxColumnsTotal, hsnCessTotal},
      {"SizeSalePreview.rpt", taxColumnsLine, taxColumnsTotal},
      {"PurchasePreview.rpt", taxColumnsLine, taxTotalsTotal},
      {"TransferInPreview.rpt", taxColumnsLine, taxTotalsTotal},
      {"TransferOutPreview.rpt", taxColumnsLine, taxTotalsTotal},
      {"CreditNotePreview.rpt", taxColumnsLine, taxTotalsTotal},
      {"DebitNotePreview.rpt", taxColumnsLine, taxTotalsTotal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const std::vector<std::string> shown = h.run(CaseOf(c.layout), CaseOf(c.layout).emptiest);
    ASSERT_EQ(shown.size(), 1u);
    const std::string text = CommandOutput("pdftotext -layout '" + shown[0] + "' - 2>/dev/null");
    EXPECT_TRUE(SomeLineEndsWith(text, c.line)) << Joined(c.line, " ") << "\n" << text;
    EXPECT_TRUE(SomeLineEndsWith(text, c.total)) << Joined(c.total, " ") << "\n" << text;
    if (!c.hsn.empty()) {
      EXPECT_TRUE(SomeLineEndsWith(text, c.hsn)) << Joined(c.hsn, " ") << "\n" << text;
      // The summary beside it reads the document's GST of nothing as 0.00, as its discount and
      // rounding of nothing.
      EXPECT_TRUE(SomeLineEndsWith(text, {"GST", "0.00"})) << text;
    }
  }
}

// One entry of a listing as a line of the page must hold it: the start of its first word (a bill
// number that wraps at its "/" keeps its start on the line) and the figures that follow it there.
struct Entry {
  std::string first;
  std::vector<std::string> figures;
};

// Whether the lines of `text` hold `entries` in their order, each on a line of its own: a word
// starting with the entry's `first` and, after it on that line, its figures one after the other.
// Lines between (the wrapped rest of a name) are passed over. "" or what went wrong.
std::string EntriesOnTheirLines(const std::string& text, const std::vector<Entry>& entries) {
  const std::vector<std::string> lines = Split(text, "\n");
  size_t at = 0;
  for (size_t k = 0; k < entries.size(); ++k) {
    const Entry& e = entries[k];
    bool found = false;
    for (; at < lines.size() && !found; ++at) {
      const std::vector<std::string> w = Words(lines[at]);
      for (size_t i = 0; i < w.size() && !found; ++i) {
        if (w[i].rfind(e.first, 0) != 0) continue;
        found = true;
        bool figures = false;
        for (size_t j = i + 1; j + e.figures.size() <= w.size() && !figures; ++j)
          figures = std::equal(e.figures.begin(), e.figures.end(), w.begin() + static_cast<long>(j));
        if (!figures)
          return "entry " + std::to_string(k + 1) + " (" + e.first + "... " + Joined(e.figures, " ") +
                 ") stands on the line \"" + lines[at] + "\" without its figures";
      }
    }
    if (!found) return "entry " + std::to_string(k + 1) + " (" + e.first + "...) is not on the page";
  }
  return "";
}

// Listings of several rows through the executable: the purchase, the credit note and the sale
// invoice of fullest.sql whose four tax accounts have names that wrap in their boxes and whose
// bills adjusted have numbers that wrap too. On the page (pdftotext, layout kept) and in the text
// export, each account's taxable and tax stand on the line of its name, and each bill's date and
// figures on the line of its number; the fit report finds nothing. The figures are those worked
// out beside the documents in fullest.sql.
TEST(StockLayoutsFit, EveryEntryOfAListingStandsOnTheLineOfItsName) {
  FitHome h("fullest.sql");
  auto taxes = [](const char* on28, const char* tax28, const char* on12, const char* tax12) {
    return std::vector<Entry>{{"CENTRAL", {on28, tax28}}, {"STATE", {on28, tax28}},
                              {"CENTRAL", {on12, tax12}}, {"STATE", {on12, tax12}}};
  };
  const std::vector<Entry> saleSetOffs = {{"CDT-CN/", {"28/12/26", "91520.00", "10560.00", "304320.00"}},
                                          {"MRT-RC/", {"28/12/26", "200000.00", "200000.00", "104320.00"}},
                                          {"MRT-RC/", {"28/12/26", "100000.00", "100000.00", "4320.00"}}};
  const struct Case {
    const char* layout;
    const char* number;
    std::vector<Entry> taxes, setOffs;
  } cases[] = {
      {"PurchasePreview.rpt", "PU/2026-27/000124", taxes("72000.00", "10080.00", "210000.00", "12600.00"),
       {{"DBT-DN/", {"20/12/26", "11520.00", "11520.00", "315840.00"}},
        {"DBT-DN/", {"22/12/26", "5760.00", "5760.00", "310080.00"}},
        {"VHR-VC/", {"26/12/26", "200000.00", "200000.00", "110080.00"}},
        {"VHR-VC/", {"28/12/26", "110080.00", "110080.00", "0.00"}}}},
      {"CreditNotePreview.rpt", "CN/2026-27/000124", taxes("40000.00", "5600.00", "36000.00", "2160.00"),
       {{"SALE-SL/", {"05/12/26", "66560.00", "40000.00", "51520.00"}},
        {"SALE-SL/", {"09/12/26", "40960.00", "40960.00", "10560.00"}},
        {"SALE-SL/", {"28/12/26", "314880.00", "10560.00", "0.00"}}}},
      {"VY_SaleInvoicePreview.rpt", "SL/2026-27/000124", taxes("120000.00", "16800.00", "144000.00", "8640.00"),
       saleSetOffs},
      // The QUZR sector's invoice is printed without its bills adjusted.
      {"VY_SaleInvoicePreview_QUZR.rpt", "SL/2026-27/000124",
       taxes("120000.00", "16800.00", "144000.00", "8640.00"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const std::vector<std::string> shown = h.run(CaseOf(c.layout), c.number, "PREVIEW", /*executable=*/true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Joined(h.traceLines("Report fit: "), "\n"), "");
    const std::string page = CommandOutput("pdftotext -layout '" + shown[0] + "' - 2>/dev/null");
    const std::string text = h.textExport(CaseOf(c.layout), c.number, /*executable=*/true);
    for (const auto& [where, content] : {std::pair{"page", page}, std::pair{"text export", text}}) {
      EXPECT_EQ(EntriesOnTheirLines(content, c.taxes), "") << where << "\n" << content;
      EXPECT_EQ(EntriesOnTheirLines(content, c.setOffs), "") << where << "\n" << content;
    }
  }
}

// The words of an amount of nothing are left out: a self invoice for a reverse-charge voucher of
// one 900.00 freight line without a tax plan owes no tax, and prints its total tax payable 0.00
// with no words under it ("Rupees Only."); the emptiest self invoice of a purchase the same. A
// document of 10.00 keeps its words.
TEST(StockLayoutsFit, NoWordsArePrintedForAnAmountOfNothing) {
  FitHome h("emptiest.sql");
  h.db.exec(R"SQL(
INSERT INTO voucher(mno,mdate,autoinc,mop,narration) VALUES ('3','2026-12-28',3,'C','Freight of the December consignments');
INSERT INTO Voucherdetail(mno,pcode,acctype,dramount,cramount,mdate)
VALUES ('3',402,'Dr',900.00,0,'2026-12-28'),('3',501,'Cr',0,900.00,'2026-12-28');
INSERT INTO voucherrevchargedetail(sno,ProductPos,pno1,batchno,invtype,quantity,freequantity,purchaserate,total)
VALUES ('3',1,5,'','VHR',1,0,900.00,900.00);
)SQL");
  const struct Case {
    const char* layout;
    const char* number;
    std::vector<std::string> shows;  // in order on the page
    bool words;                      // "Rupees ... Only." printed
  } cases[] = {
      {"RevChargeVoucherPreview.rpt", "3", {"FREIGHT", "900.00", "Total tax payable under reverse charge 0.00"}, false},
      {"RevChargePurchasePreview.rpt", "2", {"FREIGHT", "10.00"}, false},
      {"PurchasePreview.rpt", "1", {"Rupees Ten Only."}, true},
      {"VoucherPreview.rpt", "1", {"Amount paid:", "Rupees Ten Only."}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const std::vector<std::string> shown = h.run(CaseOf(c.layout), c.number, "PREVIEW", /*executable=*/true);
    ASSERT_EQ(shown.size(), 1u);
    std::string page;
    for (const std::string& line : Split(CommandOutput("pdftotext -layout '" + shown[0] + "' - 2>/dev/null"), "\n"))
      page += Joined(Words(line), " ") + "\n";
    EXPECT_TRUE(InOrder(page, c.shows)) << page;
    EXPECT_EQ(page.find("Rupees") != std::string::npos, c.words) << page;
    EXPECT_EQ(page.find("Only.") != std::string::npos, c.words) << page;
  }
}

// Places of supply with their state codes and remarks with their caption: an interstate
// transfer-out to Karnataka (29), a purchase from Madhya Pradesh (23) and a transfer-in, each with
// its transport and remarks, and a size-wise sale to Karnataka, on the emptiest company (one line
// of 1 x 10.00 each).
constexpr const char* kPlacesOfSupply = R"SQL(
INSERT INTO transferout(invno,pcode,invdate,type,printcopy,gross,total,amount,postinginaccount,transport,remarks,PLACEOFSUPPLY,STATECODE)
VALUES ('3',101,'2026-12-28','TOUT',0,10.00,10.00,10.00,-1,'PATEL''S ROADWAYS','December stock','Karnataka','29');
INSERT INTO transferoutdetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,amount)
VALUES ('3',1,1,1,'',1,0,10.00,10.00);
INSERT INTO purchase(sno,pcode,sdate,Gross,invamt,total,TRANSPORT,REMARKS,PLACEOFSUPPLY,STATECODESUPPLY)
VALUES ('3',301,'2026-12-28',10.00,10.00,10.00,'PATEL''S ROADWAYS','December stock','MADHYA PRADESH','23');
INSERT INTO purchasedetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,total)
VALUES ('3',1,1,1,'',1,0,10.00,10.00);
INSERT INTO transferin(sno,pcode,sdate,Gross,invamt,total,postinginaccount,transport,REMARKS)
VALUES ('3',301,'2026-12-28',10.00,10.00,10.00,-1,'PATEL''S ROADWAYS','December stock');
INSERT INTO transferindetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,total)
VALUES ('3',1,1,1,'',1,0,10.00,10.00);
INSERT INTO sale(invno,pcode,invdate,type,total,prodwisediscount,prodwisetax,roundedoff,gross,PLACEOFSUPPLY,STATECODE)
VALUES ('3',101,'2026-12-28','SALE',10.00,0,0,0,10.00,'Karnataka','29');
INSERT INTO saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,amount,tax,netamount)
VALUES ('3',1,1,1,'',1,0,10.00,10.00,0,10.00);
)SQL";

TEST(StockLayoutsFit, EveryPlaceOfSupplyCarriesItsStateCode) {
  FitHome h("emptiest.sql");
  h.db.exec(kPlacesOfSupply);
  const struct Case {
    const char* layout;
    std::vector<std::string> phrases;  // each on a line of the page, in order
  } cases[] = {
      {"PurchasePreview.rpt",
       {"Place of supply: MADHYA PRADESH (23)", "Transport: PATEL'S ROADWAYS Remarks: December stock"}},
      {"TransferOutPreview.rpt",
       {"Transport: PATEL'S ROADWAYS Remarks: December stock", "Place of supply: Karnataka (29)"}},
      {"TransferOutPreview_QUZR.rpt", {"Place of Supply: Karnataka (29)"}},
      {"TransferInPreview.rpt", {"Transport: PATEL'S ROADWAYS Remarks: December stock"}},
      {"SizeSalePreview.rpt", {"Place of supply Karnataka (29)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const std::vector<std::string> shown = h.run(CaseOf(c.layout), "3", "PREVIEW", /*executable=*/true);
    ASSERT_EQ(shown.size(), 1u);
    std::string page;
    for (const std::string& line : Split(CommandOutput("pdftotext -layout '" + shown[0] + "' - 2>/dev/null"), "\n"))
      page += Joined(Words(line), " ") + "\n";
    EXPECT_TRUE(InOrder(page, c.phrases)) << page;
  }
}

// Columns a reader once took for one phrase (pdftotext set them on one line with a blank between)
// read apart at the fullest: the debit note's balance and the entry of its bill, the claim's
// amount and reason, the stock note's expiry and godown, the sale invoice's taxable value or tax
// and the rate beside it.
TEST(StockLayoutsFit, NeighbouringColumnsReadApart) {
  FitHome h("fullest.sql");
  const struct Case {
    const char* layout;
    std::vector<std::pair<std::string, std::string>> apart;  // never on one line, one blank between
  } cases[] = {
      {"DebitNotePreview.rpt", {{"Balance", "Entry No."}, {"1520434522.90", "PUR-PU/"}}},
      {"ClaimPreview.rpt", {{"Amount", "Reason"}, {"1230000000.00", "Bottles"}}},
      {"ShortagePreview.rpt", {{"Expiry", "Godown"}}},
      {"VY_SaleInvoicePreview.rpt", {{"34999965.00", "14.00"}, {"4899995.10", "14.00"}, {"1230000000.00", "14.00"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const std::vector<std::string> shown = h.run(CaseOf(c.layout), CaseOf(c.layout).fullest);
    ASSERT_EQ(shown.size(), 1u);
    const std::string text = CommandOutput("pdftotext '" + shown[0] + "' - 2>/dev/null");
    for (const auto& [left, right] : c.apart) {
      EXPECT_NE(text.find(left), std::string::npos) << left << "\n" << text;
      EXPECT_EQ(text.find(left + " " + right), std::string::npos) << left << " " << right << "\n" << text;
    }
  }
}

// The widest product name of 27 capitals the tests set: the nine widest capitals of the tables'
// font (W, M, O, Q, G, D, H, N and U in DejaVu Sans, 0.73 to 0.99 of an em), each three times, 0.8
// of an em a capital where a name of the alphabet's capitals averages 0.67. Twenty-seven W alone
// is no name: at the size-wise invoice's 6 points it would take a fifth of its 22 columns.
constexpr const char* kWidestName = "MWQOGDHNUMWQOGDHNUMWQOGDHNU";
// A name of 27 characters in words ("... 9W B22 COOL DAY"), of the same widest capitals: a column
// too narrow for it breaks it between its words, on lines of their own.
constexpr const char* kWidestWords = "MWQOGDHNU MWQOGDHNU MWQOGDH";

// The product column of every stock layout with lines of goods, and of the lists of goods in
// their subreports (the returns under a purchase, a transfer or a pack); the van loading sheets
// list a product on each line of their group header.
struct ProductColumn {
  const char* layout;
  const char* subreport;  // "" for the main report
  const char* object;
};
const ProductColumn kProductColumns[] = {
    {"VY_SaleInvoicePreview.rpt", "", "LProduct"},
    {"VY_SaleInvoicePreview_QUZR.rpt", "", "LProduct"},
    {"SizeSalePreview.rpt", "", "L2"},
    {"PurchasePreview.rpt", "", "LProduct"},
    {"PurchasePreview.rpt", "", "LProductC"},
    {"PurchasePreview.rpt", "returns", "RProduct"},
    {"TransferInPreview.rpt", "", "LProduct"},
    {"TransferInPreview.rpt", "", "LProductC"},
    {"TransferInPreview.rpt", "returns", "RProduct"},
    {"TransferOutPreview.rpt", "", "LProduct"},
    {"TransferOutPreview.rpt", "", "LProductC"},
    {"TransferOutPreview.rpt", "returns", "RProduct"},
    {"TransferOutPreview_QUZR.rpt", "", "LProduct"},
    {"CreditNotePreview.rpt", "", "LProduct"},
    {"CreditNotePreview.rpt", "", "LProductC"},
    {"DebitNotePreview.rpt", "", "LProduct"},
    {"DebitNotePreview.rpt", "", "LProductC"},
    {"QuotationPreview.rpt", "", "L2"},
    {"QuotationPreview.rpt", "", "L2C"},
    {"SaleOrderPreview.rpt", "", "L2"},
    {"CompanyOrderPreview.rpt", "", "L2"},
    {"ChallanPreview.rpt", "", "L2"},
    {"ChallanPreview.rpt", "", "L2C"},
    {"PackPreview.rpt", "", "L2"},
    {"PackPreview.rpt", "", "L2C"},
    {"PackPreview.rpt", "packreturns", "RProduct"},
    {"SamplePreview.rpt", "", "L2"},
    {"SamplePreview.rpt", "", "L2C"},
    {"ReplaceInPreview.rpt", "", "L2"},
    {"ReplaceInPreview.rpt", "", "L2C"},
    {"ReplaceOutPreview.rpt", "", "L2"},
    {"ReplaceOutPreview.rpt", "", "L2C"},
    {"ClaimPreview.rpt", "", "LProduct"},
    {"RevChargePurchasePreview.rpt", "", "LProduct"},
    {"RevChargePurchasePreview.rpt", "", "LProductC"},
    {"RevChargeVoucherPreview.rpt", "", "LProduct"},
    {"RevChargeVoucherPreview.rpt", "", "LProductC"},
    {"ShortagePreview.rpt", "", "LProduct"},
    {"SurplusPreview.rpt", "", "LProduct"},
    {"BreakagePreview.rpt", "", "LProduct"},
    {"HoldPreview.rpt", "", "LProduct"},
    {"ReleasePreview.rpt", "", "LProduct"},
    {"StockTransferPreview.rpt", "", "LProduct"},
    {"VanLoadPreview.rpt", "", "GProduct"},
    {"VanLoadQtyPreview.rpt", "", "GProduct"},
};

// Whether a field prints a product's name: the product table's, the loading list's, or a formula
// that starts with it (the name and its composition, the name and its description).
bool PrintsAProductName(const report::ReportObject& o) {
  return o.kind == report::ObjectKind::Field &&
         (o.source == "{product.pname}" || o.source == "{loading.pname}" || o.source.rfind("{@PRODUCT", 0) == 0);
}

// Every product column of the stock layouts holds the widest name of 27 capitals on one line, set
// in the column's own font by the engine's metrics; and every field of the layouts that prints a
// product's name is one of those columns.
TEST(StockLayoutsFit, EveryProductColumnHoldsANameOfTwentySevenCapitals) {
  std::set<std::string> listed;
  for (const ProductColumn& c : kProductColumns) {
    SCOPED_TRACE(std::string(c.layout) + " " + c.subreport + " " + c.object);
    listed.insert(std::string(c.layout) + "|" + c.subreport + "|" + c.object);
    const report::ReportPtr layout = report::Report::open(SourcePath(std::string("layouts/") + c.layout));
    report::Report& r = *c.subreport ? layout->openSubreport(c.subreport) : *layout;
    const report::ReportObject* column = r.findObject(c.object);
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(PrintsAProductName(*column)) << column->source;
    // A text wraps where it is wider than its box.
    EXPECT_LT(report::TextWidth(column->font, kWidestName), column->width)
        << "a box of " << column->width << " twips at " << column->font.size << " points";
  }
  for (const auto& e : std::filesystem::directory_iterator(SourcePath("layouts"))) {
    if (e.path().extension() != ".rpt") continue;
    const report::ReportPtr layout = report::Report::open(e.path().string());
    std::vector<std::pair<std::string, report::Report*>> reports = {{"", layout.get()}};
    for (const std::string& name : layout->subreportNames()) reports.emplace_back(name, &layout->openSubreport(name));
    for (const auto& [sub, r] : reports)
      for (const report::Section& s : r->sections())
        for (const report::ReportObject& o : s.objects)
          if (PrintsAProductName(o)) {
            EXPECT_TRUE(listed.count(e.path().filename().string() + "|" + sub + "|" + o.name))
                << e.path().filename() << " " << sub << " " << o.name << " prints a product's name: list its column";
          }
  }
}

// A line of goods whose product is named in 27 widest capitals prints the name whole on one line of
// the page (pdftotext), in every stock document of the emptiest company, and nothing runs together
// or is cut (the fit report).
TEST(StockLayoutsFit, AProductNameOfTwentySevenCapitalsPrintsOnOneLine) {
  FitHome h("emptiest.sql");
  h.db.exec(std::string("UPDATE product SET pname='") + kWidestWords + "';");
  std::set<std::string> printed;
  for (const ProductColumn& column : kProductColumns) {
    const FitCase& c = CaseOf(column.layout);
    if (*column.subreport || (c.mode != Mode::Windows && c.mode != Mode::Quzr) || !printed.insert(c.layout).second)
      continue;
    SCOPED_TRACE(c.layout);
    const std::vector<std::string> shown = h.run(c, c.emptiest);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Joined(h.traceLines("Report fit: "), "\n"), "");
    const std::string page = CommandOutput("pdftotext -layout '" + shown[0] + "' - 2>/dev/null");
    bool whole = false;
    for (const std::string& line : Split(page, "\n"))
      whole = whole || (" " + Joined(Words(line), " ") + " ").find(std::string(" ") + kWidestWords + " ") != std::string::npos;
    EXPECT_TRUE(whole) << page;
  }
  EXPECT_EQ(printed.size(), 26u);
}

// The tax plan "GST 28% CESS 12%" of the emptiest company: CGST and SGST 14 % each and a cess of
// 12 %, each of the taxable value, each to an account of its own.
constexpr const char* kCessPlan = R"SQL(
INSERT INTO party(pcode,pname,accounttype,dropening,cropening)
VALUES (201,'CGST PAYABLE',2,0,0),(202,'SGST PAYABLE',2,0,0),(204,'CESS PAYABLE',2,0,0);
INSERT INTO taxplanstructure(AccountNo,GSTTYPE,StructureName) VALUES (201,2,'CGST'),(202,0,'SGST'),(204,4,'CESS');
INSERT INTO taxplan(taxname,orderby,percent,account,taxplanaccount,taxonrate,taxonfree,calculateon,taxsur,afterbefore,printname)
VALUES ('GST 28% CESS 12%',1,14,201,201,1,0,2,0,1,'CGST 14%'),('GST 28% CESS 12%',2,14,202,202,1,0,2,0,1,'SGST 14%'),
       ('GST 28% CESS 12%',3,12,204,204,1,0,2,0,1,'CESS 12%');
)SQL";

// A size-wise invoice of one line under GST 28 % and a cess of 12 %, on the emptiest company:
// 10 x 100.00 = 1000.00 less 5 % (50.00) is 950.00 taxable; CGST and SGST 14 % of it are 133.00
// each, the cess 12 % of it 114.00; the line 950.00 + 133.00 + 133.00 + 114.00 = 1330.00.
const std::string kSizeWiseCess = std::string(kCessPlan) + R"SQL(
INSERT INTO sale(invno,pcode,invdate,type,printcopy,total,prodwisediscount,prodwisetax,taxes,roundedoff,gross)
VALUES ('4',101,'2026-12-28','SALE',0,1000.00,50.00,380.00,380.00,0,1330.00);
INSERT INTO saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,amount,discountper,discount,taxper,tax,netamount)
VALUES ('4',1,1,1,'',10,0,100.00,1000.00,5,50.00,'GST 28% CESS 12%',380.00,1330.00);
)SQL";

// The size-wise invoice shows a line's discount percent between its rate and its taxable value, so
// that quantity x rate less the discount is the taxable value on its face; the cess's rate stands
// beside its amount as each GST's does, and the line's total is captioned "Total".
TEST(StockLayoutsFit, TheSizeWiseInvoiceShowsTheDiscountAndTheCessRate) {
  FitHome h("emptiest.sql");
  h.db.exec(kSizeWiseCess);
  const std::vector<std::string> shown = h.run(CaseOf("SizeSalePreview.rpt"), "4");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(Joined(h.traceLines("Report fit: "), "\n"), "");
  const std::string page = CommandOutput("pdftotext -layout '" + shown[0] + "' - 2>/dev/null");
  for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
           {"Disc.", "CGST", "SGST", "IGST", "Cess"},
           {"Qty", "Free", "Rate", "%", "Taxable", "%", "Amount", "%", "Amount", "%", "Amount", "%", "Amount", "Total"},
           {"SOAP", "10", "100.00", "5.00", "950.00", "14.00", "133.00", "14.00", "133.00", "12.00", "114.00", "1330.00"},
           {"Total", "10", "950.00", "133.00", "133.00", "114.00", "1330.00"}})
    EXPECT_TRUE(SomeLineEndsWith(page, words)) << Joined(words, " ") << "\n" << page;
}

// One line of goods under GST 28 % and a cess of 12 % on every stock document with lines of goods,
// each numbered 5 on the emptiest company (the self invoices of a reverse-charge purchase and
// voucher 6, of freight): 3 x 41152263.00 = 123456789.00 taxable (no discount);
// CGST and SGST 14 % of it 17283950.46 each (123456789.00 x 14 / 100), GST 34567900.92; the cess
// 12 % of it 14814814.68; the line 123456789.00 + 34567900.92 + 14814814.68 = 172839504.60, the
// document's tax 34567900.92 + 14814814.68 = 49382715.60 and its amount 172839504.60.
const std::string kCessLines = std::string(kCessPlan) + R"SQL(
INSERT INTO sale(invno,pcode,invdate,type,printcopy,total,prodwisediscount,prodwisetax,taxes,roundedoff,gross)
VALUES ('5',101,'2026-12-28','SALE',0,123456789.00,0,49382715.60,49382715.60,0,172839504.60);
INSERT INTO saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,amount,taxper,tax,netamount)
VALUES ('5',1,1,1,'',3,0,41152263.00,123456789.00,'GST 28% CESS 12%',49382715.60,172839504.60);
INSERT INTO transferout(invno,pcode,invdate,type,printcopy,gross,total,amount,prodwisediscount,prodwisetax,taxes,roundedoff,postinginaccount)
VALUES ('5',101,'2026-12-28','TOUT',0,172839504.60,123456789.00,123456789.00,0,49382715.60,49382715.60,0,-1);
INSERT INTO transferoutdetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,amount,taxper)
VALUES ('5',1,1,1,'',3,0,41152263.00,123456789.00,'GST 28% CESS 12%');
INSERT INTO pack(invno,pcode,invdate,type,printcopy,total,prodwisediscount,prodwisetax,roundedoff,gross)
VALUES ('5',101,'2026-12-28','PACK',0,123456789.00,0,49382715.60,0,172839504.60);
INSERT INTO packdetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,amount,taxper)
VALUES ('5',1,1,1,'',3,0,41152263.00,123456789.00,'GST 28% CESS 12%');
INSERT INTO orderin(sno,pcode,date,total,otheradj,gross) VALUES (5,101,'2026-12-28',123456789.00,0,172839504.60);
INSERT INTO orderindetail(sno,autoinc,productPos,pno1,batchno,quantity,free,rate,amount,taxper)
VALUES (5,1,1,1,'',3,0,41152263.00,123456789.00,'GST 28% CESS 12%');
INSERT INTO Sample(invno,pcode,invdate,total,prodwisediscount,prodwisetax,roundedoff,gross)
VALUES ('5',101,'2026-12-28',123456789.00,0,49382715.60,0,172839504.60);
INSERT INTO sampledetail(invno,RecPos,productPos,pno1,batchno,quantity,freequantity,rate,amount,taxper)
VALUES ('5',1,1,1,'',3,0,41152263.00,123456789.00,'GST 28% CESS 12%');
INSERT INTO challan(sno,pcode,sdate,TOTAL,PRODDIS,PRODTAX,ROUNDEDOFF,INVAMT) VALUES ('5',301,'2026-12-28',123456789.00,0,49382715.60,0,172839504.60);
INSERT INTO challandetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,total,taxper)
VALUES ('5',1,1,1,'',3,0,41152263.00,123456789.00,'GST 28% CESS 12%');
INSERT INTO companyorder(sno,pcode,date,total,otheradj,gross) VALUES (5,301,'2026-12-28',123456789.00,0,172839504.60);
INSERT INTO companyorderdetail(sno,AutoInc,productPos,pno1,batchno,quantity,free,rate,amount,taxper)
VALUES (5,1,1,1,'',3,0,41152263.00,123456789.00,'GST 28% CESS 12%');
INSERT INTO replacein(creditno,pcode,creditdate,amount,lessdiscount,TOTALTAX,roundedoff,GROSS)
VALUES (5,101,'2026-12-28',123456789.00,0,49382715.60,0,172839504.60);
INSERT INTO replaceindetail(creditno,AutoInc,productPos,pno1,batchno,quantity,quantityfree,rate1,amount,taxtype)
VALUES (5,1,1,1,'',3,0,41152263.00,123456789.00,'GST 28% CESS 12%');
INSERT INTO replaceout(invno,pcode,invdate,total,prodwisediscount,prodwisetax,roundedoff,gross)
VALUES (5,101,'2026-12-28',123456789.00,0,49382715.60,0,172839504.60);
INSERT INTO replaceoutdetail(invno,AutoInc,productPos,pno1,batchno,quantity,freequantity,rate,amount,taxper)
VALUES (5,1,1,1,'',3,0,41152263.00,123456789.00,'GST 28% CESS 12%');
INSERT INTO quotation(invno,pcode,invdate,total,prodwisediscount,prodwisetax,roundedoff,gross)
VALUES ('5',101,'2026-12-28',123456789.00,0,49382715.60,0,172839504.60);
INSERT INTO Quotationdetail(invno,AutoInc,productPos,pno1,batchno,quantity,freequantity,rate,amount,taxper)
VALUES ('5',1,1,1,'',3,0,41152263.00,123456789.00,'GST 28% CESS 12%');
INSERT INTO purchase(sno,pcode,sdate,Gross,invamt,total,PRODTAX) VALUES ('5',301,'2026-12-28',172839504.60,172839504.60,123456789.00,49382715.60);
INSERT INTO purchasedetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,total,taxper)
VALUES ('5',1,1,1,'',3,0,41152263.00,123456789.00,'GST 28% CESS 12%');
INSERT INTO transferin(sno,pcode,sdate,Gross,invamt,total,PRODTAX,postinginaccount)
VALUES ('5',301,'2026-12-28',172839504.60,172839504.60,123456789.00,49382715.60,-1);
INSERT INTO transferindetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,purchaserate,total,taxper)
VALUES ('5',1,1,1,'',3,0,41152263.00,123456789.00,'GST 28% CESS 12%');
INSERT INTO credit(creditno,pcode,creditdate,Gross,amount,lessdiscount,TOTALTAX,postinginaccount)
VALUES ('5',101,'2026-12-28',172839504.60,123456789.00,0,49382715.60,-1);
INSERT INTO creditdetail(creditno,AutoInc,productPos,pno1,batchno,quantity,quantityfree,rate1,amount,taxtype)
VALUES ('5',1,1,1,'',3,0,41152263.00,123456789.00,'GST 28% CESS 12%');
INSERT INTO debit(Creditno,pcode,creditdate,Gross,amount,lessdiscount,TOTALTAX,postinginaccount)
VALUES ('5',301,'2026-12-28',172839504.60,123456789.00,0,49382715.60,-1);
INSERT INTO debitdetail(creditno,AutoInc,productPos,pno1,batchno,quantity,quantityfree,rate1,amount,taxtype)
VALUES ('5',1,1,1,'',3,0,41152263.00,123456789.00,'GST 28% CESS 12%');
INSERT INTO purchase(sno,pcode,sdate,Gross,invamt,total) VALUES ('6',402,'2026-12-28',123456789.00,123456789.00,123456789.00);
INSERT INTO purrevchargedetail(sno,ProductPos,pno1,batchno,invtype,quantity,freequantity,purchaserate,total,Taxplan)
VALUES ('6',1,5,'','PUR',3,0,41152263.00,123456789.00,'GST 28% CESS 12%');
INSERT INTO voucher(mno,mdate,autoinc,mop) VALUES ('6','2026-12-28',6,'C');
INSERT INTO Voucherdetail(mno,pcode,acctype,dramount,cramount,mdate)
VALUES ('6',402,'Dr',123456789.00,0,'2026-12-28'),('6',501,'Cr',0,123456789.00,'2026-12-28');
INSERT INTO voucherrevchargedetail(sno,ProductPos,pno1,batchno,invtype,quantity,freequantity,purchaserate,total,taxplan)
VALUES ('6',1,5,'','VHR',3,0,41152263.00,123456789.00,'GST 28% CESS 12%');
)SQL";

// The line's tax figures and its total, and the totals row's figures: a layout with a column per
// tax (the IGST's total 0.00 where the layout prints it), or with one tax column.
using WordList = std::vector<std::string>;
const WordList kEachTaxLine = {"14.00", "17283950.46", "14.00", "17283950.46", "12.00", "14814814.68", "172839504.60"};
const WordList kEachTaxTotal = {"123456789.00", "17283950.46", "17283950.46", "14814814.68", "172839504.60"};
const WordList kEveryTaxTotal = {"123456789.00", "17283950.46", "17283950.46", "0.00", "14814814.68", "172839504.60"};
const WordList kOneTaxLine = {"123456789.00", "28.00", "34567900.92", "12.00", "14814814.68", "172839504.60"};
const WordList kOneTaxTotal = {"123456789.00", "34567900.92", "14814814.68", "172839504.60"};
const WordList kOrderLine = {"123456789.00", "34567900.92", "12.00", "14814814.68", "172839504.60"};
const WordList kReverseChargeLine = {"123456789.00", "123456789.00", "14.00", "17283950.46", "14.00", "17283950.46",
                                     "12.00", "14814814.68"};
const WordList kReverseChargeTotal = {"Total", "123456789.00", "123456789.00", "17283950.46", "17283950.46", "0.00",
                                      "14814814.68"};
const std::vector<WordList> kReverseChargeTax = {{"Total", "tax", "payable", "under", "reverse", "charge", "49382715.60"}};
// The summary's rows, in order: the GST without the cess and the cess; or the lines without their
// cess, the cess and the document's amount.
const std::vector<WordList> kGstAndCess = {{"GST", "34567900.92"}, {"Cess", "14814814.68"}};
std::vector<WordList> LinesAndCess(const std::string& amount) {
  return {{"Taxable", "value", "and", "GST", "158024689.92"}, {"Cess", "14814814.68"}, {amount, "amount", "172839504.60"}};
}

// Whether a line of the page ends with the name "Cess" and a figure: a summary's row of the cess.
bool HasACessRow(const std::string& page) {
  for (const std::string& line : Split(page, "\n")) {
    const WordList w = Words(line);
    if (w.size() >= 2 && w[w.size() - 2] == "Cess" && TryCDbl(Value(w.back()))) return true;
  }
  return false;
}

// Every stock layout whose lines carry GST shows a line's cess in a column of its own, with its
// rate, counts it in the line's total and in the totals row, and names it on a row of its own in
// the summary, never as "Other adjustments"; the document without cess has no such row. (Before,
// the purchase's lines added up to 158024689.92 and "Other adjustments 14814814.68" made up the
// bill; the pack's GST of 49382715.60 held the cess.)
TEST(StockLayoutsFit, TheCessOfALineIsShownAsCess) {
  FitHome h("emptiest.sql");
  h.db.exec(kCessLines);
  const struct Case {
    const char* layout;
    WordList line, total;
    std::vector<WordList> summary;
    const char* number = "5";
  } cases[] = {
      {"VY_SaleInvoicePreview.rpt", kEachTaxLine, kEachTaxTotal, kGstAndCess},
      {"VY_SaleInvoicePreview_QUZR.rpt", kEachTaxLine, kEachTaxTotal, kGstAndCess},
      {"TransferOutPreview_QUZR.rpt", kEachTaxLine, kEachTaxTotal, kGstAndCess},
      {"SizeSalePreview.rpt", kEachTaxLine, kEachTaxTotal, kGstAndCess},
      {"PurchasePreview.rpt", kEachTaxLine, kEveryTaxTotal, LinesAndCess("Bill")},
      {"TransferInPreview.rpt", kEachTaxLine, kEveryTaxTotal, LinesAndCess("Bill")},
      {"TransferOutPreview.rpt", kEachTaxLine, kEveryTaxTotal, LinesAndCess("Transfer")},
      {"CreditNotePreview.rpt", kEachTaxLine, kEveryTaxTotal, LinesAndCess("Credit")},
      {"DebitNotePreview.rpt", kEachTaxLine, kEveryTaxTotal, LinesAndCess("Debit")},
      {"PackPreview.rpt", kOneTaxLine, kOneTaxTotal, kGstAndCess},
      {"QuotationPreview.rpt", kOneTaxLine, kOneTaxTotal, kGstAndCess},
      {"SamplePreview.rpt", kOneTaxLine, kOneTaxTotal, kGstAndCess},
      {"ChallanPreview.rpt", kOneTaxLine, kOneTaxTotal, kGstAndCess},
      {"ReplaceInPreview.rpt", kOneTaxLine, kOneTaxTotal, kGstAndCess},
      {"ReplaceOutPreview.rpt", kOneTaxLine, kOneTaxTotal, kGstAndCess},
      {"SaleOrderPreview.rpt", kOrderLine, kOneTaxTotal, kGstAndCess},
      {"CompanyOrderPreview.rpt", kOrderLine, kOneTaxTotal, kGstAndCess},
      // The self invoices (numbered 6) have no line total: the tax payable holds the cess.
      {"RevChargePurchasePreview.rpt", kReverseChargeLine, kReverseChargeTotal, kReverseChargeTax, "6"},
      {"RevChargeVoucherPreview.rpt", kReverseChargeLine, kReverseChargeTotal, kReverseChargeTax, "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const std::vector<std::string> shown = h.run(CaseOf(c.layout), c.number);
    ASSERT_EQ(shown.size(), 1u);
    Keep(shown[0], std::string("cess-") + c.layout + ".pdf");
    EXPECT_EQ(Joined(h.traceLines("Report fit: "), "\n"), "");
    const std::string page = CommandOutput("pdftotext -layout '" + shown[0] + "' - 2>/dev/null");
    EXPECT_TRUE(SomeLineEndsWith(page, c.line)) << Joined(c.line, " ") << "\n" << page;
    EXPECT_TRUE(SomeLineEndsWith(page, c.total)) << Joined(c.total, " ") << "\n" << page;
    std::string squeezed;
    for (const std::string& line : Split(page, "\n")) squeezed += Joined(Words(line), " ") + "\n";
    std::vector<std::string> rows;
    for (const WordList& w : c.summary) {
      EXPECT_TRUE(SomeLineEndsWith(page, w)) << Joined(w, " ") << "\n" << page;
      rows.push_back(Joined(w, " ") + "\n");
    }
    EXPECT_TRUE(InOrder(squeezed, rows)) << page;
    // Nothing is left over as an adjustment (the orders keep their row of 0.00).
    for (const std::string& line : Split(squeezed, "\n")) {
      if (line.find("Other adjustment") == std::string::npos) continue;
      EXPECT_EQ(Words(line).back(), "0.00") << page;
    }
    const std::vector<std::string> plain = h.run(CaseOf(c.layout), CaseOf(c.layout).emptiest);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_FALSE(HasACessRow(CommandOutput("pdftotext -layout '" + plain[0] + "' - 2>/dev/null")));
  }
}

// The names of a layout's objects that stand in its head and foot: the main report's page footer
// and its page headers that print on every page (the document's head), as opposed to the column
// headings that print over the lines only (`with-bands`).
std::set<std::string> HeadAndFootNames(const std::string& layout) {
  const report::ReportPtr r = report::Report::open(SourcePath("layouts/" + layout));
  std::set<std::string> out;
  for (const report::Section& s : r->sections())
    if (s.kind == report::SectionKind::PageFooter || (s.kind == report::SectionKind::PageHeader && s.withBands.empty()))
      for (const report::ReportObject& o : s.objects) out.insert(o.name);
  return out;
}

// Two boxes stand on one line when they share at least half the height of the lower one.
bool OnOneLine(const report::PlacedItem& a, const report::PlacedItem& b) {
  const long shared = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return shared > 0 && 2 * shared >= std::min(a.h, b.h);
}

// Neighbouring columns of a laid-out document whose boxes stand closer than 4 points (80 twips) on
// one line: every text of the body (the lines, their headings and totals, the summaries, the
// listings of blocks and subreports), the document's head and foot left aside.
std::vector<std::string> ColumnsTooClose(const report::Document& doc, const std::set<std::string>& headAndFoot) {
  std::vector<std::string> out;
  for (int p = 0; p < doc.pageCount(); ++p) {
    std::vector<const report::PlacedItem*> texts;
    for (const report::PlacedItem& it : doc.page(p).items)
      if (it.kind == report::PlacedItem::Kind::Text && !Trim(it.text).empty() && it.font.size > 0 &&
          it.band != static_cast<int>(report::SectionKind::PageFooter) && !headAndFoot.count(it.name))
        texts.push_back(&it);
    for (size_t i = 0; i < texts.size(); ++i)
      for (size_t j = i + 1; j < texts.size(); ++j) {
        const report::PlacedItem &a = *texts[i], &b = *texts[j];
        if (!OnOneLine(a, b)) continue;
        const long gap = std::max(a.x, b.x) - std::min(a.x + a.w, b.x + b.w);
        if (gap < report::kFitGap)
          out.push_back("page " + std::to_string(p + 1) + ": " + a.name + " \"" + a.text + "\" and " + b.name +
                        " \"" + b.text + "\" stand " + std::to_string(gap) + " twips apart");
      }
  }
  return out;
}

// The least size a figure is set in on a stock layout: below it a reader takes a 3 for an 8.
constexpr double kLeastFigureSize = 5;

// The figures of a laid-out document set below the least size.
std::vector<std::string> FiguresTooSmall(const report::Document& doc) {
  std::vector<std::string> out;
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const report::PlacedItem& it : doc.page(p).items)
      if (it.kind == report::PlacedItem::Kind::Text && it.value.isNumber() && !it.text.empty() && it.font.size > 0 &&
          it.font.size < kLeastFigureSize)
        out.push_back("page " + std::to_string(p + 1) + ": " + it.name + " \"" + it.text + "\" is set in " +
                      CStr(Value(it.font.size)) + " points (box " + std::to_string(it.w) + " twips)");
  return out;
}



// The fullest company whose lines under GST 28 % carry a cess of 12 % as well, so that every layout
// prints its cess columns at the fullest figures: line 1 (34999965.00 taxable) a cess of
// 4199995.80, line 2 (1230000000.00) 147600000.00, the lines 1619199955.20 + 151799995.80 =
// 1770999951.00 together.
constexpr const char* kFullestCess = R"SQL(
INSERT INTO party(pcode,pname,printname,accounttype,dropening,cropening)
VALUES (204,'COMPENSATION CESS ON GOODS PAYABLE','CESS PAYABLE',2,0,0);
INSERT INTO taxplanstructure(AccountNo,GSTTYPE,StructureName) VALUES (204,4,'CESS');
INSERT INTO taxplan(taxname,orderby,percent,account,taxplanaccount,taxonrate,taxonfree,calculateon,taxsur,afterbefore,printname)
VALUES ('GST 28%',3,12,204,204,1,0,2,0,1,'CESS 12%');
)SQL";

// The companies the rules of the columns are checked on: every document at its fullest, at its
// emptiest, and at its fullest with a cess.
struct Company {
  const char* script;
  const char* more;  // statements run after the script
  bool fullest;
};
const Company kFullest{"fullest.sql", "", true};
const Company kEmptiest{"emptiest.sql", "", false};
const Company kFullestWithCess{"fullest.sql", kFullestCess, true};

// Runs `check` on the document of every stock layout laid out on each company; the problems it
// finds, one a line.
void CheckEveryDocument(const std::vector<Company>& companies,
                        const std::function<std::vector<std::string>(const FitCase&, const report::Document&)>& check) {
  for (const Company& company : companies) {
    FitHome h(company.script);
    if (*company.more) h.db.exec(company.more);
    for (const FitCase& c : Cases()) {
      SCOPED_TRACE(std::string(c.layout) + " on " + company.script + (*company.more ? " with a cess" : ""));
      const auto doc = h.laidOut(c, company.fullest ? c.fullest : c.emptiest);
      ASSERT_TRUE(doc);
      EXPECT_EQ(Joined(check(c, *doc), "\n"), "");
    }
  }
}

// Neighbouring columns keep 4 points between their boxes, not only between their inks: a figure
// may fill its box to the edge, so two boxes closer than that let two figures read as one (the
// stock transfer's quantity and free totals stood 3 points apart, its HSN and batch as well; the
// purchase's returned goods had their rate and amount box to box).
TEST(StockLayoutsFit, NeighbouringColumnsKeepFourPointsBetweenTheirBoxes) {
  CheckEveryDocument({kFullest, kEmptiest, kFullestWithCess}, [](const FitCase& c, const report::Document& doc) {
    return ColumnsTooClose(doc, HeadAndFootNames(c.layout));
  });
}

// No figure of a stock layout is set below 5 points at the fullest figures, with and without a
// cess: every column has the room its fullest figures need at that size (the size-wise invoice's
// totals stood at 4.2 points, the purchase's taxable total at 4.9).
TEST(StockLayoutsFit, NoFigureIsSetBelowFivePoints) {
  CheckEveryDocument({kFullest, kFullestWithCess}, [](const FitCase&, const report::Document& doc) {
    return FiguresTooSmall(doc);
  });
}

// A size-wise invoice of a trader's largest figures on the emptiest company: 30 lines, each of
// 781249 (sizes 260416, 260416 and 260417) and 99999 free at 10.00: 7812490.00 taxable, CGST and
// SGST 14 % of it 1093748.60 each, the line 9999987.20. Totals: quantity 30 x 781249 = 23437470,
// free 30 x 99999 = 2999970, taxable 30 x 7812490.00 = 234374700.00, CGST and SGST 30 x 1093748.60
// = 32812458.00 each, the lines 30 x 9999987.20 = 299999616.00 (GST 65624916.00).
std::string TradersLargestSizeWiseInvoice() {
  std::string sql = R"SQL(
INSERT INTO party(pcode,pname,accounttype,dropening,cropening) VALUES (201,'CGST PAYABLE',2,0,0),(202,'SGST PAYABLE',2,0,0);
INSERT INTO taxplanstructure(AccountNo,GSTTYPE,StructureName) VALUES (201,2,'CGST'),(202,0,'SGST');
INSERT INTO taxplan(taxname,orderby,percent,account,taxplanaccount,taxonrate,taxonfree,calculateon,taxsur,afterbefore,printname)
VALUES ('GST 28%',1,14,201,201,1,0,2,0,1,'CGST 14%'),('GST 28%',2,14,202,202,1,0,2,0,1,'SGST 14%');
INSERT INTO sale(invno,pcode,invdate,type,printcopy,total,prodwisediscount,prodwisetax,taxes,roundedoff,gross)
VALUES ('SZ30',101,'2026-12-28','SALE',0,234374700.00,0,65624916.00,65624916.00,0,299999616.00);
)SQL";
  for (int line = 1; line <= 30; ++line) {
    const std::string n = std::to_string(line);
    sql += "INSERT INTO saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,amount,taxper,tax,"
           "netamount) VALUES ('SZ30'," + n + "," + n + ",1,'',781249,99999,10.00,7812490.00,'GST 28%',2187497.20,"
           "9999987.20);\n"
           "INSERT INTO Sizedata(recordof,rno,Pno1,Batchno,Autono,RecPos,s1,s2,s3) VALUES ('SALE','SZ30',1,''," + n +
           ",0,260416,260416,260417);\n";
  }
  return sql;
}

// The size-wise invoice of a trader's largest figures sets every figure at 5 points at least
// (its quantity and free totals once stood at 4.1 and 3.9 points, its amounts at 4.5) and keeps
// its columns apart.
TEST(StockLayoutsFit, TheSizeWiseInvoiceOfATradersLargestFiguresKeepsItsFiguresLegible) {
  FitHome h("emptiest.sql");
  h.db.exec(TradersLargestSizeWiseInvoice());
  const FitCase& c = CaseOf("SizeSalePreview.rpt");
  const auto doc = h.laidOut(c, "SZ30");
  ASSERT_TRUE(doc);
  EXPECT_EQ(Joined(FiguresTooSmall(*doc), "\n"), "");
  EXPECT_EQ(Joined(ColumnsTooClose(*doc, HeadAndFootNames(c.layout)), "\n"), "");
  const std::vector<std::string> shown = h.run(c, "SZ30");
  ASSERT_FALSE(shown.empty());
  Keep(shown.back(), "largest-SizeSalePreview.pdf");
  EXPECT_EQ(Joined(h.traceLines("Report fit: "), "\n"), "");
  std::string page;
  for (const std::string& pdf : shown) page += CommandOutput("pdftotext -layout '" + pdf + "' - 2>/dev/null");
  EXPECT_TRUE(SomeLineEndsWith(page, {"1", "SOAP", "260416", "260416", "260417", "781249", "99999", "10.00",
                                      "7812490.00", "14.00", "1093748.60", "14.00", "1093748.60", "9999987.20"}))
      << page;
  EXPECT_TRUE(SomeLineEndsWith(page, {"Total", "23437470", "2999970", "234374700.00", "32812458.00", "32812458.00",
                                      "299999616.00"}))
      << page;
  EXPECT_TRUE(SomeLineEndsWith(page, {"Net", "amount", "299999616.00"})) << page;
}

using report::PlacedItem;

// The longest values a line of goods carries, in every table that holds them: a batch of 23
// characters or of 15 of the widest capitals, a pack in words, an HSN code of 8 digits and an
// expiry date; fullest.sql's quantities stay (the QUZR quantity "999999 (99999S+99999T)", the
// sizes of the size-wise invoice).
const char* const kBatchTables[] = {
    "saledetail", "salesreturndetail", "saleDetailVariety", "transferoutdetail", "toutreturndetail",
    "OutDetailVariety", "packdetail", "Packreturndetail", "orderindetail", "sampledetail", "challandetail",
    "companyorderdetail", "replaceindetail", "replaceoutdetail", "Quotationdetail", "purchasedetail",
    "PurReturnDetail", "purchaseDetailVariety", "purrevchargedetail", "voucherrevchargedetail", "transferindetail",
    "TinReturnDetail", "InDetailVariety", "creditdetail", "debitdetail", "Breakagedetail", "Claimdetail",
    "Holddetail", "Releasedetail", "Shortagedetail", "Surplusdetail", "StockTransfer", "stock", "Sizedata"};
const char* const kExpiryTables[] = {"saledetail", "salesreturndetail", "toutreturndetail", "Packreturndetail",
                                     "replaceindetail", "PurReturnDetail", "TinReturnDetail", "creditdetail",
                                     "debitdetail", "Claimdetail", "stock"};
constexpr const char* kLongestPack = "STRIP OF 10 TABLETS X 10";

std::string LongestValuesSql(const std::string& batch) {
  std::string sql;
  for (const char* table : kBatchTables) sql += "UPDATE " + std::string(table) + " SET batchno='" + batch + "';\n";
  for (const char* table : kExpiryTables) sql += "UPDATE " + std::string(table) + " SET expdate='2028-12-28';\n";
  return sql + "UPDATE product SET packing='" + kLongestPack + "', prodpack='30049099';\n";
}

// A text as its value stands: without the soft breaks (U+2028) where the page breaks it onto
// further lines of its box.
std::string Whole(const std::string& text) { return Replace(text, "\u2028", ""); }

// Two boxes that share more than a twip each way.
bool BoxesOverlap(const PlacedItem& a, const PlacedItem& b) {
  return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) > 1 && std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) > 1;
}

// A text without its blanks and line breaks: what of it reads back from a page, its lines joined.
std::string Unbroken(const std::string& text) {
  std::string out;
  for (char c : Whole(text))
    if (c != ' ' && c != '\n') out += c;
  return out;
}

// On every stock document with lines, at the longest values: the texts of the lines keep their
// boxes apart from every other text's, and each reads whole in the PDF's text, its lines joined.
// (Before, a batch of 23 characters was set in 5 points and its box widened over the quantity
// beside it; so was one of 15 "W"; the pack ran over the batch.)
TEST(StockLayoutsFit, TheLongestValuesOfTheLinesStayInTheirColumns) {
  for (const std::string batch : {"B2026/11/ABCDEF-0012345", "WWWWWWWWWWWWWWW"}) {
    FitHome h("fullest.sql");
    h.db.exec(LongestValuesSql(batch));
    for (const FitCase& c : Cases()) {
      if (c.mode != Mode::Windows && c.mode != Mode::Quzr) continue;
      SCOPED_TRACE(std::string(c.layout) + " with the batch " + batch);
      const auto doc = h.laidOut(c, c.fullest);
      ASSERT_NE(doc, nullptr);
      const std::vector<std::string> shown = h.run(c, c.fullest);
      ASSERT_EQ(shown.size(), 1u);
      Keep(shown[0], "longest-" + std::string(c.layout) + ".pdf");
      const std::string read = Unbroken(CommandOutput("pdftotext -raw '" + shown[0] + "' - 2>/dev/null"));
      std::vector<std::string> problems;
      for (const report::Page& page : doc->pages()) {
        std::vector<const PlacedItem*> texts;
        for (const PlacedItem& it : page.items)
          if (it.kind == PlacedItem::Kind::Text && !it.text.empty() && it.font.size > 0) texts.push_back(&it);
        for (size_t i = 0; i < texts.size(); ++i) {
          const PlacedItem& a = *texts[i];
          const bool line = a.band == static_cast<int>(report::SectionKind::Details);
          if (line && read.find(Unbroken(a.text)) == std::string::npos)
            problems.push_back(a.name + " \"" + Whole(a.text) + "\" does not read whole");
          for (size_t j = i + 1; j < texts.size(); ++j) {
            const PlacedItem& b = *texts[j];
            if ((line || b.band == static_cast<int>(report::SectionKind::Details)) && BoxesOverlap(a, b))
              problems.push_back(a.name + " \"" + Whole(a.text) + "\" and " + b.name + " \"" +
                                 Whole(b.text) + "\" overlap");
          }
        }
      }
      EXPECT_EQ(Joined(problems, "\n"), "");
    }
  }
}

// The rows of the summary under the lines stand at one pitch, the cess's too: on each stock
// layout that has one, the document of one line with a cess (numbered 5) shows "Cess" a row below
// the GST (or the lines' taxable value and GST) and the next row a row below it, a row being the
// distance the layout sets between its summary's rows (the top of "Goods total" to that of "Less
// discount", or of the lines' total to that of the rounding). (Before, the cess was the second
// line of the GST's text: 9.3 points under it, the rounding 9.3 points under the cess, while the
// other rows stood 12.5 to 13 points apart; on the purchase and the notes the rounding's empty
// row stood between the cess and the amount.)
TEST(StockLayoutsFit, TheCessStandsInTheSummaryAtThePitchOfItsRows) {
  FitHome h("emptiest.sql");
  h.db.exec(kCessLines);
  // The distances between the rows as the layout sets them (the transfers set the amount 260
  // twips under the row above it, their other rows 270 apart).
  const struct Case {
    const char* layout;
    long pitch;
    const char* above;
    const char* below;
    long pitchBelow = 0;  // when the next row stands at another distance
  } cases[] = {
      {"VY_SaleInvoicePreview.rpt", 250, "GST", "Rounding"},
      {"VY_SaleInvoicePreview_QUZR.rpt", 250, "GST", "Rounding"},
      {"TransferOutPreview_QUZR.rpt", 250, "GST", "Rounding"},
      {"SizeSalePreview.rpt", 260, "GST", "Rounding"},
      {"PackPreview.rpt", 260, "GST", "Rounding"},
      {"QuotationPreview.rpt", 260, "GST", "Rounding"},
      {"SamplePreview.rpt", 260, "GST", "Rounding"},
      {"ChallanPreview.rpt", 260, "GST", "Rounding"},
      {"ReplaceInPreview.rpt", 260, "GST", "Rounding"},
      {"ReplaceOutPreview.rpt", 260, "GST", "Rounding"},
      {"SaleOrderPreview.rpt", 260, "GST", "Other adjustment"},
      {"CompanyOrderPreview.rpt", 260, "GST", "Other adjustment"},
      {"PurchasePreview.rpt", 270, "Taxable value and GST", "Bill amount"},
      {"TransferInPreview.rpt", 270, "Taxable value and GST", "Bill amount", 260},
      {"TransferOutPreview.rpt", 270, "Taxable value and GST", "Transfer amount", 260},
      {"CreditNotePreview.rpt", 270, "Taxable value and GST", "Credit amount"},
      {"DebitNotePreview.rpt", 270, "Taxable value and GST", "Debit amount"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const auto doc = h.laidOut(CaseOf(c.layout), "5");
    ASSERT_NE(doc, nullptr);
    const PlacedItem* cess = nullptr;
    int page = 0;
    for (int p = 0; p < doc->pageCount() && !cess; ++p)
      for (const PlacedItem& it : doc->page(p).items)
        if (it.kind == PlacedItem::Kind::Text && Whole(it.text) == "Cess" &&
            it.band != static_cast<int>(report::SectionKind::PageHeader)) {
          cess = &it;
          page = p;
        }
    ASSERT_NE(cess, nullptr) << "no summary row of the cess";
    // The summary's captions in the cess's column, top to bottom.
    std::vector<const PlacedItem*> column;
    for (const PlacedItem& it : doc->page(page).items)
      if (it.kind == PlacedItem::Kind::Text && !it.text.empty() && it.x == cess->x) column.push_back(&it);
    std::sort(column.begin(), column.end(), [](const PlacedItem* a, const PlacedItem* b) { return a->y < b->y; });
    const auto at = std::find(column.begin(), column.end(), cess);
    ASSERT_TRUE(at != column.begin() && at + 1 != column.end());
    EXPECT_EQ(Whole((*(at - 1))->text), c.above);
    EXPECT_EQ(Whole((*(at + 1))->text), c.below);
    EXPECT_EQ(cess->y - (*(at - 1))->y, c.pitch);
    EXPECT_EQ((*(at + 1))->y - cess->y, c.pitchBelow ? c.pitchBelow : c.pitch);
  }
}

TEST(StockLayoutsFit, EveryLayoutOfTheFolderHasACase) {
  std::set<std::string> known;
  for (const FitCase& c : Cases()) known.insert(c.layout);
  int layouts = 0;
  for (const auto& e : std::filesystem::directory_iterator(SourcePath("layouts"))) {
    if (e.path().extension() != ".rpt") continue;
    ++layouts;
    EXPECT_TRUE(known.count(e.path().filename().string()))
        << e.path().filename() << " has no case in the fit test: give it its job and documents";
  }
  EXPECT_EQ(static_cast<size_t>(layouts), known.size());
}

TEST(StockLayoutsFit, EveryLayoutAtItsFullest) { CheckEveryLayout("fullest.sql", true); }

TEST(StockLayoutsFit, EveryLayoutAtItsEmptiest) { CheckEveryLayout("emptiest.sql", false); }

}  // namespace stock_layouts_fit_test
}  // namespace qz::test
