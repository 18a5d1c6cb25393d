#include "app/windows_routines.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

// Defined only where the report routines are linked in (src/reports/windows_module.cpp).
extern "C" __attribute__((weak)) const qz::app::WindowsRoutines* qz_windows_routines();

namespace qz::app {

namespace {

// The folder of the running executable (not the program folder, which holds the job's data).
std::string ExecutableFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

const WindowsRoutines* Checked(const WindowsRoutines* table, const std::string& file) {
  if (table && table->size == sizeof(WindowsRoutines)) return table;
  WriteTrace("Windows module not loaded. File=" + file +
             "; Error=the module was built with another table of routines");
  return nullptr;
}

const WindowsRoutines* Load() {
  // Linked in: the program carries the report routines itself.
  if (qz_windows_routines) return Checked(qz_windows_routines(), "(linked in)");

  std::string file = (std::filesystem::path(ExecutableFolder()) / kWindowsModuleFile).string();
  auto fail = [&file] {
    const char* why = dlerror();
    WriteTrace("Windows module not loaded. File=" + file + "; Error=" + (why ? why : "unknown"));
    return nullptr;
  };
  // Kept loaded for the rest of the process: the desktop and reports it makes live until exit.
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return fail();
  auto entry = reinterpret_cast<WindowsEntryFn>(dlsym(module, kWindowsEntry));
  if (!entry) return fail();
  return Checked(entry(), file);
}

}  // namespace

const WindowsRoutines* Windows() {
  static const WindowsRoutines* const table = Load();
  return table;
}

}  // namespace qz::app
