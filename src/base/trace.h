// The trace file "quzprtwn_trace.txt" in the program folder: one line per event,
// "yyyy-mm-dd hh:nn:ss | <message>", CR LF, Windows-1252; opened for append and closed for every
// line; a failure to write is ignored. Password values of connection strings are masked.
#pragma once

#include <string>
#include <string_view>

namespace qz {

void Trace(std::string_view message);
// The password values (Password, Pwd, Jet OLEDB:Database Password) of a connection text as ***.
std::string MaskSecrets(std::string_view text);
// Where the trace goes (the program folder by default); tests point it elsewhere.
std::string TraceFilePath();

}  // namespace qz
