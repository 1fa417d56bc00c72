// The multi-file window's load and drawing: a table loaded through the
// DASKOR loader (one file, its header line and rows as the input gives them)
// and the four graphs drawn headless by the panel refresh, each picture then
// rendered into its pixels. Checked: the load and the drawing end (the run's
// -timeout, 20 s in scripts/fuzz.sh, makes one that does not a fault), and a
// graph drawn from finite data keeps a finite range in order.
//
// Input: one byte of options (bits 0-2: the drawing style of the four graphs,
// 1 to 6, "Line" to "Bars-Grid"; bits 3-4: the axis type, 1 to 4, linear to
// both logarithmic), then the table's text.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/clock.h"
#include "core/files.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "daskor_window.h"
#include "fuzz_support.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"
#include "multifile/daskor_graph_rows.h"
#include "multifile/files/daskor_load.h"
#include "shell/guibox_windows.h"

// Fontconfig's caches, which Cairo and FLTK load for text, live as long as
// the process: the project's leak suppressions name them.
extern "C" const char* __lsan_default_options() { return "suppressions=" KOLVA_LSAN_SUPPRESSIONS; }

namespace {

namespace fs = std::filesystem;
namespace sv = state_variables;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool built = (kolva_fuzz::build_daskor_window(), true);
  (void)built;
  kolva_fuzz::Input in(data, size);
  const std::uint8_t opt = in.byte();
  const std::string text(in.rest_view().substr(0, 1 << 16));

  const fs::path folder = fs::current_path() / "tables";
  fs::create_directories(folder);
  if (!rt::write_file(folder / "table_1.txt", text)) return 0;
  sv::fname2.fill("Blank");
  sv::fname2(1) = "table_1.txt";
  sv::jname(4) = folder.string();
  sv::multi_n = 1;
  ++sv::count_m3;
  // Every graph in the style and axis type of the options.
  const int style = 1 + (opt & 7) % 6, axtype = 1 + ((opt >> 3) & 3);
  for (const daskor::GraphRow& g : daskor::graph_rows()) {
    kit::swglis(*g.w_plotm, style);
    kit::swglis(*g.w_type, axtype);
  }
  // The headless kit keeps every message box shown, for the tests: dropped
  // before each input, as a list that grows with every input sets off
  // libFuzzer's leak check (a scan of the whole heap) each time.
  kit::test::clear_dialogs();
  kolva_fuzz::drop_status_log();
  try {
    if (!daskor::load_slots(0)) return 0;
    daskor::refresh_panel(0);
  } catch (const kolva_fuzz::Stopped&) {
    return 0;
  }
  for (int g : {sv::imug1, sv::imug2, sv::imug3, sv::imug4})
    if (g != 0) (void)kit::test::pixel(g, 10, 10);

  // Graph 1 (Plot XY of the first two columns, linear axes) from finite data
  // keeps a finite range in order.
  if (axtype == 1 && sv::nlinef(1) >= 1 && sv::nc_m3 >= 2) {
    bool finite = true;
    for (long j = 1; j <= sv::nlinef(1) && finite; ++j)
      finite = std::isfinite(sv::fmatrix(j, 1, 1)) && std::isfinite(sv::fmatrix(j, 2, 1));
    const double a = sv::xmin_xy(1), e = sv::xmax_xy(1);
    if (finite && !(std::isfinite(a) && std::isfinite(e) && a <= e))
      kolva_fuzz::property_failed("a graph of finite data has no finite range in order",
                                  "x range " + std::to_string(a) + " to " + std::to_string(e) +
                                      "\ninput: " + kolva_fuzz::shown(text));
  }
  return 0;
}
