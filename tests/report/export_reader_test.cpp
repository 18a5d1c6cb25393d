// The word-processor and spreadsheet exports of a laid-out document, opened in a real reader
// (LibreOffice): a two-page purchase made by hand as the engine lays one out, its tax per account
// and bills adjusted as blocks of rows (each row's fields one top and one height, block and row
// numbered), long account names and bill numbers wrapping in their boxes, an address beside lines
// of its own, a figure in a box only as wide as its text. The reader shows two pages, every row
// of a block on one line with its figures, the address beside its lines, and no "#".
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "report/document.h"
#include "report/internal.h"
#include "placed_items.h"
#include "support/fixture.h"
#include "support/office.h"
#include "support/skip.h"
#include "tools.h"

namespace qz::report {
namespace export_reader_test {

using namespace placed;

void Add(std::vector<PlacedItem>& to, std::vector<PlacedItem> items) {
  for (PlacedItem& it : items) to.push_back(std::move(it));
}

// The header and footer of page `n` of 2 (A4 portrait, margins of 567 twips).
void HeaderAndFooter(std::vector<PlacedItem>& items, int n) {
  items.push_back(InBand(Text(567, 567, 4000, 400, "PURCHASE", Align::Left, 14, true), SectionKind::PageHeader));
  items.push_back(InBand(Text(8339, 567, 3000, 250, "ORIGINAL", Align::Right), SectionKind::PageHeader));
  items.push_back(InBand(Text(567, 16021, 3000, 250, "Page " + std::to_string(n) + " of 2"), SectionKind::PageFooter));
  items.push_back(InBand(Text(7339, 16021, 4000, 250, "Computer generated document", Align::Right), SectionKind::PageFooter));
}

// Page 1: the supplier's address beside the entry's number, date and bill, and 50 lines of
// 10 x 20.00 = 200.00. Page 2: the tax per account (3600.00 taxed 344.00 twice, 1600.00 taxed
// 192.00 as cess: 880.00) beside the bills adjusted against the bill of 4480.00 (1120.00, 2000.00,
// 560.00 and 800.00 set off, leaving 3360.00, 1360.00, 800.00 and 0.00), whose rows start lower
// and are taller; then the bill amount in a box as wide as its figure.
Document Purchase() {
  Page one, two;
  one.width = two.width = 11906;
  one.height = two.height = 16838;
  HeaderAndFooter(one.items, 1);
  one.items.push_back(Text(567, 1200, 5000, 690, "CIPLA HEALTH CARE PRODUCTS DIVISION\nPeninsula Business Park\nMUMBAI - 400013"));
  one.items.push_back(Text(6500, 1200, 4839, 230, "Entry No: P-900"));
  one.items.push_back(Text(6500, 1430, 4839, 230, "Date: 22/12/2026"));
  one.items.push_back(Text(6500, 1660, 4839, 230, "Supplier bill: CIP/MET/2026-27/GST/000871"));
  for (int i = 1; i <= 50; ++i) {
    const long y = 2200 + (i - 1) * 260;
    one.items.push_back(Figure(567, y, 400, 230, i, std::to_string(i)));
    one.items.push_back(Text(1100, y, 3000, 230, "Paracetamol 500mg Tab"));
    one.items.push_back(Figure(4100, y, 700, 230, 10, "10"));
    one.items.push_back(Figure(4800, y, 900, 230, 20, "20.00"));
    one.items.push_back(Figure(5700, y, 1100, 230, 200, "200.00"));
  }

  HeaderAndFooter(two.items, 2);
  Add(two.items, BlockRow(1, -1, 1200, 230,
                          {Text(567, 0, 2200, 0, "Account", Align::Left, 7, true),
                           Text(2767, 0, 1100, 0, "Taxable", Align::Right, 7, true),
                           Text(3867, 0, 900, 0, "Tax", Align::Right, 7, true)}));
  const struct { const char* name; double on, tax; const char* onText; const char* taxText; } accounts[] = {
      {"CENTRAL GOODS AND SERVICES TAX PAYABLE", 3600, 344, "3600.00", "344.00"},
      {"STATE GOODS AND SERVICES TAX PAYABLE", 3600, 344, "3600.00", "344.00"},
      {"GOODS AND SERVICES TAX COMPENSATION CESS PAYABLE", 1600, 192, "1600.00", "192.00"},
  };
  long y = 1430;
  for (int k = 0; k < 3; ++k, y += 400) {
    Add(two.items, BlockRow(1, k, y, 400,
                            {Wrapping(Text(567, 0, 2200, 0, accounts[k].name, Align::Left, 7)), Figure(2767, 0, 1100, 0, accounts[k].on, accounts[k].onText, 7),
                             Figure(3867, 0, 900, 0, accounts[k].tax, accounts[k].taxText, 7)}));
  }
  two.items.push_back(Text(567, y, 2200, 230, "Total", Align::Left, 7, true));
  two.items.push_back(Figure(3867, y, 900, 230, 880, "880.00", 7, true));

  Add(two.items, BlockRow(2, -1, 1200, 300,
                          {Text(5000, 0, 1500, 0, "Bill No.", Align::Left, 7, true),
                           Text(6500, 0, 900, 0, "Date", Align::Left, 7, true),
                           Text(7400, 0, 1300, 0, "Bill amount", Align::Right, 7, true),
                           Text(8700, 0, 1300, 0, "Adjusted", Align::Right, 7, true),
                           Text(10000, 0, 1339, 0, "Balance", Align::Right, 7, true)}));
  const struct { const char* bill; const char* date; double amount, setOff, balance; } bills[] = {
      {"DBT-DN/MET/2026-27/GST/000029", "23/12/26", 1120, 1120, 3360},
      {"VHR-VC/2026-27/000311", "24/12/26", 2000, 2000, 1360},
      {"DBT-DN/MET/2026-27/GST/000031", "26/12/26", 560, 560, 800},
      {"VHR-VC/2026-27/000312", "27/12/26", 1500, 800, 0},
  };
  auto money = [](double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return std::string(buf);
  };
  y = 1500;
  for (int k = 0; k < 4; ++k, y += 450) {
    Add(two.items, BlockRow(2, k, y, 450,
                            {Wrapping(Text(5000, 0, 1500, 0, bills[k].bill, Align::Left, 7)), Text(6500, 0, 900, 0, bills[k].date, Align::Left, 7),
                             Figure(7400, 0, 1300, 0, bills[k].amount, money(bills[k].amount), 7),
                             Figure(8700, 0, 1300, 0, bills[k].setOff, money(bills[k].setOff), 7),
                             Figure(10000, 0, 1339, 0, bills[k].balance, money(bills[k].balance), 7)}));
  }
  const FontSpec total{"DejaVu Sans", 10, true};
  const long tight = TextWidth(total, "4480.00") + 20;
  two.items.push_back(Text(7400, 3600, 2000, 300, "Bill amount", Align::Left, 10, true));
  two.items.push_back(Figure(11339 - tight, 3600, tight, 300, 4480, "4480.00", 10, true));
  two.items.push_back(Text(567, 4000, 8000, 230, "Rupees Four Thousand Four Hundred Eighty Only."));
  return Document({one, two});
}

TEST(ExportReader, APurchaseWithBlocksOfRowsReadsAsItsPages) {
  if (!qz::test::HaveOffice()) QZ_SKIP_UNLESS_CI("LibreOffice (Debian libreoffice-writer-nogui, libreoffice-calc-nogui) and poppler-utils are needed");
  if (!Have("unzip")) QZ_SKIP_UNLESS_CI("unzip (Debian unzip) is needed to read the workbook");
  test::TempHome home;
  const Document doc = Purchase();
  const std::string doc1 = home.file("PUR-P-900.doc"), xls = home.file("PUR-P-900.xls");
  WriteRtf(doc, doc1, ExportOptions{});
  WriteXlsx(doc, xls, ExportOptions{});
  const std::vector<std::string> pdfs = test::ConvertToPdf({doc1, xls}, home.file("reader"));
  ASSERT_EQ(pdfs.size(), 2u);
  for (const std::string& pdf : pdfs) {
    const bool sheet = pdf == pdfs[1];
    SCOPED_TRACE(sheet ? "spreadsheet" : "word processor");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(test::PdfPageCount(pdf), 2);
    EXPECT_NE(Shell("pdfinfo '" + pdf + "'").find("595.3"), std::string::npos);  // A4 portrait
    const std::string text = test::ReaderText(pdf);
    EXPECT_EQ(text.find('#'), std::string::npos) << text;
    using test::OnOneLine;
    // Page 1: the address beside the entry's lines, the last line with its page footer.
    EXPECT_TRUE(OnOneLine(text, {"CIPLA HEALTH CARE PRODUCTS DIVISION", "Entry No: P-900"}));
    EXPECT_TRUE(InOrder(text, {"Entry No: P-900", "Peninsula Business Park", "MUMBAI - 400013",
                               "Supplier bill: CIP/MET/2026-27/GST/000871"}));
    EXPECT_TRUE(OnOneLine(text, {"50 Paracetamol 500mg Tab 10 20.00 200.00"}));
    const std::vector<std::string> pages = Split(text, "\f");
    ASSERT_GE(pages.size(), 2u);
    // The sheet writes the page header once and the page footer at the end (headers once).
    EXPECT_TRUE(InOrder(pages[0], {"PURCHASE", "ORIGINAL", "Paracetamol"}));
    EXPECT_EQ(pages[0].find("Page 1 of 2") != std::string::npos, !sheet);
    EXPECT_EQ(pages[1].find("PURCHASE") != std::string::npos, !sheet);
    EXPECT_TRUE(InOrder(pages[1], {"Account", "Taxable", "Tax", "CENTRAL GOODS", "STATE GOODS", "COMPENSATION",
                                   "Total", "880.00", "Bill amount", "4480.00", "Rupees Four Thousand Four Hundred Eighty Only.",
                                   "Page 2 of 2", "Computer generated document"}));
    // Page 2: each account and each bill on one line with its figures.
    EXPECT_TRUE(OnOneLine(pages[1], {"CENTRAL GOODS", "3600.00 344.00"}));
    EXPECT_TRUE(OnOneLine(pages[1], {"STATE GOODS", "3600.00 344.00"}));
    EXPECT_TRUE(OnOneLine(pages[1], {"GOODS AND SERVICES", "1600.00 192.00"}));
    EXPECT_TRUE(OnOneLine(pages[1], {"Bill No. Date Bill amount Adjusted Balance"}));
    EXPECT_TRUE(OnOneLine(pages[1], {"DBT-DN/", "23/12/26 1120.00 1120.00 3360.00"}));
    EXPECT_TRUE(OnOneLine(pages[1], {"VHR-VC/", "24/12/26 2000.00 2000.00 1360.00"}));
    EXPECT_TRUE(OnOneLine(pages[1], {"DBT-DN/", "26/12/26 560.00 560.00 800.00"}));
    EXPECT_TRUE(OnOneLine(pages[1], {"VHR-VC/", "27/12/26 1500.00 800.00 0.00"}));
    EXPECT_TRUE(OnOneLine(pages[1], {"Bill amount 4480.00"}));
  }
  // In the sheet, a row of a block is one sheet row, its figures numbers.
  const auto rows = test::SheetRows(xls);
  using V = std::vector<std::string>;
  EXPECT_EQ(test::RowWith(rows, "CENTRAL GOODS AND SERVICES TAX PAYABLE"),
            (V{"CENTRAL GOODS AND SERVICES TAX PAYABLE", "=3600", "=344"}));
  EXPECT_EQ(test::RowWith(rows, "GOODS AND SERVICES TAX COMPENSATION CESS PAYABLE"),
            (V{"GOODS AND SERVICES TAX COMPENSATION CESS PAYABLE", "=1600", "=192"}));
  EXPECT_EQ(test::RowWith(rows, "DBT-DN/MET/2026-27/GST/000029"),
            (V{"DBT-DN/MET/2026-27/GST/000029", "23/12/26", "=1120", "=1120", "=3360"}));
  EXPECT_EQ(test::RowWith(rows, "VHR-VC/2026-27/000312"), (V{"VHR-VC/2026-27/000312", "27/12/26", "=1500", "=800", "=0"}));
  // Headers once: the page header of page 2 is the same and is left out, the footer comes once.
  int purchase = 0, footers = 0;
  for (const auto& [n, cells] : rows)
    for (const std::string& c : cells) {
      purchase += c == "PURCHASE";
      footers += c.starts_with("Page ");
    }
  EXPECT_EQ(purchase, 1);
  EXPECT_EQ(footers, 1);
}

// Each conversion starts the reader on a copy of one profile the test program made, past the
// reader's first-start checks: a reader that finds no record of its own version in its profile
// draws its graphics checks first (GraphicsRenderTests.log in the profile), seconds of processor
// time for every conversion, which on a busy machine made the entries that read exports ten times
// slower. Two conversions in two folders: both made their PDF, neither profile holds that log,
// and both name the reader's version (soffice --version) as the last one run.
TEST(ExportReader, EachConversionStartsTheReaderPastItsFirstStartChecks) {
  if (!qz::test::HaveOffice()) QZ_SKIP_UNLESS_CI("LibreOffice (Debian libreoffice-writer-nogui, libreoffice-calc-nogui) and poppler-utils are needed");
  test::TempHome home;
  std::smatch m;
  const std::string said = Shell("soffice --version");
  ASSERT_TRUE(std::regex_search(said, m, std::regex("LibreOffice ([0-9]+\\.[0-9]+)"))) << said;
  const std::string version = m[1];
  for (const char* name : {"first", "second"}) {
    SCOPED_TRACE(name);
    const std::string rtf = home.file(std::string(name) + ".doc"), folder = home.file(std::string(name) + "-reader");
    test::WriteFile(rtf, std::string("{\\rtf1\\ansi ") + name + " conversion\\par}");
    const std::vector<std::string> pdfs = test::ConvertToPdf({rtf}, folder);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(test::ReaderText(pdfs[0]).find(std::string(name) + " conversion"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder + "/profile/user/GraphicsRenderTests.log"));
    EXPECT_NE(test::ReadFile(folder + "/profile/user/registrymodifications.xcu")
                  .find("<prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\"><value>" + version + "</value>"),
              std::string::npos);
  }
}

}  // namespace export_reader_test
}  // namespace qz::report
