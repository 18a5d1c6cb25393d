// The entry point of the desktop module (quzprtwn_desktop.so): the table through which the report
// engine and the desktop reach what needs Qt Widgets, Qt PrintSupport or libxlsxwriter
// (report/desktop_services.h).
#include "desktop/qt_desktop.h"
#include "report/desktop_services.h"
#include "report/internal.h"

extern "C" const qz::report::DesktopServicesTable* qz_desktop_services() {
  using namespace qz;
  static const report::DesktopServicesTable table = {
      .size = sizeof(report::DesktopServicesTable),
      .MakeWidgetApplication = &desktop::MakeWidgetApplication,
      .MakeQtDesktop = &desktop::MakeQtDesktop,
      .WriteXlsx = &report::WriteXlsx,
  };
  return &table;
}
