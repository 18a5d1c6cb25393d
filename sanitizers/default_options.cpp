// Options of the sanitizer runtimes, built into every program of a sanitized build, so that the
// executable started by a test (with an environment of its own) reports like the test itself.
// Leaks (lsan.supp) and address reports (asan.supp) are suppressed only where they come from
// system libraries, by name.

extern "C" {

const char* __asan_default_options() {
  return "detect_leaks=1:abort_on_error=0:exitcode=86:strict_string_checks=1:"
         "detect_stack_use_after_return=1:check_initialization_order=1:"
         "suppressions=" QZ_SANITIZERS_DIR "/asan.supp";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1:exitcode=87"; }

const char* __lsan_default_options() {
  return "exitcode=88:suppressions=" QZ_SANITIZERS_DIR "/lsan.supp";
}

}  // extern "C"
