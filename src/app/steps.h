// Numbered steps of the job launch. A step that fails writes the trace line
// "<proc> error. Err=<n>; Desc=<text>; Erl=<step>", calls the error-report hook, and the run goes
// on with the next step; what the step was to set keeps its value. A condition that cannot be
// evaluated counts as not met.
//
// EndOfJob is not an error: it ends the run (the missing report file) and passes every step.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "app/routines.h"
#include "base/error.h"

namespace qz::app {

// Thrown to end the process where a routine ends it (the run's exit status travels with it).
struct EndOfJob {
  int status = 0;
};

class Steps {
 public:
  // `module` is the last argument of the hook ("" for all but Main); `numbered` false reports
  // every step as 0 (a routine without numbered statements).
  Steps(std::string proc, std::string module, bool numbered)
      : proc_(std::move(proc)), module_(std::move(module)), numbered_(numbered) {}

  // Runs one step; false when it failed (and was traced).
  template <class F>
  bool run(int step, F&& f) {
    try {
      std::forward<F>(f)();
      return true;
    } catch (const EndOfJob&) {
      throw;
    } catch (const std::exception& e) {
      fail(step, e);
      return false;
    }
  }

  // A condition: true only when it could be evaluated and holds.
  template <class F>
  bool test(int step, F&& f) {
    bool held = false;
    run(step, [&] { held = std::forward<F>(f)(); });
    return held;
  }

  void fail(int step, const std::exception& e) {
    int erl = numbered_ ? step : 0;
    WriteTrace(errorTraceText(proc_, e, erl));
    long number = 0;
    if (auto* qe = dynamic_cast<const Error*>(&e)) number = qe->number();
    if (module_.empty())
      ReportError(proc_, number, e.what(), erl, "", "");
    else
      ReportError(proc_, number, e.what(), erl, std::to_string(erl), module_);
  }

 private:
  std::string proc_;
  std::string module_;
  bool numbered_;
};

}  // namespace qz::app
