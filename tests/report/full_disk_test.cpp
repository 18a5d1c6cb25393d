// Exports onto a full file system: written whole or not at all. A failure is an error that names
// the file and the reason, and leaves what was under the export's name (an older export stays
// whole) and no temporary file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/error.h"
#include "report/report.h"
#include "sample.h"
#include "support/fixture.h"
#include "support/full_disk.h"
#include "support/skip.h"
#include "tools.h"

namespace qz::report {
namespace full_disk_test {

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

struct FullDiskCase {
  ExportFormat format;
  const char* name;
  size_t room;  // bytes the folder holds
};

// Exports onto a folder of `room` bytes that already holds an older file of the same name.
void ExportOntoAFullDisk(Report& report, const FullDiskCase& c, test::FullDisk::Kind kind,
                         const test::TempHome& home) {
  // The same export where there is room is larger than the room, so the case means something.
  const std::string roomy = home.file(c.name);
  report.exportTo(c.format, roomy);
  ASSERT_GT(std::filesystem::file_size(roomy), c.room);

  test::FullDisk disk(home.file("small-" + std::to_string(c.room) + "-" + c.name), c.room, kind);
  const std::string path = disk.file(c.name);
  test::WriteFile(path, "an older export of the same name");
  try {
    report.exportTo(c.format, path);
    ADD_FAILURE() << "the export reported success";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::FileIo);
    EXPECT_NE(std::string(e.what()).find("\"" + path + "\""), std::string::npos) << e.what();
    if (c.format != ExportFormat::Excel) {  // the workbook library gives reasons of its own
      EXPECT_NE(std::string(e.what()).find(disk.reason()), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(FilesIn(disk.folder()), std::vector<std::string>{c.name});
  EXPECT_EQ(test::ReadFile(path), "an older export of the same name");
}

TEST(FullDisk, AnExportThatDoesNotFitFailsAndLeavesTheOlderFile) {
  test::TempHome home;
  auto report = test::BoundSample(3000);
  const FullDiskCase cases[] = {
      {ExportFormat::Pdf, "SALE_A1.pdf", 8 * 1024},   {ExportFormat::Pdf, "SALE_A1.pdf", 16 * 1024},
      {ExportFormat::Excel, "SALE-A1.xls", 8 * 1024}, {ExportFormat::Word, "SALE-A1.doc", 16 * 1024},
      {ExportFormat::Text, "SALE-A1.txt", 8 * 1024},
  };
  // A file-size limit also cuts the temporary files of the workbook library, which does not
  // notice it: the workbook is checked member by member.
  for (auto kind : {test::FullDisk::Kind::Tmpfs, test::FullDisk::Kind::SizeLimit}) {
    for (const FullDiskCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.room) + " bytes" +
                   (kind == test::FullDisk::Kind::SizeLimit ? ", file-size limit" : ""));
      ExportOntoAFullDisk(*report, c, kind, home);
    }
  }
}

TEST(FullDisk, AnExportThatFitsIsWholeAndReplacesTheOlderFile) {
  if (!Have("qpdf")) QZ_SKIP_UNLESS_CI("qpdf (Debian qpdf) is needed");
  test::TempHome home;
  auto report = test::BoundSample(100);
  test::FullDisk disk(home.file("small"), 1024 * 1024);
  const std::string path = disk.file("SALE_A1.pdf");
  test::WriteFile(path, "an older export of the same name");
  report->exportTo(ExportFormat::Pdf, path);
  int status = 0;
  std::string check = Shell("qpdf --check '" + path + "'", &status);
  EXPECT_EQ(status, 0) << check;
  EXPECT_EQ(FilesIn(disk.folder()), std::vector<std::string>{"SALE_A1.pdf"});
}

}  // namespace full_disk_test
}  // namespace qz::report
