/*
 * Builds the lookup side of the keyword catalogue over the per-family tables. kFamilies fixes the
 * family order, and FamilyKeywords maps each family to its table. A static Index, built on first
 * use, hashes every keyword to its row and every row back to its family; FindKeyword and FamilyOf
 * read it. InFirstLink, LinkOf and IsNumberEntry classify families and entries without the index,
 * InFirstLink by testing an entry's address against the five first-link tables. If any keyword
 * occurs in two rows, building the index throws std::logic_error from that first FindKeyword or
 * FamilyOf call.
 */
#include "text/keywords/catalogue.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "text/keywords/catalogue_rows.h"

namespace qz::text {
namespace {

using S = KeywordSource;
using T = ValueTreatment;
using F = KeywordFamily;

// In the order of the links: the first link's families, then the second's to the fifth's.
constexpr KeywordFamily kFamilies[] = {
    F::Company,         F::Rule,           F::Sale,         F::TransferOut,
    F::PackingSlip,     F::PackingSlipExcise, F::Money,     F::Voucher,
    F::Journal,         F::Quotation,      F::Credit,       F::ReplaceIn,
    F::ReplaceOut,      F::ManualJournal,  F::Purchase,     F::TransferIn,
    F::StockTransfer,   F::Sample,         F::CompanyOrder, F::Debit,
    F::LayoutRecord,    F::InwardTotals,   F::Party,        F::StockAdjustment,
    F::Challan,         F::BankCopy,       F::OrderIn,      F::BillCollection,
    F::ProductGst,      F::AdvanceTax,     F::Identity,     F::DiscountsAndTerms,
};

// The maps hold views of the rows' keywords and pointers to the rows themselves, not copies, so a
// row is found again only by its own address.
struct Index {
  std::unordered_map<std::string_view, const KeywordEntry*> entries;
  std::unordered_map<const KeywordEntry*, KeywordFamily> families;
  Index() {
    for (KeywordFamily f : kFamilies)
      for (const KeywordEntry& e : FamilyKeywords(f)) {
        // A keyword listed twice would make one of its rows unreachable.
        if (!entries.emplace(e.keyword, &e).second)
          throw std::logic_error("keyword listed twice: " + std::string(e.keyword));
        // Reached only after the keyword went in, and every row has its own address, so this
        // emplace always adds a new pair.
        families.emplace(&e, f);
      }
  }
};

// A function-local static is built once, on the first call, with thread-safe initialisation; if
// the constructor throws, the next call tries to build it again.
const Index& TheIndex() {
  static const Index index;
  return index;
}

}  // namespace

std::span<const KeywordFamily> AllKeywordFamilies() { return kFamilies; }

// The default arm puts every family not named here into link 4, that is LayoutRecord through
// AdvanceTax; an enumerator added without a case also lands in link 4.
int LinkOf(KeywordFamily family) {
  switch (family) {
    case F::Company:
    case F::Rule:
    case F::Sale:
    case F::TransferOut:
    case F::PackingSlip:
      return 1;
    case F::PackingSlipExcise:
    case F::Money:
    case F::Voucher:
    case F::Journal:
    case F::Quotation:
    case F::Credit:
    case F::ReplaceIn:
    case F::ReplaceOut:
      return 2;
    case F::ManualJournal:
    case F::Purchase:
    case F::TransferIn:
    case F::StockTransfer:
    case F::Sample:
    case F::CompanyOrder:
    case F::Debit:
      return 3;
    case F::Identity:
    case F::DiscountsAndTerms:
      return 5;
    default:
      return 4;
  }
}

std::span<const KeywordEntry> FamilyKeywords(KeywordFamily family) {
  using namespace catalogue_rows;
  switch (family) {
    case F::Company: return CompanyKeywords();
    case F::Rule: return RuleKeywords();
    case F::Sale: return SaleKeywords();
    case F::TransferOut: return TransferOutKeywords();
    case F::PackingSlip: return PackingSlipKeywords();
    case F::PackingSlipExcise: return PackingSlipExciseKeywords();
    case F::Money: return MoneyKeywords();
    case F::Voucher: return VoucherKeywords();
    case F::Journal: return JournalKeywords();
    case F::ManualJournal: return ManualJournalKeywords();
    case F::Quotation: return QuotationKeywords();
    case F::ReplaceOut: return ReplaceOutKeywords();
    case F::Credit: return CreditKeywords();
    case F::ReplaceIn: return ReplaceInKeywords();
    case F::Debit: return DebitKeywords();
    case F::Purchase: return PurchaseKeywords();
    case F::TransferIn: return TransferInKeywords();
    case F::StockTransfer: return StockTransferKeywords();
    case F::Sample: return SampleKeywords();
    case F::CompanyOrder: return CompanyOrderKeywords();
    case F::LayoutRecord: return LayoutRecordKeywords();
    case F::InwardTotals: return InwardTotalsKeywords();
    case F::Party: return PartyKeywords();
    case F::StockAdjustment: return StockAdjustmentKeywords();
    case F::Challan: return ChallanKeywords();
    case F::BankCopy: return BankCopyKeywords();
    case F::OrderIn: return OrderInKeywords();
    case F::BillCollection: return BillCollectionKeywords();
    case F::ProductGst: return ProductGstKeywords();
    case F::AdvanceTax: return AdvanceTaxKeywords();
    case F::Identity: return IdentityKeywords();
    case F::DiscountsAndTerms: return DiscountsAndTermsKeywords();
  }
  // Reached only for a value outside the enumerators; the empty span gives such a family no
  // keywords.
  return {};
}

// The match is exact on the text given, so the caller must upper-case it; nothing is trimmed, so "
// SALE" misses where "SALE" hits.
const KeywordEntry* FindKeyword(std::string_view upperKeyword) {
  const auto& map = TheIndex().entries;
  auto it = map.find(upperKeyword);
  return it == map.end() ? nullptr : it->second;
}

// The key is the entry's address, so a copy of a row made elsewhere is not found and at() throws
// std::out_of_range.
KeywordFamily FamilyOf(const KeywordEntry& entry) { return TheIndex().families.at(&entry); }

bool InFirstLink(const KeywordEntry& entry) {
  // A range test on the first link's five tables: no second hash look-up per keyword.
  std::less<const KeywordEntry*> before;
  for (KeywordFamily f : {F::Company, F::Rule, F::Sale, F::TransferOut, F::PackingSlip}) {
    std::span<const KeywordEntry> table = FamilyKeywords(f);
    // Half-open test, data <= &entry < data + size. std::less gives a total order even over
    // pointers into unrelated arrays, where a raw < would be unspecified. An entry outside the
    // five tables fails every test and gives false.
    if (!before(&entry, table.data()) && before(&entry, table.data() + table.size())) return true;
  }
  return false;
}

bool IsNumberEntry(const KeywordEntry& entry) {
  // An explicit kind overrides the form: DocNumber rows are TrimNumber but have kind Text, so they
  // count as text.
  if (entry.kind != ValueKind::ByForm) return entry.kind == ValueKind::Number;
  switch (entry.source) {
    case S::LineSum:
    case S::DiscountSum:
    case S::CurrentBalance:
    case S::OldBalance:
    case S::FooterTotal:
    case S::CaseCount:
    case S::ToutMrpTotal:
    case S::Margin:
    case S::CashAmount:
    case S::LinkedSaleGross:
    case S::Sum:
    case S::LineBalance:
    case S::SlotTotal:
      return true;
    case S::DocumentColumn:
    case S::PartyColumn:
    case S::Lookup:
    case S::AdvanceTax:
      // Column-like sources count as numbers when their treatment prints a number, or when their
      // mask contains a '0'. For example, FormatValue with mask "0.00" counts as a number, while
      // FormatValue with mask "dd/MM/yy" does not.
      return entry.treatment == T::TrimNumber || entry.treatment == T::FormatNumber ||
             ((entry.treatment == T::FormatValue || entry.treatment == T::Mask) &&
              entry.mask.find('0') != std::string_view::npos);
    default:
      return false;
  }
}

}  // namespace qz::text
