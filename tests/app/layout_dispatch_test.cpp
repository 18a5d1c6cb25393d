// Windows printing of a layout record, run through the real executable: which report routine a
// layout reaches and with which arguments (read from the routine's trace line), the batch and
// copy loops, the page values, and the failures that must print nothing.
#include <gtest/gtest.h>

#include <set>

#include "run_job.h"

namespace qz::test {
namespace layout_dispatch_test {

// The nine page values a routine receives after the output kind when customfooter is off. A
// routine's page argument is the kind followed by these values, so a preview shows as
// "0,0,0,0,0,0,0,0,0,0".
const std::string kZeroPage = "0,0,0,0,0,0,0,0,0";  // the nine layout page values

// One style code and the single routine line it must produce. An empty call means the job must
// reach no routine at all.
struct StyleCase {
  int code;
  std::string call;  // the routine's line; "" when nothing is printed
};

// Every style code reaches its routine with the arguments of its row. The job: numbers "11",
// copies 2, preview (kind 0), forMail 1; customfooter is off, so the page values are 0. The
// layout file is no layout and the home holds no stock layout, so no routine gets past its
// layout: a routine that makes the mail PDF the job asks for (forMail 1) makes none, and the job
// ends with exit status 3; for the others the job was a preview, which is no failure.
TEST(LayoutDispatch, EveryStyleCodeReachesItsRoutine) {
  // The preview kind 0 joined to the nine zero page values, which is the page argument most rows
  // expect.
  const std::string P = "0," + kZeroPage;
  const StyleCase cases[] = {
      {1101, "VY_SaleInvoicePreview called. Args=report.rpt; 11; SALE; sale; saledetail; " + P +
                 "; 2; 0; 0; True; True; 1; ; "},
      {32001, "VY_SaleInvoicePreview called. Args=report.rpt; 11; SALE; sale; saledetail; " + P +
                  "; 2; 0; 0; True; True; 1; ; "},
      {11011, "SizeSalePreview called. Args=report.rpt; 11; SALE; sale; saledetail"},
      {1201, "PackPreview called. Args=report.rpt; 11; PACK; packdetail; " + P + "; 2; 1"},
      {1301, "SaleOrderPreview called. Args=report.rpt; 11; orderin; " + P + "; 2; 1"},
      {1401, "SamplePreview called. Args=report.rpt; 11; Sample; Sampledetail; " + P + "; 2; 1"},
      {1501, "MoneyReceiptPreview called. Args=report.rpt; 11; " + P + "; 2; 0; 1"},
      {2101, "PurchasePreview called. Args=report.rpt; 11; Purchase; Purchasedetail; " + P + "; 2"},
      {2222, "RevChargePurchasePreview called. Args=report.rpt; 11; " + P + "; 2"},
      {2201, "ChallanPreview called. Args=report.rpt; 11; challan; challandetail; " + P + "; 2"},
      {2301, ""},
      {2401,
       "CompanyOrderPreview called. Args=report.rpt; 11; companyOrder; "
       "CompanyOrderdetail; " +
           P + "; 2"},
      {3101,
       "CreditNotePreview called. Args=report.rpt; 11; Credit; Creditdetail; " + P + "; 2; 1"},
      {3201,
       "TransferInPreview called. Args=report.rpt; 11; Transferin; Transferindetail; " + P + "; 2"},
      {3301,
       "TransferOutPreview called. Args=report.rpt; 11; TOUT; Transferout; "
       "Transferoutdetail; " +
           P + "; 2; 0; Remarks; 1"},
      {3401, "ReplaceInPreview called. Args=report.rpt; 11; replacein; 2"},
      {3501, "ReplaceOutPreview called. Args=report.rpt; 11; replaceout; 2"},
      {3601, "ShortagePreview called. Args=report.rpt; 11; Shortage; Shortagedetail; " + P + "; 2"},
      {3701, "SurplusPreview called. Args=report.rpt; 11; Surplus; Surplusdetail; " + P + "; 2"},
      {3801, "BreakagePreview called. Args=report.rpt; 11; Breakage; Breakagedetail; " + P + "; 2"},
      {3901, "StockTransferPreview called. Args=report.rpt; 11; StockTransfer; " + P + "; 2"},
      {31001,
       "QuotationPreview called. Args=report.rpt; 11; Quotation; Quotationdetail; " + P + "; 2; 1"},
      {31101, "HoldPreview called. Args=report.rpt; 11; Hold; Holddetail; " + P + "; 2"},
      {31201, "ReleasePreview called. Args=report.rpt; 11; Release; Releasedetail; " + P + "; 2"},
      {31301, "DebitNotePreview called. Args=report.rpt; 11; Debit; Debitdetail; " + P + "; 2"},
      {5101, "VoucherPreview called. Args=report.rpt; 11; " + P + "; 2"},
      {5155, "RevChargeVoucherPreview called. Args=report.rpt; 11; " + P + "; 2"},
      {5201, "JournalPreview called. Args=report.rpt; 11; " + P + "; 2; 0"},
      {5301, "MJournalPreview called. Args=report.rpt; 11; " + P + "; 2"},
      {1801, "BillCollectionPreview called. Args=report.rpt; 11; 0; 2"},
      {6101, "CommissionPreview called. Args=report.rpt; 11; 0; 2"},
      {6201, "ClaimPreview called. Args=report.rpt; 11; 0; 2"},
      {9001, ""},
      {4242, ""},
  };
  // The style codes whose routines make the mail PDF that forMail 1 asks for. With a file that is
  // no layout they make none, so only these codes end the job with exit status 3, and every other
  // code ends with 0.
  const std::set<int> mailing = {1101, 32001, 1201, 1301, 1401, 1501, 3101, 3301, 31001};
  JobHome home;
  // One home serves every case. reset clears it before each code so that one case's layout row and
  // routine trace cannot show up in the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    home.reset();
    home.addLayout("SALEBILL", c.code);
    WindowsJob job;
    job.copies = "2";
    job.forMail = "1";
    job.transferOutText = "Remarks";
    EXPECT_EQ(home.runWindows(job), mailing.contains(c.code) ? 3 : 0);
    auto calls = home.routineCalls();
    // Codes 2301, 9001 and 4242 must reach no routine. Every other code must be reached exactly
    // once, because a preview with copies 2 is one call carrying both copies.
    if (c.call.empty()) {
      EXPECT_TRUE(calls.empty()) << calls.front();
    } else {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0], c.call);
    }
    // The check for the report file must pass for every code, including the codes that reach no
    // routine.
    EXPECT_TRUE(home.traceStartingWith("Report file missing").empty());
  }
}

// The trace must show the start line first (with the mail file name and location taken from the
// extra items), then the database opening, then the layout lookup.
TEST(LayoutDispatch, StartAndLayoutTraceLines) {
  JobHome home;
  home.addLayout("SALEBILL", 2101);
  WindowsJob job;
  job.recno = "11,12";
  job.forMail = "1";
  job.extra = {"mail.pdf", "/tmp/mail"};
  home.runWindows(job);
  auto t = home.trace();
  // Gives the index of an exact trace line, or t.size() when the line is absent. Because start <
  // opened < layout < size, all three lines were found, in that order.
  auto at = [&](std::string_view line) { return std::find(t.begin(), t.end(), line) - t.begin(); };
  auto start =
      at("WindowsPrintingCustom start. RecNm=SALEBILL; recno=11,12; PrintToDevice=PREVIEW; "
         "forMail=1; PdfFileName=mail.pdf; PdfFileLocation=/tmp/mail");
  auto opened = at("WindowsPrintingCustom DB opened.");
  auto layout = at("distributionparameter opened. RecName=SALEBILL; Count=1");
  EXPECT_LT(start, opened);
  EXPECT_LT(opened, layout);
  EXPECT_LT(layout, static_cast<long>(t.size()));
}

// A style code stored as text ('1201') still selects the pack routine. A row whose remarksstyle is
// Null selects no routine, and the job still ends with status 0.
TEST(LayoutDispatch, StyleCodeStoredAsTextMatchesAndNullMatchesNothing) {
  {
    JobHome home;
    home.db().exec(
        "insert into distributionparameter(recordname, headline10, remarksstyle) "
        "values ('SALEBILL', 'report.rpt', '1201');");
    // The row names report.rpt, so that file must exist for the job to get past the file check.
    WriteFile(home.file("report.rpt"), "<report/>");
    home.runWindows(WindowsJob{});
    ASSERT_EQ(home.routineCalls().size(), 1u);
    EXPECT_TRUE(home.routineCalls()[0].starts_with("PackPreview called."));
  }
  {
    JobHome home;
    home.db().exec(
        "insert into distributionparameter(recordname, headline10) "
        "values ('SALEBILL', 'report.rpt');");
    WriteFile(home.file("report.rpt"), "<report/>");
    EXPECT_EQ(home.runWindows(WindowsJob{}), 0);
    EXPECT_TRUE(home.routineCalls().empty());
  }
}

// An output word of the job and the kind number the routine receives as the first value of its
// page argument.
struct OutputCase {
  std::string word;
  std::string kind;
};

TEST(LayoutDispatch, OutputWordsBecomeOutputKinds) {
  // Only the exact upper-case words map to kinds 1 to 6. "printer" in lower case and an unknown
  // word such as "FAX" both fall back to preview, kind 0.
  const OutputCase cases[] = {{"PREVIEW", "0"}, {"PRINTER", "1"}, {"MS-EXCEL", "2"},
                              {"MS-WORD", "3"}, {"TXT", "4"},     {"PDF", "5"},
                              {"MAILPDF", "6"}, {"printer", "0"}, {"FAX", "0"}};
  JobHome home;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    home.reset();
    // Style 5101 reaches the voucher routine, whose arguments end with the page values and then
    // the copies, so both can be read off one line.
    home.addLayout("SALEBILL", 5101);
    WindowsJob job;
    job.device = c.word;
    home.runWindows(job);
    ASSERT_EQ(home.routineCalls().size(), 1u);
    EXPECT_EQ(home.routineCalls()[0],
              "VoucherPreview called. Args=report.rpt; 11; " + c.kind + "," + kZeroPage + "; 1");
  }
}

struct CopiesCase {
  std::string item;
  std::string copies;
};

// A copies item of 0, empty, not a number, or 40000 gives one copy. Fractional text is rounded
// half to even, so "2.5" gives 2 and "3.5" gives 4.
TEST(LayoutDispatch, CopiesZeroEmptyTextOrTooLargeGiveOne) {
  const CopiesCase cases[] = {{"0", "1"}, {"", "1"},    {"abc", "1"}, {"40000", "1"},
                              {"3", "3"}, {"2.5", "2"}, {"3.5", "4"}};
  JobHome home;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    home.reset();
    home.addLayout("SALEBILL", 5101);
    WindowsJob job;
    job.copies = c.item;
    home.runWindows(job);
    ASSERT_EQ(home.routineCalls().size(), 1u);
    EXPECT_EQ(home.routineCalls()[0],
              "VoucherPreview called. Args=report.rpt; 11; 0," + kZeroPage + "; " + c.copies);
  }
}

// One loop case: the style code, whether company rows with sectorids 1 and 5 are added (which
// turns the routines into their _QUZR forms), the job's device, numbers and copies, the
// DefaultPrintSet value, and the call shapes expected in order.
struct LoopCase {
  std::string name;
  int code;
  bool quzr;
  std::string device, recno, copies;
  std::string defaultPrintSet;     // "" for no parameter2 row
  std::vector<std::string> calls;  // routine and the recno; copies
};

// The routine, the numbers and the copies of each call.
std::vector<std::string> CallShapes(const JobHome& home) {
  // Reduces each routine line to "name recno xcopies", so the loop cases compare only what the
  // loops change.
  std::vector<std::string> shapes;
  for (auto& l : home.routineCalls()) {
    // The routine name runs to the first space. For example, "VY_SaleInvoicePreview" is taken from
    // "VY_SaleInvoicePreview called. Args=...".
    auto name = l.substr(0, l.find(' '));
    std::vector<std::string> args;
    // The arguments after "Args=" are split on "; ", and the last piece runs to the end of the
    // line. For "report.rpt; 11; SALE; sale; saledetail; 0,...; 2; ..." the recno args[1] is "11"
    // and the copies args[6] is "2", giving "VY_SaleInvoicePreview 11 x2".
    std::string rest = l.substr(l.find("Args=") + 5);
    size_t s = 0;
    while (true) {
      size_t e = rest.find("; ", s);
      args.push_back(rest.substr(s, e == std::string::npos ? std::string::npos : e - s));
      if (e == std::string::npos) break;
      s = e + 2;
    }
    // recno is the second argument; copies follow the page values (the sixth argument).
    shapes.push_back(name + " " + args[1] + " x" + args[6]);
  }
  return shapes;
}

TEST(LayoutDispatch, BatchAndCopyLoops) {
  // A sale job sent to PRINTER is split into one call per document when copies exceed 1 (one call
  // per copy) or DefaultPrintSet is 2. A lower-case printer or a preview makes one call with the
  // whole list and all copies. An empty list makes no call, and empty items are skipped. A
  // document listed again, in any letters, is printed once per copy. Transfer-out keeps the whole
  // list and loops only over copies when DefaultPrintSet is 2.
  const LoopCase cases[] = {
      {"sale batch per document and copy",
       1101,
       false,
       "PRINTER",
       "11,12",
       "2",
       "",
       {"VY_SaleInvoicePreview 11 x1", "VY_SaleInvoicePreview 11 x1", "VY_SaleInvoicePreview 12 x1",
        "VY_SaleInvoicePreview 12 x1"}},
      {"sale one copy without defaultprintset",
       1101,
       false,
       "PRINTER",
       "11,12",
       "1",
       "",
       {"VY_SaleInvoicePreview 11,12 x1"}},
      {"sale defaultprintset 2 as text",
       32001,
       false,
       "PRINTER",
       "11,12",
       "1",
       "2",
       {"VY_SaleInvoicePreview 11 x1", "VY_SaleInvoicePreview 12 x1"}},
      {"sale defaultprintset not a number",
       1101,
       false,
       "PRINTER",
       "11,12",
       "1",
       "abc",
       {"VY_SaleInvoicePreview 11,12 x1"}},
      {"sale lower-case printer",
       1101,
       false,
       "printer",
       "11,12",
       "2",
       "2",
       {"VY_SaleInvoicePreview 11,12 x2"}},
      {"sale preview with copies",
       1101,
       false,
       "PREVIEW",
       "11,12",
       "2",
       "2",
       {"VY_SaleInvoicePreview 11,12 x2"}},
      {"sale batch with an empty list", 1101, false, "PRINTER", "", "2", "", {}},
      {"sale batch skips an empty item",
       1101,
       false,
       "PRINTER",
       "11,,12",
       "1",
       "2",
       {"VY_SaleInvoicePreview 11 x1", "VY_SaleInvoicePreview 12 x1"}},
      {"sale batch: a document listed again, in any letters, prints once per copy",
       1101,
       false,
       "PRINTER",
       "A7,12,a7,A7",
       "2",
       "",
       {"VY_SaleInvoicePreview A7 x1", "VY_SaleInvoicePreview A7 x1", "VY_SaleInvoicePreview 12 x1",
        "VY_SaleInvoicePreview 12 x1"}},
      {"QUZR sale batch: one copy per pass, number unquoted",
       1101,
       true,
       "PRINTER",
       "11,12",
       "2",
       "",
       {"VY_SaleInvoicePreview_QUZR 11 x1", "VY_SaleInvoicePreview_QUZR 11 x1",
        "VY_SaleInvoicePreview_QUZR 12 x1", "VY_SaleInvoicePreview_QUZR 12 x1"}},
      {"QUZR sale single",
       1101,
       true,
       "PREVIEW",
       "11,12",
       "3",
       "",
       {"VY_SaleInvoicePreview_QUZR 11,12 x3"}},
      {"transfer-out copies without defaultprintset 2",
       3301,
       false,
       "PRINTER",
       "11,12",
       "3",
       "1",
       {"TransferOutPreview 11,12 x3"}},
      {"transfer-out copy loop",
       3301,
       false,
       "PRINTER",
       "11,12",
       "3",
       "2",
       {"TransferOutPreview 11,12 x1", "TransferOutPreview 11,12 x1",
        "TransferOutPreview 11,12 x1"}},
      {"QUZR transfer-out copy loop",
       3301,
       true,
       "PRINTER",
       "11",
       "2",
       "2",
       {"TransferOutPreview_QUZR 11 x1", "TransferOutPreview_QUZR 11 x1"}},
      {"QUZR transfer-out preview",
       3301,
       true,
       "PREVIEW",
       "11",
       "2",
       "2",
       {"TransferOutPreview_QUZR 11 x2"}},
  };
  JobHome home;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    home.reset();
    home.addLayout("SALEBILL", c.code);
    // Company rows with sectorids 1 and 5 make the job call the _QUZR routines.
    if (c.quzr) home.db().exec("insert into company(sectorid, name) values (1, 'A'), (5, 'B');");
    // Without a DefaultPrintSet value no parameter2 row is written at all. This differs from a row
    // holding text such as "abc", which is bound as a parameter and stored as given.
    if (!c.defaultPrintSet.empty())
      home.db().conn().execute(
          "insert into parameter2(FieldName1, FiledValue2) values ('DefaultPrintSet', ?)",
          {Value(c.defaultPrintSet)});
    WindowsJob job;
    job.device = c.device;
    job.recno = c.recno;
    job.copies = c.copies;
    // The layout file is no layout: a routine asked to print cannot (exit status 3); a preview
    // is no failure, nor a job that calls no routine.
    EXPECT_EQ(home.runWindows(job), c.device == "PRINTER" && !c.calls.empty() ? 3 : 0);
    EXPECT_EQ(CallShapes(home), c.calls);
  }
}

// A single, unsplit sale invoice call is announced by exactly one "Calling ... single." line. That
// line names the report, the whole number list and the forMail flag.
TEST(LayoutDispatch, SingleSaleInvoiceCallIsTraced) {
  JobHome home;
  home.addLayout("SALEBILL", 1101);
  WindowsJob job;
  job.recno = "11,12";
  job.forMail = "1";
  home.runWindows(job);
  EXPECT_EQ(home.traceStartingWith("Calling VY_SaleInvoicePreview single.").size(), 1u);
  EXPECT_EQ(home.traceStartingWith("Calling VY_SaleInvoicePreview single.")[0],
            "Calling VY_SaleInvoicePreview single. Report=report.rpt; recno=11,12; forMail=1");
}

// A layout of eight tables whose eighth declares `eighth`'s fields.
std::string EightTables(const std::string& eighthFields) {
  // Seven empty tables t1 to t7, then an eighth table named Doctor holding the given field
  // elements. The transfer-out test decides its flag from that eighth table.
  std::string xml = "<report format=\"quzprtwn-layout\" version=\"1\">\n";
  for (int i = 1; i <= 7; ++i) xml += "  <table name=\"t" + std::to_string(i) + "\"/>\n";
  xml += "  <table name=\"Doctor\">" + eighthFields + "</table>\n</report>\n";
  return xml;
}

// The QUZR transfer-out routine gets 1 as its last argument only when the report's eighth table
// declares a field named SNO. A file that is no layout gives 0, and the job ends with exit status
// 3.
TEST(LayoutDispatch, QuzrTransferOutGetsTheSnoFlagOfItsReport) {
  struct SnoCase {
    std::string name, layout, flag;
    int status;  // 3: the routine cannot open its layout, so the export is not made
  } cases[] = {
      {"eighth table with sno", EightTables("<field name=\"code\"/><field name=\"SNO\"/>"), "1", 0},
      {"eighth table without sno", EightTables("<field name=\"code\"/>"), "0", 0},
      {"not a layout", "<report/>", "0", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JobHome home;
    home.addLayout("SALEBILL", 3301, "tout.rpt", false);
    WriteFile(home.file("tout.rpt"), c.layout);
    // A company row with sectorid 5 alone is enough to select the _QUZR routine.
    home.db().exec("insert into company(sectorid) values (5);");
    WindowsJob job;
    job.device = "MS-EXCEL";  // the test is made whatever the output
    EXPECT_EQ(home.runWindows(job), c.status);
    ASSERT_EQ(home.routineCalls().size(), 1u);
    EXPECT_TRUE(home.routineCalls()[0].starts_with("TransferOutPreview_QUZR called."));
    EXPECT_TRUE(home.routineCalls()[0].ends_with("; 0; " + c.flag)) << home.routineCalls()[0];
  }
}

struct PageCase {
  std::string name;
  std::string columns;  // SQL values for the layout row after its name, file and style code
  std::string call;
};

// The layout values reach the routines: page values only with customfooter, numbers from text
// rounded half to even, InWordsPosition mapped to the balance switch, Null flags on.
TEST(LayoutDispatch, LayoutValuesReachTheRoutines) {
  // With customfooter -1 the page columns pass through, with text rounded half to even ('2.5' to
  // 2, '3.5' to 4). With customfooter 0 they are all zero. InWordsPosition gives the final
  // argument: 2 becomes 1, 1 and Null give 0, and 3 stays 3. With customfooter -1, Null and empty
  // page columns leave 0.
  const PageCase cases[] = {
      {"customfooter on", "5201, -1, 1, 2, 256, '2.5', '3.5', '10', '11', '12', '13', 2",
       "JournalPreview called. Args=report.rpt; 11; 0,1,256,2,4,2,10,11,12,13; 1; 1"},
      {"customfooter off ignores the page columns",
       "5201, 0, 1, 2, 256, '2.5', '3.5', '10', '11', '12', '13', 1",
       "JournalPreview called. Args=report.rpt; 11; 0," + kZeroPage + "; 1; 0"},
      {"InWordsPosition 3 stays", "5201, 0, 0, 0, 0, '', '', '', '', '', '', 3",
       "JournalPreview called. Args=report.rpt; 11; 0," + kZeroPage + "; 1; 3"},
      {"empty page columns leave 0",
       "5201, -1, NULL, NULL, NULL, NULL, '', NULL, NULL, NULL, NULL, NULL",
       "JournalPreview called. Args=report.rpt; 11; 0," + kZeroPage + "; 1; 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JobHome home;
    home.db().exec(
        "insert into distributionparameter(recordname, headline10, remarksstyle, customfooter, "
        "productheader, pheadertype, bottomlinestyle, line10, line11, line12, line13, line14, "
        "line15, InWordsPosition) values ('SALEBILL', 'report.rpt', " +
        c.columns + ");");
    WriteFile(home.file("report.rpt"), "<report/>");
    home.runWindows(WindowsJob{});
    ASSERT_EQ(home.routineCalls().size(), 1u);
    EXPECT_EQ(home.routineCalls()[0], c.call);
  }
}

TEST(LayoutDispatch, SaleInvoiceFlagsAndProductOrder) {
  // After the copies, the tail holds ProductOrder as a number ('0' as text gives 0), then
  // InWordsPosition mapped as in the page test (2 to 1, 1 and Null to 0). Next come printcreditadj
  // and Hlinestyle, where Null or any value other than 0 gives True and 0 gives False, and finally
  // forMail 0.
  struct FlagCase {
    std::string columns;  // ProductOrder, printcreditadj, Hlinestyle, InWordsPosition
    std::string tail;
  } cases[] = {
      {"1, NULL, NULL, 2", "; 1; 1; 1; True; True; 0; ; "},
      {"'0', 0, 0, 1", "; 1; 0; 0; False; False; 0; ; "},
      {"2, 5, 0, NULL", "; 1; 2; 0; True; False; 0; ; "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns);
    JobHome home;
    home.db().exec(
        "insert into distributionparameter(recordname, headline10, remarksstyle, "
        "ProductOrder, printcreditadj, Hlinestyle, InWordsPosition) values "
        "('SALEBILL', 'report.rpt', 1101, " +
        c.columns + ");");
    WriteFile(home.file("report.rpt"), "<report/>");
    home.runWindows(WindowsJob{});
    ASSERT_EQ(home.routineCalls().size(), 1u);
    std::string call = home.routineCalls()[0];
    EXPECT_TRUE(call.ends_with(c.tail)) << call;
  }
}

// A record name with no layout row is traced with Count=0 and ends with status 0, calling no
// routine and reporting no missing file.
TEST(LayoutDispatch, RecordWithoutLayoutRowPrintsNothing) {
  JobHome home;
  home.addLayout("SALEBILL", 1101);
  WindowsJob job;
  job.recordName = "NOSUCHLAYOUT";
  EXPECT_EQ(home.runWindows(job), 0);
  EXPECT_EQ(home.traceStartingWith("distributionparameter opened.").at(0),
            "distributionparameter opened. RecName=NOSUCHLAYOUT; Count=0");
  EXPECT_TRUE(home.routineCalls().empty());
  EXPECT_TRUE(home.traceStartingWith("Report file missing").empty());
}

// Both rows match "salebill" whatever the letter case, and Count shows 2. The first row, style
// 5101, decides the routine, so the voucher routine runs rather than the pack routine of the
// second row.
TEST(LayoutDispatch, RecordNameIsComparedWithoutCaseAndTheFirstRowCounts) {
  JobHome home;
  home.addLayout("SALEBILL", 5101);
  home.addLayout("SaleBill", 1201);
  WindowsJob job;
  job.recordName = "salebill";
  home.runWindows(job);
  EXPECT_EQ(home.traceStartingWith("distributionparameter opened.").at(0),
            "distributionparameter opened. RecName=salebill; Count=2");
  ASSERT_EQ(home.routineCalls().size(), 1u);
  EXPECT_TRUE(home.routineCalls()[0].starts_with("VoucherPreview"));
}

// A report file that does not exist and an empty file name both end the job with status 0. Each
// leaves the "Report file missing." trace line and the Report Format message, with no error line
// and no routine call.
TEST(LayoutDispatch, MissingReportFileShowsReportFormatAndEnds) {
  for (std::string file : {std::string("missing.rpt"), std::string("")}) {
    SCOPED_TRACE(file);
    JobHome home;
    home.addLayout("SALEBILL", 1101, file, false);
    // Page columns that cannot be read: the file check comes first, so they are never read.
    home.db().exec("update distributionparameter set customfooter = -1, productheader = 'abc';");
    EXPECT_EQ(home.runWindows(WindowsJob{}), 0);
    EXPECT_TRUE(home.traceStartingWith("WindowsPrintingCustom error.").empty());
    EXPECT_EQ(home.traceStartingWith("Report file missing.").at(0),
              "Report file missing. Path=" + home.path() + "/" + file);
    std::string raw = home.rawTrace();
    EXPECT_NE(raw.find("Report Format"), std::string::npos);
    // The two lines of the message are parted by a carriage return alone (which the trace
    // writes as "\r", so that a trace line stays one line).
    EXPECT_NE(raw.find("Printing Report File: " + file + " For Format: SALEBILL At Location: " +
                       home.path() + " Is Not Found!\\rPlease Choose Other Format!"),
              std::string::npos);
    EXPECT_TRUE(home.routineCalls().empty());
  }
}

// Every row of every table but the scratch tables that report routines empty and refill
// (temp3, temp4, Invtaxdetail), as text.
std::string KeptRows(CompanyDb& db) {
  // Tables are read in name order, so the text from two runs compares line by line. The brackets
  // keep each name usable as a table name in the select.
  std::string out;
  db::Recordset tables =
      db.conn().query("select name from sqlite_master where type = 'table' order by name");
  for (; !tables.eof(); tables.moveNext()) {
    const std::string table = tables.field("name").textOrEmpty();
    if (table == "temp3" || table == "temp4" || table == "Invtaxdetail") continue;
    db::Recordset rows = db.conn().query("select * from [" + table + "]");
    for (; !rows.eof(); rows.moveNext()) {
      out += table;
      // Each row becomes its table name followed by every field's debug text, each field after a
      // "|", so a change to any field of any kept row changes the result.
      for (int c = 0; c < rows.fieldCount(); ++c) out += "|" + rows.field(c).debugString();
      out += "\n";
    }
  }
  return out;
}

TEST(LayoutDispatch, QuotesInTheJobChangeNoStatement) {
  JobHome home;
  home.addLayout("SALEBILL", 2101);
  home.db().exec("insert into company(sectorid, name) values (1, 'Our Company');");
  const std::string before = KeptRows(home.db());
  // Proves the company row is part of the compared text, so an unwanted update or delete of it
  // would show up.
  ASSERT_NE(before.find("Our Company"), std::string::npos);
  // A record name that would select every row if it were spliced into the statement.
  WindowsJob job;
  job.recordName = "X' OR '1'='1";
  job.recno = "1' OR '1'='1";
  job.device = "PRINTER";
  EXPECT_EQ(home.runWindows(job), 0);
  // Count=0 shows the quoted record name was compared as a whole value: spliced into the statement
  // it would have matched every row.
  EXPECT_EQ(home.traceStartingWith("distributionparameter opened.").at(0),
            "distributionparameter opened. RecName=X' OR '1'='1; Count=0");
  EXPECT_TRUE(home.routineCalls().empty());
  // The document number reaches the routine as received, and no statement fails on it (the
  // layout file is no layout: nothing is printed, exit status 3).
  job.recordName = "SALEBILL";
  EXPECT_EQ(home.runWindows(job), 3);
  ASSERT_EQ(home.routineCalls().size(), 1u);
  EXPECT_EQ(home.routineCalls()[0],
            "PurchasePreview called. Args=report.rpt; 1' OR '1'='1; "
            "Purchase; Purchasedetail; 1," +
                kZeroPage + "; 1");
  EXPECT_TRUE(home.traceStartingWith("WindowsPrintingCustom error").empty());
  // Every kept row is unchanged after both runs, so neither quoted value altered the data.
  EXPECT_EQ(KeptRows(home.db()), before);
}

TEST(LayoutDispatch, MissingDatabaseIsTracedAndPrintsNothing) {
  JobHome home;
  WindowsJob job;
  // The Data Source names a database file that does not exist in the home.
  auto items = job.items("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + home.file("none.db"));
  EXPECT_EQ(home.runJob(JobOf(items)), 0);
  // The missing database gives one Main error, ending in "; Erl=74", and at least one
  // WindowsPrintingCustom error, yet the job still exits with 0 and prints nothing.
  EXPECT_EQ(home.traceStartingWith("Main error.").size(), 1u);
  EXPECT_TRUE(home.traceStartingWith("Main error.")[0].ends_with("; Erl=74"));
  EXPECT_FALSE(home.traceStartingWith("WindowsPrintingCustom error.").empty());
  EXPECT_TRUE(home.routineCalls().empty());
  EXPECT_TRUE(home.traceStartingWith("Report file missing").empty());
}

TEST(LayoutDispatch, DatabaseWithoutLayoutTableIsTracedAndPrintsNothing) {
  JobHome home;
  // Without the layout table the lookup fails before any "distributionparameter opened." line.
  // Every error line it leaves ends in "; Erl=0", and the exit status stays 0.
  home.db().exec("drop table distributionparameter;");
  EXPECT_EQ(home.runWindows(WindowsJob{}), 0);
  EXPECT_FALSE(home.traceStartingWith("WindowsPrintingCustom error.").empty());
  for (auto& l : home.traceStartingWith("WindowsPrintingCustom error."))
    EXPECT_TRUE(l.ends_with("; Erl=0")) << l;
  EXPECT_TRUE(home.traceStartingWith("distributionparameter opened.").empty());
  EXPECT_TRUE(home.routineCalls().empty());
  EXPECT_TRUE(home.traceStartingWith("Report file missing").empty());
}

}  // namespace layout_dispatch_test
}  // namespace qz::test
