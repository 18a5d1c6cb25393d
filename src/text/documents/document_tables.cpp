/*
 * Maps each document table name and role to the columns that identify its rows: the column holding
 * the document number and, where one is kept, the column giving a detail line's position.
 * FindDocumentTable is the only lookup; it scans the constant table by role and by name compared
 * through EqualsNoCase. A caller that knows a header and its detail table can therefore find both
 * through the same function, each under its own role.
 */
#include "text/documents/document_tables.h"

#include "base/text.h"

namespace qz::text {

namespace {

using enum TableRole;

// Each header is followed by its detail, and the detail uses the header's numberColumn: for
// example, saledetail and sale both use invno, so a document's lines are selected by its header's
// number. Headers always leave positionColumn empty, and so do the details of the account and
// stock documents. The sale family uses RecPos except Quotationdetail, which uses AutoInc.
// orderindetail spells autoinc in lower case, and the names keep their mixed case as written.
// StockTransfer is the only header without a detail entry.
constexpr DocumentTable kTables[] = {
    // Sale-like documents (the sale printer).
    {.name = "sale", .role = Header, .numberColumn = "invno", .positionColumn = ""},
    {.name = "saledetail", .role = Detail, .numberColumn = "invno", .positionColumn = "RecPos"},
    {.name = "transferout", .role = Header, .numberColumn = "invno", .positionColumn = ""},
    {.name = "transferoutdetail", .role = Detail, .numberColumn = "invno",
     .positionColumn = "RecPos"},
    {.name = "pack", .role = Header, .numberColumn = "invno", .positionColumn = ""},
    {.name = "packdetail", .role = Detail, .numberColumn = "invno", .positionColumn = "RecPos"},
    {.name = "quotation", .role = Header, .numberColumn = "invno", .positionColumn = ""},
    {.name = "Quotationdetail", .role = Detail, .numberColumn = "invno",
     .positionColumn = "AutoInc"},
    {.name = "Sample", .role = Header, .numberColumn = "invno", .positionColumn = ""},
    {.name = "sampledetail", .role = Detail, .numberColumn = "invno", .positionColumn = "RecPos"},
    // Purchase-like documents.
    {.name = "purchase", .role = Header, .numberColumn = "sno", .positionColumn = ""},
    {.name = "purchasedetail", .role = Detail, .numberColumn = "sno", .positionColumn = "AutoInc"},
    {.name = "transferin", .role = Header, .numberColumn = "sno", .positionColumn = ""},
    {.name = "transferindetail", .role = Detail, .numberColumn = "sno",
     .positionColumn = "AutoInc"},
    {.name = "challan", .role = Header, .numberColumn = "sno", .positionColumn = ""},
    {.name = "challandetail", .role = Detail, .numberColumn = "sno", .positionColumn = "AutoInc"},
    // Notes.
    {.name = "credit", .role = Header, .numberColumn = "creditno", .positionColumn = ""},
    {.name = "creditdetail", .role = Detail, .numberColumn = "creditno",
     .positionColumn = "AutoInc"},
    {.name = "debit", .role = Header, .numberColumn = "creditno", .positionColumn = ""},
    {.name = "debitdetail", .role = Detail, .numberColumn = "creditno",
     .positionColumn = "AutoInc"},
    {.name = "replacein", .role = Header, .numberColumn = "creditno", .positionColumn = ""},
    {.name = "replaceindetail", .role = Detail, .numberColumn = "creditno",
     .positionColumn = "AutoInc"},
    // Replace-out.
    {.name = "replaceout", .role = Header, .numberColumn = "invno", .positionColumn = ""},
    {.name = "replaceoutdetail", .role = Detail, .numberColumn = "invno",
     .positionColumn = "AutoInc"},
    // Orders.
    {.name = "orderin", .role = Header, .numberColumn = "sno", .positionColumn = ""},
    {.name = "orderindetail", .role = Detail, .numberColumn = "sno", .positionColumn = "autoinc"},
    {.name = "companyorder", .role = Header, .numberColumn = "sno", .positionColumn = ""},
    {.name = "companyorderdetail", .role = Detail, .numberColumn = "sno",
     .positionColumn = "AutoInc"},
    // Account documents.
    {.name = "money", .role = Header, .numberColumn = "mno", .positionColumn = ""},
    {.name = "moneydetail", .role = Detail, .numberColumn = "mno", .positionColumn = ""},
    {.name = "voucher", .role = Header, .numberColumn = "mno", .positionColumn = ""},
    {.name = "Voucherdetail", .role = Detail, .numberColumn = "mno", .positionColumn = ""},
    {.name = "journal", .role = Header, .numberColumn = "mno", .positionColumn = ""},
    {.name = "Journaldetail", .role = Detail, .numberColumn = "mno", .positionColumn = ""},
    {.name = "Mjournal", .role = Header, .numberColumn = "mno", .positionColumn = ""},
    {.name = "mJOURNALdetail", .role = Detail, .numberColumn = "mno", .positionColumn = ""},
    // Stock documents.
    {.name = "StockTransfer", .role = Header, .numberColumn = "TransferNo", .positionColumn = ""},
    {.name = "Breakage", .role = Header, .numberColumn = "invno", .positionColumn = ""},
    {.name = "Breakagedetail", .role = Detail, .numberColumn = "invno", .positionColumn = ""},
    {.name = "Hold", .role = Header, .numberColumn = "invno", .positionColumn = ""},
    {.name = "Holddetail", .role = Detail, .numberColumn = "invno", .positionColumn = ""},
    {.name = "Surplus", .role = Header, .numberColumn = "invno", .positionColumn = ""},
    {.name = "Surplusdetail", .role = Detail, .numberColumn = "invno", .positionColumn = ""},
    {.name = "Shortage", .role = Header, .numberColumn = "invno", .positionColumn = ""},
    {.name = "Shortagedetail", .role = Detail, .numberColumn = "invno", .positionColumn = ""},
    {.name = "Release", .role = Header, .numberColumn = "invno", .positionColumn = ""},
    {.name = "Releasedetail", .role = Detail, .numberColumn = "invno", .positionColumn = ""},
};

}  // namespace

// A linear scan in table order that returns the first entry matching both the role and the name.
// For example, ("saledetail", Detail) yields invno with RecPos, while ("saledetail", Header)
// matches nothing, because the role is tested before the name.
const DocumentTable* FindDocumentTable(std::string_view name, TableRole role) {
  for (const DocumentTable& t : kTables)
    if (t.role == role && EqualsNoCase(t.name, name)) return &t;
  // Any name not listed under the requested role gives nullptr, including StockTransfer asked as a
  // Detail. Callers must test the result before reading its columns.
  return nullptr;
}

}  // namespace qz::text
