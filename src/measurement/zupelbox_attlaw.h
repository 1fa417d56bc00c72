// zupelbox: the attenuation law of every waveform of a measurement and the
// grain size it gives. regattspec grades each spectrum on the console under
// one of four laws (AISI power law, HALVORN a + b f^3, empirical a + b f^n,
// free exponent), regattspec2 fits a range of waveforms in one gnuplot run
// without a dialogue, and k_t derives the temperature-dependent constant of
// the HALVORN law from an earlier grain-size series. Arrays are those of the
// console measurement (row i = waveform, column j = spectrum point; f in Hz,
// att in dB/mm with 0 for an empty point, t in K, ti in s).
//
// Files of regattspec and k_t lie in ./Zupel/analysis/3D_spectrum/<fil(16)>/
// (spectre_, fit_, datafit_ and the result table, each followed by fil(2));
// a missing folder gives a "?? " line and nothing is written. A fit log that
// is missing, short or unfinished gives that waveform NaN coefficients, never
// another waveform's numbers.
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"
#include "core/scratch.h"
#include "measurement/zupelbox_simulator.h"

namespace zupelbox {

// Grain size (um) of the HALVORN law from its cubic coefficient b (dB/mm/MHz^3)
// at T (C): ((sqrt(1000 b) - 0.0005 (T - 900))/0.0461)^(1/0.6913), the
// temperature term only above 900 C. NaN for b < 0 or NaN.
double halvorn_grain_size(double b, double tc);

// The console regression (see above): law 1 to 4 asked until one of them is
// answered, then its constants (cri and lp; law 3 also kp and n); the
// answers' end of input ends the dialogue with nothing done. Writes a, b, ad,
// bd, gs (allocated with nwf elements when they come unallocated or shorter),
// rej and cri (laws 2 to 4).
void regattspec(const FileTable& fil, const rt::Array1<double>& ti, const rt::Array1<double>& t,
                const rt::Array1<double>& wf, const rt::Array2<double>& f, const rt::Array2<double>& att,
                const rt::Array1<double>& ve, int nwf, int ndim, rt::Array1<double>& a, rt::Array1<double>& b,
                rt::Array1<double>& ad, rt::Array1<double>& bd, int& rej, double& cri, rt::Array1<double>& gs);

// Work files of regattspec2 (spectra of the range, fit results, script).
inline const std::string gravet_spectra = rt::scratch("gnu_scr/spectre_gravet.txt");
inline const std::string gravet_results = rt::scratch("gnu_scr/fit_result_gravet.txt");
inline const std::string gravet_script = rt::scratch("gnu_scr/fit_gravet.sh");

// The batch fit of waveforms wstart2..wend2 with a + b f^n, n fixed, over the
// band fcut <= f(MHz) <= hcut: law 2 (HALVORN grain size, 0 unless b > 0) or
// law 3 (empirical grain size with kp, n and ve). ad and bd of the range
// become 0. A waveform with fewer than three points in the band is not
// fitted (a, b as they were, gs 0); one whose fit fails gets NaN a and b.
// Clamps wfnumb into 1..nwf and removes the work files whatever the law;
// laws other than 2 and 3 do nothing more. A range outside 1..nwf gives a
// "?? " line and nothing else. Prints nothing otherwise.
void regattspec2(const FileTable& fil, const rt::Array1<double>& ti, const rt::Array1<double>& t,
                 const rt::Array1<double>& wf, const rt::Array2<double>& f, const rt::Array2<double>& att,
                 const rt::Array1<double>& ve, int nwf, int ndim, rt::Array1<double>& a, rt::Array1<double>& b,
                 rt::Array1<double>& ad, rt::Array1<double>& bd, int rej, double cri, rt::Array1<double>& gs,
                 int s, double lp, double kp, double n, int& wfnumb, double fcut, double hcut, double dura_m1,
                 int numb_m1, double sum1_m1, int ictime, int wstart2, int wend2);

// The grain-size file k_t reads (named name): a header line, then for each
// of the nwf waveforms ten free-format finite numbers into m1 (allocated
// anew, max(nwf, 1) x 10). "" when read; else the "?? " line naming the file
// and the waveform, m1 as it was.
std::string grain_rows_text(std::string_view text, std::string_view name, int nwf, rt::Array2<double>& m1);

// The constant K(T) of the HALVORN law against a grain-size file of ten
// columns chosen in Zupel/analysis/Grain_size/<fil(16)>/ (column 6 velocity,
// column 10 grain size in um): the K_T_ table and its figures. A missing
// folder or a file shorter than nwf lines: a "?? " line naming it, nothing
// written.
void k_t(const FileTable& fil, const rt::Array1<double>& ti, const rt::Array1<double>& t,
         const rt::Array1<double>& wf, const rt::Array2<double>& f, const rt::Array2<double>& att, int nwf,
         int ndim);

}  // namespace zupelbox
