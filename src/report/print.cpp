// The print system through libcups: the queues, and a document handed to one so that the
// scheduler's answer is known (report/print.h). Built into the print module quzprtwn_print.so and
// reached through its table; no Qt here.
#include "report/print.h"

#include <cups/cups.h>

#include <memory>
#include <optional>
#include <string>

#include "base/error.h"
#include "base/trace.h"

namespace qz::report {

namespace {

// A scheduler that asks for a password gets none, so that its refusal, not a prompt on the
// terminal, is the answer: no person is there to type one.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

void Unattended() { cupsSetPasswordCB2(NoPassword, nullptr); }

// The scheduler's answer to the last request: its message and its status name.
std::string Reason() {
  const std::string status = ippErrorString(cupsLastError());
  const char* message = cupsLastErrorString();
  if (!message || !*message || status == message) return status;
  return std::string(message) + " (" + status + ")";
}

// The scheduler this process talks to: its socket, or its host and port.
std::string SchedulerAddress() {
  const std::string server = cupsServer();
  return server.starts_with("/") ? server : server + ":" + std::to_string(ippPort());
}

// After a request failed: why, when the scheduler cannot be reached at all. libcups tells a
// scheduler that does not answer as a queue that does not exist ("client-error-not-found") or as
// an error of its own, so a connection of its own is tried. A scheduler that answers is left to
// give its reason.
std::optional<std::string> OutOfReach() {
  constexpr int kWaitMs = 5000;
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kWaitMs, nullptr);
  if (http) {
    httpClose(http);
    return std::nullopt;
  }
  return "the print system at " + SchedulerAddress() + " cannot be reached";
}

std::string QueueName(const cups_dest_t& d) {
  return d.instance ? std::string(d.name) + "/" + d.instance : std::string(d.name);
}

struct DestFree {
  void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;

// The queue `printer` names ("" the default, "name/instance" an instance), with its options.
DestPtr FindQueue(const std::string& printer) {
  std::string name = printer, instance;
  if (size_t slash = printer.find('/'); slash != std::string::npos) {
    name = printer.substr(0, slash);
    instance = printer.substr(slash + 1);
  }
  return DestPtr(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(),
                                  instance.empty() ? nullptr : instance.c_str()));
}

Error Refused(const SpoolJob& job, const std::string& queue, const std::string& reason) {
  return Error(ErrorKind::ReportEngine, "The print system did not take the print of \"" +
                                            job.title + "\" on " + queue + " " + job.account +
                                            ": " + reason);
}

std::vector<PrinterEntry> CupsPrinters() {
  Unattended();
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    const std::string reason = Reason();
    Trace("The print system lists no printer: " + OutOfReach().value_or(reason));
  }
  std::vector<PrinterEntry> out;
  for (int i = 0; i < count; ++i) {
    const cups_dest_t& d = dests[i];
    const char* model = cupsGetOption("printer-make-and-model", d.num_options, d.options);
    const std::string name = QueueName(d);
    out.push_back(PrinterEntry{name, model ? model : "", name, d.is_default != 0});
  }
  cupsFreeDests(count, dests);
  return out;
}

int CupsSpool(const SpoolJob& job) {
  Unattended();
  const DestPtr dest = FindQueue(job.printer);
  if (!dest) {
    // Only a scheduler that answers can say that the queue is not there.
    const std::string reason = Reason();
    throw Refused(job, job.printer.empty() ? "the default printer" : "\"" + job.printer + "\"",
                  OutOfReach().value_or(job.printer.empty()
                                            ? "there is no default printer; " + reason
                                            : "no such printer; " + reason));
  }
  const std::string queue = "\"" + QueueName(*dest) + "\"";
  // The queue's own options (an instance's settings), as the print commands take them, then
  // the copies of this print.
  cups_option_t* options = nullptr;
  int count = 0;
  for (int i = 0; i < dest->num_options; ++i)
    count = cupsAddOption(dest->options[i].name, dest->options[i].value, count, &options);
  if (job.copies > 1)
    count = cupsAddOption("copies", std::to_string(job.copies).c_str(), count, &options);
  const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, dest->name, job.title.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (id == 0) {
    const std::string reason = Reason();
    throw Refused(job, queue, OutOfReach().value_or(reason));
  }

  // The document. A job the scheduler made but did not get whole is cancelled, so that nothing
  // half-sent prints.
  bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, dest->name, id, job.title.c_str(),
                                CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE &&
              cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.document.data(), job.document.size()) ==
                  HTTP_STATUS_CONTINUE;
  std::string reason = sent ? "" : Reason();
  const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name);
  if (sent && finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
    sent = false;
    reason = Reason();
  }
  if (!sent) {
    reason = OutOfReach().value_or(reason);
    // A scheduler gone meanwhile cannot cancel it: said so, never claimed.
    const bool cancelled = cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, id, 0) == IPP_STATUS_OK;
    throw Refused(job, queue,
                  reason + "; job " + std::to_string(id) +
                      (cancelled ? " is cancelled" : " could not be cancelled"));
  }
  Trace("Print job " + std::to_string(id) + " of \"" + job.title + "\" taken by the print system on " +
        queue + " " + job.account);
  return id;
}

}  // namespace

}  // namespace qz::report

extern "C" const qz::report::PrintServicesTable* qz_print_services() {
  static const qz::report::PrintServicesTable table = {
      .size = sizeof(qz::report::PrintServicesTable),
      .Printers = &qz::report::CupsPrinters,
      .Spool = &qz::report::CupsSpool,
  };
  return &table;
}
