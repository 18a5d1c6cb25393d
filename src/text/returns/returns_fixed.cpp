// The fixed returns block: a title, a caption line, one line per return line (with a line for
// the invoice rate where there is one) and a closing line with the status legend and the amount
// total, at fixed columns.
#include <array>
#include <string>
#include <vector>

#include "base/convert.h"
#include "base/text.h"
#include "text/page/align.h"
#include "text/page/escp.h"
#include "text/page/paise_total.h"
#include "text/page/utilities.h"
#include "text/returns/return_lines.h"
#include "text/returns/returns.h"
#include "text/returns/returns_page.h"

namespace qz::text {

namespace {

constexpr std::string_view kTitle = "Breakage/Expiry/Price Diff. & Returns";
constexpr int64_t kInvoiceRateColumn = 39;
constexpr int64_t kTotalColumn = 86;
constexpr int kTotalWidth = 11;

// The columns of the block: where each caption and each cell of a line starts, and the width
// the caption is right-set in (0: as it is).
struct FixedColumn {
  int64_t column;
  std::string_view caption;
  int captionWidth;
};

enum FixedCell { kProduct, kPacking, kQuantity, kBatch, kExpiry, kRate, kScheme, kDiscount, kTax,
                 kAmount, kMrp, kCellCount };

constexpr std::array<FixedColumn, kCellCount> kColumns = {{
    {4, "Product Name", 0},
    {25, "Packing", 0},
    {35, "Qty.", 5},
    {42, "Batch No", 0},
    {52, "Expiry", 0},
    {60, "RATE", 5},
    {66, "Scheme", 7},
    {74, "Dis%", 6},
    {82, "Tax", 6},
    {90, "AMOUNT", 9},
    {100, "MRP", 7},
}};

std::string Condensed(std::string_view text) { return std::string(1, escp::kSI) + std::string(text); }

// From column 1: condensed, underlined, the text.
void StartUnderlinedLine(TextWriter& out, std::string_view text) {
  out.moveTo(1);
  out.byte(escp::kSI);
  out.text(escp::kUnderlineOnChar);
  out.text(text);
}

void PrintCaptionLine(TextWriter& out) {
  for (const FixedColumn& c : kColumns) {
    std::string caption = c.captionWidth ? RightSet(c.caption, c.captionWidth)
                                         : std::string(c.caption);
    out.textAt(c.column, &c == &kColumns[kProduct] ? Condensed(caption) : caption);
  }
  out.lineEnd();
}

// The cells of one return line, in the order of kColumns. The number cells are too wide for
// their field when their text does not fit (text/page/number_field.h); a Null value gives a
// blank cell.
std::array<FieldText, kCellCount> LineCells(TextContext& ctx, const ReturnLineTexts& t,
                                            bool printPacking, bool taxLeft) {
  std::array<FieldText, kCellCount> cells;
  cells[kProduct] = Condensed(t.status + t.productName);
  cells[kPacking] = printPacking ? t.packing : "";
  cells[kQuantity] = NumberCell(t.quantity, 5);
  cells[kBatch] = t.batch;
  cells[kExpiry] = t.expiry;
  cells[kRate] = NumberCell(t.rate.isMissing() ? "" : FormatByDecimalUpto(ctx, t.rate), 5);
  cells[kScheme] = RightSet(t.scheme, 7);
  cells[kDiscount] = NumberCell(Format(t.discount, "#######0.00"), 6);
  cells[kTax] = taxLeft ? LeftSet(t.tax, 7) : RightSet(t.tax, 7);
  cells[kAmount] = NumberCell(t.amountKnown ? Format(t.amount, "#######0.00") : "", 9);
  cells[kMrp] = NumberCell(Format(t.mrp, "####0.00"), 7);
  return cells;
}

int64_t PrintFixedBlock(TextContext& ctx, const ReturnsSource& source, std::string_view procedure,
                        std::string_view documentNumber, int64_t& pageNumber,
                        const Value& documentDate, int64_t& lineCounter, std::string_view kind) {
  TextRow lines = OpenReturnLines(ctx, source, kind, documentNumber, procedure);
  if (!lines.hasRow()) return lineCounter;

  TextWriter& out = ctx.out;
  ReturnsPage page(ctx, documentNumber, documentDate, pageNumber, lineCounter);
  const bool printPacking = ctx.layoutRow.isYes("pack");

  page.print([&] {
    out.moveTo(1);
    out.byte(escp::kDC2);
    out.text("  ");
    out.lineEnd();
  });
  page.check();

  // The title line stays open: the caption line's first move ends it.
  page.print([&] {
    StartUnderlinedLine(out, kTitle);
    out.text(escp::kUnderlineOffChar);
  });
  page.check();

  page.print([&] { PrintCaptionLine(out); });
  page.check();

  PaiseTotal total;  // the return lines' amounts as printed
  for (db::Recordset& rs = lines.recordset(); !rs.eof(); rs.moveNext()) {
    const ReturnLineTexts t = ReadReturnLine(ctx, lines, procedure);
    const std::array<FieldText, kCellCount> cells =
        LineCells(ctx, t, printPacking, source.taxCellLeft);
    // The line and its invoice-rate line stay on one page.
    page.print([&] {
      for (size_t i = 0; i < kColumns.size(); ++i) WriteField(out, kColumns[i].column, cells[i]);
      if (t.invoiceRate.numberOr(0) > 0) {
        // From column 39, left of the line's end: a line of its own.
        out.textAt(kInvoiceRateColumn,
                   "Invoice Rate = " + FormatByDecimalUpto(ctx, t.invoiceRate));
        out.lineEnd();
      }
    });
    total.add(t.amount);
    page.check();
  }

  // The closing line stays open: what the caller prints next continues it.
  page.print([&] {
    StartUnderlinedLine(out, kReturnsLegend);
    out.text(" Total:=");
    WriteField(out, kTotalColumn, NumberCell(total.text("#######0.00"), kTotalWidth));
    out.text(escp::kUnderlineOffChar);
  });
  page.check();
  return page.lineCounter();
}

}  // namespace

int64_t PrintReturnsFixed(TextContext& ctx, std::string_view documentNumber, int64_t& pageNumber,
                          const Value& partyCode, const Value& documentDate, int64_t& lineCounter,
                          std::string_view kind) {
  return PrintFixedBlock(ctx, kSaleReturns, "PrintReturnsFixed", documentNumber, pageNumber,
                         documentDate, lineCounter, kind);
}

int64_t PrintPurchaseReturnsFixed(TextContext& ctx, std::string_view documentNumber,
                                  int64_t& pageNumber, const Value& partyCode,
                                  const Value& documentDate, int64_t& lineCounter,
                                  std::string_view kind) {
  return PrintFixedBlock(ctx, kPurchaseReturns, "PrintPurchaseReturnsFixed", documentNumber,
                         pageNumber, documentDate, lineCounter, kind);
}

}  // namespace qz::text
