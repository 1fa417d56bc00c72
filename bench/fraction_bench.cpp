// Times the phase-fraction study (main-menu item 8) against its literal form,
// which draws all 546 thickness values of every shot with
// mathbox::r8_normal_ab and throws 545 away, where the study skips them by
// one modular multiplication. Both run on the installation's example tables
// in folders of their own; the 18 result files must be byte for byte the
// same. Prints both times and the ratio (literal / study).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_timing.h"
#include "console/module_select_fraction.h"
#include "core/files.h"

namespace fs = std::filesystem;

namespace {

fs::path make_folder(const fs::path& base, const char* name) {
  const fs::path f = base / name;
  fs::create_directories(f / "FIGURES");
  const fs::path figures = fs::path(KOLVA_TREE_DIR) / module_select::kFractionFolder / "FIGURES";
  for (const char* t : {"Calib.dat", "thicknessLine.txt"})
    fs::copy_file(figures / t, f / "FIGURES" / t, fs::copy_options::overwrite_existing);
  return f;
}

// Runs the study with standard output (its progress bar) sent away.
double timed(const fs::path& folder, bool literal) {
  std::fflush(stdout);
  const int saved = dup(1);
  FILE* null = std::fopen("/dev/null", "w");
  dup2(fileno(null), 1);
  int status = 0;
  const double t = bench::best_of(1, [&] { status = module_select::fraction_study(folder.string(), literal); });
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  std::fclose(null);
  if (status != 0) {
    std::fprintf(stderr, "the study ended with status %d in %s\n", status, folder.c_str());
    std::exit(1);
  }
  return t;
}

}  // namespace

int main() {
  char tmpl[] = "/tmp/kolva_fraction_bench_XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  const fs::path base(tmpl);
  const fs::path fast = make_folder(base, "study"), literal = make_folder(base, "literal");
  const double t_fast = timed(fast, false);
  const double t_literal = timed(literal, true);
  int files = 0, same = 0;
  for (const auto& e : fs::directory_iterator(fast)) {
    if (!e.is_regular_file()) continue;
    ++files;
    const auto a = rt::read_file(e.path()), b = rt::read_file(literal / e.path().filename());
    if (a && b && *a == *b) ++same;
  }
  std::printf("study          : %.3f s\nliteral form   : %.3f s\nratio literal/study: %.2f\n", t_fast, t_literal,
              t_literal / t_fast);
  std::printf("identical result files: %d of %d\n", same, files);
  fs::remove_all(base);
  return same == files && files == 18 ? 0 : 1;
}
