// The report-routine frame: names and number lists, the three bindings, the A4 page, and a small
// routine run on the frame end to end (mail PDF, text export, preview, a failing statement, a
// database that does not open).
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/job.h"
#include "base/text.h"
#include "base/trace.h"
#include "desktop/desktop.h"
#include "in_process_job.h"
#include "report/report.h"
#include "reports/frame.h"
#include "support/fixture.h"

namespace qz::reports {
namespace frame_test {

// Reads the whole trace file written so far.
std::string TraceText() { return test::ReadFile(TraceFilePath()); }

TEST(Frame, MailPdfNamesStayOneFileOfTheMailFolder) {
  struct Case {
    const char* what;
    const char* prefix;
    std::vector<std::string> numbers;
    const char* name;
  };
  const std::vector<Case> cases = {
      {"one number", "TOUT_", {"T-1"}, "TOUT_T-1.pdf"},
      {"two numbers keep their comma", "MONEY_", {"12", "13"}, "MONEY_12,13.pdf"},
      {"a blank inside stays", "PACK_", {"12", " 13"}, "PACK_12, 13.pdf"},
      {"apostrophes are dropped", "PACK_", {"O'Neil 1"}, "PACK_ONeil 1.pdf"},
      {"separators become _", "PACK_", {"a/b", "c\\d", ".."}, "PACK_a_b,c_d,...pdf"},
  };
  // The third argument is the routine name the trace lines start with; these short lists trace
  // nothing.
  for (const Case& c : cases) EXPECT_EQ(MailPdfName(c.prefix, c.numbers, "P"), c.name) << c.what;

  // A list too long for one file name: prefix, first and last number and the count, traced.
  test::TempHome home;
  std::vector<std::string> many;
  // A hundred numbers, N-1001 to N-1100, make a name too long, so the name falls back to the
  // prefix, the first and last number and the count.
  for (int i = 1; i <= 100; ++i) many.push_back("N-" + std::to_string(1000 + i));
  EXPECT_EQ(MailPdfName("PACK_", many, "PackPreview"), "PACK_N-1001_to_N-1100_100_documents.pdf");
  EXPECT_NE(TraceText().find("PackPreview: the mail PDF name of 100 documents is too long"),
            std::string::npos);
}

TEST(Frame, NumericItemsLeaveOutWhatIsNoNumber) {
  test::TempHome home;
  // " 13 " is trimmed and 7.5 keeps its fraction, but "1A" is dropped with a trace line, leaving
  // three items.
  const std::vector<Value> items = NumericItems({"12", " 13 ", "1A", "7.5"}, "SaleOrderPreview");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].numberOr(-1), 12);
  EXPECT_EQ(items[1].numberOr(-1), 13);
  EXPECT_EQ(items[2].numberOr(-1), 7.5);
  EXPECT_NE(TraceText().find("SaleOrderPreview: the document number \"1A\" is not a number"),
            std::string::npos);
  Sql s("select * from orderin where sno in (");
  // in() writes one placeholder per item, three here, so the values go to the statement as
  // parameters rather than as text.
  s.in(items) << ")";
  EXPECT_EQ(s.text, "select * from orderin where sno in (?,?,?)");
}

TEST(Frame, MissingDocumentsAreTracedByTheirKeyField) {
  test::TempHome home;
  const db::Recordset header({"sno", "pcode"}, {{Value(12), Value(101)}, {Value(13), Value(102)}});
  // The listed numbers are matched against the header's "sno" column: 12 and 13 are there, 14 is
  // not and is traced.
  TraceMissingDocuments(header, {"12", "14", "13"}, "SaleOrderPreview", "sno");
  // An empty number list gets a trace line of its own saying the report is empty.
  TraceMissingDocuments(header, {}, "PackPreview");
  const std::string trace = TraceText();
  EXPECT_NE(trace.find("SaleOrderPreview: no document found for 14"), std::string::npos) << trace;
  EXPECT_NE(trace.find("PackPreview: the number list names no document; the report is empty"),
            std::string::npos);
}

// Two main tables and a subreport with two tables of its own.
constexpr const char* kTwoTablesAndASubreport = R"(<report format="quzprtwn-layout" version="1">
  <table name="head"><field name="invno"/></table>
  <table name="lines"><field name="invno"/></table>
  <section kind="details" height="300">
    <field left="0" top="0" width="2000" height="300">{head.invno}</field>
    <subreport left="3000" top="0" width="3000" height="300" subreport="notes"/>
  </section>
  <subreport name="notes">
    <table name="n1"><field name="invno"/></table>
    <table name="n2"><field name="invno"/></table>
    <section kind="details" height="300">
      <field left="0" top="0" width="2000" height="300">{n1.invno}</field>
    </section>
  </subreport>
</report>)";

TEST(Frame, BindingsGiveDataSetsToTablesByPosition) {
  test::TempHome home;
  struct Case {
    Binding binding;
    bool subreportBound;  // the subreport's first table takes the first set
    bool loggedOn;        // table 1 carries the driver and the connection property
  };
  // ListWithSubreports also binds the subreport's first table; Tables alone logs table 1 on with
  // the driver and connection string; List does neither.
  for (const Case& c : {Case{Binding::ListWithSubreports, true, false},
                        Case{Binding::Tables, false, true}, Case{Binding::List, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.binding));
    auto r = report::Report::fromXml(kTwoTablesAndASubreport);
    // A single set, so only the first table of each report can take one.
    const std::vector<db::Recordset> sets = {db::Recordset({"invno"}, {{Value("A1")}})};
    // The arguments are the sets, the table location, the routine name for the trace, the binding
    // and the connection string.
    BindDataSets(*r, sets, "company.db", "P", c.binding, "Data Source=company.db");
    EXPECT_TRUE(r->table(1).isBound());
    // Every binding sets the location of the table it binds and leaves the unbound table's
    // location empty.
    EXPECT_EQ(r->table(1).location(), "company.db");
    EXPECT_FALSE(r->table(2).isBound());  // no second set: it stays empty
    EXPECT_EQ(r->table(2).location(), "");
    report::Report& sub = r->openSubreport("notes");
    EXPECT_EQ(sub.table(1).isBound(), c.subreportBound);
    EXPECT_FALSE(sub.table(2).isBound());
    EXPECT_EQ(r->table(1).dllName(), c.loggedOn ? std::string(kCompanyDriver) : "");
    EXPECT_EQ(r->table(1).connectionProperty("Connectionstring"),
              c.loggedOn ? "Data Source=company.db" : "");
    EXPECT_EQ(r->table(2).dllName(), "");
  }
  // The empty second main table is traced with its position and name, lines.
  EXPECT_NE(TraceText().find("P: table 2 (lines) of the report has no data set and stays empty"),
            std::string::npos);
}

TEST(Frame, A4PageKeepsTheLeftMarginOnBothSides) {
  test::TempHome home;
  // An unattended desktop, so the page can be set up without anyone at the screen.
  auto desk = desktop::MakeUnattendedDesktop({"ADMIN", "", home.path(), ""});
  app::Job job;
  // The lambda holds desk by reference, so desk must outlive every use of job below.
  job.desktopProvider = [&]() -> desktop::Desktop& { return *desk; };
  // A custom paper (256) with its own length and width, a left margin of 700 and a right margin of
  // 300.
  auto r = report::Report::fromXml(R"(<report format="quzprtwn-layout" version="1">
  <page paper="256" orientation="1" length="3500" width="6000" top="500" bottom="500" left="700" right="300"/>
  <section kind="details" height="300"/>
</report>)");
  ApplyA4Page(job, r, "ReplaceInPreview");
  // The paper becomes 9, the A4 form, whatever size the layout asked for.
  EXPECT_EQ(r->paperSize(), 9);
  // The right margin takes the left's 700 instead of its own 300; the top margin stays 500.
  EXPECT_EQ(r->rightMargin(), 700);
  EXPECT_EQ(r->leftMargin(), 700);
  EXPECT_EQ(r->topMargin(), 500);
}

// --------------------------------------------------------------------------------------------
// A small routine on the frame: invoices with their goods total (sale.total) and the balance
// text the routine writes into temp3, one line per invoice.

constexpr const char* kListLayout = R"(<report format="quzprtwn-layout" version="1">
  <table name="head"><field name="invno"/><field name="total"/><field name="curbal"/></table>
  <table name="party"><field name="pname"/></table>
  <section kind="details" height="300">
    <field left="0" top="0" width="1500" height="300">{head.invno}</field>
    <field left="1500" top="0" width="2000" height="300" format="0.00">{head.total}</field>
    <field left="3500" top="0" width="3000" height="300">{head.curbal}</field>
  </section>
</report>)";

// Runs a small invoice routine on the frame against a company database with one party and two
// sales, A1 (total 1000) and A2 (total 250).
class FrameRoutine : public ::testing::Test {
 protected:
  FrameRoutine() : db(home.path()), inProcess(home, db), job(inProcess.job) {
    // The routine works on the job's connection, as in the program: count() sees its rows.
    job.CompanyConnection = db.connPtr();
    db.exec(
        "insert into party(pcode,pname) values (101,'Aarogya Medical Stores');"
        "insert into sale(invno,pcode,invdate,type,total,gross) values "
        "('A1',101,'2026-12-01','SALE',1000,1180),('A2',101,'2026-12-02','SALE',250,262.5);");
    std::filesystem::create_directories(home.file("reports"));
    test::WriteFile(home.file("reports/list.rpt"), kListLayout);
    // The routine's own steps: one temp3 row per number, then its two statements.
    steps.dataSets = [this](RoutineRun& run) {
      for (const std::string& n : run.call.numbers) {
        RowValues row;
        row.set("InvNo", Value(n));
        // A1 gets −250.5, which BalanceText writes as "250.50 Cr."; every other number gets 0,
        // written "0.00 Dr.".
        row.set("curbal", Value(BalanceText(n == "A1" ? -250.5 : 0)));
        // One temp3 row for each listed number, even a number with no sale, as the count of three
        // rows below shows.
        row.insertInto(run.conn, "temp3");
      }
      Sql head(
          "select sale.invno, sale.total, temp3.curbal from sale inner join temp3 on sale.invno "
          "= temp3.invno where sale.invno in (");
      head.in(run.call.numbers) << ") order by sale.invno";
      // The second statement is read from the member at run time, so a test can change it before
      // the run.
      return std::vector<Sql>{head, Sql(secondStatement)};
    };
    steps.onStage = [this](Stage s) { stages.push_back(s); };
  }
  RoutineCall call(const std::string& numbers, int32_t kind, bool mail = false) {
    RoutineCall c;
    c.reportFile = "list.rpt";
    // SplitNumbers yields both the document numbers and the listed text, and the frame gets both.
    NumberList list = SplitNumbers(numbers);
    c.numbers = list.documents;
    c.listed = list.listed;
    c.page.kind = kind;
    c.mail = mail;
    return c;
  }
  long count(const std::string& sql) {
    // The first field of the first row, or −1 when it is not a number.
    return static_cast<long>(db.conn().query(sql).field(0).numberOr(-1));
  }

  test::TempHome home;
  test::CompanyDb db;
  test::InProcessJob inProcess;
  app::Job& job;
  RoutineSteps steps;
  std::string secondStatement = "select * from party";
  std::vector<Stage> stages;
  // Binding::Tables logs the first table on; mail PDFs start with "LIST_" and exports with
  // "LIST-".
  const RoutineSpec spec{.name = "ListPreview",
                         .binding = Binding::Tables,
                         .mailPrefix = "LIST_",
                         .exportPrefix = "LIST-"};
};

TEST_F(FrameRoutine, MailPdfIsTheResultAndNothingElseIsDone) {
  // A mail run returns the PDF's file name, made from the mail prefix and the numbers joined by a
  // comma.
  EXPECT_EQ(RunReportRoutine(job, spec, call("A1,A2", app::kPrinter, true), steps),
            "LIST_A1,A2.pdf");
  EXPECT_TRUE(std::filesystem::exists(home.file("OPERATION/MAILDOC/LIST_A1,A2.pdf")));
  // A mail run ends at Mailed, and no preview, print or export stage follows it.
  EXPECT_EQ(stages, (std::vector<Stage>{Stage::Connect, Stage::DataSets, Stage::Layout,
                                        Stage::PageSetup, Stage::Output, Stage::Mailed}));
  // One temp3 row for each of the two numbers.
  EXPECT_EQ(count("select count(*) from temp3"), 2);

  // A routine without a mail prefix prints instead, whatever the mail flag.
  RoutineSpec noMail = spec;
  // Without a mail prefix the mail flag is ignored, the call's text kind is used, and the result
  // is empty.
  noMail.mailPrefix = {};
  stages.clear();
  EXPECT_EQ(RunReportRoutine(job, noMail, call("A1", app::kText, true), steps), "");
  EXPECT_EQ(stages.back(), Stage::Exported);
}

TEST_F(FrameRoutine, TextExportShowsEachDocumentWithItsSummaryRow) {
  ASSERT_EQ(RunReportRoutine(job, spec, call("A2,A1,A9", app::kText), steps), "");
  // The file is named from the export prefix and the numbers, each quoted, in the order they were
  // listed.
  const std::string text = test::ReadFile(home.file("LIST-'A2','A1','A9'.txt"));
  // One line per invoice in the statement's order: number, goods total, balance text.
  std::vector<std::string> lines;
  for (std::string line : Split(text, "\n")) {
    // Drops carriage returns, so lines ending in CR LF and in LF alone compare the same.
    std::erase(line, '\r');
    if (!Trim(line).empty()) lines.push_back(Trim(line));
  }
  ASSERT_EQ(lines.size(), 2u) << text;
  // A1 comes first, following the statement's order rather than the listed A2, A1, A9.
  EXPECT_EQ(Split(lines[0], " ").front(), "A1");
  EXPECT_NE(lines[0].find(" 1000.00 "), std::string::npos) << lines[0];
  // The balance text ends the line: the last 10 characters are A1's "250.50 Cr.".
  EXPECT_EQ(lines[0].substr(lines[0].size() - 10), "250.50 Cr.");
  EXPECT_EQ(Split(lines[1], " ").front(), "A2");
  EXPECT_NE(lines[1].find(" 250.00 "), std::string::npos) << lines[1];
  EXPECT_EQ(lines[1].substr(lines[1].size() - 8), "0.00 Dr.");
  // A9 has no sale, so it is traced as missing and gets no line.
  EXPECT_NE(TraceText().find("ListPreview: no document found for A9"), std::string::npos);
  EXPECT_EQ(stages.back(), Stage::Exported);
  // The temp3 rows of the run are committed and the scratch table holds this run's rows only.
  EXPECT_EQ(count("select count(*) from temp3"), 3);
}

TEST_F(FrameRoutine, PreviewAndAFailingStatement) {
  // Only the second data set fails; the first still opens.
  secondStatement = "select * from no_such_table";
  RunReportRoutine(job, spec, call("A1", app::kPreview), steps);
  // The run still reaches the preview despite the failed set.
  EXPECT_EQ(stages.back(), Stage::Preview);
  const std::string trace = TraceText();
  EXPECT_NE(trace.find("ListPreview: data set 2 could not be opened."), std::string::npos) << trace;
  // The failed set gets its own trace line, and the routine's general error line is not written.
  EXPECT_EQ(trace.find("ListPreview error."), std::string::npos) << trace;
}

TEST_F(FrameRoutine, ADatabaseThatDoesNotOpenEndsTheRoutineWithItsErrorLine) {
  // No open connection is left, so the frame must open one from the connection string.
  job.CompanyConnection.reset();  // none could be opened at start-up either
  // The folder does not exist, so the database cannot be opened.
  job.CompanyConnString = "Data Source=" + home.file("missing/none.db");
  EXPECT_EQ(RunReportRoutine(job, spec, call("A1", app::kText), steps), "");
  EXPECT_NE(TraceText().find("ListPreview error. Err="), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(home.file("LIST-'A1'.txt")));
  // The run stops right after the connect stage: no data sets and no output, so no text file is
  // written.
  EXPECT_EQ(stages, (std::vector<Stage>{Stage::Connect}));
}

}  // namespace frame_test
}  // namespace qz::reports
