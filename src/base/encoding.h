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
// The same conversion for a stored value that a text printer prints: every control character
// (C0 U+0000-U+001F, DEL, C1 U+0080-U+009F) becomes one blank, so that no value can send a
// printer a command or move its paper or print position, and a value keeps its length in
// characters. In a text taken as Windows-1252 the control bytes become blanks, and so do the five
// bytes without a character (0x81, 0x8D, 0x8F, 0x90, 0x9D: they stand for the C1 controls of
// the same number); the other bytes 0x80-0x9F are printable characters (the euro sign, curly
// quotes) and stay.
std::string ToCp1252Printable(std::string_view text);
// The same for a stored text that a printer cuts into lines at its line breaks, a CR and the
// character after it (the pairs found from the start, as the cut finds them): each such pair is
// kept as it is for the cut to take out, and every other control character, a CR at the very end
// included, becomes a blank. The lines cut from the result hold no control character.
std::string ToCp1252PrintableLines(std::string_view text);
// Windows-1252 to UTF-8.
std::string Cp1252ToUtf8(std::string_view cp1252);

}  // namespace qz
