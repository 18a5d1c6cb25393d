#include "base/trace.h"

#include <cstdio>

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
    if (j >= text.size() || text[j] != '=') {
      out.append(text.substr(i, keyLen));
      i += keyLen;
      continue;
    }
    ++j;
    out.append(text.substr(i, j - i));
    out += "***";
    i = SecretValueEnd(text, j);
  }
  return out;
}

std::string TraceFilePath() { return JoinPath(ProgramFolder(), "quzprtwn_trace.txt"); }

void Trace(std::string_view message) {
  std::string line = ToIsoDateTime(Now()) + " | " + ToCp1252(MaskSecrets(message)) + "\r\n";
  std::FILE* f = std::fopen(TraceFilePath().c_str(), "ab");
  if (!f) return;
  std::fwrite(line.data(), 1, line.size(), f);
  std::fclose(f);
}

}  // namespace qz
