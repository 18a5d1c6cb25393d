// The size-wise sale report: one sale invoice with its size rows, in the preview window. The
// copies are asked for in an input box; the invoice's size rows are first linked to its lines.
#include "app/routines.h"
#include "base/convert.h"
#include "base/text.h"
#include "base/trace.h"
#include "reports/frame.h"
#include "reports/product_documents.h"
#include "reports/size_sale.h"

namespace qz::reports {

int CopiesOfAnswer(std::string_view answer) {
  const double n = Val(answer);
  if (n > kMostCopies) {
    Trace("SizeSalePreview: " + Trim(answer) + " copies asked; " + std::to_string(kMostCopies) +
          " are printed");
    return kMostCopies;
  }
  return n >= 1 ? static_cast<int>(n) : 1;
}

}  // namespace qz::reports

namespace qz::app {

namespace {

using reports::Sql;

const reports::RoutineSpec kSizeSale{.name = "SizeSalePreview",
                                     .binding = reports::Binding::Tables,
                                     .page = reports::PageForm::A4,
                                     .emptySummary = false,
                                     .preview = {.zoom = false}};

}  // namespace

void SizeSalePreview(Job& job, const Value& reportFile, Value& recno, const Value& docWord,
                     const Value& headerTable, const Value& detailTable) {
  const int copies =
      reports::CopiesOfAnswer(job.Desktop().InputBox("Enter No. Duplicate Copy", "", ""));
  // The number is one document, as written: a list names no invoice.
  const std::string number = recno.textOrEmpty();
  reports::RoutineCall call{.reportFile = reportFile.textOrEmpty(), .copies = copies};
  if (!Trim(number).empty()) call.numbers = {number};
  reports::RoutineSteps steps;
  steps.dataSets = [&](reports::RoutineRun& run) {
    // A size link that cannot read its rows ends there; the report goes on.
    try {
      reports::SetSizeRowPositions(run.conn, "SALE", "saledetail", call.numbers);
    } catch (const std::exception& e) {
      Trace("SizeSalePreview: the size rows were not linked to the lines. Desc=" +
            std::string(e.what()));
    }
    Sql header("Select * From sale Where Invno = ");
    header.bind(Value(number)) << " And Type = ";
    header.bind(Value("SALE"));
    Sql lines("Select * From  saledetail Where Invno = ");
    lines.bind(Value(number));
    return std::vector<Sql>{header,
                            lines,
                            Sql("Select * From Party"),
                            Sql("Select * From Product"),
                            Sql("Select * From Stock"),
                            Sql("Select * From Company"),
                            reports::CopyTitles(call.copies),
                            Sql("Select * From Sizedata Where recordof = 'SALE'")};
  };
  reports::RunReportRoutine(job, kSizeSale, call, steps);
}

}  // namespace qz::app
