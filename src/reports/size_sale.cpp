// The size-wise sale report: one sale invoice with its size rows, in the preview window. The
// copies are asked for in an input box; the invoice's size rows are first linked to its lines.
// The invoice is a tax invoice: its lines carry their tax slots (the tax per line by the tax
// plan, as the sale invoice's lines do), so that the layout shows each line's taxable value,
// rates and CGST, SGST, IGST and cess.
#include "app/routines.h"
#include "base/convert.h"
#include "base/text.h"
#include "base/trace.h"
#include "figures/tax_lines.h"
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
    // The tax per line of the sale lines, into temp4, read back by the lines in this transaction.
    if (!call.numbers.empty())
      figures::ZR_PrepareTaxCalProductWise(run.conn, reports::QuotedList(call.numbers), 0, 0, "");
    Sql lines(
        "Select saledetail.*, temp4.string1, temp4.string2, temp4.string3, temp4.double1, temp4.string5, "
        "temp4.string6 From  saledetail LEFT JOIN temp4 ON (saledetail.invno = temp4.InvNo) AND "
        "(saledetail.pno1 = temp4.double2) AND (saledetail.batchno = temp4.string4) AND (saledetail.RecPos = "
        "temp4.double3) Where saledetail.Invno = ");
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
