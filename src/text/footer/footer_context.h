// What the footer's blocks share during one footer: the job's text context, the layout row whose
// settings they read, the document row, the caller's arguments, the writer with its line tally,
// and the counters and running subtotal of the call.
//
// Contract:
// - One FooterContext lives for one footer (one document and copy); everything in it starts
//   afresh. The configured returns block builds one over its own layout row.
// - Blocks read their layout settings from `layout` (FooterLayout, read once), never from the
//   database again, and write nothing to the database.
// - The running subtotal starts at the document's `total` and is carried from block to block in
//   the order they print: tax lines add their tax, other adjustments their signed amount,
//   discount levels take their amount off.
// - A block function returns the lines it counts beyond the template line that holds its item;
//   the footer takes its own lines from the writer. Its other effects are on `state`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/recordset.h"
#include "text/footer/block_writer.h"
#include "text/footer/footer.h"
#include "text/footer/template_items.h"
#include "text/page/context.h"

namespace qz::text {

// The layout settings the footer reads.
struct FooterLayout {
  std::optional<int64_t> taxTotalColumn;  // taxtotalcol; not set: amounts are not written
  bool subTotalTax = false;
  bool subTotalProdDiscount = false;
  int64_t intimationType = 0;  // above 1: "ADD "/"LESS " wording
  bool discountPrintOn = false;   // discount1printon
  bool discountPrintPer = false;  // discount1printper
  std::optional<int64_t> footerSize;
  std::optional<int64_t> pageLength;

  static FooterLayout Read(const TextRow& layout);
};

// A document's other-adjustment rows of one type ('SALE' or 'TOUT') with the account name of
// each, and the row the footer stands on.
struct OtherAdjustmentRows {
  db::Recordset rows;  // not open: the document has no rows of this type
  bool hasRow() const { return rows.isOpen() && !rows.eof(); }
};

// Counters and values of one footer.
struct FooterState {
  int64_t otherAdjSaleItems = 0;  // of the current scan step
  int64_t otherAdjToutItems = 0;
  bool otherAdjSubtotalDue = false;
  double otherAdjSubtotal = 0;

  double runningSubtotal = 0;  // starts at the document's total

  OtherAdjustmentRows saleAdjustments;
  OtherAdjustmentRows toutAdjustments;
};

struct FooterContext {
  FooterContext(TextContext& text, const TextRow& layout, const TextRow& document,
                const FooterCall& call);

  TextContext& text;
  const TextRow& layout;
  const TextRow& document;
  const FooterCall& call;
  FooterLayout settings;
  BlockWriter out;
  FooterState state;

  // The name of the tax account with this code (a party pcode written as text), first 10
  // characters; "" when there is no such party. Names are read once per footer for all the
  // document's accounts with an amount taxed.
  const std::string& accountName(const std::string& code);

  // The document row's column as text ("" for Null or a column it lacks).
  std::string documentText(std::string_view column) const { return document.textOr(column); }

 private:
  void readAccountNames();
  bool namesRead_ = false;
  std::unordered_map<std::string, std::string> names_;
};

// A number written in a fixed field of `width` columns by the field's rule: longer than the
// width (its blanks not counted) it is too wide for the field (text/page/number_field.h); else
// it is placed as given. A width below 0 leaves the text as it is.
FieldText FitNumber(std::string_view text, int64_t width);
// A field fitted again in `width`: a number already too wide stays whole in its wide form.
FieldText RefitNumber(const FieldText& field, int64_t width);
// The same right-set in exactly `width` columns.
FieldText RightSetNumber(std::string_view text, int64_t width);

// The footer's amount masks.
std::string Amount2(double value);  // "########0.00" and its kin: two decimals, no padding

// Writes FormatStyledField(" ", "NL", 1) at column 1 and, when taxtotalcol is set,
// FormatStyledField(amount, "NR", 12) at taxtotalcol: the rule and subtotal lines of the blocks.
void WriteTotalColumnLine(FooterContext& fc, std::string_view amount);
// The rule of twelve "-" in the same place.
void WriteTotalColumnRule(FooterContext& fc);

}  // namespace qz::text
