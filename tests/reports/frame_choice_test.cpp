// What the report frame offers the list reports: tables that take a data set of the routine's
// choosing, report files that may not lead above the report folder, printing through the print
// dialog, and the grid of columns laid out from data whose columns the caller chooses.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/job.h"
#include "base/trace.h"
#include "in_process_job.h"
#include "report/document.h"
#include "report/fit.h"
#include "report/report.h"
#include "reports/column_layout.h"
#include "reports/frame.h"
#include "reports/size_sale.h"
#include "support/fixture.h"

namespace qz::reports {
namespace frame_choice_test {

// Reads the whole trace file as it stands, so each check below finds its line anywhere in what the
// test has traced so far.
std::string TraceText() { return test::ReadFile(TraceFilePath()); }

// Three main tables (a, b, c) and a subreport s with two tables of its own (x, y), so the chooser
// below can be seen giving main and subreport tables different sets.
constexpr const char* kMainAndSubreport = R"(<report format="quzprtwn-layout" version="1">
  <table name="a"/><table name="b"/><table name="c"/>
  <section kind="details" height="300">
    <subreport left="0" top="0" width="3000" height="300" subreport="s"/>
  </section>
  <subreport name="s">
    <table name="x"/><table name="y"/>
    <section kind="details" height="300"/>
  </subreport>
</report>)";

// One column "m" and one row holding the marker, so the first cell of a bound table tells which
// set it was given.
db::Recordset SetOf(const std::string& marker) { return db::Recordset({"m"}, {{Value(marker)}}); }

std::string Bound(report::Report& r, int table) {
  report::Table& t = r.table(table);
  // Gives "-" both for an unbound table and for a bound table without rows, so an empty result
  // never reads as a marker.
  return t.isBound() && t.rowCount() ? t.rows()[0][0].textOrEmpty() : "-";
}

TEST(FrameChoice, EachTableTakesTheDataSetTheRoutineChooses) {
  test::TempHome home;
  auto r = report::Report::fromXml(kMainAndSubreport);
  const std::vector<db::Recordset> sets = {SetOf("one"), SetOf("two"), SetOf("three")};
  // The main report's tables but the last take their own set; every subreport table the last.
  BindDataSets(*r, sets, "", "DayBook", Binding::ListWithSubreports, "",
               [](std::string_view sub, int table, size_t n) -> size_t {
                 // The chooser's answer is a 1-based set position, with 0 for none; n is the
                 // number of sets, 3 here, so every subreport table gets set 3, "three".
                 if (!sub.empty()) return n;
                 // Table 1 gives 1 ("one") and table 2 gives 2 ("two"), but table 3 is not below n
                 // = 3 and gives 0, so table c stays unbound and is traced.
                 return static_cast<size_t>(table) < n ? static_cast<size_t>(table) : 0;
               });
  EXPECT_EQ(Bound(*r, 1), "one");
  EXPECT_EQ(Bound(*r, 2), "two");
  EXPECT_EQ(Bound(*r, 3), "-");
  report::Report& s = r->openSubreport("s");
  EXPECT_EQ(Bound(s, 1), "three");
  EXPECT_EQ(Bound(s, 2), "three");
  // The trace names the routine, the table's position and its name.
  EXPECT_NE(TraceText().find("DayBook: table 3 (c) of the report has no data set and stays empty"),
            std::string::npos);
}

class FrameRun : public ::testing::Test {
 protected:
  // The initializers follow the members' declaration order, so home exists before db and inProcess
  // take its path.
  FrameRun() : db(home.path()), inProcess(home, db), job(inProcess.job) {
    std::filesystem::create_directories(home.file("reports"));
    test::WriteFile(home.file("reports/list.rpt"), R"(<report format="quzprtwn-layout" version="1">
  <table name="t"/><section kind="details" height="300"/></report>)");
    // Every run gets the same one data set, so the stage a run stops at depends on the spec and
    // the call alone.
    steps.dataSets = [](RoutineRun&) { return std::vector<Sql>{Sql("select 1 as m")}; };
    // Records each stage the frame reports, in order; a test clears the list before each run and
    // reads its last entry.
    steps.onStage = [this](Stage s) { stages.push_back(s); };
  }
  test::TempHome home;
  test::CompanyDb db;
  test::InProcessJob inProcess;
  // Refers into inProcess, so it stays valid only as long as the fixture does.
  app::Job& job;
  RoutineSteps steps;
  std::vector<Stage> stages;
};

TEST_F(FrameRun, AReportFileAboveTheReportFolderIsRefused) {
  const RoutineSpec spec{.name = "BarcodePreview", .page = PageForm::None, .emptySummary = false,
                         .headerKey = ""};
  // A real report file just above the folder, so a refusal cannot come from the file being absent.
  std::filesystem::copy_file(home.file("reports/list.rpt"), home.file("up.rpt"));
  // Backslash, forward slash, a step down and back up twice, and dots padded with blanks: each
  // climbs out of reports.
  for (const char* name : {"..\\up.rpt", "../up.rpt", "sub/../../up.rpt", " .. /up.rpt"}) {
    SCOPED_TRACE(name);
    stages.clear();
    RunReportRoutine(job, spec, RoutineCall{.reportFile = name}, steps);
    // The run stops at the layout stage, before any preview or output.
    EXPECT_EQ(stages.back(), Stage::Layout);
    EXPECT_NE(TraceText().find(std::string("names a folder above the report folder")),
              std::string::npos);
  }
  // A name with dots that is no step up opens as usual.
  std::filesystem::copy_file(home.file("reports/list.rpt"), home.file("reports/a..b.rpt"));
  stages.clear();
  RunReportRoutine(job, spec, RoutineCall{.reportFile = "a..b.rpt"}, steps);
  // "a..b.rpt" has dots but no step up, so the run goes on to the preview.
  EXPECT_EQ(stages.back(), Stage::Preview);
}

TEST_F(FrameRun, PrintWithDialogNeverExportsWhateverTheOutputKind) {
  const RoutineSpec spec{.name = "MJournalPreview", .page = PageForm::None,
                         .exportPrefix = "MJ-", .emptySummary = false, .headerKey = "",
                         .printWithDialog = true};
  // Printer, Excel, PDF and mail PDF kinds all go through the same printing path when the spec
  // asks for the print dialog.
  for (int32_t kind : {app::kPrinter, app::kExcel, app::kPdf, app::kMailPdf}) {
    stages.clear();
    RoutineCall call{.reportFile = "list.rpt"};
    call.page.kind = kind;
    RunReportRoutine(job, spec, call, steps);
    // The stage is the same for every kind; it is named Exported, yet no export file is checked
    // for below.
    EXPECT_EQ(stages.back(), Stage::Exported) << kind;
  }
  for (const auto& e : std::filesystem::directory_iterator(home.path()))
    EXPECT_NE(e.path().filename().string().rfind("MJ-", 0), 0u) << e.path();
  const std::string trace = TraceText();
  // Either outcome of the dialog is accepted: it was shown, or the routine traced that nothing was
  // printed.
  EXPECT_TRUE(trace.find("Print dialog") != std::string::npos ||
              trace.find("MJournalPreview: the report was not printed.") != std::string::npos)
      << trace;
}

// A grid laid out from the data: a page header with the title, an empty details band.
constexpr const char* kGrid = R"(<report format="quzprtwn-layout" version="1">
  <page paper="9" orientation="1" top="567" bottom="567" left="567" right="567"/>
  <table name="data"/>
  <section kind="page-header" height="400">
    <field name="Title" left="0" top="0" width="5000" height="300">ReportTitle</field>
  </section>
  <section kind="details" height="0"/>
</report>)";

TEST(ColumnLayout, EveryColumnWithAValueGetsItsPlaceAndHeading) {
  test::TempHome home;
  auto r = report::Report::fromXml(kGrid);
  // The "unused" column holds only a null and an empty string, so no row gives it a value, while
  // party, amount and count each have one.
  r->table(1).bind(db::Recordset({"party", "unused", "amount", "count"},
                                 {{Value("Aarogya"), Value::null(), Value(1250.5), Value(3)},
                                  {Value("Godavari"), Value(""), Value(0.0), Value(12)}}));
  LayOutColumns(*r);
  // "D" is the details band and "PH" the page header; their objects are numbered from 1 in column
  // order.
  report::Section& details = r->section("D");
  ASSERT_EQ(details.objectCount(), 3);  // the column without a value is left out
  EXPECT_EQ(details.object(1).source, "{data.party}");
  EXPECT_EQ(details.object(2).source, "{data.amount}");
  // Amount holds reals (1250.5, 0.0), so it prints with two decimals and aligned right.
  EXPECT_EQ(details.object(2).format, "0.00");
  EXPECT_EQ(details.object(2).align, report::Align::Right);
  EXPECT_EQ(details.object(3).format, "");  // whole numbers print as they are
  // The printable width is the page width less both 567 margins: 11906 − 1134 = 10772.
  const long width = 11906 - 2 * 567;
  // Three columns share 10772, so each is 10772 / 3 = 3590 wide, and the third starts at 2 × 3590
  // = 7180.
  EXPECT_EQ(details.object(3).left, 2 * (width / 3));
  report::Section& head = r->section("PH");
  // The header grows by one heading row of 280 below its title, so the headings start at the old
  // height, 400.
  EXPECT_EQ(head.height, 400 + 280);
  ASSERT_NE(head.findObject("Heading2"), nullptr);
  // A heading object is named after its column's position and shows the column name.
  EXPECT_EQ(head.findObject("Heading2")->source, "amount");
  EXPECT_EQ(head.findObject("Heading2")->top, 400);
  // A laid-out report is not laid out again: its details band is no longer empty.
  LayOutColumns(*r);
  EXPECT_EQ(r->section("D").objectCount(), 3);
}

TEST(ColumnLayout, ColumnsBeyondThePageAreLeftOutAndTraced) {
  test::TempHome home;
  auto r = report::Report::fromXml(kGrid);
  std::vector<std::string> names;
  std::vector<Value> row;
  // Twenty integer columns c1 to c20 in one row, more than the page can hold at the narrowest
  // column width.
  for (int i = 1; i <= 20; ++i) {
    names.push_back("c" + std::to_string(i));
    row.emplace_back(i);
  }
  r->table(1).bind(db::Recordset(names, {row}));
  LayOutColumns(*r);
  // As many columns as the printable width 10772 holds at kMinColumnWidth each are placed; the
  // rest are left out.
  const int fit = static_cast<int>((11906 - 2 * 567) / kMinColumnWidth);
  EXPECT_EQ(r->section("D").objectCount(), fit);
  // The trace gives how many were left out and the total, 20.
  EXPECT_NE(TraceText().find("Columns of data: " + std::to_string(20 - fit) +
                             " of 20 do not fit the page and are left out"),
            std::string::npos);
}

// A day book's amounts are real numbers, whole rupees or not: each prints with two decimals
// (2836 as 2836.00), and a column is as wide as its widest figure needs, so nine rupee digits are
// never cut however many columns share the page.
TEST(ColumnLayout, AmountsKeepTheirPaiseAndTheirDigits) {
  test::TempHome home;
  auto r = report::Report::fromXml(kGrid);
  std::vector<std::string> names = {"entry", "amount"};
  // Both amounts are reals: 2836.0 still prints as 2836.00, and 999999999.99 is the widest figure,
  // which sets the column's width.
  std::vector<Value> first = {Value(1), Value(2836.0)}, second = {Value(2), Value(999999999.99)};
  // Nine more integer columns crowd the page; the amount column must still keep its full width.
  for (int i = 1; i <= 9; ++i) {
    names.push_back("count" + std::to_string(i));
    first.emplace_back(i);
    second.emplace_back(i);
  }
  r->table(1).bind(db::Recordset(names, {first, second}));
  LayOutColumns(*r);
  report::Section& details = r->section("D");
  ASSERT_GE(details.objectCount(), 2);
  EXPECT_EQ(details.object(1).format, "");
  EXPECT_EQ(details.object(2).format, "0.00");
  report::FontSpec font = details.object(2).font;
  // The width is measured in the object's own font, so the check holds for whatever font the
  // layout gives it.
  EXPECT_GE(details.object(2).width, report::TextWidth(font, "999999999.99"));
  auto doc = r->render();
  const std::string text = doc->pageText(0);
  // The rendered page puts the entry and its amount side by side with one blank between, which
  // shows the amount was not cut.
  EXPECT_NE(text.find("1 2836.00"), std::string::npos) << text;
  EXPECT_NE(text.find("2 999999999.99"), std::string::npos) << text;
  std::string problems;
  // CheckFit lists every object whose text does not fit its place; an empty description means the
  // rendered page has none.
  for (const report::FitProblem& p : report::CheckFit(*doc)) problems += report::DescribeFit(p) + "\n";
  EXPECT_EQ(problems, "");
}

TEST(SizeSaleCopies, TheAnswerOfTheInputBoxGivesTheCopies) {
  test::TempHome home;
  // The leading number counts ("4 copies" gives 4, " 7" gives 7) and a fraction is cut (2.5 gives
  // 2); zero, negative, empty or no number at all gives 1; anything above kMostCopies is cut down
  // to it.
  const std::pair<const char*, int> cases[] = {
      {"3", 3}, {"2.5", 2}, {"0", 1}, {"-2", 1}, {"", 1}, {"abc", 1}, {"4 copies", 4},
      {" 7", 7}, {"999", 999}, {"1000000", kMostCopies}};
  for (const auto& [answer, copies] : cases) EXPECT_EQ(CopiesOfAnswer(answer), copies) << answer;
  // Two copies give the quoted list of copy numbers 1 and 2.
  EXPECT_EQ(CopyListText(CopiesOfAnswer("2.5")), "'1','2'");
  // The trace shows the cap at work: 1000000 asked, 999 printed.
  EXPECT_NE(TraceText().find("SizeSalePreview: 1000000 copies asked; 999 are printed"),
            std::string::npos);
}

}  // namespace frame_choice_test
}  // namespace qz::reports
