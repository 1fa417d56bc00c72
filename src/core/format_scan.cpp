/*
 * Turns the characters of one input field into a value and stores it through the pointer held by a
 * Target. store_scanned picks the scanner from the target's type, and the scanners assign their
 * result only on success, so a failed read leaves the variable as it was. Reals go to
 * std::from_chars as typed where possible and are otherwise rewritten into a spelling it accepts.
 * No state is kept between calls.
 */
#include "core/format_scan.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace rt::fmtdetail {
namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only a is folded, so b must be given in lower case.
bool iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != b[i]) return false;
  return true;
}

// Takes the words that stand for a value without digits. The sign matters for an infinity and is
// dropped for a NaN; "nan(...)" needs its closing parenthesis, but the text between is not looked
// at.
bool scan_nonfinite(std::string_view s, double& v) {
  bool neg = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    neg = s[0] == '-';
    s.remove_prefix(1);
  }
  if (iequal(s, "inf") || iequal(s, "infinity")) {
    v = neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return true;
  }
  if (iequal(s, "nan") || (s.size() > 4 && iequal(s.substr(0, 4), "nan(") && s.back() == ')')) {
    v = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  return false;
}

// Decimal exponent of the leading significant digit of a number written as
// [-]digits[.digits][e[-]digits] (x in d.ddd * 10^x); 0 for a zero mantissa.
long decimal_magnitude(std::string_view s) {
  // "0.00012e3" has int_digits = 1 and its first nonzero digit at index 4, so the result is 1 - 1
  // - 4 + 3 = -1, matching 1.2 * 10^-1.
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  long int_digits = 0, index = 0, first = -1;
  bool point = false;
  for (; i < s.size() && s[i] != 'e'; ++i) {
    if (s[i] == '.') {
      point = true;
      continue;
    }
    if (!point) ++int_digits;
    if (first < 0 && s[i] != '0') first = index;
    ++index;
  }
  if (first < 0) return 0;
  long exp = 0;
  if (i < s.size()) {
    std::from_chars(s.data() + i + 1, s.data() + s.size(), exp);
  }
  return int_digits - 1 - first + exp;
}

// Instantiated for float and double separately, so that a float is rounded once from the decimal
// text and not a second time from a double.
template <class T>
bool scan_real_t(std::string_view s, int implied_d, T& v) {
  // Most values are plain decimal numbers that from_chars takes as they stand
  // (after a '+', which it does not accept).
  if (implied_d <= 0 && !s.empty()) {
    const bool plus = s[0] == '+';
    const char* b = s.data() + (plus ? 1 : 0);
    const char* e = s.data() + s.size();
    // Without the second-sign test "+-5" would lose its plus and be read as -5.
    if (b < e && !(plus && (*b == '+' || *b == '-'))) {
      T x{};
      auto r = std::from_chars(b, e, x, std::chars_format::general);
      // A partial match is not enough: from_chars stops at the D of "1.5D3", and such text goes on
      // to the rebuild below, as do values out of range.
      if (r.ec == std::errc() && r.ptr == e) {
        v = x;
        return true;
      }
    }
  }
  // Rebuild the number as "-ddd.ddde-xx" for from_chars: no '+', the
  // exponent letter E, the implied point folded into the exponent.
  char small[160];
  std::string big;
  char* buf = small;
  // The mantissa never outgrows s, and the spare 32 characters hold the 'e' and the up to 16
  // characters of the rewritten exponent.
  if (s.size() + 32 > sizeof small) {
    big.resize(s.size() + 32);
    buf = big.data();
  }
  std::size_t n = 0, i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') buf[n++] = '-';
    ++i;
  }
  int digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && !point) {
      // A second point ends the mantissa and is then refused, since it cannot start an exponent.
      point = true;
    } else {
      break;
    }
    buf[n++] = c;
  }
  if (digits == 0) {
    double d;
    if (!scan_nonfinite(s, d)) return false;
    v = static_cast<T>(d);
    return true;
  }
  long exp = 0;
  if (i < s.size()) {
    char c = lower(s[i]);
    // A sign without a letter is left in place for the sign step below, so "1.5+3" reads as 1500.
    if (c == 'e' || c == 'd' || c == 'q') ++i;
    else if (c != '+' && c != '-') return false;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      neg = s[i] == '-';
      ++i;
    }
    // An exponent letter or sign with no digits after it, as in "1.5E", is malformed.
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i) {
      if (s[i] < '0' || s[i] > '9') return false;
      if (exp < 1000000000000L) exp = exp * 10 + (s[i] - '0');  // saturates far beyond any double
    }
    if (neg) exp = -exp;
  }
  // With implied_d = 2, "12345" becomes "12345e-2" = 123.45, and "123E1" becomes "123e-1" = 12.3.
  // A typed point overrides the implied one.
  if (!point && implied_d > 0) exp -= implied_d;
  if (exp != 0) {
    buf[n++] = 'e';
    auto r = std::to_chars(buf + n, buf + n + 16, exp);
    if (r.ec != std::errc()) return false;
    n = static_cast<std::size_t>(r.ptr - buf);
  }
  T x{};
  auto r = std::from_chars(buf, buf + n, x, std::chars_format::general);
  // Comes before the range test because from_chars reports the end of the matched text even when
  // the value is out of range.
  if (r.ptr != buf + n) return false;
  if (r.ec == std::errc::result_out_of_range) {
    // Too small gives zero, too large an infinity (as the Fortran runtime),
    // told apart by the magnitude of the value, not by the sign of the
    // exponent as typed: "0.000...01" is tiny, "1000...0e-10" may be huge.
    bool neg = buf[0] == '-';
    // from_chars leaves x unset here, so it is filled in by hand; the sign is kept, and "-1e-400"
    // gives -0.
    if (decimal_magnitude(std::string_view(buf, n)) < 0) x = neg ? -T(0) : T(0);
    else x = neg ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
  } else if (r.ec != std::errc()) {
    return false;
  }
  v = x;
  return true;
}

}  // namespace

bool scan_int(std::string_view s, std::int64_t& v) {
  std::size_t i = 0;
  bool neg = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    neg = s[0] == '-';
    i = 1;
  }
  if (i >= s.size()) return false;
  std::uint64_t a = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c < '0' || c > '9') return false;
    std::uint64_t d = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, as the product would wrap unnoticed. With a = 1844674407370955161
    // a next digit 5 just fits in 64 bits and a 6 does not.
    if (a > (std::numeric_limits<std::uint64_t>::max() - d) / 10) return false;
    a = a * 10 + d;
  }
  if (neg) {
    // The negative range reaches one further, so -9223372036854775808 is accepted; subtracting in
    // unsigned arithmetic avoids overflowing on it.
    if (a > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1) return false;
    v = static_cast<std::int64_t>(0 - a);
  } else {
    if (a > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
    v = static_cast<std::int64_t>(a);
  }
  return true;
}

bool scan_real(std::string_view s, int implied_d, double& v) { return scan_real_t(s, implied_d, v); }
bool scan_real(std::string_view s, int implied_d, float& v) { return scan_real_t(s, implied_d, v); }

bool scan_logical(std::string_view s, bool& v) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '.') ++i;
  // An empty field ends here: the formatted reader replaces blank fields by "0" for numbers but
  // not for logicals, so a blank logical is a read error.
  if (i >= s.size()) return false;
  char c = lower(s[i]);
  if (c != 't' && c != 'f') return false;
  v = c == 't';
  return true;
}

void store_text(const TextRef& t, std::string_view s, bool keep_last) {
  // A len of 0 means no limit. The cut comes before the blanks are trimmed, so blanks count as
  // columns: "abcd  " with len 3 and keep_last leaves "d".
  if (t.len > 0 && s.size() > t.len) s = keep_last ? s.substr(s.size() - t.len) : s.substr(0, t.len);
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  t.s->assign(s.data(), n);
}

bool store_scanned(const Target& t, std::string_view s, int implied_d) {
  return std::visit(
      [&](const auto& p) -> bool {
        using P = std::decay_t<decltype(p)>;
        if constexpr (std::is_same_v<P, TextRef>) {
          store_text(p, s, false);
          return true;
        } else if constexpr (std::is_same_v<P, bool*>) {
          return scan_logical(s, *p);
        } else if constexpr (std::is_same_v<P, double*> || std::is_same_v<P, float*>) {
          return scan_real(s, implied_d, *p);
        } else {
          using V = std::remove_pointer_t<P>;
          // Scanned at full width first, so a number too large for a narrower target fails instead
          // of wrapping. Text with a point, such as "3.0", is refused by scan_int.
          std::int64_t x;
          if (!scan_int(s, x)) return false;
          if (x < std::numeric_limits<V>::min() || x > std::numeric_limits<V>::max()) return false;
          *p = static_cast<V>(x);
          return true;
        }
      },
      t.value());
}

}  // namespace rt::fmtdetail
