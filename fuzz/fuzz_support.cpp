/*
 * Backs the harnesses with process-wide state: a per-thread stack of message prefixes, a scratch
 * folder made on first use, and the redirection of standard output. ExpectFatal guards push and
 * pop the prefixes, and rt::fatal searches them to choose between throwing Stopped and aborting.
 * rt::stop throws without looking at them. property_failed also aborts, so a broken property and
 * an unexpected fatal both end the run as a crash.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <source_location>
#include <system_error>
#include <vector>

#include "core/fatal.h"

namespace kolva_fuzz {
namespace {
thread_local std::vector<std::string> expected;
}

ExpectFatal::ExpectFatal(std::string_view prefix) { expected.emplace_back(prefix); }
ExpectFatal::~ExpectFatal() { expected.pop_back(); }

const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    // Memory-backed when the machine has it: the file readers are fuzzed
    // through a file each run, and a disk makes that the slow part.
    std::error_code ec;
    const char* env = std::getenv("TMPDIR");
    // A set TMPDIR wins over /dev/shm, since temp_directory_path reads that variable itself.
    std::filesystem::path base =
        (!env && std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0)
            ? std::filesystem::path("/dev/shm")
            : std::filesystem::temp_directory_path();
    std::string tmpl = (base / "kolva_fuzz_XXXXXX").string();
    // mkdtemp replaces the X's in place, so tmpl has to be writable and afterwards holds the
    // folder's real name.
    if (!mkdtemp(tmpl.data())) std::abort();
    return std::filesystem::path(tmpl);
  }();
  // Constructed after dir and so destroyed before it: remove_all still sees a live path.
  static const struct Cleanup {
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } cleanup;
  return dir;
}

void silence_stdout() {
  std::fflush(stdout);
  int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (fd >= 0) {
    dup2(fd, 1);
    close(fd);
  }
}

void enter_scratch_quietly() {
  static const bool done = [] {
    if (chdir(scratch().c_str()) != 0) property_failed("the scratch folder cannot be entered", scratch().string());
    silence_stdout();
    return true;
  }();
  (void)done;
}

std::string shown(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    // The backslash is escaped too, so a literal \x41 in the text shows as \x5cx41 and cannot be
    // taken for an escaped byte.
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  return out;
}

void property_failed(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "PROPERTY BROKEN: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace kolva_fuzz

// The fuzzing build's stops (see fuzz_support.h); they replace src/core/fatal.cpp.
namespace rt {

void fatal(std::string_view message, std::source_location where) {
  for (const std::string& p : kolva_fuzz::expected)
    if (message.substr(0, p.size()) == p) throw kolva_fuzz::Stopped{std::string(message)};
  std::fprintf(stderr, "KOLVA fatal: %.*s\n  at %s:%u (%s)\n", static_cast<int>(message.size()),
               message.data(), where.file_name(), static_cast<unsigned>(where.line()), where.function_name());
  std::fflush(stderr);
  std::abort();
}

void stop(std::string_view message, int /*status*/) { throw kolva_fuzz::Stopped{std::string(message)}; }

}  // namespace rt
