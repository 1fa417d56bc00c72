// zupelbox: grain size of every point of every attenuation spectrum of a
// measurement by inverting a scattering model - the single-size model
// scatter::directscat or its average over a log-normal size distribution
// (lognorm) - then the mean and deviation per waveform and one result line
// per accepted waveform. The elastic constants follow the phase of the
// specimen: ferrite outside the austenite window tig(2)..tig(3), austenite
// inside it (both bounds inclusive).
#pragma once

#include "core/array.h"
#include "measurement/scatter_models.h"
#include "measurement/zupelbox_fractions.h"
#include "measurement/zupelbox_simulator.h"

namespace zupelbox {

// Model attenuation (dB/mm) at f (Hz) of grains whose diameters are
// log-normal with median dg (m) and spread sd: sum over the bins of a
// logarithmic grid of 200 diameters from 1e-8 to 1e-2 m of the bin's
// probability (integral of mathbox::lndist with ln dg as the mean of ln d)
// times directscat at the bin's upper diameter. Bin 1 has no weight, nor a
// bin whose |1 - |d - dg|/dg| (single precision) is below 0.01 or above 100,
// nor one whose probability is below 1e-20.
void lognorm(double dg, double sd, double& atl1, double f, int geo, const scatter::Avg3& lame,
             const scatter::Avg3& mulame, const scatter::Avg3& ca, double dens, double t, double& x0l, double& x0s,
             scatter::cfloat& xl);

// The inversion. di is (re)allocated nwf x ndim (m; 0 where no size was
// found). ln = 0: directscat, results to fil(5); ln = 1: lognorm with the
// spread sd asked on the console, results to the file beside fil(9) named by
// the digits of int(10 sd), "_" and fil(9)'s name (set into fil(10)). The
// target of point (i, j) is att(i, j) - 0.5. num1 = waveforms accepted
// (standard error below a tenth of the mean and ti below 100000 s). A
// missing result folder, or ln other than 0 and 1: a "?? " line, nothing
// written. tg is not used.
void gszupel(FileTable& fil, const rt::Array2<double>& f, const rt::Array2<double>& att, const Four& tg,
             const Four& tig, double v10, int nwf, int ndim, const rt::Array1<double>& t,
             const rt::Array1<double>& ti, int& num1, const Four& ph, int geo, rt::Array2<double>& di, double& sd,
             int ln);

// The same with the target att(i, j) and, per waveform, the longitudinal
// modulus dens1 hve^2, the shear modulus mu and the density dens1 in place
// of the austenite law's. lambda1 is not used.
void gszupel2(FileTable& fil, const rt::Array2<double>& f, const rt::Array2<double>& att, const Four& tg,
              const Four& tig, double v10, int nwf, int ndim, const rt::Array1<double>& t,
              const rt::Array1<double>& ti, int& num1, const Four& ph, int geo, rt::Array2<double>& di, double& sd,
              int ln, const rt::Array1<double>& hve, const rt::Array1<double>& lambda1, const rt::Array1<double>& mu,
              const rt::Array1<double>& dens1);

}  // namespace zupelbox
