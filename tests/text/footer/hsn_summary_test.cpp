#include "text/footer/hsn_summary.h"

#include <gtest/gtest.h>

#include "footer_fixture.h"

namespace qz::text::testing {
namespace hsn_summary_test {


const std::string kRule = kPlain + std::string(80, '-') + kPlain;

class HsnSummary : public FooterFixture {
 protected:
  HsnSummary() {
    Product(1, "PARACETAMOL 500", "3004");
    Product(2, "AMOXICILLIN 250", "3004");
    Product(3, "ZINC SYRUP", "2106");
    Product(4, "ORS SACHET", "30049099");
  }
  void Product(int pno1, const std::string& name, const std::string& hsn) {
    Insert("product", {{"pno1", Value(pno1)}, {"pname", Value(name)}, {"prodpack", Value(hsn)}});
  }
  // A line of the document and, unless no slots are given, its tax line.
  void Line(const std::string& table, const std::string& invno, int pos, int pno1, double qty,
            double taxable, const std::string& sgst, const std::string& igst,
            const std::string& cgst, bool withTaxLine = true) {
    Insert(table, {{"invno", Value(invno)}, {table == "saledetail" ? "recpos" : "RecPos", Value(pos)},
                   {"pno1", Value(pno1)}, {"batchno", Value("B" + std::to_string(pos))},
                   {"quantity", Value(qty)}, {"freequantity", Value(1.0)}});
    if (!withTaxLine) return;
    Insert("temp4", {{"invno", Value(invno)}, {"double3", Value(pos)}, {"double2", Value(pno1)},
                     {"string4", Value("B" + std::to_string(pos))}, {"double1", Value(taxable)},
                     {"string1", Value(sgst)}, {"string2", Value(igst)}, {"string3", Value(cgst)}});
  }
  std::string Header(const std::string& taxable = "TAXABLE AMT") {
    return kRule + "\r\n " + kPlain + "HSN" + Blanks(4) + "  QTY " + R(taxable, 11) + " RATE " +
           R("CGST", 10) + " " + R("SGST", 10) + " " + R("IGST", 10) + " " + R("TOTAL TAX", 10) +
           kPlain + "\r\n" + kRule;
  }
  // A pair line: HSN (4 columns), quantity, taxable, rate, CGST, SGST, IGST, total.
  static std::string PairLine(const std::string& hsn, const std::string& qty,
                              const std::string& taxable, const std::string& rate,
                              const std::string& cgst, const std::string& sgst,
                              const std::string& igst, const std::string& total) {
    return "\r\n " + kPlain + hsn + Blanks(7 - hsn.size()) + R(qty, 5) + " " +
           R(" " + taxable, 11) + R(rate, 5) + " " + R(" " + cgst, 10) + " " +
           R(" " + sgst, 10) + " " + R(" " + igst, 10) + " " + R(" " + total, 10) + kPlain;
  }
};

TEST_F(HsnSummary, OneLinePerHsnAndRate) {
  Sale({{"total", Value(2100.0)}});
  // In line order 3004 at 6 %, 2106 at 9 %, 3004 at 9 %, 3004 at 6 % again.
  Line("saledetail", "S1", 1, 1, 10, 1000, "1000.00|QUZ|60.00|QUZ|6", "",
       "1000.00|QUZ|60.00|QUZ|6");
  Line("saledetail", "S1", 2, 3, 5, 500, "500.00|QUZ|45.00|QUZ|9", "", "500.00|QUZ|45.00|QUZ|9");
  Line("saledetail", "S1", 3, 2, 4, 400, "400.00|QUZ|36.00|QUZ|9", "", "400.00|QUZ|36.00|QUZ|9");
  Line("saledetail", "S1", 4, 1, 2, 200, "200.00|QUZ|12.00|QUZ|6", "", "200.00|QUZ|12.00|QUZ|6");
  // A line of another sale never counts.
  Line("saledetail", "S2", 1, 1, 99, 9900, "9900.00|QUZ|594.00|QUZ|6", "",
       "9900.00|QUZ|594.00|QUZ|6");
  // Rule, captions, rule and three pairs; the header's own line counts in the template line.
  EXPECT_EQ(Print("~HSNSUMMARY,1,0,0~~\r\n"), 1 + 6 - 1);
  EXPECT_TRUE(test::MatchesGolden("text_footer/hsn_summary_pairs.golden", Printed()));
  // 2106 at 9 %: 5, 500, 45 + 45; 3004 at 6 %: 10 + 2, 1000 + 200, 60 + 12 each;
  // 3004 at 9 %: 4, 400, 36 each.
  EXPECT_EQ(test::Visible(Printed()),
            test::Visible(Header() +
                          PairLine("2106", "5", "500.00", "9", "45.00", "45.00", "0.00", "90.00") +
                          PairLine("3004", "12", "1200.00", "6", "72.00", "72.00", "0.00",
                                   "144.00") +
                          PairLine("3004", "4", "400.00", "9", "36.00", "36.00", "0.00", "72.00")));
}

TEST_F(HsnSummary, DocumentWithoutLines) {
  Sale({{"total", Value(0.0)}});
  FooterContext& fc = Context();
  EXPECT_EQ(PrintHsnSummary(fc), 4);
  EXPECT_EQ(test::Visible(Printed()),
            test::Visible(Header() + PairLine("", "0", "0.00", "0", "0.00", "0.00", "0.00",
                                              "0.00")));
}

TEST_F(HsnSummary, RatesFromTheSlots) {
  Sale({{"total", Value(1500.0)}});
  Line("saledetail", "S1", 1, 3, 1, 1000, "", "1000.00|QUZ|180.00|QUZ|18", "");
  Line("saledetail", "S1", 2, 1, 2, 500, "500.00|QUZ|45.00|QUZ|9", "", "500.00|QUZ|45.00|QUZ|9");
  // A line without its tax line: rate 0, no tax, no taxable amount, a pair of its own.
  Line("saledetail", "S1", 3, 1, 3, 0, "", "", "", false);
  FooterContext& fc = Context();
  EXPECT_EQ(PrintHsnSummary(fc), 3 + 3);
  EXPECT_EQ(test::Visible(Printed()),
            test::Visible(Header() +
                          PairLine("2106", "1", "1000.00", "18", "0.00", "0.00", "180.00",
                                   "180.00") +
                          PairLine("3004", "2", "500.00", "9", "45.00", "45.00", "0.00", "90.00") +
                          PairLine("3004", "3", "0.00", "0", "0.00", "0.00", "0.00", "0.00")));
}

TEST_F(HsnSummary, CaptionsAndHsnWidth) {
  Sale({{"total", Value(100.0)}});
  Line("saledetail", "S1", 1, 4, 1, 100, "100.00|QUZ|2.50|QUZ|2.5", "",
       "100.00|QUZ|2.50|QUZ|2.5");
  // A caption is cut to its field; a caption column counts only with its flag set.
  Layout2({{"TAXABLE_AMT", Yes()},
           {"TAXABLE_AMT_PRINTNAME", Value("TAXABLE VALUE IN RUPEES")},
           {"CGST_TAX", No()},
           {"CGST_TAX_PRINTNAME", Value("CENTRAL")},
           {"PRODUCT_HSN_PRINTSIZE", Value(8)}});
  FooterContext& fc = Context();
  PrintHsnSummary(fc);
  // Eight HSN characters reach column 12: the rest of the line moves to the next line.
  EXPECT_EQ(test::Visible(Printed()),
            test::Visible(Header("TAXABLE VAL") + "\r\n " + kPlain + "30049099\r\n" + Blanks(11) +
                          R("1", 5) + " " + R(" 100.00", 11) + R("2.5", 5) + " " +
                          R(" 2.50", 10) + " " + R(" 2.50", 10) + " " + R(" 0.00", 10) + " " +
                          R(" 5.00", 10) + kPlain));
}

TEST_F(HsnSummary, LinesOfTheDocumentsOwnKind) {
  Insert("transferout", {{"invno", Value("T1")}, {"total", Value(300.0)}});
  // A sale with the same number must not be read for the transfer-out.
  Line("saledetail", "T1", 1, 3, 50, 5000, "5000.00|QUZ|450.00|QUZ|9", "",
       "5000.00|QUZ|450.00|QUZ|9");
  Line("transferoutdetail", "T1", 1, 1, 3, 300, "300.00|QUZ|18.00|QUZ|6", "",
       "300.00|QUZ|18.00|QUZ|6");
  OpenDocument("transferout", Value("T1"));
  call.documentType = "TRANSFEROUT";
  Db().execute("delete from temp4 where double2 = 3");
  FooterContext& fc = Context();
  EXPECT_EQ(PrintHsnSummary(fc), 4);
  EXPECT_EQ(test::Visible(Printed()),
            test::Visible(Header() +
                          PairLine("3004", "3", "300.00", "6", "18.00", "18.00", "0.00", "36.00")));
}

}  // namespace hsn_summary_test
}  // namespace qz::text::testing
