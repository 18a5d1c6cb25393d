// The product-line statement of the sale-like documents: its text by kind, sector mode and
// ProductOrder, and the rows it gives on a company database.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "documents_fixture.h"
#include "support/fixture.h"
#include "text/documents/document_tables.h"
#include "text/documents/sale_line_query.h"

namespace qz::text::testing {
namespace product_line_query_test {

// Builds the statement as the rows tests run it. The detail table's name and position column come
// from its registered Detail description, and the kind comes from the header name. The document
// number defaults to "125", so the text tests need not pass one.
ProductLineQuery Build(std::string_view header, std::string_view detail, std::string_view sector,
                       std::optional<int64_t> order, const Value& number = Value("125")) {
  const DocumentTable* d = FindDocumentTable(detail, TableRole::Detail);
  return BuildProductLineQuery(ProductLineQueryInput{.kind = FindSaleDocumentKind(header),
                                                     .detailTable = d->name,
                                                     .positionColumn = d->positionColumn,
                                                     .sectorMode = sector,
                                                     .productOrder = order},
                               number);
}

// Plain substring search. Texts are compared exactly, so letter case counts.
bool Has(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// ---- The text ---------------------------------------------------------------------------------

TEST(ProductLineQueryText, NoStatementForOrdersOutsideTheList) {
  struct Case {
    std::string_view header, detail;
    std::optional<int64_t> order;
  };
  // For the sale, orders 2 and 12, a negative order and no order give no statement. Order 3, which
  // gives the sale its grouped form in WholeStatements, gives no statement for the other four
  // kinds.
  const Case cases[] = {
      {"sale", "saledetail", 2},           {"sale", "saledetail", 12},
      {"sale", "saledetail", -1},          {"sale", "saledetail", std::nullopt},
      {"transferout", "transferoutdetail", 3}, {"pack", "packdetail", 3},
      {"quotation", "Quotationdetail", 3}, {"Sample", "sampledetail", 3},
  };
  for (const Case& c : cases) {
    ProductLineQuery q = Build(c.header, c.detail, "QUZW", c.order);
    // -999 only marks the missing order in the failure message.
    EXPECT_EQ(q.sql, "") << c.header << " " << (c.order ? *c.order : -999);
    EXPECT_TRUE(q.params.empty());
  }
}

TEST(ProductLineQueryText, PairsOfOrdersGiveOneStatement) {
  // For the transfer-out in both sectors, each pair of orders must give the same text. The sale's
  // orders 9 and 10 end differently in OrderClauseByProductOrder, so this holds per kind, not for
  // every kind.
  for (auto [a, b] : {std::pair<int64_t, int64_t>{6, 7}, {8, 9}, {10, 11}})
    for (std::string_view sector : {"QUZW", "QUZR"})
      EXPECT_EQ(Build("transferout", "transferoutdetail", sector, a).sql,
                Build("transferout", "transferoutdetail", sector, b).sql)
          << a << "/" << b << " " << sector;
}

TEST(ProductLineQueryText, OrderClauseByProductOrder) {
  struct Case {
    std::string_view header, detail, sector;
    int64_t order;
    std::string_view tail;
  };
  // Order 0 sorts by the position column, which depends on kind and sector: the sale in QUZW uses
  // productPos, in QUZR RecPos, the transfer-out RecPos and the quotation AutoInc. The other
  // orders end in a lower-case "order by" that names product and party columns.
  const Case cases[] = {
      {"sale", "saledetail", "QUZW", 0, "ORDER BY saledetail.productPos"},
      {"sale", "saledetail", "QUZR", 0, "ORDER BY saledetail.RecPos"},
      {"transferout", "transferoutdetail", "QUZW", 0, "ORDER BY transferoutdetail.RecPos"},
      {"quotation", "Quotationdetail", "QUZW", 0, "ORDER BY Quotationdetail.AutoInc"},
      {"pack", "packdetail", "QUZW", 1, "order by product.pname, packdetail.pno1"},
      {"sale", "saledetail", "QUZW", 4,
       "order by saledetail.godownname, product.pname, saledetail.pno1"},
      {"sale", "saledetail", "QUZW", 5, "order by product.rack,product.pname, saledetail.pno1"},
      {"Sample", "sampledetail", "QUZW", 7, "order by party.pname, product.pname"},
      {"sale", "saledetail", "QUZW", 9, "order by saledetail.taxper, product.pname"},
      {"sale", "saledetail", "QUZR", 10, "order by product.groupname, product.pname"},
  };
  for (const Case& c : cases) {
    std::string sql = Build(c.header, c.detail, c.sector, c.order).sql;
    // Without this guard, sql.size() - c.tail.size() would wrap around as size_t, and substr would
    // throw std::out_of_range instead of failing the check.
    ASSERT_GE(sql.size(), c.tail.size());
    EXPECT_EQ(sql.substr(sql.size() - c.tail.size()), c.tail) << c.header << " " << c.order;
  }
}

TEST(ProductLineQueryText, FormAndVarietyTableByKindAndSector) {
  struct Case {
    std::string_view header, detail, sector;
    bool strip;
    std::string_view variety;
    int entryType;  // 0: no entry type condition
  };
  // Only the sale in sector QUZR takes the strip form. Only the sale reads saleDetailVariety. Each
  // other kind reads OutDetailVariety and is told apart there by its entry type, for example 3301
  // for the transfer-out.
  const Case cases[] = {
      {"sale", "saledetail", "QUZW", false, "saleDetailVariety", 0},
      {"sale", "saledetail", "QUZR", true, "saleDetailVariety", 0},
      {"transferout", "transferoutdetail", "QUZW", false, "OutDetailVariety", 3301},
      {"transferout", "transferoutdetail", "QUZR", true, "OutDetailVariety", 3301},
      {"pack", "packdetail", "QUZR", false, "OutDetailVariety", 1201},
      {"quotation", "Quotationdetail", "QUZW", false, "OutDetailVariety", 31001},
      {"Sample", "sampledetail", "QUZR", false, "OutDetailVariety", 1401},
  };
  for (const Case& c : cases) {
    std::string sql = Build(c.header, c.detail, c.sector, 1).sql;
    SCOPED_TRACE(std::string(c.header) + " " + std::string(c.sector));
    EXPECT_EQ(Has(sql, "AA.QuantityStrip as QuantityStrip"), c.strip);
    EXPECT_EQ(Has(sql, "AA.RUV15 As RUV15"), !c.strip);
    // The variety table is read twice, the second time under the alias with "_2" appended and
    // limited to rows whose QFR is 'F'.
    EXPECT_TRUE(Has(sql, std::string("FROM ") + std::string(c.variety) + " " +
                             std::string(c.variety) + "_2 WHERE (QFR = 'F')"));
    std::string other = c.variety == "OutDetailVariety" ? "saleDetailVariety" : "OutDetailVariety";
    EXPECT_FALSE(Has(sql, other));
    if (c.entryType) {
      std::string e = std::to_string(c.entryType);
      // Every select of the pivot keeps the kind's own rows; the outer condition holds then.
      std::string own = "(invno =?) AND (EntType = " + e + ")";
      size_t n = 0;
      // Each search starts one past the last hit, so every occurrence is counted once.
      for (size_t p = sql.find(own); p != std::string::npos; p = sql.find(own, p + 1)) ++n;
      EXPECT_EQ(n, 3u);
      // When a line has no variety row of its own, AA.EntType is NULL and IIF gives e. For 3301
      // that reads 3301=(3301), which is true, so the line is kept rather than dropped by the
      // outer condition.
      EXPECT_TRUE(Has(sql, "AND IIF(AA.EntType IS NOT NULL,AA.EntType," + e + ")=(" + e + ")"));
    } else {
      // The sale's variety table is not shared, so its text names no entry type anywhere.
      EXPECT_FALSE(Has(sql, "EntType"));
    }
  }
}

TEST(ProductLineQueryText, TheSaleNamesItsLineTableInThePivotJoinForOrdersZeroAndOne) {
  // For the sale at orders 0 and 1, the join names the line table upper-cased. At order 4, and for
  // the packing slip, it keeps the lower-case name.
  EXPECT_TRUE(Has(Build("sale", "saledetail", "QUZW", 0).sql,
                  "ON (SALEDETAIL.productPos=AA.productPos)"));
  EXPECT_TRUE(Has(Build("sale", "saledetail", "QUZW", 1).sql,
                  "ON (SALEDETAIL.productPos=AA.productPos)"));
  EXPECT_TRUE(Has(Build("sale", "saledetail", "QUZW", 4).sql,
                  "ON (saledetail.productPos=AA.productPos)"));
  EXPECT_TRUE(Has(Build("pack", "packdetail", "QUZW", 0).sql,
                  "ON (packdetail.productPos=AA.productPos)"));
}

TEST(ProductLineQueryText, TheNumberIsBoundAtEveryPlace) {
  // The number carries a quote to show it never enters the text. It must come back only as a
  // parameter.
  Value number("S'12");
  for (int64_t order : {0, 1, 3, 11})
    for (std::string_view sector : {"QUZW", "QUZR"}) {
      ProductLineQuery q = Build("sale", "saledetail", sector, order, number);
      EXPECT_FALSE(Has(q.sql, "S'12")) << order;
      size_t marks = static_cast<size_t>(std::count(q.sql.begin(), q.sql.end(), '?'));
      // Four placeholders in each of these orders and both sectors, the grouped form at order 3
      // included. Counting '?' relies on the text having no other question marks.
      EXPECT_EQ(marks, 4u) << order << " " << sector;
      ASSERT_EQ(q.params.size(), marks);
      for (const Value& p : q.params) EXPECT_EQ(p, number);
    }
}

TEST(ProductLineQueryText, HeaderTableMatchedUpperCasedAndUntrimmed) {
  // Matching ignores letter case: "Sale" finds the kind whose word is "SALE". A leading space is
  // not trimmed, so " sale" finds nothing, and the purchase is not a sale-like kind.
  EXPECT_NE(FindSaleDocumentKind("Sale"), nullptr);
  EXPECT_EQ(FindSaleDocumentKind("Sale")->kindWord, "SALE");
  EXPECT_EQ(FindSaleDocumentKind(" sale"), nullptr);
  EXPECT_EQ(FindSaleDocumentKind("SAMPLE")->entryType, 1401);
  EXPECT_EQ(FindSaleDocumentKind("purchase"), nullptr);
}

// The three forms as whole statements, read against the rules clause by clause.
TEST(ProductLineQueryText, WholeStatements) {
  struct Case {
    std::string_view golden, header, detail, sector;
    int64_t order;
  };
  const Case cases[] = {
      {"line_form_transferout_by_name.sql", "transferout", "transferoutdetail", "QUZW", 1},
      {"strip_form_sale_by_position.sql", "sale", "saledetail", "QUZR", 0},
      {"grouped_form_sale.sql", "sale", "saledetail", "QUZW", 3},
  };
  // The newline is appended so the text compares with a golden file that ends in one.
  for (const Case& c : cases)
    EXPECT_TRUE(test::MatchesGolden("text_documents/" + std::string(c.golden),
                                    Build(c.header, c.detail, c.sector, c.order).sql + "\n"));
}

// ---- The rows ---------------------------------------------------------------------------------

class ProductLineQueryRows : public ::testing::Test {
 protected:
  // Gives the products a unit, two makers and three products. Only product 1 with batch B1 has a
  // stock row, so only that line can show a net rate, 25.
  void SetUp() override {
    db.Insert("unit", {{"unitno", Value(1)}, {"unitname", Value("STRIP")},
                       {"subhead1", Value("TABLET")}, {"subhead2", Value("STRIP")}});
    db.Insert("party", {{"pcode", Value(301)}, {"pname", Value("Cipla Ltd")},
                        {"accounttype", Value(3)}});
    db.Insert("party", {{"pcode", Value(302)}, {"pname", Value("Alkem Labs")},
                        {"accounttype", Value(3)}});
    struct P {
      int pno1;
      const char* name;
      int maker;
      const char* group;
    };
    // Each product's company is a party code, so the Company column resolves to a party name such
    // as "Cipla Ltd". Products 1 and 3 fall in TABLETS and product 2 in CAPSULES.
    for (const P& p : {P{1, "Paracetamol 500", 301, "TABLETS"}, P{2, "Amoxicillin 250", 302, "CAPSULES"},
                       P{3, "Cetirizine 10", 301, "TABLETS"}})
      db.Insert("product", {{"pno1", Value(p.pno1)}, {"pname", Value(p.name)},
                            {"pno", Value("P" + std::to_string(p.pno1))},
                            {"prodpack", Value("3004")}, {"company", Value(p.maker)},
                            {"groupname", Value(p.group)}, {"noofcase", Value(50)},
                            {"unit", Value(1)}, {"pack1", Value(10)}, {"pack2", Value(10)}});
    db.Insert("stock", {{"pno1", Value(1)}, {"batchno", Value("B1")}, {"mrp", Value(35.0)},
                        {"quantity", Value(100)}, {"netrate", Value(25.0)}});
  }
  // A line of a sale-like document.
  void Line(const std::string& table, const std::string& invno, int pos, int pno1,
            const std::string& batch, double quantity, double rate,
            const std::string& positionColumn = "recpos") {
    // productPos is set equal to the position column, so joins on either see the same order. The
    // amount is the product, for example 10 x 25 = 250. Every line carries "GST 12%".
    db.Insert(table, {{"invno", Value(invno)}, {positionColumn, Value(pos)},
                      {"productPos", Value(pos)}, {"pno1", Value(pno1)}, {"batchno", Value(batch)},
                      {"quantity", Value(quantity)}, {"rate", Value(rate)},
                      {"amount", Value(quantity * rate)}, {"taxper", Value("GST 12%")}});
  }
  void Variety(const std::string& table, const std::string& invno, int pno1,
               const std::string& batch, int pos, const Value& qfr,
               std::vector<std::pair<int, double>> slots, int entType = 0) {
    // QFR names the row's kind: Q, F, R, NULL, or any other value.
    Columns c = {{"invno", Value(invno)}, {"pno1", Value(pno1)}, {"batchno", Value(batch)},
                 {"productPos", Value(pos)}, {"QFR", qfr}};
    // Entry type 0 leaves the column unset, as the sale's variety rows have none.
    if (entType) c.push_back({"EntType", Value(entType)});
    // Slot columns are named by bare numbers such as "1", which the statement reads back as UV1,
    // FUV1, RUV3 and so on.
    for (auto [slot, v] : slots) c.push_back({std::to_string(slot), Value(v)});
    db.Insert(table, c);
  }
  db::Recordset Open(std::string_view header, std::string_view detail, std::string_view sector,
                     int64_t order, const std::string& number) {
    ProductLineQuery q = Build(header, detail, sector, order, Value(number));
    // Runs the built text with its bound parameters, so a number holding a quote reaches the
    // database as a value.
    return db.Db().query(q.sql, q.params);
  }

  DocumentsDb db;
};

TEST_F(ProductLineQueryRows, SaleLinesWithTheirVarietySumsTaxSlotsAndMaker) {
  Line("saledetail", "S'1", 1, 1, "B1", 10, 25);
  Line("saledetail", "S'1", 2, 2, "B2", 4, 72);
  Line("saledetail", "S-2", 1, 3, "B3", 1, 1);  // another document
  Variety("saleDetailVariety", "S'1", 1, "B1", 1, Value("Q"), {{1, 5}, {2, 3}});
  Variety("saleDetailVariety", "S'1", 1, "B1", 1, Value::null(), {{1, 1}});
  Variety("saleDetailVariety", "S'1", 1, "B1", 1, Value("F"), {{1, 2}});
  Variety("saleDetailVariety", "S'1", 1, "B1", 1, Value("R"), {{3, 4}});
  Variety("saleDetailVariety", "S'1", 1, "B1", 1, Value("X"), {{1, 100}});  // counts nowhere
  // The temp4 row matches the first line by document and by batch B1. Its string1 comes back on
  // that line only, and the second line, batch B2, gets NULL.
  db.Insert("temp4", {{"InvNo", Value("S'1")}, {"string4", Value("B1")}, {"double2", Value(1)},
                      {"double3", Value(1)}, {"string1", Value("250.00|QUZ|15.00|QUZ|6")},
                      {"double1", Value(250.0)}});
  db::Recordset rs = Open("sale", "saledetail", "QUZW", 0, "S'1");
  // The line of S-2 belongs to another document, so two rows remain.
  ASSERT_EQ(rs.recordCount(), 2);
  EXPECT_EQ(rs.field("pno1"), Value(1));
  EXPECT_EQ(rs.field("UV1").numberOr(-1), 6);  // the Q row and the row without a kind
  EXPECT_EQ(rs.field("UV2").numberOr(-1), 3);
  // The F row goes only to FUV1 and does not add to UV1. The R row's slot 3 goes to RUV3.
  EXPECT_EQ(rs.field("FUV1").numberOr(-1), 2);
  EXPECT_EQ(rs.field("RUV3").numberOr(-1), 4);
  EXPECT_EQ(rs.field("string1"), Value("250.00|QUZ|15.00|QUZ|6"));
  EXPECT_EQ(rs.field("Company"), Value("Cipla Ltd"));
  EXPECT_EQ(rs.field("product_nm"), Value("Paracetamol 500"));
  EXPECT_EQ(rs.field("subhead1"), Value("TABLET"));
  EXPECT_EQ(rs.field("ntrate").numberOr(-1), 25);
  rs.moveNext();
  EXPECT_EQ(rs.field("pno1"), Value(2));
  EXPECT_TRUE(rs.field("UV1").isNull());  // no variety rows: kept, pivot Null
  EXPECT_TRUE(rs.field("string1").isNull());
}

TEST_F(ProductLineQueryRows, OutwardVarietyRowsOfAnotherKindNeitherDoubleNorDropALine) {
  // Transfer-out 125 and packing slip 125 share a number and a line key.
  Line("transferoutdetail", "125", 1, 1, "B1", 10, 25);
  Line("transferoutdetail", "125", 2, 2, "B2", 3, 72);
  Line("packdetail", "125", 1, 1, "B1", 7, 25);
  // The transfer-out's own variety row gives UV1 10. Counting the packing slip's row with the same
  // key as well would give 17.
  Variety("OutDetailVariety", "125", 1, "B1", 1, Value("Q"), {{1, 10}}, 3301);
  Variety("OutDetailVariety", "125", 1, "B1", 1, Value("Q"), {{1, 7}}, 1201);
  Variety("OutDetailVariety", "125", 2, "B2", 2, Value("Q"), {{1, 3}}, 1201);  // pack's only
  db::Recordset tout = Open("transferout", "transferoutdetail", "QUZW", 0, "125");
  ASSERT_EQ(tout.recordCount(), 2);
  EXPECT_EQ(tout.field("UV1").numberOr(-1), 10);
  tout.moveNext();
  EXPECT_EQ(tout.field("pno1"), Value(2));
  EXPECT_TRUE(tout.field("UV1").isNull());
  db::Recordset pack = Open("pack", "packdetail", "QUZW", 0, "125");
  // The packing slip's second variety row has no packdetail line, so it adds no row.
  ASSERT_EQ(pack.recordCount(), 1);
  EXPECT_EQ(pack.field("UV1").numberOr(-1), 7);
}

TEST_F(ProductLineQueryRows, GroupedFormOneRowPerProduct) {
  Line("saledetail", "S1", 1, 1, "B1", 10, 25);
  Line("saledetail", "S1", 2, 1, "B9", 5, 26);
  Line("saledetail", "S1", 3, 2, "B2", 4, 72);
  Line("saledetail", "S1", 4, 99, "B0", 1, 1);  // no product row: left out
  db::Recordset rs = Open("sale", "saledetail", "QUZW", 3, "S1");
  // Product 1's two lines fold into one row and product 2 gives the other. Product 99 has no
  // product row and is left out.
  ASSERT_EQ(rs.recordCount(), 2);
  // Rows come ascending by their output columns.
  EXPECT_EQ(rs.field("PNo1"), Value(1));
  EXPECT_EQ(rs.field("Quantity").numberOr(-1), 15);
  EXPECT_EQ(rs.field("Amount").numberOr(-1), 380);  // 10 x 25 + 5 x 26
  // Batch B1 and rate 25 belong to the line at position 1 and are also the smaller of the two
  // values, so this case does not tell those two rules apart.
  EXPECT_EQ(rs.field("Batchno"), Value("B1"));
  EXPECT_EQ(rs.field("Rate").numberOr(-1), 25);
  EXPECT_EQ(rs.field("exptoprint").numberOr(-1), 0);
}

TEST_F(ProductLineQueryRows, StripFormReadsSlotsOneAndTwoOfItsOwnKinds) {
  Line("saledetail", "S1", 1, 1, "B1", 10, 25);
  Variety("saleDetailVariety", "S1", 1, "B1", 1, Value("Q"), {{1, 4}, {2, 2}, {3, 50}});
  Variety("saleDetailVariety", "S1", 1, "B1", 1, Value("F"), {{1, 1}});
  Variety("saleDetailVariety", "S1", 1, "B1", 1, Value("R"), {{2, 3}});
  Variety("saleDetailVariety", "S1", 1, "B1", 1, Value::null(), {{1, 9}});
  // In the strip form, QuantityStrip and QuantityTab read slots 1 and 2 of the Q row, and slot 3
  // (50) is not read. The F row's slot 1 and the R row's slot 2 give the free and replacement
  // fields.
  db::Recordset rs = Open("sale", "saledetail", "QUZR", 0, "S1");
  ASSERT_EQ(rs.recordCount(), 1);
  // The NULL-kind row's 9 is not added here, so QuantityStrip is 4, not 13. In the QUZW form such
  // a row counts with Q: 5 + 1 = 6.
  EXPECT_EQ(rs.field("QuantityStrip").numberOr(-1), 4);
  EXPECT_EQ(rs.field("QuantityTab").numberOr(-1), 2);
  EXPECT_EQ(rs.field("QTYFREESTRIP").numberOr(-1), 1);
  EXPECT_EQ(rs.field("RPLQTYTAB").numberOr(-1), 3);
}

TEST_F(ProductLineQueryRows, QuotationLinesByTheirPositionAndGroupsInOrder) {
  // Positions are stored in AutoInc, in reverse of product order, so order 0 returns product 2
  // first.
  Line("Quotationdetail", "Q1", 2, 1, "B1", 1, 25, "AutoInc");
  Line("Quotationdetail", "Q1", 1, 2, "B2", 2, 72, "AutoInc");
  // The temp4 row for batch B2 carries string3 on the line of product 2.
  db.Insert("temp4", {{"InvNo", Value("Q1")}, {"string4", Value("B2")}, {"double2", Value(2)},
                      {"double3", Value(1)}, {"string3", Value("144.00|QUZ|8.64|QUZ|6")}});
  db::Recordset rs = Open("quotation", "Quotationdetail", "QUZW", 0, "Q1");
  ASSERT_EQ(rs.recordCount(), 2);
  EXPECT_EQ(rs.field("pno1"), Value(2));
  EXPECT_EQ(rs.field("string3"), Value("144.00|QUZ|8.64|QUZ|6"));
  // Order 11 sorts by group name, so CAPSULES (product 2) comes before TABLETS (product 1).
  db::Recordset byGroup = Open("quotation", "Quotationdetail", "QUZW", 11, "Q1");
  ASSERT_EQ(byGroup.recordCount(), 2);
  EXPECT_EQ(byGroup.field("groupname"), Value("CAPSULES"));
  byGroup.moveNext();
  EXPECT_EQ(byGroup.field("groupname"), Value("TABLETS"));
}

}  // namespace product_line_query_test
}  // namespace qz::text::testing
