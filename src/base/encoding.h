// Windows-1252 at the boundary of the text printers. Text enters a text-mode value as
// Windows-1252 bytes, so every width, cut and column count works on the bytes that are written;
// a character outside Windows-1252 becomes one "?".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qz {

bool IsValidUtf8(std::string_view s);
// The longest start of a UTF-8 text of at most `bytes` bytes that ends between characters, never
// inside one: its length.
size_t Utf8Cut(std::string_view s, size_t bytes);
// UTF-8 to Windows-1252; a text that is not valid UTF-8 is taken as Windows-1252 already.
std::string ToCp1252(std::string_view utf8);
// Windows-1252 to UTF-8.
std::string Cp1252ToUtf8(std::string_view cp1252);

}  // namespace qz
