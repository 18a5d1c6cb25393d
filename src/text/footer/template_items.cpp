#include "text/footer/template_items.h"

#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"

namespace qz::text {

std::vector<std::string> CutFooterTemplateLines(std::string_view stored) {
  std::vector<std::string> lines;
  // Positions come from the stored text, characters from the trimmed one: a template stored
  // with leading blanks is read shifted by them, as templates were always read.
  const std::string trimmed = Trim(stored);
  size_t pos = 0;  // 0-based start of the next line in `stored`
  while (pos + 1 < stored.size()) {
    size_t p = stored.find('\r', pos);
    if (p == std::string_view::npos) break;
    size_t length = p > pos ? p - pos - 1 : 0;  // the character before the CR is left out
    lines.push_back(pos < trimmed.size() ? trimmed.substr(pos, length) : std::string());
    pos = p + 1;
  }
  return lines;
}

std::optional<FooterItem> FooterItemReader::read(std::string_view item) {
  // 1-based positions as the fields are defined: c1, c2, c3 are the commas found (0: none).
  const long c1 = InStr(item, ",");
  if (c1 == 0) return std::nullopt;
  item_.keyword = std::string(item.substr(0, static_cast<size_t>(c1 - 1)));

  long s = c1 + 1;
  const long c2 = InStr(item, ",", s);
  if (c2 > 0) {
    // COL: the text between the first two commas; not a 16-bit number keeps the last COL.
    if (std::optional<int16_t> col = TryCInt(Value(Mid(item, s, c2 - s)))) item_.column = *col;
  }
  s = c2 + 1;
  const long c3 = InStr(item, ",", s);
  if (c3 > 0) item_.style = Mid(item, s, c3 - s);
  s = c3 + 1;
  const std::string widthField = Mid(item, s);
  std::optional<int16_t> width;
  try {
    width = TryCInt(Value(Val(std::string_view(widthField))));
  } catch (const Error&) {  // a leading number beyond any double ("9D999")
  }
  if (width) {
    item_.width = *width;
  } else {
    Trace("PrintFooterText: the width " + TraceItem(widthField) + " of item " + TraceItem(item_.keyword) +
          " is beyond the 16-bit range; the width before it stays.");
  }
  item_.widthFlag = widthField.empty() ? std::string() : widthField.substr(widthField.size() - 1);
  return item_;
}

}  // namespace qz::text
