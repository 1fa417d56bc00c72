/*
 * Builds gnuplot scripts in memory, then writes and runs them. The quoting helpers turn names and
 * typed texts into string literals, and Script gathers the finished lines in one string that
 * reaches the disk in close(). run3 and run2 call close() first and start the runner only when it
 * succeeds, then call closegplot and return the runner's status. A hook kept per thread can take
 * the script from run3 before anything is written. clear_results belongs before a run, as it
 * removes earlier results while sparing inputs.
 */
#include "plots/gnuplot_script.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/console.h"
#include "core/fatal.h"
#include "core/files.h"
#include "core/process.h"
#include "core/text.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

namespace fs = std::filesystem;

std::string_view name_at(Names names, long k, std::source_location where) {
  // k stays signed so that 0 or a negative index is caught here, before the cast to size_t would
  // turn it into a huge offset.
  if (k < 1 || k > static_cast<long>(names.size()))
    rt::fatal("name table index " + std::to_string(k) + " outside 1.." + std::to_string(names.size()), where);
  return rt::trim(names[static_cast<std::size_t>(k - 1)]);
}

std::string q(std::string_view name) { return rt::gnuplot_quote(rt::trim(name)); }

std::string shown(std::string_view text) { return q(text) + " noenhanced"; }

std::string shown_as_is(std::string_view text) { return rt::gnuplot_quote(text) + " noenhanced"; }

std::string qq(std::string_view text) {
  const std::string_view t = rt::trim(text);
  std::string r = "\"";
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '"') {
      r += "\\\"";
    } else if (c == '`') {
      r += "\\140";
    } else if (c == '\n' || c == '\r') {
      r += ' ';
    } else if (c == '\\') {
      // A typed escape stays one (\\ and \" whole); a backslash that would
      // take the closing quote or the backquote's escape is a plain one.
      const char next = i + 1 < t.size() ? t[i + 1] : '\0';
      // Both characters of the pair are consumed, so the second is not judged again: in \\" the
      // two backslashes are copied together and the quote after them is then escaped on its own as
      // \".
      if (next == '\\' || next == '"') {
        r += '\\';
        r += next;
        ++i;
      } else if (next == '\0' || next == '`') {
        r += "\\\\";
      } else {
        r += '\\';
      }
    } else {
      r += c;
    }
  }
  r += '"';
  return r;
}

// Single pass that copies everything and only ever inserts an E. For "0.10000000+309" the scan
// stops at the plus with eight-plus-one digits and one point, E is added, and the next turns copy
// "+" and then "309", which has no point and so gains nothing.
std::string readable_exponents(std::string_view r) {
  auto word = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.';
  };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::string out;
  out.reserve(r.size() + 8);
  std::size_t i = 0;
  while (i < r.size()) {
    const char c = r[i];
    if (c == '\'' || c == '"') {
      // A string literal goes as it is ('' and \" do not end it).
      std::size_t j = i + 1;
      while (j < r.size()) {
        if (c == '"' && r[j] == '\\' && j + 1 < r.size()) {
          j += 2;
          continue;
        }
        if (r[j] == c) {
          if (c == '\'' && j + 1 < r.size() && r[j + 1] == '\'') {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      // The min keeps an unterminated literal inside the record: j already equals the size then,
      // and the rest is copied unchanged.
      j = std::min(j + 1, r.size());
      out.append(r.substr(i, j - i));
      i = j;
      continue;
    }
    // A digit that follows a letter, digit, underscore or point belongs to a name or a longer
    // word, so no number starts there.
    if ((digit(c) || c == '.') && (i == 0 || !word(r[i - 1]))) {
      // A mantissa with its point, then a signed exponent of three digits.
      std::size_t j = i, digits = 0, points = 0;
      while (j < r.size() && (digit(r[j]) || r[j] == '.')) {
        digits += digit(r[j]) ? 1 : 0;
        points += r[j] == '.' ? 1 : 0;
        ++j;
      }
      // The point is required, so an integer sum such as 1+300 stays a sum; a fourth digit or a
      // letter after the exponent, as in 1.5+3000, also rules it out. The length test comes first
      // because it guards the reads up to r[j + 3].
      const bool exponent = digits > 0 && points == 1 && j + 3 < r.size() && (r[j] == '+' || r[j] == '-') &&
                            digit(r[j + 1]) && digit(r[j + 2]) && digit(r[j + 3]) &&
                            (j + 4 == r.size() || !word(r[j + 4]));
      out.append(r.substr(i, j - i));
      if (exponent) out += 'E';
      i = j;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

std::string local_path(std::string_view name) {
  std::string_view n = rt::trim(name);
  if (n.empty() || n.front() == '/' || n.starts_with("./") || n.starts_with("../") || n == "." || n == "..")
    return std::string(n);
  return "./" + std::string(n);
}

std::string qfile(std::string_view name) { return rt::gnuplot_quote(local_path(name)); }

Script::Script(std::string_view path) : path_(rt::trim(path)) {}

Script& Script::line(std::string_view s) {
  text_ += s;
  text_ += '\n';
  return *this;
}

Script& Script::empty() {
  text_ += '\n';
  return *this;
}

bool Script::close() {
  rt::AtomicWriter out{fs::path(path_)};
  out.put(text_);
  if (out.commit()) return true;
  std::error_code ec;
  // Must come before the remove below, which would delete the link itself.
  if (fs::is_symlink(fs::path(path_), ec)) {
    // Refused, and left as it stands: neither the link nor what it points
    // at is touched, and run3/run2 run nothing.
    rt::outln("?? " + out.error());
    return false;
  }
  fs::remove(path_, ec);
  rt::outl(path_, " cannot be written");
  return false;
}

// Paths are compared after links and dot segments of their existing part are resolved; a path that
// cannot be resolved counts as different.
bool same_file(std::string_view a, std::string_view b) {
  std::error_code ec;
  fs::path pa = fs::weakly_canonical(fs::path(std::string(rt::trim(a))), ec);
  if (ec) return false;
  fs::path pb = fs::weakly_canonical(fs::path(std::string(rt::trim(b))), ec);
  if (ec) return false;
  return pa == pb;
}

// A refused name does not end the loop, so the remaining results are still handled and every
// refusal is reported in one call.
bool clear_results(std::initializer_list<std::string_view> results,
                   std::initializer_list<std::string_view> inputs) {
  bool clear = true;
  for (std::string_view r : results) {
    std::string_view name = rt::trim(r);
    if (name.empty()) continue;
    bool is_input = false;
    for (std::string_view in : inputs) {
      std::string_view n = rt::trim(in);
      if (!n.empty() && same_file(name, n)) is_input = true;
    }
    if (is_input) continue;
    // Looked at, not followed: a link at a result's name is neither removed
    // nor written through (python and octave write their results in place).
    std::error_code ec;
    const fs::path p{std::string(name)};
    const fs::file_status st = fs::symlink_status(p, ec);
    if (!fs::exists(st)) continue;
    if (fs::is_regular_file(st)) {
      fs::remove(p, ec);
    } else {
      rt::outln("?? " + std::string(name) +
                (fs::is_symlink(st) ? " is a symbolic link; it is not replaced" : " is not a plain file; it is not replaced"));
      clear = false;
    }
  }
  return clear;
}

namespace {
thread_local Run3Hook* run3_hook = nullptr;
}  // namespace

// Stores the pointer, not a copy, so the hook must outlive its time here. The returned previous
// value lets a caller restore it; null switches back to normal running.
Run3Hook* set_run3_hook(Run3Hook* hook) {
  Run3Hook* previous = run3_hook;
  run3_hook = hook;
  return previous;
}

int run3(Script& s) {
  // With a hook set, neither close() nor closegplot is called here, and the hook's return value
  // becomes the status.
  if (run3_hook) return (*run3_hook)(s);
  if (!s.close()) return run_not_written;
  int st = rungplot3(s.path());
  closegplot();
  return st;
}

// Does not look at the hook, so these scripts are written and run even while one is set.
int run2(Script& s) {
  if (!s.close()) return run_not_written;
  int st = rungplot2(s.path());
  closegplot();
  return st;
}

}  // namespace gnuplot
