// The printers of the system and printing (Qt PrintSupport). Built into the desktop module and
// reached through its table (desktop_services.h), so that a job that never prints never loads
// Qt PrintSupport.
#include "report/print.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

#include "base/error.h"
#include "base/trace.h"
#include "report/desktop_services.h"
#include "report/document.h"
#include "report/internal.h"

namespace qz::report {

namespace {

Error EngineError(std::string message) {
  return Error(ErrorKind::ReportEngine, std::move(message));
}

}  // namespace

std::vector<PrinterEntry> ListSystemPrinters() {
  EnsureGuiApplication();
  std::vector<PrinterEntry> out;
  QString def = QPrinterInfo::defaultPrinterName();
  for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
    out.push_back(PrinterEntry{p.printerName().toStdString(), p.makeAndModel().toStdString(),
                               p.printerName().toStdString(), p.printerName() == def});
  return out;
}

void PrintDocument(const Report& report, const Document& doc, bool promptUser, int copies,
                   const PrintDialogHook& dialog) {
  EnsureGuiApplication();
  const std::string& printerName = report.printerName();
  QPrinterInfo info = printerName.empty()
                          ? QPrinterInfo::defaultPrinter()
                          : QPrinterInfo::printerInfo(QString::fromStdString(printerName));
  if (info.isNull()) {
    if (!printerName.empty()) {
      Trace("Report printer \"" + printerName + "\" is gone; the default printer is used.");
      info = QPrinterInfo::defaultPrinter();
    }
    if (info.isNull()) throw EngineError("No printer is available to print the report");
  }
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(report.title().empty() ? "Report" : report.title()));
  printer.setCopyCount(std::max(1, copies));
  printer.setFullPage(true);
  const Page& first = doc.page(0);
  QPageLayout layout(QPageSize(QSizeF(first.width / 1440.0, first.height / 1440.0), QPageSize::Inch,
                               QString(), QPageSize::ExactMatch),
                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
  if (first.width > first.height)
    layout = QPageLayout(QPageSize(QSizeF(first.height / 1440.0, first.width / 1440.0),
                                   QPageSize::Inch, QString(), QPageSize::ExactMatch),
                         QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
  printer.setPageLayout(layout);
  if (promptUser && dialog && !dialog(printer)) return;  // cancelled: nothing printed
  QPainter painter;
  if (!painter.begin(&printer))
    throw EngineError("The printer \"" + printer.printerName().toStdString() + "\" cannot print");
  int from = 0, to = doc.pageCount() - 1;
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    from = std::max(0, printer.fromPage() - 1);
    to = std::min(to, printer.toPage() - 1);
  }
  for (int i = from; i <= to; ++i) {
    if (i > from) printer.newPage();
    doc.paintPage(i, painter, QRectF(0, 0, printer.width(), printer.height()));
  }
  if (!painter.end())
    throw EngineError("The print job failed on \"" + printer.printerName().toStdString() + "\"");
}

}  // namespace qz::report
