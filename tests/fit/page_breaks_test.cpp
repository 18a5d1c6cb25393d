// Where the pages of the stock documents break, at every line count from 1 to 70: the sale
// invoices (both layouts and the size-wise one), the purchase, the credit and debit notes and the
// quotation of
// page_break_documents.h, each layout printed through its report routine in one job of all its
// seventy documents, run in this process. No heading may end a page without a row under it (the
// HSN summary's caption and column captions, the tax per account's, the bills adjusted's), no
// total may stand on a page without a row of its own above it (the lines' Total row, the HSN
// summary's, the tax per account's), and the signature stands whole on the page of the
// document's grand total. The fit report says so from the document's structure; the objects of
// the layout, found by name on the pages, say so again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/job.h"
#include "app/mode_dispatch.h"
#include "app/steps.h"
#include "base/text.h"
#include "desktop/desktop.h"
#include "fit/page_break_documents.h"
#include "report/document.h"
#include "report/fit.h"
#include "report/report.h"
#include "reports/in_process_job.h"
#include "support/fixture.h"
#include "support/scoped_env.h"

namespace qz::test {
namespace {

namespace pb = pagebreaks;

constexpr int kMostLines = 70;

// A heading or a total of a layout (by its object's name) and an object of the rows it heads or
// totals; "" for the rows: the lines (the items of the details band).
struct Kept {
  const char* object;
  const char* row;
};

// A stock layout, the style code of its layout record, whether it prints in the QUZR sector, the
// prefix of its documents' numbers, the object printing the grand total, and its headings and
// totals; whether its routine prints one document a job (the size-wise sale).
struct Layout {
  const char* file;
  int style;
  bool quzr;
  const char* prefix;
  const char* grandTotal;
  std::vector<Kept> headings, totals;
  bool single = false;
};

const std::vector<Kept> kSaleHeadings = {{"TaxSummaryCaption", "AccName"}, {"HAccName", "AccName"},
                                         {"AdjCaption", "AdjBillno"},      {"HAdjBillno", "AdjBillno"},
                                         {"HsnCaption", "SHsn"},           {"HTax", "SHsn"}};
const std::vector<Kept> kSaleTotals = {{"TotalCaption", ""}, {"STotalCaption", "SHsn"}};
const std::vector<Kept> kNoteHeadings = {{"TaxCaption", "AccName"}, {"HAccName", "AccName"},
                                         {"AdjCaption", "AdjBillno"}, {"HAdjBillno", "AdjBillno"}};
const std::vector<Kept> kNoteTotals = {{"TotalCaption", ""}, {"AccTotal", "AccName"}};

const Layout kLayouts[] = {
    {"VY_SaleInvoicePreview.rpt", 1101, false, "SL", "NetTotal", kSaleHeadings, kSaleTotals},
    {"VY_SaleInvoicePreview_QUZR.rpt", 1101, true, "SL", "NetTotal", kSaleHeadings, kSaleTotals},
    {"PurchasePreview.rpt", 2101, false, "PU", "Bill", kNoteHeadings, kNoteTotals},
    {"CreditNotePreview.rpt", 3101, false, "CN", "Bill", kNoteHeadings, kNoteTotals},
    {"DebitNotePreview.rpt", 31301, false, "DN", "Bill", kNoteHeadings, kNoteTotals},
    {"QuotationPreview.rpt", 31001, false, "QT", "SumValue5",
     {{"TaxSummaryCaption", "AccName"}, {"HAccName", "AccName"}},
     {{"TotalCaption", ""}, {"HTotalCaption", "AccName"}}},
    // The size-wise sale prints the sale invoices of the same numbers.
    {"SizeSalePreview.rpt", 11011, false, "SL", "SumValue5", {}, {{"TotalCaption", ""}}, true},
};

std::string Record(const Layout& l) { return std::string(l.file).substr(0, std::string(l.file).size() - 4); }

void PrintTo(const Layout& l, std::ostream* os) { *os << l.file; }

// The company of fullest.sql with the documents of 1 to 70 lines and the stock layouts in its
// report folder, a layout record per layout; made once for the tests.
struct BreakHome {
  BreakHome() : db(home.path()) {
    db.exec(ReadFile(SourcePath("tests/fit/fullest.sql")));
    db.exec(pb::DocumentsSql(kMostLines));
    std::filesystem::create_directories(home.file("reports"));
    std::string records;
    for (const Layout& l : kLayouts) {
      std::filesystem::copy_file(SourcePath(std::string("layouts/") + l.file), home.file(std::string("reports/") + l.file));
      records += "INSERT INTO distributionparameter(recordname,headline10,remarksstyle,customfooter,InWordsPosition) "
                 "VALUES ('" + Record(l) + "','" + l.file + "'," + std::to_string(l.style) + ",0,2);\n";
    }
    db.exec(records);
  }

  // Previews the documents (a list of numbers) in one job; the pages the preview showed.
  std::shared_ptr<const report::Document> run(const Layout& l, const std::string& numbers) {
    app::StartedJob started;
    started.items = {"PRINT", Record(l), numbers, "0", "", "1", "PREVIEW", "", "", "ADMIN", db.connectionString(), "", "", "0"};
    for (const std::string& item : started.items)
      started.commandLine += (started.commandLine.empty() ? "" : "|QUZ|") + item;
    if (l.quzr) db.exec("update company set sectorid=5;");
    ScopedEnv now("QUZPRTWN_NOW", "2026-12-28 10:00:00");
    InProcessJob in(home, db);
    in.job.UserName = "ADMIN";
    in.job.OutputFolder = in.job.ReportFolder;
    in.job.CompanyConnection = db.connPtr();
    app::Steps steps("Main", "asModSaleInvoicePrint", true);
    EXPECT_EQ(app::DispatchMode(in.job, started, steps), 0);
    if (l.quzr) db.exec("update company set sectorid=1;");
    const report::ReportPtr report = in.desk->CurrentReport();
    if (!report) return nullptr;
    if (const char* keep = std::getenv("QZ_KEEP_REPORTS"); keep && *keep)
      report->exportTo(report::ExportFormat::Pdf,
                       std::string(keep) + "/breaks-" + Record(l) + (l.single ? "-" + Replace(numbers, "/", "-") : "") + ".pdf");
    return report->render();
  }

  TempHome home;
  CompanyDb db;
};

BreakHome* breakHome = nullptr;

class PageBreaks : public ::testing::TestWithParam<Layout> {
 public:
  static void SetUpTestSuite() { breakHome = new BreakHome; }
  static void TearDownTestSuite() {
    delete breakHome;
    breakHome = nullptr;
  }
};

// The items of a page printing text, by their object's name.
std::multimap<std::string, const report::PlacedItem*> Named(const report::Page& page) {
  std::multimap<std::string, const report::PlacedItem*> out;
  for (const report::PlacedItem& it : page.items)
    if (it.kind == report::PlacedItem::Kind::Text && !it.text.empty()) out.emplace(it.name, &it);
  return out;
}

// Whether a page holds a row of `row` ("": the lines) above (`above`) or below an item at `y`.
bool RowBeside(const report::Page& page, const std::string& row, long y, bool above) {
  for (const report::PlacedItem& it : page.items) {
    const bool isRow = row.empty() ? it.band == static_cast<int>(report::SectionKind::Details) : it.name == row;
    if (isRow && !it.text.empty() && (above ? it.y < y : it.y > y)) return true;
  }
  return false;
}

// What the pages of documents `first` to `last` show against the layout's breaks, one line each;
// "" when nothing.
std::string BreaksOnThePages(const Layout& l, const report::Document& doc, int first, int last) {
  std::string out;
  // Per document (the number its page header shows): the pages of its signature and grand total.
  std::map<std::string, std::map<std::string, std::set<int>>> signed_;
  for (int p = 0; p < doc.pageCount(); ++p) {
    const report::Page& page = doc.page(p);
    const auto named = Named(page);
    std::string document;
    for (const report::PlacedItem& it : page.items)
      if (const size_t at = it.text.find(std::string(l.prefix) + "/PB/"); document.empty() && at != std::string::npos)
        document = it.text.substr(at, 10);
    auto fault = [&](const std::string& what) { out += "page " + std::to_string(p + 1) + " (" + document + "): " + what + "\n"; };
    for (const Kept& h : l.headings)
      for (auto [at, end] = named.equal_range(h.object); at != end; ++at)
        if (!RowBeside(page, h.row, at->second->y, false))
          fault(std::string(h.object) + " \"" + at->second->text + "\" ends the page without a row of " + h.row + " under it");
    for (const Kept& t : l.totals)
      for (auto [at, end] = named.equal_range(t.object); at != end; ++at)
        if (!RowBeside(page, t.row, at->second->y, true))
          fault(std::string(t.object) + " \"" + at->second->text + "\" stands without a row of " +
                (*t.row ? t.row : "the lines") + " above it");
    for (const char* object : {"Signature", "Signatory", l.grandTotal})
      if (named.count(object)) signed_[document][object].insert(p + 1);
  }
  for (int n = first; n <= last; ++n) {
    const std::string document = pb::Number(l.prefix, n);
    std::string pages;
    std::set<int> all;
    for (const char* object : {"Signature", "Signatory", l.grandTotal}) {
      const std::set<int>& on = signed_[document][object];
      all.insert(on.begin(), on.end());
      pages += std::string(" ") + object + " on";
      for (int p : on) pages += " " + std::to_string(p);
      if (on.empty()) pages += " no page";
    }
    if (all.size() != 1) out += document + ": not on one page:" + pages + "\n";
  }
  return out;
}

TEST_P(PageBreaks, NoSummaryOfTheStockDocumentsBreaksWhereItMustNot) {
  const Layout& l = GetParam();
  // All the documents in one job, or one job each.
  std::vector<std::pair<int, int>> jobs;
  if (l.single)
    for (int n = 1; n <= kMostLines; ++n) jobs.emplace_back(n, n);
  else
    jobs.emplace_back(1, kMostLines);
  for (const auto& [first, last] : jobs) {
    std::string numbers;
    for (int n = first; n <= last; ++n) numbers += (n > first ? "," : "") + pb::Number(l.prefix, n);
    SCOPED_TRACE(numbers.size() > 40 ? numbers.substr(0, 40) + "..." : numbers);
    const auto doc = breakHome->run(l, numbers);
    ASSERT_NE(doc, nullptr) << "no preview";
    std::string problems;
    for (const report::FitProblem& f : report::CheckPageBreaks(*doc)) problems += report::DescribeFit(f) + "\n";
    EXPECT_EQ(problems, "");
    EXPECT_EQ(BreaksOnThePages(l, *doc, first, last), "");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLineCount, PageBreaks, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& info) { return Record(info.param); });

}  // namespace
}  // namespace qz::test
