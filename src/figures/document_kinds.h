// The product and account documents the figures read, as data: each kind's table pair, the
// columns of one meaning under their per-kind names, and the three numberings by which callers
// name a kind (tax lines, tax per account, bill adjustments).
//
// Contract:
// - A kind's columns are read under fixed aliases by the line queries (LineSelect); a column a
//   kind does not have is the constant 0.
// - Keys of the kinds marked numericKey are whole numbers; every other key is text. Document
//   numbers are always bound, never written into a statement.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace qz::figures {

enum class DocKind {
  Sale, TransferOut, Purchase, RevChargePurchase, RevChargeVoucher, TransferIn, CreditNote,
  DebitNote, Pack, Challan, Sample, SaleOrder, CompanyOrder, ReplaceIn, ReplaceOut, Quotation,
  MoneyReceipt, Voucher, ManualJournal,
};

// One kind of document: header and lines, and the line columns by meaning ("" = none, the
// default: a table row names only the columns its kind has).
struct DocTables {
  DocKind kind;
  std::string_view name;        // for trace lines
  std::string_view header;      // header table ("" when no header is read)
  std::string_view headerKey;   // its key column
  std::string_view lines;       // line table
  std::string_view lineKey;     // the header's key as the lines carry it
  bool numericKey;              // the key is a whole number (compared bare by the callers)
  std::string_view position{};  // line position
  std::string_view quantity{}, free{}, rate{}, taxName{}, mrp{}, orgMrp{};
  std::string_view discount{};    // discount amount of the line
  std::string_view discountRs{};  // rupee discount per line
  std::string_view disForNet{};   // further discount on the net amount
  std::string_view orgRate{};     // second rate, taxed by scheme-wise plans
  std::string_view rate2{}, status{}, scheme{};  // price difference, free-goods scheme (notes)
  // The lines' invtype that marks this kind where a table holds several kinds: the tax per
  // account keeps only these lines; the tax lines read every line of the listed documents
  // unless the caller's extra condition narrows them (TaxLineDoc::readsExtraCondition).
  std::string_view invType{};
};

const DocTables& Tables(DocKind kind);

// Tax lines numbering (type, sub-type) and what the tax-line query reads for the kind.
struct TaxLineDoc {
  int type;
  int subType;        // -1: any sub-type
  DocKind kind;
  bool readsMrp;      // false: MRP is 0
  bool readsOrgMrp;   // false: the MRP override is 0
  bool readsExtraDiscount;  // disfornet + discountrs; false: 0
  bool advanceTax;    // one row per document from its advance-tax rows
  bool readsExtraCondition = false;  // the caller's extra condition applies to the line query
};
const TaxLineDoc* FindTaxLineDoc(int type, int subType);
const std::vector<TaxLineDoc>& TaxLineDocs();

enum class SummaryRate { Stored, SchemeWise, NoteScheme };

// Tax per account numbering (type, reverse-charge flag).
struct TaxSummaryDoc {
  int type;
  int flag;           // -1: any flag
  DocKind kind;
  bool readsMrp;
  SummaryRate rate;
  bool readsDiscountRs;
  bool perQuantityTax;  // false: the query has no TAXINQTY
  bool joinsParty;      // the document's party row must exist
};
const TaxSummaryDoc* FindTaxSummaryDoc(int type, int flag);
const std::vector<TaxSummaryDoc>& TaxSummaryDocs();

// A document-number list as callers write it ("'11','12'" or "5,7"): split at ",", one pair of
// surrounding single quotes taken off each item, empty and blank items skipped. Blanks inside
// an item are kept (stored numbers carry them).
std::vector<std::string> ParseNumberList(std::string_view list);
// One document number with one pair of surrounding single quotes taken off.
std::string UnquoteNumber(std::string_view number);

// The bound form of a document number for the kind's key: a whole number for numeric keys
// (nullopt, with a trace line, when the item is not a number), the text otherwise.
std::optional<Value> KeyValue(const DocTables& t, const std::string& number, std::string_view proc);

// "?,?,?" for n placeholders.
std::string Placeholders(size_t n);

}  // namespace qz::figures
