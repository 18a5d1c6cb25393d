// How the summary of a sale invoice (VY_SaleInvoicePreview.rpt) takes its room, over the fullest
// company, whose name and address each take two lines in the page header (fullest.sql):
// - a listing without rows takes none: the invoice "ER/PB/0003" of three lines under three GST
//   rates (lines 1 to 3 of listing_documents.h, at 5 %, 12 % and 18 %), which has no bills
//   adjusted and no other adjustments, is one page;
// - the listings side by side run side by side: the invoice "SB/PB/0030" of thirty lines under
//   the same three rates has thirty other adjustments (footerdetail: the account "Freight" 611,
//   credited 10.00 x k for adjustment k, remarks "Trip k"; 4,650.00 in all, so its other
//   adjustment and its party amount are 4,650.00 more) and five bills adjusted (the credit notes
//   "CN/SB/0001" to "CN/SB/0005" of party 101, 118.00 each, set off by 20.00 each). "Bills
//   adjusted" begins beside the other adjustments, on the page where they begin, and "Party
//   balance" stands under "Goods total" on its page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fit/listing_documents.h"
#include "fit/preview_home.h"
#include "report/document.h"
#include "report/fit.h"
#include "report/report.h"

namespace qz::test {
namespace summary_room_test {

namespace ld = listings;
namespace pb = pagebreaks;
using report::PlacedItem;

constexpr StockLayout kSale = {"VY_SaleInvoicePreview.rpt", 1101};
constexpr int kAdjustments = 30, kBills = 5;

std::string Sql() {
  // The tax accounts of the three rates go by their print names ("CGST 2.5% PAYABLE"): each
  // takes a line of the tax per account.
  std::string sql = ld::CompanyAdditionsSql() +
                    "UPDATE party SET pname=printname WHERE pcode IN (205,206,207,208,209,210);\n";
  long autoInc = 5000;
  auto lines = [](int n) {
    std::vector<ld::SaleLine> out;
    for (int i = 1; i <= n; ++i) out.push_back(ld::RateLine(i, ld::kRates[(i - 1) % 3]));
    return out;
  };
  sql += ld::SaleSql(pb::Number("ER", 3), lines(3), autoInc);
  const std::string side = pb::Quoted(pb::Number("SB", 30));
  sql += ld::SaleSql(pb::Number("SB", 30), lines(30), autoInc);
  sql += "INSERT INTO party(pcode,pname,printname,accounttype,dropening,cropening) VALUES (611,'Freight','FREIGHT',3,0,0);\n";
  double others = 0;
  for (int k = 1; k <= kAdjustments; ++k) {
    others += 10.0 * k;
    sql += "INSERT INTO footerdetail(mno,type,mdate,pcode,onamount,onamountper,dramount,cramount,REMARKS) VALUES (" + side +
           ",'SALE','2026-12-28',611,0,0,0," + pb::Money(10.0 * k) + ",'Trip " + std::to_string(k) + "');\n";
  }
  // A whole number of rupees more: the party amount stays rounded as it was.
  sql += "UPDATE sale SET otheradj=" + pb::Money(others) + ",gross=gross+" + pb::Money(others) + " WHERE invno=" + side + ";\n";
  for (int k = 1; k <= kBills; ++k) {
    const std::string note = pb::Quoted("CN/SB/000" + std::to_string(k));
    sql += "INSERT INTO credit(creditno,pcode,creditdate,Gross,amount,postinginaccount,REMARKS) VALUES (" + note +
           ",101,'2026-12-20',118.00,100.00,-1,'Rate difference');\n";
    sql += "INSERT INTO adjustvalue(fromno,tono,type,totype,amount) VALUES (" + side + "," + note + ",1,'CreditNote',20.00);\n";
  }
  return sql;
}

// The page (from 0) of the first item of an object, and the item; -1 where none prints.
struct Found {
  int page = -1;
  const PlacedItem* item = nullptr;
};
Found Find(const report::Document& doc, const std::string& name) {
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const PlacedItem& it : doc.page(p).items)
      if (it.name == name && !it.text.empty()) return {p, &it};
  return {};
}

// The room between the body's lowest item and the page footer's text, on the pages where it is
// less than a line (240 twips).
std::vector<long> FooterGaps(const report::Document& doc) {
  std::vector<long> out;
  for (const report::Page& page : doc.pages()) {
    long footer = page.height, body = 0;
    for (const PlacedItem& it : page.items) {
      if (it.kind == PlacedItem::Kind::Text && it.text.empty()) continue;
      if (it.band == static_cast<int>(report::SectionKind::PageFooter)) footer = std::min(footer, it.y);
      else if (it.band != static_cast<int>(report::SectionKind::PageHeader) || it.list) body = std::max(body, it.y + it.h);
    }
    if (footer - body < 240) out.push_back(footer - body);
  }
  return out;
}

class SummaryRoom : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { home = new PreviewHome(Sql(), {kSale}); }
  static void TearDownTestSuite() {
    delete home;
    home = nullptr;
  }
  static PreviewHome* home;
};
PreviewHome* SummaryRoom::home = nullptr;

// Page 1 of the invoice: the page header (grown by the company's and the party's second lines)
// ends at 3949, the column captions and the three lines at 5357, their total at 5737. The summary
// (2300 in the layout) holds the tax per account, six rows of 163 (978, 728 more than their 250),
// and no bills adjusted: they give back their 750 and the 150 above them, so it ends at
// 5737 + 2300 + 728 - 900 = 7865. The HSN summary's band (1730: its caption, column captions,
// three rows and total) and the closing band (1374: the invoice total and the signature of two
// lines) end at 10969, above the page footer at 11039. (Before, the summary kept the room of the
// bills adjusted: 8765 + 1730 + 1374 = 11869, and the HSN summary went to page 2.)
TEST_F(SummaryRoom, AThreeLineInvoiceWithoutBillsAdjustedIsOnePage) {
  const auto doc = home->run(kSale.file, false, pb::Number("ER", 3), "-empty-listings");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->pageCount(), 1);
  const Found signatory = Find(*doc, "Signatory"), hsn = Find(*doc, "HsnCaption");
  ASSERT_NE(signatory.item, nullptr);
  ASSERT_NE(hsn.item, nullptr);
  EXPECT_EQ(hsn.item->y, 7865 + 100);
  EXPECT_EQ(signatory.item->y + signatory.item->h, 10969);
  std::string problems;
  for (const report::FitProblem& f : report::CheckPageBreaks(*doc)) problems += report::DescribeFit(f) + "\n";
  EXPECT_EQ(problems, "");
}

// The rows of an object, page by page: how many print on each page.
std::vector<int> RowsPerPage(const report::Document& doc, const std::string& name) {
  std::vector<int> out(doc.pageCount());
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const PlacedItem& it : doc.page(p).items) out[p] += it.name == name && it.part == PlacedItem::Part::Row ? 1 : 0;
  return out;
}

// Page 2 holds lines 22 to 30 and the summary: beside the tax per account and under it the first
// three bills adjusted, and the other adjustments 1 to 14 down to the page footer; page 3 the
// bills 4 and 5 beside the other adjustments 15 to 30, each under its repeated heading, and ten
// rows of the HSN summary (15 rows: one for each HSN and rate of the lines); page 4 its last
// five rows, its total, the invoice total and the signature. (Before, the bills adjusted waited
// under the thirtieth other adjustment, and "Party balance" with them on page 3.)
TEST_F(SummaryRoom, BillsAdjustedRunBesideTheOtherAdjustments) {
  const auto doc = home->run(kSale.file, false, pb::Number("SB", 30), "-side-by-side");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->pageCount(), 4);
  const Found goods = Find(*doc, "GoodsCaption"), balance = Find(*doc, "BalanceCaption");
  EXPECT_EQ(goods.page, 1);
  EXPECT_EQ(balance.page, 1);
  EXPECT_EQ(RowsPerPage(*doc, "ExtraAccount"), (std::vector<int>{0, 14, 16, 0}));
  EXPECT_EQ(RowsPerPage(*doc, "AdjBillno"), (std::vector<int>{0, 3, 2, 0}));
  // Where the bills adjusted begin, other adjustments still run beside them.
  const Found bills = Find(*doc, "AdjCaption");
  ASSERT_NE(bills.item, nullptr);
  bool beside = false;
  for (const PlacedItem& it : doc->page(bills.page).items)
    beside = beside || (it.name == "ExtraAccount" && it.y > bills.item->y);
  EXPECT_TRUE(beside) << "the bills adjusted wait under the other adjustments";
  std::string problems;
  for (const report::FitProblem& f : report::CheckPageBreaks(*doc)) problems += report::DescribeFit(f) + "\n";
  EXPECT_EQ(problems, "");
}

// The page footer stands a line apart from the body on every page of both invoices, also on page
// 2 of the second, filled down to the foot of its body (its other adjustments end 90 twips above
// the top of the page footer's band): the pages where less than 240 twips stand between the
// body's lowest item and the footer's text, each as that room.
TEST_F(SummaryRoom, ThePageFooterStandsALineBelowTheBody) {
  for (const std::string& number : {pb::Number("ER", 3), pb::Number("SB", 30)}) {
    SCOPED_TRACE(number);
    const auto doc = home->run(kSale.file, false, number, "-footer");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(FooterGaps(*doc), (std::vector<long>{}));
  }
}

}  // namespace summary_room_test
}  // namespace qz::test
