/*
 * Describes each document kind's storage and answers lookups over it. One table gives every kind
 * its header and line tables, key columns and the column names for quantity, rate, tax and
 * discount; an empty name means the kind has no such table or column. Two ordered lists map an
 * integer type code, refined by a sub-type or flag, to a kind and to which columns tax-line and
 * tax-summary figures read. The helpers turn a comma list of document numbers into clean items,
 * make the value bound for a key column, and build the `?` markers for binding several values.
 */
#include "figures/document_kinds.h"

#include <array>

#include "base/convert.h"
#include "base/text.h"
#include "base/trace.h"

namespace qz::figures {

namespace {

// One row per kind; a column a kind does not have is left out (none).
const std::array<DocTables, 19> kTables = {{
    {.kind = DocKind::Sale, .name = "sale invoice", .header = "sale", .headerKey = "invno",
     .lines = "saledetail", .lineKey = "invno", .numericKey = false, .position = "recpos",
     .quantity = "quantity", .free = "freequantity", .rate = "rate", .taxName = "taxper",
     .mrp = "mrp", .orgMrp = "orgmrp", .discount = "discount", .discountRs = "discountrs",
     .disForNet = "disfornet", .orgRate = "orgrate"},
    {.kind = DocKind::TransferOut, .name = "transfer-out", .header = "transferout",
     .headerKey = "invno", .lines = "transferoutdetail", .lineKey = "invno", .numericKey = false,
     .position = "RecPos", .quantity = "quantity", .free = "freequantity", .rate = "rate",
     .taxName = "taxper", .mrp = "mrp", .orgMrp = "orgmrp", .discount = "discount",
     .discountRs = "discountrs", .disForNet = "disfornet", .orgRate = "orgrate"},
    {.kind = DocKind::Purchase, .name = "purchase", .header = "purchase", .headerKey = "sno",
     .lines = "purchasedetail", .lineKey = "sno", .numericKey = false, .position = "AutoInc",
     .quantity = "qtybilled", .free = "qtyfree", .rate = "purchaserate", .taxName = "taxper",
     .mrp = "mrp", .orgMrp = "orgmrp", .discount = "discountamount"},
    {.kind = DocKind::RevChargePurchase, .name = "reverse-charge purchase", .header = "purchase",
     .headerKey = "sno", .lines = "purrevchargedetail", .lineKey = "sno", .numericKey = false,
     .position = "ProductPos", .quantity = "quantity", .free = "freequantity",
     .rate = "purchaserate", .taxName = "Taxplan", .mrp = "mrp", .discount = "discountamount",
     .invType = "PUR"},
    {.kind = DocKind::RevChargeVoucher, .name = "reverse-charge voucher", .header = "",
     .headerKey = "", .lines = "voucherrevchargedetail", .lineKey = "sno", .numericKey = false,
     .position = "ProductPos", .quantity = "quantity", .free = "freequantity",
     .rate = "purchaserate", .taxName = "taxplan", .mrp = "mrp", .discount = "discountamount",
     .invType = "VHR"},
    {.kind = DocKind::TransferIn, .name = "transfer-in", .header = "transferin",
     .headerKey = "sno", .lines = "transferindetail", .lineKey = "sno", .numericKey = false,
     .position = "AutoInc", .quantity = "qtybilled", .free = "qtyfree", .rate = "purchaserate",
     .taxName = "taxper", .mrp = "mrp", .orgMrp = "orgmrp", .discount = "discountamount"},
    {.kind = DocKind::CreditNote, .name = "credit note", .header = "credit",
     .headerKey = "creditno", .lines = "creditdetail", .lineKey = "creditno", .numericKey = false,
     .position = "AutoInc", .quantity = "quantity", .free = "quantityfree", .rate = "rate1",
     .taxName = "taxtype", .mrp = "mrp", .orgMrp = "orgmrp", .discount = "discount",
     .rate2 = "rate2", .status = "status", .scheme = "scheme"},
    {.kind = DocKind::DebitNote, .name = "debit note", .header = "debit", .headerKey = "creditno",
     .lines = "debitdetail", .lineKey = "creditno", .numericKey = false, .position = "AutoInc",
     .quantity = "quantity", .free = "quantityfree", .rate = "rate1", .taxName = "taxtype",
     .mrp = "mrp", .orgMrp = "orgmrp", .discount = "discount", .rate2 = "rate2",
     .status = "status", .scheme = "scheme"},
    {.kind = DocKind::Pack, .name = "pack", .header = "pack", .headerKey = "invno",
     .lines = "packdetail", .lineKey = "invno", .numericKey = false, .position = "RecPos",
     .quantity = "quantity", .free = "freequantity", .rate = "rate", .taxName = "taxper",
     .mrp = "mrp", .orgMrp = "orgmrp", .discount = "discount", .orgRate = "orgrate"},
    {.kind = DocKind::Challan, .name = "challan", .header = "challan", .headerKey = "sno",
     .lines = "challandetail", .lineKey = "sno", .numericKey = false, .position = "AutoInc",
     .quantity = "qtybilled", .free = "qtyfree", .rate = "purchaserate", .taxName = "taxper",
     .mrp = "mrp", .orgMrp = "orgmrp", .discount = "discountamount"},
    {.kind = DocKind::Sample, .name = "sample", .header = "Sample", .headerKey = "invno",
     .lines = "sampledetail", .lineKey = "invno", .numericKey = false, .position = "RecPos",
     .quantity = "quantity", .free = "freequantity", .rate = "rate", .taxName = "taxper",
     .mrp = "mrp", .orgMrp = "orgmrp", .discount = "discount"},
    {.kind = DocKind::SaleOrder, .name = "sale order", .header = "orderin", .headerKey = "sno",
     .lines = "orderindetail", .lineKey = "sno", .numericKey = true, .position = "autoinc",
     .quantity = "quantity", .free = "free", .rate = "rate", .taxName = "taxper", .mrp = "mrp",
     .discount = "discount"},
    {.kind = DocKind::CompanyOrder, .name = "company order", .header = "companyorder",
     .headerKey = "sno", .lines = "companyorderdetail", .lineKey = "sno", .numericKey = true,
     .position = "AutoInc", .quantity = "quantity", .free = "free", .rate = "rate",
     .taxName = "taxper", .discount = "discountamount"},
    {.kind = DocKind::ReplaceIn, .name = "replace-in", .header = "replacein",
     .headerKey = "creditno", .lines = "replaceindetail", .lineKey = "creditno",
     .numericKey = true, .position = "AutoInc", .quantity = "quantity", .free = "quantityfree",
     .rate = "rate1", .taxName = "taxtype", .mrp = "mrp", .discount = "discount"},
    {.kind = DocKind::ReplaceOut, .name = "replace-out", .header = "replaceout",
     .headerKey = "invno", .lines = "replaceoutdetail", .lineKey = "invno", .numericKey = true,
     .position = "AutoInc", .quantity = "quantity", .free = "freequantity", .rate = "rate",
     .taxName = "taxper", .mrp = "mrp", .discount = "discount"},
    {.kind = DocKind::Quotation, .name = "quotation", .header = "quotation", .headerKey = "invno",
     .lines = "Quotationdetail", .lineKey = "invno", .numericKey = false, .position = "AutoInc",
     .quantity = "quantity", .free = "freequantity", .rate = "rate", .taxName = "taxper",
     .mrp = "mrp", .discount = "discount"},
    {.kind = DocKind::MoneyReceipt, .name = "money receipt", .header = "[money]",
     .headerKey = "mno", .lines = "advancetax", .lineKey = "mno", .numericKey = false,
     .invType = "MRT"},
    {.kind = DocKind::Voucher, .name = "voucher", .header = "[voucher]", .headerKey = "mno",
     .lines = "advancetax", .lineKey = "mno", .numericKey = false, .invType = "VHR"},
    {.kind = DocKind::ManualJournal, .name = "manual journal", .header = "[Mjournal]",
     .headerKey = "mno", .lines = "advancetax", .lineKey = "mno", .numericKey = false,
     .invType = "MJRL"},
}};

// Rows are searched in order by FindTaxLineDoc and the first match wins, so the sub-typed type-2
// rows must stay ahead of the type-2 row with sub-type -1. That row matches any sub-type; placed
// first, it would hide both reverse-charge kinds. These type codes are counted from 0 (sale is 0)
// and differ from the codes in kTaxSummaryDocs; the manual journal uses 777.
const std::vector<TaxLineDoc> kTaxLineDocs = {
    {.type = 0, .subType = -1, .kind = DocKind::Sale, .readsMrp = true, .readsOrgMrp = true,
     .readsExtraDiscount = true, .advanceTax = false},
    {.type = 1, .subType = -1, .kind = DocKind::TransferOut, .readsMrp = true, .readsOrgMrp = true,
     .readsExtraDiscount = true, .advanceTax = false},
    {.type = 2, .subType = 1, .kind = DocKind::RevChargePurchase, .readsMrp = true,
     .readsOrgMrp = false, .readsExtraDiscount = false, .advanceTax = false,
     .readsExtraCondition = true},
    {.type = 2, .subType = 2, .kind = DocKind::RevChargeVoucher, .readsMrp = true,
     .readsOrgMrp = false, .readsExtraDiscount = false, .advanceTax = false,
     .readsExtraCondition = true},
    {.type = 2, .subType = -1, .kind = DocKind::Purchase, .readsMrp = true, .readsOrgMrp = true,
     .readsExtraDiscount = false, .advanceTax = false},
    {.type = 3, .subType = -1, .kind = DocKind::TransferIn, .readsMrp = true, .readsOrgMrp = true,
     .readsExtraDiscount = false, .advanceTax = false},
    {.type = 4, .subType = -1, .kind = DocKind::CreditNote, .readsMrp = true, .readsOrgMrp = true,
     .readsExtraDiscount = false, .advanceTax = false},
    {.type = 5, .subType = -1, .kind = DocKind::DebitNote, .readsMrp = true, .readsOrgMrp = true,
     .readsExtraDiscount = false, .advanceTax = false},
    {.type = 6, .subType = -1, .kind = DocKind::MoneyReceipt, .readsMrp = false,
     .readsOrgMrp = false, .readsExtraDiscount = false, .advanceTax = true},
    {.type = 7, .subType = -1, .kind = DocKind::Voucher, .readsMrp = false, .readsOrgMrp = false,
     .readsExtraDiscount = false, .advanceTax = true},
    {.type = 777, .subType = -1, .kind = DocKind::ManualJournal, .readsMrp = false,
     .readsOrgMrp = false, .readsExtraDiscount = false, .advanceTax = true},
    {.type = 8, .subType = -1, .kind = DocKind::Pack, .readsMrp = true, .readsOrgMrp = true,
     .readsExtraDiscount = false, .advanceTax = false},
    {.type = 9, .subType = -1, .kind = DocKind::Challan, .readsMrp = true, .readsOrgMrp = true,
     .readsExtraDiscount = false, .advanceTax = false},
    {.type = 10, .subType = -1, .kind = DocKind::Sample, .readsMrp = true, .readsOrgMrp = true,
     .readsExtraDiscount = false, .advanceTax = false},
    {.type = 11, .subType = -1, .kind = DocKind::SaleOrder, .readsMrp = true, .readsOrgMrp = false,
     .readsExtraDiscount = false, .advanceTax = false},
    {.type = 12, .subType = -1, .kind = DocKind::CompanyOrder, .readsMrp = false,
     .readsOrgMrp = false, .readsExtraDiscount = false, .advanceTax = false},
    {.type = 13, .subType = -1, .kind = DocKind::ReplaceIn, .readsMrp = false,
     .readsOrgMrp = false, .readsExtraDiscount = false, .advanceTax = false},
    {.type = 14, .subType = -1, .kind = DocKind::ReplaceOut, .readsMrp = false,
     .readsOrgMrp = false, .readsExtraDiscount = false, .advanceTax = false},
    {.type = 15, .subType = -1, .kind = DocKind::Quotation, .readsMrp = false,
     .readsOrgMrp = false, .readsExtraDiscount = false, .advanceTax = false},
};

// Searched in order by FindTaxSummaryDoc, so the type-3 row with flag 1 (reverse-charge purchase)
// must precede the type-3 row with flag -1, which accepts any flag. Here sale is type 1, one
// higher than in kTaxLineDocs. Types 10 and 15 both resolve to the quotation kind.
const std::vector<TaxSummaryDoc> kTaxSummaryDocs = {
    {.type = 1, .flag = -1, .kind = DocKind::Sale, .readsMrp = true,
     .rate = SummaryRate::SchemeWise, .readsDiscountRs = true, .perQuantityTax = true,
     .joinsParty = false},
    {.type = 2, .flag = -1, .kind = DocKind::TransferOut, .readsMrp = true,
     .rate = SummaryRate::SchemeWise, .readsDiscountRs = true, .perQuantityTax = true,
     .joinsParty = true},
    {.type = 3, .flag = 1, .kind = DocKind::RevChargePurchase, .readsMrp = true,
     .rate = SummaryRate::Stored, .readsDiscountRs = false, .perQuantityTax = false,
     .joinsParty = true},
    {.type = 3, .flag = -1, .kind = DocKind::Purchase, .readsMrp = true,
     .rate = SummaryRate::Stored, .readsDiscountRs = false, .perQuantityTax = true,
     .joinsParty = true},
    {.type = 4, .flag = -1, .kind = DocKind::TransferIn, .readsMrp = true,
     .rate = SummaryRate::Stored, .readsDiscountRs = false, .perQuantityTax = true,
     .joinsParty = true},
    {.type = 5, .flag = -1, .kind = DocKind::CreditNote, .readsMrp = true,
     .rate = SummaryRate::NoteScheme, .readsDiscountRs = false, .perQuantityTax = true,
     .joinsParty = true},
    {.type = 6, .flag = -1, .kind = DocKind::DebitNote, .readsMrp = true,
     .rate = SummaryRate::NoteScheme, .readsDiscountRs = false, .perQuantityTax = true,
     .joinsParty = true},
    {.type = 7, .flag = -1, .kind = DocKind::Sample, .readsMrp = true, .rate = SummaryRate::Stored,
     .readsDiscountRs = false, .perQuantityTax = true, .joinsParty = true},
    {.type = 8, .flag = -1, .kind = DocKind::Challan, .readsMrp = true,
     .rate = SummaryRate::Stored, .readsDiscountRs = false, .perQuantityTax = true,
     .joinsParty = true},
    {.type = 9, .flag = -1, .kind = DocKind::Pack, .readsMrp = true,
     .rate = SummaryRate::SchemeWise, .readsDiscountRs = false, .perQuantityTax = true,
     .joinsParty = true},
    {.type = 10, .flag = -1, .kind = DocKind::Quotation, .readsMrp = true,
     .rate = SummaryRate::Stored, .readsDiscountRs = false, .perQuantityTax = true,
     .joinsParty = true},
    {.type = 11, .flag = -1, .kind = DocKind::SaleOrder, .readsMrp = true,
     .rate = SummaryRate::Stored, .readsDiscountRs = false, .perQuantityTax = true,
     .joinsParty = true},
    {.type = 12, .flag = -1, .kind = DocKind::CompanyOrder, .readsMrp = false,
     .rate = SummaryRate::Stored, .readsDiscountRs = false, .perQuantityTax = true,
     .joinsParty = true},
    {.type = 13, .flag = -1, .kind = DocKind::ReplaceIn, .readsMrp = true,
     .rate = SummaryRate::Stored, .readsDiscountRs = false, .perQuantityTax = true,
     .joinsParty = true},
    {.type = 14, .flag = -1, .kind = DocKind::ReplaceOut, .readsMrp = true,
     .rate = SummaryRate::Stored, .readsDiscountRs = false, .perQuantityTax = true,
     .joinsParty = true},
    {.type = 15, .flag = -1, .kind = DocKind::Quotation, .readsMrp = true,
     .rate = SummaryRate::Stored, .readsDiscountRs = false, .perQuantityTax = true,
     .joinsParty = true},
};

}  // namespace

// Linear scan over the kinds in kTables; the table is small and fixed, so no index is kept.
const DocTables& Tables(DocKind kind) {
  for (const auto& t : kTables)
    if (t.kind == kind) return t;
  // A kind with no row gets the sale invoice's row rather than an error, so callers always receive
  // valid table names.
  return kTables[0];
}

// Both accessors return references to namespace-scope vectors, which stay valid for the whole run;
// callers may keep the reference or pointers into it.
const std::vector<TaxLineDoc>& TaxLineDocs() { return kTaxLineDocs; }
const std::vector<TaxSummaryDoc>& TaxSummaryDocs() { return kTaxSummaryDocs; }

// Returns the first row whose type equals `type` and whose sub-type is -1 (any) or equals
// `subType`. For example, (2, 2) gives the reverse-charge voucher, (2, 5) the purchase, and (0, 7)
// the sale. A type that has no row, such as 16, gives nullptr, which callers must check.
const TaxLineDoc* FindTaxLineDoc(int type, int subType) {
  for (const auto& d : kTaxLineDocs)
    if (d.type == type && (d.subType == -1 || d.subType == subType)) return &d;
  return nullptr;
}

// Same first-match rule as FindTaxLineDoc, with the flag as the refinement: (3, 1) gives the
// reverse-charge purchase, (3, 0) or any other flag gives the purchase, and an unknown type gives
// nullptr.
const TaxSummaryDoc* FindTaxSummaryDoc(int type, int flag) {
  for (const auto& d : kTaxSummaryDocs)
    if (d.type == type && (d.flag == -1 || d.flag == flag)) return &d;
  return nullptr;
}

// Removes one pair of single quotes that encloses the trimmed number. Only the outer pair goes,
// and spaces inside the quotes stay, so " 'A1 ' " becomes "A1 ".
std::string UnquoteNumber(std::string_view number) {
  std::string trimmed = Trim(number);
  // The size check keeps a lone quote (size 1) from counting as both the opening and the closing
  // quote.
  if (trimmed.size() >= 2 && trimmed.front() == '\'' && trimmed.back() == '\'')
    return trimmed.substr(1, trimmed.size() - 2);
  // When the number is not quoted, the input is returned as given, not the trimmed copy, so " A1 "
  // stays " A1 ".
  return std::string(number);
}

// Splits a comma list into document numbers with UnquoteNumber applied to each piece. Order and
// duplicates are kept.
std::vector<std::string> ParseNumberList(std::string_view list) {
  std::vector<std::string> out;
  for (const std::string& raw : Split(list, ",")) {
    std::string item = UnquoteNumber(raw);
    // Pieces that are blank once trimmed, including an empty pair of quotes, are dropped. For
    // example, "'A1',,''" yields only "A1", and an empty list yields an empty vector.
    if (Trim(item).empty()) continue;
    // What is stored is the UnquoteNumber result, not its trimmed form, so an unquoted piece keeps
    // any spaces it carries.
    out.push_back(item);
  }
  return out;
}

// Builds the value bound for a document's key column. A text key binds the number unchanged; a
// numeric key must parse as a number. Otherwise a trace names the calling procedure `proc`, the
// number and the kind, and nullopt tells the caller to leave that document out instead of running
// a query with a bad bind.
std::optional<Value> KeyValue(const DocTables& t, const std::string& number,
                              std::string_view proc) {
  // No numeric check for text keys: any string, even an empty one, is bound as it is.
  if (!t.numericKey) return Value(number);
  if (!IsNumeric(Value(number))) {
    Trace(std::string(proc) + ": document number \"" + number + "\" of the " +
          std::string(t.name) + " is not a number; the document is left out");
    return std::nullopt;
  }
  double d = Val(number);
  // A whole value is bound as an integer and any other as a double. For example, "42" binds 42 as
  // long long and "4.5" binds 4.5.
  if (d == static_cast<double>(static_cast<long long>(d))) return Value(static_cast<long long>(d));
  return Value(d);
}

// Returns n `?` markers joined by commas, one per value to bind. For example, 3 gives "?,?,?", and
// 0 gives an empty string, which callers must not place in a query as an empty list.
std::string Placeholders(size_t n) {
  std::string s;
  // The comma is written before every marker except the first, so no trailing comma has to be
  // trimmed.
  for (size_t i = 0; i < n; ++i) s += i ? ",?" : "?";
  return s;
}

}  // namespace qz::figures
