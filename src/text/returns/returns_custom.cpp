// The configured returns block: the return lines of a document printed in the columns of its
// returns layout (the record name followed by "_return"), under that layout's heading band, with
// a line for the status legend and the amount total, and the layout's footer template.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/convert.h"
#include "base/text.h"
#include "text/columns/caption_fit.h"
#include "text/page/align.h"
#include "text/page/column_bands.h"
#include "text/page/escp.h"
#include "text/page/paise_total.h"
#include "text/page/print_mode.h"
#include "text/page/settings.h"
#include "text/page/utilities.h"
#include "text/returns/return_lines.h"
#include "text/returns/returns.h"
#include "text/returns/returns_columns.h"
#include "text/returns/returns_footer.h"
#include "text/returns/returns_page.h"

namespace qz::text {

namespace {

// What a column kind shows of a return line.
enum class CellSource {
  Serial,    // the line's number in the block, "1.", "2.", ...
  Product,   // the status text and the product name
  Packing,   // the pack sizes and the unit
  Batch,
  Expiry,
  Mrp,
  Quantity,  // the quantity, with the free quantity when the layout has no free column
  Free,      // the free quantity
  Discount,  // the discount percent
  Rate,
  Amount,
  Tax,       // the tax plan's print name
  Scheme,
};

// The kinds of the returns column table that a return line has a value for, and the least width
// of their number fields (a number is right-set in the wider of that and its caption, so that it
// ends under the caption's end). The other kinds print nothing on a return line.
struct ReturnsCellKind {
  std::string_view kind;  // the kind's flag, as the column kinds name it
  CellSource source;
  int width = 0;          // number cells and the tax and scheme texts; 0: the text as it is
};

constexpr std::array<ReturnsCellKind, 13> kCellKinds = {{
    {.kind = "sno", .source = CellSource::Serial},
    {.kind = "product", .source = CellSource::Product},
    {.kind = "pack", .source = CellSource::Packing},
    {.kind = "batch", .source = CellSource::Batch},
    {.kind = "expdate", .source = CellSource::Expiry},
    {.kind = "mrp", .source = CellSource::Mrp, .width = 7},
    {.kind = "qty", .source = CellSource::Quantity},  // width by the quantity layout code
    {.kind = "free", .source = CellSource::Free},
    {.kind = "discountrate", .source = CellSource::Discount, .width = 6},
    {.kind = "salerate", .source = CellSource::Rate, .width = 7},
    {.kind = "amountrate", .source = CellSource::Amount, .width = 9},
    {.kind = "taxrate", .source = CellSource::Tax},  // width and alignment by the layout
    // The leakage column of a product grid carries the scheme.
    {.kind = "leakage", .source = CellSource::Scheme, .width = 7},
}};

struct Cell {
  int16_t position = 0;
  FieldText field;
};

bool CodeIs(const std::optional<double>& code, std::initializer_list<int> codes) {
  return code && std::find(codes.begin(), codes.end(), *code) != codes.end();
}

// One configured block: the layout rows, the column table and what the cells need of them.
class CustomBlock {
 public:
  CustomBlock(TextContext& ctx, ReturnsLayoutRows rows)
      : ctx_(ctx), rows_(std::move(rows)),
        table_(BuildProductColumnsFor(rows_, ctx.company.get())) {
    const TextRow& first = rows_.first;
    const std::optional<double> code = SizeNumber(first.fieldOr("qtyfreelot"));
    freeColumn_ = first.isYes("free") && CodeIs(code, {2, 6, 7, 8});
    if (CodeIs(code, {1, 3})) {
      quantityWidth_ = 10;
    } else if (CodeIs(code, {6, 7, 8})) {
      quantityWidth_ = SizeNumber(first.fieldOr("qtysize")).value_or(0) >= 10 ? 13 : 7;
    }
    for (const ReturnsCellKind& k : kCellKinds) {
      const ColumnKind* kind = FindColumnKind(k.kind);
      if (kind == nullptr || !first.isYes(kind->flag)) continue;
      if (k.source == CellSource::Free && !freeColumn_) continue;  // joined into the quantity
      const Value v = first.fieldOr(kind->position);
      kinds_.push_back({&k, v.isMissing() ? 0 : TryCInt(v).value_or(0)});
    }
  }

  const TextRow& layout() const { return rows_.first; }
  const ColumnTable& table() const { return table_; }

  int64_t printBand() {
    return PrintColumnHeaderFor(ctx_, ColumnPositionsOf(table_), ColumnCaptionsOf(table_),
                                rows_.first);
  }

  // The cells of one return line.
  std::vector<Cell> cells(const ReturnLineTexts& t, int64_t serial) const {
    std::vector<Cell> out;
    for (const auto& [k, position] : kinds_) {
      out.push_back({position, cellText(*k, position, t, serial)});
    }
    return out;
  }

  // The amount total's field at the amount column, when the layout has one.
  std::optional<Cell> totalCell(double total) const {
    for (const auto& [k, position] : kinds_) {
      if (k->source != CellSource::Amount) continue;
      return Cell{position, NumberCell(Format(total, "#######0.00"), fieldWidth(*k, position))};
    }
    return std::nullopt;
  }

  // Prints cells at the columns of the table: the body print mode, then for each column the
  // first cell at its position ("|" before it with hline), the closing bar, the side copy with
  // page2; then plain mode and a line end. A cell at a position no column holds prints nowhere.
  void printLine(const std::vector<Cell>& cells) {
    TextWriter& out = ctx_.out;
    EndOpenLine();
    PrintMiddleStyleFor(ctx_, rows_.first);
    const bool bars = FlagIsNotFalse(rows_.first, "hline");
    std::vector<int64_t> offsets{0};
    if (FlagIsTrue(rows_.first, "page2")) offsets.push_back(ColumnSettingOr(rows_.first, "page2pos", 0));
    for (int64_t offset : offsets) {
      int64_t end = 0;
      for (const ColumnEntry& column : table_) {
        if (column.position < 1) continue;
        auto cell = std::find_if(cells.begin(), cells.end(),
                                 [&](const Cell& c) { return c.position == column.position; });
        if (cell == cells.end()) continue;
        out.moveTo(column.position + offset);
        if (bars) out.text("|");
        WriteField(out, out.column(), cell->field);
        end = out.column();
      }
      if (bars && end > 0) out.textAt(end, "|");
    }
    out.text(escp::kPlain);
    out.text(escp::kUnderlineOffChar);
    out.lineEnd();
  }

  // Ends the line the caller or the band left open.
  void EndOpenLine() {
    if (ctx_.out.column() > 1) ctx_.out.lineEnd();
  }

 private:
  int fieldWidth(const ReturnsCellKind& k, int16_t position) const {
    int width = k.source == CellSource::Quantity || k.source == CellSource::Free ? quantityWidth_
                                                                                   : k.width;
    for (const ColumnEntry& e : table_) {
      if (e.position == position) return std::max<int>(width, static_cast<int>(e.caption.size()));
    }
    return width;
  }

  FieldText cellText(const ReturnsCellKind& k, int16_t position, const ReturnLineTexts& t,
                     int64_t serial) const {
    const int w = fieldWidth(k, position);
    switch (k.source) {
      case CellSource::Serial: return std::to_string(serial) + ".";
      case CellSource::Product: return t.status + t.productName;
      case CellSource::Packing: return t.packing;
      case CellSource::Batch: return t.batch;
      case CellSource::Expiry: return t.expiry;
      case CellSource::Mrp: return NumberCell(Format(t.mrp, "####0.00"), w);
      case CellSource::Quantity: return NumberCell(freeColumn_ ? t.quantityOnly : t.quantity, w);
      case CellSource::Free: return NumberCell(t.free, w);
      case CellSource::Discount: return NumberCell(Format(t.discount, "#######0.00"), w);
      case CellSource::Rate:
        return NumberCell(t.rate.isMissing() ? "" : FormatByDecimalUpto(ctx_, t.rate), w);
      case CellSource::Amount:
        return NumberCell(t.amountKnown ? Format(t.amount, "#######0.00") : "", w);
      case CellSource::Tax:
        // As the product grid's tax-rate cell: the width of taxprintsize and the letter of
        // taxalign of the returns layout.
        return AlignText(Value(t.tax), rows_.first.numberOr("taxprintsize", 0),
                         rows_.first.textOr("taxalign"));
      case CellSource::Scheme: return RightSet(t.scheme, w);
    }
    return "";
  }

  TextContext& ctx_;
  ReturnsLayoutRows rows_;
  ColumnTable table_;
  std::vector<std::pair<const ReturnsCellKind*, int16_t>> kinds_;  // taken kinds, positions
  bool freeColumn_ = false;  // the free quantity has a column of its own
  int quantityWidth_ = 5;
};

int64_t PrintCustomBlock(TextContext& ctx, const ReturnsSource& source, std::string_view procedure,
                         std::string_view documentNumber, int64_t& pageNumber,
                         const Value& documentDate, int64_t& lineCounter,
                         std::string_view returnsLayoutName, const TextRow& document,
                         std::string_view kind) {
  TextRow lines = OpenReturnLines(ctx, source, kind, documentNumber, procedure);
  if (!lines.hasRow()) return lineCounter;
  const std::string firstCreditNo = lines.storedText("creditno");

  CustomBlock block(ctx, OpenReturnsLayout(ctx, returnsLayoutName));
  ReturnsPage page(ctx, documentNumber, documentDate, pageNumber, lineCounter);
  TextWriter& out = ctx.out;

  page.print([&] { block.printBand(); });
  page.check();

  PaiseTotal total;  // the return lines' amounts as printed
  int64_t serial = 0;
  db::Recordset& rs = lines.recordset();
  while (!rs.eof()) {
    const ReturnLineTexts t = ReadReturnLine(ctx, lines, procedure);
    const auto cells = block.cells(t, ++serial);
    // A line that opens a page stands under the band again.
    page.print([&] { block.printLine(cells); }, [&] { block.printBand(); });
    total.add(t.amount);
    rs.moveNext();
    // A page that fills between two return lines starts with the band again.
    if (page.check() && !rs.eof()) {
      page.print([&] { block.printBand(); });
      page.check();
    }
  }

  // The status legend and the amount total, under the amount column when the layout has one
  // right of the legend.
  page.print([&] {
    block.EndOpenLine();
    PrintMiddleStyleFor(ctx, block.layout());
    out.text(kReturnsLegend);
    out.text(" Total:=");
    const std::optional<Cell> totalCell = block.totalCell(total.rupees());
    const FieldText totalText = totalCell ? totalCell->field
                                          : NumberCell(total.text("#######0.00"), 11);
    WriteField(out, totalCell && totalCell->position > out.column() ? totalCell->position : 0,
               totalText);
    out.text(escp::kPlain);
    out.text(escp::kUnderlineOffChar);
    out.lineEnd();
  });
  page.check();

  // The returns layout's footer (no tax accounts, no discount levels, totals of 0), on the next
  // page when this one does not hold it and the page's continuation lines.
  page.print([&] {
    PrintFooterTextFor(ctx, ReturnsFooterFigures{}, firstCreditNo, document, block.layout());
  });
  page.check();
  return page.lineCounter();
}

}  // namespace

int64_t PrintReturnsCustom(TextContext& ctx, std::string_view documentNumber, int64_t& pageNumber,
                           const Value& partyCode, const Value& documentDate,
                           int64_t& lineCounter, std::string_view returnsLayoutName,
                           const TextRow& document, std::string_view kind) {
  return PrintCustomBlock(ctx, kSaleReturns, "PrintReturnsCustom", documentNumber, pageNumber,
                          documentDate, lineCounter, returnsLayoutName, document, kind);
}

int64_t PrintPurchaseReturnsCustom(TextContext& ctx, std::string_view documentNumber,
                                   int64_t& pageNumber, const Value& partyCode,
                                   const Value& documentDate, int64_t& lineCounter,
                                   std::string_view returnsLayoutName, const TextRow& document,
                                   std::string_view kind) {
  return PrintCustomBlock(ctx, kPurchaseReturns, "PrintPurchaseReturnsCustom", documentNumber,
                          pageNumber, documentDate, lineCounter, returnsLayoutName, document,
                          kind);
}

}  // namespace qz::text
