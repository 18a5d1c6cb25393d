// The template keyword resolver: turns a keyword of a header or footer template, a calculator
// operand or an amount-in-words operand into its value for the document being printed.
//
// Contract:
// - ResolveTemplateKeyword is the entry (the first link). The keyword is upper-cased (letters
//   a-z; not trimmed) and looked up once in the catalogue (catalogue.h). A keyword of the first
//   link's families is answered there; any other keyword goes to `services.next` exactly as
//   written and its answer is returned unchanged (Empty when the next link fails).
// - LaterKeywordLinks is the real next link: it answers the keywords of every later family
//   (vouchers, notes, purchases, party, stock, identities) with one look-up of its own, and gives
//   a keyword that no family knows back as written, so plain text in a template prints itself.
// - Values: a text for most keywords; Null for a Null column passed on; a number for the line
//   sums, MRP values, balances kept as numbers and advance-tax figures; a date for the linked
//   sale's date; Empty when nothing applies.
// - Every value taken from a row goes into a lookup as a bound value. A Null or blank key sends
//   no statement and gives the keyword's no-row result, as does a statement the database
//   refuses (traced). Any other failing step (a row or column that cannot be read, a value that
//   cannot be converted) is traced and gives Empty, never a value that looks like a result.
// - Nothing is kept between calls: no value of one document reaches another.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "text/keywords/links.h"
#include "text/page/context.h"

namespace qz::text {

// The later links of the chain over the catalogue's later families, ending in the keyword as
// written.
class LaterKeywordLinks : public NextKeywordLink {
 public:
  Value resolve(const std::string& keyword, int16_t width, const TextRow& document,
                TextContext& ctx) override;
  bool isNumberKeyword(const std::string& keyword) const override;
};

struct KeywordServices {
  std::shared_ptr<NextKeywordLink> next = std::make_shared<LaterKeywordLinks>();
  std::shared_ptr<KeywordFigures> figures = std::make_shared<KeywordFigures>();
};

Value ResolveTemplateKeyword(const std::string& keyword, int16_t width, const TextRow& record,
                             TextContext& ctx, const KeywordServices& services);

// The resolver that the text printers install in their context.
class TemplateKeywordResolver : public KeywordResolver {
 public:
  explicit TemplateKeywordResolver(KeywordServices s = {}) : services(std::move(s)) {}
  Value resolve(const std::string& keyword, int16_t width, const TextRow& document,
                TextContext& ctx) override;
  bool isNumberKeyword(const std::string& keyword) const override;

  KeywordServices services;
};

}  // namespace qz::text
