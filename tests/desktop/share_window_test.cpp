// The WhatsApp share from the preview window with fake xdg-open and xdotool programs first on
// PATH: the address opened, the file on the clipboard, the paste only into the WhatsApp window.
#include <filesystem>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include <gtest/gtest.h>

#include "desktop/preview_window.h"
#include "desktop/share.h"
#include "desktop_fixture.h"
#include "report/report.h"
#include "support/fixture.h"

namespace qz::desktop {
namespace share_window_test {

namespace fs = std::filesystem;

const std::string kMessage = "text=Please%20find%20the%20attached%20report%20PDF.";

class ShareWindowTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so home exists before desktop and pdf read
  // home.path().
  test::TempHome home;
  test::EnvVar attended{"QUZPRTWN_UNATTENDED", std::string("0")};
  test::EnvVar now{"QUZPRTWN_NOW", std::string("2024-03-05 14:07:09")};
  std::unique_ptr<test::ScriptedDesktop> desktop =
      std::make_unique<test::ScriptedDesktop>(RunSettings{"x", "", home.path(), ""});
  // This is the name BuildSharePdfPath gives for the pinned clock, assuming no earlier file with
  // that stamp exists.
  std::string pdf = home.path() + "/OPERATION/MAILDOC/PreviewShare_20240305_140709.pdf";

  // Each test reuses the desktop's preview form. It loads the report, views it and fills the
  // mobile box, so ShareClick sees the same state a user would.
  PreviewWindow& Window(ReportPtr report, const std::string& mobile) {
    auto& form = dynamic_cast<PreviewWindow&>(desktop->PreviewForm());
    form.SetReportSource(std::move(report));
    form.ViewReport();
    form.mobileBox()->setText(QString::fromStdString(mobile));
    return form;
  }
  // Returns the first URL on the clipboard, or "" when there is no data or no URL, so tests can
  // check for absence as well as the value.
  static std::string ClipboardUri() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasUrls()) return "";
    return data->urls().value(0).toString().toStdString();
  }
};

TEST_F(ShareWindowTest, TenDigitNumberOpensTheChatAndPastesIntoWhatsApp) {
  test::FakePrograms fake(home.file("bin"));
  // FAKE_WINDOW makes the fake xdotool search report window 4711, and that id must then appear in
  // the windowactivate call.
  test::EnvVar window("FAKE_WINDOW", std::string("4711"));
  PreviewWindow& form = Window(test::SampleReport(3), "9876543210");
  form.ShareClick();
  // The streamed message is evaluated only when the check fails, which means boxes is non-empty,
  // so boxes[0] is safe there and shows the unexpected text.
  EXPECT_TRUE(desktop->boxes.empty()) << desktop->boxes[0].text;
  EXPECT_TRUE(fs::exists(pdf));
  EXPECT_EQ(fake.log("xdg-open"), "whatsapp://send?phone=919876543210&" + kMessage + "\n");
  EXPECT_EQ(ClipboardUri(), QUrl::fromLocalFile(QString::fromStdString(pdf)).toString().toStdString());
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // Besides the URI list, the clipboard carries the GNOME copied-files format: "copy", a newline,
  // then the encoded file URL.
  EXPECT_EQ(data->data("x-special/gnome-copied-files").toStdString(),
            "copy\n" + QUrl::fromLocalFile(QString::fromStdString(pdf)).toEncoded().toStdString());
  // Three calls run in order: a search anchored to a title of exactly WhatsApp, activation of the
  // found id with --sync, then the paste keystroke.
  EXPECT_EQ(fake.log("xdotool"),
            "search --limit 1 --name ^WhatsApp$\nwindowactivate --sync 4711\n"
            "key --clearmodifiers ctrl+v\n");
  // The scripted desktop records pauses in milliseconds, in call order.
  EXPECT_EQ(desktop->sleeps, (std::vector<int>{3000, 700}));
  // After the share, the window is no longer top-most and the button is back to its label and
  // enabled.
  EXPECT_FALSE(form.topMost());
  EXPECT_EQ(form.shareButton()->text().toStdString(), "WhatsApp");
  EXPECT_TRUE(form.shareButton()->isEnabled());
  form.Unload();
}

TEST_F(ShareWindowTest, NoKeystrokeWhenTheWhatsAppWindowIsNotFound) {
  test::FakePrograms fake(home.file("bin"));
  PreviewWindow& form = Window(test::SampleReport(3), "9876543210");
  form.ShareClick();
  // Without FAKE_WINDOW the search finds nothing, so only the search line is logged and neither
  // activation nor keystroke follows.
  EXPECT_EQ(fake.log("xdotool"), "search --limit 1 --name ^WhatsApp$\n");
  EXPECT_FALSE(ClipboardUri().empty());  // the file stays on the clipboard
  EXPECT_NE(test::TraceText().find("WhatsApp window not found"), std::string::npos);
  form.Unload();
}

TEST_F(ShareWindowTest, EmptyBoxSharesWithoutAPhoneAndFallsBackToTheWeb) {
  test::FakePrograms fake(home.file("bin"));
  test::EnvVar refuse("FAKE_WHATSAPP_EXIT", std::string("4"));
  PreviewWindow& form = Window(test::SampleReport(3), "");
  form.ShareClick();
  EXPECT_EQ(fake.log("xdg-open"), "whatsapp://send?" + kMessage + "\nhttps://api.whatsapp.com/send?" +
                                      kMessage + "\n");
  EXPECT_TRUE(fs::exists(pdf));
  form.Unload();
}

TEST_F(ShareWindowTest, NineDigitsGiveTheWarningAndNoPdf) {
  test::FakePrograms fake(home.file("bin"));
  PreviewWindow& form = Window(test::SampleReport(3), "987654321");
  form.ShareClick();
  ASSERT_EQ(desktop->boxes.size(), 1u);
  EXPECT_EQ(desktop->boxes[0].text, "Enter valid 10 digit WhatsApp number.");
  EXPECT_EQ(desktop->boxes[0].title, "WhatsApp Share");
  EXPECT_EQ(desktop->boxes[0].icon, Icon::Exclamation);
  // The number is checked before any PDF work, so even the OPERATION folder is never created.
  EXPECT_FALSE(fs::exists(home.path() + "/OPERATION"));
  EXPECT_EQ(fake.log("xdg-open"), "");
  EXPECT_TRUE(form.shareButton()->isEnabled());
  form.Unload();
}

TEST_F(ShareWindowTest, NoReportInTheViewerMeansExportFailed) {
  test::FakePrograms fake(home.file("bin"));
  // Clearing first ensures a URI left by an earlier test cannot hide a clipboard write here.
  QGuiApplication::clipboard()->clear();
  PreviewWindow& form = Window(nullptr, "9876543210");
  form.ShareClick();
  ASSERT_EQ(desktop->boxes.size(), 1u);
  EXPECT_EQ(desktop->boxes[0].text, "PDF export failed for WhatsApp sharing.");
  EXPECT_EQ(ClipboardUri(), "");
  EXPECT_EQ(fake.log("xdg-open"), "");
  EXPECT_EQ(form.shareButton()->text().toStdString(), "WhatsApp");
  form.Unload();
}

TEST_F(ShareWindowTest, WithoutXdgOpenOrXdotoolNothingIsOpenedOrTyped) {
  // The two false arguments leave out xdg-open and xdotool. The PDF and the clipboard are still
  // produced, and the missing programs show up only in the trace.
  test::FakePrograms fake(home.file("bin"), false, false);
  PreviewWindow& form = Window(test::SampleReport(3), "9876543210");
  form.ShareClick();
  EXPECT_TRUE(desktop->boxes.empty());
  EXPECT_TRUE(fs::exists(pdf));
  EXPECT_FALSE(ClipboardUri().empty());
  std::string trace = test::TraceText();
  EXPECT_NE(trace.find("xdg-open not found"), std::string::npos);
  EXPECT_NE(trace.find("Window activation not available"), std::string::npos);
  form.Unload();
}

TEST_F(ShareWindowTest, OpenFileOnlyForAnExistingFile) {
  test::FakePrograms fake(home.file("bin"));
  EXPECT_FALSE(desktop->OpenFile(home.file("missing.pdf")));
  EXPECT_FALSE(desktop->OpenAddress("file:///etc/passwd"));
  EXPECT_FALSE(desktop->OpenAddress("--help"));
  EXPECT_EQ(fake.log("xdg-open"), "");
}

}  // namespace share_window_test
}  // namespace qz::desktop
