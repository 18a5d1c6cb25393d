#include "desktop/preview_window.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include "base/error.h"
#include "base/paths.h"
#include "base/text.h"
#include "base/trace.h"
#include "desktop/designer.h"
#include "desktop/pages.h"
#include "desktop/viewer.h"
#include "report/report.h"

namespace qz::desktop {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kStrip = 420;  // the strip of buttons above the viewer, twips
constexpr const char* kDesignerTitle = "Report Designer";

int Px(long twips) { return static_cast<int>(twips / kTwipsPerPixel); }
QRect Twips(long left, long top, long width, long height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}
QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Runs one numbered step of a handler whose failing steps are traced and skipped.
void Step(std::string_view proc, int number, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    Trace(errorTraceText(proc, e, number));
  }
}

QPushButton* Button(const QString& caption, QWidget* parent, double points) {
  auto* b = new QPushButton(caption, parent);
  // No button of the window is the default one: Enter in the mobile box or in the designer's
  // fields must not press Reject and close the preview.
  b->setAutoDefault(false);
  QFont f("Tahoma");
  f.setPointSizeF(points);
  f.setBold(true);
  b->setFont(f);
  return b;
}

QFrame* Frame(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::NoFrame);
  f->setAutoFillBackground(true);
  return f;
}

// The preview windows not yet unloaded.
std::vector<PreviewWindow*> OpenPreviews() {
  std::vector<PreviewWindow*> open;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<PreviewWindow*>(w); p && !p->unloaded()) open.push_back(p);
  return open;
}

// A preview window whose native window another program destroyed (`xdotool windowclose`, a
// window manager that gives up on it) would otherwise stay "open" with nothing on screen, and a
// modal show would never return. The X server says so to the window itself (DestroyNotify); the
// window then closes as its close box closes it, after the current event.
class LostWindowFilter : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    for (PreviewWindow* p : OpenPreviews())
      if (p->internalWinId() == destroyed->window)
        QMetaObject::invokeMethod(
            p, [p] { p->WindowLost("its window was destroyed by another program"); },
            Qt::QueuedConnection);
    return false;
  }
};

// Qt ends the process itself when the connection to the X server breaks (its message, then
// exit(1)); the message is the last moment to close the open previews as the close box would, so
// that the end is traced and unsaved designer edits are answered as on an unattended run.
QtMessageHandler previousMessageHandler = nullptr;

void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith("The X11 connection broke"))
    for (PreviewWindow* p : OpenPreviews()) p->WindowLost("the display connection was lost");
  if (previousMessageHandler) previousMessageHandler(type, context, text);
}

// How a dialog of a window that is gone is answered, as a person who can no longer see the
// window would: an unsaved-edits question Discard (nothing is left to save them into), any other
// message box by its Escape button (Cancel, No, or OK where that is all it offers), every other
// dialog (print, export, input) Cancel. The answer's name, for the trace.
struct GoneWindowAnswer {
  QMessageBox::StandardButton button;
  const char* name;
};
constexpr GoneWindowAnswer kGoneWindowAnswers[] = {
    {QMessageBox::Discard, "Discard"}, {QMessageBox::Cancel, "Cancel"},
    {QMessageBox::No, "No"},           {QMessageBox::Ok, "OK"},
};

std::string AnswerGoneWindowsDialog(QDialog& dialog) {
  if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
    for (const GoneWindowAnswer& a : kGoneWindowAnswers) {
      if (QAbstractButton* b = box->button(a.button)) {
        b->click();
        return a.name;
      }
    }
  }
  dialog.reject();
  return "Cancel";
}

void WatchForLostWindows() {
  static bool installed = false;
  if (installed || !QCoreApplication::instance()) return;
  installed = true;
  static LostWindowFilter filter;
  QCoreApplication::instance()->installNativeEventFilter(&filter);
  previousMessageHandler = qInstallMessageHandler(MessageHandler);
}

}  // namespace

MobileBox::MobileBox(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] { textChangedHandler(); });
}

void MobileBox::keyPressEvent(QKeyEvent* event) {
  QString t = event->text();
  if (t.size() == 1 && t[0].unicode() >= 32 && !MobileKeyPasses(t[0].unicode())) return;
  QLineEdit::keyPressEvent(event);
}

void MobileBox::textChangedHandler() {
  if (busy_) return;
  std::string now = text().toStdString();
  std::string digits = MobileDigits(now);
  if (digits == now) return;
  busy_ = true;
  setText(QString::fromStdString(digits));
  setCursorPosition(static_cast<int>(digits.size()));
  busy_ = false;
}

PreviewWindow::PreviewWindow(Desktop& desktop) : desktop_(desktop) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle("Print (Preview)");
  resize(Px(18285), Px(9540));

  viewer_ = new ReportViewer(desktop_, this);
  frame3_ = Frame(this);
  command3_ = Button("&Reject", frame3_, 9.75);
  frame1_ = Frame(this);
  command1_ = Button("&DESIGNER", frame1_, 9.75);
  command2_ = Button("&Save", frame1_, 9.75);
  command5_ = Button("Save &As", frame1_, 9.75);
  frame2_ = Frame(this);
  command4_ = Button("&Preview", frame2_, 9.75);
  designer_ = new ReportDesigner(frame2_);
  frame2_->hide();
  share_ = Button("WhatsApp", this, 8.25);
  label_ = new QLabel("No.", this);
  QFont small("Tahoma");
  small.setPointSizeF(7);
  label_->setFont(small);
  mobile_ = new MobileBox(this);
  releaseTopMost_ = new QTimer(this);
  releaseTopMost_->setInterval(5000);

  frame3_->setGeometry(Twips(5520, 7800, 1215, 555));
  command3_->setGeometry(Twips(0, 120, 1155, 375));
  frame1_->setGeometry(Twips(8640, 7800, 3795, 615));
  command1_->setGeometry(Twips(120, 180, 1155, 375));
  command2_->setGeometry(Twips(1320, 180, 1155, 375));
  command5_->setGeometry(Twips(2520, 180, 1155, 375));
  frame2_->setGeometry(Twips(-240, 7800, 12060, 675));
  command4_->setGeometry(Twips(7080, 120, 1155, 375));
  designer_->setGeometry(Twips(60, 120, 3555, 3675));
  share_->setGeometry(Twips(120, 30, 1455, 315));
  label_->setGeometry(Twips(1620, 75, 255, 195));
  mobile_->setGeometry(Twips(1920, 30, 1695, 285));
  viewer_->setGeometry(Twips(0, 360, 11805, 7425));

  connect(command1_, &QPushButton::clicked, this, [this] { DesignerClick(); });
  connect(command2_, &QPushButton::clicked, this, [this] { SaveClick(); });
  connect(command5_, &QPushButton::clicked, this, [this] { SaveAsClick(); });
  connect(command3_, &QPushButton::clicked, this, [this] { RejectClick(); });
  connect(command4_, &QPushButton::clicked, this, [this] { PreviewClick(); });
  connect(share_, &QPushButton::clicked, this, [this] { ShareClick(); });
  connect(viewer_, &ReportViewer::printButtonClicked, this,
          [this](bool& printByViewer) { PrintButtonClicked(printByViewer); });
  connect(releaseTopMost_, &QTimer::timeout, this, [this] {
    releaseTopMost_->stop();  // fires once
    SetTopMost(false);
  });

  WatchForLostWindows();

  // Load
  const RunSettings& s = desktop_.settings();
  Step("Form_Load", 1, [this] { MakeTopMostWorkArea(); });
  Step("Form_Load", 2, [&] { frame1_->setVisible(UCase(s.userName) == "PROGRAMMER"); });
  Step("Form_Load", 3, [this] {
    share_->raise();
    label_->raise();
  });
  Step("Form_Load", 4, [&] {
    if (IsValidMobile(s.whatsAppMobile)) mobile_->setText(Q(s.whatsAppMobile));
  });
  Step("Form_Load", 5, [this] { mobile_->raise(); });
  LayOut();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::SetCaption(std::string_view caption) { setWindowTitle(Q(caption)); }
std::string PreviewWindow::Caption() const { return windowTitle().toStdString(); }
void PreviewWindow::SetReportSource(ReportPtr report) { viewer_->setReportSource(std::move(report)); }
ReportPtr PreviewWindow::ReportSource() const { return viewer_->reportSource(); }
void PreviewWindow::ViewReport() { viewer_->viewReport(); }
void PreviewWindow::SetZoom(int level) { viewer_->setZoom(level); }
int PreviewWindow::Zoom() const { return viewer_->zoom(); }
void PreviewWindow::RefreshReport(bool refreshData) { viewer_->refresh(refreshData); }
int PreviewWindow::PageCount() const { return viewer_->pageCount(); }
int PreviewWindow::CurrentPage() const { return viewer_->currentPage(); }
void PreviewWindow::ShowPage(int page) { viewer_->showPage(page); }
void PreviewWindow::SetDesignerReport(ReportPtr report) { designer_->setReport(std::move(report)); }
void PreviewWindow::SetExportPath(std::string path) { viewer_->setExportPath(std::move(path)); }

void PreviewWindow::ShowModal() {
  if (unloaded_) return;
  setModal(true);
  exec();
  FinishUnload();
}

void PreviewWindow::Show() {
  if (unloaded_) return;
  show();
  raise();
  activateWindow();
}

void PreviewWindow::Unload() {
  if (unloaded_) return;
  CloseWindow();
}

void PreviewWindow::reject() {
  if (MayClose()) CloseWindow();
}

void PreviewWindow::CloseWindow() {
  if (isVisible()) QDialog::reject();
  FinishUnload();
}

void PreviewWindow::WindowLost(std::string_view how) {
  if (unloaded_ || lost_) return;  // closing it may bring more news of the same loss
  lost_ = true;
  Trace("Preview \"" + Caption() + "\": " + std::string(how) + "; the preview is closed");
  AnswerOpenDialogs();
  MayClose(false);
  frame2_->hide();
  CloseWindow();
}

void PreviewWindow::AnswerOpenDialogs() {
  // The dialogs on screen that belong to this window, the innermost (most owners) first, so that
  // a dialog's own question is answered before the dialog itself.
  std::vector<std::pair<int, QDialog*>> open;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(w);
    if (!dialog || dialog == this || !dialog->isVisible()) continue;
    int owners = 0;
    QWidget* owner = dialog->parentWidget();
    for (; owner && owner != this; owner = owner->parentWidget()) ++owners;
    if (owner == this) open.emplace_back(owners, dialog);
  }
  std::stable_sort(open.begin(), open.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [owners, dialog] : open) {
    const std::string title = dialog->windowTitle().toStdString();
    Trace("Preview \"" + Caption() + "\": its open dialog \"" + title + "\" is answered " +
          AnswerGoneWindowsDialog(*dialog));
  }
}

bool PreviewWindow::MayClose(bool windowShown) {
  if (!designer_->hasUnsavedEdits()) return true;
  constexpr std::string_view question = "Save report changes before closing?";
  // With the window gone there is nobody to ask: answered as on an unattended run.
  const Answer answer =
      windowShown ? desktop_.MsgBox(question, Buttons::SaveDiscardCancel, Icon::Question,
                                    kDesignerTitle)
                  : UnattendedAnswer(question, Buttons::SaveDiscardCancel, kDesignerTitle);
  switch (answer) {
    case Answer::Save:
      // A save that failed has said so; the edits stay, and so does the window.
      return SaveDesignerTo(TempReportPath(desktop_.settings()));
    case Answer::Discard:
      return true;
    default:
      return false;
  }
}

void PreviewWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void PreviewWindow::FinishUnload() {
  if (unloaded_) return;
  unloaded_ = true;
  releaseTopMost_->stop();
  desktop_.PreviewUnloaded();
}

bool PreviewWindow::designerButtonsVisible() const { return !frame1_->isHidden(); }
bool PreviewWindow::designerVisible() const { return !frame2_->isHidden(); }
bool PreviewWindow::topMostTimerActive() const { return releaseTopMost_->isActive(); }

bool PreviewWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && !activated_) FirstActivation();
  return QDialog::event(e);
}

void PreviewWindow::FirstActivation() {
  activated_ = true;
  MakeTopMostWorkArea();
  SetTopMost(true);
  releaseTopMost_->start();
}

void PreviewWindow::SetTopMost(bool on) {
  topMost_ = on;
  if (QWindow* w = windowHandle())
    w->setFlag(Qt::WindowStaysOnTopHint, on);
  else
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
}

void PreviewWindow::MakeTopMostWorkArea() {
  try {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    if (screen) {
      // The frame, title bar included, fills the work area: the inner size is the area less the
      // frame's margins. The window manager frames the window only once it is shown (no margins
      // before), so the first activation places it again.
      const QRect area = screen->availableGeometry();
      const QSize margins = frameGeometry().size() - geometry().size();
      setFixedSize(area.size() - margins);
      move(area.topLeft());  // a window's position is its frame's
    }
    SetTopMost(true);
  } catch (const std::exception&) {
    setWindowState(Qt::WindowNoState);
  }
}

void PreviewWindow::ReleaseTopMost() {
  SetTopMost(false);
  showMinimized();
}

void PreviewWindow::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  LayOut();
}

void PreviewWindow::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange) LayOut();
}

void PreviewWindow::LayOut() {
  if (isMinimized()) return;
  long W = static_cast<long>(width()) * kTwipsPerPixel;
  long H = static_cast<long>(height()) * kTwipsPerPixel;
  long frame1W = 3795, frame3W = 1215;
  if (W > 0) {
    int height = kStrip < H ? Px(H - kStrip) : viewer_->height();
    viewer_->setGeometry(0, Px(kStrip), Px(W), height);
  }
  frame1_->setGeometry(Twips(W - frame1W - frame3W - 180, 0, frame1W, kStrip));
  command1_->move(Px(120), Px(15));
  command2_->move(Px(1320), Px(15));
  command5_->move(Px(2520), Px(15));
  frame1_->raise();
  frame3_->setGeometry(Twips(W - frame3W - 60, 0, frame3W, kStrip));
  command3_->move(0, Px(15));
  frame3_->raise();
  share_->move(Px(120), Px(30));
  share_->raise();
  label_->move(Px(1620), Px(75));
  label_->raise();
  mobile_->setGeometry(Twips(1920, 30, 1695, 285));
  mobile_->raise();
  frame2_->setGeometry(Twips(0, 0, W, H));
  command4_->move(Px((W - 1155) / 2), Px(15));
  if (!frame2_->isHidden()) {
    designer_->setGeometry(Twips(0, kStrip, W, H - kStrip));
    for (QWidget* w : std::initializer_list<QWidget*>{frame2_, command4_, frame1_, frame3_, share_,
                                                      label_, mobile_})
      w->raise();
  }
}

void PreviewWindow::DesignerClick() {
  try {
    frame2_->show();
    LayOut();
    designer_->reload();
  } catch (const std::exception& e) {
    desktop_.MsgBox("Unable to open report designer: " + std::string(e.what()), Buttons::Ok,
                    Icon::Exclamation, kDesignerTitle);
  }
  unsetCursor();
}

bool PreviewWindow::SaveDesignerTo(const std::string& path) {
  try {
    designer_->save(path);
  } catch (const std::exception& e) {
    // A failed save is said so, never confirmed.
    desktop_.MsgBox("Unable to save report: " + std::string(e.what()), Buttons::Ok,
                    Icon::Exclamation, kDesignerTitle);
    return false;
  }
  desktop_.RecordDesignerSave(path);
  return true;
}

void PreviewWindow::SaveClick() {
  if (desktop_.MsgBox("Save report changes?", Buttons::YesNo, Icon::Question, kDesignerTitle) !=
      Answer::Yes)
    return;
  if (SaveDesignerTo(TempReportPath(desktop_.settings())))
    desktop_.MsgBox("Report changes saved.", Buttons::Ok, Icon::Information, kDesignerTitle);
}

void PreviewWindow::SaveAsClick() {
  SaveDialog d;
  d.title = "Save Report As";
  d.filter = "Report layouts (*.rpt)|*.rpt|All Files (*.*)|*.*";
  d.defaultExtension = "rpt";
  d.fileName = JoinPath(desktop_.settings().reportFolder, "ReportCopy.rpt");
  // The replace question names the file written, which may have ".rpt" added: asked below.
  d.overwritePrompt = false;
  d.pathMustExist = true;
  std::optional<SavedFile> chosen = desktop_.SaveFileDialog(d);
  if (!chosen) return;  // cancelled: nothing shown, nothing saved
  std::string name = Trim(chosen->path);
  if (name.empty()) return;
  if (LCase(Right(name, 4)) != ".rpt") name += ".rpt";
  if (!MayReplace(desktop_, name, kDesignerTitle)) return;
  if (SaveDesignerTo(name))
    desktop_.MsgBox("Report saved as:\r\n" + name, Buttons::Ok, Icon::Information, kDesignerTitle);
}

void PreviewWindow::RejectClick() {
  if (!MayClose()) return;
  Step("Command3_Click", 1, [this] { viewer_->refresh(false); });
  frame2_->hide();
  Unload();
}

void PreviewWindow::PreviewClick() {
  Step("Command4_Click", 1, [this] { viewer_->refresh(false); });
  frame2_->hide();
}

void PreviewWindow::PrintButtonClicked(bool& printByViewer) {
  constexpr std::string_view proc = "Vy_CViewer_PrintButtonClicked";
  printByViewer = false;
  ReportPtr report = desktop_.CurrentReport();
  auto need = [&report]() -> report::Report& {
    if (!report) throw Error(ErrorKind::ReportEngine, "No report to print");
    return *report;
  };
  int orientation = 0, paper = 0;
  Step(proc, 2, [&] {
    orientation = need().orientation();
    paper = need().paperSize();
  });
  Step(proc, 3, [&] {
    std::string wanted = Trim(desktop_.settings().printerName);
    for (const report::PrinterEntry& p : report::SystemPrinters()) {
      if (Trim(p.deviceName) != wanted) continue;
      need().selectPrinter(p.driverName, p.deviceName, p.portName);
      if (Trim(need().printerName()) == wanted) break;
    }
  });
  Step(proc, 4, [&] {
    need().setOrientation(orientation);
    need().setPaperSize(paper);
  });
  // A print the print system refuses, or that fails, is told (and traced) there.
  Step(proc, 5, [&] { PrintWithDialog(desktop_, need(), proc); });
}

bool PreviewWindow::ExportPreviewToPdf(const std::string& path) {
  ReportPtr report = viewer_->reportSource();
  if (!report) return false;
  try {
    return ExportReportPdf(report, path);
  } catch (const std::exception& e) {
    Trace("ExportPreviewToPdf: " + std::string(e.what()));
    return false;
  }
}

void PreviewWindow::ShareClick() {
  ShareWindow window;
  window.exportPdf = [this](const std::string& path) { return ExportPreviewToPdf(path); };
  window.releaseTopMost = [this] { ReleaseTopMost(); };
  window.setPreparing = [this](bool preparing) {
    if (preparing) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      share_->setEnabled(false);
      share_->setText("Preparing...");
    } else {
      share_->setText("WhatsApp");
      share_->setEnabled(true);
      QApplication::restoreOverrideCursor();
    }
  };
  ShareOnWhatsApp(desktop_, mobile_->text().toStdString(), window);
}

}  // namespace qz::desktop
