/*
 * Runs the keyword chain. ResolveTemplateKeyword looks the upper-cased keyword up once and runs
 * the catalogue arm for a first-link entry; any other keyword goes to services.next exactly as
 * written. LaterKeywordLinks does the same for the later families. TemplateKeywordResolver wraps
 * the entry for the printers and routes isNumberKeyword along the same split.
 */
#include "text/keywords/resolver.h"

#include "base/text.h"
#include "text/keywords/arms.h"
#include "text/keywords/catalogue.h"

namespace qz::text {
namespace {

constexpr std::string_view kProc = "ResolveTemplateKeyword";

}  // namespace

Value ResolveTemplateKeyword(const std::string& keyword, int16_t width, const TextRow& record,
                             TextContext& ctx, const KeywordServices& services) {
  const KeywordEntry* entry = FindKeyword(UCase(keyword));
  try {
    // The original keyword, not its upper-cased form, is forwarded. An exception thrown by the
    // next link is caught below as well and gives Empty.
    if (!entry || !InFirstLink(*entry)) return services.next->resolve(keyword, width, record, ctx);
    return RunArm(Arm{*entry, width, record, ctx, *services.figures});
  } catch (const std::exception& e) {
    TraceStepError(kProc, e, 1);
    return Value();
  }
}

Value LaterKeywordLinks::resolve(const std::string& keyword, int16_t width,
                                 const TextRow& document, TextContext& ctx) {
  const KeywordEntry* entry = FindKeyword(UCase(keyword));
  // A first-link keyword that reaches this link comes back as written, like an unknown one, so it
  // is never answered twice.
  if (!entry || InFirstLink(*entry)) return Value(keyword);
  try {
    // The default figures give Empty, so a footer-total source printed through this link yields
    // nothing.
    KeywordFigures none;  // the later families ask no footer figures
    return RunArm(Arm{*entry, width, document, ctx, none});
  } catch (const std::exception& e) {
    // The trace names the entry's link, not kProc.
    TraceStepError(LinkName(*entry), e, 1);
    return Value();
  }
}

bool LaterKeywordLinks::isNumberKeyword(const std::string& keyword) const {
  const KeywordEntry* entry = FindKeyword(UCase(keyword));
  return entry && !InFirstLink(*entry) && IsNumberEntry(*entry);
}

Value TemplateKeywordResolver::resolve(const std::string& keyword, int16_t width,
                                       const TextRow& document, TextContext& ctx) {
  return ResolveTemplateKeyword(keyword, width, document, ctx, services);
}

bool TemplateKeywordResolver::isNumberKeyword(const std::string& keyword) const {
  const KeywordEntry* entry = FindKeyword(UCase(keyword));
  // Unknown keywords also go to the next link; LaterKeywordLinks answers false for them.
  if (entry && InFirstLink(*entry)) return IsNumberEntry(*entry);
  return services.next->isNumberKeyword(keyword);
}

}  // namespace qz::text
