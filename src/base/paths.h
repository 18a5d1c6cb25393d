// The program folder and paths that come from outside.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// Bytes of a file name on the usual Linux file systems.
inline constexpr size_t kLongestFileName = 255;

// QUZPRTWN_HOME when set, else the folder of the running executable; ends without "/".
std::string ProgramFolder();
// Joins a folder and a name with one "/".
std::string JoinPath(std::string_view folder, std::string_view name);
// A path from the database or the job: "\" is a separator; "/" or "\" at the start is absolute;
// a drive letter or "\\" names no Linux path (nullopt, traced). Where the path does not exist as
// spelled, each component is matched without regard to letter case.
std::optional<std::string> ResolveOutsidePath(std::string_view path, std::string_view base);
// A name from outside meant to stay inside a folder: "\" becomes "/", and its ".." and "."
// components are left out (each one added to `dropped`), so that it never climbs out of the
// folder. Other components and the separators between them stay as they stand.
std::string NameInsideFolder(std::string_view name, std::vector<std::string>& dropped);
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

}  // namespace qz
