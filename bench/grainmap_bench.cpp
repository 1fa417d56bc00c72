// Timing of the grain-map format and editors on a map of 6500 by 3000 points
// (19.5 million lines, about 50,000 grains of 20 by 20 points):
// - the bicrystal layout written by the project's record writer against a
//   bare std::to_chars loop into one buffer (target: at most 2x);
// - that text read back by the map reader against a bare std::from_chars
//   loop (target: at most 1.5x);
// - the misorientation editor (f = 0.1, 100 draws on a 50,000-grain map)
//   through its grain index against the plain per-draw scans of the map
//   (target: at least 100x);
// - the bicrystal tool's whole grid written into memory pieces.
// Prints each time and ratio; run build/bench/grainmap_bench (Release).
#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "console/calcbox_fem_maps.h"
#include "console/calcbox_grainmap.h"

namespace {

namespace gm = calcbox::grainmap;
constexpr int kCols = 6500, kRows = 3000;

// The to_chars reference of the bicrystal layout (fields right-aligned).
void put_field(std::string& out, char* buf, std::to_chars_result r, int w) {
  const int len = static_cast<int>(r.ptr - buf);
  out.append(static_cast<std::size_t>(w > len ? w - len : 0), ' ');
  out.append(buf, r.ptr);
}

std::string reference_text(const std::vector<double>& v) {
  std::string out = gm::header(gm::Layout::Bicrystal) + "\n";
  out.reserve(v.size() / 9 * 62 + 100);
  char buf[64];
  static const int widths[] = {10, 10, 10, 8, 8, 2, 2, 2, 9};
  for (std::size_t p = 0; p < v.size(); p += 9) {
    for (int k = 0; k < 3; ++k) put_field(out, buf, std::to_chars(buf, buf + 64, v[p + k], std::chars_format::fixed, 5), 10);
    for (int k = 3; k < 9; ++k)
      put_field(out, buf, std::to_chars(buf, buf + 64, static_cast<long long>(std::trunc(v[p + k]))), widths[k]);
    out += '\n';
  }
  return out;
}

double reference_read(const std::string& text) {
  double sum = 0;
  const char* p = text.data() + text.find('\n') + 1;
  const char* e = text.data() + text.size();
  while (p < e) {
    while (p < e && (*p == ' ' || *p == '\n')) ++p;
    if (p >= e) break;
    double v = 0;
    auto r = std::from_chars(p, e, v);
    sum += v;
    p = r.ptr;
  }
  return sum;
}

}  // namespace

int main() {
  const long n = static_cast<long>(kCols) * kRows;
  std::vector<double> v9(static_cast<std::size_t>(n) * 9);
  for (long j = 0; j < kRows; ++j)
    for (long i = 0; i < kCols; ++i) {
      double* p = &v9[static_cast<std::size_t>((j * kCols + i) * 9)];
      const int g = static_cast<int>((j / 20) * (kCols / 20) + i / 20 + 1);
      p[0] = 0.001 * (g % 6283);
      p[1] = 0.0007 * (g % 3141);
      p[2] = 0.0003 * (g % 6283);
      p[3] = 4.0 * i;
      p[4] = 4.0 * j;
      p[5] = p[6] = p[7] = 1;
      p[8] = g;
    }
  std::string ours;
  const double t_write = bench::best_of(3, [&] {
    ours = gm::header(gm::Layout::Bicrystal) + "\n";
    ours.reserve(static_cast<std::size_t>(n) * 62 + 100);
    for (long p = 0; p < n; ++p) gm::append_record(ours, gm::Layout::Bicrystal, &v9[static_cast<std::size_t>(p * 9)]);
  });
  std::string ref;
  const double t_write_ref = bench::best_of(3, [&] { ref = reference_text(v9); });
  std::printf("write  %ld lines: writer %.3f s, to_chars %.3f s, ratio %.2f (same text: %s)\n", n, t_write, t_write_ref,
              t_write / t_write_ref, ours == ref ? "yes" : "no");
  gm::Map m;
  std::string msg;
  const double t_read = bench::best_of(3, [&] {
    if (!gm::read_points(ours, n, 9, m, msg, "bench")) std::printf("%s\n", msg.c_str());
  });
  double sink = 0;
  const double t_read_ref = bench::best_of(3, [&] { sink += reference_read(ours); });
  std::printf("read   %ld lines: reader %.3f s, from_chars %.3f s, ratio %.2f\n", n, t_read, t_read_ref, t_read / t_read_ref);

  // The misorientation editor on 11-value points; 100 draws.
  gm::Map m11;
  m11.width = 11;
  m11.n = n;
  m11.v.resize(static_cast<std::size_t>(n) * 11);
  int n_grains = 0;
  for (long p = 0; p < n; ++p) {
    for (int c = 0; c < 9; ++c) m11.v[static_cast<std::size_t>(p * 11 + c)] = v9[static_cast<std::size_t>(p * 9 + c)];
    m11.v[static_cast<std::size_t>(p * 11 + 9)] = 1;
    m11.v[static_cast<std::size_t>(p * 11 + 10)] = 1;
    n_grains = std::max(n_grains, static_cast<int>(v9[static_cast<std::size_t>(p * 9 + 8)]));
  }
  // f = 0.1: K = nint(0.1 N) draws through the index; the plain scans are
  // timed on the first 100 of them and their cost per draw taken K times.
  const int k_draws = static_cast<int>(std::lround(0.1 * n_grains));
  std::vector<int> draws;
  for (int k = 0; k < k_draws; ++k) draws.push_back(1 + static_cast<int>((k * 7919L) % n_grains));
  const std::vector<int> first100(draws.begin(), draws.begin() + 100);
  gm::Map a = m11, b = m11, c = m11;
  const double t_index100 = bench::best_of(1, [&] { calcbox::apply_misorientation(a, first100, 10.0); });
  const double t_scan = bench::best_of(1, [&] { calcbox::apply_misorientation_scan(b, first100, 10.0); });
  std::printf("edit   %d grains, 100 draws: index %.3f s, scans %.3f s, speed-up %.0fx (same map: %s)\n", n_grains,
              t_index100, t_scan, t_scan / t_index100, a.v == b.v ? "yes" : "no");
  const double t_index = bench::best_of(1, [&] { calcbox::apply_misorientation(c, draws, 10.0); });
  std::printf("edit   f = 0.1, %d draws: index %.3f s, scans %.1f s (100 draws times %d/100), speed-up %.0fx\n",
              k_draws, t_index, t_scan * k_draws / 100.0, k_draws, t_scan * k_draws / 100.0 / t_index);

  calcbox::Bicrystal bc;
  bc.alpha = 30;
  long bytes = 0;
  const double t_bi = bench::best_of(1, [&] {
    bytes = 0;
    calcbox::write_bicrystal(bc, [&](std::string& s) {
      bytes += static_cast<long>(s.size());
      return true;
    });
  });
  std::printf("bicrystal grid (20,012,001 points, %ld bytes) into memory pieces: %.3f s%s\n", bytes, t_bi,
              sink == 0.5 ? " " : "");
  return 0;
}
