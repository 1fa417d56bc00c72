// Sample statistics (mean, deviations, skewness, kurtosis) and the grain-size
// distribution model: log-normal (or normal) densities per mode tabulated
// over 1000 diameters into frequency, number and volume tables under
// ./Simulations/Density_Func/. The log-normal parameters travel through the
// one-line file ./Simulations/Density_Func/temp.txt (sd, then dg), because
// the integrator calls the density with the diameter only.
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"

namespace mathbox {

// Name suffix of the last distribution tables (text 255).
inline std::string nom;
// Extension of the distribution tables: ".txt " (text 5, the extension and one blank).
inline const std::string txt = ".txt ";

// Statistics of data(1..n): ave mean, adev mean absolute deviation, var
// variance (divisor n - 1, corrected two-pass), sdev its root, skew skewness,
// curt excess kurtosis. n < 2 or var = 0 give infinite or undefined values.
void moment(const rt::Array1<double>& data, int n, double& ave, double& adev, double& sdev, double& var,
            double& skew, double& curt);
// The same (the C-scan summary's copy).
void moment2(const rt::Array1<double>& data, int n, double& ave, double& adev, double& sdev, double& var,
             double& skew, double& curt);

// The parameter file: i = 0 writes sd and dg (one free-format line), i = 1
// reads them back, any other i only opens (creating) and closes the file.
void paramlndist(double& sd, double& dg, int i);
// The parameter file's text as i = 1 reads it: sd and dg, two free-format
// finite numbers; false (both as they were) when it does not hold them.
bool lndist_params_text(std::string_view text, double& sd, double& dg);
// Log-normal density at diameter d with sd and dg (the mean of ln d) as
// last written by paramlndist in this process (or read back from the
// parameter file while none was written): lndist_at(d, sd, dg).
double lndist(double d);
// exp(-(ln d - dg)^2/(2 sd^2)) / (sd sqrt(2 pi) d).
double lndist_at(double d, double sd, double dg);

// The distribution model for nmod modes: dg, sd (log-normal, dist = 1) or dg,
// w (normal of full width w, dist = 2) per mode; frac is not used. Fills
// d(1..1000) and vit(1..1000); allocates (passed unallocated) fd and vi
// (nmod x 1000), norm (nmod x 8; columns 1..3 = sums of the bin
// probabilities, number and volume values) and fil1 (4 names; 2..4 the
// result files). Writes the FD, NI and VI tables and 1000 console lines.
void log_tarvik(const rt::Array1<double>& dg, const rt::Array1<double>& sd, const rt::Array1<double>& w,
                rt::Array1<double>& d, rt::Array2<double>& fd, int nmod, const rt::Array1<double>& frac,
                int dist, rt::Array2<double>& vi, rt::Array1<double>& vit, rt::Array2<double>& norm,
                rt::Array1<std::string>& fil1);

}  // namespace mathbox
