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
// A file name a person typed in a dialog, made whole once so that every step that reads it (a
// refusal, a question, the write) finds the same file: "~" or "~/..." in the home folder (HOME),
// another relative name in `folder`; then "." and ".." are taken as written ("a/../b" is "b"),
// so that the path shown is the one written. "" stays "".
std::string WholePath(std::string_view typed, std::string_view folder);

// The files of a program that no output may replace.
struct OwnFiles {
  std::vector<std::string> files;          // each by its path
  std::vector<std::string> layoutFolders;  // every layout (a ".rpt" file, any letter case) in them
};
// The own file that writing `path` would replace, or nullopt. Both are taken as the file system
// resolves them: the folders with their links, "." and ".." resolved, a link as the last
// component followed to its target; then the same file (another name or link of it), or a name
// in the same folder that differs only in letter case (the callers' names ignore case, and an own
// file may be missing at the moment, as "printconf.txt" is while a text job runs). The own file
// is given by its whole path as it stands on disk: its folder as listed (a layout of the
// "Report_Rpt" folder under that folder), and each name below it in the letter case of the entry
// there (as written where there is none).
std::optional<std::string> OwnFileAt(const std::string& path, const OwnFiles& own);
// The one refusal of every output the job names or a person chooses (exports, text outputs, a
// print into a PDF file): when writing `path` would replace an own file, one trace line
// "<subject> would replace <own>, a file of the program; nothing is written" (`subject` names
// the step and the output: "OutputReport: the export X"; the own file in double quotes when
// `quoteOwn`) and that own file; nullopt when `path` may be written.
std::optional<std::string> RefuseOwnFile(std::string_view subject, const std::string& path,
                                         const OwnFiles& own, bool quoteOwn = false);
bool FolderExists(const std::string& path);

}  // namespace qz
