/*
 * Works out the figures the keyword resolver prints from a document's lines. TotalsKeywordFigures
 * passes the case count and the transfer-out MRP total on to CaseCountText and ToutMrpValue. It
 * maps each of the eight sale footer totals to its keyword, which RunFooterTotal evaluates. Both
 * free functions query the company database with the document number bound as a parameter. They
 * trace any exception and return the value of a document without lines.
 */
#include "text/totals/keyword_figures.h"

#include <array>
#include <cmath>
#include <utility>

#include "base/convert.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/totals/footer_totals.h"
#include "text/totals/plan_rows.h"

namespace qz::text {

namespace {

// The resolver's eight sale totals and their footer keywords.
constexpr std::array<std::pair<FooterTotal, std::string_view>, 8> kResolverTotals = {{
    {FooterTotal::RplTotal, "SALERPLTOTAL"},
    {FooterTotal::RplTotalMrp, "SALERPLTOTALMRP"},
    {FooterTotal::MrpTotal, "SALEMRPTOTAL"},
    {FooterTotal::MrpTotalFree, "SALEMRPTOTALFREE"},
    {FooterTotal::MrpTotalWithFree, "SALEMRPTOTALWITHFREE"},
    {FooterTotal::PrintMrpTotal, "SALEPRINTMRPTOTAL"},
    {FooterTotal::PrintMrpTotalFree, "SALEPRINTMRPTOTALFREE"},
    {FooterTotal::PrintMrpTotalWithFree, "SALEPRINTMRPTOTALWITHFREE"},
}};

// The line tables of the case count's kinds.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kCaseKinds = {{
    {"SALE", "saledetail"},
    {"TOUT", "transferoutdetail"},
}};

// The remainder of q by n after both are rounded to whole numbers (halves to even), with the
// sign of q; 0 when n rounds to 0.
double LooseUnits(double q, double n) {
  // nearbyint rounds in the current rounding mode, which is halves to even by default; for q=-7,
  // n=3, fmod gives -1, keeping the sign of q.
  const double wq = std::nearbyint(q), wn = std::nearbyint(n);
  if (wn == 0) return 0;
  return std::fmod(wq, wn);
}

}  // namespace

Value CaseCountText(TextContext& ctx, std::string_view kind, const std::string& documentNumber) {
  std::string_view table;
  // Only table names from kCaseKinds are ever spliced into the statement text below.
  for (const auto& [k, t] : kCaseKinds)
    if (k == kind) table = t;
  if (table.empty()) {
    Trace("CaseCountText: no lines of the kind \"" + TraceItem(kind) + "\"");
    return Value();
  }
  // Without a company no statement can run, so the count is Empty.
  if (!ctx.company) return Value();
  // The layout's rule; a layout without one counts nothing.
  const Value rule = ctx.layoutRow.fieldOr("casecalculation");
  const std::string t(table);
  try {
    db::Recordset rs = ctx.company->query(
        "select " + t + ".quantity, " + t + ".freequantity, " + t +
            ".repqty, product.noofcase from " + t + " left join product on " + t +
            ".pno1 = product.pno1 where " + t + ".invno = ? order by " + t + ".recpos",
        {Value(documentNumber)});
    // Lines are tested before the rule, so a document without lines gives Empty even when the
    // layout sets casecalculation.
    if (rs.eof()) return Value();
    if (rule.isMissing()) return Value();
    const bool byCases = rule.isYes();
    double cases = 0, loose = 0;
    for (; !rs.eof(); rs.moveNext()) {
      const double q = rs.field(0).numberOr(0) + rs.field(1).numberOr(0) + rs.field(2).numberOr(0);
      const double n = rs.field(3).numberOr(0);
      if (n == 0) {
        loose += q;  // no case size: the units stay loose, nothing is divided
      } else if (!byCases && n < 0) {
        cases += plan::Round2(q * -n);
      } else if (!byCases && q / n == Fix(q / n)) {
        cases += q / n;
      } else {
        // Whole cases toward zero; the loose units keep the sign of the quantity.
        cases += Fix(q / n);
        loose += LooseUnits(q, n);
      }
    }
    // The loose part is dropped when ActualCases is set, so the result is then a plain number even
    // with units left over.
    if (ctx.layoutRow.isYes("ActualCases") || loose == 0) return Value(cases);
    return Value(CStr(cases) + "-" + CStr(loose));
  } catch (const std::exception& e) {
    TraceStepError("CaseCountText", e, 1);
    return Value();
  }
}

std::string ToutMrpValue(TextContext& ctx, const std::string& documentNumber) {
  if (!ctx.company) return "0.00";
  double sum = 0;
  try {
    db::Recordset rs = ctx.company->query(
        "select transferoutdetail.mrp, transferoutdetail.quantity from transferoutdetail where "
        "invno = ? order by recpos",
        {Value(LTrim(documentNumber))});
    // A line whose mrp or quantity is Null adds 0 to the sum.
    for (; !rs.eof(); rs.moveNext()) sum += rs.field(0).numberOr(0) * rs.field(1).numberOr(0);
  } catch (const std::exception& e) {
    TraceStepError("ToutMrpValue", e, 1);
    return "0.00";
  }
  // A sum of 1234.5 prints as "1234.50".
  return Format(sum, "######0.00");
}

Value TotalsKeywordFigures::footerTotal(FooterTotal which, const TextRow& document,
                                        TextContext& ctx) {
  // A total missing from kResolverTotals, or a keyword absent from kKeywordResolver, falls through
  // to Empty.
  for (const auto& [total, keyword] : kResolverTotals) {
    if (total != which) continue;
    if (const FooterKeyword* k = FindFooterKeyword(keyword, kKeywordResolver))
      return Value(RunFooterTotal(*k, document, ctx));
  }
  return Value();
}

Value TotalsKeywordFigures::caseCountText(std::string_view kind, const std::string& documentNumber,
                                          TextContext& ctx) {
  return CaseCountText(ctx, kind, documentNumber);
}

Value TotalsKeywordFigures::toutMrpValue(const std::string& documentNumber, TextContext& ctx) {
  return Value(ToutMrpValue(ctx, documentNumber));
}

}  // namespace qz::text
