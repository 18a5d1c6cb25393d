/*
 * Runs a document printer over one job. It checks for the company database, then resolves the
 * job's header and detail tables through the catalogue and the printer's accepted lists, and
 * splits the number list. It then opens the run-wide rows, the master rows and the layout rows,
 * and only after that opens the output file. Every copy and every master row then go through
 * PrintDocument. PrintDocument resets the per-document state with StartDocument and steps through
 * the printer's hooks, each hook returning the PageStep to take next. The output file is ended,
 * given its tear-off space and closed even when no document prints.
 */
#include "text/documents/frame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/convert.h"
#include "base/error.h"
#include "base/number_list.h"
#include "base/paths.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/documents/statement_capture.h"
#include "text/keywords/resolver.h"
#include "text/page/tear_off.h"
#include "text/totals/keyword_figures.h"

namespace qz::text {

namespace {

// The catalogue entry of a job's table when the printer accepts it.
const DocumentTable* Accepted(std::span<const std::string_view> accepted, std::string_view name,
                              TableRole role) {
  // The catalogue lookup comes first, so the check below compares the catalogue's spelling rather
  // than the job's text; a name the catalogue holds but the printer does not list still gives
  // nullptr.
  const DocumentTable* t = FindDocumentTable(name, role);
  if (!t) return nullptr;
  for (std::string_view a : accepted)
    if (EqualsNoCase(a, t->name)) return t;
  return nullptr;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Builds the text of the trace line for numbers that found no document, e.g. {"7","9"} gives "7",
// "9"; an empty list gives an empty string.
std::string JoinQuoted(const std::vector<std::string>& items) {
  std::string s;
  for (const std::string& i : items) {
    if (!s.empty()) s += ", ";
    s += Quoted(i);
  }
  return s;
}

void InstallResolver(TextContext& ctx) {
  auto resolver = std::make_shared<TemplateKeywordResolver>();
  resolver->services.figures = std::make_shared<TotalsKeywordFigures>();
  ctx.resolver = std::move(resolver);
}

// The form of a header table the printer names in its headerForms, else nullptr.
const HeaderForm* FindHeaderForm(const PrinterTables& t, const DocumentTable* header) {
  // A refused header (nullptr) has no form, so RunDocumentPrinter falls back to the printer's own
  // master query.
  if (!header) return nullptr;
  for (const HeaderForm& h : t.headerForms)
    if (EqualsNoCase(h.header, header->name)) return &h;
  return nullptr;
}

// Opens the master rows of the job's numbers; returns the numbers that found no document.
std::vector<std::string> OpenMaster(TextFrame& f, const PrinterTables& t, const MasterQuery& q) {
  db::Params params;
  std::vector<std::string> bound;
  // Each listed number becomes one bound parameter; `bound` keeps the same items in the same
  // order, so only numbers that were actually bound can be reported missing.
  for (const std::string& n : f.numbers) {
    if (q.numericNumbers) {
      // A non-numeric item under numericNumbers is traced and skipped: it is neither bound nor
      // reported missing.
      if (!IsNumeric(Value(n))) {
        Trace(std::string(t.name) + ": document number " + Quoted(n) +
              " is not a number; the document is left out");
        continue;
      }
      double number = Val(n);
      params.emplace_back(number);
    } else {
      params.emplace_back(n);
    }
    bound.push_back(n);
  }
  // Nothing bound: no statement runs, the master stays closed and nothing is reported missing.
  if (params.empty()) return {};
  f.master.open(*f.ctx.company, MasterStatement(*f.header, q, params.size()), params,
                std::string(t.name) + " master");
  std::vector<std::string> found;
  if (f.master.isOpen()) {
    db::Recordset& rs = f.master.recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      found.push_back(rs.fieldOr(f.header->numberColumn, Value("")).textOrEmpty());
    // The scan leaves the recordset at its end, so it is rewound when it holds rows.
    if (rs.recordCount() > 0) rs.moveFirst();
  }
  std::vector<std::string> missing;
  for (const std::string& n : bound) {
    bool hit = std::any_of(found.begin(), found.end(), [&](const std::string& x) {
      // Numeric kinds compare as numbers through Val; text kinds ignore letter case, matching how
      // the list was split.
      return q.numericNumbers ? Val(x) == Val(n) : EqualsNoCase(x, n);
    });
    if (!hit) missing.push_back(n);
  }
  return missing;
}

// Sets the document state for the master row the frame stands on.
void StartDocument(TextFrame& f, const PrinterTables& t) {
  // Resetting before every document of every copy keeps totals, page numbers and flags from
  // carrying over.
  f.doc = DocumentState{};
  // The number as stored: the key of every statement of the document.
  f.doc.number = f.master.storedOr(f.header->numberColumn, Value::null());
  f.doc.numberText = f.doc.number.textOrEmpty();
  // The previous document's lines, cells and waiting block are dropped, so the printer's
  // startDocument begins from nothing.
  f.lines.close();
  f.cells.clear();
  f.block = ProductBlock{};
  // Every document begins on line 1 of a page.
  f.ctx.out.endLine();
  // The page position is the writer's paper lines minus pageTop, so pageTop must be taken after
  // the line is ended.
  f.doc.pageTop = f.ctx.out.paperLines();
  if (t.partyRowPerDocument) f.ctx.openPartyRow(f.master.storedOr("pcode", Value::null()));
  // Only the amounts are zeroed; the codes loaded once per run are kept.
  f.taxAccounts.zeroAmounts();
}

// One document: the page loop until the document end.
void PrintDocument(TextFrame& f, DocumentPrinter& printer, const PrinterTables& t) {
  StartDocument(f, t);
  printer.startDocument(f);
  PageStep step = PageStep::NewPage;
  int stalled = 0;  // turns of the lines in a row that neither consumed a row nor printed
  while (true) {
    switch (step) {
      case PageStep::NewPage:
        // Counted before the hook runs, including the first page of the document.
        ++f.doc.pagesOpened;
        step = printer.newPage(f);
        break;
      case PageStep::Band:
        step = printer.band(f);
        break;
      case PageStep::Lines: {
        // The lines are done only when no row is left and no block waits for the next page.
        if (f.linesAtEnd()) {
          step = PageStep::DocumentEnd;
          break;
        }
        // A turn consumes a row or prints a part of the waiting block (a page that holds no
        // block yet always takes a part), so the loop ends.
        const bool rows = f.lines.isOpen();
        // With `lines` closed there is no position to compare, and only partsPrinted can show
        // progress.
        const long before = rows ? f.lines.recordset().position() : 0;
        const uint64_t parts = f.partsPrinted;
        step = printer.printLine(f);
        const bool moved = rows && f.lines.isOpen() && f.lines.recordset().position() != before;
        if (moved || f.partsPrinted != parts) {
          stalled = 0;
        } else if (++stalled >= 2) {
          Trace(std::string(t.name) + ": a product line did not move on; the next one follows");
          f.block = ProductBlock{};
          if (f.lines.hasRow()) f.lines.recordset().moveNext();
          stalled = 0;
        }
        break;
      }
      case PageStep::DocumentEnd:
        // documentEnd makes any page breaks it needs itself; the loop ends with it.
        printer.documentEnd(f);
        return;
    }
  }
}

}  // namespace

TextFrame::TextFrame(app::Job& j, const TextJobArgs& a)
    : job(j), args(a), ctx(j.CompanyConnection) {
  // An empty sector mode from the job becomes "QUZW".
  ctx.settings.sectorMode = j.SectorMode.empty() ? "QUZW" : j.SectorMode;
  ctx.settings.programFolder = j.ProgramFolder;
  ctx.settings.reportFolder = j.ReportFolder;
  ctx.settings.textFolder = j.OutputFolder;
  ctx.settings.userName = j.UserName;
  ctx.settings.printerName = j.PrinterName;
  InstallResolver(ctx);
}

ColumnTable DocumentPrinter::buildColumns(TextFrame& f) { return BuildProductColumns(f.ctx, 0); }

std::string TextOutputPath(std::string_view folder, std::string_view name) {
  std::vector<std::string> dropped;
  // NameInsideFolder fills `dropped` with the parts it leaves out of the kept name; each one is
  // traced.
  std::string kept = NameInsideFolder(name, dropped);
  for (const std::string& part : dropped)
    Trace("Text output name " + Quoted(name) + ": the part " + Quoted(part) + " is left out");
  // A name without a separator of its own would land beside the folder, not in it.
  if (!kept.empty() && kept.front() != '/') {
    Trace("Text output name " + Quoted(name) + " has no separator before it; it is written in " +
          Quoted(folder));
    kept.insert(0, 1, '/');
  }
  return std::string(folder) + kept;
}

bool OpenTextOutput(app::Job& job, TextContext& ctx, const std::string& path, std::string_view proc) {
  // The refusal is tested before opening, so a program file is never created over or emptied.
  if (RefuseOwnFile(std::string(proc) + ": the output file " + Quoted(path), path,
                    job.ProgramOwnFiles(), true)) {
    job.FailOutput("the output file " + path + " is a file of the program");
    return false;
  }
  if (ctx.out.open(path)) return true;
  Trace(std::string(proc) + ": cannot create the output file " + Quoted(path) + ": " +
        ctx.out.error());
  job.FailOutput(ctx.out.error());
  return false;
}

bool HaveCompanyDatabase(app::Job& job, const TextContext& ctx, std::string_view proc) {
  if (ctx.company) return true;
  Trace(std::string(proc) +
        ": the company database could not be opened; nothing is printed and no output file is "
        "written");
  job.FailOutput("the company database could not be opened");
  return false;
}

void EndDocumentTransaction(std::optional<db::Transaction>& transaction, std::string_view proc) {
  // A failed commit is only traced; the transaction is reset either way, so the next document
  // starts without one.
  if (transaction) {
    try {
      transaction->commit();
    } catch (const std::exception& e) {
      Trace(std::string(proc) +
            ": the document's changes to the company database were not saved: " + e.what());
    }
  }
  transaction.reset();
}

std::vector<std::string> LoadTaxAccountCodes(TextContext& ctx) {
  std::vector<std::string> codes;
  if (!ctx.company) return codes;
  try {
    db::Recordset rs = ctx.company->query(
        "select party.pcode from party left join groupaccount on "
        "party.accounttype=groupaccount.groupaccno where groupaccount.groupaccno=20 or "
        "groupaccount.groupunder=20 order  by party.accountorder, party.pname");
    // Leading blanks are trimmed from each code; if the query fails part way, the codes already
    // read are returned.
    for (; !rs.eof(); rs.moveNext()) codes.push_back(LTrim(rs.field("pcode").textOrEmpty()));
  } catch (const std::exception& e) {
    Trace(errorTraceText("Tax accounts", e, 7));
  }
  return codes;
}

std::string MasterStatement(const DocumentTable& header, const MasterQuery& q, size_t count) {
  const std::string h(header.name);
  std::string list;
  for (size_t i = 0; i < count; ++i) list += i ? ",?" : "?";
  const bool party = q.partyName && !q.distinctNumbers;
  // E.g. header "sale", numberColumn "invno", partyName true, orderBy "invdate,invno", count 2
  // gives "select sale.*,party.pname as party_nm from sale left join party on
  // sale.pcode=party.pcode where sale.invno in (?,?) order by invdate,invno".
  std::string s = q.distinctNumbers
                      ? "select distinct " + h + "." + std::string(header.numberColumn)
                      : "select " + h + ".*";
  if (party) s += ",party.pname as party_nm";
  s += " from " + h;
  if (party) s += " left join party on " + h + ".pcode=party.pcode";
  s += " where " + h + "." + std::string(header.numberColumn) + " in (" + list + ")";
  if (!q.orderBy.empty()) s += " order by " + std::string(q.orderBy);
  return s;
}

std::string RunDocumentPrinter(app::Job& job, DocumentPrinter& printer, const TextJobArgs& args) {
  const PrinterTables& t = printer.tables();
  const std::string name(t.name);
  TextFrame f(job, args);
  const std::string path = TextOutputPath(job.OutputFolder, args.outputName);
  // Without the database the path is still returned, but no file is created.
  if (!HaveCompanyDatabase(job, f.ctx, name)) return path;
  StatementCapture capture(f.ctx.company);

  f.header = Accepted(t.headers, args.headerTable, TableRole::Header);
  const HeaderForm* form = FindHeaderForm(t, f.header);
  const MasterQuery& master = form ? form->master : t.master;
  // With ownLines the header table serves as the detail table, and the job's detail name is not
  // checked.
  f.detail = form && form->ownLines ? f.header
                                    : Accepted(t.details, args.detailTable, TableRole::Detail);
  // Each check below may clear `documents`, but all of them run, so every problem gets its own
  // trace line; the output file is still made.
  bool documents = true;
  if (!f.header) {
    Trace(name + ": " + Quoted(args.headerTable) +
          " is not a header table of this printer; no document is printed");
    documents = false;
  }
  if (!f.detail) {
    Trace(name + ": " + Quoted(args.detailTable) +
          " is not a detail table of this printer; no document is printed");
    documents = false;
  }
  f.numbers = SplitNumberList(args.numbers, name,
                              master.numericNumbers ? NumberKey::Numeric : NumberKey::Text)
                  .documents;
  // SplitNumberList already skips blank items; the list is split again here only to trace that
  // some item was empty.
  const std::vector<std::string> items = Split(args.numbers, ",");
  if (std::any_of(items.begin(), items.end(), [](const std::string& i) { return Trim(i).empty(); }))
    Trace(name + ": empty items of the number list " + Quoted(args.numbers) + " are left out");
  if (f.numbers.empty()) {
    Trace(name + ": the number list " + Quoted(args.numbers) + " holds no number");
    documents = false;
  }

  // Run-wide rows: company and parameter, the master rows, the layout rows.
  f.ctx.closeRunRows();
  f.ctx.partyRow.close();
  f.ctx.openCompanyAndParameter();
  if (f.ctx.parameterRow.isOpen()) job.ParameterRow = f.ctx.parameterRow.recordset();
  std::vector<std::string> missing;
  // The master is opened only while documents still hold; the missing numbers are traced later
  // only if the layout row was found too.
  if (documents && f.ctx.company) missing = OpenMaster(f, t, master);
  f.ctx.openLayoutRows(args.recordName);
  if (!f.ctx.layoutRow.hasRow()) {
    Trace(name + ": layout record " + Quoted(args.recordName) +
          " not found; no document is printed");
    documents = false;
  }
  if (documents && !missing.empty())
    Trace(name + ": no " + std::string(f.header->name) + " document for " + JoinQuoted(missing));
  if (documents) {
    // The columns and tax codes are loaded only for a run that prints.
    f.columns = printer.buildColumns(f);
    f.taxAccounts.setCodes(LoadTaxAccountCodes(f.ctx));
  }

  // The output file.
  if (!OpenTextOutput(job, f.ctx, path, name)) return path;
  // The reverse tear-off space comes before any document and PrintTearOffSpace after the last
  // line.
  ReverseTearOffSpace(f.ctx);
  if (documents && f.master.isOpen()) {
    // With copies below 1 the loop does not run and the file holds only the tear-off feeds.
    for (f.copy = 1; f.copy <= args.copies; ++f.copy) {
      db::Recordset& rs = f.master.recordset();
      // Each copy rewinds, because the previous copy left the master at its end.
      if (rs.recordCount() > 0) rs.moveFirst();
      for (; !rs.eof(); rs.moveNext()) {
        PrintDocument(f, printer, t);
        // A write failure stops both loops; the close below still reports it.
        if (f.ctx.out.failed()) break;
      }
      if (f.ctx.out.failed()) break;
    }
  }
  // The file's last line is ended, so that the next job begins on line 1 of a page.
  f.ctx.out.endLine();
  PrintTearOffSpace(f.ctx);
  // A failed close is traced and fails the job's output; the path is returned either way.
  if (!f.ctx.out.close()) {
    Trace(name + ": the output file " + Quoted(path) + " failed: " + f.ctx.out.error());
    job.FailOutput(f.ctx.out.error());
  }
  return path;
}

}  // namespace qz::text
