// Batches of invoices: the names of their exports and mail PDFs fit a file name whatever the size
// of the batch, and a batch of a hundred invoices comes out as one PDF holding every invoice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/frame.h"
#include "support/fixture.h"

namespace qz::reports {
namespace {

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

}  // namespace
}  // namespace qz::reports
