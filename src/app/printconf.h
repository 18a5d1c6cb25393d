// "printconf.txt" in the program folder: the calling application reads it to find the finished
// text file of a text-mode job. It holds one line, "File Written Completed: " and the output file
// name exactly as the job gave it, ended by CR LF.
//
// The old file is deleted first. When the text printer could not create, write or close its
// output file (Job::FailTextOutput), no new file is written, a trace line names the error, and
// the job's exit status is 3; the file is still written for an unknown document kind or an empty
// list, when nothing was printed.
#pragma once

#include <string>

#include "app/job.h"
#include "app/steps.h"

namespace qz::app {

inline constexpr int kExitTextOutputFailed = 3;

std::string PrintConfPath(const Job& job);
// The line of the file for an output name as it came in the job.
std::string PrintConfLine(const Job& job, const std::string& outputFileName);
// Deletes the old file and writes the new one (or none, see above); each step traced through
// `steps` when it fails. Returns the exit status of the job.
int FinishTextJob(Job& job, const std::string& outputFileName, Steps& steps);

}  // namespace qz::app
