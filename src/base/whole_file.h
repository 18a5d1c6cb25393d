// Files written whole or not at all (exports, the completion line of a text job). The bytes go to
// a temporary file beside `path` (their room reserved on the disk first; flushed instead where
// the file system cannot reserve, and for a file a library writes), which is closed, every step
// checked, and then renamed to `path`.
//
// Contract: a failure (a full disk included) throws qz::Error (FileIo) naming `what` ("PDF
// file"), the path and the reason, and leaves no temporary file behind and the file under the
// name as it was; an empty result is a failure. WriteThroughTemporary is the form for a library
// that writes a file by name itself: `write` writes the temporary path it is given, or throws.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qz {

void WriteWholeFile(const std::string& path, std::string_view bytes, std::string_view what);
void WriteThroughTemporary(const std::string& path, std::string_view what,
                           const std::function<void(const std::string& temporary)>& write);

}  // namespace qz
