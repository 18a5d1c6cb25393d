// A program folder of the fuzzing process: QUZPRTWN_HOME points at a fresh temporary folder whose
// trace file is /dev/null, so that millions of runs leave nothing behind.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace qz::fuzz {

inline const std::string& FuzzHome() {
  static const std::string home = [] {
    char dir[] = "/tmp/quzprtwn-fuzz-XXXXXX";
    if (!::mkdtemp(dir)) std::abort();
    ::setenv("QUZPRTWN_HOME", dir, 1);
    ::setenv("QUZPRTWN_NOW", "2026-01-31 17:05:09", 1);
    ::setenv("QUZPRTWN_UNATTENDED", "1", 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (::symlink("/dev/null", (std::string(dir) + "/quzprtwn_trace.txt").c_str()) != 0) std::abort();
    return std::string(dir);
  }();
  return home;
}

}  // namespace qz::fuzz
