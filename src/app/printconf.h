// "printconf.txt" in the program folder: the calling application reads it to find the finished
// text file of a text-mode job. It holds one line, "File Written Completed: " and the output file
// name exactly as the job gave it, ended by CR LF.
//
// The old file is deleted when a text job starts (StartTextJob), before the company database is
// opened or an output file is created, so that a job that is killed never leaves an earlier
// job's completion beside its own partial file. The new one is written only after the output
// file was closed whole, and whole or not at all (under a temporary name, renamed when
// complete); when it cannot be written the job's exit status is 3. When the text printer could
// not finish its output file (Job::FailOutput: the file could not be created, written or
// closed, its name is a file of the program, the company database could not be opened, or the
// printer stopped on an error), no new file is written, a trace line names the error, and the
// job's exit status is 3; the file is still written for an unknown document kind or an empty
// list, when nothing was printed.
#pragma once

#include <string>

#include "app/job.h"
#include "app/steps.h"

namespace qz::app {

// The exit status of a job whose output could not be made (Job::FailOutput).
inline constexpr int kExitOutputFailed = 3;

std::string PrintConfPath(const Job& job);
// The line of the file for an output name as it came in the job.
std::string PrintConfLine(const Job& job, const std::string& outputFileName);
// Deletes the file of an earlier job, traced when it cannot be deleted.
void StartTextJob(const Job& job);
// Deletes the old file (again) and writes the new one (or none, see above); each step traced
// through `steps` when it fails. Returns the exit status of the job.
int FinishTextJob(Job& job, const std::string& outputFileName, Steps& steps);

}  // namespace qz::app
