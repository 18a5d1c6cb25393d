/*
 * Checks the godown quantity block reached through the SALEPRINTGODOWNQTY item. For each product
 * it sums quantity and free quantity over the open sale's lines in known, non-shop godowns, across
 * godowns. It then turns the sum into whole cases using the product's noofcase and the unit's
 * subhead3, and prints one line per product. The fixture seeds three godowns, two units and four
 * products, one without a case size and one whose name holds ESC @. Line() writes a saledetail row
 * for any invoice number, so rows of other sales can be shown to be ignored.
 */
#include "text/footer/godown_block.h"

#include <gtest/gtest.h>

#include "footer_fixture.h"

namespace qz::text::testing {
namespace godown_block_test {


// COUNTER is the only shop. Unit 1 names its case CASE and unit 2 names it BOX; the products' case
// sizes are 12, 0, 10 and 6.
class GodownBlock : public FooterFixture {
 protected:
  GodownBlock() {
    Insert("godown", {{"godownname", Value("MAIN STORE")}, {"shop", No()}});
    Insert("godown", {{"godownname", Value("COUNTER")}, {"shop", Yes()}});
    Insert("godown", {{"godownname", Value("BACK STORE")}, {"shop", No()}});
    Insert("unit", {{"unitno", Value(1)}, {"subhead1", Value("STRIP")}, {"subhead3", Value("CASE")}});
    Insert("unit", {{"unitno", Value(2)}, {"subhead1", Value("BOTTLE")}, {"subhead3", Value("BOX")}});
    Product(1, "PARACETAMOL 500", 12, 1);
    Product(2, "ZINC SYRUP", Value(0.0), 2);
    Product(3, "AMOXICILLIN 250", 10, 1);
    Product(4, "ORS\x1B@SACHET", 6, 2);
  }
  // perCase is a Value so that a zero case size can be stored; such a product prints its units as
  // they are.
  void Product(int pno1, const std::string& name, Value perCase, int unit) {
    Insert("product", {{"pno1", Value(pno1)}, {"pname", Value(name)}, {"noofcase", perCase},
                       {"unit", Value(unit)}});
  }
  void Line(const std::string& invno, int pos, int pno1, double qty, double free,
            const std::string& godown) {
    Insert("saledetail", {{"invno", Value(invno)}, {"recpos", Value(pos)}, {"pno1", Value(pno1)},
                          {"quantity", Value(qty)}, {"freequantity", Value(free)},
                          {"godownname", Value(godown)}});
  }
};

TEST_F(GodownBlock, StoreGodownProductsInWholeCases) {
  Sale({{"total", Value(1000.0)}});
  Line("S1", 1, 1, 25, 5, "MAIN STORE");
  Line("S1", 2, 1, 10, 0, "BACK STORE");  // 40 units of 12: 3 cases, 4 loose units left out
  Line("S1", 3, 2, 7, 1, "MAIN STORE");   // no case size: 8 units as they are
  Line("S1", 4, 3, 9, 0, "COUNTER");      // a shop
  Line("S1", 5, 3, 4, 0, "UNKNOWN");      // a godown the table lacks
  Line("S2", 1, 3, 50, 0, "MAIN STORE");  // another sale's line
  // Name in 40 x 70 / 100 = 28 columns, quantity in 40 x 30 / 100 = 12.
  EXPECT_EQ(Print("~SALEPRINTGODOWNQTY,5,NL,40~~\r\n"), 2);
  // COL 5 gives four blanks; names are padded to 28 columns and quantities to 12, and every
  // product line ends in CR LF, including the last.
  EXPECT_EQ(test::Visible(Printed()),
            test::Visible(Blanks(4) + NL("PARACETAMOL 500" + Blanks(13)) + NL("3 CASE" + Blanks(6)) +
                          "\r\n" + Blanks(4) + NL("ZINC SYRUP" + Blanks(18)) +
                          NL("8" + Blanks(11)) + "\r\n"));
}

TEST_F(GodownBlock, Cases) {
  struct Case {
    const char* name;
    std::vector<std::tuple<int, double, double, std::string>> lines;  // pno1, qty, free, godown
    std::string item;
    std::string printed;
  };
  const Case cases[] = {
      {"25 and 5 free at 12 a case: 2 CASE", {{1, 25, 5, "MAIN STORE"}},
       "SALEPRINTGODOWNQTY,1,VBCR,40", "PARACETAMOL 5002 CASE\r\n"},
      {"WIDTH 25: name in 17, quantity in 7", {{1, 25, 5, "MAIN STORE"}},
       "SALEPRINTGODOWNQTY,1,NL,25",
       NL("PARACETAMOL 500  ") + NL("2 CASE ") + "\r\n"},
      {"only shop lines: nothing", {{1, 25, 5, "COUNTER"}}, "SALEPRINTGODOWNQTY,1,VBCR,40", ""},
      {"COL 0 is column 1", {{3, 20, 0, "MAIN STORE"}}, "SALEPRINTGODOWNQTY,0,VBCR,40",
       "AMOXICILLIN 2502 CASE\r\n"},
      {"a Null free quantity counts as 0", {{3, 30, -1, "BACK STORE"}},
       "SALEPRINTGODOWNQTY,1,VBCR,40", "AMOXICILLIN 2503 CASE\r\n"},
      {"a name holding ESC @ prints a blank for the ESC and, as stored, finds its case size",
       {{4, 12, 0, "MAIN STORE"}}, "SALEPRINTGODOWNQTY,1,VBCR,40", "ORS @SACHET2 BOX\r\n"},
  };
  for (const Case& c : cases) {
    Db().execute("delete from saledetail");
    int pos = 0;
    for (const auto& [pno1, qty, free, godown] : c.lines) {
      Line("S1", ++pos, pno1, qty, free, godown);
      // A negative free quantity marks the case whose line must hold Null; each case has a single
      // line, so updating every row is enough.
      if (free < 0) Db().execute("update saledetail set freequantity = null");
    }
    // Deleting the sale first leaves a single S1 row when Sale inserts it again.
    Db().execute("delete from sale");
    Sale({{"total", Value(1.0)}});
    // TEXT with WIDTH 0 prints nothing, as the empty output of the shop case shows; the block
    // follows it as the line's second item.
    Print("TEXT,1,VBCR,0~" + c.item + "~~\r\n");
    EXPECT_EQ(test::Visible(Printed()), test::Visible(c.printed)) << c.name;
  }
}

}  // namespace godown_block_test
}  // namespace qz::text::testing
