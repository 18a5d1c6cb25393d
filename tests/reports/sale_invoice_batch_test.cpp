// Batches of invoices: the names of their exports and mail PDFs fit a file name whatever the size
// of the batch, and a batch of a hundred invoices comes out as one PDF holding every invoice.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "reports/frame.h"
#include "sale_invoice_gst_fixture.h"
#include "support/fixture.h"

namespace qz::reports {
namespace sale_invoice_batch_test {

std::vector<std::string> Numbers(int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back("S-" + std::to_string(1000 + i));
  return out;
}

TEST(BatchNames, ExportNamesKeepTheirFormWhereTheyFitAndAreShortenedWhereNot) {
  test::TempHome home;
  struct Case {
    int count;
    ExportNumbers form;
    const char* extension;
    std::string name;
  } cases[] = {
      {2, ExportNumbers::Quoted, ".pdf", "SALE-'S-1001','S-1002'"},
      {2, ExportNumbers::AsReceived, ".pdf", "SALE-S-1001,S-1002"},
      {2, ExportNumbers::SafeQuoted, ".xls", "SALE-S_1001_S_1002"},
      // 23 numbers of 9 bytes each with their quotes and commas: 5 + 23 * 9 - 1 + 4 = 215 bytes.
      {23, ExportNumbers::Quoted, ".pdf", ""},
      // A hundred: far beyond 255 bytes; the prefix, the first and last and the count.
      {100, ExportNumbers::Quoted, ".pdf", "SALE-'S-1001'_to_'S-1100'_100_documents"},
      {100, ExportNumbers::AsReceived, ".txt", "SALE-S-1001_to_S-1100_100_documents"},
      {100, ExportNumbers::SafeQuoted, ".doc", "SALE-S_1001_to_S_1100_100_documents"},
  };
  for (const Case& c : cases) {
    const std::string got = ExportName("SALE-", c.form, Numbers(c.count), c.extension, "Batch");
    if (c.name.empty()) {
      EXPECT_EQ(got.size(), 211u) << got;  // kept whole
      EXPECT_EQ(got.substr(0, 14), "SALE-'S-1001',");
    } else {
      EXPECT_EQ(got, c.name) << c.count;
    }
    EXPECT_LE(got.size() + 4, 255u);
  }
  const std::string trace = test::ReadFile(home.file("quzprtwn_trace.txt"));
  EXPECT_NE(trace.find("Batch: the export name of 100 documents is too long for a file name; it "
                       "is written as SALE-'S-1001'_to_'S-1100'_100_documents.pdf"),
            std::string::npos)
      << trace;
  // The mail PDF name follows the same rule.
  EXPECT_EQ(MailPdfName("SALE_", Numbers(100), "Batch"), "SALE_S-1001_to_S-1100_100_documents.pdf");
  EXPECT_EQ(MailPdfName("SALE_", Numbers(2), "Batch"), "SALE_S-1001,S-1002.pdf");
}

// A hundred invoices of one line each (1 x 100.00 at 12 %: taxable 100.00, CGST 6.00, SGST
// 6.00, the party pays 112.00), exported in one job: the export name of the whole list passes a
// file name's limit, so the file is named by the first and last invoice and the count, and holds
// every invoice once, in the order of the list, each on its own page.
TEST(BatchJobs, AHundredInvoicesMakeOnePdfWithEveryInvoice) {
  test::gst::GstInvoiceHome f;
  std::string sql, list;
  for (int i = 1; i <= 100; ++i) {
    char number[16];
    snprintf(number, sizeof number, "B-%03d", i);
    sql += test::gst::InsertInvoice({number, "2026-11-15", 503, "Maharashtra", "27", 100, 0, 12, 0,
                                     112, {{1, "AZ2601", 1, 0, 100, 150, 100, 0, 0, "GST 12%", 12}}});
    list += (i > 1 ? "," : "") + std::string(number);
  }
  f.db.exec(sql);
  ASSERT_EQ(f.run("GST INVOICE", list, "PDF"), 0) << f.trace();
  const std::string file = f.home.file("SALE_B_001_to_B_100_100_documents.pdf");
  ASSERT_TRUE(std::filesystem::exists(file)) << f.trace();
  EXPECT_NE(f.trace().find("VY_SaleInvoicePreview: the export name of 100 documents is too long for "
                           "a file name; it is written as SALE-'B-001'_to_'B-100'_100_documents.pdf"),
            std::string::npos)
      << f.trace();
  // The same batch as a mail PDF: its name is shortened the same way.
  std::vector<std::string> mail = f.items("GST INVOICE", list, "PREVIEW");
  mail[13] = "1";
  ASSERT_EQ(test::RunInvoiceJob(f.home.path(), mail, {"PATH=/usr/bin:/bin"}), 0) << f.trace();
  EXPECT_TRUE(std::filesystem::exists(
      f.home.file("OPERATION/MAILDOC/SALE_B_001_to_B_100_100_documents.pdf")))
      << f.trace();
  const std::vector<std::string> pages = test::gst::PdfPages(file);
  ASSERT_EQ(pages.size(), 100u);
  for (int i = 1; i <= 100; ++i) {
    char number[32];
    snprintf(number, sizeof number, "Invoice No: B-%03d", i);
    const std::string page = test::gst::Squeezed(pages[i - 1]);
    EXPECT_NE(page.find(number), std::string::npos) << i;
    EXPECT_EQ(Split(page, "Invoice No:").size(), 2u) << i;
    EXPECT_TRUE(test::InOrder(page, {"Page 1 of 1", "Azithromycin", "100.00 6.00 6.00 6.00 6.00 112.00",
                                          "Rupees One Hundred Twelve Only.", "Invoice total 112.00"}))
        << i;
  }
}

}  // namespace sale_invoice_batch_test
}  // namespace qz::reports
