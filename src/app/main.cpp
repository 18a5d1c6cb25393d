#include "app/main.h"

#include "base/paths.h"
#include "base/trace.h"

namespace qz::app {

int Main(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  Trace("Main start. App.Path=" + ProgramFolder() + "; Command=" + MaskSecrets(line));
  return 0;
}

}  // namespace qz::app
