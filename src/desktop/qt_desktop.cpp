#include "desktop/qt_desktop.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPageRanges>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include "base/error.h"
#include "base/paths.h"
#include "base/text.h"
#include "base/trace.h"
#include "desktop/preview_window.h"
#include "report/print_pages.h"
#include "report/report.h"

extern char** environ;

namespace qz::desktop {

void MakeWidgetApplication() {
  static int argc = 1;
  static char name[] = "quzprtwn";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives for the process
}

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The windows need the widgets' application object. A process that made a QGuiApplication first
// (a run without a person, report/desktop_services.h) cannot get one any more: refused, not
// crashed.
void EnsureApplication() {
  if (!QCoreApplication::instance()) MakeWidgetApplication();
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throw Error(ErrorKind::ReportEngine,
                "The desktop cannot show windows: this run was started without them");
}

// The window a dialog belongs to: the modal or active window, else the preview window on
// screen. A dialog without one could open behind the preview while that is on top of all others,
// and wait there unseen.
QWidget* DialogParent() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  if (QWidget* w = QApplication::activeWindow()) return w;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<PreviewWindow*>(w) && w->isVisible() && !w->isMinimized()) return w;
  return nullptr;
}

bool OnX11() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

}  // namespace

bool ProgramOnPath(const std::string& program) {
  return !QStandardPaths::findExecutable(Q(program)).isEmpty();
}

int RunProgram(const std::string& program, const std::vector<std::string>& args, int timeoutMs,
               std::string* standardOutput) {
  QString exe = QStandardPaths::findExecutable(Q(program));
  if (exe.isEmpty()) return -1;
  std::string exePath = exe.toStdString();
  std::vector<std::string> argStore;
  argStore.push_back(program);
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipeFd[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (standardOutput && pipe2(pipeFd, O_CLOEXEC) == 0) {
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = 0;
  int rc = posix_spawn(&pid, exePath.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (pipeFd[1] >= 0) close(pipeFd[1]);
  if (rc != 0) {
    if (pipeFd[0] >= 0) close(pipeFd[0]);
    return -1;
  }
  if (pipeFd[0] >= 0) fcntl(pipeFd[0], F_SETFL, O_NONBLOCK);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  bool done = false;
  while (true) {
    if (pipeFd[0] >= 0) {
      char buf[512];
      ssize_t n;
      while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) standardOutput->append(buf, n);
    }
    pid_t w = waitpid(pid, &status, WNOHANG);
    if (w == pid) {
      done = true;
      break;
    }
    if (w < 0 || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (pipeFd[0] >= 0) {
    char buf[512];
    ssize_t n;
    while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) standardOutput->append(buf, n);
    close(pipeFd[0]);
  }
  if (!done) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string QtNameFilter(std::string_view filter) {
  std::vector<std::string> parts = Split(filter, "|");
  std::vector<std::string> names;
  for (size_t i = 0; i < parts.size(); i += 2) {
    std::string desc = parts[i];
    if (desc.find('(') == std::string::npos && i + 1 < parts.size())
      desc += " (" + Replace(parts[i + 1], ";", " ") + ")";
    names.push_back(desc);
  }
  return Join(names, ";;");
}

QtDesktop::QtDesktop(RunSettings settings) : Desktop(std::move(settings)) { EnsureApplication(); }

Answer QtDesktop::MsgBox(std::string_view text, Buttons buttons, Icon icon,
                         std::string_view title) {
  QMessageBox::Icon qi = QMessageBox::NoIcon;
  switch (icon) {
    case Icon::Information: qi = QMessageBox::Information; break;
    case Icon::Question: qi = QMessageBox::Question; break;
    case Icon::Exclamation: qi = QMessageBox::Warning; break;
    case Icon::Critical: qi = QMessageBox::Critical; break;
    case Icon::None: break;
  }
  QMessageBox::StandardButtons sb = QMessageBox::Ok;
  switch (buttons) {
    case Buttons::Ok: sb = QMessageBox::Ok; break;
    case Buttons::OkCancel: sb = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo: sb = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::YesNoCancel: sb = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case Buttons::SaveDiscardCancel:
      sb = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
      break;
  }
  QMessageBox box(qi, Q(title), Q(text), sb, DialogParent());
  // Enter saves: the answer that loses nothing.
  if (buttons == Buttons::SaveDiscardCancel) box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    default:
      return buttons == Buttons::YesNo              ? Answer::No
             : buttons == Buttons::SaveDiscardCancel ? Answer::Cancel
                                                     : Answer::Ok;
  }
}

std::string QtDesktop::InputBox(std::string_view prompt, std::string_view title,
                                std::string_view defaultText) {
  bool ok = false;
  QString s = QInputDialog::getText(DialogParent(), Q(title), Q(prompt), QLineEdit::Normal,
                                    Q(defaultText), &ok);
  return ok ? s.toStdString() : std::string();
}

namespace {

// The save dialog whose Save asks `refuse` first: a file refused keeps the dialog open with the
// name typed, as the print dialog keeps its PDF file. The file asked about is the one the dialog
// gives back: the name typed made whole in the folder shown, the type's extension added.
class CheckedSaveDialog : public QFileDialog {
 public:
  CheckedSaveDialog(QWidget* parent, const QString& title, std::function<bool(const SavedFile&)> refuse)
      : QFileDialog(parent, title), refuse_(std::move(refuse)) {}

  std::optional<SavedFile> chosen() const {
    const QStringList files = selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    const qsizetype type = nameFilters().indexOf(selectedNameFilter());
    return SavedFile{WholePath(files.front().toStdString(), directory().absolutePath().toStdString()),
                     type > 0 ? static_cast<size_t>(type) : 0};
  }

  void accept() override {
    // A folder typed or chosen is opened by the dialog, not saved to.
    if (std::optional<SavedFile> file = chosen();
        refuse_ && file && !QFileInfo(Q(file->path)).isDir() && refuse_(*file))
      return;
    QFileDialog::accept();
  }

 private:
  std::function<bool(const SavedFile&)> refuse_;
};

}  // namespace

std::optional<SavedFile> QtDesktop::SaveFileDialog(const SaveDialog& d) {
  CheckedSaveDialog dialog(DialogParent(), Q(d.title), d.refuse);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList types = Q(QtNameFilter(d.filter)).split(";;");
  dialog.setNameFilters(types);
  dialog.setDefaultSuffix(Q(d.defaultExtension));
  // A name typed without an extension takes the one of the type chosen ("*.*": the default).
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    static const QRegularExpression pattern(R"(\*\.(\w+))");
    QRegularExpressionMatch m = pattern.match(filter);
    dialog.setDefaultSuffix(m.hasMatch() ? m.captured(1) : Q(d.defaultExtension));
  });
  if (!d.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  QFileInfo proposed(Q(d.fileName));
  if (!d.fileName.empty()) {
    dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

namespace {

struct PaperCode {
  int code;
  QPageSize::PageSizeId id;
};
constexpr PaperCode kPapers[] = {
    {1, QPageSize::Letter}, {5, QPageSize::Legal}, {8, QPageSize::A3},
    {9, QPageSize::A4},     {11, QPageSize::A5},
};

}  // namespace

bool QtDesktop::PrinterSetup(PrinterChoice& c) {
  QPrinter printer;
  if (!c.printerName.empty()) printer.setPrinterName(Q(c.printerName));
  printer.setPageOrientation(c.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  for (const auto& p : kPapers)
    if (p.code == c.paperSize) printer.setPageSize(QPageSize(p.id));
  printer.setCopyCount(c.copies);
  QPrintDialog dialog(&printer, DialogParent());
  if (dialog.exec() != QDialog::Accepted) return false;
  c.printerName = printer.printerName().toStdString();
  c.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  for (const auto& p : kPapers)
    if (printer.pageLayout().pageSize().id() == p.id) c.paperSize = p.code;
  c.copies = printer.copyCount();
  return true;
}

namespace {

// The pages of `ranges` that the report has, ascending.
std::vector<int> PagesIn(const QPageRanges& ranges, int pageCount) {
  std::vector<int> pages;
  for (const QPageRanges::Range& r : ranges.toRangeList())
    for (int p = std::max(1, r.from); p <= std::min(r.to, pageCount); ++p) pages.push_back(p);
  return pages;
}

// The entries of the dialog's "Page Set" list, in the order Qt gives them.
constexpr report::PageSet kPageSets[] = {report::PageSet::All, report::PageSet::Odd,
                                         report::PageSet::Even};

QString PagesText(int count) {
  return count == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(count);
}

// The print dialog whose choices of pages the print keeps itself (report/print_pages.h): which
// pages (all, from/to, or a list typed under "Pages"), the page set (all, odd, even pages of the
// report) and the order ("Reverse": last page first). The dialog of Qt 6.4 keeps the list and
// the page set only as job options of its printer for the print system, which the print (a PDF
// of the engine's own, handed to the queue) never reads, and it refuses every typed list
// ("Invalid Pages Definition": it checks the printer's page ranges before it has set them). So the
// choices are read here when the person presses Print, and the dialog is let through with the
// from/to range a list spans:
// - a list that is no list of pages, names no page of the report, or a page set that leaves
//   none of the pages chosen, keeps the dialog open with a message;
// - a list that names pages the report does not have names them and asks whether to print the
//   others (No: the dialog stays open to correct the list).
// The PDF file ("Print to File (PDF)") is written by the same print, so it offers the same
// choices of pages, page set and order (Qt greys them for a file while keeping what was chosen
// for a printer), one copy (the copies greyed at 1), and neither colour, duplex nor the printer's
// properties, which a file of the engine's own does not read; the copies chosen for a queue come
// back with the queue, as "Reverse" does.
// The PDF file is one file whatever reads its name. Qt takes a name typed without its folder in
// two folders (its overwrite question in the working folder, the file it names for the printer in
// the home folder); so the field shows the working folder when the dialog opens (Qt would show
// the home folder when the working folder is outside it), and on Print the name typed is made
// whole there (base/paths.h WholePath) and put back into the field before anything reads it: the
// refusal of a file of the program (`refuseFile`, which tells the person and keeps the dialog
// open, before Qt asks anything), Qt's overwrite question and the file written then name the
// same path, the one the field shows.
// Where the dialog has none of these fields, it is the plain dialog.
class ChosenPagesPrintDialog : public QPrintDialog {
 public:
  ChosenPagesPrintDialog(QPrinter* printer, QWidget* parent, int pageCount,
                         std::function<bool(const std::string&)> refuseFile)
      : QPrintDialog(printer, parent), pageCount_(pageCount), refuseFile_(std::move(refuseFile)) {
    if (auto* file = findChild<QLineEdit*>("filename"); file && printer->outputFileName().isEmpty()) {
      QString folder = QDir::currentPath();
      if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
      file->setText(folder + QFileInfo(file->text()).fileName());
    }
    // Print runs Qt's own checks (the overwrite question among them), then accept(): the file is
    // made whole and checked first.
    for (auto* buttons : findChildren<QDialogButtonBox*>()) {
      if (buttons->window() != this) continue;
      QObject::disconnect(buttons, &QDialogButtonBox::accepted, nullptr, nullptr);
      connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        MakeFileWhole();
        if (!FileRefused()) QMetaObject::invokeMethod(this, "_q_checkFields");
      });
    }
    // Qt clears "Reverse" when the printer changes: the person's last choice is kept here (a
    // change made while the printer changes is Qt's).
    auto* printers = findChild<QComboBox*>("printers");
    printerShown_ = printers ? printers->currentIndex() : -1;
    if (auto* reverse = findChild<QCheckBox*>("reverse")) {
      reverseChosen_ = reverse->isChecked();
      connect(reverse, &QCheckBox::toggled, this, [this, printers](bool on) {
        if (!printers || printers->currentIndex() == printerShown_) reverseChosen_ = on;
      });
    }
    // The copies of a queue: the file's one copy is not the person's choice.
    if (auto* copies = findChild<QSpinBox*>("copies")) {
      copiesChosen_ = copies->value();
      connect(copies, &QSpinBox::valueChanged, this, [this, printers](int value) {
        if ((!printers || printers->currentIndex() == printerShown_) && !ToFile())
          copiesChosen_ = value;
      });
    }
  }
  // The pages to print, in their order, once accepted; empty for the plain dialog.
  const std::vector<int>& pages() const { return pages_; }

  void setVisible(bool visible) override {
    QPrintDialog::setVisible(visible);
    if (!visible) return;
    // After the dialog's own handlers of a change of printer, which set the options for it.
    auto* printers = findChild<QComboBox*>("printers");
    if (printers && !fitting_)
      fitting_ = connect(printers, &QComboBox::currentIndexChanged, this, [this] { FitToOutput(); });
    FitToOutput();
  }

  void accept() override {
    pages_.clear();
    auto* listButton = findChild<QRadioButton*>("pagesRadioButton");
    auto* listEdit = findChild<QLineEdit*>("pagesLineEdit");
    auto* rangeButton = findChild<QRadioButton*>("printRange");
    auto* from = findChild<QSpinBox*>("from");
    auto* to = findChild<QSpinBox*>("to");
    auto* pageSet = findChild<QComboBox*>("pageSetCombo");
    auto* reverse = findChild<QCheckBox*>("reverse");
    MakeFileWhole();
    if (FileRefused()) return;
    if (!listButton || !listEdit || !rangeButton || !from || !to || !pageSet || !reverse)
      return QPrintDialog::accept();
    const bool listed = listButton->isEnabled() && listButton->isChecked();
    // A list the person cannot use is not read: every page.
    if (!listed && listButton->isChecked()) {
      if (auto* all = findChild<QRadioButton*>("printAll")) all->setChecked(true);
    }
    std::vector<int> named;
    std::vector<report::PageRange> missing;
    if (listed) {
      const QString typed = listEdit->text().trimmed();
      std::string why;
      std::optional<report::PageList> list =
          report::ReadPageList(typed.toStdString(), pageCount_, &why);
      if (!list || list->pages.empty()) {
        QMessageBox::critical(this, QStringLiteral("Invalid Pages Definition"),
                              list ? QStringLiteral("%1 names no page of the report. Type the "
                                                    "pages as 4, 1,4, 2-3,5 or 2-, from 1 to %2.")
                                         .arg(typed)
                                         .arg(pageCount_)
                                   : QString::fromStdString(why));
        return;
      }
      named = std::move(list->pages);
      missing = std::move(list->missing);
    } else {
      const bool range = rangeButton->isChecked();
      for (int p = range ? from->value() : 1; p <= (range ? to->value() : pageCount_); ++p)
        if (p >= 1 && p <= pageCount_) named.push_back(p);
    }
    const int set = pageSet->isEnabled() ? pageSet->currentIndex() : 0;
    const report::PageSet kept =
        set >= 0 && set < static_cast<int>(std::size(kPageSets)) ? kPageSets[set] : kPageSets[0];
    std::vector<int> chosen = report::ChoosePages(named, kept, reverse->isChecked());
    if (chosen.empty()) {
      QMessageBox::critical(this, QStringLiteral("Invalid Pages Definition"),
                            QStringLiteral("None of the pages chosen is an %1 page.")
                                .arg(kept == report::PageSet::Odd ? "odd" : "even"));
      return;
    }
    if (!missing.empty() && !PrintTheOthers(missing, chosen)) return;
    if (listed) {
      rangeButton->setChecked(true);
      from->setValue(named.front());
      to->setValue(named.back());
    }
    pages_ = std::move(chosen);
    QPrintDialog::accept();
  }

 private:
  // The PDF file is the output chosen.
  bool ToFile() const {
    auto* printers = findChild<QComboBox*>("printers");
    auto* file = findChild<QLineEdit*>("filename");
    return printers && file && file->isEnabled() && printers->currentIndex() == printers->count() - 1;
  }

  // The PDF file's name made whole in the working folder, in the field (see the class comment).
  void MakeFileWhole() {
    auto* file = findChild<QLineEdit*>("filename");
    if (!file || !ToFile() || file->text().isEmpty()) return;
    const QString whole =
        Q(WholePath(file->text().toStdString(), QDir::currentPath().toStdString()));
    if (whole != file->text()) file->setText(whole);
  }

  // The PDF file chosen (whole: MakeFileWhole) is one of the program's own files: told by
  // `refuseFile_`.
  bool FileRefused() {
    auto* file = findChild<QLineEdit*>("filename");
    if (!refuseFile_ || !file || !ToFile() || file->text().isEmpty()) return false;
    return refuseFile_(file->text().toStdString());
  }

  // The options as they apply to the output chosen (see the class comment).
  void FitToOutput() {
    const bool file = ToFile();
    if (auto* printers = findChild<QComboBox*>("printers")) printerShown_ = printers->currentIndex();
    if (auto* reverse = findChild<QCheckBox*>("reverse")) reverse->setChecked(reverseChosen_);
    for (const char* name : {"pagesRadioButton", "pageSetCombo", "pageSetLabel"})
      if (auto* w = findChild<QWidget*>(name); w && file) w->setEnabled(true);
    if (auto* list = findChild<QRadioButton*>("pagesRadioButton"); list && file)
      if (auto* edit = findChild<QLineEdit*>("pagesLineEdit")) edit->setEnabled(list->isChecked());
    if (auto* copies = findChild<QSpinBox*>("copies")) {
      copies->setValue(file ? 1 : copiesChosen_);
      copies->setEnabled(!file);
    }
    if (auto* collate = findChild<QCheckBox*>("collate")) collate->setEnabled(!file);
    for (const char* name : {"colorMode", "duplex"})
      if (auto* w = findChild<QWidget*>(name); w && file) w->setVisible(false);
    if (auto* w = findChild<QWidget*>("duplex"); w && !file) w->setVisible(true);
    if (auto* w = findChild<QWidget*>("properties")) w->setVisible(!file);
  }

  // Names the pages the list named that the report does not have and asks whether to print
  // `chosen`; true for Yes.
  bool PrintTheOthers(const std::vector<report::PageRange>& missing,
                      const std::vector<int>& chosen) {
    long long count = 0;
    for (const report::PageRange& r : missing) count += static_cast<long long>(r.to) - r.from + 1;
    const QString text =
        QStringLiteral("The report has %1: %2 %3.\n\nPrint %4 only?")
            .arg(PagesText(pageCount_), QString::fromStdString(report::PageNames(missing)),
                 count == 1 ? QStringLiteral("is not one of them")
                            : QStringLiteral("are not among them"),
                 QString::fromStdString(report::PageNames(chosen)));
    return QMessageBox::warning(this, QStringLiteral("Print"), text,
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
  }

  int pageCount_;
  std::function<bool(const std::string&)> refuseFile_;
  QMetaObject::Connection fitting_;
  int printerShown_ = -1;
  bool reverseChosen_ = false;
  int copiesChosen_ = 1;
  std::vector<int> pages_;
};

}  // namespace

bool QtDesktop::PrintDialog(report::PrintSettings& print) {
  QPrinter printer;
  if (!print.printer.empty()) printer.setPrinterName(Q(print.printer));
  printer.setCopyCount(print.copies);
  const int pageCount = std::max(1, print.pageCount);
  ChosenPagesPrintDialog dialog(&printer, DialogParent(), pageCount,
                                [this](const std::string& path) {
                                  return RefusedOwnFile(*this, "PDF file", path, "Print");
                                });
  dialog.setMinMax(1, pageCount);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The print itself goes to the print system through the report (its answer is known there);
  // the dialog only chooses.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    print.file = printer.outputFileName().toStdString();
  } else {
    print.printer = printer.printerName().toStdString();
  }
  print.copies = print.file.empty() ? std::max(1, printer.copyCount()) : 1;
  // The pages chosen, else (the plain dialog) the printer's page ranges in the printer's order.
  std::vector<int> pages = dialog.pages();
  if (pages.empty() && printer.printRange() == QPrinter::PageRange)
    pages = report::ChoosePages(PagesIn(printer.pageRanges(), pageCount), report::PageSet::All,
                                printer.pageOrder() == QPrinter::LastPageFirst);
  if (pages.empty()) return true;
  // A range in its order prints as a range; other choices need the pages picked.
  if (pages.back() - pages.front() + 1 == static_cast<int>(pages.size())) {
    print.firstPage = pages.front();
    print.lastPage = pages.back();
  } else {
    print.pages = std::move(pages);
  }
  return true;
}

bool QtDesktop::OpenFile(const std::string& path) {
  QFileInfo info(Q(path));
  if (!info.exists() || !info.isFile()) {
    Trace("Open file: no such file: " + path);
    return false;
  }
  // The handler may stay in the foreground: it is started on its own, not waited for.
  QString exe = QStandardPaths::findExecutable("xdg-open");
  if (exe.isEmpty() || !QProcess::startDetached(exe, {info.absoluteFilePath()})) {
    Trace("Open file: xdg-open could not be started for " + path);
    return false;
  }
  return true;
}

bool QtDesktop::OpenAddress(const std::string& address) {
  QUrl url(Q(address), QUrl::StrictMode);
  QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != "whatsapp" && scheme != "https" && scheme != "http")) {
    Trace("Open address refused: " + address);
    return false;
  }
  if (!ProgramOnPath("xdg-open")) {
    Trace("Open address: xdg-open not found for " + address);
    return false;
  }
  int rc = RunProgram("xdg-open", {address}, 10000);
  // A handler still running after the wait has taken the address.
  bool opened = rc == 0 || rc == -1;
  if (!opened) Trace("xdg-open failed (" + std::to_string(rc) + ") for " + address);
  return opened;
}

bool QtDesktop::CopyFileToClipboard(const std::string& path) {
  QFileInfo info(Q(path));
  if (!info.exists()) return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
  auto* data = new QMimeData;
  data->setUrls({url});
  data->setData("x-special/gnome-copied-files", "copy\n" + url.toEncoded());
  clipboard->setMimeData(data);
  const QMimeData* now = clipboard->mimeData();
  return now && now->hasUrls() && now->urls().value(0) == url;
}

bool QtDesktop::ActivateWindow(std::string_view title) {
  if (!OnX11() || !ProgramOnPath("xdotool")) {
    Trace("Window activation not available (xdotool on X11): " + std::string(title));
    return false;
  }
  std::string out;
  std::string pattern = "^" + QRegularExpression::escape(Q(title)).toStdString() + "$";
  int rc = RunProgram("xdotool", {"search", "--limit", "1", "--name", pattern}, 5000, &out);
  std::string id = Trim(out.substr(0, out.find('\n')));
  if (rc != 0 || id.empty() || id.find_first_not_of("0123456789") != std::string::npos) {
    Trace("Window not found: " + std::string(title));
    return false;
  }
  rc = RunProgram("xdotool", {"windowactivate", "--sync", id}, 5000);
  if (rc != 0) Trace("Window not activated: " + std::string(title));
  return rc == 0;
}

bool QtDesktop::SendKeys(std::string_view keys) {
  if (!OnX11() || !ProgramOnPath("xdotool")) {
    Trace("Keystroke not available (xdotool on X11): " + std::string(keys));
    return false;
  }
  return RunProgram("xdotool", {"key", "--clearmodifiers", std::string(keys)}, 5000) == 0;
}

void QtDesktop::Sleep(int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }

void QtDesktop::DoEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

std::unique_ptr<VY_FrmReport> QtDesktop::CreatePreviewForm() {
  return std::make_unique<PreviewWindow>(*this);
}

std::unique_ptr<Desktop> MakeQtDesktop(RunSettings settings) {
  return std::make_unique<QtDesktop>(std::move(settings));
}

}  // namespace qz::desktop
