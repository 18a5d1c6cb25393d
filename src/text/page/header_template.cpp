/*
 * Parses header templates and prints them. CutTemplateLines splits headline10 at CR, and
 * ParseTemplateLine splits each line at "~" into items that ParseItem reads field by field.
 * PrintHeaderTemplate resolves each item's keyword through the context and fits the value with
 * FitTemplateValue. It then adds the style and writes the field at the item's column, returning
 * headersize.
 */
#include "text/page/header_template.h"

#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/page/style_codes.h"

namespace qz::text {

namespace {
constexpr size_t kHeaderLines = 100;

// The text of a field; "" when there are fewer commas than the field needs.
std::string_view FieldAt(std::string_view item, size_t index, bool rest) {
  // Skips `index` commas. For "QTY,10,B,5R", index 1 gives "10", and index 3 with rest gives "5R"
  // together with any commas after it.
  size_t start = 0;
  for (size_t i = 0; i < index; ++i) {
    size_t comma = item.find(',', start);
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
  }
  if (rest) return item.substr(start);
  size_t end = item.find(',', start);
  return item.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

TemplateItem ParseItem(std::string_view item) {
  TemplateItem t;
  size_t firstComma = item.find(',');
  // With no comma the whole item is the keyword.
  t.keyword = std::string(item.substr(0, firstComma));
  t.columnField = std::string(FieldAt(item, 1, false));
  t.style = std::string(FieldAt(item, 2, false));
  t.widthField = std::string(FieldAt(item, 3, true));
  // Without a comma, column stays nullopt and the item prints nothing.
  if (firstComma != std::string_view::npos) t.column = TryCInt(Value(t.columnField));
  try {
    // Val reads the leading number of WIDTH. A thrown Error leaves width nullopt, which
    // PrintHeaderTemplate traces and skips.
    t.width = TryCInt(Value(Val(std::string_view(t.widthField))));
  } catch (const Error&) {  // a leading number beyond any double ("9D999"): no width either
  }
  t.fromRight = !t.widthField.empty() &&
                (t.widthField.back() == 'R' || t.widthField.back() == 'r');
  return t;
}
}  // namespace

std::vector<TemplateItem> ParseTemplateLine(std::string_view line) {
  std::vector<TemplateItem> items;
  size_t q = 0;
  // For "A,1~B,2~\r\n" the items are "A,1" and "B,2"; from the CR on, no "~" is found.
  while (q + 1 < line.size()) {  // the line's last character never starts an item
    size_t t = line.find('~', q);
    if (t == std::string_view::npos) break;
    items.push_back(ParseItem(line.substr(q, t - q)));
    q = t + 1;
  }
  return items;
}

std::vector<std::string> CutTemplateLines(std::string_view text, size_t maxLines,
                                          size_t* dropped) {
  std::vector<std::string> lines;
  size_t extra = 0;
  size_t pos = 0;
  bool first = true;
  while (pos + 1 < text.size()) {
    size_t p = text.find('\r', pos);
    if (p == std::string_view::npos) break;
    // The line keeps its CR and the character after it, which is why pos advances by 2. A CR at
    // the very end keeps only itself.
    std::string_view line = text.substr(pos, p - pos + 2);
    if (first) {
      // Only the first line loses its leading blanks.
      size_t lead = line.find_first_not_of(' ');
      line = lead == std::string_view::npos ? std::string_view{} : line.substr(lead);
      first = false;
    }
    if (lines.size() < maxLines)
      lines.emplace_back(line);
    else
      ++extra;
    pos = p + 2;
  }
  if (dropped) *dropped = extra;
  return lines;
}

bool IsRuleKeyword(std::string_view keyword) {
  static constexpr std::string_view kRules[] = {"DASH",  "DDASH",  "GDASH", "GDDASH",
                                                "SLINE", "SLINE1", "SDASH", "SDDASH"};
  // Keywords match regardless of case.
  std::string upper = UCase(keyword);
  for (std::string_view r : kRules)
    if (upper == r) return true;
  return false;
}

FieldText FitTemplateValue(std::string_view value, const TemplateItem& item, bool isNumber) {
  if (IsRuleKeyword(item.keyword) || !item.width || *item.width < 0) return std::string(value);
  long w = *item.width;
  std::string cut = item.fromRight ? Right(value, w) : Left(value, w);
  if (!isNumber) return cut;
  std::string digits = Trim(value);
  // The width is checked against the trimmed number. With value "  1234.50" and width 6, the 7
  // digits are too wide. With width 8, Left gives "  1234.5", whose trim differs from the digits,
  // so "1234.50" is returned whole.
  if (static_cast<long>(digits.size()) > w) return TooWideNumber(digits, w);
  return Trim(cut) == digits ? cut : digits;
}

int64_t PrintHeaderTemplate(TextContext& ctx, const TextRow& document, int mode) {
  std::string tmpl = ctx.layoutRow.textOr("headline10");
  size_t dropped = 0;
  std::vector<std::string> lines = CutTemplateLines(tmpl, kHeaderLines, &dropped);
  if (dropped > 0)
    Trace("PrintHeaderTemplate: " + std::to_string(dropped) + " template line(s) after line " +
          std::to_string(kHeaderLines) + " not printed.");
  for (const std::string& line : lines) {
    for (const TemplateItem& item : ParseTemplateLine(line)) {
      if (!item.width) {
        Trace("PrintHeaderTemplate: item " + item.keyword + " skipped, width " +
              item.widthField + " out of range.");
        continue;
      }
      if (!item.column) continue;  // a COL that is not a number prints nothing
      std::string value;
      bool isNumber = false;
      if (mode != 1) {
        try {
          // A keyword that fails to resolve prints as an empty value.
          value = ctx.resolve(item.keyword, *item.width, document).textOrEmpty();
        } catch (const std::exception&) {
          value.clear();
        }
        isNumber = ctx.resolver && ctx.resolver->isNumberKeyword(item.keyword);
      }
      const FieldText text =
          StyledField(FitTemplateValue(value, item, isNumber), item.style, *item.width);
      // Column 0 or below reaches WriteField as 0, which prints at the current position.
      WriteField(ctx.out, *item.column > 0 ? *item.column : 0, text);
    }
  }
  return ctx.layoutRow.fieldOr("headersize", Value()).wholeOr(0);
}

}  // namespace qz::text
