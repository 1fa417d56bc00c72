// zupelbox: small spectrum procedures of the console measurement chain - the
// amplitude spectrum of a vector, the attenuation between two echo windows of
// one waveform, echo amplitude ratios turned into dB/mm, the measurement's
// spectrum table and the attenuation at four frequencies. Arrays are those of
// the console measurement (row i = waveform, column j = spectrum point; f in
// Hz, t in K, ti in s, di in m).
#pragma once

#include <string>

#include "core/array.h"
#include "core/scratch.h"
#include "measurement/zupelbox_fractions.h"
#include "measurement/zupelbox_simulator.h"

namespace zupelbox {

// Scratch spectrum table of fftvec (relative to the installation directory).
inline const std::string fftvec_table = rt::scratch("tmp/tmp_out.txt");
// Table of attenuation2.
inline constexpr const char* attenuation12_table = "./Data/SIMUL/FEM/tmp/Attenuation12.txt";

// Amplitude spectrum of y(1..n1) sampled at sr Hz: n2 = nint(n1/2 + 1)
// points (n1/2 + 1 for even n1, (n1 + 3)/2 for odd n1, whose last point is
// 0); fx(i) = sr/2*(i - 1)/n2 in MHz, fy(i) = 2|X(i - 1)|/nfft with nfft =
// 2^nextpow2(n1). fx and fy are allocated here (they must come unallocated).
// The lines "fx fy" are written to fftvec_table when its folder exists.
void fftvec(double sr, const rt::Array1<double>& y, rt::Array1<double>& fx, rt::Array1<double>& fy, int n1,
            int& n2);

// Attenuation -5 log10(|Y2|/|Y1|) between the spectra of the samples of amp
// with lb(k) <= ti < hb(k), windows k = 1 and 2, written as
// "f(MHz) |Y1| |Y2| att" single-precision lines to attenuation12_table, whose
// name goes to fil(18). n1 below 2 or a missing folder: a "?? " line and
// nothing written.
void attenuation2(FileTable& fil, const rt::Array1<double>& ti, const rt::Array1<double>& amp, const Four& lb,
                  const Four& hb, int n1, double sr);

// att(i, j) = -20/(2 eii(i) 1000) log10(att(i, j)) for every row and point:
// an amplitude ratio over the round trip of thickness eii(i) m in dB/mm.
// f and ndim are not used.
void amptoatt(const rt::Array2<double>& f, rt::Array2<double>& att, const rt::Array1<double>& eii, int ndim,
              int nwf);

// Spectrum table fil(7): its header, then "i t-273 ti f(MHz) att di(um) bw"
// for every point with ph(1) <= f <= ph(2). A table that cannot be written:
// a "?? " line.
void zupelspec(const FileTable& fil, const rt::Array1<double>& ti, const rt::Array1<double>& t,
               const rt::Array2<double>& att, const rt::Array2<double>& di, const rt::Array2<double>& f, int nwf,
               int ndim, const Four& ph, const rt::Array1<int>& bw);

// Attenuation at the four frequencies ff(k) = ph(1) + (k - 1)(ph(2) - ph(1))/3:
// attk(i) = att(i, j) of the last point j of row i with
// ff(k) <= f(i, j) < ff(k) + 1 MHz, NaN when the row has none. att1..att4 are
// (re)allocated with nwf elements. rej above 0 is refused with a "?? " line
// (nothing changed). fil, ti, t, wf, a, b, ad, bd, cri and ddf are not used.
void zupelspec2(const FileTable& fil, const rt::Array1<double>& ti, const rt::Array1<double>& t,
                const rt::Array1<double>& wf, const rt::Array2<double>& att, const rt::Array2<double>& f, int nwf,
                int ndim, const Four& ph, Four& ff, const rt::Array1<double>& a, const rt::Array1<double>& b,
                const rt::Array1<double>& ad, const rt::Array1<double>& bd, int rej, double cri, double ddf,
                rt::Array1<double>& att1, rt::Array1<double>& att2, rt::Array1<double>& att3,
                rt::Array1<double>& att4);

// Kept as an entry point: does nothing.
void xcorrelation(const FileTable& fil, const rt::Array1<double>& ti, const rt::Array1<double>& amp, const Four& lb,
                  const Four& hb, int n1, double delay, double dt, int s);

}  // namespace zupelbox
