// The manual journal report: one journal with its advance-tax lines, its account lines, the
// voucher types, the accounts, the company and the copy titles. Every output word but the
// preview prints through the print dialog; nothing is exported or mailed.
#include "app/routines.h"
#include "base/text.h"
#include "figures/tax_lines.h"
#include "reports/frame.h"
#include "reports/product_documents.h"

namespace qz::app {

namespace {

using reports::Sql;

// The designer gets no report: its Save button then saves nothing, so no layout replaces the
// journal's report file.
const reports::RoutineSpec kJournal{.name = "MJournalPreview",
                                    .binding = reports::Binding::Tables,
                                    .emptySummary = false,
                                    .headerKey = "mno",
                                    .printWithDialog = true,
                                    .preview = {.designer = false}};

// The journal's own orientation rule: 0 portrait, above 0 landscape, below 0 the layout's.
int32_t JournalOrientation(int32_t pheadertype) {
  if (pheadertype == 0) return 1;
  return pheadertype > 0 ? 2 : 0;
}

}  // namespace

void MJournalPreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                     int16_t& copies) {
  // One journal, its number without the blanks around it; a list names no journal.
  const std::string number = Trim(recno.textOrEmpty());
  PageValues journalPage = page;
  journalPage.pheadertype = JournalOrientation(page.pheadertype);
  reports::RoutineCall call{
      .reportFile = reportFile.textOrEmpty(), .copies = copies, .page = journalPage};
  if (!number.empty()) call.numbers = {number};
  reports::RoutineSteps steps;
  steps.dataSets = [&](reports::RoutineRun& run) {
    figures::ZR_PrepareTaxCalProductWise(run.conn, reports::QuotedList(call.numbers), 777, 0, "");
    Sql journal(
        "Select Mjournal.*,temp4.string1,temp4.string2,temp4.string3,temp4.string4,temp4.string5,"
        "temp4.double1 ,temp4.string6 as HSNCODE From Mjournal left join temp4 on "
        "Mjournal.mno=temp4.invno Where Ltrim(Rtrim(Mno)) = ");
    journal.bind(Value(number));
    Sql lines("Select * From  Mjournaldetail Where Ltrim(Rtrim(Mno)) = ");
    lines.bind(Value(number));
    return std::vector<Sql>{journal,
                            lines,
                            Sql("Select * From Vchtype"),
                            Sql("Select * From Party"),
                            Sql("Select * From Company"),
                            reports::CopyTitles(call.copies)};
  };
  reports::RunReportRoutine(job, kJournal, call, steps);
}

}  // namespace qz::app
