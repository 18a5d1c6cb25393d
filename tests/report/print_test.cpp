// Printing a report through a scheduler of the test's own (support/print_system.h): the document
// the queue receives, the job id traced, the scheduler's refusal with its reason, a stopped queue
// that holds the job, the print dialog's choices (cancel, pages and copies, a file), and a
// scheduler that cannot be reached.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/error.h"
#include "base/trace.h"
#include "report/report.h"
#include "sample.h"
#include "support/fixture.h"
#include "support/print_system.h"
#include "support/skip.h"
#include "tools.h"

namespace fs = std::filesystem;

namespace qz::report {
namespace print_test {

using test::PrintSystem;

std::string Pages(const std::string& pdf) { return Shell("pdfinfo '" + pdf + "'"); }

TEST(Print, AReportGoesToTheQueueChosenByNameAndItsJobIdIsTraced) {
  QZ_PRINT_SYSTEM(cups);
  test::TempHome home;
  auto r = test::BoundSample(60);
  r->setTitle("Sample invoices");
  bool listed = false;
  for (const PrinterEntry& p : SystemPrinters()) {
    listed = listed || p.deviceName == PrintSystem::kKeep;
    EXPECT_EQ(p.isDefault, p.deviceName == PrintSystem::kKeep) << p.deviceName;
  }
  ASSERT_TRUE(listed) << "the queue is not among the printers the engine sees";
  ASSERT_TRUE(r->selectPrinter("", std::string("  ") + PrintSystem::kKeep + " ", ""));  // trimmed
  EXPECT_EQ(r->printerName(), PrintSystem::kKeep);
  const int before = cups->lastJob();
  r->printOut(false, 1);

  const auto jobs = cups->jobsAfter(before);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].queue, PrintSystem::kKeep);
  EXPECT_EQ(jobs[0].title, "Sample invoices");
  int status = 0;
  const std::string check = Shell("qpdf --check '" + jobs[0].document + "'", &status);
  EXPECT_EQ(status, 0) << check;
  const std::string info = Pages(jobs[0].document);
  EXPECT_NE(info.find("Pages:           " + std::to_string(r->pageCount()) + "\n"), std::string::npos) << info;
  EXPECT_NE(info.find("595 x 842 pts"), std::string::npos) << info;  // A4
  // The queue received the PDF of our own writer: its text reads back.
  const std::string text = Shell("pdftotext -layout '" + jobs[0].document + "' -");
  EXPECT_TRUE(InOrder(text, {"Sharma Traders", "Item 1", "Item 60", "Gupta & Sons", "Rice bag"}))
      << text;
  const std::string trace = test::ReadFile(TraceFilePath());
  EXPECT_NE(trace.find("Print job " + std::to_string(jobs[0].id) +
                       " of \"Sample invoices\" taken by the print system on \"keep\" (" +
                       std::to_string(r->pageCount()) + " pages, 1 copy)"),
            std::string::npos)
      << trace;
}

TEST(Print, TheDefaultQueueTakesAReportWithoutAPrinter) {
  QZ_PRINT_SYSTEM(cups);
  test::TempHome home;
  auto r = test::BoundSample();
  const int before = cups->lastJob();
  r->printOut(false, 2);
  const auto jobs = cups->jobsAfter(before);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].queue, PrintSystem::kKeep);
  const std::string trace = test::ReadFile(TraceFilePath());
  EXPECT_NE(trace.find("on \"keep\" (" + std::to_string(r->pageCount()) + " pages, 2 copies)"),
            std::string::npos)
      << trace;
}

// A queue that does not accept jobs: the print fails with the scheduler's own reason and makes
// no job; a stopped queue takes the job and holds it.
TEST(Print, ARefusalCarriesTheSchedulersReasonAndAStoppedQueueHoldsTheJob) {
  QZ_PRINT_SYSTEM(cups);
  test::TempHome home;
  auto r = test::BoundSample();
  r->setTitle("Refused");
  ASSERT_TRUE(r->selectPrinter(PrintSystem::kRefuse));
  int before = cups->lastJob();
  try {
    r->printOut(false, 1);
    ADD_FAILURE() << "a refused print passed for printed";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::ReportEngine);
    const std::string message = e.what();
    // The refusal names what was refused: the pages and the copies.
    EXPECT_NE(message.find("The print system did not take the print of \"Refused\" on \"refuse\" (" +
                           std::to_string(r->pageCount()) + " pages, 1 copy): "),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("server-error-not-accepting-jobs"), std::string::npos) << message;
  }
  EXPECT_TRUE(cups->jobsAfter(before).empty());

  ASSERT_TRUE(r->selectPrinter(PrintSystem::kStopped));
  before = cups->lastJob();
  r->printOut(false, 1);
  const auto jobs = cups->jobsAfter(before);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].queue, PrintSystem::kStopped);
  EXPECT_TRUE(jobs[0].held);
}

TEST(Print, UnknownPrinterNameFallsBackToTheDefaultWithATraceLine) {
  test::TempHome home;
  auto r = test::BoundSample();
  EXPECT_FALSE(r->selectPrinter("", "No Such Printer 42", ""));
  EXPECT_EQ(r->printerName(), "");
  EXPECT_NE(test::ReadFile(TraceFilePath()).find("Report printer \"No Such Printer 42\" not found; the default printer is used."),
            std::string::npos);
}

// The dialog sees the report's printer, copies and pages; what it chooses is what prints.
TEST(Print, TheDialogChoosesOrCancels) {
  QZ_PRINT_SYSTEM(cups);
  test::TempHome home;
  auto r = test::BoundSample(60);
  ASSERT_GE(r->pageCount(), 2);
  ASSERT_TRUE(r->selectPrinter(PrintSystem::kStopped));
  const int before = cups->lastJob();
  bool asked = false;
  r->printOut(true, 1, [&](PrintSettings& s) {
    asked = true;
    EXPECT_EQ(s.printer, PrintSystem::kStopped);
    EXPECT_EQ(s.copies, 1);
    EXPECT_EQ(s.firstPage, 1);
    EXPECT_EQ(s.lastPage, r->pageCount());
    EXPECT_EQ(s.pageCount, r->pageCount());
    return false;
  });
  EXPECT_TRUE(asked);
  EXPECT_TRUE(cups->jobsAfter(before).empty());  // cancelled: nothing printed, no error

  r->printOut(true, 1, [&](PrintSettings& s) {
    s.printer = PrintSystem::kKeep;
    s.firstPage = s.lastPage = 2;
    s.copies = 3;
    return true;
  });
  const auto jobs = cups->jobsAfter(before);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].queue, PrintSystem::kKeep);
  EXPECT_NE(Pages(jobs[0].document).find("Pages:           1\n"), std::string::npos);
  // The trace names the page printed, of the report's pages.
  EXPECT_NE(test::ReadFile(TraceFilePath())
                .find("(page 2 of " + std::to_string(r->pageCount()) + "; 1 page, 3 copies)"),
            std::string::npos);

  // Printing into a file writes the PDF there and makes no job; the file holds one copy, and the
  // trace names it like a print.
  const std::string file = home.file("printed.pdf");
  const int afterKeep = cups->lastJob();
  r->printOut(true, 1, [&](PrintSettings& s) {
    s.file = file;
    s.copies = 2;
    return true;
  });
  EXPECT_TRUE(cups->jobsAfter(afterKeep).empty());
  EXPECT_NE(Pages(file).find("Pages:           " + std::to_string(r->pageCount()) + "\n"),
            std::string::npos);
  EXPECT_NE(test::ReadFile(TraceFilePath())
                .find(" written to the PDF file \"" + file + "\" (" +
                      std::to_string(r->pageCount()) + " pages, 1 copy)"),
            std::string::npos)
      << test::ReadFile(TraceFilePath());
}

// A scheduler that cannot be reached (nothing listening at its address: a port closed, a socket
// that is not there) is told as such with its address, for a queue named and for the default
// queue, and in the trace line of the printers listed; never as a printer that does not exist.
TEST(Print, APrintSystemOutOfReachIsToldWithItsAddress) {
  test::TempHome home;
  auto r = test::BoundSample();
  r->setTitle("Unreached");
  const std::string pages = "(" + std::to_string(r->pageCount()) + " pages, 2 copies)";
  const std::string port = test::SchedulerAddress::NobodyListening();
  const std::string socket = home.file("stopped.sock");
  struct Case {
    std::string address;
    std::string printer;  // "" the default queue
    std::string queue;    // as the refusal names it
  } cases[] = {
      {port, "keep", "\"keep\""},
      {port, "", "the default printer"},
      {socket, "keep", "\"keep\""},
      {socket, "", "the default printer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address + " " + c.queue);
    test::SchedulerAddress at(c.address);
    const std::string away = "the print system at " + c.address + " cannot be reached";
    const size_t traced = test::ReadFile(TraceFilePath()).size();
    EXPECT_TRUE(SystemPrinters().empty());
    std::string message;
    try {
      r->printOut(true, 2, [&](PrintSettings& s) {
        s.printer = c.printer;
        return true;
      });
    } catch (const Error& e) {
      message = e.what();
    }
    EXPECT_EQ(message, "The print system did not take the print of \"Unreached\" on " + c.queue +
                           " " + pages + ": " + away);
    const std::string trace = test::ReadFile(TraceFilePath()).substr(traced);
    EXPECT_NE(trace.find("The print system lists no printer: " + away + "\r\n"),
              std::string::npos)
        << trace;
    EXPECT_EQ(trace.find("no such printer"), std::string::npos) << trace;
  }
}

// A scheduler that answers says which queue it does not have, and that it has no default one.
TEST(Print, NoSuchPrinterIsTheAnswerOfASchedulerThatAnswers) {
  QZ_PRINT_SYSTEM(cups);
  test::TempHome home;
  auto r = test::BoundSample();
  r->setTitle("Answered");
  std::string message;
  try {
    r->printOut(true, 1, [](PrintSettings& s) {
      s.printer = "nowhere";
      return true;
    });
  } catch (const Error& e) {
    message = e.what();
  }
  EXPECT_EQ(message, "The print system did not take the print of \"Answered\" on \"nowhere\" (" +
                         std::to_string(r->pageCount()) +
                         " pages, 1 copy): no such printer; The printer or class does not exist. "
                         "(client-error-not-found)");
}

}  // namespace print_test
}  // namespace qz::report
