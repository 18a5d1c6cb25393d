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
// The wait, with the job's peak resident memory in kilobytes as the kernel counted it (its own
// process, not its children's), or -1 when it could not be had.
int WaitForExecutable(pid_t pid, long& peakKb);

}  // namespace qz::test
