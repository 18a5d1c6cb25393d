// PDF export, and the PDF a print hands to the print system: every page at its own paper size.
// The bytes come from our own PDF writer (pdf_writer.h); a document it cannot write, or
// QUZPRTWN_QT_PDF=1 in the environment, goes through QPdfWriter, painted as on a printer.
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdlib>
#include <string_view>

#include "base/error.h"
#include "base/trace.h"
#include "report/internal.h"
#include "report/pdf_writer.h"

namespace qz::report {

namespace {

QPageLayout LayoutOf(const Page& page) {
  // Exact sizes in points keep a user-defined paper as it is; no margins: the page holds them.
  QPageSize size(QSizeF(page.width / 20.0, page.height / 20.0), QPageSize::Point, QString(),
                 QPageSize::ExactMatch);
  return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

bool QtPdfWanted() {
  const char* v = std::getenv("QUZPRTWN_QT_PDF");
  return v && *v && std::string_view(v) != "0";
}

// Pages first..last painted through QPdfWriter, the whole file in memory. `what` names the
// document in messages.
std::string QtPdfBytes(const Document& doc, int first, int last, const std::string& what) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(1440);  // one device unit is one twip
  writer.setCreator("quzprtwn");
  writer.setPageLayout(LayoutOf(doc.page(first)));
  QPainter painter;
  if (!painter.begin(&writer)) throw Error(ErrorKind::FileIo, what + " cannot be written");
  for (int i = first; i <= last; ++i) {
    if (i > first) {
      writer.setPageLayout(LayoutOf(doc.page(i)));
      writer.newPage();
    }
    const Page& p = doc.page(i);
    doc.paintPage(i, painter, QRectF(0, 0, p.width, p.height));
  }
  if (!painter.end()) throw Error(ErrorKind::FileIo, what + " could not be completed");
  const QByteArray& bytes = buffer.data();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

std::string PdfBytes(const Document& doc, int first, int last, const std::string& what) {
  if (!QtPdfWanted()) {
    std::string why;
    std::string bytes = WriteDocumentPdf(doc, first, last, why);
    if (!bytes.empty()) return bytes;
    Trace(what + ": written through the painter (" + why + ")");
  }
  return QtPdfBytes(doc, first, last, what);
}

void WritePdf(const Document& doc, const std::string& path, const ExportOptions& options) {
  EnsureGuiApplication();
  int first = 0, last = doc.pageCount() - 1;
  if (!options.pdfAllPages) {
    first = std::max(0, options.pdfFirstPage - 1);
    last = std::min(last, options.pdfLastPage - 1);
  }
  if (first > last) throw Error(ErrorKind::InvalidArgument, "PDF export of no page");
  // The PDF is made in memory and written by WriteWholeFile: a full disk must not leave a cut PDF
  // behind as a success.
  WriteWholeFile(path, PdfBytes(doc, first, last, "PDF file \"" + path + "\""), "PDF file");
}

}  // namespace qz::report
