// A sale invoice's footer through the system's keyword catalogue: tax lines with the running
// subtotal, an other adjustment, the HSN summary, the amount in words, padded to the footer size.
#include <gtest/gtest.h>

#include "footer_fixture.h"
#include "text/keywords/resolver.h"
#include "text/totals/keyword_figures.h"

namespace qz::text::testing {
namespace invoice_footer_test {

class InvoiceFooter : public FooterFixture {
 protected:
  InvoiceFooter() {
    KeywordServices services;
    services.figures = std::make_shared<TotalsKeywordFigures>();
    catalogueResolver = std::make_shared<TemplateKeywordResolver>(services);
    Insert("party", {{"pcode", Value(11)}, {"pname", Value("RAMESH MEDICAL STORES")}});
    Insert("party", {{"pcode", Value(501)}, {"pname", Value("CGST OUTPUT")}});
    Insert("party", {{"pcode", Value(502)}, {"pname", Value("SGST OUTPUT")}});
    Insert("party", {{"pcode", Value(701)}, {"pname", Value("FREIGHT")}});
    Insert("product", {{"pno1", Value(1)}, {"pname", Value("PARACETAMOL 500")},
                       {"prodpack", Value("3004")}});
    Insert("product", {{"pno1", Value(2)}, {"pname", Value("ZINC SYRUP")},
                       {"prodpack", Value("2106")}});
    // Goods 600 + 400 = 1000, CGST and SGST 9 % each (90 + 90), freight 20: party amount 1200.
    Sale({{"pcode", Value(11)}, {"invdate", Value("2024-04-05")}, {"total", Value(1000.0)},
          {"gross", Value(1200.0)}, {"otheradj", Value(20.0)}});
    Line(1, 1, 10, 60, "600.00|QUZ|54.00|QUZ|9");
    Line(2, 2, 4, 100, "400.00|QUZ|36.00|QUZ|9");
    Insert("footerdetail", {{"mno", Value("S1")}, {"type", Value("SALE")}, {"pcode", Value(701)},
                            {"onamount", Value(0.0)}, {"onamountper", Value(0.0)},
                            {"dramount", Value(0.0)}, {"cramount", Value(20.0)}});
    TaxAccounts({"501", "502"}, {1000, 1000}, {90, 90});
  }
  void Line(int pos, int pno1, double qty, double rate, const std::string& slot) {
    const double amount = qty * rate;
    Insert("saledetail", {{"invno", Value("S1")}, {"recpos", Value(pos)}, {"pno1", Value(pno1)},
                          {"batchno", Value("B1")}, {"quantity", Value(qty)},
                          {"freequantity", Value(0.0)}, {"rate", Value(rate)},
                          {"mrp", Value(rate * 1.25)}, {"amount", Value(amount)},
                          {"taxper", Value("GST 18%")}});
    Insert("temp4", {{"invno", Value("S1")}, {"double3", Value(pos)}, {"double2", Value(pno1)},
                     {"string4", Value("B1")}, {"double1", Value(amount)},
                     {"string1", Value(slot)}, {"string3", Value(slot)}, {"string2", Value("")}});
  }
};

TEST_F(InvoiceFooter, SaleFooterThroughTheCatalogue) {
  const std::string tmpl =
      "~DASH,1,NL,80~~\r\n"
      "~TAXDETAILHEADWITHON&TOT,1,NL,30~~\r\n"
      "~SALEOTHERADJACCOUNT,1,NL,20~SALEOTHERADJAMOUNT,40,NR,12~~\r\n"
      "~HSNSUMMARY,1,0,0~~\r\n"
      "~Net Amount,1,BL,20~SALE->GROSS,60,NR,12~~\r\n"
      "~RSINWORDS(!SALE:GROSS!),1,NL,80~~\r\n";
  // On paper: the rule, 6 tax lines (two accounts, each with its rule and subtotal), the
  // freight with its rule and subtotal, 5 HSN lines, the net amount and the words: 17 lines,
  // padded to 20.
  EXPECT_EQ(Print(tmpl, {{"footersize", Value(20)},
                         {"taxtotalcol", Value(60)},
                         {"SubTotalTax", Yes()},
                         {"IntimationType", Value(0)}}),
            20);
  EXPECT_TRUE(test::MatchesGolden("text_footer/sale_invoice_footer.golden", Printed()));
  const std::string& out = Printed();
  for (const char* figure : {"CGST OUTPU On 1000.00", "SGST OUTPU On 1000.00", "     1090.00",
                             "     1180.00", "FREIGHT", "     1200.00", "Net Amount",
                             "Rupees  One Thousand Two Hundred Only."})
    EXPECT_NE(out.find(figure), std::string::npos) << figure;
}

}  // namespace invoice_footer_test
}  // namespace qz::text::testing
