// Runs the real executable for whole-job tests: unattended, off-screen, in a program folder of
// the test's own.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace qz::test {

// Runs `executable` (default: the build folder's quzprtwn) with `args` (each one argument of the
// process), in the folder `current` (default: `home`), with QUZPRTWN_HOME set to `home`, the
// unattended desktop and the off-screen platform. The environment is the test's own without its
// QUZPRTWN_ variables, with `env` ("NAME=value") added over it. Returns the exit status; minus
// the signal when one ended it; -1000 - errno when it could not be started.
int RunExecutable(const std::string& home, const std::vector<std::string>& args,
                  const std::vector<std::string>& env = {}, const std::string& current = "",
                  const std::string& executable = "");
// The same in two halves, for a test that acts while the job runs (kills it): the process id of
// the started job (-1000 - errno when it could not be started), and the wait for its end.
pid_t StartExecutable(const std::string& home, const std::vector<std::string>& args,
                      const std::vector<std::string>& env = {}, const std::string& current = "",
                      const std::string& executable = "");
int WaitForExecutable(pid_t pid);
// RunExecutable with the job's peak resident memory in kilobytes (-1 when it could not be had).
// The job is started by GNU time, a small process of its own: the kernel counts into a process's
// peak the memory of the process that started it when the two shared their memory until the
// start (as posix_spawn does), so a job started by a test program grown large would carry the
// test's own memory.
int RunExecutableMeasured(const std::string& home, const std::vector<std::string>& args,
                          const std::vector<std::string>& env, long& peakKb);

}  // namespace qz::test
