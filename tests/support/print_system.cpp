/*
 * Runs a private CUPS scheduler for the test program. start writes a configuration into a fresh
 * folder under /tmp, forks cupsd to listen on a Unix socket there and points both CUPS_SERVER and
 * the CUPS library at that socket. It then waits until the scheduler answers and adds three queues
 * that print to /dev/null: kKeep as the default, kRefuse refusing jobs and kStopped disabled. Get
 * starts the scheduler at most once per program and keeps the reason when it fails. jobsAfter
 * reads jobs back through the CUPS API, each with the path of its preserved spool file.
 * SchedulerAddress points the CUPS client at another address for a scope.
 */
#include "support/print_system.h"

#include <cups/cups.h>
#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "support/command_output.h"

namespace qz::test {

namespace {

namespace fs = std::filesystem;

// A program of the CUPS packages by its full path ("" when it is not installed).
std::string Program(const std::string& name) {
  // Looks through a fixed list of folders, not PATH, and takes the first file there that may be
  // executed.
  for (const char* dir : {"/usr/sbin", "/usr/bin", "/sbin", "/bin", "/usr/local/sbin"}) {
    const std::string path = std::string(dir) + "/" + name;
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  return "";
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file reads as "", since the iterator of a failed stream is already at its end.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Answers(const std::string& socket) {
  // Makes an unencrypted, blocking connection with at most 1000 ms to connect. Success only proves
  // that something listens on the socket; the connection is closed at once.
  http_t* http = httpConnect2(socket.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                              1000, nullptr);
  if (!http) return false;
  httpClose(http);
  return true;
}

}  // namespace

PrintSystem* PrintSystem::Get(std::string& why) {
  static std::unique_ptr<PrintSystem> running;
  static std::string failed;
  static bool tried = false;
  // Only the first call tries to start. Later calls return the same pointer and reason without
  // retrying: null with a non-empty why after a failure. A failed PrintSystem is destroyed here,
  // which ends a scheduler it forked and removes its folder.
  if (!tried) {
    tried = true;
    std::unique_ptr<PrintSystem> s(new PrintSystem());
    failed = s->start();
    if (failed.empty()) running = std::move(s);
  }
  why = failed;
  return running.get();
}

std::string PrintSystem::start() {
  const std::string cupsd = Program("cupsd");
  if (cupsd.empty()) return "cupsd is not installed";
  for (const char* tool : {"lpadmin", "cupsreject", "cupsdisable"})
    if (Program(tool).empty()) return std::string(tool) + " is not installed";
  // A short folder: the socket's path must fit a socket address.
  char pattern[] = "/tmp/qzcups.XXXXXX";
  if (!::mkdtemp(pattern)) return "no temporary folder for the scheduler";
  folder_ = pattern;
  // mkdtemp makes the folder 0700; this widens it to 0755.
  fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  socket_ = folder_ + "/cups.sock";
  for (const char* sub : {"spool/tmp", "cache", "state", "log"}) fs::create_directories(folder_ + "/" + sub);
  // The scheduler listens only on the socket, with no browsing, sharing or web pages. MaxJobs 0
  // sets no limit on the jobs it remembers.
  WriteText(folder_ + "/cupsd.conf",
            "Listen " + socket_ + "\n"
            "LogLevel warn\n"
            "WebInterface No\n"
            "Browsing Off\n"
            "BrowseLocalProtocols none\n"
            "DefaultShared No\n"
            // Every document a job handed over stays readable after the job.
            "PreserveJobFiles Yes\n"
            "PreserveJobHistory Yes\n"
            "MaxJobs 0\n"
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
  // Every file the scheduler reads or writes lies under folder_, so the destructor's removal takes
  // all of it.
  std::string files = "ServerRoot " + folder_ + "\n"
                      "RequestRoot " + folder_ + "/spool\n"
                      "TempDir " + folder_ + "/spool/tmp\n"
                      "CacheDir " + folder_ + "/cache\n"
                      "StateDir " + folder_ + "/state\n"
                      "ErrorLog " + folder_ + "/log/error_log\n"
                      "AccessLog " + folder_ + "/log/access_log\n"
                      "PageLog " + folder_ + "/log/page_log\n";
  if (::geteuid() != 0) {
    // Without root the scheduler runs as this user and group.
    const passwd* pw = ::getpwuid(::geteuid());
    const group* gr = ::getgrgid(::getegid());
    // When either lookup fails, no User or Group line is written and the scheduler's defaults
    // apply.
    if (pw && gr)
      files += std::string("User ") + pw->pw_name + "\nGroup " + gr->gr_name + "\nSystemGroup " +
               gr->gr_name + "\n";
  }
  WriteText(folder_ + "/cups-files.conf", files);

  const std::string conf = folder_ + "/cupsd.conf", filesConf = folder_ + "/cups-files.conf";
  const std::string log = folder_ + "/log/cupsd.out";
  pid_ = ::fork();
  if (pid_ < 0) return "the scheduler could not be started";
  if (pid_ == 0) {
    // The scheduler ends with the test program, however that ends.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The scheduler's stdout and stderr go to cupsd.out, which is read back when it ends at its
    // start. -f keeps cupsd in the foreground, so pid_ is the scheduler itself and waitpid sees it
    // end; _exit(127) runs only when execl fails.
    if (std::FILE* out = std::freopen(log.c_str(), "w", stdout)) ::dup2(::fileno(out), 2);
    ::execl(cupsd.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", filesConf.c_str(), nullptr);
    ::_exit(127);
  }
  ::setenv("CUPS_SERVER", socket_.c_str(), 1);
  // The variable reaches the tools run below and any child process. cupsSetServer sets this
  // process's library default, which CUPS_HTTP_DEFAULT in jobsAfter uses.
  cupsSetServer(socket_.c_str());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!Answers(socket_)) {
    int status = 0;
    // A scheduler that has exited is reaped here, and pid_ is set to -1 so the destructor does not
    // signal it. The loop polls every 50 ms for up to 60 seconds.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return "cupsd ended at its start: " + ReadText(log) + ReadText(folder_ + "/log/error_log");
    }
    if (std::chrono::steady_clock::now() > deadline) return "cupsd does not answer on " + socket_;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const std::string env = "CUPS_SERVER='" + socket_ + "' ";
  // -E creates each queue enabled and accepting, then cupsreject and cupsdisable change two of
  // them. Each command names the socket itself.
  const std::string commands[] = {
      env + Program("lpadmin") + " -p " + kKeep + " -E -v file:///dev/null",
      env + Program("lpadmin") + " -d " + kKeep,
      env + Program("lpadmin") + " -p " + kRefuse + " -E -v file:///dev/null",
      env + Program("cupsreject") + " " + kRefuse,
      env + Program("lpadmin") + " -p " + kStopped + " -E -v file:///dev/null",
      env + Program("cupsdisable") + " " + kStopped,
  };
  // The first command that fails stops the setup, and its output becomes the reason.
  for (const std::string& c : commands) {
    int status = 0;
    const std::string out = CommandOutput(c + " 2>&1", &status);
    if (status != 0) return "the queues could not be set up (" + c + "): " + out;
  }
  return "";
}

std::vector<PrintSystem::Job> PrintSystem::jobsAfter(int after) const {
  cups_job_t* jobs = nullptr;
  // CUPS_WHICHJOBS_ALL lists finished jobs as well, and myjobs 0 takes every user's jobs.
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  std::vector<Job> out;
  for (int i = 0; i < count; ++i) {
    if (jobs[i].id <= after) continue;
    char name[32];
    // The spool path holds the job id in five digits, so job 42 gives folder_/spool/d00042-001,
    // its first document, which PreserveJobFiles keeps. The last field is true only for pending or
    // held jobs.
    std::snprintf(name, sizeof name, "/spool/d%05d-001", jobs[i].id);
    out.push_back(Job{jobs[i].id, jobs[i].dest ? jobs[i].dest : "",
                      jobs[i].title ? jobs[i].title : "", folder_ + name,
                      jobs[i].state == IPP_JSTATE_PENDING || jobs[i].state == IPP_JSTATE_HELD});
  }
  cupsFreeJobs(count, jobs);
  // Sorted by id, so lastJob can take the back.
  std::sort(out.begin(), out.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
  return out;
}

int PrintSystem::lastJob() const {
  const std::vector<Job> all = jobsAfter(0);
  // Yields 0 when there are no jobs, so jobsAfter(lastJob()) holds exactly the jobs made after
  // this call.
  return all.empty() ? 0 : all.back().id;
}

SchedulerAddress::SchedulerAddress(const std::string& address) {
  // The previous value is kept as TempHome keeps QUZPRTWN_HOME, with had_ telling an unset
  // variable apart.
  if (const char* old = std::getenv("CUPS_SERVER")) {
    had_ = true;
    old_ = old;
  }
  ::setenv("CUPS_SERVER", address.c_str(), 1);
  cupsSetServer(address.c_str());
}

SchedulerAddress::~SchedulerAddress() {
  if (had_)
    ::setenv("CUPS_SERVER", old_.c_str(), 1);
  else
    ::unsetenv("CUPS_SERVER");
  // nullptr returns the library to its own default server.
  cupsSetServer(had_ ? old_.c_str() : nullptr);
}

std::string SchedulerAddress::NobodyListening() {
  // Binds a loopback socket to port 0 so that the kernel picks a free port, reads the port with
  // getsockname, then closes the socket, leaving that port without a listener.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  if (fd >= 0) ::close(fd);
  // Port 9 (discard) is the fallback: nothing serves it on a test machine.
  return "127.0.0.1:" + std::to_string(port > 0 ? port : 9);
}

PrintSystem::~PrintSystem() {
  // SIGTERM, then a blocking wait, so the scheduler has ended before its folder is removed.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  std::error_code ec;
  if (!folder_.empty()) fs::remove_all(folder_, ec);
}

}  // namespace qz::test
