// The frequency-domain step of the ultrasonic window's redraw: spectra in
// decibels, the three spectrum tables, the normalised attenuation tables of
// the scattering methods, and the three spectrum panels.
#include "ultrasonic/brenok_frequency_panels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "core/constants.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "numerics/mathbox_rounding.h"
#include "services/editbox_services.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/brenok_redraw_frame.h"

namespace brenok {

namespace sv = state_variables;
using namespace draw;

namespace {

using rt::kNaN;

double db(double v) { return 20.0 * std::log10(v); }

// Largest finite value (NaN when none).
double finite_max(const std::vector<double>& v) {
  double m = kNaN;
  for (double x : v)
    if (std::isfinite(x) && !(x <= m)) m = x;
  return m;
}

// Writes a list-directed table: the header line, then one line of `width`
// numbers per row of `values`. Write errors are not reported. When the same
// numbers were written by the previous call and the file on disk still reads
// exactly as then (a redraw that changed only the view), formatting is
// skipped; a file changed, replaced or removed by anything else is written
// again, so the table always holds the current waveform's numbers.
void write_table(std::string_view file, const std::string& header, const std::vector<double>& values,
                 std::size_t width) {
  struct Written {
    std::vector<double> values;
    std::string text;
  };
  static std::map<std::string, Written> written;  // by absolute path
  std::error_code ec;
  const std::string path = std::filesystem::absolute(std::filesystem::path(file), ec).string();
  auto it = written.find(path);
  if (it != written.end() && it->second.values.size() == values.size() &&
      (values.empty() ||
       std::memcmp(it->second.values.data(), values.data(), values.size() * sizeof(double)) == 0)) {
    const auto on_disk = rt::read_file(path);
    if (on_disk && *on_disk == it->second.text) return;
  }
  std::string out = rt::list(header) + "\n";
  for (std::size_t i = 0; i + width <= values.size(); i += width)
    out += (width == 3 ? rt::list(values[i], values[i + 1], values[i + 2])
                       : rt::list(values[i], values[i + 1])) +
           "\n";
  if (rt::write_file(path, out)) written[path] = Written{values, std::move(out)};
  else written.erase(path);
}

// Every quantity of the current waveform that the panels draw.
struct Spectra {
  int wf = 0;
  double lcut = kNaN, hcut = kNaN, fmax = kNaN;
  int nk = 0;                               // n3/2 + 1 measured points (bounded by the arrays)
  std::vector<double> fj;                   // 100 band frequencies
  std::vector<double> law_ref, law_cur;     // decay laws, dB
  std::vector<double> sx, sref, scur;       // fitted spectra, dB
  std::vector<double> bx, bref, bcur;       // in-band measured points, dB
  std::vector<double> fa, ref, cur, noise;  // every measured point, dB
};

Spectra prepare() {
  Spectra s;
  const int wf = s.wf = sv::wf;
  s.lcut = at(sv::lcut_2, wf);
  s.hcut = at(sv::hcut_2, wf);
  s.fmax = at(sv::fmax_t2, wf);
  title1 = "REFERENCE";
  title2 = "CURRENT";
  title3 = "RMS(Noise)";
  for (int j = 1; j <= 100; ++j) {
    const double f = s.lcut + j * (s.hcut - s.lcut) / 100.0;
    s.fj.push_back(f);
    s.law_ref.push_back(db(at(sv::a_w, wf, 1) * std::exp(-f / at(sv::a_w, wf, 2))));
    s.law_cur.push_back(db(at(sv::a_x, wf, 1) * std::exp(-f / at(sv::a_x, wf, 2))));
    s.sx.push_back(at(sv::sout1, j, 1));
    s.sref.push_back(db(at(sv::sout1, j, 2)));
    s.scur.push_back(db(at(sv::sout2, j, 2)));
  }
  s.nk = static_cast<int>(
      std::min<long>(sv::n3 / 2 + 1, std::min({upper(sv::fa, 1), upper(sv::out1, 1), upper(sv::out2, 1)})));
  const double nl = db(at(sv::mean_noise_f, wf) * sv::d_th_sn);
  for (int k = 1; k <= s.nk; ++k) {
    const double f = sv::fa(k), r = db(sv::out1(k)), c = db(sv::out2(k) * sv::gfunc);
    s.fa.push_back(f);
    s.ref.push_back(r);
    s.cur.push_back(c);
    s.noise.push_back(nl);
    if (s.lcut <= f && f <= s.hcut) {
      s.bx.push_back(f);
      s.bref.push_back(r);
      s.bcur.push_back(c);
    }
  }
  return s;
}

int panel_target(int blow) { return blow == 1 ? imug_temp : sv::icwa; }

void band_lines(const Spectra& s, double y0, double y1) {
  palette(3);
  vline(s.lcut, y0, y1);
  vline(s.hcut, y0, y1);
  palette(2);
  vline(s.fmax, y0, y1);
}

void end_panel() {
  kit::thkcrv(1);
  kit::solid();
  kit::disfin();
}

void echo_amplitude(const Spectra& s) {
  const double xa = sv::d_zospecl, xe = sv::d_zospec;
  double ya = -50.0;
  double ye = std::max(finite_max(s.sref), finite_max(s.scur)) + 5.0;
  if (!std::isfinite(ye)) ye = 0.0;
  frame_open(panel_target(sv::i_blo5), false, false, 400);
  kit::name("Frequency, MHz", "X");
  kit::name("Amplitude, dB ", "Y");
  kit::labdig(2, "XY");
  kit::labdis(40, "X");
  kit::namdis(55, "XY");
  const double dx = std::abs(xe - xa);
  if (dx > 10) {
    kit::labdig(-1, "X");
  } else if (dx > 1) {
    kit::labdig(1, "X");
  } else if (dx < 1) {
    kit::labels("FEXP", "X");
    kit::labdig(1, "X");
  }
  kit::labdig(std::abs(ye - ya) > 10 ? -1 : 1, "Y");
  txw1 = xa;
  txw2 = xe;
  tyw1 = ya;
  tyw2 = ye;
  const double lo = ya, hi = ye;
  mathbox::rounding(ya, hi);
  mathbox::rounding(ye, lo);
  if (ya == ye) ya = 1e-6, ye = 0.01;
  axes_and_grid(xa, xe, (xe - xa) / 4.0, ya, ye, (ye - ya) / 4.0);

  palette(2);
  kit::messag(title1, 1950, 150);
  markers(s.fa, s.ref, 35, 21);
  palette(4);
  markers(s.fa, s.cur, 35, 16);
  palette(2);
  markers(s.bx, s.bref, 50, 21);
  palette(4);
  kit::messag(title2, 1950, 300);
  palette(5);
  kit::messag(title3, 1950, 450);
  palette(4);
  markers(s.bx, s.bcur, 50, 16);
  palette(5);
  line(s.fa, s.noise);
  palette(2);
  line(s.sx, s.sref);
  palette(4);
  line(s.sx, s.scur);
  kit::dashl();
  if (sv::i_fit9 == 1) {
    palette(8);
    line(s.fj, s.law_ref);
    line(s.fj, s.law_cur);
  }
  kit::thkcrv(5);
  band_lines(s, ya, 0.5 * (ya + ye));
  end_panel();
}

void amplitude_table(const Spectra& s) {
  std::vector<double> v;
  for (int k = 1; k <= s.nk; ++k)
    if (sv::fa(k) > s.lcut) v.insert(v.end(), {sv::fa(k), sv::out1(k), sv::out2(k) * sv::gfunc});
  write_table(amplitude_spectrum_table, "Freq(MHz) AmpRef AmpCur ", v, 3);
}

void waveform_spectrum(const Spectra& s) {
  const int wf = s.wf;
  const long nf = std::min<long>(sv::sc / 2 + 1, std::min(upper(sv::f, 1), upper(sv::fftwav2, 2)));
  std::vector<double> fx, fy;
  if (wf >= 1 && wf <= upper(sv::fftwav2, 1))
    for (long k = 1; k <= nf; ++k) {
      fx.push_back(sv::f(k));
      fy.push_back(sv::fftwav2(wf, k));
    }
  std::vector<double> ex, ey;
  for (int j = 1; j <= 100; ++j) {
    ex.push_back(0.5 * j);
    ey.push_back(std::exp(at(sv::de1, wf) + at(sv::de2, wf) * 0.5 * j));
  }
  const double xa = sv::d_zospecl, xe = sv::d_zospec, ya = 0.0;
  double ye = finite_max(fy);
  if (!std::isfinite(ye)) ye = 0.0;
  txw1 = xa, txw2 = xe, tyw1 = ya, tyw2 = ye;

  frame_open(panel_target(sv::i_blo3), false, false, 400);
  kit::name("Frequency, MHz", "X");
  kit::name("Amplitude, dB", "Y");
  kit::labdig(2, "XY");
  kit::ticks(4, "XY");
  kit::labdis(40, "X");
  kit::namdis(55, "XY");
  span_digits(std::abs(xe - xa), 1, 0.01, "X");
  span_digits(std::abs(ye - ya), 2, 0.01, "Y");
  axes_and_grid(xa, xe, (xe - xa) / 4.0, ya, ye, (ye - ya) / 4.0);

  palette(1);
  kit::xaxgit();
  line(fx, fy);
  palette(4);
  vline(sv::f_low_pitch, ya, ye);
  vline(sv::f_high_pitch, ya, ye);
  kit::dashl();
  palette(5);
  line(ex, ey);
  kit::thkcrv(10);
  band_lines(s, 0.0, 0.5 * ye);
  end_panel();
}

// Log-normal fit p(1) / (sqrt(2 pi) p(2) f) exp(-(ln(f/p(3)))^2 / (2 p(2)^2)).
double log_normal(const rt::Fixed1<double, 3>& p, double f) {
  const double l = std::log(f / p(3));
  return p(1) / (std::sqrt(2.0 * M_PI) * p(2) * f) * std::exp(-(l * l) / (2.0 * p(2) * p(2)));
}

void measured_attenuation(const Spectra& s, int idd) {
  (void)idd;
  const int wf = s.wf;
  if (std::abs(sv::y(1)) < 1e-8) sv::y(1) = sv::y(2) = 0.0;
  const double th = at(sv::thick, wf);
  const double d = sv::imet == 2 ? 2.0 * sv::echo * th : 2.0 * th;
  std::vector<double> law, model;
  for (double f : s.fj) {
    law.push_back(sv::y(1) + sv::y(2) * f * f * f);
    model.push_back(-db(log_normal(sv::x, f) / log_normal(sv::w, f)) / (d * 1000.0));
  }
  std::vector<double> fit;
  for (std::size_t j = 0; j < law.size(); ++j) fit.insert(fit.end(), {s.fj[j], law[j]});
  write_table(attenuation_fit_table, "Freq(MHz) Att_fit(dB/mm) ", fit, 2);

  const long nk = std::min<long>(s.nk, upper(sv::att, 1));
  std::vector<double> exp;
  std::vector<double> ax, ay, bx, by;
  for (long k = 1; k <= nk; ++k) {
    const double f = sv::fa(k), a = sv::att(k);
    if (f >= s.lcut) exp.insert(exp.end(), {f, a});
    ax.push_back(f);
    ay.push_back(a);
    if (s.lcut <= f && f <= s.hcut) {
      bx.push_back(f);
      by.push_back(a);
    }
  }
  write_table(attenuation_exp_table, "Freq(MHz) Att_exp(dB/mm) ", exp, 2);
  indm2 = static_cast<int>(bx.size());
  if (sv::i_choose_graph != 6) return;

  const double xa = sv::d_zospecl, xe = sv::d_zospec, ya = sv::d_zospecy, ye = sv::d_zospeca;
  // Recorded ordinate: the measured attenuation up to the upper frequency of the view.
  double lo = kNaN, hi = kNaN;
  for (std::size_t k = 0; k < ax.size(); ++k)
    if (ax[k] <= xe && std::isfinite(ay[k])) {
      if (!(ay[k] >= lo)) lo = ay[k];
      if (!(ay[k] <= hi)) hi = ay[k];
    }
  txw1 = xa, txw2 = xe;
  tyw1 = lo - 0.1 * std::abs(lo);
  tyw2 = hi + 0.1 * std::abs(hi);

  frame_open(panel_target(sv::i_blo6), false, false, 400);
  kit::name("Frequency, MHz", "X");
  kit::name("Attenuation, dB/mm", "Y");
  kit::labdig(2, "X");
  kit::labdig(1, "Y");
  kit::ticks(4, "XY");
  kit::labdis(40, "X");
  kit::namdis(35, "XY");
  span_digits(std::abs(xe - xa), 1, 0.01, "X");
  span_digits(std::abs(ye - ya), 1, 0.1, "Y");
  axes_and_grid(xa, xe, (xe - xa) / 4.0, ya, ye, (ye - ya) / 4.0);

  palette(3);
  markers(ax, ay, 30, -21);
  markers(bx, by, 50, -21);
  kit::dashl();
  line(bx, by);
  kit::solid();
  palette(1);
  line(s.fj, model);
  palette(4);
  line(s.fj, law);
  kit::dashl();
  kit::thkcrv(10);
  band_lines(s, ya, 0.5 * (ya + ye));
  end_panel();
}

// Logs one warning naming a table that was missing or short.
void short_table(const std::string& file, const PairTable& t, int expected, int idd) {
  std::string msg =
      "?? Table " + file + " is missing or incomplete: " + std::to_string(t.x.size()) + " lines read";
  if (expected > 0) msg += " of " + std::to_string(expected);
  if (!t.problem.empty()) msg += " (" + t.problem + ")";
  log_message(msg, idd);
}

void normalised_attenuation(const Spectra& s, int idd) {
  const int wf = s.wf;
  c_expat11 = rt::scratch("tmp/attenuation_Norm_exp.txt");
  if (sv::gsmet == 9) c_expat9 = rt::scratch("tmp/attenuation_stankeKino.txt");
  else c_expat12 = "./lib/calib/fem_attenuation_FCC_iron_1000C_fit.txt";
  n_temp = 0;
  if (std::filesystem::exists(c_expat11)) editbox::lenf(c_expat11, n_temp);
  title = fmtl("('dF ', F5.2, ' MHz  '  )", at(sv::fa, 4) - at(sv::fa, 3));
  title1 = fmtl("('Min ',F4.1,' MHz  Max ', F4.1,' MHz' )", sv::fcut, at(sv::fmax_t2, wf));

  const std::string model_file = sv::gsmet == 9 ? c_expat9 : c_expat12;
  const int model_rows = sv::gsmet == 9 ? 1000 : 3984;
  const PairTable model = read_pair_table(model_file, sv::gsmet == 9 ? 1 : 0, model_rows);
  if (!model.complete) short_table(model_file, model, model_rows, idd);
  PairTable meas = read_pair_table(c_expat11, 0, n_temp);
  if (!meas.complete || n_temp == 0) short_table(c_expat11, meas, n_temp, idd);
  if (sv::i_choose_graph != 6) return;

  auto logs = [](const std::vector<double>& v) {
    std::vector<double> r;
    r.reserve(v.size());
    for (double a : v) r.push_back(std::log10(a));
    return r;
  };
  frame_open(panel_target(sv::i_blo6), false, false, 400);
  kit::name("Norm.Frequency, X0", "X");
  kit::name("Norm. Attenuation,{a}d", "Y");
  kit::labdig(2, "X");
  kit::labdig(1, "Y");
  kit::ticks(4, "XY");
  kit::labdis(40, "X");
  kit::namdis(35, "XY");
  txw1 = -1, txw2 = 1.5, tyw1 = -5, tyw2 = 0;
  axes_and_grid(-1.0, 1.5, 0.625, -5.0, 0.0, 1.25);
  if (sv::gsmet == 10) {
    palette(1);
    kit::messag(title, 650, 150);
    kit::messag(title1, 650, 300);
  }
  palette(2);
  line(logs(model.x), logs(model.y));
  palette(3);
  markers(logs(meas.x), logs(meas.y), 50);
  end_panel();
}

}  // namespace

void spectrum_panels(int idd) {
  const Spectra s = prepare();
  if (sv::i_choose_graph == 4) echo_amplitude(s);
  amplitude_table(s);
  if (sv::i_choose_graph == 5) waveform_spectrum(s);
  if (sv::gsmet == 9 || sv::gsmet == 10) normalised_attenuation(s, idd);
  else measured_attenuation(s, idd);
}

}  // namespace brenok
