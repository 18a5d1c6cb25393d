// A right-to-left override, embedding or isolate (U+202E, U+202B, U+2067) stored at the end of a
// name, an address or a state's name orders that value alone: through the executable, the
// company's and the party's PIN codes joined after their addresses (411037 and 411030), and the
// state code after the state's name, read back from the PDF in their order, and every word of the
// page reads as in the same job without the character; in the text export every field stands in
// its column, as in the same job without the character. On the demo sale invoice (its addresses
// joined line by line) and on a credit note of document_report_fixture.h (joined street first).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "document_report_fixture.h"
#include "invoice_job_home.h"
#include "pdf_text.h"
#include "printed_document.h"
#include "support/fixture.h"
#include "support/skip.h"

namespace qz::test {
namespace directional_values_jobs_test {

// The words of a page, sorted: every word reads as it is whatever the blanks between columns and
// the order of lines of nearly one height (pdftotext makes its columns and lines from the boxes it
// measures, which a character that draws nothing widens). The order that matters is checked apart.
std::vector<std::string> Words(const std::string& page) {
  std::vector<std::string> words;
  std::istringstream in(page);
  for (std::string w; in >> w;) words.push_back(w);
  std::sort(words.begin(), words.end());
  return words;
}

// A text without the characters that only steer the bidirectional algorithm (Unicode's
// Bidi_Control).
std::string WithoutDirectionalFormatting(std::string text) {
  for (const char* c : {"\u061C", "\u200E", "\u200F", "\u202A", "\u202B", "\u202C", "\u202D", "\u202E", "\u2066",
                        "\u2067", "\u2068", "\u2069"})
    text = Replace(text, c, "");
  return text;
}

struct Mark {
  const char* name;
  const char* utf8;
};
const Mark kMarks[] = {
    {"right-to-left override", "\u202E"},
    {"right-to-left embedding", "\u202B"},
    {"right-to-left isolate", "\u2067"},
};

// The company's and the party's names and first address lines, and the party's state, end with
// the mark.
void EndWith(CompanyDb& db, const std::string& mark) {
  db.conn().execute("UPDATE company SET name = name || ?, address1 = address1 || ?", {Value(mark), Value(mark)});
  db.conn().execute("UPDATE party SET pname = pname || ?, address1 = address1 || ?, state = state || ? "
                    "WHERE pcode = 101",
                    {Value(mark), Value(mark), Value(mark)});
}

struct Document {
  const char* label;
  void (*prepare)(const TempHome&, CompanyDb&);
  const char* now;
  const char* record;
  const char* number;
  std::vector<std::string> inOrder;  // on the page, in this order
};

// The sale invoice and the credit note.
const Document kDocuments[] = {
    {"sale invoice", [](const TempHome& h, CompanyDb& db) { PrepareInvoiceHome(h, db); }, "2026-12-12 10:00:00",
     "SALE INVOICE", "S-0001",
     {"14, Market Yard, Gultekdi, PUNE - 411037", "Shop 3, Laxmi Road, Sadashiv Peth, PUNE - 411030",
      "State: Maharashtra", "Code: 27"}},
    {"credit note", [](const TempHome& h, CompanyDb& db) { PrepareDocumentHome(h, db); }, "2026-12-31 10:00:00",
     "CREDIT NOTE", "C-7",
     {"14, Market Yard, Gultekdi, PUNE - 411037", "Shop 3, Laxmi Road, Sadashiv Peth, PUNE - 411030",
      "State: Maharashtra", "Code: 27", "books of SHREE GANESH PHARMA DISTRIBUTORS."}},
};

// The document printed on `device` for a company of its own whose values end with `mark` (none
// where it is null), read back by `read` while the file is there.
std::string Printed(const Document& d, const char* mark, const std::string& device,
                    std::string (*read)(const std::string&)) {
  TempHome home;
  CompanyDb db(home.path());
  d.prepare(home, db);
  if (mark) EndWith(db, mark);
  return read(PrintedFile(home, db, d.now, d.record, d.number, device, "out"));
}

TEST(DirectionalValuesJobs, PinCodesAndStateCodesReadInTheirOrderAfterAValueEndingRightToLeft) {
  if (CommandOutput("command -v pdftotext 2>/dev/null").find('/') == std::string::npos)
    QZ_SKIP_UNLESS_CI("pdftotext (Debian poppler-utils) is needed");
  for (const Document& d : kDocuments) {
    SCOPED_TRACE(d.label);
    const std::string plain = Printed(d, nullptr, "PDF", PdfText);
    EXPECT_TRUE(InOrder(plain, d.inOrder));
    for (const Mark& m : kMarks) {
      SCOPED_TRACE(m.name);
      const std::string page = Printed(d, m.utf8, "PDF", PdfText);
      EXPECT_TRUE(InOrder(page, d.inOrder));
      for (const char* reversed : {"730114", "030114", "72 :edoC"})
        EXPECT_EQ(page.find(reversed), std::string::npos) << reversed << " in:\n" << page;
      EXPECT_EQ(Words(page), Words(plain)) << page;
    }
  }
}

// The text export of the same jobs: the isolates around the company's name in "For <name>", set
// right-aligned under the signature, and the characters the values hold take no column, so every
// field of the grid stands where it stands without them (the grid read without them is the plain
// job's grid), and the file keeps the stored characters.
TEST(DirectionalValuesJobs, TheTextExportGivesTheirCharactersNoColumn) {
  for (const Document& d : kDocuments) {
    SCOPED_TRACE(d.label);
    const std::string plain = Printed(d, nullptr, "TXT", ReadFile);
    ASSERT_NE(plain.find("For SHREE GANESH PHARMA DISTRIBUTORS\r\n"), std::string::npos) << plain;
    for (const Mark& m : kMarks) {
      SCOPED_TRACE(m.name);
      const std::string text = Printed(d, m.utf8, "TXT", ReadFile);
      EXPECT_NE(text.find(m.utf8), std::string::npos);
      EXPECT_EQ(WithoutDirectionalFormatting(text), plain) << text;
    }
  }
}

}  // namespace directional_values_jobs_test
}  // namespace qz::test
