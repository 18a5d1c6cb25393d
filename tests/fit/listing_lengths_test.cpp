// Where the pages of the stock documents break as their listings grow (listing_documents.h): the
// money receipt and the payment settling 1 to 100 bills, the credit and debit notes set off
// against 1 to 60 bills, the purchase against 1 to 60 debit notes, the sale invoices (both
// layouts) of 1 to 40 lines under 1 to 8 GST rates, and of 1 to 40 lines of an HSN each. Each
// layout prints the documents of one kind in one job, run in this process. On every document:
// - no page is blank (every page carries something of the document between its header and footer);
// - nothing is drawn below the top of the page footer or off the paper;
// - no listing that begins a page could have begun on the page before: its heading and its first
//   two rows (a listing of three rows or fewer: all of it) fitted in the room left there. A listing
//   of at most half a page that closes the document may move whole to the last page;
// - no page ends with room for the next row of a listing that goes on on the next page (nor, where
//   the rows that go on are the last two, for them and all that follows them there): a page's
//   room is what it prints, the column captions over the lines taking none where no line prints;
// - the HSN-wise summary of five rows or fewer never breaks across pages, and a three-line invoice
//   of one rate prints on one page;
// - a listing that breaks across pages keeps at least two rows on each side of every break, one of
//   three rows or fewer stands on one page, and its heading (column captions) stands over its rows
//   on every page they run onto; the column captions of the lines stand over them on every page
//   that carries a line;
// - "For <company>", "Authorised Signatory" and the grand total stand on the document's last page,
//   below or beside the last row of every listing (the HSN summary's included), and never on a
//   page without a row of a listing or a line;
// - on receipts and payments the Dr and Cr lines, their total, the amount in words and the
//   narration stand on the first page, the bills settled under them;
// and the fit report finds no heading without its row, total without its row or kept group apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "fit/listing_documents.h"
#include "fit/preview_home.h"
#include "report/document.h"
#include "report/fit.h"
#include "report/report.h"

namespace qz::test {
namespace listing_lengths_test {

namespace ld = listings;
namespace pb = pagebreaks;
using report::PlacedItem;
using Part = PlacedItem::Part;

// One run of the scan: the documents `prefix`/PB/0001 to `most` of a stock layout (in the QUZR
// sector when `quzr`), the object printing the grand total that stands with the signature
// (nullptr: none, the receipts and payments, whose total stays with their entries), the column
// captions over the lines (by object name), the objects that stand on the first page, and the
// words of the bill numbers when a row is taller than a page (every one printed, once).
struct Scan {
  const char* name;
  StockLayout layout;
  bool quzr;
  const char* prefix;
  int most;
  const char* grandTotal;
  std::vector<std::string> captions;
  std::vector<std::string> firstPage;
  int words = 0;  // the words the bills adjusted's numbers show on the pages (0: not counted)
  // Whether a listing must begin on a page filled past its middle where its heading and two rows
  // fit. The sale invoices' HSN summary goes on with the invoice total and the signature as one
  // chain of bands, and the page flow moves such a chain whole to the next page when it fits there
  // and the page it leaves is filled past its middle; on those only a page ended above its middle
  // counts.
  bool pastMiddle = true;
  // The object printing a row of the tax summary (the HSN-wise summary), which stands on one page
  // when it has five rows or fewer (nullptr: none).
  const char* summaryRow = nullptr;
  // The documents of so many lines or fewer print on one page (0: none is asked to).
  int onePage = 0;
};

void PrintTo(const Scan& s, std::ostream* os) { *os << s.name; }

const std::vector<std::string> kLineCaptions = {"HProduct", "HQty"};
const std::vector<std::string> kEntryCaptions = {"HAccount", "HDr"};
const std::vector<std::string> kEntries = {"LAccount", "TDr", "TCr", "Words", "Narration"};

constexpr StockLayout kSale = {"VY_SaleInvoicePreview.rpt", 1101};
constexpr StockLayout kSaleQuzr = {"VY_SaleInvoicePreview_QUZR.rpt", 1101};

std::vector<Scan> Scans() {
  std::vector<Scan> out = {
      {"Receipt", {"MoneyReceiptPreview.rpt", 1501}, false, "RC", ld::kMostBills, nullptr, kEntryCaptions, kEntries},
      {"Payment", {"VoucherPreview.rpt", 5101}, false, "VC", ld::kMostBills, nullptr, kEntryCaptions, kEntries},
      {"CreditNote", {"CreditNotePreview.rpt", 3101}, false, "CN", ld::kMostNoteBills, "Bill", kLineCaptions, {}},
      {"DebitNote", {"DebitNotePreview.rpt", 31301}, false, "DN", ld::kMostNoteBills, "Bill", kLineCaptions, {}},
      {"Purchase", {"PurchasePreview.rpt", 2101}, false, "PU", ld::kMostNoteBills, "Bill", kLineCaptions, {}},
      {"PurchaseRowTallerThanAPage", {"PurchasePreview.rpt", 2101}, false, "PT", 1, "Bill", kLineCaptions, {},
       ld::kTallWords},
  };
  static const char* const kRatePrefixes[ld::kMostRates] = {"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"};
  static const char* const kRateNames[2][ld::kMostRates] = {
      {"Sale1Rate", "Sale2Rates", "Sale3Rates", "Sale4Rates", "Sale5Rates", "Sale6Rates", "Sale7Rates", "Sale8Rates"},
      {"SaleQuzr1Rate", "SaleQuzr2Rates", "SaleQuzr3Rates", "SaleQuzr4Rates", "SaleQuzr5Rates", "SaleQuzr6Rates",
       "SaleQuzr7Rates", "SaleQuzr8Rates"}};
  for (int quzr = 0; quzr < 2; ++quzr) {
    const StockLayout& layout = quzr ? kSaleQuzr : kSale;
    for (int r = 0; r < ld::kMostRates; ++r)
      out.push_back({kRateNames[quzr][r], layout, quzr == 1, kRatePrefixes[r], ld::kMostRateLines, "NetTotal",
                     kLineCaptions, {}, 0, false, "SHsn", r == 0 ? 3 : 0});
    out.push_back({quzr ? "SaleQuzrHsnPerLine" : "SaleHsnPerLine", layout, quzr == 1, "SH", ld::kMostRateLines,
                   "NetTotal", kLineCaptions, {}, 0, false, "SHsn"});
  }
  return out;
}

// The company with every document, made once for the tests.
struct ListingHome : PreviewHome {
  ListingHome() : PreviewHome(ld::DocumentsSql(), Layouts()) {}
  static std::vector<StockLayout> Layouts() {
    std::vector<StockLayout> out;
    std::set<std::string> seen;
    for (const Scan& s : Scans())
      if (seen.insert(s.layout.file).second) out.push_back(s.layout);
    return out;
  }
};

ListingHome* listingHome = nullptr;

class ListingLengths : public ::testing::TestWithParam<Scan> {
 public:
  static void SetUpTestSuite() { listingHome = new ListingHome; }
  static void TearDownTestSuite() {
    delete listingHome;
    listingHome = nullptr;
  }
};

// An item of the page's own header or footer (not a subreport's heading, which heads a listing).
bool Frame(const PlacedItem& it) {
  return (it.band == static_cast<int>(report::SectionKind::PageHeader) ||
          it.band == static_cast<int>(report::SectionKind::PageFooter)) &&
         it.list == 0;
}

bool Shows(const PlacedItem& it) { return it.kind != PlacedItem::Kind::Text || !it.text.empty(); }

// A page's measures: where its body begins (under the page header) and ends (the top of the page
// footer), and how far down its body is filled.
struct Measures {
  long top = 0, footer = 0, filled = 0;
  bool blank = true;
};

Measures Measure(const report::Page& page) {
  Measures m;
  m.footer = page.height;
  for (const PlacedItem& it : page.items) {
    if (it.band == static_cast<int>(report::SectionKind::PageFooter) && it.list == 0) m.footer = std::min(m.footer, it.y);
    if (it.band == static_cast<int>(report::SectionKind::PageHeader) && it.list == 0 && Shows(it))
      m.top = std::max(m.top, it.y + it.h);
  }
  m.filled = m.top;
  for (const PlacedItem& it : page.items)
    if (!Frame(it) && Shows(it)) {
      m.blank = false;
      m.filled = std::max(m.filled, it.y + it.h);
    }
  return m;
}

// What a listing holds on one page: its rows, where it begins (heading or first row) and where
// its second row (and its last item) ends.
struct Piece {
  std::set<int> rows;
  long top = 0, secondRowEnds = 0, ends = 0, firstRowTop = 0;
  bool heading = false, headingAbove = false;
};

// The slack allowed for the room a band leaves above a listing's heading (and below the closing
// section of a document).
constexpr long kBandSlack = 240;

// What the pages `first` to `last` (one document) show against the rules; one line each.
// Where the body of the layout's pages ends, `height` twips tall: the top of its page footer band,
// whose texts may stand lower in it.
long BodyFoot(const Scan& s, long height) {
  const report::ReportPtr layout = report::Report::open(SourcePath(std::string("layouts/") + s.layout.file));
  long foot = height - layout->bottomMargin();
  for (const report::Section& band : layout->sections())
    if (band.kind == report::SectionKind::PageFooter && !band.suppress) foot -= band.height;
  return foot;
}

std::string Faults(const Scan& s, const report::Document& doc, int first, int last, long bodyFoot) {
  std::string out;
  auto fault = [&](int p, const std::string& what) { out += "page " + std::to_string(p + 1) + ": " + what + "\n"; };
  std::vector<Measures> measures;
  for (int p = first; p <= last; ++p) measures.push_back(Measure(doc.page(p)));

  // Blank pages, and anything below the footer or off the paper.
  for (int p = first; p <= last; ++p) {
    const report::Page& page = doc.page(p);
    const Measures& m = measures[p - first];
    if (m.blank) fault(p, "blank");
    for (const PlacedItem& it : page.items) {
      if (!Shows(it)) continue;
      const bool below = !Frame(it) && it.y + it.h > m.footer;
      if (below || it.x < 0 || it.y < 0 || it.x + it.w > page.width || it.y + it.h > page.height)
        fault(p, it.name + " \"" + it.text.substr(0, 30) + "\" at " + std::to_string(it.y) + "+" +
                     std::to_string(it.h) + " reaches below the page footer (" + std::to_string(m.footer) + ") or off the paper");
    }
  }

  // The listings' pieces, page by page.
  std::map<int, std::map<int, Piece>> lists;  // list -> page -> piece
  std::map<int, std::set<int>> allRows;
  for (int p = first; p <= last; ++p)
    for (const PlacedItem& it : doc.page(p).items) {
      if (it.list == 0 || !Shows(it)) continue;
      auto [at, fresh] = lists[it.list].try_emplace(p);
      Piece& piece = at->second;
      if (fresh || it.y < piece.top) piece.top = it.y;
      piece.ends = std::max(piece.ends, it.y + it.h);
      if (it.part == Part::Heading) piece.heading = true;
      if (it.part == Part::Row) {
        if (piece.rows.empty() || it.y < piece.firstRowTop) piece.firstRowTop = it.y;
        piece.rows.insert(it.listRow);
        allRows[it.list].insert(it.listRow);
      }
    }
  for (auto& [list, pages] : lists) {
    bool headed = false;
    for (auto& [p, piece] : pages) {
      headed = headed || piece.heading;
      // Where its second row ends on this page.
      int seen = 0;
      std::map<int, long> rowEnds;
      for (const PlacedItem& it : doc.page(p).items)
        if (it.list == list && it.part == Part::Row && Shows(it))
          rowEnds[it.listRow] = std::max(rowEnds[it.listRow], it.y + it.h);
      for (const auto& [row, end] : rowEnds)
        if (++seen <= 2) piece.secondRowEnds = end;
      for (const PlacedItem& it : doc.page(p).items)
        if (it.list == list && it.part == Part::Heading && Shows(it) && it.y < piece.firstRowTop)
          piece.headingAbove = true;
    }
    const size_t rows = allRows[list].size();
    if (rows == 0) continue;
    int rowPages = 0;
    std::map<int, int> pagesOfRow;
    for (const auto& [p, piece] : pages) {
      rowPages += piece.rows.empty() ? 0 : 1;
      for (int row : piece.rows) ++pagesOfRow[row];
    }
    // A row taller than a page breaks between its lines: its listing keeps no count of rows.
    const bool tallRow = std::any_of(pagesOfRow.begin(), pagesOfRow.end(), [](const auto& r) { return r.second > 1; });
    const std::string what = "listing " + std::to_string(list) + " (" + std::to_string(rows) + " rows)";
    if (rows <= 3 && rowPages > 1 && !tallRow) fault(pages.begin()->first, what + " of three rows or fewer breaks across pages");
    // The tax summary stands whole with the grand total and the signature when it is short.
    bool summary = false;
    for (const auto& [p, piece] : pages)
      for (const PlacedItem& it : doc.page(p).items)
        summary = summary || (s.summaryRow && it.list == list && it.name == s.summaryRow);
    if (summary && rows <= 5 && rowPages > 1) fault(pages.begin()->first, "the tax summary, " + what + ", breaks across pages");
    for (const auto& [p, piece] : pages) {
      if (rowPages > 1 && !tallRow && !piece.rows.empty() && piece.rows.size() < 2)
        fault(p, what + " keeps " + std::to_string(piece.rows.size()) + " row on this side of a break");
      if (headed && !piece.rows.empty() && !piece.headingAbove)
        fault(p, what + " runs on without its heading over its rows");
    }
    // Broken where the page had room for one more row: the row that begins the next page, with
    // the room between rows, fitted under the last row of the page before. Where the rows after
    // that page are the last two, which go on with what closes the listing, they come back only
    // with all the next page holds below them.
    for (auto at = pages.begin(); !tallRow && at != pages.end(); ++at) {
      const auto next = std::next(at);
      const int p = at->first;
      if (next == pages.end() || next->first != p + 1 || p == last || at->second.rows.size() < 2 ||
          next->second.rows.empty())
        continue;
      size_t after = 0;
      for (int row : allRows[list]) after += row > *at->second.rows.rbegin() ? 1 : 0;
      // Per row of the listing on a page: its top and bottom.
      auto extent = [&](int page, int row) {
        long top = std::numeric_limits<long>::max(), bottom = std::numeric_limits<long>::min();
        for (const PlacedItem& it : doc.page(page).items)
          if (it.list == list && it.part == Part::Row && it.listRow == row && Shows(it)) {
            top = std::min(top, it.y);
            bottom = std::max(bottom, it.y + it.h);
          }
        return std::make_pair(top, bottom);
      };
      const long lastTop = extent(p, *at->second.rows.rbegin()).first;
      const long beforeBottom = extent(p, *std::next(at->second.rows.rbegin())).second;
      const auto [nextTop, nextBottom] = extent(p + 1, *next->second.rows.begin());
      const long between = std::max(0L, lastTop - beforeBottom);  // the room a row leaves above the next
      const long rest = after >= 3 ? nextBottom : measures[p + 1 - first].filled;
      const long needs = between + rest - nextTop;
      const long left = std::min(measures[p - first].footer, bodyFoot) - measures[p - first].filled;
      if (needs <= left)
        fault(p, what + " goes on on the next page, though " +
                     (after >= 3 ? "its next row" : "its last rows with what follows them") + " needed " +
                     std::to_string(needs) + " twips and the page had " + std::to_string(left) + " left");
    }
    // Begun on a page after one where its heading and two rows (all of it, when short) fitted.
    const auto& [q, piece] = *pages.begin();
    if (q == first) continue;
    const Measures& before = measures[q - 1 - first];
    const Measures& here = measures[q - first];
    bool topmost = true;
    for (const PlacedItem& it : doc.page(q).items)
      if (!Frame(it) && Shows(it) && it.list != list && it.y + it.h <= piece.top) topmost = false;
    const long needs = (rows <= 3 ? piece.ends : piece.secondRowEnds) - piece.top;
    // A listing of at most half a page that closes the document moves whole to its last page.
    const bool closing = q == last && piece.ends - piece.top <= (here.footer - here.top) / 2 + kBandSlack;
    const bool pastItsMiddle = before.filled - before.top >= (before.footer - before.top) / 2;
    if (topmost && !closing && (s.pastMiddle || !pastItsMiddle) && needs + kBandSlack <= before.footer - before.filled)
      fault(q, what + " begins here, though it needed " + std::to_string(needs) + " twips and page " +
                   std::to_string(q) + " had " + std::to_string(before.footer - before.filled) + " left");
  }

  // The lines' column captions over the lines on every page that carries one.
  for (int p = first; p <= last; ++p) {
    bool line = false, captions = false;
    for (const PlacedItem& it : doc.page(p).items) {
      if (!Shows(it)) continue;
      line = line || it.band == static_cast<int>(report::SectionKind::Details);
      captions = captions || (Frame(it) && std::find(s.captions.begin(), s.captions.end(), it.name) != s.captions.end());
    }
    if (line && !captions) fault(p, "lines without their column captions");
  }

  // The signature and the grand total on the last page, after every listing's last row; the
  // entries on the first.
  std::map<std::string, std::vector<std::pair<int, const PlacedItem*>>> named;
  for (int p = first; p <= last; ++p)
    for (const PlacedItem& it : doc.page(p).items)
      if (Shows(it)) named[it.name].emplace_back(p, &it);
  std::vector<std::string> closing = {"Signature", "Signatory"};
  if (s.grandTotal) closing.push_back(s.grandTotal);
  for (const std::string& object : closing) {
    const auto& on = named[object];
    if (on.size() != 1 || on[0].first != last) {
      fault(on.empty() ? last : on[0].first, object + " is not once on the last page (" + std::to_string(on.size()) + " times)");
      continue;
    }
    const PlacedItem& c = *on[0].second;
    const long edge = s.grandTotal && object == s.grandTotal ? c.y + c.h : c.y;  // a total may stand beside a last row
    for (const PlacedItem& it : doc.page(last).items)
      if (it.part == Part::Row && Shows(it) && it.y >= edge)
        fault(last, object + " \"" + c.text + "\" stands above " + it.name + " \"" + it.text.substr(0, 20) + "\"");
  }
  // No page holds the closing block without rows: the signature goes on with the last rows of the
  // listing before it (a line, a bill, an HSN row).
  for (int p = first; p <= last; ++p) {
    bool signs = false, rows = false;
    for (const PlacedItem& it : doc.page(p).items) {
      if (!Shows(it) || Frame(it)) continue;
      signs = signs || it.name == "Signature" || it.name == "Signatory";
      rows = rows || it.part == Part::Row || it.band == static_cast<int>(report::SectionKind::Details);
    }
    if (signs && !rows) fault(p, "holds the closing block without a row of any listing or a line");
  }
  for (const std::string& object : s.firstPage) {
    const auto& on = named[object];
    if (on.empty()) fault(first, object + " is missing");
    for (const auto& [p, it] : on)
      if (p != first) fault(p, object + " \"" + it->text.substr(0, 30) + "\" is not on the first page");
  }
  return out;
}

// The first 40 lines of a list of faults, and how many more there are.
std::string Abridged(const std::string& faults) {
  size_t at = 0;
  for (int line = 0; line < 40 && at != std::string::npos; ++line) at = faults.find('\n', at == 0 ? 0 : at + 1);
  if (at == std::string::npos || at + 1 >= faults.size()) return faults;
  const auto more = std::count(faults.begin() + static_cast<long>(at) + 1, faults.end(), '\n');
  return faults.substr(0, at + 1) + "... and " + std::to_string(more) + " lines more\n";
}

TEST_P(ListingLengths, BreakAsATypesetterWould) {
  const Scan& s = GetParam();
  std::string numbers;
  for (int n = 1; n <= s.most; ++n) numbers += (n > 1 ? "," : "") + pb::Number(s.prefix, n);
  const auto doc = listingHome->run(s.layout.file, s.quzr, numbers, std::string("-") + s.name);
  ASSERT_NE(doc, nullptr) << "no preview";
  std::string problems;
  for (const report::FitProblem& f : report::CheckPageBreaks(*doc)) problems += report::DescribeFit(f) + "\n";
  EXPECT_EQ(problems, "");
  // The documents' pages: each begins on a page of its own, its number in the page header.
  const std::string marker = std::string(s.prefix) + "/PB/";
  std::vector<std::pair<std::string, int>> starts;  // document, its first page
  for (int p = 0; p < doc->pageCount(); ++p) {
    std::string document;
    for (const PlacedItem& it : doc->page(p).items)
      if (const size_t at = it.text.find(marker); Frame(it) && document.empty() && at != std::string::npos)
        document = it.text.substr(at, marker.size() + 4);
    if (starts.empty() || starts.back().first != document) starts.emplace_back(document, p);
  }
  ASSERT_EQ(starts.size(), static_cast<size_t>(s.most)) << "documents found in the page headers";
  std::string faults;
  const long bodyFoot = BodyFoot(s, doc->page(0).height);
  for (size_t d = 0; d < starts.size(); ++d) {
    const int last = d + 1 < starts.size() ? starts[d + 1].second - 1 : doc->pageCount() - 1;
    if (static_cast<int>(d) < s.onePage && last > starts[d].second)
      faults += starts[d].first + " (" + std::to_string(last - starts[d].second + 1) + " pages): not on one page\n";
    if (const std::string f = Faults(s, *doc, starts[d].second, last, bodyFoot); !f.empty())
      faults += starts[d].first + " (" + std::to_string(last - starts[d].second + 1) + " pages):\n" + f;
  }
  EXPECT_EQ(Abridged(faults), "");
  if (s.words) {
    size_t words = 0;
    for (const report::Page& page : doc->pages())
      for (const PlacedItem& it : page.items)
        if (it.name == "AdjBillno")
          for (const std::string& word : Split(Replace(it.text, "\n", " "), " ")) words += word.empty() ? 0 : 1;
    EXPECT_EQ(words, static_cast<size_t>(s.words)) << "words of the bill numbers printed";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLength, ListingLengths, ::testing::ValuesIn(Scans()),
                         [](const ::testing::TestParamInfo<Scan>& info) { return std::string(info.param.name); });

}  // namespace listing_lengths_test
}  // namespace qz::test
