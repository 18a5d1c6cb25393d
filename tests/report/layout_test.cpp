/*
 * Tests the report layout format through the sample invoice layout: loading it and checking
 * tables, field names, the subreport, formulas, sections and page settings, then saving and
 * reopening it. Saved files are compared byte for byte with each other and with the sample, so the
 * writer must be deterministic and the reader must lose nothing the writer emits. test::TempHome
 * gives each saving test a scratch folder, and SourcePath finds the sample. Malformed text, a
 * missing file and an unwritable target must each raise Error.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/trace.h"
#include "report/report.h"
#include "sample.h"
#include "support/fixture.h"

namespace qz::report {
namespace layout_test {

using test::ReadFile;
using test::SourcePath;

TEST(Layout, SampleLoadsWithTablesSubreportAndFormulas) {
  auto r = Report::open(SourcePath("layouts/sample_invoice.rpt"));
  // Tables are counted from 1, so table(3) is one past the end and throws.
  ASSERT_EQ(r->tableCount(), 2);
  EXPECT_EQ(r->table(1).name(), "sale");
  // The field lookup ignores case ("SNO" finds sno) and returns the braced, table-qualified name.
  EXPECT_EQ(r->table(2).fieldName("SNO"), "{saledetail.sno}");
  EXPECT_THROW(r->table(2).fieldName("nosuch"), Error);
  EXPECT_THROW(r->table(3), Error);
  EXPECT_EQ(r->subreportNames(), std::vector<std::string>{"taxsummary"});
  // Subreport names also match without regard to case.
  Report& sub = r->openSubreport("TAXSUMMARY");
  EXPECT_EQ(sub.table(1).fieldName("tax"), "{taxdetail.tax}");
  EXPECT_THROW(r->openSubreport("nosuch"), Error);
  // The braces, the @ and the letter case are all ignored when a formula is looked up.
  ASSERT_NE(r->findFormula("{@TOTINWORDS}"), nullptr);
  EXPECT_EQ(r->findFormula("totinwords")->text(), "AmountInWords({sale.total})");
  EXPECT_EQ(r->formula(2).text(), "\"M/s. \" & {sale.partyname}");
  EXPECT_EQ(r->section("GF1").object(5).kind, ObjectKind::Subreport);
  // This pins the enum's numeric value, so reordering ObjectKind breaks the test.
  EXPECT_EQ(static_cast<int>(r->section("GF1").object(5).kind), 5);
  EXPECT_EQ(r->section(1).name, "PH");
  EXPECT_EQ(r->paperSize(), 9);
  EXPECT_EQ(r->leftMargin(), 720);
}

TEST(Layout, SavedLayoutReadsBackTheSameAndSavesTheSameBytes) {
  test::TempHome home;
  auto r = Report::open(SourcePath("layouts/sample_invoice.rpt"));
  // Saving a reopened copy must give the same bytes, which shows a read followed by a write
  // changes nothing.
  r->save(home.file("a.rpt"));
  auto again = Report::open(home.file("a.rpt"));
  again->save(home.file("b.rpt"));
  EXPECT_EQ(ReadFile(home.file("a.rpt")), ReadFile(home.file("b.rpt")));
  EXPECT_EQ(again->sections(), r->sections());
  EXPECT_EQ(again->groups(), r->groups());
  EXPECT_EQ(again->runningTotals(), r->runningTotals());
  EXPECT_EQ(again->rowSource(), r->rowSource());
  EXPECT_EQ(again->openSubreport("taxsummary").sections(), r->openSubreport("taxsummary").sections());
  // The sample is written in the canonical form: saving it changes nothing.
  EXPECT_EQ(ReadFile(home.file("a.rpt")), ReadFile(SourcePath("layouts/sample_invoice.rpt")));
}

TEST(Layout, ChangesMadeThroughTheModelSurviveSaving) {
  test::TempHome home;
  auto r = Report::open(SourcePath("layouts/sample_invoice.rpt"));
  r->findFormula("TOTINWORDS")->setText("\"\"");
  // The text holds XML special characters and all three line ends, so escaping and line-end
  // handling both have to round-trip.
  r->findObject("Title")->source = "Bill of Supply\n<copy> & 'quotes'\r\nline 3\rline 4";
  r->findFormula("PARTY")->setText("\"M/s.\" &\r\n{sale.partyname}");
  r->findObject("Title")->left = 15;
  // A user paper size makes paperSize() report 256 and keeps the length and width given here.
  r->setUserPaperSize(20000, 12000);
  r->setOrientation(2);
  r->save(home.file("c.rpt"));
  auto back = Report::open(home.file("c.rpt"));
  EXPECT_EQ(back->findFormula("TOTINWORDS")->text(), "\"\"");
  // Line ends are kept as they were: CR LF, CR and LF alike.
  EXPECT_EQ(back->findObject("Title")->source, "Bill of Supply\n<copy> & 'quotes'\r\nline 3\rline 4");
  EXPECT_EQ(back->findFormula("PARTY")->text(), "\"M/s.\" &\r\n{sale.partyname}");
  // The reread model must write exactly what the edited model wrote.
  back->save(home.file("d.rpt"));
  EXPECT_EQ(ReadFile(home.file("d.rpt")), ReadFile(home.file("c.rpt")));
  EXPECT_EQ(back->findObject("Title")->left, 15);
  EXPECT_EQ(back->paperSize(), 256);
  EXPECT_EQ(back->paperLength(), 20000);
  EXPECT_EQ(back->paperWidth(), 12000);
  EXPECT_EQ(back->orientation(), 2);
}

TEST(Layout, LogOnSettingsOfATableAreKeptButNeverSaved) {
  test::TempHome home;
  auto r = Report::open(SourcePath("layouts/sample_invoice.rpt"));
  Table& t = r->table(2);
  t.setDllName("dataaccess.so");
  t.setLocation("company");
  t.addConnectionProperty("Provider", "old");
  // Clearing drops "Provider", leaving one property; an unknown name then reads back as an empty
  // string.
  t.clearConnectionProperties();
  t.addConnectionProperty("Connectionstring", "Data Source=/srv/co.db;Pwd=secret");
  EXPECT_EQ(t.connectionPropertyCount(), 1);
  // Property names match without regard to case.
  EXPECT_EQ(t.connectionProperty("CONNECTIONSTRING"), "Data Source=/srv/co.db;Pwd=secret");
  EXPECT_EQ(t.connectionProperty("Provider"), "");
  EXPECT_EQ(t.dllName(), "dataaccess.so");
  EXPECT_EQ(t.location(), "company");
  // The connection text stays in the process: not in the saved layout, not in the trace.
  r->table(1).bind(test::SaleRows());
  t.bind(test::SaleDetailRows());
  r->render();
  r->save(home.file("s.rpt"));
  // The saved file equals the untouched sample, so the DLL name, location and properties are never
  // written.
  EXPECT_EQ(ReadFile(home.file("s.rpt")), ReadFile(SourcePath("layouts/sample_invoice.rpt")));
  EXPECT_EQ(ReadFile(TraceFilePath()).find("secret"), std::string::npos);
}

TEST(Layout, FilesThatAreNotLayoutsGiveAClearError) {
  std::string sample = ReadFile(SourcePath("layouts/sample_invoice.rpt"));
  // Each case names the input, gives its text and a fragment the error message must contain.
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"truncated", sample.substr(0, sample.size() / 2), "not a well-formed layout"},
      {"not XML", "PK\x03\x04 binary report of another engine", "not a"},
      {"empty", "", "not a"},
      {"another root", "<?xml version=\"1.0\"?><document/>", "is not a report layout"},
      {"no format mark", "<report version=\"1\"/>", "is not a report layout"},
      {"unknown element", "<report format=\"quzprtwn-layout\" version=\"1\"><chart/></report>", "unknown element <chart>"},
      {"bad number",
       "<report format=\"quzprtwn-layout\" version=\"1\"><section kind=\"details\" height=\"tall\"/></report>",
       "bad number in height"},
      {"unknown attribute",
       "<report format=\"quzprtwn-layout\" version=\"1\"><table name=\"t\" colour=\"red\"/></report>",
       "unknown attribute \"colour\""},
      {"group band without level",
       "<report format=\"quzprtwn-layout\" version=\"1\"><section kind=\"group-header\" height=\"1\"/></report>",
       "group band"},
  };
  for (const auto& c : cases) {
    try {
      // The file name is passed so the message can be checked for it.
      Report::fromXml(c.text, "x.rpt");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const Error& e) {
      // Every malformed text is reported as a ReportEngine error, not as a file error.
      EXPECT_EQ(e.kind(), ErrorKind::ReportEngine) << c.what;
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("x.rpt"), std::string::npos) << c.what;
    }
  }
}

TEST(Layout, MissingFileIsFileNotFound) {
  try {
    // A path that does not exist gives FileNotFound rather than ReportEngine.
    Report::open("/nonexistent/folder/none.rpt");
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::FileNotFound);
  }
}

TEST(Layout, SaveToAnUnwritablePlaceFails) {
  auto r = Report::open(SourcePath("layouts/sample_invoice.rpt"));
  // Only the throw is checked here; the error kind is not.
  EXPECT_THROW(r->save("/nonexistent/folder/x.rpt"), Error);
}

}  // namespace layout_test
}  // namespace qz::report
