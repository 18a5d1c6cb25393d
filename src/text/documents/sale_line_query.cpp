/*
 * Builds the single product-line statement of a sale-like document as SQL text plus parameters,
 * without touching a connection. FindSaleDocumentKind maps a header table onto the fixed kind
 * table. BuildProductLineQuery then picks the ProductOrder rule, chooses the grouped, strip or
 * line form, and assembles the select list, the LineFrom joins, the document filter and the order.
 * The detail table is spliced in through the {D} placeholder by Sub, while the document number
 * only travels in params. An unknown kind, an unlisted order or an unreadable order returns an
 * empty query.
 */
#include "text/documents/sale_line_query.h"

#include <string>

#include "base/text.h"
#include "text/documents/variety_pivot.h"

namespace qz::text {

namespace {

// The sale-like kinds, in the order the statements test them.
constexpr SaleDocumentKind kKinds[] = {
    {.headerTable = "SALE", .kindWord = "SALE", .taxLineType = 0, .entryType = 0,
     .document = figures::DocKind::Sale},
    {.headerTable = "TRANSFEROUT", .kindWord = "TRANSFEROUT", .taxLineType = 1, .entryType = 3301,
     .document = figures::DocKind::TransferOut},
    {.headerTable = "PACK", .kindWord = "PACK", .taxLineType = 8, .entryType = 1201,
     .document = figures::DocKind::Pack},
    {.headerTable = "QUOTATION", .kindWord = "QUOTATION", .taxLineType = 15, .entryType = 31001,
     .document = figures::DocKind::Quotation},
    {.headerTable = "SAMPLE", .kindWord = "SAMPLE", .taxLineType = 10, .entryType = 1401,
     .document = figures::DocKind::Sample},
};

// Only the SALE entry has entryType 0, so this singles out the sale; VarietyOf sends its pivot to
// saleDetailVariety instead of the shared outward table.
bool IsSale(const SaleDocumentKind& k) { return k.entryType == 0; }
// Compares with the upper-case name as stored in kKinds, which is the spelling
// FindSaleDocumentKind hands out.
bool IsTransferOut(const SaleDocumentKind& k) { return k.headerTable == "TRANSFEROUT"; }

// How ProductOrder shapes the statement.
enum class Shape { None, Lines, Grouped };
struct OrderRule {
  int64_t value;
  Shape shape;
  std::string_view orderBy;  // {D} stands for the detail table
};
// Values not listed here, such as 2 or 12, find no rule and give an empty query. An empty orderBy
// is built in code: by position for 0, and no ORDER BY at all for the grouped form.
constexpr OrderRule kOrders[] = {
    {0, Shape::Lines, ""},  // by position: see PositionOrder()
    {1, Shape::Lines, "order by product.pname, {D}.pno1"},
    {3, Shape::Grouped, ""},
    {4, Shape::Lines, "order by {D}.godownname, product.pname, {D}.pno1"},
    {5, Shape::Lines, "order by product.rack,product.pname, {D}.pno1"},
    {6, Shape::Lines, "order by party.pname, product.pname"},
    {7, Shape::Lines, "order by party.pname, product.pname"},
    {8, Shape::Lines, "order by {D}.taxper, product.pname"},
    {9, Shape::Lines, "order by {D}.taxper, product.pname"},
    {10, Shape::Lines, "order by product.groupname, product.pname"},
    {11, Shape::Lines, "order by product.groupname, product.pname"},
};

// Example: Sub("order by {D}.taxper", "saledetail") gives "order by saledetail.taxper".
std::string Sub(std::string_view text, std::string_view detail) {
  return Replace(text, "{D}", detail);
}

// The variety table of a kind and what restricts its rows to the kind.
VarietyTable VarietyOf(bool saleTable, const SaleDocumentKind& kind) {
  // The sale's own table is built without any entry type.
  if (saleTable) return SingleKindVariety("saleDetailVariety");
  // Every other kind shares OutDetailVariety and passes its own entryType, e.g. 1201 for a pack.
  return OwnKindVariety("OutDetailVariety", kind.entryType);
}

// The two-slot pivot of the strip form, with its own parentheses; three placeholders.
std::string StripPivot(const VarietyTable& v) {
  // Three selects, one per QFR letter Q, F and R, each move slots [1] and [2] into their own
  // column pair and zero the rest. UNION ALL then SUM per key folds them into one row per line.
  // Each select has its own "invno =?", so this pivot takes three of the four parameters. The
  // second and third selects alias the table as <table>_2 and <table>_1.
  const std::string& t = v.table;
  return "(SELECT " + v.keys +
         ", SUM(A) AS QuantityStrip, SUM(A1) AS  QuantityTab, SUM(B) AS QTYFREESTRIP, SUM(B1) AS "
         "QTYFREETAB, SUM(C) AS RPLQTYSTRIP, SUM(C1) AS RPLQTYTAB FROM (SELECT " +
         v.keys + ", [1] AS A, [2] AS A1, 0 AS B, 0 AS B1, 0.00 AS C, 0 AS C1  FROM  " + t +
         "  WHERE  (QFR = 'Q') AND (invno =?)" + v.own + " Union All  SELECT " + v.keys +
         ", 0 AS A, 0 AS A1, [1] AS B, [2] AS B1, 0.00 AS C, 0.00 AS C1 FROM " + t + " " + t +
         "_2 WHERE (QFR = 'F') AND (invno =?)" + v.own + " Union All  SELECT " + v.keys +
         ", 0 AS A, 0 AS A1, 0 AS B, 0 AS B1, [1] AS C, [2] AS C1 FROM " + t + " " + t +
         "_1 WHERE  (QFR = 'R') AND (invno =?)" + v.own + ")  AS derivedtbl_1  GROUP BY " +
         v.keys + ")";
}

// Head, pack columns, kLineSelectTail and the pivot items are concatenated in that order, so each
// piece but the last must keep its trailing comma.
constexpr std::string_view kLineSelectHead =
    "SELECT {D}.*, temp4.string1, temp4.string2, temp4.string3, temp4.double1, temp4.string5, "
    "temp4.string6,product.ProductPrintName as prdprintname,product.pname as "
    "product_nm,pno,flat,mfg,subhead1,subhead2,  ";
constexpr std::string_view kLinePack = "pack1,product.pack2,";
// The strip form names pack2 without the product prefix.
constexpr std::string_view kStripPack = "pack1,pack2,";
constexpr std::string_view kLineSelectTail =
    "noofcase,party.pname as Company,product.groupname, "
    "stock.mfgdate,product.prodpack,stock.instrate as instrate,unit.unitname,stock.traderate as "
    "traderate,stock.purchaserate,stock.netrate as ntrate,  "
    "product.weight,product.rack,product.packing,product.dpack,unit.subhead3,unit.subhead4,unit."
    "subhead5,";
// These items read the AA columns the strip pivot produces; the grouped form lists the same
// columns in its GROUP BY through kStripGroupColumns.
constexpr std::string_view kStripItems =
    "AA.QuantityStrip as QuantityStrip,AA.QuantityTab as QuantityTab,AA.QTYFREESTRIP as "
    "QTYFREESTRIP,AA.QTYFREETAB as QTYFREETAB,  AA.RPLQTYSTRIP as RPLQTYSTRIP,AA.RPLQTYTAB as "
    "RPLQTYTAB";
constexpr std::string_view kStripGroupColumns =
    "AA.QuantityStrip,AA.QuantityTab,AA.QTYFREESTRIP,AA.QTYFREETAB,AA.RPLQTYSTRIP,AA.RPLQTYTAB";

// The joins of the per-line forms. `pivot` brings its own parentheses; `pivotSide` names the
// detail table in the pivot join ("SALEDETAIL" for a sale ordered by position or name).
std::string LineFrom(std::string_view d, std::string_view pivot, std::string_view pivotSide,
                     std::string_view position) {
  // Six LEFT JOINs nest outwards from the detail table, so a detail line stays even without a
  // pivot, temp4, stock, product, unit or maker row. The pivot is joined on the pivotSide name,
  // and temp4 on the position column, e.g. saledetail.RecPos = temp4.double3.
  std::string p(pivotSide), t(d), pos(position);
  return "FROM ((((((" + t + " LEFT JOIN " + std::string(pivot) + " AS AA ON (" + p +
         ".productPos=AA.productPos)  AND (" + p + ".batchno=AA.batchno) AND (" + p +
         ".pno1=AA.pno1) AND (" + p + ".INVNO=AA.INVNO)) LEFT JOIN temp4 ON (" + t +
         ".invno = temp4.InvNo)  AND (" + t + ".batchno = temp4.string4) AND (" + t +
         ".pno1 = temp4.double2) AND (" + t + "." + pos + " = temp4.double3)) LEFT JOIN stock ON (" +
         t + ".batchno = stock.batchno) AND (" + t + ".pno1 = stock.pno1))  LEFT JOIN product ON " +
         t + ".pno1 = product.pno1) LEFT JOIN unit ON product.unit = unit.unitno) LEFT JOIN party "
         "ON product.company = party.pcode)";
}

// Grouped rows fill the per-line columns with constants and take First or Sum over one product's
// sale lines. Only the mrp and NetRate items use {D}; the rest name Saledetail directly.
constexpr std::string_view kGroupedSelect =
    "Select 0 as exptoprint,product.prodpack,'' as packingrate,'' as scheme,0 as repqty,0 as "
    "discount1,0 as discount2, '' as subhead1,'' as subhead2,'0' as pack1,'0' as pack2,0 as "
    "noofcase,'' as batchtoprint2,0 as flatrate, 0 as discount1Amt, 0 as discount2Amt,'' as mfg, "
    "Saledetail.Invno As Invno ,Product.Pno1 As PNo1 ,Product.Pname As product_nm ,'' as "
    "prdprintname, '' as pno,0 as flat, First(Saledetail.Batchno) As Batchno, "
    "Sum(Saledetail.Quantity) As Quantity , Sum(Saledetail.freequantity) As Freequantity ,  "
    "First(Saledetail.Rate) As Rate, First(Saledetail.orgrate) As orgrate, Sum(Saledetail.amount) "
    "As Amount , First(Saledetail.Taxper) As Taxper,  First(Saledetail.discountper) As "
    "discountper, sum(Saledetail.discount) As discount,sum(Saledetail.tax) As tax,first({D}.mrp) "
    "as mrp ,  first({D}.NetRate) as NetRate , sum(Saledetail.NetAmount) As NetAmount,";

}  // namespace

// Example: "pack" upper-cases to "PACK" and returns the pack entry, while "SALES" matches nothing.
// The pointer refers to the static kind table, so it stays valid for the program's life.
const SaleDocumentKind* FindSaleDocumentKind(std::string_view headerTable) {
  std::string upper = UCase(headerTable);
  for (const SaleDocumentKind& k : kKinds)
    if (k.headerTable == upper) return &k;
  return nullptr;
}

ProductLineQuery BuildProductLineQuery(const ProductLineQueryInput& in,
                                       const Value& documentNumber) {
  ProductLineQuery q;
  // An empty query has both empty sql and empty params.
  if (!in.kind || !in.productOrder) return q;
  const SaleDocumentKind& kind = *in.kind;
  const OrderRule* rule = nullptr;
  // The values in kOrders are distinct, so at most one rule matches.
  for (const OrderRule& r : kOrders)
    if (r.value == *in.productOrder) rule = &r;
  if (!rule || rule->shape == Shape::None) return q;
  const bool quzr = in.sectorMode == "QUZR";
  const std::string d(in.detailTable);

  if (rule->shape == Shape::Grouped) {
    // ProductOrder 3 groups only a sale; any other kind gets no statement.
    if (!IsSale(kind)) return q;
    VarietyTable v = VarietyOf(true, kind);
    // QUZR takes the strip pivot; otherwise the fifteen-slot pivot is used, wrapped in the
    // parentheses it does not bring.
    std::string pivot = quzr ? StripPivot(v) : "(" + FifteenSlotPivot(v) + ")";
    q.sql = Sub(kGroupedSelect, d) + " " +
            (quzr ? std::string(kStripItems) : PivotSelectItems()) +
            " From ((Saledetail LEFT JOIN " + pivot +
            " AS AA ON (SALEDETAIL.productPos=AA.productPos)  AND "
            "(SALEDETAIL.batchno=AA.batchno) AND (SALEDETAIL.pno1=AA.pno1) AND "
            "(SALEDETAIL.INVNO=AA.INVNO)) INNER JOIN Product On Saledetail.Pno1 = Product.Pno1)" +
            " Where Saledetail.Invno = ?" +
            " Group  By Saledetail.Invno , Product.Pname,Product.Pno1,product.prodpack," +
            (quzr ? std::string(kStripGroupColumns) : PivotGroupColumns());
    // With the strip pivot this is three copies for its selects and one for the Where.
    q.params.assign(4, documentNumber);
    return q;
  }

  // The strip form for a sale or a transfer-out in the "QUZR" mode, else the line form.
  const bool strip = quzr && (IsSale(kind) || IsTransferOut(kind));
  // The fifteen-slot pivot reads the sale's own table only in the "QUZW" mode.
  VarietyTable v = VarietyOf(IsSale(kind) && (strip || !quzr), kind);
  std::string pivot = strip ? StripPivot(v) : "(" + FifteenSlotPivot(v) + ")";
  // A sale ordered by position (0) or name (1) joins the pivot on the literal SALEDETAIL. Every
  // other case uses the detail table name, e.g. "saledetail" for a sale ordered by group (10).
  std::string pivotSide = IsSale(kind) && rule->value <= 1 ? "SALEDETAIL" : d;
  std::string select = Sub(kLineSelectHead, d) + std::string(strip ? kStripPack : kLinePack) +
                       std::string(kLineSelectTail) +
                       (strip ? std::string(kStripItems) : PivotSelectItems());
  std::string where = "where " + d + ".invno =?";
  // A line with no pivot row has a Null AA.EntType, which IIF replaces with the kind's own type,
  // so the line still passes. Example for a transfer-out: IIF(Null → 3301) = (3301) keeps it,
  // while a pivot row carrying a different EntType fails the test.
  if (!IsSale(kind)) {
    std::string e = std::to_string(kind.entryType);
    where += " AND IIF(AA.EntType IS NOT NULL,AA.EntType," + e + ")=(" + e + ")";
  }
  std::string orderBy;
  // Order 0 of a sale outside QUZR uses productPos; every other kind and mode uses the input
  // position column, e.g. AutoInc for quotation lines.
  if (rule->value == 0)
    orderBy = "ORDER BY " + d + "." +
              (IsSale(kind) && !quzr ? std::string("productPos") : std::string(in.positionColumn));
  else
    orderBy = Sub(rule->orderBy, d);
  // The Where holds the last "?", after the pivot's placeholders in the join.
  q.sql = select + " " + LineFrom(d, pivot, pivotSide, in.positionColumn) + " " + where + " " +
          orderBy;
  q.params.assign(4, documentNumber);
  return q;
}

}  // namespace qz::text
