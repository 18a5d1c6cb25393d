// The footer template's own reading of the template item syntax (header templates read it
// otherwise, see text/page/header_template.h).
//
// Lines: the template is cut at every CR. Positions are found in the template as stored but the
// text is taken from the template without its leading and trailing blanks, and the character
// before each CR is left out: with CR LF line ends the LF is the first character of the next
// line (so stored templates end their lines with "~~"); text after the last CR is not a line.
// Every line is kept, however many there are.
//
// Items: KEYWORD,COL,STYLE,WIDTH followed by "~". The four fields are found by their commas as
// positions: a field whose commas do not stand where it needs them is not read and keeps the
// value the previous item of the footer gave it (keyword and STYLE start empty, COL and WIDTH at
// 0); so does a COL that is not a 16-bit number and a WIDTH beyond 16 bits (traced). A WIDTH
// that does not begin with a number is 0. An item without any comma (the LF before a line's
// first "~", an empty item between "~~") is no item at all: it prints nothing and changes
// nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qz::text {

std::vector<std::string> CutFooterTemplateLines(std::string_view stored);

// The fields of one footer item.
struct FooterItem {
  std::string keyword;  // as written: not trimmed, case kept
  int16_t column = 0;   // COL: above 0 a print column, else the current position
  std::string style;    // STYLE, a style code (HSNSUMMARY carries a number there)
  int16_t width = 0;    // WIDTH
  std::string widthFlag;  // the last character of the WIDTH field ("R"/"r": cut from the right)

  bool fromRight() const { return widthFlag == "R" || widthFlag == "r"; }
};

// Reads the items of a footer, keeping each field's value from item to item as described above.
class FooterItemReader {
 public:
  // The item's fields, or nullopt for text without a comma.
  std::optional<FooterItem> read(std::string_view item);
  const FooterItem& current() const { return item_; }
  // Fields a keyword changed for itself (SALE->SLEGRUPAMT sets STYLE and WIDTH), kept as the
  // values the next item starts from.
  void keep(const FooterItem& item) { item_ = item; }

 private:
  FooterItem item_;
};

// Calls `each(itemText)` for every "~"-ended item of a template line, in order. Returns true
// when the scan ended right after an item (no character, or a single one, after the last "~"):
// only then do the other-adjustment marks of that item ask for the line to be printed again.
template <typename Each>
bool ScanFooterLine(std::string_view line, Each&& each) {
  size_t q = 0;
  while (q + 1 < line.size()) {
    size_t t = line.find('~', q);
    if (t == std::string_view::npos) return false;
    each(line.substr(q, t - q));
    q = t + 1;
  }
  return true;
}

}  // namespace qz::text
