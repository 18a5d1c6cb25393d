/*
 * Maps a document's header table to one of three purchase kinds, and builds the SQL that reads
 * that document's lines together with their pivot, product, unit and stock columns. A caller first
 * finds the kind with FindPurchaseDocumentKind, then passes it to BuildPurchaseLineQuery with the
 * detail table, the position column and the document number. The result is the SQL text with every
 * placeholder filled, plus the parameter list it needs.
 */
#include "text/documents/purchase_line_query.h"

#include "base/text.h"
#include "text/documents/variety_pivot.h"

namespace qz::text {

namespace {

// Each kind's entry type chooses its variety table in BuildPurchaseLineQuery: 0 uses the
// single-kind table, and any other value is passed to the own-kind table.
constexpr PurchaseDocumentKind kKinds[] = {
    {.headerTable = "PURCHASE",
     .returnsWord = "PUR",
     .taxLineType = 2,
     .entryType = 0,
     .lineDocument = LineDocument::Purchase,
     .document = figures::DocKind::Purchase},
    {.headerTable = "TRANSFERIN",
     .returnsWord = "TIN",
     .taxLineType = 3,
     .entryType = 3201,
     .lineDocument = LineDocument::TransferIn,
     .document = figures::DocKind::TransferIn},
    {.headerTable = "CHALLAN",
     .returnsWord = "",
     .taxLineType = 9,
     .entryType = 2201,
     .lineDocument = LineDocument::Challan,
     .document = figures::DocKind::Challan},
};

// The line's own columns, then the product, unit and stock columns the cells read. {D} stands
// for the detail table.
constexpr std::string_view kSelect =
    "SELECT {D}.*, temp4.string1, temp4.string2, temp4.string3, temp4.double1, product.pname AS "
    "product_nm, product.ProductPrintName, product.pno AS prdpno, product.flat, product.mfg,  "
    "unit.subhead1, unit.subhead2, product.pack1, product.pack2, product.noofcase, "
    "product.groupname, stock.mfgdate AS smfgdt, product.ProdPack, unit.unitname, "
    "stock.traderate AS traderate, product.Weight,  product.Rack,product.DPack, unit.subhead3, "
    "unit.subhead4, unit.subhead5, stock.expdate as s_expdate, ";

// The joins; {P} stands for the pivot, {POS} for the position column.
constexpr std::string_view kFrom =
    " FROM (((({D} LEFT JOIN ({P}) AS AA ON ({D}.productPos=AA.productPos)  AND "
    "({D}.batchno=AA.batchno) AND ({D}.pno1=AA.pno1) AND ({D}.sno=AA.INVNO)) LEFT JOIN temp4 ON "
    "({D}.sno = temp4.InvNo) AND ({D}.batchno = temp4.string4) AND ({D}.pno1 = temp4.double2)  "
    "AND ({D}.{POS} = temp4.double3)) LEFT JOIN product ON {D}.pno1 = product.pno1) LEFT JOIN "
    "unit ON product.unit = unit.unitno) LEFT JOIN stock ON  ({D}.batchno = stock.batchno) AND "
    "({D}.pno1 = stock.pno1) where {D}.sno =? ORDER BY {D}.{POS}";

}  // namespace

const PurchaseDocumentKind* FindPurchaseDocumentKind(std::string_view headerTable) {
  // The name is upper-cased before the comparison, so "purchase" finds the first kind; a name
  // matching none of the three gives nullptr.
  const std::string upper = UCase(headerTable);
  for (const PurchaseDocumentKind& k : kKinds)
    if (k.headerTable == upper) return &k;
  return nullptr;
}

PurchaseLineQuery BuildPurchaseLineQuery(const PurchaseDocumentKind& kind,
                                         std::string_view detailTable,
                                         std::string_view positionColumn,
                                         const Value& documentNumber) {
  const VarietyTable variety = kind.entryType == 0
                                   ? SingleKindVariety("purchaseDetailVariety")
                                   : OwnKindVariety("InDetailVariety", kind.entryType);
  // {P} and {POS} are filled in the joins first; {D} is replaced last over the whole joined text,
  // so the select, the pivot items and the joins all name the same detail table.
  std::string from = Replace(kFrom, "{P}", FifteenSlotPivot(variety));
  from = Replace(from, "{POS}", positionColumn);
  PurchaseLineQuery q;
  q.sql = Replace(std::string(kSelect) + PivotSelectItems() + from, "{D}", detailTable);
  // Three placeholders in the pivot, one for the lines.
  q.params.assign(4, Value(LTrim(documentNumber.textOrEmpty())));
  return q;
}

std::string_view PurchaseSizeRowsStatement() {
  // Size rows come back in autono order for the record number bound to the one parameter.
  return "select  * from SizeData where rno=? and recordof = 'PUR' order by autono";
}

}  // namespace qz::text
