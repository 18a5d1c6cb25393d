// The printer's own cells of a sale line, name wrapping and group headings, each read off one
// printed grid line of a layout that switches on only the cells under test (no header, band,
// footer or totals; no page length).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sale_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {
namespace sale_line_cells_test {

using namespace std::string_literals;

// Every cell the default layout switches on, switched off, and no page furniture.
const Columns kBare = {
    {"companyhead", No()},      {"pheadertype", Value(0)},  {"footerline", Value("")},
    {"footersize", Value(0)},   {"pagelength", Value(0)},   {"nettotal", No()},
    {"totalqty", No()},         {"totalfree", No()},        {"noofitemprint", Value::null()},
    {"sno", No()},              {"product", No()},          {"pack", No()},
    {"batch", No()},            {"expdate", No()},          {"qty", No()},
    {"discountrate", No()},     {"taxrate", No()},          {"netsaleamount", No()},
    {"amountrate", No()},
};

Columns Bare(const Columns& extra) {
  Columns c = kBare;
  c.insert(c.end(), extra.begin(), extra.end());
  return c;
}

class SaleLineCells : public SaleDocuments, public ::testing::Test {
 protected:
  // A sale of the given lines (saledetail columns as given; invno and positions added).
  void Sale(const std::string& number, const std::vector<Columns>& lines,
            const char* date = "2027-01-10", int pcode = 101) {
    int pos = 0;
    for (Columns c : lines) {
      ++pos;
      c.push_back({"invno", Value(number)});
      c.push_back({"recpos", Value(pos)});
      c.push_back({"productPos", Value(pos)});
      Insert("saledetail", c);
    }
    Sql("insert into sale (invno,pcode,invdate,noitem) values ('" + number + "'," +
        std::to_string(pcode) + ",'" + date + "'," + std::to_string(lines.size()) + ")");
  }
  // The printed grid lines of the job: the text between the body print mode and the codes that
  // close a product, one entry per product line (its wrapped lines joined by "|").
  std::vector<std::string> GridLines(const std::string& numbers, const Columns& layout,
                                     const Columns& second = {}) {
    Sql("delete from distributionparameter; delete from distributionpara;");
    Layout("L", kSaleTables, Bare(layout), second);
    std::string out = Print(numbers, "L", 1, kSaleTables).output;
    std::vector<std::string> lines;
    const std::string mode = "\x1B!\x00"s, end = "\x1B!\x00\x1B-0"s;
    size_t at = 0;
    while (true) {
      size_t start = out.find(mode, at);
      if (start == std::string::npos) break;
      size_t stop = out.find(end, start + mode.size());
      if (stop == std::string::npos) break;
      std::string line = out.substr(start + mode.size(), stop - start - mode.size());
      at = stop + end.size();
      if (out.compare(at, 2, "\x12\x12") == 0) continue;  // the totals row
      lines.push_back(Replace(Replace(line, "\r\n"s + mode, "|"), "\r\n", "|"));
    }
    return lines;
  }
  std::string OneLine(const Columns& line, const Columns& layout) {
    Sale("S1", {line});
    std::vector<std::string> lines = GridLines("S1", layout);
    return lines.empty() ? "<no line>" : lines[0];
  }
};

Columns Product(int pno1, const char* batch = "PCM2611") {
  return {{"pno1", Value(pno1)}, {"batchno", Value(batch)}, {"quantity", Value(1)},
          {"rate", Value(1)}, {"taxper", Value("GST 12%")}};
}
// The columns with `more` replacing or adding.
Columns With(Columns c, const Columns& more) {
  for (const auto& kv : more) {
    auto it = std::find_if(c.begin(), c.end(), [&](const auto& o) { return o.first == kv.first; });
    if (it != c.end())
      it->second = kv.second;
    else
      c.push_back(kv);
  }
  return c;
}

TEST_F(SaleLineCells, ProductCellWidthsAndTheSeveralMrpsMarker) {
  Insert("product", {{"pno1", Value(11)}, {"pname", Value("AMOXICILLIN")}, {"unit", Value(2)}});
  Insert("product", {{"pno1", Value(12)}, {"pname", Value("ZINC")}, {"unit", Value(1)}});
  // AMOXICILLIN is in stock at two MRPs; ZINC at two, one of them with nothing left.
  Sql("insert into stock (pno1,batchno,mrp,quantity) values (11,'A1',10,5),(11,'A2',12,3),"
      "(12,'Z1',4,0),(12,'Z2',5,9)");
  struct Case {
    int pno1;
    int64_t width;
    bool multimrp;
    std::string cell;
  };
  const Case cases[] = {
      {11, 10, false, " AMOXICILL "},  // the blank marker is not counted by the padding
      {11, 10, true, "#AMOXICILL"},
      {12, 10, false, " ZINC      "},
      {12, 10, true, " ZINC      "},  // one MRP with stock left
      {11, 0, false, ""},
      {11, 1, false, "  "},
      {11, 1, true, "#"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pno1) + " width " + std::to_string(c.width));
    std::string number = "C" + std::to_string(++n);
    Sale(number, {Product(c.pno1, "A1")});
    std::vector<std::string> lines = GridLines(
        number, {{"product", Yes()}, {"productcol", Value(4)},
                 {"productprintsize", Value(c.width)}, {"multimrp", Value(c.multimrp)}});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.cell);
  }
}

TEST_F(SaleLineCells, PackTextsFromPacksAndTheUnitsFirstSubhead) {
  Insert("unit", {{"unitno", Value(7)}, {"subhead1", Value("STRIP")}});
  Insert("unit", {{"unitno", Value(8)}, {"subhead1", Value("ML")}});
  struct Case {
    double pack1, pack2;
    int unit;
    std::string text;
  };
  const Case cases[] = {
      {0, 0, 7, "STRIP"},  {1, 15, 8, "1x15ML"},  {10, 10, 1, "10x10TAB"},
      {10, 0, 1, "10TABLE"}, {0, 2, 1, "2TABLE"},  {0.5, 0, 8, ".5ML"},
  };
  int n = 0;
  for (const Case& c : cases) {
    int pno1 = 20 + ++n;
    Insert("product", {{"pno1", Value(pno1)}, {"pname", Value("P")}, {"unit", Value(c.unit)},
                       {"pack1", Value(c.pack1)}, {"pack2", Value(c.pack2)}});
    Sale("K" + std::to_string(n), {Product(pno1)});
    std::vector<std::string> lines =
        GridLines("K" + std::to_string(n),
                  {{"pack", Yes()}, {"packcol", Value(4)}, {"packprintsize", Value(10)}});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.text + std::string(10 - c.text.size(), ' ')) << c.text;
  }
}

TEST_F(SaleLineCells, SerialSchemeBatchAndDates) {
  Sale("S1", {With(Product(1), {{"scheme", Value("10+1 ")}, {"expdate", Value::null()},
                                {"batchtoprint", Value("LOT-7")}}),
              With(Product(2, "AMX2603"), {{"scheme", Value("")}})});
  Sale("S2", {Product(3, "CSY2605")}, "2027-01-11");
  Sql("update saledetail set expdate='2026-03-31' where invno='S1' and recpos=1");
  std::vector<std::string> lines = GridLines(
      "S1,S2", {{"sno", Yes()}, {"snocol", Value(4)}, {"leakage", Yes()},
                {"leakagecol", Value(8)}, {"batch", Yes()}, {"batchcol", Value(16)},
                {"batchprintsize", Value(8)}, {"expdate", Yes()}, {"expdatecol", Value(26)},
                {"expdateformat", Value("dd-mmm-yyyy")}, {"mfgdate", Yes()},
                {"mfgdatecol", Value(40)}});
  ASSERT_EQ(lines.size(), 3u);
  // The line's own expiry first; the stock's expiry and manufacturing date of its batch else.
  // Multidiscount 0: the line's batchtoprint when it has one. A scheme that is empty or Null is
  // one blank.
  const std::string blank10(10, ' ');
  EXPECT_EQ(lines[0], "1.  [10+1]  LOT-7     31-Mar-2026   01-Jan-2026");
  EXPECT_EQ(lines[1], "2." + blank10 + "AMX2603   29-Feb-2028   01-Mar-2026");
  EXPECT_EQ(lines[2], "1." + blank10 + "CSY2605   30-Apr-2028   01-May-2026");  // S2 anew
}

TEST_F(SaleLineCells, DiscountRateForms) {
  struct Case {
    const char* name;
    Columns layout;
    Columns line;
    std::string cell;
  };
  const Case cases[] = {
      {"percent", {}, {{"discountper", Value(5)}}, "  5.00"},
      {"signed percent", {{"disalprint", Yes()}}, {{"discountper", Value(5)}}, " -5.00"},
      {"signed surcharge", {{"disalprint", Yes()}}, {{"discountper", Value(-2.5)}}, " +2.50"},
      {"no discount", {}, {{"discountper", Value(0)}}, "  0.00"},
      {"no discount text", {{"netdiscvalue", Value("NET")}}, {{"discountper", Value(0)}},
       "   NET"},
      {"flat product, plain form",
       {{"flatrate", Yes()}, {"netdiscvalue", Value("NET")}, {"flatrateprint", Value("FLAT")}},
       {{"discountper", Value(0)}, {"flatrate", Value(0)}},
       "   NET"},
      {"flat product, signed form",
       {{"flatrate", Yes()}, {"disalprint", Yes()}, {"flatrateprint", Value("FLAT")}},
       {{"discountper", Value(0)}, {"flatrate", Value(0)}},
       "  FLAT"},
      {"flat-rate line", {{"flatrate", Yes()}, {"flatrateprint", Value("FLAT")}},
       {{"discountper", Value(0)}, {"flatrate", Value(1)}},
       "  FLAT"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The product of the flat cases is a flat-rate product.
    std::string number = "D" + std::to_string(++n);
    Sale(number, {With(Product(5 + n), c.line)});
    Insert("product", {{"pno1", Value(5 + n)}, {"pname", Value("P")}, {"flat", Yes()}});
    Columns layout = {{"discountrate", Yes()}, {"discountratecol", Value(4)}};
    layout.insert(layout.end(), c.layout.begin(), c.layout.end());
    std::vector<std::string> lines = GridLines(number, layout);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.cell);
  }
}

TEST_F(SaleLineCells, TwoDiscountCellsOfMultipleDiscounts) {
  Sql("update parameter set Multidiscount=2");
  // 123.456 is 123.46 in the mask: six characters do not fit the field of five, so the field is
  // all "#" rather than the cut "123.4".
  std::string line = OneLine(
      With(Product(1), {{"discount1", Value(7.5)}, {"discount2", Value(123.456)}}),
      {{"discountrate", Yes()}, {"discountratecol", Value(4)}, {"tradediscount", Yes()},
       {"tradediscountcol", Value(10)}});
  EXPECT_EQ(line, " 7.50 #####");
}

TEST_F(SaleLineCells, WrappedPrintNameOverSeveralLines) {
  Sql("update parameter set productprintname=-1");
  Sale("S1", {With(Product(1), {{"productprintname", Value("PARACETAMOL\r\n500 MG")}}),
              With(Product(2), {{"productprintname", Value("")}})});
  Sale("S2", {With(Product(3), {{"productprintname", Value("SYRUP\r\n")}})}, "2027-01-11");
  Sql("update product set ProductPrintName='AMOXY' || char(13,10) || 'CAPS' where pno1=2");
  std::vector<std::string> lines = GridLines(
      "S1,S2",
      {{"product", Yes()}, {"productcol", Value(4)}, {"productprintsize", Value(12)},
       {"sno", Yes()}, {"snocol", Value(18)}, {"multimrp", Yes()}},
      {{"ProductMultiLine", Yes()}});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "PARACETAMOL   1.|500 MG      ");
  EXPECT_EQ(lines[1], "AMOXY         2.|CAPS        ");  // the product's own print name
  EXPECT_EQ(lines[2], "SYRUP         1.|            ");  // a closing line end: a blank piece
}

TEST_F(SaleLineCells, GroupHeadingsPerDocumentAndCopy) {
  Insert("product", {{"pno1", Value(31)}, {"pname", Value("A")}, {"company", Value::null()}});
  Insert("product", {{"pno1", Value(32)}, {"pname", Value("B")}, {"company", Value(301)}});
  Insert("product", {{"pno1", Value(33)}, {"pname", Value("C")}, {"company", Value(302)}});
  Sale("S1", {Product(31), Product(32), Product(33)});
  Layout("L", kSaleTables,
         Bare({{"ProductOrder", Value(7)}, {"product", Yes()}, {"productcol", Value(4)},
               {"productprintsize", Value(2)}}));
  std::string out = Print("S1", "L", 2, kSaleTables).output;
  // Order 7 sorts by maker, the missing one first (A, then C of Alkem Labs, then B of Cipla
  // Ltd). The missing maker heads nothing, nor does the row after it; the third row's maker
  // differs from the second's. Each copy starts its headings afresh.
  const std::string heading = "    \x1B!\x08" "Cipla Ltd" "\x1B!\x00"s;
  size_t first = out.find(heading);
  ASSERT_NE(first, std::string::npos) << test::Visible(out);
  EXPECT_NE(out.find(heading, first + 1), std::string::npos) << test::Visible(out);
  EXPECT_EQ(out.find("Alkem Labs"), std::string::npos) << test::Visible(out);
}

TEST_F(SaleLineCells, SecondPartCells) {
  struct Case {
    const char* name;
    Columns layout2;  // distributionpara columns
    Columns layout;
    Columns line;
    std::string cell;
  };
  const Case cases[] = {
      {"net amount by style 5", {{"NetAmountStyle", Value(5)}},
       {{"netsaleamount", Yes()}, {"netsaleamountcol", Value(4)}},
       {{"amount", Value(100)}, {"tax", Value(12)}, {"discount", Value(5)},
        {"netamount", Value(999)}},
       "   107.00"},
      {"net amount too wide", {},
       {{"netsaleamount", Yes()}, {"netsaleamountcol", Value(4)}},
       {{"netamount", Value(1234567.5)}},
       "#########"},
      {"amount and tax amount", {},
       {{"amountrate", Yes()}, {"amountratecol", Value(4)}, {"taxamount", Yes()},
        {"taxamountcol", Value(14)}},
       {{"amount", Value(250)}, {"tax", Value(30)}},
       "   250.00   30.00"},
      {"tax print name, right in 6",
       {},
       {{"taxrate", Yes()}, {"taxratecol", Value(4)}, {"taxprintsize", Value(6)},
        {"taxalign", Value("R")}},
       {{"taxper", Value("GST 5%")}},
       "  G 5%"},
      {"product code by style 3", {{"productcodeStyle", Value(3)}},
       {{"productcode", Yes()}, {"ProductCodecol", Value(4)}, {"ProductCodeprintsize", Value(5)},
        {"ProductCodealign", Value("L")}},
       {},
       "     "},
      {"product code by style 2", {{"productcodeStyle", Value(2)}},
       {{"productcode", Yes()}, {"ProductCodecol", Value(4)}, {"ProductCodeprintsize", Value(5)},
        {"ProductCodealign", Value("L")}},
       {},
       "P1   "},
      {"pack invoice", {}, {{"packinv", Yes()}, {"packinvcol", Value(4)}},
       {{"packno", Value("  PK-9 ")}}, "PK-9"},
  };
  Insert("taxplan", {{"taxname", Value("GST 5%")}, {"orderby", Value(1)}, {"percent", Value(5)},
                     {"printname", Value("  G 5% ")}});
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string number = "N" + std::to_string(++n);
    Sale(number, {With(Product(1), c.line)});
    std::vector<std::string> lines = GridLines(number, c.layout, c.layout2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.cell);
  }
}

}  // namespace sale_line_cells_test
}  // namespace qz::text::testing
