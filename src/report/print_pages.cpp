/*
 * Reads the page list a person types under "Pages" into the report pages it names and the pages
 * past the report's end, picks all, odd or even pages in the asked order, and names page lists for
 * messages and trace lines. ReadPageList splits the text at commas and reads each item through
 * ReadItem and PageNumber. These write their refusal into one shared string, and the first bad
 * item stops the reading. The valid ranges are then marked in a per-page table, and the overflow
 * ranges are sorted and merged. PageNames folds a sequence into runs, and PrintAccount wraps those
 * names with the page and copy counts.
 */
#include "report/print_pages.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace qz::report {

namespace {

// Appended to each refusal about the typed text, so every such message ends by showing what to
// type.
constexpr std::string_view kHowToType = ": type the pages to print, as 1-3 or 2,4.";

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A page number as typed: digits only, at least 1; nullopt otherwise (an empty text included),
// with the reason in `why`.
std::optional<int> PageNumber(std::string_view digits, std::string_view item, std::string& why) {
  int n = 0;
  const char* end = digits.data() + digits.size();
  // Only bare digits pass: from_chars takes no '+' and no blank, so any other character leaves
  // `at` short of `end`, and a number beyond int gives a range error; both are refused below. An
  // exact 0, "00" included, gets its own message first.
  const auto [at, error] = std::from_chars(digits.data(), end, n);
  if (!digits.empty() && error == std::errc() && at == end && n == 0) {
    why = "There is no page 0: the pages count from 1.";
    return std::nullopt;
  }
  if (digits.empty() || error != std::errc() || at != end || n < 1) {
    why = Quote(item) + " is not a page or a range of pages" + std::string(kHowToType);
    return std::nullopt;
  }
  return n;
}

// Trims only spaces and tabs at either end; any other whitespace stays and makes the item
// unreadable.
std::string_view WithoutBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// One item of a list as the pages from .. to it names; nullopt when it is none (the reason in
// `why`). An open end is the report's last page, or the item's own first page when that is
// already past it.
std::optional<PageRange> ReadItem(std::string_view item, int pageCount, std::string& why) {
  item = WithoutBlanks(item);
  // Only the first dash splits the item, so "1-2-3" leaves "2-3" on the right, which PageNumber
  // refuses.
  const size_t dash = item.find('-');
  if (dash == std::string_view::npos) {
    const std::optional<int> page = PageNumber(item, item, why);
    if (!page) return std::nullopt;
    return PageRange{*page, *page};
  }
  const std::string_view left = WithoutBlanks(item.substr(0, dash));
  const std::string_view right = WithoutBlanks(item.substr(dash + 1));
  // A lone "-" names no page at either end.
  if (left.empty() && right.empty()) {
    why = Quote(item) + " is not a page or a range of pages" + std::string(kHowToType);
    return std::nullopt;
  }
  // An open start is page 1: "-4" reads as 1-4.
  const std::optional<int> from = left.empty() ? std::optional<int>(1) : PageNumber(left, item, why);
  if (!from) return std::nullopt;
  // An open end is the last page, never below the start: with 5 pages, "3-" gives 3-5 and "8-"
  // gives 8-8, which later lands in `missing`.
  const std::optional<int> to =
      right.empty() ? std::optional<int>(std::max(*from, pageCount)) : PageNumber(right, item, why);
  if (!to) return std::nullopt;
  // Example: "5-2" gives "5-2 runs backwards: type its first page first, as 2-5."
  if (*from > *to) {
    why = std::to_string(*from) + "-" + std::to_string(*to) +
          " runs backwards: type its first page first, as " + std::to_string(*to) + "-" +
          std::to_string(*from) + ".";
    return std::nullopt;
  }
  return PageRange{*from, *to};
}

// The items a list of pages is named by.
std::string Named(const std::vector<std::string>& items, long long count) {
  // `count` picks the singular, so one page reads "page 4" and more read "pages 1, 4".
  std::string out = count == 1 ? "page " : "pages ";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i];
  return out;
}

}  // namespace

std::optional<PageList> ReadPageList(std::string_view typed, int pageCount, std::string* why) {
  std::string reason;
  // A blank or empty text sets the reason at once, so the loop below never runs.
  if (WithoutBlanks(typed).empty()) reason = "No page is typed under \"Pages\"" + std::string(kHowToType);
  std::vector<PageRange> named;
  // Runs while no reason is set; each pass takes the text up to the next comma, or to the end for
  // the last item.
  for (size_t start = 0; reason.empty();) {
    const size_t comma = typed.find(',', start);
    const std::string_view text = typed.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    // An empty item anywhere refuses the whole text: "1,,3", ",2" and "1," all do.
    if (WithoutBlanks(text).empty()) {
      reason = Quote(WithoutBlanks(typed)) + " has an empty item" +
               std::string(kHowToType);
      break;
    }
    // ReadItem writes its refusal into `reason`, which also ends the loop's condition.
    const std::optional<PageRange> item = ReadItem(text, pageCount, reason);
    if (!item) break;
    named.push_back(*item);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Items already read are discarded: one bad item makes the whole list nullopt.
  if (!reason.empty()) {
    if (why) *why = std::move(reason);
    return std::nullopt;
  }
  PageList list;
  // One flag per page, indexed from 1 with slot 0 unused; a pageCount of 0 or below leaves only
  // that slot, so every named page goes to `missing`.
  std::vector<bool> taken(static_cast<size_t>(std::max(0, pageCount)) + 1, false);
  for (const PageRange& r : named) {
    // The part of a range inside the report is marked; the part past it is kept from pageCount +
    // 1, or its own start. Example, 5 pages and "4-7, 9": pages 4 and 5 are marked, and `missing`
    // gets 6-7 and 9-9.
    for (int p = r.from; p <= std::min(r.to, pageCount); ++p) taken[static_cast<size_t>(p)] = true;
    if (r.to > pageCount) list.missing.push_back(PageRange{std::max(r.from, pageCount + 1), r.to});
  }
  // Reading the flags back in page order gives an ascending list with each page once, however the
  // items were ordered or overlapped.
  for (int p = 1; p <= pageCount; ++p)
    if (taken[static_cast<size_t>(p)]) list.pages.push_back(p);
  // The pages past the end, merged where they meet or overlap.
  std::sort(list.missing.begin(), list.missing.end(),
            [](const PageRange& a, const PageRange& b) { return a.from < b.from; });
  // Overlapping or touching ranges join: 6-7 then 8-9 become 6-9, and 6-9 then 7-8 stay 6-9.
  std::vector<PageRange> merged;
  for (const PageRange& r : list.missing) {
    if (!merged.empty() && r.from <= merged.back().to + 1)
      merged.back().to = std::max(merged.back().to, r.to);
    else
      merged.push_back(r);
  }
  list.missing = std::move(merged);
  return list;
}

std::vector<int> ChoosePages(const std::vector<int>& pages, PageSet set, bool reverse) {
  std::vector<int> chosen;
  for (int p : pages)
    if (set == PageSet::All || (p % 2 == 1) == (set == PageSet::Odd)) chosen.push_back(p);
  if (reverse) std::reverse(chosen.begin(), chosen.end());
  return chosen;
}

std::string PageNames(const std::vector<int>& pages) {
  std::vector<std::string> items;
  for (size_t i = 0; i < pages.size();) {
    // The longest run from here with one step of 1 or 2 pages, either way.
    size_t end = i + 1;
    // The step comes from the first two pages; only steps of 1 or 2 either way extend a run, so 1,
    // 4, 7 names each page alone.
    const int step = i + 1 < pages.size() ? pages[i + 1] - pages[i] : 0;
    if (std::abs(step) == 1 || std::abs(step) == 2)
      while (end < pages.size() && pages[end] - pages[end - 1] == step) ++end;
    // Runs shorter than three are named page by page: {2, 3} gives "pages 2, 3", while {2, 3, 4}
    // gives "pages 2-4".
    if (end - i < 3) {
      items.push_back(std::to_string(pages[i]));
      ++i;
      continue;
    }
    std::string run = std::to_string(pages[i]) + "-" + std::to_string(pages[end - 1]);
    // A step of 2 adds the parity of the run's first page: {9, 7, 5} reads "pages 9-5 odd".
    if (std::abs(step) == 2) run += pages[i] % 2 == 1 ? " odd" : " even";
    items.push_back(run);
    i = end;
  }
  return Named(items, static_cast<long long>(pages.size()));
}

std::string PageNames(const std::vector<PageRange>& ranges) {
  std::vector<std::string> items;
  long long count = 0;
  for (const PageRange& r : ranges) {
    // Widened before subtracting, so the sum of all ranges' sizes is taken in long long.
    count += static_cast<long long>(r.to) - r.from + 1;
    // Ranges of three or more pages show as "a-b"; shorter ones show page by page, so 6-7 gives
    // "6, 7".
    if (r.to - r.from >= 2) {
      items.push_back(std::to_string(r.from) + "-" + std::to_string(r.to));
      continue;
    }
    for (int p = r.from; p <= r.to; ++p) items.push_back(std::to_string(p));
  }
  return Named(items, count);
}

std::string PrintAccount(const std::vector<int>& printed, int pageCount, int copies) {
  bool whole = static_cast<int>(printed.size()) == pageCount;
  // `whole` stays true only for exactly 1..pageCount in order. Example: {5, 4, 3, 2, 1} of 5 with
  // 2 copies is not whole and gives "(pages 5-1 of 5; 5 pages, 2 copies)".
  for (size_t i = 0; whole && i < printed.size(); ++i) whole = printed[i] == static_cast<int>(i) + 1;
  const size_t pages = printed.size();
  return "(" + (whole ? std::string() : PageNames(printed) + " of " + std::to_string(pageCount) + "; ") +
         std::to_string(pages) + (pages == 1 ? " page, " : " pages, ") + std::to_string(copies) +
         (copies == 1 ? " copy)" : " copies)");
}

}  // namespace qz::report
