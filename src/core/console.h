// The console of the KOLVA programs: ANSI colours, output that stays on the
// line for prompts, and typed reads of answers from standard input with a
// status. End of input is a status, never a loop.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/format.h"

namespace rt {

namespace color {
inline constexpr std::string_view white = "\x1b[1;37m";    // item numbers and headings
inline constexpr std::string_view cyan = "\x1b[1;36m";     // labels and names
inline constexpr std::string_view yellow = "\x1b[1;33m";   // EXIT, values in progress lines
inline constexpr std::string_view green = "\x1b[1;32m";    // dates in lists
inline constexpr std::string_view blue = "\x1b[1;34m";     // names in picker lists
inline constexpr std::string_view magenta = "\x1b[1;35m";  // section titles
inline constexpr std::string_view red = "\x1b[1;31m";      // rejections
inline constexpr std::string_view bold = "\x1b[1m";        // list indices
inline constexpr std::string_view reset = "\x1b[0m";
}  // namespace color

// Writes text to standard output as it stands and flushes.
void out(std::string_view s);
// Writes text and a line end.
void outln(std::string_view s = {});
// Formatted console output (a "$" at the end of the list keeps the line open).
template <class... A>
void outf(std::string_view f, const A&... a) {
  out(fmt(f, a...));
}
// Free-format console record and its line end.
template <class... A>
void outl(const A&... a) {
  outln(list(a...));
}
// Error stream line (messages that must not go into a file).
void errln(std::string_view s);

// Standard input as a record source (one trailing CR dropped per line, a
// byte-order mark before the first line, or the first after a reset).
RecordSource& console_input();
// True once standard input has reached its end.
bool console_at_end();
// Forgets an end of input seen before (after standard input was reopened).
void reset_console_input();

// A typed real that is infinite or not a number (1e400, inf, nan) is no
// answer: the reads below hand such an answer back as unreadable, with a
// "?? " line naming it, and every real variable of the read keeps the value
// it had before.
inline constexpr int kNotFiniteAnswer = 5011;  // the status of such an answer
class FiniteAnswer {
 public:
  explicit FiniteAnswer(std::span<const Target> targets);
  // The status of the read, or one > 0 when a real came out not finite.
  [[nodiscard]] int checked(int status) const;

 private:
  std::span<const Target> targets_;
  std::vector<double> before_;
};

// Free-format read of one answer from standard input: 0, -1 at end of input,
// > 0 when unreadable (or holding a real that is not finite). Undelivered
// variables keep their values.
//
// An answer to one number with a comma between two digits ("1,5", which
// free format reads as 1) is a decimal comma: unreadable as well (status
// kDecimalCommaAnswer, with a "?? " line of its own naming the answer and
// saying to use a point for decimals), the variable as it was.
inline constexpr int kDecimalCommaAnswer = 5012;
// The read into a list of targets built at run time; ask() is this read.
[[nodiscard]] int ask_list(std::span<const Target> targets);
template <class... T>
[[nodiscard]] int ask(T&&... t) {
  const Target targets[] = {Target(t)...};
  return ask_list(targets);
}
// Formatted read from standard input (e.g. "(A)" for a whole line), with the
// same refusal of reals that are not finite.
template <class... T>
[[nodiscard]] int askf(std::string_view f, T&&... t) {
  const Target targets[] = {Target(t)...};
  const FiniteAnswer keep(targets);
  return keep.checked(read_format(console_input(), f, targets));
}
// The "?? " line for results that came out not finite: the names of those
// of `results` that are NaN or infinite, with their values, and the input
// that gave them ("?? <name> (NaN), <name> (Infinity) come out not finite
// for <input>"); "" when every result is finite.
struct NamedResult {
  std::string_view name;
  double value;
};
std::string not_finite_line(std::span<const NamedResult> results, std::string_view input);
// Writes that line when there is one; true when every result is finite.
bool say_not_finite(std::initializer_list<NamedResult> results, std::string_view input);


// Stops the program with the message for an unreadable answer (status > 0)
// or end of input (status < 0).
[[noreturn]] void stop_on_answer(int status);

// The one rule for a typed answer that cannot be used (a word where a number
// is asked, a real that is not finite, fewer numbers than asked): one "?? "
// line on the console and the question again. Only the end of input ends the
// asking. The line of an answer that reads but cannot be used otherwise (out
// of range, a file that is not there) is the caller's.
//
// The "?? " line for an unreadable answer of `numbers` numbers (0: any other
// answer); a real that was not finite (FiniteAnswer) and a decimal comma
// have had their own lines.
std::string unreadable_answer_line(int numbers);
void refuse_answer(int status, int numbers);
// Writes prompt and reads until the answer can be used: 0 with the values
// delivered, -1 at the end of input.
template <class... T>
[[nodiscard]] int ask_again(std::string_view prompt, T&&... t) {
  constexpr int numbers = static_cast<int>(
      (0 + ... + (std::is_arithmetic_v<std::remove_cvref_t<T>> && !std::is_same_v<std::remove_cvref_t<T>, bool> ? 1 : 0)));
  for (;;) {
    out(prompt);
    const int st = ask(std::forward<T>(t)...);
    if (st <= 0) return st;
    refuse_answer(st, numbers);
  }
}
[[nodiscard]] int ask_list_again(std::string_view prompt, std::span<const Target> targets);

// The same, where the program cannot go on without the answer: the end of
// input stops the program with a message (an unusable answer is asked again).
template <class... T>
void ask_again_or_stop(std::string_view prompt, T&&... t) {
  if (ask_again(prompt, std::forward<T>(t)...) < 0) stop_on_answer(-1);
}
template <class... T>
void ask_or_stop(T&&... t) {
  ask_again_or_stop("", std::forward<T>(t)...);
}
}  // namespace rt
