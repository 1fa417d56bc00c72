// A format list compiled into a flat program of edit descriptors, shared by
// formatted output and input. Compiling is done once per format text and
// cached, so a format written in a loop costs one cache look-up per record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt::fmtdetail {

enum class Kind : std::uint8_t {
  Lit,     // character string edit descriptor: lit_off / lit_len into Program::lits
  A,       // Aw (w = 0: the item's own length)
  I,       // Iw.m
  F,       // Fw.d
  E,       // Ew.dEe (e = 0: default exponent)
  ES,      // ESw.dEe
  D,       // Dw.d
  L,       // Lw
  X,       // nX: move right n columns
  T,       // Tc: move to column c (1-based)
  TL,      // TLn: move left n columns
  TR,      // TRn: move right n columns
  Slash,   // n/: end the record (n times)
  Dollar,  // $: no line end after the last record
  Colon,   // :: stop here when no items remain
  Open,    // start of a group, rep = repeat count
  Close,   // end of a group, jump = index of its Open
};

struct Op {
  Kind kind;
  int rep = 1;  // repeat count of a data descriptor or group, count of / and X
  int w = 0;    // field width; for X / T / TL / TR the column or count
  int d = 0;    // digits after the decimal point (F, E, ES, D)
  int e = 0;    // exponent digits (E, ES); 0 = default
  int m = -1;   // minimum digits of I (-1: none)
  bool has_w = false;
  int jump = 0;  // Close: index of the matching Open
  std::uint32_t lit_off = 0, lit_len = 0;
};

struct Program {
  std::vector<Op> ops;
  std::string lits;        // texts of all literals, back to back
  std::size_t revert = 0;  // where format reversion resumes (Open of the last top-level group, or 0)
  bool has_data = false;   // holds at least one data edit descriptor
  std::string_view lit(const Op& op) const { return std::string_view(lits).substr(op.lit_off, op.lit_len); }
};

inline bool is_data(Kind k) {
  return k == Kind::A || k == Kind::I || k == Kind::F || k == Kind::E || k == Kind::ES || k == Kind::D ||
         k == Kind::L;
}

// The compiled program of a format text (cached per thread). A malformed
// format is a fault of the program text and stops the program naming it.
const Program& compile(std::string_view fmt);

// Compiles without the cache (for tests of the parser).
Program compile_uncached(std::string_view fmt);

// Walks a program the way the Fortran runtime does, calling the handler:
//   bool more()          - items remain
//   bool data(const Op&) - transfer one item; false stops (input failure)
//   void literal(sv), position(const Op&), slash(), dollar()
//   void reversion()     - the list is restarted for the remaining items (new record)
// Stops before a data descriptor or ':' when no items remain, or at the end
// of the list when no items remain.
template <class H>
void run(const Program& p, H& h) {
  struct Frame {
    std::size_t open;
    int left;
  };
  Frame stack[32];
  int depth = 0;
  std::size_t pc = 0;
  const std::size_t n = p.ops.size();
  for (;;) {
    if (pc == n) {
      if (!h.more() || !p.has_data) return;
      h.reversion();
      pc = p.revert;
      depth = 0;
      continue;
    }
    const Op& op = p.ops[pc];
    switch (op.kind) {
      case Kind::Open:
        if (depth < 32) stack[depth++] = Frame{pc, op.rep};
        ++pc;
        break;
      case Kind::Close:
        if (depth > 0 && --stack[depth - 1].left > 0) {
          pc = stack[depth - 1].open + 1;
        } else {
          if (depth > 0) --depth;
          ++pc;
        }
        break;
      case Kind::Lit:
        h.literal(p.lit(op));
        ++pc;
        break;
      case Kind::Colon:
        if (!h.more()) return;
        ++pc;
        break;
      case Kind::Slash:
        for (int r = 0; r < op.rep; ++r) h.slash();
        ++pc;
        break;
      case Kind::Dollar:
        h.dollar();
        ++pc;
        break;
      case Kind::X:
      case Kind::T:
      case Kind::TL:
      case Kind::TR:
        h.position(op);
        ++pc;
        break;
      default:  // data edit descriptors
        for (int r = 0; r < op.rep; ++r) {
          if (!h.more()) return;
          if (!h.data(op)) return;
        }
        ++pc;
        break;
    }
  }
}

}  // namespace rt::fmtdetail
