// Where the pages of the stock documents break, at every line count from 1 to 70: the sale
// invoices (both layouts and the size-wise one), the purchase, the credit and debit notes and the
// quotation of page_break_documents.h, each layout printed through its report routine in one job
// of all its seventy documents, run in this process. No heading may end a page without a row
// under it (the HSN summary's caption and column captions, the tax per account's, the bills
// adjusted's), no total may stand on a page without a row of its own above it (the lines' Total
// row, the HSN summary's, the tax per account's), the signature stands whole on the page of the
// document's grand total, and the column captions over the lines stand on the pages that carry a
// line and on no other, and the HSN-wise summary, of five rows at most, never breaks across pages.
// The fit report says so from the document's structure; the objects of the layout, found by name
// on the pages, say so again. The other stock documents with lines and a
// summary are printed on ever shorter pages until their summary runs onto a page of its own,
// which shows no column captions either.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "fit/page_break_documents.h"
#include "fit/preview_home.h"
#include "report/document.h"
#include "report/fit.h"
#include "report/report.h"

namespace qz::test {
namespace page_breaks_test {

namespace pb = pagebreaks;

constexpr int kMostLines = 70;

// A heading or a total of a layout (by its object's name) and an object of the rows it heads or
// totals; "" for the rows: the lines (the items of the details band).
struct Kept {
  const char* object;
  const char* row;
};

// A stock layout, the style code of its layout record, whether it prints in the QUZR sector, the
// prefix of its documents' numbers, the object printing the grand total, its headings and totals,
// and the column captions over its lines (by object name: those over the product and the
// quantity); whether its routine prints one document a job (the size-wise sale).
struct Layout {
  const char* file;
  int style;
  bool quzr = false;
  const char* prefix;
  const char* grandTotal;
  std::vector<Kept> headings, totals;
  std::vector<std::string> captions;
  bool single = false;
  // The object printing a row of the HSN-wise summary, which never breaks across pages when it has
  // five rows or fewer (nullptr: none).
  const char* summaryRow = nullptr;
};

const std::vector<Kept> kSaleHeadings = {{"TaxSummaryCaption", "AccName"}, {"HAccName", "AccName"},
                                         {"AdjCaption", "AdjBillno"},      {"HAdjBillno", "AdjBillno"},
                                         {"HsnCaption", "SHsn"},           {"HTax", "SHsn"}};
const std::vector<Kept> kSaleTotals = {{"TotalCaption", ""}, {"STotalCaption", "SHsn"}};
const std::vector<Kept> kNoteHeadings = {{"TaxCaption", "AccName"}, {"HAccName", "AccName"},
                                         {"AdjCaption", "AdjBillno"}, {"HAdjBillno", "AdjBillno"}};
const std::vector<Kept> kNoteTotals = {{"TotalCaption", ""}, {"AccTotal", "AccName"}};

const std::vector<std::string> kProductCaptions = {"HProduct", "HQty"};

const Layout kLayouts[] = {
    {.file = "VY_SaleInvoicePreview.rpt", .style = 1101, .prefix = "SL", .grandTotal = "NetTotal",
     .headings = kSaleHeadings, .totals = kSaleTotals, .captions = kProductCaptions, .summaryRow = "SHsn"},
    {.file = "VY_SaleInvoicePreview_QUZR.rpt", .style = 1101, .quzr = true, .prefix = "SL", .grandTotal = "NetTotal",
     .headings = kSaleHeadings, .totals = kSaleTotals, .captions = kProductCaptions, .summaryRow = "SHsn"},
    {.file = "PurchasePreview.rpt", .style = 2101, .prefix = "PU", .grandTotal = "Bill", .headings = kNoteHeadings,
     .totals = kNoteTotals, .captions = kProductCaptions},
    {.file = "CreditNotePreview.rpt", .style = 3101, .prefix = "CN", .grandTotal = "Bill", .headings = kNoteHeadings,
     .totals = kNoteTotals, .captions = kProductCaptions},
    {.file = "DebitNotePreview.rpt", .style = 31301, .prefix = "DN", .grandTotal = "Bill", .headings = kNoteHeadings,
     .totals = kNoteTotals, .captions = kProductCaptions},
    {.file = "QuotationPreview.rpt", .style = 31001, .prefix = "QT", .grandTotal = "SumValue5",
     .headings = {{"TaxSummaryCaption", "AccName"}, {"HAccName", "AccName"}},
     .totals = {{"TotalCaption", ""}, {"HTotalCaption", "AccName"}}, .captions = {"H2", "H7"}},
    // The size-wise sale prints the sale invoices of the same numbers.
    {.file = "SizeSalePreview.rpt", .style = 11011, .prefix = "SL", .grandTotal = "SumValue5", .headings = {},
     .totals = {{"TotalCaption", ""}}, .captions = {"H2", "H8"}, .single = true},
};

// A stock layout whose summary can run onto a page of its own after the lines, but those of the
// line-count run: the style code of its layout record, its document of fullest.sql (of two
// lines) and the column captions over its lines. The claim's, the commission's and the bill
// collection's summary is the band of their Total row, kept with the last line: it never stands
// alone, and they are not here.
struct Squeezed {
  const char* file;
  int style;
  const char* document;
  std::vector<std::string> captions;
};

const std::vector<std::string> kAccountCaptions = {"HAccount", "HDr"};

const Squeezed kSqueezed[] = {
    {"ChallanPreview.rpt", 2201, "CH/2026-27/000123", {"H2", "H7"}},
    {"PackPreview.rpt", 1201, "PK/2026-27/000123", {"H2", "H7"}},
    {"SamplePreview.rpt", 1401, "SM/2026-27/000123", {"H2", "H7"}},
    {"ReplaceInPreview.rpt", 3401, "123456", {"H2", "H7"}},
    {"ReplaceOutPreview.rpt", 3501, "123456", {"H2", "H7"}},
    {"SaleOrderPreview.rpt", 1301, "123456", {"H2", "H6"}},
    {"CompanyOrderPreview.rpt", 2401, "123456", {"H2", "H6"}},
    {"TransferInPreview.rpt", 3201, "TI/2026-27/000123", kProductCaptions},
    {"TransferOutPreview.rpt", 3301, "TO/2026-27/000123", kProductCaptions},
    {"RevChargePurchasePreview.rpt", 2222, "RP/2026-27/000123", kProductCaptions},
    {"RevChargeVoucherPreview.rpt", 5155, "VC/2026-27/000125", kProductCaptions},
    {"ShortagePreview.rpt", 3601, "123456", kProductCaptions},
    {"SurplusPreview.rpt", 3701, "123456", kProductCaptions},
    {"BreakagePreview.rpt", 3801, "123456", kProductCaptions},
    {"HoldPreview.rpt", 31101, "123456", kProductCaptions},
    {"ReleasePreview.rpt", 31201, "123456", kProductCaptions},
    {"StockTransferPreview.rpt", 3901, "123456", kProductCaptions},
    {"MoneyReceiptPreview.rpt", 1501, "RC/2026-27/000123", kAccountCaptions},
    {"VoucherPreview.rpt", 5101, "VC/2026-27/000123", kAccountCaptions},
    {"JournalPreview.rpt", 5201, "JV/2026-27/000123", kAccountCaptions},
    {"MJournalPreview.rpt", 5301, "MJ/2026-27/000123", {"HAccount", "HDebit"}},
};

using test::Record;
std::string Record(const Layout& l) { return Record(l.file); }

void PrintTo(const Squeezed& s, std::ostream* os) { *os << s.file; }

void PrintTo(const Layout& l, std::ostream* os) { *os << l.file; }

// The company of fullest.sql with the documents of 1 to 70 lines and the stock layouts in its
// report folder, a layout record per layout; made once for the tests.
struct BreakHome : PreviewHome {
  BreakHome() : PreviewHome(pb::DocumentsSql(kMostLines), Layouts()) {}

  static std::vector<StockLayout> Layouts() {
    std::vector<StockLayout> out;
    for (const Layout& l : kLayouts) out.push_back({l.file, l.style});
    for (const Squeezed& s : kSqueezed) out.push_back({s.file, s.style});
    return out;
  }

  using PreviewHome::run;
  std::shared_ptr<const report::Document> run(const Layout& l, const std::string& numbers) {
    return run(l.file, l.quzr, numbers, l.single ? "-" + Replace(numbers, "/", "-") : "");
  }
};

BreakHome* breakHome = nullptr;

// A suite of tests over the home, made for the suite.
template <class Param>
class OnTheBreakHome : public ::testing::TestWithParam<Param> {
 public:
  static void SetUpTestSuite() { breakHome = new BreakHome; }
  static void TearDownTestSuite() {
    delete breakHome;
    breakHome = nullptr;
  }
};
using PageBreaks = OnTheBreakHome<Layout>;
using SummaryAlone = OnTheBreakHome<Squeezed>;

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

// Whether a page carries a line (a text of the details band).
bool CarriesALine(const report::Page& page) {
  for (const report::PlacedItem& it : page.items)
    if (it.band == static_cast<int>(report::SectionKind::Details) && !it.text.empty()) return true;
  return false;
}

// The column captions over the lines stand on the pages that carry a line, and on no other: a
// page of the summary alone shows none over it. What a page shows against that; "" when nothing.
std::string CaptionsOf(const report::Page& page, const std::vector<std::string>& captions) {
  std::string shown;
  for (const report::PlacedItem& it : page.items)
    if (it.band == static_cast<int>(report::SectionKind::PageHeader) && !it.text.empty() &&
        std::find(captions.begin(), captions.end(), it.name) != captions.end())
      shown += (shown.empty() ? "" : ", ") + it.name + " \"" + it.text + "\"";
  const bool line = CarriesALine(page);
  if (!line && !shown.empty()) return "column captions " + shown + " over no line";
  if (line && shown.empty()) return "lines without their column captions";
  return "";
}

// What the pages of documents `first` to `last` show against the layout's breaks, one line each;
// "" when nothing.
std::string BreaksOnThePages(const Layout& l, const report::Document& doc, int first, int last) {
  std::string out;
  // Per document (the number its page header shows): the pages of its signature and grand total,
  // and of the rows of its HSN-wise summary, with how many rows it has.
  std::map<std::string, std::map<std::string, std::set<int>>> signed_;
  std::map<std::string, std::set<int>> summaryPages;
  std::map<std::string, int> summaryRows;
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
    if (const std::string captions = CaptionsOf(page, l.captions); !captions.empty()) fault(captions);
    for (const char* object : {"Signature", "Signatory", l.grandTotal})
      if (named.count(object)) signed_[document][object].insert(p + 1);
    if (l.summaryRow && named.count(l.summaryRow)) {
      summaryPages[document].insert(p + 1);
      summaryRows[document] += static_cast<int>(named.count(l.summaryRow));
    }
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
    if (summaryRows[document] <= 5 && summaryPages[document].size() > 1)
      out += document + ": its HSN-wise summary of " + std::to_string(summaryRows[document]) +
             " rows breaks across pages " + std::to_string(*summaryPages[document].begin()) + " and " +
             std::to_string(*summaryPages[document].rbegin()) + "\n";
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

// The most the test shortens a page's body: nine inches, which leaves an A4 sheet standing up
// less room than a heading, two lines and a summary take.
constexpr long kMostSqueeze = 9 * 1440;

// A document of two lines on pages made shorter a quarter inch at a time, until its summary runs
// onto a page of its own: at every length the column captions stand over the lines and over
// nothing else.
TEST_P(SummaryAlone, ShowsNoColumnCaptions) {
  const Squeezed& s = GetParam();
  bool alone = false;
  for (long more = 0; more <= kMostSqueeze && !alone; more += 360) {
    SCOPED_TRACE("bottom margin " + std::to_string(more) + " twips wider");
    breakHome->squeeze(s.file, more);
    const auto doc = breakHome->run(s.file, false, s.document, "-" + std::to_string(more));
    ASSERT_NE(doc, nullptr) << "no preview";
    std::string faults;
    for (int p = 0; p < doc->pageCount(); ++p) {
      if (const std::string f = CaptionsOf(doc->page(p), s.captions); !f.empty())
        faults += "page " + std::to_string(p + 1) + ": " + f + "\n";
      alone = alone || !CarriesALine(doc->page(p));
    }
    EXPECT_EQ(faults, "");
  }
  EXPECT_TRUE(alone) << "the summary never ran onto a page of its own";
}

INSTANTIATE_TEST_SUITE_P(ShorterPages, SummaryAlone, ::testing::ValuesIn(kSqueezed),
                         [](const ::testing::TestParamInfo<Squeezed>& info) { return Record(info.param.file); });

}  // namespace page_breaks_test
}  // namespace qz::test
