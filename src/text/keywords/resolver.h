// The template keyword resolver: turns a keyword of a header or footer template, a calculator
// operand or an amount-in-words operand into its value for the document being printed.
//
// Contract:
// - The keyword is upper-cased (not trimmed) and looked up in the catalogue (catalogue.h); a
//   keyword the catalogue lacks goes to the next link exactly as written and its answer is
//   returned unchanged (Empty when the next link fails).
// - Values: a text for most keywords; Null for a Null column passed on; a number for the line
//   sums and the current balance; a date for the linked sale's date; Empty when nothing applies.
// - Every value taken from a row goes into a lookup as a bound value. A Null key sends no
//   statement. A failing step (a row or column that cannot be read, a refused statement) is
//   traced and gives Empty, never a value that looks like a result.
// - Nothing is kept between calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "text/keywords/links.h"
#include "text/page/context.h"

namespace qz::text {

struct KeywordServices {
  std::shared_ptr<NextKeywordLink> next = std::make_shared<NextKeywordLink>();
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
