// The entry of a print job: the command line, the run settings and the dispatch.
#pragma once

namespace qz::app {

// Runs one job; the exit status of decisions: 0 when the job ran, 3 when a text-mode output
// file could not be written.
int Main(int argc, char** argv);

}  // namespace qz::app
