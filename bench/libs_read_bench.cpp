// Speed of the LIBS spectrum reader: 36 spectrum texts of 100 shots of 2048
// pixels (about 150 MB) read by parse_spectrum_text against a bare
// std::from_chars loop over the same bytes into the same array (target: at
// most 2 times), and the cache of the same spectra read by parse_libs_cache
// from its file against one plain read of the same bytes (target: at most
// 1.5 times). Prints both ratios.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "core/files.h"
#include "instruments/kavros_csv.h"

namespace {

namespace fs = std::filesystem;
constexpr int kFiles = 36, kShots = 100, kPix = kavros::kLibsPixels, kRow = kPix + 1;

std::string spectrum(int f) {
  std::string t = "Wavelength";
  char b[32];
  for (int p = 0; p < kPix; ++p) {
    std::snprintf(b, sizeof b, ",%.6f", 250.0 + 0.0303 * p);
    t += b;
  }
  t += "\n";
  unsigned s = 12345u + static_cast<unsigned>(f);
  for (int k = 0; k < kShots; ++k) {
    std::snprintf(b, sizeof b, "%.10f", 45000.0 + k * 1e-5);
    t += b;
    for (int p = 0; p < kPix; ++p) {
      s = s * 1664525u + 1013904223u;
      std::snprintf(b, sizeof b, ",%.3f", 50.0 + (s >> 8) * 1e-4);
      t += b;
    }
    t += "\n";
  }
  return t;
}

// The reference: every number of the text in order, commas and line ends
// as separators, the label skipped.
void bare(const std::string& t, double* wl, double* rows) {
  const char* p = t.data();
  const char* e = p + t.size();
  while (p < e && *p != ',') ++p;
  for (int i = 0; i < kPix; ++i) {
    ++p;
    p = std::from_chars(p, e, wl[i]).ptr;
  }
  for (int i = 0; i < kShots * kRow; ++i) {
    ++p;
    p = std::from_chars(p, e, rows[i]).ptr;
  }
}

}  // namespace

int main() {
  std::vector<std::string> texts;
  for (int f = 0; f < kFiles; ++f) texts.push_back(spectrum(f));
  std::vector<double> wl(kPix), rows(static_cast<std::size_t>(kFiles) * kShots * kRow);
  const std::size_t per = static_cast<std::size_t>(kShots) * kRow;

  const double t_reader = bench::best_of(3, [&] {
    for (int f = 0; f < kFiles; ++f)
      if (!kavros::parse_spectrum_text(texts[static_cast<std::size_t>(f)], "bench", kShots, wl.data(),
                                       rows.data() + per * static_cast<std::size_t>(f))
               .ok)
        std::abort();
  });
  const double t_bare = bench::best_of(3, [&] {
    for (int f = 0; f < kFiles; ++f) bare(texts[static_cast<std::size_t>(f)], wl.data(), rows.data() + per * f);
  });

  const fs::path cache = fs::temp_directory_path() / ("kolva_libs_bench_" + std::to_string(getpid()) + ".dat");
  std::string bytes(static_cast<std::size_t>(kavros::cache_bytes(kFiles, kShots)), '\0');
  for (int i = 0; i < kPix; ++i) zupelbox::put_le(bytes, 8 * static_cast<std::size_t>(i), wl[static_cast<std::size_t>(i)]);
  for (std::size_t i = 0; i < rows.size(); ++i) zupelbox::put_le(bytes, 8 * (kPix + i), rows[i]);
  if (!rt::write_file(cache, bytes)) std::abort();
  const double t_cache = bench::best_of(3, [&] {
    auto b = rt::read_file(cache);
    if (!b || !kavros::parse_libs_cache(zupelbox::as_bytes(*b), "bench", kFiles, kShots, wl.data(), rows.data()).ok)
      std::abort();
  });
  const double t_plain = bench::best_of(3, [&] {
    auto b = rt::read_file(cache);
    if (!b) std::abort();
  });
  std::error_code ec;
  fs::remove(cache, ec);
  std::printf("fresh read %.3f s, bare from_chars %.3f s, ratio %.2f (target <= 2)\n", t_reader, t_bare,
              t_reader / t_bare);
  std::printf("cached read %.3f s, plain read %.3f s, ratio %.2f (target <= 1.5)\n", t_cache, t_plain,
              t_cache / t_plain);
  return 0;
}
