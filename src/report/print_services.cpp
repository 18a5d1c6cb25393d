#include "base/module.h"
#include "report/print.h"

// Defined only where the print code is linked in (src/report/print.cpp).
extern "C" __attribute__((weak)) const qz::report::PrintServicesTable* qz_print_services();

namespace qz::report {

namespace {

const ModuleTable<PrintServicesTable>& Module() {
  static const ModuleTable<PrintServicesTable> module(qz_print_services, kPrintModuleFile,
                                                      kPrintEntry, "print");
  return module;
}

}  // namespace

const PrintServicesTable* PrintServices() { return Module().get(); }

const PrintServicesTable& RequirePrintServices(std::string_view what) {
  return Module().require(what);
}

}  // namespace qz::report
