/*
 * Builds and appends trace lines. Trace first masks password values with MaskSecrets, then cuts
 * the masked message to kTraceLineLimit characters, then escapes control bytes. Because the cut
 * comes before escaping, the length it reports counts raw characters, not escapes. The result is
 * converted to Windows-1252 and prefixed with the current date and time. When the append fails,
 * the same text goes to stderr instead.
 */
#include "base/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/dates.h"
#include "base/encoding.h"
#include "base/paths.h"
#include "base/text.h"

namespace qz {

namespace {

bool IsKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Length of the key at s[i] ("Password" or "Pwd"; "Jet OLEDB:Database Password" and the like end
// with the first), or 0.
size_t SecretKeyAt(std::string_view s, size_t i) {
  for (std::string_view key : {std::string_view("Password"), std::string_view("Pwd")}) {
    // Only the byte after the key is checked, so "Password" inside "Database Password" matches,
    // while "PasswordHint" does not.
    if (StartsWithNoCase(s.substr(i), key) && (i + key.size() >= s.size() || !IsKeyChar(s[i + key.size()])))
      return key.size();
  }
  return 0;
}

// End of the value that starts at s[i]: a quoted value runs to its closing quote, any other to
// ";", a line end or the job separator.
size_t SecretValueEnd(std::string_view s, size_t i) {
  if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
    size_t close = s.find(s[i], i + 1);
    // A quote with no closing partner masks everything to the end of the text.
    return close == std::string_view::npos ? s.size() : close + 1;
  }
  size_t end = i;
  while (end < s.size() && s[end] != ';' && s[end] != '\r' && s[end] != '\n' &&
         s.substr(end, 5) != "|QUZ|")
    ++end;
  return end;
}

}  // namespace

std::string MaskSecrets(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    size_t keyLen = SecretKeyAt(text, i);
    if (keyLen == 0) {
      out += text[i++];
      continue;
    }
    size_t j = i + keyLen;
    while (j < text.size() && text[j] == ' ') ++j;
    // A key with no "=" after optional blanks is copied as it stands, and the scan goes on past
    // it: "Password is" stays unmasked.
    if (j >= text.size() || text[j] != '=') {
      out.append(text.substr(i, keyLen));
      i += keyLen;
      continue;
    }
    ++j;
    // Keeps the key, its blanks and "=", then skips the value: "Pwd = 'x y';DSN=a" becomes "Pwd =
    // ***;DSN=a".
    out.append(text.substr(i, j - i));
    out += "***";
    i = SecretValueEnd(text, j);
  }
  return out;
}

std::string TraceFilePath() { return JoinPath(ProgramFolder(), "quzprtwn_trace.txt"); }

std::string TraceItem(std::string_view item, size_t limit) {
  const bool utf8 = IsValidUtf8(item);
  // In a non-UTF-8 text every byte is a lead, so characters are bytes; in UTF-8 the continuation
  // bytes (10xxxxxx) are not counted.
  auto isLead = [&](size_t i) { return !utf8 || (static_cast<unsigned char>(item[i]) & 0xC0) != 0x80; };
  size_t count = 0, cut = item.size();
  for (size_t i = 0; i < item.size(); ++i) {
    if (!isLead(i)) continue;
    // cut records the byte where character number limit+1 begins, so the kept start ends on a
    // character boundary. With limit 2, "aéb" keeps "aé" and reports 3 characters.
    if (count == limit) cut = i;
    ++count;
  }
  if (count <= limit) return std::string(item);
  return std::string(item.substr(0, cut)) + "...(" + std::to_string(count) + " characters)";
}

std::string EscapeControlBytes(std::string_view message) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(message.size());
  for (char c : message) {
    unsigned char b = static_cast<unsigned char>(c);
    // Bytes from 0x20 up, other than DEL, pass through, including bytes above 0x7F; any other
    // byte, such as 0x1B, becomes "\x1B".
    if (b >= 0x20 && b != 0x7F) {
      out += c;
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
  return out;
}

void Trace(std::string_view message) {
  std::string text = EscapeControlBytes(TraceItem(MaskSecrets(message), kTraceLineLimit));
  std::string line = ToIsoDateTime(Now()) + " | " + ToCp1252(text) + "\r\n";
  const std::string path = TraceFilePath();
  int error = 0;
  // errno is cleared so that a failure which sets no errno falls back to EIO instead of a stale
  // code.
  errno = 0;
  if (std::FILE* f = std::fopen(path.c_str(), "ab")) {
    if (std::fwrite(line.data(), 1, line.size(), f) != line.size()) error = errno ? errno : EIO;
    // A failed close can report a delayed write error, so it is kept unless an earlier error
    // already was.
    if (std::fclose(f) != 0 && error == 0) error = errno ? errno : EIO;
  } else {
    error = errno ? errno : EIO;
  }
  if (error == 0) return;
  // The job goes on; the line is not lost without a word.
  std::fprintf(stderr, "quzprtwn: the trace file %s cannot be written (%s): %s | %s\n", path.c_str(),
               std::strerror(error), ToIsoDateTime(Now()).c_str(), text.c_str());
}

}  // namespace qz
