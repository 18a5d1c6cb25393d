// The report viewer of the preview window: the pages of a report with page navigation, zoom, a
// print button and an export button. It shows what the engine laid out and never prints by
// itself: the print button asks its owner, which may let it go on (printByViewer) or print on
// its own terms.
#pragma once

#include <string>

#include <QPointF>
#include <QWidget>

#include "desktop/desktop.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace qz::desktop {

class ReportViewer : public QWidget {
  Q_OBJECT
 public:
  explicit ReportViewer(Desktop& desktop, QWidget* parent = nullptr);

  void setReportSource(ReportPtr report);
  const ReportPtr& reportSource() const { return report_; }
  // Lays the report out and shows its first page; a report that cannot be laid out leaves the
  // viewer empty with the reason in place of the page.
  void viewReport();
  // 1: the page's width fills the viewer; 2: the whole page; 25 to 400: percent of actual size.
  // The point of the page at the centre of the view stays there.
  void setZoom(int level);
  int zoom() const { return zoom_; }
  // Lays the report out again (the designer changed it) and keeps the page shown when it exists.
  void refresh(bool refreshData);

  int pageCount() const { return pages_; }
  int currentPage() const { return page_; }
  // A page turned to (by any of these) is shown from its top.
  void showPage(int page);
  void firstPage() { showPage(1); }
  void previousPage() { showPage(page_ - 1); }
  void nextPage() { showPage(page_ + 1); }
  void lastPage() { showPage(pages_); }
  // The reason shown when the report could not be laid out ("" when it was).
  const QString& failure() const { return failure_; }

  // The file the export button proposes (empty: "Report.pdf" in the current folder).
  void setExportPath(std::string path) { exportPath_ = std::move(path); }
  const std::string& exportPath() const { return exportPath_; }
  // The export button: the save dialog, then the engine's export in the format the name asks for
  // (desktop/export_choice.h).
  void exportWithDialog();
  // The print button.
  void clickPrint();

 signals:
  // The print button; a handler that sets printByViewer to false prints by itself.
  void printButtonClicked(bool& printByViewer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void paintCurrent();
  void updateNavigation();
  // The point of the page at the centre of the view, as fractions of the page's width and height
  // (none shown: the middle of the top).
  QPointF viewCentreOnPage() const;
  // Scrolls so that the point of the page (fractions as above) is at the centre of the view.
  void centreOnPage(QPointF point);

  Desktop& desktop_;
  ReportPtr report_;
  int pages_ = 0;
  int page_ = 0;
  int zoom_ = 1;
  QString failure_;
  std::string exportPath_;
  QScrollArea* scroll_;
  QLabel* canvas_;
  QLabel* pageLabel_;
  QComboBox* zoomBox_;
  QToolButton *first_, *previous_, *next_, *last_, *print_, *export_;
};

}  // namespace qz::desktop
