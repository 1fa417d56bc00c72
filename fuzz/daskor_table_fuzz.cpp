// The DASKOR table reader behind IMPORT DATA and the dataset load: the
// column names of the header (feed_filname_f3) and the rows (multifiledim),
// through load_slots in the headless window. Checked: a table the program
// writes (the figure data file: figure_data_header and append_figure_line, n
// curves of finite values) loads whole, every value read back equal, as many
// data lines as written and two columns a curve; any text loads with no
// value past its counted lines, or is refused (nothing loaded) and the
// previous load stays.
//
// Input: one byte (bit 0: 0 the values of a written table, 1 a text; bits
// 1-2: curves n = 1 + k % 3 for a written table, header lines k for a text),
// then the values' bytes (8 a double) or the text.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/state_variables.h"
#include "daskor_window.h"
#include "fuzz_support.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"
#include "multifile/files/daskor_load.h"
#include "multifile/output/daskor_figure_export.h"

// Fontconfig's caches, which Cairo and FLTK load for text, live as long as
// the process: the project's leak suppressions name them.
extern "C" const char* __lsan_default_options() { return "suppressions=" KOLVA_LSAN_SUPPRESSIONS; }

namespace {

namespace fs = std::filesystem;
namespace sv = state_variables;

bool load(const std::string& text, int header_lines) {
  const fs::path folder = fs::current_path() / "tables";
  fs::create_directories(folder);
  if (!rt::write_file(folder / "table_1.txt", text)) return false;
  sv::fname2.fill("Blank");
  sv::fname2(1) = "table_1.txt";
  sv::jname(4) = folder.string();
  sv::multi_n = 1;
  sv::i_d_line_ignore = header_lines;
  ++sv::count_m3;
  // The headless kit keeps every message box shown, for the tests: dropped
  // before each input, as a list that grows with every input sets off
  // libFuzzer's leak check (a scan of the whole heap) each time.
  kit::test::clear_dialogs();
  kolva_fuzz::drop_status_log();
  try {
    return daskor::load_slots(0);
  } catch (const kolva_fuzz::Stopped&) {
    return false;
  }
}

void written_table(int n, std::string_view bytes) {
  const std::size_t cols = static_cast<std::size_t>(2 * n);
  const std::size_t rows = std::min<std::size_t>(bytes.size() / (8 * cols), 64);
  if (rows == 0) return;
  std::vector<double> v(rows * cols);
  for (std::size_t k = 0; k < v.size(); ++k) {
    std::memcpy(&v[k], bytes.data() + 8 * k, 8);
    if (!std::isfinite(v[k])) v[k] = static_cast<double>(k) * 0.5;
  }
  std::string text = daskor::figure_data_header(n);
  for (std::size_t r = 0; r < rows; ++r)
    daskor::append_figure_line(text, std::span(v).subspan(r * cols, cols));
  if (!load(text, 1)) kolva_fuzz::property_failed("a written table is refused", kolva_fuzz::shown(text));
  if (sv::nc_m3 != static_cast<int>(cols) || sv::nlinef(1) != static_cast<int>(rows))
    kolva_fuzz::property_failed("a written table loads with another shape",
                                std::to_string(sv::nc_m3) + " columns, " + std::to_string(sv::nlinef(1)) +
                                    " lines\n" + kolva_fuzz::shown(text));
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < cols; ++c)
      if (!(sv::fmatrix(static_cast<long>(r + 1), static_cast<long>(c + 1), 1) == v[r * cols + c]))
        kolva_fuzz::property_failed("a written value does not read back",
                                    "row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) +
                                        "\n" + kolva_fuzz::shown(text));
}

void any_text(int header_lines, std::string_view body) {
  const std::string text(body.substr(0, 1 << 14));
  const int nc_before = sv::nc_m3;
  if (!load(text, header_lines)) {
    if (sv::nc_m3 != nc_before)
      kolva_fuzz::property_failed("a refused table changed the load", kolva_fuzz::shown(text));
    return;
  }
  if (sv::nlinef(1) < 0 || sv::nlinef(1) > sv::nline)
    kolva_fuzz::property_failed("a line count outside the load", kolva_fuzz::shown(text));
  for (long j = sv::nlinef(1) + 1; j <= sv::nline; ++j)
    for (long c = 1; c <= sv::nc_m3; ++c)
      if (sv::fmatrix(j, c, 1) != 0.0)
        kolva_fuzz::property_failed("a value past the counted lines", kolva_fuzz::shown(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool built = (kolva_fuzz::build_daskor_window(), true);
  (void)built;
  kolva_fuzz::Input in(data, size);
  const int opt = in.byte();
  if ((opt & 1) == 0) written_table(1 + ((opt >> 1) & 3) % 3, in.rest_view());
  else any_text((opt >> 1) & 3, in.rest_view());
  return 0;
}
