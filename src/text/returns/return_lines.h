// The return lines of a document and what each of them prints: the table the document kind
// selects, the lines stored against the document number, and per line the texts of its cells
// (status, product, packing, quantity, tax ...) with the product, unit and tax-plan lookups.
// Shared by the fixed and the configured returns blocks.
//
// Contract:
// - Every key goes into its statement bound. A Null key sends no statement and counts as no row.
// - Each line's texts come from its own row and lookups only: a missing product, unit or tax
//   plan row, an unknown status or a Null column gives an empty (or blank) text, never the text
//   of an earlier line.
// - Nothing is kept between calls; the lookups run per line on the company connection.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/value.h"
#include "text/page/context.h"
#include "text/page/number_field.h"
#include "text/page/text_row.h"

namespace qz::text {

// The return-line tables of one family of documents: the kind word that selects the special
// table (compared exactly, case counting) and the table of every other kind.
struct ReturnsSource {
  std::string_view specialKind;
  std::string_view specialTable;
  std::string_view otherTable;
  bool taxCellLeft;  // the tax cell is left-set (purchase side) rather than right-set
};

// Sale-like documents: "TRANSFEROUT" reads toutreturndetail, every other kind salesreturndetail.
inline constexpr ReturnsSource kSaleReturns{.specialKind = "TRANSFEROUT",
                                            .specialTable = "toutreturndetail",
                                            .otherTable = "salesreturndetail",
                                            .taxCellLeft = false};
// Purchase, challan and transfer-in documents: "TIN" reads TinReturnDetail, every other kind
// PurReturnDetail.
inline constexpr ReturnsSource kPurchaseReturns{.specialKind = "TIN",
                                                .specialTable = "TinReturnDetail",
                                                .otherTable = "PurReturnDetail",
                                                .taxCellLeft = true};

std::string_view ReturnsTableFor(const ReturnsSource& source, std::string_view kind);

// Opens the return lines of the document: the rows of the kind's table whose creditno is the
// document number without its leading blanks, in stored order, one row per return line. A
// failure is traced under `procedure` and leaves the row closed.
TextRow OpenReturnLines(TextContext& ctx, const ReturnsSource& source, std::string_view kind,
                        std::string_view documentNumber, std::string_view procedure);

// What one return line prints.
struct ReturnLineTexts {
  std::string status;       // "R:", "B:", "E:", "P:"; "" for any other status
  std::string productName;  // pname without trailing blanks, its first 18 characters
  std::string packing;      // "10STRIP", "15BOTTL", "10x10TAB"; "" without a product row
  std::string quantity;     // quantity, "+" and the free quantity when not 0; "" when Null
  std::string quantityOnly;  // the quantity alone; "" when Null
  std::string free;         // the free quantity alone; "" when 0 or Null
  std::string batch;        // first 9 characters of batchno
  std::string expiry;       // expdate as "mm/YY"; "" when Null
  std::string scheme;       // scheme trimmed
  std::string tax;          // the tax plan's print name, else the line's tax name (trimmed)
  Value rate;               // rate1
  Value invoiceRate;        // rate2
  Value discount;           // discountper
  Value mrp;
  double amount = 0;        // amount; Null counts 0
  bool amountKnown = false;  // amount was not Null
};

// The texts of the line the row stands on.
ReturnLineTexts ReadReturnLine(TextContext& ctx, const TextRow& line, std::string_view procedure);

// A number written "as text": no sign blank, no thousands separator, no 0 before the point
// (10, 2.5, .5, -.5).
std::string NumberAsText(double d);

// A number cell: the formatted text right-set in `width` when it fits (its own blanks do not
// count), otherwise too wide for the cell (text/page/number_field.h); an empty text (a Null
// value) gives `width` blanks.
FieldText NumberCell(std::string_view formatted, int width);

// The legend of the return-line statuses, as the closing line prints it.
inline constexpr std::string_view kReturnsLegend =
    "R:=>Sale Return  B:=>Breakage  E:=>Expired  P:=>Price Diff.  ";

}  // namespace qz::text
