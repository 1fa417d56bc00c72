// Cost of flushing results to the disk (fsync) in the safe writer: the same
// files written through rt::write_file_atomic as results (synced before they
// are put in place) and as scratch files (below bin/tmp, not synced), for
// small tables, medium tables and one large file.
//   writer_bench [FOLDER]   (default: a fresh folder in the current one; the
//                            figures mean something on a real disk only,
//                            not on tmpfs)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "bench_timing.h"
#include "core/files.h"

namespace fs = std::filesystem;

namespace {

struct Kind {
  const char* name;
  std::size_t bytes;
  int files;
};

// Seconds to write files of the kind into dir (each replacing one that is
// there, as a run written again does).
double write_all(const fs::path& dir, const Kind& k, const std::string& text) {
  return bench::best_of(3, [&] {
    for (int i = 0; i < k.files; ++i)
      if (!rt::write_file_atomic(dir / ("t" + std::to_string(i) + ".txt"), text)) std::exit(2);
  });
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path base = argc > 1 ? fs::path(argv[1]) : fs::current_path();
  const fs::path dir = base / ("kolva_writer_bench_" + std::to_string(getpid()));
  fs::create_directories(dir / "results");
  fs::create_directories(dir / "bin/tmp");
  const fs::path previous = fs::current_path();
  fs::current_path(dir);  // bin/tmp below the current folder is scratch

  const Kind kinds[] = {{"table 4 KB", 4 << 10, 200}, {"table 1 MB", 1 << 20, 20}, {"file 64 MB", 64 << 20, 2}};
  for (const Kind& k : kinds) {
    std::string text;
    while (text.size() < k.bytes) text += "   1.23456789E+00   2.34567890E+01  -3.45678901E-02\n";
    text.resize(k.bytes);
    const double synced = write_all("results", k, text);
    const double scratch = write_all("bin/tmp", k, text);
    std::printf("%-10s x %3d: results (fsync) %8.2f ms per file, scratch %8.2f ms per file, ratio %.2f\n", k.name,
                k.files, 1000 * synced / k.files, 1000 * scratch / k.files, synced / scratch);
  }
  fs::current_path(previous);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
