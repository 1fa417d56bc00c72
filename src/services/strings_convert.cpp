#include "services/strings_convert.h"

#include <cmath>

#include "core/format.h"
#include "core/text.h"
#include "core/units.h"
#include "services/strings_edit.h"

namespace strings {

namespace {

// Largest magnitudes each kind accepts (the limit itself passes).
constexpr double kMaxSingle = 3.4028234663852886e38;
constexpr double kTwoTo63 = 9.223372036854776e18;
constexpr double kMaxInt32 = 2147483647.0;

template <class V>
void write_value(const V& v, std::string& str, std::string_view fmt) {
  // The format item is wrapped in parentheses in a work text of 80 characters.
  const std::string f = rt::cut("(" + std::string(rt::trim(fmt)) + ")", 80);
  std::string rec = rt::fmt(f, v);
  const auto nl = rec.find('\n');
  if (nl != std::string::npos) rec.resize(nl);
  str = rt::adjustl(rec);
}

void writeq_line(int unit, std::string_view namestr, std::string work) {
  work = rt::cut(work, 32);
  trimzero(work);
  rt::unitl(unit, rt::trim(namestr), " = ", rt::trim(work));
}

}  // namespace

void value_dr(std::string_view str, double& rnum, int& ios) {
  const std::string_view t = rt::trim(str);
  const bool has_exponent = str.find_first_of("Ee") != std::string_view::npos;
  if (!t.empty() && !is_digit(t.back()) && has_exponent) {
    ios = ios_exponent_end;
    return;
  }
  double d = rnum;
  ios = rt::readl_str(str, d);
  if (ios == 0) rnum = d;
}

void value_sr(std::string_view str, float& rnum, int& ios) {
  double d = 0.0;
  value_dr(str, d, ios);
  if (ios != 0) return;
  if (std::fabs(d) > kMaxSingle) {
    ios = ios_range;
    return;
  }
  rnum = static_cast<float>(d);
}

void value_di(std::string_view str, std::int64_t& inum, int& ios) {
  double d = 0.0;
  value_dr(str, d, ios);
  if (ios != 0) return;
  // 2^63 passes the magnitude test but no 64-bit integer holds it; NaN has no
  // integer value at all.
  if (std::isnan(d) || std::fabs(d) > kTwoTo63 || d == kTwoTo63) {
    ios = ios_range;
    return;
  }
  inum = d == -kTwoTo63 ? INT64_MIN : static_cast<std::int64_t>(std::llround(d));
}

void value_si(std::string_view str, std::int32_t& inum, int& ios) {
  double d = 0.0;
  value_dr(str, d, ios);
  if (ios != 0) return;
  if (std::isnan(d) || std::fabs(d) > kMaxInt32) {
    ios = ios_range;
    return;
  }
  inum = static_cast<std::int32_t>(std::llround(d));
}

void write_dr(double rnum, std::string& str, std::string_view fmt) { write_value(rnum, str, fmt); }
void write_sr(float rnum, std::string& str, std::string_view fmt) { write_value(rnum, str, fmt); }
void write_di(std::int64_t inum, std::string& str, std::string_view fmt) {
  write_value(static_cast<long long>(inum), str, fmt);
}
void write_si(std::int32_t inum, std::string& str, std::string_view fmt) { write_value(inum, str, fmt); }

void writeq_dr(int unit, std::string_view namestr, double value, std::string_view fmt) {
  std::string work;
  write_dr(value, work, fmt);
  writeq_line(unit, namestr, work);
}
void writeq_sr(int unit, std::string_view namestr, float value, std::string_view fmt) {
  std::string work;
  write_sr(value, work, fmt);
  writeq_line(unit, namestr, work);
}
void writeq_di(int unit, std::string_view namestr, std::int64_t ivalue, std::string_view fmt) {
  std::string work;
  write_di(ivalue, work, fmt);
  writeq_line(unit, namestr, work);
}
void writeq_si(int unit, std::string_view namestr, std::int32_t ivalue, std::string_view fmt) {
  std::string work;
  write_si(ivalue, work, fmt);
  writeq_line(unit, namestr, work);
}

void trimzero(std::string& str) {
  std::string mant(rt::trim(str));
  std::string expo;
  const auto p = mant.find_first_of("eE");
  if (p != std::string::npos) {
    expo = rt::cut(std::string_view(mant).substr(p), 10);
    mant.resize(p);
  }
  if (mant.find('.') != std::string::npos) {
    mant = std::string(rt::trim(mant));
    std::size_t k = mant.size();
    while (k > 0 && mant[k - 1] == '0') --k;
    if (k > 0 && mant[k - 1] == '.') mant = mant.substr(0, k) + "0";
    else mant.resize(k);
  }
  if (p != std::string::npos) str = std::string(rt::trim(mant)) + expo;
  else str = std::string(rt::trim(mant));
}

}  // namespace strings
