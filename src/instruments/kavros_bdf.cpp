#include "instruments/kavros_bdf.h"

#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/constants.h"
#include "core/files.h"
#include "core/text.h"

namespace kavros {

namespace {

using rt::kNaN;

template <class T>
T get_le(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);  // the machines this runs on are little-endian
  return v;
}

constexpr unsigned char lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

// Each label is keyed by its first blank: the two letters before that blank
// ("ve", "be", "al", "fe", "mg", "zn") name the label, but for "Al Dross"
// and the "Total" pair, which share "al" and then differ in the letter after
// the blank ('d' against 'a' or 'f'); the fourth letter tells the "Mg" and
// "Zn" pairs apart. So at most one label can have its first blank at a given
// place, and the decoder tests that one alone. Sets k to its start; -1 when
// no label can have its first blank at b (b >= 2, b + 1 within the record).
inline int label_of_blank(const unsigned char* r, long b, long& k) {
  switch ((static_cast<unsigned>(lower(r[b - 2])) << 8) | lower(r[b - 1])) {
    case ('v' << 8) | 'e':
      k = b - 9;
      return EffectiveAl;
    case ('b' << 8) | 'e':
      k = b - 6;
      return SolubeFe;
    case ('f' << 8) | 'e':
      k = b - 2;
      return FeDross;
    case ('a' << 8) | 'l': {
      const unsigned char next = lower(r[b + 1]);
      if (next == 'd') {
        k = b - 2;
        return AlDross;
      }
      k = b - 5;
      return next == 'a' ? TotalAl : TotalFe;
    }
    case ('m' << 8) | 'g':
      k = b - 2;
      return lower(r[b + 1]) == 's' ? MgSolid : MgDissolved;
    case ('z' << 8) | 'n':
      k = b - 2;
      return lower(r[b + 1]) == 'r' ? ZnReference : Zn2Zn1;
    default:
      return -1;
  }
}

// The labels in lower case as two little-endian words each, with masks of
// their bytes (at most 12 of the 16), for the decoder's comparison.
struct LowerLabels {
  std::array<std::array<std::uint64_t, 2>, kBdfLabels> word{}, mask{};
  constexpr LowerLabels() {
    for (std::size_t k = 0; k < kBdfLabels; ++k)
      for (std::size_t i = 0; i < kBdfLabelText[k].size(); ++i) {
        word[k][i / 8] |= std::uint64_t{lower(static_cast<unsigned char>(kBdfLabelText[k][i]))} << (8 * (i % 8));
        mask[k][i / 8] |= std::uint64_t{0xff} << (8 * (i % 8));
      }
  }
};
constexpr LowerLabels kLower;

// The eight bytes of w with 'A'..'Z' turned to lower case and every other
// byte (those above 0x7f too) kept.
inline std::uint64_t lower8(std::uint64_t w) {
  constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
  const std::uint64_t h = w & ~highs;  // each byte below 0x80: the sums below stay in their byte
  const std::uint64_t upper = (h + ones * (0x80 - 'A')) & ~(h + ones * (0x80 - 'Z' - 1)) & ~w & highs;
  return w | (upper >> 2);  // 'A'..'Z' lack the 0x20 bit
}

// True when label stands at p (any letter case). Reads the 16 bytes at p.
inline bool label_at(const unsigned char* p, int label) {
  const auto l = static_cast<std::size_t>(label);
  return ((lower8(get_le<std::uint64_t>(p)) ^ kLower.word[l][0]) & kLower.mask[l][0]) == 0 &&
         ((lower8(get_le<std::uint64_t>(p + 8)) ^ kLower.word[l][1]) & kLower.mask[l][1]) == 0;
}

}  // namespace

BdfRecord::BdfRecord() {
  labelled.fill(kNaN);
  fixed.fill(kNaN);
}

double ext80_to_double(const unsigned char* p) {
  std::uint64_t mant = 0;
  for (int i = 7; i >= 0; --i) mant = (mant << 8) | p[i];
  const unsigned se = static_cast<unsigned>(p[8]) | (static_cast<unsigned>(p[9]) << 8);
  const bool neg = (se & 0x8000u) != 0;
  const int exp = static_cast<int>(se & 0x7fffu);
  const std::uint64_t frac = mant & 0x7fffffffffffffffULL;
  const bool integer_bit = (mant >> 63) != 0;
  double v;
  if (exp == 0x7fff) {
    v = frac == 0 && integer_bit ? std::numeric_limits<double>::infinity() : kNaN;
  } else if (exp != 0 && !integer_bit) {
    v = kNaN;  // unnormal: the x87 treats it as an invalid operand
  } else if (mant == 0) {
    v = 0.0;
  } else {
    // value = mant * 2^(exp - 16383 - 63); a denormal (exp 0) has the
    // exponent of exp 1. The 64-bit mantissa is rounded to 53 bits once, by
    // the conversion, and ldexp is exact unless the result leaves the
    // double range (then 0 or infinity as the value calls for).
    const int e = (exp == 0 ? 1 : exp) - 16383 - 63;
    int top = 63;
    while (((mant >> top) & 1u) == 0) --top;
    if (top == 63 && exp - 16383 + 1023 >= 1 && exp - 16383 + 1023 < 2046) {
      // Normal double: round the 64-bit mantissa to 53 bits (nearest, ties
      // to even) and assemble the bits; a carry out of the mantissa raises
      // the exponent.
      std::uint64_t q = mant >> 11;
      const std::uint64_t rest = mant & 0x7ffu;
      if (rest > 0x400u || (rest == 0x400u && (q & 1u))) ++q;
      std::uint64_t de = static_cast<std::uint64_t>(exp - 16383 + 1023);
      if (q >> 53) {
        q >>= 1;
        ++de;
      }
      const std::uint64_t bits = (de << 52) | (q & 0xfffffffffffffULL) | (neg ? 1ULL << 63 : 0);
      std::memcpy(&v, &bits, sizeof v);
      return v;
    }
    if (e + top >= -1022) {
      // Normal double (or overflow to infinity): one rounding of the 64-bit
      // mantissa to 53 bits, then an exact scaling.
      v = std::ldexp(static_cast<double>(mant), e);
    } else {
      // Double denormal or zero: round once, to nearest even, in units of
      // 2^-1074.
      const int shift = -1074 - e;
      std::uint64_t q = 0;
      if (shift < 64) {
        q = mant >> shift;
        const std::uint64_t rest = shift == 0 ? 0 : mant & ((1ULL << shift) - 1);
        const std::uint64_t half = shift == 0 ? 0 : 1ULL << (shift - 1);
        if (shift > 0 && (rest > half || (rest == half && (q & 1u)))) ++q;
      } else if (shift == 64) {
        q = mant > (1ULL << 63) ? 1 : 0;
      }
      v = std::ldexp(static_cast<double>(q), -1074);
    }
  }
  return neg ? -v : v;
}

void double_to_ext80(double v, unsigned char* p) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const bool neg = (bits >> 63) != 0;
  const int e = static_cast<int>((bits >> 52) & 0x7ff);
  const std::uint64_t f = bits & 0xfffffffffffffULL;
  std::uint64_t mant = 0;
  int exp = 0;
  if (e == 0x7ff) {
    exp = 0x7fff;
    mant = (1ULL << 63) | (f << 11);
    if (f != 0) mant |= 1ULL << 62;  // quiet NaN
  } else if (e == 0) {
    if (f != 0) {
      // A double denormal is a normal extended value.
      int shift = 0;
      std::uint64_t m = f;
      while ((m & (1ULL << 52)) == 0) {
        m <<= 1;
        ++shift;
      }
      mant = m << 11;
      exp = 1 - 1023 - shift + 16383;
    }
  } else {
    mant = (1ULL << 63) | (f << 11);
    exp = e - 1023 + 16383;
  }
  for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(mant >> (8 * i));
  const unsigned se = static_cast<unsigned>(exp) | (neg ? 0x8000u : 0u);
  p[8] = static_cast<unsigned char>(se & 0xff);
  p[9] = static_cast<unsigned char>(se >> 8);
}

bool bdf_label_at(const unsigned char* p, std::string_view label) {
  for (std::size_t i = 0; i < label.size(); ++i)
    if (lower(p[i]) != lower(static_cast<unsigned char>(label[i]))) return false;
  return true;
}

int find_line_length(BdfBytes bytes) {
  const long size = static_cast<long>(bytes.size());
  long found[4];
  long from = 0;
  for (int n = 0; n < 4; ++n) {
    long at = -1;
    for (long k = from; k <= size - 9; ++k) {
      // Cheap first test: 't' or 'T'.
      if (lower(bytes[static_cast<std::size_t>(k)]) != 't') continue;
      if (bdf_label_at(bytes.data() + k, "Total Al")) {
        at = k;
        break;
      }
    }
    if (at < 0) return 0;
    found[n] = at;
    from = at + 9;
  }
  const long len = found[3] - found[2];
  return len > std::numeric_limits<int>::max() ? 0 : static_cast<int>(len);
}

void find_line_length(int& length_line, long /*bdf_len*/, std::string_view fname) {
  length_line = 0;
  const auto bytes = rt::read_file(std::string(rt::trim(fname)));
  if (!bytes) return;
  length_line = find_line_length(
      BdfBytes(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()));
}

BdfLayout bdf_layout(BdfBytes bytes, int record_len) {
  BdfLayout lay;
  const long size = static_cast<long>(bytes.size());
  if (size < 23) {
    lay.reason = "shorter than the header length field";
    return lay;
  }
  const int h = get_le<std::int16_t>(bytes.data() + 19);
  lay.header_len = h;
  if (h < 0 || 26L + h > size) {
    lay.reason = "header length " + std::to_string(h) + " passes the end of the file";
    return lay;
  }
  if (record_len < kBdfMinRecord) {
    lay.reason = "record length " + std::to_string(record_len) + " is below " + std::to_string(kBdfMinRecord);
    return lay;
  }
  lay.header.assign(reinterpret_cast<const char*>(bytes.data()) + 23, static_cast<std::size_t>(h));
  lay.first = 26L + h;
  const long room = size - h - 54;
  lay.count = room > 0 ? room / record_len : 0;
  lay.ok = true;
  return lay;
}

void decode_bdf_record(BdfBytes bytes, long s, int record_len, BdfRecord& rec) {
  const unsigned char* r = bytes.data() + s;
  rec.stamp = ext80_to_double(r);
  const int last_start = record_len - kBdfMinRecord;  // labels start at 0 .. L - 129
  // Values found, by offset order: for every label but "Effective Al" the
  // last occurrence wins; "Effective Al" keeps its first (a later "Effective
  // Al (5m)" starts with the same twelve letters).
  long effective_at = -1;
  const long span = last_start + 10;  // a label's first blank lies at most 9 after its start
  // The label (if any) whose first blank is the blank at b; blanks are taken
  // in offset order, so the starts of one label are too.
  const auto at_blank = [&](long b) {
    if (b < 2) return;
    long k = 0;
    const int label = label_of_blank(r, b, k);
    // k <= L - 129: the 16 bytes label_at reads lie within the record.
    if (label < 0 || k < 0 || k > last_start || !label_at(r + k, label)) return;
    if (label == EffectiveAl) {
      if (effective_at >= 0) return;
      effective_at = k;
    }
    rec.labelled[static_cast<std::size_t>(label)] =
        get_le<double>(r + k + kBdfLabelText[static_cast<std::size_t>(label)].size() + 1);
  };
  // The blanks at 0 .. span - 1; the bytes read (up to span + 14 = L - 105)
  // lie within the record.
#if defined(__SSE2__)
  const __m128i blanks = _mm_set1_epi8(' ');
  for (long base = 0; base < span; base += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + base));
    auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blanks)));
    while (m != 0) {
      const long b = base + __builtin_ctz(m);
      if (b >= span) break;
      m &= m - 1;
      at_blank(b);
    }
  }
#else
  // Eight bytes at a time: a byte of w ^ 0x20.. is zero where w holds a
  // blank (the test may also flag a byte above a blank; the byte itself is
  // checked).
  constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
  for (long base = 0; base < span; base += 8) {
    const std::uint64_t x = get_le<std::uint64_t>(r + base) ^ (ones * ' ');
    std::uint64_t m = (x - ones) & ~x & highs;
    while (m != 0) {
      const long b = base + (__builtin_ctzll(m) >> 3);
      m &= m - 1;
      if (b < span && r[b] == ' ') at_blank(b);
    }
  }
#endif
  for (int c = 0; c < kBdfFixed; ++c)
    rec.fixed[static_cast<std::size_t>(c)] = get_le<double>(r + record_len - 129 + 9 * c);
  rec.flash_count = get_le<std::int32_t>(r + record_len - 30);
}

void gregorian(double jd, int& /*year*/, int& /*month*/, int& /*day*/, int& hour, int& minute, int& second) {
  const double f = std::fmod(jd, 1.0);
  const double h24 = 24.0 * f;
  hour = static_cast<int>(h24);
  const double g = h24 - std::trunc(h24);
  const double m60 = 60.0 * g;
  minute = static_cast<int>(m60);
  second = static_cast<int>(std::lround(60.0 * (m60 - std::trunc(m60))));
  if (second == 60) {
    second = 0;
    minute += 1;
  }
}

void day_number_from_date(int& number, int& y, int& m, int d) {
  m = (m + 9) % 12;
  y = y - m / 10;
  number = 365 * y + y / 4 - y / 100 + y / 400 + (306 * m + 5) / 10 + d - 693900;
}

void get_date_from_day_number(double d_g, double& d_y, double& d_mm, double& d_dd) {
  // 10000 * g passes 2^31 for day numbers from about 214000 on: 64 bits.
  const std::int64_t g = static_cast<std::int64_t>(d_g) + 698477;
  std::int64_t y = (10000 * g + 14780) / 3652425;
  std::int64_t r = g - (365 * y + y / 4 - y / 100 + y / 400);
  if (r < 0) {
    y -= 1;
    r = g - (365 * y + y / 4 - y / 100 + y / 400);
  }
  const std::int64_t mi = (100 * r + 52) / 3060;
  const std::int64_t month = (mi + 2) % 12 + 1;
  y += (mi + 2) / 12;
  const std::int64_t day = r - (306 * mi + 5) / 10 + 1;
  d_y = static_cast<double>(y);
  d_mm = static_cast<double>(month);
  d_dd = static_cast<double>(day);
}

}  // namespace kavros
