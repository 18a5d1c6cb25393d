// The font set-up of a job without a screen: the stock sale invoice prints the same text, the
// same page images and the same embedded fonts whether the job finds its fonts through its own
// set-up or through the system's, also for a layout naming a family that is not installed.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "base/text.h"
#include "invoice_job_home.h"
#include "pdf_text.h"
#include "report/fonts.h"
#include "report/report.h"
#include "support/fixture.h"

namespace qz::reports {
namespace font_setup_test {

class FontSetUp : public ::testing::Test {
 protected:
  FontSetUp() : db(home.path()) {
    test::PrepareInvoiceHome(home, db);
    // A second invoice long enough to run over several pages.
    std::string sql = "begin;";
    for (int l = 1; l <= 60; ++l)
      sql += "insert into saledetail(invno,recpos,productPos,pno1,batchno,quantity,rate,amount,"
             "taxper,tax,netamount) values ('S-0002'," + std::to_string(l + 1) + "," +
             std::to_string(l + 1) + ",1,'PCM2611',2,25,50,'GST 12%',6,56);";
    db.exec(sql + "commit;");
  }
  // Prints both invoices to PDF; the path of the PDF, renamed after `tag`.
  std::string print(const std::string& tag, const std::vector<std::string>& env) {
    const std::vector<std::string> items = {"PRINT", "SALE INVOICE", "S-0001,S-0002", "0", "", "1",
                                            "PDF",   "",             "",              "ADMIN",
                                            db.connectionString(), "", "", "0"};
    std::vector<std::string> all = {"QUZPRTWN_NOW=2026-12-12 10:00:00", "PATH=/usr/bin:/bin"};
    all.insert(all.end(), env.begin(), env.end());
    EXPECT_EQ(test::RunInvoiceJob(home.path(), items, all), 0);
    const std::string made = home.file("SALE_S_0001_S_0002.pdf"), kept = home.file(tag + ".pdf");
    std::filesystem::rename(made, kept);
    return kept;
  }
  // The pages as images at 100 dpi, each file's bytes.
  std::vector<std::string> images(const std::string& pdf) {
    const std::string prefix = pdf.substr(0, pdf.size() - 4) + "-page";
    test::CommandOutput("pdftoppm -r 100 '" + pdf + "' '" + prefix + "'");
    std::vector<std::string> out;
    for (int p = 1; p < 100; ++p) {
      std::string f = prefix + "-" + (p < 10 ? "0" : "") + std::to_string(p) + ".ppm";
      if (!std::filesystem::exists(f)) f = prefix + "-" + std::to_string(p) + ".ppm";
      if (!std::filesystem::exists(f)) break;
      out.push_back(test::ReadFile(f));
    }
    return out;
  }
  void expectSame(const std::string& own, const std::string& system) {
    const std::string text = test::PdfText(own);
    ASSERT_NE(text.find("Invoice No: S-0001"), std::string::npos) << text;
    EXPECT_EQ(text, test::PdfText(system));
    const std::vector<std::string> a = images(own), b = images(system);
    ASSERT_GE(a.size(), 3u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t p = 0; p < a.size(); ++p) EXPECT_TRUE(a[p] == b[p]) << "page " << p + 1 << " differs";
    // Both embed their fonts.
    const std::string fonts = test::CommandOutput("pdffonts '" + own + "'");
    EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
    EXPECT_EQ(fonts.find(" no  no "), std::string::npos) << fonts;
    EXPECT_EQ(fonts, test::CommandOutput("pdffonts '" + system + "'"));
  }
  test::TempHome home;
  test::CompanyDb db;
};

TEST_F(FontSetUp, TheStockInvoicePrintsTheSameWithTheSystemsSetUp) {
  const std::string own = print("own", {});
  expectSame(own, print("system", {"QUZPRTWN_SYSTEM_FONTS=1"}));
}

TEST_F(FontSetUp, AFamilyThatIsNotInstalledGetsTheFontTheSystemGivesIt) {
  // The stock layout with its texts in a family no machine has: the system's aliases choose.
  const std::string path = home.file("reports/VY_SaleInvoicePreview.rpt");
  report::ReportPtr r = report::Report::open(path);
  for (int i = 1; i <= r->sectionCount(); ++i)
    for (report::ReportObject& o : r->section(i).objects) o.font.family = "Nowhere Sans";
  r->save(path);
  ASSERT_NE(test::ReadFile(path).find("Nowhere Sans"), std::string::npos);
  const std::string own = print("own", {});
  expectSame(own, print("system", {"QUZPRTWN_SYSTEM_FONTS=1"}));
}

TEST(FontFamilies, AReportAndItsSubreportsNameTheirFamilies) {
  report::ReportPtr r = report::Report::open(test::SourcePath("layouts/VY_SaleInvoicePreview.rpt"));
  auto firstObject = [](report::Report& report) -> report::ReportObject& {
    for (int i = 1;; ++i)
      if (!report.section(i).objects.empty()) return report.section(i).objects.front();
  };
  firstObject(*r).font.family = "Nimbus Sans";
  firstObject(r->openSubreport(r->subreportNames().front())).font.family = "DejaVu Serif";
  EXPECT_EQ(report::FontFamiliesOf(*r),
            (std::vector<std::string>{"DejaVu Sans", "DejaVu Serif", "Nimbus Sans"}));
}

}  // namespace font_setup_test
}  // namespace qz::reports
