// The program folder and paths that come from outside.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qz {

// QUZPRTWN_HOME when set, else the folder of the running executable; ends without "/".
std::string ProgramFolder();
// Joins a folder and a name with one "/".
std::string JoinPath(std::string_view folder, std::string_view name);
// A path from the database or the job: "\" is a separator; "/" or "\" at the start is absolute;
// a drive letter or "\\" names no Linux path (nullopt, traced). Where the path does not exist as
// spelled, each component is matched without regard to letter case.
std::optional<std::string> ResolveOutsidePath(std::string_view path, std::string_view base);
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

}  // namespace qz
