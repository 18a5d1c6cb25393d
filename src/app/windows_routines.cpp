#include "app/windows_routines.h"

#include "base/module.h"

// Defined only where the report routines are linked in (src/reports/windows_module.cpp).
extern "C" __attribute__((weak)) const qz::app::WindowsRoutines* qz_windows_routines();

namespace qz::app {

namespace {

const WindowsRoutines* Load() {
  std::string error;
  const WindowsRoutines* table =
      LoadModuleTable(qz_windows_routines, kWindowsModuleFile, kWindowsEntry, error);
  if (!table) WriteTrace("Windows module not loaded. " + error);
  return table;
}

}  // namespace

const WindowsRoutines* Windows() {
  static const WindowsRoutines* const table = Load();
  return table;
}

}  // namespace qz::app
