// The carried total of page mode 6 (pagewithoutheader 6) on every printer that carries one: every
// "Total c/f :" is the sum of the product lines printed above it, to the paisa, and the next
// page's "Total b/f :" brings the same figure forward, whatever the number of lines, so also
// where the totals row or the footer goes to a page of its own.
//
// Every line is 3 x 7.79 = 23.37, with GST 6% + 6% of it, 1.40 + 1.40 (1.4022 each): net 26.17.
// The sale, purchase and note layouts carry the net amounts (pagetotal 2, their net amount
// column), the stock and order layouts the amounts (pagetotal 1, their amount column). n lines
// above a carried total make 26.17 x n (3 lines: 78.51; 24 lines: 628.08) or 23.37 x n (3 lines:
// 70.11; 24 lines: 560.88).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "movement_fixture.h"
#include "note_fixture.h"
#include "purchase_fixture.h"
#include "sale_fixture.h"
#include "support/fixture.h"
#include "support/paper.h"

namespace qz::text::testing {
namespace carried_total_test {

constexpr int64_t kPage = 24;

// n lines of `linePaise` each, written as the carried total prints them.
std::string LinesSum(int64_t n, int64_t linePaise) {
  const int64_t paise = linePaise * n;
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(paise / 100),
                static_cast<long long>(paise % 100));
  return text;
}

// The figure after `label` at `pos`.
std::string FigureAfter(const std::string& out, size_t pos, const std::string& label) {
  size_t at = pos + label.size();
  while (at < out.size() && out[at] == ' ') ++at;
  size_t end = at;
  while (end < out.size() && (std::isdigit(static_cast<unsigned char>(out[end])) || out[end] == '.'))
    ++end;
  return out.substr(at, end - at);
}

struct Printer {
  std::string name;
  int pagetotal;       // what the layout carries: 1 the amounts, 2 the net amounts
  int64_t linePaise;   // what each line adds to the carried total
  // Prints one document of n lines of 3 x 7.79 in mode 6 on pages of kPage.
  std::function<std::string(int n, const Columns& layout)> print;
};

std::vector<Printer> Printers() {
  return {
      {"sale", 2, 2617,
       [](int n, const Columns& layout) {
         SaleDocuments db;
         db.Layout("L", kSaleTables, layout);
         db.Document(kSaleTables, "S-1", 101, "2027-01-10",
                     std::vector<SaleLine>(n, {1, "PCM2611", 3, 0, 7.79, 20.00, 0}));
         return db.Print("S-1", "L", 1, kSaleTables).output;
       }},
      {"purchase", 2, 2617,
       [](int n, const Columns& layout) {
         PurchaseDocuments db;
         db.Layout("L", kPurchaseTables, layout);
         db.Document(kPurchaseTables, "P-1", 301, "2027-01-10", "B/1",
                     std::vector<PurchaseLine>(n, {1, "PCM2611", 3, 0, 7.79, 20.00, 0}));
         return db.Print("P-1", "L", 1, kPurchaseTables).output;
       }},
      {"credit note", 2, 2617,
       [](int n, const Columns& layout) {
         NoteDocuments db;
         db.Layout("L", kCreditTables, layout);
         db.Document(kCreditTables, "N-1", 101, "2027-01-10",
                     std::vector<NoteLine>(n, {1, "PCM2611", 3, 0, 7.79, 20.00, 0}));
         return db.Print("N-1", "L", 1, kCreditTables).output;
       }},
      {"stock document", 1, 2337,
       [](int n, const Columns& layout) {
         MovementDocuments db;
         db.Layout("L", kHoldTables, layout);
         db.Document(kHoldTables, 1,
                     std::vector<MoveLine>(n, {1, "PCM2611", 3, 0, 7.79, 20.00, 0}));
         return db.Print("1", "L", 1, kHoldTables).output;
       }},
      {"sale order", 1, 2337,
       [](int n, const Columns& layout) {
         MovementDocuments db;
         db.Layout("L", kSaleOrderTables, layout);
         db.Document(kSaleOrderTables, 1,
                     std::vector<MoveLine>(n, {1, "PCM2611", 3, 0, 7.79, 20.00, 0}));
         return db.Print("1", "L", 1, kSaleOrderTables).output;
       }},
  };
}

TEST(CarriedTotal, EveryPrinterCarriesTheLinesAboveToThePaisa) {
  for (const Printer& p : Printers()) {
    int carriedAfterTheLastLine = 0;
    for (int n = 8; n <= 45; ++n) {
      SCOPED_TRACE(p.name + ", " + std::to_string(n) + " lines");
      const std::string out = p.print(n, {{"pagelength", Value(kPage)},
                                          {"pagewithoutheader", Value(6)},
                                          {"pagetotal", Value(p.pagetotal)}});
      EXPECT_TRUE(test::WholePages(out, {.pageLength = kPage})) << test::Visible(out);
      EXPECT_EQ(Count(out, "PCM2611"), n);
      int64_t carried = 0;
      std::string last;
      for (size_t at = out.find("Total c/f :"); at != std::string::npos;
           at = out.find("Total c/f :", at + 1)) {
        ++carried;
        // The product lines above it: the batch stands on each.
        const int64_t lines = Count(out.substr(0, at), "PCM2611");
        EXPECT_GT(lines, 0);
        last = FigureAfter(out, at, "Total c/f :");
        EXPECT_EQ(last, LinesSum(lines, p.linePaise)) << "carried total " << carried << test::Visible(out);
        if (lines == n) ++carriedAfterTheLastLine;
        // The next page brings it forward.
        const size_t brought = out.find("Total b/f :", at);
        ASSERT_NE(brought, std::string::npos) << test::Visible(out);
        EXPECT_EQ(FigureAfter(out, brought, "Total b/f :"), last) << test::Visible(out);
      }
      // A document of more lines than a page holds carries its total at least once.
      if (n >= 20) {
        EXPECT_GE(carried, 1) << test::Visible(out);
      }
    }
    // Some lengths leave the totals row or the footer for a page of their own: the total carried
    // there is that of every line.
    EXPECT_GT(carriedAfterTheLastLine, 0) << p.name;
  }
}

}  // namespace carried_total_test
}  // namespace qz::text::testing
