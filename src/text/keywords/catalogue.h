// The keyword catalogue of the first link of the template keyword resolver: one table per
// family, each entry naming how the keyword's value is found and which treatment prints it.
//
// Contract:
// - Keywords are stored upper case and occur once across all families; a lookup is one hash
//   look-up of the upper-cased keyword (letters a-z only), not trimmed.
// - Statements are Access-dialect text with "?" for every value taken from a row; column names
//   in an entry are catalogue data, never outside input.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "text/keywords/links.h"
#include "text/keywords/treatments.h"

namespace qz::text {

enum class KeywordFamily : uint8_t { Company, Rule, Sale, TransferOut, PackingSlip };

// How a keyword's value is found.
enum class KeywordSource : uint8_t {
  CompanyColumn,   // column of the company row, treated
  UserName,        // the job's user, as given
  RuleRepeat,      // prefix + (width - count) times the fill byte
  RuleText,        // a fixed text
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
  WordsWithPaise,  // amount in rupees and paise
  WordsWhole,      // amount in whole rupees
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
};

struct KeywordEntry {
  std::string_view keyword = {};
  KeywordSource source = KeywordSource::RuleText;
  std::string_view column = {};  // the column read (key column for lookups)
  ValueTreatment treatment = ValueTreatment::None;
  std::string_view mask = {};
  std::string_view sql = {};      // the statement of a lookup, "?" for the key
  std::string_view column2 = {};  // second column: name read back, subtrahend, sale column
  int code = 0;              // rule: width offset; kind; footer total; which row holds the key
  char fill = 0;             // rule: the repeated byte
};

// Which row holds the key of a NameByCode keyword (KeywordEntry::code).
constexpr int kKeyInDocument = 0;
constexpr int kKeyInParty = 1;

std::span<const KeywordEntry> FamilyKeywords(KeywordFamily family);
// The entry of an upper-cased keyword, or nullptr.
const KeywordEntry* FindKeyword(std::string_view upperKeyword);
// The family of an entry found by FindKeyword.
KeywordFamily FamilyOf(const KeywordEntry& entry);
// Whether the keyword's value is a number (amount, quantity, count, total), by its kind.
bool IsNumberEntry(const KeywordEntry& entry);

}  // namespace qz::text
