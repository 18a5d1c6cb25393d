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

const ModuleTable<DesktopServicesTable>& Module() {
  static const ModuleTable<DesktopServicesTable> module(qz_desktop_services, kDesktopModuleFile,
                                                        kDesktopEntry, "desktop");
  return module;
}

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

const DesktopServicesTable* DesktopServices() { return Module().get(); }

const DesktopServicesTable& RequireDesktopServices(std::string_view what) {
  return Module().require(what);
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
