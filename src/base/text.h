// Text functions of the calling dialect, on bytes. Mid and InStr are 1-based; Trim removes
// blanks only; Split keeps empty items and Split("") gives no item.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qz {

std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);
std::string Mid(std::string_view s, long start, long length = -1);
long InStr(std::string_view s, std::string_view find, long start = 1);  // 0 when not found
long InStrRev(std::string_view s, std::string_view find);
std::string Space(long n);
std::string String(long n, char c);
std::string Replace(std::string_view s, std::string_view find, std::string_view with);
std::vector<std::string> Split(std::string_view s, std::string_view sep);
std::string Join(const std::vector<std::string>& items, std::string_view sep);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view s, std::string_view prefix);

}  // namespace qz
