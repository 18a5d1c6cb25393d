/*
 * Prints an HSN tax summary table. ReadPairs joins the document's lines to their temp4 tax lines
 * and to product, and folds them into one Pair per HSN code and rate; PrintHsnSummary writes the
 * caption block and then one row per pair. The tables and columns come from figures::Tables for
 * the call's kind, so one query shape serves every document kind. The returned count covers the
 * two rules, the caption line and the pair rows.
 */
#include "text/footer/hsn_summary.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/convert.h"
#include "base/text.h"
#include "figures/document_kinds.h"
#include "text/page/align.h"
#include "text/page/escp.h"
#include "text/page/utilities.h"

namespace qz::text {

namespace {
using figures::DocKind;

// flag names the layout field that switches the caption on, column names the field holding its
// text, and fallback is the fixed caption used otherwise.
struct Caption {
  std::string_view flag, column, fallback;
};
constexpr Caption kHsnCaption = {"PRODUCT_HSN", "PRODUCT_HSN_PRINTNAME", "HSN"};
constexpr Caption kTaxableCaption = {"TAXABLE_AMT", "TAXABLE_AMT_PRINTNAME", "TAXABLE AMT"};
constexpr Caption kCgstCaption = {"CGST_TAX", "CGST_TAX_PRINTNAME", "CGST"};
constexpr Caption kSgstCaption = {"SGST_TAX", "SGST_TAX_PRINTNAME", "SGST"};
constexpr Caption kIgstCaption = {"IGST_TAX", "IGST_TAX_PRINTNAME", "IGST"};

std::string CaptionText(const TextContext& ctx, const Caption& c) {
  // A set flag with an empty caption column gives an empty caption, not the fallback.
  if (!ctx.layout2Field(c.flag).isYes()) return std::string(c.fallback);
  return ctx.layout2Field(c.column).textOrEmpty();
}

struct Pair {
  std::string hsn;
  double rate = 0;
  double quantity = 0, taxable = 0, cgst = 0, sgst = 0, igst = 0;
};

// A slot reader's answer, or `fallback` for a slot that is not one (traced).
template <typename Reader>
double SlotValue(Reader read, std::string_view slot, double fallback) {
  try {
    return read(slot);
  } catch (const std::exception& e) {
    TraceStepError("PrintHsnSummary", e, 5);
    return fallback;
  }
}

std::vector<Pair> ReadPairs(FooterContext& fc) {
  std::vector<Pair> pairs;
  // A document type without a kind of its own reads sale lines.
  const figures::DocTables& t = figures::Tables(fc.call.kind().value_or(DocKind::Sale));
  if (!fc.text.company) return pairs;
  const Value key = fc.document.storedOr(t.headerKey);
  if (key.isMissing()) return pairs;
  const std::string d(t.lines);
  const std::string keyColumn = d + "." + std::string(t.lineKey);
  const std::string position = d + "." + std::string(t.position);
  // The key value is bound, not written into the text. Both joins are LEFT, so lines without a
  // temp4 row or a product still appear, and ordering by prodpack then position groups the lines
  // by HSN code.
  const std::string sql =
      "SELECT temp4.string1, temp4.string2, temp4.string3, temp4.double1, product.ProdPack, " +
      d + "." + std::string(t.quantity) + " as quantity FROM (" + d + " LEFT JOIN temp4 ON (" +
      position + " = temp4.double3) AND (" + d + ".batchno = temp4.string4) AND (" + d +
      ".pno1 = temp4.double2) AND (" + keyColumn + " = temp4.InvNo)) LEFT JOIN product ON " + d +
      ".pno1 = product.pno1 WHERE " + keyColumn + " = ? order by product.prodpack, " + position;
  db::Recordset rs;
  try {
    rs = fc.text.company->query(sql, {key});
  } catch (const std::exception& e) {
    TraceStepError("PrintHsnSummary", e, 5);
    return pairs;
  }
  std::map<std::pair<std::string, double>, size_t> index;
  for (; !rs.eof(); rs.moveNext()) {
    // A line without tax lines has empty slots: rate 0, no tax, no taxable amount.
    const std::string sgst = rs.field("string1").textOrEmpty();
    const std::string igst = rs.field("string2").textOrEmpty();
    const std::string cgst = rs.field("string3").textOrEmpty();
    // The rate is the SGST slot's rate, replaced by the CGST slot's when that one reads. It is
    // replaced by the IGST slot's only when an IGST slot is present, and a failing read keeps the
    // rate found so far.
    double rate = SlotValue(TaxEntryRate, sgst, 0);
    rate = SlotValue(TaxEntryRate, cgst, rate);
    if (!igst.empty()) rate = SlotValue(TaxEntryRate, igst, rate);
    const std::string hsn = ToTextMode(rs.field("ProdPack")).textOrEmpty();
    // index maps each (HSN, rate) to its place in pairs, so pairs keep their first-occurrence
    // order. For example, lines (H1, 9), (H1, 9), (H1, 0) give two pairs, the first summing both
    // quantities.
    auto [at, added] = index.try_emplace({hsn, rate}, pairs.size());
    if (added) pairs.push_back(Pair{.hsn = hsn, .rate = rate});
    Pair* pair = &pairs[at->second];
    pair->quantity += rs.field("quantity").numberOr(0);
    pair->taxable += rs.field("double1").numberOr(0);
    pair->sgst += SlotValue(TaxEntryTaxAmount, sgst, 0);
    pair->igst += SlotValue(TaxEntryTaxAmount, igst, 0);
    pair->cgst += SlotValue(TaxEntryTaxAmount, cgst, 0);
  }
  return pairs;
}

std::string SummaryAmount(double v) { return Format(v, " ########0.00"); }
}  // namespace

int64_t PrintHsnSummary(FooterContext& fc) {
  const TextContext& ctx = fc.text;
  BlockWriter& out = fc.out;
  const std::string plain(escp::kPlain);
  const std::string rule = plain + std::string(80, '-') + plain;
  const std::string hsnCaption = CaptionText(ctx, kHsnCaption);
  const Value size = ctx.layout2Field("PRODUCT_HSN_PRINTSIZE");
  // A positive PRODUCT_HSN_PRINTSIZE caps the printed HSN length, at most INT16_MAX; otherwise the
  // code is cut to 4 characters.
  const int64_t hsnWidth =
      !size.isMissing() && Val(size) > 0 ? std::min<int64_t>(Val(size), INT16_MAX) : 4;

  // Caption columns, which the data rows reuse: HSN at 2, QTY at 12 (5 wide), taxable at 18 (11),
  // rate at 29 (5), then CGST at 35, SGST at 46, IGST at 57 and total tax at 68 (10 each).
  out.textAt(1, rule);
  out.textAt(2, plain + hsnCaption);
  out.textAt(12, RightSet("QTY", 5));
  out.textAt(18, RightSet(CaptionText(ctx, kTaxableCaption), 11));
  out.textAt(29, RightSet("RATE", 5));
  out.textAt(35, RightSet(CaptionText(ctx, kCgstCaption), 10));
  out.textAt(46, RightSet(CaptionText(ctx, kSgstCaption), 10));
  out.textAt(57, RightSet(CaptionText(ctx, kIgstCaption), 10));
  out.textAt(68, RightSet("TOTAL TAX", 10) + plain);
  out.textAt(1, rule);

  std::vector<Pair> pairs = ReadPairs(fc);
  if (pairs.empty()) pairs.emplace_back();  // a document without lines prints one empty line
  for (const Pair& p : pairs) {
    out.textAt(2, plain + Left(p.hsn, static_cast<long>(hsnWidth)));
    out.field(12, RightSetNumber(CStr(p.quantity), 5));
    out.field(18, RightSetNumber(SummaryAmount(p.taxable), 11));
    out.field(29, RightSetNumber(CStr(p.rate), 5));
    out.field(35, RightSetNumber(SummaryAmount(p.cgst), 10));
    out.field(46, RightSetNumber(SummaryAmount(p.sgst), 10));
    out.field(57, RightSetNumber(SummaryAmount(p.igst), 10));
    // Total tax is the sum of the pair's three tax sums, not a value read from the lines.
    out.field(68, RightSetNumber(SummaryAmount(p.sgst + p.cgst + p.igst), 10) + plain);
  }
  // The 3 counts the two rules and the caption line.
  return 3 + static_cast<int64_t>(pairs.size());
}

}  // namespace qz::text
