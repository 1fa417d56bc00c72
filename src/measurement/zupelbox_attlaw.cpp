/*
 * Fits an attenuation law to each waveform's spectrum with gnuplot and turns the fitted
 * coefficients into a grain size. The in-band points go to a spectrum file, a gnuplot run fits
 * them, and the coefficients are read back from its log or print file; only the AISI law is
 * computed directly from one point. The interactive routines reuse one spectrum file and one fit
 * log for all waveforms, so these must be handled one after another, with the old log removed
 * before each fit. The batch routine instead puts many waveforms in one file and resumes after a
 * fit that stops the run. The results end up in the caller's arrays, in text tables and in
 * figures.
 */
#include "measurement/zupelbox_attlaw.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/constants.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/text.h"
#include "measurement/zupelbox_files.h"
#include "measurement/zupelbox_single.h"
#include "measurement/zupelbox_text.h"
#include "plots/gnuplot_attenuation_fitn.h"
#include "plots/gnuplot_attenuation_fits.h"
#include "plots/gnuplot_fit_anim.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_linear_fits.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_velocity_figs.h"
#include "services/editbox_pickers.h"

namespace zupelbox {

namespace fs = std::filesystem;

namespace {

using rt::kNaN;
// The escape that opens a colour, as one character of the formats.
constexpr char kEscChar = '\x1b';
// A line that holds one blank: gnuplot's data blocks are parted by two.
constexpr const char* kBlockEnd = " \n \n";

// An array that already starts at 1 and holds n elements or more is left alone with its contents,
// even if it is longer. Otherwise it is replaced and its old values are lost. At least one element
// is allocated, so n = 0 still gives a usable array.
void fit_to(rt::Array1<double>& v, int n) {
  if (!v.allocated() || v.lbound(1) != 1 || v.ubound(1) < n) {
    v.release();
    v.allocate(std::max(n, 1));
  }
}

// The files of one measurement's attenuation analysis.
struct SpectrumFiles {
  // The spectrum and the fit log are rewritten for each waveform, while datafit gathers all of
  // them and is written once at the end.
  std::string folder, spectrum, fitlog, datafit;
  std::string in_folder(std::string_view prefix, const FileTable& fil) const {
    return folder + "/" + std::string(prefix) + trimmed(fil(2));
  }
};

SpectrumFiles spectrum_files(const FileTable& fil) {
  SpectrumFiles sf;
  sf.folder = "./Zupel/analysis/3D_spectrum/" + trimmed(fil(16));
  sf.spectrum = sf.in_folder("spectre_", fil);
  sf.fitlog = sf.in_folder("fit_", fil);
  sf.datafit = sf.in_folder("datafit_", fil);
  return sf;
}

bool folder_there(const std::string& folder) {
  if (fs::is_directory(folder)) return true;
  rt::outln("?? The folder " + folder + " does not exist: nothing written.");
  return false;
}

// A point is in the band when its attenuation is not 0 and 1 < f(MHz) < lp.
bool in_band(double att, double f, double lp) {
  // Both limits are exclusive. A NaN attenuation passes, because NaN != 0 is true, while a NaN
  // frequency fails both comparisons.
  const double mhz = f * kMicro;
  return att != 0.0 && 1.0 < mhz && mhz < lp;
}

// The fitted parameters named, with their errors, from a fit log; false when
// the log is missing, unfinished or lacks one of them.
bool read_parameters(const std::string& log, std::initializer_list<const char*> names, double* value,
                     double* error) {
  const gnuplot::FitLog fl = gnuplot::read_fitlog(log);
  // A log can hold several fits; the parameters are taken from the last one.
  if (fl.status != 0 || fl.fits.empty()) return false;
  int k = 0;
  for (const char* name : names) {
    const gnuplot::FitParameter* p = fl.fits.back().find(name);
    // The values found before the missing name are already stored, so after false the caller has
    // to reset both arrays.
    if (p == nullptr) return false;
    value[k] = p->value;
    error[k] = p->error;
    ++k;
  }
  return true;
}

// The label and the ending are pasted into the format itself. The ending therefore brings its own
// quotes and one A descriptor, which takes the second last escape argument; the last one resets
// the colour. Changing the number of A descriptors means changing the argument list with it.
std::string verdict_line(std::string_view label, std::string_view ending, double wf, double ti, double tc, double a,
                         double ra, double b1000, double rb, double gs) {
  const std::string f = std::string(
                            "(A,'[1;37m',' WF ',A,'[1;33m',F5.0,A,'[1;37m',' t(s) ',A,'[1;33m',F8.2,A,'[1;37m',"
                            "' Temp(C)',A,'[1;33m',F8.2,A,'[1;37m',' a: ',A,'[1;33m',F6.3,' (',F5.1,'%) ',A,"
                            "'[1;37m',' b: ',A,'[1;33m',F6.3,' (',F5.1,'%) ',A,'[1;37m','") +
                        std::string(label) + "',A,'[1;33m',F6.2," + std::string(ending) + ",A,'[0m')";
  const char e = kEscChar;
  return rt::fmt(f, e, e, wf, e, e, ti, e, e, tc, e, e, a, ra, e, e, b1000, rb, e, e, gs, e, e);
}

// Empirical grain size (um) of the law a + b f^n with the constant kp and the
// velocity ve (m/s).
double empirical_grain_size(double b, double ve, double kp, double n) {
  return std::pow(kp, n - 1.0) * std::pow(std::pow(ve / 6.283, n) * b / 1000.0, 1.0 / (n - 1.0));
}

}  // namespace

double halvorn_grain_size(double b, double tc) {
  double root = std::sqrt(1000.0 * b);
  // For b = 1e-5 the root is 0.1, which gives about 3.07 um at 900 C. At 1000 C it drops to 0.1 -
  // 0.05 = 0.05, about 1.12 um. If the correction exceeds the root, the base turns negative and
  // pow returns NaN.
  if (tc > 900.0) root -= 0.0005 * (tc - 900.0);
  return std::pow(root / 0.0461, 1.0 / 0.6913);
}

// Works in two passes over the waveforms: the first fits and prints, the second grades again,
// counts and builds the table from the arrays the first one filled. All arrays must therefore be
// complete before the second pass starts.
void regattspec(const FileTable& fil, const rt::Array1<double>& ti, const rt::Array1<double>& t,
                const rt::Array1<double>& wf, const rt::Array2<double>& f, const rt::Array2<double>& att,
                const rt::Array1<double>& ve, int nwf, int ndim, rt::Array1<double>& a, rt::Array1<double>& b,
                rt::Array1<double>& ad, rt::Array1<double>& bd, int& rej, double& cri, rt::Array1<double>& gs) {
  // 1. The law and its constants.
  int s = 0;
  for (;;) {
    rt::outf(
        "(/,'****************************************** ',//,'>> Functional Dependence of Attenuation ',/,"
        "' 1 - Austenite1 - AISI',/,' 2 - Austenite2 - HALVORN',/,' 3 - Empirical ',/,' 4 - A + B*F^n ',/,"
        "' Selection : ',$)");
    const int st = rt::ask(s);
    // A negative status ends the dialogue; any other failed or out-of-range answer shows the menu
    // again.
    if (st < 0) {
      rt::outln();
      return;
    }
    if (st == 0 && s >= 1 && s <= 4) break;
  }
  // Law 2 is not asked for n, yet the curve in the fit data uses it, so the cubic exponent must
  // already be set here.
  double lp = 60.0, kp = 1.0, n = 3.0;
  if (s != 1) {
    for (;;) {
      int st = 0;
      if (s == 3) {
        rt::outf(
            "(/,'---------------------------------------------',/,'>> Rejection Criteria for waveform : CRI ',//,"
            "'>> Low Pass Filter (MHz): ',//'>> Proportionality constant ',/,' (Dmicro/Dempirical(K=1))^(1/(n-1)):',"
            "//'>> Exponent (n): ',//'   CRI   LP   KP   N',/,'    0.1  15   1   3 ',/,'------------------',/,"
            "'   CRI    LP   KP    N',/)");
        st = rt::ask(cri, lp, kp, n);
      } else {
        rt::outf(
            "(/,'---------------------------------------------',/,'>> Rejection Criteria for waveform : CRI ',//,"
            "'>> Low Pass Filter (MHz): ',//'   CRI   LP',/,'    0.1  15 ',/,'------------------',/,"
            "'   CRI    LP',/)");
        st = rt::ask(cri, lp);
      }
      if (st < 0) return;
      if (st == 0) break;
    }
    if (s == 2) n = 3.0;
  }
  rt::out("\n\n");

  // 2. Files.
  const SpectrumFiles sf = spectrum_files(fil);
  if (!folder_there(sf.folder)) return;
  static const char* const kTables[4] = {"AISI_", "Halvorn_", "Empirical_", "ABN_"};
  // The menu loop leaves s between 1 and 4, so the index stays inside the four names.
  const std::string table = sf.in_folder(kTables[s - 1], fil);
  for (auto* v : {&a, &b, &ad, &bd, &gs}) fit_to(*v, nwf);
  // The exponent c and its error cd belong to law 4 and stay local; the caller receives the
  // exponent through gs.
  rt::Array1<double> gsd, c, cd;
  gsd.allocate(std::max(nwf, 1));
  c.allocate(std::max(nwf, 1));
  cd.allocate(std::max(nwf, 1));
  // Zero marks a waveform for which no usable point has been found yet; the search below tests for
  // it.
  if (s == 1) gs.fill(0.0);
  std::string datafit;
  std::vector<double> in_band_att;
  const std::vector<std::string> fit_names = {"", sf.spectrum, sf.fitlog};
  const std::vector<std::string> names = {sf.spectrum, sf.fitlog, table, "", "", ""};
  // These are 2/pi and pi/2, rounded to single precision before they are widened.
  const double f2pi = static_cast<double>(2.0f / 3.14159f), fpi2 = static_cast<double>(3.14159f / 2.0f);

  // 3 to 8. Waveform by waveform.
  for (int i = 1; i <= nwf; ++i) {
    // Without this, a gnuplot run that writes no log would leave the previous waveform's
    // coefficients to be read as this one's.
    remove_quietly(sf.fitlog);
    std::string spectrum = rt::list("Frequency Attenuation") + "\n";
    const double tc = t(i) - 273.0;
    if (s == 1) {
      lp = 60.0;
      a(i) = b(i) = ad(i) = bd(i) = gsd(i) = 0.0;
      // The AISI law needs no fit: the first in-band point above 5.8 MHz decides, and the search
      // stops there. An attenuation of 1 dB/mm gives 13.9 um.
      for (int j = 1; j <= ndim; ++j)
        if (in_band(att(i, j), f(i, j), lp) && f(i, j) * kMicro > 5.8) {
          gs(i) = 13.9 * std::pow(att(i, j), 1.64288);
          break;
        }
      // With no such point, the root of a negative number gives NaN, provided the first frequency
      // is positive.
      if (gs(i) == 0.0) gs(i) = std::sqrt(-f(i, 1));
      if (!rt::write_file_atomic(sf.spectrum, spectrum)) rt::outln("?? " + sf.spectrum + " cannot be written.");
      // A waveform without curve data still adds its separator, so the file holds one separator
      // per waveform.
      datafit += kBlockEnd;
      continue;
    }
    int k = 0;
    for (int j = 1; j <= ndim; ++j)
      if (in_band(att(i, j), f(i, j), lp)) {
        spectrum += rt::list(single(f(i, j) * kMicro), single(att(i, j))) + "\n";
        ++k;
      }
    if (!rt::write_file_atomic(sf.spectrum, spectrum)) rt::outln("?? " + sf.spectrum + " cannot be written.");

    // 4, 5. The law's coefficients.
    if (std::isnan(att(i, 2))) {
      // A NaN at the second point condemns the whole spectrum: no fit is run and every coefficient
      // is NaN. This row also needs at least two columns.
      a(i) = b(i) = ad(i) = bd(i) = c(i) = cd(i) = kNaN;
    } else if (k > 4) {
      // At least five in-band points are needed to get here. v[2] and e[2] stay NaN for the laws
      // with two parameters.
      double v[3] = {kNaN, kNaN, kNaN}, e[3] = {kNaN, kNaN, kNaN};
      bool ok = false;
      if (s == 4) {
        (void)gnuplot::gnuconfig57b(names);
        // The order of the names fixes the order of the values: a, then b, then the exponent's
        // parameter.
        ok = read_parameters(sf.fitlog, {"a1", "b1", "cc"}, v, e);
      } else {
        if (s == 2) (void)gnuplot::gnuconfig92f(fit_names);
        else (void)gnuplot::gnuconfig92n(fit_names, n);
        ok = read_parameters(sf.fitlog, {"a", "b"}, v, e);
      }
      if (!ok) {
        rt::outln("?? The fit log " + sf.fitlog + " of waveform " + std::to_string(i) +
                  " is missing or unfinished: its law is not a number.");
        // All six values are cleared, since the failed read may have filled the first ones.
        for (double* x : {v, e}) std::fill(x, x + 3, kNaN);
      }
      a(i) = v[0];
      ad(i) = e[0];
      b(i) = v[1];
      bd(i) = e[1];
      c(i) = v[2];
      cd(i) = e[2];
      if (s == 4) {
        // The fitted parameter is unbounded; the arctangent maps it to an exponent between about 2
        // and 4. A value of 0 gives 2 + 0.6366 * 1.5708, about 3.
        c(i) = 2.0 + f2pi * (std::atan(c(i)) + fpi2);
        cd(i) = 2.0 + f2pi * (std::atan(cd(i)) + fpi2);
      }
    } else if (i > 1) {
      // Too few points for a fit: the previous waveform's law is carried forward, errors included.
      // A NaN law is carried forward too. The exponent was already mapped for that waveform, so it
      // must not be mapped again.
      a(i) = a(i - 1);
      b(i) = b(i - 1);
      ad(i) = ad(i - 1);
      bd(i) = bd(i - 1);
      c(i) = c(i - 1);
      cd(i) = cd(i - 1);
    } else {
      // The first waveform has no earlier law to take.
      a(i) = b(i) = ad(i) = bd(i) = c(i) = cd(i) = kNaN;
    }

    // 6. Fit data: the measured spectrum and the law, both from its first
    // point's attenuation for laws 2 and 3.
    const float att1 = single(att(i, 1));
    for (int j = 1; j <= ndim; ++j) {
      if (!in_band(att(i, j), f(i, j), lp)) continue;
      const float fm = single(f(i, j) * kMicro);
      if (s == 4)
        datafit += rt::list(fm, single(att(i, j)), single(a(i) + b(i) * std::pow(fm, c(i)))) + "\n";
      else
        datafit += rt::list(fm, single(att(i, j)) - att1, single(a(i) + b(i) * std::pow(fm, n)) - att1) + "\n";
      // The unshifted attenuation is kept here, for the vertical range handed to the animations.
      in_band_att.push_back(att(i, j));
    }
    datafit += kBlockEnd;

    // 7. Grain size.
    if (s == 2) gs(i) = halvorn_grain_size(b(i), tc);
    else if (s == 3) gs(i) = empirical_grain_size(b(i), ve(i), kp, n);
    if (s == 4) {
      // Under law 4 the gs and gsd columns carry the exponent and its value from cd, not a grain
      // size.
      gs(i) = c(i);
      gsd(i) = cd(i);
    } else {
      // The relative error of b is taken over unchanged: gs = 50 um, b = 2e-4 and bd = 2e-5 give
      // gsd = 5 um.
      gsd(i) = gs(i) * std::abs(bd(i) / b(i));
    }

    // 8. The console line.
    const double ra = std::abs(ad(i) / a(i)), rb = std::abs(bd(i) / b(i));
    const std::string_view label = s == 4 ? " n: " : " GS(um): ";
    if (b(i) > 0 && rb < cri && ra < cri)
      rt::out(verdict_line(label, "A,'[1;32m',' ACCEPTED'", wf(i), ti(i), tc, a(i), ra * 100, 1000 * b(i), rb * 100,
                           gs(i)));
    else if (rb > cri || ra > cri)
      rt::out(verdict_line(label, "A,'[1;31m',' REJECTED'", wf(i), ti(i), tc, a(i), ra * 100, 1000 * b(i), rb * 100,
                           s == 4 ? std::sqrt(-std::abs(gs(i))) : gs(i)));
    else if (s != 4)
      rt::out(verdict_line(label, "A,'[1;36m',' NO GSIZE '", wf(i), ti(i), tc, a(i), ra * 100, 1000 * b(i),
                           rb * 100, gs(i)));
  }

  // 9. Totals, the result table, the figures.
  double ymin = std::numeric_limits<double>::max(), ymax = -ymin;
  for (double v : in_band_att)
    if (!std::isnan(v)) {
      ymin = std::min(ymin, v);
      ymax = std::max(ymax, v);
    }
  // rej counts laws that fit well but give no grain size; spectra with excessive errors are
  // counted apart, in rejected_spectra.
  rej = 0;
  int rejected_spectra = 0;
  const double amin = kMicro;  // the smallest |a| of an accepted law, single precision
  std::string rows = rt::list("Waveform time temp a b ad bd gs gsd") + "\n";
  for (int i = 1; i <= nwf; ++i) {
    const int w = static_cast<int>(std::trunc(wf(i)));
    const float tis = single(ti(i)), tcs = single(t(i) - 273.0);
    // The AISI law has no fit errors to grade, so each waveform gets a row, with 0 as the
    // grain-size error.
    if (s == 1) {
      rows += rt::list(w, tis, tcs, single(a(i)), single(b(i)), single(ad(i)), single(bd(i)), single(gs(i)),
                       0.0f) +
              "\n";
      continue;
    }
    const double ra = std::abs(ad(i) / a(i)), rb = std::abs(bd(i) / b(i));
    // The root of a negative number makes m NaN for any nonzero gs; the rows below write it in
    // place of values that do not count.
    const double m = std::sqrt(-std::abs(gs(i)));
    // This test is stricter than the console's: a law with |a| at or below amin is not listed as
    // accepted, even if its line said ACCEPTED.
    if (b(i) > 0 && std::abs(a(i)) > amin && rb < cri && ra < cri) {
      rows += rt::list(w, tis, tcs, single(a(i)), single(b(i)), single(ad(i)), single(bd(i)), single(gs(i)),
                       single(gsd(i))) +
              "\n";
    } else if (rb > cri || ra > cri) {
      ++rejected_spectra;
      // A rejected row keeps a and ad unless a is that small; then NaN replaces them as well.
      const bool small_a = std::abs(a(i)) <= amin;
      if (s == 4) {
        const double m2 = std::sqrt(-std::abs(c(i)));
        // Under law 4 the caller's gs is overwritten too, so a rejected exponent comes back as
        // NaN. Under laws 2 and 3 the rejection shows in the table and gs keeps its value.
        gs(i) = m;
        const double mm = std::sqrt(-std::abs(m));
        rows += rt::list(w, tis, tcs, single(small_a ? m2 : a(i)), single(m), single(small_a ? m2 : ad(i)),
                         single(m), single(mm), single(mm)) +
                "\n";
      } else {
        rows += rt::list(w, tis, tcs, single(small_a ? m : a(i)), single(m), single(small_a ? m : ad(i)), single(m),
                         single(m), single(m)) +
                "\n";
      }
    } else if (s != 4) {
      // The coefficients stay in the row and just the grain size and its error are replaced. Law 4
      // writes no row in this case, so its table can be shorter than nwf.
      ++rej;
      rows += rt::list(w, tis, tcs, single(a(i)), single(b(i)), single(ad(i)), single(bd(i)), single(m), single(m)) +
              "\n";
    }
  }
  if (s != 1) {
    rt::outln();
    rt::outl("Total number of rejected spectrum   ", rejected_spectra, "/", nwf);
    if (s != 4) rt::outl("Total number of rejected grain size ", rej, "/", nwf);
  }
  if (!rt::write_file_atomic(table, rows)) rt::outln("?? " + table + " cannot be written.");
  if (!rt::write_file_atomic(sf.datafit, datafit)) rt::outln("?? " + sf.datafit + " cannot be written.");

  // Both files must be written by now, because the figure scripts are given the table's name. Laws
  // 1 and 2 share one figure routine.
  if (s <= 2) (void)gnuplot::gnuconfig69(names_of(fil), names);
  else if (s == 3) (void)gnuplot::gnuconfig70(names_of(fil), names);
  else (void)gnuplot::gnuconfig70b(names_of(fil), names);

  rt::outf("(/,'**********************************************',/,'>> Generate gif ? ',/,' 1 - Yes',/,' 2 - No',/,"
           "' Selection : ',$)");
  int gif = 0;
  // Law 4 has no animation, so the routine ends here whatever the answer.
  if (rt::ask(gif) != 0 || gif != 1 || s == 4) return;
  if (s == 1)
    (void)gnuplot::gnuconfig72(names_of(fil), sf.datafit, nwf, t.flat(), ti.flat(), a.flat(), b.flat(), ad.flat(),
                               bd.flat(), cri, ymin, ymax);
  else if (s == 2)
    (void)gnuplot::gnuconfig72b(names_of(fil), sf.datafit, nwf, t.flat(), ti.flat(), a.flat(), b.flat(), ad.flat(),
                                bd.flat(), cri, ymin, ymax);
  else
    (void)gnuplot::gnuconfig73(names_of(fil), sf.datafit, nwf, t.flat(), ti.flat(), a.flat(), b.flat(), ad.flat(),
                               bd.flat(), cri, ymin, ymax);
}

// Three stages: collect the points of each waveform as text, fit the blocks in as few gnuplot runs
// as possible, then derive grain sizes for the fitted blocks. The unnamed parameters play no part.
void regattspec2(const FileTable&, const rt::Array1<double>&, const rt::Array1<double>& t, const rt::Array1<double>&,
                 const rt::Array2<double>& f, const rt::Array2<double>& att, const rt::Array1<double>& ve, int nwf,
                 int ndim, rt::Array1<double>& a, rt::Array1<double>& b, rt::Array1<double>& ad,
                 rt::Array1<double>& bd, int, double, rt::Array1<double>& gs, int s, double, double kp, double n,
                 int& wfnumb, double fcut, double hcut, double, int, double, int, int wstart2, int wend2) {
  // The upper clamp comes first, so nwf = 0 still ends with wfnumb = 1.
  if (nwf < wfnumb) wfnumb = nwf;
  if (wfnumb <= 0) wfnumb = 1;
  const std::vector<std::string> names = {gravet_spectra, gravet_results, gravet_script};
  // Removal comes before the early returns, so old results do not survive a call that fits
  // nothing.
  for (const auto& name : names) remove_quietly(name);
  if (s != 2 && s != 3) return;
  if (wstart2 > wend2) return;
  if (wstart2 < 1 || wend2 > nwf) {
    rt::outln("?? The waveforms " + std::to_string(wstart2) + " to " + std::to_string(wend2) + " are not all among 1 to " +
              std::to_string(nwf) + ": nothing fitted.");
    return;
  }
  // An array that has to be reallocated loses its earlier values, including those of waveforms
  // outside the range.
  for (auto* v : {&a, &b, &ad, &bd, &gs}) fit_to(*v, nwf);

  // The blocks of the waveforms with at least three points in the band.
  struct Block {
    int wf;
    std::string text;
  };
  std::vector<Block> blocks;
  for (int i = wstart2; i <= wend2; ++i) {
    ad(i) = bd(i) = 0.0;
    gs(i) = 0.0;
    Block bl{i, {}};
    int k = 0;
    for (int j = 1; j <= ndim; ++j) {
      const double mhz = f(i, j) * kMicro;
      // Both ends belong to the band here, and a zero attenuation is not left out, unlike in
      // in_band.
      if (fcut <= mhz && mhz <= hcut) {
        bl.text += rt::list(single(mhz), single(att(i, j))) + "\n";
        ++k;
      }
    }
    // A block keeps its waveform number because skipped waveforms make block positions and
    // waveform numbers differ.
    if (k >= 3) blocks.push_back(std::move(bl));
  }

  // gnuplot ends its run at a fit it cannot finish: the printed lines belong
  // to the first blocks, the block after them gets NaN, and the rest are run
  // again from a data file that starts with them.
  const int count = static_cast<int>(blocks.size());
  int pos = 0;
  // With five blocks and a stop at the third, got is 2: blocks 0 and 1 take their lines, block 2
  // becomes NaN and the next run starts at block 3. Each pass moves pos on by at least one, so the
  // loop ends.
  while (pos < count) {
    std::string data;
    for (int m = pos; m < count; ++m) data += blocks[static_cast<std::size_t>(m)].text + kBlockEnd;
    if (!rt::write_file_atomic(gravet_spectra, data)) {
      rt::outln(std::string("?? ") + gravet_spectra + " cannot be written: nothing fitted.");
      return;
    }
    const int status = gnuplot::gnuconfig57(names, n, pos, count - 1);
    const gnuplot::PrintFile pf = gnuplot::read_print_file(gravet_results);
    int got = 0;
    for (const auto& line : pf.lines) {
      // Extra lines are ignored, and a line with fewer than two numbers counts as the point where
      // the results end.
      if (pos + got >= count || line.size() < 2) break;
      const int i = blocks[static_cast<std::size_t>(pos + got)].wf;
      a(i) = line[0];
      b(i) = line[1];
      ++got;
    }
    pos += got;
    if (pos >= count) break;
    const int i = blocks[static_cast<std::size_t>(pos)].wf;
    a(i) = b(i) = kNaN;
    ++pos;
    if (status != 1) {
      // Not a fit that gnuplot gave up: another run would fare no better.
      for (; pos < count; ++pos) {
        const int w = blocks[static_cast<std::size_t>(pos)].wf;
        a(w) = b(w) = kNaN;
      }
    }
  }

  for (const Block& bl : blocks) {
    const int i = bl.wf;
    if (s == 2) {
      gs(i) = halvorn_grain_size(b(i), t(i) - 273.0);
      // Written as a negation so that a NaN b, left by a failed fit, also gives 0. Law 3 has no
      // such step and keeps the NaN.
      if (!(b(i) > 0)) gs(i) = 0.0;
    } else {
      gs(i) = empirical_grain_size(b(i), ve(i), kp, n);
    }
  }
}

// The rows are read into a local array that replaces m1 after the last one has passed, so a
// failure halfway leaves the caller's data intact.
std::string grain_rows_text(std::string_view text, std::string_view name, int nwf, rt::Array2<double>& m1) {
  const std::string file(name);
  rt::LinesSource in(text);
  std::string header;
  // The header's content is not examined; a text without even one line fails here.
  if (!in.next(header)) return "?? The grain-size file " + file + " cannot be read: nothing written.";
  rt::Array2<double> m;
  m.allocate(std::max(nwf, 1), 10);
  for (int i = 1; i <= nwf; ++i) {
    const int st = rt::readl(in, m(i, 1), m(i, 2), m(i, 3), m(i, 4), m(i, 5), m(i, 6), m(i, 7), m(i, 8), m(i, 9),
                             m(i, 10));
    bool finite = st == 0;
    // The check stops at the first value that is infinite or NaN, and is skipped when the read
    // itself failed.
    for (int c = 1; finite && c <= 10; ++c) finite = std::isfinite(m(i, c));
    if (!finite)
      return "?? The grain-size file " + file + " holds no ten " + (st == 0 ? "finite " : "") +
             "numbers for waveform " + std::to_string(i) + " of " + std::to_string(nwf) + ": nothing written.";
  }
  m1.release();
  m1 = std::move(m);
  return {};
}

// Fits each spectrum with the cubic law and combines its b with the grain size from the chosen
// file. Row i of that file is paired with waveform i by position; the waveform number in the file
// is not compared.
void k_t(const FileTable& fil, const rt::Array1<double>& ti, const rt::Array1<double>& t,
         const rt::Array1<double>& wf, const rt::Array2<double>& f, const rt::Array2<double>& att, int nwf,
         int ndim) {
  rt::outf(
      "('>> Determination of Temperature dependant constant',/,' from grain size data. ',/,"
      "'>> Load Grain Size Data : ',/)");
  const std::string gsfolder = "Zupel/analysis/Grain_size/" + trimmed(fil(16));
  if (!fs::is_directory(gsfolder)) {
    rt::outln("?? The folder " + gsfolder + " does not exist: nothing written.");
    return;
  }
  rt::RunOptions opt;
  // The listing runs inside the folder, so the names shown are the ones to type at the prompt.
  opt.cwd = gsfolder;
  (void)rt::run({"ls", "-o"}, opt);
  rt::outf("(/,' FILE : ',$)");
  std::string name;
  if (editbox::read_typed_name(name) != editbox::TypedName::Given) {
    rt::outln();
    return;
  }
  const std::string gsfile = gsfolder + "/" + name;
  rt::Array2<double> m1;
  {
    const auto text = rt::read_file(gsfile);
    if (!text) {
      rt::outln("?? The grain-size file " + gsfile + " cannot be read: nothing written.");
      return;
    }
    // The file is checked in full before the filter is asked for, so a bad file stops the work
    // before any spectrum or table is written.
    if (const std::string problem = grain_rows_text(*text, gsfile, nwf, m1); !problem.empty()) {
      rt::outln(problem);
      return;
    }
  }
  const SpectrumFiles sf = spectrum_files(fil);
  if (!folder_there(sf.folder)) return;
  const std::string table = sf.in_folder("K_T_", fil);
  std::string out = rt::list("Waveform time temp a b ", "K " + std::string(gnuplot::first_growth_model) +
                                                            "(um) velo GS(Pelmor)") +
                    "\n";
  rt::outf("('Low Pass Filter (MHz): ', $)");
  double lp = 0.0;
  // An unreadable answer ends the routine just like the end of input; the question is not repeated
  // as it is in regattspec.
  if (rt::ask(lp) != 0) {
    rt::outln();
    return;
  }
  const std::vector<std::string> fit_names = {"", sf.spectrum, sf.fitlog};
  const std::vector<std::string> names = {sf.spectrum, sf.fitlog, table};
  rt::Array1<double> a, b;
  a.allocate(std::max(nwf, 1));
  b.allocate(std::max(nwf, 1));
  for (int i = 1; i <= nwf; ++i) {
    remove_quietly(sf.fitlog);
    std::string spectrum = rt::list("Frequency Attenuation") + "\n";
    int k = 0;
    for (int j = 1; j <= ndim; ++j)
      if (in_band(att(i, j), f(i, j), lp)) {
        // The points are written in double precision here, whereas regattspec rounds them to
        // single.
        spectrum += rt::list(f(i, j) * kMicro, att(i, j)) + "\n";
        ++k;
      }
    if (!rt::write_file_atomic(sf.spectrum, spectrum)) rt::outln("?? " + sf.spectrum + " cannot be written.");
    // Four points are enough for a fit here, against five in regattspec. With fewer, the previous
    // waveform's a and b are used again.
    if (k > 3) {
      (void)gnuplot::gnuconfig92f(fit_names);
      double v[2] = {kNaN, kNaN}, e[2];
      if (!read_parameters(sf.fitlog, {"a", "b"}, v, e)) {
        rt::outln("?? The fit log " + sf.fitlog + " of waveform " + std::to_string(i) +
                  " is missing or unfinished: its law is not a number.");
        v[0] = v[1] = kNaN;
      }
      a(i) = v[0];
      b(i) = v[1];
    } else if (i > 1) {
      a(i) = a(i - 1);
      b(i) = b(i - 1);
    } else {
      a(i) = b(i) = kNaN;
    }
    const double tc = t(i) - 273.0;
    // This grain size comes from the fit and goes into the last column, beside the file's value d,
    // so the two can be compared.
    const double gs = halvorn_grain_size(b(i), tc);
    const char e = kEscChar;
    rt::outf(
        "(A,'[1;37m',' WF ',A,'[1;33m',F5.0,A,'[1;37m',' t(s) ',A,'[1;33m',F7.3,A,'[1;37m',' Temp(C)',A,'[1;33m',"
        "F8.2,A,'[1;37m',' a: ',A,'[1;33m',F7.3,A,'[1;37m',' b: ',A,'[1;33m',E10.4,A,'[1;37m',' GS: ',A,'[1;33m',"
        "F10.2,A,'[0m')",
        e, e, wf(i), e, e, ti(i), e, e, tc, e, e, a(i), e, e, b(i), e, e, gs, e);
    // The file's grain size goes to metres and back, so d is again in um.
    const double d = 1.0e6 * (m1(i, 10) * kMicro);
    // The file's d enters here, not the fitted gs. With b = 1e-5, d = 1 and tc = 1000, the terms
    // are 100 and (0.1 - 0.0461) / 0.0005 = 107.8, so kk = 207.8. A negative or NaN b makes kk
    // NaN.
    const double kk = (tc - 900.0) + (std::sqrt(1000.0 * b(i)) - 0.0461 * std::pow(d, 0.6913)) / 0.0005;
    out += rt::list(static_cast<int>(std::trunc(wf(i))), ti(i), tc, a(i), b(i), kk, d, m1(i, 6), gs) + "\n";
  }
  // The figures are drawn from the table, so a failed write ends the routine before gnuplot is
  // started.
  if (!rt::write_file_atomic(table, out)) {
    rt::outln("?? " + table + " cannot be written.");
    return;
  }
  (void)gnuplot::gnuconfig58(names);
}

}  // namespace zupelbox
