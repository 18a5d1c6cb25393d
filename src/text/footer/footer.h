// The footer of every text-mode document: the footer template (`footerline` of the layout row)
// printed item by item, with the footer's own keywords and blocks.
//
// Contract:
// - Every text printer calls PrintFooterText at the end of each document and copy (the sale
//   printer also at the end of a page when its layout prints the footer on every page). The
//   output file is the caller's, open; the footer writes into
//   ctx.out and never ends the last line it writes.
// - The arguments are the caller's, unchanged by the call: the per-account tax arrays of the
//   document, its discount levels and totals, its header row standing on the document, the lines
//   the caller has printed on the page, and the document type word. Only "SALE" and
//   "TRANSFEROUT" have other adjustments (footerdetail rows of type 'SALE' / 'TOUT').
// - The result is the paper lines the footer took, as the writer counts them (from the line the
//   caller left it, that line not counted again), padded with lines of one blank to the layout's
//   footersize when it printed fewer. Nothing is written to the database: the running subtotal
//   of the footer's blocks starts from the document's total and lives in the call.
// - Keywords are resolved through ctx.resolver before the footer's own catalogue; a failing step
//   is traced and prints its value's empty form; nothing throws.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "figures/document_kinds.h"
#include "text/page/context.h"

namespace qz::text {

// The per-account tax arrays of a document: slot k (1 to n) holds the k-th tax account's code
// (party pcode as text), the amount taxed and the tax; slot 0 is not used. n is one less than
// the shortest of the three.
struct FooterTaxAccounts {
  std::span<const std::string> codes;
  std::span<const double> onAmounts;
  std::span<const double> taxes;

  int64_t count() const;
};

// The document's discount levels (THREEDISCOUNT): levels 1 to `count` (a whole part of it), each
// with its percentage, the amount it was computed on and its amount at the same index; slot 0
// is not used. Levels beyond the arrays do not exist.
struct FooterDiscountLevels {
  std::span<const double> percents;
  std::span<const double> onAmounts;
  std::span<const double> amounts;
  double count = 0;
};

struct FooterCall {
  FooterTaxAccounts taxAccounts;
  FooterDiscountLevels discounts;
  double schemeDiscountTotal = 0;  // SCHEMEDISCOUNTTOTAL
  double tradeDiscountTotal = 0;   // TRADEDISCOUNTTOTAL
  int64_t callerLines = 0;         // lines the caller has printed on the page (ADJUSTMIDSPACE)
  // The lines the footer takes at the foot of the page, when the caller measured them: the mid
  // space (ADJUSTMIDSPACE) fills the page to its end with them in place of footersize.
  std::optional<int64_t> footerLines;
  bool resolveKeywords = true;     // false: every item's value starts empty
  // "SALE", "TRANSFEROUT", "PACK", "QUOTATION", "SAMPLE", "PURCHASE", "MONEY", "CREDIT",
  // "RPLOUT", "ORDERIN", "SHORTAGE"; compared exactly.
  std::string documentType;
  // The kind of the document row, when the caller knows it: the HSN summary reads that kind's
  // lines and the footer totals refuse another kind's keywords. Not given, it follows from the
  // sale-like document types (SALE, TRANSFEROUT, PACK, QUOTATION, SAMPLE); for any other type
  // the HSN summary reads sale lines.
  std::optional<figures::DocKind> documentKind;

  // documentKind, or the kind the document type names.
  std::optional<figures::DocKind> kind() const;
};

// Prints the footer of the document standing in `document` (the printer's header row) and
// returns the lines it took. The layout row is ctx.layoutRow.
int64_t PrintFooterText(TextContext& ctx, const TextRow& document, const FooterCall& call);

}  // namespace qz::text
