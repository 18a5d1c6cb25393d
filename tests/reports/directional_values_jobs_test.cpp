// A right-to-left override, embedding or isolate (U+202E, U+202B, U+2067) stored at the end of an
// address or a state's name orders that value alone: through the executable, the company's and
// the party's PIN codes joined after their addresses (411037 and 411030), and the state code
// after the state's name, read back from the PDF in their order, and the page reads word for word
// as in the same job without the character. On the demo sale invoice (its addresses joined line by line)
// and on a credit note of document_report_fixture.h (its addresses joined street first).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "document_report_fixture.h"
#include "invoice_job_home.h"
#include "pdf_text.h"
#include "support/fixture.h"
#include "support/skip.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

// The PDF's text of one document.
std::string PrintedPage(const TempHome& home, const CompanyDb& db, const std::string& now,
                        const std::string& record, const std::string& number, const std::string& tag) {
  const std::string folder = home.file("out-" + tag);
  fs::create_directories(folder);
  const std::vector<std::string> items = {"PRINT", record, number, "0", "", "1", "PDF", "", "",
                                          "ADMIN", db.connectionString(), "", "", "0"};
  EXPECT_EQ(RunInvoiceJob(home.path(), items, {"QUZPRTWN_NOW=" + now, "PATH=/usr/bin:/bin"}, folder), 0)
      << ReadFile(home.file("quzprtwn_trace.txt"));
  std::string file;
  for (const auto& e : fs::directory_iterator(folder)) file = e.path().string();
  return PdfText(file);
}

// The words of a page in their order: what reads the same whatever the blanks between columns
// (pdftotext sets its columns by the widths it measures, which a zero-width character moves).
std::vector<std::string> Words(const std::string& page) {
  std::vector<std::string> words;
  std::istringstream in(page);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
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

// The company's and the party's first address lines and the party's state end with the mark.
void EndWith(CompanyDb& db, const std::string& mark) {
  db.conn().execute("UPDATE company SET address1 = address1 || ?", {Value(mark)});
  db.conn().execute("UPDATE party SET address1 = address1 || ?, state = state || ? WHERE pcode = 101",
                    {Value(mark), Value(mark)});
}

struct Document {
  const char* label;
  void (*prepare)(const TempHome&, CompanyDb&);
  const char* now;
  const char* record;
  const char* number;
  std::vector<std::string> inOrder;  // on the page, in this order
};

TEST(DirectionalValuesJobs, PinCodesAndStateCodesReadInTheirOrderAfterAValueEndingRightToLeft) {
  if (CommandOutput("command -v pdftotext 2>/dev/null").find('/') == std::string::npos)
    QZ_SKIP_UNLESS_CI("pdftotext (Debian poppler-utils) is needed");
  const Document documents[] = {
      {"sale invoice", [](const TempHome& h, CompanyDb& db) { PrepareInvoiceHome(h, db); }, "2026-12-12 10:00:00",
       "SALE INVOICE", "S-0001",
       {"14, Market Yard, Gultekdi, PUNE - 411037", "Shop 3, Laxmi Road, Sadashiv Peth, PUNE - 411030",
        "State: Maharashtra", "Code: 27"}},
      {"credit note", [](const TempHome& h, CompanyDb& db) { PrepareDocumentHome(h, db); }, "2026-12-31 10:00:00",
       "CREDIT NOTE", "C-7",
       {"14, Market Yard, Gultekdi, PUNE - 411037", "Shop 3, Laxmi Road, Sadashiv Peth, PUNE - 411030"}},
  };
  for (const Document& d : documents) {
    SCOPED_TRACE(d.label);
    TempHome home;
    CompanyDb db(home.path());
    d.prepare(home, db);
    const std::string plain = PrintedPage(home, db, d.now, d.record, d.number, "plain");
    EXPECT_TRUE(InOrder(plain, d.inOrder));
    for (const Mark& m : kMarks) {
      SCOPED_TRACE(m.name);
      TempHome marked;
      CompanyDb markedDb(marked.path());
      d.prepare(marked, markedDb);
      EndWith(markedDb, m.utf8);
      const std::string page = PrintedPage(marked, markedDb, d.now, d.record, d.number, "marked");
      EXPECT_TRUE(InOrder(page, d.inOrder));
      for (const char* reversed : {"730114", "030114", "72 :edoC"})
        EXPECT_EQ(page.find(reversed), std::string::npos) << reversed << " in:\n" << page;
      EXPECT_EQ(Words(page), Words(plain)) << page;
    }
  }
}

}  // namespace
}  // namespace qz::test
