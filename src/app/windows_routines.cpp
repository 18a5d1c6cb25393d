#include "app/windows_routines.h"

#include "base/module.h"

// Defined only where the report routines are linked in (src/reports/windows_module.cpp).
extern "C" __attribute__((weak)) const qz::app::WindowsRoutines* qz_windows_routines();

namespace qz::app {

namespace {

const WindowsRoutines* Checked(const WindowsRoutines* table, const std::string& file) {
  if (table && table->size == sizeof(WindowsRoutines)) return table;
  WriteTrace("Windows module not loaded. File=" + file +
             "; Error=the module was built with another table of routines");
  return nullptr;
}

const WindowsRoutines* Load() {
  // Linked in: the program carries the report routines itself.
  if (qz_windows_routines) return Checked(qz_windows_routines(), "(linked in)");
  std::string error;
  auto entry =
      reinterpret_cast<WindowsEntryFn>(LoadModuleEntry(kWindowsModuleFile, kWindowsEntry, error));
  if (!entry) {
    WriteTrace("Windows module not loaded. " + error);
    return nullptr;
  }
  return Checked(entry(), kWindowsModuleFile);
}

}  // namespace

const WindowsRoutines* Windows() {
  static const WindowsRoutines* const table = Load();
  return table;
}

}  // namespace qz::app
