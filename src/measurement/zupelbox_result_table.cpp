#include "measurement/zupelbox_result_table.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text.h"
#include "materials/matprop_expansion.h"
#include "materials/matprop_waves.h"
#include "materials/texture_average.h"
#include "measurement/zupelbox_bytes.h"
#include "measurement/zupelbox_choosers.h"
#include "measurement/zupelbox_names.h"
#include "measurement/zupelbox_numbers.h"
#include "measurement/zupelbox_text.h"

namespace zupelbox {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxRows = 900000;
constexpr int kBuffer = 800;

// A free-format record of the items and its line end.
void put_record(std::string& out, const std::vector<rt::Item>& items) {
  out += rt::list_record(items);
  out += '\n';
}

void write_whole(const std::string& path, const std::string& content) {
  if (!rt::write_file_atomic(fs::path(path), content)) rt::outln("?? " + path + " cannot be written");
}

// Waveform numbers are written as integers truncated toward zero.
long long truncated(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<long long>(std::clamp(v, -9.0e18, 9.0e18));
}

// The rows of a result table read into locals; the caller's arrays are only
// touched once every row has been read.
struct TableRows {
  int fixed = 0;
  std::vector<double> v;  // nwf * (fixed + ndim)
  double at(int i, int c, int width) const {
    return v[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(width) + static_cast<std::size_t>(c - 1)];
  }
};

bool read_table(const FileTable& fil, int nwf, int ndim, int fixed, TableRows& rows) {
  const std::string name = trimmed(fil(3));
  if (nwf < 1 || ndim < 1) {
    rt::outln("?? " + name + ": the table has no rows or no spectrum to read");
    return false;
  }
  const auto text = file_bytes(name);
  if (!text) {
    rt::outln("?? " + name + " cannot be read");
    return false;
  }
  rows.fixed = fixed;
  const std::string problem = read_rows(*text, name, 1, nwf, fixed + ndim, rows.v);
  if (!problem.empty()) {
    rt::outln(problem);
    return false;
  }
  return true;
}

bool tc_ok(int tc) {
  if (tc >= 1 && tc <= 4) return true;
  rt::outln("?? Thermocouple " + std::to_string(tc) + " is not one of 1 to 4");
  return false;
}

// Fills the caller's arrays from the rows: columns of time, thermocouple 1,
// velocity, delay, f0 and Deltaf given by number.
struct Columns {
  int temp1, time, velocity, f0;
};

void fill_arrays(const TableRows& rows, const Columns& c, int nwf, int ndim, int tc, rt::Array2<double>& f,
                 rt::Array2<double>& at, rt::Array1<double>& ve, rt::Array2<double>& di,
                 rt::Array1<double>& t, rt::Array1<double>& ti, rt::Array1<double>& hve) {
  const int w = rows.fixed + ndim;
  for (auto* a : {&ve, &t, &ti, &hve}) {
    a->release();
    a->allocate(nwf);
  }
  for (auto* a : {&f, &at, &di}) {
    a->release();
    a->allocate(nwf, ndim);
  }
  const double time1 = rows.at(1, c.time, w);
  for (int i = 1; i <= nwf; ++i) {
    const double f0 = rows.at(i, c.f0, w), df = rows.at(i, c.f0 + 1, w);
    for (int j = 1; j <= ndim; ++j) {
      at(i, j) = rows.at(i, rows.fixed + j, w);
      f(i, j) = (f0 + j * df) * 1000000.0;
    }
    ti(i) = rows.at(i, c.time, w) - time1;
    t(i) = rows.at(i, c.temp1 + tc - 1, w) + 273.0;
    ve(i) = rows.at(i, c.velocity, w);
  }
  ti(1) = 0.0;
}

bool steel(int mat) { return mat == 1 || mat == 2; }

struct Lattice {
  double cle = 0, vm = 0, lp = 0, bv = 0, dens = 0, n = 0;
};
bool lattice(int mat, double tk, Lattice& l) {
  matprop::Err6 err;
  double covera = 1.0;
  return matprop::molarvol(mat, l.cle, tk, l.vm, l.lp, l.bv, l.dens, l.n, err, covera);
}

}  // namespace

bool zupelfilsiz(std::string_view filname, int& nwf, int& ndim, int& nc, int s) {
  nwf = kMaxRows;
  ndim = 1000;
  const std::string name = trimmed(filname);
  auto refuse = [&](const std::string& why) {
    rt::outln("?? " + name + why);
    ndim = 0;
    return false;
  };
  const auto text = file_bytes(name);
  if (!text) {
    nwf = 0;
    return refuse(" cannot be read");
  }
  {
    TextLines lines(*text);
    std::string_view line;
    (void)lines.next(line);
    int rows = 0;
    std::vector<double> one;
    while (rows < kMaxRows && lines.next(line)) {
      if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
      one.clear();
      bool bad = false;
      if (line_numbers(line, one, 1, bad) != 1) break;
      ++rows;
    }
    nwf = rows;
  }
  if (s == 3) {
    nc = 2;
    return true;
  }
  if (s < 0 || s > 2) return true;
  std::vector<double> v;
  v.reserve(kBuffer);
  TextLines lines(*text);
  std::string_view line;
  (void)lines.next(line);
  long last_line = 1;
  std::string short_why;
  while (static_cast<int>(v.size()) < kBuffer) {
    if (!lines.next(line)) {
      short_why = ": the file ends after " + std::to_string(v.size()) + " of the 800 numbers sized on (line " +
                  std::to_string(last_line) + ")";
      break;
    }
    last_line = lines.line();
    bool bad = false;
    (void)line_numbers(line, v, kBuffer - static_cast<int>(v.size()), bad);
    if (bad) {
      short_why = ", line " + std::to_string(last_line) + ": a value is not a number";
      break;
    }
  }
  if (!short_why.empty() && s != 2) return refuse(short_why);
  const int n = static_cast<int>(v.size());
  const int keypos = s == 2 ? 11 : 9;
  if (n < keypos) return refuse(short_why.empty() ? ": too few numbers to size the table" : short_why);
  const double key = v[static_cast<std::size_t>(keypos - 1)] + (s == 0 ? 1.0 : 0.0);
  for (int k = keypos + 1; k <= n; ++k) {
    if (v[static_cast<std::size_t>(k - 1)] != key) continue;
    if (s == 0) {
      ndim = k - 26;
    } else if (s == 1) {
      ndim = k - 18;
      nc = 10;
    } else {
      ndim = k - 22;
      nc = 12;
    }
    if (ndim < 1) return refuse(", line " + std::to_string(last_line) + ": row 2 starts too early to size the table");
    return true;
  }
  return refuse(", line " + std::to_string(last_line) + ": the start of row 2 is not found in the first " +
                std::to_string(n) + " numbers");
}

void thermocple(int& tc) {
  for (;;) {
    rt::outln();
    rt::out(">> Thermocouple input (1,2,3,4) ?:");
    int v = 0;
    const int st = rt::ask(v);
    if (st != 0) rt::stop_on_answer(st);
    if (v >= 1 && v <= 4) {
      tc = v;
      return;
    }
    rt::outln(">> Thermocouple input not available");
  }
}

bool readinput(FileTable& fil, rt::Array2<double>& f, rt::Array2<double>& at, rt::Array1<double>& ve,
               rt::Array2<double>& di, int nwf, int ndim, rt::Array1<double>& t, rt::Array1<double>& ti, int tc,
               double ei, int mat, Four& tg, Four& tig, Four& ph, rt::Array1<double>& hve) {
  if (!tc_ok(tc)) return false;
  const std::string name = trimmed(fil(3));
  Lattice probe;
  if (!steel(mat) && !lattice(mat, 293.0, probe)) {
    rt::outln("?? Material " + std::to_string(mat) + " has no expansion model");
    return false;
  }
  rt::outln();
  rt::outln(">> Loading of " + name);
  TableRows rows;
  if (!read_table(fil, nwf, ndim, 16, rows)) return false;
  const int w = 16 + ndim;
  fill_arrays(rows, Columns{1, 8, 13, 15}, nwf, ndim, tc, f, at, ve, di, t, ti, hve);
  // No fraction series belongs to a result table: the report mode 0 leaves
  // tg and tig as the caller set them, and tig decides the phase of a row.
  rt::Array1<double> ftrans1;
  const Four clem;
  initzupel(tg, tig, ph, nwf, ti, t, ftrans1, 0, clem);

  std::string thick_file = " " + std::string(" TI(I), T(I), (THICK(I)-EI)*1D6, CLE, ") +
                           "EPS(I), FCLE(I), VM(I), LP, DENS, N\n";
  std::string model_file = " " + std::string("Time(s), Temperature(C), Relative_change,") + " V0L\n";
  double vm1 = 0.0;
  double v10 = 0.0;
  bool v10_set = false;
  for (int i = 1; i <= nwf; ++i) {
    const double tk = t(i);
    double thick = ei;
    if (!steel(mat)) {
      Lattice l;
      (void)lattice(mat, tk, l);
      if (i == 1) vm1 = l.vm;
      thick = (1.0 + (l.vm - vm1) / (3.0 * vm1)) * ei;
    } else {
      const bool austenite = tig(1) <= ti(i) && ti(i) <= tig(2);
      const int phase = austenite ? 2 : 1;
      Lattice l;
      (void)lattice(phase, tk, l);
      if (i == 1) vm1 = l.vm;
      const double eps = (l.vm - vm1) / (3.0 * vm1);
      const double fcle = austenite ? matprop::fcleg(tk) : matprop::fclea(tk);
      matprop::Avg3 lame, mulame, ca;
      double dens = 0.0;
      texture::dirmatprop(phase, tk, lame, mulame, ca, dens);
      double vel3[4] = {0, 0, 0, 0};
      for (int k = 1; k <= 3; ++k) {
        double v0s = 0, k0l = 0, k0s = 0;
        rt::Fixed1<double, 4> prop;
        matprop::propa(k, lame, mulame, dens, 15000000.0, vel3[k], v0s, k0l, k0s, prop);
      }
      double vel = 0.0;
      if (austenite) {
        if (!v10_set) {
          v1000(nwf, t, ve, v10);
          v10_set = true;
        }
        matprop::Avg3 lame2, mulame2, ca2;
        double dens2 = 0.0;
        matprop::eldtaust(tk, lame2, mulame2, ca2, dens2, v10, vel);
      }
      thick = (eps + 1.0) * ei;
      put_record(thick_file, {ti(i), tk, (thick - ei) * 1000000.0, l.cle, eps, fcle, l.vm, l.lp, l.dens, l.n});
      put_record(model_file,
                 {ti(i), tk, eps, vel3[2] / 1000.0, vel3[3] / 1000.0, vel3[1] / 1000.0, v10, vel});
    }
    hve(i) = 2.0 * thick / (0.000001 * rows.at(i, 11, w));
  }
  write_whole(name + "_Exp_thick.dat", thick_file);
  write_whole(name + "_Model.dat", model_file);

  const std::string in_name = trimmed(fil(4));
  rt::outln();
  rt::outln(">> Creation of input file " + in_name);
  std::string in = rt::list(std::string("Temperature1 Temperature2 Temperature3 ") +
                            "Temperature4 Stroke_Pos Force Dilatometer Time " +
                            "Waveform# AutoDelay(us) Delay(us) Amplitude  " + "Velocity(mm/us) HVE(mm/us) f0 Deltaf Att") +
                   "\n";
  std::vector<rt::Item> items;
  for (int i = 1; i <= nwf; ++i) {
    items.clear();
    for (int c = 1; c <= 7; ++c) items.emplace_back(rows.at(i, c, w));
    items.emplace_back(ti(i));
    items.emplace_back(truncated(rows.at(i, 9, w)));
    for (int c = 10; c <= 12; ++c) items.emplace_back(rows.at(i, c, w));
    items.emplace_back(ve(i) / 1000.0);
    items.emplace_back(hve(i) / 1000.0);
    items.emplace_back(rows.at(i, 15, w));
    items.emplace_back(rows.at(i, 16, w));
    for (int j = 1; j <= ndim; ++j) items.emplace_back(at(i, j));
    put_record(in, items);
  }
  write_whole(in_name, in);
  return true;
}

bool readinput1(FileTable& fil, rt::Array2<double>& f, rt::Array2<double>& at, rt::Array1<double>& ve,
                rt::Array2<double>& di, int nwf, int ndim, rt::Array1<double>& t, rt::Array1<double>& ti, int tc,
                double ei, int mat, Four& tg, Four& tig, Four& ph, rt::Array1<double>& hve) {
  if (!tc_ok(tc)) return false;
  const std::string name = trimmed(fil(3));
  Lattice probe;
  if (!lattice(steel(mat) ? 1 : mat, 293.0, probe)) {
    rt::outln("?? Material " + std::to_string(mat) + " has no expansion model");
    return false;
  }
  rt::outln();
  rt::outln(">> Loading of " + name);
  TableRows rows;
  if (!read_table(fil, nwf, ndim, 15, rows)) return false;
  const int w = 15 + ndim;
  fill_arrays(rows, Columns{2, 9, 12, 14}, nwf, ndim, tc, f, at, ve, di, t, ti, hve);
  rt::Array1<double> ftrans1;
  const Four clem;
  initzupel(tg, tig, ph, nwf, ti, t, ftrans1, 0, clem);

  std::string thick_file = " " + std::string("Time(s), Temperature(C), Instant_thicknes,") + " Relative_change\n";
  for (int i = 1; i <= nwf; ++i) {
    const double tk = t(i);
    Lattice l;
    if (steel(mat)) {
      const int phase = tig(1) <= ti(i) && ti(i) <= tig(2) ? 2 : 1;
      (void)lattice(phase, tk, l);
      const double thick = ei / (1.0 - l.cle * tk);
      put_record(thick_file, {ti(i), tk, thick, (thick - ei) / ei, l.cle});
    } else {
      (void)lattice(mat, tk, l);
    }
    hve(i) = 2.0 * ei / ((1.0 - l.cle * tk) * rows.at(i, 10, w) * 0.000001);
  }
  write_whole("./Zupel/analysis/Zupel_init/Expected_thickness.txt", thick_file);

  const std::string in_name = trimmed(fil(4));
  rt::outln();
  rt::outln(">> Creation of input file " + in_name);
  std::string in = rt::list(std::string("Waveform# Temperature1 Temperature2 Temperature3 ") +
                            "Temperature4 Stroke_Pos Force Dilatometer Time " +
                            "Delay(us) Amplitude Velocity(mm/us) HVE(mm/us) " + "f0 Deltaf Att") +
                   "\n";
  std::vector<rt::Item> items;
  for (int i = 1; i <= nwf; ++i) {
    items.clear();
    items.emplace_back(truncated(rows.at(i, 1, w)));
    for (int c = 2; c <= 8; ++c) items.emplace_back(rows.at(i, c, w));
    items.emplace_back(ti(i));
    items.emplace_back(rows.at(i, 10, w));
    items.emplace_back(rows.at(i, 11, w));
    items.emplace_back(ve(i) / 1000.0);
    items.emplace_back(hve(i) / 1000.0);
    items.emplace_back(rows.at(i, 14, w));
    items.emplace_back(rows.at(i, 15, w));
    for (int j = 1; j <= ndim; ++j) items.emplace_back(at(i, j));
    put_record(in, items);
  }
  write_whole(in_name, in);
  return true;
}

bool loadzupelfile(FileTable& fil, rt::Array2<double>& f, rt::Array2<double>& att, rt::Array1<double>& ve,
                   rt::Array2<double>& di, int& nwf, int& ndim, rt::Array1<double>& t, rt::Array1<double>& ti,
                   int& tc, rt::Array1<int>& bw, rt::Array1<double>& bandw, Four& tg, Four& tig, Four& ph,
                   int& geo, int mat, double& ei, rt::Array1<double>& hve) {
  // The table must exist: the chooser checks it (pp = 0).
  if (!zupelfile1(fil, 0)) return false;
  int pp = 0;
  if (!subfilname(fil, 0, pp)) return false;
  thermocple(tc);
  rt::outln();
  rt::outln(">> Default material is steel ");
  rt::outln();
  rt::out(">> Sheet thickness at room temperature in mm  = ");
  rt::ask_or_stop(ei);
  ei *= 0.001;
  int nc = 0;
  if (!zupelfilsiz(fil(3), nwf, ndim, nc, 0)) return false;
  tg(1) = 1073.0;
  tg(2) = 70273.0;
  geo = 0;
  ph(1) = 1000000.0;
  ph(2) = 100000000.0;
  if (!readinput(fil, f, att, ve, di, nwf, ndim, t, ti, tc, ei, mat, tg, tig, ph, hve)) return false;
  bandwidth(fil, t, ti, att, f, nwf, ndim, ph, bw, bandw);
  return true;
}

void bandwidth(const FileTable& /*fil*/, const rt::Array1<double>& /*t*/, const rt::Array1<double>& /*ti*/,
               const rt::Array2<double>& att, const rt::Array2<double>& f, int nwf, int ndim, const Four& /*ph*/,
               rt::Array1<int>& bw, rt::Array1<double>& bandw) {
  bw.release();
  bandw.release();
  bw.allocate(nwf);
  bandw.allocate(nwf);
  for (int i = 1; i <= nwf; ++i) {
    int k = 0;
    double top = 0.0;  // the scratch list starts as zeros
    for (int j = 1; j <= ndim; ++j) {
      const double fr = f(i, j);
      if (att(i, j) != 0.0 && fr >= 4000000.0 && fr <= 60000000.0) {
        ++k;
        top = std::max(top, fr);
      }
    }
    bw(i) = k;
    bandw(i) = ndim >= 1 ? top - f(i, 1) : 0.0;
  }
}

void initzupel(Four& tg, Four& tig, const Four& /*ph*/, int nwf, const rt::Array1<double>& ti,
               const rt::Array1<double>& t, const rt::Array1<double>& ftrans1, int qw, const Four& clem) {
  if (qw < 1 || qw > 4) return;
  timetemp(nwf, tg, tig, ti, t, ftrans1, qw);
  if (qw == 4) return;
  const std::string esc = "\x1b";
  const std::string reset = esc + "[0m";
  const std::string rule(53, '-');
  std::string s = "\n" + rule + "\n\n";
  const std::string domains = ">> Phase stability domains :\n";
  const std::string expansion = ">> Coefficient of Linear Expansion (*1e-6) :\n";
  if (qw == 1) {
    s += esc + "[1;33m" + domains + " Austenite formation: \n";
    s += phase_event_line(tg, tig, 1) + phase_event_line(tg, tig, 2) + "\n";
    s += " Austenite decomposition \n";
    s += phase_event_line(tg, tig, 3) + phase_event_line(tg, tig, 4) + "\n";
    s += expansion;
    s += expansion_line(" Low temperature phase on heating = ", clem(1));
    s += expansion_line(" Low temperature phase on Cooling = ", clem(3)) + "\n";
    s += expansion_line(" High temperature phase on heating = ", clem(2));
    s += expansion_line(" High temperature phase on Cooling = ", clem(4), reset) + "\n\n";
  } else if (qw == 2) {
    s += domains + " Austenite formation: \n";
    s += phase_event_line(tg, tig, 1) + phase_event_line(tg, tig, 2) + "\n\n";
    s += expansion + expansion_line(" Low temperature phase on heating = ", clem(1)) + "\n";
    s += expansion_line(" High temperature phase on heating = ", clem(2)) + "\n\n";
  } else {
    s += domains + " Austenite formation: \n Austenite decomposition \n";
    s += phase_event_line(tg, tig, 3) + phase_event_line(tg, tig, 4) + "\n";
    s += expansion + expansion_line(" Low temperature phase on Cooling = ", clem(3)) + "\n";
    s += expansion_line(" High temperature phase on Cooling = ", clem(4)) + "\n";
  }
  s += rule + "\n";
  rt::out(s);
}

void v1000(int nwf, const rt::Array1<double>& t, const rt::Array1<double>& ve, double& v10) {
  for (int i = 1; i <= nwf; ++i)
    if (t(i) > 1423.0) {
      v10 = ve(i);
      return;
    }
}

}  // namespace zupelbox
