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
#include "report/report.h"

namespace qz::test {
namespace {

namespace ld = listings;
namespace pb = pagebreaks;
using report::PlacedItem;

constexpr StockLayout kSale = {"VY_SaleInvoicePreview.rpt", 1101};
constexpr int kAdjustments = 30, kBills = 5;

std::string Sql() {
  std::string sql = ld::CompanyAdditionsSql();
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

TEST_F(SummaryRoom, AThreeLineInvoiceWithoutBillsAdjustedIsOnePage) {
  const auto doc = home->run(kSale.file, false, pb::Number("ER", 3), "-empty-listings");
  ASSERT_NE(doc, nullptr);
  for (int p = 0; p < doc->pageCount(); ++p)
    for (const PlacedItem& it : doc->page(p).items)
      if (!it.text.empty()) std::printf("p%d %-16s y=%5ld h=%4ld %s\n", p, it.name.c_str(), it.y, it.h, it.text.substr(0, 30).c_str());
  EXPECT_EQ(doc->pageCount(), 1);
}

TEST_F(SummaryRoom, BillsAdjustedRunBesideTheOtherAdjustments) {
  const auto doc = home->run(kSale.file, false, pb::Number("SB", 30), "-side-by-side");
  ASSERT_NE(doc, nullptr);
  for (int p = 0; p < doc->pageCount(); ++p)
    for (const PlacedItem& it : doc->page(p).items)
      if (!it.text.empty() && it.band != 3) std::printf("p%d %-16s y=%5ld h=%4ld %s\n", p, it.name.c_str(), it.y, it.h, it.text.substr(0, 30).c_str());
  EXPECT_EQ(doc->pageCount(), 3);
  const Found goods = Find(*doc, "GoodsCaption"), balance = Find(*doc, "BalanceCaption");
  const Found others = Find(*doc, "ExtraCaption"), bills = Find(*doc, "AdjCaption");
  EXPECT_EQ(balance.page, goods.page);
  EXPECT_EQ(bills.page, others.page);
}

}  // namespace
}  // namespace qz::test
