// The pages a print takes from a report, as the print dialog chooses them and as the dialog and
// the trace name them. The print dialog offers three choices, each of which the print keeps
// itself (the print system receives a PDF of exactly those pages, in that order, so that every
// queue, a raw one included, and a print into a file print what was asked):
// - which pages: every page, a range "from .. to", or a list typed under "Pages";
// - the page set: every page, the odd or the even ones (page numbers of the report);
// - the order: first page first, or last page first ("Reverse").
// No Qt here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qz::report {

// Pages from `from` to `to`, both named.
struct PageRange {
  int from = 1, to = 1;
};

// A list of pages read against a report of `pageCount` pages.
struct PageList {
  std::vector<int> pages;          // the pages it names that the report has, ascending, each once
  std::vector<PageRange> missing;  // the pages it names past the report's last page, ascending
};

// Reads a list typed under "Pages": items separated by ",", each "n", "n-m" (n <= m), "n-" (page
// n to the report's last page) or "-m" (pages 1 to m); blanks are ignored and an item may repeat
// or overlap another. nullopt when the text is no such list (empty, a letter, a page 0, a range
// written backwards, a number past any page count); then `why`, when given, holds the message
// that tells the person what to type ("3-2 runs backwards: type its first page first, as 2-3.").
// Linear in the text and the report's pages.
std::optional<PageList> ReadPageList(std::string_view typed, int pageCount,
                                     std::string* why = nullptr);

enum class PageSet { All, Odd, Even };

// `pages` (ascending) that the page set keeps, in the order asked: last page first when `reverse`.
std::vector<int> ChoosePages(const std::vector<int>& pages, PageSet set, bool reverse);

// Pages named for a person, in the order given: "page 4", "pages 1, 4", "pages 2-5" and "pages
// 5-2" (three or more in a row, either way), "pages 1-9 odd" and "pages 8-2 even" (three or more,
// every other page).
std::string PageNames(const std::vector<int>& pages);
std::string PageNames(const std::vector<PageRange>& ranges);

// A print as its trace line names it: `printed`, the report's pages in the order printed, of a
// report of `pageCount` pages, and the copies: "(pages 2, 4 of 5; 2 pages, 2 copies)"; the pages
// are left out when they are the whole report in its order: "(5 pages, 1 copy)".
std::string PrintAccount(const std::vector<int>& printed, int pageCount, int copies);

}  // namespace qz::report
