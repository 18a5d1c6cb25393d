// A page header that grows past what its page can give it (a supplier address of thousands of
// characters in the stock purchase layout's page header) is cut so that the body keeps half the
// page: the job prints the purchase, every page with its lines or its closing, nothing over the
// page footer, and the trace names what was cut; the job ends with exit status 0.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "document_report_home.h"
#include "support/command_output.h"

namespace qz::test {
namespace page_room_jobs_test {

// The words of each page of a PDF with the top and bottom of their boxes, in points from the page's top
// (pdftotext's word boxes).
struct Word {
  double top, bottom;
  std::string text;
};
std::vector<std::vector<Word>> PageWords(const std::string& file) {
  const std::string boxes = CommandOutput("pdftotext -bbox '" + file + "' - 2>/dev/null");
  const std::regex word(R"re(<word xMin="[0-9.]+" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<std::vector<Word>> pages;
  for (const std::string& page : Split(boxes, "<page ")) {
    if (page.find("width=") != 0) continue;
    pages.emplace_back();
    for (auto m = std::sregex_iterator(page.begin(), page.end(), word); m != std::sregex_iterator(); ++m)
      pages.back().push_back({std::stod((*m)[1]), std::stod((*m)[2]), (*m)[3]});
  }
  return pages;
}

class PageRoomJobs : public DocumentJobs {
 protected:
  // P-160 from Cipla: 30 lines of 10 Paracetamol x 20.00 = 200.00 under GST 12% (CGST and SGST
  // 12.00 each a line): taxable 6000.00, CGST 360.00, SGST 360.00; bill 6720.00.
  PageRoomJobs() {
    std::string sql = "INSERT INTO purchase(sno,pcode,sdate,invno,Invdate,Gross,invamt,total) VALUES "
                      "('P-160',401,'2026-12-09','CIP/810','2026-12-08',6720.00,6720.00,6000.00);";
    for (int i = 1; i <= 30; ++i)
      sql += "INSERT INTO purchasedetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,"
             "purchaserate,total,discountamount,taxper) VALUES ('P-160'," +
             std::to_string(200 + i) + "," + std::to_string(i) +
             ",1,'PCM2611',10,0,20.00,200.00,0,'GST 12%');";
    db.exec(sql);
  }
  // Cipla's first address line, `characters` long.
  void address(size_t characters) {
    std::string street;
    while (street.size() < characters) street += "PLOT 9, MIDC INDUSTRIAL AREA, ANDHERI EAST, ";
    street.resize(characters);
    db.exec("UPDATE party SET address1='" + street + "' WHERE pcode=401;");
  }
};

TEST_F(PageRoomJobs, ASupplierAddressOfThousandsOfCharactersIsCutToLeaveTheBodyHalfThePage) {
  // A4 across (11906 twips) with a top margin of 567 and a bottom margin of 327: 11012 twips
  // inside them, half of it 5506. The page footer (540, its texts 240 down) begins at
  // 11906 - 327 - 540 = 11039 twips, 551.95 points; the page headers end at 11039 - 5506 = 5533,
  // the column captions (520) taking the last of them, so the first header is cut to
  // 5533 - 567 - 520 = 4446 twips: the address to the lines that fit there, the supplier's state
  // and GSTIN under it. The body keeps 5506 twips: 21 lines of 260 (5460) on page 1; page 2 the
  // other 9 and their Total (2340 + 380 = 2720), where the tax per account (1200) and the closing
  // (1850) kept with it do not fit (2720 + 3050 > 5506): they go on page 3 together, without the
  // column captions.
  const size_t addresses[] = {2600, 2000};
  const size_t lines[] = {21, 9, 0};
  for (size_t characters : addresses) {
    SCOPED_TRACE(std::to_string(characters) + " characters");
    address(characters);
    ASSERT_EQ(run("PURCHASE", "P-160", "PDF"), 0) << trace();
    EXPECT_NE(trace().find("Report pages: page header PH is cut to the 4446 twips it may take, the body keeping "
                           "half the page; cut: PartyAddress."),
              std::string::npos)
        << trace();
    const std::vector<std::string> p = pages("PUR_P_160.pdf");
    ASSERT_EQ(p.size(), 3u) << pdf("PUR_P_160.pdf");
    for (size_t i = 0; i < p.size(); ++i) {
      SCOPED_TRACE("page " + std::to_string(i + 1));
      EXPECT_TRUE(InOrder(p[i], {"PURCHASE", "Entry No: P-160", "Cipla Ltd", "PLOT 9", "State: Maharashtra",
                                 "GSTIN: 27AAACC1234D1Z5", "Page " + std::to_string(i + 1) + " of 3"}));
      EXPECT_EQ(Count(p[i], "Paracetamol 500mg Tab"), lines[i]);
    }
    EXPECT_TRUE(InOrder(p[1], {"Taxable", "Paracetamol 500mg Tab", "Total", "300", "6000.00", "360.00", "360.00",
                               "6720.00"}));
    EXPECT_TRUE(InOrder(p[2], {"Tax per account", "CGST Account", "6000.00", "360.00", "SGST Account", "6000.00",
                               "360.00", "Total", "720.00", "Bill amount", "6720.00", "Authorised Signatory"}));
    EXPECT_EQ(Count(pdf("PUR_P_160.pdf"), "Bill amount"), 1u);
    // Nothing lies over the page footer (from 551.95 points) but the footer itself, nor below
    // the bottom margin (578.95); the footer's texts begin a line down it (563.95).
    const std::vector<std::vector<Word>> words = PageWords(home.file("PUR_P_160.pdf"));
    ASSERT_EQ(words.size(), 3u);
    for (size_t i = 0; i < words.size(); ++i) {
      std::string footer;
      for (const Word& w : words[i]) {
        EXPECT_LE(w.bottom, 578.95) << w.text;
        if (w.top > 551.9) {
          EXPECT_GE(w.top, 563.9) << w.text;
          footer += (footer.empty() ? "" : " ") + w.text;
        }
      }
      EXPECT_EQ(footer, "Page " + std::to_string(i + 1) + " of 3 Purchase P-160 - computer generated document");
    }
  }
}

}  // namespace page_room_jobs_test
}  // namespace qz::test
