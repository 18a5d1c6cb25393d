// The entry point of the Windows module (quzprtwn_windows.so): the table through which the job
// launch reaches the report routines, the report engine and the desktop (app/windows_routines.h).
#include "app/routines.h"
#include "app/windows_routines.h"
#include "desktop/desktop.h"

extern "C" const qz::app::WindowsRoutines* qz_windows_routines() {
  using namespace qz::app;
  static const WindowsRoutines table = {
      .size = sizeof(WindowsRoutines),
#define QZ_WINDOWS_ROUTINE_ENTRY(name) .name = &::qz::app::name,
      QZ_WINDOWS_REPORT_ROUTINES(QZ_WINDOWS_ROUTINE_ENTRY)
#undef QZ_WINDOWS_ROUTINE_ENTRY
      .MakeDesktop = &qz::desktop::MakeDesktop,
      .ReportFileHasSnoField = &ReportFileHasSnoField,
  };
  return &table;
}
