#include "text/returns/returns_footer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/footer/footer_values.h"
#include "text/footer/template_items.h"
#include "text/page/amount_words.h"
#include "text/page/settings.h"
#include "text/page/style_codes.h"
#include "text/returns/return_lines.h"
#include "text/returns/returns_footer_blocks.h"
#include "text/totals/footer_totals.h"

namespace qz::text {

namespace {

constexpr std::string_view kProc = "PrintFooterTextFor";

// ---- The footer's own keywords ------------------------------------------------------------------

enum class Arm {
  Rule,                 // the resolver's rule text, not cut
  SchemeDiscountTotal,  // the scheme-discount total passed in
  TradeDiscountTotal,   // the trade-discount total passed in
  TaxHead,              // the tax-detail heads: their own lines
  ThreeDiscount,        // the discount levels: their own lines
  OtherAdjustment,      // a field of the current other-adjustment row
};

// Which accounts a tax-detail head prints (entries of the account table, the last being the
// total entry) and whether the on-amount follows the name.
enum class HeadRange { AccountsAndTotal, AccountsOnly, TotalOnly };

enum class AdjustmentField { Account, OnAmount, OnAmountPer, Amount, Remarks };

struct OwnKeyword {
  std::string_view keyword;  // upper case, matched exactly
  Arm arm;
  HeadRange range = HeadRange::AccountsAndTotal;
  bool withOn = false;
  bool transferOut = false;  // other adjustments: the TOUT rows rather than the SALE rows
  AdjustmentField field = AdjustmentField::Account;
};

constexpr std::array<OwnKeyword, 27> kOwnKeywords = {{
    {.keyword = "DASH", .arm = Arm::Rule},
    {.keyword = "DDASH", .arm = Arm::Rule},
    {.keyword = "GDASH", .arm = Arm::Rule},
    {.keyword = "GDDASH", .arm = Arm::Rule},
    {.keyword = "SLINE", .arm = Arm::Rule},
    {.keyword = "SLINE1", .arm = Arm::Rule},
    {.keyword = "SDASH", .arm = Arm::Rule},
    {.keyword = "SDDASH", .arm = Arm::Rule},
    {.keyword = "SCHEMEDISCOUNTTOTAL", .arm = Arm::SchemeDiscountTotal},
    {.keyword = "TRADEDISCOUNTTOTAL", .arm = Arm::TradeDiscountTotal},
    {.keyword = "TAXDETAILHEADWITHON&TOT", .arm = Arm::TaxHead,
     .range = HeadRange::AccountsAndTotal, .withOn = true},
    {.keyword = "TAXDETAILHEAD&TOT", .arm = Arm::TaxHead, .range = HeadRange::AccountsAndTotal},
    {.keyword = "TAXDETAILHEADWITHON", .arm = Arm::TaxHead, .range = HeadRange::AccountsOnly,
     .withOn = true},
    {.keyword = "TOTTAXDETAILHEADWITHON", .arm = Arm::TaxHead, .range = HeadRange::TotalOnly,
     .withOn = true},
    {.keyword = "TAXDETAILHEAD", .arm = Arm::TaxHead, .range = HeadRange::AccountsOnly},
    {.keyword = "TOTTAXDETAILHEAD", .arm = Arm::TaxHead, .range = HeadRange::TotalOnly},
    {.keyword = "THREEDISCOUNT", .arm = Arm::ThreeDiscount},
    {.keyword = "SALEOTHERADJACCOUNT", .arm = Arm::OtherAdjustment,
     .field = AdjustmentField::Account},
    {.keyword = "SALEOTHERADJONAMOUNT", .arm = Arm::OtherAdjustment,
     .field = AdjustmentField::OnAmount},
    {.keyword = "SALEOTHERADJONAMOUNTPER", .arm = Arm::OtherAdjustment,
     .field = AdjustmentField::OnAmountPer},
    {.keyword = "SALEOTHERADJAMOUNT", .arm = Arm::OtherAdjustment,
     .field = AdjustmentField::Amount},
    {.keyword = "SALEOTHERADJREMARKS", .arm = Arm::OtherAdjustment,
     .field = AdjustmentField::Remarks},
    {.keyword = "TRANSFEROUTOTHERADJACCOUNT", .arm = Arm::OtherAdjustment, .transferOut = true,
     .field = AdjustmentField::Account},
    {.keyword = "TRANSFEROUTOTHERADJONAMOUNT", .arm = Arm::OtherAdjustment, .transferOut = true,
     .field = AdjustmentField::OnAmount},
    {.keyword = "TRANSFEROUTOTHERADJONAMOUNTPER", .arm = Arm::OtherAdjustment,
     .transferOut = true, .field = AdjustmentField::OnAmountPer},
    {.keyword = "TRANSFEROUTOTHERADJAMOUNT", .arm = Arm::OtherAdjustment, .transferOut = true,
     .field = AdjustmentField::Amount},
    {.keyword = "TRANSFEROUTOTHERADJREMARKS", .arm = Arm::OtherAdjustment, .transferOut = true,
     .field = AdjustmentField::Remarks},
}};

const OwnKeyword* FindOwnKeyword(const std::string& upper) {
  for (const OwnKeyword& k : kOwnKeywords) {
    if (upper == k.keyword) return &k;
  }
  return nullptr;
}

// A number cut to a field: the text when it fits, else too wide for the field
// (text/page/number_field.h).
FieldText CutNumber(const std::string& text, int64_t width) {
  if (width < 0) return text;
  if (static_cast<int64_t>(text.size()) <= width) return text;
  return TooWideNumber(text, width);
}

// ---- Items ----------------------------------------------------------------------------------

// KEYWORD,COL,STYLE,WIDTH: the fields found by their commas. COL stays text until the item is
// placed: a COL that is not a number places nothing. A field whose comma is missing is empty; a
// WIDTH beyond 16 bits keeps the width of the item before (traced).
std::optional<ReturnsFooterItem> ReadItem(std::string_view text, int16_t previousWidth) {
  const size_t c1 = text.find(',');
  if (c1 == std::string_view::npos) return std::nullopt;  // no item: prints nothing
  const size_t c2 = text.find(',', c1 + 1);
  const size_t c3 = c2 == std::string_view::npos ? c2 : text.find(',', c2 + 1);
  ReturnsFooterItem item;
  item.keyword = std::string(text.substr(0, c1));
  const std::string columnText(text.substr(c1 + 1, c2 == std::string_view::npos ? c2 : c2 - c1 - 1));
  if (c2 != std::string_view::npos) {
    item.style = std::string(text.substr(c2 + 1, c3 == std::string_view::npos ? c3 : c3 - c2 - 1));
  }
  const std::string widthText(c3 == std::string_view::npos ? std::string_view() : text.substr(c3 + 1));
  if (const std::optional<int16_t> w = TryCInt(Value(Val(std::string_view(widthText))))) {
    item.width = *w;
  } else {
    item.width = previousWidth;
    Trace(std::string(kProc) + ": the width " + widthText + " of item " + item.keyword +
          " is beyond the 16-bit range; the width before it stays.");
  }
  item.fromRight = !widthText.empty() && (widthText.back() == 'R' || widthText.back() == 'r');
  if (IsNumeric(Value(columnText))) {
    item.column = TryCInt(Value(Val(std::string_view(columnText))));
    if (!item.column) {
      Trace(std::string(kProc) + ": the column " + columnText + " of item " + item.keyword +
            " is beyond the 16-bit range; the item prints nothing.");
    }
  }
  return item;
}

// ---- One call -------------------------------------------------------------------------------

class ReturnsFooter {
 public:
  ReturnsFooter(TextContext& ctx, const ReturnsFooterFigures& figures,
                const TextRow& document, const TextRow& layout)
      : ctx_(ctx), figures_(figures), document_(document), layout_(layout) {
    const Value invno = document.storedOr("invno");
    if (!invno.isMissing() && ctx.company) {
      // The document's number as stored, bound.
      saleRows_.open(*ctx.company, "select footerdetail.* from footerdetail where mno = ? and type = 'SALE'",
                     {invno}, kProc);
      toutRows_.open(*ctx.company, "select footerdetail.* from footerdetail where mno = ? and type = 'TOUT'",
                     {invno}, kProc);
    }
  }

  void print() {
    for (const std::string& line : CutFooterTemplateLines(layout_.textOr("footerline"))) {
      printLine(line);
      // A line whose last item is an other-adjustment item prints again for each further row
      // of its set: first the sale rows, then the transfer-out rows.
      repeat(saleRows_, saleMark_, line);
      repeat(toutRows_, toutMark_, line);
    }
  }

 private:
  void printLine(const std::string& line) {
    const bool endedOnItem = ScanFooterLine(line, [&](std::string_view text) {
      saleMark_ = 0;
      toutMark_ = 0;
      if (std::optional<ReturnsFooterItem> item = ReadItem(text, width_)) {
        width_ = item->width;
        printItem(*item);
      }
    });
    // Text after the last item is another scan step, which clears the marks.
    if (!endedOnItem) saleMark_ = toutMark_ = 0;
  }

  void repeat(TextRow& rows, int& mark, const std::string& line) {
    while (mark > 0 && rows.hasRow()) {
      rows.recordset().moveNext();
      if (!rows.hasRow()) break;
      printLine(line);
    }
  }

  void printItem(const ReturnsFooterItem& item) {
    // Every item asks the resolver first.
    std::string value = ctx_.resolve(item.keyword, item.width, document_).textOrEmpty();
    const std::string upper = UCase(item.keyword);

    if (const OwnKeyword* own = FindOwnKeyword(upper)) {
      switch (own->arm) {
        case Arm::Rule: break;
        case Arm::SchemeDiscountTotal:
          value = Format(figures_.schemeDiscountTotal, "########0.00");
          break;
        case Arm::TradeDiscountTotal:
          value = Format(figures_.tradeDiscountTotal, "########0.00");
          break;
        case Arm::TaxHead: return printTaxHeads(*own, item);
        case Arm::ThreeDiscount: return printDiscounts(item);
        case Arm::OtherAdjustment: value = otherAdjustment(*own); break;
      }
      return place(item, value);
    }
    if (std::optional<FieldText> total = FooterTotalFieldOf(item.keyword, document_, ctx_,
                                                             kReturnsFooter)) {
      return place(item, *total);
    }
    if (std::optional<std::string> done = blocks_.print(upper, item)) {
      if (done->empty()) return;  // printed its own lines, nothing for the item
      return place(item, *done);
    }
    if (std::optional<std::string> expression = expressionValue(value)) {
      return place(item, *expression);
    }
    // Any other keyword: the resolver's text cut to the width (a number that does not fit is
    // too wide for it).
    if (item.width >= 0) {
      const bool isNumber = ctx_.resolver && ctx_.resolver->isNumberKeyword(item.keyword);
      const std::string cut = item.fromRight ? Right(value, item.width) : Left(value, item.width);
      return place(item, isNumber && Trim(value).size() > static_cast<size_t>(item.width)
                             ? TooWideNumber(value, item.width)
                             : FieldText(cut));
    }
    place(item, value);
  }

  // The output step: the value styled in the width, at the item's column (above 0), at the
  // current position (0 or below), or nowhere (a column that is not a number).
  void place(const ReturnsFooterItem& item, const FieldText& value) {
    if (!item.column) return;  // COL is not a number
    WriteField(ctx_.out, *item.column > 0 ? *item.column : 0,
               StyledField(value, item.style, item.width));
  }

  // ZEBCAL(expression) and RSINWORDS(expression) anywhere in the value.
  std::optional<std::string> expressionValue(const std::string& value) {
    const std::string upper = UCase(value);
    for (std::string_view name : {std::string_view("ZEBCAL"), std::string_view("RSINWORDS")}) {
      const long at = InStr(upper, name);
      if (at == 0) continue;
      const long open = InStr(value, "(", at);
      const long close = open ? InStr(value, ")", open) : 0;
      if (!open || !close) return value;  // not cut to the width
      const std::string expression = Mid(value, open + 1, close - open - 1);
      if (name == "ZEBCAL") {
        // A calculator that fails at a step leaves the resolver's text.
        return EvaluateFooterExpression(ctx_, expression, document_).value_or(value);
      }
      return AmountInWordsRupees(ctx_, expression, document_);
    }
    return std::nullopt;
  }

  // The tax-detail heads: one line per account whose on-amount is above 0, the name (and
  // on-amount) at the item's column and the tax at taxtotalcol.
  void printTaxHeads(const OwnKeyword& k, const ReturnsFooterItem& item) {
    const TaxAccountTable& a = figures_.accounts;
    const size_t u = a.onAmounts.size();  // the last entry is the total entry
    if (u == 0) return;
    size_t from = 0, to = u;  // entries [from, to)
    if (k.range == HeadRange::AccountsOnly) to = u - 1;
    if (k.range == HeadRange::TotalOnly) from = u - 1;
    const std::optional<int64_t> taxColumn = ColumnSetting(layout_, "taxtotalcol");
    for (size_t j = from; j < to; ++j) {
      const double on = a.onAmounts[j];
      if (!(on > 0)) continue;
      const std::string code = j < a.codes.size() ? a.codes[j] : "";
      std::string head = Left(partyName(Value(Val(code))), 10);
      if (k.withOn) head += " On " + Format(on, "########0.00");
      if (item.column) {
        ctx_.out.moveTo(std::max<int64_t>(1, *item.column));
        ctx_.out.text(FormatStyledField(Left(head, std::max<int>(0, item.width)), item.style,
                                        item.width));
      }
      const double tax = j < a.taxes.size() ? a.taxes[j] : 0;
      if (taxColumn)
        WriteField(ctx_.out, std::max<int64_t>(*taxColumn, 1),
                   StyledField(CutNumber(Format(tax, "#########0.00"), item.width), "NR", 12));
    }
  }

  // THREEDISCOUNT: a caption cell at the item's column and an amount cell at taxtotalcol for
  // each discount level passed in.
  void printDiscounts(const ReturnsFooterItem& item) {
    const bool on = layout_.isYes("discount1printon");
    const bool per = layout_.isYes("discount1printper");
    const std::optional<int64_t> taxColumn = ColumnSetting(layout_, "taxtotalcol");
    const size_t levels = std::min({figures_.discountPercents.size(),
                                    figures_.discountOnAmounts.size(),
                                    figures_.discountAmounts.size()});
    for (size_t n = 1; static_cast<double>(n) <= figures_.discountCount && n <= levels; ++n) {
      const std::string caption = Trim(layout_.textOr("discount" + std::to_string(n) + "print"));
      const std::string percent = NumberAsText(figures_.discountPercents[n - 1]);
      const std::string onAmount =
          Format(Val(NumberAsText(figures_.discountOnAmounts[n - 1])), "#######0.00");
      std::string cell = caption;
      if (on && per) cell += " " + percent + "% On " + onAmount;
      else if (on) cell += " On " + onAmount;
      else if (per) cell += " " + percent + "% ";
      place(item, Left(cell, std::max<int>(0, item.width)));
      if (taxColumn)
        WriteField(ctx_.out, std::max<int64_t>(*taxColumn, 1),
                   StyledField(CutNumber(Format(figures_.discountAmounts[n - 1], "##########0.00"),
                                         item.width),
                               "NR", 12));
    }
  }

  // A field of the current other-adjustment row; " " when the rows are at their end. While
  // they are not, the item asks for its line to print again with the next row.
  std::string otherAdjustment(const OwnKeyword& k) {
    TextRow& rows = k.transferOut ? toutRows_ : saleRows_;
    if (!rows.hasRow()) return " ";
    ++(k.transferOut ? toutMark_ : saleMark_);
    switch (k.field) {
      case AdjustmentField::Account: {
        // An account without a party row prints a blank, never the keyword.
        const std::string name = partyName(rows.storedOr("pcode"));
        return name.empty() ? " " : name;
      }
      case AdjustmentField::OnAmount: {
        const double on = rows.numberOr("onamount", 0);
        return on != 0 ? Format(on, "#########0.00") : " ";
      }
      case AdjustmentField::OnAmountPer: {
        const double per = rows.numberOr("onamountper", 0);
        return per != 0 ? NumberAsText(per) + "%" : " ";
      }
      case AdjustmentField::Amount: {
        const double dr = rows.numberOr("dramount", 0);
        return dr > 0 ? Format(dr, "#########0.00")
                      : Format(-rows.numberOr("cramount", 0), "#########0.00");
      }
      case AdjustmentField::Remarks: return RTrim(rows.textOr("REMARKS"));
    }
    return " ";
  }

  // The name of a party; "" when the code is Null or has no party row.
  std::string partyName(const Value& pcode) {
    if (pcode.isMissing() || !ctx_.company) return "";
    TextRow party;
    party.open(*ctx_.company, "select party.pname from party where pcode = ?", {pcode}, kProc);
    return party.textOr("pname");
  }

  TextContext& ctx_;
  const ReturnsFooterFigures& figures_;
  const TextRow& document_;
  const TextRow& layout_;
  TextRow saleRows_;
  TextRow toutRows_;
  int saleMark_ = 0;
  int toutMark_ = 0;
  int16_t width_ = 0;  // the WIDTH of the item before
  ReturnsFooterBlocks blocks_{ctx_, layout_, document_};
};

}  // namespace

int64_t PrintFooterTextFor(TextContext& ctx, const ReturnsFooterFigures& figures,
                           std::string_view documentNumber, const TextRow& document,
                           const TextRow& returnsLayout) {
  // The lines occupied: each line feed written, plus the last line when it holds text, less the
  // caller's line when the footer began on it.
  const uint64_t feedsBefore = ctx.out.lineFeeds();
  const bool startedOnText = ctx.out.column() > 1;
  // The godown quantities read the number of the document row, which is the document number
  // the blocks pass (the creditno of their return lines).
  static_cast<void>(documentNumber);
  ReturnsFooter(ctx, figures, document, returnsLayout).print();
  const int64_t feeds = static_cast<int64_t>(ctx.out.lineFeeds() - feedsBefore);
  return feeds + (ctx.out.column() > 1 ? 1 : 0) - (startedOnText ? 1 : 0);
}

}  // namespace qz::text
