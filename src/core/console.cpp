/*
 * Writes console lines and turns typed answers into values with a status. A question goes from
 * ask_list_again through ask_list to read_list_items, which pulls lines from the one shared
 * StdinSource. The result then passes FiniteAnswer and, for a single number, a look at the typed
 * text, before it counts as taken. Positive statuses lead to refuse_answer and the question again;
 * negative ones go back to the caller.
 */
#include "core/console.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <type_traits>

#include "core/fatal.h"
#include "core/misread.h"
#include "core/text.h"
#include "core/text_lines.h"

namespace rt {

void out(std::string_view s) {
  if (!s.empty()) std::fwrite(s.data(), 1, s.size(), stdout);
  // A prompt has no line end, so without the flush it could sit in the buffer while the program
  // waits for its answer.
  std::fflush(stdout);
}

// A line and its end in one piece, whatever other threads print.
void outln(std::string_view s) {
  // The stream lock is recursive: the stdio calls below take it again in the same thread without
  // blocking.
  flockfile(stdout);
  if (!s.empty()) std::fwrite(s.data(), 1, s.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  funlockfile(stdout);
}

void errln(std::string_view s) {
  flockfile(stderr);
  if (!s.empty()) std::fwrite(s.data(), 1, s.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  funlockfile(stderr);
}

namespace {
class StdinSource : public RecordSource {
 public:
  bool next(std::string& record) override {
    if (at_end_) return false;
    record.clear();
    int c;
    // Tells an empty line from the end of input: a bare line feed gives an empty record and true,
    // an immediate EOF gives false. A last line "7" without a line feed is still delivered, and
    // the next call returns false.
    bool any = false;
    while ((c = std::getchar()) != EOF) {
      any = true;
      if (c == '\n') break;
      record.push_back(static_cast<char>(c));
    }
    // Answers fed from a file saved with a byte-order mark read as typed (a
    // mark alone is no line, as in rt::LinesSource).
    if (first_) {
      first_ = false;
      const std::size_t mark = byte_order_mark(record);
      record.erase(0, mark);
      if (mark > 0 && c == EOF && record.empty()) any = false;
    }
    if (c == EOF) {
      at_end_ = true;
      if (!any) return false;
    }
    if (!record.empty() && record.back() == '\r') record.pop_back();
    return true;
  }
  bool at_end() const { return at_end_; }
  void reset() {
    at_end_ = false;
    first_ = true;
    // The stream keeps its own end-of-file mark; clearing at_end_ alone could leave getchar
    // returning EOF.
    std::clearerr(stdin);
  }

 private:
  bool at_end_ = false;
  bool first_ = true;
};

// One instance for all reads, since the end of input and the byte-order mark must be remembered
// from one question to the next.
StdinSource& stdin_source() {
  static StdinSource s;
  return s;
}
}  // namespace

RecordSource& console_input() { return stdin_source(); }
bool console_at_end() { return stdin_source().at_end(); }
void reset_console_input() { stdin_source().reset(); }

// Must be built before the read, while the variables still hold their old values. Only reals are
// saved, in target order; the span is not a copy, so the target list has to outlive this object.
FiniteAnswer::FiniteAnswer(std::span<const Target> targets) : targets_(targets) {
  for (const Target& t : targets_) {
    if (const auto* d = std::get_if<double*>(&t.value())) before_.push_back(**d);
    else if (const auto* f = std::get_if<float*>(&t.value())) before_.push_back(**f);
  }
}

// A status other than 0 passes through with nothing put back. Otherwise one bad real undoes all
// the reals: with 1 and 2 before and a read that left 3 and infinity, both return to 1 and 2.
// Targets of other kinds keep what the read gave them.
int FiniteAnswer::checked(int status) const {
  if (status != 0) return status;
  double bad = 0;
  bool refused = false;
  for (const Target& t : targets_) {
    double v = 0;
    if (const auto* d = std::get_if<double*>(&t.value())) v = **d;
    else if (const auto* f = std::get_if<float*>(&t.value())) v = **f;
    else continue;
    if (!std::isfinite(v)) {
      bad = v;
      refused = true;
      break;
    }
  }
  if (!refused) return 0;
  // k counts reals only, so this loop must visit the same kinds in the same order as the
  // constructor.
  std::size_t k = 0;
  for (const Target& t : targets_) {
    if (auto* d = std::get_if<double*>(&t.value())) **d = before_[k++];
    else if (auto* f = std::get_if<float*>(&t.value())) **f = static_cast<float>(before_[k++]);
  }
  outln(std::string("?? The answer holds ") +
        (std::isnan(bad) ? "NaN"
         : bad > 0       ? "Infinity"
                         : "-Infinity") +
        ", not a finite number: it is not taken");
  return kNotFiniteAnswer;
}

std::string not_finite_line(std::span<const NamedResult> results, std::string_view input) {
  std::string names;
  int n = 0;
  for (const NamedResult& r : results) {
    if (std::isfinite(r.value)) continue;
    if (n++ > 0) names += ", ";
    names += std::string(r.name) + " (" +
             (std::isnan(r.value) ? "NaN" : r.value > 0 ? "Infinity" : "-Infinity") + ")";
  }
  // n counts only the results that are not finite; it also picks the commas and "comes" or "come".
  // The empty string for 0 is what say_not_finite takes as success.
  if (n == 0) return {};
  return "?? " + names + (n == 1 ? " comes" : " come") + " out not finite for " + std::string(input);
}

bool say_not_finite(std::initializer_list<NamedResult> results, std::string_view input) {
  const std::string line = not_finite_line(std::span<const NamedResult>(results.begin(), results.size()), input);
  if (!line.empty()) outln(line);
  return line.empty();
}

namespace {

// Keeps the last record a read takes (those before it are blank), to look
// at the answer as it was typed.
class KeptRecords : public RecordSource {
 public:
  explicit KeptRecords(RecordSource& in) : in_(in) {}
  bool next(std::string& record) override {
    if (!in_.next(record)) return false;
    typed_ = record;
    return true;
  }
  const std::string& typed() const { return typed_; }

 private:
  RecordSource& in_;
  std::string typed_;
};

// One number asked: its read into a copy, taken only when the answer has no
// decimal comma.
int ask_one_number(const Target& target) {
  return std::visit(
      [&](auto p) -> int {
        using P = decltype(p);
        if constexpr (std::is_same_v<P, TextRef> || std::is_same_v<P, bool*>) {
          return 0;  // not a number: never asked here
        } else {
          // Starts from the current value, so an answer that delivers nothing writes the same
          // value back.
          auto x = *p;
          const Target copy[] = {Target(x)};
          const FiniteAnswer keep(copy);
          KeptRecords typed(console_input());
          const int st = keep.checked(read_list_items(typed, copy));
          if (st == 0 && comma_between_digits(typed.typed())) {
            outln("?? The answer " + std::string(strip(replace_all(typed.typed(), '\t', ' '))) +
                  " holds a decimal comma: it is not taken; use a point for decimals (1.5, not 1,5)");
            return kDecimalCommaAnswer;
          }
          if (st == 0) *p = x;
          return st;
        }
      },
      target.value());
}

// With several targets a comma may separate two answers, so the decimal comma check is kept to a
// lone number.
bool one_number(std::span<const Target> targets) {
  if (targets.size() != 1) return false;
  const Target::Value& v = targets[0].value();
  return !std::holds_alternative<TextRef>(v) && !std::holds_alternative<bool*>(v);
}

}  // namespace

int ask_list(std::span<const Target> targets) {
  if (one_number(targets)) return ask_one_number(targets[0]);
  const FiniteAnswer keep(targets);
  return keep.checked(read_list_items(console_input(), targets));
}

std::string unreadable_answer_line(int numbers) {
  const std::string what = numbers == 0   ? ""
                           : numbers == 1 ? " as a number"
                                          : " as " + std::to_string(numbers) + " numbers";
  return "?? The answer cannot be read" + what + ": type it again.";
}

// Statuses of 0 or below print nothing, nor do the two whose own line is already out.
void refuse_answer(int status, int numbers) {
  if (status > 0 && status != kNotFiniteAnswer && status != kDecimalCommaAnswer)
    outln(unreadable_answer_line(numbers));
}

int ask_list_again(std::string_view prompt, std::span<const Target> targets) {
  // Sets the wording of the refusal: two doubles and a text give " as 2 numbers", a text alone
  // gives no such words.
  int numbers = 0;
  for (const Target& t : targets)
    if (!std::holds_alternative<TextRef>(t.value()) && !std::holds_alternative<bool*>(t.value())) ++numbers;
  for (;;) {
    out(prompt);
    const int st = ask_list(targets);
    if (st <= 0) return st;
    refuse_answer(st, numbers);
  }
}

// stop does not return, so the second message is reached only for a status that is not negative.
void stop_on_answer(int status) {
  if (status < 0) stop("?? End of input: no answer to read. The program stops.");
  stop("?? The answer cannot be read. The program stops.");
}

}  // namespace rt
