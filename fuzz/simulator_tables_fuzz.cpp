// The simulator and dilatometry tables of the models' tools, read from any
// text (a file of the text in this process's scratch folder, the current
// directory, where the reader takes a name or a fixed path):
//   0 metmod::cycle_text (quicksim's cycle file): taken, n rows of finite
//     rising times and temperatures within the script's F9.4 field, a weld
//     header of five finite values; refused, a "?? " line naming the file and
//     a line;
//   1 metmod::grain_cycle_text (the grain-growth cycle): taken, two points or
//     more, finite, the times rising, and written back they read back equal;
//     refused, the points as they were;
//   2 metmod::defgleeblecol3 (the Gleeble columns of a simulator file, no
//     copy written): taken, nc of 1 to 20 named columns, the time,
//     thermocouple and dilatometer columns among them, nwf finite samples,
//     the dilatation 0 at the first; refused, a "?? " line naming the file;
//   3 metmod::interphase_table: a hold row from 101 on, its result n + 1
//     lines of finite numbers; none, no result written;
//   4 metmod::quicksim3 (temp_prof.txt under MAP_VAPH/vaph/QUICKSIM): a
//     script only from 200 rows, every field of it a number (no "*", no NaN);
//   5 map::fildim, map::fildim2 (table sizes): row counts within the lines
//     of the text; metmod::pick_data_file (the text as the one table of
//     user/Metallography, its number typed): a table picked has columns,
//     records within its lines and one name of at most 20 characters per
//     column, and its records read whole or are refused;
//   6 metmod::read_records (the metallography tables): taken, n records of
//     nc finite numbers, each row the free-format read of its line; refused,
//     a "?? " line naming the file and no table.
//
// Input: one byte (reader = byte % 7, then byte / 7 picks counts), then the
// text.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "core/files.h"
#include "core/console.h"
#include "core/format.h"
#include "fuzz_support.h"
#include "measurement/zupelbox_simulator.h"
#include "models/map_steel.h"
#include "models/metmod_data_file.h"
#include "models/metmod_grain_growth.h"
#include "models/metmod_simulator.h"

namespace {

namespace fs = std::filesystem;
using kolva_fuzz::property_failed;
using kolva_fuzz::shown;

void put(const fs::path& p, std::string_view text) {
  if (!p.parent_path().empty()) fs::create_directories(p.parent_path());
  if (FILE* f = std::fopen(p.c_str(), "wb")) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

long lines_of(std::string_view text) {
  rt::LinesSource src(text);
  long n = 0;
  for (std::string l; src.next(l);) ++n;
  return n;
}

bool all_finite(std::string_view text) {
  return text.find("NaN") == std::string_view::npos && text.find("Inf") == std::string_view::npos &&
         text.find("nan") == std::string_view::npos && text.find("inf") == std::string_view::npos &&
         text.find('*') == std::string_view::npos;
}

void cycle(std::string_view text, int pick) {
  const int nl = pick % 4;
  metmod::Cycle c;
  c.n = pick / 4 % 12;
  const std::string problem = metmod::cycle_text(text, "c.txt", nl, c);
  if (!problem.empty()) {
    if (problem.rfind("?? c.txt line ", 0) != 0) property_failed("a refused cycle names no file and line", problem);
    return;
  }
  if (c.weld != (nl == 3)) property_failed("a weld cycle read for another header", shown(text));
  for (double v : {c.hi, c.t0, c.v, c.t85, c.haz, c.tp})
    if (!std::isfinite(v)) property_failed("a weld value kept that is not finite", shown(text));
  for (int i = 1; i <= c.n; ++i) {
    if (!std::isfinite(c.t(i)) || (i > 1 && !(c.t(i) > c.t(i - 1))))
      property_failed("cycle times not finite and rising", shown(text));
    if (!(c.temp(i) > -1000.0 && c.temp(i) < 10000.0))
      property_failed("a cycle temperature outside the script field", shown(text));
  }
}

void grain_cycle(std::string_view text) {
  std::vector<double> tv{-1.0}, temp{-1.0};
  const std::string problem = metmod::grain_cycle_text(text, "g.txt", tv, temp);
  if (!problem.empty()) {
    if (problem.rfind("?? g.txt", 0) != 0) property_failed("a refused grain cycle names no file", problem);
    if (tv.size() != 1 || temp.size() != 1) property_failed("a refused grain cycle changes the points", problem);
    return;
  }
  if (tv.size() < 3 || tv.size() != temp.size()) property_failed("a grain cycle of fewer than two points", shown(text));
  std::string back;
  for (std::size_t k = 1; k < tv.size(); ++k) {
    if (!std::isfinite(tv[k]) || !std::isfinite(temp[k]) || (k > 1 && !(tv[k] > tv[k - 1])))
      property_failed("grain cycle points not finite and rising", shown(text));
    back += rt::list(tv[k], temp[k]) + "\n";
  }
  std::vector<double> t2, p2;
  if (!metmod::grain_cycle_text(back, "g.txt", t2, p2).empty() || t2.size() + 1 != tv.size())
    property_failed("a grain cycle written back is refused", back);
  for (std::size_t k = 0; k < t2.size(); ++k)
    if (!kolva_fuzz::same(t2[k], tv[k + 1]) || !kolva_fuzz::same(p2[k], temp[k + 1]))
      property_failed("a grain cycle point reads back different", back);
}

void gleeble(std::string_view text, int pick) {
  put("g.txt", text);
  zupelbox::FileTable fil;
  int nc = -1, jj = 0;
  const int nwf = pick % 9, tc = pick / 9 % 5;
  rt::Fixed1<int, 20> par;
  rt::Array1<std::string> col;
  rt::Array1<double> temp, dill, timeg;
  if (!metmod::defgleeblecol3(fil, "g.txt", nc, nwf, par, col, temp, dill, timeg, tc, 0, jj)) return;
  const int tcol = par(7 + tc), dcol = jj == 1 ? par(14) : par(1);
  if (nc < 1 || nc > 20 || par(12) < 1 || par(12) > nc || tcol < 1 || tcol > nc || dcol < 1 || dcol > nc)
    property_failed("a simulator file taken without its columns", shown(text));
  if (col.ubound(1) != nc) property_failed("the column names are not nc", shown(text));
  for (int i = 1; i <= nwf; ++i)
    if (!std::isfinite(timeg(i)) || !std::isfinite(temp(i)) || !std::isfinite(dill(i)))
      property_failed("a simulator sample kept that is not finite", shown(text));
  if (nwf >= 1 && dill(1) != 0.0) property_failed("the dilatation is not 0 at the first sample", shown(text));
}

void interphase(std::string_view text, int pick) {
  put("i.txt", text);
  std::error_code ec;
  fs::remove("UNI_i.txt", ec);
  const int n = static_cast<int>(lines_of(text)) - 1 - pick % 3;
  const double tiso = 700.0 + pick / 3 % 4 * 50.0;
  const int ti0 = metmod::interphase_table("i.txt", n, tiso, "UNI_i.txt");
  const auto out = rt::read_file("UNI_i.txt");
  if (ti0 == 0) {
    if (out) property_failed("a refused record writes a result", shown(text));
    return;
  }
  if (ti0 < 101 || ti0 > n) property_failed("the hold row lies outside the record", std::to_string(ti0));
  if (!out || lines_of(*out) != n + 1) property_failed("the result holds other than n + 1 lines", shown(text));
  if (!all_finite(*out)) property_failed("the result holds a value that is not a number", *out);
}

void quicksim(std::string_view text) {
  put("MAP_VAPH/vaph/QUICKSIM/temp_prof.txt", text);
  std::error_code ec;
  fs::remove("MAP_VAPH/vaph/QUICKSIM/output_step3.txt", ec);
  metmod::quicksim3();
  const auto out = rt::read_file("MAP_VAPH/vaph/QUICKSIM/output_step3.txt");
  if (!out) return;
  if (lines_of(text) < 200) property_failed("a script written from fewer than 200 rows", shown(text));
  if (!all_finite(*out)) property_failed("a script holds a field that is not a number", *out);
}

void sizes(std::string_view text, int pick) {
  put("s.txt", text);
  const long lines = lines_of(text);
  int nwf = -1, nc = -1;
  const int nl = pick % 4;
  map::fildim("s.txt", nl, nwf, nc);
  if (nwf < 0 || nwf > std::max(lines - nl, 0L)) property_failed("fildim counts rows the text does not hold", shown(text));
  map::fildim2("s.txt", nwf, nc);
  if (nwf < 1 || nwf > std::max(lines - 1, 1L)) property_failed("fildim2 counts rows the text does not hold", shown(text));

  // The same text as the one metallography table, picked by its number.
  std::error_code ec;
  fs::remove_all("user/Metallography", ec);
  fs::create_directories("user/Metallography", ec);
  fs::create_directories("bin/tmp", ec);
  put("user/Metallography/t.txt", text);
  put("answers.txt", "1\n");
  if (!std::freopen("answers.txt", "rb", stdin)) property_failed("standard input cannot be reopened", "answers.txt");
  rt::reset_console_input();
  metmod::DataFile d;
  bool picked = false;
  try {
    picked = metmod::pick_data_file(d);
  } catch (const kolva_fuzz::Stopped&) {
    return;
  }
  if (!picked) return;
  if (d.nc < 1 || d.n < 1 || static_cast<int>(d.names.size()) != d.nc || d.n > lines)
    property_failed("a table picked without its columns, records or names", shown(text));
  for (const auto& n : d.names)
    if (n.size() > 20) property_failed("a column name over 20 characters", n);
  rt::Array2<double> t;
  if (metmod::read_records(d, t)) {
    for (int i = 1; i <= d.n; ++i)
      for (int c = 1; c <= d.nc; ++c)
        if (!std::isfinite(t(i, c))) property_failed("a record of the table picked is not finite", shown(text));
  }
}

void records(std::string_view text, int pick) {
  put("m.txt", text);
  metmod::DataFile d;
  d.fil[2] = "m.txt";
  d.nc = pick % 6 + 1;
  d.n = pick / 6 % 8;
  rt::Array2<double> t;
  if (!metmod::read_records(d, t)) {
    if (t.allocated()) property_failed("a refused table keeps a table", shown(text));
    return;
  }
  std::string back = "head\n";
  for (int i = 1; i <= d.n; ++i) {
    for (int c = 1; c <= d.nc; ++c) {
      if (!std::isfinite(t(i, c))) property_failed("a record value kept that is not finite", shown(text));
      back += (c > 1 ? " " : "") + kolva_fuzz::shortest(t(i, c));
    }
    back += "\n";
  }
  put("m.txt", back);
  rt::Array2<double> t2;
  if (!metmod::read_records(d, t2)) property_failed("records written back are refused", back);
  for (int i = 1; i <= d.n; ++i)
    for (int c = 1; c <= d.nc; ++c)
      if (!kolva_fuzz::same(t(i, c), t2(i, c))) property_failed("a record value reads back different", back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::enter_scratch_quietly();  // the readers take their files there
  kolva_fuzz::Input in(data, size);
  const int b = in.byte();
  const std::string_view text = in.rest_view();
  const int pick = b / 7;
  switch (b % 7) {
    case 0: cycle(text, pick); break;
    case 1: grain_cycle(text); break;
    case 2: gleeble(text, pick); break;
    case 3: interphase(text, pick); break;
    case 4: quicksim(text); break;
    case 5: sizes(text, pick); break;
    default: records(text, pick); break;
  }
  return 0;
}
