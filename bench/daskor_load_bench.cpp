// Speed of a multi-file load: the column-name step and the loader
// (feed_filname_f3 + multifiledim) on 10 tables of 20,000 lines of 8
// columns, against a bare load of the same bytes in the same process: the
// files read whole, every number converted with std::from_chars into one
// array of the load's shape, and the start values of the matrices a load
// makes. Target: at most 1.5.
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "core/files.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "multifile/files/daskor_load.h"
#include "shell/guibox_intipara.h"
#include "shell/guibox_windows.h"

namespace {

namespace fs = std::filesystem;
namespace sv = state_variables;

constexpr int kFiles = 10;
constexpr int kLines = 20000;
constexpr int kColumns = 8;

// The seed is fixed, so each run writes the same tables and timings can be compared. The paths
// come back in file order, and a failed write ends the program.
std::vector<fs::path> write_files(const fs::path& dir) {
  std::vector<fs::path> files;
  std::uint32_t s = 2024;
  for (int f = 1; f <= kFiles; ++f) {
    std::string text = "Time(s) Temp(C) Dil(um) a b c d e\n";
    // 90 bytes a line is an estimate that limits regrowth, not a bound: a value such as
    // -128.000000 takes 11 characters.
    text.reserve(static_cast<size_t>(kLines) * 90);
    char buf[64];
    for (int j = 1; j <= kLines; ++j) {
      for (int c = 1; c <= kColumns; ++c) {
        s = s * 1664525u + 1013904223u;
        // The top 24 bits of s divided by 65536 give 0 to just under 256, so v runs from -128 to
        // just under 128; column 3 is scaled to about -0.128 to 0.128.
        const double v = (static_cast<double>(s >> 8) / 65536.0 - 128.0) * (c == 3 ? 1e-3 : 1.0);
        std::snprintf(buf, sizeof buf, c == 1 ? "%.6f" : " %.6f", v);
        text += buf;
      }
      text += '\n';
    }
    files.push_back(dir / ("table_" + std::to_string(f) + ".txt"));
    if (!rt::write_file(files.back(), text)) std::abort();
  }
  return files;
}

}  // namespace

int main() {
  kit::use_headless(true);
  const fs::path dir = fs::temp_directory_path() / ("kolva_daskor_load_bench_" + std::to_string(getpid()));
  fs::create_directories(dir / "bin");
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  const std::vector<fs::path> files = write_files(dir);
  sv::kolva_direc = dir.string();
  sv::c_logfile = (dir / "status.txt").string();
  sv::nan = -1.0;
  sv::i_d_line_ignore = 1;
  guibox::allocate_placeholders();

  // The name and line-count arrays are rebuilt on every call, so repeated timings start from the
  // same state.
  auto load = [&] {
    sv::multi_n = kFiles;
    sv::multfil.release();
    sv::multfil.allocate(kFiles);
    for (int i = 1; i <= kFiles; ++i) sv::multfil(i) = files[static_cast<size_t>(i - 1)].string();
    sv::nlinef.release();
    sv::nlinef.allocate(kFiles);
    if (!daskor::feed_filname_f3()) std::abort();
    daskor::multifiledim();
    // The last cell of the last file stands for the whole table: a load that stopped early must
    // not be timed as a fast one.
    if (sv::nline != kLines || sv::nc_m3 != kColumns || std::isnan(sv::fmatrix(kLines, kColumns, kFiles)))
      std::abort();
  };
  rt::Array3<double> bare, extra;
  rt::Array4<double> blocks;
  // Needs an earlier load(), because it ends by comparing with sv::fmatrix.
  auto bare_load = [&] {
    bare.release();
    bare.allocate(kLines, kColumns, kFiles);
    for (int i = 1; i <= kFiles; ++i) {
      const std::string text = rt::read_file(files[static_cast<size_t>(i - 1)]).value_or("");
      // Skips the header line. For an empty text find gives npos, and npos + 1 wraps to 0, so p
      // equals end and every value stays 0.
      const char* p = text.data() + text.find('\n') + 1;
      const char* end = text.data() + text.size();
      for (int j = 1; j <= kLines; ++j)
        for (int c = 1; c <= kColumns; ++c) {
          while (p < end && (*p == ' ' || *p == '\n')) ++p;
          double v = 0;
          p = std::from_chars(p, end, v).ptr;
          bare(j, c, i) = v;
        }
    }
    // Start values: ten more tables of the load's shape and the two
    // four-block tables.
    const double nan_value = std::sqrt(-1.0);
    // Passes 0 to 8 fill with NaN and pass 9 with zeros; releasing first keeps only one of these
    // tables in memory.
    for (int t = 0; t < 10; ++t) {
      extra.release();
      extra.allocate(kLines, kColumns, kFiles);
      extra.fill(t == 9 ? 0.0 : nan_value);
    }
    for (int t = 0; t < 2; ++t) {
      blocks.release();
      blocks.allocate(kLines, kColumns, kFiles, 4);
      blocks.fill(nan_value);
    }
    if (bare(kLines, kColumns, kFiles) != sv::fmatrix(kLines, kColumns, kFiles)) std::abort();
  };

  // This untimed call fills sv::fmatrix for the check in bare_load and takes the first-run costs.
  load();
  const double loader = bench::best_of(3, load);
  const double reference = bench::best_of(3, bare_load);
  fs::current_path(previous);
  std::error_code ec;
  // The error_code form does not throw on a failed delete, so the results are still printed.
  fs::remove_all(dir, ec);
  std::printf("feed_filname_f3 + multifiledim  %8.3f s\n", loader);
  std::printf("from_chars and start values      %8.3f s\n", reference);
  std::printf("ratio %.2f (target <= 1.5)\n", loader / reference);
  return 0;
}
