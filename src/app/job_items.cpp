/*
 * Helpers that turn a job into its parts. ReadParameterFile gives the job's text as UTF-8,
 * SplitJob cuts it into items or fields, and Piece, ItemNumber and FindWhatsAppMobileParam read
 * those pieces. TraceJobText and CharacterCount work on the whole text. None of these functions
 * keeps state between calls.
 */
#include "app/job_items.h"

#include <filesystem>
#include <fstream>

#include "base/convert.h"
#include "base/encoding.h"
#include "base/error.h"
#include "base/paths.h"
#include "base/text.h"
#include "base/trace.h"

namespace qz::app {

std::string CommandLineOf(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

long CharacterCount(std::string_view text) {
  // Each byte counts when the text is not UTF-8. Otherwise every byte that is not a continuation
  // byte (10xxxxxx) starts one character, so "é" (C3 A9) counts 1.
  if (!IsValidUtf8(text)) return static_cast<long>(text.size());
  long n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string TraceJobText(std::string_view command) {
  std::string out;
  size_t start = 0;
  for (;;) {
    // With no separator left, substr to npos takes the rest. Separators are copied untouched
    // between shortened items, so "a|QUZ|" gives TraceItem("a") + "|QUZ|" + TraceItem("").
    size_t end = command.find(kItemSeparator, start);
    out += TraceItem(command.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return out;
    out += kItemSeparator;
    start = end + kItemSeparator.size();
  }
}

std::vector<std::string> SplitJob(std::string_view text, std::string_view separator) {
  return Split(text, separator);
}

const std::string& Piece(const std::vector<std::string>& pieces, size_t i, std::string_view what) {
  if (i >= pieces.size())
    throw Error(ErrorKind::InvalidArgument, "Subscript out of range: the job has no " +
                                                std::string(what) + " " + std::to_string(i));
  return pieces[i];
}

std::string DigitsOnly(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

bool IsWhatsAppMobileParam(std::string_view item) {
  return UCase(Left(Trim(item), 9)) == "WAMOBILE=";
}

std::string FindWhatsAppMobileParam(const std::vector<std::string>& items) {
  for (const auto& item : items) {
    if (!IsWhatsAppMobileParam(item)) continue;
    // Mid from position 10 reads what follows the nine-character prefix. An item without exactly
    // 10 digits is passed over for the next one.
    std::string digits = DigitsOnly(Mid(Trim(item), 10));
    if (digits.size() == 10) return digits;
  }
  return "";
}

int16_t ItemNumber(std::string_view item) { return CInt(Val(item)); }

std::string ReadParameterFile(const std::string& path, bool& wasCp1252) {
  wasCp1252 = false;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw Error(ErrorKind::FileNotFound, "File not found: " + path);
  if (!std::filesystem::is_regular_file(path, ec))
    throw Error(ErrorKind::FileIo, "The parameter file " + path + " is not a regular file");
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  auto tooLarge = [&] {
    return Error(ErrorKind::FileIo, "The parameter file " + path + " holds more than the " +
                                        std::to_string(kParameterFileLimit) +
                                        " bytes of a job; it is not read");
  };
  // An unknown size is taken as the limit, so the buffer is limit+1 bytes and the gcount check
  // below decides.
  if (ec) size = kParameterFileLimit;
  if (size > kParameterFileLimit) throw tooLarge();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error(ErrorKind::FileIo, "Cannot open the parameter file: " + path);
  // One byte more than the file held: a file that grew past the limit meanwhile is refused too.
  std::string text(static_cast<size_t>(size) + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) throw Error(ErrorKind::FileIo, "Cannot read the parameter file: " + path);
  // Reading the extra byte hits end of file without bad(). gcount trims the buffer to the bytes
  // actually read.
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kParameterFileLimit) throw tooLarge();
  if (IsValidUtf8(text)) {
    // A BOM is dropped only here. A BOM before invalid bytes goes through Cp1252ToUtf8 with the
    // rest.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
  }
  wasCp1252 = true;
  return Cp1252ToUtf8(text);
}

}  // namespace qz::app
