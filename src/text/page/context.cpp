/*
 * Implements the job context: both constructors install the echoing default resolver, the open
 * routines close their rows before reading so a missing connection leaves them closed, and resolve
 * turns any exception from a resolver into a traced Empty value.
 */
#include "text/page/context.h"

#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/page/settings.h"

namespace qz::text {

TextContext::TextContext() : resolver(std::make_shared<KeywordResolver>()) {}

TextContext::TextContext(db::ConnectionPtr companyConnection)
    : company(std::move(companyConnection)), resolver(std::make_shared<KeywordResolver>()) {}

// PartyRow is left open here; openPartyRow closes it per document.
void TextContext::closeRunRows() {
  companyRow.close();
  parameterRow.close();
  layoutRow.close();
  layoutRow2.close();
}

void TextContext::openCompanyAndParameter() {
  companyRow.close();
  parameterRow.close();
  if (!company) return;
  companyRow.open(*company, "select * from company", {}, "CompanyRow");
  parameterRow.open(*company, "select * from parameter", {}, "ParameterRow");
  BoundPrinterSizes(parameterRow, "ParameterRow");
}

void TextContext::openLayoutRows(std::string_view recordName) {
  // The record name is kept even when there is no connection and no row is read.
  settings.recordName = std::string(recordName);
  layoutRow.close();
  layoutRow2.close();
  if (!company) return;
  layoutRow.open(*company, "select * from distributionparameter where recordname=?",
                 {Value(recordName)}, "LayoutRow");
  layoutRow2.open(*company, "select * from distributionpara where recordname=?",
                  {Value(recordName)}, "LayoutRow2");
  BoundPrinterSizes(layoutRow, "LayoutRow");
  BoundPrinterSizes(layoutRow2, "LayoutRow2");
}

void TextContext::openPartyRow(const Value& pcode) {
  partyRow.close();
  if (!company || pcode.isMissing()) return;
  // A blank text pcode sends no query, as a missing one does; a number pcode is always queried.
  if (pcode.isText() && Trim(pcode.text()).empty()) return;
  partyRow.open(*company, "select * from party where pcode=?", {pcode}, "PartyRow");
}

bool TextContext::layout2Counts() const {
  if (!layoutRow2.hasRow() || !layoutRow.hasRow()) return false;
  Value a = layoutRow2.fieldOr("recordname");
  Value b = layoutRow.fieldOr("recordname");
  if (a.isNull() || b.isNull()) return false;
  // Trimmed and upper-cased, " inv1" in one row matches "INV1" in the other; a Null recordname in
  // either never matches.
  return UCase(Trim(a.textOrEmpty())) == UCase(Trim(b.textOrEmpty()));
}

Value TextContext::layout2Field(std::string_view name) const {
  if (!layout2Counts()) return Value();
  return layoutRow2.fieldOr(name, Value());
}

Value TextContext::resolve(const std::string& keyword, int16_t width, const TextRow& document) {
  try {
    return resolver ? resolver->resolve(keyword, width, document, *this) : Value(keyword);
  } catch (const std::exception& e) {
    TraceStepError("ResolveTemplateKeyword", e, 1);
    return Value();
  }
}

void TraceStepError(std::string_view proc, const std::exception& e, int step) {
  Trace(errorTraceText(proc, e, step));
}

}  // namespace qz::text
