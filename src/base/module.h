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

namespace qz {

// The folder of the running executable (not the program folder, which holds the job's data).
std::string ExecutableFolder();

void* LoadModuleEntry(std::string_view file, const char* entry, std::string& error);

}  // namespace qz
