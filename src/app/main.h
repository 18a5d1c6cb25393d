// The entry of a print job: the command line, the run settings, the settings database, the
// company connection, then the mode dispatch.
#pragma once

namespace qz::app {

// Runs one job; the exit status: 0 when the job ran, whatever it printed; 3 when a text-mode
// output file could not be written.
int Main(int argc, char** argv);

}  // namespace qz::app
