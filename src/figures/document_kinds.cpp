#include "figures/document_kinds.h"

#include <array>

#include "base/convert.h"
#include "base/text.h"
#include "base/trace.h"

namespace qz::figures {

namespace {

// kind, name, header, headerKey, lines, lineKey, numericKey, position,
// quantity, free, rate, taxName, mrp, orgMrp, discount, discountRs, disForNet, orgRate,
// rate2, status, scheme, invType
const std::array<DocTables, 19> kTables = {{
    {DocKind::Sale, "sale invoice", "sale", "invno", "saledetail", "invno", false, "recpos",
     "quantity", "freequantity", "rate", "taxper", "mrp", "orgmrp", "discount", "discountrs",
     "disfornet", "orgrate", "", "", "", ""},
    {DocKind::TransferOut, "transfer-out", "transferout", "invno", "transferoutdetail", "invno",
     false, "RecPos", "quantity", "freequantity", "rate", "taxper", "mrp", "orgmrp", "discount",
     "discountrs", "disfornet", "orgrate", "", "", "", ""},
    {DocKind::Purchase, "purchase", "purchase", "sno", "purchasedetail", "sno", false, "AutoInc",
     "qtybilled", "qtyfree", "purchaserate", "taxper", "mrp", "orgmrp", "discountamount", "", "",
     "", "", "", "", ""},
    {DocKind::RevChargePurchase, "reverse-charge purchase", "purchase", "sno",
     "purrevchargedetail", "sno", false, "ProductPos", "quantity", "freequantity",
     "purchaserate", "Taxplan", "mrp", "", "discountamount", "", "", "", "", "", "", "PUR"},
    {DocKind::RevChargeVoucher, "reverse-charge voucher", "", "", "voucherrevchargedetail", "sno",
     false, "ProductPos", "quantity", "freequantity", "purchaserate", "taxplan", "mrp", "",
     "discountamount", "", "", "", "", "", "", "VHR"},
    {DocKind::TransferIn, "transfer-in", "transferin", "sno", "transferindetail", "sno", false,
     "AutoInc", "qtybilled", "qtyfree", "purchaserate", "taxper", "mrp", "orgmrp",
     "discountamount", "", "", "", "", "", "", ""},
    {DocKind::CreditNote, "credit note", "credit", "creditno", "creditdetail", "creditno", false,
     "AutoInc", "quantity", "quantityfree", "rate1", "taxtype", "mrp", "orgmrp", "discount", "",
     "", "", "rate2", "status", "scheme", ""},
    {DocKind::DebitNote, "debit note", "debit", "creditno", "debitdetail", "creditno", false,
     "AutoInc", "quantity", "quantityfree", "rate1", "taxtype", "mrp", "orgmrp", "discount", "",
     "", "", "rate2", "status", "scheme", ""},
    {DocKind::Pack, "pack", "pack", "invno", "packdetail", "invno", false, "RecPos", "quantity",
     "freequantity", "rate", "taxper", "mrp", "orgmrp", "discount", "", "", "orgrate", "", "", "",
     ""},
    {DocKind::Challan, "challan", "challan", "sno", "challandetail", "sno", false, "AutoInc",
     "qtybilled", "qtyfree", "purchaserate", "taxper", "mrp", "orgmrp", "discountamount", "", "",
     "", "", "", "", ""},
    {DocKind::Sample, "sample", "Sample", "invno", "sampledetail", "invno", false, "RecPos",
     "quantity", "freequantity", "rate", "taxper", "mrp", "orgmrp", "discount", "", "", "", "", "",
     "", ""},
    {DocKind::SaleOrder, "sale order", "orderin", "sno", "orderindetail", "sno", true, "autoinc",
     "quantity", "free", "rate", "taxper", "mrp", "", "discount", "", "", "", "", "", "", ""},
    {DocKind::CompanyOrder, "company order", "companyorder", "sno", "companyorderdetail", "sno",
     true, "AutoInc", "quantity", "free", "rate", "taxper", "", "", "discountamount", "", "", "",
     "", "", "", ""},
    {DocKind::ReplaceIn, "replace-in", "replacein", "creditno", "replaceindetail", "creditno",
     true, "AutoInc", "quantity", "quantityfree", "rate1", "taxtype", "mrp", "", "discount", "",
     "", "", "", "", "", ""},
    {DocKind::ReplaceOut, "replace-out", "replaceout", "invno", "replaceoutdetail", "invno", true,
     "AutoInc", "quantity", "freequantity", "rate", "taxper", "mrp", "", "discount", "", "", "",
     "", "", "", ""},
    {DocKind::Quotation, "quotation", "quotation", "invno", "Quotationdetail", "invno", false,
     "AutoInc", "quantity", "freequantity", "rate", "taxper", "mrp", "", "discount", "", "", "",
     "", "", "", ""},
    {DocKind::MoneyReceipt, "money receipt", "[money]", "mno", "advancetax", "mno", false, "", "",
     "", "", "", "", "", "", "", "", "", "", "", "", "MRT"},
    {DocKind::Voucher, "voucher", "[voucher]", "mno", "advancetax", "mno", false, "", "", "", "",
     "", "", "", "", "", "", "", "", "", "", "VHR"},
    {DocKind::ManualJournal, "manual journal", "[Mjournal]", "mno", "advancetax", "mno", false, "",
     "", "", "", "", "", "", "", "", "", "", "", "", "", "MJRL"},
}};

// type, sub-type, kind, MRP, MRP override, extra discount, advance tax
const std::vector<TaxLineDoc> kTaxLineDocs = {
    {0, -1, DocKind::Sale, true, true, true, false},
    {1, -1, DocKind::TransferOut, true, true, true, false},
    {2, 1, DocKind::RevChargePurchase, true, false, false, false},
    {2, 2, DocKind::RevChargeVoucher, true, false, false, false},
    {2, -1, DocKind::Purchase, true, true, false, false},
    {3, -1, DocKind::TransferIn, true, true, false, false},
    {4, -1, DocKind::CreditNote, true, true, false, false},
    {5, -1, DocKind::DebitNote, true, true, false, false},
    {6, -1, DocKind::MoneyReceipt, false, false, false, true},
    {7, -1, DocKind::Voucher, false, false, false, true},
    {777, -1, DocKind::ManualJournal, false, false, false, true},
    {8, -1, DocKind::Pack, true, true, false, false},
    {9, -1, DocKind::Challan, true, true, false, false},
    {10, -1, DocKind::Sample, true, true, false, false},
    {11, -1, DocKind::SaleOrder, true, false, false, false},
    {12, -1, DocKind::CompanyOrder, false, false, false, false},
    {13, -1, DocKind::ReplaceIn, false, false, false, false},
    {14, -1, DocKind::ReplaceOut, false, false, false, false},
    {15, -1, DocKind::Quotation, false, false, false, false},
};

// type, flag, kind, MRP, rate, rupee discount, per-quantity tax, document party joined
const std::vector<TaxSummaryDoc> kTaxSummaryDocs = {
    {1, -1, DocKind::Sale, true, SummaryRate::SchemeWise, true, true, false},
    {2, -1, DocKind::TransferOut, true, SummaryRate::SchemeWise, true, true, true},
    {3, 1, DocKind::RevChargePurchase, true, SummaryRate::Stored, false, false, true},
    {3, -1, DocKind::Purchase, true, SummaryRate::Stored, false, true, true},
    {4, -1, DocKind::TransferIn, true, SummaryRate::Stored, false, true, true},
    {5, -1, DocKind::CreditNote, true, SummaryRate::NoteScheme, false, true, true},
    {6, -1, DocKind::DebitNote, true, SummaryRate::NoteScheme, false, true, true},
    {7, -1, DocKind::Sample, true, SummaryRate::Stored, false, true, true},
    {8, -1, DocKind::Challan, true, SummaryRate::Stored, false, true, true},
    {9, -1, DocKind::Pack, true, SummaryRate::SchemeWise, false, true, true},
    {10, -1, DocKind::Quotation, true, SummaryRate::Stored, false, true, true},
    {11, -1, DocKind::SaleOrder, true, SummaryRate::Stored, false, true, true},
    {12, -1, DocKind::CompanyOrder, false, SummaryRate::Stored, false, true, true},
    {13, -1, DocKind::ReplaceIn, true, SummaryRate::Stored, false, true, true},
    {14, -1, DocKind::ReplaceOut, true, SummaryRate::Stored, false, true, true},
    {15, -1, DocKind::Quotation, true, SummaryRate::Stored, false, true, true},
};

}  // namespace

const DocTables& Tables(DocKind kind) {
  for (const auto& t : kTables)
    if (t.kind == kind) return t;
  return kTables[0];
}

const std::vector<TaxLineDoc>& TaxLineDocs() { return kTaxLineDocs; }
const std::vector<TaxSummaryDoc>& TaxSummaryDocs() { return kTaxSummaryDocs; }

const TaxLineDoc* FindTaxLineDoc(int type, int subType) {
  for (const auto& d : kTaxLineDocs)
    if (d.type == type && (d.subType == -1 || d.subType == subType)) return &d;
  return nullptr;
}

const TaxSummaryDoc* FindTaxSummaryDoc(int type, int flag) {
  for (const auto& d : kTaxSummaryDocs)
    if (d.type == type && (d.flag == -1 || d.flag == flag)) return &d;
  return nullptr;
}

std::string UnquoteNumber(std::string_view number) {
  std::string trimmed = Trim(number);
  if (trimmed.size() >= 2 && trimmed.front() == '\'' && trimmed.back() == '\'')
    return trimmed.substr(1, trimmed.size() - 2);
  return std::string(number);
}

std::vector<std::string> ParseNumberList(std::string_view list) {
  std::vector<std::string> out;
  for (const std::string& raw : Split(list, ",")) {
    std::string item = UnquoteNumber(raw);
    if (Trim(item).empty()) continue;
    out.push_back(item);
  }
  return out;
}

std::optional<Value> KeyValue(const DocTables& t, const std::string& number,
                              std::string_view proc) {
  if (!t.numericKey) return Value(number);
  if (!IsNumeric(Value(number))) {
    Trace(std::string(proc) + ": document number \"" + number + "\" of the " +
          std::string(t.name) + " is not a number; the document is left out");
    return std::nullopt;
  }
  double d = Val(number);
  if (d == static_cast<double>(static_cast<long long>(d))) return Value(static_cast<long long>(d));
  return Value(d);
}

std::string Placeholders(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += i ? ",?" : "?";
  return s;
}

}  // namespace qz::figures
