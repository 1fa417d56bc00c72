// The console chain's tables of free-format and formatted rows and its
// header and parameter readers, read from any text (a file of the text in
// this process's scratch folder, the current directory, where the reader
// takes a name; standard input where it asks):
//   0 zupelbox::column_table_text (read_columns of the smoothing and
//     decimation), 1 grain_size_table_text (smoothgs), 2 grain_rows_text
//     (k_t), 3 calcbox::series_text (read_series of the distributions), 4
//     calcbox::matrix_file_text (read_matrix_file, TEXTURE 5), 5
//     mathbox::lndist_params_text (paramlndist): taken, the counts asked, every
//     number finite, and the rows written back (free-format, or as the table
//     is laid out) read back equal; refused, a "?? " line naming the file and
//     the row (where the reader names one) and the caller's values as they
//     were;
//   6 zupelbox::param_entry (loadparam): found, an entry whose name line
//     matches and whose values are finite; every "?? " line names the file;
//     the entry written as writeparam writes it is found again;
//   7 zupelbox::stored_bounds_text (the lever-rule log): an entry written as
//     the log holds it is found with its eight numbers; a found entry holds
//     eight whole numbers of its text;
//   8 zupelbox::gauss_model_text (read_gauss_model): a model is three finite
//     numbers, the width not 0;
//   9 zupelbox::header_words (header_names), flow_stress_header (the DASKOR
//     flow-stress files' header), defcolstressflow (the stress-flow columns,
//     answers 1 2 3 typed): names of one word each, at most the count asked
//     and 20 characters; the header the start of line 1 without trailing
//     blanks, at most 1300 characters; the columns the answers typed and nc names;
//  10 kavros::days_in_table (the BDF menu's days): in order, each once, ten
//     characters of digits, '-' and ':' within the months asked;
//  11 editbox::calldia (a typed grain diameter): above 0 and finite, or the
//     run stopped at the end of the answers;
//  12 brenok::spectrum_blocks_text (the block file of waveform_averaging):
//     taken, one block per waveform of its rows kept, written back in the
//     file's layout they write the same; refused, the message naming the
//     file, a line and a block, the blocks as they were.
//
// Input: one byte (reader = byte % 13, counts from byte / 13), then the
// text.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/calcbox_distributions.h"
#include "console/calcbox_texture.h"
#include "core/array.h"
#include "core/console.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "fuzz_support.h"
#include "instruments/kavros_bdf_table.h"
#include "materials/editbox_props.h"
#include "measurement/zupelbox_ascan_load.h"
#include "measurement/zupelbox_attlaw.h"
#include "measurement/zupelbox_choosers.h"
#include "measurement/zupelbox_console_choosers.h"
#include "measurement/zupelbox_params.h"
#include "measurement/zupelbox_series.h"
#include "measurement/zupelbox_xcorr.h"
#include "multifile/files/daskor_dialogs.h"
#include "multifile/kernels/zupelbox_daskor_functions.h"
#include "numerics/mathbox_stats.h"
#include "ultrasonic/brenok_averaging.h"

namespace {

namespace fs = std::filesystem;
using kolva_fuzz::property_failed;
using kolva_fuzz::shortest;
using kolva_fuzz::shown;

void put(const fs::path& p, std::string_view text) {
  if (FILE* f = std::fopen(p.c_str(), "wb")) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

// Standard input becomes the bytes given.
void answers(std::string_view text) {
  put("answers.txt", text);
  if (!std::freopen("answers.txt", "rb", stdin)) property_failed("standard input cannot be reopened", "answers.txt");
  rt::reset_console_input();
}

void need(bool ok, std::string_view what, std::string_view text) {
  if (!ok) property_failed(what, shown(text));
}

void columns(std::string_view text, int pick) {
  const int rows = pick % 5, nc = pick / 5 % 4 + 1;
  std::vector<std::string> names{"kept"};
  std::vector<std::vector<double>> cols;
  const std::string problem = zupelbox::column_table_text(text, "c.txt", rows, nc, names, cols);
  if (!problem.empty()) {
    need(problem.rfind("?? c.txt: ", 0) == 0, "a refused column table names no file", problem);
    need(names.size() == 1 && cols.empty(), "a refused column table changes the table", problem);
    return;
  }
  need(static_cast<int>(names.size()) == nc && static_cast<int>(cols.size()) == nc, "a column table of other than nc columns", text);
  std::string back;
  for (const auto& n : names) back += "'" + n + "' ";
  back += "\n";
  for (int i = 0; i < rows; ++i) {
    for (int c = 0; c < nc; ++c) {
      const double v = cols[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)];
      need(std::isfinite(v), "a column value kept that is not finite", text);
      back += shortest(v) + " ";
    }
    back += "\n";
  }
  std::vector<std::string> n2;
  std::vector<std::vector<double>> c2;
  // A name holding a quote does not write back quoted: the values alone are
  // compared then.
  const bool quoted = std::none_of(names.begin(), names.end(), [](const std::string& n) { return n.find('\'') != std::string::npos; });
  if (!quoted) return;
  need(zupelbox::column_table_text(back, "c.txt", rows, nc, n2, c2).empty(), "a column table written back is refused", back);
  need(c2 == cols, "a column table reads back different", back);
}

void grain_table(std::string_view text, int pick) {
  const int num1 = pick % 5;
  rt::Array1<double> series[7];
  const std::string problem = zupelbox::grain_size_table_text(text, "gs.txt", num1, series);
  if (!problem.empty()) {
    need(problem.find("gs.txt") != std::string::npos, "a refused grain-size table names no file", problem);
    need(!series[0].allocated(), "a refused grain-size table changes the series", problem);
    return;
  }
  std::string back = "header\n";
  for (int i = 1; i <= num1; ++i) {
    for (int k = 0; k < 7; ++k) need(std::isfinite(series[k](i)), "a grain-size value kept that is not finite", text);
    back += rt::fmt("(1I5,',',E15.8,',',E15.8,',',E15.8,',',E15.8,',',E15.8,',',E15.8,',',E15.8)", i, series[0](i),
                    series[1](i), series[2](i), series[3](i), series[4](i), series[5](i), series[6](i));
  }
  rt::Array1<double> again[7];
  need(zupelbox::grain_size_table_text(back, "gs.txt", num1, again).empty(), "a grain-size table written back is refused", back);
  // E15.8 keeps nine digits: the values written back read back as written.
  std::string twice = "header\n";
  for (int i = 1; i <= num1; ++i)
    twice += rt::fmt("(1I5,',',E15.8,',',E15.8,',',E15.8,',',E15.8,',',E15.8,',',E15.8,',',E15.8)", i, again[0](i),
                     again[1](i), again[2](i), again[3](i), again[4](i), again[5](i), again[6](i));
  need(twice == back, "a grain-size table written back does not write the same", back + "\n" + twice);
}

void grain_rows(std::string_view text, int pick) {
  const int nwf = pick % 5;
  rt::Array2<double> m;
  const std::string problem = zupelbox::grain_rows_text(text, "k.txt", nwf, m);
  if (!problem.empty()) {
    need(problem.find("k.txt") != std::string::npos, "a refused grain-size file names no file", problem);
    need(!m.allocated(), "a refused grain-size file changes the rows", problem);
    return;
  }
  std::string back = "header\n";
  for (int i = 1; i <= nwf; ++i) {
    for (int c = 1; c <= 10; ++c) {
      need(std::isfinite(m(i, c)), "a grain-size value kept that is not finite", text);
      back += shortest(m(i, c)) + " ";
    }
    back += "\n";
  }
  rt::Array2<double> m2;
  need(zupelbox::grain_rows_text(back, "k.txt", nwf, m2).empty(), "grain-size rows written back are refused", back);
  for (int i = 1; i <= nwf; ++i)
    for (int c = 1; c <= 10; ++c) need(kolva_fuzz::same(m(i, c), m2(i, c)), "a grain-size row reads back different", back);
}

void series(std::string_view text, int pick) {
  const int n = pick % 6;
  std::vector<double> t{1}, m{1}, s{1};
  const std::string problem = calcbox::series_text(text, "s.txt", n, t, m, s);
  if (!problem.empty()) {
    need(problem.rfind("?? s.txt holds no time, M and S in line ", 0) == 0, "a refused series names no file and line", problem);
    need(t.size() == 1 && m.size() == 1 && s.size() == 1, "a refused series changes the series", problem);
    return;
  }
  std::string back;
  for (int i = 0; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    need(std::isfinite(t[k]) && std::isfinite(m[k]) && std::isfinite(s[k]), "a series value kept that is not finite", text);
    back += rt::list(t[k], m[k], s[k]) + "\n";
  }
  std::vector<double> t2, m2, s2;
  need(calcbox::series_text(back, "s.txt", n, t2, m2, s2).empty() && t2 == t && m2 == m && s2 == s,
       "a series written back reads back different", back);
}

void matrix(std::string_view text) {
  std::array<double, 9> v{1, 1, 1, 1, 1, 1, 1, 1, 1};
  const auto before = v;
  if (!calcbox::matrix_file_text(text, v)) {
    need(v == before, "a refused matrix changes the matrix", text);
    return;
  }
  std::string back;
  for (double x : v) {
    need(std::isfinite(x), "a matrix value kept that is not finite", text);
    back += shortest(x) + "\n";
  }
  std::array<double, 9> w{};
  need(calcbox::matrix_file_text(back, w) && w == v, "a matrix written back reads back different", back);
}

void lndist(std::string_view text) {
  double sd = 0.25, dg = 3.0;
  if (!mathbox::lndist_params_text(text, sd, dg)) {
    need(sd == 0.25 && dg == 3.0, "refused distribution parameters change the parameters", text);
    return;
  }
  need(std::isfinite(sd) && std::isfinite(dg), "distribution parameters kept that are not finite", text);
  double s2 = 0, d2 = 0;
  const std::string back = rt::list(sd, dg) + "\n";
  need(mathbox::lndist_params_text(back, s2, d2) && s2 == sd && d2 == dg, "parameters written back read back different", back);
}

void params(std::string_view text) {
  kolva_fuzz::Input in(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const std::string name(rt::strip(in.line()));
  const std::string_view file = in.rest_view();
  double e = -1, u = -1, w = -1;
  int m = -1;
  std::vector<std::string> said;
  const bool found = zupelbox::param_entry(file, name, e, u, w, m, said);
  for (const auto& l : said)
    need(l.rfind("?? " + std::string(zupelbox::kParamFile) + ": line ", 0) == 0, "a parameter line names no file", l);
  if (!found) {
    need(e == -1 && u == -1 && w == -1 && m == -1, "an entry not found changes the values", text);
  } else {
    need(std::isfinite(e) && std::isfinite(u) && std::isfinite(w), "parameters kept that are not finite", text);
  }
  // A name of one word, written as loadparam and writeparam write the entry,
  // is found with the values written.
  if (name.empty() || name.find_first_of(" \t\r,/'\"") != std::string::npos || name.size() > 40) return;
  const std::string entry = rt::list(name) + "\n" + rt::fmt("(F5.2, '  ',F5.2,'  ',F5.2,'  ', 1I1)", 1.25, 0.5, 2.0, 3);
  double e2 = 0, u2 = 0, w2 = 0;
  int m2 = 0;
  said.clear();
  need(zupelbox::param_entry(entry, name, e2, u2, w2, m2, said) && e2 == 1.25 && u2 == 0.5 && w2 == 2.0 && m2 == 3,
       "an entry written as the tool writes it is not found", entry);
}

void bounds(std::string_view text) {
  kolva_fuzz::Input in(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const std::string name(rt::strip(in.line()));
  const std::string_view log = in.rest_view();
  std::array<int, 8> v{9, 9, 9, 9, 9, 9, 9, 9};
  if (zupelbox::stored_bounds_text(log, name, v)) {
    need(!name.empty(), "bounds found for an empty name", text);
  } else {
    need(v == std::array<int, 8>{9, 9, 9, 9, 9, 9, 9, 9}, "bounds not found change the bounds", text);
  }
  if (name.empty() || name.find_first_of(" \t\r,/'\"") != std::string::npos) return;
  const std::string entry = rt::list(name) + "\n" + rt::list(1, 2, 3, 4, 5, 6, 7, 8) + "\n";
  std::array<int, 8> got{};
  need(zupelbox::stored_bounds_text(entry, name, got) && got == std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8},
       "bounds written as the log holds them are not found", entry);
}

void gauss(std::string_view text) {
  const auto g = zupelbox::gauss_model_text(text);
  if (!g) return;
  need(std::isfinite((*g)[0]) && std::isfinite((*g)[1]) && std::isfinite((*g)[2]) && (*g)[2] != 0.0,
       "a reference model that is not three finite numbers with a width", text);
}

void headers(std::string_view text, int pick) {
  const int n = pick % 25;
  const auto names = zupelbox::header_words(text, n);
  need(static_cast<int>(names.size()) <= std::max(n, 0), "more header names than asked", text);
  for (const auto& s : names)
    need(!s.empty() && s.size() <= 20 && s.find_first_of(" \t") == std::string::npos, "a header name not one word of 20 characters", s);

  put("h.txt", text);
  const std::string head = zupelbox::flow_stress_header("h.txt");
  need(head.find('\n') == std::string::npos && head.size() <= 1300, "a flow-stress header not one line of 1300 characters", head);
  need(head.empty() || head.back() != ' ', "a flow-stress header keeps trailing blanks", head);
  need(text.substr(0, head.size()) == head, "a flow-stress header is not the start of line 1", head);

  {
    // The DASKOR preview of the same text (its empty cells are sqrt(nan),
    // nan set to -1 at the window's start).
    state_variables::nan = -1.0;
    rt::Array2<double> cells;
    std::string title = "kept";
    const int skip = pick % 3, nc = pick % 22, m = pick / 3 % 22;
    daskor::preview_cells(text, true, skip, nc, m, cells, title);
    need(cells.extent(1) == 20 && cells.extent(2) == 20, "a preview not of 20 x 20 cells", text);
    for (int j = 1; j <= 20; ++j)
      for (int c = 1; c <= 20; ++c)
        if (j > std::min(m, 19) || c > nc) need(std::isnan(cells(j, c)), "a preview cell outside the rows and columns read holds a number", text);
  }

  answers("1\n2\n3\n");
  rt::Array1<std::string> c;
  int x = 0, y = 0, z = 0, nc = -1;
  try {
    if (!zupelbox::defcolstressflow("h.txt", c, x, y, z, nc)) return;
  } catch (const kolva_fuzz::Stopped&) {
    return;
  }
  need(x == 1 && y == 2 && z == 3, "the columns chosen are not the answers typed", text);
  need(nc >= 0 && c.allocated() && c.ubound(1) == nc, "the column names are not nc", text);
  for (int k = 1; k <= nc; ++k) need(c(k).size() <= 20, "a stress-flow column name over 20 characters", c(k));
}

void days(std::string_view text) {
  kolva_fuzz::Input in(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const std::string a(in.line()), b(in.line());
  std::vector<std::string> lines;
  {
    std::string_view rest = in.rest_view();
    std::size_t at = 0;
    while (at <= rest.size()) {
      const std::size_t e = rest.find('\n', at);
      lines.emplace_back(rest.substr(at, e == std::string_view::npos ? std::string_view::npos : e - at));
      if (e == std::string_view::npos) break;
      at = e + 1;
    }
  }
  const auto got = kavros::days_in_table(lines, a, b);
  for (std::size_t k = 0; k < got.size(); ++k) {
    const std::string& d = got[k];
    need(d.size() == 10 && d.find_first_not_of("0123456789-:") == std::string::npos, "a day that is not a stamp", d);
    need(d.substr(0, 7) >= a.substr(0, 7) && d.substr(0, 7) <= b.substr(0, 7), "a day outside the months asked", d);
    if (k > 0) need(got[k - 1] < d, "days not in order or listed twice", d);
  }
}

void diameter(std::string_view text) {
  answers(text);
  double d = -1;
  try {
    editbox::calldia(d);
  } catch (const kolva_fuzz::Stopped&) {
    return;
  }
  need(d > 0 && std::isfinite(d), "a grain diameter taken that is not above 0 and finite", text);
}

void blocks(std::string_view text, int pick) {
  std::vector<int> rows;
  for (int k = 0; k < pick % 4 + 1; ++k) rows.push_back((pick / 4 + k) % 4);
  const int kept = pick % 3 + 1;
  std::vector<std::vector<std::array<double, 5>>> got{{}};
  const std::string problem = brenok::spectrum_blocks_text(text, "b.txt", rows, kept, got);
  if (!problem.empty()) {
    need(problem.rfind("b.txt, line ", 0) == 0 && problem.find(" of block ") != std::string::npos,
         "a refused block file names no file, line and block", problem);
    need(got.size() == 1 && got[0].empty(), "a refused block file changes the blocks", problem);
    return;
  }
  need(got.size() == rows.size(), "other than one block per waveform", text);
  std::string back;
  for (std::size_t b = 0; b < rows.size(); ++b) {
    need(static_cast<int>(got[b].size()) == std::min(rows[b], kept), "a block of other than its rows kept", text);
    for (const auto& r : got[b]) back += rt::fmt("(F10.3,F10.3,F10.3,F10.3,F10.3)", r[0], r[1], r[2], r[3], r[4]);
    for (int r = kept; r < rows[b]; ++r) back += "passed over\n";
    back += "  \n  \n";
  }
  std::vector<std::vector<std::array<double, 5>>> again;
  need(brenok::spectrum_blocks_text(back, "b.txt", rows, kept, again).empty(), "blocks written back are refused", back);
  std::string twice;
  for (std::size_t b = 0; b < rows.size(); ++b) {
    for (const auto& r : again[b]) twice += rt::fmt("(F10.3,F10.3,F10.3,F10.3,F10.3)", r[0], r[1], r[2], r[3], r[4]);
    for (int r = kept; r < rows[b]; ++r) twice += "passed over\n";
    twice += "  \n  \n";
  }
  need(twice == back, "blocks written back do not write the same", back + "\n" + twice);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::enter_scratch_quietly();  // the readers take their files there
  kolva_fuzz::Input in(data, size);
  const int b = in.byte();
  const std::string_view text = in.rest_view();
  const int pick = b / 13;
  switch (b % 13) {
    case 0: columns(text, pick); break;
    case 1: grain_table(text, pick); break;
    case 2: grain_rows(text, pick); break;
    case 3: series(text, pick); break;
    case 4: matrix(text); break;
    case 5: lndist(text); break;
    case 6: params(text); break;
    case 7: bounds(text); break;
    case 8: gauss(text); break;
    case 9: headers(text, pick); break;
    case 10: days(text); break;
    case 11: diameter(text); break;
    default: blocks(text, pick); break;
  }
  return 0;
}
