// Every whole-document text golden on paper: its pages are exactly its layout's page length,
// every document and copy begins on line 1 of a page, and the file ends with its last line ended.
// The marks say where the layouts put their lines: the header's first line (the company's name)
// on line 0 of every page that repeats the header, the footer's last line at the foot of the
// page, the page-break frame's heading and the continuation line where the frame and the page's
// close put them. A golden file that no longer exists, or one not listed here, fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "support/fixture.h"
#include "support/paper.h"

namespace qz::text::testing {
namespace paper_goldens_test {

using test::PageMark;
using test::PaperForm;

// The page lengths and marks of the documents' fixtures.
PaperForm SalePages(std::string_view footerLast = "Bill amount") {
  return {.pageLength = 36,
          .marks = {{"SHREE GANESH PHARMA", 0}, {std::string(footerLast), 35}}};
}
const PaperForm kSale = SalePages();
// Layout 1: the frame opens a later page, the heading follows it; where the footer no longer fits
// after the last line, it follows the next page's frame.
const PaperForm kPurchase = {.pageLength = 36,
                             .marks = {{"Cont.. From Pg No.", 2}, {"Cont.. on Pg:", 34}}};
const PaperForm kPurchaseOnePage = {
    .pageLength = 36, .marks = {{"SHREE GANESH PHARMA", 0}, {"Bill amount", 35}}};
const PaperForm kPurchaseLayout0 = {
    .pageLength = 36, .marks = {{"SHREE GANESH PHARMA", 0}, {"Bill amount", 35}}};
const PaperForm kNote = {.pageLength = 36,
                         .marks = {{"SHREE GANESH PHARMA", 0}, {"Note amount", 35}}};
const PaperForm kAccount = {.pageLength = 24, .marks = {{"SHREE GANESH PHARMA", 0}}};
const PaperForm kMovement = {.pageLength = 30, .marks = {{"SHREE GANESH PHARMA", 0}}};

const std::map<std::string, PaperForm>& Goldens() {
  static const std::map<std::string, PaperForm> goldens = {
      // Sale-like documents: the header on every page (mode 0), the footer at each page's foot.
      {"distribution_one_page.golden", kSale},
      {"distribution_two_copies.golden", kSale},
      {"distribution_batch_of_three.golden", kSale},
      {"distribution_without_grid.golden", kSale},
      {"distribution_without_lines.golden", kSale},
      {"transferout_one_page_by_group.golden", kSale},
      {"transferout_two_copies.golden", kSale},
      {"packingslip_one_page.golden", kSale},
      {"packingslip_without_lines.golden", kSale},
      {"sample_one_page.golden", kSale},
      {"sample_batch_of_three.golden", kSale},
      {"quotation_one_page.golden", kSale},
      {"quotation_without_grid.golden", kSale},
      // Mode 6 on pages of 20: the carried total opens a later page, the frame's heading on its
      // line 3, the continuation line two lines above the page's end.
      {"distribution_three_pages_carried_total.golden",
       {.pageLength = 20,
        .marks = {{"Total c/f :", 0},
                  {"Cont.. From Pg No.", 3},
                  {"Total b/f :", 5},
                  {"Cont.. on Pg:", 18},
                  {"Bill amount", 19}},
        .pages = 3}},
      // Purchases, transfer-ins, challans.
      {"purchase_one_page.golden", kPurchaseOnePage},
      {"purchase_two_copies.golden", kPurchaseOnePage},
      {"purchase_batch_of_three.golden", kPurchaseOnePage},
      {"purchase_gst_columns.golden", kPurchaseOnePage},
      {"purchase_fixed_returns.golden", kPurchaseOnePage},
      {"purchase_configured_returns.golden", kPurchaseOnePage},
      {"transferin_one_page.golden", kPurchaseOnePage},
      {"transferin_fixed_returns.golden", kPurchaseOnePage},
      {"challan_one_page.golden", kPurchaseOnePage},
      {"purchase_two_pages_continued.golden", kPurchase},
      {"purchase_last_line_fills_page.golden", kPurchase},
      {"purchase_footer_on_next_page.golden", kPurchase},
      {"purchase_returns_onto_next_page.golden", kPurchase},
      {"purchase_layout0_two_pages.golden", kPurchaseLayout0},
      {"purchase_layout0_last_line_fills_page.golden", kPurchaseLayout0},
      // Credit and debit notes, replace-ins.
      {"creditnote_one_page.golden", kNote},
      {"creditnote_gst_columns.golden", kNote},
      {"creditnote_last_line_fills_page.golden", kNote},
      {"debitnote_one_page.golden", {.pageLength = 36, .marks = {{"SHREE GANESH PHARMA", 0}}}},
      {"replacein_one_page.golden", {.pageLength = 36, .marks = {{"SHREE GANESH PHARMA", 0}}}},
      {"creditnote_two_pages_framed.golden",
       {.pageLength = 36,
        .marks = {{"Cont.. From Pg No.", 2}, {"Cont.. on Pg:", 34}, {"Note amount", 35}},
        .pages = 2}},
      // Receipts, vouchers, journals: pages of 24.
      {"voucher_one_page.golden", kAccount},
      {"journal_one_page.golden", kAccount},
      {"moneyreceipt_bills_settled.golden", kAccount},
      {"moneyreceipt_last_line_fills_page.golden", kAccount},
      {"moneyreceipt_two_pages.golden", kAccount},
      // Orders, replace-outs and stock documents: pages of 30.
      {"order_one_page.golden", kMovement},
      {"orderform_one_page.golden", kMovement},
      {"order_two_copies.golden", kMovement},
      {"order_batch_of_three.golden", kMovement},
      {"order_without_lines.golden", kMovement},
      {"order_last_line_fills_page.golden", kMovement},
      // A later order page opens with two line feeds before its heading.
      {"order_two_pages_carried_total.golden",
       {.pageLength = 30,
        .marks = {{"Total c/f :", 25}, {"Total b/f :", 7}, {"Thank you", 29}},
        .pages = 2}},
      // Page 1 closes with the carried-forward block (rule, total, rule) at its foot, page 2
      // opens with the line feeds and the brought-forward total; the footer that no longer fits
      // under page 2's totals row stands at the foot of page 3.
      {"order_footer_on_continuation_page.golden",
       {.pageLength = 30,
        .marks = {{"SHREE GANESH PHARMA", 0},
                  {"Cont.. on Page  2", 28},
                  {"Contd.. From  1", 3},
                  {"Thank you", 23}},
        .pages = 3}},
      {"replaceout_one_page.golden", kMovement},
      {"replaceout_two_copies.golden", kMovement},
      {"replaceout_batch_of_three.golden", kMovement},
      {"replaceout_without_lines.golden", kMovement},
      {"replaceout_last_line_fills_page.golden", kMovement},
      {"replaceout_two_pages.golden",
       {.pageLength = 30,
        .marks = {{"SHREE GANESH PHARMA", 0}, {"Cont.. on Next Page", 25}, {"Thank you", 29}},
        .pages = 2}},
      // A page that runs on opens with the band.
      {"replaceout_two_pages_running_on.golden",
       {.pageLength = 30,
        .marks = {{"Cont.. on Next Page", 25}, {"SN  PRODUCT", 1, 2}},
        .pages = 2}},
      {"replaceout_bars_rules_and_bills.golden", {.pageLength = 20}},
      {"hold_one_page.golden", kMovement},
      {"transfer_one_page.golden", kMovement},
      {"breakage_two_copies.golden", kMovement},
      {"shortage_batch_of_three.golden", kMovement},
      {"surplus_without_lines.golden", kMovement},
      {"release_two_pages.golden", {.pageLength = 30, .marks = {{"SHREE GANESH PHARMA", 0}}}},
      {"release_last_line_fills_page.golden",
       {.pageLength = 30, .marks = {{"SHREE GANESH PHARMA", 0}}}},
      // The scheme circular ends with a form feed; the passbook continues a book's page: no
      // page rule, the last line ended.
      {"schemecircular_five_schemes.golden", {.pageLength = 0}},
      // Whole sale documents with their returns blocks.
      {"../text_returns/sale_document_fixed_returns.golden", kSale},
      {"../text_returns/sale_document_configured_returns.golden", kSale},
  };
  return goldens;
}

TEST(PaperGoldens, EveryDocumentGoldenIsWholePages) {
  const std::string folder = test::SourcePath("tests/golden/text_documents");
  std::set<std::string> seen;
  for (const auto& [name, form] : Goldens()) {
    SCOPED_TRACE(name);
    const std::string path = folder + "/" + name;
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string bytes = test::FromVisible(test::ReadFile(path));
    EXPECT_TRUE(test::WholePages(bytes, form));
    seen.insert(std::filesystem::path(name).filename().string());
  }
  // Every whole-document golden of the text printers is listed (the passbook continues a
  // book's page and is checked by its own test).
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() != ".golden" || file == "passbook_first_print.golden") continue;
    EXPECT_TRUE(seen.count(file)) << file << " is not listed";
  }
}

}  // namespace paper_goldens_test
}  // namespace qz::text::testing
