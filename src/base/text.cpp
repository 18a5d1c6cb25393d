/*
 * Implements the dialect's text functions on bytes. Each one takes a string_view and returns a new
 * string or a 1-based position. A bad count or start throws an InvalidArgument Error whose message
 * names the function. Case mapping and trimming touch only ASCII letters and the space byte, so
 * bytes above 0x7F (UTF-8 or Windows-1252) pass through unchanged. The no-case comparisons build
 * on the same ASCII upper-casing.
 */
#include "base/text.h"

#include "base/error.h"

namespace qz {

namespace {

// Only the space byte counts as blank, so tabs and line ends survive Trim.
bool IsBlank(char c) { return c == ' '; }

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

void RequireNotNegative(long n, const char* what) {
  if (n < 0) throw Error(ErrorKind::InvalidArgument, std::string("Invalid procedure call or argument: ") + what);
}

}  // namespace

std::string LTrim(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && IsBlank(s[b])) ++b;
  return std::string(s.substr(b));
}

std::string RTrim(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && IsBlank(s[e - 1])) --e;
  return std::string(s.substr(0, e));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string UCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

std::string LCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

std::string Left(std::string_view s, long n) {
  RequireNotNegative(n, "Left");
  // A count beyond the text is clamped, so Left("abc", 5) gives "abc". A negative count throws
  // before it is cast to size_t, where it would wrap.
  return std::string(s.substr(0, static_cast<size_t>(n) < s.size() ? static_cast<size_t>(n) : s.size()));
}

std::string Right(std::string_view s, long n) {
  RequireNotNegative(n, "Right");
  size_t k = static_cast<size_t>(n) < s.size() ? static_cast<size_t>(n) : s.size();
  // k never exceeds s.size(), so the start cannot underflow: Right("abcde", 2) starts at index 3
  // and gives "de".
  return std::string(s.substr(s.size() - k));
}

std::string Mid(std::string_view s, long start, long length) {
  if (start < 1) throw Error(ErrorKind::InvalidArgument, "Invalid procedure call or argument: Mid");
  // -1, the default, means "to the end"; any length below it throws through RequireNotNegative.
  if (length < -1) RequireNotNegative(length, "Mid");
  size_t from = static_cast<size_t>(start - 1);
  // A start past the end gives "" rather than throwing: Mid("abc", 5) is "".
  if (from >= s.size()) return "";
  if (length < 0) return std::string(s.substr(from));
  return std::string(s.substr(from, static_cast<size_t>(length)));
}

long InStr(std::string_view s, std::string_view find, long start) {
  if (start < 1) throw Error(ErrorKind::InvalidArgument, "Invalid procedure call or argument: InStr");
  size_t from = static_cast<size_t>(start - 1);
  // from == s.size() still passes, so InStr("abc", "", 4) returns 4; an empty find returns the
  // start itself.
  if (from > s.size()) return 0;
  if (find.empty()) return start;
  size_t pos = s.find(find, from);
  return pos == std::string_view::npos ? 0 : static_cast<long>(pos + 1);
}

long InStrRev(std::string_view s, std::string_view find) {
  // An empty find gives the length of s, not 0.
  if (find.empty()) return static_cast<long>(s.size());
  size_t pos = s.rfind(find);
  return pos == std::string_view::npos ? 0 : static_cast<long>(pos + 1);
}

std::string Space(long n) { return String(n, ' '); }

std::string String(long n, char c) {
  RequireNotNegative(n, "String");
  return std::string(static_cast<size_t>(n), c);
}

std::string Replace(std::string_view s, std::string_view find, std::string_view with) {
  // An empty find would never advance `from`, so the text comes back unchanged instead.
  if (find.empty()) return std::string(s);
  std::string out;
  size_t from = 0;
  for (;;) {
    size_t pos = s.find(find, from);
    if (pos == std::string_view::npos) break;
    out.append(s.substr(from, pos - from));
    out.append(with);
    // The search resumes after the match, so matches never overlap and the inserted `with` is not
    // searched again: Replace("aaa", "aa", "b") gives "ba".
    from = pos + find.size();
  }
  out.append(s.substr(from));
  return out;
}

std::vector<std::string> Split(std::string_view s, std::string_view sep) {
  std::vector<std::string> items;
  // Only a wholly empty text gives no item; a text that is just the separator gives two empty
  // items, as Split(",", ",") is {"", ""}.
  if (s.empty()) return items;
  if (sep.empty()) {
    items.emplace_back(s);
    return items;
  }
  size_t from = 0;
  for (;;) {
    size_t pos = s.find(sep, from);
    if (pos == std::string_view::npos) break;
    items.emplace_back(s.substr(from, pos - from));
    from = pos + sep.size();
  }
  items.emplace_back(s.substr(from));
  return items;
}

std::string Join(const std::vector<std::string>& items, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out.append(sep);
    out.append(items[i]);
  }
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

}  // namespace qz
