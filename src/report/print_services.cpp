#include "base/error.h"
#include "base/module.h"
#include "base/trace.h"
#include "report/print.h"

// Defined only where the print code is linked in (src/report/print.cpp).
extern "C" __attribute__((weak)) const qz::report::PrintServicesTable* qz_print_services();

namespace qz::report {

namespace {

struct Loaded {
  const PrintServicesTable* table = nullptr;
  std::string error;  // why there is no table
};

const Loaded& Module() {
  static const Loaded loaded = [] {
    Loaded l;
    l.table = LoadModuleTable(qz_print_services, kPrintModuleFile, kPrintEntry, l.error);
    if (!l.table) Trace("Print module not loaded. " + l.error);
    return l;
  }();
  return loaded;
}

}  // namespace

const PrintServicesTable* PrintServices() { return Module().table; }

const PrintServicesTable& RequirePrintServices(std::string_view what) {
  const Loaded& m = Module();
  if (!m.table)
    throw Error(ErrorKind::ReportEngine,
                std::string(what) + " is not available: the print module could not be loaded (" +
                    m.error + ")");
  return *m.table;
}

}  // namespace qz::report
