// Text printers that are not built yet: each traces that it is not built, with its arguments,
// and returns the output file it would write (the text folder followed directly by the name). A
// printer leaves this file when it is built.
#include "app/routines.h"

namespace qz::app {

std::string PrintOrderDocumentText(Job& job, const std::string& numbers,
                                   const std::string& recordName, int16_t copies,
                                   const std::string& headerTable, const std::string& detailTable,
                                   const std::string& outputFileName) {
  TraceNotBuilt("PrintOrderDocumentText", {numbers, recordName, std::to_string(copies), headerTable,
                                           detailTable, outputFileName});
  return job.OutputFolder + outputFileName;
}

std::string PrintStockDocumentText(Job& job, const std::string& numbers,
                                   const std::string& recordName, int16_t copies,
                                   const std::string& headerTable, const std::string& detailTable,
                                   const std::string& outputFileName) {
  TraceNotBuilt("PrintStockDocumentText", {numbers, recordName, std::to_string(copies), headerTable,
                                           detailTable, outputFileName});
  return job.OutputFolder + outputFileName;
}

}  // namespace qz::app
