// Formatted output with a format list, and free-format (list-directed) records.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

#include "core/format.h"
#include "core/format_number.h"
#include "core/format_program.h"

namespace rt {
namespace fmtdetail {
namespace {

using Kind = fmtdetail::Kind;

// Lets the real descriptors take integers as well, rounded if they need more bits than a double
// has. For logicals and texts ok becomes false and the 0 returned means nothing.
double as_real(const Item::Value& v, bool& ok) {
  ok = true;
  if (auto p = std::get_if<double>(&v)) return *p;
  if (auto p = std::get_if<Single>(&v)) return static_cast<double>(p->v);
  if (auto p = std::get_if<std::int64_t>(&v)) return static_cast<double>(*p);
  ok = false;
  return 0;
}

// One free-format item as written in a list-directed record, without the
// separator before it.
void put_list_item(std::string& out, const Item::Value& v) {
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::int64_t>) {
          put_list_int(out, x);
        } else if constexpr (std::is_same_v<T, double>) {
          put_list_real(out, x, false);
        } else if constexpr (std::is_same_v<T, Single>) {
          // The value is widened only for the call; the flag still marks it as single precision.
          put_list_real(out, static_cast<double>(x.v), true);
        } else if constexpr (std::is_same_v<T, bool>) {
          out += x ? 'T' : 'F';
        } else if constexpr (std::is_same_v<T, char>) {
          out += x;
        } else {
          out.append(x);
        }
      },
      v);
}

// Output handler for run(). out_ collects all records, and rec_ and pos_ say where the next field
// goes in the current one. Moves change pos_ alone; begin() and end() bracket each write and turn
// the position into real characters. The items are only viewed, so they must outlive the writer.
class Writer {
 public:
  explicit Writer(std::span<const Item> items) : items_(items) {}

  bool more() const { return next_ < items_.size(); }

  void literal(std::string_view s) {
    std::string& o = begin();
    o.append(s);
    end();
  }

  void position(const Op& op) {
    switch (op.kind) {
      case Kind::X:
      case Kind::TR: pos_ += static_cast<std::size_t>(op.w); break;
      case Kind::TL:
        // A move left stops at the first column: TL5 from pos_ 3 gives 0.
        pos_ = pos_ > static_cast<std::size_t>(op.w) ? pos_ - static_cast<std::size_t>(op.w) : 0;
        break;
      default:  // T
        pos_ = static_cast<std::size_t>(op.w - 1);
        break;
    }
  }

  void slash() {
    // A move not followed by a field leaves no trace, so X before a slash adds no trailing blanks.
    out_ += '\n';
    rec_ = out_.size();
    pos_ = 0;
  }
  void reversion() { slash(); }
  // Only noted here and acted on in finish(), so the line ends between records stay.
  void dollar() { dollar_ = true; }

  bool data(const Op& op) {
    // The index is not checked, because run() asks more() before each call.
    const Item::Value& v = items_[next_++].value();
    std::string& o = begin();
    bool ok = true;
    switch (op.kind) {
      case Kind::A: put_text(o, v, op); break;
      case Kind::I:
        if (auto p = std::get_if<std::int64_t>(&v)) {
          put_int(o, *p, op.w, op.m);
        } else {
          // An item of the wrong type fills its field with asterisks and the run goes on; a width
          // of 0 still shows one.
          o.append(static_cast<std::size_t>(op.w > 0 ? op.w : 1), '*');
        }
        break;
      case Kind::L:
        if (auto p = std::get_if<bool>(&v)) {
          put_logical(o, *p, op.w);
        } else {
          o.append(static_cast<std::size_t>(op.w), '*');
        }
        break;
      default: {
        // Handles F, E, ES and D; is_data() kinds are the only ones run() passes here.
        double x = as_real(v, ok);
        if (!ok) {
          o.append(static_cast<std::size_t>(op.w > 0 ? op.w : 1), '*');
        } else if (op.kind == Kind::F) {
          put_fixed(o, x, op.w, op.d);
        } else if (op.kind == Kind::ES) {
          put_sci(o, x, op.w, op.d, op.e);
        } else {
          put_exp(o, x, op.w, op.d, op.e, op.kind == Kind::D ? 'D' : 'E');
        }
      }
    }
    end();
    return true;
  }

  // Moves the text out, so it is to be called once, after the run.
  std::string finish() {
    if (!dollar_) out_ += '\n';
    return std::move(out_);
  }

 private:
  // Aw: a longer text gives its first w characters, a shorter one is
  // right-aligned. Items that are not texts are written as in a free-format
  // record, without blanks around them.
  void put_text(std::string& o, const Item::Value& v, const Op& op) {
    std::string_view s;
    // Declared out here because s may view it until the end of the method.
    std::string tmp;
    if (auto p = std::get_if<std::string_view>(&v)) {
      s = *p;
    } else if (auto c = std::get_if<char>(&v)) {
      s = std::string_view(c, 1);
    } else {
      put_list_item(tmp, v);
      std::size_t a = tmp.find_first_not_of(' ');
      std::size_t b = tmp.find_last_not_of(' ');
      // Text that is all blanks must be caught first, since substr() throws on npos.
      s = a == std::string::npos ? std::string_view() : std::string_view(tmp).substr(a, b - a + 1);
    }
    if (!op.has_w) {
      o.append(s);
      return;
    }
    std::size_t w = static_cast<std::size_t>(op.w);
    // A3 writes "abcde" as "abc"; A5 writes "ab" after three blanks.
    if (s.size() >= w) {
      o.append(s.substr(0, w));
    } else {
      o.append(w - s.size(), ' ');
      o.append(s);
    }
  }

  // Where the next field goes: straight onto the record when it is written at
  // its end (the usual case), otherwise into a scratch text placed by end().
  std::string& begin() {
    std::size_t len = out_.size() - rec_;
    // A position past the end is filled with blanks now: with 4 characters in the record and pos_
    // 6, two are added.
    if (pos_ >= len) {
      out_.append(pos_ - len, ' ');
      direct_ = true;
      return out_;
    }
    // The number writers append to the string they are given, so a field landing on earlier
    // columns is built apart first.
    direct_ = false;
    scratch_.clear();
    return scratch_;
  }

  void end() {
    if (direct_) {
      pos_ = out_.size() - rec_;
      return;
    }
    // A field written over earlier columns (after T or TL) replaces them.
    std::size_t at = rec_ + pos_;
    // Limits the replaced part to what the record still holds, and the rest extends it: "XYZ" at
    // pos_ 3 of "abcd" replaces one character and gives "abcXYZ".
    std::size_t over = std::min(scratch_.size(), out_.size() - at);
    out_.replace(at, over, scratch_);
    pos_ += scratch_.size();
  }

  std::span<const Item> items_;
  std::size_t next_ = 0;
  std::string out_;
  std::string scratch_;
  std::size_t rec_ = 0;  // offset of the current record in out_
  std::size_t pos_ = 0;  // column of the next character, 0-based
  // Set by begin() and read by the matching end(), so the two must be called in pairs.
  bool direct_ = true;
  bool dollar_ = false;
};

}  // namespace
}  // namespace fmtdetail

// With no items the text up to the first data descriptor or colon is still written, followed by
// the line end.
std::string format(std::string_view f, std::span<const Item> items) {
  const fmtdetail::Program& p = fmtdetail::compile(f);
  fmtdetail::Writer w(items);
  fmtdetail::run(p, w);
  return w.finish();
}

std::string list_record(std::span<const Item> items) {
  std::string out;
  // An empty list gives an empty string, without the leading blank; no line end is added in either
  // case.
  if (items.empty()) return out;
  out.reserve(items.size() * 26 + 1);
  out += ' ';
  bool prev_text = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item::Value& v = items[i].value();
    bool text = std::holds_alternative<std::string_view>(v) || std::holds_alternative<char>(v);
    // Consecutive texts are joined; every other neighbour gets one blank.
    if (i > 0 && !(text && prev_text)) out += ' ';
    fmtdetail::put_list_item(out, v);
    prev_text = text;
  }
  return out;
}

// Appends v in exactly 17 columns, or returns false with out untouched so that the caller can
// write it another way.
bool append_list_single(std::string& out, float v) {
  if (!std::isfinite(v)) return false;
  char sci[32];
  const auto r =
      std::to_chars(sci, sci + sizeof sci, static_cast<double>(v), std::chars_format::scientific, 8);
  if (r.ec != std::errc()) return false;
  char* e = std::find(sci, r.ptr, 'e');
  if (e == r.ptr) return false;
  int exp10 = 0;
  // from_chars does not accept a plus sign, so it is stepped over.
  std::from_chars(e + 1 + (e[1] == '+'), r.ptr, exp10);
  if (exp10 < -1 || exp10 > 8) {
    *e = 'E';
    const std::size_t n = static_cast<std::size_t>(r.ptr - sci);
    if (n > 17) return false;
    // 0.015625 becomes "1.56250000E-02", 14 characters behind 3 blanks.
    out.append(17 - n, ' ');
    out.append(sci, n);
    return true;
  }
  if (exp10 == 8) return false;
  const bool neg = sci[0] == '-';
  const char* d = sci + (neg ? 1 : 0);  // d.dddddddd
  char digits[9];
  digits[0] = d[0];
  // Skips the point at d[1], leaving nine bare digits.
  std::copy(d + 2, d + 10, digits + 1);
  char f[16];
  int n = 0;
  if (neg) f[n++] = '-';
  if (exp10 == -1) {
    f[n++] = '0';
    f[n++] = '.';
    for (char c : digits) f[n++] = c;
  } else {
    // The point follows the digit whose index is the exponent: 123.5 has exponent 2 and gives
    // "123.500000".
    for (int k = 0; k < 9; ++k) {
      f[n++] = digits[k];
      if (k == exp10) f[n++] = '.';
    }
  }
  // n is at most 12 (sign, "0." and nine digits), so the count cannot go negative. The four blanks
  // after the number take the columns an exponent fills in the other layout, which keeps the
  // mantissas ending in the same column.
  out.append(static_cast<std::size_t>(13 - n), ' ');
  out.append(f, static_cast<std::size_t>(n));
  out.append(4, ' ');
  return true;
}

}  // namespace rt
