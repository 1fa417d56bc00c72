// calcbox: ultrasonic attenuation of grain-size distributions. The fraction
// of an initial and a final log-normal population that best reproduces each
// distribution of a time series, with the weighted f^3 spectrum of every
// step; the distribution-weighted spectrum of a series and the coefficient
// of its f^3 law fitted by gnuplot; a mixture of two grain sizes. Files in
// ./Data/SIMUL/Density_Func/ and ./Data/SIMUL/Two_sizes_grains/.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "materials/matprop_types.h"

namespace calcbox {

// Log-normal density on D = 1..1000 um of ln D with mean m and standard
// deviation s: exp(-(ln D - m)^2 / (2 s^2)) / (D sqrt(6.283 s^2)).
rt::Fixed1<double, 1000> lognormal_density(double m, double s);
// The first k (1..1000) whose mixture k/1000 * fd0 + (1 - k/1000) * fd1 is
// closest to fd (sum of absolute differences; not-a-number sums are passed
// over, and k = 1 when all are); returns k / 1000.
double best_fraction(const rt::Fixed1<double, 1000>& fd, const rt::Fixed1<double, 1000>& fd0,
                     const rt::Fixed1<double, 1000>& fd1);
// Coefficient b of the f^3 law (f in MHz, dB/mm) of a number density fd on
// D = 1..1000 um: 1e-8 * sum of D^2 times the volume fraction of class D.
double cubic_coefficient(const rt::Fixed1<double, 1000>& fd);

// The series a distribution tool reads (named path): n free-format records
// of the time, M and S, each finite. "" with time, m and s set; else the
// "?? " line naming the file and the line, the three as they were.
std::string series_text(std::string_view text, std::string_view path, int n, std::vector<double>& time,
                        std::vector<double>& m, std::vector<double>& s);

// MODELING item 4: fraction series of input_d0.txt, input_d1.txt and
// input_d.txt (time, M, S per line); output_d01.txt (time, rescaled
// fraction F'), bparam.txt (time, F', b) and spectrum.txt (time, f in MHz,
// b f^3 per step, 1 to 100 MHz) with b of F' * initial + (1 - F') * final.
void calcul11b();
// Distribution-weighted spectra of input.txt and the fitted b per step
// (output.txt: time, M, S, b; not-a-number b where the fit failed). The
// configuration arguments are not used.
void calcul11(const matprop::Avg3& lame, const matprop::Avg3& mulame, const matprop::Avg3& ca, double dens,
              double t, int geo);
// Attenuation of a mixture of two grain sizes (asked in um, with the volume
// fraction of the first in %).
void calcul10(const matprop::Avg3& lame, const matprop::Avg3& mulame, const matprop::Avg3& ca, double dens,
              double t, int geo);

}  // namespace calcbox
