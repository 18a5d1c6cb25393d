/*
 * Answers the viewer's questions about a report: its page count, a page's size in inches, a page
 * drawn as an image, and its PDF export. Page lookups go through PageOf, which checks the 1-based
 * number against the rendered document and throws on a bad one. Sizes divide the page's units by
 * 1440 to get inches.
 */
#include "desktop/pages.h"

#include <QPainter>
#include <QRectF>

#include "base/error.h"
#include "base/paths.h"
#include "report/document.h"
#include "report/report.h"

namespace qz::desktop {

namespace {

const report::Page& PageOf(const std::shared_ptr<const report::Document>& doc, int page) {
  // A missing document or a page outside 1..pageCount throws; the document's own index is 0-based.
  if (!doc || page < 1 || page > doc->pageCount())
    throw Error(ErrorKind::InvalidArgument, "No page " + std::to_string(page) + " in the report");
  return doc->page(page - 1);
}

}  // namespace

int ReportPageCount(const ReportPtr& report) { return report ? report->pageCount() : 0; }

QSizeF ReportPageInches(const ReportPtr& report, int page) {
  if (!report) return {};
  const report::Page& p = PageOf(report->render(), page);
  return {p.width / 1440.0, p.height / 1440.0};
}

QImage RenderReportPage(const ReportPtr& report, int page, double dotsPerInch) {
  if (!report) throw Error(ErrorKind::ReportEngine, "No report to show");
  auto doc = report->render();
  const report::Page& p = PageOf(doc, page);
  // A 12240-wide page at 96 dpi gives 12240/1440*96 = 816 pixels; qMax keeps a tiny page at least
  // one pixel.
  QSize size(qMax(1, qRound(p.width / 1440.0 * dotsPerInch)),
             qMax(1, qRound(p.height / 1440.0 * dotsPerInch)));
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  doc->paintPage(page - 1, painter, QRectF(0, 0, size.width(), size.height()));
  painter.end();
  return image;
}

bool ExportReportPdf(const ReportPtr& report, const std::string& path) {
  if (!report) return false;
  report->exportTo(report::ExportFormat::Pdf, path);
  // Success is judged by the file being there afterwards.
  return FileExists(path);
}

}  // namespace qz::desktop
