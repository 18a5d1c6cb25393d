// Hostile and runaway layouts: a layout is input. What is malformed is refused, what grows is
// bounded, and what was refused or cut is traced; nothing crashes, hangs or fills the memory.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <filesystem>
#include <string>

#include "base/error.h"
#include "report/document.h"
#include "report/internal.h"
#include "report/report.h"
#include "support/fixture.h"

namespace qz::report {
namespace {

// A one-band layout around `objects`, with `extra` elements before the band.
std::string Layout(const std::string& objects, const std::string& extra = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<report format=\"quzprtwn-layout\" version=\"1\" title=\"Hostile\">\n"
         "  <page paper=\"9\" orientation=\"1\" top=\"720\" bottom=\"720\" left=\"720\" right=\"720\"/>\n" +
         extra + "  <section kind=\"report-header\" height=\"2000\">\n" + objects + "  </section>\n</report>\n";
}

// A picture object naming a FIFO, a device, a folder or a file past the limit is never read:
// the page is painted (and exported) at once, without it.
TEST(HostileLayouts, PicturesThatAreNotSaneFilesAreLeftOut) {
  test::TempHome home;
  ::mkfifo(home.file("fifo.png").c_str(), 0644);
  std::filesystem::create_directory(home.file("folder.png"));
  test::WriteFile(home.file("huge.png"), "");
  std::filesystem::resize_file(home.file("huge.png"), kPictureFileLimit + 1);
  QImage logo(8, 8, QImage::Format_RGB32);
  logo.fill(Qt::black);
  ASSERT_TRUE(logo.save(QString::fromStdString(home.file("logo.png"))));

  struct Case {
    const char* file;
    const char* refusal;  // "" for a picture that is read
  };
  const Case cases[] = {
      {"fifo.png", "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {"folder.png", "not a regular file"},
      {"huge.png", "larger than 33554432 bytes"},
      {"missing.png", "No such file or directory"},
      {"logo.png", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string path = c.file[0] == '/' ? c.file : home.file(c.file);
    std::string bytes;
    EXPECT_EQ(ReadPictureFile(path, bytes), c.refusal);
    EXPECT_EQ(bytes.empty(), *c.refusal != '\0');
    EXPECT_EQ(LoadPicture(path).isNull(), *c.refusal != '\0');

    auto r = Report::fromXml(Layout(std::string("    <picture name=\"P\" left=\"0\" top=\"0\" width=\"1440\" "
                                                "height=\"1440\">") + c.file + "</picture>\n"),
                             home.file("hostile.rpt"));
    QImage page = r->pageImage(0, 36);
    // The picture, where it was read, paints its square black (half an inch in from the corner,
    // an inch wide: 18 to 54 pixels at 36 dpi).
    EXPECT_EQ(page.pixelColor(36, 36) == QColor(Qt::black), *c.refusal == '\0');
    EXPECT_NO_THROW(r->exportTo(ExportFormat::Pdf, home.file("out.pdf")));
  }
}

}  // namespace
}  // namespace qz::report
