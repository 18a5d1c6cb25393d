// The footer's tax blocks: the tax of the document per tax account (the six TAXDETAILHEAD
// forms), the GST structure head from the tax lines of the document, the running GST head over
// all tax accounts, and the two discount totals.
//
// Contract:
// - The per-account arrays are the caller's (FooterCall::taxAccounts). An account prints only
//   when its amount taxed is above 0. Names are the first 10 characters of the party name;
//   an account without a party row prints no name.
// - An amount placed in a field of a fixed width is never cut through its digits: when it does
//   not fit, it takes the room on its left (text/page/number_field.h). Labels keep their cut to
//   WIDTH.
// - Each block returns the lines it counts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/footer/footer_context.h"

namespace qz::text {

// Which accounts a tax-detail form prints, with what label, and whether it prints the running
// subtotal (when the layout's SubTotalTax is set).
struct TaxDetailForm {
  enum class Accounts : uint8_t { AllButLast, LastOnly, All };
  enum class Label : uint8_t {
    Name,          // the name
    NameWithOn,    // name, " On ", on-amount
    IntimationOn,  // IntimationType above 1: "ADD " name " ON AMOUNT " on-amount; else NameWithOn
  };
  std::string_view keyword;
  Accounts accounts;
  Label label;
  bool subtotal;
};

// The form of TAXDETAILHEAD, TOTTAXDETAILHEAD, TAXDETAILHEADWITHON, TOTTAXDETAILHEADWITHON,
// TAXDETAILHEAD&TOT or TAXDETAILHEADWITHON&TOT (upper case); nullptr for any other keyword.
const TaxDetailForm* FindTaxDetailForm(std::string_view upperKeyword);

// One line per account of the form: the label at COL in STYLE and WIDTH, the tax (fitted to
// WIDTH) right-aligned in 12 at taxtotalcol; with the subtotal, a rule and the running subtotal
// under each account.
int64_t PrintTaxDetailBlock(FooterContext& fc, const FooterItem& item, const TaxDetailForm& form);

// GSTTAXSTRUCTUREHEADWITHON&TAX: the CGST and SGST on-amounts and taxes of the document's tax
// lines (temp4) on one line when it fits in 80 columns (120 for STYLE "CL"), else two; the IGST
// on one more.
int64_t PrintGstStructureHead(FooterContext& fc, const FooterItem& item);

// GSTTAXHEADWITHON&TAX: every account's label, on-amount and tax joined into one text, printed
// in pieces of WIDTH characters at COL.
int64_t PrintGstTaxHead(FooterContext& fc, const FooterItem& item);

// The label of tax account k: its name, and its on-amount where the form says so.
std::string TaxAccountLabel(FooterContext& fc, int64_t k, TaxDetailForm::Label label);

}  // namespace qz::text
