// Speed of the BDF log conversion on a generated file of 200,000 records of
// 600 bytes (about 120 MB):
// - decoding (record length search, label search, fixed channels) against a
//   bare loop that copies the same fields from offsets known in advance
//   (target: at most 3 times);
// - the table lines of the decoded records against lines of the same fields
//   written with std::to_chars (target: at most 2 times).
// Prints both ratios.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <ctime>

#include "instruments/kavros_bdf.h"
#include "instruments/kavros_bdf_table.h"
#include "instruments/kavros_bdf_writer.h"

namespace {

constexpr int kRecords = 200000, kLen = 600;

std::string make_file() {
  std::vector<kavros::BdfWriteRecord> recs;
  recs.reserve(kRecords);
  const double base[10] = {0.21, 0.025, 0.19, 0.01, 0.02, 0.03, 0.001, 0.002, 2.5e5, 0.35};
  for (int i = 0; i < kRecords; ++i) {
    kavros::BdfWriteRecord r;
    r.stamp = 43221 + i * 30.0 / 86400;
    const double v = 1 + 1e-4 * (i % 997);
    for (int k = 0; k < 10; ++k) r.labels.emplace_back(std::string(kavros::kBdfLabelText[static_cast<std::size_t>(k)]), base[k] * v);
    r.fixed = {3e6 * v, 1.5 * v, 2.5 * v, 250 * v, 460 * v, 28 * v, 37 * v, 37 * v, 0.5 * v, 300 * v, 30 * v};
    r.flash_count = 1000 + i;
    recs.push_back(std::move(r));
  }
  return kavros::write_bdf("Date/Time,Total Al,Total Fe", kLen, recs);
}

// The shortest of n runs of f in CPU seconds of this thread: the ratios stay
// meaningful on a machine shared with other work.
template <class F>
double best_cpu(int n, F f) {
  double best = 1e300;
  for (int i = 0; i < n; ++i) {
    timespec a{}, b{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
    f();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
    best = std::min(best, static_cast<double>(b.tv_sec - a.tv_sec) + 1e-9 * static_cast<double>(b.tv_nsec - a.tv_nsec));
  }
  return best;
}

struct Plain {
  long double stamp;
  double labelled[10], fixed[11];
  std::int32_t flash;
};

}  // namespace

int main() {
  const std::string file = make_file();
  const kavros::BdfBytes bytes(reinterpret_cast<const unsigned char*>(file.data()), file.size());
  std::vector<kavros::BdfRecord> decoded(kRecords);

  const double t_decode = best_cpu(3, [&] {
    const int len = kavros::find_line_length(bytes);
    const kavros::BdfLayout lay = kavros::bdf_layout(bytes, len);
    kavros::BdfRecord carry;
    for (long i = 0; i < lay.count; ++i) {
      kavros::decode_bdf_record(bytes, lay.first + i * len, len, carry);
      decoded[static_cast<std::size_t>(i)] = carry;
    }
  });

  // The label values' offsets as the writer places them.
  std::size_t value_at[10];
  std::size_t at = 28;
  for (int k = 0; k < 10; ++k) {
    const std::size_t n = kavros::kBdfLabelText[static_cast<std::size_t>(k)].size();
    value_at[k] = at + n + 1;
    at += n + 9;
  }
  std::vector<Plain> plain(kRecords);
  const std::size_t first = 26 + 27;
  const double t_bare = best_cpu(3, [&] {
    for (int i = 0; i < kRecords; ++i) {
      const char* r = file.data() + first + static_cast<std::size_t>(i) * kLen;
      Plain& p = plain[static_cast<std::size_t>(i)];
      std::memcpy(&p.stamp, r, 10);
      for (int k = 0; k < 10; ++k) std::memcpy(&p.labelled[k], r + value_at[k], 8);
      for (int c = 0; c < 11; ++c) std::memcpy(&p.fixed[c], r + kLen - 129 + 9 * c, 8);
      std::memcpy(&p.flash, r + kLen - 30, 4);
    }
  });

  std::string table;
  table.reserve(static_cast<std::size_t>(kRecords) * 300);
  const double t_table = best_cpu(3, [&] {
    table.clear();
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    for (const auto& r : decoded) {
      kavros::gregorian(r.stamp, y, mo, d, h, mi, s);
      kavros::append_bdf_line(table, r, kavros::bdf_datetime("2018-05-01", h, mi, s));
    }
  });
  std::string ref;
  ref.reserve(static_cast<std::size_t>(kRecords) * 300);
  const double t_ref = best_cpu(3, [&] {
    ref.clear();
    char buf[64];
    auto put = [&](double v, int prec) {
      const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, prec);
      ref.append(buf, res.ptr);
      ref += ' ';
    };
    for (const auto& r : decoded) {
      put(r.stamp, 8);
      ref += "2018-05-01-0:0:0 0 ";
      for (int k = 0; k < 8; ++k) put(static_cast<float>(r.labelled[static_cast<std::size_t>(k)]), 6);
      put(static_cast<float>(r.labelled[8]), 2);
      const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(r.labelled[9]), std::chars_format::scientific, 4);
      ref.append(buf, res.ptr);
      ref += ' ';
      for (int c = 0; c < 11; ++c) put(static_cast<float>(r.fixed[static_cast<std::size_t>(c)]), c < 3 ? 5 : 2);
      const auto ri = std::to_chars(buf, buf + sizeof buf, r.flash_count);
      ref.append(buf, ri.ptr);
      ref += '\n';
    }
  });

  std::printf("BDF decoding: %.3f s, bare field copy %.3f s, ratio %.2f (target <= 3)\n", t_decode, t_bare,
              t_decode / t_bare);
  std::printf("BDF table lines: %.3f s, std::to_chars lines %.3f s, ratio %.2f (target <= 2)\n", t_table, t_ref,
              t_table / t_ref);
  return 0;
}
