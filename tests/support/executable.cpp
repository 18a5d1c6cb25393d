#include "support/executable.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string_view>

extern char** environ;

namespace qz::test {

pid_t StartExecutable(const std::string& home, const std::vector<std::string>& args,
                      const std::vector<std::string>& env, const std::string& current,
                      const std::string& executable) {
  std::string exe = executable.empty() ? std::string(QZ_BINARY_DIR) + "/quzprtwn" : executable;
  std::vector<std::string> argStore = {exe};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> vars = {"QUZPRTWN_HOME=" + home, "QUZPRTWN_UNATTENDED=1",
                                   "QT_QPA_PLATFORM=offscreen"};
  vars.insert(vars.end(), env.begin(), env.end());
  auto setHere = [&](std::string_view kv) {
    const std::string_view name = kv.substr(0, kv.find('='));
    for (const std::string& v : vars)
      if (std::string_view(v).substr(0, v.find('=')) == name) return true;
    return false;
  };
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) {
    std::string_view kv(*e);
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
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc != 0 ? -1000 - rc : pid;
}

int WaitForExecutable(pid_t pid) {
  long peakKb = 0;
  return WaitForExecutable(pid, peakKb);
}

int WaitForExecutable(pid_t pid, long& peakKb) {
  peakKb = -1;
  if (pid < 0) return pid;
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) == pid) peakKb = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

int RunExecutable(const std::string& home, const std::vector<std::string>& args,
                  const std::vector<std::string>& env, const std::string& current,
                  const std::string& executable) {
  return WaitForExecutable(StartExecutable(home, args, env, current, executable));
}

}  // namespace qz::test
