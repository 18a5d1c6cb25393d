// The entry of a print job: the command line, the run settings, the settings database, the
// company connection, then the mode dispatch.
#pragma once

namespace qz::app {

// Runs one job; the exit status: 0 when the job ran and made what it asked for (a preview with
// nobody at the screen included); 3 when output it asked for could not be made (Job::FailOutput:
// a text file, an export or mail PDF, a print the print system refused, a text printer or
// passbook stopped by an error, a "printconf.txt" that could not be written whole).
int Main(int argc, char** argv);

}  // namespace qz::app
