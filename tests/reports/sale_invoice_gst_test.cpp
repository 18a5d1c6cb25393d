// GST sale invoices printed end to end through the executable to PDF and read back with
// pdftotext: an intra-state invoice with a tax-inclusive MRP and a cess, an inter-state IGST
// invoice above one crore, a 60-line invoice over several pages, a company without copy titles,
// the party's balance per invoice, and the QUZR form with two rates. Every figure expected is
// worked out by hand from the rows of the fixture (sale_invoice_gst_fixture.h), in paise.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "base/text.h"
#include "sale_invoice_gst_fixture.h"

namespace qz::test::gst {
namespace sale_invoice_gst_test {

// Intra-state (Maharashtra to Maharashtra): CGST and SGST.
//  1. 10 x 100.00 = 1000.00, 10 % off (100.00): taxable 900.00, CGST 6 % 54.00, SGST 6 % 54.00.
//  2. 4 at an MRP of 118.00 that includes 18 %: taxable 4 x 100.00 = 400.00, CGST 9 % 36.00,
//     SGST 9 % 36.00.
//  3. 24 x 37.50 = 900.00 at 28 % with a 12 % cess: CGST 14 % 126.00, SGST 126.00, cess 108.00.
// Goods 2300.00, discount 100.00, taxable 2200.00, GST 216.00 + 216.00 + 108.00 = 540.00; the
// party pays 2740.00.
const GstInvoice kIntraState{
    "INV/101", "2026-11-05", 501, "Maharashtra", "27", 2300, 100, 540, 0, 2740,
    {{1, "AZ2601", 10, 2, 100, 150, 1000, 10, 100, "GST 12%", 108},
     {2, "SN2609", 4, 0, 100, 118, 400, 0, 0, "GST 18% MRP", 72},
     {3, "EN2611", 24, 0, 37.5, 50, 900, 0, 0, "GST 28% CESS 12%", 360}}};

// Inter-state (to Karnataka) above one crore: IGST 12 %.
//  1. 5 x 25,00,000.00 = 1,25,00,000.00, IGST 15,00,000.00.
//  2. 3 x 99,999.99 = 2,99,999.97, IGST 35,999.9964 = 36,000.00.
// Goods 1,27,99,999.97, IGST 15,36,000.00, rounded off 0.03: the party pays 1,43,36,000.00.
const GstInvoice kInterState{"INV/102", "2026-11-06", 502, "Karnataka", "29",
                             12799999.97, 0, 1536000, 0.03, 14336000,
                             {{4, "VN01", 5, 0, 2500000, 0, 12500000, 0, 0, "IGST 12%", 1500000},
                              {5, "OX77", 3, 0, 99999.99, 0, 299999.97, 0, 0, "IGST 12%", 36000}}};

// Another invoice of the first party, a fortnight later, without a place of supply.
//  1. 1 x 100.00 at 12 %: taxable 100.00, CGST 6.00, SGST 6.00: the party pays 112.00.
const GstInvoice kLater{"INV/104", "2026-11-20", 501, "", "", 100, 0, 12, 0, 112,
                        {{1, "AZ2601", 1, 0, 100, 150, 100, 0, 0, "GST 12%", 12}}};

// 60 lines at 12 % with 2.5 % off each: line i sells (i mod 4) + 1 of product 100 + i at 100.10,
// 40.30 or 12.70 (i mod 3 = 0, 1, 2). The discount of each line is taken to paise (line 1:
// 2 x 40.30 = 80.60, 2.015 = 2.02 off, taxable 78.58, CGST 4.7148 = 4.71). Summed over the 60
// lines: goods 7655.00, discount 191.45, taxable 7463.55, CGST 447.80, SGST 447.80; the party
// pays 8359.15.
GstInvoice LongInvoice() {
  GstInvoice inv{"INV/103", "2026-11-10", 503, "Maharashtra", "27", 7655, 191.45, 895.6, 0,
                 8359.15, {}};
  const double rates[] = {100.10, 40.30, 12.70};
  auto paise = [](double v) { return std::round(v * 100 + (v >= 0 ? 1e-7 : -1e-7)) / 100; };
  for (int i = 1; i <= 60; ++i) {
    const double qty = i % 4 + 1, rate = rates[i % 3];
    const double amount = paise(qty * rate), discount = paise(amount * 2.5 / 100);
    const double tax = 2 * paise((amount - discount) * 6 / 100);
    inv.lines.push_back({100 + i, "L" + std::to_string(i), qty, 0, rate, 0, amount, 2.5, discount,
                         "GST 12%", tax});
  }
  return inv;
}

std::string LongInvoiceProducts() {
  std::string sql;
  for (int i = 1; i <= 60; ++i) {
    char hsn[16];
    snprintf(hsn, sizeof hsn, "30049%03d", i);
    sql += "INSERT INTO product(pno1,pname,pno,prodpack) VALUES (" + std::to_string(100 + i) +
           ",'Tablet Item " + std::to_string(i) + "','TAB" + std::to_string(i) + "','" + hsn +
           "');\n";
  }
  return sql;
}

class GstInvoices : public ::testing::Test {
 protected:
  GstInvoices() {
    f.db.exec(InsertInvoice(kIntraState) + InsertInvoice(kInterState) + InsertInvoice(kLater));
  }
  std::vector<std::string> print(const std::string& numbers, const std::string& file,
                                 const std::string& copies = "1") {
    EXPECT_EQ(f.run("GST INVOICE", numbers, "PDF", copies), 0) << f.trace();
    EXPECT_TRUE(std::filesystem::exists(f.home.file(file))) << f.trace();
    return PdfPages(f.home.file(file));
  }
  GstInvoiceHome f;
};

TEST_F(GstInvoices, IntraStateInvoiceWithAnInclusiveMrpAndACess) {
  const std::vector<std::string> pages = print("INV/101", "SALE_INV101.pdf");
  ASSERT_EQ(pages.size(), 1u);
  const std::string page = Squeezed(pages[0]);
  // The seller and the buyer on the left, the invoice on the right.
  EXPECT_TRUE(InOrder(page, {"TAX INVOICE", "VIGHNAHARTA HEALTHCARE LLP",
                             "Plot 12, MIDC Bhosari, Near Telco Road, PUNE - 411026",
                             "State: Maharashtra State Code: 27 Phone: 020-27120000",
                             "GSTIN: 27AAIFV1234K1Z3 PAN: AAIFV1234K D.L. No.: MH-PZ1-445566",
                             "Billed to:",
                             "Shah & Sons' Pharmacy\nShop 7, Camp, PUNE\nState: Maharashtra "
                             "State Code: 27\nGSTIN: 27ABCPS1234D1Z5 D.L. No.: MH-PZ4-101\n"}));
  EXPECT_TRUE(InOrder(page, {"ORIGINAL FOR RECIPIENT", "Invoice No: INV/101", "Date: 05/11/2026",
                             "Place of Supply: Maharashtra (27)", "Transport: By road\n",
                             "Page 1 of 1"}));
  // The lines: HSN from the product's HSN code, taxable and tax of each slot, the line total.
  EXPECT_TRUE(InOrder(page, {"1 Azithromycin 500mg Tab 30042019 AZ2601 10 2 100.00 10.00 900.00 "
                             "6.00 54.00 6.00 54.00 1008.00\n",
                             "2 Sunscreen Lotion SPF50 100ml 33049910 SN2609 4 100.00 400.00 9.00 "
                             "36.00 9.00 36.00 472.00\n",
                             "3 Energy Drink 250ml 22021010 EN2611 24 37.50 900.00 14.00 126.00 "
                             "14.00 126.00 12.00 108.00 1260.00\n",
                             "Total 38 2 2200.00 216.00 216.00 108.00 2740.00\n"}));
  // The figures of the invoice: each from its own column, the words of the party amount; the GST
  // without the cess (216.00 + 216.00 = 432.00) and the cess (108.00) on a row of its own.
  EXPECT_TRUE(InOrder(page, {"Rupees Two Thousand Seven Hundred Forty Only.", "Goods total 2300.00",
                             "Less discount 100.00", "GST 432.00", "Cess 108.00", "Rounding 0.00",
                             "Invoice total 2740.00"}));
  EXPECT_TRUE(InOrder(page, {"Tax per account", "CGST Output 2200.00 216.00",
                             "SGST Output 2200.00 216.00", "Cess Output 900.00 108.00"}));
  // The HSN summary: one row per HSN code, with its rates, and the sums of the printed rows.
  EXPECT_TRUE(InOrder(page, {"HSN-wise tax summary", "30042019 900.00 6.00 54.00 6.00 54.00 0.00 0.00 108.00",
                             "33049910 400.00 9.00 36.00 9.00 36.00 0.00 0.00 72.00",
                             "22021010 900.00 14.00 126.00 14.00 126.00 0.00 108.00 360.00",
                             "Total 2200.00 216.00 216.00 0.00 108.00 540.00"}));
  // Empty address parts and an empty pincode leave no separators behind; no bills adjusted.
  EXPECT_EQ(page.find(", ,"), std::string::npos);
  EXPECT_EQ(page.find("PUNE -\n"), std::string::npos);
  EXPECT_EQ(page.find("Bills adjusted"), std::string::npos);
  EXPECT_EQ(page.find("Other adjustments"), std::string::npos);
  // The layout record asks for no balance (InWordsPosition 1): the routine stores 0.00 Dr.
  EXPECT_NE(page.find("Party balance: 0.00 Dr."), std::string::npos);
}

TEST_F(GstInvoices, InterStateInvoiceAboveOneCrore) {
  const std::vector<std::string> pages = print("INV/102", "SALE_INV102.pdf");
  ASSERT_EQ(pages.size(), 1u);
  const std::string page = Squeezed(pages[0]);
  EXPECT_TRUE(InOrder(page, {"Invoice No: INV/102", "Place of Supply: Karnataka (29)",
                             "Page 1 of 1", "Mysore Medical Agencies",
                             "4th Cross, Saraswathipuram, Near Water Tank, MYSURU - 570009",
                             "1 ICU Ventilator X1 90192090 VN01 5 2500000.00 12500000.00 12.00 "
                             "1500000.00 14000000.00\n",
                             "2 Pulse Oximeter 90189099 OX77 3 99999.99 299999.97 12.00 36000.00 "
                             "335999.97\n",
                             // No free goods: the free total prints nothing, not "0".
                             "Total 8 12799999.97 1536000.00 14335999.97\n",
                             "Rupees One Crore Forty Three Lakh Thirty Six Thousand Only.",
                             "IGST Output 12799999.97 1536000.00",
                             "90192090 12500000.00 0.00 0.00 12.00 1500000.00 0.00 1500000.00",
                             "90189099 299999.97 0.00 0.00 12.00 36000.00 0.00 36000.00",
                             "Total 12799999.97 0.00 0.00 1536000.00 0.00 1536000.00"}));
  EXPECT_TRUE(InOrder(page, {"Goods total 12799999.97", "Less discount 0.00", "GST 1536000.00",
                             "Rounding 0.03", "Invoice total 14336000.00"}));
  EXPECT_EQ(page.find("CGST Output"), std::string::npos);
}

TEST_F(GstInvoices, EachInvoiceShowsThePartysBalanceThroughItsDate) {
  // Balance printed (InWordsPosition 2): 500.00 opening + 2740.00 through 05/11/2026 =
  // 3240.00 Dr.; + 112.00 through 20/11/2026 = 3352.00 Dr. The later invoice has no place of
  // supply: nothing is printed for it, not "()".
  f.db.exec("update distributionparameter set InWordsPosition=2;");
  const std::vector<std::string> pages = print("INV/101,INV/104", "SALE_INV101_INV104.pdf");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(InOrder(Squeezed(pages[0]), {"Invoice No: INV/101", "Azithromycin", "Party balance: 3240.00 Dr."}));
  EXPECT_TRUE(InOrder(Squeezed(pages[1]), {"Invoice No: INV/104", "Azithromycin", "Party balance: 3352.00 Dr."}));
  EXPECT_EQ(Split(pages[1], "Azithromycin").size(), 2u);  // its one line, once
  EXPECT_EQ(pages[1].find("Place of Supply"), std::string::npos);
  EXPECT_EQ(pages[1].find("()"), std::string::npos);
}

TEST_F(GstInvoices, CompanyWithoutCopyTitlesPrintsEachInvoiceOnce) {
  f.db.exec("delete from Pcopymaster;");
  const std::vector<std::string> pages = print("INV/101", "SALE_INV101.pdf", "2");
  ASSERT_EQ(pages.size(), 1u);
  const std::string page = Squeezed(pages[0]);
  EXPECT_TRUE(InOrder(page, {"TAX INVOICE", "Invoice No: INV/101", "Azithromycin", "Energy Drink",
                             "Invoice total 2740.00", "Page 1 of 1"}));
  EXPECT_EQ(page.find("ORIGINAL"), std::string::npos);
}

TEST_F(GstInvoices, LongInvoiceRepeatsItsHeadingOnEveryPageAndLosesNoLine) {
  f.db.exec(LongInvoiceProducts() + InsertInvoice(LongInvoice()));
  const std::vector<std::string> pages = print("INV/103", "SALE_INV103.pdf");
  // The body of a page (landscape A4, a heading of 3,440 and the footer's band) is 7,032 twips:
  // 27 lines of 260. Lines 1-27 and 28-54, then 55-60 with the totals, the words, the tax per
  // account (no bills adjusted: that listing takes no room) and the first 11 rows of the HSN
  // summary; 29 rows of 250 under the summary's repeated heading on page 4, whose heading leaves
  // out the line columns' headings and gives their 520 twips to the body; the last 20 rows, the
  // summary's total, the invoice total and the signature on page 5.
  ASSERT_EQ(pages.size(), 5u);
  int next = 1;
  const std::regex lineRow(R"(^(\d+) Tablet Item (\d+) (\d{8}) L(\d+) )");
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::string page = Squeezed(pages[p]);
    // The heading of every page: the seller, the invoice, its date, the page; the line columns'
    // headings only over lines.
    EXPECT_TRUE(InOrder(page, {"TAX INVOICE", "VIGHNAHARTA HEALTHCARE LLP", "Invoice No: INV/103",
                               "Date: 10/11/2026",
                               "Page " + std::to_string(p + 1) + " of " + std::to_string(pages.size()),
                               "Sahyadri Chemists"}))
        << "page " << p + 1;
    EXPECT_EQ(page.find("No. Product HSN Batch Qty Free Rate Disc %") != std::string::npos, p < 3)
        << "page " << p + 1;
    for (const std::string& line : Split(page, "\n")) {
      std::smatch m;
      if (!std::regex_search(line, m, lineRow)) continue;
      EXPECT_EQ(std::stoi(m[1]), next) << "page " << p + 1 << ": " << line;
      EXPECT_EQ(std::stoi(m[2]), next);
      next = std::stoi(m[1]) + 1;
    }
    // The footer on every page, never overprinted.
    EXPECT_NE(page.find("Computer generated document"), std::string::npos);
  }
  EXPECT_EQ(next, 61);  // every line once, in order
  const std::string all = Squeezed(Join(pages, "\n"));
  EXPECT_TRUE(InOrder(all, {"1 Tablet Item 1 30049001 L1 2 40.30 2.50 78.58 6.00 4.71 6.00 4.71 88.00\n",
                            "3 Tablet Item 3 30049003 L3 4 100.10 2.50 390.39 6.00 23.42 6.00 23.42 437.23\n",
                            "60 Tablet Item 60 30049060 L60 1 100.10 2.50 97.60 6.00 5.86 6.00 5.86 109.32\n",
                            "Total 150 7463.55 447.80 447.80 8359.15\n",
                            "Rupees Eight Thousand Three Hundred Fifty Nine and Paise Fifteen Only.",
                            // The taxable amount of each account is the sum of the printed line
                            // taxables (7463.55), not the sum before the discounts are in paise.
                            "CGST Output 7463.55 447.80", "SGST Output 7463.55 447.80",
                            "HSN-wise tax summary", "30049001 78.58", "30049060 97.60",
                            "Total 7463.55 447.80 447.80 0.00 0.00 895.60"}));
  EXPECT_TRUE(InOrder(all, {"Goods total 7655.00", "Less discount 191.45", "GST 895.60",
                            "Invoice total 8359.15"}));
  // The totals, words and summaries once, after the last line; the HSN rows once each.
  EXPECT_EQ(Split(all, "Invoice total").size(), 2u);
  EXPECT_EQ(Split(all, "HSN-wise tax summary").size(), 2u);
  for (int i = 1; i <= 60; ++i) {
    char hsn[16];
    snprintf(hsn, sizeof hsn, "\n30049%03d ", i);
    EXPECT_EQ(Split(all, hsn).size(), 2u) << hsn;
  }
  // The summary's column heading comes again on the pages it runs onto.
  for (size_t p = 3; p < pages.size(); ++p)
    EXPECT_NE(Squeezed(pages[p]).find("HSN Taxable CGST % CGST SGST % SGST"), std::string::npos);
  // The last page: the summary's last 20 rows, its total, the invoice total and the signature.
  const std::string last = Squeezed(pages.back());
  EXPECT_TRUE(InOrder(last, {"\n30049041 ", "\n30049060 ", "Total 7463.55", "Invoice total 8359.15",
                             "Authorised Signatory"}));
  EXPECT_EQ(last.find("\n30049040 "), std::string::npos);
}

// The QUZR form: tax slots with four decimals (decimalupto 4), a rate of 18 % on three lines and
// 5 % on one. Each printed amount is in paise and every printed total is the sum of the printed
// figures:
//  1-3. 1 x 555.61 at 18 %: CGST 50.0049 prints 50.00, SGST 50.00, line total 655.61.
//  4.   2 x 50.05 = 100.10 at 5 %: CGST 2.5025 prints 2.50, SGST 2.50, line total 105.10.
// Taxable 1766.93, CGST 152.50, SGST 152.50 (not 152.52, the sum of the four-decimal amounts),
// total 2071.93; the tax per account, each line's tax in paise, agrees.
TEST(GstInvoicesQuzr, EveryPrintedTotalIsTheSumOfThePrintedFigures) {
  GstInvoiceHome f;
  f.db.exec(
      "update company set sectorid=5; update parameter set decimalupto=4;"
      "update distributionparameter set headline10='VY_SaleInvoicePreview_QUZR.rpt';"
      "INSERT INTO taxplan(taxname,orderby,percent,account,taxplanaccount,taxonrate,taxonfree,"
      "calculateon,taxsur,afterbefore,printname) VALUES "
      "('GST 18%',1,9,201,201,1,0,2,0,1,'CGST 9%'),('GST 18%',2,9,202,202,1,0,2,0,1,'SGST 9%'),"
      "('GST 5%',1,2.5,201,201,1,0,2,0,1,'CGST 2.5%'),('GST 5%',2,2.5,202,202,1,0,2,0,1,'SGST 2.5%');");
  f.db.exec(InsertInvoice({"Q-1", "2026-11-12", 503, "Maharashtra", "27", 1766.93, 0, 305, 0, 2071.93,
                           {{1, "A1", 1, 0, 555.61, 0, 555.61, 0, 0, "GST 18%", 100.01},
                            {2, "B1", 1, 0, 555.61, 0, 555.61, 0, 0, "GST 18%", 100.01},
                            {3, "C1", 1, 0, 555.61, 0, 555.61, 0, 0, "GST 18%", 100.01},
                            {5, "D1", 2, 0, 50.05, 0, 100.10, 0, 0, "GST 5%", 5.01}}}));
  ASSERT_EQ(f.run("GST INVOICE", "Q-1", "PDF"), 0) << f.trace();
  const std::vector<std::string> pages = PdfPages(f.home.file("SALE_Q_1.pdf"));
  ASSERT_EQ(pages.size(), 1u) << f.trace();
  const std::string page = Squeezed(pages[0]);
  EXPECT_TRUE(InOrder(page, {"1 Azithromycin 500mg Tab 30042019 A1 1 555.61 555.61 9.00 50.00 9.00 50.00 655.61\n",
                             "4 Pulse Oximeter 90189099 D1 2 50.05 100.10 2.50 2.50 2.50 2.50 105.10\n",
                             "Total 5 1766.93 152.50 152.50 2071.93\n",
                             "Rupees Two Thousand Seventy One and Paise Ninety Three Only.",
                             "CGST Output 1766.93 152.50", "SGST Output 1766.93 152.50",
                             "Total 1766.93 152.50 152.50 0.00 0.00 305.00", "Invoice total 2071.93"}));
  // The QUZR routine computes no balance: the layout asks for none.
  EXPECT_EQ(page.find("Party balance"), std::string::npos);
}

TEST(GstInvoicesJob, ARelativeParameterFileIsReadFromTheCurrentFolder) {
  GstInvoiceHome f;
  f.db.exec(InsertInvoice(kLater));
  // The job in a parameter file beside the current folder, not in the program folder.
  const std::string current = f.home.file("work");
  std::filesystem::create_directories(current + "/jobs");
  std::string job;
  for (const std::string& item : f.items("GST INVOICE", "INV/104", "PDF")) job += (job.empty() ? "" : "|QUZ|") + item;
  WriteFile(current + "/jobs/job.txt", job);
  ASSERT_EQ(RunInvoiceJob(f.home.path(), {"jobs\\job.txt", ""}, {"PATH=/usr/bin:/bin"}, current), 0)
      << f.trace();
  EXPECT_EQ(f.trace().find("File not found"), std::string::npos) << f.trace();
  // The export goes to the current folder, as exports do.
  EXPECT_TRUE(std::filesystem::exists(current + "/SALE_INV104.pdf")) << f.trace();
}

}  // namespace sale_invoice_gst_test
}  // namespace qz::test::gst
