// The format of the viewer's export follows the name chosen: a known extension (any letter case)
// gives its format, any other name the format of the "Files of type" entry with its extension.
#include <gtest/gtest.h>

#include "desktop/export_choice.h"

namespace qz::desktop {
namespace export_choice_test {

using report::ExportFormat;

// The entries in the order of the dialog's list.
constexpr size_t kPdf = 0, kSpreadsheet = 1, kWord = 2, kText = 3;

TEST(ExportChoice, TheNameChosenGivesTheFormat) {
  struct Case {
    const char* chosen;
    size_t type;
    const char* written;
    ExportFormat format;
  } cases[] = {
      {"/out/S-0001a.pdf", kPdf, "/out/S-0001a.pdf", ExportFormat::Pdf},
      {"/out/S-0001b.xlsx", kPdf, "/out/S-0001b.xlsx", ExportFormat::Excel},
      {"/out/S-0001c.xls", kText, "/out/S-0001c.xls", ExportFormat::Excel},
      {"/out/S-0001d.doc", kPdf, "/out/S-0001d.doc", ExportFormat::Word},
      {"/out/S-0001e.rtf", kSpreadsheet, "/out/S-0001e.rtf", ExportFormat::Word},
      {"/out/S-0001f.txt", kWord, "/out/S-0001f.txt", ExportFormat::Text},
      // Letter case does not matter.
      {"/out/S-0001g.PDF", kText, "/out/S-0001g.PDF", ExportFormat::Pdf},
      {"/out/S-0001h.XlSx", kPdf, "/out/S-0001h.XlSx", ExportFormat::Excel},
      {"/out/S-0001i.Rtf", kPdf, "/out/S-0001i.Rtf", ExportFormat::Word},
      {"/out/S-0001j.TXT", kPdf, "/out/S-0001j.TXT", ExportFormat::Text},
      // Another extension, or none: the entry's format and extension.
      {"/out/S-0001k.docx", kWord, "/out/S-0001k.docx.doc", ExportFormat::Word},
      {"/out/S-0001l.docx", kPdf, "/out/S-0001l.docx.pdf", ExportFormat::Pdf},
      {"/out/S-0001m.csv", kText, "/out/S-0001m.csv.txt", ExportFormat::Text},
      {"/out/S-0001n", kSpreadsheet, "/out/S-0001n.xls", ExportFormat::Excel},
      {"/out/S-0001o", kWord, "/out/S-0001o.doc", ExportFormat::Word},
      {"/out/S-0001p.pdf.csv", kSpreadsheet, "/out/S-0001p.pdf.csv.xls", ExportFormat::Excel},
      // Only the file's own name counts, not a folder's.
      {"/out/copies.pdf/S-0001q", kText, "/out/copies.pdf/S-0001q.txt", ExportFormat::Text},
      {"S-0001r.xls", kPdf, "S-0001r.xls", ExportFormat::Excel},
      // An entry past the list counts as the first.
      {"/out/S-0001s", 9, "/out/S-0001s.pdf", ExportFormat::Pdf},
  };
  for (const auto& c : cases) {
    ExportTarget t = ExportTargetOf(c.chosen, c.type);
    EXPECT_EQ(t.path, c.written) << c.chosen;
    EXPECT_EQ(t.format, c.format) << c.chosen;
  }
}

// The list the person picks from names every extension the rule knows, and each entry adds the
// extension the job's own exports of its format carry.
TEST(ExportChoice, TheDialogListsTheKnownExtensions) {
  EXPECT_EQ(ExportDialogFilter(),
            "PDF (*.pdf)|*.pdf|Spreadsheet (*.xls *.xlsx)|*.xls;*.xlsx|"
            "Word processor (*.doc *.rtf)|*.doc;*.rtf|Text (*.txt)|*.txt");
  struct Case {
    size_t type;
    const char* extension;
  } cases[] = {{kPdf, "pdf"}, {kSpreadsheet, "xls"}, {kWord, "doc"}, {kText, "txt"}};
  for (const auto& c : cases) EXPECT_EQ(ExportTypeExtension(c.type), c.extension) << c.type;
}

}  // namespace export_choice_test
}  // namespace qz::desktop
