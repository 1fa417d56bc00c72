// Speed of the multi-file window's DATA table: 1,000 scale moves over one
// table of 50,000 lines and 12 columns (202 rows shown: the 12 columns, the
// two derived columns of graph 1 on Adj. Aver., the row headers and the
// derived headers read from the file's first line), against the bare kit in
// the same process filling the same 202 x 14 values into the same table.
// Targets: at most 2 times the bare kit; under 20 ms per move on screen.
// Headless by default; "--windows" runs it in the FLTK windows (needs a
// display, e.g. xvfb-run).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <FL/Fl.H>

#include "bench_timing.h"
#include "core/clock.h"
#include "core/files.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"
#include "multifile/output/daskor_data_table.h"
#include "shell/guibox_windows.h"

namespace {

namespace sv = state_variables;
namespace fs = std::filesystem;

constexpr int kLines = 50000;
constexpr int kColumns = 12;
constexpr int kMoves = 1000;

// Scale positions spread over the whole file, never two alike in a row.
double position(int k) { return 1.0 + static_cast<double>((k * 7919L) % (kLines - 201)); }

void bare_fill(int first) {
  for (int j = 1; j <= kColumns; ++j)
    kit::swgtbl(sv::i_table, &sv::fmatrix(first, j, 1), 202, -2, j, "COLUMN");
  kit::swgtbl(sv::i_table, &sv::tflow_fmatrix(first, 1, 1, 1), 202, -2, kColumns + 1, "COLUMN");
  kit::swgtbl(sv::i_table, &sv::tflow_fmatrix(first, 2, 1, 1), 202, -2, kColumns + 2, "COLUMN");
}

}  // namespace

int main(int argc, char** argv) {
  const bool windows = argc > 1 && std::strcmp(argv[1], "--windows") == 0;
  kit::use_headless(!windows);
  if (windows && !kit::windows_or_chosen_headless()) {
    std::fprintf(stderr, "no display for --windows\n");
    return 1;
  }
  rt::set_screen_size({1920, 1080});
  sv::i_nx = 1920, sv::i_ny = 1079;
  sv::ope_system = 2;
  // The window's palette and fonts as the program sets them at start.
  guibox::set_fonts(true);
  guibox::set_palette(250.0);
  kit::swgclr(0.0, 0.0, 0.0, "FORE");
  kit::swgclr(1.0, 1.0, 1.0, "LTEXT");
  sv::list_file = "File 1 |File 2 |File 3 |File 4 |File 5 |File 6 |File 7 |File 8 |File 9 |File 10";

  const fs::path header = fs::temp_directory_path() / "kolva_daskor_table_bench.txt";
  std::string first_line;
  for (int c = 1; c <= kColumns; ++c) first_line += (c > 1 ? " col" : "col") + std::to_string(c);
  if (!rt::write_file(header, first_line + "\n")) return 1;

  sv::multi_n = 1, sv::nc_m3 = kColumns, sv::nline = kLines, sv::count_m3 = 1;
  sv::multfil.allocate(10);
  sv::multfil(1) = header.string();
  sv::name1c.allocate(kColumns, 2);
  for (int c = 1; c <= kColumns; ++c) sv::name1c(c, 1) = "col" + std::to_string(c);
  sv::fmatrix.allocate(kLines, kColumns, 1);
  sv::tflow_fmatrix.allocate(kLines, kColumns, 1, 4);
  for (int j = 1; j <= kLines; ++j)
    for (int c = 1; c <= kColumns; ++c) {
      sv::fmatrix(j, c, 1) = j * 0.001 + c * 17.25;
      for (int g = 1; g <= 4; ++g) sv::tflow_fmatrix(j, c, 1, g) = (j % 977) * 0.5 + c + g;
    }
  sv::a_method = 4, sv::a_xaxis = 1, sv::a_yaxis = 2;
  sv::i_lisnumb = 1, sv::i_select_data_view = 1;

  const int panel = kit::wgini("FORM");
  kit::test::on_loop("", [&](int) {
    kit::test::on_loop("DATA Display Table Window", [&](int) {
      if (kit::test::rows(sv::i_table) != 202) std::fprintf(stderr, "table of %d rows\n", kit::test::rows(sv::i_table));
      const double move = bench::best_of(3, [] {
        for (int k = 1; k <= kMoves; ++k) kit::test::move_scale(sv::id_datac, position(k));
      });
      const double bare = bench::best_of(3, [] {
        for (int k = 1; k <= kMoves; ++k) bare_fill(static_cast<int>(position(k)));
      });
      std::printf("%s: %d scale moves, 202 x 14 cells\n", windows ? "windows" : "headless", kMoves);
      std::printf("scale move %8.3f ms   bare kit fill %8.3f ms   ratio %5.2f\n", move * 1e3 / kMoves,
                  bare * 1e3 / kMoves, move / bare);
      if (!windows) return;
      // On screen the kit repaints at most every 30 ms; here every move is
      // painted before the next one, as a user dragging slowly sees it.
      const double shown = bench::best_of(3, [] {
        for (int k = 1; k <= kMoves / 10; ++k) {
          kit::test::move_scale(sv::id_datac, position(k));
          Fl::check();
        }
      });
      std::printf("scale move painted at once %8.3f ms\n", shown * 1e3 / (kMoves / 10));
    });
    daskor::data_display(0);
  });
  (void)panel;
  kit::wgfin();
  std::error_code ec;
  fs::remove(header, ec);
  return 0;
}
