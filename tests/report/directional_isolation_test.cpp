// Directional isolation: a value's right-to-left override, embedding or isolate, or its
// right-to-left letters, order that value alone. Joined by a formula or a text object to other
// texts it goes in isolated; a line of a text ends what it opened; every other text keeps its
// bytes. On the page: the PIN code joined after an address ending with an override reads in its
// order from the PDF, as without the override.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/recordset.h"
#include "report/isolation.h"
#include "report/report.h"
#include "support/fixture.h"
#include "support/skip.h"
#include "tools.h"

namespace qz::report {
namespace directional_isolation_test {

const std::string kFsi = "\u2068", kPdi = "\u2069", kPdf = "\u202C";
const std::string kRlo = "\u202E", kRle = "\u202B", kRli = "\u2067";
const std::string kHebrew = "\u05E9\u05DC\u05D5\u05DD";  // שלום
const std::string kArabicDigits = "\u0661\u0662";        // ١٢

TEST(DirectionalIsolation, AValueThatCouldReorderItsNeighboursGoesInIsolated) {
  struct Case {
    std::string part, joined;
  };
  const Case cases[] = {
      {"Shop 3, Laxmi Road" + kRlo, kFsi + "Shop 3, Laxmi Road" + kRlo + kPdi},
      {"Shop 3" + kRle, kFsi + "Shop 3" + kRle + kPdi},
      {"Shop 3" + kRli, kFsi + "Shop 3" + kRli + kPdi + kPdi},  // what it leaves open is closed first
      {kRlo + "abc" + kPdf, kFsi + kRlo + "abc" + kPdf + kPdi},  // closed, yet it moves what follows
      {"x" + kPdf, kFsi + "x" + kPdf + kPdi},
      {kHebrew, kFsi + kHebrew + kPdi},
      {"Rs. " + kArabicDigits, kFsi + "Rs. " + kArabicDigits + kPdi},
      {"x" + kPdi + "y", kFsi + kFsi + "x" + kPdi + "y" + kPdi},  // a stray PDI cannot close the wrapping
      // Nothing that could move a neighbour: the very bytes.
      {"Shop 3, Laxmi Road", "Shop 3, Laxmi Road"},
      {"", ""},
      {"\u0906\u0930\u094b\u0917\u094d\u092f", "\u0906\u0930\u094b\u0917\u094d\u092f"},  // आरोग्य
      {"\u0b87\u0bb0\u0bc1\u0bae\u0bb2\u0bcd", "\u0b87\u0bb0\u0bc1\u0bae\u0bb2\u0bcd"},  // இருமல்
      {"\U0001F468\u200D\U0001F469\u200D\U0001F467 a\u200Bb e\u0301", "\U0001F468\u200D\U0001F469\u200D\U0001F467 a\u200Bb e\u0301"},
      {"\u200E411030", "\u200E411030"},  // a left-to-right mark counts as a left-to-right letter
      {kFsi + kHebrew + kPdi + ", PUNE", kFsi + kHebrew + kPdi + ", PUNE"},  // already isolated
      {"Caf\xE9", "Caf\xE9"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsolatedPart(c.part), c.joined) << c.part;
}

TEST(DirectionalIsolation, EachLineEndsWhatItOpened) {
  struct Case {
    std::string text, closed;
  };
  const Case cases[] = {
      {"Shop 3" + kRlo + "\n411030", "Shop 3" + kRlo + kPdf + "\n411030"},
      {kRle + "a" + kRli + "b\nc", kRle + "a" + kRli + "b" + kPdi + kPdf + "\nc"},  // innermost first
      {kRli + "a" + kRlo + "b" + kPdi + "\nc", kRli + "a" + kRlo + "b" + kPdi + "\nc"},  // the PDI closed both
      {kRlo + "a" + kPdf + kPdf + "\nb", kRlo + "a" + kPdf + kPdf + "\nb"},
      {kRli + "a" + kPdf + "\nb", kRli + "a" + kPdf + kPdi + "\nb"},  // a PDF does not close an isolate
      {"a\n" + kRlo + "b\n", "a\n" + kRlo + "b" + kPdf + "\n"},
      {"a" + kRlo, "a" + kRlo},  // the text's end ends it
      {"Shop 3\nPUNE - 411030", "Shop 3\nPUNE - 411030"},
      {kHebrew + "\n" + kHebrew, kHebrew + "\n" + kHebrew},
  };
  for (const Case& c : cases) EXPECT_EQ(ClosedLines(c.text), c.closed) << c.text;
}

// A party's address and PIN code, joined by a formula, by a text object, and held as two lines of
// one value.
constexpr const char* kLayout = R"(<report format="quzprtwn-layout" version="1">
  <page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>
  <table name="p">
    <field name="address"/>
    <field name="city"/>
    <field name="pin"/>
    <field name="lines"/>
  </table>
  <formula name="ADDRESS">Trim({p.address}) &amp; ', ' &amp; Trim({p.city}) &amp; ' - ' &amp; Trim({p.pin})</formula>
  <section kind="details" height="1200">
    <field name="Joined" left="0" top="0" width="9000" height="250">{@ADDRESS}</field>
    <text name="Text" left="0" top="300" width="9000" height="250">Ship to {p.address}, PIN {p.pin}</text>
    <field name="Lines" left="0" top="600" width="9000" height="250" grow="1">{p.lines}</field>
  </section>
</report>)";

TEST(DirectionalIsolation, APinCodeAfterAnAddressWithAnOverrideReadsInItsOrder) {
  if (!Have("pdftotext")) QZ_SKIP_UNLESS_CI("pdftotext (Debian poppler-utils) is needed");
  test::TempHome home;
  auto page = [&](const std::string& end) {
    auto r = Report::fromXml(kLayout, "address.rpt");
    const std::string address = "Shop 3, Laxmi Road" + end;
    r->table(1).bind(db::Recordset({"address", "city", "pin", "lines"},
                                   {{Value(address), Value("PUNE" + end), Value("411030"),
                                     Value(address + "\nPUNE - 411030")}}));
    const std::string pdf = home.file("address.pdf");
    r->exportTo(ExportFormat::Pdf, pdf);
    return Shell("pdftotext -layout '" + pdf + "' -");
  };
  const std::string plain = page("");
  EXPECT_TRUE(InOrder(plain, {"Shop 3, Laxmi Road, PUNE - 411030", "Ship to Shop 3, Laxmi Road, PIN 411030",
                              "Shop 3, Laxmi Road", "PUNE - 411030"}));
  // A zero-width space, which orders nothing, prints as it always has.
  for (const std::string& end : {kRlo, kRle, kRli, std::string("\u200B")}) {
    const std::string text = page(end);
    EXPECT_EQ(text, plain) << testing::PrintToString(end);
    EXPECT_EQ(text.find("030114"), std::string::npos) << text;
  }
}

}  // namespace directional_isolation_test
}  // namespace qz::report
