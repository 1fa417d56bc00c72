// Speed of the multi-file figure data file: 10 shown files of 100,000 lines
// (one X and one Y column each, 2,000,000 double-precision numbers in the
// free-format layout) written by write_figure_data, against a writer in the
// same program that makes the same bytes with std::to_chars into a buffered
// file. Then the seconds of the gnuplot run that draws a 900 x 900 png of
// that data file through gnuplot::plot_daskor.
//   daskor_figure_bench [lines]   (default 100000)
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "bench_timing.h"
#include "core/files.h"
#include "core/state_variables.h"
#include "multifile/files/daskor_load.h"
#include "multifile/output/daskor_figure_export.h"
#include "plots/gnuplot_daskor_figure.h"
#include "plots/gnuplot_runners.h"

namespace fs = std::filesystem;
namespace sv = state_variables;

namespace {

// One free-format double as gfortran writes it: fixed form in 20 columns and
// 5 blanks for 0.1 <= |v| < 1e17 and zero, else 1.dddE+xxx in 25 columns.
void plain_item(std::string& buf, double v) {
  char num[48];
  const double a = std::fabs(v);
  if (v == 0.0 || (a >= 0.1 && a < 1e17)) {
    // 17 significant digits: as many decimals as the integer part leaves.
    const int before = v == 0.0 ? 1 : std::max(0, static_cast<int>(std::floor(std::log10(a))) + 1);
    auto r = std::to_chars(num, num + sizeof num, v, std::chars_format::fixed, before == 0 ? 17 : 17 - before);
    int n = static_cast<int>(r.ptr - num);
    // A rounding that carried into a new digit (9.99..96 -> 10.0...) is rare;
    // the test of the writer covers it, the benchmark values stay clear of it.
    if (before == 17) num[n++] = '.';
    buf.append(static_cast<size_t>(std::max(0, 21 - n)), ' ');
    buf.append(num, static_cast<size_t>(n));
    buf.append(5, ' ');
    return;
  }
  auto r = std::to_chars(num, num + sizeof num, v, std::chars_format::scientific, 16);
  char* e = std::find(num, r.ptr, 'e');
  int x = 0;
  std::from_chars(e + 1 + (e[1] == '+'), r.ptr, x);
  std::string s(num, e);
  char ex[16];
  std::snprintf(ex, sizeof ex, "E%c%03d", x < 0 ? '-' : '+', std::abs(x));
  s += ex;
  buf.append(26 - s.size(), ' ');
  buf += s;
}

void plain_write(const fs::path& path, int files, long lines) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::exit(2);
  std::string buf = " ";
  for (int k = 1; k <= files; ++k)
    buf += (k > 1 ? "  X_" : "X_") + std::to_string(k) + "  Y_" + std::to_string(k);
  buf += "\r\n";
  for (long j = 1; j <= lines; ++j) {
    for (int k = 1; k <= files; ++k) {
      plain_item(buf, sv::outfmatrix(j, 1, k));
      plain_item(buf, sv::outfmatrix(j, 2, k));
    }
    buf += " \r\n";
    if (buf.size() > (1u << 20)) {
      std::fwrite(buf.data(), 1, buf.size(), f);
      buf.clear();
    }
  }
  std::fwrite(buf.data(), 1, buf.size(), f);
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  const long lines = argc > 1 ? std::atol(argv[1]) : 100000;
  const int files = 10;
  const fs::path dir = fs::temp_directory_path() / ("daskor_figure_bench_" + std::to_string(getpid()));
  const fs::path figures = dir / "P" / "S" / "FIGURES";
  fs::create_directories(figures);
  fs::create_directories(dir / "bin" / "gnu_scr");
  fs::current_path(dir);

  sv::nline = static_cast<int>(lines);
  sv::outfmatrix.allocate(lines, 2, files);
  std::uint64_t s = 4747;
  for (int k = 1; k <= files; ++k)
    for (long j = 1; j <= lines; ++j) {
      s = s * 6364136223846793005ull + 1442695040888963407ull;
      const double u = static_cast<double>(s >> 11) / 9007199254740992.0;
      sv::outfmatrix(j, 1, k) = 0.01 * static_cast<double>(j) + 0.001 * u;  // 1e-2 .. 1e3
      sv::outfmatrix(j, 2, k) = 900.0 - 700.0 * static_cast<double>(j) / lines + 50.0 * k + u;
    }
  daskor::FigureCurves c;
  c.n = files;
  for (int k = 0; k < files; ++k) {
    c.slot[k] = k + 1;
    c.x[k] = 1;
    c.y[k] = 2;
  }
  const fs::path ours = figures / "bench.txt", plain = dir / "plain.txt";
  const double t_ours = bench::best_of(3, [&] {
    if (!daskor::write_figure_data(ours, c).empty()) std::exit(3);
  });
  const double t_plain = bench::best_of(3, [&] { plain_write(plain, files, lines); });
  const bool same = rt::read_file(ours) == rt::read_file(plain);
  std::printf("figure data file, %d files x %ld lines: %.3f s, to_chars writer %.3f s, ratio %.2f, %s bytes\n",
              files, lines, t_ours, t_plain, t_ours / t_plain, same ? "same" : "DIFFERENT");

  // The gnuplot run of a 900 x 900 png of that file.
  sv::das_direc = dir.string();
  sv::jname(1) = "P";
  sv::jname(3) = "S";
  rt::Array1<std::string> multfil;
  multfil.allocate(files);
  int shown[10];
  for (int k = 1; k <= files; ++k) {
    multfil(k) = "file" + std::to_string(k) + ".txt";
    shown[k - 1] = 1;
  }
  gnuplot::DaskorFigure f;
  f.multfil = gnuplot::Names(multfil.data(), files);
  const std::string table = ours.string();
  f.title1 = table;
  f.i_format = 2;
  f.c_font = "Times";
  f.i_fsize = 20;
  f.d_ratio = 1.0;
  f.c_xlabel = "Time(s)";
  f.c_ylabel = "Temp(C)";
  f.c_key = "inside top right";
  f.i_plotm = 1;
  f.psize = 1;
  f.lwidth = 1;
  f.gnuscript = "/P/S/FIGURES/bench.sh";
  f.c_fititle = "bench.txt";
  f.c_fotitle = "S";
  f.multi_n = files;
  f.cg_plotm = "lines";
  const std::string last = std::to_string(lines);
  f.c_linrang1 = "1";
  f.c_linrang2 = last;
  f.i_autoticsx = f.i_autoticsy = f.i_autoscalex = f.i_autoscaley = 1;
  f.das_direc = sv::das_direc;
  f.nflow = 1;
  f.ope_system = 2;
  f.c_fig_size2 = "900,900";
  f.i_key2 = 1;
  f.i_wfil0 = std::span<const int>(shown, 10);
  f.multi_exp = files;
  f.jname = gnuplot::Names(sv::jname.data(), 30);
  std::string image;
  int status = 0;
  const double t_gnuplot = bench::best_of(1, [&] { status = gnuplot::plot_daskor(f, image); });
  std::printf("gnuplot, 900 x 900 png of %d curves x %ld points: %.2f s (status %d, %s)\n", files, lines,
              t_gnuplot, status, fs::exists(image) ? "image made" : "NO IMAGE");
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
  return same ? 0 : 1;
}
