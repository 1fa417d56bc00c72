// Speed of the multi-file export tables: export_daskor (loaded columns and
// the graph's x and y) and smoothfile_daskor (moving averages) on 10 files of
// 100,000 lines and 6 columns, against a plain writer in the same program
// that puts the same single-precision values through std::to_chars into
// buffered files. Then the seconds of interfile_daskor for 10 files of 10
// columns (one gnuplot run per column and file).
//   daskor_export_bench [lines-for-interpolation]   (default 1000; 0 leaves it out)
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/array.h"
#include "multifile/kernels/zupelbox_daskor_export.h"
#include "multifile/kernels/zupelbox_daskor_resample.h"

namespace fs = std::filesystem;
using clk = std::chrono::steady_clock;

namespace {

// Holds what the export procedures take as arguments. Indices start at 1 in the order line,
// column, file, and for tflow also graph. fname2 has room for 10 names, so make() must not be
// asked for more files.
struct Loaded {
  std::string jname;
  rt::Fixed1<std::string, 10> fname2;
  rt::Array1<std::string> multfil;
  rt::Array1<int> nlinef;
  rt::Array3<double> fmatrix;
  rt::Array4<double> tflow;
};

Loaded make(const fs::path& dir, int files, int lines, int nc) {
  Loaded L;
  L.jname = dir.string();
  L.multfil.allocate(files);
  L.nlinef.allocate(files);
  L.fmatrix.allocate(lines, nc, files);
  L.tflow.allocate(lines, nc, files, 4);
  // The fixed seed gives the same values in every run, so the lengths of the printed numbers, and
  // with them the work, stay comparable.
  std::uint64_t s = 12345;
  for (int i = 1; i <= files; ++i) {
    L.fname2(i) = "run" + std::to_string(i) + ".txt";
    L.multfil(i) = (dir / L.fname2(i)).string();
    L.nlinef(i) = lines;
    // The file on disk gets just the header line; the numbers exist in memory alone. The temporary
    // stream closes at the end of the statement, so the header is written before anyone opens the
    // file.
    std::ofstream(L.multfil(i)) << "Time Temp Strain Stress Load Pos\n";
    for (int j = 1; j <= nc; ++j)
      for (int k = 1; k <= lines; ++k) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        // The upper 53 bits divided by 2^53 give u in [0, 1). The multiplication above wraps
        // modulo 2^64, which is well defined for an unsigned type.
        const double u = static_cast<double>(s >> 11) / 9007199254740992.0;
        const double v = j == 1 ? 0.01 * k : std::sin(0.001 * k * j) * 1000.0 + u;  // 1e-2 .. 1e3
        L.fmatrix(k, j, i) = v;
        // All four graphs get the same values, 1.5 times the loaded ones, so a column from tflow
        // can be told from one from fmatrix.
        for (int g = 1; g <= 4; ++g) L.tflow(k, j, i, g) = v * 1.5;
      }
  }
  return L;
}

// The plain writer: the same header, the values as float through
// std::to_chars, blanks between, " \r" and a line feed at the end of a line.
void plain_write(const fs::path& path, const std::string& header, const std::vector<const double*>& cols,
                 long lines) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::exit(2);
  std::string buf;
  // The buffer is emptied once fewer than 512 bytes of the 1 MiB are left. A line of 8 floats
  // needs at most about 130 bytes, so the string does not have to grow.
  buf.reserve(1 << 20);
  buf += ' ';
  buf += header;
  buf += "\r\n";
  char num[32];
  for (long k = 0; k < lines; ++k) {
    for (const double* c : cols) {
      buf += ' ';
      // to_chars writes the shortest text that reads back as the same float, without a closing
      // zero, so the end pointer gives the length. 32 characters are enough for any float.
      auto r = std::to_chars(num, num + sizeof num, static_cast<float>(c[k]));
      buf.append(num, r.ptr);
    }
    buf += " \r\n";
    if (buf.size() > (1u << 20) - 512) {
      std::fwrite(buf.data(), 1, buf.size(), f);
      buf.clear();
    }
  }
  // Writes the rest that never reached the limit, which for a short table is the whole file.
  std::fwrite(buf.data(), 1, buf.size(), f);
  std::fclose(f);
}

double seconds(clk::time_point a, clk::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Runs f with standard output sent to /dev/null (the procedures report every file).
template <class F>
double quiet_timed(F f) {
  // Text still buffered must go out before descriptor 1 is redirected, or it would end up in
  // /dev/null. Redirecting the descriptor rather than the stream also silences child processes
  // that inherit it.
  std::fflush(stdout);
  int saved = dup(1);
  std::FILE* null = std::fopen("/dev/null", "w");
  dup2(fileno(null), 1);
  auto t0 = clk::now();
  f();
  auto t1 = clk::now();
  // The flush has to come before the descriptor is restored, otherwise the buffered reports would
  // appear on the real output. It lies outside the measured span.
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  std::fclose(null);
  return seconds(t0, t1);
}

}  // namespace

int main(int argc, char** argv) {
  // An argument that is not a number becomes 0 and so leaves the interpolation out.
  const int inter_lines = argc > 1 ? std::atoi(argv[1]) : 1000;
  char tmpl[] = "/tmp/daskor_export_bench_XXXXXX";
  if (mkdtemp(tmpl) == nullptr) return 2;
  const fs::path work = tmpl;
  fs::create_directories(work / "bin" / "gnu_scr");
  fs::create_directories(work / "bin" / "tmp");
  fs::create_directories(work / "data");
  fs::create_directories(work / "plain");
  const fs::path previous = fs::current_path();
  fs::current_path(work);

  constexpr int files = 10, lines = 100000, nc = 6;
  // The tables are large: 10 x 100,000 x 6 doubles take 48 MB in fmatrix and four times that, 192
  // MB, in tflow.
  Loaded L = make(work / "data", files, lines, nc);
  const std::string header = "Time Temp Strain Stress Load Pos";

  double best_export = 1e30, best_plain_export = 1e30, best_smooth = 1e30, best_plain_smooth = 1e30;
  for (int rep = 0; rep < 3; ++rep) {
    std::string ext;
    best_export =
        std::min(best_export, quiet_timed([&] {
                   ext = zupelbox::export_daskor(
                       {L.fmatrix, L.nlinef, files, nc}, {L.jname, L.fname2, L.multfil}, L.tflow,
                       {.xaxis = 1, .yaxis = 3, .method = zupelbox::daskor_adj_aver, .inde = 1, .nflow = 1}).extension;
                 }));
    auto t0 = clk::now();
    for (int i = 1; i <= files; ++i) {
      std::vector<const double*> cols;
      for (int j = 1; j <= nc; ++j) cols.push_back(&L.fmatrix(1, j, i));
      cols.push_back(&L.tflow(1, 1, i, 1));
      cols.push_back(&L.tflow(1, 3, i, 1));
      plain_write(work / "plain" / ("run" + std::to_string(i) + "_adav.txt"), header + "  x  y", cols, lines);
    }
    best_plain_export = std::min(best_plain_export, seconds(t0, clk::now()));

    best_smooth = std::min(best_smooth, quiet_timed([&] {
                             zupelbox::smoothfile_daskor({L.fmatrix, L.nlinef, files, nc},
                                                         {L.jname, L.fname2, L.multfil}, L.tflow,
                                                         {.mafac = 3, .inde = 1});
                           }));
    // The plain twin of the smoothing: the same running means, then the writer.
    t0 = clk::now();
    // The window of 6 is the counterpart of mafac = 3 above, and the two must change together.
    // Only full windows count, so 100000 - 6 + 1 = 99995 lines remain.
    constexpr int w = 6;
    const long m = lines - w + 1;
    // One buffer per column, reused for every file. The vectors are never resized, so the pointers
    // put into cols stay valid until plain_write has used them.
    std::vector<std::vector<double>> means(nc, std::vector<double>(static_cast<std::size_t>(m)));
    for (int i = 1; i <= files; ++i) {
      std::vector<const double*> cols;
      for (int j = 1; j <= nc; ++j) {
        const double* v = &L.tflow(1, j, i, 1);
        auto& f = means[static_cast<std::size_t>(j - 1)];
        for (long k = 0; k < m; ++k) {
          double s = 0;
          for (int q = 0; q < w; ++q) s += v[k + q];
          f[static_cast<std::size_t>(k)] = s * (1.0 / w);
        }
        cols.push_back(f.data());
      }
      plain_write(work / "plain" / ("run" + std::to_string(i) + "_smooth6.txt"), header, cols, m);
    }
    best_plain_smooth = std::min(best_plain_smooth, seconds(t0, clk::now()));
  }
  std::printf(
      "export_daskor     10 files x 100000 lines x (6+2) values: %.3f s, plain to_chars writer %.3f s, "
      "ratio %.2f\n",
      best_export, best_plain_export, best_export / best_plain_export);
  std::printf(
      "smoothfile_daskor 10 files x  99995 lines x 6 values:     %.3f s, plain to_chars writer %.3f s, "
      "ratio %.2f\n",
      best_smooth, best_plain_smooth, best_smooth / best_plain_smooth);

  // Starts as true so that a run without the interpolation still ends with exit code 0.
  bool written = true;
  if (inter_lines > 0) {
    // Interpolation: 10 files of 10 columns, 1000 points each (list position 9).
    Loaded I = make(work / "data", files, inter_lines, 10);
    const double t_inter = quiet_timed([&] {
      zupelbox::interfile_daskor(
          {I.fmatrix, I.nlinef, files, 10}, {I.jname, I.fname2, I.multfil}, I.tflow,
          {.sf = 9, .a_fitm = 2, .inde = 1, .nflow = 1, .method = zupelbox::daskor_plot_xy});
    });
    // Looks for the table of the last file only, as a sign that the run got to its end. If it is
    // missing, the program returns 1.
    written = fs::exists(work / "data" / "run10_inter1000.txt");
    std::printf(
        "interfile_daskor  10 files x 10 columns of %d lines, 1000 points (100 gnuplot runs): %.2f s%s\n",
        inter_lines, t_inter, written ? "" : " (tables missing!)");
  }

  // The old working directory is restored first, so that the folder being removed is no longer in
  // use by this process.
  fs::current_path(previous);
  fs::remove_all(work);
  return written ? 0 : 1;
}
