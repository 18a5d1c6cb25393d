#include "app/job_items.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/convert.h"
#include "base/encoding.h"
#include "base/error.h"
#include "base/paths.h"
#include "base/text.h"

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
  if (!IsValidUtf8(text)) return static_cast<long>(text.size());
  long n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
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
    std::string digits = DigitsOnly(Mid(Trim(item), 10));
    if (digits.size() == 10) return digits;
  }
  return "";
}

int16_t ItemNumber(std::string_view item) { return CInt(Val(item)); }

std::string ReadParameterFile(const std::string& path, bool& wasCp1252) {
  wasCp1252 = false;
  if (!std::filesystem::is_regular_file(path))
    throw Error(ErrorKind::FileNotFound, "File not found: " + path);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error(ErrorKind::FileIo, "Cannot open the parameter file: " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) throw Error(ErrorKind::FileIo, "Cannot read the parameter file: " + path);
  std::string text = ss.str();
  if (IsValidUtf8(text)) {
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
  }
  wasCp1252 = true;
  return Cp1252ToUtf8(text);
}

}  // namespace qz::app
