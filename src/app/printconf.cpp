#include "app/printconf.h"

#include <filesystem>

#include "app/routines.h"
#include "base/encoding.h"
#include "base/error.h"
#include "base/paths.h"
#include "base/whole_file.h"

namespace qz::app {

std::string PrintConfPath(const Job& job) { return JoinPath(job.ProgramFolder, "printconf.txt"); }

std::string PrintConfLine(const Job& job, const std::string& outputFileName) {
  // The name byte for byte as the job gave it: a parameter file read as Windows-1252 gets its
  // own bytes back.
  std::string name = job.JobTextWasCp1252 ? ToCp1252(outputFileName) : outputFileName;
  return "File Written Completed: " + name + "\r\n";
}

void StartTextJob(const Job& job) {
  const std::string path = PrintConfPath(job);
  std::error_code ec;
  if (!std::filesystem::remove(path, ec) && ec)
    WriteTrace("printconf.txt of an earlier job cannot be deleted: " + path + ": " + ec.message());
}

int FinishTextJob(Job& job, const std::string& outputFileName, Steps& steps) {
  std::string path = PrintConfPath(job);
  if (steps.test(147, [&] { return std::filesystem::exists(path); }))
    steps.run(148, [&] {
      if (!std::filesystem::remove(path)) throw Error(ErrorKind::FileIo, "Cannot delete " + path);
    });
  if (const auto& error = job.OutputError()) {
    WriteTrace("Text output file failed: " + *error + "; printconf.txt is not written.");
    return kExitOutputFailed;
  }
  // The line goes to a file of its own and takes the name only once it is whole: a caller never
  // reads an empty or cut claim, and a claim that cannot be made fails the job.
  const std::string line = PrintConfLine(job, outputFileName);
  if (!steps.run(150, [&] { WriteWholeFile(path, line, "printconf.txt"); })) {
    WriteTrace("printconf.txt is not written; the job's output is not reported complete.");
    return kExitOutputFailed;
  }
  return 0;
}

}  // namespace qz::app
