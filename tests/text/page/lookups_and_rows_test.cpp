// Product line lookups and the run-wide rows of the text context.
#include <gtest/gtest.h>

#include "base/error.h"
#include "page_fixture.h"
#include "text/page/product_lookups.h"

namespace qz::text::testing {
namespace lookups_and_rows_test {

class Lookups : public PageFixture {
 protected:
  void Purchase(const std::string& sno, double date, Value mfgby, const char* batch = "B1") {
    Insert("purchase", {{"sno", Value(sno)}, {"sdate", Value::date(date)}});
    Insert("purchasedetail",
           {{"sno", Value(sno)}, {"pno1", Value(7)}, {"batchno", Value(batch)}, {"mfgby", mfgby}});
  }
  void TransferIn(const std::string& sno, double date, Value mfgby, const char* batch = "B1") {
    Insert("transferin", {{"sno", Value(sno)}, {"sdate", Value::date(date)}});
    Insert("transferindetail",
           {{"sno", Value(sno)}, {"pno1", Value(7)}, {"batchno", Value(batch)}, {"mfgby", mfgby}});
  }
  db::Recordset Line(Value expdate, const char* batch = "B1") {
    return db::Recordset({"pno1", "batchno", "expdate"}, {{Value(7), Value(batch), expdate}});
  }
};

TEST_F(Lookups, Switches) {
  EXPECT_EQ(IsProductDosStyle(ctx), 0);
  Insert("parameter2", {{"FieldName1", Value("productdosstyle")}, {"FieldValue1", Value(1)}});
  Insert("parameter2", {{"FieldName1", Value("USESIMPLEDISCOUNT")}, {"FieldValue1", Value(2)}});
  EXPECT_EQ(IsProductDosStyle(ctx), 1);
  EXPECT_EQ(IsUseSimpleDiscount(ctx), 0);
  TextContext closed;  // no connection: the switch stays off
  EXPECT_EQ(IsProductDosStyle(closed), 0);
}

TEST_F(Lookups, ManufacturerOfTheLatestDocumentThatNamesOne) {
  EXPECT_TRUE(GetMfgBy(ctx, Value(7), Value("B1")).isEmpty());  // no line for the batch
  Purchase("P1", 45000, Value("Cipla Ltd "));
  Purchase("P2", 45010, Value("  "));  // later, without a manufacturer
  EXPECT_EQ(GetMfgBy(ctx, Value(7), Value("B1")), Value("Cipla Ltd "));
  TransferIn("T1", 45020, Value("Sun Pharma"));
  EXPECT_EQ(GetMfgBy(ctx, Value("7 "), Value("  B1")), Value("Sun Pharma"));
  EXPECT_TRUE(GetMfgBy(ctx, Value("x"), Value("B1")).isEmpty());
}

TEST_F(Lookups, ABatchWithAnApostropheIsFound) {
  TransferIn("T9", 45020, Value("O'Neil Labs"), "B'7");
  EXPECT_EQ(GetMfgBy(ctx, Value(7), Value("B'7")), Value("O'Neil Labs"));
}

TEST_F(Lookups, ExpiryToPrint) {
  const double own = 45500, stock = 45600;
  Insert("stock", {{"pno1", Value(7)}, {"batchno", Value("B1")}, {"expdate", Value::date(stock)}});
  Layout({});
  // No distributionpara row: the line's own date, else the stock's.
  EXPECT_EQ(GetExpiryToPrint(ctx, Line(Value::date(own))), Value::date(own));
  EXPECT_EQ(GetExpiryToPrint(ctx, Line(Value::null())), Value::date(stock));
  EXPECT_EQ(GetExpiryToPrint(ctx, Line(Value::null(), "B2")), Value(""));

  Insert("distributionpara", {{"recordname", Value("INV")}, {"exptoprint", Yes()}});
  ctx.openLayoutRows("INV");
  EXPECT_EQ(GetExpiryToPrint(ctx, Line(Value::date(own))), Value::date(stock));
  EXPECT_EQ(GetExpiryToPrint(ctx, Line(Value::date(own), "B2")), Value(""));
}

TEST_F(Lookups, ExpiryRuleOfASecondLayoutRowOfAnotherRecordName) {
  const double own = 45500, stock = 45600;
  Insert("stock", {{"pno1", Value(7)}, {"batchno", Value("B1")}, {"expdate", Value::date(stock)}});
  // Found by the record name without regard to case, but not the same name as stored.
  Insert("distributionpara", {{"recordname", Value("inv")}, {"exptoprint", Yes()}});
  Layout({});
  ASSERT_TRUE(ctx.layoutRow2.hasRow());
  EXPECT_EQ(GetExpiryToPrint(ctx, Line(Value::date(own))), Value::date(own));
  EXPECT_EQ(GetExpiryToPrint(ctx, Line(Value::null())), Value::date(stock));
}

TEST_F(Lookups, RunRowsOpenAndTheSecondLayoutRule) {
  Insert("distributionparameter", {{"recordname", Value("Inv ")}, {"printmidstyle", Value(2)}});
  Insert("distributionpara", {{"recordname", Value(" INV")}, {"ProductMultiLine", Yes()}});
  ctx.openLayoutRows("inv ");
  EXPECT_TRUE(ctx.layoutRow.hasRow());
  EXPECT_TRUE(ctx.layoutRow2.isOpen());
  ctx.openLayoutRows("INV");
  EXPECT_FALSE(ctx.layoutRow.hasRow());  // no such record: open, at its end
  EXPECT_TRUE(ctx.layoutRow.isOpen());
  EXPECT_THROW(ctx.layoutRow.field("printmidstyle"), Error);

  Insert("distributionparameter", {{"recordname", Value(" inv")}});
  ctx.openLayoutRows(" INV");
  EXPECT_TRUE(ctx.layout2Counts());  // differs only in case and blanks
  EXPECT_EQ(ctx.layout2Field("ProductMultiLine"), Value(true));

  Insert("distributionparameter", {{"recordname", Value("OTHER")}});
  ctx.openLayoutRows("OTHER");
  EXPECT_FALSE(ctx.layout2Counts());
  EXPECT_TRUE(ctx.layout2Field("ProductMultiLine").isEmpty());
}

TEST_F(Lookups, RowsGiveWindows1252TextAndThePartyByItsCode) {
  Insert("party", {{"pcode", Value(4)}, {"pname", Value("Caf\xC3\xA9 \xE2\x82\xAC \xE2\x98\x83")}});
  ctx.openPartyRow(Value(4));
  EXPECT_EQ(ctx.partyRow.field("pname"), Value("Caf\xE9 \x80 ?"));
  ctx.openPartyRow(Value::null());  // a Null code sends no statement
  EXPECT_FALSE(ctx.partyRow.isOpen());
  ctx.openPartyRow(Value("4"));
  EXPECT_TRUE(ctx.partyRow.hasRow());
}

// A business value reads as printable text, each control character a blank, and as stored for a
// statement; the layout rows keep their own text (a template's line breaks, a printer code a
// caption holds).
TEST_F(Lookups, BusinessRowsPrintControlCharactersAsBlanksLayoutRowsKeepTheirText) {
  const std::string name = "SAI\x1B@\r\nCLINIC\t";
  const std::string tmpl = "To:,1,NL,4~\r\n\x1B" "E,1,NL,2~\r\n";
  Insert("party", {{"pcode", Value(4)}, {"pname", Value(name)}, {"city", Value("A\r\nB")}});
  Insert("company", {{"name", Value(name)}});
  Insert("distributionparameter", {{"recordname", Value("INV")}, {"headline10", Value(tmpl)}});
  Insert("distributionpara", {{"recordname", Value("INV")}, {"exptoprintname", Value(tmpl)}});
  ctx.openPartyRow(Value(4));
  ctx.openCompanyAndParameter();
  ctx.openLayoutRows("INV");
  EXPECT_EQ(ctx.partyRow.field("pname"), Value("SAI @  CLINIC "));
  EXPECT_EQ(ctx.partyRow.textOr("pname"), "SAI @  CLINIC ");
  EXPECT_EQ(ctx.companyRow.field("name"), Value("SAI @  CLINIC "));
  EXPECT_EQ(ctx.partyRow.stored("pname"), Value(name));
  EXPECT_EQ(ctx.partyRow.storedText("pname"), name);
  EXPECT_EQ(ctx.partyRow.linesTextOr("city"), "A\r\nB");  // for a printer that cuts lines
  EXPECT_EQ(ctx.layoutRow.textOr("headline10"), tmpl);
  EXPECT_EQ(ctx.layoutRow2.textOr("exptoprintname"), tmpl);
}

// Layout numbers that size output are bounded where the rows are read: beyond 1000 lines or
// columns, either way, they count as not set, each traced; at the bound or within it, and every
// other column, they stay as stored.
TEST_F(Lookups, LayoutNumbersBeyondWhatAPrinterTakesCountAsNotSet) {
  const std::string trace = home_.file("quzprtwn_trace.txt");
  const size_t before = test::ReadFile(trace).size();
  Insert("distributionpara", {{"recordname", Value("INV")}, {"MarginAmtCol", Value(2000)}});
  Parameter({{"notearspace", Value(5000)}, {"decimalupto", Value(3)}});
  Layout({{"pagelength", Value(1e12)},       {"footersize", Value(-1001)},
          {"headersize", Value(1000)},       {"extralines", Value(-1000)},
          {"prodlinespace", Value(250)},     {"lastlinesapace", Value(99999)},
          {"qtycol", Value(999.6)},          {"productprintsize", Value(32767)},
          {"vlinesize", Value(1e12)},        {"ProductOrder", Value(5000)},
          {"pagewithoutheader", Value(5000)}});
  struct Case {
    const TextRow& row;
    std::string column;
    Value value;
  };
  const Case cases[] = {
      {ctx.layoutRow, "pagelength", Value::null()},
      {ctx.layoutRow, "footersize", Value::null()},
      {ctx.layoutRow, "headersize", Value(1000)},
      {ctx.layoutRow, "extralines", Value(-1000)},
      {ctx.layoutRow, "prodlinespace", Value(250)},
      {ctx.layoutRow, "lastlinesapace", Value::null()},
      {ctx.layoutRow, "qtycol", Value(999.6)},
      {ctx.layoutRow, "productprintsize", Value::null()},
      // A count that makes less output as it grows, a code and a mode are not sizes.
      {ctx.layoutRow, "vlinesize", Value(static_cast<int64_t>(1e12))},
      {ctx.layoutRow, "ProductOrder", Value(5000)},
      {ctx.layoutRow, "pagewithoutheader", Value(5000)},
      {ctx.layoutRow, "recordname", Value("INV")},
      {ctx.layoutRow2, "MarginAmtCol", Value::null()},
      {ctx.parameterRow, "notearspace", Value::null()},
      {ctx.parameterRow, "decimalupto", Value(3)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.row.field(c.column), c.value) << c.column;
  const std::string traced = test::ReadFile(trace).substr(before);
  for (const char* line :
       {"LayoutRow: pagelength 1000000000000 is beyond the 1000 lines a printer takes; it counts "
        "as not set",
        "LayoutRow: footersize -1001 is beyond the 1000 lines",
        "LayoutRow: lastlinesapace 99999 is beyond the 1000 lines",
        "LayoutRow: productprintsize 32767 is beyond the 1000 columns a printer takes",
        "LayoutRow2: MarginAmtCol 2000 is beyond the 1000 columns",
        "ParameterRow: notearspace 5000 is beyond the 1000 lines"})
    EXPECT_NE(traced.find(line), std::string::npos) << line << "\n" << traced;
  for (const char* kept : {"headersize", "extralines", "prodlinespace", "qtycol", "vlinesize",
                           "ProductOrder", "pagewithoutheader", "decimalupto"})
    EXPECT_EQ(traced.find(std::string(": ") + kept + " "), std::string::npos) << kept;
}

}  // namespace lookups_and_rows_test
}  // namespace qz::text::testing
