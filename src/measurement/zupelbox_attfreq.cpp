/*
 * Turns echo waveforms into amplitude spectra and attenuation values and writes text tables of
 * them. attenuation2 cuts two time windows out of one waveform, sends both through fftvec and
 * compares the spectra point by point. The other procedures work on arrays with one row per
 * waveform: amptoatt converts att in place, while zupelspec and zupelspec2 take att as it stands,
 * so a conversion has to come first. A failed write shows only as a console line, since no
 * function here returns a status.
 */
#include "measurement/zupelbox_attfreq.h"

#include <cmath>
#include <complex>
#include <filesystem>
#include <limits>
#include <string>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text.h"
#include "measurement/zupelbox_single.h"
#include "numerics/mathbox_fft.h"

namespace zupelbox {

namespace {

void commit_or_say(rt::AtomicWriter& w) {
  if (!w.commit()) rt::outln("?? " + w.error());
}

}  // namespace

void fftvec(double sr, const rt::Array1<double>& y, rt::Array1<double>& fx, rt::Array1<double>& fy, int n1,
            int& n2) {
  n2 = static_cast<int>(std::lround(static_cast<float>(n1) * 0.5f + 1.0f));
  rt::Array1<std::complex<double>> out;
  // For odd n1, n2 exceeds the n1/2 + 1 bins of a real transform: n1 = 5 gives 3.5, rounded to 4,
  // against 3. The larger size keeps out(i) in range up to n2.
  out.allocate(std::max(n2, n1 / 2 + 1));
  mathbox::dft_real1d_forward(y, out, n1, static_cast<int>(out.size()));
  fx.allocate(n2);
  fy.allocate(n2);
  // nextpow2 yields an exponent: n1 = 1000 gives 2^10 = 1024 as divisor.
  const double nfft = std::ldexp(1.0, mathbox::nextpow2(n1));
  rt::AtomicWriter w(fftvec_table);
  for (int i = 1; i <= n2; ++i) {
    fx(i) = 0.5 * sr * (i - 1) / n2 * kMicro;
    fy(i) = 2.0 * std::abs(out(i) / nfft);
    w.list(fx(i), fy(i));
  }
  commit_or_say(w);
}

void attenuation2(FileTable& fil, const rt::Array1<double>& ti, const rt::Array1<double>& amp, const Four& lb,
                  const Four& hb, int n1, double sr) {
  // Set before the checks, so the name is in fil(18) even after a refusal.
  fil(18) = attenuation12_table;
  if (n1 < 2) {
    rt::outln("?? The attenuation between two windows needs at least 2 samples.");
    return;
  }
  const std::filesystem::path table(attenuation12_table);
  if (!std::filesystem::is_directory(table.parent_path())) {
    rt::outln("?? The folder " + table.parent_path().string() + " does not exist: nothing written.");
    return;
  }
  rt::Array1<double> fx[2], fy[2];
  int n2 = 0;
  for (int k = 0; k < 2; ++k) {
    rt::Array1<double> y;
    y.allocate(n1);
    // Samples outside the window become zero instead of being dropped, so both spectra keep length
    // n1 and share one frequency axis and scale. The half-open test gives a sample on a common
    // bound to one window only.
    for (int i = 1; i <= n1; ++i) y(i) = lb(k + 1) <= ti(i) && ti(i) < hb(k + 1) ? amp(i) : 0.0;
    fftvec(sr, y, fx[k], fy[k], n1, n2);
  }
  rt::AtomicWriter w(table);
  for (int i = 1; i <= n2; ++i) {
    // The common scale of fftvec cancels in the ratio; a ratio of 0.1 gives 5.
    const double att = -5.0 * std::log10(fy[1](i) / fy[0](i));
    w.list(rt::Single{static_cast<float>(fx[0](i))}, rt::Single{static_cast<float>(fy[0](i))},
           rt::Single{static_cast<float>(fy[1](i))}, rt::Single{static_cast<float>(att)});
  }
  commit_or_say(w);
}

void amptoatt(const rt::Array2<double>&, rt::Array2<double>& att, const rt::Array1<double>& eii, int, int nwf) {
  // The column range comes from att itself. The result overwrites the ratio, so a second call
  // would take logarithms of dB values. Example: eii = 0.005 m and ratio 0.1 give -20/10 * -1 = 2
  // dB/mm.
  const long jlo = att.lbound(2), jhi = att.ubound(2);
  for (int i = 1; i <= nwf; ++i)
    for (long j = jlo; j <= jhi; ++j)
      att(i, j) = -20.0 / (2.0 * eii(i) * 1000.0) * std::log10(att(i, j));
}

void zupelspec(const FileTable& fil, const rt::Array1<double>& ti, const rt::Array1<double>& t,
               const rt::Array2<double>& att, const rt::Array2<double>& di, const rt::Array2<double>& f, int nwf,
               int ndim, const Four& ph, const rt::Array1<int>& bw) {
  const std::string name(rt::trim(fil(7)));
  rt::AtomicWriter w(name);
  w.list("Waveform, Temperature(C), Time(s), Frequency(MHz)", " Attenuation(dBmm), Grainsize(um), n(df)");
  for (int i = 1; i <= nwf; ++i)
    for (int j = 1; j <= ndim; ++j)
      if (ph(1) <= f(i, j) && f(i, j) <= ph(2))
        w.list(i, t(i) - 273.0, ti(i), f(i, j) * 0.000001, att(i, j), di(i, j) * 1000000.0, bw(i));
  if (!w.commit()) {
    rt::outln("?? " + w.error());
    return;
  }
  rt::outf("(/,'>> Create spectrum file ',A)", name);
}

void zupelspec2(const FileTable&, const rt::Array1<double>&, const rt::Array1<double>&, const rt::Array1<double>&,
                const rt::Array2<double>& att, const rt::Array2<double>& f, int nwf, int ndim, const Four& ph,
                Four& ff, const rt::Array1<double>&, const rt::Array1<double>&, const rt::Array1<double>&,
                const rt::Array1<double>&, int rej, double, double, rt::Array1<double>& att1,
                rt::Array1<double>& att2, rt::Array1<double>& att3, rt::Array1<double>& att4) {
  if (rej > 0) {
    rt::outln("?? The attenuation at four frequencies is kept for every waveform: " + std::to_string(rej) +
              " rejected waveforms cannot be left out here.");
    return;
  }
  rt::Array1<double>* out[4] = {&att1, &att2, &att3, &att4};
  for (int k = 1; k <= 4; ++k) {
    // ph from 2 to 8 MHz gives 2, 4, 6 and 8 MHz; the last band therefore starts at ph(2) and
    // reaches above it.
    ff(k) = ph(1) + (k - 1) * (ph(2) - ph(1)) / 3.0;
    rt::Array1<double>& v = *out[k - 1];
    v.release();
    v.allocate(nwf);
    for (int i = 1; i <= nwf; ++i) {
      // A row without a point in the frequency's 1 MHz has no value there.
      v(i) = std::numeric_limits<double>::quiet_NaN();
      // No break on a match: later points overwrite earlier ones, which makes the last one in the
      // band count.
      for (int j = 1; j <= ndim; ++j)
        if (ff(k) <= f(i, j) && f(i, j) < ff(k) + 1000000.0) v(i) = att(i, j);
    }
  }
}

void xcorrelation(const FileTable&, const rt::Array1<double>&, const rt::Array1<double>&, const Four&, const Four&,
                  int, double, double, int) {}

}  // namespace zupelbox
