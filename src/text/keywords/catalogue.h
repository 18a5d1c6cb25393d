// The keyword catalogue of the template keyword resolver: one table per family, each entry
// naming how the keyword's value is found and how it is printed. Every keyword is written out
// whole in its family's row, so searching the source for a keyword finds the row that answers it.
//
// Contract:
// - Keywords are stored upper case and occur once across all families; a lookup is one hash
//   look-up of the upper-cased keyword (letters a-z only), not trimmed.
// - Families are grouped by link: the first link (company, rules, sales, transfer-outs, packing
//   slips) is answered by ResolveTemplateKeyword; every other family by the later links
//   (LaterKeywordLinks, resolver.h), which the first link reaches through NextKeywordLink.
// - Statements are Access-dialect text with "?" for every value taken from a row; column names
//   in an entry are catalogue data, never outside input.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "text/keywords/links.h"
#include "text/keywords/treatments.h"

namespace qz::text {

enum class KeywordFamily : uint8_t {
  // First link.
  Company,
  Rule,
  Sale,
  TransferOut,
  PackingSlip,
  // Later links: vouchers, notes and purchases.
  PackingSlipExcise,  // the packing slip's excise party-detail keywords
  Money,
  Voucher,
  Journal,
  ManualJournal,
  Quotation,
  ReplaceOut,
  Credit,
  ReplaceIn,
  Debit,
  Purchase,
  TransferIn,
  StockTransfer,
  Sample,
  CompanyOrder,
  // Later links: party, stock and identities.
  LayoutRecord,
  InwardTotals,  // the c-totals of purchases and transfer-ins
  Party,
  StockAdjustment,
  Challan,
  BankCopy,
  OrderIn,
  BillCollection,
  ProductGst,  // GST totals, supply and delivery of the product documents
  AdvanceTax,
  Identity,
  DiscountsAndTerms,
};

// Every family, in the order of the links.
std::span<const KeywordFamily> AllKeywordFamilies();
// The link (1 to 5) whose catalogue holds the family.
int LinkOf(KeywordFamily family);

// How a keyword's value is found.
enum class KeywordSource : uint8_t {
  CompanyColumn,   // column of the company row, treated
  UserName,        // the job's user, as given
  RuleRepeat,      // prefix + (width - count) times the fill byte
  RuleText,        // a fixed text (`sql` holds it)
  DocumentColumn,  // column of the document row, treated
  OverdueDate,     // the column plus one day, TrimText
  InvoiceType,     // 1 " CASH", 2 " CREDIT"
  DocumentNumber,  // a document number: the number it reads as, or the trimmed text
  PartyColumn,     // column of the party row, treated
  PartyDetail,     // column of the party's partydetail row
  Doctor,          // column of the document's doctor
  CopyTitle,       // title of the copy numbered by the print counter
  LineSum,         // a sum over the document's lines (a number, or " ")
  DiscountSum,     // a discount sum over the document's lines ("0.00" when none)
  WordsWithPaise,  // amount in rupees and paise (a Null amount counts 0)
  WordsWhole,      // amount in whole rupees, less a subtrahend column
  NameByCode,      // a name found by a code of the document or party row (" " when none)
  NameByKind,      // a JobStatuSMaster name of the party by kind (Empty when none)
  PrintName,       // the party's print name, else its name
  CurrentBalance,  // the party's balance including today (a number)
  OldBalance,      // balance including today less the document's gross, " Dr."/" Cr."
  LicenceDate,     // a licence date "dd/MM/yy", " " when none
  DefaultParty,    // the default sale party rule
  FooterTotal,     // a footer total of the sale
  CaseCount,       // the cases of the document's lines
  ToutMrpTotal,    // the MRP total of a transfer-out
  Margin,          // a margin sum over the sale's lines
  CashNotes,       // note counts of the cash tendered
  CashAmount,      // an amount of the cash tendered
  CashMode,        // the payment mode of the cash tendered
  LinkedSaleGross, // gross of the transfer-out plus that of its linked sale
  LinkedSale,      // a column of the sale linked to the transfer-out
  GroupAmounts,    // net amounts per product group
  // Sources of the later links.
  LayoutColumn,      // column of the layout row (distributionparameter), treated
  PaymentMode,       // the word of the document's payment-mode code (`code`: which words)
  NoValue,           // a keyword recognised without a source: Empty
  Lookup,            // `column2` of the first row of a keyed statement, treated
  Sum,               // `column2` of a keyed sum; Null or no row gives the no-row result
  SumInWords,        // a keyed sum in rupees and paise; Null or no row gives Empty
  LineBalance,       // balance text of the party and date of a keyed detail line
  AmountWords,       // the column in rupees and paise; a Null column gives Empty
  SlotTotal,         // the tax amounts of one tax slot of the document's tax lines, summed
  AdvanceTax,        // an advance-tax figure, only for a document paid in advance
  AdvanceTaxAlways,  // an advance-tax figure, whether paid in advance or not
  StateOfSupply,     // the state name of the document's state of supply
  StateNameCode,     // "state - statecode" of the company row or of a keyed party
  TransferColumn,    // a column of the stock transfer, from its first line when the row lacks it
};

// Where a Lookup, Sum, SumInWords, LineBalance, SlotTotal, AdvanceTax, StateNameCode or
// TransferColumn entry takes the value bound to its statement's "?" (from `column`).
enum class LookupKey : uint8_t {
  DocumentText,      // the document column as text, leading blanks removed
  DocumentTextAsIs,  // the document column as text, blanks kept
  DocumentCode,      // the document column as a number code
  PartyCode,         // the party row's column as a number code
};

// What a keyed entry gives when its key is Null or blank, when its statement finds no row (a
// sum: a Null sum), or when the database refuses the statement.
enum class NoRow : uint8_t {
  Empty,       // nothing
  Blank,       // " "
  EmptyText,   // ""
  ZeroAmount,  // "0.00"
  ZeroNumber,  // the number 0
  ZeroDebit,   // "0.00 Dr."
};

// Whether the keyword's value is a number (for fitting it to an item's width).
enum class ValueKind : uint8_t {
  ByForm,  // as its source and treatment say
  Number,  // an amount, quantity, rate or count whatever its form
  Text,    // a document number or another text whatever its form
};

struct KeywordEntry {
  std::string_view keyword = {};
  KeywordSource source = KeywordSource::RuleText;
  std::string_view column = {};  // the column read (key column for lookups)
  ValueTreatment treatment = ValueTreatment::None;
  std::string_view mask = {};
  std::string_view sql = {};      // the statement of a lookup, "?" for the key
  std::string_view column2 = {};  // second column: name read back, subtrahend, sale column
  int code = 0;   // rule: width offset; kind; footer total; which row holds the key; word list;
                  // tax-slot part
  char fill = 0;  // rule: the repeated byte
  LookupKey key = LookupKey::DocumentText;
  NoRow noRow = NoRow::Empty;
  ValueKind kind = ValueKind::ByForm;
};

// Which row holds the key of a NameByCode keyword (KeywordEntry::code).
constexpr int kKeyInDocument = 0;
constexpr int kKeyInParty = 1;

// The word lists of PaymentMode keywords (KeywordEntry::code).
constexpr int kPaymentWordsMoney = 0;          // C, H, D, E; any other code nothing
constexpr int kPaymentWordsVoucher = 1;        // C, H, D; any other code nothing
constexpr int kPaymentWordsJournal = 2;        // C, H; any other code "D.Draft"
constexpr int kPaymentWordsManualJournal = 3;  // C, H, D, E; any other code nothing

std::span<const KeywordEntry> FamilyKeywords(KeywordFamily family);
// The entry of an upper-cased keyword, or nullptr.
const KeywordEntry* FindKeyword(std::string_view upperKeyword);
// The family of an entry found by FindKeyword.
KeywordFamily FamilyOf(const KeywordEntry& entry);
// Whether the entry is answered by the first link.
bool InFirstLink(const KeywordEntry& entry);
// Whether the keyword's value is a number (amount, quantity, count, total), by its kind.
bool IsNumberEntry(const KeywordEntry& entry);

}  // namespace qz::text
