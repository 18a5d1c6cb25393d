#include "base/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/text.h"
#include "base/trace.h"

namespace fs = std::filesystem;

namespace qz {

namespace {

std::string WithoutTrailingSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// The name of an entry of `folder` equal to `name` without regard to letter case.
std::optional<std::string> FindNoCase(const std::string& folder, const std::string& name) {
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? "/" : folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (EqualsNoCase(entry, name)) return entry;
  }
  return std::nullopt;
}

bool Exists(const std::string& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

// `name` as `folder` holds it: the entry of that name, else one that differs from it only in
// letter case, else `name` as written.
std::string AsOnDisk(const fs::path& folder, const std::string& name) {
  const std::string where = folder.empty() ? std::string(".") : folder.string();
  if (Exists(JoinPath(where, name))) return name;
  return FindNoCase(where, name).value_or(name);
}

// Where a write of `path` lands: the folder with its links, "." and ".." resolved, and the last
// component followed while it is a link (a link to a missing file too: the write creates the
// target).
fs::path WriteTarget(const fs::path& path) {
  std::error_code ec;
  fs::path cur = fs::absolute(path, ec);
  if (ec) cur = path;
  for (int hop = 0; hop < 40; ++hop) {  // the kernel's own bound on links followed
    fs::path folder = fs::weakly_canonical(cur.parent_path(), ec);
    if (ec) folder = cur.parent_path().lexically_normal();
    cur = folder / cur.filename();
    if (!fs::is_symlink(fs::symlink_status(cur, ec))) break;
    fs::path target = fs::read_symlink(cur, ec);
    if (ec) break;
    cur = target.is_absolute() ? target : folder / target;
  }
  return cur;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return a == b || fs::equivalent(a, b, ec);
}

// `out` (a write target) writes the file `own`.
bool Writes(const fs::path& out, const fs::path& own) {
  std::error_code ec;
  if (fs::equivalent(out, own, ec)) return true;  // one file under two names
  return EqualsNoCase(out.filename().string(), own.filename().string()) &&
         SameFolder(out.parent_path(), own.parent_path());
}

}  // namespace

std::string ProgramFolder() {
  if (const char* home = std::getenv("QUZPRTWN_HOME"); home && *home)
    return WithoutTrailingSlash(home);
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return WithoutTrailingSlash(fs::current_path(ec).string());
  return WithoutTrailingSlash(exe.parent_path().string());
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string out(folder);
  while (!out.empty() && out.back() == '/') out.pop_back();
  size_t skip = 0;
  while (skip < name.size() && name[skip] == '/') ++skip;
  out += '/';
  out.append(name.substr(skip));
  return out;
}

std::optional<std::string> ResolveOutsidePath(std::string_view path, std::string_view base) {
  if (path.empty()) return std::nullopt;
  bool driveLetter = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  bool networkName = path.size() >= 2 && path[0] == '\\' && (path[1] == '\\' || path[1] == '/');
  if (driveLetter || networkName) {
    Trace("Path names no folder of this system: " + std::string(path));
    return std::nullopt;
  }
  std::string p = Replace(path, "\\", "/");
  std::string full = p[0] == '/' ? p : JoinPath(base, p);
  full = WithoutTrailingSlash(full);
  if (Exists(full)) return full;

  // Walk the components, taking for each the entry that matches it without regard to case;
  // from the first component that has no match on, the rest stays as spelled.
  std::string cur = full[0] == '/' ? "" : ".";
  bool matching = true;
  for (const std::string& comp : Split(full, "/")) {
    if (comp.empty() || comp == ".") continue;
    std::string next = (cur.empty() ? "" : cur) + "/" + comp;
    if (matching && !Exists(next)) {
      if (auto found = FindNoCase(cur, comp)) {
        next = (cur.empty() ? "" : cur) + "/" + *found;
      } else {
        matching = false;
      }
    }
    cur = next;
  }
  return cur.empty() ? std::string("/") : cur;
}

std::string NameInsideFolder(std::string_view name, std::vector<std::string>& dropped) {
  const std::string n = Replace(name, "\\", "/");
  std::string kept;
  size_t start = 0;
  while (true) {
    const size_t slash = n.find('/', start);
    const bool last = slash == std::string::npos;
    std::string part = n.substr(start, last ? std::string::npos : slash - start);
    if (part == ".." || part == ".") {
      dropped.push_back(std::move(part));
    } else {
      kept += part;
      if (!last) kept += '/';
    }
    if (last) return kept;
    start = slash + 1;
  }
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::optional<std::string> OwnFileAt(const std::string& path, const OwnFiles& own) {
  const fs::path out = WriteTarget(path);
  if (out.filename().empty()) return std::nullopt;
  for (const std::string& file : own.files) {
    if (file.empty() || !Writes(out, WriteTarget(file))) continue;
    const fs::path listed(file);
    return JoinPath(listed.parent_path().string(),
                    AsOnDisk(listed.parent_path(), listed.filename().string()));
  }
  const std::string name = out.filename().string();
  if (name.size() > 4 && EqualsNoCase(name.substr(name.size() - 4), ".rpt")) {
    const fs::path parent = out.parent_path();
    for (const std::string& folder : own.layoutFolders) {
      if (folder.empty()) continue;
      const fs::path layouts = WriteTarget(folder);
      if (SameFolder(parent, layouts)) return JoinPath(folder, AsOnDisk(parent, name));
      // Custom layouts live in its "Report_Rpt" folder.
      if (EqualsNoCase(parent.filename().string(), "Report_Rpt") &&
          SameFolder(parent.parent_path(), layouts))
        return JoinPath(JoinPath(folder, AsOnDisk(parent.parent_path(), parent.filename().string())),
                        AsOnDisk(parent, name));
    }
  }
  return std::nullopt;
}

std::optional<std::string> RefuseOwnFile(std::string_view subject, const std::string& path,
                                         const OwnFiles& own, bool quoteOwn) {
  std::optional<std::string> file = OwnFileAt(path, own);
  if (file)
    Trace(std::string(subject) + " would replace " + (quoteOwn ? "\"" + *file + "\"" : *file) +
          ", a file of the program; nothing is written");
  return file;
}

std::string WholePath(std::string_view typed, std::string_view folder) {
  if (typed.empty()) return "";
  std::string name(typed);
  if (const char* home = std::getenv("HOME");
      home && *home && (name == "~" || name.starts_with("~/")))
    name = JoinPath(home, name.substr(1));
  fs::path whole(name);
  if (whole.is_relative()) whole = fs::path(std::string(folder)) / whole;
  return whole.lexically_normal().string();
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

}  // namespace qz
