// The output step and the report helpers, driven with a recording stand-in of the report engine
// and of the desktop: what is printed or exported under which name, what is opened, what the
// callers get back.
#include "app/output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "desktop/desktop.h"
#include "support/fixture.h"

namespace qz::test {
namespace output_test {

using app::Job;

// Records what the output step asks of a report; exports write a small file unless told to fail.
struct RecordingReport {
  // The tests read n and t directly to check what a helper wrote back through setText.
  struct Formula {
    std::string n, t;
    const std::string& name() const { return n; }
    const std::string& text() const { return t; }
    void setText(std::string s) { t = std::move(s); }
  };

  // The export options are shared by every export; exportReport snapshots them into exports on
  // each call, so a setting the output step does not reset carries into the next snapshot.
  report::ExportOptions options;
  std::vector<std::string> calls;
  std::vector<report::ExportOptions> exports;
  // The throw comes after the call and the snapshot are recorded, so a failed export still shows
  // in calls and exports.
  bool failExport = false;
  bool refuseSelect = false;
  std::vector<Formula> formulas;
  std::string formulaThrowsAt;  // a formula name whose text read fails

  report::ExportOptions& exportOptions() { return options; }
  // diskFileName is opened as given, relative to the current folder, which the fixture sets to the
  // temporary home.
  void exportReport(bool prompt) {
    calls.push_back(std::string("export") + (prompt ? " prompt" : ""));
    exports.push_back(options);
    if (failExport) throw std::runtime_error("export failed");
    std::ofstream(options.diskFileName, std::ios::binary) << "exported";
  }
  void printOut(bool prompt) { calls.push_back(std::string("print") + (prompt ? " dialog" : "")); }
  // The call records the device, then the driver, and ignores the port; a refused selection is
  // still recorded.
  bool selectPrinter(std::string_view driver, std::string_view device, std::string_view port) {
    calls.push_back("select " + std::string(device) + " " + std::string(driver));
    return !refuseSelect;
  }
  // The list holds pointers into formulas, so setText through them changes the stored text;
  // reaching formulaThrowsAt throws before any list is returned.
  std::vector<Formula*> formulaFields() {
    std::vector<Formula*> v;
    for (auto& f : formulas) {
      if (f.n == formulaThrowsAt) throw std::runtime_error("formula failed");
      v.push_back(&f);
    }
    return v;
  }
};

// The files the desktop was asked to open: the unattended desktop traces each request.
std::vector<std::string> OpenRequests(const TempHome& home) {
  // For each "Open file" line, the name is the text after the next ": " up to that line's CRLF.
  std::vector<std::string> opened;
  std::string trace = ReadFile(home.file("quzprtwn_trace.txt"));
  size_t at = 0;
  while ((at = trace.find("Open file", at)) != std::string::npos) {
    size_t colon = trace.find(": ", at), end = trace.find("\r\n", at);
    opened.push_back(trace.substr(colon + 2, end - colon - 2));
    // The search resumes at the line's end, so each request is counted once.
    at = end;
  }
  return opened;
}

// A job whose current folder is a temporary program folder.
class OutputStep : public ::testing::Test {
 protected:
  // Exports write relative names, so the current folder moves to the home, and the old one is kept
  // for TearDown to restore for later tests. The provider hands out the unattended desktop, which
  // traces open requests instead of acting on them.
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(home_.path());
    job_.ProgramFolder = home_.path();
    job_.ReportFolder = home_.path();
    desktop_ = desktop::MakeUnattendedDesktop(desktop::RunSettings{});
    job_.desktopProvider = [this]() -> desktop::Desktop& { return *desktop_; };
  }
  void TearDown() override { std::filesystem::current_path(old_); }

  // base is taken by reference because the output step rewrites it to the file name it used.
  Value Output(int32_t kind, Value& base, const std::vector<report::PrinterEntry>& printers = {}) {
    return app::OutputReportT(job_, report_, kind, base, printers);
  }

  TempHome home_;
  std::filesystem::path old_;
  Job job_;
  std::unique_ptr<desktop::Desktop> desktop_;
  RecordingReport report_;
};

struct ExportCase {
  int32_t kind;
  std::string base;
  std::string file;    // the file written in the current folder
  std::string result;  // the name handed back ("" for Empty)
  report::ExportFormat format;
};

// Kinds 2, 3, 4 and 5 export Excel, Word, Text and Pdf. Only Pdf passes the name through
// SafeFileName ("SALE-11,12" gives SALE_11_12.pdf); Word and Excel only drop characters a file
// name cannot hold ("SALE-1/2" gives SALE-12.doc) and keep blanks, commas, quotes and dots. Text
// hands back Empty and is the only kind that asks the desktop to open its file.
TEST_F(OutputStep, ExportKindsWriteTheirFileAndHandBackItsName) {
  const ExportCase cases[] = {
      {2, "SHRT-5", "SHRT-5.xls", "SHRT-5.xls", report::ExportFormat::Excel},
      {5, "SALE-11,12", "SALE_11_12.pdf", "SALE_11_12.pdf", report::ExportFormat::Pdf},
      {3, "SALE-1/2", "SALE-12.doc", "SALE-12.doc", report::ExportFormat::Word},
      {3, "A:B\\C?D*E<F>G|H", "ABCDEFGH.doc", "ABCDEFGH.doc", report::ExportFormat::Word},
      {2, "JRNL-1 2,3'.x", "JRNL-1 2,3'.x.xls", "JRNL-1 2,3'.x.xls", report::ExportFormat::Excel},
      {5, "SALE-O'Neil 1.2", "SALE_ONeil_1_2.pdf", "SALE_ONeil_1_2.pdf", report::ExportFormat::Pdf},
      {4, "VAN-7", "VAN-7.txt", "", report::ExportFormat::Text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    report_ = RecordingReport{};
    // The trace is removed so OpenRequests sees only this case's requests.
    std::filesystem::remove(home_.file("quzprtwn_trace.txt"));
    Value base(c.base);
    Value result = Output(c.kind, base);
    EXPECT_EQ(result.textOrEmpty(), c.result);
    EXPECT_EQ(base.textOrEmpty(), c.file);
    ASSERT_EQ(report_.exports.size(), 1u);
    const auto& o = report_.exports[0];
    EXPECT_EQ(o.destinationType, 1);
    EXPECT_EQ(o.format, c.format);
    EXPECT_EQ(o.diskFileName, c.file);
    EXPECT_EQ(report_.calls, std::vector<std::string>{"export"});  // never prompts
    EXPECT_TRUE(std::filesystem::exists(home_.file(c.file)));
    if (c.kind == 4)
      EXPECT_EQ(OpenRequests(home_), std::vector<std::string>{home_.file(c.file)});
    else
      EXPECT_TRUE(OpenRequests(home_).empty());
  }
}

// Every kind sets the options of all four formats, so the leftover textLinesPerPage of 1 is reset
// to 60 even for an Excel export.
TEST_F(OutputStep, ExportSettingsOfEachFormat) {
  for (int32_t kind : {2, 3, 4, 5}) {
    report_ = RecordingReport{};
    report_.options.textLinesPerPage = 1;  // a setting left over from an earlier export
    Value base("X-1");
    Output(kind, base);
    ASSERT_EQ(report_.exports.size(), 1u);
    const auto& o = report_.exports[0];
    EXPECT_TRUE(o.excelHeadersOnce && o.excelNumbersAsNumbers);
    EXPECT_TRUE(o.wordPageBreaks);
    EXPECT_TRUE(o.pdfAllPages);
    EXPECT_EQ(o.textLinesPerPage, 60);
    EXPECT_EQ(o.textPageBreaks, 0);
    EXPECT_EQ(o.textCharsPerInch, 14);
  }
}

// A thrown export yields Empty and no open request, even for the text kind.
TEST_F(OutputStep, FailedExportHandsBackNoName) {
  for (int32_t kind : {2, 3, 4, 5}) {
    SCOPED_TRACE(kind);
    report_ = RecordingReport{};
    report_.failExport = true;
    std::filesystem::remove(home_.file("quzprtwn_trace.txt"));
    Value base("SALE-9");
    EXPECT_TRUE(Output(kind, base).isEmpty());
    EXPECT_TRUE(OpenRequests(home_).empty());
  }
}

// Kinds 0, 6 and 7 only drop the characters a file name cannot hold from base ("/" and ":" here)
// and never touch the report.
TEST_F(OutputStep, PreviewAndMailKindsOnlyStripTheName) {
  for (int32_t kind : {0, 6, 7}) {
    SCOPED_TRACE(kind);
    report_ = RecordingReport{};
    Value base("SALE-1/2:3");
    EXPECT_TRUE(Output(kind, base).isEmpty());
    EXPECT_EQ(base.textOrEmpty(), "SALE-123");
    EXPECT_TRUE(report_.calls.empty());
  }
}

struct PrintCase {
  std::string name;
  std::string printerName;
  bool refuse;
  std::vector<std::string> calls;
};

// Kind 1 always prints without a dialog. Names match after trimming but with case; the device is
// passed untrimmed. For "Counter", " Counter " (drvB) is tried first; refused, the next match,
// drvC, is tried; when that is refused too, printing goes ahead on the current printer, as it does
// with no name or no match.
TEST_F(OutputStep, PrinterKindPrintsWithoutDialogOnTheNamedPrinter) {
  const std::vector<report::PrinterEntry> printers = {{"Office", "drvA", "p1", true},
                                                      {" Counter ", "drvB", "p2", false},
                                                      {"Counter", "drvC", "p3", false}};
  const PrintCase cases[] = {
      {"no printer name: no selection", "", false, {"print"}},
      {"trimmed names match, first match wins",
       "Counter ",
       false,
       {"select  Counter  drvB", "print"}},
      {"a refused printer is passed over",
       "Counter",
       true,
       {"select  Counter  drvB", "select Counter drvC", "print"}},
      {"unknown name keeps the printer", "Back Office", false, {"print"}},
      {"case counts", "office", false, {"print"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    report_ = RecordingReport{};
    report_.refuseSelect = c.refuse;
    job_.PrinterName = c.printerName;
    Value base("SALE-1");
    EXPECT_TRUE(Output(1, base, printers).isEmpty());
    EXPECT_EQ(report_.calls, c.calls);
  }
}

// Letters, digits and underscores stay, apostrophes are dropped, and any other character becomes
// an underscore; the two-byte é becomes a single one.
TEST(ReportHelpers, SafeFileName) {
  const std::pair<std::string, std::string> cases[] = {
      {"SALE-11,12", "SALE_11_12"}, {"a b.c", "a_b_c"}, {"O'Neil", "ONeil"}, {"", ""},
      {"Caf\xC3\xA9", "Caf_"},      {"x_Y9", "x_Y9"},   {"'''", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(app::SafeFileName(in), out) << in;
}

// The factor is 196: 10 gives 1960, 2.5 gives 490, and "12cm" reads its leading 12 to give 2352;
// empty text gives 0, while null gives Empty.
TEST(ReportHelpers, ToReportUnits) {
  EXPECT_EQ(app::ToReportUnits(Value(10)), Value(1960.0));
  EXPECT_EQ(app::ToReportUnits(Value("2.5")), Value(490.0));
  EXPECT_EQ(app::ToReportUnits(Value("")), Value(0.0));
  EXPECT_EQ(app::ToReportUnits(Value("12cm")), Value(2352.0));
  EXPECT_TRUE(app::ToReportUnits(Value::null()).isEmpty());
}

// Names resolve under ReportFolder, with letter case ignored and backslashes taken as separators.
// Wildcards, hidden files and folders are not found; an absolute path inside the home is found,
// but drive and share paths are not.
TEST(ReportHelpers, ReportFileExists) {
  TempHome home;
  Job job;
  job.ReportFolder = home.path();
  WriteFile(home.file("Vy_TempReport.rpt"), "x");
  WriteFile(home.file(".hidden.rpt"), "x");
  WriteFile(home.file("sub/Inner.rpt"), "x");
  const std::pair<std::string, bool> cases[] = {
      {"Vy_TempReport.rpt", true},
      {"vy_tempreport.RPT", true},  // letter case of an outside name
      {"*.rpt", false},             // no wildcards
      {"Vy_TempReport.rp?", false},
      {".hidden.rpt", false},
      {"sub", false},  // a folder is no file
      {"sub\\Inner.rpt", true},
      {home.file("sub/Inner.rpt"), true},
      {"C:\\reports\\Vy_TempReport.rpt", false},
      {"\\\\server\\share\\Vy_TempReport.rpt", false},
      {"missing.rpt", false},
  };
  for (const auto& [name, exists] : cases)
    EXPECT_EQ(app::ReportFileExists(job, Value(name)), exists) << name;
  EXPECT_FALSE(app::ReportFileExists(job, Value::null()));
}

// The name is matched with braces, @ and outer blanks removed and case ignored. The trimmed text
// must be one quoted literal ending "Only." in any case, even with a blank before the closing
// quote, and free of brackets, braces and @.
TEST(ReportHelpers, IsTotalInWordsLiteral) {
  struct Case {
    std::string name, text;
    bool literal;
  } cases[] = {
      {"TOTINWORDS", "'Rupees One Hundred Only.'", true},
      {"{@TotInWords}", "  'rupees ten only.'  ", true},
      {" totinwords ", "'Rupees Ten ONLY. '", true},
      {"TOTINWORDS", "Rupees Ten Only.", false},
      {"TOTINWORDS", "'Rupees (Ten) Only.'", false},
      {"TOTINWORDS", "'Rupees {x} Only.'", false},
      {"TOTINWORDS", "'Rupees @ Only.'", false},
      {"TOTINWORDS", "'Rupees Ten'", false},
      {"TOTINWORDS", "''", false},
      {"AMTWORDS", "'Rupees Ten Only.'", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(app::IsTotalInWordsLiteral(c.name, c.text), c.literal) << c.name << " " << c.text;
}

// Formulas that call PrintZebRupeesInWords in any letter case, and a TOTINWORDS literal, become an
// empty string literal; other formulas keep their text.
TEST(ReportHelpers, BlankAmountInWordsFormulas) {
  RecordingReport r;
  r.formulas = {{"WORDS", "PrintZebRupeesInWords({sale.total})"},
                {"TOTINWORDS", "'Rupees Ten Only.'"},
                {"TITLE", "'Tax Invoice'"},
                {"OTHER", "printzebrupeesinwords(1)"}};
  app::BlankAmountInWordsFormulasT(&r);
  EXPECT_EQ(r.formulas[0].t, "\"\"");
  EXPECT_EQ(r.formulas[1].t, "\"\"");
  EXPECT_EQ(r.formulas[2].t, "'Tax Invoice'");
  EXPECT_EQ(r.formulas[3].t, "\"\"");
  app::BlankAmountInWordsFormulasT<RecordingReport>(nullptr);  // no report: nothing to do
}

}  // namespace output_test
}  // namespace qz::test
