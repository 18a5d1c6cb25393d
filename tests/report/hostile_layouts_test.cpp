// Hostile and runaway layouts: a layout is input. What is malformed is refused, what grows is
// bounded, and what was refused or cut is traced; nothing crashes, hangs or fills the memory.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "db/recordset.h"
#include "report/document.h"
#include "report/formula.h"
#include "report/internal.h"
#include "report/report.h"
#include "support/fixture.h"
#include "support/text_checks.h"

namespace qz::report {
namespace hostile_layouts_test {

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

// A layout whose formula fields refer to one another in a chain: F0 is 1 + 1 + ... (`terms` ones),
// F<i> is F<i-1> + 1 + ... (`terms` - 1 ones); the report header shows the last one. Each field's
// formula is `terms` levels deep.
std::string FormulaChain(int links, int terms = 2) {
  auto ones = [](int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += " + 1";
    return out;
  };
  std::string formulas = "  <formula name=\"F0\">1" + ones(terms - 1) + "</formula>\n";
  for (int i = 1; i < links; ++i)
    formulas += "  <formula name=\"F" + std::to_string(i) + "\">{@F" + std::to_string(i - 1) + "}" +
                ones(terms - 1) + "</formula>\n";
  return Layout("    <field name=\"Last\" left=\"0\" top=\"0\" width=\"4000\" height=\"300\">{@F" +
                    std::to_string(links - 1) + "}</field>\n",
                formulas);
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A chain of formula fields prints whole up to the limits its trace line states, and empty as a
// whole past them (no partial sum of the links it reached), with one trace line naming its
// fields and the limit; never a crash of the stack. A field of "{@F<i-1>} + 1" is 2 levels deep
// and counts 2 + 4 = 6; F0 ("1 + 1") counts 6 as well: 500 fields count 3000 levels. F0 is 2,
// each next field 1 more: F49 = 51, F499 = 501. A field of
// ninety-five "+ 1" is 96 levels deep and counts 100: 30 fields count 3000 levels, 31 count
// 3100. Its values: F0 = 96, each next field 95 more: F29 = 96 + 29 x 95 = 2851.
TEST(HostileLayouts, FormulaFieldsReferringToOneAnotherHaveABoundedDepth) {
  struct Case {
    int links, terms;
    const char* shown;
    const char* traced;  // "" for no trace line
  };
  const Case cases[] = {
      {50, 2, "51", ""},
      {500, 2, "501", ""},
      {501, 2, "",
       "Report formula {@F500}: a chain of 501 formula fields ({@F500} -> {@F499} -> {@F498} -> "
       "{@F497} -> ... -> {@F1} -> {@F0}), more than 500; the fields more than 500 from its end "
       "print empty."},
      {10000, 2, "",
       "Report formula {@F9999}: a chain of 10000 formula fields ({@F9999} -> {@F9998} -> "
       "{@F9997} -> {@F9996} -> ... -> {@F1} -> {@F0}), more than 500; the fields more than 500 "
       "from its end print empty."},
      {30, 96, "2851", ""},
      {31, 96, "",
       "Report formula {@F30}: its formula fields ({@F30} -> {@F29} -> {@F28} -> {@F27} -> ... -> "
       "{@F1} -> {@F0}) nest 3100 levels of evaluation deep, more than 3000 (each field counts "
       "its formula's levels and 4); it prints empty."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.links) + " fields of " + std::to_string(c.terms) + " levels");
    test::TempHome home;
    auto r = Report::fromXml(FormulaChain(c.links, c.terms));
    EXPECT_EQ(FirstPageText(*r), std::string(c.shown) + (*c.shown ? "\n" : ""));
    const std::string trace = TraceText();
    EXPECT_EQ(Occurrences(trace, "Report formula"), *c.traced ? 1u : 0u) << trace.substr(0, 2000);
    EXPECT_NE(trace.find(c.traced), std::string::npos) << trace.substr(0, 2000);
  }
}

// Formula fields that refer to themselves, directly or through others, print empty, and so does
// every field that refers to one of them; one trace line names the circle. Fields beside them
// print; a field referring to one behind a condition that is never met is weighed all the same.
TEST(HostileLayouts, FormulaFieldsInACirclePrintEmptyWithOneTraceLine) {
  struct Case {
    const char* name;
    std::string formulas;
    const char* shown;
    const char* traced;
  };
  auto formula = [](const char* name, const char* text) {
    return std::string("  <formula name=\"") + name + "\">" + text + "</formula>\n";
  };
  const Case cases[] = {
      {"two fields", formula("A", "{@B} + 1") + formula("B", "{@A} + 1") + formula("C", "7") +
           formula("D", "{@C} * 2"),
       "[] [] [7] [14]",
       "Report formula {@A}: the formula fields {@A} -> {@B} -> {@A} refer to one another in a "
       "circle; they print empty."},
      {"a field and itself", formula("A", "{@A} &amp; \"x\"") + formula("B", "{@C}") +
                                 formula("C", "{@A}") + formula("D", "\"y\""),
       "[] [] [] [y]",
       "Report formula {@A}: the formula fields {@A} -> {@A} refer to one another in a circle; "
       "they print empty."},
      {"a field leading into a circle",
       formula("A", "{@B}") + formula("B", "{@C} + 1") + formula("C", "{@B} + 1") +
           formula("D", "2 * 3"),
       "[] [] [] [6]",
       "Report formula {@A}: the formula fields {@A} -> {@B} -> {@C} -> {@B} refer to one another "
       "in a circle; they print empty."},
      {"behind a condition never met",
       formula("A", "if 1 = 2 then {@B} else 5") + formula("B", "{@A}") + formula("C", "{@D}") +
           formula("D", "4"),
       "[] [] [4] [4]",
       "Report formula {@A}: the formula fields {@A} -> {@B} -> {@A} refer to one another in a "
       "circle; they print empty."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempHome home;
    std::string objects;
    int left = 0;
    for (const char* f : {"A", "B", "C", "D"}) {
      objects += "    <text name=\"T" + std::string(f) + "\" left=\"" + std::to_string(left) +
                 "\" top=\"0\" width=\"1000\" height=\"300\">[{@" + f + "}]</text>\n";
      left += 1200;
    }
    auto r = Report::fromXml(Layout(objects, c.formulas));
    // Rendered twice: the same values, and still one trace line.
    EXPECT_EQ(FirstPageText(*r), std::string(c.shown) + "\n");
    EXPECT_EQ(FirstPageText(*r), std::string(c.shown) + "\n");
    const std::string trace = TraceText();
    EXPECT_NE(trace.find(c.traced), std::string::npos) << trace;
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

// Runaway layouts: bounded, the cut traced (a report past the page bound not made), the job done
// in time.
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
      // A rule down its length prints on every page (blank room alone would take none).
      {"a band a thousand million twips tall, ruled down its length",
       Layout("    <text name=\"Top\" left=\"0\" top=\"0\" width=\"2000\" height=\"300\">top</text>\n"
              "    <line name=\"Rule\" left=\"0\" top=\"0\" width=\"0\" height=\"999999300\"/>\n"
              "    <text name=\"Bottom\" left=\"0\" top=\"999999000\" width=\"2000\" height=\"300\">bottom</text>\n",
              "", "height=\"1000000000\""),
       [](Report&) {},
       // Cut short it would leave its bottom out: it is not made at all.
       [](Report& r) {
         try {
           r.pageCount();
           ADD_FAILURE() << "laid out";
         } catch (const Error& e) {
           EXPECT_EQ(e.kind(), ErrorKind::ReportEngine);
           EXPECT_STREQ(e.what(), "The report reaches 20000 pages, the most a report may have; it is not made");
         }
       },
       "Report pages: the report reaches 20000 pages, the most a report may have; it is not made."},
      {"eight nested Replace calls",
       Layout("    <field name=\"R\" left=\"0\" top=\"0\" width=\"4000\" height=\"300\">{@R}</field>\n",
              "  <formula name=\"R\">" + nestedReplace() + "</formula>\n"),
       [](Report&) {},
       // Far wider than its box, it goes on line after line inside it, over the pages it needs.
       [](Report& r) {
         const auto doc = r.render();
         std::string all;
         for (int p = 0; p < doc->pageCount(); ++p) all += doc->pageText(p);
         EXPECT_EQ(Replace(all, "\n", ""), std::string(kMaxFormulaText, 'a'));
       },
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
    auto r = Report::fromXml(c.layout);
    c.bind(*r);
    c.check(*r);
    EXPECT_NE(TraceText().find(c.traced), std::string::npos) << TraceText().substr(0, 2000);
  }
}

// The block fields of a band through formulas are bounded as a block is, far above one object's
// text: their formulas handle at most 33,554,432 bytes of text in all (a text counted each time a
// step takes or gives it), and they hold at most 1,000,000 entries. Past either the report is not
// made (the job ends with exit status 3) and one trace line names the object and the bound, never
// a list cut to look whole; the formula stops where it passes, so the memory stays bounded.
TEST(HostileLayouts, BlockFieldsThroughFormulasPastTheirBoundsAreNotMade) {
  // "aaaaaaaa" through `levels` nested Replace calls, each making every "a" eight: 8^(levels + 1).
  auto nestedReplace = [](int levels) {
    std::string f = "\"aaaaaaaa\"";
    for (int i = 0; i < levels; ++i) f = "Replace(" + f + ", \"a\", \"aaaaaaaa\")";
    return f;
  };
  auto blockField = [](const std::string& kind, const std::string& name, long left, const std::string& source) {
    return "    <" + kind + " name=\"" + name + "\" left=\"" + std::to_string(left) +
           "\" top=\"0\" width=\"2000\" height=\"300\" block=\"b\">" + source + "</" + kind + ">\n";
  };
  // {@X} & ({@X} & (... & {@X})), `levels` times, and its length.
  auto deep = [](int levels) {
    std::string f = "{@X}";
    for (int i = 1; i < levels; ++i) f = "{@X} &amp; (" + f + ")";
    return "Len(" + f + ")";
  };
  const std::string texts = "the texts of its band's blocks through formulas pass 33554432 bytes, the most they may hold";
  const std::string entries = "the entries of its band's blocks through formulas pass 1000000, the most they may hold";
  const struct Case {
    const char* name;
    std::string layout;
    std::string refusal;  // the trace line and the error, but for the full stop
  } cases[] = {
      // 8^9 = 134,217,728 bytes.
      {"eight nested Replace calls",
       Layout(blockField("field", "R", 0, "{@R}"), "  <formula name=\"R\">" + nestedReplace(8) + "</formula>\n"),
       "Report object R: " + texts},
      // 8^6 = 262,144 "a" of 2 bytes each (2,097,152 entries, 4,194,304 bytes).
      {"two million entries", Layout(blockField("field", "R", 0, "Replace(" + nestedReplace(6) + ", \"a\", \"a\n\")")),
       "Report object R: " + entries},
      // 8^5 = 262,144 "a", each two entries: 524,288 in each of two fields, 1,048,576 in all.
      {"two fields of half a million entries",
       Layout(blockField("field", "R", 0, "Replace(" + nestedReplace(5) + ", \"a\", \"a\na\n\")") +
              blockField("field", "S", 2200, "Replace(" + nestedReplace(5) + ", \"a\", \"b\nb\n\")")),
       "Report object S: " + entries},
      // A text of 2,097,152 bytes joined at each of 40 levels: 80 MiB held on the way, though the
      // field shows only its length.
      {"a formula field at every level of a deep formula",
       Layout(blockField("field", "R", 0, deep(40)), "  <formula name=\"X\">" + nestedReplace(6) + "</formula>\n"),
       "Report object R: " + texts},
      // 8^8 = 16,777,216 bytes, counted where it is made and where the text takes it.
      {"a text of formula fields",
       Layout(blockField("text", "R", 0, "{@H} and {@H}"), "  <formula name=\"H\">" + nestedReplace(7) + "</formula>\n"),
       "Report object R: " + texts},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempHome home;
    auto r = Report::fromXml(c.layout);
    const std::string error = c.refusal + "; the report is not made";
    try {
      r->render();
      ADD_FAILURE() << "laid out";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::ReportEngine);
      EXPECT_EQ(e.what(), error);
    }
    EXPECT_EQ(test::Count(TraceText(), error + ".\r\n"), 1u) << TraceText().substr(0, 2000);
    // Nor exported: no file, and the same line for that attempt.
    EXPECT_THROW(r->exportTo(ExportFormat::Pdf, home.file("r.pdf")), Error);
    EXPECT_FALSE(std::filesystem::exists(home.file("r.pdf")));
    const std::string trace = TraceText();
    EXPECT_EQ(test::Count(trace, error + ".\r\n"), 2u) << trace.substr(0, 2000);
    EXPECT_EQ(trace.find("is cut"), std::string::npos) << trace.substr(0, 2000);
  }
}

// What no layout can mean is refused at load, naming what and where. A page keeps at least an
// inch of body between its margins (A4 is 11906 x 16838 twips); an object may reach below its
// band (which grows to hold it), but not further than the page's body (16838 - 720 - 720 = 15398
// twips here).
TEST(HostileLayouts, MalformedLayoutsAreRefusedAtLoad) {
  struct Case {
    const char* name;
    std::string layout;
    const char* refusal;
  };
  const std::string two = "  <table name=\"t\"><field name=\"a\"/></table>\n  <table name=\"u\"><field name=\"a\"/></table>\n";
  // The one-band layout on a page of its own (line 3).
  auto onPage = [](const std::string& page) {
    std::string layout = Layout("");
    const std::string stock = "<page paper=\"9\" orientation=\"1\" top=\"720\" bottom=\"720\" left=\"720\" right=\"720\"/>";
    return layout.replace(layout.find(stock), stock.size(), page);
  };
  const Case cases[] = {
      {"a negative bottom margin",
       onPage("<page paper=\"9\" orientation=\"1\" top=\"720\" bottom=\"-3000\" left=\"720\" right=\"720\"/>"),
       "has a negative margin bottom=\"-3000\" at line 3"},
      {"top and bottom margins that leave 838 twips",
       onPage("<page paper=\"9\" orientation=\"1\" top=\"8000\" bottom=\"8000\" left=\"720\" right=\"720\"/>"),
       "has top and bottom margins of 8000 and 8000 twips, which leave less than an inch (1440 twips) of body on a "
       "paper 16838 twips long at line 3"},
      {"margins that leave A4 across 906 twips",
       onPage("<page paper=\"9\" orientation=\"2\" top=\"5000\" bottom=\"6000\" left=\"720\" right=\"720\"/>"),
       "has top and bottom margins of 5000 and 6000 twips, which leave less than an inch (1440 twips) of body on a "
       "paper 11906 twips long at line 3"},
      {"left and right margins that leave 906 twips",
       onPage("<page paper=\"9\" orientation=\"1\" top=\"720\" bottom=\"720\" left=\"6000\" right=\"5000\"/>"),
       "has left and right margins of 6000 and 5000 twips, which leave less than an inch (1440 twips) of body on a "
       "paper 11906 twips wide at line 3"},
      {"an object further below its band than the page's body",
       Layout("    <text name=\"Deep\" left=\"0\" top=\"17000\" width=\"2000\" height=\"400\">deep</text>\n"),
       "has object Deep reaching 15400 twips below its band RH, more than the 15398 twips of the page's body, at "
       "line 5"},
      {"an object of a subreport further below its band than the page's body",
       Layout("",
              "  <subreport name=\"s\"><section kind=\"details\" height=\"300\"><line left=\"0\" top=\"0\" "
              "width=\"0\" height=\"15699\"/></section></subreport>\n"),
       "has object <line> reaching 15399 twips below its band D, more than the 15398 twips of the page's body, at "
       "line 4"},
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
      {"a font of a negative size",
       Layout("    <text name=\"X\" left=\"0\" top=\"0\" width=\"10\" height=\"10\" size=\"-0.5\">x</text>\n"),
       "has a negative font size -0.5 at line 5"},
      {"a band of a negative height", Layout("", "", "height=\"-1\""), "has a negative height -1 at line 4"},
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

}  // namespace hostile_layouts_test
}  // namespace qz::report
