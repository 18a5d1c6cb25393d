// Modules loaded at run time: shared objects that lie beside the running executable and are
// reached through one entry point each (a function with C linkage that gives a table of functions).
//
// Contract:
// - LoadModuleEntry opens "<folder of the running executable>/<file>" once (RTLD_NOW, so a module
//   that lacks a symbol fails here, not in the middle of a job) and keeps it loaded for the rest of
//   the process: the objects it makes may live until exit.
// - It gives the address of `entry`, or null with `error` set to the file and the loader's message.
//   It never traces: the caller knows what the module was wanted for and says so once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/trace.h"

namespace qz {

// The folder of the running executable (not the program folder, which holds the job's data).
std::string ExecutableFolder();

// The executable and the modules beside it ("quzprtwn_*.so"), by their paths.
std::vector<std::string> ExecutableFiles();

void* LoadModuleEntry(std::string_view file, const char* entry, std::string& error);

// The table of functions a module gives through its entry: from `linked` where the program
// carries the module's code itself (a weak symbol, null elsewhere), else from the file beside the
// executable. A table whose first field, its size, is not the size this build knows comes from
// another build and is not used. Null with `error` set ("File=...; Error=...") when there is none.
template <class Table>
const Table* LoadModuleTable(const Table* (*linked)(), std::string_view file, const char* entry,
                             std::string& error) {
  const Table* (*make)() = linked;
  if (!make) make = reinterpret_cast<const Table* (*)()>(LoadModuleEntry(file, entry, error));
  if (!make) return nullptr;
  const Table* table = make();
  if (table && table->size == sizeof(Table)) return table;
  error = "File=" + (linked ? std::string("(linked in)") : std::string(file)) +
          "; Error=the module was built with another table";
  return nullptr;
}

// A module's table loaded once, for a caller that names it `name` ("desktop"): when it cannot be
// loaded, one trace line "<Name> module not loaded. File=...; Error=..." says why, get() gives
// null and require() throws qz::Error (ReportEngine) "<what> is not available: the <name>
// module could not be loaded (File=...; Error=...)".
template <class Table>
class ModuleTable {
 public:
  ModuleTable(const Table* (*linked)(), std::string_view file, const char* entry,
              std::string_view name)
      : name_(name) {
    table_ = LoadModuleTable(linked, file, entry, error_);
    if (!table_) {
      std::string label = name_;
      if (!label.empty() && label[0] >= 'a' && label[0] <= 'z') label[0] = char(label[0] - 'a' + 'A');
      Trace(label + " module not loaded. " + error_);
    }
  }
  const Table* get() const { return table_; }
  const Table& require(std::string_view what) const {
    if (!table_)
      throw Error(ErrorKind::ReportEngine, std::string(what) + " is not available: the " + name_ +
                                               " module could not be loaded (" + error_ + ")");
    return *table_;
  }

 private:
  const Table* table_ = nullptr;
  std::string name_, error_;
};

}  // namespace qz
