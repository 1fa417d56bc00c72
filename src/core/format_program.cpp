// Compiling format lists: "(A17,':',2(I2.2,'/'),3F8.4,/,T10,ES12.4E3,$)".
// Blanks outside literals are insignificant, letters may be of either case,
// and a missing comma between items is accepted (old formats rely on it).
#include <cctype>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/fatal.h"
#include "core/format_program.h"

namespace rt::fmtdetail {
namespace {

// Limits checked where a list is compiled, so that the writers' fixed
// buffers always suffice and a typing slip such as E40.50E90 stops with a
// message instead of running off a buffer.
constexpr int kMaxWidth = 10000;       // field width, X / TL / TR count, T column
constexpr int kMaxFixedDigits = 330;   // d of Fw.d (every decimal of a double)
constexpr int kMaxExpDigits = 60;      // d of Ew.d, ESw.d, Dw.d
constexpr int kMaxExponentDigits = 9;  // e of Ew.dEe, ESw.dEe
constexpr int kMaxIntDigits = 40;      // m of Iw.m

class Parser {
 public:
  explicit Parser(std::string_view f) : f_(f) {}

  Program parse() {
    if (peek() != '(') fail("a format list starts with '('");
    ++i_;
    items(0);
    if (peek() != ')') fail("missing ')'");
    ++i_;
    if (peek() != 0) fail("text after the closing ')'");
    // Reversion must find a data descriptor, or it would write records forever.
    for (std::size_t k = p_.revert; k < p_.ops.size(); ++k)
      if (is_data(p_.ops[k].kind)) p_.has_data = true;
    return std::move(p_);
  }

 private:
  [[noreturn]] void fail(const char* what) {
    std::string msg = "format list \"";
    msg.append(f_);
    msg += "\": ";
    msg += what;
    msg += " (at character " + std::to_string(i_ + 1) + ")";
    rt::fatal(msg);
  }

  // Next significant character, upper case; 0 at the end.
  char peek() {
    while (i_ < f_.size() && (f_[i_] == ' ' || f_[i_] == '\t')) ++i_;
    if (i_ >= f_.size()) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(f_[i_])));
  }

  bool digit() {
    char c = peek();
    return c >= '0' && c <= '9';
  }

  // Unsigned number; blanks between its digits are insignificant.
  int number() {
    if (!digit()) fail("a number is expected");
    long v = 0;
    while (digit()) {
      v = v * 10 + (f_[i_] - '0');
      if (v > 100000000) fail("number too large");
      ++i_;
    }
    return static_cast<int>(v);
  }

  // A number that must not exceed max (what: its name in the message).
  int bounded(int max, const char* what) {
    std::size_t at = i_;
    int v = number();
    if (v > max) {
      i_ = at;
      fail((std::string(what) + " larger than " + std::to_string(max)).c_str());
    }
    return v;
  }
  int width() { return bounded(kMaxWidth, "field width"); }

  void push(Op op) { p_.ops.push_back(op); }

  void literal(char q) {
    ++i_;  // opening quote
    Op op{Kind::Lit};
    op.lit_off = static_cast<std::uint32_t>(p_.lits.size());
    for (;;) {
      if (i_ >= f_.size()) fail("unterminated text");
      char c = f_[i_++];
      if (c == q) {
        if (i_ < f_.size() && f_[i_] == q) {  // doubled quote stands for one
          p_.lits += q;
          ++i_;
          continue;
        }
        break;
      }
      p_.lits += c;
    }
    op.lit_len = static_cast<std::uint32_t>(p_.lits.size() - op.lit_off);
    push(op);
  }

  void items(int depth) {
    if (depth > 30) fail("groups nested too deeply");
    for (;;) {
      char c = peek();
      if (c == 0) fail("missing ')'");
      if (c == ')') return;
      if (c == ',') {
        ++i_;
        continue;
      }
      if (c == '\'' || c == '"') {
        literal(f_[i_]);
        continue;
      }
      int rep = -1;
      if (digit()) rep = number();
      c = peek();
      if (c == 0) fail("missing ')'");
      if (rep == 0) fail("a repeat count must be positive");
      if (c == '(') {
        ++i_;
        std::size_t open = p_.ops.size();
        if (depth == 0) p_.revert = open;
        Op o{Kind::Open};
        o.rep = rep < 0 ? 1 : rep;
        push(o);
        items(depth + 1);
        if (peek() != ')') fail("missing ')'");
        ++i_;
        Op cl{Kind::Close};
        cl.jump = static_cast<int>(open);
        push(cl);
        continue;
      }
      ++i_;
      Op op{Kind::Lit};
      op.rep = rep < 0 ? 1 : rep;
      switch (c) {
        case 'H': {  // Hollerith: nHtext
          if (rep < 0) fail("H needs a count");
          if (i_ + static_cast<std::size_t>(rep) > f_.size()) fail("Hollerith text runs past the end");
          op.rep = 1;
          op.lit_off = static_cast<std::uint32_t>(p_.lits.size());
          op.lit_len = static_cast<std::uint32_t>(rep);
          p_.lits.append(f_.substr(i_, static_cast<std::size_t>(rep)));
          i_ += static_cast<std::size_t>(rep);
          push(op);
          continue;
        }
        case '/': op.kind = Kind::Slash; break;
        case '$':
        case '\\': op.kind = Kind::Dollar; break;
        case ':': op.kind = Kind::Colon; break;
        case 'X':
          op.kind = Kind::X;
          if (op.rep > kMaxWidth) fail(("X count larger than " + std::to_string(kMaxWidth)).c_str());
          op.w = op.rep;
          op.rep = 1;
          break;
        case 'T': {
          char n = peek();
          op.kind = n == 'L' ? Kind::TL : n == 'R' ? Kind::TR : Kind::T;
          if (n == 'L' || n == 'R') ++i_;
          op.w = width();
          if (op.kind == Kind::T && op.w < 1) fail("T needs a column from 1");
          break;
        }
        case 'A':
          op.kind = Kind::A;
          if (digit()) {
            op.w = width();
            op.has_w = true;
          }
          break;
        case 'L':
          op.kind = Kind::L;
          op.w = digit() ? width() : 1;
          op.has_w = true;
          break;
        case 'I':
          op.kind = Kind::I;
          if (digit()) {
            op.w = width();
            op.has_w = true;
          }
          if (peek() == '.') {
            ++i_;
            op.m = bounded(kMaxIntDigits, "minimum digits");
          }
          break;
        case 'F':
        case 'D':
        case 'E': {
          op.kind = c == 'F' ? Kind::F : c == 'D' ? Kind::D : Kind::E;
          if (c == 'E' && peek() == 'S') {
            ++i_;
            op.kind = Kind::ES;
          } else if (c == 'E' && peek() == 'N') {
            fail("EN editing is not supported");
          }
          op.w = width();
          op.has_w = true;
          if (peek() != '.') fail("a '.d' is expected");
          ++i_;
          op.d = bounded(op.kind == Kind::F ? kMaxFixedDigits : kMaxExpDigits, "digits");
          if ((op.kind == Kind::E || op.kind == Kind::ES) && peek() == 'E') {
            ++i_;
            op.e = bounded(kMaxExponentDigits, "exponent digits");
            if (op.e < 1) fail("exponent digits must be positive");
          }
          if (op.kind != Kind::F && op.d < 1 && op.kind != Kind::ES) fail("E and D need at least one digit");
          break;
        }
        default: --i_; fail("unknown edit descriptor");
      }
      push(op);
    }
  }

  std::string_view f_;
  std::size_t i_ = 0;
  Program p_;
};

struct Hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept {
    std::size_t h = 1469598103934665603ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
  }
};

}  // namespace

Program compile_uncached(std::string_view fmt) { return Parser(fmt).parse(); }

const Program& compile(std::string_view fmt) {
  // Format texts are few and mostly literals in the code, so the last one
  // used is checked first and a small table holds the rest.
  thread_local std::unordered_map<std::string, std::unique_ptr<Program>, Hash, std::equal_to<>> cache;
  thread_local std::string last_text;
  thread_local const Program* last = nullptr;
  if (last && fmt == last_text) return *last;
  auto it = cache.find(fmt);
  if (it == cache.end()) {
    if (cache.size() >= 512) cache.clear();
    it = cache.emplace(std::string(fmt), std::make_unique<Program>(compile_uncached(fmt))).first;
  }
  last = it->second.get();
  last_text.assign(fmt);
  return *last;
}

}  // namespace rt::fmtdetail
