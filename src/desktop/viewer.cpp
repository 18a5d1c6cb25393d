#include "desktop/viewer.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/paths.h"
#include "base/text.h"
#include "base/trace.h"
#include "desktop/export_choice.h"
#include "desktop/pages.h"
#include "report/report.h"

namespace qz::desktop {

namespace {

struct ZoomChoice {
  const char* label;
  int level;
};
constexpr ZoomChoice kZooms[] = {{"Page Width", 1}, {"Whole Page", 2}, {"50%", 50},
                                 {"75%", 75},       {"100%", 100},     {"150%", 150},
                                 {"200%", 200}};

QToolButton* ToolButton(const QString& text, const QString& tip, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setToolTip(tip);
  b->setAutoRaise(true);
  return b;
}

}  // namespace

ReportViewer::ReportViewer(Desktop& desktop, QWidget* parent) : QWidget(parent), desktop_(desktop) {
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 2, 4, 2);
  first_ = ToolButton("|<", "First page", this);
  previous_ = ToolButton("<", "Previous page", this);
  pageLabel_ = new QLabel(this);
  next_ = ToolButton(">", "Next page", this);
  last_ = ToolButton(">|", "Last page", this);
  print_ = ToolButton("Print", "Print the report", this);
  export_ = ToolButton("Export", "Export the report", this);
  zoomBox_ = new QComboBox(this);
  for (const auto& z : kZooms) zoomBox_->addItem(z.label, z.level);
  for (QWidget* w : std::initializer_list<QWidget*>{print_, export_, first_, previous_, pageLabel_,
                                                    next_, last_, zoomBox_})
    bar->addWidget(w);
  bar->addStretch();

  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  canvas_ = new QLabel;
  canvas_->setAlignment(Qt::AlignCenter);
  canvas_->setWordWrap(true);
  scroll_->setWidget(canvas_);
  scroll_->setWidgetResizable(false);
  scroll_->viewport()->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(bar);
  layout->addWidget(scroll_, 1);

  connect(first_, &QToolButton::clicked, this, [this] { firstPage(); });
  connect(previous_, &QToolButton::clicked, this, [this] { previousPage(); });
  connect(next_, &QToolButton::clicked, this, [this] { nextPage(); });
  connect(last_, &QToolButton::clicked, this, [this] { lastPage(); });
  connect(print_, &QToolButton::clicked, this, [this] { clickPrint(); });
  connect(export_, &QToolButton::clicked, this, [this] { exportWithDialog(); });
  connect(zoomBox_, &QComboBox::activated, this,
          [this](int i) { setZoom(zoomBox_->itemData(i).toInt()); });
  updateNavigation();
}

void ReportViewer::setReportSource(ReportPtr report) {
  report_ = std::move(report);
  pages_ = 0;
  page_ = 0;
}

void ReportViewer::viewReport() {
  failure_.clear();
  pages_ = 0;
  try {
    pages_ = ReportPageCount(report_);
    if (!report_) failure_ = "No report to show.";
  } catch (const std::exception& e) {
    failure_ = QString::fromUtf8("The report could not be shown: ") + QString::fromUtf8(e.what());
    Trace("Preview: the report could not be laid out: " + std::string(e.what()));
  }
  page_ = pages_ > 0 ? qBound(1, page_, pages_) : 0;
  paintCurrent();
}

void ReportViewer::refresh(bool refreshData) {
  if (report_) report_->discardSavedData();
  viewReport();
}

void ReportViewer::setZoom(int level) {
  if (level != 1 && level != 2 && (level < 25 || level > 400)) return;
  zoom_ = level;
  int i = zoomBox_->findData(level);
  if (i < 0) {
    zoomBox_->addItem(QString::number(level) + "%", level);
    i = zoomBox_->count() - 1;
  }
  zoomBox_->setCurrentIndex(i);
  // The place read before the zoom stays in view: the point of the page at the centre of the view
  // is at the centre again after it.
  const QPointF centre = viewCentreOnPage();
  paintCurrent();
  centreOnPage(centre);
}

QPointF ReportViewer::viewCentreOnPage() const {
  const QSize size = canvas_->size();
  if (page_ < 1 || size.isEmpty()) return {0.5, 0.0};
  const QPoint c = canvas_->mapFrom(scroll_->viewport(), scroll_->viewport()->rect().center());
  return {qBound(0.0, (c.x() + 0.5) / size.width(), 1.0),
          qBound(0.0, (c.y() + 0.5) / size.height(), 1.0)};
}

void ReportViewer::centreOnPage(QPointF point) {
  if (page_ < 1) return;
  const QSize size = canvas_->size(), view = scroll_->viewport()->size();
  // The scroll bars follow the page's new size at once only in a viewer on screen; one not shown
  // yet starts at the page's top when it shows.
  scroll_->horizontalScrollBar()->setValue(qRound(point.x() * size.width() - view.width() / 2.0));
  scroll_->verticalScrollBar()->setValue(qRound(point.y() * size.height() - view.height() / 2.0));
}

void ReportViewer::showPage(int page) {
  if (page < 1 || page > pages_ || page == page_) return;
  page_ = page;
  paintCurrent();
  // A page turned to is read from its top, whatever part of the last page was in view.
  scroll_->verticalScrollBar()->setValue(0);
}

void ReportViewer::paintCurrent() {
  updateNavigation();
  if (page_ < 1) {
    canvas_->setPixmap(QPixmap());
    canvas_->setText(failure_);
    canvas_->resize(qMax(200, scroll_->viewport()->width() - 8), 80);
    return;
  }
  try {
    QSizeF inches = ReportPageInches(report_, page_);
    double dpi = zoom_ >= 25 ? 96.0 * zoom_ / 100.0 : 96.0;
    QSize view = scroll_->viewport()->size() - QSize(16, 16);
    if (zoom_ == 1 && inches.width() > 0) dpi = view.width() / inches.width();
    if (zoom_ == 2 && inches.width() > 0 && inches.height() > 0)
      dpi = qMin(view.width() / inches.width(), view.height() / inches.height());
    dpi = qBound(10.0, dpi, 600.0);
    QImage image = RenderReportPage(report_, page_, dpi);
    canvas_->setText(QString());
    canvas_->setPixmap(QPixmap::fromImage(image));
    canvas_->resize(image.size());
  } catch (const std::exception& e) {
    failure_ = QString::fromUtf8("The report could not be shown: ") + QString::fromUtf8(e.what());
    Trace("Preview: page " + std::to_string(page_) + " could not be drawn: " + e.what());
    canvas_->setPixmap(QPixmap());
    canvas_->setText(failure_);
  }
}

void ReportViewer::updateNavigation() {
  pageLabel_->setText(pages_ > 0 ? QString("%1 of %2").arg(page_).arg(pages_) : QString("0 of 0"));
  first_->setEnabled(page_ > 1);
  previous_->setEnabled(page_ > 1);
  next_->setEnabled(page_ < pages_);
  last_->setEnabled(page_ < pages_);
  print_->setEnabled(true);
  export_->setEnabled(pages_ > 0);
}

bool ReportViewer::eventFilter(QObject* watched, QEvent* event) {
  // The fitted zooms follow the size of the visible area.
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize &&
      (zoom_ == 1 || zoom_ == 2) && page_ > 0)
    paintCurrent();
  return QWidget::eventFilter(watched, event);
}

void ReportViewer::clickPrint() {
  bool printByViewer = true;
  emit printButtonClicked(printByViewer);
  if (!printByViewer || !report_) return;
  PrintWithDialog(desktop_, *report_, "Vy_CViewer_Print");
}

void ReportViewer::exportWithDialog() {
  if (!report_) return;
  SaveDialog d;
  d.title = "Export Report";
  d.filter = ExportDialogFilter();
  d.defaultExtension = ExportTypeExtension(0);
  d.fileName = exportPath_.empty() ? std::string("Report.pdf") : exportPath_;
  // The dialog itself asks nothing: the name typed may get an extension added, and the question
  // must name the file that is written, not the one typed.
  d.overwritePrompt = false;
  // One file for the name chosen: whole (a name without its folder is in the folder of the file
  // proposed, where the dialog opened), with its extension, for the refusal, the question and
  // the write alike.
  std::error_code ec;
  const std::string proposed = WholePath(d.fileName, std::filesystem::current_path(ec).string());
  const std::string folder = std::filesystem::path(proposed).parent_path().string();
  auto targetOf = [&folder](const SavedFile& f) {
    return ExportTargetOf(WholePath(Trim(f.path), folder), f.type);
  };
  // A file of the program is refused while the dialog is open, which stays open with the name.
  d.refuse = [this, &targetOf](const SavedFile& f) {
    return !Trim(f.path).empty() && RefusedOwnFile(desktop_, "export", targetOf(f).path, "Export");
  };
  std::optional<SavedFile> chosen = desktop_.SaveFileDialog(d);
  if (!chosen || Trim(chosen->path).empty()) return;
  const ExportTarget target = targetOf(*chosen);
  // Asked again for a dialog that does not ask (a desktop of its own), or a file made meanwhile.
  if (RefusedOwnFile(desktop_, "export", target.path, "Export")) return;
  if (!MayReplace(desktop_, target.path, "Export")) return;
  try {
    report_->exportTo(target.format, target.path);
  } catch (const std::exception& e) {
    desktop_.MsgBox("Unable to export the report: " + std::string(e.what()), Buttons::Ok,
                    Icon::Exclamation, "Export");
  }
}

}  // namespace qz::desktop
