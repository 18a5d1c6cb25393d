// A company database with one sale invoice line and the masters it names, a layout record
// "INV", and the product-line query of a sale document printer, for the line cell tests.
//
// The standard rows (every figure as database.md means it):
// - unit 1 "Strip": sub-heads TABLET, MG, CASE, BOX, PACK; its names Box and Pc (unitdetail).
// - product 101 "AMOXICILLIN 500": HSN (prodpack) 30041030, maker party 501, group ANTIBIOTIC,
//   12 units a case, 0.25 kg a unit, packing 2-0-0, pack figure 10x10, rack R-07, pack sizes
//   10 and 12; components Zinc, Iron and Calcium.
// - party 501 ACME LABS (prefby ACME, print name Acme Laboratories); party 601 RAVI KUMAR, the
//   salesperson of the line.
// - stock of 101 batch B1: institution rate 55, trade rate 80, purchase rate 70, net rate 75.
// - pack PK/1 of 05/04/2024.
// - sale S/1, line 1: 10 of 101 batch B1 at 100 (amount 1000), 2 free, no replacement, MRP
//   120, 5% discount (50), tax plan "GST 12%" with tax 114 on 950, net amount 1064 (net rate
//   106.4), scheme 10+1, scheme and trade discounts 30 and 20, third discount 2.5% (25),
//   packed in PK/1, godown MAIN, expiry 31/03/2026, pack rates 120-115-110.
// - temp4 of that line: SGST and CGST 6% of 950 (57 each), no IGST, cess or specific cess;
//   taxable 950.
// - variety slots of the line: quantity 12 and 5, free 2 and 1, replacement 3 and 1.
#pragma once

#include <sqlite3.h>

#include <cctype>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/fixture.h"
#include "text/cells/line_cells.h"
#include "support/field_print.h"
#include "text/page/context.h"

namespace qz::text {

inline void PrintTo(const LineCell& c, std::ostream* os) {
  *os << "{" << c.position << ", [" << qz::test::Visible(c.text) << "]";
  if (!c.wide.empty()) *os << ", whole [" << qz::test::Visible(c.wide) << "]";
  *os << "}";
}

}  // namespace qz::text

namespace qz::text::testing {

using Columns = qz::test::Columns;

inline std::string Blanks(int n, const std::string& s = "") { return std::string(n, ' ') + s; }
using qz::test::Yes;
using qz::test::No;
inline Value Null() { return Value::null(); }

// A layout flag switched on, its position column, and more settings.
inline Columns FlagAt(const std::string& flag, const std::string& position, int column,
                      Columns more = {}) {
  Columns c = {{flag, Value(true)}, {position, Value(column)}};
  c.insert(c.end(), more.begin(), more.end());
  return c;
}

// The sale printer's product-line query, in the dialect: the detail line, its tax slots, the
// product's group, pack sizes and units per case, the unit's names, and the sums of the first
// two variety slots of each kind (strips and tabs in the "QUZR" form).
inline constexpr std::string_view kLineQuery =
    "SELECT saledetail.*, temp4.string1, temp4.string2, temp4.string3, temp4.double1, "
    "temp4.string5, temp4.string6, product.groupname, product.pack1, product.pack2, "
    "product.noofcase, unit.unitname, unit.subhead1, unit.subhead2, "
    "(SELECT SUM(v.[1]) FROM saleDetailVariety v WHERE v.invno = saledetail.invno AND v.pno1 = "
    "saledetail.pno1 AND v.productPos = saledetail.productPos AND (v.QFR IS NULL OR v.QFR = '' "
    "OR v.QFR = 'Q')) AS UV1, "
    "(SELECT SUM(v.[2]) FROM saleDetailVariety v WHERE v.invno = saledetail.invno AND v.pno1 = "
    "saledetail.pno1 AND v.productPos = saledetail.productPos AND (v.QFR IS NULL OR v.QFR = '' "
    "OR v.QFR = 'Q')) AS UV2, "
    "(SELECT SUM(v.[1]) FROM saleDetailVariety v WHERE v.invno = saledetail.invno AND v.pno1 = "
    "saledetail.pno1 AND v.productPos = saledetail.productPos AND v.QFR = 'F') AS FUV1, "
    "(SELECT SUM(v.[2]) FROM saleDetailVariety v WHERE v.invno = saledetail.invno AND v.pno1 = "
    "saledetail.pno1 AND v.productPos = saledetail.productPos AND v.QFR = 'F') AS FUV2, "
    "(SELECT SUM(v.[1]) FROM saleDetailVariety v WHERE v.invno = saledetail.invno AND v.pno1 = "
    "saledetail.pno1 AND v.productPos = saledetail.productPos AND v.QFR = 'R') AS RUV1, "
    "(SELECT SUM(v.[2]) FROM saleDetailVariety v WHERE v.invno = saledetail.invno AND v.pno1 = "
    "saledetail.pno1 AND v.productPos = saledetail.productPos AND v.QFR = 'R') AS RUV2, "
    "(SELECT SUM(v.[1]) FROM saleDetailVariety v WHERE v.invno = saledetail.invno AND v.pno1 = "
    "saledetail.pno1 AND v.productPos = saledetail.productPos AND v.QFR = 'Q') AS QuantityStrip, "
    "(SELECT SUM(v.[2]) FROM saleDetailVariety v WHERE v.invno = saledetail.invno AND v.pno1 = "
    "saledetail.pno1 AND v.productPos = saledetail.productPos AND v.QFR = 'Q') AS QuantityTab "
    "FROM ((saledetail LEFT JOIN temp4 ON saledetail.invno = temp4.InvNo AND saledetail.pno1 = "
    "temp4.double2 AND saledetail.recpos = temp4.double3) LEFT JOIN product ON saledetail.pno1 = "
    "product.pno1) LEFT JOIN unit ON product.unit = unit.unitno WHERE saledetail.invno = ? "
    "ORDER BY saledetail.recpos";

class CellsDb {
 public:
  CellsDb() : db_(home_.path()) {
    sqlite3_exec(db_.conn().handle(), "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  }

  db::Connection& conn() { return db_.conn(); }
  db::ConnectionPtr connPtr() { return db_.connPtr(); }

  void Insert(const std::string& table, const Columns& columns) {
    qz::test::InsertRow(conn(), table, columns);
  }

  // The standard rows, with the sale line's columns replaced or added by `line`.
  void Standard(const Columns& line = {}) {
    db_.exec(
        "DELETE FROM unit; DELETE FROM unitdetail; DELETE FROM UnitName; DELETE FROM product;"
        "DELETE FROM party; DELETE FROM stock; DELETE FROM pack; DELETE FROM comp;"
        "DELETE FROM prodcompdetail; DELETE FROM saledetail; DELETE FROM temp4;"
        "DELETE FROM saleDetailVariety; DELETE FROM taxplan; DELETE FROM transferoutdetail;"
        "INSERT INTO unit VALUES (1, 'Strip', 'TABLET', 'MG', 'CASE', 'BOX', 'PACK');"
        "INSERT INTO UnitName VALUES (11, 'Box'); INSERT INTO UnitName VALUES (12, 'Pc');"
        "INSERT INTO unitdetail VALUES (1, 11); INSERT INTO unitdetail VALUES (1, 12);"
        "INSERT INTO product (pno1, pname, prodpack, company, groupname, noofcase, weight, unit,"
        " pack1, pack2, packing, dpack, rack) VALUES (101, 'AMOXICILLIN 500', '30041030', 501,"
        " 'ANTIBIOTIC', 12, 0.25, 1, 10, 12, '2-0-0', '10x10', 'R-07');"
        "INSERT INTO party (pcode, pname, prefby, printname) VALUES"
        " (501, 'ACME LABS', 'ACME', 'Acme Laboratories');"
        "INSERT INTO party (pcode, pname) VALUES (601, 'RAVI KUMAR');"
        "INSERT INTO stock (pno1, batchno, mrp, instrate, traderate, purchaserate, netrate)"
        " VALUES (101, 'B1', 120, 55, 80, 70, 75);"
        "INSERT INTO pack (invno, invdate) VALUES ('PK/1', '2024-04-05');"
        "INSERT INTO comp VALUES (1, 'Zinc'); INSERT INTO comp VALUES (2, 'Iron');"
        "INSERT INTO comp VALUES (3, 'Calcium');"
        "INSERT INTO prodcompdetail VALUES (101, 1); INSERT INTO prodcompdetail VALUES (101, 2);"
        "INSERT INTO prodcompdetail VALUES (101, 3);"
        "INSERT INTO temp4 (InvNo, string1, string2, string3, string4, string5, string6, double1,"
        " double2, double3) VALUES ('S/1', '950.00|QUZ|57.00|QUZ|6', '',"
        " '950.00|QUZ|57.00|QUZ|6', 'B1', '', '', 950, 101, 1);"
        "INSERT INTO saleDetailVariety (invno, pno1, batchno, productPos, QFR, [1], [2]) VALUES"
        " ('S/1', 101, 'B1', 1, 'Q', 12, 5);"
        "INSERT INTO saleDetailVariety (invno, pno1, batchno, productPos, QFR, [1], [2]) VALUES"
        " ('S/1', 101, 'B1', 1, 'F', 2, 1);"
        "INSERT INTO saleDetailVariety (invno, pno1, batchno, productPos, QFR, [1], [2]) VALUES"
        " ('S/1', 101, 'B1', 1, 'R', 3, 1);");
    Columns row = StandardLine();
    for (const auto& [name, value] : line) {
      bool replaced = false;
      for (auto& [n, v] : row)
        if (EqualsNoCaseAscii(n, name)) v = value, replaced = true;
      if (!replaced) row.emplace_back(name, value);
    }
    Insert("saledetail", row);
  }

  static Columns StandardLine() {
    return {{"invno", Value("S/1")},       {"recpos", Value(1)},
            {"productPos", Value(1)},      {"pno1", Value(101)},
            {"batchno", Value("B1")},      {"quantity", Value(10.0)},
            {"freequantity", Value(2.0)},  {"repqty", Value(0.0)},
            {"rate", Value(100.0)},        {"orgrate", Value(0.0)},
            {"mrp", Value(120.0)},         {"amount", Value(1000.0)},
            {"discount", Value(50.0)},     {"discountper", Value(5.0)},
            {"discountrs", Value(0.0)},    {"disfornet", Value(0.0)},
            {"taxper", Value("GST 12%")},  {"tax", Value(114.0)},
            {"netamount", Value(1064.0)},  {"NetRate", Value(106.4)},
            {"packno", Value("PK/1")},     {"SalesPersonNo", Value(601)},
            {"godownname", Value("MAIN")}, {"batchtoprint", Value("B1")},
            {"batchtoprint2", Value("B1-X")}, {"scheme", Value("10+1")},
            {"discount1Amt", Value(30.0)}, {"discount2Amt", Value(20.0)},
            {"discount3", Value(2.5)},     {"discount4", Value(0.0)},
            {"discount3Amt", Value(25.0)}, {"discount4Amt", Value(0.0)},
            {"DisQty", Value(0.0)},        {"excise", Value(0.0)},
            {"packingrate", Value("120-115-110")}, {"exptoprint", Value::date(46112)}};
  }

  // The layout record "INV": its distributionparameter row, its distributionpara row (none
  // when nullopt) and the parameter row.
  void Layout(const Columns& first, const std::optional<Columns>& second = Columns{},
              const Columns& parameter = {}) {
    db_.exec("DELETE FROM distributionparameter; DELETE FROM distributionpara; DELETE FROM parameter;");
    Columns f = first, s = second.value_or(Columns{});
    if (!Has(f, "recordname")) f.insert(f.begin(), {"recordname", Value("INV")});
    if (!Has(s, "recordname")) s.insert(s.begin(), {"recordname", Value("INV")});
    Insert("distributionparameter", f);
    if (second) Insert("distributionpara", s);
    if (!parameter.empty()) Insert("parameter", parameter);
  }

  void exec(std::string_view script) { db_.exec(script); }

  const qz::test::TempHome& home() const { return home_; }

 private:
  static bool EqualsNoCaseAscii(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  }
  static bool Has(const Columns& c, const std::string& name) {
    for (const auto& [n, v] : c)
      if (EqualsNoCaseAscii(n, name)) return true;
    return false;
  }

  qz::test::TempHome home_;
  qz::test::CompanyDb db_;
};

// Every flag of both layout rows on, each kind at its own column, every setting given.
inline Columns EveryFlagFirstRow() {
  return {{"batchtoprint", Yes()},   {"batchtoprintcol", Value(10)},
          {"BatchToPrintNameSize", Value(8)}, {"BatchToPrintalign", Value("L")},
          {"packqty", Yes()},        {"packqtycol", Value(19)},
          {"netsalerate", Yes()},    {"netsaleratecol", Value(28)},
          {"mrp", Yes()},            {"mrpcol", Value(36)},
          {"cases", Yes()},          {"casescol", Value(44)},
          {"casecalculation", Yes()},
          {"traderate", Yes()},      {"traderatecol", Value(56)},
          {"DiscountRs", Yes()},     {"DiscountRscol", Value(64)},
          {"DiscountRsprintsize", Value(6)},
          {"discountamount", Yes()}, {"discountamountcol", Value(71)},
          {"short", Yes()},          {"shortcol", Value(79)},
          {"salerate", Yes()},       {"saleratecol", Value(89)},
          {"actualratescheme", Value(0)},
          {"qty", Yes()},            {"qtycol", Value(97)},
          {"free", Yes()},           {"freecol", Value(108)},
          {"qtyfreelot", Value(3)},  {"qtysize", Value(10)},
          {"qtyalign", Value("R")},  {"qtywithpack", Yes()}};
}

inline Columns EveryFlagSecondRow() {
  return {{"DIS3_PER", Yes()},         {"DIS3_PER_COL", Value(114)},
          {"DIS4_PER", Yes()},         {"DIS4_PER_COL", Value(120)},
          {"DIS3_AMT", Yes()},         {"DIS3_AMT_COL", Value(126)},
          {"DIS4_AMT", Yes()},         {"DIS4_AMT_COL", Value(134)},
          {"CaseRate", Yes()},         {"CaseRateCol", Value(142)},
          {"CaseRateStyle", Value(1)},
          {"SPECIFICCESS_PER", Yes()}, {"SPECIFICCESS_COL", Value(153)},
          {"SPECIFICCESS_TAX", Yes()}, {"SPECIFICCESS_TAX_COL", Value(159)},
          {"CESS_TAXPER", Yes()},      {"CESS_TAXPER_COL", Value(168)},
          {"CESS_TAX", Yes()},         {"CESS_TAX_COL", Value(174)},
          {"SGST_TAXPER", Yes()},      {"SGST_TAXPER_COL", Value(183)},
          {"IGST_TAXPER", Yes()},      {"IGST_TAXPER_COL", Value(189)},
          {"CGST_TAXPER", Yes()},      {"CGST_TAXPER_COL", Value(195)},
          {"TAXABLE_AMT", Yes()},      {"TAXABLE_AMT_COL", Value(201)},
          {"PRODUCT_HSN", Yes()},      {"PRODUCT_HSN_COL", Value(212)},
          {"PRODUCT_HSN_PRINTSIZE", Value(10)},
          {"SGST_TAX", Yes()},         {"SGST_TAX_COL", Value(223)},
          {"IGST_TAX", Yes()},         {"IGST_TAX_COL", Value(232)},
          {"CGST_TAX", Yes()},         {"CGST_TAX_COL", Value(241)},
          {"UnitName", Yes()},         {"UnitNameCol", Value(250)},
          {"UnitStyle", Value(1)},
          {"PieceQty", Yes()},         {"PieceQtyCol", Value(256)},
          {"PieceQtyStyle", Value(2)},
          {"exptoprint", Yes()},       {"exptoprintcol", Value(268)},
          {"expToprintformat", Value("mm/yy")},
          {"Composition", Yes()},      {"CompositionCol", Value(274)},
          {"CompositionPrintsize", Value(8)},
          {"dispertot", Yes()},        {"dispertotcol", Value(283)},
          {"dispertotSize", Value(5)},
          {"MarginAmt", Yes()},        {"MarginAmtCol", Value(289)},
          {"MarginAmtSize", Value(7)}, {"MarginAmtStyle", Value(3)},
          {"TotMarginAmt", Yes()},     {"TotMarginAmtCol", Value(297)},
          {"TotMarginAmtSize", Value(8)},
          {"Weight", Yes()},           {"wtcol", Value(306)},
          {"ProdComp", Yes()},         {"ProdCompCol", Value(312)},
          {"ProdCompPrintSize", Value(10)}, {"ProdCompType", Value(1)},
          {"instrate", Yes()},         {"instratecol", Value(323)},
          {"instrateprintsize", Value(6)},
          {"DisForNet", Yes()},        {"DisForNetcol", Value(330)},
          {"DisForNetprintsize", Value(5)},
          {"excise", Yes()},           {"excisecol", Value(336)},
          {"exciseprintsize", Value(5)},
          {"FreeAmt", Yes()},          {"FreeAmtcol", Value(342)},
          {"FreeAmtprintsize", Value(7)}, {"FreeAmtType", Value(1)},
          {"TRateAmount", Yes()},      {"TRateAmountcol", Value(350)},
          {"TRateAmountprintsize", Value(8)},
          {"rplqty", Yes()},           {"RplQtyCol", Value(360)},
          {"RplQtyprintsize", Value(5)}, {"RplQtyAlign", Value("R")},
          {"Godown", Yes()},           {"GodownCol", Value(366)},
          {"godownprintsize", Value(6)},
          {"RACK", Yes()},             {"RACKCol", Value(373)},
          {"RACKprintsize", Value(6)},
          {"totqty", Yes()},           {"totqtycol", Value(380)},
          {"DiscountRsqty", Yes()},    {"DiscountRsqtycol", Value(388)},
          {"DiscountRsqtyprintsize", Value(5)},
          {"mrptotal", Yes()},         {"mrptotalcol", Value(394)},
          {"mrptotalprintsize", Value(8)}, {"MrpTotalWithFree", Yes()},
          {"tradedisamt", Yes()},      {"tradedisamtcol", Value(403)},
          {"Prodgroup", Yes()},        {"ProdgroupCol", Value(411)},
          {"ProdgroupPrintsize", Value(12)},
          {"salesman", Yes()},         {"salesmanCol", Value(424)},
          {"salesmanPrintsize", Value(12)},
          {"NetRateStyle", Value(2)},  {"mrpstyle", Value(2)},
          {"traderatestyle", Value(2)}, {"tradeRateprintsize", Value(7)},
          {"tradeRatealign", Value("R")}, {"saleratestyle", Value(1)},
          {"SaleRateprintsize", Value(7)}, {"SaleRatealign", Value("R")},
          {"QtyFormat", Value("")}};
}

// A print job over the database: the run-wide rows opened as a text printer opens them, the
// cells' job, and the lines of an invoice.
class CellsJob {
 public:
  // anySecondRow: LayoutRow2 is the first distributionpara row whatever its record name (as a
  // printer holds it when the rows were loaded by another rule).
  explicit CellsJob(CellsDb& db, LineSource source = {}, std::string sectorMode = "QUZW",
                    bool anySecondRow = false)
      : ctx_(db.connPtr()) {
    ctx_.settings.sectorMode = std::move(sectorMode);
    ctx_.openCompanyAndParameter();
    ctx_.openLayoutRows("INV");
    if (anySecondRow) ctx_.layoutRow2 = TextRow(db.conn().query("select * from distributionpara"));
    job_ = std::make_unique<LineCellJob>(ctx_, std::move(source));
    lines_ = db.conn().query(kLineQuery, {Value("S/1")});
  }

  // The cells one keyword appends to an empty line (the first line of S/1).
  LineCells Cells(std::string_view keyword, const Value& extra = Value("")) {
    LineCells cells;
    AddLineCell(*job_, lines_, cells, keyword, extra);
    return cells;
  }

  LineCellJob& job() { return *job_; }
  db::Recordset& lines() { return lines_; }
  TextContext& ctx() { return ctx_; }

 private:
  TextContext ctx_;
  std::unique_ptr<LineCellJob> job_;
  db::Recordset lines_;
};

// One case of a table: the layout and line columns, the keyword and the cells it appends.
struct CellCase {
  std::string what;
  Columns first;                   // distributionparameter
  std::optional<Columns> second;   // distributionpara; nullopt: no row
  Columns line;                    // the sale line's columns replacing the standard ones
  std::string keyword;
  LineCells expected;
  Value extra = Value("");
  std::string script = {};         // more fixture rows, after the standard ones
  Columns parameter = {};
  std::string sectorMode = "QUZW";
  bool anySecondRow = false;       // LayoutRow2 whatever its record name
};

inline void RunCellCases(CellsDb& db, const std::vector<CellCase>& cases) {
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.what);
    db.Standard(c.line);
    if (!c.script.empty()) db.exec(c.script);
    db.Layout(c.first, c.second, c.parameter);
    CellsJob job(db, {}, c.sectorMode, c.anySecondRow);
    EXPECT_EQ(job.Cells(c.keyword, c.extra), c.expected);
  }
}

// The database the cases of this test program share.
inline CellsDb& Db() {
  static CellsDb db;
  return db;
}

}  // namespace qz::text::testing
