// Hostile and runaway layouts: a layout is input. What is malformed is refused, what grows is
// bounded, and what was refused or cut is traced; nothing crashes, hangs or fills the memory.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/trace.h"
#include "db/recordset.h"
#include "report/document.h"
#include "report/formula.h"
#include "report/internal.h"
#include "report/report.h"
#include "support/fixture.h"

namespace qz::report {
namespace {

// A one-band layout around `objects`, with `extra` elements before the band; `band` and `margin`
// are the band's height and the page's top margin as attributes.
std::string Layout(const std::string& objects, const std::string& extra = "",
                   const std::string& band = "height=\"2000\"", const std::string& margin = "top=\"720\"") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<report format=\"quzprtwn-layout\" version=\"1\" title=\"Hostile\">\n"
         "  <page paper=\"9\" orientation=\"1\" " + margin + " bottom=\"720\" left=\"720\" right=\"720\"/>\n" +
         extra + "  <section kind=\"report-header\" " + band + ">\n" + objects + "  </section>\n</report>\n";
}

// A table "t" of one field "a" bound to `rows` rows of the value `value`.
void BindT(Report& r, long rows, const Value& value, int table = 1) {
  std::vector<std::vector<Value>> data(static_cast<size_t>(rows), std::vector<Value>{value});
  r.table(table).bind(db::Recordset({"a"}, std::move(data)));
}

std::string TraceText() { return test::ReadFile(TraceFilePath()); }

// The whole text of a one-page report.
std::string FirstPageText(Report& r) { return r.render()->pageText(0); }

// A layout whose formula fields refer to one another in a chain: F0 is 1, F<i> is F<i-1> + 1;
// the report header shows the last one.
std::string FormulaChain(int links) {
  std::string formulas = "  <formula name=\"F0\">1</formula>\n";
  for (int i = 1; i < links; ++i)
    formulas += "  <formula name=\"F" + std::to_string(i) + "\">{@F" + std::to_string(i - 1) + "} + 1</formula>\n";
  return Layout("    <field name=\"Last\" left=\"0\" top=\"0\" width=\"4000\" height=\"300\">{@F" +
                    std::to_string(links - 1) + "}</field>\n",
                formulas);
}

// A chain of formula fields as long as a layout may make it: evaluated within a bounded depth,
// cut (Null, printed empty) where it goes deeper, traced once; never a crash of the stack.
TEST(HostileLayouts, FormulaFieldsReferringToOneAnotherHaveABoundedDepth) {
  struct Case {
    int links;
    const char* shown;
    bool traced;
  };
  // A chain cut anywhere prints empty as a whole (no partial sum of the links it reached).
  const Case cases[] = {{50, "50", false}, {10000, "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.links);
    test::TempHome home;
    auto r = Report::fromXml(FormulaChain(c.links));
    EXPECT_EQ(FirstPageText(*r), std::string(c.shown) + (*c.shown ? "\n" : ""));
    EXPECT_EQ(TraceText().find("nest deeper than 3000 levels; it prints empty there.") != std::string::npos,
              c.traced) << TraceText().substr(0, 2000);
  }
}

// Formula functions given numbers no text or double can hold: clamped, never undefined.
TEST(HostileLayouts, FormulaArgumentsOutOfRangeAreClamped) {
  test::TempHome home;
  struct Case {
    const char* formula;
    const char* shown;
  };
  // 1e300 as the formula language writes it (a number literal has no exponent).
  const std::string huge = "1" + std::string(300, '0');
  auto with = [&](std::string f) {
    for (size_t at; (at = f.find("1e300")) != std::string::npos;) f.replace(at, 5, huge);
    return f;
  };
  const Case cases[] = {
      {"Left(\"abc\", 1e300)", "abc"},
      {"Right(\"abc\", 1e300)", "abc"},
      {"Mid(\"abc\", 2, 1e300)", "bc"},
      {"Mid(\"abc\", 1e300)", ""},
      {"InStr(1e300, \"abc\", \"b\")", "0"},
      {"InStr(\"abc\", \"c\")", "3"},
      {"Round(1.25, 1e300)", "1.25"},
      {"Round(1.5, 2000000000)", "1.5"},
      {"Round(1234.5, -1e300)", "0"},
      {"Round(2.675, 2)", "2.68"},
      {"Split(\"a-b\", \"-\", ToNumber(\"x\") / 0)", ""},
      {"Left(\"abc\", -1e300)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    auto r = Report::fromXml(Layout("    <field name=\"X\" left=\"0\" top=\"0\" width=\"4000\" height=\"300\">{@X}</field>\n",
                                    "  <formula name=\"X\">" + with(c.formula) + "</formula>\n"));
    std::string text = FirstPageText(*r);
    EXPECT_EQ(text, *c.shown ? std::string(c.shown) + "\n" : "");
  }
}

// Runaway layouts: bounded, the cut traced, the job done in time.
TEST(HostileLayouts, WhatGrowsIsBoundedAndTraced) {
  struct Case {
    const char* name;
    std::string layout;
    std::function<void(Report&)> bind;
    std::function<void(Report&)> check;
    const char* traced;
  };
  auto nestedReplace = [] {
    std::string f = "\"aaaaaaaa\"";
    for (int i = 0; i < 8; ++i) f = "Replace(" + f + ", \"a\", \"aaaaaaaa\")";
    return f;
  };
  std::string crossTables, crossJoins;
  for (int t = 1; t <= 15; ++t) {
    crossTables += "  <table name=\"t" + std::to_string(t) + "\"><field name=\"a\"/></table>\n";
    if (t > 1) crossJoins += "<join table=\"" + std::to_string(t) + "\"/>";
  }
  const Case cases[] = {
      {"14 joins without a condition",
       Layout("", crossTables + "  <rows table=\"1\">" + crossJoins + "</rows>\n"),
       [](Report& r) {
         for (int t = 1; t <= 15; ++t) BindT(r, 10, Value(1.0), t);
       },
       [](Report& r) { EXPECT_EQ(r.pageCount(), 1); },
       "Report rows: the record source and its joins give more than 500000 rows; the rows after "
       "them are left out."},
      {"a band a thousand million twips tall",
       Layout("    <text name=\"Top\" left=\"0\" top=\"0\" width=\"2000\" height=\"300\">top</text>\n"
              "    <text name=\"Bottom\" left=\"0\" top=\"999999000\" width=\"2000\" height=\"300\">bottom</text>\n",
              "", "height=\"1000000000\""),
       [](Report&) {},
       [](Report& r) { EXPECT_EQ(r.pageCount(), 20000); },
       "Report pages: the report reaches 20000 pages; what follows is left out."},
      {"eight nested Replace calls",
       Layout("    <field name=\"R\" left=\"0\" top=\"0\" width=\"4000\" height=\"300\">{@R}</field>\n",
              "  <formula name=\"R\">" + nestedReplace() + "</formula>\n"),
       [](Report&) {},
       [](Report& r) { EXPECT_EQ(FirstPageText(r), std::string(kMaxFormulaText, 'a') + "\n"); },
       "characters is cut there."},
      {"a 10 MB wrapping text",
       Layout("    <field name=\"W\" left=\"0\" top=\"0\" width=\"4000\" height=\"300\" wrap=\"1\" "
              "grow=\"1\">{t.a}</field>\n",
              "  <table name=\"t\"><field name=\"a\"/></table>\n"),
       [](Report& r) { BindT(r, 1, Value(std::string(10'000'000, 'w') + " end")); },
       [](Report& r) { EXPECT_GE(r.pageCount(), 1); },
       "Report object W: a text of 10000004 characters is cut to 65536."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempHome home;
    auto started = std::chrono::steady_clock::now();
    auto r = Report::fromXml(c.layout);
    c.bind(*r);
    c.check(*r);
    EXPECT_NE(TraceText().find(c.traced), std::string::npos) << TraceText().substr(0, 2000);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
  }
}

// What no layout can mean is refused at load, naming what and where.
TEST(HostileLayouts, MalformedLayoutsAreRefusedAtLoad) {
  struct Case {
    const char* name;
    std::string layout;
    const char* refusal;
  };
  const std::string two = "  <table name=\"t\"><field name=\"a\"/></table>\n  <table name=\"u\"><field name=\"a\"/></table>\n";
  const Case cases[] = {
      {"an object at the 64-bit limit",
       Layout("    <text name=\"X\" left=\"9223372036854775807\" top=\"0\" width=\"10\" height=\"10\">x</text>\n"),
       "has a length beyond 2147483647 twips in left"},
      {"a band at the 64-bit limit", Layout("", "", "height=\"-9223372036854775807\""),
       "has a length beyond 2147483647 twips in height"},
      {"a margin past the limit", Layout("", "", "height=\"2000\"", "top=\"2147483648\""),
       "has a length beyond 2147483647 twips in top"},
      {"a font of 1e308 points",
       Layout("    <text name=\"X\" left=\"0\" top=\"0\" width=\"10\" height=\"10\" size=\"1e308\">x</text>\n"),
       "has a font size beyond 1000 points"},
      {"a join of a table the layout lacks", Layout("", two + "  <rows table=\"1\"><join table=\"3\" on=\"a=a\"/></rows>\n"),
       "joins table 3, which it does not have"},
      {"a join of the rows table", Layout("", two + "  <rows table=\"2\"><join table=\"2\"/></rows>\n"),
       "joins its rows table 2 to itself"},
      {"a table joined twice", Layout("", two + "  <rows><join table=\"2\"/><join table=\"2\" on=\"a=a\"/></rows>\n"),
       "joins table 2 twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Report::fromXml(c.layout, "hostile.rpt");
      ADD_FAILURE() << "loaded";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
    }
  }
}

// A picture object naming a FIFO, a device, a folder or a file past the limit is never read:
// the page is painted (and exported) at once, without it.
TEST(HostileLayouts, PicturesThatAreNotSaneFilesAreLeftOut) {
  test::TempHome home;
  ::mkfifo(home.file("fifo.png").c_str(), 0644);
  std::filesystem::create_directory(home.file("folder.png"));
  test::WriteFile(home.file("huge.png"), "");
  std::filesystem::resize_file(home.file("huge.png"), kPictureFileLimit + 1);
  QImage logo(8, 8, QImage::Format_RGB32);
  logo.fill(Qt::black);
  ASSERT_TRUE(logo.save(QString::fromStdString(home.file("logo.png"))));

  struct Case {
    const char* file;
    const char* refusal;  // "" for a picture that is read
  };
  const Case cases[] = {
      {"fifo.png", "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {"folder.png", "not a regular file"},
      {"huge.png", "larger than 33554432 bytes"},
      {"missing.png", "No such file or directory"},
      {"logo.png", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string path = c.file[0] == '/' ? c.file : home.file(c.file);
    std::string bytes;
    EXPECT_EQ(ReadPictureFile(path, bytes), c.refusal);
    EXPECT_EQ(bytes.empty(), *c.refusal != '\0');
    EXPECT_EQ(LoadPicture(path).isNull(), *c.refusal != '\0');

    auto r = Report::fromXml(Layout(std::string("    <picture name=\"P\" left=\"0\" top=\"0\" width=\"1440\" "
                                                "height=\"1440\">") + c.file + "</picture>\n"),
                             home.file("hostile.rpt"));
    QImage page = r->pageImage(0, 36);
    // The picture, where it was read, paints its square black (half an inch in from the corner,
    // an inch wide: 18 to 54 pixels at 36 dpi).
    EXPECT_EQ(page.pixelColor(36, 36) == QColor(Qt::black), *c.refusal == '\0');
    EXPECT_NO_THROW(r->exportTo(ExportFormat::Pdf, home.file("out.pdf")));
  }
}

}  // namespace
}  // namespace qz::report
