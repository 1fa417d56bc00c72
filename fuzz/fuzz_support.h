// Shared parts of the libFuzzer harnesses: the fuzzing build's rt::fatal and
// rt::stop, a scratch folder for readers that take file names, and small
// helpers to cut a fuzz input into a header and a body.
//
// In the fuzzing build rt::stop (a stop on a condition of the data) throws
// Stopped, which a harness catches where such a stop is the documented answer
// to bad input. rt::fatal (a broken invariant, e.g. an index out of bounds)
// prints its message and aborts, which libFuzzer records as a crash, unless
// an ExpectFatal guard names the message as the documented answer (a
// malformed format list stops the program naming the list).
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

namespace kolva_fuzz {

struct Stopped {
  std::string message;
};

// While alive, an rt::fatal whose message starts with prefix throws Stopped.
class ExpectFatal {
 public:
  explicit ExpectFatal(std::string_view prefix);
  ~ExpectFatal();
  ExpectFatal(const ExpectFatal&) = delete;
  ExpectFatal& operator=(const ExpectFatal&) = delete;
};

// A folder of this process, removed when the process ends.
const std::filesystem::path& scratch();

// Sends standard output to /dev/null (readers that report on the console).
void silence_stdout();

// Once per process: makes scratch() the current directory (for readers that
// take their files under fixed names there) and silences standard output. A
// folder that cannot be entered is a failed property.
void enter_scratch_quietly();

// Bytes of the input consumed from the front.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : p_(data), n_(size) {}
  // Next byte, 0 when none is left.
  std::uint8_t byte() {
    if (n_ == 0) return 0;
    --n_;
    return *p_++;
  }
  // Up to the first '\n' (dropped), or everything left.
  std::string_view line() {
    std::string_view all = rest_view();
    std::size_t k = all.find('\n');
    std::string_view r = all.substr(0, k);
    std::size_t used = (k == std::string_view::npos) ? all.size() : k + 1;
    p_ += used;
    n_ -= used;
    return r;
  }
  std::string_view rest_view() const { return std::string_view(reinterpret_cast<const char*>(p_), n_); }

 private:
  const std::uint8_t* p_;
  std::size_t n_;
};

// Equal as values are compared after a round trip: same bits, or both NaN.
inline bool same(double a, double b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return std::memcmp(&a, &b, sizeof a) == 0;
}
inline bool same(float a, float b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Reports a broken property with the texts that show it and aborts.
[[noreturn]] void property_failed(std::string_view what, std::string_view detail);

// Printable form of a text for reports (control bytes as \xNN).
std::string shown(std::string_view s);

// The shortest text that reads back as v (as gnuplot and Python write numbers).
inline std::string shortest(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace kolva_fuzz
