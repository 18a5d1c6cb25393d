/*
 * Prints the tax parts of a footer. The kTaxDetailForms table maps each TAXDETAILHEAD-style
 * keyword to the tax accounts it covers, the wording of its label and whether it prints a running
 * subtotal, and PrintTaxDetailBlock walks the call's 1-based tax accounts under that form.
 * PrintGstStructureHead sums the document's temp4 CGST, SGST and IGST slots into text lines.
 * PrintGstTaxHead joins every account with a positive on-amount and wraps the result to the item's
 * width. Each printer returns the number of lines it wrote.
 */
#include "text/footer/tax_blocks.h"

#include "base/convert.h"
#include "base/text.h"
#include "text/page/style_codes.h"
#include "text/page/utilities.h"

namespace qz::text {

namespace {
using Accounts = TaxDetailForm::Accounts;
using Label = TaxDetailForm::Label;

// Keywords are matched whole, so TAXDETAILHEAD does not match TAXDETAILHEAD&TOT; only
// TAXDETAILHEADWITHON&TOT has subtotal set.
constexpr TaxDetailForm kTaxDetailForms[] = {
    {.keyword = "TAXDETAILHEADWITHON&TOT", .accounts = Accounts::All,
     .label = Label::IntimationOn, .subtotal = true},
    {.keyword = "TAXDETAILHEAD&TOT", .accounts = Accounts::All, .label = Label::Name,
     .subtotal = false},
    {.keyword = "TAXDETAILHEADWITHON", .accounts = Accounts::AllButLast,
     .label = Label::NameWithOn, .subtotal = false},
    {.keyword = "TOTTAXDETAILHEADWITHON", .accounts = Accounts::LastOnly,
     .label = Label::NameWithOn, .subtotal = false},
    {.keyword = "TAXDETAILHEAD", .accounts = Accounts::AllButLast, .label = Label::Name,
     .subtotal = false},
    {.keyword = "TOTTAXDETAILHEAD", .accounts = Accounts::LastOnly, .label = Label::Name,
     .subtotal = false},
};

// The tax slot readers fail on a slot that is not one; such a slot adds nothing.
double SlotTax(std::string_view slot) {
  try {
    return TaxEntryTaxAmount(slot);
  } catch (const std::exception& e) {
    TraceStepError("PrintFooterText", e, 3);
    return 0;
  }
}
double SlotOnAmount(std::string_view slot) {
  // The on-amount is the text before the first "|QUZ|", read as a number; an empty slot gives 0.
  return slot.empty() ? 0 : Val(Split(slot, "|QUZ|").front());
}
}  // namespace

const TaxDetailForm* FindTaxDetailForm(std::string_view upperKeyword) {
  for (const TaxDetailForm& f : kTaxDetailForms)
    if (f.keyword == upperKeyword) return &f;
  return nullptr;
}

std::string TaxAccountLabel(FooterContext& fc, int64_t k, Label label) {
  const FooterTaxAccounts& a = fc.call.taxAccounts;
  const std::string& name = fc.accountName(a.codes[k]);
  const std::string on = Amount2(a.onAmounts[k]);
  switch (label) {
    case Label::Name: return name;
    case Label::NameWithOn: return name + " On " + on;
    case Label::IntimationOn:
      // Only an intimation type above 1 changes the wording; any other type gives the NameWithOn
      // text.
      if (fc.settings.intimationType > 1) return "ADD " + name + " ON AMOUNT " + on;
      return name + " On " + on;
  }
  return name;
}

int64_t PrintTaxDetailBlock(FooterContext& fc, const FooterItem& item, const TaxDetailForm& form) {
  const FooterTaxAccounts& a = fc.call.taxAccounts;
  const int64_t n = a.count();
  // Accounts are numbered 1 to n. With n = 3, All covers 1..3, AllButLast 1..2 and LastOnly 3..3;
  // with n = 0 the loop starts at 1 and prints nothing.
  const int64_t first = form.accounts == Accounts::LastOnly ? n : 1;
  const int64_t last = form.accounts == Accounts::AllButLast ? n - 1 : n;
  const bool subtotal = form.subtotal && fc.settings.subTotalTax;
  int64_t lines = 0;
  for (int64_t k = std::max<int64_t>(first, 1); k <= last; ++k) {
    // An account whose on-amount is not above zero prints nothing and is not counted.
    if (!(a.onAmounts[k] > 0)) continue;
    std::string label = TaxAccountLabel(fc, k, form.label);
    if (item.width >= 0) label = Left(label, item.width);
    fc.out.textAt(item.column, FormatStyledField(label, item.style, item.width));
    const std::string tax = Amount2(a.taxes[k]);
    // When a tax total column is set, the tax is fitted to the item's width, refitted to 12 and
    // styled NR at that column, which is at least 1.
    if (fc.settings.taxTotalColumn)
      fc.out.field(std::max<int64_t>(*fc.settings.taxTotalColumn, 1),
                   StyledField(RefitNumber(FitNumber(tax, item.width), 12), "NR", 12));
    ++lines;
    // Each subtotal adds a rule and a subtotal line after the account's line, hence 2 more lines.
    if (subtotal) {
      fc.state.runningSubtotal += Val(tax);
      WriteTotalColumnRule(fc);
      WriteTotalColumnLine(fc, Amount2(fc.state.runningSubtotal));
      lines += 2;
    }
  }
  return lines;
}

int64_t PrintGstStructureHead(FooterContext& fc, const FooterItem& item) {
  double cgstTax = 0, sgstTax = 0, igstTax = 0, cgstOn = 0, sgstOn = 0, igstOn = 0;
  const Value invno = fc.document.storedOr("invno");
  if (!invno.isMissing() && fc.text.company) {
    try {
      db::Recordset rs = fc.text.company->query(
          "select string3, string1, string2 from temp4 where invno=?", {invno});
      for (; !rs.eof(); rs.moveNext()) {
        const std::string cgst = rs.field("string3").textOrEmpty();
        const std::string sgst = rs.field("string1").textOrEmpty();
        const std::string igst = rs.field("string2").textOrEmpty();
        cgstTax += SlotTax(cgst);
        sgstTax += SlotTax(sgst);
        igstTax += SlotTax(igst);
        cgstOn += SlotOnAmount(cgst);
        // The SGST text shows the SGST slots' own on-amount.
        sgstOn += SlotOnAmount(sgst);
        igstOn += SlotOnAmount(igst);
      }
    } catch (const std::exception& e) {
      TraceStepError("PrintFooterText", e, 2);
    }
  }
  // The line width is 120 for the CL style in any case and 80 for any other style.
  const int64_t w = UCase(item.style) == "CL" ? 120 : 80;
  const int64_t col = item.column;
  int64_t lines = 0;
  // CGST and SGST print together, and only when the CGST tax is positive, so a document with SGST
  // alone prints no SGST text.
  if (cgstTax > 0) {
    const std::string cgst = "CGST ON " + Amount2(cgstOn) + " TAX " + Amount2(cgstTax);
    const std::string sgst = "SGST ON " + Amount2(sgstOn) + " TAX " + Amount2(sgstTax);
    const std::string both = cgst + ", " + sgst;
    const int64_t length = static_cast<int64_t>(both.size());
    // Example: column 10 with a 60-character pair gives 70 <= 80, so one line prints with a field
    // width of 20. A 75-character pair prints its two parts separately, each with a width of w -
    // col.
    if (col + length <= w) {
      fc.out.textAt(col, FormatStyledField(both, item.style, w - length));
      lines += 1;
    } else {
      fc.out.textAt(col, FormatStyledField(cgst, item.style, w - col));
      fc.out.textAt(col, FormatStyledField(sgst, item.style, w - col));
      lines += 2;
    }
  }
  if (igstTax > 0) {
    const std::string igst = "IGST ON " + Amount2(igstOn) + " TAX " + Amount2(igstTax);
    fc.out.textAt(col, FormatStyledField(igst, item.style, w - col));
    lines += 1;
  }
  return lines;
}

int64_t PrintGstTaxHead(FooterContext& fc, const FooterItem& item) {
  const FooterTaxAccounts& a = fc.call.taxAccounts;
  std::string running;
  for (int64_t k = 1; k <= a.count(); ++k) {
    if (!(a.onAmounts[k] > 0)) continue;
    std::string piece = TaxAccountLabel(fc, k, Label::IntimationOn) + " Tax " + Amount2(a.taxes[k]);
    running += running.empty() ? piece : ", " + piece;
  }
  // A width of 0 or less, or no account with a positive on-amount, writes nothing.
  if (item.width <= 0 || running.empty()) return 0;
  const size_t w = static_cast<size_t>(item.width);
  int64_t lines = 0;
  // The joined text is cut every width characters without regard to words, so 130 characters at
  // width 60 print as lines of 60, 60 and 10.
  for (size_t at = 0; at < running.size(); at += w) {
    fc.out.textAt(item.column, FormatStyledField(running.substr(at, w), item.style, item.width));
    ++lines;
  }
  return lines;
}

}  // namespace qz::text
