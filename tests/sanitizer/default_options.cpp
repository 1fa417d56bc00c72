// Sanitizer settings of the sanitizer build (KOLVA_SANITIZE), compiled into
// every program and test program so that they hold however the program is
// started (by ctest, by a test, by hand): LeakSanitizer reads the project's
// suppressions, UndefinedBehaviorSanitizer prints where it stopped.
#ifndef KOLVA_LSAN_SUPPRESSIONS
#error "KOLVA_LSAN_SUPPRESSIONS names the suppression file"
#endif

extern "C" const char* __lsan_default_options() { return "suppressions=" KOLVA_LSAN_SUPPRESSIONS; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
