// Names in the scripts of India on the demo company's sale invoice, through the executable: the
// party's name in Devanagari, the products' names in Devanagari, Gujarati and Tamil, and a line's
// Hindi description. The PDF shows them in fonts of their scripts and its text reads them back
// exactly as written; the word-processor and spreadsheet exports carry the same text; the
// dot-matrix bill keeps Windows-1252, one "?" for each of their characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "invoice_job_home.h"
#include "pdf_text.h"
#include "support/fixture.h"
#include "support/skip.h"

namespace qz::reports {
namespace indian_script_names_test {

const std::string kParty = "\u0906\u0930\u094b\u0917\u094d\u092f \u092e\u0947\u0921\u093f\u0915\u0932 "
                           "\u0938\u094d\u091f\u094b\u0930\u094d\u0938";  // आरोग्य मेडिकल स्टोर्स
const std::string kParacetamol =
    "\u092a\u0945\u0930\u093e\u0938\u093f\u091f\u093e\u092e\u0949\u0932 500mg Tab";  // पॅरासिटामॉल
const std::string kAmoxicillin =
    "\u0a8f\u0aae\u0acb\u0a95\u0acd\u0ab8\u0abf\u0ab8\u0abf\u0ab2\u0abf\u0aa8 250mg Cap";  // એમોક્સિસિલિન
const std::string kCoughSyrup =
    "\u0b87\u0bb0\u0bc1\u0bae\u0bb2\u0bcd \u0b9a\u0bbf\u0bb0\u0baa\u0bcd 100ml";  // இருமல் சிரப்
// The first line's second description (बुखार और दर्द में उपयोगी, "for fever and pain").
const std::string kHindiDetail = "\u092c\u0941\u0916\u093e\u0930 \u0914\u0930 \u0926\u0930\u094d\u0926 "
                                 "\u092e\u0947\u0902 \u0909\u092a\u092f\u094b\u0917\u0940";

// The demo company with the names in their scripts. The second line has a first description
// only: its second description is not set, so it shows nothing (the data set's HindiProdDetail
// then holds the first description).
std::string NamesInTheirScripts() {
  return "update party set pname='" + kParty + "' where pcode=101;"
         "update product set pname='" + kParacetamol + "' where pno1=1;"
         "update product set pname='" + kAmoxicillin + "' where pno1=2;"
         "update product set pname='" + kCoughSyrup + "' where pno1=3;"
         "update saledetail set proddetail1='" + kHindiDetail + "' where invno='S-0001' and recpos=1;"
         "update saledetail set proddetail='Strip of ten capsules' where invno='S-0001' and recpos=2;";
}

// The cells of a line of pdftotext's layout: the texts between runs of two blanks or more.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  for (size_t i = 0; i <= line.size(); ++i) {
    const bool gap = i == line.size() || (line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ');
    if (!gap) {
      cell += line[i];
      continue;
    }
    if (!Trim(cell).empty()) out.push_back(Trim(cell));
    cell.clear();
  }
  return out;
}

// Whether some line of the text has `cell` as one of its cells, whole.
bool HasCell(const std::string& text, const std::string& cell) {
  for (const std::string& line : Split(text, "\n"))
    for (const std::string& c : Cells(line))
      if (c == cell) return true;
  return false;
}

// The top of the first word `word` of a PDF's first page, in points (-1 when absent).
double WordTop(const std::string& pdf, const std::string& word) {
  const std::string boxes = test::CommandOutput("pdftotext -f 1 -l 1 -bbox '" + pdf + "' - 2>/dev/null");
  const size_t at = boxes.find(">" + word + "</word>");
  if (at == std::string::npos) return -1;
  const size_t top = boxes.rfind("yMin=\"", at);
  return top == std::string::npos ? -1 : std::stod(boxes.substr(top + 6));
}

// A text of the RTF with its \uN? escapes read back as the characters they stand for.
std::string RtfUnicode(const std::string& rtf) {
  std::u16string units;
  for (size_t i = 0; i < rtf.size(); ++i) {
    if (rtf.compare(i, 2, "\\u") == 0 && i + 2 < rtf.size() &&
        (std::isdigit(static_cast<unsigned char>(rtf[i + 2])) || rtf[i + 2] == '-')) {
      size_t end = i + 3;
      while (end < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[end]))) ++end;
      const long n = std::stol(rtf.substr(i + 2, end - i - 2));
      units += char16_t(n < 0 ? n + 65536 : n);
      i = end < rtf.size() && rtf[end] == '?' ? end : end - 1;  // the stand-in character
    } else {
      units += char16_t(static_cast<unsigned char>(rtf[i]));
    }
  }
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18)), out += char(0x80 | ((c >> 12) & 0x3F)), out += char(0x80 | ((c >> 6) & 0x3F)),
          out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

class IndianScriptNames : public ::testing::Test {
 protected:
  IndianScriptNames() : db(home.path()) {
    test::PrepareInvoiceHome(home, db);
    db.exec(NamesInTheirScripts());
  }
  void SetUp() override {
    for (const char* program : {"pdftotext", "pdffonts", "unzip"})
      if (test::CommandOutput(std::string("command -v ") + program).empty())
        QZ_SKIP_UNLESS_CI("pdftotext, pdffonts (Debian poppler-utils) and unzip are needed");
    for (const char* language : {"hi", "gu", "ta"})
      if (test::CommandOutput(std::string("fc-list :lang=") + language + " family").empty())
        QZ_SKIP_UNLESS_CI("fonts of the scripts of India (Debian fonts-noto-core) are needed");
  }
  // Runs the invoice S-0001 to `device` with the fit report on; its exit status.
  int run(const std::string& device, const std::string& numbers = "S-0001") {
    const std::vector<std::string> items = {"PRINT", "SALE INVOICE", numbers, "0", "", "1", device, "",
                                            "",      "ADMIN",        db.connectionString(), "", "", "0"};
    return test::RunInvoiceJob(home.path(), items,
                               {"QUZPRTWN_NOW=2026-12-12 10:00:00", "PATH=/usr/bin:/bin", "QUZPRTWN_FIT_REPORT=1"});
  }
  std::string trace() { return test::ReadFile(home.file("quzprtwn_trace.txt")); }
  // The invoice's PDF, its text and its fonts checked; the path.
  std::string checkedPdf() {
    const std::string pdf = home.file("SALE_S_0001.pdf");
    const std::string text = test::PdfText(pdf);
    EXPECT_TRUE(HasCell(text, kParty)) << text;
    for (const std::string& name : {kParacetamol, kAmoxicillin, kCoughSyrup, kHindiDetail})
      EXPECT_TRUE(HasCell(text, name)) << name << "\n" << text;
    EXPECT_EQ(text.find("Strip of ten capsules"), std::string::npos) << text;
    // Read in the order of the page too: the party, then each line, the description under its
    // product.
    const std::string plain = test::CommandOutput("pdftotext '" + pdf + "' - 2>/dev/null");
    EXPECT_TRUE(test::InOrder(plain, {kParty, kParacetamol, kHindiDetail, kAmoxicillin, kCoughSyrup})) << plain;
    // Each script in a font of its own, embedded: no name is left to a face without its letters
    // (a box for every character).
    const std::string fonts = test::CommandOutput("pdffonts '" + pdf + "' 2>&1");
    for (const char* face : {"+NotoSansDevanagari-Bold ", "+NotoSansDevanagari-Regular ", "Gujarati-Regular ",
                             "+NotoSansTamil-Regular "})
      EXPECT_NE(fonts.find(face), std::string::npos) << face << "\n" << fonts;
    EXPECT_EQ(fonts.find(" no  "), std::string::npos) << fonts;
    const std::string t = trace();
    EXPECT_EQ(t.find("no installed font has"), std::string::npos) << t;
    EXPECT_EQ(t.find("Report fit: "), std::string::npos) << t;
    return pdf;
  }

  test::TempHome home;
  test::CompanyDb db;
};

TEST_F(IndianScriptNames, ThePdfShowsThemAndReadsThemBackAsWritten) {
  ASSERT_EQ(run("PDF"), 0) << trace();
  const std::string pdf = checkedPdf();
  // The description takes room under its line only: the rows of the lines without one stand a
  // details band (260 twips, 13 points) apart.
  const double first = WordTop(pdf, "PCM2611"), second = WordTop(pdf, "AMX2603"), third = WordTop(pdf, "CSY2605");
  ASSERT_GT(first, 0);
  EXPECT_GT(second - first, 13.0 + 6.5);
  EXPECT_NEAR(third - second, 13.0, 0.01);
}

TEST_F(IndianScriptNames, TheQuzrInvoiceShowsTheDescriptionToo) {
  db.exec(test::kQuzrSector);
  ASSERT_EQ(run("PDF"), 0) << trace();
  checkedPdf();
}

TEST_F(IndianScriptNames, TheExportsCarryTheSameText) {
  ASSERT_EQ(run("MS-WORD"), 0) << trace();
  const std::string rtf = test::ReadFile(home.file("SALE-'S-0001'.doc"));
  ASSERT_FALSE(rtf.empty()) << trace();
  EXPECT_TRUE(std::none_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
      << "an RTF file is 7-bit text";
  const std::string words = RtfUnicode(rtf);
  for (const std::string& name : {kParty, kParacetamol, kHindiDetail, kAmoxicillin, kCoughSyrup})
    EXPECT_NE(words.find(name), std::string::npos) << name;

  ASSERT_EQ(run("MS-EXCEL"), 0) << trace();
  const std::string book = home.file("SALE-'S-0001'.xls");
  ASSERT_TRUE(std::filesystem::exists(book)) << trace();
  const std::string strings = test::CommandOutput("unzip -p \"" + book + "\" xl/sharedStrings.xml 2>/dev/null");
  for (const std::string& name : {kParty, kParacetamol, kHindiDetail, kAmoxicillin, kCoughSyrup})
    EXPECT_NE(strings.find("<t>" + name + "</t>"), std::string::npos) << name << "\n" << strings;
  EXPECT_EQ(strings.find("Strip of ten capsules"), std::string::npos);
}

// The dot-matrix bill of the same invoice: Windows-1252 bytes, each character outside it one "?"
// (the party's 6 + 6 + 7 letters and signs, the first product's 11).
TEST_F(IndianScriptNames, TheDotMatrixBillKeepsOneQuestionMarkPerCharacter) {
  const std::vector<std::string> items = {
      "DOSP_PREVIEW@DISTRIBUTION@S-0001@DISTRIBUTION TEXT@1@sale@saledetail@\\bill.txt@",
      "", "", "0", "", "1", "PREVIEW", "", "", "OPERATOR", db.connectionString(), "", "", "0"};
  ASSERT_EQ(test::RunInvoiceJob(home.path(), items, {"QUZPRTWN_NOW=2026-12-12 10:00:00"}), 0) << trace();
  const std::string bill = test::ReadFile(home.file("bill.txt"));
  EXPECT_NE(bill.find("?????? ?????? ???????"), std::string::npos) << test::Visible(bill);
  EXPECT_NE(bill.find("1.  ??????????? 500mg Tab"), std::string::npos) << test::Visible(bill);
  EXPECT_EQ(bill.find("\xE0"), std::string::npos) << "no UTF-8 byte of the Indian scripts";
}

// A character no installed font has (one of a private use plane) prints as a box: the job says
// so once for the object, naming it, however many lines carry such characters.
TEST_F(IndianScriptNames, ACharacterNoFontHasIsTracedOncePerObject) {
  db.exec("update product set pname='Syrup \U000F0041 100ml' where pno1=3;"
          "update product set pname='Sanitizer \U000F0042\U000F0041' where pno1=4;");
  ASSERT_EQ(run("PDF", "S-0001,S-0002"), 0) << trace();
  std::vector<std::string> lines;
  for (const std::string& line : Split(trace(), "\n"))
    if (line.find("no installed font has") != std::string::npos) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u) << trace();
  EXPECT_NE(lines[0].find("Report object LProduct: no installed font has U+F0041 of \"Syrup ? 100ml\"; it prints as "
                          "an empty box."),
            std::string::npos)
      << lines[0];
  // The text reads as written all the same.
  EXPECT_NE(test::PdfText(home.file("SALE_S_0001_S_0002.pdf")).find("Syrup \U000F0041 100ml"), std::string::npos);
}

}  // namespace indian_script_names_test
}  // namespace qz::reports
