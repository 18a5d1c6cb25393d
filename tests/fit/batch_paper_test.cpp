// Batch numbers as traders write them, on the stock documents with lines: a batch wider than its
// column goes on as few lines as a reader would break it onto, so a document takes no more paper
// than the same document whose batches carry a blank after each separator (where a reader breaks
// them). The documents of page_break_documents.h, of 1 to 40 lines, with the batches of its five
// products replaced by these (a lot with its month and serial, a dated batch, a serial batch, a
// batch with its lot in letters, a state's licence batch), each layout printing its 40 documents
// in one job. (Before, "RJ/2027-03/00918273/AX" went on as "RJ/" | "2027-03/009182" | "73/AX"
// where "RJ/2027-03/" | "00918273/AX" fits the column: the extra line per row took a page more
// on documents of some lengths.)
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "base/text.h"
#include "fit/page_break_documents.h"
#include "fit/preview_home.h"
#include "report/document.h"

namespace qz::test {
namespace batch_paper_test {

namespace pb = pagebreaks;

constexpr int kLines = 40;

// The batches of the products of page_break_documents.h, as traders write them.
const std::map<std::string, std::string> kBatches = {
    {"AMX2603A12", "RJ/2027-03/00918273/AX"}, {"PCF2609C03", "24/11/2026-998877/LOT7"},
    {"ORS2607D41", "MW-MW/2612/000000014"},   {"NGL2610E08", "B2026/11/ABCDEF-0012345"},
    {"MVZ2605B77", "KA-05/DL/2026/0004512"},
};

// The same batch with a blank after each separator: a text that wraps at its blanks.
std::string Spaced(const std::string& batch) {
  std::string out;
  for (size_t i = 0; i < batch.size(); ++i) {
    out += batch[i];
    if ((batch[i] == '/' || batch[i] == '-') && i + 1 < batch.size()) out += ' ';
  }
  return out;
}

const char* const kTables[] = {"saledetail", "purchasedetail", "creditdetail", "debitdetail", "Quotationdetail",
                               "stock"};

// Sets every batch `from` of the documents and the stock to `to`.
std::string RenameBatches(const std::map<std::string, std::string>& to) {
  std::string sql;
  for (const char* table : kTables)
    for (const auto& [from, batch] : to)
      sql += "UPDATE " + std::string(table) + " SET batchno=" + pb::Quoted(batch) + " WHERE batchno=" +
             pb::Quoted(from) + ";\n";
  return sql;
}

struct Layout {
  const char* file;
  int style;
  bool quzr;
  const char* prefix;
};

const Layout kLayouts[] = {
    {"VY_SaleInvoicePreview.rpt", 1101, false, "SL"}, {"VY_SaleInvoicePreview_QUZR.rpt", 1101, true, "SL"},
    {"PurchasePreview.rpt", 2101, false, "PU"},       {"CreditNotePreview.rpt", 3101, false, "CN"},
    {"DebitNotePreview.rpt", 31301, false, "DN"},     {"QuotationPreview.rpt", 31001, false, "QT"},
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.file << (l.quzr ? " (QUZR)" : ""); }

// The pages of each document of a job, by the number its page header shows.
std::map<std::string, int> PagesOfEach(const report::Document& doc, const std::string& prefix) {
  std::map<std::string, int> pages;
  const std::string marker = prefix + "/PB/";
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const report::PlacedItem& it : doc.page(p).items)
      if (const size_t at = it.text.find(marker); at != std::string::npos) {
        ++pages[it.text.substr(at, marker.size() + 4)];
        break;
      }
  return pages;
}

class BatchPaper : public ::testing::TestWithParam<Layout> {};

TEST_P(BatchPaper, ABatchTakesNoMoreLinesThanWithABlankWhereAReaderBreaksIt) {
  const Layout& l = GetParam();
  PreviewHome home(pb::DocumentsSql(kLines), {{l.file, l.style}});
  std::string numbers;
  for (int n = 1; n <= kLines; ++n) numbers += (n > 1 ? "," : "") + pb::Number(l.prefix, n);
  std::map<std::string, std::string> spaced;
  for (const auto& [from, batch] : kBatches) spaced[batch] = Spaced(batch);

  home.db.exec(RenameBatches(kBatches));
  const auto whole = home.run(l.file, l.quzr, numbers, "-batches");
  home.db.exec(RenameBatches(spaced));
  const auto blank = home.run(l.file, l.quzr, numbers, "-spaced-batches");
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(blank, nullptr);
  // The batches print on the pages (every line of the documents carries one).
  std::string text;
  for (int p = 0; p < whole->pageCount(); ++p) text += Replace(whole->pageText(p), "\n", "");
  for (const auto& [from, batch] : kBatches) EXPECT_NE(text.find(batch), std::string::npos) << batch;

  const std::map<std::string, int> pages = PagesOfEach(*whole, l.prefix), spacedPages = PagesOfEach(*blank, l.prefix);
  ASSERT_EQ(pages.size(), static_cast<size_t>(kLines));
  ASSERT_EQ(spacedPages.size(), static_cast<size_t>(kLines));
  std::string longer;
  for (const auto& [document, count] : pages)
    if (count > spacedPages.at(document))
      longer += document + ": " + std::to_string(count) + " pages, " + std::to_string(spacedPages.at(document)) +
                " with the blanks\n";
  EXPECT_EQ(longer, "");
  // For the reader of the run: the pages of the job's 40 documents.
  std::cout << "[ PAGES    ] " << l.file << (l.quzr ? " (QUZR)" : "") << ": " << whole->pageCount() << " pages, "
            << blank->pageCount() << " with the blanks\n";
}

INSTANTIATE_TEST_SUITE_P(StockDocuments, BatchPaper, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                           return Replace(Replace(std::string(info.param.file), ".rpt", ""), "VY_", "") +
                                  (info.param.quzr ? "Quzr" : "");
                         });

}  // namespace batch_paper_test
}  // namespace qz::test
