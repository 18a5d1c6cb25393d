// The stock layouts of the adjusted and account document reports: kept in the engine's own form
// (the designer saves them unchanged), one table per data set of their routine, and formulas that
// read the tax slots and lists whatever they hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report.h"
#include "support/fixture.h"

namespace qz::report {
namespace document_report_layouts_test {

struct StockLayout {
  const char* file;
  int tables;               // the routine's data sets
  const char* subreport;    // "" when none
};

const StockLayout kLayouts[] = {
    {"PurchasePreview.rpt", 10, "returns"},     {"TransferInPreview.rpt", 10, "returns"},
    {"TransferOutPreview.rpt", 10, "returns"},  {"CreditNotePreview.rpt", 8, ""},
    {"DebitNotePreview.rpt", 8, ""},            {"MoneyReceiptPreview.rpt", 6, ""},
    {"VoucherPreview.rpt", 6, ""},              {"JournalPreview.rpt", 6, ""},
    {"RevChargePurchasePreview.rpt", 9, ""},    {"RevChargeVoucherPreview.rpt", 9, ""},
};

TEST(DocumentStockLayouts, CanonicalAndOneTablePerDataSet) {
  for (const StockLayout& l : kLayouts) {
    SCOPED_TRACE(l.file);
    const std::string path = test::SourcePath(std::string("layouts/") + l.file);
    ReportPtr r = Report::open(path);
    EXPECT_EQ(r->toXml(), test::ReadFile(path));
    EXPECT_EQ(r->tableCount(), l.tables);
    const std::vector<std::string> subs = r->subreportNames();
    if (*l.subreport) {
      ASSERT_EQ(subs, std::vector<std::string>{l.subreport});
      // A subreport of a list-bound routine takes the data sets from the first again.
      EXPECT_EQ(r->openSubreport(l.subreport).tableCount(), l.tables);
    } else {
      EXPECT_TRUE(subs.empty());
    }
  }
}

}  // namespace document_report_layouts_test
}  // namespace qz::report
