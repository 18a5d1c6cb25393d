// The text every exporter writes of a stored value: what the page shows, valid XML 1.0 text with
// no control character but the line break, whatever bytes the value holds. And the text the
// page sets for it by the same rule: a value holding a control character prints whole on the
// page, in the preview and in the PDF's text layer, as the exports show it.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdlib>
#include <string>
#include <string_view>

#include "db/recordset.h"
#include "report/internal.h"
#include "report/report.h"
#include "support/fixture.h"
#include "support/skip.h"
#include "tools.h"

namespace qz::report {
namespace exported_text_test {

using namespace std::string_view_literals;

// The page's text of each stored value (PrintedText) and the exports' (ExportedText).
TEST(ExportedText, ControlsAndBytesThatAreNoTextTable) {
  struct Case {
    std::string_view stored;
    std::string_view printed;
    std::string_view exported;
  };
  const Case cases[] = {
      {"Cipla Ltd"sv, "Cipla Ltd"sv, "Cipla Ltd"sv},
      {""sv, ""sv, ""sv},
      // a NUL is a character of the text, not its end; the page shows nothing for it
      {"SHREE GANESH\0 PHARMA"sv, "SHREE GANESH PHARMA"sv, "SHREE GANESH PHARMA"sv},
      {"\0"sv, ""sv, ""sv},
      // the painter sets a tab and a carriage return as a blank; the line feed breaks the line
      {"Blue\tDart"sv, "Blue Dart"sv, "Blue Dart"sv},
      {"C-\r0007"sv, "C- 0007"sv, "C- 0007"sv},
      {"Cipla House\nLower Parel"sv, "Cipla House\nLower Parel"sv, "Cipla House\nLower Parel"sv},
      // the other controls are left out: escape, form feed, bell, DEL, the C1 controls (U+009C
      // the painter would take for the end of the text's first length variant)
      {"Monthly\x1B@ stock"sv, "Monthly@ stock"sv, "Monthly@ stock"sv},
      {"Cipla\f Ltd"sv, "Cipla Ltd"sv, "Cipla Ltd"sv},
      {"a\x07\x7F"
       "b"sv,
       "ab"sv, "ab"sv},
      {"NEL\xC2\x85 CSI\xC2\x9B"sv, "NEL CSI"sv, "NEL CSI"sv},
      {"Cipla\xC2\x9CLtd"sv, "CiplaLtd"sv, "CiplaLtd"sv},
      {"\xC2\x80\xC2\x9F\xC2\xA0"sv, "\xC2\xA0"sv, "\xC2\xA0"sv},  // the no-break space after them stays
      // bytes that are no UTF-8 are U+FFFD, each as the painter decodes it; the page's text
      // leaves them to the painter, a C1 control after one left out all the same
      {"Caf\xE9 Lane"sv, "Caf\xE9 Lane"sv, "Caf\xEF\xBF\xBD Lane"sv},
      {"Lower\x85Parel"sv, "Lower\x85Parel"sv, "Lower\xEF\xBF\xBDParel"sv},
      {"MUM\xED\xA0\x80"
       "BAI"sv,
       "MUM\xED\xA0\x80"
       "BAI"sv,
       "MUM\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
       "BAI"sv},
      {"Cipla\xE0\xC2\x9CLtd\xC2"sv, "Cipla\xE0Ltd\xC2"sv, "Cipla\xEF\xBF\xBDLtd\xEF\xBF\xBD"sv},
      // the noncharacters XML forbids show as a missing character: U+FFFD in the exports
      {"a\xEF\xBF\xBE"
       "b\xEF\xBF\xBF"sv,
       "a\xEF\xBF\xBE"
       "b\xEF\xBF\xBF"sv,
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"sv},
      // text stays text: other scripts, emoji beyond the Basic Multilingual Plane, joiners,
      // combining marks, direction marks, the euro sign and curly quotes
      {"\xE0\xA4\x95\xE0\xA5\x8D\xE2\x80\x8D\xE0\xA4\xB7"sv, "\xE0\xA4\x95\xE0\xA5\x8D\xE2\x80\x8D\xE0\xA4\xB7"sv,
       "\xE0\xA4\x95\xE0\xA5\x8D\xE2\x80\x8D\xE0\xA4\xB7"sv},
      {"\xF0\x9F\x99\x82 e\xCC\x81"sv, "\xF0\x9F\x99\x82 e\xCC\x81"sv, "\xF0\x9F\x99\x82 e\xCC\x81"sv},
      {"\xE2\x82\xAC 5 \xE2\x80\x9C"
       "A\xE2\x80\x9D \xE2\x80\xAE"sv,
       "\xE2\x82\xAC 5 \xE2\x80\x9C"
       "A\xE2\x80\x9D \xE2\x80\xAE"sv,
       "\xE2\x82\xAC 5 \xE2\x80\x9C"
       "A\xE2\x80\x9D \xE2\x80\xAE"sv},
      {"\xEF\xBF\xBD"sv, "\xEF\xBF\xBD"sv, "\xEF\xBF\xBD"sv},
  };
  for (const Case& c : cases) {
    const std::string shown = QString::fromUtf8(c.stored.data(), static_cast<qsizetype>(c.stored.size())).toStdString();
    EXPECT_EQ(PrintedText(c.stored), std::string(c.printed)) << shown;
    EXPECT_EQ(ExportedText(c.stored).toStdString(), std::string(c.exported)) << shown;
  }
}

// A party's name on one line, its address in a wrapping object that grows, and a text below.
constexpr const char* kLayout = R"(<report format="quzprtwn-layout" version="1">
  <page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>
  <table name="party">
    <field name="pname"/>
    <field name="address"/>
  </table>
  <section kind="details" height="600">
    <field name="Name" left="0" top="0" width="4000" height="250">{party.pname}</field>
    <field name="Address" left="0" top="300" width="2500" height="250" wrap="1" grow="1">{party.address}</field>
    <text name="Below" left="0" top="600" width="3000" height="250">Goods once sold</text>
  </section>
</report>)";

ReportPtr PartyReport(const std::string& name) {
  auto r = Report::fromXml(kLayout, "party.rpt");
  r->table(1).bind(db::Recordset({"pname", "address"}, {{Value(name), Value("Cipla House\n" + name + "\nLower Parel")}}));
  return r;
}

// The characters of a PDF's text that are no text: the controls but the line feed and the page
// break, made visible.
std::string ControlsIn(const std::string& text) {
  std::string found;
  for (QChar c : QString::fromStdString(text)) {
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != '\n' && u != '\f') || (u >= 0x7F && u <= 0x9F)) found += "<U+" + std::to_string(u) + ">";
  }
  return found;
}

// A stored name holding a control character prints whole: the page (and so the preview, which
// paints it) is the page of the name as the exports show it, the address holding it grows by
// all its lines, and the text layer of the PDF, ours and the painter's, reads the whole name with
// no control character in it.
TEST(PrintedText, AValueHoldingAControlCharacterPrintsWholeOnThePageAndInThePdf) {
  if (!Have("pdftotext")) QZ_SKIP_UNLESS_CI("pdftotext (Debian poppler-utils) is needed");
  struct Case {
    const char* name;
    std::string stored, shown;
  };
  const Case cases[] = {
      {"string terminator", "Cipla\xC2\x9CLtd", "CiplaLtd"},
      {"next line", "Cipla\xC2\x85Ltd", "CiplaLtd"},
      {"control sequence introducer", "Cipla\xC2\x9BLtd", "CiplaLtd"},
      {"NUL", std::string("Cipla\0Ltd", 9), "CiplaLtd"},
      {"escape", "Cipla\x1BLtd", "CiplaLtd"},
      {"form feed", "Cipla\fLtd", "CiplaLtd"},
      {"bell", "Cipla\aLtd", "CiplaLtd"},
      {"DEL", "Cipla\x7FLtd", "CiplaLtd"},
      {"file separator", "Cipla\x1CLtd", "CiplaLtd"},
      {"tab", "Cipla\tLtd", "Cipla Ltd"},
  };
  test::TempHome home;
  const std::string pdf = home.file("party.pdf");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stored = PartyReport(c.stored)->render();
    auto shown = PartyReport(c.shown)->render();
    EXPECT_TRUE(stored->pageImage(0, 96) == shown->pageImage(0, 96));
    EXPECT_EQ(stored->pageText(0), shown->pageText(0));
    for (const char* painter : {"0", "1"}) {
      SCOPED_TRACE(std::string("QUZPRTWN_QT_PDF=") + painter);
      setenv("QUZPRTWN_QT_PDF", painter, 1);
      PartyReport(c.stored)->exportTo(ExportFormat::Pdf, pdf);
      const std::string text = Shell("pdftotext -layout '" + pdf + "' -");
      EXPECT_TRUE(InOrder(text, {c.shown, "Cipla House", c.shown, "Lower Parel", "Goods once sold"})) << text;
      EXPECT_EQ(ControlsIn(text), "") << text;
    }
    unsetenv("QUZPRTWN_QT_PDF");
  }
}

}  // namespace exported_text_test
}  // namespace qz::report
