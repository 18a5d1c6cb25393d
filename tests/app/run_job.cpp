/*
 * Runs the executable in a temporary home folder that holds a company database, then reads back
 * what the run left there. JobOf joins items with "|QUZ|", and WindowsJob lays out the fixed item
 * order around a connection string that JobHome takes from its own database. run always puts the
 * trace-calls and clock settings ahead of the caller's settings. trace splits the trace file on CR
 * LF and cuts off each time stamp, and routineCalls and traceStartingWith filter those lines.
 * reset clears the files and rows so that one home can serve several runs.
 */
#include "run_job.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/executable.h"

namespace qz::test {

// There is no separator before the first item or after the last, so an empty list gives an empty
// string and {"a","b"} gives "a|QUZ|b".
std::string JobOf(const std::vector<std::string>& items) {
  std::string s;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) s += "|QUZ|";
    s += items[i];
  }
  return s;
}

std::vector<std::string> WindowsJob::items(const std::string& connection) const {
  std::vector<std::string> v = {"PRINT",    recordName, recno,           "0",    "",
                                copies,     device,     transferOutText, "",     user,
                                connection, "",         printer,         forMail};
  v.insert(v.end(), extra.begin(), extra.end());
  return v;
}

// db_ takes home_'s path, so home_ must stay declared before db_ to be constructed first.
JobHome::JobHome() : db_(home_.path()) {}

int JobHome::run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env = {"QUZPRTWN_TRACE_CALLS=1", "QUZPRTWN_NOW=2026-01-31 17:05:09"};
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  return RunExecutable(home_.path(), args, env, "", exe_);
}

std::vector<std::string> JobHome::trace() const {
  std::vector<std::string> lines;
  std::string raw = rawTrace();
  size_t start = 0;
  while (start < raw.size()) {
    size_t end = raw.find("\r\n", start);
    if (end == std::string::npos) end = raw.size();
    std::string line = raw.substr(start, end - start);
    // sizeof counts the terminating zero, hence the minus one; a line shorter than the stamp is
    // kept whole.
    constexpr size_t kStamp = sizeof("yyyy-mm-dd hh:nn:ss | ") - 1;
    lines.push_back(line.size() >= kStamp ? line.substr(kStamp) : line);
    // Steps past the CR LF. When no break remains, end is raw.size(), so start passes the end and
    // the loop stops, and a trailing CR LF yields no empty last line.
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> JobHome::routineCalls() const {
  std::vector<std::string> calls;
  for (auto& l : trace())
    if (l.find(" called. Args=") != std::string::npos) calls.push_back(l);
  return calls;
}

std::vector<std::string> JobHome::traceStartingWith(std::string_view prefix) const {
  std::vector<std::string> out;
  for (auto& l : trace())
    if (l.starts_with(prefix)) out.push_back(l);
  return out;
}

void JobHome::reset() {
  std::filesystem::remove(file("quzprtwn_trace.txt"));
  std::filesystem::remove(file("printconf.txt"));
  db_.exec("delete from distributionparameter; delete from company; delete from parameter2;");
}

bool JobHome::printconfExists() const { return std::filesystem::exists(file("printconf.txt")); }

void JobHome::addLayout(const std::string& recordName, int styleCode, const std::string& reportFile,
                        bool createFile) {
  db_.conn().execute(
      "insert into distributionparameter(recordname, headline10, remarksstyle) values (?, ?, ?)",
      {Value(recordName), Value(reportFile), Value(styleCode)});
  if (createFile) WriteFile(file(reportFile), "<report/>");
}

}  // namespace qz::test
