// The second half of Main: the mode of the job from the first twelve characters of item 0, the
// "@" fields of the four preview modes, and the one routine each path calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/job.h"
#include "app/steps.h"

namespace qz::app {

// What start-up hands to the dispatch.
struct StartedJob {
  std::string commandLine;  // the whole job text (the file's text in the file form)
  std::vector<std::string> items;
  int16_t forMail = 0;
  std::string pdfFileName;
  std::string pdfFileLocation;
};

// The preview mode word of item 0 ("CUST_PREVIEW", ...), or "" for Windows printing: the first
// twelve characters equal to the word, exactly and in the same case.
std::string_view PreviewModeOf(std::string_view item0);

// The text printer kinds of "DOSP_PREVIEW" field 1 (exact, case-sensitive): the printer's name,
// or nullptr when the kind prints nothing.
const char* TextPrinterNameOf(std::string_view kind);

// Runs the dispatch; returns the exit status of the job.
int DispatchMode(Job& job, StartedJob& started, Steps& steps);

}  // namespace qz::app
