/*
 * Runs the report executable as a child process for the tests. StartExecutable builds the argument
 * list and an environment that drops every inherited QUZPRTWN_ variable and any variable the
 * caller sets, then spawns the program in a chosen folder. WaitForExecutable turns the child's end
 * into one int, and RunExecutable joins the two steps. RunExecutableMeasured runs the same program
 * under /usr/bin/time to also read its peak memory. Results of -1000 and below are spawn or
 * temp-file errors; other negative results are signals, or -1 when waiting fails.
 */
#include "support/executable.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

extern char** environ;

namespace qz::test {

pid_t StartExecutable(const std::string& home, const std::vector<std::string>& args,
                      const std::vector<std::string>& env, const std::string& current,
                      const std::string& executable) {
  // With no executable given, the program built in QZ_BINARY_DIR is run.
  std::string exe = executable.empty() ? std::string(QZ_BINARY_DIR) + "/quzprtwn" : executable;
  std::vector<std::string> argStore = {exe};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into argStore's strings, so argStore must outlive the spawn call.
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> vars = {"QUZPRTWN_HOME=" + home, "QUZPRTWN_UNATTENDED=1",
                                   "QT_QPA_PLATFORM=offscreen"};
  vars.insert(vars.end(), env.begin(), env.end());
  // Compares names only, the text before '=', so a caller's variable replaces an inherited one of
  // the same name.
  auto setHere = [&](std::string_view kv) {
    const std::string_view name = kv.substr(0, kv.find('='));
    for (const std::string& v : vars)
      if (std::string_view(v).substr(0, v.find('=')) == name) return true;
    return false;
  };
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) {
    std::string_view kv(*e);
    // Inherited QUZPRTWN_ variables are dropped so only this job's settings reach the child; the
    // caller's vars are appended after.
    if (kv.starts_with("QUZPRTWN_") || setHere(kv)) continue;
    envStore.emplace_back(kv);
  }
  envStore.insert(envStore.end(), vars.begin(), vars.end());
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  const std::string folder = current.empty() ? home : current;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child changes into folder before it starts; this call is a non-portable extension.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns an error number, so -1000 - rc stays apart from pids, from -1 and from
  // negative signal numbers.
  return rc != 0 ? -1000 - rc : pid;
}

int WaitForExecutable(pid_t pid) {
  if (pid < 0) return pid;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A normal exit gives its exit code; a kill by signal gives minus the signal number.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

int RunExecutableMeasured(const std::string& home, const std::vector<std::string>& args,
                          const std::vector<std::string>& env, long& peakKb) {
  peakKb = -1;
  char report[] = "/tmp/qz_peak_XXXXXX";
  const int fd = mkstemp(report);
  if (fd < 0) return -1000 - errno;
  close(fd);
  // -f %M writes the child's peak resident size in kilobytes to the report file.
  std::vector<std::string> timed = {"-f", "%M", "-o", report, std::string(QZ_BINARY_DIR) + "/quzprtwn"};
  timed.insert(timed.end(), args.begin(), args.end());
  int status = WaitForExecutable(StartExecutable(home, timed, env, "", "/usr/bin/time"));
  // The report: "Command terminated by signal N" or "Command exited with non-zero status N"
  // where so, then the peak.
  std::ifstream in(report);
  for (std::string line; std::getline(in, line);) {
    constexpr std::string_view kSignal = "Command terminated by signal ";
    // A signal line makes the result negative, matching what WaitForExecutable returns for the
    // program run directly.
    if (line.starts_with(kSignal)) status = -std::atoi(line.c_str() + kSignal.size());
    else if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) peakKb = std::atol(line.c_str());
  }
  // The temp report file is removed once read.
  std::remove(report);
  return status;
}

int RunExecutable(const std::string& home, const std::vector<std::string>& args,
                  const std::vector<std::string>& env, const std::string& current,
                  const std::string& executable) {
  return WaitForExecutable(StartExecutable(home, args, env, current, executable));
}

}  // namespace qz::test
