/*
 * Finds the running executable through the /proc/self/exe link and uses its folder to list the
 * quzprtwn_ modules beside it and to open one by name. The opened module is never closed.
 */
#include "base/module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace qz {

std::string ExecutableFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // If the link cannot be read, "." stands in, so joined paths become relative to the working
  // directory.
  return ec ? std::string(".") : exe.parent_path().string();
}

std::vector<std::string> ExecutableFiles() {
  std::vector<std::string> out;
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return out;
  out.push_back(exe.string());
  // A listing error ends the loop, keeping the files found so far.
  for (std::filesystem::directory_iterator it(exe.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with("quzprtwn_") && name.ends_with(".so")) out.push_back(it->path().string());
  }
  return out;
}

void* LoadModuleEntry(std::string_view file, const char* entry, std::string& error) {
  const std::string path = (std::filesystem::path(ExecutableFolder()) / file).string();
  auto fail = [&] {
    const char* why = dlerror();
    error = "File=" + path + "; Error=" + (why ? why : "unknown");
    return nullptr;
  };
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return fail();
  void* address = dlsym(module, entry);
  if (!address) return fail();
  return address;
}

}  // namespace qz
