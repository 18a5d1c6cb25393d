// The print job as the command line gives it: items cut at "|QUZ|", the "@" fields of the preview
// modes, the WhatsApp item, and numbers read from items.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qz::app {

inline constexpr std::string_view kItemSeparator = "|QUZ|";
inline constexpr std::string_view kFieldSeparator = "@";

// Bytes of a parameter file read as a job. A job of sixteen items is a few hundred bytes; its
// longest items (a batch of thousands of numbers, a day book's statements) stay below 100 KB.
inline constexpr size_t kParameterFileLimit = 4 * 1024 * 1024;

// The raw command line: the arguments after the program name joined by one blank.
std::string CommandLineOf(int argc, char** argv);
// Length in characters (UTF-8 code points; bytes when the text is not UTF-8).
long CharacterCount(std::string_view text);
// The job text as the trace shows it: every item shortened by TraceItem (base/trace.h), so that
// one runaway item neither floods the trace nor hides the items after it.
std::string TraceJobText(std::string_view command);

// Items or fields: cut exactly at the separator, empty pieces kept; "" gives no piece.
std::vector<std::string> SplitJob(std::string_view text, std::string_view separator);
// Piece i; throws qz::Error (InvalidArgument) naming the piece when the job has no such piece.
const std::string& Piece(const std::vector<std::string>& pieces, size_t i, std::string_view what);

// The characters "0" to "9" of the text, in their order.
std::string DigitsOnly(std::string_view text);
// Trimmed, its first nine characters upper-cased are "WAMOBILE=".
bool IsWhatsAppMobileParam(std::string_view item);
// The digits of the first WhatsApp item with exactly 10 digits, or "".
std::string FindWhatsAppMobileParam(const std::vector<std::string>& items);

// A number read from an item: the leading number (blanks skipped), rounded half to even;
// throws Overflow outside -32768..32767.
int16_t ItemNumber(std::string_view item);

// The text of a parameter file: UTF-8 when it is valid UTF-8 (a BOM skipped), otherwise
// Windows-1252 turned into UTF-8 (`wasCp1252` set). Throws FileNotFound / FileIo; a file that
// is not a regular file, or holds more than kParameterFileLimit bytes, is refused (FileIo) and
// never read.
std::string ReadParameterFile(const std::string& path, bool& wasCp1252);

}  // namespace qz::app
