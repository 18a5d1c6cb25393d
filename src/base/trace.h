// The trace file "quzprtwn_trace.txt" in the program folder: one line per event,
// "yyyy-mm-dd hh:nn:ss | <message>", CR LF, Windows-1252; opened for append and closed for every
// line. Password values of connection strings are masked.
//
// Contract:
// - A trace line is always one line of the file: CR, LF and every other control byte of the
//   message (job items and database texts included) are written as "\r", "\n", "\t" or "\xHH".
// - A message longer than kTraceLineLimit characters is cut to its start, "..." and its length.
// - A line that cannot be written (a folder that cannot be written, a full disk) never stops the
//   job: it goes to stderr instead, with the reason, so that it is never lost without a word.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qz {

// Characters of an item traced whole (see TraceItem); a job's items (a layout name, a number
// list of a batch, a connection string, a data-set list) stay far below it.
inline constexpr size_t kTraceItemLimit = 4096;
// Characters of a whole trace line (the start of the job with all its items stays below it).
inline constexpr size_t kTraceLineLimit = 65536;

void Trace(std::string_view message);
// The password values (Password, Pwd, Jet OLEDB:Database Password) of a connection text as ***.
std::string MaskSecrets(std::string_view text);
// Where the trace goes (the program folder by default); tests point it elsewhere.
std::string TraceFilePath();

// A text from outside (a job item) as a trace line shows it: whole up to `limit` characters;
// a longer one as its first `limit` characters, "..." and its length ("...(104857600 characters)").
// Characters are UTF-8 code points (bytes when the text is not UTF-8); a cut never splits one.
std::string TraceItem(std::string_view item, size_t limit = kTraceItemLimit);
// The message as the trace file holds it: control bytes escaped (see the contract above).
std::string EscapeControlBytes(std::string_view message);

}  // namespace qz
