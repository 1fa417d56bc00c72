#include "measurement/zupelbox_daskor_output.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/console.h"
#include "core/format.h"
#include "core/text.h"

namespace zupelbox {

namespace {

void append_values_record(std::string& out, std::span<const double> v);

constexpr std::size_t block_size = std::size_t{1} << 20;  // bytes handed to the file at once

void report_unwritable(const std::filesystem::path& path) {
  rt::outf("('?? ',A,' cannot be written')", path.string());
}

}  // namespace

DaskorTable::DaskorTable(const std::filesystem::path& path) : path_(path), out_(path) {
  if (!out_.ok()) report_unwritable(path_);
  pending_.reserve(block_size + 4096);
}

void DaskorTable::line(std::string_view record) {
  pending_ += record;
  pending_ += '\n';
  if (pending_.size() >= block_size) flush();
}

void DaskorTable::values(std::span<const double> v) {
  append_values_record(pending_, v);
  pending_ += '\n';
  if (pending_.size() >= block_size) flush();
}

void DaskorTable::flush() {
  if (out_.ok()) out_.put(pending_);
  pending_.clear();
}

bool DaskorTable::close() {
  flush();
  bool was_ok = out_.ok();
  out_.close();
  if (was_ok && out_.ok()) return true;
  if (was_ok) report_unwritable(path_);  // an open failure was reported already
  return false;
}

namespace {

// Powers of ten 10^0 .. 10^60 in extended precision (exact up to 10^27).
const std::array<long double, 61>& powers_of_ten() {
  static const std::array<long double, 61> p = [] {
    std::array<long double, 61> t{};
    t[0] = 1.0L;
    for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 10.0L;
    return t;
  }();
  return p;
}

// The free-format field of one single-precision value, appended as the
// format engine writes it: 9 significant digits, correctly rounded (half
// even on the binary value); fixed form in 12 columns and 4 blanks for a
// decimal exponent x from -1 to 8, otherwise d.dddddddd E+xx right-aligned
// in 16 columns. The digits come from one extended-precision product; when
// that product lies too near a rounding midpoint to decide (and for zero,
// infinities and not-a-number values) the engine itself writes the field.
void append_single(std::string& out, float f) {
  const double v = f;
  const double a = std::fabs(v);
  if (a == 0 || !std::isfinite(a)) {
    out.append(rt::list(rt::Single{f}), 1);  // the engine's field without its leading blank
    return;
  }
  const auto& p10 = powers_of_ten();
  // Decimal exponent from the binary one (within one of the true value; the
  // loop below corrects it).
  int x = static_cast<int>(std::floor(std::ilogb(a) * 0.30102999566398120));
  long double t = 0;
  for (int tries = 0; tries < 3; ++tries) {
    const int s = 8 - x;  // t = a * 10^s should lie in [1e8, 1e9)
    t = s >= 0 ? a * p10[static_cast<std::size_t>(s)] : a / p10[static_cast<std::size_t>(-s)];
    if (t < 1e8L) {
      --x;
    } else if (t >= 1e9L) {
      ++x;
    } else {
      break;
    }
  }
  const long double whole = std::floor(t);
  const long double frac = t - whole;
  // The product is good to about 1e-9 here; closer to a midpoint, the exact path decides.
  if (t < 1e8L || t >= 1e9L || std::fabs(frac - 0.5L) < 1e-6L) {
    out.append(rt::list(rt::Single{f}), 1);
    return;
  }
  auto d = static_cast<std::uint64_t>(whole) + (frac > 0.5L ? 1 : 0);
  if (d == 1000000000u) {  // rounded up to the next power of ten
    d = 100000000u;
    ++x;
  }
  char dig[9];
  for (int k = 8; k >= 0; --k) {
    dig[k] = static_cast<char>('0' + d % 10);
    d /= 10;
  }
  char buf[24];
  int n = 0;
  if (std::signbit(v)) buf[n++] = '-';
  if (x >= -1 && x < 9) {
    if (x == -1) {
      buf[n++] = '0';
      buf[n++] = '.';
      std::memcpy(buf + n, dig, 9);
      n += 9;
    } else {
      std::memcpy(buf + n, dig, static_cast<std::size_t>(x + 1));
      n += x + 1;
      buf[n++] = '.';
      std::memcpy(buf + n, dig + x + 1, static_cast<std::size_t>(8 - x));
      n += 8 - x;
    }
    out.append(static_cast<std::size_t>(12 - n), ' ');
    out.append(buf, static_cast<std::size_t>(n));
    out.append(4, ' ');
    return;
  }
  buf[n++] = dig[0];
  buf[n++] = '.';
  std::memcpy(buf + n, dig + 1, 8);
  n += 8;
  buf[n++] = 'E';
  buf[n++] = x < 0 ? '-' : '+';
  const int ax = std::abs(x);
  buf[n++] = static_cast<char>('0' + ax / 10);
  buf[n++] = static_cast<char>('0' + ax % 10);
  out.append(static_cast<std::size_t>(16 - n), ' ');
  out.append(buf, static_cast<std::size_t>(n));
}

// The data record of the values appended to out (see daskor_values_record).
void append_values_record(std::string& out, std::span<const double> v) {
  out += ' ';
  for (std::size_t k = 0; k < v.size(); ++k) {
    if (k > 0) out += ' ';
    append_single(out, static_cast<float>(v[k]));
  }
  out += v.empty() ? "\r" : " \r";
}

}  // namespace

std::string daskor_values_record(std::span<const double> v) {
  std::string out;
  out.reserve(v.size() * 17 + 4);
  append_values_record(out, v);
  return out;
}

std::string daskor_values_record_engine(std::span<const double> v) {
  std::vector<rt::Item> items;
  items.reserve(v.size() + 1);
  for (double x : v) items.emplace_back(rt::Single{static_cast<float>(x)});
  items.emplace_back("\r");
  return rt::list_record(items);
}

std::filesystem::path daskor_output_path(std::string_view folder, std::string_view base,
                                         std::string_view suffix) {
  std::string p(rt::trim(folder));
  p += '/';
  p += base;
  p += suffix;
  return std::filesystem::path(p);
}

bool daskor_tables_ok(std::string_view what, std::string_view folder, int n,
                      const rt::Array1<std::string>& fil, const rt::Array1<int>& nwf, int nc, int inde,
                      const rt::Array4<double>* tflow) {
  auto refuse = [&](std::string_view why) {
    rt::outf("('?? ',A,': ',A)", what, why);
    return false;
  };
  if (rt::strip(folder).empty()) return refuse("no dataset folder, nothing written");
  if (n < 0 || n > 10) return refuse("the number of files is not 0 to 10");
  if (n == 0) return true;
  if (!fil.allocated() || fil.lbound(1) > 1 || fil.ubound(1) < n) return refuse("a file path is missing");
  if (!nwf.allocated() || nwf.lbound(1) > 1 || nwf.ubound(1) < n) return refuse("a line count is missing");
  if (nc < 1) return refuse("no column");
  if (inde < 1 || inde > 4) return refuse("the graph number is not 1 to 4");
  if (tflow != nullptr) {
    if (!tflow->allocated() || tflow->lbound(1) != 1 || tflow->lbound(2) != 1 || tflow->ubound(2) < nc ||
        tflow->lbound(3) != 1 || tflow->ubound(3) < n || tflow->lbound(4) > inde || tflow->ubound(4) < inde)
      return refuse("the graph's data do not cover the loaded files");
  }
  return true;
}

long daskor_graph_lines(const rt::Array1<int>& nwf, int i, const rt::Array4<double>& tflow) {
  return std::clamp<long>(nwf(i), 0, tflow.extent(1));
}

}  // namespace zupelbox
