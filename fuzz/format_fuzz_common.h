// Shared parts of the two format-engine harnesses: compiling a list as the
// documented stop allows, the descriptor each item meets, a bound on the work
// a list asks for, and the write-read-write property.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/format.h"
#include "core/format_program.h"
#include "fuzz_support.h"

namespace kolva_fuzz {

using FKind = rt::fmtdetail::Kind;

// The compiled list, or nothing when the engine refuses it with its message.
inline std::optional<rt::fmtdetail::Program> compile_or_refuse(std::string_view f) {
  ExpectFatal guard("format list \"");
  try {
    return rt::fmtdetail::compile_uncached(f);
  } catch (const Stopped&) {
    return std::nullopt;
  }
}

// Rough count of columns and steps one pass of the list costs (group repeats
// multiply, and every pass through a group's parentheses counts, so nested
// empty groups repeated 10^8 times cost as much as 10^8 columns). Lists that
// ask for millions are real lists, but a fuzz input that writes 100 MB records
// or walks 10^8 empty groups only measures time and memory.
inline double cost(const rt::fmtdetail::Program& p) {
  double total = 0, mult = 1;
  std::vector<double> stack;
  for (const auto& op : p.ops) {
    if (op.kind == FKind::Open) {
      total += mult;
      stack.push_back(mult);
      mult *= op.rep;
    } else if (op.kind == FKind::Close) {
      total += mult;
      if (!stack.empty()) {
        mult = stack.back();
        stack.pop_back();
      }
    } else {
      total += mult * (op.rep + op.w + op.d + op.e + op.lit_len + 1);
    }
  }
  return total;
}

// Kinds of the data descriptors the first n items meet (format reversion
// included), in order.
inline std::vector<rt::fmtdetail::Op> descriptors(const rt::fmtdetail::Program& p, std::size_t n) {
  struct Walk {
    std::size_t n;
    std::vector<rt::fmtdetail::Op> seen;
    bool more() const { return seen.size() < n; }
    bool data(const rt::fmtdetail::Op& op) {
      seen.push_back(op);
      return true;
    }
    void literal(std::string_view) {}
    void position(const rt::fmtdetail::Op&) {}
    void slash() {}
    void dollar() {}
    void reversion() {}
  } w{n, {}};
  rt::fmtdetail::run(p, w);
  return w.seen;
}

// A list made only of numeric and logical descriptors, groups, X, / and ':'
// writes records that read back as the values written (nothing overwritten
// by tabbing, no literal in the way).
// Width 0 (I0, F0.d: as narrow as the value) is for output only.
inline bool plain_numeric(const rt::fmtdetail::Program& p) {
  for (const auto& op : p.ops) switch (op.kind) {
      case FKind::I:
      case FKind::F:
      case FKind::E:
      case FKind::ES:
      case FKind::D:
      case FKind::L:
        if (op.w == 0) return false;
        break;
      case FKind::X:
      case FKind::Slash:
      case FKind::Colon:
      case FKind::Open:
      case FKind::Close: break;
      default: return false;
    }
  return true;
}

using Value = std::variant<long long, int, double, float, bool, std::string>;

inline std::vector<rt::Item> items_of(const std::vector<Value>& v) {
  std::vector<rt::Item> items;
  for (const Value& x : v) std::visit([&](const auto& y) { items.emplace_back(y); }, x);
  return items;
}

inline std::vector<rt::Target> targets_of(std::vector<Value>& v) {
  std::vector<rt::Target> t;
  for (Value& x : v) std::visit([&](auto& y) { t.emplace_back(y); }, x);
  return t;
}

// Reads the text with the list into fresh values of the same kinds.
inline int read_back(std::string_view f, std::string_view text, const std::vector<Value>& kinds,
                     std::vector<Value>& out) {
  out = kinds;
  for (Value& x : out) std::visit([](auto& y) { y = std::decay_t<decltype(y)>{}; }, x);
  std::vector<rt::Target> t = targets_of(out);
  rt::LinesSource src(text);
  return rt::read_format(src, f, t);
}

// Property of a plain numeric list: the records written from values, read
// back and written again, are the same records (the reader finds the value
// each field shows). Fields filled with asterisks are not read back.
inline void check_write_read_write(std::string_view f, const std::vector<Value>& values) {
  const std::string out1 = rt::format(f, items_of(values));
  if (out1.find('*') != std::string::npos) return;
  std::vector<Value> back;
  const int st = read_back(f, out1, values, back);
  if (st != 0)
    property_failed("records written with a list cannot be read with it",
                    "list: " + shown(f) + "\nrecords: " + shown(out1) + "\nstatus: " + std::to_string(st));
  const std::string out2 = rt::format(f, items_of(back));
  if (out2 != out1)
    property_failed("records written, read and written again differ",
                    "list: " + shown(f) + "\nfirst: " + shown(out1) + "\nsecond: " + shown(out2));
}

}  // namespace kolva_fuzz
