// The preview window on a real X server (Xvfb, 1600x1000) with a window manager (openbox), as a
// person meets it: its frame, title bar included, fills the work area and stays inside it; a
// window destroyed by another program, or a display connection lost, ends the preview as its
// close box does, traced, with unsaved designer edits answered Discard, and the process goes on
// to its end instead of living on with no window. A dialog of the preview open at that moment
// (print, export, the designer's question) goes with it, answered Cancel or Discard: nothing is
// printed, exported or saved, and the job ends.
//
// The window runs in a child process of this test program (a test of its own, run only when the
// parent asks for it: it is named DISABLED_), on the X platform; the parent starts the server and
// the window manager, finds the window with xdotool and acts on it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include "desktop/designer.h"
#include "desktop/preview_window.h"
#include "desktop/viewer.h"
#include "desktop_fixture.h"
#include "support/fixture.h"
#include "support/print_system.h"
#include "support/skip.h"

extern char** environ;

namespace qz::desktop {
namespace x11_preview_test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kChildMark = "QZ_X11_PREVIEW_CHILD";

// Starts `argv` with `env` added to this process's environment, output to `log`.
pid_t Start(std::vector<std::string> argv, const std::vector<std::string>& env,
            const std::string& log) {
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const auto& mine : env)
      replaced = replaced || entry.starts_with(mine.substr(0, mine.find('=') + 1));
    if (!replaced) envStore.push_back(entry);
  }
  envStore.insert(envStore.end(), env.begin(), env.end());
  std::vector<char*> args, envp;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// The exit status of `pid` once it ended within `seconds` (minus the signal that ended it);
// nullopt when it still runs.
std::optional<int> WaitFor(pid_t pid, double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    if (Clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  if (!WaitFor(pid, 5)) {
    kill(pid, SIGKILL);
    WaitFor(pid, 5);
  }
}

// An X server of the test's own (Xvfb on a free display, 1600x1000) with openbox managing it.
class XDisplay {
 public:
  // Empty when the server and the window manager run; else why not.
  std::string start(const std::string& folder) {
    for (const char* program : {"Xvfb", "openbox", "xdotool"})
      if (!ProgramOnPath(program)) return std::string(program) + " is not installed";
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return "no pipe";
    server_ = Start({"Xvfb", "-displayfd", std::to_string(pipeFd[1]), "-screen", "0",
                     "1600x1000x24", "-nolisten", "tcp"},
                    {}, folder + "/xvfb.log");
    close(pipeFd[1]);
    std::string number;
    char ch;
    while (read(pipeFd[0], &ch, 1) == 1 && ch != '\n') number += ch;
    close(pipeFd[0]);
    if (server_ < 0 || number.empty()) return "Xvfb did not start: " + test::ReadFile(folder + "/xvfb.log");
    display_ = ":" + number;
    const std::string ready = folder + "/openbox-ready";
    manager_ = Start({"openbox", "--sm-disable", "--startup", "touch " + ready}, {env()},
                     folder + "/openbox.log");
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!fs::exists(ready)) {
      if (Clock::now() > deadline || WaitFor(manager_, 0))
        return "openbox did not start: " + test::ReadFile(folder + "/openbox.log");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "";
  }
  ~XDisplay() {
    Stop(manager_);
    Stop(server_);
  }
  std::string env() const { return "DISPLAY=" + display_; }
  // xdotool on this display; its output, or nullopt when it failed.
  std::optional<std::string> xdotool(const std::vector<std::string>& args) const {
    test::EnvVar display("DISPLAY", display_);
    std::string out;
    if (RunProgram("xdotool", args, 60000, &out) != 0) return std::nullopt;
    return out;
  }

 private:
  pid_t server_ = -1, manager_ = -1;
  std::string display_;
};

// The child: `test` of this program on the display, with the home of the parent's test and
// `env` added.
pid_t StartChild(const XDisplay& x, const std::string& test, const std::string& log,
                 std::vector<std::string> env = {}) {
  env.insert(env.end(), {x.env(), "QT_QPA_PLATFORM=xcb", "QUZPRTWN_UNATTENDED=0",
                         std::string(kChildMark) + "=1"});
  return Start({fs::read_symlink("/proc/self/exe").string(),
                "--gtest_filter=X11PreviewChild.DISABLED_" + test,
                "--gtest_also_run_disabled_tests"},
               env, log);
}

class X11PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = x.start(home.path());
    if (!why.empty()) QZ_SKIP_UNLESS_CI("Test on an X server skipped: " + why);
  }
  // The id of the preview window of `child` once it is on screen.
  std::string WindowId(pid_t child) { return WindowOnScreen("Print Preview", child); }
  // The id of the window titled `title` once it is on screen; "" when it is not within a minute
  // or `child` ended first.
  std::string WindowOnScreen(const std::string& title, pid_t child) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
      std::optional<std::string> found =
          x.xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"});
      if (found && !found->empty()) return found->substr(0, found->find('\n'));
      siginfo_t ended{};  // the child ended (left to be reaped by WaitFor)
      if (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 ||
          ended.si_pid == child)
        return "";
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
  }
  std::string Log() const { return test::ReadFile(home.file("child.log")); }

  test::TempHome home;
  XDisplay x;
};

// A preview with a designer edit not saved, shown modally until something closes it; `then`
// runs once the window is up and the edit made.
void PreviewWithUnsavedEdit(Desktop& desktop, const std::function<void(PreviewWindow&)>& then = {}) {
  auto& form = dynamic_cast<PreviewWindow&>(desktop.PreviewForm());
  bool edited = false;
  QTimer::singleShot(0, [&] {
    form.DesignerClick();
    edited = form.designer()->selectObject("Heading");
    form.designer()->moveSelected(1440, 0);
    if (then) then(form);
  });
  PreviewReport(desktop, test::SampleReport(120));
  EXPECT_TRUE(edited);
}

// The export the children propose; it must not be written.
std::string ExportPath() { return std::string(std::getenv("QUZPRTWN_HOME")) + "/Exported.pdf"; }

const char* const kDiscarded =
    "MsgBox \"Report Designer\": Save report changes before closing? [Save/Discard/Cancel] -> "
    "Discard";

TEST(X11PreviewChild, DISABLED_FrameFillsTheWorkArea) {
  ASSERT_TRUE(std::getenv(kChildMark)) << "run by X11PreviewTest only";
  QtDesktop desktop(RunSettings{"x", "", std::getenv("QUZPRTWN_HOME"), ""});
  auto& form = dynamic_cast<PreviewWindow&>(desktop.PreviewForm());
  form.SetCaption("Print Preview");
  form.Show();
  const QRect area = form.screen()->availableGeometry();
  // Framed, activated and placed by the window manager: at most a minute, on a busy machine.
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (Clock::now() < deadline &&
         !(form.isActiveWindow() && form.frameGeometry() != form.geometry() &&
           form.frameGeometry() == area))
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(form.isActiveWindow());
  EXPECT_NE(form.frameGeometry(), form.geometry()) << "no frame: the window manager did not frame it";
  EXPECT_EQ(form.frameGeometry(), area);
  EXPECT_TRUE(area.contains(form.frameGeometry()));
  // Of fixed size, with no minimise or maximise box.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  form.Unload();
}

TEST(X11PreviewChild, DISABLED_PreviewUntilClosed) {
  ASSERT_TRUE(std::getenv(kChildMark)) << "run by X11PreviewTest only";
  test::ScriptedDesktop desktop(RunSettings{"PROGRAMMER", "", std::getenv("QUZPRTWN_HOME"), ""});
  PreviewWithUnsavedEdit(desktop);
  EXPECT_TRUE(desktop.PreviewClosed());
  EXPECT_TRUE(desktop.boxes.empty()) << desktop.boxes.front().text;  // nobody was asked
  EXPECT_FALSE(fs::exists(TempReportPath(desktop.settings())));
}

// The real dialogs of the Qt desktop, opened from the preview as a person opens them: the print
// button's print dialog, the export button's save dialog, Reject's question on the designer's
// unsaved edit. Each waits for an answer until something closes the preview.
TEST(X11PreviewChild, DISABLED_PrintDialogOpen) {
  ASSERT_TRUE(std::getenv(kChildMark)) << "run by X11PreviewTest only";
  QtDesktop desktop(RunSettings{"PROGRAMMER", "", std::getenv("QUZPRTWN_HOME"), ""});
  PreviewWithUnsavedEdit(desktop, [](PreviewWindow& form) { form.viewer()->clickPrint(); });
  EXPECT_TRUE(desktop.PreviewClosed());
  EXPECT_FALSE(fs::exists(TempReportPath(desktop.settings())));
}

TEST(X11PreviewChild, DISABLED_ExportDialogOpen) {
  ASSERT_TRUE(std::getenv(kChildMark)) << "run by X11PreviewTest only";
  QtDesktop desktop(RunSettings{"x", "", std::getenv("QUZPRTWN_HOME"), ""});
  QTimer::singleShot(0, [&] {
    dynamic_cast<PreviewWindow&>(desktop.PreviewForm()).viewer()->exportWithDialog();
  });
  PreviewReport(desktop, test::SampleReport(120), PreviewOptions{.exportPath = ExportPath()});
  EXPECT_TRUE(desktop.PreviewClosed());
  EXPECT_FALSE(fs::exists(ExportPath()));
}

TEST(X11PreviewChild, DISABLED_DesignerQuestionOpen) {
  ASSERT_TRUE(std::getenv(kChildMark)) << "run by X11PreviewTest only";
  QtDesktop desktop(RunSettings{"PROGRAMMER", "", std::getenv("QUZPRTWN_HOME"), ""});
  PreviewWithUnsavedEdit(desktop, [](PreviewWindow& form) { form.RejectClick(); });
  EXPECT_TRUE(desktop.PreviewClosed());
  EXPECT_FALSE(fs::exists(TempReportPath(desktop.settings())));
}

TEST_F(X11PreviewTest, TheFrameFillsTheWorkArea) {
  const pid_t child = StartChild(x, "FrameFillsTheWorkArea", home.file("child.log"));
  ASSERT_GT(child, 0);
  const std::optional<int> status = WaitFor(child, 120);
  if (!status) Stop(child);
  EXPECT_EQ(status, 0) << Log();
}

// `xdotool windowclose` destroys the window: the preview closes as by its close box and the
// process ends normally.
TEST_F(X11PreviewTest, AWindowDestroyedOutsideEndsThePreview) {
  const pid_t child = StartChild(x, "PreviewUntilClosed", home.file("child.log"));
  ASSERT_GT(child, 0);
  const std::string id = WindowId(child);
  if (id.empty()) Stop(child);
  ASSERT_FALSE(id.empty()) << "the preview window did not show: " << Log();
  ASSERT_TRUE(x.xdotool({"windowclose", id}));
  const std::optional<int> status = WaitFor(child, 120);
  if (!status) Stop(child);
  ASSERT_TRUE(status.has_value()) << "the process lives on with no window";
  EXPECT_EQ(status, 0) << Log();
  const std::string trace = test::TraceText();
  EXPECT_NE(trace.find("Preview \"Print Preview\": its window was destroyed by another program; "
                       "the preview is closed"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find(kDiscarded), std::string::npos) << trace;
}

// `xdotool windowkill` cuts the process's connection to the display: the end is traced, the
// unsaved edits answered Discard, and the process ends.
TEST_F(X11PreviewTest, ALostDisplayEndsThePreview) {
  const pid_t child = StartChild(x, "PreviewUntilClosed", home.file("child.log"));
  ASSERT_GT(child, 0);
  const std::string id = WindowId(child);
  if (id.empty()) Stop(child);
  ASSERT_FALSE(id.empty()) << "the preview window did not show: " << Log();
  ASSERT_TRUE(x.xdotool({"windowkill", id}));
  const std::optional<int> status = WaitFor(child, 120);
  if (!status) Stop(child);
  ASSERT_TRUE(status.has_value()) << "the process lives on with no display";
  const std::string trace = test::TraceText();
  EXPECT_NE(trace.find("Preview \"Print Preview\": the display connection was lost; the preview "
                       "is closed"),
            std::string::npos)
      << trace << Log();
  EXPECT_NE(trace.find(kDiscarded), std::string::npos) << trace;
  EXPECT_FALSE(fs::exists(home.file("Vy_TempReport.rpt")));
}

// `xdotool windowclose` while a dialog of the preview waits for an answer: the dialog goes with the
// window, answered as nobody can answer it any more (print and export Cancel, the designer's
// question Discard), traced; nothing is printed, exported or saved, and the job ends normally.
TEST_F(X11PreviewTest, TheOpenDialogsGoWithTheWindow) {
  QZ_PRINT_SYSTEM(cups);
  struct Case {
    const char* child;
    const char* dialog;  // its title
    const char* answer;
    bool edited;  // with a designer edit not saved
  } cases[] = {
      {"PrintDialogOpen", "Print", "Cancel", true},
      {"ExportDialogOpen", "Export Report", "Cancel", false},
      {"DesignerQuestionOpen", "Report Designer", "Discard", true},
  };
  for (const auto& c : cases) {
    const size_t traced = test::TraceText().size();
    const int printed = cups->lastJob();
    const std::string log = home.file(std::string(c.child) + ".log");
    const pid_t child = StartChild(x, c.child, log, {cups->env()});
    ASSERT_GT(child, 0);
    const std::string preview = WindowId(child);
    const std::string dialog = WindowOnScreen(c.dialog, child);
    if (preview.empty() || dialog.empty()) Stop(child);
    ASSERT_FALSE(preview.empty()) << c.child << ": the preview did not show: " << test::ReadFile(log);
    ASSERT_FALSE(dialog.empty()) << c.child << ": the dialog did not show: " << test::ReadFile(log);
    ASSERT_TRUE(x.xdotool({"windowclose", preview}));
    const std::optional<int> status = WaitFor(child, 120);
    if (!status) Stop(child);
    EXPECT_TRUE(status.has_value()) << c.child << ": the job waits on the dialog";
    EXPECT_EQ(status, 0) << test::ReadFile(log);
    const std::string trace = test::TraceText().substr(traced);
    for (const std::string& line :
         {std::string("Preview \"Print Preview\": its window was destroyed by another program; "
                      "the preview is closed"),
          std::string("Preview \"Print Preview\": its open dialog \"") + c.dialog +
              "\" is answered " + c.answer}) {
      EXPECT_NE(trace.find(line), std::string::npos) << c.child << ": " << line << "\n" << trace;
    }
    EXPECT_EQ(trace.find(kDiscarded) != std::string::npos, c.edited) << c.child << "\n" << trace;
    EXPECT_EQ(trace.find("Print job"), std::string::npos) << trace;
    EXPECT_TRUE(cups->jobsAfter(printed).empty()) << c.child;
  }
  EXPECT_FALSE(fs::exists(home.file("Exported.pdf")));
}

}  // namespace x11_preview_test
}  // namespace qz::desktop
