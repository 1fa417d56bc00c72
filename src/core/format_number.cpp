// Number fields: std::to_chars gives the correctly rounded digits (half-even
// on the exact binary value, as printf), which are then laid out the Fortran way.
#include "core/format_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace rt::fmtdetail {
namespace {

// Room for any double in fixed notation with up to kMaxDecimals decimals.
constexpr int kMaxDecimals = 330;
constexpr int kBuf = 320 + kMaxDecimals + 8;

void stars(std::string& out, int w) { out.append(static_cast<std::size_t>(w), '*'); }

void right(std::string& out, std::string_view s, int w) {
  if (w > static_cast<int>(s.size())) out.append(static_cast<std::size_t>(w) - s.size(), ' ');
  out.append(s);
}

// NaN and infinities as gfortran writes them in a field of w (0: natural width,
// the short forms).
void put_nonfinite(std::string& out, double v, int w) {
  std::string_view s;
  if (std::isnan(v)) {
    s = "NaN";
  } else if (v > 0) {
    s = w >= 8 ? "Infinity" : "Inf";
  } else {
    s = w >= 9 ? "-Infinity" : "-Inf";
  }
  if (w > 0 && static_cast<int>(s.size()) > w) return stars(out, w);
  right(out, s, w);
}

// Appends the exponent of E / ES editing to buf; false when it does not fit.
bool exponent(char* buf, int& n, int x, int e, char letter) {
  int ax = std::abs(x);
  char sign = x < 0 ? '-' : '+';
  int digits;
  if (e == 0) {
    if (ax <= 99) {
      buf[n++] = letter;
      digits = 2;
    } else if (ax <= 999) {
      digits = 3;
    } else {
      return false;
    }
  } else {
    int lim = 1;
    for (int k = 0; k < e && lim <= 100000; ++k) lim *= 10;
    if (ax >= lim) return false;
    buf[n++] = letter;
    digits = e;
  }
  buf[n++] = sign;
  char tmp[16];
  int t = 0;
  do {
    tmp[t++] = static_cast<char>('0' + ax % 10);
    ax /= 10;
  } while (ax > 0);
  for (int k = t; k < digits; ++k) buf[n++] = '0';
  while (t > 0) buf[n++] = tmp[--t];
  return true;
}

// Significant digits of v rounded to `sig` digits: digits into dig (no
// point), returns the decimal exponent of the first digit (v = d.ddd * 10^x).
int sig_digits(double v, int sig, char* dig) {
  char buf[kBuf];  // "d." + the other digits + "e-308"
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, sig - 1);
  if (r.ec != std::errc()) {
    // More digits than any field holds: zeros, never an unwritten buffer.
    for (int k = 0; k < sig; ++k) dig[k] = '0';
    return 0;
  }
  const char* p = buf;
  int n = 0;
  while (p < r.ptr && *p != 'e') {
    if (*p != '.') dig[n++] = *p;
    ++p;
  }
  int x = 0;
  std::from_chars(p + 1 + (p[1] == '+'), r.ptr, x);
  return x;
}

}  // namespace

void put_int(std::string& out, std::int64_t v, int w, int m) {
  char buf[48];
  int n = 0;
  std::uint64_t a = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  char dig[24];
  int nd = 0;
  if (!(a == 0 && m == 0)) {
    do {
      dig[nd++] = static_cast<char>('0' + a % 10);
      a /= 10;
    } while (a > 0);
  }
  if (v < 0) buf[n++] = '-';
  for (int k = nd; k < m && n < 40; ++k) buf[n++] = '0';
  while (nd > 0) buf[n++] = dig[--nd];
  if (w > 0 && n > w) return stars(out, w);
  if (m > 40) return stars(out, w);
  right(out, std::string_view(buf, static_cast<std::size_t>(n)), w);
}

void put_fixed(std::string& out, double v, int w, int d) {
  if (!std::isfinite(v)) return put_nonfinite(out, v, w);
  if (d > kMaxDecimals) return stars(out, w);
  char buf[kBuf];
  auto r = std::to_chars(buf, buf + kBuf - 2, v, std::chars_format::fixed, d);
  if (r.ec != std::errc()) return stars(out, w);
  int n = static_cast<int>(r.ptr - buf);
  if (d == 0) buf[n++] = '.';
  int neg = buf[0] == '-' ? 1 : 0;
  const char* s = buf;
  // The zero before the point of |v| < 1 is optional: dropped when the field
  // has no room for it, and in a field of natural width.
  bool zero = buf[neg] == '0' && buf[neg + 1] == '.' && d > 0;
  if (zero && (w == 0 || n > w)) {
    std::memmove(buf + neg, buf + neg + 1, static_cast<std::size_t>(n - neg - 1));
    --n;
  }
  if (w > 0 && n > w) return stars(out, w);
  right(out, std::string_view(s, static_cast<std::size_t>(n)), w);
}

void put_exp(std::string& out, double v, int w, int d, int e, char letter) {
  if (!std::isfinite(v)) return put_nonfinite(out, v, w);
  if (d < 1 || d > 60) return stars(out, w);
  char buf[96];
  int n = 0;
  if (std::signbit(v)) buf[n++] = '-';
  buf[n++] = '0';
  buf[n++] = '.';
  int x = 0;
  if (v == 0) {
    std::memset(buf + n, '0', static_cast<std::size_t>(d));
  } else {
    x = sig_digits(v, d, buf + n) + 1;
  }
  n += d;
  if (!exponent(buf, n, x, e, letter)) return stars(out, w);
  int lead = std::signbit(v) ? 1 : 0;
  if (w == 0 || n > w) {  // drop the optional leading zero
    std::memmove(buf + lead, buf + lead + 1, static_cast<std::size_t>(n - lead - 1));
    --n;
  }
  if (w > 0 && n > w) return stars(out, w);
  right(out, std::string_view(buf, static_cast<std::size_t>(n)), w);
}

void put_sci(std::string& out, double v, int w, int d, int e) {
  if (!std::isfinite(v)) return put_nonfinite(out, v, w);
  if (d < 0 || d > 60) return stars(out, w);
  char buf[96];
  int n = 0;
  if (std::signbit(v)) buf[n++] = '-';
  char dig[72];
  int x = 0;
  if (v == 0) {
    std::memset(dig, '0', static_cast<std::size_t>(d + 1));
  } else {
    x = sig_digits(v, d + 1, dig);
  }
  buf[n++] = dig[0];
  buf[n++] = '.';
  std::memcpy(buf + n, dig + 1, static_cast<std::size_t>(d));
  n += d;
  if (!exponent(buf, n, x, e, 'E')) return stars(out, w);
  if (w > 0 && n > w) return stars(out, w);
  right(out, std::string_view(buf, static_cast<std::size_t>(n)), w);
}

void put_logical(std::string& out, bool v, int w) { right(out, v ? "T" : "F", w < 1 ? 1 : w); }

void put_list_int(std::string& out, std::int64_t v) {
  bool wide = v < INT32_MIN || v > INT32_MAX;
  put_int(out, v, wide ? 20 : 11, -1);
}

void put_list_real(std::string& out, double v, bool single) {
  const int sig = single ? 9 : 17;
  const int ew = single ? 2 : 3;
  const int width = single ? 16 : 25;
  const int fixed_w = width - (ew + 2);
  if (!std::isfinite(v)) return put_nonfinite(out, v, width);
  int x = 0;
  char dig[32];
  if (v != 0) x = sig_digits(v, sig, dig);
  if (v == 0 || (x >= -1 && x < sig)) {
    put_fixed(out, v, fixed_w, sig - 1 - x);
    out.append(static_cast<std::size_t>(ew + 2), ' ');
    return;
  }
  char buf[64];
  int n = 0;
  if (std::signbit(v)) buf[n++] = '-';
  buf[n++] = dig[0];
  buf[n++] = '.';
  std::memcpy(buf + n, dig + 1, static_cast<std::size_t>(sig - 1));
  n += sig - 1;
  exponent(buf, n, x, ew, 'E');
  right(out, std::string_view(buf, static_cast<std::size_t>(n)), width);
}

}  // namespace rt::fmtdetail

namespace rt {

std::string shortest_text(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace rt
