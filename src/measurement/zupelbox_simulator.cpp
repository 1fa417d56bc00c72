/*
 * Turns the text of a simulator table into time, temperature and dilatation series and hands them
 * to callers through reference arguments. Columns are first located by name in the header line,
 * then the data lines are read row by row as free-format numbers, and last the dilatation is
 * shifted and scaled. Parsing works on text already in memory and collects its messages in the
 * result; reading files and reporting are left to defgleeblecol2 and column2. Column numbers count
 * from 1, with 0 for a column not found, so they are reduced by one before they index a vector.
 */
#include "measurement/zupelbox_simulator.h"

#include <cmath>
#include <limits>

#include "core/format.h"
#include "core/misread.h"
#include "core/text.h"
#include "measurement/zupelbox_columns.h"
#include "services/editbox_services.h"

namespace zupelbox {

namespace {

// Words of line line_no (from 1) as a free-format read of texts finds them:
// blanks, tabs and commas separate, a "/" ends the record; each word cut to 20
// characters. A missing line gives no words.
std::vector<std::string> line_words(std::string_view text, long line_no) {
  rt::LinesSource src(text);
  std::string line;
  for (long k = 0; k < line_no; ++k)
    if (!src.next(line)) return {};
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    const char ch = line[i];
    if (ch == ' ' || ch == '\t' || ch == ',') {
      ++i;
      continue;
    }
    // A slash ends the line just where a word would begin; inside a word it is an ordinary
    // character. "Tim a/b / Dil" gives the two words "Tim" and "a/b".
    if (ch == '/') break;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != ',') ++j;
    out.push_back(rt::cut(std::string_view(line).substr(i, j - i), 20));
    i = j;
  }
  return out;
}

int lines_counted(std::string_view text) {
  rt::LinesSource src(text);
  bool capped = false;
  return static_cast<int>(editbox::detail::count_items(src, 100000000, capped));
}

}  // namespace

SimulatorColumns simulator_columns(std::string_view text, int coltim, int unitdil) {
  SimulatorColumns c;
  c.coltim = coltim;
  c.unitdil = unitdil;
  c.nc = count_columns1(text, 3);
  auto names = line_words(text, 1);
  const int nh = static_cast<int>(names.size());
  // The loop runs through the whole header without stopping, so a later match overwrites an
  // earlier one: with "Time Dil1 Dil2", coldil ends as 3.
  for (int k = 1; k <= nh; ++k) {
    const std::string& w = names[static_cast<std::size_t>(k - 1)];
    if (rt::lsamen(3, w, "Dil")) c.coldil = k;
    if (rt::lsamen(3, w, "Tim")) {
      c.coltim = k;
      c.has_time = true;
    }
  }
  if (c.coldil > 0) {
    auto units = line_words(text, 2);
    // The unit is taken from the same word position as the name. A units line with fewer words
    // gives an empty text here instead of an index past the end of the vector.
    const std::string u = static_cast<std::size_t>(c.coldil) <= units.size()
                              ? units[static_cast<std::size_t>(c.coldil - 1)]
                              : "";
    if (rt::lsamen(4, u, "(mm)")) c.unitdil = 1000;
    if (rt::lsamen(4, u, "(um)")) c.unitdil = 1;
  }
  return c;
}

int trigger_channel(std::string_view trigger_text) {
  auto w = line_words(trigger_text, 1);
  if (w.size() < 2) return 0;
  for (int d = 1; d <= 4; ++d)
    if (rt::lsamen(3, w[1], "TC" + std::to_string(d))) return d;
  return 0;
}

SimulatorSeries parse_simulator(std::string_view text, std::string_view name, int tc, int coltim) {
  SimulatorSeries s;
  s.coltim = coltim;
  s.nwf = lines_counted(text);
  // Two lines are names and units, so at least three are needed. On this early return nwf still
  // holds the raw line count and series_set stays false.
  if (s.nwf <= 2) {
    s.err_dtfile = 1;
    s.problems.push_back("?? " + std::string(name) + ": the simulator file holds no data lines");
    return s;
  }
  SimulatorColumns c = simulator_columns(text, coltim, 0);
  s.coldil = c.coldil;
  s.coltim = c.coltim;
  s.nwf -= 2;
  const int nc = c.nc;
  const auto n = static_cast<std::size_t>(s.nwf);
  // The series get their size before the columns are checked, so a refusal further down still
  // returns nwf zeros in each of them.
  s.timeg.assign(n, 0.0);
  s.temp.assign(n, 0.0);
  s.dill.assign(n, 0.0);
  s.series_set = true;

  auto names = line_words(text, 1);
  const int nh = static_cast<int>(names.size());
  if (tc >= 1 && tc <= 4)
    for (int k = 1; k <= nh; ++k)
      if (rt::lsamen(3, names[static_cast<std::size_t>(k - 1)], "TC" + std::to_string(tc))) s.tgle = k;
  auto refuse = [&](const std::string& why) {
    s.err_dtfile = 1;
    s.problems.push_back("?? " + std::string(name) + ": line 1: " + why);
    return s;
  };
  if (s.tgle == 0) return refuse("no column for thermocouple TC" + std::to_string(tc));
  // coltim may hold a number carried over from the previous file, so has_time, not coltim, tells
  // whether this header names a time column.
  if (!c.has_time) return refuse("no time column (a name beginning with \"Tim\")");
  // Protects the indexing of row, which has nc elements. coldil may be 0 here, and the dilatation
  // is then stored as zero.
  if (s.tgle > nc || s.coltim > nc || s.coldil > nc)
    return refuse("the named columns exceed the " + std::to_string(nc) + " values of the data lines");

  // Free-format rows of nc numbers: a short line continues on the next one,
  // extra numbers are ignored; unreadable values are not-a-number.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  rt::LinesSource lines(text);
  std::string skip;
  lines.next(skip);
  lines.next(skip);
  // Decimal commas or more numbers than the header names: said once.
  rt::MisreadLines misread(static_cast<std::size_t>(nh));
  rt::MisreadSource src(lines, misread, 2);
  std::vector<double> row(static_cast<std::size_t>(nc));
  std::vector<rt::Target> targets;
  // Reading goes through these targets into row, so row must keep its size while they are in use.
  for (auto& v : row) targets.emplace_back(v);
  for (std::size_t i = 0; i < n; ++i) {
    // Without this reset, a value that cannot be read would silently keep the number of the
    // previous row.
    std::fill(row.begin(), row.end(), nan);
    const int st = rt::read_list_items(src, targets);
    if (st > 0)
      s.problems.push_back("?? " + std::string(name) + ": line " + std::to_string(lines.line()) +
                           ": a value cannot be read");
    s.timeg[i] = row[static_cast<std::size_t>(s.coltim - 1)];
    s.temp[i] = row[static_cast<std::size_t>(s.tgle - 1)] + 273.0;
    s.dill[i] = s.coldil > 0 ? row[static_cast<std::size_t>(s.coldil - 1)] : 0.0;
    // n was counted in lines, so rows that ran over several lines use up the input before n rows
    // are filled.
    if (st < 0) {
      // Lines missing at the end: the rest of the rows stay not-a-number.
      for (std::size_t k = i + 1; k < n; ++k) s.timeg[k] = s.temp[k] = s.dill[k] = nan;
      break;
    }
  }
  if (misread.found()) s.problems.push_back("?? " + std::string(name) + ": " + misread.said());
  // Dilatation relative to the second data row (the first with one row).
  const double ref = s.dill[n >= 2 ? 1 : 0];
  double m = -std::numeric_limits<double>::infinity();
  for (auto& d : s.dill) {
    d -= ref;
    if (!std::isnan(d) && d > m) m = d;
  }
  const double unit = m > 7.0 ? 1e-6 : 1e-3;  // micrometres when the change exceeds 7
  for (auto& d : s.dill) d *= unit;
  return s;
}

void defgleeblecol2(const NameTable& fname, std::string_view dilfile1, std::string_view dtfile1, int& nwf,
                    rt::Array1<double>& timeg, rt::Array1<double>& temp, rt::Array1<double>& dill,
                    rt::Array1<double>& ftrans, const FileTable& fil, int& coldil, int& coltim, int& tgle,
                    int id_progress, int& err_dtfile, int& tc, std::string* said) {
  if (auto trig = file_bytes(std::string(rt::trim(dtfile1)))) {
    const int ch = trigger_channel(*trig);
    if (ch != 0) tc = ch;
  }
  const std::string path(rt::trim(dilfile1));
  auto text = file_bytes(path);
  // A table that cannot be read is parsed as empty text, so it takes the same refusal path as one
  // that is too short.
  SimulatorSeries s = parse_simulator(text ? std::string_view(*text) : std::string_view(), path, tc, coltim);
  for (const auto& p : s.problems) say_lines(said, p);
  nwf = s.nwf;
  err_dtfile = s.err_dtfile;
  // Leaves the caller's arrays and column numbers as they were; nwf and err_dtfile have already
  // been set.
  if (!s.series_set) return;
  coldil = s.coldil;
  coltim = s.coltim;
  tgle = s.tgle;
  for (auto* a : {&timeg, &temp, &dill, &ftrans}) {
    a->release();
    a->allocate(nwf);
  }
  for (int i = 1; i <= nwf; ++i) {
    timeg(i) = s.timeg[static_cast<std::size_t>(i - 1)];
    temp(i) = s.temp[static_cast<std::size_t>(i - 1)];
    dill(i) = s.dill[static_cast<std::size_t>(i - 1)];
  }
}

void column2(std::string_view fil, int& nc, int& coldil, int& coltim, int& unitdil) {
  auto text = file_bytes(std::string(rt::trim(fil)));
  // The caller's coltim and unitdil go in as starting values, so they come back unchanged when the
  // table names no time column or no known unit.
  SimulatorColumns c =
      simulator_columns(text ? std::string_view(*text) : std::string_view(), coltim, unitdil);
  nc = c.nc;
  coldil = c.coldil;
  coltim = c.coltim;
  unitdil = c.unitdil;
}

}  // namespace zupelbox
