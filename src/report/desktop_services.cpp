#include "report/desktop_services.h"

#include <QGuiApplication>
#include <cstdlib>

#include "base/error.h"
#include "base/module.h"
#include "base/trace.h"

// Defined only where the desktop is linked in (src/desktop/desktop_module.cpp).
extern "C" __attribute__((weak)) const qz::report::DesktopServicesTable* qz_desktop_services();

namespace qz::report {

namespace {

struct Loaded {
  const DesktopServicesTable* table = nullptr;
  std::string error;  // why there is no table
};

Loaded Load() {
  Loaded loaded;
  loaded.table = LoadModuleTable(qz_desktop_services, kDesktopModuleFile, kDesktopEntry, loaded.error);
  if (!loaded.table) Trace("Desktop module not loaded. " + loaded.error);
  return loaded;
}

const Loaded& Module() {
  static const Loaded loaded = Load();
  return loaded;
}

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

const DesktopServicesTable* DesktopServices() { return Module().table; }

const DesktopServicesTable& RequireDesktopServices(std::string_view what) {
  const Loaded& m = Module();
  if (!m.table)
    throw Error(ErrorKind::ReportEngine,
                std::string(what) + " is not available: the desktop module could not be loaded (" +
                    m.error + ")");
  return *m.table;
}

bool AttendedRun() {
  const char* u = std::getenv("QUZPRTWN_UNATTENDED");
  if (u && *u) return std::string_view(u) == "0";
  return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  // A run without a person never touches a display.
  if (!std::getenv("QT_QPA_PLATFORM") &&
      (!AttendedRun() || (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY"))))
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // A program that links the desktop itself may make a Qt desktop at any time.
  if (AttendedRun() || qz_desktop_services) {
    if (const DesktopServicesTable* services = DesktopServices()) {
      services->MakeWidgetApplication();
      return;
    }
    // Traced by the loader; pages can still be laid out, painted and exported.
  }
  static int argc = 1;
  static char name[] = "quzprtwn";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // lives for the process
}

}  // namespace qz::report
