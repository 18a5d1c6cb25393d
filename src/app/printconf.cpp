#include "app/printconf.h"

#include <cstdio>
#include <filesystem>

#include "app/routines.h"
#include "base/encoding.h"
#include "base/error.h"
#include "base/paths.h"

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
  if (const auto& error = job.TextOutputError()) {
    WriteTrace("Text output file failed: " + *error + "; printconf.txt is not written.");
    return kExitTextOutputFailed;
  }
  std::FILE* f = nullptr;
  steps.run(150, [&] {
    f = std::fopen(path.c_str(), "wb");
    if (!f) throw Error(ErrorKind::FileIo, "Cannot create " + path);
  });
  if (!f) return 0;
  std::string line = PrintConfLine(job, outputFileName);
  bool written = false;
  steps.run(151, [&] {
    written = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    if (!written) throw Error(ErrorKind::FileIo, "Cannot write " + path);
  });
  steps.run(152, [&] {
    if (std::fclose(f) != 0) throw Error(ErrorKind::FileIo, "Cannot close " + path);
  });
  return 0;
}

}  // namespace qz::app
