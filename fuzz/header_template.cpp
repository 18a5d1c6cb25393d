// The template item syntax of header and footer templates. Header: lines cut at CR (at most
// 100), items ended by "~" with their four fields, and every value fitted to its item's width.
// Footer: lines cut as stored templates are read, items scanned and read with the fields each
// keeps from the item before it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_home.h"
#include "text/footer/template_items.h"
#include "text/page/header_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qz::text;
  (void)qz::fuzz::FuzzHome();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t dropped = 0;
  for (const std::string& line : CutTemplateLines(text, 100, &dropped)) {
    for (const TemplateItem& item : ParseTemplateLine(line)) {
      (void)IsRuleKeyword(item.keyword);
      (void)FitTemplateValue(item.keyword, item, false);
      (void)FitTemplateValue(item.columnField + item.widthField, item, true);
    }
  }
  FooterItemReader reader;
  for (const std::string& line : CutFooterTemplateLines(text)) {
    ScanFooterLine(line, [&](std::string_view item) {
      if (auto read = reader.read(item)) reader.keep(*read);
    });
  }
  return 0;
}
